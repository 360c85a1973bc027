// The crash guard on Linux: a text dump written from a handler of the POSIX crash signals that
// runs on an alternate stack.
#include "crashguard_internal.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

using namespace CrashGuard::Internal;

// Everything the handler touches is prepared by Install as plain bytes; inside the handler only
// async-signal-safe calls are made (no allocation, no locks, no localtime, no Qt).
namespace {

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = int(sizeof(kSignals) / sizeof(kSignals[0]));
constexpr std::size_t kPathCapacity = 4096;
// The handler itself, backtrace() and (in instrumented builds) the sanitizers' larger frames.
constexpr std::size_t kAltStackSize = 256 * 1024;
constexpr int kBacktraceDepth = 64;

struct Prepared
{
    char dumpFolder[kPathCapacity];    // empty: no dump can be written
    char reportProgram[kPathCapacity]; // empty: no report program
    long utcOffsetSeconds;             // local time at install minus UTC
};
Prepared g_prepared;

struct sigaction g_previous[kSignalCount];
bool g_ownsSignal[kSignalCount];

// Thread id of the thread writing a dump, 0 when none.
std::atomic<long> g_writer{0};
static_assert(std::atomic<long>::is_always_lock_free, "the crash handler uses it");

// Mapped once and kept for the life of the process, so a thread never points at freed memory.
char *g_altStack = nullptr;
bool g_altStackIsOurs = false;
stack_t g_previousAltStack;

// Bounded text into a fixed buffer; once anything does not fit, ok() stays false so a name is
// never used cut short.
class Builder
{
public:
    Builder(char *buffer, std::size_t capacity) : m_buffer(buffer), m_capacity(capacity)
    {
        m_buffer[0] = '\0';
    }
    void text(const char *s)
    {
        while (*s)
            put(*s++);
    }
    void number(unsigned long value, int width = 1)
    {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = char('0' + value % 10);
            value /= 10;
        } while (value != 0 && n < int(sizeof digits));
        while (n < width && n < int(sizeof digits))
            digits[n++] = '0';
        while (n > 0)
            put(digits[--n]);
    }
    bool ok() const { return m_ok; }

private:
    void put(char c)
    {
        if (m_length + 1 >= m_capacity) {
            m_ok = false;
            return;
        }
        m_buffer[m_length++] = c;
        m_buffer[m_length] = '\0';
    }
    char *m_buffer;
    std::size_t m_capacity;
    std::size_t m_length = 0;
    bool m_ok = true;
};

void WriteAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        size -= std::size_t(n);
    }
}

// Buffered text lines into the dump file.
class DumpWriter
{
public:
    explicit DumpWriter(int fd) : m_fd(fd) {}
    ~DumpWriter() { flush(); }
    DumpWriter(const DumpWriter &) = delete;
    DumpWriter &operator=(const DumpWriter &) = delete;

    void text(const char *s)
    {
        while (*s)
            put(*s++);
    }
    void decimal(long value)
    {
        unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value)
                                            : static_cast<unsigned long>(value);
        if (value < 0)
            put('-');
        char digits[24];
        int n = 0;
        do {
            digits[n++] = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        while (n > 0)
            put(digits[--n]);
    }
    void hex(std::uintptr_t value)
    {
        text("0x");
        char digits[2 * sizeof value];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[value & 0xF];
            value >>= 4;
        } while (value != 0);
        while (n > 0)
            put(digits[--n]);
    }
    void flush()
    {
        WriteAll(m_fd, m_buffer, m_length);
        m_length = 0;
    }

private:
    void put(char c)
    {
        if (m_length == sizeof m_buffer)
            flush();
        m_buffer[m_length++] = c;
    }
    int m_fd;
    char m_buffer[256];
    std::size_t m_length = 0;
};

const char *SignalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "?";
    }
}

int SlotOf(int sig)
{
    for (int i = 0; i < kSignalCount; ++i) {
        if (kSignals[i] == sig)
            return i;
    }
    return -1;
}

long CurrentThreadId()
{
    return long(syscall(SYS_gettid));
}

// "yyyy_MM_dd_hh_mm_ss" of the current local time, by hand: localtime() is not safe here. The
// offset is the one at install time.
void AppendLocalTime(Builder &out)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    long long seconds = static_cast<long long>(now.tv_sec) + g_prepared.utcOffsetSeconds;
    long long days = seconds / 86400;
    long long ofDay = seconds % 86400;
    if (ofDay < 0) {
        ofDay += 86400;
        --days;
    }
    // Days since 1970-01-01 to a proleptic Gregorian date (eras of 400 years from 0000-03-01).
    const long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long dayOfEra = z - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const long long month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    out.number(static_cast<unsigned long>(year < 0 ? 0 : year), 4);
    out.text("_");
    out.number(static_cast<unsigned long>(month), 2);
    out.text("_");
    out.number(static_cast<unsigned long>(day), 2);
    out.text("_");
    out.number(static_cast<unsigned long>(ofDay / 3600), 2);
    out.text("_");
    out.number(static_cast<unsigned long>(ofDay / 60 % 60), 2);
    out.text("_");
    out.number(static_cast<unsigned long>(ofDay % 60), 2);
}

