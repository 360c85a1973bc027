#ifndef COMMLINK_FRAME_H
#define COMMLINK_FRAME_H

// The two frame formats every processor speaks, over UDP and USB alike. Pure byte work:
// no sockets, no QObject, so tables and fuzzers can drive it directly.
//
// Short frame (39 bytes): ED CB 28 38 | command word LE | 32 parameter bytes | checksum
// Long frame (1359 bytes): D2 E3 F4 05 16 27 38 49 | command LE | index | 55 | command LE |
//                          1344 payload bytes | checksum
// The checksum is the plain byte sum of everything before it, modulo 256.

#include <cstddef>

#include "kavtypes.h"
#include "wirebytes.h"

namespace Frame {

constexpr std::size_t kShortLen = 39;
constexpr std::size_t kParamLen = Wire::kParamLen;
constexpr std::size_t kShortParamOffset = 6;
constexpr std::size_t kLongLen = 1359;
constexpr std::size_t kLongHeaderLen = 8;
constexpr std::size_t kLongPayloadLen = Wire::kLongPayloadLen;
constexpr std::size_t kLongPayloadOffset = 14;
constexpr std::size_t kLongIndexOffset = 10;
// 34 x 39 = 1326: no more complete short frames fit in one long payload.
constexpr std::size_t kMaxPackedFrames = kLongPayloadLen / kShortLen;
constexpr BYTE kFill = Wire::kFill;

constexpr BYTE kShortHeader[4] = {0xED, 0xCB, 0x28, 0x38};
constexpr BYTE kLongHeader[kLongHeaderLen] = {0xD2, 0xE3, 0xF4, 0x05, 0x16, 0x27, 0x38, 0x49};

constexpr unsigned short kDevicePort = 41213;

enum Command : WORD {
    CmdAck = 0x0400,
    CmdLongReply = 0x0402,
    CmdQuietReply = 0x0500,
    CmdInquiryEnd = 0x0600,
    CmdQuietReply2 = 0x090B,
    CmdDiscover = 0x8080,
    CmdAnnounce = 0x8081,
    CmdInquire = 0x8082,
    CmdInquiryEnd2 = 0x8083,
    CmdSetAddress = 0x8100,
    CmdHeartBeat = 0x8200,
    CmdImmediate32 = 0x0032,
    CmdImmediate33 = 0x0033
};

// Sum of the first `count` bytes, modulo 256.
BYTE Sum(const BYTE *bytes, std::size_t count);

// Builds a short frame into `frame` (39 bytes). A null `params` keeps the 0x55 fill.
void BuildShortFrame(BYTE *frame, WORD command, const BYTE *params);

// Builds a long frame into `frame` (1359 bytes) from exactly 1344 payload bytes.
void BuildLongFrame(BYTE *frame, WORD command, BYTE index, const BYTE *payload);

// Whether `avail` bytes at `p` begin a short frame (only ED CB are examined: processors
// are free to put anything in bytes 2 and 3 of a reply).
bool IsShortFrameStart(const BYTE *p, std::size_t avail);

// Whether `avail` bytes at `p` begin with the eight-byte long header.
bool IsLongFrameStart(const BYTE *p, std::size_t avail);

// Little-endian command word of a complete short frame, or of a complete long frame.
WORD ShortFrameCommand(const BYTE *frame);
WORD LongFrameCommand(const BYTE *frame);

enum class ParseResult { Ok, NotAFrame, Truncated, BadChecksum };

struct ShortFrameView {
    WORD command = 0;
    const BYTE *params = nullptr; // 32 bytes inside the caller's buffer
    BYTE checksum = 0;
};

// Reads a short frame from the start of `avail` bytes at `p`. Never reads past `avail`;
// a bad checksum is logged by VerifyCheckSum.
ParseResult ParseShortFrame(const BYTE *p, std::size_t avail, ShortFrameView *out);

// Checks a long frame at the start of `avail` bytes at `p` (header, length and checksum).
ParseResult CheckLongFrame(const BYTE *p, std::size_t avail);

// How many packed short frames of a complete long reply may be read: the count in byte 10,
// bounded by what the 1344-byte payload holds.
std::size_t LongReplyPackedCount(const BYTE *frame);

} // namespace Frame

// Writes into frame[length - 1] the sum of the bytes before it.
void MakeCheckSum(BYTE *frame, std::size_t length);

// Sums the first `count` bytes and compares with `received`; a mismatch is logged as
// "Checksum Error, Rec: 0x%02X, Cal: 0x%02X\n".
bool VerifyCheckSum(const BYTE *bytes, std::size_t count, BYTE received);

#endif // COMMLINK_FRAME_H
