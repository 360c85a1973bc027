#include "led_285_mdata.h"

Analyze_LED_285_Mdata::Analyze_LED_285_Mdata(const LedProfile &profile, const QString &ip,
                                             LED285Data_ST *state, QObject *parent)
    : Analyze_LED_Mdata(profile, ip, state, parent)
{
}

Analyze_LED_285_Mdata::~Analyze_LED_285_Mdata() = default;

const LedProfile &LED_285_MData::ProfileFor(unsigned int machineType, unsigned int machineId)
{
    // The machine-id sets of these profiles do not overlap: each build of these sources
    // makes records for the ids of its own profiles only.
    for (const LedProfile *p : {&Led::Led285CappedProfile(), &Led::Led285Profile(),
                                &Led::Led335plusBProfile()}) {
        if (p->Serves(machineType, machineId))
            return *p;
    }
    return Led::Led285Profile();
}

LED_285_MData::LED_285_MData(QString ip, const BYTE *mac, unsigned int machineType,
                             unsigned int machineId)
    : LED_MData(ProfileFor(machineType, machineId), ip, mac, machineType, machineId)
{
    Init(new Analyze_LED_285_Mdata(profile(), ip, &state()));
}

LED_285_MData::~LED_285_MData() = default;

Analyze_LED_285_Mdata *LED_285_MData::analyzer() const
{
    return static_cast<Analyze_LED_285_Mdata *>(LED_MData::analyzer());
}
