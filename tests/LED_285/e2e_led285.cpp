// An LED_285 from end to end over a real wire: the console program (KavConsole::Run) with
// TargetPlugin, the real LED_285 plug-in and a stub "256Plugin" whose page is shown first runs
// in one network namespace, the fake processor as an LED_G285 (machine id 21) in another
// (netns2.sh).
//
// The driver presses refresh and follows the processor through the search, the selection, the
// inquiry that fills its six-layer state and the page switch to the LED_285 page; then it
// moves layer 1 from the layer page beyond the 3840-wide output and wider than 2048, and
// follows the fitted and capped window down to the processor's acknowledgement.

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

namespace {

const QString kProcessorIp = QStringLiteral("10.77.0.50");
constexpr int kInquiryEnd = 0x0600;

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
        return kavtest::modelRecord<LED_MData, Model>(m_led, "LED_285_Model", kProcessorIp, QStringLiteral("LED-G285"));
    }
    void checkState();
    void checkLayerMove();

    MainWindow &m_window;
    ConsoleInterface *m_led = nullptr;
};

void Driver::run()
{
    m_led = kavtest::pluginNamed(QStringLiteral("285Plugin"));
    QWidget *bar = showsDevicePage(m_window, m_led, kavtest::pluginNamed(QStringLiteral("256Plugin")),
                                   QStringLiteral("LED_G285-1"), "Led_285TitleBar",
                                   QStringLiteral("LED-G285"), QStringLiteral("LED_285"));
    if (!bar)
        return;
    auto *subtitle = bar->findChild<QAbstractButton *>(QStringLiteral("5"));
    check(subtitle && subtitle->isVisibleTo(bar) && subtitle->isEnabled(), QStringLiteral("SUBTITLE is shown and usable"));

    check(waitFor([] { return !processorFrames(false, kInquiryEnd).isEmpty() && kavtest::logged(QStringLiteral("inquiry ended")); }),
          QStringLiteral("the inquiry ended"));
    checkState();
    checkLayerMove();
}

// The inquiry's replies, as the processor sent them, are in the device's state block: the
// versions with bytes 8 and 9 skipped, the sixth layer, the output and the wide input 2.
void Driver::checkState()
{
    const QByteArray versions = kavtest::firstProcessorFrame(false, LedCode::RepVersions, [](const QByteArray &) { return true; });
    const QByteArray window5 = kavtest::firstProcessorFrame(false, LedCode::RepLayerAll, [](const QByteArray &p) { return p[0] == 5 && p[1] == 0; });
    const QByteArray input2 = kavtest::firstProcessorFrame(false, LedCode::RepInputSignal, [](const QByteArray &p) { return p[0] == 2; });
    const QByteArray syncLock = kavtest::firstProcessorFrame(false, LedCode::RepSyncLock, [](const QByteArray &) { return true; });
    check(!versions.isEmpty() && !window5.isEmpty() && !input2.isEmpty() && !syncLock.isEmpty(),
          QStringLiteral("the processor sent its versions, layer 5, input 2 and its sync lock"));
    if (versions.isEmpty() || window5.isEmpty() || input2.isEmpty() || syncLock.isEmpty())
        return;
    // The sync lock is among the last replies of the inquiry.
    const bool filled = waitFor([this, syncLock] {
        const LED_MData *r = record();
        return r && r->state().syncLock == quint8(syncLock[0]) && r->state().outputWords[0] != 0;
    });
    const LED_MData *r = record();
    check(filled && r, QStringLiteral("the model holds the LED-G285 with its sync lock %1").arg(quint8(syncLock[0])));
    if (!r)
        return;
    const LedState_ST &s = r->state();
    check(s.versions[3] == kavtest::le16(versions, 6) && s.versions[4] == kavtest::le16(versions, 10) && s.versions[5] == kavtest::le16(versions, 12),
          QStringLiteral("versions 3 to 5: %1 %2 %3").arg(s.versions[3], 0, 16).arg(s.versions[4], 0, 16).arg(s.versions[5], 0, 16));
    const LayerData_ST &l = s.layers[5];
    check(l.OnOff == quint8(window5[2]) && l.inputEm == quint8(window5[3]) && l.Hs == kavtest::le16(window5, 4) && l.Vs == kavtest::le16(window5, 6)
              && l.Hact == kavtest::le16(window5, 8) && l.B_TestPattern_Layer == quint8(window5[25]),
          QStringLiteral("layer 5: on %1, input %2 at %3, %4, %5 wide").arg(l.OnOff).arg(l.inputEm).arg(l.Hs).arg(l.Vs).arg(l.Hact));
    check(s.outputWords[0] == 3840 && s.outputWords[1] == 2160, QStringLiteral("output %1 x %2").arg(s.outputWords[0]).arg(s.outputWords[1]));
    check(s.inputs[2].Hact == kavtest::le16(input2, 2) && s.inputs[2].Hact > 2048,
          QStringLiteral("input 2 is %1 wide").arg(s.inputs[2].Hact));
}

// A layer move from the layer page: fitted to the output, then capped at 2048 for id 21.
void Driver::checkLayerMove()
{
    QWidget *layerPage = kavtest::childInheriting(m_led->GetWidget(), "KAV_LayerDlg");
    check(layerPage && layerPage->isVisibleTo(m_led->GetWidget()), QStringLiteral("the layer page shows"));
    if (!layerPage)
        return;
    const int before = processorFrames(true, LedCode::CmdLayerWindow).size();
    LayerInfo_ST move;
    move.layerId = 1;
    move.Hs = 3000;
    move.Vs = 100;
    move.Hact = 3000;
    move.Vact = 1000;
    check(kavtest::sendFreshUI(layerPage, LedCode::ReqLayer, LedCode::ReqLayerPosition, &move),
          QStringLiteral("the layer page's move request went out"));
    // Layer 1, on, at 840 (3840 - 3000), 100, capped to 2048 x 1000.
    expectSent(LedCode::CmdLayerWindow, before,
               QByteArray::fromHex("0101480364000008e803") + QByteArray(22, char(0x55)),
               QStringLiteral("0x101"));
}

} // namespace

int main(int argc, char **argv)
{
    return kavtest::endToEndMain<Driver>(argc, argv, QStringLiteral("e2e_led285"),
                                         {KAV_TARGET_PLUGIN, KAV_LED285_PLUGIN, KAV_STUB_OTHER},
                                         QStringLiteral(KAV_LANGUAGE_DIR),
                                         "lanType=0\nplugSet=256Plugin\n", "LED_285");
}

#include "e2e_led285.moc"
