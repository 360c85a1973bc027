// The shared LED pages as the LED_152S plug-in's descriptor shapes them, on the real device
// sides of its two families (LED_152s and G481): clearing the preset list, the current project
// across selections, the MSIC. page's sections and genlock, the layer page's sections and
// canvas, and the input page's EDID section. The preset cards, model folders, version lines and
// picture reset are rows of tests/LED_281/pages/tst_ledpluginpages.cpp.

#include <QtTest>

#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "O_PaintCell/paintcellctrl.h"
#include "bytes.h"
#include "inputsrccomponent.h"
#include "led152sinfo.h"
#include "ledcommands.h"
#include "ledpagerig.h"
#include "ledstream.h"
#include "pages/ediddlg.h"
#include "pages/genlockform.h"
#include "pages/kav_inputsetdlg.h"
#include "pages/kav_inputsrcdlg.h"
#include "pages/kav_layerdlg.h"
#include "pages/kav_miscdlg.h"
#include "pages/kav_picsetdlg.h"
#include "pages/kav_presetdlg.h"
#include "pages/kav_syssettingdlg.h"
#include "pages/layermosiacform.h"
#include "pages/layeroperateform.h"
#include "pages/layersetdlg.h"
#include "pages/layerzoomdlg.h"
#include "pages/picturelayerselectform.h"
#include "pages/set3ddlg.h"
#include "pages/pojectform.h"
#include "presetcell.h"
#include "projectpagedriver.h"
#include "sectionheader.h"
#include "shots.h"
#include "widgetevents.h"

using namespace LedCode;
using OPaintCell::PicVideoCell;

