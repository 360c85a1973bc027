// The R9555 reply parser and the caption bitmap transfer: replies in, state and refreshes
// out, through a real analyzer over a state block with plausible contents.

#include <QtTest>

#include <memory>

#include <functional>
#include <vector>

#include "analyze_r9555_mdata.h"
#include "bytes.h"
#include "cmdrecorder.h"
#include "r9555statedump.h"

using namespace R9555Code;
using R9555StateDump::dumpState;

using StateEdit = std::function<void(R9555_MData_ST &)>;
// Registers the std::function type so QTest data columns can carry state edits: one is applied to
// the rig's state before a reply, the other to a copy to form the expected state.
Q_DECLARE_METATYPE(StateEdit)

namespace {

// Every reply in these tests is fed under this address. The summary adds " ip=" only when a
// refresh carries a different one.
const QString kIp = QStringLiteral("10.77.0.50");

// ---- a state with plausible contents -------------------------------------------------------

const int kPorts[R9555::kInputCount] = {4, 5, 0, 8, 10, 1};   // HDMI-1, HDMI-2, DP-1, SDI-1, DVI-1, DP-2
// The genlock refresh reports the rate of the input it follows from this table. With genlockSource
// 5, which is kPorts[1], it reports 5994; with source 8, which is kPorts[3], it reports 2500.
const int kRates[R9555::kInputCount] = {6000, 5994, 5000, 2500, 3000, 6000};

// Nonzero, varied contents in every region a reply can touch. Any field a reply writes or clears
// then shows as a difference in the state dump, instead of hiding behind a zero that was already
// there.
void fillPlausible(R9555_MData_ST &s)
{
    for (int i = 0; i < R9555::kInputCount; ++i) {
        InputSource_ST &in = s.inputs[i];
        in.head.portCode = kPorts[i];
        in.head.refreshRate = WORD(kRates[i]);
        in.head.activeWidth = 1920;
        in.head.activeHeight = 1080;
        // Cycles 0, 1, 2 across the six inputs, so a colour-range reply is seen to replace a value
        // rather than confirm it.
        in.colourRange = i % 3;
        in.crop.sourceWidth = 1920;
        in.crop.sourceHeight = 1080;
        in.crop.width = 1920;
        in.crop.height = 1080;
        in.edid.Hact = 1920;
        in.edid.Vact = 1080;
        in.edid.rate = 6000;
    }
    // Both functions' layer arrays get identical contents. A reply stored in the wrong function's
    // array then shows up in the dump, not as a coincidence.
    LayerWindow_ST *sets[2] = {s.mosaic.layers, s.multiLayer.layers};
    for (LayerWindow_ST *layers : sets) {
        for (int i = 0; i < R9555::kLayerCount; ++i) {
            LayerWindow_ST &l = layers[i];
            // Only the first two layers start switched on, so a reply that turns a layer on or off
            // changes the dump.
            l.on = i < 2;
            // The layer's input is a port code, not an input index; layer 2 gets 0, layer 3 gets
            // 8.
            l.input = kPorts[i % R9555::kInputCount];
            l.x = i * 100;
            l.width = 1920;
            l.height = 1080;
            l.sourceWidth = 1920;
            l.sourceHeight = 1080;
            // A different brightness per layer shows which layer a picture reply landed on.
            l.picture.brightness = BYTE(50 + i);
            l.picture.red = 128;
            l.priority = i;
        }
    }
    // Mosaic outputs sit side by side: output k starts at k * 1920 horizontally.
    for (int k = 0; k < R9555::kMosaicOutputCount; ++k) {
        s.mosaic.outputs[k].B_OnOff = 1;
        s.mosaic.outputs[k].DW_OP_Hs = k * 1920;
        s.mosaic.outputs[k].W_Splice_Hact = 1920;
        s.mosaic.outputs[k].W_Splice_Vact = 1080;
    }
    // Multi-layer outputs are stacked: output k starts at k * 1080 vertically.
    for (int k = 0; k < R9555::kMultiLayerOutputCount; ++k) {
        s.multiLayer.outputs[k].B_OnOff = 1;
        s.multiLayer.outputs[k].DW_OP_Vs = k * 1080;
    }
    s.mosaic.resolution = 4;
    // Thirteen timing values. The 0x904 table-code rows expect this to be replaced by 1920x1080 at
    // 6000 with a horizontal total of 2200, which differs here in both rate and total.
    s.mosaic.timing = {1920, 1080, 5000, 2640, 44, 148, 1125, 5, 36, 0, 1, 1, 0};
    // Odd sync bytes, to see which of them a reply keeps.
    s.multiLayer.resolution = 20;
    // The four trailing values 2, 1, 0, 3 reappear unchanged in the custom-timing row, while its
    // first nine are replaced by the reply's words.
    s.multiLayer.timing = {1000, 700, 6000, 1200, 32, 64, 730, 6, 12, 2, 1, 0, 3};
    for (int k = 0; k < R9555::kCaptionCount; ++k) {
        s.multiLayer.captions[k].flag = 1;
        s.multiLayer.captions[k].speed = k;
        s.GlobeSystemData.captionAreas[k].height = 64;
        // Only flag k of caption area k is set, giving a diagonal; a caption reply replaces the
        // whole flag array.
        s.GlobeSystemData.captionAreas[k].outputFlags[k] = 1;
    }
    s.GlobeSystemData.brightness = 80;
    s.GlobeSystemData.genlockSource = 4;
    s.panel.versionM = 0x0101;
    // Preset 5 is marked saved, so the 0x908 row shows the preset flags are cleared before the
    // reply's are applied.
    s.panel.presets[5].saved = 1;
    s.panel.presets[5].second = 2;
    s.panel.W_GenLockVfreq = 6000;
    s.panel.genlockStatus = 1;
    s.projectName = QStringLiteral("hall");
    // The project name "hall" and loaded function 1 are set so the 0x901 and 0x908 rows can show
    // what they change or leave alone.
    s.loadedFunction = 1;
}

// ---- replies ---------------------------------------------------------------------------------

class Reply
{
public:
    // With no base, the block comes from TestBytes::Filled(kParams, 0) at the member's
    // initialiser.
    Reply() = default;
    // Copies a shared base block such as `area` or `layer`, so each row overrides only the few
    // bytes it is about.
    explicit Reply(const QByteArray &base) : b(base) {}
    // Each setter writes into the held copy and returns the builder, so rows chain offsets and
    // values in one expression.
    Reply &u8(int at, int v) { TestBytes::Put(b, at, v); return *this; }
    Reply &u16(int at, int v) { TestBytes::Put16(b, at, v); return *this; }
    Reply &u24(int at, int v) { TestBytes::Put24(b, at, v); return *this; }
    // Converts back to a QByteArray, so a chain can go straight into a QByteArray column or into
    // reply().
    operator QByteArray() const { return b; }
private:
    QByteArray b = TestBytes::Filled(TestBytes::kParams, 0);
};

// ---- the analyzer with everything it emits recorded ---------------------------------------

struct Rig
{
    // Declared before the analyzer, which is built over its address.
    R9555_MData_ST state;
    Analyze_R9555_MData analyzer{kIp, &state};
    // Holds every command the analyzer emits, with its address, command word, bytes and index, for
    // the tests to inspect.
    CmdRecorder cmds;
    QStringList refreshes;   // one summary per SigFreshViewData, copied during the emission
    QStringList events;      // refreshes and commands in the order they left

    // The state is filled before any connection exists, so nothing fires during setup.
    Rig()
    {
        fillPlausible(state);
        // Two sinks, short and long commands, both direct so each is recorded before the emitting
        // call returns.
        QObject::connect(&analyzer, &Analyze_R9555_MData::SigSendCmd, &cmds,
                         &CmdRecorder::OnSendCmd, Qt::DirectConnection);
        QObject::connect(&analyzer, &Analyze_R9555_MData::SigSendUdpLongCmd, &cmds,
                         &CmdRecorder::OnSendUdpLongCmd, Qt::DirectConnection);
        // A second direct connection on SigSendCmd logs the command into `events`. Together with
        // the refresh logger below, this keeps the relative order of refreshes and commands, which
        // functionDoneAsksForTheConfiguration checks.
        QObject::connect(&analyzer, &Analyze_R9555_MData::SigSendCmd, &analyzer,
                         [this](QString, WORD cmd, BYTE *) {
                             events << QStringLiteral("cmd 0x%1").arg(cmd, 0, 16);
                         }, Qt::DirectConnection);
        // The refresh is summarised inside the emission, while `data` still points at whatever the
        // analyzer passed.
        QObject::connect(&analyzer, &Analyze_R9555_MData::SigFreshViewData, &analyzer,
                         [this](unsigned int type, unsigned int sub, void *data, QString ip) {
                             QString s = summary(type, sub, data);
                             if (ip != kIp)
                                 s += QStringLiteral(" ip=") + ip;
                             refreshes << s;
                             events << s;
                         }, Qt::DirectConnection);
    }

