// The shared LED pages as the LED_256 plug-in's descriptor shapes them, each on a real LED_256
// device side: the LAYER page of one locked layer with its settings panel hidden, the PICTURE
// page that keeps its pictures to itself, the presets of the current project, and the MSIC.
// page without genlock. The bars, preset cards, model folders and version lines are rows of
// tests/LED_281/pages/tst_ledpluginpages.cpp.

#include <QtTest>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>

#include "O_PaintCell/paintcellctrl.h"
#include "bytes.h"
#include "inputsrccomponent.h"
#include "kavpalette.h"
#include "layerbuttonbar.h"
#include "led256info.h"
#include "led_256_mdata.h"
#include "ledcommands.h"
#include "ledpagerig.h"
#include "neoslidercomb.h"
#include "pages/genlockform.h"
#include "pages/kav_inputsrcdlg.h"
#include "pages/kav_layerdlg.h"
#include "pages/kav_miscdlg.h"
#include "pages/kav_picsetdlg.h"
#include "pages/kav_presetdlg.h"
#include "pages/kav_syssettingdlg.h"
#include "pages/layercfgdlg.h"
#include "pages/layeroperateform.h"
#include "pages/layerpicsettabdlg.h"
#include "pages/layersetdlg.h"
#include "pages/picturelayerselectform.h"
#include "pages/set3ddlg.h"
#include "presetcell.h"
#include "sectionheader.h"
#include "shots.h"
#include "widgetevents.h"

using namespace LedCode;
using OPaintCell::PaintCellCtrl;
using OPaintCell::PicVideoCell;

namespace {

const BYTE kMac[6] = {1, 2, 3, 4, 5, 30};

const LedPluginInfo &Info()
{
    return Led256::Info();
}

// A device as the model makes it at discovery: its five input cells reset.
std::unique_ptr<LED_MData> MakeDevice(unsigned int id = 30)
{
    auto device = std::make_unique<LED_256_MData>(QStringLiteral("10.0.0.30"), kMac, 10, id);
    device->ClearInputTiming();
    return device;
}

// Reply parameters with these 16-bit little-endian words from byte `at` on; zeros elsewhere.
QByteArray Words(int at, std::initializer_list<int> words)
{
    QByteArray p = TestBytes::Filled(TestBytes::kParams, '\0');
    TestBytes::Put16s(p, at, words);
    return p;
}

// The device's report of an input's signal, which also makes it the layer's input.
QByteArray InputReport(int input)
{
    QByteArray p = Words(2, {1920, 1080, 6000});
    p[0] = char(input);
    p[1] = 1;
    return p;
}

QString RequestText(unsigned int t, unsigned int s, void *d)
{
    if (t == ReqLayer) {
        const auto *l = static_cast<const LayerInfo_ST *>(d);
        return QStringLiteral("7,%1 layer %2 on %3").arg(s).arg(l->layerId).arg(int(l->OnOff));
    }
    return QStringLiteral("%1,%2").arg(t).arg(s);
}

// The view hands the LAYER page Types 0, 2, 3 and 7, and the selection.
using LayerRig = LedPageRig<KAV_LayerDlg>;
std::unique_ptr<LayerRig> MakeLayerPage(const LedLayerPageRules &rules = Info().layerPage)
{
    auto rig = std::make_unique<LayerRig>(MakeDevice(),
                                          std::initializer_list<unsigned int>{0, 2, 3, 7},
                                          LayerRig::Show::AtPageSize, rules);
    rig->select(30);
    return rig;
}

using PictureRig = LedPageRig<KAV_PicSetDlg>;
using PresetRig = LedPageRig<KAV_PresetDlg>;
using MiscRig = LedPageRig<kav_miscDlg>;

void Drag(QWidget *cell, int dx, int dy)
{
    const QPoint grip(cell->width() / 2, cell->height() / 2);
    kavtest::press(cell, grip);
    kavtest::move(cell, grip + QPoint(dx, dy));
    kavtest::release(cell, grip + QPoint(dx, dy));
}

// What the tab shows: its sliders in order, then the colour temperature chosen.
QVector<int> Shown(LayerPicSetTabDlg *tab)
{
    QVector<int> out;
    for (int i = 0; i < tab->Sliders(); ++i)
        out << tab->Slider(i)->Slider()->value();
    out << tab->ColorTempBox()->currentIndex();
    return out;
}

} // namespace

