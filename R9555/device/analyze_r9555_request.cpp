/*
 * Turns requests from the control pages into processor commands, keeping the shared device state
 * in `m_state` in step with what is sent. `FreshUI` routes each request type to a handler that
 * casts `Data` to the record that subtype expects, checks indices and ranges, updates the stored
 * layer, input, output, caption or global settings, and then echoes the result to the page through
 * `Fresh` or `KeepShown` before or after sending with `Send`. Most handlers first resolve the
 * current function with `Function()` and look up that function's layer, output and timing sets,
 * which can be absent. `ApplyLayout` and `SetResolution` apply several changes in a fixed order,
 * one command per layer, output or setting.
 */
#include "analyze_r9555_mdata.h"

#include <QRect>

#include "r9555log.h"
#include "r9555tables.h"

using namespace R9555;
using namespace R9555Code;

// Routes by request type alone; `subType` and `Data` are passed through untouched, and types not
// listed here are dropped without any reply to the page.
void Analyze_R9555_MData::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    switch (Type) {
    case ReqLayer:
        OnLayerRequest(subType, Data);
        break;
    case ReqInput:
        OnInputRequest(subType, Data);
        break;
    case ReqOutput:
        OnOutputRequest(subType, Data);
        break;
    // Custom timing, advanced timing and EDID requests share one handler, which gets the type so
    // it can tell them apart.
    case ReqCustomTiming:
    case ReqAdvanceTiming:
    case ReqEdid:
        OnTimingRequest(Type, subType, Data);
        break;
    case ReqCaption:
        OnCaptionRequest(subType, Data);
        break;
    // These four settings get the type instead of the subtype, because each one is its own request
    // type.
    case ReqBrightness:
    case ReqFactoryReset:
    case ReqGenLock:
    case ReqFunction:
        OnSettingRequest(Type, Data);
        break;
    case ReqPreset:
        OnPresetRequest(Data);
        break;
    case ReqProject:
        OnProjectRequest(subType, Data);
        break;
    case 0x316:
        // The preset page's follow-up two seconds after a preset load: nothing to do.
        qCDebug(lcR9555) << "request 0x316 subType" << Qt::hex << subType << "ignored";
        break;
    default:
        break;
    }
}

