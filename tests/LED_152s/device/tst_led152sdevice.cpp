// The LED_152s and G481 devices where they part from the LED_281 ones, each beside an
// LED_281 row: layer positions without the 0x2000 offset, the mosaic words size first, the
// input kinds and groups as their replies set them, the requests and replies each family
// takes, the zoom request and the caption fit, the group rule and the push of a whole state
// to the pages. Names, kind rows, the new device, the files, the layer window fit, the EDID
// reset and limits and the caption transfer of these families stand in the LED core's
// tables (tests/LED_281/device).

#include <QtTest>

#include <memory>

#include "bytes.h"
#include "cmdrecorder.h"
#include "ledharness.h"
#include "ledstatedump.h"
#include "ledtestdevices.h"

using namespace LedCode;
using LedStateDump::dumpDevice;

namespace {

using TestBytes::Head;
using TestBytes::HeadOf;
using TestBytes::Words16;

using Harness = LedDeviceHarness;

} // namespace

// Each slot builds a Harness for a profile named "152s", "G481" or "G281". h.order logs refreshes
// and commands in sequence, with commands written as "c" plus their code. h.cmds keeps command
// bytes, and h.layers, h.sources and h.edids keep what each refresh handed the pages.
class TestLed152sDevice : public QObject
{
    Q_OBJECT
private slots:
    void noPositionOffset_data();
    void noPositionOffset();
    void mosaicWordOrder_data();
    void mosaicWordOrder();
    void familyDifferences_data();
    void familyDifferences();
    void groupRule_data();
    void groupRule();
    void zoomEmptyWindow_data();
    void zoomEmptyWindow();
    void captionImageLimit_data();
    void captionImageLimit();
    void inputReport_data();
    void inputReport();
    void inputQuery_data();
    void inputQuery();
    void refreshAllInFull_data();
    void refreshAllInFull();
    void kindTablesArePerDevice();
    void unknownKind_data();
    void unknownKind();
};

void TestLed152sDevice::noPositionOffset_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QByteArray>("window");   // the 0x101 that puts the layer at 100, 50
    // For Hs 100 the LED_281 reply carries 0x2064, the offset added. The other families carry
    // plain 0x0064.
    QTest::addColumn<int>("reportedHs");      // reply 0x661 bytes 4 and 5 for Hs 100
    // The same bytes serve both new families. The LED_281 row differs only where the offset lands,
    // in the high bytes of both positions.
    const QByteArray plain = Head({0x00, 0x01, 0x64, 0x00, 0x32, 0x00, 0x80, 0x07, 0x38, 0x04});
    QTest::newRow("LED_152s") << "152s" << plain << 0x0064;
    QTest::newRow("G481") << "G481" << plain << 0x0064;
    QTest::newRow("LED_281 keeps its offset") << "G281"
        << Head({0x00, 0x01, 0x64, 0x20, 0x32, 0x20, 0x80, 0x07, 0x38, 0x04}) << 0x2064;
}

void TestLed152sDevice::noPositionOffset()
{
    QFETCH(QString, profile);
    QFETCH(QByteArray, window);
    QFETCH(int, reportedHs);
    Harness h(profile);
    h.dev->state().outputWords[0] = 3840;
    h.dev->state().outputWords[1] = 2160;
    LayerInfo_ST on;
    on.OnOff = 1;
    // The layer is switched on before its position is set. Only the last command is checked, so
    // whatever the on/off request sent is ignored.
    h.a->FreshUI(ReqLayer, ReqLayerOnOff, &on);
    LayerInfo_ST rec;
    rec.Hs = 100;
    rec.Vs = 50;
    rec.Hact = 1920;
    rec.Vact = 1080;
    h.a->FreshUI(ReqLayer, ReqLayerPosition, &rec);
    QCOMPARE(int(h.cmds.last().command), int(CmdLayerWindow));
    QCOMPARE(h.cmds.last().bytes, window);

    // The layer and the page log are reset, so Hs, Vs and the one refresh below must come from the
    // reply alone.
    h.dev->state().layers[0] = LayerData_ST();
    h.layers.clear();
    // reportedHs is split into low and high byte, and its high byte also serves as Vs's high byte.
    // For LED_281, 0x2064 gives Hs 0x2064 and Vs 0x2032, and both must still parse to 100 and 50.
    // The others send 0x0064 and 0x0032.
    h.reply(RepLayerAll, {0, 0, 1, 2, reportedHs & 0xFF, reportedHs >> 8, 0x32,
                          reportedHs >> 8, 0x80, 0x07, 0x38, 0x04});
    const LayerData_ST &l = h.dev->state().layers[0];
    QCOMPARE(int(l.Hs), 100);
    QCOMPARE(int(l.Vs), 50);
    QCOMPARE(h.layers.size(), 1);
    QCOMPARE(int(h.layers[0].Hs), 100);
}

