/*
 * Binds the shared LED analyzer and device record to the LED_152s profile. Each device record
 * builds its own analyzer over its own state block and hands it to Init.
 */
#include "led_152s_mdata.h"

Analyze_LED_152s_Mdata::Analyze_LED_152s_Mdata(const QString &ip, LED152sData_ST *state,
                                               QObject *parent)
    : Analyze_LED_Mdata(Led::Led152sProfile(), ip, state, parent)
{
}

Analyze_LED_152s_Mdata::~Analyze_LED_152s_Mdata() = default;

LED_152s_MData::LED_152s_MData(QString ip, const BYTE *mac, unsigned int machineType,
                               unsigned int machineId)
    : LED_MData(Led::Led152sProfile(), ip, mac, machineType, machineId)
{
    Init(new Analyze_LED_152s_Mdata(ip, &state()));
}

LED_152s_MData::~LED_152s_MData() = default;

Analyze_LED_152s_Mdata *LED_152s_MData::analyzer() const
{
    // The downcast holds because the constructor gives Init an Analyze_LED_152s_Mdata.
    return static_cast<Analyze_LED_152s_Mdata *>(LED_MData::analyzer());
}
