// A host that takes the address of the processor in use, on one wire (netns2.sh with two -b,
// both on one bridge with the console): the R9555 at 10.77.0.50, selected and inquired, and a
// second host at 10.77.0.51 with its own control file and frame log. The console program
// (KavConsole::Run) runs with TargetPlugin and the plug-ins of both at the real periods. The
// operator types edits on the R9555's LAYER page while the other host claims its address, each
// once the one before it has reached the R9555 or been told.
//
// Whoever answers at the R9555's address beside it, what the console sends the R9555 does not
// reach the other host: every edit reaches the R9555, which acknowledges it, or the page says
// the change was not confirmed or not sent. The R9555 is never told to move, and its row stays
// at its address. Once the other host has left the address, an edit reaches the R9555 again.
// Only a frame the console had sent before it took a claim in may reach the claimant: one on
// its way to the address as the claimant took it (its gratuitous ARP turns the wire's
// neighbour entries to itself); the claimant's acknowledgement of it releases nothing.
//
// Three runs, the program's one argument:
//   stays       an LED_G281 that ignores the address command (0x8100), and answers everything
//               else, restarts at the R9555's address: the console cannot move it, and it
//               stays there until it restarts at an address of its own. Edits go at most one
//               every two seconds, for twice as long as the console keeps a frame before it
//               gives it up, and at least three after the last address command for the LED.
//   foreign     the same with a host that answers the protocol as a processor of a type the
//               console does not know.
//   claim-loop  an LED_G281 claims the R9555's address 20 times: it restarts there, takes the
//               address the console gives it and comes back two seconds later. An edit is typed
//               once the console heard each claim and once the claimant took each new address.
// Five runs of edits beside a host that stays at the R9555's address, an edit every three
// seconds for thirty seconds from when the console heard the host there:
//   second-address   the LED_G281 takes the R9555's address on its link beside its own (as a
//                    processor taking an address, with a gratuitous ARP) and answers there as
//                    an R9555 of a MAC of its own; it answers only every other search, ignores
//                    the address command and acknowledges whatever reaches it;
//   confirms-own     the LED_G281 restarts at the R9555's address and answers every search; it
//                    answers the address command naming the new address and stays (as a
//                    processor that takes a new address only at its next start);
//   confirms-forged  the same, its answer forged from the new address;
//   falls-silent     the LED_G281 restarts at the R9555's address and falls silent at the first
//                    address command; its system still answers address resolution there;
//   forged-claims    the LED_G281, at its own address, forges an announcement of a MAC of its
//                    own at the R9555's address every one to three seconds, and nothing answers
//                    for that MAC.
// In each, none of the R9555's frames (edits, inquiries, heart-beats, captions) reaches the other
// host, and every edit reaches the R9555, acknowledged, or the page tells the operator. Where
// the host stays the operator is told once that another host answers at the address; where the
// forged claims keep the R9555 out of reach as long as the console keeps a frame, its row shows
// the conflict mark and the operator is told once.
// A further run, "reach-gap", is a benchmark's (bench/run_claim_gap_bench.sh): six claims by an
// LED_G281 that the console moves, each once the one before has settled, and for each, printed
// as FIGURE lines, how long after the claimant confirmed its new address a frame the console
// sent to the R9555's address reached the R9555, whether the R9555 was moved, and the
// console's neighbour entry for the address meanwhile. Another, "stay-gap", is the same
// benchmark's for a host that stays: six times an LED_G281 restarts at the R9555's address and
// stays there 20 s, in turn ignoring the address command and confirming it and staying, then
// restarts at an address of its own; printed for each, how long after it left a frame the
// console sent to the R9555's address reached the R9555.

#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QStackedWidget>
#include <QTimer>

#include <array>
#include <cstdio>

#include "consoleinterface.h"
#include "e2eharness.h"
#include "linktiming.h"
#include "mainwindow.h"
#include "processorlog.h"
#include "shownmodels.h"
#include "widgetevents.h"

