/*
 * Tests ResizeShowComponent, an editor widget that shows a real output rectangle as a scaled frame
 * which the user can move or resize with the mouse. Each test builds a Fixture that sizes the
 * widget and sets the base and real rectangles, then drives mouse events or setters and checks the
 * stored real rectangle, the frame geometry, the drag region, the cursor and the SigRealSize
 * emissions. The ratio is 1920 / 192 = 10, so every real coordinate is ten times its frame
 * coordinate.
 */
#include <QtTest>

#include "resizeshowcomponent.h"
#include "widgetevents.h"

namespace {

// A 192 x 108 editor over a 1920 x 1080 output: ten real pixels per widget pixel.
struct Fixture {
    ResizeShowComponent w;
    // Each emission carries the real rectangle first and a bool second, which the drag tests show
    // as false while moving and true on release.
    QSignalSpy spy{&w, &ResizeShowComponent::SigRealSize};

    explicit Fixture(QRect real = QRect(0, 0, 960, 540), QSize size = QSize(192, 108))
    {
        w.resize(size);
        w.SetBaseRealRc(QRect(0, 0, 1920, 1080));
        w.SetRealRc(real);
        // Clearing here drops any signals raised during setup, so tests count only what their own
        // actions emit.
        spy.clear();
    }
    void drag(QPoint from, QPoint to)
    {
        kavtest::press(&w, from);
        kavtest::move(&w, to);
        kavtest::release(&w, to);
    }
    // Reads the rectangle argument of the most recent emission; the spy must not be empty.
    QRect lastReal() const { return spy.last().at(0).toRect(); }
};

} // namespace

class TestResizeShowComponent : public QObject
{
    Q_OBJECT
private slots:
    void placesTheFrame_data()
    {
        QTest::addColumn<QRect>("real");
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("frame");
        // Real rectangles are clipped to the base: (-100, 0, 500, 500) keeps only x 0..400, and
        // (1800, 1000, 500, 500) keeps width 1920 - 1800 = 120 and height 1080 - 1000 = 80.
        QTest::newRow("half") << QRect(0, 0, 960, 540) << QRect(0, 0, 960, 540) << QRect(0, 0, 96, 54);
        QTest::newRow("left cut") << QRect(-100, 0, 500, 500) << QRect(0, 0, 400, 500) << QRect(0, 0, 40, 50);
        QTest::newRow("right and bottom cut") << QRect(1800, 1000, 500, 500)
                                              << QRect(1800, 1000, 120, 80) << QRect(180, 100, 12, 8);
        // Frame values are rounded, not truncated: 15 / 10 = 1.5 gives 2, 24 / 10 = 2.4 gives 2,
        // and 99 / 10 = 9.9 gives 10.
        QTest::newRow("rounding") << QRect(15, 24, 101, 99) << QRect(15, 24, 101, 99) << QRect(2, 2, 10, 10);
    }

    void placesTheFrame()
    {
        QFETCH(QRect, real);
        QFETCH(QRect, stored);
        QFETCH(QRect, frame);
        Fixture f(real);
        QCOMPARE(f.w.RatioH(), 10.0f);
        QCOMPARE(f.w.RealRc(), stored);
        QCOMPARE(f.w.FrameGeometry(), frame);
        QVERIFY(f.spy.isEmpty());
    }

