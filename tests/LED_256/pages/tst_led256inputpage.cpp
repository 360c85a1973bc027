// The LED_256 INPUT page (five tiles, the EDID, window and picture sections) and its window
// form of the layer configuration section, on a real LED_256 device side.

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include "inputsrccomponent.h"
#include "led256info.h"
#include "led_256_mdata.h"
#include "ledcommands.h"
#include "ledpagerig.h"
#include "leyerimagestlg.h"
#include "neoslidercomb.h"
#include "pages/ediddlg.h"
#include "pages/kav_inputsetdlg.h"
#include "pages/kav_inputsrcdlg.h"
#include "pages/layercfgdlg.h"
#include "sectionheader.h"
#include "shots.h"
#include "widgetevents.h"

using namespace LedCode;

namespace {

const BYTE kMac[6] = {1, 2, 3, 4, 5, 30};

// A device as the model makes it at discovery: its five input cells reset.
std::unique_ptr<LED_MData> MakeDevice()
{
    auto device = std::make_unique<LED_256_MData>(QStringLiteral("10.0.0.30"), kMac, 10, 30);
    device->ClearInputTiming();
    return device;
}

// The input list gets Types 0 and 3 from the view, as LED_256's refresh table gives them.
using ListRig = LedPageRig<KAV_InputSrcDlg>;
std::unique_ptr<ListRig> MakeListRig()
{
    auto rig = std::make_unique<ListRig>(MakeDevice(), std::initializer_list<unsigned int>{0, 3},
                                         ListRig::Show::AtPageSize, Led256::Info().inputPage);
    // The cells the device told of before the page existed.
    for (int i = 0; i < 5; ++i) {
        InputSrcInfo_ST cell;
        cell.inputIndex = i;
        cell.name = rig->device->analyzer()->GetInputName(unsigned(i));
        rig->page.FreshUI(FreshInput, FreshInputSource, &cell);
    }
    rig->page.SetDisplayMode(0);
    return rig;
}

// The window form alone, given the input refreshes as the settings panel passes them.
using CfgRig = LedPageRig<LayerCfgDlg>;
std::unique_ptr<CfgRig> MakeCfgRig()
{
    return std::make_unique<CfgRig>(MakeDevice(), std::initializer_list<unsigned int>{3},
                                    CfgRig::Show::No, LedCfgForm::InputWindow);
}

void Ask(LED_MData &device, int input)
{
    device.analyzer()->FreshUI(ReqInput, ReqInputQuery, &input);
}

void Click(InputSrcComponent *tile)
{
    QCoreApplication::processEvents();
    const QPoint at = tile->TileFrame()->geometry().center() + QPoint(0, 10);
    kavtest::press(tile, at);
    kavtest::release(tile, at);
}

QStringList Texts(const LayerCfgDlg &cfg)
{
    QStringList out;
    for (int f = 0; f < LayerCfgDlg::FieldCount; ++f)
        out << cfg.Edit(f)->text();
    return out;
}

void SetTexts(LayerCfgDlg &cfg, const QStringList &texts)
{
    for (int f = 0; f < LayerCfgDlg::FieldCount; ++f)
        cfg.Edit(f)->setText(texts.value(f));
}

// The first 14 parameter bytes of a window command: input, on, six little-endian words.
QByteArray WindowBytes(int input, bool on, std::initializer_list<int> words)
{
    QByteArray b;
    b.append(char(input)).append(char(on ? 1 : 0));
    for (int w : words)
        b.append(char(w & 0xFF)).append(char((w >> 8) & 0xFF));
    return b;
}

// A request as "Type,subType".
struct Seen {
    QStringList requests;
    QStringList refreshes;
};

} // namespace

