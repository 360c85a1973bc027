#include <QtTest>

#include "commlinkfakes.h"
#include "frame.h"
#include "middlehandler.h"
#include "eventually.h"

using kavtest::FakeUdpLink;
using kavtest::FakeUsbPort;

namespace {

const QString kDest = QStringLiteral("10.0.0.5");

// A hub on fake transports with a hand-moved clock; the test runs the sender's steps.
struct Rig {
    kavtest::ManualClock clock;
    FakeUdpLink *udp = nullptr;
    FakeUsbPort *usb = nullptr;
    std::unique_ptr<MiddleHandler> hub;

    Rig() { hub = kavtest::makeFakeHub(&udp, &usb, &clock); }
    FrameSender &sender() { return hub->sender(); }
    void tick() { sender().SendTick(); }

    // The discovery broadcast makes the idle sender ready; its own datagram is forgotten.
    void makeReady()
    {
        hub->On_SigSendBroadcastCmd(Frame::CmdDiscover, nullptr, QString());
        udp->clearSent();
    }
    void queueShort(int tag, const QString &dest = kDest)
    {
        QByteArray p(32, '\x55');
        p[0] = char(tag);
        hub->On_SendUdpCmd(dest, WORD(0x0801 + tag % 3), reinterpret_cast<BYTE *>(p.data()));
    }
    void queueLong(int tag, const QString &dest = kDest)
    {
        QByteArray payload(static_cast<int>(Frame::kLongPayloadLen), char(tag));
        hub->On_SendUdpLongCmd(0x0403, reinterpret_cast<BYTE *>(payload.data()), BYTE(tag), dest);
    }
    QByteArray lastSent() const { return udp->sent().last().bytes; }
    void ackLast(const QString &from = kDest)
    {
        hub->On_ReadData(kavtest::shortFrameBytes(Frame::CmdAck, kavtest::ackParamsFor(lastSent())), from);
    }
    // Tag of a sent frame: parameter byte 0 of a short frame, the index byte of a long one.
    static int tagOf(const QByteArray &f)
    {
        return f.size() == int(Frame::kShortLen) ? int(BYTE(f[6])) : int(BYTE(f[10]));
    }
    static QChar kindOf(const QByteArray &f)
    {
        return f.size() == int(Frame::kShortLen) ? QLatin1Char('S') : QLatin1Char('L');
    }
};

} // namespace

class TestSender : public QObject
{
    Q_OBJECT
private slots:
    void sendsInOrderOneInFlight_data()
    {
        QTest::addColumn<QString>("queued");
        QTest::addColumn<QString>("sent");
        QTest::newRow("short frames") << "SSSS" << "SSSS";
        QTest::newRow("long frames") << "LLL" << "LLL";
        QTest::newRow("short frames go before long ones") << "LSLS" << "SSLL";
    }

    void sendsInOrderOneInFlight()
    {
        QFETCH(QString, queued);
        QFETCH(QString, sent);
        Rig rig;
        for (int i = 0; i < queued.size(); ++i) {
            if (queued[i] == QLatin1Char('S'))
                rig.queueShort(i);
            else
                rig.queueLong(i);
        }
        rig.makeReady();
        QString kinds;
        QList<int> tags;
        for (int i = 0; i < queued.size(); ++i) {
            rig.tick();
            rig.tick(); // a second step sends nothing while the frame waits for its acknowledgement
            QCOMPARE(rig.udp->sentCount(), i + 1);
            const kavtest::SentDatagram d = rig.udp->sent().last();
            QCOMPARE(d.toText(), kDest);
            QCOMPARE(int(d.to.port), 41213);
            kinds += Rig::kindOf(d.bytes);
            tags << Rig::tagOf(d.bytes);
            rig.ackLast();
        }
        QCOMPARE(kinds, sent);
        // Within each kind the queue order holds.
        QList<int> shortTags, longTags;
        for (int i = 0; i < tags.size(); ++i)
            (kinds[i] == QLatin1Char('S') ? shortTags : longTags) << tags[i];
        QVERIFY(std::is_sorted(shortTags.begin(), shortTags.end()));
        QVERIFY(std::is_sorted(longTags.begin(), longTags.end()));
        rig.tick();
        QCOMPARE(rig.udp->sentCount(), queued.size());
    }

