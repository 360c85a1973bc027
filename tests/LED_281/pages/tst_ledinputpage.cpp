// The LED input page (tiles, settings panel, EDID and crop sections) on a real LED device side.

#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include "O_PaintCell/paintcellctrl.h"
#include "dragpayload.h"
#include "pages/ediddlg.h"
#include "pages/imagecrop.h"
#include "inputsrccomponent.h"
#include "pages/kav_inputsetdlg.h"
#include "pages/kav_inputsrcdlg.h"
#include "led281info.h"
#include "ledcommands.h"
#include "ledpagerig.h"
#include "sectionheader.h"
#include "shots.h"
#include "widgetevents.h"

using namespace LedCode;

namespace {

using Rig = LedPageRig<KAV_InputSrcDlg>;

// Returns a reference to the input-page rules held in the LED_281 plug-in's info. Every rig built
// without explicit rules uses them.
const LedInputPageRules &Led281Rules()
{
    return Led281::Info().inputPage;
}

// Another plug-in's page: five tiles in rows of two, a wider panel, no crop section.
LedInputPageRules OtherRules()
{
    // Every field set below differs from what the tests expect of LED_281: LED_281 has nine tiles
    // in rows of three and a crop section.
    LedInputPageRules r;
    r.tiles = 5;
    r.gridColumns = 2;
    r.panelWidth = 310;
    r.cropSection = false;
    // With this value the EDID section stays visible after an EDID refresh for the current input.
    // edidSectionHidesOnlyForTheCurrentInput checks this for input 4.
    r.edidHiddenAbove = -1;
    return r;
}

// Each test builds its page here. The profile picks the device variant: the editability rows give
// "G281" eight inputs and "GX81" nine. The rules decide the tiles, the grid columns, the panel
// width and the sections.
std::unique_ptr<Rig> MakeRig(const QString &profile = QStringLiteral("G281"),
                             const LedInputPageRules &rules = Led281Rules())
{
    return std::make_unique<Rig>(profile, 0, std::initializer_list<unsigned int>{0, 3},
                                 Rig::Show::AtPageSize, rules);
}

// A request as "Type,subType" with the input it names.
struct Sent {
    // The request's type and subtype, printed first by Text.
    unsigned int type;
    unsigned int sub;
    // The input index read from the request's payload, or -1 when the request carries no input.
    int input;
};

// For type 2, subtype 17 and input 2 this gives "2,17 #2", the form the expected request lists in
// the data rows use.
QString Text(const Sent &s)
{
    return QStringLiteral("%1,%2 #%3").arg(s.type).arg(s.sub).arg(s.input);
}

// Every widget the page's layout (and the layouts inside it) places.
void LaidOut(QLayout *layout, QList<QWidget *> *widgets, int *items)
{
    // The walk descends into nested layouts but not into the layouts of the widgets it finds. Each
    // item, whether widget, sub-layout or spacer, adds one to the count, so the count shows items
    // left behind that the widget set alone would miss.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        ++*items;
        if (item->widget())
            *widgets << item->widget();
        else if (item->layout())
            LaidOut(item->layout(), widgets, items);
    }
}

// A set ignores order and duplicates, so the comparisons check exactly which widgets are placed.
// The optional count lets a caller also compare how many items the layouts hold.
QSet<QWidget *> LaidOut(QWidget *page, int *items = nullptr)
{
    QList<QWidget *> widgets;
    int count = 0;
    LaidOut(page->layout(), &widgets, &count);
    if (items)
        *items = count;
    QSet<QWidget *> set(widgets.begin(), widgets.end());
    return set;
}

// Returns a point ten pixels below the centre of the tile's frame. Both the click and drag helpers
// press here.
QPoint Inside(InputSrcComponent *tile)
{
    // Tiles shown by a refresh are placed once the pending layout requests are handled.
    QCoreApplication::processEvents();
    return tile->TileFrame()->geometry().center() + QPoint(0, 10);
}

// Press and release land on the same point with no move in between, so the tile takes this as a
// click. The drag test moves 40 pixels instead.
void Click(InputSrcComponent *tile)
{
    kavtest::press(tile, Inside(tile));
    kavtest::release(tile, Inside(tile));
}

