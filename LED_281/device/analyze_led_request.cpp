// The LED analyzer's page requests: each is checked against the device's own counts, then
// changes the state, refreshes the pages and sends its command. A rejected request changes
// nothing, refreshes nothing and sends nothing.

#include "analyze_led_mdata.h"

#include <QtGlobal>

#include <climits>

#include "ledlog.h"

using namespace LedCode;

namespace {

// Takes a 64-bit value so that unsigned DWORD indexes keep their size: an inputEm of 0xFFFFFFFF
// stays 4294967295 and fails the count, instead of turning negative as an int.
bool InRange(qint64 value, int count)
{
    return value >= 0 && value < count;
}

} // namespace

// An unknown range (0) leaves both words alone. Otherwise the start is first clamped to the range,
// a window wider than the range is cut to what remains after the start, and a window that still
// runs past the end is moved back. For example, with range 1920, start 1800 and size 400, the
// result is start 1520, size 400. With start 100 and size 2500 it is start 100, size 1820. With
// start 3000 and size 200 it is start 1720, size 200.
void Analyze_LED_Mdata::FitAxis(WORD &start, WORD &size, WORD org)
{
    if (org == 0)
        return;
    int s = qMin<int>(start, org);
    int n = size;
    if (n > org)
        n = org - s;
    if (s + n > org)
        s = org - n;
    start = WORD(qMax(s, 0));
    size = WORD(qMax(n, 0));
}

namespace {

// Keeps a caption window on the output and its image within what the device holds
// (`maxPixels`, width times height). An output size still unknown (0) skips the output
// clamps. Returns whether anything changed.
bool FitCaption(CaptionInfo &c, unsigned int outW, unsigned int outH, quint64 maxPixels)
{
    // The heights are checked as unsigned, so a negative value also counts as too large and is cut
    // to the cap.
    constexpr unsigned int kMaxH = LedCode::kCaptionMaxHeight;
    bool changed = false;
    // The caption height is capped first, so the vertical position check below uses the capped
    // height.
    if (unsigned(c.Height) > kMaxH) {
        c.Height = kMaxH;
        changed = true;
    }
    // Example with outW 1920: width 400 at HS 1800 moves HS to 1520. A width of 2500 is cut to
    // 1920 and HS goes to 0. The sum is 64-bit, so HS plus Width cannot wrap.
    if (outW != 0) {
        if (unsigned(c.Width) > outW) {
            c.Width = int(outW);
            changed = true;
        }
        if (quint64(unsigned(c.HS)) + unsigned(c.Width) > outW) {
            c.HS = qMax(0, int(outW) - c.Width);
            changed = true;
        }
    }
    if (outH != 0 && quint64(unsigned(c.VS)) + unsigned(c.Height) > outH) {
        c.VS = qMax(0, int(outH) - c.Height);
        changed = true;
    }
    if (unsigned(c.H) > kMaxH) {
        c.H = kMaxH;
        changed = true;
    }
    // The image width is cut so that width times height fits the device's pixel budget. With
    // maxPixels 1000000 and H 500, a W of 2500 (1250000 pixels) becomes 2000. A zero H or budget
    // skips this check.
    if (c.H > 0 && maxPixels > 0 && quint64(unsigned(c.W)) * unsigned(c.H) > maxPixels) {
        c.W = int(maxPixels / unsigned(c.H));
        changed = true;
    }
    return changed;
}

int TruncToInt(float x)
{
    // Values at or beyond int's limits saturate, so a huge quotient, such as a clock divided by a
    // tiny total, does not go through an out-of-range float-to-int conversion.
    if (x >= float(INT_MAX))
        return INT_MAX;
    if (x <= float(INT_MIN))
        return INT_MIN;
    return int(x);
}

// One active size against the kind's pixel clock: the line or frame total may not exceed
// what the clock carries at the rate. A zero total or rate leaves only the size bounds.
int FitActive(int active, int blank, int otherTotal, float rateHz, float clockHz, int minimum,
              int maximum)
{
    // otherTotal times the rate is the line rate (or the frame rate in lines), so the clock
    // divided by it is the most pixels one line or frame may total. Example: vTotal 1125 at 60 Hz
    // with a 165 MHz clock gives 67500 and t = 2444. With a blank of 280, any Hact above 2164
    // drops to 2164.
    const float total = float(otherTotal) * rateHz;
    if (total != 0.0f) {
        const int t = TruncToInt(clockHz / total);
        if (active + blank > t)
            active = t - blank;
    }
    // The maximum is applied after the minimum, so a maximum below the minimum wins.
    active = qMax(active, minimum);
    return qMin(active, maximum);
}

} // namespace

