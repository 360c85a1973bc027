// The LED analyzer's device replies and the caption bitmap transfer. Replies arrive from the
// network: every slot, input, kind entry and layer they name is checked against the
// device's own counts, and a reply that fails a check changes and refreshes nothing.

#include "analyze_led_mdata.h"

#include <QtGlobal>

#include <algorithm>
#include <cstring>

#include "ledlog.h"

using namespace LedCode;

namespace {

constexpr int kChunkBytes = 1024;
constexpr int kChunksPerBlock = 4;
constexpr int kBlockBytes = kChunkBytes * kChunksPerBlock;
constexpr int kChunkHeader = 7;
// The block count travels in one byte.
constexpr int kMaxPlaneBytes = 255 * kBlockBytes;

bool InRange(int value, int count)
{
    return value >= 0 && value < count;
}

} // namespace

void Analyze_LED_Mdata::SetAnalyzeMachineData(BYTE *buff, unsigned short cmd, int, QString)
{
    qCDebug(lcLed) << "SetAnalyzeMachineData" << "CommandType" << QString::number(cmd, 16);
    if (!m_state || !buff || !m_profile.HandlesReply(cmd))
        return;
    const Wire::Reader d(buff, Wire::kParamLen);
    switch (cmd) {
    case RepCaptionAck:
        ContinueCaptionTransfer(d);
        break;
    case RepCaptionSlot:
        OnCaptionSlotReply(d);
        break;
    case RepBrightness:
        OnBrightnessReply(d);
        break;
    case RepVersions:
        OnVersionsReply(d);
        break;
    case RepGenLock:
        OnGenLockReply(d);
        break;
    case RepPresetLoad:
        OnPresetLoadReply(d);
        break;
    case Rep3D:
        On3DReply(d);
        break;
    case RepPing:
        OnPingReply();
        break;
    case RepPresetFlags:
        OnPresetFlagsReply(d);
        break;
    case RepInputSignal:
        OnInputSignal(d);
        break;
    case RepInputEdid:
        OnInputEdid(d);
        break;
    case RepOutputWords:
        OnOutputWords(d);
        break;
    case RepInputCrop:
        OnInputCropReply(d);
        break;
    case RepSyncLock:
        OnSyncLockReply(d);
        break;
    case RepMosaic:
        OnMosaicReply(d);
        break;
    case RepLayerAll:
        OnLayerReport(d);
        break;
    default:
        break;
    }
}

void Analyze_LED_Mdata::OnCaptionSlotReply(const Wire::Reader &d)
{
    const int s = d[1];
    if (!InRange(s, m_profile.captions)) {
        qCWarning(lcLed) << metaObject()->className() << "caption slot out of range:" << s;
        return;
    }
    CaptionData_ST &c = m_state->captions[s];
    c.OnOff = d[0];
    c.direction = d[2];
    c.speed = d[3];
    c.fgR = d[4];
    c.fgG = d[5];
    c.fgB = d[6];
    c.fgAlpha = d[7];
    c.bgR = d[8];
    c.bgG = d[9];
    c.bgB = d[10];
    c.bgAlpha = d[11];
    c.HS = d.U16(12);
    c.VS = d.U16(14);
    c.Width = d.U16(16);
    c.Height = d.U16(18);
    c.W = d.U16(20);
    c.H = d.U16(22);
    CaptionInfo info = CaptionInfoOf(s, d[24], c);
    Fresh(FreshCaption, FreshCaptionInfo, &info);
}

void Analyze_LED_Mdata::OnBrightnessReply(const Wire::Reader &d)
{
    m_state->brightness = d.U16(0);
    Fresh(FreshBrightness, FreshSub0, &m_state->brightness);
}

void Analyze_LED_Mdata::OnVersionsReply(const Wire::Reader &d)
{
    // Each word where the model puts it; the pages get them in the model's order.
    const int n = qMin(m_profile.versions, Led::kMaxVersions);
    for (int k = 0; k < n; ++k)
        m_state->versions[k] = d.U16(m_profile.VersionByte(k));
    WORD record[Led::kMaxVersions];
    m_profile.VersionRecord(m_state->versions, record);
    Fresh(FreshVersions, FreshSub0, record);
}

