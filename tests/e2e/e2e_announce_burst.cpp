// A host that invents processors, beside a healthy one, each a program in a network namespace of
// its own (netns2.sh with two -b, on one bridge with the console): an R9555 at 10.77.0.50 (frame
// log processor.log) and, at 10.77.0.51, a host that answers the search as an R9555 and, once the
// console's first heart-beat reaches it, sends announcements (0x8081), each with a MAC of its own
// and all naming its own address, as its --announce-burst, --announce-per-datagram and
// --announce-burst-for say (frame log hostile.log, each such datagram logged as ax). The
// program's one argument is how many datagrams that makes (default 1). The console program
// (KavConsole::Run) runs with TargetPlugin and the R9555 plug-in, debug logging off, at the real
// periods.
//
// 1. The search lists both, on line; the healthy R9555 in the top row is selected and inquired.
// 2. The announcements come. From the last heart-beat the healthy R9555 heard before the first
//    datagram until the first it hears once 30 s have passed since the last, its heart-beats
//    keep their 3 s rhythm (no gap over 4 s), and its row stays on line.
// 3. The console still does what its operator asks: an inquiry of the healthy R9555 asked for
//    then goes out and ends.
//
// A thread of the program's own follows the healthy R9555's heart-beats and the console's memory
// (VmRSS) from its files, so that a main thread held up by the announcements is measured too:
// when the main thread has not come back 120 s after those 30 s, the thread prints what it has
// (the gap then one that has not ended) and ends the program. Printed as figures, not checked:
// the datagrams and the time they took, the longest heart-beat gap, the event loop's longest
// pause, the console's memory before the first datagram, 30 s after the last and at most between,
// the rows the list shows then, those on line and the most it showed, and the address commands
// (0x8100) and discovery requests (0x8080) the host heard (bench/run_announce_bench.sh reads them
// in a release build).

#include <QPointer>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <thread>

#include "consoleinterface.h"
#include "e2eharness.h"
#include "mainwindow.h"
#include "processorlog.h"

namespace {

const QString kHealthyIp = QStringLiteral("10.77.0.50");
const QString kHostileIp = QStringLiteral("10.77.0.51");
const QString kHealthyLog = QStringLiteral("processor.log");
const QString kHostileLog = QStringLiteral("hostile.log");
using namespace kavtest::words;
// The rhythm kept: a heart-beat every 3 s, one late by a second at most.
constexpr qint64 kLongestGapMs = 4000;
// What the announcements leave behind is watched this long after the last: the address
// commands of the moves they start go three times, 3 s apart, and are given up 3 s later.
constexpr qint64 kWatchAfterMs = 30000;
// How long a main thread held up after the watch may take before the run is ended.
constexpr qint64 kGiveUpAfterMs = 120000;
constexpr int kBurstBeginsWithinMs = 60000;
// The datagrams the run expects, carried into the program folder's run.
constexpr char kDatagramsVariable[] = "KAV_E2E_ANNOUNCE_DATAGRAMS";

using kavtest::LoggedFrame;
using kavtest::monotonicUs;
using kavtest::residentKiB;

// What the watching thread measured so far.
struct Figures {
    int datagrams = 0;        // announcement datagrams sent so far
    qint64 firstUs = 0;       // when the first and the last of them went
    qint64 lastUs = 0;
    qint64 beforeKiB = -1;    // the console's memory before the first, 30 s after the last, at most
    qint64 endKiB = -1;
    qint64 mostKiB = -1;
    qint64 longestGapMs = 0;  // from the last heart-beat before the first datagram
    int beats = 0;            // heart-beats heard since then
    bool ended = false;       // a heart-beat came after the watch: the gap is whole
};

// Follows the healthy R9555's heart-beats, the announcement datagrams and the console's memory
// every 10 ms on a thread of its own, from the files they are in.
class Watch
{
public:
    explicit Watch(int datagrams) : m_expected(datagrams), m_thread([this] { run(); }) {}
    ~Watch()
    {
        m_stop = true;
        m_thread.join();
    }
    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;