void Analyze_LED_Mdata::Send(WORD cmd, const Wire::Params &params)
{
    // MayGo (the base class's rule) can hold a command back. Then nothing is emitted.
    if (!MayGo(cmd, params.data()))
        return;
    // The signal carries a pointer into this local copy, so a receiver never writes into the
    // caller's const parameters.
    Wire::Params bytes = params;
    emit SigSendCmd(m_ip, cmd, bytes.data());
}

void Analyze_LED_Mdata::Fresh(unsigned int Type, unsigned int subType, void *Data)
{
    // Only a refresh that Keep accepts reaches the pages with this device's address. A refused one
    // is not emitted at all.
    if (Keep(Type, subType, Data))
        emit SigFreshViewData(Type, subType, Data, m_ip);
}

// A caption's chunks ask for nothing the pages show and their transfer tells its own end; the
// preset flags request only asks, and the answer to a ping only answers.
AnalyzeMachineData::CommandKind Analyze_LED_Mdata::KindOf(unsigned short cmd) const
{
    // Every other command is counted by the base class's rule.
    switch (cmd) {
    case CmdCaptionChunk:
    case CmdPresetFlags:
    case CmdPingEcho:
        return CommandKind::Other;
    default:
        return AnalyzeMachineData::KindOf(cmd);
    }
}

void Analyze_LED_Mdata::Inquire()
{
    // One inquire-all command, with a filled parameter block, asks the device for its whole state.
    Send(CmdInquireAll, Wire::Filled());
}

// The layers and caption slots of the device's profile, and the inputs its pages show: those
// the device has told a kind of, other than the kind that hides a port the model lacks (none
// before it has told any). An input by its record's id, as its refreshes name it.
bool Analyze_LED_Mdata::HasKind(unsigned int Type, unsigned int subType, int index) const
{
    // Records are matched by their id, but the kind is read by slot position i. The loop is
    // bounded by both the profile's input count and the array size.
    const auto hasInput = [this](int id) {
        for (int i = 0; i < m_profile.inputs && i < Led::kMaxInputs; ++i) {
            if (m_state->inputs[i].id == id && InputKind(i) != m_profile.noInputKind)
                return true;
        }
        return false;
    };
    switch (Type) {
    case FreshLayer:
        // In families whose pictures belong to inputs, a picture refresh is indexed by input id,
        // not by layer.
        if (subType == FreshLayerPicture && m_profile.file.inputPictures)
            return hasInput(index);
        return index >= 0 && index < m_profile.layers;
    case FreshInput:
        return hasInput(index);
    case FreshCaption:
        return index >= 0 && index < m_profile.captions;
    default:
        return true;
    }
}

// The state the pages show, as they were told it. Messages, push progress and the question for
// the current project are no state; nor are the one-layer families' input switches, which the
// input pages take from their own clicks. The project information is the console's: it has no
// blank.
void Analyze_LED_Mdata::KeepTold(ToldRefreshes &t, unsigned int Type, unsigned int subType,
                                 const void *Data)
{
    // Messages and push progress are dropped before any keeping, whatever their Type, because the
    // profile chooses their Type.
    if (Type == m_profile.messageType
        && (subType == m_profile.messageSub || subType == m_profile.progressSub))
        return;
    switch (Type) {
    case FreshLayer:
        // Each kept record passes the member that carries its layer, input or slot, so refreshes
        // of different indexes are kept apart. Sub-types not named here are not kept.
        if (subType == FreshLayerInfo) {
            t.Keep(Type, subType, &LayerInfo_ST::layerId, *static_cast<const LayerInfo_ST *>(Data));
        } else if (subType == FreshLayerPicture && m_profile.file.inputPictures) {
            t.Keep(Type, subType, &InputPicInfo::input, *static_cast<const InputPicInfo *>(Data));
        } else if (subType == FreshLayerPicture) {
            t.Keep(Type, subType, &LayerPicInfo::layerId, *static_cast<const LayerPicInfo *>(Data));
        } else if (subType == FreshLayerMosaic) {
            t.Keep(Type, subType, &LayerParam_ST::layerId,
                   *static_cast<const LayerParam_ST *>(Data));
        }
        return;
    case FreshInput:
        if (subType == FreshInputSource) {
            t.Keep(Type, subType, &InputSrcInfo_ST::inputIndex,
                   *static_cast<const InputSrcInfo_ST *>(Data));
        } else if (subType == FreshInputEdid) {
            t.Keep(Type, subType, &InputEdidInfo::inputIndex,
                   *static_cast<const InputEdidInfo *>(Data));
        } else if (subType == FreshInputWindow) {
            t.Keep(Type, subType, &LayerParam_ST::layerId,
                   *static_cast<const LayerParam_ST *>(Data));
        } else if (subType == FreshInputPicture) {
            t.Keep(Type, subType, &InputPicInfo::input, *static_cast<const InputPicInfo *>(Data));
        }
        return;
    case FreshCaption:
        if (subType == FreshCaptionInfo)
            t.Keep(Type, subType, &CaptionInfo::slot, *static_cast<const CaptionInfo *>(Data));
        return;
    case FreshProject:
        if (subType == FreshProjectName)
            t.Keep(Type, subType, 0, *static_cast<const ProjectInfo *>(Data));
        return;
    default:
        break;
    }
    // For the remaining types only FreshSub0 refreshes are state. The arrays below are read at
    // their fixed sizes, so Data must hold at least that many elements.
    if (subType != FreshSub0)
        return;
    switch (Type) {
    case FreshPresetFlags:
        t.KeepWhole(Type, subType,
                    ToldRefreshes::ArrayOf<Led::kMaxPresets>(static_cast<const BYTE *>(Data)));
        break;
    case FreshOutput:
        t.KeepWhole(Type, subType,
                    ToldRefreshes::ArrayOf<Led::kOutputWords>(static_cast<const WORD *>(Data)));
        break;
    case FreshBrightness:
        t.KeepWhole(Type, subType, *static_cast<const DWORD *>(Data));
        break;
    case FreshVersions:
        t.KeepWhole(Type, subType,
                    ToldRefreshes::ArrayOf<Led::kMaxVersions>(static_cast<const WORD *>(Data)));
        break;
    case FreshSyncLock:
        t.KeepWhole(Type, subType, *static_cast<const BYTE *>(Data));
        break;
    case FreshGenLock:
        t.KeepWhole(Type, subType, *static_cast<const GenLock_ST *>(Data));
        break;
    case Fresh3D:
        t.KeepWhole(Type, subType, *static_cast<const Set3D_ST *>(Data));
        break;
    default:
        break;
    }
}

