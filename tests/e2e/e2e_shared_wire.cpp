// Two processors on one wire, each a program in a network namespace of its own (netns2.sh with
// two -b, both on one bridge with the console): the R9555 at 10.77.0.50 and an LED_G281 at
// 10.77.0.51, each with its own control file and frame log. The console program
// (KavConsole::Run) runs with TargetPlugin and the two plug-ins that serve them, at the real
// periods: heart-beats every 3 s, a frame sent again after 3 s without its acknowledgement, a
// row off line after two silent 6 s watchdog periods, an off-line row's probe every 10 s.
//
// 1. The search lists both, on line; the R9555 in the top row is selected and inquired.
// 2. The LED_G281 falls silent. For a minute the R9555's row stays on line, and an edit on its
//    LAYER page, typed while a heart-beat waits for the silent processor's acknowledgement,
//    reaches the R9555 once and is acknowledged. The LED_G281's row goes off line.
// 3. The LED_G281 answers again: its row is back on line once the off-line row's probe has
//    reached it, without a search or an announcement.
// 4. Silent and off line once more, it answers again and announces itself: its row is on line
//    before the console sends it anything more.
// 5. It restarts at the R9555's address and announces itself. The R9555 is in use there: it
//    keeps its address and the LED_G281 is the one moved, to an address nothing answers at. An
//    edit typed on the R9555's LAYER page as soon as the console heard the announcement, while
//    the LED_G281 still answers at that address too, reaches the R9555 and never the LED_G281;
//    the R9555 is not moved, its row stays where it is, selected; the LED_G281's row follows it
//    to its new address, on line, and it hears nothing meant for the R9555.
// 6. The LED_G281 is selected, then restarts at the R9555's address again. The R9555 is in use
//    there: the LED_G281 is moved once more, and it answers the console's discovery request with
//    the address it leaves before it confirms the new one. The move lands all the same: its row
//    follows it, on line, and an edit on its LAYER page reaches it at its new address.
// 7. It restarts twice, half a second apart, at two free addresses: it lands at the last one,
//    its row follows it there, on line, and an edit typed then reaches it there.
// 8. Asked again, it reports that edit. It falls silent and an edit is typed on its LAYER page:
//    once the link has given the edit up, its page says "The processor did not confirm the
//    change.", naming it, and the field shows again what it reported. It answers again: asked
//    again, it reports the same.

#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>

#include <limits>

#include "consoleinterface.h"
#include "e2eharness.h"
#include "linktiming.h"
#include "mainwindow.h"
#include "processorlog.h"
#include "widgetevents.h"

namespace {

const QString kR9555Ip = QStringLiteral("10.77.0.50");
const QString kLedIp = QStringLiteral("10.77.0.51");
const QString kR9555Log = QStringLiteral("r9555.log");
const QString kLedLog = QStringLiteral("led281.log");
const QString kLedControl = QStringLiteral("control-led281");
const QString kR9555Row = QStringLiteral("R3555-1");
const QString kLedRow = QStringLiteral("LED_G281-2");

using namespace kavtest::words;
constexpr int kLedLayer = 0x101; // the LED_G281's layer window
// How long the R9555 must stay on line beside its silent neighbour.
constexpr int kSilentMs = 60000;

using kavtest::LoggedFrame;
using kavtest::monotonicUs;

using kavtest::framesSince;

// The R9555's layer windows with the horizontal position `hpos` that it received from
// `sinceUs` on (a frame sent again counts again).
QVector<LoggedFrame> layerEdits(int hpos, qint64 sinceUs)
{
    return kavtest::r9555LayerEdits(kR9555Log, hpos, sinceUs);
}

// The address in a discovery or address answer.
QString answeredAddress(const QByteArray &p)
{
    return QStringLiteral("%1.%2.%3.%4").arg(quint8(p[9])).arg(quint8(p[10])).arg(quint8(p[11])).arg(quint8(p[12]));
}

class Driver : public kavtest::E2eChecks
{
public:
    explicit Driver(MainWindow &window) : kavtest::E2eChecks(true), m_window(window) {}