void TestLed152sDevice::mosaicWordOrder_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QByteArray>("command");
    // Hpos 10, Vpos 20, Hact 300, Vact 400, Horg 500, Vorg 600.
    const QByteArray sizeFirst = Head({1, 1, 0x2C, 0x01, 0x90, 0x01, 0x0A, 0x00, 0x14, 0x00,
                                       0xF4, 0x01, 0x58, 0x02});
    QTest::newRow("LED_152s") << "152s" << sizeFirst;
    QTest::newRow("G481") << "G481" << sizeFirst;
    QTest::newRow("LED_281") << "G281" << Head({1, 1, 0x0A, 0x00, 0x14, 0x00, 0x2C, 0x01,
                                                0x90, 0x01, 0xF4, 0x01, 0x58, 0x02});
}

void TestLed152sDevice::mosaicWordOrder()
{
    QFETCH(QString, profile);
    QFETCH(QByteArray, command);
    Harness h(profile);
    LayerParam_ST m;
    m.layerId = 1;
    m.OnOff = 1;
    m.Hpos = 10;
    m.Vpos = 20;
    m.Hact = 300;
    m.Vact = 400;
    m.Horg = 500;
    m.Vorg = 600;
    h.a->FreshUI(ReqMosaic, 0, &m);
    QCOMPARE(h.cmds.count(), 1);
    QCOMPARE(int(h.cmds.last().command), int(CmdMosaic));
    QCOMPARE(h.cmds.last().bytes, command);

    // The device reports the mosaic in the same order.
    h.st().layers[1].param = LayerParam_ST();
    // The expected command is sent back as a RepMosaic reply. Calling data() on the copy detaches
    // it, so command stays untouched for the QCOMPARE that already ran.
    QByteArray report = command;
    h.a->SetAnalyzeMachineData(reinterpret_cast<BYTE *>(report.data()), RepMosaic, 32,
                               h.dev->GetIp());
    const LayerParam_ST &p = h.st().layers[1].param;
    QCOMPARE(QVector<int>({p.layerId, p.OnOff, p.Hpos, p.Vpos, p.Hact, p.Vact, p.Horg, p.Vorg}),
             QVector<int>({1, 1, 10, 20, 300, 400, 500, 600}));
}

