#include "analyze_led_mdata.h"

#include <QCoreApplication>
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

// Project (Type 3) and preset (Type 9) requests, and the two pushes of a whole state block.
//
// The project page names the project and the model's folder tag on refresh (15, 7). Both pass
// ProjectName before they become paths, and every path is checked to lie inside the project
// folder before anything is written or removed; a refused name raises "Could not open file"
// and the request changes nothing. Files are written through QSaveFile, so a failed write
// leaves the old file whole, and they are read whole and taken only as the stream reader
// validates them, before the live state sees them.

namespace {

constexpr unsigned int kProjectType = 15;
constexpr unsigned int kProjectAsk = 7;
constexpr unsigned int kProjectAnnounce = 16;

constexpr unsigned int kSubDeleteAll = 8;
constexpr unsigned int kSubDelete = 9;
constexpr unsigned int kSubNew = 10;
constexpr unsigned int kSubSave = 11;
constexpr unsigned int kSubSend = 13;

constexpr WORD kCmdPreset = 0x105;
constexpr WORD kCmdPresetFlags = 0x604;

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

} // namespace

void Analyze_LED_Mdata::OnFileRequest(unsigned int Type, unsigned int subType, void *Data)
{
    ProjectInfo info;
    emit SigFreshViewData(kProjectType, kProjectAsk, &info, m_ip);
    // (3, 8) reads no Data; every other request does.
    if (!m_state || (!Data && !(Type == 3 && subType == kSubDeleteAll)))
        return;

    const LedProfile &profile = m_profile;
    auto message = [this, &profile] {
        QString text = QCoreApplication::translate(metaObject()->className(),
                                                   "Could not open file");
        emit SigFreshViewData(profile.messageType, profile.messageSub, &text, m_ip);
    };
    auto announce = [this](const QString &name) {
        ProjectInfo done;
        done.name = name;
        emit SigFreshViewData(kProjectType, kProjectAnnounce, &done, m_ip);
    };
    auto announceAsked = [this] {
        ProjectInfo asked;
        emit SigFreshViewData(kProjectType, kProjectAsk, &asked, m_ip);
        emit SigFreshViewData(kProjectType, kProjectAnnounce, &asked, m_ip);
    };

    // The folder tag comes from the page as it is; it must still be one plain name.
    const bool tagOk = ProjectName::IsValid(info.folder);
    const QString projectFolder = tagOk ? ProjectName::Folder(info.folder) : QString();
    if (tagOk && !ProjectName::LiesInside(ProgramFolder::path(), projectFolder)) {
        qCWarning(lcLed).noquote() << "Project folder outside the program folder:"
                                   << projectFolder;
        message();
        return;
    }

    if (Type == 9) {
        PresetOp_ST op = *static_cast<const PresetOp_ST *>(Data);
        const int index = op.presetIndex;
        if (index < 0 || index >= Led::kMaxPresets || index >= profile.presets)
            return;
        const bool fileWork = op.operation == PresetOp_ST::Save
            || op.operation == PresetOp_ST::Clear || op.operation == PresetOp_ST::ClearAll
            || op.operation == PresetOp_ST::LoadFromFile;
        const QString presetFolder = tagOk ? PresetFolder(info.folder, info.name) : QString();
        auto presetPath = [&](int k) {
            const QString path = PresetFile(presetFolder, k);
            return ProjectName::LiesInside(projectFolder, path) ? path : QString();
        };
        if (fileWork && (presetFolder.isEmpty() || presetPath(index).isEmpty())) {
            qCWarning(lcLed).noquote() << "Refused project or folder name:" << info.name
                                       << info.folder;
            message();
            if (op.operation == PresetOp_ST::Save)
                emit SigFreshViewData(1, 0, m_state->presetValid, m_ip);
            return;
        }
        switch (op.operation) {
        case PresetOp_ST::Save:
            qCDebug(lcLed).noquote() << presetPath(index);
            // The flag follows the file: set only once the file is committed.
            if (!WriteStateFile(profile, presetPath(index), *m_state)) {
                message();
                emit SigFreshViewData(1, 0, m_state->presetValid, m_ip);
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
            if (ReadStateFile(profile, presetPath(index), loaded) != ReadResult::Ok) {
                message();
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
        LedCmd::Params p = LedCmd::Filled();
        p[0] = BYTE(op.operation);
        p[1] = BYTE(index);
        Send(kCmdPreset, p);
        Send(kCmdPresetFlags, p);
        return;
    }

    if (subType < kSubDeleteAll || subType > kSubSend)
        return;

    if (subType == kSubDeleteAll) {
        if (!tagOk) {
            message();
            return;
        }
        if (!RemoveFolderInside(ProgramFolder::path(), projectFolder))
            qCWarning(lcLed).noquote() << "Failed to remove the project folder" << projectFolder;
        announceAsked();
        return;
    }

    if (subType == kSubDelete || subType == kSubSave) {
        const QString name = *static_cast<const QString *>(Data);
        const QString file = tagOk ? ProjectName::FilePath(info.folder, name) : QString();
        if (file.isEmpty()) {
            qCWarning(lcLed).noquote() << "Refused project or folder name:" << name
                                       << info.folder;
            message();
            return;
        }
        if (subType == kSubSave) {
            qCDebug(lcLed).noquote() << file;
            if (!WriteStateFile(profile, file, *m_state))
                message();
            return;
        }
        RemoveFileLogged(file);
        const QString sub = ProjectName::SubFolder(info.folder, name);
        if (!sub.isEmpty() && !RemoveFolderInside(projectFolder, sub))
            qCWarning(lcLed).noquote() << "Failed to remove the project's presets" << sub;
        announceAsked();
        return;
    }

    const QStringList list = *static_cast<const QStringList *>(Data);

    // The only listed project may still be the empty file the project page makes; it takes
    // the current configuration before another project becomes current.
    auto ensureInitial = [&](const QString &path) {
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
        if (!WriteStateFile(profile, path, *m_state)) {
            qCWarning(lcLed) << "Failed to switch to writing mode:" << path;
            return false;
        }
        qCDebug(lcLed) << "Data written to the file.";
        return true;
    };

    if (subType == kSubSend) {
        const QString name = list.value(0);
        const QString file = tagOk ? ProjectName::FilePath(info.folder, name) : QString();
        qCDebug(lcLed).noquote() << file;
        if (file.isEmpty()) {
            message();
            return;
        }
        LedState_ST scratch;
        scratch.posOffset = profile.posOffset ? 1 : 0;
        switch (ReadStateFile(profile, file, scratch)) {
        case ReadResult::Ok:
            UpdateData(scratch);
            return;
        case ReadResult::Empty:
            // A project not yet saved holds no configuration to send.
            return;
        default:
            message();
            return;
        }
    }

    // (3, 10) and (3, 12): the flag, then the entries in each request's own order.
    const bool single = list.value(0) == QLatin1String("0");
    const QString name = list.value(1);
    const QString answer = list.isEmpty() ? QString() : list.last();
    const int singleAt = subType == kSubNew ? 2 : 3;
    const QString file = tagOk ? ProjectName::FilePath(info.folder, name) : QString();
    const QString singleFile = single && tagOk
        ? ProjectName::FilePath(info.folder, list.value(singleAt)) : QString();
    if (file.isEmpty() || (single && singleFile.isEmpty())) {
        qCWarning(lcLed).noquote() << "Refused project or folder name:" << name << info.folder;
        message();
        return;
    }

    if (subType == kSubNew) {
        if (ExistsInAnyCase(projectFolder, name)) {
            qCWarning(lcLed).noquote() << "A project of that name exists:" << name;
            message();
            return;
        }
        if (!QDir().mkpath(projectFolder)) {
            message();
            return;
        }
        if (single && !ensureInitial(singleFile))
            return;
        // The new project starts from the current configuration with every layer and caption
        // off; the device's own state keeps its layers.
        LedState_ST copy = *m_state;
        for (auto &l : copy.layers)
            l.OnOff = 0;
        for (auto &c : copy.captions)
            c.OnOff = 0;
        if (!WriteStateFile(profile, file, copy)) {
            message();
            return;
        }
        RefreshAllUI(copy);
        if (answer == QLatin1String("T"))
            UpdateData(copy);
        announce(name);
        return;
    }

    // What is left is (3, 12), the opening of a project.
    if (single && !ensureInitial(singleFile))
        return;
    LedState_ST loaded = *m_state;
    switch (ReadStateFile(profile, file, loaded)) {
    case ReadResult::Ok:
        *m_state = loaded;
        RefreshAllUI(*m_state);
        if (list.value(2) == QLatin1String("T"))
            UpdateData(*m_state);
        announce(name);
        return;
    case ReadResult::Empty:
        // A project not yet saved: it becomes current and the configuration stays.
        announce(name);
        return;
    default:
        message();
        return;
    }
}

void Analyze_LED_Mdata::RefreshAllUI(const LedState_ST &s)
{
    if (!m_state)
        return;
    const int layers = qBound(0, m_profile.layers, Led::kMaxLayers);
    for (int i = 0; i < layers; ++i) {
        const LayerData_ST &l = s.layers[i];
        LayerInfo_ST info;
        info.layerId = i;
        info.OnOff = l.OnOff;
        info.inputEm = l.inputEm;
        info.Hs = l.Hs;
        info.Vs = l.Vs;
        info.Hact = l.Hact;
        info.Vact = l.Vact;
        info.zoom_OnOff = l.zoom_OnOff;
        info.zoom_Hs = l.zoom_Hs;
        info.zoom_Vs = l.zoom_Vs;
        info.zoom_hact = l.zoom_hact;
        info.zoom_vact = l.zoom_vact;
        info.zoom_hOrg = l.zoom_hOrg;
        info.zoom_vOrg = l.zoom_vOrg;
        info.inputStr = GetLayerTitle(i);
        info.B_TestPattern_Layer = m_state->layers[i].B_TestPattern_Layer;
        emit SigFreshViewData(0, 1, &info, m_ip);
        LayerPicInfo pic;
        pic.layerId = i;
        pic.pic = l.pic;
        emit SigFreshViewData(0, 2, &pic, m_ip);
        // Copies: a page gets a record it may read, never a way into the pushed block.
        LayerParam_ST param = l.param;
        emit SigFreshViewData(0, 6, &param, m_ip);
    }
    BYTE flags[Led::kMaxPresets];
    std::memcpy(flags, s.presetValid, sizeof flags);
    emit SigFreshViewData(1, 0, flags, m_ip);
    WORD outputs[Led::kOutputWords];
    std::memcpy(outputs, s.outputWords, sizeof outputs);
    emit SigFreshViewData(2, 0, outputs, m_ip);

    const int inputs = qBound(0, m_profile.inputs, Led::kMaxInputs);
    for (int k = 0; k < inputs; ++k) {
        const InputData_ST &in = s.inputs[k];
        InputEdidInfo edid;
        edid.inputIndex = DWORD(m_state->inputs[k].id);
        edid.Hact = in.EdidHact;
        edid.Vact = in.EdidVact;
        edid.Freq = in.EdidFreq;
        edid.Hblank = in.EdidHblank;
        edid.Vblank = in.EdidVblank;
        emit SigFreshViewData(3, 4, &edid, m_ip);
    }

    const int c = m_state->curCaption;
    if (c >= 0 && c < Led::kMaxCaptions && c < m_profile.captions) {
        const CaptionData_ST &cap = s.captions[c];
        CaptionInfo info;
        info.slot = c;
        info.second = c;
        info.HS = cap.HS;
        info.VS = cap.VS;
        info.Width = cap.Width;
        info.Height = cap.Height;
        info.W = cap.W;
        info.H = cap.H;
        info.OnOff = cap.OnOff;
        info.fgR = cap.fgR;
        info.fgG = cap.fgG;
        info.fgB = cap.fgB;
        info.fgAlpha = cap.fgAlpha;
        info.bgR = cap.bgR;
        info.bgG = cap.bgG;
        info.bgB = cap.bgB;
        info.bgAlpha = cap.bgAlpha;
        info.direction = cap.direction;
        info.speed = cap.speed;
        emit SigFreshViewData(4, 5, &info, m_ip);
    }

    DWORD brightness = s.brightness;
    emit SigFreshViewData(5, 0, &brightness, m_ip);
    WORD versions[Led::kMaxVersions];
    std::memcpy(versions, s.versions, sizeof versions);
    emit SigFreshViewData(6, 0, versions, m_ip);
    BYTE syncLock = s.syncLock;
    emit SigFreshViewData(7, 0, &syncLock, m_ip);
    GenLock_ST genlock{s.B_FreDoubl, s.B_GenLockMode, s.B_GenlockAllStatus, s.W_GenLockVfreq};
    emit SigFreshViewData(9, 0, &genlock, m_ip);

    // The device answers with its preset flags.
    Send(kCmdPresetFlags, LedCmd::Filled());
}

void Analyze_LED_Mdata::UpdateData(const LedState_ST &s)
{
    if (!m_state)
        return;
    ProgressInfo_ST progress{
        QCoreApplication::translate(metaObject()->className(), "update data..."), 20, false};
    emit SigFreshViewData(m_profile.messageType, m_profile.progressSub, &progress, m_ip);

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
        Send(LedCode::CmdLayerWindow, LedCmd::LayerWindow(i, s.layers[i], s.posOffset == 1));
        return;
    case Led::PushCmd::LayerZoom:
        Send(LedCode::CmdLayerZoom, LedCmd::LayerZoom(i, s.layers[i]));
        return;
    case Led::PushCmd::LayerInput:
        Send(LedCode::CmdLayerInput, LedCmd::LayerInput(i, s.layers[i]));
        return;
    case Led::PushCmd::LayerPicture:
        Send(LedCode::CmdLayerPicture, LedCmd::LayerPicture(i, s.layers[i].pic));
        return;
    case Led::PushCmd::Mosaic:
        Send(LedCode::CmdMosaic, LedCmd::Mosaic(i, s.layers[i].param));
        return;
    case Led::PushCmd::Caption:
        Send(LedCode::CmdCaption, LedCmd::Caption(i, s.captions[i]));
        return;
    case Led::PushCmd::CaptionSwitch:
        Send(LedCode::CmdCaptionSwitch, LedCmd::CaptionSwitch(i, s.captions[i].OnOff));
        return;
    case Led::PushCmd::Edid:
        Send(LedCode::CmdEdid, LedCmd::Edid(unsigned(s.inputs[i].id), s.inputs[i]));
        return;
    case Led::PushCmd::GenLock:
        Send(LedCode::CmdGenLock, LedCmd::GenLock(s.B_GenLockMode, s.B_FreDoubl));
        return;
    case Led::PushCmd::OutputWords: {
        // The output comes from the device's own state: a file never moves the output.
        const WORD *own = m_state->outputWords;
        LedCmd::Params output = LedCmd::Filled();
        const unsigned int words[] = {own[0], own[1], own[2], 0, 0, own[0], own[1]};
        for (size_t k = 0; k < sizeof words / sizeof words[0]; ++k)
            LedCmd::PutU16(&output[2 * k], words[k]);
        Send(LedCode::CmdOutputWords, output);
        return;
    }
    }
}