    void hitRegions_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("cursor");
        // frame (0, 0, 96, 54): R = 95, B = 53
        QTest::newRow("top-left") << QPoint(2, 2) << 0 << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom-right") << QPoint(92, 50) << 3 << int(Qt::SizeFDiagCursor);
        QTest::newRow("top-right") << QPoint(92, 2) << 2 << int(Qt::SizeBDiagCursor);
        QTest::newRow("right edge") << QPoint(91, 20) << 6 << int(Qt::SizeHorCursor);
        QTest::newRow("bottom edge") << QPoint(40, 49) << 7 << int(Qt::SizeVerCursor);
        QTest::newRow("inside") << QPoint(40, 20) << 8 << int(Qt::DragMoveCursor);
        // x = 95 is the frame's right edge, yet a press there counts as region 9, the same as a
        // press well outside the frame.
        QTest::newRow("last column") << QPoint(95, 20) << 9 << int(Qt::ArrowCursor);
        QTest::newRow("outside") << QPoint(150, 90) << 9 << int(Qt::ArrowCursor);
    }

    void hitRegions()
    {
        QFETCH(QPoint, at);
        QFETCH(int, region);
        QFETCH(int, cursor);
        Fixture f;
        kavtest::press(&f.w, at);
        QCOMPARE(int(f.w.DragRegion()), region);
        QCOMPARE(int(f.w.cursor().shape()), cursor);
    }

    void drags_data()
    {
        QTest::addColumn<QRect>("start");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("real");
        QTest::addColumn<QRect>("frame");
        QTest::newRow("move inside") << QRect(0, 0, 960, 540) << QPoint(40, 20) << QPoint(50, 25)
                                     << QRect(100, 50, 960, 540) << QRect(10, 5, 96, 54);
        // The move would put x at 1500, but it stops at 1920 - 965 = 955; the frame then ends at
        // 95 + 97 = 192, the widget's right edge.
        QTest::newRow("move to the right border") << QRect(0, 0, 965, 540) << QPoint(40, 20) << QPoint(190, 20)
                                                  << QRect(1920 - 965, 0, 965, 540) << QRect(95, 0, 97, 54);
        QTest::newRow("move past the left border") << QRect(500, 0, 960, 540) << QPoint(60, 20) << QPoint(0, 20)
                                                   << QRect(0, 0, 960, 540) << QRect(0, 0, 96, 54);
        // Dragging the right edge to x = 0 stops at a width of 100 real pixels, one frame width of
        // 10.
        QTest::newRow("right edge below minimum") << QRect(0, 0, 960, 540) << QPoint(92, 20) << QPoint(0, 20)
                                                  << QRect(0, 0, 100, 540) << QRect(0, 0, 10, 54);
        QTest::newRow("left edge past the border") << QRect(500, 0, 960, 540) << QPoint(51, 20) << QPoint(-30, 20)
                                                   << QRect(0, 0, 1460, 540) << QRect(0, 0, 146, 54);
        // The press at (1, 2) falls in the top-left corner and the start width of 50 is below 100;
        // the left edge stays at 0 and the right edge is pushed out to 100.
        QTest::newRow("left edge at minimum near border pushes right edge")
            << QRect(0, 0, 50, 540) << QPoint(1, 2) << QPoint(-20, 2) << QRect(0, 0, 100, 540) << QRect(0, 0, 10, 54);
        QTest::newRow("bottom-right corner") << QRect(0, 0, 960, 540) << QPoint(92, 50) << QPoint(102, 60)
                                             << QRect(0, 0, 1060, 640) << QRect(0, 0, 106, 64);
    }

    void drags()
    {
        QFETCH(QRect, start);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, real);
        QFETCH(QRect, frame);
        Fixture f(start);
        f.drag(from, to);
        // A drag gives exactly two emissions: one from the move flagged false and one from the
        // release flagged true.
        QCOMPARE(f.spy.count(), 2);
        QCOMPARE(f.spy.at(0).at(1).toBool(), false);
        QCOMPARE(f.spy.at(1).at(1).toBool(), true);
        QCOMPARE(f.lastReal(), real);
        QCOMPARE(f.w.FrameGeometry(), frame);
        // Checks that every drag result keeps a non-negative origin and a non-empty size.
        QVERIFY(f.lastReal().x() >= 0 && f.lastReal().y() >= 0 && !f.lastReal().isEmpty());
    }

    void pressOutsideStillReportsOnRelease()
    {
        Fixture f;
        // A press outside the frame starts no drag, yet the release still reports the unchanged
        // rectangle once, flagged true.
        f.drag(QPoint(150, 90), QPoint(100, 50));
        QCOMPARE(f.spy.count(), 1);
        QCOMPARE(f.lastReal(), QRect(0, 0, 960, 540));
        QCOMPARE(f.spy.last().at(1).toBool(), true);
    }

    void minimumSizeFollowsRatios()
    {
        Fixture f;
        f.w.SetMinRealSize(256, 256);
        // The minimum is converted to frame pixels: 256 / 10 = 25.6.
        QCOMPARE(f.w.MinFrameWidth(), 25.6f);
        QCOMPARE(f.w.MinFrameHeight(), 25.6f);
    }

    void zeroSizesNeverDivide()
    {
        ResizeShowComponent w;
        w.resize(0, 0);
        w.SetBaseRealRc(QRect(0, 0, 1920, 1080));
        // With a zero-sized widget the ratio is not recomputed, so no division by zero occurs.
        QCOMPARE(w.RatioH(), 10.0f);   // kept
        w.resize(192, 108);
        w.SetBaseRealRc(QRect(0, 0, 0, 0));
        QCOMPARE(w.RatioH(), 10.0f);
        w.SetMinRealSize(100, 100);
        QVERIFY(std::isfinite(w.MinFrameWidth()));
    }

    void widgetResizeKeepsTheRealRectangle()
    {
        Fixture f(QRect(960, 540, 480, 270));
        f.w.show();
        // Doubling the widget halves the ratio to 1920 / 384 = 5; the real rectangle is kept and
        // the frame becomes 960 / 5 = 192, 540 / 5 = 108, 480 / 5 = 96 and 270 / 5 = 54.
        f.w.resize(384, 216);
        QCOMPARE(f.w.RatioH(), 5.0f);
        QCOMPARE(f.w.RealRc(), QRect(960, 540, 480, 270));
        QCOMPARE(f.w.FrameGeometry(), QRect(192, 108, 96, 54));
    }
};

QTEST_MAIN(TestResizeShowComponent)
#include "tst_resizeshowcomponent.moc"
