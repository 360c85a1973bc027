#include <QtTest>

#include <QLabel>
#include <QLibrary>
#include <QIntValidator>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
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

// The hands' clock, in milliseconds.
constexpr qint64 kStart = 1000000;
qint64 g_now = kStart;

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
        g_now = kStart;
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
    // waits until they are free, told later or now alike; once free it shows, and the box is
    // closed at once. What holds no hands lets it show at once.
    void messageWaitsForTheOperatorsHands_data()
    {
        QTest::addColumn<QString>("hands");
        QTest::addColumn<bool>("later");
        QTest::addColumn<bool>("waits");
        const QStringList busy{"a mouse button held", "a drag", "a menu", "another modal window",
                               "keys typed in a field",
                               "keys typed in a field of no commit of its own"};
        for (const QString &hands : busy) {
            QTest::newRow(qPrintable(hands + ", told later")) << hands << true << true;
            QTest::newRow(qPrintable(hands + ", told now")) << hands << false << true;
        }
        const QStringList free{"a field clicked into, untouched",
                               "a field Tab reached, its text selected",
                               "a field of no commit of its own",
                               "a field the window focused",
                               "a field of no commit of its own, the window focused",
                               "a read-only field", "nothing"};
        for (const QString &hands : free)
            QTest::newRow(qPrintable(hands)) << hands << true << false;
    }

    void messageWaitsForTheOperatorsHands()
    {
        QFETCH(QString, hands);
        QFETCH(bool, later);
        QFETCH(bool, waits);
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
        QCOMPARE(OperatorHands::Busy(), waits);
        const QString text = QStringLiteral("The processor did not confirm the change.");
        if (later)
            CustomMsgBox::TellLater(&desk.window, text);
        else
            CustomMsgBox::Tell(&desk.window, text);
        if (waits) {
            // Looked at again and again meanwhile.
            QTest::qWait(3 * OperatorHands::kRecheckMs);
            QCOMPARE(boxes, QStringList());
            desk.Free(hands);
        }
        QTRY_COMPARE_WITH_TIMEOUT(boxes, QStringList{text}, kavtest::kEventuallyMs);
        QCOMPARE(heldWhenShown, QStringList());
    }

    // A field holds a message back only while keys are typed in it: from its first key until
    // its edit is finished (Return, Tab, a click elsewhere) and no longer than the pause after
    // its last key. The operator's steps on two position fields of a page, Hpos and Vpos, and a
    // button; the message is then due at once. The clock stands still unless a step moves it,
    // so a message not held opens within a second of being due however slow the machine.
    void aFieldHoldsTheBoxOnlyWhileTypedIn_data()
    {
        // Steps: c a click into Hpos, v into Vpos, b on the button; a digit typed where the
        // focus is, x Backspace, R Return, T Tab; + the clock moves on 2 s.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("heldMs"); // how long the clock moves before it opens; -1: not held
        const int pause = OperatorHands::kTypingPauseMs;
        QTest::newRow("typed, Return: the cursor rests in the field") << "c333R" << -1;
        QTest::newRow("typed, Tab: the cursor rests in the next field") << "c333T" << -1;
        QTest::newRow("typed, Return, a click into the next field") << "c333Rv" << -1;
        QTest::newRow("typed, a click into the next field") << "c333v" << -1;
        QTest::newRow("typed, a click on a button") << "c333b" << -1;
        QTest::newRow("a click into a field, nothing typed") << "v" << -1;
        QTest::newRow("Tab into a field, nothing typed") << "cT" << -1;
        QTest::newRow("typed, nothing more") << "c333" << pause;
        QTest::newRow("typed, Backspace") << "c3x" << pause;
        QTest::newRow("typed, a pause, typed again") << "c33+3" << pause;
        QTest::newRow("Tab into a field, typed") << "cT7" << pause;
    }

    void aFieldHoldsTheBoxOnlyWhileTypedIn()
    {
        QFETCH(QString, steps);
        QFETCH(int, heldMs);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *hpos = new QLineEdit(QStringLiteral("300"), &window);
        auto *vpos = new QLineEdit(QStringLiteral("0"), &window);
        auto *button = new QPushButton(QStringLiteral("Reset"), &window);
        for (QLineEdit *edit : {hpos, vpos}) {
            edit->setValidator(new QIntValidator(0, 99999, edit));
            new EditCommit(edit);
            column->addWidget(edit);
        }
        column->addWidget(button);
        OperatorHands::WatchFields();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (const QChar step : steps) {
            switch (step.unicode()) {
            case 'c': QTest::mouseClick(hpos, Qt::LeftButton); break;
            case 'v': QTest::mouseClick(vpos, Qt::LeftButton); break;
            case 'b': QTest::mouseClick(button, Qt::LeftButton); break;
            case '+': g_now += 2000; break;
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
        const qint64 due = g_now;
        CustomMsgBox::TellLater(&window, text);
        if (heldMs >= 0) {
            // Looked at again and again meanwhile.
            QTest::qWait(3 * OperatorHands::kRecheckMs);
            g_now += heldMs - 1;
            QTest::qWait(3 * OperatorHands::kRecheckMs);
            QCOMPARE(boxes, QStringList());
            g_now += 1;
        }
        QTRY_COMPARE_WITH_TIMEOUT(boxes, QStringList{text}, kavtest::kEventuallyMs);
        QVERIFY(g_now - due < (heldMs >= 0 ? heldMs + 1000 : 1000));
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
    // the console closed just before it or opened over it and closed again: a question
    // answered by Return, a progress shown over the box and closed (the device list's inquiry,
    // which starts as its question closes). The keys go where the keyboard is, as a
    // keyboard's do, and one Return closes the box. (While a progress is shown over the box,
    // Qt's window modality keeps every key and click from the box: none goes astray.)
    void aBoxTakesTheKeysWhateverCameBeforeOrOver_data()
    {
        QTest::addColumn<bool>("askedFirst");
        QTest::addColumn<bool>("progress"); // shown over the box and closed
        QTest::newRow("a question answered just before") << true << false;
        QTest::newRow("a progress shown over it and closed") << false << true;
        QTest::newRow("a question answered, a progress shown over the box and closed")
            << true << true;
    }

    void aBoxTakesTheKeysWhateverCameBeforeOrOver()
    {
        QFETCH(bool, askedFirst);
        QFETCH(bool, progress);
        const QString question = QStringLiteral("Inquire The Machine Data?");
        const QString notice = QStringLiteral("The processor did not confirm the change.");
        QWidget window;
        window.resize(600, 400);
        QProgressDialog over(&window);
        over.setWindowModality(Qt::WindowModal);
        over.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        over.reset();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // The operator's keyboard and what happens around the box, tick by tick.
        QStringList closedByKey;
        bool forced = false;
        bool asked = false;
        QPointer<QWidget> current;
        int seen = 0;
        QTimer keyboard;
        connect(&keyboard, &QTimer::timeout, &window, [&] {
            QWidget *open = kavtest::BoxCloser::OpenBox();
            if (open != current) {
                current = open;
                seen = 0;
            }
            if (!open)
                return;
            ++seen;
            const bool isQuestion = qobject_cast<CustomMsgBox *>(open)->Text() == question;
            if (!isQuestion && progress && seen == 3)
                over.show();
            if (!isQuestion && progress && seen == 8)
                over.reset();
            if (seen == (isQuestion ? 3 : 13)) {
                if (QWindow *keys = QGuiApplication::focusWindow())
                    QTest::keyClick(keys, Qt::Key_Return);
            }
            if (seen == 25) {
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
            CustomMsgBox::TellLater(&window, notice);
        });
        QTRY_VERIFY_WITH_TIMEOUT(forced || closedByKey.contains(notice), kavtest::kEventuallyMs);
        QVERIFY2(!forced, "the box did not take Return");
        QCOMPARE(asked, askedFirst);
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
