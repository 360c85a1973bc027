// The LED_285 devices where they part from the LED_152s family whose settings they share:
// six layers, the 2048 width cap of machine ids 19 to 21, the wide-input rule on a layer's
// input change and on an input report, a layer put on its own input, the test pattern as a
// 32-bit word and in the layer report, the push of a whole state to the device and to the
// pages, and the group rule over six layers. Names, kind rows, the EDID reset, the files, the
// caption transfer and out-of-range replies stand in the LED core's tables
// (tests/LED_281/device).

#include <QtTest>

#include "bytes.h"
#include "ledharness.h"
#include "ledstatedump.h"

using namespace LedCode;
using LedStateDump::dumpDevice;

namespace {

using Harness = LedDeviceHarness;
using TestBytes::Head;
using TestBytes::HeadOf;
using TestBytes::Words16;

QByteArray WindowBytes(int layer, int on, const QVector<int> &window)
{
    return HeadOf(QByteArray(1, char(layer)) + char(on)
                  + Words16({window[0], window[1], window[2], window[3]}));
}

QVector<int> OnFlags(Harness &h)
{
    QVector<int> out;
    for (int k = 0; k < h.dev->profile().layers; ++k)
        out << h.st().layers[k].OnOff;
    return out;
}

QVector<int> LayerIds(const QVector<LayerInfo_ST> &layers)
{
    QVector<int> out;
    for (const LayerInfo_ST &l : layers)
        out << l.layerId;
    return out;
}

} // namespace

class TestLed285Device : public QObject
{
    Q_OBJECT
private slots:
    void profileById_data();
    void profileById();
    void widthCap_data();
    void widthCap();
    void wideInputOnLayerRequest_data();
    void wideInputOnLayerRequest();
    void inputWithoutARecord_data();
    void inputWithoutARecord();
    void wideInputReport_data();
    void wideInputReport();
    void groupRuleOverSixLayers();
    void testPattern_data();
    void testPattern();
    void layerReport();
    void kindTablesArePerDevice();
    void updateData();
    void refreshAll();
};

void TestLed285Device::profileById_data()
{
    QTest::addColumn<uint>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("cap");
    for (uint id : {19u, 20u, 21u})
        QTest::addRow("id %u", id) << id << "LED_285 (2048)" << 2048;
    for (uint id : {29u, 36u, 37u})
        QTest::addRow("id %u", id) << id << "LED_285" << 0;
}

void TestLed285Device::profileById()
{
    QFETCH(uint, id);
    QFETCH(QString, name);
    QFETCH(int, cap);
    auto dev = MakeLedDevice(QStringLiteral("285"), 10, id);
    QCOMPARE(dev->profile().name, name);
    QCOMPARE(&dev->analyzer()->profile(), &dev->profile());
    QCOMPARE(dev->profile().layerWidthCap, cap);
    QCOMPARE(dev->profile().layers, 6);
    QCOMPARE(dev->profile().inputs, 5);
    QVERIFY(dev->profile().FitsState());
}

void TestLed285Device::widthCap_data()
{
    QTest::addColumn<uint>("id");
    QTest::addColumn<int>("layer");
    QTest::addColumn<QVector<int>>("window");   // requested Hs, Vs, Hact, Vact
    QTest::addColumn<QVector<int>>("stored");
    const QVector<int> wide{100, 100, 3000, 1000};
    QTest::newRow("id 20, layer 2: 2048") << 20u << 2 << wide << QVector<int>{100, 100, 2048, 1000};
    QTest::newRow("id 20, layer 0: 3000") << 20u << 0 << wide << wide;
    QTest::newRow("id 36, layer 2: 3000") << 36u << 2 << wide << wide;
    QTest::newRow("id 19, layer 1: 2048 kept") << 19u << 1 << QVector<int>{0, 0, 2048, 1000}
                                               << QVector<int>{0, 0, 2048, 1000};
    // Fitted to the 3840 output first (x 840), then capped; the start is not fitted again.
    QTest::newRow("id 21, layer 5: fitted, then capped") << 21u << 5
        << QVector<int>{3000, 0, 3000, 1000} << QVector<int>{840, 0, 2048, 1000};
}

