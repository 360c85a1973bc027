#include "analyze_r9555_mdata.h"

#include <algorithm>

#include "r9555log.h"
#include "r9555tables.h"

using namespace R9555;
using namespace R9555Code;

// The processor's replies arrive from the network: every index and code in them is checked
// before it selects a record, and a reply that fails a check changes and refreshes nothing.

namespace {

bool IsFunction(int f)
{
    return f == FPGA_FM_PURE_MOSAIC || f == FPGA_FM_MULTI_LAYER;
}

// 0x903 bytes 1 to 15.
void ReadOutputArea(const Wire::Reader &b, OutputArea_Mosaic_ST &a)
{
    a.B_OnOff = b[1];
    a.DW_OP_Hs = b.U24(2);
    a.DW_OP_Vs = b.U24(5);
    a.W_Splice_Hact = b.U16(8);
    a.W_Splice_Vact = b.U16(10);
    a.W_Disp_Hact = b.U16(12);
    a.W_Disp_Vact = b.U16(14);
}

// 0x905 bytes 1 and 3 to 28; the picture block has a reply of its own (0x906).
void ReadLayer(const Wire::Reader &b, LayerWindow_ST &l)
{
    l.on = b[1] & 1;
    l.zoomOn = (b[1] >> 1) & 1;
    l.input = b[3];
    l.priority = b[4];
    l.zoomX = b.U16(5);
    l.zoomY = b.U16(7);
    l.zoomWidth = b.U16(9);
    l.zoomHeight = b.U16(11);
    l.sourceWidth = b.U16(13);
    l.sourceHeight = b.U16(15);
    l.x = b.U24(17);
    l.y = b.U24(20);
    l.width = b.U24(23);
    l.height = b.U24(26);
}

// 0x906 bytes 4 to 12.
void ReadPicture(const Wire::Reader &b, LayerPicture_ST &p)
{
    p.brightness = b[4];
    p.contrast = b[5];
    for (int i = 0; i < 4; ++i)
        p.reserved[i] = b[6 + i];
    p.red = b[10];
    p.green = b[11];
    p.blue = b[12];
}

// 0x907 bytes 1 to 25.
void ReadInputSettings(const Wire::Reader &b, InputSource_ST &in)
{
    in.colourRange = b[1];
    in.crop.on = b[2];
    in.crop.x = b.U16(3);
    in.crop.y = b.U16(5);
    in.crop.width = b.U16(7);
    in.crop.height = b.U16(9);
    in.crop.sourceWidth = b.U16(11);
    in.crop.sourceHeight = b.U16(13);
    in.edid.status = b[15];
    in.edid.Hact = b.U16(16);
    in.edid.Vact = b.U16(18);
    in.edid.rate = b.U16(20);
    in.edid.Hblank = b.U16(22);
    in.edid.Vblank = b.U16(24);
}

// 0x90A bytes 0 and 2 to 18.
void ReadInputSignal(const Wire::Reader &b, InputHead_ST &h)
{
    h.portCode = b[0];
    h.status = b[2];
    h.timingA = b.U16(3);
    h.activeWidth = b.U16(5);
    h.timingB = b.U16(7);
    h.activeHeight = b.U16(9);
    h.interlaced = b[11];
    for (int i = 0; i < 5; ++i)
        h.moreStatus[i] = b[12 + i];
    h.refreshRate = b.U16(17);
}

// 0x90D bytes 1 to 27.
void ReadCaption(const Wire::Reader &b, Caption_ST &c, CaptionArea_ST &a)
{
    c.flag = b[1];
    c.direction = b[2];
    c.speed = b[3];
    c.fgAlpha = b[4];
    c.fgRed = b[5];
    c.fgGreen = b[6];
    c.fgBlue = b[7];
    c.bgAlpha = b[8];
    c.bgRed = b[9];
    c.bgGreen = b[10];
    c.bgBlue = b[11];
    c.areaWidth = b.U16(12);
    c.areaHStart = b.U24(14);
    c.areaVStart = b.U24(17);
    for (int i = 0; i < 4; ++i)
        a.outputFlags[i] = b[20 + i];
    a.width = b.U16(24);
    a.height = b.U16(26);
}

InputCfgInfo MakeInputCfg(int index, const InputSource_ST &in)
{
    InputCfgInfo info;
    info.inputIndex = index;
    info.reserved = in.reserved;
    info.colourRange = in.colourRange;
    info.crop = in.crop;
    info.edid = in.edid;
    return info;
}

// Why a caption record cannot be sent, or null when it can. The page owns the record, so
// it is checked again before every block: the bitmap is read up to offset + block length.
const char *CaptionTransferFault(const CaptionTransfer &t)
{
    if (!t.bitmap)
        return "no bitmap";
    if (t.width <= 0 || t.height <= 0)
        return "empty bitmap";
    const qint64 bitmapBytes = qint64(t.width) * qint64(t.height) / 8;
    if (t.totalLength <= 0 || t.totalLength > bitmapBytes)
        return "length outside the bitmap";
    if (t.offset < 0 || t.offset > t.totalLength)
        return "offset outside the caption";
    return nullptr;
}

void LogRefusedTransfer(const char *fault, const CaptionTransfer &t)
{
    qCWarning(lcR9555).nospace() << "caption transfer refused: " << fault << " (id " << t.captionId
                                 << ", " << t.width << "x" << t.height << ", length "
                                 << t.totalLength << ", offset " << t.offset << ")";
}

void LogRefusedReply(unsigned short cmd, const char *why, int value)
{
    qCWarning(lcR9555).nospace() << "reply 0x" << Qt::hex << cmd << Qt::dec << " ignored: " << why
                                 << " " << value;
}

// A reply's function byte: false, and the reply logged as ignored, unless it names one.
bool KnownFunction(unsigned short cmd, int f)
{
    if (IsFunction(f))
        return true;
    LogRefusedReply(cmd, "function", f);
    return false;
}

// A reply's index byte: false, and the reply logged as ignored, unless it is below count.
bool InRange(unsigned short cmd, const char *what, int index, int count)
{
    if (index < count)
        return true;
    LogRefusedReply(cmd, what, index);
    return false;
}

} // namespace

