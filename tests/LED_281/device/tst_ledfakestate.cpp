#include <QtTest>

#include <memory>

#include "analyze_led_mdata.h"
#include "bytes.h"
#include "eventually.h"
#include "led_152s_mdata.h"
#include "led_GX81_mdata.h"
#include "led_g281_mdata.h"
#include "led_g481_mdata.h"
#include "ledcommands.h"
#include "ledmodel.h"
#include "middlehandler.h"
#include "netguard.h"
#include "processorlog.h"
#include "tempprogramfolder.h"
#include "twohosts.h"

// The console's LED device side over a real wire: a hub on its UDP socket finds the fake
// processor's LED_281 (or its nine-input kin, an LED_152s or a G481), an LED record of the
// family takes every reply the hub passes on, and after an inquiry the record's state block
// holds the processor's configuration. Each function is started on its own by netns2.sh (see
// CMakeLists.txt) with the processor set up for it.

namespace fake = fakemodel::led;

namespace {

const QString kProcessor = QStringLiteral("10.77.0.50");

class Differences
{
public:
    void same(const QString &what, qint64 console, qint64 processor)
    {
        if (console != processor)
            m_out << QStringLiteral("%1: console %2, processor %3").arg(what).arg(console).arg(processor);
    }
    QStringList list() const { return m_out; }

private:
    QStringList m_out;
};

// What the console holds of the processor's configuration: the parts its family reports.
QStringList differences(const LED_MData &dev, const fake::Config &c)
{
    Differences d;
    const LedState_ST &s = dev.state();
    const LedProfile &profile = dev.profile();
    for (int l = 0; l < c.layerCount; ++l) {
        const LayerData_ST &a = s.layers[l];
        const fake::Layer &e = c.layers[std::size_t(l)];
        const QString n = QStringLiteral("layer %1 ").arg(l);
        d.same(n + "on", a.OnOff, e.on);
        d.same(n + "input", a.inputEm, e.input);
        d.same(n + "x", a.Hs, e.x);
        d.same(n + "y", a.Vs, e.y);
        d.same(n + "width", a.Hact, e.width);
        d.same(n + "height", a.Vact, e.height);
        d.same(n + "zoom on", a.zoom_OnOff, e.zoomOn);
        const WORD zoom[] = {a.zoom_Hs, a.zoom_Vs, a.zoom_hact, a.zoom_vact, a.zoom_hOrg, a.zoom_vOrg};
        const std::uint16_t zoomE[] = {e.zoomX, e.zoomY, e.zoomWidth, e.zoomHeight, e.zoomOrgW, e.zoomOrgH};
        for (int k = 0; k < 6; ++k)
            d.same(n + QStringLiteral("zoom word %1").arg(k), zoom[k], zoomE[k]);
        if (profile.layerReportTestPattern)
            d.same(n + "test pattern", a.B_TestPattern_Layer, e.testPattern);
        const BYTE pic[] = {a.pic.Brightness, a.pic.Contrast, a.pic.RGain, a.pic.GGain, a.pic.BGain,
                            a.pic.unshown, a.pic.RGBRange, a.pic.ColorTemp, a.pic.Saturation};
        for (int k = 0; k < 9; ++k)
            d.same(n + QStringLiteral("picture byte %1").arg(k), pic[k], e.picture[std::size_t(k)]);
        d.same(n + "mosaic on", a.param.OnOff, e.mosaicOn);
        const WORD mos[] = {a.param.Hpos, a.param.Vpos, a.param.Hact, a.param.Vact, a.param.Horg, a.param.Vorg};
        for (int k = 0; k < 6; ++k)
            d.same(n + QStringLiteral("mosaic word %1").arg(k), mos[k], e.mosaic[std::size_t(k)]);
    }
    for (int k = 0; k < fake::kOutputWords; ++k)
        d.same(QStringLiteral("output word %1").arg(k), s.outputWords[k], c.output[std::size_t(k)]);
    for (int i = 0; i < c.inputs; ++i) {
        const InputData_ST &a = s.inputs[i];
        const fake::Input &e = c.input[std::size_t(i)];
        const QString n = QStringLiteral("input %1 ").arg(i);
        if (profile.kindFromReply == Led::KindSource::Slot) {
            d.same(n + "kind", dev.analyzer()->InputKind(i), i);
            d.same(n + "group", a.group, e.group);
        } else {
            d.same(n + "kind", dev.analyzer()->InputKind(i), e.kind);
        }
        d.same(n + "signal", a.signal, e.signal);
        d.same(n + "width", a.Hact, e.width);
        d.same(n + "height", a.Vact, e.height);
        d.same(n + "rate", a.Freq, e.rate);
        const WORD edid[] = {a.EdidHact, a.EdidVact, a.EdidFreq, a.EdidHblank, a.EdidVblank};
        for (int k = 0; k < 5; ++k)
            d.same(n + QStringLiteral("EDID word %1").arg(k), edid[k], e.edid[std::size_t(k)]);
        if (!profile.crop)
            continue;
        d.same(n + "crop on", a.crop.OnOff, e.cropOn);
        const WORD crop[] = {a.crop.Hpos, a.crop.Vpos, a.crop.Hact, a.crop.Vact, a.crop.HRange, a.crop.VRange};
        for (int k = 0; k < 6; ++k)
            d.same(n + QStringLiteral("crop word %1").arg(k), crop[k], e.crop[std::size_t(k)]);
    }
    for (int k = 0; k < profile.presets; ++k)
        d.same(QStringLiteral("preset %1").arg(k), s.presetValid[k], c.presets[std::size_t(k)] ? 1 : 0);
    for (int k = 0; k < fake::kCaptions; ++k) {
        const CaptionData_ST &a = s.captions[k];
        const fake::Caption &e = c.captions[std::size_t(k)];
        const QString n = QStringLiteral("caption %1 ").arg(k);
        d.same(n + "on", a.OnOff, e.on);
        d.same(n + "direction", a.direction, e.direction);
        d.same(n + "speed", a.speed, e.speed);
        const BYTE col[] = {a.fgR, a.fgG, a.fgB, a.fgAlpha, a.bgR, a.bgG, a.bgB, a.bgAlpha};
        for (int i = 0; i < 8; ++i)
            d.same(n + QStringLiteral("colour %1").arg(i), col[i], e.colours[std::size_t(i)]);
        const int area[] = {a.HS, a.VS, a.Width, a.Height, a.W, a.H};
        for (int i = 0; i < 6; ++i)
            d.same(n + QStringLiteral("area %1").arg(i), area[i], e.area[std::size_t(i)]);
    }
    d.same("brightness", s.brightness, c.brightness);
    for (int k = 0; k < profile.versions; ++k)
        d.same(QStringLiteral("version %1").arg(k), s.versions[k], c.versions[std::size_t(k)]);
    d.same("sync lock", s.syncLock, c.syncLock);
    if (profile.genlock) {
        d.same("genlock mode", s.B_GenLockMode, c.genlockMode);
        d.same("frequency doubling", s.B_FreDoubl, c.freqDouble);
        d.same("genlock status", s.B_GenlockAllStatus, c.genlockStatus);
        d.same("genlock rate", s.W_GenLockVfreq, c.genlockRate);
    }
    if (profile.has3D) {
        d.same("3D on", s.set3D.OnOff, c.on3D);
        d.same("3D mode", s.set3D.mode, c.mode3D);
        d.same("3D level", s.set3D.level, c.level3D);
        d.same("3D present", s.set3D.present, c.present3D);
    }
    return d.list();
}

// The console's side: a hub and, once the processor is announced, its LED record.
struct Console : QObject {
    std::unique_ptr<MiddleHandler> hub;
    std::unique_ptr<LED_MData> device;

