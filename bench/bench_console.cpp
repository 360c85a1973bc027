// Start-up, idle CPU and memory of the console beside a bare Qt Widgets program that shows one
// empty window, on the same machine in the same run:
//   - start to window: from starting the process to its window being exposed (median of runs,
//     the two programs started in turn);
//   - idle CPU: user + system time over an idle period after the window is shown, as % of one core,
//     and again over a period with a text field focused, its cursor blinking (the console's
//     first typable field, a field in the bare program's window; one program at a time, as
//     only one window has the keyboard);
//   - peak memory: the resident high-water mark (VmHWM) at the end of the idle period;
//   - per thread over the idle period: wake-ups per second (voluntary context switches) beside
//     the thread's CPU share;
//   - resident memory at the end of the idle period by mapping (/proc/<pid>/smaps): each
//     plug-in, the program and CommLink, Qt, the other libraries, X shared memory, the heap
//     and anonymous memory, fonts and other files, and the largest single mappings.
// Each plug-in set is checked against the console's targets (start at most 1.5x the bare
// program's, idle at most 0.05 % of a core, at most 0.1 % with a field focused, peak memory at
// most 1.5x); the exit status is 1
// when one is missed. The machine's load averages are printed with the figures.
// The console runs in a program folder of its own holding the plug-ins of one folder.
// Usage: bench_console <bin folder> [stub plug-in folder] [runs] [idle seconds]
// Run it in a private network namespace (bench/run_console_bench.sh): the console's hub opens
// its sockets there.
#include <QByteArrayList>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <unistd.h>

namespace {

QString g_consoleApp;
QString g_bareApp;

struct ThreadSample {
    QString name;
    double cpuSeconds = 0;
    double wakeUps = 0;
};

struct Idle {
    double cpuPercent = 0;
    QStringList threads; // one printed line per thread
    QString field;       // what the program said of the field it focused
};

struct Figures {
    double startMs = 0;
    Idle idle;           // nothing focused
    Idle idleField;      // a text field focused
    double peakMiB = 0;
    QStringList memory;  // one printed line per group of mappings
};

QByteArray readProc(const QString &path)
{
    QFile f(path);
    // /proc files report no size: read them whole, never by atEnd().
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// CPU time (schedstat) and voluntary context switches of every thread, by thread id.
QMap<QString, ThreadSample> threadSamples(qint64 pid)
{
    QMap<QString, ThreadSample> samples;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList ids = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &id : ids) {
        ThreadSample s;
        s.name = QString::fromLocal8Bit(readProc(tasks.filePath(id + QStringLiteral("/comm"))).trimmed());
        s.cpuSeconds = readProc(tasks.filePath(id + QStringLiteral("/schedstat"))).split(' ').value(0).toDouble() / 1e9;
        const QList<QByteArray> lines = readProc(tasks.filePath(id + QStringLiteral("/status"))).split('\n');
        for (const QByteArray &line : lines) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                s.wakeUps = line.mid(24).trimmed().toDouble();
        }
        samples.insert(id, s);
    }
    return samples;
}

QStringList threadLines(const QMap<QString, ThreadSample> &before, const QMap<QString, ThreadSample> &after, double wall)
{
    QStringList lines;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const ThreadSample b = before.value(it.key());
        lines << QString::asprintf("    %-16s %8.2f wake-ups/s %8.3f %% of a core", qPrintable(it.value().name),
                                   (it.value().wakeUps - b.wakeUps) / wall,
                                   100.0 * (it.value().cpuSeconds - b.cpuSeconds) / wall);
    }
    return lines;
}

// CPU time of every thread of a process, in nanosecond resolution (schedstat's first field).
double cpuSeconds(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    double ns = 0;
    const QStringList ids = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &id : ids) {
        QFile stat(tasks.filePath(id + QStringLiteral("/schedstat")));
        if (stat.open(QIODevice::ReadOnly))
            ns += stat.readAll().split(' ').value(0).toDouble();
    }
    return ns / 1e9;
}

