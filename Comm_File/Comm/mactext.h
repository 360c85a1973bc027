#ifndef MACTEXT_H
#define MACTEXT_H

#include <QString>
#include <QStringList>

#include <array>

#include "kavtypes.h"

// A processor's MAC as the device list keeps it and the logs write it: six bytes of two hex
// digits joined by '-'. The rows match one another by this text, so it is written in one place.
inline QString MacText(const BYTE *m)
{
    return QString::asprintf("%02X-%02X-%02X-%02X-%02X-%02X", m[0], m[1], m[2], m[3], m[4], m[5]);
}

// The six bytes of a text MacText wrote; false for anything else.
inline bool ParseMacText(const QString &text, std::array<BYTE, 6> *out)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() != 6)
        return false;
    std::array<BYTE, 6> mac{};
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        const uint v = parts[i].toUInt(&ok, 16);
        if (!ok || parts[i].size() != 2 || v > 0xFF)
            return false;
        mac[std::size_t(i)] = BYTE(v);
    }
    if (out)
        *out = mac;
    return true;
}

// Where a plug-in sends a processor's commands: to its address, or, while the hub lists it at
// no address (it lost its own and has not confirmed another), to its MAC text, which the hub
// takes as that processor wherever it is found next. A command for it is then kept for it
// instead of being dropped for want of an address.
inline QString ProcessorDestination(const QString &ip, const BYTE *mac)
{
    return ip.isEmpty() && mac ? MacText(mac) : ip;
}

#endif // MACTEXT_H
