// A caption transfer between two processors of one LED plug-in, through the plug-in's own set
// (model, view model and view as the application builds them), each processor answered by the
// fake processor's LED engine of its family. A transfer belongs to the processor it was sent
// to: its progress, its end and its failure count for that processor whichever one is
// selected, and Cancel ends it for good. The progress moves only when the test ticks it. Built
// once per plug-in with captions: the descriptor, machine id and processor family come from
// the build (KAV_LED_*).

#include <QtTest>

#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

#include KAV_LED_INFO_HEADER
// The fake processor's engine by its path: the plug-in's model header has the same name.
#include "../../support/fakeprocessor/ledmodel.h"
#include "captiontransferrun.h"
#include "cmdrecorder.h"
#include "custommsgbox.h"
#include "hubhandon.h"
#include "eventually.h"
#include "ledcommands.h"
#include "ledmodel.h"
#include "ledtitlebar.h"
#include "ledview.h"
#include "ledviewmodel.h"
#include "pages/kav_subtitleform.h"
#include "tempprogramfolder.h"
#include "timedprogress.h"

namespace {

const QString kIpA = QStringLiteral("10.77.0.50");
const QString kIpB = QStringLiteral("10.77.0.51");
const QString kNotConfirmed = QStringLiteral("The processor did not confirm the caption.");
// "初始化字幕": 1920 x 128 in chunks of 1024 bytes.
constexpr int kInitChunks = 30;

const LedPluginInfo &Info()
{
    return KAV_LED_INFO();
}

struct Rig {
    // Selections choose a project in the program folder: a throw-away one.
    TempProgramFolder program;
    QWidget host;
    LedModel model{Info()};
    LedViewModel viewModel;
    LedView view{Info(), Info().machineType, KAV_LED_ID, &host};
    CmdRecorder sent;
    QStringList asked;
    fakemodel::led::Device a{fakemodel::led::KAV_LED_FAMILY()};
    fakemodel::led::Device b{fakemodel::led::KAV_LED_FAMILY()};

    Rig()
    {
        view.BuildUI();
        viewModel.Bind(&model);
        view.Bind(&viewModel);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view.GetWidget());
        QObject::connect(&viewModel, &LedViewModel::SigSendCmd, &sent, &CmdRecorder::OnSendCmd);
        QObject::connect(&viewModel, &LedViewModel::SigSendUdpLongCmd, &sent, &CmdRecorder::OnSendUdpLongCmd);
        CustomMsgBox::SetResponder([this](const CustomMsgBox &box) {
            asked << box.Text();
            return QDialogButtonBox::Ok;
        });
        host.resize(1400, 900);
        host.show();
        found(kIpA, 1);
        found(kIpB, 2);
    }
    ~Rig() { CustomMsgBox::SetResponder({}); }

    fakemodel::led::Device &processor(const QString &ip) { return ip == kIpA ? a : b; }
    void found(const QString &ip, BYTE macLast)
    {
        std::array<BYTE, 6> mac{0x00, 0x1c, 0x2a, 0x00, 0x04, macLast};
        model.On_SigMachineIpInfo(ip, mac.data(), Info().machineType, KAV_LED_ID);
    }
    void hand(const QString &ip, const QVector<fakemodel::Reply> &replies)
    {
        for (const fakemodel::Reply &reply : replies)
            kavtest::handOn(viewModel, ip, reply.command, reply.params);
    }
    // The operator selects the processor, which reports its configuration to the end of the
    // inquiry.
    void select(const QString &ip)
    {
        model.On_SigSelectMachine(ip);
        hand(ip, processor(ip).report());
        viewModel.On_SigUIRefreshRequstCmdEnd(ip);
    }

    KAV_SubtitleForm *subtitle()
    {
        view.On_SwitchMenu(LedTitleBar::kSubtitleMenu);
        return qobject_cast<KAV_SubtitleForm *>(view.Page(LedTitleBar::kSubtitleMenu));
    }
    void initCaption() { subtitle()->findChild<QPushButton *>(QStringLiteral("pushButton_3"))->click(); }
    QProgressDialog *progress() { return subtitle()->findChild<QProgressDialog *>(QStringLiteral("SubtitleProgressDlg")); }
    void tick(int times)
    {
        for (int i = 0; i < times; ++i)
            subtitle()->updateProgressDialog();
    }
    void cancel()
    {
        QPushButton *button = progress()->findChild<QPushButton *>();
        QVERIFY(button);
        button->click();
    }

