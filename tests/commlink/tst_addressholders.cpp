#include <QtTest>

#include "commlinkfakes.h"
#include "frame.h"
#include "mactext.h"
#include "middlehandler.h"

// Who holds an address, and where the frames waiting for a processor go when it moves. Each
// row is a little script run against a hub on fake transports with a hand-moved clock, and
// the list of what came out, in order.
//
// Steps:  udp <cmd> mac=<n> ip=<last octet>     a discovery answer (0x8080, 0x8081) or an
//                                               address answer (0x8100) of type 2, id 15
//         cmd <octet> <tag> | inq <octet>       a command (0x0801) or an inquiry queued there
//         go                                    the sender sends what it may (no time passes)
//         ack <octet>                           the processor there acknowledges the frame in flight
//         wait <ms>                             the clock moves on; the hub's move timer runs
//         end <octet>                           the processor there ends an inquiry answer
//         check                                 the address check
//         mac <n> <tag>                         a command sent to the MAC text of processor n
//         host <octet>                          a host holds that address (the neighbour table)
//         raw <octet>                           a datagram of no meaning comes from there
//         search                                a new search (the list emptied, the broadcast)
//         (a datagram comes from the address it names, unless from=<octet> says otherwise)
// Output: sent <octet> <tag>|inq                a frame to that processor
//         addr mac=<n> ip=<octet>               an address command
//         ask <octet>                           a discovery request to that address alone (the
//                                               answer to an announcement, a question whether
//                                               a processor is still there, a candidate address
//                                               looked at before a move)
//         ann <octet> mac=<n>                   heard from, at that address
//         off <octet>|none mac=<n>              listed there (or nowhere), not heard from
//         timeout                               frames given up ("The Network is TimeOut")
//         conflict <octet> mac=<n> claimed <octet>  the operator is told of an address conflict
//         given up <octet or MAC> <cmd>         the plug-ins are told a frame was given up
namespace {

const QString kNet = QStringLiteral("192.168.1.");

struct Script : QObject {
    kavtest::ManualClock clock;
    kavtest::FakeUdpLink *udp = nullptr;
    std::unique_ptr<MiddleHandler> hub;
    QStringList out;
    kavtest::CommLinkLog log;

    Script()
    {
        hub = kavtest::makeFakeHub(&udp, nullptr, &clock);
        connect(hub.get(), &MiddleHandler::SigMachineIPEvent, this,
                [this](QString ip, BYTE *mac, uint type, uint) {
                    if (!mac)
                        return;
                    const QString where = ip.isEmpty() ? QStringLiteral("none") : ip.section('.', 3);
                    out << QStringLiteral("%1 %2 mac=%3")
                               .arg(type == kMachineTypeUnheard ? "off" : "ann", where)
                               .arg(mac[5]);
                });
        connect(hub.get(), &MiddleHandler::SigCmdDiscarded, this, [this](QString ip, DWORD cmd, BYTE *) {
            std::uint32_t a = 0;
            out << QStringLiteral("given up %1 %2").arg(Ipv4::Parse(ip, &a) ? ip.section('.', 3) : ip).arg(cmd, 0, 16);
        });
        connect(hub.get(), &MiddleHandler::SigAddressConflict, this, [this](QString ip, BYTE *mac, QString claimed) {
            out << QStringLiteral("conflict %1 mac=%2 claimed %3").arg(ip.section('.', 3)).arg(mac[5]).arg(claimed.section('.', 3));
        });
        udp->onSend = [this](const kavtest::SentDatagram &d) {
            const WORD cmd = WORD(BYTE(d.bytes[4]) | (BYTE(d.bytes[5]) << 8));
            const QString octet = d.toText().section('.', 3);
            if (cmd == Frame::CmdSetAddress)
                out << QStringLiteral("addr mac=%1 ip=%2").arg(BYTE(d.bytes[11])).arg(BYTE(d.bytes[15]));
            else if (cmd == Frame::CmdDiscover && d.to.address != Ipv4::kBroadcast)
                out << QStringLiteral("ask %1").arg(octet);
            else if (cmd == Frame::CmdDiscover)
                return;
            else if (cmd == Frame::CmdInquire)
                out << QStringLiteral("sent %1 inq").arg(octet);
            else
                out << QStringLiteral("sent %1 %2").arg(octet).arg(BYTE(d.bytes[6]));
        };
        hub->On_SigSetBroadcastLocalIpPort(kNet + "5", 41213);
        // The discovery broadcast makes the idle sender ready; its own datagram is forgotten.
        hub->On_SigSendBroadcastCmd(Frame::CmdDiscover, nullptr, QString());
        udp->clearSent();
        out.clear();
    }