void Analyze_LED_Mdata::OnGenLockReply(const Wire::Reader &d)
{
    m_state->B_GenLockMode = d[0];
    m_state->B_FreDoubl = d[1];
    m_state->B_GenlockAllStatus = d[2];
    m_state->W_GenLockVfreq = d.U16(3);
    qCDebug(lcLed) << "B_GenLockMode" << m_state->B_GenLockMode << "B_FreDoubl"
                   << m_state->B_FreDoubl << "B_GenlockAllStatus"
                   << m_state->B_GenlockAllStatus << "W_GenLockVfreq"
                   << m_state->W_GenLockVfreq;
    GenLock_ST g;
    g.B_FreDoubl = m_state->B_FreDoubl;
    g.B_GenLockMode = m_state->B_GenLockMode;
    g.B_GenlockAllStatus = m_state->B_GenlockAllStatus;
    g.W_GenLockVfreq = m_state->W_GenLockVfreq;
    Fresh(FreshGenLock, FreshSub0, &g);
}

// A load that went well is no news to the operator; only a failed one (byte 31 at 1) is told.
void Analyze_LED_Mdata::OnPresetLoadReply(const Wire::Reader &d)
{
    if (d[31] != 1)
        return;
    QString text = tr("loading preset fail -%1").arg(d[0] + 1);
    Fresh(m_profile.messageType, m_profile.messageSub, &text);
}

void Analyze_LED_Mdata::On3DReply(const Wire::Reader &d)
{
    m_state->set3D.OnOff = d[0];
    m_state->set3D.mode = d[1];
    m_state->set3D.level = d.U16(2);
    m_state->set3D.present = d[4];
    Set3D_ST copy = m_state->set3D;
    Fresh(Fresh3D, FreshSub0, &copy);
}

void Analyze_LED_Mdata::OnPingReply()
{
    Send(CmdPingEcho, Wire::Filled());
}

void Analyze_LED_Mdata::OnInputCropReply(const Wire::Reader &d)
{
    const int i = d[1];
    if (!InRange(i, m_profile.inputs) || !InRange(i, m_kindCount)) {
        qCWarning(lcLed) << metaObject()->className() << "crop input out of range:" << i;
        return;
    }
    const QString before = GetInputName(unsigned(i));
    SetInputKind(i, d[0]);
    InputCropInfo &c = m_state->inputs[i].crop;
    c.inputIndex = i;
    c.OnOff = d[2];
    c.Hpos = d.U16(3);
    c.Vpos = d.U16(5);
    c.Hact = d.U16(7);
    c.Vact = d.U16(9);
    c.HRange = d.U16(11);
    c.VRange = d.U16(13);
    Fresh(FreshInput, FreshInputCrop, &c);
    RetitleLayersOn(i, before);
}

void Analyze_LED_Mdata::OnSyncLockReply(const Wire::Reader &d)
{
    m_state->syncLock = d[0];
    Fresh(FreshSyncLock, FreshSub0, &m_state->syncLock);
}

void Analyze_LED_Mdata::OnMosaicReply(const Wire::Reader &d)
{
    const int l = d[0];
    if (!InRange(l, m_profile.layers)) {
        qCWarning(lcLed) << metaObject()->className() << "mosaic layer out of range:" << l;
        return;
    }
    LayerParam_ST &p = m_state->layers[l].param;
    p.layerId = l;
    p.OnOff = d[1];
    // The six words in the family's order.
    int at = 2;
    for (Led::MosaicWord w : m_profile.mosaicOrder) {
        Led::MosaicField(p, w) = d.U16(at);
        at += 2;
    }
    Fresh(FreshLayer, FreshLayerMosaic, &p);
}

