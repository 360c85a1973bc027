/*
 * Tests which window the title bar's buttons act on, the maximise button's checked state and icon,
 * the removal of buttons, the hide toggle's signal, the title label and font loading. Icons are
 * compared as 26x26 images against the resource files.
 */
#include <QtTest>

#include <QHBoxLayout>
#include <QLabel>

#include "titlebar.h"

namespace {

QImage iconImage(const QIcon &icon)
{
    // Rendering at a fixed 26x26 gives images of the same size, so a button's icon and a resource
    // file compare pixel for pixel.
    return icon.pixmap(26, 26).toImage();
}

QImage resourceIcon(const char *name)
{
    return iconImage(QIcon(QString(":/res/Image/") + name));
}

} // namespace

class TestTitleBar : public QObject
{
    Q_OBJECT
private slots:
    void buttonsActOnTheChosenWindow_data()
    {
        QTest::addColumn<bool>("grandParent");
        QTest::newRow("parent") << false;
        QTest::newRow("grandparent at construction") << true;
    }

    void buttonsActOnTheChosenWindow()
    {
        QFETCH(bool, grandParent);
        QWidget outer;
        auto *page = new QWidget(&outer);
        // The boolean chooses whether the target is the given widget or that widget's parent.
        TitleBar bar(page, grandParent);
        QWidget *expected = grandParent ? &outer : page;
        QCOMPARE(bar.TargetWindow(), expected);

        QWidget other;
        // The target is fixed at construction, so a later reparent does not change it.
        page->setParent(&other);   // a later reparent does not change the target
        QCOMPARE(bar.TargetWindow(), expected);
        page->setParent(&outer);
    }

    void maximiseTogglesIconAndState()
    {
        QWidget win;
        win.show();
        TitleBar bar(&win, false);
        QVERIFY(bar.MaxButton()->isCheckable());
        // Each click toggles maximised, the button's checked state and its icon together.
        bar.MaxButton()->click();
        QVERIFY(win.isMaximized());
        QVERIFY(bar.MaxButton()->isChecked());
        QCOMPARE(iconImage(bar.MaxButton()->icon()), resourceIcon("Restore_window.png"));
        bar.MaxButton()->click();
        QVERIFY(!win.isMaximized());
        QVERIFY(!bar.MaxButton()->isChecked());
        QCOMPARE(iconImage(bar.MaxButton()->icon()), resourceIcon("MAX_Window.png"));
    }

    void minimiseAndCloseReachTheTarget()
    {
        QWidget outer;
        auto *page = new QWidget(&outer);
        outer.show();
        TitleBar bar(page, true);
        bar.MinButton()->click();
        QVERIFY(outer.isMinimized());
        bar.CloseButton()->click();
        QVERIFY(!outer.isVisible());
    }

    void withoutParentNothingChanges()
    {
        // With no parent there is no target, so the show calls change nothing and the icon keeps
        // its maximise image.
        TitleBar bar(nullptr, true);
        QVERIFY(!bar.TargetWindow());
        bar.showMax();
        bar.showMin();
        bar.showClose();
        QCOMPARE(iconImage(bar.MaxButton()->icon()), resourceIcon("MAX_Window.png"));
    }

    void maximiseAfterRemovingItsButtonIsSafe()
    {
        QWidget win;
        TitleBar bar(&win, false);
        // With argument 3, the maximise and minimise buttons are gone and the close button stays.
        bar.RemoveButtons(3);
        QVERIFY(!bar.MaxButton());
        QVERIFY(!bar.MinButton());
        QVERIFY(bar.CloseButton());
        // showMax must cope with a maximise button that no longer exists, and the layout must
        // still hold the close button afterwards.
        bar.showMax();
        bar.AddMenuLayout(new QHBoxLayout);
        QVERIFY(bar.GetMainLayout()->indexOf(bar.CloseButton()) >= 0);
    }

    void hideButtonReportsItsState()
    {
        TitleBar bar(nullptr, false);
        QSignalSpy spy(&bar, &TitleBar::sigHideChecked);
        bar.HideButton()->click();
        bar.HideButton()->click();
        // Calling the slot directly emits the button's current state; after two clicks, that state
        // is unchecked, so the third emission carries false.
        bar.OnClickedHideBtn();
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
        QCOMPARE(spy.at(2).at(0).toBool(), false);
    }

    void titleNameIsSetWhileTheBoxStaysHidden()
    {
        QWidget win;
        TitleBar bar(&win, false);
        bar.AddMenuLayout(new QHBoxLayout);
        win.show();
        // The title label is filled in even though the title box is not visible.
        bar.SetTitleName(0, "R9555");
        auto *label = bar.TitleBox()->findChild<QLabel *>("TitleName");
        QVERIFY(label);
        QCOMPARE(label->text(), QString("R9555"));
        QVERIFY(!bar.TitleBox()->isVisible());
        QVERIFY(!bar.EquipLabel()->isVisible());
        QVERIFY(bar.minimumHeight() >= 57);
    }

    void missingFontFileGivesEmptyFamily()
    {
        TitleBar bar(nullptr, false);
        // A font file that cannot be read gives an empty family name.
        QCOMPARE(bar.loadFontFamilyFromFiles("/no-such-font.ttf"), QString());
    }
};

QTEST_MAIN(TestTitleBar)
#include "tst_titlebar.moc"
