#include "analyze_led_mdata.h"

#include <QDir>
#include <QStringList>

#include <algorithm>
#include <cstring>

#include "filestore.h"
#include "ledcommands.h"
#include "ledlog.h"
#include "ledprojectfiles.h"
#include "ledstream.h"
#include "programfolder.h"
#include "projectname.h"

// Project (ReqProject) and preset (ReqPreset) requests, and the two pushes of a whole state
// block.
//
// The project page names the project and the model's folder tag on FreshProjectAsk. Both pass
// ProjectName before they become paths, and every path is checked to lie inside the project
// folder before anything is written or removed; a refused name raises "Could not open file"
// and the request changes nothing. Files are written through the file store, so a failed write
// leaves the old file whole and is told with its reason, and they are read whole and taken
// only when they stream whole with values the model holds (LedFiles::Load), before the live
// state or the processor sees any of them; one refused, or empty where its configuration is
// to be sent, is told with the reason.

using namespace LedCode;

namespace {

// Writes the block atomically, creating missing folders; `failure` says why it could not.
// The caller has checked that `path` lies inside the project folder.
bool WriteStateFile(const LedProfile &profile, const QString &path, const LedState_ST &s,
                    FileStore::WriteFailure *failure)
{
    const QByteArray bytes = LedStream::Write(profile, s);
    if (bytes.isEmpty()) {
        // A profile without a file record: nothing the disk could be blamed for.
        failure->kind = FileStore::WriteFailure::Kind::Write;
        failure->system = QStringLiteral("no file record for this model");
    } else if (FileStore::Write(path, bytes, failure)) {
        return true;
    }
    qCWarning(lcLed).noquote() << "Could not open file for writing" << path << failure->Log();
    return false;
}

// Removes one project or preset file. A file that is not there counts as removed (the log
// says so, and the request goes on); false only when the file is still there.
bool RemoveFileLogged(const QString &path)
{
    qCDebug(lcLed).noquote() << path;
    QString error;
    switch (FileStore::Remove(path, &error)) {
    case FileStore::Removal::Removed:
        qCDebug(lcLed) << "File removed successfully";
        return true;
    case FileStore::Removal::Absent:
        qCDebug(lcLed) << "Failed to remove file";
        return true;
    case FileStore::Removal::Failed:
        break;
    }
    qCWarning(lcLed).noquote() << "Failed to remove file" << path << error;
    return false;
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

void Analyze_LED_Mdata::RaiseRefusedFile(const QString &path, const FileRefusal &why)
{
    qCWarning(lcLed).noquote() << "Could not open file for reading" << path << why.LogText();
    QString text = tr("Could not open file") + QLatin1Char('\n') + why.Text();
    Fresh(m_profile.messageType, m_profile.messageSub, &text);
}

void Analyze_LED_Mdata::RaiseCouldNotSave(const FileStore::WriteFailure &why)
{
    QString text = tr("Could not save the file: %1").arg(FileTexts::SaveFailure(why));
    Fresh(m_profile.messageType, m_profile.messageSub, &text);
}

bool Analyze_LED_Mdata::SaveStateFile(const QString &path, const LedState_ST &s)
{
    FileStore::WriteFailure failure;
    if (WriteStateFile(m_profile, path, s, &failure))
        return true;
    RaiseCouldNotSave(failure);
    return false;
}

// The only listed project may still be the empty file the project page makes; it takes the
// current configuration before another project becomes current.
bool Analyze_LED_Mdata::FillEmptyProject(const QString &path)
{
    const FileStore::ReadResult read = FileStore::Read(path, 0);
    if (read.status != FileStore::ReadStatus::Ok) {
        qCWarning(lcLed).noquote() << "Failed to open file:" << read.error;
        RaiseRefusedFile(path, FileRefusal::OfRead(read));
        return false;
    }
    if (!read.bytes.isEmpty()) {
        qCDebug(lcLed) << "The file is not empty.";
        return true;
    }
    FileStore::WriteFailure failure;
    if (!WriteStateFile(m_profile, path, *m_state, &failure)) {
        qCWarning(lcLed).noquote() << "Failed to switch to writing mode:" << failure.Log();
        RaiseCouldNotSave(failure);
        return false;
    }
    qCDebug(lcLed) << "Data written to the file.";
    return true;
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
    // Without a current project (the project page has none once its project was deleted) a
    // preset lives in the processor alone: save, clear and clear all leave out their file step,
    // and there is no file to restore from.
    const bool noProject = place.name.isEmpty();
    auto presetPath = [&](int k) {
        return place.tagOk ? LedFiles::PresetFile(place.tag, place.name, k) : QString();
    };
    // The SAVE/LOAD page marks a card saved, or cleared, before it asks: the flags as they
    // are take the mark of a save, restore or clear that did not happen back.
    auto showFlags = [&] {
        if (fileWork)
            Fresh(FreshPresetFlags, FreshSub0, m_state->presetValid);
    };
    auto refuse = [&] {
        RaiseCouldNotOpen();
        showFlags();
    };
    if (op.operation == PresetOp_ST::LoadFromFile && noProject) {
        qCWarning(lcLed) << "Could not open file for reading" << "(no current project)";
        refuse();
        return;
    }
    if (fileWork && !noProject && presetPath(index).isEmpty()) {
        qCWarning(lcLed).noquote() << "Refused project or folder name:" << place.name
                                   << place.tag;
        refuse();
        return;
    }
    switch (op.operation) {
    case PresetOp_ST::Save:
        if (noProject) {
            qCDebug(lcLed) << "No current project: preset" << index + 1
                           << "is kept by the processor only";
        } else {
            qCDebug(lcLed).noquote() << presetPath(index);
            // The flag follows the file: set only once the file is committed, unless the
            // processor keeps the preset whatever became of the file.
            if (!SaveStateFile(presetPath(index), *m_state) && !m_profile.presetSavedOnFileError) {
                showFlags();
                return;
            }
        }
        m_state->presetValid[index] = 1;
        break;
    case PresetOp_ST::Clear:
        // A file that stays keeps the preset: the processor is not told to clear it.
        if (!noProject && !RemoveFileLogged(presetPath(index))) {
            refuse();
            return;
        }
        break;
    case PresetOp_ST::ClearAll: {
        // Every file that can go goes; one that stays keeps the processor's presets as they are.
        bool allRemoved = true;
        for (int k = 0; !noProject && k < qMin(m_profile.presets, Led::kMaxPresets); ++k) {
            const QString path = presetPath(k);
            if (!path.isEmpty())
                allRemoved = RemoveFileLogged(path) && allRemoved;
        }
        if (!allRemoved) {
            refuse();
            return;
        }
        break;
    }
    case PresetOp_ST::LoadFromFile:
        qCDebug(lcLed).noquote() << presetPath(index);
        if (!RestorePreset(presetPath(index))) {
            Fresh(FreshPresetFlags, FreshSub0, m_state->presetValid);
            return;
        }
        // The device stores the configuration just pushed as this preset.
        op.operation = PresetOp_ST::Save;
        break;
    default:
        break;
    }
    const Wire::Params p = LedCmd::Preset(op.operation, index);
    Send(CmdPreset, p);
    if (m_profile.presetFlagsAfterPreset)
        Send(CmdPresetFlags, p);
}

bool Analyze_LED_Mdata::ReadRecordFile(const QString &path, LedState_ST &out)
{
    FileRefusal why;
    if (LedFiles::Load(m_profile, path, out, &why) == LedFiles::LoadResult::Ok)
        return true;
    RaiseRefusedFile(path, why);
    return false;
}

bool Analyze_LED_Mdata::RestorePreset(const QString &path)
{
    LedState_ST loaded = *m_state;
    if (!ReadRecordFile(path, loaded))
        return false;
    *m_state = loaded;
    RefreshAllUI(*m_state);
    UpdateData(*m_state);
    return true;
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
        if (!FileStore::RemoveFolderInside(ProgramFolder::path(), place.folder)) {
            // What is left stays listed: nothing is confirmed.
            qCWarning(lcLed).noquote() << "Failed to remove the project folder" << place.folder;
            RaiseCouldNotOpen();
            return;
        }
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
            SaveStateFile(file, *m_state);
            return;
        }
        // The presets go only with their project: a project file that stays keeps them.
        if (!RemoveFileLogged(file)) {
            RaiseCouldNotOpen();
            return;
        }
        const QString sub = ProjectName::SubFolder(place.tag, name);
        if (!sub.isEmpty() && !FileStore::RemoveFolderInside(place.folder, sub)) {
            qCWarning(lcLed).noquote() << "Failed to remove the project's presets" << sub;
            RaiseCouldNotOpen();
            return;
        }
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
    // A project not yet saved holds no configuration to send: told as a damaged one is.
    if (ReadRecordFile(file, scratch))
        UpdateData(scratch);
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
        NewProject(place, name, file, single ? singleFile : QString(),
                   answer == QLatin1String("T"));
        return;
    }