LayerInfo_ST Analyze_LED_Mdata::LayerInfoOf(int layer) const
{
    // There is no bounds check: every caller has already checked layer against the profile's layer
    // count.
    return LayerInfoOf(layer, m_state->layers[layer]);
}

LayerInfo_ST Analyze_LED_Mdata::LayerInfoOf(int layer, const LayerData_ST &l) const
{
    LayerInfo_ST info;
    info.layerId = layer;
    info.OnOff = l.OnOff;
    info.inputEm = l.inputEm;
    info.Hs = l.Hs;
    info.Vs = l.Vs;
    info.Hact = l.Hact;
    info.Vact = l.Vact;
    info.zoom_OnOff = l.zoom_OnOff;
    info.zoom_Hs = l.zoom_Hs;
    info.zoom_Vs = l.zoom_Vs;
    info.zoom_hact = l.zoom_hact;
    info.zoom_vact = l.zoom_vact;
    info.zoom_hOrg = l.zoom_hOrg;
    info.zoom_vOrg = l.zoom_vOrg;
    // The input of the layer given (a pushed block may show another than the state); the
    // LAYER page titles the layer with its name.
    info.inputStr = GetInputName(l.inputEm);
    info.B_TestPattern_Layer = l.B_TestPattern_Layer;
    return info;
}

InputSrcInfo_ST Analyze_LED_Mdata::InputSrcInfoOf(int id, const InputData_ST &in,
                                                  int iconIndex) const
{
    InputSrcInfo_ST src;
    src.inputIndex = id;
    src.signal = in.signal;
    src.Hact = in.Hact;
    src.Vact = in.Vact;
    src.Freq = in.Freq;
    // A negative id gets no name, rather than being read as a huge unsigned index.
    src.name = id >= 0 ? GetInputName(unsigned(id)) : QString();
    src.icon = GetInputIcon(iconIndex, false);
    src.selectedIcon = GetInputIcon(iconIndex, true);
    return src;
}

InputData_ST *Analyze_LED_Mdata::InputRecord(unsigned int index)
{
    // The first record whose id equals index wins. Records with a negative id never match, and
    // only the model's input count is scanned.
    for (int i = 0; i < m_profile.inputs; ++i) {
        if (m_state->inputs[i].id >= 0 && unsigned(m_state->inputs[i].id) == index)
            return &m_state->inputs[i];
    }
    return nullptr;
}