// Input `idx` reported by the device as `kind`, and its tile shown as the device answers.
void Report(Rig &rig, int idx, int kind)
{
    // The kind has to be accepted before the page is refreshed. A refused kind fails the test.
    QVERIFY(rig.device->analyzer()->SetInputKind(idx, kind));
    // FreshUI takes the input index through a pointer, so it is copied into a local first.
    int input = idx;
    rig.device->analyzer()->FreshUI(ReqInput, ReqInputQuery, &input);
}

// The LED canvas taking drops as it would from a real drag.
struct DropCanvas : OPaintCell::PaintCellCtrl {
    using OPaintCell::PaintCellCtrl::dropEvent;
};

} // namespace

// Each slot ending in _data supplies the rows for the slot of the same name without the suffix.
// QtTest runs the test once per row.
class TestLedInputPage : public QObject
{
    Q_OBJECT
private slots:
    void tileShowsTheDevicesReport();
    void clickByMode_data();
    void clickByMode();
    void layerRefreshSelectsItsInput_data();
    void layerRefreshSelectsItsInput();
    void modesLeaveExactlyTheirWidgets_data();
    void modesLeaveExactlyTheirWidgets();
    void selectionHidesEveryTile();
    void editabilityIsTheDevicesAnswer_data();
    void editabilityIsTheDevicesAnswer();
    void edidResetThenAccept();
    void edidFieldsRefuseWhatTheyCannotHold_data();
    void edidFieldsRefuseWhatTheyCannotHold();
    void edidSectionHidesOnlyForTheCurrentInput();
    void cropSendsTheEditsAsTheyStand();
    void cropRefreshSetsWithoutSending();
    void sectionTogglesDoNotFold();
    void tileDraggedOntoTheCanvasOpensALayer();
    void pictures();
};

// Tile 2 stays hidden until the device reports input 2.
void TestLedInputPage::tileShowsTheDevicesReport()
{
    auto rig = MakeRig();
    InputSrcComponent *tile = rig->page.Tile(2);
    QVERIFY(tile->isHidden());
    rig->state().inputs[2].Hact = 1920;
    rig->state().inputs[2].Vact = 1080;
    rig->state().inputs[2].Freq = 5994;
    Report(*rig, 2, 4);
    QVERIFY(!tile->isHidden());
    // With kind 4 the device names input 2 "HDMI-1" and gives it input type 2.
    QCOMPARE(tile->NameLabel()->text(), QStringLiteral("HDMI-1"));
    QCOMPARE(tile->InputType(), 2);
    QVERIFY(tile->SignalLabel()->text().contains(QStringLiteral("1920")));
    // A rename lives in its tile only; the device's next report brings its name back.
    tile->SetRenameText(QStringLiteral("Stage left"));
    // The rename is only shown in the tile and signalled. No command reaches the device, and the
    // following report overwrites the renamed label.
    emit tile->SigRenameInputSrc(2, QStringLiteral("Stage left"));
    QCOMPARE(rig->cmds.count(), 0);
    Report(*rig, 2, 4);
    QCOMPARE(tile->RenameLabel()->text(), QStringLiteral("HDMI-1"));
}

void TestLedInputPage::clickByMode_data()
{
    // Mode 0 is the grid with the settings panel, and mode 1 is the list.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<int>("clickedSignals");
    // The input the settings panel shows after the click. In the list row it stays at 0, the
    // panel's input before the click.
    QTest::addColumn<int>("panelInput");
    // Grid: the panel takes the input (crop, then EDID ask its kind), then the input's state
    // is asked for.
    QTest::newRow("grid") << 0 << QStringList{"2,17 #2", "2,17 #2", "2,0 #2"} << 0 << 2;
    // List: the layer page is told; the panel keeps its input.
    QTest::newRow("list") << 1 << QStringList{"2,0 #2"} << 1 << 0;
}

