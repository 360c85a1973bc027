#include <QtTest>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "commlinkfakes.h"
#include "coreudp.h"
#include "netguard.h"
#include "ownnetns.h"
#include "eventually.h"

namespace {

// A second network inside the test's own namespace: a veth pair whose two ends both stay here,
// 10.88.0.1/24 on one and 10.88.0.2/24 on the other, so a broadcast sent from the first
// arrives on the second (and is looped back on the first). The second end takes datagrams
// from an address of this namespace, as it would from another host's.
const char kWireA[] = "kavtwa";
const char kWireB[] = "kavtwb";

bool run(const QStringList &args)
{
    return QProcess::execute(QStringLiteral("ip"), args) == 0;
}

bool writeSetting(const QString &path, const QByteArray &value)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(value) == value.size();
}

bool makeSecondNetwork()
{
    const QString conf = QStringLiteral("/proc/sys/net/ipv4/conf/%1/").arg(QLatin1String(kWireB));
    return run({"link", "add", kWireA, "type", "veth", "peer", "name", kWireB})
        && writeSetting(conf + QStringLiteral("accept_local"), "1") && writeSetting(conf + QStringLiteral("rp_filter"), "0")
        && writeSetting(QStringLiteral("/proc/sys/net/ipv4/conf/all/rp_filter"), "0")
        && run({"addr", "add", "10.88.0.1/24", "dev", kWireA}) && run({"addr", "add", "10.88.0.2/24", "dev", kWireB})
        && run({"link", "set", kWireA, "up"}) && run({"link", "set", kWireB, "up"});
}

// Collects what a socket receives, delivered queued into the test's thread.
struct Inbox : QObject {
    QList<QPair<QByteArray, QString>> got;
    explicit Inbox(UdpLink *link)
    {
        connect(link, &UdpLink::sigBroadcastReadData, this,
                [this](QByteArray d, QString ip) { got << qMakePair(d, ip); }, Qt::QueuedConnection);
    }
};

Ipv4Endpoint at(const char *ip, quint16 port = 41213)
{
    std::uint32_t a = 0;
    Ipv4::Parse(QString::fromLatin1(ip), &a);
    return Ipv4Endpoint{a, port};
}

bool sendTo(UdpLink &link, const QByteArray &bytes, const Ipv4Endpoint &to)
{
    return link.SendDatagram(reinterpret_cast<const BYTE *>(bytes.constData()), std::size_t(bytes.size()), to);
}

// How often `bytes` came in.
int copies(const Inbox &inbox, const QByteArray &bytes)
{
    int n = 0;
    for (const auto &d : inbox.got)
        n += d.first == bytes ? 1 : 0;
    return n;
}

// Counts deliveries where they happen, in the link's own turns, doing a little work for each
// as the hub does.
struct Counter : QObject {
    QVector<QPair<QByteArray, QString>> got;
    explicit Counter(UdpLink *link)
    {
        connect(link, &UdpLink::sigBroadcastReadData, this, [this](QByteArray d, QString ip) {
            got << qMakePair(d, ip);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }, Qt::DirectConnection);
    }
};

