// A box becomes due while a number is half typed: the console program (KavConsole::Run) with
// TargetPlugin and the R9555 plug-in in one network namespace, two R9555s on one wire
// (netns2.sh, each a program in a namespace of its own with its own control file and frame log),
// at the console's real periods, over real UDP, all built with the sanitizers. Keys and clicks
// go through the console's window, where the keyboard is.
//
// 1. The search lists both; the R9555 at .50 in the top row is selected and inquired, its LAYER
//    page in front. Hpos 300 and Return: the .50 R9555 acknowledges it.
// 2. A click into Hpos, Ctrl+A, "1". A clone of the .51 R9555's MAC starts at .52: an address
//    conflict, told in a box, is due while "1" stands in the field. A second later "2", then a
//    pause of four (the value meant is 1280): no box opens, the field holds "12", the .50 R9555
//    receives nothing of it.
// 3. "8", "0", Return: the .50 R9555 receives 1280, and never 12; the box is told only then,
//    once the hands have rested, and goes with one Return; the keyboard is Hpos's again.

#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "boxcloser.h"
#include "consoleinterface.h"
#include "e2eharness.h"
#include "mainwindow.h"
#include "operatorhands.h"
#include "widgetevents.h"

namespace {

const QString kHeld = QStringLiteral("10.77.0.50");
const QString kCloned = QStringLiteral("10.77.0.51");
const QString kClone = QStringLiteral("10.77.0.52");
const QString kHeldLog = QStringLiteral("r9555-10.77.0.50.log");
const QString kClonedControl = QStringLiteral("control-10.77.0.51");
const QString kInquire = QStringLiteral("Inquire The Machine Data?");

constexpr int kLayerMenu = 2;

class Driver : public kavtest::E2eChecks
{
public:
    explicit Driver(MainWindow &window) : m_window(window)
    {
        // Each box is noted with the time it opened.
        m_closer.where = [] { return QString::number(kavtest::monotonicMs()); };
    }

    void run();

private:
    bool layerPage();
    QLineEdit *hpos() const
    {
        QWidget *fields = m_r9555 ? kavtest::childInheriting(m_r9555->GetWidget(), "LayerCfgDlg")
                                  : nullptr;
        return fields ? fields->findChild<QLineEdit *>(QStringLiteral("lineEdit")) : nullptr;
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        kavtest::keyToTheKeyboard(k, m);
    }
    void clickInto(QWidget *w)
    {
        QTest::mouseClick(m_window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          w->mapTo(&m_window, QPoint(4, w->height() / 2)));
    }
    int boxesBesides(int from) const
    {
        int n = 0;
        for (const kavtest::BoxCloser::Box &box : m_closer.boxes.mid(from))
            n += box.text == kInquire ? 0 : 1;
        return n;
    }
    void halfTyped();

