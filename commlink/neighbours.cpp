#include "neighbours.h"

#include <QFile>
#include <QList>

#include <cstring>

#include "ipv4.h"

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2ipdef.h>
#include <iphlpapi.h>
#endif

namespace Neighbours {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "02:4b:41:56:00:32": six pairs of hex digits joined by colons, nothing else.
bool parseLink(const QByteArray &text, Link *out)
{
    if (text.size() != 17)
        return false;
    Link link{};
    for (int i = 0; i < 6; ++i) {
        const int hi = hexDigit(text[3 * i]);
        const int lo = hexDigit(text[3 * i + 1]);
        if (hi < 0 || lo < 0 || (i < 5 && text[3 * i + 2] != ':'))
            return false;
        link[std::size_t(i)] = BYTE(hi << 4 | lo);
    }
    *out = link;
    return true;
}

// The link address field of the first resolved entry for `address`, through `hw`; false when
// there is none.
bool resolvedEntry(const QByteArray &table, std::uint32_t address, QByteArray *hw)
{
    // "IP address  HW type  Flags  HW address  Mask  Device", one entry a line; flag 0x2 marks a
    // resolved entry (an unresolved one is 0x0 while the system still asks, then goes).
    const QList<QByteArray> lines = table.split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 4)
            continue;
        // The whole field: a text with a NUL in it names no address (fromLatin1 of a byte array
        // alone would stop at the NUL).
        std::uint32_t entry = 0;
        const QString ip = QString::fromLatin1(fields[0].constData(), fields[0].size());
        if (!Ipv4::Parse(ip, &entry) || entry != address)
            continue;
        bool ok = false;
        const uint flags = fields[2].toUInt(&ok, 16);
        if (ok && (flags & 0x2u) != 0 && fields[3] != "00:00:00:00:00:00") {
            *hw = fields[3];
            return true;
        }
    }
    return false;
}

#if defined(Q_OS_LINUX)
QByteArray readTable()
{
    // Read in full: the table is one short line per neighbour.
    QFile file(QStringLiteral("/proc/net/arp"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(1 << 20);
}
#endif

} // namespace

bool TableHolds(const QByteArray &table, std::uint32_t address)
{
    QByteArray hw;
    return resolvedEntry(table, address, &hw);
}

bool TableLink(const QByteArray &table, std::uint32_t address, Link *link)
{
    QByteArray hw;
    Link named{};
    if (!resolvedEntry(table, address, &hw) || !parseLink(hw, &named) || named == Link{})
        return false;
    if (link)
        *link = named;
    return true;
}

bool LinkOf(std::uint32_t address, Link *link)
{
#if defined(Q_OS_LINUX)
    return TableLink(readTable(), address, link);
#elif defined(Q_OS_WIN)
    PMIB_IPNET_TABLE2 table = nullptr;
    if (GetIpNetTable2(AF_INET, &table) != NO_ERROR || !table)
        return false;
    bool found = false;
    const ULONG wanted = htonl(address);
    for (ULONG i = 0; i < table->NumEntries && !found; ++i) {
        const MIB_IPNET_ROW2 &row = table->Table[i];
        if (row.Address.Ipv4.sin_addr.s_addr != wanted || row.PhysicalAddressLength != 6
            || row.State == NlnsUnreachable || row.State == NlnsIncomplete)
            continue;
        Link named{};
        std::memcpy(named.data(), row.PhysicalAddress, named.size());
        if (named == Link{})
            continue;
        if (link)
            *link = named;
        found = true;
    }
    FreeMibTable(table);
    return found;
#else
    Q_UNUSED(address)
    Q_UNUSED(link)
    return false;
#endif
}

bool Readable()
{
#if defined(Q_OS_LINUX)
    return QFile::exists(QStringLiteral("/proc/net/arp"));
#elif defined(Q_OS_WIN)
    return true;
#else
    return false;
#endif
}

bool Holds(std::uint32_t address)
{
#if defined(Q_OS_WIN)
    // SendARP answers from the table, or asks on the wire and waits for the answer.
    ULONG mac[2] = {};
    ULONG length = 6;
    const IPAddr destination = htonl(address);
    return SendARP(destination, 0, mac, &length) == NO_ERROR && length == 6;
#elif defined(Q_OS_LINUX)
    return TableHolds(readTable(), address);
#else
    Q_UNUSED(address)
    return false;
#endif
}

} // namespace Neighbours