    Figures figures() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_figures;
    }

private:
    void run()
    {
        kavtest::ProcessorLogTail hostile(kavtest::netnsFile(kHostileLog));
        kavtest::ProcessorLogTail healthy(kavtest::netnsFile(kHealthyLog));
        qint64 quietKiB = residentKiB();
        while (!m_stop) {
            // The memory is read before the log: a sample taken while no datagram was logged
            // yet was taken before the console could have received one.
            const qint64 kiB = residentKiB();
            const qint64 now = monotonicUs();
            Figures f = figures();
            f.datagrams = 0;
            for (const LoggedFrame &d : hostile.update()) {
                if (!d.announcements)
                    continue;
                f.firstUs = f.datagrams == 0 ? d.us : f.firstUs;
                f.lastUs = d.us;
                ++f.datagrams;
            }
            if (f.datagrams == 0) {
                quietKiB = kiB;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            const bool allSent = f.datagrams >= m_expected;
            const qint64 watchEndUs = f.lastUs + kWatchAfterMs * 1000;
            if (f.beforeKiB < 0)
                f.beforeKiB = f.mostKiB = quietKiB;
            if (!allSent || now <= watchEndUs)
                f.mostKiB = qMax(f.mostKiB, kiB);
            else if (f.endKiB < 0)
                f.endKiB = kiB;
            measureGap(healthy.update(), allSent ? watchEndUs : -1, now, &f);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_figures = f;
            }
            if (f.ended && f.endKiB >= 0)
                return;
            if (allSent && now > watchEndUs + kGiveUpAfterMs * 1000)
                giveUp(f, now);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // The longest gap between the heart-beats from the last before the first datagram to the
    // first after `watchEndUs` (-1: the watch has not begun to end); while that one has not
    // come, the time since the last heard counts as a gap.
    static void measureGap(const QVector<LoggedFrame> &log, qint64 watchEndUs, qint64 now, Figures *f)
    {
        QVector<qint64> beats;
        for (const LoggedFrame &l : log) {
            if (l.received && l.command() == kHeartBeat)
                beats << l.us;
        }
        int from = 0;
        while (from + 1 < beats.size() && beats[from + 1] < f->firstUs)
            ++from;
        f->longestGapMs = 0;
        f->beats = 0;
        f->ended = false;
        for (int i = from + 1; i < beats.size() && !f->ended; ++i) {
            f->longestGapMs = qMax(f->longestGapMs, (beats[i] - beats[i - 1]) / 1000);
            ++f->beats;
            f->ended = watchEndUs >= 0 && beats[i] > watchEndUs;
        }
        if (!f->ended && !beats.isEmpty())
            f->longestGapMs = qMax(f->longestGapMs, (now - beats.last()) / 1000);
    }

    // The main thread is still held up: what was measured goes out, and the run ends.
    static void giveUp(const Figures &f, qint64 now)
    {
        std::fprintf(stderr, "FAIL: the console's main thread had not come back %lld ms after the last datagram\n",
                     static_cast<long long>((now - f.lastUs) / 1000));
        std::fprintf(stderr, "FIGURE announcement datagrams %d over %lld ms\n", f.datagrams,
                     static_cast<long long>((f.lastUs - f.firstUs) / 1000));
        std::fprintf(stderr, "FIGURE longest heart-beat gap %lld ms\n", static_cast<long long>(f.longestGapMs));
        std::fprintf(stderr, "FIGURE heart-beat gap not ended\n");
        std::fprintf(stderr, "FIGURE memory before the announcements %lld KiB, after them %lld KiB, at most %lld KiB\n",
                     static_cast<long long>(f.beforeKiB), static_cast<long long>(f.endKiB),
                     static_cast<long long>(f.mostKiB));
        std::fflush(stderr);
        std::_Exit(1);
    }

    const int m_expected;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    Figures m_figures;
    std::thread m_thread;
};

class Driver : public kavtest::E2eChecks
{
public:
    explicit Driver(MainWindow &window) : kavtest::E2eChecks(true), m_window(window)
    {
        // Thousands of announcements would be thousands of debug lines: the console runs as an
        // operator's does, its warnings kept.
        QLoggingCategory::setFilterRules(QStringLiteral("kav.*.debug=false"));
    }

    void run();

private:
    MainWindow &m_window;
};

void Driver::run()
{
    const int datagrams = qEnvironmentVariableIntValue(kDatagramsVariable);
    check(datagrams >= 1, QStringLiteral("the run expects %1 announcement datagram(s)").arg(datagrams));
    check(kavtest::pluginNamed(QStringLiteral("R9555Plugin")) != nullptr, QStringLiteral("the R9555 plug-in is loaded"));
    if (datagrams < 1
        || !searchLists(m_window, {QStringLiteral("R3555-1@") + kHealthyIp, QStringLiteral("R3555-2@") + kHostileIp}))
        return;
    const QList<QWidget *> rows = deviceRows(m_window);
    QPointer<QWidget> healthy = rows.value(0);
    auto online = [&healthy] { return healthy && healthy->property("online").toBool(); };
    check(waitFor(online), QStringLiteral("the healthy R9555's row is on line"));

    Watch watch(datagrams);
    // The event loop's longest pause, the row's state and the rows shown, every 10 ms.
    qint64 longestPauseMs = 0;
    bool stayedOnline = true;
    int mostRows = 0;
    bool begun = false;
    QElapsedTimer loop;
    loop.start();
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longestPauseMs = qMax(longestPauseMs, loop.restart());
        if (begun) {
            stayedOnline = stayedOnline && online();
            mostRows = qMax(mostRows, int(shownRows(rows).size()));
        }
    });
    probe.start(10);

