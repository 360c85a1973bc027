#ifndef COMMLINK_IPV4_H
#define COMMLINK_IPV4_H

// Processor addresses travel as dotted IPv4 text through every signal; the wire needs the
// number. Only plain dotted-decimal text is accepted: a destination is never looked up by name.

#include <QString>

#include <cstdint>

struct Ipv4Endpoint {
    std::uint32_t address = 0; // host byte order, first octet in the top byte
    std::uint16_t port = 0;

    bool operator==(const Ipv4Endpoint &o) const { return address == o.address && port == o.port; }
    bool operator!=(const Ipv4Endpoint &o) const { return !(*this == o); }
};

namespace Ipv4 {

constexpr std::uint32_t kBroadcast = 0xFFFFFFFFu;

// "a.b.c.d" with four decimal parts of 0 to 255 (no sign, no blanks, at most three digits).
bool Parse(const QString &text, std::uint32_t *address);

// "%d.%d.%d.%d"
QString Format(std::uint32_t address);

inline int Octet(std::uint32_t address, int i) { return int((address >> (24 - 8 * i)) & 0xFFu); }

// Whether an address may receive a unicast answer: not 0.x, not loopback, not multicast
// or above.
bool IsPlausibleUnicast(std::uint32_t address);

} // namespace Ipv4

#endif // COMMLINK_IPV4_H
