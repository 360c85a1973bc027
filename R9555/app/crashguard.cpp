/*
 * Holds the crash guard's part that is the same on each system: the armed flag the handler reads,
 * the absolute program folder and the install bookkeeping. Install and Uninstall serialize on one
 * mutex and call the system half only when the installed state changes. SetActive and IsActive
 * touch only the atomic flag, so they can run at any time.
 */
#include "crashguard.h"

#include <mutex>

#include <QDir>
#include <QFileInfo>

#include "crashguard_internal.h"
#include "programfolder.h"

namespace CrashGuard::Internal {

// The plug-in library's category name; this library stays free of the device side.
Q_LOGGING_CATEGORY(lcCrashGuard, "kav.r9555")

std::atomic<bool> g_active{true};
static_assert(std::atomic<bool>::is_always_lock_free, "the crash handler reads the flag");

QString AbsoluteProgramFolder()
{
    const QString folder = ProgramFolder::path();
    if (folder.isEmpty())
        return QString();
    // A relative folder becomes absolute against the working directory and is cleaned, so
    // "app/../bin" turns into "<working dir>/bin".
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

#if !defined(Q_OS_WIN) && !defined(Q_OS_LINUX)

void InstallPlatform()
{
    qCWarning(lcCrashGuard) << "crash guard: not available on this system";
}

void UninstallPlatform() {}

#endif

} // namespace CrashGuard::Internal

using namespace CrashGuard::Internal;

namespace {

// Install and Uninstall only; the handler never takes it.
std::mutex g_installMutex;
bool g_installed = false;

} // namespace

void CrashGuard::Install()
{
    std::lock_guard<std::mutex> lock(g_installMutex);
    if (g_installed)
        return;
    g_active.store(true);
    InstallPlatform();
    g_installed = true;
}

void CrashGuard::SetActive(bool active)
{
    g_active.store(active);
}

bool CrashGuard::IsActive()
{
    return g_active.load();
}

void CrashGuard::Uninstall()
{
    std::lock_guard<std::mutex> lock(g_installMutex);
    // Disarmed even when not installed, so a crash passes straight on.
    g_active.store(false);
    if (!g_installed)
        return;
    UninstallPlatform();
    g_installed = false;
}
