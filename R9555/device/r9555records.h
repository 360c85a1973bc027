#ifndef R9555RECORDS_H
#define R9555RECORDS_H

// The R9555's device state and every record its pages and its analyzer exchange. Pages and
// the analyzer read and write these by field name only: nothing here is sent or stored as
// raw memory, so padding and field order never reach a processor or a file.

#include <QString>

#include "kavtypes.h"
#include "wirebytes.h"

namespace R9555 {

// System functions (CurrentFpgaFuncPos).
enum : int {
    FPGA_FM_PURE_MOSAIC = 0,    // 8 outputs, 8 layers
    FPGA_FM_MULTI_LAYER = 1     // 4 outputs, 8 layers, captions
};

constexpr int kLayerCount = 8;
constexpr int kInputCount = 6;
constexpr int kMosaicOutputCount = 8;     // outputs in function 0
constexpr int kMultiLayerOutputCount = 4; // outputs in function 1
constexpr int kCaptionCount = 4;
constexpr int kCaptionSpeeds = 8;         // scroll speeds after "still": indexes 0 to 8
constexpr int kCaptionDirections = 2;     // scroll directions: indexes 0 and 1
constexpr int kPresetCount = 20;
constexpr int kPortCodeCount = 12;        // port codes 0 to 11
constexpr int kResolutionRows = 20;       // table codes 0 to 19
constexpr int kCustomResolution = 20;     // code of a custom timing
constexpr int kReservedHeadCount = 12;
constexpr int kCaptionBlockBytes = 1024;  // bitmap bytes per long frame
// The largest position or size of a layer's window that a project or preset file holds: the
// file keeps each in 16 bits.
constexpr int kLayerWindowMax = 0xFFFF;

// Outputs of a function: 8, 4, or 0 for a function that is neither.
constexpr int OutputCountOf(int function)
{
    return function == FPGA_FM_PURE_MOSAIC ? kMosaicOutputCount
         : function == FPGA_FM_MULTI_LAYER ? kMultiLayerOutputCount
                                           : 0;
}

} // namespace R9555

// ---- state block --------------------------------------------------------------------------

// One output of the video wall: its place on the canvas and its window.
struct OutputArea_Mosaic_ST {
    BYTE B_OnOff = 0;
    int DW_OP_Hs = 0;
    int DW_OP_Vs = 0;
    WORD W_Splice_Hact = 0;   // width of the output's area on the canvas
    WORD W_Splice_Vact = 0;   // height of the output's area on the canvas
    WORD W_Disp_Hact = 0;
    WORD W_Disp_Vact = 0;
};

struct LayerPicture_ST {
    BYTE brightness = 0;
    BYTE contrast = 0;
    BYTE reserved[4] = {};  // kept and sent, never set by a page
    WORD red = 0;
    WORD green = 0;
    WORD blue = 0;
};

struct LayerWindow_ST {
    BYTE on = 0;
    int input = 0;          // port code of the source
    BYTE zoomOn = 0;
    WORD zoomX = 0;
    WORD zoomY = 0;
    WORD zoomWidth = 0;
    WORD zoomHeight = 0;
    WORD sourceWidth = 0;   // hRange
    WORD sourceHeight = 0;  // vRange
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    LayerPicture_ST picture;
    int priority = 0;
};

struct OutputTiming_ST {
    WORD W = 0;     // active width
    WORD H = 0;     // active height
    WORD F = 0;     // frame rate x 100
    WORD HT = 0;
    WORD HSW = 0;
    WORD HBP = 0;
    WORD VT = 0;
    WORD VSW = 0;
    WORD VBP = 0;
    BYTE flag = 0;
    BYTE hPolarity = 0;   // 1 positive
    BYTE vPolarity = 0;   // 1 positive
    BYTE reserved = 0;
};

struct CaptionArea_ST {
    WORD width = 0;         // first size value
    WORD height = 0;        // caption height
    BYTE outputFlags[4] = {}; // non-zero: the caption is shown on that output
};

struct PreviewWin_ST {
    BYTE mode = 0;
    WORD x = 0;
    WORD y = 0;
    WORD width = 0;
    WORD height = 0;
};

struct Caption_ST {
    BYTE flag = 0;
    int direction = 0;
    int speed = 0;
    BYTE fgAlpha = 0;
    BYTE fgRed = 0;
    BYTE fgGreen = 0;
    BYTE fgBlue = 0;
    BYTE bgAlpha = 0;
    BYTE bgRed = 0;
    BYTE bgGreen = 0;
    BYTE bgBlue = 0;
    WORD areaWidth = 0;     // first area value
    int areaHStart = 0;     // second area value
    int areaVStart = 0;     // vertical position
};

