// The shared LED pages as the LED_285 plug-in's descriptor shapes them, each on a real LED_285
// device side: six open cells and the sixth layer's panels on the LAYER page, the SDI input's
// EDID locked, the newest project at every selection and the caption page. The bars, presets,
// folders and version lines are rows of tests/LED_281/pages/tst_ledpluginpages.cpp.

#include <QtTest>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "O_PaintCell/paintcellctrl.h"
#include "bytes.h"
#include "canvastest.h"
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
#include "pages/kav_subtitleform.h"
#include "pages/kav_syssettingdlg.h"
#include "pages/layeroperateform.h"
#include "pages/layermosiacform.h"
#include "pages/layersetdlg.h"
#include "pages/layerzoomdlg.h"
#include "pages/picturelayerselectform.h"
#include "pages/pojectform.h"
#include "pages/set3ddlg.h"
#include "pages/subtitlesettingform.h"
#include "presetcell.h"
#include "sectionheader.h"
#include "projectpagedriver.h"
#include "shots.h"

using namespace LedCode;
using OPaintCell::PicVideoCell;
using TestBytes::With;
using namespace Led285Replies;

namespace {

const LedPluginInfo &Info()
{
    return Led285::Info();
}

// An LED_285 of machine id 21 (layers up to 2048 wide but the first) or 29.
constexpr unsigned int kG285 = 21;
constexpr unsigned int kGX85 = 29;

QString ProfileOf(unsigned int id)
{
    return id == kGX85 || id == 36 || id == 37 ? QStringLiteral("285") : QStringLiteral("285cap");
}

using LayerRig = LedPageRig<KAV_LayerDlg>;
using InputRig = LedPageRig<KAV_InputSrcDlg>;
using PictureRig = LedPageRig<KAV_PicSetDlg>;
using MiscRig = LedPageRig<kav_miscDlg>;

std::unique_ptr<LayerRig> MakeLayerPage(unsigned int id = kG285)
{
    auto rig = std::make_unique<LayerRig>(ProfileOf(id), id,
                                          std::initializer_list<unsigned int>{0, 2, 7, 8},
                                          LayerRig::Show::AtPageSize, Info().layerPage);
    rig->select(id);
    return rig;
}

std::unique_ptr<InputRig> MakeInputPage(unsigned int id = kG285)
{
    auto rig = std::make_unique<InputRig>(ProfileOf(id), id,
                                          std::initializer_list<unsigned int>{0, 3, 8},
                                          InputRig::Show::AtPageSize, Info().inputPage);
    rig->select(id);
    return rig;
}

bool EdidOpen(InputRig &rig)
{
    int open = 0;
    const QVector<QWidget *> widgets = rig.page.SettingsPanel()->EdidPanel()->EdidControls();
    for (QWidget *w : widgets)
        open += w->isEnabled() ? 1 : 0;
    if (open != 0 && open != widgets.size())
        qWarning("EDID widgets half enabled: %d of %d", open, int(widgets.size()));
    return open == widgets.size();
}

// The project page with the plug-in's project session, as the view keeps it.
struct ProjectRig : LedPageRig<pojectform>, kavtest::projectpage::Driver {
    explicit ProjectRig(unsigned int id)
        : LedPageRig(ProfileOf(id), id, {FreshProject, FreshNotice152s}, Show::AtPageSize)
        , Driver(&page)
    {
        page.SetProjectSession(&useSession(Info()));
    }
    bool write(const QString &tag, const QString &project, int ageSeconds) const
    {
        const QString rel = QStringLiteral("%1/project/%2.dat").arg(tag, project);
        return folder.write(rel, QByteArray(959, '\0'))
            && kavtest::projectpage::setAge(folder.filePath(rel), ageSeconds);
    }
};

} // namespace

class TestLed285Pages : public QObject
{
    Q_OBJECT

private slots:
    // ---- LAYER ------------------------------------------------------------------------------
    void sixOpenCellsTakeNoDrop();
    void layerAcrossTheOutputIsShownAsItsCentredHalf();
    void spliceOnlyBeforeTheFirstSelection();
    void panelsOfTheSixthLayer();
    // ---- INPUT ------------------------------------------------------------------------------
    void sdiLocksTheEdid_data();
    void sdiLocksTheEdid();
    void layerRefreshSelectsItsInput();
    // ---- SAVE/LOAD and PROJECT --------------------------------------------------------------
    void newestProjectAtEverySelection();
    // ---- SUBTITLE ---------------------------------------------------------------------------
    void captionPageAsTheOtherLedPages();
    // ---- pictures for review ----------------------------------------------------------------
    void shots();
};