namespace {

// Half-open range check: `InRange(3, 4)` is true and `InRange(4, 4)` is false, and any negative
// value fails.
bool InRange(int value, int count)
{
    return value >= 0 && value < count;
}

// Only these two function modes are accepted from a page; `OnSettingRequest` drops any other
// value.
bool IsFunction(int f)
{
    return f == FPGA_FM_PURE_MOSAIC || f == FPGA_FM_MULTI_LAYER;
}

QRect WindowOf(const LayerWindow_ST &l)
{
    return QRect(l.x, l.y, l.width, l.height);
}

// Where output k goes in layout mode `mode`: a row, a column, two rows (four or two outputs
// per row by function) or a two-wide grid. An unknown mode stacks every output at (0, 0).
QPoint LayoutPosition(int mode, int f, int k, int W, int H)
{
    switch (mode) {
    case 0:
        return QPoint(k * W, 0);
    case 1:
        return QPoint(0, k * H);
    case 2: {
        // Worked case for mode 2: in pure mosaic with k = 5 and W x H = 1920 x 1080, perRow is 4,
        // so row 1 and column 1 give (1920, 1080); in multi-layer, k = 1 stays on row 0 at (1920,
        // 0).
        const int perRow = f == FPGA_FM_PURE_MOSAIC ? 4 : 2;
        const int row = k < perRow ? 0 : 1;
        const int column = k < perRow ? k : k - perRow;
        return QPoint(column * W, row * H);
    }
    case 3:
        // Mode 3 fills the grid row by row: k = 3 gives column 1 and row 1, so (W, H).
        return QPoint((k % 2) * W, (k / 2) * H);
    default:
        return QPoint(0, 0);
    }
}

// Keeps a crop window inside its source and at least 64 x 64; the order matters, a too
// narrow source wins over the minimum size. The edge sums are 16-bit like the fields: a
// position plus size past 65535 wraps and is left as it is.
void CorrectCrop(InputCrop_ST &c)
{
    // Worked case: width 40 and sourceWidth 50 first become 64 and then 50; with x = 30, 30 + 50 =
    // 80 is past 50, so x becomes 0.
    if (c.width < 64)
        c.width = 64;
    if (c.height < 64)
        c.height = 64;
    if (c.sourceWidth < c.width)
        c.width = c.sourceWidth;
    if (c.sourceWidth < static_cast<WORD>(c.x + c.width))
        c.x = static_cast<WORD>(c.sourceWidth - c.width);
    if (c.sourceHeight < c.height)
        c.height = c.sourceHeight;
    if (c.sourceHeight < static_cast<WORD>(c.y + c.height))
        c.y = static_cast<WORD>(c.sourceHeight - c.height);
}

// The preview window must lie inside 1920 x 1080. True when anything was changed.
bool CorrectPreview(PreviewWin_ST &p)
{
    // Sizes are clamped before positions, so `1920 - p.width` and `1080 - p.height` can never go
    // negative. Adding in int avoids the 16-bit wrap. For example, x = 1000 and width = 1200
    // become x = 720.
    bool corrected = false;
    if (p.width > 1920) {
        p.width = 1920;
        corrected = true;
    }
    if (p.height > 1080) {
        p.height = 1080;
        corrected = true;
    }
    if (int(p.x) + int(p.width) > 1920) {
        p.x = static_cast<WORD>(1920 - p.width);
        corrected = true;
    }
    if (int(p.y) + int(p.height) > 1080) {
        p.y = static_cast<WORD>(1080 - p.height);
        corrected = true;
    }
    return corrected;
}

// The input fields of a refresh record, from the reserved byte on.
void FillInputCfg(InputCfgInfo &info, const InputSource_ST &input)
{
    // Leaves `inputIndex` alone, so the caller's record keeps the input it names.
    info.reserved = input.reserved;
    info.colourRange = input.colourRange;
    info.crop = input.crop;
    info.edid = input.edid;
}

} // namespace

void Analyze_R9555_MData::SendOutputArea(int function, int outputId,
                                         const OutputArea_Mosaic_ST &area)
{
    // The command goes out before the log line; the log only repeats the position, size and on/off
    // state that were sent.
    Send(CmdOutputArea, R9555Cmd::OutputArea(function, outputId, area));
    qCDebug(lcR9555, "PC2_ETM_OUTPUT:0x%X id:%d B_OnOff:%d data->DW_OP_Hs:%d data->DW_OP_Vs:%d "
                     "data->W_Disp_Hact:%d data->W_Disp_Vact:%d",
            unsigned(CmdOutputArea), outputId, int(area.B_OnOff), area.DW_OP_Hs, area.DW_OP_Vs,
            int(area.W_Disp_Hact), int(area.W_Disp_Vact));
}

