#ifndef LEDRECORDS_H
#define LEDRECORDS_H

// The LED processors' device state and every record their pages and analyzers exchange.
// One set of in-memory records serves every LED model: each array is sized for the largest
// model and a model's LedProfile says how much of it is in use. Nothing here is sent or
// stored as raw memory; wire bytes and files are written field by field per model.

#include <QString>

#include <array>

#include "kavtypes.h"

namespace Led {

constexpr int kMaxLayers = 6;
constexpr int kMaxPresets = 20;
constexpr int kOutputWords = 9;
constexpr int kMaxInputs = 9;
constexpr int kMaxCaptions = 3;
constexpr int kMaxVersions = 7;
constexpr int kMaxKindEntries = 9;  // input kind table entries of one device
constexpr int kLayerPicBytes = 18;
constexpr int kInputPicBytes = 20;  // picture block of an input, where pictures go by input

} // namespace Led

// The codes pages and the device data exchange: requests are the (Type, subType) of a page's
// SigFreshUI, refreshes those of the device data's SigFreshViewData. The record each carries
// is named beside it.
namespace LedCode {

enum RequestType : unsigned int {
    ReqLayerQuery = 0,      // any subType; int layer
    ReqLayerPicture = 1,    // LayerPicInfo (subTypes below)
    ReqInput = 2,           // subTypes below
    ReqProject = 3,         // subTypes below; each asks the project page first
    ReqCaption = 4,         // subTypes below
    ReqBrightness = 5,      // any subType; DWORD level
    ReqFactoryReset = 6,    // any subType; no record
    ReqLayer = 7,           // LayerInfo_ST (subTypes below)
    ReqEdid = 8,            // InputEdidInfo: ReqEdidReset, or any other subType to set it
    ReqPreset = 9,          // any subType; PresetOp_ST
    ReqInquire = 10,        // any subType; no record
    ReqEdidLimit = 11,      // InputEdidInfo, one field clamped in place (subTypes below)
    ReqMosaic = 12,         // any subType; LayerParam_ST (an input's window where windows go
                            // by input)
    ReqSyncLock = 13,       // any subType; BYTE
    ReqGenLock = 14,        // any subType; GenLock_ST (first two fields)
    ReqOutputWords = 15,    // any subType; no record
    ReqTestPattern = 16,    // any subType; TestPattern_ST
    Req3D = 17,             // any subType; Set3D_ST
    ReqCrop = 23            // any subType; InputCropInfo
};

enum RequestSub : unsigned int {
    ReqPictureQuery = 0,        // ReqLayerPicture: the layer's picture (layerId read)
    ReqPictureSet = 7,          // ReqLayerPicture: the seven values a page sets (InputPicInfo
                                // where pictures go by input)
    ReqInputQuery = 0,          // ReqInput: int input
    ReqInputKind = 17,          // ReqInput: InputKindQuery
    ReqProjectDeleteAll = 8,    // ReqProject: no record read
    ReqProjectDelete = 9,       // ReqProject: QString name
    ReqProjectNew = 10,         // ReqProject: QStringList
    ReqProjectSave = 11,        // ReqProject: QString name
    ReqProjectOpen = 12,        // ReqProject: QStringList
    ReqProjectSend = 13,        // ReqProject: QStringList, the name
    ReqProjectDeviceKnown = 14, // ReqProject: answered by the model, then as any other
    ReqCaptionTransfer = 8,     // ReqCaption: CaptionTransfer_ST
    ReqCaptionSet = 9,          // ReqCaption: CaptionInfo
    ReqCaptionSwitch = 10,      // ReqCaption: int slot
    ReqCaptionCancel = 11,      // ReqCaption: the page's CaptionTransfer_ST; every device hears
                                // it, the one running that transfer stops
    ReqLayerPosition = 1,       // ReqLayer: the window (all zero: the whole output)
    ReqLayerOnOff = 2,
    ReqLayerZoom = 3,
    ReqLayerZoomOnOff = 4,
    ReqLayerEcho = 5,           // ReqLayer: stores nothing, only the echo
    ReqLayerInput = 6,
    ReqEdidAccept = 0,          // ReqEdid: store the record and send it
    ReqEdidReset = 11,          // ReqEdid: back to 1920 x 1080 at 60 Hz
    ReqEdidHact = 12,           // ReqEdidLimit: the field clamped
    ReqEdidVact = 13,
    ReqEdidFreq = 14,
    ReqEdidHblank = 15,
    ReqEdidVblank = 16
};

enum RefreshType : unsigned int {
    FreshLayer = 0,             // subTypes below
    FreshPresetFlags = 1,       // FreshSub0; 20 flag bytes
    FreshOutput = 2,            // FreshSub0; the nine output words (a copy)
    FreshInput = 3,             // subTypes below
    FreshCaption = 4,           // FreshCaptionInfo
    FreshBrightness = 5,        // FreshSub0; DWORD
    FreshVersions = 6,          // FreshSub0; kMaxVersions words in the profile's order (a copy)
    FreshSyncLock = 7,          // FreshSub0; BYTE
    FreshGenLock = 9,           // FreshSub0; GenLock_ST (a copy)
    FreshProject = 15,          // subTypes below
    Fresh3D = 17,               // FreshSub0; Set3D_ST (a copy)
    FreshNotice = 19,           // subTypes below (the LED_281 devices' codes; see LedProfile)
    FreshNotice152s = 17        // the same for the LED_152s and G481 devices
};

enum RefreshSub : unsigned int {
    FreshSub0 = 0,
    FreshLayerInfo = 1,         // FreshLayer: LayerInfo_ST
    FreshLayerPicture = 2,      // FreshLayer: LayerPicInfo (InputPicInfo where pictures go by
                                // input)
    FreshLayerMosaic = 6,       // FreshLayer: LayerParam_ST
    FreshLayerSwitched = 21,    // FreshLayer: int, the input a one-layer device switched to
    FreshInputLayer = 0,        // FreshInput: int, the input the layer now shows (one-layer
                                // families)
    FreshInputPicture = 2,      // FreshInput: InputPicInfo, the bytes the input's page shows
    FreshInputSource = 3,       // FreshInput: InputSrcInfo_ST
    FreshInputEdid = 4,         // FreshInput: InputEdidInfo
    FreshInputWindow = 6,       // FreshInput: LayerParam_ST, the input's window
    FreshInputCrop = 22,        // FreshInput: InputCropInfo
    FreshCaptionInfo = 5,       // FreshCaption: CaptionInfo (a copy)
    // FreshCaption, whichever device is selected: the caption transfer of the device that
    // sends it, CaptionChunks_ST each. A chunk confirmed; the last one confirmed; given up
    // (the link discarded a chunk).
    FreshCaptionSent = 6,
    FreshCaptionDone = 7,
    FreshCaptionFailed = 8,
    FreshProjectAsk = 7,        // FreshProject: ProjectInfo the project page fills in place
    FreshProjectName = 16,      // FreshProject: ProjectInfo, the current project
    FreshMessage = 20,          // FreshNotice: QString for a "Tips" box
    FreshProgress = 21,         // FreshNotice: ProgressInfo_ST
    FreshMessage152s = 18,      // FreshNotice152s: as FreshMessage
    FreshProgress152s = 19      // FreshNotice152s: as FreshProgress
};

} // namespace LedCode

