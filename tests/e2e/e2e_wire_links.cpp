// Where a processor's frames go is learned from the processor itself: an R9555 and a second host
// on one wire (netns2.sh with two -b, both on one bridge with the console), the console program
// (KavConsole::Run) with TargetPlugin and the plug-ins of the R9555 and the LED_G281, at the real
// periods. A datagram for an address goes where the console's neighbour (ARP) entry for it sends
// it; the runs set that entry, and the R9555's own entry for the console, as a wire leaves them.
// Three runs, the program's one argument:
//   two-at-one     the R9555 and an LED_G281 are both at 10.77.0.51 at the first search (two new
//                  units at one factory address: the R9555 comes up there, then the LED_G281
//                  announces itself, so the console's entry for the address names its link as
//                  the R9555 answers the search, 0.3 s before the LED_G281): the console moves
//                  the R9555, which is reached at its new address: selected there, every edit
//                  reaches it, and none reaches the LED_G281.
//   stale          the console's entry for the R9555's address is left from another host (stale,
//                  naming the second host's link), and the R9555 never asks the wire for the
//                  console: edits every 3.5 s, the first 3.5 s after its page came to the front;
//                  from the third on each reaches it, and no dispute is told.
//   silent-holder  a computer (the second host) holds the R9555's address too, answers address
//                  resolution there first and speaks no protocol: it gets nothing of the R9555's
//                  but discovery requests, and the operator is told once that another host
//                  answers at the address.
//   two-held       three R9555s (at .50, .51, .52); the console's entries for the second and
//                  the third come to name links no host has: both are held and told; once
//                  both entries are given up, both are reached again within seconds.

#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QStackedWidget>

#include <array>

#include "consoleinterface.h"
#include "e2eharness.h"
#include "linktiming.h"
#include "mainwindow.h"
#include "processorlog.h"
#include "shownmodels.h"
#include "widgetevents.h"

namespace {

const QString kR9555Ip = QStringLiteral("10.77.0.50");
const QString kOtherIp = QStringLiteral("10.77.0.51");
const QString kR9555Log = QStringLiteral("r9555.log");
const QString kOtherLog = QStringLiteral("other.log");
const QString kR9555Control = QStringLiteral("control-r9555");
const QString kOtherControl = QStringLiteral("control-other");
// The console's link and the second host's (netns2.sh: 02:4b:41:56:00 and the last octet of the
// host's first address).
const QByteArray kConsoleLink = "02:4b:41:56:00:01";
const QByteArray kOtherLink = "02:4b:41:56:00:33";
const QString kNotConfirmed = QStringLiteral("did not confirm the change");
const QString kNotSent = QStringLiteral("has not reported its settings yet");

using namespace kavtest::words;
using LinkTiming::kGiveUpMs;
// The operator's pace: an edit every 2 s where each must reach the processor, every 3.5 s on
// the stale entry.
constexpr int kPaceMs = 2000;
constexpr int kStalePaceMs = 3500;
constexpr int kEdits = 8;
// The console tells of a dispute over the R9555's link once its requests alone have gone to
// another link for 12 s and a question to all has found it there: well within this.
constexpr int kDisputeToldMs = 30000;
// How long the silent holder is watched once the operator was told.
constexpr int kWatchMs = 15000;
// Two held at once are told within this; once their entries are given up, each is reached
// again (a heart-beat, every 3 s) within this.
constexpr int kTwoToldMs = 45000;
constexpr int kReachedAgainMs = 12000;

using kavtest::LoggedFrame;
using kavtest::monotonicUs;
using kavtest::r9555LayerEdits;

enum class Road { TwoAtOne, Stale, SilentHolder, TwoHeld };

struct Role {
    const char *name;
    Road road;
};

const Role kRoles[] = {
    {"two-at-one", Road::TwoAtOne},
    {"stale", Road::Stale},
    {"silent-holder", Road::SilentHolder},
    {"two-held", Road::TwoHeld},
};

const Role *roleNamed(const QByteArray &name)
{
    return kavtest::rowWhere(kRoles, &Role::name, name);
}

using kavtest::msSince;

// The address commands (broadcast: every host hears each) naming the `k`th processor's MAC (in
// netns2.sh's order) that the processor of `log` received from `sinceUs` on.
int addressCommandsFor(const QString &log, int k, qint64 sinceUs)
{
    const QByteArray mac = QByteArray::fromHex(
        qEnvironmentVariable("KAV_PROCESSOR_MACS").section(QLatin1Char(' '), k, k).toLatin1()
            .replace(':', ""));
    int n = 0;
    for (const LoggedFrame &f : kavtest::framesSince(log, true, kSetAddress, sinceUs))
        n += mac.size() == 6 && f.params().left(6) == mac ? 1 : 0;
    return n;
}

// Sets this namespace's (the console's) neighbour entry for `ip`.
bool setConsoleNeighbour(const QString &ip, const QByteArray &link, const char *state)
{
    const QString dev = qEnvironmentVariable("KAV_NETNS_LINKS");
    return !dev.isEmpty()
        && QProcess::execute(QStringLiteral("ip"),
                             {QStringLiteral("neigh"), QStringLiteral("replace"), ip,
                              QStringLiteral("lladdr"), QString::fromLatin1(link),
                              QStringLiteral("dev"), dev, QStringLiteral("nud"),
                              QLatin1String(state)})
        == 0;
}

// Gives the console's neighbour entry for `ip` up: the system resolves the address anew.
bool dropConsoleNeighbour(const QString &ip)
{
    const QString dev = qEnvironmentVariable("KAV_NETNS_LINKS");
    return !dev.isEmpty()
        && QProcess::execute(QStringLiteral("ip"), {QStringLiteral("neigh"), QStringLiteral("del"),
                                                    ip, QStringLiteral("dev"), dev})
        == 0;
}

class Driver : public kavtest::E2eChecks
{
public:
    explicit Driver(MainWindow &window)
        : kavtest::E2eChecks(false),
          m_window(window),
          m_role(*roleNamed(qgetenv(kavtest::kModelVariable))),
          m_answerer([this](const QString &text) { m_boxes << Box{monotonicUs(), text}; })
    {
    }