void Analyze_R9555_MData::OnLayerRequest(unsigned int subType, void *Data)
{
    // `Data` points to a different record type depending on the subtype: an int for select,
    // `LayerPictureInfo`, `LayerOrderInfo`, or `LayerInfo` for the window-changing subtypes.
    if (!Data)
        return;
    const int f = Function();

    switch (subType) {
    case SubSelect: {
        const int layerId = *static_cast<const int *>(Data);
        // Select is checked only after the layer set lookup, so a function without layers answers
        // nothing at all.
        LayerWindow_ST *layers = LayersOf(*m_state, f);
        if (!layers || !InRange(layerId, kLayerCount))
            return;
        // The page gets the layer record first and then its picture, as two separate refreshes.
        LayerInfo info = MakeLayerInfo(layerId, layers[layerId]);
        Fresh(FreshLayer, FreshLayerInfo, &info);
        LayerPictureInfo picture;
        picture.layerId = layerId;
        picture.picture = layers[layerId].picture;
        Fresh(FreshLayer, FreshLayerPicture, &picture);
        return;
    }
    case SubLayerPicture: {
        auto *req = static_cast<LayerPictureInfo *>(Data);
        if (!InRange(req->layerId, kLayerCount))
            return;
        LayerWindow_ST *layers = LayersOf(*m_state, f);
        if (!layers) {
            // No layer set to keep it in: the processor still gets the picture.
            Send(CmdLayerPicture, R9555Cmd::LayerPicture(f, req->layerId, req->picture));
            return;
        }
        // The state is stored before `KeepShown` and `Send`, so both read the value that is kept.
        layers[req->layerId].picture = req->picture;
        // The page shows the picture it sent.
        LayerPictureInfo shown;
        shown.layerId = req->layerId;
        shown.picture = layers[req->layerId].picture;
        KeepShown(FreshLayer, FreshLayerPicture, &shown);
        Send(CmdLayerPicture,
             R9555Cmd::LayerPicture(f, req->layerId, layers[req->layerId].picture));
        return;
    }
    case SubLayerOrder: {
        const auto *req = static_cast<const LayerOrderInfo *>(Data);
        // Order changes are sent without touching the stored layers; a `top` value above 1 is
        // dropped.
        if (!InRange(req->layerId, kLayerCount) || req->top > 1)
            return;
        Send(CmdLayerOrder, R9555Cmd::LayerOrder(req->layerId, req->top));
        return;
    }
    case SubZoomReset:
    case SubLayerWindow:
    case SubLayerOnOff:
    case SubLayerZoom:
    case SubLayerInput:
    case SubLayerPlace:
        break;
    default:
        return;
    }

    // The cast to `LayerInfo` is safe to make only here, after the subtype filter above has let
    // through just the window-changing subtypes.
    auto *rec = static_cast<LayerInfo *>(Data);
    const int id = rec->layerId;
    if (!InRange(id, kLayerCount))
        return;
    // Input and place requests take the input by index into `m_state->inputs`, so that index must
    // be in range before it is used at the lookups below.
    const bool byInput = subType == SubLayerInput || subType == SubLayerPlace;
    if (byInput && !InRange(rec->inputIndex, kInputCount))
        return;

    LayerWindow_ST *layers = LayersOf(*m_state, f);
    if (!layers) {
        // No layer set for this function: nothing to keep, the request goes out as built.
        rec->inputName = GetLayerInputName(id);
        // Requests that do not pick the input by index get their index worked out from the layer's
        // port code, so the page shows a consistent pair.
        if (!byInput)
            rec->inputIndex = GetInputIndex(rec->layer.input);
        Fresh(FreshLayer, FreshLayerInfo, rec);
        Send(CmdLayer, R9555Cmd::Layer(f, id, rec->layer));
        return;
    }

    LayerWindow_ST &stored = layers[id];
    bool accepted = true;
    switch (subType) {
    case SubZoomReset:
        // Resetting zoom shows the whole source: the origin goes to 0, 0 and the size to the
        // stored source size. No overlap check is done.
        stored.zoomX = 0;
        stored.zoomY = 0;
        stored.zoomWidth = stored.sourceWidth;
        stored.zoomHeight = stored.sourceHeight;
        break;
    case SubLayerWindow:
        // The stored window changes only if `TakesWindow` accepts the new rectangle.
        accepted = TakesWindow(id, WindowOf(rec->layer));
        if (accepted) {
            stored.x = rec->layer.x;
            stored.y = rec->layer.y;
            stored.width = rec->layer.width;
            stored.height = rec->layer.height;
        }
        break;
    case SubLayerOnOff:
        // Only switching a layer on is checked, and against its stored window, because a layer
        // that is off cannot collide with anything.
        if (rec->layer.on)
            accepted = TakesWindow(id, WindowOf(stored));
        if (accepted)
            stored.on = rec->layer.on;
        break;
    case SubLayerZoom:
        // Zoom settings are accepted without a window check.
        stored.zoomOn = rec->layer.zoomOn;
        stored.zoomX = rec->layer.zoomX;
        stored.zoomY = rec->layer.zoomY;
        stored.zoomWidth = rec->layer.zoomWidth;
        stored.zoomHeight = rec->layer.zoomHeight;
        break;
    case SubLayerInput:
        // The layer stores the input's port code, not the index the page sent.
        stored.input = m_state->inputs[rec->inputIndex].head.portCode;
        break;
    case SubLayerPlace:
        // Placing is all or nothing: on/off state, input and window are stored together only if
        // the new window is accepted.
        accepted = TakesWindow(id, WindowOf(rec->layer));
        if (accepted) {
            stored.on = rec->layer.on;
            stored.input = m_state->inputs[rec->inputIndex].head.portCode;
            stored.x = rec->layer.x;
            stored.y = rec->layer.y;
            stored.width = rec->layer.width;
            stored.height = rec->layer.height;
        }
        break;
    default:
        return;
    }

    // Either way the page gets the stored layer back, so a refused cell returns to where the
    // processor still has it.
    rec->layer = stored;
    // After a refusal the index comes from the stored port code, because the page's index no
    // longer matches the layer it gets back.
    if (!accepted || !byInput)
        rec->inputIndex = GetInputIndex(stored.input);
    rec->inputName = GetLayerInputName(id);
    if (!accepted)
        qCDebug(lcR9555) << "layer" << id << "lies off the canvas or overlaps a full output;"
                         << "request" << Qt::hex << subType << "refused";
    Fresh(FreshLayer, FreshLayerInfo, rec);
    // Refused requests still refresh the page but send no command.
    if (accepted)
        Send(CmdLayer, R9555Cmd::Layer(f, id, rec->layer));
}

