#ifndef WIDGETSLOG_H
#define WIDGETSLOG_H

#include <QLoggingCategory>

// Debug lines of the shared framed widgets.
Q_DECLARE_LOGGING_CATEGORY(lcWidgets)

#endif // WIDGETSLOG_H
