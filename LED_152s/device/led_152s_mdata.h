#ifndef LED_152S_MDATA_H
#define LED_152S_MDATA_H

#include "analyze_led_mdata.h"
#include "led_mdata.h"

// The state block of an LED_152s device: the shared LED block, of which the profile uses
// four layers, six inputs and ten presets.
using LED152sData_ST = LedState_ST;

// The analyzer of the LED_152s devices.
class Analyze_LED_152s_Mdata : public Analyze_LED_Mdata
{
    Q_OBJECT
public:
    Analyze_LED_152s_Mdata(const QString &ip, LED152sData_ST *state, QObject *parent = nullptr);
    ~Analyze_LED_152s_Mdata() override;
};

// One LED_152s device (machine ids 5 to 12 and 15).
class LED_152s_MData : public LED_MData
{
public:
    LED_152s_MData(QString ip, const BYTE *mac, unsigned int machineType,
                   unsigned int machineId);
    ~LED_152s_MData() override;

    Analyze_LED_152s_Mdata *analyzer() const;
};

#endif // LED_152S_MDATA_H
