// When and where a notice reaches the operator: the console program (KavConsole::Run) with
// TargetPlugin, the R9555 and the LED_281 plug-ins in one network namespace, an R9555 and an
// LED_G281 on one wire (netns2.sh, each with a control file and a frame log), at the console's
// real periods, all built with the sanitizers. Keys and clicks go through the console's window.
//
// 1. The search lists both; the R9555 in the top row is selected and inquired, its LAYER page
//    in front.
// 2. The R9555 falls silent; Hpos is typed and committed with Tab, the cursor now resting in
//    Vpos, nothing more touched. When the console gives the change up (after the resends of
//    12 s), "The processor did not confirm the change." opens at once, naming the R9555 as the
//    list does ("R3555-1 (10.77.0.50)"): a field the cursor merely rests in holds no box.
// 3. The same with Return and then a click into Vpos.
// 4. The R9555 falls silent again; Hpos is committed and the operator goes on pressing keys in
//    Vpos, so the notice waits for the hands when it is due. The operator then selects the
//    LED_G281 and confirms the question: once the hands have rested the notice opens over the
//    LED_G281's page, naming the R9555. The R9555 answers again and is selected again: nothing
//    more is told.
// 5. The R9555 falls silent again; Hpos is committed with Return, a second later the LED_G281 is
//    selected and half a second after that a search is started. The search finds the LED_G281
//    alone and the R9555 has no row; when the console gives the change up the notice opens all
//    the same, naming the R9555 as the list did. The R9555 answers again and the next search
//    lists both.

#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

#include "boxcloser.h"
#include "consoleinterface.h"
#include "e2eharness.h"
#include "linktiming.h"
#include "mainwindow.h"
#include "operatorhands.h"
#include "widgetevents.h"

namespace {

const QString kR9555Ip = QStringLiteral("10.77.0.50");
const QString kLedIp = QStringLiteral("10.77.0.51");
const QString kR9555Log = QStringLiteral("r9555.log");
const QString kLedLog = QStringLiteral("led281.log");
const QString kR9555Control = QStringLiteral("control-r9555");
const QString kR9555Row = QStringLiteral("R3555-1");
const QString kLedRow = QStringLiteral("LED_G281-2");
const QString kNotConfirmed = QStringLiteral("%1 (%2)\nThe processor did not confirm the change.")
                                  .arg(kR9555Row, kR9555Ip);
const QString kGivenUp = QStringLiteral("change 0x804 given up");
const QString kWaitsForHands = QStringLiteral("a message waits for the operator's hands");

using namespace kavtest::words;
constexpr int kLayerMenu = 2;

bool loggedStartingAfter(const QString &text, int from)
{
    return kavtest::loggedStartingSince(text, &from);
}

class Driver : public kavtest::E2eChecks
{
public:
    explicit Driver(MainWindow &window) : m_window(window)
    {
        // Each box is noted with the page in front when it opened.
        m_closer.where = [this] {
            QWidget *front = m_window.DevicePages()->currentWidget();
            if (m_r9555 && front == m_r9555->GetWidget())
                return QStringLiteral("the R9555's page");
            if (m_led && front == m_led->GetWidget())
                return QStringLiteral("the LED_G281's page");
            return QStringLiteral("another page");
        };
    }

    void run();

private:
    bool listsBoth();
    QLineEdit *field(const char *name) const
    {
        QWidget *fields = m_r9555 ? kavtest::childInheriting(m_r9555->GetWidget(), "LayerCfgDlg")
                                  : nullptr;
        return fields ? fields->findChild<QLineEdit *>(QLatin1String(name)) : nullptr;
    }
    void click(QWidget *w, QPoint at = QPoint(4, -1));
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(m_window.windowHandle(), k, m);
    }
    // Hpos typed as the operator types it: a click into the field, all selected, the digits.
    void typeHpos(int hpos);
    bool answersAgain();
    // The console's window in front, as the operator has it when they go back to it after a box.
    void windowInFront()
    {
        m_window.activateWindow();
        check(QTest::qWaitForWindowActive(&m_window),
              QStringLiteral("the console's window is active"));
    }
    void restingCursor(bool tab, int hpos);
    void noticeOverAnotherPage(int hpos);
    void noticeAfterASearch(int hpos);
    bool selectRow(QWidget *row, ConsoleInterface *plugin, const QString &log);

