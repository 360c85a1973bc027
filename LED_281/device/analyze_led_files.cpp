#include "analyze_led_mdata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cstring>

#include "ledcommands.h"
#include "ledlog.h"
#include "ledstream.h"
#include "programfolder.h"
#include "projectname.h"

// Project (ReqProject) and preset (ReqPreset) requests, and the two pushes of a whole state
// block.
//
// The project page names the project and the model's folder tag on FreshProjectAsk. Both pass
// ProjectName before they become paths, and every path is checked to lie inside the project
// folder before anything is written or removed; a refused name raises "Could not open file"
// and the request changes nothing. Files are written through QSaveFile, so a failed write
// leaves the old file whole, and they are read whole and taken only as the stream reader
// validates them, before the live state sees them.

using namespace LedCode;

namespace {

QString PresetFolder(const QString &tag, const QString &project)
{
    const QString sub = ProjectName::SubFolder(tag, project);
    return sub.isEmpty() ? QString() : sub + QStringLiteral("/preset");
}

QString PresetFile(const QString &presetFolder, int index)
{
    return presetFolder + QLatin1Char('/') + QString::number(index + 1) + QStringLiteral(".dat");
}

enum class ReadResult { Ok, OpenFailed, Empty, Rejected };

// Reads a whole file into `out`'s stored fields; `out` is untouched unless the result is Ok.
// Anything longer than one block is not even read in full.
ReadResult ReadStateFile(const LedProfile &profile, const QString &path, LedState_ST &out)
{
    // Only a regular file: a pipe or a device would block or never end.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        qCDebug(lcLed).noquote() << "Could not open file for reading" << path
                                 << file.errorString();
        return ReadResult::OpenFailed;
    }
    const QByteArray bytes = file.read(qint64(profile.file.size) + 1);
    if (file.error() != QFileDevice::NoError) {
        qCDebug(lcLed).noquote() << "Could not open file for reading" << path
                                 << file.errorString();
        return ReadResult::OpenFailed;
    }
    if (bytes.isEmpty())
        return ReadResult::Empty;
    LedState_ST block = out;
    if (!LedStream::Read(profile, bytes, block)) {
        qCWarning(lcLed).noquote() << "Not a" << profile.name << "file of" << profile.file.size
                                   << "bytes:" << path << bytes.size();
        return ReadResult::Rejected;
    }
    out = block;
    return ReadResult::Ok;
}

// Writes the block atomically, creating missing folders. The caller has checked that `path`
// lies inside the project folder.
bool WriteStateFile(const LedProfile &profile, const QString &path, const LedState_ST &s)
{
    const QByteArray bytes = LedStream::Write(profile, s);
    const QString folder = QFileInfo(path).absolutePath();
    QSaveFile file(path);
    if (bytes.isEmpty() || !QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly)) {
        qCWarning(lcLed).noquote() << "Could not open file for writing" << path
                                   << file.errorString();
        return false;
    }
    // The buffered bytes reach the disk in flush; a disk that takes only part of them fails
    // there, and commit alone would not always say so.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.size() != bytes.size()
        || !file.commit()) {
        qCWarning(lcLed).noquote() << "Could not open file for writing" << path
                                   << file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

void RemoveFileLogged(const QString &path)
{
    qCDebug(lcLed).noquote() << path;
    if (QFile::remove(path))
        qCDebug(lcLed) << "File removed successfully";
    else
        qCDebug(lcLed) << "Failed to remove file";
}

bool RemoveFolderInside(const QString &folder, const QString &path)
{
    if (!QFileInfo(path).isDir())
        return true;
    if (!ProjectName::LiesInside(folder, path))
        return false;
    return QDir(path).removeRecursively();
}

// Whether the folder holds "<name>.dat" in any letter case: one file on Windows.
bool ExistsInAnyCase(const QString &folder, const QString &name)
{
    const QString wanted = name + QStringLiteral(".dat");
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &f : files) {
        if (f.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The only listed project may still be the empty file the project page makes; it takes the
// current configuration before another project becomes current.
bool FillEmptyProject(const LedProfile &profile, const QString &path, const LedState_ST &state)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        qCWarning(lcLed) << "Failed to open file:" << file.errorString();
        return false;
    }
    const bool empty = file.read(1).isEmpty();
    file.close();
    if (!empty) {
        qCDebug(lcLed) << "The file is not empty.";
        return true;
    }
    if (!WriteStateFile(profile, path, state)) {
        qCWarning(lcLed) << "Failed to switch to writing mode:" << path;
        return false;
    }
    qCDebug(lcLed) << "Data written to the file.";
    return true;
}

} // namespace

