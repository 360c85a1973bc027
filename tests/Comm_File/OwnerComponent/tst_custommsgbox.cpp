#include <QtTest>

#include <QLabel>
#include <QLibrary>
#include <QIntValidator>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTranslator>
#include <QVBoxLayout>

#include <memory>

#include "boxcloser.h"
#include "custommsgbox.h"
#include "editcommit.h"
#include "eventually.h"
#include "operatorhands.h"
#include "widgetevents.h"

using SB = QDialogButtonBox::StandardButton;
using SBs = QDialogButtonBox::StandardButtons;
Q_DECLARE_METATYPE(SB)
Q_DECLARE_METATYPE(SBs)

namespace {

// The hands' clock, in milliseconds. Every test function starts long after the last one's keys
// and clicks: their rests are over.
qint64 g_now = 1000000;

// The hands' clock running on by itself, five times as fast as the machine's: the rest after a
// key that closed a box passes in a fifth of its time.
struct RunningClock {
    QTimer timer;
    RunningClock()
    {
        QObject::connect(&timer, &QTimer::timeout, [] { g_now += 100; });
        timer.start(20);
    }
};

using kavtest::keyToTheKeyboard;

// Answers every lookup with a marker, so a re-translation is visible without a .qm file.
class MarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return QString::fromLatin1("%1:%2").arg(QLatin1String(context), QLatin1String(source));
    }
};

QLabel *iconLabel(CustomMsgBox &box)
{
    const auto labels = box.findChildren<QLabel *>();
    for (QLabel *l : labels) {
        if (l->size() == QSize(20, 18))
            return l;
    }
    return nullptr;
}

QPushButton *closeButton(CustomMsgBox &box)
{
    const auto buttons = box.findChildren<QPushButton *>();
    for (QPushButton *b : buttons) {
        if (!box.ButtonBox()->buttons().contains(b))
            return b;
    }
    return nullptr;
}

// A window with what an operator's hands may be on: a field with a commit of its own, one
// without, a read-only one, and a button to take the focus from them.
struct Desk {
    QWidget window;
    QLineEdit *committed = new QLineEdit(&window);
    QLineEdit *plain = new QLineEdit(&window);
    QLineEdit *readOnly = new QLineEdit(&window);
    QPushButton *button = new QPushButton(QStringLiteral("elsewhere"), &window);
    QDialog modal{&window};
    QMenu menu{&window};
    std::unique_ptr<OperatorHands::DragScope> drag;

    Desk()
    {
        OperatorHands::WatchFields();
        auto *column = new QVBoxLayout(&window);
        for (QWidget *w : {static_cast<QWidget *>(committed), static_cast<QWidget *>(plain),
                           static_cast<QWidget *>(readOnly), static_cast<QWidget *>(button)})
            column->addWidget(w);
        new EditCommit(committed);
        committed->setText(QStringLiteral("12"));
        readOnly->setReadOnly(true);
        menu.addAction(QStringLiteral("an item"));
        window.resize(300, 200);
    }

    // Puts the operator's hands on `what` (a row's name); `free` takes them off again.
    void Take(const QString &what)
    {
        if (what == QLatin1String("a mouse button held")) {
            QTest::mousePress(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              button->geometry().center());
        } else if (what == QLatin1String("a drag")) {
            drag = std::make_unique<OperatorHands::DragScope>();
        } else if (what == QLatin1String("a menu")) {
            menu.popup(window.mapToGlobal(QPoint(10, 10)));
        } else if (what == QLatin1String("another modal window")) {
            modal.open();
        } else if (what == QLatin1String("keys typed in a field")) {
            QTest::mouseClick(committed, Qt::LeftButton);
            QTest::keyClick(committed, Qt::Key_3);
        } else if (what == QLatin1String("a field clicked into, untouched")) {
            QTest::mouseClick(committed, Qt::LeftButton);
        } else if (what == QLatin1String("a field Tab reached, its text selected")) {
            button->setFocus();
            committed->setFocus(Qt::TabFocusReason);
            QVERIFY(committed->hasSelectedText());
        } else if (what == QLatin1String("a field of no commit of its own")) {
            QTest::mouseClick(plain, Qt::LeftButton);
        } else if (what == QLatin1String("keys typed in a field of no commit of its own")) {
            QTest::mouseClick(plain, Qt::LeftButton);
            QTest::keyClick(plain, Qt::Key_3);
        } else if (what == QLatin1String("a field the window focused")) {
            committed->setFocus(Qt::ActiveWindowFocusReason);
        } else if (what == QLatin1String("a field of no commit of its own, the window focused")) {
            plain->setFocus(Qt::ActiveWindowFocusReason);
        } else if (what == QLatin1String("a read-only field")) {
            QTest::mouseClick(readOnly, Qt::LeftButton);
        }
    }
    void Free(const QString &what)
    {
        if (what == QLatin1String("a mouse button held")) {
            QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                button->geometry().center());
        } else if (what == QLatin1String("a drag")) {
            drag.reset();
        } else if (what == QLatin1String("a menu")) {
            menu.close();
        } else if (what == QLatin1String("another modal window")) {
            modal.close();
        } else if (what == QLatin1String("keys typed in a field")) {
            QTest::keyClick(committed, Qt::Key_Return);
        } else {
            button->setFocus(Qt::TabFocusReason);
        }
    }
};

// A layer's two position fields, Hpos and Vpos, as a page has them (each with a commit of its
// own, the commits noted), and a button; shown, its window active.
struct PositionFields {
    QWidget window;
    QLineEdit *hpos;
    QLineEdit *vpos;
    QPushButton *button = new QPushButton(QStringLiteral("Reset"), &window);
    QStringList hposCommitted;
    QStringList vposCommitted;

    explicit PositionFields(const QString &hposText)
        : hpos(new QLineEdit(hposText, &window))
        , vpos(new QLineEdit(QStringLiteral("0"), &window))
    {
        auto *column = new QVBoxLayout(&window);
        for (QLineEdit *edit : {hpos, vpos}) {
            edit->setValidator(new QIntValidator(0, 99999, edit));
            column->addWidget(edit);
        }
        column->addWidget(button);
        QObject::connect(new EditCommit(hpos), &EditCommit::Committed, &window,
                         [this] { hposCommitted << hpos->text(); });
        QObject::connect(new EditCommit(vpos), &EditCommit::Committed, &window,
                         [this] { vposCommitted << vpos->text(); });
        OperatorHands::WatchFields();
        window.resize(400, 300);
        window.show();
        window.activateWindow();
    }

    // A click into `w` through the window, as a mouse's goes.
    void clickInto(QWidget *w)
    {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          w->mapTo(&window, QPoint(4, w->height() / 2)));
    }
};

} // namespace

class TestCustomMsgBox : public QObject
{
    Q_OBJECT
private slots:
    // The operator's hands are looked at on a clock of the test's own, which moves only when a
    // test moves it: a loaded machine's pauses count for nothing.
    void init()
    {
        CustomMsgBox::SetResponder({});
        g_now += 100 * OperatorHands::kStillMs;
        OperatorHands::SetClock([] { return g_now; });
    }
    void cleanup()
    {
        CustomMsgBox::SetResponder({});
        OperatorHands::SetClock({});
    }

    void responderPicksResult_data()
    {
        QTest::addColumn<SBs>("buttons");
        QTest::addColumn<SB>("answer");
        QTest::addColumn<int>("result");
        const SBs okCancel = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
        QTest::newRow("ok") << okCancel << SB(QDialogButtonBox::Ok) << 0x400;
        QTest::newRow("cancel") << okCancel << SB(QDialogButtonBox::Cancel) << 0x400000;
        QTest::newRow("closed") << okCancel << SB(QDialogButtonBox::NoButton) << 0;
        QTest::newRow("yes") << SBs(QDialogButtonBox::Yes | QDialogButtonBox::No)
                             << SB(QDialogButtonBox::Yes) << 0x4000;
        QTest::newRow("button the box lacks") << SBs(QDialogButtonBox::Ok)
                                              << SB(QDialogButtonBox::Cancel) << 0;
    }