// ---- LAYER ----------------------------------------------------------------------------------

void TestLed285Pages::sixOpenCellsTakeNoDrop()
{
    auto rig = MakeLayerPage();
    QStringList asked;
    rig->onRequest = [&](unsigned int t, unsigned int s, void *) {
        asked << QStringLiteral("%1,%2").arg(t).arg(s);
    };
    QVERIFY(kavtest::dropInput(rig->page.GetCanvas(), QPoint(10, 20), 2, 2));
    QVERIFY(asked.isEmpty());
    QVERIFY(rig->cmds.entries.isEmpty());

    // With the sixth closed, the drop opens it.
    rig->reply(RepLayerAll, LayerReport(5, false, 0, QRect(0, 0, 1920, 1080)));
    QVERIFY(kavtest::dropInput(rig->page.GetCanvas(), QPoint(10, 20), 2, 2));
    QCOMPARE(LayersSent(rig->cmds, CmdLayerInput), QStringList{"5:2"});
}

// The output report gives all six cells its area; a window across it is drawn as the area's
// centred half (the output report never lets layers reach past it here).
void TestLed285Pages::layerAcrossTheOutputIsShownAsItsCentredHalf()
{
    auto rig = MakeLayerPage();
    rig->reply(RepOutputWords, OutputReport(1920, 1080));
    OPaintCell::PaintCellCtrl *canvas = rig->page.GetCanvas();
    for (int i = 0; i < 6; ++i)
        QCOMPARE(canvas->GetLayerCell(i)->GetAreaRealRc(), QRect(0, 0, 1920, 1080));
    rig->reply(RepLayerAll, LayerReport(5, true, 1, QRect(0, 0, 3840, 2160)));
    QCOMPARE(canvas->GetLayerCell(5)->GetRealRc(), QRect(480, 270, 960, 540));
    rig->reply(RepLayerAll, LayerReport(4, true, 1, QRect(100, 50, 800, 600)));
    QCOMPARE(canvas->GetLayerCell(4)->GetRealRc(), QRect(100, 50, 800, 600));
    QVERIFY(rig->cmds.entries.isEmpty());
}

// Until a device is selected the page takes machine id 15, whose first two layers have the
// splice section; no device of this plug-in has it.
void TestLed285Pages::spliceOnlyBeforeTheFirstSelection()
{
    LayerRig rig(QStringLiteral("285cap"), kG285, {0, 2, 7, 8}, LayerRig::Show::AtPageSize,
                 Info().layerPage);
    // Layers the device keeps open: the one chosen stays selected after its answer.
    for (int i = 0; i < 6; ++i)
        rig.reply(RepLayerAll, LayerReport(i, true, 1, QRect(0, 0, 1920, 1080)));
    SectionHeader *splice = rig.page.GetLayerSetDlg()->Header(LayerSetDlg::Mosaic);
    LayerOperateForm *bar = rig.page.GetLayerOperateForm();
    bar->LayerButton(1)->click();
    QVERIFY(splice->isVisible());
    bar->LayerButton(2)->click();
    QVERIFY(!splice->isVisible());
    for (unsigned int id : {19u, 20u, 21u, 29u, 36u, 37u}) {
        rig.select(id);
        for (int layer : {0, 1, 5}) {
            bar->LayerButton(layer)->click();
            QVERIFY2(!splice->isVisible(),
                     qPrintable(QStringLiteral("id %1 layer %2").arg(id).arg(layer)));
        }
    }
}

