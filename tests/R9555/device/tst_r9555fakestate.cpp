#include <QtTest>
#include <QtEndian>

#include "analyze_r9555_mdata.h"
#include "eventually.h"
#include "kav_r9555_mdata.h"
#include "middlehandler.h"
#include "netguard.h"
#include "processorlog.h"
#include "r9555commands.h"
#include "r9555model.h"
#include "twohosts.h"

// The console's R9555 device side over a real wire: a hub on its UDP socket finds the fake
// processor's R9555, an R9555 record takes every reply the hub passes on, and after an inquiry
// the record's state block holds the processor's configuration. Each function is started on
// its own by netns2.sh (see CMakeLists.txt) with the processor set up for it.

namespace fake = fakemodel::r9555;

namespace {

const QString kProcessor = QStringLiteral("10.77.0.50");

// Every field the processor reports, compared between the console's state block and the
// processor's configuration; the names of the fields that differ.
class Differences
{
public:
    template <typename A, typename B>
    void same(const QString &what, const A &console, const B &processor)
    {
        if (qint64(console) != qint64(processor))
            m_out << QStringLiteral("%1: console %2, processor %3")
                         .arg(what)
                         .arg(qint64(console))
                         .arg(qint64(processor));
    }
    QStringList list() const { return m_out; }

private:
    QStringList m_out;
};

QStringList differences(const R9555_MData_ST &s, const fake::Config &c)
{
    Differences d;
    const int f = c.function;
    d.same("function", s.GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos, f);
    d.same("loaded function", s.loadedFunction, f);
    if (f != 0 && f != 1)
        return d.list();
    const fake::FunctionSet &set = c.sets[std::size_t(f)];
    const OutputArea_Mosaic_ST *outputs = f == 0 ? s.mosaic.outputs : s.multiLayer.outputs;
    const LayerWindow_ST *layers = f == 0 ? s.mosaic.layers : s.multiLayer.layers;
    const int resolution = f == 0 ? s.mosaic.resolution : s.multiLayer.resolution;
    const OutputTiming_ST &timing = f == 0 ? s.mosaic.timing : s.multiLayer.timing;

    for (int k = 0; k < fake::outputsOf(f); ++k) {
        const OutputArea_Mosaic_ST &a = outputs[k];
        const fake::Output &o = set.outputs[std::size_t(k)];
        const QString n = QStringLiteral("output %1 ").arg(k);
        d.same(n + "on", a.B_OnOff, o.on);
        d.same(n + "x", a.DW_OP_Hs, o.x);
        d.same(n + "y", a.DW_OP_Vs, o.y);
        d.same(n + "splice width", a.W_Splice_Hact, o.spliceWidth);
        d.same(n + "splice height", a.W_Splice_Vact, o.spliceHeight);
        d.same(n + "window width", a.W_Disp_Hact, o.windowWidth);
        d.same(n + "window height", a.W_Disp_Vact, o.windowHeight);
    }
    d.same("resolution", resolution, set.timing.code);
    const WORD words[] = {timing.W,  timing.H,  timing.F,  timing.HT, timing.HSW,
                          timing.HBP, timing.VT, timing.VSW, timing.VBP};
    for (int i = 0; i < 9; ++i)
        d.same(QStringLiteral("timing word %1").arg(i), words[i], set.timing.words[std::size_t(i)]);

    for (int k = 0; k < fake::kLayers; ++k) {
        const LayerWindow_ST &l = layers[k];
        const fake::Layer &e = set.layers[std::size_t(k)];
        const QString n = QStringLiteral("layer %1 ").arg(k);
        d.same(n + "on", l.on, e.on);
        d.same(n + "zoom on", l.zoomOn, e.zoomOn);
        d.same(n + "input", l.input, e.port);
        d.same(n + "priority", l.priority, e.priority);
        d.same(n + "zoom x", l.zoomX, e.zoomX);
        d.same(n + "zoom y", l.zoomY, e.zoomY);
        d.same(n + "zoom width", l.zoomWidth, e.zoomWidth);
        d.same(n + "zoom height", l.zoomHeight, e.zoomHeight);
        d.same(n + "source width", l.sourceWidth, e.sourceWidth);
        d.same(n + "source height", l.sourceHeight, e.sourceHeight);
        d.same(n + "x", l.x, e.x);
        d.same(n + "y", l.y, e.y);
        d.same(n + "width", l.width, e.width);
        d.same(n + "height", l.height, e.height);
        d.same(n + "brightness", l.picture.brightness, e.picture.brightness);
        d.same(n + "contrast", l.picture.contrast, e.picture.contrast);
        for (int i = 0; i < 4; ++i)
            d.same(n + QStringLiteral("picture byte %1").arg(i), l.picture.reserved[i],
                   e.picture.reserved[std::size_t(i)]);
        d.same(n + "red", l.picture.red, e.picture.red);
        d.same(n + "green", l.picture.green, e.picture.green);
        d.same(n + "blue", l.picture.blue, e.picture.blue);
    }

    for (int i = 0; i < fake::kInputs; ++i) {
        const InputSource_ST &in = s.inputs[i];
        const fake::Input &e = c.inputs[std::size_t(i)];
        const QString n = QStringLiteral("input %1 ").arg(i);
        d.same(n + "status", in.head.status, e.signal.status);
        d.same(n + "port", in.head.portCode, e.signal.port);
        d.same(n + "timing A", in.head.timingA, e.signal.timingA);
        d.same(n + "width", in.head.activeWidth, e.signal.width);
        d.same(n + "timing B", in.head.timingB, e.signal.timingB);
        d.same(n + "height", in.head.activeHeight, e.signal.height);
        d.same(n + "interlaced", in.head.interlaced, e.signal.interlaced);
        for (int b = 0; b < 5; ++b)
            d.same(n + QStringLiteral("status byte %1").arg(b), in.head.moreStatus[b],
                   e.signal.moreStatus[std::size_t(b)]);
        d.same(n + "rate", in.head.refreshRate, e.signal.rate);
        d.same(n + "colour range", in.colourRange, e.colourRange);
        d.same(n + "crop on", in.crop.on, e.cropOn);
        d.same(n + "crop x", in.crop.x, e.cropX);
        d.same(n + "crop y", in.crop.y, e.cropY);
        d.same(n + "crop width", in.crop.width, e.cropWidth);
        d.same(n + "crop height", in.crop.height, e.cropHeight);
        d.same(n + "crop source width", in.crop.sourceWidth, e.cropSourceWidth);
        d.same(n + "crop source height", in.crop.sourceHeight, e.cropSourceHeight);
        d.same(n + "EDID status", in.edid.status, e.edidStatus);
        d.same(n + "EDID width", in.edid.Hact, e.edidWidth);
        d.same(n + "EDID height", in.edid.Vact, e.edidHeight);
        d.same(n + "EDID rate", in.edid.rate, e.edidRate);
        d.same(n + "EDID Hblank", in.edid.Hblank, e.edidHblank);
        d.same(n + "EDID Vblank", in.edid.Vblank, e.edidVblank);
    }

    const GlobeSystemData_ST &g = s.GlobeSystemData;
    d.same("brightness", g.brightness, c.brightness);
    d.same("output format", g.outputFormat, c.outputFormat);
    d.same("colour range", g.colourRange, c.colourRange);
    d.same("genlock mode", g.genlockMode, c.genlockMode);
    d.same("genlock source", g.genlockSource, c.genlockPort);
    d.same("preview mode", g.preview.mode, c.previewMode);
    d.same("preview x", g.preview.x, c.previewX);
    d.same("preview y", g.preview.y, c.previewY);
    d.same("preview width", g.preview.width, c.previewWidth);
    d.same("preview height", g.preview.height, c.previewHeight);
    const System_PanelData_ST &p = s.panel;
    d.same("genlock status", p.genlockStatus, c.genlockStatus);
    d.same("genlock frequency", p.W_GenLockVfreq, c.genlockRate);
    d.same("panel status 0", p.statusBytes[0], c.panelStatus[0]);
    d.same("panel status 1", p.statusBytes[1], c.panelStatus[1]);
    d.same("version M", p.versionM, c.versionM);
    d.same("version U", p.versionU, c.versionU);
    d.same("version F1", p.versionF1, c.versionF1);
    d.same("version F2", p.versionF2, c.versionF2);
    d.same("version C", p.versionC, c.versionC);
    for (int k = 0; k < fake::kPresets; ++k) {
        d.same(QStringLiteral("preset %1 saved").arg(k), p.presets[k].saved, c.presets[std::size_t(k)].saved);
        d.same(QStringLiteral("preset %1 second").arg(k), p.presets[k].second, c.presets[std::size_t(k)].second);
    }

    if (f == 1) {
        for (int k = 0; k < fake::kCaptions; ++k) {
            const Caption_ST &cap = s.multiLayer.captions[k];
            const CaptionArea_ST &area = g.captionAreas[k];
            const fake::Caption &e = c.captions[std::size_t(k)];
            const QString n = QStringLiteral("caption %1 ").arg(k);
            d.same(n + "flag", cap.flag, e.flag);
            d.same(n + "direction", cap.direction, e.direction);
            d.same(n + "speed", cap.speed, e.speed);
            const BYTE colours[] = {cap.fgAlpha, cap.fgRed, cap.fgGreen, cap.fgBlue,
                                    cap.bgAlpha, cap.bgRed, cap.bgGreen, cap.bgBlue};
            for (int i = 0; i < 4; ++i) {
                d.same(n + QStringLiteral("foreground %1").arg(i), colours[i], e.foreground[std::size_t(i)]);
                d.same(n + QStringLiteral("background %1").arg(i), colours[4 + i], e.background[std::size_t(i)]);
                d.same(n + QStringLiteral("output %1").arg(i), area.outputFlags[i], e.outputFlags[std::size_t(i)]);
            }
            d.same(n + "area width", cap.areaWidth, e.areaWidth);
            d.same(n + "area start", cap.areaHStart, e.areaStart);
            d.same(n + "vertical position", cap.areaVStart, e.verticalPosition);
            d.same(n + "size width", area.width, e.sizeWidth);
            d.same(n + "size height", area.height, e.sizeHeight);
        }
    }
    return d.list();
}

// The console's side: a hub and, once the processor is announced, its R9555 record.
struct Console : QObject {
    std::unique_ptr<MiddleHandler> hub;
    std::unique_ptr<KAV_R9555_MData> device;