    void run();

private:
    enum Outcome { Reached, Told, AtOther, Unsettled, NotTyped };
    struct Box {
        qint64 us;
        QString text;
    };

    static QString ipOf(const QWidget *row)
    {
        return row ? row->property("ip").toString() : QString();
    }
    bool r9555PageInFront() const
    {
        return m_r9555 && m_window.DevicePages()->currentWidget() == m_r9555->GetWidget();
    }
    // Presses the search panel's refresh and waits until the list shows `count` rows and the
    // R9555's is on line at an address `where` accepts.
    bool search(int count, const std::function<bool(const QString &)> &where);
    // Types Hpos `hpos` on the R9555's LAYER page and waits until it reached the R9555, which
    // acknowledged it, or a box told of it, or it reached the second host.
    Outcome edit(int hpos);
    // Whether a box tells of an edit of the R9555 at `ip`, named as its row is.
    bool toldOfAnEdit(const QString &text) const;
    // The boxes that came up about `ip`, other than edits told.
    QStringList disputesTold(const QString &ip = kR9555Ip) const;

    void twoAtOne();
    void stale();
    void silentHolder();
    void twoHeld();

    MainWindow &m_window;
    const Role &m_role;
    ConsoleInterface *m_r9555 = nullptr;
    QPointer<QWidget> m_r9555Row;
    QVector<Box> m_boxes;
    kavtest::BoxAnswerer m_answerer;
    int m_nextHpos = 300;
};

void Driver::run()
{
    m_r9555 = kavtest::pluginNamed(QStringLiteral("R9555Plugin"));
    check(m_r9555, QStringLiteral("the R9555 plug-in is loaded"));
    if (!m_r9555)
        return;
    switch (m_role.road) {
    case Road::TwoAtOne:
        twoAtOne();
        break;
    case Road::Stale:
        stale();
        break;
    case Road::SilentHolder:
        silentHolder();
        break;
    case Road::TwoHeld:
        twoHeld();
        break;
    }
}

bool Driver::search(int count, const std::function<bool(const QString &)> &where)
{
    QWidget *panel = searchPanel(m_window);
    auto *refresh =
        panel ? panel->findChild<QAbstractButton *>(QStringLiteral("refreshButton")) : nullptr;
    check(refresh, QStringLiteral("the search panel and its refresh button are there"));
    if (!refresh)
        return false;
    refresh->click();
    const bool listed = waitFor([&] {
        if (shownRows(deviceRows(m_window)).size() != count)
            return false;
        for (QWidget *row : deviceRows(m_window)) {
            if (row->property("name").toString().startsWith(QLatin1String("R3555"))
                && row->property("online").toBool() && where(ipOf(row))) {
                m_r9555Row = row;
                return true;
            }
        }
        return false;
    });
    check(listed, QStringLiteral("the search lists %1 rows, the R9555's on line: %2")
                      .arg(count)
                      .arg(shownRows(deviceRows(m_window)).join(QLatin1String(", "))));
    return listed;
}

bool Driver::toldOfAnEdit(const QString &text) const
{
    const QString who = m_r9555Row ? QStringLiteral("%1 (%2)\n")
                                         .arg(m_r9555Row->property("name").toString(),
                                              ipOf(m_r9555Row))
                                   : QString();
    return !who.isEmpty() && text.startsWith(who)
        && (text.contains(kNotConfirmed) || text.contains(kNotSent));
}

QStringList Driver::disputesTold(const QString &ip) const
{
    QStringList told;
    for (const Box &b : m_boxes) {
        if (b.text.contains(ip) && !toldOfAnEdit(b.text))
            told << b.text;
    }
    return told;
}

Driver::Outcome Driver::edit(int hpos)
{
    QWidget *fields = kavtest::childInheriting(m_r9555->GetWidget(), "LayerCfgDlg");
    auto *field = fields ? fields->findChild<QLineEdit *>(QStringLiteral("lineEdit")) : nullptr;
    if (!field || !field->isEnabled()) {
        check(false, QStringLiteral("the Hpos field on the R9555's LAYER page takes an edit"));
        return NotTyped;
    }
    const int boxes = m_boxes.size();
    const qint64 typedUs = monotonicUs();
    kavtest::typeInto(field, QString::number(hpos));
    Outcome outcome = Unsettled;
    waitFor([&] {
        if (!r9555LayerEdits(kOtherLog, hpos, typedUs).isEmpty())
            outcome = AtOther;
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
    return outcome;
}

void Driver::twoAtOne()
{
    // The LED_G281 answers 0.3 s after the R9555 from now on; the R9555 comes up at the
    // LED_G281's address (alone on its link); then the LED_G281 announces itself, asking the
    // wire for the console's link first: the console's entry for the address names it.
    check(tellProcessor("delay 300", kOtherControl)
              && tellProcessor("restart " + kOtherIp.toLatin1(), kR9555Control),
          QStringLiteral("the R9555 came up at %1 too").arg(kOtherIp));
    const qint64 announcedUs = monotonicUs();
    check(tellProcessor("announce", kOtherControl)
              && waitFor([announcedUs] {
                     return !kavtest::framesSince(kOtherLog, false, 0x8081, announcedUs)
                                 .isEmpty();
                 }),
          QStringLiteral("the LED_G281 announced itself at %1").arg(kOtherIp));
    const qint64 searchUs = monotonicUs();
    if (!search(2, [](const QString &ip) { return !ip.isEmpty() && ip != kOtherIp; }))
        return;
    const QString at = ipOf(m_r9555Row);
    check(addressCommandsFor(kR9555Log, 0, searchUs) > 0,
          QStringLiteral("the console moved the R9555, to %1").arg(at));
    check(addressCommandsFor(kOtherLog, 1, searchUs) == 0,
          QStringLiteral("the console never moved the LED_G281"));

    // The operator selects the R9555 and edits its layer: every edit reaches it there.
    const int taken = kavtest::inquiryEndsTaken();
    kavtest::press(m_r9555Row, QPoint(50, 20));
    const bool inquired = waitFor([this] { return r9555PageInFront(); })
        && waitFor([taken] { return kavtest::inquiryEndsTaken() > taken; })
        && waitFor([] { return kavtest::answeredAll(kR9555Log, 1500); });
    check(inquired, QStringLiteral("the R9555, selected at %1, was inquired").arg(at));
    if (!inquired)
        return;
    const qint64 editsUs = monotonicUs();
    int reached = 0;
    for (int i = 0; i < kEdits; ++i) {
        const qint64 typedUs = monotonicUs();
        reached += edit(m_nextHpos++) == Reached ? 1 : 0;
        waitFor([typedUs] { return msSince(typedUs) >= kPaceMs; }, kPaceMs + 1000);
    }
    check(reached == kEdits,
          QStringLiteral("%1 of %2 edits reached the R9555 at %3, acknowledged")
              .arg(reached)
              .arg(kEdits)
              .arg(at));
    int elsewhere = 0;
    for (const LoggedFrame &f : kavtest::framesSince(kR9555Log, true, kLayer, editsUs))
        elsewhere += f.local == at ? 0 : 1;
    check(elsewhere == 0, QStringLiteral("every edit reached it at %1 (%2 elsewhere)")
                              .arg(at)
                              .arg(elsewhere));
    check(kavtest::framesSince(kOtherLog, true, kLayer, searchUs).isEmpty(),
          QStringLiteral("no edit reached the LED_G281"));
    check(disputesTold(kOtherIp).isEmpty(), QStringLiteral("no dispute was told: ")
                                        + disputesTold(kOtherIp).join(QStringLiteral(" | ")));
}

void Driver::stale()
{
    check(tellProcessor("neigh 10.77.0.1 " + kConsoleLink + " permanent", kR9555Control),
          QStringLiteral("the R9555 holds the console's link already"));
    check(setConsoleNeighbour(kR9555Ip, kOtherLink, "stale"),
          QStringLiteral("the console's entry for %1 is left from the second host").arg(kR9555Ip));
    if (!search(1, [](const QString &ip) { return ip == kR9555Ip; }))
        return;
    check(waitFor([this] { return r9555PageInFront(); }),
          QStringLiteral("the R9555's page came to the front"));
    const qint64 frontUs = monotonicUs();
    std::array<Outcome, kEdits> outcomes{};
    QStringList said;
    for (int i = 0; i < kEdits; ++i) {
        const qint64 due = qint64(i + 1) * kStalePaceMs;
        waitFor([frontUs, due] { return msSince(frontUs) >= due; }, int(due) + 1000);
        outcomes[std::size_t(i)] = edit(m_nextHpos++);
        static const char *const kSaid[] = {"reached", "told", "AT THE OTHER HOST", "neither",
                                            "not typed"};
        said << QStringLiteral("%1 at +%2 s")
                    .arg(QLatin1String(kSaid[outcomes[std::size_t(i)]]))
                    .arg(due / 1000.0, 0, 'f', 1);
    }
    bool fromThird = true;
    for (int i = 0; i < kEdits; ++i) {
        const Outcome o = outcomes[std::size_t(i)];
        fromThird = fromThird && (o == Reached || (i < 2 && o == Told));
    }
    check(fromThird, QStringLiteral("from the third edit on, every edit reached the R9555: ")
                         + said.join(QStringLiteral(", ")));
    check(ipOf(m_r9555Row) == kR9555Ip,
          QStringLiteral("the R9555's row stayed at %1").arg(kR9555Ip));
    check(disputesTold().isEmpty(), QStringLiteral("no dispute was told: ")
                                        + disputesTold().join(QStringLiteral(" | ")));
}

void Driver::silentHolder()
{
    check(tellProcessor("neigh 10.77.0.1 " + kConsoleLink + " permanent", kR9555Control),
          QStringLiteral("the R9555 holds the console's link already"));
    check(tellProcessor("hold " + kR9555Ip.toLatin1(), kOtherControl),
          QStringLiteral("the second host, silent, holds %1 too").arg(kR9555Ip));
    check(setConsoleNeighbour(kR9555Ip, kOtherLink, "reachable"),
          QStringLiteral("the console's entry for %1 names the second host, which answered "
                         "address resolution first")
              .arg(kR9555Ip));
    const qint64 searchUs = monotonicUs();
    if (!search(1, [](const QString &ip) { return ip == kR9555Ip; }))
        return;
    const bool told = waitFor([this] { return !disputesTold().isEmpty(); }, kDisputeToldMs);
    check(told, QStringLiteral("the operator was told that another host answers at %1, %2 s "
                               "after the search")
                    .arg(kR9555Ip)
                    .arg(msSince(searchUs) / 1000.0, 0, 'f', 1));
    const bool marked = m_r9555Row && m_r9555Row->property("conflict").toBool();
    const qint64 toldUs = monotonicUs();
    waitFor([toldUs] { return msSince(toldUs) >= kWatchMs; }, kWatchMs + 1000);
    check(marked, QStringLiteral("the R9555's row shows the conflict mark"));
    check(disputesTold().size() == 1, QStringLiteral("told once: ")
                                          + disputesTold().join(QStringLiteral(" | ")));
    // What reached the second host at the R9555's address: the console's requests to that
    // address alone, nothing else.
    QMap<int, int> kinds;
    int requests = 0;
    for (const LoggedFrame &f : kavtest::readProcessorLog(kavtest::netnsFile(kOtherLog))) {
        if (!f.received || f.us < searchUs || f.local != kR9555Ip)
            continue;
        if (f.command() == kDiscover)
            ++requests;
        else
            ++kinds[f.command()];
    }
    QStringList stray;
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        stray << QStringLiteral("0x%1 x%2").arg(it.key(), 0, 16).arg(it.value());
    check(stray.isEmpty() && requests > 0,
          QStringLiteral("the silent holder got %1 discovery requests and nothing else of the "
                         "R9555's: %2")
              .arg(requests)
              .arg(stray.join(QStringLiteral(", "))));
}

void Driver::twoHeld()
{
    const QStringList ips{kR9555Ip, QStringLiteral("10.77.0.51"), QStringLiteral("10.77.0.52")};
    const QStringList logs{kR9555Log, QStringLiteral("r9555-2.log"), QStringLiteral("r9555-3.log")};
    if (!search(3, [](const QString &ip) { return ip == kR9555Ip; }))
        return;
    const auto heartBeatSince = [&logs](int k, qint64 us) {
        return !kavtest::framesSince(logs[k], true, kHeartBeat, us).isEmpty();
    };
    const qint64 searchUs = monotonicUs();
    check(waitFor([&] {
              return heartBeatSince(0, searchUs) && heartBeatSince(1, searchUs)
                  && heartBeatSince(2, searchUs);
          }),
          QStringLiteral("each R9555 is reached"));
    // The entries for the second and the third come to name links no host has (as a host that
    // took the addresses and left).
    const QByteArray nobody[] = {"02:4b:41:56:00:98", "02:4b:41:56:00:99"};
    for (int k = 1; k <= 2; ++k) {
        check(setConsoleNeighbour(ips[k], nobody[k - 1], "permanent"),
              QStringLiteral("the console's entry for %1 names a link no host has").arg(ips[k]));
    }
    const qint64 turnedUs = monotonicUs();
    const bool told = waitFor([&] {
        return !disputesTold(ips[1]).isEmpty() && !disputesTold(ips[2]).isEmpty();
    }, kTwoToldMs);
    check(told, QStringLiteral("the operator was told of both, %1 s after the entries turned: %2")
                    .arg(msSince(turnedUs) / 1000.0, 0, 'f', 1)
                    .arg(disputesTold(ips[1]).join(QStringLiteral(" | ")) + QStringLiteral(" / ")
                         + disputesTold(ips[2]).join(QStringLiteral(" | "))));
    if (!told)
        return;
    // Both entries are given up together: each is reached again within seconds.
    check(dropConsoleNeighbour(ips[1]) && dropConsoleNeighbour(ips[2]),
          QStringLiteral("the console's entries for both are given up"));
    const qint64 droppedUs = monotonicUs();
    for (int k = 1; k <= 2; ++k) {
        const bool reached = waitFor([&] { return heartBeatSince(k, droppedUs); },
                                     kReachedAgainMs);
        check(reached, QStringLiteral("the R9555 at %1 is reached again, %2 s after its entry was "
                                      "given up")
                           .arg(ips[k])
                           .arg(msSince(droppedUs) / 1000.0, 0, 'f', 1));
    }
    check(heartBeatSince(0, turnedUs),
          QStringLiteral("the R9555 at %1 was reached all along").arg(kR9555Ip));
}

} // namespace

int main(int argc, char **argv)
{
    const Role *role = kavtest::modelFromArguments(argc, argv, roleNamed, "e2e_wire_links");
    if (!role)
        return 2;
    return kavtest::endToEndMain<Driver>(argc, argv, QStringLiteral("e2e_wire_links"),
                                         {KAV_TARGET_PLUGIN, KAV_R9555_PLUGIN, KAV_LED281_PLUGIN},
                                         QStringLiteral(KAV_LANGUAGE_DIR),
                                         "lanType=0\nplugSet=281Plugin\n", "wire links");
}
