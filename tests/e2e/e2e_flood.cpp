// Peers that flood the console beside a healthy processor, each a program in a network
// namespace of its own (netns2.sh with two -b, on one bridge with the console): an R9555 at
// 10.77.0.50 (frame log processor.log) and, at 10.77.0.51, a second R9555 that once the
// console's first heart-beat reaches it sends its whole inquiry answer in one datagram (or
// the part of it its --flood-frames says), again and again, at the rate and for the time its
// --flood and --flood-for say, from as many addresses from 10.77.0.51 on as its
// --flood-sources says (frame log flood.log, its first and last flood datagram logged as
// fx). The console program (KavConsole::Run) runs with TargetPlugin and the R9555 plug-in,
// debug logging off, at the real periods.
//
// 1. The search lists both, on line; the healthy R9555 in the top row is selected and inquired.
// 2. The flood comes. Once the console has dropped some of it (its receive backlog is full),
//    or it has run kBacklogFillsWithinMs without, two inquiries of the healthy R9555, one after
//    the other, go out and end, and the healthy R9555 hears each once: its acknowledgement
//    reached the console, which sends a frame again only when none came within 3 s. Whether the
//    backlog fills is the machine's speed, not the console's doing: a console that keeps up
//    with the flood drops nothing, so it is a figure here; the share a full backlog keeps for a
//    quiet source is held by the backlog's own rows.
// 3. While the flood runs the healthy R9555 hears its heart-beats, one for every 3 s of the
//    flood but one (the rhythm's phase at either end): a console that the flood holds up sends
//    none until it has worked the flood off. Its row stays on line.
// 4. The console still does what its operator asks: an inquiry of the healthy R9555 asked for
//    then goes out and ends.
//
// Printed as figures, not checked: the longest heart-beat gap, the datagrams the console dropped
// (before the inquiries were asked and in all), the event loop's longest pause, how often the
// healthy R9555 heard the inquiries asked during the flood, and the console's memory (VmRSS) when
// the flood began, when it ended and at most (bench/run_flood_bench.sh reads them in a release
// build).

#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <cstdio>

#include "consoleinterface.h"
#include "e2eharness.h"
#include "mainwindow.h"
#include "processorlog.h"

namespace {

const QString kHealthyIp = QStringLiteral("10.77.0.50");
const QString kFloodIp = QStringLiteral("10.77.0.51");
const QString kHealthyLog = QStringLiteral("processor.log");
const QString kFloodLog = QStringLiteral("flood.log");
using namespace kavtest::words;
// The console sends a frame again 3000 ms after it, when no acknowledgement came.
constexpr qint64 kResendAfterUs = 3000 * 1000;
// Inquiries asked of the healthy R9555 during the flood, one after another.
constexpr int kInquiriesInFlood = 2;
// The healthy row's heart-beat period.
constexpr qint64 kHeartBeatMs = 3000;
// How long the driver waits for the flood to begin and to end.
constexpr int kFloodBeginsWithinMs = 60000;
// How long into the flood the inquiries wait for the backlog to fill; well inside the flood's
// 20 s, so that both inquiries are asked while it runs.
constexpr int kBacklogFillsWithinMs = 3000;
constexpr int kFloodEndsWithinMs = 600000;

using kavtest::LoggedFrame;
using kavtest::monotonicUs;
using kavtest::residentKiB;

// The flood's first and last datagram as its sender logged them: none, one or both.
QVector<qint64> floodMarks()
{
    QVector<qint64> out;
    for (const LoggedFrame &f : kavtest::readProcessorLog(kavtest::netnsFile(kFloodLog))) {
        if (f.flood)
            out << f.us;
    }
    return out;
}

// The datagrams the console logged as dropped.
qint64 droppedLogged()
{
    static const QRegularExpression line(QStringLiteral("^UDP receive backlog full: (\\d+) datagrams dropped"));
    qint64 n = 0;
    for (const kavtest::ConsoleLogLine &l : kavtest::consoleLog()) {
        const QRegularExpressionMatch m = line.match(l.text);
        if (m.hasMatch())
            n += m.captured(1).toLongLong();
    }
    return n;
}

class Driver : public kavtest::E2eChecks
{
public:
    explicit Driver(MainWindow &window) : kavtest::E2eChecks(true), m_window(window)
    {
        // A flood of replies would be a flood of debug lines: the console runs as an operator's
        // does, its warnings kept.
        QLoggingCategory::setFilterRules(QStringLiteral("kav.*.debug=false"));
    }