// Where the project page keeps the current project: asked on every project and preset request.
struct Analyze_LED_Mdata::ProjectPlace {
    QString name;    // the current project
    QString tag;     // the model's folder tag, as the page gives it
    bool tagOk = false;
    QString folder;  // the project folder; empty when the tag is refused
};

void Analyze_LED_Mdata::OnFileRequest(unsigned int Type, unsigned int subType, void *Data)
{
    ProjectInfo info;
    Fresh(FreshProject, FreshProjectAsk, &info);
    // Deleting all projects reads no Data; every other request does.
    if (!m_state || (!Data && !(Type == ReqProject && subType == ReqProjectDeleteAll)))
        return;

    // The folder tag comes from the page as it is; it must still be one plain name.
    ProjectPlace place;
    place.name = info.name;
    place.tag = info.folder;
    place.tagOk = ProjectName::IsValid(info.folder);
    place.folder = place.tagOk ? ProjectName::Folder(info.folder) : QString();
    if (place.tagOk && !ProjectName::LiesInside(ProgramFolder::path(), place.folder)) {
        qCWarning(lcLed).noquote() << "Project folder outside the program folder:"
                                   << place.folder;
        RaiseCouldNotOpen();
        return;
    }

    if (Type == ReqPreset)
        OnPresetRequest(place, *static_cast<const PresetOp_ST *>(Data));
    else
        OnProjectRequest(place, subType, Data);
}

void Analyze_LED_Mdata::RaiseCouldNotOpen()
{
    QString text = tr("Could not open file");
    Fresh(m_profile.messageType, m_profile.messageSub, &text);
}

void Analyze_LED_Mdata::AnnounceProject(const QString &name)
{
    ProjectInfo done;
    done.name = name;
    Fresh(FreshProject, FreshProjectName, &done);
}

void Analyze_LED_Mdata::AnnounceAskedProject()
{
    ProjectInfo asked;
    Fresh(FreshProject, FreshProjectAsk, &asked);
    Fresh(FreshProject, FreshProjectName, &asked);
}

void Analyze_LED_Mdata::OnPresetRequest(const ProjectPlace &place, PresetOp_ST op)
{
    const int index = op.presetIndex;
    if (index < 0 || index >= Led::kMaxPresets || index >= m_profile.presets)
        return;
    const bool fileWork = op.operation == PresetOp_ST::Save
        || op.operation == PresetOp_ST::Clear || op.operation == PresetOp_ST::ClearAll
        || op.operation == PresetOp_ST::LoadFromFile;
    const QString presetFolder = place.tagOk ? PresetFolder(place.tag, place.name) : QString();
    auto presetPath = [&](int k) {
        const QString path = PresetFile(presetFolder, k);
        return ProjectName::LiesInside(place.folder, path) ? path : QString();
    };
    if (fileWork && (presetFolder.isEmpty() || presetPath(index).isEmpty())) {
        qCWarning(lcLed).noquote() << "Refused project or folder name:" << place.name
                                   << place.tag;
        RaiseCouldNotOpen();
        if (op.operation == PresetOp_ST::Save)
            Fresh(FreshPresetFlags, FreshSub0, m_state->presetValid);
        return;
    }
    switch (op.operation) {
    case PresetOp_ST::Save:
        qCDebug(lcLed).noquote() << presetPath(index);
        // The flag follows the file: set only once the file is committed.
        if (!WriteStateFile(m_profile, presetPath(index), *m_state)) {
            RaiseCouldNotOpen();
            Fresh(FreshPresetFlags, FreshSub0, m_state->presetValid);
            return;
        }
        m_state->presetValid[index] = 1;
        break;
    case PresetOp_ST::Clear:
        RemoveFileLogged(presetPath(index));
        break;
    case PresetOp_ST::ClearAll:
        for (int k = 0; k < Led::kMaxPresets; ++k) {
            const QString path = presetPath(k);
            if (!path.isEmpty())
                RemoveFileLogged(path);
        }
        break;
    case PresetOp_ST::LoadFromFile: {
        qCDebug(lcLed).noquote() << presetPath(index);
        LedState_ST loaded = *m_state;
        if (ReadStateFile(m_profile, presetPath(index), loaded) != ReadResult::Ok) {
            RaiseCouldNotOpen();
            return;
        }
        *m_state = loaded;
        RefreshAllUI(*m_state);
        UpdateData(*m_state);
        // The device stores the configuration just pushed as this preset.
        op.operation = PresetOp_ST::Save;
        break;
    }
    default:
        break;
    }
    const Wire::Params p = LedCmd::Preset(op.operation, index);
    Send(CmdPreset, p);
    Send(CmdPresetFlags, p);
}

