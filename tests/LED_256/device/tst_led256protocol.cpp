// The LED_256 request builder and reply parser through the real analyzer: the single layer
// that always fills the output and follows the reported input, pictures and windows by input,
// EDID limits by kind, the caption transfer, presets and the two whole-state pushes.
#include <QtTest>

#include <QDir>
#include <QFile>

#include "bytes.h"
#include "led_256_mdata.h"
#include "ledharness.h"
#include "ledstatedump.h"
#include "ledstream.h"
#include "tempprogramfolder.h"

using namespace LedCode;

namespace {

// One MAC for the device that every Rig builds.
const BYTE kMac[6] = {0x00, 0x1c, 0x2a, 0x00, 0x02, 0x56};

// Turns a hex literal into bytes through TestBytes::HeadOf, for comparison with what the recorder
// holds.
QByteArray Hex(const char *hex)
{
    return TestBytes::HeadOf(QByteArray::fromHex(hex));
}

// An LED_256 device after discovery's input reset, with a 1920 x 1080 output reported; the
// project page's stand-in names project "show" of the model's folder.
struct Rig : LedDeviceHarness {
    // A temporary program folder, under which preset files are written and looked for.
    TempProgramFolder program;
    QString project = QStringLiteral("show");
    QString tag = QStringLiteral("LEDPanel_G256");

    Rig() : LedDeviceHarness(std::make_unique<LED_256_MData>(QStringLiteral("10.0.0.30"), kMac, 10, 30))
    {
        // Answers the project page's question by filling the ProjectInfo the analyzer passes;
        // DirectConnection runs the slot inside the emission, so the record is filled before the
        // analyzer goes on.
        QObject::connect(a, &Analyze_LED_Mdata::SigFreshViewData, &cmds,
                         [this](unsigned int t, unsigned int s, void *d, QString) {
                             if (t == FreshProject && s == FreshProjectAsk) {
                                 static_cast<ProjectInfo *>(d)->name = project;
                                 static_cast<ProjectInfo *>(d)->folder = tag;
                             }
                         }, Qt::DirectConnection);
        // The input reset names the five inputs, as discovery would.
        static_cast<LED_256_MData *>(dev.get())->ClearInputTiming();
        // Reports an output of 1920, 1080 and 6000 as little-endian words (80 07, 38 04, 70 17);
        // layers refilled to the output take 1920 x 1080 from here.
        reply(RepOutputWords, {0x80, 0x07, 0x38, 0x04, 0x70, 0x17});
        // Drops what the setup recorded, so each test sees only its own refreshes and commands.
        clear();
    }
    // Sends a request as the view's FreshUI call, with a type, a subType and a record.
    void request(unsigned int type, unsigned int sub, void *data) { a->FreshUI(type, sub, data); }
    QString presetFile(int n) const
    {
        // Preset n's path: folder/tag/project/show/preset/n.dat; presetSaveWithFailedFile shows
        // that preset slot 4 is written as 5.dat.
        return program.path() + QStringLiteral("/%1/project/%2/preset/%3.dat").arg(tag, project).arg(n);
    }
    // Keeps the sent commands, recorded as "c 0x...", and drops refreshes ("r") and other entries
    // such as "s presets".
    QStringList commands() const { return order.filter(QStringLiteral("c ")); }
};

// Builds a layer record for requests; position and size default to 0, and OnOff defaults to on.
LayerInfo_ST Layer(int layer, int input, int on = 1, int x = 0, int y = 0, int w = 0, int h = 0)
{
    LayerInfo_ST r;
    r.layerId = layer;
    r.inputEm = DWORD(input);
    r.OnOff = BYTE(on);
    r.Hs = WORD(x);
    r.Vs = WORD(y);
    r.Hact = WORD(w);
    r.Vact = WORD(h);
    return r;
}

InputEdidInfo Edid(int input, int hact, int vact, int freq, int hblank, int vblank)
{
    InputEdidInfo e;
    e.inputIndex = DWORD(input);
    e.Hact = WORD(hact);
    e.Vact = WORD(vact);
    e.Freq = WORD(freq);
    e.Hblank = WORD(hblank);
    e.Vblank = WORD(vblank);
    return e;
}

} // namespace

// The slots are declared here and defined below, each data function next to its test.
class TestLed256Protocol : public QObject
{
    Q_OBJECT
private slots:
    void layerRequests_data();
    void layerRequests();
    void zoomFit_data();
    void zoomFit();
    void captionFit();
    void edidLimits_data();
    void edidLimits();
    void edidReset_data();
    void edidReset();
    void pictureRequests_data();
    void pictureRequests();
    void inputWindowRequest();
    void inputQuery();
    void refusedIndexes_data();
    void refusedIndexes();
    void inputSignalReport();
    void outOfRangeReportsChangeNothing_data();
    void outOfRangeReportsChangeNothing();
    void edidReport();
    void outputReport();
    void windowAndPictureReport();
    void presetFlagsReport();
    void captionTransfer();
    void presetRestoreOfMissingFile();
    void presetSaveWithFailedFile();
    void updateData_data();
    void updateData();
    void refreshAll();
};