// What each family does with a request or a reply the others take differently.
void TestLed152sDevice::familyDifferences_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QByteArray>("payload");   // of the last command; empty when none
    // The three profiles, used for the "Type 18" rows that no family takes.
    const QString all[] = {"G281", "152s", "G481"};
    auto row = [](const QString &profile, const QString &action, const QStringList &order,
                  const QByteArray &payload = QByteArray()) {
        QTest::addRow("%s, %s", qPrintable(profile), qPrintable(action))
            << profile << action << order << payload;
    };
    // The nine output words that familyDifferences loads into each device. LED_281 sends all nine
    // as 0x10c.
    const QByteArray nine = HeadOf(Words16({3840, 2160, 1, 2, 3, 4, 5, 6, 0xFFFF}));
    // On an output report, LED_281 re-sends the reported words as 0x10c before refreshing: 1920,
    // 1080, 6000, then zeros. The two new families only refresh.
    row("G281", "output report", {"c 0x10c", FreshText(FreshOutput, FreshSub0)},
        HeadOf(Words16({1920, 1080, 6000, 0, 0, 0, 0, 0, 0})));
    row("152s", "output report", {FreshText(FreshOutput, FreshSub0)});
    row("G481", "output report", {FreshText(FreshOutput, FreshSub0)});
    row("G281", "output words", {"c 0x10c"}, nine);
    // LED_152s sends only the first three words, followed by one extra byte of 1. G481 sends
    // nothing.
    row("152s", "output words", {"c 0x10c"}, HeadOf(Words16({3840, 2160, 1}) + '\x01'));
    row("G481", "output words", {});
    // LED_281 and G481 answer a ping reply with 0x500 and a filled payload; LED_152s ignores it.
    row("G281", "ping", {"c 0x500"}, TestBytes::Filled());
    row("152s", "ping", {});
    row("G481", "ping", {"c 0x500"}, TestBytes::Filled());
    row("G281", "test pattern", {"c 0x99"}, Head({2, 5}));
    row("152s", "test pattern", {"c 0x99"}, Head({2, 5}));
    // G481 drops a test pattern request, while LED_152s sends it like LED_281.
    row("G481", "test pattern", {});
    row("G281", "genlock", {"c 0x110"}, Head({2, 1}));
    row("152s", "genlock", {});
    row("G481", "genlock", {"c 0x110"}, Head({2, 1}));
    row("G281", "genlock report", {FreshText(FreshGenLock, FreshSub0)});
    row("152s", "genlock report", {});
    row("G481", "genlock report", {FreshText(FreshGenLock, FreshSub0)});
    row("G281", "3D", {"c 0x359"}, Head({1, 1, 3, 0, 1}));
    row("G281", "3D report", {FreshText(Fresh3D, FreshSub0)});
    row("G281", "crop", {"c 0x10d"},
        HeadOf(QByteArray("\x0D\x55\x01", 3) + Words16({10, 20, 1900, 1000, 1920, 1080})));
    row("G281", "crop report", {FreshText(FreshInput, FreshInputCrop)});
    // Neither new family takes 3D or crop, as requests or as reports.
    for (const char *p : {"152s", "G481"}) {
        for (const char *a : {"3D", "3D report", "crop", "crop report"})
            row(p, a, {});
    }
    row("G281", "preset load failure", {FreshText(FreshNotice, FreshMessage)});
    // Each family reports a failed preset load as its own kind of notice, and G481 not at all.
    row("152s", "preset load failure", {FreshText(FreshNotice152s, FreshMessage152s)});
    row("G481", "preset load failure", {});
    // Hpos 0, Vpos 0, Hact 1920, Vact 1080, Horg 3840, Vorg 2160.
    const QByteArray sizeFirst = Head({0x00, 0x01, 0x80, 0x07, 0x38, 0x04, 0x00, 0x00, 0x00,
                                       0x00, 0x00, 0x0F, 0x70, 0x08});
    row("152s", "mosaic", {"c 0x10b"}, sizeFirst);
    row("G481", "mosaic", {"c 0x10b"}, sizeFirst);
    row("G281", "mosaic", {"c 0x10b"}, Head({0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x80, 0x07,
                                             0x38, 0x04, 0x00, 0x0F, 0x70, 0x08}));
    for (const QString &p : all) {
        // Types no family takes.
        row(p, "Type 18", {});
    }
}

