/*
 * Qt Test cases for InputSrcCell, a row with a main frame, four sub-cells, confirm and clear
 * buttons and an inline rename editor. Drops are simulated by DropRow, which makes the protected
 * drag handlers public, and by drop(), which runs the enter and then the drop inside
 * kavtest::withDragInFlight, so the row sees the payload either as its own drag's or, with foreign
 * set, as another program's. Drags that the row starts are caught by installing a runner through
 * DragPayload::setRunner. The runner must be reset to an empty one afterwards so that later tests
 * run unhooked. Row gives every test the same start: a shown 900 by 60 row with id 2, in sub-cell
 * mode, with all four sub-cells enabled.
 */
#include <QtTest>

#include <QDrag>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

#include "dragpayload.h"
#include "inputsrccell.h"
#include "owndrag.h"
#include "pixels.h"
#include "widgetevents.h"

namespace {

// Qt delivers drop events only while its own drag runs; tests hand them over directly.
struct DropRow : InputSrcCell {
    using InputSrcCell::dragEnterEvent;
    using InputSrcCell::dropEvent;
};

// Finds the label of sub-cell i by its object name; returns null if the row has no child with that
// name.
QLabel *subText(InputSrcCell &row, int i)
{
    return row.findChild<QLabel *>(QString("SubCell%1").arg(i));
}

// Centre of sub-cell i's frame in the coordinates of the frame's parent, which the tests pass to
// the row as a press or drop point.
QPoint subCentre(InputSrcCell &row, int i)
{
    return row.SubCellFrame(i)->geometry().center();
}

QPoint mainCentre(InputSrcCell &row)
{
    return row.MainFrame()->geometry().center();
}

// Drops `payload` on the row at `at`, as a drag of this program (its payload is in flight)
// or, with foreign set, as a drop from another program.
bool drop(DropRow &row, const QByteArray &payload, const QPoint &at, bool foreign = false)
{
    // Both the enter and the drop must be accepted for the drop to count, so a row that takes the
    // enter but ignores the drop reports false.
    bool accepted = false;
    kavtest::withDragInFlight("INFO", payload, foreign, [&](const QMimeData *mime) {
        QDragEnterEvent enter(at, Qt::MoveAction | Qt::LinkAction, mime, Qt::LeftButton, Qt::NoModifier);
        row.dragEnterEvent(&enter);
        QDropEvent e(QPointF(at), Qt::MoveAction | Qt::LinkAction, mime, Qt::LeftButton, Qt::NoModifier);
        // Ignored first, so the only way the event can end up accepted is through dropEvent.
        e.ignore();
        row.dropEvent(&e);
        accepted = enter.isAccepted() && e.isAccepted();
    });
    return accepted;
}

struct Row {
    DropRow w;
    Row()
    {
        w.resize(900, 60);
        w.show();
        // Id 2 is what the clear signal, the click signal and the applied row drag's payload
        // report back.
        w.SetId(2);
        w.SetSubCellMode(true);
        for (int i = 0; i < 4; ++i)
            w.EnableSubCell(i, true);
    }
};

} // namespace

