// The shared LED pages as the LED_335plus_B build's descriptor shapes them, each on a real
// LED_335plus_B device side: no splice section for its devices, and the EDID of the SDI and OPT
// inputs locked. The bars, presets, folders and version lines are rows of
// tests/LED_281/pages/tst_ledpluginpages.cpp.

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

// Every rig in this file takes its page descriptors from Led285::Info(), the same descriptor the
// LED_285 page tests use, so both builds are shaped by one table.
const LedPluginInfo &Info()
{
    return Led285::Info();
}

// Machine id 25 is the device each rig here selects; kProfile is the profile string handed to
// every rig together with it.
constexpr unsigned int kG335 = 25;
const QString kProfile = QStringLiteral("335");

using LayerRig = LedPageRig<KAV_LayerDlg>;
using InputRig = LedPageRig<KAV_InputSrcDlg>;
using PictureRig = LedPageRig<KAV_PicSetDlg>;
using MiscRig = LedPageRig<kav_miscDlg>;

// The LAYER page is built at page size from the descriptor's layerPage with the list {0, 2, 7, 8},
// then id 25 is selected so the page leaves its state before the first selection.
std::unique_ptr<LayerRig> MakeLayerPage()
{
    auto rig = std::make_unique<LayerRig>(kProfile, kG335,
                                          std::initializer_list<unsigned int>{0, 2, 7, 8},
                                          LayerRig::Show::AtPageSize, Info().layerPage);
    rig->select(kG335);
    return rig;
}

// All EDID controls must be enabled to count as open; a mixed count warns and returns false. An
// empty control list gives 0 == 0, so it reads as open.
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
    // The rig is always built for an id, falling back to 25 when `id` is 0; only the selection is
    // skipped, so the page stays as before any selection.
    auto rig = std::make_unique<MiscRig>(Info(), kProfile, id ? id : kG335,
                                         std::initializer_list<unsigned int>{FreshBrightness,
                                                                             FreshVersions,
                                                                             FreshGenLock},
                                         MiscRig::Show::AtPageSize);
    if (id)
        rig->select(id);
    // Words(0, ...) writes words 1 to 7 little-endian from byte 0, so word k (from 0) sits at
    // bytes 2k and 2k+1.
    rig->reply(RepVersions, Words(0, {1, 2, 3, 4, 5, 6, 7}));
    return rig;
}

} // namespace

class TestLed335plusBPages : public QObject
{
    Q_OBJECT

private slots:
    // ---- LAYER ------------------------------------------------------------------------------
    void noSpliceForItsDevices();
    // ---- INPUT ------------------------------------------------------------------------------
    void sdiAndOptLockTheEdid_data();
    void sdiAndOptLockTheEdid();
    // ---- pictures for review ----------------------------------------------------------------
    void shots();
};

// ---- LAYER ----------------------------------------------------------------------------------

// The splice section is offered for machine id 15 only: before the first selection, never
// for a device of this plug-in.
void TestLed335plusBPages::noSpliceForItsDevices()
{
    // Four layers are reported open, layer i on input i, so each layer button below has a window
    // to select and keeps it after the answer.
    LayerRig rig(kProfile, kG335, {0, 2, 7, 8}, LayerRig::Show::AtPageSize, Info().layerPage);
    // Layers the device keeps open: the one chosen stays selected after its answer.
    for (int i = 0; i < 4; ++i)
        rig.reply(RepLayerAll, LayerReport(i, true, i, QRect(0, 0, 1920, 1080)));
    SectionHeader *splice = rig.page.GetLayerSetDlg()->Header(LayerSetDlg::Mosaic);
    LayerOperateForm *bar = rig.page.GetLayerOperateForm();
    // Nothing is selected yet, so layer 1 still shows the Mosaic (splice) header; this proves the
    // header can appear before the checks that it does not.
    bar->LayerButton(1)->click();
    QVERIFY(splice->isVisible());
    // After each selection, layers 0, 1 and 3 are all clicked, since the header appeared for layer
    // 1 before any selection.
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
    // SDI (4) and OPT (5) are the only rows expected to lock the EDID; input 1 has no row.
    QTest::newRow("4: SDI") << 4 << false;
    QTest::newRow("5: OPT") << 5 << false;
    // Nothing answers for an input past the device's six: the query's "no kind" holds.
    QTest::newRow("8, past the device's") << 8 << true;
}

void TestLed335plusBPages::sdiAndOptLockTheEdid()
{
    QFETCH(int, input);
    QFETCH(bool, open);
    // The rig selects id 25 and gets a signal report for each of the six inputs, which gives each
    // input its kind and leaves tile 5 shown.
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
    // Moving between inputs only changes the page; no command may reach the device.
    QVERIFY(rig.cmds.entries.isEmpty());
}

// ---- pictures -------------------------------------------------------------------------------

void TestLed335plusBPages::shots()
{
    // Without a shot directory the test is skipped, so the pictures are made only on request.
    KAV_SHOT_DIR_OR_SKIP(dir);
    auto layer = MakeLayerPage();
    // The output is 3840 x 2160, and the four 1920 x 1080 windows below tile it as its four
    // quadrants.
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
    // A styled, opaque background lets grab() record the page colour instead of a transparent
    // area.
    picture.page.setAttribute(Qt::WA_StyledBackground);
    picture.page.setAttribute(Qt::WA_TranslucentBackground, false);
    QVERIFY(QTest::qWaitForWindowExposed(&picture.page));
    QVERIFY(picture.page.grab().save(dir + QStringLiteral("/led335plusb-picture.png")));

    InputRig input(kProfile, kG335, {0, 3, 8}, InputRig::Show::AtPageSize, Info().inputPage);
    input.select(kG335);
    for (int i = 0; i < 6; ++i)
        input.reply(RepInputSignal, InputReport(i));
    // Input 5, the OPT input, is chosen so that the picture shows the locked EDID panel.
    input.page.SetDisplayMode(0);
    input.page.SettingsPanel()->SetInputId(5);
    input.page.resize(1200, 700);
    QVERIFY(QTest::qWaitForWindowExposed(&input.page));
    QVERIFY(input.page.grab().save(dir + QStringLiteral("/led335plusb-input.png")));

    // Id 32 is one of the ids noSpliceForItsDevices selects, so the version lines are drawn as
    // that device shows them.
    auto misc = MiscWithVersions(32);
    QVERIFY(QTest::qWaitForWindowExposed(&misc->page));
    QVERIFY(misc->page.grab().save(dir + QStringLiteral("/led335plusb-misc.png")));
}

QTEST_MAIN(TestLed335plusBPages)
#include "tst_led335plusbpages.moc"
