#include "ledprojectfiles.h"

#include "filestore.h"
#include "ledcommands.h"
#include "ledstream.h"
#include "projectname.h"

namespace {

constexpr quint32 kWordTop = 0xFFFFu;

bool InRange(qint64 value, qint64 count)
{
    return value >= 0 && value < count;
}

// A window along one axis ends within the 16-bit coordinates the processor takes it in: its
// start as it travels (with the offset, in 16 bits) and its size.
bool AxisFits(quint32 start, quint32 size, quint32 offset = 0)
{
    return ((start + offset) & kWordTop) + size <= kWordTop;
}

bool IsWord(qint64 value)
{
    return value >= 0 && value <= qint64(kWordTop);
}

} // namespace

QString LedFiles::PresetFolder(const QString &tag, const QString &project)
{
    if (!ProjectName::IsValid(tag))
        return QString();
    const QString sub = ProjectName::SubFolder(tag, project);
    return sub.isEmpty() ? QString() : sub + QStringLiteral("/preset");
}

QString LedFiles::PresetFile(const QString &tag, const QString &project, int index)
{
    const QString folder = PresetFolder(tag, project);
    if (folder.isEmpty() || index < 0)
        return QString();
    const QString path =
        folder + QLatin1Char('/') + QString::number(index + 1) + QStringLiteral(".dat");
    return ProjectName::LiesInside(ProjectName::Folder(tag), path) ? path : QString();
}

bool LedFiles::ModelHolds(const LedProfile &profile, const LedState_ST &block, QString *why)
{
    const auto refuse = [why](const QString &text) {
        if (why)
            *why = text;
        return false;
    };
    const Led::FileRecord &f = profile.file;
    const quint32 offset = profile.posOffset ? LedCode::kPosOffset : 0;
    const auto mosaicFits = [](const LayerParam_ST &m) {
        return AxisFits(m.Hpos, m.Hact) && AxisFits(m.Vpos, m.Vact);
    };
    for (int i = 0; i < f.layers && i < Led::kMaxLayers; ++i) {
        const LayerData_ST &l = block.layers[i];
        if (!InRange(l.inputEm, profile.inputs))
            return refuse(QStringLiteral("layer %1 shows input %2 of %3")
                              .arg(i).arg(l.inputEm).arg(profile.inputs));
        if (!AxisFits(l.Hs, l.Hact, offset) || !AxisFits(l.Vs, l.Vact, offset))
            return refuse(QStringLiteral("layer %1 window %2,%3 %4x%5 ends past the canvas")
                              .arg(i).arg(l.Hs).arg(l.Vs).arg(l.Hact).arg(l.Vact));
        if (!AxisFits(l.zoom_Hs, l.zoom_hact) || !AxisFits(l.zoom_Vs, l.zoom_vact))
            return refuse(QStringLiteral("layer %1 zoom window ends past its source").arg(i));
        if (f.inputPictures)
            continue;   // such a file holds no mosaic record per layer
        if (!InRange(l.param.layerId, profile.layers))
            return refuse(QStringLiteral("layer %1 mosaic names layer %2 of %3")
                              .arg(i).arg(l.param.layerId).arg(profile.layers));
        if (!mosaicFits(l.param))
            return refuse(QStringLiteral("layer %1 mosaic window ends past the canvas").arg(i));
    }
    for (int k = 0; k < f.inputs && k < Led::kMaxInputs; ++k) {
        const InputData_ST &in = block.inputs[k];
        if (!InRange(in.id, profile.inputs))
            return refuse(QStringLiteral("input record %1 names input %2 of %3")
                              .arg(k).arg(in.id).arg(profile.inputs));
        if (!f.inputPictures)
            continue;
        if (!InRange(in.window.layerId, profile.inputs))
            return refuse(QStringLiteral("input %1 window names input %2 of %3")
                              .arg(k).arg(in.window.layerId).arg(profile.inputs));
        if (!mosaicFits(in.window))
            return refuse(QStringLiteral("input %1 window ends past the canvas").arg(k));
    }
    for (int c = 0; c < f.captions && c < Led::kMaxCaptions; ++c) {
        const CaptionData_ST &cap = block.captions[c];
        const bool words = IsWord(cap.HS) && IsWord(cap.VS) && IsWord(cap.Width)
            && IsWord(cap.Height) && IsWord(cap.W) && IsWord(cap.H);
        if (!words || !AxisFits(quint32(cap.HS), quint32(cap.Width))
            || !AxisFits(quint32(cap.VS), quint32(cap.Height)))
            return refuse(QStringLiteral("caption %1 window %2,%3 %4x%5 image %6x%7 does not fit")
                              .arg(c).arg(cap.HS).arg(cap.VS).arg(cap.Width).arg(cap.Height)
                              .arg(cap.W).arg(cap.H));
        if (cap.speed < 0 || cap.speed > 0xFF)
            return refuse(QStringLiteral("caption %1 speed %2 does not fit").arg(c).arg(cap.speed));
    }
    return true;
}

LedFiles::LoadResult LedFiles::Load(const LedProfile &profile, const QString &path,
                                    LedState_ST &out, QString *error)
{
    const auto fail = [error](LoadResult result, const QString &why) {
        if (error)
            *error = why;
        return result;
    };
    const FileStore::ReadResult read = FileStore::Read(path, profile.file.size);
    if (read.status != FileStore::ReadStatus::Ok)
        return fail(LoadResult::OpenFailed, read.error);
    if (read.bytes.isEmpty())
        return LoadResult::Empty;
    LedState_ST block = out;
    if (!LedStream::Read(profile, read.bytes, block))
        return fail(LoadResult::Rejected, QStringLiteral("not a %1 file of %2 bytes (%3 read)")
                                              .arg(profile.name)
                                              .arg(profile.file.size)
                                              .arg(read.bytes.size()));
    QString why;
    if (!ModelHolds(profile, block, &why))
        return fail(LoadResult::Rejected,
                    QStringLiteral("more than a %1 holds: %2").arg(profile.name, why));
    out = block;
    return LoadResult::Ok;
}

bool LedFiles::IsProject(const LedProfile &profile, const QString &path)
{
    LedState_ST scratch;
    const LoadResult result = Load(profile, path, scratch);
    return result == LoadResult::Ok || result == LoadResult::Empty;
}
