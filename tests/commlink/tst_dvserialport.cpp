/*
 * Checks the wrapper that turns bytes arriving on a serial port into `sigRecvSerialData`, using a
 * pseudo-terminal as the line. A `Pty` is opened first and its far end is then opened as a
 * `QSerialPort`; `PortAndHub` adds a hub on fake transports with a hand-moved clock. The tests
 * pass that port either to a wrapper of their own or to the hub's wrapper. They then write on the
 * master end and watch the signal, the port's open state and the hub's signals and log.
 */
#include <QtTest>

#include <QSerialPort>
#include <QSerialPortInfo>

#include <memory>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include "commlinkfakes.h"
#include "dvserialport.h"
#include "frame.h"
#include "middlehandler.h"
#include "netguard.h"
#include "eventually.h"

namespace {

// A pseudo-terminal pair: the test writes on the master, the port under test opens the
// other end. Never a port the machine lists (it has real ones).
struct Pty {
    int master = -1;
    int slave = -1;
    QString path;

    Pty()
    {
        char name[128] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) == 0)
            path = QString::fromLocal8Bit(name);
    }
    ~Pty()
    {
        if (master >= 0)
            ::close(master);
        if (slave >= 0)
            ::close(slave);
    }
    bool write(const QByteArray &bytes) const
    {
        // A short or failed write returns false, because `::write` then returns fewer bytes than
        // the array holds or -1.
        return ::write(master, bytes.constData(), std::size_t(bytes.size())) == bytes.size();
    }
};

bool listedByTheMachine(const QString &path)
{
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports) {
        if (info.systemLocation() == path)
            return true;
    }
    return false;
}

// Opens the pty's far end as a serial port.
std::unique_ptr<QSerialPort> openPtyPort(const Pty &pty)
{
    // An empty path means `openpty` failed. A path the machine lists is refused so that a real
    // device is never opened; the test then fails on the null port.
    if (pty.path.isEmpty() || listedByTheMachine(pty.path))
        return nullptr;
    auto port = std::make_unique<QSerialPort>(pty.path);
    if (!port->open(QIODevice::ReadWrite))
        return nullptr;
    return port;
}

// A pty-backed port beside a hub on fake transports (no sender thread).
struct PortAndHub {
    Pty pty;
    // Members are built in declaration order, so the pty exists before its port is opened. They
    // are destroyed in reverse, so the hub goes first, then the port, and the pty's descriptors
    // are closed last.
    std::unique_ptr<QSerialPort> port = openPtyPort(pty);
    kavtest::ManualClock clock;
    // The hub holds a pointer to `clock`, which is declared before it and so outlives it.
    std::unique_ptr<MiddleHandler> hub = kavtest::makeFakeHub(nullptr, nullptr, &clock);
};

struct Received {
    QByteArray bytes;
    QStringList names;
};

} // namespace