// Creates the folder and every missing folder above it.
void MakeFolders(const char *folder)
{
    char partial[kPathCapacity];
    std::size_t i = 0;
    for (; folder[i] != '\0' && i + 1 < sizeof partial; ++i) {
        if (folder[i] == '/' && i > 0) {
            partial[i] = '\0';
            mkdir(partial, 0755);
        }
        partial[i] = folder[i];
    }
    partial[i] = '\0';
    mkdir(partial, 0755);
}

// A new dump file, never an existing one: a dump of an earlier crash in the same second stays.
int CreateDumpFile(const char *stamp)
{
    if (g_prepared.dumpFolder[0] == '\0')
        return -1;
    MakeFolders(g_prepared.dumpFolder);
    for (int n = 0; n <= kMaxNameSuffix; ++n) {
        char path[kPathCapacity];
        Builder name(path, sizeof path);
        name.text(g_prepared.dumpFolder);
        name.text(kDumpPrefix);
        name.text(stamp);
        if (n > 0) {
            name.text("_");
            name.number(static_cast<unsigned long>(n));
        }
        name.text(kDumpExtension);
        if (!name.ok())
            return -1;
        const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void WriteDump(int fd, int sig, const siginfo_t *info, const char *stamp)
{
    {
        DumpWriter out(fd);
        out.text("KAV_Console crash\nsignal: ");
        out.decimal(sig);
        out.text(" ");
        out.text(SignalName(sig));
        if (info) {
            out.text("\nsignal code: ");
            out.decimal(info->si_code);
            if (info->si_code > 0 && sig != SIGABRT) {
                out.text("\nfault address: ");
                out.hex(reinterpret_cast<std::uintptr_t>(info->si_addr));
            } else {
                out.text("\nsent by pid: ");
                out.decimal(info->si_pid);
            }
        }
        out.text("\npid: ");
        out.decimal(long(getpid()));
        out.text("\nthread id: ");
        out.decimal(CurrentThreadId());
        out.text("\nlocal time: ");
        out.text(stamp);
        out.text("\nbacktrace:\n");
    }
    void *frames[kBacktraceDepth];
    const int depth = backtrace(frames, kBacktraceDepth);
    backtrace_symbols_fd(frames, depth, fd);
}

// fork() would run the atfork handlers and take the allocator's locks, which the crashed
// thread may hold; the bare system call does neither.
pid_t BareFork()
{
#ifdef SYS_fork
    return pid_t(syscall(SYS_fork));
#else
    return pid_t(syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0));
#endif
}

// The report program gets a clean start: no blocked or ignored signals, no descriptors of the
// console (sockets, the dump) beyond standard input and output.
void ResetInheritedState()
{
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction standard;
    std::memset(&standard, 0, sizeof standard);
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sig != SIGKILL && sig != SIGSTOP)
            sigaction(sig, &standard, nullptr);
    }
#ifdef SYS_close_range
    if (syscall(SYS_close_range, 3U, ~0U, 0U) == 0)
        return;
#endif
    for (int fd = 3; fd < 4096; ++fd)
        close(fd);
}