void TestLed152sDevice::familyDifferences()
{
    QFETCH(QString, profile);
    QFETCH(QString, action);
    QFETCH(QStringList, order);
    QFETCH(QByteArray, payload);
    Harness h(profile);
    // Nine words to match kOutputWords, the same values as nine in the data.
    const WORD words[Led::kOutputWords] = {3840, 2160, 1, 2, 3, 4, 5, 6, 0xFFFF};
    std::copy(std::begin(words), std::end(words), h.st().outputWords);
    // The snapshot is taken after the words are loaded. Rows that expect nothing can then demand
    // an identical state afterwards.
    const QStringList before = dumpDevice(h.st(), *h.a);
    TestPattern_ST pattern{2, 0, 5};
    GenLock_ST genlock{1, 2, 9, 9};
    Set3D_ST s3d{1, 1, 3, 1};
    InputCropInfo crop{1, 1, 10, 20, 1900, 1000, 1920, 1080};
    LayerParam_ST mosaic{0, 1, 0, 0, 1920, 1080, 3840, 2160};
    if (action == "output report")
        h.reply(RepOutputWords, {0x80, 0x07, 0x38, 0x04, 0x70, 0x17});
    else if (action == "output words")
        h.a->FreshUI(ReqOutputWords, 0, nullptr);
    else if (action == "ping")
        h.reply(RepPing, {});
    else if (action == "test pattern")
        h.a->FreshUI(ReqTestPattern, 0, &pattern);
    else if (action == "genlock")
        h.a->FreshUI(ReqGenLock, 0, &genlock);
    else if (action == "genlock report")
        h.reply(RepGenLock, {2, 1, 1, 0x6A, 0x17});
    else if (action == "3D")
        h.a->FreshUI(Req3D, 0, &s3d);
    else if (action == "3D report")
        h.reply(Rep3D, {1, 1, 3, 0, 1});
    else if (action == "crop")
        h.a->FreshUI(ReqCrop, 0, &crop);
    else if (action == "crop report")
        h.reply(RepInputCrop, {7, 1, 1, 10, 0, 20});
    else if (action == "preset load failure") {
        // A 32-byte reply with its last byte set to 1. Indexing 31 relies on Head yielding the
        // full 32 bytes passed as the length.
        QByteArray r = Head({4}, 0);
        r[31] = 1;
        h.a->SetAnalyzeMachineData(reinterpret_cast<BYTE *>(r.data()), RepPresetLoad, 32,
                                   h.dev->GetIp());
    } else if (action == "mosaic")
        h.a->FreshUI(ReqMosaic, 0, &mosaic);
    else if (action == "Type 18")
        h.a->FreshUI(18, 0, &mosaic);
    QCOMPARE(h.order, order);
    // With no command sent, the expected payload is empty.
    QCOMPARE(h.cmds.count() ? h.cmds.last().bytes : QByteArray(), payload);
    // What a family does not take changes nothing either.
    if (order.isEmpty())
        QCOMPARE(dumpDevice(h.st(), *h.a), before);
}

void TestLed152sDevice::groupRule_data()
{
    // Layers 0 to 3 show inputs 2, 3, 0 and 2; inputs 2 and 3 carry `group`, the others 0xFF.
    // Layer 2 is put on `input`.
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("layerRefreshes");
    QTest::addColumn<QVector<int>>("shown");
    // A grouped input moves every layer that shows an input of that group. Layers 0, 1 and 3, on
    // inputs 2, 3 and 2, follow layer 2 to 3. There are five refreshes: layers 0 to 3 in order,
    // then layer 2 again.
    QTest::newRow("LED_152s, a group") << "152s" << 1 << 3 << 5 << QVector<int>{3, 3, 3, 3};
    // Group 0 counts as a real group.
    QTest::newRow("LED_152s, group 0 too") << "152s" << 0 << 3 << 5 << QVector<int>{3, 3, 3, 3};
    // Input 4 carries 0xFF, so only layer 2 changes and only one refresh is sent.
    QTest::newRow("LED_152s, an input of no group") << "152s" << 1 << 4 << 1
        << QVector<int>{2, 3, 4, 2};
    // With inputs 2 and 3 marked 0xFF, nothing groups them, and again only layer 2 follows.
    QTest::newRow("LED_152s, 0xFF is no group") << "152s" << 0xFF << 3 << 1
        << QVector<int>{2, 3, 3, 2};
    QTest::newRow("G481 has no groups") << "G481" << 1 << 3 << 1 << QVector<int>{2, 3, 3, 2};
    QTest::newRow("LED_281 has no groups") << "G281" << 1 << 3 << 1 << QVector<int>{2, 3, 3, 2};
}

void TestLed152sDevice::groupRule()
{
    QFETCH(QString, profile);
    QFETCH(int, group);
    QFETCH(int, input);
    QFETCH(int, layerRefreshes);
    QFETCH(QVector<int>, shown);
    Harness h(profile);
    // Only inputs 2 and 3 get the row's group; every other input of the profile is marked 0xFF.
    for (int i = 0; i < h.dev->profile().inputs; ++i)
        h.st().inputs[i].group = i == 2 || i == 3 ? BYTE(group) : 0xFF;
    const DWORD inputs[4] = {2, 3, 0, 2};
    for (int k = 0; k < 4; ++k)
        h.st().layers[k].inputEm = inputs[k];
    LayerInfo_ST rec;
    rec.layerId = 2;
    rec.inputEm = DWORD(input);
    h.a->FreshUI(ReqLayer, ReqLayerInput, &rec);
    QStringList expected;
    for (int k = 0; k < layerRefreshes; ++k)
        expected << FreshText(FreshLayer, FreshLayerInfo);
    // Every layer refresh comes before the single 0x100 command.
    QCOMPARE(h.order, expected << "c 0x100");
    // The command names only the changed layer and its input, however many layers followed.
    QCOMPARE(h.cmds.last().bytes, Head({2, input}));
    QVector<int> now;
    for (int k = 0; k < 4; ++k)
        now << int(h.st().layers[k].inputEm);
    QCOMPARE(now, shown);
    // The last refresh is the changed layer's, after the others in order.
    QCOMPARE(h.layers.last().layerId, 2);
    if (layerRefreshes > 1) {
        for (int k = 0; k < 4; ++k)
            QCOMPARE(h.layers[k].layerId, k);
    }

    // Its own input again: nothing at all.
    h.clear();
    h.a->FreshUI(ReqLayer, ReqLayerInput, &rec);
    QVERIFY(h.order.isEmpty());
}