GenLockInfo Analyze_R9555_MData::GenLockState() const
{
    const GlobeSystemData_ST &globe = m_state->GlobeSystemData;
    const System_PanelData_ST &panel = m_state->panel;
    GenLockInfo info;
    info.inputIndex = GetInputIndex(globe.genlockSource);
    info.mode = globe.genlockMode;
    info.status = panel.genlockStatus;
    info.frequency = info.mode == 1 ? m_state->inputs[info.inputIndex].head.refreshRate
                                    : panel.W_GenLockVfreq;
    return info;
}

void Analyze_R9555_MData::FreshGenLockState()
{
    GenLockInfo info = GenLockState();
    Fresh(FreshGenLock, FreshSub100, &info);
}

void Analyze_R9555_MData::FreshInputSignal(int index)
{
    const InputHead_ST &head = m_state->inputs[index].head;
    InputSrcInfo info;
    info.inputIndex = index;
    info.head = head;
    info.portName = GetPortName(head.portCode);
    info.icon = GetPortIcon(head.portCode, false);
    info.iconSelected = GetPortIcon(head.portCode, true);
    Fresh(FreshInput, FreshInputSrc, &info);
}

void Analyze_R9555_MData::SetAnalyzeMachineData(BYTE *buff, unsigned short cmd, int len,
                                                QString ip)
{
    Q_UNUSED(ip) // the model hands a record only the replies of its own ip
    if (!buff) {
        qCWarning(lcR9555).nospace() << "reply 0x" << Qt::hex << cmd << " ignored: no bytes";
        return;
    }
    if (len < Wire::kParamLen) {
        qCWarning(lcR9555).nospace() << "reply 0x" << Qt::hex << cmd << Qt::dec
                                     << " ignored: " << len << " parameter bytes";
        return;
    }
    const Wire::Reader b(buff, Wire::kParamLen);
    switch (cmd) {
    case RepFunction:
        OnFunctionReply(b);
        break;
    case RepGlobal:
        OnGlobalReply(b);
        break;
    case RepOutputArea:
        OnOutputAreaReply(b);
        break;
    case RepResolution:
        OnResolutionReply(b);
        break;
    case RepLayer:
        OnLayerReply(b);
        break;
    case RepLayerPicture:
        OnLayerPictureReply(b);
        break;
    case RepInput:
        OnInputReply(b);
        break;
    case RepPresetFlags:
        OnPresetFlagsReply(b);
        break;
    case RepInputSignal:
        OnInputSignalReply(b);
        break;
    case RepPanelStatus:
        OnPanelStatusReply(b);
        break;
    case RepGenLock:
        OnGenLockReply(b);
        break;
    case RepCaption:
        OnCaptionReply(b);
        break;
    case RepResetDone:
        OnResetDoneReply();
        break;
    case RepFunctionDone:
        OnFunctionDoneReply();
        break;
    case RepPriorities:
        OnPrioritiesReply(b);
        break;
    case RepLongAck:
        ContinueCaptionTransfer(b);
        break;
    case RepVersions:
        OnVersionsReply(b);
        break;
    case RepNothing:   // carries nothing the console keeps
    default:
        break;
    }
}

