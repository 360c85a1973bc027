#include "devicelist.h"

#include <QNetworkInterface>
#include <QStringList>

#include <algorithm>
#include <bitset>
#include <cstring>

#include "commlinklog.h"
#include "ipv4.h"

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

bool sameSubnet(const QString &a, const QString &b)
{
    std::uint32_t x = 0, y = 0;
    return Ipv4::Parse(a, &x) && Ipv4::Parse(b, &y) && (x >> 8) == (y >> 8);
}

} // namespace

bool MachineRecord::isUsb() const
{
    return ip == kUsb;
}

DeviceList::DeviceList() : DeviceList(&DeviceList::InterfaceNetmask) {}

DeviceList::DeviceList(NetmaskLookup lookup) : m_netmask(std::move(lookup)) {}

void DeviceList::Clear()
{
    m_list.resize(0);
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

void DeviceList::AddOrUpdateMachine(MachineRecord r, const QString &localIp)
{
    if (r.ip == QLatin1String("255.255.255.255"))
        return;
    std::uint32_t local = 0;
    if (!Ipv4::Parse(localIp, &local))
        return; // no address bound yet
    if (!sameSubnet(r.ip, localIp))
        r.ip = localIp;
    for (MachineRecord &p : m_list) {
        if (p.secondIp || p.isUsb() || p.macAddr != r.macAddr)
            continue;
        if (p.ip != r.ip) {
            p.ip = r.ip;
            p.announced = false;
        } else if (r.reannounce) {
            p.reannounce = true;
            p.announced = false;
        }
        return;
    }
    r.announced = false;
    m_list.append(r);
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
        MachineRecord u = r;
        u.ip = kUsb;
        u.announced = false;
        m_list.append(u);
    }
    Actions out;
    for (const MachineRecord &p : m_list)
        out << announcement(p);
    return out;
}

// The first octet from `start` on that no other processor and not the console uses;
// 0, 1 and 255 (and anything past it) are never handed out. -1 when the subnet is full.
int DeviceList::NextFreeOctet(int start, int self, int consoleOctet) const
{
    std::bitset<256> used;
    if (consoleOctet >= 0)
        used.set(std::size_t(consoleOctet));
    for (int i = 0; i < m_list.size(); ++i) {
        const int octet = i == self || m_list[i].isUsb() ? -1 : lastOctet(m_list[i].ip);
        if (octet >= 0)
            used.set(std::size_t(octet));
    }
    int n = start;
    for (int tries = 0; tries < 256; ++tries, ++n) {
        if (n >= 255 || n <= 1)
            n = 20;
        if (!used.test(std::size_t(n)))
            return n;
    }
    return -1;
}

DeviceList::Actions DeviceList::CheckMachineIps(const QString &localIp)
{
    auto byText = [](const MachineRecord &a, const MachineRecord &b) { return a.ip < b.ip; };
    std::stable_sort(m_list.begin(), m_list.end(), byText);
    const int consoleOctet = lastOctet(localIp);

    auto move = [this, consoleOctet](int i, int start) {
        MachineRecord &r = m_list[i];
        const int n = NextFreeOctet(start, i, consoleOctet);
        if (n < 0) {
            qCDebug(lcCommLink).noquote()
                << QStringLiteral("no free address left for the processor at %1").arg(r.ip);
            return;
        }
        r.ip = withLastOctet(r.ip, n);
        r.ipChanging = true;
        // Its new address is announced once the processor confirms it, even when the old one
        // was announced already: the plug-ins must follow it there.
        r.announced = false;
    };

    // A processor on the console's own address, or on the subnet's network or broadcast
    // address, moves past the last one listed.
    for (int i = 0; i < m_list.size(); ++i) {
        if (m_list[i].isUsb() || (m_list[i].ip != localIp && !isSubnetOwnAddress(m_list[i].ip)))
            continue;
        int last = -1;
        for (int j = m_list.size() - 1; j >= 0 && last < 0; --j) {
            if (!m_list[j].isUsb())
                last = std::max(0, lastOctet(m_list[j].ip));
        }
        move(i, last + 1);
    }
    // Of two processors on one address, the one listed first moves.
    for (int a = 0; a < m_list.size(); ++a) {
        if (m_list[a].isUsb())
            continue;
        for (int b = 0; b < m_list.size(); ++b) {
            if (b == a || m_list[b].isUsb() || m_list[a].ip != m_list[b].ip)
                continue;
            move(a, lastOctet(m_list[b].ip) + 1);
        }
    }
    std::stable_sort(m_list.begin(), m_list.end(), byText);
    return AnnounceMachines();
}

DeviceList::Actions DeviceList::AnnounceMachines()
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
            out << a;
        } else if (!p.announced) {
            out << announce(p);
        }
    }
    return out;
}

DeviceList::Actions DeviceList::AddressAnswer(const BYTE *p)
{
    Actions out;
    quint32 type = 0, id = 0;
    if (!ParseMachineType(p, &type, &id))
        return out;
    const QString t = QString::asprintf("%d.%d.%d.%d", p[9], p[10], p[11], p[12]);
    std::array<BYTE, 6> mac;
    std::memcpy(mac.data(), p + 3, 6);
    for (MachineRecord &r : m_list) {
        if (r.secondIp || r.isUsb() || r.macAddr != mac || !r.ipChanging)
            continue;
        if (r.ip == t)
            r.ipChanging = false;
        if (!r.ipChanging && !r.announced)
            out << announce(r);
    }
    return out;
}