void Analyze_R9555_MData::OnInputRequest(unsigned int subType, void *Data)
{
    if (!Data)
        return;
    // Every input subtype, select included, reads its index from an `InputCfgInfo`, so the index
    // is checked once here before `m_state->inputs` is indexed.
    auto *rec = static_cast<InputCfgInfo *>(Data);
    if (!InRange(rec->inputIndex, kInputCount))
        return;
    const int index = rec->inputIndex;
    InputSource_ST &input = m_state->inputs[index];
    const int port = input.head.portCode;

    switch (subType) {
    case SubSelect: {
        InputCfgInfo info;
        info.inputIndex = index;
        FillInputCfg(info, input);
        Fresh(FreshInput, FreshInputCfg, &info);
        return;
    }
    case SubEdidReset:
        // The reset writes one fixed EDID timing into the stored input and sends it; the `break`
        // then refreshes the page from the stored input.
        input.edid.Hact = 1920;
        input.edid.Vact = 1080;
        input.edid.rate = 6000;
        input.edid.Hblank = 280;
        input.edid.Vblank = 45;
        Send(CmdEdid, R9555Cmd::Edid(port, index, input.edid));
        break;
    case SubCrop:
        CorrectCrop(rec->crop);
        input.crop = rec->crop;
        Send(CmdCrop, R9555Cmd::Crop(port, input.crop));
        break;
    case SubCropReset:
        input.crop.x = 0;
        input.crop.y = 0;
        // The crop reset covers the full source size at the origin.
        input.crop.width = input.crop.sourceWidth;
        input.crop.height = input.crop.sourceHeight;
        Send(CmdCrop, R9555Cmd::Crop(port, input.crop));
        break;
    case SubEdidAccept:
        input.edid = rec->edid;
        // EDID and colour range changes reply through `KeepInputShown` and return, so they skip
        // the `Fresh` at the end.
        KeepInputShown(index);
        Send(CmdEdid, R9555Cmd::Edid(port, index, input.edid));
        return;
    case SubColourRange:
        // The colour range must be 0, 1 or 2, and the input's port must be one the port table
        // knows.
        if (!R9555Table::IsPortCode(port) || !InRange(rec->colourRange, 3))
            return;
        input.colourRange = rec->colourRange;
        KeepInputShown(index);
        // The command carries the colour range of every input, not just the changed one.
        Send(CmdColourRange, R9555Cmd::ColourRanges(m_state->inputs));
        return;
    default:
        return;
    }

    // Only the subtypes that reach here with `break` (EDID reset, crop and crop reset) get the
    // stored values pushed back through `Fresh`.
    FillInputCfg(*rec, input);
    Fresh(FreshInput, FreshInputCfg, rec);
}