class TestLed256Pages : public QObject
{
    Q_OBJECT

private slots:
    // ---- LAYER ------------------------------------------------------------------------------
    void layerPanelStaysHidden();
    void outputSetsCanvasAndArea();
    void layerRefreshLocksTheCell_data();
    void layerRefreshLocksTheCell();
    void layerRefreshCarriesNoTestPattern_data();
    void layerRefreshCarriesNoTestPattern();
    void inputOfTheLayerReachesTheHiddenPanel();
    // ---- PICTURE ----------------------------------------------------------------------------
    void pictureTabOfFourSliders();
    void pictureSendsNothing_data();
    void pictureSendsNothing();
    void pictureResetKeepsCustomOnThePage();
    void pictureRefreshLeavesTheTab();
    void pictureOfLayerRecordsStillSends();
    // ---- SAVE/LOAD --------------------------------------------------------------------------
    void presetFilesOfTheProject();
    // ---- MSIC. ------------------------------------------------------------------------------
    void systemSectionWithoutGenlock();
    // ---- pictures for review ----------------------------------------------------------------
    void shots();
};

// ---- LAYER ----------------------------------------------------------------------------------

void TestLed256Pages::layerPanelStaysHidden()
{
    auto rig = MakeLayerPage();
    QVERIFY(QTest::qWaitForWindowExposed(&rig->page));
    LayerOperateForm *bar = rig->page.GetLayerOperateForm();
    PaintCellCtrl *canvas = rig->page.GetCanvas();

    // Built, wired and hidden, whatever arrives.
    LayerSetDlg *panel = rig->page.GetLayerSetDlg();
    QVERIFY(panel);
    QCOMPARE(panel->width(), 220);
    rig->reply(RepOutputWords, Words(0, {1920, 1080}));
    rig->reply(RepInputSignal, InputReport(2));
    rig->select(31);
    bar->LayerButton(0)->click();
    QVERIFY(canvas->GetLayerCell(0)->IsOn());
    QVERIFY(!panel->isVisible());
    QVERIFY(!panel->Header(LayerSetDlg::Zoom)->isVisibleTo(panel));
    QVERIFY(!panel->Header(LayerSetDlg::TestPattern)->isVisibleTo(panel));
    QVERIFY(!panel->Header(LayerSetDlg::Mosaic)->isVisibleTo(panel));
    QVERIFY(rig->cmds.entries.isEmpty());
}

void TestLed256Pages::outputSetsCanvasAndArea()
{
    auto rig = MakeLayerPage();
    rig->reply(RepInputSignal, InputReport(1));
    QStringList asked;
    rig->onRequest = [&](unsigned int t, unsigned int s, void *d) {
        asked << RequestText(t, s, d);
    };
    rig->reply(RepOutputWords, Words(0, {1920, 1080}));
    rig->reply(RepOutputWords, Words(0, {3840, 2160}));
    rig->reply(RepOutputWords, Words(0, {1920, 1080}));
    // What the page shows of the device's reports goes back to it as nothing.
    QCOMPARE(asked, QStringList());
    QCOMPARE(int(rig->state().layers[0].inputEm), 1);
    PaintCellCtrl *canvas = rig->page.GetCanvas();
    QCOMPARE(canvas->GetOutputCellRealRc(0), QRect(0, 0, 1920, 1080));
    QCOMPARE(canvas->GetLayerCell(0)->GetAreaRealRc(), QRect(0, 0, 1920, 1080));
    QCOMPARE(canvas->GetLayerCell(0)->GetRealRc(), QRect(0, 0, 1920, 1080));
    QVERIFY(rig->cmds.entries.isEmpty());
}

void TestLed256Pages::layerRefreshLocksTheCell_data()
{
    QTest::addColumn<bool>("refreshed");
    QTest::addColumn<bool>("lock");
    QTest::addColumn<bool>("moveSent");
    QTest::newRow("after a layer refresh: locked") << true << true << false;
    QTest::newRow("before any layer refresh: free") << false << true << true;
    QTest::newRow("a descriptor without the lock") << true << false << true;
}