    // `params` is taken by value, so the analyzer gets a writable buffer of its own. The length
    // defaults to a full parameter block; shortOrMissingReplyIgnored passes shorter ones.
    void reply(WORD cmd, QByteArray params, int len = Wire::kParamLen)
    {
        analyzer.SetAnalyzeMachineData(reinterpret_cast<BYTE *>(params.data()), cmd, len, kIp);
    }

    // The processor's 0x911 for a caption block it received: the block's head.
    void answer(const CmdRecorder::Entry &block) { reply(RepLongAck, block.bytes.left(Wire::kParamLen)); }

    // Empties all three logs, keeping the state and the transfer the analyzer is in.
    void clear()
    {
        cmds.clear();
        refreshes.clear();
        events.clear();
    }

    // What a page would read from the refresh, as text; pointers into the state block are
    // named by the field they point at.
    QString summary(unsigned int type, unsigned int sub, void *data) const
    {
        // The prefix is the refresh type in decimal and the sub-code in hex, for example "7/0x100"
        // or "4/0x118".
        const QString code = QStringLiteral("%1/0x%2").arg(type).arg(sub, 0, 16);
        // Checks by identity: a pointer exactly at the named field prints " @name", and any other
        // pointer prints " @?". This shows when a refresh hands out a pointer to something other
        // than the state block itself.
        const auto at = [&](const void *field, const char *name) {
            return data == field ? code + QStringLiteral(" @") + name : code + QStringLiteral(" @?");
        };
        // Used for refreshes whose data is a QString. The summary is the prefix, a space, then the
        // text.
        const auto text = [&]() { return code + QLatin1Char(' ') + *static_cast<const QString *>(data); };
        // Packs type and sub into one key for the switch. This holds only while every sub-code
        // stays below 0x1000; the largest used here is 0x119.
        switch (type * 0x1000 + sub) {
        case FreshLayer * 0x1000 + FreshLayerInfo: {
            const auto *r = static_cast<const LayerInfo *>(data);
            return code + QStringLiteral(" layer=%1 input=%2 name=%3 on=%4 zoom=%5 x=%6")
                              .arg(r->layerId).arg(r->inputIndex).arg(r->inputName)
                              .arg(r->layer.on).arg(r->layer.zoomOn).arg(r->layer.x);
        }
        case FreshLayer * 0x1000 + FreshLayerPicture: {
            const auto *r = static_cast<const LayerPictureInfo *>(data);
            return code + QStringLiteral(" layer=%1 brightness=%2 blue=%3")
                              .arg(r->layerId).arg(r->picture.brightness).arg(r->picture.blue);
        }
        // Both functions use this sub-code, so the label depends on which state array the pointer
        // is: "f1.layers" for multi-layer, otherwise the mosaic check.
        case FreshLayer * 0x1000 + FreshLayerWindows:
            return data == state.multiLayer.layers ? at(state.multiLayer.layers, "f1.layers")
                                                   : at(state.mosaic.layers, "f0.layers");
        // The preset refresh passes the presets array itself, not a copy.
        case FreshPreset * 0x1000 + FreshSub100:
            return at(state.panel.presets, "presets");
        case FreshOutput * 0x1000 + FreshOutputArea: {
            const auto *r = static_cast<const OutputAreaInfo *>(data);
            return code + QStringLiteral(" out=%1 function=%2 hs=%3 dispW=%4")
                              .arg(r->outputId).arg(r->function).arg(r->area.DW_OP_Hs)
                              .arg(r->area.W_Disp_Hact);
        }
        case FreshOutput * 0x1000 + FreshOutputReso: {
            const auto *r = static_cast<const OutputResoInfo *>(data);
            return code + QStringLiteral(" code=%1 %2x%3@%4 vbp=%5")
                              .arg(r->code).arg(r->timing.W).arg(r->timing.H)
                              .arg(r->timing.F).arg(r->timing.VBP);
        }
        // Preview and globe refreshes pass pointers into GlobeSystemData. The 0x902 rows expect
        // both, in that order.
        case FreshOutput * 0x1000 + FreshPreview:
            return at(&state.GlobeSystemData.preview, "preview");
        case FreshOutput * 0x1000 + FreshGlobe:
            return at(&state.GlobeSystemData, "globe");
        case FreshInput * 0x1000 + FreshInputSrc: {
            const auto *r = static_cast<const InputSrcInfo *>(data);
            return code + QStringLiteral(" input=%1 port=%2 %3 %4 %5 width=%6")
                              .arg(r->inputIndex).arg(r->head.portCode).arg(r->portName)
                              .arg(r->icon).arg(r->iconSelected).arg(r->head.activeWidth);
        }
        case FreshInput * 0x1000 + FreshInputCfg: {
            const auto *r = static_cast<const InputCfgInfo *>(data);
            return code + QStringLiteral(" input=%1 range=%2 cropW=%3 edidVblank=%4")
                              .arg(r->inputIndex).arg(r->colourRange).arg(r->crop.width)
                              .arg(r->edid.Vblank);
        }
        case FreshCaption * 0x1000 + FreshCaptionSent:
        case FreshCaption * 0x1000 + FreshCaptionFailed: {
            const auto *r = static_cast<const CaptionBlocksInfo *>(data);
            return code + QStringLiteral(" blocks=%1/%2").arg(r->confirmed).arg(r->total);
        }
        case FreshCaption * 0x1000 + FreshCaptionInfo: {
            const auto *r = static_cast<const CaptionInfo *>(data);
            return code + QStringLiteral(" caption=%1 flag=%2 areaV=%3 height=%4")
                              .arg(r->index).arg(r->caption.flag).arg(r->caption.areaVStart)
                              .arg(r->area.height);
        }
        // The brightness refresh carries a plain int level.
        case FreshBrightness * 0x1000 + FreshSub100:
            return code + QStringLiteral(" level=%1").arg(*static_cast<const int *>(data));
        // The pointer must be the current function field, and the value read through it is printed
        // after the label.
        case FreshFunction * 0x1000 + FreshSub100:
            return at(&state.GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos, "function")
                   + QStringLiteral(" =%1").arg(*static_cast<const int *>(data));
        case FreshGenLock * 0x1000 + FreshSub100: {
            const auto *r = static_cast<const GenLockInfo *>(data);
            return code + QStringLiteral(" input=%1 mode=%2 status=%3 frequency=%4")
                              .arg(r->inputIndex).arg(r->mode).arg(r->status).arg(r->frequency);
        }
        case FreshProject * 0x1000 + FreshProjectCurrent:
        case FreshProject * 0x1000 + FreshProjectAsk:
        case FreshProject * 0x1000 + FreshProjectName: {
            const auto *r = static_cast<const ProjectInfo *>(data);
            return code + QStringLiteral(" name='%1' function=%2 folder=%3")
                              .arg(r->name).arg(r->function).arg(r->folder);
        }
        // These four refreshes carry only text and share one format.
        case FreshMessage * 0x1000 + FreshMessageText:
        case FreshMessage * 0x1000 + FreshResetDone:
        case FreshFunctionDone * 0x1000 + FreshSub100:
        case FreshCaption * 0x1000 + FreshCaptionDone:
            return text();
        default:
            // Version refreshes carry several sub-codes (0x10e, 0x10f and 0x110 in the rows). All
            // of them must point at the panel block.
            if (type == FreshVersion)
                return at(&state.panel, "panel");
            // Any other refresh still appears in the list, so an unexpected emission fails the
            // comparison rather than passing unseen.
            return code + QStringLiteral(" (unknown)");
        }
    }
};

// Sets the function position the analyzer reads to decide whether a stored reply is also shown. In
// the rows, only data for the current function produces a refresh.
StateEdit inFunction(int f)
{
    return [f](R9555_MData_ST &s) { s.GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos = f; };
}

// The expected state equals the state after setup: the reply must not write anything.
const StateEdit kNoChange = [](R9555_MData_ST &) {};

// A bitmap whose every byte tells where it came from.
std::vector<BYTE> pattern(int size)
{
    // A negative size gives an empty vector instead of a huge allocation from the size_t
    // conversion.
    std::vector<BYTE> b(size_t(qMax(size, 0)));
    // Byte i is (7i + 3) mod 256. Byte 0 is 3, byte 1 is 10, byte 1024 is 3 again. Because 7 is
    // odd, any 256 consecutive bytes are all different, and the pattern repeats every 256 bytes.
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = BYTE((i * 7 + 3) & 0xFF);
    return b;
}

// Little-endian word: the low byte comes first. The bytes 0x90 0x01 read as 400.
int u16(const QByteArray &b, int at)
{
    return quint8(b[at]) | quint8(b[at + 1]) << 8;
}

// Two little-endian words, low word first, held in qint64 so that a value of 0x80000000 or above
// stays positive.
qint64 u32(const QByteArray &b, int at)
{
    return qint64(u16(b, at)) | qint64(u16(b, at + 2)) << 16;
}

} // namespace