    if (single && !FillEmptyProject(singleFile))
        return;
    LedState_ST loaded = *m_state;
    FileRefusal why;
    const bool push = list.value(2) == QLatin1String("T");
    switch (LedFiles::Load(m_profile, file, loaded, &why)) {
    case LedFiles::LoadResult::Ok:
        *m_state = loaded;
        RefreshAllUI(*m_state);
        if (push)
            UpdateData(*m_state);
        AnnounceProject(name);
        return;
    case LedFiles::LoadResult::Empty:
        // A project not yet saved: it becomes current and the configuration stays. Asked to
        // update the device from it, it is refused as a damaged one is: nothing would reach
        // the device, and the operator would not know.
        if (!push) {
            AnnounceProject(name);
            return;
        }
        break;
    case LedFiles::LoadResult::OpenFailed:
    case LedFiles::LoadResult::Rejected:
        break;
    }
    RaiseRefusedFile(file, why);
}

// The new project starts from the current configuration with every layer and caption off.
// Where the family's profile says so, the old configuration first goes to the device when
// asked and the device's own state then takes the layers and captions off; otherwise the
// device's state keeps them and only the pages, the file and (when asked) the device get them
// off.
void Analyze_LED_Mdata::NewProject(const ProjectPlace &place, const QString &name,
                                   const QString &file, const QString &singleFile, bool update)
{
    if (FileStore::ExistsInAnyCase(place.folder, name + QStringLiteral(".dat"))) {
        qCWarning(lcLed).noquote() << "A project of that name exists:" << name;
        RaiseCouldNotOpen();
        return;
    }
    if (m_profile.newProjectLive && update)
        UpdateData(*m_state);
    if (!QDir().mkpath(place.folder)) {
        FileStore::WriteFailure failure;
        failure.kind = FileStore::WriteFailure::Kind::Folder;
        failure.folder = place.folder;
        qCWarning(lcLed).noquote() << "Could not open file for writing" << failure.Log();
        RaiseCouldNotSave(failure);
        return;
    }
    if (!singleFile.isEmpty() && !FillEmptyProject(singleFile))
        return;
    LedState_ST copy = *m_state;
    for (auto &l : copy.layers)
        l.OnOff = 0;
    for (auto &c : copy.captions)
        c.OnOff = 0;
    if (!SaveStateFile(file, copy))
        return;
    if (m_profile.newProjectLive) {
        *m_state = copy;
        RefreshAllUI(*m_state);
    } else {
        RefreshAllUI(copy);
        if (update)
            UpdateData(copy);
    }
    AnnounceProject(name);
}

