// Page requests through the real R9555 analyzer: what it stores, which command bytes leave
// and which refreshes answer, in which order.

#include <QtTest>

#include <functional>

#include "analyze_r9555_mdata.h"
#include "bytes.h"
#include "cmdrecorder.h"
#include "frame.h"
#include "r9555statedump.h"
#include "r9555tables.h"

using namespace R9555Code;
using R9555StateDump::dumpState;
using TestBytes::Filled;
using TestBytes::Put;
using TestBytes::Put16;
using TestBytes::Put16s;
using TestBytes::Put24;

namespace {

// Each Rig builds its analyzer with this value, and the tests expect both sent commands and
// refreshes to carry it back unchanged.
const QString kIp = QStringLiteral("10.77.0.9");
// Port codes of inputs 0 to 5 in every fixture: DP-1, HDMI-1, HDMI-3, SDI-1, DVI-1, HDMI-2.
const int kPorts[R9555::kInputCount] = {0, 4, 6, 8, 10, 5};

// What one refresh carried, copied during its emission (its Data dies with the emission).
struct Refresh {
    // Together with sub, this selects which payload member OnFresh fills; the pair also feeds
    // Codes().
    unsigned int type = 0;
    unsigned int sub = 0;
    // Only the pointer value is kept, for identity checks such as "the echo's Data is the caller's
    // request" or "Data points at the stored preview". It is never read after the emission.
    const void *data = nullptr;
    QString ip;
    int commandsBefore = 0;     // commands already sent: the order of refreshes and commands
    // Only the member that matches (type, sub) in OnFresh is filled; every other payload member
    // keeps its default.
    LayerInfo layer;
    LayerPictureInfo picture;
    OutputAreaInfo area;
    OutputResoInfo reso;
    PreviewWin_ST preview;
    InputCfgInfo input;
    CaptionInfo caption;
    QString text;
    // Filled only for the FreshFunction/FreshSub100 pair, from an int behind Data.
    int value = 0;
};

// Slot object that keeps every SigFreshViewData emission in order, with a copy of its payload, so
// tests can inspect refreshes after FreshUI returns.
class FreshRecorder : public QObject
{
    Q_OBJECT
public:
    // Holds the command recorder so each refresh can note how many commands had already gone out.
    // The recorder must outlive this object; in Rig, cmds is declared before fresh.
    explicit FreshRecorder(const CmdRecorder *cmds) : m_cmds(cmds) {}
    // Appended in emission order; tests index it directly, for example entries[kLayerCount + k] in
    // layout.
    QVector<Refresh> entries;

public slots:
    // The parameter list matches SigFreshViewData so the connection in Rig compiles.
    void OnFresh(unsigned int Type, unsigned int subType, void *Data, QString ipAddr)
    {
        Refresh r;
        r.type = Type;
        r.sub = subType;
        r.data = Data;
        r.ip = ipAddr;
        // Reading count() here is meaningful only because Rig connects both recorders with
        // Qt::DirectConnection, so this slot runs inside the emission and sees exactly the
        // commands sent before it.
        r.commandsBefore = m_cmds->count();
        // A null Data is still recorded, with no payload copied.
        if (Data) {
            // Each cast assumes the analyzer emits that exact type for the pair. Any pair not
            // listed leaves the payload at its defaults and only type, sub, data, ip and count are
            // kept.
            if (Type == FreshLayer && subType == FreshLayerInfo)
                r.layer = *static_cast<LayerInfo *>(Data);
            else if (Type == FreshLayer && subType == FreshLayerPicture)
                r.picture = *static_cast<LayerPictureInfo *>(Data);
            else if (Type == FreshOutput && subType == FreshOutputArea)
                r.area = *static_cast<OutputAreaInfo *>(Data);
            else if (Type == FreshOutput && subType == FreshOutputReso)
                r.reso = *static_cast<OutputResoInfo *>(Data);
            else if (Type == FreshOutput && subType == FreshPreview)
                r.preview = *static_cast<PreviewWin_ST *>(Data);
            else if (Type == FreshInput && subType == FreshInputCfg)
                r.input = *static_cast<InputCfgInfo *>(Data);
            else if (Type == FreshCaption && subType == FreshCaptionInfo)
                r.caption = *static_cast<CaptionInfo *>(Data);
            else if (Type == FreshMessage
                     && (subType == FreshMessageText || subType == FreshCaptionStill))
                r.text = *static_cast<QString *>(Data);
            else if (Type == FreshFunction && subType == FreshSub100)
                r.value = *static_cast<int *>(Data);
        }
        // Every emission is recorded, including ones with unlisted pairs, so unexpected refreshes
        // still show in Codes().
        entries << r;
    }

private:
    const CmdRecorder *m_cmds;
};

// One analyzer on its own state block, with both recorders connected directly.
struct Rig {
    // Declared before analyzer because the analyzer is constructed with &state, and members are
    // initialised in declaration order.
    R9555_MData_ST state;
    Analyze_R9555_MData analyzer{kIp, &state};
    // Declared before fresh, which keeps a pointer to it from its constructor onward.
    CmdRecorder cmds;
    FreshRecorder fresh{&cmds};