class TestLed256InputPage : public QObject
{
    Q_OBJECT
private slots:
    void windowFitsItsRange_data();
    void windowFitsItsRange();
    void typedEditSendsTheWindowOnceAndTheSwitchWaits();
    void resetSendsTheWholeRangeForTheShownSlot();
    void canvasMovesCarryTheInputTheDeviceNamed();
    void pictureRefreshSetsSlidersAndMovesSendAllFour();
    void pictureSendsNothingUntilAnInputIsNamed();
    void edidSectionFollowsInputAndFlag_data();
    void edidSectionFollowsInputAndFlag();
    void netInputLocksEdid();
    void selectingAnInputAsksForItsFourRecords();
    void gridOfFiveTilesBesideThreeSections();
    void selectionKeepsTheTiles();
    void switchedInputAndReselectionSelectAndAsk();
    void sectionsFold();
    void shot();
};

void TestLed256InputPage::windowFitsItsRange_data()
{
    QTest::addColumn<QStringList>("typed");    // Hpos, Vpos, Hact, Vact, HRange, VRange
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QStringList>("shown");    // the fields afterwards (= what was sent)

    const auto L = [](std::initializer_list<const char *> v) {
        QStringList out;
        for (const char *s : v)
            out << QString::fromLatin1(s);
        return out;
    };
    QTest::newRow("past the end, shortened")
        << L({"100", "0", "1920", "1080", "1920", "1080"}) << true
        << L({"100", "0", "1820", "1080", "1920", "1080"});
    QTest::newRow("outside the range, moved back")
        << L({"2000", "0", "1000", "1080", "1920", "1080"}) << true
        << L({"920", "0", "1000", "1080", "1920", "1080"});
    QTest::newRow("wider than the range, dropped")
        << L({"2000", "0", "2500", "1080", "1920", "1080"}) << false
        << L({"2000", "0", "2500", "1080", "1920", "1080"});
    QTest::newRow("fits across, too tall: nothing written back")
        << L({"100", "2000", "1920", "2500", "1920", "1080"}) << false
        << L({"100", "2000", "1920", "2500", "1920", "1080"});
    QTest::newRow("vertical fit too")
        << L({"0", "1000", "1920", "1080", "1920", "1080"}) << true
        << L({"0", "1000", "1920", "80", "1920", "1080"});
    QTest::newRow("all empty")
        << L({"", "", "", "", "", ""}) << true << L({"0", "0", "0", "0", "0", "0"});
}

void TestLed256InputPage::windowFitsItsRange()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, sent);
    QFETCH(QStringList, shown);

    auto rig = MakeCfgRig();
    Ask(*rig->device, 2);   // (3, 6) of input 2 makes it the window's slot
    QCOMPARE(rig->page.WindowSlot(), 2);
    // Kept so the rows where nothing is sent can check that input 2's stored window keeps its old
    // Hpos and Hact.
    const LayerParam_ST before = rig->state().inputs[2].window;
    // Turning the switch on only arms the window: the count check right after requires that the
    // click alone writes no command.
    rig->page.Switch()->click();   // on: sends nothing by itself
    QCOMPARE(rig->cmds.count(), 0);

    SetTexts(rig->page, typed);
    // Calls the form's edit-finished handler directly, so every row runs the same fit rules on the
    // six typed fields at once.
    rig->page.On_SigUIRefreshrMosiacData();

    // Example rows: Hpos 100 with Hact 1920 in HRange 1920 ends at 2020, so Hact is cut to 1820;
    // Hpos 2000 with Hact 1000 is moved back to 1920 - 1000 = 920; Hact 2500 wider than 1920
    // cannot fit and is dropped; Vpos 1000 with Vact 1080 in VRange 1080 gives Vact 80; empty
    // fields read as 0.
    QCOMPARE(Texts(rig->page), shown);
    const auto windows = rig->cmds.withCommand(CmdLayerWindow);
    if (!sent) {
        QCOMPARE(rig->cmds.count(), 0);
        const LayerParam_ST &after = rig->state().inputs[2].window;
        QCOMPARE(after.Hpos, before.Hpos);
        QCOMPARE(after.Hact, before.Hact);
        return;
    }
    QCOMPARE(windows.size(), 1);
    QList<int> words;
    for (const QString &s : shown)
        words << s.toInt();
    // Only the 14 bytes that WindowBytes builds are compared; any bytes after them are not
    // checked.
    QCOMPARE(windows.first().bytes.left(14),
             WindowBytes(2, true, {words[0], words[1], words[2], words[3], words[4], words[5]}));
    const LayerParam_ST &w = rig->state().inputs[2].window;
    QCOMPARE(int(w.Hpos), words[0]);
    QCOMPARE(int(w.Hact), words[2]);
    QCOMPARE(int(w.Vact), words[3]);
    // The VRange field is stored as Vorg, just as HRange is Horg, which is why words[5] is
    // compared with Vorg.
    QCOMPARE(int(w.Vorg), words[5]);
    QCOMPARE(w.OnOff, BYTE(1));
}

