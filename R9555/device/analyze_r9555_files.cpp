#include "analyze_r9555_mdata.h"

#include <QDir>
#include <QStringList>

#include "filestore.h"
#include "programfolder.h"
#include "projectname.h"
#include "r9555log.h"
#include "r9555projectfile.h"

using namespace R9555;
using namespace R9555Code;

// Project and preset files, the device load and the full refresh.
//
// Names of projects come from the project page and from file names on disk: each one passes
// ProjectName before it becomes a path, and each path is checked to lie inside the project
// folder before anything is written or removed. A refused name raises "Could not open file"
// and the request changes nothing. Files are written through the file store, so a failed
// write leaves the old file whole, and they are read whole and checked before the live state
// takes them (R9555ProjectFile::Load): one that could not be read, holds a value the
// processor cannot, or holds nothing where a configuration is to be sent, raises "Could not
// open file" with the reason. A file that could not be written raises a message that says so
// and why, one that could not be removed "Could not open file"; the request then sends
// nothing and confirms nothing.

namespace {

const QString kDevice = QStringLiteral("R9555");

bool IsFunction(int f)
{
    return f == FPGA_FM_PURE_MOSAIC || f == FPGA_FM_MULTI_LAYER;
}

// The preset folder's last part for the function the preset page reports.
QString PresetFunctionFolder(int function)
{
    if (function == FPGA_FM_PURE_MOSAIC)
        return QStringLiteral("8");
    if (function == FPGA_FM_MULTI_LAYER)
        return QStringLiteral("4");
    return QString();
}

QString PresetPath(const QString &presetFolder, int presetId)
{
    return QDir::cleanPath(presetFolder + QLatin1Char('/') + QString::number(presetId + 1) +
                           QStringLiteral(".dat"));
}

using R9555ProjectFile::LoadResult;

// Removes one project or preset file. A file that is not there counts as removed (the log
// says so, and the request goes on); false only when the file is still there.
bool RemoveFileLogged(const QString &path)
{
    qCDebug(lcR9555).noquote() << path;
    QString error;
    switch (FileStore::Remove(path, &error)) {
    case FileStore::Removal::Removed:
        qCDebug(lcR9555) << "File removed successfully";
        return true;
    case FileStore::Removal::Absent:
        qCDebug(lcR9555) << "Failed to remove file";
        return true;
    case FileStore::Removal::Failed:
        break;
    }
    qCWarning(lcR9555).noquote() << "Failed to remove file" << path << error;
    return false;
}

// A new project starts with every output, layer and crop switched off.
void ResetForNewProject(R9555_MData_ST &block)
{
    for (OutputArea_Mosaic_ST &a : block.mosaic.outputs)
        a.B_OnOff = 0;
    for (OutputArea_Mosaic_ST &a : block.multiLayer.outputs)
        a.B_OnOff = 0;
    for (LayerWindow_ST &l : block.mosaic.layers)
        l.on = 0;
    for (LayerWindow_ST &l : block.multiLayer.layers)
        l.on = 0;
    for (InputSource_ST &in : block.inputs)
        in.crop.on = 0;
}

// Project requests carrying a list: {flag, name, ...}; "0" means one project is listed.
bool IsSingleListed(const QStringList &list)
{
    return !list.isEmpty() && list.at(0) == QLatin1String("0");
}

} // namespace

void Analyze_R9555_MData::RaiseCouldNotOpen()
{
    QString text = tr("Could not open file");
    Fresh(FreshMessage, FreshMessageText, &text);
}

void Analyze_R9555_MData::RaiseRefusedFile(const QString &path, const FileRefusal &why)
{
    qCWarning(lcR9555).noquote() << "Could not open file for reading" << path << why.LogText();
    QString text = tr("Could not open file") + QLatin1Char('\n') + why.Text();
    Fresh(FreshMessage, FreshMessageText, &text);
}

