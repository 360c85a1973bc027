// The LED_285 sources built as LED_335plus_B, from end to end over a real wire: the console
// program (KavConsole::Run) with TargetPlugin, both builds of the LED_285 sources (LED_285 and
// LED_335plus_B) and a stub "256Plugin" whose page is shown first runs in one network
// namespace, the fake processor as an LED-335DPlus-B (machine id 25) in another (netns2.sh).
//
// The driver presses refresh and follows the processor through the search and the selection to
// the LED_335plus_B page (not LED_285's, although both carry the same classes); the inquiry
// fills the four-layer, six-input state and the seven version words, and the MSIC. page writes
// the versions as id 25 shows them. With KAV_SHOT_DIR set, the window is saved there as
// e2e_led335plusb_misc.png.

#include <QAbstractButton>
#include <QLabel>
#include <QStackedWidget>

#include <cstdio>

#include "consoleinterface.h"
#include "e2eharness.h"
#include "led_mdata.h"
#include "ledcommands.h"
#include "mainwindow.h"
#include "model.h"
#include "netguard.h"
#include "pluginmanager.h"
#include "processorlog.h"
#include "shots.h"

namespace {

const QString kProcessorIp = QStringLiteral("10.77.0.50");
constexpr int kInquiryEnd = 0x0600;
constexpr int kMiscMenu = 6;
constexpr int kSubtitleMenu = 5;

using kavtest::processorFrames;

class Driver : public QObject, public kavtest::E2eChecks
{
    Q_OBJECT
public:
    explicit Driver(MainWindow &window) : kavtest::E2eChecks(true), m_window(window) {}

    void run();

private:
    const LED_MData *record() const
    {
        return kavtest::modelRecord<LED_MData, Model>(m_led, "LED_285_Model", kProcessorIp,
                                                      QStringLiteral("LED-G335PS_B"));
    }
    void checkState(const QByteArray &versions);
    void checkMiscPage(QWidget *bar, const QByteArray &versions);