void Analyze_LED_Mdata::OnPageRequest(unsigned int Type, unsigned int subType, void *Data)
{
    // Without a state block or a profile that handles this Type, the request is ignored entirely.
    if (!m_state || !m_profile.HandlesRequest(Type))
        return;
    // A picture request with a subType other than the two below, and the requests without a
    // record, read no Data; every other request needs one.
    const bool readsData
        = !(Type == ReqLayerPicture && subType != ReqPictureQuery && subType != ReqPictureSet)
        && Type != ReqFactoryReset && Type != ReqInquire && Type != ReqOutputWords;
    // A request that needs a record but came with none is logged and goes nowhere: no state
    // change, refresh or command.
    if (readsData && !Data) {
        qCWarning(lcLed) << metaObject()->className() << "request" << Type << subType
                         << "without a record dropped";
        return;
    }
    // Every Type not listed here, such as brightness, mosaic or crop, falls to OnSetting.
    switch (Type) {
    case ReqLayerQuery:
        OnLayerQuery(Data);
        break;
    case ReqLayerPicture:
        OnLayerPicture(subType, Data);
        break;
    case ReqInput:
        OnInputQuery(subType, Data);
        break;
    case ReqCaption:
        OnCaptionRequest(subType, Data);
        break;
    case ReqLayer:
        OnLayerRequest(subType, Data);
        break;
    case ReqEdid:
        OnEdidRequest(subType, Data);
        break;
    case ReqEdidLimit:
        OnEdidLimits(subType, Data);
        break;
    default:
        OnSetting(Type, Data);
        break;
    }
}

void Analyze_LED_Mdata::OnLayerQuery(void *Data)
{
    // Data holds the layer number as an int. Both the layer's window record and its mosaic words
    // are told again, and nothing is sent.
    const int layer = *static_cast<const int *>(Data);
    if (!InRange(layer, m_profile.layers))
        return;
    LayerInfo_ST info = LayerInfoOf(layer);
    Fresh(FreshLayer, FreshLayerInfo, &info);
    Fresh(FreshLayer, FreshLayerMosaic, &m_state->layers[layer].param);
}

void Analyze_LED_Mdata::OnLayerPicture(unsigned int subType, void *Data)
{
    // The other picture sub-types read no Data and answer for layer 0.
    int layer = 0;
    if (subType == ReqPictureQuery || subType == ReqPictureSet) {
        layer = static_cast<const LayerPicInfo *>(Data)->layerId;
        if (!InRange(layer, m_profile.layers))
            return;
    }
    LayerPic_ST &pic = m_state->layers[layer].pic;
    // Only these seven fields are taken from the page. RGBRange and the other fields keep the
    // state's values, and those go out in the command.
    if (subType == ReqPictureSet) {
        const LayerPic_ST &from = static_cast<const LayerPicInfo *>(Data)->pic;
        pic.Brightness = from.Brightness;
        pic.Contrast = from.Contrast;
        pic.Saturation = from.Saturation;
        pic.RGain = from.RGain;
        pic.GGain = from.GGain;
        pic.BGain = from.BGain;
        pic.ColorTemp = from.ColorTemp;
        Send(CmdLayerPicture, LedCmd::LayerPicture(layer, pic));
    }
    // Both a query and a set end with the layer's picture refresh.
    LayerPicInfo info;
    info.layerId = layer;
    info.pic = pic;
    Fresh(FreshLayer, FreshLayerPicture, &info);
}

void Analyze_LED_Mdata::OnInputQuery(unsigned int subType, void *Data)
{
    // The page's query record is filled in place. An index outside the model's inputs leaves it
    // untouched. A kind without a profile row counts as editable.
    if (subType == ReqInputKind) {
        auto *query = static_cast<InputKindQuery *>(Data);
        if (InRange(query->inputIndex, m_profile.inputs)) {
            const int kind = InputKind(int(query->inputIndex));
            query->kind = DWORD(kind);
            const Led::KindRow *row = KindRowOf(kind);
            query->edidEditable = !row || row->edidEditable;
            query->cropEditable = !row || row->cropEditable;
        }
        return;
    }
    if (subType != ReqInputQuery)
        return;
    const int index = *static_cast<const int *>(Data);
    // An input the processor has not told a kind of is none its pages show (one never
    // reported has told none): the answer would show a tile of nothing it has.
    if (!HasKind(FreshInput, FreshInputSource, index))
        return;
    // By id: every record carrying the index answers, each with its source and EDID refreshes. A
    // crop refresh is sent only in the by-slot form below.
    if (!m_profile.inputQueryBySlot) {
        // Every record carrying the index as its id answers.
        for (int i = 0; i < m_profile.inputs; ++i) {
            const InputData_ST &in = m_state->inputs[i];
            if (in.id != index)
                continue;
            InputSrcInfo_ST src = InputSrcInfoOf(index, in, index);
            Fresh(FreshInput, FreshInputSource, &src);
            InputEdidInfo edid = EdidInfoOf(DWORD(index), in);
            Fresh(FreshInput, FreshInputEdid, &edid);
        }
        return;
    }
    // HasKind matched the index as an id, so it is checked again here before being used as an
    // array position.
    if (!InRange(index, m_profile.inputs))
        return;
    const InputData_ST &in = m_state->inputs[index];
    InputSrcInfo_ST src = InputSrcInfoOf(index, in, index);
    Fresh(FreshInput, FreshInputSource, &src);
    InputEdidInfo edid = EdidInfoOf(DWORD(index), in);
    Fresh(FreshInput, FreshInputEdid, &edid);
    if (m_profile.crop) {
        InputCropInfo crop = in.crop;
        Fresh(FreshInput, FreshInputCrop, &crop);
    }
}

