// An R9555 in use falls silent and is heard again, through the hub on fake transports, the R9555
// plug-in's model and the device list's panel, wired as the host wires them. Two sides ask for
// its whole report then: the device plug-in, which asks again when a change or an inquiry of it
// was given up, and the device list, which asks again of the selected processor heard from after
// it went off line. The processor must be asked once: its report is long, and a second one
// brings nothing the first did not.

#include <QtTest>

#include <memory>

#include "analyzemachinedata.h"
#include "bytes.h"
#include "commlinkfakes.h"
#include "custommsgbox.h"
#include "destinationform.h"
#include "frame.h"
#include "hubwiring.h"
#include "kav_r9555_model.h"
#include "machinedata.h"
#include "kav_r9555_viewmodel.h"
#include "machinecell.h"
#include "machinepagedlg.h"
#include "middlehandler.h"
#include "r9555records.h"
#include "targetpoints.h"

namespace {

const QString kConsole = QStringLiteral("10.77.0.1");
const QString kIp = QStringLiteral("10.77.0.50");
constexpr WORD kCmdBrightness = 0x80B;
constexpr WORD kReplyFunction = 0x901;

// Row timers that never fire by themselves: the test says when the row misses its device.
DiscoveryTiming stillTiming()
{
    DiscoveryTiming t;
    t.heartBeatMs = t.watchdogMs = t.offlineProbeMs = 3600 * 1000;
    return t;
}

struct Console {
    kavtest::ManualClock clock;
    kavtest::FakeUdpLink *udp = nullptr;
    std::unique_ptr<MiddleHandler> hub;
    KAV_R9555_Model model;
    KAV_R9555_ViewModel viewModel;
    DestinationForm panel{nullptr, stillTiming()};
    // Whether the processor takes in and answers what reaches it.
    bool answering = true;
    // The inquiries the processor took in, each answered whole.
    int inquiriesTaken = 0;

    Console()
    {
        CustomMsgBox::SetResponder([](const CustomMsgBox &) { return QDialogButtonBox::Ok; });
        hub = kavtest::makeFakeHub(&udp, nullptr, &clock);
        viewModel.Bind(&model);
        // The device plug-in first, TargetPlugin last, as the host wires them.
        QObject::connect(hub.get(), &MiddleHandler::SigMachineIPEvent, &model,
                         &KAV_R9555_Model::On_SigMachineIpInfo);
        QObject::connect(&viewModel, &KAV_R9555_ViewModel::SigSendCmd, hub.get(),
                         qOverload<QString, WORD, BYTE *>(&MiddleHandler::On_SendUdpCmd));
        QObject::connect(hub.get(), &MiddleHandler::SigMachineData, &viewModel,
                         &KAV_R9555_ViewModel::On_SigMachineData);
        QObject::connect(hub.get(), &MiddleHandler::SigCmdDiscarded, &viewModel,
                         &KAV_R9555_ViewModel::On_SigCmdDiscarded);
        QObject::connect(hub.get(), &MiddleHandler::SigCmdAcknowledged, &viewModel,
                         &KAV_R9555_ViewModel::On_SigCmdAcknowledged);
        QObject::connect(hub.get(), &MiddleHandler::SigUIRefreshRequstCmdEnd, &viewModel,
                         &KAV_R9555_ViewModel::On_SigUIRefreshRequstCmdEnd);
        QObject::connect(&panel, &DestinationForm::SigSelectMachine, &model,
                         &KAV_R9555_Model::On_SigSelectMachine);
        const std::pair<unsigned int, unsigned int> targetEnds[] = {
            {5, 5}, {6, 6}, {1, 1}, {12, 12}, {14, 30}, {15, 37}, {16, 31}, {17, 32}};
        for (const auto &end : targetEnds) {
            ConnectHub(hub.get(), end.first, TargetPoints::Object(&panel, end.second),
                       TargetPoints::Signature(end.second));
        }
        hub->On_SigSetBroadcastLocalIpPort(kConsole, Frame::kDevicePort);
        hub->On_SigSendBroadcastCmd(Frame::CmdDiscover, nullptr, QString());
    }
    ~Console() { CustomMsgBox::SetResponder({}); }