class TestR9555Reply : public QObject
{
    Q_OBJECT
private slots:
    void replies_data();
    void replies();
    void shortOrMissingReplyIgnored_data();
    void shortOrMissingReplyIgnored();
    void functionDoneAsksForTheConfiguration();
    void captionBlocks_data();
    void captionBlocks();
    void captionRecordRefused_data();
    void captionRecordRefused();
    void captionRecordSpoiledMidway();
    void captionBitmapMayBeFreedAfterStart();
    void captionRepliesLostAndRepeated_data();
    void captionRepliesLostAndRepeated();
    void captionCancel_data();
    void captionCancel();
    void captionNews_data();
    void captionNews();
};

// Each row sets up the state, feeds one reply and lists the exact refreshes it must emit. The
// change column is applied to a copy of the state after setup, so it names only the fields the
// reply writes.
void TestR9555Reply::replies_data()
{
    QTest::addColumn<StateEdit>("setup");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<StateEdit>("change");
    QTest::addColumn<QStringList>("refreshes");

    // ---- system function
    QTest::newRow("0x901 function 1")
        << inFunction(0) << 0x901 << QByteArray(Reply().u8(1, 1))
        << StateEdit([](R9555_MData_ST &s) {
               // Byte 1 selects the function. Both the current position and the loaded function
               // become 1, and the function refresh points at the position field.
               s.GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos = 1;
               s.loadedFunction = 1;
           })
        << QStringList{"7/0x100 @function =1"};
    // Only functions 0 and 1 are accepted by any reply in these rows. Here the state stays as set
    // up and nothing is emitted.
    QTest::newRow("0x901 function 2 refused")
        << inFunction(0) << 0x901 << QByteArray(Reply().u8(1, 2)) << kNoChange << QStringList{};

    // ---- global status and the genlock rule
    QTest::newRow("0x902 genlock on an input reports its rate")
        << inFunction(0) << 0x902
        << QByteArray(Reply().u8(4, 70).u8(7, 1).u8(8, 1).u8(9, 1).u8(10, 5).u8(11, 3)
                          .u16(12, 5000).u8(14, 9).u8(15, 8).u8(16, 1).u16(17, 10).u16(19, 20)
                          .u16(21, 640).u16(23, 480))
        << StateEdit([](R9555_MData_ST &s) {
               // Byte map of 0x902: 4 brightness, 7 output format, 8 colour range, 9 genlock mode,
               // 10 genlock source, 11 status, 12–13 frequency, 14–15 the two panel status bytes,
               // 16 onward the preview. The genlock refresh reports 5994, not the 5000 in the
               // reply, because source 5 is the port of input 1 and kRates[1] is 5994.
               GlobeSystemData_ST &g = s.GlobeSystemData;
               g.brightness = 70;
               g.outputFormat = 1;
               g.colourRange = 1;
               g.genlockMode = 1;
               g.genlockSource = 5;
               s.panel.genlockStatus = 3;
               s.panel.W_GenLockVfreq = 5000;
               s.panel.statusBytes[0] = 9;
               s.panel.statusBytes[1] = 8;
               g.preview = {1, 10, 20, 640, 480};
           })
        << QStringList{"11/0x100 input=1 mode=1 status=3 frequency=5994", "5/0x100 level=70",
                       "2/0x103 @preview", "2/0x104 @globe"};
    // With mode byte 9 at zero, genlock is free. The source 99 is still stored, input=0 is
    // reported and the frequency is the reply's own 4800. The zeroed preview bytes empty the
    // preview.
    QTest::newRow("0x902 free genlock reports the reference")
        << inFunction(1) << 0x902
        << QByteArray(Reply().u8(4, 80).u8(10, 99).u16(12, 4800))
        << StateEdit([](R9555_MData_ST &s) {
               s.GlobeSystemData.genlockSource = 99;
               s.panel.genlockStatus = 0;
               s.panel.W_GenLockVfreq = 4800;
               s.GlobeSystemData.preview = {};
           })
        << QStringList{"11/0x100 input=0 mode=0 status=0 frequency=4800", "5/0x100 level=80",
                       "2/0x103 @preview", "2/0x104 @globe"};
    // Bytes 0 and 1–2 store the status and the frequency 4000. The refresh reports 2500 instead:
    // genlock follows source 8, the port of input 3, and kRates[3] is 2500.
    QTest::newRow("0x90C genlock follows input 3")
        << StateEdit([](R9555_MData_ST &s) {
               s.GlobeSystemData.genlockMode = 1;
               s.GlobeSystemData.genlockSource = 8;
           })
        << 0x90C << QByteArray(Reply().u8(0, 2).u16(1, 4000))
        << StateEdit([](R9555_MData_ST &s) {
               s.panel.genlockStatus = 2;
               s.panel.W_GenLockVfreq = 4000;
           })
        << QStringList{"11/0x100 input=3 mode=1 status=2 frequency=2500"};

    // ---- output areas
    const QByteArray area = Reply().u8(1, 1).u24(2, 0x012345).u24(5, 1080).u16(8, 1920)
                                .u16(10, 1080).u16(12, 1280).u16(14, 720);
    // Byte 0 is the function and byte 31 the output. Byte 1 is the on flag, then two 24-bit values
    // at 2 and 5, then four words from 8. The 24-bit value 0x012345 shows as hs=74565; shown
    // because function 1 is current.
    QTest::newRow("0x903 output 3 of function 1")
        << inFunction(1) << 0x903 << QByteArray(Reply(area).u8(0, 1).u8(31, 3))
        << StateEdit([](R9555_MData_ST &s) {
               s.multiLayer.outputs[3] = {1, 0x012345, 1080, 1920, 1080, 1280, 720};
           })
        << QStringList{"2/0x101 out=3 function=1 hs=74565 dispW=1280"};
    // A reply for function 0 while function 1 is current still writes the mosaic output; it
    // produces no refresh.
    QTest::newRow("0x903 for the other function stored, not shown")
        << inFunction(1) << 0x903 << QByteArray(Reply(area).u8(0, 0).u8(31, 7))
        << StateEdit([](R9555_MData_ST &s) {
               s.mosaic.outputs[7] = {1, 0x012345, 1080, 1920, 1080, 1280, 720};
           })
        << QStringList{};
    // For function 1, output 3 is accepted and 4 refused. The next row shows function 0 takes
    // output 7 but refuses 8.
    QTest::newRow("0x903 output 4 of function 1 refused")
        << inFunction(1) << 0x903 << QByteArray(Reply(area).u8(0, 1).u8(31, 4)) << kNoChange
        << QStringList{};
    QTest::newRow("0x903 output 8 of function 0 refused")
        << inFunction(0) << 0x903 << QByteArray(Reply(area).u8(0, 0).u8(31, 8)) << kNoChange
        << QStringList{};
    QTest::newRow("0x903 function 2 refused")
        << inFunction(0) << 0x903 << QByteArray(Reply(area).u8(0, 2).u8(31, 0)) << kNoChange
        << QStringList{};

    // ---- output resolution
    Reply words;
    // Nine distinct words, 1001 to 1009, at bytes 4 to 21, so the custom row shows where each one
    // lands.
    for (int i = 0; i < 9; ++i)
        words.u16(4 + 2 * i, 1001 + i);
    // Code 6 takes its timing from the analyzer's table: 1920x1080 at 6000 with a horizontal total
    // of 2200. The nine reply words are ignored.
    QTest::newRow("0x904 table code ignores the words")
        << inFunction(0) << 0x904 << QByteArray(Reply(words).u8(0, 0).u8(3, 6))
        << StateEdit([](R9555_MData_ST &s) {
               s.mosaic.resolution = 6;
               s.mosaic.timing = {1920, 1080, 6000, 2200, 44, 148, 1125, 5, 36, 0, 1, 1, 0};
           })
        << QStringList{"2/0x102 code=6 1920x1080@6000 vbp=36"};
    // Code 20 copies the nine words, in order, into the first nine timing fields. The four sync
    // bytes keep their values from fillPlausible, so vbp shows the ninth word, 1009.
    QTest::newRow("0x904 custom timing keeps the sync bytes")
        << inFunction(1) << 0x904 << QByteArray(Reply(words).u8(0, 1).u8(3, 20))
        << StateEdit([](R9555_MData_ST &s) {
               s.multiLayer.resolution = 20;
               s.multiLayer.timing = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009,
                                      2, 1, 0, 3};
           })
        << QStringList{"2/0x102 code=20 1001x1002@1003 vbp=1009"};
    QTest::newRow("0x904 for the other function stored, not shown")
        << inFunction(1) << 0x904 << QByteArray(Reply(words).u8(0, 0).u8(3, 6))
        << StateEdit([](R9555_MData_ST &s) {
               s.mosaic.resolution = 6;
               s.mosaic.timing = {1920, 1080, 6000, 2200, 44, 148, 1125, 5, 36, 0, 1, 1, 0};
           })
        << QStringList{};
    // Code 20 is the highest code these rows accept; 21 is refused.
    QTest::newRow("0x904 code 21 refused")
        << inFunction(0) << 0x904 << QByteArray(Reply(words).u8(0, 0).u8(3, 21)) << kNoChange
        << QStringList{};
    QTest::newRow("0x904 function 2 refused")
        << inFunction(0) << 0x904 << QByteArray(Reply(words).u8(0, 2).u8(3, 6)) << kNoChange
        << QStringList{};

    // ---- layers
    const QByteArray layer = Reply().u8(3, 5).u8(4, 7).u16(5, 10).u16(7, 20).u16(9, 300)
                                 .u16(11, 200).u16(13, 3840).u16(15, 2160).u24(17, 0x10203)
                                 .u24(20, 40).u24(23, 1920).u24(26, 1080);
    // The expected layer after 0x905: the whole window is rebuilt from the reply and only the
    // picture settings survive. Byte 3 is the input port, 4 the priority, 5 to 11 the zoom
    // rectangle, 13 and 15 the source size, and 17 onward four 24-bit values for x, y, width and
    // height.
    const auto storedLayer = [](int on, int zoom) {
        return [on, zoom](LayerWindow_ST &l) {
            const LayerPicture_ST picture = l.picture;
            l = {};
            l.on = BYTE(on);
            l.zoomOn = BYTE(zoom);
            l.input = 5;
            l.priority = 7;
            l.zoomX = 10;
            l.zoomY = 20;
            l.zoomWidth = 300;
            l.zoomHeight = 200;
            l.sourceWidth = 3840;
            l.sourceHeight = 2160;
            l.x = 0x10203;
            l.y = 40;
            l.width = 1920;
            l.height = 1080;
            l.picture = picture;
        };
    };
    // Byte 1 holds the on bit (1) and the zoom bit (2), so 3 sets both; byte 2 is the layer. The
    // refresh names the input by index: port 5 is kPorts[1], which is reported as input 1
    // "HDMI-2".
    QTest::newRow("0x905 b1=3: on and zoom")
        << inFunction(0) << 0x905 << QByteArray(Reply(layer).u8(0, 0).u8(1, 3).u8(2, 2))
        << StateEdit([=](R9555_MData_ST &s) { storedLayer(1, 1)(s.mosaic.layers[2]); })
        << QStringList{"0/0x105 layer=2 input=1 name=HDMI-2 on=1 zoom=1 x=66051"};
    // With value 2 only the zoom bit is set, so the layer is stored switched off.
    QTest::newRow("0x905 b1=2: zoom only")
        << inFunction(0) << 0x905 << QByteArray(Reply(layer).u8(0, 0).u8(1, 2).u8(2, 2))
        << StateEdit([=](R9555_MData_ST &s) { storedLayer(0, 1)(s.mosaic.layers[2]); })
        << QStringList{"0/0x105 layer=2 input=1 name=HDMI-2 on=0 zoom=1 x=66051"};
    // Layer 7 of the current function 1 brings a second refresh: the whole multi-layer stack,
    // passed as a pointer to its array.
    QTest::newRow("0x905 last layer of function 1 redraws the stack")
        << inFunction(1) << 0x905 << QByteArray(Reply(layer).u8(0, 1).u8(1, 1).u8(2, 7))
        << StateEdit([=](R9555_MData_ST &s) { storedLayer(1, 0)(s.multiLayer.layers[7]); })
        << QStringList{"0/0x105 layer=7 input=1 name=HDMI-2 on=1 zoom=0 x=66051",
                       "0/0x107 @f1.layers"};
    QTest::newRow("0x905 for the other function stored, not shown")
        << inFunction(1) << 0x905 << QByteArray(Reply(layer).u8(0, 0).u8(1, 1).u8(2, 7))
        << StateEdit([=](R9555_MData_ST &s) { storedLayer(1, 0)(s.mosaic.layers[7]); })
        << QStringList{};
    // Layers 0 to 7 are accepted; 8 is refused.
    QTest::newRow("0x905 layer 8 refused")
        << inFunction(0) << 0x905 << QByteArray(Reply(layer).u8(0, 0).u8(1, 3).u8(2, 8))
        << kNoChange << QStringList{};
    QTest::newRow("0x905 function 0xFF refused")
        << inFunction(0) << 0x905 << QByteArray(Reply(layer).u8(0, 0xFF).u8(1, 3).u8(2, 1))
        << kNoChange << QStringList{};
    // Byte 2 is the layer, and bytes 4 to 12 fill the picture in field order. Here brightness is
    // 60 and blue 220.
    QTest::newRow("0x906 picture of layer 1")
        << inFunction(0) << 0x906
        << QByteArray(Reply().u8(0, 0).u8(2, 1).u8(4, 60).u8(5, 70).u8(6, 1).u8(7, 2).u8(8, 3)
                          .u8(9, 4).u8(10, 200).u8(11, 210).u8(12, 220))
        << StateEdit([](R9555_MData_ST &s) {
               s.mosaic.layers[1].picture = {60, 70, {1, 2, 3, 4}, 200, 210, 220};
           })
        << QStringList{"0/0x106 layer=1 brightness=60 blue=220"};
    // The picture is replaced whole, not merged. The bytes this reply leaves at zero zero the
    // stored fields, including layer 1's brightness from fillPlausible.
    QTest::newRow("0x906 for the other function stored, not shown")
        << inFunction(1) << 0x906 << QByteArray(Reply().u8(0, 0).u8(2, 1).u8(4, 60).u8(12, 220))
        << StateEdit([](R9555_MData_ST &s) {
               s.mosaic.layers[1].picture = {60, 0, {0, 0, 0, 0}, 0, 0, 220};
           })
        << QStringList{};
    QTest::newRow("0x906 layer 9 refused")
        << inFunction(0) << 0x906 << QByteArray(Reply().u8(0, 0).u8(2, 9).u8(4, 60))
        << kNoChange << QStringList{};
    QTest::newRow("0x906 function 2 refused")
        << inFunction(0) << 0x906 << QByteArray(Reply().u8(0, 2).u8(2, 1).u8(4, 60))
        << kNoChange << QStringList{};
    // Bytes 0 to 7 are the priorities of layers 0 to 7. The function is taken from the current
    // state, not from a reply byte. With function 0, only the priorities change and no refresh is
    // emitted.
    QTest::newRow("0x910 function 0 stores the priorities only")
        << inFunction(0) << 0x910 << QByteArray(Reply().u8(0, 7).u8(3, 1).u8(7, 0))
        << StateEdit([](R9555_MData_ST &s) {
               const int want[8] = {7, 0, 0, 1, 0, 0, 0, 0};
               for (int k = 0; k < 8; ++k)
                   s.mosaic.layers[k].priority = want[k];
           })
        << QStringList{};
    // Same reply shape under function 1: priorities 2 and 1 for the first two layers, then the
    // multi-layer stack is redrawn.
    QTest::newRow("0x910 function 1 redraws the stack")
        << inFunction(1) << 0x910 << QByteArray(Reply().u8(0, 2).u8(1, 1))
        << StateEdit([](R9555_MData_ST &s) {
               for (int k = 0; k < 8; ++k)
                   s.multiLayer.layers[k].priority = k == 0 ? 2 : k == 1 ? 1 : 0;
           })
        << QStringList{"0/0x107 @f1.layers"};
    // With a current function of 2, no layer array is chosen and the reply is dropped.
    QTest::newRow("0x910 in no known function refused")
        << inFunction(2) << 0x910 << QByteArray(Reply().u8(0, 2).u8(1, 1)) << kNoChange
        << QStringList{};

    // ---- inputs
    QTest::newRow("0x907 settings of input 5")
        << inFunction(0) << 0x907
        << QByteArray(Reply().u8(31, 5).u8(1, 2).u8(2, 1).u16(3, 8).u16(5, 16).u16(7, 640)
                          .u16(9, 480).u16(11, 1280).u16(13, 720).u8(15, 1).u16(16, 1280)
                          .u16(18, 720).u16(20, 5000).u16(22, 370).u16(24, 30))
        << StateEdit([](R9555_MData_ST &s) {
               // Byte 31 is the input. Byte 1 is the colour range, bytes 2–14 fill the crop record
               // and bytes 15–25 the EDID record, each in field order.
               InputSource_ST &in = s.inputs[5];
               in.colourRange = 2;
               in.crop = {1, 8, 16, 640, 480, 1280, 720};
               in.edid = {1, 1280, 720, 5000, 370, 30};
           })
        << QStringList{"3/0x109 input=5 range=2 cropW=640 edidVblank=30"};
    // Inputs 0 to 5 are accepted; 6 is refused.
    QTest::newRow("0x907 input 6 refused")
        << inFunction(0) << 0x907 << QByteArray(Reply().u8(31, 6).u8(1, 2)) << kNoChange
        << QStringList{};
    const QByteArray signal = Reply().u8(2, 1).u16(3, 2200).u16(5, 3840).u16(7, 1125)
                                  .u16(9, 2160).u8(11, 1).u8(12, 5).u8(16, 6).u16(17, 6000);
    // The expected input head after 0x90A. Byte 0 is the port and byte 1 the input; the other
    // fields come from `signal`, with the rate word at 17 ending up as the head's last field.
    const auto storedSignal = [](InputHead_ST &h, int port) {
        h = {1, port, 2200, 3840, 1125, 2160, 1, {5, 0, 0, 0, 6}, 6000};
    };
    // Input 1 now carries port 5, which is the genlock source in mode 1, so a genlock refresh
    // follows. It reports the signal's new rate of 6000, not the table's 5994.
    QTest::newRow("0x90A signal on the genlock input")
        << StateEdit([](R9555_MData_ST &s) {
               s.GlobeSystemData.genlockMode = 1;
               s.GlobeSystemData.genlockSource = 5;
           })
        << 0x90A << QByteArray(Reply(signal).u8(0, 5).u8(1, 1))
        << StateEdit([=](R9555_MData_ST &s) { storedSignal(s.inputs[1].head, 5); })
        << QStringList{"3/0x108 input=1 port=5 HDMI-2 :/res/Image/HDMI.png "
                       ":/res/Image/HDMI_Select.png width=3840",
                       "11/0x100 input=1 mode=1 status=1 frequency=6000"};
    // Port 11 on input 4 is named DVI-2 with DVI icons. It is not the genlock source, so no
    // genlock refresh follows.
    QTest::newRow("0x90A signal on another input")
        << StateEdit([](R9555_MData_ST &s) {
               s.GlobeSystemData.genlockMode = 1;
               s.GlobeSystemData.genlockSource = 5;
           })
        << 0x90A << QByteArray(Reply(signal).u8(0, 11).u8(1, 4))
        << StateEdit([=](R9555_MData_ST &s) { storedSignal(s.inputs[4].head, 11); })
        << QStringList{"3/0x108 input=4 port=11 DVI-2 :/res/Image/DVI.png "
                       ":/res/Image/DVI_Select.png width=3840"};
    // Port 12 has no name and no icons. The three empty fields leave four spaces between "port=12"
    // and "width".
    QTest::newRow("0x90A unknown port: no name, no icon")
        << inFunction(0) << 0x90A << QByteArray(Reply(signal).u8(0, 12).u8(1, 0))
        << StateEdit([=](R9555_MData_ST &s) { storedSignal(s.inputs[0].head, 12); })
        << QStringList{"3/0x108 input=0 port=12    width=3840"};
    QTest::newRow("0x90A input 6 refused")
        << inFunction(0) << 0x90A << QByteArray(Reply(signal).u8(0, 5).u8(1, 6)) << kNoChange
        << QStringList{};
    // The two status bytes are stored swapped: byte 0 goes to statusBytes[1] and byte 1 to
    // statusBytes[0]. No refresh follows.
    QTest::newRow("0x90B panel status")
        << inFunction(0) << 0x90B << QByteArray(Reply().u8(0, 1).u8(1, 2))
        << StateEdit([](R9555_MData_ST &s) {
               s.panel.statusBytes[0] = 2;
               s.panel.statusBytes[1] = 1;
           })
        << QStringList{};

    // ---- presets and project
    QTest::newRow("0x908 preset flags")
        << inFunction(0) << 0x908 << QByteArray(Reply().u8(0, 0xC0).u8(1, 0x30).u8(19, 0xFF))
        << StateEdit([](R9555_MData_ST &s) {
               // Every preset flag is cleared first, which drops preset 5 from fillPlausible. In
               // these rows, bits 7–6 of a byte give a preset's first value and bits 5–4 its
               // second: 0xC0 gives {3,0}, 0x30 gives {0,3} and 0xFF gives {3,3}. Three project
               // refreshes follow the preset one, each with an empty name.
               for (PresetFlag_ST &p : s.panel.presets)
                   p = {};
               s.panel.presets[0] = {3, 0};
               s.panel.presets[1] = {0, 3};
               s.panel.presets[19] = {3, 3};
           })
        << QStringList{"1/0x100 @presets", "13/0x9 name='' function=1 folder=R9555",
                       "13/0x113 name='' function=1 folder=R9555",
                       "13/0x112 name='' function=1 folder=R9555"};

    // ---- captions
    const QByteArray caption = Reply().u8(1, 1).u8(2, 2).u8(3, 3).u8(4, 255).u8(5, 10).u8(6, 20)
                                   .u8(7, 30).u8(8, 128).u8(9, 1).u8(10, 2).u8(11, 3)
                                   .u16(12, 1920).u24(14, 0x10000).u24(17, 1016).u8(20, 1)
                                   .u8(23, 1).u16(24, 1920).u16(26, 64);
    // The expected caption after 0x90D. Bytes 1 to 19 fill the caption record. The area takes its
    // width at 24, height at 26 and flags from 20 to 23, replacing the diagonal from fillPlausible
    // with {1,0,0,1}.
    const auto storedCaption = [](R9555_MData_ST &s, int k) {
        s.multiLayer.captions[k] = {1, 2, 3, 255, 10, 20, 30, 128, 1, 2, 3, 1920, 0x10000, 1016};
        s.GlobeSystemData.captionAreas[k] = {1920, 64, {1, 0, 0, 1}};
    };
    // Byte 0 is the caption index. The refresh appears because function 1 is current; the next row
    // stores the same caption without one under function 0.
    QTest::newRow("0x90D caption 3 in function 1")
        << inFunction(1) << 0x90D << QByteArray(Reply(caption).u8(0, 3))
        << StateEdit([=](R9555_MData_ST &s) { storedCaption(s, 3); })
        << QStringList{"4/0x10a caption=3 flag=1 areaV=1016 height=64"};
    QTest::newRow("0x90D in function 0 stored, not shown")
        << inFunction(0) << 0x90D << QByteArray(Reply(caption).u8(0, 0))
        << StateEdit([=](R9555_MData_ST &s) { storedCaption(s, 0); }) << QStringList{};
    // Captions 0 to 3 are accepted; 4 is refused.
    QTest::newRow("0x90D caption 4 refused")
        << inFunction(1) << 0x90D << QByteArray(Reply(caption).u8(0, 4)) << kNoChange
        << QStringList{};
    // A long-data acknowledgement with no transfer under way changes nothing and emits nothing.
    QTest::newRow("0x911 without a transfer")
        << inFunction(1) << 0x911 << QByteArray(Reply()) << kNoChange << QStringList{};

    // ---- messages and versions
    QTest::newRow("0x90E factory reset done")
        << inFunction(0) << 0x90E << QByteArray(Reply()) << kNoChange
        << QStringList{"8/0x116 Reset Facctory OK,Please Restart the machine!"};
    // Byte 2 selects which version the words from byte 3 hold. Selector 0 gives versionM and a
    // refresh with sub 0x10e.
    QTest::newRow("0xFEDC version M")
        << inFunction(0) << 0xFEDC << QByteArray(Reply().u8(2, 0).u16(3, 0x1234)) << StateEdit(
               [](R9555_MData_ST &s) { s.panel.versionM = 0x1234; })
        << QStringList{"6/0x10e @panel"};
    // Selector 1 carries three words, F1, F2 and C, in one reply, with sub 0x10f.
    QTest::newRow("0xFEDC versions F1 F2 C")
        << inFunction(0) << 0xFEDC
        << QByteArray(Reply().u8(2, 1).u16(3, 0x0A01).u16(5, 0x0B02).u16(7, 0x0C03))
        << StateEdit([](R9555_MData_ST &s) {
               s.panel.versionF1 = 0x0A01;
               s.panel.versionF2 = 0x0B02;
               s.panel.versionC = 0x0C03;
           })
        << QStringList{"6/0x10f @panel"};
    QTest::newRow("0xFEDC version U")
        << inFunction(0) << 0xFEDC << QByteArray(Reply().u8(2, 2).u16(3, 0x0203)) << StateEdit(
               [](R9555_MData_ST &s) { s.panel.versionU = 0x0203; })
        << QStringList{"6/0x110 @panel"};
    // Selectors 0 to 2 are known; 3 writes nothing.
    QTest::newRow("0xFEDC selector 3 refused")
        << inFunction(0) << 0xFEDC << QByteArray(Reply().u8(2, 3).u16(3, 0x0203)) << kNoChange
        << QStringList{};
    QTest::newRow("0x909 and unknown replies do nothing")
        << inFunction(0) << 0x909 << QByteArray(Reply().u8(0, 1).u8(1, 1)) << kNoChange
        << QStringList{};
    QTest::newRow("unknown reply 0x950")
        << inFunction(0) << 0x950 << QByteArray(Reply().u8(0, 1).u8(1, 1)) << kNoChange
        << QStringList{};
}

