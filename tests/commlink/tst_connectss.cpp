/*
 * Checks how ConnectHub wires a plug-in object to a fake hub by selector number, each selector
 * pairing with one signal or slot signature. The test fires every path once so that only the wired
 * one leaves a trace. PluginSide records each slot call as a text line. The sender's snapshot, the
 * fake USB port and the fake UDP link supply the other traces, which are joined and compared with
 * the row's expected effect. Further tests check that wiring twice delivers twice and that a
 * mismatched signature connects nothing.
 */
#include <QtTest>

#include "commlinkfakes.h"
#include "frame.h"
#include "hubwiring.h"
#include "middlehandler.h"

// A plug-in's object as the host hands it to the wiring: the signals and slots spelled as the
// plug-ins spell them.
class PluginSide : public QObject
{
    Q_OBJECT
public:
    // Each slot appends one line here; the tests compare these lines, in order, with expected
    // text.
    QStringList got;

signals:
    void SigSendUdpLongCmd(WORD cmdType, BYTE *cmdParam, BYTE totalIdx, QString destIp);
    void SigSendCmd(QString destIp, WORD comdtype, BYTE *cmdParam);
    // The two SigSendCmd overloads differ only by the trailing int, so the exact signature decides
    // whether selector 1 or 2 gets wired.
    void SigSendCmd(QString destIp, WORD comdtype, BYTE *cmdParam, int is_USB);
    void SigSetBroadcastLocalIpPort(QString ip, ushort port);
    void SigSetUsbBroadcastLocalIpPort(WORD wVID, WORD wPID, bool *is_usb);
    void SigSendBroadcastCmd(WORD Type, BYTE *cmdparam, QString ipAddr);
    void SigSend_USB_BroadcastCmd(WORD CmdId, BYTE *cmdParam, BYTE CmdLen);

public slots:
    void On_SigMachineIpInfo(QString ip, BYTE *mac, uint type, uint id)
    {
        // The MAC is shown only as 1 or 0 for present or absent. So the selector 5 row's "ip  0 0
        // 0" is an empty ip, a null MAC and zero type and id.
        got << QStringLiteral("ip %1 %2 %3 %4").arg(ip).arg(mac ? 1 : 0).arg(type).arg(id);
    }
    void On_sigHpsEvent(QString ip) { got << QStringLiteral("hps %1").arg(ip); }
    // The command prints in hex and the first payload byte in decimal. "901 9" is command 0x0901
    // with payload byte 9.
    void OnMachineData(QString ip, DWORD cmd, BYTE *buff) { got << QStringLiteral("data %1 %2 %3").arg(ip).arg(cmd, 0, 16).arg(buff[0]); }
    void OnRequestEnd(QString ip) { got << QStringLiteral("end %1").arg(ip); }
    void OnCmdDiscarded(QString ip, DWORD cmd, BYTE *buff) { got << QStringLiteral("discarded %1 %2 %3").arg(ip).arg(cmd, 0, 16).arg(buff[0]); }
    // Only the last MAC byte is printed, which is 6 for the MAC the test emits.
    void OnAddressConflict(QString ip, BYTE *mac, QString claimed) { got << QStringLiteral("conflict %1 %2 %3").arg(ip).arg(mac[5]).arg(claimed); }
    void OnAddressClaimed(QString ip, BYTE *mac) { got << QStringLiteral("claimed %1 %2").arg(ip).arg(mac[5]); }
    void OnListFull(int refused) { got << QStringLiteral("list full %1").arg(refused); }
    void OnCmdAcknowledged(QString ip, DWORD cmd, BYTE *buff)
    {
        got << QStringLiteral("acknowledged %1 %2 %3").arg(ip).arg(cmd, 0, 16).arg(buff[0]);
    }
};