void TestLedInputPage::clickByMode()
{
    QFETCH(int, mode);
    QFETCH(QStringList, requests);
    QFETCH(int, clickedSignals);
    QFETCH(int, panelInput);
    auto rig = MakeRig();
    Report(*rig, 2, 4);
    rig->page.SetDisplayMode(mode);
    QSignalSpy clicked(&rig->page, &KAV_InputSrcDlg::SigClickInputSrc);
    QStringList sent;
    // The payload's type depends on the request. A kind query carries an InputKindQuery with the
    // index, other input requests carry a plain int, and any other request is logged with -1.
    rig->onRequest = [&](unsigned int t, unsigned int s, void *d) {
        if (t == ReqInput && s == ReqInputKind)
            sent << Text({t, s, int(static_cast<const InputKindQuery *>(d)->inputIndex)});
        else if (t == ReqInput)
            sent << Text({t, s, *static_cast<const int *>(d)});
        else
            sent << Text({t, s, -1});
    };
    QStringList refreshed;
    // Records each refresh the page receives as "type,subtype". Payloads are ignored.
    rig->onRefresh = [&](unsigned int t, unsigned int s, void *) {
        refreshed << QStringLiteral("%1,%2").arg(t).arg(s);
    };

    Click(rig->page.Tile(2));

    QCOMPARE(sent, requests);
    QCOMPARE(clicked.count(), clickedSignals);
    // The signal's first argument is the clicked input's index.
    if (clickedSignals)
        QCOMPARE(clicked.first().first().toInt(), 2);
    QCOMPARE(rig->page.SettingsPanel()->CurrentInput(), panelInput);
    // In both modes exactly the clicked tile is selected.
    for (int i = 0; i < rig->page.TileCount(); ++i)
        QCOMPARE(rig->page.Tile(i)->IsSelected(), i == 2);
    // The device answered the input query with the tile, the EDID and the crop at once.
    QCOMPARE(refreshed, QStringList({"3,3", "3,4", "3,22"}));
}

void TestLedInputPage::layerRefreshSelectsItsInput_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<unsigned int>("input");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<int>("selected");
    // A layer refresh selects the tile of the layer's input in either mode and asks the same three
    // requests a grid click asks. Inputs 9 and 0xFFFFFFFF lie past the tiles: no request is sent
    // and no tile is selected.
    QTest::newRow("list, input 5") << 1 << 5u << QStringList{"2,17 #5", "2,17 #5", "2,0 #5"} << 5;
    QTest::newRow("grid, input 8") << 0 << 8u << QStringList{"2,17 #8", "2,17 #8", "2,0 #8"} << 8;
    QTest::newRow("input past the tiles") << 1 << 9u << QStringList{} << -1;
    QTest::newRow("input far past the tiles") << 1 << 0xFFFFFFFFu << QStringList{} << -1;
}

void TestLedInputPage::layerRefreshSelectsItsInput()
{
    QFETCH(int, mode);
    QFETCH(unsigned int, input);
    QFETCH(QStringList, requests);
    QFETCH(int, selected);
    auto rig = MakeRig();
    rig->page.SetDisplayMode(mode);
    QStringList sent;
    rig->onRequest = [&](unsigned int t, unsigned int s, void *d) {
        // This logger assumes every request is either a kind query or an input request carrying an
        // int.
        sent << Text({t, s, s == ReqInputKind ? int(static_cast<const InputKindQuery *>(d)->inputIndex)
                                              : *static_cast<const int *>(d)});
    };
    LayerInfo_ST layer;
    layer.layerId = 1;
    layer.inputEm = input;
    // The layer refresh drives the page the way the layer page's report would.
    rig->page.FreshUI(FreshLayer, FreshLayerInfo, &layer);
    QCOMPARE(sent, requests);
    for (int i = 0; i < rig->page.TileCount(); ++i)
        QCOMPARE(rig->page.Tile(i)->IsSelected(), i == selected);
    // Selected is -1 for inputs past the tiles, so qMax(-1, 0) = 0 expects the panel to keep its
    // starting input 0.
    QCOMPARE(rig->page.SettingsPanel()->CurrentInput(), qMax(selected, 0));
}

void TestLedInputPage::modesLeaveExactlyTheirWidgets_data()
{
    QTest::addColumn<bool>("led281");
    QTest::newRow("LED_281: nine tiles in rows of three, crop") << true;
    QTest::newRow("five tiles in rows of two, EDID only") << false;
}