    explicit Console(int resendMs = 3000)
    {
        hub = kavtest::makeConsoleHub(resendMs);
        connect(hub.get(), &MiddleHandler::SigMachineIPEvent, this, &Console::adopt);
        connect(hub.get(), &MiddleHandler::SigMachineData, this, [this](QString ip, DWORD cmd, BYTE *buff) {
            if (device && device->IsSameIp(ip))
                device->SetData(buff, static_cast<unsigned short>(cmd), Wire::kParamLen, ip);
        });
    }

    // The first R9555 announced becomes the console's device.
    void adopt(QString ip, BYTE *mac, uint type, uint id)
    {
        if (device || type != KAV_R9555_MData::kMachineType || id != KAV_R9555_MData::kMachineId)
            return;
        device = std::make_unique<KAV_R9555_MData>(ip, mac, type, id);
        // The parser's own commands (the inquiry after a function switch) leave through the hub.
        connect(device->analyzer(), &Analyze_R9555_MData::SigSendCmd, hub.get(),
                qOverload<QString, WORD, BYTE *>(&MiddleHandler::On_SendUdpCmd));
    }

    // Discovery, then the R9555 record for the processor that answers.
    bool find()
    {
        return kavtest::discover(hub.get())
            && QTest::qWaitFor([this] { return device != nullptr; }, kavtest::kEventuallyMs);
    }