void Analyze_LED_Mdata::OnProjectRequest(const ProjectPlace &place, unsigned int subType,
                                         void *Data)
{
    switch (subType) {
    case ReqProjectDeleteAll:
        if (!place.tagOk) {
            RaiseCouldNotOpen();
            return;
        }
        if (!RemoveFolderInside(ProgramFolder::path(), place.folder))
            qCWarning(lcLed).noquote() << "Failed to remove the project folder" << place.folder;
        AnnounceAskedProject();
        return;
    case ReqProjectDelete:
    case ReqProjectSave: {
        const QString name = *static_cast<const QString *>(Data);
        const QString file = place.tagOk ? ProjectName::FilePath(place.tag, name) : QString();
        if (file.isEmpty()) {
            qCWarning(lcLed).noquote() << "Refused project or folder name:" << name << place.tag;
            RaiseCouldNotOpen();
            return;
        }
        if (subType == ReqProjectSave) {
            qCDebug(lcLed).noquote() << file;
            if (!WriteStateFile(m_profile, file, *m_state))
                RaiseCouldNotOpen();
            return;
        }
        RemoveFileLogged(file);
        const QString sub = ProjectName::SubFolder(place.tag, name);
        if (!sub.isEmpty() && !RemoveFolderInside(place.folder, sub))
            qCWarning(lcLed).noquote() << "Failed to remove the project's presets" << sub;
        AnnounceAskedProject();
        return;
    }
    case ReqProjectSend:
        SendProject(place, static_cast<const QStringList *>(Data)->value(0));
        return;
    case ReqProjectNew:
    case ReqProjectOpen:
        NewOrOpenProject(place, subType, *static_cast<const QStringList *>(Data));
        return;
    default:
        return;
    }
}

// The file goes to the device alone: neither the device's state nor the pages change.
void Analyze_LED_Mdata::SendProject(const ProjectPlace &place, const QString &name)
{
    const QString file = place.tagOk ? ProjectName::FilePath(place.tag, name) : QString();
    qCDebug(lcLed).noquote() << file;
    if (file.isEmpty()) {
        RaiseCouldNotOpen();
        return;
    }
    LedState_ST scratch;
    scratch.posOffset = m_profile.posOffset ? 1 : 0;
    switch (ReadStateFile(m_profile, file, scratch)) {
    case ReadResult::Ok:
        UpdateData(scratch);
        return;
    case ReadResult::Empty:
        // A project not yet saved holds no configuration to send.
        return;
    default:
        RaiseCouldNotOpen();
        return;
    }
}

