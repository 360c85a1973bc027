/*
 * Builds the paths of a model's preset files and reads its project files into an LED state block
 * only when every value fits the model. Load reads through the file store, capped by the profile's
 * record size, streams the bytes into a copy of the caller's block with LedStream, then checks
 * that copy with ModelHolds. Only a copy that passes is written back, so the caller's block
 * changes only on Ok. IsProject runs Load into a scratch block and also accepts an empty file.
 */
#include "ledprojectfiles.h"

#include "filestore.h"
#include "ledcommands.h"
#include "ledstream.h"
#include "projectname.h"

namespace {

// The largest 16-bit value; masking with it keeps a coordinate's low 16 bits.
constexpr quint32 kWordTop = 0xFFFFu;

bool InRange(qint64 value, qint64 count)
{
    // The count is exclusive: with 4 inputs only 0 to 3 pass, and a count of 0 or less lets
    // nothing pass.
    return value >= 0 && value < count;
}

// A window along one axis ends within the 16-bit coordinates the processor takes it in: its
// start as it travels (with the offset, in 16 bits) and its size.
bool AxisFits(quint32 start, quint32 size, quint32 offset = 0)
{
    // The sum is taken in 32 bits and then masked, so an offset position wraps as it would in 16
    // bits. For example, start 65500 with size 100 ends at 65600 and fails, while start 100 with
    // size 200 passes.
    return ((start + offset) & kWordTop) + size <= kWordTop;
}

bool IsWord(qint64 value)
{
    // Caption fields are plain ints, so negatives are refused here before they are cast to
    // quint32, where they would become huge values.
    return value >= 0 && value <= qint64(kWordTop);
}

} // namespace

QString LedFiles::PresetFolder(const QString &tag, const QString &project)
{
    if (!ProjectName::IsValid(tag))
        return QString();
    const QString sub = ProjectName::SubFolder(tag, project);
    // SubFolder returns empty for a project name it refuses, and that empty result is passed on.
    return sub.isEmpty() ? QString() : sub + QStringLiteral("/preset");
}

QString LedFiles::PresetFile(const QString &tag, const QString &project, int index)
{
    const QString folder = PresetFolder(tag, project);
    if (folder.isEmpty() || index < 0)
        return QString();
    const QString path =
        folder + QLatin1Char('/') + QString::number(index + 1) + QStringLiteral(".dat");
    // Any path that resolves outside the tag's own folder is refused, even when both names passed
    // validation.
    return ProjectName::LiesInside(ProjectName::Folder(tag), path) ? path : QString();
}