struct PureMosaicSet_ST {
    OutputArea_Mosaic_ST outputs[R9555::kMosaicOutputCount];
    LayerWindow_ST layers[R9555::kLayerCount];
    int resolution = 0;
    OutputTiming_ST timing;
};

struct MultiLayerSet_ST {
    OutputArea_Mosaic_ST outputs[R9555::kMultiLayerOutputCount];
    LayerWindow_ST layers[R9555::kLayerCount];
    int resolution = 0;
    OutputTiming_ST timing;
    Caption_ST captions[R9555::kCaptionCount];
};

struct FPGA_FUNC_POS_INFO_ST {
    int CurrentFpgaFuncPos = 0;
};

struct GlobeSystemData_ST {
    FPGA_FUNC_POS_INFO_ST FPGA_FUNC_POS_INFO;
    WORD reserved = 0;
    BYTE brightness = 0;
    BYTE outputFormat = 0;  // DVI or HDMI
    BYTE colourRange = 0;   // FULL or LIMITED
    int genlockMode = 0;    // 1: the genlock follows an input
    int genlockSource = 0;  // port code
    CaptionArea_ST captionAreas[R9555::kCaptionCount];
    PreviewWin_ST preview;
};

struct InputHead_ST {
    BYTE status = 0;
    int portCode = 0;
    WORD timingA = 0;
    WORD activeWidth = 0;
    WORD timingB = 0;
    WORD activeHeight = 0;
    BYTE interlaced = 0;
    BYTE moreStatus[5] = {};
    WORD refreshRate = 0;   // hundredths of a hertz
};

struct InputCrop_ST {
    BYTE on = 0;
    WORD x = 0;
    WORD y = 0;
    WORD width = 0;
    WORD height = 0;
    WORD sourceWidth = 0;   // hRange
    WORD sourceHeight = 0;  // vRange
};

struct InputEdid_ST {
    BYTE status = 0;
    WORD Hact = 0;
    WORD Vact = 0;
    WORD rate = 0;          // hundredths of a hertz
    WORD Hblank = 0;
    WORD Vblank = 0;
};

struct InputSource_ST {
    InputHead_ST head;
    BYTE reserved = 0;
    int colourRange = 0;    // 0 to 2
    InputCrop_ST crop;
    InputEdid_ST edid;
};

struct PresetFlag_ST {
    BYTE saved = 0;         // non-zero: the processor holds the preset
    BYTE second = 0;
};

struct System_PanelData_ST {
    WORD versionM = 0;
    WORD versionU = 0;
    WORD versionF1 = 0;
    WORD versionF2 = 0;
    WORD versionC = 0;
    InputHead_ST reservedHeads[R9555::kReservedHeadCount];
    PresetFlag_ST presets[R9555::kPresetCount];
    BYTE genlockStatus = 0;
    WORD W_GenLockVfreq = 0;
    BYTE statusBytes[2] = {};
};

struct CaptionTransfer;

struct R9555_MData_ST {
    PureMosaicSet_ST mosaic;        // function 0
    MultiLayerSet_ST multiLayer;    // function 1
    GlobeSystemData_ST GlobeSystemData;
    InputSource_ST inputs[R9555::kInputCount];
    System_PanelData_ST panel;
    QString projectName;            // not in the file
    int loadedFunction = 0;         // not in the file
    CaptionTransfer *transfer = nullptr; // not in the file, not owned
};

// ---- request and refresh records ----------------------------------------------------------
// Built on the stack by a page or by the analyzer and passed by pointer; never stored.

// Layer requests 0x200/0x30A to 0x31C, refresh 0/0x105.
struct LayerInfo {
    int layerId = 0;
    QString inputName;      // the port name of the layer's input: the page's title of it
    int inputIndex = 0;     // 0 to 5
    LayerWindow_ST layer;
};

// Refresh 0/0x106, request 0x200/0x31D.
struct LayerPictureInfo {
    int layerId = 0;
    LayerPicture_ST picture;
};

// Request 0x200/0x32C.
struct LayerOrderInfo {
    int layerId = 0;
    BYTE top = 0;           // 1 to the top, 0 to the bottom
};

// Request 0x20A.
struct PresetOpInfo {
    enum Operation : int { Save = 0, Load = 1, Clear = 2, ClearAll = 3, Restore = 4 };
    int presetId = 0;       // 0 to 19
    int operation = 0;
};

// Refresh 1/0x117: the device side carried a preset operation through; the card shows the
// outcome (a preset file committed, or removed).
struct PresetMarkInfo {
    int presetId = 0;       // 0 to 19
    bool saved = false;
};

