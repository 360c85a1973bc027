/*
 * Drives an LED_256 processor whose one layer always fills the output and shows the input the
 * device last switched to. Page requests arrive in the On… request handlers. These store into
 * m_state, refresh the pages through Fresh and, for input changes, pictures and windows, send a
 * command. Device replies arrive in the report handlers; each decodes a Wire::Reader into the same
 * m_state. FillOutput must run after any change to the layer or output words and before
 * FreshLayerRecord, so the refreshed layer always shows the output's size.
 */
#include "led_256_mdata.h"

#include <cstring>

#include "ledcommands.h"
#include "ledlog.h"

Analyze_LED_256_Mdata::Analyze_LED_256_Mdata(const QString &ip, LED256Data_ST *state,
                                             QObject *parent)
    : Analyze_LED_Mdata(Led::Led256Profile(), ip, state, parent)
{
}

Analyze_LED_256_Mdata::~Analyze_LED_256_Mdata() = default;

bool Analyze_LED_256_Mdata::IsInput(qint64 index) const
{
    // Both bounds apply, so an index never reaches past the fixed input arrays even if a profile
    // named more inputs. With five inputs, 4 passes, while 5 and -1 fail.
    return index >= 0 && index < profile().inputs && index < Led::kMaxInputs;
}

void Analyze_LED_256_Mdata::FillOutput()
{
    LayerData_ST &l = m_state->layers[0];
    // The processor's one layer is never off: a state that starts (or was loaded) with it off
    // would close the LAYER page's only cell.
    l.OnOff = 1;
    l.Hs = 0;
    l.Vs = 0;
    // For example, output words 1920 and 1080 make the layer 0, 0, 1920, 1080.
    l.Hact = m_state->outputWords[0];
    l.Vact = m_state->outputWords[1];
}

void Analyze_LED_256_Mdata::FreshLayerRecord()
{
    // Zoom words are cleared only in the sent copy, so a zoom stored by a zoom request stays in
    // m_state but is never shown.
    LayerInfo_ST info = LayerInfoOf(0);
    // The device has no zoom of its own to report: the record carries none.
    info.zoom_OnOff = 0;
    info.zoom_Hs = info.zoom_Vs = info.zoom_hact = info.zoom_vact = 0;
    info.zoom_hOrg = info.zoom_vOrg = 0;
    // Routed by the LED_256 descriptor to both the layer page and the input list.
    Fresh(LedCode::FreshLayer, LedCode::FreshLayerInfo, &info);
}

void Analyze_LED_256_Mdata::FreshPagePicture(int input)
{
    // The input is not checked here: callers pass 0 or an index IsInput has accepted.
    InputPicInfo info;
    info.input = input;
    // Sharpness and hue (18, 19) are the input page's, not the picture page's.
    std::memcpy(info.picture, m_state->inputs[input].picture, Led::kLayerPicBytes);
    Fresh(LedCode::FreshLayer, LedCode::FreshLayerPicture, &info);
}

void Analyze_LED_256_Mdata::FreshInputRecord(int index, const InputData_ST &in)
{
    using namespace LedCode;
    // The four refreshes go out in order: source, EDID, window, picture. Each carries `index` as
    // the cell's name.
    InputSrcInfo_ST src = InputSrcInfoOf(index, in, index);
    Fresh(FreshInput, FreshInputSource, &src);
    InputEdidInfo edid = EdidInfoOf(DWORD(index), in);
    Fresh(FreshInput, FreshInputEdid, &edid);
    LayerParam_ST window = InputWindowOf(index, in);
    Fresh(FreshInput, FreshInputWindow, &window);
    InputPicInfo picture = InputPictureOf(index, in);
    Fresh(FreshInput, FreshInputPicture, &picture);
}

// ---- page requests ------------------------------------------------------------------------

void Analyze_LED_256_Mdata::OnLayerPicture(unsigned int subType, void *Data)
{
    using namespace LedCode;
    // Any other subtype just refreshes input 0's picture.
    if (subType != ReqPictureQuery && subType != ReqPictureSet) {
        FreshPagePicture(0);
        return;
    }
    const auto *rec = static_cast<const InputPicInfo *>(Data);
    // An out-of-range input is dropped with no refresh.
    if (!IsInput(rec->input))
        return;
    if (subType == ReqPictureSet) {
        BYTE *pic = m_state->inputs[rec->input].picture;
        // Only these four bytes of the page's record are taken; the rest of the stored block
        // stays. The whole block is then sent.
        for (int k : {int(Led::kPicContrast), int(Led::kPicSaturation), int(Led::kPicSharpness),
                      int(Led::kPicHue)})
            pic[k] = rec->picture[k];
        Send(CmdLayerPicture, LedCmd::InputPicture(rec->input, m_state->inputs[rec->input].picture));
    }
    FreshPagePicture(rec->input);
}

