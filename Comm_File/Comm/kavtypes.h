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

// The machine type of an announcement (SigMachineIPEvent) that says where a processor is
// listed without having heard from it: it lost its address to another processor (an empty
// address), or it never confirmed the address it was given (the one it reported last). No
// model has this type, so it never makes a record or a row; it only moves one, off line.
constexpr unsigned int kMachineTypeUnheard = 0;

enum LANGUAGE_TYPE {
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_CHINESE = 1,
    LANGUAGE_CHINESE_TRAD = 2
};

#endif // KAVTYPES_H
