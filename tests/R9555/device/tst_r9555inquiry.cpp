#include <QtTest>

#include "analyze_r9555_mdata.h"
#include "commlinkfakes.h"
#include "fakeprocessor/burst.h"
#include "frame.h"
#include "middlehandler.h"

// The R9555 device side behind a hub on fake transports: what reaches the wire when the
// processor reports "function switched" (0x90F) over and over, alone or in a hostile mix.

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

    // Sends what is queued, each frame acknowledged as the processor would; with `answer`, an
    // inquiry is answered too (its end: what the console takes as the whole answer).
    void deliver(bool answer = false)
    {
        for (int sent = udp->sentCount();;) {
            hub->sender().SendTick();
            if (udp->sentCount() == sent)
                return;
            sent = udp->sentCount();
            const QByteArray frame = udp->sent().last().bytes;
            hub->On_ReadData(kavtest::shortFrameBytes(Frame::CmdAck, kavtest::ackParamsFor(frame)), kIp);
            if (answer && (BYTE(frame[4]) | BYTE(frame[5]) << 8) == Frame::CmdInquire)
                fromProcessor(Frame::CmdInquiryEnd);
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
        QTest::newRow("one answered in between") << true << QVector<int>{0x8082, 0x8200, 0x8082};
    }

    // One re-inquiry covers every report before its answer ends, and the heart-beat queued
    // behind the burst leaves right after it; reports that come right after an answer are
    // covered by one more inquiry once they have stopped.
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
        rig.clock.advance(500);
        rig.hub->SendOwedInquiries();
        rig.deliver();
        QCOMPARE(rig.wire(), wire);
    }

    // A processor that mixes its reports with forged ends of inquiry and acknowledgements,
    // lying packed replies and garbage, 3000 datagrams in a second, while every inquiry it is
    // sent is acknowledged and answered: the console asks once at the burst's start and once
    // after it, and every heart-beat in between leaves.
    void hostileBurst()
    {
        Rig rig;
        const QVector<QByteArray> burst = fakeburst::make(3000, 7, {0x901, 0x902, 0x905, 0x907, 0x908, 0x90A,
                                                                    0x90C, 0x90D, 0x90E, 0x90F, 0x910, 0x911, 0xFEDC});
        QByteArray beat(32, char(0x55));
        int inquiriesDuringBurst = 0;
        for (int i = 0; i < burst.size(); ++i) {
            rig.hub->On_ReadData(burst[i], kIp);
            if (i % 1000 == 500)
                rig.hub->On_SendUdpCmd(kIp, Frame::CmdHeartBeat, reinterpret_cast<BYTE *>(beat.data()));
            rig.deliver(true);
            rig.clock.advance(i % 3 == 0 ? 1 : 0);
            rig.hub->SendOwedInquiries();
        }
        inquiriesDuringBurst = int(rig.wire().count(Frame::CmdInquire));
        rig.clock.advance(600);
        rig.hub->SendOwedInquiries();
        rig.deliver(true);
        QCOMPARE(inquiriesDuringBurst, 1);
        QCOMPARE(rig.wire().count(Frame::CmdInquire), 2);
        QCOMPARE(rig.wire().count(Frame::CmdHeartBeat), 3);
        QCOMPARE(rig.wire().last(), int(Frame::CmdInquire));
    }
};

QTEST_GUILESS_MAIN(TestR9555Inquiry)
#include "tst_r9555inquiry.moc"