    Rig()
    {
        // Direct connections make every command and refresh happen synchronously inside FreshUI.
        // Tests can then check results right after request(), without running an event loop.
        QObject::connect(&analyzer, &Analyze_R9555_MData::SigSendCmd, &cmds,
                         &CmdRecorder::OnSendCmd, Qt::DirectConnection);
        QObject::connect(&analyzer, &Analyze_R9555_MData::SigSendUdpLongCmd, &cmds,
                         &CmdRecorder::OnSendUdpLongCmd, Qt::DirectConnection);
        QObject::connect(&analyzer, &Analyze_R9555_MData::SigFreshViewData, &fresh,
                         &FreshRecorder::OnFresh, Qt::DirectConnection);
    }
    // Passes data through as is. The caller must pass the struct that the analyzer expects for
    // (type, sub), or null.
    void request(unsigned int type, unsigned int sub, void *data)
    {
        analyzer.FreshUI(type, sub, data);
    }
    // The value Populate writes and the function request changes; 0 selects the mosaic block and
    // any other value the multiLayer block in layers() and outputs().
    int function() const { return state.GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos; }
    // Lets one test body run against whichever block the current function uses.
    LayerWindow_ST *layers()
    {
        return function() == 0 ? state.mosaic.layers : state.multiLayer.layers;
    }
    // For function 1 this is the multiLayer array, which has only kMultiLayerOutputCount entries,
    // so callers must stay within that count.
    OutputArea_Mosaic_ST *outputs()
    {
        return function() == 0 ? state.mosaic.outputs : state.multiLayer.outputs;
    }
};

// A block with something distinct in most fields, so a stray write shows in a dump.
void Populate(R9555_MData_ST &s, int function)
{
    // Set first so the Rig helpers and the analyzer read the intended block.
    s.GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos = function;
    // Both blocks get table code 6 and its table timing. The tests treat this timing as 1920 x
    // 1080, which is where the 1920 x 1080 resets and clamps they expect come from.
    s.mosaic.resolution = 6;
    R9555Table::FillTiming(6, s.mosaic.timing);
    s.multiLayer.resolution = 6;
    R9555Table::FillTiming(6, s.multiLayer.timing);
    for (int i = 0; i < R9555::kInputCount; ++i) {
        InputSource_ST &in = s.inputs[i];
        in.head.portCode = kPorts[i];
        // Status and reserved differ per input (0x40+i, 0x20+i), so an echo of input 2 carrying
        // reserved 0x22 proves the whole stored input was sent.
        in.head.status = BYTE(0x40 + i);
        in.reserved = BYTE(0x20 + i);
        in.crop.on = 1;
        in.crop.x = WORD(i);
        in.crop.width = 1000;
        in.crop.height = 500;
        in.crop.sourceWidth = 1920;
        in.crop.sourceHeight = 1080;
        // EDID values sit well away from the reset values edidReset expects (1920, 1080, 6000,
        // 280, 45), so a reset is always visible.
        in.edid.status = 0x11;
        in.edid.Hact = 3840;
        in.edid.Vact = 2160;
        in.edid.rate = 3000;
        in.edid.Hblank = 560;
        in.edid.Vblank = 90;
    }
    // Both blocks get the same layers, so a write to the wrong block shows as a difference in the
    // other.
    LayerWindow_ST *sets[2] = {s.mosaic.layers, s.multiLayer.layers};
    for (LayerWindow_ST *layers : sets) {
        for (int i = 0; i < R9555::kLayerCount; ++i) {
            LayerWindow_ST &l = layers[i];
            // Layer i takes the port of input i modulo the input count; for example, layer 2 gets
            // port 6, so it is reported as input 2.
            l.input = kPorts[i % R9555::kInputCount];
            l.zoomX = 10;
            l.zoomY = 20;
            l.zoomWidth = 300;
            l.zoomHeight = 200;
            l.sourceWidth = 1920;
            l.sourceHeight = 1080;
            // Positions step by 100 in x and 50 in y per layer, so every layer window is distinct.
            l.x = 5000 + i * 100;
            l.y = 5000 + i * 50;
            l.width = 640;
            l.height = 360;
            // Layer i's brightness is 50 + i; layerSelectAndPicture expects 52 for layer 2.
            l.picture.brightness = BYTE(50 + i);
            l.picture.red = WORD(0x80 + i);
            // The priority equals the layer index and is copied into byte 4 of 0x804 by
            // LayerBytes.
            l.priority = i;
        }
    }
    for (int k = 0; k < R9555::kMosaicOutputCount; ++k) {
        OutputArea_Mosaic_ST &a = s.mosaic.outputs[k];
        // Outputs are placed side by side, each 1920 wide, so output 3 starts at 5760, as
        // outputAreaEdits relies on.
        a.DW_OP_Hs = k * 1920;
        a.W_Splice_Hact = 1920;
        a.W_Splice_Vact = 1080;
        a.W_Disp_Hact = 1920;
        a.W_Disp_Vact = 1080;
        // The multiLayer block receives copies of the first kMultiLayerOutputCount mosaic outputs.
        if (k < R9555::kMultiLayerOutputCount)
            s.multiLayer.outputs[k] = a;
    }
    for (int k = 0; k < R9555::kCaptionCount; ++k) {
        s.multiLayer.captions[k].flag = 1;
        // Caption k has direction k, so an echo's direction identifies which caption it carries.
        s.multiLayer.captions[k].direction = k;
        s.multiLayer.captions[k].areaVStart = 1016;
        s.GlobeSystemData.captionAreas[k].height = 64;
        // Caption k is shown on output k only; captionOutputsInUse builds its expected bits on
        // this.
        s.GlobeSystemData.captionAreas[k].outputFlags[k] = 1;
    }
    // Global values here give refused global requests something non-default to leave untouched.
    s.GlobeSystemData.brightness = 80;
    s.GlobeSystemData.genlockSource = 4;
    s.GlobeSystemData.preview.mode = 1;
    s.GlobeSystemData.preview.width = 960;
    s.GlobeSystemData.preview.height = 540;
}

// ---- expected bytes ----

// 0x804 as the processor must receive it for a layer window.
QByteArray LayerBytes(int function, int id, const LayerWindow_ST &l)
{
    // Every expected buffer starts from Filled(), so any byte left unwritten must keep that fill
    // value in the analyzer's output too.
    QByteArray b = Filled();
    Put(b, 0, function);
    // Byte 1 packs the on flag into bit 0 and the zoom flag into bit 1; a layer that is on and
    // zoomed gives 3. layout tests bit 0 alone.
    Put(b, 1, (l.on ? 1 : 0) | (l.zoomOn ? 2 : 0));
    Put(b, 2, id);
    Put(b, 3, l.input);
    Put(b, 4, l.priority);
    // Six 16-bit words fill bytes 5 to 16, then four 24-bit values fill bytes 17 to 28.
    Put16s(b, 5, {l.zoomX, l.zoomY, l.zoomWidth, l.zoomHeight, l.sourceWidth, l.sourceHeight});
    Put24(b, 17, l.x);
    Put24(b, 20, l.y);
    Put24(b, 23, l.width);
    Put24(b, 26, l.height);
    return b;
}

// 0x803 for an output area.
QByteArray AreaBytes(int function, int id, int on, int hs, int vs, int sw, int sh, int dw, int dh)
{
    QByteArray b = Filled();
    Put(b, 0, function);
    Put(b, 1, on);
    // Positions are 24-bit (bytes 2 to 7) and sizes 16-bit (bytes 8 to 15), so the stored area can
    // be checked through the same bytes as the command.
    Put24(b, 2, hs);
    Put24(b, 5, vs);
    Put16(b, 8, sw);
    Put16(b, 10, sh);
    Put16(b, 12, dw);
    Put16(b, 14, dh);
    Put(b, 31, id);
    return b;
}

// Command numbers in send order, so one comparison checks both which commands went out and their
// order.
QVector<int> Commands(const CmdRecorder &r)
{
    QVector<int> out;
    for (const CmdRecorder::Entry &e : r.entries)
        out << int(e.command);
    return out;
}

// Packs each refresh as type shifted 12 bits above sub, so Code(2, 0x101) gives 0x2101. Every sub
// compared here is below 0x1000, so no two pairs collide.
QVector<int> Codes(const FreshRecorder &r)
{
    QVector<int> out;
    for (const Refresh &e : r.entries)
        out << int(e.type << 12 | e.sub);
    return out;
}

// Same packing as Codes(), used to build the expected lists.
int Code(unsigned int type, unsigned int sub)
{
    return int(type << 12 | sub);
}

using Request = std::function<void(Rig &)>;

} // namespace

// Registering the closure type lets rejectedChangesNothing_data put a whole request into a QTest
// column.
Q_DECLARE_METATYPE(Request)

class TestR9555Request : public QObject
{
    Q_OBJECT
private slots:
    void layerToTopFrame();
    void layerOrder_data();
    void layerOrder();
    void overlapRule_data();
    void overlapRule();
    void layerInputEchoKeepsSentIndex();
    void layerSelectAndPicture();
    void edidReset();
    void colourRanges_data();
    void colourRanges();
    void cropCorrection_data();
    void cropCorrection();
    void outputAreaEdits_data();
    void outputAreaEdits();
    void previewCorrection_data();
    void previewCorrection();
    void outputFormat_data();
    void outputFormat();
    void layout_data();
    void layout();
    void resolution_data();
    void resolution();
    void captionSelect_data();
    void captionSelect();
    void captionStillMessage_data();
    void captionStillMessage();
    void captionOutputsInUse();
    void genLock_data();
    void genLock();
    void systemFunction_data();
    void systemFunction();
    void brightnessAndReset();
    void rejectedChangesNothing_data();
    void rejectedChangesNothing();
    void nullDataDoesNothing();
};

// Follows one request through both steps: the parameter bytes it produces and the short frame
// built from them.
void TestR9555Request::layerToTopFrame()
{
    Rig rig;
    Populate(rig.state, 0);
    LayerOrderInfo order;
    order.layerId = 3;
    order.top = 1;
    rig.request(ReqLayer, SubLayerOrder, &order);

    // A layer order request is answered only by a command, never by a refresh.
    QCOMPARE(rig.cmds.count(), 1);
    const CmdRecorder::Entry &e = rig.cmds.last();
    QCOMPARE(e.ip, kIp);
    QCOMPARE(e.command, DWORD(0x80C));
    // Byte 0 carries the layer id and byte 1 the top flag; everything else keeps the fill.
    QByteArray params = Filled();
    Put(params, 0, 3);
    Put(params, 1, 1);
    QCOMPARE(e.bytes, params);
    QVERIFY(rig.fresh.entries.isEmpty());

    // The frame is rebuilt here with the framing helper and compared against a literal written out
    // in full, so any change in framing or parameter layout shows.
    BYTE frame[Frame::kShortLen];
    Frame::BuildShortFrame(frame, WORD(e.command),
                           reinterpret_cast<const BYTE *>(e.bytes.constData()));
    QByteArray want = QByteArray::fromHex("EDCB28380C080301");
    want += QByteArray(30, char(0x55));
    want += char(0x26);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(frame), int(Frame::kShortLen)), want);
}

// Layer ids 0 to 7 and top flags 0 and 1 are accepted; anything outside those ranges is refused.
void TestR9555Request::layerOrder_data()
{
    QTest::addColumn<int>("layer");
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("sent");
    QTest::newRow("layer 7 to the bottom") << 7 << 0 << true;
    QTest::newRow("layer 0 to the top") << 0 << 1 << true;
    QTest::newRow("layer 8") << 8 << 1 << false;
    QTest::newRow("layer -1") << -1 << 1 << false;
    QTest::newRow("top flag 2") << 2 << 2 << false;
}

// Runs in function 1, complementing layerToTopFrame, which runs in function 0.
void TestR9555Request::layerOrder()
{
    QFETCH(int, layer);
    QFETCH(int, top);
    QFETCH(bool, sent);
    Rig rig;
    Populate(rig.state, 1);
    const QStringList before = dumpState(rig.state);
    LayerOrderInfo order;
    order.layerId = layer;
    order.top = BYTE(top);
    rig.request(ReqLayer, SubLayerOrder, &order);

    // Order requests leave the stored state untouched and send no refresh, whether they are
    // accepted or refused.
    QCOMPARE(dumpState(rig.state), before);
    QVERIFY(rig.fresh.entries.isEmpty());
    QCOMPARE(rig.cmds.count(), sent ? 1 : 0);
    if (sent) {
        QByteArray params = Filled();
        Put(params, 0, layer);
        Put(params, 1, top);
        QCOMPARE(rig.cmds.last().bytes, params);
    }
}