void Analyze_R9555_MData::OnFunctionReply(const Wire::Reader &b)
{
    const int f = b[1];
    if (!KnownFunction(RepFunction, f))
        return;
    int &current = m_state->GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos;
    current = f;
    m_state->loadedFunction = f;
    Fresh(FreshFunction, FreshSub100, &current);
}

void Analyze_R9555_MData::OnGlobalReply(const Wire::Reader &b)
{
    GlobeSystemData_ST &globe = m_state->GlobeSystemData;
    System_PanelData_ST &panel = m_state->panel;
    globe.brightness = b[4];
    globe.outputFormat = b[7];
    globe.colourRange = b[8];
    globe.genlockMode = b[9];
    globe.genlockSource = b[10];
    panel.genlockStatus = b[11];
    panel.W_GenLockVfreq = b.U16(12);
    panel.statusBytes[0] = b[14];
    panel.statusBytes[1] = b[15];
    globe.preview.mode = b[16];
    globe.preview.x = b.U16(17);
    globe.preview.y = b.U16(19);
    globe.preview.width = b.U16(21);
    globe.preview.height = b.U16(23);
    qCDebug(lcR9555, "W_GenLockVfreq:%d", int(panel.W_GenLockVfreq));
    FreshGenLockState();
    int level = globe.brightness;
    Fresh(FreshBrightness, FreshSub100, &level);
    Fresh(FreshOutput, FreshPreview, &globe.preview);
    Fresh(FreshOutput, FreshGlobe, &globe);
}

void Analyze_R9555_MData::OnOutputAreaReply(const Wire::Reader &b)
{
    const int C = Function();
    const int f = b[0];
    const int id = b[31];
    OutputArea_Mosaic_ST area;
    ReadOutputArea(b, area);
    qCDebug(lcR9555) << "PC2_MTE_MAIN_OUTPUT" << "buff[0]" << f << "id" << id << "B_OnOff"
                     << area.B_OnOff << "outputArea.DW_OP_Hs" << area.DW_OP_Hs
                     << "outputArea.DW_OP_Vs" << area.DW_OP_Vs << "outputArea.W_Disp_Hact"
                     << area.W_Disp_Hact << "outputArea.W_Disp_Vact" << area.W_Disp_Vact;
    if (!KnownFunction(RepOutputArea, f) || !InRange(RepOutputArea, "output", id, OutputCountOf(f)))
        return;
    OutputsOf(*m_state, f)[id] = area;
    if (f != C)
        return;
    OutputAreaInfo info;
    info.outputId = id;
    info.function = f;
    info.area = area;
    Fresh(FreshOutput, FreshOutputArea, &info);
}

void Analyze_R9555_MData::OnResolutionReply(const Wire::Reader &b)
{
    const int C = Function();
    const int f = b[0];
    const int code = b[3];
    qCDebug(lcR9555) << "buff[0]" << f
                     << "mData->GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos" << C;
    if (!KnownFunction(RepResolution, f))
        return;
    if (code > kCustomResolution) {
        LogRefusedReply(RepResolution, "resolution", code);
        return;
    }
    OutputTiming_ST &t = *TimingOf(*m_state, f);
    if (code == kCustomResolution) {
        // The reply has no flag and polarity bytes: those stored before stay.
        WORD *const words[9] = {&t.W, &t.H, &t.F, &t.HT, &t.HSW, &t.HBP, &t.VT, &t.VSW, &t.VBP};
        for (int i = 0; i < 9; ++i)
            *words[i] = b.U16(4 + 2 * i);
    } else {
        R9555Table::FillTiming(code, t);
    }
    *ResolutionOf(*m_state, f) = code;
    if (f != C)
        return;
    OutputResoInfo info;
    info.code = code;
    info.timing = t;
    Fresh(FreshOutput, FreshOutputReso, &info);
}

