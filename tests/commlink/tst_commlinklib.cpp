#include <QtTest>
#include <QUdpSocket>

#include <QDir>

#include "commlink.h"
#include "kavtypes.h"
#include "netguard.h"
#include "ownnetns.h"
#include "eventually.h"

// The shipped library as the host uses it: only ConnectSS, the hub made on first use.
class HostSide : public QObject
{
    Q_OBJECT
public:
    int ends = 0;
signals:
    void SigSetBroadcastLocalIpPort(QString ip, ushort port);
public slots:
    void OnRequestEnd() { ++ends; }
};

namespace {
int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}
} // namespace

class TestCommLinkLib : public QObject
{
    Q_OBJECT
private slots:
    void firstConnectionStartsOneSenderThread()
    {
        HostSide host;
        const int before = threadCount();
        ConnectSS(12, &host, SLOT(OnRequestEnd()));
        QCOMPARE(threadCount(), before + 1);
        ConnectSS(8, &host, SIGNAL(SigSetBroadcastLocalIpPort(QString,ushort)));
        ConnectSS(3, &host, SLOT(OnRequestEnd()));
        QCOMPARE(threadCount(), before + 1);

        // Bound through the wiring, the hub hears a processor's end of inquiry.
        emit host.SigSetBroadcastLocalIpPort(QStringLiteral("127.0.0.1"), 41213);
        QByteArray frame = QByteArray::fromHex("EDCB28380006") + QByteArray(32, '\x55');
        int sum = 0;
        for (char c : frame)
            sum += BYTE(c);
        frame.append(char(sum));
        QUdpSocket processor;
        QVERIFY(processor.bind(QHostAddress(QStringLiteral("127.0.0.2")), 41213));
        QCOMPARE(processor.writeDatagram(frame, QHostAddress(QStringLiteral("127.0.0.1")), 41213), qint64(frame.size()));
        QTRY_COMPARE_WITH_TIMEOUT(host.ends, 1, kavtest::kEventuallyMs);
    }

    void emptyClassIsUsable()
    {
        CommLink a, b;
        QCOMPARE(&(a = b), &a);
        QCOMPARE(&(a = std::move(b)), &a);
    }
};

int main(int argc, char **argv)
{
    // Before any thread: a namespace of our own, so port 41213 is ours alone.
    kavtest::isolateNetwork();
    QCoreApplication app(argc, argv);
    TestCommLinkLib t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_commlinklib.moc"