// The layer starts on, on input 3, at a window of its own.
void TestLed256Protocol::layerRequests_data()
{
    QTest::addColumn<int>("sub");
    QTest::addColumn<int>("layer");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("on");
    QTest::addColumn<int>("wantInput");
    QTest::addColumn<QStringList>("wantOrder");
    QTest::addColumn<QByteArray>("wantCommand");
    // A request the device takes refreshes layer 0 with r 0,1; a refused request records nothing.
    const QStringList layerOnly{QStringLiteral("r 0,1")};
    // SubType 1 carries a window of its own: the window is dropped and the layer is refilled to
    // the output.
    QTest::newRow("move keeps the output") << 1 << 0 << 3 << 1 << 3 << layerOnly << QByteArray();
    // The same move with input 2 does take the input.
    QTest::newRow("move names an input") << 1 << 0 << 2 << 1 << 2 << layerOnly << QByteArray();
    // SubType 2 with OnOff 0 still leaves OnOff at 1.
    QTest::newRow("off leaves it on") << 2 << 0 << 3 << 0 << 3 << layerOnly << QByteArray();
    // Input 0 in the off request does not replace input 3.
    QTest::newRow("clear all keeps the input") << 2 << 0 << 0 << 0 << 3 << layerOnly << QByteArray();
    QTest::newRow("zoom switch keeps the input") << 4 << 0 << 1 << 1 << 3 << layerOnly << QByteArray();
    QTest::newRow("echo") << 5 << 0 << 1 << 1 << 3 << layerOnly << QByteArray();
    // SubType 6 selects the input: it refreshes the input page (r 3,0) and the layer, then sends
    // 0x100 with the input index.
    QTest::newRow("input")
        << 6 << 0 << 2 << 1 << 2
        << QStringList{QStringLiteral("r 3,0"), QStringLiteral("r 0,1"), QStringLiteral("c 0x100")}
        << Hex("0002");
    // Input 5 lies past the five inputs: nothing is recorded and the layer is unchanged.
    QTest::newRow("input 5 refused") << 6 << 0 << 5 << 1 << 3 << QStringList() << QByteArray();
    // Only layer 0 exists, so layer 1 is refused.
    QTest::newRow("layer 1 refused") << 1 << 1 << 2 << 1 << 3 << QStringList() << QByteArray();
}

void TestLed256Protocol::layerRequests()
{
    QFETCH(int, sub);
    QFETCH(int, layer);
    QFETCH(int, input);
    QFETCH(int, on);
    QFETCH(int, wantInput);
    QFETCH(QStringList, wantOrder);
    QFETCH(QByteArray, wantCommand);
    Rig h;
    // The layer window is smaller than the output and away from its corner, so a refill to 0, 0,
    // 1920, 1080 shows.
    LayerData_ST &l = h.st().layers[0];
    l.OnOff = 1;
    l.inputEm = 3;
    l.Hs = 100;
    l.Vs = 50;
    l.Hact = 640;
    l.Vact = 480;
    // The request's own window (200, 100, 800, 600) never survives: each row either refills the
    // layer or is refused.
    LayerInfo_ST rec = Layer(layer, input, on, 200, 100, 800, 600);
    h.request(ReqLayer, unsigned(sub), &rec);
    QCOMPARE(h.order, wantOrder);
    // The layer stays on in every row.
    QCOMPARE(l.OnOff, BYTE(1));
    QCOMPARE(int(l.inputEm), wantInput);
    // Refused rows leave even the window untouched.
    if (wantOrder.isEmpty()) {
        QCOMPARE(l.Hs, WORD(100));
        return;
    }
    // 1920 x 1080 is the output that the Rig's constructor reported.
    QCOMPARE((QVector<int>{l.Hs, l.Vs, l.Hact, l.Vact}), (QVector<int>{0, 0, 1920, 1080}));
    // The last record sent to the view carries the refilled layer and the input's name.
    const LayerInfo_ST &fresh = h.layers.last();
    QCOMPARE((QVector<int>{fresh.layerId, fresh.OnOff, int(fresh.inputEm), fresh.Hs, fresh.Vs,
                           fresh.Hact, fresh.Vact}),
             (QVector<int>{0, 1, wantInput, 0, 0, 1920, 1080}));
    QCOMPARE(fresh.inputStr, h.a->GetInputName(unsigned(wantInput)));
    // Only the input row sends a command.
    if (!wantCommand.isEmpty())
        QCOMPARE(h.bytes(), wantCommand);
}

void TestLed256Protocol::zoomFit_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("wantStart");
    QTest::addColumn<int>("wantSize");
    // 100 + 1900 runs past 1920, so the start moves back to 1920 - 1900 = 20 and the size stays.
    QTest::newRow("shifted in") << 100 << 1900 << 1920 << 20 << 1900;
    // 2000 is wider than 1920, so the start stays at 300 and the size shrinks to 1920 - 300 =
    // 1620.
    QTest::newRow("wider than the range") << 300 << 2000 << 1920 << 300 << 1620;
    // A start of 2500 lies past the range, so it becomes 1920 - 100 = 1820.
    QTest::newRow("start beyond the range") << 2500 << 100 << 1920 << 1820 << 100;
    // With a range of 0 the values pass as given.
    QTest::newRow("range unknown") << 100 << 1900 << 0 << 100 << 1900;
}

void TestLed256Protocol::zoomFit()
{
    QFETCH(int, start);
    QFETCH(int, size);
    QFETCH(int, range);
    QFETCH(int, wantStart);
    QFETCH(int, wantSize);
    Rig h;
    LayerInfo_ST rec = Layer(0, 0);
    rec.zoom_Hs = WORD(start);
    rec.zoom_hact = WORD(size);
    rec.zoom_hOrg = WORD(range);
    rec.zoom_Vs = 0;
    // The vertical part already fits, since 0 + 1080 lies within 1080, and it stays as it is.
    rec.zoom_vact = 1080;
    rec.zoom_vOrg = 1080;
    h.request(ReqLayer, ReqLayerZoom, &rec);
    const LayerData_ST &l = h.st().layers[0];
    QCOMPARE((QVector<int>{l.zoom_Hs, l.zoom_hact, l.zoom_Vs, l.zoom_vact}),
             (QVector<int>{wantStart, wantSize, 0, 1080}));
    // The device has no zoom command.
    QCOMPARE(h.commands(), QStringList());
    // The stored zoom reaches the view only through the layer refresh.
    QCOMPARE(h.refreshes(), QStringList{QStringLiteral("r 0,1")});
}