// The page shows the input settings it sent.
void Analyze_R9555_MData::KeepInputShown(int index)
{
    // The caller must pass a valid index, because `m_state->inputs` is indexed without a check.
    InputCfgInfo shown;
    shown.inputIndex = index;
    FillInputCfg(shown, m_state->inputs[index]);
    KeepShown(FreshInput, FreshInputCfg, &shown);
}

void Analyze_R9555_MData::OnOutputRequest(unsigned int subType, void *Data)
{
    if (!Data)
        return;
    const int f = Function();

    switch (subType) {
    case SubLayout: {
        // Only `SubLayout` reads `Data` as an int; modes 0 to 3 match the cases in
        // `LayoutPosition`.
        const int mode = *static_cast<const int *>(Data);
        qCDebug(lcR9555, "layout:%d", mode);
        if (!InRange(mode, 4))
            return;
        ApplyLayout(mode);
        return;
    }
    case SubOutputFormat: {
        const auto *req = static_cast<const OutputFormatInfo *>(Data);
        // Both fields must be 0 or 1; an invalid request changes nothing.
        if (req->outputFormat > 1 || req->colourRange > 1)
            return;
        m_state->GlobeSystemData.outputFormat = req->outputFormat;
        m_state->GlobeSystemData.colourRange = req->colourRange;
        KeepShown(FreshOutput, FreshGlobe, &m_state->GlobeSystemData);
        Send(CmdOutputFormat, R9555Cmd::OutputFormat(m_state->GlobeSystemData.outputFormat,
                                                     m_state->GlobeSystemData.colourRange));
        return;
    }
    case SubPreview: {
        auto *req = static_cast<PreviewWin_ST *>(Data);
        // The request is corrected in place, then stored and sent. A corrected window goes back
        // through `Fresh` so the page picks up the new values; an untouched one goes through
        // `KeepShown`.
        const bool corrected = CorrectPreview(*req);
        PreviewWin_ST &stored = m_state->GlobeSystemData.preview;
        stored = *req;
        Send(CmdPreview, R9555Cmd::Preview(stored));
        if (corrected)
            Fresh(FreshOutput, FreshPreview, &stored);
        else
            KeepShown(FreshOutput, FreshPreview, &stored);
        return;
    }
    case SubResolution: {
        auto *req = static_cast<OutputResoInfo *>(Data);
        // The codes run from 0 to `kCustomResolution` inclusive, which is why the count given to
        // `InRange` is one higher.
        if (!InRange(req->code, kCustomResolution + 1))
            return;
        SetResolution(*req);
        return;
    }
    case SubOutputSelect:
    case SubSplice:
    case SubSpliceReset:
    case SubOutputOnOff:
    case SubWindowSize:
    case SubWindowSizeReset:
        break;
    default:
        return;
    }

    auto *rec = static_cast<OutputAreaInfo *>(Data);
    const int id = rec->outputId;
    OutputArea_Mosaic_ST *outputs = OutputsOf(*m_state, f);
    if (!outputs) {
        // No output set for this function: nothing to keep, the record goes out as built.
        if (subType == SubOutputSelect || !InRange(id, kMosaicOutputCount))
            return;
        rec->function = f;
        Fresh(FreshOutput, FreshOutputArea, rec);
        SendOutputArea(f, id, rec->area);
        return;
    }
    // With an output set, the limit is the output count of the current function.
    if (!InRange(id, OutputCountOf(f)))
        return;

    OutputArea_Mosaic_ST &stored = outputs[id];
    if (subType == SubOutputSelect) {
        OutputAreaInfo info;
        info.outputId = id;
        info.function = f;
        info.area = stored;
        Fresh(FreshOutput, FreshOutputArea, &info);
        return;
    }

    const OutputTiming_ST &timing = *TimingOf(*m_state, f);
    rec->function = f;
    switch (subType) {
    case SubSplice:
        // Splice takes the position and the splice size from the page as they are.
        stored.DW_OP_Hs = rec->area.DW_OP_Hs;
        stored.DW_OP_Vs = rec->area.DW_OP_Vs;
        stored.W_Splice_Hact = rec->area.W_Splice_Hact;
        stored.W_Splice_Vact = rec->area.W_Splice_Vact;
        break;
    case SubSpliceReset:
        // The splice reset goes back to the full output timing size.
        stored.W_Splice_Hact = timing.W;
        stored.W_Splice_Vact = timing.H;
        break;
    case SubOutputOnOff:
        stored.B_OnOff = rec->area.B_OnOff;
        break;
    case SubWindowSize:
        // The display size is capped at the output timing: a request for 2000 x 1200 on 1920 x
        // 1080 is stored as 1920 x 1080.
        stored.W_Disp_Hact = qMin(rec->area.W_Disp_Hact, timing.W);
        stored.W_Disp_Vact = qMin(rec->area.W_Disp_Vact, timing.H);
        break;
    case SubWindowSizeReset:
        stored.W_Disp_Hact = timing.W;
        stored.W_Disp_Vact = timing.H;
        break;
    default:
        return;
    }
    // The page gets the stored area back, so clamped values show up in its record too.
    rec->area = stored;
    Fresh(FreshOutput, FreshOutputArea, rec);
    SendOutputArea(f, id, rec->area);
}

