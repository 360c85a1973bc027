// A caption transfer between two R9555s, through the plug-in's own set (model, view model and
// view as the application builds them), each processor answered by the fake processor's R9555.
// A transfer belongs to the processor it was sent to: its progress, its end and its failure
// count for that processor whichever one is selected, and Cancel ends it for good. The
// progress moves only when the test ticks it.
#include <QtTest>

#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <memory>

#include "bytes.h"
#include "captiontransferrun.h"
#include "cmdrecorder.h"
#include "custommsgbox.h"
#include "hubhandon.h"
#include "eventually.h"
#include "kav_r9555_model.h"
#include "kav_r9555_view.h"
#include "kav_r9555_viewmodel.h"
#include "kav_r9555machineapp.h"
#include "machineset.h"
#include "pages/kav_subtitleform.h"
#include "r9555model.h"
#include "r9555records.h"
#include "timedprogress.h"

using namespace R9555Code;
namespace fake = fakemodel::r9555;

namespace {

const QString kIpA = QStringLiteral("10.77.0.50");
const QString kIpB = QStringLiteral("10.77.0.51");
constexpr quint16 kInquire = 0x8082;
// "Init Caption": 1920 x 128 pixels in 30 blocks, sent with the panel's defaults and the
// scroll speed B's first caption has (the defaults leave the speed).
constexpr int kInitBlocks = 30;
const QByteArray kSettingsForB = TestBytes::Head({0, 1, 0, 2,           // slot 0, on, left, speed 2
                                                  0, 255, 255, 0,       // opaque yellow text
                                                  0, 0, 0, 0,           // opaque black background
                                                  0x80, 0x07,           // area width 1920
                                                  0, 0, 0, 0, 0, 0});   // at 0, 0

struct Rig {
    QWidget host;
    KAV_R9555MachineApp app;
    MachineSet *set = nullptr;
    CmdRecorder sent;
    QStringList asked;
    // Both in the caption function; A's first caption scrolls unlike B's.
    fake::Device a;
    fake::Device b;

    Rig()
    {
        set = app.CreateMachine(2, 15, &host);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(set->GetWidget());
        QObject::connect(viewModel(), &KAV_R9555_ViewModel::SigSendCmd, &sent, &CmdRecorder::OnSendCmd);
        QObject::connect(viewModel(), &KAV_R9555_ViewModel::SigSendUdpLongCmd, &sent,
                         &CmdRecorder::OnSendUdpLongCmd);
        CustomMsgBox::SetResponder([this](const CustomMsgBox &box) {
            asked << box.Text();
            return QDialogButtonBox::Ok;
        });
        a.control("function", "1");
        b.control("function", "1");
        a.config().captions[0].direction = 1;
        a.config().captions[0].speed = 5;
        host.resize(1400, 900);
        host.show();
        found(kIpA, 1);
        found(kIpB, 2);
    }
    ~Rig() { CustomMsgBox::SetResponder({}); }

    KAV_R9555_ViewModel *viewModel() const { return static_cast<KAV_R9555_ViewModel *>(set->GetViewModel()); }
    KAV_R9555_Model *model() const { return static_cast<KAV_R9555_Model *>(set->GetModel()); }
    KAV_R9555_View *view() const { return static_cast<KAV_R9555_View *>(set->GetView()); }
    fake::Device &processor(const QString &ip) { return ip == kIpA ? a : b; }

    void found(const QString &ip, BYTE macLast)
    {
        std::array<BYTE, 6> mac{0x00, 0x1c, 0x2a, 0x00, 0x00, macLast};
        model()->On_SigMachineIpInfo(ip, mac.data(), 2, 15);
    }
    void hand(const QString &ip, const QVector<fakemodel::Reply> &replies)
    {
        for (const fakemodel::Reply &reply : replies)
            kavtest::handOn(*viewModel(), ip, reply.command, reply.params);
    }
    // The operator selects the processor, which answers the inquiry that follows.
    void select(const QString &ip)
    {
        model()->On_SigSelectMachine(ip);
        hand(ip, processor(ip).repliesTo(kInquire, TestBytes::Filled()));
    }
    // The processor answers the `k`th block sent to it (received once more for a lost
    // acknowledgement, it answers again).
    void answer(const QString &ip, int k)
    {
        hand(ip, processor(ip).repliesToLong(CmdLongData, blocksTo(ip).at(k).bytes));
    }
    // The link gave up the `k`th block sent to the processor, as the hub tells the plug-in.
    void discard(const QString &ip, int k)
    {
        QByteArray head = blocksTo(ip).at(k).bytes.left(32);
        viewModel()->On_SigCmdDiscarded(ip, CmdLongData, reinterpret_cast<BYTE *>(head.data()));
    }
    void tick(int times)
    {
        for (int i = 0; i < times; ++i)
            subtitle()->updateProgressDialog();
    }