void TestLedInputPage::modesLeaveExactlyTheirWidgets()
{
    QFETCH(bool, led281);
    // The same checks run for both rule sets, so tile count, columns, panel width and crop section
    // all come from the rules and nothing is fixed to LED_281.
    const LedInputPageRules rules = led281 ? Led281Rules() : OtherRules();
    auto rig = MakeRig(QStringLiteral("G281"), rules);
    KAV_InputSrcDlg &page = rig->page;
    QCOMPARE(page.TileCount(), rules.tiles);
    QCOMPARE(page.SettingsPanel()->CropPanel() != nullptr, rules.cropSection);
    QSet<QWidget *> tiles;
    for (int i = 0; i < page.TileCount(); ++i)
        tiles << page.Tile(i);
    // List mode places only the tiles and the title bar. Grid mode adds the settings panel.
    const QSet<QWidget *> list = tiles + QSet<QWidget *>{page.TitleBar()};
    const QSet<QWidget *> grid = list + QSet<QWidget *>{page.SettingsPanel()};

    // The page starts in list mode, so this first walk records the list layout's item count.
    int listItems = 0;
    QCOMPARE(LaidOut(&page, &listItems), list);
    page.SetDisplayMode(0);
    QCOMPARE(LaidOut(&page), grid);
    QVERIFY(page.SettingsPanel()->isVisible());
    QCOMPARE(page.SettingsPanel()->maximumWidth(), rules.panelWidth);
    auto *gridLayout = page.layout()->findChild<QGridLayout *>();
    QVERIFY(gridLayout);
    // Tile i sits at row i / columns and column i % columns. With five tiles in two columns, tile
    // 4 is at row 2, column 0.
    for (int i = 0; i < rules.tiles; ++i) {
        int row = -1, column = -1, rs = 0, cs = 0;
        gridLayout->getItemPosition(gridLayout->indexOf(page.Tile(i)), &row, &column, &rs, &cs);
        QCOMPARE(row, i / rules.gridColumns);
        QCOMPARE(column, i % rules.gridColumns);
        // Tiles cannot be dragged in grid mode. The drag test confirms that no drag starts there.
        QVERIFY(!page.Tile(i)->IsDragEnabled());
    }
    page.SetDisplayMode(1);
    int againItems = 0;
    QCOMPARE(LaidOut(&page, &againItems), list);
    // Going back to list mode gives the same item count, so a round trip through grid mode leaves
    // no extra items in the layouts.
    QCOMPARE(againItems, listItems);
    QVERIFY(page.SettingsPanel()->isHidden());
    QVERIFY(page.Tile(0)->IsDragEnabled());
    // Only the grid's layout is left among the page's layouts: the ones taken out are gone.
    QVERIFY(!page.layout()->findChild<QGridLayout *>());
}

void TestLedInputPage::selectionHidesEveryTile()
{
    auto rig = MakeRig();
    // Eight tiles are shown before the selection, so hiding them is the selection's effect.
    for (int i = 0; i < 8; ++i)
        Report(*rig, i, 4);
    // The selected machine id reaches both the EDID and the crop panel.
    rig->select(23);
    for (int i = 0; i < rig->page.TileCount(); ++i)
        QVERIFY(rig->page.Tile(i)->isHidden());
    QCOMPARE(rig->page.SettingsPanel()->EdidPanel()->MachineId(), 23u);
    QCOMPARE(rig->page.SettingsPanel()->CropPanel()->MachineId(), 23u);
}

void TestLedInputPage::editabilityIsTheDevicesAnswer_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("deviceAnswers");
    QTest::addColumn<bool>("editable");
    // The same kind number can lock or leave open depending on the profile. Kind 10 locks on G281
    // and stays editable on GX81. Kind 12 locks on GX81.
    QTest::newRow("eight inputs, kind 10 (SDI-1)") << "G281" << 10 << true << false;
    QTest::newRow("eight inputs, kind 11 (OPT-1)") << "G281" << 11 << true << true;
    QTest::newRow("nine inputs, kind 12 (SDI-1)") << "GX81" << 12 << true << false;
    QTest::newRow("nine inputs, kind 10 (DP-3)") << "GX81" << 10 << true << true;
    QTest::newRow("no device answering") << "G281" << 10 << false << true;
}

