/*
 * Constructs the R9555 analyser and routes its traffic. Outgoing commands pass MayGo before a send
 * signal is emitted, and view refreshes pass Keep before SigFreshViewData. KeepTold chooses which
 * refreshes count as state for later replay. The helpers map the function code to the mosaic or
 * multi-layer half of the state block; any other function code yields nullptr or an empty name. A
 * layer window is accepted only if it lies on the current canvas and no switched-on output it
 * crosses is already full.
 */
#include "analyze_r9555_mdata.h"

#include "r9555canvas.h"
#include "r9555log.h"
#include "r9555tables.h"

using namespace R9555;

Analyze_R9555_MData::Analyze_R9555_MData(const QString &ip, R9555_MData_ST *state,
                                         QObject *parent)
    : AnalyzeMachineData(parent)
    , m_ip(ip)
    , m_state(state)
{
    // Single-shot, because a device load waits once before FinishDownload sends the areas and
    // layers held in m_loadBlock. Calling start() again restarts the wait.
    m_loadTimer.setSingleShot(true);
    connect(&m_loadTimer, &QTimer::timeout, this, &Analyze_R9555_MData::FinishDownload);
    WatchStateBlock(m_state);
}

Analyze_R9555_MData::~Analyze_R9555_MData() = default;

void Analyze_R9555_MData::Send(WORD cmd, R9555Cmd::Params params)
{
    // A command that MayGo refuses is dropped silently: nothing is emitted and the caller is not
    // told.
    if (!MayGo(cmd, params.data()))
        return;
    emit SigSendCmd(m_ip, cmd, params.data());
}

void Analyze_R9555_MData::SendLong(WORD cmd, R9555Cmd::LongPayload &payload)
{
    // Long payloads take the same gate but leave through SigSendUdpLongCmd, with 0 as its third
    // argument.
    if (!MayGo(cmd, payload.data()))
        return;
    emit SigSendUdpLongCmd(cmd, payload.data(), 0, m_ip);
}

void Analyze_R9555_MData::Fresh(unsigned int Type, unsigned int subType, void *Data)
{
    // Only refreshes that Keep accepts reach the pages.
    if (Keep(Type, subType, Data))
        emit SigFreshViewData(Type, subType, Data, m_ip);
}

// A caption's blocks ask for nothing the pages show and their transfer tells its own end; a
// factory reset and a function switch are followed on the system page, which tells whether
// the processor confirmed them.
AnalyzeMachineData::CommandKind Analyze_R9555_MData::KindOf(unsigned short cmd) const
{
    using namespace R9555Code;
    // CmdLongData counts as Other, factory reset and function switch count as ChangeToldApart, and
    // every other command keeps the base classification.
    switch (cmd) {
    case CmdLongData:
        return CommandKind::Other;
    case CmdFactoryReset:
    case CmdFunction:
        return CommandKind::ChangeToldApart;
    default:
        return AnalyzeMachineData::KindOf(cmd);
    }
}

void Analyze_R9555_MData::Inquire()
{
    // Goes through Send, so MayGo can still hold the inquiry back.
    Send(R9555Code::CmdInquiry, R9555Cmd::Inquiry());
}

// A device load sends its areas and layers after its wait: they belong to the request that
// started it.
bool Analyze_R9555_MData::SendsLater() const
{
    // True from StartDownload arming m_loadTimer until it fires or DropWaitingLoad stops it.
    return IsLoading();
}