// Requests 0x203/0x301 to 0x309, refresh 2/0x101.
struct OutputAreaInfo {
    int outputId = 0;
    int function = 0;
    OutputArea_Mosaic_ST area;
};

// Request 0x203/0x307.
struct OutputFormatInfo {
    BYTE outputFormat = 0;  // 0 DVI, 1 HDMI
    BYTE colourRange = 0;   // 0 FULL, 1 LIMITED
};

// Requests 0x203/0x31E, 0x204, 0x205, refresh 2/0x102.
struct OutputResoInfo {
    int code = 0;           // 0 to 19 from the table, 20 custom
    OutputTiming_ST timing;
};

// Requests 0x202 and 0x20B, refresh 3/0x109.
struct InputCfgInfo {
    int inputIndex = 0;
    BYTE advance = 0;       // 0x20B only
    BYTE reserved = 0;
    int colourRange = 0;
    InputCrop_ST crop;
    InputEdid_ST edid;
};

// Refresh 3/0x108.
struct InputSrcInfo {
    int inputIndex = 0;
    InputHead_ST head;
    QString portName;
    QString icon;
    QString iconSelected;
};

// Request 0x206/0x30C.
struct CaptionSettingInfo {
    int index = 0;          // 0 to 3
    Caption_ST caption;
    // The processor the settings go to: empty for the selected one; the settings that follow
    // a caption transfer name the processor that took it (the end's 4/0x111 carries it).
    QString ip;
};

// Refresh 4/0x10A.
struct CaptionInfo {
    int index = 0;
    Caption_ST caption;
    CaptionArea_ST area;
};

// Request 0x206/0x30F: which of the requested outputs other captions already use.
struct CaptionOutputQuery {
    int index = 0;
    int outputs = 0;        // bits 0 to 3
    int result = 0;         // bits ORed in by the analyzer
};

// Request 0x20C.
struct GenLockSetInfo {
    int inputIndex = 0;
    int mode = 0;
};

// Refresh 11/0x100.
struct GenLockInfo {
    int inputIndex = 0;
    int mode = 0;
    int status = 0;
    int frequency = 0;
};

// Refreshes 13/9, 13/0x112, 13/0x113.
struct ProjectInfo {
    QString name;
    int function = 0;
    QString folder;         // always "R9555"
};

// Refresh 8/0x10C.
struct ProgressInfo {
    QString text;
    int interval = 0;       // milliseconds
    bool finished = false;
};

// Request 0x206/0x30B. The caption page owns it (and the bitmap) until refresh 4/0x111 or
// until it cancels the transfer (0x206/0x334); the analyzer keeps its address and advances
// only `offset`.
struct CaptionTransfer {
    int captionId = 0;
    const BYTE *bitmap = nullptr;   // 1 bit per pixel
    int width = 0;
    int height = 0;
    int totalLength = 0;            // width x height / 8
    int offset = 0;                 // next byte to send
    int outputMask = 0;             // bits 0 to 3: outputs 0 to 3
};

// Refreshes 4/0x118 and 4/0x119: how far the processor has confirmed a caption transfer.
struct CaptionBlocksInfo {
    int confirmed = 0;      // blocks the processor has answered
    int total = 0;          // blocks of the caption
};