// ReqProjectNew and ReqProjectOpen: the flag, then the entries in each request's own order.
void Analyze_LED_Mdata::NewOrOpenProject(const ProjectPlace &place, unsigned int subType,
                                         const QStringList &list)
{
    const bool single = list.value(0) == QLatin1String("0");
    const QString name = list.value(1);
    const QString answer = list.isEmpty() ? QString() : list.last();
    const int singleAt = subType == ReqProjectNew ? 2 : 3;
    const QString file = place.tagOk ? ProjectName::FilePath(place.tag, name) : QString();
    const QString singleFile = single && place.tagOk
        ? ProjectName::FilePath(place.tag, list.value(singleAt)) : QString();
    if (file.isEmpty() || (single && singleFile.isEmpty())) {
        qCWarning(lcLed).noquote() << "Refused project or folder name:" << name << place.tag;
        RaiseCouldNotOpen();
        return;
    }

    if (subType == ReqProjectNew) {
        if (ExistsInAnyCase(place.folder, name)) {
            qCWarning(lcLed).noquote() << "A project of that name exists:" << name;
            RaiseCouldNotOpen();
            return;
        }
        if (!QDir().mkpath(place.folder)) {
            RaiseCouldNotOpen();
            return;
        }
        if (single && !FillEmptyProject(m_profile, singleFile, *m_state))
            return;
        // The new project starts from the current configuration with every layer and caption
        // off; the device's own state keeps its layers.
        LedState_ST copy = *m_state;
        for (auto &l : copy.layers)
            l.OnOff = 0;
        for (auto &c : copy.captions)
            c.OnOff = 0;
        if (!WriteStateFile(m_profile, file, copy)) {
            RaiseCouldNotOpen();
            return;
        }
        RefreshAllUI(copy);
        if (answer == QLatin1String("T"))
            UpdateData(copy);
        AnnounceProject(name);
        return;
    }

    if (single && !FillEmptyProject(m_profile, singleFile, *m_state))
        return;
    LedState_ST loaded = *m_state;
    switch (ReadStateFile(m_profile, file, loaded)) {
    case ReadResult::Ok:
        *m_state = loaded;
        RefreshAllUI(*m_state);
        if (list.value(2) == QLatin1String("T"))
            UpdateData(*m_state);
        AnnounceProject(name);
        return;
    case ReadResult::Empty:
        // A project not yet saved: it becomes current and the configuration stays.
        AnnounceProject(name);
        return;
    default:
        RaiseCouldNotOpen();
        return;
    }
}

void Analyze_LED_Mdata::RefreshAllUI(const LedState_ST &s)
{
    if (!m_state)
        return;
    FreshState(s);
    // The device answers with its preset flags.
    Send(CmdPresetFlags, Wire::Filled());
}

void Analyze_LED_Mdata::ReplayState()
{
    if (!m_state)
        return;
    FreshState(*m_state);
    if (m_3dReported) {
        Set3D_ST copy = m_state->set3D;
        Fresh(Fresh3D, FreshSub0, &copy);
    }
}

void Analyze_LED_Mdata::FreshState(const LedState_ST &s)
{
    const int layers = qBound(0, m_profile.layers, Led::kMaxLayers);
    for (int i = 0; i < layers; ++i) {
        const LayerData_ST &l = s.layers[i];
        LayerInfo_ST info = LayerInfoOf(i, l);
        info.B_TestPattern_Layer = m_state->layers[i].B_TestPattern_Layer;
        Fresh(FreshLayer, FreshLayerInfo, &info);
        LayerPicInfo pic;
        pic.layerId = i;
        pic.pic = l.pic;
        Fresh(FreshLayer, FreshLayerPicture, &pic);
        // Copies: a page gets a record it may read, never a way into the pushed block.
        LayerParam_ST param = l.param;
        Fresh(FreshLayer, FreshLayerMosaic, &param);
    }
    BYTE flags[Led::kMaxPresets];
    std::memcpy(flags, s.presetValid, sizeof flags);
    Fresh(FreshPresetFlags, FreshSub0, flags);
    WORD outputs[Led::kOutputWords];
    std::memcpy(outputs, s.outputWords, sizeof outputs);
    Fresh(FreshOutput, FreshSub0, outputs);

    const int inputs = qBound(0, m_profile.inputs, Led::kMaxInputs);
    for (int k = 0; k < inputs; ++k) {
        InputEdidInfo edid = EdidInfoOf(DWORD(m_state->inputs[k].id), s.inputs[k]);
        Fresh(FreshInput, FreshInputEdid, &edid);
    }

    const int c = m_state->curCaption;
    if (c >= 0 && c < Led::kMaxCaptions && c < m_profile.captions) {
        CaptionInfo info = CaptionInfoOf(c, c, s.captions[c]);
        Fresh(FreshCaption, FreshCaptionInfo, &info);
    }

    DWORD brightness = s.brightness;
    Fresh(FreshBrightness, FreshSub0, &brightness);
    WORD versions[Led::kMaxVersions];
    std::memcpy(versions, s.versions, sizeof versions);
    Fresh(FreshVersions, FreshSub0, versions);
    BYTE syncLock = s.syncLock;
    Fresh(FreshSyncLock, FreshSub0, &syncLock);
    GenLock_ST genlock{s.B_FreDoubl, s.B_GenLockMode, s.B_GenlockAllStatus, s.W_GenLockVfreq};
    Fresh(FreshGenLock, FreshSub0, &genlock);
}