// The state the pages show, as they were told it. Messages, progress reports and the
// questions to the pages are no state, nor is the report that makes a project current: the
// project it made current is kept with the project information (13/0x112), which, like the
// mark of a preset operation, is the console's and has no blank.
void Analyze_R9555_MData::KeepTold(ToldRefreshes &t, unsigned int Type, unsigned int subType,
                                   const void *Data)
{
    using namespace R9555Code;
    // Per-item refreshes are kept under the item's own index (layer, output, input, caption,
    // preset), while whole refreshes go through KeepWhole. Types not listed here are not kept as
    // state.
    switch (Type) {
    case FreshLayer:
        if (subType == FreshLayerInfo) {
            t.Keep(Type, subType, &LayerInfo::layerId, *static_cast<const LayerInfo *>(Data));
        } else if (subType == FreshLayerPicture) {
            t.Keep(Type, subType, &LayerPictureInfo::layerId,
                   *static_cast<const LayerPictureInfo *>(Data));
        } else if (subType == FreshLayerWindows) {
            // ArrayOf copies kLayerCount windows starting at Data, so the sender must pass a full
            // layer array, as RefreshAllViews does with LayersOf.
            t.KeepWhole(Type, subType, ToldRefreshes::ArrayOf<kLayerCount>(
                                           static_cast<const LayerWindow_ST *>(Data)));
        }
        break;
    case FreshPreset:
        if (subType == FreshSub100) {
            t.KeepWhole(Type, subType, ToldRefreshes::ArrayOf<kPresetCount>(
                                           static_cast<const PresetFlag_ST *>(Data)));
        } else if (subType == FreshPresetMark) {
            const auto &r = *static_cast<const PresetMarkInfo *>(Data);
            // The preset id itself is the key here, rather than a member pointer as in the other
            // cases.
            t.Keep(Type, subType, r.presetId, r);
        }
        break;
    case FreshOutput:
        if (subType == FreshOutputArea) {
            t.Keep(Type, subType, &OutputAreaInfo::outputId,
                   *static_cast<const OutputAreaInfo *>(Data));
        } else if (subType == FreshOutputReso) {
            t.KeepWhole(Type, subType, *static_cast<const OutputResoInfo *>(Data));
        } else if (subType == FreshPreview) {
            t.KeepWhole(Type, subType, *static_cast<const PreviewWin_ST *>(Data));
        } else if (subType == FreshGlobe) {
            t.KeepWhole(Type, subType, *static_cast<const GlobeSystemData_ST *>(Data));
        }
        break;
    case FreshInput:
        if (subType == FreshInputSrc) {
            t.Keep(Type, subType, &InputSrcInfo::inputIndex,
                   *static_cast<const InputSrcInfo *>(Data));
        } else if (subType == FreshInputCfg) {
            t.Keep(Type, subType, &InputCfgInfo::inputIndex,
                   *static_cast<const InputCfgInfo *>(Data));
        }
        break;
    case FreshCaption:
        if (subType == FreshCaptionInfo)
            t.Keep(Type, subType, &CaptionInfo::index, *static_cast<const CaptionInfo *>(Data));
        break;
    case FreshBrightness:
    case FreshFunction:
        if (subType == FreshSub100)
            t.KeepWhole(Type, subType, *static_cast<const int *>(Data));
        break;
    case FreshVersion:
        if (subType == FreshVersionM || subType == FreshVersionF || subType == FreshVersionU)
            t.KeepWhole(Type, subType, *static_cast<const System_PanelData_ST *>(Data));
        break;
    case FreshGenLock:
        if (subType == FreshSub100)
            t.KeepWhole(Type, subType, *static_cast<const GenLockInfo *>(Data));
        break;
    case FreshProject:
        // Kept under the fixed key 0, so only one project-name entry exists.
        if (subType == FreshProjectName)
            t.Keep(Type, subType, 0, *static_cast<const ProjectInfo *>(Data));
        break;
    default:
        break;
    }
}

int Analyze_R9555_MData::Function() const
{
    // Reads the live state, not a block waiting to load. Values other than the two known functions
    // mean the state has no areas or layers.
    return m_state->GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos;
}

int Analyze_R9555_MData::GetInputIndex(int portCode) const
{
    for (int i = 0; i < kInputCount; ++i) {
        if (m_state->inputs[i].head.portCode == portCode)
            return i;
    }
    // An unknown port code falls back to 0, which cannot be told apart from a real match on input
    // 0.
    return 0;
}

QString Analyze_R9555_MData::GetPortName(int portCode)
{
    // The IsPortCode check keeps the index inside the kPortCodeCount names below.
    if (!R9555Table::IsPortCode(portCode))
        return QString();
    static const char *const kNames[kPortCodeCount] = {
        "DP-1", "DP-2", "DP-3", "DP-4", "HDMI-1", "HDMI-2", "HDMI-3", "HDMI-4",
        "SDI-1", "SDI-2", "DVI-1", "DVI-2"};
    return QString::fromLatin1(kNames[portCode]);
}

QString Analyze_R9555_MData::GetPortIcon(int portCode, bool selected)
{
    if (!R9555Table::IsPortCode(portCode))
        return QString();
    // Spelled out whole so the picture check finds every name.
    static const char *const kIcons[4][2] = {
        {":/res/Image/DP.png", ":/res/Image/DP_Select.png"},
        {":/res/Image/HDMI.png", ":/res/Image/HDMI_Select.png"},
        {":/res/Image/SDI.png", ":/res/Image/SDI_Select.png"},
        {":/res/Image/DVI.png", ":/res/Image/DVI_Select.png"}};
    // Codes 0–3 map to DP, 4–7 to HDMI, 8–9 to SDI and 10–11 to DVI. For example, code 9 is not
    // below 8 but is below 10, so kind is 2 (SDI).
    const int kind = portCode < 4 ? 0 : portCode < 8 ? 1 : portCode < 10 ? 2 : 3;
    return QString::fromLatin1(kIcons[kind][selected ? 1 : 0]);
}

QString Analyze_R9555_MData::GetLayerInputName(int layer) const
{
    const int f = Function();
    // Must come before LayersOf, which returns nullptr for any other function.
    if (f != FPGA_FM_PURE_MOSAIC && f != FPGA_FM_MULTI_LAYER)
        return QString();
    if (layer < 0 || layer >= kLayerCount)
        return QString();
    return GetPortName(LayersOf(*m_state, f)[layer].input);
}