void TestLed256Protocol::captionFit()
{
    Rig h;
    CaptionInfo rec;
    rec.slot = 1;
    rec.HS = 0;
    rec.VS = 900;
    rec.Width = 1920;
    rec.Height = 64;
    // A bitmap width of 8192 is cut to 4096 and written back into the caller's record; the height
    // of 128 stays.
    rec.W = 8192;
    rec.H = 128;
    rec.OnOff = 1;
    h.request(ReqCaption, ReqCaptionSet, &rec);
    QCOMPARE((QVector<int>{rec.W, rec.H}), (QVector<int>{4096, 128}));
    QCOMPARE(h.captions.size(), 1);
    QCOMPARE((QVector<int>{h.captions[0].slot, h.captions[0].W, h.captions[0].H}),
             (QVector<int>{1, 4096, 128}));
    // Exactly one caption command is sent.
    QCOMPARE(h.cmds.count(), 1);
    QCOMPARE(h.cmds.last().command, DWORD(CmdCaption));
    // Bitmap width and height, 16-bit, at bytes 20 to 23.
    QCOMPARE(h.bytes().mid(20, 4), QByteArray::fromHex("00108000"));
    // After the set, every stored caption reads OnOff 1, not only slot 1.
    for (const CaptionData_ST &c : h.st().captions)
        QCOMPARE(c.OnOff, BYTE(1));
}

void TestLed256Protocol::edidLimits_data()
{
    // SubTypes 12 to 16 limit Hact, Vact, rate, Hblank and Vblank in that order; rates are in
    // hundredths of a hertz, so 6000 is 60 Hz.
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("sub");
    QTest::addColumn<QVector<int>>("given");
    QTest::addColumn<QVector<int>>("want");
    // HDMI-1: 594 MHz allows 8800 pixels a line at 1125 lines and 60 Hz, so only the cap holds.
    QTest::newRow("HDMI-1 Hact capped") << 1 << 12 << QVector<int>{5000, 1080, 6000, 280, 45}
                                        << QVector<int>{3840, 1080, 6000, 280, 45};
    // DVI-1: 297 MHz allows 2200 at 1125 lines and 120 Hz: 2200 - 280.
    QTest::newRow("DVI-1 Hact by clock") << 0 << 12 << QVector<int>{2000, 1080, 12000, 280, 45}
                                         << QVector<int>{1920, 1080, 12000, 280, 45};
    // DVI-1 raises a Vact of 100 to 600.
    QTest::newRow("DVI-1 Vact floor") << 0 << 13 << QVector<int>{1920, 100, 6000, 280, 45}
                                      << QVector<int>{1920, 600, 6000, 280, 45};
    // (3840 + 560) x (2160 + 90) = 9,900,000 pixels a frame, and 594 MHz over that is 60 Hz, so
    // 9000 drops to 6000.
    QTest::newRow("HDMI-1 rate capped") << 1 << 14 << QVector<int>{3840, 2160, 9000, 560, 90}
                                        << QVector<int>{3840, 2160, 6000, 560, 90};
    // 297000000 / (2000 x 1875) x 100 in single precision is just under 7920: truncated, 7919
    // (the clock times 100 divided by the frame would give 7920).
    QTest::newRow("DVI-1 rate divided first") << 0 << 14 << QVector<int>{1720, 1830, 13000, 280, 45}
                                              << QVector<int>{1720, 1830, 7919, 280, 45};
    // With a rate of 0 no clock limit applies, and 3000 is under the HDMI-1 cap of 3840.
    QTest::newRow("zero rate skips the clock") << 1 << 12 << QVector<int>{3000, 1080, 0, 280, 45}
                                               << QVector<int>{3000, 1080, 0, 280, 45};
    // A 0 x 0 frame skips the clock division, yet 15000 still comes down to 12100.
    QTest::newRow("zero frame skips the clock") << 1 << 14 << QVector<int>{0, 0, 15000, 0, 0}
                                                << QVector<int>{0, 0, 12100, 0, 0};
    // VGA and USB inputs get no limit on Hact or rate.
    QTest::newRow("VGA Hact as given") << 2 << 12 << QVector<int>{5000, 1080, 6000, 280, 45}
                                       << QVector<int>{5000, 1080, 6000, 280, 45};
    QTest::newRow("USB rate as given") << 4 << 14 << QVector<int>{1920, 1080, 500, 280, 45}
                                       << QVector<int>{1920, 1080, 500, 280, 45};
    // CVBS raises an Hblank of 10 to 32, and VGA cuts a Vblank of 600 to 512.
    QTest::newRow("CVBS Hblank clamped") << 3 << 15 << QVector<int>{1920, 1080, 6000, 10, 45}
                                         << QVector<int>{1920, 1080, 6000, 32, 45};
    QTest::newRow("VGA Vblank clamped") << 2 << 16 << QVector<int>{1920, 1080, 6000, 280, 600}
                                        << QVector<int>{1920, 1080, 6000, 280, 512};
}

void TestLed256Protocol::edidLimits()
{
    QFETCH(int, input);
    QFETCH(int, sub);
    QFETCH(QVector<int>, given);
    QFETCH(QVector<int>, want);
    Rig h;
    InputEdidInfo rec = Edid(input, given[0], given[1], given[2], given[3], given[4]);
    // The request limits the caller's record in place.
    h.request(ReqEdidLimit, unsigned(sub), &rec);
    QCOMPARE((QVector<int>{rec.Hact, rec.Vact, rec.Freq, rec.Hblank, rec.Vblank}), want);
    // A limit refreshes the EDID view (r 3,4) and sends nothing.
    QCOMPARE(h.refreshes(), QStringList{QStringLiteral("r 3,4")});
    QCOMPARE(h.cmds.count(), 0);
}

void TestLed256Protocol::edidReset_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<QVector<int>>("want");
    // HDMI-1 returns to 1920 x 1080 at 60 Hz with blanking 272 and 32; VGA keeps its stored size
    // and rate and takes only that blanking.
    QTest::newRow("HDMI-1") << 1 << QVector<int>{1920, 1080, 6000, 272, 32};
    QTest::newRow("VGA: the blanking only") << 2 << QVector<int>{1280, 720, 5000, 272, 32};
}

