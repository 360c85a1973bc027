/*
 * Exercises SyncUSBport over the scripted libusb bus of FakeUsbApi, and once over real libusb,
 * checking what a port takes and gives back. Failed opens must release every context, handle,
 * claim, detach, list and descriptor and start no thread, while a successful Open starts two
 * threads that Close, destruction or an unplug end again. Writes go out as one kChunk-byte
 * transfer each, and chunks read into the ring reach sigUsbReadData whole and in order. A full
 * ring stalls the reader. The last test drives the port through a MiddleHandler wired the way the
 * plug-in side expects.
 */
#include <QtTest>

#include <QDir>
#include <QSemaphore>

#include <vector>

#include "commlinkfakes.h"
#include "fakeusbapi.h"
#include "frame.h"
#include "hubwiring.h"
#include "middlehandler.h"
#include "netguard.h"
#include "syncusbport.h"
#include "eventually.h"

using kavtest::FakeUsbApi;

namespace {

// The vendor and product id every test asks for; the scripted bus lists them, sometimes beside an
// unrelated 0x1234/0x5678 device.
constexpr WORD kVid = 0x080A;
constexpr WORD kPid = 0x96FE;

// Each entry under /proc/self/task is one thread of this process, so the difference across Open
// and Close counts the threads the port started or left behind.
int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// A chunk that names itself: its sequence number in the first two bytes.
QByteArray numbered(int i, int size = SyncUSBport::kChunk)
{
    // The fill byte depends on i, so chunks differ beyond their header; for i = 300, b[0] = 0x2C
    // and b[1] = 0x01.
    QByteArray b(size, char(i * 7));
    b[0] = char(i & 0xFF);
    b[1] = char(i >> 8);
    return b;
}

// Collects the chunks the port delivers, in the main thread (queued, as the hub gets them).
class Chunks : public QObject
{
    Q_OBJECT
public:
    explicit Chunks(SyncUSBport *port)
    {
        // got only grows while the test thread runs its event loop, which is why the tests wait
        // with QTRY_COMPARE_WITH_TIMEOUT or qWait before reading it.
        connect(port, &SyncUSBport::sigUsbReadData, this, [this](QByteArray b) { got << b; });
    }
    QVector<QByteArray> got;
};

// What a plug-in's object looks like to the wiring: the USB probe, a command, the replies.
class PluginSide : public QObject
{
    Q_OBJECT
public:
    // One formatted line per reply the hub hands over, in arrival order; the hub test compares the
    // whole list.
    QStringList got;
signals:
    // The test reads the flag right after emitting, so whatever answers the probe has to set
    // *is_usb before emit returns.
    void SigSetUsbBroadcastLocalIpPort(WORD wVID, WORD wPID, bool *is_usb);
    void SigSendCmd(QString destIp, WORD comdtype, BYTE *cmdParam);
public slots:
    void On_SigMachineIpInfo(QString ip, BYTE *, uint type, uint id)
    {
        // With answer[0] = 2 and answer[1] = 1 in a discovery reply, this records "ip USB 2 1".
        got << QStringLiteral("ip %1 %2 %3").arg(ip).arg(type).arg(id);
    }
    void On_sigHpsEvent(QString ip) { got << QStringLiteral("hps %1").arg(ip); }
    void OnMachineData(QString ip, DWORD cmd, BYTE *buff)
    {
        // The command is printed in hex without leading zeros, so 0x0901 with a first byte of 7
        // gives "data USB 901 7".
        got << QStringLiteral("data %1 %2 %3").arg(ip).arg(cmd, 0, 16).arg(buff[0]);
    }
};

} // namespace

