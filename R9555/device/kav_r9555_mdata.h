#ifndef KAV_R9555_MDATA_H
#define KAV_R9555_MDATA_H

#include "machinedata.h"
#include "r9555records.h"

class Analyze_R9555_MData;

// One R9555 processor the console knows: its state block and the analyzer that owns the
// block's protocol.
class KAV_R9555_MData : public MachineData
{
public:
    static constexpr unsigned int kMachineType = 2;
    static constexpr unsigned int kMachineId = 15;

    KAV_R9555_MData(QString ip, const BYTE *mac, unsigned int machineType,
                    unsigned int machineId);
    ~KAV_R9555_MData() override;

    // The analyzer follows the record to its new address, so commands and refreshes of a
    // processor found again under another ip carry that ip; while the processor is at no
    // address they carry its MAC text, where the hub keeps its commands for it.
    void SetIp(QString ip) override;
    // "R3555" for machine type 2, id 15; empty for anything else.
    QString GetName() const override;

    Analyze_R9555_MData *analyzer() const;
    R9555_MData_ST &state() { return m_state; }
    const R9555_MData_ST &state() const { return m_state; }

private:
    R9555_MData_ST m_state;
};

#endif // KAV_R9555_MDATA_H