void TestLed256InputPage::typedEditSendsTheWindowOnceAndTheSwitchWaits()
{
    auto rig = MakeCfgRig();
    // Horg and Vorg fill the HRange and VRange fields, Hact and Vact the size fields, and Hpos and
    // Vpos stay 0, giving the six texts checked below.
    rig->state().inputs[1].window.Horg = 1920;
    rig->state().inputs[1].window.Vorg = 1080;
    rig->state().inputs[1].window.Hact = 1920;
    rig->state().inputs[1].window.Vact = 1080;
    Ask(*rig->device, 1);
    QCOMPARE(Texts(rig->page), QStringList({"0", "0", "1920", "1080", "1920", "1080"}));

    // A value past 65535 is never finished, and read with another field's edit it goes out
    // as 65535, not wrapped.
    kavtest::typeInto(rig->page.Edit(LayerCfgDlg::HRange), QStringLiteral("99999"));
    // The switch is still off here, so even a changed field sends nothing.
    QCOMPARE(rig->cmds.count(), 0);

    rig->page.Switch()->click();
    QCOMPARE(rig->cmds.count(), 0);
    kavtest::typeInto(rig->page.Edit(LayerCfgDlg::Hpos), QStringLiteral("100"));
    // Return, then the focus leaving: one request.
    rig->page.Edit(LayerCfgDlg::Hpos)->clearFocus();
    // Example: with HRange held at 65535, Hpos 100 plus Hact 1920 still fits, so Hact stays 1920
    // in the one command.
    QCOMPARE(rig->cmds.count(), 1);
    QCOMPARE(rig->cmds.last().bytes.left(14),
             WindowBytes(1, true, {100, 0, 1920, 1080, 65535, 1080}));

    kavtest::typeInto(rig->page.Edit(LayerCfgDlg::HRange), QStringLiteral("1920"));
    // Setting HRange back to 1920 makes 100 + 1920 overflow the range, so the second command
    // carries Hact 1820.
    QCOMPARE(rig->cmds.count(), 2);
    QCOMPARE(rig->cmds.last().bytes.left(14),
             WindowBytes(1, true, {100, 0, 1820, 1080, 1920, 1080}));
}

void TestLed256InputPage::resetSendsTheWholeRangeForTheShownSlot()
{
    auto rig = MakeCfgRig();
    // The window is stored as on with a non-zero Hpos, so the reset has something to undo and the
    // switch shows checked.
    rig->state().inputs[3].window.OnOff = 1;
    rig->state().inputs[3].window.Hpos = 7;
    Ask(*rig->device, 3);
    QVERIFY(rig->page.Switch()->isChecked());
    QCOMPARE(rig->page.WindowSlot(), 3);

    QTest::mouseClick(rig->page.ResetButton(), Qt::LeftButton);
    QCOMPARE(rig->cmds.count(), 1);
    QCOMPARE(rig->cmds.last().command, DWORD(CmdLayerWindow));
    QCOMPARE(rig->cmds.last().bytes.left(14),
             QByteArray::fromHex("0301" "0000" "0000" "8007" "3804" "8007" "3804"));
    QCOMPARE(Texts(rig->page), QStringList({"0", "0", "1920", "1080", "1920", "1080"}));
}