void TestLed152sDevice::zoomEmptyWindow_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QVector<int>>("window");   // the request's layer window
    QTest::addColumn<QVector<int>>("layer");    // the layer's window afterwards
    const QVector<int> before{100, 50, 640, 360};   // the layer's window before
    // Only LED_152s treats an all-zero window as "the whole output". The output set below is 1920
    // by 1080, so the layer becomes 0, 0, 1920, 1080.
    QTest::newRow("LED_152s, empty window: full output") << "152s" << QVector<int>{0, 0, 0, 0}
        << QVector<int>{0, 0, 1920, 1080};
    // A single non-zero field, Hact 10, makes the window non-empty, and the layer keeps its own.
    QTest::newRow("LED_152s, a window: kept") << "152s" << QVector<int>{0, 0, 10, 0} << before;
    QTest::newRow("G481, empty window: kept") << "G481" << QVector<int>{0, 0, 0, 0} << before;
    QTest::newRow("LED_281, empty window: kept") << "G281" << QVector<int>{0, 0, 0, 0} << before;
}

void TestLed152sDevice::zoomEmptyWindow()
{
    QFETCH(QString, profile);
    QFETCH(QVector<int>, window);
    QFETCH(QVector<int>, layer);
    Harness h(profile);
    // These two output words are what an empty window is widened to.
    h.st().outputWords[0] = 1920;
    h.st().outputWords[1] = 1080;
    LayerData_ST &l = h.st().layers[1];
    l.Hs = 100;
    l.Vs = 50;
    l.Hact = 640;
    l.Vact = 360;
    LayerInfo_ST rec;
    rec.layerId = 1;
    rec.Hs = WORD(window[0]);
    rec.Vs = WORD(window[1]);
    rec.Hact = WORD(window[2]);
    rec.Vact = WORD(window[3]);
    rec.zoom_Hs = 10;
    rec.zoom_hact = 800;
    rec.zoom_hOrg = 1920;
    rec.zoom_vact = 600;
    rec.zoom_vOrg = 1080;
    h.a->FreshUI(ReqLayer, ReqLayerZoom, &rec);
    // Every row gives one layer refresh, then 0x102, whether or not the window changed.
    QCOMPARE(h.order, QStringList({FreshText(FreshLayer, FreshLayerInfo), "c 0x102"}));
    QCOMPARE(QVector<int>({l.Hs, l.Vs, l.Hact, l.Vact}), layer);
    // The zoom fields are stored as requested in every row.
    QCOMPARE(QVector<int>({l.zoom_Hs, l.zoom_hact, l.zoom_vact}), QVector<int>({10, 800, 600}));
    // The page sees the layer's window after the change: 1920 in the widened row, 640 in the rest.
    QCOMPARE(int(h.layers[0].Hact), layer[2]);
    // Only in the widened row is the caller's record checked. The analyzer writes the new window
    // back into it.
    if (layer != QVector<int>({100, 50, 640, 360})) {
        // The page learns the window from its record.
        QCOMPARE(QVector<int>({rec.Hs, rec.Vs, rec.Hact, rec.Vact}), layer);
    }
}

