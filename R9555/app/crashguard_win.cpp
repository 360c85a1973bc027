// The crash guard on Windows: a minidump written from the unhandled-exception filter.
#include "crashguard_internal.h"

#ifdef Q_OS_WIN

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstring>

#include <windows.h>
#include <dbghelp.h>

using namespace CrashGuard::Internal;

namespace {

// Set once by InstallPlatform; empty when there is no program folder, and then the filter writes
// no dump or starts no report program.
QString g_dumpFolder;
QString g_reportProgram;
// The filter in place before the guard's, given back by UninstallPlatform.
LPTOP_LEVEL_EXCEPTION_FILTER g_previousFilter = nullptr;
// The entry of SetUnhandledExceptionFilter while the jump is written over it, null otherwise; the
// five bytes it replaced are kept for the restore.
unsigned char *g_patchedEntry = nullptr;
unsigned char g_savedEntryBytes[5];

// Runs for an exception nothing else handled: writes a minidump into a new file, starts the report
// program, then has the process end.
LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS *pointers)
{
    // Disarmed: the exception goes on to the system's default handling.
    if (!g_active.load())
        return EXCEPTION_CONTINUE_SEARCH;

    HANDLE file = INVALID_HANDLE_VALUE;
    if (!g_dumpFolder.isEmpty()) {
        QDir().mkpath(g_dumpFolder);
        const QString base = g_dumpFolder + QLatin1String(kDumpPrefix)
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss"));
        // CREATE_NEW fails with ERROR_FILE_EXISTS for a taken name, so a second crash in the same
        // second gets "_1", then "_2", up to "_999"; any other error ends the search with no file.
        for (int n = 0; n <= kMaxNameSuffix; ++n) {
            const QString name = base + (n == 0 ? QString() : QStringLiteral("_%1").arg(n))
                + QLatin1String(kDumpExtension);
            file = CreateFileA(QDir::toNativeSeparators(name).toLocal8Bit().constData(),
                               GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
            if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
                break;
        }
    }
    if (file != INVALID_HANDLE_VALUE) {
        MINIDUMP_EXCEPTION_INFORMATION crash;
        crash.ThreadId = GetCurrentThreadId();
        crash.ExceptionPointers = pointers;
        crash.ClientPointers = TRUE;
        MiniDumpWriteDump(GetCurrentProcess(), GetCurrentProcessId(), file, MiniDumpNormal,
                          &crash, nullptr, nullptr);
        CloseHandle(file);
    }
    // By full path only: a program of that name elsewhere on the search path is never started.
    if (g_active.load() && !g_reportProgram.isEmpty())
        QProcess::startDetached(g_reportProgram, QStringList());
    // The exception counts as handled, so no further filter or error dialog sees it.
    return EXCEPTION_EXECUTE_HANDLER;
}

// What SetUnhandledExceptionFilter becomes once locked: nobody replaces the guard's filter.
LPTOP_LEVEL_EXCEPTION_FILTER WINAPI IgnoreFilter(LPTOP_LEVEL_EXCEPTION_FILTER)
{
    // Returns null whatever is passed, so a later caller installs nothing and the guard's filter
    // stays.
    return nullptr;
}

bool WriteEntryBytes(unsigned char *entry, const unsigned char *bytes)
{
    DWORD oldProtect = 0;
    // The code page is made writable just for the five bytes and then given its old protection
    // back; the instruction cache is flushed so the new bytes are executed.
    const BOOL unprotected = VirtualProtect(entry, 5, PAGE_EXECUTE_READWRITE, &oldProtect);
    SIZE_T written = 0;
    const BOOL ok = WriteProcessMemory(GetCurrentProcess(), entry, bytes, 5, &written);
    if (unprotected)
        VirtualProtect(entry, 5, oldProtect, &oldProtect);
    FlushInstructionCache(GetCurrentProcess(), entry, 5);
    // True only when all five bytes were written.
    return ok && written == 5;
}

// Runtime libraries and plug-ins loaded later call SetUnhandledExceptionFilter too; a jump at
// its entry point to IgnoreFilter keeps the guard's filter in place. Any failure leaves the
// filter installed but replaceable.
void LockFilter()
{
    HMODULE kernel = LoadLibraryW(L"kernel32.dll");
    if (!kernel)
        return;
    auto *entry = reinterpret_cast<unsigned char *>(
        GetProcAddress(kernel, "SetUnhandledExceptionFilter"));
    if (!entry)
        return;
    // A relative jump counts from the end of its own five-byte instruction, hence the minus 5:
    // IgnoreFilter at 0x2000 and the entry at 0x1000 give 0xFFB.
    const qint64 distance = qint64(reinterpret_cast<quintptr>(&IgnoreFilter))
        - qint64(reinterpret_cast<quintptr>(entry)) - 5;
    // The displacement is a signed 32-bit field; on 64-bit builds the two addresses can lie
    // further apart, and then no lock is tried.
    if (distance < INT32_MIN || distance > INT32_MAX) {
        qCWarning(lcCrashGuard) << "crash guard: exception filter cannot be locked";
        return;
    }
    const qint32 displacement = qint32(distance);
    // Byte 0 stays the jump's opcode; bytes 1 to 4 take the displacement in the machine's byte
    // order.
    unsigned char jump[5] = {0xE9};
    std::memcpy(jump + 1, &displacement, sizeof displacement);
    // Saved before patching so UninstallPlatform can write them back.
    std::memcpy(g_savedEntryBytes, entry, sizeof g_savedEntryBytes);
    // On a failed write g_patchedEntry stays null, which leaves the filter replaceable and tells
    // UninstallPlatform there is nothing to undo.
    if (WriteEntryBytes(entry, jump))
        g_patchedEntry = entry;
}

} // namespace

void CrashGuard::Internal::InstallPlatform()
{
    const QString folder = AbsoluteProgramFolder();
    // Both paths stay empty when there is no program folder.
    g_dumpFolder = folder.isEmpty() ? QString() : folder + QLatin1String(kCrashFolder);
    g_reportProgram = folder.isEmpty() ? QString() : folder + QLatin1String(kReportProgram);
    // Turns off the system's error boxes for critical errors, faults and missing files, so a crash
    // does not wait on a dialog.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    // The filter has to be set before LockFilter: once the entry is patched,
    // SetUnhandledExceptionFilter only returns null.
    g_previousFilter = SetUnhandledExceptionFilter(OnUnhandledException);
    LockFilter();
}

void CrashGuard::Internal::UninstallPlatform()
{
    // The entry is written back first, because a still-patched entry would swallow the call that
    // gives back the previous filter.
    if (g_patchedEntry) {
        if (WriteEntryBytes(g_patchedEntry, g_savedEntryBytes))
            g_patchedEntry = nullptr;
    }
    // Reached with no patch in place, either never made or just undone; a failed restore leaves
    // the guard's filter installed.
    if (!g_patchedEntry)
        SetUnhandledExceptionFilter(g_previousFilter);
}

#endif // Q_OS_WIN