void TestLed256InputPage::canvasMovesCarryTheInputTheDeviceNamed()
{
    auto rig = MakeCfgRig();
    QVector<LayerInfo_ST> requests;
    // Only layer position requests are kept; any other request the form raises is ignored here.
    rig->onRequest = [&](unsigned int t, unsigned int s, void *d) {
        if (t == ReqLayer && s == ReqLayerPosition)
            requests << *static_cast<const LayerInfo_ST *>(d);
    };
    // The device reports a signal on input 1: the layer shows it, (3, 0) names it.
    rig->reply(RepInputSignal, QByteArray::fromHex("0101" "8007" "3804" "7017"));
    QCOMPARE(rig->page.InputIndex(), 1);

    // The last argument false gives no request; only the call with true sends the moved rectangle,
    // stamped with input 1.
    rig->page.On_SigMouseMoveLayerCell(0, QRect(10, 20, 300, 200), false);
    QVERIFY(requests.isEmpty());
    rig->page.On_SigMouseMoveLayerCell(0, QRect(10, 20, 300, 200), true);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().inputEm, DWORD(1));
    QCOMPARE(requests.first().Hs, WORD(10));
    QCOMPARE(requests.first().Hact, WORD(300));
    QCOMPARE(rig->state().layers[0].inputEm, DWORD(1));
}

void TestLed256InputPage::pictureRefreshSetsSlidersAndMovesSendAllFour()
{
    auto rig = MakeListRig();
    auto *picture = qobject_cast<Leyerimagestlg *>(rig->page.SettingsPanel()->PicturePanel());
    QVERIFY(picture);
    // The picture bytes of input 2 are written into the device state before the tile click, so the
    // section reads them when input 2 is selected.
    BYTE *block = rig->state().inputs[2].picture;
    block[Led::kPicContrast] = 40;
    block[Led::kPicSaturation] = 60;
    block[Led::kPicSharpness] = 10;
    block[Led::kPicHue] = 75;
    Click(rig->page.Tile(2));
    QCOMPARE(picture->CurrentInput(), 2);
    QCOMPARE(rig->cmds.count(), 0);
    // The sliders run in the order contrast, saturation, hue, sharpness, which is not the order of
    // the bytes in the command.
    const int want[] = {40, 60, 75, 10};   // contrast, saturation, hue, sharpness
    for (int i = 0; i < Leyerimagestlg::SliderCount; ++i)
        QCOMPARE(int(picture->SliderAt(i)->GetValue()), want[i]);

    // The operator moves the hue: one command with all four values of input 2.
    picture->SliderAt(Leyerimagestlg::Hue)->Slider()->setValue(30);
    QCOMPARE(rig->cmds.count(), 1);
    const QByteArray b = rig->cmds.last().bytes;
    QCOMPARE(rig->cmds.last().command, DWORD(CmdLayerPicture));
    // Byte offsets of the picture command: 0 is the input, 3 contrast, 4 sharpness, 5 hue and 10
    // saturation.
    QCOMPARE(int(BYTE(b[0])), 2);
    QCOMPARE(int(BYTE(b[3])), 40);
    QCOMPARE(int(BYTE(b[4])), 10);
    QCOMPARE(int(BYTE(b[5])), 30);
    QCOMPARE(int(BYTE(b[10])), 60);
    QCOMPARE(int(block[Led::kPicHue]), 30);

    // The picture refresh (0, 2) that follows a picture request leaves the section alone.
    LayerPicInfo other;
    other.pic.Contrast = 99;
    // A refresh that brings a contrast of 99 must leave the slider at 40 and the input at 2.
    rig->page.FreshUI(FreshLayer, FreshLayerPicture, &other);
    QCOMPARE(int(picture->SliderAt(Leyerimagestlg::Contrast)->GetValue()), 40);
    QCOMPARE(picture->CurrentInput(), 2);

    rig->cmds.clear();
    QTest::mouseClick(picture->RestoreButton(), Qt::LeftButton);
    QCOMPARE(rig->cmds.count(), 1);
    const QByteArray r = rig->cmds.last().bytes;
    QCOMPARE(int(BYTE(r[0])), 2);
    // Restore writes kRestoreValue at all four picture offsets for the current input, and the
    // sliders show that value too.
    for (int at : {3, 4, 5, 10})
        QCOMPARE(int(BYTE(r[at])), Leyerimagestlg::kRestoreValue);
    for (int i = 0; i < Leyerimagestlg::SliderCount; ++i)
        QCOMPARE(int(picture->SliderAt(i)->GetValue()), Leyerimagestlg::kRestoreValue);
}

