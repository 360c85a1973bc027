// The settings-panel kit: field readers, once-per-edit commits, timed progress runs, section
// headers and the focus frame of a section, checked on what they do and on what they draw.

#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QIntValidator>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "custommsgbox.h"
#include "editcommit.h"
#include "fieldreader.h"
#include "kavpalette.h"
#include "operatorhands.h"
#include "panelsection.h"
#include "pixels.h"
#include "sectionheader.h"
#include "signalsilence.h"
#include "tabchain.h"
#include "timedprogress.h"
#include "widgetevents.h"
#include "eventually.h"

namespace {

constexpr int kSlowTick = 3600 * 1000;

// A section with one watched field and one field it does not watch.
class Section : public PanelSection
{
public:
    explicit Section(KavPalette::Family family)
        : PanelSection(nullptr, family)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(10, 10, 10, 10);
        watched = new QLineEdit(this);
        other = new QLineEdit(this);
        column->addWidget(watched);
        column->addWidget(other);
        WatchFocus(watched);
        resize(200, 100);
    }
    QLineEdit *watched = nullptr;
    QLineEdit *other = nullptr;
};

// A part of a page that takes its field's finished edit and tells the page.
class TypingSection : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    void Take() { emit Edited(); }
signals:
    void Edited();
};

// A page whose field sits in a section; the finished edit reaches the page's own slot, either
// routed there or through the section. What the slot writes to goes with the page's own
// destructor, as a page's form does.
class TypingPage : public QWidget
{
    Q_OBJECT
public:
    TypingPage(QStringList *taken, bool throughSection)
        : m_taken(taken)
    {
        auto *section = new TypingSection(this);
        edit = new QLineEdit(section);
        (new QVBoxLayout(section))->addWidget(edit);
        (new QVBoxLayout(this))->addWidget(section);
        if (throughSection) {
            EditCommit::Route(edit, section, &TypingSection::Take);
            connect(section, &TypingSection::Edited, this, &TypingPage::Take);
        } else {
            EditCommit::Route(edit, this, &TypingPage::Take);
        }
    }
    ~TypingPage() override { m_taken = nullptr; }
    void Take() { m_taken->append(edit->text()); }

    QLineEdit *edit = nullptr;

private:
    QStringList *m_taken;
};

} // namespace

Q_DECLARE_METATYPE(KavPalette::Family)

