/*
 * Gives the folder for the console's files: a test's override when one is set, else the
 * application's own folder. A mutex guards the override, so it can be set and read from different
 * threads.
 */
#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex g_mutex;
QString g_override;
}

QString ProgramFolder::path()
{
    QMutexLocker lock(&g_mutex);
    if (!g_override.isEmpty())
        return g_override;
    return QCoreApplication::applicationDirPath();
}

void ProgramFolder::setOverride(const QString &folder)
{
    QMutexLocker lock(&g_mutex);
    // Cleaning drops a trailing slash and redundant separators before the folder is stored.
    g_override = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}