void TestLed256InputPage::pictureSendsNothingUntilAnInputIsNamed()
{
    // The picture section alone, with no input named yet.
    LedPageRig<Leyerimagestlg> rig(MakeDevice(), {3}, LedPageRig<Leyerimagestlg>::Show::No);
    QSignalSpy sent(&rig.page, &Leyerimagestlg::SigFreshUI);
    QCOMPARE(rig.page.CurrentInput(), int(Leyerimagestlg::kNoInput));
    rig.page.SliderAt(Leyerimagestlg::Contrast)->Slider()->setValue(20);
    QTest::mouseClick(rig.page.RestoreButton(), Qt::LeftButton);
    // Moving a slider and pressing restore before any input is named emit no SigFreshUI at all.
    QCOMPARE(sent.count(), 0);
    QCOMPARE(rig.cmds.count(), 0);

    // The query for input 4 names the section's input; from then on one slider move sends one
    // command whose first byte is 4.
    Ask(*rig.device, 4);
    QCOMPARE(rig.page.CurrentInput(), 4);
    rig.page.SliderAt(Leyerimagestlg::Contrast)->Slider()->setValue(20);
    QCOMPARE(rig.cmds.count(), 1);
    QCOMPARE(int(BYTE(rig.cmds.last().bytes[0])), 4);
}

void TestLed256InputPage::edidSectionFollowsInputAndFlag_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("shown");
    QTest::newRow("DVI-1, flag 1") << 0 << 1 << true;
    QTest::newRow("HDMI-1, flag 1") << 1 << 1 << true;
    QTest::newRow("HDMI-1, flag 0") << 1 << 0 << false;
    QTest::newRow("DVI-1, flag 2") << 0 << 2 << false;
    QTest::newRow("VGA, flag 1") << 2 << 1 << false;
    QTest::newRow("USB, flag 1") << 4 << 1 << false;
}

void TestLed256InputPage::edidSectionFollowsInputAndFlag()
{
    QFETCH(int, input);
    QFETCH(int, flag);
    QFETCH(bool, shown);
    auto rig = MakeListRig();
    KAV_InputSetDlg *panel = rig->page.SettingsPanel();
    // Shown first by another input that has it, so the test sees a change either way.
    const int first = input == 0 ? 1 : 0;
    rig->state().inputs[first].edidInfo = 1;
    Click(rig->page.Tile(first));
    QVERIFY(panel->EdidHeader()->isVisibleTo(&rig->page));

    rig->state().inputs[input].edidInfo = BYTE(flag);
    // When the section shows, this width appears in the first EDID edit.
    rig->state().inputs[input].EdidHact = 1366;
    Click(rig->page.Tile(input));
    QCOMPARE(panel->EdidHeader()->isVisibleTo(&rig->page), shown);
    QCOMPARE(panel->EdidPanel()->isVisibleTo(&rig->page), shown);
    if (shown)
        QCOMPARE(panel->EdidPanel()->Edit(0)->text(), QStringLiteral("1366"));
    // The window and picture sections stay for every input.
    QVERIFY(panel->WindowPanel()->isVisibleTo(&rig->page));
    QVERIFY(panel->PicturePanel()->isVisibleTo(&rig->page));
}