namespace {

const QString kR9555Ip = QStringLiteral("10.77.0.50");
const QString kHomeIp = QStringLiteral("10.77.0.51"); // where the second host starts
const QString kR9555Log = QStringLiteral("r9555.log");
const QString kClaimantLog = QStringLiteral("claimant.log");
const QString kClaimantControl = QStringLiteral("control-claimant");
const QString kR9555Row = QStringLiteral("R3555-1");
const QString kLedRow = QStringLiteral("LED_G281-2");
// What the page tells the operator of an edit that did not reach its processor, in part: the
// whole sentence may name the processor.
const QString kNotConfirmed = QStringLiteral("did not confirm the change");
const QString kNotSent = QStringLiteral("has not reported its settings yet");

// Whether a box tells of an edit of the R9555: "not confirmed" or "not sent", naming the
// R9555 as the device list does, at its address.
bool toldOfAnEdit(const QString &text)
{
    const QString who = QStringLiteral("%1 (%2)\n").arg(kR9555Row, kR9555Ip);
    return text.startsWith(who) && (text.contains(kNotConfirmed) || text.contains(kNotSent));
}

using namespace kavtest::words;
using LinkTiming::kGiveUpMs;
// The operator's pace in the runs where the claimant stays: an edit at most this often.
constexpr int kEditPaceMs = 2000;
// The runs of edits beside another host: an edit every three seconds for thirty seconds.
constexpr int kBesidePaceMs = 3000;
constexpr int kBesideMs = 30000;
constexpr int kClaims = 20;
constexpr int kClaimPauseMs = 2000;
// A frame the console's sender had sent when it took a claim in is on its way to the claimant,
// or waits to be read by it on a loaded machine, for at most this long.
constexpr int kInFlightMs = 1000;
// How long the computer's neighbour entry for the claimed address may keep pointing at the
// claimant once it left: the system's own probe, begun before a claim, may have the claimant
// confirm the entry, which then holds up to 45 s and is probed 8 s more before it is asked anew.
// How soon the R9555 is reached again is a benchmark's figure (bench/run_claim_gap_bench.sh).
constexpr int kNeighbourMs = 60000;
// The figures of "reach-gap": its claims, and how long it waits for the R9555 to be reached.
constexpr int kGapClaims = 6;
constexpr int kGapWaitMs = 180000;
// "stay-gap": how long the host stays at the R9555's address each time.
constexpr int kStayMs = 20000;

using kavtest::LoggedFrame;
using kavtest::monotonicUs;

enum class Kind {
    Stays,     // the claimant stays until it restarts at an address of its own
    ClaimLoop, // the claimant comes back each time it was moved
    Gap,       // the benchmark's claims
    StayGap,   // the benchmark's hosts that stay, then leave
    Beside,    // edits for a while beside a host that never leaves
};

struct Role {
    const char *name;
    bool ledClaimant; // an LED_G281 the console lists; else a host of a type it does not know
    Kind kind;
    // Beside: the control lines that make the second host what it is, in order.
    std::array<const char *, 3> setup{};
    // Beside: the host only forges claims of the address, and never holds it.
    bool forges = false;
};

const Role kRoles[] = {
    {"stays", true, Kind::Stays},
    {"foreign", false, Kind::Stays},
    {"claim-loop", true, Kind::ClaimLoop},
    {"reach-gap", true, Kind::Gap},
    {"stay-gap", true, Kind::StayGap},
    {"second-address", true, Kind::Beside,
     {"ignore 0x8100", "answer-every-other 0x8080", "also-at 10.77.0.50 r9555 02:cc:00:00:00:7a"}},
    {"confirms-own", true, Kind::Beside, {"confirm-stay own", "restart 10.77.0.50"}},
    {"confirms-forged", true, Kind::Beside, {"confirm-stay forged", "restart 10.77.0.50"}},
    {"falls-silent", true, Kind::Beside, {"silent-from 0x8100", "restart 10.77.0.50/24"}},
    {"forged-claims", true, Kind::Beside, {"forge-claims 10.77.0.50 02:cc:00:00:00:7b 1000 3000"},
     true},
};

const Role *roleNamed(const QByteArray &name)
{
    return kavtest::rowWhere(kRoles, &Role::name, name);
}

using kavtest::framesSince;
using kavtest::r9555LayerEdits;

using kavtest::msSince;

// Whether the processor of `log` acknowledged the frame `f` it received: an acknowledgement
// naming the frame's checksum and command word, sent after it.
bool acknowledgedIn(const QVector<LoggedFrame> &log, const LoggedFrame &f)
{
    constexpr int kAck = 0x0400;
    for (const LoggedFrame &a : log) {
        const QByteArray p = a.params();
        if (!a.received && a.command() == kAck && a.us >= f.us && p.size() >= 3
            && p[0] == f.bytes.back() && kavtest::le16(p, 1) == f.command())
            return true;
    }
    return false;
}

// How many of `frames` are of each kind: "edits (0x804) 3, heart-beats 2".
QString framesByKind(const QVector<LoggedFrame> &frames)
{
    constexpr int kInquire = 0x8082;
    QMap<QString, int> counts;
    for (const LoggedFrame &f : frames) {
        const int c = f.command();
        const QString kind = c == kLayer ? QStringLiteral("edits (0x804)")
            : c == kHeartBeat            ? QStringLiteral("heart-beats")
            : c == kInquire              ? QStringLiteral("inquiries")
                                         : QStringLiteral("0x%1").arg(c, 0, 16);
        ++counts[kind];
    }
    QStringList out;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        out << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    return out.isEmpty() ? QStringLiteral("none") : out.join(QStringLiteral(", "));
}

// When the console took in an announcement from the R9555's address, from `sinceUs` on: its
// link logs every frame it takes in but acknowledgements and quiet replies.
QVector<qint64> claimsHeard(qint64 sinceUs)
{
    const QString line =
        QStringLiteral("CommandType:%1 IPAddr:%2").arg(kAnnounce, 0, 16).arg(kR9555Ip);
    QVector<qint64> out;
    for (const kavtest::ConsoleLogLine &l : kavtest::consoleLog()) {
        if (l.us >= sinceUs && l.text == line)
            out << l.us;
    }
    return out;
}

class Driver : public kavtest::E2eChecks
{
public:
    explicit Driver(MainWindow &window);

