// An LED_152S from end to end over a real wire: the console program (KavConsole::Run) with
// TargetPlugin, the real LED_152S plug-in and the real LED_281 plug-in (the page shown first)
// runs in one network namespace, the fake processor as one of the plug-in's two families in
// another (netns2.sh). The program's one argument names the family: "led152s" or "ledg481".
//
// The driver presses refresh and follows the processor through the search, the selection, the
// inquiry that fills its state and the page switch to the LED_152S page under its title bar;
// then the layer page moves a layer and, for the G481, the misc page chooses a genlock mode,
// each down to the processor's bytes and acknowledgement.

#include <QAbstractButton>
#include <QLabel>
#include <QStackedWidget>

#include <cstdio>
#include <functional>

#include "bytes.h"
#include "consoleinterface.h"
#include "e2eharness.h"
#include "led_mdata.h"
#include "ledcommands.h"
#include "mainwindow.h"
#include "model.h"
#include "netguard.h"
#include "processorlog.h"

namespace {

const QString kProcessorIp = QStringLiteral("10.77.0.50");
constexpr int kInquiryEnd = 0x0600;
constexpr int kSubtitleMenu = 5;
constexpr int kMiscMenu = 6;
const char *const kFamilyVariable = "KAV_E2E_LED152S_FAMILY";

using kavtest::processorFrames;

// One family of the plug-in as the fake processor plays it.
struct Family {
    QString row;              // the device list's name for the processor
    QString name;             // the name the plug-in gives it
    bool genlock = false;
    bool subtitle = true;     // the SUBTITLE menu usable with the processor selected
    // Layer 1 moved to x 1800, y 100, 400 x 300 on a 1920-wide output: the 0x101 sent.
    QByteArray window;
};

bool familyNamed(const QByteArray &model, Family &out)
{
    if (model == "led152s") {
        // Fitted into the output: x 1520.
        out = {QStringLiteral("LED-G152-1"), QStringLiteral("LED-G152"), false, true,
               TestBytes::Head({0x01, 0x01, 0xF0, 0x05, 0x64, 0x00, 0x90, 0x01, 0x2C, 0x01})};
        return true;
    }
    if (model == "ledg481") {
        // As given.
        out = {QStringLiteral("LED-305HPlus-1"), QStringLiteral("LED-305HPlus"), true, false,
               TestBytes::Head({0x01, 0x01, 0x08, 0x07, 0x64, 0x00, 0x90, 0x01, 0x2C, 0x01})};
        return true;
    }
    return false;
}

int u16(const QByteArray &p, int at)
{
    return quint8(p[at]) | quint8(p[at + 1]) << 8;
}

class Driver : public QObject, public kavtest::E2eChecks
{
    Q_OBJECT
public:
    Driver(MainWindow &window, const Family &family)
        : kavtest::E2eChecks(true), m_window(window), m_family(family)
    {
    }

    void run();

private:
    // The record the plug-in's model holds for the processor. The model lives in the
    // plug-in's library, whose meta-objects are its own: the class is checked by name and the
    // record read through the shared headers.
    const LED_MData *record() const
    {
        QObject *model = m_led ? m_led->GetObject(16) : nullptr;
        if (!model || !model->inherits("LED_152_Model"))
            return nullptr;
        for (MachineData *r : static_cast<Model *>(model)->Machines()) {
            if (r->IsSameIp(kProcessorIp) && r->GetName() == m_family.name)
                return static_cast<const LED_MData *>(r);
        }
        return nullptr;
    }
    QWidget *child(const char *className) const
    {
        for (QWidget *w : m_led->GetWidget()->findChildren<QWidget *>()) {
            if (w->inherits(className))
                return w;
        }
        return nullptr;
    }
    // A page's request, as the page sends it.
    bool request(QWidget *page, unsigned int Type, unsigned int subType, void *Data)
    {
        return QMetaObject::invokeMethod(page, "SigFreshUI", Qt::DirectConnection,
                                         Q_ARG(unsigned int, Type), Q_ARG(unsigned int, subType),
                                         Q_ARG(void *, Data));
    }
    // Waits for the next frame of `command` after `before` of them and compares its bytes.
    void expectSent(int command, int before, const QByteArray &expected, const QString &what);
    void checkState();
    void checkLayerMove();
    void checkGenLock();

