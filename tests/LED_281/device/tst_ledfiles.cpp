/*
 * Tests the project and preset file requests of an LED processor's analyzer across several model
 * families. Each test builds a Rig, which owns a device made for one model, a temporary program
 * folder, and recorders wired by direct connections to the analyzer's command and refresh signals.
 * The test sends requests through FreshUI, then checks four things: the files on disk, the
 * commands sent, the refreshes the pages receive, and a dump of the device state taken before and
 * after. Helpers build the expected push order of each family and load a configuration as the
 * fakemodel processor reports it. They can also move one value to a model's limit, so the tables
 * check which files are taken and which are refused. Rig answers each FreshProjectAsk with its
 * project and tag fields, so a test sets those before any request that asks.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtTest>

#include <memory>

#include "analyze_led_mdata.h"
#include "cmdrecorder.h"
#include "filesizelimit.h"
#include "filestore.h"
#include "ledmodel.h"
#include "ledprojectfiles.h"
#include "ledstatedump.h"
#include "ledstream.h"
#include "ledtestdevices.h"
#include "tempprogramfolder.h"

using namespace LedCode;
using LedStateDump::dumpState;

// Project and preset files of an LED processor, driven through the analyzer's requests with
// stand-ins for the project page (it names the project and the model tag on FreshProjectAsk). The
// reply parser is not part of this rig: the device's state is set directly.

namespace {

using Fresh = QPair<uint, uint>;

// Packs a refresh type and sub into one pair, so recorded refreshes can be compared with QCOMPARE
// against literal lists.
Fresh F(uint type, uint sub)
{
    return qMakePair(type, sub);
}

// Everything one test needs around a single device. The constructor seeds a known state, so
// expected values such as layer 3 at Hs 300 can be written directly in the tests.
struct Rig {
    // Temporary program folder; project files live under tag/project inside it.
    TempProgramFolder program;
    // Made by MakeLedDevice for the model name; its analyzer and state are reached through it for
    // the whole test.
    std::unique_ptr<LED_MData> device;
    // Receives every SigSendCmd; each entry keeps the command code and its bytes.
    CmdRecorder cmds;
    // Every refresh the analyzer emits, in order, whatever its data.
    QVector<Fresh> fresh;
    // Only the text of refreshes whose type and sub match the profile's message pair.
    QStringList messages;
    // Project names told through FreshProjectName, in order.
    QStringList announced;
    QVector<BYTE> layerOnOff;   // OnOff of each (0, 1) refresh, in order
    QStringList layerInputs;    // the input name of each (0, 1) refresh, in order
    // Written into the ProjectInfo of each FreshProjectAsk; unsafeNamesRefused sets it to the bad
    // name under test.
    QString project = QStringLiteral("show");
    // Written as the folder on FreshProjectAsk and also used by folder() and put(), so changing it
    // moves where the rig writes and looks for files.
    QString tag = QStringLiteral("LED_281");

    explicit Rig(const QString &model = QStringLiteral("G281"))
        : device(MakeLedDevice(model))
    {
        Analyze_LED_Mdata *a = device->analyzer();
        // DirectConnection runs the slot inside the emitting call, so when request() returns,
        // every command of that request is already recorded; a queued connection would need an
        // event loop.
        QObject::connect(a, &Analyze_LED_Mdata::SigSendCmd, &cmds, &CmdRecorder::OnSendCmd,
                         Qt::DirectConnection);
        // The context object is cmds, which lives as long as the rig; the QString argument is
        // dropped.
        QObject::connect(a, &Analyze_LED_Mdata::SigFreshViewData, &cmds,
                         [this](uint t, uint s, void *d, QString) { OnFresh(t, s, d); },
                         Qt::DirectConnection);
        // Seeds every layer on, at Hs 100 times its index, 960 by 540. Layer 1 thus sits at 100
        // and layer 3 at 300, values later found in written files.
        LedState_ST &st = device->state();
        for (int i = 0; i < Led::kMaxLayers; ++i) {
            st.layers[i].OnOff = 1;
            st.layers[i].Hs = WORD(100 * i);
            st.layers[i].Hact = 960;
            st.layers[i].Vact = 540;
        }
        for (auto &c : st.captions)
            c.OnOff = 1;
        // Each input record names its own index, so a record id past the model's count stands out
        // only when Apply moves it.
        for (int k = 0; k < Led::kMaxInputs; ++k)
            st.inputs[k].id = k;
        // Output 1920 by 1080. These words travel little-endian, so pushes that carry them begin
        // with bytes 0x80 0x07 0x38 0x04.
        st.outputWords[0] = 1920;
        st.outputWords[1] = 1080;
        st.outputWords[2] = 7;
        st.outputWords[3] = 99;
    }

    // Records the refresh. The project question is the one refresh it answers: it writes into the
    // analyzer's ProjectInfo the name and folder the analyzer then uses.
    void OnFresh(uint t, uint s, void *d)
    {
        fresh << F(t, s);
        if (t == FreshProject && s == FreshProjectAsk) {
            static_cast<ProjectInfo *>(d)->name = project;
            static_cast<ProjectInfo *>(d)->folder = tag;
        } else if (t == FreshProject && s == FreshProjectName) {
            announced << static_cast<ProjectInfo *>(d)->name;
        } else if (t == device->profile().messageType && s == device->profile().messageSub) {
            messages << *static_cast<QString *>(d);
        } else if (t == FreshLayer && s == FreshLayerInfo) {
            // Both layer lists grow once per layer refresh, so their sizes equal the number of
            // layers the pages were told of.
            layerOnOff << static_cast<LayerInfo_ST *>(d)->OnOff;
            layerInputs << static_cast<LayerInfo_ST *>(d)->inputStr;
        }
    }

    // Passes the data pointer straight to FreshUI; the caller's object must outlive the call,
    // which the helpers below ensure by passing locals.
    void request(uint type, uint sub, void *data) { device->analyzer()->FreshUI(type, sub, data); }
    // The index is zero-based while the files are numbered from one: preset 3 is written as
    // preset/4.dat.
    void preset(int index, int op)
    {
        PresetOp_ST rec{index, op};
        request(ReqPreset, 0, &rec);
    }
    // The request takes a void pointer, so a local copy is passed rather than the caller's const
    // list.
    void list(uint sub, const QStringList &l)
    {
        QStringList copy = l;
        request(ReqProject, sub, &copy);
    }
    void name(uint sub, const QString &n)
    {
        QString copy = n;
        request(ReqProject, sub, &copy);
    }

    // For example <program>/LED_281/project; a changed tag changes it.
    QString folder() const { return program.path() + QLatin1Char('/') + tag + "/project"; }
    QString path(const QString &relative) const { return folder() + QLatin1Char('/') + relative; }
    QByteArray fileOf(const LedState_ST &s) const { return LedStream::Write(device->profile(), s); }
    // Returns the write's result so a test can QVERIFY that its setup file exists.
    bool put(const QString &relative, const QByteArray &bytes) const
    {
        return program.write(tag + "/project/" + relative, bytes);
    }
    // A missing or unreadable file only logs a warning and returns a default-built state, so the
    // checks that follow fail instead.
    LedState_ST read(const QString &relative) const
    {
        LedState_ST s;
        QFile f(path(relative));
        if (!f.open(QIODevice::ReadOnly) || !LedStream::Read(device->profile(), f.readAll(), s))
            qWarning() << "unreadable" << relative;
        return s;
    }
    // Empties the recorders only; the device state and the files on disk stay as they are.
    void clear()
    {
        cmds.clear();
        fresh.clear();
        messages.clear();
        announced.clear();
        layerOnOff.clear();
        layerInputs.clear();
    }
};

// The one message a failed write leaves: that the file could not be saved, and why.
bool ToldCouldNotSave(const QStringList &messages)
{
    // The \S demands a reason right after the colon, and the size check demands that no other
    // message came with it.
    static const QRegularExpression told(QStringLiteral("^Could not save the file: \\S"));
    return messages.size() == 1 && told.match(messages.first()).hasMatch();
}

// Drops the bytes and keeps the command codes in send order, so whole pushes compare as lists.
QVector<DWORD> Commands(const CmdRecorder &r)
{
    QVector<DWORD> out;
    for (const auto &e : r.entries)
        out << e.command;
    return out;
}

// The push of a whole configuration to a device with `inputs` inputs, in order; `tail` are
// the commands after the inputs' EDID.
QVector<DWORD> PushOrder(int inputs, const QVector<DWORD> &tail = {0x110, 0x10C}, int layers = 4)
{
    QVector<DWORD> out;
    for (int i = 0; i < layers; ++i) {
        // Every layer sends four commands. 0x10B, the mosaic command in pushFollowsProfileSteps,
        // is added for the first two layers only.
        out << 0x101 << 0x102 << 0x100 << 0x104;
        if (i < 2)
            out << 0x10B;
    }
    // Two commands for each of three captions, 0x22 being the caption switch.
    for (int c = 0; c < 3; ++c)
        out << 0x20 << 0x22;
    // One 0x106 (EDID) per input, after all layers and captions.
    for (int k = 0; k < inputs; ++k)
        out << 0x106;
    return out + tail;
}

// The push of each family, by its profile's name.
QVector<DWORD> PushOf(const QString &model)
{
    if (model == QLatin1String("152s"))
        return PushOrder(6, {0x10C});
    if (model == QLatin1String("G481"))
        return PushOrder(9, {0x110});
    if (model == QLatin1String("285"))
        return PushOrder(5, {0x10C}, 6);
    return PushOrder(model == QLatin1String("GX81") ? 9 : 8);
}

// The fake processor's model of each family the tables name.
const fakemodel::led::Family &FakeOf(const QString &model)
{
    namespace fake = fakemodel::led;
    const struct {
        const char *model;
        const fake::Family &(*family)();
    } rows[] = {{"G281", fake::led281}, {"GX81", fake::led281Nine}, {"152s", fake::led152s},
                {"G481", fake::ledG481}, {"285", fake::led285}, {"335", fake::led335plusB},
                {"256", fake::led256}};
    for (const auto &row : rows) {
        if (model == QLatin1String(row.model))
            return row.family();
    }
    // qFatal ends the run, so a name missing from the table stops the test binary instead of
    // returning a bad reference.
    qFatal("tst_ledfiles: no fake processor model for \"%s\"", qPrintable(model));
}

// The rig's device takes what the fake processor of its model reports when inquired: a
// configuration as a processor of the model keeps it.
void TakeReport(Rig &rig, const QString &model)
{
    const fakemodel::led::Device processor(FakeOf(model));
    // The report's debug lines say nothing here, and would crowd out the test's own output.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &) {});
    // The guard puts the previous handler back on every exit from this function, so the silence
    // covers only the report.
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    for (const fakemodel::Reply &r : processor.report()) {
        // With truncation on, params shorter than Wire::kParamLen are filled with 0x55 bytes and
        // longer ones are cut. The analyzer always gets exactly kParamLen bytes.
        QByteArray p = r.params.leftJustified(Wire::kParamLen, char(0x55), true);
        rig.device->analyzer()->SetAnalyzeMachineData(reinterpret_cast<BYTE *>(p.data()),
                                                      r.command, p.size(), rig.device->GetIp());
    }
    // Clears what the report produced, so a test sees only what its own request causes.
    rig.clear();
}

// One value of a configuration moved to the edge of what the model holds, or past it.
enum class Change {
    None,
    LastInputOnALayer,     // the last layer shows the model's last input
    LayerInputPast,        // the last layer shows the input after the model's last
    InputIdPast,           // the last input record (its EDID) names an input past the model's
    InputIdNegative,
    MosaicLayerPast,       // a mosaic (an input's window, where windows go by input) names a
                           // layer (an input) past the model's
    LayerWindowPast,       // layer 0 at 50000 and 16000 wide
    LayerHeightPast,       // layer 0 at 7269 and 60000 high
    LayerLeftOfOutput,     // layer 0 at 65319: 217 left of the output where positions travel
                           // with the offset, past the canvas where they do not
    ZoomPast,              // layer 0's zoom window ends past 16 bits
    MosaicWindowPast,      // a mosaic (an input's window) ends past 16 bits
    CaptionWordPast,       // caption 2 at 70000
    CaptionEndsPast,       // caption 1 at 65000 and 600 high
    CaptionSpeedPast,      // caption 0 at speed 256
    CaptionImageNegative,  // caption 0's image -1 wide
    LayerAsWideAsOutput,   // layer 0 at 0, the output's width
    LayerPastOutput,       // layer 0 at 1, the output's width: its last column past the output
    LayerWiderThanOutput,  // layer 0 at 0, 62400 wide
    CaptionAsWideAsOutput, // caption 0 at 0, the output's width
    CaptionWiderThanOutput, // caption 0 at 0, 63360 wide
    CaptionBelowOutput,    // caption 0 on the output's last row, 8 high
    CaptionTooTall         // caption 0 129 high
};

// Edits the state in place for one Change. Indices come from the profile's file record, so the
// last layer and last input record depend on the model.
void Apply(Change change, const LedProfile &profile, LedState_ST &s)
{
    const Led::FileRecord &f = profile.file;
    LayerData_ST &first = s.layers[0];
    LayerData_ST &last = s.layers[f.layers - 1];
    // Models whose files keep pictures per input use input 1's window as the mosaic; the others
    // use layer 1's parameters.
    LayerParam_ST &mosaic = f.inputPictures ? s.inputs[1].window : s.layers[1].param;
    switch (change) {
    case Change::None:
        break;
    case Change::LastInputOnALayer:
        // The last valid input. With eight inputs this is 7, which every model must still take.
        last.inputEm = DWORD(profile.inputs - 1);
        break;
    case Change::LayerInputPast:
        // With eight inputs this is 8, the first index past the model's.
        last.inputEm = DWORD(profile.inputs);
        break;
    case Change::InputIdPast:
        // The last input record the file holds is renamed to the first input past the model.
        s.inputs[f.inputs - 1].id = profile.inputs;
        break;
    case Change::InputIdNegative:
        s.inputs[0].id = -1;
        break;
    case Change::MosaicLayerPast:
        // The first index past the model's, counted in inputs or in layers depending on how the
        // file keeps mosaics.
        mosaic.layerId = f.inputPictures ? profile.inputs : profile.layers;
        break;
    case Change::LayerWindowPast:
        // 50000 + 16000 = 66000, past the 65535 a 16-bit word holds.
        first.Hs = 50000;
        first.Hact = 16000;
        break;
    case Change::LayerHeightPast:
        // 7269 + 60000 = 67269, past 65535.
        first.Vs = 7269;
        first.Vact = 60000;
        break;
    case Change::LayerLeftOfOutput:
        first.Hs = 65319;
        first.Hact = 1920;
        break;
    case Change::ZoomPast:
        // The zoom window ends at 65000 + 1000 = 66000.
        first.zoom_Hs = 65000;
        first.zoom_hact = 1000;
        break;
    case Change::MosaicWindowPast:
        // The mosaic ends at 65000 + 1000 = 66000.
        mosaic.Vpos = 65000;
        mosaic.Vact = 1000;
        break;
    case Change::CaptionWordPast:
        // 70000 itself does not fit in 16 bits.
        s.captions[2].HS = 70000;
        break;
    case Change::CaptionEndsPast:
        // The caption ends at 65000 + 600 = 65600.
        s.captions[1].VS = 65000;
        s.captions[1].Height = 600;
        break;
    case Change::CaptionSpeedPast:
        // One past the 255 a byte holds.
        s.captions[0].speed = 256;
        break;
    case Change::CaptionImageNegative:
        s.captions[0].W = -1;
        break;
    case Change::LayerAsWideAsOutput:
    case Change::LayerPastOutput:
        // With the output 1920 wide, Hs 0 ends on column 1919, inside the output; Hs 1 ends on
        // column 1920, one past it.
        first.Hs = change == Change::LayerPastOutput ? 1 : 0;
        first.Hact = s.outputWords[0];
        break;
    case Change::LayerWiderThanOutput:
        first.Hs = 0;
        first.Hact = 62400;
        break;
    case Change::CaptionAsWideAsOutput:
    case Change::CaptionWiderThanOutput:
        s.captions[0].HS = 0;
        // Width equal to the output is taken by every model; 63360 is refused by every model, per
        // the table.
        s.captions[0].Width = change == Change::CaptionWiderThanOutput ? 63360 : s.outputWords[0];
        break;
    case Change::CaptionBelowOutput:
        // With 1080 rows, VS is 1079, and 8 rows from there reach row 1086.
        s.captions[0].VS = s.outputWords[1] - 1;
        s.captions[0].Height = 8;
        break;
    case Change::CaptionTooTall:
        // The image height H is set with Height, so both say 129.
        s.captions[0].VS = 0;
        s.captions[0].Height = 129;
        s.captions[0].H = 129;
        break;
    }
}

// The log line of a file refused for a value its model cannot hold.
const QRegularExpression kRefusedValues(
    QStringLiteral("^Could not open file for reading .*(in the file|does not lie|reaches past)"));

// The message a refused file leaves: that it could not be opened, and why.
bool ToldRefused(const QStringList &messages, const QString &why = QString())
{
    // An empty why matches any reason, because every string ends with the empty string.
    static const QRegularExpression told(QStringLiteral("^Could not open file\n\\S"));
    return messages.size() == 1 && told.match(messages.first()).hasMatch()
        && messages.first().endsWith(why);
}

// The families whose files the tables read, by the names ledtestdevices.h gives them.
const char *const kFileFamilies[] = {"G281", "GX81", "152s", "G481", "285", "335", "256"};

// Every file below the program folder, relative to it.
QStringList Tree(const QString &root)
{
    // AllEntries lists folders as well as files, and Hidden adds dot entries, so a stray folder or
    // hidden temporary also changes the result. Sorting makes the comparison independent of
    // iteration order.
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

} // namespace

// Both types are used as QTest columns, which QFETCH can only do for registered metatypes.
Q_DECLARE_METATYPE(QVector<Led::PushStep>)
Q_DECLARE_METATYPE(Change)

class TestLedFiles : public QObject
{
    Q_OBJECT
private slots:
    void presetSaveWritesFileSetsFlagAndCommands_data();
    void presetSaveWritesFileSetsFlagAndCommands();
    void presetIndexOutOfRangeOnlyAsks_data();
    void presetIndexOutOfRangeOnlyAsks();
    void presetClearAllOverTheFamilysPresets_data();
    void presetClearAllOverTheFamilysPresets();
    void presetRestoreRefusesBadFile_data();
    void presetRestoreRefusesBadFile();
    void presetRestorePushesAndStores_data();
    void presetRestorePushesAndStores();
    void presetRestoreLeavesG481StateAlone();
    void presetSaveFailureKeepsFlag_data();
    void presetSaveFailureKeepsFlag();
    void presetClearFailureKeepsFlag_data();
    void presetClearFailureKeepsFlag();
    void newProjectWritesCopyWithLayersOff();
    void newProjectTurnsLiveStateOff_data();
    void newProjectTurnsLiveStateOff();
    void newProjectFillsTheOnlyEmptyProjectFirst();
    void newProjectRefusesNameInAnyCase();
    void unusableOnlyProjectStopsNewAndOpen_data();
    void unusableOnlyProjectStopsNewAndOpen();
    void openPushesInOrder_data();
    void openPushesInOrder();
    void openEmptyProjectKeepsState();
    void openOrSendRefusesBadFile_data();
    void openOrSendRefusesBadFile();
    void sendTouchesNeitherStateNorPages();
    void deleteRemovesPresetsWithProject();
    void unsafeNamesRefused_data();
    void unsafeNamesRefused();
    void failedSaveLeavesOldFileWhole();
    void pushFollowsProfileSteps_data();
    void pushFollowsProfileSteps();
    void pushOfFamily_data();
    void pushOfFamily();
    void replayGivesThePagesTheStateOnly_data();
    void replayGivesThePagesTheStateOnly();
    void fileValuesTheModelCannotHoldAreRefused_data();
    void fileValuesTheModelCannotHoldAreRefused();
    void damagedFileOfTheRightLengthIsRefused_data();
    void damagedFileOfTheRightLengthIsRefused();
};

// Each model must write the file, set the flag and send its own preset commands; only G281 also
// asks for the flags afterwards (0x604).
void TestLedFiles::presetSaveWritesFileSetsFlagAndCommands_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QVector<DWORD>>("commands");
    QTest::newRow("LED_281: the flags asked after") << "G281" << QVector<DWORD>{0x105, 0x604};
    QTest::newRow("LED_152s") << "152s" << QVector<DWORD>{0x105};
    QTest::newRow("G481") << "G481" << QVector<DWORD>{0x105};
    QTest::newRow("LED_285") << "285" << QVector<DWORD>{0x105};
}

// Saves preset 3 of the rig's own state and checks the three effects together.
void TestLedFiles::presetSaveWritesFileSetsFlagAndCommands()
{
    QFETCH(QString, model);
    QFETCH(QVector<DWORD>, commands);
    Rig rig(model);
    rig.preset(3, PresetOp_ST::Save);

    // Preset 3 is stored as 4.dat; layer 1's Hs of 100 comes from the Rig constructor.
    LedState_ST saved = rig.read("show/preset/4.dat");
    QCOMPARE(saved.layers[1].Hs, WORD(100));
    QCOMPARE(rig.device->state().presetValid[3], BYTE(1));
    QCOMPARE(Commands(rig.cmds), commands);
    // Every command of the save carries the same leading bytes, which name preset 3.
    for (const auto &e : rig.cmds.entries)
        QCOMPARE(e.bytes, TestBytes::Head({0, 3}));
}

// Each index is the first one past the family's preset count: 20 for the twenty-preset families,
// 10 for the ten-preset ones.
void TestLedFiles::presetIndexOutOfRangeOnlyAsks_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("index");
    QTest::newRow("LED_281, 20") << "G281" << 20;
    QTest::newRow("LED_152s, 10") << "152s" << 10;
    QTest::newRow("G481, 20") << "G481" << 20;
    QTest::newRow("LED_285, 10") << "285" << 10;
}

// For each of save, load on device and load from file, an out-of-range index only asks for the
// project and sends nothing.
void TestLedFiles::presetIndexOutOfRangeOnlyAsks()
{
    QFETCH(QString, model);
    QFETCH(int, index);
    Rig rig(model);
    for (int op : {PresetOp_ST::Save, PresetOp_ST::LoadOnDevice, PresetOp_ST::LoadFromFile}) {
        rig.clear();
        rig.preset(index, op);
        QCOMPARE(rig.fresh, QVector<Fresh>{F(FreshProject, FreshProjectAsk)});
        QCOMPARE(rig.cmds.count(), 0);
    }
    // The file that index would map to, e.g. 21.dat for index 20, must not have been made by the
    // save.
    QVERIFY(!QFileInfo::exists(rig.path(QStringLiteral("show/preset/%1.dat").arg(index + 1))));
}

void TestLedFiles::presetClearAllOverTheFamilysPresets_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("presets");
    QTest::newRow("LED_281") << "G281" << 20;
    QTest::newRow("LED_152s") << "152s" << 10;
    QTest::newRow("G481") << "G481" << 20;
    QTest::newRow("LED_285") << "285" << 10;
}

// Twenty-one preset files exist, one more than any family holds. Clear all must remove exactly the
// family's range and leave the rest.
void TestLedFiles::presetClearAllOverTheFamilysPresets()
{
    QFETCH(QString, model);
    QFETCH(int, presets);
    Rig rig(model);
    for (int n = 1; n <= 21; ++n)
        QVERIFY(rig.put(QStringLiteral("show/preset/%1.dat").arg(n), "x"));

    rig.preset(0, PresetOp_ST::ClearAll);

    QStringList kept;
    // For G281 with 20 presets only 21.dat stays; for 152s, 11.dat through 21.dat stay.
    for (int n = presets + 1; n <= 21; ++n)
        kept << QStringLiteral("%1.dat").arg(n);
    QStringList left = QDir(rig.path("show/preset")).entryList(QDir::Files);
    // QDir sorts names as text, putting 10.dat before 2.dat, so the list is re-sorted by number
    // before comparing.
    std::sort(left.begin(), left.end(), [](const QString &a, const QString &b) {
        return a.section('.', 0, 0).toInt() < b.section('.', 0, 0).toInt();
    });
    QCOMPARE(left, kept);
}

void TestLedFiles::presetRestoreRefusesBadFile_data()
{
    // Sizes around the 902 bytes a G281 file holds: none, zero, one short and one long.
    QTest::addColumn<int>("size");   // -1: no file
    QTest::addColumn<QString>("why");
    QTest::newRow("missing") << -1 << "The file is not there.";
    QTest::newRow("empty") << 0 << "The file is empty.";
    QTest::newRow("one byte short") << 901 << "The file holds 901 bytes; a LED_281 file holds 902.";
    QTest::newRow("one byte long") << 903 << "The file holds 903 bytes; a LED_281 file holds 902.";
}

// A preset file of the wrong size must leave one message with the reason, send nothing, tell no
// layer and keep the state.
void TestLedFiles::presetRestoreRefusesBadFile()
{
    QFETCH(int, size);
    QFETCH(QString, why);
    Rig rig;
    if (size >= 0)
        QVERIFY(rig.put("show/preset/2.dat", rig.fileOf(LedState_ST()).leftJustified(size, 0, true)));
    const QStringList before = dumpState(rig.device->state());

    // Preset 1 reads 2.dat.
    rig.preset(1, PresetOp_ST::LoadFromFile);

    QCOMPARE(rig.messages, QStringList{"Could not open file\n" + why});
    QCOMPARE(rig.cmds.count(), 0);
    QCOMPARE(rig.layerOnOff.size(), 0);
    QCOMPARE(dumpState(rig.device->state()), before);
}

void TestLedFiles::presetRestorePushesAndStores_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QVector<DWORD>>("expected");
    // G281 with eight inputs: one flag inquiry, the 34-command push, the preset command and
    // another inquiry, 37 in all.
    QTest::newRow("LED_281: the flags asked by the page push and after")
        << "G281" << (QVector<DWORD>{0x604} + PushOrder(8) + QVector<DWORD>{0x105, 0x604});
    QTest::newRow("LED_152s: 31 commands and the preset command")
        << "152s" << (PushOf("152s") + QVector<DWORD>{0x105});
    QTest::newRow("LED_285: the flags asked by the page push, 38 commands, the preset command")
        << "285" << (QVector<DWORD>{0x604} + PushOf("285") + QVector<DWORD>{0x105});
}

// Restoring preset 5 from 6.dat pushes the file, stores it in the device state and ends with the
// preset command naming preset 5.
void TestLedFiles::presetRestorePushesAndStores()
{
    QFETCH(QString, model);
    QFETCH(QVector<DWORD>, expected);
    Rig rig(model);
    LedState_ST stored = rig.device->state();
    stored.layers[2].Hs = 12;
    QVERIFY(rig.put("show/preset/6.dat", rig.fileOf(stored)));

    rig.preset(5, PresetOp_ST::LoadFromFile);

    QCOMPARE(rig.device->state().layers[2].Hs, WORD(12));
    QCOMPARE(Commands(rig.cmds), expected);
    // The last 0x105 is the preset command, wherever the push puts it within the list.
    const int preset = expected.lastIndexOf(0x105);
    QCOMPARE(rig.cmds.entries[preset].bytes, TestBytes::Head({0, 5}));
}

// A G481 restore shows the file on the pages and sends it to the device; the device's state
// waits for the device's own reports.
void TestLedFiles::presetRestoreLeavesG481StateAlone()
{
    // Inputs 0 and 7 are given kinds, so the layer refreshes can be checked by input name.
    Rig rig(QStringLiteral("G481"));
    QVERIFY(rig.device->analyzer()->SetInputKind(0, 0));   // DVI-1
    QVERIFY(rig.device->analyzer()->SetInputKind(7, 7));   // DP-1
    LedState_ST stored = rig.device->state();
    stored.layers[2].Hs = 1234;
    stored.layers[0].OnOff = 0;
    // Layer 1 moves to input 7 in the file; the device's state keeps its own inputs.
    stored.layers[1].inputEm = 7;
    stored.B_GenLockMode = 2;
    stored.B_FreDoubl = 1;
    QVERIFY(rig.put("show/preset/6.dat", rig.fileOf(stored)));
    const QStringList before = dumpState(rig.device->state());

    rig.preset(5, PresetOp_ST::LoadFromFile);

    // 34 push commands plus the preset command make the 35 checked next. Entry 33 is the last push
    // command, 0x110, carrying the genlock mode 2 and double 1 from the file.
    QCOMPARE(Commands(rig.cmds), PushOf("G481") + QVector<DWORD>{0x105});
    QCOMPARE(rig.cmds.count(), 35);
    QCOMPARE(rig.cmds.entries[33].bytes, TestBytes::Head({2, 1}));
    QCOMPARE(rig.cmds.last().bytes, TestBytes::Head({0, 5}));
    // Layer 0 is off in the file and the others on, so the pages see the file, not the device.
    QCOMPARE(rig.layerOnOff, (QVector<BYTE>{0, 1, 1, 1}));
    // The layers are told with the restored layers' inputs, not the ones the device still
    // shows.
    QCOMPARE(rig.layerInputs, (QStringList{"DVI-1", "DP-1", "DVI-1", "DVI-1"}));
    // The device state stays as it was before the restore.
    QCOMPARE(dumpState(rig.device->state()), before);
}

void TestLedFiles::presetSaveFailureKeepsFlag_data()
{
    // Two ways to make a save fail: a plain file where the preset folder must go, or a write under
    // a size limit.
    QTest::addColumn<bool>("folderIsFile");
    QTest::newRow("preset folder is a file") << true;
    QTest::newRow("write fails") << false;
}

// A failed save must clear preset 3's flag, leave one save message with a reason, refresh the
// preset flags last, send nothing and leave no 4.dat.
void TestLedFiles::presetSaveFailureKeepsFlag()
{
    QFETCH(bool, folderIsFile);
    Rig rig;
    if (folderIsFile) {
        QVERIFY(rig.put("show/preset", "not a folder"));
        rig.preset(3, PresetOp_ST::Save);
    } else {
        // While the limit object lives, writes fail as on a full disk; ok() confirms the limit
        // took effect.
        FileSizeLimit limit;
        QVERIFY(limit.ok());
        rig.preset(3, PresetOp_ST::Save);
    }

    QCOMPARE(rig.device->state().presetValid[3], BYTE(0));
    QVERIFY2(ToldCouldNotSave(rig.messages), qPrintable(rig.messages.join('|')));
    QCOMPARE(rig.fresh.last(), F(FreshPresetFlags, FreshSub0));
    QCOMPARE(rig.cmds.count(), 0);
    QVERIFY(!QFileInfo::exists(rig.path("show/preset/4.dat")));
}

void TestLedFiles::presetClearFailureKeepsFlag_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("kept");   // the preset whose file cannot be removed
    // Each family with its preset count, so the clear-all row can refuse the last file in range.
    const QVector<QPair<QString, int>> families{
        {"G281", 20}, {"152s", 10}, {"G481", 20}, {"285", 10}, {"256", 10}};
    for (const auto &f : families) {
        const QByteArray model = f.first.toLatin1();
        // Clear acts on preset 3; clear all with count 20 keeps preset 19, i.e. 20.dat.
        QTest::addRow("%s: clear", model.constData()) << f.first << int(PresetOp_ST::Clear) << 3;
        QTest::addRow("%s: clear all, the last file", model.constData())
            << f.first << int(PresetOp_ST::ClearAll) << f.second - 1;
    }
}

// A preset file that stays is not confirmed as cleared: the processor keeps the preset, the
// card gets its mark back and the operator hears of it.
void TestLedFiles::presetClearFailureKeepsFlag()
{
    QFETCH(QString, model);
    QFETCH(int, op);
    QFETCH(int, kept);
    Rig rig(model);
    LedState_ST &st = rig.device->state();
    st.presetValid[3] = 1;
    st.presetValid[kept] = 1;
    // For clear, kept is 3, so both loops name 4.dat and one file is written.
    for (int n : {4, kept + 1})
        QVERIFY(rig.put(QStringLiteral("show/preset/%1.dat").arg(n), "x"));
    // Both sides of the refusal's comparison go through cleanPath, so separators or dots in the
    // analyzer's path do not break the match.
    const QString keptPath = QDir::cleanPath(rig.path(QStringLiteral("show/preset/%1.dat").arg(kept + 1)));
    // Installs the refusal for the test's length; the destructor removes it, so later tests can
    // delete files again.
    struct Refusal {
        explicit Refusal(const QString &path)
        {
            FileStore::SetRemovalRefusal([path](const QString &p) { return QDir::cleanPath(p) == path; });
        }
        ~Refusal() { FileStore::SetRemovalRefusal(nullptr); }
    } refusal(keptPath);

    // Clear is aimed at preset 3; clear all starts from index 0.
    rig.preset(op == PresetOp_ST::Clear ? 3 : 0, op);

    QCOMPARE(rig.messages, QStringList{"Could not open file"});
    QCOMPARE(rig.cmds.count(), 0);
    QCOMPARE(rig.fresh.last(), F(FreshPresetFlags, FreshSub0));
    QCOMPARE(st.presetValid[3], BYTE(1));
    QCOMPARE(st.presetValid[kept], BYTE(1));
    QVERIFY(QFileInfo::exists(keptPath));
}

// A new G281 project is written with every layer and caption off while the device state keeps its
// layers on. The pages and later replays are told the layers off.
void TestLedFiles::newProjectWritesCopyWithLayersOff()
{
    Rig rig;
    // "F" declines sending the old configuration first.
    rig.list(ReqProjectNew, {"1", "fresh", "F"});

    LedState_ST file = rig.read("fresh.dat");
    for (int i = 0; i < 4; ++i)
        QCOMPARE(file.layers[i].OnOff, BYTE(0));
    for (int c = 0; c < 3; ++c)
        QCOMPARE(file.captions[c].OnOff, BYTE(0));
    // 300 is layer 3's Hs from the Rig constructor; the copy keeps positions and changes only the
    // switches.
    QCOMPARE(file.layers[3].Hs, WORD(300));
    QCOMPARE(rig.layerOnOff, (QVector<BYTE>{0, 0, 0, 0}));
    // Only the preset-flag inquiry of the page push; nothing of the configuration.
    QCOMPARE(Commands(rig.cmds), QVector<DWORD>{0x604});
    QCOMPARE(rig.device->state().layers[0].OnOff, BYTE(1));
    QCOMPARE(rig.announced, QStringList{"fresh"});

    // A page built afterwards is told the layers off, as the pages were, not as the device's
    // state keeps them. The project page made the confirmed project current.
    rig.clear();
    // Rig answers the next project question with the new name, as the project page would after
    // confirming it.
    rig.project = QStringLiteral("fresh");
    rig.device->analyzer()->ReplayState();
    QCOMPARE(rig.layerOnOff, (QVector<BYTE>{0, 0, 0, 0}));
    QCOMPARE(rig.announced, QStringList{"fresh"});
    QCOMPARE(rig.cmds.count(), 0);
}

void TestLedFiles::newProjectTurnsLiveStateOff_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QVector<DWORD>>("asked");   // what the page push asks of the device
    // Rows cover sending first ("T") or not ("F"). Only 285 asks for the flags in its page push.
    QTest::newRow("LED_152s, sent first") << "152s" << "T" << QVector<DWORD>{};
    QTest::newRow("LED_152s, not sent") << "152s" << "F" << QVector<DWORD>{};
    QTest::newRow("G481, sent first") << "G481" << "T" << QVector<DWORD>{};
    QTest::newRow("LED_285, sent first") << "285" << "T" << QVector<DWORD>{0x604};
    QTest::newRow("LED_285, not sent") << "285" << "F" << QVector<DWORD>{0x604};
}

// The old configuration goes to the device first when asked; then the device's own state
// takes every layer and caption off, and the new file and the pages get that state.
void TestLedFiles::newProjectTurnsLiveStateOff()
{
    QFETCH(QString, model);
    QFETCH(QString, answer);
    QFETCH(QVector<DWORD>, asked);
    Rig rig(model);
    const int layers = rig.device->profile().layers;
    rig.list(ReqProjectNew, {"1", "fresh", answer});

    // With "T" the family's whole push comes first; with "F" only the inquiry column is expected.
    const QVector<DWORD> pushed = answer == "T" ? PushOf(model) : QVector<DWORD>();
    QCOMPARE(Commands(rig.cmds), pushed + asked);
    if (!pushed.isEmpty())
        QCOMPARE(rig.cmds.entries[0].bytes.left(2), QByteArray("\x00\x01", 2));
    const LedState_ST &st = rig.device->state();
    for (int i = 0; i < layers; ++i)
        QCOMPARE(st.layers[i].OnOff, BYTE(0));
    for (int c = 0; c < 3; ++c)
        QCOMPARE(st.captions[c].OnOff, BYTE(0));
    // Layer 3's Hs of 300 survives in the live state; only the switches change.
    QCOMPARE(st.layers[3].Hs, WORD(300));
    LedState_ST file = rig.read("fresh.dat");
    QCOMPARE(file.layers[0].OnOff, BYTE(0));
    QCOMPARE(file.layers[layers - 1].OnOff, BYTE(0));
    QCOMPARE(file.layers[3].Hs, WORD(300));
    // One refresh per layer of the model, all off.
    QCOMPARE(rig.layerOnOff, QVector<BYTE>(layers, 0));
    QCOMPARE(rig.announced, QStringList{"fresh"});
    // The pages hear of it after the device.
    const int firstLayer = rig.fresh.indexOf(F(FreshLayer, FreshLayerInfo));
    QVERIFY(firstLayer > rig.fresh.indexOf(F(rig.device->profile().messageType,
                                               rig.device->profile().progressSub)));
}

// The only listed project, first.dat, is empty. It takes the current configuration with layers on
// before second.dat is made with them off.
void TestLedFiles::newProjectFillsTheOnlyEmptyProjectFirst()
{
    Rig rig;
    QVERIFY(rig.put("first.dat", QByteArray()));
    rig.list(ReqProjectNew, {"0", "second", "first", "F"});

    QCOMPARE(rig.read("first.dat").layers[0].OnOff, BYTE(1));
    QCOMPARE(rig.read("second.dat").layers[0].OnOff, BYTE(0));
}

// SHOW clashes with an existing Show.dat even though the case differs. Nothing is written, sent or
// replaced.
void TestLedFiles::newProjectRefusesNameInAnyCase()
{
    Rig rig;
    const QByteArray old = rig.fileOf(LedState_ST());
    QVERIFY(rig.put("Show.dat", old));
    rig.list(ReqProjectNew, {"1", "SHOW", "T"});

    QCOMPARE(rig.messages, QStringList{"Could not open file"});
    QCOMPARE(rig.cmds.count(), 0);
    QCOMPARE(QDir(rig.folder()).entryList(QDir::Files), QStringList{"Show.dat"});
    // The old file's bytes are unchanged.
    QCOMPARE(rig.program.read(rig.tag + "/project/Show.dat"), old);
}

void TestLedFiles::unusableOnlyProjectStopsNewAndOpen_data()
{
    QTest::addColumn<uint>("sub");
    QTest::addColumn<QString>("only");      // what the only listed project's file is
    QTest::addColumn<QString>("warning");   // the log line, at warning level
    // Three rows each for new and open: the only project missing, a folder in its place, or an
    // empty file that cannot be written.
    for (uint sub : {uint(ReqProjectNew), uint(ReqProjectOpen)}) {
        const char *request = sub == ReqProjectNew ? "new" : "open";
        QTest::addRow("%s: missing", request) << sub << "missing"
                                              << "^Failed to open file: \\S";
        QTest::addRow("%s: a folder", request) << sub << "folder"
                                               << "^Failed to open file: \\S";
        // Empty, so it takes the configuration, but the disk is full.
        QTest::addRow("%s: cannot be written", request)
            << sub << "unwritable" << "^Failed to switch to writing mode: (?!.*first\\.dat)\\S";
    }
}

// The only listed project takes the configuration before another becomes current; when it
// cannot be read or written, neither the new project nor the opened one goes ahead, and the
// operator hears of it.
void TestLedFiles::unusableOnlyProjectStopsNewAndOpen()
{
    QFETCH(uint, sub);
    QFETCH(QString, only);
    QFETCH(QString, warning);
    Rig rig;
    LedState_ST stored = rig.device->state();
    stored.layers[1].Hs = 1234;
    // For open, second.dat is the project to open, with layer 1 at 1234.
    if (sub == ReqProjectOpen)
        QVERIFY(rig.put("second.dat", rig.fileOf(stored)));
    if (only == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(rig.path("first.dat")));
    else if (only == QLatin1String("unwritable"))
        QVERIFY(rig.put("first.dat", QByteArray()));
    const QStringList before = dumpState(rig.device->state());
    const QByteArray second = rig.program.read(rig.tag + "/project/second.dat");

    // The warning must appear during the request; ignoreMessage also keeps it from the test
    // output.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    {
        // The limit is released at the end of this block, so the later reads of second.dat are not
        // limited.
        FileSizeLimit limit;
        QVERIFY(limit.ok());
        if (sub == ReqProjectNew)
            rig.list(ReqProjectNew, {"0", "second", "first", "T"});
        else
            rig.list(ReqProjectOpen, {"0", "second", "T", "first"});
    }

    // An unwritable file is told as a failed save; the other two as refused.
    if (only == QLatin1String("unwritable"))
        QVERIFY2(ToldCouldNotSave(rig.messages), qPrintable(rig.messages.join('|')));
    else
        QVERIFY2(ToldRefused(rig.messages), qPrintable(rig.messages.join('|')));
    QCOMPARE(rig.cmds.count(), 0);
    QCOMPARE(rig.layerOnOff.size(), 0);
    QCOMPARE(rig.announced, QStringList());
    QCOMPARE(dumpState(rig.device->state()), before);
    // No new project, and the only one as it was.
    QCOMPARE(rig.program.read(rig.tag + "/project/second.dat"), second);
    const QFileInfo first(rig.path("first.dat"));
    // Missing stays missing, the folder stays a folder, and the empty file stays empty.
    QCOMPARE(first.exists(), only != QLatin1String("missing"));
    QCOMPARE(first.isDir(), only == QLatin1String("folder"));
    if (first.isFile())
        QCOMPARE(first.size(), qint64(0));
}

void TestLedFiles::openPushesInOrder_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("inputs");
    QTest::newRow("eight inputs") << "G281" << 8;
    QTest::newRow("nine inputs") << "GX81" << 9;
}

// Opening a file with "T" pushes it after one flag inquiry. The count is 1 + 34 for eight inputs
// and 1 + 35 for nine.
void TestLedFiles::openPushesInOrder()
{
    QFETCH(QString, model);
    QFETCH(int, inputs);
    Rig rig(model);
    // A per-model tag puts each row's files under its own folder.
    rig.tag = model;
    LedState_ST stored = rig.device->state();
    // The file carries an offset of 1, yet the bytes are sent with the device's own offset.
    stored.posOffset = 1;
    stored.layers[0].Hs = 0x10;
    QVERIFY(rig.put("show.dat", rig.fileOf(stored)));

    rig.list(ReqProjectOpen, {"1", "show", "T"});

    QVector<DWORD> expected{0x604};
    expected += PushOrder(inputs);
    QCOMPARE(Commands(rig.cmds), expected);
    QCOMPARE(rig.cmds.count(), 1 + 34 + (inputs - 8));
    QCOMPARE(rig.cmds.entries[0].bytes, TestBytes::Head({}));
    // The device's state keeps its offset: positions travel with 0x2000 added.
    QCOMPARE(rig.cmds.entries[1].bytes.mid(2, 2), QByteArray("\x10\x20", 2));
    // The last command carries the device's 1920 by 1080 words and its third word 7, not the
    // file's.
    QCOMPARE(rig.cmds.last().bytes,
             TestBytes::Head({0x80, 0x07, 0x38, 0x04, 7, 0, 0, 0, 0, 0, 0x80, 0x07, 0x38, 0x04}));
    // The project name is told last, after the push.
    QCOMPARE(rig.fresh.last(), F(FreshProject, FreshProjectName));
    QCOMPARE(rig.announced, QStringList{"show"});
}

// The dated project the page makes holds nothing: opened, it becomes current and the state
// stays; asked to update the device from it, or sent, it is refused and told as a damaged
// file is, and nothing is sent.
void TestLedFiles::openEmptyProjectKeepsState()
{
    Rig rig;
    QVERIFY(rig.put("dated.dat", QByteArray()));
    const QStringList before = dumpState(rig.device->state());
    // The empty-file reason shared by the open with "T" and the send.
    const QStringList empty{"Could not open file\nThe file is empty."};

    rig.list(ReqProjectOpen, {"1", "dated", "F"});
    QCOMPARE(rig.announced, QStringList{"dated"});
    QCOMPARE(rig.cmds.count(), 0);
    QCOMPARE(rig.messages, QStringList());
    QCOMPARE(dumpState(rig.device->state()), before);

    rig.clear();
    rig.list(ReqProjectOpen, {"1", "dated", "T"});
    QCOMPARE(rig.announced, QStringList());
    QCOMPARE(rig.cmds.count(), 0);
    QCOMPARE(rig.messages, empty);
    QCOMPARE(dumpState(rig.device->state()), before);

    rig.clear();
    rig.list(ReqProjectSend, {"dated"});
    QCOMPARE(rig.cmds.count(), 0);
    QCOMPARE(rig.messages, empty);
}

void TestLedFiles::openOrSendRefusesBadFile_data()
{
    QTest::addColumn<uint>("sub");
    QTest::addColumn<int>("size");   // -1: no file
    QTest::addColumn<QString>("why");
    QTest::newRow("open missing") << uint(ReqProjectOpen) << -1 << "The file is not there.";
    QTest::newRow("open truncated") << uint(ReqProjectOpen) << 901
                                    << "The file holds 901 bytes; a LED_281 file holds 902.";
    QTest::newRow("open foreign") << uint(ReqProjectOpen) << 939
                                  << "The file holds 939 bytes; a LED_281 file holds 902.";
    QTest::newRow("send missing") << uint(ReqProjectSend) << -1 << "The file is not there.";
    QTest::newRow("send truncated") << uint(ReqProjectSend) << 100
                                    << "The file holds 100 bytes; a LED_281 file holds 902.";
}

// Checks that refused files leave only the message, with no commands, layer refreshes, name or
// state change.
void TestLedFiles::openOrSendRefusesBadFile()
{
    QFETCH(uint, sub);
    QFETCH(int, size);
    QFETCH(QString, why);
    Rig rig;
    if (size >= 0)
        QVERIFY(rig.put("bad.dat", rig.fileOf(LedState_ST()).leftJustified(size, 0, true)));
    else
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Could not open file for reading "));
    const QStringList before = dumpState(rig.device->state());

    if (sub == ReqProjectOpen)
        rig.list(ReqProjectOpen, {"1", "bad", "T"});
    else
        rig.list(ReqProjectSend, {"bad"});

    QCOMPARE(rig.messages, QStringList{"Could not open file\n" + why});
    QCOMPARE(rig.cmds.count(), 0);
    QCOMPARE(rig.layerOnOff.size(), 0);
    QCOMPARE(rig.announced, QStringList());
    QCOMPARE(dumpState(rig.device->state()), before);
}

// A send pushes the file to the device but leaves the device state and the pages untouched.
void TestLedFiles::sendTouchesNeitherStateNorPages()
{
    Rig rig;
    LedState_ST stored = rig.device->state();
    stored.layers[0].Hs = 0x10;
    stored.layers[1].OnOff = 0;
    // The file asks for a 640-wide output; the push checked below still ends with 1920 (0x80
    // 0x07).
    stored.outputWords[0] = 640;
    QVERIFY(rig.put("show.dat", rig.fileOf(stored)));
    // The device's state is set after writing the file, so the file and the device differ in
    // offset.
    rig.device->state().posOffset = 0;
    const QStringList before = dumpState(rig.device->state());

    rig.list(ReqProjectSend, {"show"});

    // Exactly the eight-input push: no inquiries, no preset command.
    QCOMPARE(Commands(rig.cmds), PushOrder(8));
    // Sent with the device's position offset, and with the device's own output size: a file
    // sent this way never moves the output.
    QCOMPARE(rig.cmds.entries[0].bytes.mid(0, 4), QByteArray("\x00\x01\x10\x20", 4));
    QCOMPARE(rig.cmds.last().bytes.mid(0, 2), QByteArray("\x80\x07", 2));
    QCOMPARE(rig.layerOnOff.size(), 0);
    QCOMPARE(dumpState(rig.device->state()), before);
}

// Deleting a project removes its file and its preset folder. Deleting all removes the whole
// project folder.
void TestLedFiles::deleteRemovesPresetsWithProject()
{
    Rig rig;
    const QByteArray block = rig.fileOf(LedState_ST());
    QVERIFY(rig.put("show.dat", block));
    QVERIFY(rig.put("show/preset/1.dat", block));
    QVERIFY(rig.put("other.dat", block));

    rig.name(ReqProjectDelete, "show");
    QCOMPARE(QDir(rig.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"other.dat"});
    // The last two refreshes ask for the current project and then tell its name.
    QCOMPARE(rig.fresh.mid(rig.fresh.size() - 2),
             (QVector<Fresh>{F(FreshProject, FreshProjectAsk), F(FreshProject, FreshProjectName)}));

    rig.name(ReqProjectDeleteAll, QString());
    QVERIFY(!QFileInfo::exists(rig.folder()));
}

void TestLedFiles::unsafeNamesRefused_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("name");
    // Bad project names and one bad tag, each of which could reach outside the project folder or
    // misuse the file system.
    QTest::newRow("parent") << "LED_281" << "../x";
    QTest::newRow("device name") << "LED_281" << "CON";
    QTest::newRow("colon") << "LED_281" << "a:b";
    QTest::newRow("too long") << "LED_281" << QString(101, QLatin1Char('n'));
    QTest::newRow("tag parent") << ".." << "show";
}

// Runs eight file requests with the bad name, plus delete all for the bad tag. The tree must be
// unchanged, nothing sent and every message the same refusal.
void TestLedFiles::unsafeNamesRefused()
{
    QFETCH(QString, tag);
    QFETCH(QString, name);
    Rig rig;
    rig.tag = tag;
    rig.project = name;
    // A file outside any tag folder and a real G281 project, so an escape or a deletion would show
    // in the tree.
    QVERIFY(rig.program.write("keep/show.dat", "keep"));
    QVERIFY(rig.program.write("LED_281/project/show.dat", rig.fileOf(LedState_ST())));
    const QStringList before = Tree(rig.program.path());

    rig.name(ReqProjectSave, name);
    rig.list(ReqProjectNew, {"1", name, "T"});
    rig.list(ReqProjectOpen, {"1", name, "T"});
    rig.list(ReqProjectSend, {name});
    rig.name(ReqProjectDelete, name);
    rig.preset(0, PresetOp_ST::Save);
    rig.preset(0, PresetOp_ST::LoadFromFile);
    rig.preset(0, PresetOp_ST::ClearAll);
    if (tag == "..")
        rig.name(ReqProjectDeleteAll, QString());

    QCOMPARE(Tree(rig.program.path()), before);
    // A tag of .. would put the project folder beside the program folder.
    QVERIFY(!QFileInfo::exists(rig.program.path() + "/../project"));
    QCOMPARE(rig.cmds.count(), 0);
    // At least one refusal per request; all eight requests are expected to be refused.
    QVERIFY(rig.messages.size() >= 8);
    QCOMPARE(QSet<QString>(rig.messages.begin(), rig.messages.end()),
             QSet<QString>{"Could not open file"});
    // The preset save was refused too, so its flag stays 0.
    QCOMPARE(rig.device->state().presetValid[0], BYTE(0));
}

// A save that fails under the size limit must leave the old file's bytes and no other file, hidden
// ones included.
void TestLedFiles::failedSaveLeavesOldFileWhole()
{
    Rig rig;
    const QByteArray old = rig.fileOf(LedState_ST());
    QVERIFY(rig.put("show.dat", old));
    {
        FileSizeLimit limit;
        QVERIFY(limit.ok());
        rig.name(ReqProjectSave, "show");
    }

    QVERIFY2(ToldCouldNotSave(rig.messages), qPrintable(rig.messages.join('|')));
    QCOMPARE(rig.program.read(rig.tag + "/project/show.dat"), old);
    QCOMPARE(QDir(rig.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"show.dat"});
}

void TestLedFiles::pushFollowsProfileSteps_data()
{
    using Led::PushCmd;
    using Led::PushOver;
    QTest::addColumn<int>("inputs");
    QTest::addColumn<QVector<Led::PushStep>>("steps");
    QTest::addColumn<QVector<DWORD>>("expected");
    // Byte 0 of each command is checked, which for layer and input steps is the index the command
    // is for.
    QTest::addColumn<QByteArray>("firstIndexBytes");   // byte 0 of each command

    // Captions come first here, then layer 0's input and mosaic. The mosaic step is limited to one
    // index, then layers 1 to 3 get their inputs, then genlock once.
    QTest::newRow("slots before layers, mosaic of the first layer only")
        << 8
        << QVector<Led::PushStep>{{PushOver::Captions, {{PushCmd::CaptionSwitch}}},
                                  {PushOver::Layers, {{PushCmd::LayerInput}, {PushCmd::Mosaic, 1}}},
                                  {PushOver::Once, {{PushCmd::GenLock}}}}
        << QVector<DWORD>{0x22, 0x22, 0x22, 0x100, 0x10B, 0x100, 0x100, 0x100, 0x110}
        << QByteArray("\x01\x01\x01\x00\x00\x01\x02\x03\x02", 9);
    QTest::newRow("inputs only, nine of them")
        << 9 << QVector<Led::PushStep>{{PushOver::Inputs, {{PushCmd::Edid}}}}
        << QVector<DWORD>(9, 0x106)
        << QByteArray("\x00\x01\x02\x03\x04\x05\x06\x07\x08", 9);
    // Nine inputs over the state block's six layers.
    QTest::newRow("a layer command repeated per input stops at the last layer")
        << 9 << QVector<Led::PushStep>{{PushOver::Inputs, {{PushCmd::LayerInput}}}}
        << QVector<DWORD>(6, 0x100) << QByteArray("\x00\x01\x02\x03\x04\x05", 6);
    QTest::newRow("a step limited to no index sends nothing")
        << 8 << QVector<Led::PushStep>{{PushOver::Layers, {{PushCmd::Mosaic, 0}}}}
        << QVector<DWORD>{} << QByteArray();
    QTest::newRow("no steps") << 8 << QVector<Led::PushStep>{} << QVector<DWORD>{} << QByteArray();
}

// Another model's push is another step list and other refresh codes, with no code of its own.
void TestLedFiles::pushFollowsProfileSteps()
{
    QFETCH(int, inputs);
    QFETCH(QVector<Led::PushStep>, steps);
    QFETCH(QVector<DWORD>, expected);
    QFETCH(QByteArray, firstIndexBytes);

    // Nine-input rows take the GX81 profile, the others G281; only the steps and codes are
    // replaced.
    LedProfile profile = inputs == 9 ? Led::GX81Profile() : Led::G281Profile();
    profile.push = steps;
    profile.messageType = 17;
    profile.messageSub = 18;
    profile.progressSub = 19;
    LedState_ST state;
    for (int k = 0; k < Led::kMaxInputs; ++k)
        state.inputs[k].id = k;
    for (int c = 0; c < Led::kMaxCaptions; ++c)
        state.captions[c].OnOff = 1;
    // Genlock mode 2 is what the genlock command carries in its first byte.
    state.B_GenLockMode = 2;
    Analyze_LED_Mdata analyzer(profile, QStringLiteral("10.0.0.9"), &state);
    CmdRecorder cmds;
    QVector<Fresh> fresh;
    QObject::connect(&analyzer, &Analyze_LED_Mdata::SigSendCmd, &cmds, &CmdRecorder::OnSendCmd,
                     Qt::DirectConnection);
    QObject::connect(&analyzer, &Analyze_LED_Mdata::SigFreshViewData, &cmds,
                     [&](uint t, uint s, void *, QString) { fresh << F(t, s); },
                     Qt::DirectConnection);

    // UpdateData pushes the block; its one refresh is the progress message.
    analyzer.UpdateData(state);

    QCOMPARE(fresh, QVector<Fresh>{F(17, 19)});
    QCOMPARE(Commands(cmds), expected);
    QByteArray firsts;
    for (const auto &e : cmds.entries)
        firsts += e.bytes.at(0);
    QCOMPARE(firsts, firstIndexBytes);
}

void TestLedFiles::pushOfFamily_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("last");
    // Output words 3840, 2160 and 60 Hz in the pushed block; the device's own differ.
    QTest::newRow("LED_152s: the output size last")
        << "152s" << 31 << TestBytes::Head({0x00, 0x0F, 0x70, 0x08, 0x70, 0x17, 0x01});
    QTest::newRow("G481: genlock last") << "G481" << 34 << TestBytes::Head({0x02, 0x01});
    QTest::newRow("LED_285: the output size last")
        << "285" << 38 << TestBytes::Head({0x00, 0x0F, 0x70, 0x08, 0x70, 0x17, 0x01});
    // G281 ignores the block's output and ends with the device's own 1920 by 1080.
    QTest::newRow("LED_281: the device's own output last") << "G281" << 34
        << TestBytes::Head({0x80, 0x07, 0x38, 0x04, 0x07, 0, 0, 0, 0, 0, 0x80, 0x07, 0x38, 0x04});
}

// Pushes a block with every layer off and new output words. Checks the family's command order and
// count, its last command, and a single progress refresh.
void TestLedFiles::pushOfFamily()
{
    QFETCH(QString, model);
    QFETCH(int, count);
    QFETCH(QByteArray, last);
    Rig rig(model);
    LedState_ST block = rig.device->state();
    block.outputWords[0] = 3840;
    block.outputWords[1] = 2160;
    block.outputWords[2] = 6000;
    block.B_GenLockMode = 2;
    block.B_FreDoubl = 1;
    for (auto &l : block.layers)
        l.OnOff = 0;

    rig.device->analyzer()->UpdateData(block);

    QCOMPARE(Commands(rig.cmds), PushOf(model));
    QCOMPARE(rig.cmds.count(), count);
    QCOMPARE(rig.cmds.last().bytes, last);
    QCOMPARE(rig.fresh, QVector<Fresh>{F(rig.device->profile().messageType,
                                         rig.device->profile().progressSub)});
}

// A page built after a push to the pages is told the push again, but the device hears nothing;
// the 3D record comes only once the device reported one.
void TestLedFiles::replayGivesThePagesTheStateOnly_data()
{
    QTest::addColumn<bool>("reported3D");
    QTest::newRow("no 3D report yet") << false;
    QTest::newRow("after a 3D report") << true;
}

// ReplayState must give the pages the same refreshes as RefreshAllUI did, plus the 3D one once a
// 3D report came, and send nothing.
void TestLedFiles::replayGivesThePagesTheStateOnly()
{
    QFETCH(bool, reported3D);
    Rig rig;
    rig.device->state().brightness = 200;
    // Each layer's mosaic names its layer, as the device's mosaic report sets it.
    for (int i = 0; i < Led::kMaxLayers; ++i)
        rig.device->state().layers[i].param.layerId = i;
    rig.device->analyzer()->RefreshAllUI(rig.device->state());
    // The refreshes of the full UI push, used as the expected replay.
    const QVector<Fresh> pushed = rig.fresh;
    if (reported3D) {
        QByteArray reply = TestBytes::Head({1, 0, 3, 0, 1});
        rig.device->analyzer()->SetAnalyzeMachineData(reinterpret_cast<BYTE *>(reply.data()), Rep3D,
                                                      reply.size(), rig.device->GetIp());
    }
    rig.clear();

    rig.device->analyzer()->ReplayState();

    QVector<Fresh> expected = pushed;
    if (reported3D)
        expected << F(Fresh3D, FreshSub0);
    QCOMPARE(rig.fresh, expected);
    QCOMPARE(rig.cmds.count(), 0);
}

void TestLedFiles::fileValuesTheModelCannotHoldAreRefused_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("taken");
    // Every family gets every Change. Taken is derived from the profile where the model decides:
    // the position offset and whether windows are fitted to the output.
    for (const char *model : kFileFamilies) {
        const LedProfile &profile = LedProfileNamed(QLatin1String(model));
        const bool byInput = profile.file.inputPictures;
        const auto row = [model](const char *what, Change change, bool taken) {
            QTest::addRow("%s: %s", model, what) << QString::fromLatin1(model) << change << taken;
        };
        row("as the processor reported it", Change::None, true);
        row("a layer on the last input", Change::LastInputOnALayer, true);
        row("a layer on an input past the model's", Change::LayerInputPast, false);
        row("the EDID of an input past the model's", Change::InputIdPast, false);
        row("an input record of input -1", Change::InputIdNegative, false);
        row(byInput ? "the window of an input past the model's"
                    : "the mosaic of a layer past the model's",
            Change::MosaicLayerPast, false);
        row("a layer window ending past the canvas", Change::LayerWindowPast, false);
        row("a layer ending below the canvas", Change::LayerHeightPast, false);
        // With a position offset the layer sits 217 left of the output and is taken; without one,
        // 65319 lies past the canvas and is refused.
        row(profile.posOffset ? "a layer partly left of the output" : "a layer starting at 65319",
            Change::LayerLeftOfOutput, profile.posOffset);
        row("a zoom window ending past its source", Change::ZoomPast, false);
        row(byInput ? "an input's window ending past the canvas"
                    : "a mosaic ending past the canvas",
            Change::MosaicWindowPast, false);
        row("a caption at 70000", Change::CaptionWordPast, false);
        row("a caption ending past the canvas", Change::CaptionEndsPast, false);
        row("a caption speed past a byte", Change::CaptionSpeedPast, false);
        row("a caption image of width -1", Change::CaptionImageNegative, false);
        // A model that fits layer windows to its output never keeps one past it; one that takes
        // them as given does. Every model fits a caption to its output.
        const bool fitsLayers = profile.windowFit == Led::WindowFit::ToOutput;
        row("a layer as wide as the output", Change::LayerAsWideAsOutput, true);
        row("a layer ending past the output", Change::LayerPastOutput, !fitsLayers);
        // Taken only by models that keep layer windows as given and have no position offset.
        row("a layer 62400 wide", Change::LayerWiderThanOutput,
            !fitsLayers && !profile.posOffset);
        row("a caption as wide as the output", Change::CaptionAsWideAsOutput, true);
        row("a caption 63360 wide", Change::CaptionWiderThanOutput, false);
        row("a caption below the output", Change::CaptionBelowOutput, false);
        row("a caption 129 high", Change::CaptionTooTall, false);
    }
}

// A configuration as the model's processor reports it, one value changed, saved by the console:
// opened, sent or restored as a preset, a file the model can hold goes to the processor whole;
// one it cannot hold is refused and told, and nothing is sent, shown or kept of it.
void TestLedFiles::fileValuesTheModelCannotHoldAreRefused()
{
    QFETCH(QString, model);
    QFETCH(Change, change);
    QFETCH(bool, taken);
    const LedProfile &profile = LedProfileNamed(model);

    QByteArray file;
    {
        Rig writer(model);
        TakeReport(writer, model);
        Apply(change, profile, writer.device->state());
        writer.name(ReqProjectSave, "written");
        QVERIFY(writer.messages.isEmpty());
        file = writer.program.read(writer.tag + "/project/written.dat");
        // The save must produce a file of exactly the model's file size, so later refusals come
        // from values, not length.
        QCOMPARE(file.size(), profile.file.size);
    }
    // What a push of the file's configuration sends, to a device that reported the same.
    QVector<CmdRecorder::Entry> push;
    {
        Rig reference(model);
        TakeReport(reference, model);
        LedState_ST block;
        // The reference reads the file into a block carrying the offset flag the profile implies.
        // It then records what UpdateData sends.
        block.posOffset = profile.posOffset ? 1 : 0;
        QVERIFY(LedStream::Read(profile, file, block));
        reference.device->analyzer()->UpdateData(block);
        push = reference.cmds.entries;
        QVERIFY(!push.isEmpty());
    }

    // The three ways a file reaches the device; each gets a fresh rig with the same report.
    enum Road { Open, Send, Restore };
    for (Road road : {Open, Send, Restore}) {
        Rig rig(model);
        TakeReport(rig, model);
        QVERIFY(rig.put("show.dat", file));
        QVERIFY(rig.put("show/preset/1.dat", file));
        const QStringList before = dumpState(rig.device->state());
        // The state expected after an accepted open: the device's state with the file read over
        // it.
        LedState_ST expected = rig.device->state();
        QVERIFY(LedStream::Read(profile, file, expected));
        if (!taken)
            QTest::ignoreMessage(QtWarningMsg, kRefusedValues);

        if (road == Open)
            rig.list(ReqProjectOpen, {"1", "show", "T"});
        else if (road == Send)
            rig.list(ReqProjectSend, {"show"});
        else
            rig.preset(0, PresetOp_ST::LoadFromFile);

        // Roads are named by number in failure text: 0 open, 1 send, 2 restore.
        const QByteArray roadName = QByteArray::number(int(road));
        if (!taken) {
            QVERIFY2(ToldRefused(rig.messages), roadName + " " + rig.messages.join('|').toUtf8());
            QVERIFY2(rig.cmds.entries.isEmpty(), roadName);
            QVERIFY2(rig.announced.isEmpty(), roadName);
            QVERIFY2(dumpState(rig.device->state()) == before, roadName);
            // The pages hear the question for the project, the message and, for a preset, the
            // flags as they were; nothing of the file.
            for (const Fresh &f : rig.fresh) {
                const bool allowed = f == F(FreshProject, FreshProjectAsk)
                    || f == F(profile.messageType, profile.messageSub)
                    || (road == Restore && f == F(FreshPresetFlags, FreshSub0));
                QVERIFY2(allowed, roadName + " " + QByteArray::number(f.first) + ","
                                      + QByteArray::number(f.second));
            }
            // A refused road needs no further checks; the next road starts with a fresh rig.
            continue;
        }
        QVERIFY2(rig.messages.isEmpty(), roadName);
        QVector<CmdRecorder::Entry> sent = rig.cmds.entries;
        if (road == Send) {
            // A send must match the reference push command by command and byte by byte.
            QCOMPARE(sent.size(), push.size());
            for (int k = 0; k < push.size(); ++k) {
                QCOMPARE(sent[k].command, push[k].command);
                QCOMPARE(sent[k].bytes, push[k].bytes);
            }
        } else if (road == Open) {
            // Pushed whole after the pages' refresh, and kept: saved again, it is the same file.
            QVERIFY(sent.size() >= push.size());
            for (int k = 0; k < push.size(); ++k) {
                const CmdRecorder::Entry &e = sent[sent.size() - push.size() + k];
                QCOMPARE(e.command, push[k].command);
                QCOMPARE(e.bytes, push[k].bytes);
            }
            QCOMPARE(dumpState(rig.device->state()), dumpState(expected));
            QCOMPARE(rig.announced, QStringList{"show"});
            rig.name(ReqProjectSave, "again");
            // Saving the opened project again must give back the very bytes that were opened.
            QCOMPARE(rig.program.read(rig.tag + "/project/again.dat"), file);
        } else {
            // A restore only has to send something that includes the preset command.
            QVERIFY(!sent.isEmpty());
            QVERIFY(Commands(rig.cmds).contains(DWORD(CmdPreset)));
        }
    }
}

void TestLedFiles::damagedFileOfTheRightLengthIsRefused_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("file");
    for (const char *model : kFileFamilies) {
        const int size = LedProfileNamed(QLatin1String(model)).file.size;
        // Fixed seeds give the same bytes on every run, so a failing row can be repeated.
        for (quint32 seed : {1u, 2u, 3u, 4u, 5u}) {
            QRandomGenerator random(seed);
            // The length equals the model's file size, so only the content can cause a refusal.
            QByteArray bytes(size, '\0');
            for (char &b : bytes)
                b = char(random.bounded(256));
            QTest::addRow("%s: random bytes, seed %u", model, seed) << QString::fromLatin1(model)
                                                                   << bytes;
        }
    }
    // A good LED_281 project with one byte changed: layer 1 on input 117, or input 0's record
    // (its EDID) naming input 0x61.
    Rig rig(QStringLiteral("G281"));
    TakeReport(rig, QStringLiteral("G281"));
    const QByteArray good = rig.fileOf(rig.device->state());
    QByteArray layerInput = good;
    layerInput[97 + 1 + 3] = char(117);
    QTest::newRow("G281: layer 1 on input 117") << QStringLiteral("G281") << layerInput;
    QByteArray edidInput = good;
    edidInput[4 * 97 + 20 + 36 + 3] = char(0x61);
    QTest::newRow("G281: EDID of input 0x61") << QStringLiteral("G281") << edidInput;
}

// Opening a damaged file of the right length must be refused with one message. Nothing is sent, no
// layer refreshed, no name told and the state is unchanged.
void TestLedFiles::damagedFileOfTheRightLengthIsRefused()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, file);
    Rig rig(model);
    TakeReport(rig, model);
    QVERIFY(rig.put("show.dat", file));
    const QStringList before = dumpState(rig.device->state());
    // Every row must log the refusal warning.
    QTest::ignoreMessage(QtWarningMsg, kRefusedValues);

    rig.list(ReqProjectOpen, {"1", "show", "T"});

    QVERIFY2(ToldRefused(rig.messages), qPrintable(rig.messages.join('|')));
    QCOMPARE(rig.cmds.count(), 0);
    QCOMPARE(rig.layerOnOff.size(), 0);
    QCOMPARE(rig.announced, QStringList());
    QCOMPARE(dumpState(rig.device->state()), before);
}

// Runs the tests without a GUI application; the moc include supplies the Q_OBJECT code for the
// class declared in this file.
QTEST_GUILESS_MAIN(TestLedFiles)
#include "tst_ledfiles.moc"