void Analyze_R9555_MData::RaiseCouldNotSave(const FileStore::WriteFailure &why)
{
    QString text = tr("Could not save the file: %1").arg(FileTexts::SaveFailure(why));
    Fresh(FreshMessage, FreshMessageText, &text);
}

// A single project listed on the project page may still be the empty file the page creates;
// it then receives the current configuration before another project is made current.
bool Analyze_R9555_MData::FillSingleListed(const QString &path)
{
    const FileStore::ReadResult read = FileStore::Read(path, 0);
    if (read.status != FileStore::ReadStatus::Ok) {
        qCWarning(lcR9555) << "Failed to open file:" << read.error;
        RaiseRefusedFile(path, FileRefusal::OfRead(read));
        return false;
    }
    if (!read.bytes.isEmpty()) {
        qCDebug(lcR9555) << "The file is not empty.";
        return true;
    }
    FileStore::WriteFailure failure;
    if (!R9555ProjectFile::Save(path, *m_state, &failure)) {
        qCWarning(lcR9555) << "Failed to switch to writing mode:" << failure.Log();
        RaiseCouldNotSave(failure);
        return false;
    }
    qCDebug(lcR9555) << "Data written to the file.";
    return true;
}

void Analyze_R9555_MData::RefuseProjectName(const QString &name)
{
    qCWarning(lcR9555) << "Refused project name" << name;
    RaiseCouldNotOpen();
}

bool Analyze_R9555_MData::ReadProjectList(const QStringList &list, int singleAt,
                                          ListedProject &project)
{
    const bool single = IsSingleListed(list);
    if (list.size() < (single ? 4 : 3))
        return false;
    project.name = list.at(1);
    project.file = ProjectName::FilePath(kDevice, project.name);
    if (project.file.isEmpty()) {
        RefuseProjectName(project.name);
        return false;
    }
    project.singleFile = single ? ProjectName::FilePath(kDevice, list.at(singleAt)) : QString();
    if (single && project.singleFile.isEmpty()) {
        RefuseProjectName(list.at(singleAt));
        return false;
    }
    return true;
}

bool Analyze_R9555_MData::WriteStateFile(const QString &path, const R9555_MData_ST &state)
{
    FileStore::WriteFailure failure;
    if (R9555ProjectFile::Save(path, state, &failure))
        return true;
    qCWarning(lcR9555) << "Could not open file for writing" << failure.Log();
    RaiseCouldNotSave(failure);
    return false;
}

// ---- presets --------------------------------------------------------------------------------

