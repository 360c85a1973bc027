// A processor that turns hostile: the console program (KavConsole::Run) with TargetPlugin and the
// model's plug-in in one network namespace, the fake processor as that model in another
// (netns2.sh). Once its first inquiry is answered the processor makes a seeded burst (--burst):
// its own replies with random parameters ("function switched" among them), ends of inquiry,
// forged acknowledgements, pings, packed replies whose counts lie, truncated and garbage
// datagrams, and last a frame of a word no model knows. It sends the burst within a second,
// starting some time before a heart-beat tick of the console (--burst-before-beat) that the
// driver names: the driver reads when the tick is due from the device row's own timer and
// tells the processor the time on the machine's one monotonic clock. The model is the
// program's one argument.
//
// The row's heart-beat keeps its rhythm, within a margin, from the last tick before the burst until
// the console has taken the burst in (dispatched its last frame), whatever the burst's phase: a
// console whose main thread the burst holds ticks only after it. Once the console has taken the
// whole burst in, has been answered any inquiry it still owed, and three more heart-beats went: the
// console inquired the processor at most twice from the burst's start (once more for each pause in
// the reports as it took them in: it takes such a pause for their end), the last time after the
// burst's last "function switched" (so that answer covers every report of the burst); every
// heart-beat the device row ticked left next, ahead of the commands that the burst's reports asked
// for; the row stayed on line; the boxes that the burst's messages bring up came one at a time,
// none on top of another; and the console still does what its operator asks: an inquiry asked for
// then goes out and ends. The heart-beat rhythm the processor heard, the event loop's longest pause
// and how long the console took to take the burst in are printed as figures, not checked
// (bench/run_burst_bench.sh checks the rhythm in a release build).

#include <QEvent>
#include <QHash>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QTimer>

#include <cstdio>

#include "consoleinterface.h"
#include "e2eharness.h"
#include "mainwindow.h"
#include "processorlog.h"
#include "shownmodels.h"

namespace {

using namespace kavtest::words;
constexpr int kFunctionSwitched = 0x90F;
constexpr int kBurstEnd = 0x7FFE; // the burst's last datagram
// The fake's --burst in the test's command line.
constexpr int kBurstDatagrams = 3000;
// Heart-beats watched once the console has worked the burst off: long enough for any further
// inquiry the burst would cause.
constexpr int kBeatsAfter = 3;
// The console takes the reports asking for an inquiry as stopped once none came for half a
// second; half that counts as a pause here, as a report is logged before the plug-in that
// takes it in asks.
constexpr qint64 kReportPauseUs = 250000;
// A stream of reports with no such pause is asked about again at the latest after this long.
constexpr qint64 kAskedAgainWithinUs = 6000000;
// How late a tick of the row's heart-beat may come while the console takes the burst in: a
// coarse timer's slack and a loaded machine's scheduling, far less than a console held by the
// burst is late (it ticks only once it has taken the whole burst in).
constexpr qint64 kTickLateUs = 1000000;
// The processor is told of a tick at least this far ahead: it starts its burst up to a heart-beat
// period before the tick, and reads its control file on a clock of its own.
constexpr qint64 kTellAheadUs = 4500000;
const QString kProcessorIp = QStringLiteral("10.77.0.50");

struct BurstRow : kavtest::ShownModel {
    const char *library;
    bool reinquires; // the model's plug-in answers "function switched" with an inquiry
};

const BurstRow kModels[] = {
    {kavtest::shown("r9555"), KAV_R9555_PLUGIN, true},
    {kavtest::shown("led281"), KAV_LED281_PLUGIN, false},
};

const BurstRow *modelRow(const QByteArray &model)
{
    return kavtest::rowOfModel(kModels, model);
}

using kavtest::LoggedFrame;

// Whether a datagram holds a short frame of `command` anywhere (packed ones included).
bool holdsCommand(const QByteArray &datagram, int command)
{
    const QByteArray head("\xED\xCB", 2);
    for (int at = datagram.indexOf(head); at >= 0 && at + 6 <= datagram.size(); at = datagram.indexOf(head, at + 1)) {
        if ((quint8(datagram[at + 4]) | quint8(datagram[at + 5]) << 8) == command)
            return true;
    }
    return false;
}

int ackedCommand(const LoggedFrame &f)
{
    const QByteArray p = f.params();
    return f.command() == kAck && p.size() >= 3 ? (quint8(p[1]) | quint8(p[2]) << 8) : -1;
}

class Driver : public QObject, public kavtest::E2eChecks
{
    Q_OBJECT
public:
    explicit Driver(MainWindow &window)
        : m_window(window), m_row(*modelRow(qgetenv(kavtest::kModelVariable))),
          m_log(kavtest::netnsFile(QStringLiteral("processor.log")))
    {
    }

