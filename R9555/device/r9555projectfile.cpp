/*
 * Converts the R9555 state block to and from its fixed-size project file and checks what a loaded
 * block holds. Write streams every named field in the file's order and width through QDataStream;
 * Read walks the same order into a copy, marks the first value too wide for its field, and refuses
 * a wrong length, damage, or an unknown function or resolution code. Holds then checks ranges and
 * layer windows, and Load runs the file read, Read and Holds in turn, committing to the caller's
 * block only when all pass.
 */
#include "r9555projectfile.h"

#include <QBuffer>
#include <QDataStream>

#include <limits>
#include <type_traits>

#include "filestore.h"
#include "r9555canvas.h"
#include "r9555tables.h"

using namespace R9555;

// Field order and widths are the file's own and differ from the memory layout in places;
// every field is named, so padding and memory order never reach a file.

namespace R9555ProjectFile {

namespace {

// ---- writing: each value truncated to its file width ---------------------------------------

void W8(QDataStream &s, unsigned int v) { s << qint8(static_cast<quint8>(v)); }
// The casts keep only the low bits, so 70000 written by W16 becomes 4464; QDataStream's default
// big-endian order sets the byte order.
void W16(QDataStream &s, unsigned int v) { s << qint16(static_cast<quint16>(v)); }
void W32(QDataStream &s, unsigned int v) { s << qint32(static_cast<quint32>(v)); }

// Positions take 16 bits in the file and sizes 32, the order in which ReadOutput reads them back.
void WriteOutput(QDataStream &s, const OutputArea_Mosaic_ST &a)
{
    W8(s, a.B_OnOff);
    W16(s, unsigned(a.DW_OP_Hs));
    W16(s, unsigned(a.DW_OP_Vs));
    W32(s, a.W_Splice_Hact);
    W32(s, a.W_Splice_Vact);
    W32(s, a.W_Disp_Hact);
    W32(s, a.W_Disp_Vact);
}

// The picture settings sit between the zoom switch and the priority here, inside the layer's
// record, and ReadLayer must keep the same order.
void WriteLayer(QDataStream &s, const LayerWindow_ST &l)
{
    W8(s, l.on);
    W32(s, unsigned(l.input));
    W8(s, l.zoomOn);
    W8(s, l.picture.brightness);
    W8(s, l.picture.contrast);
    for (BYTE r : l.picture.reserved)
        W8(s, r);
    W32(s, l.picture.red);
    W32(s, l.picture.green);
    W32(s, l.picture.blue);
    W32(s, unsigned(l.priority));
    W16(s, unsigned(l.x));
    W16(s, unsigned(l.y));
    W16(s, unsigned(l.width));
    W16(s, unsigned(l.height));
    W32(s, l.zoomX);
    W32(s, l.zoomY);
    W32(s, l.zoomWidth);
    W32(s, l.zoomHeight);
    W32(s, l.sourceWidth);
    W32(s, l.sourceHeight);
}

void WriteTiming(QDataStream &s, const OutputTiming_ST &t)
{
    W8(s, t.flag);
    W8(s, t.hPolarity);
    W8(s, t.vPolarity);
    W8(s, t.reserved);
    // Each timing value takes 32 bits in the file, the same nine in the order Resolution sends
    // them.
    for (WORD w : {t.W, t.H, t.F, t.HT, t.HSW, t.HBP, t.VT, t.VSW, t.VBP})
        W32(s, w);
}

void WriteCaption(QDataStream &s, const Caption_ST &c)
{
    W8(s, c.flag);
    for (BYTE b : {c.fgAlpha, c.fgRed, c.fgGreen, c.fgBlue, c.bgAlpha, c.bgRed, c.bgGreen, c.bgBlue})
        W8(s, b);
    W32(s, unsigned(c.direction));
    W32(s, unsigned(c.speed));
    W16(s, unsigned(c.areaHStart));
    W16(s, unsigned(c.areaVStart));
    W32(s, c.areaWidth);
}

void WriteHead(QDataStream &s, const InputHead_ST &h)
{
    W8(s, h.status);
    W8(s, h.interlaced);
    for (BYTE b : h.moreStatus)
        W8(s, b);
    W32(s, unsigned(h.portCode));
    W32(s, h.timingA);
    W32(s, h.activeWidth);
    W32(s, h.timingB);
    W32(s, h.activeHeight);
    W32(s, h.refreshRate);
}

// The current function leads the global section; Read refuses any file whose value here is neither
// of the two functions.
void WriteGlobe(QDataStream &s, const GlobeSystemData_ST &g)
{
    W32(s, unsigned(g.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos));
    W32(s, g.reserved);
    W8(s, g.brightness);
    W8(s, g.outputFormat);
    W8(s, g.colourRange);
    W32(s, unsigned(g.genlockMode));
    W32(s, unsigned(g.genlockSource));
    // One record per caption area: its output flags, then width and height.
    for (const CaptionArea_ST &a : g.captionAreas) {
        for (BYTE f : a.outputFlags)
            W8(s, f);
        W32(s, a.width);
        W32(s, a.height);
    }
    W8(s, g.preview.mode);
    W32(s, g.preview.x);
    W32(s, g.preview.y);
    W32(s, g.preview.width);
    W32(s, g.preview.height);
}

void WriteInput(QDataStream &s, const InputSource_ST &in)
{
    WriteHead(s, in.head);
    W8(s, in.reserved);
    W32(s, unsigned(in.colourRange));
    W8(s, in.crop.on);
    for (WORD w : {in.crop.x, in.crop.y, in.crop.width, in.crop.height, in.crop.sourceWidth,
                   in.crop.sourceHeight})
        W32(s, w);
    W8(s, in.edid.status);
    for (WORD w : {in.edid.Hact, in.edid.Vact, in.edid.rate, in.edid.Hblank, in.edid.Vblank})
        W32(s, w);
}

// Reserved heads, preset flags and the panel's status and 32-bit values close the file; ReadPanel
// must mirror this order.
void WritePanel(QDataStream &s, const System_PanelData_ST &p)
{
    for (const InputHead_ST &h : p.reservedHeads)
        WriteHead(s, h);
    for (const PresetFlag_ST &f : p.presets) {
        W8(s, f.saved);
        W8(s, f.second);
    }
    W8(s, p.genlockStatus);
    W8(s, p.statusBytes[0]);
    W8(s, p.statusBytes[1]);
    W32(s, p.versionM);
    W32(s, p.versionU);
    W32(s, p.versionC);
    W32(s, p.W_GenLockVfreq);
    W32(s, p.versionF1);
    W32(s, p.versionF2);
}

// ---- reading: each value widened as unsigned into its memory field --------------------------

// The stream being read, and the first byte whose value did not fit its field: a 32-bit value
// read into a 16-bit field would lose its top half unseen.
struct In {
    // Reads in QDataStream's default big-endian order, matching Write.
    QDataStream stream;
    // File offset of the first too-wide value; -1 while none has been seen.
    qint64 damagedAt = -1;
    explicit In(QIODevice *device) : stream(device) {}
};

// Starting at zero, a value read past the end comes back as zero; the stream's status records the
// short read and Read refuses the file for it.
quint8 R8(In &s) { quint8 v = 0; s.stream >> v; return v; }
quint16 R16(In &s) { quint16 v = 0; s.stream >> v; return v; }
quint32 R32(In &s) { quint32 v = 0; s.stream >> v; return v; }

// Unlike Get32, these assign without checking the value against the field's width.
template <typename T>
void Get8(In &s, T &field) { field = static_cast<T>(R8(s)); }
template <typename T>
void Get16(In &s, T &field) { field = static_cast<T>(R16(s)); }
template <typename T>
void Get32(In &s, T &field)
{
    // Only fields narrower than 32 bits are checked and only the first overflow is kept: a 16-bit
    // field reading 0x00010000 exceeds 0xFFFF, so damagedAt becomes the position minus 4, the
    // offset of that value's first byte. A signed field is measured by its unsigned counterpart,
    // so a 16-bit signed one accepts up to 0xFFFF.
    const quint32 v = R32(s);
    if (sizeof(T) < sizeof(quint32) && s.damagedAt < 0
        && v > quint32(std::numeric_limits<std::make_unsigned_t<T>>::max()))
        s.damagedAt = s.stream.device()->pos() - 4;
    // The truncated value is still stored so reading keeps its place; Read refuses the whole block
    // afterwards.
    field = static_cast<T>(v);
}

void ReadOutput(In &s, OutputArea_Mosaic_ST &a)
{
    Get8(s, a.B_OnOff);
    Get16(s, a.DW_OP_Hs);
    Get16(s, a.DW_OP_Vs);
    Get32(s, a.W_Splice_Hact);
    Get32(s, a.W_Splice_Vact);
    Get32(s, a.W_Disp_Hact);
    Get32(s, a.W_Disp_Vact);
}

void ReadLayer(In &s, LayerWindow_ST &l)
{
    Get8(s, l.on);
    Get32(s, l.input);
    Get8(s, l.zoomOn);
    Get8(s, l.picture.brightness);
    Get8(s, l.picture.contrast);
    for (BYTE &r : l.picture.reserved)
        Get8(s, r);
    Get32(s, l.picture.red);
    Get32(s, l.picture.green);
    Get32(s, l.picture.blue);
    Get32(s, l.priority);
    Get16(s, l.x);
    Get16(s, l.y);
    Get16(s, l.width);
    Get16(s, l.height);
    Get32(s, l.zoomX);
    Get32(s, l.zoomY);
    Get32(s, l.zoomWidth);
    Get32(s, l.zoomHeight);
    Get32(s, l.sourceWidth);
    Get32(s, l.sourceHeight);
}

void ReadTiming(In &s, OutputTiming_ST &t)
{
    Get8(s, t.flag);
    Get8(s, t.hPolarity);
    Get8(s, t.vPolarity);
    Get8(s, t.reserved);
    // Pointers let one loop fill the nine fields in WriteTiming's order.
    for (WORD *w : {&t.W, &t.H, &t.F, &t.HT, &t.HSW, &t.HBP, &t.VT, &t.VSW, &t.VBP})
        Get32(s, *w);
}

void ReadCaption(In &s, Caption_ST &c)
{
    Get8(s, c.flag);
    for (BYTE *b : {&c.fgAlpha, &c.fgRed, &c.fgGreen, &c.fgBlue, &c.bgAlpha, &c.bgRed, &c.bgGreen,
                    &c.bgBlue})
        Get8(s, *b);
    Get32(s, c.direction);
    Get32(s, c.speed);
    Get16(s, c.areaHStart);
    Get16(s, c.areaVStart);
    Get32(s, c.areaWidth);
}

void ReadHead(In &s, InputHead_ST &h)
{
    Get8(s, h.status);
    Get8(s, h.interlaced);
    for (BYTE &b : h.moreStatus)
        Get8(s, b);
    Get32(s, h.portCode);
    Get32(s, h.timingA);
    Get32(s, h.activeWidth);
    Get32(s, h.timingB);
    Get32(s, h.activeHeight);
    Get32(s, h.refreshRate);
}

void ReadGlobe(In &s, GlobeSystemData_ST &g)
{
    Get32(s, g.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos);
    Get32(s, g.reserved);
    Get8(s, g.brightness);
    Get8(s, g.outputFormat);
    Get8(s, g.colourRange);
    Get32(s, g.genlockMode);
    Get32(s, g.genlockSource);
    for (CaptionArea_ST &a : g.captionAreas) {
        for (BYTE &f : a.outputFlags)
            Get8(s, f);
        Get32(s, a.width);
        Get32(s, a.height);
    }
    Get8(s, g.preview.mode);
    Get32(s, g.preview.x);
    Get32(s, g.preview.y);
    Get32(s, g.preview.width);
    Get32(s, g.preview.height);
}

void ReadInput(In &s, InputSource_ST &in)
{
    ReadHead(s, in.head);
    Get8(s, in.reserved);
    Get32(s, in.colourRange);
    Get8(s, in.crop.on);
    for (WORD *w : {&in.crop.x, &in.crop.y, &in.crop.width, &in.crop.height,
                    &in.crop.sourceWidth, &in.crop.sourceHeight})
        Get32(s, *w);
    Get8(s, in.edid.status);
    for (WORD *w : {&in.edid.Hact, &in.edid.Vact, &in.edid.rate, &in.edid.Hblank, &in.edid.Vblank})
        Get32(s, *w);
}

void ReadPanel(In &s, System_PanelData_ST &p)
{
    for (InputHead_ST &h : p.reservedHeads)
        ReadHead(s, h);
    for (PresetFlag_ST &f : p.presets) {
        Get8(s, f.saved);
        Get8(s, f.second);
    }
    Get8(s, p.genlockStatus);
    Get8(s, p.statusBytes[0]);
    Get8(s, p.statusBytes[1]);
    Get32(s, p.versionM);
    Get32(s, p.versionU);
    Get32(s, p.versionC);
    Get32(s, p.W_GenLockVfreq);
    Get32(s, p.versionF1);
    Get32(s, p.versionF2);
}

// Accepts 0 through kCustomResolution inclusive, so the custom code itself is a valid one.
bool IsResolutionCode(int code)
{
    return code >= 0 && code <= kCustomResolution;
}

} // namespace

// Sections follow in a fixed order, mosaic, multi-layer with its captions, global, inputs, panel,
// and Read must consume them in the same order.
QByteArray Write(const R9555_MData_ST &block)
{
    QByteArray bytes;
    // Reserving kFileSize spares reallocation; the size is not enforced here, only Read demands
    // it.
    bytes.reserve(kFileSize);
    QDataStream s(&bytes, QIODevice::WriteOnly);

    for (const OutputArea_Mosaic_ST &a : block.mosaic.outputs)
        WriteOutput(s, a);
    for (const LayerWindow_ST &l : block.mosaic.layers)
        WriteLayer(s, l);
    W32(s, unsigned(block.mosaic.resolution));
    WriteTiming(s, block.mosaic.timing);

    for (const OutputArea_Mosaic_ST &a : block.multiLayer.outputs)
        WriteOutput(s, a);
    for (const LayerWindow_ST &l : block.multiLayer.layers)
        WriteLayer(s, l);
    W32(s, unsigned(block.multiLayer.resolution));
    WriteTiming(s, block.multiLayer.timing);
    for (const Caption_ST &c : block.multiLayer.captions)
        WriteCaption(s, c);

    WriteGlobe(s, block.GlobeSystemData);
    for (const InputSource_ST &in : block.inputs)
        WriteInput(s, in);
    WritePanel(s, block.panel);
    return bytes;
}

// Every refusal returns false and, when `why` is given, fills it; `out` is written only at the
// end.
bool Read(const QByteArray &bytes, R9555_MData_ST &out, FileRefusal *why)
{
    const auto refuse = [why](const FileRefusal &refusal) {
        if (why)
            *why = refusal;
        return false;
    };
    // A wrong size is refused before any parsing, with the same length refusal a short read gets
    // below.
    if (bytes.size() != kFileSize)
        return refuse(FileRefusal::Length(QStringLiteral("R9555"), bytes.size(), kFileSize));
    // Read into a copy, so a rejected file leaves `out` as it was; the copy also carries the
    // fields that are not in the file.
    R9555_MData_ST block = out;
    QBuffer buffer;
    buffer.setData(bytes);
    // Reading from a QBuffer lets Get32 take file offsets from the device's position.
    buffer.open(QIODevice::ReadOnly);
    In s(&buffer);

    for (OutputArea_Mosaic_ST &a : block.mosaic.outputs)
        ReadOutput(s, a);
    for (LayerWindow_ST &l : block.mosaic.layers)
        ReadLayer(s, l);
    Get32(s, block.mosaic.resolution);
    ReadTiming(s, block.mosaic.timing);

    for (OutputArea_Mosaic_ST &a : block.multiLayer.outputs)
        ReadOutput(s, a);
    for (LayerWindow_ST &l : block.multiLayer.layers)
        ReadLayer(s, l);
    Get32(s, block.multiLayer.resolution);
    ReadTiming(s, block.multiLayer.timing);
    for (Caption_ST &c : block.multiLayer.captions)
        ReadCaption(s, c);

    ReadGlobe(s, block.GlobeSystemData);
    for (InputSource_ST &in : block.inputs)
        ReadInput(s, in);
    ReadPanel(s, block.panel);

    // A read past the end or bytes left over means the layout disagrees with kFileSize, so it is
    // reported as a length fault.
    if (s.stream.status() != QDataStream::Ok || !s.stream.atEnd())
        return refuse(FileRefusal::Length(QStringLiteral("R9555"), bytes.size(), kFileSize));
    // Checked after the length, so a truncated file is reported as short, not as damaged.
    if (s.damagedAt >= 0)
        return refuse(FileRefusal::Damaged(s.damagedAt));
    const QString model = QStringLiteral("R9555");
    const int f = block.GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos;
    // Only the two functions that have a section in the block are accepted.
    if (f != FPGA_FM_PURE_MOSAIC && f != FPGA_FM_MULTI_LAYER)
        return refuse(FileRefusal::Value(FileRefusal::Item::Function, 0, f, FPGA_FM_PURE_MOSAIC,
                                         FPGA_FM_MULTI_LAYER, model));
    // The codes index the resolution table on every page that shows them.
    for (const int code : {block.mosaic.resolution, block.multiLayer.resolution}) {
        if (!IsResolutionCode(code))
            return refuse(FileRefusal::Value(FileRefusal::Item::Resolution, 0, code, 0,
                                             kCustomResolution, model));
    }
    // Committed in one assignment, so callers never see a half-read block.
    out = block;
    return true;
}

// Checks the fields that pages index or commands send against the ranges allowed here, returning
// at the first fault in the order layers, inputs, global settings, captions.
bool Holds(const R9555_MData_ST &block, FileRefusal *why)
{
    using Item = FileRefusal::Item;
    const QString model = QStringLiteral("R9555");
    const auto refuse = [why](const FileRefusal &refusal) {
        if (why)
            *why = refusal;
        return false;
    };
    // Inclusive range 0 to top, on values widened to 64 bits.
    const auto within = [](qint64 v, qint64 top) { return v >= 0 && v <= top; };
    const int f = block.GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos;
    // The canvas belongs to the block's current function; if that function is neither mode the
    // canvas is empty and Fits checks only size and 16-bit range.
    const QRect canvas = R9555Canvas::Of(block, f);
    for (int function : {FPGA_FM_PURE_MOSAIC, FPGA_FM_MULTI_LAYER}) {
        const LayerWindow_ST *layers =
            function == FPGA_FM_PURE_MOSAIC ? block.mosaic.layers : block.multiLayer.layers;
        for (int k = 0; k < kLayerCount; ++k) {
            const LayerWindow_ST &l = layers[k];
            // Inputs, switches and ranks are checked for both functions' layers, windows only for
            // the current function's.
            if (!R9555Table::IsPortCode(l.input))
                return refuse(FileRefusal::Value(Item::LayerInput, k, l.input, 0,
                                                 kPortCodeCount - 1, model));
            // Switches are 0 or 1; the larger of the two is reported, so on 1 with zoomOn 3
            // reports 3.
            if (l.on > 1 || l.zoomOn > 1)
                return refuse(FileRefusal::Value(Item::LayerSwitch, k, qMax(l.on, l.zoomOn), 0, 1,
                                                 model));
            // The processor reports the rank in one byte.
            if (!within(l.priority, 0xFF))
                return refuse(FileRefusal::Value(Item::LayerStacking, k, l.priority, 0, 0xFF,
                                                 model));
            // Only the block's own function goes to the processor and the pages; a layer that
            // is off shows nowhere, whatever window it keeps.
            const QRect window(l.x, l.y, l.width, l.height);
            if (function == f && l.on && !R9555Canvas::Fits(window, canvas))
                return refuse(FileRefusal::Window(Item::LayerWindow, k, window,
                                                  FileRefusal::Bounds::Canvas, canvas));
        }
    }
    for (int i = 0; i < kInputCount; ++i) {
        const InputSource_ST &in = block.inputs[i];
        if (!R9555Table::IsPortCode(in.head.portCode))
            return refuse(FileRefusal::Value(Item::InputPort, i, in.head.portCode, 0,
                                             kPortCodeCount - 1, model));
        // An input's colour range takes 0 to 2, while the global colour range below takes only 0
        // or 1.
        if (!within(in.colourRange, 2))
            return refuse(FileRefusal::Value(Item::InputRange, i, in.colourRange, 0, 2, model));
    }
    const GlobeSystemData_ST &g = block.GlobeSystemData;
    if (g.outputFormat > 1 || g.colourRange > 1)
        return refuse(FileRefusal::Value(Item::OutputFormat, 0, qMax(g.outputFormat, g.colourRange),
                                         0, 1, model));
    if (!within(g.genlockMode, 1))
        return refuse(FileRefusal::Value(Item::Genlock, 0, g.genlockMode, 0, 1, model));
    // The genlock source is checked only in genlock mode 1; in mode 0 any stored value passes.
    if (g.genlockMode == 1 && !R9555Table::IsPortCode(g.genlockSource))
        return refuse(FileRefusal::Value(Item::Genlock, 0, g.genlockSource, 0,
                                         kPortCodeCount - 1, model));
    if (g.preview.mode > 1)
        return refuse(FileRefusal::Value(Item::Preview, 0, g.preview.mode, 0, 1, model));
    for (int k = 0; k < kCaptionCount; ++k) {
        const Caption_ST &c = block.multiLayer.captions[k];
        // Speed may equal kCaptionSpeeds, while direction stops one below kCaptionDirections: with
        // kCaptionDirections of 4, directions 0 to 3 pass.
        if (!within(c.speed, kCaptionSpeeds))
            return refuse(FileRefusal::Value(Item::CaptionScroll, k, c.speed, 0, kCaptionSpeeds,
                                             model));
        if (!within(c.direction, kCaptionDirections - 1))
            return refuse(FileRefusal::Value(Item::CaptionScroll, k, c.direction, 0,
                                             kCaptionDirections - 1, model));
    }
    return true;
}

// Maps each stage to a result: an unreadable file is OpenFailed, an empty one Empty, and a wrong
// size or any Read or Holds refusal Rejected.
LoadResult Load(const QString &path, R9555_MData_ST &out, FileRefusal *why)
{
    const auto refuse = [why](LoadResult result, const FileRefusal &refusal) {
        if (why)
            *why = refusal;
        return result;
    };
    const FileStore::ReadResult read = FileStore::Read(path, kFileSize);
    if (read.status != FileStore::ReadStatus::Ok)
        return refuse(LoadResult::OpenFailed, FileRefusal::OfRead(read));
    // Emptiness is tested before size, so a zero-byte file is Empty rather than a length refusal.
    if (read.bytes.isEmpty())
        return refuse(LoadResult::Empty, FileRefusal::Empty());
    if (read.size != kFileSize)
        return refuse(LoadResult::Rejected,
                      FileRefusal::Length(QStringLiteral("R9555"), read.size, kFileSize));
    // Read and Holds work on a copy, so a file that parses but fails Holds still leaves `out`
    // untouched.
    R9555_MData_ST block = out;
    FileRefusal refusal;
    if (!Read(read.bytes, block, &refusal) || !Holds(block, &refusal))
        return refuse(LoadResult::Rejected, refusal);
    out = block;
    return LoadResult::Ok;
}

// A path counts as a project when it loads or is empty; the loaded block is discarded.
bool IsProject(const QString &path)
{
    R9555_MData_ST scratch;
    const LoadResult result = Load(path, scratch, nullptr);
    return result == LoadResult::Ok || result == LoadResult::Empty;
}

bool Save(const QString &path, const R9555_MData_ST &block, FileStore::WriteFailure *failure)
{
    // The block is serialised in full and handed to FileStore, which reports any failure through
    // `failure`.
    return FileStore::Write(path, Write(block), failure);
}

} // namespace R9555ProjectFile