class TestInputSrcCell : public QObject
{
    Q_OBJECT
private slots:
    void dropsOnSubCells_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("text");
        // Index 4 with the right flag shows "Input 5-R", so the label number is the index plus
        // one. Index 6, a negative index, a tile payload too short for a row, and a drop from
        // another program all leave the sub-cell at NONE.
        QTest::newRow("right half of input 5") << DragPayload::row(4, 0, true, true, 0) << false << true << "Input 5-R";
        QTest::newRow("left half of input 6") << DragPayload::row(5, 0, false, true, 0) << false << true << "Input 6-L";
        QTest::newRow("input 1") << DragPayload::row(0, 0, false, false, 0) << false << true << "Input 1";
        QTest::newRow("no such input") << DragPayload::row(6, 0, false, false, 0) << false << false << "NONE";
        QTest::newRow("negative index") << DragPayload::row(-3, 0, false, false, 0) << false << false << "NONE";
        QTest::newRow("tile payload too short") << DragPayload::tile(1, 0) << false << false << "NONE";
        QTest::newRow("from another program") << DragPayload::row(0, 0, false, false, 0) << true << false << "NONE";
    }

    void dropsOnSubCells()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, foreign);
        QFETCH(bool, accepted);
        QFETCH(QString, text);
        Row r;
        QCOMPARE(drop(r.w, payload, subCentre(r.w, 2), foreign), accepted);
        QCOMPARE(subText(r.w, 2)->text(), text);
        // The sub-value stays 255 whatever the drop did.
        QCOMPARE(r.w.GetSubValue(2), 255);
    }

    void noDropsOutsideSubCellMode()
    {
        Row r;
        r.w.SetSubCellMode(false);
        // Outside sub-cell mode the drop is refused, and every sub-cell signal button is hidden.
        QVERIFY(!drop(r.w, DragPayload::row(0, 0, false, false, 0), subCentre(r.w, 1)));
        QCOMPARE(subText(r.w, 1)->text(), QString("NONE"));
        for (int i = 0; i < 4; ++i)
            QVERIFY(r.w.findChild<QPushButton *>(QString("SubCellSignalBtn%1").arg(i))->isHidden());
    }

    void appliedRowDrags()
    {
        Row r;
        // Drag value -1 and second word 7 end up in the payload next to the row id 2, as its last
        // and second fields.
        r.w.SetDragValue(-1);
        r.w.SetSecondWord(7);
        QList<QByteArray> payloads;
        DragPayload::setRunner([&](QDrag &d, Qt::DropActions) {
            payloads << d.mimeData()->data("INFO");
            return Qt::LinkAction;
        });
        const QPoint p = mainCentre(r.w);
        kavtest::press(&r.w, p);
        kavtest::move(&r.w, p + QPoint(30, 0));
        kavtest::release(&r.w, p);
        // Before INPUTCONFIRM is clicked, a press, move and release start no drag; after the
        // click, the same gesture starts exactly one.
        QVERIFY(payloads.isEmpty());   // sub-cell mode, not applied
        r.w.findChild<QPushButton *>("INPUTCONFIRM")->click();
        kavtest::press(&r.w, p);
        kavtest::move(&r.w, p + QPoint(30, 0));
        kavtest::release(&r.w, p);
        // The runner is reset before the checks, because a failing QCOMPARE returns at once and
        // would otherwise leave it installed for later tests.
        DragPayload::setRunner({});
        QCOMPARE(payloads.size(), 1);
        QCOMPARE(payloads[0], DragPayload::row(2, 7, false, false, -1));
    }

    // The platform that runs a drag may free it before the drag returns: the row leaves it
    // alone afterwards (under the sanitizer a touch is a use after free).
    void dragLeftToThePlatformThatFreedIt()
    {
        Row r;
        r.w.findChild<QPushButton *>("INPUTCONFIRM")->click();
        // Until it is destroyed, every drag the row starts goes through a runner that frees the
        // drag before returning.
        kavtest::FreedDragRunner platform;
        const QPoint p = mainCentre(r.w);
        kavtest::press(&r.w, p);
        kavtest::move(&r.w, p + QPoint(30, 0));
        kavtest::release(&r.w, p);
        // Passes only if exactly one drag ran and, once the pending events are processed, no QDrag
        // remains under the row or anywhere else.
        QVERIFY(platform.ranOnceAndWentFrom(r.w));
    }

    void clearResetsSubCells()
    {
        Row r;
        // One drop fills sub-cell 0's text, and then a value and a selection are set, so the clear
        // has state on several sub-cells to reset.
        QVERIFY(drop(r.w, DragPayload::row(0, 0, false, false, 0), subCentre(r.w, 0)));
        r.w.SetSubValue(0, 3);
        r.w.SelectSubCell(1, false);
        QSignalSpy cleared(&r.w, &InputSrcCell::SigInputClearBtn);
        r.w.findChild<QPushButton *>("INPUTCLEAR")->click();
        QCOMPARE(cleared.count(), 1);
        // Clear reports the row id 2, resets the text, value and selection of every sub-cell,
        // disables confirm and draws the main frame grey.
        QCOMPARE(cleared.at(0).at(0).toInt(), 2);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(subText(r.w, i)->text(), QString("NONE"));
            QCOMPARE(r.w.GetSubValue(i), 255);
            QVERIFY(!r.w.IsSubCellSelected(i));
        }
        QVERIFY(!r.w.findChild<QPushButton *>("INPUTCONFIRM")->isEnabled());
        QCOMPARE(kavtest::mostlyShown(r.w.MainFrame()), QColor(128, 128, 128));
    }

    void subCellClickAndRanges()
    {
        Row r;
        QSignalSpy spy(&r.w, &InputSrcCell::SigClickInputSubSrc);
        kavtest::press(&r.w, subCentre(r.w, 3));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 2);
        QCOMPARE(spy.at(0).at(1).toInt(), 3);
        QVERIFY(r.w.IsSubCellSelected(3));
        // Indexes 4, -1 and 9 lie outside the four sub-cells. These calls change nothing:
        // GetSubValue(4) reports 255 and no further click signal comes.
        r.w.SelectSubCell(4, true);
        r.w.SelectSubCell(-1, true);
        r.w.EnableSubCell(9, false);
        r.w.SetSubValue(4, 1);
        QCOMPARE(r.w.GetSubValue(4), 255);
        QCOMPARE(spy.count(), 1);
        // A count of 9 keeps sub-cell 3 shown, while -2 hides sub-cell 0 and the clear button.
        r.w.SetSubCellCount(9);
        QVERIFY(!r.w.SubCellFrame(3)->isHidden());
        r.w.SetSubCellCount(-2);
        QVERIFY(r.w.SubCellFrame(0)->isHidden());
        QVERIFY(r.w.findChild<QPushButton *>("INPUTCLEAR")->isHidden());
    }

    void clickReportsArea()
    {
        Row r;
        r.w.SetSubCellMode(false);
        r.w.SetSplit(true);
        r.w.SetName("HDMI");
        QCOMPARE(r.w.findChild<QLabel *>("IPSRCLABEL")->text(), QString("HDMI-L"));
        QCOMPARE(r.w.findChild<QLabel *>("IPSRCLABELR")->text(), QString("HDMI-R"));
        QSignalSpy spy(&r.w, &InputSrcCell::ClickInputSrcEvent);
        // The right half's centre is mapped into row coordinates by adding the main frame's
        // position; the second press lands 5 pixels inside the frame's top-left corner, in the
        // left half.
        const QPoint right = r.w.RightHalf()->geometry().center() + r.w.MainFrame()->pos();
        kavtest::press(&r.w, right);
        kavtest::release(&r.w, right);
        const QPoint left = r.w.MainFrame()->pos() + QPoint(5, 5);
        kavtest::press(&r.w, left);
        kavtest::release(&r.w, left);
        QCOMPARE(spy.count(), 2);
        // A press in the right half reports area 1 and a press in the left half reports area 0, in
        // that order.
        QCOMPARE(spy.at(0).at(1).toInt(), 1);
        QCOMPARE(spy.at(1).at(1).toInt(), 0);
    }

    void renameReportsOnce()
    {
        Row r;
        r.w.SetRenameText("Cam");
        auto *label = r.w.findChild<QLabel *>("IPSRCRENAMELABEL");
        QSignalSpy spy(&r.w, &InputSrcCell::SigRenameInputSrc);
        // A double click on the rename label opens the editor holding the current name.
        kavtest::doubleClick(&r.w, label->geometry().center() + r.w.MainFrame()->pos());
        QLineEdit *editor = r.w.RenameEditor();
        QVERIFY(editor);
        QCOMPARE(editor->text(), QString("Cam"));
        editor->setText("Stage left");
        emit editor->editingFinished();
        // The second editingFinished stands for the focus loss after the editor hides; it must not
        // rename a second time.
        emit editor->editingFinished();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(1).toString(), QString("Stage left"));
        QCOMPARE(label->text(), QString("Stage left"));
    }

    // A window taking the keyboard while a name is being typed (a box, a progress) renames
    // nothing: the name stays being typed, and Return sends it once the row's window has the
    // keyboard again.
    void renameGoesOnWhenTheKeyboardComesBack()
    {
        Row r;
        r.w.activateWindow();
        // The rename editor needs the keyboard, so the row's window must be active before the
        // double click.
        QVERIFY(QTest::qWaitForWindowActive(&r.w));
        r.w.SetRenameText("Cam");
        auto *label = r.w.findChild<QLabel *>("IPSRCRENAMELABEL");
        QSignalSpy spy(&r.w, &InputSrcCell::SigRenameInputSrc);
        kavtest::doubleClick(&r.w, label->geometry().center() + r.w.MainFrame()->pos());
        QLineEdit *editor = r.w.RenameEditor();
        QVERIFY(editor && editor->hasFocus());
        QTest::keyClicks(editor, QStringLiteral("Stage"));
        QWidget other;
        // A dialog window takes activation, and with it the editor's focus. That loss of focus
        // must neither rename nor close the editor.
        other.setWindowFlag(Qt::Dialog);
        other.show();
        other.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->hasFocus(), 5000);
        QCOMPARE(spy.count(), 0);
        QVERIFY(editor->isVisible());
        r.w.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(editor->hasFocus(), 5000);
        // Return, pressed after the focus has come back, sends the typed text once.
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(1).toString(), QString("Stage"));
    }
};

QTEST_MAIN(TestInputSrcCell)
#include "tst_inputsrccell.moc"
