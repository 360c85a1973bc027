// The LAYER page against the real device model: every operator action must leave as the
// request the model expects, come back as its echo inside the same emission, and end in the
// exact command bytes (or none). Refreshes must draw the canvas and never send anything.

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <memory>

#include "canvassizebar.h"
#include "dragpayload.h"
#include "framedpage.h"
#include "pages/layercfgdlg.h"
#include "pages/layeroperateform.h"
#include "pages/layermosiacform.h"
#include "pages/layersetdlg.h"
#include "pages/layerzoomdlg.h"
#include "owndrag.h"
#include "pages/imagesetform.h"
#include "pages/kav_layerdlg.h"
#include "pagerig.h"
#include "paintcellctrl.h"
#include "pixels.h"
#include "shots.h"
#include "testlanguage.h"
#include "widgetdump.h"
#include "widgetevents.h"

namespace {

constexpr int kW = 1920;
constexpr int kH = 1080;

// Input slots hold these ports (HDMI-1..4, DP-1, SDI-1).
const int kPorts[R9555::kInputCount] = {4, 5, 6, 7, 0, 8};

int u24(const QByteArray &b, int at)
{
    return quint8(b[at]) | quint8(b[at + 1]) << 8 | quint8(b[at + 2]) << 16;
}

// A processor running `function` with its outputs side by side at 1920 x 1080, layer 0 on
// output 0 and layer 1 on output 1; the other layers off.
void fillState(R9555_MData_ST *st, int function)
{
    st->GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos = function;
    const int outputs = R9555::OutputCountOf(function);
    OutputArea_Mosaic_ST *areas = function == 0 ? st->mosaic.outputs : st->multiLayer.outputs;
    LayerWindow_ST *layers = function == 0 ? st->mosaic.layers : st->multiLayer.layers;
    OutputTiming_ST &timing = function == 0 ? st->mosaic.timing : st->multiLayer.timing;
    timing.W = kW;
    timing.H = kH;
    for (int i = 0; i < outputs; ++i) {
        areas[i].B_OnOff = 1;
        areas[i].DW_OP_Hs = i * kW;
        areas[i].DW_OP_Vs = 0;
        areas[i].W_Splice_Hact = kW;
        areas[i].W_Splice_Vact = kH;
        areas[i].W_Disp_Hact = kW;
        areas[i].W_Disp_Vact = kH;
    }
    for (int i = 0; i < R9555::kLayerCount; ++i) {
        layers[i].on = i < 2 ? 1 : 0;
        layers[i].input = kPorts[i % R9555::kInputCount];
        layers[i].x = i < 2 ? i * kW : 0;
        layers[i].y = 0;
        layers[i].width = kW;
        layers[i].height = kH;
        layers[i].priority = i;
    }
    for (int i = 0; i < R9555::kInputCount; ++i)
        st->inputs[i].head.portCode = kPorts[i];
}

// The page wired to the real device model as the view and the model wire it: requests go
// straight to the analyzer, its refreshes of Types 0 and 2 straight back, commands into the
// recorder.
struct Rig : PageRig<KAV_LayerDlg> {
    QVector<QPair<unsigned, unsigned>> requests;
    LayerInfo lastSent; // the last layer record as the page built it

    explicit Rig(int function = 0, bool load = true)
        : PageRig(QStringLiteral("192.168.0.50"), {R9555Code::FreshLayer, R9555Code::FreshOutput})
    {
        fillState(&state, function);
        onRequest = [this](unsigned int Type, unsigned int subType, void *Data) {
            requests.append({Type, subType});
            if (Type == 0x200 && subType >= 0x317 && subType <= 0x31C && subType != 0x31D)
                lastSent = *static_cast<const LayerInfo *>(Data);
        };
        page.resize(1400, 900);
        if (load)
            analyzer.RefreshAllViews(state);
        requests.clear();
        cmds.clear();
    }