    void run();

private:
    enum Outcome { Reached, Told, AtClaimant, Unsettled, NotTyped, Outcomes };
    static bool online(const QPointer<QWidget> &row)
    {
        return row && row->property("online").toBool();
    }
    static QString ipOf(const QPointer<QWidget> &row)
    {
        return row ? row->property("ip").toString() : QString();
    }
    bool r9555PageInFront() const
    {
        return m_r9555 && m_window.DevicePages()->currentWidget() == m_r9555->GetWidget();
    }

    bool listed();
    void claimantStays();
    void claimLoop();
    // The host made what the role says beside the R9555, and edits at the operator's pace for
    // a while from when the console heard it at the R9555's address.
    void besideOtherHost();
    // The benchmark's claims: no check but that they came.
    void reachGap();
    // The benchmark's hosts that stay: no check but that they came and left.
    void stayGap();
    // Types Hpos `hpos` on the R9555's LAYER page, as the operator does, and waits until it
    // reached the R9555 and was acknowledged, or a box told that it was not confirmed or not
    // sent, or it reached the claimant. `after` names the moment `sinceUs`, which the check
    // reports the edit's time from.
    Outcome edit(int hpos, qint64 sinceUs, const QString &after);
    // The same, no sooner than the operator's pace allows.
    Outcome pacedEdit(int hpos, qint64 sinceUs, const QString &after);
    // What reached the R9555 and the other host beside it, and the edits' outcomes.
    void besideChecks();
    // Edits one after another until one reaches the R9555, the last typed within the house
    // timeout of `sinceUs` and the time a neighbour entry may point at the claimant.
    void reachedAgain(qint64 sinceUs, const QString &after);
    void finalChecks();

    // The address commands for the claimant's MAC that reached it since `sinceUs`.
    int movesOfClaimant(qint64 sinceUs) const;
    // Whether the claimant took an address the console gave it after its `k`-th claim since
    // `sinceUs`.
    static bool movedAfterClaim(qint64 sinceUs, int k);
    // Whether a frame the claimant received at the R9555's address at `us` may have left the
    // console before the console took the claim in: the claimant had come to the address
    // since it last left it (the run's start, or its confirmation of an address the console
    // gave it), and the console had not heard it there long enough before `us`, nor before
    // `queuedUs` when the frame was queued then (an edit typed then).
    bool inFlightAtClaim(qint64 us, qint64 queuedUs = 0) const;

