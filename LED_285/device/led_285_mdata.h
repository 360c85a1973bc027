#ifndef LED_285_MDATA_H
#define LED_285_MDATA_H

#include "analyze_led_mdata.h"
#include "led_mdata.h"

// The state block of an LED_285 device: the shared LED block, of which the profile uses six
// layers and five inputs (four and six on the LED_335plus_B models) and ten presets.
using LED285Data_ST = LedState_ST;

// The analyzer of the LED_285 devices, over the profile of its device's machine id.
class Analyze_LED_285_Mdata : public Analyze_LED_Mdata
{
    Q_OBJECT
public:
    Analyze_LED_285_Mdata(const LedProfile &profile, const QString &ip, LED285Data_ST *state,
                          QObject *parent = nullptr);
    ~Analyze_LED_285_Mdata() override;
};

// One device of the LED_285 sources. Its machine id chooses its profile: the devices of one
// build differ in their limits, not in their classes.
class LED_285_MData : public LED_MData
{
public:
    LED_285_MData(QString ip, const BYTE *mac, unsigned int machineType,
                  unsigned int machineId);
    ~LED_285_MData() override;

    // The first of the family's profiles that serves the pair; for a pair none serves (no
    // record is made for one), the plain LED_285 profile.
    static const LedProfile &ProfileFor(unsigned int machineType, unsigned int machineId);

    Analyze_LED_285_Mdata *analyzer() const;
};

#endif // LED_285_MDATA_H