void TestLed256Pages::layerRefreshLocksTheCell()
{
    QFETCH(bool, refreshed);
    QFETCH(bool, lock);
    QFETCH(bool, moveSent);
    LedLayerPageRules rules = Info().layerPage;
    rules.dragLockOnRefresh = lock;
    auto rig = MakeLayerPage(rules);
    QVERIFY(QTest::qWaitForWindowExposed(&rig->page));
    if (refreshed) {
        rig->reply(RepOutputWords, Words(0, {3840, 2160}));
        // A window smaller than the output, as the device never reports one, leaves room to
        // move.
        LayerInfo_ST small;
        small.OnOff = 1;
        small.Hact = 1920;
        small.Vact = 1080;
        rig->page.FreshUI(FreshLayer, FreshLayerInfo, &small);
    }
    QCOMPARE(rig->page.GetCanvas()->IsDragLocked(), refreshed && lock);
    int noted = 0;

    PicVideoCell *cell = rig->page.GetCanvas()->GetLayerCell(0);
    const QRect before = cell->geometry();
    QStringList moves;
    rig->onRequest = [&](unsigned int t, unsigned int s, void *d) {
        ++noted;
        if (t == ReqLayer)
            moves << RequestText(t, s, d);
    };
    Drag(cell, 40, 30);
    QCOMPARE(!moves.isEmpty(), moveSent);
    if (!moveSent) {
        QCOMPARE(cell->geometry(), before);
        QCOMPARE(cell->GetRealRc(), QRect(0, 0, 1920, 1080));
    }
    // The device side's answer to a move is a layer refresh: from then on the cell is locked.
    QCOMPARE(rig->page.GetCanvas()->IsDragLocked(), lock);
    // A layer move changes nothing on the processor: the layer fills its output.
    QVERIFY(rig->cmds.entries.isEmpty());
    QVERIFY(noted >= 1);   // the click on the cell still asks about its layer
}

void TestLed256Pages::layerRefreshCarriesNoTestPattern_data()
{
    QTest::addColumn<bool>("carried");
    QTest::addColumn<int>("passed");
    QTest::newRow("LED_256: none") << false << 0;
    QTest::newRow("a descriptor whose layer record carries one") << true << 2;
}

void TestLed256Pages::layerRefreshCarriesNoTestPattern()
{
    QFETCH(bool, carried);
    QFETCH(int, passed);
    LedLayerPageRules rules = Info().layerPage;
    rules.testPatternInLayerRecord = carried;
    auto rig = MakeLayerPage(rules);
    QSignalSpy patterns(&rig->page, &KAV_LayerDlg::SigFreshTestPattern);
    QSignalSpy layers(&rig->page, &KAV_LayerDlg::SigFreshLayer);
    // The output report, and a layer move answered with the layer's record.
    rig->reply(RepOutputWords, Words(0, {1920, 1080}));
    emit rig->page.GetCanvas()->SigMouseMoveLayerCell(0, QRect(8, 8, 640, 480), true);
    QCOMPARE(layers.count(), 2);
    QCOMPARE(patterns.count(), passed);
}

// The input the device named by (3, 0) is the one the hidden configuration section sends with
// a layer move and the one LAYER selects again; input windows are the INPUT page's.
void TestLed256Pages::inputOfTheLayerReachesTheHiddenPanel()
{
    auto rig = MakeLayerPage();
    LayerCfgDlg *cfg = rig->page.GetLayerSetDlg()->GetLayerCfgDlg();
    rig->reply(RepInputSignal, InputReport(3));
    QCOMPARE(cfg->InputIndex(), 3);
    int switched = 4;
    rig->page.FreshUI(FreshInput, FreshInputLayer, &switched);
    QCOMPARE(cfg->InputIndex(), 4);

    LayerParam_ST window;
    window.layerId = 2;
    window.Hact = 1234;
    rig->page.FreshUI(FreshInput, FreshInputWindow, &window);
    QCOMPARE(cfg->WindowSlot(), 0);
    QVERIFY(cfg->findChild<QLineEdit *>(QStringLiteral("lineEdit_3"))->text()
            != QStringLiteral("1234"));
}

// ---- PICTURE --------------------------------------------------------------------------------

// The tab holds four level sliders, all captioned as the first, beside the colour temperature.
void TestLed256Pages::pictureTabOfFourSliders()
{
    PictureRig rig(MakeDevice(), {FreshLayer}, PictureRig::Show::AtPageSize, Info().picture);
    LayerPicSetTabDlg *tab = rig.page.Tab(0);
    QCOMPARE(tab->Sliders(), 4);
    QCOMPARE(tab->findChildren<NeoSliderComb *>().size(), 4);
    QVERIFY(!tab->Slider(4));
    for (int i = 0; i < 4; ++i) {
        NeoSliderComb *slider = tab->Slider(i);
        QVERIFY(slider->isVisibleTo(tab));
        QCOMPARE(slider->objectName(), QString::number(i));
        QCOMPARE(slider->Slider()->minimum(), 0);
        QCOMPARE(slider->Slider()->maximum(), 100);
        QCOMPARE(slider->Slider()->value(), 0);
        QCOMPARE(slider->Label()->text(), QStringLiteral("Contranst"));
    }
    QCOMPARE(tab->ColorTempBox()->count(), LayerPicSetTabDlg::kColorTemps);
    QCOMPARE(tab->ColorTempBox()->currentIndex(), LayerPicSetTabDlg::kStartColorTemp);
}

