/*
 * Flattens an R9555_MData_ST into lines through TestStateDump::Dump: dumpState walks the mosaic
 * function under the prefix f0, the multi-layer function under f1, the global system data, each
 * input, and the panel data. Small helpers each add one record's fields under a dotted prefix,
 * such as f0.layer3.zoomW. Every helper takes the Dump by reference and appends to it, so the line
 * order is the order of the calls. A given state yields the same lines in the same order.
 */
#ifndef KAVTEST_R9555STATEDUMP_H
#define KAVTEST_R9555STATEDUMP_H

// The whole R9555 state block as "name=value" lines, every field by name, so comparing two
// dumps names the field that differs.

#include "r9555records.h"
#include "statedump.h"

namespace R9555StateDump {

using TestStateDump::Dump;

// Adds one output area under the prefix p. Its seven fields get short names (on, hs, vs, spliceW,
// spliceH, dispW, dispH) instead of the record's field names. Both f0.out and f1.out use it.
inline void dumpArea(Dump &d, const QString &p, const OutputArea_Mosaic_ST &a)
{
    d.add(p + ".on", a.B_OnOff);
    d.add(p + ".hs", a.DW_OP_Hs);
    d.add(p + ".vs", a.DW_OP_Vs);
    d.add(p + ".spliceW", a.W_Splice_Hact);
    d.add(p + ".spliceH", a.W_Splice_Vact);
    d.add(p + ".dispW", a.W_Disp_Hact);
    d.add(p + ".dispH", a.W_Disp_Vact);
}

// The four reserved bytes are dumped too, as reserved0 to reserved3, so a change to them shows up
// as a differing line.
inline void dumpPicture(Dump &d, const QString &p, const LayerPicture_ST &pic)
{
    d.add(p + ".brightness", pic.brightness);
    d.add(p + ".contrast", pic.contrast);
    for (int i = 0; i < 4; ++i)
        d.add(p + QStringLiteral(".reserved%1").arg(i), pic.reserved[i]);
    d.add(p + ".red", pic.red);
    d.add(p + ".green", pic.green);
    d.add(p + ".blue", pic.blue);
}

inline void dumpLayer(Dump &d, const QString &p, const LayerWindow_ST &l)
{
    d.add(p + ".on", l.on);
    d.add(p + ".input", l.input);
    d.add(p + ".zoomOn", l.zoomOn);
    d.add(p + ".zoomX", l.zoomX);
    d.add(p + ".zoomY", l.zoomY);
    d.add(p + ".zoomW", l.zoomWidth);
    d.add(p + ".zoomH", l.zoomHeight);
    d.add(p + ".srcW", l.sourceWidth);
    d.add(p + ".srcH", l.sourceHeight);
    d.add(p + ".x", l.x);
    d.add(p + ".y", l.y);
    d.add(p + ".w", l.width);
    d.add(p + ".h", l.height);
    // The nested picture gets the prefix p.picture, which gives names like f1.layer2.picture.red.
    dumpPicture(d, p + ".picture", l.picture);
    d.add(p + ".priority", l.priority);
}

inline void dumpTiming(Dump &d, const QString &p, const OutputTiming_ST &t)
{
    // values and names are parallel arrays: entry i of names labels entry i of values. Adding a
    // timing field means putting it at the same index in both arrays and raising the count 13 in
    // all three places.
    const int values[13] = {t.W, t.H, t.F, t.HT, t.HSW, t.HBP, t.VT, t.VSW, t.VBP,
                            t.flag, t.hPolarity, t.vPolarity, t.reserved};
    const char *names[13] = {"W", "H", "F", "HT", "HSW", "HBP", "VT", "VSW", "VBP",
                             "flag", "hPol", "vPol", "reserved"};
    for (int i = 0; i < 13; ++i)
        d.add(p + '.' + names[i], values[i]);
}

inline void dumpCaption(Dump &d, const QString &p, const Caption_ST &c)
{
    // As in dumpTiming, values and names pair by index. areaHStart and areaVStart are dumped as
    // areaH and areaV.
    const int values[14] = {c.flag, c.direction, c.speed, c.fgAlpha, c.fgRed, c.fgGreen,
                            c.fgBlue, c.bgAlpha, c.bgRed, c.bgGreen, c.bgBlue, c.areaWidth,
                            c.areaHStart, c.areaVStart};
    const char *names[14] = {"flag", "direction", "speed", "fgA", "fgR", "fgG", "fgB",
                             "bgA", "bgR", "bgG", "bgB", "areaW", "areaH", "areaV"};
    for (int i = 0; i < 14; ++i)
        d.add(p + '.' + names[i], values[i]);
}

// Serves both each input's head (inputN.head) and the panel's reserved heads. The five moreStatus
// entries become more0 to more4.
inline void dumpHead(Dump &d, const QString &p, const InputHead_ST &h)
{
    d.add(p + ".status", h.status);
    d.add(p + ".port", h.portCode);
    d.add(p + ".timingA", h.timingA);
    d.add(p + ".width", h.activeWidth);
    d.add(p + ".timingB", h.timingB);
    d.add(p + ".height", h.activeHeight);
    d.add(p + ".interlaced", h.interlaced);
    for (int i = 0; i < 5; ++i)
        d.add(p + QStringLiteral(".more%1").arg(i), h.moreStatus[i]);
    d.add(p + ".rate", h.refreshRate);
}

inline QStringList dumpState(const R9555_MData_ST &s)
{
    Dump d;
    // The mosaic uses kMosaicOutputCount areas and the multi-layer function uses
    // kMultiLayerOutputCount. Both functions dump kLayerCount layers.
    for (int k = 0; k < R9555::kMosaicOutputCount; ++k)
        dumpArea(d, QStringLiteral("f0.out%1").arg(k), s.mosaic.outputs[k]);
    for (int i = 0; i < R9555::kLayerCount; ++i)
        dumpLayer(d, QStringLiteral("f0.layer%1").arg(i), s.mosaic.layers[i]);
    d.add("f0.resolution", s.mosaic.resolution);
    dumpTiming(d, "f0.timing", s.mosaic.timing);
    for (int k = 0; k < R9555::kMultiLayerOutputCount; ++k)
        dumpArea(d, QStringLiteral("f1.out%1").arg(k), s.multiLayer.outputs[k]);
    for (int i = 0; i < R9555::kLayerCount; ++i)
        dumpLayer(d, QStringLiteral("f1.layer%1").arg(i), s.multiLayer.layers[i]);
    d.add("f1.resolution", s.multiLayer.resolution);
    dumpTiming(d, "f1.timing", s.multiLayer.timing);
    // Captions belong only to the multi-layer function, so they appear only under f1.
    for (int k = 0; k < R9555::kCaptionCount; ++k)
        dumpCaption(d, QStringLiteral("f1.caption%1").arg(k), s.multiLayer.captions[k]);

    const GlobeSystemData_ST &g = s.GlobeSystemData;
    // CurrentFpgaFuncPos is dumped under the plain name function.
    d.add("function", g.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos);
    d.add("globe.reserved", g.reserved);
    d.add("brightness", g.brightness);
    d.add("outputFormat", g.outputFormat);
    d.add("colourRange", g.colourRange);
    d.add("genlockMode", g.genlockMode);
    d.add("genlockSource", g.genlockSource);
    for (int k = 0; k < R9555::kCaptionCount; ++k) {
        const QString p = QStringLiteral("captionArea%1").arg(k);
        d.add(p + ".w", g.captionAreas[k].width);
        d.add(p + ".h", g.captionAreas[k].height);
        for (int i = 0; i < 4; ++i)
            d.add(p + QStringLiteral(".out%1").arg(i), g.captionAreas[k].outputFlags[i]);
    }
    d.add("preview.mode", g.preview.mode);
    d.add("preview.x", g.preview.x);
    d.add("preview.y", g.preview.y);
    d.add("preview.w", g.preview.width);
    d.add("preview.h", g.preview.height);

    for (int i = 0; i < R9555::kInputCount; ++i) {
        const InputSource_ST &in = s.inputs[i];
        const QString p = QStringLiteral("input%1").arg(i);
        dumpHead(d, p + ".head", in.head);
        d.add(p + ".reserved", in.reserved);
        d.add(p + ".range", in.colourRange);
        // Crop and EDID fields go out by index, not by name: crop0 is on, crop5 and crop6 are the
        // source size, and edid0 is status. Their order in these arrays therefore fixes what each
        // numbered name means.
        const int crop[7] = {in.crop.on, in.crop.x, in.crop.y, in.crop.width, in.crop.height,
                             in.crop.sourceWidth, in.crop.sourceHeight};
        for (int c = 0; c < 7; ++c)
            d.add(p + QStringLiteral(".crop%1").arg(c), crop[c]);
        const int edid[6] = {in.edid.status, in.edid.Hact, in.edid.Vact, in.edid.rate,
                             in.edid.Hblank, in.edid.Vblank};
        for (int e = 0; e < 6; ++e)
            d.add(p + QStringLiteral(".edid%1").arg(e), edid[e]);
    }

    const System_PanelData_ST &panel = s.panel;
    d.add("versionM", panel.versionM);
    d.add("versionU", panel.versionU);
    d.add("versionF1", panel.versionF1);
    d.add("versionF2", panel.versionF2);
    d.add("versionC", panel.versionC);
    for (int i = 0; i < R9555::kReservedHeadCount; ++i)
        dumpHead(d, QStringLiteral("reservedHead%1").arg(i), panel.reservedHeads[i]);
    for (int k = 0; k < R9555::kPresetCount; ++k) {
        d.add(QStringLiteral("preset%1.saved").arg(k), panel.presets[k].saved);
        d.add(QStringLiteral("preset%1.second").arg(k), panel.presets[k].second);
    }
    d.add("genlockStatus", panel.genlockStatus);
    d.add("genlockFreq", panel.W_GenLockVfreq);
    d.add("status0", panel.statusBytes[0]);
    d.add("status1", panel.statusBytes[1]);
    d.add("projectName", s.projectName);
    d.add("loadedFunction", s.loadedFunction);
    // The transfer pointer is dumped as its address. It is 0 when no transfer is attached;
    // otherwise two dumps match here only if both blocks point at the same record.
    d.add("transfer", qint64(reinterpret_cast<quintptr>(s.transfer)));
    return d.lines;
}

} // namespace R9555StateDump

#endif
