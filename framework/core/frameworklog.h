/*
 * Declares the lcFramework logging category so any file including this header can log under it.
 */
#ifndef FRAMEWORKLOG_H
#define FRAMEWORKLOG_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcFramework)

#endif // FRAMEWORKLOG_H