    // A script of queued frames and sender steps: S a short command, L a long one, H a
    // heart-beat to the processor, h one to another processor, t a sender step, a the
    // acknowledgement of the frame last sent, w the resend period passing.
    void heartBeatsLeaveNext_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("sent");
        QTest::newRow("idle rings: at once") << "Hta" << "H";
        QTest::newRow("ahead of waiting commands, behind the one in flight") << "SSStHatatata" << "SHSS";
        QTest::newRow("ahead of long frames too") << "LLtHatata" << "LHL";
        QTest::newRow("a second to the device adds nothing") << "SStHHatatata" << "SHS";
        QTest::newRow("one each to two devices") << "SStHhHatatatata" << "SHhS";
        QTest::newRow("a further one once the first was acknowledged") << "SStHataHtata" << "SHHS";
        QTest::newRow("a further one while the first is in flight follows it") << "SStHatHatata" << "SHHS";
        QTest::newRow("resent until acknowledged, then the rings go on") << "SHtwtata" << "HHS";
    }

    void heartBeatsLeaveNext()
    {
        QFETCH(QString, script);
        QFETCH(QString, sent);
        Rig rig;
        rig.makeReady();
        QByteArray beat(32, '\x55');
        for (const QChar c : script) {
            switch (c.toLatin1()) {
            case 'S': rig.queueShort(0); break;
            case 'L': rig.queueLong(0); break;
            case 'H': rig.hub->On_SendUdpCmd(kDest, Frame::CmdHeartBeat, reinterpret_cast<BYTE *>(beat.data())); break;
            case 'h': rig.hub->On_SendUdpCmd(QStringLiteral("10.0.0.6"), Frame::CmdHeartBeat, reinterpret_cast<BYTE *>(beat.data())); break;
            case 't': rig.tick(); break;
            case 'a': rig.ackLast(rig.udp->sent().last().toText()); break;
            case 'w': rig.clock.advance(3000); break;
            default: QFAIL("unknown step");
            }
        }
        QString kinds;
        for (const kavtest::SentDatagram &d : rig.udp->sent()) {
            const bool beatFrame = d.bytes.size() == int(Frame::kShortLen)
                && (BYTE(d.bytes[4]) | BYTE(d.bytes[5]) << 8) == Frame::CmdHeartBeat;
            kinds += beatFrame ? (d.toText() == kDest ? QLatin1Char('H') : QLatin1Char('h')) : Rig::kindOf(d.bytes);
        }
        QCOMPARE(kinds, sent);
        QVERIFY(!rig.sender().Snapshot().inFlight);
        QCOMPARE(rig.sender().Snapshot().shortPending, 0);
    }

    void resendsThenFlushesOnSilence_data()
    {
        QTest::addColumn<bool>("longFrame");
        QTest::addColumn<int>("queued");
        QTest::addColumn<QString>("discardLine");
        QTest::newRow("short") << false << 1 << QString();
        QTest::newRow("long") << true << 1 << QString();
        QTest::newRow("waiting commands are counted")
            << false << 45 << QStringLiteral("5 waiting commands discarded (to 10.0.0.5)");
    }

    void resendsThenFlushesOnSilence()
    {
        QFETCH(bool, longFrame);
        QFETCH(int, queued);
        QFETCH(QString, discardLine);
        kavtest::CommLinkLog log;
        Rig rig;
        for (int i = 0; i < queued; ++i)
            longFrame ? rig.queueLong(i) : rig.queueShort(i);
        rig.makeReady();
        rig.tick();
        const QByteArray first = rig.lastSent();
        for (int resend = 1; resend <= 3; ++resend) {
            rig.clock.advance(2999);
            rig.tick();
            QCOMPARE(rig.udp->sentCount(), resend);
            rig.clock.advance(1);
            rig.tick();
            QCOMPARE(rig.udp->sentCount(), resend + 1);
            QCOMPARE(rig.lastSent(), first);
        }
        QCOMPARE(log.count(QStringLiteral("Resend the command \n")), 3);
        rig.clock.advance(3000);
        rig.tick();
        QCOMPARE(rig.udp->sentCount(), 4);
        QCOMPARE(log.count(QStringLiteral("The Network is TimeOut\n")), 1);
        if (!discardLine.isEmpty())
            QCOMPARE(log.count(discardLine), 1);
        const FrameSender::State st = rig.sender().Snapshot();
        QVERIFY(st.timedOut);
        QCOMPARE(st.shortPending + st.longPending + st.shortWaiting + st.longWaiting, 0);
        QCOMPARE(st.shortReadIdx + st.shortWriteIdx + st.longReadIdx + st.longWriteIdx, 0);

        // The next command restarts the sender at once.
        rig.queueShort(99);
        rig.tick();
        QCOMPARE(rig.udp->sentCount(), 5);
        QCOMPARE(Rig::tagOf(rig.lastSent()), 99);
    }

    void resendsAreCountedPerFrame()
    {
        Rig rig;
        rig.queueShort(1);
        rig.queueShort(2);
        rig.makeReady();
        rig.tick();
        for (int i = 0; i < 2; ++i) {
            rig.clock.advance(3000);
            rig.tick();
        }
        rig.ackLast();
        rig.tick();
        QCOMPARE(Rig::tagOf(rig.lastSent()), 2);
        // The second frame gets its own three resends before the flush.
        for (int i = 0; i < 3; ++i) {
            rig.clock.advance(3000);
            rig.tick();
        }
        QCOMPARE(rig.udp->sentCount(), 3 + 4);
        QVERIFY(!rig.sender().Snapshot().timedOut);
        rig.clock.advance(3000);
        rig.tick();
        QVERIFY(rig.sender().Snapshot().timedOut);
    }

    void idleStartupCheckIsNoResend()
    {
        kavtest::CommLinkLog log;
        Rig rig;
        rig.queueShort(7);
        rig.clock.advance(2999);
        rig.tick();
        QCOMPARE(rig.udp->sentCount(), 0);
        rig.clock.advance(1);
        rig.tick(); // only makes the sender ready
        rig.tick();
        QCOMPARE(rig.udp->sentCount(), 1);
        QCOMPARE(log.count(QStringLiteral("Resend the command \n")), 0);
        QCOMPARE(rig.sender().Snapshot().resendCount, 0u);
    }

    void acknowledgementMustMatch_data()
    {
        QTest::addColumn<int>("byteToChange"); // -1: none
        QTest::addColumn<QString>("from");     // "USB": over the USB port
        QTest::addColumn<QString>("when");     // "inFlight", "beforeSend", "twice"
        QTest::addColumn<bool>("released");
        QTest::newRow("exact") << -1 << kDest << "inFlight" << true;
        QTest::newRow("checksum byte differs") << 0 << kDest << "inFlight" << false;
        QTest::newRow("command low byte differs") << 1 << kDest << "inFlight" << false;
        QTest::newRow("command high byte differs") << 2 << kDest << "inFlight" << false;
        QTest::newRow("from another processor") << -1 << "10.0.0.6" << "inFlight" << false;
        QTest::newRow("over USB") << -1 << "USB" << "inFlight" << true;
        QTest::newRow("before the frame was sent") << -1 << kDest << "beforeSend" << false;
        QTest::newRow("duplicate releases nothing more") << -1 << kDest << "twice" << true;
    }

    void acknowledgementMustMatch()
    {
        QFETCH(int, byteToChange);
        QFETCH(QString, from);
        QFETCH(QString, when);
        QFETCH(bool, released);
        Rig rig;
        rig.queueShort(1);
        rig.queueShort(2);
        const QByteArray expectedFirst = kavtest::shortFrameBytes(0x0802, [] {
            QByteArray p(32, '\x55');
            p[0] = 1;
            return p;
        }());
        QByteArray ack = kavtest::ackParamsFor(expectedFirst);
        if (byteToChange >= 0)
            ack[byteToChange] = char(ack[byteToChange] + 1);
        const QByteArray ackFrame = kavtest::shortFrameBytes(Frame::CmdAck, ack);
        auto deliver = [&] {
            if (from == QLatin1String("USB"))
                rig.hub->On_ReadUsbData(ackFrame);
            else
                rig.hub->On_ReadData(ackFrame, from);
        };
        rig.makeReady();
        if (when == QLatin1String("beforeSend"))
            deliver();
        rig.tick();
        QCOMPARE(rig.lastSent(), expectedFirst);
        if (when != QLatin1String("beforeSend"))
            deliver();
        if (when == QLatin1String("twice")) {
            rig.tick(); // the second frame goes out
            deliver();  // and the repeated acknowledgement must not release it
        }
        const FrameSender::State st = rig.sender().Snapshot();
        const int expectedRead = released ? 1 : 0;
        QCOMPARE(st.shortReadIdx, expectedRead);
        QCOMPARE(st.shortWriteIdx, 2);
        QCOMPARE(st.shortPending, released ? 1 : 2);
        rig.tick();
        QCOMPARE(rig.udp->sentCount(), released ? 2 : 1);
    }

    void usbBypassesTheRings_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<int>("writes");
        QTest::newRow("address USB") << "three" << 1;
        QTest::newRow("USB flag 1") << "flag1" << 1;
        QTest::newRow("USB flag 0 sends nothing") << "flag0" << 0;
        QTest::newRow("USB broadcast") << "usbBroadcast" << 1;
    }

    void usbBypassesTheRings()
    {
        QFETCH(QString, slot);
        QFETCH(int, writes);
        Rig rig;
        QByteArray p(32, '\x55');
        p[0] = 0x11;
        BYTE *data = reinterpret_cast<BYTE *>(p.data());
        if (slot == QLatin1String("three"))
            rig.hub->On_SendUdpCmd(QStringLiteral("USB"), 0x8082, data);
        else if (slot == QLatin1String("flag1"))
            rig.hub->On_SendUdpCmd(kDest, 0x8082, data, 1);
        else if (slot == QLatin1String("flag0"))
            rig.hub->On_SendUdpCmd(kDest, 0x8082, data, 0);
        else
            rig.hub->On_SigSend_USB_BroadcastCmd(0x8082, data, 32);
        QCOMPARE(rig.usb->writes.size(), writes);
        if (writes)
            QCOMPARE(rig.usb->writes.first(), kavtest::shortFrameBytes(0x8082, p));
        const FrameSender::State st = rig.sender().Snapshot();
        QCOMPARE(st.shortPending + st.shortWaiting, 0);
        rig.makeReady();
        for (int i = 0; i < 6; ++i) {
            rig.tick();
            rig.clock.advance(3000);
        }
        QCOMPARE(rig.udp->sentCount(), 0);
        QCOMPARE(rig.usb->writes.size(), writes);
    }

    void overflowKeepsOrderAndLosesNothing_data()
    {
        QTest::addColumn<bool>("longFrames");
        QTest::addColumn<int>("count");
        QTest::newRow("100 short, ring of 40") << false << 100;
        QTest::newRow("75 long, ring of 30") << true << 75;
    }

    void overflowKeepsOrderAndLosesNothing()
    {
        QFETCH(bool, longFrames);
        QFETCH(int, count);
        Rig rig;
        for (int i = 0; i < count; ++i)
            longFrames ? rig.queueLong(i) : rig.queueShort(i);
        const FrameSender::State st = rig.sender().Snapshot();
        QCOMPARE(longFrames ? st.longPending : st.shortPending, longFrames ? 30 : 40);
        QCOMPARE(longFrames ? st.longWaiting : st.shortWaiting, count - (longFrames ? 30 : 40));
        rig.makeReady();
        for (int i = 0; i < count; ++i) {
            rig.tick();
            QCOMPARE(rig.udp->sentCount(), i + 1);
            QCOMPARE(Rig::tagOf(rig.lastSent()), i);
            rig.ackLast();
        }
        rig.tick();
        QCOMPARE(rig.udp->sentCount(), count);
        const FrameSender::State end = rig.sender().Snapshot();
        QCOMPARE(end.shortPending + end.longPending + end.shortWaiting + end.longWaiting, 0);
    }

    void broadcastCodes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("sent");
        QTest::newRow("0x0032") << 0x0032 << true;
        QTest::newRow("0x0033") << 0x0033 << true;
        QTest::newRow("0x8080 discovery") << 0x8080 << true;
        QTest::newRow("0x8081 is not sent") << 0x8081 << false;
        QTest::newRow("0x0801 is not sent") << 0x0801 << false;
    }

    void broadcastCodes()
    {
        QFETCH(int, type);
        QFETCH(bool, sent);
        Rig rig;
        QByteArray p = QByteArray::fromHex("FFC0A8010A");
        p.append(QByteArray(27, '\x55'));
        rig.hub->On_SigSendBroadcastCmd(WORD(type), reinterpret_cast<BYTE *>(p.data()), kDest);
        QCOMPARE(rig.udp->sentCount(), sent ? 1 : 0);
        if (sent) {
            const kavtest::SentDatagram d = rig.udp->sent().first();
            QCOMPARE(d.toText(), QStringLiteral("255.255.255.255"));
            QCOMPARE(int(d.to.port), 41213);
            QCOMPARE(d.bytes, kavtest::shortFrameBytes(WORD(type), p));
        }
        QCOMPARE(rig.sender().Snapshot().sendReady, type == 0x8080);
    }

    void discoveryDoesNotReleaseAFrameInFlight()
    {
        Rig rig;
        rig.queueShort(1);
        rig.queueShort(2);
        rig.makeReady();
        rig.tick();
        rig.makeReady();
        rig.tick();
        QCOMPARE(rig.udp->sentCount(), 0); // makeReady forgot the first; nothing new went out
        QVERIFY(rig.sender().Snapshot().inFlight);
        QCOMPARE(rig.sender().Snapshot().shortReadIdx, 0);
    }

    void nullParametersKeepTheFill()
    {
        Rig rig;
        rig.makeReady();
        rig.hub->On_SendUdpCmd(kDest, 0x8082, nullptr);
        rig.tick();
        QCOMPARE(rig.lastSent(), kavtest::shortFrameBytes(0x8082));
        QCOMPARE(int(BYTE(rig.lastSent()[38])), 0xBA);
    }

    void unusableCommandsAreDropped_data()
    {
        QTest::addColumn<bool>("longFrame");
        QTest::addColumn<QString>("dest");
        QTest::addColumn<bool>("payload");
        QTest::newRow("long to USB") << true << "USB" << true;
        QTest::newRow("long to empty") << true << "" << true;
        QTest::newRow("long to a host name") << true << "processor.local" << true;
        QTest::newRow("long without payload") << true << "10.0.0.5" << false;
        QTest::newRow("short to empty") << false << "" << true;
        QTest::newRow("short to octet 256") << false << "10.0.0.256" << true;
        QTest::newRow("short to three parts") << false << "10.0.0" << true;
    }

    void unusableCommandsAreDropped()
    {
        QFETCH(bool, longFrame);
        QFETCH(QString, dest);
        QFETCH(bool, payload);
        kavtest::CommLinkLog log;
        Rig rig;
        QByteArray bytes(int(Frame::kLongPayloadLen), '\x01');
        BYTE *data = payload ? reinterpret_cast<BYTE *>(bytes.data()) : nullptr;
        if (longFrame)
            rig.hub->On_SendUdpLongCmd(0x0403, data, 1, dest);
        else
            rig.hub->On_SendUdpCmd(dest, 0x0801, data);
        const FrameSender::State st = rig.sender().Snapshot();
        QCOMPARE(st.shortPending + st.longPending + st.shortWaiting + st.longWaiting, 0);
        QCOMPARE(log.countStarting(longFrame ? QStringLiteral("long command 0x403 dropped")
                                             : QStringLiteral("command 0x801 dropped")),
                 1);
        if (longFrame)
            QCOMPARE(log.count(QStringLiteral("SendUdpCmd LONG--comdtype:403")), 1);
        QCOMPARE(rig.usb->writes.size(), 0);
    }

    // With a tick far longer than the test, frames can only leave because queueing and
    // acknowledging wake the sender thread.
    void senderThreadWakesOnQueueAndAck()
    {
        FakeUdpLink *udp = nullptr;
        auto hub = kavtest::makeFakeHub(&udp, nullptr, nullptr, 60000, 60000);
        FrameSender *sender = &hub->sender();
        udp->onSend = [sender](const kavtest::SentDatagram &d) {
            const QByteArray ack = kavtest::ackParamsFor(d.bytes);
            const QString from = d.toText();
            sender->Acknowledge(reinterpret_cast<const BYTE *>(ack.constData()), &from);
        };
        hub->On_SigSendBroadcastCmd(Frame::CmdDiscover, nullptr, QString());
        for (int i = 0; i < 50; ++i) {
            QByteArray p(32, char(i));
            hub->On_SendUdpCmd(kDest, 0x0801, reinterpret_cast<BYTE *>(p.data()));
        }
        QTRY_COMPARE_WITH_TIMEOUT(udp->sentCount(), 51, kavtest::kEventuallyMs);
        const auto sent = udp->sent();
        for (int i = 0; i < 50; ++i)
            QCOMPARE(int(BYTE(sent[i + 1].bytes[6])), i);
        hub->Shutdown();
        QVERIFY(!hub->sender().IsRunning());
    }

    // The thread on the real clock, with no tick to fall back on and nothing that wakes it
    // in between: the first check after the start makes it ready and sends the frame queued
    // before, each expiry sends it again, the fourth flushes, and the next command leaves at
    // once. A short period keeps the run brief; only the order of events is checked.
    void senderThreadKeepsItsResendClock()
    {
        kavtest::CommLinkLog log;
        FakeUdpLink *udp = nullptr;
        auto hub = kavtest::makeFakeHub(&udp, nullptr, nullptr, 60000, 40);
        QByteArray p(32, char(1));
        hub->On_SendUdpCmd(kDest, 0x0801, reinterpret_cast<BYTE *>(p.data()));
        // The line is logged after the flush, so once it is there the state is final.
        QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral("The Network is TimeOut\n")), 1, kavtest::kEventuallyMs);
        QVERIFY(hub->sender().Snapshot().timedOut);
        QCOMPARE(udp->sentCount(), 4);
        const auto sent = udp->sent();
        for (const auto &d : sent)
            QCOMPARE(d.bytes, sent.first().bytes);
        QCOMPARE(log.count(QStringLiteral("Resend the command \n")), 3);

        p.fill(char(2));
        hub->On_SendUdpCmd(kDest, 0x0801, reinterpret_cast<BYTE *>(p.data()));
        // (It is not acknowledged either, so it goes again after a period.)
        QTRY_VERIFY_WITH_TIMEOUT(udp->sentCount() >= 5, kavtest::kEventuallyMs);
        QCOMPARE(int(BYTE(udp->sent().at(4).bytes[6])), 2);
        hub->Shutdown();
    }
};

QTEST_GUILESS_MAIN(TestSender)
#include "tst_sender.moc"