void Analyze_R9555_MData::OnPresetRequest(void *Data)
{
    if (!Data)
        return;
    auto *op = static_cast<PresetOpInfo *>(Data);

    ProjectInfo ask;
    ask.function = m_state->loadedFunction;
    ask.folder = kDevice;
    Fresh(FreshProject, FreshProjectAsk, &ask);
    int presetFunction = -1;
    Fresh(FreshProject, FreshPresetFunction, &presetFunction);
    // The page knows no mode until the processor reported one: the live function decides.
    if (presetFunction != FPGA_FM_PURE_MOSAIC && presetFunction != FPGA_FM_MULTI_LAYER)
        presetFunction = Function();

    const int id = op->presetId;
    if (id < 0 || id >= kPresetCount)
        return;

    // Without a current project a preset lives in the processor only.
    const bool hasProject = !ask.name.isEmpty();
    const bool fileStep = op->operation == PresetOpInfo::Save || op->operation == PresetOpInfo::Clear ||
                          op->operation == PresetOpInfo::ClearAll ||
                          op->operation == PresetOpInfo::Restore;
    const QString projectFolder = ProjectName::Folder(kDevice);
    QString presetFolder;
    if (fileStep && hasProject) {
        const QString sub = ProjectName::SubFolder(kDevice, ask.name);
        if (sub.isEmpty()) {
            qCWarning(lcR9555) << "Refused project name" << ask.name;
            RaiseCouldNotOpen();
            return;
        }
        presetFolder = sub + QLatin1Char('/') + PresetFunctionFolder(presetFunction);
        const int first = op->operation == PresetOpInfo::ClearAll ? 0 : id;
        const int last = op->operation == PresetOpInfo::ClearAll ? kPresetCount - 1 : id;
        for (int k = first; k <= last; ++k) {
            if (!ProjectName::LiesInside(projectFolder, PresetPath(presetFolder, k))) {
                qCWarning(lcR9555) << "Refused preset path" << PresetPath(presetFolder, k);
                RaiseCouldNotOpen();
                return;
            }
        }
    }

    switch (op->operation) {
    case PresetOpInfo::Save:
        if (!hasProject) {
            qCDebug(lcR9555) << "No current project: preset" << id + 1 << "is kept by the processor only";
        } else {
            const QString path = PresetPath(presetFolder, id);
            qCDebug(lcR9555).noquote() << "Saving preset" << path;
            // The file holds the state as it is once the preset is saved.
            R9555_MData_ST saved = *m_state;
            saved.panel.presets[id].saved = 1;
            if (!WriteStateFile(path, saved))
                return;
        }
        m_state->panel.presets[id].saved = 1;
        break;
    case PresetOpInfo::Clear:
        if (hasProject && !RemoveFileLogged(PresetPath(presetFolder, id))) {
            RaiseCouldNotOpen();
            return;
        }
        m_state->panel.presets[id].saved = 0;
        break;
    case PresetOpInfo::ClearAll: {
        // Every file that can go goes; one that stays keeps the processor's presets as they are.
        bool allRemoved = true;
        for (int k = 0; hasProject && k < kPresetCount; ++k)
            allRemoved = RemoveFileLogged(PresetPath(presetFolder, k)) && allRemoved;
        if (!allRemoved) {
            RaiseCouldNotOpen();
            return;
        }
        for (PresetFlag_ST &flag : m_state->panel.presets)
            flag.saved = 0;
        break;
    }
    case PresetOpInfo::Restore: {
        if (!hasProject) {
            qCWarning(lcR9555) << "Could not open file for reading" << "(no current project)";
            RaiseCouldNotOpen();
            return;
        }
        const QString path = PresetPath(presetFolder, id);
        qCDebug(lcR9555).noquote() << path;
        R9555_MData_ST scratch = *m_state;
        FileRefusal why;
        if (R9555ProjectFile::Load(path, scratch, &why) != LoadResult::Ok) {
            RaiseRefusedFile(path, why);
            return;
        }
        const int loaded = m_state->loadedFunction;
        *m_state = scratch;
        RefreshAllViews(*m_state);
        op->operation = PresetOpInfo::Save;
        // The processor stores the restored configuration as this preset once all of it has
        // arrived: the save follows the load's last command.
        StartDownload(*m_state, loaded != Function(), false,
                      {{CmdPreset, R9555Cmd::Preset(op->operation, id)}});
        return;
    }
    default:
        break;
    }

    Send(CmdPreset, R9555Cmd::Preset(op->operation, id));
    switch (op->operation) {
    case PresetOpInfo::Save:
        // Without a project the processor alone keeps it: its next report tells.
        if (hasProject)
            ShowPresetMark(id, true);
        break;
    case PresetOpInfo::Clear:
        ShowPresetMark(id, false);
        break;
    case PresetOpInfo::ClearAll:
        for (int k = 0; k < kPresetCount; ++k)
            ShowPresetMark(k, false);
        break;
    default:
        break;
    }
    if (op->operation == PresetOpInfo::Load) {
        ProgressInfo progress;
        progress.text = tr("update data...");
        progress.interval = 10;
        Fresh(FreshMessage, FreshProgress, &progress);
    }
}

// ---- projects -------------------------------------------------------------------------------

