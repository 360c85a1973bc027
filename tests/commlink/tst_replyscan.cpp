/*
 * Feeds raw bytes to a fake MiddleHandler hub over UDP (On_ReadData), USB (On_ReadUsbData) and
 * serial (On_ReadSerialPortData). Its signals are recorded through Outcome as short event lines.
 * Each row's events, and the number of checksum-error log lines, are compared with what it
 * expects. Short frames come from kavtest::shortFrameBytes and are 39 bytes long. Long frames come
 * from Frame::BuildLongFrame, with short frames packed into their payload.
 */
#include <QtTest>

#include "cmdrecorder.h"
#include "commlinkfakes.h"
#include "frame.h"
#include "middlehandler.h"

namespace {

// The sender of every UDP datagram; events from it, or from USB, are recorded without an address.
const QString kFrom = QStringLiteral("10.0.0.7");

// A 32-byte payload of 0x55 bytes whose first byte is the tag; the tag is the number after the
// slash in "data" events.
QByteArray reply(WORD command, char tag = 0)
{
    QByteArray p(32, '\x55');
    p[0] = tag;
    return kavtest::shortFrameBytes(command, p);
}

QByteArray badChecksum(QByteArray f)
{
    // Bumps the frame's last byte, which the rows treat as its checksum: such a frame is skipped
    // and logged once.
    f[38] = char(f[38] + 1);
    return f;
}

// A long reply 0x0402 declaring `declared` packed frames with `real` replies 0x0901.. packed.
QByteArray longReply(int declared, int real, WORD command = Frame::CmdLongReply, int badIndex = -1)
{
    // Packed frame i sits at offset i × 39 with tag i; the rest of the payload stays zero. The
    // count byte is `declared`, so it can differ from the number actually present.
    QByteArray payload(int(Frame::kLongPayloadLen), '\0');
    for (int i = 0; i < real; ++i) {
        QByteArray f = reply(WORD(0x0901), char(i));
        if (i == badIndex)
            f = badChecksum(f);
        payload.replace(i * 39, 39, f);
    }
    QByteArray frame(int(Frame::kLongLen), '\0');
    Frame::BuildLongFrame(reinterpret_cast<BYTE *>(frame.data()), command, BYTE(declared),
                          reinterpret_cast<const BYTE *>(payload.constData()));
    return frame;
}

// Everything the hub emitted, as one line per signal: "data 901/3", "hps", "end".
struct Outcome : QObject {
    QStringList events;
    // A second receiver of the data signal, so each test can check the address every signal
    // carried.
    CmdRecorder recorder;
    void attach(MiddleHandler *hub)
    {
        connect(hub, &MiddleHandler::SigHpsEvent, this, [this](QString ip) {
            events << (ip == kFrom || ip == QLatin1String("USB") ? QStringLiteral("hps")
                                                                  : QStringLiteral("hps ") + ip);
        });
        connect(hub, &MiddleHandler::SigUIRefreshRequstCmdEnd, this, [this](QString ip) {
            events << (ip == kFrom || ip == QLatin1String("USB") ? QStringLiteral("end") : QStringLiteral("end ") + ip);
        });
        // The command is printed in hex without leading zeros and the buffer's first byte is the
        // tag, e.g. "data 901/1".
        connect(hub, &MiddleHandler::SigMachineData, this, [this](QString, DWORD cmd, BYTE *buff) {
            events << QStringLiteral("data %1/%2").arg(cmd, 0, 16).arg(int(buff[0]));
        });
        connect(hub, SIGNAL(SigMachineData(QString,DWORD,BYTE*)), &recorder,
                SLOT(OnMachineData(QString,DWORD,BYTE*)));
    }
};

} // namespace

