#ifndef PAGESLOG_H
#define PAGESLOG_H

#include <QLoggingCategory>

// Debug lines of the pages both device families share.
Q_DECLARE_LOGGING_CATEGORY(lcPages)

#endif // PAGESLOG_H