    MainWindow &m_window;
    const Role &m_role;
    QByteArray m_claimantMac;
    ConsoleInterface *m_r9555 = nullptr;
    QPointer<QWidget> m_r9555Row;
    qint64 m_startUs = 0;
    qint64 m_lastEditUs = 0;
    int m_paceMs = kEditPaceMs;
    // Beside: when the console first heard the other host at the R9555's address.
    qint64 m_heardUs = 0;
    int m_nextHpos = 300;
    std::array<int, Outcomes> m_outcomes{};
    // Every box that came up, in order.
    struct Box {
        qint64 us;
        QString text;
    };
    QVector<Box> m_boxes;
    kavtest::BoxAnswerer m_answerer;
    // The first address other than its own that the R9555's row showed, and whether the row
    // showed the conflict mark, since the run began.
    QTimer m_rowWatch;
    QString m_rowLeftFor;
    bool m_conflictShown = false;
};

Driver::Driver(MainWindow &window)
    : kavtest::E2eChecks(false),
      m_window(window),
      m_role(*roleNamed(qgetenv(kavtest::kModelVariable))),
      m_answerer([this](const QString &text) { m_boxes << Box{monotonicUs(), text}; })
{
    const QStringList macs =
        qEnvironmentVariable("KAV_PROCESSOR_MACS").split(QLatin1Char(' '));
    m_claimantMac = QByteArray::fromHex(macs.value(1).toLatin1().replace(':', ""));
    QObject::connect(&m_rowWatch, &QTimer::timeout, &m_rowWatch, [this] {
        if (m_r9555Row && m_rowLeftFor.isEmpty() && ipOf(m_r9555Row) != kR9555Ip)
            m_rowLeftFor = ipOf(m_r9555Row);
        if (m_r9555Row && m_r9555Row->property("conflict").toBool())
            m_conflictShown = true;
    });
}

void Driver::run()
{
    check(m_claimantMac.size() == 6, QStringLiteral("the second host's MAC is known"));
    if (!listed())
        return;
    m_rowWatch.start(20);
    m_startUs = monotonicUs();
    switch (m_role.kind) {
    case Kind::Gap:
        reachGap();
        return;
    case Kind::StayGap:
        stayGap();
        return;
    case Kind::ClaimLoop:
        claimLoop();
        break;
    case Kind::Beside:
        besideOtherHost();
        besideChecks();
        break;
    case Kind::Stays:
        claimantStays();
        break;
    }
    finalChecks();
}

bool Driver::listed()
{
    m_r9555 = kavtest::pluginNamed(QStringLiteral("R9555Plugin"));
    check(m_r9555, QStringLiteral("the R9555 plug-in is loaded"));
    const int taken = kavtest::inquiryEndsTaken();
    QStringList rows{kR9555Row + QLatin1Char('@') + kR9555Ip};
    if (m_role.ledClaimant)
        rows << kLedRow + QLatin1Char('@') + kHomeIp;
    if (!m_r9555 || !searchLists(m_window, rows))
        return false;
    m_r9555Row = deviceRows(m_window).value(0);
    check(waitFor([this] { return online(m_r9555Row); }),
          QStringLiteral("the R9555's row is on line"));
    check(waitFor([this] { return r9555PageInFront(); }),
          QStringLiteral("the R9555's page came to the front"));
    const bool inquired = waitFor([taken] { return kavtest::inquiryEndsTaken() > taken; })
        && waitFor([] { return kavtest::answeredAll(kR9555Log, 1500); });
    check(inquired, QStringLiteral("the R9555's inquiry ended and the console took it in"));
    return inquired;
}

int Driver::movesOfClaimant(qint64 sinceUs) const
{
    int n = 0;
    for (const LoggedFrame &f : framesSince(kClaimantLog, true, kSetAddress, sinceUs))
        n += f.params().left(6) == m_claimantMac ? 1 : 0;
    return n;
}

bool Driver::movedAfterClaim(qint64 sinceUs, int k)
{
    const QVector<LoggedFrame> claims = framesSince(kClaimantLog, false, kAnnounce, sinceUs);
    return claims.size() >= k
        && !framesSince(kClaimantLog, false, kSetAddress, claims[k - 1].us).isEmpty();
}

bool Driver::inFlightAtClaim(qint64 us, qint64 queuedUs) const
{
    qint64 left = m_startUs;
    // A host beside the R9555 never leaves, whatever it answers to an address command.
    for (const LoggedFrame &f : framesSince(kClaimantLog, false, kSetAddress, m_startUs)) {
        if (f.us <= us && m_role.kind != Kind::Beside)
            left = qMax(left, f.us);
    }
    for (const qint64 heard : claimsHeard(left)) {
        if (heard + qint64(kInFlightMs) * 1000 <= us || heard <= queuedUs)
            return false;
    }
    return true;
}

Driver::Outcome Driver::pacedEdit(int hpos, qint64 sinceUs, const QString &after)
{
    waitFor([this] { return msSince(m_lastEditUs) >= m_paceMs; }, m_paceMs + 1000);
    return edit(hpos, sinceUs, after);
}

Driver::Outcome Driver::edit(int hpos, qint64 sinceUs, const QString &after)
{
    QWidget *fields =
        m_r9555 ? kavtest::childInheriting(m_r9555->GetWidget(), "LayerCfgDlg") : nullptr;
    auto *field = fields ? fields->findChild<QLineEdit *>(QStringLiteral("lineEdit")) : nullptr;
    if (!field || !field->isEnabled()) {
        check(false, QStringLiteral("the Hpos field on the R9555's LAYER page takes an edit"));
        ++m_outcomes[NotTyped];
        return NotTyped;
    }
    const int boxes = m_boxes.size();
    const qint64 typedUs = monotonicUs();
    m_lastEditUs = typedUs;
    kavtest::typeInto(field, QString::number(hpos));
    Outcome outcome = Unsettled;
    waitFor([&] {
        for (const LoggedFrame &f : r9555LayerEdits(kClaimantLog, hpos, typedUs)) {
            if (!inFlightAtClaim(f.us, typedUs))
                outcome = AtClaimant;
        }
        // Wherever the R9555 is: that it left its address is a failure of its own.
        for (const LoggedFrame &f : r9555LayerEdits(kR9555Log, hpos, typedUs)) {
            if (outcome == Unsettled && kavtest::acknowledged(kLayer, f.us, kR9555Log))
                outcome = Reached;
        }
        for (int i = boxes; i < m_boxes.size() && outcome == Unsettled; ++i) {
            if (toldOfAnEdit(m_boxes[i].text))
                outcome = Told;
        }
        return outcome != Unsettled;
    }, kGiveUpMs + kavtest::kEventuallyMs);
    ++m_outcomes[outcome];
    static const char *const kSaid[] = {"reached the R9555, which acknowledged it", "was told",
                                        "REACHED THE OTHER HOST",
                                        "neither reached the R9555 nor was told"};
    check(outcome == Reached || outcome == Told,
          QStringLiteral("Hpos %1, typed %2 ms after %3, %4 (%5 ms later)")
              .arg(hpos)
              .arg((typedUs - sinceUs) / 1000)
              .arg(after, QLatin1String(kSaid[outcome]))
              .arg(msSince(typedUs)));
    return outcome;
}

void Driver::claimantStays()
{
    const QString what = m_role.ledClaimant
        ? QStringLiteral("the LED_G281, which ignores the address command,")
        : QStringLiteral("a host of a type the console does not know");
    if (m_role.ledClaimant) {
        check(tellProcessor("ignore 0x8100", kClaimantControl),
              QStringLiteral("the LED_G281 ignores the address command from now on"));
    }
    const qint64 restartUs = monotonicUs();
    check(tellProcessor("restart " + kR9555Ip.toLatin1(), kClaimantControl),
          QStringLiteral("%1 restarted at the R9555's address %2 and announced itself")
              .arg(what, kR9555Ip));
    check(waitFor([restartUs] { return !claimsHeard(restartUs).isEmpty(); }),
          QStringLiteral("the console heard the announcement at %1").arg(kR9555Ip));
    const qint64 heardUs = monotonicUs();

    // Past the console's attempts to move the newcomer, whatever it does meanwhile: three edits
    // after the last address command for it, unless the console never stops sending them.
    int after = 0;
    int moves = movesOfClaimant(restartUs);
    while (true) {
        const int before = movesOfClaimant(restartUs);
        const Outcome o =
            pacedEdit(m_nextHpos++, heardUs, QStringLiteral("the console heard the claim"));
        if (o != Reached && o != Told)
            return;
        const int now = movesOfClaimant(restartUs);
        after = now == before && now == moves ? after + 1 : 0;
        moves = now;
        const qint64 ms = msSince(heardUs);
        if (ms >= 2 * kGiveUpMs && (after >= 3 || ms >= 2 * kGiveUpMs + kavtest::kEventuallyMs))
            break;
    }
    check(after >= 3,
          QStringLiteral("the console stopped sending the claimant address commands: %1 in all, "
                         "the last %2 edits after the last of them; edits reached the R9555 %3 "
                         "times and were told %4 times")
              .arg(moves)
              .arg(after)
              .arg(m_outcomes[Reached])
              .arg(m_outcomes[Told]));

    const qint64 leftUs = monotonicUs();
    check(tellProcessor("restart " + kHomeIp.toLatin1(), kClaimantControl),
          QStringLiteral("the claimant restarted at %1 and announced itself there").arg(kHomeIp));
    reachedAgain(leftUs, QStringLiteral("the claimant left"));
}

void Driver::claimLoop()
{
    const qint64 loopUs = monotonicUs();
    const QString claims =
        QStringLiteral("claim %1 %2 %3").arg(kR9555Ip).arg(kClaims).arg(kClaimPauseMs);
    check(tellProcessor(claims.toLatin1(), kClaimantControl),
          QStringLiteral("the LED_G281 claims the R9555's address %1 times").arg(kClaims));
    // An edit still waiting when the next claim comes is followed by that claim's edits.
    for (int k = 1; k <= kClaims; ++k) {
        const bool heard = waitFor([loopUs, k] { return claimsHeard(loopUs).size() >= k; },
                                   kClaimPauseMs + kGiveUpMs + kavtest::kEventuallyMs);
        if (!heard) {
            check(false, QStringLiteral("claim %1 came and the console heard it").arg(k));
            return;
        }
        const QString began = QStringLiteral("the loop began");
        if (edit(m_nextHpos++, loopUs, began + QStringLiteral(", once the console heard claim %1")
                                                  .arg(k))
            >= AtClaimant)
            return;
        const bool moved = waitFor([loopUs, k] { return movedAfterClaim(loopUs, k); },
                                   kGiveUpMs + kavtest::kEventuallyMs);
        if (!moved) {
            check(false, QStringLiteral("the console moved the claimant off the R9555's address "
                                        "after claim %1, and it confirmed it")
                             .arg(k));
            return;
        }
        const QString took = QStringLiteral(", once the claimant took its address after claim %1");
        if (edit(m_nextHpos++, loopUs, began + took.arg(k)) >= AtClaimant)
            return;
    }
    const QVector<LoggedFrame> moves = framesSince(kClaimantLog, false, kSetAddress, loopUs);
    check(moves.size() >= kClaims,
          QStringLiteral("%1 claims, each ended by a move of the claimant (%2 moves); edits "
                         "reached the R9555 %3 times and were told %4 times")
              .arg(kClaims)
              .arg(moves.size())
              .arg(m_outcomes[Reached])
              .arg(m_outcomes[Told]));
    reachedAgain(moves.isEmpty() ? loopUs : moves.last().us, QStringLiteral("the last claim"));
}

void Driver::besideOtherHost()
{
    m_paceMs = kBesidePaceMs;
    for (const char *line : m_role.setup) {
        if (line) {
            check(tellProcessor(line, kClaimantControl),
                  QStringLiteral("the other host took \"%1\"").arg(QLatin1String(line)));
        }
    }
    const bool heard = waitFor([this] { return !claimsHeard(m_startUs).isEmpty(); });
    check(heard, QStringLiteral("the console heard the other host at %1").arg(kR9555Ip));
    if (!heard)
        return;
    m_heardUs = claimsHeard(m_startUs).first();
    const QString after = QStringLiteral("the console heard the other host at %1").arg(kR9555Ip);
    while (msSince(m_heardUs) < kBesideMs) {
        if (pacedEdit(m_nextHpos++, m_heardUs, after) == NotTyped)
            return;
    }
}

void Driver::besideChecks()
{
    if (m_heardUs == 0)
        return; // the run never began: its check failed
    const int typed = m_outcomes[Reached] + m_outcomes[Told] + m_outcomes[AtClaimant]
        + m_outcomes[Unsettled];
    // What the console sent the R9555's address from when it heard the other host there, and the
    // longest the R9555 then went without a frame from it: it sends a heart-beat every three
    // seconds to a processor on line.
    QVector<LoggedFrame> reached;
    qint64 lastUs = m_heardUs;
    qint64 longestUs = 0;
    for (const LoggedFrame &f : kavtest::readProcessorLog(kavtest::netnsFile(kR9555Log))) {
        if (!f.received || f.us < m_heardUs || f.local != kR9555Ip || f.command() == kDiscover
            || f.command() == kSetAddress)
            continue;
        reached << f;
        longestUs = qMax(longestUs, f.us - lastUs);
        lastUs = f.us;
    }
    longestUs = qMax(longestUs, monotonicUs() - lastUs);
    check(typed == m_outcomes[Reached] + m_outcomes[Told],
          QStringLiteral("%1 edits in %2 s beside the other host: %3 reached the R9555, "
                         "acknowledged; %4 told; %5 reached the other host; %6 neither. The "
                         "R9555 got %7 from the console, at most %8 s apart")
              .arg(typed)
              .arg(msSince(m_heardUs) / 1000)
              .arg(m_outcomes[Reached])
              .arg(m_outcomes[Told])
              .arg(m_outcomes[AtClaimant])
              .arg(m_outcomes[Unsettled])
              .arg(framesByKind(reached))
              .arg(longestUs / 1e6, 0, 'f', 1));
    if (!m_role.forges)
        return;
    // Claims that kept the R9555 out of reach as long as the console keeps a frame are told:
    // the row shows the conflict mark and the operator hears of it once, in a box naming the
    // address. Claims the console sees through need not be told, and are told once at most.
    QStringList told;
    for (const Box &b : qAsConst(m_boxes)) {
        if (b.text.contains(kR9555Ip) && !toldOfAnEdit(b.text))
            told << b.text;
    }
    const bool held = longestUs >= qint64(kGiveUpMs) * 1000;
    check(!held || m_conflictShown,
          QStringLiteral("the claims held the R9555 %1 s: its row showed the conflict mark (%2)")
              .arg(longestUs / 1e6, 0, 'f', 1)
              .arg(m_conflictShown ? QStringLiteral("shown") : QStringLiteral("never shown")));
    check(held ? told.size() == 1 : told.size() <= 1,
          QStringLiteral("the claims held the R9555 %1 s: the operator was told %2 of them at "
                         "%3: %4")
              .arg(longestUs / 1e6, 0, 'f', 1)
              .arg(held ? QStringLiteral("once") : QStringLiteral("at most once"), kR9555Ip,
                   told.join(QStringLiteral(" | "))));
}

void Driver::reachGap()
{
    // The console's neighbour entry for the R9555's address, as `ip neigh` shows it.
    const auto neighbour = [] {
        QProcess ip;
        ip.start(QStringLiteral("ip"), {QStringLiteral("neigh"), QStringLiteral("show"), kR9555Ip});
        ip.waitForFinished(5000);
        return QString::fromLatin1(ip.readAllStandardOutput()).simplified();
    };
    const QString holderMac =
        qEnvironmentVariable("KAV_PROCESSOR_MACS").section(QLatin1Char(' '), 0, 0);
    for (int k = 1; k <= kGapClaims; ++k) {
        const qint64 claimUs = monotonicUs();
        check(tellProcessor("restart " + kR9555Ip.toLatin1(), kClaimantControl),
              QStringLiteral("claim %1: the LED_G281 restarted at the R9555's address").arg(k));
        QStringList entries;
        QString last;
        qint64 sampledUs = 0;
        const auto sample = [&] {
            if (msSince(sampledUs) < 100)
                return;
            sampledUs = monotonicUs();
            const QString now = neighbour();
            if (now != last) {
                entries << QStringLiteral("+%1 s %2")
                               .arg(msSince(claimUs) / 1000.0, 0, 'f', 1)
                               .arg(QString(now).replace(holderMac, QStringLiteral("holder")));
            }
            last = now;
        };
        // When the claimant confirmed the address the console gave it, and when a frame the
        // console sent to the R9555's address reached the R9555 next.
        qint64 leftUs = -1;
        const bool left = waitFor([&] {
            sample();
            const QVector<LoggedFrame> moved =
                framesSince(kClaimantLog, false, kSetAddress, claimUs);
            leftUs = moved.isEmpty() ? -1 : moved.first().us;
            return leftUs > 0;
        }, kGiveUpMs + kavtest::kEventuallyMs);
        qint64 backUs = -1;
        const bool back = left && waitFor([&] {
            sample();
            for (const LoggedFrame &f : kavtest::readProcessorLog(kavtest::netnsFile(kR9555Log))) {
                if (f.received && f.us > leftUs && f.local == kR9555Ip) {
                    backUs = f.us;
                    return true;
                }
            }
            return false;
        }, kGapWaitMs);
        std::printf("FIGURE claim %d: claimant left %lld ms after the claim, holder reached "
                    "%lld ms after it left, holder moved %d\n",
                    k, left ? static_cast<long long>((leftUs - claimUs) / 1000) : -1LL,
                    back ? static_cast<long long>((backUs - leftUs) / 1000) : -1LL,
                    framesSince(kR9555Log, false, kSetAddress, claimUs).isEmpty() ? 0 : 1);
        std::printf("FIGURE claim %d neighbour entry: %s\n", k,
                    qPrintable(entries.join(QStringLiteral(" | "))));
        std::fflush(stdout);
        if (!left)
            return;
        // The next claim once the R9555's row is on line again and the wire has been quiet a while.
        waitFor([this] { return online(m_r9555Row); }, kGapWaitMs);
        const qint64 settledUs = monotonicUs();
        waitFor([settledUs] { return msSince(settledUs) >= 5000; }, 6000);
    }
}

void Driver::stayGap()
{
    for (int k = 1; k <= kGapClaims; ++k) {
        // In turn a host that ignores the address command and one that confirms it and stays.
        const bool confirms = k % 2 == 0;
        check(tellProcessor(confirms ? "ignore none" : "ignore 0x8100", kClaimantControl)
                  && tellProcessor(confirms ? "confirm-stay own" : "confirm-stay none",
                                   kClaimantControl),
              QStringLiteral("stay %1: the LED_G281 %2 the address command")
                  .arg(k)
                  .arg(confirms ? QStringLiteral("confirms and stays at")
                                : QStringLiteral("ignores")));
        const qint64 claimUs = monotonicUs();
        check(tellProcessor("restart " + kR9555Ip.toLatin1(), kClaimantControl),
              QStringLiteral("stay %1: the LED_G281 restarted at the R9555's address").arg(k));
        waitFor([claimUs] { return msSince(claimUs) >= kStayMs; }, kStayMs + 1000);
        const qint64 leftUs = monotonicUs();
        check(tellProcessor("restart " + kHomeIp.toLatin1(), kClaimantControl),
              QStringLiteral("stay %1: the LED_G281 left for %2").arg(k).arg(kHomeIp));
        qint64 backUs = -1;
        const bool back = waitFor([&] {
            for (const LoggedFrame &f : kavtest::readProcessorLog(kavtest::netnsFile(kR9555Log))) {
                if (f.received && f.us > leftUs && f.local == kR9555Ip && f.command() != kDiscover
                    && f.command() != kSetAddress) {
                    backUs = f.us;
                    return true;
                }
            }
            return false;
        }, kGapWaitMs);
        std::printf("FIGURE stay %d: %s, holder reached %lld ms after it left, holder moved %d\n",
                    k, confirms ? "confirms" : "ignores",
                    back ? static_cast<long long>((backUs - leftUs) / 1000) : -1LL,
                    framesSince(kR9555Log, false, kSetAddress, claimUs).isEmpty() ? 0 : 1);
        std::fflush(stdout);
        // The next once the R9555's row is on line again and the wire has been quiet a while.
        waitFor([this] { return online(m_r9555Row); }, kGapWaitMs);
        const qint64 settledUs = monotonicUs();
        waitFor([settledUs] { return msSince(settledUs) >= 5000; }, 6000);
    }
    check(tellProcessor("ignore none", kClaimantControl)
              && tellProcessor("confirm-stay none", kClaimantControl),
          QStringLiteral("the LED_G281 is a processor as any other again"));
}

void Driver::reachedAgain(qint64 sinceUs, const QString &after)
{
    Outcome o = Unsettled;
    while (msSince(sinceUs) < kNeighbourMs + kavtest::kEventuallyMs) {
        o = pacedEdit(m_nextHpos++, sinceUs, after);
        if (o != Told)
            break;
    }
    check(o == Reached, QStringLiteral("an edit reached the R9555 again after %1").arg(after));
    check(waitFor([this] { return online(m_r9555Row) && ipOf(m_r9555Row) == kR9555Ip; }),
          QStringLiteral("the R9555's row is on line at %1 (%2)").arg(kR9555Ip, ipOf(m_r9555Row)));
}

void Driver::finalChecks()
{
    check(m_rowLeftFor.isEmpty(), QStringLiteral("the R9555's row stayed at %1 throughout (%2)")
                                      .arg(kR9555Ip, m_rowLeftFor));
    check(framesSince(kR9555Log, false, kSetAddress, m_startUs).isEmpty(),
          QStringLiteral("the R9555 was never moved"));
    check(m_r9555Row && m_r9555Row->property("selected").toBool() && r9555PageInFront(),
          QStringLiteral("the R9555's row is still the selected one, its page in front"));
    // What came to the claimed address while the claimant held it was meant for the R9555.
    // Discovery requests and address commands are every host's. A heart-beat does not say whom
    // it was for: where the claimant comes and goes, one may be its own, sent where it was
    // listed; a host beside the R9555 is never listed there.
    const QVector<LoggedFrame> otherLog =
        kavtest::readProcessorLog(kavtest::netnsFile(kClaimantLog));
    QVector<LoggedFrame> stray;
    int inFlight = 0;
    int acknowledged = 0;
    for (const LoggedFrame &f : otherLog) {
        const int c = f.command();
        if (!f.received || f.us < m_startUs || f.local != kR9555Ip || c == kDiscover
            || c == kAnnounce || c == kSetAddress
            || (c == kHeartBeat && m_role.kind != Kind::Beside))
            continue;
        if (inFlightAtClaim(f.us)) {
            ++inFlight;
            continue;
        }
        stray << f;
        acknowledged += acknowledgedIn(otherLog, f) ? 1 : 0;
    }
    check(stray.isEmpty(),
          QStringLiteral("the other host got none of the R9555's frames at %1 once the console "
                         "had heard it there (%2 on their way as it came): %3; it acknowledged %4")
              .arg(kR9555Ip)
              .arg(inFlight)
              .arg(framesByKind(stray))
              .arg(acknowledged));
    // A claimant the console could not move is one more host at the R9555's address: the
    // operator is told so once, in a box naming the address. Forged claims are told once only
    // where they kept the R9555 out of reach (besideChecks).
    if ((m_role.kind == Kind::Stays || m_role.kind == Kind::Beside) && !m_role.forges) {
        QStringList disputes;
        for (const Box &b : qAsConst(m_boxes)) {
            if (b.text.contains(kR9555Ip) && !toldOfAnEdit(b.text))
                disputes << b.text;
        }
        check(disputes.size() == 1,
              QStringLiteral("the operator was told once that another host answers at %1: %2")
                  .arg(kR9555Ip, disputes.join(QStringLiteral(" | "))));
    }
    // The boxes the operator saw: the edits told, and the address in dispute.
    QStringList others;
    for (const Box &b : qAsConst(m_boxes)) {
        if (!toldOfAnEdit(b.text) && !b.text.contains(kR9555Ip))
            others << b.text;
    }
    check(others.isEmpty(), QStringLiteral("no other message box came up: ")
                                + others.join(QStringLiteral(" | ")));
}

} // namespace

int main(int argc, char **argv)
{
    const Role *role = kavtest::modelFromArguments(argc, argv, roleNamed, "e2e_wire_claims");
    if (!role)
        return 2;
    return kavtest::endToEndMain<Driver>(argc, argv, QStringLiteral("e2e_wire_claims"),
                                         {KAV_TARGET_PLUGIN, KAV_R9555_PLUGIN, KAV_LED281_PLUGIN},
                                         QStringLiteral(KAV_LANGUAGE_DIR),
                                         "lanType=0\nplugSet=281Plugin\n", "wire claims");
}