    KAV_SubtitleForm *subtitle()
    {
        view()->On_SwitchMenu(5);
        return qobject_cast<KAV_SubtitleForm *>(view()->Page(5));
    }
    void initCaption() { subtitle()->findChild<QPushButton *>(QStringLiteral("pushButton_3"))->click(); }
    QProgressDialog *progress() { return subtitle()->findChild<QProgressDialog *>(QStringLiteral("SubtitleProgressDlg")); }

    // What was sent to the processor, every command or only `command`.
    QVector<CmdRecorder::Entry> sentTo(const QString &ip, DWORD command = 0) const
    {
        QVector<CmdRecorder::Entry> out;
        for (const CmdRecorder::Entry &e : sent.entries) {
            if (e.ip == ip && (command == 0 || e.command == command))
                out << e;
        }
        return out;
    }
    QVector<CmdRecorder::Entry> blocksTo(const QString &ip) const { return sentTo(ip, CmdLongData); }
    QVector<CmdRecorder::Entry> settingsTo(const QString &ip) const { return sentTo(ip, CmdCaptionSet); }
};

} // namespace

class TestR9555CaptionSession : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TimedProgress::SetTickOverride(3600 * 1000); }

    // Sent to B, then A selected (its inquiry fills the panel with A's first caption): B takes
    // every block, some twice, and its end closes the progress without a message; the settings
    // the caption was sent with follow it to B once, nothing reaches A, and the next caption
    // goes to A at once.
    void transferEndsForItsProcessorWhicheverIsSelected()
    {
        Rig rig;
        rig.select(kIpB);
        rig.initCaption();
        QCOMPARE(rig.blocksTo(kIpB).size(), 1);
        QVERIFY(rig.progress()->isVisible());

        rig.select(kIpA);
        for (int k = 0; k < kInitBlocks; ++k) {
            QCOMPARE(rig.blocksTo(kIpB).size(), k + 1);
            rig.answer(kIpB, k);
            if (k % 3 == 0)
                rig.answer(kIpB, k);
        }
        QCOMPARE(rig.blocksTo(kIpB).size(), kInitBlocks);
        QCOMPARE(rig.settingsTo(kIpB).size(), 1);
        QCOMPARE(rig.settingsTo(kIpB).first().bytes, kSettingsForB);
        QCOMPARE(rig.sentTo(kIpB).last().command, DWORD(CmdCaptionSet));
        QVERIFY(rig.sentTo(kIpA).isEmpty());
        QVERIFY(!rig.progress()->isVisible());
        QVERIFY(rig.asked.isEmpty());

        rig.initCaption();
        QVERIFY(rig.asked.isEmpty());
        QCOMPARE(rig.blocksTo(kIpA).size(), 1);
        QCOMPARE(rig.blocksTo(kIpB).size(), kInitBlocks);
    }

    // Cancel on B's transfer, then A selected: B's answers to the block in flight send
    // nothing more, the cancelled transfer reports no failure however long it is waited for,
    // and a caption for A is not refused.
    void cancelledTransferLeavesTheNextProcessorFree()
    {
        Rig rig;
        rig.select(kIpB);
        rig.initCaption();
        rig.answer(kIpB, 0);
        QCOMPARE(rig.blocksTo(kIpB).size(), 2);
        QPushButton *cancel = rig.progress()->findChild<QPushButton *>();
        QVERIFY(cancel);
        cancel->click();
        QVERIFY(!rig.progress()->isVisible());

        rig.select(kIpA);
        rig.answer(kIpB, 1);
        rig.answer(kIpB, 1);
        QCOMPARE(rig.sentTo(kIpB).size(), 2);
        QVERIFY(rig.sentTo(kIpA).isEmpty());
        rig.tick(CaptionTransferRun::kUnconfirmedTicks);
        QVERIFY(rig.asked.isEmpty());

        rig.initCaption();
        QVERIFY(rig.asked.isEmpty());
        QCOMPARE(rig.blocksTo(kIpA).size(), 1);
        QCOMPARE(rig.sentTo(kIpB).size(), 2);
    }

    // Sent to B, then A selected, and B falls silent: the progress runs out with the one
    // failure message, and the transfer ends on B, so a late answer from B sends nothing more.
    void unconfirmedTransferEndsOnItsProcessor()
    {
        Rig rig;
        rig.select(kIpB);
        rig.initCaption();
        rig.answer(kIpB, 0);
        rig.select(kIpA);
        for (int tick = 0; tick < CaptionTransferRun::kUnconfirmedTicks && rig.asked.isEmpty(); ++tick)
            rig.subtitle()->updateProgressDialog();
        QCOMPARE(rig.asked, QStringList{QStringLiteral("The processor did not confirm the caption.")});

        rig.answer(kIpB, 1);
        QCOMPARE(rig.sentTo(kIpB).size(), 2);
        QVERIFY(rig.sentTo(kIpA).isEmpty());
        QCOMPARE(rig.asked.size(), 1);
    }

    // Sent to B; A selected, then B again: the bar follows B's answered blocks all the while,
    // and B's end closes it once with the settings to B.
    void progressFollowsItsProcessorSelectedAwayAndBack()
    {
        Rig rig;
        rig.select(kIpB);
        rig.initCaption();
        for (int k = 0; k < kInitBlocks; ++k) {
            if (k == 10)
                rig.select(kIpA);
            if (k == 20)
                rig.select(kIpB);
            rig.answer(kIpB, k);
            rig.tick(1);
            if (k + 1 < kInitBlocks)
                QCOMPARE(rig.progress()->value(), (k + 1) * 100 / kInitBlocks);
        }
        QVERIFY(!rig.progress()->isVisible());
        QCOMPARE(rig.settingsTo(kIpB).size(), 1);
        QCOMPARE(rig.blocksTo(kIpB).size(), kInitBlocks);
        QVERIFY(rig.sentTo(kIpA, CmdLongData).isEmpty());
        QVERIFY(rig.settingsTo(kIpA).isEmpty());
        QVERIFY(rig.asked.isEmpty());
    }

    // Sent to B, A selected: the link gives B's block in flight up. The transfer ends at once
    // with the message; a block of A's own given up means nothing to it, nor does a late
    // answer from B, and the next caption goes to A.
    void discardedBlockEndsItsProcessorsTransfer()
    {
        Rig rig;
        rig.select(kIpB);
        rig.initCaption();
        rig.answer(kIpB, 0);
        rig.answer(kIpB, 1);
        rig.select(kIpA);
        rig.discard(kIpB, 1);   // answered before: nothing
        QCoreApplication::processEvents();
        QVERIFY(rig.asked.isEmpty());
        QVERIFY(rig.progress()->isVisible());
        rig.discard(kIpB, 2);
        QTRY_COMPARE_WITH_TIMEOUT(rig.asked, QStringList{QStringLiteral("The processor did not confirm the caption.")},
                                  kavtest::kEventuallyMs);
        QVERIFY(!rig.progress()->isVisible());
        rig.answer(kIpB, 2);
        QCOMPARE(rig.blocksTo(kIpB).size(), 3);
        QVERIFY(rig.settingsTo(kIpB).isEmpty());

        rig.asked.clear();
        rig.initCaption();
        QVERIFY(rig.asked.isEmpty());
        QCOMPARE(rig.blocksTo(kIpA).size(), 1);
        rig.tick(CaptionTransferRun::kUnconfirmedTicks - 1);
        QVERIFY(rig.asked.isEmpty());
        QVERIFY(rig.progress()->isVisible());
    }

    // The page hears of B's end only after the model's emission has returned (a queued link on
    // the road), while A is selected: the settings still go to B, which took the caption, and
    // nothing to A.
    void settingsFollowTheEndWhenThePageAnswersLater()
    {
        Rig rig;
        QVERIFY(QObject::disconnect(rig.viewModel(), SIGNAL(SigFreshViewData(unsigned int,unsigned int,void*)),
                                    rig.view(), nullptr));
        KAV_R9555_View *view = rig.view();
        QObject::connect(rig.viewModel(), &KAV_R9555_ViewModel::SigFreshViewData, view,
                         [view](unsigned int type, unsigned int sub, void *data) {
                             if (type != FreshCaption || sub != FreshCaptionDone) {
                                 view->On_SigFreshViewData(type, sub, data);
                                 return;
                             }
                             const QString ip = *static_cast<const QString *>(data);
                             QMetaObject::invokeMethod(view, [view, ip, type, sub] {
                                 QString copy = ip;
                                 view->On_SigFreshViewData(type, sub, &copy);
                             }, Qt::QueuedConnection);
                         });
        rig.select(kIpB);
        rig.initCaption();
        rig.select(kIpA);
        for (int k = 0; k < kInitBlocks; ++k)
            rig.answer(kIpB, k);
        QVERIFY(rig.settingsTo(kIpB).isEmpty());   // the page has not heard of the end yet
        QTRY_COMPARE_WITH_TIMEOUT(rig.settingsTo(kIpB).size(), 1, kavtest::kEventuallyMs);
        QCOMPARE(rig.settingsTo(kIpB).first().bytes, kSettingsForB);
        QVERIFY(rig.sentTo(kIpA).isEmpty());
        QVERIFY(!rig.progress()->isVisible());
        QVERIFY(rig.asked.isEmpty());
    }
};

QTEST_MAIN(TestR9555CaptionSession)
#include "tst_r9555captionsession.moc"
