#ifndef LED_256_MDATA_H
#define LED_256_MDATA_H

#include "analyze_led_mdata.h"
#include "led_mdata.h"

// The state block of an LED_256 device: the shared LED block, of which the profile uses one
// layer, five inputs with their windows and picture blocks, and ten presets.
using LED256Data_ST = LedState_ST;

// The analyzer of the LED_256 devices. The single layer always fills the output and shows the
// input the device last reported; pictures and windows are the inputs'. Captions, files,
// kinds, EDID and the pushes are the LED core's, driven by the profile.
class Analyze_LED_256_Mdata : public Analyze_LED_Mdata
{
    Q_OBJECT
public:
    Analyze_LED_256_Mdata(const QString &ip, LED256Data_ST *state, QObject *parent = nullptr);
    ~Analyze_LED_256_Mdata() override;

    // Input i becomes kind i without a signal, and the pages hear of each of the five cells.
    void ResetInputCells();

protected:
    // Requests: the input's picture (1), the input query (2, 0), the layer (7) and the
    // input's window (12).
    void OnLayerPicture(unsigned int subType, void *Data) override;
    void OnInputQuery(unsigned int subType, void *Data) override;
    void OnLayerRequest(unsigned int subType, void *Data) override;
    void OnSetting(unsigned int Type, void *Data) override;

    // Replies: the input's window and picture (0x661), its signal (0x613), its EDID with the
    // EDID-info byte (0x619) and the output size (0x631).
    void OnLayerReport(const Wire::Reader &d) override;
    void OnInputSignal(const Wire::Reader &d) override;
    void OnInputEdid(const Wire::Reader &d) override;
    void OnOutputWords(const Wire::Reader &d) override;

private:
    bool IsInput(qint64 index) const;
    // The layer's refresh (0, 1): its switch, input, window and title; no zoom words.
    void FreshLayerRecord();
    // The layer window made the whole output.
    void FillOutput();
    // The input's picture as the picture pages take it (0, 2): bytes 0 to 17.
    void FreshPagePicture(int input);
    // The input query's four refreshes of input record `in`, named `index`.
    void FreshInputRecord(int index, const InputData_ST &in);
};

// One LED_256 device.
class LED_256_MData : public LED_MData
{
public:
    LED_256_MData(QString ip, const BYTE *mac, unsigned int machineType, unsigned int machineId);
    ~LED_256_MData() override;

    // The shared reset, then the five input cells told to the pages with their names.
    void ClearInputTiming() override;

    Analyze_LED_256_Mdata *analyzer() const;
};

#endif // LED_256_MDATA_H
