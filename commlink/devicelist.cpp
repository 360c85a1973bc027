#include "devicelist.h"

#include <QNetworkInterface>
#include <QStringList>

#include <algorithm>
#include <bitset>
#include <cstring>

#include "commlinklog.h"
#include "ipv4.h"
#include "mactext.h"

namespace {

const QString kUsb = QStringLiteral("USB");

// Last octet of a record's address, -1 when the text is no IPv4 address.
int lastOctet(const QString &ip)
{
    std::uint32_t a = 0;
    return Ipv4::Parse(ip, &a) ? Ipv4::Octet(a, 3) : -1;
}

QString withLastOctet(const QString &ip, int octet)
{
    std::uint32_t a = 0;
    Ipv4::Parse(ip, &a);
    return Ipv4::Format((a & 0xFFFFFF00u) | std::uint32_t(octet));
}

DeviceList::Action announcement(const MachineRecord &r)
{
    DeviceList::Action a;
    a.kind = DeviceList::Action::Announce;
    a.ip = r.ip;
    a.mac = r.macAddr;
    a.machineType = r.machineType;
    a.machineId = r.machineId;
    return a;
}

// Marks a record announced and says so.
DeviceList::Action announce(MachineRecord &r)
{
    r.reannounce = false;
    r.announced = true;
    return announcement(r);
}

// The subnet's own network and broadcast addresses: a command sent to either reaches every
// processor on the subnet (or none), so no processor may be listed there.
bool isSubnetOwnAddress(const QString &ip)
{
    const int octet = lastOctet(ip);
    return octet == 0 || octet == 255;
}

using AddressRules::CanKeep;
using AddressRules::SameSubnet;

DeviceList::Action unheard(const MachineRecord &r)
{
    DeviceList::Action a = announcement(r);
    a.kind = DeviceList::Action::Unheard;
    return a;
}

} // namespace

bool MachineRecord::isUsb() const
{
    return ip == kUsb;
}

DeviceList::DeviceList() : DeviceList(&DeviceList::InterfaceNetmask) {}

DeviceList::DeviceList(NetmaskLookup lookup, MoveTiming timing)
    : m_netmask(std::move(lookup)), m_timing(timing)
{
    if (m_timing.maxSends < 1)
        m_timing.maxSends = 1;
}

void DeviceList::Clear()
{
    m_list.resize(0);
    m_reserved.clear();
}

void DeviceList::Reserve(const QString &ip)
{
    std::uint32_t a = 0;
    if (Ipv4::Parse(ip, &a))
        m_reserved.insert(a);
}

void DeviceList::Release(const QString &ip)
{
    std::uint32_t a = 0;
    if (Ipv4::Parse(ip, &a))
        m_reserved.remove(a);
}

bool DeviceList::IsReserved(const QString &ip) const
{
    std::uint32_t a = 0;
    return Ipv4::Parse(ip, &a) && m_reserved.contains(a);
}

bool DeviceList::ParseMachineType(const BYTE *p, quint32 *type, quint32 *id)
{
    if (p[0] != 2 && p[0] != 10 && p[0] != 11)
        return false;
    *type = p[0];
    *id = p[1];
    return true;
}

bool DeviceList::MakeRecord(const BYTE *p, WORD command, const QString &ipText, MachineRecord *out)
{
    MachineRecord r;
    if (!ParseMachineType(p, &r.machineType, &r.machineId) || p[9] == 0)
        return false;
    std::memcpy(r.macAddr.data(), p + 3, 6);
    r.ip = ipText.isNull() ? QString::asprintf("%d.%d.%d.%d", p[9], p[10], p[11], p[12]) : ipText;
    r.reannounce = command == 0x8081;
    *out = r;
    return true;
}

std::array<BYTE, 4> DeviceList::SplitIpv4(const QString &text)
{
    std::array<BYTE, 4> out{};
    const QStringList parts = text.split(QLatin1Char('.'));
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        out[std::size_t(i)] = BYTE(parts[i].toUInt(nullptr, 10) & 0xFFu);
    return out;
}