int Analyze_LED_Mdata::StepCount(Led::PushOver over) const
{
    switch (over) {
    case Led::PushOver::Layers: return qBound(0, m_profile.layers, Led::kMaxLayers);
    case Led::PushOver::Captions: return qBound(0, m_profile.captions, Led::kMaxCaptions);
    case Led::PushOver::Inputs: return qBound(0, m_profile.inputs, Led::kMaxInputs);
    case Led::PushOver::Once: break;
    }
    return 1;
}

void Analyze_LED_Mdata::RefreshAllUI(const LedState_ST &s)
{
    if (!m_state)
        return;
    for (const Led::PageFreshStep &step : m_profile.refreshAll) {
        const int count = StepCount(step.over);
        for (int i = 0; i < count; ++i) {
            for (Led::PageFresh item : step.items)
                RefreshOne(item, step.over == Led::PushOver::Once ? 0 : i, s);
        }
    }
}

void Analyze_LED_Mdata::ReplayState()
{
    m_told.Retell([this](unsigned int Type, unsigned int subType, void *Data) {
        // A project told while another device was selected names none: the project page
        // fills in the current one first, as at every project refresh.
        if (Type == FreshProject && subType == FreshProjectName)
            emit SigFreshViewData(FreshProject, FreshProjectAsk, Data, m_ip);
        emit SigFreshViewData(Type, subType, Data, m_ip);
    });
}