    PaintCellCtrl *canvas() const { return page.GetCanvas(); }
    PicVideoCell *layer(int i) const { return canvas()->GetLayerCell(i); }
    LayerCfgDlg *cfg() const { return page.GetLayerSetDlg()->GetLayerCfgDlg(); }
    QLineEdit *edit(const char *name) const
    {
        return cfg()->findChild<QLineEdit *>(QString::fromLatin1(name));
    }
    QPushButton *cfgButton(const char *name) const
    {
        return cfg()->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    LayerWindow_ST &stored(int i)
    {
        return state.GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos == 0
                   ? state.mosaic.layers[i]
                   : state.multiLayer.layers[i];
    }
    // Presses on a layer cell's middle and releases there: a click.
    void clickLayer(int i)
    {
        PicVideoCell *c = layer(i);
        const QPoint mid(c->width() / 2, c->height() / 2);
        kavtest::press(c, mid);
        kavtest::release(c, mid);
    }
    // Drags a layer cell by its body by (dx, dy) canvas pixels and releases it.
    void dragLayer(int i, int dx, int dy)
    {
        PicVideoCell *c = layer(i);
        const QPoint mid(c->width() / 2, c->height() / 2);
        kavtest::press(c, mid);
        kavtest::move(c, mid + QPoint(dx, dy));
        kavtest::release(c, mid + QPoint(dx, dy));
    }
    QVector<CmdRecorder::Entry> layerCommands() const
    {
        return cmds.withCommand(R9555Code::CmdLayer);
    }
};

void dropInput(PaintCellCtrl *canvas, const QPoint &at, int input, int type)
{
    kavtest::withDragInFlight(QString::fromLatin1(DragPayload::kInputFormat),
                              DragPayload::tile(input, type), false,
                              [&](const QMimeData *mime) {
                                  QDropEvent e(QPointF(at), Qt::MoveAction, mime, Qt::LeftButton,
                                               Qt::NoModifier);
                                  // Straight to the handler: Qt routes drops only to
                                  // the target of a drag its own manager runs.
                                  static_cast<QObject *>(canvas)->event(&e);
                              });
}

// The layer settings panel's sections built when first shown.
enum Section { Zoom, Image, Mosaic };

QWidget *sectionForm(LayerSetDlg *panel, int section)
{
    switch (section) {
    case Zoom: return panel->GetLayerZoomDlg();
    case Image: return panel->GetImageSetForm();
    default: return panel->GetLayerMosiacForm();
    }
}

// The section's form if it was built, without building it.
QWidget *builtForm(QWidget *page, int section)
{
    switch (section) {
    case Zoom: return page->findChild<LayerZoomDlg *>();
    case Image: return page->findChild<ImageSetForm *>();
    default: return page->findChild<LayerMosiacForm *>();
    }
}

// Opens a section as the operator can: zoom and image by their headers' buttons, the splice
// section by the machine code that shows it.
void openSection(Rig &rig, int section)
{
    if (section == Mosaic) {
        int code = LayerSetDlg::kSpliceMachineCode;
        rig.page.FreshUI(9, 0, &code);   // Type 9: the machine code
        return;
    }
    const char *toggle = section == Zoom ? "ZOOMHIDEBTN" : "IMAGESETHIDEBTN";
    rig.page.findChild<QPushButton *>(QString::fromLatin1(toggle))->click();
}

// The widgets of the page that Tab stops at, in order, as their paths.
QStringList tabOrder(QWidget *page)
{
    QStringList order;
    for (QWidget *w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            order << TestStateDump::widgetPath(page, w);
    }
    return order;
}

} // namespace

class TestR9555LayerPage : public QObject
{
    Q_OBJECT

private slots:
    void startsWithEightOpenLayersAndNothingSelected();
    void outputRefreshDrawsTheOutputs_data();
    void outputRefreshDrawsTheOutputs();
    void layerRefreshIsShownAndNeverSends();
    void refreshesOutOfRangeAreIgnored_data();
    void refreshesOutOfRangeAreIgnored();
    void clickSelectsTheLayerEverywhere();
    void layerButtonSelectsTheCell();
    void dragOfALayer_data();
    void dragOfALayer();
    void aDragOnTheCanvasLeavesTheWindowWhereItIs_data();
    void aDragOnTheCanvasLeavesTheWindowWhereItIs();
    void dropOpensALayer_data();
    void dropOpensALayer();
    void dropOffTheOutputsLandsOnTheNearest_data();
    void dropOffTheOutputsLandsOnTheNearest();
    void aRefusedWindowShowsWhatTheProcessorHolds();
    void dropOnAFullCanvasOpensNothing();
    void aDroppedLayerIsTheOneThePanelEdits();
    void clearAllSwitchesEveryLayerOff_data();
    void clearAllSwitchesEveryLayerOff();
    void raiseAndLower();
    void inputClickChangesTheSelectedLayer();
    void canvasSizeFollowsAndStops();
    void canvasSizeReadsInEveryLanguage_data();
    void canvasSizeReadsInEveryLanguage();
    void windowEditsSendAllFourValues();
    void windowEditsHoldFiveDigits();
    void windowEditsKeepToWhatTheProcessorTakes_data();
    void windowEditsKeepToWhatTheProcessorTakes();
    void keysTypedAroundAnInquiryAnswerAreSent();
    void destroyedWhileTypedInSendsNothing();
    void resetSendsTheFullHdWindow();
    void switchFollowsTheEcho_data();
    void switchFollowsTheEcho();
    void sectionsAndMachineCode();
    void languageChangeRenamesTheSwitchCaption();
    void focusFrameFollowsTheEdits();
    void sectionBuiltLateShowsWhatOneBuiltAtStartShows_data();
    void sectionBuiltLateShowsWhatOneBuiltAtStartShows();
    void sectionsBuiltLateKeepTheTabOrder();
};

void TestR9555LayerPage::startsWithEightOpenLayersAndNothingSelected()
{
    Rig rig(0, false);
    QCOMPARE(rig.canvas()->LayerCellCount(), 8);
    for (int i = 0; i < 8; ++i) {
        QVERIFY(rig.layer(i)->IsOn());
        QCOMPARE(rig.layer(i)->GetRealRc(), QRect(0, 0, 3840, 2160));
    }
    QVERIFY(!rig.canvas()->GetSelectedCell());
    QVERIFY(rig.canvas()->IsLayerMode());
    LayerOperateForm *bar = rig.page.GetLayerOperateForm();
    for (int i = 0; i < 8; ++i)
        QVERIFY(!bar->LayerButton(i)->isChecked());
    QCOMPARE(bar->CanvasSpinBox()->value(), 50);
    QCOMPARE(rig.page.CanvasScale(), 8.0);
    QCOMPARE(rig.canvas()->ScaleX(), 8.0);
}

void TestR9555LayerPage::outputRefreshDrawsTheOutputs_data()
{
    QTest::addColumn<int>("function");
    QTest::newRow("eight outputs") << 0;
    QTest::newRow("four outputs") << 1;
}

void TestR9555LayerPage::outputRefreshDrawsTheOutputs()
{
    QFETCH(int, function);
    Rig rig(function, false);
    // Function 1 after function 0: the outputs beyond four must be parked and closed.
    if (function == 1) {
        Rig eight(0);
        for (int i = 0; i < 8; ++i) {
            OutputAreaInfo info;
            info.outputId = i;
            info.function = 0;
            info.area = eight.state.mosaic.outputs[i];
            rig.page.FreshUI(R9555Code::FreshOutput, R9555Code::FreshOutputArea, &info);
        }
        QCOMPARE(rig.canvas()->OutputCellCount(), 8);
    }
    QSignalSpy requests(&rig.page, &KAV_LayerDlg::SigFreshUI);
    rig.analyzer.RefreshAllViews(rig.state);
    QCOMPARE(requests.count(), 0);
    QCOMPARE(rig.cmds.count(), 0);

    const int outputs = R9555::OutputCountOf(function);
    QCOMPARE(rig.canvas()->MaxOutputNum(), outputs);
    for (int i = 0; i < outputs; ++i) {
        QVERIFY(rig.canvas()->GetOutputCell(i)->IsOn());
        QCOMPARE(rig.canvas()->GetOutputCellRealRc(i), QRect(i * kW, 0, kW, kH));
        // Layer mode: the outputs are outlines under the layers, not cells.
        QVERIFY(rig.canvas()->GetOutputCell(i)->isHidden());
    }
    for (int i = outputs; i < rig.canvas()->OutputCellCount(); ++i) {
        QVERIFY(!rig.canvas()->GetOutputCell(i)->IsOn());
        QCOMPARE(rig.canvas()->GetOutputCellRealRc(i), QRect(0, 0, 3840, 2160));
    }
    // The layers follow the stored state: 0 and 1 open where they are, the others closed.
    QCOMPARE(rig.layer(0)->GetRealRc(), QRect(0, 0, kW, kH));
    QCOMPARE(rig.layer(1)->GetRealRc(), QRect(kW, 0, kW, kH));
    for (int i = 2; i < 8; ++i)
        QVERIFY(!rig.layer(i)->IsOn());
}

void TestR9555LayerPage::layerRefreshIsShownAndNeverSends()
{
    Rig rig;
    rig.clickLayer(1);
    rig.requests.clear();
    QSignalSpy requests(&rig.page, &KAV_LayerDlg::SigFreshUI);

    // The processor reports layer 1 elsewhere, and layer 3 (not the current one) opened.
    rig.stored(1).x = 2000;
    rig.stored(1).y = 40;
    rig.stored(3).on = 1;
    rig.stored(3).x = 7680;
    rig.analyzer.RefreshAllViews(rig.state);

    QCOMPARE(requests.count(), 0);
    QCOMPARE(rig.cmds.count(), 0);
    QCOMPARE(rig.layer(1)->GetRealRc(), QRect(2000, 40, kW, kH));
    QVERIFY(rig.layer(3)->IsOn());
    QCOMPARE(rig.layer(3)->GetRealRc(), QRect(7680, 0, kW, kH));
    // The selection and the form stay with layer 1.
    QCOMPARE(rig.canvas()->GetSelectedCell(), rig.layer(1));
    QCOMPARE(rig.edit("lineEdit")->text(), QStringLiteral("2000"));
    QCOMPARE(rig.edit("lineEdit_2")->text(), QStringLiteral("40"));
    QVERIFY(rig.cfgButton("LayerOnoffBtn")->isChecked());
    LayerInfo echo;
    QVERIFY(rig.page.LastLayerEcho(&echo));
}

void TestR9555LayerPage::refreshesOutOfRangeAreIgnored_data()
{
    QTest::addColumn<int>("layerId");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");
    QTest::newRow("layer id 8") << 8 << 0 << kW;
    QTest::newRow("layer id -1") << -1 << 0 << kW;
    QTest::newRow("negative x") << 1 << -5 << kW;
    QTest::newRow("width beyond the edits") << 1 << 0 << 100000;
}

void TestR9555LayerPage::refreshesOutOfRangeAreIgnored()
{
    QFETCH(int, layerId);
    QFETCH(int, x);
    QFETCH(int, width);
    Rig rig;
    rig.clickLayer(1);
    const QString shown = rig.edit("lineEdit_3")->text();
    LayerInfo info;
    info.layerId = layerId;
    info.layer.on = 1;
    info.layer.x = x;
    info.layer.width = width;
    info.layer.height = kH;
    rig.page.FreshUI(R9555Code::FreshLayer, R9555Code::FreshLayerInfo, &info);
    QCOMPARE(rig.canvas()->LayerCellCount(), 8);
    QCOMPARE(rig.layer(1)->GetRealRc(), QRect(kW, 0, kW, kH));
    QCOMPARE(rig.edit("lineEdit_3")->text(), shown);

    OutputAreaInfo output;
    output.outputId = layerId == 1 ? 8 : layerId; // 8 outputs: ids 0 to 7
    output.area.B_OnOff = 1;
    output.area.DW_OP_Hs = x;
    output.area.W_Splice_Hact = kW;
    output.area.W_Splice_Vact = kH;
    const int before = rig.canvas()->OutputCellCount();
    rig.page.FreshUI(R9555Code::FreshOutput, R9555Code::FreshOutputArea, &output);
    QCOMPARE(rig.canvas()->OutputCellCount(), before);
    for (int i = 0; i < before; ++i)
        QCOMPARE(rig.canvas()->GetOutputCellRealRc(i), QRect(i * kW, 0, kW, kH));
}

void TestR9555LayerPage::clickSelectsTheLayerEverywhere()
{
    Rig rig;
    rig.clickLayer(1);
    // The panel's forms learn the layer, the tool bar shows it, the select request goes out
    // and its echo fills the form; selecting sends no command.
    QCOMPARE(rig.cfg()->CurLayer(), 1);
    QVERIFY(rig.page.GetLayerOperateForm()->LayerButton(1)->isChecked());
    QCOMPARE(rig.requests.value(0), qMakePair(0x200u, 0x300u));
    QCOMPARE(rig.cmds.count(), 0);
    QCOMPARE(rig.edit("lineEdit")->text(), QStringLiteral("1920"));
    QCOMPARE(rig.edit("lineEdit_2")->text(), QStringLiteral("0"));
    QCOMPARE(rig.edit("lineEdit_3")->text(), QStringLiteral("1920"));
    QCOMPARE(rig.edit("lineEdit_4")->text(), QStringLiteral("1080"));
}

void TestR9555LayerPage::layerButtonSelectsTheCell()
{
    Rig rig;
    rig.page.GetLayerOperateForm()->LayerButton(0)->click();
    QCOMPARE(rig.canvas()->GetSelectedCell(), rig.layer(0));
    QCOMPARE(rig.cfg()->CurLayer(), 0);
    QCOMPARE(rig.requests, (QVector<QPair<unsigned, unsigned>>{{0x200u, 0x300u}}));
    rig.page.GetLayerOperateForm()->LayerButton(1)->click();
    QVERIFY(!rig.page.GetLayerOperateForm()->LayerButton(0)->isChecked());
    QCOMPARE(rig.canvas()->GetSelectedCell(), rig.layer(1));
}

void TestR9555LayerPage::dragOfALayer_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<bool>("accepted");
    // Scale 8: 240 canvas pixels are one output. Layer 1 moves from output 1 to output 2
    // (free) or onto output 0, which layer 0 holds already.
    QTest::newRow("to a free output") << 240 << true;
    QTest::newRow("onto a held output") << -240 << false;
}

