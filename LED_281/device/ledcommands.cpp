/*
 * Builds the parameter block of each LED processor command from a state record. Every builder
 * starts from Wire::Filled() and writes an index or switch into the first bytes. It then packs
 * numbers as 16-bit words, two bytes each, through PutU16 and PutU16s. Bytes that no builder
 * writes keep the value Filled gives them.
 */
#include "ledcommands.h"

namespace LedCmd {

using Wire::Filled;
using Wire::PutU16;
using Wire::PutU16s;

Params LayerInput(int layer, const LayerData_ST &l)
{
    Params p = Filled();
    p[0] = BYTE(layer);
    p[1] = BYTE(l.inputEm);
    return p;
}

Params LayerWindow(int layer, const LayerData_ST &l, bool posOffset)
{
    // Only the start coordinates get the offset. Hs and Vs are sent as Hs + kPosOffset and Vs +
    // kPosOffset, while Hact and Vact go out unchanged.
    const unsigned int offset = posOffset ? LedCode::kPosOffset : 0;
    Params p = Filled();
    p[0] = BYTE(layer);
    p[1] = l.OnOff;
    // The words land at bytes 2 to 9: Hs at 2, Vs at 4, Hact at 6 and Vact at 8.
    PutU16s(p, 2, {l.Hs + offset, l.Vs + offset, l.Hact, l.Vact});
    return p;
}

Params LayerZoom(int layer, const LayerData_ST &l)
{
    Params p = Filled();
    p[0] = BYTE(layer);
    p[1] = l.zoom_OnOff;
    PutU16s(p, 2, {l.zoom_Hs, l.zoom_Vs, l.zoom_hact, l.zoom_vact, l.zoom_hOrg, l.zoom_vOrg});
    return p;
}

Params LayerPicture(int layer, const LayerPic_ST &pic)
{
    Params p = Filled();
    p[0] = BYTE(layer);
    // Bytes 1, 7 and 8 are left as Filled leaves them.
    p[2] = pic.Brightness;
    p[3] = pic.Contrast;
    p[4] = pic.RGain;
    p[5] = pic.GGain;
    p[6] = pic.BGain;
    p[9] = pic.ColorTemp;
    p[10] = pic.Saturation;
    return p;
}

Params Edid(unsigned int inputIndex, const InputData_ST &in)
{
    Params p = Filled();
    p[0] = BYTE(inputIndex);
    // Byte 1 is always 2 for this command, and the five EDID words fill bytes 2 to 11.
    p[1] = 2;
    PutU16s(p, 2, {in.EdidHact, in.EdidVact, in.EdidFreq, in.EdidHblank, in.EdidVblank});
    return p;
}

Params InputPicture(int input, const BYTE (&picture)[Led::kInputPicBytes])
{
    Params p = Filled();
    p[0] = BYTE(input);
    // Only four of the input's picture bytes are sent, each moved to a fixed slot.
    p[3] = picture[Led::kPicContrast];
    p[4] = picture[Led::kPicSharpness];
    p[5] = picture[Led::kPicHue];
    p[10] = picture[Led::kPicSaturation];
    return p;
}

Params InputWindow(int input, const LayerParam_ST &w)
{
    Params p = Filled();
    p[0] = BYTE(input);
    p[1] = w.OnOff;
    PutU16s(p, 2, {w.Hpos, w.Vpos, w.Hact, w.Vact, w.Horg, w.Vorg});
    return p;
}

Params Brightness(unsigned int level)
{
    Params p = Filled();
    PutU16(p, 0, level);
    return p;
}

Params SyncLock(BYTE syncLock)
{
    Params p = Filled();
    p[0] = syncLock;
    return p;
}

Params Mosaic(int layer, const LayerParam_ST &m, const Led::MosaicOrder &order)
{
    Params p = Filled();
    p[0] = BYTE(layer);
    p[1] = m.OnOff;
    int at = 2;
    // The words follow the given order, so the same record packs differently per model. With four
    // words they fill bytes 2 to 9.
    for (Led::MosaicWord w : order) {
        PutU16(p, at, Led::MosaicField(m, w));
        at += 2;
    }
    return p;
}

Params OutputWords(const WORD (&words)[Led::kOutputWords])
{
    Params p = Filled();
    for (int i = 0; i < Led::kOutputWords; ++i)
        PutU16(p, 2 * i, words[i]);
    return p;
}

Params OutputWordsPushed(const WORD (&words)[Led::kOutputWords])
{
    Params p = Filled();
    // Seven words cover bytes 0 to 13. Words 0 to 2 come first, then two zero words, then words 0
    // and 1 again at bytes 10 and 12.
    PutU16s(p, 0, {words[0], words[1], words[2], 0, 0, words[0], words[1]});
    return p;
}

Params OutputSize(const WORD (&words)[Led::kOutputWords])
{
    Params p = Filled();
    PutU16s(p, 0, {words[0], words[1], words[2]});
    // The three words end at byte 5, so this flag sits right after them.
    p[6] = 1;
    return p;
}

Params Crop(int kind, const InputCropInfo &c)
{
    Params p = Filled();
    p[0] = BYTE(kind);
    p[2] = c.OnOff;
    // Crop starts its words at byte 3 and leaves byte 1 unset. Hpos takes bytes 3 and 4, and
    // VRange takes bytes 13 and 14.
    PutU16s(p, 3, {c.Hpos, c.Vpos, c.Hact, c.Vact, c.HRange, c.VRange});
    return p;
}

Params GenLock(int mode, int freDoubl)
{
    Params p = Filled();
    p[0] = BYTE(mode);
    p[1] = BYTE(freDoubl);
    return p;
}

Params Caption(int slot, const CaptionData_ST &c)
{
    Params p = Filled();
    p[0] = c.OnOff;
    p[1] = BYTE(slot);
    p[2] = c.direction;
    p[3] = BYTE(c.speed);
    p[4] = c.fgR;
    p[5] = c.fgG;
    p[6] = c.fgB;
    p[7] = c.fgAlpha;
    p[8] = c.bgR;
    p[9] = c.bgG;
    p[10] = c.bgB;
    p[11] = c.bgAlpha;
    // The int fields are cast to unsigned for packing, and the six words fill bytes 12 to 23.
    PutU16s(p, 12, {unsigned(c.HS), unsigned(c.VS), unsigned(c.Width), unsigned(c.Height),
                    unsigned(c.W), unsigned(c.H)});
    return p;
}

Params CaptionSwitch(int slot, BYTE onOff)
{
    Params p = Filled();
    // The switch comes first and the slot second, the reverse of the layer builders.
    p[0] = onOff;
    p[1] = BYTE(slot);
    return p;
}

Params Set3D(const Set3D_ST &s)
{
    Params p = Filled();
    p[0] = s.OnOff;
    p[1] = BYTE(s.mode);
    // The level takes bytes 2 and 3, so present goes in byte 4.
    PutU16(p, 2, s.level);
    p[4] = BYTE(s.present);
    return p;
}

Params TestPattern(const TestPattern_ST &t)
{
    Params p = Filled();
    p[0] = t.layer;
    p[1] = BYTE(t.pattern);
    return p;
}

Params Preset(int operation, int presetIndex)
{
    Params p = Filled();
    p[0] = BYTE(operation);
    p[1] = BYTE(presetIndex);
    return p;
}

} // namespace LedCmd
