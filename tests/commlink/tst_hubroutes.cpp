#include <QtTest>

#include <cstdio>

#include "commlinkfakes.h"
#include "frame.h"
#include "mactext.h"
#include "middlehandler.h"

// The hub on the address rule: where the frames waiting for a processor go while another host
// claims its address, when it moves, and what the plug-ins and the operator are told. Each row is
// a little script run against a hub on fake transports with a hand-moved clock, and the list of
// what came out, in order. (Who holds an address, the rule alone: tst_addressholders.)
//
// Steps:  udp <cmd> mac=<n> ip=<last octet>  a discovery answer (0x8080, 0x8081) or an address
//                                            answer (0x8100) of type 2, id 15
//         cmd <octet> <tag> | inq <octet>    a command (0x0801) or an inquiry queued there
//         go                                 the sender sends what it may (no time passes)
//         ack <octet>                        the host there acknowledges the frame in flight
//         reply <octet>                      the host there sends a reply (0x0901)
//         wait <ms>                          the clock moves on; the hub's address timer runs
//         end <octet>                        the processor there ends an inquiry answer
//         check                              the address check
//         mac <n> <tag>                      a command sent to the MAC text of processor n
//         host <octet>                       a host holds that address (the neighbour table)
//         table                              the computer has a neighbour table (a new search);
//                                            else none: a processor is reached as it is heard
//         link <octet> <n>                   the neighbour entry there names link n (0: none)
//         raw <octet>                        a datagram of no meaning comes from there
//         search                             a new search (the list emptied, the broadcast)
//         late <step>                        the datagrams of <step> arrive but wait unread:
//                                            the console is busy, until it reads what came
//                                            before it decides, or the next step
//         stall <ms>                         the console is busy that long: the clock moves on
//                                            and nothing runs
//         (a datagram comes from the address it names, unless from=<octet> says otherwise)
// Output: sent <octet> <tag>|inq                a frame to that processor
//         addr mac=<n> ip=<octet>               an address command
//         ask <octet>                           a discovery request to that address alone (the
//                                               answer to an announcement, a candidate address
//                                               looked at before a move)
//         askall                                a discovery request broadcast: a question who
//                                               answers at an address
//         ann <octet> mac=<n>                   heard from, at that address
//         off <octet>|none mac=<n>              listed there (or nowhere), not heard from
//         timeout                               frames given up ("The Network is TimeOut")
//         conflict <octet> mac=<n> claimed <octet>  the operator is told of an address conflict:
//                  | with <n> | no free address     mac n answers at two addresses, another host
//                                               answers at n's address, or no free address was
//                                               found for n
//         given up <octet or MAC> <cmd>         the plug-ins are told a frame was given up
//         data <octet>                          the plug-ins are handed a reply from there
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
                    const QString where = ip.isEmpty() ? QStringLiteral("none")
                                                       : ip.section('.', 3);
                    out << QStringLiteral("%1 %2 mac=%3")
                               .arg(type == kMachineTypeUnheard ? "off" : "ann", where)
                               .arg(mac[5]);
                });
        connect(hub.get(), &MiddleHandler::SigCmdDiscarded, this,
                [this](QString ip, DWORD cmd, BYTE *) {
                    std::uint32_t a = 0;
                    out << QStringLiteral("given up %1 %2")
                               .arg(Ipv4::Parse(ip, &a) ? ip.section('.', 3) : ip)
                               .arg(cmd, 0, 16);
                });
        connect(hub.get(), &MiddleHandler::SigAddressConflict, this,
                [this](QString ip, BYTE *mac, QString other) {
                    std::array<BYTE, 6> host{};
                    const QString what = other.isEmpty() ? QStringLiteral("no free address")
                        : ParseMacText(other, &host)
                        ? QStringLiteral("with %1").arg(host[5])
                        : QStringLiteral("claimed %1").arg(other.section('.', 3));
                    out << QStringLiteral("conflict %1 mac=%2 %3")
                               .arg(ip.section('.', 3))
                               .arg(mac[5])
                               .arg(what);
                });
        connect(hub.get(), &MiddleHandler::SigMachineData, this,
                [this](QString ip, DWORD, BYTE *) {
                    out << QStringLiteral("data %1").arg(ip.section('.', 3));
                });
        udp->onSend = [this](const kavtest::SentDatagram &d) {
            const WORD cmd = WORD(BYTE(d.bytes[4]) | (BYTE(d.bytes[5]) << 8));
            const QString octet = d.toText().section('.', 3);
            if (cmd == Frame::CmdSetAddress)
                out << QStringLiteral("addr mac=%1 ip=%2")
                           .arg(BYTE(d.bytes[11]))
                           .arg(BYTE(d.bytes[15]));
            else if (cmd == Frame::CmdDiscover && d.to.address != Ipv4::kBroadcast)
                out << QStringLiteral("ask %1").arg(octet);
            else if (cmd == Frame::CmdDiscover)
                out << QStringLiteral("askall");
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

    // A datagram from `ip` as the link hands it over: now, or (a late step) once the console
    // reads what arrived.
    void receive(const QByteArray &data, const QString &ip)
    {
        if (late)
            udp->Arrive(data, ip);
        else
            hub->On_ReadData(data, ip);
    }
    bool late = false;

    void run(const QStringList &steps)
    {
        for (const QString &entry : steps) {
            late = entry.startsWith(QLatin1String("late "));
            const QString step = late ? entry.mid(5) : entry;
            const QStringList w = step.split(' ', Qt::SkipEmptyParts);
            const QString ip = w.size() > 1 ? kNet + w[1] : QString();
            if (w[0] == QLatin1String("check")) {
                hub->On_InquireTimer();
            } else if (w[0] == QLatin1String("go")) {
                go();
            } else if (w[0] == QLatin1String("wait")) {
                clock.advance(w[1].toInt());
                hub->SettleAddresses();
                go();
            } else if (w[0] == QLatin1String("stall")) {
                clock.advance(w[1].toInt());
            } else if (w[0] == QLatin1String("mac")) {
                QByteArray p(32, '\x55');
                p[0] = char(w[2].toInt());
                const BYTE mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, BYTE(w[1].toInt())};
                hub->On_SendUdpCmd(MacText(mac), 0x0801, reinterpret_cast<BYTE *>(p.data()));
            } else if (w[0] == QLatin1String("host")) {
                udp->hostsAt.insert(ip);
            } else if (w[0] == QLatin1String("raw")) {
                receive(QByteArray("?"), ip);
            } else if (w[0] == QLatin1String("search")) {
                hub->On_SigSetBroadcastLocalIpPort(kNet + "5", 41213);
                hub->On_SigSendBroadcastCmd(Frame::CmdDiscover, nullptr, QString());
                udp->clearSent();
                out.removeLast(); // the search's own broadcast
            } else if (w[0] == QLatin1String("cmd") || w[0] == QLatin1String("inq")) {
                QByteArray p(32, '\x55');
                if (w[0] == QLatin1String("cmd"))
                    p[0] = char(w[2].toInt());
                const WORD command = w[0] == QLatin1String("cmd") ? WORD(0x0801)
                                                                  : WORD(Frame::CmdInquire);
                hub->On_SendUdpCmd(ip, command, reinterpret_cast<BYTE *>(p.data()));
            } else if (w[0] == QLatin1String("ack")) {
                QByteArray last;
                for (const kavtest::SentDatagram &d : udp->sent()) {
                    if (d.toText() == ip)
                        last = d.bytes;
                }
                receive(kavtest::shortFrameBytes(Frame::CmdAck, kavtest::ackParamsFor(last)), ip);
            } else if (w[0] == QLatin1String("reply")) {
                receive(kavtest::shortFrameBytes(0x0901, QByteArray(1, '\x07')), ip);
            } else if (w[0] == QLatin1String("table")) {
                // The computer's neighbour table is read from now on, from a new search.
                udp->neighbourTable = true;
                hub->On_SigSetBroadcastLocalIpPort(kNet + "5", 41213);
                hub->On_SigSendBroadcastCmd(Frame::CmdDiscover, nullptr, QString());
                udp->clearSent();
                out.clear();
            } else if (w[0] == QLatin1String("link")) {
                const BYTE n = BYTE(w[2].toInt());
                udp->SetNeighbour(ip, n ? std::array<BYTE, 6>{0x02, 0, 0, 0, 0, n}
                                        : std::array<BYTE, 6>{});
            } else if (w[0] == QLatin1String("end")) {
                receive(kavtest::shortFrameBytes(Frame::CmdInquiryEnd), ip);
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
                receive(kavtest::shortFrameBytes(WORD(w[1].toInt(nullptr, 16)), p),
                        kNet + f.value("from", f.value("ip")));
            }
            // The receive backlog's turn, unless the console is busy: what waits is read now.
            if (!late && w[0] != QLatin1String("stall"))
                udp->TakeWaiting(1 << 20);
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
// in flight, when the one at .60 restarts at .50 and announces itself there. The hub asks who
// answers at .50 (and, as it was on line at .60, there too): both answer at .50, .60 is silent.
// The processor in use keeps its address; the newcomer, told to be nowhere meanwhile, is the one
// moved, to .51 once that address has been looked at. Meanwhile nothing goes to .50 for anyone.
const QStringList kCrowded{"udp 8080 mac=1 ip=50",
                           "udp 8080 mac=2 ip=60",
                           "check",
                           "cmd 50 1",
                           "cmd 50 2",
                           "cmd 50 3",
                           "go",
                           "udp 8081 mac=2 ip=50",
                           "udp 8080 mac=1 ip=50",
                           "udp 8080 mac=2 ip=50",
                           "wait 3000"};
const QStringList kCrowdedOut{"ann 50 mac=1", "ann 60 mac=2",   "sent 50 1", "askall",
                              "askall",       "off none mac=2", "ask 51"};
// Both answer at .50 again (each round of questions).
const QStringList kBothAt50{"udp 8080 mac=1 ip=50", "udp 8080 mac=2 ip=50"};

// The row of the table under test: its steps, run on a hub of its own, give what it was told
// to do (KAV_TABLE_PRINT prints what they gave).
void runRow()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, out);
    Script s;
    s.run(steps);
    if (qEnvironmentVariableIsSet("KAV_TABLE_PRINT"))
        std::fprintf(stderr, "OUT %s\n", qPrintable(s.out.join(" | ")));
    QCOMPARE(s.out, out);
}

} // namespace