class TestReplyScan : public QObject
{
    Q_OBJECT
private slots:
    void udpDatagrams_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("checkSumErrors"); // "chech Sum Error" lines
        // Two valid replies and the events they must give, in order.
        const QByteArray a = reply(0x0901, 1), b = reply(0x0902, 2);
        const QStringList ab{"hps", "data 901/1", "hps", "data 902/2"};
        QTest::newRow("empty") << QByteArray() << QStringList() << 0;
        // Bytes the rows call header bytes (0xED) appear here, but no valid frame follows them, so
        // nothing is emitted and nothing is logged.
        QTest::newRow("garbage") << QByteArray("\x01\x02\xED\x03\xD2\xE3", 6) << QStringList() << 0;
        QTest::newRow("two frames") << a + b << ab << 0;
        QTest::newRow("garbage before, between, after")
            << QByteArray("\x00\xED", 2) + a + QByteArray("\x11\x22\x33", 3) + b + QByteArray("\xED\xCB\x28", 3)
            << ab << 0;
        // The damaged frame is passed over whole, not one byte at a time, so the frame right after
        // it is still found.
        QTest::newRow("bad checksum is skipped whole") << badChecksum(a) + b
            << QStringList{"hps", "data 902/2"} << 1;
        // A tail one byte short of a frame ends the scan with no checksum error.
        QTest::newRow("truncated tail ends the scan") << a + b.left(38) << QStringList{"hps", "data 901/1"} << 0;
        QTest::newRow("lone header byte at the end") << a + QByteArray("\xED", 1) << QStringList{"hps", "data 901/1"} << 0;
        // Both end-of-inquiry commands give only "end", with no "hps" and no data.
        QTest::newRow("end of inquiry 0x0600") << reply(0x0600) << QStringList{"end"} << 0;
        QTest::newRow("end of inquiry 0x8083") << reply(0x8083) << QStringList{"end"} << 0;
        // These replies still give "hps" and data; commandTypeLogLine shows they are only left out
        // of the log.
        QTest::newRow("quiet reply 0x0500") << reply(0x0500, 5) << QStringList{"hps", "data 500/5"} << 0;
        QTest::newRow("quiet reply 0x090B") << reply(0x090B, 6) << QStringList{"hps", "data 90b/6"} << 0;
        // Nothing was sent: it acknowledges nothing, so it is no sign of life.
        QTest::newRow("acknowledgement of nothing") << reply(0x0400) << QStringList() << 0;
        // The hub's own discovery frame heard back gives no events.
        QTest::newRow("own discovery heard back") << reply(0x8080, char(0xFF)) << QStringList() << 0;
        // Bytes 2 and 3 are changed and the checksum is recomputed over all 39 bytes; the reply is
        // still accepted, so those bytes are not checked.
        QTest::newRow("bytes 2 and 3 are free") << [] {
            QByteArray f = reply(0x0903, 3);
            f[2] = 0;
            f[3] = char(0xAA);
            MakeCheckSum(reinterpret_cast<BYTE *>(f.data()), 39);
            return f;
        }() << QStringList{"hps", "data 903/3"} << 0;

