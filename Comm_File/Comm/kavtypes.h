#ifndef KAVTYPES_H
#define KAVTYPES_H

#include <cstdint>

// Fixed-width names used in every signal and slot that crosses a library boundary.
// Qt matches connections by the normalised text of the signature, so both ends must
// spell the same type names; DWORD stays 32 bits on every platform.
typedef std::uint8_t BYTE;
typedef std::uint16_t WORD;
typedef std::uint32_t DWORD;

static_assert(sizeof(BYTE) == 1 && sizeof(WORD) == 2 && sizeof(DWORD) == 4,
              "wire types must have their exact sizes");

enum LANGUAGE_TYPE {
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_CHINESE = 1,
    LANGUAGE_CHINESE_TRAD = 2
};

#endif // KAVTYPES_H