double peakMiB(qint64 pid)
{
    const QList<QByteArray> lines = readProc(QStringLiteral("/proc/%1/status").arg(pid)).split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// The group a mapping of smaps counts in, by its path; `folder` is the console's program folder.
QString mappingGroup(const QString &path, const QString &folder)
{
    if (path.isEmpty())
        return QStringLiteral("anonymous (malloc arenas, thread stacks, Qt's own)");
    if (path == QLatin1String("[heap]"))
        return QStringLiteral("heap (brk)");
    if (path.startsWith(QLatin1String("/SYSV")) || path.startsWith(QLatin1String("/dev/shm"))
        || path.startsWith(QLatin1String("/memfd:")))
        return QStringLiteral("X shared memory (window backing stores)");
    if (path.startsWith(QLatin1Char('[')))
        return QStringLiteral("kernel and stack (") + path + QLatin1Char(')');
    if (!folder.isEmpty() && path.startsWith(folder + QStringLiteral("/plugins/")))
        return QStringLiteral("plug-in ") + QFileInfo(path).fileName();
    const QString name = QFileInfo(path).fileName();
    if (name.startsWith(QLatin1String("bench_")) || name.startsWith(QLatin1String("libCommLink")))
        return QStringLiteral("program and CommLink");
    if (path.contains(QLatin1String("/qt5/plugins/")))
        return QStringLiteral("Qt plug-ins (platform, image formats)");
    if (name.startsWith(QLatin1String("libQt5")))
        return QStringLiteral("Qt libraries");
    if (name.startsWith(QLatin1String("libicu")))
        return QStringLiteral("ICU libraries and data");
    if (name.contains(QLatin1String(".so")))
        return QStringLiteral("other libraries");
    static const QStringList fonts{"ttf", "otf", "pfb", "pcf", "ttc", "gz"};
    if (fonts.contains(QFileInfo(path).suffix()))
        return QStringLiteral("font files");
    return QStringLiteral("other files");
}

// Resident memory of a process by group of mappings, largest first, and its largest mappings.
QStringList residentBreakdown(qint64 pid, const QString &folder)
{
    QMap<QString, double> groups;
    QVector<QPair<double, QString>> mappings;
    QString path;
    double total = 0;
    const QList<QByteArray> lines = readProc(QStringLiteral("/proc/%1/smaps").arg(pid)).split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> w = line.simplified().split(' ');
        if (w.size() >= 5 && w[0].contains('-') && !w[0].endsWith(':')) {
            path = w.size() > 5 ? QString::fromLocal8Bit(w.mid(5).join(' ')) : QString();
            continue;
        }
        if (w.size() >= 2 && w[0] == "Rss:") {
            const double kib = w[1].toDouble();
            if (kib <= 0)
                continue;
            groups[mappingGroup(path, folder)] += kib;
            mappings << qMakePair(kib, path.isEmpty() ? QStringLiteral("(anonymous)") : path);
            total += kib;
        }
    }
    QVector<QPair<double, QString>> ordered;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        ordered << qMakePair(it.value(), it.key());
    std::sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    std::sort(mappings.begin(), mappings.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList out;
    out << QString::asprintf("    %-58s %8.1f MiB", "resident in all (Rss)", total / 1024.0);
    for (const auto &g : qAsConst(ordered))
        out << QString::asprintf("    %-58s %8.1f MiB", qPrintable(g.second), g.first / 1024.0);
    out << QStringLiteral("    largest single mappings:");
    for (int i = 0; i < mappings.size() && i < 8; ++i) {
        QString where = mappings[i].second;
        if (!folder.isEmpty())
            where.replace(folder, QStringLiteral("<program>"));
        out << QString::asprintf("      %8.1f MiB  %s", mappings[i].first / 1024.0, qPrintable(where));
    }
    return out;
}

// Waits for the "shown" line; `said` takes the lines before it.
bool waitShown(QProcess &p, int timeoutMs, QString *said = nullptr)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        if (p.canReadLine()) {
            const QByteArray line = p.readLine();
            if (line.startsWith("shown"))
                return true;
            if (said)
                *said += QString::fromLocal8Bit(line.trimmed());
            continue;
        }
        if (p.state() == QProcess::NotRunning)
            return false;
        p.waitForReadyRead(20);
    }
    return false;
}

