// One LED plug-in's own set, fed the fake processor's reports and the link's discards as the
// communication library hands them on: a change the link gave up is told once and the page
// shows the processor's value again; a processor whose state the console does not hold shows
// and sends nothing of another; a processor at no address is named by its MAC text. Built
// once per plug-in (KAV_LED_*).

#include <QtTest>

#include <QLineEdit>

#include "O_PaintCell/paintcellctrl.h"
#include "changewatch.h"
#include "custommsgbox.h"
#include "helddrag.h"
#include "inputsrccomponent.h"
#include "ledcommands.h"
#include "ledpluginrig.h"
#include "pages/kav_inputsrcdlg.h"
#include "pages/kav_layerdlg.h"
#include "mactext.h"
#include "shots.h"
#include "tempprogramfolder.h"
#include "testlanguage.h"
#include "widgetevents.h"

using ledtest::Rig;

namespace {

const QString kIp = QStringLiteral("10.77.0.50");
const QString kOtherIp = QStringLiteral("10.77.0.51");
const QString kNotConfirmed = QStringLiteral("The processor did not confirm the change.");
const QString kNotHeld =
    QStringLiteral("The processor has not reported its settings yet: the change was not sent.");
constexpr DWORD kWindow = LedCode::CmdLayerWindow;
constexpr DWORD kInquiry = LedCode::CmdInquireAll;

// The program folder and the rig, made before the watch of what it sent and showed.
struct Made {
    TempProgramFolder folder;
    Rig rig{true};
};

struct Watched : Made, kavtest::ChangeWatch<LedViewModel> {
    Watched() : kavtest::ChangeWatch<LedViewModel>(rig.viewModel) {}
};

// A second processor of the family with its first layer elsewhere.
fakemodel::led::Device otherProcessor()
{
    fakemodel::led::Device other(fakemodel::led::KAV_LED_FAMILY());
    other.config().layers[0].x = std::uint16_t(other.config().layers[0].x + 64);
    return other;
}

} // namespace

class TestLedChanges : public QObject
{
    Q_OBJECT

private slots:
    void givenUpChangeIsToldOnceAndThePageShowsTheProcessor_data()
    {
        QTest::addColumn<QList<int>>("discarded");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<bool>("restored");
        QList<int> burst;
        for (int i = 0; i < 40; ++i)
            burst << QList<int>{0x101, 0x100, 0x107, 0x104}.at(i % 4);
        QTest::newRow("the change") << QList<int>{kWindow} << QStringList{kNotConfirmed} << true;
        QTest::newRow("a burst of forty") << burst << QStringList{kNotConfirmed} << true;
        QTest::newRow("a heart-beat and an inquiry") << QList<int>{0x8200, kInquiry}
                                                     << QStringList() << false;
        QTest::newRow("a caption chunk") << QList<int>{0x1E} << QStringList() << false;
        QTest::newRow("the preset flags asked") << QList<int>{0x604} << QStringList() << false;
    }

    // The operator moved layer 0 and the link gave the frames up: the operator is told once for
    // the burst, the field shows what the processor reported, the processor is inquired, and
    // once it has answered the next loss is told again.
    void givenUpChangeIsToldOnceAndThePageShowsTheProcessor()
    {
        QFETCH(QList<int>, discarded);
        QFETCH(QStringList, told);
        QFETCH(bool, restored);
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        Watched w;
        w.rig.found(kIp, 1);
        w.rig.model.On_SigSelectMachine(kIp);
        w.rig.report(kIp, processor);
        QLineEdit *hpos = w.rig.layerField("lineEdit");
        QVERIFY(hpos);
        const QString reported = hpos->text();
        QVERIFY(reported != QLatin1String("37"));

        for (int round = 0; round < 2; ++round) {
            w.sent.clear();
            kavtest::typeInto(hpos, QStringLiteral("37"));
            QCOMPARE(w.sent.withCommand(kWindow).size(), 1);
            for (int command : discarded)
                w.discard(kIp, command);
            w.settle();
            QCOMPARE(hpos->text(), restored ? reported : QStringLiteral("37"));
            QCOMPARE(w.boxes, round == 0 ? told : told + told);
            QCOMPARE(w.inquiriesTo(kIp), restored ? 1 : 0);
            // The answer to the inquiry: the state is the console's again.
            w.rig.report(kIp, processor);
        }
    }