    void responderPicksResult()
    {
        QFETCH(SBs, buttons);
        QFETCH(SB, answer);
        QFETCH(int, result);
        QString seenTitle, seenText;
        CustomMsgBox::SetResponder([&](const CustomMsgBox &box) {
            seenTitle = box.Title();
            seenText = box.Text();
            return answer;
        });
        CustomMsgBox box(nullptr, "Tips", "Clear All presets ?", buttons, QDialogButtonBox::Ok);
        QCOMPARE(box.exec(), result);
        QCOMPARE(seenTitle, QString("Tips"));
        QCOMPARE(seenText, QString("Clear All presets ?"));
        QVERIFY(!box.isVisible());
    }

    // A device's messages, told in one go (as one reply's dispatch would), then told from
    // inside the first box (replies taken in while it is open), then, once every box is
    // closed, the first text once more.
    void laterMessages_data()
    {
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QStringList>("toldWhileOpen");
        QTest::addColumn<bool>("again");
        QTest::addColumn<QStringList>("shown");
        const QString a = QStringLiteral("loading preset fail -3");
        const QString b = QStringLiteral("Could not open file");
        QStringList burst;
        for (int i = 0; i < 50; ++i)
            burst << a;
        QTest::newRow("a burst of one text") << burst << QStringList{} << false << QStringList{a};
        QTest::newRow("two texts in turn") << QStringList{a, b, a, b, a} << QStringList{} << false << QStringList{a, b};
        QTest::newRow("told again while its box is open")
            << QStringList{a} << QStringList{a, b, a, b} << false << QStringList{a, b};
        QTest::newRow("told while another waits") << QStringList{a, b} << QStringList{b, a} << false
                                                  << QStringList{a, b};
        QTest::newRow("told again once closed") << QStringList{a, a} << QStringList{} << true << QStringList{a, a};
    }

    void laterMessages()
    {
        QFETCH(QStringList, told);
        QFETCH(QStringList, toldWhileOpen);
        QFETCH(bool, again);
        QFETCH(QStringList, shown);
        QWidget page;
        QStringList boxes;
        bool parentIsPage = true;
        CustomMsgBox::SetResponder([&](const CustomMsgBox &box) {
            boxes << box.Title() + QLatin1Char('|') + box.Text();
            parentIsPage = parentIsPage && box.parentWidget() == &page && box.Buttons() == QDialogButtonBox::Ok;
            if (boxes.size() == 1) {
                for (const QString &t : qAsConst(toldWhileOpen))
                    CustomMsgBox::TellLater(&page, t);
            }
            return QDialogButtonBox::Ok;
        });
        for (const QString &t : qAsConst(told))
            CustomMsgBox::TellLater(&page, t);
        // Nothing is shown inside the call that tells.
        QCOMPARE(boxes, QStringList{});

        QStringList expected;
        for (const QString &t : qAsConst(shown))
            expected << QStringLiteral("Tips|") + t;
        const int first = expected.size() - (again ? 1 : 0);
        QTRY_COMPARE_WITH_TIMEOUT(boxes, expected.mid(0, first), kavtest::kEventuallyMs);
        if (again) {
            CustomMsgBox::TellLater(&page, told.first());
            QTRY_COMPARE_WITH_TIMEOUT(boxes, expected, kavtest::kEventuallyMs);
        }
        QCoreApplication::processEvents();
        QCOMPARE(boxes, expected);
        QVERIFY(parentIsPage);
    }

    // A page gone before its message's turn takes the message with it; the others still come.
    void laterMessageOfAPageGone()
    {
        QStringList boxes;
        CustomMsgBox::SetResponder([&](const CustomMsgBox &box) {
            boxes << box.Text();
            return QDialogButtonBox::Ok;
        });
        QWidget stays;
        auto *goes = new QWidget;
        CustomMsgBox::TellLater(goes, QStringLiteral("one"));
        CustomMsgBox::TellLater(&stays, QStringLiteral("two"));
        delete goes;
        // Its text no longer counts as waiting.
        CustomMsgBox::TellLater(&stays, QStringLiteral("one"));
        QTRY_COMPARE_WITH_TIMEOUT(boxes, (QStringList{"two", "one"}), kavtest::kEventuallyMs);
        QCoreApplication::processEvents();
        QCOMPARE(boxes, (QStringList{"two", "one"}));
    }

    // A composed message is written when its box opens: what was added to it until then is
    // in it, what comes while its box is open is not; an empty one shows nothing. It waits its
    // turn behind the boxes told before it.
    void composedLaterMessage()
    {
        QWidget page;
        QStringList items;
        QStringList boxes;
        auto compose = [&items] {
            const QString text = items.join(QLatin1Char(','));
            items.clear();
            return text;
        };
        CustomMsgBox::SetResponder([&](const CustomMsgBox &box) {
            boxes << box.Text();
            if (box.Text() == QLatin1String("x,y"))
                items << QStringLiteral("z");
            return QDialogButtonBox::Ok;
        });
        CustomMsgBox::TellLater(&page, QStringLiteral("first"));
        CustomMsgBox::TellLater(&page, compose);
        items << QStringLiteral("x");
        CustomMsgBox::TellLater(&page, QStringLiteral("second"));
        items << QStringLiteral("y");
        QCOMPARE(boxes, QStringList{});
        QTRY_COMPARE_WITH_TIMEOUT(boxes, (QStringList{"first", "x,y", "second"}), kavtest::kEventuallyMs);
        CustomMsgBox::TellLater(&page, compose);
        CustomMsgBox::TellLater(&page, compose); // nothing left for it by its turn
        QTRY_COMPARE_WITH_TIMEOUT(boxes, (QStringList{"first", "x,y", "second", "z"}), kavtest::kEventuallyMs);
        QCoreApplication::processEvents();
        QCOMPARE(boxes.size(), 4);
    }

