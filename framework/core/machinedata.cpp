/*
 * Implements the base device record. It keeps the MAC, ip, type, id and selection itself and
 * forwards each protocol event to the analyzer in m_pAnalyze. Each forward does nothing while that
 * pointer is null. Every forwarding call holds a BusyScope on m_busy, so IsBusy stays true while
 * the analyzer runs, and the model checks this before deleting a retired record. The record
 * deletes the analyzer a subclass stored there when it is destroyed.
 */
#include "machinedata.h"

#include <cstring>

#include "analyzemachinedata.h"
#include "mactext.h"

namespace {
// Counts a call into the record for as long as it runs.
class BusyScope
{
public:
    // A count rather than a flag, so re-entry keeps the record busy until the outermost call
    // returns. For example, two nested calls raise it to 2, and only the second destructor brings
    // IsBusy back to false.
    explicit BusyScope(int &counter) : m_counter(counter) { ++m_counter; }
    ~BusyScope() { --m_counter; }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    int &m_counter;
};
} // namespace

MachineData::MachineData() = default;

MachineData::MachineData(QString ip, const BYTE *mac, unsigned int machineType,
                         unsigned int machineId)
    : m_ip(std::move(ip))
    , m_machineType(machineType)
    , m_machineId(machineId)
{
    // The qualified call runs the base SetMac even if a subclass overrides it, since the subclass
    // part is not yet built during construction.
    MachineData::SetMac(mac);
}

MachineData::~MachineData()
{
    // The record owns whatever analyzer its subclass stored, so it must outlive every call that
    // uses m_pAnalyze.
    delete m_pAnalyze;
}

void MachineData::SetMac(const BYTE *mac)
{
    if (mac)
        std::memcpy(m_mac, mac, kMacLen);
    else
        std::memset(m_mac, 0, kMacLen);
}

QString MachineData::ListedName() const
{
    // With no name given by SetListedName, the record falls back to the subclass's GetName.
    return m_listedName.isEmpty() ? GetName() : m_listedName;
}

void MachineData::SetIp(QString ip)
{
    m_ip = std::move(ip);
}

void MachineData::SetType(unsigned int machineType, unsigned int machineId)
{
    m_machineType = machineType;
    m_machineId = machineId;
}

void MachineData::SetData(BYTE *buff, unsigned short cmd, int len, QString ip)
{
    if (!m_pAnalyze)
        return;
    // The scope lives until TakeReply returns, including through any nested event loop inside it.
    BusyScope busy(m_busy);
    m_pAnalyze->TakeReply(buff, cmd, len, ip);
}

void MachineData::CommandDiscarded(unsigned short cmd, const BYTE *params)
{
    if (!m_pAnalyze)
        return;
    BusyScope busy(m_busy);
    m_pAnalyze->TakeDiscard(cmd, params);
}

void MachineData::CommandAcknowledged(unsigned short cmd, const BYTE *params)
{
    if (!m_pAnalyze)
        return;
    BusyScope busy(m_busy);
    m_pAnalyze->TakeAcknowledged(cmd, params);
}

void MachineData::InquiryAnswered()
{
    if (!m_pAnalyze)
        return;
    BusyScope busy(m_busy);
    m_pAnalyze->TakeInquiryEnd();
}

void MachineData::ShowOnPages()
{
    if (!m_pAnalyze)
        return;
    BusyScope busy(m_busy);
    m_pAnalyze->ShowOnPages();
}

AnalyzeMachineData *MachineData::GetAnalyzeMachineData() const
{
    return m_pAnalyze;
}

bool MachineData::IsSameMac(const BYTE *mac) const
{
    // The null check comes first, so memcmp never reads through a null pointer.
    return mac && std::memcmp(m_mac, mac, kMacLen) == 0;
}

bool MachineData::IsSameIp(QString ip) const
{
    return m_ip == ip;
}

bool MachineData::IsNamed(const QString &name) const
{
    if (name.isEmpty())
        return false;
    // The MAC text is accepted only while the ip is empty, so a record at an address is never
    // named by its MAC.
    return m_ip == name || (m_ip.isEmpty() && name == MacText(m_mac));
}

void MachineData::GetType(unsigned int &machineType, unsigned int &machineId) const
{
    machineType = m_machineType;
    machineId = m_machineId;
}

bool MachineData::IsSelected() const
{
    return m_selected;
}

void MachineData::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (!m_pAnalyze)
        return;
    BusyScope busy(m_busy);
    m_pAnalyze->TakeRequest(Type, subType, Data);
}

void MachineData::SetSelected(bool selected)
{
    m_selected = selected;
    // The flag changes even without an analyzer; the analyzer hears it only when one exists.
    if (m_pAnalyze)
        m_pAnalyze->NoteSelected(selected);
}