void Analyze_R9555_MData::OnCaptionRequest(unsigned int subType, void *Data)
{
    if (!Data)
        return;
    GlobeSystemData_ST &globe = m_state->GlobeSystemData;

    switch (subType) {
    case SubCaptionSend:
        // Send and cancel pass the transfer record on unchanged; no index check is done here.
        StartCaptionTransfer(static_cast<CaptionTransfer *>(Data));
        return;
    case SubCaptionCancel:
        CancelCaptionTransfer(static_cast<const CaptionTransfer *>(Data));
        return;
    case SubCaptionSet: {
        const auto *req = static_cast<const CaptionSettingInfo *>(Data);
        const int k = req->index;
        if (!InRange(k, kCaptionCount))
            return;
        Caption_ST &stored = m_state->multiLayer.captions[k];
        // The caption is stored, shown and sent before the position check below, so a still
        // caption is kept anyway and only a message is added.
        stored = req->caption;
        CaptionInfo shown;
        shown.index = k;
        shown.caption = stored;
        shown.area = globe.captionAreas[k];
        KeepShown(FreshCaption, FreshCaptionInfo, &shown);
        Send(CmdCaptionSet, R9555Cmd::CaptionSet(k, stored));
        // A caption placed anywhere but on the bottom line of the output does not scroll.
        const int bottom = int(m_state->multiLayer.timing.H) - int(globe.captionAreas[k].height);
        if (stored.areaVStart != 0 && stored.areaVStart != bottom) {
            QString message = tr("The caption will be still");
            Fresh(FreshMessage, FreshCaptionStill, &message);
        }
        return;
    }
    case SubCaptionSelect: {
        const int k = *static_cast<const int *>(Data);
        // Captions are shown only while the multi-layer function is active; in any other function
        // select gets no reply.
        if (!InRange(k, kCaptionCount) || Function() != FPGA_FM_MULTI_LAYER)
            return;
        CaptionInfo info;
        info.index = k;
        info.caption = m_state->multiLayer.captions[k];
        info.area = globe.captionAreas[k];
        Fresh(FreshCaption, FreshCaptionInfo, &info);
        return;
    }
    case SubCaptionClear: {
        const int k = *static_cast<const int *>(Data);
        if (!InRange(k, kCaptionCount))
            return;
        // Clear sends a command only; the stored caption stays as it is.
        Send(CmdCaptionClear, R9555Cmd::CaptionClear(k));
        return;
    }
    case SubCaptionOutputs: {
        auto *query = static_cast<CaptionOutputQuery *>(Data);
        if (!InRange(query->index, kCaptionCount))
            return;
        // Checks every other caption's area. For each output bit b set in `query->outputs`, bit b
        // of `result` is set when that area uses output b. For example, outputs 0b0101 with
        // another area on output 2 sets bit 2 (4). Bits are only ORed in, so the caller must start
        // `result` at zero.
        for (int j = 0; j < kCaptionCount; ++j) {
            if (j == query->index)
                continue;
            for (int b = 0; b < 4; ++b) {
                if ((query->outputs >> b) & 1 && globe.captionAreas[j].outputFlags[b] != 0)
                    query->result |= 1 << b;
            }
        }
        return;
    }
    default:
        return;
    }
}