void TestLed152sDevice::captionImageLimit_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QVector<int>>("image");    // W, H
    QTest::addColumn<QVector<int>>("fitted");
    // Each dimension is clamped on its own, not scaled: 4096 by 200 keeps its width and drops to
    // height 128.
    QTest::newRow("LED_152s, 4096 x 200") << "152s" << QVector<int>{4096, 200}
        << QVector<int>{4096, 128};
    // 8192 by 128 keeps its height and drops to width 4096, the LED_152s limit.
    QTest::newRow("LED_152s, 8192 x 128") << "152s" << QVector<int>{8192, 128}
        << QVector<int>{4096, 128};
    // G481's width limit is 8192, so this image passes unchanged.
    QTest::newRow("G481, 8192 x 128") << "G481" << QVector<int>{8192, 128}
        << QVector<int>{8192, 128};
    QTest::newRow("G481, 16384 x 128") << "G481" << QVector<int>{16384, 128}
        << QVector<int>{8192, 128};
}

void TestLed152sDevice::captionImageLimit()
{
    QFETCH(QString, profile);
    QFETCH(QVector<int>, image);
    QFETCH(QVector<int>, fitted);
    Harness h(profile);
    h.st().outputWords[0] = 1920;
    h.st().outputWords[1] = 1080;
    CaptionInfo rec;
    rec.slot = 2;
    rec.Width = 1920;
    rec.Height = 64;
    rec.W = image[0];
    rec.H = image[1];
    h.a->FreshUI(ReqCaption, ReqCaptionSet, &rec);
    QStringList order{"c 0x20"};
    // The caption refresh precedes the command only when fitting changed the image. An unchanged
    // image sends the command alone.
    if (fitted != image)
        order.prepend(FreshText(FreshCaption, FreshCaptionInfo));
    QCOMPARE(h.order, order);
    QCOMPARE(QVector<int>({rec.W, rec.H}), fitted);
    // Bytes 20 to 23 of the command carry the fitted width and height as two 16-bit words.
    QCOMPARE(h.cmds.last().bytes.mid(20, 4), Words16({fitted[0], fitted[1]}));
}

void TestLed152sDevice::inputReport_data()
{
    // Reply 0x613 for slot `slot` with byte 8 `byte8`.
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("byte8");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("icon");
    QTest::newRow("LED_152s: kind by slot, byte 8 the group")
        << "152s" << 2 << 9 << 2 << 9 << "HDMI-1" << ":/res/Image/HDMI.png";
    QTest::newRow("LED_152s: slot 4 shown without a name")
        << "152s" << 4 << 0xFF << 4 << 0xFF << "" << "";
    QTest::newRow("LED_152s: slot 5") << "152s" << 5 << 0 << 5 << 0 << "SDI"
                                      << ":/res/Image/SDI.png";
    // On G481, byte 8 is the kind, so 9 names DP-3, and the group stays 0.
    QTest::newRow("G481: byte 8 the kind") << "G481" << 2 << 9 << 9 << 0 << "DP-3"
                                           << ":/res/Image/DP.png";
}

void TestLed152sDevice::inputReport()
{
    QFETCH(QString, profile);
    QFETCH(int, slot);
    QFETCH(int, byte8);
    QFETCH(int, kind);
    QFETCH(int, group);
    QFETCH(QString, name);
    QFETCH(QString, icon);
    Harness h(profile);
    // The reply's timing gives Hact 1920, checked on the page record below.
    h.reply(RepInputSignal, {slot, 1, 0x80, 0x07, 0x38, 0x04, 0x70, 0x17, byte8});
    QCOMPARE(h.a->InputKind(slot), kind);
    QCOMPARE(int(h.st().inputs[slot].group), group);
    QCOMPARE(h.order, QStringList{FreshText(FreshInput, FreshInputSource)});
    // The refresh names the reply's slot, not the kind or the group.
    QCOMPARE(h.sources[0].inputIndex, slot);
    QCOMPARE(h.sources[0].name, name);
    QCOMPARE(h.sources[0].icon, icon);
    QCOMPARE(int(h.sources[0].Hact), 1920);
}