void TestR9555LayerPage::dragOfALayer()
{
    QFETCH(int, dx);
    QFETCH(bool, accepted);
    Rig rig;
    rig.page.show();
    rig.dragLayer(1, dx, 0);
    QCOMPARE(rig.requests.last(), qMakePair(0x200u, 0x317u));
    const QRect expected = accepted ? QRect(2 * kW, 0, kW, kH) : QRect(kW, 0, kW, kH);
    QCOMPARE(rig.layer(1)->GetRealRc(), expected);
    QCOMPARE(QRect(rig.stored(1).x, rig.stored(1).y, rig.stored(1).width, rig.stored(1).height),
             expected);
    const QVector<CmdRecorder::Entry> sent = rig.layerCommands();
    QCOMPARE(sent.size(), accepted ? 1 : 0);
    if (accepted) {
        const QByteArray &b = sent[0].bytes;
        QCOMPARE(int(b[0]), 0);          // function
        QCOMPARE(int(b[1]) & 1, 1);      // on
        QCOMPARE(int(b[2]), 1);          // layer
        QCOMPARE(int(b[3]), kPorts[1]);  // input port
        QCOMPARE(u24(b, 17), 2 * kW);
        QCOMPARE(u24(b, 20), 0);
        QCOMPARE(u24(b, 23), kW);
        QCOMPARE(u24(b, 26), kH);
    }
}

void TestR9555LayerPage::aDragOnTheCanvasLeavesTheWindowWhereItIs_data()
{
    QTest::addColumn<bool>("onTitleBar");
    QTest::newRow("the canvas where no layer lies") << false;
    QTest::newRow("the title bar") << true;
}

// The page in the console's framed window under a title bar: a press, a move and a release on
// the canvas where no layer lies leave the window where it is and send nothing; the same on the
// title bar moves the window with the pointer.
void TestR9555LayerPage::aDragOnTheCanvasLeavesTheWindowWhereItIs()
{
    QFETCH(bool, onTitleBar);
    Rig rig;
    kavtest::FramedPage framed(&rig.page);
    QVERIFY(QTest::qWaitForWindowExposed(&framed.window));
    // Layers 0 and 1 lie on the canvas's top 135 pixels, 480 wide.
    QWidget *from = onTitleBar ? static_cast<QWidget *>(framed.bar) : rig.canvas();
    const QPoint at = onTitleBar ? framed.bar->rect().center() : QPoint(300, 300);
    QVERIFY(framed.lands(from, at));
    const QPoint before = framed.window.pos();
    const QPoint by(40, 30);
    QCOMPARE(framed.afterDrag(from, at, by), onTitleBar ? before + by : before);
    QCOMPARE(rig.requests.size(), 0);
    QCOMPARE(rig.cmds.count(), 0);
}

void TestR9555LayerPage::dropOpensALayer_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("on a free output") << 3 << true;
    QTest::newRow("on a held output") << 0 << false;
}

