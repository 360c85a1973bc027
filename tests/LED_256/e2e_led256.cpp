// An LED_256 from end to end over a real wire, beside another LED processor: the console
// program (KavConsole::Run) with TargetPlugin and the real LED_256 and LED_285 plug-ins (the
// LED_285 page shown first) runs in one network namespace; the fake processor stands for an
// LED_G256 (machine id 30, 10.77.0.50) and an LED_G285 (id 21, 10.77.0.51) in another
// (netns2.sh).
//
// The driver presses refresh, follows the LED_G256 through the selection and its inquiry to the
// LED_256 page, has the LED_G285 inquired too, and compares the LED_256 state with the fake's
// own configuration: nothing the LED_G285 reported may show in it. Then an input picture change
// from the LED_256 pages goes down to the LED_G256 as 0x104.

#include <QAbstractButton>
#include <QStackedWidget>

#include <cstdio>

#include "consoleinterface.h"
#include "e2eharness.h"
#include "led256picture.h"
#include "led_mdata.h"
#include "ledcommands.h"
#include "ledmodel.h"
#include "mainwindow.h"
#include "model.h"
#include "netguard.h"
#include "processorlog.h"

namespace {

const QString kLed256Ip = QStringLiteral("10.77.0.50");
const QString kLed285Ip = QStringLiteral("10.77.0.51");
constexpr int kInquiryEnd = 0x0600;

namespace fake = fakemodel::led;

// The inquiry answers the processor at `ip` has ended.
int inquiryEnds(const QString &ip)
{
    int n = 0;
    for (const kavtest::LoggedFrame &f : kavtest::processorFrames(false, kInquiryEnd))
        n += f.local == ip ? 1 : 0;
    return n;
}

class Driver : public QObject, public kavtest::E2eChecks
{
    Q_OBJECT
public:
    explicit Driver(MainWindow &window) : kavtest::E2eChecks(true), m_window(window) {}

    void run();

private:
    const LED_MData *led256() const
    {
        return kavtest::modelRecord<LED_MData, Model>(m_led, "LED_256_Model", kLed256Ip, QStringLiteral("LED-G256"));
    }
    const LED_MData *led285() const
    {
        return kavtest::modelRecord<LED_MData, Model>(m_other, "LED_285_Model", kLed285Ip, QStringLiteral("LED-G285"));
    }
    void checkState();
    void checkPicture();