// Every row runs on a fresh rig, so no reply sees an earlier row's state or transfer.
void TestR9555Reply::replies()
{
    QFETCH(StateEdit, setup);
    QFETCH(int, cmd);
    QFETCH(QByteArray, params);
    QFETCH(StateEdit, change);
    QFETCH(QStringList, refreshes);

    Rig rig;
    setup(rig.state);
    // The copy is taken after setup, so `change` describes only what the reply itself writes.
    R9555_MData_ST expected = rig.state;
    change(expected);

    rig.reply(WORD(cmd), params);

    // Dumps compare field by field as text, so a failure names the fields that differ.
    QCOMPARE(dumpState(rig.state), dumpState(expected));
    QCOMPARE(rig.refreshes, refreshes);
    // None of these replies may send anything back to the processor.
    QCOMPARE(rig.cmds.count(), 0);
}

// Every length below a full 32-byte block, and a missing buffer, must be ignored.
void TestR9555Reply::shortOrMissingReplyIgnored_data()
{
    QTest::addColumn<bool>("nullBuffer");
    QTest::addColumn<int>("len");

    QTest::newRow("31 bytes") << false << 31;
    QTest::newRow("no length") << false << 0;
    QTest::newRow("negative length") << false << -1;
    QTest::newRow("null buffer") << true << 32;
}

