#include <QtTest>

#include "analyze_r9555_mdata.h"
#include "commlinkfakes.h"
#include "frame.h"
#include "middlehandler.h"

// The R9555 device side behind a hub on fake transports: what reaches the wire when the
// processor reports "function switched" (0x90F) over and over.

namespace {

const QString kIp = QStringLiteral("10.1.2.3");

struct Rig {
    kavtest::ManualClock clock;
    kavtest::FakeUdpLink *udp = nullptr;
    std::unique_ptr<MiddleHandler> hub;
    R9555_MData_ST state;
    Analyze_R9555_MData analyzer{kIp, &state};

    Rig()
    {
        hub = kavtest::makeFakeHub(&udp, nullptr, &clock);
        QObject::connect(hub.get(), &MiddleHandler::SigMachineData, &analyzer,
                         [this](QString ip, DWORD cmd, BYTE *buff) {
                             analyzer.SetAnalyzeMachineData(buff, static_cast<unsigned short>(cmd),
                                                            Wire::kParamLen, ip);
                         },
                         Qt::DirectConnection);
        QObject::connect(&analyzer, &Analyze_R9555_MData::SigSendCmd, hub.get(),
                         qOverload<QString, WORD, BYTE *>(&MiddleHandler::On_SendUdpCmd),
                         Qt::DirectConnection);
        // The discovery broadcast lets the idle sender go.
        hub->On_SigSendBroadcastCmd(Frame::CmdDiscover, nullptr, QString());
        udp->clearSent();
    }

    void fromProcessor(WORD command) { hub->On_ReadData(kavtest::shortFrameBytes(command), kIp); }

    // Sends what is queued, each frame acknowledged as the processor would.
    void deliver()
    {
        for (int sent = udp->sentCount();;) {
            hub->sender().SendTick();
            if (udp->sentCount() == sent)
                return;
            sent = udp->sentCount();
            hub->On_ReadData(kavtest::shortFrameBytes(Frame::CmdAck,
                                                      kavtest::ackParamsFor(udp->sent().last().bytes)),
                             kIp);
        }
    }

    QVector<int> wire() const
    {
        QVector<int> commands;
        for (const kavtest::SentDatagram &d : udp->sent())
            commands << (BYTE(d.bytes[4]) | BYTE(d.bytes[5]) << 8);
        return commands;
    }
};

} // namespace

class TestR9555Inquiry : public QObject
{
    Q_OBJECT
private slots:
    void burstOfFunctionReports_data()
    {
        QTest::addColumn<bool>("answered");   // the processor ended the first answer in between
        QTest::addColumn<QVector<int>>("wire");
        QTest::newRow("twenty in a row") << false << QVector<int>{0x8082, 0x8200};
        QTest::newRow("one answered in between") << true << QVector<int>{0x8082, 0x8082, 0x8200};
    }

    // One re-inquiry covers every report before its answer ends, and the heart-beat queued
    // behind the burst leaves right after it.
    void burstOfFunctionReports()
    {
        QFETCH(bool, answered);
        QFETCH(QVector<int>, wire);
        Rig rig;
        for (int i = 0; i < 10; ++i)
            rig.fromProcessor(R9555Code::RepFunctionDone);
        rig.deliver();
        if (answered)
            rig.fromProcessor(Frame::CmdInquiryEnd);
        for (int i = 0; i < 10; ++i)
            rig.fromProcessor(R9555Code::RepFunctionDone);
        QByteArray beat(32, char(0x55));
        rig.hub->On_SendUdpCmd(kIp, Frame::CmdHeartBeat, reinterpret_cast<BYTE *>(beat.data()));
        rig.deliver();
        QCOMPARE(rig.wire(), wire);
    }
};

QTEST_GUILESS_MAIN(TestR9555Inquiry)
#include "tst_r9555inquiry.moc"
