// The operator's hands on a drag while a change is given up: the console program
// (KavConsole::Run) with TargetPlugin and the R9555 plug-in in one network namespace, the fake
// R9555 in another (netns2.sh, with a control file), at the console's real periods, all built
// with the sanitizers.
//
// The processor on its LAYER page falls silent; the operator types Hpos 333, then presses on
// input 2 and drags it over the canvas, holding the button until the console gives the change
// up (after the resends of 12 s) and "The processor did not confirm the change." is due. The
// drag runs as the platform runs one (tests/support/helddrag.h: its own loop takes every key
// and click; the platform frees the drag once the drop is done), started and ended through
// the console's own window. No box opens while the drag runs; the button goes up, the drop
// lands on the canvas, and the box opens then and goes with Return. The processor answers
// again, the console asks it again, whatever box comes goes with one key, and the console is
// alive at the end with nothing for the sanitizers to report.

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <cstdio>

#include "boxcloser.h"
#include "consoleinterface.h"
#include "e2eharness.h"
#include "helddrag.h"
#include "mainwindow.h"
#include "shownmodels.h"
#include "widgetevents.h"

namespace {

constexpr int kLayerMenu = 2;
using namespace kavtest::words;
constexpr int kHpos = 333;
// The console gives a frame up after its first send and three resends, 3 s apart.
constexpr int kGiveUpMs = 4 * 3000;
// Named as the device list names the R9555's row, at its address.
const QString kNotConfirmed =
    QStringLiteral("R3555-1 (10.77.0.50)\nThe processor did not confirm the change.");
const QString kWaits = QStringLiteral("a message waits for the operator's hands");

using kavtest::monotonicUs;

// The widgets of `root` whose class is or derives from `className`, in the order made.
QList<QWidget *> childrenInheriting(QWidget *root, const char *className)
{
    QList<QWidget *> out;
    const QList<QWidget *> all = root ? root->findChildren<QWidget *>() : QList<QWidget *>();
    for (QWidget *w : all) {
        if (w->inherits(className))
            out << w;
    }
    return out;
}

class Driver : public kavtest::E2eChecks
{
public:
    explicit Driver(MainWindow &window) : m_window(window), m_row(kavtest::shown("r9555")) {}

    void run();

private:
    bool showLayerPage();
    QLineEdit *hposField() const
    {
        QWidget *fields = kavtest::childInheriting(m_page, "LayerCfgDlg");
        return fields ? fields->findChild<QLineEdit *>(QStringLiteral("lineEdit")) : nullptr;
    }
    void dragWhileTheChangeIsGivenUp();
    void processorBack();

    MainWindow &m_window;
    kavtest::ShownModel m_row;
    ConsoleInterface *m_plugin = nullptr;
    QWidget *m_page = nullptr;
    kavtest::BoxCloser m_closer;
};

void Driver::run()
{
    if (!showLayerPage())
        return;
    dragWhileTheChangeIsGivenUp();
    processorBack();
    check(m_window.isVisible(), QStringLiteral("the console is alive, its window shown"));
}

bool Driver::showLayerPage()
{
    m_plugin = kavtest::pluginNamed(QLatin1String(m_row.plugin));
    QWidget *bar = showsDevicePage(m_window, m_plugin,
                                   kavtest::pluginNamed(QLatin1String(m_row.first)),
                                   QLatin1String(m_row.row), m_row.titleBar,
                                   QLatin1String(m_row.title), QLatin1String(m_row.plugin));
    if (!bar)
        return false;
    check(waitFor([] { return kavtest::logged(QStringLiteral("inquiry ended")); }),
          QStringLiteral("the inquiry ended"));
    auto *menu = bar->findChild<QAbstractButton *>(QString::number(kLayerMenu));
    check(menu && waitFor([menu] { return menu->isEnabled(); }),
          QStringLiteral("the LAYER menu is there and usable"));
    if (!menu)
        return false;
    menu->click();
    m_page = m_plugin->GetWidget();
    QLineEdit *hpos = hposField();
    check(hpos && hpos->isVisible(), QStringLiteral("the LAYER page shows its Hpos field"));
    if (!hpos)
        return false;
    check(hpos->text() != QString::number(kHpos),
          QStringLiteral("the processor reported Hpos %1").arg(hpos->text()));
    return true;
}

void Driver::dragWhileTheChangeIsGivenUp()
{
    check(tellProcessor("silent 1"), QStringLiteral("the processor fell silent"));
    QLineEdit *hpos = hposField();
    QWindow *window = m_window.windowHandle();
    if (!hpos || !window)
        return;
    // Into the field as the operator goes: the console's window in front, a click, the keys.
    m_window.activateWindow();
    check(QTest::qWaitForWindowActive(&m_window), QStringLiteral("the console's window is active"));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      hpos->mapTo(&m_window, QPoint(4, hpos->height() / 2)));
    check(hpos->hasFocus(), QStringLiteral("the click put the keyboard in Hpos"));
    kavtest::typeNumber(kHpos, true, window);
    const qint64 typedUs = monotonicUs();
    check(waitFor([] { return !kavtest::processorFrames(true, kLayer).isEmpty(); }, kGiveUpMs),
          QStringLiteral("Hpos %1 typed went to the silent processor").arg(kHpos));

