#ifndef KAVTEST_FAKE_BURST_H
#define KAVTEST_FAKE_BURST_H

// A hostile processor's burst: datagrams that a console must survive without losing its rhythm.
// Every frame in it carries a valid checksum unless it is cut short: replies of the model's own
// table with random parameters ("function switched" among them), ends of inquiry, forged
// acknowledgements (some naming the inquiry exactly), pings, several frames in one datagram
// with junk between them, packed long replies whose frame counts lie, truncated frames and
// plain garbage. The last datagram is one frame of a word that no model knows: once a console
// has dispatched it, it has taken in everything before it. The same seed makes the same burst.

#include <QByteArray>
#include <QVector>

#include <cstdint>

namespace fakeburst {

constexpr std::uint16_t kFunctionSwitched = 0x90F;
constexpr std::uint16_t kBurstEnd = 0x7FFE;

// `count` datagrams from `seed`, over the reply words `words` (the model's table).
QVector<QByteArray> make(int count, std::uint32_t seed, const QVector<std::uint16_t> &words);

} // namespace fakeburst

#endif // KAVTEST_FAKE_BURST_H
