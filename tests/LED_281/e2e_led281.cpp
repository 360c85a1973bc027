// An LED_281 from end to end over a real wire: the console program (KavConsole::Run) with
// TargetPlugin, the real LED_281 plug-in and a stub "256Plugin" whose page is shown first runs
// in one network namespace, the fake processor as an LED_G281 in another (netns2.sh).
//
// The driver presses refresh and follows the processor through the search, the selection, the
// inquiry that fills its state and the page switch to the LED page under its title bar; then
// it drags a layer on the LAYER page's canvas down to the processor and inquires the processor
// anew, which puts the layer back where it was dragged; last it opens the MSIC. page, built
// only now and brought up to date with the device's state, and sends the brightness from it
// down to the processor's acknowledgement.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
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

int u16(const QByteArray &p, int at)
{
    return quint8(p[at]) | quint8(p[at + 1]) << 8;
}

class Driver : public QObject, public kavtest::E2eChecks
{
    Q_OBJECT
public:
    explicit Driver(MainWindow &window) : kavtest::E2eChecks(true), m_window(window) {}

    void run();

private:
    // The record the plug-in's model holds for the processor. The model lives in the
    // plug-in's library, whose meta-objects are its own: the class is checked by name and the
    // record read through the shared headers.
    const LED_MData *record() const
    {
        QObject *model = m_led ? m_led->GetObject(16) : nullptr;
        if (!model || !model->inherits("LED_281_Model"))
            return nullptr;
        for (MachineData *r : static_cast<Model *>(model)->Machines()) {
            if (r->IsSameIp(kProcessorIp) && r->GetName() == QLatin1String("LED-G281"))
                return static_cast<const LED_MData *>(r);
        }
        return nullptr;
    }
    QWidget *titleBar() const
    {
        for (QWidget *w : m_led->GetWidget()->findChildren<QWidget *>()) {
            if (w->inherits("Led_281TitleBar"))
                return w;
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
    void checkState();
    void checkLayerDrag(QObject *machineList);
    void checkBrightness();

    MainWindow &m_window;
    ConsoleInterface *m_led = nullptr;
};

void Driver::run()
{
    m_led = kavtest::pluginNamed(QStringLiteral("281Plugin"));
    ConsoleInterface *other = kavtest::pluginNamed(QStringLiteral("256Plugin"));
    QWidget *panel = m_window.LeftPanel()->findChild<QWidget *>(QStringLiteral("DestinationForm"));
    check(m_led && other && panel, QStringLiteral("the LED_281 plug-in, the stub and the search panel are there"));
    if (!m_led || !other || !panel)
        return;
    QWidget *ledPage = m_led->GetWidget();
    check(ledPage && m_window.DevicePages()->indexOf(ledPage) >= 0, QStringLiteral("the LED page is in the device stack"));
    check(m_window.DevicePages()->currentWidget() == other->GetWidget(), QStringLiteral("the configured stub page is shown first"));

    auto *refresh = panel->findChild<QAbstractButton *>(QStringLiteral("refreshButton"));
    QWidget *list = panel->findChild<QWidget *>(QStringLiteral("MachinePageDlg"));
    const QList<QWidget *> rows = list ? list->findChildren<QWidget *>(QStringLiteral("MachineCell")) : QList<QWidget *>();
    check(refresh && !rows.isEmpty(), QStringLiteral("the refresh button and the device rows are there"));
    if (!refresh || rows.isEmpty())
        return;
    QWidget *row = rows.first();
    refresh->click();
    check(waitFor([row] { return row->property("name").toString() == QLatin1String("LED_G281-1"); }),
          QStringLiteral("row 0 shows the processor as LED_G281-1: ") + row->property("name").toString());
    check(row->property("selected").toBool(), QStringLiteral("row 0 is selected"));

    check(waitFor([&] { return m_window.DevicePages()->currentWidget() == ledPage; }),
          QStringLiteral("the LED page came to the front"));
    QWidget *bar = titleBar();
    check(bar && bar->isVisibleTo(ledPage), QStringLiteral("the LED page shows its title bar"));
    if (!bar)
        return;
    check(waitFor([bar] {
              auto *name = bar->findChild<QLabel *>(QStringLiteral("TitleName"));
              return name && name->text() == QLatin1String("LED-G281");
          }),
          QStringLiteral("the title bar names the processor LED-G281"));

    check(waitFor([] { return !processorFrames(false, kInquiryEnd).isEmpty() && kavtest::logged(QStringLiteral("inquiry ended")); }),
          QStringLiteral("the inquiry ended"));
    checkState();
    checkLayerDrag(list);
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
        return r && int(r->state().brightness) == u16(brightness, 0);
    });
    const LED_MData *r = record();
    check(filled && r, QStringLiteral("the model holds the LED-G281 with its brightness %1").arg(u16(brightness, 0)));
    if (!r)
        return;
    const LedState_ST &s = r->state();
    check(s.versions[0] == u16(versions, 0) && s.versions[5] == u16(versions, 12),
          QStringLiteral("versions %1 ... %2").arg(s.versions[0], 0, 16).arg(s.versions[5], 0, 16));
    const LayerData_ST &l = s.layers[0];
    check(l.OnOff == quint8(window0[2]) && l.Hs == WORD(u16(window0, 4) - 0x2000) && l.Hact == u16(window0, 8),
          QStringLiteral("layer 0: on %1 at %2, %3 wide").arg(l.OnOff).arg(l.Hs).arg(l.Hact));
}