// Rows cover how many layers may share an output in each function, plus windows that land on no
// output or have no size.
void TestR9555Request::overlapRule_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<bool>("secondOccupant");   // layer 2 on output 0 as well as layer 0
    QTest::addColumn<int>("sub");
    QTest::addColumn<QRect>("window");            // the requested window of layer 1
    QTest::addColumn<bool>("accepted");

    // Output 0 (0,0,1920,1080) is on and holds layer 0; output 1 beside it is off.
    const QRect stored(200, 200, 640, 480);       // layer 1's stored window, inside output 0
    QTest::newRow("f0: switch on over an output holding a layer")
        << 0 << false << int(SubLayerOnOff) << stored << false;
    QTest::newRow("f1: switch on as the second layer of an output")
        << 1 << false << int(SubLayerOnOff) << stored << true;
    QTest::newRow("f1: switch on as the third layer of an output")
        << 1 << true << int(SubLayerOnOff) << stored << false;
    QTest::newRow("f0: move onto an output holding a layer")
        << 0 << false << int(SubLayerWindow) << QRect(100, 100, 320, 240) << false;
    // The target x of 2000 lies in output 1. Output 1 is off, but the move is still accepted,
    // unlike a move off the canvas.
    QTest::newRow("f0: move onto an output that is off")
        << 0 << false << int(SubLayerWindow) << QRect(2000, 0, 320, 240) << true;
    // Off the canvas the layer would be shown on no output: refused as an overlap is.
    QTest::newRow("f0: move off the canvas")
        << 0 << false << int(SubLayerWindow) << QRect(9000, 9000, 320, 240) << false;
    // A zero width is refused even when the position would be accepted.
    QTest::newRow("f0: move to no size")
        << 0 << false << int(SubLayerWindow) << QRect(2000, 0, 0, 240) << false;
    // A y of 5000 lies below every output, whose heights are 1080, so placing there is refused.
    QTest::newRow("f1: place from an input below the canvas")
        << 1 << false << int(SubLayerPlace) << QRect(100, 5000, 320, 240) << false;
    QTest::newRow("f1: place from an input beside another layer")
        << 1 << false << int(SubLayerPlace) << QRect(100, 100, 320, 240) << true;
    QTest::newRow("f1: place from an input as a third layer")
        << 1 << true << int(SubLayerPlace) << QRect(100, 100, 320, 240) << false;
}

// After each request, the echo always carries the stored layer; the command and the state change
// only when the row is accepted.
void TestR9555Request::overlapRule()
{
    QFETCH(int, function);
    QFETCH(bool, secondOccupant);
    QFETCH(int, sub);
    QFETCH(QRect, window);
    QFETCH(bool, accepted);

    Rig rig;
    Populate(rig.state, function);
    OutputArea_Mosaic_ST *outputs = rig.outputs();
    // Output 0 is on at x 0 and output 1 is off at x 1920, giving a two-output canvas for the
    // window rows.
    outputs[0].B_OnOff = 1;
    outputs[0].DW_OP_Hs = 0;
    outputs[1].B_OnOff = 0;
    outputs[1].DW_OP_Hs = 1920;
    LayerWindow_ST *layers = rig.layers();
    // Layer 0 covers all of output 0, so output 0 is already occupied.
    layers[0].on = 1;
    layers[0].x = 0;
    layers[0].y = 0;
    layers[0].width = 1920;
    layers[0].height = 1080;
    // Layer 2 at (1000, 500), with its populated size of 640 x 360, becomes a second layer inside
    // output 0.
    if (secondOccupant) {
        layers[2].on = 1;
        layers[2].x = 1000;
        layers[2].y = 500;
    }
    layers[1].on = 0;
    layers[1].input = 4;        // HDMI-1, carried by input 1
    layers[1].x = 200;
    layers[1].y = 200;
    layers[1].width = 640;
    layers[1].height = 480;
    // The stored layer 1 before the request; both the expected result and the refusal check start
    // from it.
    const LayerWindow_ST before = layers[1];
    const QStringList stateBefore = dumpState(rig.state);

    LayerInfo req;
    req.layerId = 1;
    req.inputIndex = 5;         // HDMI-2, used by the placing request only
    // The request starts as a copy of the stored layer, so only the on flag and the window differ
    // from it.
    req.layer = before;
    req.layer.on = 1;
    req.layer.x = window.x();
    req.layer.y = window.y();
    req.layer.width = window.width();
    req.layer.height = window.height();
    rig.request(ReqLayer, unsigned(sub), &req);

    // Which fields change depends on the sub: on/off sets only the flag, window sets only the
    // rectangle, and place sets both and moves the layer to port 5.
    LayerWindow_ST want = before;
    if (accepted) {
        if (sub != SubLayerWindow)
            want.on = 1;
        if (sub != SubLayerOnOff) {
            want.x = window.x();
            want.y = window.y();
            want.width = window.width();
            want.height = window.height();
        }
        if (sub == SubLayerPlace)
            want.input = 5;
    }

    // The echo always carries the stored layer: changed when accepted, as it was when not.
    QCOMPARE(Codes(rig.fresh), QVector<int>{Code(0, 0x105)});
    const Refresh &echo = rig.fresh.entries.first();
    // The echo's Data is the caller's own LayerInfo, so the analyzer writes the stored layer into
    // the request before emitting it.
    QCOMPARE(echo.data, static_cast<const void *>(&req));
    // The echo is emitted before any 0x804 goes out.
    QCOMPARE(echo.commandsBefore, 0);
    QCOMPARE(echo.layer.layerId, 1);
    // Comparing through LayerBytes checks every field that travels in 0x804 and ignores the rest.
    QCOMPARE(LayerBytes(function, 1, echo.layer.layer), LayerBytes(function, 1, want));
    // The input name and index follow the stored port through kPorts: port 5 is input 5 (HDMI-2),
    // and port 4 is input 1 (HDMI-1).
    QCOMPARE(echo.layer.inputName, want.input == 5 ? QStringLiteral("HDMI-2")
                                                   : QStringLiteral("HDMI-1"));
    QCOMPARE(echo.layer.inputIndex, want.input == 5 ? 5 : 1);

    if (accepted) {
        QCOMPARE(Commands(rig.cmds), QVector<int>{0x804});
        QCOMPARE(rig.cmds.last().bytes, LayerBytes(function, 1, want));
        // After acceptance, the stored layer matches the sent bytes exactly.
        QCOMPARE(LayerBytes(function, 1, layers[1]), LayerBytes(function, 1, want));
    } else {
        QVERIFY(rig.cmds.entries.isEmpty());
        // On refusal the entire state dump is unchanged, not just layer 1.
        QCOMPARE(dumpState(rig.state), stateBefore);
    }
}

void TestR9555Request::layerInputEchoKeepsSentIndex()
{
    // Inputs 1 and 3 both carry HDMI-1: the echo keeps the index the page chose.
    Rig rig;
    Populate(rig.state, 0);
    // Input 3 now carries port 4 as well, so looking the port up would find input 1 first.
    rig.state.inputs[3].head.portCode = 4;
    LayerInfo req;
    req.layerId = 6;
    req.inputIndex = 3;
    req.layer = rig.state.mosaic.layers[6];
    rig.request(ReqLayer, SubLayerInput, &req);

    // The layer stores the port code, not the input index.
    QCOMPARE(rig.state.mosaic.layers[6].input, 4);
    QCOMPARE(rig.fresh.entries.size(), 1);
    // The echo reports index 3 from the request, not 1, the first input carrying port 4.
    QCOMPARE(rig.fresh.entries.first().layer.inputIndex, 3);
    QCOMPARE(rig.fresh.entries.first().layer.inputName, QStringLiteral("HDMI-1"));
    QCOMPARE(Commands(rig.cmds), QVector<int>{0x804});
    // Byte 3 of 0x804 is the port code, here 4.
    QCOMPARE(rig.cmds.last().bytes.at(3), char(4));
}