void Analyze_LED_256_Mdata::OnInputQuery(unsigned int subType, void *Data)
{
    if (subType != LedCode::ReqInputQuery) {
        Analyze_LED_Mdata::OnInputQuery(subType, Data);
        return;
    }
    // Records are matched by stored id, not by position: no match sends nothing, and each matching
    // record is refreshed once.
    const int index = *static_cast<const int *>(Data);
    if (!IsInput(index))
        return;
    for (int i = 0; i < profile().inputs; ++i) {
        if (m_state->inputs[i].id == index)
            FreshInputRecord(index, m_state->inputs[i]);
    }
}

// The single layer always fills the output. Only a move (1) and an input change (6) take the
// record's input; the switch leaves the layer on; only the input change goes to the device.
void Analyze_LED_256_Mdata::OnLayerRequest(unsigned int subType, void *Data)
{
    using namespace LedCode;
    const auto *rec = static_cast<const LayerInfo_ST *>(Data);
    // Requests for any layer but 0 are ignored.
    if (rec->layerId != 0 || profile().layers < 1)
        return;
    // A bad input in an input change is dropped before anything is stored, refreshed or sent.
    if (subType == ReqLayerInput && !IsInput(rec->inputEm))
        return;
    LayerData_ST &l = m_state->layers[0];
    switch (subType) {
    case ReqLayerPosition:
        // A move with a bad input still runs FillOutput and the refresh below, but its input is
        // left as it was.
        if (IsInput(rec->inputEm))
            l.inputEm = rec->inputEm;
        break;
    case ReqLayerOnOff:
        // The requested switch value is ignored: the layer is always turned on.
        l.OnOff = 1;
        break;
    case ReqLayerZoom:
        // The zoom is stored but FreshLayerRecord reports none.
        TakeZoom(l, *rec);
        break;
    case ReqLayerZoomOnOff:
        l.zoom_OnOff = rec->zoom_OnOff;
        break;
    case ReqLayerInput: {
        l.inputEm = rec->inputEm;
        int input = int(l.inputEm);
        Fresh(FreshInput, FreshInputLayer, &input);
        break;
    }
    default:
        break;
    }
    // FillOutput runs whatever the subtype was, so a move comes back as 0, 0 and the output size.
    FillOutput();
    FreshLayerRecord();
    if (subType == ReqLayerInput)
        Send(CmdLayerInput, LedCmd::LayerInput(0, l));
}

void Analyze_LED_256_Mdata::OnSetting(unsigned int Type, void *Data)
{
    // The mosaic request code carries an input's window here, with layerId naming the input.
    if (Type != LedCode::ReqMosaic) {
        Analyze_LED_Mdata::OnSetting(Type, Data);
        return;
    }
    // The window the layer takes while it shows the input.
    const auto *rec = static_cast<const LayerParam_ST *>(Data);
    if (!IsInput(rec->layerId))
        return;
    LayerParam_ST &w = m_state->inputs[rec->layerId].window;
    // The whole record is stored, layerId included.
    w = *rec;
    // The page shows the window it sent.
    const LayerParam_ST shown = InputWindowOf(rec->layerId, m_state->inputs[rec->layerId]);
    KeepShown(LedCode::FreshInput, LedCode::FreshInputWindow, &shown);
    Send(LedCode::CmdLayerWindow, LedCmd::InputWindow(rec->layerId, w));
}

// ---- device replies -----------------------------------------------------------------------

// The device's window and picture of one input; the pages see them at the next input query.
void Analyze_LED_256_Mdata::OnLayerReport(const Wire::Reader &d)
{
    const int i = d[0];
    // Byte 0 names the input and byte 1 must be zero. Otherwise the report is dropped and only
    // logged.
    if (!IsInput(i) || d[1] != 0) {
        qCDebug(lcLed) << "input window report dropped:" << i << d[1];
        return;
    }
    InputData_ST &in = m_state->inputs[i];
    LayerParam_ST &w = in.window;
    w.layerId = i;
    // Byte 2 is the switch; six 16-bit words from byte 3 follow. Bytes 15 to 19 are not read.
    w.OnOff = d[2];
    w.Hpos = d.U16(3);
    w.Vpos = d.U16(5);
    w.Hact = d.U16(7);
    w.Vact = d.U16(9);
    w.Horg = d.U16(11);
    w.Vorg = d.U16(13);
    in.picture[9] = d[20];
    in.picture[Led::kPicContrast] = d[21];
    in.picture[Led::kPicSaturation] = d[22];
    in.picture[Led::kPicSharpness] = d[23];
    in.picture[Led::kPicHue] = d[24];
    in.picture[17] = d[25];
}

