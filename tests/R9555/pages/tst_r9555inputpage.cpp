// The INPUT page (input list, settings panel, EDID and crop editors) wired to the real R9555
// analyzer as the view wires them: what the operator's actions send to the processor, what
// the answers show, and that refreshes send nothing.

#include <QtTest>

#include <QComboBox>
#include <QDrag>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTranslator>
#include <QVBoxLayout>

#include <array>

#include "bytes.h"
#include "dragpayload.h"
#include "inputsrccomponent.h"
#include "kavpalette.h"
#include "pagerig.h"
#include "pages/ediddlg.h"
#include "pages/input_imagecrop.h"
#include "pages/kav_inputsetdlg.h"
#include "pages/kav_inputsrcdlg.h"
#include "pixels.h"
#include "shots.h"
#include "widgetevents.h"

using namespace R9555Code;

namespace {

// reportSignal hands this address to SetAnalyzeMachineData directly, and PageRig::reply hands over
// the one given to its constructor. Both take it from here, so every reply in the file carries the
// address the analyzer was built with.
const QString kIp = QStringLiteral("10.77.0.9");
// Ports of inputs 0 to 5: DP-1, HDMI-1, HDMI-3, SDI-1, DVI-1, HDMI-2.
const int kPorts[6] = {0, 4, 6, 8, 10, 5};

// One request the page raised, captured by Bench's onRequest before PageRig passes it on to the
// analyzer.
struct Request {
    unsigned int type = 0;
    unsigned int sub = 0;
    InputCfgInfo record;    // as the page sent it, before the analyzer corrects it
};

// The page and the analyzer of one processor, connected as the view and the model connect
// them: requests reach the analyzer, its Type 0 and 3 refreshes reach the page.
struct Bench : PageRig<KAV_InputSrcDlg> {
    // openInput clears this, so a test sees only the requests its own steps raised after the input
    // was opened.
    QVector<Request> requests;
    QStringList events;     // requests and SigClickInputSrc in the order they left

    // Only FreshLayer and FreshInput refreshes reach the page. The page is shown at 1400 x 900
    // because the tests check isVisible and click at tile geometry, and both need laid-out,
    // visible widgets.
    Bench()
        : PageRig(kIp, {FreshLayer, FreshInput}, Show::AtPageSize)
    {
        // Every input gets its port from kPorts and the same defaults. The expected lists below
        // rest on these, e.g. edid rate 6000 is shown as "60" and stored back as 6000.
        for (int i = 0; i < 6; ++i) {
            InputSource_ST &in = state.inputs[i];
            in.head.portCode = kPorts[i];
            // The crop order follows cropTexts and the switch check at 336 and 337: switch, x, y,
            // width, height, then the two source sizes.
            in.crop = {0, 0, 0, 1920, 1080, 1920, 1080};
            in.edid = {0, 1920, 1080, 6000, 280, 45};
        }
        // Input 2 differs from the defaults so a test can tell its answer apart. Colour range 1
        // shows as box index 1, and rate 3000 shows as "30".
        state.inputs[2].colourRange = 1;
        state.inputs[2].crop = {1, 100, 200, 1280, 720, 3840, 2160};
        state.inputs[2].edid = {0, 3840, 2160, 3000, 560, 90};

        // PageRig calls this before analyzer.FreshUI, so the copied record is the page's own, not
        // the analyzer's corrected one.
        onRequest = [this](unsigned int t, unsigned int s, void *d) {
            Request r{t, s, {}};
            // A request without data keeps a default-built record.
            if (d)
                r.record = *static_cast<InputCfgInfo *>(d);
            requests << r;
            // Hex without padding, so Type 0x202 with sub 0x300 is logged as "0x202/0x300", the
            // form the data rows compare.
            events << QStringLiteral("0x%1/0x%2").arg(t, 0, 16).arg(s, 0, 16);
        };
        // A direct connection logs the click in the same list and at the moment it is emitted, so
        // the relative order of click and request can be compared.
        QObject::connect(&page, &KAV_InputSrcDlg::SigClickInputSrc, &page,
                         [this](int idx) { events << QStringLiteral("click %1").arg(idx); },
                         Qt::DirectConnection);
    }

    // The panel and its editors are fetched from the page on each call rather than cached.
    KAV_InputSetDlg *panel() { return page.SettingsPanel(); }
    EdidDlg *edid() { return panel()->EdidEditor(); }
    input_ImageCrop *crop() { return panel()->CropEditor(); }

