#ifndef LED_MDATA_H
#define LED_MDATA_H

#include "ledprofile.h"
#include "ledrecords.h"
#include "machinedata.h"

class Analyze_LED_Mdata;

// One LED processor the console knows: its state block (sized for the largest model) and
// its analyzer. The model's differences come from the profile it is built with; the named
// classes of each model only choose their profile and analyzer.
class LED_MData : public MachineData
{
public:
    ~LED_MData() override;

    // The analyzer follows the record to a new address; while the device is at none its
    // commands and refreshes carry its MAC text, where the hub keeps its commands for it.
    void SetIp(QString ip) override;
    // The family's display name of the record's machine type and id.
    QString GetName() const override;

    // Zeroes the detected and EDID timing of every input the model has, EDID Vblank
    // excepted, and forgets the caption transfer. The model runs it again once the record is
    // wired, so a family whose reset also tells the pages is heard.
    virtual void ClearInputTiming();

    Analyze_LED_Mdata *analyzer() const;
    const LedProfile &profile() const { return m_profile; }
    LedState_ST &state() { return m_state; }
    const LedState_ST &state() const { return m_state; }

protected:
    // Subclasses create their analyzer over state() and hand it to Init.
    LED_MData(const LedProfile &profile, QString ip, const BYTE *mac,
              unsigned int machineType, unsigned int machineId);
    // Stores the analyzer (the record owns it), sets the position offset as the profile
    // says and clears the input timing.
    void Init(Analyze_LED_Mdata *analyzer);

private:
    const LedProfile &m_profile;
    LedState_ST m_state;
};

#endif // LED_MDATA_H
