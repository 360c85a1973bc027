#ifndef LED_256_MDATA_H
#define LED_256_MDATA_H

#include "analyze_led_mdata.h"
#include "led_mdata.h"

namespace Led {

// The one-layer, five-input LED_256 devices (machine ids 30 and 31), whose layer window and
// picture go with the input the layer shows.
const LedProfile &Led256Profile();

} // namespace Led

// The state block of an LED_256 device: the shared LED block, of which the profile uses one
// layer, five inputs with their windows and picture blocks, and ten presets.
using LED256Data_ST = LedState_ST;

// The analyzer of the LED_256 devices.
class Analyze_LED_256_Mdata : public Analyze_LED_Mdata
{
    Q_OBJECT
public:
    Analyze_LED_256_Mdata(const QString &ip, LED256Data_ST *state, QObject *parent = nullptr);
    ~Analyze_LED_256_Mdata() override;

    // Input i becomes kind i without a signal, and the pages hear of each of the five cells.
    void ResetInputCells();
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
