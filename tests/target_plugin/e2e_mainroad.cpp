// The console's main road over a real wire: the console program (KavConsole::Run, all of
// KAV_Console's main) with TargetPlugin and two stub device plug-ins runs in one network
// namespace, a fake processor (machine type 10, id 30) in another (tests/support/netns2.sh).
// The driver presses refresh and follows the search, the listing, the selection, the inquiry,
// the page switch, the heart-beats and the processor falling silent.
//
//   e2e_mainroad one|two     (two: a second local address, searched first, finds nothing)

#include <QAbstractButton>
#include <QFile>
#include <QPointer>
#include <QProgressDialog>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <cstdio>

#include "e2eharness.h"
#include "mainwindow.h"
#include "netguard.h"
#include "ownnetns.h"
#include "processorlog.h"
#include "programfolder.h"
#include "stubcalllog.h"

namespace {

const QString kConsoleIp = QStringLiteral("10.77.0.1");
const QString kProcessorIp = QStringLiteral("10.77.0.50");
const QString kSecondIp = QStringLiteral("10.78.0.1");
using namespace kavtest::words;

using kavtest::logged;
using kavtest::monotonicMs;
using kavtest::processorFrames;

class Driver : public QObject, public kavtest::E2eChecks
{
    Q_OBJECT
public:
    Driver(MainWindow &window, bool twoAddresses)
        : kavtest::E2eChecks(true)
        , m_window(window)
        , m_twoAddresses(twoAddresses)
    {
    }

    QStringList binds;
    QVector<qint64> bindMs;
    qint64 selectUs = -1;

    void run();

public slots:
    void onBind(QString ip, quint16 port)
    {
        binds << QStringLiteral("%1:%2").arg(ip).arg(port);
        bindMs << monotonicMs();
    }
    void onSelect(QString ip)
    {
        if (selectUs < 0 && ip == kProcessorIp)
            selectUs = kavtest::monotonicUs();
    }

private:
    QString rowName() const { return m_row ? m_row->property("name").toString() : QString(); }
    bool rowOnline() const { return m_row && m_row->property("online").toBool(); }
    QString currentPage() const
    {
        QWidget *page = m_window.DevicePages()->currentWidget();
        return page ? page->objectName() : QString();
    }