void TestLed256InputPage::netInputLocksEdid()
{
    auto rig = MakeListRig();
    EdidDlg *edid = rig->page.SettingsPanel()->EdidPanel();
    const auto editable = [&] {
        for (int row = 0; row < 5; ++row) {
            if (!edid->Edit(row)->isEnabled())
                return false;
        }
        return edid->ResetButton()->isEnabled() && edid->AcceptButton()->isEnabled();
    };
    Click(rig->page.Tile(1));
    QVERIFY(editable());
    // SetInputKind must succeed; only the tile clicks after it show the lock.
    QVERIFY(rig->device->analyzer()->SetInputKind(1, 5));   // input 1 now a network input
    // Selecting another input and then input 1 again makes the panel read input 1 afresh.
    Click(rig->page.Tile(0));
    QVERIFY(editable());
    Click(rig->page.Tile(1));
    for (int row = 0; row < 5; ++row)
        QVERIFY(!edid->Edit(row)->isEnabled());
    QVERIFY(!edid->ResetButton()->isEnabled());
    QVERIFY(!edid->AcceptButton()->isEnabled());
    // Input 2 unlocks the section again, so the lock belongs only to the network input.
    Click(rig->page.Tile(2));
    QVERIFY(editable());
}

void TestLed256InputPage::selectingAnInputAsksForItsFourRecords()
{
    auto rig = MakeListRig();
    Seen seen;
    rig->onRequest = [&](unsigned int t, unsigned int s, void *d) {
        // Each entry records the queried input after '#', for example "2,0 #1" for input 1.
        if (t == ReqInput && s == ReqInputQuery)
            seen.requests << QStringLiteral("%1,%2 #%3").arg(t).arg(s).arg(*static_cast<int *>(d));
    };
    rig->onRefresh = [&](unsigned int t, unsigned int s, void *) {
        seen.refreshes << QStringLiteral("%1,%2").arg(t).arg(s);
    };
    rig->state().inputs[1].Hact = 1920;
    rig->state().inputs[1].Vact = 1080;
    rig->state().inputs[1].Freq = 6000;
    rig->state().inputs[1].signal = 1;
    rig->state().inputs[1].window.Hact = 1280;
    // One click sends one query and then the four refreshes in the fixed order checked below.
    Click(rig->page.Tile(1));
    QCOMPARE(seen.requests, QStringList{QStringLiteral("2,0 #1")});
    QCOMPARE(seen.refreshes, QStringList({"3,3", "3,4", "3,6", "3,2"}));
    QVERIFY(rig->page.Tile(1)->IsSelected());
    QVERIFY(!rig->page.Tile(0)->IsSelected());
    QCOMPARE(rig->page.SettingsPanel()->CurrentInput(), 1);
    QCOMPARE(rig->page.SettingsPanel()->WindowPanel()->Edit(LayerCfgDlg::Hact)->text(),
             QStringLiteral("1280"));
    QVERIFY(rig->page.Tile(1)->SignalLabel()->text().contains(QStringLiteral("1920")));

    // A cell record for an input the page has no tile for changes no tile.
    QStringList names;
    for (int i = 0; i < 5; ++i)
        names << rig->page.Tile(i)->NameLabel()->text();
    InputSrcInfo_ST stray;
    stray.inputIndex = 5;
    stray.name = QStringLiteral("NET");
    // Index 5 has no tile, so the names of all five tiles stay and no sixth tile is made.
    rig->page.FreshUI(FreshInput, FreshInputSource, &stray);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(rig->page.Tile(i)->NameLabel()->text(), names.at(i));
    QVERIFY(rig->page.findChildren<InputSrcComponent *>().size() == 5);

    // Another input's window (a project load sends all five) does not replace the shown one.
    LayerParam_ST other;
    // The window of layerId 3 is not the shown slot 1, so the shown Hact stays 1280.
    other.layerId = 3;
    other.Hact = 640;
    rig->page.FreshUI(FreshInput, FreshInputWindow, &other);
    QCOMPARE(rig->page.SettingsPanel()->WindowPanel()->WindowSlot(), 1);
    QCOMPARE(rig->page.SettingsPanel()->WindowPanel()->Edit(LayerCfgDlg::Hact)->text(),
             QStringLiteral("1280"));
}

