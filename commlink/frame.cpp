/*
 * Builds, recognises and checks short and long frames byte by byte. The builders fill the whole
 * buffer with the fill byte, then copy in the header, command and body, and finish with
 * MakeCheckSum. The parsers walk the header one byte at a time, so a partial buffer reads as
 * Truncated rather than NotAFrame. Only then do they require the full length and a matching last
 * byte. Every buffer passed in must hold the full frame length.
 */
#include "frame.h"

#include <cstring>

#include "commlinklog.h"

namespace Frame {

BYTE Sum(const BYTE *bytes, std::size_t count)
{
    // The sum is kept in an unsigned int and cut to its low byte at the end: bytes 0xFF and 0x02
    // add up to 0x101, giving 0x01.
    unsigned int sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += bytes[i];
    return static_cast<BYTE>(sum & 0xFFu);
}

void BuildShortFrame(BYTE *frame, WORD command, const BYTE *params)
{
    std::memset(frame, kFill, kShortLen);
    std::memcpy(frame, kShortHeader, sizeof kShortHeader);
    frame[4] = static_cast<BYTE>(command & 0xFF);
    frame[5] = static_cast<BYTE>(command >> 8);
    if (params)
        std::memcpy(frame + kShortParamOffset, params, kParamLen);
    // This must come last, because the checksum covers bytes 0 to 37 and all of them are written
    // above.
    MakeCheckSum(frame, kShortLen);
}

void BuildLongFrame(BYTE *frame, WORD command, BYTE index, const BYTE *payload)
{
    std::memset(frame, kFill, kLongLen);
    std::memcpy(frame, kLongHeader, kLongHeaderLen);
    frame[8] = static_cast<BYTE>(command & 0xFF);
    frame[9] = static_cast<BYTE>(command >> 8);
    frame[kLongIndexOffset] = index;
    // The command word is written a second time, at 12 and 13, after the index at 10; byte 11
    // keeps the fill.
    frame[12] = frame[8];
    frame[13] = frame[9];
    if (payload)
        std::memcpy(frame + kLongPayloadOffset, payload, kLongPayloadLen);
    MakeCheckSum(frame, kLongLen);
}

bool IsShortFrameStart(const BYTE *p, std::size_t avail)
{
    return avail >= 2 && p[0] == kShortHeader[0] && p[1] == kShortHeader[1];
}

bool IsLongFrameStart(const BYTE *p, std::size_t avail)
{
    return avail >= kLongHeaderLen && std::memcmp(p, kLongHeader, kLongHeaderLen) == 0;
}

WORD ShortFrameCommand(const BYTE *frame)
{
    return static_cast<WORD>(frame[4] | (frame[5] << 8));
}

WORD LongFrameCommand(const BYTE *frame)
{
    return static_cast<WORD>(frame[8] | (frame[9] << 8));
}

ParseResult ParseShortFrame(const BYTE *p, std::size_t avail, ShortFrameView *out)
{
    // Going byte by byte makes a buffer that holds only the first header byte, or nothing,
    // Truncated, while a wrong byte is NotAFrame at once.
    for (std::size_t i = 0; i < 2; ++i) {
        if (avail <= i)
            return ParseResult::Truncated;
        if (p[i] != kShortHeader[i])
            return ParseResult::NotAFrame;
    }
    if (avail < kShortLen)
        return ParseResult::Truncated;
    // The checksum is byte 38 and covers the 38 bytes before it.
    if (!VerifyCheckSum(p, kShortLen - 1, p[kShortLen - 1]))
        return ParseResult::BadChecksum;
    if (out) {
        out->command = ShortFrameCommand(p);
        out->params = p + kShortParamOffset;
        out->checksum = p[kShortLen - 1];
    }
    return ParseResult::Ok;
}

ParseResult CheckLongFrame(const BYTE *p, std::size_t avail)
{
    for (std::size_t i = 0; i < kLongHeaderLen; ++i) {
        if (avail <= i)
            return ParseResult::Truncated;
        if (p[i] != kLongHeader[i])
            return ParseResult::NotAFrame;
    }
    if (avail < kLongLen)
        return ParseResult::Truncated;
    if (!VerifyCheckSum(p, kLongLen - 1, p[kLongLen - 1]))
        return ParseResult::BadChecksum;
    return ParseResult::Ok;
}

std::size_t LongReplyPackedCount(const BYTE *frame)
{
    const std::size_t declared = frame[kLongIndexOffset];
    if (declared > kMaxPackedFrames) {
        qCDebug(lcCommLink) << "long reply declares" << declared << "packed frames; reading"
                            << kMaxPackedFrames;
        return kMaxPackedFrames;
    }
    return declared;
}

} // namespace Frame

void MakeCheckSum(BYTE *frame, std::size_t length)
{
    // With zero length there is no checksum byte to write, and length - 1 would wrap around.
    if (length == 0)
        return;
    frame[length - 1] = Frame::Sum(frame, length - 1);
}

bool VerifyCheckSum(const BYTE *bytes, std::size_t count, BYTE received)
{
    const BYTE calc = Frame::Sum(bytes, count);
    if (calc == received)
        return true;
    qCDebug(lcCommLink).noquote()
        << QString::asprintf("Checksum Error, Rec: 0x%02X, Cal: 0x%02X\n", received, calc);
    return false;
}
