/*
 * Declares the lcR9555 logging category for the R9555 sources to log through.
 */
#ifndef R9555LOG_H
#define R9555LOG_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcR9555)

#endif // R9555LOG_H