class TestPanelKit : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { TimedProgress::SetTickOverride(0); }

    void numbersSaturate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("number");
        QTest::newRow("plain") << "1234" << 9999 << 1234;
        QTest::newRow("spaces around") << " 77 " << 9999 << 77;
        QTest::newRow("the top") << "9999" << 9999 << 9999;
        QTest::newRow("past the top") << "10000" << 9999 << 9999;
        QTest::newRow("past 64 bits") << "123456789012345678901234" << 99999 << 99999;
        QTest::newRow("negative") << "-3" << 9999 << 0;
        QTest::newRow("very negative") << "-123456789012345678901234" << 9999 << 0;
        QTest::newRow("empty") << "" << 9999 << 0;
        QTest::newRow("no number") << "12a" << 9999 << 0;
        QTest::newRow("a fraction") << "12.5" << 9999 << 0;
    }

    void numbersSaturate()
    {
        QFETCH(QString, text);
        QFETCH(int, max);
        QFETCH(int, number);
        QCOMPARE(FieldReader::Number(text, max), number);
    }

    void wordsStopAtTheirEnd_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("word");
        QTest::newRow("the top") << "65535" << 65535;
        QTest::newRow("one past") << "65536" << 65535;
        QTest::newRow("would wrap to 4464") << "70000" << 65535;
        QTest::newRow("negative") << "-1" << 0;
    }

    void wordsStopAtTheirEnd()
    {
        QFETCH(QString, text);
        QFETCH(int, word);
        QCOMPARE(int(FieldReader::Word(text)), word);
    }

    void ratesInHundredths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hundredths");
        QTest::newRow("59.94") << "59.94" << 5994;
        QTest::newRow("whole") << "60" << 6000;
        QTest::newRow("rounded up") << "29.976" << 2998;
        QTest::newRow("rounded down") << "0.004" << 0;
        QTest::newRow("the top") << "655.35" << 65535;
        QTest::newRow("past the top") << "700" << 65535;
        QTest::newRow("huge") << "1e30" << 65535;
        QTest::newRow("negative") << "-50" << 0;
        QTest::newRow("not finite") << "inf" << 0;
        QTest::newRow("no number") << "Hz" << 0;
    }

    void ratesInHundredths()
    {
        QFETCH(QString, text);
        QFETCH(int, hundredths);
        QCOMPARE(int(FieldReader::Hundredths(text)), hundredths);
    }

    // An edit commits once: Return and the focus leaving afterwards are one edit.
    void editCommitsOncePerEdit_data()
    {
        QTest::addColumn<QString>("steps");   // t: type a digit, r: Return, l: leave, c: set by code
        QTest::addColumn<int>("commits");
        QTest::newRow("Return, then leave") << "trl" << 1;
        QTest::newRow("leave without Return") << "tl" << 1;
        QTest::newRow("Return twice") << "trr" << 1;
        QTest::newRow("two edits") << "trtr" << 2;
        QTest::newRow("Return without typing") << "r" << 0;
        QTest::newRow("passing through") << "l" << 0;
        QTest::newRow("text set by code") << "crl" << 0;
        QTest::newRow("typed after the echo") << "trctl" << 2;
    }

    void editCommitsOncePerEdit()
    {
        QFETCH(QString, steps);
        QFETCH(int, commits);
        QWidget window;
        auto *edit = new QLineEdit(&window);
        auto *elsewhere = new QLineEdit(&window);
        elsewhere->move(0, 40);
        auto *commit = new EditCommit(edit);
        QSignalSpy spy(commit, &EditCommit::Committed);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        for (const QChar step : steps) {
            if (step == QLatin1Char('t')) {
                edit->setFocus();
                QTest::keyClick(edit, Qt::Key_5);
            } else if (step == QLatin1Char('r')) {
                QTest::keyClick(edit, Qt::Key_Return);
            } else if (step == QLatin1Char('l')) {
                elsewhere->setFocus();
            } else {
                edit->setText(QStringLiteral("42"));
            }
        }
        QCOMPARE(spy.count(), commits);
    }

    // A route replaces the receiver's own finished-edit connection (a Designer slot's); other
    // receivers keep theirs.
    void routeTakesOverTheFinishedEdit()
    {
        QLineEdit edit;
        struct Form : QObject {
            int sent = 0;
            int byName = 0;
            void Send() { ++sent; }
        } form;
        QObject other;
        int othersSaw = 0;
        QObject::connect(&edit, &QLineEdit::editingFinished, &form, [&form] { ++form.byName; });
        QObject::connect(&edit, &QLineEdit::editingFinished, &other, [&othersSaw] { ++othersSaw; });
        EditCommit::Route(&edit, &form, &Form::Send);
        QTest::keyClick(&edit, Qt::Key_7);
        QTest::keyClick(&edit, Qt::Key_Return);
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(form.sent, 1);
        QCOMPARE(form.byName, 0);
        QCOMPARE(othersSaw, 2);
    }

    // A page destroyed while its field is typed in (its window closing, a test failing
    // mid-edit) hands the focus on as it goes, which finishes the edit: nothing is reported
    // into the page half destroyed. A page closed, not destroyed, takes nothing either: its
    // window lost the keyboard, and only the operator commits a field.
    void fieldOfAPageGoingReportsNothing_data()
    {
        QTest::addColumn<bool>("throughSection");
        QTest::addColumn<bool>("destroyed");
        QTest::addColumn<QStringList>("taken");
        QTest::newRow("the page's slot, page destroyed") << false << true << QStringList();
        QTest::newRow("a section's slot, page destroyed") << true << true << QStringList();
        QTest::newRow("the page's slot, page closed") << false << false << QStringList();
        QTest::newRow("a section's slot, page closed") << true << false << QStringList();
    }

    void fieldOfAPageGoingReportsNothing()
    {
        QFETCH(bool, throughSection);
        QFETCH(bool, destroyed);
        QFETCH(QStringList, taken);
        QStringList seen;
        auto *page = new TypingPage(&seen, throughSection);
        page->show();
        QVERIFY(QTest::qWaitForWindowActive(page));
        page->edit->setFocus();
        kavtest::typeInto(page->edit, QStringLiteral("42"), false);
        if (!destroyed)
            page->close();
        delete page;
        QCOMPARE(seen, taken);
    }

    // Only the operator commits a field: a box, a progress, another window or a menu taking the
    // keyboard from a field with "12" typed in leaves it as it was, its text, cursor and
    // selection, sends nothing and drops nothing; the field has the keyboard again once what
    // took it has gone, and the keys typed then go on with the edit, Return sending it.
    void onlyTheOperatorCommitsAField_data()
    {
        QTest::addColumn<QString>("taker");
        QTest::addColumn<bool>("selected"); // "2" selected, Shift+Left
        QTest::addColumn<QString>("sent");
        for (const char *taker : {"a box", "a progress", "another window", "a menu"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, the cursor at the end").arg(taker)))
                << taker << false << "1280";
            QTest::newRow(qPrintable(QStringLiteral("%1, a part selected").arg(taker)))
                << taker << true << "180";
        }
    }

    void onlyTheOperatorCommitsAField()
    {
        QFETCH(QString, taker);
        QFETCH(bool, selected);
        QFETCH(QString, sent);
        OperatorHands::WatchFields();
        QWidget window;
        auto *edit = new QLineEdit(QStringLiteral("300"), &window);
        auto *elsewhere = new QLineEdit(&window);
        auto *column = new QVBoxLayout(&window);
        column->addWidget(edit);
        column->addWidget(elsewhere);
        edit->setValidator(new QIntValidator(0, 99999, edit));
        QStringList committed;
        QObject::connect(new EditCommit(edit), &EditCommit::Committed, &window,
                         [&] { committed << edit->text(); });
        window.resize(300, 100);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("12"));
        if (selected)
            QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
        const int start = edit->selectionStart();
        const int cursor = edit->cursorPosition();

        CustomMsgBox box(&window, QStringLiteral("Tips"), QStringLiteral("a notice"));
        QProgressDialog progress(&window);
        progress.setWindowModality(Qt::WindowModal);
        progress.reset();
        QWidget other;
        other.resize(100, 100);
        QMenu menu(&window);
        menu.addAction(QStringLiteral("an item"));
        QWidget *took = nullptr;
        if (taker == QLatin1String("a box")) {
            box.show();
            took = &box;
        } else if (taker == QLatin1String("a progress")) {
            progress.show();
            took = &progress;
        } else if (taker == QLatin1String("another window")) {
            other.show();
            other.activateWindow();
            took = &other;
        } else {
            menu.popup(window.mapToGlobal(QPoint(10, 10)));
            took = &menu;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!edit->hasFocus() || QApplication::activePopupWidget(),
                                 kavtest::kEventuallyMs);
        QCoreApplication::processEvents();
        QCOMPARE(committed, QStringList());
        QCOMPARE(edit->text(), QStringLiteral("12"));
        if (took == &box)
            box.done(0);
        else if (took == &progress)
            progress.reset();
        else
            took->close();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), edit, kavtest::kEventuallyMs);
        QCOMPARE(committed, QStringList());
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QCOMPARE(edit->selectionStart(), start);
        QCOMPARE(edit->cursorPosition(), cursor);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("80"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(committed, QStringList{sent});
    }

    // What the device reports never replaces keys being typed: it waits for the edit to end.
    // The field takes 0 to 999; the request builder's echo of a commit holds it to 500.
    void reportWaitsForTheKeysBeingTyped_data()
    {
        // A digit: typed; b: Backspace; A, B: the device reports 700, 800; r: Return;
        // l: the focus leaves.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("committed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("typed over a report: the typed value goes, its echo shows")
            << "34A5r" << QStringList{"345"} << "345";
        QTest::newRow("nothing typed: the report shows") << "A" << QStringList() << "700";
        QTest::newRow("after a finished edit: the report shows")
            << "34rA" << QStringList{"34"} << "700";
        QTest::newRow("the corrected echo of a commit shows") << "999r" << QStringList{"999"} << "500";
        QTest::newRow("typed over a report: its echo shows, not the report")
            << "9A99r" << QStringList{"999"} << "500";
        QTest::newRow("focus leaving finishes the edit typed over a report")
            << "34A5l" << QStringList{"345"} << "345";
        QTest::newRow("left unfinished: the report that waited shows")
            << "5bAl" << QStringList() << "700";
        QTest::newRow("left unfinished: the last of two reports shows")
            << "5bABl" << QStringList() << "800";
        QTest::newRow("left unfinished: the next report shows") << "5blA" << QStringList() << "700";
        QTest::newRow("Return on an unfinished edit: still typing")
            << "5bAr6r" << QStringList{"6"} << "6";
        QTest::newRow("typed again after a commit: the report waits again")
            << "1r2A3r" << QStringList{"1", "123"} << "123";
    }

    void reportWaitsForTheKeysBeingTyped()
    {
        QFETCH(QString, steps);
        QFETCH(QStringList, committed);
        QFETCH(QString, shown);
        QWidget window;
        auto *edit = new QLineEdit(&window);
        edit->setValidator(new QIntValidator(0, 999, edit));
        auto *elsewhere = new QLineEdit(&window);
        elsewhere->move(0, 40);
        auto *commit = new EditCommit(edit);
        QStringList sent;
        QObject::connect(commit, &EditCommit::Committed, &window, [&] {
            sent << edit->text();
            EditCommit::Show(edit, QString::number(qMin(edit->text().toInt(), 500)));
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (const QChar step : steps) {
            if (step.isDigit() || step == QLatin1Char('b') || step == QLatin1Char('r')) {
                if (!edit->hasFocus())
                    edit->setFocus();
                QTest::keyClick(edit, step == QLatin1Char('b')   ? Qt::Key_Backspace
                                      : step == QLatin1Char('r') ? Qt::Key_Return
                                                                 : Qt::Key(step.unicode()));
            } else if (step == QLatin1Char('l')) {
                elsewhere->setFocus();
                QVERIFY(!edit->hasFocus());
                QCoreApplication::processEvents();
            } else {
                EditCommit::Show(edit, step == QLatin1Char('A') ? QStringLiteral("700")
                                                                : QStringLiteral("800"));
            }
        }
        QCOMPARE(sent, committed);
        QCOMPARE(edit->text(), shown);
    }

    // A report that comes while the operator is in a field leaves the field as the operator
    // has it, text, selection and cursor, so the keys that follow go where the operator put
    // them and what is sent is what was typed; a field left without a finished edit shows the
    // report then. The device reported 1234; then it reports `report`. The commit's echo holds
    // the value to 99999.
    void reportIntoAFieldTheOperatorIsIn_data()
    {
        // Steps. Focus: c a click near the field's left end, T Tab from the field before it
        // (which selects the text), w the window's own focus (its activation), nothing: the
        // focus is elsewhere. Keys: a Ctrl+A, h Home, e End, r Right, s Shift+Right, a digit,
        // b Backspace, R Return. A: the text selected by code. L: the focus leaves the field.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("kept");      // the field right after the report
        QTest::addColumn<int>("selStart");      // -1: nothing selected
        QTest::addColumn<int>("selLength");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("shown");     // once the steps after are done
        QTest::newRow("unfocused") << "" << "5678" << "5678" << -1 << 0 << 4 << "" << QStringList()
                                   << "5678";
        QTest::newRow("clicked into, untouched, then left")
            << "c" << "5678" << "1234" << -1 << 0 << 0 << "L" << QStringList() << "5678";
        QTest::newRow("clicked into, untouched, Return")
            << "c" << "5678" << "1234" << -1 << 0 << 0 << "R" << QStringList() << "5678";
        QTest::newRow("reached by Tab: all selected, typed over")
            << "T" << "5678" << "1234" << 0 << 4 << 4 << "12R" << QStringList{"12"} << "12";
        QTest::newRow("all selected by Ctrl+A, typed over")
            << "ca" << "5" << "1234" << 0 << 4 << 4 << "12R" << QStringList{"12"} << "12";
        QTest::newRow("all selected, the same value reported, typed over")
            << "ca" << "1234" << "1234" << 0 << 4 << 4 << "12R" << QStringList{"12"} << "12";
        QTest::newRow("a part selected, typed over")
            << "chrss" << "5678" << "1234" << 1 << 2 << 3 << "9R" << QStringList{"194"} << "194";
        QTest::newRow("cursor at the start") << "ch" << "5678" << "1234" << -1 << 0 << 0 << "9R"
                                             << QStringList{"91234"} << "91234";
        QTest::newRow("cursor in the middle") << "chrr" << "5678" << "1234" << -1 << 0 << 2 << "9R"
                                              << QStringList{"12934"} << "12934";
        QTest::newRow("cursor at the end") << "ce" << "5678" << "1234" << -1 << 0 << 4 << "9R"
                                           << QStringList{"12349"} << "12349";
        QTest::newRow("emptied and left: the report shows")
            << "cab" << "5678" << "" << -1 << 0 << 0 << "L" << QStringList() << "5678";
        QTest::newRow("focused by the window, untouched: the report shows")
            << "w" << "5678" << "5678" << -1 << 0 << 4 << "" << QStringList() << "5678";
        QTest::newRow("focused by the window, all selected, the same value reported")
            << "wA" << "1234" << "1234" << 0 << 4 << 4 << "12R" << QStringList{"12"} << "12";
    }

    void reportIntoAFieldTheOperatorIsIn()
    {
        QFETCH(QString, before);
        QFETCH(QString, report);
        QFETCH(QString, kept);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(int, cursor);
        QFETCH(QString, after);
        QFETCH(QStringList, sent);
        QFETCH(QString, shown);
        QWidget window;
        auto *previous = new QLineEdit(&window);
        auto *edit = new QLineEdit(&window);
        auto *elsewhere = new QPushButton(QStringLiteral("elsewhere"), &window);
        auto *column = new QVBoxLayout(&window);
        column->addWidget(previous);
        column->addWidget(edit);
        column->addWidget(elsewhere);
        edit->setValidator(new QIntValidator(0, 99999, edit));
        auto *commit = new EditCommit(edit);
        QStringList committed;
        QObject::connect(commit, &EditCommit::Committed, &window, [&] {
            committed << edit->text();
            EditCommit::Show(edit, QString::number(qMin(edit->text().toInt(), 99999)));
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        elsewhere->setFocus();
        EditCommit::Show(edit, QStringLiteral("1234"));
        QCOMPARE(edit->text(), QStringLiteral("1234"));

        auto key = [edit](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QTest::keyClick(edit, k, m);
        };
        auto run = [&](const QString &steps) {
            for (const QChar step : steps) {
                switch (step.unicode()) {
                case 'c':
                    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier,
                                      QPoint(2, edit->height() / 2));
                    break;
                case 'T':
                    previous->setFocus();
                    QTest::keyClick(previous, Qt::Key_Tab);
                    break;
                case 'w': edit->setFocus(Qt::ActiveWindowFocusReason); break;
                case 'A': edit->selectAll(); break;
                case 'a': key(Qt::Key_A, Qt::ControlModifier); break;
                case 'h': key(Qt::Key_Home); break;
                case 'e': key(Qt::Key_End); break;
                case 'r': key(Qt::Key_Right); break;
                case 's': key(Qt::Key_Right, Qt::ShiftModifier); break;
                case 'b': key(Qt::Key_Backspace); break;
                case 'R': key(Qt::Key_Return); break;
                case 'L':
                    elsewhere->setFocus(Qt::TabFocusReason);
                    QVERIFY(!edit->hasFocus());
                    QCoreApplication::processEvents();
                    break;
                default: key(Qt::Key(step.unicode())); break;
                }
            }
        };
        run(before);
        if (before.startsWith(QLatin1Char('w')))
            QCOMPARE(QApplication::focusWidget(), edit);
        EditCommit::Show(edit, report);
        QCOMPARE(edit->text(), kept);
        QCOMPARE(edit->selectionStart(), selStart);
        QCOMPARE(edit->selectedText().size(), selLength);
        QCOMPARE(edit->cursorPosition(), cursor);
        run(after);
        QCOMPARE(committed, sent);
        QCOMPARE(edit->text(), shown);
    }

    // The dialog keeps its own look (white bold text) in a window whose style sheet says nothing
    // of it, as the console's does: the plug-ins' pages are built inside such a window.
    void progressLooksItsOwnInAnyWindow_data()
    {
        QTest::addColumn<QString>("windowSheet");
        QTest::newRow("window without a sheet") << QString();
        QTest::newRow("window with a sheet") << QStringLiteral("QSplitter::handle { background-color: #0d0d0d }");
    }

    void progressLooksItsOwnInAnyWindow()
    {
        QFETCH(QString, windowSheet);
        QWidget window;
        window.setStyleSheet(windowSheet);
        auto *page = new QWidget(&window);
        window.show();
        TimedProgress run(page, QStringLiteral("Run"), KavPalette::Family::Led);
        run.Start(QStringLiteral("Working..."), kSlowTick);
        QVERIFY(run.Dialog()->isVisible());
        const QLabel *label = run.Dialog()->findChild<QLabel *>();
        QVERIFY(label);
        QCOMPARE(label->palette().color(label->foregroundRole()), KavPalette::kWhite.Color());
        QVERIFY(label->font().bold());
    }

    void progressEnds_data()
    {
        QTest::addColumn<int>("confirmAt");   // ticks before the device confirms; -1: never
        QTest::newRow("times out") << -1;
        QTest::newRow("confirmed at once") << 0;
        QTest::newRow("confirmed on the way") << 40;
        QTest::newRow("confirmed before the last tick") << TimedProgress::kSteps - 1;
    }

    void progressEnds()
    {
        QFETCH(int, confirmAt);
        QWidget page;
        page.show();
        TimedProgress run(&page, QStringLiteral("Run"), KavPalette::Family::R9555);
        QSignalSpy finished(&run, &TimedProgress::Finished);
        QCOMPARE(page.findChild<QProgressDialog *>(QStringLiteral("Run")), run.Dialog());
        QVERIFY(run.Dialog()->isHidden());

        // The test gives the ticks; the run's own timer is too slow to add any.
        run.Start(QStringLiteral("Working..."), kSlowTick);
        QVERIFY(run.Dialog()->isVisible());
        QCOMPARE(run.Dialog()->labelText(), QStringLiteral("Working..."));
        QCOMPARE(run.Timer()->interval(), kSlowTick);
        QVERIFY(run.Timer()->isActive());
        if (confirmAt >= 0) {
            for (int tick = 0; tick < confirmAt; ++tick)
                run.Tick();
            QVERIFY(run.IsRunning());
            QCOMPARE(run.Dialog()->value(), confirmAt);
            run.Confirm();
        } else {
            int ticks = 0;
            while (run.IsRunning() && ticks < 2 * TimedProgress::kSteps) {
                run.Tick();
                ++ticks;
            }
            QCOMPARE(ticks, TimedProgress::kSteps);
        }
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), confirmAt >= 0);
        QVERIFY(run.Dialog()->isHidden());
        QVERIFY(!run.Timer()->isActive());
        // An ended run says nothing more.
        run.Confirm();
        run.Tick();
        QCOMPARE(finished.count(), 1);
    }

    // The run's own timer ends it; a test can make it tick at once.
    void progressTimesOutByItsTimer()
    {
        QWidget page;
        page.show();
        TimedProgress run(&page, QStringLiteral("Run"), KavPalette::Family::Led);
        QSignalSpy finished(&run, &TimedProgress::Finished);
        TimedProgress::SetTickOverride(1);
        run.Start(QStringLiteral("Working..."), 60000);
        QCOMPARE(run.Timer()->interval(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kavtest::kEventuallyMs);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QCOMPARE(run.Count(), TimedProgress::kSteps);
    }

    // Cancel hides the dialog; the run goes on and still ends; the next run shows again.
    void cancelOnlyHides()
    {
        QWidget page;
        page.show();
        TimedProgress run(&page, QStringLiteral("Run"), KavPalette::Family::R9555);
        QSignalSpy finished(&run, &TimedProgress::Finished);
        run.Start(QStringLiteral("Working..."), kSlowTick);
        run.Dialog()->cancel();
        QVERIFY(run.Dialog()->isHidden());
        for (int i = 0; i < 10; ++i)
            run.Tick();
        QVERIFY(run.Dialog()->isHidden());
        QVERIFY(run.IsRunning());
        run.Confirm();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), true);

        run.Start(QStringLiteral("Again"), kSlowTick);
        run.Tick();
        QVERIFY(run.Dialog()->isVisible());
        QCOMPARE(run.Dialog()->value(), 1);
    }

    // A run that follows the device's steps: the bar shows the share confirmed, at the next
    // tick; each confirmation starts the wait again, so only as many ticks without one as the
    // run allows time it out, however many pass in all; Confirm ends it confirmed. A run may
    // allow the first step longer.
    void followRunWaitsFromTheLastStep_data()
    {
        QTest::addColumn<int>("firstWait");    // the ticks allowed before the first step; 0: as after
        QTest::addColumn<QString>("steps");    // "a<done>/<total>" an Advance, "t<n>" n ticks, "c" Confirm
        QTest::addColumn<QString>("values");   // the bar after each tick step, then "|" and the verdict
        QTest::newRow("confirmed") << 0 << "t1 a1/4 t1 a3/4 t1 c" << "0 25 75 |confirmed";
        QTest::newRow("a slow device, each step just in time") << 0 << "t4 a1/3 t4 a2/3 t4 a3/3 t4 c"
                                                               << "0 33 66 99 |confirmed";
        QTest::newRow("silent after a step") << 0 << "a1/2 t4 t1" << "50 |timed out";
        QTest::newRow("never a step") << 0 << "t5" << "|timed out";
        QTest::newRow("a share beyond the steps stays below the end") << 0 << "a7/4 t1 a-1/4 t1 c" << "99 0 |confirmed";
        QTest::newRow("a longer first wait, the first step just in time")
            << 8 << "t7 a1/2 t4 c" << "0 50 |confirmed";
        QTest::newRow("a longer first wait, never a step") << 8 << "t7 t1" << "0 |timed out";
        QTest::newRow("a longer first wait, the usual one after a step")
            << 8 << "t7 a1/2 t4 t1" << "0 50 |timed out";
        QTest::newRow("a first wait shorter than the usual one") << 2 << "t4 a1/2 t1 c" << "0 50 |confirmed";
    }

    void followRunWaitsFromTheLastStep()
    {
        QFETCH(int, firstWait);
        QFETCH(QString, steps);
        QFETCH(QString, values);
        QWidget page;
        page.show();
        TimedProgress run(&page, QStringLiteral("Run"), KavPalette::Family::Led);
        QSignalSpy finished(&run, &TimedProgress::Finished);
        run.Follow(QStringLiteral("Following..."), kSlowTick, 5, firstWait);
        QStringList seen;
        for (const QString &step : steps.split(QLatin1Char(' '))) {
            if (step.startsWith(QLatin1Char('a'))) {
                const QStringList share = step.mid(1).split(QLatin1Char('/'));
                run.Advance(share[0].toInt(), share[1].toInt());
            } else if (step.startsWith(QLatin1Char('t'))) {
                for (int i = 0; i < step.mid(1).toInt(); ++i)
                    run.Tick();
                if (run.IsRunning())
                    seen << QString::number(run.Dialog()->value());
            } else {
                run.Confirm();
            }
        }
        QCOMPARE(finished.count(), 1);
        seen << (finished.at(0).at(0).toBool() ? QStringLiteral("|confirmed") : QStringLiteral("|timed out"));
        QCOMPARE(seen.join(QLatin1Char(' ')), values);
        QVERIFY(run.Dialog()->isHidden());
        // A timed run after it counts ticks again, and an Advance means nothing to it.
        run.Start(QStringLiteral("Timed"), kSlowTick);
        run.Advance(3, 4);
        run.Tick();
        QCOMPARE(run.Dialog()->value(), 1);
    }

    // Stop ends a run that has nothing to wait for without a verdict; Start restarts one.
    void stopAndRestart()
    {
        QWidget page;
        page.show();
        TimedProgress run(&page, QStringLiteral("Run"), KavPalette::Family::R9555);
        QSignalSpy finished(&run, &TimedProgress::Finished);
        run.Start(QStringLiteral("First"), kSlowTick);
        for (int i = 0; i < 30; ++i)
            run.Tick();
        run.Start(QStringLiteral("Second"), kSlowTick + 1);
        QCOMPARE(run.Count(), 0);
        QCOMPARE(run.Timer()->interval(), kSlowTick + 1);
        QCOMPARE(run.Dialog()->labelText(), QStringLiteral("Second"));
        run.Stop();
        QVERIFY(!run.IsRunning());
        QVERIFY(run.Dialog()->isHidden());
        QCOMPARE(finished.count(), 0);
    }

    void silenceGivesBackWhatWasBlocked()
    {
        QObject a;
        QObject b;
        b.blockSignals(true);
        {
            const SignalSilence silence{&a, &b, &a};
            QVERIFY(a.signalsBlocked());
            QVERIFY(b.signalsBlocked());
        }
        QVERIFY(!a.signalsBlocked());
        QVERIFY(b.signalsBlocked());
    }

    // The header's band is drawn: lighter (the translucent open band over the panel) while
    // the section is open, the dark bar while it is closed; the body follows.
    void headerOpensAndCloses()
    {
        QWidget panel;
        panel.setStyleSheet(QStringLiteral("QWidget#panel{background-color:#16181b;}"));
        panel.setObjectName(QStringLiteral("panel"));
        panel.setAttribute(Qt::WA_StyledBackground);
        auto *column = new QVBoxLayout(&panel);
        column->setContentsMargins(0, 0, 0, 0);
        auto *header = new SectionHeader(&panel, QStringLiteral(":/res/Image/setting_icon.png"),
                                         QStringLiteral("TITLE"), QStringLiteral("HIDE"), true);
        auto *body = new QWidget(&panel);
        body->setFixedHeight(40);
        column->addWidget(header);
        column->addWidget(body);
        column->addStretch();
        header->SetBody({body});
        panel.resize(288, 120);
        panel.show();
        QCOMPARE(header->height(), 35);
        QCOMPARE(panel.findChild<QLabel *>(QStringLiteral("TITLE")), header->Title());
        QCOMPARE(panel.findChild<QPushButton *>(QStringLiteral("HIDE")), header->Toggle());

        const QPoint inBand(header->width() / 2 + 40, 3);
        const QColor behind = KavPalette::kPanelBack.Color();
        QVERIFY(body->isVisible());
        QVERIFY(kavtest::sameColour(kavtest::shownColour(header, inBand),
                                    kavtest::blend(KavPalette::kSectionOpen.Color(), behind)));

        QTest::mouseClick(header->Toggle(), Qt::LeftButton);
        QVERIFY(!header->IsOpen());
        QVERIFY(body->isHidden());
        QVERIFY(!header->Toggle()->isChecked());
        QVERIFY(kavtest::sameColour(kavtest::shownColour(header, inBand),
                                    KavPalette::kBar.Color(), 0));

        header->SetOpen(true);
        QVERIFY(body->isVisible());
        QVERIFY(header->Toggle()->isChecked());
    }

    void headerBuildsALeftBodyWhenFirstNeeded_data()
    {
        QTest::addColumn<bool>("open");     // the header's state when it is given the maker
        QTest::addColumn<bool>("asked");    // MakeBody called before the header opens
        QTest::newRow("closed, opened") << false << false;
        QTest::newRow("closed, asked for") << false << true;
        QTest::newRow("open") << true << false;
    }

    // A body left to a maker is built once, when the section first opens or it is asked
    // for, and from then on follows the header as a body given at once.
    void headerBuildsALeftBodyWhenFirstNeeded()
    {
        QFETCH(bool, open);
        QFETCH(bool, asked);
        QWidget panel;
        auto *column = new QVBoxLayout(&panel);
        auto *header = new SectionHeader(&panel, QString(), QStringLiteral("TITLE"),
                                         QStringLiteral("HIDE"), open);
        column->addWidget(header);
        panel.show();
        QList<QWidget *> made;
        header->SetBodyMaker([&] {
            auto *body = new QWidget(&panel);
            column->addWidget(body);
            made << body;
            return QList<QWidget *>{body};
        });
        QCOMPARE(made.size(), open ? 1 : 0);
        QCOMPARE(header->BodyMade(), open);
        if (asked) {
            header->MakeBody();
            QCOMPARE(made.size(), 1);
            QVERIFY(made[0]->isHidden());
        }

        QTest::mouseClick(header->Toggle(), Qt::LeftButton);
        QTest::mouseClick(header->Toggle(), Qt::LeftButton);
        header->SetOpen(true);
        header->MakeBody();
        QCOMPARE(made.size(), 1);
        QVERIFY(header->BodyMade());
        QVERIFY(made[0]->isVisible());
        QTest::mouseClick(header->Toggle(), Qt::LeftButton);
        QVERIFY(made[0]->isHidden());
        QCOMPARE(made.size(), 1);
    }

    // Fields built after their window come where the caller places them, in their own order,
    // not at the end of the chain; a spin box counts once (its inner edit hands focus to it).
    void lateFieldsPlacedInTheTabChain()
    {
        QWidget window;
        auto *first = new QLineEdit(&window);
        auto *last = new QLineEdit(&window);
        auto *late = new QWidget(&window);
        auto *edit = new QLineEdit(late);
        auto *spin = new QSpinBox(late);
        const QList<QWidget *> stops = TabChain::StopsIn(late);
        QCOMPARE(stops.size(), 2);
        QCOMPARE(stops[0], edit);
        QCOMPARE(stops[1], spin);

        TabChain::PlaceAfter(first, late);
        QWidget *w = first;
        QList<QWidget *> order;
        for (int i = 0; i < 3; ++i) {
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy());
            order << w;
        }
        QCOMPARE(order, (QList<QWidget *>{edit, spin, last}));
    }

    // While a watched field has the focus the section draws its frame in its family's accent.
    void focusFrameTakesTheFamilyAccent_data()
    {
        QTest::addColumn<KavPalette::Family>("family");
        QTest::newRow("R9555") << KavPalette::Family::R9555;
        QTest::newRow("LED") << KavPalette::Family::Led;
    }

    void focusFrameTakesTheFamilyAccent()
    {
        QFETCH(KavPalette::Family, family);
        Section section(family);
        section.show();
        QVERIFY(QTest::qWaitForWindowActive(&section));
        const QColor accent = KavPalette::Accent(family).Color();
        const QPoint corner(0, 0);

        section.watched->setFocus();
        QVERIFY(section.HasFocusFrame());
        QCOMPARE(kavtest::shownColour(&section, corner), accent);
        section.other->setFocus();
        QVERIFY(!section.HasFocusFrame());
        QVERIFY(kavtest::shownColour(&section, corner) != accent);
    }
};

QTEST_MAIN(TestPanelKit)
#include "tst_panelkit.moc"
