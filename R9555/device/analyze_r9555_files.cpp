#include "analyze_r9555_mdata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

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
// and the request changes nothing. Files are written through QSaveFile, so a failed write
// leaves the old file whole, and they are read whole and checked before the live state
// takes them.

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

enum class ReadResult { Ok, OpenFailed, Empty, Rejected };

// Reads a whole project or preset file into `block` (its streamed fields only). A file is
// taken only when it is exactly one block; anything longer is not even read in full.
ReadResult ReadBlockFile(const QString &path, R9555_MData_ST &block, QString *error)
{
    // Only a regular file: opening a pipe or a device would block or never end.
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("not a regular file");
        return ReadResult::OpenFailed;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return ReadResult::OpenFailed;
    }
    const QByteArray bytes = file.read(R9555ProjectFile::kFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return ReadResult::OpenFailed;
    }
    if (bytes.isEmpty())
        return ReadResult::Empty;
    if (!R9555ProjectFile::Read(bytes, block)) {
        *error = QStringLiteral("not a project file of %1 bytes (%2 bytes read)")
                     .arg(R9555ProjectFile::kFileSize)
                     .arg(bytes.size());
        return ReadResult::Rejected;
    }
    return ReadResult::Ok;
}

// Writes `bytes` to `path` atomically, creating the missing folders first. The caller has
// checked that `path` lies inside the project folder.
bool WriteBlockFile(const QString &path, const QByteArray &bytes, QString *error)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create the folder %1").arg(folder);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

void RemoveFileLogged(const QString &path)
{
    qCDebug(lcR9555).noquote() << path;
    if (QFile::remove(path))
        qCDebug(lcR9555) << "File removed successfully";
    else
        qCDebug(lcR9555) << "Failed to remove file";
}

// A single project listed on the project page may still be the empty file the page creates;
// it then receives the current configuration before another project is made current.
bool FillSingleListed(const QString &path, const R9555_MData_ST &state)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        qCWarning(lcR9555) << "Failed to open file:" << file.errorString();
        return false;
    }
    const bool empty = file.size() == 0;
    file.close();
    if (!empty) {
        qCDebug(lcR9555) << "The file is not empty.";
        return true;
    }
    QString error;
    if (!WriteBlockFile(path, R9555ProjectFile::Write(state), &error)) {
        qCWarning(lcR9555) << "Failed to switch to writing mode:" << error;
        return false;
    }
    qCDebug(lcR9555) << "Data written to the file.";
    return true;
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