QStringList argsFor(bool console, const QString &folder, const char *mode)
{
    return console ? QStringList{folder, QLatin1String(mode)} : QStringList{QLatin1String(mode)};
}

// One start to window, in ms; negative when no window came.
double oneStartMs(bool console, const QString &folder)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(console ? g_consoleApp : g_bareApp, argsFor(console, folder, "start"));
    if (!waitShown(p, 20000)) {
        std::fprintf(stderr, "no window from %s\n", qPrintable(p.program()));
        return -1;
    }
    const double ms = t.nsecsElapsed() / 1e6;
    p.waitForFinished(10000);
    return ms;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The two programs start in turn, so that a machine loaded by others weighs on both alike.
void startMs(const QString &folder, int runs, Figures &console, Figures &bare)
{
    QVector<double> consoleTimes, bareTimes;
    for (int i = 0; i < runs; ++i) {
        const double c = oneStartMs(true, folder);
        const double b = oneStartMs(false, folder);
        if (c < 0 || b < 0)
            return;
        consoleTimes << c;
        bareTimes << b;
    }
    console.startMs = median(consoleTimes);
    bare.startMs = median(bareTimes);
}

// Both programs idle side by side over the same period; the memory figures are taken then.
void idle(const QString &folder, int seconds, Figures &console, Figures &bare)
{
    QProcess a, b;
    for (QProcess *p : {&a, &b})
        p->setStandardErrorFile(QProcess::nullDevice());
    a.start(g_consoleApp, argsFor(true, folder, "idle"));
    b.start(g_bareApp, argsFor(false, folder, "idle"));
    if (!waitShown(a, 20000) || !waitShown(b, 20000)) {
        std::fprintf(stderr, "a program did not show its window\n");
        return;
    }
    QThread::msleep(2000); // let start-up work settle
    const double a0 = cpuSeconds(a.processId()), b0 = cpuSeconds(b.processId());
    const QMap<QString, ThreadSample> aThreads = threadSamples(a.processId());
    const QMap<QString, ThreadSample> bThreads = threadSamples(b.processId());
    QElapsedTimer t;
    t.start();
    QThread::sleep(unsigned(seconds));
    const double wall = t.nsecsElapsed() / 1e9;
    console.idle.cpuPercent = 100.0 * (cpuSeconds(a.processId()) - a0) / wall;
    bare.idle.cpuPercent = 100.0 * (cpuSeconds(b.processId()) - b0) / wall;
    console.idle.threads = threadLines(aThreads, threadSamples(a.processId()), wall);
    bare.idle.threads = threadLines(bThreads, threadSamples(b.processId()), wall);
    console.peakMiB = peakMiB(a.processId());
    bare.peakMiB = peakMiB(b.processId());
    console.memory = residentBreakdown(a.processId(), QDir(folder).canonicalPath());
    bare.memory = residentBreakdown(b.processId(), QString());
    for (QProcess *p : {&a, &b}) {
        p->kill();
        p->waitForFinished(5000);
    }
}

// One program idle with a text field focused. Only one window has the keyboard, so the two
// programs take their turn, each alone.
void idleWithField(bool console, const QString &folder, int seconds, Idle &figures)
{
    QProcess p;
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(console ? g_consoleApp : g_bareApp, argsFor(console, folder, "idle-field"));
    if (!waitShown(p, 20000, &figures.field)) {
        std::fprintf(stderr, "no focused field in %s\n", qPrintable(p.program()));
        figures.field.clear();
        p.kill();
        p.waitForFinished(5000);
        return;
    }
    QThread::msleep(2000); // let start-up work settle
    const double before = cpuSeconds(p.processId());
    const QMap<QString, ThreadSample> threads = threadSamples(p.processId());
    QElapsedTimer t;
    t.start();
    QThread::sleep(unsigned(seconds));
    const double wall = t.nsecsElapsed() / 1e9;
    figures.cpuPercent = 100.0 * (cpuSeconds(p.processId()) - before) / wall;
    figures.threads = threadLines(threads, threadSamples(p.processId()), wall);
    // A field that lost the keyboard stopped blinking: the figure says nothing then.
    if (p.readAllStandardOutput().contains("focus lost"))
        figures.field += QStringLiteral(" (lost the keyboard during the period)");
    p.kill();
    p.waitForFinished(5000);
}