void TestR9555LayerPage::dropOpensALayer()
{
    QFETCH(int, output);
    QFETCH(bool, accepted);
    Rig rig;
    // Input 2 (HDMI-3) dropped at the top-left corner of the output: the first closed cell,
    // layer 2, opens there at 1920 x 1080.
    dropInput(rig.canvas(), QPoint(output * kW / 8, 0), 2, kPorts[2]);
    QVERIFY(rig.requests.size() >= 2);
    QCOMPARE(rig.requests[0], qMakePair(0x200u, 0x31Cu));
    QCOMPARE(rig.requests[1], qMakePair(0x200u, 0x300u));
    QCOMPARE(rig.layer(2)->IsOn(), accepted);
    QCOMPARE(int(rig.stored(2).on), accepted ? 1 : 0);
    QCOMPARE(rig.cfg()->CurLayer(), 2);
    QVERIFY(rig.page.GetLayerOperateForm()->LayerButton(2)->isChecked());
    const QVector<CmdRecorder::Entry> sent = rig.layerCommands();
    QCOMPARE(sent.size(), accepted ? 1 : 0);
    if (accepted) {
        QCOMPARE(rig.layer(2)->GetRealRc(), QRect(output * kW, 0, kW, kH));
        const QByteArray &b = sent[0].bytes;
        QCOMPARE(int(b[2]), 2);
        QCOMPARE(int(b[3]), kPorts[2]);
        QCOMPARE(u24(b, 17), output * kW);
        QCOMPARE(rig.stored(2).input, kPorts[2]);
    }
}

void TestR9555LayerPage::dropOffTheOutputsLandsOnTheNearest_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QPoint>("at");       // canvas pixels, scale 8: an output is 240 x 135
    QTest::addColumn<QRect>("window");    // the window that goes out
    QTest::newRow("below output 3") << 0 << QPoint(3 * 240 + 10, 300)
                                    << QRect(3 * kW, 0, kW, kH);
    QTest::newRow("far below output 5") << 0 << QPoint(5 * 240 + 200, 2000)
                                        << QRect(5 * kW, 0, kW, kH);
    QTest::newRow("right of the outputs") << 0 << QPoint(8 * 240 + 100, 50)
                                          << QRect(7 * kW, 0, kW, kH);
    QTest::newRow("below and right of the outputs") << 0 << QPoint(3000, 3000)
                                                    << QRect(7 * kW, 0, kW, kH);
    QTest::newRow("on output 4, near its far corner") << 0 << QPoint(4 * 240 + 230, 130)
                                                      << QRect(4 * kW, 0, kW, kH);
    QTest::newRow("right of four outputs") << 1 << QPoint(4 * 240 + 500, 60)
                                           << QRect(3 * kW, 0, kW, kH);
}

// A tile dropped where no output lies opens its layer on the nearest output, and one dropped
// on an output opens it on that output: the window that goes out is one the processor shows,
// and the cell is drawn where the processor shows it.
void TestR9555LayerPage::dropOffTheOutputsLandsOnTheNearest()
{
    QFETCH(int, function);
    QFETCH(QPoint, at);
    QFETCH(QRect, window);
    Rig rig(function);
    dropInput(rig.canvas(), at, 2, kPorts[2]);
    if (!kavtest::shotDir().isEmpty())
        rig.page.grab().save(kavtest::shotDir() + QStringLiteral("/r9555_layer_drop_nearest.png"));
    QCOMPARE(rig.requests.value(0), qMakePair(0x200u, 0x31Cu));
    QCOMPARE(QRect(rig.lastSent.layer.x, rig.lastSent.layer.y, rig.lastSent.layer.width,
                   rig.lastSent.layer.height),
             window);
    const QVector<CmdRecorder::Entry> sent = rig.layerCommands();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(QRect(u24(sent[0].bytes, 17), u24(sent[0].bytes, 20), u24(sent[0].bytes, 23),
                   u24(sent[0].bytes, 26)),
             window);
    QVERIFY(rig.layer(2)->IsOn());
    QCOMPARE(rig.layer(2)->GetRealRc(), window);
}

// A window the processor holds off its canvas (a layer placed there before) cannot be moved
// one field at a time while it stays off: a field typed then is refused, and every field shows
// again the window the processor holds, not what was typed. A field that brings it back onto
// the canvas moves it.
void TestR9555LayerPage::aRefusedWindowShowsWhatTheProcessorHolds()
{
    Rig rig(0, false);
    LayerWindow_ST &l = rig.stored(2);
    l.on = 1;
    l.x = 5765;
    l.y = 2936;
    rig.analyzer.RefreshAllViews(rig.state);
    rig.clickLayer(2);
    QCOMPARE(rig.cfg()->CurLayer(), 2);
    const QStringList names{"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4"};
    const auto shown = [&rig, &names] {
        QStringList texts;
        for (const QString &name : names)
            texts << rig.edit(qPrintable(name))->text();
        return texts;
    };
    const QStringList held{"5765", "2936", QString::number(kW), QString::number(kH)};
    QCOMPARE(shown(), held);
    rig.cmds.clear();

    kavtest::typeInto(rig.edit("lineEdit"), QStringLiteral("5770"));
    QCOMPARE(rig.cmds.count(), 0);
    QCOMPARE(shown(), held);
    QCOMPARE(rig.layer(2)->GetRealRc(), QRect(5765, 2936, kW, kH));

    kavtest::typeInto(rig.edit("lineEdit_2"), QStringLiteral("0"));
    const QVector<CmdRecorder::Entry> sent = rig.layerCommands();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(u24(sent[0].bytes, 17), 5765);
    QCOMPARE(u24(sent[0].bytes, 20), 0);
    QCOMPARE(shown(), (QStringList{"5765", "0", QString::number(kW), QString::number(kH)}));
}

void TestR9555LayerPage::dropOnAFullCanvasOpensNothing()
{
    // Before the first refresh all eight cells are open.
    Rig rig(0, false);
    dropInput(rig.canvas(), QPoint(10, 10), 1, kPorts[1]);
    QVERIFY(rig.requests.isEmpty());
    QCOMPARE(rig.cmds.count(), 0);
}

// The operator clicks a layer, then drops an input on a free output: the layer the drop opens
// is the one the page edits from then on, as a click on it makes it. Its tab is lit, the
// configuration section shows it, and the next edit moves it, not the layer clicked before.
void TestR9555LayerPage::aDroppedLayerIsTheOneThePanelEdits()
{
    Rig rig;
    rig.clickLayer(1);
    QCOMPARE(rig.cfg()->CurLayer(), 1);
    rig.requests.clear();
    rig.cmds.clear();

    dropInput(rig.canvas(), QPoint(3 * kW / 8, 0), 2, kPorts[2]);
    if (!kavtest::shotDir().isEmpty())
        rig.page.grab().save(kavtest::shotDir() + QStringLiteral("/r9555_layer_drop.png"));
    // Opened, then selected as a click selects.
    QCOMPARE(rig.requests, (QVector<QPair<unsigned, unsigned>>{{0x200u, 0x31Cu}, {0x200u, 0x300u}}));
    QCOMPARE(rig.canvas()->GetSelectedCell(), rig.layer(2));
    LayerOperateForm *bar = rig.page.GetLayerOperateForm();
    for (int i = 0; i < R9555::kLayerCount; ++i)
        QCOMPARE(bar->LayerButton(i)->isChecked(), i == 2);
    QCOMPARE(rig.cfg()->CurLayer(), 2);
    QCOMPARE(rig.edit("lineEdit")->text(), QString::number(3 * kW));
    QVERIFY(rig.cfgButton("LayerOnoffBtn")->isChecked());

    // Hpos typed: layer 2 moves to the free output 4; layer 1 stays where it is.
    rig.requests.clear();
    rig.cmds.clear();
    kavtest::typeInto(rig.edit("lineEdit"), QString::number(4 * kW));
    QCOMPARE(rig.requests, (QVector<QPair<unsigned, unsigned>>{{0x200u, 0x317u}}));
    QCOMPARE(rig.lastSent.layerId, 2);
    const QVector<CmdRecorder::Entry> sent = rig.layerCommands();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(int(sent[0].bytes[2]), 2);
    QCOMPARE(u24(sent[0].bytes, 17), 4 * kW);
    QCOMPARE(rig.layer(2)->GetRealRc(), QRect(4 * kW, 0, kW, kH));
    QCOMPARE(rig.stored(1).x, kW);
}