    void send(WORD command, R9555Cmd::Params params)
    {
        hub->On_SendUdpCmd(kProcessor, command, params.data());
    }

    const R9555_MData_ST &state() const { return device->state(); }
};

// Waits until the console's state block holds the processor's configuration; the
// differences left otherwise.
QString waitForSameState(Console &c, const fake::Config &expected)
{
    if (QTest::qWaitFor([&] { return differences(c.state(), expected).isEmpty(); }, kavtest::kEventuallyMs))
        return QString();
    return differences(c.state(), expected).join(QLatin1Char('\n'));
}

// Finds the processor and inquires it; the differences left, as waitForSameState.
QString findAndInquire(Console &c, const fake::Config &expected)
{
    if (!c.find())
        return QStringLiteral("no R9555 announced");
    c.send(R9555Code::CmdInquiry, R9555Cmd::Inquiry());
    return waitForSameState(c, expected);
}

} // namespace

class TestR9555FakeState : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("KAV_NETNS_TMP"))
            QSKIP("runs only inside tests/support/netns2.sh with a fake processor");
        kavtest::requireIsolatedNetwork();
    }

    // Processor: --model r9555.
    void inquiry() { inquireIn(0); }

    // Processor: --model r9555 --function 1: four outputs and the captions.
    void inquiryFunction1() { inquireIn(1); }

    // Processor: --model r9555 --bad-values all: replies for layer 9, input 7, output 9,
    // caption 4, system function 5 and resolution code 25 change nothing.
    void outOfRange() { inquireIn(0); }

    // Processor: --model r9555 --drop-acks 30. Commands built by the console change the
    // processor's configuration; the next inquiry brings it back into the state block.
    void commandsApplied()
    {
        Console c(300);
        fake::Device processor;
        QString left = findAndInquire(c, processor.config());
        QVERIFY2(left.isEmpty(), qPrintable(left));

        OutputArea_Mosaic_ST area;
        area.B_OnOff = 1;
        area.DW_OP_Hs = 3940;
        area.DW_OP_Vs = 70000;
        area.W_Splice_Hact = 1800;
        area.W_Splice_Vact = 1000;
        area.W_Disp_Hact = 1700;
        area.W_Disp_Vact = 900;
        LayerWindow_ST layer;
        layer.on = 1;
        layer.zoomOn = 1;
        layer.input = 5;
        layer.zoomX = 100;
        layer.zoomY = 50;
        layer.zoomWidth = 800;
        layer.zoomHeight = 600;
        layer.sourceWidth = 1920;
        layer.sourceHeight = 1080;
        layer.x = 1920;
        layer.y = 10;
        layer.width = 1280;
        layer.height = 720;
        LayerPicture_ST picture;
        picture.brightness = 60;
        picture.contrast = 40;
        picture.red = 200;
        picture.green = 100;
        picture.blue = 50;
        InputCrop_ST crop;
        crop.on = 1;
        crop.x = 10;
        crop.y = 20;
        crop.width = 640;
        crop.height = 360;
        crop.sourceWidth = 1920;
        crop.sourceHeight = 1080;
        InputEdid_ST edid;
        edid.Hact = 1280;
        edid.Vact = 720;
        edid.rate = 5000;
        edid.Hblank = 370;
        edid.Vblank = 30;
        InputSource_ST inputs[R9555::kInputCount];
        for (int i = 0; i < R9555::kInputCount; ++i)
            inputs[i].head.portCode = c.state().inputs[i].head.portCode;
        inputs[1].colourRange = 2;
        PreviewWin_ST preview;
        preview.mode = 1;
        preview.width = 960;
        preview.height = 540;
        OutputResoInfo custom;
        custom.code = R9555::kCustomResolution;
        custom.timing = {1280, 720, 6000, 1650, 40, 220, 750, 5, 20};

        const QVector<QPair<WORD, R9555Cmd::Params>> commands{
            {R9555Code::CmdOutputArea, R9555Cmd::OutputArea(0, 2, area)},
            {R9555Code::CmdLayer, R9555Cmd::Layer(0, 1, layer)},
            {R9555Code::CmdLayerPicture, R9555Cmd::LayerPicture(0, 1, picture)},
            {R9555Code::CmdCrop, R9555Cmd::Crop(6, crop)},
            {R9555Code::CmdEdid, R9555Cmd::Edid(10, 5, edid)},
            {R9555Code::CmdColourRange, R9555Cmd::ColourRanges(inputs)},
            {R9555Code::CmdBrightness, R9555Cmd::Brightness(40)},
            {R9555Code::CmdOutputFormat, R9555Cmd::OutputFormat(0, 1)},
            {R9555Code::CmdPreview, R9555Cmd::Preview(preview)},
            {R9555Code::CmdGenLock, R9555Cmd::GenLock(1, 5)},
            {R9555Code::CmdLayerOrder, R9555Cmd::LayerOrder(3, 1)},
            {R9555Code::CmdResolution, R9555Cmd::Resolution(0, custom.code, custom.timing)},
        };
        for (const auto &cmd : commands) {
            c.send(cmd.first, cmd.second);
            const QByteArray bytes(reinterpret_cast<const char *>(cmd.second.data()), Wire::kParamLen);
            processor.repliesTo(cmd.first, bytes);
        }
        c.send(R9555Code::CmdInquiry, R9555Cmd::Inquiry());
        left = waitForSameState(c, processor.config());
        QVERIFY2(left.isEmpty(), qPrintable(left));

        // The processor read the console's bytes as the console meant them.
        const R9555_MData_ST &s = c.state();
        QCOMPARE(s.mosaic.outputs[2].DW_OP_Hs, 3940);
        QCOMPARE(s.mosaic.outputs[2].DW_OP_Vs, 70000);
        QCOMPARE(s.mosaic.outputs[2].W_Disp_Vact, WORD(900));
        QCOMPARE(s.mosaic.layers[1].on, BYTE(1));
        QCOMPARE(s.mosaic.layers[1].input, 5);
        QCOMPARE(s.mosaic.layers[1].zoomHeight, WORD(600));
        QCOMPARE(s.mosaic.layers[1].height, 720);
        QCOMPARE(s.mosaic.layers[1].picture.blue, WORD(50));
        QCOMPARE(s.mosaic.layers[3].priority, 7);
        QCOMPARE(s.inputs[2].crop.height, WORD(360));
        QCOMPARE(s.inputs[5].edid.Vblank, WORD(30));
        QCOMPARE(s.inputs[1].colourRange, 2);
        QCOMPARE(s.GlobeSystemData.brightness, BYTE(40));
        QCOMPARE(s.GlobeSystemData.genlockSource, 5);
        QCOMPARE(s.GlobeSystemData.preview.height, WORD(540));
        QCOMPARE(s.mosaic.resolution, R9555::kCustomResolution);
        QCOMPARE(s.mosaic.timing.HT, WORD(1650));

        // The acknowledgements really were withheld: some commands arrived more than once.
        int received = 0;
        for (const auto &f : kavtest::readProcessorLog(kavtest::netnsFile(QStringLiteral("processor.log")))) {
            if (f.received && f.command() >= R9555Code::CmdResolution && f.command() <= R9555Code::CmdFunction)
                ++received;
        }
        QVERIFY2(received > commands.size(), qPrintable(QString::number(received)));
    }

    // Processor: --model r9555. A function switch is answered with 0x90F, upon which the
    // console inquires again and finds the processor in its new function.
    void functionSwitch()
    {
        Console c;
        fake::Device processor;
        QString left = findAndInquire(c, processor.config());
        QVERIFY2(left.isEmpty(), qPrintable(left));

        c.send(R9555Code::CmdFunction, R9555Cmd::Function(1));
        QVERIFY(processor.control("function", "1"));
        left = waitForSameState(c, processor.config());
        QVERIFY2(left.isEmpty(), qPrintable(left));
        QCOMPARE(c.state().multiLayer.captions[0].flag, BYTE(1));
    }

    // Processor: --model r9555. A device load that switches the function: the processor
    // answers the switch with 0x90F, the console inquires and hears the processor as it is
    // before the load's areas and layers arrive. The inquiry that closes the load brings the
    // state in line with what was sent.
    void loadSwitchingFunction()
    {
        Console c;
        fake::Device processor;
        QString left = findAndInquire(c, processor.config());
        QVERIFY2(left.isEmpty(), qPrintable(left));

        R9555_MData_ST block = c.state();
        block.GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos = 1;
        OutputArea_Mosaic_ST &area = block.multiLayer.outputs[0];
        area.B_OnOff = 1;
        area.DW_OP_Hs = 700;
        area.W_Splice_Hact = area.W_Disp_Hact = 1280;
        area.W_Splice_Vact = area.W_Disp_Vact = 720;
        LayerWindow_ST &layer = block.multiLayer.layers[0];
        layer.on = 1;
        layer.input = 5;
        layer.x = 700;
        layer.width = 640;
        layer.height = 360;
        layer.picture.contrast = 33;
        // What the processor makes of the load: the console's commands applied to a model of
        // its own, in the order they leave.
        Analyze_R9555_MData *analyzer = c.device->analyzer();
        connect(analyzer, &Analyze_R9555_MData::SigSendCmd, this, [&processor](QString, WORD cmd, BYTE *data) {
            processor.repliesTo(cmd, QByteArray(reinterpret_cast<const char *>(data), Wire::kParamLen));
        });
        analyzer->SetLoadWaitMs(1500);
        analyzer->DownloadConfig(block, true);
        QVERIFY(QTest::qWaitFor([analyzer] { return !analyzer->IsLoading(); }, kavtest::kEventuallyMs));

        left = waitForSameState(c, processor.config());
        QVERIFY2(left.isEmpty(), qPrintable(left));
        const R9555_MData_ST &s = c.state();
        QCOMPARE(s.GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos, 1);
        QCOMPARE(s.multiLayer.outputs[0].DW_OP_Hs, 700);
        QCOMPARE(s.multiLayer.layers[0].x, 700);
        QCOMPARE(s.multiLayer.layers[0].input, 5);
        QCOMPARE(int(s.multiLayer.layers[0].picture.contrast), 33);
    }

    // Processor: --model r9555 --function 1 --drop-acks 30. A caption of eight blocks while a
    // share of the acknowledgements is withheld: the link sends those blocks again and the
    // processor answers every copy it receives. It takes the blocks in order, each after the one
    // before it (a block sent again arrives twice in a row), and the console tells the end once,
    // after the processor took the last block.
    void captionUnderLostAcks()
    {
        Console c(300);
        QVERIFY(c.find());
        Analyze_R9555_MData *analyzer = c.device->analyzer();
        connect(analyzer, &Analyze_R9555_MData::SigSendUdpLongCmd, c.hub.get(), &MiddleHandler::On_SendUdpLongCmd);
        constexpr int kBlocks = 8;
        const QString log = kavtest::netnsFile(QStringLiteral("processor.log"));
        // The offsets of the blocks the processor took, in order, a block sent again once.
        const auto blocksTaken = [&log](int *received) {
            QVector<quint32> offsets;
            *received = 0;
            for (const kavtest::LoggedFrame &f : kavtest::readProcessorLog(log)) {
                if (!f.received || f.command() != R9555Code::CmdLongData)
                    continue;
                ++*received;
                const quint32 bit = qFromLittleEndian<quint32>(f.bytes.constData() + 14 + 5);
                if (offsets.isEmpty() || offsets.last() != bit)
                    offsets << bit;
            }
            return offsets;
        };
        int ends = 0;
        QVector<quint32> takenAtEnd;
        connect(analyzer, &Analyze_R9555_MData::SigFreshViewData, this,
                [&](unsigned int type, unsigned int sub, void *, QString) {
                    if (type != R9555Code::FreshCaption || sub != R9555Code::FreshCaptionDone)
                        return;
                    ++ends;
                    int received = 0;
                    takenAtEnd = blocksTaken(&received);
                });

        const QByteArray bitmap(1920 * 32 / 8, char(0x5A));   // 7680 bytes: 7 blocks and a half
        CaptionTransfer t{1, reinterpret_cast<const BYTE *>(bitmap.constData()), 1920, 32,
                          int(bitmap.size()), 0, 0b0001};
        analyzer->FreshUI(R9555Code::ReqCaption, R9555Code::SubCaptionSend, &t);
        QVERIFY(QTest::qWaitFor([&ends] { return ends > 0; }, kavtest::kEventuallyMs));
        // Longer than the link waits before it sends a block again.
        QTest::qWait(1500);

        QCOMPARE(ends, 1);
        QVector<quint32> expected;
        for (int k = 0; k < kBlocks; ++k)
            expected << quint32(k * 8192);
        QCOMPARE(takenAtEnd, expected);
        int received = 0;
        QCOMPARE(blocksTaken(&received), expected);
        // The acknowledgements really were withheld: some blocks arrived more than once.
        QVERIFY2(received > kBlocks, qPrintable(QString::number(received)));
    }

private:
    void inquireIn(int function)
    {
        Console c;
        QVERIFY(c.find());
        QCOMPARE(c.device->GetName(), QStringLiteral("R3555"));
        c.send(R9555Code::CmdInquiry, R9555Cmd::Inquiry());
        fake::Device processor;
        QVERIFY(processor.control("function", QByteArray::number(function)));
        const QString left = waitForSameState(c, processor.config());
        QVERIFY2(left.isEmpty(), qPrintable(left));
        // A few values as the operator sees them.
        const R9555_MData_ST &s = c.state();
        const OutputArea_Mosaic_ST &last = function == 0 ? s.mosaic.outputs[7] : s.multiLayer.outputs[3];
        QCOMPARE(last.DW_OP_Hs, (function == 0 ? 7 : 3) * 1920);
        QCOMPARE(s.inputs[5].head.portCode, 10);
        QCOMPARE(c.device->analyzer()->GetLayerInputName(0), QStringLiteral("HDMI-1"));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestR9555FakeState t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_r9555fakestate.moc"
