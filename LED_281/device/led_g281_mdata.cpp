/*
 * Binds the eight-input devices to the G281 profile. The analyzer and the record each pass
 * Led::G281Profile() to their shared bases. The record's constructor builds its analyzer over its
 * own state block and hands it to Init.
 */
#include "led_g281_mdata.h"

Analyze_LED_G281_Mdata::Analyze_LED_G281_Mdata(const QString &ip, LED_G281_MData_ST *state,
                                               QObject *parent)
    : Analyze_LED_Mdata(Led::G281Profile(), ip, state, parent)
{
}

Analyze_LED_G281_Mdata::~Analyze_LED_G281_Mdata() = default;

LED_G281_MData::LED_G281_MData(QString ip, const BYTE *mac, unsigned int machineType,
                               unsigned int machineId)
    : LED_MData(Led::G281Profile(), ip, mac, machineType, machineId)
{
    Init(new Analyze_LED_G281_Mdata(ip, &state()));
}

LED_G281_MData::~LED_G281_MData() = default;

Analyze_LED_G281_Mdata *LED_G281_MData::analyzer() const
{
    // The downcast relies on the constructor having passed an Analyze_LED_G281_Mdata to Init.
    return static_cast<Analyze_LED_G281_Mdata *>(LED_MData::analyzer());
}
