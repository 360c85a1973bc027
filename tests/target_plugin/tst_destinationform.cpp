/*
 * Unit tests of the search panel DestinationForm, run in one process with no network. Most tests
 * build a panel with fastTiming so that its periods are milliseconds long, give it a fixed list of
 * local addresses through SetAddressSource, and attach a PanelRecorder that logs each signal the
 * panel emits, with its time and the panel's progress count. A test then starts a search, clicks
 * refresh, or feeds in announcements and hub reports through the panel's slots, and compares the
 * recorded order, addresses, command words and 32-byte blocks. init and cleanup reset the static
 * state the tests share: MachineCell's first paint, the CustomMsgBox responder and the installed
 * translator.
 */
#include <QtTest>

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>

#include <array>

#include "custommsgbox.h"
#include "destinationform.h"
#include "eventually.h"
#include "machinecell.h"
#include "machinepagedlg.h"
#include "tempprogramfolder.h"

namespace {

// Copies n bytes out of the raw block pointer and returns an empty array for a null pointer, so a
// command sent without a block is recorded as an empty block.
QByteArray bytesOf(const BYTE *p, int n)
{
    return p ? QByteArray(reinterpret_cast<const char *>(p), n) : QByteArray();
}

// The 0x55 filler pattern; the default of 32 matches the block length the recorder copies.
QByteArray fill55(int n = 32)
{
    return QByteArray(n, '\x55');
}

// Everything the panel sends toward the hub and the device plug-ins, in order, with the
// time since the recorder was made. Parameter blocks are copied during the emission.
class PanelRecorder : public QObject
{
    Q_OBJECT
public:
    // One emitted signal: what names its kind, and ip holds the address or other text that signal
    // carries.
    struct Event {
        QString what;
        QString ip;
        // Stays -1 for signals that carry no command word, such as bind, search and select.
        int command = -1;
        QByteArray block;
        qint64 ms = 0;
        int progress = 0; // the search progress's count when it happened
    };
    QVector<Event> events;
    // The answer onUsbOpen writes back to the panel; the usbProbe test sets it to decide whether a
    // USB broadcast follows.
    bool usbOpens = false;
    // Started in the constructor; each Event's ms is the time elapsed since then.
    QElapsedTimer clock;

    explicit PanelRecorder(DestinationForm *panel) : m_panel(panel)
    {
        clock.start();
        connect(panel, &DestinationForm::SigSetBroadcastLocalIpPort, this, &PanelRecorder::onBind);
        connect(panel, &DestinationForm::SigSearchMachine, this, &PanelRecorder::onSearch);
        connect(panel, &DestinationForm::SigSetUsbBroadcastLocalIpPort, this, &PanelRecorder::onUsbOpen);
        connect(panel, &DestinationForm::SigSendBroadcastCmd, this, &PanelRecorder::onBroadcast);
        connect(panel, &DestinationForm::SigSend_USB_BroadcastCmd, this, &PanelRecorder::onUsbBroadcast);
        // QOverload picks the (QString, WORD, BYTE *) form of SigSendCmd; only sends through that
        // form are recorded.
        connect(panel, QOverload<QString, WORD, BYTE *>::of(&DestinationForm::SigSendCmd), this,
                &PanelRecorder::onSend);
        connect(panel, &DestinationForm::SigSelectMachine, this, &PanelRecorder::onSelect);
    }