// One refresh of a push to the pages; `i` is the layer or input of its step. The pages get
// copies: a record they may read, never a way into the pushed block.
void Analyze_LED_Mdata::RefreshOne(Led::PageFresh item, int i, const LedState_ST &s)
{
    const bool layer = item == Led::PageFresh::LayerInfo || item == Led::PageFresh::LayerPicture
        || item == Led::PageFresh::LayerMosaic;
    const bool input = item == Led::PageFresh::InputSource || item == Led::PageFresh::InputEdid
        || item == Led::PageFresh::InputWindow || item == Led::PageFresh::InputPicture;
    if ((layer && (i < 0 || i >= Led::kMaxLayers)) || (input && (i < 0 || i >= Led::kMaxInputs))) {
        qCWarning(lcLed) << "Page push step outside the state block:" << int(item) << i;
        return;
    }
    switch (item) {
    case Led::PageFresh::LayerInfo: {
        LayerInfo_ST info = LayerInfoOf(i, s.layers[i]);
        info.B_TestPattern_Layer = m_state->layers[i].B_TestPattern_Layer;
        Fresh(FreshLayer, FreshLayerInfo, &info);
        return;
    }
    case Led::PageFresh::LayerPicture: {
        LayerPicInfo pic;
        pic.layerId = i;
        pic.pic = s.layers[i].pic;
        Fresh(FreshLayer, FreshLayerPicture, &pic);
        return;
    }
    case Led::PageFresh::LayerMosaic: {
        LayerParam_ST param = s.layers[i].param;
        Fresh(FreshLayer, FreshLayerMosaic, &param);
        return;
    }
    case Led::PageFresh::PresetFlags: {
        BYTE flags[Led::kMaxPresets];
        std::memcpy(flags, s.presetValid, sizeof flags);
        Fresh(FreshPresetFlags, FreshSub0, flags);
        return;
    }
    case Led::PageFresh::PresetInfo: {
        bool flags[Led::kMaxPresets] = {};
        for (int k = 0; k < qMin(m_profile.presets, Led::kMaxPresets); ++k)
            flags[k] = s.presetValid[k] != 0;
        emit SigPresetInfo(flags, m_ip);
        return;
    }
    case Led::PageFresh::Output: {
        WORD outputs[Led::kOutputWords];
        std::memcpy(outputs, s.outputWords, sizeof outputs);
        Fresh(FreshOutput, FreshSub0, outputs);
        return;
    }
    case Led::PageFresh::InputSource: {
        // Named by the device's own record id, its icons by the slot.
        InputSrcInfo_ST src = InputSrcInfoOf(m_state->inputs[i].id, s.inputs[i], i);
        Fresh(FreshInput, FreshInputSource, &src);
        return;
    }
    case Led::PageFresh::InputEdid: {
        InputEdidInfo edid = EdidInfoOf(DWORD(m_state->inputs[i].id), s.inputs[i]);
        Fresh(FreshInput, FreshInputEdid, &edid);
        return;
    }
    case Led::PageFresh::InputWindow: {
        LayerParam_ST window = InputWindowOf(m_state->inputs[i].id, s.inputs[i]);
        Fresh(FreshInput, FreshInputWindow, &window);
        return;
    }
    case Led::PageFresh::InputPicture: {
        InputPicInfo picture = InputPictureOf(m_state->inputs[i].id, s.inputs[i]);
        Fresh(FreshInput, FreshInputPicture, &picture);
        return;
    }
    case Led::PageFresh::Caption: {
        // The caption slot the device last switched to, none when it names no slot.
        const int c = m_state->curCaption;
        if (c >= 0 && c < Led::kMaxCaptions && c < m_profile.captions) {
            CaptionInfo info = CaptionInfoOf(c, c, s.captions[c]);
            Fresh(FreshCaption, FreshCaptionInfo, &info);
        }
        return;
    }
    case Led::PageFresh::Brightness: {
        DWORD brightness = s.brightness;
        Fresh(FreshBrightness, FreshSub0, &brightness);
        return;
    }
    case Led::PageFresh::Versions: {
        WORD versions[Led::kMaxVersions];
        m_profile.VersionRecord(s.versions, versions, m_profile.refreshAllVersions);
        Fresh(FreshVersions, FreshSub0, versions);
        return;
    }
    case Led::PageFresh::SyncLock: {
        BYTE syncLock = s.syncLock;
        Fresh(FreshSyncLock, FreshSub0, &syncLock);
        return;
    }
    case Led::PageFresh::GenLock: {
        GenLock_ST genlock{s.B_FreDoubl, s.B_GenLockMode, s.B_GenlockAllStatus,
                           s.W_GenLockVfreq};
        Fresh(FreshGenLock, FreshSub0, &genlock);
        return;
    }
    case Led::PageFresh::AskPresetFlags:
        // The device answers with its preset flags.
        Send(CmdPresetFlags, Wire::Filled());
        return;
    }
}