void Analyze_R9555_MData::OnSettingRequest(unsigned int Type, void *Data)
{
    GlobeSystemData_ST &globe = m_state->GlobeSystemData;

    switch (Type) {
    case ReqFactoryReset:
        // The factory reset is sent without reading `Data` and without changing any stored state.
        Send(CmdFactoryReset, R9555Cmd::FactoryReset());
        return;
    case ReqBrightness:
        if (!Data)
            return;
        // Only the low byte of the int is kept: 300 becomes 44.
        globe.brightness = static_cast<BYTE>(*static_cast<const int *>(Data) & 0xFF);
        {
            const int shown = globe.brightness;
            KeepShown(FreshBrightness, FreshSub100, &shown);
        }
        Send(CmdBrightness, R9555Cmd::Brightness(globe.brightness));
        return;
    case ReqGenLock: {
        if (!Data)
            return;
        const auto *req = static_cast<const GenLockSetInfo *>(Data);
        // Stored only together with the command: a refused source leaves mode and source.
        if (req->mode == 1 && !InRange(req->inputIndex, kInputCount))
            return;
        // Modes other than 1 keep the previous source, which is still sent together with the new
        // mode.
        globe.genlockMode = req->mode;
        if (req->mode == 1)
            globe.genlockSource = m_state->inputs[req->inputIndex].head.portCode;
        {
            // The shown state is built after both fields are stored, so the page sees the pair
            // that is sent.
            const GenLockInfo shown = GenLockState();
            KeepShown(FreshGenLock, FreshSub100, &shown);
        }
        Send(CmdGenLock, R9555Cmd::GenLock(globe.genlockMode, globe.genlockSource));
        return;
    }
    case ReqFunction: {
        if (!Data)
            return;
        const int function = *static_cast<const int *>(Data);
        if (!IsFunction(function))
            return;
        int &current = globe.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos;
        // The new function is stored before the command and before the page refresh, so later
        // `Function()` calls already see it.
        current = function;
        Send(CmdFunction, R9555Cmd::Function(current));
        Fresh(FreshFunction, FreshSub100, &current);
        return;
    }
    default:
        return;
    }
}