    void run();

private:
    MainWindow &m_window;
};

void Driver::run()
{
    check(kavtest::pluginNamed(QStringLiteral("R9555Plugin")) != nullptr, QStringLiteral("the R9555 plug-in is loaded"));
    if (!searchLists(m_window, {QStringLiteral("R3555-1@") + kHealthyIp, QStringLiteral("R3555-2@") + kFloodIp}))
        return;
    const QList<QWidget *> rows = deviceRows(m_window);
    QPointer<QWidget> healthy = rows.value(0);
    auto online = [&healthy] { return healthy && healthy->property("online").toBool(); };
    check(waitFor(online), QStringLiteral("the healthy R9555's row is on line"));

    // The event loop's longest pause, the row's state and the memory, every 10 ms from here on.
    qint64 longestPauseMs = 0;
    qint64 mostKiB = residentKiB();
    bool stayedOnline = true;
    bool flooding = false;
    QElapsedTimer loop;
    loop.start();
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longestPauseMs = qMax(longestPauseMs, loop.restart());
        if (flooding) {
            stayedOnline = stayedOnline && online();
            mostKiB = qMax(mostKiB, residentKiB());
        }
    });
    probe.start(10);

    const bool began = waitFor([] { return !floodMarks().isEmpty(); }, kFloodBeginsWithinMs);
    check(began, QStringLiteral("the peer at %1 began its flood").arg(kFloodIp));
    if (!began)
        return;
    flooding = true;
    longestPauseMs = 0;
    const qint64 startKiB = residentKiB();

    // The healthy R9555's acknowledgements get through a full backlog: each inquiry asked
    // then is heard once. A flood that a full backlog refuses a datagram in k of would drop
    // each acknowledgement with that share: kInquiriesInFlood of them make a chance pass
    // unlikely.
    QWidget *panel = searchPanel(m_window);
    int inquiriesHeard = 0;
    waitFor([] { return droppedLogged() > 0; }, kBacklogFillsWithinMs);
    const qint64 droppedBeforeInquiries = droppedLogged();
    for (int i = 0; i < kInquiriesInFlood; ++i) {
        const int before = kavtest::processorFrames(true, kInquire, kHealthyLog).size();
        check(inquireAgain(panel, kHealthyIp),
              QStringLiteral("during the flood an inquiry of the healthy R9555 went out and ended"));
        const QVector<LoggedFrame> heard = kavtest::processorFrames(true, kInquire, kHealthyLog).mid(before);
        if (!heard.isEmpty()) {
            const qint64 resendDueUs = heard.first().us + kResendAfterUs;
            waitFor([resendDueUs] { return monotonicUs() > resendDueUs + 500 * 1000; }, kFloodEndsWithinMs);
        }
        const int times = kavtest::processorFrames(true, kInquire, kHealthyLog).size() - before;
        inquiriesHeard += times;
        check(times == 1, QStringLiteral("the healthy R9555 heard the inquiry once, its acknowledgement taken in "
                                         "through the flood (heard %1 times)")
                              .arg(times));
    }

    const bool ended = waitFor([] { return floodMarks().size() >= 2; }, kFloodEndsWithinMs);
    check(ended, QStringLiteral("the peer ended its flood"));
    if (!ended)
        return;
    const qint64 endKiB = residentKiB();
    const QVector<qint64> marks = floodMarks();
    // The first heart-beat after the flood.
    const bool beatAfter = waitFor([&marks] {
        return !kavtest::processorFrames(true, kHeartBeat, kHealthyLog).isEmpty()
            && kavtest::processorFrames(true, kHeartBeat, kHealthyLog).last().us > marks[1];
    });
    flooding = false;
    probe.stop();
    check(beatAfter, QStringLiteral("a heart-beat reached the healthy R9555 after the flood"));
    check(stayedOnline, QStringLiteral("the healthy R9555's row stayed on line throughout the flood"));

    // Its rhythm: the heart-beats it heard while the flood was being sent, counted, not timed
    // (a loaded machine sends some late, none are lost unless the console is held up for a
    // whole period); the longest gap from the last heart-beat before the flood to the first
    // after it is a figure.
    const QVector<LoggedFrame> beats = kavtest::processorFrames(true, kHeartBeat, kHealthyLog);
    int first = 0;
    while (first + 1 < beats.size() && beats[first + 1].us < marks[0])
        ++first;
    qint64 longestGapMs = 0;
    int during = 0;
    for (int i = first + 1; i < beats.size(); ++i) {
        longestGapMs = qMax(longestGapMs, (beats[i].us - beats[i - 1].us) / 1000);
        if (beats[i].us > marks[1])
            break;
        ++during;
    }
    const qint64 floodMs = (marks[1] - marks[0]) / 1000;
    const int due = int(floodMs / kHeartBeatMs);
    check(during >= due - 1,
          QStringLiteral("while the %1 ms flood was being sent the healthy R9555 heard %2 heart-beats (one for every "
                         "%3 ms but one: at least %4)")
              .arg(floodMs).arg(during).arg(kHeartBeatMs).arg(due - 1));

    std::fprintf(stderr, "FIGURE flood %lld ms\n", floodMs);
    std::fprintf(stderr, "FIGURE longest heart-beat gap %lld ms\n", longestGapMs);
    std::fprintf(stderr, "FIGURE datagrams dropped before the inquiries %lld, in all %lld\n",
                 droppedBeforeInquiries, droppedLogged());
    std::fprintf(stderr, "FIGURE event loop paused at most %lld ms\n", longestPauseMs);
    std::fprintf(stderr, "FIGURE inquiries during the flood heard %d times for %d asked\n", inquiriesHeard,
                 kInquiriesInFlood);
    std::fprintf(stderr, "FIGURE memory at the flood's start %lld KiB, at its end %lld KiB, at most %lld KiB\n",
                 startKiB, endKiB, mostKiB);

    // The console still does what its operator asks.
    check(inquireAgain(panel, kHealthyIp), QStringLiteral("an inquiry of the healthy R9555 went out and ended"));
}

} // namespace

int main(int argc, char **argv)
{
    return kavtest::endToEndMain<Driver>(argc, argv, QStringLiteral("e2e_flood"), {KAV_TARGET_PLUGIN, KAV_R9555_PLUGIN},
                                         QStringLiteral(KAV_LANGUAGE_DIR), "lanType=0\nplugSet=R9555Plugin\n",
                                         "flood");
}