void Analyze_R9555_MData::OnProjectRequest(unsigned int subType, void *Data)
{
    if (subType < SubProjectDeleteAll || subType > SubProjectSend)
        return;   // 0x333 is the model's; nothing else is a project request
    if (!Data && subType != SubProjectDeleteAll)
        return;

    const QString projectFolder = ProjectName::Folder(kDevice);
    auto announce = [this](const QString &name, bool ask) {
        ProjectInfo info;
        info.name = name;
        info.function = m_state->loadedFunction;
        info.folder = kDevice;
        if (ask)
            Fresh(FreshProject, FreshProjectAsk, &info);
        Fresh(FreshProject, FreshProjectName, &info);
    };

    switch (subType) {
    case SubProjectDeleteAll: {
        QString error;
        if (!FileStore::RemoveFolderInside(ProgramFolder::path(), projectFolder, &error)) {
            // What is left stays listed: nothing is confirmed.
            qCWarning(lcR9555).noquote() << "Failed to remove file" << projectFolder << error;
            RaiseCouldNotOpen();
            return;
        }
        announce(QString(), true);
        break;
    }
    case SubProjectDelete: {
        const QString name = *static_cast<const QString *>(Data);
        const QString file = ProjectName::FilePath(kDevice, name);
        const QString sub = ProjectName::SubFolder(kDevice, name);
        if (file.isEmpty() || sub.isEmpty()) {
            RefuseProjectName(name);
            return;
        }
        // The presets go only with their project: a project file that stays keeps them.
        QString error;
        if (!RemoveFileLogged(file)) {
            RaiseCouldNotOpen();
            return;
        }
        if (!FileStore::RemoveFolderInside(projectFolder, sub, &error)) {
            qCWarning(lcR9555).noquote() << "Failed to remove file" << sub << error;
            RaiseCouldNotOpen();
            return;
        }
        announce(QString(), true);
        break;
    }
    case SubProjectNew: {
        const QStringList list = *static_cast<const QStringList *>(Data);
        ListedProject listed;
        if (!ReadProjectList(list, 2, listed))
            return;
        const QString &name = listed.name;

        // Where names ignore letter case, "Demo" would overwrite "demo".
        if (FileStore::ExistsInAnyCase(projectFolder, name + QStringLiteral(".dat"))) {
            qCWarning(lcR9555) << "A project of that name exists:" << name;
            RaiseCouldNotOpen();
            return;
        }
        if (!listed.singleFile.isEmpty() && !FillSingleListed(listed.singleFile))
            return;

        // The file is committed before anything is sent or the live state changes, so a
        // failed write leaves the console and the processor as they were.
        R9555_MData_ST fresh = *m_state;
        ResetForNewProject(fresh);
        if (!WriteStateFile(listed.file, fresh))
            return;
        const int f = Function();
        QVector<LoadFollowUp> resolution;
        if (IsFunction(f))
            resolution.append({CmdResolution, R9555Cmd::Resolution(f, *ResolutionOf(fresh, f), *TimingOf(fresh, f))});
        if (list.last() == QLatin1String("T")) {
            // The current configuration goes to the processor first; the new project's
            // resolution follows its last command.
            StartDownload(*m_state, m_state->loadedFunction != f, false, resolution);
        } else {
            for (const LoadFollowUp &command : resolution)
                Send(command.command, command.params);
        }
        ResetForNewProject(*m_state);
        Fresh(FreshFunction, FreshSub100, &m_state->GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos);
        RefreshAllViews(*m_state);
        m_state->projectName = name;
        announce(name, false);
        break;
    }
    case SubProjectSave: {
        const QString name = *static_cast<const QString *>(Data);
        const QString file = ProjectName::FilePath(kDevice, name);
        if (file.isEmpty()) {
            RefuseProjectName(name);
            return;
        }
        qCDebug(lcR9555).noquote() << "Saving project" << file;
        if (!WriteStateFile(file, *m_state))
            return;
        // The project page lists a saved project only once its file is written; the current
        // project stays what it was.
        announce(QString(), true);
        break;
    }
    case SubProjectOpen: {
        const QStringList list = *static_cast<const QStringList *>(Data);
        ListedProject listed;
        if (!ReadProjectList(list, 3, listed))
            return;
        const QString &name = listed.name;
        if (!listed.singleFile.isEmpty() && !FillSingleListed(listed.singleFile))
            return;

        R9555_MData_ST scratch = *m_state;
        FileRefusal why;
        const bool push = list.at(2) == QLatin1String("T");
        switch (R9555ProjectFile::Load(listed.file, scratch, &why)) {
        case LoadResult::OpenFailed:
        case LoadResult::Rejected:
            RaiseRefusedFile(listed.file, why);
            return;
        case LoadResult::Empty:
            // Asked to update the processor from it, a project that holds nothing is refused
            // as a damaged one is: nothing would reach the processor, and the operator would
            // not know.
            if (push) {
                RaiseRefusedFile(listed.file, why);
                return;
            }
            // The dated project the page creates holds nothing yet: it takes the name and
            // keeps the configuration the console has.
            qCDebug(lcR9555) << "Project" << name << "is empty: the configuration stays";
            m_state->projectName = name;
            announce(name, false);
            return;
        case LoadResult::Ok:
            break;
        }
        const int before = Function();
        *m_state = scratch;
        const bool changed = before != Function();
        RefreshAllViews(*m_state);
        if (push)
            DownloadConfig(*m_state, changed);
        m_state->projectName = name;
        announce(name, false);
        qCDebug(lcR9555) << "Brightness" << int(m_state->mosaic.layers[0].picture.brightness);
        break;
    }
    case SubProjectSend: {
        const QStringList list = *static_cast<const QStringList *>(Data);
        if (list.isEmpty())
            return;
        const QString name = list.at(0);
        const QString file = ProjectName::FilePath(kDevice, name);
        if (file.isEmpty()) {
            RefuseProjectName(name);
            return;
        }
        qCDebug(lcR9555).noquote() << file;
        // A block of its own: the live state, the pages and the project name stay.
        R9555_MData_ST block;
        FileRefusal why;
        switch (R9555ProjectFile::Load(file, block, &why)) {
        case LoadResult::OpenFailed:
        case LoadResult::Rejected:
        case LoadResult::Empty:
            // A project that holds nothing has nothing to send: told as a damaged one is.
            RaiseRefusedFile(file, why);
            return;
        case LoadResult::Ok:
            break;
        }
        const int f = block.GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos;
        StartDownload(block, m_state->loadedFunction != f, true, {});
        break;
    }
    default:
        break;
    }
}