// A layer window in a 0x101 (its words from byte 2) or a 0x661 (from byte 4), as the state
// keeps it: positions without their 0x2000.
QRect windowIn(const QByteArray &p, int at)
{
    if (p.size() < at + 8)
        return QRect();
    return QRect(u16(p, at) - 0x2000, u16(p, at + 2) - 0x2000, u16(p, at + 4), u16(p, at + 6));
}

QVector<kavtest::LoggedFrame> windowReplies(int layer)
{
    QVector<kavtest::LoggedFrame> out;
    for (const kavtest::LoggedFrame &f : processorFrames(false, LedCode::RepLayerAll)) {
        const QByteArray p = f.params();
        if (p[0] == char(layer) && p[1] == 0)
            out << f;
    }
    return out;
}

// The first open layer is dragged on the LAYER page's canvas: the processor receives the
// 0x101 with its new window; a fresh inquiry of the processor brings that window back, and the
// layer stays where it was dragged.
void Driver::checkLayerDrag(QObject *machineList)
{
    QWidget *page = child("KAV_LayerDlg");
    QWidget *canvas = child("OPaintCell::PaintCellCtrl");
    const LED_MData *r = record();
    check(page && canvas && r && page->isVisibleTo(m_led->GetWidget()),
          QStringLiteral("the LAYER page shows its canvas"));
    if (!page || !canvas || !r)
        return;
    int layer = 0;
    while (layer < 4 && !r->state().layers[layer].OnOff)
        ++layer;
    QList<QWidget *> cells;
    for (QWidget *w : canvas->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->inherits("PaintCell::PicVideoCell"))
            cells << w;
    }
    check(layer < 4 && cells.size() > layer && cells[layer]->isVisible(),
          QStringLiteral("layer %1 is open on the canvas").arg(layer));
    if (layer >= 4 || cells.size() <= layer)
        return;
    QWidget *cell = cells[layer];
    const QRect before = cell->geometry();

    const int sent = processorFrames(true, LedCode::CmdLayerWindow).size();
    const QPoint grip(cell->width() / 2, cell->height() / 2);
    const QPoint to = grip + QPoint(12, 6);
    const auto mouse = [cell](QEvent::Type type, const QPoint &at, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), QPointF(at), QPointF(cell->mapToGlobal(at)), b, held, Qt::NoModifier);
        QApplication::sendEvent(cell, &e);
    };
    mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    const QRect dragged = cell->geometry();
    check(dragged.topLeft() != before.topLeft(), QStringLiteral("layer %1 moved on the canvas").arg(layer));
    check(waitFor([sent] { return processorFrames(true, LedCode::CmdLayerWindow).size() > sent; }),
          QStringLiteral("0x101 reached the processor"));
    const QByteArray moved = processorFrames(true, LedCode::CmdLayerWindow).value(sent).params();
    const QRect window = windowIn(moved, 2);
    check(!moved.isEmpty() && quint8(moved[0]) == layer && window == QRect(r->state().layers[layer].Hs, r->state().layers[layer].Vs,
                                                           r->state().layers[layer].Hact, r->state().layers[layer].Vact),
          QStringLiteral("0x101 carries layer %1's new window %2,%3 %4x%5")
              .arg(layer).arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height()));

    // A fresh inquiry, as the device list asks for one.
    const int replies = windowReplies(layer).size();
    const int ends = processorFrames(false, kInquiryEnd).size();
    const QString ip = kProcessorIp;
    check(QMetaObject::invokeMethod(machineList, "sigInquireMachineData", Qt::DirectConnection, Q_ARG(QString, ip)),
          QStringLiteral("a fresh inquiry was asked for"));
    check(waitFor([&] { return windowReplies(layer).size() > replies && processorFrames(false, kInquiryEnd).size() > ends; }),
          QStringLiteral("the processor answered the fresh inquiry"));
    const QRect answered = windowIn(windowReplies(layer).value(replies).params(), 4);
    check(answered == window, QStringLiteral("the processor kept the dragged window: %1,%2 %3x%4")
                                  .arg(answered.x()).arg(answered.y()).arg(answered.width()).arg(answered.height()));
    check(waitFor([cell, dragged] { return cell->geometry() == dragged; }) && cell->isVisible(),
          QStringLiteral("after the inquiry layer %1 is where it was dragged").arg(layer));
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
    QWidget *section = nullptr;
    for (QWidget *w : m_led->GetWidget()->findChildren<QWidget *>()) {
        if (w->inherits("KAV_SysSettingDlg"))
            section = w;
    }
    check(section && section->isVisibleTo(m_led->GetWidget()), QStringLiteral("the MSIC. page and its system section show"));
    if (!section)
        return;
    auto *codes = section->parentWidget()->findChild<QLabel *>(QStringLiteral("REFRESHCODES"));
    check(codes && codes->text().contains(QStringLiteral("5,0")) && codes->text().contains(QStringLiteral("17,0")),
          QStringLiteral("the page built late was given the device's brightness and 3D: ") + (codes ? codes->text() : QString()));

    const int before = processorFrames(true, LedCode::CmdBrightness).size();
    int level = 256;
    const bool sent = QMetaObject::invokeMethod(section, "SigFreshUI", Qt::DirectConnection,
                                                Q_ARG(unsigned int, LedCode::ReqBrightness),
                                                Q_ARG(unsigned int, 0u), Q_ARG(void *, &level));
    check(sent, QStringLiteral("the system section's brightness request went out"));
    check(waitFor([before] { return processorFrames(true, LedCode::CmdBrightness).size() > before; }),
          QStringLiteral("0x107 reached the processor"));
    const kavtest::LoggedFrame rx = processorFrames(true, LedCode::CmdBrightness).value(before);
    const QByteArray expected = QByteArray("\x00\x01", 2) + QByteArray(30, char(0x55));
    check(rx.params() == expected, QStringLiteral("0x107 bytes: %1").arg(QString::fromLatin1(rx.params().toHex(' '))));
    check(waitFor([&rx] { return kavtest::acknowledged(LedCode::CmdBrightness, rx.us); }),
          QStringLiteral("the processor acknowledged the 0x107"));
}

const char *const kInFolder = "--in-program-folder";

} // namespace

int main(int argc, char **argv)
{
    kavtest::requireIsolatedNetwork();
    if (argc < 2 || qstrcmp(argv[1], kInFolder) != 0)
        return kavtest::relaunchInProgramFolder(QStringLiteral("e2e_led281"), {KAV_TARGET_PLUGIN, KAV_LED281_PLUGIN, KAV_STUB_OTHER},
                                                QStringLiteral(KAV_LANGUAGE_DIR), "lanType=0\nplugSet=256Plugin\n", kInFolder);

    kavtest::keepConsoleLog();

    int failures = 0;
    const int rc = kavtest::runConsole(argc, argv, [](MainWindow &window) {
        Driver driver(window);
        driver.run();
        return driver.failures;
    }, failures);
    std::fprintf(stderr, "LED_281 end to end: %d failure(s)\n", failures);
    return rc != 0 || failures ? 1 : 0;
}

#include "e2e_led281.moc"