    MainWindow &m_window;
    Family m_family;
    ConsoleInterface *m_led = nullptr;
};

void Driver::run()
{
    m_led = kavtest::pluginNamed(QStringLiteral("152sPlugin"));
    ConsoleInterface *other = kavtest::pluginNamed(QStringLiteral("281Plugin"));
    QWidget *panel = m_window.LeftPanel()->findChild<QWidget *>(QStringLiteral("DestinationForm"));
    check(m_led && other && panel, QStringLiteral("the LED_152S and LED_281 plug-ins and the search panel are there"));
    if (!m_led || !other || !panel)
        return;
    QWidget *ledPage = m_led->GetWidget();
    check(ledPage && m_window.DevicePages()->indexOf(ledPage) >= 0, QStringLiteral("the LED_152S page is in the device stack"));
    check(m_window.DevicePages()->currentWidget() == other->GetWidget(), QStringLiteral("the configured LED_281 page is shown first"));

    auto *refresh = panel->findChild<QAbstractButton *>(QStringLiteral("refreshButton"));
    QWidget *list = panel->findChild<QWidget *>(QStringLiteral("MachinePageDlg"));
    const QList<QWidget *> rows = list ? list->findChildren<QWidget *>(QStringLiteral("MachineCell")) : QList<QWidget *>();
    check(refresh && !rows.isEmpty(), QStringLiteral("the refresh button and the device rows are there"));
    if (!refresh || rows.isEmpty())
        return;
    QWidget *row = rows.first();
    refresh->click();
    const QString rowName = m_family.row;
    const bool named = waitFor([row, rowName] { return row->property("name").toString() == rowName; });
    check(named, QStringLiteral("row 0 shows the processor as %1: %2").arg(rowName, row->property("name").toString()));
    check(row->property("selected").toBool(), QStringLiteral("row 0 is selected"));

    check(waitFor([&] { return m_window.DevicePages()->currentWidget() == ledPage; }),
          QStringLiteral("the LED_152S page came to the front"));
    QWidget *bar = child("Led_152TitleBar");
    check(bar && bar->isVisibleTo(ledPage), QStringLiteral("the LED_152S page shows its title bar"));
    if (!bar)
        return;
    const QString name = m_family.name;
    check(waitFor([bar, name] {
              auto *title = bar->findChild<QLabel *>(QStringLiteral("TitleName"));
              return title && title->text() == name;
          }),
          QStringLiteral("the title bar names the processor ") + name);
    auto *subtitle = bar->findChild<QAbstractButton *>(QString::number(kSubtitleMenu));
    check(subtitle && subtitle->isEnabled() == m_family.subtitle,
          QStringLiteral("SUBTITLE is %1").arg(m_family.subtitle ? "usable" : "disabled"));

    check(waitFor([] { return !processorFrames(false, kInquiryEnd).isEmpty() && kavtest::logged(QStringLiteral("inquiry ended")); }),
          QStringLiteral("the inquiry ended"));
    checkState();
    checkLayerMove();
    if (m_family.genlock)
        checkGenLock();
}

// The inquiry's replies, as the processor sent them, are in the device's state block; these
// families' layer positions travel without an offset.
void Driver::checkState()
{
    const QByteArray brightness = kavtest::firstProcessorFrame(false, LedCode::RepBrightness, [](const QByteArray &) { return true; });
    const QByteArray window1 = kavtest::firstProcessorFrame(false, 0x661, [](const QByteArray &p) { return p[0] == 1 && p[1] == 0; });
    check(!brightness.isEmpty() && !window1.isEmpty(), QStringLiteral("the processor sent its brightness and layer 1"));
    if (brightness.isEmpty() || window1.isEmpty())
        return;
    const bool filled = waitFor([this, brightness] {
        const LED_MData *r = record();
        return r && int(r->state().brightness) == u16(brightness, 0);
    });
    const LED_MData *r = record();
    check(filled && r, QStringLiteral("the model holds the %1 with its brightness %2").arg(m_family.name).arg(u16(brightness, 0)));
    if (!r)
        return;
    const LayerData_ST &l = r->state().layers[1];
    check(l.OnOff == quint8(window1[2]) && l.Hs == u16(window1, 4) && l.Hact == u16(window1, 8),
          QStringLiteral("layer 1: on %1 at %2, %3 wide").arg(l.OnOff).arg(l.Hs).arg(l.Hact));
}

void Driver::expectSent(int command, int before, const QByteArray &expected, const QString &what)
{
    check(waitFor([command, before] { return processorFrames(true, command).size() > before; }),
          what + QStringLiteral(" reached the processor"));
    const kavtest::LoggedFrame rx = processorFrames(true, command).value(before);
    check(rx.params() == expected, what + QStringLiteral(" bytes: ") + QString::fromLatin1(rx.params().toHex(' ')));
    check(waitFor([command, &rx] { return kavtest::acknowledged(command, rx.us); }),
          QStringLiteral("the processor acknowledged ") + what);
}

// The layer page, in front since the selection, moves layer 1.
void Driver::checkLayerMove()
{
    QWidget *layerPage = child("KAV_LayerDlg");
    check(layerPage && layerPage->isVisibleTo(m_led->GetWidget()), QStringLiteral("the layer page shows"));
    if (!layerPage)
        return;
    const int before = processorFrames(true, LedCode::CmdLayerWindow).size();
    LayerInfo_ST move;
    move.layerId = 1;
    move.Hs = 1800;
    move.Vs = 100;
    move.Hact = 400;
    move.Vact = 300;
    check(request(layerPage, LedCode::ReqLayer, LedCode::ReqLayerPosition, &move),
          QStringLiteral("the layer page's move went out"));
    expectSent(LedCode::CmdLayerWindow, before, m_family.window, QStringLiteral("0x101"));
}

// MSIC. is opened and its genlock section chooses genlock with the second multiplier.
void Driver::checkGenLock()
{
    auto *misc = child("Led_152TitleBar")->findChild<QAbstractButton *>(QString::number(kMiscMenu));
    check(misc != nullptr, QStringLiteral("the MSIC. button is there"));
    if (!misc)
        return;
    misc->click();
    QWidget *page = child("kav_miscDlg");
    check(page && page->isVisibleTo(m_led->GetWidget()), QStringLiteral("the MSIC. page shows"));
    if (!page)
        return;
    const int before = processorFrames(true, LedCode::CmdGenLock).size();
    GenLock_ST choice;
    choice.B_FreDoubl = 1;
    choice.B_GenLockMode = 2;
    check(request(page, LedCode::ReqGenLock, 0, &choice), QStringLiteral("the genlock choice went out"));
    expectSent(LedCode::CmdGenLock, before, TestBytes::Head({0x02, 0x01}), QStringLiteral("0x110"));
}

const char *const kInFolder = "--in-program-folder";

} // namespace