void TestLed285Device::widthCap()
{
    QFETCH(uint, id);
    QFETCH(int, layer);
    QFETCH(QVector<int>, window);
    QFETCH(QVector<int>, stored);
    Harness h(QStringLiteral("285"), id);
    h.st().outputWords[0] = 3840;
    h.st().outputWords[1] = 2160;
    h.st().layers[layer].OnOff = 1;
    LayerInfo_ST rec;
    rec.layerId = layer;
    rec.Hs = WORD(window[0]);
    rec.Vs = WORD(window[1]);
    rec.Hact = WORD(window[2]);
    rec.Vact = WORD(window[3]);
    h.a->FreshUI(ReqLayer, ReqLayerPosition, &rec);
    const LayerData_ST &l = h.st().layers[layer];
    QCOMPARE(QVector<int>({l.Hs, l.Vs, l.Hact, l.Vact}), stored);
    QCOMPARE(h.order, QStringList({FreshText(FreshLayer, FreshLayerInfo), "c 0x101"}));
    QCOMPARE(int(h.layers[0].Hact), stored[2]);
    QCOMPARE(h.cmds.last().bytes, WindowBytes(layer, 1, stored));
}

void TestLed285Device::wideInputOnLayerRequest_data()
{
    // Layer 0 shows input 0, layer 3 input 1, both on; `layer` is put on `input`, whose
    // width is `hact`.
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("layer");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("hact");
    QTest::addColumn<QVector<int>>("refreshed");   // the layers refreshed, in order
    QTest::addColumn<int>("layer0Input");
    QTest::addColumn<int>("layerOn");
    QTest::newRow("layer 3 onto a 3840-wide input") << "285cap" << 3 << 2 << 3840
        << QVector<int>{0, 3} << 2 << 0;
    QTest::newRow("the same without the width cap") << "285" << 3 << 2 << 3840
        << QVector<int>{0, 3} << 2 << 0;
    QTest::newRow("2049 wide") << "285" << 3 << 2 << 2049 << QVector<int>{0, 3} << 2 << 0;
    QTest::newRow("exactly 2048: as any input") << "285" << 3 << 2 << 2048 << QVector<int>{3}
        << 0 << 1;
    QTest::newRow("layer 0 onto it: as any input") << "285" << 0 << 2 << 3840 << QVector<int>{0}
        << 2 << 1;
    QTest::newRow("its own input: still sent") << "285" << 3 << 1 << 1920 << QVector<int>{3}
        << 0 << 1;
    QTest::newRow("its own wide input: layer 0 takes it") << "285" << 3 << 1 << 3840
        << QVector<int>{0, 3} << 1 << 0;
    QTest::newRow("LED_152s has no width rule") << "152s" << 3 << 2 << 3840 << QVector<int>{3}
        << 0 << 1;
}

void TestLed285Device::wideInputOnLayerRequest()
{
    QFETCH(QString, profile);
    QFETCH(int, layer);
    QFETCH(int, input);
    QFETCH(int, hact);
    QFETCH(QVector<int>, refreshed);
    QFETCH(int, layer0Input);
    QFETCH(int, layerOn);
    Harness h(profile);
    for (int i = 0; i < h.dev->profile().inputs; ++i)
        h.st().inputs[i].group = 0xFF;
    h.st().inputs[input].Hact = WORD(hact);
    h.st().layers[0].OnOff = 1;
    h.st().layers[3].OnOff = 1;
    h.st().layers[3].inputEm = 1;
    LayerInfo_ST rec;
    rec.layerId = layer;
    rec.inputEm = DWORD(input);
    h.a->FreshUI(ReqLayer, ReqLayerInput, &rec);
    QStringList order;
    for (int k = 0; k < refreshed.size(); ++k)
        order << FreshText(FreshLayer, FreshLayerInfo);
    QCOMPARE(h.order, order << "c 0x100");
    QCOMPARE(LayerIds(h.layers), refreshed);
    // One command, for the requested layer only.
    QCOMPARE(h.cmds.count(), 1);
    QCOMPARE(h.cmds.last().bytes, Head({layer, input}));
    QCOMPARE(int(h.st().layers[0].inputEm), layer0Input);
    QCOMPARE(int(h.st().layers[layer].inputEm), input);
    QCOMPARE(int(h.st().layers[layer].OnOff), layerOn);
    QCOMPARE(int(h.layers.last().OnOff), layerOn);
}