void TestR9555Request::layerSelectAndPicture()
{
    Rig rig;
    Populate(rig.state, 1);
    int layer = 2;
    // Select takes a bare int layer id. It answers with the layer echo and then the picture echo,
    // and sends no command.
    rig.request(ReqLayer, SubSelect, &layer);
    QCOMPARE(Codes(rig.fresh), (QVector<int>{Code(0, 0x105), Code(0, 0x106)}));
    QCOMPARE(rig.fresh.entries[0].layer.layerId, 2);
    // Index 2 comes from layer 2's port 6, which is kPorts[2].
    QCOMPARE(rig.fresh.entries[0].layer.inputIndex, 2);
    QCOMPARE(rig.fresh.entries[0].layer.layer.x, rig.state.multiLayer.layers[2].x);
    QCOMPARE(rig.fresh.entries[1].picture.layerId, 2);
    // 52 is Populate's 50 + 2 for layer 2.
    QCOMPARE(int(rig.fresh.entries[1].picture.picture.brightness), 52);
    QVERIFY(rig.cmds.entries.isEmpty());

    rig.fresh.entries.clear();
    LayerPictureInfo pic;
    pic.layerId = 2;
    pic.picture.brightness = 70;
    pic.picture.contrast = 60;
    pic.picture.reserved[3] = 9;
    pic.picture.red = 0x1FF;    // only the low byte travels
    pic.picture.green = 3;
    pic.picture.blue = 4;
    // A picture change sends 0x805 with no refresh.
    rig.request(ReqLayer, SubLayerPicture, &pic);
    QVERIFY(rig.fresh.entries.isEmpty());
    // The full word is stored in the multiLayer block (function 1), while the mosaic copy keeps
    // its populated value.
    QCOMPARE(rig.state.multiLayer.layers[2].picture.red, WORD(0x1FF));
    QCOMPARE(rig.state.mosaic.layers[2].picture.brightness, BYTE(52));
    // Layout of 0x805: byte 0 is the function, byte 2 the layer, byte 4 brightness, byte 5
    // contrast, bytes 6 to 9 the reserved bytes, and bytes 10 to 12 the low bytes of red, green
    // and blue.
    QByteArray want = Filled();
    Put(want, 0, 1);
    Put(want, 2, 2);
    Put(want, 4, 70);
    Put(want, 5, 60);
    // The loop writes 0 to bytes 6 to 8 and the reserved[3] value 9 to byte 9.
    for (int i = 6; i <= 9; ++i)
        Put(want, i, i == 9 ? 9 : 0);
    // 0x1FF has the low byte 0xFF.
    Put(want, 10, 0xFF);
    Put(want, 11, 3);
    Put(want, 12, 4);
    QCOMPARE(Commands(rig.cmds), QVector<int>{0x805});
    QCOMPARE(rig.cmds.last().bytes, want);
}

void TestR9555Request::edidReset()
{
    Rig rig;
    Populate(rig.state, 0);
    InputCfgInfo req;
    req.inputIndex = 2;
    // Input 2 carries port 6, which appears in byte 0 of the command.
    rig.request(ReqInput, SubEdidReset, &req);

    const InputEdid_ST &e = rig.state.inputs[2].edid;
    // The reset keeps the status byte and replaces the timing words with the reset values.
    QCOMPARE(int(e.status), 0x11);
    QCOMPARE(int(e.Hact), 1920);
    QCOMPARE(int(e.Vact), 1080);
    QCOMPARE(int(e.rate), 6000);
    QCOMPARE(int(e.Hblank), 280);
    QCOMPARE(int(e.Vblank), 45);
    // Other inputs keep their populated 3840.
    QCOMPARE(int(rig.state.inputs[1].edid.Hact), 3840);

    QByteArray want = Filled();
    Put(want, 0, 6);            // HDMI-3
    // The five reset words occupy bytes 16 to 25.
    Put16(want, 16, 1920);
    Put16(want, 18, 1080);
    Put16(want, 20, 6000);
    Put16(want, 22, 280);
    Put16(want, 24, 45);
    Put(want, 26, 1);
    Put(want, 27, 0);
    // The input index is repeated at byte 31.
    Put(want, 31, 2);
    QCOMPARE(Commands(rig.cmds), QVector<int>{0x806});
    QCOMPARE(rig.cmds.last().bytes, want);

    // The echo follows the command and carries the whole stored input.
    QCOMPARE(Codes(rig.fresh), QVector<int>{Code(3, 0x109)});
    const Refresh &echo = rig.fresh.entries.first();
    // Unlike the layer echo, this refresh comes after the 0x806.
    QCOMPARE(echo.commandsBefore, 1);
    QCOMPARE(echo.ip, kIp);
    QCOMPARE(echo.input.inputIndex, 2);
    // 0x22 is Populate's 0x20 + 2, proving the echo carries the stored input 2 rather than the
    // request.
    QCOMPARE(int(echo.input.reserved), 0x22);
    QCOMPARE(int(echo.input.edid.Hblank), 280);
    QCOMPARE(int(echo.input.crop.width), 1000);
}

// The expected fields show two ports per byte starting at byte 19, with the even port in the high
// nibble. Port 4 range 2 and port 5 range 1 give 0x21 at byte 21; port 11 is the low nibble of
// byte 24.
void TestR9555Request::colourRanges_data()
{
    QTest::addColumn<int>("port");          // port code of input 5
    QTest::addColumn<int>("range");         // requested for input 5
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QByteArray>("fields"); // bytes 19 to 24

    QTest::newRow("HDMI-1 range 2 and HDMI-2 range 1")
        << 5 << 1 << true << QByteArray::fromHex("000021000000");
    QTest::newRow("DVI-2 takes the low half of byte 24")
        << 11 << 2 << true << QByteArray::fromHex("000020000002");
    // Ranges 0 to 2 and port codes up to 11 are accepted; anything else sends nothing.
    QTest::newRow("range 3 refused") << 5 << 3 << false << QByteArray();
    QTest::newRow("range -1 refused") << 5 << -1 << false << QByteArray();
    QTest::newRow("port code 12 refused") << 12 << 1 << false << QByteArray();
}

void TestR9555Request::colourRanges()
{
    QFETCH(int, port);
    QFETCH(int, range);
    QFETCH(bool, sent);
    QFETCH(QByteArray, fields);

    Rig rig;
    Populate(rig.state, 0);
    // Input 1 has a nonzero range, so its nibble shows beside input 5's.
    rig.state.inputs[1].colourRange = 2;    // HDMI-1
    rig.state.inputs[5].head.portCode = port;
    const QStringList before = dumpState(rig.state);
    InputCfgInfo req;
    req.inputIndex = 5;
    req.colourRange = range;
    rig.request(ReqInput, SubColourRange, &req);

    // A colour range change never produces a refresh.
    QVERIFY(rig.fresh.entries.isEmpty());
    if (!sent) {
        QVERIFY(rig.cmds.entries.isEmpty());
        QCOMPARE(dumpState(rig.state), before);
        return;
    }
    // The stored range is the requested one, unchanged.
    QCOMPARE(rig.state.inputs[5].colourRange, range);
    QCOMPARE(Commands(rig.cmds), QVector<int>{0x808});
    QByteArray want = Filled();
    want.replace(19, 6, fields);
    QCOMPARE(rig.cmds.last().bytes, want);
}

// The expected rows show a minimum crop of 64 and clamping to the source. For example, 1950 + 10
// becomes width 64 and x = 1920 - 64 = 1856.
void TestR9555Request::cropCorrection_data()
{
    QTest::addColumn<QRect>("requested");
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QRect>("stored");

    QTest::newRow("narrow window past the right edge")
        << QRect(1950, 0, 10, 100) << QSize(1920, 1080) << QRect(1856, 0, 64, 100);
    QTest::newRow("low window past the bottom")
        << QRect(0, 1070, 100, 20) << QSize(1920, 1080) << QRect(0, 1016, 100, 64);
    // When the source is smaller than the minimum, the crop becomes the whole source at 0,0.
    QTest::newRow("source smaller than the minimum")
        << QRect(5, 5, 10, 10) << QSize(40, 30) << QRect(0, 0, 40, 30);
    // The edge test adds in 16 bits: 65000 + 1920 wraps to 1384 and passes.
    QTest::newRow("position plus size past 65535 wraps")
        << QRect(65000, 0, 2000, 100) << QSize(1920, 1080) << QRect(65000, 0, 1920, 100);
    // A crop that fits within the source is stored as requested.
    QTest::newRow("inside: kept") << QRect(10, 20, 300, 200) << QSize(1920, 1080)
                                  << QRect(10, 20, 300, 200);
}

void TestR9555Request::cropCorrection()
{
    QFETCH(QRect, requested);
    QFETCH(QSize, source);
    QFETCH(QRect, stored);

    Rig rig;
    Populate(rig.state, 0);
    InputCfgInfo req;
    req.inputIndex = 4;         // DVI-1
    // The crop is switched on here, and byte 2 of the command carries that flag.
    req.crop.on = 1;
    req.crop.x = WORD(requested.x());
    req.crop.y = WORD(requested.y());
    req.crop.width = WORD(requested.width());
    req.crop.height = WORD(requested.height());
    req.crop.sourceWidth = WORD(source.width());
    req.crop.sourceHeight = WORD(source.height());
    rig.request(ReqInput, SubCrop, &req);

    const InputCrop_ST &c = rig.state.inputs[4].crop;
    QCOMPARE(QRect(c.x, c.y, c.width, c.height), stored);
    // The source size is stored exactly as requested, with no correction.
    QCOMPARE(QSize(c.sourceWidth, c.sourceHeight), source);

    QByteArray want = Filled();
    // Byte 0 is port 10, which is kPorts[4] for DVI-1. Byte 2 is the on flag, and six 16-bit words
    // follow from byte 3.
    Put(want, 0, 10);
    Put(want, 2, 1);
    const int words[6] = {stored.x(), stored.y(), stored.width(), stored.height(),
                          source.width(), source.height()};
    for (int i = 0; i < 6; ++i)
        Put16(want, 3 + 2 * i, words[i]);
    QCOMPARE(Commands(rig.cmds), QVector<int>{0x807});
    QCOMPARE(rig.cmds.last().bytes, want);

    // The echo carries the corrected crop, not the one requested.
    QCOMPARE(Codes(rig.fresh), QVector<int>{Code(3, 0x109)});
    const InputCrop_ST &e = rig.fresh.entries.first().input.crop;
    QCOMPARE(QRect(e.x, e.y, e.width, e.height), stored);
}

