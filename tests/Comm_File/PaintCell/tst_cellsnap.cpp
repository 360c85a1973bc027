#include <QtTest>

#include "picvideocell.h"

namespace {

// Two cells at scale 8 on a plain parent. The other cell's real rectangle is no multiple of
// the scale, so a snap that took its edges from the canvas would be off by a few pixels.
struct Pair
{
    QWidget parent;
    PicVideoCell *other;
    PicVideoCell *mover;

    Pair(const QRect &otherReal, const QRect &moverReal)
    {
        parent.resize(2000, 2000);
        other = new PicVideoCell(&parent);
        other->SetRealRc(otherReal);
        other->SetOnOff(true);
        mover = new PicVideoCell(&parent);
        mover->SetRealRc(moverReal);
        mover->SetOnOff(true);
    }
    // One press and one drag step of the mover (cell coordinates), the canvas's cell order.
    void drag(const QPoint &from, const QPoint &to)
    {
        mover->SetPressPos(from.x(), from.y());
        mover->SetCursorByPos(from.x(), from.y());
        mover->MoveCell(to, {other, mover});
    }
};

// Other: real (803, 400, 1920, 1080), canvas (100, 50, 240, 135).
const QRect kOther(803, 400, 1920, 1080);
// Mover: real (80, 800, 480, 480), canvas (10, 100, 60, 60), beside the other's left edge.
const QRect kMover(80, 800, 480, 480);

} // namespace

class TestCellSnap : public QObject
{
    Q_OBJECT
private slots:
    void toleranceIsFivePixelsInclusive_data();
    void toleranceIsFivePixelsInclusive();
    void cornerWinsOverEdges();
    void equalSpansNeedACorner();
    void closedCellsNeverAttract();
    void rightTargetNeverPushesBelowZero();
    void cornerResizeSetsBothEdges_data();
    void cornerResizeSetsBothEdges();
    void resizeSnapNeverTurnsInsideOut();
    void releaseClearsTheMark();
};

void TestCellSnap::toleranceIsFivePixelsInclusive_data()
{
    QTest::addColumn<int>("gap"); // mover's right end minus the other's left, canvas pixels
    QTest::addColumn<bool>("snaps");
    QTest::newRow("6 before") << -6 << false;
    QTest::newRow("5 before") << -5 << true;
    QTest::newRow("touching") << 0 << true;
    QTest::newRow("5 over") << 5 << true;
    QTest::newRow("6 over") << 6 << false;
}

void TestCellSnap::toleranceIsFivePixelsInclusive()
{
    QFETCH(int, gap);
    QFETCH(bool, snaps);
    Pair p(kOther, kMover);
    p.drag(QPoint(30, 30), QPoint(60 + gap, 30)); // body move: right end at 100 + gap
    if (snaps) {
        // Flush against the other's left edge, in canvas and in real pixels; the real size
        // of a body move never changes; the top follows the canvas.
        QCOMPARE(p.mover->GetSnapState(), 2);
        QCOMPARE(p.mover->geometry(), QRect(40, 100, 60, 60));
        QCOMPARE(p.mover->GetRealRc(), QRect(323, 800, 480, 480));
        QCOMPARE(p.mover->GetRealRc().right(), kOther.left() - 1);
    } else {
        QCOMPARE(p.mover->GetSnapState(), 10);
        QCOMPARE(p.mover->geometry(), QRect(40 + gap, 100, 60, 60));
        QCOMPARE(p.mover->GetRealRc(), QRect(8 * (40 + gap), 800, 480, 480));
    }
}

void TestCellSnap::cornerWinsOverEdges()
{
    // Other one row lower: canvas (100, 150, 240, 135). The mover's right and bottom ends
    // come near its top-left corner, where both edge relations hold as well.
    const QRect other(803, 1203, 1920, 1080);
    Pair p(other, kMover);
    QRect nr(42, 93, 60, 60);
    QRect og = p.other->geometry();
    QCOMPARE(og, QRect(100, 150, 240, 135));
    QVERIFY(PicVideoCell::SnapToLeftEdge(&nr, &og, p.other, p.mover, false));
    QVERIFY(PicVideoCell::SnapToTopEdge(&nr, &og, p.other, p.mover, false));
    QCOMPARE(nr, QRect(42, 93, 60, 60)); // testing applies nothing
    QCOMPARE(p.mover->GetRealRc(), kMover);

    p.drag(QPoint(30, 30), QPoint(62, 23));
    QCOMPARE(p.mover->GetSnapState(), 8);
    QCOMPARE(p.mover->geometry(), QRect(40, 90, 60, 60));
    QCOMPARE(p.mover->GetRealRc(), QRect(323, 723, 480, 480));
    QCOMPARE(p.mover->GetRealRc().bottom(), other.top() - 1);
}