    void run();

protected:
    // The row's heart-beat timer, before it emits: the tick's time before its heart-beat is
    // queued.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_beatTimer && event->type() == QEvent::Timer)
            m_ticksUs << kavtest::monotonicUs();
        return false;
    }

private:
    // The processor's log is read as it grows: the driver runs in the console's thread.
    QVector<LoggedFrame> burst()
    {
        QVector<LoggedFrame> out;
        for (const LoggedFrame &f : m_log.update()) {
            if (f.burst)
                out << f;
        }
        return out;
    }
    // How many burst datagrams the processor has logged, each read once.
    int burstSeen()
    {
        const QVector<LoggedFrame> &log = m_log.update();
        for (; m_burstScanned < log.size(); ++m_burstScanned) {
            if (log[m_burstScanned].burst)
                ++m_burstCount;
        }
        return m_burstCount;
    }
    // Frames the processor received (or, `received` false, sent itself outside the burst) of
    // `command` at or after `fromUs`; the log is sorted by direction and command as it grows.
    QVector<LoggedFrame> frames(bool received, int command, qint64 fromUs)
    {
        const QVector<LoggedFrame> &log = m_log.update();
        for (; m_sorted < log.size(); ++m_sorted) {
            const LoggedFrame &f = log[m_sorted];
            if (!f.burst)
                m_byCommand[qMakePair(f.received, f.command())] << f;
        }
        QVector<LoggedFrame> out;
        for (const LoggedFrame &f : m_byCommand.value(qMakePair(received, command))) {
            if (f.us >= fromUs)
                out << f;
        }
        return out;
    }
    void printTimeline(qint64 fromUs, qint64 untilUs);
    int reportPauses(qint64 fromUs, qint64 untilUs) const;

    MainWindow &m_window;
    const BurstRow &m_row;
    kavtest::ProcessorLogTail m_log;
    int m_sorted = 0;
    int m_burstScanned = 0;
    int m_burstCount = 0;
    QHash<QPair<bool, int>, QVector<LoggedFrame>> m_byCommand;
    QTimer *m_beatTimer = nullptr;
    QVector<qint64> m_ticksUs; // the device row's heart-beat ticks
    // An operator who clicks away the boxes that the burst's reports bring up (an LED
    // processor's "loading preset fail").
    kavtest::BoxAnswerer m_boxes;
};

// What the processor heard and answered apart from the burst, from `fromUs` to `untilUs`: the
// inquiries, heart-beats, their acknowledgements and the ends of inquiry, for a failure's reader.
void Driver::printTimeline(qint64 fromUs, qint64 untilUs)
{
    QMap<int, int> received;
    for (const LoggedFrame &f : m_log.update()) {
        if (f.received && f.us >= fromUs && f.us <= untilUs)
            ++received[f.command()];
    }
    QStringList counts;
    for (auto it = received.cbegin(); it != received.cend(); ++it)
        counts << QStringLiteral("%1 x%2").arg(it.key(), 0, 16).arg(it.value());
    std::fprintf(stderr, "  the processor received meanwhile: %s\n", qPrintable(counts.join(QStringLiteral(", "))));
    for (const LoggedFrame &f : m_log.update()) {
        const int c = f.command();
        const int acked = ackedCommand(f);
        if (f.burst || f.us < fromUs || f.us > untilUs
            || !(c == kInquire || c == kHeartBeat || c == kInquiryEnd || acked == kInquire || acked == kHeartBeat))
            continue;
        std::fprintf(stderr, "  %+9.3f s %s %04x %s\n", (f.us - fromUs) / 1e6, f.received ? "rx" : "tx", c,
                     acked >= 0 ? qPrintable(QString::number(acked, 16)) : "");
    }
    for (qint64 t : qAsConst(m_ticksUs)) {
        if (t >= fromUs - 3000000 && t <= untilUs)
            std::fprintf(stderr, "  %+9.3f s heart-beat tick\n", (t - fromUs) / 1e6);
    }
}

