// The LED_152s and G481 devices where they part from the LED_281 ones, each beside an
// LED_281 row: layer positions without the 0x2000 offset, the mosaic words size first, and
// the G481 input kinds as its replies set them. Names, kind rows, the new device and the
// files of these families stand in the LED core's tables (tests/LED_281/device).

#include <QtTest>

#include <memory>

#include "bytes.h"
#include "cmdrecorder.h"
#include "ledtestdevices.h"

using namespace LedCode;

namespace {

using TestBytes::Head;

// One device recording its commands (bytes copied during the emission) and the input and
// layer refreshes it sends.
struct Harness {
    std::unique_ptr<LED_MData> dev;
    Analyze_LED_Mdata *a = nullptr;
    CmdRecorder cmds;
    QVector<InputSrcInfo_ST> sources;
    QVector<LayerInfo_ST> layers;

    explicit Harness(const QString &profile) : dev(MakeLedDevice(profile)), a(dev->analyzer())
    {
        QObject::connect(a, &Analyze_LED_Mdata::SigSendCmd, &cmds, &CmdRecorder::OnSendCmd,
                         Qt::DirectConnection);
        QObject::connect(a, &Analyze_LED_Mdata::SigFreshViewData, &cmds,
                         [this](unsigned int t, unsigned int s, void *d, QString) {
                             if (t == FreshInput && s == FreshInputSource)
                                 sources << *static_cast<InputSrcInfo_ST *>(d);
                             if (t == FreshLayer && s == FreshLayerInfo)
                                 layers << *static_cast<LayerInfo_ST *>(d);
                         }, Qt::DirectConnection);
    }

    // A device reply: `head`, then zeros up to the 32 parameter bytes.
    void Reply(WORD cmd, std::initializer_list<int> head)
    {
        QByteArray bytes = Head(head, 0);
        a->SetAnalyzeMachineData(reinterpret_cast<BYTE *>(bytes.data()), cmd, bytes.size(),
                                 dev->GetIp());
    }
};

} // namespace

class TestLed152sDevice : public QObject
{
    Q_OBJECT
private slots:
    void noPositionOffset_data();
    void noPositionOffset();
    void mosaicWordOrder_data();
    void mosaicWordOrder();
    void kindTablesArePerDevice();
    void unknownKind_data();
    void unknownKind();
};

void TestLed152sDevice::noPositionOffset_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QByteArray>("window");   // the 0x101 that puts the layer at 100, 50
    QTest::addColumn<int>("reportedHs");      // reply 0x661 bytes 4 and 5 for Hs 100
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
    h.a->FreshUI(ReqLayer, ReqLayerOnOff, &on);
    LayerInfo_ST rec;
    rec.Hs = 100;
    rec.Vs = 50;
    rec.Hact = 1920;
    rec.Vact = 1080;
    h.a->FreshUI(ReqLayer, ReqLayerPosition, &rec);
    QCOMPARE(int(h.cmds.last().command), int(CmdLayerWindow));
    QCOMPARE(h.cmds.last().bytes, window);

    h.dev->state().layers[0] = LayerData_ST();
    h.layers.clear();
    h.Reply(RepLayerAll, {0, 0, 1, 2, reportedHs & 0xFF, reportedHs >> 8, 0x32,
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
}

void TestLed152sDevice::kindTablesArePerDevice()
{
    Harness first(QStringLiteral("G481"));
    Harness second(QStringLiteral("G481"));
    first.Reply(RepInputSignal, {0, 1, 0x80, 0x07, 0x38, 0x04, 0x70, 0x17, 4});
    second.Reply(RepInputSignal, {0, 1, 0x80, 0x07, 0x38, 0x04, 0x70, 0x17, 7});
    QCOMPARE(first.a->GetInputName(0), QStringLiteral("HDMI-1"));
    QCOMPARE(second.a->GetInputName(0), QStringLiteral("DP-1"));
    QCOMPARE(first.a->GetInputIcon(0, false), QStringLiteral(":/res/Image/HDMI.png"));
    QCOMPARE(second.a->GetInputIcon(0, false), QStringLiteral(":/res/Image/DP.png"));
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
    QTest::newRow("G481: SDI-2") << "G481" << 11 << 11 << "SDI-2" << true;
    QTest::newRow("G481: no input") << "G481" << 12 << 12 << "" << false;
    QTest::newRow("G481: 13") << "G481" << 13 << 12 << "" << false;
    QTest::newRow("G481: 255") << "G481" << 255 << 12 << "" << false;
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
    h.Reply(RepInputSignal, {2, 1, 0x80, 0x07, 0x38, 0x04, 0x70, 0x17, reported});
    QCOMPARE(h.a->InputKind(2), kind);
    InputKindQuery query;
    query.inputIndex = 2;
    h.a->FreshUI(ReqInput, ReqInputKind, &query);
    QCOMPARE(int(query.kind), kind);
    QCOMPARE(h.a->GetInputName(2), name);
    if (name.isEmpty())
        QCOMPARE(h.a->GetInputIcon(2, false), QString());
    QCOMPARE(h.sources.size(), refreshed ? 1 : 0);
    // The timing is kept either way.
    QCOMPARE(int(h.dev->state().inputs[2].Hact), 1920);
}

QTEST_GUILESS_MAIN(TestLed152sDevice)
#include "tst_led152sdevice.moc"