namespace {

// Drives single LED pages through test rigs built on LedPageRig, each given the plug-in's
// descriptor, a family name from FamilyOf, a machine id, a list of refresh kinds and a show mode.
// Each rig's constructor selects its machine and sets onRequest to record the page's requests as
// short strings such as "Type,subType" or "index,operation". A test feeds the page state through
// FreshUI, reply or direct writes to state(), presses widgets, and then compares what was
// recorded, the device commands in cmds, files in the rig's folder and which widgets are visible.
// In a rig, whether requests made during selection are recorded depends on whether onRequest is
// set before or after select().
const LedPluginInfo &Info()
{
    return Led152s::Info();
}

// The family device a machine id of this plug-in gets.
QString FamilyOf(unsigned int machineId)
{
    // Only the profile's address is compared: a record whose profile is the G481 one yields
    // "G481", and any other yields "152s". In the tests below, id 16 therefore counts as a G481
    // and id 10 as an LED_152s.
    return Info().RecordFor(Led::kLedMachineType, machineId)->profile == &Led::G481Profile()
        ? QStringLiteral("G481")
        : QStringLiteral("152s");
}

QString Today()
{
    // In ISO form, for example "2024-01-31" style; the project label is expected to read this
    // after a selection that leaves no named project.
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// ---- SAVE/LOAD --------------------------------------------------------------------------------

struct PresetRig : LedPageRig<KAV_PresetDlg> {
    QStringList ops;   // preset requests as "index,operation", in order

    // PresetRig passes FamilyOf(machineId), so PresetRig(16) shapes the page for the G481 and
    // PresetRig(6) for the other family.
    explicit PresetRig(unsigned int machineId)
        : LedPageRig(Info(), FamilyOf(machineId), machineId,
                     {FreshPresetFlags, FreshProject, FreshNotice152s}, Show::AtPageSize)
    {
        page.SetPluginInfo(&Info());
        page.SetInquireDelay(1);
        // The project name sets the folder that presetFile builds paths in and that
        // announceProject tells the page about.
        project = QStringLiteral("show");
        modelTag = Info().ModelTag(machineId);
        // Only ReqPreset is recorded, so a prompt or any other request leaves ops unchanged.
        // Because this is set before select(), preset requests made during the selection would be
        // recorded too.
        onRequest = [this](unsigned int t, unsigned int, void *d) {
            if (t == ReqPreset) {
                const auto *op = static_cast<const PresetOp_ST *>(d);
                ops << QStringLiteral("%1,%2").arg(op->presetIndex).arg(op->operation);
            }
        };
        select(machineId);
    }
    // The page learns the current project only through this refresh, and it reads the preset files
    // of that project's folder, so tests call this after writing those files.
    void announceProject()
    {
        ProjectInfo info;
        info.name = project;
        page.FreshUI(FreshProject, FreshProjectName, &info);
    }
    QString presetFile(int index) const
    {
        // Files are numbered from 1 while cards count from 0. For example, card 0 of project
        // "show" under tag T is "T/project/show/preset/1.dat", and card 19 is ".../20.dat".
        return QStringLiteral("%1/project/%2/preset/%3.dat").arg(modelTag, project).arg(index + 1);
    }
    QVector<int> shown() const { return cards([](PresetCell *c) { return !c->isHidden(); }); }
    QVector<int> marked() const { return cards([](PresetCell *c) { return c->IsSaved(); }); }
    QVector<int> restorable() const
    {
        // A card counts as restorable when its operation button 2 is not hidden.
        return cards([](PresetCell *c) { return !c->OperationButton(2)->isHidden(); });
    }
    template <typename Test>
    QVector<int> cards(Test test) const
    {
        // Walks every one of the Led::kMaxPresets cells in ascending order, so the results can be
        // compared with sorted literal vectors.
        QVector<int> out;
        for (int n = 0; n < Led::kMaxPresets; ++n) {
            if (test(page.Cell(n)))
                out << n;
        }
        return out;
    }
};

// ---- PROJECT ----------------------------------------------------------------------------------

struct ProjectRig : LedPageRig<pojectform>, kavtest::projectpage::Driver {
    // Starts on machine 0; the test calls select() itself so it can switch machines in between.
    // The projectpage Driver works the same page object.
    explicit ProjectRig(const QString &family)
        : LedPageRig(Info(), family, 0, {FreshProject, FreshNotice152s}, Show::AtPageSize)
        , Driver(&page)
    {
        // The rig's session, reached later through rig.session, is the one the page reads its
        // current project and model tag from.
        page.SetProjectSession(&useSession(Info()));
    }
    QString file(const QString &tag, const QString &project) const
    {
        // Project files sit directly under the tag's project folder. For example,
        // ("LEDPanel_G305Plus", "Tour") gives "LEDPanel_G305Plus/project/Tour.dat".
        return QStringLiteral("%1/project/%2.dat").arg(tag, project);
    }
};

// ---- MSIC. ------------------------------------------------------------------------------------

// Where the version reply carries its first four words.
QByteArray VersionReply(const QVector<int> &words)
{
    // Each word is stored little-endian at its offset in a zero-filled 32-byte payload: 0x0102
    // becomes bytes 0x02, 0x01 at 0 and 1. kAt has four entries, so at most four words may be
    // passed.
    static constexpr int kAt[] = {0, 2, 4, 6};
    QByteArray p(32, '\0');
    for (int k = 0; k < words.size(); ++k) {
        p[kAt[k]] = char(words[k] & 0xFF);
        p[kAt[k] + 1] = char(words[k] >> 8);
    }
    return p;
}

struct MiscRig : LedPageRig<kav_miscDlg> {
    // Fresh3D is among the refresh kinds so that sectionsDoNotFold can send a 3D reply and see it
    // ignored.
    explicit MiscRig(unsigned int machineId)
        : LedPageRig(Info(), FamilyOf(machineId), machineId,
                     {FreshBrightness, FreshVersions, FreshGenLock, Fresh3D}, Show::AtPageSize)
    {
        // The embedded system-setting dialog's requests are relayed to the rig, so they are
        // recorded like the page's own.
        relayRequestsOf(page.GetSysSettingDlg());
        select(machineId);
    }
    QLabel *label(const char *name) const { return page.findChild<QLabel *>(QLatin1String(name)); }
    QPushButton *button(const char *name) const
    {
        return page.findChild<QPushButton *>(QLatin1String(name));
    }
};

// ---- LAYER ------------------------------------------------------------------------------------

struct LayerRig : LedPageRig<KAV_LayerDlg> {
    QStringList asked;   // requests as "Type,subType"

    explicit LayerRig(unsigned int machineId)
        : LedPageRig(FamilyOf(machineId), machineId, {0, 2, 7, 8}, Show::AtPageSize, Info().layerPage)
    {
        // select() runs before onRequest is set, so requests made during the selection never reach
        // asked. windowsPastTheOutput depends on this when it expects asked to stay empty.
        select(machineId);
        onRequest = [this](unsigned int t, unsigned int s, void *) {
            asked << QStringLiteral("%1,%2").arg(t).arg(s);
        };
    }
    PicVideoCell *cell(int i) { return page.GetCanvas()->GetLayerCell(i); }
    // The device keeps its four layers open: a layer pressed stays the selected one after the
    // device's answer.
    void openLayers()
    {
        for (int i = 0; i < 4; ++i)
            state().layers[i].OnOff = 1;
    }
    SectionHeader *header(int section) { return page.GetLayerSetDlg()->Header(section); }
    QWidget *panel(int section) { return page.GetLayerSetDlg()->Panel(section); }
    // Both the header and the panel must be visible here, and both hidden in sectionHidden. A
    // half-shown section fails both checks, because neither is the other's negation.
    bool sectionShown(int section) { return header(section)->isVisible() && panel(section)->isVisible(); }
    bool sectionHidden(int section) { return header(section)->isHidden() && panel(section)->isHidden(); }
    void clickCell(int i)
    {
        PicVideoCell *c = cell(i);
        // The press and release land at the cell's centre, so they fall on the cell and not on an
        // edge.
        const QPoint inside(c->width() / 2, c->height() / 2);
        kavtest::press(c, inside);
        kavtest::release(c, inside);
    }
    void output(WORD w, WORD h)
    {
        // Only the width and height are set; the remaining kOutputWords entries start at zero
        // through aggregate initialisation.
        WORD words[Led::kOutputWords] = {w, h};
        page.FreshUI(FreshOutput, 0, words);
    }
    void layer(int id, const QRect &window)
    {
        // The rectangle maps straight onto the layer fields. QRect(1000, 100, 1600, 900) gives Hs
        // 1000, Vs 100, Hact 1600 and Vact 900, with the layer switched on.
        LayerInfo_ST l;
        l.layerId = id;
        l.OnOff = 1;
        l.Hs = WORD(window.x());
        l.Vs = WORD(window.y());
        l.Hact = WORD(window.width());
        l.Vact = WORD(window.height());
        page.FreshUI(FreshLayer, FreshLayerInfo, &l);
    }
};

// ---- INPUT ------------------------------------------------------------------------------------

struct InputRig : LedPageRig<KAV_InputSrcDlg> {
    QStringList asked;   // requests as "Type,subType #input"

    explicit InputRig(unsigned int machineId)
        : LedPageRig(FamilyOf(machineId), machineId, {0, 3, 8}, Show::AtPageSize, Info().inputPage)
    {
        // As in LayerRig, the selection happens before onRequest is set, so its requests are not
        // recorded.
        select(machineId);
        // The EDID reports name the input by the id its record keeps.
        for (int i = 0; i < Led::kMaxInputs; ++i)
            state().inputs[i].id = i;
        // The input index is read from whichever structure the request carries: InputEdidInfo for
        // the EDID kinds, InputKindQuery for the kind query, and a plain int for other input
        // requests. Any other request records -1, as in "2,0 #-1".
        onRequest = [this](unsigned int t, unsigned int s, void *d) {
            int input = -1;
            if (t == ReqEdid || t == ReqEdidLimit)
                input = int(static_cast<const InputEdidInfo *>(d)->inputIndex);
            else if (t == ReqInput && s == ReqInputKind)
                input = int(static_cast<const InputKindQuery *>(d)->inputIndex);
            else if (t == ReqInput)
                input = *static_cast<const int *>(d);
            asked << QStringLiteral("%1,%2 #%3").arg(t).arg(s).arg(input);
        };
    }
    KAV_InputSetDlg *panel() const { return page.SettingsPanel(); }
    EdidDlg *edid() const { return panel()->EdidPanel(); }
    QStringList fields() const
    {
        QStringList out;
        // The five rows hold active width, active height, rate, horizontal blank and vertical
        // blank, in the order edidReport compares them.
        for (int row = 0; row < 5; ++row)
            out << edid()->Edit(row)->text();
        return out;
    }
    QVector<QWidget *> edidWidgets() const
    {
        QVector<QWidget *> out;
        for (int row = 0; row < 5; ++row)
            out << edid()->Edit(row);
        // With the reset and accept buttons this makes seven widgets, and edidLockedByKind expects
        // all of them to be enabled or disabled together.
        return out << edid()->ResetButton() << edid()->AcceptButton();
    }
    QVector<int> selectedTiles() const
    {
        QVector<int> out;
        // Checks each of page.TileCount() tiles, so a hidden tile can still be counted if it is
        // selected.
        for (int i = 0; i < page.TileCount(); ++i) {
            if (page.Tile(i)->IsSelected())
                out << i;
        }
        return out;
    }
};

QByteArray EdidReply(int input, int hact, int vact, int rate, int hblank, int vblank)
{
    // Byte 0 carries the input index, followed by five 16-bit little-endian values at bytes 1 to
    // 10; every other byte is 0. For example, hact 1920 becomes 0x80 at byte 1 and 0x07 at byte 2.
    return TestBytes::With({{0, input}, {1, hact & 0xFF}, {2, hact >> 8}, {3, vact & 0xFF},
                            {4, vact >> 8}, {5, rate & 0xFF}, {6, rate >> 8}, {7, hblank & 0xFF},
                            {8, hblank >> 8}, {9, vblank & 0xFF}, {10, vblank >> 8}},
                           0);
}

// ---- PICTURE ----------------------------------------------------------------------------------

struct PictureRig : LedPageRig<KAV_PicSetDlg> {
    QVector<int> pictureLayers;   // the layer of each (1, 7), in order

    // Machine 6 with the "152s" family. The page is not shown, and the only refresh kind passed is
    // FreshLayer.
    PictureRig()
        : LedPageRig(QStringLiteral("152s"), 6, {FreshLayer}, Show::No, Info().picture)
    {
        // Only picture-set requests are kept, reduced to the layer id each one names.
        onRequest = [this](unsigned int t, unsigned int s, void *d) {
            if (t == ReqLayerPicture && s == ReqPictureSet)
                pictureLayers << int(static_cast<const LayerPicInfo *>(d)->layerId);
        };
    }
};

} // namespace

// QtTest runs each slot ending in _data as the row table of the slot with the same name without
// the suffix.
class TestLed152sPages : public QObject
{
    Q_OBJECT
private slots:
    void clearListOnAG481();
    void projectKeptForAnotherModel();
    void sectionsDoNotFold();
    void genlockByFamily_data();
    void genlockByFamily();
    void layerPanelAndSections();
    void spliceOfId15ReachesTheDevice();
    void spliceSectionByMachineAndLayer_data();
    void spliceSectionByMachineAndLayer();
    void windowsPastTheOutput_data();
    void windowsPastTheOutput();
    void edidSectionForEveryInput();
    void edidReport_data();
    void edidReport();
    void edidReset();
    void edidLockedByKind_data();
    void edidLockedByKind();
    void layerOnAnInputPastTheTiles();
    void grabForReview();
};

// ---- SAVE/LOAD ----------------------------------------------------------------------------

// Clear list asks, sends "clear all" once, and no card is marked or restorable afterwards.
void TestLed152sPages::clearListOnAG481()
{
    PresetRig rig(16);
    // Four preset files hold a default state in the G481 stream format, so the clear can later be
    // checked to have removed them from disk.
    for (int n : {0, 3, 12, 19})
        QVERIFY(rig.folder.write(rig.presetFile(n), LedStream::Write(Led::G481Profile(), LedState_ST())));
    rig.announceProject();
    // One byte per card, where nonzero marks a saved preset; here cards 0, 3, 12 and 19 match the
    // files written above.
    BYTE flags[Led::kMaxPresets] = {};
    flags[0] = flags[3] = flags[12] = flags[19] = 1;
    rig.page.FreshUI(FreshPresetFlags, 0, flags);
    QCOMPARE(rig.restorable(), (QVector<int>{0, 3, 12, 19}));
    QCOMPARE(rig.marked(), (QVector<int>{0, 3, 12, 19}));

    QPushButton *clear = rig.page.findChild<QPushButton *>(QStringLiteral("CLEARALLLIST"));
    QVERIFY(clear);
    QTest::mouseClick(clear, Qt::LeftButton);

    // Exactly one confirmation, recorded by the rig as "title|text"; a second prompt or none would
    // fail the comparison.
    QCOMPARE(rig.asked, QStringList{QStringLiteral("Tips|Clear All presets ?")});
    // A single request with index 0 and operation 3 stands for the whole list, rather than one
    // request for each marked card.
    QCOMPARE(rig.ops, QStringList{QStringLiteral("0,3")});
    QVERIFY(rig.marked().isEmpty());
    QVERIFY(rig.restorable().isEmpty());
    for (int n : {0, 3, 12, 19})
        QVERIFY(!QFileInfo(rig.folder.filePath(rig.presetFile(n))).exists());
}

// ---- PROJECT ------------------------------------------------------------------------------

// A device of another model keeps the current project; a save then writes into the folder of
// the model now selected.
void TestLed152sPages::projectKeptForAnotherModel()
{
    ProjectRig rig(QStringLiteral("G481"));
    const QString g305 = QStringLiteral("LEDPanel_G305Plus");
    // A project "Tour" already exists in the G305Plus folder, which is the tag that machine 16
    // selects below.
    QVERIFY(rig.folder.write(rig.file(g305, QStringLiteral("Tour")), QByteArray("old")));
    rig.select(6);
    QCOMPARE(rig.label(), Today());

    rig.select(16);
    QCOMPARE(rig.label(), Today());
    QCOMPARE(rig.session->CurrentProject(), Today());
    // The session's current project stays the same across the change of model, while the model tag
    // follows the newly selected machine.
    QCOMPARE(rig.session->ModelTag(), g305);
    // The list is the folder the next action works in.
    QCOMPARE(rig.page.ListedProjects(), QStringList{"Tour"});

    // A brightness of 77 makes the saved bytes differ from a default state, which shows that the
    // save wrote the current state.
    rig.state().brightness = 77;
    rig.run("SaveProjectBtn", QStringLiteral("Tour"));
    QCOMPARE(rig.folder.read(rig.file(g305, QStringLiteral("Tour"))),
             LedStream::Write(Led::G481Profile(), rig.state()));
    // No copy of "Tour" may appear in the G152s folder, so the save went only to the selected
    // model's folder.
    QVERIFY(!QFileInfo(rig.folder.filePath(rig.file(QStringLiteral("LEDPanel_G152s"), QStringLiteral("Tour"))))
                 .exists());
    QCOMPARE(rig.label(), Today());
}

// ---- MSIC. --------------------------------------------------------------------------------

// The arrows turn only their own picture; both sections stay; no 3D section ever.
void TestLed152sPages::sectionsDoNotFold()
{
    MiscRig rig(16);
    QPushButton *system = rig.button("ZOOMHIDEBTN");
    QPushButton *genlock = rig.button("GenLockHideBtn");
    QVERIFY(!system->isChecked());
    QVERIFY(genlock->isChecked());
    // The first click checks the system arrow and the second unchecks it; after each click both
    // sections must still be visible.
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(system, Qt::LeftButton);
        QCOMPARE(system->isChecked(), click == 0);
        QVERIFY(rig.page.GetSysSettingDlg()->isVisible());
        QTest::mouseClick(genlock, Qt::LeftButton);
        QVERIFY(rig.page.GetGenLockForm()->isVisible());
    }
    QVERIFY(rig.page.GetSet3DDlg()->isHidden());
    QVERIFY(rig.label("3DNAMELABEL")->parentWidget()->isHidden());
    // Even a 3D reply with bytes 0 and 4 set leaves the 3D section hidden.
    rig.reply(Rep3D, TestBytes::With({{0, 1}, {4, 1}}, 0));
    QVERIFY(rig.page.GetSet3DDlg()->isHidden());
}