    MainWindow &m_window;
    ConsoleInterface *m_led = nullptr;
    ConsoleInterface *m_other = nullptr;
};

void Driver::run()
{
    m_led = kavtest::pluginNamed(QStringLiteral("256Plugin"));
    m_other = kavtest::pluginNamed(QStringLiteral("285Plugin"));
    QWidget *bar = showsDevicePage(m_window, m_led, m_other, QStringLiteral("LED_G256-1"), "Led_256TitleBar",
                                   QStringLiteral("LED-G256"), QStringLiteral("LED_256"));
    if (!bar)
        return;
    check(waitFor([] { return inquiryEnds(kLed256Ip) > 0; }), QStringLiteral("the LED_G256's inquiry ended"));

    // The other processor is chosen and answers its own inquiry on the same wire; then the
    // LED_G256 is chosen and inquired again, as the device list does on a click.
    QWidget *panel = m_window.LeftPanel()->findChild<QWidget *>(QStringLiteral("DestinationForm"));
    QWidget *list = panel ? panel->findChild<QWidget *>(QStringLiteral("MachinePageDlg")) : nullptr;
    check(list && QMetaObject::invokeMethod(list, "sigInquireMachineData", Q_ARG(QString, kLed285Ip)),
          QStringLiteral("the LED_G285 was asked for its configuration"));
    check(waitFor([] { return inquiryEnds(kLed285Ip) > 0; }), QStringLiteral("the LED_G285's inquiry ended"));
    check(waitFor([this] {
              const LED_MData *r = led285();
              return r && r->state().outputWords[0] == 3840;
          }),
          QStringLiteral("the LED_285 plug-in holds the LED_G285's 3840-wide output"));
    check(list && QMetaObject::invokeMethod(list, "sigInquireMachineData", Q_ARG(QString, kLed256Ip)),
          QStringLiteral("the LED_G256 was chosen again"));
    check(waitFor([] { return inquiryEnds(kLed256Ip) > 1; }), QStringLiteral("the LED_G256's second inquiry ended"));
    check(waitFor([this] { return m_window.DevicePages()->currentWidget() == m_led->GetWidget(); }),
          QStringLiteral("the LED_256 page is in front again"));
    checkState();
    checkPicture();
}

// The LED_256 state is the LED_G256's configuration as the fake made it; the LED_G285's
// replies (another output, six layers, other inputs) changed none of it.
void Driver::checkState()
{
    const fake::Config c = fake::defaultConfig(fake::led256());
    // The inquiry reports the inputs one by one, the layer's last: until that report the
    // layer follows the others.
    check(waitFor([this, &c] {
              const LED_MData *r = led256();
              return r && r->state().syncLock == c.syncLock && r->state().outputWords[0] != 0
                  && qint64(r->state().layers[0].inputEm) == c.layers[0].input;
          }),
          QStringLiteral("the LED_256 plug-in holds the LED_G256 with its sync lock"));
    const LED_MData *r = led256();
    if (!r)
        return;
    const LedState_ST &s = r->state();
    QStringList differ;
    auto same = [&differ](const QString &what, qint64 console, qint64 processor) {
        if (console != processor)
            differ << QStringLiteral("%1: console %2, processor %3").arg(what).arg(console).arg(processor);
    };
    const LayerData_ST &l = s.layers[0];
    const fake::Layer &e = c.layers[0];
    // The device never reports its layer's switch: only the input it shows and the output.
    same(QStringLiteral("layer input"), l.inputEm, e.input);
    same(QStringLiteral("layer width"), l.Hact, e.width);
    same(QStringLiteral("layer height"), l.Vact, e.height);
    for (int k = 0; k < 3; ++k)
        same(QStringLiteral("output word %1").arg(k), s.outputWords[k], c.output[std::size_t(k)]);
    for (int i = 0; i < 5; ++i) {
        const InputData_ST &in = s.inputs[i];
        const fake::Input &f = c.input[std::size_t(i)];
        const QString n = QStringLiteral("input %1 ").arg(i);
        same(n + "signal", in.signal, f.signal);
        same(n + "width", in.Hact, f.width);
        same(n + "rate", in.Freq, f.rate);
        same(n + "signal info", in.signalInfo, f.signalInfo);
        const WORD edid[5] = {in.EdidHact, in.EdidVact, in.EdidFreq, in.EdidHblank, in.EdidVblank};
        for (int k = 0; k < 5; ++k)
            same(n + QStringLiteral("EDID word %1").arg(k), edid[k], f.edid[std::size_t(k)]);
        same(n + "EDID info", in.edidInfo, f.edidInfo);
        same(n + "window on", in.window.OnOff, f.windowOn);
        const WORD window[6] = {in.window.Hpos, in.window.Vpos, in.window.Hact, in.window.Vact,
                                in.window.Horg, in.window.Vorg};
        for (int k = 0; k < 6; ++k)
            same(n + QStringLiteral("window word %1").arg(k), window[k], f.window[std::size_t(k)]);
        const int pictureAt[6] = {9, Led::kPicContrast, Led::kPicSaturation, Led::kPicSharpness,
                                  Led::kPicHue, 17};
        for (int k = 0; k < 6; ++k)
            same(n + QStringLiteral("picture byte %1").arg(pictureAt[k]), in.picture[pictureAt[k]],
                 f.picture[std::size_t(k)]);
    }
    for (int k = 0; k < 10; ++k)
        same(QStringLiteral("preset %1").arg(k), s.presetValid[k], c.presets[std::size_t(k)]);
    for (int k = 0; k < 3; ++k) {
        same(QStringLiteral("caption %1 on").arg(k), s.captions[k].OnOff, c.captions[std::size_t(k)].on);
        same(QStringLiteral("caption %1 top").arg(k), s.captions[k].VS, c.captions[std::size_t(k)].area[1]);
    }
    same(QStringLiteral("brightness"), s.brightness, c.brightness);
    for (int k = 0; k < 4; ++k)
        same(QStringLiteral("version %1").arg(k), s.versions[k], c.versions[std::size_t(k)]);
    check(differ.isEmpty(), QStringLiteral("the LED_256 state is the LED_G256's configuration")
                                + (differ.isEmpty() ? QString() : QStringLiteral(": ") + differ.join(QStringLiteral("; "))));
}

// A picture change for input 2, as the LED_256 pages send it, reaches the LED_G256 alone.
void Driver::checkPicture()
{
    QWidget *layerPage = kavtest::childInheriting(m_led->GetWidget(), "KAV_LayerDlg");
    check(layerPage != nullptr, QStringLiteral("the LED_256 layer page is there"));
    if (!layerPage)
        return;
    const int before = kavtest::processorFrames(true, LedCode::CmdLayerPicture).size();
    InputPicInfo picture = kavtest::led256PictureChange();
    check(kavtest::sendFreshUI(layerPage, LedCode::ReqLayerPicture, LedCode::ReqPictureSet, &picture),
          QStringLiteral("the picture change went out"));
    expectSent(LedCode::CmdLayerPicture, before, kavtest::led256PictureBytes(), QStringLiteral("0x104"));
    const kavtest::LoggedFrame rx = kavtest::framesReceivedAfter(LedCode::CmdLayerPicture, before).value(0);
    check(rx.local == kLed256Ip, QStringLiteral("0x104 went to the LED_G256: ") + rx.local);
}

} // namespace

int main(int argc, char **argv)
{
    return kavtest::endToEndMain<Driver>(argc, argv, QStringLiteral("e2e_led256"),
                                         {KAV_TARGET_PLUGIN, KAV_LED256_PLUGIN, KAV_LED285_PLUGIN},
                                         QStringLiteral(KAV_LANGUAGE_DIR),
                                         "lanType=0\nplugSet=285Plugin\n", "LED_256");
}

#include "e2e_led256.moc"
