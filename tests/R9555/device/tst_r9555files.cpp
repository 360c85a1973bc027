/*
 * Tests the R9555 project file format and the analyzer's file-backed project and preset requests.
 * `R9555ProjectFile::Write` and `Read` turn a configuration block into a 2415-byte big-endian file
 * and back. The `Rig` struct connects the analyzer's signals to recorders, so each test can drive
 * a request through `FreshUI`, answer the project and preset pages' questions, and then inspect
 * the files left in a temporary program folder, the commands sent, the refreshes and the messages.
 * A load sends some commands at once and the rest after a wait that `SetLoadWaitMs` shortens, so
 * tests that follow a load poll with `QTRY_VERIFY_WITH_TIMEOUT` until `IsLoading` turns false.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include "analyze_r9555_mdata.h"
#include "bytes.h"
#include "cmdrecorder.h"
#include "filesizelimit.h"
#include "filestore.h"
#include "r9555projectfile.h"
#include "tempprogramfolder.h"
#include "eventually.h"

using namespace R9555Code;
using Codes = QVector<QPair<uint, uint>>;

namespace {

// First line of every refusal message; refused files add a newline and the reason, while unsafe
// names and failed removals send it alone.
const QString kCouldNotOpen = QStringLiteral("Could not open file");

// The one message a failed write leaves: that the file could not be saved, and why.
bool ToldCouldNotSave(const QStringList &messages)
{
    // `\S` requires at least one non-space character after the colon, so the message must carry a
    // reason, whatever its wording.
    static const QRegularExpression told(QStringLiteral("^Could not save the file: \\S"));
    // Exactly one message: a second message, or none, fails the check.
    return messages.size() == 1 && told.match(messages.first()).hasMatch();
}
// Progress text of a load whose file has a function other than the live one (see `restore_data`).
const QString kSwitching = QStringLiteral("Switching output mode.................");
// Progress text of a load in the same function, and of a preset load request.
const QString kUpdate = QStringLiteral("update data...");

// A block in which every field the file layout test looks at holds a value of its own.
R9555_MData_ST layoutBlock()
{
    // The values are chosen distinct from one another and from zero, so a field read from a wrong
    // offset or width shows up as a mismatch in `fileLayout`.
    R9555_MData_ST b;
    OutputArea_Mosaic_ST &o0 = b.mosaic.outputs[0];
    o0.B_OnOff = 1;
    o0.DW_OP_Hs = 0x1234;
    o0.DW_OP_Vs = 0x0102;
    o0.W_Splice_Hact = 1920;
    // Negative 16-bit value: written as its low 16 bits, -5 becomes 0xFFFB at offset 22.
    b.mosaic.outputs[1].DW_OP_Hs = -5;
    b.mosaic.outputs[7].W_Disp_Vact = 1080;
    LayerWindow_ST &l0 = b.mosaic.layers[0];
    l0.on = 1;
    l0.input = 5;
    l0.zoomOn = 1;
    l0.picture.brightness = 0x40;
    l0.picture.contrast = 0x41;
    // Only the fourth reserved byte is set, so the test can tell it apart from its neighbours at
    // offset 179.
    l0.picture.reserved[3] = 0x99;
    l0.picture.red = 0x1FF;
    l0.picture.blue = 0x77;
    l0.priority = 3;
    l0.x = 0x0A0B;
    l0.height = 0x0C0D;
    l0.zoomX = 0x0E0F;
    l0.sourceHeight = 2160;
    // -1 in a 32-bit field is stored as 0xFFFFFFFF and read back as -1 (see `roundTrip`).
    b.mosaic.layers[1].input = -1;
    b.mosaic.layers[1].x = -3;
    b.mosaic.resolution = 6;
    b.mosaic.timing.hPolarity = 1;
    b.mosaic.timing.W = 1920;
    b.mosaic.timing.VBP = 36;
    b.multiLayer.outputs[0].B_OnOff = 1;
    b.multiLayer.layers[7].sourceHeight = 1200;
    b.multiLayer.resolution = 13;
    b.multiLayer.timing.W = 3840;
    Caption_ST &c0 = b.multiLayer.captions[0];
    c0.flag = 1;
    c0.fgAlpha = 0xA1;
    c0.bgBlue = 0xB4;
    c0.direction = 2;
    c0.speed = 4;
    c0.areaHStart = 0x0123;
    c0.areaVStart = 0x0456;
    c0.areaWidth = 0x0789;
    b.multiLayer.captions[3].areaWidth = 640;
    GlobeSystemData_ST &g = b.GlobeSystemData;
    // Function 1, so the file's function word at 1400 reads 1.
    g.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos = 1;
    g.reserved = 0xBEEF;
    g.brightness = 0x33;
    g.outputFormat = 1;
    g.colourRange = 1;
    g.genlockMode = 1;
    g.genlockSource = 6;
    g.captionAreas[0].outputFlags[0] = 1;
    g.captionAreas[0].outputFlags[3] = 1;
    g.captionAreas[0].width = 1024;
    g.captionAreas[0].height = 64;
    g.captionAreas[3].height = 96;
    g.preview.mode = 2;
    g.preview.x = 100;
    g.preview.height = 540;
    InputSource_ST &i0 = b.inputs[0];
    i0.head.status = 0x11;
    i0.head.interlaced = 1;
    i0.head.moreStatus[4] = 0x15;
    i0.head.portCode = 4;
    i0.head.timingA = 0x2001;
    i0.head.activeWidth = 1920;
    i0.head.timingB = 0x2002;
    i0.head.activeHeight = 1080;
    i0.head.refreshRate = 6000;
    i0.reserved = 0x22;
    i0.colourRange = 2;
    i0.crop.on = 1;
    i0.crop.x = 8;
    i0.crop.sourceHeight = 1080;
    i0.edid.status = 0x33;
    i0.edid.Hact = 1920;
    i0.edid.Vblank = 45;
    b.inputs[5].edid.Vblank = 46;
    // Reaches into the twelfth reserved record, near the end of the file, at offset 2344.
    b.panel.reservedHeads[11].refreshRate = 5994;
    b.panel.presets[0].saved = 1;
    b.panel.presets[19].second = 3;
    b.panel.genlockStatus = 0x44;
    b.panel.statusBytes[0] = 0x45;
    b.panel.statusBytes[1] = 0x46;
    b.panel.versionM = 0x0101;
    b.panel.versionU = 0x0202;
    b.panel.versionC = 0x0303;
    b.panel.W_GenLockVfreq = 5000;
    b.panel.versionF1 = 0x0404;
    b.panel.versionF2 = 0x0505;
    return b;
}

// Reads `width` bytes starting at `offset`, most significant first: bytes 0x12 0x34 give 0x1234.
// `at()` does no range check in release builds, so offsets must lie inside the array.
quint32 bigEndianAt(const QByteArray &bytes, int offset, int width)
{
    quint32 v = 0;
    for (int i = 0; i < width; ++i)
        v = (v << 8) | quint8(bytes.at(offset + i));
    return v;
}

// Writes the low `width` bytes of `value`, most significant first; higher bytes are dropped, so
// 0x10780 with width 2 would write 0x0780.
void putBigEndian(QByteArray &bytes, int offset, quint32 value, int width = 4)
{
    for (int i = 0; i < width; ++i)
        bytes[offset + i] = char(value >> (8 * (width - 1 - i)));
}

// A configuration of function f whose areas and layers differ, so commands show which block
// they came from.
R9555_MData_ST sampleBlock(int function, int marker)
{
    // Outputs get Hs `marker + k` and layers get x `marker + 10k`, so marker 100 gives output Hs
    // 100 to 107 and layer x 100 to 170. Sent commands then show which block they came from.
    R9555_MData_ST b;
    b.GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos = function;
    b.loadedFunction = function;
    for (OutputArea_Mosaic_ST *areas : {b.mosaic.outputs, b.multiLayer.outputs}) {
        // The loop runs over both output arrays; the comparison picks function 0's output count
        // for the mosaic array and function 1's for the multi-layer array.
        for (int k = 0; k < R9555::OutputCountOf(areas == b.mosaic.outputs ? 0 : 1); ++k) {
            areas[k].B_OnOff = 1;
            areas[k].DW_OP_Hs = marker + k;
            areas[k].W_Splice_Hact = 1920;
            areas[k].W_Splice_Vact = 1080;
        }
    }
    for (LayerWindow_ST *layers : {b.mosaic.layers, b.multiLayer.layers}) {
        for (int k = 0; k < R9555::kLayerCount; ++k) {
            layers[k].on = 1;
            layers[k].x = marker + 10 * k;
            layers[k].width = 640;
            layers[k].height = 480;
            layers[k].picture.brightness = 50;
        }
    }
    // Every input gets a distinct port code and an active crop, so `newProject` can see the crops
    // switched off.
    for (int i = 0; i < R9555::kInputCount; ++i) {
        b.inputs[i].head.portCode = i;
        b.inputs[i].crop.on = 1;
        b.inputs[i].crop.width = 1920;
    }
    b.mosaic.resolution = 6;
    b.multiLayer.resolution = 4;
    // Caption 2 is set only in the multi-layer block, which `fullRefresh` uses to tell the
    // functions' caption refreshes apart.
    b.multiLayer.captions[2].direction = 1;
    b.multiLayer.captions[2].speed = 5;
    return b;
}

// A processor in function 0 with its eight outputs side by side, 1920 x 1080 each (a canvas of
// 15360 x 1080); layers 0 and 1 on outputs 0 and 1, the others off at the canvas's origin; the
// genlock on input 3's port; caption 0 at speed 8 to the right.
R9555_MData_ST wallBlock()
{
    // Every value lies inside the range the processor takes, so `valuesTheProcessorHolds` can
    // change a single field and see that field alone decide.
    R9555_MData_ST b;
    for (int k = 0; k < R9555::kMosaicOutputCount; ++k) {
        OutputArea_Mosaic_ST &a = b.mosaic.outputs[k];
        a.B_OnOff = 1;
        // Output k starts at x = 1920k, so the eight outputs tile x from 0 to 15359.
        a.DW_OP_Hs = 1920 * k;
        a.W_Splice_Hact = a.W_Disp_Hact = 1920;
        a.W_Splice_Vact = a.W_Disp_Vact = 1080;
    }
    for (int k = 0; k < R9555::kLayerCount; ++k) {
        LayerWindow_ST &l = b.mosaic.layers[k];
        l.on = k < 2 ? 1 : 0;
        // Layer inputs are 4 to 7, within the 0 to 11 the processor takes.
        l.input = 4 + k % 4;
        // Layers 2 to 7 sit at x 0 and are off, which is why the "off" rows in
        // `valuesTheProcessorHolds_data` may hold out-of-canvas windows.
        l.x = k < 2 ? 1920 * k : 0;
        l.width = 1920;
        l.height = 1080;
        l.priority = k;
    }
    for (int i = 0; i < R9555::kInputCount; ++i)
        b.inputs[i].head.portCode = i + 4 < 12 ? i + 4 : 0;
    b.mosaic.resolution = 6;
    b.GlobeSystemData.genlockMode = 1;
    b.GlobeSystemData.genlockSource = 6;
    // Speed set to `kCaptionSpeeds`, the top of the range; the refused row "speed 9" lies one past
    // it.
    b.multiLayer.captions[0].speed = R9555::kCaptionSpeeds;
    b.multiLayer.captions[0].direction = 1;
    return b;
}

// Where fields of the file lie: function 0's layer k, function 1's layer k, input i, the
// global settings, caption k.
constexpr int kLayerAt = 168;
// Size of one layer record. For example, layer 1's input lies at 168 + 60 + 1 = 229, as in
// `fileLayout_data`.
constexpr int kLayerSize = 60;
// Function 1's block begins at 692, and its four 21-byte output records take 84 bytes, so its
// layers start at 776.
constexpr int kFunction1LayerAt = 692 + 84;
// Start of the global settings, where the function word lies.
constexpr int kGlobeAt = 1400;
// Inputs are 82 bytes apart; for example, input 5's EDID Vblank lies at 1484 + 5 × 82 + 78 = 1972.
constexpr int kInputAt = 1484;
constexpr int kInputSize = 82;
// Four captions of 25 bytes fill 1300 to 1399, just before the global settings.
constexpr int kCaptionAt = 1300;
constexpr int kCaptionSize = 25;

// One processor's device side with a throw-away program folder and stand-ins for the pages
// that answer the analyzer's questions.
struct Rig {
    // Removed with the rig; every path the tests touch lies inside it.
    TempProgramFolder program;
    // The live configuration; the analyzer reads and changes it through the pointer it is given,
    // so tests inspect the state directly.
    R9555_MData_ST state;
    Analyze_R9555_MData analyzer{QStringLiteral("10.1.2.3"), &state};
    CmdRecorder cmds;
    // Every refresh the analyzer emits, in order, as (type, subtype) pairs.
    Codes fresh;
    QStringList messages;
    QStringList progress;
    QStringList shownNames;
    QVector<OutputAreaInfo> areaRefreshes;
    QVector<CaptionInfo> captionRefreshes;
    QString projectName;        // the project page's answer to 13/0x113
    int presetFunction = -1;    // the preset page's answer to 13/0x114

    // Both connections are direct, so commands and refreshes are recorded before the `FreshUI`
    // call returns.
    Rig()
    {
        QObject::connect(&analyzer, &Analyze_R9555_MData::SigSendCmd, &cmds, &CmdRecorder::OnSendCmd,
                         Qt::DirectConnection);
        // The lambda is tied to `cmds` as its context object, so it is disconnected when `cmds` is
        // destroyed.
        QObject::connect(&analyzer, &Analyze_R9555_MData::SigFreshViewData, &cmds,
                         [this](uint Type, uint subType, void *Data, QString) { OnFresh(Type, subType, Data); },
                         Qt::DirectConnection);
        // Shortens the wait between a load's first commands and the rest, so polling tests end
        // quickly.
        analyzer.SetLoadWaitMs(5);
    }

    // Refreshes that ask the pages a question are answered by writing into `Data`, which the
    // analyzer then reads; the other refreshes copy what they carry into the lists above. Each
    // handled case assumes the pointer type that the subtype carries.
    void OnFresh(uint Type, uint subType, void *Data)
    {
        fresh << qMakePair(Type, subType);
        // The project page's answer: the name of the current project, empty when none is set.
        if (Type == FreshProject && subType == FreshProjectAsk)
            static_cast<ProjectInfo *>(Data)->name = projectName;
        else if (Type == FreshProject && subType == FreshPresetFunction)
            *static_cast<int *>(Data) = presetFunction;
        else if (Type == FreshProject && subType == FreshProjectName)
            shownNames << static_cast<ProjectInfo *>(Data)->name;
        else if (Type == FreshMessage && subType == FreshMessageText)
            messages << *static_cast<QString *>(Data);
        else if (Type == FreshMessage && subType == FreshProgress)
            progress << static_cast<ProgressInfo *>(Data)->text;
        else if (Type == FreshOutput && subType == FreshOutputArea)
            areaRefreshes << *static_cast<OutputAreaInfo *>(Data);
        else if (Type == FreshCaption && subType == FreshCaptionInfo)
            captionRefreshes << *static_cast<CaptionInfo *>(Data);
    }

    // Root of the project files: `<name>.dat` for a project, and `<name>/<outputs>/<preset +
    // 1>.dat` for its presets.
    QString folder() const { return program.path() + QStringLiteral("/R9555/project"); }
    QString projectPath(const QString &relative) const { return folder() + QLatin1Char('/') + relative; }
    // Returns false when the file cannot be written, which the tests check with `QVERIFY`.
    bool writeProject(const QString &relative, const QByteArray &bytes) const
    {
        return program.write(QStringLiteral("R9555/project/") + relative, bytes);
    }
    QByteArray readProject(const QString &relative) const
    {
        return program.read(QStringLiteral("R9555/project/") + relative);
    }

    // A preset card request. The operation code goes through as given, so codes the analyzer does
    // not know can be tested too.
    void preset(int id, int operation)
    {
        PresetOpInfo info;
        info.presetId = id;
        info.operation = operation;
        analyzer.FreshUI(ReqPreset, SubSelect, &info);
    }
    // Project requests carry either a list (open, new, send) or a single name (save, delete),
    // matching what each subtype reads.
    void project(uint subType, QStringList list) { analyzer.FreshUI(ReqProject, subType, &list); }
    void project(uint subType, QString name) { analyzer.FreshUI(ReqProject, subType, &name); }

    // The command words alone, in the order sent, for comparing whole sequences.
    QVector<DWORD> words() const
    {
        QVector<DWORD> out;
        for (const CmdRecorder::Entry &e : cmds.entries)
            out << e.command;
        return out;
    }
    // Clears the records only. `state`, `projectName` and `presetFunction` stay, so a test can go
    // on from the state a first request left.
    void clear()
    {
        cmds.clear();
        fresh.clear();
        messages.clear();
        progress.clear();
        shownNames.clear();
        areaRefreshes.clear();
        captionRefreshes.clear();
    }
};

// The commands the rest of a load sends after the wait: the areas, the layer pairs, the six
// crops, the commands that were to follow the load and the closing inquiry.
QVector<DWORD> afterWait(int outputs, const QVector<DWORD> &followUps = {})
{
    // For example, `afterWait(4, {CmdPreset})` gives 4 area commands, 8 layer and picture pairs, 6
    // crops, the preset command and the inquiry: 28 commands in all.
    QVector<DWORD> out(outputs, CmdOutputArea);
    for (int k = 0; k < R9555::kLayerCount; ++k)
        out << CmdLayer << CmdLayerPicture;
    for (int i = 0; i < R9555::kInputCount; ++i)
        out << CmdCrop;
    return out << followUps << CmdInquiry;
}

// A file offered on the three roads that read one: opened to update the processor, sent, and
// restored as preset 1 of the current project "Current". Each refuses it alike: told with
// `reason`, nothing sent, the live state and project as they were.
void RefusedOnEveryRoad(Rig &rig, const QByteArray &bytes, const QString &reason)
{
    // A project name is set so the preset restore has a current project to look in.
    rig.state.projectName = QStringLiteral("Current");
    // Snapshot of the live configuration; each refusal must leave it byte for byte the same.
    const QByteArray live = R9555ProjectFile::Write(rig.state);
    QVERIFY(rig.writeProject(QStringLiteral("Bad.dat"), bytes));
    // The path of preset 0 of function 0, because `presetFunction` is 0 below.
    QVERIFY(rig.writeProject(QStringLiteral("Current/8/1.dat"), bytes));
    // An open with the load flag "T", which would update the processor.
    rig.project(SubProjectOpen, QStringList{"1", "Bad", "T"});
    // A send, which would load the file without changing the live state.
    rig.project(SubProjectSend, QStringList{"Bad", "F"});
    rig.projectName = QStringLiteral("Current");
    rig.presetFunction = 0;
    // The three requests together must yield exactly three identical messages, one per request.
    rig.preset(0, PresetOpInfo::Restore);

    const QString told = QStringLiteral("Could not open file\n") + reason;
    QCOMPARE(rig.messages, QStringList({told, told, told}));
    QVERIFY(rig.cmds.entries.isEmpty());
    QVERIFY(!rig.analyzer.IsLoading());
    QCOMPARE(R9555ProjectFile::Write(rig.state), live);
    QCOMPARE(rig.state.projectName, QStringLiteral("Current"));
    QVERIFY(rig.shownNames.isEmpty());
}

// Copies the encoded parameters, so tests can compare them with the bytes the recorder captured.
QByteArray paramBytes(const R9555Cmd::Params &p)
{
    return QByteArray(reinterpret_cast<const char *>(p.data()), int(p.size()));
}

} // namespace

// Each `_data` slot supplies the rows of the test slot of the same name.
class TestR9555Files : public QObject
{
    Q_OBJECT
private slots:
    void fileLayout_data();
    void fileLayout();
    void roundTrip();
    void rejectedFiles_data();
    void rejectedFiles();
    void valuesTheProcessorHolds_data();
    void valuesTheProcessorHolds();
    void unsafeNames_data();
    void unsafeNames();
    void presetSavePath_data();
    void presetSavePath();
    void presetSaveWithoutProject();
    void presetSaveUnwritableFolder();
    void presetCommands_data();
    void presetCommands();
    void presetClearRemovesFiles();
    void restore_data();
    void restore();
    void replacedRestoreDropsItsSave();
    void loadSendsTheCopiedBlock();
    void secondLoadCancelsTheFirst();
    void analyzerDeletedDuringLoad();
    void fullRefresh_data();
    void fullRefresh();
    void sendProjectLeavesLiveState();
    void newProject();
    void newProjectWithLoad();
    void openProject();
    void openEmptyProject_data();
    void openEmptyProject();
    void unusableSingleProjectIsTold_data();
    void unusableSingleProjectIsTold();
    void deleteProjects();
    void cutShortSaveChangesNothing_data();
    void cutShortSaveChangesNothing();
    void failedRemovalConfirmsNothing_data();
    void failedRemovalConfirmsNothing();
    void linkedRequestDoesNothing();
};

// Offsets follow the record sizes: eight outputs of 21 bytes (0 to 167), eight layers of 60 bytes
// (168 to 647), function 0's resolution and timing (648 to 691), then function 1 from 692,
// captions from 1300, global settings from 1400, inputs from 1484, and the panel data up to 2414.
void TestR9555Files::fileLayout_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("width");
    QTest::addColumn<quint32>("value");

    // Each row reads one field of the file `layoutBlock` produces: its offset, its width in bytes
    // and the value expected there.
    QTest::newRow("output 0 on") << 0 << 1 << 1u;
    QTest::newRow("output 0 Hs, 16 bits") << 1 << 2 << 0x1234u;
    QTest::newRow("output 0 Vs") << 3 << 2 << 0x0102u;
    QTest::newRow("output 0 splice width, 32 bits") << 5 << 4 << 1920u;
    // Output 1 begins at 21, and its Hs lies one byte in: -5 written as 16 bits is 0xFFFB.
    QTest::newRow("negative Hs truncated to 16 bits") << 22 << 2 << 0xFFFBu;
    // 7 × 21 + 17 = 164.
    QTest::newRow("output 7 window height") << 164 << 4 << 1080u;
    // 8 × 21 = 168, right after the outputs.
    QTest::newRow("layer 0 on") << 168 << 1 << 1u;
    QTest::newRow("layer 0 input") << 169 << 4 << 5u;
    QTest::newRow("layer 0 zoom on") << 173 << 1 << 1u;
    QTest::newRow("layer 0 brightness") << 174 << 1 << 0x40u;
    QTest::newRow("layer 0 contrast") << 175 << 1 << 0x41u;
    QTest::newRow("layer 0 fourth reserved byte") << 179 << 1 << 0x99u;
    QTest::newRow("layer 0 red, 32 bits") << 180 << 4 << 0x1FFu;
    QTest::newRow("layer 0 blue") << 188 << 4 << 0x77u;
    QTest::newRow("layer 0 priority") << 192 << 4 << 3u;
    QTest::newRow("layer 0 x, 16 bits") << 196 << 2 << 0x0A0Bu;
    QTest::newRow("layer 0 height") << 202 << 2 << 0x0C0Du;
    QTest::newRow("layer 0 zoom x, 32 bits") << 204 << 4 << 0x0E0Fu;
    QTest::newRow("layer 0 source height") << 224 << 4 << 2160u;
    // A 32-bit field keeps all four bytes of -1.
    QTest::newRow("layer 1 input -1") << 229 << 4 << 0xFFFFFFFFu;
    QTest::newRow("layer 1 x -3") << 256 << 2 << 0xFFFDu;
    // 168 + 8 × 60 = 648.
    QTest::newRow("function 0 resolution") << 648 << 4 << 6u;
    QTest::newRow("function 0 h polarity") << 653 << 1 << 1u;
    QTest::newRow("function 0 W") << 656 << 4 << 1920u;
    QTest::newRow("function 0 VBP") << 688 << 4 << 36u;
    QTest::newRow("function 1 output 0 on") << 692 << 1 << 1u;
    // 776 + 7 × 60 + 56 = 1252, the same field offset as layer 0's source height at 224.
    QTest::newRow("function 1 layer 7 source height") << 1252 << 4 << 1200u;
    QTest::newRow("function 1 resolution") << 1256 << 4 << 13u;
    QTest::newRow("function 1 W") << 1264 << 4 << 3840u;
    QTest::newRow("caption 0 flag") << 1300 << 1 << 1u;
    QTest::newRow("caption 0 foreground alpha") << 1301 << 1 << 0xA1u;
    QTest::newRow("caption 0 background blue") << 1308 << 1 << 0xB4u;
    QTest::newRow("caption 0 direction") << 1309 << 4 << 2u;
    QTest::newRow("caption 0 speed") << 1313 << 4 << 4u;
    QTest::newRow("caption 0 second area value, 16 bits") << 1317 << 2 << 0x0123u;
    QTest::newRow("caption 0 vertical position, 16 bits") << 1319 << 2 << 0x0456u;
    QTest::newRow("caption 0 first area value, 32 bits") << 1321 << 4 << 0x0789u;
    // Caption 3's first area value lies at 1300 + 3 × 25 + 21 = 1396.
    QTest::newRow("caption 3 first area value") << 1396 << 4 << 640u;
    QTest::newRow("function") << 1400 << 4 << 1u;
    QTest::newRow("global reserved, 32 bits") << 1404 << 4 << 0xBEEFu;
    QTest::newRow("brightness") << 1408 << 1 << 0x33u;
    QTest::newRow("output format") << 1409 << 1 << 1u;
    QTest::newRow("colour range") << 1410 << 1 << 1u;
    QTest::newRow("genlock mode") << 1411 << 4 << 1u;
    QTest::newRow("genlock source") << 1415 << 4 << 6u;
    QTest::newRow("caption area 0 first output flag") << 1419 << 1 << 1u;
    QTest::newRow("caption area 0 fourth output flag") << 1422 << 1 << 1u;
    QTest::newRow("caption area 0 width") << 1423 << 4 << 1024u;
    QTest::newRow("caption area 0 height") << 1427 << 4 << 64u;
    // Caption areas 0 to 3 are 12 bytes apart from 1419, so area 3's height lies at 1427 + 36 =
    // 1463.
    QTest::newRow("caption area 3 height") << 1463 << 4 << 96u;
    QTest::newRow("preview mode") << 1467 << 1 << 2u;
    QTest::newRow("preview x") << 1468 << 4 << 100u;
    QTest::newRow("preview height") << 1480 << 4 << 540u;
    QTest::newRow("input 0 status") << 1484 << 1 << 0x11u;
    QTest::newRow("input 0 interlaced") << 1485 << 1 << 1u;
    QTest::newRow("input 0 fifth further status") << 1490 << 1 << 0x15u;
    QTest::newRow("input 0 port code") << 1491 << 4 << 4u;
    QTest::newRow("input 0 timing word A") << 1495 << 4 << 0x2001u;
    QTest::newRow("input 0 active width") << 1499 << 4 << 1920u;
    QTest::newRow("input 0 timing word B") << 1503 << 4 << 0x2002u;
    QTest::newRow("input 0 active height") << 1507 << 4 << 1080u;
    QTest::newRow("input 0 refresh rate") << 1511 << 4 << 6000u;
    QTest::newRow("input 0 reserved") << 1515 << 1 << 0x22u;
    QTest::newRow("input 0 colour range") << 1516 << 4 << 2u;
    QTest::newRow("input 0 crop on") << 1520 << 1 << 1u;
    QTest::newRow("input 0 crop x") << 1521 << 4 << 8u;
    QTest::newRow("input 0 crop source height") << 1541 << 4 << 1080u;
    QTest::newRow("input 0 EDID status") << 1545 << 1 << 0x33u;
    QTest::newRow("input 0 EDID Hact") << 1546 << 4 << 1920u;
    QTest::newRow("input 0 EDID Vblank") << 1562 << 4 << 45u;
    QTest::newRow("input 5 EDID Vblank") << 1972 << 4 << 46u;
    QTest::newRow("reserved record 11 refresh rate") << 2344 << 4 << 5994u;
    // Presets take two bytes each, so preset 19's second byte lies at 2348 + 38 + 1 = 2387.
    QTest::newRow("preset 0 saved") << 2348 << 1 << 1u;
    QTest::newRow("preset 19 second value") << 2387 << 1 << 3u;
    QTest::newRow("genlock status") << 2388 << 1 << 0x44u;
    QTest::newRow("first panel status byte") << 2389 << 1 << 0x45u;
    QTest::newRow("second panel status byte") << 2390 << 1 << 0x46u;
    QTest::newRow("version M") << 2391 << 4 << 0x0101u;
    QTest::newRow("version U") << 2395 << 4 << 0x0202u;
    QTest::newRow("version C") << 2399 << 4 << 0x0303u;
    QTest::newRow("genlock frequency") << 2403 << 4 << 5000u;
    QTest::newRow("version F1") << 2407 << 4 << 0x0404u;
    // 2411 + 4 = 2415, the whole file size.
    QTest::newRow("version F2, the last field") << 2411 << 4 << 0x0505u;
}

void TestR9555Files::fileLayout()
{
    QFETCH(int, offset);
    QFETCH(int, width);
    QFETCH(quint32, value);
    // Saved through the analyzer, as the project page's save does.
    Rig rig;
    rig.state = layoutBlock();
    rig.projectName = QStringLiteral("Hall");
    // Saves under the name "Layout", giving `Layout.dat` at the root of the project folder.
    rig.project(SubProjectSave, QStringLiteral("Layout"));
    const QByteArray bytes = rig.readProject(QStringLiteral("Layout.dat"));
    // 2415 bytes in every row, so a size change fails every row at once.
    QCOMPARE(bytes.size(), 2415);
    QCOMPARE(bigEndianAt(bytes, offset, width), value);
    // A save sends nothing to the processor.
    QVERIFY(rig.cmds.entries.isEmpty());
    // The only refreshes confirm the written file to the project page; the project that is
    // current stays so.
    QCOMPARE(rig.fresh, Codes({{FreshProject, FreshProjectAsk}, {FreshProject, FreshProjectName}}));
    // "Hall", the page's current project, stays current; "Layout" is not shown.
    QCOMPARE(rig.shownNames, QStringList{"Hall"});
}

void TestR9555Files::roundTrip()
{
    const R9555_MData_ST original = layoutBlock();
    // `Write` always gives `kFileSize` bytes, checked against the literal 2415 in `fileLayout`.
    const QByteArray bytes = R9555ProjectFile::Write(original);
    QCOMPARE(bytes.size(), R9555ProjectFile::kFileSize);

    R9555_MData_ST back;
    CaptionTransfer transfer;
    // Fields set before `Read` that the file does not hold, used to check that `Read` leaves them
    // alone.
    back.projectName = QStringLiteral("Keep");
    back.loadedFunction = 7;
    back.transfer = &transfer;
    QVERIFY(R9555ProjectFile::Read(bytes, back));
    // Writing what was read gives the same bytes, so no field is lost or shifted on the way
    // through.
    QCOMPARE(R9555ProjectFile::Write(back), bytes);
    // 16-bit fields come back unsigned.
    QCOMPARE(back.mosaic.outputs[1].DW_OP_Hs, 65536 - 5);
    QCOMPARE(back.mosaic.layers[1].x, 65536 - 3);
    // A 32-bit field keeps its sign.
    QCOMPARE(back.mosaic.layers[1].input, -1);
    QCOMPARE(back.mosaic.outputs[0].DW_OP_Hs, 0x1234);
    QCOMPARE(int(back.multiLayer.captions[0].areaWidth), 0x0789);
    QCOMPARE(back.inputs[0].head.portCode, 4);
    QCOMPARE(int(back.panel.versionF2), 0x0505);
    // What the file does not hold stays.
    QCOMPARE(back.projectName, QStringLiteral("Keep"));
    QCOMPARE(back.loadedFunction, 7);
    QCOMPARE(back.transfer, &transfer);
}

void TestR9555Files::rejectedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // A valid file of function 1 with marker 300; each row below changes one field of it.
    const QByteArray valid = R9555ProjectFile::Write(sampleBlock(1, 300));
    QByteArray foreign = valid;
    // Function word 2, one past the two functions the processor takes.
    putBigEndian(foreign, 1400, 2);
    QByteArray badCode = valid;
    // Function 1's resolution code 21, one past the highest code the processor takes, 20.
    putBigEndian(badCode, 1256, 21);
    QByteArray hugeCode = valid;
    // 0xFFFFFFFF is read as signed -1, so the message prints -1 and not 4294967295.
    putBigEndian(hugeCode, 648, 0xFFFFFFFFu);
    // One byte short; the message states both the size found and the size expected.
    QTest::newRow("truncated") << valid.left(2414)
                               << "The file holds 2414 bytes; a R9555 file holds 2415.";
    QTest::newRow("oversized") << valid + QByteArray(1, '\0')
                               << "The file holds 2416 bytes; a R9555 file holds 2415.";
    QTest::newRow("foreign function 2")
        << foreign << "The system function is 2 in the file; the R9555 takes 0 to 1.";
    QTest::newRow("function 1 resolution code 21")
        << badCode << "The output resolution is 21 in the file; the R9555 takes 0 to 20.";
    QTest::newRow("function 0 resolution code out of any range")
        << hugeCode << "The output resolution is -1 in the file; the R9555 takes 0 to 20.";
}

void TestR9555Files::rejectedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    Rig rig;
    // The live state is a different block (function 0, marker 100) from the rows' files, so any
    // partial read would show.
    rig.state = sampleBlock(0, 100);
    rig.state.projectName = QStringLiteral("Current");
    const QByteArray live = R9555ProjectFile::Write(rig.state);

    // `Read` on a copy must fail and leave the copy unchanged: a refused file changes no field.
    R9555_MData_ST scratch = rig.state;
    QVERIFY(!R9555ProjectFile::Read(bytes, scratch));
    QCOMPARE(R9555ProjectFile::Write(scratch), live);

    // Then each of the three request paths must refuse the same bytes with the same reason.
    RefusedOnEveryRoad(rig, bytes, reason);
}

void TestR9555Files::valuesTheProcessorHolds_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("width");    // bytes of the field in the file
    QTest::addColumn<quint32>("value");
    // The row's reason, or an empty string when the file is accepted.
    QTest::addColumn<QString>("reason");   // empty: the file is taken
    const int layer0 = kLayerAt;
    // Layer index 2, the first layer `wallBlock` leaves off.
    const int layer2 = kLayerAt + 2 * kLayerSize;
    // The canvas is the eight 1920-pixel outputs side by side: 15360 × 1080.
    const QString canvas = QStringLiteral("does not lie on the canvas (0, 0, 15360 x 1080).");
    // Refused: one value the processor cannot hold.
    QTest::newRow("layer 1 on input 128")
        << layer0 + 1 << 4 << 128u
        << "The input of layer 1 is 128 in the file; the R9555 takes 0 to 11.";
    QTest::newRow("layer 1 on input 12")
        << layer0 + 1 << 4 << 12u
        << "The input of layer 1 is 12 in the file; the R9555 takes 0 to 11.";
    // Function 1's layers are checked too, although the file is in function 0; index 3 is told as
    // layer 4.
    QTest::newRow("a function 1 layer on input 200")
        << kFunction1LayerAt + 3 * kLayerSize + 1 << 4 << 200u
        << "The input of layer 4 is 200 in the file; the R9555 takes 0 to 11.";
    // 63360 still fits in 16 bits, so the canvas check refuses it and not the field-width check.
    QTest::newRow("layer 1 63360 wide on a 15360-wide canvas")
        << layer0 + 32 << 2 << 63360u << "The window of layer 1 (0, 0, 63360 x 1080) " + canvas;
    QTest::newRow("layer 1 taller than the canvas")
        << layer0 + 34 << 2 << 1081u << "The window of layer 1 (0, 0, 1920 x 1081) " + canvas;
    QTest::newRow("layer 1 below the outputs")
        << layer0 + 30 << 2 << 2936u << "The window of layer 1 (0, 2936, 1920 x 1080) " + canvas;
    // x 15360 lies one past the last column, 15359.
    QTest::newRow("layer 1 right of the outputs")
        << layer0 + 28 << 2 << 15360u << "The window of layer 1 (15360, 0, 1920 x 1080) " + canvas;
    QTest::newRow("layer 1 of no width")
        << layer0 + 32 << 2 << 0u << "The window of layer 1 (0, 0, 0 x 1080) " + canvas;
    // The switch takes only 0 or 1, so 0x81 is told as 129.
    QTest::newRow("layer 1 switched on as 0x81")
        << layer0 << 1 << 0x81u
        << "A switch of layer 1 is 129 in the file; the R9555 takes 0 to 1.";
    QTest::newRow("layer 1 ranked 256")
        << layer0 + 24 << 4 << 256u
        << "The stacking rank of layer 1 is 256 in the file; the R9555 takes 0 to 255.";
    // 0x10780 needs 17 bits. The zoom width is 32 bits wide in the file, but its value must fit 16
    // bits, and the file is then told as damaged at that byte, 168 + 44 = 212.
    QTest::newRow("layer 1 zoom width past 16 bits")
        << layer0 + 44 << 4 << 0x10780u
        << QString("The file is damaged: the value at byte %1 does not fit its field.")
               .arg(layer0 + 44);
    // Input offset +7 is the port code; input 1 is the first input record.
    QTest::newRow("input 1 on port 12")
        << kInputAt + 7 << 4 << 12u << "Input 1 is 12 in the file; the R9555 takes 0 to 11.";
    // +32 is the colour range, in input index 5, told as input 6.
    QTest::newRow("input 6 in colour range 3")
        << kInputAt + 5 * kInputSize + 32 << 4 << 3u
        << "The colour range of input 6 is 3 in the file; the R9555 takes 0 to 2.";
    // Global offsets: +9 output format, +15 genlock source, +67 preview mode.
    QTest::newRow("output format 2")
        << kGlobeAt + 9 << 1 << 2u << "The output format is 2 in the file; the R9555 takes 0 to 1.";
    QTest::newRow("genlock on port 12")
        << kGlobeAt + 15 << 4 << 12u << "The genlock is 12 in the file; the R9555 takes 0 to 11.";
    QTest::newRow("preview mode 2")
        << kGlobeAt + 67 << 1 << 2u << "The preview is 2 in the file; the R9555 takes 0 to 1.";
    // Caption offsets: +9 direction, +13 speed. Both are told as "scrolling".
    QTest::newRow("caption 1 at speed 9")
        << kCaptionAt + 13 << 4 << 9u
        << "The scrolling of caption 1 is 9 in the file; the R9555 takes 0 to 8.";
    // 1300 + 75 + 9: caption index 3's direction.
    QTest::newRow("caption 4 in direction 2")
        << kCaptionAt + 3 * kCaptionSize + 9 << 4 << 2u
        << "The scrolling of caption 4 is 2 in the file; the R9555 takes 0 to 1.";
    // Taken: the most the processor holds, and what it does not show.
    QTest::newRow("layer 1 as wide as the canvas") << layer0 + 32 << 2 << 15360u << QString();
    // Only the window's origin has to lie on the canvas: x 15359 with width 1920 is taken.
    QTest::newRow("layer 1 on the canvas's last column, reaching past it")
        << layer0 + 28 << 2 << 15359u << QString();
    QTest::newRow("layer 1 on the canvas's last row") << layer0 + 30 << 2 << 1079u << QString();
    QTest::newRow("layer 1 on port 11") << layer0 + 1 << 4 << 11u << QString();
    // Layers that are off are not checked against the canvas.
    QTest::newRow("layer 3, off, below the outputs") << layer2 + 30 << 2 << 2936u << QString();
    QTest::newRow("layer 3, off, 63360 wide") << layer2 + 32 << 2 << 63360u << QString();
    QTest::newRow("input 6 in colour range 2")
        << kInputAt + 5 * kInputSize + 32 << 4 << 2u << QString();
}

// A file the console wrote, one field changed: a value the processor cannot hold refuses the
// file whole, on Open with an update, Send and a preset restore alike, told with the value and
// what the processor takes, and nothing is sent or shown; one it holds is taken and sent.
void TestR9555Files::valuesTheProcessorHolds()
{
    QFETCH(int, offset);
    QFETCH(int, width);
    QFETCH(quint32, value);
    QFETCH(QString, reason);
    // The wall file is valid; `putBigEndian` changes the row's field alone.
    QByteArray bytes = R9555ProjectFile::Write(wallBlock());
    putBigEndian(bytes, offset, value, width);
    Rig rig;
    rig.state = sampleBlock(0, 100);
    // Refused rows go through every request path and end there.
    if (!reason.isEmpty()) {
        RefusedOnEveryRoad(rig, bytes, reason);
        return;
    }
    QVERIFY(rig.writeProject(QStringLiteral("Wall.dat"), bytes));
    // Opened with a load, so the state changes at once and the commands follow after the wait.
    rig.project(SubProjectOpen, QStringList{"1", "Wall", "T"});
    QVERIFY(rig.messages.isEmpty());
    QCOMPARE(rig.shownNames, QStringList{"Wall"});
    // The accepted file is taken as a whole, including the changed field.
    QCOMPARE(R9555ProjectFile::Write(rig.state), bytes);
    QTRY_VERIFY_WITH_TIMEOUT(!rig.analyzer.IsLoading(), kavtest::kEventuallyMs);
    // Every layer is sent, including those that are off.
    QCOMPARE(rig.cmds.withCommand(CmdLayer).size(), R9555::kLayerCount);
}

void TestR9555Files::unsafeNames_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("name");

    // Each row pairs a request with a name that must not reach outside the project folder: parent
    // paths, a reserved Windows device name, a drive-style colon and symbolic links.
    QTest::newRow("delete ../x") << "delete" << "../x";
    QTest::newRow("delete ..") << "delete" << "..";
    QTest::newRow("delete CON") << "delete" << "CON";
    QTest::newRow("delete a linked folder") << "delete" << "Linked";
    QTest::newRow("save ../x") << "save" << "../x";
    // `LinkedFile.dat` is a link to `R9555/x.dat`, outside the project folder.
    QTest::newRow("save over a link") << "save" << "LinkedFile";
    QTest::newRow("new ../x") << "new" << "../x";
    // "listed" rows put the unsafe name where the page's single listed project goes, which would
    // be written before the request goes on.
    QTest::newRow("new with the listed project ../x") << "new listed" << "../x";
    QTest::newRow("open ../x") << "open" << "../x";
    QTest::newRow("open with the listed project ../x") << "open listed" << "../x";
    QTest::newRow("send ../x") << "send" << "../x";
    QTest::newRow("send a:b") << "send" << "a:b";
    // Preset rows use `projectName`, the page's answer, as the project folder.
    QTest::newRow("preset save in ../x") << "preset save" << "../x";
    QTest::newRow("preset save in a linked folder") << "preset save" << "Linked";
    QTest::newRow("preset clear all in ..") << "preset clear all" << "..";
    QTest::newRow("preset restore from ../x") << "preset restore" << "../x";
}

void TestR9555Files::unsafeNames()
{
    QFETCH(QString, request);
    QFETCH(QString, name);
    Rig rig;
    rig.state = sampleBlock(0, 100);
    rig.state.projectName = QStringLiteral("Current");
    const QByteArray live = R9555ProjectFile::Write(rig.state);

    // Sentinels beside the project folder, where the unsafe names would lead.
    const QByteArray outside = R9555ProjectFile::Write(sampleBlock(1, 900));
    QVERIFY(rig.program.write(QStringLiteral("R9555/x.dat"), outside));
    // Where a preset of function 0 of project `../x` would lie.
    QVERIFY(rig.program.write(QStringLiteral("R9555/x/8/1.dat"), outside));
    // Where a preset of project `..` would lie.
    QVERIFY(rig.program.write(QStringLiteral("R9555/8/1.dat"), outside));
    // An empty `Fine.dat`, so the listed rows have a real project to start from; it must stay
    // empty.
    QVERIFY(rig.writeProject(QStringLiteral("Fine.dat"), QByteArray()));
    // `Linked` in the project folder points at `R9555/x`, so a request that followed the link
    // would act there. The test fails on systems where `QFile::link` cannot create it.
    QVERIFY(QFile::link(rig.program.filePath(QStringLiteral("R9555/x")), rig.projectPath(QStringLiteral("Linked"))));
    QVERIFY(QFile::link(rig.program.filePath(QStringLiteral("R9555/x.dat")),
                        rig.projectPath(QStringLiteral("LinkedFile.dat"))));

    // The page answers the unsafe name as the current project, for the preset rows.
    rig.projectName = name;
    rig.presetFunction = 0;
    if (request == QLatin1String("delete"))
        rig.project(SubProjectDelete, name);
    else if (request == QLatin1String("save"))
        rig.project(SubProjectSave, name);
    else if (request == QLatin1String("new"))
        rig.project(SubProjectNew, QStringList{"1", name, "T"});
    else if (request == QLatin1String("new listed"))
        rig.project(SubProjectNew, QStringList{"0", "Fine", name, "T"});
    else if (request == QLatin1String("open"))
        rig.project(SubProjectOpen, QStringList{"1", name, "T"});
    else if (request == QLatin1String("open listed"))
        rig.project(SubProjectOpen, QStringList{"0", "Fine", "T", name});
    else if (request == QLatin1String("send"))
        rig.project(SubProjectSend, QStringList{name, "F"});
    else if (request == QLatin1String("preset save"))
        rig.preset(0, PresetOpInfo::Save);
    else if (request == QLatin1String("preset clear all"))
        rig.preset(0, PresetOpInfo::ClearAll);
    else if (request == QLatin1String("preset restore"))
        rig.preset(0, PresetOpInfo::Restore);
    else
        QFAIL("unknown request");

    // Every row ends the same way: one message, nothing sent, no load, no name shown and the state
    // unchanged.
    QCOMPARE(rig.messages, QStringList{kCouldNotOpen});
    QVERIFY(rig.cmds.entries.isEmpty());
    QVERIFY(!rig.analyzer.IsLoading());
    QVERIFY(rig.shownNames.isEmpty());
    QCOMPARE(R9555ProjectFile::Write(rig.state), live);
    QCOMPARE(rig.state.projectName, QStringLiteral("Current"));
    // Each sentinel keeps its bytes, named in the failure output.
    for (const QString &sentinel : {QStringLiteral("R9555/x.dat"), QStringLiteral("R9555/x/8/1.dat"),
                                    QStringLiteral("R9555/8/1.dat")})
        QVERIFY2(rig.program.read(sentinel) == outside, qPrintable(sentinel));
    // `R9555/x` still holds its "8" folder alone, so nothing was created or removed through
    // `Linked`.
    QCOMPARE(QDir(rig.program.filePath(QStringLiteral("R9555/x"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{"8"});
    QCOMPARE(rig.readProject(QStringLiteral("Fine.dat")), QByteArray());
}

void TestR9555Files::presetSavePath_data()
{
    QTest::addColumn<int>("function");
    // -1 stands for no answer from the page.
    QTest::addColumn<int>("pageFunction");   // what the preset page answers to 13/0x114
    QTest::addColumn<int>("presetId");
    QTest::addColumn<QString>("file");
    // Function 1's presets go in folder 4 and function 0's in folder 8, the functions' output
    // counts; the file is the preset number plus one.
    QTest::newRow("function 1, preset 0") << 1 << 1 << 0 << "Hall/4/1.dat";
    QTest::newRow("function 0, preset 19") << 0 << 0 << 19 << "Hall/8/20.dat";
    // Before the processor reported its mode the page knows none: the live function decides.
    QTest::newRow("page mode undefined, function 1") << 1 << -1 << 0 << "Hall/4/1.dat";
    QTest::newRow("page mode undefined, function 0") << 0 << -1 << 2 << "Hall/8/3.dat";
}

void TestR9555Files::presetSavePath()
{
    QFETCH(int, function);
    QFETCH(int, pageFunction);
    QFETCH(int, presetId);
    QFETCH(QString, file);
    Rig rig;
    rig.state = sampleBlock(function, 100);
    rig.projectName = QStringLiteral("Hall");
    rig.presetFunction = pageFunction;

    rig.preset(presetId, PresetOpInfo::Save);

    const QByteArray bytes = rig.readProject(file);
    // The file is the whole configuration, not a preset record of its own.
    QCOMPARE(bytes.size(), 2415);
    // The file holds the state with this preset saved.
    QCOMPARE(bigEndianAt(bytes, 2348 + 2 * presetId, 1), 1u);
    QCOMPARE(int(rig.state.panel.presets[presetId].saved), 1);
    QCOMPARE(rig.cmds.count(), 1);
    QCOMPARE(rig.cmds.last().command, DWORD(CmdPreset));
    // The preset command carries operation 0 in byte 0 and the preset id in byte 1.
    QCOMPARE(rig.cmds.last().bytes.left(2), QByteArray("\x00", 1) + char(presetId));
    QVERIFY(rig.messages.isEmpty());
    // The analyzer asks for the project name first and the page's function second.
    QCOMPARE(rig.fresh.mid(0, 2), Codes({{FreshProject, FreshProjectAsk}, {FreshProject, FreshPresetFunction}}));
}

void TestR9555Files::presetSaveWithoutProject()
{
    Rig rig;
    rig.state = sampleBlock(0, 100);
    // `projectName` stays empty, so there is no project to save into.
    rig.presetFunction = 0;

    rig.preset(5, PresetOpInfo::Save);

    // Not even the `R9555` folder is created.
    QVERIFY(!QFileInfo::exists(rig.program.filePath(QStringLiteral("R9555"))));
    QCOMPARE(int(rig.state.panel.presets[5].saved), 1);
    // The processor is still told to store the preset, and the card is marked.
    QCOMPARE(rig.words(), QVector<DWORD>{CmdPreset});
    QCOMPARE(rig.cmds.last().bytes.left(2), QByteArray("\x00\x05", 2));
    QVERIFY(rig.messages.isEmpty());
}

void TestR9555Files::presetSaveUnwritableFolder()
{
    Rig rig;
    rig.state = sampleBlock(1, 100);
    rig.projectName = QStringLiteral("Hall");
    rig.presetFunction = 1;
    // A file stands where the preset folder should be.
    QVERIFY(rig.writeProject(QStringLiteral("Hall/4"), "blocker"));

    rig.preset(2, PresetOpInfo::Save);

    // When the file cannot be written, the processor is not told and the card stays unmarked.
    QVERIFY(rig.cmds.entries.isEmpty());
    QCOMPARE(int(rig.state.panel.presets[2].saved), 0);
    QVERIFY2(ToldCouldNotSave(rig.messages), qPrintable(rig.messages.join('|')));
    // The blocking file is neither removed nor overwritten.
    QCOMPARE(rig.readProject(QStringLiteral("Hall/4")), QByteArray("blocker"));
}

void TestR9555Files::presetCommands_data()
{
    QTest::addColumn<int>("presetId");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QByteArray>("sent");   // bytes 0 and 1 of 0x801, empty when none
    QTest::addColumn<QStringList>("progress");
    // The operation code goes out in byte 0 and the preset in byte 1; the rest of the 32 bytes is
    // 0x55 filler.
    QTest::newRow("load") << 7 << 1 << QByteArray("\x01\x07", 2) << QStringList{kUpdate};
    QTest::newRow("clear") << 7 << 2 << QByteArray("\x02\x07", 2) << QStringList();
    QTest::newRow("clear all") << 0 << 3 << QByteArray("\x03\x00", 2) << QStringList();
    // An operation code the analyzer has no case for is still sent as given.
    QTest::newRow("unknown operation") << 1 << 9 << QByteArray("\x09\x01", 2) << QStringList();
    // Presets 0 to 19 exist: 20 and -1 send nothing and tell nothing.
    QTest::newRow("preset 20") << 20 << 0 << QByteArray() << QStringList();
    QTest::newRow("negative preset") << -1 << 1 << QByteArray() << QStringList();
}

void TestR9555Files::presetCommands()
{
    QFETCH(int, presetId);
    QFETCH(int, operation);
    QFETCH(QByteArray, sent);
    QFETCH(QStringList, progress);
    Rig rig;
    // No preset files exist here, so a load request only sends the command and shows progress.
    rig.projectName = QStringLiteral("Hall");
    rig.presetFunction = 0;
    rig.preset(presetId, operation);
    if (sent.isEmpty()) {
        QVERIFY(rig.cmds.entries.isEmpty());
    } else {
        QCOMPARE(rig.words(), QVector<DWORD>{CmdPreset});
        QCOMPARE(rig.cmds.last().bytes.left(2), sent);
        QCOMPARE(rig.cmds.last().bytes.mid(2), QByteArray(30, char(0x55)));
    }
    QCOMPARE(rig.progress, progress);
    QVERIFY(rig.messages.isEmpty());
}

void TestR9555Files::presetClearRemovesFiles()
{
    Rig rig;
    rig.state = sampleBlock(1, 100);
    rig.projectName = QStringLiteral("Hall");
    rig.presetFunction = 1;
    // Saves presets 0, 3 and 19 into `Hall/4/1.dat`, `4.dat` and `20.dat`.
    for (int id : {0, 3, 19})
        rig.preset(id, PresetOpInfo::Save);
    QVERIFY(QFileInfo::exists(rig.projectPath(QStringLiteral("Hall/4/4.dat"))));

    // A clear removes only that preset's file and mark.
    rig.preset(3, PresetOpInfo::Clear);
    QVERIFY(!QFileInfo::exists(rig.projectPath(QStringLiteral("Hall/4/4.dat"))));
    QVERIFY(QFileInfo::exists(rig.projectPath(QStringLiteral("Hall/4/1.dat"))));
    QCOMPARE(int(rig.state.panel.presets[3].saved), 0);
    QCOMPARE(int(rig.state.panel.presets[0].saved), 1);

    // Clear all empties the function's folder and unmarks all 20 cards.
    rig.preset(0, PresetOpInfo::ClearAll);
    QCOMPARE(QDir(rig.projectPath(QStringLiteral("Hall/4"))).entryList(QDir::Files), QStringList());
    for (const PresetFlag_ST &flag : rig.state.panel.presets)
        QCOMPARE(int(flag.saved), 0);
    QVERIFY(rig.messages.isEmpty());
}

void TestR9555Files::restore_data()
{
    QTest::addColumn<int>("fileFunction");
    QTest::addColumn<QVector<DWORD>>("before");   // commands sent by the request itself
    QTest::addColumn<QString>("progress");
    QTest::newRow("same function") << 0 << QVector<DWORD>{CmdResolution} << kUpdate;
    // A file of the other function first switches the processor; the switch comes before the
    // resolution.
    QTest::newRow("other function") << 1 << QVector<DWORD>{CmdFunction, CmdResolution} << kSwitching;
}

void TestR9555Files::restore()
{
    QFETCH(int, fileFunction);
    QFETCH(QVector<DWORD>, before);
    QFETCH(QString, progress);
    Rig rig;
    rig.state = sampleBlock(0, 100);
    rig.state.projectName = QStringLiteral("Hall");
    const R9555_MData_ST file = sampleBlock(fileFunction, 500);
    // The same file under both function folders, so whichever folder the function picks holds it.
    QVERIFY(rig.writeProject(QStringLiteral("Hall/4/3.dat"), R9555ProjectFile::Write(file)));
    QVERIFY(rig.writeProject(QStringLiteral("Hall/8/3.dat"), R9555ProjectFile::Write(file)));
    rig.projectName = QStringLiteral("Hall");
    // The page reports the file's function, so that folder is read.
    rig.presetFunction = fileFunction;

    PresetOpInfo info;
    info.presetId = 2;
    info.operation = PresetOpInfo::Restore;
    rig.analyzer.FreshUI(ReqPreset, SubSelect, &info);

    // The request returns at once; the areas, layers and crops wait, and the processor is
    // told to store the preset only once all of the configuration has reached it.
    QCOMPARE(rig.words(), before);
    QVERIFY(rig.analyzer.IsLoading());
    // The request's operation is rewritten to 0, the same operation byte as the save sent at the
    // end.
    QCOMPARE(info.operation, 0);
    QCOMPARE(rig.progress, QStringList{progress});
    // The card is not marked until the whole load has been sent.
    QVERIFY(!rig.fresh.contains(qMakePair(uint(FreshPreset), uint(FreshPresetMark))));
    if (fileFunction == 1)
        QCOMPARE(rig.cmds.entries.first().bytes.left(2), QByteArray("\x02\x01", 2));
    // The live state takes the file at once, while the project name stays the current project's.
    QCOMPARE(R9555ProjectFile::Write(rig.state), R9555ProjectFile::Write(file));
    QCOMPARE(rig.state.projectName, QStringLiteral("Hall"));
    QCOMPARE(rig.state.loadedFunction, fileFunction);
    QVERIFY(rig.fresh.contains(qMakePair(uint(FreshLayer), uint(FreshLayerWindows))));

    QTRY_VERIFY_WITH_TIMEOUT(!rig.analyzer.IsLoading(), kavtest::kEventuallyMs);
    const QVector<DWORD> all = rig.words();
    // After the wait come the areas, layers and crops, then the save of preset 2, then the
    // inquiry.
    QCOMPARE(all.mid(before.size()), afterWait(R9555::OutputCountOf(fileFunction), {CmdPreset}));
    QCOMPARE(rig.cmds.entries.at(all.size() - 2).bytes, paramBytes(R9555Cmd::Preset(0, 2)));
    // The closing inquiry is 32 bytes of 0x55.
    QCOMPARE(rig.cmds.last().bytes, QByteArray(32, char(0x55)));
    // The restore ended with a save of that preset: its card is marked.
    QCOMPARE(int(rig.state.panel.presets[2].saved), 1);
    QCOMPARE(rig.fresh.last(), qMakePair(uint(FreshPreset), uint(FreshPresetMark)));
    const QVector<CmdRecorder::Entry> areas = rig.cmds.withCommand(CmdOutputArea);
    for (int k = 0; k < areas.size(); ++k) {
        // Each area command carries the function in byte 0, the output index in byte 31, and Hs
        // (marker 500 + k) as 24 bits from byte 2.
        QCOMPARE(int(areas[k].bytes.at(0)), fileFunction);
        QCOMPARE(int(areas[k].bytes.at(31)), k);
        QCOMPARE(TestBytes::U24(areas[k].bytes, 2), 500 + k);
    }
}

void TestR9555Files::replacedRestoreDropsItsSave()
{
    Rig rig;
    rig.state = sampleBlock(0, 100);
    rig.projectName = QStringLiteral("Hall");
    rig.presetFunction = 0;
    // Preset 3's file holds marker 500 and project B holds 222, so the area commands show which
    // one was sent.
    QVERIFY(rig.writeProject(QStringLiteral("Hall/8/3.dat"), R9555ProjectFile::Write(sampleBlock(0, 500))));
    QVERIFY(rig.writeProject(QStringLiteral("B.dat"), R9555ProjectFile::Write(sampleBlock(0, 222))));

    rig.preset(2, PresetOpInfo::Restore);
    // Saving now would store project B as preset 3: the save goes with the load it followed.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("dropped.*0x801 \\{0, 2\\}")));
    // A second load during the restore's wait replaces it.
    rig.project(SubProjectOpen, QStringList{"1", "B", "T"});

    QTRY_VERIFY_WITH_TIMEOUT(!rig.analyzer.IsLoading(), kavtest::kEventuallyMs);
    // Two resolutions, one from each request, and one load of eight outputs, without the preset
    // command.
    QCOMPARE(rig.words(), QVector<DWORD>({CmdResolution, CmdResolution}) + afterWait(8));
    QCOMPARE(TestBytes::U24(rig.cmds.withCommand(CmdOutputArea).first().bytes, 2), 222);
    // The dropped save leaves preset 2 unmarked.
    QCOMPARE(int(rig.state.panel.presets[2].saved), 0);
}

void TestR9555Files::loadSendsTheCopiedBlock()
{
    Rig rig;
    rig.state = sampleBlock(0, 100);
    QVERIFY(rig.writeProject(QStringLiteral("Hall.dat"), R9555ProjectFile::Write(sampleBlock(0, 700))));

    rig.project(SubProjectOpen, QStringList{"1", "Hall", "T"});
    QVERIFY(rig.analyzer.IsLoading());
    // The state takes the file's Hs 700 at once.
    QCOMPARE(rig.state.mosaic.outputs[0].DW_OP_Hs, 700);

    // The processor reports output 0 and layer 0 at 555 while the load waits. The reply
    // parser stores them in the live state; they are put there directly as well, so the
    // test holds whatever the parser does with the rest of these replies.
    QByteArray area = TestBytes::With({{0, 0}, {1, 1}, {2, 0x2B}, {3, 0x02}, {4, 0}, {31, 0}});
    rig.analyzer.SetAnalyzeMachineData(reinterpret_cast<BYTE *>(area.data()), RepOutputArea, 32, rig.analyzer.ip());
    QByteArray layer = TestBytes::With({{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {17, 0x2B}, {18, 0x02}, {19, 0}});
    rig.analyzer.SetAnalyzeMachineData(reinterpret_cast<BYTE *>(layer.data()), RepLayer, 32, rig.analyzer.ip());
    rig.state.mosaic.outputs[0].DW_OP_Hs = 555;
    rig.state.mosaic.layers[0].x = 555;
    QVERIFY(rig.analyzer.IsLoading());

    QTRY_VERIFY_WITH_TIMEOUT(!rig.analyzer.IsLoading(), kavtest::kEventuallyMs);
    // The area and layer commands carry 700 from the file, not the 555 now in the live state: the
    // load sends a copy taken when it began.
    QCOMPARE(TestBytes::U24(rig.cmds.withCommand(CmdOutputArea).first().bytes, 2), 700);
    QCOMPARE(TestBytes::U24(rig.cmds.withCommand(CmdLayer).first().bytes, 17), 700);
}

void TestR9555Files::secondLoadCancelsTheFirst()
{
    Rig rig;
    rig.state = sampleBlock(0, 100);
    QVERIFY(rig.writeProject(QStringLiteral("A.dat"), R9555ProjectFile::Write(sampleBlock(0, 111))));
    QVERIFY(rig.writeProject(QStringLiteral("B.dat"), R9555ProjectFile::Write(sampleBlock(0, 222))));

    // Each open sends its resolution at once, so two are sent before the wait.
    rig.project(SubProjectOpen, QStringList{"1", "A", "T"});
    rig.project(SubProjectOpen, QStringList{"1", "B", "T"});
    QCOMPARE(rig.words(), (QVector<DWORD>{CmdResolution, CmdResolution}));

    QTRY_VERIFY_WITH_TIMEOUT(!rig.analyzer.IsLoading(), kavtest::kEventuallyMs);
    // Only one rest of a load follows, and it is B's (marker 222).
    QCOMPARE(rig.words().mid(2), afterWait(8));
    QCOMPARE(TestBytes::U24(rig.cmds.withCommand(CmdOutputArea).first().bytes, 2), 222);
    // Nothing more is due.
    QTest::qWait(20);
    QCOMPARE(rig.cmds.count(), 2 + afterWait(8).size());
}

void TestR9555Files::analyzerDeletedDuringLoad()
{
    R9555_MData_ST state = sampleBlock(0, 100);
    CmdRecorder cmds;
    // Built without `Rig`, so the analyzer can be destroyed during its own wait.
    auto analyzer = std::make_unique<Analyze_R9555_MData>(QStringLiteral("10.1.2.3"), &state);
    QObject::connect(analyzer.get(), &Analyze_R9555_MData::SigSendCmd, &cmds, &CmdRecorder::OnSendCmd,
                     Qt::DirectConnection);
    analyzer->SetLoadWaitMs(1);
    // A function 1 block with the load flag set: two commands go out at once, the rest wait 1 ms.
    analyzer->DownloadConfig(sampleBlock(1, 400), true);
    QCOMPARE(cmds.count(), 2);
    // Destroying the analyzer during the wait must cancel the pending rest; 20 ms later nothing
    // more has been sent.
    analyzer.reset();
    QTest::qWait(20);
    QCOMPARE(cmds.count(), 2);
}

void TestR9555Files::fullRefresh_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<Codes>("codes");

    // The refreshes every function shows: preview, global settings, two versions and the six
    // inputs.
    Codes common{{FreshOutput, FreshPreview}, {FreshOutput, FreshGlobe},
                 {FreshVersion, FreshVersionM}, {FreshVersion, FreshVersionF}};
    for (int i = 0; i < 6; ++i)
        common << qMakePair(uint(FreshInput), uint(FreshInputCfg));
    for (int function : {0, 1}) {
        Codes codes = common;
        // Then one area refresh per output of the function, its resolution, eight layer info and
        // picture pairs, the layer windows and the four captions.
        for (int k = 0; k < R9555::OutputCountOf(function); ++k)
            codes << qMakePair(uint(FreshOutput), uint(FreshOutputArea));
        codes << qMakePair(uint(FreshOutput), uint(FreshOutputReso));
        for (int k = 0; k < 8; ++k)
            codes << qMakePair(uint(FreshLayer), uint(FreshLayerInfo)) << qMakePair(uint(FreshLayer), uint(FreshLayerPicture));
        codes << qMakePair(uint(FreshLayer), uint(FreshLayerWindows));
        for (int k = 0; k < 4; ++k)
            codes << qMakePair(uint(FreshCaption), uint(FreshCaptionInfo));
        QTest::addRow("function %d", function) << function << codes;
    }
    // An unknown function shows only the common refreshes, with no areas, layers or captions.
    QTest::newRow("unknown function") << 5 << common;
}

void TestR9555Files::fullRefresh()
{
    QFETCH(int, function);
    QFETCH(Codes, codes);
    Rig rig;
    rig.state = sampleBlock(function, 100);
    rig.analyzer.RefreshAllViews(rig.state);
    QCOMPARE(rig.fresh, codes);
    QVERIFY(rig.cmds.entries.isEmpty());
    if (function == 1) {
        // 10 common + 4 areas + 1 resolution + 16 layer + 1 windows + 4 captions = 36.
        QCOMPARE(rig.fresh.size(), 36);
        QCOMPARE(rig.areaRefreshes.size(), 4);
        // The last area refresh is output 3 of function 1, the fourth of four.
        QCOMPARE(rig.areaRefreshes.last().outputId, 3);
        QCOMPARE(rig.areaRefreshes.last().function, 1);
        // Caption 2's direction is 1 only in function 1's refresh, as `sampleBlock` sets it only
        // in the multi-layer block.
        QCOMPARE(rig.captionRefreshes.at(2).caption.direction, 1);
    }
    if (function == 0)
        QCOMPARE(rig.captionRefreshes.at(2).caption.direction, 0);
}

void TestR9555Files::sendProjectLeavesLiveState()
{
    Rig rig;
    rig.state = sampleBlock(0, 100);
    rig.state.projectName = QStringLiteral("Current");
    QVERIFY(rig.writeProject(QStringLiteral("Other.dat"), R9555ProjectFile::Write(sampleBlock(1, 800))));
    const QByteArray live = R9555ProjectFile::Write(rig.state);

    // Send: the file goes to the processor, but the live state does not take it.
    rig.project(SubProjectSend, QStringList{"Other", "F"});

    QCOMPARE(rig.words(), (QVector<DWORD>{CmdFunction, CmdResolution}));
    QCOMPARE(rig.cmds.entries.at(0).bytes.left(2), QByteArray("\x02\x01", 2));
    // The file's own function goes into byte 0, and its resolution code 4.
    QCOMPARE(int(rig.cmds.entries.at(1).bytes.at(0)), 1);
    QCOMPARE(int(rig.cmds.entries.at(1).bytes.at(3)), 4);
    QTRY_VERIFY_WITH_TIMEOUT(!rig.analyzer.IsLoading(), kavtest::kEventuallyMs);
    QCOMPARE(rig.words().mid(2), afterWait(4));
    for (const CmdRecorder::Entry &e : rig.cmds.entries) {
        if (e.command == CmdOutputArea || e.command == CmdLayer || e.command == CmdLayerPicture)
            QCOMPARE(int(e.bytes.at(0)), 1);
    }
    // The configuration and project name stay, but the loaded function records the file's
    // function, 1.
    QCOMPARE(R9555ProjectFile::Write(rig.state), live);
    QCOMPARE(rig.state.projectName, QStringLiteral("Current"));
    QCOMPARE(rig.state.loadedFunction, 1);
    // No layer view is refreshed, since the state shown did not change.
    QVERIFY(!rig.fresh.contains(qMakePair(uint(FreshLayer), uint(FreshLayerInfo))));
    QVERIFY(rig.shownNames.isEmpty());
}

void TestR9555Files::newProject()
{
    Rig rig;
    rig.state = sampleBlock(1, 100);
    const QByteArray before = R9555ProjectFile::Write(rig.state);
    // The dated project the project page creates is still empty.
    QVERIFY(rig.writeProject(QStringLiteral("2026-12-14.dat"), QByteArray()));

    // A new project without a load ("F"), with the dated project listed as the page's single one.
    rig.project(SubProjectNew, QStringList{"0", "Hall", "2026-12-14", "F"});

    QCOMPARE(rig.readProject(QStringLiteral("2026-12-14.dat")), before);
    // The new project starts from the live configuration with every output, layer and crop
    // switched off.
    R9555_MData_ST reset = sampleBlock(1, 100);
    for (OutputArea_Mosaic_ST &area : reset.mosaic.outputs)
        area.B_OnOff = 0;
    for (OutputArea_Mosaic_ST &area : reset.multiLayer.outputs)
        area.B_OnOff = 0;
    for (int k = 0; k < R9555::kLayerCount; ++k) {
        reset.mosaic.layers[k].on = 0;
        reset.multiLayer.layers[k].on = 0;
    }
    for (InputSource_ST &in : reset.inputs)
        in.crop.on = 0;
    // The new project's file and the live state both hold that reset configuration.
    QCOMPARE(rig.readProject(QStringLiteral("Hall.dat")), R9555ProjectFile::Write(reset));
    QCOMPARE(R9555ProjectFile::Write(rig.state), R9555ProjectFile::Write(reset));

    QCOMPARE(rig.words(), QVector<DWORD>{CmdResolution});
    // Byte 3 is function 1's resolution code 4, taken from the reset state.
    QCOMPARE(int(rig.cmds.last().bytes.at(3)), 4);
    QCOMPARE(rig.fresh.first(), qMakePair(uint(FreshFunction), uint(FreshSub100)));
    // The function refresh, a full function 1 refresh (36) and the name.
    QCOMPARE(rig.fresh.size(), 1 + 36 + 1);
    QCOMPARE(rig.fresh.last(), qMakePair(uint(FreshProject), uint(FreshProjectName)));
    QCOMPARE(rig.shownNames, QStringList{"Hall"});
    QCOMPARE(rig.state.projectName, QStringLiteral("Hall"));
    QVERIFY(!rig.analyzer.IsLoading());
}

void TestR9555Files::newProjectWithLoad()
{
    Rig rig;
    rig.state = sampleBlock(1, 100);

    rig.project(SubProjectNew, QStringList{"1", "Hall", "T"});

    // The configuration the console has goes to the processor first; the new project's
    // resolution follows the load's last command, and the inquiry closes it.
    QCOMPARE(rig.words(), QVector<DWORD>{CmdResolution});
    QVERIFY(rig.analyzer.IsLoading());
    QCOMPARE(rig.shownNames, QStringList{"Hall"});
    QCOMPARE(int(rig.state.multiLayer.layers[0].on), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!rig.analyzer.IsLoading(), kavtest::kEventuallyMs);
    // The new project's resolution comes after the crops and before the inquiry.
    QCOMPARE(rig.words().mid(1), afterWait(4, {CmdResolution}));
    QCOMPARE(rig.cmds.withCommand(CmdResolution).last().bytes,
             paramBytes(R9555Cmd::Resolution(1, 4, rig.state.multiLayer.timing)));
    // Layer 0 goes out switched on, from the configuration taken before the reset, while the
    // state's layer 0 is already off.
    QCOMPARE(rig.cmds.withCommand(CmdLayer).first().bytes.at(1) & 1, 1);
}

void TestR9555Files::openProject()
{
    Rig rig;
    rig.state = sampleBlock(0, 100);
    const R9555_MData_ST file = sampleBlock(1, 600);
    QVERIFY(rig.writeProject(QStringLiteral("Hall.dat"), R9555ProjectFile::Write(file)));

    // Open without a load ("F"): the state takes the file, with no commands.
    rig.project(SubProjectOpen, QStringList{"1", "Hall", "F"});

    QCOMPARE(R9555ProjectFile::Write(rig.state), R9555ProjectFile::Write(file));
    QCOMPARE(rig.state.projectName, QStringLiteral("Hall"));
    QCOMPARE(rig.shownNames, QStringList{"Hall"});
    // A full function 1 refresh (36) and the project name.
    QCOMPARE(rig.fresh.size(), 36 + 1);
    QVERIFY(rig.cmds.entries.isEmpty());
    QVERIFY(!rig.analyzer.IsLoading());

    // Opened with a device load and a different function: the processor is switched first.
    rig.clear();
    QVERIFY(rig.writeProject(QStringLiteral("Mosaic.dat"), R9555ProjectFile::Write(sampleBlock(0, 50))));
    rig.project(SubProjectOpen, QStringList{"1", "Mosaic", "T"});
    // The file is in function 0 and the state in function 1, so the processor is switched first.
    QCOMPARE(rig.words(), (QVector<DWORD>{CmdFunction, CmdResolution}));
    QCOMPARE(rig.progress, QStringList{kSwitching});
    QTRY_VERIFY_WITH_TIMEOUT(!rig.analyzer.IsLoading(), kavtest::kEventuallyMs);
    QCOMPARE(rig.words().mid(2), afterWait(8));

    // Opened from a page that lists a single project, still the empty file it created: that
    // one takes the configuration the console has before the other is read.
    rig.clear();
    // The state now holds the Mosaic file; the listed project must receive exactly that.
    const QByteArray live = R9555ProjectFile::Write(rig.state);
    QVERIFY(rig.writeProject(QStringLiteral("2026-12-14.dat"), QByteArray()));
    // Open Hall without a load, with the dated project as the single listed one.
    rig.project(SubProjectOpen, QStringList{"0", "Hall", "F", "2026-12-14"});
    // The empty listed project takes the live configuration before Hall is read.
    QCOMPARE(rig.readProject(QStringLiteral("2026-12-14.dat")), live);
    QCOMPARE(R9555ProjectFile::Write(rig.state), R9555ProjectFile::Write(file));
    QCOMPARE(rig.shownNames, QStringList{"Hall"});
    QVERIFY(rig.cmds.entries.isEmpty());
}

void TestR9555Files::openEmptyProject_data()
{
    QTest::addColumn<QStringList>("request");
    QTest::addColumn<bool>("send");
    QTest::addColumn<bool>("current");   // the project becomes current, untold
    // Row columns: the request list, whether it is a send, and whether the project becomes
    // current.
    QTest::newRow("opened") << QStringList{"1", "2026-12-14", "F"} << false << true;
    QTest::newRow("opened to update the processor")
        << QStringList{"1", "2026-12-14", "T"} << false << false;
    QTest::newRow("sent") << QStringList{"2026-12-14", "F"} << true << false;
}

// The dated project the page makes holds nothing: opened, it becomes current and the
// configuration stays; asked to update the processor from it, or sent, it is refused and told
// as a damaged file is, and nothing is sent.
void TestR9555Files::openEmptyProject()
{
    QFETCH(QStringList, request);
    QFETCH(bool, send);
    QFETCH(bool, current);
    Rig rig;
    rig.state = sampleBlock(0, 100);
    const QByteArray live = R9555ProjectFile::Write(rig.state);
    QVERIFY(rig.writeProject(QStringLiteral("2026-12-14.dat"), QByteArray()));

    // The same list serves as an open or a send, depending on the row.
    rig.project(send ? SubProjectSend : SubProjectOpen, request);

    QCOMPARE(R9555ProjectFile::Write(rig.state), live);
    QVERIFY(rig.cmds.entries.isEmpty());
    QVERIFY(!rig.analyzer.IsLoading());
    if (current) {
        QCOMPARE(rig.state.projectName, QStringLiteral("2026-12-14"));
        // Opened without a load, an empty project becomes current with a single name refresh and
        // no message.
        QCOMPARE(rig.fresh, Codes({{FreshProject, FreshProjectName}}));
        QVERIFY(rig.messages.isEmpty());
    } else {
        // The project name stays empty and no name is shown.
        QVERIFY(rig.state.projectName.isEmpty());
        QVERIFY(rig.shownNames.isEmpty());
        // An empty file is refused with its own reason.
        QCOMPARE(rig.messages, QStringList{kCouldNotOpen + "\nThe file is empty."});
    }
}

void TestR9555Files::unusableSingleProjectIsTold_data()
{
    QTest::addColumn<QStringList>("request");
    QTest::addColumn<bool>("folder");   // the project is a folder; otherwise the disk is full
    // New project "Fresh" with "Only" as the single listed project, no load.
    const QStringList create{"0", "Fresh", "Only", "F"};
    // Open Hall with a load, with "Only" listed.
    const QStringList open{"0", "Hall", "T", "Only"};
    QTest::newRow("new: a folder") << create << true;
    QTest::newRow("new: cannot be written") << create << false;
    QTest::newRow("open: a folder") << open << true;
    QTest::newRow("open: cannot be written") << open << false;
}

// The single listed project takes the configuration before another becomes current; when it
// can be neither read nor written, the request goes no further and the operator hears why.
void TestR9555Files::unusableSingleProjectIsTold()
{
    QFETCH(QStringList, request);
    QFETCH(bool, folder);
    Rig rig;
    rig.state = sampleBlock(0, 100);
    rig.state.projectName = QStringLiteral("Only");
    const QByteArray live = R9555ProjectFile::Write(rig.state);
    // A valid Hall file, so the open would work if "Only" could take the configuration.
    const QByteArray hall = R9555ProjectFile::Write(sampleBlock(1, 7));
    QVERIFY(rig.writeProject(QStringLiteral("Hall.dat"), hall));
    // A folder named `Only.dat` cannot be opened as a file.
    if (folder)
        QVERIFY(QDir().mkpath(rig.projectPath(QStringLiteral("Only.dat"))));
    else
        QVERIFY(rig.writeProject(QStringLiteral("Only.dat"), QByteArray()));
    {
        // `FileSizeLimit` with no argument stands in for a full disk, so the empty `Only.dat`
        // cannot be written; the limit ends at the close of this scope.
        FileSizeLimit full;
        QVERIFY(full.ok());
        // The rows tell new and open apart by the second list entry.
        const bool create = request.at(1) == QLatin1String("Fresh");
        rig.project(create ? SubProjectNew : SubProjectOpen, request);
    }

    if (folder)
        QCOMPARE(rig.messages, QStringList{kCouldNotOpen + "\nIt is not a file."});
    else
        QVERIFY2(ToldCouldNotSave(rig.messages), qPrintable(rig.messages.join('|')));
    QVERIFY(rig.cmds.entries.isEmpty());
    QVERIFY(!rig.analyzer.IsLoading());
    QVERIFY(rig.shownNames.isEmpty());
    QCOMPARE(R9555ProjectFile::Write(rig.state), live);
    // The new project's file is never created.
    QVERIFY(!QFileInfo::exists(rig.projectPath(QStringLiteral("Fresh.dat"))));
    if (!folder)
        QCOMPARE(rig.readProject(QStringLiteral("Only.dat")), QByteArray());
}

void TestR9555Files::deleteProjects()
{
    Rig rig;
    const QByteArray bytes = R9555ProjectFile::Write(sampleBlock(0, 1));
    QVERIFY(rig.writeProject(QStringLiteral("Hall.dat"), bytes));
    // A preset file, so the delete must also remove the project's preset folder.
    QVERIFY(rig.writeProject(QStringLiteral("Hall/4/1.dat"), bytes));
    QVERIFY(rig.writeProject(QStringLiteral("Other.dat"), bytes));
    // Beside the project folder, so delete all must leave it.
    QVERIFY(rig.program.write(QStringLiteral("R9555/keep.dat"), bytes));

    // Delete removes `Hall.dat` and the `Hall` folder, then asks for the current project and shows
    // it again.
    rig.project(SubProjectDelete, QStringLiteral("Hall"));
    QVERIFY(!QFileInfo::exists(rig.projectPath(QStringLiteral("Hall.dat"))));
    QVERIFY(!QFileInfo::exists(rig.projectPath(QStringLiteral("Hall"))));
    QVERIFY(QFileInfo::exists(rig.projectPath(QStringLiteral("Other.dat"))));
    QCOMPARE(rig.fresh, Codes({{FreshProject, FreshProjectAsk}, {FreshProject, FreshProjectName}}));

    // A project that is not there: nothing to remove, the same answer.
    rig.clear();
    // A missing project gives the same refreshes and no message.
    rig.project(SubProjectDelete, QStringLiteral("Gone"));
    QCOMPARE(rig.fresh, Codes({{FreshProject, FreshProjectAsk}, {FreshProject, FreshProjectName}}));

    rig.clear();
    // Delete all removes the whole project folder and carries no data.
    rig.analyzer.FreshUI(ReqProject, SubProjectDeleteAll, nullptr);
    QVERIFY(!QFileInfo::exists(rig.folder()));
    QCOMPARE(rig.program.read(QStringLiteral("R9555/keep.dat")), bytes);
    QCOMPARE(rig.fresh, Codes({{FreshProject, FreshProjectAsk}, {FreshProject, FreshProjectName}}));
    QVERIFY(rig.messages.isEmpty());
    QVERIFY(rig.cmds.entries.isEmpty());
}

void TestR9555Files::cutShortSaveChangesNothing_data()
{
    QTest::addColumn<QString>("request");
    // `rlim_t` suggests a process file-size limit; 0 stops the first byte.
    QTest::addColumn<int>("limit");   // bytes a file may grow to
    QTest::newRow("project save, 1000 bytes") << "save" << 1000;
    QTest::newRow("project save, no byte") << "save" << 0;
    QTest::newRow("preset save, 1000 bytes") << "preset" << 1000;
    // A new project with a load writes the new file before anything is sent.
    QTest::newRow("new project with a load, 1000 bytes") << "new" << 1000;
}

void TestR9555Files::cutShortSaveChangesNothing()
{
    QFETCH(QString, request);
    QFETCH(int, limit);
    Rig rig;
    rig.state = sampleBlock(0, 100);
    rig.state.projectName = QStringLiteral("Hall");
    rig.projectName = QStringLiteral("Hall");
    rig.presetFunction = 0;
    // Old files with a different marker, to check that neither is overwritten or cut short.
    const QByteArray old = R9555ProjectFile::Write(sampleBlock(0, 900));
    QVERIFY(rig.writeProject(QStringLiteral("Hall.dat"), old));
    QVERIFY(rig.writeProject(QStringLiteral("Hall/8/4.dat"), old));
    const QByteArray live = R9555ProjectFile::Write(rig.state);
    {
        // The limit applies only inside this scope, so the checks below can read the files.
        FileSizeLimit full{rlim_t(limit)};
        QVERIFY(full.ok());
        if (request == QLatin1String("save"))
            rig.project(SubProjectSave, QStringLiteral("Hall"));
        else if (request == QLatin1String("preset"))
            rig.preset(3, PresetOpInfo::Save);
        else
            rig.project(SubProjectNew, QStringList{"1", "Fresh", "T"});
    }

    // Each row is told as a failed save with a reason, sends nothing and starts no load.
    QVERIFY2(ToldCouldNotSave(rig.messages), qPrintable(rig.messages.join('|')));
    QVERIFY(rig.cmds.entries.isEmpty());
    QVERIFY(!rig.analyzer.IsLoading());
    QVERIFY(rig.shownNames.isEmpty());
    QVERIFY(!rig.fresh.contains(qMakePair(uint(FreshPreset), uint(FreshPresetMark))));
    // The preset card stays unmarked, since its file was not written.
    QCOMPARE(int(rig.state.panel.presets[3].saved), 0);
    QCOMPARE(R9555ProjectFile::Write(rig.state), live);
    QCOMPARE(rig.state.projectName, QStringLiteral("Hall"));
    QCOMPARE(rig.readProject(QStringLiteral("Hall.dat")), old);
    QCOMPARE(rig.readProject(QStringLiteral("Hall/8/4.dat")), old);
    // Nothing new is left behind, not even a temporary file.
    QCOMPARE(QDir(rig.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Hall.dat"});
    QCOMPARE(QDir(rig.projectPath(QStringLiteral("Hall/8"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{"4.dat"});
}

void TestR9555Files::failedRemovalConfirmsNothing_data()
{
    QTest::addColumn<QString>("request");
    // Relative to the project folder; empty means the project folder itself.
    QTest::addColumn<QString>("kept");   // what cannot be removed, in the project folder
    QTest::newRow("delete: the project file") << "delete" << "Hall.dat";
    QTest::newRow("delete: its presets") << "delete" << "Hall";
    QTest::newRow("delete all") << "delete all" << "";
    QTest::newRow("preset clear") << "clear" << "Hall/8/4.dat";
    QTest::newRow("preset clear all: the last file") << "clear all" << "Hall/8/20.dat";
}

void TestR9555Files::failedRemovalConfirmsNothing()
{
    QFETCH(QString, request);
    QFETCH(QString, kept);
    Rig rig;
    rig.projectName = QStringLiteral("Hall");
    rig.presetFunction = 0;
    // Presets 3 and 19 start marked, so the test can see whether a failed removal unmarks them.
    rig.state.panel.presets[3].saved = 1;
    rig.state.panel.presets[19].saved = 1;
    const QByteArray bytes = R9555ProjectFile::Write(sampleBlock(0, 1));
    // The project file and the files of function 0's presets 3 and 19.
    for (const QString &file : {QStringLiteral("Hall.dat"), QStringLiteral("Hall/8/4.dat"), QStringLiteral("Hall/8/20.dat")})
        QVERIFY(rig.writeProject(file, bytes));
    // For "delete all" the kept path is the project folder plus "/", which `cleanPath` reduces to
    // the project folder.
    const QString keptPath = QDir::cleanPath(rig.projectPath(kept));
    // Installs a `FileStore` hook that refuses to remove the kept path alone; the destructor
    // removes the hook, so later tests remove files normally.
    struct Refusal {
        explicit Refusal(const QString &path)
        {
            // Both sides are cleaned, so "a/b" and "a//b" count as the same path.
            FileStore::SetRemovalRefusal([path](const QString &p) { return QDir::cleanPath(p) == path; });
        }
        ~Refusal() { FileStore::SetRemovalRefusal(nullptr); }
    } refusal(keptPath);

    if (request == QLatin1String("delete"))
        rig.project(SubProjectDelete, QStringLiteral("Hall"));
    else if (request == QLatin1String("delete all"))
        rig.analyzer.FreshUI(ReqProject, SubProjectDeleteAll, nullptr);
    else if (request == QLatin1String("clear"))
        rig.preset(3, PresetOpInfo::Clear);
    else
        rig.preset(0, PresetOpInfo::ClearAll);

    // Nothing is confirmed, so the project page keeps the name and the cards their marks.
    QCOMPARE(rig.messages, QStringList{kCouldNotOpen});
    QVERIFY(rig.shownNames.isEmpty());
    QVERIFY(rig.cmds.entries.isEmpty());
    QVERIFY(!rig.fresh.contains(qMakePair(uint(FreshPreset), uint(FreshPresetMark))));
    // Both marks stay, even in clear all, where only the last file was refused.
    QCOMPARE(int(rig.state.panel.presets[3].saved), 1);
    QCOMPARE(int(rig.state.panel.presets[19].saved), 1);
    // The refused path is still on disk.
    QVERIFY(QFileInfo::exists(keptPath));
}

void TestR9555Files::linkedRequestDoesNothing()
{
    Rig rig;
    // A flag the requests could change, to check that they leave it alone.
    bool linked = true;
    rig.analyzer.FreshUI(ReqProject, SubProjectLinked, &linked);
    // Another subtype, one with no file action, also does nothing.
    rig.analyzer.FreshUI(ReqProject, 0x334, &linked);
    // The flag is still true, and no refresh or command followed.
    QVERIFY(linked);
    QVERIFY(rig.fresh.isEmpty());
    QVERIFY(rig.cmds.entries.isEmpty());
}

// Runs the tests without a GUI application; the included moc file supplies the meta-object code
// for the `Q_OBJECT` class above.
QTEST_GUILESS_MAIN(TestR9555Files)
#include "tst_r9555files.moc"