void Analyze_LED_Mdata::OnCaptionRequest(unsigned int subType, void *Data)
{
    // FitCaption corrects the page's record in place, and the corrected values are what the state
    // and the command take.
    if (subType == ReqCaptionSet) {
        auto *rec = static_cast<CaptionInfo *>(Data);
        if (!InRange(rec->slot, m_profile.captions))
            return;
        rec->second = rec->slot;
        const bool changed = FitCaption(*rec, m_state->outputWords[0], m_state->outputWords[1],
                                        quint64(qMax(m_profile.captionMaxPixels, 0)));
        // The on/off switch is applied to every caption slot, not only the one being set.
        for (int i = 0; i < m_profile.captions; ++i)
            m_state->captions[i].OnOff = rec->OnOff;
        CaptionData_ST &c = m_state->captions[rec->slot];
        c.direction = rec->direction;
        c.speed = rec->speed;
        c.fgR = rec->fgR;
        c.fgG = rec->fgG;
        c.fgB = rec->fgB;
        c.fgAlpha = rec->fgAlpha;
        c.bgR = rec->bgR;
        c.bgG = rec->bgG;
        c.bgB = rec->bgB;
        c.bgAlpha = rec->bgAlpha;
        c.HS = rec->HS;
        c.VS = rec->VS;
        c.Width = rec->Width;
        c.Height = rec->Height;
        c.W = rec->W;
        c.H = rec->H;
        // A refresh goes back only when the fit changed something. Otherwise the page already
        // shows what it sent. The command is sent either way.
        if (changed) {
            CaptionInfo corrected = *rec;
            Fresh(FreshCaption, FreshCaptionInfo, &corrected);
        }
        Send(CmdCaption, LedCmd::Caption(rec->slot, c));
    } else if (subType == ReqCaptionSwitch) {
        const int slot = *static_cast<const int *>(Data);
        if (!InRange(slot, m_profile.captions))
            return;
        // The switched-to slot becomes the current caption. Its stored values are told and sent
        // with its own on/off.
        m_state->curCaption = slot;
        const CaptionData_ST &c = m_state->captions[slot];
        CaptionInfo info = CaptionInfoOf(slot, slot, c);
        Fresh(FreshCaption, FreshCaptionInfo, &info);
        Send(CmdCaptionSwitch, LedCmd::CaptionSwitch(slot, c.OnOff));
    }
}

