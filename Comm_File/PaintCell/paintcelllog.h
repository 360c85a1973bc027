#ifndef PAINTCELLLOG_H
#define PAINTCELLLOG_H

#include <QLoggingCategory>

// Debug lines of the canvas, tile and card widgets.
Q_DECLARE_LOGGING_CATEGORY(lcPaintCell)

#endif // PAINTCELLLOG_H