// Each sub changes only its own fields of output 3. The rest keep their stored values, which
// differ from both the request and the timing.
void TestR9555Request::outputAreaEdits_data()
{
    QTest::addColumn<int>("sub");
    QTest::addColumn<QRect>("splice");      // requested position and splice size
    QTest::addColumn<QSize>("display");     // requested window size
    QTest::addColumn<int>("onOff");
    QTest::addColumn<QByteArray>("want");   // 0x803 for output 3 of function 1

    // Output 3 of function 1 before: off, at (5760, 0), splice 1000 x 500 and window
    // 1280 x 720 (set below, so the resets to the 1920 x 1080 timing show).
    const QRect splice(100, 200, 800, 600);
    const QSize display(4000, 500);
    // A splice sets position and splice size, but not the on flag or the window size.
    QTest::newRow("splice position and size") << int(SubSplice) << splice << display << 1
        << AreaBytes(1, 3, 0, 100, 200, 800, 600, 1280, 720);
    QTest::newRow("splice size reset") << int(SubSpliceReset) << splice << display << 1
        << AreaBytes(1, 3, 0, 5760, 0, 1920, 1080, 1280, 720);
    QTest::newRow("output on") << int(SubOutputOnOff) << splice << display << 1
        << AreaBytes(1, 3, 1, 5760, 0, 1000, 500, 1280, 720);
    // A width of 4000 is held to the timing's 1920, while a height of 500 fits and is kept.
    QTest::newRow("window size held to the timing") << int(SubWindowSize) << splice << display
        << 1 << AreaBytes(1, 3, 0, 5760, 0, 1000, 500, 1920, 500);
    QTest::newRow("window size reset") << int(SubWindowSizeReset) << splice << display << 1
        << AreaBytes(1, 3, 0, 5760, 0, 1000, 500, 1920, 1080);
}

void TestR9555Request::outputAreaEdits()
{
    QFETCH(int, sub);
    QFETCH(QRect, splice);
    QFETCH(QSize, display);
    QFETCH(int, onOff);
    QFETCH(QByteArray, want);

    Rig rig;
    Populate(rig.state, 1);
    // Output 3 of the multiLayer block, since Populate selected function 1.
    OutputArea_Mosaic_ST &out = rig.state.multiLayer.outputs[3];
    out.W_Splice_Hact = 1000;
    out.W_Splice_Vact = 500;
    out.W_Disp_Hact = 1280;
    out.W_Disp_Vact = 720;
    OutputAreaInfo req;
    req.outputId = 3;
    req.function = 7;           // the analyzer puts the current function here
    req.area.B_OnOff = BYTE(onOff);
    req.area.DW_OP_Hs = splice.x();
    req.area.DW_OP_Vs = splice.y();
    req.area.W_Splice_Hact = WORD(splice.width());
    req.area.W_Splice_Vact = WORD(splice.height());
    req.area.W_Disp_Hact = WORD(display.width());
    req.area.W_Disp_Vact = WORD(display.height());
    rig.request(ReqOutput, unsigned(sub), &req);

    QCOMPARE(Commands(rig.cmds), QVector<int>{0x803});
    QCOMPARE(rig.cmds.last().bytes, want);
    // The stored output must produce exactly the bytes that were sent.
    QCOMPARE(AreaBytes(1, 3, out.B_OnOff, out.DW_OP_Hs, out.DW_OP_Vs, out.W_Splice_Hact,
                       out.W_Splice_Vact, out.W_Disp_Hact, out.W_Disp_Vact),
             want);
    QCOMPARE(Codes(rig.fresh), QVector<int>{Code(2, 0x101)});
    const Refresh &echo = rig.fresh.entries.first();
    // The output echo is emitted before the 0x803.
    QCOMPARE(echo.commandsBefore, 0);
    QCOMPARE(echo.area.outputId, 3);
    // The echo carries the current function, 1, in place of the request's 7.
    QCOMPARE(echo.area.function, 1);
    const OutputArea_Mosaic_ST &a = echo.area.area;
    QCOMPARE(AreaBytes(1, 3, a.B_OnOff, a.DW_OP_Hs, a.DW_OP_Vs, a.W_Splice_Hact, a.W_Splice_Vact,
                       a.W_Disp_Hact, a.W_Disp_Vact),
             want);
}

// The preview is held within 1920 x 1080. 1800 + 300 pulls x back to 1620, and 1000 + 100 pulls y
// back to 980.
void TestR9555Request::previewCorrection_data()
{
    QTest::addColumn<QRect>("requested");
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<bool>("corrected");

    QTest::newRow("past the right edge") << QRect(1800, 0, 300, 200) << QRect(1620, 0, 300, 200)
                                         << true;
    QTest::newRow("too large") << QRect(10, 10, 2000, 1200) << QRect(0, 0, 1920, 1080) << true;
    QTest::newRow("past the bottom") << QRect(0, 1000, 100, 100) << QRect(0, 980, 100, 100)
                                     << true;
    QTest::newRow("inside") << QRect(100, 100, 960, 540) << QRect(100, 100, 960, 540) << false;
}

void TestR9555Request::previewCorrection()
{
    QFETCH(QRect, requested);
    QFETCH(QRect, stored);
    QFETCH(bool, corrected);

    Rig rig;
    Populate(rig.state, 0);
    PreviewWin_ST req;
    // The mode is stored and sent as requested.
    req.mode = 2;
    req.x = WORD(requested.x());
    req.y = WORD(requested.y());
    req.width = WORD(requested.width());
    req.height = WORD(requested.height());
    rig.request(ReqOutput, SubPreview, &req);

    const PreviewWin_ST &p = rig.state.GlobeSystemData.preview;
    QCOMPARE(int(p.mode), 2);
    QCOMPARE(QRect(p.x, p.y, p.width, p.height), stored);
    QByteArray want = Filled();
    // Byte 0 is the mode, followed by four 16-bit words from byte 2.
    Put(want, 0, 2);
    Put16(want, 2, stored.x());
    Put16(want, 4, stored.y());
    Put16(want, 6, stored.width());
    Put16(want, 8, stored.height());
    QCOMPARE(Commands(rig.cmds), QVector<int>{0x811});
    QCOMPARE(rig.cmds.last().bytes, want);
    // Only a corrected preview is echoed. Its Data points at the stored preview, and it comes
    // after the 0x811.
    if (corrected) {
        QCOMPARE(Codes(rig.fresh), QVector<int>{Code(2, 0x103)});
        QCOMPARE(rig.fresh.entries.first().data, static_cast<const void *>(&p));
        QCOMPARE(rig.fresh.entries.first().commandsBefore, 1);
    } else {
        QVERIFY(rig.fresh.entries.isEmpty());
    }
}

// The format and the range must each be 0 or 1.
void TestR9555Request::outputFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("range");
    QTest::addColumn<bool>("sent");
    QTest::newRow("HDMI, limited") << 1 << 1 << true;
    QTest::newRow("DVI, full") << 0 << 0 << true;
    QTest::newRow("format 2 refused") << 2 << 0 << false;
    QTest::newRow("range 2 refused") << 1 << 2 << false;
}

void TestR9555Request::outputFormat()
{
    QFETCH(int, format);
    QFETCH(int, range);
    QFETCH(bool, sent);

    Rig rig;
    Populate(rig.state, 0);
    // The stored values are set to 1, so a refused row can prove nothing changed.
    rig.state.GlobeSystemData.outputFormat = 1;
    rig.state.GlobeSystemData.colourRange = 1;
    const QStringList before = dumpState(rig.state);
    OutputFormatInfo req;
    req.outputFormat = BYTE(format);
    req.colourRange = BYTE(range);
    rig.request(ReqOutput, SubOutputFormat, &req);

    QVERIFY(rig.fresh.entries.isEmpty());
    if (!sent) {
        QVERIFY(rig.cmds.entries.isEmpty());
        QCOMPARE(dumpState(rig.state), before);
        return;
    }
    QCOMPARE(int(rig.state.GlobeSystemData.outputFormat), format);
    QCOMPARE(int(rig.state.GlobeSystemData.colourRange), range);
    QByteArray want = Filled();
    // Bytes 1 and 2 carry format and range; byte 0 keeps the fill.
    Put(want, 1, format);
    Put(want, 2, range);
    QCOMPARE(Commands(rig.cmds), QVector<int>{0x80F});
    QCOMPARE(rig.cmds.last().bytes, want);
}

