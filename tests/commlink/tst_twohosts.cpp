#include <QtTest>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include "eventually.h"
#include "frame.h"
#include "middlehandler.h"
#include "netguard.h"
#include "twohosts.h"

// The console's side of a two-host run: each function is started on its own by netns2.sh
// (see CMakeLists.txt) with a fake processor at 10.77.0.50 set up for it.
namespace {

const QString kProcessor = QStringLiteral("10.77.0.50");
const QByteArray kMac = QByteArray::fromHex("001122334455");

struct Announcement {
    QString ip;
    QByteArray mac;
    uint type = 0, id = 0;
};

struct Console : QObject {
    std::unique_ptr<MiddleHandler> hub;
    QVector<Announcement> announced;
    int inquiryEnds = 0;

    explicit Console(int resendMs = 3000)
    {
        hub = kavtest::makeConsoleHub(resendMs);
        connect(hub.get(), &MiddleHandler::SigMachineIPEvent, this,
                [this](QString ip, BYTE *mac, uint t, uint i) {
                    const QByteArray m = mac ? QByteArray(reinterpret_cast<char *>(mac), 6)
                                             : QByteArray();
                    announced << Announcement{ip, m, t, i};
                });
        connect(hub.get(), &MiddleHandler::SigUIRefreshRequstCmdEnd, this, [this] { ++inquiryEnds; });
    }
    void queue(const QString &to, WORD command, char tag)
    {
        QByteArray p(32, '\x55');
        p[0] = tag;
        hub->On_SendUdpCmd(to, command, reinterpret_cast<BYTE *>(p.data()));
    }
    bool idle() const
    {
        // Frames held for a processor not reached yet (its link not learned) are not done.
        const FrameSender::State s = hub->sender().Snapshot();
        return s.shortPending + s.shortWaiting + s.longPending + s.longWaiting + s.held == 0;
    }
};

QVector<kavtest::LoggedFrame> received(int command)
{
    QVector<kavtest::LoggedFrame> out;
    const QString log = kavtest::netnsFile(QStringLiteral("processor.log"));
    for (const auto &f : kavtest::readProcessorLog(log)) {
        if (f.received && f.command() == command)
            out << f;
    }
    return out;
}

// Appends `line` to the processor's control file and waits until it has carried it out.
bool tellProcessor(const QByteArray &line)
{
    const QString path = kavtest::netnsFile(QStringLiteral("control"));
    QFile control(path);
    if (!control.open(QIODevice::WriteOnly | QIODevice::Append) || control.write(line + '\n') <= 0)
        return false;
    control.close();
    QFile taken(path + QStringLiteral(".taken"));
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < kavtest::kEventuallyMs) {
        if (taken.open(QIODevice::ReadOnly) && taken.readAll().contains(line))
            return true;
        taken.close();
        QTest::qWait(20);
    }
    return false;
}

// The console's wire without a hub: the datagrams the processor sends it, each with the address
// it came from, and frames sent as the console would.
struct BareConsole : QObject {
    struct Heard {
        QString from;
        QByteArray frame;
    };
    QUdpSocket socket;
    QVector<Heard> heard;

    static QString self()
    {
        return qEnvironmentVariable("KAV_CONSOLE_IP", QStringLiteral("10.77.0.1"));
    }

    bool open()
    {
        connect(&socket, &QUdpSocket::readyRead, this, [this] {
            while (socket.hasPendingDatagrams()) {
                const QNetworkDatagram d = socket.receiveDatagram();
                heard << Heard{d.senderAddress().toString(), d.data()};
            }
        });
        // Bound to its address, as the console's socket is: a broadcast leaves a namespace
        // without routes only from an address of its link.
        return socket.bind(QHostAddress(self()), Frame::kDevicePort, QUdpSocket::ShareAddress);
    }
    void send(WORD command, const QByteArray &params, const QString &to)
    {
        QByteArray frame(int(Frame::kShortLen), '\0');
        QByteArray p = params.leftJustified(32, '\x55');
        Frame::BuildShortFrame(reinterpret_cast<BYTE *>(frame.data()), command,
                               reinterpret_cast<const BYTE *>(p.constData()));
        socket.writeDatagram(frame, QHostAddress(to), Frame::kDevicePort);
    }
    // "command from address", and for a discovery answer, an announcement or an address
    // answer the MAC and the address it names, for every short frame heard so far.
    QStringList said() const
    {
        QStringList out;
        for (const Heard &h : heard) {
            if (h.frame.size() != int(Frame::kShortLen))
                continue;
            const int command = quint8(h.frame[4]) | quint8(h.frame[5]) << 8;
            QString line =
                QStringLiteral("%1 from %2").arg(command, 4, 16, QLatin1Char('0')).arg(h.from);
            const QByteArray p = h.frame.mid(6, 32);
            if (command == Frame::CmdDiscover || command == Frame::CmdAnnounce
                || command == Frame::CmdSetAddress) {
                line += QStringLiteral(": type %1, %2 at %3.%4.%5.%6")
                            .arg(quint8(p[0]))
                            .arg(QString::fromLatin1(p.mid(3, 6).toHex(':')))
                            .arg(quint8(p[9]))
                            .arg(quint8(p[10]))
                            .arg(quint8(p[11]))
                            .arg(quint8(p[12]));
            } else if (command == Frame::CmdAck) {
                line += QStringLiteral(": %1").arg(quint8(p[1]) | quint8(p[2]) << 8, 4, 16,
                                                   QLatin1Char('0'));
            }
            out << line;
        }
        return out;
    }
};