void TestR9555LayerPage::clearAllSwitchesEveryLayerOff_data()
{
    QTest::addColumn<bool>("deviceSelected");
    QTest::newRow("answered") << true;
    // Without a device nobody answers: the page does not close the cells itself.
    QTest::newRow("no device") << false;
}

void TestR9555LayerPage::clearAllSwitchesEveryLayerOff()
{
    QFETCH(bool, deviceSelected);
    Rig rig;
    rig.deviceSelected = deviceSelected;
    rig.page.GetLayerOperateForm()->ClearButton()->click();
    QCOMPARE(rig.requests.size(), 8);
    for (const auto &r : qAsConst(rig.requests))
        QCOMPARE(r, qMakePair(0x200u, 0x318u));
    QCOMPARE(rig.lastSent.layerId, 7);
    QCOMPARE(int(rig.lastSent.layer.on), 0);
    const QVector<CmdRecorder::Entry> sent = rig.layerCommands();
    QCOMPARE(sent.size(), deviceSelected ? 8 : 0);
    for (int i = 0; i < sent.size(); ++i) {
        QCOMPARE(int(sent[i].bytes[2]), i);
        QCOMPARE(int(sent[i].bytes[1]) & 1, 0);
    }
    QCOMPARE(rig.layer(0)->IsOn(), !deviceSelected);
    QCOMPARE(rig.layer(1)->IsOn(), !deviceSelected);
}

void TestR9555LayerPage::raiseAndLower()
{
    Rig rig;
    // Nothing selected (the load closed cells but picked none): nothing to raise.
    rig.page.GetLayerOperateForm()->TopButton()->click();
    QVERIFY(rig.requests.isEmpty());

    rig.clickLayer(1);
    rig.cmds.clear();
    rig.page.GetLayerOperateForm()->TopButton()->click();
    rig.page.GetLayerOperateForm()->BottomButton()->click();
    const QVector<CmdRecorder::Entry> sent = rig.cmds.withCommand(R9555Code::CmdLayerOrder);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(int(sent[0].bytes[0]), 1);
    QCOMPARE(int(sent[0].bytes[1]), 1);
    QCOMPARE(int(sent[1].bytes[0]), 1);
    QCOMPARE(int(sent[1].bytes[1]), 0);
    QCOMPARE(rig.cmds.count(), 2);
}

void TestR9555LayerPage::inputClickChangesTheSelectedLayer()
{
    Rig rig;
    rig.clickLayer(0);
    rig.requests.clear();
    rig.cmds.clear();
    // Hidden page: an input clicked in the list is for the input page.
    rig.page.On_SigClickInputSrc(3);
    QVERIFY(rig.requests.isEmpty());

    rig.page.show();
    rig.page.On_SigClickInputSrc(3);
    QCOMPARE(rig.requests, (QVector<QPair<unsigned, unsigned>>{{0x200u, 0x31Bu}}));
    const QVector<CmdRecorder::Entry> sent = rig.layerCommands();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(int(sent[0].bytes[2]), 0);
    QCOMPARE(int(sent[0].bytes[3]), kPorts[3]);
}

void TestR9555LayerPage::canvasSizeFollowsAndStops()
{
    Rig rig(0, false);
    QSignalSpy out(&rig.page, &KAV_LayerDlg::SigCanveData);
    QSpinBox *spin = rig.page.GetLayerOperateForm()->CanvasSpinBox();

    spin->setValue(20);
    QCOMPARE(out.count(), 1);
    QCOMPARE(out.at(0).at(0).toInt(), 20);
    QCOMPARE(rig.page.CanvasScale(), 12.8);
    QCOMPARE(rig.canvas()->ScaleX(), 12.8);

    // The output page's value: the spin box follows, once.
    rig.page.On_SigCanveData(95);
    QCOMPARE(spin->value(), 95);
    QCOMPARE(rig.page.CanvasScale(), 0.8);
    QCOMPARE(out.count(), 2);
    // Its answer with the same value ends the exchange.
    rig.page.On_SigCanveData(95);
    QCOMPARE(out.count(), 2);
    // A value the spin box cannot show is no canvas size.
    rig.page.On_SigCanveData(100);
    rig.page.On_SigCanveData(5);
    QCOMPARE(out.count(), 2);
    QCOMPARE(spin->value(), 95);
    QCOMPARE(rig.page.CanvasScale(), 0.8);
}

void TestR9555LayerPage::canvasSizeReadsInEveryLanguage_data()
{
    kavtest::canvasCaptionRows();
}

// The tool bar in every language: "Canvas Size" reads whole on its 200 x 38 bar, the spin box
// draws both arrows, and no control moves.
void TestR9555LayerPage::canvasSizeReadsInEveryLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, caption);
    Rig rig(0, false);
    rig.page.show();
    QCoreApplication::processEvents();
    LayerOperateForm *bar = rig.page.GetLayerOperateForm();
    auto *label = bar->findChild<QLabel *>(QStringLiteral("CanvasLabel"));
    QSpinBox *spin = bar->CanvasSpinBox();
    QVERIFY(label && spin);
    const auto places = [bar, spin] {
        QVector<QRect> out;
        QList<QWidget *> widgets{spin, bar->LayerButton(0), bar->LayerButton(7),
                                 bar->findChild<QWidget *>(QStringLiteral("TopBtn")),
                                 bar->findChild<QWidget *>(QStringLiteral("BottomBtn"))};
        for (QWidget *w : widgets)
            out << QRect(w->mapTo(bar, QPoint(0, 0)), w->size());
        return out;
    };
    const QVector<QRect> before = places();

    TestLanguage::Installed translation(QStringLiteral(KAV_TEST_QM_DIR), QStringLiteral("LED_R9555"),
                                        language);
    QVERIFY(translation.loaded());
    TestLanguage::deliverChange();
    QCoreApplication::processEvents();
    // A picture for a person to look at, taken before the checks: also of a failure.
    if (!kavtest::shotDir().isEmpty())
        rig.page.grab().save(kavtest::shotDir() + QStringLiteral("/r9555_layer_%1.png").arg(language));
    const QString fault = kavtest::canvasBarFault(label, spin, caption);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(label->parentWidget()->size(), QSize(200, 38));
    QCOMPARE(places(), before);
}

