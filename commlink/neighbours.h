#ifndef COMMLINK_NEIGHBOURS_H
#define COMMLINK_NEIGHBOURS_H

// The computer's own knowledge of which addresses on its networks a host answers at: the
// neighbour (ARP) table, which the system fills for any address a datagram was sent to. A host
// that holds an address answers the system's address resolution even when no program of it
// listens on the processors' port, so this sees a PC or a printer that the processors'
// protocol cannot.

#include <QByteArray>

#include <cstdint>

namespace Neighbours {

// Whether the neighbour table holds a resolved entry for `address` (host byte order, first
// octet in the top byte). False when the system has none or cannot be asked.
bool Holds(std::uint32_t address);

// The same, read from the text of a Linux /proc/net/arp table (its header line first).
bool TableHolds(const QByteArray &table, std::uint32_t address);

} // namespace Neighbours

#endif // COMMLINK_NEIGHBOURS_H