void TestR9555Reply::shortOrMissingReplyIgnored()
{
    QFETCH(bool, nullBuffer);
    QFETCH(int, len);

    Rig rig;
    const QStringList before = dumpState(rig.state);
    // A full-length block that each command would otherwise act on. 0x901 with byte 1 at 0 would
    // select function 0.
    QByteArray params = Reply().u8(1, 0);
    // Three commands with different handling: a state write, the one that sends an inquiry, and
    // the version reply. None of them may act on a short or missing buffer.
    for (WORD cmd : {WORD(RepFunction), WORD(RepFunctionDone), WORD(RepVersions)}) {
        rig.analyzer.SetAnalyzeMachineData(
            nullBuffer ? nullptr : reinterpret_cast<BYTE *>(params.data()), cmd, len, kIp);
    }
    QCOMPARE(dumpState(rig.state), before);
    // Checked through `events`, so neither a refresh nor a command may slip out.
    QVERIFY(rig.events.isEmpty());
    QCOMPARE(rig.cmds.count(), 0);
}

// The function-done reply shows its message and then asks for the whole configuration, leaving the
// state block as it was.
void TestR9555Reply::functionDoneAsksForTheConfiguration()
{
    Rig rig;
    const QStringList before = dumpState(rig.state);
    rig.reply(RepFunctionDone, Reply().u8(0, 1));

    // The message refresh comes before the inquiry command.
    QCOMPARE(rig.events, (QStringList{"12/0x100 Select Function Ok!", "cmd 0x8082"}));
    QCOMPARE(rig.cmds.count(), 1);
    QCOMPARE(rig.cmds.last().ip, kIp);
    QCOMPARE(rig.cmds.last().command, DWORD(CmdInquiry));
    // The inquiry carries 32 bytes of 0x55, the same filler the inquiry tests use for the
    // heart-beat.
    QCOMPARE(rig.cmds.last().bytes, QByteArray(32, char(0x55)));
    QCOMPARE(dumpState(rig.state), before);
}