    void run();

private:
    static bool online(const QPointer<QWidget> &row) { return row && row->property("online").toBool(); }
    static QString ipOf(const QPointer<QWidget> &row) { return row ? row->property("ip").toString() : QString(); }
    static qint64 msSince(qint64 us) { return (monotonicUs() - us) / 1000; }
    bool r9555PageInFront() const { return m_r9555 && m_window.DevicePages()->currentWidget() == m_r9555->GetWidget(); }
    // Types `hpos` into the Hpos field on the R9555's LAYER page and finishes the edit, as the
    // operator does.
    bool typeHpos(int hpos);
    bool typeLedHpos(int hpos);
    QLineEdit *ledHposField() const;

    bool listsBoth();
    void neighbourFallsSilent();
    void backWithoutAnnouncement();
    void backWithAnnouncement();
    void restartAtTakenAddress();
    void movedFirstLands();
    void restartedTwiceLands();
    void silentEditIsTold();
    // The address the LED_G281 confirmed last since `sinceUs`, empty when none.
    static QString ledConfirmedSince(qint64 sinceUs);
    bool ledEditReaches(int hpos, const QString &at, qint64 sinceUs);

    MainWindow &m_window;
    ConsoleInterface *m_r9555 = nullptr;
    ConsoleInterface *m_led = nullptr;
    QPointer<QWidget> m_r9555Row;
    QPointer<QWidget> m_ledRow;
    QString m_ledIp = kLedIp; // where the LED_G281 is
};

void Driver::run()
{
    if (!listsBoth())
        return;
    neighbourFallsSilent();
    backWithoutAnnouncement();
    backWithAnnouncement();
    restartAtTakenAddress();
    movedFirstLands();
    restartedTwiceLands();
    silentEditIsTold();
}

QString Driver::ledConfirmedSince(qint64 sinceUs)
{
    const QVector<LoggedFrame> answers = framesSince(kLedLog, false, kSetAddress, sinceUs);
    return answers.isEmpty() ? QString() : answeredAddress(answers.last().params());
}

// The LED_G281 received a layer window with horizontal position `hpos` at `at` since `sinceUs`
// and acknowledged it.
bool Driver::ledEditReaches(int hpos, const QString &at, qint64 sinceUs)
{
    for (const LoggedFrame &f : framesSince(kLedLog, true, kLedLayer, sinceUs)) {
        const QByteArray p = f.params();
        const int x = quint8(p[2]) | quint8(p[3]) << 8;
        if (f.local == at && (x == hpos || x == hpos + 0x2000))
            return kavtest::acknowledged(kLedLayer, f.us, kLedLog);
    }
    return false;
}

bool Driver::typeHpos(int hpos)
{
    QWidget *fields = m_r9555 ? kavtest::childInheriting(m_r9555->GetWidget(), "LayerCfgDlg") : nullptr;
    auto *edit = fields ? fields->findChild<QLineEdit *>(QStringLiteral("lineEdit")) : nullptr;
    if (!edit || !edit->isEnabled())
        return false;
    kavtest::typeInto(edit, QString::number(hpos));
    return true;
}

QLineEdit *Driver::ledHposField() const
{
    QWidget *fields = m_led ? kavtest::childInheriting(m_led->GetWidget(), "LayerCfgDlg") : nullptr;
    return fields ? fields->findChild<QLineEdit *>(QStringLiteral("lineEdit")) : nullptr;
}

bool Driver::typeLedHpos(int hpos)
{
    QLineEdit *edit = ledHposField();
    if (!edit || !edit->isEnabled())
        return false;
    kavtest::typeInto(edit, QString::number(hpos));
    return true;
}

bool Driver::listsBoth()
{
    m_r9555 = kavtest::pluginNamed(QStringLiteral("R9555Plugin"));
    m_led = kavtest::pluginNamed(QStringLiteral("281Plugin"));
    check(m_r9555 && m_led, QStringLiteral("the R9555 and LED_281 plug-ins are loaded"));
    const int taken = kavtest::inquiryEndsTaken();
    if (!m_r9555 || !searchLists(m_window, {kR9555Row + QLatin1Char('@') + kR9555Ip, kLedRow + QLatin1Char('@') + kLedIp}))
        return false;
    const QList<QWidget *> rows = deviceRows(m_window);
    m_r9555Row = rows.value(0);
    m_ledRow = rows.value(1);
    check(waitFor([this] { return online(m_r9555Row) && online(m_ledRow); }), QStringLiteral("both rows are on line"));
    check(waitFor([this] { return r9555PageInFront(); }), QStringLiteral("the R9555's page came to the front"));
    const bool inquired = waitFor([taken] { return kavtest::inquiryEndsTaken() > taken; })
        && waitFor([] { return kavtest::answeredAll(kR9555Log, 1500); });
    check(inquired, QStringLiteral("the R9555's inquiry ended and the console took it in"));
    return inquired;
}

void Driver::neighbourFallsSilent()
{
    check(tellProcessor("silent 1", kLedControl), QStringLiteral("the LED_G281 fell silent"));
    const qint64 silentUs = monotonicUs();
    // Typed while a heart-beat to the silent processor waits for an acknowledgement that never
    // comes.
    check(waitFor([silentUs] { return !framesSince(kLedLog, true, kHeartBeat, silentUs).isEmpty(); }),
          QStringLiteral("a heart-beat reached the silent LED_G281"));
    constexpr int kHpos = 66;
    const qint64 editUs = monotonicUs();
    check(typeHpos(kHpos), QStringLiteral("Hpos %1 typed on the R9555's LAYER page").arg(kHpos));

    bool healthyOnline = true;
    qint64 ledOffUs = -1;
    waitFor([&] {
        healthyOnline = healthyOnline && online(m_r9555Row);
        if (ledOffUs < 0 && !online(m_ledRow))
            ledOffUs = monotonicUs();
        return msSince(silentUs) >= kSilentMs;
    }, kSilentMs + kavtest::kEventuallyMs);
    check(healthyOnline, QStringLiteral("the R9555's row stayed on line for %1 s beside the silent LED_G281").arg(kSilentMs / 1000));
    check(ledOffUs > 0, QStringLiteral("the LED_G281's row went off line, %1 ms after it fell silent").arg((ledOffUs - silentUs) / 1000));

    // The edit went while the heart-beat it was typed behind still waited: before that
    // heart-beat went to the silent processor again.
    const QVector<LoggedFrame> edits = layerEdits(kHpos, editUs);
    const QVector<LoggedFrame> beats = framesSince(kLedLog, true, kHeartBeat, silentUs);
    const qint64 beatAgainUs = beats.size() > 1 ? beats[1].us : std::numeric_limits<qint64>::max();
    check(!edits.isEmpty() && edits.first().us < beatAgainUs && kavtest::acknowledged(kLayer, edits.first().us, kR9555Log),
          QStringLiteral("the edit reached the R9555 %1 ms after it was typed, before the silent LED_G281's heart-beat went "
                         "again, and was acknowledged")
              .arg(edits.isEmpty() ? -1 : (edits.first().us - editUs) / 1000));
    check(edits.size() == 1, QStringLiteral("the console sent the edit once (%1 times)").arg(edits.size()));
}

void Driver::backWithoutAnnouncement()
{
    check(!online(m_ledRow), QStringLiteral("the LED_G281's row is off line"));
    check(tellProcessor("silent 0", kLedControl), QStringLiteral("the LED_G281 answers again"));
    const qint64 answersUs = monotonicUs();
    const bool back = waitFor([this] { return online(m_ledRow); });
    const qint64 onlineUs = monotonicUs();
    // The probe of the off-line row (a heart-beat) brought it back: it reached the processor
    // before the row was on line, and no search nor announcement came between.
    const auto between = [answersUs, onlineUs](bool received, int command) {
        int n = 0;
        for (const LoggedFrame &f : framesSince(kLedLog, received, command, answersUs))
            n += f.us <= onlineUs ? 1 : 0;
        return n;
    };
    check(back && between(true, kHeartBeat) > 0 && between(true, kDiscover) == 0 && between(false, kAnnounce) == 0,
          QStringLiteral("its row is on line again, %1 ms after it answers, once a probe reached it (%2), without a "
                         "search (%3) or an announcement (%4)")
              .arg((onlineUs - answersUs) / 1000).arg(between(true, kHeartBeat)).arg(between(true, kDiscover))
              .arg(between(false, kAnnounce)));
    check(online(m_r9555Row), QStringLiteral("the R9555's row is still on line"));
}

void Driver::backWithAnnouncement()
{
    check(tellProcessor("silent 1", kLedControl), QStringLiteral("the LED_G281 fell silent again"));
    check(waitFor([this] { return !online(m_ledRow); }), QStringLiteral("its row went off line again"));
    const qint64 offUs = monotonicUs();
    // The console sends it one frame at a time, each again only after a resend period: right
    // after one arrived, the next is seconds away.
    check(waitFor([offUs] { return !framesSince(kLedLog, true, kHeartBeat, offUs).isEmpty(); }),
          QStringLiteral("the off-line row asked the silent LED_G281 for a sign of life"));
    const QVector<LoggedFrame> asked = framesSince(kLedLog, true, kHeartBeat, offUs);
    const qint64 askedUs = asked.isEmpty() ? offUs : asked.first().us;
    check(tellProcessor("silent 0", kLedControl) && tellProcessor("announce", kLedControl),
          QStringLiteral("the LED_G281 answers again and announces itself"));
    const bool back = waitFor([this] { return online(m_ledRow); });
    const qint64 onlineUs = monotonicUs();
    const QVector<LoggedFrame> announced = framesSince(kLedLog, false, kAnnounce, askedUs);
    int beats = 0;
    for (const LoggedFrame &f : framesSince(kLedLog, true, kHeartBeat, askedUs + 1))
        beats += f.us <= onlineUs ? 1 : 0;
    check(back && !announced.isEmpty() && beats == 0,
          QStringLiteral("its announcement put its row on line at once, %1 ms after it, no heart-beat between")
              .arg(announced.isEmpty() ? -1 : (onlineUs - announced.first().us) / 1000)
              + (beats ? QStringLiteral(" (%1 heart-beats)").arg(beats) : QString()));
}

void Driver::restartAtTakenAddress()
{
    const qint64 restartUs = monotonicUs();
    check(tellProcessor("restart " + kR9555Ip.toLatin1(), kLedControl),
          QStringLiteral("the LED_G281 restarted at the R9555's address %1 and announced itself").arg(kR9555Ip));
    // At once, while both answer at that address: as soon as the console has heard the
    // announcement. An edit typed before that leaves for the address as the console knows it,
    // which the restarted processor's gratuitous ARP has just taken over on the wire: nothing
    // the console does can keep it from the newcomer.
    const QString heard = QStringLiteral("announced at ") + kR9555Ip + QLatin1Char(':');
    check(waitFor([restartUs, heard] {
              for (const kavtest::ConsoleLogLine &l : kavtest::consoleLog()) {
                  if (l.us >= restartUs && l.text.contains(heard))
                      return true;
              }
              return false;
          }),
          QStringLiteral("the console heard the LED_G281's announcement at %1").arg(kR9555Ip));
    // The edit typed while both answer there waits for the R9555's own answer to a request
    // sent to its address alone: it reaches the R9555 once the computer's entry for the address
    // gives up the LED_G281's link, or, where the system checks that entry for longer than a
    // frame is kept, the operator is told it was not confirmed. Never the LED_G281.
    constexpr int kHpos = 77;
    const QString notConfirmed
        = QStringLiteral("R3555-1 (%1)\nThe processor did not confirm the change.").arg(kR9555Ip);
    expectBox(notConfirmed);
    const qint64 editUs = monotonicUs();
    check(typeHpos(kHpos),
          QStringLiteral("Hpos %1 typed on the R9555's LAYER page, %2 ms after the restart")
              .arg(kHpos)
              .arg(msSince(restartUs)));
    check(waitFor([restartUs] {
              const QString at = ledConfirmedSince(restartUs);
              return !at.isEmpty() && at != kR9555Ip;
          }),
          QStringLiteral("the console moved the LED_G281 to an address of its own (the one it held, "
                         "which the computer's neighbour table names it at), and it confirmed it"));
    const QString ledAt = ledConfirmedSince(restartUs);
    const auto reached = [](int hpos, qint64 sinceUs) {
        const QVector<LoggedFrame> edits = layerEdits(hpos, sinceUs);
        return !edits.isEmpty() && edits.first().local == kR9555Ip
            && kavtest::acknowledged(kLayer, edits.first().us, kR9555Log);
    };
    bool first = false;
    check(waitFor([&] { return (first = reached(kHpos, editUs)) || expectedBoxesCame(); },
                  LinkTiming::kGiveUpMs + kavtest::kEventuallyMs),
          QStringLiteral("the edit typed beside the LED_G281 reached the R9555 at %1, which "
                         "acknowledged it, or the operator was told it was not confirmed")
              .arg(kR9555Ip));
    if (first)
        forgetBox(notConfirmed);
    check(framesSince(kR9555Log, false, kSetAddress, restartUs).isEmpty(), QStringLiteral("the R9555 keeps its address"));
    const bool followed = waitFor([this, ledAt] {
        return ipOf(m_r9555Row) == kR9555Ip && online(m_r9555Row) && ipOf(m_ledRow) == ledAt && online(m_ledRow);
    });
    check(followed, QStringLiteral("the R9555's row stays on line at %1 (%2), the LED_G281's follows it to %3 (%4)")
                        .arg(kR9555Ip, ipOf(m_r9555Row), ledAt, ipOf(m_ledRow)));
    check(m_r9555Row && m_r9555Row->property("selected").toBool() && m_ledRow && !m_ledRow->property("selected").toBool(),
          QStringLiteral("the R9555's row is still the selected one"));
    check(r9555PageInFront(), QStringLiteral("the R9555's page is still in front"));
    // Once the LED_G281 has left the address, the R9555 answers there alone again: an edit typed
    // then reaches it.
    constexpr int kHposAfter = 78;
    const qint64 afterUs = monotonicUs();
    check(typeHpos(kHposAfter),
          QStringLiteral("Hpos %1 typed on the R9555's LAYER page once the LED_G281 left")
              .arg(kHposAfter));
    check(waitFor([&] { return reached(kHposAfter, afterUs); },
                  LinkTiming::kGiveUpMs + kavtest::kEventuallyMs),
          QStringLiteral("the edit reached the R9555 at %1, which acknowledged it").arg(kR9555Ip));
    // Since its restart the LED_G281 heard the console's requests to its address, its address
    // command and heart-beats, and nothing else: no request of the R9555's pages.
    QStringList stray;
    for (const LoggedFrame &f : kavtest::readProcessorLog(kavtest::netnsFile(kLedLog))) {
        const int c = f.command();
        if (f.received && f.us >= restartUs && c != kDiscover && c != kSetAddress && c != kHeartBeat)
            stray << QString::number(c, 16);
    }
    check(stray.isEmpty(), QStringLiteral("the LED_G281 heard nothing meant for the R9555: ") + stray.join(QLatin1Char(' ')));
    m_ledIp = ledAt;
}

void Driver::movedFirstLands()
{
    expectBox(QStringLiteral("Inquire The Machine Data?"));
    kavtest::press(m_ledRow, QPoint(50, 20));
    check(waitFor([this] { return m_led && m_window.DevicePages()->currentWidget() == m_led->GetWidget(); })
              && m_ledRow && m_ledRow->property("selected").toBool(),
          QStringLiteral("the LED_G281 was selected and its page came to the front"));
    check(expectedBoxesCame(), QStringLiteral("the console asked before it selected the LED_G281"));
    check(waitFor([] { return kavtest::answeredAll(kLedLog, 1500); }), QStringLiteral("the LED_G281's inquiry was answered"));

    const QString left = m_ledIp;
    const qint64 restartUs = monotonicUs();
    check(tellProcessor("restart " + kR9555Ip.toLatin1(), kLedControl),
          QStringLiteral("the LED_G281 restarted at the R9555's address %1 again and announced itself").arg(kR9555Ip));
    check(waitFor([restartUs] {
              const QString at = ledConfirmedSince(restartUs);
              return !at.isEmpty() && at != kR9555Ip;
          }),
          QStringLiteral("the console moved the LED_G281 once more, and it confirmed it"));
    const QString movedIp = ledConfirmedSince(restartUs);
    // The order that lost a moved processor: its answer to the console's discovery request,
    // with the address it was leaving, before its confirmation of the new one.
    const QVector<LoggedFrame> discoveryAnswers = framesSince(kLedLog, false, kDiscover, restartUs);
    const QVector<LoggedFrame> confirmations = framesSince(kLedLog, false, kSetAddress, restartUs);
    check(!discoveryAnswers.isEmpty() && answeredAddress(discoveryAnswers.first().params()) == kR9555Ip
              && !confirmations.isEmpty() && discoveryAnswers.first().us < confirmations.first().us,
          QStringLiteral("it answered the discovery request with %1 before it confirmed %2").arg(kR9555Ip, movedIp));
    check(framesSince(kR9555Log, false, kSetAddress, restartUs).isEmpty(), QStringLiteral("the R9555 keeps its address"));
    const bool followed = waitFor([this, movedIp] {
        return ipOf(m_ledRow) == movedIp && online(m_ledRow) && ipOf(m_r9555Row) == kR9555Ip && online(m_r9555Row);
    });
    check(followed, QStringLiteral("the rows follow: the LED_G281's on line at %1 (%2, left %3), the R9555's at %4 (%5)")
                        .arg(movedIp, ipOf(m_ledRow), left, kR9555Ip, ipOf(m_r9555Row)));
    check(waitFor([] { return kavtest::answeredAll(kLedLog, 1500); }), QStringLiteral("the LED_G281 answered all it was sent"));

    constexpr int kHpos = 88;
    const qint64 editUs = monotonicUs();
    check(typeLedHpos(kHpos), QStringLiteral("Hpos %1 typed on the LED_G281's LAYER page").arg(kHpos));
    check(waitFor([this, editUs, movedIp] { return ledEditReaches(kHpos, movedIp, editUs); }),
          QStringLiteral("the edit reached the LED_G281 at %1, which acknowledged it").arg(movedIp));
    m_ledIp = movedIp;
}

void Driver::restartedTwiceLands()
{
    const QString first = QStringLiteral("10.77.0.63");
    const QString last = QStringLiteral("10.77.0.64");
    const qint64 restartUs = monotonicUs();
    check(tellProcessor("restart " + first.toLatin1(), kLedControl), QStringLiteral("the LED_G281 restarted at %1").arg(first));
    const qint64 firstUs = monotonicUs();
    waitFor([firstUs] { return msSince(firstUs) >= 500; }, 2000);
    check(tellProcessor("restart " + last.toLatin1(), kLedControl),
          QStringLiteral("and %1 ms later at %2").arg(msSince(firstUs)).arg(last));
    const bool landed = waitFor([this, last] { return ipOf(m_ledRow) == last && online(m_ledRow); });
    check(landed, QStringLiteral("its row landed at %1, on line (%2)").arg(last, ipOf(m_ledRow)));
    check(framesSince(kLedLog, false, kSetAddress, restartUs).isEmpty(), QStringLiteral("the console moved it nowhere"));
    constexpr int kHpos = 99;
    const qint64 editUs = monotonicUs();
    check(typeLedHpos(kHpos), QStringLiteral("Hpos %1 typed on the LED_G281's LAYER page").arg(kHpos));
    check(waitFor([this, editUs, last] { return ledEditReaches(kHpos, last, editUs); }),
          QStringLiteral("the edit reached the LED_G281 at %1, which acknowledged it").arg(last));
    check(online(m_r9555Row) && ipOf(m_r9555Row) == kR9555Ip, QStringLiteral("the R9555's row is still on line at %1").arg(kR9555Ip));
    m_ledIp = last;
}

void Driver::silentEditIsTold()
{
    check(inquireAgainTakenIn(searchPanel(m_window), m_ledIp, kLedLog),
          QStringLiteral("the LED_G281 was asked again and the console took its answer in"));
    QLineEdit *field = ledHposField();
    const QString reported = field ? field->text() : QString();
    check(reported == QLatin1String("99"),
          QStringLiteral("its LAYER page shows the Hpos it reported (%1)").arg(reported));
    // Its answer to the inquiry is echoed back to it (the output words): silent before it
    // acknowledged that echo, it would leave the console a change of its own to give up.
    check(waitFor([] { return kavtest::answeredAll(kLedLog, 1500) && kavtest::lastFrameAcknowledged(kLedLog); }),
          QStringLiteral("the LED_G281 answered and acknowledged all it was sent"));

    check(tellProcessor("silent 1", kLedControl),
          QStringLiteral("the LED_G281 fell silent once more"));
    const qint64 silentUs = monotonicUs();
    check(waitFor([silentUs] {
              return !framesSince(kLedLog, true, kHeartBeat, silentUs).isEmpty();
          }),
          QStringLiteral("a heart-beat reached the silent LED_G281"));
    constexpr int kHpos = 111;
    // Named as the device list names it, where it is now.
    const QString told = QStringLiteral("%1 (%2)\nThe processor did not confirm the change.")
                             .arg(kLedRow, m_ledIp);
    expectBox(told);
    const qint64 editUs = monotonicUs();
    check(typeLedHpos(kHpos), QStringLiteral("Hpos %1 typed on its LAYER page").arg(kHpos));
    // The link gives a frame up after its resends, 12 s after it was first sent.
    const bool toldOnPage = waitFor([this] { return expectedBoxesCame(); },
                                    LinkTiming::kGiveUpMs + kavtest::kEventuallyMs);
    check(toldOnPage, QStringLiteral("its page said \"%1\", %2 ms after the edit was typed")
                          .arg(told)
                          .arg(msSince(editUs)));
    check(field && field->text() == reported,
          QStringLiteral("the field shows the Hpos it reported again (%1)")
              .arg(field ? field->text() : QString()));

    check(tellProcessor("silent 0", kLedControl), QStringLiteral("the LED_G281 answers again"));
    check(waitFor([this] { return online(m_ledRow); }), QStringLiteral("its row is on line again"));
    check(inquireAgainTakenIn(searchPanel(m_window), m_ledIp, kLedLog),
          QStringLiteral("asked again, it answered and the console took the answer in"));
    check(field && field->text() == reported,
          QStringLiteral("its page shows the Hpos it reports (%1)")
              .arg(field ? field->text() : QString()));
}

} // namespace

int main(int argc, char **argv)
{
    return kavtest::endToEndMain<Driver>(argc, argv, QStringLiteral("e2e_shared_wire"),
                                         {KAV_TARGET_PLUGIN, KAV_R9555_PLUGIN, KAV_LED281_PLUGIN},
                                         QStringLiteral(KAV_LANGUAGE_DIR), "lanType=0\nplugSet=281Plugin\n", "shared wire");
}