// ---- device load ----------------------------------------------------------------------------

void Analyze_R9555_MData::DownloadConfig(const R9555_MData_ST &block, bool changed)
{
    StartDownload(block, changed, false, {});
}

// The processor needs time to take a new resolution (and function) before the areas and
// layers follow, so the rest of the load waits on m_loadTimer and this returns at once. The
// block is copied first: replies during the wait update the live state, not what is sent.
// The commands that belong after the load (`followUps`) wait with it and leave after its last
// command, and the inquiry closes every load.
void Analyze_R9555_MData::StartDownload(const R9555_MData_ST &block, bool changed, bool ownFunction,
                                        QVector<LoadFollowUp> followUps)
{
    auto next = std::make_unique<R9555_MData_ST>(block);
    DropWaitingLoad();

    int &f = next->GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos;
    m_state->loadedFunction = f;
    ProgressInfo progress;
    if (changed) {
        progress.text = tr("Switching output mode.................");
        progress.interval = 200;
        Fresh(FreshMessage, FreshProgress, &progress);
        Send(CmdFunction, R9555Cmd::Function(f));
        Fresh(FreshFunction, FreshSub100, &f);
    } else {
        progress.text = tr("update data...");
        progress.interval = 20;
        Fresh(FreshMessage, FreshProgress, &progress);
    }

    if (!IsFunction(f)) {
        // No areas or layers to send for an unknown function: the crops go at once.
        DropWaitingLoad();
        for (const InputSource_ST &in : next->inputs)
            Send(CmdCrop, R9555Cmd::Crop(in.head.portCode, in.crop));
        EndDownload(followUps);
        return;
    }
    const int byte0 = ownFunction ? f : Function();
    Send(CmdResolution, R9555Cmd::Resolution(byte0, *ResolutionOf(*next, f), *TimingOf(*next, f)));
    // A load started by a refresh above has been overtaken by this one.
    DropWaitingLoad();
    m_loadFunctionByte = ownFunction ? f : -1;
    m_loadBlock = std::move(next);
    m_loadFollowUps = std::move(followUps);
    m_loadTimer.start(qMax(0, m_loadWaitMs));
}