void Analyze_LED_Mdata::UpdateData(const LedState_ST &s)
{
    if (!m_state)
        return;
    ProgressInfo_ST progress{tr("update data..."), 20, false};
    Fresh(m_profile.messageType, m_profile.progressSub, &progress);

    for (const Led::PushStep &step : m_profile.push) {
        int count = 1;
        switch (step.over) {
        case Led::PushOver::Layers: count = qBound(0, m_profile.layers, Led::kMaxLayers); break;
        case Led::PushOver::Captions: count = qBound(0, m_profile.captions, Led::kMaxCaptions); break;
        case Led::PushOver::Inputs: count = qBound(0, m_profile.inputs, Led::kMaxInputs); break;
        case Led::PushOver::Once: break;
        }
        for (int i = 0; i < count; ++i) {
            for (const Led::PushCommand &c : step.commands) {
                if (c.below >= 0 && i >= c.below)
                    continue;
                PushOne(c.cmd, step.over == Led::PushOver::Once ? 0 : i, s);
            }
        }
    }
}

// One command of a push; `i` is the layer, caption slot or input of its step. A profile that
// repeats a command over a longer list than the command's own (a layer command per input)
// sends nothing past the state block's array.
void Analyze_LED_Mdata::PushOne(Led::PushCmd cmd, int i, const LedState_ST &s)
{
    int size = 1;
    switch (cmd) {
    case Led::PushCmd::LayerWindow:
    case Led::PushCmd::LayerZoom:
    case Led::PushCmd::LayerInput:
    case Led::PushCmd::LayerPicture:
    case Led::PushCmd::Mosaic: size = Led::kMaxLayers; break;
    case Led::PushCmd::Caption:
    case Led::PushCmd::CaptionSwitch: size = Led::kMaxCaptions; break;
    case Led::PushCmd::Edid: size = Led::kMaxInputs; break;
    case Led::PushCmd::GenLock:
    case Led::PushCmd::OutputWords: size = 1; break;
    }
    if (i < 0 || i >= size) {
        qCWarning(lcLed) << "Push step outside the state block:" << int(cmd) << i;
        return;
    }
    switch (cmd) {
    case Led::PushCmd::LayerWindow:
        Send(CmdLayerWindow, LedCmd::LayerWindow(i, s.layers[i], s.posOffset == 1));
        return;
    case Led::PushCmd::LayerZoom:
        Send(CmdLayerZoom, LedCmd::LayerZoom(i, s.layers[i]));
        return;
    case Led::PushCmd::LayerInput:
        Send(CmdLayerInput, LedCmd::LayerInput(i, s.layers[i]));
        return;
    case Led::PushCmd::LayerPicture:
        Send(CmdLayerPicture, LedCmd::LayerPicture(i, s.layers[i].pic));
        return;
    case Led::PushCmd::Mosaic:
        Send(CmdMosaic, LedCmd::Mosaic(i, s.layers[i].param));
        return;
    case Led::PushCmd::Caption:
        Send(CmdCaption, LedCmd::Caption(i, s.captions[i]));
        return;
    case Led::PushCmd::CaptionSwitch:
        Send(CmdCaptionSwitch, LedCmd::CaptionSwitch(i, s.captions[i].OnOff));
        return;
    case Led::PushCmd::Edid:
        Send(CmdEdid, LedCmd::Edid(unsigned(s.inputs[i].id), s.inputs[i]));
        return;
    case Led::PushCmd::GenLock:
        Send(CmdGenLock, LedCmd::GenLock(s.B_GenLockMode, s.B_FreDoubl));
        return;
    case Led::PushCmd::OutputWords: {
        // The output comes from the device's own state: a file never moves the output.
        const WORD *own = m_state->outputWords;
        Wire::Params output = Wire::Filled();
        Wire::PutU16s(output, 0, {own[0], own[1], own[2], 0, 0, own[0], own[1]});
        Send(CmdOutputWords, output);
        return;
    }
    }
}