void TestR9555LayerPage::windowEditsSendAllFourValues()
{
    Rig rig;
    rig.clickLayer(1);
    rig.requests.clear();
    QLineEdit *y = rig.edit("lineEdit_2");
    y->selectAll();
    QTest::keyClicks(y, QStringLiteral("500"));
    QTest::keyClick(y, Qt::Key_Return);
    QCOMPARE(rig.requests.value(0), qMakePair(0x200u, 0x317u));
    const QVector<CmdRecorder::Entry> sent = rig.layerCommands();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(u24(sent[0].bytes, 17), kW);
    QCOMPARE(u24(sent[0].bytes, 20), 500);
    QCOMPARE(u24(sent[0].bytes, 23), kW);
    QCOMPARE(u24(sent[0].bytes, 26), kH);
    QCOMPARE(rig.layer(1)->GetRealRc(), QRect(kW, 500, kW, kH));
}

void TestR9555LayerPage::windowEditsHoldFiveDigits()
{
    Rig rig;
    rig.clickLayer(1);
    rig.requests.clear();
    QLineEdit *w = rig.edit("lineEdit_3");
    kavtest::typeInto(w, QStringLiteral("-12x3456789"), false);
    QCOMPARE(w->text(), QStringLiteral("12345"));
    kavtest::typeInto(w, QString(), false);
    // An emptied size is a window of width 0, which no processor shows: with the next edit of
    // the window it shows its last good value again, and nothing is sent.
    QLineEdit *x = rig.edit("lineEdit");
    kavtest::typeInto(x, x->text());
    QCOMPARE(rig.cmds.count(), 0);
    QCOMPARE(rig.stored(1).width, kW);
    QCOMPARE(w->text(), QString::number(kW));
}

void TestR9555LayerPage::windowEditsKeepToWhatTheProcessorTakes_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<bool>("reported");    // the processor reported its outputs
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QRect>("sent");       // the window that goes; empty: nothing goes
    // Layer 1 is at (1920, 0, 1920 x 1080); the outputs lie side by side, 1920 x 1080 each:
    // eight of them (a canvas 15360 wide) in function 0, four (7680) in function 1.
    const QRect none;
    QTest::newRow("Hpos past the canvas") << 0 << true << "lineEdit" << "15360" << none;
    QTest::newRow("Hpos far past the canvas") << 0 << true << "lineEdit" << "99999" << none;
    QTest::newRow("Vpos past the canvas") << 0 << true << "lineEdit_2" << "1080" << none;
    QTest::newRow("Vpos far past the canvas") << 0 << true << "lineEdit_2" << "99999" << none;
    QTest::newRow("Hact 0") << 0 << true << "lineEdit_3" << "0" << none;
    QTest::newRow("Vact 0") << 0 << true << "lineEdit_4" << "0" << none;
    QTest::newRow("Vact emptied") << 0 << true << "lineEdit_4" << "" << none;
    QTest::newRow("Hact emptied") << 0 << true << "lineEdit_3" << "" << none;
    QTest::newRow("Hpos past four outputs") << 1 << true << "lineEdit" << "7680" << none;
    QTest::newRow("Hact 0, canvas not reported") << 0 << false << "lineEdit_3" << "0" << none;
    QTest::newRow("Hpos on the last column") << 0 << true << "lineEdit" << "15359"
                                             << QRect(15359, 0, kW, kH);
    QTest::newRow("Vpos on the last row") << 0 << true << "lineEdit_2" << "1079"
                                          << QRect(kW, 1079, kW, kH);
    QTest::newRow("Hact 1") << 0 << true << "lineEdit_3" << "1" << QRect(kW, 0, 1, kH);
    QTest::newRow("Vact 1") << 0 << true << "lineEdit_4" << "1" << QRect(kW, 0, kW, 1);
    QTest::newRow("Hact as wide as the canvas, reaching past it")
        << 0 << true << "lineEdit_3" << "15360" << QRect(kW, 0, 15360, kH);
    QTest::newRow("Hact wider than the canvas") << 0 << true << "lineEdit_3" << "15361" << none;
    QTest::newRow("Vact taller than the canvas") << 0 << true << "lineEdit_4" << "1081" << none;
    QTest::newRow("Vact far past the canvas") << 0 << true << "lineEdit_4" << "65535" << none;
    // A preset or project file keeps each value in 16 bits: more would come back as another.
    QTest::newRow("Vact past what a file holds") << 0 << true << "lineEdit_4" << "65536" << none;
    QTest::newRow("Hact far past what a file holds") << 0 << true << "lineEdit_3" << "99999" << none;
    QTest::newRow("Hpos on the last column of four outputs") << 1 << true << "lineEdit" << "7679"
                                                             << QRect(7679, 0, kW, kH);
    // A processor that has reported no outputs gives no canvas to keep to.
    QTest::newRow("Hpos, canvas not reported") << 0 << false << "lineEdit" << "65535"
                                               << QRect(65535, 0, kW, kH);
    QTest::newRow("Hpos past what a file holds, canvas not reported")
        << 0 << false << "lineEdit" << "65536" << none;
}

// The operator types a value into one of the window edits of layer 1 and presses Return: a
// value the processor can take goes out in the layer command and the edit shows the echo; a
// position past the canvas the processor reported, a size of 0, or a value a file cannot hold
// leaves nothing on the wire and the edit shows its last good value again.
void TestR9555LayerPage::windowEditsKeepToWhatTheProcessorTakes()
{
    QFETCH(int, function);
    QFETCH(bool, reported);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QRect, sent);
    Rig rig(function, reported);
    if (!reported) {
        // Nor has the device side heard of any output.
        for (OutputArea_Mosaic_ST &a : rig.state.mosaic.outputs)
            a = OutputArea_Mosaic_ST();
        for (OutputArea_Mosaic_ST &a : rig.state.multiLayer.outputs)
            a = OutputArea_Mosaic_ST();
    }
    rig.clickLayer(1);
    const QStringList names{"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4"};
    QStringList shown;
    for (const QString &name : names)
        shown << rig.edit(qPrintable(name))->text();
    QCOMPARE(shown, (QStringList{QString::number(kW), "0", QString::number(kW), QString::number(kH)}));
    const LayerWindow_ST before = rig.stored(1);
    rig.cmds.clear();

    QLineEdit *edit = rig.edit(qPrintable(field));
    kavtest::typeInto(edit, typed);
    // Focus leaving the edit after Return sends nothing more.
    rig.edit(field == names[0] ? "lineEdit_2" : "lineEdit")->setFocus();
    QCoreApplication::processEvents();

    if (sent.isEmpty()) {
        QCOMPARE(rig.cmds.count(), 0);
        QCOMPARE(QRect(rig.stored(1).x, rig.stored(1).y, rig.stored(1).width, rig.stored(1).height),
                 QRect(before.x, before.y, before.width, before.height));
    } else {
        const QVector<CmdRecorder::Entry> layer = rig.layerCommands();
        QCOMPARE(rig.cmds.count(), 1);
        QCOMPARE(layer.size(), 1);
        QCOMPARE(QRect(u24(layer[0].bytes, 17), u24(layer[0].bytes, 20), u24(layer[0].bytes, 23),
                       u24(layer[0].bytes, 26)),
                 sent);
        shown[names.indexOf(field)] = typed;
    }
    QStringList now;
    for (const QString &name : names)
        now << rig.edit(qPrintable(name))->text();
    QCOMPARE(now, shown);
}