// Request and refresh codes.
namespace R9555Code {
enum RequestType : unsigned int {
    ReqLayer = 0x200,
    ReqInput = 0x202,
    ReqOutput = 0x203,
    ReqCustomTiming = 0x204,
    ReqAdvanceTiming = 0x205,
    ReqCaption = 0x206,
    ReqBrightness = 0x207,
    ReqFactoryReset = 0x208,
    ReqPreset = 0x20A,
    ReqEdid = 0x20B,
    ReqGenLock = 0x20C,
    ReqFunction = 0x20D,
    ReqProject = 0x20E
};

enum RequestSub : unsigned int {
    SubSelect = 0x300,
    SubOutputSelect = 0x301,
    SubSplice = 0x302,
    SubSpliceReset = 0x303,
    SubOutputOnOff = 0x304,
    SubLayout = 0x305,
    SubWindowSize = 0x306,
    SubOutputFormat = 0x307,
    SubPreview = 0x308,
    SubWindowSizeReset = 0x309,
    SubZoomReset = 0x30A,
    SubCaptionSend = 0x30B,
    SubCaptionSet = 0x30C,
    SubCaptionSelect = 0x30D,
    SubCaptionClear = 0x30E,
    SubCaptionOutputs = 0x30F,
    SubEdidReset = 0x310,
    SubEdidHact = 0x311,
    SubEdidVact = 0x312,
    SubEdidRate = 0x313,
    SubEdidHblank = 0x314,
    SubEdidVblank = 0x315,
    SubLayerWindow = 0x317,
    SubLayerOnOff = 0x318,
    SubLayerZoom = 0x319,
    SubLayerInput = 0x31B,
    SubLayerPlace = 0x31C,
    SubLayerPicture = 0x31D,
    SubResolution = 0x31E,
    SubTimingW = 0x31F,
    SubTimingH = 0x320,
    SubTimingF = 0x321,
    SubTimingHT = 0x322,
    SubTimingVT = 0x323,
    SubTimingHSW = 0x324,
    SubTimingVSW = 0x325,
    SubTimingHBP = 0x326,
    SubTimingVBP = 0x327,
    SubCrop = 0x328,
    SubCropReset = 0x329,
    SubEdidAccept = 0x32A,
    SubColourRange = 0x32B,
    SubLayerOrder = 0x32C,
    SubProjectDeleteAll = 0x32D,
    SubProjectDelete = 0x32E,
    SubProjectNew = 0x32F,
    SubProjectSave = 0x330,
    SubProjectOpen = 0x331,
    SubProjectSend = 0x332,
    SubProjectLinked = 0x333,
    // The caption page gives up its transfer (Cancel, or no confirmation in time): Data the
    // page's CaptionTransfer. Every processor hears it; the one running that transfer stops.
    SubCaptionCancel = 0x334
};

enum RefreshType : unsigned int {
    FreshLayer = 0,
    FreshPreset = 1,
    FreshOutput = 2,
    FreshInput = 3,
    FreshCaption = 4,
    FreshBrightness = 5,
    FreshVersion = 6,
    FreshFunction = 7,
    FreshMessage = 8,
    FreshGenLock = 11,
    FreshFunctionDone = 12,
    FreshProject = 13
};

enum RefreshSub : unsigned int {
    FreshSub100 = 0x100,
    FreshOutputArea = 0x101,
    FreshOutputReso = 0x102,
    FreshPreview = 0x103,
    FreshGlobe = 0x104,
    FreshLayerInfo = 0x105,
    FreshLayerPicture = 0x106,
    FreshLayerWindows = 0x107,
    FreshInputSrc = 0x108,
    FreshInputCfg = 0x109,
    FreshCaptionInfo = 0x10A,
    FreshMessageText = 0x10B,
    FreshProgress = 0x10C,
    FreshVersionM = 0x10E,
    FreshVersionF = 0x10F,
    FreshVersionU = 0x110,
    FreshCaptionDone = 0x111,
    FreshProjectName = 0x112,
    FreshProjectAsk = 0x113,
    FreshPresetFunction = 0x114,
    FreshCaptionStill = 0x115,   // 8/0x115: QString, the caption will not scroll
    FreshResetDone = 0x116,      // 8/0x116: QString, the processor confirmed a factory reset
    FreshPresetMark = 0x117,     // 1/0x117: PresetMarkInfo, one card's saved mark
    // A caption transfer, whichever processor is selected: 4/0x118 a block answered, 4/0x119
    // given up on its processor (the link discarded a block); CaptionBlocksInfo each.
    FreshCaptionSent = 0x118,
    FreshCaptionFailed = 0x119,
    FreshProjectCurrent = 9
};

// Commands to the processor and its replies.
enum Command : WORD {
    CmdPreset = 0x801,
    CmdResolution = 0x802,
    CmdOutputArea = 0x803,
    CmdLayer = 0x804,
    CmdLayerPicture = 0x805,
    CmdEdid = 0x806,
    CmdCrop = 0x807,
    CmdColourRange = 0x808,
    CmdFactoryReset = 0x80A,
    CmdBrightness = 0x80B,
    CmdLayerOrder = 0x80C,
    CmdOutputFormat = 0x80F,
    CmdPreview = 0x811,
    CmdGenLock = 0x812,
    CmdCaptionSet = 0x813,
    CmdCaptionClear = 0x814,
    CmdFunction = 0x815,
    CmdLongData = 0x403,
    CmdInquiry = Wire::kInquiry,

    RepFunction = 0x901,
    RepGlobal = 0x902,
    RepOutputArea = 0x903,
    RepResolution = 0x904,
    RepLayer = 0x905,
    RepLayerPicture = 0x906,
    RepInput = 0x907,
    RepPresetFlags = 0x908,
    RepNothing = 0x909,
    RepInputSignal = 0x90A,
    RepPanelStatus = 0x90B,
    RepGenLock = 0x90C,
    RepCaption = 0x90D,
    RepResetDone = 0x90E,
    RepFunctionDone = 0x90F,
    RepPriorities = 0x910,
    RepLongAck = 0x911,
    RepVersions = 0xFEDC
};
} // namespace R9555Code

#endif // R9555RECORDS_H
