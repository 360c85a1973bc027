/*
 * Binds one processor record to its analyzer: the constructor aims an Analyze_R9555_MData at
 * ProcessorDestination of the ip and MAC text and hands it this record's state block, which both
 * then share.
 */
#include "kav_r9555_mdata.h"

#include "analyze_r9555_mdata.h"
#include "mactext.h"

KAV_R9555_MData::KAV_R9555_MData(QString ip, const BYTE *mac, unsigned int machineType,
                                 unsigned int machineId)
    : MachineData(ip, mac, machineType, machineId)
{
    m_pAnalyze = new Analyze_R9555_MData(ProcessorDestination(ip, GetMac()), &m_state);
}

KAV_R9555_MData::~KAV_R9555_MData() = default;

void KAV_R9555_MData::SetIp(QString ip)
{
    MachineData::SetIp(ip);
    // The base record takes the ip first, so the analyzer is re-aimed with that ip and the MAC
    // read back from the record.
    analyzer()->SetIp(ProcessorDestination(ip, GetMac()));
}

QString KAV_R9555_MData::GetName() const
{
    unsigned int type = 0;
    unsigned int id = 0;
    GetType(type, id);
    if (type == kMachineType && id == kMachineId)
        return QStringLiteral("R3555");
    return QString();
}

Analyze_R9555_MData *KAV_R9555_MData::analyzer() const
{
    return static_cast<Analyze_R9555_MData *>(m_pAnalyze);
}