// A selected processor that comes back is inquired again while the operator types in Hpos: its
// layer report, arriving between two keys, leaves the keys alone (and shows the rest of the
// window as the processor has it), and the finished edit sends what was typed.
void TestR9555LayerPage::keysTypedAroundAnInquiryAnswerAreSent()
{
    Rig rig;
    rig.page.show();
    QVERIFY(QTest::qWaitForWindowActive(&rig.page));
    rig.clickLayer(1);
    rig.cmds.clear();
    QLineEdit *x = rig.edit("lineEdit");
    x->setFocus();
    kavtest::typeInto(x, QStringLiteral("20"), false);

    // Layer 1 as the processor reports it: moved down to 40 meanwhile, the rest as it was.
    const LayerWindow_ST &l = rig.stored(1);
    QByteArray report(32, '\0');
    report[0] = 0;   // function
    report[1] = char(l.on);
    report[2] = 1;   // layer
    report[3] = char(l.input);
    report[4] = char(l.priority);
    const auto put24 = [&report](int at, int v) {
        for (int i = 0; i < 3; ++i)
            report[at + i] = char(v >> (8 * i));
    };
    put24(17, l.x);
    put24(20, 40);
    put24(23, l.width);
    put24(26, l.height);
    rig.reply(R9555Code::RepLayer, report);
    QCOMPARE(rig.cmds.count(), 0);
    QCOMPARE(x->text(), QStringLiteral("20"));
    QCOMPARE(rig.edit("lineEdit_2")->text(), QStringLiteral("40"));
    const QString dir = kavtest::shotDir();
    if (!dir.isEmpty())
        QVERIFY(rig.page.grab().save(dir + QStringLiteral("/r9555_layer_typing.png")));

    QTest::keyClicks(x, QStringLiteral("00"));
    QTest::keyClick(x, Qt::Key_Return);
    const QVector<CmdRecorder::Entry> sent = rig.layerCommands();
    QCOMPARE(rig.cmds.count(), 1);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(QRect(u24(sent[0].bytes, 17), u24(sent[0].bytes, 20), u24(sent[0].bytes, 23),
                   u24(sent[0].bytes, 26)),
             QRect(2000, 40, kW, kH));
    QCOMPARE(x->text(), QStringLiteral("2000"));
    QCOMPARE(rig.layer(1)->GetRealRc(), QRect(2000, 40, kW, kH));
}

// The page destroyed while the operator types in Hpos (its window closing, or a test failing
// mid-edit) sends nothing and goes quietly.
void TestR9555LayerPage::destroyedWhileTypedInSendsNothing()
{
    auto rig = std::make_unique<Rig>();
    rig->page.show();
    QVERIFY(QTest::qWaitForWindowActive(&rig->page));
    rig->clickLayer(1);
    int asked = 0;
    rig->onRequest = [&asked](unsigned int, unsigned int, void *) { ++asked; };
    QLineEdit *x = rig->edit("lineEdit");
    x->setFocus();
    kavtest::typeInto(x, QStringLiteral("20"), false);
    rig.reset();
    QCOMPARE(asked, 0);
}

void TestR9555LayerPage::resetSendsTheFullHdWindow()
{
    Rig rig(0, false);
    // Layer 5 is off and away from output 0; layer 0 leaves output 0 free for it.
    rig.stored(0).on = 0;
    rig.stored(5).x = 4 * kW;
    rig.analyzer.RefreshAllViews(rig.state);
    rig.clickLayer(1);
    rig.page.GetLayerOperateForm()->LayerButton(5)->click(); // layer 5 is off
    rig.cmds.clear();
    rig.requests.clear();
    rig.cfgButton("ResetBtn")->click();
    QCOMPARE(rig.requests, (QVector<QPair<unsigned, unsigned>>{{0x200u, 0x317u}}));
    QCOMPARE(rig.lastSent.layerId, 5);
    QCOMPARE(QRect(rig.lastSent.layer.x, rig.lastSent.layer.y, rig.lastSent.layer.width,
                   rig.lastSent.layer.height),
             QRect(0, 0, kW, kH));
    QCOMPARE(QRect(rig.stored(5).x, rig.stored(5).y, rig.stored(5).width, rig.stored(5).height),
             QRect(0, 0, kW, kH));
    QCOMPARE(rig.layerCommands().size(), 1);
    QCOMPARE(rig.edit("lineEdit_3")->text(), QStringLiteral("1920"));
    QCOMPARE(rig.edit("lineEdit_4")->text(), QStringLiteral("1080"));
    QVERIFY(!rig.cfgButton("LayerOnoffBtn")->isChecked());
}

void TestR9555LayerPage::switchFollowsTheEcho_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("on");
    QTest::newRow("free output") << 4 * kW << true;
    QTest::newRow("output held by layer 0") << 0 << false;
}

void TestR9555LayerPage::switchFollowsTheEcho()
{
    QFETCH(int, x);
    QFETCH(bool, on);
    Rig rig;
    rig.stored(4).x = x;
    rig.page.GetLayerOperateForm()->LayerButton(4)->click();
    rig.cmds.clear();
    QPushButton *sw = rig.cfgButton("LayerOnoffBtn");
    QVERIFY(!sw->isChecked());
    sw->click();
    QCOMPARE(rig.requests.last(), qMakePair(0x200u, 0x318u));
    QCOMPARE(sw->isChecked(), on);
    QCOMPARE(rig.layer(4)->IsOn(), on);
    QCOMPARE(rig.layerCommands().size(), on ? 1 : 0);
}

void TestR9555LayerPage::sectionsAndMachineCode()
{
    Rig rig(0, false);
    LayerSetDlg *panel = rig.page.GetLayerSetDlg();
    rig.page.show();
    QPushButton *cfgHide = panel->findChild<QPushButton *>(QStringLiteral("CFGHIDEBTN"));
    QPushButton *zoomHide = panel->findChild<QPushButton *>(QStringLiteral("ZOOMHIDEBTN"));
    QVERIFY(cfgHide && zoomHide);
    QVERIFY(panel->GetLayerCfgDlg()->isVisible());
    QVERIFY(!panel->GetLayerZoomDlg()->isVisible());
    QVERIFY(!panel->GetLayerMosiacForm()->isVisible());
    cfgHide->click();
    zoomHide->click();
    QVERIFY(!panel->GetLayerCfgDlg()->isVisible());
    QVERIFY(panel->GetLayerZoomDlg()->isVisible());

    QLabel *spliceCaption = panel->findChild<QLabel *>(QStringLiteral("MOSIACLAYERSETLABEL"));
    QVERIFY(spliceCaption);
    int code = 15;
    emit rig.page.SigFreshMachineUI(&code);
    QVERIFY(spliceCaption->isVisible());
    QVERIFY(panel->GetLayerMosiacForm()->isVisible());
    code = 14;
    emit rig.page.SigFreshMachineUI(&code);
    QVERIFY(!spliceCaption->isVisible());
    QVERIFY(!panel->GetLayerMosiacForm()->isVisible());
}