LayerInfo Analyze_R9555_MData::MakeLayerInfo(int layerId, const LayerWindow_ST &layer) const
{
    LayerInfo info;
    info.layerId = layerId;
    info.layer = layer;
    // Both values come from the layer's input port code, so an unknown code gives index 0 and an
    // empty name.
    info.inputIndex = GetInputIndex(layer.input);
    info.inputName = GetLayerInputName(layerId);
    return info;
}

// This and the three lookups below return nullptr for a function with no layout, so callers check
// the function first.
LayerWindow_ST *Analyze_R9555_MData::LayersOf(R9555_MData_ST &block, int f) const
{
    if (f == FPGA_FM_PURE_MOSAIC)
        return block.mosaic.layers;
    if (f == FPGA_FM_MULTI_LAYER)
        return block.multiLayer.layers;
    return nullptr;
}

OutputArea_Mosaic_ST *Analyze_R9555_MData::OutputsOf(R9555_MData_ST &block, int f) const
{
    if (f == FPGA_FM_PURE_MOSAIC)
        return block.mosaic.outputs;
    if (f == FPGA_FM_MULTI_LAYER)
        return block.multiLayer.outputs;
    return nullptr;
}

int *Analyze_R9555_MData::ResolutionOf(R9555_MData_ST &block, int f) const
{
    if (f == FPGA_FM_PURE_MOSAIC)
        return &block.mosaic.resolution;
    if (f == FPGA_FM_MULTI_LAYER)
        return &block.multiLayer.resolution;
    return nullptr;
}

OutputTiming_ST *Analyze_R9555_MData::TimingOf(R9555_MData_ST &block, int f) const
{
    if (f == FPGA_FM_PURE_MOSAIC)
        return &block.mosaic.timing;
    if (f == FPGA_FM_MULTI_LAYER)
        return &block.multiLayer.timing;
    return nullptr;
}

// A layer may not join an output area that already shows another layer in function 0, or
// two other layers in function 1: the processor has one (two) scalers per output.
// A window the processor shows: on the canvas of the current function, and not over an
// output already full.
bool Analyze_R9555_MData::TakesWindow(int layerId, const QRect &rc) const
{
    // The canvas check runs before the scaler check, so a window off the canvas is refused without
    // counting overlaps.
    if (!R9555Canvas::Fits(rc, R9555Canvas::Of(*m_state, Function()))) {
        qCDebug(lcR9555) << "layer" << layerId << "window" << rc << "does not lie on the canvas"
                         << R9555Canvas::Of(*m_state, Function());
        return false;
    }
    // CheckLayerConflict returns true for a conflict, hence the negation.
    return !CheckLayerConflict(layerId, rc);
}

bool Analyze_R9555_MData::CheckLayerConflict(int layerId, const QRect &rc) const
{
    // An out-of-range layer id counts as a conflict, so TakesWindow refuses it.
    if (layerId < 0 || layerId >= kLayerCount)
        return true;
    const int f = Function();
    const int outputs = OutputCountOf(f);
    // With no outputs, as OutputCountOf reports, nothing can be full.
    if (outputs == 0)
        return false;
    const int limit = f == FPGA_FM_PURE_MOSAIC ? 1 : 2;
    const OutputArea_Mosaic_ST *areas = OutputsOf(*m_state, f);
    const LayerWindow_ST *layers = LayersOf(*m_state, f);
    for (int k = 0; k < outputs; ++k) {
        const OutputArea_Mosaic_ST &a = areas[k];
        // Switched-off areas never limit a layer.
        if (!a.B_OnOff)
            continue;
        // The area rectangle takes its origin from the DW_OP_Hs/Vs fields and its size from the
        // W_Splice_Hact/Vact fields.
        const QRect areaRc(a.DW_OP_Hs, a.DW_OP_Vs, a.W_Splice_Hact, a.W_Splice_Vact);
        if (!rc.intersects(areaRc))
            continue;
        int others = 0;
        for (int i = 0; i < kLayerCount; ++i) {
            const LayerWindow_ST &l = layers[i];
            // The moved layer's own old position and switched-off layers are not counted, so
            // shifting a layer within its area is not blocked by itself.
            if (i == layerId || !l.on)
                continue;
            if (QRect(l.x, l.y, l.width, l.height).intersects(areaRc))
                ++others;
        }
        // For example, in function 1 an area already crossed by switched-on layers 0 and 2 gives
        // others = 2, which reaches the limit of 2, so moving layer 1 onto it conflicts. In
        // function 0 a single other layer is enough.
        if (others >= limit)
            return true;
    }
    // Every crossed area that is switched on still has a free scaler.
    return false;
}
