/*
 * Declares the lcLed logging category, which any file including this header can log under.
 */
#ifndef LEDLOG_H
#define LEDLOG_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcLed)

#endif // LEDLOG_H