    void aSelectionWithoutTheProcessorsStateShowsAndSendsNothingOfAnother_data()
    {
        QTest::addColumn<bool>("answeredInPart");
        QTest::newRow("never inquired") << false;
        QTest::newRow("answered, not to its end") << true;
    }

    // A reported and its layer moved; B selected while the console does not hold its state:
    // the page shows none of A's values, an edit sends nothing and says why, and once B has
    // answered its page shows B and the edit sends what it sends when B alone was selected.
    void aSelectionWithoutTheProcessorsStateShowsAndSendsNothingOfAnother()
    {
        QFETCH(bool, answeredInPart);
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        const fakemodel::led::Device other = otherProcessor();

        QByteArray alone;
        QString bHpos;
        {
            Watched b;
            b.rig.found(kOtherIp, 2);
            b.rig.model.On_SigSelectMachine(kOtherIp);
            b.rig.report(kOtherIp, other);
            bHpos = b.rig.layerField("lineEdit")->text();
            kavtest::typeInto(b.rig.layerField("lineEdit_2"), QStringLiteral("5"));
            QCOMPARE(b.sent.withCommand(kWindow).size(), 1);
            alone = b.sent.withCommand(kWindow).last().bytes;
        }

        Watched w;
        w.rig.found(kIp, 1);
        w.rig.found(kOtherIp, 2);
        w.rig.model.On_SigSelectMachine(kIp);
        w.rig.report(kIp, processor);
        QLineEdit *hpos = w.rig.layerField("lineEdit");
        QLineEdit *vpos = w.rig.layerField("lineEdit_2");
        QVERIFY(hpos && vpos);
        kavtest::typeInto(hpos, QStringLiteral("37"));
        QCOMPARE(w.sent.withCommand(kWindow).size(), 1);

        w.rig.model.On_SigSelectMachine(kOtherIp);
        if (answeredInPart)
            w.rig.replies(kOtherIp, other);
        QCOMPARE(hpos->text(), answeredInPart ? bHpos : QStringLiteral("0"));
        const QString shownVpos = vpos->text();
        w.sent.clear();
        kavtest::typeInto(vpos, QStringLiteral("5"));
        w.settle();
        QCOMPARE(w.sent.count(), 0);
        QCOMPARE(w.boxes, QStringList{kNotHeld});
        QCOMPARE(vpos->text(), shownVpos);

        w.rig.report(kOtherIp, other);
        QCOMPARE(hpos->text(), bHpos);
        kavtest::typeInto(vpos, QStringLiteral("5"));
        QCOMPARE(w.sent.withCommand(kWindow).size(), 1);
        QCOMPARE(w.sent.last().ip, kOtherIp);
        QCOMPARE(w.sent.last().bytes.toHex(' '), alone.toHex(' '));
    }

    // The hub lists the processor at no address: its edits go to its MAC text, where the hub
    // keeps them for it, and what the hub gives up under that name is its: the page shows its
    // value again and the processor is inquired there. Its old address names it no more.
    void aProcessorAtNoAddressIsNamedByItsMac()
    {
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        Watched w;
        w.rig.found(kIp, 1);
        w.rig.model.On_SigSelectMachine(kIp);
        w.rig.report(kIp, processor);
        QLineEdit *vpos = w.rig.layerField("lineEdit_2");
        QVERIFY(vpos);
        const QString reported = vpos->text();
        const BYTE mac[6] = {0x00, 0x1c, 0x2a, 0x00, 0x02, 1};
        const QString name = MacText(mac);
        w.rig.model.On_SigMachineIpInfo(QString(), const_cast<BYTE *>(mac), 0, 0);

        w.sent.clear();
        kavtest::typeInto(vpos, QStringLiteral("5"));
        QCOMPARE(w.sent.withCommand(kWindow).size(), 1);
        QCOMPARE(w.sent.withCommand(kWindow).last().ip, name);

        w.discard(kIp, kWindow);
        w.settle();
        QCOMPARE(w.boxes, QStringList());
        QCOMPARE(vpos->text(), QStringLiteral("5"));
        w.discard(name, kWindow);
        w.settle();
        QCOMPARE(w.boxes, QStringList{kNotConfirmed});
        QCOMPARE(vpos->text(), reported);
        QCOMPARE(w.inquiriesTo(name), 1);
    }

    void noticeSpeaksThePagesLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 0;
        QTest::newRow("simplified Chinese") << 1;
        QTest::newRow("traditional Chinese") << 2;
    }

    // Both notices in the language of the plug-in's translation; with KAV_SHOT_DIR set,
    // pictures of them over the page.
    void noticeSpeaksThePagesLanguage()
    {
        QFETCH(int, language);
        const QString qm = QStringLiteral(KAV_TEST_QM_DIR);
        const QString base = ledtest::Info().translationBase;
        const QString file = TestLanguage::fileLanguage(language);
        TestLanguage::Installed translation(qm, base, file);
        QVERIFY(translation.loaded());
        TestLanguage::deliverChange();
        const QString notConfirmed = TestLanguage::translatedIn(
            qm, base, file, "PageView", "The processor did not confirm the change.");
        const QString notHeld = TestLanguage::translatedIn(
            qm, base, file, "PageView",
            "The processor has not reported its settings yet: the change was not sent.");
        QCOMPARE(notConfirmed == kNotConfirmed, language == 0);
        QCOMPARE(notHeld == kNotHeld, language == 0);
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        Watched w;
        const QString dir = kavtest::shotDir();
        CustomMsgBox::SetResponder([&w, &dir, file](const CustomMsgBox &box) {
            w.boxes << box.Text();
            if (!dir.isEmpty()) {
                const QString name = QStringLiteral("%1/changes-led%2-%3-%4.png")
                                         .arg(dir).arg(KAV_LED_ID).arg(w.boxes.size()).arg(file);
                kavtest::withBoxOver(&w.rig.host, const_cast<CustomMsgBox *>(&box)).save(name);
            }
            return QDialogButtonBox::Ok;
        });
        w.rig.found(kIp, 1);
        w.rig.found(kOtherIp, 2);
        w.rig.model.On_SigSelectMachine(kIp);
        w.rig.report(kIp, processor);
        kavtest::typeInto(w.rig.layerField("lineEdit"), QStringLiteral("37"));
        w.discard(kIp, kWindow);
        w.settle();
        w.rig.model.On_SigSelectMachine(kOtherIp);
        kavtest::typeInto(w.rig.layerField("lineEdit_2"), QStringLiteral("5"));
        w.settle();
        QCOMPARE(w.boxes, (QStringList{notConfirmed, notHeld}));
    }

    // A change given up while the operator drags on a page: the notice waits for the drop (a
    // drag's own loop takes every key and click, and the platform frees the drag once the drop
    // is done, from whatever loop runs then). The drop lands where it was dragged, the box
    // opens afterwards and goes with one key.
    void noticeDuringADragWaitsForTheDrop_data()
    {
        QTest::addColumn<bool>("input");
        QTest::newRow("an input onto the LAYER canvas") << true;
        QTest::newRow("a layer moved on the LAYER canvas") << false;
    }

    void noticeDuringADragWaitsForTheDrop()
    {
        QFETCH(bool, input);
        Made made;
        Rig &rig = made.rig;
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        rig.found(kIp, 1);
        rig.model.On_SigSelectMachine(kIp);
        rig.report(kIp, processor);
        auto *layerPage = rig.view.Page(2)->findChild<KAV_LayerDlg *>();
        auto *inputs = rig.view.Page(2)->findChild<KAV_InputSrcDlg *>();
        QVERIFY(layerPage && inputs);
        OPaintCell::PaintCellCtrl *canvas = layerPage->GetCanvas();
        QWidget *from = input ? static_cast<QWidget *>(inputs->Tile(1)) : canvas->GetLayerCell(0);
        QVERIFY(from && from->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&rig.host));
        const QPoint at = input
            ? static_cast<InputSrcComponent *>(from)->TileFrame()->geometry().center()
            : QPoint(from->width() / 2, from->height() / 2);
        const kavtest::DragReport report = kavtest::dragWhileTold(
            &rig.host, from, at, canvas, QPoint(30, 30),
            [&rig] {
                QByteArray params(32, '\x55');
                rig.viewModel.On_SigCmdDiscarded(kIp, kWindow,
                                                 reinterpret_cast<BYTE *>(params.data()));
            },
            input);
        QCOMPARE(report.ran, input);
        QCOMPARE(report.dropped, input);
        QVERIFY(!report.boxes.isEmpty());
        QCOMPARE(report.boxes.first().text, kNotConfirmed);
        for (const kavtest::BoxCloser::Box &box : report.boxes) {
            QVERIFY2(!box.duringDrag && !box.buttonHeld, qPrintable(box.text));
            QCOMPARE(box.tries, 1);
        }
    }
};

QTEST_MAIN(TestLedChanges)
#include "tst_ledchanges.moc"