void TestLed152sPages::genlockByFamily_data()
{
    QTest::addColumn<unsigned int>("machineId");
    QTest::addColumn<int>("commands");
    QTest::newRow("10: LED_152s sends nothing") << 10u << 0;
    QTest::newRow("16: G481 sends the genlock") << 16u << 2;
}

void TestLed152sPages::genlockByFamily()
{
    QFETCH(unsigned int, machineId);
    QFETCH(int, commands);
    MiscRig rig(machineId);
    rig.page.GetGenLockForm()->findChild<QPushButton *>(QStringLiteral("GenLockBtn"))->click();
    rig.page.GetGenLockForm()->findChild<QPushButton *>(QStringLiteral("FreeRunBtn"))->click();
    // Each of the two clicks sends one CmdGenLock on a G481, so there are 2 commands. Comparing
    // the total count with the genlock count also rules out any other command.
    QCOMPARE(rig.cmds.count(), commands);
    QCOMPARE(rig.cmds.withCommand(CmdGenLock).size(), commands);
}

// ---- LAYER --------------------------------------------------------------------------------

void TestLed152sPages::layerPanelAndSections()
{
    LayerRig rig(10);
    QCOMPARE(rig.page.GetLayerSetDlg()->width(), 220);
    QCOMPARE(rig.page.GetLayerOperateForm()->LayerButtonCount(), 4);
    QCOMPARE(rig.page.GetCanvas()->LayerCellCount(), 4);
    QVERIFY(rig.sectionShown(LayerSetDlg::Configuration));
    QVERIFY(rig.header(LayerSetDlg::Zoom)->isVisible());
    // Every one of the four cells is pressed in turn, and after none of them does the test-pattern
    // section appear.
    for (int i = 0; i < 4; ++i) {
        rig.clickCell(i);
        QVERIFY(rig.sectionHidden(LayerSetDlg::TestPattern));
    }

    // Zoom opened: four value rows and the switch row; no range rows, no "Match To Input" and
    // no "Exit".
    QTest::mouseClick(rig.header(LayerSetDlg::Zoom)->Toggle(), Qt::LeftButton);
    LayerZoomDlg *zoom = rig.page.GetLayerSetDlg()->GetLayerZoomDlg();
    QVERIFY(zoom->isVisible());
    // The first list must be visible and the second hidden, each named in the failure message.
    for (const char *shown : {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4", "ZoomOnoffBtn",
                              "pushButton"})
        QVERIFY2(zoom->findChild<QWidget *>(QLatin1String(shown))->isVisible(), shown);
    for (const char *hidden : {"label_6", "label_7", "lineEdit_5", "lineEdit_6", "pushButton_2",
                               "pushButton_3"})
        QVERIFY2(!zoom->findChild<QWidget *>(QLatin1String(hidden))->isVisible(), hidden);
}