void TestLedInputPage::editabilityIsTheDevicesAnswer()
{
    QFETCH(QString, profile);
    QFETCH(int, kind);
    QFETCH(bool, deviceAnswers);
    QFETCH(bool, editable);
    auto rig = MakeRig(profile);
    KAV_InputSetDlg *panel = rig->page.SettingsPanel();
    QVERIFY(rig->device->analyzer()->SetInputKind(3, kind));
    panel->SetInputId(3);
    if (!deviceAnswers) {
        // Locked while the device answered; unanswered, the fields open again.
        QVERIFY(!panel->EdidPanel()->Edit(0)->isEnabled());
        // Kind 10 locks input 3 while the device is selected. Clearing the selection and setting
        // the same input again shows the fields opening.
        rig->deviceSelected = false;
        panel->SetInputId(3);
    }
    for (QWidget *w : panel->EdidPanel()->EdidControls())
        QCOMPARE(w->isEnabled(), editable);
    ImageCrop *crop = panel->CropPanel();
    // The six crop edits follow the EDID fields, while the crop switch stays enabled in every row.
    for (int row = 0; row < 6; ++row)
        QCOMPARE(crop->Edit(row)->isEnabled(), editable);
    QVERIFY(crop->Switch()->isEnabled());

    // An input past the tiles changes nothing and asks nothing.
    QStringList sent;
    rig->onRequest = [&](unsigned int t, unsigned int s, void *) {
        sent << QStringLiteral("%1,%2").arg(t).arg(s);
    };
    // Input 9 is past the tiles. Both panels keep input 3 and their enabled state, and no request
    // goes out.
    panel->EdidPanel()->SetCurInput(9);
    crop->SetCurInput(9);
    QVERIFY(sent.isEmpty());
    QCOMPARE(panel->EdidPanel()->CurrentInput(), 3);
    QCOMPARE(crop->CurrentInput(), 3);
    QCOMPARE(panel->EdidPanel()->Edit(0)->isEnabled(), editable);
}

void TestLedInputPage::edidResetThenAccept()
{
    auto rig = MakeRig();
    Report(*rig, 4, 4);
    rig->page.SetDisplayMode(0);
    // In grid mode the click moves the settings panel to input 4, as clickByMode shows for input
    // 2.
    Click(rig->page.Tile(4));
    EdidDlg *edid = rig->page.SettingsPanel()->EdidPanel();
    QStringList refreshed;
    rig->onRefresh = [&](unsigned int t, unsigned int s, void *) {
        refreshed << QStringLiteral("%1,%2").arg(t).arg(s);
    };
    rig->cmds.clear();

    // Reset brings exactly one EDID refresh ("3,4", the pair seen after a grid click) and sends
    // one EDID command.
    QTest::mouseClick(edid->ResetButton(), Qt::LeftButton);
    QCOMPARE(refreshed, QStringList{"3,4"});
    const QStringList shown{edid->Edit(0)->text(), edid->Edit(1)->text(), edid->Edit(2)->text(),
                            edid->Edit(3)->text(), edid->Edit(4)->text()};
    QCOMPARE(shown, QStringList({"1920", "1080", "60", "272", "32"}));
    QCOMPARE(rig->cmds.count(), 1);
    QCOMPARE(rig->cmds.last().command, DWORD(CmdEdid));

    // A two-decimal frame rate is kept as typed.
    kavtest::typeInto(edid->Edit(2), QStringLiteral("59.94"));
    QCOMPARE(edid->Edit(2)->text(), QStringLiteral("59.94"));
    rig->cmds.clear();
    // Accept sends one EDID command. Byte 0 holds the input index, and the later slices are
    // compared with the device's byte layout at fixed offsets.
    QTest::mouseClick(edid->AcceptButton(), Qt::LeftButton);
    QCOMPARE(rig->cmds.count(), 1);
    const CmdRecorder::Entry &sent = rig->cmds.last();
    QCOMPARE(sent.command, DWORD(CmdEdid));
    QCOMPARE(BYTE(sent.bytes.at(0)), BYTE(4));
    QCOMPARE(sent.bytes.mid(2, 2), QByteArray::fromHex("8007"));
    QCOMPARE(sent.bytes.mid(6, 2), QByteArray::fromHex("6a17"));
    QCOMPARE(sent.bytes.mid(8, 4), QByteArray::fromHex("10012000"));
}