void TestLed256Protocol::edidReset()
{
    QFETCH(int, input);
    QFETCH(QVector<int>, want);
    Rig h;
    InputData_ST &in = h.st().inputs[input];
    in.EdidHact = 1280;
    in.EdidVact = 720;
    in.EdidFreq = 5000;
    in.EdidHblank = 100;
    in.EdidVblank = 10;
    // edidInfo is 1 before the reset and still 1 in the record shown afterwards.
    in.edidInfo = 1;
    InputEdidInfo rec = Edid(input, 0, 0, 0, 0, 0);
    h.request(ReqEdid, ReqEdidReset, &rec);
    QCOMPARE((QVector<int>{in.EdidHact, in.EdidVact, in.EdidFreq, in.EdidHblank, in.EdidVblank}), want);
    // The state and view are updated first (r 3,4), then command 0x106 is sent.
    QCOMPARE(h.order, (QStringList{QStringLiteral("r 3,4"), QStringLiteral("c 0x106")}));
    QCOMPARE(h.edids[0].edidInfo, BYTE(1));
    // Expected parameters: byte 0 is the input, byte 1 holds 2, and the five values follow as
    // 16-bit words from byte 2.
    Wire::Params p = Wire::Filled();
    p[0] = BYTE(input);
    p[1] = 2;
    Wire::PutU16s(p, 2, {std::uint32_t(want[0]), std::uint32_t(want[1]), std::uint32_t(want[2]),
                         std::uint32_t(want[3]), std::uint32_t(want[4])});
    QCOMPARE(h.bytes(), QByteArray(reinterpret_cast<const char *>(p.data()), int(p.size())));
}

void TestLed256Protocol::pictureRequests_data()
{
    QTest::addColumn<int>("sub");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("wantInput");
    QTest::addColumn<QByteArray>("wantCommand");
    // SubType 7 sets the picture; its parameters begin with the input index, 00 or 04, and the
    // rest is the same in both rows.
    QTest::newRow("set input 0") << 7 << 0 << 0 << Hex("00555528" "0a4b55555555" "3c");
    QTest::newRow("set input 4") << 7 << 4 << 4 << Hex("04555528" "0a4b55555555" "3c");
    // SubType 0 queries input 3 and sends nothing.
    QTest::newRow("query input 3") << 0 << 3 << 3 << QByteArray();
    // Any other subType shows input 0, whatever input the record names.
    QTest::newRow("other subType: input 0") << 5 << 3 << 0 << QByteArray();
}

void TestLed256Protocol::pictureRequests()
{
    QFETCH(int, sub);
    QFETCH(int, input);
    QFETCH(int, wantInput);
    QFETCH(QByteArray, wantCommand);
    Rig h;
    // Picture byte k of input i holds 10 x i + k, so each byte read shows where it came from.
    for (int i = 0; i < 5; ++i) {
        for (int k = 0; k < Led::kInputPicBytes; ++k)
            h.st().inputs[i].picture[k] = BYTE(10 * i + k);
    }
    InputPicInfo rec;
    rec.input = input;
    rec.picture[Led::kPicContrast] = 40;
    rec.picture[Led::kPicSaturation] = 60;
    rec.picture[Led::kPicSharpness] = 10;
    rec.picture[Led::kPicHue] = 75;
    rec.picture[9] = 99;  // not the request's
    QVector<InputPicInfo> pictures;
    // Catches the picture record the analyzer emits; DirectConnection copies it while the record
    // still exists.
    QObject::connect(h.a, &Analyze_LED_Mdata::SigFreshViewData, &h.cmds,
                     [&](unsigned int t, unsigned int s, void *d, QString) {
                         if (t == FreshLayer && s == FreshLayerPicture)
                             pictures << *static_cast<InputPicInfo *>(d);
                     }, Qt::DirectConnection);
    h.request(ReqLayerPicture, unsigned(sub), &rec);
    // Every row (set, query or other) refreshes the layer picture (r 0,2) once.
    QCOMPARE(h.refreshes(), QStringList{QStringLiteral("r 0,2")});
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(pictures[0].input, wantInput);
    // Bytes 0 to 17 of the input's block; sharpness and hue are not part of it.
    QCOMPARE((QVector<int>{pictures[0].picture[0], pictures[0].picture[17], pictures[0].picture[18],
                           pictures[0].picture[19]}),
             (QVector<int>{10 * wantInput, 10 * wantInput + 17, 0, 0}));
    const BYTE *pic = h.st().inputs[wantInput].picture;
    // Without a command the stored block is untouched: byte 10, contrast, still holds 10 x input +
    // 10.
    if (wantCommand.isEmpty()) {
        QCOMPARE(h.cmds.count(), 0);
        QCOMPARE(pic[Led::kPicContrast], BYTE(10 * wantInput + 10));
        return;
    }
    QCOMPARE(h.cmds.count(), 1);
    QCOMPARE(h.cmds.last().command, DWORD(CmdLayerPicture));
    QCOMPARE(h.bytes(), wantCommand);
    // The set writes contrast, saturation, sharpness and hue into bytes 10, 11, 18 and 19; byte 9
    // keeps its value although the request carried 99.
    QCOMPARE((QVector<int>{pic[9], pic[10], pic[11], pic[18], pic[19]}),
             (QVector<int>{10 * wantInput + 9, 40, 60, 10, 75}));
}

void TestLed256Protocol::inputWindowRequest()
{
    Rig h;
    LayerParam_ST rec;
    // layerId names the input whose window is set, so 1 stores into inputs[1].window.
    rec.layerId = 1;
    rec.OnOff = 1;
    rec.Hact = 1920;
    rec.Vact = 1080;
    rec.Horg = 1920;
    rec.Vorg = 1080;
    h.request(ReqMosaic, 0, &rec);
    QCOMPARE(h.order, QStringList{QStringLiteral("c 0x101")});
    // Input and OnOff, then six 16-bit little-endian words: 0, 0, 1920 (80 07), 1080 (38 04), 1920
    // and 1080.
    QCOMPARE(h.bytes(), Hex("0101000000008007380480073804"));
    const LayerParam_ST &w = h.st().inputs[1].window;
    QCOMPARE((QVector<int>{w.layerId, w.OnOff, w.Hpos, w.Vpos, w.Hact, w.Vact, w.Horg, w.Vorg}),
             (QVector<int>{1, 1, 0, 0, 1920, 1080, 1920, 1080}));
}