    Console()
    {
        hub = kavtest::makeConsoleHub(3000);
        connect(hub.get(), &MiddleHandler::SigMachineIPEvent, this, &Console::adopt);
        connect(hub.get(), &MiddleHandler::SigMachineData, this, [this](QString ip, DWORD cmd, BYTE *buff) {
            if (device && device->IsSameIp(ip))
                device->SetData(buff, static_cast<unsigned short>(cmd), Wire::kParamLen, ip);
        });
    }

    void adopt(QString ip, BYTE *mac, uint type, uint id)
    {
        if (device || type != Led::kLedMachineType)
            return;
        if (Led::GX81Profile().Serves(type, id))
            device = std::make_unique<LED_GX81_MData>(ip, mac, type, id);
        else if (Led::G281Profile().Serves(type, id))
            device = std::make_unique<LED_G281_MData>(ip, mac, type, id);
        else if (Led::Led152sProfile().Serves(type, id))
            device = std::make_unique<LED_152s_MData>(ip, mac, type, id);
        else if (Led::G481Profile().Serves(type, id))
            device = std::make_unique<LED_G481_MData>(ip, mac, type, id);
        else
            return;
        // The parser's own commands (echoes, caption chunks) leave through the hub.
        connect(device->analyzer(), &Analyze_LED_Mdata::SigSendCmd, hub.get(),
                qOverload<QString, WORD, BYTE *>(&MiddleHandler::On_SendUdpCmd));
        connect(device->analyzer(), &Analyze_LED_Mdata::SigSendUdpLongCmd, hub.get(),
                &MiddleHandler::On_SendUdpLongCmd);
    }

