#ifndef KAVTEST_BYTES_H
#define KAVTEST_BYTES_H

// Parameter blocks as the tests expect them on the wire: 32 bytes (or a long payload) of 0x55
// with a command's own bytes put in, and little-endian words written and read back. Written
// apart from the console's wire code (wirebytes.h), so that a fault there is not mirrored here.

#include <QByteArray>

#include <initializer_list>
#include <utility>

namespace TestBytes {

constexpr int kParams = 32;
constexpr int kLongPayload = 1344;
constexpr char kFill = char(0x55);

// `size` bytes of `fill`.
inline QByteArray Filled(int size = kParams, char fill = kFill)
{
    return QByteArray(size, fill);
}

// A block with single bytes put in at their positions: {{at, value}, ...}.
inline QByteArray With(std::initializer_list<std::pair<int, int>> put, char fill = kFill,
                       int size = kParams)
{
    QByteArray b = Filled(size, fill);
    for (const auto &kv : put)
        b[kv.first] = char(kv.second);
    return b;
}

// A block beginning with `head`, then the fill.
inline QByteArray HeadOf(const QByteArray &head, char fill = kFill, int size = kParams)
{
    return head + Filled(size - head.size(), fill);
}

// A block beginning with these bytes, then the fill.
inline QByteArray Head(std::initializer_list<int> head, char fill = kFill, int size = kParams)
{
    QByteArray b;
    for (int v : head)
        b += char(v);
    return HeadOf(b, fill, size);
}

inline void Put(QByteArray &b, int at, int value)
{
    b[at] = char(value & 0xFF);
}

inline void Put16(QByteArray &b, int at, int value)
{
    Put(b, at, value);
    Put(b, at + 1, value >> 8);
}

inline void Put24(QByteArray &b, int at, int value)
{
    Put16(b, at, value);
    Put(b, at + 2, value >> 16);
}

inline void Put32(QByteArray &b, int at, int value)
{
    Put16(b, at, value);
    Put16(b, at + 2, value >> 16);
}

// 16-bit words from `at` on.
inline void Put16s(QByteArray &b, int at, std::initializer_list<int> words)
{
    for (int w : words) {
        Put16(b, at, w);
        at += 2;
    }
}

// 16-bit words as bytes.
inline QByteArray Words16(std::initializer_list<int> words)
{
    QByteArray b(int(2 * words.size()), '\0');
    Put16s(b, 0, words);
    return b;
}

inline int U8(const QByteArray &b, int at)
{
    return quint8(b.at(at));
}

inline int U16(const QByteArray &b, int at)
{
    return U8(b, at) | U8(b, at + 1) << 8;
}

inline int U24(const QByteArray &b, int at)
{
    return U16(b, at) | U8(b, at + 2) << 16;
}

} // namespace TestBytes

#endif // KAVTEST_BYTES_H
