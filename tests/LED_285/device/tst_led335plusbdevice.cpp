// The LED_285 code on the LED_335plus_B models (machine ids 25, 32, 38): four layers, six inputs,
// seven version words with their own order on the pages and in files, the kind rows of its
// inputs, the wide-input rule over four layers and six inputs, and the push of a whole state.
// What it shares with the LED_285 devices stands in tst_led285device and the LED core's tables.

#include <QtTest>

#include "bytes.h"
#include "ledharness.h"
#include "ledstatedump.h"
#include "ledstream.h"

using namespace LedCode;
using LedStateDump::dumpDevice;

namespace {

using Harness = LedDeviceHarness;
using TestBytes::Head;

// Words 1 to 7 at bytes 0 to 13 of reply 0x109.
const QByteArray kSevenWords =
    TestBytes::HeadOf(QByteArray::fromHex("0100020003000400050006000700"), 0);

// Every version record the device's refreshes carry, in order, copied during the emission.
struct VersionRecords {
    explicit VersionRecords(Harness &h)
    {
        QObject::connect(h.a, &Analyze_LED_Mdata::SigFreshViewData, &h.cmds,
                         [this](unsigned int t, unsigned int, void *d, QString) {
                             if (t != FreshVersions)
                                 return;
                             const WORD *w = static_cast<const WORD *>(d);
                             records << QVector<int>(w, w + Led::kMaxVersions);
                         }, Qt::DirectConnection);
    }
    QVector<QVector<int>> records;
};

quint32 Be32(const QByteArray &b, int at)
{
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(b.constData() + at));
}

} // namespace

class TestLed335plusBDevice : public QObject
{
    Q_OBJECT
private slots:
    void profileById_data();
    void profileById();
    void versionsReply();
    void versionsInAFile();
    void kinds_data();
    void kinds();
    void kindTablesArePerDevice();
    void wideInputOnLayerRequest_data();
    void wideInputOnLayerRequest();
    void wideInputReport();
    void outsideTheCounts_data();
    void outsideTheCounts();
    void updateData();
    void refreshAll();
};

void TestLed335plusBDevice::profileById_data()
{
    QTest::addColumn<uint>("id");
    QTest::addColumn<QString>("name");
    QTest::newRow("25") << 25u << "LED-G335PS_B";
    QTest::newRow("32") << 32u << "LED-PN75";
    QTest::newRow("38") << 38u << "LED-G057";
}

void TestLed335plusBDevice::profileById()
{
    QFETCH(uint, id);
    QFETCH(QString, name);
    auto dev = MakeLedDevice(QStringLiteral("285"), 10, id);
    const LedProfile &p = dev->profile();
    QCOMPARE(&p, &Led::Led335plusBProfile());
    QCOMPARE(dev->GetName(), name);
    QCOMPARE(QVector<int>({p.layers, p.inputs, p.presets, p.versions, p.layerWidthCap}),
             QVector<int>({4, 6, 10, 7, 0}));
    QVERIFY(p.FitsState());
    // The sets of the two builds do not overlap.
    for (unsigned int other : {19u, 20u, 21u, 29u, 36u, 37u})
        QVERIFY(!p.Serves(10, other));
    QVERIFY(!Led::Led285Profile().Serves(10, id) && !Led::Led285CappedProfile().Serves(10, id));
}