void TestLed256Protocol::inputQuery()
{
    Rig h;
    InputData_ST &in = h.st().inputs[2];
    in.signal = 1;
    in.Hact = 1280;
    in.EdidHact = 1366;
    in.edidInfo = 1;
    in.window.Hpos = 12;
    in.window.Horg = 1920;
    in.picture[Led::kPicHue] = 33;
    in.picture[3] = 44;  // a byte the input's page does not show
    int index = 2;
    h.request(ReqInput, ReqInputQuery, &index);
    // One query refreshes the input's cell, EDID, window and picture, in that order.
    QCOMPARE(h.order, (QStringList{QStringLiteral("r 3,3"), QStringLiteral("r 3,4"),
                                   QStringLiteral("r 3,6"), QStringLiteral("r 3,2")}));
    QCOMPARE((QVector<int>{h.sources[0].inputIndex, h.sources[0].signal, h.sources[0].Hact}),
             (QVector<int>{2, 1, 1280}));
    QCOMPARE(h.sources[0].name, QStringLiteral("VGA"));
    QCOMPARE((QVector<int>{int(h.edids[0].inputIndex), h.edids[0].Hact, h.edids[0].edidInfo}),
             (QVector<int>{2, 1366, 1}));
    // The records lived during the emission only: check them through a second query.
    QVector<LayerParam_ST> windows;
    QVector<InputPicInfo> pictures;
    QObject::connect(h.a, &Analyze_LED_Mdata::SigFreshViewData, &h.cmds,
                     [&](unsigned int t, unsigned int s, void *d, QString) {
                         if (t == FreshInput && s == FreshInputWindow)
                             windows << *static_cast<LayerParam_ST *>(d);
                         if (t == FreshInput && s == FreshInputPicture)
                             pictures << *static_cast<InputPicInfo *>(d);
                     }, Qt::DirectConnection);
    h.request(ReqInput, ReqInputQuery, &index);
    QCOMPARE(windows.size(), 1);
    // The window's layerId carries the input index, 2.
    QCOMPARE((QVector<int>{windows[0].layerId, windows[0].Hpos, windows[0].Horg}),
             (QVector<int>{2, 12, 1920}));
    QCOMPARE(pictures.size(), 1);
    // Byte 3 reads 0 in the emitted record, although the block holds 44.
    QCOMPARE((QVector<int>{pictures[0].input, pictures[0].picture[Led::kPicHue], pictures[0].picture[3]}),
             (QVector<int>{2, 33, 0}));

    // Asks the kind of input 4: the 99 placed there is replaced by 4, since after the reset each
    // input's kind is its index.
    InputKindQuery kind{4, 99};
    h.request(ReqInput, ReqInputKind, &kind);
    QCOMPARE(kind.kind, DWORD(4));
}

// Requests naming an index the device lacks change, refresh and send nothing.
void TestLed256Protocol::refusedIndexes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("sub");
    QTest::addColumn<int>("index");
    // Families by number: 1 picture, 2 input, 4 caption, 7 layer, 8 EDID, 9 preset, 12 window;
    // index 5 lies past the five inputs and slot 3 past the three captions.
    QTest::newRow("picture of input 5") << 1 << 7 << 5;
    QTest::newRow("picture query of input -1") << 1 << 0 << -1;
    QTest::newRow("input query 5") << 2 << 0 << 5;
    QTest::newRow("kind of input 5") << 2 << 17 << 5;
    QTest::newRow("EDID of input 5") << 8 << 0 << 5;
    QTest::newRow("EDID reset of input 5") << 8 << 11 << 5;
    QTest::newRow("window of input 5") << 12 << 0 << 5;
    QTest::newRow("layer to input 5") << 7 << 6 << 5;
    QTest::newRow("caption slot 3") << 4 << 9 << 3;
    QTest::newRow("caption switch 3") << 4 << 10 << 3;
    QTest::newRow("preset 10") << 9 << 0 << 10;
    // Families 0, 14, 15, 16, 17 and 23 are refused whatever the record holds.
    QTest::newRow("layer query") << 0 << 0 << 0;
    QTest::newRow("genlock") << 14 << 0 << 0;
    QTest::newRow("output words") << 15 << 0 << 0;
    QTest::newRow("test pattern") << 16 << 0 << 0;
    QTest::newRow("3D") << 17 << 0 << 0;
    QTest::newRow("crop") << 23 << 0 << 0;
}

void TestLed256Protocol::refusedIndexes()
{
    QFETCH(int, type);
    QFETCH(int, sub);
    QFETCH(int, index);
    Rig h;
    // The dump of block and analyzer taken before the request is compared with the one after.
    const QStringList before = LedStateDump::dumpDevice(h.st(), *h.a);
    InputPicInfo picture;
    picture.input = index;
    // The kind must still read 77 afterwards, since a refused kind query writes nothing back.
    InputKindQuery kind{DWORD(index), 77};
    InputEdidInfo edid = Edid(index, 1920, 1080, 6000, 280, 45);
    LayerParam_ST window;
    window.layerId = index;
    LayerInfo_ST layer = Layer(0, index);
    CaptionInfo caption;
    caption.slot = index;
    int plain = index;
    PresetOp_ST preset{index, 0};
    // A record large enough for any request of the family.
    void *data = &plain;
    // Each family gets the record its handler reads; subType 17 of family 2 and subType 9 of
    // family 4 take records of their own, and the rest of those families take an int.
    switch (type) {
    case 1: data = &picture; break;
    case 2: data = sub == 17 ? static_cast<void *>(&kind) : &plain; break;
    case 4: data = sub == 9 ? static_cast<void *>(&caption) : &plain; break;
    case 7: data = &layer; break;
    case 8: data = &edid; break;
    case 9: data = &preset; break;
    case 12: data = &window; break;
    default: {
        // Zeroed bytes for the families with no record built here; the buffer is static, so it
        // still exists after the block ends.
        static std::array<BYTE, 64> zeros{};
        data = zeros.data();
        break;
    }
    }
    h.request(unsigned(type), unsigned(sub), data);
    // The preset request asks the project page first, as every file request does.
    QStringList order = h.order;
    order.removeAll(QStringLiteral("r 15,7"));
    QCOMPARE(order, QStringList());
    QCOMPARE(LedStateDump::dumpDevice(h.st(), *h.a), before);
    QCOMPARE(kind.kind, DWORD(77));
}