    bool find()
    {
        return kavtest::discover(hub.get())
            && QTest::qWaitFor([this] { return device != nullptr; }, kavtest::kEventuallyMs);
    }

    void send(WORD command, Wire::Params params)
    {
        hub->On_SendUdpCmd(kProcessor, command, params.data());
    }
};

// Inquires the processor and waits for the state block to hold `expected`; what still
// differs after the wait.
QString inquireSameState(Console &c, const fake::Config &expected)
{
    c.send(LedCode::CmdInquireAll, Wire::Filled());
    if (QTest::qWaitFor([&] { return differences(*c.device, expected).isEmpty(); }, kavtest::kEventuallyMs))
        return QString();
    return differences(*c.device, expected).join(QLatin1Char('\n'));
}

int receivedCount(int command)
{
    int n = 0;
    for (const auto &f : kavtest::readProcessorLog(kavtest::netnsFile(QStringLiteral("processor.log")))) {
        if (f.received && f.command() == command)
            ++n;
    }
    return n;
}

// The parameter bytes of every frame of that command the processor received, resends once.
QVector<QByteArray> received(int command)
{
    QVector<QByteArray> out;
    for (const auto &f : kavtest::readProcessorLog(kavtest::netnsFile(QStringLiteral("processor.log")))) {
        if (f.received && f.command() == command && (out.isEmpty() || out.last() != f.params()))
            out << f.params();
    }
    return out;
}

} // namespace