void Analyze_LED_Mdata::OnLayerRequest(unsigned int subType, void *Data)
{
    auto *rec = static_cast<LayerInfo_ST *>(Data);
    const int layer = rec->layerId;
    if (!InRange(layer, m_profile.layers))
        return;
    LayerData_ST &l = m_state->layers[layer];
    // Output words 0 and 1 are the width and height. They stay 0 until an output report, and while
    // they are 0 FitAxis leaves windows unchanged.
    const WORD outW = m_state->outputWords[0];
    const WORD outH = m_state->outputWords[1];
    // This is judged on the request before anything below writes into it.
    const bool emptyWindow = rec->Hs == 0 && rec->Vs == 0 && rec->Hact == 0 && rec->Vact == 0;
    bool grouped = false;
    switch (subType) {
    case ReqLayerPosition:
        // An all-zero window asks for the whole output; the page learns it from its record.
        if (m_profile.windowFit == Led::WindowFit::ZeroMeansOutput && emptyWindow) {
            // For example, with an output of 1920x1080, a window of 0,0,0,0 becomes a 1920x1080
            // window at 0,0.
            rec->Hact = outW;
            rec->Vact = outH;
        }
        l.Hs = rec->Hs;
        l.Vs = rec->Vs;
        l.Hact = rec->Hact;
        l.Vact = rec->Vact;
        // The fit is done on the state's words, not on the page's record.
        if (m_profile.windowFit == Led::WindowFit::ToOutput) {
            FitAxis(l.Hs, l.Hact, outW);
            FitAxis(l.Vs, l.Vact, outH);
        }
        // The cap comes after the fit and is not fitted again.
        if (layer != 0 && m_profile.layerWidthCap > 0 && l.Hact > m_profile.layerWidthCap)
            l.Hact = WORD(m_profile.layerWidthCap);
        break;
    case ReqLayerOnOff:
        // Switching a layer on or off is sent with the window command, which carries the window
        // and the on/off together.
        l.OnOff = rec->OnOff;
        break;
    case ReqLayerZoom:
        TakeZoom(l, *rec);
        // The layer itself goes full-output; the page learns it from its record.
        if (m_profile.zoomZeroMeansFull && emptyWindow) {
            rec->Hact = outW;
            rec->Vact = outH;
            l.Hs = l.Vs = 0;
            l.Hact = outW;
            l.Vact = outH;
        }
        break;
    case ReqLayerZoomOnOff:
        l.zoom_OnOff = rec->zoom_OnOff;
        break;
    case ReqLayerInput:
        // An input outside the model's inputs is refused. So, in families that ignore it, is the
        // input the layer already shows. Either way there is no refresh and no command.
        if (!InRange(rec->inputEm, m_profile.inputs)
            || (m_profile.sameInputIgnored && rec->inputEm == l.inputEm))
            return;
        // Only layer 0's input changes in the state and on its page. No command goes for layer 0.
        if (layer != 0 && IsWideInput(rec->inputEm)) {
            // Only layer 0 shows it: layer 0 takes it and this layer goes off.
            m_state->layers[0].inputEm = rec->inputEm;
            l.OnOff = 0;
            LayerInfo_ST first = LayerInfoOf(0);
            Fresh(FreshLayer, FreshLayerInfo, &first);
        }
        // The group rule runs before this layer takes the input, so it sees the layers' old
        // inputs. It may already have rewritten this layer.
        grouped = m_profile.groupRule && ApplyGroupRule(rec->inputEm);
        l.inputEm = rec->inputEm;
        break;
    default:
        break;
    }
    // After the group rule every layer is told again. The requested layer is then told once more
    // below.
    if (grouped) {
        for (int k = 0; k < m_profile.layers; ++k) {
            LayerInfo_ST other = LayerInfoOf(k);
            Fresh(FreshLayer, FreshLayerInfo, &other);
        }
    }
    LayerInfo_ST info = LayerInfoOf(layer);
    Fresh(FreshLayer, FreshLayerInfo, &info);
    // Position and on/off go as the window command, with the position offset when posOffset is 1.
    // Both zoom requests go as the zoom command.
    switch (subType) {
    case ReqLayerPosition:
    case ReqLayerOnOff:
        Send(CmdLayerWindow, LedCmd::LayerWindow(layer, l, m_state->posOffset == 1));
        break;
    case ReqLayerZoom:
    case ReqLayerZoomOnOff:
        Send(CmdLayerZoom, LedCmd::LayerZoom(layer, l));
        break;
    case ReqLayerInput:
        Send(CmdLayerInput, LedCmd::LayerInput(layer, l));
        break;
    default:
        break;
    }
}

void Analyze_LED_Mdata::TakeZoom(LayerData_ST &l, const LayerInfo_ST &rec)
{
    // The zoom window and its source range are taken as the page gave them. Each axis is then
    // fitted into its own range.
    l.zoom_Hs = rec.zoom_Hs;
    l.zoom_Vs = rec.zoom_Vs;
    l.zoom_hact = rec.zoom_hact;
    l.zoom_vact = rec.zoom_vact;
    l.zoom_hOrg = rec.zoom_hOrg;
    l.zoom_vOrg = rec.zoom_vOrg;
    FitAxis(l.zoom_Hs, l.zoom_hact, l.zoom_hOrg);
    FitAxis(l.zoom_Vs, l.zoom_vact, l.zoom_vOrg);
}

bool Analyze_LED_Mdata::IsWideInput(DWORD input) const
{
    // There is no wide rule when the limit is 0. The 64-bit InRange keeps an out-of-range DWORD
    // from being read.
    return m_profile.wideInputLimit > 0 && InRange(input, m_profile.inputs)
        && m_state->inputs[input].Hact > m_profile.wideInputLimit;
}

bool Analyze_LED_Mdata::ApplyGroupRule(DWORD input)
{
    // An input with no record counts as group 0, so the group-0 records are counted for it.
    const InputData_ST *own = InputRecord(input);
    const BYTE group = own ? own->group : 0;
    int members = 0;
    for (int i = 0; i < m_profile.inputs; ++i)
        members += m_state->inputs[i].group == group ? 1 : 0;
    // 0xFF is no group at all.
    if (members < 2 || group == 0xFF)
        return false;
    qCDebug(lcLed) << "currentGROUP" << group;
    // Example: with inputs 3 and 4 in group 2, layer 0 on input 3 and layer 1 on input 4, a
    // request for input 4 leaves both layers on 4.
    for (int i = 0; i < m_profile.inputs; ++i) {
        const InputData_ST &member = m_state->inputs[i];
        if (member.group != group || member.id < 0)
            continue;
        for (int k = 0; k < m_profile.layers; ++k) {
            if (m_state->layers[k].inputEm == DWORD(member.id))
                m_state->layers[k].inputEm = input;
        }
    }
    return true;
}

