/*
 * Binds the shared LED analyzer and device record to the G481 profile. The analyzer restores a
 * preset file by reading it into a copy of the state. That copy then refreshes the pages and goes
 * out through UpdateData.
 */
#include "led_g481_mdata.h"

Analyze_LED_G481_Mdata::Analyze_LED_G481_Mdata(const QString &ip, G481Data_ST *state,
                                               QObject *parent)
    : Analyze_LED_Mdata(Led::G481Profile(), ip, state, parent)
{
}

Analyze_LED_G481_Mdata::~Analyze_LED_G481_Mdata() = default;

bool Analyze_LED_G481_Mdata::RestorePreset(const QString &path)
{
    // Working on a copy means m_state is not written here. A file that fails to read returns false
    // before anything is refreshed or sent.
    G481Data_ST restored = *m_state;
    if (!ReadRecordFile(path, restored))
        return false;
    RefreshAllUI(restored);
    UpdateData(restored);
    return true;
}

LED_G481_MData::LED_G481_MData(QString ip, const BYTE *mac, unsigned int machineType,
                               unsigned int machineId)
    : LED_MData(Led::G481Profile(), ip, mac, machineType, machineId)
{
    Init(new Analyze_LED_G481_Mdata(ip, &state()));
}

LED_G481_MData::~LED_G481_MData() = default;

Analyze_LED_G481_Mdata *LED_G481_MData::analyzer() const
{
    // The downcast holds because the constructor gives Init an Analyze_LED_G481_Mdata.
    return static_cast<Analyze_LED_G481_Mdata *>(LED_MData::analyzer());
}