void Analyze_LED_Mdata::OnLayerReport(const Wire::Reader &d)
{
    const int l = d[0];
    if (!InRange(l, m_profile.layers)) {
        qCWarning(lcLed) << metaObject()->className() << "layer report out of range:" << l;
        return;
    }
    LayerData_ST &layer = m_state->layers[l];
    if (d[1] == 0) {
        layer.OnOff = d[2];
        layer.inputEm = d[3];
        layer.Hs = d.U16(4);
        layer.Vs = d.U16(6);
        layer.Hact = d.U16(8);
        layer.Vact = d.U16(10);
        layer.zoom_OnOff = d[12];
        layer.zoom_Hs = d.U16(13);
        layer.zoom_Vs = d.U16(15);
        layer.zoom_hact = d.U16(17);
        layer.zoom_vact = d.U16(19);
        layer.zoom_hOrg = d.U16(21);
        layer.zoom_vOrg = d.U16(23);
        if (m_profile.layerReportTestPattern)
            layer.B_TestPattern_Layer = d[25];
        if (m_state->posOffset == 1) {
            // The device reports positions with the offset that the window command adds.
            layer.Hs = WORD(layer.Hs - kPosOffset);
            layer.Vs = WORD(layer.Vs - kPosOffset);
        }
        LayerInfo_ST info = LayerInfoOf(l);
        Fresh(FreshLayer, FreshLayerInfo, &info);
        if (m_profile.logLayerWindowReport)
            qCDebug(lcLed) << "PC2_USR_REQUEST_LAYER_PARAMETERS_ALL" << "layerData.Input"
                           << layer.inputEm;
    } else if (d[1] == 1) {
        LayerPic_ST &p = layer.pic;
        p.Brightness = d[11];
        p.Contrast = d[12];
        p.RGain = d[13];
        p.GGain = d[14];
        p.BGain = d[15];
        p.unshown = d[16];
        p.RGBRange = d[17];
        p.ColorTemp = d[18];
        p.Saturation = d[19];
        LayerPicInfo info;
        info.layerId = l;
        info.pic = p;
        Fresh(FreshLayer, FreshLayerPicture, &info);
    }
}

void Analyze_LED_Mdata::OnInputSignal(const Wire::Reader &d)
{
    const int i = d[0];
    if (m_profile.logInputReport)
        qCDebug(lcLed) << "PC2_USR_REQUEST_INPUT_SIGNAL" << i;
    if (!InRange(i, m_profile.inputs) || !InRange(i, m_kindCount)) {
        qCWarning(lcLed) << metaObject()->className() << "input report out of range:" << i;
        return;
    }
    // The kind goes first, so that the refresh already carries the new name and icons.
    const QString before = GetInputName(unsigned(i));
    InputData_ST &in = m_state->inputs[i];
    if (m_profile.kindFromReply == Led::KindSource::Slot) {
        SetInputKind(i, i);
        in.group = d[8];
    } else {
        SetInputKind(i, d[8]);
    }
    in.id = i;
    in.signal = d[1] != 0 ? 1 : 0;
    in.Hact = d.U16(2);
    in.Vact = d.U16(4);
    in.Freq = d.U16(6);
    // The "no input" kind is how the device hides ports the model lacks.
    if (m_kinds[size_t(i)] == m_profile.noInputKind) {
        RetitleLayersOn(i, before);
        return;
    }
    InputSrcInfo_ST info = InputSrcInfoOf(i, in, i);
    Fresh(FreshInput, FreshInputSource, &info);
    // An input only layer 0 may show: every other layer showing it goes off in the state and
    // on the pages; no command goes for them.
    if (IsWideInput(DWORD(i))) {
        for (int k = 1; k < m_profile.layers; ++k) {
            LayerData_ST &layer = m_state->layers[k];
            if (layer.inputEm != DWORD(i))
                continue;
            layer.OnOff = 0;
            LayerInfo_ST off = LayerInfoOf(k);
            Fresh(FreshLayer, FreshLayerInfo, &off);
        }
    }
    RetitleLayersOn(i, before);
}