// The number of positions equals the output count of the function: four rows for function 1 and
// eight for function 0. Each position is a multiple of the 1920 x 1080 output size.
void TestR9555Request::layout_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVector<QPoint>>("positions");

    const int W = 1920;
    const int H = 1080;
    QTest::newRow("f1 mode 2: two rows of two")
        << 1 << 2 << QVector<QPoint>{{0, 0}, {W, 0}, {0, H}, {W, H}};
    QTest::newRow("f0 mode 2: two rows of four")
        << 0 << 2
        << QVector<QPoint>{{0, 0}, {W, 0}, {2 * W, 0}, {3 * W, 0},
                           {0, H}, {W, H}, {2 * W, H}, {3 * W, H}};
    QTest::newRow("f1 mode 0: one row")
        << 1 << 0 << QVector<QPoint>{{0, 0}, {W, 0}, {2 * W, 0}, {3 * W, 0}};
    QTest::newRow("f1 mode 1: one column")
        << 1 << 1 << QVector<QPoint>{{0, 0}, {0, H}, {0, 2 * H}, {0, 3 * H}};
    QTest::newRow("f0 mode 3: two wide")
        << 0 << 3
        << QVector<QPoint>{{0, 0}, {W, 0}, {0, H}, {W, H},
                           {0, 2 * H}, {W, 2 * H}, {0, 3 * H}, {W, 3 * H}};
}

void TestR9555Request::layout()
{
    QFETCH(int, function);
    QFETCH(int, mode);
    QFETCH(QVector<QPoint>, positions);

    Rig rig;
    Populate(rig.state, function);
    LayerWindow_ST *layers = rig.layers();
    // All layers start on, so the layout's switching them off shows.
    for (int i = 0; i < R9555::kLayerCount; ++i)
        layers[i].on = 1;
    // The layout mode is passed as a bare int.
    rig.request(ReqOutput, SubLayout, &mode);

    const int n = positions.size();
    QVector<int> wantCodes;
    QVector<int> wantCommands;
    // The expected order is: each layer switched off (an echo, then its 0x804), then each output
    // (an echo, then its 0x803), then layer 0 once more.
    for (int i = 0; i < R9555::kLayerCount; ++i) {
        wantCodes << Code(0, 0x105);
        wantCommands << 0x804;
    }
    for (int k = 0; k < n; ++k) {
        wantCodes << Code(2, 0x101);
        wantCommands << 0x803;
    }
    wantCodes << Code(0, 0x105);
    wantCommands << 0x804;
    QCOMPARE(Codes(rig.fresh), wantCodes);
    QCOMPARE(Commands(rig.cmds), wantCommands);

    for (int i = 0; i < R9555::kLayerCount; ++i) {
        const Refresh &r = rig.fresh.entries[i];
        QCOMPARE(r.layer.layerId, i);
        QCOMPARE(int(r.layer.layer.on), 0);
        // Layer i's echo comes after the i commands already sent, so each echo precedes its own
        // 0x804.
        QCOMPARE(r.commandsBefore, i);
        QCOMPARE(rig.cmds.entries[i].bytes.at(1) & 1, 0);
    }

    QRect box;
    for (int k = 0; k < n; ++k) {
        const QPoint p = positions[k];
        // Every output is switched on at its position, with splice and window both 1920 x 1080.
        const QByteArray want = AreaBytes(function, k, 1, p.x(), p.y(), 1920, 1080, 1920, 1080);
        const Refresh &r = rig.fresh.entries[R9555::kLayerCount + k];
        QCOMPARE(r.area.outputId, k);
        QCOMPARE(r.area.function, function);
        QCOMPARE(QPoint(r.area.area.DW_OP_Hs, r.area.area.DW_OP_Vs), p);
        QCOMPARE(rig.cmds.entries[R9555::kLayerCount + k].bytes, want);
        const OutputArea_Mosaic_ST &a = rig.outputs()[k];
        QCOMPARE(AreaBytes(function, k, a.B_OnOff, a.DW_OP_Hs, a.DW_OP_Vs, a.W_Splice_Hact,
                           a.W_Splice_Vact, a.W_Disp_Hact, a.W_Disp_Vact),
                 want);
        // The union of all output rectangles; for function 1 with mode 2 it is (0, 0, 3840, 2160).
        box |= QRect(p, QSize(1920, 1080));
    }

    // Layer 0 ends on, over the bounding box of all outputs; the others stay off.
    const Refresh &last = rig.fresh.entries.last();
    QCOMPARE(last.layer.layerId, 0);
    QCOMPARE(int(last.layer.layer.on), 1);
    const LayerWindow_ST &l0 = layers[0];
    // Layer 0 is stretched over the whole canvas.
    QCOMPARE(QRect(l0.x, l0.y, l0.width, l0.height), box);
    QCOMPARE(int(l0.on), 1);
    QCOMPARE(rig.cmds.last().bytes, LayerBytes(function, 0, l0));
    for (int i = 1; i < R9555::kLayerCount; ++i)
        QCOMPARE(int(layers[i].on), 0);
}

// Code 20 carries a custom timing, codes 0 to 19 are table codes, and 21 and -1 are refused. A
// request equal to the stored code and timing sends nothing.
void TestR9555Request::resolution_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("storedCode");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("changedWord");   // index of a custom word made different, -1 none
    QTest::addColumn<bool>("sent");

    QTest::newRow("same table code") << 0 << 6 << 6 << -1 << false;
    QTest::newRow("same custom timing") << 0 << 20 << 20 << -1 << false;
    QTest::newRow("custom with one changed word") << 0 << 20 << 20 << 5 << true;
    QTest::newRow("custom after a table code") << 0 << 6 << 20 << -1 << true;
    QTest::newRow("f0: new table code") << 0 << 6 << 13 << -1 << true;
    QTest::newRow("f1: new table code clears the captions") << 1 << 6 << 4 << -1 << true;
    QTest::newRow("code 21 refused") << 0 << 6 << 21 << -1 << false;
    QTest::newRow("code -1 refused") << 0 << 6 << -1 << -1 << false;
}

void TestR9555Request::resolution()
{
    QFETCH(int, function);
    QFETCH(int, storedCode);
    QFETCH(int, code);
    QFETCH(int, changedWord);
    QFETCH(bool, sent);

    Rig rig;
    Populate(rig.state, function);
    // These references follow the block of the row's function, so the checks below read whichever
    // block was changed.
    int &stored = function == 0 ? rig.state.mosaic.resolution : rig.state.multiLayer.resolution;
    OutputTiming_ST &timing = function == 0 ? rig.state.mosaic.timing : rig.state.multiLayer.timing;
    stored = storedCode;
    // The stored timing is rebuilt from table code 6 with hPolarity cleared, so it is a known set
    // of words that a custom request can repeat.
    timing = OutputTiming_ST();
    R9555Table::FillTiming(6, timing);
    timing.hPolarity = 0;       // the stored custom timing's bytes, whatever they were
    const QStringList before = dumpState(rig.state);

    OutputResoInfo req;
    req.code = code;
    req.timing = timing;        // a custom request repeats the stored words...
    WORD *words[9] = {&req.timing.W, &req.timing.H, &req.timing.F, &req.timing.HT,
                      &req.timing.HSW, &req.timing.HBP, &req.timing.VT, &req.timing.VSW,
                      &req.timing.VBP};
    if (changedWord >= 0)
        *words[changedWord] += 1;   // ...but for this one
    // W is spoiled for table codes so the test proves the analyzer takes the table's words and
    // ignores the request's.
    if (code != 20 && code >= 0 && code < 20)
        req.timing.W = 1;           // a table code takes the table's words, not these
    rig.request(ReqOutput, SubResolution, &req);

    // Refused rows and rows equal to the stored code and timing leave everything as it was.
    if (!sent) {
        QVERIFY(rig.cmds.entries.isEmpty());
        QVERIFY(rig.fresh.entries.isEmpty());
        QCOMPARE(dumpState(rig.state), before);
        return;
    }

    // A custom code sends the request's words; a table code sends FillTiming(code).
    OutputTiming_ST want = req.timing;
    if (code != 20) {
        want = OutputTiming_ST();
        R9555Table::FillTiming(code, want);
    }
    QByteArray params = Filled();
    // Byte 0 is the function and byte 3 the code, followed by nine 16-bit words from byte 4 to 21.
    Put(params, 0, function);
    Put(params, 3, code);
    const int w[9] = {want.W, want.H, want.F, want.HT, want.HSW, want.HBP, want.VT, want.VSW,
                      want.VBP};
    for (int i = 0; i < 9; ++i)
        Put16(params, 4 + 2 * i, w[i]);
    QCOMPARE(Commands(rig.cmds), QVector<int>{0x802});
    QCOMPARE(rig.cmds.last().bytes, params);
    QCOMPARE(stored, code);
    QCOMPARE(timing.W, want.W);
    QCOMPARE(timing.HBP, want.HBP);
    QCOMPARE(timing.hPolarity, want.hPolarity);

    // Only a table code is answered with the resolution refresh. In function 1, one caption
    // refresh per caption follows, each reporting its caption cleared.
    QVector<int> wantCodes;
    if (code != 20)
        wantCodes << Code(2, 0x102);
    if (function == 1) {
        for (int k = 0; k < R9555::kCaptionCount; ++k)
            wantCodes << Code(4, 0x10A);
    }
    QCOMPARE(Codes(rig.fresh), wantCodes);
    if (code != 20) {
        QCOMPARE(rig.fresh.entries.first().reso.code, code);
        QCOMPARE(rig.fresh.entries.first().reso.timing.W, want.W);
    }
    if (function == 1) {
        for (int k = 0; k < R9555::kCaptionCount; ++k) {
            const Refresh &r = rig.fresh.entries[wantCodes.size() - 4 + k];
            QCOMPARE(r.caption.index, k);
            // The flag is cleared, while direction k and the area height of 64 remain as
            // populated.
            QCOMPARE(int(r.caption.caption.flag), 0);
            QCOMPARE(r.caption.caption.direction, k);
            QCOMPARE(int(r.caption.area.height), 64);
            QCOMPARE(int(rig.state.multiLayer.captions[k].flag), 0);
        }
    }
    for (const Refresh &r : rig.fresh.entries)
        QCOMPARE(r.commandsBefore, 0);     // every refresh comes before the 0x802
}