void TestLedInputPage::edidFieldsRefuseWhatTheyCannotHold_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("sentValue");   // the record's field after the fit request
    // The frame rate is kept to two decimals and stored times 100: "59.945" keeps "59.94" and
    // sends 5994. "20.06" must give 2006 and not 2005.
    QTest::newRow("FPS: a third decimal") << 2 << "59.945" << "59.94" << 5994;
    QTest::newRow("FPS: 20.06 rounds, not truncates") << 2 << "20.06" << "20.06" << 2006;
    // Hact keeps at most four digits, so "123456" keeps "1234".
    QTest::newRow("Hact: above 9999") << 0 << "123456" << "1234" << 1234;
    QTest::newRow("Hblank: up to 65535") << 3 << "65535" << "65535" << 65535;
    QTest::newRow("Hblank: no more") << 3 << "655350" << "65535" << 65535;
}

void TestLedInputPage::edidFieldsRefuseWhatTheyCannotHold()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(int, sentValue);
    auto rig = MakeRig();
    rig->deviceSelected = false;   // the record as the page built it, not as the device fits it
    rig->page.SetDisplayMode(0);
    EdidDlg *edid = rig->page.SettingsPanel()->EdidPanel();
    edid->AdvanceButton()->click();
    QVector<InputEdidInfo> fits;
    // Only fit requests are kept. Each accepted edit is expected to bring exactly one.
    rig->onRequest = [&](unsigned int t, unsigned int, void *d) {
        if (t == ReqEdidLimit)
            fits << *static_cast<const InputEdidInfo *>(d);
    };
    kavtest::typeInto(edid->Edit(row), typed);
    QCOMPARE(edid->Edit(row)->text(), kept);
    QCOMPARE(fits.size(), 1);
    // The fields are listed in edit-row order, so fields[row] is the one the typed row fills.
    const WORD fields[] = {fits[0].Hact, fits[0].Vact, fits[0].Freq, fits[0].Hblank,
                           fits[0].Vblank};
    QCOMPARE(int(fields[row]), sentValue);
}

void TestLedInputPage::edidSectionHidesOnlyForTheCurrentInput()
{
    auto rig = MakeRig();
    rig->page.SetDisplayMode(0);
    KAV_InputSetDlg *panel = rig->page.SettingsPanel();
    panel->SetInputId(2);
    InputEdidInfo other;
    other.inputIndex = 7;
    // With the LED_281 rules, an EDID refresh for input 7 leaves the section shown while the panel
    // is on input 2.
    rig->page.FreshUI(FreshInput, FreshInputEdid, &other);
    QVERIFY(panel->EdidPanel()->isVisible());

    panel->SetInputId(7);
    rig->page.FreshUI(FreshInput, FreshInputEdid, &other);
    // The same refresh hides the section once input 7 is the panel's input.
    QVERIFY(panel->EdidPanel()->isHidden());
    panel->SetInputId(5);
    InputEdidInfo shown;
    shown.inputIndex = 5;
    shown.Hact = 1280;
    // For current input 5 the section stays shown and takes the record's values into its fields.
    rig->page.FreshUI(FreshInput, FreshInputEdid, &shown);
    QVERIFY(panel->EdidPanel()->isVisible());
    QCOMPARE(panel->EdidPanel()->Edit(0)->text(), QStringLiteral("1280"));

    // A plug-in that shows EDID for every input never hides it.
    auto other152 = MakeRig(QStringLiteral("G481"), OtherRules());
    other152->page.SettingsPanel()->SetInputId(4);
    InputEdidInfo four;
    four.inputIndex = 4;
    other152->page.SetDisplayMode(0);
    // With OtherRules the section stays visible after an EDID refresh for the current input.
    other152->page.FreshUI(FreshInput, FreshInputEdid, &four);
    QVERIFY(other152->page.SettingsPanel()->EdidPanel()->isVisible());
}