void TestLed256Pages::pictureSendsNothing_data()
{
    QTest::addColumn<QString>("act");
    for (const char *act : {"slider", "fourth slider", "colour temperature",
                            "colour temperature reset", "tab reset", "page reset"})
        QTest::newRow(act) << QString::fromLatin1(act);
}

// A layer picture record would be read as input 0's: nothing of the page reaches the device.
void TestLed256Pages::pictureSendsNothing()
{
    QFETCH(QString, act);
    PictureRig rig(MakeDevice(), {FreshLayer}, PictureRig::Show::AtPageSize, Info().picture);
    const QByteArray picture(reinterpret_cast<const char *>(rig.state().inputs[0].picture),
                             Led::kInputPicBytes);
    QStringList pictures;
    rig.onRequest = [&](unsigned int t, unsigned int s, void *) {
        if (t == ReqLayerPicture && s != ReqPictureQuery)
            pictures << QStringLiteral("%1,%2").arg(t).arg(s);
    };
    LayerPicSetTabDlg *tab = rig.page.Tab(0);
    if (act == QLatin1String("slider"))
        tab->Slider(1)->Slider()->setValue(70);
    else if (act == QLatin1String("fourth slider"))
        tab->Slider(3)->Slider()->setValue(70);
    else if (act == QLatin1String("colour temperature"))
        tab->ColorTempBox()->setCurrentIndex(LayerPicSetTabDlg::kCustom);
    else if (act == QLatin1String("colour temperature reset"))
        tab->ColorTempResetButton()->click();
    else if (act == QLatin1String("tab reset"))
        tab->ResetButton()->click();
    else
        rig.page.Selector()->ResetButton()->click();
    QVERIFY(pictures.isEmpty());
    QVERIFY(rig.cmds.entries.isEmpty());
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(rig.state().inputs[0].picture),
                        Led::kInputPicBytes),
             picture);
}

// The page's reset resets the tab, which reports the reset picture with "Custom" chosen and
// keeps "Custom"; the page puts the tab back itself: its first slider takes the contrast.
void TestLed256Pages::pictureResetKeepsCustomOnThePage()
{
    PictureRig rig(MakeDevice(), {FreshLayer}, PictureRig::Show::AtPageSize, Info().picture);
    LayerPicSetTabDlg *tab = rig.page.Tab(0);
    tab->ColorTempBox()->setCurrentIndex(LayerPicSetTabDlg::kCustom);
    tab->Slider(3)->Slider()->setValue(80);
    tab->Slider(0)->Slider()->setValue(90);
    rig.page.PageSlider(0)->SetValue(5, false);
    QSignalSpy reported(tab, &LayerPicSetTabDlg::SigChangeLayerPicColor);
    rig.page.Selector()->ResetButton()->click();
    QCOMPARE(rig.asked, QStringList{"Tips|Reset All Layers Parameters?"});
    QCOMPARE(reported.size(), 1);
    QVector<unsigned int> picture;
    for (const QVariant &v : reported.at(0))
        picture << v.toUInt();
    QCOMPARE(picture, (QVector<unsigned int>{0, 50, 50, 128, 128, 128, 50, 2}));
    QCOMPARE(Shown(tab), (QVector<int>{50, 0, 0, 80, LayerPicSetTabDlg::kCustom}));
    QCOMPARE(rig.page.PageSlider(0)->Slider()->value(), KAV_PicSetDlg::kBrightLevelMax);
    QVERIFY(rig.cmds.entries.isEmpty());
}

// The device side's picture refreshes are an input's: the tab stays as it is.
void TestLed256Pages::pictureRefreshLeavesTheTab()
{
    PictureRig rig(MakeDevice(), {FreshLayer}, PictureRig::Show::AtPageSize, Info().picture);
    LayerPicSetTabDlg *tab = rig.page.Tab(0);
    const QVector<int> before = Shown(tab);
    for (int input = 0; input < 5; ++input) {
        std::fill(std::begin(rig.state().inputs[input].picture),
                  std::end(rig.state().inputs[input].picture), BYTE(77));
        rig.state().inputs[input].picture[Led::kLayerPicBytes - 1] = 5;   // colour temperature
        int asked = input;
        rig.device->analyzer()->FreshUI(ReqLayerPicture, ReqPictureQuery, &asked);
    }
    QCOMPARE(Shown(tab), before);
    // Its selector's question is answered the same way.
    rig.page.Selector()->LayerButton(0)->click();
    QCOMPARE(Shown(tab), before);
    QVERIFY(rig.cmds.entries.isEmpty());
}

