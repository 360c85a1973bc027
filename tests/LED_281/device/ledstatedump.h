/*
 * Flattens an LED state block into Dump lines keyed by dotted paths such as "layer0.mosaic.hpos"
 * or "input3.crop.on", so that two states can be compared line by line. dumpState walks the
 * layers, presets, output words, inputs, captions and then the single fields, in a fixed order.
 * Each dump* helper writes one record's fields under the prefix it is given, and nests a
 * sub-record by extending that prefix. dumpDevice starts from dumpState's lines and appends the
 * analyzer's kind table. The order of the add calls fixes the line order, so dumps line up only
 * when the same code produced both.
 */
#ifndef KAVTEST_LEDSTATEDUMP_H
#define KAVTEST_LEDSTATEDUMP_H

// The whole LED state block as "name=value" lines, every field by name (and with it the
// analyzer's input kind table), so comparing two dumps names the field that differs.

#include "analyze_led_mdata.h"
#include "ledrecords.h"
#include "statedump.h"

namespace LedStateDump {

using TestStateDump::Dump;

// The two arrays run in parallel, with names[i] labelling values[i]. A new field needs an entry at
// the same index in both lists, and the loop count must grow with them.
inline void dumpParam(Dump &d, const QString &p, const LayerParam_ST &m)
{
    const int values[8] = {m.layerId, m.OnOff, m.Hpos, m.Vpos, m.Hact, m.Vact, m.Horg, m.Vorg};
    const char *names[8] = {"layerId", "on", "hpos", "vpos", "hact", "vact", "horg", "vorg"};
    for (int i = 0; i < 8; ++i)
        d.add(p + '.' + names[i], values[i]);
}

inline void dumpPicture(Dump &d, const QString &p, const LayerPic_ST &c)
{
    // Both lists are sized by Led::kLayerPicBytes and must keep one entry per field, in the same
    // order. A list longer than the constant fails to compile.
    const int values[Led::kLayerPicBytes] = {c.OnOff, c.PresetId, c.KeyHR, c.KeyHG, c.KeyHB,
                                             c.KeyLR, c.KeyLG, c.KeyLB, c.spare, c.Brightness,
                                             c.Contrast, c.Saturation, c.RGain, c.GGain, c.BGain,
                                             c.unshown, c.RGBRange, c.ColorTemp};
    const char *names[Led::kLayerPicBytes] = {"on", "presetId", "keyHR", "keyHG", "keyHB",
                                              "keyLR", "keyLG", "keyLB", "spare", "brightness",
                                              "contrast", "saturation", "rGain", "gGain",
                                              "bGain", "unshown", "rgbRange", "colorTemp"};
    for (int i = 0; i < Led::kLayerPicBytes; ++i)
        d.add(p + '.' + names[i], values[i]);
}

inline void dumpLayer(Dump &d, const QString &p, const LayerData_ST &l)
{
    // Each value is widened to qint64 before it is added; the names follow the same order as the
    // values.
    const qint64 values[14] = {l.OnOff, l.inputEm, l.Hs, l.Vs, l.Hact, l.Vact, l.zoom_OnOff,
                               l.zoom_Hs, l.zoom_Vs, l.zoom_hact, l.zoom_vact, l.zoom_hOrg,
                               l.zoom_vOrg, l.B_TestPattern_Layer};
    const char *names[14] = {"on", "input", "hs", "vs", "hact", "vact", "zoomOn", "zoomHs",
                             "zoomVs", "zoomHact", "zoomVact", "zoomHorg", "zoomVorg",
                             "testPattern"};
    for (int i = 0; i < 14; ++i)
        d.add(p + '.' + names[i], values[i]);
    // Sub-records nest under the layer's prefix, for example "layer2.mosaic.hact" and
    // "layer2.picture.brightness".
    dumpParam(d, p + ".mosaic", l.param);
    dumpPicture(d, p + ".picture", l.pic);
}

inline void dumpInput(Dump &d, const QString &p, const InputData_ST &in)
{
    const int values[11] = {in.id, in.signal, in.Hact, in.Vact, in.Freq, in.group, in.EdidHact,
                            in.EdidVact, in.EdidFreq, in.EdidHblank, in.EdidVblank};
    const char *names[11] = {"id", "signal", "hact", "vact", "freq", "group", "edidHact",
                             "edidVact", "edidFreq", "edidHblank", "edidVblank"};
    for (int i = 0; i < 11; ++i)
        d.add(p + '.' + names[i], values[i]);
    // Crop fields get a ".crop." segment, for example "input3.crop.hrange".
    const InputCropInfo &c = in.crop;
    const int crop[8] = {c.inputIndex, c.OnOff, c.Hpos, c.Vpos, c.Hact, c.Vact, c.HRange, c.VRange};
    const char *cropNames[8] = {"index", "on", "hpos", "vpos", "hact", "vact", "hrange", "vrange"};
    for (int i = 0; i < 8; ++i)
        d.add(p + ".crop." + cropNames[i], crop[i]);
    dumpParam(d, p + ".window", in.window);
    // Picture bytes are named only by position, from "input0.picture0" up to index kInputPicBytes
    // - 1.
    for (int i = 0; i < Led::kInputPicBytes; ++i)
        d.add(p + QStringLiteral(".picture%1").arg(i), in.picture[i]);
    d.add(p + ".signalInfo", in.signalInfo);
    d.add(p + ".edidInfo", in.edidInfo);
}

inline void dumpCaption(Dump &d, const QString &p, const CaptionData_ST &c)
{
    const int values[18] = {c.HS, c.VS, c.Width, c.Height, c.W, c.H, c.OnOff, c.fgR, c.fgG,
                            c.fgB, c.fgAlpha, c.bgR, c.bgG, c.bgB, c.bgAlpha, c.direction,
                            c.speed, c.spare};
    const char *names[18] = {"hs", "vs", "width", "height", "w", "h", "on", "fgR", "fgG", "fgB",
                             "fgA", "bgR", "bgG", "bgB", "bgA", "direction", "speed", "spare"};
    for (int i = 0; i < 18; ++i)
        d.add(p + '.' + names[i], values[i]);
}

// Layers come first, then preset flags, output words, inputs, captions and the scalar fields. A
// new field only shows up in comparisons once it is added here.
inline QStringList dumpState(const LedState_ST &s)
{
    Dump d;
    // QStringLiteral("layer%1").arg(i) gives "layer0", "layer1", and so on.
    for (int i = 0; i < Led::kMaxLayers; ++i)
        dumpLayer(d, QStringLiteral("layer%1").arg(i), s.layers[i]);
    for (int k = 0; k < Led::kMaxPresets; ++k)
        d.add(QStringLiteral("preset%1").arg(k), s.presetValid[k]);
    for (int k = 0; k < Led::kOutputWords; ++k)
        d.add(QStringLiteral("output%1").arg(k), s.outputWords[k]);
    for (int i = 0; i < Led::kMaxInputs; ++i)
        dumpInput(d, QStringLiteral("input%1").arg(i), s.inputs[i]);
    for (int c = 0; c < Led::kMaxCaptions; ++c)
        dumpCaption(d, QStringLiteral("caption%1").arg(c), s.captions[c]);
    d.add("curCaption", s.curCaption);
    // The pointer is dumped as its address turned into an integer. A null pointer dumps as 0, and
    // two dumps match on this line only when both hold the same pointer.
    d.add("captionTransfer", qint64(reinterpret_cast<quintptr>(s.captionTransfer)));
    d.add("brightness", s.brightness);
    for (int k = 0; k < Led::kMaxVersions; ++k)
        d.add(QStringLiteral("version%1").arg(k), s.versions[k]);
    d.add("syncLock", s.syncLock);
    d.add("freDoubl", s.B_FreDoubl);
    d.add("genLockMode", s.B_GenLockMode);
    d.add("genLockStatus", s.B_GenlockAllStatus);
    d.add("genLockVfreq", s.W_GenLockVfreq);
    d.add("3d.on", s.set3D.OnOff);
    d.add("3d.mode", s.set3D.mode);
    d.add("3d.level", s.set3D.level);
    d.add("3d.present", s.set3D.present);
    d.add("posOffset", s.posOffset);
    return d.lines;
}

// The state and the input kinds the analyzer keeps for the device.
inline QStringList dumpDevice(const LedState_ST &s, const Analyze_LED_Mdata &a)
{
    // The lines from dumpState are reused as they are, and "kind0" to "kind(kMaxKindEntries - 1)"
    // are appended, each read through the analyzer's InputKind.
    Dump d;
    d.lines = dumpState(s);
    for (int i = 0; i < Led::kMaxKindEntries; ++i)
        d.add(QStringLiteral("kind%1").arg(i), a.InputKind(i));
    return d.lines;
}

} // namespace LedStateDump

#endif // KAVTEST_LEDSTATEDUMP_H