// The bitmap holds width * height / 8 bytes. 400 × 50 / 8 is 2500, which splits into 1024, 1024
// and 452. Bit k of the mask becomes byte 12 + k as 0 or 1, and only the low four bits count: 0xF5
// gives 1, 0, 1, 0.
void TestR9555Reply::captionBlocks_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QList<int>>("counts");  // bytes per block; only the last has the flag
    QTest::addColumn<QByteArray>("maskBytes");

    QTest::newRow("2500 bytes in three blocks")
        << 400 << 50 << 0b1010 << QList<int>{1024, 1024, 452} << QByteArray("\0\1\0\1", 4);
    QTest::newRow("600 bytes in one block")
        << 80 << 60 << 0b0001 << QList<int>{600} << QByteArray("\1\0\0\0", 4);
    QTest::newRow("2048 bytes: the second full block is the last")
        << 256 << 64 << 0xF5 << QList<int>{1024, 1024} << QByteArray("\1\0\1\0", 4);
}

namespace {

// The progress of a transfer of `total` blocks after the answers to its first `answered`.
QStringList blocksAnswered(int answered, int total)
{
    // Progress is counted from 1. With `answered` at 0 the list is empty, which is what the start
    // alone must produce.
    QStringList out;
    for (int k = 1; k <= answered; ++k)
        out << QStringLiteral("4/0x118 blocks=%1/%2").arg(k).arg(total);
    return out;
}

} // namespace

void TestR9555Reply::captionBlocks()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, mask);
    QFETCH(QList<int>, counts);
    QFETCH(QByteArray, maskBytes);

    Rig rig;
    // Sized from the record's own dimensions, so the record is valid and the length matches the
    // buffer.
    const std::vector<BYTE> bitmap = pattern(width * height / 8);
    CaptionTransfer transfer;
    transfer.captionId = 2;
    transfer.bitmap = bitmap.data();
    transfer.width = width;
    transfer.height = height;
    transfer.totalLength = int(bitmap.size());
    transfer.offset = 0;
    transfer.outputMask = mask;

    // Starting the transfer sends block 0 at once. The state then points at the page's own record.
    rig.analyzer.FreshUI(ReqCaption, SubCaptionSend, &transfer);
    QCOMPARE(rig.state.transfer, &transfer);

    int offset = 0;
    for (int i = 0; i < counts.size(); ++i) {
        // Each later block leaves only in reply to the processor's answer to the block before. The
        // answer is the previous block's first 32 bytes.
        if (i > 0)
            rig.answer(rig.cmds.last());
        QCOMPARE(rig.cmds.count(), i + 1);   // one block per answer
        // After the answer to block i-1, the progress refreshes read 1/n to i/n.
        QCOMPARE(rig.refreshes, blocksAnswered(i, counts.size()));
        const CmdRecorder::Entry &e = rig.cmds.last();
        const QByteArray &b = e.bytes;
        const int n = counts[i];
        QCOMPARE(e.command, DWORD(CmdLongData));
        QCOMPARE(e.ip, kIp);
        QCOMPARE(e.index, 0);
        // Block head layout: byte 0 caption id, 1–2 width, 3–4 height, 5–8 offset, 9–10 byte
        // count, 11 last flag, 12–15 output mask. The payload starts at byte 114.
        QCOMPARE(int(quint8(b[0])), 2);
        QCOMPARE(u16(b, 1), width);
        QCOMPARE(u16(b, 3), height);
        // The offset is carried in bits: the second block, at byte 1024, carries 8192.
        QCOMPARE(u32(b, 5), qint64(offset) * 8);
        QCOMPARE(u16(b, 9), n);
        QCOMPARE(int(b[11]), i == counts.size() - 1 ? 1 : 0);
        QCOMPARE(b.mid(12, 4), maskBytes);
        QCOMPARE(b.mid(114, n),
                 QByteArray(reinterpret_cast<const char *>(bitmap.data()) + offset, n));
        // Past the payload, the rest of the long frame must keep TestBytes' filler, so no stale
        // bitmap bytes leak into a short last block.
        QCOMPARE(b.mid(114 + n), TestBytes::Filled(TestBytes::kLongPayload - 114 - n));
        offset += n;
        // The analyzer advances the page's record as each block leaves.
        QCOMPARE(transfer.offset, offset);
    }
    QCOMPARE(offset, transfer.totalLength);

    // The answer to the last block ends the transfer, once: the same answer again (the block
    // sent again for a lost acknowledgement) ends nothing more.
    const CmdRecorder::Entry last = rig.cmds.last();
    // Run twice to show that a repeated answer to the last block adds nothing.
    for (int repeat = 0; repeat < 2; ++repeat) {
        rig.answer(last);
        QCOMPARE(rig.cmds.count(), counts.size());
        // The answer to the last block emits the done text, naming the address, instead of an n/n
        // progress line.
        QCOMPARE(rig.refreshes, blocksAnswered(counts.size() - 1, counts.size()) + QStringList{QStringLiteral("4/0x111 ") + kIp});
    }
}

// Each row spoils a single field; 600 is exactly 80 × 60 / 8. 601 is one byte too many for the
// length, or one past the length for the offset.
void TestR9555Reply::captionRecordRefused_data()
{
    QTest::addColumn<bool>("hasBitmap");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("offset");

    QTest::newRow("no bitmap") << false << 80 << 60 << 600 << 0;
    QTest::newRow("width 0") << true << 0 << 60 << 600 << 0;
    QTest::newRow("negative height") << true << 80 << -60 << 600 << 0;
    QTest::newRow("length 0") << true << 80 << 60 << 0 << 0;
    QTest::newRow("negative length") << true << 80 << 60 << -1 << 0;
    QTest::newRow("length beyond the bitmap") << true << 80 << 60 << 601 << 0;
    QTest::newRow("negative offset") << true << 80 << 60 << 600 << -1;
    QTest::newRow("offset beyond the length") << true << 80 << 60 << 600 << 601;
}

void TestR9555Reply::captionRecordRefused()
{
    QFETCH(bool, hasBitmap);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, total);
    QFETCH(int, offset);

    Rig rig;
    // A finished transfer is the context; a refused record must not replace it.
    const std::vector<BYTE> small = pattern(8);
    // Fields in order: caption id, bitmap, width, height, total length, offset, output mask. An
    // offset equal to the total of 8 makes this record finished.
    CaptionTransfer done{1, small.data(), 8, 8, 8, 8, 1};
    rig.state.transfer = &done;

    // 600 bytes are there whatever the record says, so a wrong acceptance reads no further
    // than the buffer.
    const std::vector<BYTE> bitmap = pattern(600);
    // Whatever the row says, the bitmap pointer, when given, points at 600 real bytes.
    CaptionTransfer transfer{0, hasBitmap ? bitmap.data() : nullptr, width, height, total, offset, 1};
    rig.analyzer.FreshUI(ReqCaption, SubCaptionSend, &transfer);

    QCOMPARE(rig.cmds.count(), 0);
    QVERIFY(rig.refreshes.isEmpty());
    QCOMPARE(rig.state.transfer, &done);
    // A refused record is not touched: its offset stays as the row set it.
    QCOMPARE(transfer.offset, offset);
}

