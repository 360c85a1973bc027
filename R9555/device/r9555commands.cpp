#include "r9555commands.h"

#include <cstring>

namespace R9555Cmd {

Params Filled()
{
    Params p;
    p.fill(0x55);
    return p;
}

void PutU16(BYTE *at, unsigned int value)
{
    at[0] = static_cast<BYTE>(value & 0xFF);
    at[1] = static_cast<BYTE>((value >> 8) & 0xFF);
}

void PutU24(BYTE *at, int value)
{
    const auto v = static_cast<unsigned int>(value);
    at[0] = static_cast<BYTE>(v & 0xFF);
    at[1] = static_cast<BYTE>((v >> 8) & 0xFF);
    at[2] = static_cast<BYTE>((v >> 16) & 0xFF);
}

void PutU32(BYTE *at, unsigned int value)
{
    PutU16(at, value & 0xFFFF);
    PutU16(at + 2, value >> 16);
}

unsigned int GetU16(const BYTE *at)
{
    return static_cast<unsigned int>(at[0]) | (static_cast<unsigned int>(at[1]) << 8);
}

int GetU24(const BYTE *at)
{
    return static_cast<int>(GetU16(at) | (static_cast<unsigned int>(at[2]) << 16));
}

unsigned int GetU32(const BYTE *at)
{
    return GetU16(at) | (GetU16(at + 2) << 16);
}

namespace {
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
    const WORD words[9] = {t.W, t.H, t.F, t.HT, t.HSW, t.HBP, t.VT, t.VSW, t.VBP};
    for (int i = 0; i < 9; ++i)
        PutU16(&p[4 + 2 * i], words[i]);
    return p;
}

Params OutputArea(int function, int outputId, const OutputArea_Mosaic_ST &a)
{
    Params p = Filled();
    p[0] = Low(function);
    p[1] = a.B_OnOff;
    PutU24(&p[2], a.DW_OP_Hs);
    PutU24(&p[5], a.DW_OP_Vs);
    PutU16(&p[8], a.W_Splice_Hact);
    PutU16(&p[10], a.W_Splice_Vact);
    PutU16(&p[12], a.W_Disp_Hact);
    PutU16(&p[14], a.W_Disp_Vact);
    p[31] = Low(outputId);
    return p;
}

Params Layer(int function, int layerId, const LayerWindow_ST &l)
{
    Params p = Filled();
    p[0] = Low(function);
    p[1] = static_cast<BYTE>((l.on ? 0x01 : 0x00) | (l.zoomOn ? 0x02 : 0x00));
    p[2] = Low(layerId);
    p[3] = Low(l.input);
    p[4] = Low(l.priority);
    const WORD words[6] = {l.zoomX, l.zoomY, l.zoomWidth, l.zoomHeight, l.sourceWidth,
                           l.sourceHeight};
    for (int i = 0; i < 6; ++i)
        PutU16(&p[5 + 2 * i], words[i]);
    PutU24(&p[17], l.x);
    PutU24(&p[20], l.y);
    PutU24(&p[23], l.width);
    PutU24(&p[26], l.height);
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
    PutU16(&p[16], e.Hact);
    PutU16(&p[18], e.Vact);
    PutU16(&p[20], e.rate);
    PutU16(&p[22], e.Hblank);
    PutU16(&p[24], e.Vblank);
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
    const WORD words[6] = {c.x, c.y, c.width, c.height, c.sourceWidth, c.sourceHeight};
    for (int i = 0; i < 6; ++i)
        PutU16(&p[3 + 2 * i], words[i]);
    return p;
}

Params ColourRanges(const InputSource_ST (&inputs)[R9555::kInputCount])
{
    Params p = Filled();
    for (int i = 19; i <= 24; ++i)
        p[i] = 0;
    for (const InputSource_ST &input : inputs) {
        const int port = input.head.portCode;
        if (port < 0 || port >= R9555::kPortCodeCount)
            continue;
        const auto range = static_cast<BYTE>(input.colourRange & 0x0F);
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
    PutU16(&p[2], w.x);
    PutU16(&p[4], w.y);
    PutU16(&p[6], w.width);
    PutU16(&p[8], w.height);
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
    PutU16(&p[12], c.areaWidth);
    PutU24(&p[14], c.areaHStart);
    PutU24(&p[17], c.areaVStart);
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
    LongPayload b;
    b.fill(0x55);
    b[0] = Low(t.captionId);
    PutU16(&b[1], static_cast<unsigned int>(t.width) & 0xFFFF);
    PutU16(&b[3], static_cast<unsigned int>(t.height) & 0xFFFF);
    PutU32(&b[5], static_cast<unsigned int>(offset) * 8u);
    PutU16(&b[9], static_cast<unsigned int>(count));
    b[11] = last ? 1 : 0;
    for (int bit = 0; bit < 4; ++bit)
        b[12 + bit] = (t.outputMask >> bit) & 1 ? 1 : 0;
    if (t.bitmap && count > 0)
        std::memcpy(&b[114], t.bitmap + offset, static_cast<size_t>(count));
    return b;
}

} // namespace R9555Cmd
