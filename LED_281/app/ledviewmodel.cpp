/*
 * Implements the relay that sits between an LED plug-in's model and its view. Bind hands the model
 * to the base ViewModel, then joins each connection point named by ConnectionPoint or LedPoints.
 * Some points run from a model signal into one of this object's slots, others from one of this
 * object's signals into a model slot. A point that cannot be joined is logged and skipped, so
 * binding still finishes. Most On_ slots re-emit their same-named signal unchanged. Device
 * replies, discards, acknowledgements and inquiry ends go instead to the base class's Relay
 * methods.
 */
#include "ledviewmodel.h"

#include "connectionpoints.h"
#include "ledlog.h"
#include "ledmodel.h"
#include "ledpoints.h"

LedViewModel::LedViewModel(QObject *parent)
    : ViewModel(parent)
{
}

LedViewModel::~LedViewModel() = default;

void LedViewModel::Bind(Model *model)
{
    using namespace ConnectionPoint;
    using namespace LedPoints;
    // The base Bind runs first, and it runs even for a null model.
    ViewModel::Bind(model);
    // Both connect helpers call through m_pModel without a null check, so a null model must stop
    // here before any connection is attempted.
    if (!model)
        return;
    // These points join a model signal to one of this object's On_ slots, and that slot re-emits
    // the signal toward the view. Refresh data and the selected device's title and id travel this
    // way.
    ConnectFromModel(FreshViewData, SLOT(On_SigFreshViewData(unsigned int, unsigned int, void *)));
    // The view's SigFreshUI request, re-emitted from On_SigFreshUI, goes down to the model's
    // FreshUIRequest point.
    ConnectToModel(SIGNAL(SigFreshUI(unsigned int, unsigned int, void *)), FreshUIRequest);
    ConnectFromModel(SelectMachineTitle, SLOT(On_SigSelectMachineTitle(QString)));
    ConnectFromModel(SelectMachineUI, SLOT(On_SigSelectMachineUI(unsigned int)));
    // The layer, input EDID, preset and picture-colour requests all run the same way, from this
    // object's signal to the model's slot. Each signature must match the text the model gives for
    // that point, or connect fails and only a warning is logged.
    ConnectToModel(SIGNAL(SigChangeLayerPos(int, QRect, bool)), ChangeLayerPos);
    ConnectToModel(SIGNAL(SigOnOffLayer(int, bool)), OnOffLayer);
    ConnectToModel(SIGNAL(SigChangeLayerZoom(int, QRect, unsigned int, unsigned int, bool)),
                   ChangeLayerZoom);
    ConnectToModel(SIGNAL(SigLayerZoomOnOff(int, bool)), LayerZoomOnOff);
    ConnectToModel(SIGNAL(SigChangeLayerInputSrc(int, unsigned int)), ChangeLayerInputSrc);
    ConnectToModel(SIGNAL(SigChangeInputEdid(unsigned int, unsigned int, unsigned int,
                                             unsigned int, unsigned int, unsigned int)),
                   ChangeInputEdid);
    ConnectToModel(SIGNAL(SigCalInputEdid(unsigned int, unsigned int, unsigned int)), CalInputEdid);
    ConnectToModel(SIGNAL(SigSaveLoadPreset(int, int)), SaveLoadPreset);
    ConnectToModel(SIGNAL(SigChangeLayerPicColor(unsigned int, unsigned int, unsigned int,
                                                 unsigned int, unsigned int, unsigned int,
                                                 unsigned int, unsigned int)),
                   ChangeLayerPicColor);
    // The model's outgoing commands are passed on through On_SigSendCmd and On_SendUdpLongCmd,
    // which re-emit SigSendCmd and SigSendUdpLongCmd.
    ConnectFromModel(SendCmd, SLOT(On_SigSendCmd(QString, WORD, BYTE *)));
    ConnectFromModel(SendUdpLongCmd, SLOT(On_SendUdpLongCmd(WORD, BYTE *, BYTE, QString)));
}

// Asks the model which object owns the point and what signal text it has. A null object, null text
// or failed connect leaves that one point unconnected and logs its id; later points are still
// tried.
void LedViewModel::ConnectFromModel(unsigned int point, const char *member)
{
    QObject *sender = m_pModel->GetObject(point);
    const char *signal = m_pModel->GetSignature(point);
    if (!sender || !signal || !connect(sender, signal, this, member))
        qCWarning(lcLed) << "LedViewModel::Bind: model point" << point << "not connected";
}

