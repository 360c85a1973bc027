#ifndef LED_G481_MDATA_H
#define LED_G481_MDATA_H

#include "analyze_led_mdata.h"
#include "led_mdata.h"

// The state block of a G481 device: the shared LED block, of which the profile uses four
// layers, nine inputs, twenty presets and the genlock words.
using G481Data_ST = LedState_ST;

// The analyzer of the G481 devices.
class Analyze_LED_G481_Mdata : public Analyze_LED_Mdata
{
    Q_OBJECT
public:
    Analyze_LED_G481_Mdata(const QString &ip, G481Data_ST *state, QObject *parent = nullptr);
    ~Analyze_LED_G481_Mdata() override;

protected:
    // A preset restored from its file goes to the pages and the device; the device's own
    // state stays as it is until the device reports the preset back.
    bool RestorePreset(const QString &path) override;
};

// One G481 device (machine ids 13 and 16 to 18): its own record and analyzer; the LED_152s
// classes are not its bases.
class LED_G481_MData : public LED_MData
{
public:
    LED_G481_MData(QString ip, const BYTE *mac, unsigned int machineType,
                   unsigned int machineId);
    ~LED_G481_MData() override;

    Analyze_LED_G481_Mdata *analyzer() const;
};

#endif // LED_G481_MDATA_H