// A layer's title names the kind of its input. The device reports its layers before its inputs,
// so at first the titles name no kind: every open layer on an input whose name a report changed
// is told again with its new title.
void Analyze_LED_Mdata::RetitleLayersOn(int input, const QString &before)
{
    if (GetInputName(unsigned(input)) == before)
        return;
    for (int l = 0; l < m_profile.layers && l < Led::kMaxLayers; ++l) {
        const LayerData_ST &layer = m_state->layers[l];
        if (!layer.OnOff || layer.inputEm != DWORD(input))
            continue;
        LayerInfo_ST info = LayerInfoOf(l);
        Fresh(FreshLayer, FreshLayerInfo, &info);
    }
}

void Analyze_LED_Mdata::OnInputEdid(const Wire::Reader &d)
{
    const unsigned int id = d[0];
    for (int i = 0; i < m_profile.inputs; ++i) {
        InputData_ST &in = m_state->inputs[i];
        if (in.id < 0 || unsigned(in.id) != id)
            continue;
        in.EdidHact = d.U16(1);
        in.EdidVact = d.U16(3);
        in.EdidFreq = d.U16(5);
        in.EdidHblank = d.U16(7);
        in.EdidVblank = d.U16(9);
        qCDebug(lcLed, "inputEm:%d,Hact:%d,Vact:%d,Freq:%d,Hblank:%d,Vblank:%d", int(id),
                in.EdidHact, in.EdidVact, in.EdidFreq, in.EdidHblank, in.EdidVblank);
        InputEdidInfo info = EdidInfoOf(id, in);
        Fresh(FreshInput, FreshInputEdid, &info);
    }
}

void Analyze_LED_Mdata::OnOutputWords(const Wire::Reader &d)
{
    for (int k = 0; k < Led::kOutputWords; ++k)
        m_state->outputWords[k] = d.U16(2 * k);
    // Where the family does, every output report is acknowledged by echoing the words
    // (0x10C) before the pages hear of it.
    if (m_profile.echoOutputWords)
        SendOutputWords();
    WORD copy[Led::kOutputWords];
    std::memcpy(copy, m_state->outputWords, sizeof copy);
    Fresh(FreshOutput, FreshSub0, copy);
}

void Analyze_LED_Mdata::OnPresetFlagsReply(const Wire::Reader &d)
{
    const int n = qMin(m_profile.presets, Led::kMaxPresets);
    bool flags[Led::kMaxPresets] = {};
    for (int i = 0; i < n; ++i) {
        m_state->presetValid[i] = d[i] != 0 ? 1 : 0;
        flags[i] = m_state->presetValid[i] != 0;
    }
    Fresh(FreshPresetFlags, FreshSub0, m_state->presetValid);
    emit SigPresetInfo(flags, m_ip);
    // The project page fills the record in place; announcing it again lets the preset and
    // project pages update their labels after every preset change.
    ProjectInfo project;
    Fresh(FreshProject, FreshProjectAsk, &project);
    Fresh(FreshProject, FreshProjectName, &project);
}

// ---- caption bitmap transfer -------------------------------------------------------------
// One chunk of up to 1024 bytes now, then one per acknowledgement (0x1F) naming the chunk
// last sent; four chunks make a block. The page hears of every chunk answered, of the answer
// to the last one, and of a chunk the link gave up, which ends the transfer.

void Analyze_LED_Mdata::StartCaptionTransfer(CaptionTransfer_ST *t)
{
    // A new request replaces the running transfer, whether or not it starts one itself.
    m_caption = CaptionSend();
    if (!t) {
        qCWarning(lcLed) << metaObject()->className() << "caption transfer without a record";
        return;
    }
    if (!InRange(t->slot, m_profile.captions) || !t->bitmap || t->length <= 0
        || t->length > kMaxPlaneBytes) {
        qCWarning(lcLed) << metaObject()->className() << "caption transfer refused: slot"
                         << t->slot << "length" << t->length << "plane" << (t->bitmap != nullptr);
        return;
    }
    m_state->captionTransfer = t;
    m_caption.plane = QByteArray(reinterpret_cast<const char *>(t->bitmap), t->length);
    m_caption.slot = t->slot;
    m_caption.blockCount = (t->length + kBlockBytes - 1) / kBlockBytes;
    m_caption.active = true;
    SendCaptionChunk();
    // The page reads the counters of the start from its record; later ones stay here.
    t->blockCount = m_caption.blockCount;
    t->blockIndex = m_caption.block;
    t->chunkIndex = m_caption.chunk;
    t->bytesSent = m_caption.sent;
}