void TestLed285Device::inputWithoutARecord_data()
{
    QTest::addColumn<int>("input");
    QTest::newRow("5: named by the kind table, no record") << 5;
    QTest::newRow("255") << 255;
}

// An input the device has no record for is refused before any width is read: no layer moves.
void TestLed285Device::inputWithoutARecord()
{
    QFETCH(int, input);
    Harness h(QStringLiteral("285cap"));
    for (InputData_ST &in : h.st().inputs)
        in.Hact = 3840;
    h.st().layers[3].OnOff = 1;
    const QStringList before = dumpDevice(h.st(), *h.a);
    LayerInfo_ST rec;
    rec.layerId = 3;
    rec.inputEm = DWORD(input);
    h.a->FreshUI(ReqLayer, ReqLayerInput, &rec);
    QVERIFY(h.order.isEmpty());
    QCOMPARE(dumpDevice(h.st(), *h.a), before);
}

void TestLed285Device::wideInputReport_data()
{
    // Layers 0, 2 and 4 show input 2, the others input 1 (layer 1) and input 3; all are on.
    // Input 2 reports `hact`.
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("hact");
    QTest::addColumn<QVector<int>>("off");          // the layers switched off and refreshed
    QTest::newRow("3840: layers 2 and 4 off, layer 0 stays") << "285" << 3840
                                                              << QVector<int>{2, 4};
    QTest::newRow("id 21 the same") << "285cap" << 3840 << QVector<int>{2, 4};
    QTest::newRow("exactly 2048: nothing") << "285" << 2048 << QVector<int>{};
    QTest::newRow("2049") << "285" << 2049 << QVector<int>{2, 4};
    QTest::newRow("LED_152s: nothing") << "152s" << 3840 << QVector<int>{};
}

void TestLed285Device::wideInputReport()
{
    QFETCH(QString, profile);
    QFETCH(int, hact);
    QFETCH(QVector<int>, off);
    Harness h(profile);
    const int layers = h.dev->profile().layers;
    const DWORD inputs[6] = {2, 1, 2, 3, 2, 3};
    for (int k = 0; k < layers; ++k) {
        h.st().layers[k].inputEm = inputs[k];
        h.st().layers[k].OnOff = 1;
    }
    // The input reported before, narrow: its name is known and no title changes.
    h.reply(RepInputSignal, {2, 1, 0x80, 0x07, 0x70, 0x08, 0xB8, 0x0B, 0xFF});
    h.clear();
    h.reply(RepInputSignal, {2, 1, hact & 0xFF, hact >> 8, 0x70, 0x08, 0xB8, 0x0B, 0xFF});
    QStringList order{FreshText(FreshInput, FreshInputSource)};
    for (int k = 0; k < off.size(); ++k)
        order << FreshText(FreshLayer, FreshLayerInfo);
    QCOMPARE(h.order, order);
    QCOMPARE(LayerIds(h.layers), off);
    for (const LayerInfo_ST &l : qAsConst(h.layers))
        QCOMPARE(int(l.OnOff), 0);
    QVector<int> ons(layers, 1);
    for (int k : off)
        ons[k] = 0;
    QCOMPARE(OnFlags(h), ons);
    QCOMPARE(h.cmds.count(), 0);
    QCOMPARE(int(h.st().inputs[2].Hact), hact);
}

// Inputs 2 and 3 share a group: putting layer 5 on input 3 moves every layer showing either to
// it, refreshes all six layers, then layer 5's own, and sends one 0x100.
void TestLed285Device::groupRuleOverSixLayers()
{
    Harness h(QStringLiteral("285"));
    for (int i = 0; i < 5; ++i)
        h.st().inputs[i].group = i == 2 || i == 3 ? 1 : 0xFF;
    const DWORD inputs[6] = {2, 3, 0, 2, 3, 1};
    for (int k = 0; k < 6; ++k)
        h.st().layers[k].inputEm = inputs[k];
    LayerInfo_ST rec;
    rec.layerId = 5;
    rec.inputEm = 3;
    h.a->FreshUI(ReqLayer, ReqLayerInput, &rec);
    QStringList order;
    for (int k = 0; k < 7; ++k)
        order << FreshText(FreshLayer, FreshLayerInfo);
    QCOMPARE(h.order, order << "c 0x100");
    QCOMPARE(LayerIds(h.layers), QVector<int>({0, 1, 2, 3, 4, 5, 5}));
    QVector<int> now;
    for (int k = 0; k < 6; ++k)
        now << int(h.st().layers[k].inputEm);
    QCOMPARE(now, QVector<int>({3, 3, 0, 3, 3, 3}));
    QCOMPARE(h.cmds.last().bytes, Head({5, 3}));
}