    MainWindow &m_window;
    ConsoleInterface *m_r9555 = nullptr;
    ConsoleInterface *m_led = nullptr;
    QPointer<QWidget> m_r9555Row;
    QPointer<QWidget> m_ledRow;
    kavtest::BoxCloser m_closer;
};

void Driver::run()
{
    if (!listsBoth())
        return;
    restingCursor(true, 333);
    restingCursor(false, 334);
    noticeOverAnotherPage(335);
    noticeAfterASearch(336);
    check(m_window.isVisible(), QStringLiteral("the console is alive, its window shown"));
}

void Driver::click(QWidget *w, QPoint at)
{
    if (at.y() < 0)
        at.setY(w->height() / 2);
    QTest::mouseClick(m_window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      w->mapTo(&m_window, at));
}

void Driver::typeHpos(int hpos)
{
    QLineEdit *edit = field("lineEdit");
    if (!edit)
        return;
    click(edit);
    kavtest::typeNumber(hpos, false, m_window.windowHandle());
}

bool Driver::listsBoth()
{
    m_r9555 = kavtest::pluginNamed(QStringLiteral("R9555Plugin"));
    m_led = kavtest::pluginNamed(QStringLiteral("281Plugin"));
    check(m_r9555 && m_led, QStringLiteral("the R9555 and LED_281 plug-ins are loaded"));
    const int taken = kavtest::inquiryEndsTaken();
    if (!m_r9555 || !m_led
        || !searchLists(m_window, {kR9555Row + QLatin1Char('@') + kR9555Ip,
                                   kLedRow + QLatin1Char('@') + kLedIp}))
        return false;
    const QList<QWidget *> rows = deviceRows(m_window);
    m_r9555Row = rows.value(0);
    m_ledRow = rows.value(1);
    const bool inquired = openPageAfterInquiry(m_window, m_r9555, taken, kR9555Log,
                                               "KAV_R9555TitleBar", kLayerMenu,
                                               QStringLiteral("LAYER"));
    QLineEdit *hpos = field("lineEdit");
    check(hpos && hpos->isVisible() && field("lineEdit_2"),
          QStringLiteral("the LAYER page shows its Hpos and Vpos fields"));
    return inquired && hpos;
}

// The R9555 answers again, and the console asks it again and takes the answer in.
bool Driver::answersAgain()
{
    const int ends = kavtest::inquiryEndsTaken();
    return tellProcessor("silent 0", kR9555Control)
        && waitFor([ends] { return kavtest::inquiryEndsTaken() > ends; },
                   LinkTiming::kGiveUpMs + kavtest::kEventuallyMs)
        && waitFor([] { return kavtest::answeredAll(kR9555Log, 1500); });
}

void Driver::restingCursor(bool tab, int hpos)
{
    const QString how =
        tab ? QStringLiteral("Tab") : QStringLiteral("Return and a click into Vpos");
    check(tellProcessor("silent 1", kR9555Control), QStringLiteral("the R9555 fell silent"));
    const int boxesBefore = m_closer.boxes.size();
    const int logFrom = kavtest::consoleLog().size();
    windowInFront();
    typeHpos(hpos);
    if (tab) {
        key(Qt::Key_Tab);
    } else {
        key(Qt::Key_Return);
        click(field("lineEdit_2"));
    }
    QLineEdit *vpos = field("lineEdit_2");
    check(vpos && vpos->hasFocus(),
          QStringLiteral("Hpos %1 committed with %2, the cursor rests in Vpos").arg(hpos).arg(how));
    check(waitFor([hpos] { return !kavtest::r9555LayerEdits(kR9555Log, hpos, 0).isEmpty(); }),
          QStringLiteral("Hpos %1 went to the silent processor").arg(hpos));
    int givenUpAt = logFrom;
    check(waitFor([&givenUpAt] { return kavtest::loggedStartingSince(kGivenUp, &givenUpAt); },
                  LinkTiming::kGiveUpMs + kavtest::kEventuallyMs),
          QStringLiteral("the console gave the change up"));
    // Nothing is touched meanwhile: the box opens by itself.
    check(waitFor([this, boxesBefore] { return m_closer.boxes.size() > boxesBefore; }),
          QStringLiteral("a box opened with the cursor resting in Vpos after %1").arg(how));
    check(!loggedStartingAfter(kWaitsForHands, givenUpAt),
          QStringLiteral("the resting cursor held nothing back"));
    const QVector<kavtest::BoxCloser::Box> boxes = m_closer.boxes.mid(boxesBefore);
    check(!boxes.isEmpty() && boxes.first().text == kNotConfirmed,
          QStringLiteral("it says, naming the R9555: %1")
              .arg(boxes.isEmpty() ? QString() : boxes.first().text));
    check(waitFor([] { return !kavtest::BoxCloser::OpenBox(); }), QStringLiteral("the box went"));
    check(answersAgain(), QStringLiteral("the R9555 answers again and was asked again"));
}