class TestDVSerialPort : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        kavtest::requireIsolatedNetwork(); // the hub rows build a hub
    }

    void withoutPortNothingHappens()
    {
        DVSerialPort wrapper;
        QSignalSpy spy(&wrapper, &DVSerialPort::sigRecvSerialData);
        // With no port set, reading and closing must do nothing and emit nothing.
        wrapper.recvSerialData();
        wrapper.Close();
        QCOMPARE(spy.count(), 0);
        QVERIFY(!wrapper.SerialPort());
    }

    void bytesOnTheLineReachTheSignal()
    {
        Pty pty;
        auto port = openPtyPort(pty);
        QVERIFY2(port, qPrintable(pty.path));
        DVSerialPort wrapper;
        wrapper.SetSerialPort(port.get());
        Received got;
        connect(&wrapper, &DVSerialPort::sigRecvSerialData, this, [&got](QByteArray data, QString name) {
            got.bytes += data;
            got.names << name;
        });
        // The length 10 is given explicitly because the embedded NUL would otherwise end the C
        // string. The garbage between the two frames must still come through unchanged.
        const QByteArray sent = kavtest::shortFrameBytes(0x0901) + QByteArray("\x00\xFF garbage", 10)
            + kavtest::shortFrameBytes(0x0400);
        QVERIFY(pty.write(sent));
        // The bytes may arrive in several chunks, so the slot appends each chunk and the check
        // polls until the whole sequence has arrived.
        QTRY_COMPARE_WITH_TIMEOUT(got.bytes, sent, kavtest::kEventuallyMs);
        QVERIFY(!got.names.isEmpty());
        for (const QString &name : qAsConst(got.names))
            QCOMPARE(name, port->portName());
    }

    void closeEmptiesAndClosesThePort_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("by the wrapper") << "wrapper";
        QTest::newRow("by the hub's shutdown") << "hub";
        QTest::newRow("port destroyed first") << "destroyed";
    }

    void closeEmptiesAndClosesThePort()
    {
        QFETCH(QString, how);
        PortAndHub rig;
        auto &port = rig.port;
        auto &hub = rig.hub;
        QVERIFY(port);
        DVSerialPort own;
        // In the "hub" row, the hub's own wrapper is used so that `Shutdown` is what closes the
        // port.
        DVSerialPort &wrapper = how == QLatin1String("hub") ? hub->serialPort() : own;
        wrapper.SetSerialPort(port.get());
        if (how == QLatin1String("destroyed")) {
            // Destroying the port must clear the wrapper's pointer. The later `Close` and
            // `recvSerialData` calls then have no port to touch.
            port.reset();
            QVERIFY(!wrapper.SerialPort()); // forgotten, never used again
            wrapper.Close();
            wrapper.recvSerialData();
            return;
        }
        if (how == QLatin1String("hub"))
            hub->Shutdown();
        else
            wrapper.Close();
        QVERIFY(!port->isOpen());
        // A second `Close` on a port that is already closed must pass without error.
        wrapper.Close(); // a closed port stays closed, quietly
    }

    void hubChecksSerialFramesAndGoesNoFurther_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("checksumErrors");
        // A 32-byte parameter block in the fill value with two bytes set, sent as the discovery
        // answer's parameters.
        QByteArray answer(32, '\x55');
        answer[0] = 2;
        answer[9] = 10;
        QByteArray bad = kavtest::shortFrameBytes(0x0901);
        // Byte 38 is the short frame's checksum, so adding one makes the checksum check fail.
        bad[38] = char(bad[38] + 1);
        QTest::newRow("reply") << kavtest::shortFrameBytes(0x0901) << 0;
        QTest::newRow("acknowledgement") << kavtest::shortFrameBytes(Frame::CmdAck) << 0;
        QTest::newRow("end of inquiry") << kavtest::shortFrameBytes(Frame::CmdInquiryEnd) << 0;
        QTest::newRow("discovery answer") << kavtest::shortFrameBytes(Frame::CmdDiscover, answer) << 0;
        // Expects exactly one checksum error, and the good frame that follows must still be read
        // after the bad one.
        QTest::newRow("bad checksum, then a good frame") << bad + kavtest::shortFrameBytes(0x0901) << 1;
    }

    void hubChecksSerialFramesAndGoesNoFurther()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, checksumErrors);
        PortAndHub rig;
        const Pty &pty = rig.pty;
        auto &hub = rig.hub;
        QVERIFY(rig.port);
        hub->serialPort().SetSerialPort(rig.port.get());
        QSignalSpy heard(&hub->serialPort(), &DVSerialPort::sigRecvSerialData);
        QStringList emitted;
        connect(hub.get(), &MiddleHandler::SigMachineData, this,
                [&emitted](QString ip, DWORD cmd) { emitted << QStringLiteral("data %1 %2").arg(ip).arg(cmd, 0, 16); });
        connect(hub.get(), &MiddleHandler::SigHpsEvent, this, [&emitted](QString ip) { emitted << "hps " + ip; });
        connect(hub.get(), &MiddleHandler::SigMachineIPEvent, this, [&emitted](QString ip) { emitted << "ip " + ip; });
        connect(hub.get(), &MiddleHandler::SigUIRefreshRequstCmdEnd, this, [&emitted] { emitted << "end"; });
        kavtest::CommLinkLog log;

        QVERIFY(pty.write(bytes));
        QTRY_VERIFY_WITH_TIMEOUT(!heard.isEmpty(), kavtest::kEventuallyMs);
        QByteArray all;
        // Recomputes the joined payloads of every signal on each poll, until they equal exactly
        // what was written.
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            all.clear();
            for (const auto &args : qAsConst(heard))
                all += args.at(0).toByteArray();
            return all == bytes;
        }(), kavtest::kEventuallyMs);
        // The inquiry timer reports the device list. If a serial answer had been added to that
        // list, an event with its address would show here.
        hub->On_InquireTimer(); // an answer that had reached the device list would show here
        QCOMPARE(log.count(QStringLiteral("chech Sum Error\n")), checksumErrors);
        // Serial frames must raise no data, HPS or end signals. The only signal is the one IP
        // event with an empty address.
        QCOMPARE(emitted, QStringList{"ip "}); // only the empty list's one event
    }
};

QTEST_GUILESS_MAIN(TestDVSerialPort)
#include "tst_dvserialport.moc"