// A load that takes the place of a waiting one drops the commands meant to follow that one:
// they belong to its configuration (a restore's save would store the new configuration as
// that preset, a new project's resolution is that project's).
void Analyze_R9555_MData::DropWaitingLoad()
{
    m_loadTimer.stop();
    m_loadFunctionByte = -1;
    if (!m_loadBlock)
        return;
    m_loadBlock.reset();
    const QVector<LoadFollowUp> dropped = std::move(m_loadFollowUps);
    m_loadFollowUps.clear();
    if (dropped.isEmpty()) {
        qCDebug(lcR9555) << "device load replaced by another before its areas and layers were sent";
        return;
    }
    QStringList commands;
    for (const LoadFollowUp &command : dropped)
        commands << QStringLiteral("0x%1 {%2, %3}")
                        .arg(command.command, 0, 16)
                        .arg(command.params[0])
                        .arg(command.params[1]);
    qCWarning(lcR9555).noquote() << "device load replaced by another before its end; dropped the"
                                 << "commands that were to follow it:" << commands.join(QStringLiteral(", "));
}

bool Analyze_R9555_MData::IsLoading() const
{
    return m_loadTimer.isActive();
}

void Analyze_R9555_MData::FinishDownload()
{
    const std::unique_ptr<R9555_MData_ST> block = std::move(m_loadBlock);
    if (!block)
        return;
    const QVector<LoadFollowUp> followUps = std::move(m_loadFollowUps);
    m_loadFollowUps.clear();
    const int f = block->GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos;
    const int byte0 = m_loadFunctionByte >= 0 ? m_loadFunctionByte : Function();
    m_loadFunctionByte = -1;
    if (IsFunction(f)) {
        const OutputArea_Mosaic_ST *areas = OutputsOf(*block, f);
        for (int k = 0; k < OutputCountOf(f); ++k)
            SendOutputArea(byte0, k, areas[k]);
        const LayerWindow_ST *layers = LayersOf(*block, f);
        for (int k = 0; k < kLayerCount; ++k) {
            Send(CmdLayer, R9555Cmd::Layer(byte0, k, layers[k]));
            Send(CmdLayerPicture, R9555Cmd::LayerPicture(byte0, k, layers[k].picture));
        }
    }
    for (const InputSource_ST &in : block->inputs)
        Send(CmdCrop, R9555Cmd::Crop(in.head.portCode, in.crop));
    EndDownload(followUps);
}

void Analyze_R9555_MData::EndDownload(const QVector<LoadFollowUp> &followUps)
{
    for (const LoadFollowUp &command : followUps) {
        Send(command.command, command.params);
        // A restore ends with the processor saving that preset: its card is marked.
        const int presetId = command.params[1];
        if (command.command == CmdPreset && command.params[0] == PresetOpInfo::Save &&
            presetId < kPresetCount) {
            m_state->panel.presets[presetId].saved = 1;
            ShowPresetMark(presetId, true);
        }
    }
    // Replies during the wait (the answer to a function switch's own inquiry) may describe
    // the processor before the load; its answer to this inquiry brings the state and the
    // pages in line with what it runs now.
    Send(CmdInquiry, R9555Cmd::Inquiry());
}

