// Installs the crash guard and then crashes, for tst_crashguard:
//   crashguard_child <program folder> <crash> [setup...]
// crash: segv (a write to address 0x40), abort, fpe (division by zero), bus (a read past the
//        end of a mapped file), ill (an undefined instruction), overflow (endless recursion on
//        the main thread), thread (the segv on a second thread)
// setup: previous   a handler of our own is in place before the guard; it exits with 42
// The guard is installed once, then the other setup words run in order:
//        install (Install), arm (SetActive(true)), disarm (SetActive(false)), uninstall
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>

#include "crashguard.h"
#include "programfolder.h"

// The faults must reach the processor, not be caught by the sanitizers' checks first.
#define UNCHECKED __attribute__((noinline, no_sanitize("address", "undefined")))

namespace {

constexpr int kPreviousHandlerExit = 42;
const int kGuardedSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

volatile std::uintptr_t g_faultAddress = 0x40;
volatile int g_zero = 0;
volatile int g_never = -1;
QByteArray g_folder;

void PreviousHandler(int)
{
    static const char note[] = "previous handler\n";
    if (write(STDERR_FILENO, note, sizeof note - 1) < 0) {
    }
    _exit(kPreviousHandlerExit);
}

UNCHECKED void WriteToLowAddress()
{
    *reinterpret_cast<volatile int *>(g_faultAddress) = 1;
}

UNCHECKED void DivideByZero()
{
#if defined(__x86_64__) || defined(__i386__)
    volatile int quotient = 7 / g_zero;
    (void)quotient;
#else
    raise(SIGFPE);
#endif
}

UNCHECKED void ReadPastMappedFile()
{
    const std::string path = g_folder.toStdString() + "/truncated.bin";
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    void *mapped = mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED)
        return;
    volatile char first = *static_cast<volatile char *>(mapped);
    (void)first;
}

UNCHECKED void UndefinedInstruction()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_trap();
#else
    raise(SIGILL);
#endif
}

UNCHECKED int Recurse(int depth)
{
    volatile char frame[1024];
    frame[0] = char(depth);
    if (depth == g_never)
        return 0;
    return Recurse(depth + 1) + frame[0];
}

void Overflow()
{
    // Keep the overflow short whatever the shell's stack limit is.
    rlimit stack{};
    getrlimit(RLIMIT_STACK, &stack);
    if (stack.rlim_cur == RLIM_INFINITY || stack.rlim_cur > 8 * 1024 * 1024) {
        stack.rlim_cur = 8 * 1024 * 1024;
        setrlimit(RLIMIT_STACK, &stack);
    }
    Recurse(0);
}

void Crash(const std::string &kind)
{
    if (kind == "segv")
        WriteToLowAddress();
    else if (kind == "abort")
        std::abort();
    else if (kind == "fpe")
        DivideByZero();
    else if (kind == "bus")
        ReadPastMappedFile();
    else if (kind == "ill")
        UndefinedInstruction();
    else if (kind == "overflow")
        Overflow();
    else if (kind == "thread")
        std::thread(WriteToLowAddress).join();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    // The crashes are expected; no core files.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);

    g_folder = QByteArray(argv[1]);
    ProgramFolder::setOverride(QString::fromLocal8Bit(g_folder));
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) != "previous")
            continue;
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = PreviousHandler;
        sigemptyset(&action.sa_mask);
        for (int sig : kGuardedSignals)
            sigaction(sig, &action, nullptr);
    }

    CrashGuard::Install();
    for (int i = 3; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "install")
            CrashGuard::Install();
        else if (word == "arm")
            CrashGuard::SetActive(true);
        else if (word == "disarm")
            CrashGuard::SetActive(false);
        else if (word == "uninstall")
            CrashGuard::Uninstall();
    }

    Crash(argv[2]);
    return 3;
}
