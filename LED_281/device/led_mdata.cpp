#include "led_mdata.h"

#include "analyze_led_mdata.h"
#include "mactext.h"

LED_MData::LED_MData(const LedProfile &profile, QString ip, const BYTE *mac,
                     unsigned int machineType, unsigned int machineId)
    : MachineData(ip, mac, machineType, machineId), m_profile(profile)
{
    // Records are found by their id, so each starts as its own index.
    for (int i = 0; i < Led::kMaxInputs; ++i)
        m_state.inputs[i].id = i;
}

LED_MData::~LED_MData() = default;

void LED_MData::Init(Analyze_LED_Mdata *analyzer)
{
    m_pAnalyze = analyzer;
    if (analyzer)
        analyzer->SetIp(ProcessorDestination(GetIp(), GetMac()));
    m_state.posOffset = m_profile.posOffset ? 1 : 0;
    // Nothing listens yet: the reset that tells the pages runs when the model has wired the
    // record.
    LED_MData::ClearInputTiming();
}

void LED_MData::SetIp(QString ip)
{
    MachineData::SetIp(ip);
    if (Analyze_LED_Mdata *a = analyzer())
        a->SetIp(ProcessorDestination(ip, GetMac()));
}

QString LED_MData::GetName() const
{
    unsigned int type = 0;
    unsigned int id = 0;
    GetType(type, id);
    return Led::DisplayName(type, id);
}

void LED_MData::ClearInputTiming()
{
    const int n = qBound(0, m_profile.inputs, Led::kMaxInputs);
    for (int i = 0; i < n; ++i) {
        InputData_ST &in = m_state.inputs[i];
        in.Hact = in.Vact = in.Freq = 0;
        in.EdidHact = in.EdidVact = in.EdidFreq = in.EdidHblank = 0;
    }
    m_state.captionTransfer = nullptr;
}

Analyze_LED_Mdata *LED_MData::analyzer() const
{
    return static_cast<Analyze_LED_Mdata *>(m_pAnalyze);
}
