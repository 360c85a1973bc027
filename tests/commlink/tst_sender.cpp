#include <QtTest>

#include <algorithm>

#include "commlinkfakes.h"
#include "frame.h"
#include "hubwiring.h"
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

// Processors on one wire, on the hand-moved clock in steps of 10 ms. Each acknowledges every
// frame it receives after its delay ("ack 50"), never ("silent"), or only what it receives from
// a time on ("silent until 5000 ack 50"). Traffic lines queue frames: "<processor> <kind> <at ms>
// [<count> [<every ms>]]", the processor by its number or "USB", the kind C (a command), L (a
// long frame) or H (a heart-beat). Every frame carries a tag of its own, in queue order.
struct Network {
    struct Processor {
        int ackMs = -1; // never answers
        int silentUntil = 0;
        bool AnswersAt(std::int64_t t) const { return ackMs >= 0 && t >= silentUntil; }
    };
    struct Queued {
        int dest; // -1: USB
        QChar kind;
        int tag;
        std::int64_t at;
    };
    struct Sent {
        std::int64_t at;
        int dest;
        int tag;
    };
    struct Ack {
        std::int64_t due;
        int dest;
        QByteArray frame;
    };
    static constexpr int kStepMs = 10;
    static constexpr std::uint32_t kFirstAddress = 0x0A000101u; // 10.0.1.1, processor 0

    Rig rig;
    QVector<Processor> processors;
    QVector<Queued> frames; // in queue order
    QVector<Sent> sent;     // over UDP, in send order
    QVector<Ack> acks;
    QHash<int, std::int64_t> usbWritten; // tag, when
    std::int64_t start = 0;

    static QString Address(int i) { return Ipv4::Format(kFirstAddress + std::uint32_t(i)); }
    std::int64_t Now() const { return rig.clock.ms->load() - start; }

    Network(const QStringList &procs, const QStringList &traffic)
    {
        const QRegularExpression rule(QStringLiteral("^(?:silent)?(?: until (\\d+))? ?(?:ack (\\d+))?$"));
        for (const QString &p : procs) {
            const QRegularExpressionMatch m = rule.match(p);
            Processor proc;
            if (!m.captured(1).isEmpty())
                proc.silentUntil = m.captured(1).toInt();
            if (!m.captured(2).isEmpty())
                proc.ackMs = m.captured(2).toInt();
            processors << proc;
        }
        for (const QString &line : traffic) {
            const QStringList f = line.split(QLatin1Char(' '));
            const int count = f.size() > 3 ? f[3].toInt() : 1;
            const int every = f.size() > 4 ? f[4].toInt() : 0;
            for (int i = 0; i < count; ++i) {
                frames << Queued{f[0] == QLatin1String("USB") ? -1 : f[0].toInt(), f[1][0], frames.size() + 1,
                                 f[2].toLongLong() + std::int64_t(i) * every};
            }
        }
        std::stable_sort(frames.begin(), frames.end(), [](const Queued &a, const Queued &b) { return a.at < b.at; });
        rig.makeReady();
        start = rig.clock.ms->load();
        rig.udp->onSend = [this](const kavtest::SentDatagram &d) {
            const int dest = int(d.to.address - kFirstAddress);
            sent << Sent{Now(), dest, Rig::tagOf(d.bytes)};
            if (processors.value(dest).AnswersAt(Now()))
                acks << Ack{Now() + processors[dest].ackMs, dest, d.bytes};
        };
    }

    void Queue(const Queued &f)
    {
        const QString to = f.dest < 0 ? QStringLiteral("USB") : Address(f.dest);
        const int usbBefore = rig.usb->writes.size();
        if (f.kind == QLatin1Char('L')) {
            QByteArray payload(int(Frame::kLongPayloadLen), char(f.tag));
            rig.hub->On_SendUdpLongCmd(0x0403, reinterpret_cast<BYTE *>(payload.data()), BYTE(f.tag), to);
        } else {
            QByteArray p(32, '\x55');
            p[0] = char(f.tag);
            const WORD command = f.kind == QLatin1Char('H') ? WORD(Frame::CmdHeartBeat) : WORD(0x0803);
            rig.hub->On_SendUdpCmd(to, command, reinterpret_cast<BYTE *>(p.data()));
        }
        if (rig.usb->writes.size() > usbBefore)
            usbWritten.insert(f.tag, Now());
    }

    // Until every acknowledgement is in and the silent processors' frames are long discarded.
    void Run()
    {
        const std::int64_t end = frames.last().at + 15000;
        int next = 0;
        while (Now() <= end) {
            for (int i = 0; i < acks.size();) {
                if (acks[i].due > Now()) {
                    ++i;
                    continue;
                }
                rig.hub->On_ReadData(kavtest::shortFrameBytes(Frame::CmdAck, kavtest::ackParamsFor(acks[i].frame)),
                                     Address(acks[i].dest));
                acks.remove(i);
            }
            while (next < frames.size() && frames[next].at <= Now())
                Queue(frames[next++]);
            for (int i = 0; i < 40; ++i)
                rig.tick();
            rig.clock.advance(kStepMs);
        }
    }

    QVector<std::int64_t> SendsOf(int tag) const
    {
        QVector<std::int64_t> at;
        for (const Sent &s : sent) {
            if (s.tag == tag)
                at << s.at;
        }
        return at;
    }
    // When the processor's acknowledgement of a frame came in, or -1.
    std::int64_t AckedAt(const Queued &f) const
    {
        for (const std::int64_t at : SendsOf(f.tag)) {
            if (processors[f.dest].AnswersAt(at))
                return at + processors[f.dest].ackMs;
        }
        return -1;
    }
};

} // namespace

