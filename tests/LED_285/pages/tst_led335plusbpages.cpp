// The shared LED pages as the LED_335plus_B build's descriptor shapes them, each on a real
// LED_335plus_B device side: four layers on the LAYER and PICTURE pages, the EDID of the SDI and
// OPT inputs locked, the model folders and ten presets, and the MSIC. page writing the seven
// version words as each model shows them.

#include <QtTest>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include "O_PaintCell/paintcellctrl.h"
#include "bytes.h"
#include "inputsrccomponent.h"
#include "kavpalette.h"
#include "layerbuttonbar.h"
#include "led285info.h"
#include "ledcommands.h"
#include "led285replies.h"
#include "ledpagerig.h"
#include "pages/ediddlg.h"
#include "pages/genlockform.h"
#include "pages/kav_inputsetdlg.h"
#include "pages/kav_inputsrcdlg.h"
#include "pages/kav_layerdlg.h"
#include "pages/kav_miscdlg.h"
#include "pages/kav_picsetdlg.h"
#include "pages/kav_presetdlg.h"
#include "pages/layeroperateform.h"
#include "pages/layersetdlg.h"
#include "pages/picturelayerselectform.h"
#include "pages/pojectform.h"
#include "presetcell.h"
#include "sectionheader.h"
#include "projectpagedriver.h"
#include "shots.h"

using namespace LedCode;
using TestBytes::With;
using namespace Led285Replies;

namespace {

const LedPluginInfo &Info()
{
    return Led285::Info();
}

constexpr unsigned int kG335 = 25;
const QString kProfile = QStringLiteral("335");

using LayerRig = LedPageRig<KAV_LayerDlg>;
using InputRig = LedPageRig<KAV_InputSrcDlg>;
using PictureRig = LedPageRig<KAV_PicSetDlg>;
using MiscRig = LedPageRig<kav_miscDlg>;

std::unique_ptr<LayerRig> MakeLayerPage()
{
    auto rig = std::make_unique<LayerRig>(kProfile, kG335,
                                          std::initializer_list<unsigned int>{0, 2, 7, 8},
                                          LayerRig::Show::AtPageSize, Info().layerPage);
    rig->select(kG335);
    return rig;
}

bool EdidOpen(InputRig &rig)
{
    const QVector<QWidget *> widgets = rig.page.SettingsPanel()->EdidPanel()->EdidControls();
    int open = 0;
    for (QWidget *w : widgets)
        open += w->isEnabled() ? 1 : 0;
    if (open != 0 && open != widgets.size())
        qWarning("EDID widgets half enabled: %d of %d", open, int(widgets.size()));
    return open == widgets.size();
}

// The misc page of a device of machine id `id` (0: none selected yet) after the version report
// of words 1 to 7.
std::unique_ptr<MiscRig> MiscWithVersions(unsigned int id)
{
    auto rig = std::make_unique<MiscRig>(Info(), kProfile, id ? id : kG335,
                                         std::initializer_list<unsigned int>{FreshBrightness,
                                                                             FreshVersions,
                                                                             FreshGenLock},
                                         MiscRig::Show::AtPageSize);
    if (id)
        rig->select(id);
    rig->reply(RepVersions, Words(0, {1, 2, 3, 4, 5, 6, 7}));
    return rig;
}

} // namespace

class TestLed335plusBPages : public QObject
{
    Q_OBJECT

private slots:
    // ---- LAYER ------------------------------------------------------------------------------
    void layerBarHasFourButtons();
    void clearAllLayersSendsFourOffs();
    void noSpliceForItsDevices();
    // ---- INPUT ------------------------------------------------------------------------------
    void sdiAndOptLockTheEdid_data();
    void sdiAndOptLockTheEdid();
    // ---- PICTURE ----------------------------------------------------------------------------
    void pictureSelectorOfFourLayers();
    void pictureResetCoversFourLayers();
    // ---- SAVE/LOAD and PROJECT --------------------------------------------------------------
    void modelFolders_data();
    void modelFolders();
    void tenPresetCards_data();
    void tenPresetCards();
    // ---- MSIC. ------------------------------------------------------------------------------
    void versionLines_data();
    void versionLines();
    // ---- pictures for review ----------------------------------------------------------------
    void shots();
};

// ---- LAYER ----------------------------------------------------------------------------------

