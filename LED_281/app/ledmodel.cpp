/*
 * Keeps the LED processors found on the network as records and routes traffic between them and the
 * pages. Each announcement either moves a known record to a new ip or becomes a new record of the
 * kind the descriptor picks. Each record's analyzer is then wired to this model, which passes
 * device refreshes to the pages only for the selected device. Page requests go the other way, to
 * the selected record. Selection and search both change which records exist or are selected, so
 * they decide where all later traffic goes.
 */
#include "ledmodel.h"

#include "analyze_led_mdata.h"
#include "led_mdata.h"
#include "ledlog.h"
#include "ledpoints.h"

LedModel::LedModel(const LedPluginInfo &info, QObject *parent)
    : Model(parent)
    , m_info(info)
{
}

LedModel::~LedModel() = default;

void LedModel::AddMachine(QString ip, const BYTE *mac, unsigned int machineType,
                          unsigned int machineId)
{
    // A MAC already in the list only moves its record, so a device that changes ip keeps its one
    // record and its state. Its type and id are not checked again.
    if (MoveToIp(ip, mac))
        return;
    // The first record kind whose profile serves the pair decides the record. When no kind does,
    // as for an id that neither LED_281 profile serves, the announcement is dropped and no record
    // is made.
    const LedRecordKind *kind = m_info.RecordFor(machineType, machineId);
    if (!kind)
        return;
    LED_MData *record = kind->make(ip, mac, machineType, machineId);
    // The analyzer's signals are wired before the record joins the list, so the record never sits
    // in the list unwired.
    ConnectAnalyzer(record);
    AppendMachine(record);
    record->ClearInputTiming();
    qCDebug(lcLed) << m_info.name << "device" << machineId << "found at" << ip;
}

void LedModel::ConnectAnalyzer(LED_MData *record)
{
    // Each of these signals carries the sending device's ip. The generic refresh uses it to filter
    // by selection, and the typed ones drop it.
    Analyze_LED_Mdata *a = record->analyzer();
    connect(a, &Analyze_LED_Mdata::SigFreshViewData, this, &LedModel::On_SigFreshViewData);
    connect(a, &Analyze_LED_Mdata::SigFreshLayer, this, &LedModel::On_SigFreshLayer);
    connect(a, &Analyze_LED_Mdata::SigFreshInput, this, &LedModel::On_SigFreshInput);
    connect(a, &Analyze_LED_Mdata::SigFreshOutput, this, &LedModel::On_SigFreshOutput);
    connect(a, &Analyze_LED_Mdata::SigLayerPicColor, this, &LedModel::On_SigLayerPicColor);
    connect(a, &Analyze_LED_Mdata::SigInputEdid, this, &LedModel::On_SigInputEdid);
    connect(a, &Analyze_LED_Mdata::SigPresetInfo, this, &LedModel::On_SigPresetInfo);
    connect(a, &Analyze_LED_Mdata::SigSendCmd, this, &LedModel::On_SigSendCmd);
    connect(a, &Analyze_LED_Mdata::SigSendUdpLongCmd, this, &LedModel::On_SigSendUdpLongCmd);
}

QObject *LedModel::GetObject(unsigned int)
{
    return this;
}

const char *LedModel::GetSignature(unsigned int point)
{
    return LedPoints::ModelSignature(point);
}

void LedModel::ReplayState()
{
    // The static_cast holds for records added through AddMachine, since every record kind's make
    // returns an LED_MData. With nothing selected, nothing is replayed.
    if (auto *selected = static_cast<LED_MData *>(FirstSelected()))
        selected->analyzer()->ReplayState();
}

void LedModel::On_SigFreshViewData(unsigned int Type, unsigned int subType, void *Data,
                                   QString ipAddr)
{
    // A caption transfer belongs to the device it went to: the page follows it to its end
    // whichever device is selected now.
    const bool transfer = Type == LedCode::FreshCaption
        && (subType == LedCode::FreshCaptionSent || subType == LedCode::FreshCaptionDone
            || subType == LedCode::FreshCaptionFailed);
    // Suppose device A is selected and device B reports a finished caption transfer: that refresh
    // still reaches the pages, while any other refresh from B is dropped. With nothing selected,
    // refreshes pass only when the descriptor sets refreshWhileNoneSelected, and LED_281 does not
    // set it.
    if (transfer || IsSelectedIp(ipAddr) || (m_info.refreshWhileNoneSelected && !FirstSelected()))
        emit SigFreshViewData(Type, subType, Data);
}

void LedModel::On_SigFreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    MachineData *selected = FirstSelected();
    // After this answer the request does not return here. It still falls through to the selected
    // device at the end of the method.
    if (Type == LedCode::ReqProject && subType == LedCode::ReqProjectDeviceKnown) {
        // The project page may talk to a processor only when one is selected: a listed
        // device the operator has not chosen would take the request nowhere.
        if (Data)
            *static_cast<bool *>(Data) = selected != nullptr;
        else
            qCWarning(lcLed) << "LedModel::On_SigFreshUI: (3, 14) without an answer field";
    }
    // The selected record is also in Machines(), so it hears the cancel once. The early return
    // keeps it from hearing a second copy.
    if (Type == LedCode::ReqCaption && subType == LedCode::ReqCaptionCancel) {
        // The transfer may run on a device selected before this one: every device hears the
        // cancel, and the one running that transfer stops.
        for (MachineData *record : Machines())
            record->FreshUI(Type, subType, Data);
        return;
    }
    if (selected)
        selected->FreshUI(Type, subType, Data);
}

