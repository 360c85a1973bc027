/*
 * Binds the nine-input device to the GX81 profile. The analyzer and the record each pass
 * Led::GX81Profile() to their shared bases. The record's constructor builds its analyzer over its
 * own state block and hands it to Init.
 */
#include "led_GX81_mdata.h"

Analyze_LED_GX81_Mdata::Analyze_LED_GX81_Mdata(const QString &ip, LED_GX81_MData_ST *state,
                                               QObject *parent)
    : Analyze_LED_Mdata(Led::GX81Profile(), ip, state, parent)
{
}

Analyze_LED_GX81_Mdata::~Analyze_LED_GX81_Mdata() = default;

LED_GX81_MData::LED_GX81_MData(QString ip, const BYTE *mac, unsigned int machineType,
                               unsigned int machineId)
    : LED_MData(Led::GX81Profile(), ip, mac, machineType, machineId)
{
    Init(new Analyze_LED_GX81_Mdata(ip, &state()));
}

LED_GX81_MData::~LED_GX81_MData() = default;

Analyze_LED_GX81_Mdata *LED_GX81_MData::analyzer() const
{
    // The downcast relies on the constructor having passed an Analyze_LED_GX81_Mdata to Init.
    return static_cast<Analyze_LED_GX81_Mdata *>(LED_MData::analyzer());
}