    // Kinds only, in emission order, for comparing whole sequences in one step.
    QStringList names() const
    {
        QStringList out;
        for (const Event &e : events)
            out << e.what;
        return out;
    }
    // Keeps the events of one kind in their original order, e.g. every "broadcast" of a
    // two-address search.
    QVector<Event> named(const QString &what) const
    {
        QVector<Event> out;
        for (const Event &e : events) {
            if (e.what == what)
                out << e;
        }
        return out;
    }

public slots:
    void onBind(QString ip, quint16 port) { add(QStringLiteral("bind"), QStringLiteral("%1:%2").arg(ip).arg(port)); }
    void onSearch() { add(QStringLiteral("search")); }
    // The reply goes back through isUsb while the signal is being emitted; the connection is made
    // in the panel's own thread, so the panel reads this answer once emit returns.
    void onUsbOpen(WORD vid, WORD pid, bool *isUsb)
    {
        // Hex with no padding, so vendor 0x080a and product 0x96fe are recorded as "80a:96fe".
        add(QStringLiteral("usb open"), QStringLiteral("%1:%2").arg(vid, 0, 16).arg(pid, 0, 16));
        *isUsb = usbOpens;
    }
    void onBroadcast(WORD type, BYTE *block, QString ip)
    {
        add(QStringLiteral("broadcast"), ip, int(type), bytesOf(block, 32));
    }
    void onUsbBroadcast(WORD type, BYTE *block, BYTE len)
    {
        // The length is stored as decimal text in the ip field; the USB test expects "32".
        add(QStringLiteral("usb broadcast"), QString::number(len), int(type), bytesOf(block, 32));
    }
    void onSend(QString ip, WORD command, BYTE *block)
    {
        add(QStringLiteral("send"), ip, int(command), bytesOf(block, 32));
    }
    void onSelect(QString ip) { add(QStringLiteral("select"), ip); }

private:
    // Stamps each event with the clock and the panel's progress count at the moment of emission.
    void add(const QString &what, const QString &ip = QString(), int command = -1,
             const QByteArray &block = QByteArray())
    {
        Event e;
        e.what = what;
        e.ip = ip;
        e.command = command;
        e.block = block;
        e.ms = clock.elapsed();
        e.progress = m_panel->ProgressCount();
        events << e;
    }

    DestinationForm *m_panel;
};

// Shortens the timing: 300 ms per address, a broadcast 40 ms after each bind, a progress step
// every 5 ms and an inquiry step every 60 ms. Fields not set here keep their defaults.
DiscoveryTiming fastTiming()
{
    DiscoveryTiming t;
    t.searchAddressMs = 300;
    t.broadcastDelayMs = 40;
    t.searchProgressTickMs = 5;
    t.inquiryTickMs = 60;
    return t;
}

QList<QHostAddress> addresses(const QStringList &texts)
{
    QList<QHostAddress> out;
    for (const QString &t : texts)
        out << QHostAddress(t);
    return out;
}

// Feeds the panel a device announcement as if the hub had heard one. The MAC's last byte tells two
// devices apart; machine type 10 and id 30 are the defaults.
void announce(DestinationForm &panel, const QString &ip, BYTE last, uint type = 10, uint id = 30)
{
    std::array<BYTE, 6> mac{0x00, 0x11, 0x22, 0x33, 0x44, last};
    panel.On_SigMachineIpInfo(ip, mac.data(), type, id);
}

} // namespace

class TestDestinationForm : public QObject
{
    Q_OBJECT
private slots:
    // MachineCell's first paint and the message box responder are static; the responder answers Ok
    // so no dialog can block a test.
    void init()
    {
        MachineCell::ResetFirstPaint();
        CustomMsgBox::SetResponder([](const CustomMsgBox &) { return QDialogButtonBox::Ok; });
    }
    void cleanup()
    {
        // The translator is static too; releasing it keeps one language test's choice from
        // carrying over into the next.
        CustomMsgBox::SetResponder({});
        DestinationForm::ReleaseTranslator();
    }

    void creation()
    {
        DestinationForm panel;
        QCOMPARE(panel.windowTitle(), QStringLiteral("Form"));
        QVERIFY(panel.findChild<QFrame *>(QStringLiteral("line")));
        QCOMPARE(panel.findChild<QLabel *>(QStringLiteral("EQUIPMENTLIST"))->text(), QStringLiteral("设备列表"));
        QCOMPARE(panel.OperateButton(0)->objectName(), QStringLiteral("0"));
        QCOMPARE(panel.OperateButton(0)->text(), QStringLiteral("添加设备"));
        QCOMPARE(panel.OperateButton(1)->size(), QSize(220, 48));
        QVERIFY(!panel.Searching());
        // Neither progress window exists before a search or an inquiry needs it.
        QVERIFY(!panel.findChild<QProgressDialog *>());
        QVERIFY(panel.SearchProgress()->isHidden());
        QCOMPARE(panel.SearchProgress()->size(), QSize(397, 207));
        QCOMPARE(panel.SearchProgress()->labelText(), QStringLiteral("Search Machine..."));
    }