// ---- parts of the state block ------------------------------------------------------------

// Picture block of a layer; the device reports the last nine bytes, the first nine come
// only from files.
struct LayerPic_ST {
    BYTE OnOff = 0;
    BYTE PresetId = 0;
    BYTE KeyHR = 0;
    BYTE KeyHG = 0;
    BYTE KeyHB = 0;
    BYTE KeyLR = 0;
    BYTE KeyLG = 0;
    BYTE KeyLB = 0;
    BYTE spare = 0;
    BYTE Brightness = 0;
    BYTE Contrast = 0;
    BYTE Saturation = 0;
    BYTE RGain = 0;
    BYTE GGain = 0;
    BYTE BGain = 0;
    BYTE unshown = 0;   // reported by the device, shown by no page
    BYTE RGBRange = 0;
    BYTE ColorTemp = 0; // 0 to 8; 8 is "Custom"
};

// Mosaic parameters of a layer; also the Data of ReqMosaic and FreshLayerMosaic.
struct LayerParam_ST {
    int layerId = 0;
    BYTE OnOff = 0;
    WORD Hpos = 0;
    WORD Vpos = 0;
    WORD Hact = 0;
    WORD Vact = 0;
    WORD Horg = 0;
    WORD Vorg = 0;
};

namespace Led {

// The six words of a layer's mosaic, in the order one model family streams them to files
// and the device.
enum class MosaicWord { Hpos, Vpos, Hact, Vact, Horg, Vorg };
using MosaicOrder = std::array<MosaicWord, 6>;
constexpr MosaicOrder kMosaicPositionFirst = {MosaicWord::Hpos, MosaicWord::Vpos,
                                              MosaicWord::Hact, MosaicWord::Vact,
                                              MosaicWord::Horg, MosaicWord::Vorg};
constexpr MosaicOrder kMosaicSizeFirst = {MosaicWord::Hact, MosaicWord::Vact,
                                          MosaicWord::Hpos, MosaicWord::Vpos,
                                          MosaicWord::Horg, MosaicWord::Vorg};

// The field of `p` (a LayerParam_ST, const or not) that word `w` names.
template <typename Param>
auto &MosaicField(Param &p, MosaicWord w)
{
    switch (w) {
    case MosaicWord::Hpos: return p.Hpos;
    case MosaicWord::Vpos: return p.Vpos;
    case MosaicWord::Hact: return p.Hact;
    case MosaicWord::Vact: return p.Vact;
    case MosaicWord::Horg: return p.Horg;
    case MosaicWord::Vorg: break;
    }
    return p.Vorg;
}

} // namespace Led

