// A notice opens just as the operator begins the next value: the console program
// (KavConsole::Run) with TargetPlugin and the R9555 plug-in in one network namespace, the fake
// R9555 in another (netns2.sh, with a control file), at the console's real periods, over real
// UDP, all built with the sanitizers. Keys and clicks go through the console's window, where the
// keyboard is, as a keyboard's and a mouse's do.
//
// 1. The processor on its LAYER page leaves layer windows unanswered; the operator types Hpos 333
//    and Return, then holds a mouse button on a label of the page until the change is given up
//    (12 s) and "The processor did not confirm the change." is due, and the console has asked
//    the processor again. The processor takes layer windows again; the button goes up.
// 2. Once the hands have rested the box opens; 0.3 s later the operator, who has not seen it,
//    clicks into Hpos and types "1280" and Return. The box is read first: the keys and the click
//    reach Hpos, 1280 reaches the processor, and the box is still open after them.
// 3. Read, the box goes with one Return, and the keyboard is Hpos's again.

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "boxcloser.h"
#include "consoleinterface.h"
#include "e2eharness.h"
#include "mainwindow.h"
#include "operatorhands.h"
#include "shownmodels.h"
#include "widgetevents.h"

namespace {

constexpr int kLayerMenu = 2;
using namespace kavtest::words;
constexpr int kGivenUpHpos = 333;
constexpr int kNextHpos = 1280;
// The console gives a frame up after its first send and three resends, 3 s apart.
constexpr int kGiveUpMs = 4 * 3000;
const QString kNotConfirmed =
    QStringLiteral("R3555-1 (10.77.0.50)\nThe processor did not confirm the change.");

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
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        kavtest::keyToTheKeyboard(k, m);
    }
    QPoint inWindow(QWidget *w) const { return w->mapTo(&m_window, QPoint(4, w->height() / 2)); }
    void givenUpWhileTheHandsAreBusy();
    void theNextValueAsTheBoxOpens();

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
    givenUpWhileTheHandsAreBusy();
    theNextValueAsTheBoxOpens();
    check(m_window.isVisible(), QStringLiteral("the console is alive, its window shown"));
}

bool Driver::showLayerPage()
{
    m_plugin = kavtest::pluginNamed(QLatin1String(m_row.plugin));
    const int taken = kavtest::inquiryEndsTaken();
    if (!showsDevicePage(m_window, m_plugin, kavtest::pluginNamed(QLatin1String(m_row.first)),
                         QLatin1String(m_row.row), m_row.titleBar, QLatin1String(m_row.title),
                         QLatin1String(m_row.plugin))
        || !openPageAfterInquiry(m_window, m_plugin, taken, QStringLiteral("processor.log"),
                                 m_row.titleBar, kLayerMenu, QStringLiteral("LAYER")))
        return false;
    m_page = m_plugin->GetWidget();
    QLineEdit *hpos = hposField();
    check(hpos && hpos->isVisible(), QStringLiteral("the LAYER page shows its Hpos field"));
    return hpos;
}

void Driver::givenUpWhileTheHandsAreBusy()
{
    check(tellProcessor("ignore 0x804"), QStringLiteral("the processor leaves layer windows unanswered"));
    QLineEdit *hpos = hposField();
    QWindow *window = m_window.windowHandle();
    if (!hpos || !window)
        return;
    m_window.activateWindow();
    check(QTest::qWaitForWindowActive(&m_window), QStringLiteral("the console's window is active"));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inWindow(hpos));
    kavtest::typeNumber(kGivenUpHpos);
    check(waitFor([] { return !kavtest::processorFrames(true, kLayer).isEmpty(); }),
          QStringLiteral("Hpos %1 went to the processor").arg(kGivenUpHpos));
    const int endsBefore = kavtest::inquiryEndsTaken();

    // A button held on a label of the page until the notice is due and the console holds the
    // processor's state again.
    QWidget *fields = kavtest::childInheriting(m_page, "LayerCfgDlg");
    QLabel *label = nullptr;
    for (QLabel *l : fields ? fields->findChildren<QLabel *>() : QList<QLabel *>()) {
        if (!label && l->isVisible() && !l->text().isEmpty())
            label = l;
    }
    check(label, QStringLiteral("the page shows a label to hold the button on"));
    if (!label)
        return;
    const QPoint held = label->mapTo(&m_window, label->rect().center());
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, held);
    int logFrom = 0;
    check(waitFor([&logFrom] {
              return kavtest::loggedStartingSince(QStringLiteral("change 0x804 given up"),
                                                  &logFrom);
          },
                  kGiveUpMs + kavtest::kEventuallyMs),
          QStringLiteral("the change was given up"));
    int waitsFrom = logFrom;
    check(waitFor([&waitsFrom] {
              return kavtest::loggedStartingSince(
                  QStringLiteral("a message waits for the operator's hands"), &waitsFrom);
          }),
          QStringLiteral("its notice waits for the operator's hands"));
    check(waitFor([endsBefore] { return kavtest::inquiryEndsTaken() > endsBefore; },
                  kGiveUpMs + kavtest::kEventuallyMs),
          QStringLiteral("the console asked the processor again and took its answer in"));
    check(tellProcessor("ignore none"), QStringLiteral("the processor takes layer windows again"));
    check(!kavtest::BoxCloser::OpenBox(), QStringLiteral("no box opened while the button was held"));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, held);
}

