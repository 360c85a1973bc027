#ifndef CRASHGUARD_H
#define CRASHGUARD_H

// The console's crash guard. Once installed, a crash of any thread leaves a dump in
// ProgramFolder::path() + "/CrashFile" (named "KavCrashFile_yyyy_MM_dd_hh_mm_ss.dmp", with "_1",
// "_2", ... added when that name is already taken), starts the crash-report program
// "ErrorReport" from the program folder, and then lets the process end as it would have
// without the guard.
//
// On Windows the dump is a minidump written from the unhandled-exception filter. On Linux it is
// a text file (signal, fault address, pid, thread id and backtrace) written from a handler of
// SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT that runs on an alternate stack, so a stack
// overflow of the installing thread is caught too.
//
// The R9555 plug-in object installs the guard in its constructor and uninstalls it in its
// destructor, so no handler of an unloaded plug-in stays registered.
namespace CrashGuard {

// Installs the guard and arms it. The program folder is read here, once: set it before.
// Calling it while the guard is installed does nothing.
void Install();

// Arms or disarms the guard. While disarmed a crash passes straight on to whatever handled
// it before the guard (by default: the process ends). Armed from program load.
void SetActive(bool active);
bool IsActive();

// Disarms the guard and gives each signal back the handler it had before Install, unless
// someone else replaced the guard's handler since.
void Uninstall();

} // namespace CrashGuard

#endif // CRASHGUARD_H
