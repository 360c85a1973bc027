/*
 * Walks received bytes for frames, skipping one byte at a time until a frame start is seen, then
 * stepping over a whole frame length whether it checks out or not. UDP data may mix short and long
 * frames, and a verified long reply has its packed short frames run through the same short-frame
 * walk; USB and serial data hold short frames only. A frame cut off by the end of the data ends
 * the scan. Damaged frames log one line, except inside a long reply.
 */
#include "scanner.h"

#include <QString>

#include "commlinklog.h"
#include "frame.h"

namespace ReplyScan {
namespace {

void logCheckSumError()
{
    qCDebug(lcCommLink).noquote() << QStringLiteral("chech Sum Error\n");
}

// Short frames only (USB, serial, and the frames packed in a long reply); a damaged frame is
// skipped whole, and logged unless it sits inside a long reply. Returns the verified count.
int ScanShortFrames(const BYTE *data, std::size_t length, const Handler *handler, bool logDamaged)
{
    int verified = 0;
    std::size_t p = 0;
    while (p < length) {
        if (!Frame::IsShortFrameStart(data + p, length - p)) {
            ++p;
            continue;
        }
        Frame::ShortFrameView v;
        const auto r = Frame::ParseShortFrame(data + p, length - p, &v);
        if (r == Frame::ParseResult::Truncated)
            return verified;
        if (r == Frame::ParseResult::Ok) {
            ++verified;
            if (handler)
                (*handler)(v.command, v.params);
        } else if (logDamaged) {
            logCheckSumError();
        }
        // A damaged frame is stepped over by its full length too, so bytes inside it are never
        // read as another frame start.
        p += Frame::kShortLen;
    }
    return verified;
}

} // namespace

void UnpackLongReply(const BYTE *frame, const Handler &handler)
{
    if (Frame::LongFrameCommand(frame) != Frame::CmdLongReply)
        return;
    qCDebug(lcCommLink).noquote()
        << QString::asprintf("GetLongCommandParam B_Frac_Num:%d", int(frame[Frame::kLongIndexOffset]));
    const std::size_t n = Frame::LongReplyPackedCount(frame);
    // The packed count times the short length bounds the scan, and nothing is logged for a damaged
    // frame packed inside the reply.
    ScanShortFrames(frame + Frame::kLongPayloadOffset, n * Frame::kShortLen, &handler, false);
}

void ScanUdpData(const BYTE *data, std::size_t length, const Handler &handler)
{
    std::size_t p = 0;
    while (p < length) {
        const BYTE *at = data + p;
        const std::size_t avail = length - p;
        if (Frame::IsShortFrameStart(at, avail)) {
            Frame::ShortFrameView v;
            const auto r = Frame::ParseShortFrame(at, avail, &v);
            if (r == Frame::ParseResult::Truncated)
                return;
            if (r == Frame::ParseResult::Ok)
                handler(v.command, v.params);
            else
                logCheckSumError();
            p += Frame::kShortLen;
        } else if (Frame::IsLongFrameStart(at, avail)) {
            const auto r = Frame::CheckLongFrame(at, avail);
            if (r == Frame::ParseResult::Truncated)
                return;
            if (r == Frame::ParseResult::Ok)
                UnpackLongReply(at, handler);
            else
                logCheckSumError();
            p += Frame::kLongLen;
        } else {
            // A byte that starts neither kind of frame is skipped alone.
            ++p;
        }
    }
}

void ScanUsbData(const BYTE *data, std::size_t length, const Handler &handler)
{
    ScanShortFrames(data, length, &handler, true);
}

int ScanSerialData(const BYTE *data, std::size_t length)
{
    return ScanShortFrames(data, length, nullptr, true);
}

} // namespace ReplyScan