void TestLed285Device::testPattern_data()
{
    // The page's record read as one 32-bit word: the layer in byte 0, the pattern in byte 2.
    QTest::addColumn<quint32>("word");
    QTest::addColumn<QByteArray>("sent");   // empty: nothing
    QTest::newRow("layer 1, pattern 9") << quint32(0x00090001) << Head({1, 9});
    QTest::newRow("layer 5, pattern 2") << quint32(0x00027705) << Head({5, 2});
    QTest::newRow("layer 6: nothing") << quint32(0x00090006) << QByteArray();
}

void TestLed285Device::testPattern()
{
    QFETCH(quint32, word);
    QFETCH(QByteArray, sent);
    Harness h(QStringLiteral("285"));
    const QStringList before = dumpDevice(h.st(), *h.a);
    quint32 record = word;
    h.a->FreshUI(ReqTestPattern, 0, &record);
    if (sent.isEmpty()) {
        QCOMPARE(h.cmds.count(), 0);
    } else {
        QCOMPARE(h.cmds.count(), 1);
        QCOMPARE(int(h.cmds.last().command), int(CmdTestPattern));
        QCOMPARE(h.cmds.last().bytes, sent);
    }
    QCOMPARE(h.order.size(), h.cmds.count());   // no refresh
    QCOMPARE(dumpDevice(h.st(), *h.a), before);
}

// Layer 5's window report: positions as they are, the test pattern from byte 25.
void TestLed285Device::layerReport()
{
    Harness h(QStringLiteral("285"));
    QByteArray r = Head({5, 0, 1, 4}, 0);
    TestBytes::Put16s(r, 4, {100, 50, 1920, 1080});
    r[12] = 1;
    TestBytes::Put16s(r, 13, {10, 20, 800, 600, 1920, 1080});
    r[25] = 7;
    h.a->SetAnalyzeMachineData(reinterpret_cast<BYTE *>(r.data()), RepLayerAll, 32,
                               h.dev->GetIp());
    const LayerData_ST &l = h.st().layers[5];
    QCOMPARE(QVector<int>({l.OnOff, int(l.inputEm), l.Hs, l.Vs, l.Hact, l.Vact, l.zoom_OnOff,
                           l.zoom_Hs, l.zoom_hOrg, l.B_TestPattern_Layer}),
             QVector<int>({1, 4, 100, 50, 1920, 1080, 1, 10, 1920, 7}));
    QCOMPARE(h.order, QStringList{FreshText(FreshLayer, FreshLayerInfo)});
    QCOMPARE(h.layers[0].layerId, 5);
    QCOMPARE(int(h.layers[0].B_TestPattern_Layer), 7);
}

// Each device's own reports name its inputs.
void TestLed285Device::kindTablesArePerDevice()
{
    Harness first(QStringLiteral("285cap"));
    Harness second(QStringLiteral("285"));
    first.reply(RepInputSignal, {2, 1, 0x80, 0x07, 0x38, 0x04, 0x70, 0x17, 0xFF});
    QCOMPARE(first.a->GetInputName(2), QStringLiteral("HDMI-1"));
    QCOMPARE(first.a->GetInputIcon(2, true), QStringLiteral(":/res/Image/HDMI_Select.png"));
    QCOMPARE(second.a->GetInputName(2), QString());
    QCOMPARE(second.a->InputKind(2), 6);
    InputKindQuery query{2, 99};
    second.a->FreshUI(ReqInput, ReqInputKind, &query);
    QCOMPARE(int(query.kind), 6);
}