void TestLed256Protocol::inputSignalReport()
{
    Rig h;
    // Input 3's stored signal and width, to show that the report for input 1 leaves them alone.
    h.st().inputs[3].Hact = 1280;
    h.st().inputs[3].signal = 1;
    QVector<int> named;   // the inputs (3, 0) and (0, 21) name
    QObject::connect(h.a, &Analyze_LED_Mdata::SigFreshViewData, &h.cmds,
                     [&](unsigned int t, unsigned int s, void *d, QString) {
                         if ((t == FreshInput && s == FreshInputLayer)
                             || (t == FreshLayer && s == FreshLayerSwitched))
                             named << *static_cast<int *>(d);
                     }, Qt::DirectConnection);
    // Input 1 with signal 1, then 1920, 1080 and 6000 as little-endian words (80 07, 38 04, 70
    // 17), and 9 as signalInfo.
    h.reply(RepInputSignal, {1, 1, 0x80, 0x07, 0x38, 0x04, 0x70, 0x17, 9});
    // Input 1's cell comes first, then the input-layer and layer-switched updates, then the other
    // four cells.
    QCOMPARE(h.order, (QStringList{QStringLiteral("r 3,3"), QStringLiteral("r 3,0"),
                                   QStringLiteral("r 0,21"), QStringLiteral("r 3,3"),
                                   QStringLiteral("r 3,3"), QStringLiteral("r 3,3"),
                                   QStringLiteral("r 3,3")}));
    // Both updates name input 1, because the layer follows the reporting input.
    QCOMPARE(named, (QVector<int>{1, 1}));
    const InputSrcInfo_ST &cell = h.sources[0];
    QCOMPARE((QVector<int>{cell.inputIndex, cell.signal, cell.Hact, cell.Vact, cell.Freq}),
             (QVector<int>{1, 1, 1920, 1080, 6000}));
    QCOMPARE(cell.name, QStringLiteral("HDMI-1"));
    QCOMPARE(cell.icon, QStringLiteral(":/res/Image/HDMI.png"));
    QVector<int> others;
    // The other cells go out without signal or timing, input 3 included, while input 3's stored
    // values stay.
    for (int k = 1; k < h.sources.size(); ++k) {
        const InputSrcInfo_ST &o = h.sources[k];
        QCOMPARE((QVector<int>{o.signal, o.Hact, o.Vact, o.Freq}), (QVector<int>{0, 0, 0, 0}));
        QCOMPARE(o.name, h.a->GetInputName(unsigned(o.inputIndex)));
        others << o.inputIndex;
    }
    QCOMPARE(others, (QVector<int>{0, 2, 3, 4}));
    QCOMPARE(int(h.st().layers[0].inputEm), 1);
    QCOMPARE(h.st().inputs[1].signalInfo, BYTE(9));
    // Another input's stored timing stays.
    QCOMPARE((QVector<int>{h.st().inputs[3].signal, h.st().inputs[3].Hact}), (QVector<int>{1, 1280}));
    // A report sends nothing back.
    QCOMPARE(h.cmds.count(), 0);
}

// Reports the device does not send, or that name an input, slot or code it lacks.
void TestLed256Protocol::outOfRangeReportsChangeNothing_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("input 5") << int(RepInputSignal) << Hex("05018007380470170a");
    QTest::newRow("window of input 5") << int(RepLayerAll) << Hex("050001");
    QTest::newRow("picture form of 0x661") << int(RepLayerAll) << Hex("010101");
    QTest::newRow("caption slot 3") << int(RepCaptionSlot) << Hex("0103");
    QTest::newRow("EDID of no input") << int(RepInputEdid) << Hex("07800738047017");
    QTest::newRow("chunk acknowledgement without a transfer") << int(RepCaptionAck) << Hex("000000");
    QTest::newRow("ping") << int(RepPing) << Hex("");
    QTest::newRow("preset load") << int(RepPresetLoad) << TestBytes::With({{0, 1}, {31, 1}});
    QTest::newRow("genlock") << int(RepGenLock) << Hex("0201017017");
    QTest::newRow("3D") << int(Rep3D) << Hex("0101030001");
    QTest::newRow("crop") << int(RepInputCrop) << Hex("000101");
    QTest::newRow("mosaic") << int(RepMosaic) << Hex("0001");
}

void TestLed256Protocol::outOfRangeReportsChangeNothing()
{
    QFETCH(int, code);
    QFETCH(QByteArray, bytes);
    Rig h;
    const QStringList before = LedStateDump::dumpDevice(h.st(), *h.a);
    // Each row must leave the order empty and the dump unchanged.
    h.reply(WORD(code), bytes);
    QCOMPARE(h.order, QStringList());
    QCOMPARE(LedStateDump::dumpDevice(h.st(), *h.a), before);
}

void TestLed256Protocol::edidReport()
{
    Rig h;
    // Input 1, then 1920, 1080, 6000, 280 (18 01) and 45 (2d 00) as little-endian words; byte 31
    // carries edidInfo.
    QByteArray r = TestBytes::Head({1, 0x80, 0x07, 0x38, 0x04, 0x70, 0x17, 0x18, 0x01, 0x2d, 0x00}, 0);
    r[31] = 1;
    h.reply(RepInputEdid, r);
    const InputData_ST &in = h.st().inputs[1];
    QCOMPARE((QVector<int>{in.EdidHact, in.EdidVact, in.EdidFreq, in.EdidHblank, in.EdidVblank,
                           in.edidInfo}),
             (QVector<int>{1920, 1080, 6000, 280, 45, 1}));
    QCOMPARE(h.refreshes(), QStringList{QStringLiteral("r 3,4")});
    QCOMPARE(int(h.edids[0].edidInfo), 1);
}