struct LayerData_ST {
    BYTE OnOff = 0;
    DWORD inputEm = 0;   // input index the layer shows
    WORD Hs = 0;         // window on the output, in output pixels (no 0x2000 offset here)
    WORD Vs = 0;
    WORD Hact = 0;
    WORD Vact = 0;
    BYTE zoom_OnOff = 0;
    WORD zoom_Hs = 0;    // zoom window inside the source
    WORD zoom_Vs = 0;
    WORD zoom_hact = 0;
    WORD zoom_vact = 0;
    WORD zoom_hOrg = 0;  // full source size the zoom window lies in
    WORD zoom_vOrg = 0;
    WORD B_TestPattern_Layer = 0;
    LayerParam_ST param;
    LayerPic_ST pic;
};

// Crop of one input; also the Data of ReqCrop and FreshInputCrop.
struct InputCropInfo {
    int inputIndex = 0;
    BYTE OnOff = 0;
    WORD Hpos = 0;
    WORD Vpos = 0;
    WORD Hact = 0;
    WORD Vact = 0;
    WORD HRange = 0;
    WORD VRange = 0;
};

struct InputData_ST {
    int id = 0;          // input index; records are found by it
    BYTE signal = 0;
    WORD Hact = 0;       // detected timing
    WORD Vact = 0;
    WORD Freq = 0;       // 1/100 Hz
    BYTE group = 0;      // inputs of one group share a signal path; not in files
    WORD EdidHact = 0;
    WORD EdidVact = 0;
    WORD EdidFreq = 0;   // 1/100 Hz
    WORD EdidHblank = 0;
    WORD EdidVblank = 0;
    InputCropInfo crop;
    // Where the picture and the layer window go with the input rather than the layer: the
    // window the layer takes while it shows this input (Horg, Vorg: the area it lies in),
    // and the input's picture block.
    LayerParam_ST window;
    BYTE picture[Led::kInputPicBytes] = {};
    BYTE signalInfo = 0; // the input report's byte 8 where it is no kind; kept, not shown
    BYTE edidInfo = 0;   // the EDID report's last byte; kept, not in files
};

struct CaptionData_ST {
    int HS = 0;          // window on the output
    int VS = 0;
    int Width = 0;
    int Height = 0;
    int W = 0;           // caption image size
    int H = 0;
    BYTE OnOff = 0;
    BYTE fgR = 0;
    BYTE fgG = 0;
    BYTE fgB = 0;
    BYTE fgAlpha = 0;    // transparency
    BYTE bgR = 0;
    BYTE bgG = 0;
    BYTE bgB = 0;
    BYTE bgAlpha = 0;
    BYTE direction = 0;  // scroll direction index
    int speed = 0;       // scroll speed index
    BYTE spare = 0;      // kept in files only
};