// Clicks `row` in the device list and confirms the question; waits for `plugin`'s page and the
// processor's answer.
bool Driver::selectRow(QWidget *row, ConsoleInterface *plugin, const QString &log)
{
    if (!row || !plugin)
        return false;
    const int boxesBefore = m_closer.boxes.size();
    QTest::mousePress(m_window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      row->mapTo(&m_window, QPoint(50, 20)));
    QTest::mouseRelease(m_window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        row->mapTo(&m_window, QPoint(50, 20)));
    const bool asked = waitFor([this, boxesBefore] {
        return m_closer.boxes.size() > boxesBefore
            && m_closer.boxes.at(boxesBefore).text == QLatin1String("Inquire The Machine Data?");
    });
    const bool front = waitFor([this, plugin, row] {
        return m_window.DevicePages()->currentWidget() == plugin->GetWidget()
            && row->property("selected").toBool();
    });
    return asked && front && waitFor([log] { return kavtest::answeredAll(log, 1500); });
}

void Driver::noticeOverAnotherPage(int hpos)
{
    check(tellProcessor("silent 1", kR9555Control), QStringLiteral("the R9555 fell silent"));
    const int logFrom = kavtest::consoleLog().size();
    windowInFront();
    typeHpos(hpos);
    key(Qt::Key_Return);
    click(field("lineEdit_2"));
    // The operator goes on with Vpos: a key now and then, each well within the rest a box
    // waits for.
    bool typing = true;
    QTimer keys;
    QObject::connect(&keys, &QTimer::timeout, &keys, [this, &typing] {
        if (typing)
            key(Qt::Key_Right);
    });
    keys.start(OperatorHands::kStillMs / 4);
    int givenUpAt = logFrom;
    check(waitFor([&givenUpAt] { return kavtest::loggedStartingSince(kGivenUp, &givenUpAt); },
                  LinkTiming::kGiveUpMs + kavtest::kEventuallyMs),
          QStringLiteral("the console gave the change up"));
    int waitsAt = givenUpAt;
    check(waitFor([&waitsAt] { return kavtest::loggedStartingSince(kWaitsForHands, &waitsAt); }),
          QStringLiteral("the notice waits for the keys being pressed"));
    const int boxesBefore = m_closer.boxes.size();
    typing = false;
    keys.stop();
    check(selectRow(m_ledRow, m_led, kLedLog),
          QStringLiteral("the LED_G281 was selected after the question, its page in front"));
    const auto notices = [this](int from) {
        QStringList out;
        for (const kavtest::BoxCloser::Box &box : m_closer.boxes.mid(from)) {
            if (box.text != QLatin1String("Inquire The Machine Data?"))
                out << box.where + QStringLiteral(": ") + box.text;
        }
        return out;
    };
    const QString overLed = QStringLiteral("the LED_G281's page: ") + kNotConfirmed;
    check(waitFor([&] { return !notices(boxesBefore).isEmpty(); }),
          QStringLiteral("the notice opened"));
    check(notices(boxesBefore) == QStringList{overLed},
          QStringLiteral("it opened over the LED_G281's page, naming the R9555: ")
              + notices(boxesBefore).join(QStringLiteral(" | ")));

    check(tellProcessor("silent 0", kR9555Control), QStringLiteral("the R9555 answers again"));
    const int reselected = m_closer.boxes.size();
    check(selectRow(m_r9555Row, m_r9555, kR9555Log),
          QStringLiteral("the R9555 was selected again after the question, its page in front"));
    // The kit looks at the hands again and again; the notice was told.
    QTest::qWait(OperatorHands::kStillMs + 1000);
    check(notices(reselected).isEmpty(),
          QStringLiteral("nothing more was told: ")
              + notices(reselected).join(QStringLiteral(" | ")));
    check(waitFor([] { return !kavtest::BoxCloser::OpenBox(); }),
          QStringLiteral("no box is left open"));
}