void TestLed256Protocol::outputReport()
{
    Rig h;
    // Sets word 5 and moves the layer, so the checks can show that word 5 stays and the layer is
    // refilled.
    h.st().outputWords[5] = 77;
    h.st().layers[0].Hs = 30;
    h.reply(RepOutputWords, {0x00, 0x0f, 0x70, 0x08, 0x07, 0x00, 0x11, 0x22});
    const LedState_ST &s = h.st();
    // Words 0 to 2 read 3840 (00 0f), 2160 (70 08) and 7; word 3 reads 0 and word 5 keeps 77.
    QCOMPARE((QVector<int>{s.outputWords[0], s.outputWords[1], s.outputWords[2], s.outputWords[3],
                           s.outputWords[5]}),
             (QVector<int>{3840, 2160, 7, 0, 77}));
    const LayerData_ST &l = s.layers[0];
    QCOMPARE((QVector<int>{l.Hs, l.Vs, l.Hact, l.Vact}), (QVector<int>{0, 0, 3840, 2160}));
    // The output view is refreshed first (r 2,0), then the layer refilled to the new size.
    QCOMPARE(h.refreshes(), (QStringList{QStringLiteral("r 2,0"), QStringLiteral("r 0,1")}));
    QCOMPARE((QVector<int>{h.layers[0].Hact, h.layers[0].Vact}), (QVector<int>{3840, 2160}));
    QCOMPARE(h.cmds.count(), 0);
}

void TestLed256Protocol::windowAndPictureReport()
{
    Rig h;
    // Input 2, a zero byte, OnOff 1, then Hpos 16, Vpos 32, 1280 (00 05), 720 (d0 02), 1920 and
    // 1080 as little-endian words.
    QByteArray r = TestBytes::Head({2, 0, 1, 0x10, 0x00, 0x20, 0x00, 0x00, 0x05, 0xd0, 0x02,
                                    0x80, 0x07, 0x38, 0x04}, 0);
    // Bytes 15 to 31 hold their own offsets, so the picture shows which byte went where.
    for (int k = 15; k < 32; ++k)
        r[k] = char(k);
    h.reply(RepLayerAll, r);
    // This report refreshes nothing.
    QCOMPARE(h.order, QStringList());
    const InputData_ST &in = h.st().inputs[2];
    const LayerParam_ST &w = in.window;
    QCOMPARE((QVector<int>{w.layerId, w.OnOff, w.Hpos, w.Vpos, w.Hact, w.Vact, w.Horg, w.Vorg}),
             (QVector<int>{2, 1, 16, 32, 1280, 720, 1920, 1080}));
    QVector<int> pic;
    for (BYTE b : in.picture)
        pic << b;
    // Bytes 20 to 22 land in picture 9 to 11, bytes 23 and 24 in 18 and 19, and byte 25 in 17; the
    // rest of the picture stays 0.
    QCOMPARE(pic, (QVector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 21, 22, 0, 0, 0, 0, 0, 25, 23, 24}));
}

