#include <QtTest>

#include "commlinkfakes.h"
#include "frame.h"
#include "middlehandler.h"

// Each row is a little script run against a hub on fake transports, and the list of what
// came out: address commands 0x8100 (decoded from the exact bytes sent), unicast answers
// 0x8080 and the announcements SigMachineIPEvent.
//
// Steps:  local <ip> | udp|usb <cmd> t=<type> id=<id> mac=<n> ip=<a.b.c.d> [from=<a.b.c.d>] | check
//         (a datagram comes from the address it names unless `from` says otherwise)
//         wait <ms>   (the clock moves on and the hub's move timer runs)
// Output: addr mac=<n> ip=<..> mask=<..> gw=<..>   (0x8100 to 255.255.255.255:41213)
//         answer <ip> console=<a.b.c.d>           (0x8080 to <ip>:41213)
//         ann <ip> mac=<n> t=<type> id=<id>  |  ann empty
//         off <ip>|none mac=<n>                   (listed there, or nowhere, not heard from)
namespace {

QByteArray answerParams(const QMap<QString, QString> &f)
{
    QByteArray p(32, '\x55');
    p[0] = char(f.value("t").toInt());
    p[1] = char(f.value("id").toInt());
    const QByteArray mac = QByteArray::fromHex("001122334400");
    p.replace(3, 6, mac);
    p[8] = char(f.value("mac").toInt());
    const QStringList ip = f.value("ip", "0.0.0.0").split('.');
    for (int i = 0; i < 4; ++i)
        p[9 + i] = char(ip.value(i).toInt());
    return p;
}

QString dotted(const QByteArray &b, int at)
{
    return QStringLiteral("%1.%2.%3.%4").arg(BYTE(b[at])).arg(BYTE(b[at + 1])).arg(BYTE(b[at + 2])).arg(BYTE(b[at + 3]));
}

struct Script : QObject {
    kavtest::ManualClock clock;
    kavtest::FakeUdpLink *udp = nullptr;
    kavtest::FakeUsbPort *usb = nullptr;
    std::unique_ptr<MiddleHandler> hub;
    QStringList out;

    Script()
    {
        MiddleHandler::Parts parts = kavtest::fakeHubParts(&udp, &usb, &clock);
        // The rows here are the list's own rules: a processor announced elsewhere moves at once,
        // as one not heard from lately does (asking its old address first: tst_addressholders).
        parts.addresses = AddressTiming::FromSender(parts.timing);
        parts.addresses->onlineMs = 0;
        parts.addresses->candidateMs = 0;
        hub = std::make_unique<MiddleHandler>(std::move(parts));
        connect(hub.get(), &MiddleHandler::SigMachineIPEvent, this,
                [this](QString ip, BYTE *mac, uint type, uint id) {
                    if (ip.isEmpty() && !mac)
                        out << QStringLiteral("ann empty");
                    else if (type == kMachineTypeUnheard)
                        out << QStringLiteral("off %1 mac=%2").arg(ip.isEmpty() ? QStringLiteral("none") : ip).arg(mac[5]);
                    else
                        out << QStringLiteral("ann %1 mac=%2 t=%3 id=%4").arg(ip).arg(mac ? mac[5] : -1).arg(type).arg(id);
                });
        udp->onSend = [this](const kavtest::SentDatagram &d) {
            const WORD cmd = WORD(BYTE(d.bytes[4]) | (BYTE(d.bytes[5]) << 8));
            if (cmd == Frame::CmdSetAddress) {
                QVERIFY(d.toText() == QLatin1String("255.255.255.255") && d.to.port == 41213);
                QCOMPARE(d.bytes.mid(20, 13), QByteArray(13, '\x55'));
                QCOMPARE(int(BYTE(d.bytes[37])), 0x55);
                out << QStringLiteral("addr mac=%1 ip=%2 mask=%3 gw=%4")
                           .arg(BYTE(d.bytes[6 + 5])).arg(dotted(d.bytes, 12)).arg(dotted(d.bytes, 16))
                           .arg(dotted(d.bytes, 33));
            } else if (cmd == Frame::CmdDiscover && d.to.address != Ipv4::kBroadcast) {
                QCOMPARE(int(BYTE(d.bytes[6])), 0xFF);
                out << QStringLiteral("answer %1 console=%2").arg(d.toText(), dotted(d.bytes, 7));
            }
        };
    }

