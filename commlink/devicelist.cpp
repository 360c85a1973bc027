/*
 * Keeps the processors heard on the network or over USB, one record per MAC, and builds the
 * address command block. Discovery answers become records through MakeRecord; Take then updates
 * the record with the same MAC or appends a new one, and in a full list a new record gets in only
 * if it answered. AddUsbMachine does the same for USB records, which Find never returns. Sort
 * reorders the list by numeric address, and AddressCommand lays a MAC, an address and that
 * address's netmask into one parameter block.
 */
#include "devicelist.h"

#include <QNetworkInterface>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <vector>

#include "ipv4.h"

namespace {

const QString kUsb = QStringLiteral("USB");

// A record that may give way in a full list to a processor that answers: it never answered.
bool mayGiveWay(const MachineRecord &r)
{
    // USB records never give way, and neither does any record that answered.
    return !r.isUsb() && !r.answered;
}

} // namespace

bool MachineRecord::isUsb() const
{
    return ip == kUsb;
}

DeviceList::DeviceList(NetmaskLookup lookup) : m_netmask(std::move(lookup))
{
    // An empty function passed in falls back to scanning the local interfaces.
    if (!m_netmask)
        m_netmask = &DeviceList::InterfaceNetmask;
}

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
    // The block must hold at least 13 bytes: the MAC is read from bytes 3 to 8 and the address
    // from bytes 9 to 12.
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
    // Missing parts stay 0, and a part that fails to parse gives 0. A part above 255 keeps only
    // its low byte, so 300 gives 44.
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
            // Addresses are compared as text, and the first matching entry on any interface wins.
            if (e.ip().toString() == ip)
                return e.netmask().toString();
        }
    }
    return fallback;
}

MachineRecord *DeviceList::Find(const std::array<BYTE, 6> &mac)
{
    for (MachineRecord &p : m_list) {
        if (!p.isUsb() && p.macAddr == mac)
            return &p;
    }
    return nullptr;
}

const MachineRecord *DeviceList::Find(const std::array<BYTE, 6> &mac) const
{
    return const_cast<DeviceList *>(this)->Find(mac);
}

MachineRecord *DeviceList::Take(const MachineRecord &r, bool answered, bool *added,
                                std::array<BYTE, 6> *evicted, bool *didEvict)
{
    *added = false;
    *didEvict = false;
    // A known MAC keeps its place, address and flags, and `*added` stays false.
    if (MachineRecord *p = Find(r.macAddr)) {
        p->machineType = r.machineType;
        p->machineId = r.machineId;
        return p;
    }
    if (m_list.size() >= kMaxProcessors) {
        if (!answered)
            return nullptr;
        // The one listed longest, wherever the sorted list keeps it.
        auto gone = m_list.end();
        for (auto it = m_list.begin(); it != m_list.end(); ++it) {
            // A linear scan is needed because the list is sorted by address. The smallest
            // listedSeq is the record listed earliest.
            if (mayGiveWay(*it) && (gone == m_list.end() || it->listedSeq < gone->listedSeq))
                gone = it;
        }
        if (gone == m_list.end())
            return nullptr;
        *evicted = gone->macAddr;
        *didEvict = true;
        m_list.erase(gone);
    }
    MachineRecord n = r;
    n.answered = answered;
    n.announced = false;
    n.unheard = false;
    n.reannounce = false;
    // m_listed only grows and is not reset by Clear, so listedSeq values stay unique.
    n.listedSeq = ++m_listed;
    m_list.append(n);
    *added = true;
    return &m_list.last();
}

bool DeviceList::AddUsbMachine(const MachineRecord &r)
{
    for (MachineRecord &p : m_list) {
        if (p.isUsb() && p.macAddr == r.macAddr) {
            p.machineType = r.machineType;
            p.machineId = r.machineId;
            return true;
        }
    }
    if (m_list.size() >= kMaxProcessors)
        return false;
    MachineRecord u = r;
    u.ip = kUsb;
    u.announced = false;
    u.answered = true;
    u.listedSeq = ++m_listed;
    m_list.append(u);
    return true;
}

void DeviceList::Sort()
{
    // Each address read once: a check sorts the whole list.
    struct Keyed {
        int rank = 0; // 0 at no address, 1 at an address, 2 any other text ("USB")
        std::uint32_t address = 0;
        int index = 0;
    };
    std::vector<Keyed> keys(std::size_t(m_list.size()));
    for (int i = 0; i < m_list.size(); ++i) {
        Keyed &k = keys[std::size_t(i)];
        k.index = i;
        k.rank = Ipv4::Parse(m_list[i].ip, &k.address) ? 1 : m_list[i].ip.isEmpty() ? 0 : 2;
    }
    std::stable_sort(keys.begin(), keys.end(), [this](const Keyed &a, const Keyed &b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (a.rank == 1)
            return a.address < b.address;
        return a.rank == 2 && m_list[a.index].ip < m_list[b.index].ip;
    });
    QVector<MachineRecord> sorted;
    sorted.reserve(m_list.size());
    for (const Keyed &k : keys)
        sorted.append(std::move(m_list[k.index]));
    m_list = std::move(sorted);
}

Wire::Params DeviceList::AddressCommand(const std::array<BYTE, 6> &mac, std::uint32_t to) const
{
    const QString ip = Ipv4::Format(to);
    Wire::Params params = Wire::Filled();
    std::copy(mac.begin(), mac.end(), params.begin());
    const auto address = SplitIpv4(ip);
    const auto mask = SplitIpv4(m_netmask(ip, QStringLiteral("255.255.255.0")));
    std::copy(address.begin(), address.end(), params.begin() + 6);
    std::copy(mask.begin(), mask.end(), params.begin() + 10);
    params[27] = address[0];
    params[28] = address[1];
    params[29] = address[2];
    params[30] = 1;
    return params;
}