    void go()
    {
        for (int i = 0; i < 8; ++i)
            hub->sender().SendTick();
    }

    void run(const QStringList &steps)
    {
        for (const QString &step : steps) {
            const QStringList w = step.split(' ', Qt::SkipEmptyParts);
            const QString ip = w.size() > 1 ? kNet + w[1] : QString();
            if (w[0] == QLatin1String("check")) {
                hub->On_InquireTimer();
            } else if (w[0] == QLatin1String("go")) {
                go();
            } else if (w[0] == QLatin1String("wait")) {
                clock.advance(w[1].toInt());
                hub->RetryMoves();
                hub->EndVerifications();
                go();
            } else if (w[0] == QLatin1String("mac")) {
                QByteArray p(32, '\x55');
                p[0] = char(w[2].toInt());
                const BYTE mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, BYTE(w[1].toInt())};
                hub->On_SendUdpCmd(MacText(mac), 0x0801, reinterpret_cast<BYTE *>(p.data()));
            } else if (w[0] == QLatin1String("host")) {
                udp->hostsAt.insert(ip);
            } else if (w[0] == QLatin1String("raw")) {
                hub->On_ReadData(QByteArray("?"), ip);
            } else if (w[0] == QLatin1String("search")) {
                hub->On_SigSetBroadcastLocalIpPort(kNet + "5", 41213);
                hub->On_SigSendBroadcastCmd(Frame::CmdDiscover, nullptr, QString());
                udp->clearSent();
            } else if (w[0] == QLatin1String("cmd") || w[0] == QLatin1String("inq")) {
                QByteArray p(32, '\x55');
                if (w[0] == QLatin1String("cmd"))
                    p[0] = char(w[2].toInt());
                const WORD command = w[0] == QLatin1String("cmd") ? WORD(0x0801) : WORD(Frame::CmdInquire);
                hub->On_SendUdpCmd(ip, command, reinterpret_cast<BYTE *>(p.data()));
            } else if (w[0] == QLatin1String("ack")) {
                QByteArray last;
                for (const kavtest::SentDatagram &d : udp->sent()) {
                    if (d.toText() == ip)
                        last = d.bytes;
                }
                hub->On_ReadData(kavtest::shortFrameBytes(Frame::CmdAck, kavtest::ackParamsFor(last)), ip);
            } else if (w[0] == QLatin1String("end")) {
                hub->On_ReadData(kavtest::shortFrameBytes(Frame::CmdInquiryEnd), ip);
            } else if (w[0] == QLatin1String("udp")) {
                QMap<QString, QString> f;
                for (int i = 2; i < w.size(); ++i)
                    f.insert(w[i].section('=', 0, 0), w[i].section('=', 1));
                QByteArray p(32, '\x55');
                p[0] = 2;
                p[1] = 15;
                p.replace(3, 6, QByteArray::fromHex("001122334400"));
                p[8] = char(f.value("mac").toInt());
                p[9] = char(192);
                p[10] = char(168);
                p[11] = 1;
                p[12] = char(f.value("ip").toInt());
                hub->On_ReadData(kavtest::shortFrameBytes(WORD(w[1].toInt(nullptr, 16)), p),
                                 kNet + f.value("from", f.value("ip")));
            }
            // What the hub tells through the event loop (taken, then told) is told before the
            // next step.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            const int timeouts = log.count(QStringLiteral("The Network is TimeOut\n"));
            for (int i = reported; i < timeouts; ++i)
                out << QStringLiteral("timeout");
            reported = timeouts;
        }
    }
    int reported = 0;
};

// Two processors found at .50 and .60; the one at .50 has three commands waiting, the first
// in flight, when the one at .60 restarts at .50 and announces itself there. It was on line at
// .60: the hub asks there first. Once .60 has not answered for it, it is at .50, where the
// processor in use keeps its address: the newcomer is the one moved, to .51 once that address
// has been looked at. Meanwhile nothing goes to .50 for anyone.
const QStringList kCrowded{"udp 8080 mac=1 ip=50", "udp 8080 mac=2 ip=60", "check",
                           "cmd 50 1", "cmd 50 2", "cmd 50 3", "go", "udp 8081 mac=2 ip=50", "wait 3000"};