    void localAddresses_data()
    {
        QTest::addColumn<QStringList>("interfaces");
        QTest::addColumn<QStringList>("expected");
        // Expected fallbacks: loopback alone, or no interfaces at all, yields 127.0.0.1. Once any
        // usable IPv4 address exists, loopback is dropped and the order is kept.
        QTest::newRow("loopback only") << QStringList{"127.0.0.1", "::1"} << QStringList{"127.0.0.1"};
        QTest::newRow("nothing") << QStringList{} << QStringList{"127.0.0.1"};
        QTest::newRow("two networks in order")
            << QStringList{"127.0.0.1", "192.168.1.100", "10.77.0.1"} << QStringList{"192.168.1.100", "10.77.0.1"};
        QTest::newRow("IPv6 and mapped IPv4 left out")
            << QStringList{"fe80::1", "::ffff:10.1.2.3", "10.1.2.4"} << QStringList{"10.1.2.4"};
        QTest::newRow("any address left out") << QStringList{"0.0.0.0", "172.16.0.9"} << QStringList{"172.16.0.9"};
    }

    void localAddresses()
    {
        QFETCH(QStringList, interfaces);
        QFETCH(QStringList, expected);
        DestinationForm panel;
        panel.SetAddressSource([interfaces] { return addresses(interfaces); });
        QVector<QString> ips;
        panel.collectLocalIps(ips);
        QCOMPARE(QStringList(ips.toList()), expected);
    }