// Starts the report program detached, without arguments, by its full path in the program
// folder. A missing or failing program is not reported anywhere.
void StartReportProgram()
{
    if (g_prepared.reportProgram[0] == '\0' || access(g_prepared.reportProgram, X_OK) != 0)
        return;
    const pid_t child = BareFork();
    if (child == 0) {
        // A session of its own and a parent that is gone at once: it outlives the console.
        setsid();
        if (BareFork() == 0) {
            ResetInheritedState();
            char *const arguments[] = {g_prepared.reportProgram, nullptr};
            execve(g_prepared.reportProgram, arguments, environ);
            _exit(127);
        }
        _exit(0);
    }
    if (child > 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

// Only one thread writes at a time. A fault inside the handler itself (same thread) gives up at
// once; another thread crashing meanwhile waits for the first dump, then writes its own.
bool ClaimWriter(long self)
{
    for (;;) {
        long expected = 0;
        if (g_writer.compare_exchange_strong(expected, self))
            return true;
        if (expected == self)
            return false;
        const timespec pause{0, 1000000};
        nanosleep(&pause, nullptr);
    }
}

// Gives the signal back to the handler the guard replaced. A fault of an instruction comes
// again when the handler returns and reaches that handler with its own fault address; a sent
// signal (abort, kill, raise) has to be sent again. With the default handler the process ends
// as it would have without the guard.
void PassOn(int sig, const siginfo_t *info)
{
    const int slot = SlotOf(sig);
    if (slot < 0)
        return;
    sigaction(sig, &g_previous[slot], nullptr);
    if (info == nullptr || info->si_code <= 0 || sig == SIGABRT)
        raise(sig);
}

void OnCrash(int sig, siginfo_t *info, void *)
{
    const int savedErrno = errno;
    if (g_active.load() && ClaimWriter(CurrentThreadId())) {
        char stamp[32];
        Builder name(stamp, sizeof stamp);
        AppendLocalTime(name);
        const int fd = CreateDumpFile(stamp);
        if (fd >= 0) {
            WriteDump(fd, sig, info, stamp);
            close(fd);
        }
        if (g_active.load())
            StartReportProgram();
        g_writer.store(0);
    }
    PassOn(sig, info);
    errno = savedErrno;
}

// Copies a path into a prepared buffer, leaving room for what the handler appends to it.
void PreparePath(char *target, const QByteArray &path, std::size_t reserve)
{
    target[0] = '\0';
    if (path.isEmpty())
        return;
    if (std::size_t(path.size()) + reserve >= kPathCapacity) {
        qCWarning(lcCrashGuard) << "crash guard: path too long, not used:" << path;
        return;
    }
    std::memcpy(target, path.constData(), std::size_t(path.size()));
    target[path.size()] = '\0';
}

void Prepare()
{
    const QString folder = AbsoluteProgramFolder();
    if (folder.isEmpty())
        qCWarning(lcCrashGuard) << "crash guard: no program folder, no dumps or reports";
    const QByteArray base = folder.isEmpty() ? QByteArray() : QFile::encodeName(folder);
    // Room for "/KavCrashFile_yyyy_MM_dd_hh_mm_ss_999.dmp".
    PreparePath(g_prepared.dumpFolder, base.isEmpty() ? base : base + kCrashFolder, 64);
    PreparePath(g_prepared.reportProgram, base.isEmpty() ? base : base + kReportProgram, 0);
    g_prepared.utcOffsetSeconds = QDateTime::currentDateTime().offsetFromUtc();

    // backtrace() loads the unwinder on first use, which allocates; do that now, not in a crash.
    void *frame[1];
    backtrace(frame, 1);
}

// A stack overflow leaves no room on the thread's own stack for the handler.
void UseAlternateStack()
{
    stack_t current;
    std::memset(&current, 0, sizeof current);
    if (sigaltstack(nullptr, &current) != 0)
        return;
    if (!(current.ss_flags & SS_DISABLE) && current.ss_size >= kAltStackSize)
        return;
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    if (!g_altStack) {
        void *mapped = mmap(nullptr, kAltStackSize + page, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) {
            qCWarning(lcCrashGuard) << "crash guard: no alternate signal stack";
            return;
        }
        // The lowest page stays inaccessible, so an overflow of the handler itself faults.
        mprotect(mapped, page, PROT_NONE);
        g_altStack = static_cast<char *>(mapped) + page;
    }
    stack_t ours;
    std::memset(&ours, 0, sizeof ours);
    ours.ss_sp = g_altStack;
    ours.ss_size = kAltStackSize;
    if (sigaltstack(&ours, nullptr) == 0) {
        g_previousAltStack = current;
        g_altStackIsOurs = true;
    }
}

void RestoreAlternateStack()
{
    if (!g_altStackIsOurs)
        return;
    g_altStackIsOurs = false;
    stack_t current;
    std::memset(&current, 0, sizeof current);
    if (sigaltstack(nullptr, &current) != 0 || current.ss_sp != g_altStack)
        return;
    stack_t previous = g_previousAltStack;
    previous.ss_flags &= SS_DISABLE;
    sigaltstack(&previous, nullptr);
}

} // namespace

void CrashGuard::Internal::InstallPlatform()
{
    Prepare();
    UseAlternateStack();

    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = OnCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int slot = 0; slot < kSignalCount; ++slot) {
        const int sig = kSignals[slot];
        // Known before the handler can run, so it can always pass the signal on.
        g_ownsSignal[slot] = sigaction(sig, nullptr, &g_previous[slot]) == 0
            && sigaction(sig, &action, &g_previous[slot]) == 0;
        if (!g_ownsSignal[slot])
            qCWarning(lcCrashGuard) << "crash guard: cannot handle" << SignalName(sig);
    }
}

void CrashGuard::Internal::UninstallPlatform()
{
    for (int slot = 0; slot < kSignalCount; ++slot) {
        if (!g_ownsSignal[slot])
            continue;
        g_ownsSignal[slot] = false;
        const int sig = kSignals[slot];
        struct sigaction current;
        std::memset(&current, 0, sizeof current);
        if (sigaction(sig, nullptr, &current) != 0)
            continue;
        // Whoever installed a handler over ours keeps it.
        if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == OnCrash)
            sigaction(sig, &g_previous[slot], nullptr);
    }
    RestoreAlternateStack();
}