// The record is checked again at each answer, not only when the transfer starts.
void TestR9555Reply::captionRecordSpoiledMidway()
{
    Rig rig;
    const std::vector<BYTE> bitmap = pattern(2500);
    CaptionTransfer transfer{0, bitmap.data(), 400, 50, 2500, 0, 1};
    rig.analyzer.FreshUI(ReqCaption, SubCaptionSend, &transfer);
    QCOMPARE(rig.cmds.count(), 1);

    // The record now claims more bytes than its bitmap holds: no block reads past it.
    transfer.totalLength = 4000;
    // 4000 exceeds 400 × 50 / 8 = 2500. The answer to block 0 then sends nothing and emits no
    // progress, and the offset stays at the 1024 already sent.
    rig.answer(rig.cmds.last());
    QCOMPARE(rig.cmds.count(), 1);
    QVERIFY(rig.refreshes.isEmpty());
    QCOMPARE(transfer.offset, 1024);
}

void TestR9555Reply::captionBitmapMayBeFreedAfterStart()
{
    Rig rig;
    auto bitmap = std::make_unique<std::vector<BYTE>>(pattern(2500));
    // A copy kept by the test, to compare the later blocks once the page's buffer is gone.
    const std::vector<BYTE> sent = *bitmap;
    CaptionTransfer transfer{3, bitmap->data(), 400, 50, 2500, 0, 0b0100};
    rig.analyzer.FreshUI(ReqCaption, SubCaptionSend, &transfer);
    QCOMPARE(rig.cmds.count(), 1);

    // The page drops its bitmap at once; the later blocks still carry the caption it sent.
    bitmap.reset();
    // The record's pointer is cleared as well, so the analyzer cannot reach the bitmap through the
    // record either.
    transfer.bitmap = nullptr;
    rig.answer(rig.cmds.last());
    rig.answer(rig.cmds.last());
    QCOMPARE(rig.cmds.count(), 3);
    QCOMPARE(rig.cmds.entries[1].bytes.mid(114, 1024),
             QByteArray(reinterpret_cast<const char *>(sent.data()) + 1024, 1024));
    QCOMPARE(rig.cmds.entries[2].bytes.mid(114, 452),
             QByteArray(reinterpret_cast<const char *>(sent.data()) + 2048, 452));
    // The third block, 452 bytes at offset 2048, carries the last flag.
    QCOMPARE(int(rig.cmds.entries[2].bytes[11]), 1);
    QCOMPARE(transfer.offset, 2500);
    rig.answer(rig.cmds.last());
    // Two progress lines, for the first two answers, then the done text for the third.
    QCOMPARE(rig.refreshes, blocksAnswered(2, 3) + QStringList{QStringLiteral("4/0x111 ") + kIp});
}

namespace {

// A caption of four blocks: 3500 bytes in blocks of 1024, 1024, 1024 and 428.
constexpr int kFourBlocks = 3500;

// What a processor's 0x911 may carry: "k" the head of block k of the four-block caption (as
// the processor answers a block it received, sent once or again), "k/n" block k's place with
// another length, "filler" and "zeros" replies that carry no block's head.
QByteArray captionReply(const QString &what)
{
    // Full blocks whose bytes do not form a valid block head.
    if (what == QLatin1String("filler"))
        return TestBytes::Filled(TestBytes::kParams);
    if (what == QLatin1String("zeros"))
        return QByteArray(TestBytes::kParams, '\0');
    // "k" gives block k at its real length; "k/n" gives block k's place with length n.
    const QStringList parts = what.split(QLatin1Char('/'));
    const int k = parts[0].toInt();
    const int offset = k * R9555::kCaptionBlockBytes;
    // The real length of block k is the full block size or what is left: for block 3 that is 3500
    // − 3072 = 428.
    const int count = parts.size() > 1 ? parts[1].toInt()
                                       : qMin(R9555::kCaptionBlockBytes, kFourBlocks - offset);
    QByteArray b = TestBytes::Filled(TestBytes::kParams);
    // Id, width and height match CaptionTrace's record: caption 0 at 200 × 140, which is 3500
    // bytes.
    b[0] = 0;
    TestBytes::Put16(b, 1, 200);
    TestBytes::Put16(b, 3, 140);
    // The bit offset is split into two words. For block 3 it is 3072 × 8 = 24576, so the low word
    // is 24576 and the high word 0.
    TestBytes::Put16(b, 5, (offset * 8) & 0xFFFF);
    TestBytes::Put16(b, 7, (offset * 8) >> 16);
    TestBytes::Put16(b, 9, count);
    // The last flag is set when the block reaches the end. Block 3 at 428 bytes ends at 3500, and
    // "3/1024" passes the end, so both carry the flag.
    b[11] = char(offset + count >= kFourBlocks ? 1 : 0);
    return b;
}

// The transfer's trace: "block k" for each 0x403 (by the place it carries), "done" for each
// 4/0x111, "answer x" for each reply fed; with `news`, "sent c/t" for each 4/0x118 and
// "failed c/t" for each 4/0x119 (blocks confirmed of the caption's).
struct CaptionTrace {
    Rig rig;
    std::vector<BYTE> bitmap = pattern(kFourBlocks);
    // Mask 0b0011 sends the caption to outputs 0 and 1; the "again" step changes it.
    CaptionTransfer transfer{0, bitmap.data(), 200, 140, kFourBlocks, 0, 0b0011};
    QStringList events;
    // The first 32 bytes of every block sent, as the link keeps them of a frame it gives up.
    QVector<QByteArray> heads;
    // Off, progress and failure refreshes stay out of the trace; only captionNews turns them on.
    bool news = false;

    CaptionTrace()
    {
        QObject::connect(&rig.analyzer, &Analyze_R9555_MData::SigSendUdpLongCmd, &rig.analyzer,
                         [this](WORD, BYTE *block, BYTE, QString) {
                             // The head is copied during the emission, so a later discard can hand
                             // the analyzer the same bytes.
                             const QByteArray b(reinterpret_cast<const char *>(block), 32);
                             heads << b;
                             // The block number is taken from the bit offset: 24576 / 8 / 1024
                             // gives block 3.
                             events << QStringLiteral("block %1").arg(u32(b, 5) / 8 / R9555::kCaptionBlockBytes);
                         }, Qt::DirectConnection);
        QObject::connect(&rig.analyzer, &Analyze_R9555_MData::SigFreshViewData, &rig.analyzer,
                         [this](unsigned int type, unsigned int sub, void *data, QString) {
                             // The done text always enters the trace, with or without `news`.
                             if (type == FreshCaption && sub == FreshCaptionDone) {
                                 events << QStringLiteral("done");
                             } else if (news && type == FreshCaption
                                        && (sub == FreshCaptionSent || sub == FreshCaptionFailed)) {
                                 const auto *b = static_cast<const CaptionBlocksInfo *>(data);
                                 events << QStringLiteral("%1 %2/%3")
                                               .arg(sub == FreshCaptionSent ? "sent" : "failed")
                                               .arg(b->confirmed).arg(b->total);
                             }
                         }, Qt::DirectConnection);
    }
    // The link gave up the `k`th block sent (as `command`).
    void discard(int k, unsigned short command = CmdLongData)
    {
        events << QStringLiteral("discard %1").arg(k);
        // The analyzer is given the command word and the head of the k-th block sent, counting
        // every block of every transfer from 0.
        rig.analyzer.CommandDiscarded(command, reinterpret_cast<const BYTE *>(heads.at(k).constData()));
    }
    void start() { rig.analyzer.FreshUI(ReqCaption, SubCaptionSend, &transfer); }
    // Logs the answer before feeding it, so any block it triggers appears right after it in the
    // trace.
    void feed(const QString &what)
    {
        events << QStringLiteral("answer ") + what;
        rig.reply(RepLongAck, captionReply(what));
    }
};

} // namespace

