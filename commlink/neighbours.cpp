#include "neighbours.h"

#include <QFile>
#include <QList>

#include "ipv4.h"

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <iphlpapi.h>
#endif

namespace Neighbours {

bool TableHolds(const QByteArray &table, std::uint32_t address)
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
        if (ok && (flags & 0x2u) != 0 && fields[3] != "00:00:00:00:00:00")
            return true;
    }
    return false;
}

bool Holds(std::uint32_t address)
{
#if defined(Q_OS_LINUX)
    // Read in full: the table is one short line per neighbour.
    QFile file(QStringLiteral("/proc/net/arp"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return TableHolds(file.read(1 << 20), address);
#elif defined(Q_OS_WIN)
    // SendARP answers from the table, or asks on the wire and waits for the answer.
    ULONG mac[2] = {};
    ULONG length = 6;
    const IPAddr destination = htonl(address);
    return SendARP(destination, 0, mac, &length) == NO_ERROR && length == 6;
#else
    Q_UNUSED(address)
    return false;
#endif
}

} // namespace Neighbours