// Floods `to` from `from` with numbered datagrams, without running the event loop, until the
// link `at` has dropped some; paced so that the kernel keeps them all for the link's receive
// thread. Returns how many were sent.
int flood(UdpLink &from, CoreBroadcastUdp &at, const Ipv4Endpoint &to)
{
    int sent = 0;
    while (at.DroppedDatagrams() < 100 && sent < 100000) {
        sendTo(from, QByteArray::number(sent).prepend("flood "), to);
        if (++sent % 128 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The receive thread takes what is left in the socket.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return sent;
}

} // namespace

class TestCoreUdp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        kavtest::requireIsolatedNetwork();
        QVERIFY(kavtest::addLoopbackAddress(QStringLiteral("10.77.0.1/24")));
        m_secondNetwork = makeSecondNetwork();
    }

    void datagramsCarryTheSenderAddress_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("received");
        QTest::newRow("short frame") << 39 << 39;
        QTest::newRow("long frame") << 1359 << 1359;
        QTest::newRow("8192 bytes") << 8192 << 8192;
        QTest::newRow("9000 bytes are cut to 8192") << 9000 << 8192;
    }

    void datagramsCarryTheSenderAddress()
    {
        QFETCH(int, size);
        QFETCH(int, received);
        CoreBroadcastUdp a, b;
        QVERIFY(a.SetLocal(QStringLiteral("127.0.0.1"), 41213));
        QVERIFY(b.SetLocal(QStringLiteral("127.0.0.2"), 41213));
        Inbox inbox(&b);
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 7);
        QVERIFY(sendTo(a, bytes, at("127.0.0.2")));
        QTRY_COMPARE_WITH_TIMEOUT(inbox.got.size(), 1, kavtest::kEventuallyMs);
        QCOMPARE(inbox.got[0].first, bytes.left(received));
        QCOMPARE(inbox.got[0].second, QStringLiteral("127.0.0.1"));
    }

    void nothingIsSentBeforeABinding()
    {
        CoreBroadcastUdp a;
        QVERIFY(!a.Send(QByteArray(39, '\x55')));
        QVERIFY(!sendTo(a, QByteArray(39, '\x55'), at("127.0.0.2")));
        QVERIFY(a.GetLocalIp().isEmpty());
    }

    void emptyAddressLeavesTheSocketOpen()
    {
        CoreBroadcastUdp a, b;
        QVERIFY(a.SetLocal(QStringLiteral("127.0.0.1"), 41213));
        QVERIFY(b.SetLocal(QStringLiteral("127.0.0.2"), 41213));
        Inbox inbox(&b);
        QVERIFY(!a.SetLocal(QString(), 41213));
        QCOMPARE(a.GetLocalIp(), QStringLiteral("127.0.0.1"));
        QVERIFY(!a.Start()); // already running: the socket is not touched
        QVERIFY(sendTo(a, "hello", at("127.0.0.2")));
        QTRY_COMPARE_WITH_TIMEOUT(inbox.got.size(), 1, kavtest::kEventuallyMs);
    }

    void failedBindLeavesNoSocket_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("port in use") << "127.0.0.2";
        QTest::newRow("host name") << "localhost";
        QTest::newRow("address of no interface") << "10.78.0.1";
    }

    void failedBindLeavesNoSocket()
    {
        QFETCH(QString, address);
        CoreBroadcastUdp holder, a;
        QVERIFY(holder.SetLocal(QStringLiteral("127.0.0.2"), 41213));
        QVERIFY(!a.SetLocal(address, 41213));
        QVERIFY(!a.Send(QByteArray(39, '\x55')));
        QVERIFY(a.SetRemote(QStringLiteral("127.0.0.2"), 41213)); // still works
    }

    // A receive blocked in the old socket would hang a re-bind for good (the test's time-out
    // catches that); how long a re-bind takes is the benchmark's figure.
    void rebindReturnsAndStillHears()
    {
        CoreBroadcastUdp a, b;
        QVERIFY(b.SetLocal(QStringLiteral("127.0.0.2"), 41213));
        Inbox inbox(&b);
        for (int i = 0; i < 5; ++i)
            QVERIFY(b.SetLocal(QStringLiteral("127.0.0.2"), 41213));
        QVERIFY(a.SetLocal(QStringLiteral("127.0.0.1"), 41213));
        QVERIFY(sendTo(a, "after rebinds", at("127.0.0.2")));
        QTRY_COMPARE_WITH_TIMEOUT(inbox.got.size(), 1, kavtest::kEventuallyMs);
    }

    void sendGoesToTheBroadcastAddressUntilSetRemote()
    {
        CoreBroadcastUdp console, listener;
        QVERIFY(listener.SetLocal(QStringLiteral("0.0.0.0"), 41213));
        Inbox inbox(&listener);
        QVERIFY(console.SetLocal(QStringLiteral("10.77.0.1"), 41300));
        QVERIFY(console.Send("discover"));
        QTRY_COMPARE_WITH_TIMEOUT(inbox.got.size(), 1, kavtest::kEventuallyMs);
        QCOMPARE(inbox.got[0].second, QStringLiteral("10.77.0.1"));

        QVERIFY(!console.SetRemote(QStringLiteral("processor.local"), 41213));
        QVERIFY(console.SetRemote(QStringLiteral("127.0.0.1"), 41213));
        QVERIFY(console.Send("unicast"));
        QTRY_COMPARE_WITH_TIMEOUT(inbox.got.size(), 2, kavtest::kEventuallyMs);
        QCOMPARE(inbox.got[1].first, QByteArray("unicast"));
    }

    void failedSendReportsFailure()
    {
        CoreBroadcastUdp a;
        QVERIFY(a.SetLocal(QStringLiteral("127.0.0.1"), 41213));
        // No route leaves this namespace: the kernel refuses at once.
        QVERIFY(!sendTo(a, "x", at("192.0.2.1")));
    }

    // A processor that announces itself to its network's broadcast address or to
    // 255.255.255.255 is heard as one that sends to the console's own address: once, with its
    // own address, on the network the console is bound to and on no other.
    void broadcastsAreHeardOnTheBoundNetwork_data()
    {
        QTest::addColumn<QString>("console");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<int>("heard");
        QTest::newRow("255.255.255.255") << "10.77.0.1" << "10.77.0.2" << "255.255.255.255" << 1;
        QTest::newRow("the subnet's broadcast") << "10.77.0.1" << "10.77.0.2" << "10.77.0.255" << 1;
        QTest::newRow("the console's address") << "10.77.0.1" << "10.77.0.2" << "10.77.0.1" << 1;
        QTest::newRow("another processor's address") << "10.77.0.1" << "10.77.0.2" << "10.77.0.3" << 0;
        QTest::newRow("255.255.255.255 over a wire") << "10.88.0.2" << "10.88.0.1" << "255.255.255.255" << 1;
        QTest::newRow("the subnet's broadcast over a wire") << "10.88.0.2" << "10.88.0.1" << "10.88.0.255" << 1;
        QTest::newRow("255.255.255.255 on another network") << "10.77.0.1" << "10.88.0.1" << "255.255.255.255" << 0;
        QTest::newRow("another network's broadcast") << "10.77.0.1" << "10.88.0.1" << "10.88.0.255" << 0;
    }

    void broadcastsAreHeardOnTheBoundNetwork()
    {
        QFETCH(QString, console);
        QFETCH(QString, sender);
        QFETCH(QString, destination);
        QFETCH(int, heard);
        if (console.startsWith(QLatin1String("10.88")) || sender.startsWith(QLatin1String("10.88"))) {
            if (!m_secondNetwork)
                QSKIP("no veth pair could be made in this namespace");
        }
        CoreBroadcastUdp link, processor;
        QVERIFY(link.SetLocal(console, 41213));
        QVERIFY(processor.SetLocal(sender, 41300));
        Inbox inbox(&link);
        const QByteArray announcement("announcement");
        QVERIFY(sendTo(processor, announcement, at(qPrintable(destination))));
        // Sent after it, to the console's own address: once it is in, anything of the first
        // datagram is in too.
        QVERIFY(sendTo(processor, "marker", at(qPrintable(console))));
        QTRY_COMPARE_WITH_TIMEOUT(copies(inbox, "marker"), 1, kavtest::kEventuallyMs);
        QTest::qWait(100);
        QCOMPARE(copies(inbox, announcement), heard);
        for (const auto &d : inbox.got)
            QCOMPARE(d.second, sender);
    }

    // Each search binds the link to another local address: it hears that network's
    // broadcasts from then on, and no longer the last one's.
    void everyNetworkSearchedIsHeard()
    {
        if (!m_secondNetwork)
            QSKIP("no veth pair could be made in this namespace");
        CoreBroadcastUdp link, onLoopback, onWire;
        QVERIFY(onLoopback.SetLocal(QStringLiteral("10.77.0.2"), 41300));
        QVERIFY(onWire.SetLocal(QStringLiteral("10.88.0.1"), 41300));
        Inbox inbox(&link);
        for (const char *local : {"10.77.0.1", "10.88.0.2", "10.77.0.1"}) {
            inbox.got.clear();
            QVERIFY(link.SetLocal(QString::fromLatin1(local), 41213));
            QVERIFY(sendTo(onLoopback, "loopback", at("255.255.255.255")));
            QVERIFY(sendTo(onWire, "wire", at("255.255.255.255")));
            QVERIFY(sendTo(onLoopback, "marker", at(local)));
            QVERIFY(sendTo(onWire, "marker", at(local)));
            QTRY_COMPARE_WITH_TIMEOUT(copies(inbox, "marker"), 2, kavtest::kEventuallyMs);
            QTest::qWait(100);
            const bool wire = qstrcmp(local, "10.88.0.2") == 0;
            QCOMPARE(copies(inbox, "loopback"), wire ? 0 : 1);
            QCOMPARE(copies(inbox, "wire"), wire ? 1 : 0);
        }
    }

    // The console's own broadcasts (discovery, address commands) come back to its broadcast
    // sockets: they are not taken for a processor's.
    void ownBroadcastsAreNotHeardBack()
    {
        CoreBroadcastUdp link, processor;
        QVERIFY(link.SetLocal(QStringLiteral("10.77.0.1"), 41213));
        QVERIFY(processor.SetLocal(QStringLiteral("10.77.0.2"), 41213));
        Inbox own(&link), heard(&processor);
        QVERIFY(link.Send("discover"));
        QVERIFY(sendTo(link, "subnet", at("10.77.0.255")));
        QVERIFY(sendTo(processor, "marker", at("10.77.0.1")));
        QTRY_COMPARE_WITH_TIMEOUT(heard.got.size(), 2, kavtest::kEventuallyMs);
        QTRY_COMPARE_WITH_TIMEOUT(own.got.size(), 1, kavtest::kEventuallyMs);
        QTest::qWait(100);
        QCOMPARE(own.got.size(), 1);
        QCOMPARE(own.got[0].first, QByteArray("marker"));
    }

    // Another program holds 255.255.255.255 on the processors' port without sharing it: the
    // console still hears what is sent to its address and to its subnet's broadcast, and says
    // once (not at every search) that it cannot hear the rest.
    void takenBroadcastAddressIsLoggedOnce()
    {
        const int holder = ::socket(AF_INET, SOCK_DGRAM, 0);
        QVERIFY(holder >= 0);
        const std::unique_ptr<const int, void (*)(const int *)> closer(&holder, [](const int *fd) { ::close(*fd); });
        sockaddr_in a;
        std::memset(&a, 0, sizeof a);
        a.sin_family = AF_INET;
        a.sin_port = htons(41213);
        a.sin_addr.s_addr = htonl(INADDR_BROADCAST);
        QCOMPARE(::bind(holder, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);

        kavtest::CommLinkLog log;
        CoreBroadcastUdp link, processor;
        QVERIFY(link.SetLocal(QStringLiteral("10.77.0.1"), 41213));
        QVERIFY(link.SetLocal(QStringLiteral("10.77.0.1"), 41213));
        QVERIFY(processor.SetLocal(QStringLiteral("10.77.0.2"), 41300));
        Inbox inbox(&link);
        QVERIFY(sendTo(processor, "unicast", at("10.77.0.1")));
        QVERIFY(sendTo(processor, "subnet", at("10.77.0.255")));
        QTRY_COMPARE_WITH_TIMEOUT(inbox.got.size(), 2, kavtest::kEventuallyMs);
        QCOMPARE(log.countStarting(QStringLiteral("Broadcasts to 255.255.255.255:41213 (")), 1);
    }

    // A peer that sends faster than the main thread takes datagrams in loses what is beyond
    // its share of the backlog, counted and logged; what the backlog holds reaches the main
    // thread a few at a time, with the main thread's timers running between.
    void floodBeyondTheBacklogIsDroppedAndCounted()
    {
        kavtest::CommLinkLog log;
        CoreBroadcastUdp link, peer;
        QVERIFY(link.SetLocal(QStringLiteral("10.77.0.1"), 41213));
        QVERIFY(peer.SetLocal(QStringLiteral("10.77.0.2"), 41300));
        Counter counter(&link);
        const int sent = flood(peer, link, at("10.77.0.1"));
        const std::uint64_t dropped = link.DroppedDatagrams();
        QVERIFY2(dropped >= 100, qPrintable(QStringLiteral("%1 of %2 dropped").arg(dropped).arg(sent)));

        QVector<int> ticks; // what had been delivered at each tick of the timer
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        connect(&timer, &QTimer::timeout, [&] { ticks << counter.got.size(); });
        timer.start(1);
        const int share = ReceiveBacklog::Limits().perSource;
        QTRY_COMPARE_WITH_TIMEOUT(counter.got.size(), share, kavtest::kEventuallyMs);
        QTest::qWait(100);
        timer.stop();
        QCOMPARE(counter.got.size(), share);
        QVERIFY(int(dropped) + share <= sent);
        QCOMPARE(counter.got.first().first, QByteArray("flood 0"));
        QCOMPARE(counter.got.first().second, QStringLiteral("10.77.0.2"));
        QVERIFY2(std::any_of(ticks.cbegin(), ticks.cend(), [share](int n) { return n > 0 && n < share; }),
                 "the timer ticked while the backlog was taken in");
        QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral("UDP receive backlog full: %1 datagrams dropped, the last from 10.77.0.2")
                                                .arg(link.DroppedDatagrams())),
                                  1, kavtest::kEventuallyMs);
    }

    // A processor's answer is not lost in a flood from another peer, nor held behind it.
    void aProcessorIsHeardThroughAFlood()
    {
        CoreBroadcastUdp link, peer, processor;
        QVERIFY(link.SetLocal(QStringLiteral("10.77.0.1"), 41213));
        QVERIFY(peer.SetLocal(QStringLiteral("10.77.0.2"), 41300));
        QVERIFY(processor.SetLocal(QStringLiteral("10.77.0.3"), 41300));
        Counter counter(&link);
        flood(peer, link, at("10.77.0.1"));
        QVERIFY(sendTo(processor, "answer", at("10.77.0.1")));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        QTRY_VERIFY_WITH_TIMEOUT(counter.got.size() >= 2, kavtest::kEventuallyMs);
        int position = -1;
        for (int i = 0; i < counter.got.size() && position < 0; ++i)
            position = counter.got[i].first == "answer" ? i : -1;
        QVERIFY2(position >= 0 && position <= 1, qPrintable(QStringLiteral("the answer came at %1").arg(position)));
        QCOMPARE(counter.got[position].second, QStringLiteral("10.77.0.3"));
    }

    void secondEndpointNeverSends()
    {
        CoreNetWorkUDP second;
        QVERIFY(second.SetRemote(QStringLiteral("127.0.0.1"), 41213));
        QVERIFY(!second.Send("x"));
    }

private:
    bool m_secondNetwork = false;
};

int main(int argc, char **argv)
{
    // Before any thread: a namespace of our own, so port 41213 is ours alone.
    kavtest::isolateNetwork();
    QCoreApplication app(argc, argv);
    TestCoreUdp t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_coreudp.moc"