void Analyze_R9555_MData::OnLayerReply(const Wire::Reader &b)
{
    const int C = Function();
    const int f = b[0];
    const int layer = b[2];
    if (!KnownFunction(RepLayer, f) || !InRange(RepLayer, "layer", layer, kLayerCount))
        return;
    LayerWindow_ST *layers = LayersOf(*m_state, f);
    ReadLayer(b, layers[layer]);
    if (f != C)
        return;
    LayerInfo info = MakeLayerInfo(layer, layers[layer]);
    Fresh(FreshLayer, FreshLayerInfo, &info);
    // The processor reports the layers in order: after the last one the canvas redraws the
    // whole stack at once.
    if (C == FPGA_FM_MULTI_LAYER && layer == kLayerCount - 1)
        Fresh(FreshLayer, FreshLayerWindows, layers);
}

void Analyze_R9555_MData::OnLayerPictureReply(const Wire::Reader &b)
{
    const int C = Function();
    const int f = b[0];
    const int layer = b[2];
    if (!KnownFunction(RepLayerPicture, f)
        || !InRange(RepLayerPicture, "layer", layer, kLayerCount))
        return;
    LayerPicture_ST &picture = LayersOf(*m_state, f)[layer].picture;
    ReadPicture(b, picture);
    if (f != C)
        return;
    LayerPictureInfo info;
    info.layerId = layer;
    info.picture = picture;
    Fresh(FreshLayer, FreshLayerPicture, &info);
}

void Analyze_R9555_MData::OnInputReply(const Wire::Reader &b)
{
    const int index = b[31];
    if (!InRange(RepInput, "input", index, kInputCount))
        return;
    ReadInputSettings(b, m_state->inputs[index]);
    InputCfgInfo info = MakeInputCfg(index, m_state->inputs[index]);
    Fresh(FreshInput, FreshInputCfg, &info);
}

void Analyze_R9555_MData::OnPresetFlagsReply(const Wire::Reader &b)
{
    PresetFlag_ST *presets = m_state->panel.presets;
    for (int k = 0; k < kPresetCount; ++k) {
        presets[k].saved = static_cast<BYTE>(b[k] >> 6);
        presets[k].second = static_cast<BYTE>((b[k] >> 4) & 3);
    }
    Fresh(FreshPreset, FreshSub100, presets);
    // One record for all three: the project page writes the current name into it on
    // 13/0x113 and the preset page reads it on 13/0x112.
    ProjectInfo project;
    project.function = m_state->loadedFunction;
    project.folder = QStringLiteral("R9555");
    Fresh(FreshProject, FreshProjectCurrent, &project);
    Fresh(FreshProject, FreshProjectAsk, &project);
    Fresh(FreshProject, FreshProjectName, &project);
}

void Analyze_R9555_MData::OnInputSignalReply(const Wire::Reader &b)
{
    const int index = b[1];
    if (!InRange(RepInputSignal, "input", index, kInputCount))
        return;
    ReadInputSignal(b, m_state->inputs[index].head);
    FreshInputSignal(index);
    const GlobeSystemData_ST &globe = m_state->GlobeSystemData;
    if (globe.genlockMode != 1 || globe.genlockSource != b[0])
        return;
    GenLockInfo genLock;
    genLock.inputIndex = GetInputIndex(b[0]);
    genLock.mode = 1;
    genLock.status = m_state->panel.genlockStatus;
    genLock.frequency = b.U16(17);
    Fresh(FreshGenLock, FreshSub100, &genLock);
}

void Analyze_R9555_MData::OnPanelStatusReply(const Wire::Reader &b)
{
    m_state->panel.statusBytes[0] = b[1];
    m_state->panel.statusBytes[1] = b[0];
}

void Analyze_R9555_MData::OnGenLockReply(const Wire::Reader &b)
{
    m_state->panel.genlockStatus = b[0];
    m_state->panel.W_GenLockVfreq = b.U16(1);
    FreshGenLockState();
}

void Analyze_R9555_MData::OnCaptionReply(const Wire::Reader &b)
{
    const int C = Function();
    const int k = b[0];
    if (!InRange(RepCaption, "caption", k, kCaptionCount))
        return;
    Caption_ST &caption = m_state->multiLayer.captions[k];
    CaptionArea_ST &area = m_state->GlobeSystemData.captionAreas[k];
    ReadCaption(b, caption, area);
    for (int i = 0; i < 4; ++i)
        qCDebug(lcR9555, "id-%d,Caption B_Saved:%d", k, int(area.outputFlags[i]));
    if (C != FPGA_FM_MULTI_LAYER)
        return;
    CaptionInfo info;
    info.index = k;
    info.caption = caption;
    info.area = area;
    Fresh(FreshCaption, FreshCaptionInfo, &info);
}