QString DeviceList::InterfaceNetmask(const QString &ip, const QString &fallback)
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const auto entries = iface.addressEntries();
        for (const QNetworkAddressEntry &e : entries) {
            if (e.ip().toString() == ip)
                return e.netmask().toString();
        }
    }
    return fallback;
}

DeviceList::Taken DeviceList::AddOrUpdateMachine(MachineRecord r, const QString &localIp, std::int64_t nowMs)
{
    if (r.ip == QLatin1String("255.255.255.255"))
        return Taken::Ignored;
    std::uint32_t local = 0;
    if (!Ipv4::Parse(localIp, &local))
        return Taken::Ignored; // no address bound yet
    const QString reported = r.ip;
    if (!SameSubnet(r.ip, localIp))
        r.ip = localIp;
    const bool announcement = r.reannounce;
    for (MachineRecord &p : m_list) {
        if (p.secondIp || p.isUsb() || p.macAddr != r.macAddr)
            continue;
        const bool wasAbandoned = p.moveAbandoned;
        p.moveAbandoned = false; // it answers: it may be moved again
        if (p.ipChanging) {
            if (r.ip == p.movedFrom)
                return Taken::Ignored; // sent before it took the address command in
            p.ipChanging = false;
            p.moveSends = 0;
            p.announced = false;
            p.checking = false;
            p.heardMs = r.ip == reported ? nowMs : -1;
            if (r.ip == p.ip) {
                p.confirmedIp = r.ip;
                return Taken::Confirmed;
            }
            // Somewhere else altogether (set by hand, restarted): the plan no longer holds.
            if (CanKeep(reported, localIp))
                p.confirmedIp = reported;
            p.ip = r.ip;
            return Taken::Updated;
        }
        // An answer to the console's discovery request sent before the processor took in the
        // move it has since confirmed; its own announcement is its word on where it is now.
        if (!announcement && r.ip == p.movedFrom && p.ip != r.ip)
            return Taken::Ignored;
        if (CanKeep(reported, localIp))
            p.confirmedIp = reported;
        if (p.ip != r.ip) {
            p.ip = r.ip;
            p.announced = false;
        } else if (r.reannounce || wasAbandoned) {
            p.reannounce = r.reannounce;
            p.announced = false;
        }
        p.heardMs = r.ip == reported ? nowMs : -1;
        return Taken::Updated;
    }
    if (m_list.size() >= kMaxProcessors)
        return Taken::Refused;
    r.announced = false;
    r.confirmedIp = CanKeep(reported, localIp) ? reported : QString();
    r.heardMs = r.ip == reported ? nowMs : -1;
    m_list.append(r);
    return Taken::Listed;
}

DeviceList::Actions DeviceList::AddUsbMachine(const MachineRecord &r)
{
    bool known = false;
    for (MachineRecord &p : m_list) {
        if (p.isUsb() && p.macAddr == r.macAddr) {
            p.machineType = r.machineType;
            p.machineId = r.machineId;
            known = true;
            break;
        }
    }
    if (!known) {
        if (m_list.size() >= kMaxProcessors)
            return Actions();
        MachineRecord u = r;
        u.ip = kUsb;
        u.announced = false;
        m_list.append(u);
    }
    // The plug-ins hear again of every USB processor. A USB answer says nothing of a processor on
    // the network: telling one again would put a silent one's row back on line.
    Actions out;
    for (const MachineRecord &p : m_list) {
        if (p.isUsb())
            out << announcement(p);
    }
    return out;
}

const MachineRecord *DeviceList::Find(const std::array<BYTE, 6> &mac) const
{
    for (const MachineRecord &p : m_list) {
        if (!p.secondIp && !p.isUsb() && p.macAddr == mac)
            return &p;
    }
    return nullptr;
}