void Driver::theNextValueAsTheBoxOpens()
{
    QLineEdit *hpos = hposField();
    QWindow *window = m_window.windowHandle();
    if (!hpos || !window)
        return;
    const int boxesBefore = m_closer.boxes.size();
    const qint64 sinceUs = kavtest::monotonicUs();
    // The operator's hands, 0.3 s after the box shows: a click into Hpos, "1280", Return.
    QPointer<QWidget> box;
    QElapsedTimer shown;
    bool typed = false;
    bool openAfterTheKeys = false;
    QTimer hands;
    QObject::connect(&hands, &QTimer::timeout, &m_window, [&] {
        QWidget *open = kavtest::BoxCloser::OpenBox();
        if (!box && open) {
            box = open;
            shown.start();
        }
        if (!box || typed || shown.elapsed() < 300)
            return;
        typed = true;
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inWindow(hpos));
        kavtest::typeNumber(kNextHpos);
        openAfterTheKeys = box && box->isVisible();
    });
    hands.start(10);
    check(waitFor([&typed] { return typed; }), QStringLiteral("the box opened and was typed at"));
    check(openAfterTheKeys, QStringLiteral("the box is still open after the click and the keys"));
    check(waitFor([] { return !kavtest::r9555LayerEdits(QStringLiteral("processor.log"),
                                                         kNextHpos, 0)
                                    .isEmpty(); }),
          QStringLiteral("Hpos %1 reached the processor").arg(kNextHpos));
    check(kavtest::r9555LayerEdits(QStringLiteral("processor.log"), kNextHpos, sinceUs).size()
              >= 1,
          QStringLiteral("Hpos %1 was sent after the box opened").arg(kNextHpos));
    check(waitFor([this, boxesBefore] {
              return m_closer.boxes.size() > boxesBefore && !kavtest::BoxCloser::OpenBox();
          }),
          QStringLiteral("the box was read and went"));
    const QVector<kavtest::BoxCloser::Box> boxes = m_closer.boxes.mid(boxesBefore);
    check(!boxes.isEmpty() && boxes.first().text == kNotConfirmed,
          QStringLiteral("the box said \"%1\": %2")
              .arg(kNotConfirmed, boxes.isEmpty() ? QString() : boxes.first().text));
    for (const kavtest::BoxCloser::Box &b : boxes)
        check(b.tries == 1,
              QStringLiteral("\"%1\" went with one Return once read (%2 tries)").arg(b.text).arg(b.tries));
    check(waitFor([hpos] { return hpos->hasFocus(); }),
          QStringLiteral("the keyboard is Hpos's again once the box went"));
    check(hpos->text() == QString::number(kNextHpos),
          QStringLiteral("Hpos shows %1: %2").arg(kNextHpos).arg(hpos->text()));
}

} // namespace

int main(int argc, char **argv)
{
    const kavtest::ShownModel row = kavtest::shown("r9555");
    return kavtest::endToEndMain<Driver>(
        argc, argv, QStringLiteral("e2e_read_first"),
        {KAV_TARGET_PLUGIN, KAV_R9555_PLUGIN, KAV_LED256_PLUGIN}, QStringLiteral(KAV_LANGUAGE_DIR),
        QByteArray("lanType=0\nplugSet=") + row.first + '\n', "read first");
}