    // The processor reports a signal on input `idx` (reply 0x90A).
    void reportSignal(int idx, int width, int height, int rate, bool interlaced = false)
    {
        // Fields not set stay zero. Each 16-bit value is stored low byte first: width 1920
        // (0x0780) gives b[5]=0x80 and b[6]=0x07, and rate 5994 gives b[17]=0x6A and b[18]=0x17.
        BYTE b[32] = {};
        // Byte 0 carries the port and byte 1 the input index, so a report on input 1 names port 4.
        b[0] = BYTE(kPorts[idx]);
        b[1] = BYTE(idx);
        b[5] = BYTE(width);
        b[6] = BYTE(width >> 8);
        b[9] = BYTE(height);
        b[10] = BYTE(height >> 8);
        b[11] = interlaced ? 1 : 0;
        b[17] = BYTE(rate);
        b[18] = BYTE(rate >> 8);
        // Goes straight to the analyzer with the full 32 bytes, so no padding as in PageRig::reply
        // is needed.
        analyzer.SetAnalyzeMachineData(b, RepInputSignal, 32, kIp);
    }
    void reportAllSignals()
    {
        for (int i = 0; i < 6; ++i)
            reportSignal(i, 1920, 1080, 6000);
    }
    // Press and release at the same point, with no move in between, so the tile sees a click and
    // never a drag (compare tileDragCarriesItsInput).
    void clickTile(int idx)
    {
        InputSrcComponent *tile = page.Tile(idx);
        const QPoint p = tile->TileFrame()->geometry().center();
        kavtest::press(tile, p);
        kavtest::release(tile, p);
    }
    // Opens input `idx` in the INPUT page, as a click on its tile does.
    void openInput(int idx)
    {
        // The INPUT page is forced first, and the slot is called as a tile click would call it.
        // The select answer fills the panel, and then the logs are cleared, so only the test's own
        // steps are counted.
        page.SetDisplayMode(0);
        page.On_SigClickInputSrcEvent(idx);
        requests.clear();
        events.clear();
        cmds.clear();
    }
    QStringList edidTexts()
    {
        QStringList texts;
        // The names map in order to Hact, Vact, rate, Hblank and Vblank, the order the expected
        // lists use.
        for (const char *name : {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4", "lineEdit_5"})
            texts << edid()->Edit(name)->text();
        return texts;
    }
    QStringList cropTexts()
    {
        QStringList texts;
        // The names map in order to x, y, width, height and the source width and height.
        for (const char *name :
             {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4", "lineEdit_5", "lineEdit_6"})
            texts << crop()->Edit(name)->text();
        return texts;
    }
};


// The expected EDID command. It starts from TestBytes::Filled, puts the port in byte 0 and writes
// the five words from offset 16, sets bytes 26 and 27 to 1 and 0, and puts the input index in the
// last byte.
QByteArray edidCommand(int port, int input, std::initializer_list<int> words)
{
    QByteArray b = TestBytes::Filled();
    b[0] = char(port);
    TestBytes::Put16s(b, 16, words);
    b[26] = 1;
    b[27] = 0;
    b[31] = char(input);
    return b;
}

// The expected crop command: the port in byte 0, the on flag in byte 2 and the six crop words from
// offset 3. Every other byte stays as TestBytes::Filled leaves it.
QByteArray cropCommand(int port, int on, std::initializer_list<int> words)
{
    QByteArray b = TestBytes::Filled();
    b[0] = char(port);
    b[2] = char(on);
    TestBytes::Put16s(b, 3, words);
    return b;
}

// Space-separated hex, so a failing comparison shows which byte differs.
QString toHex(const QByteArray &b)
{
    return QString::fromLatin1(b.toHex(' '));
}

// Records drags instead of running them.
struct DragCatcher {
    QStringList formats;
    QList<QByteArray> payloads;
    // Replaces the drag runner, so a started drag is recorded and returns at once instead of
    // entering a drag loop.
    DragCatcher()
    {
        DragPayload::setRunner([this](QDrag &drag, Qt::DropActions) {
            formats << drag.mimeData()->formats();
            // Only the payload under DragPayload::kInputFormat is kept. Formats are recorded
            // separately, so extra formats still show up.
            payloads << drag.mimeData()->data(QString::fromLatin1(DragPayload::kInputFormat));
            // Reports the drag as linked, as if it had been dropped.
            return Qt::LinkAction;
        });
    }
    // Removing the runner matters because the lambda captures this, and a later drag must not
    // reach a destroyed catcher.
    ~DragCatcher() { DragPayload::setRunner({}); }
};

} // namespace

class TestR9555InputPage : public QObject
{
    Q_OBJECT

private slots:
    // In the list (mode 1) a click first emits SigClickInputSrc and then asks for the input's
    // settings. The INPUT page (mode 0) only asks.
    void clickSelectsTheInputAndFillsThePanel_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("list beside the layers") << 1
            << QStringList{"click 2", "0x202/0x300"};
        QTest::newRow("INPUT page") << 0 << QStringList{"0x202/0x300"};
    }

    void clickSelectsTheInputAndFillsThePanel()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, events);
        Bench bench;
        // Tiles show only once their input has reported a signal, so the clicked tile must be
        // reported before it can be hit.
        bench.reportAllSignals();
        bench.page.SetDisplayMode(mode);
        bench.clickTile(2);

        QCOMPARE(bench.events, events);
        // The last request is the one the click produced, so its record names the clicked input.
        QCOMPARE(bench.requests.last().record.inputIndex, 2);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(bench.page.Tile(i)->IsSelected(), i == 2);
        QCOMPARE(bench.panel()->CurrentInput(), 2);
        // The answer filled the panel with input 2's stored settings.
        QCOMPARE(bench.edidTexts(), (QStringList{"3840", "2160", "30", "560", "90"}));
        QCOMPARE(bench.cropTexts(), (QStringList{"100", "200", "1280", "720", "3840", "2160"}));
        QVERIFY(bench.crop()->SwitchButton()->isChecked());
        QCOMPARE(bench.panel()->ColourRangeBox()->currentIndex(), 1);
        // Selecting and filling the panel comes from the answer alone and sends the processor
        // nothing.
        QCOMPARE(bench.cmds.count(), 0);
    }