void LedModel::On_SigMachineIpInfo(QString ipAddr, BYTE *macAddr, unsigned int machineType,
                                   unsigned int machineId)
{
    AddMachine(ipAddr, macAddr, machineType, machineId);
}

void LedModel::On_SigSelectMachine(QString ipAddr)
{
    // The callback runs for each record that matches the ip. Title, page id and plug-in pair are
    // emitted in that order. type and id start at 0, so a record whose GetType sets nothing
    // announces 0.
    SelectByIp(ipAddr, [this](MachineData *record) {
        unsigned int type = 0;
        unsigned int id = 0;
        record->GetType(type, id);
        emit SigSelectMachineTitle(record->GetName());
        emit SigSelectMachineUI(id);
        emit SigSelectPlugin(type, id);
    });
    // The pages still show what the processor selected before told them, and an edit sends
    // what a page shows: they forget every other processor's values and show this one's, as
    // far as the console holds them.
    ShowSelected();
}

void LedModel::On_SigSearchMachine()
{
    // Every record goes here, the selected one included. The next announcements rebuild the list.
    ClearMachines();
}

void LedModel::On_SigFreshLayer(unsigned int layerId, unsigned int inputEm, unsigned int OnOff,
                                unsigned int Hs, unsigned int Vs, unsigned int Hact,
                                unsigned int Vact, unsigned int zoom_OnOff, unsigned int zoom_Hs,
                                unsigned int zoom_Vs, unsigned int zoom_hact,
                                unsigned int zoom_vact, unsigned int zoom_hOrg,
                                unsigned int zoom_vOrg, QString inputStr, QString)
{
    // Each nonzero switch becomes true, so an OnOff of 2 still means on. The trailing ip is
    // discarded.
    emit SigFreshLayerS(layerId, inputEm, OnOff != 0, Hs, Vs, Hact, Vact, zoom_OnOff != 0, zoom_Hs,
                        zoom_Vs, zoom_hact, zoom_vact, zoom_hOrg, zoom_vOrg, inputStr);
}

void LedModel::On_SigFreshInput(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                                unsigned int Freq, QString inputStr, QString)
{
    emit SigFreshInput(inputEm, Hact, Vact, Freq, inputStr);
}

void LedModel::On_SigFreshOutput(unsigned int Hact, unsigned int Vact, QString)
{
    emit SigFreshOutput(Hact, Vact);
}

void LedModel::On_SigLayerPicColor(unsigned int layerId, bool OnOff, unsigned int PresetId,
                                   unsigned int KeyHR, unsigned int KeyHG, unsigned int KeyHB,
                                   unsigned int KeyLR, unsigned int KeyLG, unsigned int KeyLB,
                                   unsigned int Brightness, unsigned int Contrast,
                                   unsigned int RGain, unsigned int GGain, unsigned int BGain,
                                   unsigned int RGBRange, unsigned int ColorTemp, QString)
{
    emit SigLayerPicColor(layerId, OnOff, PresetId, KeyHR, KeyHG, KeyHB, KeyLR, KeyLG, KeyLB,
                          Brightness, Contrast, RGain, GGain, BGain, RGBRange, ColorTemp);
}

void LedModel::On_SigInputEdid(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                               unsigned int Freq, unsigned int Hblank, unsigned int Vblank,
                               QString)
{
    emit SigInputEdid(inputEm, Hact, Vact, Freq, Hblank, Vblank);
}

void LedModel::On_SigPresetInfo(bool *presetValid, QString)
{
    emit SigPresetInfo(presetValid);
}

// These typed requests are received and ignored. Requests that change a device travel through
// On_SigFreshUI.
void LedModel::On_SigFreshLayerUI(unsigned int) {}
void LedModel::On_SigFreshInputSrcUI(unsigned int) {}
void LedModel::On_SigChangeLayerPos(int, QRect, bool) {}
void LedModel::On_SigOnOffLayer(int, bool) {}
void LedModel::On_SigChangeLayerZoom(int, QRect, unsigned int, unsigned int, bool) {}
void LedModel::On_SigLayerZoomOnOff(int, bool) {}
void LedModel::On_SigChangeLayerInputSrc(int, unsigned int) {}
void LedModel::On_SigChangeInputEdid(unsigned int, unsigned int, unsigned int, unsigned int,
                                     unsigned int, unsigned int) {}
void LedModel::On_SigCalInputEdid(unsigned int, unsigned int, unsigned int) {}
void LedModel::On_SigSaveLoadPreset(int, int) {}
void LedModel::On_SigChangeLayerPicColor(unsigned int, unsigned int, unsigned int, unsigned int,
                                         unsigned int, unsigned int, unsigned int, unsigned int) {}

void LedModel::On_SigSendCmd(QString ipAddr, WORD cmdType, BYTE *data)
{
    // Unlike the refreshes, commands keep their ip, because the receiver needs it as the
    // destination. The data pointer is passed on unchanged.
    emit SigSendCmd(ipAddr, cmdType, data);
}

void LedModel::On_SigSendUdpLongCmd(WORD cmdType, BYTE *cmdParam, BYTE totalIdx, QString destIp)
{
    emit SigSendUdpLongCmd(cmdType, cmdParam, totalIdx, destIp);
}