// The discovery request the search panel sends.
QByteArray discoveryParams()
{
    return QByteArray::fromHex("FF0A4D0001");
}

// An address command for the processor: MAC, new address, netmask, fill, gateway.
QByteArray addressCommand(const QByteArray &mac, const QString &to)
{
    const quint32 v = QHostAddress(to).toIPv4Address();
    QByteArray address;
    for (int shift = 24; shift >= 0; shift -= 8)
        address.append(char(v >> shift));
    return mac + address + QByteArray::fromHex("FFFFFF00") + QByteArray(13, '\x55')
        + address.left(3) + QByteArray(1, '\x01');
}

} // namespace

class TestTwoHosts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("KAV_NETNS_TMP"))
            QSKIP("runs only inside tests/support/netns2.sh with a fake processor");
        kavtest::requireIsolatedNetwork();
    }

    void discovery()
    {
        Console c;
        QVERIFY(kavtest::discover(c.hub.get()));
        QTRY_COMPARE_WITH_TIMEOUT(c.announced.size(), 1, kavtest::kEventuallyMs);
        QCOMPARE(c.announced[0].ip, kProcessor);
        QCOMPARE(c.announced[0].mac, kMac);
        QCOMPARE(c.announced[0].type, 2u);
        QCOMPARE(c.announced[0].id, 1u);

        // The search's broadcast, then the requests to its address alone, once a second until it
        // was reached by one.
        const auto requests = received(Frame::CmdDiscover);
        QVERIFY(requests.size() >= 2);
        QByteArray expected =
            QByteArray::fromHex("EDCB28388080" "FF0A4D0001") + QByteArray(27, '\x55');
        expected.append(char(Frame::Sum(reinterpret_cast<const BYTE *>(expected.constData()), 38)));
        for (const kavtest::LoggedFrame &r : requests) {
            QCOMPARE(r.bytes, expected);
            QCOMPARE(r.peer, QStringLiteral("10.77.0.1"));
        }
        QVERIFY(requests[0].local != kProcessor);
        for (int i = 1; i < requests.size(); ++i)
            QCOMPARE(requests[i].local, kProcessor);
    }

    void acknowledged()
    {
        Console c;
        kavtest::sendDiscovery(c.hub.get()); // makes the sender ready
        c.queue(kProcessor, Frame::CmdInquire, 0x55);
        QTRY_VERIFY_WITH_TIMEOUT(c.idle(), kavtest::kEventuallyMs);
        QTRY_COMPARE_WITH_TIMEOUT(c.inquiryEnds, 1, kavtest::kEventuallyMs);
        QCOMPARE(received(Frame::CmdInquire).size(), 1);
        QVERIFY(!c.hub->sender().Snapshot().inFlight);
    }

    // Real time: the processor withholds every acknowledgement.
    void resendThenFlush()
    {
        Console c;
        kavtest::sendDiscovery(c.hub.get());
        c.queue(kProcessor, Frame::CmdHeartBeat, 0x55);
        QTRY_VERIFY_WITH_TIMEOUT(c.hub->sender().Snapshot().timedOut, kavtest::kEventuallyMs);
        QVERIFY(c.idle());
        const auto sends = received(Frame::CmdHeartBeat);
        QCOMPARE(sends.size(), 4);
        for (int i = 1; i < sends.size(); ++i) {
            // Receipt times on the processor: the period is 3000 ms, give or take scheduling
            // (a busy machine may resend late, never early).
            const qint64 gapMs = (sends[i].us - sends[i - 1].us) / 1000;
            QVERIFY2(gapMs >= 2500, qPrintable(QString::number(gapMs)));
            QCOMPARE(sends[i].bytes, sends[0].bytes);
        }
    }

    // The processor announces itself to 255.255.255.255, or to its network's broadcast address
    // (--console 10.77.0.255), before the console has sent it anything: the console hears it
    // once, lists it and answers it at its address. That answer had the system resolve the
    // address, so it teaches nothing of the processor's link: one request more there does.
    void announcedByBroadcast()
    {
        Console c;
        QVERIFY(tellProcessor("announce"));
        QTRY_COMPARE_WITH_TIMEOUT(c.announced.size(), 1, kavtest::kEventuallyMs);
        QCOMPARE(c.announced[0].ip, kProcessor);
        QCOMPARE(c.announced[0].mac, kMac);
        QTRY_COMPARE_WITH_TIMEOUT(received(Frame::CmdDiscover).size(), 2, kavtest::kEventuallyMs);
        for (const auto &request : received(Frame::CmdDiscover))
            QCOMPARE(request.local, kProcessor);
        QTest::qWait(1500);
        QCOMPARE(c.announced.size(), 1);
        QCOMPARE(received(Frame::CmdDiscover).size(), 2);
    }

    // The processor claims an address outside the console's subnet; it is moved into it.
    void readdress()
    {
        Console c;
        QVERIFY(kavtest::discover(c.hub.get()));
        QTRY_COMPARE_WITH_TIMEOUT(c.announced.size(), 1, kavtest::kEventuallyMs);
        QCOMPARE(c.announced[0].ip, QStringLiteral("10.77.0.2"));
        QCOMPARE(c.announced[0].mac, kMac);

        const auto commands = received(Frame::CmdSetAddress);
        QCOMPARE(commands.size(), 1);
        QByteArray params = kMac + QByteArray::fromHex("0A4D0002" "FFFFFF00")
            + QByteArray(13, '\x55') + QByteArray::fromHex("0A4D0001 55");
        QCOMPARE(commands[0].bytes.mid(6, 32), params);

        // It now answers on its new address.
        c.queue(QStringLiteral("10.77.0.2"), Frame::CmdInquire, 0x55);
        QTRY_VERIFY_WITH_TIMEOUT(c.idle(), kavtest::kEventuallyMs);
        QVERIFY(!c.hub->sender().Snapshot().timedOut);
    }

    // A rack of four on one cable, at addresses of their own or all on one outside the
    // console's network (then moved into it): a command to each row's address is acknowledged
    // from that address and released, so none waits behind another.
    void rackAcknowledgesEach_data()
    {
        QTest::addColumn<QStringList>("addresses");
        QTest::newRow("own") << QStringList{"10.77.0.50", "10.77.0.51", "10.77.0.52", "10.77.0.53"};
        QTest::newRow("moved") << QStringList{"10.77.0.2", "10.77.0.3", "10.77.0.4", "10.77.0.5"};
    }
    void rackAcknowledgesEach()
    {
        QFETCH(QStringList, addresses);
        Console c;
        QVERIFY(kavtest::discover(c.hub.get(), addresses.size()));
        QTRY_COMPARE_WITH_TIMEOUT(c.announced.size(), addresses.size(), kavtest::kEventuallyMs);
        QStringList announced;
        for (const Announcement &a : qAsConst(c.announced))
            announced << a.ip;
        announced.sort();
        QCOMPARE(announced, addresses);

        for (int i = 0; i < addresses.size(); ++i)
            c.queue(addresses[i], Frame::CmdHeartBeat, char(i));
        QTRY_VERIFY_WITH_TIMEOUT(c.idle(), kavtest::kEventuallyMs);
        QVERIFY(!c.hub->sender().Snapshot().timedOut);
        const auto log =
            kavtest::readProcessorLog(kavtest::netnsFile(QStringLiteral("processor.log")));
        for (int i = 0; i < addresses.size(); ++i) {
            bool heard = false;
            bool answered = false;
            for (const kavtest::LoggedFrame &f : log) {
                if (f.command() == Frame::CmdHeartBeat && f.received && f.local == addresses[i])
                    heard = heard || BYTE(f.bytes[6]) == i;
                if (f.command() == Frame::CmdAck && !f.received && f.local == addresses[i])
                    answered = answered || (f.params().mid(1, 2) == QByteArray::fromHex("0082"));
            }
            QVERIFY2(heard && answered, qPrintable(addresses[i]));
        }
    }

    // The fake processor's controls for a host beside a processor: what the console hears,
    // in order, after the control line, from which address. The processor is at 10.77.0.50 with
    // MAC 00:11:22:33:44:55, of the minimal model (type 2).
    void hostControls_data()
    {
        QTest::addColumn<QByteArray>("control");
        // Each step: a frame the console sends (a search, "discover"; an address command for the
        // processor, "move .53"; a heart-beat, "beat .50") or "wait N" for N frames heard in all.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        const QString self = QStringLiteral("type 2, 00:11:22:33:44:55 at ");
        QTest::newRow("everyOther")
            << QByteArray("answer-every-other 0x8080")
            << QStringList{"discover", "wait 1", "discover", "discover", "wait 2", "discover",
                           "beat .50", "wait 3"}
            << QStringList{"8080 from 10.77.0.50: " + self + "10.77.0.50",
                           "8080 from 10.77.0.50: " + self + "10.77.0.50",
                           "0400 from 10.77.0.50: 8200"};
        // It answers naming the new address and stays where it was.
        QTest::newRow("confirmOwn")
            << QByteArray("confirm-stay own")
            << QStringList{"move .53", "wait 1", "beat .50", "wait 2"}
            << QStringList{"8100 from 10.77.0.50: " + self + "10.77.0.53",
                           "0400 from 10.77.0.50: 8200"};
        QTest::newRow("confirmForged")
            << QByteArray("confirm-stay forged")
            << QStringList{"move .53", "wait 1", "beat .50", "wait 2"}
            << QStringList{"8100 from 10.77.0.53: " + self + "10.77.0.53",
                           "0400 from 10.77.0.50: 8200"};
        // A second processor at an address the host takes beside its own: it announces itself
        // from there, both answer a search, each from its own address, and a frame to the
        // second address is its own.
        const QString second = QStringLiteral("type 2, 02:cc:00:00:00:7a at 10.77.0.52");
        QTest::newRow("alsoAt")
            << QByteArray("also-at 10.77.0.52 r9555 02:cc:00:00:00:7a")
            << QStringList{"wait 1", "discover", "wait 3", "beat .52", "wait 4"}
            << QStringList{"8081 from 10.77.0.52: " + second,
                           "8080 from 10.77.0.50: " + self + "10.77.0.50",
                           "8080 from 10.77.0.52: " + second, "0400 from 10.77.0.52: 8200"};
        const QString forged =
            QStringLiteral("8081 from 10.77.0.52: type 2, 02:cc:00:00:00:7b at 10.77.0.52");
        QTest::newRow("forgedClaims")
            << QByteArray("forge-claims 10.77.0.52 02:cc:00:00:00:7b 200 400")
            << QStringList{"wait 3"} << QStringList{forged, forged, forged};
    }
    void hostControls()
    {
        QFETCH(QByteArray, control);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        BareConsole c;
        QVERIFY(c.open());
        QVERIFY(tellProcessor(control));
        for (const QString &step : qAsConst(steps)) {
            const QString what = step.section(QLatin1Char(' '), 0, 0);
            const QString arg = step.section(QLatin1Char(' '), 1);
            const QString to = QStringLiteral("10.77.0") + arg;
            if (what == QLatin1String("discover"))
                c.send(Frame::CmdDiscover, discoveryParams(), QStringLiteral("255.255.255.255"));
            else if (what == QLatin1String("move"))
                c.send(Frame::CmdSetAddress, addressCommand(kMac, to),
                       QStringLiteral("255.255.255.255"));
            else if (what == QLatin1String("beat"))
                c.send(Frame::CmdHeartBeat, QByteArray(), to);
            else
                QTRY_VERIFY2_WITH_TIMEOUT(c.said().size() >= arg.toInt(),
                                          qPrintable(c.said().join(QLatin1String(" | "))),
                                          kavtest::kEventuallyMs);
        }
        QCOMPARE(c.said().mid(0, expected.size()), expected);
        if (control.startsWith("forge-claims")) {
            // One at once, then one every 200 to 400 ms, as the processor sent them.
            const auto sent =
                kavtest::readProcessorLog(kavtest::netnsFile(QStringLiteral("processor.log")));
            QVector<qint64> at;
            for (const kavtest::LoggedFrame &f : sent) {
                if (!f.received && f.command() == Frame::CmdAnnounce)
                    at << f.us;
            }
            QVERIFY(at.size() >= 3);
            for (int i = 1; i < at.size(); ++i)
                QVERIFY2(at[i] - at[i - 1] >= 200000,
                         qPrintable(QString::number(at[i] - at[i - 1])));
        } else {
            // Nothing more came once the steps were done.
            QTest::qWait(300);
            QCOMPARE(c.said(), expected);
        }
    }

    // 30% of the acknowledgements are withheld: every command still arrives, in order.
    void lossyDelivery()
    {
        Console c(300);
        kavtest::sendDiscovery(c.hub.get());
        for (int i = 0; i < 40; ++i)
            c.queue(kProcessor, 0x0801, char(i));
        QTRY_VERIFY_WITH_TIMEOUT(c.idle(), kavtest::kEventuallyMs);
        QVERIFY(!c.hub->sender().Snapshot().timedOut);
        QList<int> firstSeen;
        int resent = 0;
        for (const auto &f : received(0x0801)) {
            const int tag = BYTE(f.bytes[6]);
            if (firstSeen.contains(tag))
                ++resent;
            else
                firstSeen << tag;
        }
        QList<int> expected;
        for (int i = 0; i < 40; ++i)
            expected << i;
        QCOMPARE(firstSeen, expected);
        QVERIFY(resent >= 10); // the acknowledgements really were withheld
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestTwoHosts t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_twohosts.moc"