class TestLedFakeState : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("KAV_NETNS_TMP"))
            QSKIP("runs only inside tests/support/netns2.sh with a fake processor");
        kavtest::requireIsolatedNetwork();
    }

    // Processor: --model led281.
    void inquiry() { inquire(fake::led281()); }

    // Processor: --model led281-nine.
    void inquiryNineInputs() { inquire(fake::led281Nine()); }

    // Processor: --model led152s.
    void inquiry152s() { inquire(fake::led152s()); }

    // Processor: --model ledg481.
    void inquiryG481() { inquire(fake::ledG481()); }

    // Processor: --model led281 --bad-values all: replies naming a layer, an input and a
    // caption slot outside the counts change nothing.
    void outOfRange() { inquire(fake::led281()); }

    // Processor: --model led152s. A layer moved past the output's right edge is fitted into
    // it, and the processor gets the fitted window without a position offset.
    void layerMove152s()
    {
        moveLayer(fake::led152s(),
                  TestBytes::Head({0x01, 0x01, 0xF0, 0x05, 0x64, 0x00, 0x90, 0x01, 0x2C, 0x01}));
        m_console.reset();
    }

    // Processor: --model ledg481. The same move goes as it is; a genlock choice follows it.
    void layerMoveG481()
    {
        moveLayer(fake::ledG481(),
                  TestBytes::Head({0x01, 0x01, 0x08, 0x07, 0x64, 0x00, 0x90, 0x01, 0x2C, 0x01}));
        if (QTest::currentTestFailed())
            return;
        Console &c = *m_console;
        GenLock_ST genlock;
        genlock.B_FreDoubl = 1;
        genlock.B_GenLockMode = 2;
        c.device->analyzer()->FreshUI(LedCode::ReqGenLock, 0, &genlock);
        QVERIFY(QTest::qWaitFor([] { return !received(LedCode::CmdGenLock).isEmpty(); }, kavtest::kEventuallyMs));
        QCOMPARE(received(LedCode::CmdGenLock), QVector<QByteArray>{TestBytes::Head({0x02, 0x01})});
        m_processor->repliesTo(LedCode::CmdGenLock, TestBytes::Head({0x02, 0x01}));
        const QString left = inquireSameState(c, m_processor->config());
        QVERIFY2(left.isEmpty(), qPrintable(left));
        QCOMPARE(c.device->state().B_GenLockMode, 2);
        QCOMPARE(c.device->state().B_FreDoubl, 1);
        m_console.reset();
    }

    // Processor: --model led281. Commands built by the console change the processor's
    // configuration; the next inquiry brings it back into the state block.
    void commandsApplied()
    {
        Console c;
        QVERIFY(c.find());
        fake::Device processor(fake::led281());
        QString left = inquireSameState(c, processor.config());
        QVERIFY2(left.isEmpty(), qPrintable(left));

        LayerData_ST l;
        l.OnOff = 1;
        l.inputEm = 5;
        l.Hs = 100;
        l.Vs = 200;
        l.Hact = 640;
        l.Vact = 360;
        l.zoom_OnOff = 1;
        l.zoom_Hs = 4;
        l.zoom_Vs = 8;
        l.zoom_hact = 400;
        l.zoom_vact = 300;
        l.zoom_hOrg = 1920;
        l.zoom_vOrg = 1080;
        LayerParam_ST mosaic;
        mosaic.OnOff = 1;
        mosaic.Hpos = 1920;
        mosaic.Hact = 1920;
        mosaic.Vact = 1080;
        mosaic.Horg = 3840;
        mosaic.Vorg = 1080;
        InputData_ST edid;
        edid.EdidHact = 1280;
        edid.EdidVact = 720;
        edid.EdidFreq = 5000;
        edid.EdidHblank = 370;
        edid.EdidVblank = 30;
        LayerPic_ST pic;
        pic.Brightness = 70;
        pic.Contrast = 30;
        pic.Saturation = 90;
        pic.RGain = 1;
        pic.GGain = 2;
        pic.BGain = 3;
        pic.ColorTemp = 8;
        InputCropInfo crop;
        crop.OnOff = 1;
        crop.Hpos = 16;
        crop.Vpos = 32;
        crop.Hact = 800;
        crop.Vact = 600;
        crop.HRange = 1920;
        crop.VRange = 1080;
        CaptionData_ST caption;
        caption.OnOff = 1;
        caption.direction = 2;
        caption.speed = 5;
        caption.fgR = 10;
        caption.bgAlpha = 77;
        caption.HS = 40;
        caption.VS = 1000;
        caption.Width = 1800;
        caption.Height = 48;
        caption.W = 1800;
        caption.H = 48;
        Set3D_ST s3d;
        s3d.OnOff = 1;
        s3d.mode = 0;
        s3d.level = 7;
        s3d.present = 1;
        const QVector<QPair<WORD, Wire::Params>> commands{
            {LedCode::CmdLayerInput, LedCmd::LayerInput(2, l)},
            {LedCode::CmdLayerWindow, LedCmd::LayerWindow(2, l, true)},
            {LedCode::CmdLayerZoom, LedCmd::LayerZoom(2, l)},
            {LedCode::CmdMosaic, LedCmd::Mosaic(3, mosaic, Led::kMosaicPositionFirst)},
            {LedCode::CmdEdid, LedCmd::Edid(4, edid)},
            {LedCode::CmdBrightness, LedCmd::Brightness(30)},
            {LedCode::CmdSyncLock, LedCmd::SyncLock(0)},
            {LedCode::CmdGenLock, LedCmd::GenLock(1, 2)},
            {LedCode::CmdCaptionSwitch, LedCmd::CaptionSwitch(2, 1)},
            {LedCode::Cmd3D, LedCmd::Set3D(s3d)},
            {LedCode::CmdLayerPicture, LedCmd::LayerPicture(1, pic)},
            {LedCode::CmdCrop, LedCmd::Crop(c.device->analyzer()->InputKind(4), crop)},
            {LedCode::CmdCaption, LedCmd::Caption(1, caption)},
        };
        for (const auto &cmd : commands) {
            c.send(cmd.first, cmd.second);
            processor.repliesTo(cmd.first, QByteArray(reinterpret_cast<const char *>(cmd.second.data()),
                                                      Wire::kParamLen));
        }
        left = inquireSameState(c, processor.config());
        QVERIFY2(left.isEmpty(), qPrintable(left));
        // The processor read the console's bytes as the console meant them.
        const LedState_ST &s = c.device->state();
        QCOMPARE(int(s.layers[2].inputEm), 5);
        QCOMPARE(int(s.layers[2].Hs), 100);
        QCOMPARE(int(s.layers[2].zoom_vact), 300);
        QCOMPARE(int(s.layers[3].param.Horg), 3840);
        QCOMPARE(int(s.inputs[4].EdidVblank), 30);
        QCOMPARE(int(s.brightness), 30);
        QCOMPARE(s.B_FreDoubl, 2);
        QCOMPARE(int(s.captions[2].OnOff), 1);
        QCOMPARE(int(s.set3D.level), 7);
        QCOMPARE(int(s.layers[1].pic.ColorTemp), 8);
        QCOMPARE(int(s.layers[1].pic.Saturation), 90);
        QCOMPARE(int(s.inputs[4].crop.Vact), 600);
        QCOMPARE(int(s.captions[1].bgAlpha), 77);
        QCOMPARE(s.captions[1].VS, 1000);
        // Every output report was echoed, and never answered with another report.
        QVERIFY(receivedCount(LedCode::CmdOutputWords) >= 2);
    }

    // Processor: --model led281. A 5000-byte caption reaches the processor as five chunks,
    // each sent after the processor acknowledged the one before.
    void captionTransfer()
    {
        Console c;
        QVERIFY(c.find());
        QByteArray plane(5000, '\0');
        for (int i = 0; i < plane.size(); ++i)
            plane[i] = char(i * 13);
        auto *t = new CaptionTransfer_ST;
        t->slot = 1;
        t->bitmap = reinterpret_cast<const BYTE *>(plane.constData());
        t->length = plane.size();
        c.device->analyzer()->FreshUI(LedCode::ReqCaption, LedCode::ReqCaptionTransfer, t);
        delete t;   // the device side keeps nothing of the record
        QVERIFY(QTest::qWaitFor([] { return receivedCount(0x1E) >= 5; }, kavtest::kEventuallyMs));
        QByteArray received;
        QVector<QPair<int, int>> order;
        for (const auto &f : kavtest::readProcessorLog(kavtest::netnsFile(QStringLiteral("processor.log")))) {
            if (!f.received || f.command() != 0x1E)
                continue;
            const QByteArray payload = f.bytes.mid(14, 1344);
            const QPair<int, int> at{quint8(payload[2]), quint8(payload[3])};
            if (!order.isEmpty() && order.last() == at)
                continue;   // a resent frame
            order << at;
            const int count = quint8(payload[5]) | (quint8(payload[6]) << 8);
            received += payload.mid(7, count);
        }
        const QVector<QPair<int, int>> expected{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}};
        QCOMPARE(order, expected);
        QCOMPARE(received, plane);
    }

    // Processor: --model led281 --control FILE. Asked to ping, the processor's next inquiry
    // answer carries 0x500, and the console echoes it with 32 bytes of 0x55.
    void pingEchoed()
    {
        Console c;
        QVERIFY(c.find());
        QFile control(kavtest::netnsFile(QStringLiteral("control")));
        QVERIFY(control.open(QIODevice::Append));
        control.write("ping 1\n");
        control.close();
        // The processor reads its control file every 50 ms; inquire until the ping came.
        QVERIFY(QTest::qWaitFor([&] {
            if (receivedCount(0x500) > 0)
                return true;
            c.send(LedCode::CmdInquireAll, Wire::Filled());
            return false;
        }, kavtest::kEventuallyMs));
        for (const auto &f : kavtest::readProcessorLog(kavtest::netnsFile(QStringLiteral("processor.log")))) {
            if (f.received && f.command() == 0x500)
                QCOMPARE(f.params(), QByteArray(32, char(0x55)));
        }
    }

    // Processor: --model led281. A project saved from the processor's configuration and sent
    // back with (3, 13) after the configuration changed gives the processor that
    // configuration again.
    void projectSentBack()
    {
        TempProgramFolder program;
        QVERIFY(program.isValid());
        auto first = std::make_unique<Console>();
        Console &c = *first;
        QVERIFY(c.find());
        // The stand-in project page names the project and the model tag.
        connect(c.device->analyzer(), &Analyze_LED_Mdata::SigFreshViewData, &c,
                [](uint type, uint sub, void *data, QString) {
                    if (type == LedCode::FreshProject && sub == LedCode::FreshProjectAsk) {
                        static_cast<ProjectInfo *>(data)->name = QStringLiteral("show");
                        static_cast<ProjectInfo *>(data)->folder = QStringLiteral("LED_281");
                    }
                }, Qt::DirectConnection);
        fake::Device processor(fake::led281());
        const fake::Config saved = processor.config();
        QString left = inquireSameState(c, saved);
        QVERIFY2(left.isEmpty(), qPrintable(left));

        QString name = QStringLiteral("show");
        c.device->analyzer()->FreshUI(LedCode::ReqProject, LedCode::ReqProjectSave, &name);
        QVERIFY(QFileInfo(program.filePath(QStringLiteral("LED_281/project/show.dat"))).size() > 0);

        // Change what a project carries: a layer's window, input and picture, a mosaic, an
        // EDID, a caption slot's settings and switch, genlock.
        LayerData_ST l = c.device->state().layers[1];
        l.Hs = 300;
        l.Vact = 200;
        l.inputEm = 6;
        LayerPic_ST pic;
        pic.Brightness = 11;
        pic.Saturation = 12;
        LayerParam_ST mosaic;
        mosaic.OnOff = 1;
        mosaic.Hact = 960;
        mosaic.Horg = 3840;
        InputData_ST edid = c.device->state().inputs[3];
        edid.EdidHact = 1024;
        edid.EdidVblank = 44;
        CaptionData_ST caption = c.device->state().captions[2];
        caption.speed = 9;
        caption.HS = 77;
        const QVector<QPair<WORD, Wire::Params>> commands{
            {LedCode::CmdLayerWindow, LedCmd::LayerWindow(1, l, true)},
            {LedCode::CmdLayerInput, LedCmd::LayerInput(1, l)},
            {LedCode::CmdLayerPicture, LedCmd::LayerPicture(3, pic)},
            {LedCode::CmdMosaic, LedCmd::Mosaic(0, mosaic, Led::kMosaicPositionFirst)},
            {LedCode::CmdEdid, LedCmd::Edid(3, edid)},
            {LedCode::CmdCaption, LedCmd::Caption(2, caption)},
            {LedCode::CmdCaptionSwitch, LedCmd::CaptionSwitch(0, c.device->state().captions[0].OnOff ? 0 : 1)},
            {LedCode::CmdGenLock, LedCmd::GenLock(c.device->state().B_GenLockMode ? 0 : 1, 1)},
        };
        for (const auto &cmd : commands) {
            c.send(cmd.first, cmd.second);
            processor.repliesTo(cmd.first, QByteArray(reinterpret_cast<const char *>(cmd.second.data()),
                                                      Wire::kParamLen));
        }
        left = inquireSameState(c, processor.config());
        QVERIFY2(left.isEmpty(), qPrintable(left));
        QVERIFY(differences(*c.device, saved).size() >= commands.size());

        // Sent back: the push leaves through the hub like every command of the analyzer.
        // The output command ends the push; the console also echoes every output report.
        const int outputsBefore = receivedCount(LedCode::CmdOutputWords);
        QStringList send{QStringLiteral("show")};
        c.device->analyzer()->FreshUI(LedCode::ReqProject, LedCode::ReqProjectSend, &send);
        QVERIFY(QTest::qWaitFor([&] { return receivedCount(LedCode::CmdOutputWords) > outputsBefore; },
                                kavtest::kEventuallyMs));
        first.reset();

        // A fresh record inquires the processor. The push's output command carries the output
        // words 0 to 2 and a fixed tail (zeros, words 0 and 1 again), which the fake stores
        // as nine words; a project never moves the output, so the tail is left out.
        Console again;
        QVERIFY(again.find());
        again.send(LedCode::CmdInquireAll, Wire::Filled());
        auto rest = [&] {
            QStringList out;
            for (const QString &d : differences(*again.device, saved)) {
                bool tail = false;
                for (int k = 3; k < fake::kOutputWords; ++k)
                    tail = tail || d.startsWith(QStringLiteral("output word %1:").arg(k));
                if (!tail)
                    out << d;
            }
            return out;
        };
        const bool same = QTest::qWaitFor([&] { return rest().isEmpty(); }, kavtest::kEventuallyMs);
        QVERIFY2(same, qPrintable(rest().join(QLatin1Char('\n'))));
        QCOMPARE(int(again.device->state().layers[1].Hs), int(saved.layers[1].x));
        QCOMPARE(int(again.device->state().inputs[3].EdidHact), int(saved.input[3].edid[0]));
    }

