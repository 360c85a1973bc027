// What the LED_256 view does beyond the table of every LED plug-in's shell
// (tests/LED_281/app/tst_ledshell.cpp): the five input cells shown at discovery, replies kept
// to the device that sent them, INPUT and LAYER sharing the input list, and pictures of the
// page.
#include <QtTest>

#include <QPushButton>

#include "led256classes.h"
#include "ledapprig.h"
#include "ledstatedump.h"
#include "pages/kav_inputsrcdlg.h"
#include "inputsrccomponent.h"
#include "ledcommands.h"
#include "pages/kav_layerdlg.h"
#include "pages/layercfgdlg.h"
#include "pages/layersetdlg.h"
#include "shots.h"

using namespace LedCode;
using ledtest::kIpA;
using ledtest::kIpB;
using ledtest::Reply;
using ledtest::Rig;

namespace {

using Factories = ledtest::Factories<LED_256ViewCreateFactor, LED_256ViewModelFactory,
                                      LED_256ModelCreateFactory>;

// The plug-in as its application builds it: the set made for (10, 30).
constexpr Factories kPlugin{10, 30};

KAV_InputSrcDlg *InputList(Rig &rig)
{
    return rig.view->GetWidget()->findChild<KAV_InputSrcDlg *>();
}

KAV_LayerDlg *LayerPage(Rig &rig)
{
    return rig.view->GetWidget()->findChild<KAV_LayerDlg *>();
}

// The input cells the model passed on to the view, as "index name signal".
struct CellRecorder {
    QStringList cells;
    void watch(LedModel *model)
    {
        QObject::connect(model, &LedModel::SigFreshViewData, model,
                         [this](unsigned int t, unsigned int s, void *d) {
                             if (t != FreshInput || s != FreshInputSource)
                                 return;
                             const auto *c = static_cast<const InputSrcInfo_ST *>(d);
                             cells << QStringLiteral("%1 %2 %3%4").arg(c->inputIndex).arg(c->name)
                                          .arg(c->signal).arg(c->icon.isEmpty() ? "" : " icon");
                         });
    }
};

const QStringList kFiveCells{"0 DVI-1 0 icon", "1 HDMI-1 0 icon", "2 VGA 0", "3 CVBS 0", "4 USB 0"};

} // namespace

class TestLed256View : public QObject
{
    Q_OBJECT
private slots:
    // Discovery of a device shows its five cells at once, named, without a signal, whether or
    // not the operator selected a device before; a device found while another one is selected
    // stays quiet. The same MAC at a new address keeps its one record.
    void discoveryShowsTheFiveCells()
    {
        Rig rig(kPlugin);
        CellRecorder shown;
        shown.watch(rig.model.get());
        rig.found(kIpA, 1, 10, 30);
        QCOMPARE(shown.cells, kFiveCells);
        QCOMPARE(rig.given(QStringLiteral("KAV_InputSrcDlg")),
                 (QStringList{"3,3", "3,3", "3,3", "3,3", "3,3"}));

        shown.cells.clear();
        rig.found(kIpB, 1, 10, 30);
        QCOMPARE(rig.model->Machines().size(), 1);
        QVERIFY(rig.model->Machines().first()->IsSameIp(kIpB));
        QVERIFY(shown.cells.isEmpty());

        // The selection shows the selected device's cells again; the discovery after it adds
        // nothing.
        rig.select(kIpB);
        QCOMPARE(shown.cells, kFiveCells);
        shown.cells.clear();
        rig.found(kIpA, 2, 10, 31);
        QCOMPARE(rig.model->Machines().size(), 2);
        QVERIFY(shown.cells.isEmpty());

        // A new search forgets both; the next discovery starts over with nothing selected.
        rig.model->On_SigSearchMachine();
        QCOMPARE(rig.model->Machines().size(), 0);
        rig.reply(kIpB, RepBrightness, Reply({{0, 5}}));
        rig.found(kIpA, 2, 10, 31);
        QCOMPARE(shown.cells, kFiveCells);
    }