const QStringList kCrowdedOut{"ann 50 mac=1", "ann 60 mac=2", "sent 50 1", "ask 60", "ask 50", "ask 51"};

} // namespace

class TestAddressHolders : public QObject
{
    Q_OBJECT
private slots:
    void framesWaitUnderTheirProcessor_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("out");

        QTest::newRow("a claimed address: the holder's commands wait, then go to it in order")
            << kCrowded + QStringList{"go", "wait 1000", "go", "udp 8100 mac=2 ip=51", "go", "ack 50", "go", "ack 50",
                                      "go", "ack 50", "go"}
            << kCrowdedOut + QStringList{"addr mac=2 ip=51", "ann 51 mac=2", "sent 50 1", "sent 50 2", "sent 50 3"};
        QTest::newRow("an acknowledgement from the claimed address releases nothing")
            << kCrowded + QStringList{"ack 50", "wait 1000", "udp 8100 mac=2 ip=51", "go"}
            << kCrowdedOut + QStringList{"addr mac=2 ip=51", "ann 51 mac=2", "sent 50 1"};
        QTest::newRow("what waits for the newcomer follows it to its new address")
            << kCrowded + QStringList{"cmd 60 9", "go", "wait 1000", "udp 8100 mac=2 ip=51", "go", "ack 50", "go"}
            << kCrowdedOut + QStringList{"addr mac=2 ip=51", "ann 51 mac=2", "sent 50 1", "sent 51 9", "sent 50 2"};
        QTest::newRow("a newcomer that never takes its new address: listed nowhere, the holder's commands "
                      "given up after the time-out")
            << kCrowded + QStringList{"wait 1000", "wait 3000", "wait 3000", "wait 2000", "wait 1000", "cmd 50 7", "go"}
            << kCrowdedOut + QStringList{"addr mac=2 ip=51", "addr mac=2 ip=51", "addr mac=2 ip=51", "given up 50 801",
                                         "given up 50 801", "given up 50 801", "timeout", "off none mac=2",
                                         "sent 50 7"};
        QTest::newRow("a processor that restarts elsewhere takes its commands with it")
            << QStringList{"udp 8080 mac=1 ip=50", "check", "cmd 50 1", "cmd 50 2", "go",
                           "udp 8081 mac=1 ip=70", "wait 3000", "ack 70", "go"}
            << QStringList{"ann 50 mac=1", "sent 50 1", "ask 50", "ask 70", "ann 70 mac=1", "sent 70 1", "sent 70 2"};
        QTest::newRow("the holder's inquiry waits with it and goes once")
            << QStringList{"udp 8080 mac=1 ip=50", "udp 8080 mac=2 ip=60", "check", "inq 50", "go",
                           "udp 8081 mac=2 ip=50", "wait 3000", "inq 50", "wait 1000", "udp 8100 mac=2 ip=51", "go"}
            << QStringList{"ann 50 mac=1", "ann 60 mac=2", "sent 50 inq", "ask 60", "ask 50", "ask 51",
                           "addr mac=2 ip=51", "ann 51 mac=2", "sent 50 inq"};
        QTest::newRow("an inquiry under way follows a processor that restarts elsewhere: not asked twice")
            << QStringList{"udp 8080 mac=1 ip=50", "check", "inq 50", "go", "ack 50", "udp 8081 mac=1 ip=70",
                           "wait 3000", "inq 70", "go"}
            << QStringList{"ann 50 mac=1", "sent 50 inq", "ask 50", "ask 70", "ann 70 mac=1"};
        // Silent for a while, the processor at .50 loses its address to a newcomer and is listed at
        // none until it answers again.
        const QStringList lost{"udp 8080 mac=1 ip=50", "check", "wait 12000", "udp 8081 mac=2 ip=50"};
        const QStringList lostOut{"ann 50 mac=1", "ask 50", "ask 51", "off none mac=1", "ann 50 mac=2"};
        QTest::newRow("at no address: a command for it waits under its MAC and follows it")
            << lost + QStringList{"mac 1 4", "go", "udp 8081 mac=1 ip=53", "go"}
            << lostOut + QStringList{"ask 53", "ann 53 mac=1", "sent 53 4"};
        QTest::newRow("given up at no address: told under its MAC, not under the address it left")
            << lost + QStringList{"mac 1 4", "wait 12000"}
            << lostOut + QStringList{"addr mac=1 ip=51", "given up 00-11-22-33-44-01 801", "timeout"};
    }

    void framesWaitUnderTheirProcessor()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, out);
        Script s;
        s.run(steps);
        QCOMPARE(s.out.join(" | "), out.join(" | "));
    }

    // A host on the wire may say anything: an announcement counts only from the address it
    // names, a discovery answer only as the answer to a request the console sent and from the
    // address it names, a processor on line where it is does not move for another's word, and no
    // announcement makes the console answer more than once a second or answer a broadcast.
    void announcementsAreChecked_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("out");
        const QStringList listed{"udp 8080 mac=1 ip=50", "check", "ack 50"};
        const QStringList listedOut{"ann 50 mac=1"};

        QTest::newRow("from another address than it names: nothing")
            << listed + QStringList{"udp 8081 mac=1 ip=52 from=53", "check", "cmd 50 5", "go"}
            << listedOut + QStringList{"sent 50 5"};
        QTest::newRow("the old address silent: the processor moves")
            << listed + QStringList{"udp 8081 mac=1 ip=52", "cmd 50 5", "wait 3000", "go"}
            << listedOut + QStringList{"ask 50", "ask 52", "ann 52 mac=1", "sent 52 5"};
        QTest::newRow("not heard from lately: it moves at once")
            << listed + QStringList{"wait 12000", "udp 8081 mac=1 ip=52"}
            << listedOut + QStringList{"ask 52", "ann 52 mac=1"};
        QTest::newRow("answered once a second at most")
            << listed + QStringList{"udp 8081 mac=1 ip=50", "udp 8081 mac=1 ip=50", "wait 999",
                                    "udp 8081 mac=1 ip=50", "wait 1", "udp 8081 mac=1 ip=50"}
            << listedOut + QStringList{"ask 50", "ann 50 mac=1", "ann 50 mac=1", "ann 50 mac=1", "ask 50",
                                       "ann 50 mac=1"};
        QTest::newRow("an announcement naming the subnet's broadcast address is not answered")
            << QStringList{"udp 8081 mac=3 ip=255", "wait 1000"} << QStringList{"ask 20", "addr mac=3 ip=20"};
        QTest::newRow("nor one naming the network's own address")
            << QStringList{"udp 8081 mac=3 ip=0", "wait 1000"} << QStringList{"ask 20", "addr mac=3 ip=20"};
        // A newcomer at the address of the processor in use: the newcomer moves, the processor in
        // use keeps its address and its commands.
        QTest::newRow("a newcomer announced at a processor's address in use is the one moved")
            << listed + QStringList{"cmd 50 5", "go", "udp 8081 mac=2 ip=50", "go", "wait 1000",
                                    "udp 8100 mac=2 ip=51", "go"}
            << listedOut + QStringList{"sent 50 5", "ask 50", "ask 51", "addr mac=2 ip=51", "ann 51 mac=2",
                                       "sent 50 5"};
        QTest::newRow("a discovery answer nothing asked for changes nothing")
            << listed + QStringList{"wait 12000", "udp 8080 mac=2 ip=50", "udp 8080 mac=2 ip=52", "check",
                                    "cmd 50 5", "go"}
            << listedOut + QStringList{"sent 50 5"};
        QTest::newRow("a discovery answer from another address than it names changes nothing")
            << listed + QStringList{"udp 8080 mac=2 ip=50 from=52", "check", "cmd 50 5", "go"}
            << listedOut + QStringList{"sent 50 5"};
        // The processor restarts twice within the question to its first address: the second
        // word replaces the first, and it lands where it last said it is.
        QTest::newRow("announced twice within the question: it lands at the last address")
            << listed + QStringList{"cmd 50 5", "udp 8081 mac=1 ip=63", "wait 500", "udp 8081 mac=1 ip=64",
                                    "wait 2500", "go"}
            << listedOut + QStringList{"ask 50", "ask 63", "ann 64 mac=1", "sent 64 5"};
        QTest::newRow("announced twice, the second at the first claim's address again: lands there")
            << listed + QStringList{"udp 8081 mac=1 ip=63", "wait 1000", "udp 8081 mac=1 ip=64",
                                    "wait 1000", "udp 8081 mac=1 ip=63", "wait 1000", "cmd 63 5", "go"}
            << listedOut + QStringList{"ask 50", "ask 63", "ask 64", "ask 63", "ann 63 mac=1", "sent 63 5"};
        // A host that holds the address a processor would be moved to, answering the processors'
        // protocol or not, makes the console look further.
        QTest::newRow("a candidate another host holds is skipped")
            << QStringList{"host 51", "udp 8081 mac=3 ip=255", "wait 1000", "wait 1000"}
            << QStringList{"ask 20", "addr mac=3 ip=20"};
        QTest::newRow("a candidate where something answers is skipped")
            << listed + QStringList{"udp 8081 mac=2 ip=50", "wait 999", "raw 51", "wait 1", "wait 1000"}
            << listedOut + QStringList{"ask 50", "ask 51", "ask 52", "addr mac=2 ip=52"};
        QTest::newRow("a candidate the neighbour table knows is skipped")
            << listed + QStringList{"host 51", "udp 8081 mac=2 ip=50", "wait 1000", "wait 1000"}
            << listedOut + QStringList{"ask 50", "ask 51", "ask 52", "addr mac=2 ip=52"};
    }

    void announcementsAreChecked()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, out);
        Script s;
        s.run(steps);
        QCOMPARE(s.out.join(" | "), out.join(" | "));
    }

    // One MAC answered for at two addresses: two hosts. Nothing goes to that processor while
    // both answer; the operator is told both addresses once; when one alone answers a round of
    // questions, the processor is announced there again and its commands go there.
    void aMacAnsweredAtTwoAddresses_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("out");
        // On line at .50, a host at .52 announces itself with its MAC, and .50 answers the question.
        const QStringList twice{"udp 8080 mac=1 ip=50", "check", "ack 50", "cmd 50 5", "go", "udp 8081 mac=1 ip=52",
                                "udp 8080 mac=1 ip=50"};
        const QStringList twiceOut{"ann 50 mac=1", "sent 50 5", "ask 50", "ask 52", "ask 50", "ask 52",
                                   "conflict 50 mac=1 claimed 52"};
        QTest::newRow("both keep answering: nothing goes, told once")
            << twice + QStringList{"go", "udp 8080 mac=1 ip=50", "udp 8080 mac=1 ip=52", "wait 3000",
                                   "udp 8080 mac=1 ip=50", "udp 8080 mac=1 ip=52", "wait 3000", "cmd 50 6", "go"}
            << twiceOut + QStringList{"ask 50", "ask 52", "ask 50", "ask 52"};
        QTest::newRow("its listed address alone answers: reached there again")
            << twice + QStringList{"udp 8080 mac=1 ip=50", "wait 3000", "go"}
            << twiceOut + QStringList{"ann 50 mac=1", "sent 50 5"};
        QTest::newRow("the other address alone answers: reached there")
            << twice + QStringList{"udp 8080 mac=1 ip=52", "wait 3000", "go"}
            << twiceOut + QStringList{"ann 52 mac=1", "sent 52 5"};
        QTest::newRow("neither answers: asked again, nothing goes")
            << twice + QStringList{"wait 3000", "go", "udp 8080 mac=1 ip=52", "wait 3000", "go"}
            << twiceOut + QStringList{"ask 50", "ask 52", "ann 52 mac=1", "sent 52 5"};
        QTest::newRow("a new search finds both again: in conflict again, told again")
            << twice + QStringList{"search", "udp 8080 mac=1 ip=50", "udp 8080 mac=1 ip=52", "udp 8080 mac=1 ip=50",
                                   "check", "go"}
            << twiceOut + QStringList{"ask 50", "ann 50 mac=1", "ask 50", "ask 52", "conflict 50 mac=1 claimed 52"};
    }

    void aMacAnsweredAtTwoAddresses()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, out);
        Script s;
        s.run(steps);
        QCOMPARE(s.out.join(" | "), out.join(" | "));
    }

    // A host that invents a MAC per announcement fills the list to what the console's subnet
    // can address and no further, and says so once a second.
    void theListHasABound()
    {
        Script s;
        QStringList steps;
        for (int mac = 1; mac <= 255; ++mac)
            steps << QStringLiteral("udp 8081 mac=%1 ip=51").arg(mac);
        s.run(steps);
        QCOMPARE(s.hub->devices().records().size(), DeviceList::kMaxProcessors);
        QCOMPARE(s.log.countStarting(QStringLiteral("processor 00-11-22-33-44-FE at 192.168.1.51 not listed")), 1);
        QCOMPARE(s.log.countStarting(QStringLiteral("processor ")), 1);
        int commands = 0;
        for (const QString &line : qAsConst(s.out))
            commands += line.startsWith(QLatin1String("addr ")) ? 1 : 0;
        QVERIFY(commands <= 3 * DeviceList::kMaxProcessors);
    }
};

QTEST_GUILESS_MAIN(TestAddressHolders)
#include "tst_addressholders.moc"