// The same page on a descriptor whose device reads layer pictures: its changes leave as
// requests (1, 7), its tab shows the refreshes.
void TestLed256Pages::pictureOfLayerRecordsStillSends()
{
    LedPicturePage look = Info().picture;
    look.layerRecords = true;
    look.tab = LedPictureTab::LayerPicture;
    KAV_PicSetDlg page(look);
    QStringList sent;
    QObject::connect(&page, &KAV_PicSetDlg::SigFreshUI, [&](unsigned int t, unsigned int s, void *d) {
        sent << QStringLiteral("%1,%2 #%3").arg(t).arg(s).arg(static_cast<LayerPicInfo *>(d)->layerId);
    });
    page.Tab(0)->Slider(LayerPicSetTabDlg::Contrast)->Slider()->setValue(70);
    QCOMPARE(sent, QStringList{"1,7 #0"});
    LayerPicInfo shown;
    shown.pic.Brightness = 33;
    shown.pic.ColorTemp = 2;
    page.FreshUI(FreshLayer, FreshLayerPicture, &shown);
    QCOMPARE(page.Tab(0)->Slider(LayerPicSetTabDlg::Brightness)->Slider()->value(), 33);
}

// ---- SAVE/LOAD ------------------------------------------------------------------------------

// Presets 1 to 10 of the current project under the model's folder offer their restore; an
// empty project name leaves the saved marks alone.
void TestLed256Pages::presetFilesOfTheProject()
{
    PresetRig rig(MakeDevice(31), {FreshPresetFlags, FreshProject}, PresetRig::Show::AtPageSize);
    rig.page.SetPluginInfo(&Info());
    rig.select(31);
    for (int n : {1, 4, 10, 11})
        QVERIFY(rig.folder.write(
            QStringLiteral("LEDPanel_G257/project/Show/preset/%1.dat").arg(n), QByteArray(8, '\0')));
    // The device's flags, with the project the session names (15, 7), then (15, 16).
    rig.project = QStringLiteral("Show");
    rig.modelTag = QStringLiteral("LEDPanel_G257");
    QByteArray flags(32, '\0');
    flags[0] = 1;
    flags[5] = 1;
    rig.reply(RepPresetFlags, flags);
    QCOMPARE(rig.page.CurrentProject(), QStringLiteral("Show"));
    for (int n = 0; n < Led::kMaxPresets; ++n) {
        QCOMPARE(!rig.page.Cell(n)->OperationButton(2)->isHidden(), n == 0 || n == 3 || n == 9);
        QCOMPARE(rig.page.Cell(n)->IsSaved(), n == 0 || n == 5);
    }

    ProjectInfo none;
    rig.page.FreshUI(FreshProject, FreshProjectName, &none);
    for (int n = 0; n < Led::kMaxPresets; ++n)
        QCOMPARE(rig.page.Cell(n)->IsSaved(), n == 0 || n == 5);
    QVERIFY(rig.cmds.withCommand(CmdPreset).isEmpty());
}

// ---- MSIC. ----------------------------------------------------------------------------------

void TestLed256Pages::systemSectionWithoutGenlock()
{
    MiscRig rig(MakeDevice(), {FreshBrightness, FreshVersions, FreshGenLock},
                MiscRig::Show::AtPageSize, Info());
    rig.select(30);
    QVERIFY(QTest::qWaitForWindowExposed(&rig.page));

    // Whatever genlock refresh arrives, its section stays hidden; the system one stays.
    for (int status : {0, 1}) {
        GenLock_ST genlock;
        genlock.B_GenLockMode = 2;
        genlock.B_GenlockAllStatus = status;
        genlock.W_GenLockVfreq = 6000;
        rig.page.FreshUI(FreshGenLock, 0, &genlock);
        QVERIFY(rig.page.GetGenLockForm());
        QVERIFY(!rig.page.GetGenLockForm()->isVisible());
        QVERIFY(!rig.page.findChild<QLabel *>(QStringLiteral("GENLOCKLABEL"))->isVisible());
        QVERIFY(rig.page.GetSysSettingDlg()->isVisible());
        QVERIFY(rig.page.findChild<QLabel *>(QStringLiteral("SYSSETLABEL"))->isVisible());
    }
    // The system toggle folds nothing.
    QPushButton *toggle = rig.page.findChild<QPushButton *>(QStringLiteral("ZOOMHIDEBTN"));
    toggle->click();
    toggle->click();
    QVERIFY(rig.page.GetSysSettingDlg()->isVisible());
    QVERIFY(!rig.page.GetSet3DDlg() || !rig.page.GetSet3DDlg()->isVisible());
    QVERIFY(rig.cmds.entries.isEmpty());
}