// Captions are answered only in function 1 and only for indexes below 4.
void TestR9555Request::captionSelect_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("caption");
    QTest::addColumn<bool>("answered");
    QTest::newRow("f1 caption 2") << 1 << 2 << true;
    QTest::newRow("f0 caption 2") << 0 << 2 << false;
    QTest::newRow("f1 caption 4") << 1 << 4 << false;
}

void TestR9555Request::captionSelect()
{
    QFETCH(int, function);
    QFETCH(int, caption);
    QFETCH(bool, answered);

    Rig rig;
    Populate(rig.state, function);
    rig.request(ReqCaption, SubCaptionSelect, &caption);
    // Selecting a caption never sends a command.
    QVERIFY(rig.cmds.entries.isEmpty());
    if (!answered) {
        QVERIFY(rig.fresh.entries.isEmpty());
        return;
    }
    QCOMPARE(Codes(rig.fresh), QVector<int>{Code(4, 0x10A)});
    const CaptionInfo &c = rig.fresh.entries.first().caption;
    QCOMPARE(c.index, caption);
    QCOMPARE(c.caption.direction, caption);
    // The area comes from the global caption areas, where caption k is flagged on output k.
    QCOMPARE(int(c.area.outputFlags[caption]), 1);
}

void TestR9555Request::captionStillMessage_data()
{
    QTest::addColumn<int>("vertical");
    QTest::addColumn<bool>("message");
    // Function 1 timing height 1080, caption area 1 height 64: the bottom line is 1016.
    QTest::newRow("on the bottom line") << 1016 << false;
    QTest::newRow("at the top") << 0 << false;
    QTest::newRow("in the middle") << 500 << true;
}

// A caption setting always sends 0x813. The message refresh is added only for a vertical start
// inside the area.
void TestR9555Request::captionStillMessage()
{
    QFETCH(int, vertical);
    QFETCH(bool, message);

    Rig rig;
    Populate(rig.state, 0);     // the caption is kept whatever the function
    CaptionSettingInfo req;
    // Caption 1 is the one changed; its stored copy lives in the multiLayer block.
    req.index = 1;
    Caption_ST &c = req.caption;
    c.flag = 1;
    c.direction = 2;
    c.speed = 3;
    c.fgAlpha = 4;
    c.fgRed = 5;
    c.fgGreen = 6;
    c.fgBlue = 7;
    c.bgAlpha = 8;
    c.bgRed = 9;
    c.bgGreen = 10;
    c.bgBlue = 11;
    c.areaWidth = 0x1234;
    c.areaHStart = 0x123456;
    c.areaVStart = vertical;
    rig.request(ReqCaption, SubCaptionSet, &req);

    // The caption is stored in the multiLayer block even though function 0 is selected.
    QCOMPARE(rig.state.multiLayer.captions[1].areaHStart, 0x123456);
    QCOMPARE(rig.state.multiLayer.captions[1].areaVStart, vertical);
    QByteArray want = Filled();
    // This writes byte i as i, then byte 0 is overwritten with the index. Bytes 1 to 11 are flag
    // through bgBlue, which were set to 1 to 11.
    for (int i = 0; i <= 11; ++i)
        Put(want, i, i);        // caption fields 1 to 11 as set above
    Put(want, 0, 1);            // the caption index
    // Bytes 12 and 13 hold the width, bytes 14 to 16 the horizontal start, and bytes 17 to 19 the
    // vertical start.
    Put16(want, 12, 0x1234);
    Put24(want, 14, 0x123456);
    Put24(want, 17, vertical);
    QCOMPARE(Commands(rig.cmds), QVector<int>{0x813});
    QCOMPARE(rig.cmds.last().bytes, want);
    if (message) {
        // The message follows the command.
        QCOMPARE(Codes(rig.fresh), QVector<int>{Code(8, 0x115)});
        QCOMPARE(rig.fresh.entries.first().text, QStringLiteral("The caption will be still"));
        QCOMPARE(rig.fresh.entries.first().commandsBefore, 1);
    } else {
        QVERIFY(rig.fresh.entries.isEmpty());
    }
}

// The query ORs into result a bit for each requested output that some other caption is shown on.
// It sends nothing and emits nothing.
void TestR9555Request::captionOutputsInUse()
{
    Rig rig;
    Populate(rig.state, 1);     // caption k shows on output k
    rig.state.GlobeSystemData.captionAreas[3].outputFlags[1] = 1;
    CaptionOutputQuery q;
    q.index = 1;
    q.outputs = 0xF | 0x30;     // bits above 3 are not outputs
    q.result = 0x40;            // kept: the analyzer ORs into it
    rig.request(ReqCaption, SubCaptionOutputs, &q);
    // For caption 1 asking about outputs 0 to 3, captions 0, 2 and 3 cover outputs 0, 2 and 3, and
    // caption 3 also covers output 1. That sets all four bits beside the kept 0x40.
    QCOMPARE(q.result, 0x40 | 0x1 | 0x2 | 0x4 | 0x8);

    q.outputs = 0x2;
    q.result = 0;
    rig.request(ReqCaption, SubCaptionOutputs, &q);
    QCOMPARE(q.result, 0x2);    // caption 3 uses output 1 too; caption 1's own flag does not count

    q.index = 3;
    q.outputs = 0x2;
    q.result = 0;
    rig.request(ReqCaption, SubCaptionOutputs, &q);
    // Caption 1 itself is shown on output 1, so the bit is set for caption 3.
    QCOMPARE(q.result, 0x2);

    rig.state.GlobeSystemData.captionAreas[3].outputFlags[1] = 0;
    q.index = 1;
    q.result = 0;
    rig.request(ReqCaption, SubCaptionOutputs, &q);
    // Once caption 3 leaves output 1, only caption 1's own flag remains, and that does not count.
    QCOMPARE(q.result, 0);
    QVERIFY(rig.cmds.entries.isEmpty());
    QVERIFY(rig.fresh.entries.isEmpty());
}

// In follow mode the source becomes the port of the chosen input; input 2 gives 6. Free run keeps
// the stored source 4 and ignores even an index of 9.
void TestR9555Request::genLock_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<int>("source");        // stored and sent source port code
    QTest::newRow("follow input 2") << 2 << 1 << true << 6;
    QTest::newRow("free run keeps the source") << 9 << 0 << true << 4;
    QTest::newRow("follow input 6 refused") << 6 << 1 << false << 4;
    QTest::newRow("follow input -1 refused") << -1 << 1 << false << 4;
}

void TestR9555Request::genLock()
{
    QFETCH(int, index);
    QFETCH(int, mode);
    QFETCH(bool, sent);
    QFETCH(int, source);

    Rig rig;
    Populate(rig.state, 0);
    // A non-default stored mode lets refused rows prove it is unchanged.
    rig.state.GlobeSystemData.genlockMode = 3;
    const QStringList before = dumpState(rig.state);
    GenLockSetInfo req;
    req.inputIndex = index;
    req.mode = mode;
    rig.request(ReqGenLock, SubSelect, &req);

    QVERIFY(rig.fresh.entries.isEmpty());
    if (!sent) {
        QVERIFY(rig.cmds.entries.isEmpty());
        QCOMPARE(dumpState(rig.state), before);
        return;
    }
    QCOMPARE(rig.state.GlobeSystemData.genlockMode, mode);
    QCOMPARE(rig.state.GlobeSystemData.genlockSource, source);
    QByteArray want = Filled();
    Put(want, 0, mode);
    // Byte 0 is the mode and byte 1 the source port.
    Put(want, 1, source);
    QCOMPARE(Commands(rig.cmds), QVector<int>{0x812});
    QCOMPARE(rig.cmds.last().bytes, want);
}

// Only functions 0 and 1 are accepted.
void TestR9555Request::systemFunction_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("sent");
    QTest::newRow("0 to 1") << 0 << 1 << true;
    QTest::newRow("1 to 0") << 1 << 0 << true;
    QTest::newRow("2 refused") << 0 << 2 << false;
    QTest::newRow("-1 refused") << 1 << -1 << false;
}