class TestHubRoutes : public QObject
{
    Q_OBJECT
private slots:
    void framesWaitUnderTheirProcessor_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("out");

        QTest::newRow("a claimed address: the holder's commands wait, then go to it in order")
            << kCrowded + QStringList{"go", "wait 1000", "go", "udp 8100 mac=2 ip=51",
                                      "udp 8080 mac=2 ip=51",
                                      "go", "ack 50",    "go", "ack 50",
                                      "go", "ack 50",    "go"}
            << kCrowdedOut
                + QStringList{"addr mac=2 ip=51", "ask 51", "ann 51 mac=2", "sent 50 1",
                              "sent 50 2", "sent 50 3"};
        QTest::newRow("an acknowledgement from the claimed address releases nothing")
            << kCrowded + QStringList{"ack 50", "wait 1000", "udp 8100 mac=2 ip=51",
                                      "udp 8080 mac=2 ip=51", "go"}
            << kCrowdedOut + QStringList{"addr mac=2 ip=51", "ask 51", "ann 51 mac=2", "sent 50 1"};
        QTest::newRow("what waits for the newcomer follows it to its new address")
            << kCrowded + QStringList{"mac 2 9", "go", "wait 1000", "udp 8100 mac=2 ip=51",
                                      "udp 8080 mac=2 ip=51",
                                      "go",      "ack 50", "go"}
            << kCrowdedOut
                + QStringList{"addr mac=2 ip=51", "ask 51", "ann 51 mac=2", "sent 50 1",
                              "sent 51 9", "sent 50 2"};
        // It answers there all along and never takes the address it is given: nothing for the
        // processor in use leaves, and each of its commands is given up 12 s after it began to
        // wait; the operator is told of the two hosts at its address.
        QTest::newRow("a newcomer that never takes its new address: nothing for the holder leaves")
            << kCrowded + QStringList{"wait 1000"} + kBothAt50 + QStringList{"wait 3000"}
                + kBothAt50 + QStringList{"wait 3000"} + kBothAt50
                + QStringList{"wait 3000", "wait 2000", "cmd 50 7", "go"}
            << kCrowdedOut
                + QStringList{"addr mac=2 ip=51",
                              "askall",
                              "addr mac=2 ip=51",
                              "askall",
                              "addr mac=2 ip=51",
                              "askall",
                              "conflict 50 mac=1 with 2",
                              "given up 50 801",
                              "given up 50 801",
                              "given up 50 801",
                              "timeout"};
        QTest::newRow("a processor that restarts elsewhere takes its commands with it")
            << QStringList{"udp 8080 mac=1 ip=50", "check",     "cmd 50 1", "cmd 50 2", "go",
                           "udp 8081 mac=1 ip=70", "wait 3000", "ack 70",   "go"}
            << QStringList{"ann 50 mac=1", "sent 50 1", "askall",
                           "ann 70 mac=1", "sent 70 1", "sent 70 2"};
        QTest::newRow("the holder's inquiry waits with it and goes once")
            << QStringList{"udp 8080 mac=1 ip=50", "udp 8080 mac=2 ip=60", "check", "inq 50", "go",
                           "udp 8081 mac=2 ip=50"}
                + kBothAt50
                + QStringList{"wait 3000", "inq 50", "wait 1000", "udp 8100 mac=2 ip=51",
                              "udp 8080 mac=2 ip=51", "go"}
            << QStringList{"ann 50 mac=1", "ann 60 mac=2",   "sent 50 inq", "askall",
                           "askall",       "off none mac=2", "ask 51",      "addr mac=2 ip=51",
                           "ask 51",       "ann 51 mac=2",   "sent 50 inq"};
        QTest::newRow(
            "an inquiry under way follows a processor that restarts elsewhere: not asked twice")
            << QStringList{"udp 8080 mac=1 ip=50", "check",     "inq 50", "go", "ack 50",
                           "udp 8081 mac=1 ip=70", "wait 3000", "inq 70", "go"}
            << QStringList{"ann 50 mac=1", "sent 50 inq", "askall", "ann 70 mac=1"};
        // Silent for a while, the processor at .50 loses its address to a newcomer that alone
        // answers there, and is listed at none until it answers again.
        // (Forgotten there once it missed three questions in a row.)
        const QStringList lost{"udp 8080 mac=1 ip=50", "check", "wait 12000",
                               "udp 8081 mac=2 ip=50", "udp 8080 mac=2 ip=50", "wait 3000",
                               "udp 8080 mac=2 ip=50", "wait 3000", "udp 8080 mac=2 ip=50",
                               "wait 3000"};
        const QStringList lostOut{"ann 50 mac=1", "askall", "askall", "askall", "off none mac=1",
                                  "ann 50 mac=2"};
        QTest::newRow("at no address: a command for it waits under its MAC and follows it")
            << lost + QStringList{"mac 1 4", "go", "udp 8081 mac=1 ip=53", "go"}
            << lostOut + QStringList{"ask 53", "ann 53 mac=1", "sent 53 4"};
        QTest::newRow("given up at no address: told under its MAC, not under the address it left")
            << lost + QStringList{"mac 1 4", "wait 12000"}
            << lostOut + QStringList{"given up 00-11-22-33-44-01 801", "timeout"};
        // A search with a change in flight to a processor that has fallen silent: not found
        // again, it is reached nowhere and its change waits under its MAC; given up once a
        // frame's resends would have taken, it is told under the address the plug-ins were last
        // told of it (a search tells them nothing of a processor it does not find).
        const QStringList searched{"udp 8080 mac=1 ip=50", "check", "cmd 50 4", "go", "wait 1500",
                                   "search"};
        QTest::newRow("a search that does not find it again: given up, told")
            << searched + QStringList{"wait 3000", "check", "wait 7500"}
            << QStringList{"ann 50 mac=1", "sent 50 4", "given up 50 801", "timeout"};
        QTest::newRow("a search that finds it again: the change goes to it there")
            << searched + QStringList{"udp 8080 mac=1 ip=50", "check", "go", "ack 50", "go",
                                      "wait 12000"}
            << QStringList{"ann 50 mac=1", "sent 50 4", "ann 50 mac=1", "sent 50 4"};
    }

    void framesWaitUnderTheirProcessor()
    {
        runRow();
    }

    // While more than one host may answer at an address, nothing goes there alone and nothing
    // from there is taken for anyone: the processor answered for at .50 and at .52.
    void aContestedAddressIsNobodys_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("out");
        const QStringList twoAddresses{"udp 8080 mac=1 ip=50", "check", "udp 8081 mac=1 ip=52",
                                       "udp 8080 mac=1 ip=50", "udp 8080 mac=1 ip=52"};
        const QStringList twoAddressesOut{"ann 50 mac=1", "askall"};
        // The processor is announced again once the hold has ended.
        QTest::newRow("what was sent to the address waits, and goes once one host is there")
            << twoAddresses + QStringList{"wait 3000", "cmd 52 7", "go", "udp 8080 mac=1 ip=50",
                                          "wait 3000", "go", "ack 52", "wait 20000"}
            << twoAddressesOut + QStringList{"conflict 50 mac=1 claimed 52", "askall",
                                             "sent 52 7", "ann 50 mac=1"};
        QTest::newRow("a reply from there is nobody's")
            << twoAddresses + QStringList{"wait 3000", "reply 52", "reply 50"}
            << twoAddressesOut + QStringList{"conflict 50 mac=1 claimed 52", "askall"};
        QTest::newRow("once it alone answers, its replies are its own")
            << twoAddresses + QStringList{"wait 3000", "udp 8080 mac=1 ip=50", "wait 3000",
                                          "reply 50"}
            << twoAddressesOut + QStringList{"conflict 50 mac=1 claimed 52", "askall",
                                             "data 50"};
    }

    void aContestedAddressIsNobodys()
    {
        runRow();
    }

    // Where the computer has a neighbour table, a frame for a processor leaves only while the
    // entry for its address names the link its answer to a request sent there alone came from:
    // the hub holds it where the entry names none or another, asks the address alone each
    // second, and sends it once the processor answers such a request again. The processor
    // answers only what reaches it.
    void theNeighbourEntryDecides_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("out");
        // Found by the search, asked alone at once (the system checks the entry), and reached
        // once it answered the request alone three seconds later, when no answer to the search
        // can come any more.
        const QStringList inUse{"table", "link 50 1", "udp 8080 mac=1 ip=50", "check",
                                "wait 3000", "udp 8080 mac=1 ip=50"};
        const QStringList inUseOut{"ann 50 mac=1", "ask 50", "ask 50"};
        QTest::newRow("its own link: the frame goes")
            << inUse + QStringList{"cmd 50 1", "go"} << inUseOut + QStringList{"sent 50 1"};
        QTest::newRow("not yet answered alone: the frame waits")
            << QStringList{"table", "link 50 1", "udp 8080 mac=1 ip=50", "check", "cmd 50 1",
                           "go", "wait 3000", "udp 8080 mac=1 ip=50", "go"}
            << inUseOut + QStringList{"sent 50 1"};
        QTest::newRow("another link: held until it answers a request alone again")
            << inUse
                + QStringList{"link 50 7", "cmd 50 1", "go", "wait 1000", "link 50 1",
                              "wait 1000", "udp 8080 mac=1 ip=50", "go"}
            << inUseOut + QStringList{"ask 50", "ask 50", "sent 50 1"};
        // The request that has the system resolve the address teaches nothing (another host
        // may answer the resolution before the answer is read): the next one does.
        QTest::newRow("no entry: held until it answers a request alone again")
            << inUse
                + QStringList{"link 50 0", "cmd 50 1", "go", "wait 1000", "link 50 1",
                              "udp 8080 mac=1 ip=50", "go", "wait 1000", "udp 8080 mac=1 ip=50",
                              "go"}
            << inUseOut + QStringList{"ask 50", "ask 50", "sent 50 1"};
        QTest::newRow("no neighbour table: the frame goes as the processor is heard")
            << QStringList{"link 50 7", "udp 8080 mac=1 ip=50", "check", "cmd 50 1", "go"}
            << QStringList{"ann 50 mac=1", "sent 50 1"};
        // The console is busy for a while just after the answer came: what the hub decides
        // then reads that answer first, as of when it came.
        QTest::newRow("an answer alone read after a stall teaches the link")
            << QStringList{"table", "link 50 1", "udp 8080 mac=1 ip=50", "check", "wait 3000",
                           "late udp 8080 mac=1 ip=50", "stall 12000", "wait 1000", "cmd 50 1",
                           "go"}
            << inUseOut + QStringList{"sent 50 1"};
        QTest::newRow("answers to a search read after a stall are taken")
            << QStringList{"late udp 8080 mac=1 ip=50", "stall 13000", "check", "cmd 50 1", "go"}
            << QStringList{"ann 50 mac=1", "sent 50 1"};
    }

    void theNeighbourEntryDecides()
    {
        runRow();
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
            << listedOut + QStringList{"askall", "ann 52 mac=1", "sent 52 5"};
        QTest::newRow("not heard from lately: it moves at once")
            << listed + QStringList{"wait 12000", "udp 8081 mac=1 ip=52"}
            << listedOut + QStringList{"ask 52", "ann 52 mac=1"};
        QTest::newRow("answered once a second at most")
            << listed + QStringList{"udp 8081 mac=1 ip=50",
                                    "udp 8081 mac=1 ip=50",
                                    "wait 999",
                                    "udp 8081 mac=1 ip=50",
                                    "wait 1",
                                    "udp 8081 mac=1 ip=50"}
            << listedOut + QStringList{"ask 50",       "ann 50 mac=1", "ann 50 mac=1",
                                       "ann 50 mac=1", "ask 50",       "ann 50 mac=1"};
        QTest::newRow("an announcement naming the subnet's broadcast address is not answered")
            << QStringList{"udp 8081 mac=3 ip=255", "wait 1000"}
            << QStringList{"ask 20", "addr mac=3 ip=20"};
        QTest::newRow("nor one naming the network's own address")
            << QStringList{"udp 8081 mac=3 ip=0", "wait 1000"}
            << QStringList{"ask 20", "addr mac=3 ip=20"};
        // A newcomer at the address of the processor in use, and both answer there: the newcomer
        // moves, the processor in use keeps its address and its commands.
        QTest::newRow("a newcomer announced at a processor's address in use is the one moved")
            << listed
                + QStringList{"cmd 50 5",
                              "go",
                              "udp 8081 mac=2 ip=50",
                              "udp 8080 mac=2 ip=50",
                              "udp 8080 mac=1 ip=50",
                              "go",
                              "wait 1000",
                              "udp 8100 mac=2 ip=51", "udp 8080 mac=2 ip=51",
                              "go"}
            << listedOut + QStringList{"sent 50 5",        "askall", "ask 51",
                                       "addr mac=2 ip=51", "ask 51", "ann 51 mac=2",
                                       "sent 50 5"};
        // The newcomer's word alone, where the processor in use answers the question: it is not
        // there, and the processor's commands go as soon as the question ends.
        QTest::newRow("a claim the processor in use alone answers ends with the question") << listed
                + QStringList{"cmd 50 5",
                              "go",
                              "udp 8081 mac=2 ip=50",
                              "udp 8080 mac=1 ip=50",
                              "go",
                              "wait 3000",
                              "go"} << listedOut + QStringList{"sent 50 5", "askall", "sent 50 5"};
        QTest::newRow("a discovery answer nothing asked for changes nothing") << listed
                + QStringList{"wait 12000",
                              "udp 8080 mac=2 ip=50",
                              "udp 8080 mac=2 ip=52",
                              "check",
                              "cmd 50 5",
                              "go"} << listedOut + QStringList{"sent 50 5"};
        QTest::newRow("a discovery answer from another address than it names changes nothing")
            << listed + QStringList{"udp 8080 mac=2 ip=50 from=52", "check", "cmd 50 5", "go"}
            << listedOut + QStringList{"sent 50 5"};
        // The processor restarts twice within the question to its first address: the second
        // word replaces the first, and it lands where it last said it is.
        QTest::newRow("announced twice within the question: it lands at the last address")
            << listed + QStringList{"cmd 50 5",  "udp 8081 mac=1 ip=63",
                                    "wait 500",  "udp 8081 mac=1 ip=64",
                                    "wait 500",  "wait 2000",
                                    "wait 1000", "go"}
            << listedOut + QStringList{"askall", "askall", "ann 64 mac=1", "sent 64 5"};
        QTest::newRow("announced twice, the second at the first claim's address again: lands there")
            << listed
                + QStringList{"udp 8081 mac=1 ip=63",
                              "wait 1000",
                              "udp 8081 mac=1 ip=64",
                              "wait 1000",
                              "udp 8081 mac=1 ip=63",
                              "wait 1000",
                              "cmd 63 5",
                              "go"}
            << listedOut + QStringList{"askall", "askall", "ann 63 mac=1", "sent 63 5"};
        // A host that holds the address a processor would be moved to, answering the processors'
        // protocol or not, makes the console look further.
        QTest::newRow("a candidate another host holds is skipped")
            << QStringList{"host 51", "udp 8081 mac=3 ip=255", "wait 1000", "wait 1000"}
            << QStringList{"ask 20", "addr mac=3 ip=20"};
        QTest::newRow("a candidate where something answers is skipped")
            << listed
                + QStringList{"udp 8081 mac=2 ip=50",
                              "udp 8080 mac=1 ip=50",
                              "udp 8080 mac=2 ip=50",
                              "wait 999",
                              "raw 51",
                              "wait 1",
                              "wait 1000"}
            << listedOut + QStringList{"askall", "ask 51", "ask 52", "addr mac=2 ip=52"};
        QTest::newRow("a candidate the neighbour table knows is skipped")
            << listed + QStringList{"host 51",
                                    "udp 8081 mac=2 ip=50",
                                    "udp 8080 mac=1 ip=50",
                                    "udp 8080 mac=2 ip=50",
                                    "wait 1000",
                                    "wait 1000"}
            << listedOut + QStringList{"askall", "ask 51", "ask 52", "addr mac=2 ip=52"};
    }

    void announcementsAreChecked()
    {
        runRow();
    }

    // One MAC answered for at two addresses: two hosts. Nothing goes to that processor while
    // both answer; the operator is told both addresses once; when one alone answers a round of
    // questions, the processor is announced there again and its commands go there.
    void aMacAnsweredAtTwoAddresses_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("out");
        // On line at .50, a host at .52 announces itself with its MAC, and both addresses answer
        // the question.
        const QStringList twice{"udp 8080 mac=1 ip=50",
                                "check",
                                "ack 50",
                                "cmd 50 5",
                                "go",
                                "udp 8081 mac=1 ip=52",
                                "udp 8080 mac=1 ip=50",
                                "udp 8080 mac=1 ip=52",
                                "wait 3000"};
        const QStringList twiceOut{"ann 50 mac=1", "sent 50 5", "askall",
                                   "conflict 50 mac=1 claimed 52", "askall"};
        QTest::newRow("both keep answering: nothing goes, told once") << twice
                + QStringList{"go",
                              "udp 8080 mac=1 ip=50",
                              "udp 8080 mac=1 ip=52",
                              "wait 3000",
                              "udp 8080 mac=1 ip=50",
                              "udp 8080 mac=1 ip=52",
                              "wait 3000",
                              "cmd 50 6",
                              "go"} << twiceOut + QStringList{"askall", "askall"};
        // Reached there again, and announced again (its mark ends), once the hold has ended.
        QTest::newRow("its listed address alone answers: reached there again")
            << twice + QStringList{"udp 8080 mac=1 ip=50", "wait 3000", "go", "ack 50",
                                   "wait 20000"}
            << twiceOut + QStringList{"ann 50 mac=1", "sent 50 5"};
        // Reached there, and told there, once the hold has ended; what waited for it longer
        // than a frame is kept was given up (and told).
        QTest::newRow("the other address alone answers: reached there")
            << twice + QStringList{"udp 8080 mac=1 ip=52", "wait 3000", "go", "wait 20000",
                                   "cmd 52 6", "go"}
            << twiceOut + QStringList{"ann 52 mac=1", "given up 52 801", "timeout", "sent 52 6"};
        QTest::newRow("neither answers: asked again, nothing goes")
            << twice + QStringList{"wait 3000", "go", "udp 8080 mac=1 ip=52", "wait 3000", "go",
                                   "wait 20000", "cmd 52 6", "go"}
            << twiceOut + QStringList{"askall", "ann 52 mac=1", "given up 52 801", "timeout",
                                      "sent 52 6"};
        QTest::newRow("a new search finds both again: in conflict again, told again")
            << twice + QStringList{"search",
                                   "udp 8080 mac=1 ip=50",
                                   "udp 8080 mac=1 ip=52",
                                   "udp 8080 mac=1 ip=50",
                                   "check",
                                   "go"}
            << twiceOut + QStringList{"ann 50 mac=1", "conflict 50 mac=1 claimed 52", "askall"};
    }

    void aMacAnsweredAtTwoAddresses()
    {
        runRow();
    }

    // A change given up is told to the page of the processor it was for, as the plug-ins know
    // that processor when they are told: one that moves after the hub took the give-up and
    // before it is told is named at its new address.
    void aGivenUpChangeIsNamedWhereItsProcessorIsWhenTold()
    {
        Script s;
        s.run({"udp 8080 mac=1 ip=50", "check", "cmd 50 5", "go"});
        for (int expiry = 1; expiry <= 4; ++expiry) {
            s.clock.advance(3000);
            s.hub->sender().SendTick();
        }
        // The hub takes the give-up before the next command (the plug-ins hear of it from the
        // event loop), and the processor restarts elsewhere before they do.
        QByteArray p(32, '\x55');
        s.hub->On_SendUdpCmd(kNet + "60", 0x0801, reinterpret_cast<BYTE *>(p.data()));
        s.run({"udp 8081 mac=1 ip=70"});
        QCOMPARE(s.out.filter(QStringLiteral("given up")),
                 QStringList{QStringLiteral("given up 70 801")});
        QVERIFY(s.out.indexOf(QStringLiteral("ann 70 mac=1"))
                < s.out.indexOf(QStringLiteral("given up 70 801")));
    }

    // The processor in use answering a question about its address is a sign of life: its row
    // stays on line while its frames wait for the question.
    void theHoldersAnswerIsASignOfLife()
    {
        Script s;
        QStringList alive;
        connect(s.hub.get(), &MiddleHandler::SigHpsEvent, &s,
                [&alive](QString ip) { alive << ip; });
        s.run({"udp 8080 mac=1 ip=50", "check", "udp 8081 mac=2 ip=50", "udp 8080 mac=1 ip=50",
               "udp 8080 mac=2 ip=50"});
        QCOMPARE(alive, QStringList{kNet + "50"});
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
        QCOMPARE(s.log.countStarting(
                     QStringLiteral("processor 00-11-22-33-44-FE at 192.168.1.51 not listed")),
                 1);
        int refused = 0;
        for (const QString &line : s.log.messages())
            refused += line.contains(QLatin1String(" not listed: ")) ? 1 : 0;
        QCOMPARE(refused, 1);
        int commands = 0;
        for (const QString &line : qAsConst(s.out))
            commands += line.startsWith(QLatin1String("addr ")) ? 1 : 0;
        QVERIFY(commands <= 3 * DeviceList::kMaxProcessors);
    }
};

QTEST_GUILESS_MAIN(TestHubRoutes)
#include "tst_hubroutes.moc"