// ---- pictures -------------------------------------------------------------------------------

// The LAYER page with the input list beside it, as the view lays them out, and the MSIC. page,
// filled as the processor reports; and the PICTURE page the menus do not offer.
void TestLed256Pages::shots()
{
    KAV_SHOT_DIR_OR_SKIP(dir);
    auto device = MakeDevice();
    QSplitter splitter;
    splitter.setHandleWidth(1);
    splitter.setStyleSheet(QStringLiteral("QSplitter::handle { background-color: %1 }")
                               .arg(KavPalette::kSplitter.Css()));
    KAV_InputSrcDlg list(Info().inputPage, &splitter);
    list.setFixedWidth(220);
    KAV_LayerDlg layer(Info().layerPage, &splitter);
    splitter.addWidget(&list);
    splitter.addWidget(&layer);
    list.SetDisplayMode(1);
    unsigned int id = 30;
    list.FreshUI(Led::kSelectionType, 0, &id);
    layer.FreshUI(Led::kSelectionType, 0, &id);
    const auto route = [&](unsigned int t, unsigned int s, void *d) {
        for (LedTarget target : Info().TargetsOf(t, s)) {
            if (target == LedTarget::InputList)
                list.FreshUI(t, s, d);
            else if (target == LedTarget::Layer)
                layer.FreshUI(t, s, d);
        }
    };
    QObject::connect(device->analyzer(), &Analyze_LED_Mdata::SigFreshViewData, &layer,
                     [&](unsigned int t, unsigned int s, void *d, const QString &) {
                         if (d)
                             route(t, s, d);
                     });
    for (int i = 0; i < 5; ++i) {
        InputSrcInfo_ST cell;
        cell.inputIndex = i;
        cell.name = device->analyzer()->GetInputName(unsigned(i));
        list.FreshUI(FreshInput, FreshInputSource, &cell);
    }
    const auto reply = [&](WORD command, QByteArray params) {
        device->analyzer()->SetAnalyzeMachineData(reinterpret_cast<BYTE *>(params.data()),
                                                  command, params.size(), device->GetIp());
    };
    reply(RepOutputWords, Words(0, {1920, 1080}));
    reply(RepInputSignal, InputReport(1));
    layer.GetLayerOperateForm()->CanvasSpinBox()->setValue(85);
    splitter.resize(1400, 800);
    splitter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splitter));
    QVERIFY(splitter.grab().save(QDir(dir).filePath(QStringLiteral("led256-layer.png"))));

    MiscRig misc(MakeDevice(), {FreshBrightness, FreshVersions, FreshGenLock},
                 MiscRig::Show::AtPageSize, Info());
    misc.select(30);
    misc.reply(RepVersions, Words(0, {0x0102, 0x0304, 0x0506, 0x0708}));
    misc.reply(RepBrightness, Words(0, {128}));
    QVERIFY(QTest::qWaitForWindowExposed(&misc.page));
    QVERIFY(misc.page.grab().save(QDir(dir).filePath(QStringLiteral("led256-misc.png"))));

    PictureRig picture(MakeDevice(), {FreshLayer}, PictureRig::Show::AtPageSize, Info().picture);
    picture.page.Tab(0)->Slider(0)->SetValue(50, false);
    QVERIFY(QTest::qWaitForWindowExposed(&picture.page));
    // The page is see-through: drawn over the view's dark page slot, as it stands there.
    QPixmap onSlot(picture.page.size());
    onSlot.fill(KavPalette::kPageBack.Color());
    picture.page.render(&onSlot, QPoint(), QRegion(), QWidget::DrawChildren);
    QVERIFY(onSlot.save(QDir(dir).filePath(QStringLiteral("led256-picture.png"))));
}

QTEST_MAIN(TestLed256Pages)
#include "tst_led256pages.moc"