void TestCellSnap::equalSpansNeedACorner()
{
    // Same height, same top, side by side: the spans end together, so they do not overlap by
    // the edge test, and only the corner relation (left onto the other's right end, top
    // onto its top) snaps them.
    Pair p(kOther, QRect(2800, 400, 480, 1080)); // canvas (350, 50, 60, 135)
    QRect nr(343, 50, 60, 135);
    QRect og = p.other->geometry();
    QVERIFY(!PicVideoCell::SnapToRightEdge(&nr, &og, p.other, p.mover, false));
    p.drag(QPoint(30, 60), QPoint(23, 60));
    QCOMPARE(p.mover->GetSnapState(), 5);
    QCOMPARE(p.mover->geometry(), QRect(340, 50, 60, 135));
    QCOMPARE(p.mover->GetRealRc(), QRect(kOther.left() + kOther.width(), 400, 480, 1080));
}

void TestCellSnap::closedCellsNeverAttract()
{
    Pair p(kOther, kMover);
    p.other->SetOnOff(false);
    p.drag(QPoint(30, 30), QPoint(60, 30));
    QCOMPARE(p.mover->GetSnapState(), 10);
    QCOMPARE(p.mover->geometry(), QRect(40, 100, 60, 60));
}

void TestCellSnap::rightTargetNeverPushesBelowZero()
{
    // A full-width mover snapping its right end onto an edge nearer than its width to 0.
    Pair p(QRect(1900, 400, 1920, 1080), QRect(0, 800, 1920, 480)); // canvas (238, ...)
    p.drag(QPoint(120, 30), QPoint(121, 30));
    QCOMPARE(p.mover->GetSnapState(), 2);
    QCOMPARE(p.mover->GetRealRc(), QRect(0, 800, 1920, 480));
    QCOMPARE(p.mover->geometry().left(), 0);
}

void TestCellSnap::cornerResizeSetsBothEdges_data()
{
    QTest::addColumn<bool>("output");
    QTest::addColumn<QRect>("real");
    // Mover real (83, 803, 480, 480), canvas (10, 100, 60, 60). A layer keeps the edges its
    // corner does not drag; an output area takes them from the canvas.
    QTest::newRow("layer") << false << QRect(83, 803, 720, 677);
    QTest::newRow("output") << true << QRect(80, 800, 723, 680);
}

void TestCellSnap::cornerResizeSetsBothEdges()
{
    QFETCH(bool, output);
    QFETCH(QRect, real);
    Pair p(kOther, QRect(83, 803, 480, 480));
    p.mover->SetOutput(output);
    // Bottom-right corner: right end near the other's left, bottom end near its bottom.
    p.drag(QPoint(58, 58), QPoint(90, 81));
    QCOMPARE(p.mover->GetSnapState(), 8);
    QCOMPARE(p.mover->geometry(), QRect(10, 100, 90, 85)); // resized, not shifted
    QCOMPARE(p.mover->GetRealRc(), real);
    QCOMPARE(p.mover->GetRealRc().right(), kOther.left() - 1);
    QCOMPARE(p.mover->GetRealRc().bottom(), kOther.bottom());
}

void TestCellSnap::resizeSnapNeverTurnsInsideOut()
{
    // The right edge dragged down to the 2-pixel minimum just right of the other's left
    // edge: pulling it flush would put it left of the cell's own left edge. That relation is
    // skipped; the next one (left edge aligned with the other's) takes over.
    Pair p(kOther, QRect(810, 800, 480, 480)); // canvas (101, 100, 60, 60)
    p.drag(QPoint(55, 30), QPoint(-100, 30));
    QCOMPARE(p.mover->GetSnapState(), 0);
    QVERIFY(p.mover->geometry().width() >= 2);
    QVERIFY(p.mover->GetRealRc().width() > 0);
    QCOMPARE(p.mover->geometry().left(), p.other->geometry().left());
}

void TestCellSnap::releaseClearsTheMark()
{
    Pair p(kOther, kMover);
    p.drag(QPoint(30, 30), QPoint(60, 30));
    QCOMPARE(p.mover->GetSnapState(), 2);
    p.mover->ResetMoveState();
    QCOMPARE(p.mover->GetSnapState(), 10);
    QCOMPARE(p.mover->GetHitRegion(), 9);
}

QTEST_MAIN(TestCellSnap)
#include "tst_cellsnap.moc"