void Analyze_LED_Mdata::OnEdidRequest(unsigned int subType, void *Data)
{
    const auto *rec = static_cast<const InputEdidInfo *>(Data);
    if (!InRange(rec->inputIndex, m_profile.inputs))
        return;
    // The range is checked on the index itself, but the record is found by its id. These can
    // differ, hence the second check.
    InputData_ST *in = InputRecord(rec->inputIndex);
    if (!in) {
        qCWarning(lcLed) << metaObject()->className() << "no input record carries index"
                         << rec->inputIndex;
        return;
    }
    if (subType == ReqEdidReset) {
        // Some kinds keep their active size; the blanking is reset for every kind.
        const Led::KindRow *row = KindRowOf(InputKind(int(rec->inputIndex)));
        if (!row || row->edidResetsActive) {
            in->EdidHact = 1920;
            in->EdidVact = 1080;
            in->EdidFreq = 6000;
        }
        in->EdidHblank = 272;
        in->EdidVblank = 32;
        InputEdidInfo defaults = EdidInfoOf(rec->inputIndex, *in);
        Fresh(FreshInput, FreshInputEdid, &defaults);
    } else {
        in->EdidHact = rec->Hact;
        in->EdidVact = rec->Vact;
        in->EdidFreq = rec->Freq;
        in->EdidHblank = rec->Hblank;
        in->EdidVblank = rec->Vblank;
        // The page shows the timing it sent.
        const InputEdidInfo shown = EdidInfoOf(rec->inputIndex, *in);
        KeepShown(FreshInput, FreshInputEdid, &shown);
    }
    // A reset and a set both send the record's whole timing.
    Send(CmdEdid, LedCmd::Edid(rec->inputIndex, *in));
}

// This only corrects the page's record and tells it back. Nothing is stored in the state and no
// command goes.
void Analyze_LED_Mdata::OnEdidLimits(unsigned int subType, void *Data)
{
    auto *rec = static_cast<InputEdidInfo *>(Data);
    // The limits follow the input's kind, so the index is checked against the kind table.
    if (!InRange(rec->inputIndex, m_kindCount))
        return;
    const Led::KindRow *row = KindRowOf(InputKind(int(rec->inputIndex)));
    // A kind without limits leaves the active size and rate as the page gave them.
    const bool limited = !row || row->hasEdidLimits;
    const int maxH = row ? row->edidMaxHact : 0;
    const int maxV = row ? row->edidMaxVact : 0;
    // The row's clock is given in MHz and converted here to Hz. A missing row gives 0, which skips
    // the clock limit in FitActive.
    const float clock = row ? float(row->edidMaxClockMHz) * 1000000.0f : 0.0f;
    // Freq is in hundredths of a hertz: 6000 becomes 60.0.
    const float rateHz = float(rec->Freq) / 100.0f;
    const int hTotal = rec->Hact + rec->Hblank;
    const int vTotal = rec->Vact + rec->Vblank;
    switch (subType) {
    case ReqEdidHact:
        if (!limited)
            break;
        // The width is limited by the clock per line: vTotal times the rate is the line rate. The
        // width is then bounded between 800 and the kind's maximum.
        rec->Hact = WORD(FitActive(rec->Hact, rec->Hblank, vTotal, rateHz, clock, 800, maxH));
        break;
    case ReqEdidVact:
        if (!limited)
            break;
        rec->Vact = WORD(FitActive(rec->Vact, rec->Vblank, hTotal, rateHz, clock, 600, maxV));
        break;
    case ReqEdidFreq: {
        if (!limited)
            break;
        // 12100 is the ceiling in hundredths of a hertz. Example: a 165 MHz clock and a 2200x1125
        // frame give 66.67 Hz, a limit of 6666.67, so 7500 becomes 6666. A limit below 2000 wins
        // over the floor.
        float limit = 12100.0f;
        const qint64 frame = qint64(hTotal) * vTotal;
        if (frame != 0) {
            // The two orders compute the same ratio and differ only in float rounding.
            const float byClock = m_profile.edidRateOrder == Led::RateLimitOrder::DivideFirst
                ? clock / float(frame) * 100.0f
                : clock * 100.0f / float(frame);
            limit = qMin(limit, byClock);
        }
        rec->Freq = WORD(TruncToInt(qMin(qMax(float(rec->Freq), 2000.0f), limit)));
        break;
    }
    case ReqEdidHblank:
        // The blanking bounds apply whether or not the kind has limits.
        rec->Hblank = WORD(qBound(32, int(rec->Hblank), 960));
        break;
    case ReqEdidVblank:
        rec->Vblank = WORD(qBound(4, int(rec->Vblank), 512));
        break;
    default:
        break;
    }
    // The possibly corrected record goes back to the page as its EDID refresh.
    Fresh(FreshInput, FreshInputEdid, rec);
}

