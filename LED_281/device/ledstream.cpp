/*
 * Turns the LED state block into the bytes of a project or preset file and back, item by item
 * through one QDataStream with a pinned version. Write and Read walk the same order: layers,
 * preset flags, output words, inputs, captions, brightness, versions, sync lock, then the optional
 * genlock words. Each Write helper has a Read twin that must consume exactly what it emits. The
 * profile's file record sets the counts, decides whether pictures travel with the inputs or with
 * the layers, and fixes the byte size that Read insists on.
 */
#include "ledstream.h"

#include <QDataStream>

#include "ledlog.h"

namespace LedStream {

namespace {

// Nothing used here depends on the version; it is fixed so that no later default changes
// the bytes.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_5_15;

// ---- writing -------------------------------------------------------------------------------

void W8(QDataStream &s, unsigned int v) { s << qint8(static_cast<quint8>(v)); }
// Any nonzero value is stored as true, so RBool brings back 1 rather than the original number: 5
// comes back as 1.
void WBool(QDataStream &s, unsigned int v) { s << bool(v != 0); }
void W32(QDataStream &s, quint32 v) { s << qint32(v); }

// Layer id, then the on/off byte, then one 32-bit word per mosaic field in the order given, so n
// words take 5 + 4n bytes. ReadParam must get the same order, or the words land in the wrong
// fields.
void WriteParam(QDataStream &s, const LayerParam_ST &p, const Led::MosaicOrder &order)
{
    W32(s, quint32(p.layerId));
    W8(s, p.OnOff);
    for (Led::MosaicWord w : order)
        W32(s, Led::MosaicField(p, w));
}

void WriteLayer(QDataStream &s, const LayerData_ST &l, const Led::MosaicOrder &order,
                bool inputPictures)
{
    W8(s, l.OnOff);
    W32(s, l.inputEm);
    W8(s, l.zoom_OnOff);
    for (WORD w : {l.Hs, l.Vs, l.Hact, l.Vact, l.zoom_Hs, l.zoom_Vs, l.zoom_hact, l.zoom_vact,
                   l.zoom_hOrg, l.zoom_vOrg})
        W32(s, w);
    // With pictures kept by input, the layer stops after its geometry at 1 + 4 + 1 + 10 × 4 = 46
    // bytes. Otherwise the test pattern, the mosaic and the 18 picture bytes follow.
    if (inputPictures)
        return;
    W32(s, l.B_TestPattern_Layer);
    WriteParam(s, l.param, order);
    const LayerPic_ST &p = l.pic;
    for (BYTE b : {p.OnOff, p.PresetId, p.KeyHR, p.KeyHG, p.KeyHB, p.KeyLR, p.KeyLG, p.KeyLB,
                   p.spare, p.Brightness, p.Contrast, p.Saturation, p.RGain, p.GGain, p.BGain,
                   p.unshown, p.RGBRange, p.ColorTemp})
        W8(s, b);
}

void WriteInput(QDataStream &s, const InputData_ST &in, bool inputPictures)
{
    W32(s, quint32(in.id));
    WBool(s, in.signal);
    for (WORD w : {in.Hact, in.Vact, in.Freq, in.EdidHact, in.EdidVact, in.EdidFreq,
                   in.EdidHblank, in.EdidVblank})
        W32(s, w);
    // This is the reverse of WriteLayer's switch: the window and picture bytes are written here
    // only when the layers leave them out.
    if (!inputPictures)
        return;
    // The input's window always uses the fixed position-first order, not the profile's mosaic
    // order.
    WriteParam(s, in.window, Led::kMosaicPositionFirst);
    for (BYTE b : in.picture)
        W8(s, b);
}

// Six ints, ten bytes, the speed and a spare byte make 6 × 4 + 10 + 4 + 1 = 39 bytes per caption.
void WriteCaption(QDataStream &s, const CaptionData_ST &c)
{
    for (int v : {c.HS, c.VS, c.Width, c.Height, c.W, c.H})
        W32(s, quint32(v));
    for (BYTE b : {c.OnOff, c.fgR, c.fgG, c.fgB, c.fgAlpha, c.bgR, c.bgG, c.bgB, c.bgAlpha,
                   c.direction})
        W8(s, b);
    W32(s, quint32(c.speed));
    W8(s, c.spare);
}

// ---- reading: into the field's width -------------------------------------------------------

void R8(QDataStream &s, BYTE &v)
{
    qint8 x = 0;
    s >> x;
    v = static_cast<BYTE>(x);
}

void RBool(QDataStream &s, BYTE &v)
{
    bool x = false;
    s >> x;
    v = x ? 1 : 0;
}

quint32 R32(QDataStream &s)
{
    qint32 x = 0;
    s >> x;
    return quint32(x);
}

// Only the low half survives. For example, 0x00012345 in the file reads as 0x2345, so nothing
// above 0xFFFF reaches the field.
void R16(QDataStream &s, WORD &v) { v = static_cast<WORD>(R32(s) & 0xFFFFu); }
// The 32 bits come back as the int's bit pattern, so a -1 written as 0xFFFFFFFF reads as -1.
void RInt(QDataStream &s, int &v) { v = int(R32(s)); }

void ReadParam(QDataStream &s, LayerParam_ST &p, const Led::MosaicOrder &order)
{
    RInt(s, p.layerId);
    R8(s, p.OnOff);
    for (Led::MosaicWord w : order)
        R16(s, Led::MosaicField(p, w));
}

void ReadLayer(QDataStream &s, LayerData_ST &l, const Led::MosaicOrder &order,
               bool inputPictures)
{
    R8(s, l.OnOff);
    l.inputEm = R32(s);
    R8(s, l.zoom_OnOff);
    for (WORD *w : {&l.Hs, &l.Vs, &l.Hact, &l.Vact, &l.zoom_Hs, &l.zoom_Vs, &l.zoom_hact,
                    &l.zoom_vact, &l.zoom_hOrg, &l.zoom_vOrg})
        R16(s, *w);
    if (inputPictures)
        return;
    R16(s, l.B_TestPattern_Layer);
    ReadParam(s, l.param, order);
    LayerPic_ST &p = l.pic;
    for (BYTE *b : {&p.OnOff, &p.PresetId, &p.KeyHR, &p.KeyHG, &p.KeyHB, &p.KeyLR, &p.KeyLG,
                    &p.KeyLB, &p.spare, &p.Brightness, &p.Contrast, &p.Saturation, &p.RGain,
                    &p.GGain, &p.BGain, &p.unshown, &p.RGBRange, &p.ColorTemp})
        R8(s, *b);
}

void ReadInput(QDataStream &s, InputData_ST &in, bool inputPictures)
{
    RInt(s, in.id);
    RBool(s, in.signal);
    for (WORD *w : {&in.Hact, &in.Vact, &in.Freq, &in.EdidHact, &in.EdidVact, &in.EdidFreq,
                    &in.EdidHblank, &in.EdidVblank})
        R16(s, *w);
    if (!inputPictures)
        return;
    ReadParam(s, in.window, Led::kMosaicPositionFirst);
    for (BYTE &b : in.picture)
        R8(s, b);
}

void ReadCaption(QDataStream &s, CaptionData_ST &c)
{
    for (int *v : {&c.HS, &c.VS, &c.Width, &c.Height, &c.W, &c.H})
        RInt(s, *v);
    for (BYTE *b : {&c.OnOff, &c.fgR, &c.fgG, &c.fgB, &c.fgAlpha, &c.bgR, &c.bgG, &c.bgB,
                    &c.bgAlpha, &c.direction})
        R8(s, *b);
    RInt(s, c.speed);
    R8(s, c.spare);
}

} // namespace

QByteArray Write(const LedProfile &profile, const LedState_ST &block)
{
    // The loops below index the block's arrays by the profile's counts, so a profile that does not
    // fit the state writes nothing.
    if (!profile.FitsState()) {
        qCWarning(lcLed) << "file record of" << profile.name << "does not fit the state";
        return QByteArray();
    }
    const Led::FileRecord &f = profile.file;
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(kStreamVersion);
    for (int i = 0; i < f.layers; ++i)
        WriteLayer(s, block.layers[i], profile.mosaicOrder, f.inputPictures);
    for (int i = 0; i < f.presets; ++i)
        WBool(s, block.presetValid[i]);
    for (int i = 0; i < f.outputWords; ++i)
        W32(s, block.outputWords[i]);
    for (int i = 0; i < f.inputs; ++i)
        WriteInput(s, block.inputs[i], f.inputPictures);
    for (int i = 0; i < f.captions; ++i)
        WriteCaption(s, block.captions[i]);
    W32(s, block.brightness);
    // f.versions holds indices into block.versions, and they are written in the list's order, not
    // the array's.
    for (int k : f.versions)
        W32(s, block.versions[k]);
    W8(s, block.syncLock);
    // Four ints of genlock state, 16 bytes, present only in files whose record asks for them.
    if (f.genlock) {
        for (int v : {block.B_FreDoubl, block.B_GenLockMode, block.B_GenlockAllStatus,
                      block.W_GenLockVfreq})
            W32(s, quint32(v));
    }
    // A size mismatch only warns here, but Read refuses any other size, so such bytes will not
    // load back.
    if (bytes.size() != f.size)
        qCWarning(lcLed) << "file of" << profile.name << "came out" << bytes.size()
                         << "bytes, not" << f.size;
    return bytes;
}

bool Read(const LedProfile &profile, const QByteArray &bytes, LedState_ST &out)
{
    if (!profile.FitsState()) {
        qCWarning(lcLed) << "file record of" << profile.name << "does not fit the state";
        return false;
    }
    const Led::FileRecord &f = profile.file;
    // The length is checked before any parsing, so a file of any other length is refused whole.
    if (bytes.size() != f.size) {
        qCWarning(lcLed) << "file of" << bytes.size() << "bytes refused; a" << profile.name
                         << "file has" << f.size;
        return false;
    }
    // Into a copy, so that the fields the file does not hold keep their values and a bad
    // file never reaches the live block.
    LedState_ST scratch = out;
    QDataStream s(bytes);
    s.setVersion(kStreamVersion);
    for (int i = 0; i < f.layers; ++i)
        ReadLayer(s, scratch.layers[i], profile.mosaicOrder, f.inputPictures);
    for (int i = 0; i < f.presets; ++i)
        RBool(s, scratch.presetValid[i]);
    // Output words are written as 32 bits but read back as their low 16 bits.
    for (int i = 0; i < f.outputWords; ++i)
        R16(s, scratch.outputWords[i]);
    for (int i = 0; i < f.inputs; ++i)
        ReadInput(s, scratch.inputs[i], f.inputPictures);
    for (int i = 0; i < f.captions; ++i)
        ReadCaption(s, scratch.captions[i]);
    scratch.brightness = R32(s);
    for (int k : f.versions)
        R16(s, scratch.versions[k]);
    R8(s, scratch.syncLock);
    if (f.genlock) {
        for (int *v : {&scratch.B_FreDoubl, &scratch.B_GenLockMode, &scratch.B_GenlockAllStatus,
                       &scratch.W_GenLockVfreq})
            RInt(s, *v);
    }
    // A status other than Ok means a read failed, for example by running past the end. Bytes left
    // unread mean the file holds more than the items take. In either case `out` keeps its old
    // values.
    if (s.status() != QDataStream::Ok || !s.atEnd()) {
        qCWarning(lcLed) << "file of" << profile.name << "refused: it does not stream whole";
        return false;
    }
    out = scratch;
    return true;
}

} // namespace LedStream