    MainWindow &m_window;
    ConsoleInterface *m_led = nullptr;
};

void Driver::run()
{
    m_led = kavtest::pluginNamed(QStringLiteral("335plus_B_Plugin"));
    ConsoleInterface *led285 = kavtest::pluginNamed(QStringLiteral("285Plugin"));
    check(led285 && led285->GetWidget() && m_window.DevicePages()->indexOf(led285->GetWidget()) >= 0,
          QStringLiteral("the LED_285 build is installed beside it"));
    QWidget *bar = showsDevicePage(m_window, m_led, kavtest::pluginNamed(QStringLiteral("256Plugin")),
                                   QStringLiteral("LED-335DPlus-B-1"), "Led_285TitleBar",
                                   QStringLiteral("LED-G335PS_B"), QStringLiteral("LED_335plus_B"));
    if (!bar)
        return;
    check(!led285 || m_window.DevicePages()->currentWidget() != led285->GetWidget(),
          QStringLiteral("the LED_285 page is not the one shown"));
    auto *subtitle = bar->findChild<QAbstractButton *>(QString::number(kSubtitleMenu));
    check(subtitle && !subtitle->isVisibleTo(bar), QStringLiteral("SUBTITLE is hidden for id 25"));

    check(waitFor([] { return !processorFrames(false, kInquiryEnd).isEmpty() && kavtest::logged(QStringLiteral("inquiry ended")); }),
          QStringLiteral("the inquiry ended"));
    const QByteArray versions = kavtest::firstProcessorFrame(false, LedCode::RepVersions, [](const QByteArray &) { return true; });
    check(versions.size() >= 14, QStringLiteral("the processor sent seven version words"));
    if (versions.size() < 14)
        return;
    checkState(versions);
    checkMiscPage(bar, versions);
}

// The inquiry's replies are in the device's state block: seven version words, the fourth layer
// and the sixth input.
void Driver::checkState(const QByteArray &versions)
{
    const QByteArray window3 = kavtest::firstProcessorFrame(false, LedCode::RepLayerAll, [](const QByteArray &p) { return p[0] == 3 && p[1] == 0; });
    const QByteArray input5 = kavtest::firstProcessorFrame(false, LedCode::RepInputSignal, [](const QByteArray &p) { return p[0] == 5; });
    const QByteArray syncLock = kavtest::firstProcessorFrame(false, LedCode::RepSyncLock, [](const QByteArray &) { return true; });
    check(!window3.isEmpty() && !input5.isEmpty() && !syncLock.isEmpty(),
          QStringLiteral("the processor sent layer 3, input 5 and its sync lock"));
    if (window3.isEmpty() || input5.isEmpty() || syncLock.isEmpty())
        return;
    const bool filled = waitFor([this, syncLock] {
        const LED_MData *r = record();
        return r && r->state().syncLock == quint8(syncLock[0]) && r->state().outputWords[0] != 0;
    });
    const LED_MData *r = record();
    check(filled && r, QStringLiteral("the LED_335plus_B model holds the LED-G335PS_B"));
    if (!r)
        return;
    const LedState_ST &s = r->state();
    QStringList words;
    bool same = true;
    for (int k = 0; k < 7; ++k) {
        words << QString::number(s.versions[k], 16);
        same = same && s.versions[k] == kavtest::le16(versions, 2 * k);
    }
    check(same, QStringLiteral("seven version words from bytes 0 to 13: ") + words.join(QLatin1Char(' ')));
    check(s.layers[3].OnOff == quint8(window3[2]) && s.layers[3].inputEm == quint8(window3[3])
              && s.layers[3].Hs == kavtest::le16(window3, 4) && s.layers[3].Hact == kavtest::le16(window3, 8),
          QStringLiteral("layer 3 at %1, %2 wide").arg(s.layers[3].Hs).arg(s.layers[3].Hact));
    check(s.inputs[5].id == 5 && s.inputs[5].signal == (input5[1] != 0 ? 1 : 0),
          QStringLiteral("input 5 is the sixth input record"));
}

// The MSIC. page writes the ARM line from words 1 and 4 and the FPGA line from words 2 and 3,
// and hides the second FPGA line, as for id 25.
void Driver::checkMiscPage(QWidget *bar, const QByteArray &versions)
{
    auto *menu = bar->findChild<QAbstractButton *>(QString::number(kMiscMenu));
    check(menu != nullptr, QStringLiteral("the MSIC. button is there"));
    if (!menu)
        return;
    menu->click();
    QWidget *misc = kavtest::childInheriting(m_led->GetWidget(), "kav_miscDlg");
    check(waitFor([this, misc] { return misc && misc->isVisibleTo(m_led->GetWidget()); }),
          QStringLiteral("the MSIC. page shows"));
    if (!misc)
        return;
    const QString arm = QString::asprintf("ARM Version: A_%04X C_%04X", unsigned(kavtest::le16(versions, 2)),
                                          unsigned(kavtest::le16(versions, 8)));
    const QString fpga = QString::asprintf("FPGA Version: F_%04X_%04X", unsigned(kavtest::le16(versions, 4)),
                                           unsigned(kavtest::le16(versions, 6)));
    auto *armLine = misc->findChild<QLabel *>(QStringLiteral("ArmVersionLabel"));
    auto *fpgaLine = misc->findChild<QLabel *>(QStringLiteral("FpgaVersionLabel"));
    auto *fpga2Line = misc->findChild<QLabel *>(QStringLiteral("Fpga2VersionLabel"));
    check(waitFor([armLine, arm] { return armLine && armLine->text() == arm; }),
          QStringLiteral("the ARM line reads \"%1\": %2").arg(arm, armLine ? armLine->text() : QString()));
    check(fpgaLine && fpgaLine->text() == fpga,
          QStringLiteral("the FPGA line reads \"%1\": %2").arg(fpga, fpgaLine ? fpgaLine->text() : QString()));
    check(fpga2Line && !fpga2Line->isVisibleTo(misc), QStringLiteral("no second FPGA line"));

    const QString shots = kavtest::shotDir();
    if (!shots.isEmpty()) {
        const QString file = shots + QStringLiteral("/e2e_led335plusb_misc.png");
        check(m_window.grab().save(file), QStringLiteral("the picture of the page was saved as ") + file);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return kavtest::endToEndMain<Driver>(argc, argv, QStringLiteral("e2e_led335plusb"),
                                         {KAV_TARGET_PLUGIN, KAV_LED285_PLUGIN, KAV_LED335PLUSB_PLUGIN,
                                          KAV_STUB_OTHER},
                                         QStringLiteral(KAV_LANGUAGE_DIR),
                                         "lanType=0\nplugSet=256Plugin\n", "LED_335plus_B");
}

#include "e2e_led335plusb.moc"