    // In the list, the selection follows the layer's input (port 10 is input 4). In the INPUT page
    // it stays on input 0.
    void layerRefreshMovesTheSelectionOnlyInTheList_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("selected");
        QTest::newRow("list") << 1 << 4;
        QTest::newRow("INPUT page") << 0 << 0;
    }

    void layerRefreshMovesTheSelectionOnlyInTheList()
    {
        QFETCH(int, mode);
        QFETCH(int, selected);
        Bench bench;
        // Layer 3 now shows port kPorts[4]. The page must map that port back to input index 4.
        bench.state.mosaic.layers[3].input = kPorts[4];
        bench.page.SetDisplayMode(mode);
        int layer = 3;
        // Asked of the analyzer directly. Its FreshLayer refresh reaches the page through
        // PassRefresh, and any request the page raised in reply would land in requests.
        bench.analyzer.FreshUI(ReqLayer, SubSelect, &layer);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(bench.page.Tile(i)->IsSelected(), i == selected);
        QCOMPARE(bench.panel()->CurrentInput(), selected);
        QVERIFY(bench.requests.isEmpty());
    }

    // stretchAt equals the number of valid reported inputs, because shown tiles are packed from
    // the top with the stretch right after them. "all six" is reported in reverse to show that
    // order does not matter, and invalid indexes show nothing.
    void listKeepsTheShownTilesPacked_data()
    {
        QTest::addColumn<QList<int>>("reported");
        QTest::addColumn<int>("stretchAt");
        QTest::newRow("none yet") << QList<int>{} << 0;
        QTest::newRow("inputs 0 to 3") << QList<int>{0, 1, 2, 3} << 4;
        QTest::newRow("all six") << QList<int>{5, 4, 3, 2, 1, 0} << 6;
        QTest::newRow("indexes of no input") << QList<int>{6, -1, 1000} << 0;
    }