// The splice section of id 15 sends its requests down to the device.
void TestLed152sPages::spliceOfId15ReachesTheDevice()
{
    LayerRig rig(15);
    rig.openLayers();
    rig.clickCell(1);
    LayerMosiacForm *splice = rig.page.GetLayerSetDlg()->GetLayerMosiacForm();
    QVERIFY(splice->isVisible());
    // Both records are cleared after the cell press, so only the two button clicks are counted:
    // one request and one device command each.
    rig.asked.clear();
    rig.cmds.clear();
    splice->findChild<QPushButton *>(QStringLiteral("MosiacOnoffBtn"))->click();
    splice->findChild<QPushButton *>(QStringLiteral("LockOnoffBtn"))->click();
    QCOMPARE(rig.asked, (QStringList{"12,0", "13,0"}));
    QCOMPARE(rig.cmds.withCommand(CmdMosaic).size(), 1);
    QCOMPARE(rig.cmds.withCommand(CmdSyncLock).size(), 1);
}

void TestLed152sPages::spliceSectionByMachineAndLayer_data()
{
    QTest::addColumn<unsigned int>("machineId");
    QTest::addColumn<bool>("offered");
    QTest::newRow("15") << 15u << true;
    // These five ids make up the rows where the splice section must never appear.
    for (unsigned int id : {5u, 6u, 10u, 13u, 16u})
        QTest::addRow("%u", id) << id << false;
}