void Analyze_R9555_MData::ApplyLayout(int mode)
{
    const int f = Function();
    LayerWindow_ST *layers = LayersOf(*m_state, f);
    OutputArea_Mosaic_ST *outputs = OutputsOf(*m_state, f);
    const OutputTiming_ST *timing = TimingOf(*m_state, f);
    // Needs the layer, output and timing sets of the current function; if any is missing, nothing
    // is changed or sent.
    if (!layers || !outputs || !timing)
        return;
    const int W = timing->W;
    const int H = timing->H;

    // Every layer is switched off and sent first, so no old window is left over the new output
    // arrangement.
    for (int i = 0; i < kLayerCount; ++i) {
        layers[i].on = 0;
        LayerInfo info = MakeLayerInfo(i, layers[i]);
        Fresh(FreshLayer, FreshLayerInfo, &info);
        Send(CmdLayer, R9555Cmd::Layer(f, i, info.layer));
    }

    // These start above any position, so the first output sets `left` and `top`; `right` and
    // `bottom` are inclusive last pixels.
    int left = 16777215;
    int top = 16777215;
    int right = 0;
    int bottom = 0;
    const int n = OutputCountOf(f);
    for (int k = 0; k < n; ++k) {
        const QPoint pos = LayoutPosition(mode, f, k, W, H);
        if (f == FPGA_FM_PURE_MOSAIC)
            qCDebug(lcR9555, "FPGA_FM_PURE_MOSAIC---indx:%d,hs:%d,vs:%d", k, pos.x(), pos.y());
        else
            qCDebug(lcR9555, "FPGA_FM_MULTI_LAYER ---indx:%d,hs:%d,vs:%d", k, pos.x(), pos.y());
        OutputArea_Mosaic_ST &area = outputs[k];
        // Each output is switched on at its grid position, with a splice size equal to one full
        // output timing.
        area.B_OnOff = 1;
        area.DW_OP_Hs = pos.x();
        area.DW_OP_Vs = pos.y();
        area.W_Splice_Hact = timing->W;
        area.W_Splice_Vact = timing->H;
        left = qMin(left, pos.x());
        top = qMin(top, pos.y());
        right = qMax(right, pos.x() + W - 1);
        bottom = qMax(bottom, pos.y() + H - 1);
        OutputAreaInfo info;
        info.outputId = k;
        info.function = f;
        info.area = area;
        Fresh(FreshOutput, FreshOutputArea, &info);
        SendOutputArea(f, k, area);
    }

    // One layer over the whole wall.
    LayerWindow_ST &first = layers[0];
    first.on = 1;
    first.x = left;
    first.y = top;
    // Inclusive edges need + 1: four outputs in a row at W = 1920 give right = 7679, so the width
    // is 7680.
    first.width = right - left + 1;
    first.height = bottom - top + 1;
    qCDebug(lcR9555, "l:%d,t:%d,Hact:%d,Vact:%d", left, top, right - left, bottom - top);
    LayerInfo info = MakeLayerInfo(0, first);
    Fresh(FreshLayer, FreshLayerInfo, &info);
    Send(CmdLayer, R9555Cmd::Layer(f, 0, info.layer));
}

void Analyze_R9555_MData::SetResolution(OutputResoInfo &record)
{
    const int f = Function();
    // Needs both the stored code and the stored timing of the current function; if either is
    // missing, nothing is done.
    int *storedCode = ResolutionOf(*m_state, f);
    OutputTiming_ST *storedTiming = TimingOf(*m_state, f);
    if (!storedCode || !storedTiming)
        return;

    if (record.code == kCustomResolution) {
        const OutputTiming_ST &a = record.timing;
        const OutputTiming_ST &b = *storedTiming;
        // A custom timing is skipped only if custom is already active and every timing field
        // matches; any one differing field resends it.
        if (*storedCode == kCustomResolution && a.W == b.W && a.H == b.H && a.F == b.F
            && a.HT == b.HT && a.HSW == b.HSW && a.HBP == b.HBP && a.VT == b.VT
            && a.VSW == b.VSW && a.VBP == b.VBP)
            return;
    } else {
        // A preset code that is already active is not resent. Otherwise the table fills
        // `record.timing`, and an unknown code stops here before anything is stored.
        if (*storedCode == record.code)
            return;
        if (!R9555Table::FillTiming(record.code, record.timing))
            return;
        // Only preset codes refresh the page's resolution record, because the table may have just
        // filled in its timing.
        Fresh(FreshOutput, FreshOutputReso, &record);
    }

    *storedCode = record.code;
    *storedTiming = record.timing;

    if (f == FPGA_FM_MULTI_LAYER) {
        // A new output size leaves every caption off until the page places it again.
        for (int k = 0; k < kCaptionCount; ++k) {
            // Clearing `flag` is only stored and shown; no caption command is sent here.
            m_state->multiLayer.captions[k].flag = 0;
            CaptionInfo info;
            info.index = k;
            info.caption = m_state->multiLayer.captions[k];
            info.area = m_state->GlobeSystemData.captionAreas[k];
            Fresh(FreshCaption, FreshCaptionInfo, &info);
        }
    }

    // The resolution command goes out last, after the state and the caption refreshes have been
    // updated.
    Send(CmdResolution, R9555Cmd::Resolution(f, record.code, record.timing));
}