void TestLedInputPage::cropSendsTheEditsAsTheyStand()
{
    auto rig = MakeRig();
    Report(*rig, 2, 4);
    // The crop stored for input 2 is what the panel shows after the tile is clicked.
    InputCropInfo &stored = rig->state().inputs[2].crop;
    stored.inputIndex = 2;
    stored.Hpos = 10;
    stored.Vpos = 20;
    stored.Hact = 1280;
    stored.Vact = 720;
    stored.HRange = 1920;
    stored.VRange = 1080;
    rig->page.SetDisplayMode(0);
    Click(rig->page.Tile(2));
    ImageCrop *crop = rig->page.SettingsPanel()->CropPanel();
    QCOMPARE(crop->Edit(3)->text(), QStringLiteral("720"));
    crop->Edit(0)->setText(QStringLiteral("99"));   // shown, never confirmed

    QVector<InputCropInfo> sent;
    rig->onRequest = [&](unsigned int t, unsigned int, void *d) {
        if (t == ReqCrop)
            sent << *static_cast<const InputCropInfo *>(d);
    };
    rig->cmds.clear();
    // Toggling the switch sends one crop request with OnOff 1 and the edits' current texts,
    // including the unconfirmed 99. It also sends exactly one crop command.
    QTest::mouseClick(crop->Switch(), Qt::LeftButton);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].inputIndex, 2);
    QCOMPARE(int(sent[0].OnOff), 1);
    const QVector<int> values{sent[0].Hpos, sent[0].Vpos, sent[0].Hact,
                              sent[0].Vact, sent[0].HRange, sent[0].VRange};
    QCOMPARE(values, QVector<int>({99, 20, 1280, 720, 1920, 1080}));
    QCOMPARE(rig->cmds.withCommand(CmdCrop).size(), 1);

    // A confirmed edit goes out with the switch as it stands.
    kavtest::typeInto(crop->Edit(5), QStringLiteral("1000"));
    QCOMPARE(sent.size(), 2);
    QCOMPARE(int(sent[1].OnOff), 1);
    QCOMPARE(int(sent[1].VRange), 1000);
}

void TestLedInputPage::cropRefreshSetsWithoutSending()
{
    auto rig = MakeRig();
    rig->page.SetDisplayMode(0);
    rig->page.SettingsPanel()->SetInputId(2);
    ImageCrop *crop = rig->page.SettingsPanel()->CropPanel();
    int requests = 0;
    rig->onRequest = [&](unsigned int, unsigned int, void *) { ++requests; };
    rig->cmds.clear();
    InputCropInfo rec;
    rec.inputIndex = 2;
    rec.OnOff = 1;
    rec.Hpos = 7;
    // A crop refresh for the panel's input 2 sets the switch and fields.
    rig->page.FreshUI(FreshInput, FreshInputCrop, &rec);
    QVERIFY(crop->Switch()->isChecked());
    QCOMPARE(crop->Edit(0)->text(), QStringLiteral("7"));
    // Another input's record changes nothing.
    InputCropInfo other;
    other.inputIndex = 3;
    rig->page.FreshUI(FreshInput, FreshInputCrop, &other);
    QVERIFY(crop->Switch()->isChecked());
    // Neither refresh sent a request or a command.
    QCOMPARE(requests, 0);
    QCOMPARE(rig->cmds.count(), 0);
}

void TestLedInputPage::sectionTogglesDoNotFold()
{
    auto rig = MakeRig();
    rig->page.SetDisplayMode(0);
    KAV_InputSetDlg *panel = rig->page.SettingsPanel();
    // Both section toggles start checked and uncheck on a click.
    for (SectionHeader *header : {panel->EdidHeader(), panel->CropHeader()}) {
        QVERIFY(header->Toggle()->isChecked());
        QTest::mouseClick(header->Toggle(), Qt::LeftButton);
        QVERIFY(!header->Toggle()->isChecked());
    }
    // Unchecking the toggles hides neither panel and sends no command.
    QVERIFY(panel->EdidPanel()->isVisible());
    QVERIFY(panel->CropPanel()->isVisible());
    QCOMPARE(rig->cmds.count(), 0);
}