    void fromProcessor(WORD command, const QByteArray &params)
    {
        hub->On_ReadData(kavtest::shortFrameBytes(command, params), kIp);
    }
    // Found by the search: listed, selected and inquired by the device list.
    void found()
    {
        fromProcessor(Frame::CmdDiscover, TestBytes::Head({2, 15, 0x55, 0x00, 0x1c, 0x2a, 0x00,
                                                           0x00, 0x01, 10, 77, 0, 50}));
        hub->On_InquireTimer();
    }
    static WORD commandOf(const QByteArray &frame)
    {
        return WORD(BYTE(frame[4]) | BYTE(frame[5]) << 8);
    }
    // The processor's word on a frame it took in: its acknowledgement, and to an inquiry its
    // answer to the end.
    void takeIn(const QByteArray &frame)
    {
        fromProcessor(Frame::CmdAck, kavtest::ackParamsFor(frame));
        if (commandOf(frame) == Frame::CmdInquire) {
            ++inquiriesTaken;
            fromProcessor(Frame::CmdInquiryEnd, QByteArray(32, '\x55'));
        }
    }
    // Sends what is queued, each frame to the processor taken in while it answers.
    void deliver()
    {
        for (int sent = udp->sentCount();;) {
            hub->sender().SendTick();
            QCoreApplication::processEvents();
            if (udp->sentCount() == sent)
                return;
            sent = udp->sentCount();
            const kavtest::SentDatagram d = udp->sent().last();
            if (!answering)
                return;
            if (d.toText() == kIp)
                takeIn(d.bytes);
        }
    }
    // Past the resends and the give-up of what waits for the silent processor.
    void giveUp()
    {
        for (int i = 0; i < 5; ++i) {
            clock.advance(3000);
            hub->sender().SendTick();
        }
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Long enough for every inquiry held back to be due, and what it brings.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            clock.advance(7000);
            hub->SendOwedInquiries();
            deliver();
        }
    }
    void brightness(int level) { emit viewModel.SigFreshUI(R9555Code::ReqBrightness, 0, &level); }
    MachineCell *row() const { return panel.MachineList()->Rows()[0]; }
    AnalyzeMachineData *rule() const
    {
        auto *record = model.Machines().value(0);
        return record ? record->GetAnalyzeMachineData() : nullptr;
    }
};

} // namespace

class TestR9555HeardAgain : public QObject
{
    Q_OBJECT
private slots:
    void askedOnce_data()
    {
        QTest::addColumn<bool>("changeGivenUp");  // an edit went while it was silent
        QTest::addColumn<bool>("inquiryGivenUp"); // and the inquiry that followed
        QTest::addColumn<QString>("firstWord");   // what is heard from it first
        QTest::newRow("the inquiry after a change given up, taken in") << true << false << "ack";
        QTest::newRow("a heart-beat, the inquiry given up") << true << true << "heart-beat";
        QTest::newRow("a report, the inquiry given up") << true << true << "report";
        QTest::newRow("a heart-beat, nothing given up") << false << false << "heart-beat";
        QTest::newRow("a report, nothing given up") << false << false << "report";
    }

    // The processor is asked for its report once from the moment it is heard again, whoever asks
    // and however it comes back; its state is held again afterwards, so the operator's edits go.
    void askedOnce()
    {
        QFETCH(bool, changeGivenUp);
        QFETCH(bool, inquiryGivenUp);
        QFETCH(QString, firstWord);
        Console c;
        c.found();
        c.deliver();
        QVERIFY(c.row()->IsSelected());
        QVERIFY(c.rule());
        QVERIFY(c.rule()->StateHeld());
        QCOMPARE(c.inquiriesTaken, 1);

        c.answering = false;
        if (changeGivenUp) {
            c.brightness(5);
            c.deliver();
            c.giveUp();
            QVERIFY(!c.rule()->StateHeld());
            c.deliver(); // the inquiry that follows, sent and not taken in
            QCOMPARE(Console::commandOf(c.udp->sent().last().bytes), WORD(Frame::CmdInquire));
            if (inquiryGivenUp)
                c.giveUp();
        }
        // Two watchdog periods without a word.
        c.clock.advance(12000);
        c.row()->On_HeartBeatOnLine();
        c.row()->On_HeartBeatOnLine();
        QVERIFY(!c.row()->IsOnline());

        c.inquiriesTaken = 0;
        c.answering = true;
        if (firstWord == QLatin1String("ack")) {
            c.takeIn(c.udp->sent().last().bytes);
        } else if (firstWord == QLatin1String("heart-beat")) {
            c.row()->On_HpsCmd();
            c.deliver();
        } else {
            QByteArray function(32, '\0');
            c.fromProcessor(kReplyFunction, function);
        }
        c.deliver();
        c.settle();
        QVERIFY(c.row()->IsOnline());
        QCOMPARE(c.inquiriesTaken, 1);
        QVERIFY(c.rule()->StateHeld());
    }
};

QTEST_MAIN(TestR9555HeardAgain)
#include "tst_r9555heardagain.moc"