void Analyze_LED_Mdata::ContinueCaptionTransfer(const Wire::Reader &d)
{
    CaptionSend &c = m_caption;
    if (!c.active)
        return;
    if (d[0] != c.slot || d[1] != c.block || d[2] != c.chunk)
        return;
    ++c.confirmed;
    if (c.sent >= c.plane.size()) {
        c.active = false;
        TellCaptionChunks(FreshCaptionDone);
        return;
    }
    if (++c.chunk >= kChunksPerBlock) {
        c.chunk = 0;
        ++c.block;
    }
    SendCaptionChunk();
    TellCaptionChunks(FreshCaptionSent);
}

void Analyze_LED_Mdata::CancelCaptionTransfer(const CaptionTransfer_ST *t)
{
    if (!m_caption.active || !t || t != m_state->captionTransfer)
        return;
    m_caption.active = false;
    qCDebug(lcLed) << metaObject()->className() << "caption transfer cancelled after"
                   << m_caption.confirmed << "chunks";
}

// The link gave up the chunk in flight unacknowledged: its answer cannot come, and the
// transfer ends on this device at once. A chunk of a transfer given up before, or of another
// caption, is none of it.
void Analyze_LED_Mdata::CommandDiscarded(unsigned short cmd, const BYTE *params)
{
    if (cmd != CmdCaptionChunk || !params || !m_caption.active)
        return;
    const Wire::LongPayload inFlight = CaptionChunk();
    if (!std::equal(params, params + Wire::kParamLen, inFlight.begin()))
        return;
    m_caption.active = false;
    qCWarning(lcLed) << metaObject()->className() << "caption transfer given up: chunk"
                     << m_caption.block << m_caption.chunk << "was not acknowledged";
    TellCaptionChunks(FreshCaptionFailed);
}

void Analyze_LED_Mdata::TellCaptionChunks(unsigned int subType)
{
    CaptionChunks_ST chunks;
    chunks.confirmed = m_caption.confirmed;
    chunks.total = (m_caption.plane.size() + kChunkBytes - 1) / kChunkBytes;
    Fresh(FreshCaption, subType, &chunks);
}

Wire::LongPayload Analyze_LED_Mdata::CaptionChunk() const
{
    const CaptionSend &c = m_caption;
    const int remaining = c.plane.size() - c.chunkStart;
    const bool last = remaining <= kChunkBytes;
    const int count = last ? remaining : kChunkBytes;
    Wire::LongPayload param = Wire::FilledLong();
    param[0] = BYTE(c.slot);
    param[1] = BYTE(c.blockCount);
    param[2] = BYTE(c.block);
    param[3] = BYTE(c.chunk);
    param[4] = last ? 1 : 0;
    Wire::PutU16(param, 5, unsigned(count));
    std::memcpy(param.data() + kChunkHeader, c.plane.constData() + c.chunkStart, size_t(count));
    return param;
}

void Analyze_LED_Mdata::SendCaptionChunk()
{
    // A chunk asks for nothing the pages show: its bytes are not kept.
    if (!MayGo(CmdCaptionChunk, nullptr))
        return;
    CaptionSend &c = m_caption;
    c.chunkStart = c.sent;
    Wire::LongPayload param = CaptionChunk();
    c.sent += qMin(c.plane.size() - c.chunkStart, kChunkBytes);
    emit SigSendUdpLongCmd(CmdCaptionChunk, param.data(), 0, m_ip);
}