bool Analyze_R9555_MData::WriteStateFile(const QString &path, const R9555_MData_ST &state)
{
    QString error;
    if (WriteBlockFile(path, R9555ProjectFile::Write(state), &error))
        return true;
    qCWarning(lcR9555) << "Could not open file for writing" << error;
    RaiseCouldNotOpen();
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
            qCDebug(lcR9555).noquote() << "存" << path;
            // The file holds the state as it is once the preset is saved.
            R9555_MData_ST saved = *m_state;
            saved.panel.presets[id].saved = 1;
            if (!WriteStateFile(path, saved))
                return;
        }
        m_state->panel.presets[id].saved = 1;
        break;
    case PresetOpInfo::Clear:
        m_state->panel.presets[id].saved = 0;
        if (hasProject)
            RemoveFileLogged(PresetPath(presetFolder, id));
        break;
    case PresetOpInfo::ClearAll:
        for (int k = 0; k < kPresetCount; ++k) {
            m_state->panel.presets[k].saved = 0;
            if (hasProject)
                RemoveFileLogged(PresetPath(presetFolder, k));
        }
        break;
    case PresetOpInfo::Restore: {
        if (!hasProject) {
            qCWarning(lcR9555) << "Could not open file for reading" << "(no current project)";
            RaiseCouldNotOpen();
            return;
        }
        const QString path = PresetPath(presetFolder, id);
        qCDebug(lcR9555).noquote() << path;
        R9555_MData_ST scratch = *m_state;
        QString error;
        if (ReadBlockFile(path, scratch, &error) != ReadResult::Ok) {
            qCWarning(lcR9555) << "Could not open file for reading" << error;
            RaiseCouldNotOpen();
            return;
        }
        const int loaded = m_state->loadedFunction;
        *m_state = scratch;
        RefreshAllViews(*m_state);
        DownloadConfig(*m_state, loaded != Function());
        op->operation = PresetOpInfo::Save;
        break;
    }
    default:
        break;
    }

    Send(CmdPreset, R9555Cmd::Preset(op->operation, id));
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
    auto refuse = [this](const QString &name) {
        qCWarning(lcR9555) << "Refused project name" << name;
        RaiseCouldNotOpen();
    };

    switch (subType) {
    case SubProjectDeleteAll: {
        const QFileInfo info(projectFolder);
        if (info.exists() || info.isSymLink()) {
            if (!ProjectName::LiesInside(ProgramFolder::path(), projectFolder)) {
                qCWarning(lcR9555) << "Refused project folder" << projectFolder;
                RaiseCouldNotOpen();
                return;
            }
            if (!QDir(projectFolder).removeRecursively())
                qCDebug(lcR9555) << "Failed to remove file" << projectFolder;
        }
        announce(QString(), true);
        break;
    }
    case SubProjectDelete: {
        const QString name = *static_cast<const QString *>(Data);
        const QString file = ProjectName::FilePath(kDevice, name);
        const QString sub = ProjectName::SubFolder(kDevice, name);
        if (file.isEmpty() || sub.isEmpty()) {
            refuse(name);
            return;
        }
        RemoveFileLogged(file);
        if (QFileInfo(sub).isDir())
            QDir(sub).removeRecursively();
        announce(QString(), true);
        break;
    }
    case SubProjectNew: {
        const QStringList list = *static_cast<const QStringList *>(Data);
        const bool single = IsSingleListed(list);
        if (list.size() < (single ? 4 : 3))
            return;
        const QString name = list.at(1);
        const QString file = ProjectName::FilePath(kDevice, name);
        if (file.isEmpty()) {
            refuse(name);
            return;
        }
        const QString singleFile = single ? ProjectName::FilePath(kDevice, list.at(2)) : QString();
        if (single && singleFile.isEmpty()) {
            refuse(list.at(2));
            return;
        }

        if (list.last() == QLatin1String("T"))
            DownloadConfig(*m_state, m_state->loadedFunction != Function());
        QDir().mkpath(projectFolder);
        if (single && !FillSingleListed(singleFile, *m_state))
            return;

        // The file is committed before the live state changes, so a failed write leaves
        // the console as it was.
        R9555_MData_ST fresh = *m_state;
        ResetForNewProject(fresh);
        if (!WriteStateFile(file, fresh))
            return;
        ResetForNewProject(*m_state);
        const int f = Function();
        if (IsFunction(f))
            Send(CmdResolution, R9555Cmd::Resolution(f, *ResolutionOf(*m_state, f), *TimingOf(*m_state, f)));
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
            refuse(name);
            return;
        }
        QDir().mkpath(projectFolder);
        qCDebug(lcR9555).noquote() << "文件路径：" << file;
        if (!WriteStateFile(file, *m_state))
            return;
        // The project page lists a saved project only once its file is written; the current
        // project stays what it was.
        announce(QString(), true);
        break;
    }
    case SubProjectOpen: {
        const QStringList list = *static_cast<const QStringList *>(Data);
        const bool single = IsSingleListed(list);
        if (list.size() < (single ? 4 : 3))
            return;
        const QString name = list.at(1);
        const QString file = ProjectName::FilePath(kDevice, name);
        if (file.isEmpty()) {
            refuse(name);
            return;
        }
        const QString singleFile = single ? ProjectName::FilePath(kDevice, list.at(3)) : QString();
        if (single && singleFile.isEmpty()) {
            refuse(list.at(3));
            return;
        }
        if (single && !FillSingleListed(singleFile, *m_state))
            return;

        R9555_MData_ST scratch = *m_state;
        QString error;
        switch (ReadBlockFile(file, scratch, &error)) {
        case ReadResult::OpenFailed:
        case ReadResult::Rejected:
            qCWarning(lcR9555) << "Could not open file for reading" << error;
            RaiseCouldNotOpen();
            return;
        case ReadResult::Empty:
            // The dated project the page creates holds nothing yet: it takes the name and
            // keeps the configuration the console has.
            qCDebug(lcR9555) << "Project" << name << "is empty: the configuration stays";
            m_state->projectName = name;
            announce(name, false);
            return;
        case ReadResult::Ok:
            break;
        }
        const int before = Function();
        *m_state = scratch;
        const bool changed = before != Function();
        RefreshAllViews(*m_state);
        if (list.at(2) == QLatin1String("T"))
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
            refuse(name);
            return;
        }
        qCDebug(lcR9555).noquote() << file;
        // A block of its own: the live state, the pages and the project name stay.
        R9555_MData_ST block;
        QString error;
        switch (ReadBlockFile(file, block, &error)) {
        case ReadResult::OpenFailed:
        case ReadResult::Rejected:
            qCWarning(lcR9555) << "Could not open file for reading" << error;
            RaiseCouldNotOpen();
            return;
        case ReadResult::Empty:
            qCDebug(lcR9555) << "Project" << name << "is empty: nothing to send";
            return;
        case ReadResult::Ok:
            break;
        }
        const int f = block.GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos;
        StartDownload(block, m_state->loadedFunction != f, true);
        break;
    }
    default:
        break;
    }
}

