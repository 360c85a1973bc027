#ifndef KAVTEST_FAKEWIRE_H
#define KAVTEST_FAKEWIRE_H

// The processor's side of the wire, written apart from the console's frame code so that a
// fault in one is not mirrored by the other.

#include <QByteArray>
#include <QList>

#include <cstdint>

namespace fakewire {

constexpr int kShortLen = 39;
constexpr int kLongLen = 1359;
constexpr int kLongPayload = 1344;
constexpr int kMaxPacked = 34;

inline std::uint8_t checksum(const QByteArray &bytes, int count)
{
    unsigned sum = 0;
    for (int i = 0; i < count; ++i)
        sum += std::uint8_t(bytes[i]);
    return std::uint8_t(sum);
}

// ED CB 28 38, command LE, 32 parameter bytes (0x55 beyond `params`), checksum.
inline QByteArray shortFrame(std::uint16_t command, const QByteArray &params)
{
    QByteArray f(kShortLen, '\x55');
    f[0] = char(0xED);
    f[1] = char(0xCB);
    f[2] = char(0x28);
    f[3] = char(0x38);
    f[4] = char(command & 0xFF);
    f[5] = char(command >> 8);
    for (int i = 0; i < 32 && i < params.size(); ++i)
        f[6 + i] = params[i];
    f[38] = char(checksum(f, 38));
    return f;
}

// A long reply 0x0402 packing up to 34 short frames.
inline QByteArray longReply(const QList<QByteArray> &frames)
{
    QByteArray f(kLongLen, '\x55');
    const char header[] = {char(0xD2), char(0xE3), char(0xF4), char(0x05), char(0x16), char(0x27), char(0x38), char(0x49)};
    f.replace(0, 8, QByteArray(header, 8));
    f[8] = char(0x02);
    f[9] = char(0x04);
    f[10] = char(frames.size());
    f[12] = f[8];
    f[13] = f[9];
    for (int i = 0; i < frames.size() && i < kMaxPacked; ++i)
        f.replace(14 + i * kShortLen, kShortLen, frames[i]);
    f[kLongLen - 1] = char(checksum(f, kLongLen - 1));
    return f;
}

} // namespace fakewire

#endif // KAVTEST_FAKEWIRE_H