void Analyze_R9555_MData::OnResetDoneReply()
{
    // A code of its own: 8/0x10B is also "Could not open file", which is no reset.
    QString text = tr("Reset Facctory OK,Please Restart the machine!");
    Fresh(FreshMessage, FreshResetDone, &text);
}

void Analyze_R9555_MData::OnFunctionDoneReply()
{
    QString text = tr("Select Function Ok!");
    Fresh(FreshFunctionDone, FreshSub100, &text);
    // The new function has a configuration of its own: ask for all of it.
    Send(CmdInquiry, R9555Cmd::Inquiry());
}

void Analyze_R9555_MData::OnPrioritiesReply(const Wire::Reader &b)
{
    const int C = Function();
    LayerWindow_ST *layers = LayersOf(*m_state, C);
    if (!layers) {
        LogRefusedReply(RepPriorities, "current function", C);
        return;
    }
    for (int k = 0; k < kLayerCount; ++k)
        layers[k].priority = b[k];
    if (C == FPGA_FM_MULTI_LAYER)
        Fresh(FreshLayer, FreshLayerWindows, layers);
}

void Analyze_R9555_MData::OnVersionsReply(const Wire::Reader &b)
{
    System_PanelData_ST &panel = m_state->panel;
    switch (b[2]) {
    case 0:
        panel.versionM = b.U16(3);
        Fresh(FreshVersion, FreshVersionM, &panel);
        break;
    case 1:
        panel.versionF1 = b.U16(3);
        panel.versionF2 = b.U16(5);
        panel.versionC = b.U16(7);
        Fresh(FreshVersion, FreshVersionF, &panel);
        break;
    case 2:
        panel.versionU = b.U16(3);
        Fresh(FreshVersion, FreshVersionU, &panel);
        break;
    default:
        LogRefusedReply(RepVersions, "version selector", b[2]);
        break;
    }
}

// Caption bitmap transfer: one 0x403 block now, then the next one each time the processor
// answers (0x911) the block sent last, until it answers the last block. The bitmap and the
// record's fields are copied at the start, so the page may free or rebuild its bitmap at
// once; the record stays the page's for the offset alone, which the blocks advance.
void Analyze_R9555_MData::StartCaptionTransfer(CaptionTransfer *transfer)
{
    if (!transfer) {
        qCWarning(lcR9555) << "caption transfer refused: no record";
        return;
    }
    if (const char *fault = CaptionTransferFault(*transfer)) {
        LogRefusedTransfer(fault, *transfer);
        return;
    }
    // The fault check bounds totalLength by width x height / 8 bytes of the page's bitmap.
    m_caption = CaptionSend();
    m_caption.bitmap = QByteArray(reinterpret_cast<const char *>(transfer->bitmap),
                                  transfer->totalLength);
    m_caption.header = *transfer;
    m_caption.header.bitmap = reinterpret_cast<const BYTE *>(m_caption.bitmap.constData());
    m_caption.running = true;
    m_state->transfer = transfer;
    qCDebug(lcR9555) << "VM_FRESH_SUBTITLE_SENDLONGDATA_SUB id:" << transfer->captionId;
    qCDebug(lcR9555) << "VM_FRESH_SUBTITLE_SENDLONGDATA_SUB data"
                     << static_cast<const void *>(transfer->bitmap);
    SendCaptionBlock(transfer->offset);
}

// Why the running transfer cannot go on, or null when it can: the page's record must still
// describe the copied caption (its bitmap pointer aside) and its offset lie within it.
const char *Analyze_R9555_MData::CaptionContinuationFault(const CaptionTransfer &t) const
{
    const CaptionTransfer &h = m_caption.header;
    if (h.totalLength <= 0 || m_caption.bitmap.size() != h.totalLength)
        return "no caption started";
    if (t.captionId != h.captionId || t.width != h.width || t.height != h.height
        || t.totalLength != h.totalLength || t.outputMask != h.outputMask)
        return "record changed since the start";
    if (t.offset < 0 || t.offset > h.totalLength)
        return "offset outside the caption";
    return nullptr;
}