void TestR9555Request::systemFunction()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, sent);

    Rig rig;
    Populate(rig.state, from);
    const QStringList before = dumpState(rig.state);
    // The new function is passed as a bare int.
    rig.request(ReqFunction, SubSelect, &to);
    if (!sent) {
        QVERIFY(rig.cmds.entries.isEmpty());
        QVERIFY(rig.fresh.entries.isEmpty());
        QCOMPARE(dumpState(rig.state), before);
        return;
    }
    QCOMPARE(rig.function(), to);
    QByteArray want = Filled();
    // Byte 0 is 2, byte 1 the new function, and bytes 28 to 31 the four bytes of
    // R9555Cmd::kFunctionGuard.
    Put(want, 0, 2);
    Put(want, 1, to);
    want.replace(28, 4, QByteArray(reinterpret_cast<const char *>(R9555Cmd::kFunctionGuard), 4));
    QCOMPARE(Commands(rig.cmds), QVector<int>{0x815});
    QCOMPARE(rig.cmds.last().bytes, want);
    // The refresh follows the command, and its Data points at the stored function field.
    QCOMPARE(Codes(rig.fresh), QVector<int>{Code(7, 0x100)});
    QCOMPARE(rig.fresh.entries.first().value, to);
    const int *stored = &rig.state.GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos;
    QCOMPARE(rig.fresh.entries.first().data, static_cast<const void *>(stored));
    QCOMPARE(rig.fresh.entries.first().commandsBefore, 1);
}

void TestR9555Request::brightnessAndReset()
{
    Rig rig;
    Populate(rig.state, 0);
    int level = 300;            // only the low byte is a level
    rig.request(ReqBrightness, SubSelect, &level);
    // 300 mod 256 is 44.
    QCOMPARE(int(rig.state.GlobeSystemData.brightness), 44);
    // A factory reset is the one request that takes null Data and still sends a command.
    rig.request(ReqFactoryReset, SubSelect, nullptr);

    QByteArray brightness = Filled();
    Put(brightness, 0, 44);
    QByteArray reset = Filled();
    Put(reset, 0, 0);
    // Commands go out in request order, and neither request produces a refresh.
    QCOMPARE(Commands(rig.cmds), (QVector<int>{0x80B, 0x80A}));
    QCOMPARE(rig.cmds.entries[0].bytes, brightness);
    QCOMPARE(rig.cmds.entries[1].bytes, reset);
    QVERIFY(rig.fresh.entries.isEmpty());
}

// Each row carries a closure that builds one request with an out-of-range id, index or mode, or an
// unknown Type or subType.
void TestR9555Request::rejectedChangesNothing_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<Request>("send");

    // Besides the bad id or input, the window sits at x 9000, which lies off the canvas.
    auto layer = [](unsigned int sub, int id, int input) {
        return Request([=](Rig &rig) {
            LayerInfo req;
            req.layerId = id;
            req.inputIndex = input;
            req.layer.on = 1;
            req.layer.x = 9000;
            req.layer.width = 10;
            req.layer.height = 10;
            rig.request(ReqLayer, sub, &req);
        });
    };
    // Each helper builds its request inside the closure, so every row gets a fresh struct.
    auto input = [](unsigned int sub, int index) {
        return Request([=](Rig &rig) {
            InputCfgInfo req;
            req.inputIndex = index;
            req.colourRange = 1;
            req.crop.width = 100;
            rig.request(ReqInput, sub, &req);
        });
    };
    auto output = [](unsigned int sub, int id) {
        return Request([=](Rig &rig) {
            OutputAreaInfo req;
            req.outputId = id;
            req.area.B_OnOff = 1;
            req.area.W_Disp_Hact = 100;
            rig.request(ReqOutput, sub, &req);
        });
    };
    // A local copy of the value is passed, so the request's pointer stays valid during the call.
    auto integer = [](unsigned int type, unsigned int sub, int value) {
        return Request([=](Rig &rig) {
            int v = value;
            rig.request(type, sub, &v);
        });
    };

    QTest::newRow("layer 8 window") << 0 << layer(SubLayerWindow, 8, 0);
    QTest::newRow("layer -1 on") << 1 << layer(SubLayerOnOff, -1, 0);
    QTest::newRow("layer 8 zoom reset") << 0 << layer(SubZoomReset, 8, 0);
    QTest::newRow("layer input 6") << 0 << layer(SubLayerInput, 2, 6);
    QTest::newRow("layer placed from input -1") << 1 << layer(SubLayerPlace, 2, -1);
    QTest::newRow("layer select 8") << 0 << integer(ReqLayer, SubSelect, 8);
    QTest::newRow("layer picture 8") << 1 << Request([](Rig &rig) {
        LayerPictureInfo req;
        req.layerId = 8;
        req.picture.brightness = 1;
        rig.request(ReqLayer, SubLayerPicture, &req);
    });
    QTest::newRow("input 6 select") << 0 << input(SubSelect, 6);
    QTest::newRow("input 6 EDID reset") << 0 << input(SubEdidReset, 6);
    QTest::newRow("input -1 crop") << 0 << input(SubCrop, -1);
    QTest::newRow("input 6 colour range") << 0 << input(SubColourRange, 6);
    // Function 1 refuses output 4 and function 0 refuses output 8, one past each function's
    // outputs.
    QTest::newRow("f1 output 4 on") << 1 << output(SubOutputOnOff, 4);
    QTest::newRow("f1 output 4 select") << 1 << output(SubOutputSelect, 4);
    QTest::newRow("f0 output 8 window size") << 0 << output(SubWindowSize, 8);
    QTest::newRow("f0 output -1 splice reset") << 0 << output(SubSpliceReset, -1);
    QTest::newRow("layout mode 4") << 0 << integer(ReqOutput, SubLayout, 4);
    QTest::newRow("layout mode -1") << 1 << integer(ReqOutput, SubLayout, -1);
    QTest::newRow("caption 4 settings") << 1 << Request([](Rig &rig) {
        CaptionSettingInfo req;
        req.index = 4;
        req.caption.flag = 1;
        rig.request(ReqCaption, SubCaptionSet, &req);
    });
    QTest::newRow("caption -1 clear") << 1 << integer(ReqCaption, SubCaptionClear, -1);
    QTest::newRow("caption 4 clear") << 1 << integer(ReqCaption, SubCaptionClear, 4);
    QTest::newRow("caption 4 outputs") << 1 << Request([](Rig &rig) {
        CaptionOutputQuery q;
        q.index = 4;
        q.outputs = 0xF;
        rig.request(ReqCaption, SubCaptionOutputs, &q);
        QCOMPARE(q.result, 0);
    });
    QTest::newRow("f0 caption select") << 0 << integer(ReqCaption, SubCaptionSelect, 0);
    // These subTypes are unknown to their Types, and these Types are unknown to the analyzer.
    QTest::newRow("unknown layer subType") << 0 << layer(0x31A, 1, 0);
    QTest::newRow("unknown output subType") << 0 << output(0x30A, 1);
    QTest::newRow("Type 0x201") << 0 << integer(0x201, SubSelect, 1);
    QTest::newRow("Type 0x209") << 0 << integer(0x209, SubSelect, 1);
    QTest::newRow("Type 0x316") << 0 << integer(0x316, SubSelect, 1);
}

// Every row must leave the state dump, the commands and the refreshes exactly as they were.
void TestR9555Request::rejectedChangesNothing()
{
    QFETCH(int, function);
    QFETCH(Request, send);

    Rig rig;
    Populate(rig.state, function);
    const QStringList before = dumpState(rig.state);
    send(rig);
    QCOMPARE(dumpState(rig.state), before);
    QVERIFY(rig.cmds.entries.isEmpty());
    QVERIFY(rig.fresh.entries.isEmpty());
}

void TestR9555Request::nullDataDoesNothing()
{
    // Every request of these Types reads its Data but a factory reset.
    const unsigned int types[] = {ReqLayer, ReqInput, ReqOutput, ReqCaption, ReqBrightness,
                                  ReqGenLock, ReqFunction};
    // Both functions are swept, since the analyzer reads a different block for each.
    for (int function = 0; function < 2; ++function) {
        Rig rig;
        Populate(rig.state, function);
        const QStringList before = dumpState(rig.state);
        for (unsigned int type : types) {
            // Every sub from 0x300 to 0x333 is sent with null Data to each Type that reads its
            // Data.
            for (unsigned int sub = 0x300; sub <= 0x333; ++sub)
                rig.request(type, sub, nullptr);
        }
        QCOMPARE(dumpState(rig.state), before);
        QVERIFY(rig.cmds.entries.isEmpty());
        QVERIFY(rig.fresh.entries.isEmpty());
    }
}

// No event loop is needed, since every connection in Rig is direct.
QTEST_GUILESS_MAIN(TestR9555Request)
#include "tst_r9555request.moc"