    void listKeepsTheShownTilesPacked()
    {
        QFETCH(QList<int>, reported);
        QFETCH(int, stretchAt);
        Bench bench;
        for (int idx : reported) {
            InputSrcInfo info;
            info.inputIndex = idx;
            info.head.activeWidth = 1920;
            info.head.activeHeight = 1080;
            // Fed to the page directly, bypassing the analyzer, so indexes no input has can be
            // tried.
            bench.page.FreshUI(FreshInput, FreshInputSrc, &info);
        }
        // LAYER -> INPUT -> LAYER leaves the list arrangement alone in effect.
        bench.page.SetDisplayMode(0);
        bench.page.SetDisplayMode(1);
        auto *list = qobject_cast<QVBoxLayout *>(bench.page.layout());
        QVERIFY(list);
        // Seven layout items, and only the one at stretchAt has stretch 10. With nothing reported
        // that is index 0.
        QCOMPARE(list->count(), 7);
        for (int i = 0; i < list->count(); ++i)
            QCOMPARE(list->stretch(i), i == stretchAt ? 10 : 0);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(bench.page.Tile(i)->isVisible(), reported.contains(i));
        // The settings panel belongs to the INPUT page and stays hidden in the list.
        QVERIFY(bench.panel()->isHidden());
    }

    void signalRefreshShowsThePort()
    {
        Bench bench;
        InputSrcComponent *tile = bench.page.Tile(1);
        // A name set beforehand, to show that a signal report replaces it with the port's name.
        tile->SetRenameText(QStringLiteral("Stage left"));
        bench.reportSignal(1, 1920, 1080, 5994);
        QVERIFY(tile->isVisible());
        QCOMPARE(tile->NameLabel()->text(), QStringLiteral("HDMI-1"));
        QCOMPARE(tile->RenameLabel()->text(), QStringLiteral("HDMI-1"));
        // Rate 5994 is shown in hundredths as 59.94Hz.
        QCOMPARE(tile->SignalLabel()->text(), QStringLiteral("1920 X 1080 59.94Hz"));
        QCOMPARE(tile->PortIconPath(), QStringLiteral(":/res/Image/HDMI.png"));
        QCOMPARE(tile->InputType(), 4);
        // A report only redraws the tile: no request and no command.
        QVERIFY(bench.requests.isEmpty());
        QCOMPARE(bench.cmds.count(), 0);
    }