// Id 15 shows the splice section at once, its form open under the header; a click on cell 2
// or 3 hides it, on cell 0 or 1 shows it open again, also after the operator folded it; the
// test pattern never shows.
void TestLed152sPages::spliceSectionByMachineAndLayer()
{
    QFETCH(unsigned int, machineId);
    QFETCH(bool, offered);
    LayerRig rig(machineId);
    rig.openLayers();
    // The section counts as offered only when it is shown and its header toggle is checked, which
    // means open and not merely present.
    const auto shownOpen = [&rig] {
        return rig.sectionShown(LayerSetDlg::Mosaic)
            && rig.header(LayerSetDlg::Mosaic)->Toggle()->isChecked();
    };
    QCOMPARE(shownOpen(), offered);
    // The order 2, 0, 3, 1 alternates between hidden and shown, so each transition is tried in
    // both directions.
    for (int i : {2, 0, 3, 1}) {
        rig.clickCell(i);
        QCOMPARE(shownOpen(), offered && i < 2);
        if (!offered || i >= 2)
            QVERIFY(rig.sectionHidden(LayerSetDlg::Mosaic));
        QVERIFY(rig.sectionHidden(LayerSetDlg::TestPattern));
        // Folding the section after each check means the next press on cell 0 or 1 must reopen it.
        if (shownOpen())
            QTest::mouseClick(rig.header(LayerSetDlg::Mosaic)->Toggle(), Qt::LeftButton);
    }
}