// How often the reports of "function switched" that the console took in from `fromUs` to
// `untilUs` paused long enough to read as stopped, or ran on long enough to be asked about again
// while they ran; from the console's log, in its own thread's time.
int Driver::reportPauses(qint64 fromUs, qint64 untilUs) const
{
    const QString report = QStringLiteral("CommandType:%1 IPAddr:%2").arg(kFunctionSwitched, 0, 16).arg(kProcessorIp);
    int pauses = 0;
    qint64 previousUs = -1;
    qint64 runFromUs = -1;
    for (const kavtest::ConsoleLogLine &l : kavtest::consoleLog()) {
        if (l.us < fromUs || l.us > untilUs || l.text != report)
            continue;
        if (previousUs >= 0 && l.us - previousUs >= kReportPauseUs) {
            ++pauses;
            runFromUs = l.us;
        }
        if (runFromUs < 0)
            runFromUs = l.us;
        if (l.us - runFromUs >= kAskedAgainWithinUs) {
            ++pauses;
            runFromUs = l.us;
        }
        previousUs = l.us;
    }
    return pauses;
}

void Driver::run()
{
    std::fprintf(stderr, "model %s\n", m_row.model);
    ConsoleInterface *plugin = kavtest::pluginNamed(QLatin1String(m_row.plugin));
    QWidget *panel = m_window.LeftPanel()->findChild<QWidget *>(QStringLiteral("DestinationForm"));
    QWidget *list = panel ? panel->findChild<QWidget *>(QStringLiteral("MachinePageDlg")) : nullptr;
    QWidget *row = list ? list->findChild<QWidget *>(QStringLiteral("MachineCell")) : nullptr;
    // The row's heart-beat timer is the one of 3000 ms among its two.
    for (QTimer *t : row ? row->findChildren<QTimer *>() : QList<QTimer *>()) {
        if (t->interval() == 3000)
            m_beatTimer = t;
    }
    check(m_beatTimer, QStringLiteral("the first device row's heart-beat timer is watched"));
    if (m_beatTimer)
        m_beatTimer->installEventFilter(this);
    if (!m_beatTimer || !showsDevicePage(m_window, plugin, kavtest::pluginNamed(QLatin1String(m_row.first)),
                                 QLatin1String(m_row.row), m_row.titleBar, QLatin1String(m_row.title),
                                 QLatin1String(m_row.plugin)))
        return;

    // The tick the burst is timed by: one the row's timer has due a few seconds from now. The
    // burst is armed by the console's first inquiry, which goes once the processor answered the
    // request sent to its address alone.
    check(m_beatTimer->isActive(), QStringLiteral("the row's heart-beat runs"));
    if (!m_beatTimer->isActive())
        return;
    check(waitFor([] { return !kavtest::processorFrames(true, kInquire).isEmpty(); }),
          QStringLiteral("the processor got the console's first inquiry"));
    const qint64 periodUs = qint64(m_beatTimer->interval()) * 1000;
    qint64 dueUs = kavtest::monotonicUs() + qint64(m_beatTimer->remainingTime()) * 1000;
    while (dueUs < kavtest::monotonicUs() + kTellAheadUs)
        dueUs += periodUs;
    const qint64 bufferLossesBefore = kavtest::udpReceiveBufferErrors();
    check(tellProcessor("beat-due " + QByteArray::number(dueUs)),
          QStringLiteral("the processor was told when a heart-beat tick is due"));

    // The event loop's longest pause while the burst runs and the console works it off.
    qint64 longestPauseMs = 0;
    bool stayedOnline = true;
    QElapsedTimer loop;
    loop.start();
    QTimer probe;
    connect(&probe, &QTimer::timeout, this, [&] {
        longestPauseMs = qMax(longestPauseMs, loop.restart());
        stayedOnline = stayedOnline && row->property("online").toBool();
    });
    probe.start(10);

    // The burst's last frame dispatched: the console has taken in everything before it. Its log
    // says when, as the console's own thread saw it; the processor's log, which grows by
    // megabytes meanwhile, is read only then, so as not to hold up the console it measures.
    const QString lastTaken = QStringLiteral("CommandType:%1 IPAddr:%2").arg(kBurstEnd, 0, 16).arg(kProcessorIp);
    int logRead = 0;
    const bool taken = waitFor([&lastTaken, &logRead] { return kavtest::loggedSince(lastTaken, &logRead); }, 120000);
    check(taken, QStringLiteral("the console took in the whole burst"));
    if (!taken)
        return;
    const qint64 takenInUs = kavtest::consoleLog().value(logRead).us;
    check(waitFor([this] { return burstSeen() >= kBurstDatagrams; }, 60000),
          QStringLiteral("the processor sent its burst of %1 datagrams").arg(kBurstDatagrams));
    const QVector<LoggedFrame> datagrams = burst();
    if (datagrams.isEmpty())
        return;
    const qint64 fromUs = datagrams.first().us;
    const qint64 burstEndUs = datagrams.last().us;
    qint64 settledUs = kavtest::monotonicUs();
    // The console keeps its rhythm while it takes the burst in, not only after, in whatever
    // phase of it the burst came: from the last tick before the burst until the console had
    // taken the burst's last datagram in, each tick followed the one before within a period
    // and the margin, and so did that moment. A main thread that the burst holds serves its
    // timers only once it has worked the burst off. The burst is aimed at a tick so that one
    // falls due while the console takes it in; when the processor starts it late, the run
    // proves less but still holds.
    qint64 previousUs = -1;
    qint64 longestGapUs = 0;
    for (qint64 t : qAsConst(m_ticksUs)) {
        if (t > takenInUs)
            break;
        if (t > fromUs && previousUs >= 0)
            longestGapUs = qMax(longestGapUs, t - previousUs);
        previousUs = t;
    }
    if (previousUs >= 0)
        longestGapUs = qMax(longestGapUs, takenInUs - previousUs);
    check(previousUs >= 0 && longestGapUs <= periodUs + kTickLateUs,
          QStringLiteral("the row's heart-beat kept its %1 ms rhythm while the console took the burst in (the longest "
                         "wait for a tick %2 ms, at most %3)")
              .arg(periodUs / 1000).arg(longestGapUs / 1000).arg((periodUs + kTickLateUs) / 1000));
    if (m_row.reinquires) {
        // The inquiry owed for the burst's reports, answered to its end.
        const bool answered = waitFor([this, burstEndUs, &settledUs] {
            const QVector<LoggedFrame> owed = frames(true, kInquire, burstEndUs);
            const QVector<LoggedFrame> ends = owed.isEmpty() ? owed : frames(false, kInquiryEnd, owed.first().us);
            if (ends.isEmpty())
                return false;
            settledUs = qMax(settledUs, ends.first().us);
            return true;
        }, 60000);
        check(answered, QStringLiteral("an inquiry went after the burst and was answered"));
    }
    check(waitFor([this, settledUs] { return frames(true, kHeartBeat, settledUs).size() >= kBeatsAfter; }, 60000),
          QStringLiteral("%1 more heart-beats reached the processor").arg(kBeatsAfter));
    probe.stop();
    const qint64 untilUs = frames(true, kHeartBeat, settledUs).value(kBeatsAfter - 1).us;
    // The burst's reports, read whole now that nothing is measured any more.
    qint64 lastReportUs = 0;
    for (const LoggedFrame &d : kavtest::readProcessorLog(kavtest::netnsFile(QStringLiteral("processor.log")))) {
        if (d.burst && holdsCommand(d.bytes, kFunctionSwitched))
            lastReportUs = d.us;
    }
    printTimeline(fromUs, untilUs);

    // Inquiries: the first of the burst's reports asks at once, one more once the reports have
    // stopped covers every report; none for a model that takes no report as a reason to ask.
    // The console tells that the reports stopped by a pause in them as it takes them in, and a
    // stream that never pauses is asked again at the latest once an answer's time has passed:
    // a loaded machine may have the console take the burst in with pauses, each of which may
    // cost one inquiry more. Reports that ask one by one, however many, never do.
    QVector<LoggedFrame> inquiries;
    for (const LoggedFrame &f : frames(true, kInquire, fromUs)) {
        if (f.us <= untilUs)
            inquiries << f;
    }
    const int pauses = m_row.reinquires ? reportPauses(fromUs, takenInUs) : 0;
    check(inquiries.size() <= 2 + pauses,
          QStringLiteral("%1 inquiries reached the processor from the burst on (at most 2, and one more for each of "
                         "the %2 pauses in the reports as the console took them in)")
              .arg(inquiries.size()).arg(pauses));
    if (m_row.reinquires) {
        check(lastReportUs > 0, QStringLiteral("the burst reported \"function switched\""));
        check(!inquiries.isEmpty() && inquiries.last().us > lastReportUs,
              QStringLiteral("the last inquiry went after the burst's last \"function switched\""));
    } else {
        check(inquiries.isEmpty(), QStringLiteral("no inquiry: %1").arg(inquiries.size()));
    }

    // Every heart-beat the row ticked from the burst's start left next: after the tick the
    // processor heard one heart-beat before it heard any frame but the one in flight at the
    // tick. None waited behind the commands that the burst's reports asked for.
    QVector<qint64> ticks;
    for (qint64 t : qAsConst(m_ticksUs)) {
        if (t >= fromUs && t <= untilUs)
            ticks << t;
    }
    check(ticks.size() >= kBeatsAfter, QStringLiteral("the row ticked %1 heart-beats meanwhile").arg(ticks.size()));
    const QVector<LoggedFrame> log = m_log.update();
    for (int i = 0; i < ticks.size(); ++i) {
        QVector<QByteArray> before; // distinct frames received after the tick, before its beat
        bool beaten = false;
        for (const LoggedFrame &f : log) {
            if (!f.received || f.us < ticks[i])
                continue;
            if (f.command() == kHeartBeat) {
                beaten = true;
                break;
            }
            if (!before.contains(f.bytes))
                before << f.bytes;
        }
        check(beaten && before.size() <= 1,
              QStringLiteral("the heart-beat of tick %1 left next (%2 other frames before it)").arg(i).arg(before.size()));
    }
    check(stayedOnline, QStringLiteral("the row stayed on line throughout"));
    // The burst's messages come one box at a time, none opened on top of another.
    check(m_boxes.mostOpenAtOnce <= 1,
          QStringLiteral("%1 message boxes were open at once (at most 1)").arg(m_boxes.mostOpenAtOnce));

    // Figures, not checks: the rhythm the processor heard and the loop's longest pause.
    const QVector<LoggedFrame> beats = frames(true, kHeartBeat, fromUs);
    qint64 worstBeatMs = 0;
    for (int i = 1; i < beats.size() && beats[i].us <= untilUs; ++i)
        worstBeatMs = qMax(worstBeatMs, qAbs((beats[i].us - beats[i - 1].us) / 1000 - 3000));
    std::fprintf(stderr, "FIGURE heart-beats off their 3000 ms rhythm by at most %lld ms\n", worstBeatMs);
    std::fprintf(stderr, "FIGURE event loop paused at most %lld ms\n", longestPauseMs);
    std::fprintf(stderr, "FIGURE heart-beat tick due %lld ms into the burst\n", (dueUs - fromUs) / 1000);
    std::fprintf(stderr, "FIGURE the burst took %lld ms to send\n", (burstEndUs - fromUs) / 1000);
    std::fprintf(stderr, "FIGURE the longest wait for a heart-beat tick while the console took the burst in %lld ms\n",
                 longestGapUs / 1000);
    std::fprintf(stderr, "FIGURE the console took the burst in within %lld ms of its start\n", (takenInUs - fromUs) / 1000);
    std::fprintf(stderr, "FIGURE datagrams lost to a full receive buffer %lld\n",
                 kavtest::udpReceiveBufferErrors() - bufferLossesBefore);
    std::fprintf(stderr, "FIGURE inquiries %d\n", int(inquiries.size()));
    std::fprintf(stderr, "FIGURE pauses in the reports %d\n", pauses);
    std::fprintf(stderr, "FIGURE message boxes %d\n", int(m_boxes.asked.size()));

    // The console still does what its operator asks: a new inquiry goes out and is answered.
    const qint64 askedUs = kavtest::monotonicUs();
    check(QMetaObject::invokeMethod(list, "sigInquireMachineData", Q_ARG(QString, kProcessorIp))
              && waitFor([this, askedUs] {
                     const QVector<LoggedFrame> asked = frames(true, kInquire, askedUs);
                     return !asked.isEmpty() && !frames(false, kInquiryEnd, asked.first().us).isEmpty();
                 }),
          QStringLiteral("an inquiry asked for afterwards went out and was answered"));
}

} // namespace

int main(int argc, char **argv)
{
    const BurstRow *row = kavtest::modelFromArguments(argc, argv, modelRow, "e2e_hostile_burst");
    if (!row)
        return 2;
    return kavtest::endToEndMain<Driver>(argc, argv, QStringLiteral("e2e_hostile_burst"),
                                         {KAV_TARGET_PLUGIN, row->library, KAV_LED256_PLUGIN},
                                         QStringLiteral(KAV_LANGUAGE_DIR), QByteArray("lanType=0\nplugSet=") + row->first + '\n',
                                         "hostile burst");
}

#include "e2e_hostile_burst.moc"