// A plug-in's end of hub selector 13: what the hub says it gave up, as text.
class DiscardListener : public QObject
{
    Q_OBJECT
public:
    QStringList heard;

public slots:
    void OnCmdDiscarded(QString ip, DWORD cmd, BYTE *buff)
    {
        heard << QStringLiteral("%1 %2 %3").arg(ip).arg(cmd, 0, 16).arg(QString::fromLatin1(
                     QByteArray(reinterpret_cast<const char *>(buff), int(Frame::kParamLen)).toHex()));
    }
};

// A sender alone on a fake link and a hand-moved clock; the test runs its steps and takes what
// it gave up.
struct LoneSender {
    kavtest::ManualClock clock;
    FakeUdpLink udp;
    FrameSender sender{&udp, [this] {
                           SenderTiming t;
                           t.nowMs = clock.fn();
                           return t;
                       }()};
    int notices = 0;

    LoneSender()
    {
        sender.SetDiscardNotice([this] { ++notices; });
        sender.Reset();
        sender.MakeReady();
    }
    // The last resend's period runs out.
    void timeOut()
    {
        sender.SendTick();
        for (int expiry = 1; expiry <= 4; ++expiry) {
            clock.advance(3000);
            sender.SendTick();
        }
    }
    QStringList taken()
    {
        QStringList out;
        for (const FrameSender::Discarded &d : sender.TakeDiscarded())
            out << QStringLiteral("%1 %2 %3").arg(d.destIp).arg(d.command, 0, 16).arg(QString::fromLatin1(
                       QByteArray(reinterpret_cast<const char *>(d.params.data()), int(d.params.size())).toHex()));
        return out;
    }
};