    void tileDragCarriesItsInput_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("drags");
        QTest::newRow("list") << 1 << true;
        QTest::newRow("INPUT page") << 0 << false;
    }

    void tileDragCarriesItsInput()
    {
        QFETCH(int, mode);
        QFETCH(bool, drags);
        Bench bench;
        bench.reportAllSignals();
        bench.page.SetDisplayMode(mode);
        DragCatcher catcher;
        InputSrcComponent *tile = bench.page.Tile(4);
        const QPoint p = tile->TileFrame()->geometry().center();
        kavtest::press(tile, p);
        // The move goes five pixels past the start-drag distance, so the press counts as a drag.
        kavtest::move(tile, p + QPoint(QApplication::startDragDistance() + 5, 0));
        kavtest::release(tile, p + QPoint(QApplication::startDragDistance() + 5, 0));
        if (!drags) {
            QVERIFY(catcher.payloads.isEmpty());
            return;
        }
        // Exactly one format, "INFO", goes with the drag.
        QCOMPARE(catcher.formats, QStringList{"INFO"});
        QVector<qint32> fields;
        // Two fields are read back: the input index and its port.
        QVERIFY(DragPayload::readFields(catcher.payloads.value(0), 2, &fields));
        QCOMPARE(fields, (QVector<qint32>{4, kPorts[4]}));
        // A drag is no click: the layer keeps its input.
        QVERIFY(bench.events.isEmpty());
    }

    // The shown list is the analyzer's answer to the check, not what was typed. Widths and rates
    // beyond the port are cut back, e.g. HDMI 5000 to 4094 with Hblank 272, while SDI keeps 5000.
    // Blanking rows need the advance view, where those fields are shown.
    void edidEditAnswersWithTheCorrection_data()
    {
        QTest::addColumn<int>("input");
        QTest::addColumn<bool>("advance");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<unsigned int>("sub");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("HDMI width beyond the port") << 1 << false << "lineEdit" << "5000"
            << unsigned(SubEdidHact) << QStringList{"4094", "1080", "60", "272", "45"};
        QTest::newRow("SDI takes the width as it is") << 3 << false << "lineEdit" << "5000"
            << unsigned(SubEdidHact) << QStringList{"5000", "1080", "60", "280", "45"};
        QTest::newRow("rate with hundredths") << 0 << false << "lineEdit_3" << "59.94"
            << unsigned(SubEdidRate) << QStringList{"1920", "1080", "59.94", "280", "45"};
        QTest::newRow("DVI rate beyond the port") << 4 << false << "lineEdit_3" << "240"
            << unsigned(SubEdidRate) << QStringList{"1920", "1080", "120", "280", "45"};
        QTest::newRow("Hblank raised") << 0 << true << "lineEdit_4" << "5"
            << unsigned(SubEdidHblank) << QStringList{"1920", "1080", "60", "32", "45"};
        QTest::newRow("Vblank lowered") << 0 << true << "lineEdit_5" << "999"
            << unsigned(SubEdidVblank) << QStringList{"1920", "1080", "60", "280", "512"};
    }

    // Typing a value raises one check request. Its answer rewrites the fields, and nothing is
    // stored or sent.
    void edidEditAnswersWithTheCorrection()
    {
        QFETCH(int, input);
        QFETCH(bool, advance);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(unsigned int, sub);
        QFETCH(QStringList, shown);
        Bench bench;
        bench.openInput(input);
        if (advance)
            QTest::mouseClick(bench.edid()->AdvanceButton(), Qt::LeftButton);
        // The blanking fields are visible only in the advance view.
        QCOMPARE(bench.edid()->Edit("lineEdit_4")->isVisible(), advance);

        kavtest::typeInto(bench.edid()->Edit(qPrintable(field)), text);
        QCOMPARE(bench.requests.size(), 1);
        const Request &r = bench.requests.first();
        QCOMPARE(r.type, unsigned(ReqEdid));
        QCOMPARE(r.sub, sub);
        QCOMPARE(r.record.inputIndex, input);
        QCOMPARE(r.record.advance, BYTE(advance ? 1 : 0));
        QCOMPARE(bench.edidTexts(), shown);
        // A check stores nothing and sends nothing.
        QCOMPARE(bench.cmds.count(), 0);
        // The stored width is the one set in Bench: 3840 for input 2, 1920 otherwise.
        QCOMPARE(bench.state.inputs[input].edid.Hact, WORD(input == 2 ? 3840 : 1920));
    }

    // Reset ignores the stored 3840 x 2160 and sends 1920, 1080, 6000, 280, 45 for input 1 on port
    // 4, then shows that set.
    void edidResetSendsTheStandardTiming()
    {
        Bench bench;
        bench.state.inputs[1].edid = {0, 3840, 2160, 3000, 560, 90};
        bench.openInput(1);
        QTest::mouseClick(bench.edid()->ResetButton(), Qt::LeftButton);
        QCOMPARE(bench.cmds.count(), 1);
        QCOMPARE(bench.cmds.last().command, DWORD(CmdEdid));
        QCOMPARE(toHex(bench.cmds.last().bytes),
                 toHex(edidCommand(4, 1, {1920, 1080, 6000, 280, 45})));
        QCOMPARE(bench.edidTexts(), (QStringList{"1920", "1080", "60", "280", "45"}));
    }

    // stored is the word set sent and kept after Accept. The rate is in hundredths, so "59.94"
    // becomes 5994. Out-of-range blanking is raised to 32 and 8.
    void edidAcceptStoresTheCheckedSet_data()
    {
        QTest::addColumn<int>("input");
        QTest::addColumn<bool>("advance");
        QTest::addColumn<QStringList>("typed");   // one per field, empty: left as shown
        QTest::addColumn<QList<int>>("stored");
        QTest::newRow("a valid set as typed") << 0 << true
            << QStringList{"3840", "2160", "30", "560", "90"}
            << QList<int>{3840, 2160, 3000, 560, 90};
        QTest::newRow("rate with hundredths") << 0 << false
            << QStringList{"", "", "59.94", "", ""} << QList<int>{1920, 1080, 5994, 280, 45};
        // 29.97 x 100 is 2996.99... in binary: the nearest hundredth, not the truncation.
        QTest::newRow("rate rounded to hundredths") << 0 << false
            << QStringList{"", "", "29.97", "", ""} << QList<int>{1920, 1080, 2997, 280, 45};
        QTest::newRow("rate the validator leaves unfinished") << 0 << false
            << QStringList{"", "", "700", "", ""} << QList<int>{1920, 1080, 24000, 280, 45};
        QTest::newRow("HDMI width beyond the port") << 1 << false
            << QStringList{"9999", "", "", "", ""} << QList<int>{4094, 1080, 6000, 272, 45};
        QTest::newRow("blanking below its range") << 2 << true
            << QStringList{"", "", "", "4", "2"} << QList<int>{3840, 2160, 3000, 32, 8};
    }

    void edidAcceptStoresTheCheckedSet()
    {
        QFETCH(int, input);
        QFETCH(bool, advance);
        QFETCH(QStringList, typed);
        QFETCH(QList<int>, stored);
        Bench bench;
        bench.openInput(input);
        if (advance)
            bench.edid()->AdvanceButton()->click();
        const char *const names[] = {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4",
                                     "lineEdit_5"};
        // An empty entry leaves the field as the open input's answer filled it, so the stored set
        // mixes typed and filled values.
        for (int i = 0; i < 5; ++i) {
            if (!typed.at(i).isEmpty())
                kavtest::typeInto(bench.edid()->Edit(names[i]), typed.at(i), false);
        }
        // Accept is the one step that sends: exactly one EDID command, and the analyzer's state
        // updated to the same words.
        QTest::mouseClick(bench.edid()->AcceptButton(), Qt::LeftButton);

        QCOMPARE(bench.cmds.count(), 1);
        QCOMPARE(bench.cmds.last().command, DWORD(CmdEdid));
        QCOMPARE(toHex(bench.cmds.last().bytes),
                 toHex(edidCommand(kPorts[input], input,
                                   {stored[0], stored[1], stored[2], stored[3], stored[4]})));
        const InputEdid_ST &e = bench.state.inputs[input].edid;
        QCOMPARE((QList<int>{e.Hact, e.Vact, e.rate, e.Hblank, e.Vblank}), stored);
        // The last request must be the accept, not a leftover check from typing.
        QCOMPARE(bench.requests.last().sub, unsigned(SubEdidAccept));
        QCOMPARE(bench.edidTexts().at(0), QString::number(stored[0]));
    }

    // Every row starts from crop x 500, width 100, height 1080 on a 1920 x 1080 source. Width 3000
    // falls back to the whole source, width 10 rises to 64, and x 1900 moves back to 1820 so 1820
    // + 100 ends at 1920.
    void cropEditAnswersWithTheCorrection_data()
    {
        QTest::addColumn<QString>("cleared");    // an edit emptied beforehand, or none
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("window");   // x, y, width, height after the answer
        QTest::newRow("width beyond the range") << "" << "lineEdit_3" << "3000"
            << QList<int>{0, 0, 1920, 1080};
        QTest::newRow("width below the least") << "" << "lineEdit_3" << "10"
            << QList<int>{500, 0, 64, 1080};
        QTest::newRow("window past the right edge") << "" << "lineEdit" << "1900"
            << QList<int>{1820, 0, 100, 1080};
        QTest::newRow("emptied height") << "lineEdit_4" << "lineEdit" << "500"
            << QList<int>{500, 0, 100, 64};
    }

    // Unlike EDID edits, a crop edit is sent at once: one request and one command with the
    // corrected window.
    void cropEditAnswersWithTheCorrection()
    {
        QFETCH(QString, cleared);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QList<int>, window);
        Bench bench;
        // Input 1 is on port 4, the port byte the expected command carries.
        bench.state.inputs[1].crop = {1, 500, 0, 100, 1080, 1920, 1080};
        bench.openInput(1);
        // An emptied height is corrected to 64 when another field is typed ("emptied height" row).
        if (!cleared.isEmpty())
            bench.crop()->Edit(qPrintable(cleared))->clear();
        kavtest::typeInto(bench.crop()->Edit(qPrintable(field)), text);

        QCOMPARE(bench.requests.size(), 1);
        QCOMPARE(bench.requests.first().sub, unsigned(SubCrop));
        QCOMPARE(bench.cmds.count(), 1);
        QCOMPARE(bench.cmds.last().command, DWORD(CmdCrop));
        QCOMPARE(toHex(bench.cmds.last().bytes),
                 toHex(cropCommand(4, 1, {window[0], window[1], window[2], window[3], 1920, 1080})));
        const QStringList shown = bench.cropTexts();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(shown.at(i), QString::number(window[i]));
    }

    // The crop starts switched off. Switching it on sends the stored window, and reset then sends
    // the whole source, 0, 0, 3840, 2160, while the switch stays on.
    void cropSwitchAndResetSendTheWindow()
    {
        Bench bench;
        bench.state.inputs[1].crop = {0, 100, 50, 640, 480, 3840, 2160};
        bench.openInput(1);

        QTest::mouseClick(bench.crop()->SwitchButton(), Qt::LeftButton);
        QCOMPARE(bench.cmds.count(), 1);
        QCOMPARE(toHex(bench.cmds.last().bytes),
                 toHex(cropCommand(4, 1, {100, 50, 640, 480, 3840, 2160})));
        QVERIFY(bench.crop()->SwitchButton()->isChecked());

        QTest::mouseClick(bench.crop()->ResetButton(), Qt::LeftButton);
        QCOMPARE(bench.cmds.count(), 2);
        QCOMPARE(toHex(bench.cmds.last().bytes),
                 toHex(cropCommand(4, 1, {0, 0, 3840, 2160, 3840, 2160})));
        QCOMPARE(bench.cropTexts(), (QStringList{"0", "0", "3840", "2160", "3840", "2160"}));
        QVERIFY(bench.crop()->SwitchButton()->isChecked());
    }

    // One choice gives exactly one request and one command. The command carries every input's
    // range, so input 2's range from Bench appears next to input 3's.
    void colourRangeChoiceIsSentOnce()
    {
        Bench bench;
        bench.openInput(3);
        QComboBox *box = bench.panel()->ColourRangeBox();
        box->setCurrentIndex(2);    // "Full" for input 3 on SDI-1
        QCOMPARE(bench.requests.size(), 1);
        QCOMPARE(bench.requests.first().sub, unsigned(SubColourRange));
        QCOMPARE(bench.requests.first().record.inputIndex, 3);
        QCOMPARE(bench.requests.first().record.colourRange, 2);
        QCOMPARE(bench.cmds.count(), 1);
        QByteArray expected = TestBytes::Filled();
        // Inputs whose range stays 0 keep their bytes zero.
        for (int i = 19; i <= 24; ++i)
            expected[i] = 0;
        expected[22] = char(0x10);  // input 2, port 6: limited, high half
        expected[23] = char(0x20);  // input 3, port 8: full, high half
        QCOMPARE(bench.cmds.last().command, DWORD(CmdColourRange));
        QCOMPARE(toHex(bench.cmds.last().bytes), toHex(expected));

        // Another input's answer moves the box and sends nothing; the next choice is sent.
        bench.requests.clear();
        bench.cmds.clear();
        // Selecting input 2 rebuilds the box from its answer (index 1). That raises only the
        // select request and no colour-range request.
        bench.page.On_SigClickInputSrcEvent(2);
        QCOMPARE(box->currentIndex(), 1);
        QCOMPARE(bench.requests.size(), 1);     // the select request alone
        box->setCurrentIndex(0);
        QCOMPARE(bench.requests.size(), 2);
        QCOMPARE(bench.requests.last().record.colourRange, 0);
        QCOMPARE(bench.cmds.count(), 1);
    }

    // Retranslating keeps the box's three items, its choice and item data, sends nothing, and
    // leaves the EDID rate at input 2's "30".
    void languageChangeSendsNothing()
    {
        Bench bench;
        bench.openInput(2);
        QComboBox *box = bench.panel()->ColourRangeBox();
        QCOMPARE(box->currentIndex(), 1);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&bench.page, &change);
        // sendEvent reaches only its receiver, so each child widget is sent the change too.
        for (QWidget *w : bench.page.findChildren<QWidget *>())
            QCoreApplication::sendEvent(w, &change);
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->currentIndex(), 1);
        QCOMPARE(box->itemData(2).toInt(), 2);
        QVERIFY(bench.requests.isEmpty());
        QCOMPARE(bench.cmds.count(), 0);
        QCOMPARE(bench.edid()->Edit("lineEdit_3")->text(), QStringLiteral("30"));
    }

    // The stored settings are changed under the page, and RefreshAllViews pushes them out. The
    // panel shows input 0's new values because input 0 is open, and nothing is requested or sent.
    void refreshesSendNothing()
    {
        Bench bench;
        bench.openInput(0);
        InputSource_ST &in = bench.state.inputs[0];
        in.colourRange = 2;
        in.crop = {1, 8, 16, 640, 480, 1920, 1080};
        in.edid = {0, 1280, 720, 5000, 370, 30};
        bench.reportAllSignals();
        bench.analyzer.RefreshAllViews(bench.state);

        QCOMPARE(bench.panel()->ColourRangeBox()->currentIndex(), 2);
        QVERIFY(bench.crop()->SwitchButton()->isChecked());
        QCOMPARE(bench.cropTexts(), (QStringList{"8", "16", "640", "480", "1920", "1080"}));
        QCOMPARE(bench.edidTexts(), (QStringList{"1280", "720", "50", "370", "30"}));
        QVERIFY(bench.requests.isEmpty());
        QCOMPARE(bench.cmds.count(), 0);

        // Another input's settings leave the panel alone.
        InputCfgInfo other;
        other.inputIndex = 1;
        other.colourRange = 1;
        other.crop = {0, 1, 2, 300, 300, 1920, 1080};
        other.edid = {0, 800, 600, 6000, 272, 45};
        bench.page.FreshUI(FreshInput, FreshInputCfg, &other);
        QCOMPARE(bench.panel()->ColourRangeBox()->currentIndex(), 2);
        QCOMPARE(bench.cropTexts().at(2), QStringLiteral("640"));
        QCOMPARE(bench.edidTexts().at(0), QStringLiteral("1280"));
        QVERIFY(bench.requests.isEmpty());
    }

    void sectionsOpenAndClose()
    {
        Bench bench;
        bench.openInput(0);
        KAV_InputSetDlg *panel = bench.panel();
        QVERIFY(panel->CropEditor()->isVisible());
        // The header is sampled in the middle, two pixels down, inside the drawn band.
        const QPoint inBand(panel->CropHeader()->width() / 2, 2);
        const QColor open = kavtest::shownColour(panel->CropHeader(), inBand);
        panel->CropToggle()->click();
        QVERIFY(panel->CropEditor()->isHidden());
        // Drawn: the closed header is the dark bar, the open one the translucent band over
        // the panel.
        QVERIFY(kavtest::sameColour(kavtest::shownColour(panel->CropHeader(), inBand),
                                    KavPalette::kBar.Color(), 0));
        QVERIFY(kavtest::sameColour(open, kavtest::blend(KavPalette::kSectionOpen.Color(),
                                                         KavPalette::kSurface.Color())));
        QVERIFY(panel->EdidEditor()->isVisible());
        // Closing one section leaves the other as it was, in both directions.
        panel->CropToggle()->click();
        QVERIFY(panel->CropEditor()->isVisible());
        panel->EdidToggle()->click();
        QVERIFY(panel->EdidEditor()->isHidden());
        QVERIFY(panel->CropEditor()->isVisible());
    }

    // Pictures of the INPUT page for a person to look at.
    void screenshots()
    {
        // Skips the test when no picture folder is given.
        KAV_SHOT_DIR_OR_SKIP(dir);
        for (const QString &lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
            // The translator is local to the loop, so it is removed before it is destroyed. It is
            // installed before Bench is built, so the page is created in that language.
            QTranslator translator;
            const QString file = lang == QLatin1String("zh") ? QStringLiteral("Chinese")
                                                             : QStringLiteral("English");
            QVERIFY(translator.load(QStringLiteral(KAV_TEST_QM_DIR "/LED_R9555_%1.qm").arg(file)));
            QCoreApplication::installTranslator(&translator);
            Bench bench;
            bench.reportSignal(0, 3840, 2160, 6000);
            bench.reportSignal(1, 1920, 1080, 5994);
            bench.reportSignal(2, 1920, 1080, 5000, true);
            // A zero report on input 3, so the pictures also show an input without a usable
            // signal.
            bench.reportSignal(3, 0, 0, 0);
            bench.reportSignal(4, 1280, 720, 6000);
            bench.reportSignal(5, 4096, 2160, 3000);
            bench.page.SetDisplayMode(0);
            bench.page.On_SigClickInputSrcEvent(2);
            bench.edid()->AdvanceButton()->click();
            // Posted layout and paint events are handled first, so grab() shows the settled page.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            QVERIFY(bench.page.grab().save(dir + QStringLiteral("/inputpage_%1.png").arg(lang)));
            // Beside the layer canvas the view holds the list at 220 pixels.
            bench.page.SetDisplayMode(1);
            // The width the view gives the list beside the layer canvas.
            bench.page.setFixedWidth(220);
            QCoreApplication::processEvents();
            QVERIFY(bench.page.grab().save(dir + QStringLiteral("/inputlist_%1.png").arg(lang)));
            QCoreApplication::removeTranslator(&translator);
        }
    }
};

// Creates the application the widgets need and runs each slot as a test.
QTEST_MAIN(TestR9555InputPage)
#include "tst_r9555inputpage.moc"