class TestConnectSS : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives a selector, the signature handed with it and the expected trace. "none" means
    // ConnectHub must refuse and nothing may be observed, as for selectors 3, 4 and 18.
    void eachSelectorDelivers_data()
    {
        QTest::addColumn<int>("selector");
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<QString>("effect");
        QTest::newRow("0 long command") << 0 << QByteArray(SIGNAL(SigSendUdpLongCmd(WORD,BYTE*,BYTE,QString))) << "queued long";
        QTest::newRow("1 command") << 1 << QByteArray(SIGNAL(SigSendCmd(QString,WORD,BYTE*))) << "queued short";
        QTest::newRow("2 command with USB flag") << 2 << QByteArray(SIGNAL(SigSendCmd(QString,WORD,BYTE*,int))) << "usb write";
        QTest::newRow("3 nothing") << 3 << QByteArray(SIGNAL(SigSendCmd(QString,WORD,BYTE*))) << "none";
        QTest::newRow("4 nothing") << 4 << QByteArray(SIGNAL(SigSendCmd(QString,WORD,BYTE*))) << "none";
        QTest::newRow("5 announcements") << 5 << QByteArray(SLOT(On_SigMachineIpInfo(QString,BYTE*,uint,uint))) << "ip  0 0 0";
        QTest::newRow("6 sign of life") << 6 << QByteArray(SLOT(On_sigHpsEvent(QString))) << "hps 10.0.0.5";
        QTest::newRow("7 replies") << 7 << QByteArray(SLOT(OnMachineData(QString,DWORD,BYTE*))) << "data 10.0.0.5 901 9";
        QTest::newRow("8 bind") << 8 << QByteArray(SIGNAL(SigSetBroadcastLocalIpPort(QString,ushort))) << "bound 10.77.0.1:41213";
        QTest::newRow("9 USB open") << 9 << QByteArray(SIGNAL(SigSetUsbBroadcastLocalIpPort(WORD,WORD,bool*))) << "usb open 80a:96fe";
        QTest::newRow("10 broadcast") << 10 << QByteArray(SIGNAL(SigSendBroadcastCmd(WORD,BYTE*,QString))) << "broadcast";
        QTest::newRow("11 USB broadcast") << 11 << QByteArray(SIGNAL(SigSend_USB_BroadcastCmd(WORD,BYTE*,BYTE))) << "usb write";
        QTest::newRow("12 end of inquiry") << 12 << QByteArray(SLOT(OnRequestEnd(QString))) << "end 10.0.0.5";
        // The processor is named by its MAC built from Owner(7), with the given-up command 0x0403
        // and payload byte 9.
        QTest::newRow("13 discarded command") << 13 << QByteArray(SLOT(OnCmdDiscarded(QString,DWORD,BYTE*)))
                                              << "discarded 00-00-00-00-00-07 403 9";
        QTest::newRow("14 address conflict") << 14 << QByteArray(SLOT(OnAddressConflict(QString,BYTE*,QString)))
                                             << "conflict 10.0.0.5 6 10.0.0.6";
        QTest::newRow("15 acknowledged command")
            << 15 << QByteArray(SLOT(OnCmdAcknowledged(QString,DWORD,BYTE*)))
            << "acknowledged 10.0.0.9 805 9 | acknowledged 10.0.0.9 8200 9";
        QTest::newRow("16 address claimed") << 16 << QByteArray(SLOT(OnAddressClaimed(QString,BYTE*)))
                                            << "claimed 10.0.0.5 6";
        // The 3 is the count emitted with SigListFull.
        QTest::newRow("17 list full") << 17 << QByteArray(SLOT(OnListFull(int))) << "list full 3";
        QTest::newRow("18 nothing") << 18 << QByteArray(SLOT(OnRequestEnd(QString))) << "none";
    }

    void eachSelectorDelivers()
    {
        QFETCH(int, selector);
        QFETCH(QByteArray, signature);
        QFETCH(QString, effect);
        kavtest::ManualClock clock;
        kavtest::FakeUdpLink *udp = nullptr;
        kavtest::FakeUsbPort *usb = nullptr;
        // makeFakeHub fills udp and usb with the fakes it built. The manual clock lets the test
        // move time itself.
        auto hub = kavtest::makeFakeHub(&udp, &usb, &clock);
        PluginSide plugin;
        // ConnectHub must succeed exactly when the row expects some effect.
        const bool connected = ConnectHub(hub.get(), unsigned(selector), &plugin, signature.constData());
        QCOMPARE(connected, effect != QLatin1String("none"));

        // Drive every path once; only the connected one may have an effect.
        QByteArray params(int(Frame::kLongPayloadLen), '\x09');
        // The payload is filled with 9 so every slot's first-byte field reads 9. Its long-payload
        // length leaves enough bytes for any command the test sends.
        BYTE *p = reinterpret_cast<BYTE *>(params.data());
        // Starts true so the selector 9 check can see the hub clear it.
        bool usbFlag = true;
        emit plugin.SigSendUdpLongCmd(0x0403, p, 1, QStringLiteral("10.0.0.5"));
        emit plugin.SigSendCmd(QStringLiteral("10.0.0.5"), 0x0801, p);
        emit plugin.SigSendCmd(QStringLiteral("10.0.0.5"), 0x0801, p, 1);
        emit plugin.SigSetBroadcastLocalIpPort(QStringLiteral("10.77.0.1"), 41213);
        emit plugin.SigSetUsbBroadcastLocalIpPort(0x080A, 0x96FE, &usbFlag);
        emit plugin.SigSendBroadcastCmd(0x0032, p, QString());
        emit plugin.SigSend_USB_BroadcastCmd(0x8080, p, 32);
        hub->On_InquireTimer();
        hub->On_ReadData(kavtest::shortFrameBytes(0x0901, QByteArray(1, '\x09')), QStringLiteral("10.0.0.5"));
        hub->On_ReadData(kavtest::shortFrameBytes(0x0600), QStringLiteral("10.0.0.5"));
        // A long frame given up (kept for a processor that had no address for as long as the
        // resends take): the hub takes it (as before each command) and tells it from the event
        // loop, naming the processor by its MAC (it is listed at no address).
        hub->sender().QueueLongCmd(0x0403, p, 1, FrameSender::Owner(7));
        // Moving the clock 12000 ms on lets SendTick give up the long frame queued for Owner(7).
        // processEvents then runs the event loop that delivers the report.
        clock.advance(4 * 3000);
        hub->sender().SendTick();
        hub->SendOwedInquiries();
        QCoreApplication::processEvents();
        BYTE mac[6] = {0, 1, 2, 3, 4, 6};
        // These hub signals are emitted directly, so selectors 14, 16 and 17 are checked without
        // any frame.
        emit hub->SigAddressConflict(QStringLiteral("10.0.0.5"), mac, QStringLiteral("10.0.0.6"));
        emit hub->SigAddressClaimed(QStringLiteral("10.0.0.5"), mac);
        emit hub->SigListFull(3);

        // Slot lines come first, then the traces from the sender state, the fakes and the link, in
        // a fixed order matching the rows.
        QStringList seen = plugin.got;
        const FrameSender::State st = hub->sender().Snapshot();
        if (st.longPending)
            seen << QStringLiteral("queued long");
        if (st.shortPending)
            seen << QStringLiteral("queued short");
        if (!usb->writes.isEmpty())
            seen << QStringLiteral("usb write");
        if (!udp->setLocalCalls.isEmpty())
            seen << QStringLiteral("bound ") + udp->setLocalCalls.join(',');
        for (const auto &o : usb->opens)
            seen << QStringLiteral("usb open %1:%2").arg(o.first, 0, 16).arg(o.second, 0, 16);
        if (udp->sentCount() > 0)
            seen << QStringLiteral("broadcast");
        if (selector == 9)
            QVERIFY(!usbFlag); // the fake port finds no device; the caller's flag says so

        // The frame sent last acknowledged by the address it went to (a command to a
        // destination no processor is known at, unless the plug-in queued one first).
        const int told = plugin.got.size();
        hub->sender().QueueShortCmd(0x0805, p, QStringLiteral("10.0.0.9"));
        // The queued command is sent through the fake link, whose last datagram holds its bytes
        // and destination for the acknowledgement.
        hub->sender().MakeReady();
        hub->sender().SendTick();
        const QVector<kavtest::SentDatagram> sent = udp->sent();
        QVERIFY(!sent.isEmpty());
        const QByteArray ack = kavtest::ackParamsFor(sent.last().bytes);
        // The reply comes from the address the datagram went to, so it matches the frame sent
        // last.
        hub->On_ReadData(kavtest::shortFrameBytes(Frame::CmdAck, ack), sent.last().toText());
        // A heart-beat acknowledged is told too: the processor is there again.
        hub->sender().QueueShortCmd(Frame::CmdHeartBeat, p, QStringLiteral("10.0.0.9"));
        hub->sender().SendTick();
        const QByteArray beat = udp->sent().last().bytes;
        hub->On_ReadData(kavtest::shortFrameBytes(Frame::CmdAck, kavtest::ackParamsFor(beat)),
                         QStringLiteral("10.0.0.9"));
        // Sign-of-life lines after the mark are dropped, so the selector 6 row sees only its one
        // line from the 0x0901 frame at 10.0.0.5.
        for (const QString &line : plugin.got.mid(told)) {
            if (!line.startsWith(QLatin1String("hps ")))
                seen << line;
        }
        // A "none" row must leave nothing at all, so it is compared with an empty string.
        QCOMPARE(seen.join(" | "), effect == QLatin1String("none") ? QString() : effect);
    }

    // Two identical connections are both kept, so one frame reaches the slot twice.
    void repeatedWiringDeliversTwice()
    {
        kavtest::ManualClock clock;
        auto hub = kavtest::makeFakeHub(nullptr, nullptr, &clock);
        PluginSide plugin;
        QVERIFY(ConnectHub(hub.get(), 6, &plugin, SLOT(On_sigHpsEvent(QString))));
        QVERIFY(ConnectHub(hub.get(), 6, &plugin, SLOT(On_sigHpsEvent(QString))));
        hub->On_ReadData(kavtest::shortFrameBytes(0x0901), QStringLiteral("10.0.0.5"));
        QCOMPARE(plugin.got, QStringList({"hps 10.0.0.5", "hps 10.0.0.5"}));
    }

    void mismatchedSignatureConnectsNothing()
    {
        kavtest::ManualClock clock;
        auto hub = kavtest::makeFakeHub(nullptr, nullptr, &clock);
        PluginSide plugin;
        // Qt's connect warns about the incompatible arguments; the test expects that warning and a
        // refusal from ConnectHub.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QObject::connect: Incompatible sender/receiver arguments"));
        QVERIFY(!ConnectHub(hub.get(), 6, &plugin, SLOT(OnMachineData(QString,DWORD,BYTE*))));
    }
};

QTEST_GUILESS_MAIN(TestConnectSS)
#include "tst_connectss.moc"