    // Without a responder the box runs modally, once the telling call has returned, and is
    // gone once answered.
    void laterMessageRunsModally()
    {
        QWidget page;
        QStringList seen;
        QTimer answerer;
        connect(&answerer, &QTimer::timeout, &page, [&] {
            const auto boxes = page.findChildren<CustomMsgBox *>();
            for (CustomMsgBox *box : boxes) {
                if (box->isVisible()) {
                    seen << box->Text();
                    box->ButtonBox()->button(QDialogButtonBox::Ok)->click();
                }
            }
        });
        answerer.start(10);
        CustomMsgBox::TellLater(&page, QStringLiteral("Could not open file"));
        CustomMsgBox::TellLater(&page, QStringLiteral("Could not open file"));
        QVERIFY(page.findChildren<CustomMsgBox *>().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(seen, QStringList{"Could not open file"}, kavtest::kEventuallyMs);
        QTRY_VERIFY_WITH_TIMEOUT(page.findChildren<CustomMsgBox *>().isEmpty(), kavtest::kEventuallyMs);
    }

    // A message that comes while the operator's hands are on something a box would break
    // waits until they are free, told later or now alike, however long they rest; once free
    // and rested it shows, and the box is closed at once. Typed text holds it only while the
    // hands work: once they have rested 10 s, the box opens over it. What holds no hands lets
    // it show once they rest.
    void messageWaitsForTheOperatorsHands_data()
    {
        QTest::addColumn<QString>("hands");
        QTest::addColumn<bool>("later");
        QTest::addColumn<bool>("waits");
        QTest::addColumn<int>("holdsForMs"); // how long a rest it holds the box through; -1: any
        const QStringList busy{"a mouse button held", "a drag", "a menu", "another modal window",
                               "keys typed in a field",
                               "keys typed in a field of no commit of its own"};
        for (const QString &hands : busy) {
            const int holds = hands.startsWith(QLatin1String("keys typed")) ? 10000 : -1;
            QTest::newRow(qPrintable(hands + ", told later")) << hands << true << true << holds;
            QTest::newRow(qPrintable(hands + ", told now")) << hands << false << true << holds;
        }
        const QStringList free{"a field clicked into, untouched",
                               "a field Tab reached, its text selected",
                               "a field of no commit of its own",
                               "a field the window focused",
                               "a field of no commit of its own, the window focused",
                               "a read-only field", "nothing"};
        for (const QString &hands : free)
            QTest::newRow(qPrintable(hands)) << hands << true << false << -1;
    }

    void messageWaitsForTheOperatorsHands()
    {
        QFETCH(QString, hands);
        QFETCH(bool, later);
        QFETCH(bool, waits);
        QFETCH(int, holdsForMs);
        Desk desk;
        desk.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&desk.window));
        QStringList boxes;
        QStringList heldWhenShown;
        CustomMsgBox::SetResponder([&](const CustomMsgBox &box) {
            boxes << box.Text();
            if (const char *holding = OperatorHands::Holding())
                heldWhenShown << QString::fromLatin1(holding);
            return QDialogButtonBox::Ok;
        });
        desk.Take(hands);
        // The keys and clicks are handled: what follows is told on the console's own.
        QCoreApplication::processEvents();
        // The hands rest: what holds them is what they are on, not their last key or click.
        g_now += OperatorHands::kStillMs;
        QCOMPARE(OperatorHands::Busy(), waits);
        const QString text = QStringLiteral("The processor did not confirm the change.");
        if (later)
            CustomMsgBox::TellLater(&desk.window, text);
        else
            CustomMsgBox::Tell(&desk.window, text);
        if (waits) {
            // Looked at again and again meanwhile.
            QTest::qWait(3 * OperatorHands::kRecheckMs);
            g_now += holdsForMs < 0 ? 30 * OperatorHands::kStillMs
                                    : holdsForMs - 1 - OperatorHands::kStillMs;
            QTest::qWait(3 * OperatorHands::kRecheckMs);
            QCOMPARE(boxes, QStringList());
            if (holdsForMs < 0) {
                desk.Free(hands);
                g_now += OperatorHands::kStillMs;
            } else {
                g_now += 1;
            }
        }
        QTRY_COMPARE_WITH_TIMEOUT(boxes, QStringList{text}, kavtest::kEventuallyMs);
        QCOMPARE(heldWhenShown, QStringList());
    }

    // A field holds a message back while it holds typed text not committed and the operator
    // works on it (rests less than 10 s): from its first key until its edit is committed
    // (Return) or the field is left (Tab, a click into another field or on a button). A box then
    // opens once the hands have rested. The operator's steps on two position fields of a page, Hpos and Vpos, and a
    // button; the message is then due at once. The clock stands still unless a step moves it.
    void aFieldHoldsTheBoxWhileItHoldsTypedText_data()
    {
        // Steps: c a click into Hpos, v into Vpos, b on the button; a digit typed where the
        // focus is, x Backspace, R Return, T Tab, A Ctrl+A; + the clock moves on 2 s.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("held"); // by typed text, until Return
        QTest::newRow("typed, Return: the cursor rests in the field") << "c333R" << false;
        QTest::newRow("typed, Tab: the cursor rests in the next field") << "c333T" << false;
        QTest::newRow("typed, Return, a click into the next field") << "c333Rv" << false;
        QTest::newRow("typed, a click into the next field") << "c333v" << false;
        QTest::newRow("typed, a click on a button") << "c333b" << false;
        QTest::newRow("typed, a click into the next field and back") << "c333vc" << false;
        QTest::newRow("a click into a field, nothing typed") << "v" << false;
        QTest::newRow("Tab into a field, nothing typed") << "cT" << false;
        QTest::newRow("all selected, nothing typed") << "cA" << false;
        QTest::newRow("typed, nothing more") << "c333" << true;
        QTest::newRow("typed, Backspace") << "c3x" << true;
        QTest::newRow("typed, a pause, typed again") << "c33+3" << true;
        QTest::newRow("Tab into a field, typed") << "cT7" << true;
    }

    void aFieldHoldsTheBoxWhileItHoldsTypedText()
    {
        QFETCH(QString, steps);
        QFETCH(bool, held);
        PositionFields fields(QStringLiteral("300"));
        QWidget &window = fields.window;
        QLineEdit *hpos = fields.hpos;
        QLineEdit *vpos = fields.vpos;
        QPushButton *button = fields.button;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (const QChar step : steps) {
            switch (step.unicode()) {
            case 'c': QTest::mouseClick(hpos, Qt::LeftButton); break;
            case 'v': QTest::mouseClick(vpos, Qt::LeftButton); break;
            case 'b': QTest::mouseClick(button, Qt::LeftButton); break;
            case '+': g_now += 2000; break;
            case 'A':
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                break;
            default: {
                const Qt::Key key = step == QLatin1Char('x')   ? Qt::Key_Backspace
                                  : step == QLatin1Char('R') ? Qt::Key_Return
                                  : step == QLatin1Char('T') ? Qt::Key_Tab
                                                             : Qt::Key(step.unicode());
                QTest::keyClick(QApplication::focusWidget(), key);
                break;
            }
            }
        }
        QStringList boxes;
        CustomMsgBox::SetResponder([&boxes](const CustomMsgBox &box) {
            boxes << box.Text();
            return QDialogButtonBox::Ok;
        });
        const QString text = QStringLiteral("The processor did not confirm the change.");
        // Told on the console's own, once the last key is handled.
        QCoreApplication::processEvents();
        CustomMsgBox::TellLater(&window, text);
        // Looked at again and again meanwhile: not before the hands have rested.
        QTest::qWait(3 * OperatorHands::kRecheckMs);
        g_now += OperatorHands::kStillMs - 1;
        QTest::qWait(3 * OperatorHands::kRecheckMs);
        QCOMPARE(boxes, QStringList());
        g_now += 1;
        if (held) {
            QTest::qWait(3 * OperatorHands::kRecheckMs);
            g_now += OperatorHands::kTypedStillMs - OperatorHands::kStillMs - 1;
            QTest::qWait(3 * OperatorHands::kRecheckMs);
            QCOMPARE(boxes, QStringList());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            g_now += OperatorHands::kStillMs;
        }
        QTRY_COMPARE_WITH_TIMEOUT(boxes, QStringList{text}, kavtest::kEventuallyMs);
    }

    // The operator types one value after another into Hpos, as in front of a processor: a
    // click into the field, all selected, "1", a pause of a second, "2", a pause of four (the
    // value meant is 1280), "8", "0", Return; all selected, the next value "3", "0", a pause
    // of three, "0", Return. A notice is due at one moment of it. Whenever it is due, its box
    // opens only once the last value is committed and the hands have rested (2 s after the
    // last Return), or at once when it comes later; the field is never committed but by
    // Return, no key meant for it goes into the box, and the keyboard is the field's again
    // once the box is closed. The keys go where the keyboard is, as a keyboard's do; the
    // clock moves from one step to the next, the kit given time to look at each.
    void theHandsRule_data()
    {
        QTest::addColumn<qint64>("due");
        QTest::addColumn<qint64>("opens");
        QTest::addColumn<QString>("fieldAfter");
        QTest::addColumn<QStringList>("sent");
        // The rest a box waits for is 2 s, written out: every other row adds the constant.
        const qint64 rested = 11200 + 2000;
        const QStringList sent{QStringLiteral("1280"), QStringLiteral("300")};
        const QString field = QStringLiteral("300");
        QTest::newRow("after the click, before the first key") << qint64(50) << rested << field
                                                               << sent;
        QTest::newRow("after \"1\"") << qint64(700) << rested << field << sent;
        QTest::newRow("in the pause after \"2\"") << qint64(3000) << rested << field << sent;
        QTest::newRow("after \"80\"") << qint64(5900) << rested << field << sent;
        QTest::newRow("just after Return") << qint64(6210) << rested << field << sent;
        QTest::newRow("as the next value is begun") << qint64(7400) << rested << field << sent;
        QTest::newRow("in the pause within the next value") << qint64(9000) << rested << field
                                                            << sent;
        QTest::newRow("just after the last Return") << qint64(11210) << rested << field << sent;
        QTest::newRow("once the hands have rested") << qint64(15000) << qint64(15000) << field
                                                    << sent;
    }

    void theHandsRule()
    {
        QFETCH(qint64, due);
        QFETCH(qint64, opens);
        QFETCH(QString, fieldAfter);
        QFETCH(QStringList, sent);
        PositionFields fields(QStringLiteral("0"));
        QWidget &window = fields.window;
        QLineEdit *hpos = fields.hpos;
        const QStringList &committed = fields.hposCommitted;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const qint64 t0 = g_now;

        // The steps on the clock; each but the keys is given three looks of the kit.
        struct Step {
            qint64 at;
            std::function<void()> run;
            bool look;
        };
        QVector<Step> script;
        const auto key = [&script](qint64 at, Qt::Key k, Qt::KeyboardModifiers m = {}) {
            script.append({at, [k, m] { keyToTheKeyboard(k, m); }, false});
        };
        script.append({0, [&fields, hpos] { fields.clickInto(hpos); }, false});
        key(100, Qt::Key_A, Qt::ControlModifier);
        key(200, Qt::Key_1);
        key(1200, Qt::Key_2);
        key(5200, Qt::Key_8);
        key(5700, Qt::Key_0);
        key(6200, Qt::Key_Return);
        key(6700, Qt::Key_A, Qt::ControlModifier);
        key(7200, Qt::Key_3);
        key(7700, Qt::Key_0);
        key(10700, Qt::Key_0);
        key(11200, Qt::Key_Return);
        const QString notice = QStringLiteral("The processor did not confirm the change.");
        script.append({due, [&window, &notice] { CustomMsgBox::TellLater(&window, notice); },
                       true});
        // A look just before each step and at the moment the box may open.
        for (int i = 0, n = script.size(); i < n; ++i)
            script.append({script.at(i).at - 1, [] {}, true});
        script.append({opens - 1, [] {}, true});
        script.append({opens, [] {}, true});
        std::stable_sort(script.begin(), script.end(),
                         [](const Step &a, const Step &b) { return a.at < b.at; });

        // Driven from a timer, which runs inside a box's loop as anywhere else.
        qint64 openedAt = -1;
        int boxes = 0;
        QPointer<QWidget> open;
        QWidget *keyboardAfter = nullptr;
        bool closedByReturn = false;
        int next = 0;
        QElapsedTimer real;
        real.start();
        qint64 stepDone = 0;
        QTimer operatorsHands;
        connect(&operatorsHands, &QTimer::timeout, &window, [&] {
            QWidget *box = kavtest::BoxCloser::OpenBox();
            if (box && box != open) {
                open = box;
                ++boxes;
                if (openedAt < 0)
                    openedAt = g_now - t0;
                // Read, then closed as the operator closes it, with the keyboard.
                g_now += OperatorHands::kReadMs;
                QTimer::singleShot(3 * OperatorHands::kRecheckMs, &window, [&] {
                    keyToTheKeyboard(Qt::Key_Return);
                    closedByReturn = !kavtest::BoxCloser::OpenBox();
                    if (open)
                        qobject_cast<QDialog *>(open.data())->done(0);
                });
            }
            if (!box && open.isNull() && boxes > 0 && !keyboardAfter)
                keyboardAfter = QApplication::focusWidget();
            if (next >= script.size() || real.elapsed() < stepDone)
                return;
            const Step &step = script.at(next++);
            g_now = t0 + step.at;
            step.run();
            stepDone = real.elapsed() + (step.look ? 3 * OperatorHands::kRecheckMs : 0);
        });
        operatorsHands.start(10);
        const auto state = [&] {
            const QWidget *keys = QApplication::focusWidget();
            return QStringLiteral("steps %1 of %2, boxes %3, opened at %4, sent %5, the keyboard "
                                  "on %6")
                .arg(next)
                .arg(script.size())
                .arg(boxes)
                .arg(openedAt)
                .arg(committed.join(QLatin1Char(',')))
                .arg(QLatin1String(keys ? keys->metaObject()->className() : "nothing"));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(next >= script.size() && boxes > 0 && keyboardAfter,
                                  qPrintable(state()), kavtest::kEventuallyMs);
        QCOMPARE(openedAt, opens);
        QCOMPARE(boxes, 1);
        QVERIFY2(closedByReturn, "the box did not have the keyboard");
        QCOMPARE(committed, sent);
        QCOMPARE(hpos->text(), fieldAfter);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), hpos, kavtest::kEventuallyMs);
    }

    // A box the console opens on its own (a notice due once the hands rested) is read first:
    // the operator, who has not seen it, goes on in the window beneath for its first second
    // (1000 ms on the hands' clock) and for as long as the keys go on without a second's rest:
    // a click into Hpos, "1280" and Return reach Hpos and commit it there, not Vpos, which had
    // the keyboard before; Return, Escape or a click on its OK leave the box open. Once read it
    // takes the keyboard, one Return closes it, and the keyboard is the field's again.
    void aBoxOpenedOnItsOwnIsReadFirst_data()
    {
        // Steps on the hands' clock from the moment the box shows: c a click into Hpos, A
        // Ctrl+A, a digit, R Return, E Escape, O a click on the box's OK.
        QTest::addColumn<QList<int>>("at");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("hposSent");
        QTest::addColumn<QString>("keyboardAfter");
        const QStringList sent{QStringLiteral("1280")};
        QTest::newRow("a click into Hpos, 1280 and Return")
            << QList<int>{300, 350, 400, 450, 500, 550, 600} << "cA1280R" << sent << "hpos";
        QTest::newRow("a click into Hpos, 1280 and Return typed on past its first second")
            << QList<int>{300, 350, 900, 1500, 2100, 2700, 3300} << "cA1280R" << sent
            << "hpos";
        QTest::newRow("Return") << QList<int>{300} << "R" << QStringList() << "vpos";
        QTest::newRow("Escape") << QList<int>{300} << "E" << QStringList() << "vpos";
        QTest::newRow("a click on its OK") << QList<int>{300} << "O" << QStringList() << "vpos";
    }

    void aBoxOpenedOnItsOwnIsReadFirst()
    {
        QFETCH(QList<int>, at);
        QFETCH(QString, steps);
        QFETCH(QStringList, hposSent);
        QFETCH(QString, keyboardAfter);
        PositionFields fields(QStringLiteral("300"));
        QWidget &window = fields.window;
        QLineEdit *hpos = fields.hpos;
        QLineEdit *vpos = fields.vpos;
        const QStringList &hposCommitted = fields.hposCommitted;
        const QStringList &vposCommitted = fields.vposCommitted;
        const auto clickInto = [&fields](QWidget *w) { fields.clickInto(w); };
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The operator's last value, in Vpos, committed; then the hands rest.
        clickInto(vpos);
        keyToTheKeyboard(Qt::Key_A, Qt::ControlModifier);
        keyToTheKeyboard(Qt::Key_5);
        keyToTheKeyboard(Qt::Key_Return);
        QCOMPARE(vposCommitted, QStringList{QStringLiteral("5")});
        QCoreApplication::processEvents();
        g_now += OperatorHands::kStillMs;

        QStringList log;
        qint64 t0 = -1;
        int next = 0;
        bool read = false;
        bool closedByReturn = false;
        QPointer<QWidget> box;
        QTimer hands;
        connect(&hands, &QTimer::timeout, &window, [&] {
            QWidget *open = kavtest::BoxCloser::OpenBox();
            if (!box && open) {
                box = open;
                t0 = g_now;
            }
            if (!box || read)
                return;
            if (!open) {
                log << QStringLiteral("the box went at step %1").arg(next);
                read = true;
                return;
            }
            if (next < steps.size()) {
                g_now = t0 + at.at(next);
                const QChar step = steps.at(next++);
                switch (step.unicode()) {
                case 'c': clickInto(hpos); break;
                case 'A': keyToTheKeyboard(Qt::Key_A, Qt::ControlModifier); break;
                case 'R': keyToTheKeyboard(Qt::Key_Return); break;
                case 'E': keyToTheKeyboard(Qt::Key_Escape); break;
                case 'O': {
                    auto *buttons = open->findChild<QDialogButtonBox *>();
                    QWidget *ok = buttons->button(QDialogButtonBox::Ok);
                    QTest::mouseClick(open->windowHandle(), Qt::LeftButton, {},
                                      ok->mapTo(open, ok->rect().center()));
                    break;
                }
                default: keyToTheKeyboard(Qt::Key(step.unicode())); break;
                }
                return;
            }
            // Read: a second with the hands still. It takes the keyboard and goes with Return.
            if (!open->isModal()) {
                g_now = t0 + at.last() + 1000;
                return;
            }
            if (QGuiApplication::focusWindow() == open->windowHandle()) {
                read = true;
                keyToTheKeyboard(Qt::Key_Return);
                closedByReturn = !kavtest::BoxCloser::OpenBox();
                if (!closedByReturn)
                    qobject_cast<QDialog *>(open)->done(0);
            }
        });
        hands.start(30);
        CustomMsgBox::TellLater(&window,
                                QStringLiteral("The processor did not confirm the change."));
        QTRY_VERIFY_WITH_TIMEOUT(read && !kavtest::BoxCloser::OpenBox(), kavtest::kEventuallyMs);
        QCOMPARE(log, QStringList());
        QVERIFY2(closedByReturn, "the box, read, did not take Return");
        QCOMPARE(hposCommitted, hposSent);
        QCOMPARE(vposCommitted, QStringList{QStringLiteral("5")});
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(),
                                  keyboardAfter == QLatin1String("hpos") ? hpos : vpos,
                                  kavtest::kEventuallyMs);
    }

    // Typed text holds a box only while the hands work on it: left alone 10 s, the box opens
    // over it, and the field keeps its text, cursor and selection, commits nothing, and has the
    // keyboard again once the box is closed; its Return then commits it once.
    void aLongRestOpensTheBoxOverTypedText()
    {
        Desk desk;
        desk.window.show();
        desk.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&desk.window));
        QStringList committed;
        QLineEdit *field = desk.committed;
        connect(field->findChild<EditCommit *>(), &EditCommit::Committed, &desk.window,
                [&committed, field] { committed << field->text(); });
        QTest::mouseClick(desk.window.windowHandle(), Qt::LeftButton, {},
                          field->mapTo(&desk.window, QPoint(4, field->height() / 2)));
        keyToTheKeyboard(Qt::Key_End);
        for (Qt::Key k : {Qt::Key_3, Qt::Key_4, Qt::Key_5})
            keyToTheKeyboard(k);
        keyToTheKeyboard(Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(field->text(), QStringLiteral("12345"));
        QCOMPARE(field->selectedText(), QStringLiteral("5"));
        QCoreApplication::processEvents();
        const qint64 typedAt = g_now;

        bool closedByReturn = false;
        bool tookKeyboard = false;
        QTimer operatorsHands;
        connect(&operatorsHands, &QTimer::timeout, &desk.window, [&] {
            QWidget *open = kavtest::BoxCloser::OpenBox();
            if (!open || closedByReturn)
                return;
            if (!open->isModal()) {
                g_now += OperatorHands::kReadMs;
                return;
            }
            if (QGuiApplication::focusWindow() != open->windowHandle())
                return;
            tookKeyboard = true;
            keyToTheKeyboard(Qt::Key_Return);
            closedByReturn = !kavtest::BoxCloser::OpenBox();
            if (!closedByReturn)
                qobject_cast<QDialog *>(open)->done(0);
        });
        CustomMsgBox::TellLater(&desk.window,
                                QStringLiteral("The processor did not confirm the change."));
        QTest::qWait(3 * OperatorHands::kRecheckMs);
        g_now = typedAt + 10000 - 1;
        QTest::qWait(3 * OperatorHands::kRecheckMs);
        QVERIFY(!kavtest::BoxCloser::OpenBox());
        operatorsHands.start(30);
        g_now = typedAt + 10000;
        QTRY_VERIFY_WITH_TIMEOUT(closedByReturn || (tookKeyboard && !kavtest::BoxCloser::OpenBox()),
                                 kavtest::kEventuallyMs);
        QVERIFY2(closedByReturn, "the box did not take Return");
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), field, kavtest::kEventuallyMs);
        QCOMPARE(committed, QStringList());
        QCOMPARE(field->text(), QStringLiteral("12345"));
        QCOMPARE(field->selectedText(), QStringLiteral("5"));
        QCOMPARE(field->cursorPosition(), 4);
        keyToTheKeyboard(Qt::Key_Return);
        QCOMPARE(committed, QStringList{QStringLiteral("12345")});
    }

    // A click anywhere in the window outside the field being edited leaves it, as a click into
    // another field does: the window's empty background, a label, a button that takes no focus
    // commit the field, and the box it held opens once the hands rest. A click in the field
    // itself, a menu opened and closed, or another window taking the keyboard leave it as it is.
    void aClickOutsideTheFieldCommitsIt_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("commits");
        QTest::newRow("the window's empty background") << "background" << true;
        QTest::newRow("a label") << "label" << true;
        QTest::newRow("a button that takes no focus") << "flat button" << true;
        QTest::newRow("the field itself") << "field" << false;
        QTest::newRow("a menu opened and closed") << "menu" << false;
        QTest::newRow("another window taking the keyboard and giving it back") << "window"
                                                                               << false;
    }

    void aClickOutsideTheFieldCommitsIt()
    {
        QFETCH(QString, where);
        QFETCH(bool, commits);
        Desk desk;
        auto *label = new QLabel(QStringLiteral("Hpos"), &desk.window);
        auto *flat = new QPushButton(QStringLiteral("LAYER"), &desk.window);
        flat->setFocusPolicy(Qt::NoFocus);
        desk.window.layout()->addWidget(label);
        desk.window.layout()->addWidget(flat);
        static_cast<QVBoxLayout *>(desk.window.layout())->addStretch();
        desk.window.resize(300, 400);
        desk.window.show();
        desk.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&desk.window));
        QStringList committed;
        QLineEdit *field = desk.committed;
        connect(field->findChild<EditCommit *>(), &EditCommit::Committed, &desk.window,
                [&committed, field] { committed << field->text(); });
        const auto click = [&desk](QWidget *w, QPoint at) {
            QTest::mouseClick(desk.window.windowHandle(), Qt::LeftButton, {},
                              w->mapTo(&desk.window, at));
        };
        click(field, QPoint(4, field->height() / 2));
        keyToTheKeyboard(Qt::Key_End);
        keyToTheKeyboard(Qt::Key_3);
        if (where == QLatin1String("background")) {
            click(&desk.window, QPoint(150, 390));
        } else if (where == QLatin1String("label")) {
            click(label, label->rect().center());
        } else if (where == QLatin1String("flat button")) {
            click(flat, flat->rect().center());
        } else if (where == QLatin1String("field")) {
            click(field, field->rect().center());
        } else if (where == QLatin1String("menu")) {
            desk.menu.popup(desk.window.mapToGlobal(QPoint(10, 10)));
            QTRY_VERIFY_WITH_TIMEOUT(desk.menu.isVisible(), kavtest::kEventuallyMs);
            desk.menu.close();
        } else {
            QWidget other;
            other.setWindowFlag(Qt::Dialog);
            other.show();
            other.activateWindow();
            QTRY_VERIFY_WITH_TIMEOUT(!field->hasFocus(), kavtest::kEventuallyMs);
            other.close();
            desk.window.activateWindow();
        }
        QCoreApplication::processEvents();
        QCOMPARE(committed, commits ? QStringList{QStringLiteral("123")} : QStringList());
        // Left, or the window's focus still, to have the keyboard again with its window.
        QCOMPARE(desk.window.focusWidget() == field, !commits);
        QCOMPARE(field->text(), QStringLiteral("123"));

        QStringList boxes;
        CustomMsgBox::SetResponder([&boxes](const CustomMsgBox &box) {
            boxes << box.Text();
            return QDialogButtonBox::Ok;
        });
        CustomMsgBox::TellLater(&desk.window, QStringLiteral("told"));
        g_now += OperatorHands::kStillMs;
        if (commits) {
            QTRY_COMPARE_WITH_TIMEOUT(boxes, QStringList{QStringLiteral("told")},
                                      kavtest::kEventuallyMs);
        } else {
            QTest::qWait(3 * OperatorHands::kRecheckMs);
            QCOMPARE(boxes, QStringList());
        }
    }

    // Leaving a field commits it and ends its typed text; a message told in answer to that very
    // key or click opens at once, as a question does (it is what the operator waits for), and so
    // does one a refresh carries in answer to it, once the call that told it has returned; one
    // told from a timer waits for the rest.
    void aMessageAnsweringTheOperatorOpensAtOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("told in answer to the click") << "tell" << true;
        QTest::newRow("told later, in answer to the click") << "tell later" << true;
        QTest::newRow("told from a timer just after it") << "timer" << false;
    }

    void aMessageAnsweringTheOperatorOpensAtOnce()
    {
        QFETCH(QString, how);
        QFETCH(bool, atOnce);
        Desk desk;
        desk.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&desk.window));
        QStringList boxes;
        CustomMsgBox::SetResponder([&boxes](const CustomMsgBox &box) {
            boxes << box.Text();
            return QDialogButtonBox::Ok;
        });
        const QString text = QStringLiteral("The caption will be still");
        connect(desk.button, &QPushButton::clicked, &desk.window, [&] {
            if (how == QLatin1String("tell"))
                CustomMsgBox::Tell(&desk.window, text);
            else if (how == QLatin1String("tell later"))
                CustomMsgBox::TellLater(&desk.window, text);
            else
                QTimer::singleShot(0, &desk.window,
                                   [&] { CustomMsgBox::Tell(&desk.window, text); });
        });
        desk.Take(QStringLiteral("keys typed in a field"));
        QTest::mouseClick(desk.button, Qt::LeftButton);
        if (how == QLatin1String("tell")) {
            QCOMPARE(boxes, QStringList{text});
            return;
        }
        // Not inside the call that told it.
        QCOMPARE(boxes, QStringList());
        QTest::qWait(3 * OperatorHands::kRecheckMs);
        QCOMPARE(boxes, atOnce ? QStringList{text} : QStringList());
        g_now += OperatorHands::kStillMs;
        QTRY_COMPARE_WITH_TIMEOUT(boxes, QStringList{text}, kavtest::kEventuallyMs);
    }

    // A message told now while another waits its turn waits behind it, whatever holds the
    // hands: the messages come in the order told.
    void tellWaitsWhileAMessageWaitsItsTurn()
    {
        QWidget page;
        QStringList boxes;
        CustomMsgBox::SetResponder([&boxes](const CustomMsgBox &box) {
            boxes << box.Text();
            return QDialogButtonBox::Ok;
        });
        CustomMsgBox::TellLater(&page, QStringLiteral("told first"));
        CustomMsgBox::Tell(&page, QStringLiteral("told now, second"));
        QCOMPARE(boxes, QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(boxes, (QStringList{"told first", "told now, second"}),
                                  kavtest::kEventuallyMs);
    }

    // A notice's key: one told with the key of a message waiting or open adds nothing, whatever
    // its text; with another key, or once the box of its key has closed, it comes.
    void aNoticesKey_data()
    {
        QTest::addColumn<QString>("secondKey");
        QTest::addColumn<bool>("whileOpen");
        QTest::addColumn<bool>("afterClosed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("the same key, waiting") << "R3555-1 1" << false << false
                                               << QStringList{"first"};
        QTest::newRow("the same key, its box open") << "R3555-1 1" << true << false
                                                    << QStringList{"first"};
        QTest::newRow("the same key, its box closed") << "R3555-1 1" << false << true
                                                      << QStringList{"first", "second"};
        QTest::newRow("another processor's key") << "R3555-2 1" << false << false
                                                 << QStringList{"first", "second"};
        QTest::newRow("another notice's key") << "R3555-1 2" << false << false
                                              << QStringList{"first", "second"};
    }

    void aNoticesKey()
    {
        QFETCH(QString, secondKey);
        QFETCH(bool, whileOpen);
        QFETCH(bool, afterClosed);
        QFETCH(QStringList, shown);
        QWidget page;
        QStringList boxes;
        const auto notice = [](const QString &key, const QString &text) {
            CustomMsgBox::Notice told;
            told.key = key;
            told.compose = [text] { return text; };
            return told;
        };
        const auto second = [&] {
            CustomMsgBox::TellLater(&page, notice(secondKey, QStringLiteral("second")));
        };
        CustomMsgBox::SetResponder([&](const CustomMsgBox &box) {
            boxes << box.Text();
            if (whileOpen && boxes.size() == 1)
                second();
            return QDialogButtonBox::Ok;
        });
        CustomMsgBox::TellLater(&page,
                                notice(QStringLiteral("R3555-1 1"), QStringLiteral("first")));
        if (!whileOpen && !afterClosed)
            second();
        if (afterClosed) {
            QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 1, kavtest::kEventuallyMs);
            second();
        }
        QTRY_COMPARE_WITH_TIMEOUT(boxes, shown, kavtest::kEventuallyMs);
        QTest::qWait(3 * OperatorHands::kRecheckMs);
        QCOMPARE(boxes, shown);
    }

    // Every plug-in carries its own copy of the kit: the messages of two copies wait in one
    // queue, shown one after another in the order told, and a text waiting in one copy's turn
    // adds nothing when the other tells it.
    void oneQueueForEveryCopyOfTheKit()
    {
        QLibrary second(QStringLiteral(KAV_SECOND_KIT));
        using Tell = void (*)(QWidget *, const QString *);
        const auto tellThere = reinterpret_cast<Tell>(second.resolve("kavSecondKitTellLater"));
        QVERIFY2(tellThere, qPrintable(second.errorString()));
        Desk desk;
        desk.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&desk.window));
        kavtest::BoxCloser closer;
        RunningClock clock;
        desk.Take(QStringLiteral("a drag"));
        const QString one = QStringLiteral("the first message"),
                      two = QStringLiteral("the second message"),
                      three = QStringLiteral("the third message");
        CustomMsgBox::TellLater(&desk.window, one);
        tellThere(&desk.window, &two);
        CustomMsgBox::TellLater(&desk.window, three);
        tellThere(&desk.window, &one);
        QTest::qWait(2 * OperatorHands::kRecheckMs);
        QCOMPARE(closer.boxes.size(), 0);
        desk.Free(QStringLiteral("a drag"));
        QTRY_COMPARE_WITH_TIMEOUT(closer.boxes.size(), 3, kavtest::kEventuallyMs);
        QTRY_VERIFY_WITH_TIMEOUT(!kavtest::BoxCloser::OpenBox(), kavtest::kEventuallyMs);
        QTest::qWait(3 * OperatorHands::kRecheckMs);
        QStringList shown;
        for (const kavtest::BoxCloser::Box &box : qAsConst(closer.boxes))
            shown << box.text;
        QCOMPARE(shown, (QStringList{one, two, three}));
    }

    // A page of another library that goes before its message's turn takes the message with it
    // at once: the messages told after it in this library still come.
    void aPageGoneInAnotherCopyHoldsNothingBack()
    {
        QLibrary second(QStringLiteral(KAV_SECOND_KIT));
        using Tell = void (*)(QWidget *, const QString *);
        const auto tellThere = reinterpret_cast<Tell>(second.resolve("kavSecondKitTellLater"));
        QVERIFY2(tellThere, qPrintable(second.errorString()));
        QStringList boxes;
        CustomMsgBox::SetResponder([&boxes](const CustomMsgBox &box) {
            boxes << box.Text();
            return QDialogButtonBox::Ok;
        });
        QWidget stays;
        auto *goes = new QWidget;
        const QString gone = QStringLiteral("told there on a page that goes");
        tellThere(goes, &gone);
        CustomMsgBox::TellLater(&stays, QStringLiteral("told here after it"));
        delete goes;
        QTRY_COMPARE_WITH_TIMEOUT(boxes, QStringList{QStringLiteral("told here after it")},
                                  kavtest::kEventuallyMs);
    }

    // A box shown, as a waiting message's is, goes with one key or click, whichever: Return,
    // Escape or OK.
    void waitingBoxClosedAtOnce_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Return") << int(kavtest::BoxCloser::Return);
        QTest::newRow("Escape") << int(kavtest::BoxCloser::Escape);
        QTest::newRow("OK") << int(kavtest::BoxCloser::ClickOk);
    }

    void waitingBoxClosedAtOnce()
    {
        QFETCH(int, way);
        Desk desk;
        desk.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&desk.window));
        kavtest::BoxCloser closer{kavtest::BoxCloser::Way(way)};
        RunningClock clock;
        desk.Take(QStringLiteral("a drag"));
        CustomMsgBox::TellLater(&desk.window, QStringLiteral("first"));
        CustomMsgBox::TellLater(&desk.window, QStringLiteral("second"));
        QTest::qWait(2 * OperatorHands::kRecheckMs);
        QCOMPARE(closer.boxes.size(), 0);
        desk.Free(QStringLiteral("a drag"));
        QTRY_COMPARE_WITH_TIMEOUT(closer.boxes.size(), 2, kavtest::kEventuallyMs);
        QTRY_VERIFY_WITH_TIMEOUT(!kavtest::BoxCloser::OpenBox(), kavtest::kEventuallyMs);
        for (const kavtest::BoxCloser::Box &box : qAsConst(closer.boxes)) {
            QVERIFY(!box.duringDrag);
            QCOMPARE(box.tries, 1);
        }
        QCOMPARE(closer.boxes[0].text, QStringLiteral("first"));
        QCOMPARE(closer.boxes[1].text, QStringLiteral("second"));
    }

    // A box takes the keyboard when it opens and has it while it is open, whatever window of
    // the console closed just before it, opened over it or beside it and closed again: a
    // question answered by Return, a progress shown over the box and closed (the device list's
    // inquiry, which starts as its question closes), one shown over it for longer than the box
    // asks again for the keyboard (a processor that does not answer its inquiry), one shown
    // before the box opened beside it and closed while it is open, the main window activated.
    // The keys go where the keyboard is, as a keyboard's do, and one Return closes the box.
    // (While a progress is shown over the box, Qt's window modality keeps every key and click
    // from the box: none goes astray.) Offscreen a window shown is active at once; under a
    // window system (the CTest run of this function under Xvfb) it asks and may be refused.
    void aBoxTakesTheKeysWhateverCameBeforeOrOver_data()
    {
        QTest::addColumn<bool>("askedFirst");
        // The box's ticks of 20 ms at which a progress is shown and closed (0: shown before
        // the box opened; -1: none), the main window activated (-1: never), Return pressed.
        QTest::addColumn<int>("progressShown");
        QTest::addColumn<int>("progressClosed");
        QTest::addColumn<int>("activated");
        QTest::addColumn<int>("returnAt");
        QTest::newRow("a question answered just before") << true << -1 << -1 << -1 << 3;
        QTest::newRow("a progress shown over it and closed") << false << 3 << 8 << -1 << 13;
        QTest::newRow("a question answered, a progress shown over the box and closed")
            << true << 3 << 8 << -1 << 13;
        QTest::newRow("a progress shown over it for a second and closed")
            << false << 3 << 53 << -1 << 60;
        QTest::newRow("a progress shown before it, closed while it is open")
            << false << 0 << 5 << -1 << 13;
        QTest::newRow("a progress shown before it, closed a second after it opened")
            << false << 0 << 50 << -1 << 60;
        QTest::newRow("the main window activated while it is open") << false << -1 << -1 << 3
                                                                     << 13;
    }

    void aBoxTakesTheKeysWhateverCameBeforeOrOver()
    {
        QFETCH(bool, askedFirst);
        QFETCH(int, progressShown);
        QFETCH(int, progressClosed);
        QFETCH(int, activated);
        QFETCH(int, returnAt);
        const QString question = QStringLiteral("Inquire The Machine Data?");
        const QString notice = QStringLiteral("The processor did not confirm the change.");
        QWidget window;
        window.resize(600, 400);
        QProgressDialog progress(&window);
        progress.setWindowModality(Qt::WindowModal);
        progress.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        progress.reset();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        RunningClock clock;

        // The operator's keyboard and what happens around the box, tick by tick.
        QStringList closedByKey;
        bool forced = false;
        bool asked = false;
        QPointer<QWidget> current;
        int seen = 0;
        QTimer keyboard;
        connect(&keyboard, &QTimer::timeout, &window, [&] {
            // Counted from the moment the box takes keys: one the console opened on its own is
            // read first.
            QWidget *open = kavtest::BoxCloser::OpenBox();
            if (open && !open->isModal())
                open = nullptr;
            if (open != current) {
                current = open;
                seen = 0;
            }
            if (!open)
                return;
            ++seen;
            if (qobject_cast<CustomMsgBox *>(open)->Text() == question) {
                if (seen == 3)
                    keyToTheKeyboard(Qt::Key_Return);
                return;
            }
            if (seen == progressShown)
                progress.show();
            if (seen == progressClosed)
                progress.reset();
            if (seen == activated)
                window.activateWindow();
            if (seen == returnAt)
                keyToTheKeyboard(Qt::Key_Return);
            if (seen == returnAt + 25) {
                forced = true;
                qobject_cast<QDialog *>(open)->done(0);
            }
        });
        connect(&keyboard, &QTimer::timeout, &window, [&] {
            if (current && !kavtest::BoxCloser::OpenBox() && !forced)
                closedByKey << qobject_cast<CustomMsgBox *>(current.data())->Text();
        });
        keyboard.start(20);
        QTimer::singleShot(0, &window, [&] {
            if (askedFirst)
                asked = CustomMsgBox::Ask(&window, question);
            if (progressShown == 0)
                progress.show();
            CustomMsgBox::TellLater(&window, notice);
        });
        QTRY_VERIFY_WITH_TIMEOUT(forced || closedByKey.contains(notice), kavtest::kEventuallyMs);
        QVERIFY2(!forced, "the box did not take Return");
        QCOMPARE(asked, askedFirst);
    }

    // The X server gives the keyboard to the main window while a box is open (another program
    // or a script sets the focus there; without a window manager nothing gives it back): the
    // box asks for it again and has it, and the next Return, typed through the X server, closes
    // it. Only a window system tells (the CTest run of this function under Xvfb).
    void aBoxHasTheKeyboardWhereverXPutsIt()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("only a window system moves its keyboard");
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xdotool.isEmpty())
            QSKIP("xdotool moves the X server's keyboard");
        const auto x = [&xdotool](const QStringList &args) {
            QProcess run;
            run.start(xdotool, args);
            run.waitForFinished(kavtest::kEventuallyMs);
            return QString::fromLatin1(run.readAllStandardOutput()).trimmed();
        };
        QWidget window;
        window.resize(600, 400);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        bool answered = false;
        bool ok = false;
        int step = 0;
        QElapsedTimer since;
        since.start();
        QTimer hands;
        connect(&hands, &QTimer::timeout, &window, [&] {
            QWidget *box = kavtest::BoxCloser::OpenBox();
            if (!box)
                return;
            // A test that fails does not wait for an operator.
            if (since.elapsed() > kavtest::kEventuallyMs / 2) {
                qobject_cast<QDialog *>(box)->done(0);
                return;
            }
            const QString boxId = QString::number(box->winId());
            if (step == 0 && QGuiApplication::focusWindow() == box->windowHandle()
                && x({QStringLiteral("getwindowfocus")}) == boxId) {
                step = 1;
                x({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                   QString::number(window.winId())});
            } else if (step == 1 && x({QStringLiteral("getwindowfocus")}) == boxId) {
                step = 2;
                x({QStringLiteral("key"), QStringLiteral("Return")});
            }
        });
        hands.start(50);
        QTimer::singleShot(0, &window, [&] {
            ok = CustomMsgBox::Ask(&window, QStringLiteral("Exit System?"));
            answered = true;
        });
        QTRY_VERIFY2_WITH_TIMEOUT(answered, qPrintable(QStringLiteral("step %1").arg(step)),
                                  kavtest::kEventuallyMs);
        QVERIFY(ok);
    }

    // A window that took the keyboard from a box hands it back on closing only to a window
    // still there: the box it came from may have gone meanwhile (a progress that outlives the
    // box its question came from).
    void aWindowClosingAfterTheOneItTookTheKeyboardFromWentIsSafe()
    {
        OperatorHands::WatchFields();
        QWidget window;
        window.resize(600, 400);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *box = new QDialog(&window);
        box->show();
        box->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(box));
        QProgressDialog progress(&window);
        progress.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        progress.show();
        progress.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&progress));
        delete box;
        QTRY_VERIFY_WITH_TIMEOUT(window.isActiveWindow(), kavtest::kEventuallyMs);
        progress.activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), progress.windowHandle(),
                                  kavtest::kEventuallyMs);
        progress.reset();
        QTRY_VERIFY_WITH_TIMEOUT(window.isActiveWindow(), kavtest::kEventuallyMs);
    }

    void modalRunReturnsClickedButton_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("ok") << "ok" << 0x400;
        QTest::newRow("cancel") << "cancel" << 0x400000;
        QTest::newRow("close button") << "close" << 0;
        QTest::newRow("escape") << "escape" << 0;
        QTest::newRow("double-click on the icon") << "icon" << 0;
    }

    void modalRunReturnsClickedButton()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        CustomMsgBox box(nullptr, "Tips", "Exit System?",
                         QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok);
        QTimer::singleShot(0, &box, [&] {
            if (how == "ok")
                box.ButtonBox()->button(QDialogButtonBox::Ok)->click();
            else if (how == "cancel")
                box.ButtonBox()->button(QDialogButtonBox::Cancel)->click();
            else if (how == "close")
                closeButton(box)->click();
            else if (how == "escape")
                QTest::keyClick(&box, Qt::Key_Escape);
            else
                kavtest::doubleClick(iconLabel(box), QPoint(5, 5));
        });
        QCOMPARE(box.exec(), result);
    }

    void doubleClickElsewhereKeepsBoxOpen()
    {
        CustomMsgBox box(nullptr, "Tips", "text", QDialogButtonBox::Ok);
        box.show();
        kavtest::doubleClick(&box, QPoint(200, 120));
        QLabel *title = nullptr;
        for (QLabel *l : box.findChildren<QLabel *>())
            if (l->text() == "Tips")
                title = l;
        QVERIFY(title);
        kavtest::doubleClick(title, QPoint(3, 3));
        QVERIFY(box.isVisible());
    }

    // A text the body holds leaves the box at its size; a longer one (a list of devices) is
    // never cut off: the box grows for it, no taller than the screen, and the text scrolls
    // when it needs more.
    void textShownWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        const QString sentence = QStringLiteral("A long message that must wrap. ");
        QTest::newRow("short") << "short" << true;
        QTest::newRow("two lines") << sentence.repeated(2) << true;
        QTest::newRow("twelve sentences") << sentence.repeated(12) << false;
        QStringList list;
        for (int i = 0; i < 200; ++i)
            list << QStringLiteral("LED_G281-%1: 10.77.0.%2 and 10.77.1.%2").arg(i + 1).arg(i % 250);
        QTest::newRow("two hundred lines") << list.join('\n') << false;
    }

    void textShownWhole()
    {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        CustomMsgBox box(nullptr, "Tips", text, QDialogButtonBox::Ok);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.windowFlags() & (Qt::Dialog | Qt::FramelessWindowHint), Qt::Dialog | Qt::FramelessWindowHint);
        QCOMPARE(box.width(), 432);
        if (fits)
            QCOMPARE(box.size(), QSize(432, 200));
        else
            QVERIFY(box.height() > 200);
        QVERIFY(box.height() <= box.screen()->availableGeometry().height());

        QLabel *label = nullptr;
        for (QLabel *l : box.findChildren<QLabel *>())
            if (l->text() == text)
                label = l;
        QVERIFY(label);
        // Every line has its room in the label, and the label is seen above the buttons, whole
        // or through a scroll area that reaches its end.
        QVERIFY(label->height() >= label->heightForWidth(label->width()));
        auto *scroll = qobject_cast<QScrollArea *>(label->parentWidget()->parentWidget());
        QWidget *shown = scroll ? static_cast<QWidget *>(scroll) : label;
        const QRect inBox(shown->mapTo(&box, QPoint(0, 0)), shown->size());
        const QRect buttons(box.ButtonBox()->mapTo(&box, QPoint(0, 0)), box.ButtonBox()->size());
        QVERIFY(box.rect().contains(inBox));
        QVERIFY(inBox.bottom() < buttons.top());
        if (scroll) {
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            const QPoint end = label->mapTo(scroll->viewport(), QPoint(0, label->height()));
            QCOMPARE(end.y(), scroll->viewport()->height());
        }
    }

    void yesReadsOkAndNoKeepsItsText()
    {
        CustomMsgBox box(nullptr, "Tips", "q", QDialogButtonBox::Yes | QDialogButtonBox::No);
        QCOMPARE(box.ButtonBox()->button(QDialogButtonBox::Yes)->text(), QString("Ok"));
        QDialogButtonBox plain(QDialogButtonBox::No);
        QCOMPARE(box.ButtonBox()->button(QDialogButtonBox::No)->text(),
                 plain.button(QDialogButtonBox::No)->text());
    }

    void languageChangeRelabelsButtons()
    {
        CustomMsgBox box(nullptr, "Tips", "q",
                         QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
        MarkingTranslator tr;
        QVERIFY(QCoreApplication::installTranslator(&tr));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(box.ButtonBox()->button(QDialogButtonBox::Ok)->text(), QString("CustomMsgBox:Ok"));
        QCOMPARE(box.ButtonBox()->button(QDialogButtonBox::Yes)->text(), QString("CustomMsgBox:Ok"));
        QCOMPARE(box.ButtonBox()->button(QDialogButtonBox::Cancel)->text(),
                 QString("CustomMsgBox:Cancel"));
        QCoreApplication::removeTranslator(&tr);
    }

    void onlyLeftButtonDragsTheBox()
    {
        CustomMsgBox box(nullptr, "Tips", "q", QDialogButtonBox::Ok);
        box.move(100, 100);
        const QPoint start = box.pos();
        kavtest::sendMouse(&box, QEvent::MouseButtonPress, QPoint(50, 10), QPoint(150, 110),
                           Qt::RightButton, Qt::RightButton);
        kavtest::sendMouse(&box, QEvent::MouseMove, QPoint(90, 40), QPoint(190, 140),
                           Qt::NoButton, Qt::RightButton);
        kavtest::sendMouse(&box, QEvent::MouseButtonRelease, QPoint(90, 40), QPoint(190, 140),
                           Qt::RightButton, Qt::NoButton);
        QCOMPARE(box.pos(), start);

        kavtest::sendMouse(&box, QEvent::MouseButtonPress, QPoint(50, 10), QPoint(150, 110),
                           Qt::LeftButton, Qt::LeftButton);
        kavtest::sendMouse(&box, QEvent::MouseMove, QPoint(90, 40), QPoint(190, 140),
                           Qt::NoButton, Qt::LeftButton);
        QCOMPARE(box.pos(), start + QPoint(40, 30));
        kavtest::sendMouse(&box, QEvent::MouseButtonRelease, QPoint(90, 40), QPoint(190, 140),
                           Qt::LeftButton, Qt::NoButton);
        kavtest::sendMouse(&box, QEvent::MouseMove, QPoint(0, 0), QPoint(400, 400), Qt::NoButton,
                           Qt::LeftButton);
        QCOMPARE(box.pos(), start + QPoint(40, 30));
    }
};

QTEST_MAIN(TestCustomMsgBox)
#include "tst_custommsgbox.moc"