void Analyze_LED_Mdata::OnSetting(unsigned int Type, void *Data)
{
    switch (Type) {
    case ReqBrightness:
        // The page shows the level it sent, which the processor's report confirms.
        KeepShown(FreshBrightness, FreshSub0, Data);
        // The level is read from Data as a DWORD.
        Send(CmdBrightness, LedCmd::Brightness(*static_cast<const DWORD *>(Data)));
        break;
    case ReqFactoryReset:
        Send(CmdFactoryReset, Wire::Filled());
        break;
    case ReqInquire:
        Send(CmdInquireAll, Wire::Filled());
        break;
    case ReqMosaic: {
        const auto *rec = static_cast<const LayerParam_ST *>(Data);
        if (!InRange(rec->layerId, m_profile.layers))
            return;
        LayerParam_ST &p = m_state->layers[rec->layerId].param;
        // The whole mosaic record is copied, layerId included, and sent in the family's word
        // order.
        p = *rec;
        KeepShown(FreshLayer, FreshLayerMosaic, &p);
        Send(CmdMosaic, LedCmd::Mosaic(rec->layerId, p, m_profile.mosaicOrder));
        break;
    }
    case ReqSyncLock:
        m_state->syncLock = *static_cast<const BYTE *>(Data);
        KeepShown(FreshSyncLock, FreshSub0, &m_state->syncLock);
        Send(CmdSyncLock, LedCmd::SyncLock(m_state->syncLock));
        break;
    case ReqGenLock: {
        const auto *rec = static_cast<const GenLock_ST *>(Data);
        // Only the mode and frequency doubling come from the page. The lock status and vertical
        // frequency shown are those of the last report.
        m_state->B_FreDoubl = rec->B_FreDoubl;
        m_state->B_GenLockMode = rec->B_GenLockMode;
        qCDebug(lcLed) << "VM_FRESH_GENLOCK" << m_state->B_GenLockMode << m_state->B_FreDoubl;
        const GenLock_ST shown{m_state->B_FreDoubl, m_state->B_GenLockMode,
                               m_state->B_GenlockAllStatus, m_state->W_GenLockVfreq};
        KeepShown(FreshGenLock, FreshSub0, &shown);
        Send(CmdGenLock, LedCmd::GenLock(m_state->B_GenLockMode, m_state->B_FreDoubl));
        break;
    }
    case ReqOutputWords:
        SendOutputWords();
        break;
    case ReqTestPattern: {
        const auto *rec = static_cast<const TestPattern_ST *>(Data);
        // A test pattern is checked and sent, but not stored or kept.
        if (!InRange(rec->layer, m_profile.layers))
            return;
        Send(CmdTestPattern, LedCmd::TestPattern(*rec));
        break;
    }
    case Req3D:
        // The state's 3D record is not changed here. It changes only when the device reports
        // (On3DReply).
        KeepShown(Fresh3D, FreshSub0, Data);
        Send(Cmd3D, LedCmd::Set3D(*static_cast<const Set3D_ST *>(Data)));
        break;
    case ReqCrop: {
        const auto *rec = static_cast<const InputCropInfo *>(Data);
        // The crop is stored and sent with the input's kind, with no refresh to the pages.
        if (!InRange(rec->inputIndex, m_profile.inputs))
            return;
        InputCropInfo &crop = m_state->inputs[rec->inputIndex].crop;
        crop = *rec;
        Send(CmdCrop, LedCmd::Crop(InputKind(rec->inputIndex), crop));
        break;
    }
    default:
        break;  // no such request
    }
}

void Analyze_LED_Mdata::SendOutputWords()
{
    // The profile chooses whether the output words go, and whether all of them go or only the
    // first three.
    switch (m_profile.outputWordsForm) {
    case Led::OutputWordsForm::None:
        return;
    case Led::OutputWordsForm::Nine:
        Send(CmdOutputWords, LedCmd::OutputWords(m_state->outputWords));
        return;
    case Led::OutputWordsForm::FirstThree:
        Send(CmdOutputWords, LedCmd::OutputSize(m_state->outputWords));
        return;
    }
}