// The caption bitmap transfer under way. The caption page owns the record and the bitmap
// until the transfer ends (FreshCaptionDone or FreshCaptionFailed, or its ReqCaptionCancel);
// the analyzer keeps a pointer and writes the last four fields.
struct CaptionTransfer_ST {
    int slot = 0;
    const BYTE *bitmap = nullptr;
    int length = 0;
    int blockCount = 0;
    int blockIndex = 0;
    int chunkIndex = 0;
    int bytesSent = 0;
};

// The chunks of a caption transfer the device has confirmed (FreshCaptionSent, Done, Failed).
struct CaptionChunks_ST {
    int confirmed = 0;
    int total = 0;
};

// 3D settings; also the Data of Req3D and Fresh3D.
struct Set3D_ST {
    BYTE OnOff = 0;
    WORD mode = 0;     // 0 "Side_By_Side", 1 "L_R_interlace"
    WORD level = 0;    // delay level
    WORD present = 0;  // 1 when the device has 3D
};

// The state block of one LED processor, sized for the largest model. Starts zero-filled.
struct LedState_ST {
    LayerData_ST layers[Led::kMaxLayers];
    BYTE presetValid[Led::kMaxPresets] = {};
    WORD outputWords[Led::kOutputWords] = {};  // 0: output width, 1: output height
    InputData_ST inputs[Led::kMaxInputs];
    CaptionData_ST captions[Led::kMaxCaptions];
    int curCaption = 0;
    CaptionTransfer_ST *captionTransfer = nullptr;
    DWORD brightness = 0;
    WORD versions[Led::kMaxVersions] = {};
    BYTE syncLock = 0;
    int B_FreDoubl = 0;         // 0, 1 or 2
    int B_GenLockMode = 0;      // 0 free run, 1 layer lock, 2 genlock
    int B_GenlockAllStatus = 0; // 0 hides the genlock status line
    int W_GenLockVfreq = 0;     // 1/100 Hz
    Set3D_ST set3D;
    BYTE posOffset = 0;         // 1: layer positions travel with 0x2000 added
};

using LED_G281_MData_ST = LedState_ST;
using LED_GX81_MData_ST = LedState_ST;

// ---- records of requests and refreshes ---------------------------------------------------
// The sender owns the record; the receiver reads it at once and keeps no pointer (the
// caption transfer record excepted).

struct LayerInfo_ST {
    int layerId = 0;
    BYTE OnOff = 0;
    DWORD inputEm = 0;
    WORD Hs = 0;
    WORD Vs = 0;
    WORD Hact = 0;
    WORD Vact = 0;
    BYTE zoom_OnOff = 0;
    WORD zoom_Hs = 0;
    WORD zoom_Vs = 0;
    WORD zoom_hact = 0;
    WORD zoom_vact = 0;
    WORD zoom_hOrg = 0;
    WORD zoom_vOrg = 0;
    QString inputStr;    // the name of the input the layer shows: the page's title of it
    WORD B_TestPattern_Layer = 0;
};

struct LayerPicInfo {
    int layerId = 0;
    LayerPic_ST pic;
};

// The picture request and refreshes of a family whose pictures go by input. Bytes 0 to 17 lie
// as in LayerPic_ST; 18 is the sharpness and 19 the hue.
struct InputPicInfo {
    int input = 0;
    BYTE picture[Led::kInputPicBytes] = {};
};

namespace Led {
// The bytes of an input's picture block that the device reports and the pages set.
enum InputPicByte : int {
    kPicContrast = 10,
    kPicSaturation = 11,
    kPicSharpness = 18,
    kPicHue = 19
};
} // namespace Led

// Request (2, 17): the analyzer writes the kind of the input.
struct InputKindQuery {
    DWORD inputIndex = 0;
    DWORD kind = 0;
    // Written with the kind: whether the pages may edit the input's EDID and crop. A query
    // nobody answers leaves both editable.
    bool edidEditable = true;
    bool cropEditable = true;
};