    MainWindow &m_window;
    ConsoleInterface *m_r9555 = nullptr;
    kavtest::BoxCloser m_closer;
};

void Driver::run()
{
    if (!layerPage())
        return;
    halfTyped();
    check(m_window.isVisible(), QStringLiteral("the console is alive, its window shown"));
}

bool Driver::layerPage()
{
    m_r9555 = kavtest::pluginNamed(QStringLiteral("R9555Plugin"));
    check(m_r9555, QStringLiteral("the R9555 plug-in is loaded"));
    const int taken = kavtest::inquiryEndsTaken();
    if (!m_r9555
        || !searchLists(m_window, {QStringLiteral("R3555-1@") + kHeld,
                                   QStringLiteral("R3555-2@") + kCloned}))
        return false;
    const bool inquired = openPageAfterInquiry(m_window, m_r9555, taken, kHeldLog,
                                               "KAV_R9555TitleBar", kLayerMenu,
                                               QStringLiteral("LAYER"));
    check(hpos() && hpos()->isVisible(), QStringLiteral("the LAYER page shows its Hpos field"));
    return inquired && hpos();
}

void Driver::halfTyped()
{
    QLineEdit *field = hpos();
    m_window.activateWindow();
    check(QTest::qWaitForWindowActive(&m_window), QStringLiteral("the console's window is active"));
    clickInto(field);
    key(Qt::Key_A, Qt::ControlModifier);
    for (Qt::Key k : {Qt::Key_3, Qt::Key_0, Qt::Key_0, Qt::Key_Return})
        key(k);
    check(waitFor([] { return !kavtest::r9555LayerEdits(kHeldLog, 300, 0).isEmpty(); })
              && waitFor([] {
                     const auto edits = kavtest::r9555LayerEdits(kHeldLog, 300, 0);
                     return !edits.isEmpty() && kavtest::acknowledged(0x804, edits.first().us,
                                                                      kHeldLog);
                 }),
          QStringLiteral("Hpos 300 reached the .50 R9555 and was acknowledged"));
    // The rest after Return, so that nothing but what follows holds a box back.
    QTest::qWait(OperatorHands::kStillMs + 500);

    const int boxesBefore = m_closer.boxes.size();
    const int logFrom = kavtest::consoleLog().size();
    clickInto(field);
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_1);
    const QString cloneMac =
        qEnvironmentVariable("KAV_PROCESSOR_MACS").section(QLatin1Char(' '), 1, 1);
    check(!cloneMac.isEmpty(), QStringLiteral("the .51 R9555's MAC is known: ") + cloneMac);
    check(tellProcessor(QByteArrayLiteral("also-at ") + kClone.toLatin1() + " r9555 "
                            + cloneMac.toLatin1(),
                        kClonedControl),
          QStringLiteral("a clone of the .51 R9555 started at .52"));
    int conflictAt = logFrom;
    check(waitFor([&conflictAt] {
              return kavtest::loggedStartingSince(QStringLiteral("address conflict"), &conflictAt);
          }),
          QStringLiteral("the console found the conflict"));
    int waitsAt = conflictAt;
    check(waitFor([&waitsAt] {
              return kavtest::loggedStartingSince(
                  QStringLiteral("a message waits for the operator's hands"), &waitsAt);
          }),
          QStringLiteral("its box is due and waits for the operator's hands"));
    QTest::qWait(1000);
    key(Qt::Key_2);
    // A pause longer than any the box ever waited for before.
    QTest::qWait(4000);
    check(boxesBesides(boxesBefore) == 0,
          QStringLiteral("no box opened over the half-typed number (%1)")
              .arg(boxesBesides(boxesBefore)));
    check(field->text() == QLatin1String("12") && field->hasFocus(),
          QStringLiteral("the field holds \"12\" and has the keyboard: \"%1\"").arg(field->text()));
    check(kavtest::r9555LayerEdits(kHeldLog, 12, 0).isEmpty(),
          QStringLiteral("the .50 R9555 received nothing of the half-typed number"));

    key(Qt::Key_8);
    key(Qt::Key_0);
    key(Qt::Key_Return);
    const qint64 returnAt = kavtest::monotonicMs();
    check(waitFor([] { return !kavtest::r9555LayerEdits(kHeldLog, 1280, 0).isEmpty(); }),
          QStringLiteral("Hpos 1280 reached the .50 R9555 when Return was pressed"));
    check(waitFor([this, boxesBefore] {
              return boxesBesides(boxesBefore) > 0 && !kavtest::BoxCloser::OpenBox();
          }),
          QStringLiteral("the box was told and went"));
    for (const kavtest::BoxCloser::Box &box : m_closer.boxes.mid(boxesBefore)) {
        if (box.text == kInquire)
            continue;
        const qint64 after = box.where.toLongLong() - returnAt;
        check(after >= OperatorHands::kStillMs - 200,
              QStringLiteral("\"%1\" opened %2 ms after Return").arg(box.text).arg(after));
        check(box.tries == 1,
              QStringLiteral("\"%1\" went with one Return (%2 tries)").arg(box.text).arg(box.tries));
    }
    check(kavtest::r9555LayerEdits(kHeldLog, 12, 0).isEmpty(),
          QStringLiteral("the .50 R9555 never received Hpos 12"));
    check(waitFor([field] { return field->hasFocus(); }),
          QStringLiteral("the keyboard is Hpos's again once the box went"));
}

} // namespace

int main(int argc, char **argv)
{
    return kavtest::endToEndMain<Driver>(argc, argv, QStringLiteral("e2e_half_typed"),
                                         {KAV_TARGET_PLUGIN, KAV_R9555_PLUGIN},
                                         QStringLiteral(KAV_LANGUAGE_DIR),
                                         "lanType=0\nplugSet=R9555Plugin\n", "half typed");
}