QString ratio(double a, double b)
{
    return b > 0 ? QString::number(a / b, 'f', 2) : QStringLiteral("-");
}

// The console's targets beside the bare program.
constexpr double kStartRatioTarget = 1.5;
constexpr double kIdlePercentTarget = 0.05;
constexpr double kIdleFieldPercentTarget = 0.1;
constexpr double kPeakRatioTarget = 1.5;
constexpr int kPluginCount = 7; // TargetPlugin, KAV_R9555 and the five LED plug-ins

// The machine's load averages (1, 5, 15 minutes): the figures of a loaded machine are longer.
QString loadAverage()
{
    return QString::fromLatin1(readProc(QStringLiteral("/proc/loadavg")).split(' ').mid(0, 3).join(' '));
}

// Prints one line per target; true when all are met.
bool checkTargets(const Figures &console, const Figures &bare)
{
    bool met = true;
    auto line = [&met](const char *what, bool ok, const QString &figure) {
        met = met && ok;
        std::printf("  %-52s %-10s %s\n", what, qPrintable(figure), ok ? "PASS" : "FAIL");
    };
    const bool measured = console.startMs > 0 && bare.startMs > 0 && console.peakMiB > 0 && bare.peakMiB > 0;
    const double start = measured ? console.startMs / bare.startMs : 0;
    const double peak = measured ? console.peakMiB / bare.peakMiB : 0;
    std::printf("  targets:\n");
    line("start to window at most 1.5x the bare program", measured && start <= kStartRatioTarget,
         QString::number(start, 'f', 2) + QLatin1Char('x'));
    line("idle at most 0.05 % of a core", measured && console.idle.cpuPercent <= kIdlePercentTarget,
         QString::number(console.idle.cpuPercent, 'f', 3) + QStringLiteral(" %"));
    const bool focused = !console.idleField.field.isEmpty()
        && !console.idleField.field.contains(QLatin1String("lost the keyboard"));
    line("idle with a field focused at most 0.1 % of a core",
         focused && console.idleField.cpuPercent <= kIdleFieldPercentTarget,
         focused ? QString::number(console.idleField.cpuPercent, 'f', 3) + QStringLiteral(" %")
                 : QStringLiteral("no field"));
    line("peak memory at most 1.5x the bare program", measured && peak <= kPeakRatioTarget,
         QString::number(peak, 'f', 2) + QLatin1Char('x'));
    return met;
}

