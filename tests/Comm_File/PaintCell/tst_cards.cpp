/*
 * Qt Test cases for two card widgets, PresetCell and LogoCell, driven only through their public
 * setters, their accessor widgets and their signals. Each slot builds a fresh card, changes one
 * piece of state, then checks label texts, button texts, visibility, emitted signal arguments or
 * colours sampled from the drawn widget with the kavtest pixel helpers. Each data-driven slot
 * pairs a `_data` method that fills named rows with a body that fetches them, so the body runs
 * once per row. Tests that read visibility or pixels show the card first, because an unshown
 * widget reports its children as not visible.
 */
#include <QtTest>

#include <QLabel>
#include <QPushButton>

#include "logocell.h"
#include "pixels.h"
#include "presetcell.h"

class TestCards : public QObject
{
    Q_OBJECT
private slots:
    // Index 0 must give "Preset 1" and index 19 "Preset 20", so the title shows the index plus
    // one.
    void presetTitle_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::newRow("first") << 0 << "Preset 1";
        QTest::newRow("twentieth") << 19 << "Preset 20";
    }

    void presetTitle()
    {
        QFETCH(int, index);
        QFETCH(QString, title);
        PresetCell card;
        // A new card already shows the first title before any SetIndex call.
        QCOMPARE(card.TitleLabel()->text(), QString("Preset 1"));
        card.SetIndex(index);
        QCOMPARE(card.TitleLabel()->text(), title);
    }

    void presetButtons_data()
    {
        QTest::addColumn<int>("operation");
        QTest::newRow("save") << 0;
        QTest::newRow("load") << 1;
        QTest::newRow("restore") << 2;
        QTest::newRow("delete") << 3;
    }

    void presetButtons()
    {
        QFETCH(int, operation);
        PresetCell card;
        // Index 4 differs from every operation code 0 to 3, so the spy can tell the signal's two
        // arguments apart.
        card.SetIndex(4);
        QSignalSpy spy(&card, &PresetCell::SigOperate);
        card.OperationButton(operation)->click();
        QCOMPARE(spy.count(), 1);
        // The signal carries the card's index first and the clicked button's operation code
        // second.
        QCOMPARE(spy.at(0).at(0).toInt(), 4);
        QCOMPARE(spy.at(0).at(1).toInt(), operation);
    }

    void presetTexts()
    {
        PresetCell card;
        QCOMPARE(card.OperationButton(0)->text(), QString("save"));
        QCOMPARE(card.OperationButton(1)->text(), QString("load"));
        QCOMPARE(card.OperationButton(2)->text(), QString("restore"));
        // The fourth button has no text, yet presetButtons still expects a click on it to emit
        // operation 3.
        QVERIFY(card.OperationButton(3)->text().isEmpty());
    }

    void presetRestoreHides()
    {
        PresetCell card;
        // Shown first, because isVisible stays false for every child of an unshown widget.
        card.show();
        card.SetRestoreBtnVisible(false);
        QVERIFY(!card.OperationButton(2)->isVisible());
        QVERIFY(card.OperationButton(0)->isVisible());
        QVERIFY(card.OperationButton(1)->isVisible());
    }

    void presetSavedMark()
    {
        PresetCell card;
        card.show();
        // Reference images come from the same resources and are compared as QImage, so the check
        // is on pixels.
        const QImage normal = QPixmap(":/res/Image/saved_icon.png").toImage();
        const QImage grey = QPixmap(":/res/Image/saved_icon_Gray.png").toImage();
        card.SetSaved(true);
        QVERIFY(card.SavedIconLabel()->isVisible());
        // The title is drawn white while saved, light grey otherwise.
        QCOMPARE(kavtest::lightestShown(card.TitleLabel()), QColor(255, 255, 255));
        // The grey switch changes only the saved icon's pixmap; switching back gives the normal
        // image again.
        card.SetGraySavedIcon(true);
        QCOMPARE(card.SavedIconLabel()->pixmap(Qt::ReturnByValue).toImage(), grey);
        card.SetGraySavedIcon(false);
        QCOMPARE(card.SavedIconLabel()->pixmap(Qt::ReturnByValue).toImage(), normal);
        card.SetSaved(false);
        QVERIFY(!card.SavedIconLabel()->isVisible());
        QCOMPARE(kavtest::lightestShown(card.TitleLabel()), QColor(242, 242, 242));
    }

    void logoButtons_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("text");
        QTest::newRow("save") << 0 << "Save";
        QTest::newRow("load") << 1 << "Load";
        QTest::newRow("display") << 2 << "Display";
        QTest::newRow("clear") << 3 << "Clear";
    }

    void logoButtons()
    {
        QFETCH(int, operation);
        QFETCH(QString, text);
        LogoCell card;
        // Id 6 differs from every operation code, so the two signal arguments cannot be confused.
        card.SetLogoId(6);
        QCOMPARE(card.OperationButton(operation)->text(), text);
        QSignalSpy spy(&card, &LogoCell::SigLogoOperate);
        card.OperationButton(operation)->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 6);
        QCOMPARE(spy.at(0).at(1).toInt(), operation);
        // A disabled button ignores the click, so the count stays at the one signal from before.
        card.SetBtnEnabled(false, operation);
        card.OperationButton(operation)->click();
        QCOMPARE(spy.count(), 1);
    }

    void logoLampAndSelection()
    {
        LogoCell card;
        // A fixed size gives the edge probe a known point: half the inner card's width, on its top
        // row.
        card.resize(200, 150);
        card.show();
        // The card's edge as drawn, in the middle of its top side.
        const auto edge = [&card] {
            return kavtest::shownColour(card.Card(), QPoint(card.Card()->width() / 2, 0));
        };
        // The lamp starts disabled and unchecked, and SetValid checks it.
        QVERIFY(!card.Lamp()->isEnabled());
        QVERIFY(!card.Lamp()->isChecked());
        card.SetValid(true);
        QVERIFY(card.Lamp()->isChecked());
        // Valid but unselected draws a dark grey edge, selecting turns it orange, and deselecting
        // gives a darker grey than the first one.
        QCOMPARE(edge(), QColor(64, 64, 64));
        card.SetSelected(true);
        QCOMPARE(edge(), QColor(239, 156, 0));
        card.SetSelected(false);
        QCOMPARE(edge(), QColor(16, 16, 16));
        // Index 7 has no button; the call must not crash, and nothing is checked after it.
        card.SetBtnEnabled(false, 7);   // no such button: nothing happens
    }
};

QTEST_MAIN(TestCards)
#include "tst_cards.moc"