    MainWindow &m_window;
    bool m_twoAddresses;
    QPointer<QWidget> m_row;
};

void Driver::run()
{
    QWidget *panel = m_window.LeftPanel()->findChild<QWidget *>(QStringLiteral("DestinationForm"));
    check(panel, QStringLiteral("the left panel holds the search panel"));
    if (!panel)
        return;
    QWidget *list = panel->findChild<QWidget *>(QStringLiteral("MachinePageDlg"));
    const QList<QWidget *> rows = list ? list->findChildren<QWidget *>(QStringLiteral("MachineCell")) : QList<QWidget *>();
    check(rows.size() == 16, QStringLiteral("the device list has 16 rows"));
    if (rows.isEmpty())
        return;
    m_row = rows.first();
    connect(panel, SIGNAL(SigSetBroadcastLocalIpPort(QString,quint16)), this, SLOT(onBind(QString,quint16)));
    connect(panel, SIGNAL(SigSelectMachine(QString)), this, SLOT(onSelect(QString)));
    check(currentPage() == QLatin1String("R9555Plugin"), QStringLiteral("the configured page is shown first: ") + currentPage());

    // Refresh.
    auto *refresh = panel->findChild<QAbstractButton *>(QStringLiteral("refreshButton"));
    check(refresh, QStringLiteral("the refresh button is there"));
    if (!refresh)
        return;
    const qint64 pressed = monotonicMs();
    refresh->click();
    const bool listed = waitFor([this] { return rowName() == QLatin1String("LED_G256-1"); });
    check(listed, QStringLiteral("row 0 shows the processor as LED_G256-1 (%1 ms after refresh)").arg(monotonicMs() - pressed));
    if (!listed)
        return;
    check(m_row->property("selected").toBool(), QStringLiteral("row 0 is selected at once"));
    check(m_row->property("ip").toString() == kProcessorIp, QStringLiteral("row 0 holds ") + m_row->property("ip").toString());

    // The address walk and the discovery broadcast the processor received.
    const QStringList expectedBinds = m_twoAddresses
        ? QStringList{kSecondIp + QStringLiteral(":41213"), kConsoleIp + QStringLiteral(":41213")}
        : QStringList{kConsoleIp + QStringLiteral(":41213")};
    check(binds == expectedBinds, QStringLiteral("addresses bound in turn: ") + binds.join(QLatin1Char(' ')));
    // Qt's coarse timers may fire up to 5 % early.
    if (m_twoAddresses && bindMs.size() == 2)
        check(bindMs[1] - bindMs[0] >= 4000 * 95 / 100, QStringLiteral("the next address after the search period: %1 ms").arg(bindMs[1] - bindMs[0]));
    // The search's broadcast; the requests to the processor's address alone (the console learns
    // its link from its answer to one) are not the search's.
    QVector<kavtest::LoggedFrame> discovery;
    for (const kavtest::LoggedFrame &f : processorFrames(true, kDiscover)) {
        if (f.local != kProcessorIp)
            discovery << f;
    }
    check(discovery.size() == 1,
          QStringLiteral("the processor received exactly one discovery broadcast (%1)")
              .arg(discovery.size()));
    if (!discovery.isEmpty() && !bindMs.isEmpty()) {
        const kavtest::LoggedFrame &d = discovery.first();
        check(d.peer == kConsoleIp, QStringLiteral("it came from ") + d.peer);
        check(d.params() == QByteArray::fromHex("ff0a4d0001") + QByteArray(27, '\x55'),
              QStringLiteral("its block is FF 0A 4D 00 01 + 27 x 55: ") + QString::fromLatin1(d.params().toHex(' ')));
        // The broadcast waits half a second after the bind; how much later a busy machine
        // lets it leave is no fault.
        const qint64 afterBind = d.us / 1000 - bindMs.last();
        check(afterBind >= 450, QStringLiteral("it left %1 ms after the bind").arg(afterBind));
    }

    // Selection before inquiry, inquiry end, page switch.
    check(waitFor([] { return !processorFrames(true, kInquire).isEmpty(); }),
          QStringLiteral("the inquiry 0x8082 reached the processor"));
    const QVector<kavtest::LoggedFrame> inquiries = processorFrames(true, kInquire);
    if (!inquiries.isEmpty()) {
        check(selectUs >= 0 && selectUs < inquiries.first().us,
              QStringLiteral("SigSelectMachine came %1 us before the inquiry arrived").arg(inquiries.first().us - selectUs));
        check(inquiries.first().params() == QByteArray(32, '\x55'), QStringLiteral("the inquiry carries 32 x 55"));
    }
    check(kavtest::stubCalls().contains(QStringLiteral("256Plugin:On_SigSelectMachine(10.77.0.50)")),
          QStringLiteral("the 256Plugin stub was told to select the processor"));
    check(waitFor([] { return !processorFrames(false, kInquiryEnd).isEmpty() && logged(QStringLiteral("inquiry ended")); }),
          QStringLiteral("the processor's 0x0600 ended the inquiry"));
    // The list makes its inquiry progress when the first inquiry starts.
    auto *inquiry = list->findChild<QProgressDialog *>(QString(), Qt::FindDirectChildrenOnly);
    check(inquiry && inquiry->isHidden(), QStringLiteral("the inquiry progress is closed"));
    check(waitFor([this] { return currentPage() == QLatin1String("256Plugin"); }),
          QStringLiteral("the device page switched to the 256Plugin stub: ") + currentPage());

    // Heart-beats hold the row on line: for 10 s (longer than a watchdog period) and three beats.
    bool alwaysOnline = true;
    const qint64 beatsFrom = monotonicMs();
    QVector<kavtest::LoggedFrame> beats;
    const auto beatsSince = [&beats, beatsFrom] {
        beats.clear();
        for (const kavtest::LoggedFrame &f : processorFrames(true, kHeartBeat)) {
            if (f.us / 1000 >= beatsFrom)
                beats << f;
        }
        return beats.size();
    };
    const bool beaten = waitFor([&] {
        alwaysOnline = alwaysOnline && rowOnline();
        return monotonicMs() - beatsFrom > 10000 && beatsSince() >= 3;
    });
    check(beaten, QStringLiteral("%1 heart-beats arrived").arg(beats.size()));
    check(alwaysOnline, QStringLiteral("row 0 stayed on line meanwhile"));
    for (int i = 1; i < beats.size(); ++i) {
        // Every 3 s, give or take scheduling; a busy machine may send one late.
        const qint64 gap = (beats[i].us - beats[i - 1].us) / 1000;
        check(gap >= 2500, QStringLiteral("heart-beat gap %1 ms").arg(gap));
    }
    if (!beats.isEmpty())
        check(beats.last().params() == QByteArray(32, '\x55') && beats.last().peer == kConsoleIp,
              QStringLiteral("heart-beats carry 32 x 55 from the console"));

    // The processor falls silent: the row goes off line.
    QFile control(kavtest::netnsFile(QStringLiteral("control")));
    check(control.open(QIODevice::Append | QIODevice::Text) && control.write("silent 1\n") > 0,
          QStringLiteral("the processor was told to fall silent"));
    control.close();
    const qint64 silentFrom = monotonicMs();
    check(waitFor([this] { return !rowOnline(); }), QStringLiteral("row 0 went off line"));
    // At the second silent expiry: a whole watchdog period at the least.
    const qint64 offAfter = monotonicMs() - silentFrom;
    check(offAfter >= 6000, QStringLiteral("%1 ms after the processor fell silent").arg(offAfter));
    check(!logged(QStringLiteral("inquiry timed out")), QStringLiteral("no inquiry timed out"));
}

} // namespace

int main(int argc, char **argv)
{
    kavtest::requireIsolatedNetwork();
    const bool two = argc > 1 && qstrcmp(argv[1], "two") == 0;
    if (two && !kavtest::addLoopbackAddress(kSecondIp + QStringLiteral("/24"))) {
        std::fprintf(stderr, "cannot add %s to loopback\n", qPrintable(kSecondIp));
        return 1;
    }

    // The program folder: config.ini and plugins/ with the three plug-ins of this run.
    QTemporaryDir folder;
    if (!folder.isValid() || !kavtest::installPlugins(folder.path(), {KAV_TARGET_PLUGIN, KAV_STUB_256, KAV_STUB_R9555}))
        return 1;
    ProgramFolder::setOverride(folder.path());
    kavtest::keepConsoleLog();

    int failures = 0;
    const qint64 started = monotonicMs();
    const int rc = kavtest::runConsole(argc, argv, [two](MainWindow &window) {
        Driver driver(window, two);
        driver.run();
        return driver.failures;
    }, failures);
    std::fprintf(stderr, "main road (%s address%s): %d failure(s), %lld ms\n", two ? "two" : "one",
                 two ? "es" : "", failures, static_cast<long long>(monotonicMs() - started));
    return rc != 0 || failures ? 1 : 0;
}

#include "e2e_mainroad.moc"