void TestLed152sDevice::inputQuery_data()
{
    // Record 4 carries id 2 and record 2 id 7; the query names 2. The processor has told the
    // kind of every input, or of none (it has reported nothing: no tile of its).
    QTest::addColumn<QString>("profile");
    QTest::addColumn<bool>("kindsTold");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("answeredBy");   // the record whose timing the refreshes carry
    const QString src = FreshText(FreshInput, FreshInputSource);
    const QString edid = FreshText(FreshInput, FreshInputEdid);
    // LED_152s finds the input whose record carries id 2, which is record 4. The others answer
    // with slot 2 directly.
    QTest::newRow("LED_152s: by the records' id") << "152s" << true << QStringList{src, edid} << 4;
    QTest::newRow("G481: by slot") << "G481" << true << QStringList{src, edid} << 2;
    // LED_281 adds a crop refresh after the source and EDID refreshes.
    QTest::newRow("LED_281: by slot, with the crop")
        << "G281" << true << QStringList{src, edid, FreshText(FreshInput, FreshInputCrop)} << 2;
    for (const char *profile : {"152s", "G481", "G281"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1: no kind told, nothing answered").arg(profile)))
            << profile << false << QStringList() << -1;
    }
}

void TestLed152sDevice::inputQuery()
{
    QFETCH(QString, profile);
    QFETCH(bool, kindsTold);
    QFETCH(QStringList, order);
    QFETCH(int, answeredBy);
    Harness h(profile);
    h.st().inputs[4].id = 2;
    h.st().inputs[2].id = 7;
    // Each record's timing encodes its own index. Hact 100 + i and EdidHact 200 + i let answeredBy
    // be read back from the refresh.
    for (int i = 0; i < 6; ++i) {
        h.st().inputs[i].Hact = WORD(100 + i);
        h.st().inputs[i].EdidHact = WORD(200 + i);
        // SetInputKind must succeed for each of the six inputs, or the kindsTold rows fail here.
        if (kindsTold)
            QVERIFY(h.a->SetInputKind(i, 0));
    }
    int index = 2;
    h.a->FreshUI(ReqInput, ReqInputQuery, &index);
    QCOMPARE(h.order, order);
    if (!kindsTold)
        return;
    QCOMPARE(h.sources[0].inputIndex, 2);
    // The LED_152s row must give 104, the timing of record 4.
    QCOMPARE(int(h.sources[0].Hact), 100 + answeredBy);
    // The refresh still names 2, the queried index, whichever record answered.
    QCOMPARE(int(h.edids[0].inputIndex), 2);
    QCOMPARE(int(h.edids[0].Hact), 200 + answeredBy);
}

void TestLed152sDevice::refreshAllInFull_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QStringList>("order");
    QStringList layers;
    for (int i = 0; i < 4; ++i)
        layers << FreshText(FreshLayer, FreshLayerInfo) << FreshText(FreshLayer, FreshLayerPicture)
               << FreshText(FreshLayer, FreshLayerMosaic);
    const QString flags = FreshText(FreshPresetFlags, FreshSub0);
    const QString output = FreshText(FreshOutput, FreshSub0);
    const QStringList settings{FreshText(FreshCaption, FreshCaptionInfo),
                               FreshText(FreshBrightness, FreshSub0),
                               FreshText(FreshVersions, FreshSub0),
                               FreshText(FreshSyncLock, FreshSub0)};
    const QString genlock = FreshText(FreshGenLock, FreshSub0);
    auto inputs = [](int n, bool source) {
        QStringList out;
        for (int k = 0; k < n; ++k) {
            if (source)
                out << FreshText(FreshInput, FreshInputSource);
            out << FreshText(FreshInput, FreshInputEdid);
        }
        return out;
    };
    QTest::newRow("LED_281") << "G281"
        << layers + QStringList{flags, output} + inputs(8, false) + settings
               + QStringList{genlock, "c 0x604"};
    QTest::newRow("LED_152s") << "152s"
        << layers + QStringList{flags, "s presets", output} + inputs(6, true) + settings;
    QTest::newRow("G481") << "G481"
        << layers + QStringList{flags, "s presets", output} + inputs(9, true) + settings
               + QStringList{genlock};
}