// The single layer shows the input the device reports; every other cell shows no signal.
void Analyze_LED_256_Mdata::OnInputSignal(const Wire::Reader &d)
{
    using namespace LedCode;
    const int i = d[0];
    qCDebug(lcLed) << "PC2_USR_REQUEST_INPUT_SIGNAL" << i;
    if (!IsInput(i)) {
        qCWarning(lcLed) << metaObject()->className() << "input report out of range:" << i;
        return;
    }
    // A failed kind change stops before anything is stored or refreshed.
    if (!SetInputKind(i, i))
        return;
    InputData_ST &in = m_state->inputs[i];
    in.id = i;
    // Any nonzero byte is stored as 1.
    in.signal = d[1] != 0 ? 1 : 0;
    in.Hact = d.U16(2);
    in.Vact = d.U16(4);
    in.Freq = d.U16(6);
    in.signalInfo = d[8];
    // The report also moves the layer to this input.
    m_state->layers[0].inputEm = DWORD(i);
    InputSrcInfo_ST cell = InputSrcInfoOf(i, in, i);
    Fresh(FreshInput, FreshInputSource, &cell);
    int input = i;
    Fresh(FreshInput, FreshInputLayer, &input);
    Fresh(FreshLayer, FreshLayerSwitched, &input);
    // The other cells show no signal; their stored timings stay.
    for (int j = 0; j < profile().inputs; ++j) {
        if (j == i)
            continue;
        // A default-built record is passed, so with five inputs and a report for input 2, cells 0,
        // 1, 3 and 4 show no signal.
        InputSrcInfo_ST other = InputSrcInfoOf(j, InputData_ST(), j);
        Fresh(FreshInput, FreshInputSource, &other);
    }
}

void Analyze_LED_256_Mdata::OnInputEdid(const Wire::Reader &d)
{
    const unsigned int id = d[0];
    for (int i = 0; i < profile().inputs; ++i) {
        InputData_ST &in = m_state->inputs[i];
        // Records with a negative id never match. Byte 31 goes to every record whose id matches
        // byte 0, before the shared handling runs.
        if (in.id >= 0 && unsigned(in.id) == id)
            in.edidInfo = d[31];
    }
    Analyze_LED_Mdata::OnInputEdid(d);
}

// Words 0 to 2 of the output; the layer fills the new output.
void Analyze_LED_256_Mdata::OnOutputWords(const Wire::Reader &d)
{
    // Only the first three words are read, at byte offsets 0, 2 and 4; any further output words
    // stay as they were.
    for (int k = 0; k < 3; ++k)
        m_state->outputWords[k] = d.U16(2 * k);
    FillOutput();
    WORD copy[Led::kOutputWords];
    // The refresh is given a copy of the whole word array, not a pointer into m_state.
    std::memcpy(copy, m_state->outputWords, sizeof copy);
    Fresh(LedCode::FreshOutput, LedCode::FreshSub0, copy);
    FreshLayerRecord();
}

void Analyze_LED_256_Mdata::ResetInputCells()
{
    for (int i = 0; i < profile().inputs; ++i) {
        InputData_ST &in = m_state->inputs[i];
        in.id = i;
        in.signal = 0;
        // Unlike OnInputSignal, a failed kind change here does not stop the cell's refresh.
        SetInputKind(i, i);
        InputSrcInfo_ST cell = InputSrcInfoOf(i, in, i);
        Fresh(LedCode::FreshInput, LedCode::FreshInputSource, &cell);
    }
}

LED_256_MData::LED_256_MData(QString ip, const BYTE *mac, unsigned int machineType,
                             unsigned int machineId)
    : LED_MData(Led::Led256Profile(), ip, mac, machineType, machineId)
{
    // The analyzer gets a pointer to this record's own state block, so both read and write the
    // same data.
    Init(new Analyze_LED_256_Mdata(ip, &state()));
}

LED_256_MData::~LED_256_MData() = default;

void LED_256_MData::ClearInputTiming()
{
    LED_MData::ClearInputTiming();
    // Nothing is reset if no analyzer is set.
    if (Analyze_LED_256_Mdata *a = analyzer())
        a->ResetInputCells();
}

Analyze_LED_256_Mdata *LED_256_MData::analyzer() const
{
    // The downcast holds because the constructor gives Init an Analyze_LED_256_Mdata.
    return static_cast<Analyze_LED_256_Mdata *>(LED_MData::analyzer());
}