int main(int argc, char **argv)
{
    kavtest::requireIsolatedNetwork();
    if (argc < 2) {
        std::fprintf(stderr, "usage: e2e_led152s led152s|ledg481\n");
        return 2;
    }
    if (qstrcmp(argv[1], kInFolder) != 0) {
        // The family goes with the program into its folder through the environment, which the
        // relaunch keeps.
        Family family;
        if (!familyNamed(argv[1], family)) {
            std::fprintf(stderr, "no family %s\n", argv[1]);
            return 2;
        }
        qputenv(kFamilyVariable, argv[1]);
        return kavtest::relaunchInProgramFolder(QStringLiteral("e2e_led152s"), {KAV_TARGET_PLUGIN, KAV_LED152S_PLUGIN, KAV_LED281_PLUGIN},
                                                QStringLiteral(KAV_LANGUAGE_DIR), "lanType=0\nplugSet=281Plugin\n", kInFolder);
    }
    Family family;
    if (!familyNamed(qgetenv(kFamilyVariable), family)) {
        std::fprintf(stderr, "no family in %s\n", kFamilyVariable);
        return 2;
    }

    kavtest::keepConsoleLog();

    int failures = 0;
    const int rc = kavtest::runConsole(argc, argv, [&family](MainWindow &window) {
        Driver driver(window, family);
        driver.run();
        return driver.failures;
    }, failures);
    std::fprintf(stderr, "LED_152S (%s) end to end: %d failure(s)\n", qPrintable(family.name), failures);
    return rc != 0 || failures ? 1 : 0;
}

#include "e2e_led152s.moc"