void Driver::noticeAfterASearch(int hpos)
{
    check(tellProcessor("silent 1", kR9555Control), QStringLiteral("the R9555 fell silent"));
    const int logFrom = kavtest::consoleLog().size();
    const int boxesBefore = m_closer.boxes.size();
    windowInFront();
    typeHpos(hpos);
    key(Qt::Key_Return);
    check(waitFor([hpos] { return !kavtest::r9555LayerEdits(kR9555Log, hpos, 0).isEmpty(); }),
          QStringLiteral("Hpos %1 went to the silent processor").arg(hpos));
    QTest::qWait(1000);
    check(selectRow(m_ledRow, m_led, kLedLog),
          QStringLiteral("the LED_G281 was selected after the question, its page in front"));
    QTest::qWait(500);
    QWidget *panel = searchPanel(m_window);
    auto *refresh =
        panel ? panel->findChild<QAbstractButton *>(QStringLiteral("refreshButton")) : nullptr;
    check(refresh, QStringLiteral("the search panel's refresh button is there"));
    if (!refresh)
        return;
    refresh->click();
    const QList<QWidget *> rows = deviceRows(m_window);
    const QStringList ledAlone{QStringLiteral("LED_G281-1@") + kLedIp};
    const bool alone = waitFor([&rows, &ledAlone] { return shownRows(rows) == ledAlone; });
    check(alone, QStringLiteral("the search lists the LED_G281 alone: ")
                     + shownRows(rows).join(QStringLiteral(", ")));
    int givenUpAt = logFrom;
    check(waitFor([&givenUpAt] { return kavtest::loggedStartingSince(kGivenUp, &givenUpAt); },
                  LinkTiming::kGiveUpMs + kavtest::kEventuallyMs),
          QStringLiteral("the console gave the change up"));
    const auto notices = [this, boxesBefore] {
        QStringList out;
        for (const kavtest::BoxCloser::Box &box : m_closer.boxes.mid(boxesBefore)) {
            if (box.text != QLatin1String("Inquire The Machine Data?"))
                out << box.text;
        }
        return out;
    };
    check(waitFor([&notices] { return !notices().isEmpty(); }),
          QStringLiteral("the notice opened with no row for the R9555"));
    const QStringList told = notices();
    check(told == QStringList{kNotConfirmed},
          QStringLiteral("it names the R9555 as the list did: ")
              + told.join(QStringLiteral(" | ")));

    check(tellProcessor("silent 0", kR9555Control), QStringLiteral("the R9555 answers again"));
    check(searchLists(m_window, {kR9555Row + QLatin1Char('@') + kR9555Ip,
                                 kLedRow + QLatin1Char('@') + kLedIp}),
          QStringLiteral("the next search lists both"));
    QTest::qWait(OperatorHands::kStillMs + 1000);
    const QStringList after = notices();
    check(after == told, QStringLiteral("nothing more was told: ") + after.join(QStringLiteral(" | ")));
    check(waitFor([] { return !kavtest::BoxCloser::OpenBox(); }),
          QStringLiteral("no box is left open"));
}

} // namespace

int main(int argc, char **argv)
{
    return kavtest::endToEndMain<Driver>(argc, argv, QStringLiteral("e2e_notices"),
                                         {KAV_TARGET_PLUGIN, KAV_R9555_PLUGIN, KAV_LED281_PLUGIN},
                                         QStringLiteral(KAV_LANGUAGE_DIR),
                                         "lanType=0\nplugSet=R9555Plugin\n", "notices");
}
