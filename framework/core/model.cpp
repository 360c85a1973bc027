#include "model.h"

#include <algorithm>

#include "analyzemachinedata.h"
#include "frameworklog.h"
#include "machinedata.h"
#include "mactext.h"

Model::Model(QObject *parent)
    : QObject(parent)
{
}

Model::~Model()
{
    qDeleteAll(m_machines);
    qDeleteAll(m_retired);
}

void Model::GetTypeByMac(QString, const BYTE *mac, unsigned int *machineType,
                         unsigned int *machineId) const
{
    for (MachineData *record : m_machines) {
        if (!record->IsSameMac(mac))
            continue;
        unsigned int type = 0;
        unsigned int id = 0;
        record->GetType(type, id);
        if (machineType)
            *machineType = type;
        if (machineId)
            *machineId = id;
        return;
    }
}

bool Model::HasMachine(QString ip) const
{
    return FindMachine(ip) != nullptr;
}

void Model::DispatchReply(QString ip, DWORD cmdType, BYTE *buff)
{
    if (!buff) {
        qCWarning(lcFramework) << "Model::DispatchReply: reply without data from" << ip;
        return;
    }
    WalkMachines([&](MachineData *record) {
        if (record->IsSameIp(ip))
            record->SetData(buff, static_cast<unsigned short>(cmdType), kReplyLen, ip);
    });
}

void Model::DispatchDiscard(QString ip, DWORD cmdType, BYTE *buff)
{
    if (!buff || ip.isEmpty())
        return;
    bool listed = false;
    WalkMachines([&](MachineData *record) {
        if (record->IsNamed(ip)) {
            listed = true;
            record->CommandDiscarded(static_cast<unsigned short>(cmdType), buff);
        }
    });
    if (listed)
        return;
    // A processor the last search did not find: the hub names it where the plug-ins were last
    // told it is, or by its MAC text once another was told there; the record the search dropped
    // still waits for the word on its change.
    const QVector<MachineData *> awaiting = m_awaiting;
    for (MachineData *record : awaiting) {
        if (m_awaiting.contains(record)
            && (record->IsSameIp(ip) || MacText(record->GetMac()) == ip))
            record->CommandDiscarded(static_cast<unsigned short>(cmdType), buff);
    }
    PruneAwaiting();
}

void Model::DispatchAcknowledged(QString ip, DWORD cmdType, BYTE *buff)
{
    if (!buff || ip.isEmpty())
        return;
    WalkMachines([&](MachineData *record) {
        if (record->IsNamed(ip))
            record->CommandAcknowledged(static_cast<unsigned short>(cmdType), buff);
    });
}

void Model::DispatchInquiryEnd(QString ip)
{
    if (ip.isEmpty())
        return;
    WalkMachines([&](MachineData *record) {
        if (record->IsNamed(ip))
            record->InquiryAnswered();
    });
}

void Model::ShowSelected()
{
    if (MachineData *selected = FirstSelected())
        selected->ShowOnPages();
}

void Model::WalkMachines(const std::function<void(MachineData *)> &visit)
{
    // A record's analyzer may run a nested event loop in which a search drops records or a
    // discovery adds some; the walk runs over the list as it was, skipping dropped records.
    const QVector<MachineData *> snapshot = m_machines;
    for (MachineData *record : snapshot) {
        if (m_machines.contains(record))
            visit(record);
    }
}

MachineData *Model::FindMachine(QString ip) const
{
    for (MachineData *record : m_machines) {
        if (record->IsNamed(ip))
            return record;
    }
    return nullptr;
}

MachineData *Model::FirstSelected() const
{
    for (MachineData *record : m_machines) {
        if (record->IsSelected())
            return record;
    }
    return nullptr;
}

bool Model::IsSelectedIp(QString ip) const
{
    const MachineData *record = FindMachine(ip);
    return record && record->IsSelected();
}

MachineData *Model::FindByMac(const QString &macText) const
{
    for (MachineData *record : m_machines) {
        if (MacText(record->GetMac()) == macText)
            return record;
    }
    for (auto it = m_awaiting.crbegin(); it != m_awaiting.crend(); ++it) {
        if (MacText((*it)->GetMac()) == macText)
            return *it;
    }
    return nullptr;
}

void Model::On_SigMachineNamed(QString macText, QString name)
{
    for (MachineData *record : qAsConst(m_machines)) {
        if (MacText(record->GetMac()) == macText)
            record->SetListedName(name);
    }
}

void Model::SelectByIp(QString ip, const std::function<void(MachineData *)> &announce)
{
    WalkMachines([&](MachineData *record) {
        if (!record->IsSameIp(ip)) {
            record->SetSelected(false);
            return;
        }
        record->SetSelected(true);
        if (announce)
            announce(record);
    });
}

bool Model::MoveToIp(QString ip, const BYTE *mac)
{
    // The hub says who holds an address: it tells a processor that lost its address before
    // it announces the one that took it, so only the announced record moves here.
    if (!mac)
        return false;
    for (MachineData *record : qAsConst(m_machines)) {
        if (record->IsSameMac(mac)) {
            record->SetIp(ip);
            return true;
        }
    }
    return false;
}

void Model::AppendMachine(MachineData *record)
{
    if (!record || m_machines.contains(record))
        return;
    m_machines.append(record);
    // Its processor found again: what the link says of it from now on is this record's.
    PruneAwaiting(record->GetMac());
    AnalyzeMachineData *analyzer = record->GetAnalyzeMachineData();
    if (!analyzer)
        return;
    analyzer->WatchChanges(&m_kindsTold);
    ConnectNotices(record);
}

void Model::ConnectNotices(MachineData *record)
{
    // Every processor's notices reach the view, selected or not: each names its processor, and
    // waiting for its page would only tell it late, or never to an operator who does not go back.
    connect(record->GetAnalyzeMachineData(), &AnalyzeMachineData::SigProcessorNotice, this,
            [this, record](unsigned int notice) {
                if (m_machines.contains(record) || m_awaiting.contains(record))
                    emit SigProcessorNotice(notice, MacText(record->GetMac()));
            });
}

void Model::PruneAwaiting(const BYTE *listedMac)
{
    m_awaiting.erase(std::remove_if(m_awaiting.begin(), m_awaiting.end(),
                                    [listedMac](MachineData *record) {
                                        const AnalyzeMachineData *a =
                                            record->GetAnalyzeMachineData();
                                        return !a || !a->AwaitsLink()
                                            || record->IsSameMac(listedMac);
                                    }),
                     m_awaiting.end());
}

void Model::ClearMachines()
{
    QVector<MachineData *> kept;
    for (MachineData *record : qAsConst(m_retired)) {
        if (record->IsBusy() || m_awaiting.contains(record))
            kept.append(record);
        else
            delete record;
    }
    m_retired = kept;

    for (MachineData *record : qAsConst(m_machines)) {
        AnalyzeMachineData *analyzer = record->GetAnalyzeMachineData();
        if (analyzer)
            QObject::disconnect(analyzer, nullptr, this, nullptr);
        record->SetSelected(false);
        m_retired.append(record);
        // A change sent to it is still the link's: acknowledged, or given up and told.
        if (analyzer && analyzer->AwaitsLink()) {
            m_awaiting.append(record);
            ConnectNotices(record);
        }
    }
    m_machines.clear();
    // The oldest go first; they are deleted at the next search.
    while (m_awaiting.size() > kMaxAwaiting)
        m_awaiting.removeFirst();
}
