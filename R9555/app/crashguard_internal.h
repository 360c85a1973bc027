#ifndef CRASHGUARD_INTERNAL_H
#define CRASHGUARD_INTERNAL_H

#include <QLoggingCategory>
#include <QString>

#include <atomic>

// What the crash guard's common part (crashguard.cpp) and the half of the system it runs on
// (crashguard_posix.cpp, crashguard_win.cpp) share. Not for use outside the guard.
namespace CrashGuard::Internal {

Q_DECLARE_LOGGING_CATEGORY(lcCrashGuard)

inline constexpr char kCrashFolder[] = "/CrashFile";
inline constexpr char kDumpPrefix[] = "/KavCrashFile_";
inline constexpr char kDumpExtension[] = ".dmp";
inline constexpr char kReportProgram[] = "/ErrorReport";
// An earlier dump is never replaced: the next free "_<n>" is taken, up to this many.
constexpr int kMaxNameSuffix = 999;

// Armed from program load; read by the handler, so it has to be lock-free.
extern std::atomic<bool> g_active;

// The program folder as an absolute path, or empty when there is none to write into.
QString AbsoluteProgramFolder();

// The system's half: sets its handler up, and takes it down again. Install and Uninstall call
// them, one at a time.
void InstallPlatform();
void UninstallPlatform();

} // namespace CrashGuard::Internal

#endif // CRASHGUARD_INTERNAL_H
