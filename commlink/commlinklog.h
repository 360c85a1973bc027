#ifndef COMMLINKLOG_H
#define COMMLINKLOG_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCommLink)

#endif // COMMLINKLOG_H
