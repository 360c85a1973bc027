#ifndef LEDMODEL_H
#define LEDMODEL_H

#include <QRect>
#include <QString>

#include "kavtypes.h"
#include "ledplugininfo.h"
#include "model.h"

class LED_MData;

// The LED processors of one plug-in that the console found, which one the operator selected,
// the relay of page requests to it and of its refreshes back to the pages. The plug-in's
// descriptor says which announcements become records and of which kind.
//
// Records dropped by a search are cut off at once: no reply, refresh or request reaches them
// afterwards, and they are deleted once nothing of theirs runs any more (Model).
class LedModel : public Model
{
    Q_OBJECT
public:
    explicit LedModel(const LedPluginInfo &info, QObject *parent = nullptr);
    ~LedModel() override;

    // A known MAC moves its record to the new ip; otherwise a record of the kind the
    // descriptor gives the announcement, or nothing.
    void AddMachine(QString ip, const BYTE *mac, unsigned int machineType,
                    unsigned int machineId) override;
    // Every point is owned by the model itself.
    QObject *GetObject(unsigned int point) override;
    const char *GetSignature(unsigned int point) override;

    // The selected device's state to the pages again, for a page built after it came in. At a
    // selection every page shows the device selected now and no other (ShowSelected).
    void ReplayState();

    const LedPluginInfo &Info() const { return m_info; }

signals:
    void SigSelectPlugin(unsigned int machineType, unsigned int machineId);
    void SigFreshViewData(unsigned int Type, unsigned int subType, void *Data);
    void SigMachineIPEvent(QString ipAddr, BYTE *macAddr, unsigned int machineType,
                           unsigned int machineId);
    void SigMachineDataFresh(WORD cmdType, QString ipAddr);
    void SigFreshLayerS(unsigned int layerId, unsigned int inputEm, bool OnOff, unsigned int Hs,
                        unsigned int Vs, unsigned int Hact, unsigned int Vact, bool zoom_OnOff,
                        unsigned int zoom_Hs, unsigned int zoom_Vs, unsigned int zoom_hact,
                        unsigned int zoom_vact, unsigned int zoom_hOrg, unsigned int zoom_vOrg,
                        QString inputStr);
    void SigFreshInput(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                       unsigned int Freq, QString inputStr);
    void SigFreshOutput(unsigned int Hact, unsigned int Vact);
    void SigSelectMachineTitle(QString titleStr);
    void SigSelectMachineUI(unsigned int machineId);
    void SigLayerPicColor(unsigned int layerId, bool OnOff, unsigned int PresetId,
                          unsigned int KeyHR, unsigned int KeyHG, unsigned int KeyHB,
                          unsigned int KeyLR, unsigned int KeyLG, unsigned int KeyLB,
                          unsigned int Brightness, unsigned int Contrast, unsigned int RGain,
                          unsigned int GGain, unsigned int BGain, unsigned int RGBRange,
                          unsigned int ColorTemp);
    void SigInputEdid(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                      unsigned int Freq, unsigned int Hblank, unsigned int Vblank);
    void SigPresetInfo(bool *presetValid);
    void SigChangeLayerPos(int LayerID, QRect layerRc, bool bSendCmd);
    void SigOnOffLayer(int LayerId, bool bOnOff);
    void SigSendCmd(QString ipAddr, WORD cmdType, BYTE *data);
    void SigSendUdpLongCmd(WORD cmdType, BYTE *cmdParam, BYTE totalIdx, QString destIp);

public slots:
    // Forwarded only when the device of that ip is the selected one (or, where the
    // descriptor says so, while none is); the news of a caption transfer from any device.
    void On_SigFreshViewData(unsigned int Type, unsigned int subType, void *Data, QString ipAddr);
    // To the first selected device; dropped while none is. (3, 14) is answered first, in the
    // bool at Data: whether a device is selected. A caption cancel goes to every device.
    void On_SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    void On_SigMachineIpInfo(QString ipAddr, BYTE *macAddr, unsigned int machineType,
                             unsigned int machineId);
    // Every record of that ip is selected and announced (title, page, plug-in); every other
    // record is deselected. The pages then forget every other device's values and show the
    // selected one's, as far as the console holds them.
    void On_SigSelectMachine(QString ipAddr);
    // A new search: the device list is emptied.
    void On_SigSearchMachine();

    // The analyzers' typed news, passed on without the ip; nothing listens to them.
    void On_SigFreshLayer(unsigned int layerId, unsigned int inputEm, unsigned int OnOff,
                          unsigned int Hs, unsigned int Vs, unsigned int Hact, unsigned int Vact,
                          unsigned int zoom_OnOff, unsigned int zoom_Hs, unsigned int zoom_Vs,
                          unsigned int zoom_hact, unsigned int zoom_vact, unsigned int zoom_hOrg,
                          unsigned int zoom_vOrg, QString inputStr, QString IpAddr);
    void On_SigFreshInput(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                          unsigned int Freq, QString inputStr, QString IpAddr);
    void On_SigFreshOutput(unsigned int Hact, unsigned int Vact, QString IpAddr);
    void On_SigLayerPicColor(unsigned int layerId, bool OnOff, unsigned int PresetId,
                             unsigned int KeyHR, unsigned int KeyHG, unsigned int KeyHB,
                             unsigned int KeyLR, unsigned int KeyLG, unsigned int KeyLB,
                             unsigned int Brightness, unsigned int Contrast, unsigned int RGain,
                             unsigned int GGain, unsigned int BGain, unsigned int RGBRange,
                             unsigned int ColorTemp, QString IpAddr);
    void On_SigInputEdid(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                         unsigned int Freq, unsigned int Hblank, unsigned int Vblank,
                         QString IpAddr);
    void On_SigPresetInfo(bool *presetValid, QString IpAddr);

    // Requests that take effect come through On_SigFreshUI; these typed ones do nothing.
    void On_SigFreshLayerUI(unsigned int layerId);
    void On_SigFreshInputSrcUI(unsigned int inputEm);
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

    void On_SigSendCmd(QString ipAddr, WORD cmdType, BYTE *data);
    void On_SigSendUdpLongCmd(WORD cmdType, BYTE *cmdParam, BYTE totalIdx, QString destIp);

private:
    void ConnectAnalyzer(LED_MData *record);

    const LedPluginInfo &m_info;
};

#endif // LEDMODEL_H