void TestLed152sPages::windowsPastTheOutput_data()
{
    QTest::addColumn<unsigned int>("machineId");
    QTest::addColumn<QRect>("shown");
    // 1000 + 1600 reaches 2600, past the 1920-wide output, while 100 + 900 stays within 1080. The
    // centred half of 1920 x 1080 is 960 x 540 at ((1920-960)/2, (1080-540)/2) = (480, 270).
    const QRect past(1000, 100, 1600, 900);
    QTest::newRow("10: the output's centred half") << 10u << QRect(480, 270, 960, 540);
    QTest::newRow("15: the output's centred half") << 15u << QRect(480, 270, 960, 540);
    QTest::newRow("16: where it lies") << 16u << past;
    QTest::newRow("13: where it lies") << 13u << past;
}

// No output refresh of this plug-in lets a layer lie across the output's edge: such a layer is
// drawn as the output's centred half, unless its machine's layers roam without an area.
void TestLed152sPages::windowsPastTheOutput()
{
    QFETCH(unsigned int, machineId);
    QFETCH(QRect, shown);
    LayerRig rig(machineId);
    rig.output(1920, 1080);
    rig.layer(1, QRect(1000, 100, 1600, 900));
    QCOMPARE(rig.cell(1)->GetRealRc(), shown);
    // A layer inside the output is drawn where it lies on every machine, and drawing layers raises
    // no request.
    rig.layer(2, QRect(100, 100, 800, 600));
    QCOMPARE(rig.cell(2)->GetRealRc(), QRect(100, 100, 800, 600));
    QVERIFY(rig.asked.isEmpty());
}