void DeviceList::Heard(const QString &ip, const std::array<BYTE, 6> *mac, std::int64_t nowMs)
{
    for (MachineRecord &p : m_list) {
        if (p.isUsb() || p.ipChanging || p.ip != ip)
            continue;
        // Without a MAC only the processor the plug-ins were told is there counts: a datagram
        // from a host that claims the address says nothing of it.
        if (mac ? p.macAddr == *mac : p.announced && !p.moveAbandoned) {
            p.heardMs = nowMs;
            return;
        }
    }
}

bool DeviceList::HeardLately(const MachineRecord &r, std::int64_t nowMs) const
{
    return r.heardMs >= 0 && nowMs - r.heardMs < m_timing.onlineMs;
}

bool DeviceList::HeldByAnother(const QString &ip, const MachineRecord &self) const
{
    for (const MachineRecord &p : m_list) {
        if (&p != &self && !p.isUsb() && p.ip == ip)
            return true;
    }
    return false;
}

std::bitset<256> DeviceList::UsedOctets(const QString &localIp) const
{
    std::bitset<256> used;
    std::uint32_t local = 0;
    const bool haveLocal = Ipv4::Parse(localIp, &local);
    if (haveLocal)
        used.set(std::size_t(Ipv4::Octet(local, 3)));
    const auto mark = [&used](const QString &ip) {
        const int octet = lastOctet(ip);
        if (octet >= 0)
            used.set(std::size_t(octet));
    };
    for (const MachineRecord &r : m_list) {
        if (r.isUsb())
            continue;
        mark(r.ip);
        // Until it confirms its new address the processor is still where it was.
        if (r.ipChanging)
            mark(r.movedFrom);
    }
    for (std::uint32_t a : m_reserved) {
        if (haveLocal && (a >> 8) == (local >> 8))
            used.set(std::size_t(Ipv4::Octet(a, 3)));
    }
    return used;
}

DeviceList::Action DeviceList::PlanMove(MachineRecord &r, int start, std::bitset<256> &used, std::int64_t nowMs)
{
    int n = start;
    int free = -1;
    for (int tries = 0; tries < 256 && free < 0; ++tries, ++n) {
        if (n >= 255 || n <= 1)
            n = 20;
        if (!used.test(std::size_t(n)))
            free = n;
    }
    if (free < 0) {
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("no free address left for the processor at %1").arg(r.ip.isEmpty() ? r.movedFrom : r.ip);
        // It must not stay where it is: a command to it would reach the console itself, every
        // processor on the subnet, or the one that keeps the address. It is listed at no
        // address until one frees.
        r.ip.clear();
        r.ipChanging = false;
        r.checking = false;
        r.moveSends = 0;
        r.announced = true;
        return unheard(r);
    }
    used.set(std::size_t(free));
    if (!r.ipChanging)
        r.movedFrom = r.ip;
    r.ip = withLastOctet(r.movedFrom, free);
    r.ipChanging = true;
    r.moveSends = 0;
    // Nothing goes there before the address has been asked.
    r.checking = true;
    r.checkAskedMs = nowMs;
    // Its new address is announced once the processor confirms it, even when the old one
    // was announced already: the plug-ins must follow it there.
    r.announced = false;
    Action a = announcement(r);
    a.kind = Action::CheckCandidate;
    return a;
}