// The sixth layer's zoom goes to the device; its mosaic report is shown (the section is
// offered before the first selection only, and for layers 0 and 1).
void TestLed285Pages::panelsOfTheSixthLayer()
{
    LayerRig rig(QStringLiteral("285cap"), kG285, {0, 2, 7, 8}, LayerRig::Show::AtPageSize,
                 Info().layerPage);
    for (int i = 0; i < 6; ++i)
        rig.reply(RepLayerAll, LayerReport(i, true, 1, QRect(0, 0, 1920, 1080)));
    LayerOperateForm *bar = rig.page.GetLayerOperateForm();
    bar->LayerButton(5)->click();
    LayerZoomDlg *zoom = rig.page.GetLayerSetDlg()->GetLayerZoomDlg();
    QCOMPARE(zoom->CurLayer(), 5);
    rig.cmds.clear();
    zoom->findChild<QPushButton *>(QStringLiteral("ZoomOnoffBtn"))->click();
    QCOMPARE(LayersSent(rig.cmds, CmdLayerZoom), QStringList{"5:1"});

    bar->LayerButton(1)->click();
    LayerMosiacForm *mosaic = rig.page.GetLayerSetDlg()->GetLayerMosiacForm();
    QVERIFY(rig.page.GetLayerSetDlg()->Header(LayerSetDlg::Mosaic)->isVisible());
    QByteArray report = Words(2, {1920, 1080, 64, 32, 3840, 2160});
    report[0] = 1;
    report[1] = 1;
    rig.reply(RepMosaic, report);
    const auto field = [mosaic](const char *name) {
        return mosaic->findChild<QLineEdit *>(QLatin1String(name))->text();
    };
    QCOMPARE(field("lineEdit"), QStringLiteral("64"));
    QCOMPARE(field("lineEdit_3"), QStringLiteral("1920"));
    QCOMPARE(field("lineEdit_6"), QStringLiteral("2160"));
}

// ---- INPUT ----------------------------------------------------------------------------------

void TestLed285Pages::sdiLocksTheEdid_data()
{
    QTest::addColumn<bool>("reported");
    QTest::addColumn<int>("input");
    QTest::addColumn<bool>("open");
    for (int i = 0; i < 4; ++i)
        QTest::addRow("input %d reported", i) << true << i << true;
    QTest::newRow("input 4 reported: SDI") << true << 4 << false;
    for (int i = 0; i < 5; ++i)
        QTest::addRow("input %d before any report", i) << false << i << true;
    // Inputs the device does not have: nothing answers, the query's "no kind" holds.
    QTest::newRow("input 5, past the device's") << true << 5 << true;
    QTest::newRow("input 8, past the device's") << true << 8 << true;
}

void TestLed285Pages::sdiLocksTheEdid()
{
    QFETCH(bool, reported);
    QFETCH(int, input);
    QFETCH(bool, open);
    auto rig = MakeInputPage();
    unsigned int kindAsked = 0xFFFF;
    rig->onRequest = [&](unsigned int t, unsigned int s, void *d) {
        if (t == ReqInput && s == ReqInputKind)
            kindAsked = static_cast<const InputKindQuery *>(d)->kind;
    };
    if (reported) {
        for (int i = 0; i < 5; ++i)
            rig->reply(RepInputSignal, InputReport(i));
        QVERIFY(!rig->page.Tile(4)->isHidden());
    }
    // Locked first, so that opening shows too.
    rig->page.SettingsPanel()->SetInputId(4);
    QCOMPARE(EdidOpen(*rig), !reported);
    rig->page.SettingsPanel()->SetInputId(input);
    QCOMPARE(kindAsked, 6u);
    QCOMPARE(EdidOpen(*rig), open);
    QCOMPARE(rig->page.SettingsPanel()->EdidPanel()->CurrentInput(), input);
}

// A layer's report selects its input's tile and asks the device about that input.
void TestLed285Pages::layerRefreshSelectsItsInput()
{
    auto rig = MakeInputPage();
    for (int i = 0; i < 5; ++i)
        rig->reply(RepInputSignal, InputReport(i));
    QStringList asked;
    rig->onRequest = [&](unsigned int t, unsigned int s, void *d) {
        if (t == ReqInput && s == ReqInputQuery)
            asked << QString::number(*static_cast<int *>(d));
    };
    rig->reply(RepLayerAll, LayerReport(3, true, 2, QRect(0, 0, 1920, 1080)));
    QCOMPARE(asked, QStringList{"2"});
    for (int i = 0; i < rig->page.TileCount(); ++i)
        QCOMPARE(rig->page.Tile(i)->IsSelected(), i == 2);
    QCOMPARE(rig->page.SettingsPanel()->EdidPanel()->CurrentInput(), 2);
    QVERIFY(rig->cmds.entries.isEmpty());
}

// ---- SAVE/LOAD and PROJECT ------------------------------------------------------------------