void Analyze_R9555_MData::ContinueCaptionTransfer(const Wire::Reader &b)
{
    CaptionTransfer *t = m_state->transfer;
    if (!m_caption.running || !t)
        return;
    // The processor answers every copy of a block that reaches it, the copies the link sends
    // again for a lost acknowledgement too: only the answer to the block sent last moves the
    // transfer on, so each block leaves once and the end is told once. An answer that names no
    // block at all can only be taken for the answer to the block sent last, as a processor
    // that does not repeat the block's head has always been answered.
    if (R9555Cmd::NamesCaptionBlock(b, m_caption.header.totalLength)
        && !R9555Cmd::AnswersCaptionBlock(b, m_caption.blockOffset, m_caption.blockCount)) {
        qCDebug(lcR9555, "caption block reply for bit %u, %u bytes: not the block sent last",
                unsigned(b.U32(5)), unsigned(b.U16(9)));
        return;
    }
    if (const char *fault = CaptionContinuationFault(*t)) {
        LogRefusedTransfer(fault, *t);
        return;
    }
    const int total = m_caption.header.totalLength;
    if (m_caption.blockOffset + m_caption.blockCount >= total) {
        m_caption.running = false;
        // The page may end the transfer (and drop its record) inside this emission; the
        // string outlives it.
        QString ip = m_ip;
        Fresh(FreshCaption, FreshCaptionDone, &ip);
        return;
    }
    const int next = m_caption.blockOffset + m_caption.blockCount;
    const int left = total - next;
    const bool last = left <= kCaptionBlockBytes;
    qCDebug(lcR9555, "offset:%d,length:%d, buff[11]:%d",
            next + (last ? left : kCaptionBlockBytes), total, last ? 1 : 0);
    SendCaptionBlock(next);
    // The page's progress follows what the processor has taken, and waits again from here.
    CaptionBlocksInfo blocks = CaptionBlocks();
    Fresh(FreshCaption, FreshCaptionSent, &blocks);
}

CaptionBlocksInfo Analyze_R9555_MData::CaptionBlocks() const
{
    CaptionBlocksInfo blocks;
    blocks.confirmed = m_caption.blockOffset / kCaptionBlockBytes;
    blocks.total = (m_caption.header.totalLength + kCaptionBlockBytes - 1) / kCaptionBlockBytes;
    return blocks;
}

// The link gave up the block sent last, unacknowledged: its answer cannot come, and the
// transfer ends on this processor at once. Only the block in flight of the running transfer
// counts: a block of a transfer given up before, or another processor's, is none of it.
void Analyze_R9555_MData::CommandDiscarded(unsigned short cmd, const BYTE *params)
{
    if (cmd != CmdLongData || !params || !m_caption.running)
        return;
    const int total = m_caption.header.totalLength;
    const bool last = m_caption.blockOffset + m_caption.blockCount >= total;
    const R9555Cmd::LongPayload sent = R9555Cmd::CaptionBlock(m_caption.header, m_caption.blockOffset,
                                                              m_caption.blockCount, last);
    if (!std::equal(params, params + Wire::kParamLen, sent.begin()))
        return;
    m_caption.running = false;
    qCWarning(lcR9555) << "caption transfer given up: the block at byte" << m_caption.blockOffset
                       << "of" << total << "was not acknowledged";
    CaptionBlocksInfo blocks = CaptionBlocks();
    Fresh(FreshCaption, FreshCaptionFailed, &blocks);
}

// The page gave the transfer up: nothing more leaves for it, and a late reply finds none.
void Analyze_R9555_MData::CancelCaptionTransfer(const CaptionTransfer *transfer)
{
    if (!m_caption.running || transfer != m_state->transfer)
        return;
    m_caption.running = false;
    qCDebug(lcR9555) << "caption transfer cancelled at byte" << m_caption.blockOffset << "of"
                     << m_caption.header.totalLength;
}

// The block at `offset`, which lies within the caption; the page's record follows the offset.
void Analyze_R9555_MData::SendCaptionBlock(int offset)
{
    const int left = m_caption.header.totalLength - offset;
    const bool last = left <= kCaptionBlockBytes;
    const int count = last ? left : kCaptionBlockBytes;
    R9555Cmd::LongPayload block = R9555Cmd::CaptionBlock(m_caption.header, offset, count, last);
    m_caption.blockOffset = offset;
    m_caption.blockCount = count;
    // Advanced before the emission, so a reply handled inside it sees the next block's offset.
    m_state->transfer->offset = offset + count;
    SendLong(CmdLongData, block);
}
