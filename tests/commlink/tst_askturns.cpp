#include <QtTest>

#include "askturns.h"

// When questions to all and requests alone for links go, and whose answer an answer is: the
// turns alone, fed what went and asked what may go. (The rule that uses them:
// tst_addressholders.)
namespace {

constexpr int kQuiet = 3000;
constexpr int kWindow = 1000;
constexpr int kGap = 1000;

} // namespace

class TestAskTurns : public QObject
{
    Q_OBJECT
private slots:
    // After a question to all its answers may come for the quiet: requests alone sent then
    // are checks; windows only after it.
    void aQuestionIsFollowedByItsQuiet()
    {
        AskTurns t(kQuiet, kWindow, kGap);
        t.ToAllWent(10000, true);
        QVERIFY(t.Quiet(10000));
        QVERIFY(t.Quiet(12999));
        QVERIFY(!t.Quiet(13000));
        t.ChecksWent(11000);
        QCOMPARE(t.AloneFromMs(), std::int64_t(12000));
    }

    // A question waits while an address is owed its window since the last question, for as
    // long as windows have their turn; and never goes while a window runs.
    void questionsWaitForTheWindowsOwed_data()
    {
        QTest::addColumn<QStringList>("resolved"); // one window each, a second apart
        QTest::addColumn<QStringList>("unresolved");
        QTest::addColumn<bool>("stillOwed"); // address 50, once they went
        QTest::newRow("its window went") << QStringList{"50"} << QStringList{} << false;
        QTest::newRow("only another's window went") << QStringList{"60"} << QStringList{} << true;
        // The request had the system resolve the address: half a turn, and a second window.
        QTest::newRow("its entry was unresolved") << QStringList{} << QStringList{"50"} << true;
        QTest::newRow("its entry was unresolved, then resolved")
            << QStringList{"50"} << QStringList{"50"} << false;
        QTest::newRow("twice unresolved") << QStringList{} << QStringList{"50", "50"} << false;
    }
    void questionsWaitForTheWindowsOwed()
    {
        QFETCH(QStringList, resolved);
        QFETCH(QStringList, unresolved);
        QFETCH(bool, stillOwed);
        AskTurns t(kQuiet, kWindow, kGap);
        t.ToAllWent(10000, true);
        QVERIFY(t.Owed(50));
        QCOMPARE(t.QuestionFromMs(true), AskTurns::kNotNow);
        std::int64_t at = 13000;
        for (const QString &a : unresolved) {
            t.WindowOpened(at, {}, {a.toUInt()});
            at += kWindow;
        }
        for (const QString &a : resolved) {
            t.WindowOpened(at, {a.toUInt()}, {});
            at += kWindow;
        }
        QCOMPARE(t.Owed(50), stillOwed);
        // Not while the last window runs: its answers would be nobody's.
        QCOMPARE(t.QuestionFromMs(false), at);
        // A question to all makes every address owed again.
        t.ToAllWent(at, true);
        QVERIFY(t.Owed(50));
    }

    void windowsHaveTheirTurnForAFewWindowsARound()
    {
        AskTurns t(kQuiet, kWindow, kGap);
        t.ToAllWent(0, true);
        std::int64_t at = kQuiet;
        for (int i = 0; i < AskTurns::kWindowsARound; ++i, at += kWindow) {
            QCOMPARE(t.QuestionFromMs(true), AskTurns::kNotNow);
            t.WindowOpened(at, {std::uint32_t(100 + i)}, {});
        }
        // However many addresses are still owed one, the question's turn has come.
        QVERIFY(t.Owed(50));
        QCOMPARE(t.QuestionFromMs(true), at);
    }

    // An answer answers the window's request only from one of its addresses, within the
    // window, and only while no question to all went since before the window's quiet.
    void anAnswerInAWindow_data()
    {
        QTest::addColumn<std::uint32_t>("from");
        QTest::addColumn<int>("afterMs"); // after the window opened
        QTest::addColumn<int>("searchAfterMs"); // a search after the window opened (-1: none)
        QTest::addColumn<bool>("answers");
        QTest::newRow("from an address of the window, within it") << 50u << 20 << -1 << true;
        QTest::newRow("at its last moment") << 50u << kWindow << -1 << true;
        QTest::newRow("after it") << 50u << kWindow + 1 << -1 << false;
        QTest::newRow("from an address not asked in it") << 70u << 20 << -1 << false;
        QTest::newRow("a search went meanwhile") << 50u << 20 << 10 << false;
    }
    void anAnswerInAWindow()
    {
        QFETCH(std::uint32_t, from);
        QFETCH(int, afterMs);
        QFETCH(int, searchAfterMs);
        QFETCH(bool, answers);
        AskTurns t(kQuiet, kWindow, kGap);
        t.ToAllWent(10000, true);
        const std::int64_t opened = 13000;
        t.WindowOpened(opened, {50, 60}, {});
        QVERIFY(t.WindowRuns(opened + kWindow - 1));
        if (searchAfterMs >= 0)
            t.ToAllWent(opened + searchAfterMs, false);
        QCOMPARE(t.InWindow(from, opened + afterMs), answers);
    }
};

QTEST_GUILESS_MAIN(TestAskTurns)
#include "tst_askturns.moc"