void TestLed256Protocol::presetFlagsReport()
{
    Rig h;
    // Only byte 3 is non-zero (7), and only flag 3 becomes 1.
    h.reply(RepPresetFlags, {0, 0, 0, 7});
    QVector<int> flags;
    for (int k = 0; k < 10; ++k)
        flags << h.st().presetValid[k];
    QCOMPARE(flags, (QVector<int>{0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
    // The preset view and the preset list are refreshed, then two project-page updates follow.
    QCOMPARE(h.order, (QStringList{QStringLiteral("r 1,0"), QStringLiteral("s presets"),
                                   QStringLiteral("r 15,7"), QStringLiteral("r 15,16")}));
}

// 10,000 bytes: ten chunks, four to a block, the last one 784 bytes and marked.
void TestLed256Protocol::captionTransfer()
{
    Rig h;
    // 10000 = 9 x 1024 + 784.
    QByteArray plane(10000, '\0');
    for (int k = 0; k < plane.size(); ++k)
        plane[k] = char(k * 7);
    CaptionTransfer_ST t;
    t.slot = 2;
    t.bitmap = reinterpret_cast<const BYTE *>(plane.constData());
    t.length = plane.size();
    // The request sends the first chunk, and each acknowledgement below brings the next.
    h.request(ReqCaption, ReqCaptionTransfer, &t);
    // Each acknowledgement repeats slot 2 and the block and chunk bytes of the last command; the
    // ones after the tenth chunk add nothing, so ten entries remain.
    for (int sent = 1; sent < 12; ++sent) {
        const QByteArray &last = h.cmds.last().bytes;
        h.reply(RepCaptionAck, {2, quint8(last[2]), quint8(last[3])});
    }
    QVector<QPair<int, int>> pairs;
    QByteArray joined;
    for (const CmdRecorder::Entry &e : h.cmds.entries) {
        QCOMPARE(e.command, DWORD(CmdCaptionChunk));
        // Every chunk starts with slot 2 and the value 3.
        QCOMPARE((QVector<int>{quint8(e.bytes[0]), quint8(e.bytes[1])}), (QVector<int>{2, 3}));
        pairs << qMakePair(int(quint8(e.bytes[2])), int(quint8(e.bytes[3])));
        // Bytes 5 and 6 give the length, low byte first; byte 4 is 1 only on a chunk shorter than
        // 1024, which is the last one.
        const int length = quint8(e.bytes[5]) | (quint8(e.bytes[6]) << 8);
        QCOMPARE(int(quint8(e.bytes[4])), length < 1024 ? 1 : 0);
        // The payload starts at byte 7, and the joined payloads must equal the plane.
        joined += e.bytes.mid(7, length);
    }
    // The chunk count runs 0 to 3 within each block, so (2, 1) is the tenth chunk.
    QCOMPARE(pairs, (QVector<QPair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0},
                                                {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}}));
    const QByteArray &last = h.cmds.last().bytes;
    QCOMPARE(quint8(last[5]) | (quint8(last[6]) << 8), 784);
    QCOMPARE(joined, plane);
}

void TestLed256Protocol::presetRestoreOfMissingFile()
{
    Rig h;
    // Slot 2 is loaded from a file that was never written: a message comes and no command is sent.
    PresetOp_ST op{2, PresetOp_ST::LoadFromFile};
    h.request(ReqPreset, 0, &op);
    QCOMPARE(h.texts, QStringList{QStringLiteral("Could not open file\nThe file is not there.")});
    QCOMPARE(h.cmds.count(), 0);
}

// The PC's file cannot be made (a plain file stands where the preset folder goes): the
// operator hears of it, and the processor still stores its own preset.
void TestLed256Protocol::presetSaveWithFailedFile()
{
    Rig h;
    const QString folder = QFileInfo(h.presetFile(1)).absolutePath();
    // A plain file named preset stands where the folder must be made.
    QVERIFY(h.program.write(h.tag + QStringLiteral("/project/show/preset"), "not a folder"));
    PresetOp_ST op{4, PresetOp_ST::Save};
    h.request(ReqPreset, 0, &op);
    QVERIFY(!QFileInfo(folder).isDir());
    QCOMPARE(h.texts.size(), 1);
    QVERIFY2(h.texts.first().startsWith(QLatin1String("Could not save the file: the folder ")),
             qPrintable(h.texts.first()));
    // The preset command 0x105 is still sent, with slot 4 as 00 04, and flag 4 is set.
    QCOMPARE(h.commands(), QStringList{QStringLiteral("c 0x105")});
    QCOMPARE(h.bytes(), Hex("0004"));
    QCOMPARE(h.st().presetValid[4], BYTE(1));

    // With the folder free the file is written and no message comes.
    QVERIFY(QFile::remove(folder));
    h.clear();
    h.request(ReqPreset, 0, &op);
    QCOMPARE(h.texts, QStringList());
    QCOMPARE(h.commands(), QStringList{QStringLiteral("c 0x105")});
    // Slot 4 lands in 5.dat, a full 660-byte record.
    QCOMPARE(QFileInfo(h.presetFile(5)).size(), qint64(660));
}

void TestLed256Protocol::updateData_data()
{
    QTest::addColumn<int>("idShift");   // the ids a file stores: (slot + shift) mod 5
    QTest::addColumn<QByteArray>("edid");
    // EDID parameters: the id, 2, then 1366 (56 05), 768 (00 03), 6000, 160 and 30 as
    // little-endian words; with a shift of 1, slot 2 stores id 3, so the second row starts with
    // 03.
    QTest::newRow("ids are the slots") << 0 << Hex("020256050003" "7017a0001e00");
    // A file may store other ids: the EDID goes to the id, picture and window to the slot.
    QTest::newRow("ids other than the slots") << 1 << Hex("030256050003" "7017a0001e00");
}

void TestLed256Protocol::updateData()
{
    QFETCH(int, idShift);
    QFETCH(QByteArray, edid);
    Rig h;
    // A copy of the block, changed and then pushed whole.
    LedState_ST s = h.st();
    for (int i = 0; i < 5; ++i)
        s.inputs[i].id = (i + idShift) % 5;
    InputData_ST &in = s.inputs[2];
    in.EdidHact = 1366;
    in.EdidVact = 768;
    in.EdidFreq = 6000;
    in.EdidHblank = 160;
    in.EdidVblank = 30;
    in.picture[Led::kPicContrast] = 40;
    in.picture[Led::kPicSaturation] = 60;
    in.picture[Led::kPicSharpness] = 10;
    in.picture[Led::kPicHue] = 75;
    in.window.OnOff = 1;
    in.window.Hpos = 16;
    in.window.Hact = 1280;
    in.window.Vact = 720;
    in.window.Horg = 1920;
    in.window.Vorg = 1080;
    // UpdateData pushes the copy: one refresh, then EDID (0x106), picture (0x104) and window
    // (0x101) for each of the five inputs, 15 commands in all.
    h.a->UpdateData(s);
    QStringList want{QStringLiteral("r 17,19")};
    for (int i = 0; i < 5; ++i)
        want << QStringLiteral("c 0x106") << QStringLiteral("c 0x104") << QStringLiteral("c 0x101");
    QCOMPARE(h.order, want);
    QCOMPARE(h.cmds.count(), 15);
    // Entries 6 to 8 are slot 2's three commands, starting at 2 x 3.
    QCOMPARE(h.cmds.entries[6].bytes, edid);
    QCOMPARE(h.cmds.entries[7].bytes, Hex("02555528" "0a4b55555555" "3c"));
    // The window goes to slot 2 whatever the id: 02, on, then 16 (10 00), 0, 1280, 720, 1920 and
    // 1080.
    QCOMPARE(h.cmds.entries[8].bytes, Hex("020110000000" "0005d002" "80073804"));
}

void TestLed256Protocol::refreshAll()
{
    Rig h;
    // RefreshAllUI only refreshes: presets and the output, four updates for each input, then
    // families 5, 6 and 7.
    h.a->RefreshAllUI(h.st());
    QStringList want{QStringLiteral("r 1,0"), QStringLiteral("s presets"), QStringLiteral("r 2,0")};
    for (int i = 0; i < 5; ++i)
        want << QStringLiteral("r 3,3") << QStringLiteral("r 3,4") << QStringLiteral("r 3,6")
             << QStringLiteral("r 3,2");
    want << QStringLiteral("r 5,0") << QStringLiteral("r 6,0") << QStringLiteral("r 7,0");
    QCOMPARE(h.order, want);
}

QTEST_MAIN(TestLed256Protocol)
#include "tst_led256protocol.moc"