    void discoveryBlock_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("192.168.1.100") << "192.168.1.100" << QByteArray::fromHex("ffc0a80164");
        QTest::newRow("10.77.0.1") << "10.77.0.1" << QByteArray::fromHex("ff0a4d0001");
        QTest::newRow("loopback fallback") << "127.0.0.1" << QByteArray::fromHex("ff7f000001");
    }

    // The bind, the list clearing and the USB probe come at once; the broadcast after the delay.
    void discoveryBlock()
    {
        QFETCH(QString, address);
        QFETCH(QByteArray, head);
        DestinationForm panel(nullptr, fastTiming());
        panel.SetAddressSource([address] { return addresses({address}); });
        PanelRecorder rec(&panel);
        panel.RefreshButton()->click();
        // These three are emitted inside the click itself; the broadcast waits for
        // broadcastDelayMs.
        QCOMPARE(rec.names(), (QStringList{"bind", "search", "usb open"}));
        // The panel binds to port 41213 on the searched address.
        QCOMPARE(rec.events[0].ip, address + QStringLiteral(":41213"));
        QCOMPARE(rec.events[2].ip, QStringLiteral("80a:96fe"));
        QTRY_COMPARE_WITH_TIMEOUT(rec.named(QStringLiteral("broadcast")).size(), 1, kavtest::kEventuallyMs);
        const PanelRecorder::Event b = rec.named(QStringLiteral("broadcast")).first();
        QCOMPARE(b.command, 0x8080);
        QCOMPARE(b.block, head + fill55(27));
        QVERIFY(b.ip.isEmpty()); // no device selected
        // Qt's coarse timers may fire up to 5 % early.
        QVERIFY2(b.ms >= fastTiming().broadcastDelayMs * 95 / 100, qPrintable(QString::number(b.ms)));
    }

    void usbProbe_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("device present") << true;
        QTest::newRow("no device") << false;
    }

    void usbProbe()
    {
        QFETCH(bool, opens);
        DestinationForm panel(nullptr, fastTiming());
        // Two addresses, yet the USB block below carries the first one (ff c0 a8 01 64), because
        // the USB probe is made only at the start of the search.
        panel.SetAddressSource([] { return addresses({"192.168.1.100", "10.0.0.1"}); });
        PanelRecorder rec(&panel);
        rec.usbOpens = opens;
        panel.startSearch();
        // Read with no waiting: when the open succeeds, the USB broadcast is emitted inside
        // startSearch.
        const auto usb = rec.named(QStringLiteral("usb broadcast"));
        QCOMPARE(usb.size(), opens ? 1 : 0);
        if (opens) {
            QCOMPARE(usb[0].command, 0x8080);
            QCOMPARE(usb[0].ip, QStringLiteral("32"));
            QCOMPARE(usb[0].block, QByteArray::fromHex("ffc0a80164") + fill55(27));
        }
    }

    // Two addresses, nobody answers: each gets its bind and its broadcast, the progress starts
    // again for the second, and the search ends after two search periods.
    void twoAddressesWithoutDevice()
    {
        const DiscoveryTiming t = fastTiming();
        DestinationForm panel(nullptr, t);
        panel.SetAddressSource([] { return addresses({"192.168.1.100", "10.77.0.1"}); });
        PanelRecorder rec(&panel);
        panel.startSearch();
        QVERIFY(panel.Searching());
        QTRY_VERIFY_WITH_TIMEOUT(!panel.Searching(), kavtest::kEventuallyMs);
        const qint64 endedAt = rec.clock.elapsed();
        // The second address gets only its bind and its broadcast; the search signal and the USB
        // probe belong to the start of the search.
        QCOMPARE(rec.names(), (QStringList{"bind", "search", "usb open", "broadcast", "bind", "broadcast"}));
        QCOMPARE(rec.events[4].ip, QStringLiteral("10.77.0.1:41213"));
        QCOMPARE(rec.events[5].block.left(5), QByteArray::fromHex("ff0a4d0001"));
        // The progress started again from 0 at the second bind: at most one step per 5 ms
        // tick had passed when its broadcast left 40 ms later.
        QVERIFY2(rec.events[5].progress < 10, qPrintable(QString::number(rec.events[5].progress)));
        // Qt's coarse timers may fire up to 5 % early.
        QVERIFY2(rec.events[4].ms >= t.searchAddressMs * 95 / 100,
                 qPrintable(QString::number(rec.events[4].ms)));
        // With 300 ms per address the search lasts at least 2 × 300 × 95 / 100 = 570 ms.
        QVERIFY(endedAt >= 2 * t.searchAddressMs * 95 / 100);
        QVERIFY(panel.SearchProgress()->isHidden());
        // The index has run past both addresses; it is 2 for a list of two.
        QCOMPARE(panel.CurrentAddressIndex(), 2);
    }

    void announcementEndsSearch_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<bool>("ends");
        // Only a network device ends the search. A "USB" entry fills a row but lets the search go
        // on; an empty address fills no row and does not end it.
        QTest::newRow("network device") << "10.77.0.50" << true;
        QTest::newRow("USB device") << "USB" << false;
        QTest::newRow("empty device list") << QString() << false;
    }

    void announcementEndsSearch()
    {
        QFETCH(QString, ip);
        QFETCH(bool, ends);
        DestinationForm panel(nullptr, fastTiming());
        panel.SetAddressSource([] { return addresses({"192.168.1.100", "10.77.0.1"}); });
        PanelRecorder rec(&panel);
        panel.startSearch();
        announce(panel, ip, 1);
        QCOMPARE(panel.Searching(), !ends);
        QCOMPARE(panel.MachineList()->Rows()[0]->IsUsed(), !ip.isEmpty());
        // Waits one search period plus 100 ms, long enough for a second bind to appear if the
        // search went on.
        QTest::qWait(fastTiming().searchAddressMs + 100);
        QTRY_COMPARE_WITH_TIMEOUT(rec.named(QStringLiteral("bind")).size(), ends ? 1 : 2, kavtest::kEventuallyMs);
    }

    // Refresh during a search starts again from the first address, clears the lists again
    // and leaves no broadcast of the abandoned run behind.
    void refreshRestartsSearch()
    {
        DiscoveryTiming t = fastTiming();
        t.searchAddressMs = 10 * kavtest::kEventuallyMs; // the second address never comes up here
        DestinationForm panel(nullptr, t);
        panel.SetAddressSource([] { return addresses({"192.168.1.100", "10.77.0.1"}); });
        PanelRecorder rec(&panel);
        panel.startSearch();
        // A USB entry fills row 0 without ending the search, so the refresh below has something to
        // clear.
        announce(panel, QStringLiteral("USB"), 1);
        QTest::qWait(10);
        // Events from this index on belong to the restarted run.
        const int refreshedAt = rec.events.size();
        panel.RefreshButton()->click();
        QVERIFY(!panel.MachineList()->Rows()[0]->IsUsed());
        QCOMPARE(panel.CurrentAddressIndex(), 0);
        // A slow machine may have let the first run's broadcast leave before the refresh;
        // none may follow it.
        const auto broadcastsSince = [&rec](int from) {
            int n = 0;
            for (int i = from; i < rec.events.size(); ++i)
                n += rec.events[i].what == QLatin1String("broadcast") ? 1 : 0;
            return n;
        };
        QTRY_COMPARE_WITH_TIMEOUT(broadcastsSince(refreshedAt), 1, kavtest::kEventuallyMs);
        // Waits one more broadcast delay to show that no second broadcast follows the restart's
        // own.
        QTest::qWait(t.broadcastDelayMs);
        QCOMPARE(broadcastsSince(refreshedAt), 1);
        // Two search signals, one per start; each one clears the lists.
        QCOMPARE(rec.named(QStringLiteral("search")).size(), 2);
        QCOMPARE(rec.named(QStringLiteral("bind")).size(), 2);
        QCOMPARE(rec.named(QStringLiteral("bind")).last().ip, QStringLiteral("192.168.1.100:41213"));
    }

    void cancelEndsOnlyTheProgress()
    {
        DestinationForm panel(nullptr, fastTiming());
        panel.SetAddressSource([] { return addresses({"192.168.1.100", "10.77.0.1"}); });
        PanelRecorder rec(&panel);
        panel.startSearch();
        auto *cancel = panel.SearchProgress()->findChild<QPushButton *>();
        QVERIFY(cancel);
        cancel->click();
        // Cancel only sets the progress to full; the address walk goes on.
        QCOMPARE(panel.ProgressCount(), DestinationForm::kProgressTicks);
        QVERIFY(panel.Searching());
        // A second broadcast shows that the walk reached the second address after the cancel.
        QTRY_COMPARE_WITH_TIMEOUT(rec.named(QStringLiteral("broadcast")).size(), 2, kavtest::kEventuallyMs);
        QVERIFY(!panel.SearchProgress()->wasCanceled());
        // The next address's progress counted again from 0.
        QVERIFY(rec.named(QStringLiteral("broadcast")).last().progress < DestinationForm::kProgressTicks);
    }

    // The top device is selected in the device plug-ins before its inquiry is queued;
    // inquiry and heart-beat carry 32 bytes 0x55 and nothing else.
    void selectionBeforeInquiryAndHeartBeat()
    {
        DiscoveryTiming t = fastTiming();
        // Heart-beats every 20 ms, and a watchdog so long that the row cannot go off line during
        // the test.
        t.heartBeatMs = 20;
        t.watchdogMs = 100000;
        DestinationForm panel(nullptr, t);
        PanelRecorder rec(&panel);
        announce(panel, QStringLiteral("10.77.0.50"), 1);
        // Both come from inside announce: the select is emitted before the inquiry 0x8082 is sent.
        QCOMPARE(rec.names().mid(0, 2), (QStringList{"select", "send"}));
        QCOMPARE(rec.events[0].ip, QStringLiteral("10.77.0.50"));
        QCOMPARE(rec.events[1].ip, QStringLiteral("10.77.0.50"));
        QCOMPARE(rec.events[1].command, 0x8082);
        QCOMPARE(rec.events[1].block, fill55());
        // After waiting for at least three sends, the last one is checked as a heart-beat 0x8200.
        QTRY_VERIFY_WITH_TIMEOUT(rec.named(QStringLiteral("send")).size() >= 3, kavtest::kEventuallyMs);
        const PanelRecorder::Event beat = rec.named(QStringLiteral("send")).last();
        QCOMPARE(beat.command, 0x8200);
        QCOMPARE(beat.ip, QStringLiteral("10.77.0.50"));
        QCOMPARE(beat.block, fill55());
    }

    void sendCmdDestination_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("expected");
        // An explicit address wins; an empty one falls back to the selected device; with no device
        // selected the send is dropped.
        QTest::newRow("given address") << true << "10.0.0.9" << "10.0.0.9";
        QTest::newRow("selected device") << true << QString() << "10.77.0.50";
        QTest::newRow("no device: dropped") << false << QString() << QString();
    }

    void sendCmdDestination()
    {
        QFETCH(bool, selected);
        QFETCH(QString, ip);
        QFETCH(QString, expected);
        DestinationForm panel;
        if (selected)
            announce(panel, QStringLiteral("10.77.0.50"), 1);
        PanelRecorder rec(&panel);
        // Sent with a null block, so the recorded block is empty; only the destination is checked.
        panel.sendCmd(nullptr, 0x8200, 0, ip);
        const auto sends = rec.named(QStringLiteral("send"));
        // A null expected address means that no send may be recorded.
        QCOMPARE(sends.size(), expected.isNull() ? 0 : 1);
        if (!expected.isNull())
            QCOMPARE(sends[0].ip, expected);
    }

    void hubReportsReachTheList()
    {
        DestinationForm panel(nullptr, fastTiming());
        announce(panel, QStringLiteral("10.77.0.50"), 1);
        MachineCell *row = panel.MachineList()->Rows()[0];
        // Set off line by hand; any datagram the hub reports from that address brings the row back
        // and starts an inquiry.
        row->SetOnline(false);
        panel.On_sigHpsEvent(QStringLiteral("10.77.0.50"));
        QVERIFY(row->IsOnline());
        QVERIFY(panel.MachineList()->InquiryRunning());
    }

    // The selected device heard again after it went off line is inquired again once the hub's
    // word on it is over, and not when that word was its acknowledgement of an inquiry (one its
    // plug-in asked while it was silent): the answer to that one covers what it did meanwhile.
    void reinquiryOfADeviceHeardAgain_data()
    {
        QTest::addColumn<QString>("acknowledged"); // "<address> <command>", or empty
        QTest::addColumn<int>("inquiries");
        QTest::newRow("a reply") << QString() << 1;
        QTest::newRow("a heart-beat acknowledged") << "10.77.0.50 8200" << 1;
        QTest::newRow("an inquiry acknowledged") << "10.77.0.50 8082" << 0;
        QTest::newRow("another device's inquiry acknowledged") << "10.77.0.51 8082" << 1;
    }

    void reinquiryOfADeviceHeardAgain()
    {
        QFETCH(QString, acknowledged);
        QFETCH(int, inquiries);
        DestinationForm panel(nullptr, fastTiming());
        announce(panel, QStringLiteral("10.77.0.50"), 1);
        announce(panel, QStringLiteral("10.77.0.51"), 2);
        // Ends the first device's inquiry, so that a later inquiry of it can be queued.
        panel.MachineList()->On_SigUIRefreshRequstCmdEnd(QStringLiteral("10.77.0.50"));
        MachineCell *row = panel.MachineList()->Rows()[0];
        // Two watchdog expiries with nothing heard in between take the row off line.
        row->On_HeartBeatOnLine();
        row->On_HeartBeatOnLine();
        QVERIFY(!row->IsOnline());
        // Made only now, so that only what follows the hub's report is recorded.
        PanelRecorder rec(&panel);

        // As the hub tells of a datagram: the sign of life, then what was acknowledged.
        panel.On_sigHpsEvent(QStringLiteral("10.77.0.50"));
        QVERIFY(row->IsOnline());
        if (!acknowledged.isEmpty()) {
            QByteArray block = fill55();
            panel.On_SigCmdAcknowledged(acknowledged.section(' ', 0, 0),
                                        DWORD(acknowledged.section(' ', 1).toUInt(nullptr, 16)),
                                        reinterpret_cast<BYTE *>(block.data()));
        }
        QVERIFY(rec.events.isEmpty()); // nothing inside the hub's emission
        // Any re-inquiry is queued; it is sent only once the event loop runs.
        QCoreApplication::processEvents();
        const auto sends = rec.named(QStringLiteral("send"));
        QCOMPARE(sends.size(), inquiries);
        for (const PanelRecorder::Event &e : sends) {
            QCOMPARE(e.ip, QStringLiteral("10.77.0.50"));
            QCOMPARE(e.command, 0x8082);
        }
        // A re-inquiry reuses the existing selection and emits no new select.
        QVERIFY(rec.named(QStringLiteral("select")).isEmpty());
    }

    void bottomBar()
    {
        DestinationForm panel;
        QSignalSpy hide(&panel, &DestinationForm::sig_HideCheck);
        panel.OperateButton(1)->click();
        QCOMPARE(hide.count(), 1);
        QCOMPARE(hide.first().at(0).toBool(), false);
        QVERIFY(!panel.MachineList()->isHidden());
        QVERIFY(!panel.OperateButton(0)->isHidden());
        panel.OperateButton(0)->click();
        // Button 0 leaves sig_HideCheck alone; the count stays at the one from button 1.
        QCOMPARE(hide.count(), 1);
    }

    void language_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("listTitle");
        // Languages 0, 1 and 2 load the English, Chinese and ChineseTrad files. Any other value
        // installs none, and the labels return to the built-in simplified Chinese text.
        QTest::newRow("English") << 0 << true << "Equipment List";
        QTest::newRow("simplified Chinese") << 1 << true << "设备列表";
        QTest::newRow("traditional Chinese") << 2 << true << "設備列表";
        QTest::newRow("3: none") << 3 << false << "设备列表";
        QTest::newRow("unknown: none") << 7 << false << "设备列表";
    }

    void language()
    {
        QFETCH(int, language);
        QFETCH(bool, installed);
        QFETCH(QString, listTitle);
        TempProgramFolder folder;
        // Copies the three .qm files from the build's language folder into Language/ under the
        // temporary program folder, where the panel looks for them.
        for (const char *name : {"English", "Chinese", "ChineseTrad"}) {
            const QString file = QStringLiteral("LED_Destination_%1.qm").arg(QLatin1String(name));
            QFile qm(QStringLiteral(KAV_LANGUAGE_DIR "/") + file);
            QVERIFY2(qm.open(QIODevice::ReadOnly), qPrintable(qm.fileName()));
            QVERIFY(folder.write(QStringLiteral("Language/") + file, qm.readAll()));
        }
        DestinationForm panel;
        // A Chinese translator is installed first, so the unknown-language rows show that a later
        // change removes it.
        panel.On_sigLanguageChange(LANGUAGE_CHINESE); // something installed before
        panel.On_sigLanguageChange(static_cast<LANGUAGE_TYPE>(language));
        QCOMPARE(DestinationForm::InstalledTranslator() != nullptr, installed);
        QCOMPARE(panel.findChild<QLabel *>(QStringLiteral("EQUIPMENTLIST"))->text(), listTitle);
    }

    void missingLanguageFile()
    {
        // The program folder has no Language files, so the switch installs nothing and the
        // built-in texts remain.
        TempProgramFolder folder;
        DestinationForm panel;
        panel.On_sigLanguageChange(LANGUAGE_ENGLISH);
        QVERIFY(!DestinationForm::InstalledTranslator());
        QCOMPARE(panel.OperateButton(0)->text(), QStringLiteral("添加设备"));
    }
};

QTEST_MAIN(TestDestinationForm)
#include "tst_destinationform.moc"