// ---- INPUT --------------------------------------------------------------------------------

// Only the EDID section, for every input; no tile until the device reports its inputs.
void TestLed152sPages::edidSectionForEveryInput()
{
    InputRig rig(16);
    rig.page.SetDisplayMode(0);
    // This page shape carries no crop panel at all, not just a hidden one.
    QVERIFY(!rig.panel()->CropPanel());
    QCOMPARE(rig.panel()->width(), 220);
    for (int i = 0; i < rig.page.TileCount(); ++i)
        QVERIFY(rig.page.Tile(i)->isHidden());
    // Inputs 0 to 8 each keep the EDID panel and its header visible.
    for (int input = 0; input < 9; ++input) {
        rig.panel()->SetInputId(input);
        QVERIFY(rig.edid()->isVisible());
        QVERIFY(rig.panel()->EdidHeader()->isVisible());
    }
}

void TestLed152sPages::edidReport_data()
{
    QTest::addColumn<unsigned int>("machineId");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("shown");
    for (unsigned int id : {10u, 16u}) {
        // The rate is in hundredths of a hertz: 6000 is shown as "60" and 5994 as "59.94".
        QTest::addRow("%u: 6000", id) << id << 6000 << "60";
        QTest::addRow("%u: 5994", id) << id << 5994 << "59.94";
    }
}

// The report of the current input fills the fields; another input's changes nothing; the
// shown rate goes back as it came.
void TestLed152sPages::edidReport()
{
    QFETCH(unsigned int, machineId);
    QFETCH(int, rate);
    QFETCH(QString, shown);
    InputRig rig(machineId);
    rig.panel()->SetInputId(2);
    rig.reply(RepInputEdid, EdidReply(2, 1920, 1080, rate, 280, 45));
    QCOMPARE(rig.fields(), (QStringList{"1920", "1080", shown, "280", "45"}));
    // This report names input 3 while the panel shows input 2, so the fields must keep the earlier
    // values.
    rig.reply(RepInputEdid, EdidReply(3, 1280, 720, 5000, 10, 10));
    QCOMPARE(rig.fields(), (QStringList{"1920", "1080", shown, "280", "45"}));

    rig.asked.clear();
    rig.cmds.clear();
    QTest::mouseClick(rig.edid()->AcceptButton(), Qt::LeftButton);
    // Accept raises one request of type 8, subtype 0 for input 2, and exactly one command. Bytes 6
    // and 7 of that command carry the rate little-endian, the same value that was reported.
    QCOMPARE(rig.asked, QStringList{"8,0 #2"});
    QCOMPARE(rig.cmds.count(), 1);
    const QByteArray sent = rig.cmds.last().bytes;
    QCOMPARE(int(quint8(sent[6])) | int(quint8(sent[7])) << 8, rate);
}

void TestLed152sPages::edidReset()
{
    InputRig rig(10);
    rig.panel()->SetInputId(4);
    rig.asked.clear();
    QTest::mouseClick(rig.edid()->ResetButton(), Qt::LeftButton);
    // Reset uses the same request type with subtype 11, naming input 4.
    QCOMPARE(rig.asked, QStringList{"8,11 #4"});
}

void TestLed152sPages::edidLockedByKind_data()
{
    QTest::addColumn<unsigned int>("machineId");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("editable");
    QTest::newRow("16: kind 11 (SDI-2) locked") << 16u << 11 << false;
    QTest::newRow("16: kind 10 (SDI-1) locked") << 16u << 10 << false;
    QTest::newRow("16: kind 9 (DP-3) open") << 16u << 9 << true;
    QTest::newRow("10: kind 11 open") << 10u << 11 << true;
    QTest::newRow("10: kind 5 (SDI) open") << 10u << 5 << true;
}