// The pages get the pushed block's values; the caption slot and the input ids are the
// device's own.
void TestLed152sDevice::refreshAllInFull()
{
    QFETCH(QString, profile);
    QFETCH(QStringList, order);
    Harness h(profile);
    h.st().curCaption = 1;
    h.a->SetInputKind(2, 4);
    // A copy of the device state, changed in layer 2's Hs and input 2's Hact and id.
    LedState_ST block = h.st();
    block.layers[2].Hs = 777;
    block.inputs[2].Hact = 1234;
    block.inputs[2].id = 5;
    // The snapshot shows below that RefreshAllUI only feeds the pages and leaves the device's own
    // state as it was.
    const QStringList before = dumpDevice(h.st(), *h.a);
    h.a->RefreshAllUI(block);
    QCOMPARE(h.order, order);
    QCOMPARE(int(h.layers[2].Hs), 777);
    // EDID refresh 2 names index 2, not the block's id 5.
    QCOMPARE(int(h.edids[2].inputIndex), 2);
    // LED_281 sends no source refreshes, so its row skips these checks.
    if (!h.sources.isEmpty()) {
        QCOMPARE(h.sources[2].inputIndex, 2);
        QCOMPARE(int(h.sources[2].Hact), 1234);
        // The name comes from the kind the device holds, set to 4 above, not from the block.
        QCOMPARE(h.sources[2].name, h.a->GetInputName(2));
    }
    QCOMPARE(dumpDevice(h.st(), *h.a), before);
}

void TestLed152sDevice::kindTablesArePerDevice()
{
    Harness first(QStringLiteral("G481"));
    Harness second(QStringLiteral("G481"));
    // The two devices report different kinds for slot 0, 4 and 7. Each keeps its own, as the names
    // and icons below show.
    first.reply(RepInputSignal, {0, 1, 0x80, 0x07, 0x38, 0x04, 0x70, 0x17, 4});
    second.reply(RepInputSignal, {0, 1, 0x80, 0x07, 0x38, 0x04, 0x70, 0x17, 7});
    QCOMPARE(first.a->GetInputName(0), QStringLiteral("HDMI-1"));
    QCOMPARE(second.a->GetInputName(0), QStringLiteral("DP-1"));
    QCOMPARE(first.a->GetInputIcon(0, false), QStringLiteral(":/res/Image/HDMI.png"));
    QCOMPARE(second.a->GetInputIcon(0, false), QStringLiteral(":/res/Image/DP.png"));
    // One source refresh reaches the first device's pages, named from its own kind.
    QCOMPARE(first.sources.size(), 1);
    QCOMPARE(first.sources[0].name, QStringLiteral("HDMI-1"));
}

void TestLed152sDevice::unknownKind_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("reported");
    QTest::addColumn<int>("kind");        // as the device keeps it
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refreshed");
    // G481 keeps 11 and names it, and the pages get a refresh.
    QTest::newRow("G481: SDI-2") << "G481" << 11 << 11 << "SDI-2" << true;
    // Kind 12 is kept but has no name, and no refresh is sent.
    QTest::newRow("G481: no input") << "G481" << 12 << 12 << "" << false;
    // Reported kinds above 12, such as 13 and 255, are stored as 12 and treated like it.
    QTest::newRow("G481: 13") << "G481" << 13 << 12 << "" << false;
    QTest::newRow("G481: 255") << "G481" << 255 << 12 << "" << false;
    // LED_281 keeps 14 and refreshes the pages even though the kind has no name.
    QTest::newRow("LED_281 keeps 14") << "G281" << 14 << 14 << "" << true;
}

void TestLed152sDevice::unknownKind()
{
    QFETCH(QString, profile);
    QFETCH(int, reported);
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(bool, refreshed);
    Harness h(profile);
    h.reply(RepInputSignal, {2, 1, 0x80, 0x07, 0x38, 0x04, 0x70, 0x17, reported});
    QCOMPARE(h.a->InputKind(2), kind);
    InputKindQuery query;
    query.inputIndex = 2;
    // The ReqInputKind query writes the kind into the caller's record, and it must match
    // InputKind.
    h.a->FreshUI(ReqInput, ReqInputKind, &query);
    QCOMPARE(int(query.kind), kind);
    QCOMPARE(h.a->GetInputName(2), name);
    // A kind with no name also has an empty icon.
    if (name.isEmpty())
        QCOMPARE(h.a->GetInputIcon(2, false), QString());
    // The source refresh count follows the kind: one when a refresh was sent, none when the kind
    // is 12 or above.
    QCOMPARE(h.sources.size(), refreshed ? 1 : 0);
    // The timing is kept either way.
    QCOMPARE(int(h.dev->state().inputs[2].Hact), 1920);
}

QTEST_GUILESS_MAIN(TestLed152sDevice)
#include "tst_led152sdevice.moc"