// Seven words at bytes 0 to 13, all stored; the pages get words 0, 1, 2, 3, 5, 6, 4.
void TestLed335plusBDevice::versionsReply()
{
    Harness h(QStringLiteral("335"));
    VersionRecords shown(h);
    h.reply(RepVersions, kSevenWords);
    const WORD *v = h.st().versions;
    QCOMPARE(QVector<int>(v, v + 7), QVector<int>({1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(h.order, QStringList{FreshText(FreshVersions, FreshSub0)});
    QCOMPARE(shown.records, (QVector<QVector<int>>{{1, 2, 3, 4, 6, 7, 5}}));
    QCOMPARE(h.cmds.count(), 0);
}

// The file holds words 1, 2, 3, 4, 6, 7 (word 4 is not stored) and is 802 bytes; reading it
// back leaves word 4 as it was.
void TestLed335plusBDevice::versionsInAFile()
{
    Harness h(QStringLiteral("335"));
    h.reply(RepVersions, kSevenWords);
    const QByteArray file = LedStream::Write(h.dev->profile(), h.st());
    QCOMPARE(file.size(), 802);
    const int at = 4 * 97 + 10 + 9 * 4 + 6 * 37 + 3 * 39 + 4;
    QVector<int> stored;
    for (int k = 0; k < 6; ++k)
        stored << int(Be32(file, at + 4 * k));
    QCOMPARE(stored, QVector<int>({1, 2, 3, 4, 6, 7}));

    LedState_ST back = h.st();
    back.versions[4] = 0x4444;
    back.versions[5] = 0;
    QVERIFY(LedStream::Read(h.dev->profile(), file, back));
    QCOMPARE(QVector<int>(back.versions, back.versions + 7),
             QVector<int>({1, 2, 3, 4, 0x4444, 6, 7}));
    QVERIFY(!LedStream::Read(h.dev->profile(), file.left(801), back));
}

void TestLed335plusBDevice::kinds_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("edidEditable");
    const QString sdi = QStringLiteral(":/res/Image/SDI.png");
    const QString sdiSelected = QStringLiteral(":/res/Image/SDI_Select.png");
    QTest::newRow("0") << 0 << "DVI-1" << ":/res/Image/DVI.png" << ":/res/Image/DVI_Select.png"
                       << true;
    QTest::newRow("2: HDMI-1 on the SDI icons") << 2 << "HDMI-1" << sdi << sdiSelected << true;
    QTest::newRow("3") << 3 << "DP" << ":/res/Image/DP.png" << ":/res/Image/DP_Select.png" << true;
    QTest::newRow("4: SDI, locked") << 4 << "SDI" << sdi << sdiSelected << false;
    QTest::newRow("5: OPT, a plain SDI icon, locked") << 5 << "OPT" << sdi << "" << false;
}

// A report of each slot fills its record and names it by its kind row; the kind query hands the
// row's EDID lock to the pages.
void TestLed335plusBDevice::kinds()
{
    QFETCH(int, slot);
    QFETCH(QString, name);
    QFETCH(QString, icon);
    QFETCH(QString, selected);
    QFETCH(bool, edidEditable);
    Harness h(QStringLiteral("335"));
    h.reply(RepInputSignal, {slot, 1, 0x80, 0x07, 0x38, 0x04, 0x70, 0x17, 0xFF});
    QCOMPARE(h.order, QStringList{FreshText(FreshInput, FreshInputSource)});
    QCOMPARE(h.sources[0].inputIndex, slot);
    QCOMPARE(h.sources[0].name, name);
    QCOMPARE(h.sources[0].icon, icon);
    QCOMPARE(h.sources[0].selectedIcon, selected);
    QCOMPARE(int(h.st().inputs[slot].Hact), 1920);
    InputKindQuery query{DWORD(slot), 99};
    h.a->FreshUI(ReqInput, ReqInputKind, &query);
    QCOMPARE(int(query.kind), slot);
    QCOMPARE(query.edidEditable, edidEditable);
}

// Each device's own reports name its inputs, whatever other devices of the build report.
void TestLed335plusBDevice::kindTablesArePerDevice()
{
    Harness first(QStringLiteral("335"), 25);
    Harness second(QStringLiteral("335"), 38);
    first.reply(RepInputSignal, {5, 1, 0x80, 0x07, 0x38, 0x04, 0x70, 0x17, 0xFF});
    QCOMPARE(first.a->GetInputName(5), QStringLiteral("OPT"));
    QCOMPARE(second.a->GetInputName(5), QString());
    QCOMPARE(second.a->InputKind(5), 6);
}

void TestLed335plusBDevice::wideInputOnLayerRequest_data()
{
    // Layers 0 and 3 on; `layer` is put on input 5, whose width is `hact`.
    QTest::addColumn<int>("layer");
    QTest::addColumn<int>("hact");
    QTest::addColumn<QVector<int>>("refreshed");
    QTest::addColumn<int>("layer0Input");
    QTest::addColumn<int>("layerOn");
    QTest::newRow("layer 3 onto a 2049-wide input") << 3 << 2049 << QVector<int>{0, 3} << 5 << 0;
    QTest::newRow("layer 3, exactly 2048") << 3 << 2048 << QVector<int>{3} << 0 << 1;
    QTest::newRow("layer 0 keeps it") << 0 << 2049 << QVector<int>{0} << 5 << 1;
}

// Layer 0 takes an input wider than 2048 that another layer is put on, and that layer goes off;
// one 0x100 for the requested layer only. No width cap applies to these models.
void TestLed335plusBDevice::wideInputOnLayerRequest()
{
    QFETCH(int, layer);
    QFETCH(int, hact);
    QFETCH(QVector<int>, refreshed);
    QFETCH(int, layer0Input);
    QFETCH(int, layerOn);
    Harness h(QStringLiteral("335"));
    for (int i = 0; i < 6; ++i)
        h.st().inputs[i].group = 0xFF;
    h.st().inputs[5].Hact = WORD(hact);
    h.st().layers[0].OnOff = 1;
    h.st().layers[3].OnOff = 1;
    LayerInfo_ST rec;
    rec.layerId = layer;
    rec.inputEm = 5;
    h.a->FreshUI(ReqLayer, ReqLayerInput, &rec);
    QVector<int> ids;
    for (const LayerInfo_ST &l : qAsConst(h.layers))
        ids << l.layerId;
    QCOMPARE(ids, refreshed);
    QCOMPARE(h.cmds.count(), 1);
    QCOMPARE(h.cmds.last().bytes, Head({layer, 5}));
    QCOMPARE(int(h.st().layers[0].inputEm), layer0Input);
    QCOMPARE(int(h.st().layers[layer].OnOff), layerOn);
}

// A wide report of input 5 switches off layers 1 to 3 showing it, in order; layer 0 stays.
void TestLed335plusBDevice::wideInputReport()
{
    Harness h(QStringLiteral("335"));
    for (int k = 0; k < 4; ++k) {
        h.st().layers[k].inputEm = k == 2 ? 1 : 5;
        h.st().layers[k].OnOff = 1;
    }
    // The input reported before, narrow: its name is known and no title changes.
    h.reply(RepInputSignal, {5, 1, 0x80, 0x07, 0x70, 0x08, 0xB8, 0x0B, 0xFF});
    h.clear();
    h.reply(RepInputSignal, {5, 1, 0x00, 0x0F, 0x70, 0x08, 0xB8, 0x0B, 0xFF});
    QCOMPARE(h.order, (QStringList{FreshText(FreshInput, FreshInputSource),
                                   FreshText(FreshLayer, FreshLayerInfo),
                                   FreshText(FreshLayer, FreshLayerInfo)}));
    QCOMPARE(h.layers[0].layerId, 1);
    QCOMPARE(h.layers[1].layerId, 3);
    QCOMPARE(QVector<int>({h.st().layers[0].OnOff, h.st().layers[1].OnOff,
                           h.st().layers[2].OnOff, h.st().layers[3].OnOff}),
             QVector<int>({1, 0, 1, 0}));
    QCOMPARE(h.cmds.count(), 0);
}

void TestLed335plusBDevice::outsideTheCounts_data()
{
    QTest::addColumn<int>("what");   // 0 window request, 1 reply 0x661, 2 reply 0x613, 3 0x637
    QTest::addColumn<int>("index");
    QTest::newRow("a window request for layer 4") << 0 << 4;
    QTest::newRow("0x661 for layer 4") << 1 << 4;
    QTest::newRow("0x661 for layer 5") << 1 << 5;
    QTest::newRow("0x613 for slot 6") << 2 << 6;
    QTest::newRow("0x637 for layer 4") << 3 << 4;
}

// Indexes past the four layers and six inputs change, refresh and send nothing.
void TestLed335plusBDevice::outsideTheCounts()
{
    QFETCH(int, what);
    QFETCH(int, index);
    Harness h(QStringLiteral("335"));
    h.st().outputWords[0] = 3840;
    h.st().outputWords[1] = 2160;
    const QStringList before = dumpDevice(h.st(), *h.a);
    switch (what) {
    case 0: {
        LayerInfo_ST rec;
        rec.layerId = index;
        rec.OnOff = 1;
        rec.Hact = 1920;
        rec.Vact = 1080;
        h.a->FreshUI(ReqLayer, ReqLayerPosition, &rec);
        break;
    }
    case 1:
        h.reply(RepLayerAll, {index, 0, 1, 2, 0x10, 0, 0x10, 0, 0x80, 0x07, 0x38, 0x04});
        break;
    case 2:
        h.reply(RepInputSignal, {index, 1, 0x80, 0x07, 0x38, 0x04, 0x70, 0x17, 0xFF});
        break;
    default:
        h.reply(RepMosaic, {index, 1, 0x80, 0x07, 0x38, 0x04});
        break;
    }
    QVERIFY(h.order.isEmpty());
    QCOMPARE(dumpDevice(h.st(), *h.a), before);
}

// Four layers with their window, zoom, input and picture, the first two their mosaic; three
// caption slots; six inputs' EDID; the output size: 31 commands.
void TestLed335plusBDevice::updateData()
{
    Harness h(QStringLiteral("335"));
    LedState_ST &s = h.st();
    s.outputWords[0] = 3840;
    s.outputWords[1] = 2160;
    s.outputWords[2] = 3000;
    s.inputs[5].id = 5;
    s.inputs[5].EdidHact = 1280;
    h.a->UpdateData(s);
    QStringList expected{FreshText(FreshNotice152s, FreshProgress152s)};
    for (int k = 0; k < 4; ++k) {
        expected << "c 0x101" << "c 0x102" << "c 0x100" << "c 0x104";
        if (k < 2)
            expected << "c 0x10b";
    }
    for (int c = 0; c < 3; ++c)
        expected << "c 0x20" << "c 0x22";
    for (int i = 0; i < 6; ++i)
        expected << "c 0x106";
    expected << "c 0x10c";
    QCOMPARE(h.order, expected);
    QCOMPARE(h.cmds.count(), 31);
    QCOMPARE(h.cmds.withCommand(CmdEdid)[5].bytes.left(4), QByteArray("\x05\x02\x00\x05", 4));
}

// As the LED_285 devices' over four layers and six inputs, with the whole seven-word version
// record in the pages' order.
void TestLed335plusBDevice::refreshAll()
{
    Harness h(QStringLiteral("335"));
    VersionRecords shown(h);
    LedState_ST block = h.st();
    for (int k = 0; k < 7; ++k)
        block.versions[k] = WORD(k + 1);
    h.a->RefreshAllUI(block);
    QStringList expected;
    for (int k = 0; k < 4; ++k)
        expected << FreshText(FreshLayer, FreshLayerInfo) << FreshText(FreshLayer, FreshLayerPicture)
                 << FreshText(FreshLayer, FreshLayerMosaic);
    expected << FreshText(FreshPresetFlags, FreshSub0) << "s presets"
             << FreshText(FreshOutput, FreshSub0);
    for (int i = 0; i < 6; ++i)
        expected << FreshText(FreshInput, FreshInputEdid);
    expected << FreshText(FreshCaption, FreshCaptionInfo) << FreshText(FreshBrightness, FreshSub0)
             << FreshText(FreshVersions, FreshSub0) << FreshText(FreshSyncLock, FreshSub0)
             << "c 0x604";
    QCOMPARE(h.order, expected);
    QCOMPARE(shown.records, (QVector<QVector<int>>{{1, 2, 3, 4, 6, 7, 5}}));
}

QTEST_GUILESS_MAIN(TestLed335plusBDevice)
#include "tst_led335plusbdevice.moc"