void Analyze_LED_Mdata::UpdateData(const LedState_ST &s)
{
    if (!m_state)
        return;
    ProgressInfo_ST progress{tr("update data..."), 20, false};
    Fresh(m_profile.messageType, m_profile.progressSub, &progress);

    for (const Led::PushStep &step : m_profile.push) {
        const int count = StepCount(step.over);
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
    case Led::PushCmd::Edid:
    case Led::PushCmd::InputPicture:
    case Led::PushCmd::InputWindow: size = Led::kMaxInputs; break;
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
        Send(CmdMosaic, LedCmd::Mosaic(i, s.layers[i].param, m_profile.mosaicOrder));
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
    // The picture and the window go to the input of the slot they were kept for; only the
    // EDID names the input by the id the block stores.
    case Led::PushCmd::InputPicture:
        Send(CmdLayerPicture, LedCmd::InputPicture(i, s.inputs[i].picture));
        return;
    case Led::PushCmd::InputWindow:
        Send(CmdLayerWindow, LedCmd::InputWindow(i, s.inputs[i].window));
        return;
    case Led::PushCmd::GenLock:
        Send(CmdGenLock, LedCmd::GenLock(s.B_GenLockMode, s.B_FreDoubl));
        return;
    case Led::PushCmd::OutputWords:
        switch (m_profile.outputWordsForm) {
        case Led::OutputWordsForm::None:
            return;
        case Led::OutputWordsForm::Nine:
            // From the device's own state: a file never moves the output of these devices.
            Send(CmdOutputWords, LedCmd::OutputWordsPushed(m_state->outputWords));
            return;
        case Led::OutputWordsForm::FirstThree:
            // The output size the pushed configuration was made for.
            Send(CmdOutputWords, LedCmd::OutputSize(s.outputWords));
            return;
        }
        return;
    }
}