    QVector<CmdRecorder::Entry> chunksTo(const QString &ip) const
    {
        QVector<CmdRecorder::Entry> out;
        for (const CmdRecorder::Entry &e : sent.entries) {
            if (e.ip == ip && e.command == LedCode::CmdCaptionChunk)
                out << e;
        }
        return out;
    }
    // The processor answers the `k`th chunk sent to it.
    void answer(const QString &ip, int k)
    {
        hand(ip, processor(ip).repliesToLong(LedCode::CmdCaptionChunk, chunksTo(ip).at(k).bytes));
    }
    // The link gave up the `k`th chunk sent to the processor, as the hub tells the plug-in.
    void discard(const QString &ip, int k)
    {
        QByteArray head = chunksTo(ip).at(k).bytes.left(32);
        viewModel.On_SigCmdDiscarded(ip, LedCode::CmdCaptionChunk, reinterpret_cast<BYTE *>(head.data()));
    }
};

} // namespace

class TestLedCaptionSession : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TimedProgress::SetTickOverride(3600 * 1000); }

    // Sent to B; A selected, then B again: the bar follows B's confirmed chunks all the while,
    // and B's confirmation of the last chunk closes it once. B took the whole caption, A
    // nothing of it.
    void progressFollowsItsProcessorSelectedAwayAndBack()
    {
        Rig rig;
        rig.select(kIpB);
        rig.initCaption();
        QVERIFY(rig.progress()->isVisible());
        for (int k = 0; k < kInitChunks; ++k) {
            if (k == 10)
                rig.select(kIpA);
            if (k == 20)
                rig.select(kIpB);
            QCOMPARE(rig.chunksTo(kIpB).size(), k + 1);
            rig.answer(kIpB, k);
            rig.tick(1);
            if (k + 1 < kInitChunks) {
                QCOMPARE(rig.progress()->value(), (k + 1) * 100 / kInitChunks);
                QVERIFY(rig.progress()->isVisible());
            }
        }
        QVERIFY(!rig.progress()->isVisible());
        QCOMPARE(rig.b.chunks().size(), kInitChunks);
        QVERIFY(rig.chunksTo(kIpA).isEmpty());
        rig.tick(CaptionTransferRun::kUnconfirmedTicks);
        QCoreApplication::processEvents();
        QVERIFY(rig.asked.isEmpty());
    }

    // Sent to B, A selected: the link gives up a chunk of B's. One B confirmed before means
    // nothing; the one in flight ends the transfer at once with the message, a late answer
    // from B sends nothing, and the next caption goes to A.
    void discardedChunkEndsItsProcessorsTransfer()
    {
        Rig rig;
        rig.select(kIpB);
        rig.initCaption();
        rig.answer(kIpB, 0);
        rig.answer(kIpB, 1);
        rig.select(kIpA);
        rig.discard(kIpB, 1);
        QCoreApplication::processEvents();
        QVERIFY(rig.asked.isEmpty());
        QVERIFY(rig.progress()->isVisible());
        rig.discard(kIpB, 2);
        QTRY_COMPARE_WITH_TIMEOUT(rig.asked, QStringList{kNotConfirmed}, kavtest::kEventuallyMs);
        QVERIFY(!rig.progress()->isVisible());
        rig.answer(kIpB, 2);
        QCOMPARE(rig.chunksTo(kIpB).size(), 3);

        rig.asked.clear();
        rig.initCaption();
        QVERIFY(rig.asked.isEmpty());
        QCOMPARE(rig.chunksTo(kIpA).size(), 1);
        QCOMPARE(rig.chunksTo(kIpB).size(), 3);
    }

    // Sent to B, A selected: Cancel ends B's transfer for good without a word, and no
    // confirmation for as long as the link resends a chunk ends it with the message. Either
    // way B's late answers send nothing more.
    void transferEndsOnItsProcessor_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancelled") << true;
        QTest::newRow("no confirmation") << false;
    }

    void transferEndsOnItsProcessor()
    {
        QFETCH(bool, cancel);
        Rig rig;
        rig.select(kIpB);
        rig.initCaption();
        rig.answer(kIpB, 0);
        rig.select(kIpA);
        if (cancel) {
            rig.cancel();
        } else {
            rig.tick(CaptionTransferRun::kUnconfirmedTicks - 1);
            QVERIFY(rig.asked.isEmpty());
            rig.tick(1);
        }
        QVERIFY(!rig.progress()->isVisible());
        QCOMPARE(rig.asked, cancel ? QStringList() : QStringList{kNotConfirmed});
        rig.answer(kIpB, 1);
        rig.answer(kIpB, 1);
        QCOMPARE(rig.chunksTo(kIpB).size(), 2);
        QVERIFY(rig.chunksTo(kIpA).isEmpty());
        rig.tick(CaptionTransferRun::kUnconfirmedTicks);
        QCOMPARE(rig.asked.size(), cancel ? 0 : 1);
    }
};

QTEST_MAIN(TestLedCaptionSession)
#include "tst_ledcaptionsession.moc"