    void run(const QStringList &steps)
    {
        for (const QString &step : steps) {
            const QStringList w = step.split(' ', Qt::SkipEmptyParts);
            if (w[0] == QLatin1String("local")) {
                // A search: the console binds the address and asks every processor there.
                hub->On_SigSetBroadcastLocalIpPort(w[1], 41213);
                hub->On_SigSendBroadcastCmd(Frame::CmdDiscover, nullptr, QString());
            } else if (w[0] == QLatin1String("check")) {
                hub->On_InquireTimer();
            } else if (w[0] == QLatin1String("wait")) {
                clock.advance(w[1].toInt());
                hub->SettleAddresses();
            } else {
                QMap<QString, QString> f;
                for (int i = 2; i < w.size(); ++i)
                    f.insert(w[i].section('=', 0, 0), w[i].section('=', 1));
                const QByteArray frame = kavtest::shortFrameBytes(WORD(w[1].toInt(nullptr, 16)), answerParams(f));
                if (w[0] == QLatin1String("usb"))
                    hub->On_ReadUsbData(frame);
                else
                    hub->On_ReadData(frame, f.value("from", f.value("ip")));
            }
        }
    }
};

} // namespace

class TestDeviceList : public QObject
{
    Q_OBJECT
private slots:
    void readdressing_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("out");
        const QString l = QStringLiteral("local 192.168.1.5");