// The link sends a block again when its acknowledgement is lost, and the processor answers
// every copy it receives; answers that name another block come in between. Each block leaves
// once, right after the answer to the block before it, and the end is told once, right after
// the answer to the last block.
void TestR9555Reply::captionRepliesLostAndRepeated_data()
{
    // The answers are fed in this order. The expected trace interleaves each one with the blocks
    // it triggers.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("trace");   // after "block 0", which the start sends

    // Only the first answer to a block moves the transfer on; its copy is ignored, and so is the
    // second answer to the last block.
    QTest::newRow("every block answered twice")
        << QStringList{"0", "0", "1", "1", "2", "2", "3", "3"}
        << QStringList{"answer 0", "block 1", "answer 0", "answer 1", "block 2", "answer 1",
                       "answer 2", "block 3", "answer 2", "answer 3", "done", "answer 3"};
    // A late copy of block 0's answer, arriving after block 1's, is ignored even though it names a
    // valid block.
    QTest::newRow("the second answer after the next block's")
        << QStringList{"0", "1", "0", "2", "1", "3", "2", "3"}
        << QStringList{"answer 0", "block 1", "answer 1", "block 2", "answer 0", "answer 2",
                       "block 3", "answer 1", "answer 3", "done", "answer 2", "answer 3"};
    // An answer to block 1 before block 1 is sent is ignored. A head with block 0's place but
    // length 1000, and one with block 3's place but length 1024, are ignored too: both place and
    // length must match the block sent last.
    QTest::newRow("heads of blocks not sent last")
        << QStringList{"1", "0/1000", "0", "3", "1", "2", "3/1024", "3"}
        << QStringList{"answer 1", "answer 0/1000", "answer 0", "block 1", "answer 3",
                       "answer 1", "block 2", "answer 2", "block 3", "answer 3/1024",
                       "answer 3", "done"};
    // A processor that does not repeat the block's head: each answer is the one to the block
    // sent last, and the end is still told once.
    QTest::newRow("answers that carry no head")
        << QStringList{"filler", "zeros", "filler", "zeros", "filler"}
        << QStringList{"answer filler", "block 1", "answer zeros", "block 2", "answer filler",
                       "block 3", "answer zeros", "done", "answer filler"};
    // Three answers to the last block produce the done text once.
    QTest::newRow("the last block answered three times")
        << QStringList{"0", "1", "2", "3", "3", "3"}
        << QStringList{"answer 0", "block 1", "answer 1", "block 2", "answer 2", "block 3",
                       "answer 3", "done", "answer 3", "answer 3"};
}

void TestR9555Reply::captionRepliesLostAndRepeated()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, trace);
    CaptionTrace t;
    t.start();
    for (const QString &a : answers)
        t.feed(a);
    QCOMPARE(t.events, QStringList{"block 0"} + trace);
    // Whatever the order of answers, the record ends with all 3500 bytes sent.
    QCOMPARE(t.transfer.offset, kFourBlocks);
}

// The page gives its transfer up: nothing more leaves for it, whatever the processor answers
// after. A cancel for another record (a transfer the page no longer waits for) changes nothing.
void TestR9555Reply::captionCancel_data()
{
    // In the other row, the cancel names a copy of the record: same contents at another address.
    QTest::addColumn<bool>("ownRecord");
    QTest::addColumn<QStringList>("trace");   // after "block 0", "answer 0", "block 1", the cancel
    // Cancelling this transfer stops everything: no block 2 or 3, and no done, whatever answers
    // follow.
    QTest::newRow("this transfer")
        << true << QStringList{"answer 1", "answer 1", "answer 2", "answer 3"};
    // A copy with identical contents does not cancel. The analyzer matches the record by its
    // address, so the transfer runs to the end.
    QTest::newRow("another record")
        << false << QStringList{"answer 1", "block 2", "answer 1", "answer 2", "block 3",
                                "answer 3", "done"};
}

void TestR9555Reply::captionCancel()
{
    QFETCH(bool, ownRecord);
    QFETCH(QStringList, trace);
    CaptionTrace t;
    t.start();
    t.feed(QStringLiteral("0"));
    // Copied after block 1 has left, so the copy holds the very same offset and fields.
    CaptionTransfer other = t.transfer;
    t.rig.analyzer.FreshUI(ReqCaption, SubCaptionCancel, ownRecord ? &t.transfer : &other);
    for (const char *a : {"1", "1", "2", "3"})
        t.feed(QString::fromLatin1(a));
    QCOMPARE(t.events, QStringList({"block 0", "answer 0", "block 1"}) + trace);

    // A new transfer after the cancel runs as any other.
    t.events.clear();
    // The offset is reset by hand. The cancelled run left it at 2048, and a start from there would
    // be refused or resume midway.
    t.transfer.offset = 0;
    t.start();
    for (const char *a : {"0", "1", "2", "3"})
        t.feed(QString::fromLatin1(a));
    QCOMPARE(t.events, QStringList({"block 0", "answer 0", "block 1", "answer 1", "block 2",
                                    "answer 2", "block 3", "answer 3", "done"}));
}

// The page hears of a transfer as the processor takes it: each block it answered, the answer
// to the last one, and a block the link gave up, which ends the transfer at once. A block given
// up that is not the one in flight (one answered before, one of a transfer given up before,
// another command's bytes) changes nothing.
void TestR9555Reply::captionNews_data()
{
    // "k" the processor answers block k; "discard k" the link gives up the k-th block sent,
    // "as 0x813" the same bytes under another command word; "cancel"; "again": a new transfer
    // of the caption to outputs 3 only.
    QTest::addColumn<QStringList>("steps");
    // Every step is applied in order. Progress lines count the blocks answered out of 4.
    QTest::addColumn<QStringList>("trace");   // after "block 0", which the start sends
    // The answer to the last block emits the done text and no "sent 4/4".
    QTest::newRow("every block answered")
        << QStringList{"0", "1", "2", "3"}
        << QStringList{"block 1", "sent 1/4", "block 2", "sent 2/4", "block 3", "sent 3/4", "done"};
    // Giving up block 1 while it is in flight fails the transfer at 1/4. The answer to block 1
    // that follows, and the second discard, are both ignored.
    QTest::newRow("the block in flight given up")
        << QStringList{"0", "discard 1", "1", "discard 1"}
        << QStringList{"block 1", "sent 1/4", "discard 1", "failed 1/4", "discard 1"};
    // Giving up block 0 fails the transfer at 0/4, and block 0's later answer is ignored.
    QTest::newRow("the first block given up")
        << QStringList{"discard 0", "0"} << QStringList{"discard 0", "failed 0/4"};
    QTest::newRow("the last block given up")
        << QStringList{"0", "1", "2", "discard 3"}
        << QStringList{"block 1", "sent 1/4", "block 2", "sent 2/4", "block 3", "sent 3/4",
                       "discard 3", "failed 3/4"};
    // Block 0 was already answered, so giving it up changes nothing and block 1's answer still
    // moves on.
    QTest::newRow("a block answered before")
        << QStringList{"0", "discard 0", "1"}
        << QStringList{"block 1", "sent 1/4", "discard 0", "block 2", "sent 2/4"};
    QTest::newRow("given up after the end")
        << QStringList{"0", "1", "2", "3", "discard 3"}
        << QStringList{"block 1", "sent 1/4", "block 2", "sent 2/4", "block 3", "sent 3/4", "done",
                       "discard 3"};
    // The head of block 1 under command word 0x813 is not taken for a discarded caption block.
    QTest::newRow("another command's bytes")
        << QStringList{"0", "as 0x813 1", "1"}
        << QStringList{"block 1", "sent 1/4", "discard 1", "block 2", "sent 2/4"};
    // After a cancel, even a discard of the block that was in flight emits no failure.
    QTest::newRow("cancelled")
        << QStringList{"0", "cancel", "discard 1", "1"}
        << QStringList{"block 1", "sent 1/4", "discard 1"};
    // Heads 0 and 1 belong to the first transfer, 2 and 3 to the new one. "discard 1" names the
    // old block 1 and does nothing. "discard 3" is the new transfer's block 1 in flight and fails
    // it at 1/4.
    QTest::newRow("a transfer given up before")
        << QStringList{"0", "cancel", "again", "discard 1", "0", "discard 3"}
        << QStringList{"block 1", "sent 1/4", "block 0", "discard 1", "block 1", "sent 1/4",
                       "discard 3", "failed 1/4"};
}

void TestR9555Reply::captionNews()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, trace);
    CaptionTrace t;
    // Turned on before the start, so every progress and failure line enters the trace.
    t.news = true;
    t.start();
    for (const QString &step : steps) {
        // Steps split on spaces: "as 0x813 1" gives the block number in w[2].
        const QStringList w = step.split(QLatin1Char(' '));
        if (w[0] == QLatin1String("discard")) {
            t.discard(w[1].toInt());
        } else if (w[0] == QLatin1String("as")) {
            // The same head bytes, but under the caption-setting command word instead of the
            // long-data one.
            t.discard(w[2].toInt(), CmdCaptionSet);
        } else if (step == QLatin1String("cancel")) {
            t.rig.analyzer.FreshUI(ReqCaption, SubCaptionCancel, &t.transfer);
        } else if (step == QLatin1String("again")) {
            // A new transfer of the same record from the start, to output 2 only. Its block 0 is
            // the third block sent.
            t.transfer.offset = 0;
            t.transfer.outputMask = 0b0100;
            t.start();
        } else {
            // The processor answers a block only when it is the one sent last: the copies the
            // link sends again are answered by the rows of captionRepliesLostAndRepeated.
            t.rig.reply(RepLongAck, t.heads.last());
        }
    }
    QCOMPARE(t.events, QStringList{"block 0"} + trace);
}

QTEST_GUILESS_MAIN(TestR9555Reply)
#include "tst_r9555reply.moc"