void TestLed256InputPage::gridOfFiveTilesBesideThreeSections()
{
    auto rig = MakeListRig();
    QCOMPARE(rig->page.TileCount(), 5);
    QGridLayout *grid = rig->page.findChild<QGridLayout *>();
    QVERIFY(grid);
    for (int i = 0; i < 5; ++i) {
        int row = -1, column = -1, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(rig->page.Tile(i)), &row, &column, &rs, &cs);
        // Tiles fill a three-column grid in row order: tile 4 goes to row 1, column 1.
        QCOMPARE(row, i / 3);
        QCOMPARE(column, i % 3);
    }
    KAV_InputSetDlg *panel = rig->page.SettingsPanel();
    QVERIFY(panel->isVisibleTo(&rig->page));
    // The settings panel has a fixed width of 310.
    QCOMPARE(panel->minimumWidth(), 310);
    QCOMPARE(panel->maximumWidth(), 310);
    // The panel has no crop header; it returns null.
    QVERIFY(!panel->CropHeader());
    QCOMPARE(panel->WindowHeader()->Title()->text(), QStringLiteral("图像截取"));
    QCOMPARE(panel->PictureHeader()->Title()->text(), QStringLiteral("图像设置"));
    QVERIFY(panel->WindowPanel()->Edit(LayerCfgDlg::VRange)->isVisibleTo(&rig->page));
    // Top to bottom: EDID, crop with the window, image settings with the picture.
    QCoreApplication::processEvents();
    const int edidY = panel->EdidHeader()->geometry().top();
    const int windowY = panel->WindowHeader()->geometry().top();
    const int pictureY = panel->PictureHeader()->geometry().top();
    QVERIFY(edidY < windowY);
    QVERIFY(windowY < panel->WindowPanel()->geometry().top());
    QVERIFY(panel->WindowPanel()->geometry().bottom() < pictureY);
    QVERIFY(pictureY < panel->PicturePanel()->geometry().top());

    // The column beside the layer canvas hides the panel.
    rig->page.SetDisplayMode(1);
    QVERIFY(!panel->isVisibleTo(&rig->page));
}

// Selecting the processor leaves the five tiles as they are (its inputs are not told again
// afterwards); the EDID section hears of the machine.
void TestLed256InputPage::selectionKeepsTheTiles()
{
    auto rig = MakeListRig();
    for (int i = 0; i < 5; ++i)
        QVERIFY(rig->page.Tile(i)->isVisibleTo(&rig->page));
    // Selecting machine 31 must keep all five tiles visible, hand the id to the EDID section and
    // send no command.
    rig->select(31);
    for (int i = 0; i < 5; ++i)
        QVERIFY2(rig->page.Tile(i)->isVisibleTo(&rig->page), qPrintable(QString::number(i)));
    QCOMPARE(rig->page.SettingsPanel()->EdidPanel()->MachineId(), 31u);
    QVERIFY(rig->cmds.entries.isEmpty());
}