void TestLed335plusBPages::layerBarHasFourButtons()
{
    auto rig = MakeLayerPage();
    LayerOperateForm *bar = rig->page.GetLayerOperateForm();
    QCOMPARE(bar->LayerButtonCount(), 4);
    auto *strip = qobject_cast<QLabel *>(bar->LayerButton(0)->parentWidget());
    QVERIFY(strip);
    QCOMPARE(strip->size(), QSize(165, 28));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(bar->LayerButton(i)->text(), QString::number(i + 1));
    OPaintCell::PaintCellCtrl *canvas = rig->page.GetCanvas();
    QCOMPARE(canvas->LayerCellCount(), 4);
    QCOMPARE(canvas->MaxLayerNum(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(canvas->GetLayerCell(i)->GetRealRc().size(), QSize(3840, 2160));
}

// Four layer-off requests, for layers 0 to 3 in order; the device side takes every one.
void TestLed335plusBPages::clearAllLayersSendsFourOffs()
{
    auto rig = MakeLayerPage();
    for (int i = 0; i < 4; ++i)
        rig->reply(RepLayerAll, LayerReport(i, true, i, QRect(0, 0, 960, 540)));
    rig->cmds.clear();
    QStringList requests;
    rig->onRequest = [&](unsigned int t, unsigned int s, void *d) {
        if (t == ReqLayer)
            requests << QStringLiteral("%1,%2 #%3").arg(t).arg(s)
                            .arg(static_cast<const LayerInfo_ST *>(d)->layerId);
    };
    rig->page.GetLayerOperateForm()->ClearButton()->click();
    QCOMPARE(requests, (QStringList{"7,2 #0", "7,2 #1", "7,2 #2", "7,2 #3"}));
    QCOMPARE(LayersSent(rig->cmds, CmdLayerWindow), (QStringList{"0:0", "1:0", "2:0", "3:0"}));
    QCOMPARE(rig->cmds.count(), 4);
    for (int i = 0; i < 4; ++i)
        QVERIFY(!rig->page.GetCanvas()->GetLayerCell(i)->IsOn());
}

// The splice section is offered for machine id 15 only: before the first selection, never
// for a device of this plug-in.
void TestLed335plusBPages::noSpliceForItsDevices()
{
    LayerRig rig(kProfile, kG335, {0, 2, 7, 8}, LayerRig::Show::AtPageSize, Info().layerPage);
    // Layers the device keeps open: the one chosen stays selected after its answer.
    for (int i = 0; i < 4; ++i)
        rig.reply(RepLayerAll, LayerReport(i, true, i, QRect(0, 0, 1920, 1080)));
    SectionHeader *splice = rig.page.GetLayerSetDlg()->Header(LayerSetDlg::Mosaic);
    LayerOperateForm *bar = rig.page.GetLayerOperateForm();
    bar->LayerButton(1)->click();
    QVERIFY(splice->isVisible());
    for (unsigned int id : {25u, 32u, 38u}) {
        rig.select(id);
        for (int layer : {0, 1, 3}) {
            bar->LayerButton(layer)->click();
            QVERIFY2(!splice->isVisible(),
                     qPrintable(QStringLiteral("id %1 layer %2").arg(id).arg(layer)));
        }
    }
}

// ---- INPUT ----------------------------------------------------------------------------------

void TestLed335plusBPages::sdiAndOptLockTheEdid_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<bool>("open");
    QTest::newRow("0: DVI-1") << 0 << true;
    QTest::newRow("2: HDMI-1") << 2 << true;
    QTest::newRow("3: DP") << 3 << true;
    QTest::newRow("4: SDI") << 4 << false;
    QTest::newRow("5: OPT") << 5 << false;
    // Nothing answers for an input past the device's six: the query's "no kind" holds.
    QTest::newRow("8, past the device's") << 8 << true;
}

void TestLed335plusBPages::sdiAndOptLockTheEdid()
{
    QFETCH(int, input);
    QFETCH(bool, open);
    InputRig rig(kProfile, kG335, {0, 3, 8}, InputRig::Show::AtPageSize, Info().inputPage);
    rig.select(kG335);
    for (int i = 0; i < 6; ++i)
        rig.reply(RepInputSignal, InputReport(i));
    QVERIFY(!rig.page.Tile(5)->isHidden());
    // From the other state first, so that each change shows.
    rig.page.SettingsPanel()->SetInputId(open ? 5 : 0);
    QCOMPARE(EdidOpen(rig), !open);
    rig.page.SettingsPanel()->SetInputId(input);
    QCOMPARE(EdidOpen(rig), open);
    QCOMPARE(rig.page.SettingsPanel()->EdidPanel()->CurrentInput(), input);
    QVERIFY(rig.cmds.entries.isEmpty());
}

// ---- PICTURE --------------------------------------------------------------------------------

void TestLed335plusBPages::pictureSelectorOfFourLayers()
{
    PictureRig rig(kProfile, kG335, {FreshLayer}, PictureRig::Show::AtPageSize, Info().picture);
    QCOMPARE(rig.page.TabCount(), 4);
    PictureLayerSelectForm *selector = rig.page.Selector();
    QCOMPARE(selector->Bar()->size(), QSize(132, 28));
    QStringList asked;
    rig.onRequest = [&](unsigned int t, unsigned int s, void *d) {
        asked << QStringLiteral("%1,%2 #%3").arg(t).arg(s).arg(*static_cast<int *>(d));
    };
    QCOMPARE(selector->LayerButton(3)->text(), QStringLiteral("4"));
    selector->LayerButton(3)->click();
    QCOMPARE(rig.page.Stack()->currentWidget(), rig.page.Tab(3));
    QCOMPARE(asked, QStringList{"1,0 #3"});
}

void TestLed335plusBPages::pictureResetCoversFourLayers()
{
    PictureRig rig(kProfile, kG335, {FreshLayer}, PictureRig::Show::No, Info().picture);
    rig.answer = QDialogButtonBox::Ok;
    rig.page.Selector()->ResetButton()->click();
    QCOMPARE(rig.asked, QStringList{"Tips|Reset All Layers Parameters?"});
    QCOMPARE(LayersSent(rig.cmds, CmdLayerPicture), (QStringList{"0:85", "1:85", "2:85", "3:85"}));
}

// ---- SAVE/LOAD and PROJECT ------------------------------------------------------------------

void TestLed335plusBPages::modelFolders_data()
{
    QTest::addColumn<unsigned int>("id");
    QTest::addColumn<QString>("folder");
    QTest::newRow("25") << 25u << "LED-G335PS_B";
    QTest::newRow("32") << 32u << "LED-PN75";
    QTest::newRow("38") << 38u << "LEDPanel_G057";
}

// The project page lists the model's folder; a preset saved there lands under it.
void TestLed335plusBPages::modelFolders()
{
    QFETCH(unsigned int, id);
    QFETCH(QString, folder);
    struct ProjectRig : LedPageRig<pojectform>, kavtest::projectpage::Driver {
        explicit ProjectRig(unsigned int id)
            : LedPageRig(kProfile, id, {FreshProject, FreshNotice152s}, Show::AtPageSize)
            , Driver(&page)
        {
            page.SetProjectSession(&useSession(Info()));
        }
    } rig(id);
    QVERIFY(rig.folder.write(folder + QStringLiteral("/project/Kept.dat"), QByteArray(802, '\0')));
    rig.select(id);
    QCOMPARE(rig.page.ListedProjects(), QStringList{"Kept"});
    QCOMPARE(rig.session->ModelTag(), folder);
    PresetOp_ST save{0, PresetOp_ST::Save};
    rig.device->FreshUI(ReqPreset, 0, &save);
    QCOMPARE(rig.folder.read(folder + QStringLiteral("/project/Kept/preset/1.dat")).size(), 802);
    QCOMPARE(QDir(rig.folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{folder});
}

void TestLed335plusBPages::tenPresetCards_data()
{
    QTest::addColumn<unsigned int>("id");
    for (unsigned int id : {25u, 32u, 38u})
        QTest::addRow("%u", id) << id;
}

void TestLed335plusBPages::tenPresetCards()
{
    QFETCH(unsigned int, id);
    LedPageRig<KAV_PresetDlg> rig(kProfile, id, {FreshPresetFlags, FreshProject},
                                  LedPageRig<KAV_PresetDlg>::Show::AtPageSize);
    rig.page.SetPluginInfo(&Info());
    rig.select(id);
    for (int n = 0; n < Led::kMaxPresets; ++n)
        QCOMPARE(!rig.page.Cell(n)->isHidden(), n < 10);
    rig.reply(RepPresetFlags, With({{0, 1}, {9, 1}}, 0));
    for (int n = 0; n < 10; ++n)
        QCOMPARE(rig.page.Cell(n)->IsSaved(), n == 0 || n == 9);
}

// ---- MSIC. ----------------------------------------------------------------------------------

void TestLed335plusBPages::versionLines_data()
{
    // Words 1 to 7 reported: the record carries 1, 2, 3, 4, 6, 7, 5.
    QTest::addColumn<unsigned int>("id");   // 0: no selection yet (15)
    QTest::addColumn<QString>("arm");
    QTest::addColumn<QString>("fpga2");     // empty: hidden
    QTest::newRow("25") << 25u << "A_0002 C_0005" << "";
    QTest::newRow("32") << 32u << "B0001 A0002" << "F_0006_0007";
    QTest::newRow("38") << 38u << "B0001 A0002" << "";
    QTest::newRow("before a selection: as 38") << 0u << "B0001 A0002" << "";
}

void TestLed335plusBPages::versionLines()
{
    QFETCH(unsigned int, id);
    QFETCH(QString, arm);
    QFETCH(QString, fpga2);
    auto rig = MiscWithVersions(id);
    const auto line = [&](const char *name) {
        return rig->page.findChild<QLabel *>(QLatin1String(name));
    };
    QCOMPARE(line("ArmVersionLabel")->text(), QStringLiteral("ARM Version: ") + arm);
    QCOMPARE(line("FpgaVersionLabel")->text(), QStringLiteral("FPGA Version: F_0003_0004"));
    QCOMPARE(line("Fpga2VersionLabel")->isHidden(), fpga2.isEmpty());
    if (!fpga2.isEmpty())
        QCOMPARE(line("Fpga2VersionLabel")->text(), QStringLiteral("FPGA Version_2: ") + fpga2);
    QVERIFY(!rig->page.GetGenLockForm()->isVisibleTo(&rig->page));
    QVERIFY(rig->cmds.entries.isEmpty());
}

// ---- pictures -------------------------------------------------------------------------------

void TestLed335plusBPages::shots()
{
    KAV_SHOT_DIR_OR_SKIP(dir);
    auto layer = MakeLayerPage();
    layer->reply(RepOutputWords, Words(0, {3840, 2160}));
    const QRect windows[] = {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}, {0, 1080, 1920, 1080},
                             {1920, 1080, 1920, 1080}};
    for (int i = 0; i < 4; ++i)
        layer->reply(RepLayerAll, LayerReport(i, true, i, windows[i]));
    layer->page.resize(1500, 900);
    QVERIFY(QTest::qWaitForWindowExposed(&layer->page));
    QVERIFY(layer->page.grab().save(dir + QStringLiteral("/led335plusb-layer.png")));

    PictureRig picture(kProfile, kG335, {FreshLayer}, PictureRig::Show::AtPageSize, Info().picture);
    picture.page.setStyleSheet(QStringLiteral("KAV_PicSetDlg{background-color:%1;}")
                                   .arg(KavPalette::kPageBack.Css()));
    picture.page.setAttribute(Qt::WA_StyledBackground);
    picture.page.setAttribute(Qt::WA_TranslucentBackground, false);
    QVERIFY(QTest::qWaitForWindowExposed(&picture.page));
    QVERIFY(picture.page.grab().save(dir + QStringLiteral("/led335plusb-picture.png")));

    InputRig input(kProfile, kG335, {0, 3, 8}, InputRig::Show::AtPageSize, Info().inputPage);
    input.select(kG335);
    for (int i = 0; i < 6; ++i)
        input.reply(RepInputSignal, InputReport(i));
    input.page.SetDisplayMode(0);
    input.page.SettingsPanel()->SetInputId(5);
    input.page.resize(1200, 700);
    QVERIFY(QTest::qWaitForWindowExposed(&input.page));
    QVERIFY(input.page.grab().save(dir + QStringLiteral("/led335plusb-input.png")));

    auto misc = MiscWithVersions(32);
    QVERIFY(QTest::qWaitForWindowExposed(&misc->page));
    QVERIFY(misc->page.grab().save(dir + QStringLiteral("/led335plusb-misc.png")));
}

QTEST_MAIN(TestLed335plusBPages)
#include "tst_led335plusbpages.moc"