// The kind is put into the device state here: no reply of these families reports it.
void TestLed152sPages::edidLockedByKind()
{
    QFETCH(unsigned int, machineId);
    QFETCH(int, kind);
    QFETCH(bool, editable);
    InputRig rig(machineId);
    // The kind is set on input 3 before the panel moves to it, so the lock is decided when the
    // panel switches inputs.
    QVERIFY(rig.device->analyzer()->SetInputKind(3, kind));
    rig.panel()->SetInputId(3);
    for (QWidget *w : rig.edidWidgets())
        QCOMPARE(w->isEnabled(), editable);
}

// A layer on an input this list has no tile for selects no tile and asks nothing.
void TestLed152sPages::layerOnAnInputPastTheTiles()
{
    InputRig rig(16);
    LayerInfo_ST layer;
    layer.layerId = 0;
    // Input 2 has a tile, so it is selected and the page asks about that input, as the last entry
    // "2,0 #2" shows.
    layer.inputEm = 2;
    rig.page.FreshUI(FreshLayer, FreshLayerInfo, &layer);
    QCOMPARE(rig.selectedTiles(), QVector<int>{2});
    QCOMPARE(rig.asked.last(), QStringLiteral("2,0 #2"));

    rig.asked.clear();
    rig.cmds.clear();
    // Input 9 and the largest DWORD both lie past the tiles. Neither may select a tile, send a
    // request or command, or move the panel away from input 2.
    for (DWORD past : {DWORD(9), DWORD(0xFFFFFFFF)}) {
        layer.inputEm = past;
        rig.page.FreshUI(FreshLayer, FreshLayerInfo, &layer);
        QVERIFY(rig.selectedTiles().isEmpty());
    }
    QVERIFY(rig.asked.isEmpty());
    QVERIFY(rig.cmds.entries.isEmpty());
    QCOMPARE(rig.panel()->CurrentInput(), 2);
}

// ---- pictures for review ------------------------------------------------------------------

void TestLed152sPages::grabForReview()
{
    // The test is skipped unless a screenshot directory is configured, and that directory is bound
    // to dir.
    KAV_SHOT_DIR_OR_SKIP(dir);
    for (unsigned int id : {6u, 16u}) {
        PresetRig rig(id);
        BYTE flags[Led::kMaxPresets] = {};
        flags[0] = flags[3] = 1;
        rig.page.FreshUI(FreshPresetFlags, 0, flags);
        rig.page.resize(1300, 900);
        QCoreApplication::processEvents();
        QVERIFY(rig.page.grab().save(QStringLiteral("%1/led152s_preset_%2.png").arg(dir).arg(id)));
    }
    {
        MiscRig rig(16);
        // Four version words at offsets 0, 2, 4 and 6, giving the MSIC. page values to display.
        rig.reply(RepVersions, VersionReply({0x0102, 0x0304, 0x0506, 0x0708}));
        rig.page.resize(1300, 900);
        QCoreApplication::processEvents();
        QVERIFY(rig.page.grab().save(QStringLiteral("%1/led152s_misc.png").arg(dir)));
    }
    {
        LayerRig rig(15);
        // Four quadrants that tile a 1920 x 1080 output exactly, one per layer and each on its own
        // input.
        const QRect windows[] = {{0, 0, 960, 540}, {960, 0, 960, 540}, {0, 540, 960, 540},
                                 {960, 540, 960, 540}};
        LedState_ST &s = rig.state();
        s.outputWords[0] = 1920;
        s.outputWords[1] = 1080;
        for (int i = 0; i < 4; ++i) {
            s.layers[i].OnOff = 1;
            s.layers[i].inputEm = DWORD(i);
            s.layers[i].Hs = WORD(windows[i].x());
            s.layers[i].Vs = WORD(windows[i].y());
            s.layers[i].Hact = WORD(windows[i].width());
            s.layers[i].Vact = WORD(windows[i].height());
        }
        // The state written above is shown first; the output refresh then redraws the canvas at
        // 1920 x 1080, and the press selects layer 0 before the grab.
        rig.showState();
        rig.output(1920, 1080);
        rig.clickCell(0);
        QCoreApplication::processEvents();
        QVERIFY(rig.page.grab().save(QStringLiteral("%1/led152s_layer.png").arg(dir)));
    }
}

QTEST_MAIN(TestLed152sPages)
#include "tst_led152spages.moc"