void TestLed256InputPage::switchedInputAndReselectionSelectAndAsk()
{
    auto rig = MakeListRig();
    QStringList asked;
    rig->onRequest = [&](unsigned int t, unsigned int s, void *d) {
        if (t == ReqInput && s == ReqInputQuery)
            asked << QString::number(*static_cast<int *>(d));
    };
    // The device reports input 3 (0x613): (0, 21) selects it.
    rig->reply(RepInputSignal, QByteArray::fromHex("0301" "8007" "3804" "7017"));
    QVERIFY(rig->page.Tile(3)->IsSelected());
    QCOMPARE(rig->page.SettingsPanel()->CurrentInput(), 3);
    QCOMPARE(asked, QStringList{QStringLiteral("3")});

    // The view's way back from the INPUT page to the layer's input.
    rig->page.Refresh_InputSrcCell(4);
    QVERIFY(rig->page.Tile(4)->IsSelected());
    QVERIFY(!rig->page.Tile(3)->IsSelected());
    QCOMPARE(rig->page.SettingsPanel()->CurrentInput(), 4);
    QCOMPARE(asked, QStringList({"3", "4"}));
    // No tile, nothing asked.
    rig->page.Refresh_InputSrcCell(5);
    int stray = 9;
    rig->page.FreshUI(FreshLayer, FreshLayerSwitched, &stray);
    QCOMPARE(asked.size(), 2);
}

void TestLed256InputPage::sectionsFold()
{
    auto rig = MakeListRig();
    KAV_InputSetDlg *panel = rig->page.SettingsPanel();
    // Each section pairs its header with the body that the header's toggle shows and hides.
    const struct {
        SectionHeader *header;
        QWidget *body;
    } sections[] = {{panel->EdidHeader(), panel->EdidPanel()},
                    {panel->WindowHeader(), panel->WindowPanel()},
                    {panel->PictureHeader(), panel->PicturePanel()}};
    for (const auto &s : sections) {
        // Every section starts unfolded; two clicks fold it and unfold it again.
        QVERIFY(s.header->Toggle()->isChecked());
        QVERIFY(s.body->isVisibleTo(&rig->page));
        QTest::mouseClick(s.header->Toggle(), Qt::LeftButton);
        QVERIFY(!s.body->isVisibleTo(&rig->page));
        QTest::mouseClick(s.header->Toggle(), Qt::LeftButton);
        QVERIFY(s.body->isVisibleTo(&rig->page));
    }
}

void TestLed256InputPage::shot()
{
    // The test is skipped when no shot directory is set.
    KAV_SHOT_DIR_OR_SKIP(dir);
    auto rig = MakeListRig();
    // What the device reports: signals on DVI-1 and HDMI-1, its EDID on them, windows and
    // pictures per input.
    rig->reply(RepInputSignal, QByteArray::fromHex("0001" "8007" "3804" "7017"));
    rig->reply(RepInputSignal, QByteArray::fromHex("0101" "000f" "7008" "7017"));
    // The EDID parameters are padded with zeros to 31 bytes and one byte of value 1 is appended,
    // 32 bytes in all.
    rig->reply(RepInputEdid, QByteArray::fromHex("00" "8007" "3804" "7017" "1801" "2d00")
                                 .leftJustified(31, '\0') + QByteArray(1, '\1'));
    rig->reply(RepLayerAll, QByteArray::fromHex("0000" "01" "6400" "0000" "1c07" "3804" "8007"
                                                "3804" "0000000000" "00" "28" "3c" "0a" "4b"));
    // The processor selected afterwards: the tiles stay.
    rig->select(30);
    // A fixed size makes the saved image the same size on every run.
    rig->page.resize(1400, 900);
    Click(rig->page.Tile(0));
    QCoreApplication::processEvents();
    // The test fails if the grabbed page cannot be saved under the shot directory.
    QVERIFY(rig->page.grab().save(QDir(dir).filePath(QStringLiteral("led256_input_grid.png"))));
}

QTEST_MAIN(TestLed256InputPage)
#include "tst_led256inputpage.moc"