struct InputSrcInfo_ST {
    int inputIndex = 0;
    int spare = 0;
    BYTE signal = 0;
    WORD Hact = 0;
    WORD Vact = 0;
    WORD Freq = 0;
    QString name;
    QString icon;
    QString selectedIcon;
};

struct InputEdidInfo {
    int spare = 0;
    DWORD inputIndex = 0;
    WORD Hact = 0;
    WORD Vact = 0;
    WORD Freq = 0;       // 1/100 Hz
    WORD Hblank = 0;
    WORD Vblank = 0;
    BYTE edidInfo = 0;   // the input's EDID-info byte, where the family keeps one
};

struct CaptionInfo {
    int slot = 0;
    int second = 0;      // overwritten with the slot; reply byte 24 in FreshCaptionInfo
    int HS = 0;
    int VS = 0;
    int Width = 0;
    int Height = 0;
    int W = 0;
    int H = 0;
    BYTE OnOff = 0;
    BYTE fgR = 0;
    BYTE fgG = 0;
    BYTE fgB = 0;
    BYTE fgAlpha = 0;
    BYTE bgR = 0;
    BYTE bgG = 0;
    BYTE bgB = 0;
    BYTE bgAlpha = 0;
    BYTE direction = 0;
    int speed = 0;
};

struct PresetOp_ST {
    enum Operation : int { Save = 0, LoadOnDevice = 1, Clear = 2, ClearAll = 3, LoadFromFile = 4 };
    int presetIndex = 0;
    int operation = Save;
};

struct ProjectInfo {
    QString name;
    int mode = 0;        // the SAVE/LOAD page's mode; no LED preset folder depends on it
    QString folder;      // model tag
};

struct GenLock_ST {
    int B_FreDoubl = 0;
    int B_GenLockMode = 0;
    int B_GenlockAllStatus = 0;
    int W_GenLockVfreq = 0;
};

struct TestPattern_ST {
    BYTE layer = 0;
    BYTE unused = 0;
    WORD pattern = 0;
};

struct ProgressInfo_ST {
    QString text;
    int intervalMs = 0;
    bool finished = false;
};

// ---- records from the state ------------------------------------------------------------

// The refresh record of a caption slot; `second` is the slot again, or what a reply names.
inline CaptionInfo CaptionInfoOf(int slot, int second, const CaptionData_ST &c)
{
    CaptionInfo info;
    info.slot = slot;
    info.second = second;
    info.HS = c.HS;
    info.VS = c.VS;
    info.Width = c.Width;
    info.Height = c.Height;
    info.W = c.W;
    info.H = c.H;
    info.OnOff = c.OnOff;
    info.fgR = c.fgR;
    info.fgG = c.fgG;
    info.fgB = c.fgB;
    info.fgAlpha = c.fgAlpha;
    info.bgR = c.bgR;
    info.bgG = c.bgG;
    info.bgB = c.bgB;
    info.bgAlpha = c.bgAlpha;
    info.direction = c.direction;
    info.speed = c.speed;
    return info;
}

// The EDID refresh record of an input, under the index the refresh names.
inline InputEdidInfo EdidInfoOf(DWORD inputIndex, const InputData_ST &in)
{
    InputEdidInfo info;
    info.inputIndex = inputIndex;
    info.Hact = in.EdidHact;
    info.Vact = in.EdidVact;
    info.Freq = in.EdidFreq;
    info.Hblank = in.EdidHblank;
    info.Vblank = in.EdidVblank;
    info.edidInfo = in.edidInfo;
    return info;
}

// The window refresh record of an input, under the index the refresh names.
inline LayerParam_ST InputWindowOf(int inputIndex, const InputData_ST &in)
{
    LayerParam_ST w = in.window;
    w.layerId = inputIndex;
    return w;
}

// The picture refresh record of an input: the bytes the device reports and the pages set,
// at their places; the others stay 0.
inline InputPicInfo InputPictureOf(int inputIndex, const InputData_ST &in)
{
    InputPicInfo info;
    info.input = inputIndex;
    for (int k : {9, int(Led::kPicContrast), int(Led::kPicSaturation), 17,
                  int(Led::kPicSharpness), int(Led::kPicHue)})
        info.picture[k] = in.picture[k];
    return info;
}

#endif // LEDRECORDS_H
