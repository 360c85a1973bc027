/*
 * Tests a combined slider-and-field control: typing into the field, dragging or stepping the
 * slider, values set by code, and the layout its style number picks. Each test builds the control
 * through a Fixture that sets its range, optional special text and starting value quietly, then
 * clears the spy, so only reports caused by the test's own steps are counted. Reports are read as
 * floats from the first argument of SliderValueChange, so a typed 55.5 is reported as 55.5 while
 * the slider sits at 55. Tests that keep an edit open show the control and wait for its window to
 * be active, because finishing an edit depends on keyboard focus.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "neoslidercomb.h"
#include "widgetevents.h"

namespace {

// A slider over [lo, hi] at `start`, with an optional special text, and a spy on its reports.
struct Fixture {
    // Style 0 is the horizontal row with its caption shown, as styles() checks.
    NeoSliderComb w{nullptr, 0};
    QSignalSpy spy{&w, &NeoSliderComb::SliderValueChange};

    // atMax picks the end the special text stands for: true ties it to hi (17 shows "OFF"), false
    // to lo (0 shows "AUTO").
    Fixture(int lo, int hi, int start, const QString &special = QString(), bool atMax = true)
    {
        w.SetRange(lo, hi);
        if (!special.isEmpty())
            w.SetSpecialText(special, atMax);
        w.SetValue(start, false);
        // Setup is already quiet, but clearing here keeps the count at zero whatever the range and
        // special text calls emit.
        spy.clear();
    }
    // Unlike the calls that pass false to keep the edit open, this one ends with the edit
    // committed, as the reports in the typing rows show.
    void type(const QString &text) { kavtest::typeInto(w.Edit(), text); }
    QList<float> reports() const
    {
        QList<float> r;
        for (const auto &args : spy)
            r << args.at(0).toFloat();
        return r;
    }
};

} // namespace

class TestNeoSliderComb : public QObject
{
    Q_OBJECT
private slots:
    void typing_data()
    {
        QTest::addColumn<int>("hi");
        QTest::addColumn<QString>("special");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QList<float>>("reports");
        // With "OFF" at the top end, typing the word or anything above 17 lands on 17, shows the
        // word and reports 17.
        QTest::newRow("special text typed") << 17 << "OFF" << 5 << "OFF" << 17 << "OFF" << QList<float>{17};
        QTest::newRow("above the special end") << 17 << "OFF" << 5 << "20" << 17 << "OFF" << QList<float>{17};
        QTest::newRow("below the minimum") << 100 << "" << 10 << "-5" << 0 << "0" << QList<float>{0};
        // From 10, "55.5" moves the slider to 55 and shows "55"; from 55 the position is
        // unchanged, so the typed "55.5" is left in the field; both report 55.5.
        QTest::newRow("fraction moves to its integer part")
            << 100 << "" << 10 << "55.5" << 55 << "55" << QList<float>{55.5f};
        QTest::newRow("fraction at the same position stays typed")
            << 100 << "" << 55 << "55.5" << 55 << "55.5" << QList<float>{55.5f};
        // Text that is not a finite number reports nothing and the field falls back to the current
        // position, 10.
        QTest::newRow("not a number") << 100 << "" << 10 << "abc" << 10 << "10" << QList<float>{};
        QTest::newRow("infinite") << 100 << "" << 10 << "inf" << 10 << "10" << QList<float>{};
        // 1e30 clamps to hi and reports 100.
        QTest::newRow("huge") << 100 << "" << 10 << "1e30" << 100 << "100" << QList<float>{100};
    }

    void typing()
    {
        QFETCH(int, hi);
        QFETCH(QString, special);
        QFETCH(int, start);
        QFETCH(QString, typed);
        QFETCH(int, position);
        QFETCH(QString, shown);
        QFETCH(QList<float>, reports);
        Fixture f(0, hi, start, special);
        f.type(typed);
        QCOMPARE(f.w.Slider()->value(), position);
        QCOMPARE(f.w.Edit()->text(), shown);
        QCOMPARE(f.reports(), reports);
    }

    void specialTextShowsAtItsEnd()
    {
        Fixture f(0, 17, 16, "OFF");
        f.w.SetValue(17, false);
        QCOMPARE(f.w.Edit()->text(), QString("OFF"));
        QCOMPARE(f.w.GetValue(), 17.0f);   // the end the word stands for, not 0
        // Here the special text stands for the low end, so 0 shows "AUTO" and reads back as 0.
        Fixture low(0, 17, 5, "AUTO", false);
        low.w.SetValue(0, false);
        QCOMPARE(low.w.Edit()->text(), QString("AUTO"));
        QCOMPARE(low.w.GetValue(), 0.0f);
        // Both SetValue calls passed false, so neither fixture reports.
        QVERIFY(f.spy.isEmpty());
    }

    void dragReportsOnceOnRelease()
    {
        Fixture f(0, 100, 10);
        // Holding the slider down stands in for a drag: the field follows every value, but nothing
        // is reported until release, which reports only the last value, 40.
        f.w.Slider()->setSliderDown(true);
        for (int v : {15, 22, 31, 40})
            f.w.Slider()->setValue(v);
        QCOMPARE(f.w.Edit()->text(), QString("40"));
        QVERIFY(f.spy.isEmpty());
        f.w.Slider()->setSliderDown(false);
        QCOMPARE(f.reports(), QList<float>{40});
    }

    void keyboardStepReportsAtOnce()
    {
        Fixture f(0, 100, 10);
        // One arrow key step from 10 is a release-free change, so 11 is reported at once.
        QTest::keyClick(f.w.Slider(), Qt::Key_Right);
        QCOMPARE(f.reports(), QList<float>{11});
        QCOMPARE(f.w.Edit()->text(), QString("11"));
    }

    // The page sets what the device reports while the operator types a value: the keys stay,
    // the finished edit reports what was typed; a value that is not a number brings back the
    // reported one.
    void reportWhileTyping_data()
    {
        QTest::addColumn<QString>("before");   // typed before the report
        QTest::addColumn<QString>("after");    // typed after it, then Return
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QList<float>>("reports");
        QTest::newRow("a number") << "4" << "5" << 45 << "45" << QList<float>{45};
        QTest::newRow("not a number") << "x" << "y" << 70 << "70" << QList<float>{};
    }

    void reportWhileTyping()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, position);
        QFETCH(QString, shown);
        QFETCH(QList<float>, reports);
        Fixture f(0, 100, 10);
        f.w.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        f.w.Edit()->setFocus();
        // false leaves the edit open, so the SetValue below moves the slider to 70 but must not
        // overwrite the typed text.
        kavtest::typeInto(f.w.Edit(), before, false);
        f.w.SetValue(70, false);
        QCOMPARE(f.w.Slider()->value(), 70);
        QCOMPARE(f.w.Edit()->text(), before);
        // "4" then "5" commits 45; "x" then "y" is not a number, so the field returns to the
        // reported 70 and nothing is sent.
        QTest::keyClicks(f.w.Edit(), after);
        QTest::keyClick(f.w.Edit(), Qt::Key_Return);
        QCOMPARE(f.w.Slider()->value(), position);
        QCOMPARE(f.w.Edit()->text(), shown);
        QCOMPARE(f.reports(), reports);
    }

    // A slider destroyed while its field is being typed in (its window closing) reports
    // nothing: the field's edit would finish into a widget already half destroyed.
    void destroyedWhileTypedIn()
    {
        auto *w = new NeoSliderComb(nullptr, 0);
        QSignalSpy spy(w, &NeoSliderComb::SliderValueChange);
        w->SetRange(0, 100);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->Edit()->setFocus();
        kavtest::typeInto(w->Edit(), QStringLiteral("42"), false);
        // Deleting mid-edit moves focus away as the widget goes; the spy must still see no report.
        delete w;
        QCOMPARE(spy.count(), 0);
    }

    // A window taking the keyboard from the value field being typed in (a box, a progress)
    // reports nothing; the value goes when the operator finishes it.
    void anotherWindowTakingTheKeyboardReportsNothing()
    {
        Fixture f(0, 100, 10);
        f.w.show();
        f.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        f.w.Edit()->setFocus();
        kavtest::typeInto(f.w.Edit(), QStringLiteral("4"), false);
        QWidget other;
        other.setWindowFlag(Qt::Dialog);
        other.show();
        other.activateWindow();
        // The dialog takes focus asynchronously, so this polls for up to 5000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(!f.w.Edit()->hasFocus(), 5000);
        QCOMPARE(f.reports(), QList<float>{});
        // Losing the keyboard did not commit the typed "4": the slider stays at 10.
        QCOMPARE(f.w.Slider()->value(), 10);
        f.w.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(f.w.Edit()->hasFocus(), 5000);
        // The kept "4" plus this "5" make 45, sent on Return.
        QTest::keyClick(f.w.Edit(), Qt::Key_5);
        QTest::keyClick(f.w.Edit(), Qt::Key_Return);
        QCOMPARE(f.reports(), QList<float>{45});
    }

    void setValue_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<float>("value");
        QTest::addColumn<bool>("report");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QList<float>>("reports");
        QTest::newRow("quiet") << 10 << 30.0f << false << "30" << QList<float>{};
        QTest::newRow("asked to report") << 10 << 30.0f << true << "30" << QList<float>{30};
        QTest::newRow("same position reports nothing") << 30 << 30.0f << true << "30" << QList<float>{};
        // Above hi, 100.4 shows as typed, while 1e12 in the next row shows only the clamped 100.
        QTest::newRow("end shows exact value") << 10 << 100.4f << false << "100.4" << QList<float>{};
        QTest::newRow("beyond the range clamps") << 10 << 1e12f << false << "100" << QList<float>{};
    }

    void setValue()
    {
        QFETCH(int, start);
        QFETCH(float, value);
        QFETCH(bool, report);
        QFETCH(QString, shown);
        QFETCH(QList<float>, reports);
        Fixture f(0, 100, start);
        f.w.SetValue(value, report);
        QCOMPARE(f.w.Edit()->text(), shown);
        QCOMPARE(f.reports(), reports);
        // The request never outlives the call: a later quiet change stays quiet.
        f.w.SetValue(50, false);
        QCOMPARE(f.reports(), reports);
    }

    void styles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("laidOut");
        // Style numbers map to layouts; an unknown number such as 7 still gets a vertical slider
        // but no layout.
        QTest::newRow("row") << 0 << int(Qt::Horizontal) << true;
        QTest::newRow("vertical") << 1 << int(Qt::Vertical) << true;
        QTest::newRow("caption above") << 2 << int(Qt::Horizontal) << true;
        QTest::newRow("unknown") << 7 << int(Qt::Vertical) << false;
    }

    void styles()
    {
        QFETCH(int, style);
        QFETCH(int, orientation);
        QFETCH(bool, laidOut);
        NeoSliderComb w(nullptr, style);
        QCOMPARE(int(w.Slider()->orientation()), orientation);
        QCOMPARE(w.layout() != nullptr, laidOut);
        // Only style 1 hides the caption; every style keeps the same caption text.
        QCOMPARE(w.Label()->isHidden(), style == 1);
        QCOMPARE(w.Label()->text(), QString("BrightLevel"));
    }

    void enabledStateSkipsCaption()
    {
        NeoSliderComb w(nullptr, 0);
        // SetEnabled(false) disables the slider and field but leaves the caption enabled.
        w.SetEnabled(false);
        QVERIFY(!w.Slider()->isEnabled());
        QVERIFY(!w.Edit()->isEnabled());
        QVERIFY(w.Label()->isEnabled());
    }
};

QTEST_MAIN(TestNeoSliderComb)
#include "tst_neoslidercomb.moc"