// A selection makes the folder's newest project current, even after the operator opened an
// older one.
void TestLed285Pages::newestProjectAtEverySelection()
{
    const QString tag = QStringLiteral("LED-GX85");
    ProjectRig rig(kGX85);
    QVERIFY(rig.write(tag, QStringLiteral("Older"), 120));
    QVERIFY(rig.write(tag, QStringLiteral("Newer"), 60));
    rig.select(kGX85);
    QCOMPARE(rig.label(), QStringLiteral("Newer"));
    QCOMPARE(rig.page.ListedProjects(), (QStringList{"Newer", "Older"}));
    rig.answer = QDialogButtonBox::Cancel;
    rig.run("OpenProjectBtn", QStringLiteral("Older"));
    QCOMPARE(rig.label(), QStringLiteral("Older"));
    rig.select(kGX85);
    QCOMPARE(rig.label(), QStringLiteral("Newer"));
    QCOMPARE(rig.session->CurrentProject(), QStringLiteral("Newer"));
}

// ---- SUBTITLE -------------------------------------------------------------------------------

// Both builds share the caption page of the LED plug-ins: three caption slots, a caption up to
// 128 pixels high (what the processor reports is shown whole, not cut to one row) and "Still"
// with sixteen scroll speeds.
void TestLed285Pages::captionPageAsTheOtherLedPages()
{
    KAV_SubtitleForm page(nullptr, Info().caption);
    auto *panel = page.findChild<SubtitleSettingForm *>();
    QVERIFY(panel);
    QWidget *captions = panel->findChild<QWidget *>(QStringLiteral("captionButtons"));
    QVERIFY(captions);
    QCOMPARE(captions->findChildren<QPushButton *>().size(), 3);
    QCOMPARE(panel->findChild<QComboBox *>(QStringLiteral("comboBox_speed"))->count(), 1 + 16);

    CaptionInfo shown;
    shown.Width = 1920;
    shown.Height = 128;
    shown.W = 1920;
    shown.H = 128;
    page.FreshUI(FreshCaption, FreshCaptionInfo, &shown);
    QCOMPARE(panel->findChild<QLineEdit *>(QStringLiteral("lineEdit_6"))->text(), QStringLiteral("128"));
}

// ---- pictures -------------------------------------------------------------------------------

void TestLed285Pages::shots()
{
    KAV_SHOT_DIR_OR_SKIP(dir);
    auto layer = MakeLayerPage();
    layer->reply(RepOutputWords, OutputReport(3840, 2160));
    const QRect windows[] = {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}, {0, 1080, 1280, 1080},
                             {1280, 1080, 1280, 1080}, {2560, 1080, 1280, 1080},
                             {960, 540, 1920, 1080}};
    for (int i = 0; i < 6; ++i)
        layer->reply(RepLayerAll, LayerReport(i, true, i % 5, windows[i]));
    layer->page.resize(1500, 900);
    QVERIFY(QTest::qWaitForWindowExposed(&layer->page));
    QVERIFY(layer->page.grab().save(dir + QStringLiteral("/led285-layer.png")));

    PictureRig picture(QStringLiteral("285cap"), kG285, {FreshLayer}, PictureRig::Show::AtPageSize,
                       Info().picture);
    picture.page.setStyleSheet(QStringLiteral("KAV_PicSetDlg{background-color:%1;}")
                                   .arg(KavPalette::kPageBack.Css()));
    picture.page.setAttribute(Qt::WA_StyledBackground);
    picture.page.setAttribute(Qt::WA_TranslucentBackground, false);
    QVERIFY(QTest::qWaitForWindowExposed(&picture.page));
    picture.page.Selector()->LayerButton(5)->click();
    QVERIFY(picture.page.grab().save(dir + QStringLiteral("/led285-picture.png")));

    MiscRig misc(Info(), QStringLiteral("285cap"), kG285,
                 {FreshBrightness, FreshVersions, FreshGenLock}, MiscRig::Show::AtPageSize);
    misc.select(kG285);
    misc.reply(RepVersions, Words(0, {0x0102, 0x0304, 0x0506, 0x0708, 0, 0x090A, 0x0B0C}));
    misc.reply(RepBrightness, Words(0, {128}));
    QVERIFY(QTest::qWaitForWindowExposed(&misc.page));
    QVERIFY(misc.page.grab().save(dir + QStringLiteral("/led285-misc.png")));
}

QTEST_MAIN(TestLed285Pages)
#include "tst_led285pages.moc"