// "<dest> <command> <32 bytes in hex>" of a frame given up: a short one's parameters, a long
// one's first 32 payload bytes, each byte `fill`.
QString discardedText(const QString &dest, int command, int fill)
{
    return QStringLiteral("%1 %2 %3").arg(dest).arg(command, 0, 16).arg(QString::fromLatin1(QByteArray(32, char(fill)).toHex()));
}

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
        // Once a beat has gone, a waiting command goes before the next one.
        QTest::newRow("a further one once the first was acknowledged: after a command") << "SStHataHtata" << "SHSH";
        QTest::newRow("a further one while the first is in flight: after a command") << "SStHatHatata" << "SHSH";
        QTest::newRow("beats alone go one after the other") << "HtaHtaHta" << "HHH";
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
        QTest::newRow("short") << false << 1 << QStringLiteral("1 frame discarded (to 10.0.0.5)");
        QTest::newRow("long") << true << 1 << QStringLiteral("1 frame discarded (to 10.0.0.5)");
        QTest::newRow("every frame given up is counted")
            << false << 45 << QStringLiteral("45 frames discarded (to 10.0.0.5)");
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
        QCOMPARE(log.countStarting(QStringLiteral("Resend the command to ")), 3);
        rig.clock.advance(3000);
        rig.tick();
        QCOMPARE(rig.udp->sentCount(), 4);
        QCOMPARE(log.count(QStringLiteral("The Network is TimeOut\n")), 1);
        if (!discardLine.isEmpty())
            QCOMPARE(log.count(discardLine), 1);
        const FrameSender::State st = rig.sender().Snapshot(kDest);
        QVERIFY(st.timedOut);
        QCOMPARE(st.shortPending + st.longPending + st.shortWaiting + st.longWaiting, 0);
        QCOMPARE(st.shortReadIdx + st.shortWriteIdx + st.longReadIdx + st.longWriteIdx, 0);

        // The next command restarts the sender at once.
        rig.queueShort(99);
        rig.tick();
        QCOMPARE(rig.udp->sentCount(), 5);
        QCOMPARE(Rig::tagOf(rig.lastSent()), 99);
    }

    // What a silent, slow or returning processor may and may not do to the others on the wire.
    void destinationsDoNotHoldEachOtherUp_data()
    {
        QTest::addColumn<QStringList>("processors");
        QTest::addColumn<QStringList>("traffic");
        QTest::addColumn<int>("commandWithinMs"); // -1: not checked
        QTest::addColumn<QString>("discardLine");
        QTest::newRow("a silent one and an answering one")
            << QStringList{"silent", "ack 50"} << QStringList{"0 H 0", "1 C 0 5", "1 H 300 5 3000"} << -1 << QString();
        QTest::newRow("several answering ones beside a silent one")
            << QStringList{"ack 20", "silent", "ack 300", "ack 2900"}
            << QStringList{"1 C 0 3", "0 C 0 10", "2 C 0 10", "3 C 0 4", "0 H 100 4 3000", "2 H 200 4 3000",
                           "3 H 300 4 3000"}
            << -1 << QString();
        QTest::newRow("a silent one that comes back")
            << QStringList{"silent until 5000 ack 50", "ack 50"}
            << QStringList{"0 C 0 3", "1 C 0 3", "1 H 100 4 3000", "0 C 8000 2"} << -1 << QString();
        QTest::newRow("heart-beats only")
            << QStringList{"silent", "ack 100", "ack 2500"} << QStringList{"0 H 0", "1 H 0 6 3000", "2 H 50 6 3000"}
            << -1 << QString();
        QTest::newRow("commands only")
            << QStringList{"ack 10", "silent", "ack 10"} << QStringList{"1 C 0 4", "0 C 0 20 100", "2 C 50 20 100"}
            << -1 << QString();
        QTest::newRow("long frames beyond the rings")
            << QStringList{"silent", "ack 40"}
            << QStringList{"0 C 0 2", "0 L 0 31", "1 L 0 35", "1 C 100 3", "1 H 200 3 3000"}
            << -1 << QStringLiteral("33 frames discarded (to 10.0.1.1)");
        QTest::newRow("USB untouched")
            << QStringList{"silent", "ack 50"} << QStringList{"0 C 0 3", "1 C 0 3", "USB C 100 3", "USB H 200"}
            << -1 << QString();
        // Heart-beats due to every processor all the time, and one command from the operator.
        QStringList ten, sixteen, tenBeats, sixteenBeats;
        for (int i = 0; i < 16; ++i) {
            sixteen << QStringLiteral("ack 2900");
            sixteenBeats << QStringLiteral("%1 H %2 10 3000").arg(i).arg(i * 150);
            if (i < 10) {
                ten << QStringLiteral("ack 700");
                tenBeats << QStringLiteral("%1 H %2 10 3000").arg(i).arg(i * 300);
            }
        }
        QTest::newRow("ten answering in 0.7 s") << ten << tenBeats + QStringList{"5 C 10000"} << 3000 << QString();
        QTest::newRow("two answering in 2 s")
            << QStringList{"ack 2000", "ack 2000"} << QStringList{"0 H 0 10 3000", "1 H 100 10 3000", "1 C 10050"}
            << 3000 << QString();
        QTest::newRow("sixteen answering in 2.9 s")
            << sixteen << sixteenBeats + QStringList{"9 C 10000"} << 3000 << QString();
        // Slower than the heart-beats come, so one always waits: the command still goes after
        // the frame in flight and one beat at most.
        QTest::newRow("one answering in 3.5 s")
            << QStringList{"ack 3500"} << QStringList{"0 H 0 10 3000", "0 C 10000"} << 7000 << QString();
    }

    void destinationsDoNotHoldEachOtherUp()
    {
        QFETCH(QStringList, processors);
        QFETCH(QStringList, traffic);
        QFETCH(int, commandWithinMs);
        QFETCH(QString, discardLine);
        kavtest::CommLinkLog log;
        Network net(processors, traffic);
        net.Run();
        int silent = 0;
        for (int p = 0; p < net.processors.size(); ++p) {
            const Network::Processor &proc = net.processors[p];
            const QString where = Network::Address(p);
            if (proc.ackMs < 0) {
                // Its first frame goes four times, one resend period apart; then all it had
                // waiting is discarded.
                ++silent;
                QVector<Network::Sent> its;
                for (const Network::Sent &s : qAsConst(net.sent)) {
                    if (s.dest == p)
                        its << s;
                }
                QCOMPARE(its.size(), 4);
                for (int i = 1; i < its.size(); ++i) {
                    QCOMPARE(its[i].tag, its[0].tag);
                    QCOMPARE(its[i].at - its[i - 1].at, std::int64_t(3000));
                }
                const FrameSender::State st = net.rig.sender().Snapshot(where);
                QVERIFY(st.timedOut);
                QCOMPARE(st.shortPending + st.longPending + st.shortWaiting + st.longWaiting, 0);
                continue;
            }
            // Every frame is delivered, each kind in the order queued, none later than one
            // resend period behind its turn: its queueing, or the acknowledgement of the frame
            // that went to the processor before it.
            // A heart-beat queued while the one before it still waits to leave adds nothing.
            const auto firstSend = [&net](const Network::Queued &f) { return net.SendsOf(f.tag).value(0, -1); };
            QVector<Network::Queued> mine;
            QHash<int, int> queuedAs; // tag, place in the queue order
            bool beatBefore = false;
            std::int64_t beatLeft = 0; // the one before, -1: never
            for (const Network::Queued &f : qAsConst(net.frames)) {
                if (f.dest != p)
                    continue;
                if (f.kind == QLatin1Char('H')) {
                    // (Within a step the frames are queued before the sender runs.)
                    if (beatBefore && (beatLeft < 0 || beatLeft >= f.at)) {
                        QCOMPARE(firstSend(f), std::int64_t(-1));
                        continue;
                    }
                    beatBefore = true;
                    beatLeft = firstSend(f);
                }
                queuedAs.insert(f.tag, mine.size());
                mine << f;
            }
            std::stable_sort(mine.begin(), mine.end(), [&firstSend](const Network::Queued &a, const Network::Queued &b) {
                return firstSend(a) < firstSend(b);
            });
            const bool beatsOnly = std::all_of(mine.begin(), mine.end(),
                                               [](const Network::Queued &f) { return f.kind == QLatin1Char('H'); });
            QHash<QChar, int> lastQueued;
            std::int64_t previousAck = 0;
            for (const Network::Queued &f : qAsConst(mine)) {
                const QString what = QStringLiteral("%1 %2 to %3").arg(f.kind).arg(f.tag).arg(where);
                const std::int64_t first = firstSend(f);
                const std::int64_t acked = net.AckedAt(f);
                QVERIFY2(first >= 0 && acked >= 0, qPrintable(what + QStringLiteral(" not delivered")));
                QVERIFY2(queuedAs[f.tag] >= lastQueued.value(f.kind),
                         qPrintable(what + QStringLiteral(" out of order")));
                lastQueued[f.kind] = queuedAs[f.tag];
                const std::int64_t turn = std::max(f.at, previousAck);
                QVERIFY2(first - turn <= 3000,
                         qPrintable(what + QStringLiteral(" left %1 ms after its turn").arg(first - turn)));
                if (beatsOnly && proc.silentUntil == 0) {
                    // Nothing but heart-beats: each leaves when due, and the rhythm holds.
                    QVERIFY2(first == f.at, qPrintable(what + QStringLiteral(" left %1 ms late").arg(first - f.at)));
                }
                if (f.kind != QLatin1Char('H') && commandWithinMs >= 0) {
                    QVERIFY2(first - f.at <= commandWithinMs,
                             qPrintable(what + QStringLiteral(" left %1 ms after it was queued").arg(first - f.at)));
                }
                previousAck = acked;
            }
        }
        QCOMPARE(log.count(QStringLiteral("The Network is TimeOut\n")), silent);
        if (!discardLine.isEmpty())
            QCOMPARE(log.count(discardLine), 1);
        // Commands for USB are written at once and never queued.
        for (const Network::Queued &f : qAsConst(net.frames)) {
            if (f.dest < 0) {
                QCOMPARE(net.usbWritten.value(f.tag, -1), f.at);
                QVERIFY(net.SendsOf(f.tag).isEmpty());
            }
        }
    }

    // An inquiry that the time-out discards behind a frame the processor never acknowledged
    // no longer counts as under way: the operator's next one goes at once.
    void discardedInquiryDoesNotHoldBackTheNext()
    {
        kavtest::CommLinkLog log;
        Rig rig;
        rig.makeReady();
        rig.queueShort(1);
        rig.tick();
        QByteArray fill(32, '\x55');
        for (int expiry = 1; expiry <= 4; ++expiry) {
            if (expiry == 3)
                rig.hub->On_SendUdpCmd(kDest, Frame::CmdInquire, reinterpret_cast<BYTE *>(fill.data()));
            rig.clock.advance(3000);
            rig.tick();
        }
        QCOMPARE(log.count(QStringLiteral("The Network is TimeOut\n")), 1);
        QCOMPARE(rig.udp->sentCount(), 4); // the inquiry never left
        rig.clock.advance(100);
        rig.hub->On_SendUdpCmd(kDest, Frame::CmdInquire, reinterpret_cast<BYTE *>(fill.data()));
        rig.tick();
        QCOMPARE(rig.udp->sentCount(), 5);
        QCOMPARE(rig.lastSent(), kavtest::shortFrameBytes(Frame::CmdInquire));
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
        QCOMPARE(log.countStarting(QStringLiteral("Resend the command to ")), 0);
        QCOMPARE(rig.sender().Snapshot(kDest).resendCount, 0u);
    }

    void acknowledgementMustMatch_data()
    {
        QTest::addColumn<int>("byteToChange"); // -1: none
        QTest::addColumn<QString>("from");     // "USB": over the USB port
        QTest::addColumn<QString>("when");     // "inFlight", "beforeSend", "twice"
        QTest::addColumn<bool>("released");
        // The processor's rows go on line at a sign of life: only an acknowledgement that
        // released a frame is one (over USB nothing waits for one, but it is the USB processor's).
        QTest::addColumn<QStringList>("signsOfLife");
        const QStringList none;
        QTest::newRow("exact") << -1 << kDest << "inFlight" << true << QStringList{kDest};
        QTest::newRow("checksum byte differs") << 0 << kDest << "inFlight" << false << none;
        QTest::newRow("command low byte differs") << 1 << kDest << "inFlight" << false << none;
        QTest::newRow("command high byte differs") << 2 << kDest << "inFlight" << false << none;
        QTest::newRow("from another processor") << -1 << "10.0.0.6" << "inFlight" << false << none;
        QTest::newRow("over USB releases nothing sent to the network") << -1 << "USB" << "inFlight" << false
                                                                       << QStringList{"USB"};
        QTest::newRow("before the frame was sent") << -1 << kDest << "beforeSend" << false << none;
        QTest::newRow("duplicate releases nothing more") << -1 << kDest << "twice" << true << QStringList{kDest};
    }

    void acknowledgementMustMatch()
    {
        QFETCH(int, byteToChange);
        QFETCH(QString, from);
        QFETCH(QString, when);
        QFETCH(bool, released);
        QFETCH(QStringList, signsOfLife);
        Rig rig;
        QStringList heard;
        QObject::connect(rig.hub.get(), &MiddleHandler::SigHpsEvent, [&heard](QString ip) { heard << ip; });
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
        const FrameSender::State st = rig.sender().Snapshot(kDest);
        const int expectedRead = released ? 1 : 0;
        QCOMPARE(st.shortReadIdx, expectedRead);
        QCOMPARE(st.shortWriteIdx, 2);
        QCOMPARE(st.shortPending, released ? 1 : 2);
        rig.tick();
        QCOMPARE(rig.udp->sentCount(), released ? 2 : 1);
        QCOMPARE(heard, signsOfLife);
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
        QVERIFY(rig.sender().Snapshot(kDest).inFlight);
        QCOMPARE(rig.sender().Snapshot(kDest).shortReadIdx, 0);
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

    // With a resend period far longer than the test, frames can only leave because queueing and
    // acknowledging wake the sender thread.
    void senderThreadWakesOnQueueAndAck()
    {
        FakeUdpLink *udp = nullptr;
        auto hub = kavtest::makeFakeHub(&udp, nullptr, nullptr, 60000);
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
        auto hub = kavtest::makeFakeHub(&udp, nullptr, nullptr, 40);
        QByteArray p(32, char(1));
        hub->On_SendUdpCmd(kDest, 0x0801, reinterpret_cast<BYTE *>(p.data()));
        // The line is logged after the flush, so once it is there the state is final.
        QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral("The Network is TimeOut\n")), 1, kavtest::kEventuallyMs);
        QVERIFY(hub->sender().Snapshot().timedOut);
        QCOMPARE(udp->sentCount(), 4);
        const auto sent = udp->sent();
        for (const auto &d : sent)
            QCOMPARE(d.bytes, sent.first().bytes);
        QCOMPARE(log.countStarting(QStringLiteral("Resend the command to ")), 3);

        p.fill(char(2));
        hub->On_SendUdpCmd(kDest, 0x0801, reinterpret_cast<BYTE *>(p.data()));
        // (It is not acknowledged either, so it goes again after a period.)
        QTRY_VERIFY_WITH_TIMEOUT(udp->sentCount() >= 5, kavtest::kEventuallyMs);
        QCOMPARE(int(BYTE(udp->sent().at(4).bytes[6])), 2);
        hub->Shutdown();
    }

    // Every frame given up unacknowledged but a heart-beat is kept for the hub, with the
    // processor it was for, however it was given up, each once, in the order given up: the
    // frame in flight first, then as queued. A give-up that kept one tells the hub.
    void discardRecord_data()
    {
        // "L<fill>" a long frame whose payload is all <fill>; "C<fill>" a command, "I<fill>"
        // an inquiry with every parameter byte <fill>; "H" a heart-beat. To 10.0.0.5, or to
        // 10.0.0.6 after "@6".
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QString>("how");          // "time-out", or "no address" for as long
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<int>("notices");
        const QString a = QStringLiteral("10.0.0.5");
        QTest::newRow("a long frame in flight") << QStringList{"L7"} << "time-out"
            << QStringList{discardedText(a, 0x403, 7)} << 1;
        QTest::newRow("behind a command in flight") << QStringList{"C1", "L7", "H", "I85", "L9"} << "time-out"
            << QStringList{discardedText(a, 0x801, 1), discardedText(a, 0x8082, 0x55), discardedText(a, 0x403, 7),
                           discardedText(a, 0x403, 9)} << 1;
        QTest::newRow("commands around a heart-beat") << QStringList{"C1", "H", "C2"} << "time-out"
            << QStringList{discardedText(a, 0x801, 1), discardedText(a, 0x801, 2)} << 1;
        QTest::newRow("heart-beats alone") << QStringList{"H"} << "time-out" << QStringList() << 0;
        QTest::newRow("the same frame twice") << QStringList{"L7", "L7"} << "time-out"
            << QStringList{discardedText(a, 0x403, 7)} << 1;
        QTest::newRow("kept without an address for as long") << QStringList{"L7", "C1", "I85"} << "no address"
            << QStringList{discardedText(QString(), 0x801, 1), discardedText(QString(), 0x8082, 0x55),
                           discardedText(QString(), 0x403, 7)} << 1;
        QTest::newRow("another destination's frames stay") << QStringList{"L7", "@6", "L8"} << "time-out"
            << QStringList{discardedText(a, 0x403, 7)} << 1;
    }

    void discardRecord()
    {
        QFETCH(QStringList, frames);
        QFETCH(QString, how);
        QFETCH(QStringList, kept);
        QFETCH(int, notices);
        LoneSender s;
        // The processor's lane, reached at 10.0.0.5 until it loses its address; 10.0.0.6 is a
        // destination no processor is known at.
        const FrameSender::Owner processor = 0x0011223344A5;
        std::uint32_t five = 0;
        Ipv4::Parse(QStringLiteral("10.0.0.5"), &five);
        s.sender.Route(processor, &five);
        FrameSender::Owner to = processor;
        for (const QString &f : frames) {
            const int fill = f.mid(1).toInt();
            if (f.startsWith(QLatin1Char('@'))) {
                std::uint32_t other = 0;
                Ipv4::Parse(QStringLiteral("10.0.0.") + f.mid(1), &other);
                to = FrameSender::AddressOwner(other);
            } else if (f.startsWith(QLatin1Char('L'))) {
                const QByteArray payload(int(Frame::kLongPayloadLen), char(fill));
                s.sender.QueueLongCmd(0x0403, reinterpret_cast<const BYTE *>(payload.constData()), 0, to);
            } else if (f == QLatin1String("H")) {
                s.sender.QueueShortCmd(Frame::CmdHeartBeat, nullptr, to);
            } else {
                const QByteArray params(32, char(fill));
                s.sender.QueueShortCmd(f.startsWith(QLatin1Char('I')) ? WORD(Frame::CmdInquire) : WORD(0x0801),
                                       reinterpret_cast<const BYTE *>(params.constData()), to);
            }
        }
        if (how == QLatin1String("time-out")) {
            s.timeOut();
        } else {
            s.sender.Route(processor, nullptr);
            s.clock.advance(4 * 3000 - 1);
            s.sender.SendTick();
            QCOMPARE(s.sender.TakeDiscarded().size(), std::size_t(0)); // still waiting for an address
            QCOMPARE(s.sender.Snapshot().held, frames.size());
            s.clock.advance(1);
            s.sender.SendTick();
            QCOMPARE(s.sender.Snapshot().held, 0);
        }
        QCOMPARE(s.notices, notices);
        const QStringList taken = s.taken();
        QCOMPARE(taken, kept);
        QCOMPARE(s.taken(), QStringList());   // taken once
    }

    // A processor's frames wait under it, not under an address: they leave only for the
    // address it is reached at, a new address (or none) takes the frame in flight back, only an
    // acknowledgement from where the frame went releases it, and frames sent to an address
    // before the processor there was known join its own in the order they were queued.
    void framesWaitUnderTheirProcessor_data()
    {
        // Steps: "p<tag>" a command for the processor, "x<tag>" one for 10.0.0.9 (no processor
        // known there), "to <octet>|none" where the processor is reached, "tick" (the sender
        // sends what it may), "ack <octet>" an acknowledgement, from there, of the last frame
        // sent there, "adopt" (the processor turns out to be the one at 10.0.0.9), "wait <ms>".
        // Output: "<octet>:<tag>" each frame sent, "gone" each frame given up.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("no address: nothing leaves until it has one")
            << QStringList{"p1", "p2", "tick", "to 5", "tick", "ack 5", "tick"} << QStringList{"5:1", "5:2"};
        QTest::newRow("moved: the frame in flight goes again from the start, at the new address")
            << QStringList{"to 5", "p1", "p2", "tick", "to 6", "tick", "ack 5", "tick", "ack 6", "tick"}
            << QStringList{"5:1", "6:1", "6:2"};
        QTest::newRow("an acknowledgement from where it no longer is releases nothing")
            << QStringList{"to 5", "p1", "tick", "to none", "ack 5", "to 5", "tick", "ack 5", "p2", "tick"}
            << QStringList{"5:1", "5:1", "5:2"};
        QTest::newRow("held for as long as the resends take: given up")
            << QStringList{"to 5", "p1", "tick", "to none", "wait 11990", "tick", "wait 10", "tick", "to 5", "tick"}
            << QStringList{"5:1", "gone"};
        // Each frame on its own clock: one queued a second before the first is given up waits
        // its own twelve seconds.
        QTest::newRow("given up twelve seconds after each began to wait")
            << QStringList{"p1",   "wait 11000", "p2",   "wait 1000", "tick", "wait 10990",
                           "tick", "to 5",       "tick", "ack 5",     "tick"}
            << QStringList{"gone", "5:2"};
        QTest::newRow("a frame queued after its processor lost its address waits its own time")
            << QStringList{"to 5",      "p1",      "tick",      "wait 3000", "to none",
                           "wait 8000", "p2",      "wait 4000", "tick",      "wait 7990",
                           "tick",      "wait 10", "tick"}
            << QStringList{"5:1", "gone", "gone"};
        // Another host's claims take the processor's address away and give it back, again and
        // again: each hold does not start the frame's wait afresh.
        QTest::newRow("its address lost and found again and again: given up twelve seconds on")
            << QStringList{"to 5",      "p1",   "tick",      "wait 3000", "to none",
                           "wait 2000", "to 5", "tick",      "wait 3000", "to none",
                           "wait 2000", "to 5", "tick",      "wait 1000", "to none",
                           "wait 990",  "tick", "wait 10",   "tick"}
            << QStringList{"5:1", "5:1", "5:1", "gone"};
        QTest::newRow("found again within that: nothing lost")
            << QStringList{"to 5", "p1", "tick", "to none", "wait 11990", "to 6", "tick", "ack 6", "tick"}
            << QStringList{"5:1", "6:1"};
        QTest::newRow("adopted by a processor reached there: the frame in flight stays in flight")
            << QStringList{"x1", "x2", "tick", "to 9", "adopt", "ack 9", "p3", "tick", "ack 9", "tick"}
            << QStringList{"9:1", "9:2", "9:3"};
        QTest::newRow(
            "merged with a processor's waiting frames: the frame in flight stays in flight")
            << QStringList{"x1", "tick", "to 9", "p2", "adopt", "ack 9", "tick", "ack 9", "tick"}
            << QStringList{"9:1", "9:2"};
        QTest::newRow("adopted: queue order kept, behind its frame in flight")
            << QStringList{"to 5", "p1", "x2", "p3", "x4", "tick", "adopt", "tick", "ack 5", "tick", "ack 5", "tick",
                           "ack 5", "tick", "ack 5", "tick"}
            << QStringList{"5:1", "9:2", "5:2", "5:3", "5:4"};
    }

    void framesWaitUnderTheirProcessor()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, sent);
        kavtest::CommLinkLog log;
        LoneSender s;
        const FrameSender::Owner processor = 0x0011223344A5;
        std::uint32_t nine = 0;
        Ipv4::Parse(QStringLiteral("10.0.0.9"), &nine);
        QStringList out;
        int given = 0;
        for (const QString &step : steps) {
            const QStringList w = step.split(QLatin1Char(' '));
            const auto octet = [&w] {
                std::uint32_t a = 0;
                Ipv4::Parse(QStringLiteral("10.0.0.") + w[1], &a);
                return a;
            };
            if (w[0] == QLatin1String("to")) {
                const std::uint32_t a = octet();
                s.sender.Route(processor, w[1] == QLatin1String("none") ? nullptr : &a);
            } else if (w[0] == QLatin1String("tick")) {
                for (int i = 0; i < 4; ++i)
                    s.sender.SendTick();
            } else if (w[0] == QLatin1String("ack")) {
                const QString from = QStringLiteral("10.0.0.") + w[1];
                QByteArray last;
                for (const kavtest::SentDatagram &d : s.udp.sent()) {
                    if (d.toText() == from)
                        last = d.bytes;
                }
                const QByteArray ack = kavtest::ackParamsFor(last);
                s.sender.Acknowledge(reinterpret_cast<const BYTE *>(ack.constData()), &from);
            } else if (w[0] == QLatin1String("adopt")) {
                s.sender.Adopt(FrameSender::AddressOwner(nine), processor);
            } else if (w[0] == QLatin1String("wait")) {
                s.clock.advance(w[1].toInt());
            } else {
                QByteArray p(32, '\x55');
                p[0] = char(w[0].mid(1).toInt());
                s.sender.QueueShortCmd(0x0801, reinterpret_cast<const BYTE *>(p.constData()),
                                       w[0][0] == QLatin1Char('p') ? processor : FrameSender::AddressOwner(nine));
            }
            for (; out.size() - given < s.udp.sentCount();) {
                const kavtest::SentDatagram d = s.udp.sent().at(out.size() - given);
                out << QStringLiteral("%1:%2").arg(d.toText().section('.', 3)).arg(int(BYTE(d.bytes[6])));
            }
            for (std::size_t k = s.sender.TakeDiscarded().size(); k > 0; --k) {
                out << QStringLiteral("gone");
                ++given;
            }
        }
        QCOMPARE(out, sent);
    }

    // A frame leaves for its processor's address only while the computer's neighbour entry for
    // that address names the processor's link, or none (the system then asks the wire). Where it
    // names another, the frame stays, the processor has no address until it is given one again,
    // and the owner hears of it.
    void aFrameLeavesOnlyWhereTheEntryNamesItsLink_data()
    {
        // Steps: "entry <n>" the entry for 10.0.0.5 names link n (0: none), "to 5 via <n>" the
        // processor is reached at 10.0.0.5 by link n (0: not looked at), "p<tag>" a command for
        // it, "b<tag>" a heart-beat for it, "x<tag>" one for 10.0.0.5 where no processor is
        // known, "tick", "ack", "wait <ms>".
        // Output: "5:<tag>" a frame sent, "seen <n>" the owner told the entry named link n (0:
        // none).
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("out");
        QTest::newRow("the entry names its link: it leaves")
            << QStringList{"entry 1", "to 5 via 1", "p1", "tick"} << QStringList{"5:1"};
        // The system would ask the wire, and the frame go to whichever host answered first.
        QTest::newRow("no entry: it stays, and goes once the processor is reached again")
            << QStringList{"entry 0", "to 5 via 1", "p1", "tick", "tick", "entry 1",
                           "to 5 via 1", "tick"}
            << QStringList{"seen 0", "5:1"};
        QTest::newRow("a heart-beat stays where the entry names another link")
            << QStringList{"entry 7", "to 5 via 1", "b1", "tick", "tick", "entry 1",
                           "to 5 via 1", "tick"}
            << QStringList{"seen 7", "5:1"};
        QTest::newRow("no link to look for: it leaves")
            << QStringList{"entry 7", "to 5 via 0", "p1", "tick"} << QStringList{"5:1"};
        QTest::newRow("another link: it stays, and goes once the processor is reached again")
            << QStringList{"entry 7", "to 5 via 1", "p1", "tick", "tick", "entry 1",
                           "to 5 via 1", "tick"}
            << QStringList{"seen 7", "5:1"};
        QTest::newRow("another link by the time of a resend: not sent again there")
            << QStringList{"entry 1", "to 5 via 1", "p1", "tick", "entry 7", "wait 3000", "tick",
                           "entry 1", "to 5 via 1", "tick", "ack", "tick"}
            << QStringList{"5:1", "seen 7", "5:1"};
        QTest::newRow("an address's own lane is not looked at")
            << QStringList{"entry 7", "x1", "tick"} << QStringList{"5:1"};
    }

    void aFrameLeavesOnlyWhereTheEntryNamesItsLink()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, out);
        LoneSender s;
        int notices = 0;
        s.sender.SetMismatchNotice([&notices] { ++notices; });
        const FrameSender::Owner processor = 0x0011223344A5;
        std::uint32_t five = 0;
        Ipv4::Parse(QStringLiteral("10.0.0.5"), &five);
        const auto link = [](int n) {
            return n == 0 ? FrameSender::Link{} : FrameSender::Link{0x02, 0, 0, 0, 0, BYTE(n)};
        };
        QStringList got;
        int seenSends = 0;
        for (const QString &step : steps) {
            const QStringList w = step.split(QLatin1Char(' '));
            if (w[0] == QLatin1String("entry")) {
                s.udp.SetNeighbour(QStringLiteral("10.0.0.5"), link(w[1].toInt()));
            } else if (w[0] == QLatin1String("to")) {
                s.sender.Route(processor, &five, link(w[3].toInt()));
            } else if (w[0] == QLatin1String("tick")) {
                s.sender.SendTick();
            } else if (w[0] == QLatin1String("wait")) {
                s.clock.advance(w[1].toInt());
            } else if (w[0] == QLatin1String("ack")) {
                const QString from = QStringLiteral("10.0.0.5");
                const QByteArray ack = kavtest::ackParamsFor(s.udp.sent().last().bytes);
                s.sender.Acknowledge(reinterpret_cast<const BYTE *>(ack.constData()), &from);
            } else {
                QByteArray p(32, '\x55');
                p[0] = char(w[0].mid(1).toInt());
                const QChar kind = w[0][0];
                s.sender.QueueShortCmd(kind == QLatin1Char('b') ? Frame::CmdHeartBeat : 0x0801,
                                       reinterpret_cast<const BYTE *>(p.constData()),
                                       kind == QLatin1Char('x') ? FrameSender::AddressOwner(five)
                                                                : processor);
            }
            for (; seenSends < s.udp.sentCount(); ++seenSends)
                got << QStringLiteral("5:%1").arg(int(BYTE(s.udp.sent().at(seenSends).bytes[6])));
            for (const FrameSender::Mismatch &m : s.sender.TakeMismatches()) {
                QCOMPARE(m.owner, processor);
                QCOMPARE(m.address, five);
                got << QStringLiteral("seen %1").arg(m.seen[5]);
            }
        }
        QCOMPARE(got, out);
        // Told once for each mismatch, outside the lock.
        QCOMPARE(notices, got.filter(QStringLiteral("seen ")).size());
    }

    // A processor at no address for minutes, its row sending what it sends: each frame is given
    // up on its own clock and told, but the log says so once a minute at most, with the count of
    // what it left out.
    void aLaneWithoutAddressLogsOnceAMinute()
    {
        kavtest::CommLinkLog log;
        LoneSender s;
        const FrameSender::Owner processor = 0x0011223344A5;
        int queued = 0;
        for (int t = 0; t < 90000; t += 3000) {
            QByteArray p(32, char(queued++));
            s.sender.QueueShortCmd(0x0801, reinterpret_cast<const BYTE *>(p.constData()),
                                   processor);
            s.sender.QueueShortCmd(Frame::CmdHeartBeat, nullptr, processor);
            s.clock.advance(3000);
            s.sender.SendTick();
        }
        // Queued every 3 s for 90 s, each given up 12 s after it was queued.
        QCOMPARE(int(s.sender.TakeDiscarded().size()), queued - 3);
        QCOMPARE(log.count(QStringLiteral("The Network is TimeOut\n")), 2);
        QCOMPARE(
            log.countStarting(QStringLiteral("1 frame for processor 00-11-22-33-44-A5 discarded")),
            2);
        QVERIFY(log.messages().last().endsWith(QStringLiteral("(19 more since, not logged)")));
    }

    // A processor that never answers while the console floods it: what waits to be taken stays
    // within its bound, the latest kept, and the loss is logged once.
    void discardRecordIsBounded()
    {
        kavtest::CommLinkLog log;
        LoneSender s;
        const int flood = int(FrameSender::kMaxDiscarded) + 44;
        for (int i = 0; i < flood; ++i) {
            QByteArray payload(int(Frame::kLongPayloadLen), char(i & 0xFF));
            payload[1] = char(i >> 8);
            s.sender.QueueLongCmd(0x0403, reinterpret_cast<const BYTE *>(payload.constData()), 0, QStringLiteral("10.0.0.5"));
            s.sender.QueueShortCmd(Frame::CmdHeartBeat, nullptr, QStringLiteral("10.0.0.5"));
        }
        s.timeOut();   // the heart-beat goes first and is never acknowledged
        QCOMPARE(s.notices, 1);
        const std::vector<FrameSender::Discarded> kept = s.sender.TakeDiscarded();
        QCOMPARE(kept.size(), FrameSender::kMaxDiscarded);
        const auto numberOf = [](const FrameSender::Discarded &d) { return int(d.params[0]) | int(d.params[1]) << 8; };
        QCOMPARE(numberOf(kept.back()), flood - 1);
        QCOMPARE(numberOf(kept.front()), flood - int(FrameSender::kMaxDiscarded));
        QCOMPARE(log.countStarting(QStringLiteral("44 discarded frames not told")), 1);
    }

    // A processor's lane that holds all it can refuses what comes next: a frame refused so is
    // given up as any other, at once, so a change in it is told. So is one refused when the
    // frames sent to its address before it was known there join a full lane.
    void refusedFramesAreGivenUp_data()
    {
        QTest::addColumn<bool>("joined");
        QTest::newRow("queued past the overflow") << false;
        QTest::newRow("joining a full lane") << true;
    }

    void refusedFramesAreGivenUp()
    {
        QFETCH(bool, joined);
        LoneSender s;
        const FrameSender::Owner processor = 0x0011223344A5;
        std::uint32_t five = 0;
        Ipv4::Parse(QStringLiteral("10.0.0.5"), &five);
        const auto queue = [&s](int fill, FrameSender::Owner to) {
            const QByteArray params(32, char(fill));
            return s.sender.QueueShortCmd(WORD(0x0801), reinterpret_cast<const BYTE *>(params.constData()),
                                          to);
        };
        const int holds = FrameSender::kShortSlots + int(FrameSender::kMaxOverflow);
        for (int i = 0; i < holds; ++i)
            QVERIFY(queue(1, processor) != FrameSender::Queued::Dropped);
        if (joined) {
            queue(7, FrameSender::AddressOwner(five));
            queue(8, FrameSender::AddressOwner(five));
            QCOMPARE(s.sender.Adopt(FrameSender::AddressOwner(five), processor), 2);
        } else {
            QCOMPARE(queue(7, processor), FrameSender::Queued::Dropped);
            QCOMPARE(queue(8, processor), FrameSender::Queued::Dropped);
        }
        QVERIFY(s.notices > 0);
        QCOMPARE(s.taken(), (QStringList{discardedText(QString(), 0x801, 7),
                                         discardedText(QString(), 0x801, 8)}));
        QCOMPARE(s.sender.Snapshot(processor).shortPending + s.sender.Snapshot(processor).shortWaiting,
                 holds);
    }

    // A long frame the time-out gives up reaches the plug-ins on hub selector 13 from the event
    // loop, with its destination, command word and first 32 payload bytes.
    void discardedLongFrameReachesThePlugIns()
    {
        Rig rig;
        DiscardListener plugin;
        QVERIFY(ConnectHub(rig.hub.get(), 13, &plugin, SLOT(OnCmdDiscarded(QString,DWORD,BYTE*))));
        rig.makeReady();
        rig.queueLong(7);
        rig.tick();
        for (int expiry = 1; expiry <= 4; ++expiry) {
            rig.clock.advance(3000);
            rig.tick();
        }
        QVERIFY(plugin.heard.isEmpty());   // told through the event loop, never inside a tick
        QTRY_COMPARE_WITH_TIMEOUT(plugin.heard, QStringList{discardedText(kDest, 0x403, 7)}, kavtest::kEventuallyMs);
        QCoreApplication::processEvents();
        QCOMPARE(plugin.heard.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSender)
#include "tst_sender.moc"
