// An R9555 in use falls silent and is heard again, through the hub on fake transports, the R9555
// plug-in's model and the device list's panel, wired as the host wires them. Two sides ask for
// its whole report then: the device plug-in, which asks again when a change or an inquiry of it
// was given up, and the device list, which asks again of the selected processor heard from after
// it went off line. The processor must be asked once: its report is long, and a second one
// brings nothing the first did not.

#include <QtTest>

#include <memory>

#include "analyzemachinedata.h"
#include "custommsgbox.h"
#include "destinationform.h"
#include "frame.h"
#include "hubwiring.h"
#include "machinecell.h"
#include "machinedata.h"
#include "machinepagedlg.h"
#include "r9555hubrig.h"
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

struct Console : kavtest::R9555HubRig {
    DestinationForm panel{nullptr, stillTiming()};
    // Whether the processor takes in and answers what reaches it.
    bool answering = true;
    // The inquiries the processor took in, each answered whole.
    int inquiriesTaken = 0;

    Console() : R9555HubRig(kConsole)
    {
        CustomMsgBox::SetResponder([](const CustomMsgBox &) { return QDialogButtonBox::Ok; });
        // The device list's panel, wired last as the host wires TargetPlugin.
        QObject::connect(&panel, &DestinationForm::SigSelectMachine, &model,
                         &KAV_R9555_Model::On_SigSelectMachine);
        const std::pair<unsigned int, unsigned int> targetEnds[] = {
            {5, 5}, {6, 6}, {1, 1}, {12, 12}, {14, 30}, {15, 37}, {16, 31}, {17, 32}};
        for (const auto &end : targetEnds) {
            ConnectHub(hub.get(), end.first, TargetPoints::Object(&panel, end.second),
                       TargetPoints::Signature(end.second));
        }
    }
    ~Console() { CustomMsgBox::SetResponder({}); }

    void fromProcessor(WORD command, const QByteArray &params)
    {
        FromProcessor(command, params, kIp);
    }
    // Found by the search: listed, selected and inquired by the device list.
    void found()
    {
        fromProcessor(Frame::CmdDiscover, Answer(2, 15, 0x2a, kIp));
        hub->On_InquireTimer();
    }
    static WORD commandOf(const QByteArray &frame) { return CommandOf(frame); }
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
        Deliver([this](const kavtest::SentDatagram &d) {
            if (!answering)
                return false;
            if (d.toText() == kIp)
                takeIn(d.bytes);
            return true;
        });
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
    void brightness(int level) { Brightness(level); }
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
