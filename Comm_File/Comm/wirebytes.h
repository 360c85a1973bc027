#ifndef WIREBYTES_H
#define WIREBYTES_H

// The bytes processors speak: the parameter block of a short command or reply, the payload of
// a long command, and the little-endian words inside them. Every command starts as a block of
// 0x55; a value wider than its slot keeps its low bits. A word that does not lie wholly inside
// its block is neither written nor read (a write is dropped and reports false, a read gives
// 0), so a wrong position never touches memory beyond the block.

#include <array>
#include <cstdint>
#include <initializer_list>

#include "kavtypes.h"

namespace Wire {

constexpr int kParamLen = 32;          // parameter bytes of a short command or reply
constexpr int kLongPayloadLen = 1344;  // payload bytes of a long command
constexpr BYTE kFill = 0x55;           // every byte a command does not set

// The two commands every processor takes alike: the inquiry of its whole configuration, and
// the heart-beat that asks only whether it is there.
constexpr WORD kInquiry = 0x8082;
constexpr WORD kHeartBeat = 0x8200;

using Params = std::array<BYTE, kParamLen>;
using LongPayload = std::array<BYTE, kLongPayloadLen>;

template <std::size_t N>
std::array<BYTE, N> FilledBlock()
{
    std::array<BYTE, N> block;
    block.fill(kFill);
    return block;
}

inline Params Filled() { return FilledBlock<kParamLen>(); }
inline LongPayload FilledLong() { return FilledBlock<kLongPayloadLen>(); }

// Whether `width` bytes from `at` lie inside a block of `size` bytes.
constexpr bool Fits(int size, int at, int width)
{
    return at >= 0 && width >= 0 && size >= 0 && at <= size - width;
}

// The low `width` bytes (1 to 4) of `value` at `at`, lowest first.
inline bool PutLE(BYTE *block, int size, int at, int width, std::uint32_t value)
{
    if (!block || width > 4 || !Fits(size, at, width))
        return false;
    for (int i = 0; i < width; ++i)
        block[at + i] = BYTE((value >> (8 * i)) & 0xFF);
    return true;
}

inline std::uint32_t GetLE(const BYTE *block, int size, int at, int width)
{
    if (!block || width > 4 || !Fits(size, at, width))
        return 0;
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | block[at + i];
    return value;
}

template <std::size_t N>
bool PutU8(std::array<BYTE, N> &b, int at, std::uint32_t v) { return PutLE(b.data(), int(N), at, 1, v); }
template <std::size_t N>
bool PutU16(std::array<BYTE, N> &b, int at, std::uint32_t v) { return PutLE(b.data(), int(N), at, 2, v); }
template <std::size_t N>
bool PutU24(std::array<BYTE, N> &b, int at, std::uint32_t v) { return PutLE(b.data(), int(N), at, 3, v); }
template <std::size_t N>
bool PutU32(std::array<BYTE, N> &b, int at, std::uint32_t v) { return PutLE(b.data(), int(N), at, 4, v); }

// A run of 16-bit words from `at` on; nothing is written unless all of them fit.
template <std::size_t N>
bool PutU16s(std::array<BYTE, N> &b, int at, std::initializer_list<std::uint32_t> words)
{
    if (!Fits(int(N), at, 2 * int(words.size())))
        return false;
    for (std::uint32_t w : words) {
        PutU16(b, at, w);
        at += 2;
    }
    return true;
}

// A received block read by position: bytes and little-endian words inside it, 0 outside.
class Reader
{
public:
    Reader(const BYTE *block, int size) : m_block(block), m_size(block ? size : 0) {}
    template <std::size_t N>
    explicit Reader(const std::array<BYTE, N> &b) : Reader(b.data(), int(N)) {}

    int size() const { return m_size; }
    BYTE operator[](int at) const { return BYTE(GetLE(m_block, m_size, at, 1)); }
    std::uint32_t U16(int at) const { return GetLE(m_block, m_size, at, 2); }
    std::uint32_t U24(int at) const { return GetLE(m_block, m_size, at, 3); }
    std::uint32_t U32(int at) const { return GetLE(m_block, m_size, at, 4); }

private:
    const BYTE *m_block = nullptr;
    int m_size = 0;
};

} // namespace Wire

#endif // WIREBYTES_H