private:
    void inquire(const fake::Family &family)
    {
        Console c;
        QVERIFY(c.find());
        QCOMPARE(c.device->profile().inputs, family.inputs);
        fake::Device processor(family);
        const QString left = inquireSameState(c, processor.config());
        QVERIFY2(left.isEmpty(), qPrintable(left));
        QCOMPARE(c.device->analyzer()->GetInputName(2), QStringLiteral("HDMI-1"));
        QCOMPARE(c.device->analyzer()->GetInputName(c.device->state().layers[1].inputEm),
                 QStringLiteral("DVI-2"));
    }

    // Inquires the processor, then moves layer 1 to 1800, 100, 400 x 300 on its 1920 x 1080
    // output through the request builder: the processor receives `window` as 0x101, and the
    // next inquiry brings the processor's new configuration back into the state block. The
    // console and the processor's model stay for the caller.
    void moveLayer(const fake::Family &family, const QByteArray &window)
    {
        m_console = std::make_unique<Console>();
        Console &c = *m_console;
        QVERIFY(c.find());
        m_processor = std::make_unique<fake::Device>(family);
        QString left = inquireSameState(c, m_processor->config());
        QVERIFY2(left.isEmpty(), qPrintable(left));

        LayerInfo_ST move;
        move.layerId = 1;
        move.Hs = 1800;
        move.Vs = 100;
        move.Hact = 400;
        move.Vact = 300;
        c.device->analyzer()->FreshUI(LedCode::ReqLayer, LedCode::ReqLayerPosition, &move);
        QVERIFY(QTest::qWaitFor([] { return !received(LedCode::CmdLayerWindow).isEmpty(); }, kavtest::kEventuallyMs));
        QCOMPARE(received(LedCode::CmdLayerWindow), QVector<QByteArray>{window});

        m_processor->repliesTo(LedCode::CmdLayerWindow, window);
        left = inquireSameState(c, m_processor->config());
        QVERIFY2(left.isEmpty(), qPrintable(left));
        QCOMPARE(int(c.device->state().layers[1].Hact), TestBytes::U16(window, 6));
    }

    std::unique_ptr<Console> m_console;
    std::unique_ptr<fake::Device> m_processor;
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestLedFakeState t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_ledfakestate.moc"