// ---- device load ----------------------------------------------------------------------------

void Analyze_R9555_MData::DownloadConfig(const R9555_MData_ST &block, bool changed)
{
    StartDownload(block, changed, false);
}

// The processor needs time to take a new resolution (and function) before the areas and
// layers follow, so the rest of the load waits on m_loadTimer and this returns at once. The
// block is copied first: replies during the wait update the live state, not what is sent,
// and a new load simply takes the place of a waiting one.
void Analyze_R9555_MData::StartDownload(const R9555_MData_ST &block, bool changed, bool ownFunction)
{
    auto next = std::make_unique<R9555_MData_ST>(block);
    m_loadTimer.stop();
    m_loadBlock.reset();
    m_loadFunctionByte = -1;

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
        for (const InputSource_ST &in : next->inputs)
            Send(CmdCrop, R9555Cmd::Crop(in.head.portCode, in.crop));
        return;
    }
    const int byte0 = ownFunction ? f : Function();
    Send(CmdResolution, R9555Cmd::Resolution(byte0, *ResolutionOf(*next, f), *TimingOf(*next, f)));
    // A load started by a refresh above has been overtaken by this one.
    m_loadTimer.stop();
    m_loadFunctionByte = ownFunction ? f : -1;
    m_loadBlock = std::move(next);
    m_loadTimer.start(qMax(0, m_loadWaitMs));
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
}

// ---- full refresh ---------------------------------------------------------------------------

void Analyze_R9555_MData::RefreshAllViews(const R9555_MData_ST &block)
{
    // Refreshes carry pointers the pages read in place; the pages never write through them.
    R9555_MData_ST &b = const_cast<R9555_MData_ST &>(block);
    GlobeSystemData_ST &globe = b.GlobeSystemData;
    Fresh(FreshOutput, FreshPreview, &globe.preview);
    Fresh(FreshOutput, FreshGlobe, &globe);
    Fresh(FreshVersion, FreshVersionM, &b.panel);
    Fresh(FreshVersion, FreshVersionF, &b.panel);
    for (int i = 0; i < kInputCount; ++i) {
        InputCfgInfo info;
        info.inputIndex = i;
        info.reserved = b.inputs[i].reserved;
        info.colourRange = b.inputs[i].colourRange;
        info.crop = b.inputs[i].crop;
        info.edid = b.inputs[i].edid;
        Fresh(FreshInput, FreshInputCfg, &info);
    }

    const int f = globe.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos;
    if (!IsFunction(f))
        return;
    OutputArea_Mosaic_ST *areas = OutputsOf(b, f);
    for (int k = 0; k < OutputCountOf(f); ++k) {
        OutputAreaInfo info;
        info.outputId = k;
        info.function = f;
        info.area = areas[k];
        Fresh(FreshOutput, FreshOutputArea, &info);
    }
    OutputResoInfo reso;
    reso.code = *ResolutionOf(b, f);
    reso.timing = *TimingOf(b, f);
    Fresh(FreshOutput, FreshOutputReso, &reso);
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