// Mirrors ConnectFromModel, except that the model's object is the receiver and its text is the
// slot.
void LedViewModel::ConnectToModel(const char *signal, unsigned int point)
{
    QObject *receiver = m_pModel->GetObject(point);
    const char *slot = m_pModel->GetSignature(point);
    if (!receiver || !slot || !connect(this, signal, receiver, slot))
        qCWarning(lcLed) << "LedViewModel::Bind: model point" << point << "not connected";
}

// The point is ignored because every point this view model offers belongs to this object.
QObject *LedViewModel::GetObject(unsigned int)
{
    return this;
}

// The signature text comes from the LedPoints table for that point id.
const char *LedViewModel::GetSignature(unsigned int point)
{
    return LedPoints::ViewModelSignature(point);
}

// qobject_cast yields null when m_pModel is null or not an LedModel, and then nothing is replayed.
// The refreshes the model emits during ReplayState pass back through this object before the call
// returns.
void LedViewModel::ReplayState()
{
    if (auto *model = qobject_cast<LedModel *>(m_pModel))
        model->ReplayState();
}

void LedViewModel::On_sigHideChecked(bool bchecked)
{
    emit sigHideChecked(bchecked);
}

void LedViewModel::On_SigFreshViewData(unsigned int Type, unsigned int subType, void *Data)
{
    emit SigFreshViewData(Type, subType, Data);
}

void LedViewModel::On_SigFreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    emit SigFreshUI(Type, subType, Data);
}

void LedViewModel::On_SigFreshLayer(unsigned int layerId, unsigned int inputEm, bool OnOff,
                                    unsigned int Hs, unsigned int Vs, unsigned int Hact,
                                    unsigned int Vact, bool zoom_OnOff, unsigned int zoom_Hs,
                                    unsigned int zoom_Vs, unsigned int zoom_hact,
                                    unsigned int zoom_vact, unsigned int zoom_hOrg,
                                    unsigned int zoom_vOrg, QString inputStr)
{
    emit SigFreshLayer(layerId, inputEm, OnOff, Hs, Vs, Hact, Vact, zoom_OnOff, zoom_Hs, zoom_Vs,
                       zoom_hact, zoom_vact, zoom_hOrg, zoom_vOrg, inputStr);
}

void LedViewModel::On_SigFreshInput(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                                    unsigned int Freq, QString inputStr)
{
    emit SigFreshInput(inputEm, Hact, Vact, Freq, inputStr);
}

void LedViewModel::On_SigFreshOutput(unsigned int Hact, unsigned int Vact)
{
    emit SigFreshOutput(Hact, Vact);
}

void LedViewModel::On_SigLayerPicColor(unsigned int layerId, bool OnOff, unsigned int PresetId,
                                       unsigned int KeyHR, unsigned int KeyHG, unsigned int KeyHB,
                                       unsigned int KeyLR, unsigned int KeyLG, unsigned int KeyLB,
                                       unsigned int Brightness, unsigned int Contrast,
                                       unsigned int RGain, unsigned int GGain, unsigned int BGain,
                                       unsigned int RGBRange, unsigned int ColorTemp)
{
    emit SigLayerPicColor(layerId, OnOff, PresetId, KeyHR, KeyHG, KeyHB, KeyLR, KeyLG, KeyLB,
                          Brightness, Contrast, RGain, GGain, BGain, RGBRange, ColorTemp);
}

void LedViewModel::On_SigInputEdid(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                                   unsigned int Freq, unsigned int Hblank, unsigned int Vblank)
{
    emit SigInputEdid(inputEm, Hact, Vact, Freq, Hblank, Vblank);
}

// Only the pointer is re-emitted, so receivers read the caller's flags.
void LedViewModel::On_SigPresetInfo(bool *presetValid)
{
    emit SigPresetInfo(presetValid);
}

// Only the pointer is passed on; the bytes stay the caller's buffer.
void LedViewModel::On_SigSendCmd(QString ipAddr, WORD cmdType, BYTE *data)
{
    emit SigSendCmd(ipAddr, cmdType, data);
}

