// An LED_281 from end to end over a real wire: the console program (KavConsole::Run) with
// TargetPlugin, the real LED_281 plug-in and a stub "256Plugin" whose page is shown first runs
// in one network namespace, the fake processor as an LED_G281 in another (netns2.sh).
//
// The driver presses refresh and follows the processor through the search, the selection, the
// inquiry that fills its state and the page switch to the LED page under its title bar; then
// it opens the MSIC. page, built only now and brought up to date with the device's state, and
// sends the brightness from it down to the processor's acknowledgement.

#include <QAbstractButton>
#include <QLabel>
#include <QPluginLoader>
#include <QStackedWidget>

#include <cstdio>
#include <functional>

#include "consoleinterface.h"
#include "e2eharness.h"
#include "led_mdata.h"
#include "ledcommands.h"
#include "mainwindow.h"
#include "model.h"
#include "netguard.h"
#include "pluginmanager.h"
#include "processorlog.h"

namespace {

const QString kProcessorIp = QStringLiteral("10.77.0.50");
constexpr int kInquiryEnd = 0x0600;
constexpr int kMiscMenu = 6;

using kavtest::processorFrames;

class Driver : public QObject, public kavtest::E2eChecks
{
    Q_OBJECT
public:
    explicit Driver(MainWindow &window) : kavtest::E2eChecks(true), m_window(window) {}

    void run();

private:
    // The record the plug-in's model holds for the processor.
    const LED_MData *record() const
    {
        return kavtest::modelRecord<LED_MData, Model>(m_led, "LED_281_Model", kProcessorIp, QStringLiteral("LED-G281"));
    }
    QWidget *titleBar() const { return kavtest::childInheriting(m_led->GetWidget(), "Led_281TitleBar"); }
    void checkState();
    void checkBrightness();

    MainWindow &m_window;
    ConsoleInterface *m_led = nullptr;
};

void Driver::run()
{
    m_led = kavtest::pluginNamed(QStringLiteral("281Plugin"));
    QWidget *bar = showsDevicePage(m_window, m_led, kavtest::pluginNamed(QStringLiteral("256Plugin")),
                                   QStringLiteral("LED_G281-1"), "Led_281TitleBar",
                                   QStringLiteral("LED-G281"), QStringLiteral("LED_281"));
    if (!bar)
        return;

    check(waitFor([] { return !processorFrames(false, kInquiryEnd).isEmpty() && kavtest::logged(QStringLiteral("inquiry ended")); }),
          QStringLiteral("the inquiry ended"));
    checkState();
    // The processor has 3D: the badge shows once it said so.
    auto *badge = bar->findChild<QLabel *>(QStringLiteral("Badge3D"));
    check(badge && waitFor([badge] { return !badge->isHidden(); }), QStringLiteral("the 3D badge shows"));
    checkBrightness();
}

// The inquiry's replies, as the processor sent them, are in the device's state block.
void Driver::checkState()
{
    const QByteArray brightness = kavtest::firstProcessorFrame(false, LedCode::RepBrightness, [](const QByteArray &) { return true; });
    const QByteArray versions = kavtest::firstProcessorFrame(false, LedCode::RepVersions, [](const QByteArray &) { return true; });
    const QByteArray window0 = kavtest::firstProcessorFrame(false, 0x661, [](const QByteArray &p) { return p[0] == 0 && p[1] == 0; });
    check(!brightness.isEmpty() && !versions.isEmpty() && !window0.isEmpty(),
          QStringLiteral("the processor sent its brightness, versions and layer 0"));
    if (brightness.isEmpty() || versions.isEmpty() || window0.isEmpty())
        return;
    const bool filled = waitFor([this, brightness] {
        const LED_MData *r = record();
        return r && int(r->state().brightness) == kavtest::le16(brightness, 0);
    });
    const LED_MData *r = record();
    check(filled && r, QStringLiteral("the model holds the LED-G281 with its brightness %1").arg(kavtest::le16(brightness, 0)));
    if (!r)
        return;
    const LedState_ST &s = r->state();
    check(s.versions[0] == kavtest::le16(versions, 0) && s.versions[5] == kavtest::le16(versions, 12),
          QStringLiteral("versions %1 ... %2").arg(s.versions[0], 0, 16).arg(s.versions[5], 0, 16));
    const LayerData_ST &l = s.layers[0];
    check(l.OnOff == quint8(window0[2]) && l.Hs == WORD(kavtest::le16(window0, 4) - 0x2000) && l.Hact == kavtest::le16(window0, 8),
          QStringLiteral("layer 0: on %1 at %2, %3 wide").arg(l.OnOff).arg(l.Hs).arg(l.Hact));
}

// MSIC. is opened: its page is built now, shows the device's values at once, and its system
// section's brightness request reaches the processor.
void Driver::checkBrightness()
{
    QWidget *bar = titleBar();
    auto *misc = bar->findChild<QAbstractButton *>(QString::number(kMiscMenu));
    check(misc != nullptr, QStringLiteral("the MSIC. button is there"));
    if (!misc)
        return;
    misc->click();
    QWidget *section = kavtest::childInheriting(m_led->GetWidget(), "KAV_SysSettingDlg");
    check(section && section->isVisibleTo(m_led->GetWidget()), QStringLiteral("the MSIC. page and its system section show"));
    if (!section)
        return;
    auto *codes = section->parentWidget()->findChild<QLabel *>(QStringLiteral("REFRESHCODES"));
    check(codes && codes->text().contains(QStringLiteral("5,0")) && codes->text().contains(QStringLiteral("17,0")),
          QStringLiteral("the page built late was given the device's brightness and 3D: ") + (codes ? codes->text() : QString()));

    const int before = processorFrames(true, LedCode::CmdBrightness).size();
    int level = 256;
    check(kavtest::sendFreshUI(section, LedCode::ReqBrightness, 0, &level),
          QStringLiteral("the system section's brightness request went out"));
    expectSent(LedCode::CmdBrightness, before, QByteArray("\x00\x01", 2) + QByteArray(30, char(0x55)),
               QStringLiteral("0x107"));
}

} // namespace

int main(int argc, char **argv)
{
    return kavtest::endToEndMain<Driver>(argc, argv, QStringLiteral("e2e_led281"),
                                         {KAV_TARGET_PLUGIN, KAV_LED281_PLUGIN, KAV_STUB_OTHER},
                                         QStringLiteral(KAV_LANGUAGE_DIR),
                                         "lanType=0\nplugSet=256Plugin\n", "LED_281");
}

#include "e2e_led281.moc"