        // The events expected from n packed 0x0901 replies tagged 0 to n - 1.
        auto packed = [](int n) {
            QStringList e;
            for (int i = 0; i < n; ++i)
                e << "hps" << QStringLiteral("data 901/%1").arg(i);
            return e;
        };
        // The count byte decides how many are read: 0 gives nothing, even with 34 present, and 35
        // or 255 stop at the 34 present.
        QTest::newRow("0x0402 packing 0") << longReply(0, 34) << QStringList() << 0;
        QTest::newRow("0x0402 packing 2") << longReply(2, 34) << packed(2) << 0;
        QTest::newRow("0x0402 packing 34") << longReply(34, 34) << packed(34) << 0;
        QTest::newRow("0x0402 declaring 35") << longReply(35, 34) << packed(34) << 0;
        QTest::newRow("0x0402 declaring 255") << longReply(255, 34) << packed(34) << 0;
        // A damaged packed frame is skipped without a log line, and the next one is still read.
        QTest::newRow("0x0402 first packed frame damaged") << longReply(2, 2, Frame::CmdLongReply, 0)
            << QStringList{"hps", "data 901/1"} << 0;
        // Only 0x0402 has its payload unpacked.
        QTest::newRow("other long command") << longReply(2, 2, 0x0403) << QStringList() << 0;
        // A long frame with a bad checksum is logged once, and the short frame after it is still
        // read.
        QTest::newRow("long frame, bad checksum") << badChecksum(longReply(2, 2)) + a
            << QStringList{"hps", "data 901/1"} << 1;
        // A long frame cut short gives nothing and logs nothing; the short frame before it still
        // counts.
        QTest::newRow("long frame truncated") << a + longReply(2, 2).left(1358)
            << QStringList{"hps", "data 901/1"} << 0;
        QTest::newRow("long and short back to back") << longReply(1, 1) + b
            << QStringList{"hps", "data 901/0", "hps", "data 902/2"} << 0;
    }

    void udpDatagrams()
    {
        // Each row has its own log capture, clock and hub, so no state carries over between rows.
        QFETCH(QByteArray, datagram);
        QFETCH(QStringList, events);
        QFETCH(int, checkSumErrors);
        kavtest::CommLinkLog log;
        kavtest::ManualClock clock;
        auto hub = kavtest::makeFakeHub(nullptr, nullptr, &clock);
        Outcome out;
        out.attach(hub.get());
        hub->On_ReadData(datagram, kFrom);
        QCOMPARE(out.events, events);
        for (const CmdRecorder::Entry &e : out.recorder.entries)
            QCOMPARE(e.ip, kFrom);
        QCOMPARE(log.count(QStringLiteral("chech Sum Error\n")), checkSumErrors);
    }

    void commandTypeLogLine_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("logged");
        QTest::newRow("0x0901") << 0x0901 << true;
        QTest::newRow("0x0600") << 0x0600 << true;
        QTest::newRow("0x0400") << 0x0400 << false;
        QTest::newRow("0x0500") << 0x0500 << false;
        QTest::newRow("0x090B") << 0x090B << false;
    }

    void commandTypeLogLine()
    {
        QFETCH(int, command);
        QFETCH(bool, logged);
        kavtest::ManualClock clock;
        auto hub = kavtest::makeFakeHub(nullptr, nullptr, &clock);
        {
            kavtest::CommLinkLog log;
            hub->On_ReadData(reply(WORD(command)), kFrom);
            const QString udpLine = QString::asprintf("CommandType:%x IPAddr:10.0.0.7", command);
            QCOMPARE(log.count(udpLine), logged ? 1 : 0);
        }
        {
            kavtest::CommLinkLog log;
            hub->On_ReadUsbData(reply(WORD(command)));
            QCOMPARE(log.count(QString::asprintf("CommandType:%x", command)), logged ? 1 : 0);
        }
    }

    void usbChunks_data()
    {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<QStringList>("events");
        // 39 bytes of frame plus 25 zeros make a 64-byte chunk.
        QTest::newRow("one reply in a 64-byte chunk") << reply(0x0901, 1) + QByteArray(25, '\0')
            << QStringList{"hps", "data 901/1"};
        // A partial frame in a chunk gives nothing.
        QTest::newRow("frame cut across chunks is not joined") << reply(0x0901, 1).left(30) << QStringList();
        // The first 64 bytes of a long frame give nothing.
        QTest::newRow("long header is not a frame") << longReply(0, 0).left(64) << QStringList();
        QTest::newRow("end of inquiry") << reply(0x0600) << QStringList{"end"};
    }

    void usbChunks()
    {
        QFETCH(QByteArray, chunk);
        QFETCH(QStringList, events);
        kavtest::ManualClock clock;
        auto hub = kavtest::makeFakeHub(nullptr, nullptr, &clock);
        Outcome out;
        out.attach(hub.get());
        // Every data signal from a USB chunk must carry "USB" as its address.
        hub->On_ReadUsbData(chunk);
        QCOMPARE(out.events, events);
        for (const CmdRecorder::Entry &e : out.recorder.entries)
            QCOMPARE(e.ip, QStringLiteral("USB"));
    }

    void serialFramesGoNoFurther()
    {
        kavtest::CommLinkLog log;
        kavtest::ManualClock clock;
        auto hub = kavtest::makeFakeHub(nullptr, nullptr, &clock);
        Outcome out;
        out.attach(hub.get());
        // Serial frames emit nothing, even when valid, but a bad checksum there is still logged.
        hub->On_ReadSerialPortData(reply(0x0901) + badChecksum(reply(0x0902)), QStringLiteral("ttyX"));
        QVERIFY(out.events.isEmpty());
        QCOMPARE(log.count(QStringLiteral("chech Sum Error\n")), 1);
    }

    void receiversGetACopyOfTheParameters()
    {
        kavtest::ManualClock clock;
        auto hub = kavtest::makeFakeHub(nullptr, nullptr, &clock);
        QByteArray datagram = reply(0x0901, 9);
        const QByteArray before = datagram;
        // Writing into the buffer the signal passes must not change the caller's datagram, which
        // shows the buffer is not the datagram's own bytes.
        connect(hub.get(), &MiddleHandler::SigMachineData, this, [](QString, DWORD, BYTE *buff) {
            buff[0] = 0x77; // a careless receiver
        });
        hub->On_ReadData(datagram, kFrom);
        QCOMPARE(datagram, before);
    }
};

QTEST_GUILESS_MAIN(TestReplyScan)
#include "tst_replyscan.moc"