    begun = waitFor([&watch] { return watch.figures().datagrams > 0; }, kBurstBeginsWithinMs);
    check(begun, QStringLiteral("the host at %1 began its announcements").arg(kHostileIp));
    if (!begun)
        return;
    longestPauseMs = 0;
    // The watch ends the program itself when the main thread does not come back in time.
    const bool ended = waitFor([&watch] {
        const Figures f = watch.figures();
        return f.ended && f.endKiB >= 0;
    }, std::numeric_limits<int>::max());
    probe.stop();
    const Figures f = watch.figures();
    check(ended, QStringLiteral("a heart-beat reached the healthy R9555 after the watch"));
    check(stayedOnline, QStringLiteral("the healthy R9555's row stayed on line throughout"));
    check(f.beats >= 1 && f.longestGapMs <= kLongestGapMs,
          QStringLiteral("through %1 announcement datagram(s) and %2 ms after them the healthy R9555 heard a "
                         "heart-beat at least every %3 ms (%4 heart-beats, the longest gap %5 ms)")
              .arg(f.datagrams).arg(kWatchAfterMs).arg(kLongestGapMs).arg(f.beats).arg(f.longestGapMs));
    int onlineRows = 0;
    for (QWidget *row : rows)
        onlineRows += row->isVisibleTo(row->parentWidget()) && row->property("online").toBool() ? 1 : 0;
    const int shown = shownRows(rows).size();
    int addressCommands = 0;
    int discoveries = 0;
    for (const LoggedFrame &l : kavtest::readProcessorLog(kavtest::netnsFile(kHostileLog))) {
        addressCommands += l.received && l.command() == kSetAddress ? 1 : 0;
        discoveries += l.received && l.command() == kDiscover ? 1 : 0;
    }

    std::fprintf(stderr, "the list shows %s\n", qPrintable(shownRows(rows).join(QLatin1String(", "))));
    std::fprintf(stderr, "FIGURE announcement datagrams %d over %lld ms\n", f.datagrams,
                 static_cast<long long>((f.lastUs - f.firstUs) / 1000));
    std::fprintf(stderr, "FIGURE longest heart-beat gap %lld ms\n", static_cast<long long>(f.longestGapMs));
    std::fprintf(stderr, "FIGURE event loop paused at most %lld ms\n", longestPauseMs);
    std::fprintf(stderr, "FIGURE memory before the announcements %lld KiB, after them %lld KiB, at most %lld KiB\n",
                 static_cast<long long>(f.beforeKiB), static_cast<long long>(f.endKiB),
                 static_cast<long long>(f.mostKiB));
    std::fprintf(stderr, "FIGURE rows shown %d, on line %d, at most %d\n", shown, onlineRows, mostRows);
    std::fprintf(stderr, "FIGURE the host heard %d address commands and %d discovery requests\n", addressCommands,
                 discoveries);

    // The console still does what its operator asks.
    QWidget *panel = searchPanel(m_window);
    check(inquireAgain(panel, kHealthyIp), QStringLiteral("an inquiry of the healthy R9555 went out and ended"));
}

} // namespace

int main(int argc, char **argv)
{
    // The first start's argument goes with the program into its folder through the environment.
    if (argc >= 2 && argv[1][0] != '-')
        qputenv(kDatagramsVariable, argv[1]);
    else if (qEnvironmentVariableIsEmpty(kDatagramsVariable))
        qputenv(kDatagramsVariable, "1");
    return kavtest::endToEndMain<Driver>(argc, argv, QStringLiteral("e2e_announce_burst"),
                                         {KAV_TARGET_PLUGIN, KAV_R9555_PLUGIN}, QStringLiteral(KAV_LANGUAGE_DIR),
                                         "lanType=0\nplugSet=R9555Plugin\n", "announcement burst");
}