DeviceList::Actions DeviceList::CheckMachineIps(const QString &localIp, std::int64_t nowMs)
{
    m_localIp = localIp;
    auto byText = [](const MachineRecord &a, const MachineRecord &b) { return a.ip < b.ip; };
    std::stable_sort(m_list.begin(), m_list.end(), byText);

    // The octets in use, kept up to date as processors move, so each move costs a look along
    // the octets and never another walk over the list.
    std::bitset<256> used = UsedOctets(localIp);
    auto takesPart = [](const MachineRecord &r) { return !r.isUsb() && !r.ip.isEmpty(); };
    Actions out;

    // A processor on the console's own address, or on the subnet's network or broadcast
    // address, moves past the last one listed.
    int last = -1;
    for (int j = m_list.size() - 1; j >= 0 && last < 0; --j) {
        if (takesPart(m_list[j]))
            last = std::max(0, lastOctet(m_list[j].ip));
    }
    for (MachineRecord &r : m_list) {
        if (!takesPart(r) || r.moveAbandoned || r.ipChanging || (r.ip != localIp && !isSubnetOwnAddress(r.ip)))
            continue;
        out << PlanMove(r, last + 1, used, nowMs);
    }
    // Of the processors on one address (neighbours once sorted), one keeps it and the others
    // move: the one the plug-ins were told is there, while it answers there; else the one
    // listed last. One whose move was never confirmed leaves the address to the other instead.
    for (int i = 0; i < m_list.size();) {
        int j = i + 1;
        while (j < m_list.size() && m_list[j].ip == m_list[i].ip)
            ++j;
        if (j - i > 1 && takesPart(m_list[i])) {
            int keeper = -1;
            for (int k = i; k < j && keeper < 0; ++k) {
                // The one the plug-ins were told is there, heard from there lately: in use.
                const MachineRecord &r = m_list[k];
                if (r.announced && !r.ipChanging && !r.moveAbandoned && HeardLately(r, nowMs))
                    keeper = k;
            }
            // One only planned there is not there yet: one that is keeps it before it.
            for (int k = j - 1; k >= i && keeper < 0; --k) {
                if (!m_list[k].moveAbandoned && !m_list[k].ipChanging)
                    keeper = k;
            }
            for (int k = j - 1; k >= i && keeper < 0; --k) {
                if (!m_list[k].moveAbandoned)
                    keeper = k;
            }
            for (int k = i; k < j; ++k) {
                MachineRecord &r = m_list[k];
                if (k == keeper || keeper < 0)
                    continue;
                if (r.moveAbandoned) {
                    r.ip.clear();
                    out << unheard(r);
                } else {
                    // A processor already moving finds its planned address taken: it looks further.
                    out << PlanMove(r, lastOctet(r.ip) + 1, used, nowMs);
                }
            }
        }
        i = j;
    }
    std::stable_sort(m_list.begin(), m_list.end(), byText);
    out << AnnounceMachines(nowMs);
    return out;
}

DeviceList::Actions DeviceList::AnnounceNow(const std::array<BYTE, 6> &mac)
{
    Actions out;
    for (MachineRecord &p : m_list) {
        if (!p.isUsb() && p.macAddr == mac && !p.announced && !p.ipChanging && !p.ip.isEmpty())
            out << announce(p);
    }
    return out;
}

DeviceList::Action DeviceList::AddressCommandFor(MachineRecord &p, std::int64_t nowMs)
{
    ++p.moveSends;
    p.moveSentMs = nowMs;
    Action a;
    a.kind = Action::AddressCommand;
    a.ip = p.ip;
    a.mac = p.macAddr;
    a.params = Wire::Filled();
    std::copy(p.macAddr.begin(), p.macAddr.end(), a.params.begin());
    const auto ip = SplitIpv4(p.ip);
    const auto mask = SplitIpv4(m_netmask(p.ip, QStringLiteral("255.255.255.0")));
    std::copy(ip.begin(), ip.end(), a.params.begin() + 6);
    std::copy(mask.begin(), mask.end(), a.params.begin() + 10);
    a.params[27] = ip[0];
    a.params[28] = ip[1];
    a.params[29] = ip[2];
    a.params[30] = 1;
    return a;
}

DeviceList::Actions DeviceList::AnnounceMachines(std::int64_t nowMs)
{
    Actions out;
    if (m_list.isEmpty()) {
        Action a;
        a.kind = Action::AnnounceEmpty;
        out << a;
        return out;
    }
    for (MachineRecord &p : m_list) {
        if (p.ipChanging && !p.isUsb()) {
            // A new move goes once its address has been looked at; one under way goes again only
            // when due, so a stream of announcements does not make a stream of address commands.
            if (p.checking)
                continue;
            if (p.moveSends == 0
                || (p.moveSends < m_timing.maxSends && nowMs - p.moveSentMs >= m_timing.retryMs))
                out << AddressCommandFor(p, nowMs);
        } else if (!p.announced && !p.ip.isEmpty()) {
            out << announce(p);
        }
    }
    return out;
}