void Analyze_R9555_MData::ShowPresetMark(int presetId, bool saved)
{
    PresetMarkInfo mark;
    mark.presetId = presetId;
    mark.saved = saved;
    Fresh(FreshPreset, FreshPresetMark, &mark);
}

// ---- full refresh ---------------------------------------------------------------------------

void Analyze_R9555_MData::FreshOutputsOf(R9555_MData_ST &block, int f)
{
    OutputArea_Mosaic_ST *areas = OutputsOf(block, f);
    for (int k = 0; k < OutputCountOf(f); ++k) {
        OutputAreaInfo info;
        info.outputId = k;
        info.function = f;
        info.area = areas[k];
        Fresh(FreshOutput, FreshOutputArea, &info);
    }
    OutputResoInfo reso;
    reso.code = *ResolutionOf(block, f);
    reso.timing = *TimingOf(block, f);
    Fresh(FreshOutput, FreshOutputReso, &reso);
}

void Analyze_R9555_MData::FreshInputSettings(const R9555_MData_ST &block)
{
    for (int i = 0; i < kInputCount; ++i) {
        InputCfgInfo info;
        info.inputIndex = i;
        info.reserved = block.inputs[i].reserved;
        info.colourRange = block.inputs[i].colourRange;
        info.crop = block.inputs[i].crop;
        info.edid = block.inputs[i].edid;
        Fresh(FreshInput, FreshInputCfg, &info);
    }
}

void Analyze_R9555_MData::RefreshAllViews(const R9555_MData_ST &block)
{
    // Refreshes carry pointers the pages read in place; the pages never write through them.
    R9555_MData_ST &b = const_cast<R9555_MData_ST &>(block);
    GlobeSystemData_ST &globe = b.GlobeSystemData;
    Fresh(FreshOutput, FreshPreview, &globe.preview);
    Fresh(FreshOutput, FreshGlobe, &globe);
    Fresh(FreshVersion, FreshVersionM, &b.panel);
    Fresh(FreshVersion, FreshVersionF, &b.panel);
    FreshInputSettings(b);

    const int f = globe.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos;
    if (!IsFunction(f))
        return;
    FreshOutputsOf(b, f);
    LayerWindow_ST *layers = LayersOf(b, f);
    for (int k = 0; k < kLayerCount; ++k) {
        LayerInfo info = MakeLayerInfo(k, layers[k]);
        Fresh(FreshLayer, FreshLayerInfo, &info);
        LayerPictureInfo picture;
        picture.layerId = k;
        picture.picture = layers[k].picture;
        Fresh(FreshLayer, FreshLayerPicture, &picture);
    }
    Fresh(FreshLayer, FreshLayerWindows, layers);
    for (int k = 0; k < kCaptionCount; ++k) {
        CaptionInfo caption;
        caption.index = k;
        if (f == FPGA_FM_MULTI_LAYER)
            caption.caption = b.multiLayer.captions[k];   // function 0 has no captions
        caption.area = globe.captionAreas[k];
        Fresh(FreshCaption, FreshCaptionInfo, &caption);
    }
}

void Analyze_R9555_MData::ReplayState()
{
    m_told.Retell([this](unsigned int Type, unsigned int subType, void *Data) {
        // A project told while another processor was selected names none: the project page
        // fills in the current one first, as at every project refresh.
        if (Type == FreshProject && subType == FreshProjectName)
            emit SigFreshViewData(FreshProject, FreshProjectAsk, Data, m_ip);
        emit SigFreshViewData(Type, subType, Data, m_ip);
    });
}
