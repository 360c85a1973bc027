#ifndef LEDVIEWMODEL_H
#define LEDVIEWMODEL_H

#include <QRect>
#include <QString>

#include "kavtypes.h"
#include "viewmodel.h"

// The relay between an LED plug-in's model, its view and the host's connection points: page
// requests go down to the model, the selected device's refreshes and the selection come up
// to the view, commands go out to the communication hub, replies come in from it. Each
// On_<signal> slot re-emits that signal with the same arguments.
class LedViewModel : public ViewModel
{
    Q_OBJECT
public:
    explicit LedViewModel(QObject *parent = nullptr);
    ~LedViewModel() override;

    // Connects through the model's connection points; a null model binds nothing.
    void Bind(Model *model) override;
    // Every point is owned by the view model itself.
    QObject *GetObject(unsigned int point) override;
    const char *GetSignature(unsigned int point) override;

    // The selected device's state again, for a page the view has just built; its refreshes
    // arrive before this returns.
    void ReplayState() override;

signals:
    void SigFreshViewData(unsigned int Type, unsigned int subType, void *Data);
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    void SigFreshLayer(unsigned int layerId, unsigned int inputEm, bool OnOff, unsigned int Hs,
                       unsigned int Vs, unsigned int Hact, unsigned int Vact, bool zoom_OnOff,
                       unsigned int zoom_Hs, unsigned int zoom_Vs, unsigned int zoom_hact,
                       unsigned int zoom_vact, unsigned int zoom_hOrg, unsigned int zoom_vOrg,
                       QString inputStr);
    void SigFreshInput(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                       unsigned int Freq, QString inputStr);
    void SigFreshOutput(unsigned int Hact, unsigned int Vact);
    void SigLayerPicColor(unsigned int layerId, bool OnOff, unsigned int PresetId,
                          unsigned int KeyHR, unsigned int KeyHG, unsigned int KeyHB,
                          unsigned int KeyLR, unsigned int KeyLG, unsigned int KeyLB,
                          unsigned int Brightness, unsigned int Contrast, unsigned int RGain,
                          unsigned int GGain, unsigned int BGain, unsigned int RGBRange,
                          unsigned int ColorTemp);
    void SigInputEdid(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                      unsigned int Freq, unsigned int Hblank, unsigned int Vblank);
    void SigPresetInfo(bool *presetValid);
    void SigSendCmd(QString ipAddr, WORD cmdType, BYTE *data);
    void SigSendUdpLongCmd(WORD cmdType, BYTE *cmdParam, BYTE totalIdx, QString destIp);
    void SigFreshLayerUI(unsigned int layerId);
    void SigFreshInputSrcUI(unsigned int inputEm);
    void SigSelectMachineTitle(QString titleStr);
    void SigSelectMachineUI(unsigned int machineId);
    void SigChangeLayerPos(int LayerID, QRect layerRc, bool bSendCmd);
    void SigOnOffLayer(int LayerId, bool bOnOff);
    void SigChangeLayerZoom(int layerId, QRect ZoomRc, unsigned int zoom_hOrg,
                            unsigned int zoom_vOrg, bool bSendCmd);
    void SigLayerZoomOnOff(int layer, bool bOnOff);
    void SigChangeLayerInputSrc(int LayerId, unsigned int inputEm);
    void SigChangeInputEdid(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                            unsigned int Freq, unsigned int Hblank, unsigned int Vblank);
    void SigCalInputEdid(unsigned int inputEm, unsigned int Value, unsigned int Type);
    void SigSaveLoadPreset(int presetId, int type);
    void SigChangeLayerPicColor(unsigned int layerId, unsigned int Brightness,
                                unsigned int Contrast, unsigned int RGain, unsigned int GGain,
                                unsigned int BGain, unsigned int RGBRange, unsigned int ColorTemp);
    void sigLanguageChange(LANGUAGE_TYPE LanguageType);
    void sigHideChecked(bool bchecked);

public slots:
    void On_sigHideChecked(bool bchecked);
    void On_SigFreshViewData(unsigned int Type, unsigned int subType, void *Data);
    void On_SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    void On_SigFreshLayer(unsigned int layerId, unsigned int inputEm, bool OnOff, unsigned int Hs,
                          unsigned int Vs, unsigned int Hact, unsigned int Vact, bool zoom_OnOff,
                          unsigned int zoom_Hs, unsigned int zoom_Vs, unsigned int zoom_hact,
                          unsigned int zoom_vact, unsigned int zoom_hOrg, unsigned int zoom_vOrg,
                          QString inputStr);
    void On_SigFreshInput(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                          unsigned int Freq, QString inputStr);
    void On_SigFreshOutput(unsigned int Hact, unsigned int Vact);
    void On_SigLayerPicColor(unsigned int layerId, bool OnOff, unsigned int PresetId,
                             unsigned int KeyHR, unsigned int KeyHG, unsigned int KeyHB,
                             unsigned int KeyLR, unsigned int KeyLG, unsigned int KeyLB,
                             unsigned int Brightness, unsigned int Contrast, unsigned int RGain,
                             unsigned int GGain, unsigned int BGain, unsigned int RGBRange,
                             unsigned int ColorTemp);
    void On_SigInputEdid(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                         unsigned int Freq, unsigned int Hblank, unsigned int Vblank);
    void On_SigPresetInfo(bool *presetValid);
    void On_SigSendCmd(QString ipAddr, WORD cmdType, BYTE *data);
    void On_SendUdpLongCmd(WORD cmdType, BYTE *cmdParam, BYTE totalIdx, QString destIp);
    void On_SigFreshLayerUI(unsigned int layerId);
    void On_SigFreshInputSrcUI(unsigned int inputEm);
    void On_SigSelectMachineTitle(QString titleStr);
    void On_SigSelectMachineUI(unsigned int machineId);
    void On_SigChangeLayerPos(int LayerID, QRect layerRc, bool bSendCmd);
    void On_SigOnOffLayer(int LayerId, bool bOnOff);
    void On_SigChangeLayerZoom(int layerId, QRect ZoomRc, unsigned int zoom_hOrg,
                               unsigned int zoom_vOrg, bool bSendCmd);
    void On_SigLayerZoomOnOff(int layer, bool bOnOff);
    void On_SigChangeLayerInputSrc(int LayerId, unsigned int inputEm);
    void On_SigChangeInputEdid(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                               unsigned int Freq, unsigned int Hblank, unsigned int Vblank);
    void On_SigCalInputEdid(unsigned int inputEm, unsigned int Value, unsigned int Type);
    void On_SigSaveLoadPreset(int presetId, int type);
    void On_SigChangeLayerPicColor(unsigned int layerId, unsigned int Brightness,
                                   unsigned int Contrast, unsigned int RGain, unsigned int GGain,
                                   unsigned int BGain, unsigned int RGBRange,
                                   unsigned int ColorTemp);
    void On_sigLanguageChange(LANGUAGE_TYPE LanguageType);
    // Announcements go to the model directly; nothing to do here.
    void On_SigMachineIPEvent(QString ipAddr, BYTE *macAddr, unsigned int machineType,
                              unsigned int machineId);
    // A reply of a device the model does not know is dropped. The bytes are valid only
    // during the call.
    void On_SigMachineData(QString ipAddr, DWORD cmdType, BYTE *buff);
    // A command the link gave up unacknowledged, to the device's record (a caption chunk ends
    // its transfer). The bytes are valid only during the call.
    void On_SigCmdDiscarded(QString ipAddr, DWORD cmdType, BYTE *buff);
    // A command the device acknowledged, to its record (a change it took counts as its).
    void On_SigCmdAcknowledged(QString ipAddr, DWORD cmdType, BYTE *buff);
    // The device at that address ended its answer to an inquiry: the console holds its state.
    void On_SigUIRefreshRequstCmdEnd(QString ipAddr);

private:
    // Connects the model's point to this object's member text, or this object's signal to
    // the model's point; a failure is logged.
    void ConnectFromModel(unsigned int point, const char *member);
    void ConnectToModel(const char *signal, unsigned int point);
};

#endif // LEDVIEWMODEL_H