DeviceList::Actions DeviceList::AddressAnswer(const BYTE *p, std::int64_t nowMs)
{
    Actions out;
    quint32 type = 0, id = 0;
    if (!ParseMachineType(p, &type, &id))
        return out;
    const QString t = QString::asprintf("%d.%d.%d.%d", p[9], p[10], p[11], p[12]);
    std::array<BYTE, 6> mac;
    std::memcpy(mac.data(), p + 3, 6);
    for (MachineRecord &r : m_list) {
        if (r.secondIp || r.isUsb() || r.macAddr != mac)
            continue;
        if (r.ipChanging && !r.checking && r.ip == t) {
            r.ipChanging = false;
        } else if (!r.ipChanging && r.moveAbandoned && r.abandonedMove == t && !HeldByAnother(t, r)) {
            // The confirmation of a move given up came late: it took the address after all.
            r.ip = t;
        } else {
            continue; // another address: the move stays planned and its command goes again
        }
        r.moveSends = 0;
        r.moveAbandoned = false;
        r.abandonedMove.clear();
        r.confirmedIp = t;
        r.heardMs = nowMs;
        out << announce(r);
    }
    return out;
}

DeviceList::Action DeviceList::GiveUpMove(MachineRecord &p)
{
    const QString planned = p.ip;
    p.ipChanging = false;
    p.checking = false;
    p.moveSends = 0;
    p.moveAbandoned = true;
    p.abandonedMove = planned;
    p.ip = p.confirmedIp.isEmpty() || HeldByAnother(p.confirmedIp, p) ? QString() : p.confirmedIp;
    // The plug-ins are told where it is listed; they must not take that for a sign of life.
    p.announced = true;
    p.reannounce = false;
    qCDebug(lcCommLink).noquote()
        << QStringLiteral("processor %1 never confirmed %2: listed off line at %3")
               .arg(MacText(p.macAddr.data()), planned, p.ip.isEmpty() ? QStringLiteral("no address") : p.ip);
    return unheard(p);
}

DeviceList::Actions DeviceList::RetryMoves(std::int64_t nowMs, const HostAt &hostAt)
{
    Actions out;
    for (MachineRecord &p : m_list) {
        if (!p.ipChanging || p.isUsb())
            continue;
        if (p.checking) {
            if (nowMs - p.checkAskedMs < m_timing.candidateMs)
                continue;
            if (!hostAt || !hostAt(p.ip, p.checkAskedMs)) {
                p.checking = false;
                out << AddressCommandFor(p, nowMs);
                continue;
            }
            // Another host holds it, whether it answers the processors' protocol or not.
            qCDebug(lcCommLink).noquote()
                << QStringLiteral("a host holds %1: processor %2 is not moved there").arg(p.ip, MacText(p.macAddr.data()));
            Reserve(p.ip);
            std::bitset<256> used = UsedOctets(m_localIp);
            out << PlanMove(p, lastOctet(p.ip) + 1, used, nowMs);
            continue;
        }
        if (nowMs - p.moveSentMs < m_timing.retryMs)
            continue;
        if (p.moveSends < m_timing.maxSends)
            out << AddressCommandFor(p, nowMs);
        else
            out << GiveUpMove(p);
    }
    return out;
}

std::int64_t DeviceList::NextMoveDueInMs(std::int64_t nowMs) const
{
    std::int64_t next = -1;
    for (const MachineRecord &p : m_list) {
        if (!p.ipChanging || p.isUsb())
            continue;
        const std::int64_t at = p.checking ? p.checkAskedMs + m_timing.candidateMs : p.moveSentMs + m_timing.retryMs;
        const std::int64_t in = std::max<std::int64_t>(0, at - nowMs);
        next = next < 0 ? in : std::min(next, in);
    }
    return next;
}