bool LedFiles::ModelHolds(const LedProfile &profile, const LedState_ST &block, FileRefusal *why)
{
    using Item = FileRefusal::Item;
    using Bounds = FileRefusal::Bounds;
    // The refusal is written only when the caller gave a pointer; the lambda always returns false.
    const auto refuse = [why](const FileRefusal &refusal) {
        if (why)
            *why = refusal;
        return false;
    };
    // Reports the allowed range as 0 to count - 1, under the model's name.
    const auto value = [&profile](Item item, int index, qint64 v, qint64 count) {
        return FileRefusal::Value(item, index, v, 0, count - 1, profile.name);
    };
    const auto beyond = [](Item item, int index, qint64 x, qint64 y, qint64 w, qint64 h) {
        return FileRefusal::Window(item, index, QRect(int(x), int(y), int(w), int(h)),
                                   Bounds::Coordinates);
    };
    const Led::FileRecord &f = profile.file;
    // Only the layer windows travel with the offset; zoom, mosaic and caption windows are checked
    // without it.
    const quint32 offset = profile.posOffset ? LedCode::kPosOffset : 0;
    const auto mosaicFits = [](const LayerParam_ST &m) {
        return AxisFits(m.Hpos, m.Hact) && AxisFits(m.Vpos, m.Vact);
    };
    // The output the file was saved with; 0 where the processor had not told it.
    const quint32 outW = f.outputWords > 1 ? block.outputWords[0] : 0;
    // The output words are read only when the file's record carries more than one of them.
    const quint32 outH = f.outputWords > 1 ? block.outputWords[1] : 0;
    // If either word is 0, onOutput passes every window, so the output checks are skipped.
    const bool outputKnown = outW != 0 && outH != 0;
    const QRect output(0, 0, int(outW), int(outH));
    const auto onOutput = [&](quint32 x, quint32 y, quint32 w, quint32 h) {
        return !outputKnown || (x + w <= outW && y + h <= outH);
    };
    // Each loop stops at the smaller of the file's count and the array size, so a profile's count
    // can never index past the array.
    for (int i = 0; i < f.layers && i < Led::kMaxLayers; ++i) {
        const LayerData_ST &l = block.layers[i];
        if (!InRange(l.inputEm, profile.inputs))
            return refuse(value(Item::LayerInput, i, l.inputEm, profile.inputs));
        if (!AxisFits(l.Hs, l.Hact, offset) || !AxisFits(l.Vs, l.Vact, offset))
            return refuse(beyond(Item::LayerWindow, i, l.Hs, l.Vs, l.Hact, l.Vact));
        // A model that fits every layer window to its output never keeps one past it.
        if (profile.windowFit == Led::WindowFit::ToOutput && !onOutput(l.Hs, l.Vs, l.Hact, l.Vact))
            return refuse(FileRefusal::Window(Item::LayerWindow, i,
                                              QRect(l.Hs, l.Vs, l.Hact, l.Vact), Bounds::Output,
                                              output));
        if (!AxisFits(l.zoom_Hs, l.zoom_hact) || !AxisFits(l.zoom_Vs, l.zoom_vact))
            return refuse(beyond(Item::LayerZoom, i, l.zoom_Hs, l.zoom_Vs, l.zoom_hact,
                                 l.zoom_vact));
        // Such files hold windows per input instead, and those are checked in the input loop.
        if (f.inputPictures)
            continue;   // such a file holds no mosaic record per layer
        if (!InRange(l.param.layerId, profile.layers))
            return refuse(value(Item::LayerMosaic, i, l.param.layerId, profile.layers));
        if (!mosaicFits(l.param))
            return refuse(beyond(Item::LayerMosaicWindow, i, l.param.Hpos, l.param.Vpos,
                                 l.param.Hact, l.param.Vact));
    }
    for (int k = 0; k < f.inputs && k < Led::kMaxInputs; ++k) {
        const InputData_ST &in = block.inputs[k];
        if (!InRange(in.id, profile.inputs))
            return refuse(value(Item::InputPort, k, in.id, profile.inputs));
        if (!f.inputPictures)
            continue;
        // The window's layerId here names an input, so it is checked against the input count.
        if (!InRange(in.window.layerId, profile.inputs))
            return refuse(value(Item::InputWindow, k, in.window.layerId, profile.inputs));
        if (!mosaicFits(in.window))
            return refuse(beyond(Item::InputWindow, k, in.window.Hpos, in.window.Vpos,
                                 in.window.Hact, in.window.Vact));
    }
    for (int c = 0; c < f.captions && c < Led::kMaxCaptions; ++c) {
        const CaptionData_ST &cap = block.captions[c];
        // All six words are checked before any cast below.
        const bool words = IsWord(cap.HS) && IsWord(cap.VS) && IsWord(cap.Width)
            && IsWord(cap.Height) && IsWord(cap.W) && IsWord(cap.H);
        if (!words || !AxisFits(quint32(cap.HS), quint32(cap.Width))
            || !AxisFits(quint32(cap.VS), quint32(cap.Height)))
            return refuse(beyond(Item::CaptionWindow, c, cap.HS, cap.VS, cap.Width, cap.Height));
        // Every model fits a caption to its output, no taller than it shows one, its picture
        // within what it holds.
        if (!onOutput(quint32(cap.HS), quint32(cap.VS), quint32(cap.Width), quint32(cap.Height)))
            return refuse(FileRefusal::Window(Item::CaptionWindow, c,
                                              QRect(cap.HS, cap.VS, cap.Width, cap.Height),
                                              Bounds::Output, output));
        if (cap.Height > LedCode::kCaptionMaxHeight)
            return refuse(FileRefusal::Value(Item::CaptionWindow, c, cap.Height, 0,
                                             LedCode::kCaptionMaxHeight, profile.name));
        if (cap.H > LedCode::kCaptionMaxHeight)
            return refuse(FileRefusal::Value(Item::CaptionWindow, c, cap.H, 0,
                                             LedCode::kCaptionMaxHeight, profile.name));
        // A negative limit becomes 0, which turns the pixel check off.
        const qint64 maxPixels = qMax(profile.captionMaxPixels, 0);
        // Requiring cap.H > 0 prevents a division by zero in the reported limit. For example, a
        // limit of 65536 with H 32 allows W up to 2048; W 2049 gives 65568 and is refused, with
        // 2048 reported as the maximum.
        if (cap.H > 0 && maxPixels > 0 && qint64(cap.W) * cap.H > maxPixels)
            return refuse(FileRefusal::Value(Item::CaptionWindow, c, cap.W, 0,
                                             maxPixels / cap.H, profile.name));
        // The scroll speed must fit in the single byte it travels in.
        if (cap.speed < 0 || cap.speed > 0xFF)
            return refuse(FileRefusal::Value(Item::CaptionScroll, c, cap.speed, 0, 0xFF,
                                             profile.name));
    }
    return true;
}

LedFiles::LoadResult LedFiles::Load(const LedProfile &profile, const QString &path,
                                    LedState_ST &out, FileRefusal *why)
{
    const auto fail = [why](LoadResult result, const FileRefusal &refusal) {
        if (why)
            *why = refusal;
        return result;
    };
    // The read stops past the profile's record size, so an oversized file is never loaded in full.
    const FileStore::ReadResult read = FileStore::Read(path, profile.file.size);
    if (read.status != FileStore::ReadStatus::Ok)
        return fail(LoadResult::OpenFailed, FileRefusal::OfRead(read));
    // An empty file is reported as its own result and leaves `out` untouched.
    if (read.bytes.isEmpty())
        return fail(LoadResult::Empty, FileRefusal::Empty());
    // Starting from the caller's block keeps the fields the stream does not write.
    LedState_ST block = out;
    // The stream rejects any byte count other than the model's record size, so this is reported as
    // a length refusal.
    if (!LedStream::Read(profile, read.bytes, block))
        return fail(LoadResult::Rejected,
                    FileRefusal::Length(profile.name, read.size, profile.file.size));
    FileRefusal refusal;
    if (!ModelHolds(profile, block, &refusal))
        return fail(LoadResult::Rejected, refusal);
    // `out` is assigned only after both the read and the model check have passed.
    out = block;
    return LoadResult::Ok;
}

bool LedFiles::IsProject(const LedProfile &profile, const QString &path)
{
    // This scratch block is thrown away; only the result matters here.
    LedState_ST scratch;
    const LoadResult result = Load(profile, path, scratch);
    return result == LoadResult::Ok || result == LoadResult::Empty;
}