void LedViewModel::On_SendUdpLongCmd(WORD cmdType, BYTE *cmdParam, BYTE totalIdx, QString destIp)
{
    emit SigSendUdpLongCmd(cmdType, cmdParam, totalIdx, destIp);
}

void LedViewModel::On_SigFreshLayerUI(unsigned int layerId)
{
    emit SigFreshLayerUI(layerId);
}

void LedViewModel::On_SigFreshInputSrcUI(unsigned int inputEm)
{
    emit SigFreshInputSrcUI(inputEm);
}

void LedViewModel::On_SigSelectMachineTitle(QString titleStr)
{
    emit SigSelectMachineTitle(titleStr);
}

void LedViewModel::On_SigSelectMachineUI(unsigned int machineId)
{
    emit SigSelectMachineUI(machineId);
}

void LedViewModel::On_SigChangeLayerPos(int LayerID, QRect layerRc, bool bSendCmd)
{
    emit SigChangeLayerPos(LayerID, layerRc, bSendCmd);
}

void LedViewModel::On_SigOnOffLayer(int LayerId, bool bOnOff)
{
    emit SigOnOffLayer(LayerId, bOnOff);
}

void LedViewModel::On_SigChangeLayerZoom(int layerId, QRect ZoomRc, unsigned int zoom_hOrg,
                                         unsigned int zoom_vOrg, bool bSendCmd)
{
    emit SigChangeLayerZoom(layerId, ZoomRc, zoom_hOrg, zoom_vOrg, bSendCmd);
}

void LedViewModel::On_SigLayerZoomOnOff(int layer, bool bOnOff)
{
    emit SigLayerZoomOnOff(layer, bOnOff);
}

void LedViewModel::On_SigChangeLayerInputSrc(int LayerId, unsigned int inputEm)
{
    emit SigChangeLayerInputSrc(LayerId, inputEm);
}

void LedViewModel::On_SigChangeInputEdid(unsigned int inputEm, unsigned int Hact,
                                         unsigned int Vact, unsigned int Freq,
                                         unsigned int Hblank, unsigned int Vblank)
{
    emit SigChangeInputEdid(inputEm, Hact, Vact, Freq, Hblank, Vblank);
}

void LedViewModel::On_SigCalInputEdid(unsigned int inputEm, unsigned int Value, unsigned int Type)
{
    emit SigCalInputEdid(inputEm, Value, Type);
}

void LedViewModel::On_SigSaveLoadPreset(int presetId, int type)
{
    emit SigSaveLoadPreset(presetId, type);
}

void LedViewModel::On_SigChangeLayerPicColor(unsigned int layerId, unsigned int Brightness,
                                             unsigned int Contrast, unsigned int RGain,
                                             unsigned int GGain, unsigned int BGain,
                                             unsigned int RGBRange, unsigned int ColorTemp)
{
    emit SigChangeLayerPicColor(layerId, Brightness, Contrast, RGain, GGain, BGain, RGBRange,
                                ColorTemp);
}

void LedViewModel::On_sigLanguageChange(LANGUAGE_TYPE LanguageType)
{
    emit sigLanguageChange(LanguageType);
}

// The arguments go unused; this slot exists only so the slot can be connected.
void LedViewModel::On_SigMachineIPEvent(QString, BYTE *, unsigned int, unsigned int) {}

// The reply is handed to the base class's RelayReply instead of being re-emitted as a signal.
void LedViewModel::On_SigMachineData(QString ipAddr, DWORD cmdType, BYTE *buff)
{
    RelayReply(ipAddr, cmdType, buff);
}

// The discarded command goes to RelayDiscard with the same address, type and bytes.
void LedViewModel::On_SigCmdDiscarded(QString ipAddr, DWORD cmdType, BYTE *buff)
{
    RelayDiscard(ipAddr, cmdType, buff);
}

// The acknowledged command goes to RelayAcknowledged, which follows the same pattern as the reply
// and discard slots above.
void LedViewModel::On_SigCmdAcknowledged(QString ipAddr, DWORD cmdType, BYTE *buff)
{
    RelayAcknowledged(ipAddr, cmdType, buff);
}

// Only the address is passed on, to RelayInquiryEnd, as the end of that device's inquiry answer.
void LedViewModel::On_SigUIRefreshRequstCmdEnd(QString ipAddr)
{
    RelayInquiryEnd(ipAddr);
}