        // Its confirmation from the new address has the console ask there; the next datagram from
        // there (here a second confirmation) says it is there.
        QTest::newRow("processor on another subnet is moved, then announced once heard there")
            << QStringList{l, "udp 8080 t=2 id=1 mac=1 ip=10.0.0.7", "check",
                           "udp 8100 t=2 id=1 mac=1 ip=192.168.1.6", "udp 8100 t=2 id=1 mac=1 ip=192.168.1.6"}
            << QStringList{"answer 192.168.1.6 console=192.168.1.5",
                           "addr mac=1 ip=192.168.1.6 mask=255.255.255.0 gw=192.168.1.1",
                           "answer 192.168.1.6 console=192.168.1.5",
                           "ann 192.168.1.6 mac=1 t=2 id=1"};
        QTest::newRow("a confirmation alone announces nothing")
            << QStringList{l, "udp 8080 t=2 id=1 mac=1 ip=10.0.0.7", "check",
                           "udp 8100 t=2 id=1 mac=1 ip=192.168.1.6", "check"}
            << QStringList{"answer 192.168.1.6 console=192.168.1.5",
                           "addr mac=1 ip=192.168.1.6 mask=255.255.255.0 gw=192.168.1.1",
                           "answer 192.168.1.6 console=192.168.1.5"};
        // The question to the new address reaches the processor once it holds it (the system
        // keeps a datagram for an address it cannot find yet), and its answer may come first.
        QTest::newRow("a move confirmed by the answer to the console's question is announced at once")
            << QStringList{l, "udp 8080 t=2 id=1 mac=1 ip=10.0.0.7", "check",
                           "udp 8080 t=2 id=1 mac=1 ip=192.168.1.6", "udp 8100 t=2 id=1 mac=1 ip=192.168.1.6"}
            << QStringList{"answer 192.168.1.6 console=192.168.1.5",
                           "addr mac=1 ip=192.168.1.6 mask=255.255.255.0 gw=192.168.1.1",
                           "ann 192.168.1.6 mac=1 t=2 id=1"};
        QTest::newRow("of two on one address the first listed moves past the third")
            << QStringList{l, "udp 8080 t=10 id=3 mac=1 ip=192.168.1.10", "udp 8080 t=10 id=3 mac=2 ip=192.168.1.10",
                           "udp 8080 t=10 id=3 mac=3 ip=192.168.1.11", "check"}
            << QStringList{"answer 192.168.1.12 console=192.168.1.5", "ann 192.168.1.10 mac=2 t=10 id=3",
                           "ann 192.168.1.11 mac=3 t=10 id=3",
                           "addr mac=1 ip=192.168.1.12 mask=255.255.255.0 gw=192.168.1.1"};
        QTest::newRow("console's address while the last ends in .254 gives .20")
            << QStringList{"local 192.168.1.1", "udp 8080 t=2 id=1 mac=1 ip=192.168.1.1",
                           "udp 8080 t=2 id=1 mac=2 ip=192.168.1.254", "check"}
            << QStringList{"answer 192.168.1.20 console=192.168.1.1", "ann 192.168.1.254 mac=2 t=2 id=1",
                           "addr mac=1 ip=192.168.1.20 mask=255.255.255.0 gw=192.168.1.1"};
        QTest::newRow("the whole last octet is replaced")
            << QStringList{"local 192.168.1.100", "udp 8080 t=2 id=1 mac=1 ip=192.168.1.100",
                           "udp 8080 t=2 id=1 mac=2 ip=192.168.1.254", "check"}
            << QStringList{"answer 192.168.1.20 console=192.168.1.100", "ann 192.168.1.254 mac=2 t=2 id=1",
                           "addr mac=1 ip=192.168.1.20 mask=255.255.255.0 gw=192.168.1.1"};
        QTest::newRow("a new octet skips octets in use")
            << QStringList{l, "udp 8080 t=2 id=1 mac=1 ip=192.168.1.5", "udp 8080 t=2 id=1 mac=2 ip=192.168.1.9",
                           "udp 8080 t=2 id=1 mac=3 ip=192.168.1.10", "check"}
            << QStringList{"answer 192.168.1.11 console=192.168.1.5", "ann 192.168.1.9 mac=2 t=2 id=1",
                           "ann 192.168.1.10 mac=3 t=2 id=1",
                           "addr mac=1 ip=192.168.1.11 mask=255.255.255.0 gw=192.168.1.1"};
        // The list is in the order of the addresses as numbers, and so are the announcements
        // (the device list's rows are filled in that order): .9 before .50 before .100, those on
        // USB last.
        QTest::newRow("announced in the order of their addresses")
            << QStringList{l, "udp 8080 t=2 id=1 mac=1 ip=192.168.1.100",
                           "usb 8080 t=10 id=2 mac=7 ip=1.2.3.4",
                           "udp 8080 t=2 id=1 mac=2 ip=192.168.1.50",
                           "udp 8080 t=2 id=1 mac=3 ip=192.168.1.9",
                           "udp 8080 t=2 id=1 mac=4 ip=192.168.1.51", "check"}
            << QStringList{"ann USB mac=7 t=10 id=2", "ann 192.168.1.9 mac=3 t=2 id=1",
                           "ann 192.168.1.50 mac=2 t=2 id=1", "ann 192.168.1.51 mac=4 t=2 id=1",
                           "ann 192.168.1.100 mac=1 t=2 id=1", "ann USB mac=7 t=10 id=2"};
        QTest::newRow("a settled processor keeps its address")
            << QStringList{l, "udp 8080 t=2 id=4 mac=1 ip=192.168.1.9", "check", "check"}
            << QStringList{"ann 192.168.1.9 mac=1 t=2 id=4"};
        QTest::newRow("answering twice lists and announces once; 0x8081 announces again")
            << QStringList{l, "udp 8080 t=2 id=1 mac=1 ip=192.168.1.9", "udp 8080 t=2 id=1 mac=1 ip=192.168.1.9",
                           "check", "udp 8081 t=2 id=1 mac=1 ip=192.168.1.9"}
            << QStringList{"ann 192.168.1.9 mac=1 t=2 id=1", "answer 192.168.1.9 console=192.168.1.5",
                           "ann 192.168.1.9 mac=1 t=2 id=1"};
        QTest::newRow("0x8081 from a loopback address is not answered")
            << QStringList{l, "udp 8081 t=2 id=1 mac=1 ip=127.0.0.9"}
            << QStringList{"answer 192.168.1.6 console=192.168.1.5",
                           "addr mac=1 ip=192.168.1.6 mask=255.255.255.0 gw=192.168.1.1"};
        QTest::newRow("answer with another address keeps the command coming, not at every check")
            << QStringList{l, "udp 8080 t=2 id=1 mac=1 ip=10.0.0.7", "check",
                           "udp 8100 t=2 id=1 mac=1 ip=10.0.0.7", "check", "wait 3000"}
            << QStringList{"answer 192.168.1.6 console=192.168.1.5",
                           "addr mac=1 ip=192.168.1.6 mask=255.255.255.0 gw=192.168.1.1",
                           "addr mac=1 ip=192.168.1.6 mask=255.255.255.0 gw=192.168.1.1"};
        QTest::newRow("network address .0 is moved like a clash, then announced")
            << QStringList{l, "udp 8080 t=2 id=1 mac=1 ip=192.168.1.0", "check",
                           "udp 8100 t=2 id=1 mac=1 ip=192.168.1.20",
                           "udp 8080 t=2 id=1 mac=1 ip=192.168.1.20"}
            << QStringList{"answer 192.168.1.20 console=192.168.1.5",
                           "addr mac=1 ip=192.168.1.20 mask=255.255.255.0 gw=192.168.1.1",
                           "answer 192.168.1.20 console=192.168.1.5",
                           "ann 192.168.1.20 mac=1 t=2 id=1"};
        // Listed last (the highest address), it moves past it: to .20, as past .254.
        QTest::newRow("broadcast address .255 moves past the last one listed")
            << QStringList{l, "udp 8080 t=2 id=1 mac=1 ip=192.168.1.255", "udp 8080 t=2 id=1 mac=2 ip=192.168.1.9",
                           "check", "udp 8100 t=2 id=1 mac=1 ip=192.168.1.20",
                           "udp 8080 t=2 id=1 mac=1 ip=192.168.1.20"}
            << QStringList{"answer 192.168.1.20 console=192.168.1.5", "ann 192.168.1.9 mac=2 t=2 id=1",
                           "addr mac=1 ip=192.168.1.20 mask=255.255.255.0 gw=192.168.1.1",
                           "answer 192.168.1.20 console=192.168.1.5",
                           "ann 192.168.1.20 mac=1 t=2 id=1"};
        // The LED processor restarts at its factory address, the R9555's, and announces itself;
        // both answer the question that follows (a discovery request to all): the R9555 keeps
        // the address, and the LED processor, told nowhere meanwhile, is announced at its new
        // address once it confirms it.
        QTest::newRow("a processor that announces itself at another's address is the one moved")
            << QStringList{l,
                           "udp 8080 t=2 id=15 mac=1 ip=192.168.1.60",
                           "check",
                           "udp 8080 t=10 id=23 mac=2 ip=192.168.1.61",
                           "check",
                           "udp 8081 t=10 id=23 mac=2 ip=192.168.1.60",
                           "udp 8080 t=2 id=15 mac=1 ip=192.168.1.60",
                           "udp 8080 t=10 id=23 mac=2 ip=192.168.1.60",
                           "udp 8100 t=10 id=23 mac=2 ip=192.168.1.61",
                           "udp 8100 t=10 id=23 mac=2 ip=192.168.1.61",
                           "check"}
            << QStringList{"ann 192.168.1.60 mac=1 t=2 id=15",
                           "ann 192.168.1.61 mac=2 t=10 id=23",
                           "off none mac=2",
                           "answer 192.168.1.61 console=192.168.1.5",
                           "addr mac=2 ip=192.168.1.61 mask=255.255.255.0 gw=192.168.1.1",
                           "answer 192.168.1.61 console=192.168.1.5",
                           "ann 192.168.1.61 mac=2 t=10 id=23"};
        QTest::newRow("check on an empty list") << QStringList{l, "check"} << QStringList{"ann empty"};
        QTest::newRow("unknown type and missing address are ignored")
            << QStringList{l, "udp 8080 t=3 id=1 mac=1 ip=192.168.1.9", "udp 8080 t=2 id=1 mac=2 ip=0.0.0.0", "check"}
            << QStringList{"ann empty"};
        QTest::newRow("a new search empties the list")
            << QStringList{l, "udp 8080 t=2 id=1 mac=1 ip=192.168.1.9", l, "check"} << QStringList{"ann empty"};
        QTest::newRow("no address bound: nothing is listed")
            << QStringList{"udp 8080 t=2 id=1 mac=1 ip=192.168.1.9", "check"} << QStringList{"ann empty"};
        // A USB answer tells the plug-ins again of every USB processor, and of none on the
        // network: it says nothing of them (a silent one would be put back on line).
        QTest::newRow("USB answers re-announce every USB processor, one record per MAC")
            << QStringList{l, "udp 8080 t=2 id=1 mac=1 ip=192.168.1.9", "check",
                           "usb 8080 t=10 id=2 mac=7 ip=1.2.3.4", "usb 8080 t=10 id=2 mac=7 ip=1.2.3.4"}
            << QStringList{"ann 192.168.1.9 mac=1 t=2 id=1", "ann USB mac=7 t=10 id=2", "ann USB mac=7 t=10 id=2"};
        QTest::newRow("a USB answer says nothing of a networked processor, settled or not")
            << QStringList{l, "udp 8080 t=2 id=1 mac=1 ip=192.168.1.5", "usb 8080 t=10 id=2 mac=7 ip=1.2.3.4",
                           "check", "usb 8080 t=10 id=2 mac=8 ip=1.2.3.4",
                           "udp 8100 t=2 id=1 mac=1 ip=192.168.1.6", "udp 8080 t=2 id=1 mac=1 ip=192.168.1.6",
                           "usb 8080 t=10 id=2 mac=8 ip=1.2.3.4"}
            << QStringList{"ann USB mac=7 t=10 id=2", "answer 192.168.1.6 console=192.168.1.5",
                           "ann USB mac=7 t=10 id=2", "addr mac=1 ip=192.168.1.6 mask=255.255.255.0 gw=192.168.1.1",
                           "ann USB mac=7 t=10 id=2", "ann USB mac=8 t=10 id=2",
                           "answer 192.168.1.6 console=192.168.1.5", "ann 192.168.1.6 mac=1 t=2 id=1",
                           "ann USB mac=7 t=10 id=2", "ann USB mac=8 t=10 id=2"};
        QTest::newRow("USB processors take no part in the address check")
            << QStringList{l, "usb 8080 t=10 id=2 mac=7 ip=1.2.3.4", "usb 8080 t=10 id=2 mac=8 ip=1.2.3.4", "check"}
            << QStringList{"ann USB mac=7 t=10 id=2", "ann USB mac=7 t=10 id=2", "ann USB mac=8 t=10 id=2",
                           "ann USB mac=7 t=10 id=2", "ann USB mac=8 t=10 id=2"};
    }

    void readdressing()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, out);
        Script s;
        s.run(steps);
        if (qEnvironmentVariableIsSet("KAV_TABLE_PRINT"))
            qInfo().noquote() << QTest::currentDataTag() << "=>" << s.out.join(" | ");
        QCOMPARE(s.out, out);
    }

    // A processor restarts at another's address and announces itself; the one listed first of
    // the two is moved. Its answers may repeat the address it is moving from before or after
    // it confirms the new one: the move lands either way, once it is heard at the new one.
    void aMoveLandsWhateverOrderItsAnswersCome_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("out");
        const QString l = QStringLiteral("local 192.168.1.5");
        const QString addr62 = QStringLiteral("addr %1 ip=192.168.1.62 mask=255.255.255.0 gw=192.168.1.1");
        // The LED processor (mac 2), listed at .60, restarts at the R9555's address and announces
        // itself; both answer there, and the LED processor is moved.
        const QStringList ledClaims{l,
                                    "udp 8080 t=2 id=15 mac=1 ip=192.168.1.61",
                                    "udp 8080 t=10 id=23 mac=2 ip=192.168.1.60",
                                    "check",
                                    "udp 8081 t=10 id=23 mac=2 ip=192.168.1.61",
                                    "udp 8080 t=10 id=23 mac=2 ip=192.168.1.61",
                                    "udp 8080 t=2 id=15 mac=1 ip=192.168.1.61"};
        const QStringList ledClaimsOut{
            "ann 192.168.1.60 mac=2 t=10 id=23", "ann 192.168.1.61 mac=1 t=2 id=15",
            "off none mac=2", "answer 192.168.1.62 console=192.168.1.5", addr62.arg("mac=2")};
        const QString ledOld = QStringLiteral("udp 8080 t=10 id=23 mac=2 ip=192.168.1.61");
        // It confirms from the new address; the console asks it there, and its answer says it is
        // there.
        const QString ledConfirms = QStringLiteral("udp 8100 t=10 id=23 mac=2 ip=192.168.1.62");
        const QString ledAnswers62 = QStringLiteral("udp 8080 t=10 id=23 mac=2 ip=192.168.1.62");
        const QString asked62 = QStringLiteral("answer 192.168.1.62 console=192.168.1.5");
        const QString ledAt62 = QStringLiteral("ann 192.168.1.62 mac=2 t=10 id=23");
        QTest::newRow("moved; old address answered before the confirmation") << ledClaims
                + QStringList{ledOld, ledConfirms, ledAnswers62, "check"}
            << ledClaimsOut + QStringList{asked62, ledAt62};
        QTest::newRow("moved; old address answered after the confirmation") << ledClaims
                + QStringList{ledConfirms, ledOld, ledAnswers62, "check"}
            << ledClaimsOut + QStringList{asked62, ledAt62};
        QTest::newRow("moved; confirmed, then heard there")
            << ledClaims + QStringList{ledConfirms, ledAnswers62, "check"}
            << ledClaimsOut + QStringList{asked62, ledAt62};
        QTest::newRow("moved; confirmed alone: it is where it was until heard there")
            << ledClaims + QStringList{ledConfirms, "check"}
            << ledClaimsOut + QStringList{asked62};
        QTest::newRow("moved; announced again at the old address meanwhile")
            << ledClaims
                + QStringList{"udp 8081 t=10 id=23 mac=2 ip=192.168.1.61", ledConfirms,
                              ledAnswers62}
            << ledClaimsOut + QStringList{asked62, ledAt62};
        QTest::newRow("moved; confirmed by its answer at the new address") << ledClaims
                + QStringList{"udp 8080 t=10 id=23 mac=2 ip=192.168.1.62", ledConfirms,
                              "check"} << ledClaimsOut + QStringList{ledAt62};

        // A newcomer the plug-ins never heard of does the same.
        const QStringList newcomer{l,
                                   "udp 8080 t=2 id=15 mac=1 ip=192.168.1.61",
                                   "check",
                                   "udp 8081 t=10 id=23 mac=3 ip=192.168.1.61",
                                   "udp 8080 t=2 id=15 mac=1 ip=192.168.1.61",
                                   "udp 8080 t=10 id=23 mac=3 ip=192.168.1.61"};
        const QStringList newcomerOut{"ann 192.168.1.61 mac=1 t=2 id=15",
                                      "answer 192.168.1.62 console=192.168.1.5",
                                      addr62.arg("mac=3")};
        const QString newcomerOld = QStringLiteral("udp 8080 t=10 id=23 mac=3 ip=192.168.1.61");
        const QString newcomerConfirms = QStringLiteral(
            "udp 8100 t=10 id=23 mac=3 ip=192.168.1.62");
        const QString newcomerAnswers62 = QStringLiteral(
            "udp 8080 t=10 id=23 mac=3 ip=192.168.1.62");
        const QString newcomerAt62 = QStringLiteral("ann 192.168.1.62 mac=3 t=10 id=23");
        QTest::newRow("a newcomer moved; old address answered before the confirmation")
            << newcomer + QStringList{newcomerOld, newcomerConfirms, newcomerAnswers62, "check"}
            << newcomerOut + QStringList{asked62, newcomerAt62};
        QTest::newRow("a newcomer moved; old address answered after the confirmation")
            << newcomer + QStringList{newcomerConfirms, newcomerOld, newcomerAnswers62, "check"}
            << newcomerOut + QStringList{asked62, newcomerAt62};
        QTest::newRow("a newcomer moved; confirmed, then heard there")
            << newcomer + QStringList{newcomerConfirms, newcomerAnswers62, "check"}
            << newcomerOut + QStringList{asked62, newcomerAt62};

        // Never confirmed: three address commands in all; it stays where it answers, not moved
        // again, and a late confirmation lands.
        // (Each round of questions both answer there.)
        const QStringList round{ledOld, "udp 8080 t=2 id=15 mac=1 ip=192.168.1.61", "wait 3000"};
        QTest::newRow("never confirmed: three commands, then it stays where it answers")
            << ledClaims + round + round + QStringList{"check"} + round + round
                + QStringList{"check"}
            << ledClaimsOut + QStringList{addr62.arg("mac=2"), addr62.arg("mac=2")};
        // The processor that kept its address is announced again once the dispute's hold has
        // ended.
        QTest::newRow("never confirmed, then a late confirmation lands once heard there")
            << ledClaims + round + round + round
                + QStringList{ledConfirms, ledAnswers62, "wait 20000"}
            << ledClaimsOut
                + QStringList{addr62.arg("mac=2"), addr62.arg("mac=2"), asked62, ledAt62,
                              "ann 192.168.1.61 mac=1 t=2 id=15"};
    }

    void aMoveLandsWhateverOrderItsAnswersCome()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, out);
        Script s;
        s.run(steps);
        if (qEnvironmentVariableIsSet("KAV_TABLE_PRINT"))
            qInfo().noquote() << QTest::currentDataTag() << "=>" << s.out.join(" | ");
        QCOMPARE(s.out, out);
    }

    void addressCommandBytes_data()
    {
        QTest::addColumn<QString>("answered");
        QTest::addColumn<QByteArray>("newIp");
        QTest::newRow("another subnet") << "10.0.0.7" << QByteArray::fromHex("C0A80106");
        QTest::newRow("the subnet's network address") << "192.168.1.0" << QByteArray::fromHex("C0A80114");
        QTest::newRow("the subnet's broadcast address") << "192.168.1.255" << QByteArray::fromHex("C0A80114");
    }

    void addressCommandBytes()
    {
        QFETCH(QString, answered);
        QFETCH(QByteArray, newIp);
        Script s;
        s.run({"local 192.168.1.5", "udp 8080 t=2 id=1 mac=1 ip=" + answered, "check"});
        QVector<kavtest::SentDatagram> sent;
        for (const kavtest::SentDatagram &d : s.udp->sent()) {
            if ((BYTE(d.bytes[4]) | BYTE(d.bytes[5]) << 8) == Frame::CmdSetAddress)
                sent << d;
        }
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].toText(), QStringLiteral("255.255.255.255"));
        QByteArray expected = QByteArray::fromHex("EDCB28380081" "001122334401") + newIp
            + QByteArray::fromHex("FFFFFF00") + QByteArray(13, '\x55') + QByteArray::fromHex("C0A80101 55");
        expected.append(char(Frame::Sum(reinterpret_cast<const BYTE *>(expected.constData()), 38)));
        QCOMPARE(sent[0].bytes, expected);
    }

    void aFullSubnetGivesUp()
    {
        kavtest::CommLinkLog log;
        Script s;
        QStringList steps{"local 192.168.1.5"};
        for (int octet = 2; octet <= 254; ++octet)
            steps << QStringLiteral("udp 8080 t=2 id=1 mac=%1 ip=192.168.1.%2").arg(octet).arg(octet);
        steps << "check";
        s.run(steps);
        QCOMPARE(log.countStarting(QStringLiteral("no free address left")), 1);
        for (const kavtest::SentDatagram &d : s.udp->sent())
            QVERIFY((BYTE(d.bytes[4]) | BYTE(d.bytes[5]) << 8) != Frame::CmdSetAddress);
        // The one at the console's own address stays listed, at no address: no command of a
        // plug-in may go to the console itself.
        QCOMPARE(s.out.count(QStringLiteral("off none mac=5")), 1);
        QCOMPARE(s.out.filter(QStringLiteral("ann 192.168.1.5 ")), QStringList());
        QCOMPARE(s.out.filter(QStringLiteral("ann ")).size(), 252);

        // It announces itself again and again: it is not moved again, and the log says once
        // that no address is free.
        for (int i = 0; i < 30; ++i)
            s.run({"udp 8081 t=2 id=1 mac=5 ip=192.168.1.5", "wait 100"});
        QCOMPARE(log.countStarting(QStringLiteral("no free address left")), 1);
        for (const kavtest::SentDatagram &d : s.udp->sent())
            QVERIFY((BYTE(d.bytes[4]) | BYTE(d.bytes[5]) << 8) != Frame::CmdSetAddress);
    }
};

QTEST_GUILESS_MAIN(TestDeviceList)
#include "tst_devicelist.moc"