    // Replies reach the device of the address they came from only: another processor's
    // report changes no LED_256 state, whether or not a device is selected.
    void repliesKeepToTheirDevice_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::newRow("none selected") << false;
        QTest::newRow("selected") << true;
    }

    void repliesKeepToTheirDevice()
    {
        QFETCH(bool, selected);
        Rig rig(kPlugin);
        rig.found(kIpA, 1, 10, 30);
        if (selected)
            rig.select(kIpA);
        const QByteArray report = Reply({{0, 1}, {1, 1}, {2, 0x80}, {3, 0x07}, {4, 0x38}, {5, 0x04}});
        const QStringList before = LedStateDump::dumpState(rig.record(0)->state());
        rig.reply(kIpB, RepInputSignal, report);
        rig.reply(kIpB, RepBrightness, Reply({{0, 77}}));
        QCOMPARE(LedStateDump::dumpState(rig.record(0)->state()), before);
        rig.reply(kIpA, RepInputSignal, report);
        QCOMPARE(rig.record(0)->state().inputs[1].Hact, WORD(1920));
    }

    // INPUT widens the input list into a grid and hides the layer page; LAYER brings back the
    // 220-pixel list beside it, on the same page.
    void inputThenLayerMenu()
    {
        Rig rig(kPlugin);
        QWidget *root = rig.view->GetWidget();
        root->resize(1280, 720);
        root->window()->show();
        KAV_InputSrcDlg *list = InputList(rig);
        QWidget *splitter = rig.view->Page(LedView::kStartPage);
        QCOMPARE(list->parentWidget(), splitter);

        rig.view->MenuBar()->MenuButton(3)->click();
        QCoreApplication::processEvents();
        QCOMPARE(list->DisplayMode(), 0);
        QVERIFY(LayerPage(rig)->isHidden());
        QVERIFY2(list->width() >= splitter->width() - 1, qPrintable(QString::number(list->width())));

        rig.view->MenuBar()->MenuButton(2)->click();
        QCoreApplication::processEvents();
        QCOMPARE(list->DisplayMode(), 1);
        QCOMPARE(list->width(), LedView::kInputListWidth);
        QVERIFY(LayerPage(rig)->isVisible());
        QVERIFY(LayerPage(rig)->width() >= splitter->width() - LedView::kInputListWidth - 1);
        QVERIFY(splitter->isVisible());
    }

    // Back from INPUT, LAYER selects again the input the device last named for the layer (kept
    // by the layer page's configuration section), not the one chosen on the INPUT page, and
    // asks the device about it.
    void layerMenuReselectsTheLayersInput()
    {
        Rig rig(kPlugin);
        rig.found(kIpA, 1, 10, 30);
        rig.select(kIpA);
        KAV_InputSrcDlg *list = InputList(rig);
        QStringList asked;
        QObject::connect(rig.view.get(), &LedView::SigFreshUI, rig.view.get(),
                         [&](unsigned int t, unsigned int s, void *d) {
                             if (t == ReqInput && s == ReqInputQuery && d)
                                 asked << QString::number(*static_cast<int *>(d));
                         });
        // The device reports its signal on HDMI-1: the layer shows input 1.
        rig.reply(kIpA, RepInputSignal, QByteArray::fromHex("0101" "8007" "3804" "7017")
                                           .leftJustified(32, '\0'));
        QVERIFY(list->Tile(1)->IsSelected());
        QCOMPARE(LayerPage(rig)->GetLayerSetDlg()->GetLayerCfgDlg()->InputIndex(), 1);

        rig.view->MenuBar()->MenuButton(3)->click();
        list->On_SigClickInputSrcEvent(3);
        QVERIFY(list->Tile(3)->IsSelected());
        asked.clear();
        rig.view->MenuBar()->MenuButton(2)->click();
        QCOMPARE(asked, QStringList{QStringLiteral("1")});
        QVERIFY(list->Tile(1)->IsSelected());
        QVERIFY(!list->Tile(3)->IsSelected());
    }

    // Pictures of the page after discovery and selection, on LAYER and on INPUT, for a person
    // to look at.
    void pictures()
    {
        KAV_SHOT_DIR_OR_SKIP(dir);
        Rig rig(kPlugin);
        QWidget *page = rig.view->GetWidget();
        page->resize(1280, 720);
        page->window()->show();
        rig.found(kIpA, 1, 10, 30);
        rig.select(kIpA);
        QCoreApplication::processEvents();
        QVERIFY(page->grab().save(dir + QStringLiteral("/led256_layer.png")));
        rig.view->MenuBar()->MenuButton(3)->click();
        QCoreApplication::processEvents();
        QVERIFY(page->grab().save(dir + QStringLiteral("/led256_input.png")));
    }

};

QTEST_MAIN(TestLed256View)
#include "tst_led256view.moc"