// Six layers with their window, zoom, input and picture, the first two their mosaic (size
// first); three caption slots; five inputs' EDID; the output size: 38 commands.
void TestLed285Device::updateData()
{
    Harness h(QStringLiteral("285"));
    LedState_ST &s = h.st();
    s.outputWords[0] = 3840;
    s.outputWords[1] = 2160;
    s.outputWords[2] = 3000;
    LayerData_ST &l5 = s.layers[5];
    l5.OnOff = 1;
    l5.inputEm = 4;
    l5.Hs = 100;
    l5.Vs = 200;
    l5.Hact = 640;
    l5.Vact = 480;
    s.layers[1].param = LayerParam_ST{1, 1, 10, 20, 300, 400, 500, 600};
    s.inputs[4].EdidHact = 1280;
    h.a->UpdateData(s);

    QStringList expected{FreshText(FreshNotice152s, FreshProgress152s)};
    for (int k = 0; k < 6; ++k) {
        expected << "c 0x101" << "c 0x102" << "c 0x100" << "c 0x104";
        if (k < 2)
            expected << "c 0x10b";
    }
    for (int c = 0; c < 3; ++c)
        expected << "c 0x20" << "c 0x22";
    for (int i = 0; i < 5; ++i)
        expected << "c 0x106";
    expected << "c 0x10c";
    QCOMPARE(h.order, expected);
    QCOMPARE(h.cmds.count(), 38);

    const QVector<CmdRecorder::Entry> windows = h.cmds.withCommand(CmdLayerWindow);
    QCOMPARE(windows[5].bytes, WindowBytes(5, 1, {100, 200, 640, 480}));
    QCOMPARE(h.cmds.withCommand(CmdLayerInput)[5].bytes, Head({5, 4}));
    QCOMPARE(h.cmds.withCommand(CmdMosaic)[1].bytes,
             HeadOf(QByteArray("\x01\x01", 2) + Words16({300, 400, 10, 20, 500, 600})));
    QCOMPARE(h.cmds.withCommand(CmdEdid)[4].bytes.left(4), QByteArray("\x04\x02\x00\x05", 4));
    QCOMPARE(h.cmds.last().bytes, HeadOf(Words16({3840, 2160, 3000}) + '\x01'));
}

// Each layer's window, picture and mosaic; the preset flags; the output; each input's EDID;
// the current caption slot, the brightness, four version words and the sync lock; then the
// device is asked for its preset flags.
void TestLed285Device::refreshAll()
{
    Harness h(QStringLiteral("285"));
    QVector<QVector<int>> versions;
    QObject::connect(h.a, &Analyze_LED_Mdata::SigFreshViewData, &h.cmds,
                     [&versions](unsigned int t, unsigned int, void *d, QString) {
                         if (t != FreshVersions)
                             return;
                         const WORD *w = static_cast<const WORD *>(d);
                         versions << QVector<int>(w, w + Led::kMaxVersions);
                     }, Qt::DirectConnection);
    LedState_ST block = h.st();
    const WORD words[6] = {0x101, 0x203, 0x305, 0x407, 0x509, 0x60B};
    std::copy(std::begin(words), std::end(words), block.versions);
    block.layers[5].Hs = 777;
    h.a->RefreshAllUI(block);

    QStringList expected;
    for (int k = 0; k < 6; ++k)
        expected << FreshText(FreshLayer, FreshLayerInfo) << FreshText(FreshLayer, FreshLayerPicture)
                 << FreshText(FreshLayer, FreshLayerMosaic);
    expected << FreshText(FreshPresetFlags, FreshSub0) << "s presets"
             << FreshText(FreshOutput, FreshSub0);
    for (int i = 0; i < 5; ++i)
        expected << FreshText(FreshInput, FreshInputEdid);
    expected << FreshText(FreshCaption, FreshCaptionInfo) << FreshText(FreshBrightness, FreshSub0)
             << FreshText(FreshVersions, FreshSub0) << FreshText(FreshSyncLock, FreshSub0)
             << "c 0x604";
    QCOMPARE(h.order, expected);
    QCOMPARE(int(h.layers[5].Hs), 777);
    QCOMPARE(versions, (QVector<QVector<int>>{{0x101, 0x203, 0x305, 0x407, 0, 0, 0}}));
    QCOMPARE(h.cmds.last().bytes, TestBytes::Filled());
}

QTEST_GUILESS_MAIN(TestLed285Device)
#include "tst_led285device.moc"