    QWidget *inputList = kavtest::childInheriting(m_page, "KAV_InputSrcDlg");
    const QList<QWidget *> inputs = childrenInheriting(inputList, "InputSrcComponent");
    QWidget *tile = inputs.value(1);
    QWidget *layers = kavtest::childInheriting(m_page, "KAV_LayerDlg");
    QWidget *canvas = kavtest::childInheriting(layers, "PaintCell::PaintCellCtrl");
    check(tile && tile->isVisible() && canvas && canvas->isVisible(),
          QStringLiteral("input 2 and the canvas are shown"));
    if (!tile || !canvas)
        return;
    const QPoint press = tile->mapTo(&m_window, QPoint(tile->width() / 3, tile->height() / 2));
    const QPoint dropAt(60, 60);
    kavtest::HeldDrag drag(window, canvas->mapTo(&m_window, dropAt), canvas, dropAt);
    m_closer.dragging = [&drag] { return drag.running(); };
    // The button stays down until the change is given up and its notice is due: the kit waits
    // with it (post-mend), or a box opened inside the drag.
    int logFrom = 0;
    bool givenUp = false;
    bool due = false;
    drag.hold = [&] {
        givenUp = givenUp
            || kavtest::loggedStartingSince(QStringLiteral("change 0x804 given up"), &logFrom);
        int waitsFrom = 0;
        due = givenUp
            && (kavtest::BoxCloser::OpenBox() || kavtest::loggedStartingSince(kWaits, &waitsFrom));
        return !due && (monotonicUs() - typedUs) / 1000 < kGiveUpMs + kavtest::kEventuallyMs;
    };
    const int boxesBefore = m_closer.boxes.size();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, press);
    // The drag starts at the first step past the drag distance and runs until the button goes up.
    QTest::mouseMove(window, press + QPoint(QApplication::startDragDistance() + 4, 0));
    const qint64 droppedUs = monotonicUs();
    check(drag.ran() && drag.dropped(),
          QStringLiteral("input 2 was dragged and dropped on the canvas"));
    check(due, QStringLiteral("the button was held until the notice was due, %1 ms after typing")
                   .arg((droppedUs - typedUs) / 1000));

    check(waitFor([this, boxesBefore] {
              return m_closer.boxes.size() > boxesBefore && !kavtest::BoxCloser::OpenBox();
          }),
          QStringLiteral("a box came after the drop and was closed"));
    m_closer.dragging = nullptr;
    const QVector<kavtest::BoxCloser::Box> boxes = m_closer.boxes.mid(boxesBefore);
    check(!boxes.isEmpty() && boxes.first().text == kNotConfirmed,
          QStringLiteral("the first box says \"%1\": %2")
              .arg(kNotConfirmed, boxes.isEmpty() ? QString() : boxes.first().text));
    for (const kavtest::BoxCloser::Box &box : boxes) {
        check(!box.duringDrag && !box.buttonHeld,
              QStringLiteral("\"%1\" opened after the drop").arg(box.text));
        check(box.tries == 1, QStringLiteral("\"%1\" went with one Return (%2 tries)")
                                  .arg(box.text).arg(box.tries));
    }
    check(drag.taken() == 0,
          QStringLiteral("the drag took no key or click of a box (%1)").arg(drag.taken()));
}

void Driver::processorBack()
{
    const int boxesBefore = m_closer.boxes.size();
    const int endsBefore = kavtest::inquiryEndsTaken();
    check(tellProcessor("silent 0"), QStringLiteral("the processor answers again"));
    check(waitFor([endsBefore] { return kavtest::inquiryEndsTaken() > endsBefore; },
                  kGiveUpMs + kavtest::kEventuallyMs),
          QStringLiteral("the console asked the processor again and took its answer in"));
    // The change the processor never confirmed is shown nowhere.
    QLineEdit *hpos = hposField();
    check(hpos && hpos->text() != QString::number(kHpos),
          QStringLiteral("Hpos shows what the processor reports: %1")
              .arg(hpos ? hpos->text() : QString()));
    check(waitFor([] { return !kavtest::BoxCloser::OpenBox(); }),
          QStringLiteral("no box is left open"));
    for (const kavtest::BoxCloser::Box &box : m_closer.boxes.mid(boxesBefore)) {
        check(box.tries == 1, QStringLiteral("\"%1\" went with one Return (%2 tries)")
                                  .arg(box.text).arg(box.tries));
    }
}

} // namespace

int main(int argc, char **argv)
{
    const kavtest::ShownModel row = kavtest::shown("r9555");
    return kavtest::endToEndMain<Driver>(
        argc, argv, QStringLiteral("e2e_safe_hands"),
        {KAV_TARGET_PLUGIN, KAV_R9555_PLUGIN, KAV_LED256_PLUGIN}, QStringLiteral(KAV_LANGUAGE_DIR),
        QByteArray("lanType=0\nplugSet=") + row.first + '\n', "safe hands");
}