class TestSyncUsbPort : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The last function builds a hub, which may open sockets.
        kavtest::requireIsolatedNetwork();
    }

    // Depends on no device with kVid/kPid being attached; Write fails both before and after the
    // failed Open, and no thread is left running.
    void openWithoutDeviceOnLibusb()
    {
        // No USB processor is attached to a build machine: libusb itself finds none.
        kavtest::CommLinkLog log;
        const int before = threadCount();
        SyncUSBport port;
        const BYTE frame[Frame::kShortLen] = {};
        QVERIFY(!port.Write(frame, int(sizeof frame)));
        QVERIFY(!port.Open(kVid, kPid));
        QVERIFY(!port.IsOpen());
        QVERIFY(!port.ThreadsRunning());
        QCOMPARE(threadCount(), before);
        // Exactly one of the two messages is expected: which one depends on whether libusb could
        // initialise at all on this machine.
        QVERIFY2(log.count(QStringLiteral("find dev error")) == 1
                     || log.countStarting(QStringLiteral("init error:")) == 1,
                 qPrintable(log.messages().join('\n')));
        QVERIFY(!port.Write(frame, int(sizeof frame)));
    }

    void failedOpenGivesEverythingBack_data()
    {
        QTest::addColumn<int>("step");      // FakeUsbApi::Step, -1: none fails
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("driver");   // a kernel driver holds interface 0
        QTest::addColumn<bool>("otherIds"); // the bus holds only another device
        QTest::addColumn<QStringList>("log");
        // Each row makes one step of Open fail with a libusb code and lists, in order, every log
        // line expected, with the code printed as its number (LIBUSB_ERROR_NO_MEM as -11).
        QTest::newRow("init") << int(FakeUsbApi::InitStep) << int(LIBUSB_ERROR_NO_MEM) << false << false
                              << QStringList{"init error:-11"};
        QTest::newRow("device list") << int(FakeUsbApi::ListStep) << int(LIBUSB_ERROR_NO_MEM) << false << false
                                     << QStringList{"get device list error:-11"};
        QTest::newRow("descriptor") << int(FakeUsbApi::DescriptorStep) << int(LIBUSB_ERROR_IO) << false << false
                                    << QStringList{"get device descriptor error:-1"};
        // Nothing fails here, but the bus holds only the other device, so the search itself comes
        // up empty.
        QTest::newRow("no such device") << -1 << 0 << false << true << QStringList{"find dev error"};
        QTest::newRow("open") << int(FakeUsbApi::OpenStep) << int(LIBUSB_ERROR_ACCESS) << false << false
                              << QStringList{"open device error:-3"};
        QTest::newRow("claim") << int(FakeUsbApi::ClaimStep) << int(LIBUSB_ERROR_BUSY) << false << false
                               << QStringList{"claim interface error:-6"};
        // With a kernel driver active, "driver error" is logged before the failing step, and the
        // detach must still be undone.
        QTest::newRow("claim after detaching the kernel driver")
            << int(FakeUsbApi::ClaimStep) << int(LIBUSB_ERROR_BUSY) << true << false
            << QStringList{"driver error", "claim interface error:-6"};
        QTest::newRow("no first configuration") << int(FakeUsbApi::ConfigStep) << int(LIBUSB_ERROR_NOT_FOUND)
                                                << true << false
                                                << QStringList{"driver error", "get config descriptor error:-5"};
    }

    void failedOpenGivesEverythingBack()
    {
        QFETCH(int, step);
        QFETCH(int, code);
        QFETCH(bool, driver);
        QFETCH(bool, otherIds);
        QFETCH(QStringList, log);
        // A fresh bus per row, so the held counts and misuses start from zero.
        FakeUsbApi usb;
        usb.setDevices(otherIds ? QVector<QPair<quint16, quint16>>{{0x1234, 0x5678}}
                                : QVector<QPair<quint16, quint16>>{{0x1234, 0x5678}, {kVid, kPid}});
        usb.setKernelDriverActive(driver);
        if (step >= 0)
            usb.failAt(FakeUsbApi::Step(step), code);
        kavtest::CommLinkLog messages;
        SyncUSBport port(&usb);
        QVERIFY(!port.Open(kVid, kPid));
        QCOMPARE(messages.messages(), log);
        // Every resource taken before the failing step has been returned and the bus recorded no
        // misuse.
        QVERIFY(usb.held().none());
        QCOMPARE(usb.misuses(), 0);
        QVERIFY(!port.IsOpen());
        QVERIFY(!port.ThreadsRunning());
        // After a failed Open, Write must fail without any transfer reaching the bus.
        QVERIFY(!port.Write(reinterpret_cast<const BYTE *>("x"), 1));
        QVERIFY(usb.outs().isEmpty());
    }

    void openClaimsAndCloseGivesBack()
    {
        FakeUsbApi usb;
        usb.setDevices({{0x1234, 0x5678}, {kVid, kPid}});
        // An active kernel driver makes the port detach it, so detached can be checked as 1 and
        // its return after Close.
        usb.setKernelDriverActive(true);
        const int before = threadCount();
        {
            SyncUSBport port(&usb);
            QVERIFY(port.Open(kVid, kPid));
            QVERIFY(port.IsOpen());
            QVERIFY(port.ThreadsRunning());
            // Open starts exactly two threads, the reader and the delivery thread.
            QCOMPARE(threadCount(), before + 2);
            const FakeUsbApi::Held h = usb.held();
            QCOMPARE(h.contexts, 1);
            QCOMPARE(h.handles, 1);
            QCOMPARE(h.claims, 1);
            QCOMPARE(h.detached, 1);
            QCOMPARE(h.lists, 0);   // the list is not kept
            QCOMPARE(h.configs, 0); // nor the descriptor

            // Every search probes again: the working link stays as it is.
            // The reader runs already: whoever wants its chunks listens before one arrives.
            Chunks chunks(&port);
            usb.pushChunk(numbered(1));
            QTRY_COMPARE_WITH_TIMEOUT(chunks.got.size(), 1, kavtest::kEventuallyMs);
            // A second Open on an open port succeeds without a second libusb init, and chunk 2
            // still follows chunk 1 on the same link.
            QVERIFY(port.Open(kVid, kPid));
            QCOMPARE(usb.inits(), 1);
            usb.pushChunk(numbered(2));
            QTRY_COMPARE_WITH_TIMEOUT(chunks.got, (QVector<QByteArray>{numbered(1), numbered(2)}), kavtest::kEventuallyMs);

            port.Close();
            QVERIFY(!port.IsOpen());
            QVERIFY(!port.ThreadsRunning());
            QVERIFY(usb.held().none()); // interface released, kernel driver given back
            // Reopening after Close must work; leaving the block destroys this open port, which
            // must then release everything and end its threads.
            QVERIFY(port.Open(kVid, kPid)); // and it opens again
        }
        QVERIFY(usb.held().none());
        QCOMPARE(threadCount(), before);
        QCOMPARE(usb.misuses(), 0);
    }

    void writeSendsOneWholeTransfer_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("outResult");
        QTest::addColumn<bool>("ok");
        // 39 bytes are zero-padded to kChunk, 100 bytes are cut to the first kChunk, and 0 bytes
        // still sends one all-zero transfer.
        QTest::newRow("a short frame, zero behind it") << 39 << int(LIBUSB_SUCCESS) << true;
        QTest::newRow("longer than a transfer") << 100 << int(LIBUSB_SUCCESS) << true;
        QTest::newRow("nothing") << 0 << int(LIBUSB_SUCCESS) << true;
        // A failing result makes Write return false, yet exactly one transfer was still attempted.
        QTest::newRow("time-out") << 39 << int(LIBUSB_ERROR_TIMEOUT) << false;
        QTest::newRow("device gone") << 39 << int(LIBUSB_ERROR_NO_DEVICE) << false;
    }

    void writeSendsOneWholeTransfer()
    {
        QFETCH(int, length);
        QFETCH(int, outResult);
        QFETCH(bool, ok);
        FakeUsbApi usb;
        usb.setDevices({{kVid, kPid}});
        SyncUSBport port(&usb);
        QVERIFY(port.Open(kVid, kPid));
        // Set after Open, so only the write below meets this result.
        usb.setOutResult(outResult);
        // Exactly `length` bytes on the heap: the address sanitizer sees any read beyond.
        std::vector<BYTE> data(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i)
            data[std::size_t(i)] = BYTE(0xA0 + i);
        QCOMPARE(port.Write(data.data(), length), ok);
        QCOMPARE(usb.outs().size(), 1);
        const FakeUsbApi::Out out = usb.outs().first();
        QCOMPARE(int(out.endpoint), 0x01);
        QCOMPARE(out.timeoutMs, 10u);
        // The expected transfer is the first min(length, kChunk) data bytes followed by zeros; for
        // length 39 that is 0xA0 to 0xC6, then kChunk - 39 zeros.
        QByteArray expected(SyncUSBport::kChunk, '\0');
        for (int i = 0; i < qMin(length, SyncUSBport::kChunk); ++i)
            expected[i] = char(data[std::size_t(i)]);
        QCOMPARE(out.bytes, expected);
    }

    void chunksArriveInOrder()
    {
        FakeUsbApi usb;
        usb.setDevices({{kVid, kPid}});
        SyncUSBport port(&usb);
        Chunks chunks(&port);
        QVERIFY(port.Open(kVid, kPid));
        // More than two laps of the ring, with quiet transfers, empty successes and a
        // failing transfer between the chunks; a chunk keeps the size it came with.
        QVector<QByteArray> sent;
        // Within 450 chunks come nine time-outs (i = 10, 60, …), nine empty successes (i = 20, 70,
        // …) and five pipe errors (i = 30, 127, 224, 321, 418); every third chunk is 39 bytes
        // long.
        for (int i = 0; i < 450; ++i) {
            if (i % 50 == 10)
                usb.pushResult(LIBUSB_ERROR_TIMEOUT);
            if (i % 50 == 20)
                usb.pushChunk(QByteArray());
            if (i % 97 == 30)
                usb.pushResult(LIBUSB_ERROR_PIPE);
            sent << numbered(i, i % 3 == 0 ? 39 : SyncUSBport::kChunk);
            usb.pushChunk(sent.last());
        }
        QTRY_COMPARE_WITH_TIMEOUT(chunks.got.size(), sent.size(), kavtest::kEventuallyMs);
        // Neither empty transfers nor failures show up among the delivered chunks, and none is
        // lost or reordered.
        QCOMPARE(chunks.got, sent);
        // The reader took exactly the 450 non-empty chunks sent.
        QCOMPARE(usb.inChunks(), sent.size());

        // Quiet from here: the reader waits in its transfers and delivers nothing.
        QTest::qWait(50);
        QCOMPARE(chunks.got.size(), sent.size());
        QCOMPARE(usb.misuses(), 0);
    }

    void fullRingStopsTheReader()
    {
        FakeUsbApi usb;
        usb.setDevices({{kVid, kPid}});
        SyncUSBport port(&usb);
        // The first delivery is held up inside the delivery thread.
        QSemaphore gate;
        std::vector<QByteArray> delivered;
        std::mutex deliveredMutex;
        // DirectConnection runs the lambda in the emitting delivery thread, so acquire blocks that
        // thread rather than the test; the mutex guards delivered, which the test thread reads
        // through all().
        connect(&port, &SyncUSBport::sigUsbReadData, &port, [&](QByteArray b) {
            bool first = false;
            {
                std::lock_guard<std::mutex> lock(deliveredMutex);
                first = delivered.empty();
                delivered.push_back(b);
            }
            if (first)
                gate.acquire();
        }, Qt::DirectConnection);
        // 300 exceeds kRingSlots, so 100 chunks must stay on the bus while delivery is blocked.
        const int total = 300;
        for (int i = 0; i < total; ++i)
            usb.pushChunk(numbered(i));
        // All chunks are queued before Open, so the reader can fill the ring as fast as it runs.
        QVERIFY(port.Open(kVid, kPid));

        // 200 chunks not yet delivered fill the ring; the reader makes no further transfer.
        QTRY_COMPARE_WITH_TIMEOUT(usb.inChunks(), SyncUSBport::kRingSlots, kavtest::kEventuallyMs);
        // The extra wait shows that the reader stays stalled and makes no further transfer call.
        QTest::qWait(100);
        QCOMPARE(usb.inCalls(), SyncUSBport::kRingSlots);

        // Unblocking delivery frees slots, the reader resumes, and all 300 chunks must arrive in
        // their original order.
        gate.release();
        QTRY_COMPARE_WITH_TIMEOUT(usb.inChunks(), total, kavtest::kEventuallyMs);
        std::vector<QByteArray> expected;
        for (int i = 0; i < total; ++i)
            expected.push_back(numbered(i));
        // Returns a copy taken under the lock, since the delivery thread may still be appending.
        auto all = [&] {
            std::lock_guard<std::mutex> lock(deliveredMutex);
            return delivered;
        };
        QTRY_COMPARE_WITH_TIMEOUT(all().size(), expected.size(), kavtest::kEventuallyMs);
        QVERIFY(all() == expected);
    }

    void vanishedDeviceClosesAndOpensAgain()
    {
        FakeUsbApi usb;
        usb.setDevices({{kVid, kPid}});
        kavtest::CommLinkLog log;
        SyncUSBport port(&usb);
        Chunks chunks(&port);
        const int before = threadCount();
        QVERIFY(port.Open(kVid, kPid));
        usb.pushChunk(numbered(1));
        usb.pushChunk(numbered(2));
        QTRY_COMPARE_WITH_TIMEOUT(chunks.got.size(), 2, kavtest::kEventuallyMs);

        usb.unplug();
        // The threads end by themselves and the port lets go of the device.
        QTRY_VERIFY_WITH_TIMEOUT(!port.ThreadsRunning(), kavtest::kEventuallyMs);
        QVERIFY(!port.IsOpen());
        QVERIFY(usb.held().none());
        // The port logs the loss exactly once.
        QCOMPARE(log.count(QStringLiteral("USB device gone: port closed")), 1);
        QVERIFY(!port.Write(reinterpret_cast<const BYTE *>("x"), 1));
        QVERIFY(usb.outs().isEmpty());
        QVERIFY(!port.Open(kVid, kPid)); // still unplugged: nothing on the bus
        QVERIFY(usb.held().none());
        // Both threads ended, with no leftover from the closed session.
        QCOMPARE(threadCount(), before);

        usb.replug();
        QVERIFY(port.Open(kVid, kPid));
        usb.pushChunk(numbered(3));
        // The same Chunks object keeps receiving after reopening, since it is connected to the
        // port and not to one session.
        QTRY_COMPARE_WITH_TIMEOUT(chunks.got, (QVector<QByteArray>{numbered(1), numbered(2), numbered(3)}), kavtest::kEventuallyMs);
        QVERIFY(port.Write(reinterpret_cast<const BYTE *>("x"), 1));
        QCOMPARE(usb.misuses(), 0);
    }

    void processorOnUsbThroughTheHub()
    {
        // The hub on the real port over the scripted bus, wired as the discovery plug-in is.
        FakeUsbApi usb;
        usb.setDevices({{kVid, kPid}});
        kavtest::ManualClock clock;
        MiddleHandler::Parts parts;
        parts.udp = std::make_unique<kavtest::FakeUdpLink>();
        // A raw pointer is kept before ownership passes to the hub, so IsOpen can still be asked
        // later.
        auto port = std::make_unique<SyncUSBport>(&usb);
        SyncUSBport *usbPort = port.get();
        parts.usb = std::move(port);
        // Hub time comes from the manual clock and advances only when the test moves it.
        parts.timing.nowMs = clock.fn();
        parts.startSender = false;
        MiddleHandler hub(std::move(parts));
        PluginSide plugin;
        // Each joins one plug-in signal or slot to the hub under the given number and must
        // succeed.
        QVERIFY(ConnectHub(&hub, 9, &plugin, SIGNAL(SigSetUsbBroadcastLocalIpPort(WORD,WORD,bool*))));
        QVERIFY(ConnectHub(&hub, 1, &plugin, SIGNAL(SigSendCmd(QString,WORD,BYTE*))));
        QVERIFY(ConnectHub(&hub, 5, &plugin, SLOT(On_SigMachineIpInfo(QString,BYTE*,uint,uint))));
        QVERIFY(ConnectHub(&hub, 6, &plugin, SLOT(On_sigHpsEvent(QString))));
        QVERIFY(ConnectHub(&hub, 7, &plugin, SLOT(OnMachineData(QString,DWORD,BYTE*))));

        bool found = false;
        emit plugin.SigSetUsbBroadcastLocalIpPort(kVid, kPid, &found);
        QVERIFY(found);

        // A command for "USB" leaves at once as one 64-byte transfer, never through the ring.
        QByteArray params(32, '\x55');
        emit plugin.SigSendCmd(QStringLiteral("USB"), Frame::CmdInquire, reinterpret_cast<BYTE *>(params.data()));
        QCOMPARE(usb.outs().size(), 1);
        // The 39-byte short frame is padded with 25 zeros to make the 64-byte transfer, and
        // nothing is left pending in the sender.
        QCOMPARE(usb.outs().first().bytes, kavtest::shortFrameBytes(Frame::CmdInquire) + QByteArray(25, '\0'));
        QCOMPARE(hub.sender().Snapshot().shortPending, 0);

        // What the processor sends arrives through both threads as replies from "USB".
        usb.pushChunk(kavtest::shortFrameBytes(0x0901, QByteArray(1, '\x07')));
        QByteArray answer(32, '\x55');
        answer[0] = 2; answer[1] = 1; answer[3] = 0x11; answer[9] = 10; answer[10] = 0; answer[11] = 0; answer[12] = 9;
        usb.pushChunk(kavtest::shortFrameBytes(Frame::CmdDiscover, answer));
        QTRY_COMPARE_WITH_TIMEOUT(plugin.got, (QStringList{"hps USB", "data USB 901 7", "ip USB 2 1"}), kavtest::kEventuallyMs);

        // Unplugged and plugged in again: the next probe finds it once more.
        usb.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!usbPort->IsOpen(), kavtest::kEventuallyMs);
        // found starts true, so the probe must actively clear it when nothing answers.
        found = true;
        emit plugin.SigSetUsbBroadcastLocalIpPort(kVid, kPid, &found);
        QVERIFY(!found);
        usb.replug();
        emit plugin.SigSetUsbBroadcastLocalIpPort(kVid, kPid, &found);
        QVERIFY(found);
        plugin.got.clear();
        usb.pushChunk(kavtest::shortFrameBytes(0x0902, QByteArray(1, '\x08')));
        QTRY_COMPARE_WITH_TIMEOUT(plugin.got, (QStringList{"hps USB", "data USB 902 8"}), kavtest::kEventuallyMs);
        // Shutdown must give back every USB resource the hub's port held.
        hub.Shutdown();
        QVERIFY(usb.held().none());
        QCOMPARE(usb.misuses(), 0);
    }
};

// The GUI-less main still builds a QCoreApplication, whose event loop the queued signals and QTRY
// waits rely on.
QTEST_GUILESS_MAIN(TestSyncUsbPort)
#include "tst_syncusbport.moc"