void TestR9555LayerPage::languageChangeRenamesTheSwitchCaption()
{
    Rig rig(0, false);
    QLabel *caption = rig.cfg()->findChild<QLabel *>(QStringLiteral("LayerLabel"));
    QVERIFY(caption);
    QCOMPARE(caption->text(), QStringLiteral("图层"));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(rig.cfg(), &change);
    QCOMPARE(caption->text(), QStringLiteral("Layer:"));
}

void TestR9555LayerPage::focusFrameFollowsTheEdits()
{
    Rig rig(0, false);
    QVERIFY(!rig.cfg()->HasFocusFrame());
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(rig.edit("lineEdit_4"), &in);
    QVERIFY(rig.cfg()->HasFocusFrame());
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(rig.edit("lineEdit_4"), &out);
    QVERIFY(!rig.cfg()->HasFocusFrame());
}

void TestR9555LayerPage::sectionBuiltLateShowsWhatOneBuiltAtStartShows_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("action");   // a button of the form, pressed once it is open
    QTest::newRow("zoom") << int(Zoom) << "ZoomOnoffBtn";
    QTest::newRow("image") << int(Image) << "ResetBtn";
    QTest::newRow("splice") << int(Mosaic) << "ResetBtn";
}

// The form of a section is built when the section is first shown: after the processor's
// report, a layer chosen, refreshes with values the form keeps out and a language change, it
// shows what the form built with the panel shows, and its requests carry the same bytes.
void TestR9555LayerPage::sectionBuiltLateShowsWhatOneBuiltAtStartShows()
{
    QFETCH(int, section);
    QFETCH(QString, action);
    Rig early(0, false);
    Rig late(0, false);
    QVERIFY(sectionForm(early.page.GetLayerSetDlg(), section));

    for (Rig *rig : {&early, &late}) {
        rig->page.show();
        for (int i = 0; i < R9555::kLayerCount; ++i) {
            LayerWindow_ST &w = rig->stored(i);
            w.zoomOn = i % 2;
            w.zoomX = 10 * i;
            w.zoomY = 20 * i;
            w.zoomWidth = 1000 + i;
            w.zoomHeight = 500 + i;
            w.sourceWidth = kW;
            w.sourceHeight = kH;
            w.picture = {BYTE(40 + i), BYTE(60 + i), {BYTE(i), 0xA5, 0x5A, BYTE(0xF0 | i)},
                         WORD(100 + i), WORD(110 + i), WORD(120 + i)};
        }
        rig->analyzer.RefreshAllViews(rig->state);
        rig->page.GetLayerOperateForm()->LayerButton(3)->click();
        rig->page.GetLayerSetDlg()->SetMosiacEnabled(false);
        // Values no field can hold come with others it takes.
        LayerInfo info;
        info.layerId = 3;
        info.layer.zoomOn = 1;
        info.layer.zoomX = 12;
        info.layer.zoomY = 65535;
        info.layer.zoomWidth = 700;
        info.layer.zoomHeight = 10000;
        rig->page.FreshUI(R9555Code::FreshLayer, R9555Code::FreshLayerInfo, &info);
        LayerPictureInfo picture;
        picture.layerId = 3;
        picture.picture = {BYTE(101), BYTE(33), {1, 2, 3, 4}, WORD(256), WORD(7), WORD(300)};
        rig->page.FreshUI(R9555Code::FreshLayer, R9555Code::FreshLayerPicture, &picture);
        // Another layer's refresh is not the chosen one's.
        picture.layerId = 2;
        picture.picture.contrast = 90;
        rig->page.FreshUI(R9555Code::FreshLayer, R9555Code::FreshLayerPicture, &picture);
    }
    TestLanguage::Installed english(QStringLiteral(KAV_TEST_QM_DIR), QStringLiteral("LED_R9555"),
                                    QStringLiteral("English"));
    QVERIFY(english.loaded());
    TestLanguage::deliverChange();
    for (int other : {Zoom, Image, Mosaic})
        QVERIFY(!builtForm(&late.page, other));

    for (Rig *rig : {&early, &late}) {
        openSection(*rig, section);
        QCoreApplication::processEvents();
    }
    LayerSetDlg *earlyPanel = early.page.GetLayerSetDlg();
    LayerSetDlg *latePanel = late.page.GetLayerSetDlg();
    QWidget *form = builtForm(&late.page, section);
    QVERIFY(form);
    QVERIFY(form->isVisible());
    QCOMPARE(sectionForm(latePanel, section), form);
    const QStringList found = TestStateDump::differences(
        TestStateDump::widgetState(earlyPanel).lines, TestStateDump::widgetState(latePanel).lines);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    QCOMPARE(latePanel->grab().toImage(), earlyPanel->grab().toImage());

    QVector<QByteArray> sent[2];
    int side = 0;
    for (Rig *rig : {&early, &late}) {
        rig->cmds.clear();
        rig->requests.clear();
        QWidget *own = sectionForm(rig->page.GetLayerSetDlg(), section);
        QTest::mouseClick(own->findChild<QPushButton *>(action), Qt::LeftButton);
        for (const CmdRecorder::Entry &e : rig->cmds.entries)
            sent[side] << QByteArray::number(e.command, 16) + ':' + e.bytes.toHex();
        QCOMPARE(rig->requests.size(), section == Mosaic ? 0 : 1);
        ++side;
    }
    QCOMPARE(sent[1], sent[0]);
    QCOMPARE(sent[0].isEmpty(), section == Mosaic);
}

// Forms built in any order take their places in the tab order as if built with the panel.
void TestR9555LayerPage::sectionsBuiltLateKeepTheTabOrder()
{
    Rig early(0, false);
    for (int section : {Zoom, Image, Mosaic})
        QVERIFY(sectionForm(early.page.GetLayerSetDlg(), section));
    Rig late(0, false);
    for (int section : {Mosaic, Image, Zoom})
        openSection(late, section);
    QCOMPARE(tabOrder(&late.page), tabOrder(&early.page));
    // The panel's stops follow one another: its scroll area, the headers' buttons, then the
    // forms top to bottom.
    const QStringList order = tabOrder(&late.page);
    const QString inPanel = QStringLiteral("/LayerSetDlg#");
    QStringList parts;
    int firstInPanel = -1;
    int lastInPanel = -1;
    for (int i = 0; i < order.size(); ++i) {
        if (!order[i].contains(inPanel))
            continue;
        firstInPanel = firstInPanel < 0 ? i : firstInPanel;
        lastInPanel = i;
        // The class of the stop's ancestor under the panel's content.
        const QString part =
            order[i].section(QLatin1Char('/'), 5, 5).section(QLatin1Char('#'), 0, 0);
        if (parts.isEmpty() || parts.last() != part)
            parts << part;
    }
    const QStringList expected = {
        QString(), QStringLiteral("SectionHeader"), QStringLiteral("LayerCfgDlg"),
        QStringLiteral("LayerZoomDlg"), QStringLiteral("ImageSetForm"),
        QStringLiteral("LayerMosiacForm")};
    QCOMPARE(parts, expected);
    QCOMPARE(lastInPanel - firstInPanel + 1, int(order.filter(inPanel).size()));
}

QTEST_MAIN(TestR9555LayerPage)
#include "tst_r9555layerpage.moc"