void TestLedInputPage::tileDraggedOntoTheCanvasOpensALayer()
{
    auto rig = MakeRig();
    Report(*rig, 6, 4);
    InputSrcComponent *tile = rig->page.Tile(6);
    // A canvas outside the page takes the drop. Its dropEvent is made public by DropCanvas.
    DropCanvas canvas;
    canvas.resize(800, 500);
    QSignalSpy opened(&canvas, &DropCanvas::SigLayerCellOnOff);
    QSignalSpy input(&canvas, &DropCanvas::SigLayerInputSrcChange);
    bool accepted = false;
    // The runner stands in for running the drag: it hands the drag's mime data to the canvas as a
    // drop at (200, 150) and returns the canvas's chosen action.
    DragPayload::setRunner([&](QDrag &drag, Qt::DropActions actions) {
        QDropEvent drop(QPointF(200, 150), actions, drag.mimeData(), Qt::LeftButton,
                        Qt::NoModifier);
        canvas.dropEvent(&drop);
        accepted = drop.isAccepted();
        return drop.dropAction();
    });
    const QPoint from = Inside(tile);
    kavtest::press(tile, from);
    // A 40-pixel move while pressed starts the drag in list mode, the page's starting mode.
    kavtest::move(tile, from + QPoint(40, 0));
    kavtest::release(tile, from + QPoint(40, 0));
    // The runner is cleared because it captures this canvas and these locals, which go out of
    // scope when the test ends.
    DragPayload::setRunner({});

    QVERIFY(accepted);
    QCOMPARE(input.count(), 1);
    // Arguments 1 and 2 of the input signal both carry input 6, and the on/off signal opens the
    // layer.
    QCOMPARE(input.first().at(1).toInt(), 6);
    QCOMPARE(input.first().at(2).toInt(), 6);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().at(1).toBool(), true);
    // A drag is no click: no input query went out.
    QCOMPARE(rig->cmds.count(), 0);

    // In grid mode the tiles are not dragged.
    rig->page.SetDisplayMode(0);
    bool dragged = false;
    // This runner only records that a drag started.
    DragPayload::setRunner([&](QDrag &, Qt::DropActions) {
        dragged = true;
        return Qt::IgnoreAction;
    });
    kavtest::press(tile, Inside(tile));
    kavtest::move(tile, Inside(tile) + QPoint(40, 0));
    kavtest::release(tile, Inside(tile) + QPoint(40, 0));
    DragPayload::setRunner({});
    QVERIFY(!dragged);
}

void TestLedInputPage::pictures()
{
    // The test is skipped when no screenshot directory is given.
    KAV_SHOT_DIR_OR_SKIP(dir);
    auto rig = MakeRig();
    // DVI-1 to 4, HDMI-1 to 3, DP-1 on the eight inputs of the device.
    const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < 8; ++i) {
        rig->state().inputs[i].Hact = 1920;
        rig->state().inputs[i].Vact = 1080;
        rig->state().inputs[i].Freq = 6000;
        Report(*rig, i, kinds[i]);
    }
    rig->page.SetDisplayMode(0);
    // Input 4 is selected in grid mode and its EDID is reset, so the first picture shows the
    // filled panel.
    Click(rig->page.Tile(4));
    rig->page.SettingsPanel()->EdidPanel()->AdvanceButton()->click();
    rig->page.SettingsPanel()->EdidPanel()->ResetButton()->click();
    rig->page.resize(1400, 900);
    QCoreApplication::processEvents();
    QVERIFY(rig->page.grab().save(QDir(dir).filePath(QStringLiteral("led_input_grid.png"))));
    // The column beside the layer canvas, as wide as the view makes it.
    rig->page.SetDisplayMode(1);
    // A fixed narrow size makes the list picture look like the column beside the canvas.
    rig->page.setFixedSize(220, 900);
    QCoreApplication::processEvents();
    QVERIFY(rig->page.grab().save(QDir(dir).filePath(QStringLiteral("led_input_list.png"))));
}

// Provides main, which creates the application object the widgets need and runs every slot in
// declaration order.
QTEST_MAIN(TestLedInputPage)
#include "tst_ledinputpage.moc"
