/*
 * Builds each command's parameter bytes from a record: every function starts from Wire::Filled,
 * sets the bytes its command carries by index and leaves the rest as filler. CaptionBlock builds
 * the longer 0x403 payload, and the two reply checks read back the block position and length it
 * wrote.
 */
#include "r9555commands.h"

#include <cstring>

namespace R9555Cmd {

using Wire::Filled;
using Wire::PutU16;
using Wire::PutU16s;
using Wire::PutU24;
using Wire::PutU32;

namespace {
// Keeps the low 8 bits of the int's unsigned form, so -1 becomes 0xFF and 300 becomes 0x2C.
BYTE Low(int value)
{
    return static_cast<BYTE>(static_cast<unsigned int>(value) & 0xFF);
}
} // namespace

Params Preset(int operation, int presetId)
{
    Params p = Filled();
    p[0] = Low(operation);
    p[1] = Low(presetId);
    return p;
}

Params Resolution(int function, int code, const OutputTiming_ST &t)
{
    Params p = Filled();
    p[0] = Low(function);
    p[3] = Low(code);
    // Nine 16-bit timing values from byte 4 fill bytes 4 to 21; bytes 1 and 2 stay filler.
    PutU16s(p, 4, {t.W, t.H, t.F, t.HT, t.HSW, t.HBP, t.VT, t.VSW, t.VBP});
    return p;
}

Params OutputArea(int function, int outputId, const OutputArea_Mosaic_ST &a)
{
    Params p = Filled();
    p[0] = Low(function);
    p[1] = a.B_OnOff;
    PutU24(p, 2, std::uint32_t(a.DW_OP_Hs));
    PutU24(p, 5, std::uint32_t(a.DW_OP_Vs));
    PutU16s(p, 8, {a.W_Splice_Hact, a.W_Splice_Vact, a.W_Disp_Hact, a.W_Disp_Vact});
    p[31] = Low(outputId);
    return p;
}

Params Layer(int function, int layerId, const LayerWindow_ST &l)
{
    Params p = Filled();
    p[0] = Low(function);
    // Bit 0 carries the layer switch and bit 1 the zoom switch; a layer that is on with zoom gives
    // 0x03.
    p[1] = static_cast<BYTE>((l.on ? 0x01 : 0x00) | (l.zoomOn ? 0x02 : 0x00));
    p[2] = Low(layerId);
    p[3] = Low(l.input);
    p[4] = Low(l.priority);
    PutU16s(p, 5, {l.zoomX, l.zoomY, l.zoomWidth, l.zoomHeight, l.sourceWidth, l.sourceHeight});
    // The four 3-byte values follow the six 16-bit ones (bytes 5 to 16) back to back, ending at
    // byte 28.
    PutU24(p, 17, std::uint32_t(l.x));
    PutU24(p, 20, std::uint32_t(l.y));
    PutU24(p, 23, std::uint32_t(l.width));
    PutU24(p, 26, std::uint32_t(l.height));
    return p;
}

Params LayerPicture(int function, int layerId, const LayerPicture_ST &pic)
{
    Params p = Filled();
    p[0] = Low(function);
    p[2] = Low(layerId);
    p[4] = pic.brightness;
    p[5] = pic.contrast;
    std::memcpy(&p[6], pic.reserved, sizeof pic.reserved);
    p[10] = Low(pic.red);
    p[11] = Low(pic.green);
    p[12] = Low(pic.blue);
    return p;
}

Params Edid(int portCode, int inputIndex, const InputEdid_ST &e)
{
    Params p = Filled();
    p[0] = Low(portCode);
    PutU16s(p, 16, {e.Hact, e.Vact, e.rate, e.Hblank, e.Vblank});
    p[26] = 1;
    p[27] = 0;
    p[31] = Low(inputIndex);
    return p;
}

Params Crop(int portCode, const InputCrop_ST &c)
{
    Params p = Filled();
    p[0] = Low(portCode);
    p[2] = c.on;
    PutU16s(p, 3, {c.x, c.y, c.width, c.height, c.sourceWidth, c.sourceHeight});
    return p;
}

Params ColourRanges(const InputSource_ST (&inputs)[R9555::kInputCount])
{
    Params p = Filled();
    // The range bytes are ORed into below, so they must start at zero rather than filler.
    for (int i = 19; i <= 24; ++i)
        p[i] = 0;
    for (const InputSource_ST &input : inputs) {
        const int port = input.head.portCode;
        if (port < 0 || port >= R9555::kPortCodeCount)
            continue;
        const auto range = static_cast<BYTE>(input.colourRange & 0x0F);
        // Two ports share a byte, the even port in the high nibble: port 3 sets the low nibble of
        // byte 20, port 4 the high nibble of byte 21.
        p[19 + port / 2] |= (port % 2 == 0) ? static_cast<BYTE>(range << 4) : range;
    }
    return p;
}

Params FactoryReset()
{
    Params p = Filled();
    p[0] = 0;
    return p;
}

Params Brightness(int level)
{
    Params p = Filled();
    p[0] = Low(level);
    return p;
}

Params LayerOrder(int layerId, int top)
{
    Params p = Filled();
    p[0] = Low(layerId);
    p[1] = Low(top);
    return p;
}

Params OutputFormat(int outputFormat, int colourRange)
{
    Params p = Filled();
    p[1] = Low(outputFormat);
    p[2] = Low(colourRange);
    return p;
}

Params Preview(const PreviewWin_ST &w)
{
    Params p = Filled();
    p[0] = w.mode;
    PutU16s(p, 2, {w.x, w.y, w.width, w.height});
    return p;
}

Params GenLock(int mode, int sourcePortCode)
{
    Params p = Filled();
    p[0] = Low(mode);
    p[1] = Low(sourcePortCode);
    return p;
}

Params CaptionSet(int index, const Caption_ST &c)
{
    Params p = Filled();
    p[0] = Low(index);
    p[1] = c.flag;
    p[2] = Low(c.direction);
    p[3] = Low(c.speed);
    p[4] = c.fgAlpha;
    p[5] = c.fgRed;
    p[6] = c.fgGreen;
    p[7] = c.fgBlue;
    p[8] = c.bgAlpha;
    p[9] = c.bgRed;
    p[10] = c.bgGreen;
    p[11] = c.bgBlue;
    PutU16(p, 12, c.areaWidth);
    PutU24(p, 14, std::uint32_t(c.areaHStart));
    PutU24(p, 17, std::uint32_t(c.areaVStart));
    return p;
}

Params CaptionClear(int index)
{
    Params p = Filled();
    p[0] = Low(index);
    return p;
}

Params Function(int function)
{
    Params p = Filled();
    p[0] = 2;
    p[1] = Low(function);
    std::memcpy(&p[28], kFunctionGuard, sizeof kFunctionGuard);
    return p;
}

Params Inquiry()
{
    return Filled();
}

LongPayload CaptionBlock(const CaptionTransfer &t, int offset, int count, bool last)
{
    LongPayload b = Wire::FilledLong();
    b[0] = Low(t.captionId);
    PutU16(b, 1, std::uint32_t(t.width));
    PutU16(b, 3, std::uint32_t(t.height));
    // The offset travels as a bit position: a block starting at byte 2048 is sent as 16384.
    PutU32(b, 5, std::uint32_t(offset) * 8u);
    PutU16(b, 9, std::uint32_t(count));
    b[11] = last ? 1 : 0;
    for (int bit = 0; bit < 4; ++bit)
        b[12 + bit] = (t.outputMask >> bit) & 1 ? 1 : 0;
    // Bitmap bytes start at byte 114; with no bitmap or no count the payload keeps its filler
    // there.
    if (t.bitmap && count > 0)
        std::memcpy(&b[114], t.bitmap + offset, static_cast<size_t>(count));
    return b;
}

bool NamesCaptionBlock(const Wire::Reader &reply, int totalLength)
{
    const std::uint32_t bit = reply.U32(5);
    const std::uint32_t count = reply.U16(9);
    // The reply must name a whole byte inside the caption and a length from 1 to
    // kCaptionBlockBytes: for a 3000-byte caption, bit 16384 (byte 2048) passes and bit 24000
    // (byte 3000) fails.
    return totalLength > 0 && bit % 8u == 0 && bit / 8u < std::uint32_t(totalLength) && count >= 1
        && count <= std::uint32_t(R9555::kCaptionBlockBytes);
}

bool AnswersCaptionBlock(const Wire::Reader &reply, int offset, int count)
{
    // Both values must equal what CaptionBlock wrote for this block, so a reply naming another
    // block does not count.
    return reply.U32(5) == std::uint32_t(offset) * 8u && reply.U16(9) == std::uint32_t(count);
}

} // namespace R9555Cmd