// True when the console meets its targets with these plug-ins.
bool measure(const QString &title, const QString &binFolder, const QString &pluginFolder, int runs, int idleSeconds)
{
    QTemporaryDir program;
    QDir().mkpath(program.filePath(QStringLiteral("plugins")));
    QDir().mkpath(program.filePath(QStringLiteral("Language")));
    QStringList plugins;
    for (const QFileInfo &f : QDir(pluginFolder).entryInfoList({QStringLiteral("*.so")}, QDir::Files)) {
        if (QFile::copy(f.absoluteFilePath(), program.filePath(QStringLiteral("plugins/") + f.fileName())))
            plugins << f.fileName();
    }
    for (const QFileInfo &f : QDir(binFolder + QStringLiteral("/Language")).entryInfoList(QDir::Files))
        QFile::copy(f.absoluteFilePath(), program.filePath(QStringLiteral("Language/") + f.fileName()));

    Figures console, bare;
    const QString loadBefore = loadAverage();
    startMs(program.path(), runs, console, bare);
    idle(program.path(), idleSeconds, console, bare);
    idleWithField(true, program.path(), idleSeconds, console.idleField);
    idleWithField(false, program.path(), idleSeconds, bare.idleField);

    std::printf("\n%s (%d): %s from %s\n", qPrintable(title), int(plugins.size()),
                qPrintable(plugins.join(QStringLiteral(", "))), qPrintable(pluginFolder));
    if (plugins.size() != kPluginCount)
        std::printf("  (the targets are set for the console with its %d plug-ins)\n", kPluginCount);
    std::printf("  load average before %s, after %s\n", qPrintable(loadBefore), qPrintable(loadAverage()));
    std::printf("  %-38s %10s %10s %8s\n", "", "console", "bare Qt", "ratio");
    std::printf("  %-38s %10.1f %10.1f %8s\n", qPrintable(QStringLiteral("start to window, ms (median of %1)").arg(runs)),
                console.startMs, bare.startMs, qPrintable(ratio(console.startMs, bare.startMs)));
    std::printf("  %-38s %10.3f %10.3f %8s\n", qPrintable(QStringLiteral("idle CPU over %1 s, % of a core").arg(idleSeconds)),
                console.idle.cpuPercent, bare.idle.cpuPercent, qPrintable(ratio(console.idle.cpuPercent, bare.idle.cpuPercent)));
    std::printf("  %-38s %10.3f %10.3f %8s\n", "  the same with a field focused",
                console.idleField.cpuPercent, bare.idleField.cpuPercent,
                qPrintable(ratio(console.idleField.cpuPercent, bare.idleField.cpuPercent)));
    std::printf("  console's focused %s\n", console.idleField.field.isEmpty() ? "field: none found"
                                                                             : qPrintable(console.idleField.field));
    std::printf("  %-38s %10.1f %10.1f %8s\n", "peak memory (VmHWM), MiB", console.peakMiB, bare.peakMiB,
                qPrintable(ratio(console.peakMiB, bare.peakMiB)));
    for (const auto &side : {std::make_pair("console", &console), std::make_pair("bare Qt", &bare)}) {
        std::printf("  %s threads over the idle period:\n", side.first);
        for (const QString &line : qAsConst(side.second->idle.threads))
            std::printf("%s\n", qPrintable(line));
        std::printf("  %s threads over the idle period with a field focused:\n", side.first);
        for (const QString &line : qAsConst(side.second->idleField.threads))
            std::printf("%s\n", qPrintable(line));
    }
    for (const auto &side : {std::make_pair("console", &console), std::make_pair("bare Qt", &bare)}) {
        std::printf("  %s resident memory at the end of the idle period, by mapping:\n", side.first);
        for (const QString &line : qAsConst(side.second->memory))
            std::printf("%s\n", qPrintable(line));
    }
    const bool met = checkTargets(console, bare);
    std::fflush(stdout);
    return met;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_console <bin folder> [stub plug-in folder] [runs] [idle seconds]\n");
        return 2;
    }
    const QString here = QCoreApplication::applicationDirPath();
    g_consoleApp = here + QStringLiteral("/bench_console_app");
    g_bareApp = here + QStringLiteral("/bench_bare_app");
    const QString bin = QString::fromLocal8Bit(argv[1]);
    const QString stubs = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const int runs = argc > 3 ? std::max(1, atoi(argv[3])) : 10;
    const int idleSeconds = argc > 4 ? std::max(1, atoi(argv[4])) : 30;

    std::printf("platform: %s\n", qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("xcb"))));
    bool met = measure(QStringLiteral("Every built plug-in"), bin, bin + QStringLiteral("/plugins"), runs, idleSeconds);
    if (!stubs.isEmpty())
        met = measure(QStringLiteral("Stand-ins for the seven plug-ins"), bin, stubs, runs, idleSeconds) && met;
    // A target missed is the bench's failure, for scripts that run it.
    return met ? 0 : 1;
}
