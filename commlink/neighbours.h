#ifndef COMMLINK_NEIGHBOURS_H
#define COMMLINK_NEIGHBOURS_H

// The computer's own knowledge of which addresses on its networks a host answers at: the
// neighbour (ARP) table, which the system fills for any address a datagram was sent to, and
// which decides where a datagram sent to an address goes: to the link address its entry names,
// whichever host last answered the system's address resolution there. A host that holds an
// address answers that resolution even when no program of it listens on the processors' port,
// so this sees a PC or a printer that the processors' protocol cannot.

#include <QByteArray>

#include <array>
#include <cstdint>

#include "kavtypes.h"

namespace Neighbours {

using Link = std::array<BYTE, 6>;

// Whether the neighbour table holds a resolved entry for `address` (host byte order, first
// octet in the top byte), and the link address it names into `link` when given. False when the
// system has none (not yet resolved, or given up) or cannot be asked. Reads the table only: it
// never has the system ask the wire.
bool LinkOf(std::uint32_t address, Link *link);

// Whether the system has a neighbour table this can read at all (without one, LinkOf never
// finds an entry, and where a datagram goes cannot be looked at).
bool Readable();

// Whether a host holds `address`: as LinkOf, but where the system can ask the wire for an
// address it has no entry for (Windows), it does.
bool Holds(std::uint32_t address);

// Read from the text of a Linux /proc/net/arp table (its header line first): whether it holds a
// resolved entry for `address`, and the Ethernet link address that entry names (false when it
// names none of six bytes).
bool TableHolds(const QByteArray &table, std::uint32_t address);
bool TableLink(const QByteArray &table, std::uint32_t address, Link *link);

} // namespace Neighbours

#endif // COMMLINK_NEIGHBOURS_H
