/*
 * Checks PicVideoCell on its own: mapping between real rectangles and canvas geometry at a scale,
 * refused scales, hit regions 0 to 9, and single drag steps. The Board fixture puts a switched-on
 * cell on a 2000 x 2000 parent, which leaves room to drag. Board places the cell by a canvas
 * rectangle through the matching real one at scale 8. It performs a drag as press position, then
 * hit-region lookup, then one MoveCell call, in that order. Later tests cover the close button and
 * layer titles that follow the installed language.
 */
#include <QtTest>

#include <QPushButton>
#include <QTextCodec>

#include <climits>
#include <limits>
#include <memory>

#include "picvideocell.h"
#include "testlanguage.h"

namespace {

// A cell on a plain parent (the canvas's geometry space), scale 8 unless said otherwise.
struct Board
{
    QWidget parent;
    PicVideoCell *cell;

    Board()
    {
        parent.resize(2000, 2000);
        // The parent owns the cell and deletes it along with itself.
        cell = new PicVideoCell(&parent);
        cell->SetOnOff(true);
    }
    // Places the cell at a canvas rectangle through the real rectangle of scale 8.
    void placeCanvas(const QRect &canvas)
    {
        // Multiplies each value by 8: canvas (100, 100, 100, 60) becomes real (800, 800, 800,
        // 480).
        cell->SetRealRc(QRect(canvas.x() * 8, canvas.y() * 8, canvas.width() * 8,
                              canvas.height() * 8));
    }
    // One press at `from` and one drag step to `to` (cell coordinates), no other cells.
    void drag(const QPoint &from, const QPoint &to)
    {
        // The press position is set first, and SetCursorByPos then fixes the hit region there,
        // which decides whether MoveCell moves or resizes. MoveCell's step is to minus from.
        cell->SetPressPos(from.x(), from.y());
        cell->SetCursorByPos(from.x(), from.y());
        cell->MoveCell(to, {});
    }
};

} // namespace

class TestPicVideoCell : public QObject
{
    Q_OBJECT
private slots:
    void realToCanvas_data();
    void realToCanvas();
    void canvasToReal_data();
    void canvasToReal();
    void extremeValuesSaturate();
    void refusedScaleKeepsThePrevious_data();
    void refusedScaleKeepsThePrevious();
    void hitRegions_data();
    void hitRegions();
    void lockedAndFixedCells();
    void dragSteps_data();
    void dragSteps();
    void bodyDragKeepsRealSize();
    void pressPositionFollowsResize();
    void previousRectangleKeepsLastDifferent();
    void closeButtonAndCloseCell();
    void layerTitleFollowsTheLanguage_data();
    void layerTitleFollowsTheLanguage();
};

void TestPicVideoCell::realToCanvas_data()
{
    QTest::addColumn<QRect>("real");
    QTest::addColumn<QRect>("canvas");
    QTest::newRow("rounding, top 4 is at most 1") << QRect(12, 4, 1920, 1080) << QRect(2, 0, 240, 135);
    // At scale 8 each value divides by 8: 800 / 8 = 100 and 1920 / 8 = 240.
    QTest::newRow("drop rectangle") << QRect(800, 400, 1920, 1080) << QRect(100, 50, 240, 135);
    QTest::newRow("left 1 is 0") << QRect(1, 1, 8, 8) << QRect(0, 0, 1, 1);
    QTest::newRow("8 gives 1.5, truncated to 1") << QRect(8, 8, 16, 16) << QRect(1, 1, 2, 2);
    // 1924 / 8 = 240.5 becomes 241.
    QTest::newRow("half rounds up") << QRect(0, 0, 1924, 1084) << QRect(0, 0, 241, 136);
    // Negative x and y become 0, and 3840 / 8 = 480.
    QTest::newRow("negative position is 0") << QRect(-100, -9, 3840, 2160) << QRect(0, 0, 480, 270);
    QTest::newRow("negative size normalized") << QRect(800, 800, -80, -80) << QRect(90, 90, 11, 11);
}

void TestPicVideoCell::realToCanvas()
{
    QFETCH(QRect, real);
    QFETCH(QRect, canvas);
    // A newly built cell maps at scale 8.
    PicVideoCell cell;
    QRect got;
    cell.MapRealToWidget(real, &got);
    QCOMPARE(got, canvas);
}

void TestPicVideoCell::canvasToReal_data()
{
    QTest::addColumn<QRect>("canvas");
    QTest::addColumn<QRect>("real");
    QTest::newRow("1 is 0") << QRect(1, 1, 240, 135) << QRect(0, 0, 1920, 1080);
    QTest::newRow("2 is 16") << QRect(2, 0, 240, 135) << QRect(16, 0, 1920, 1080);
    QTest::newRow("drop point") << QRect(100, 50, 240, 135) << QRect(800, 400, 1920, 1080);
    // Negative positions clamp to 0, and size 10 x 10 becomes 80 x 80.
    QTest::newRow("never negative") << QRect(-30, -2, 10, 10) << QRect(0, 0, 80, 80);
}

void TestPicVideoCell::canvasToReal()
{
    QFETCH(QRect, canvas);
    QFETCH(QRect, real);
    PicVideoCell cell;
    QRect got;
    cell.MapWidgetToReal(canvas, &got);
    QCOMPARE(got, real);
}

void TestPicVideoCell::extremeValuesSaturate()
{
    // The smallest usable scale turns the largest real values into numbers far beyond int:
    // they saturate instead of overflowing (the sanitizer build would stop on overflow).
    PicVideoCell cell;
    // At 1e-20 a value near INT_MAX / 2 divided by the scale is far beyond int. The result is
    // capped at 1 << 29.
    cell.SetScale(1e-20, 1e-20);
    QRect canvas;
    cell.MapRealToWidget(QRect(INT_MAX / 2, INT_MAX / 2, INT_MAX / 2, INT_MAX / 2), &canvas);
    QCOMPARE(canvas.x(), 1 << 29);
    // At 1e20 a canvas value of 5000 or 10000 times the scale hits the same cap.
    cell.SetScale(1e20, 1e20);
    QRect real;
    cell.MapWidgetToReal(QRect(5000, 5000, 10000, 10000), &real);
    QCOMPARE(real.x(), 1 << 29);
    QCOMPARE(real.width(), 1 << 29);
}

void TestPicVideoCell::refusedScaleKeepsThePrevious_data()
{
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("sy");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("zero") << 0.0 << 4.0;
    QTest::newRow("negative") << 4.0 << -4.0;
    QTest::newRow("NaN") << nan << 4.0;
    QTest::newRow("infinite") << 4.0 << inf;
}

void TestPicVideoCell::refusedScaleKeepsThePrevious()
{
    QFETCH(double, sx);
    QFETCH(double, sy);
    Board b;
    b.cell->SetRealRc(QRect(800, 400, 1920, 1080));
    b.cell->SetScale(sx, sy);
    double gx = 0, gy = 0;
    b.cell->GetScale(&gx, &gy);
    QCOMPARE(gx, 8.0);
    QCOMPARE(gy, 8.0);
    // The refused scale keeps 8, so real (800, 400, 1920, 1080) still shows as (100, 50, 240,
    // 135).
    QCOMPARE(b.cell->geometry(), QRect(100, 50, 240, 135));
    // A valid scale after a refused one still applies and moves the widget: 800 / 4 = 200.
    b.cell->SetScale(4.0, 4.0);
    QCOMPARE(b.cell->geometry(), QRect(200, 100, 480, 270));
}

void TestPicVideoCell::hitRegions_data()
{
    // Regions 0 to 3 are the top-left, bottom-left, top-right and bottom-right corners; 4 to 7 are
    // the left, top, right and bottom edges; 8 is the body and 9 is outside.
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("region");
    // A 100 x 60 cell: bands of 15 pixels on the left and top, 16 on the right and bottom.
    QTest::newRow("top-left corner") << QPoint(3, 3) << 0;
    QTest::newRow("top-left corner, last pixel") << QPoint(14, 14) << 0;
    QTest::newRow("bottom-left corner") << QPoint(2, 57) << 1;
    QTest::newRow("top-right corner") << QPoint(97, 2) << 2;
    QTest::newRow("bottom-right corner") << QPoint(99, 59) << 3;
    QTest::newRow("left edge") << QPoint(5, 30) << 4;
    QTest::newRow("top edge") << QPoint(50, 5) << 5;
    QTest::newRow("right edge") << QPoint(90, 30) << 6;
    // 100 - 16 = 84 is the first pixel of the right band.
    QTest::newRow("right band starts at r - 15") << QPoint(84, 30) << 6;
    QTest::newRow("bottom edge") << QPoint(20, 50) << 7;
    QTest::newRow("body") << QPoint(50, 30) << 8;
    QTest::newRow("body, first pixel") << QPoint(15, 15) << 8;
    QTest::newRow("outside") << QPoint(-1, 30) << 9;
}

void TestPicVideoCell::hitRegions()
{
    QFETCH(QPoint, at);
    QFETCH(int, region);
    PicVideoCell cell;
    cell.resize(100, 60);
    QCOMPARE(cell.RegionAt(at.x(), at.y()), region);
    // SetCursorByPos must store the same region that RegionAt computes.
    cell.SetCursorByPos(at.x(), at.y());
    QCOMPARE(cell.GetHitRegion(), region);
}

void TestPicVideoCell::lockedAndFixedCells()
{
    PicVideoCell cell;
    cell.resize(100, 60);
    cell.show();
    // A locked cell hides its close button and treats its body as region 9, with the arrow cursor.
    cell.SetLocked(true);
    QVERIFY(cell.CloseButton()->isHidden());
    cell.SetCursorByPos(50, 30);
    QCOMPARE(cell.GetHitRegion(), 9);
    QCOMPARE(cell.cursor().shape(), Qt::ArrowCursor);
    cell.SetLocked(false);
    QVERIFY(!cell.CloseButton()->isHidden());

    // With a fixed size, a corner becomes region 9, while the body stays 8 and shows the move
    // cursor.
    cell.SetFixedSize(true);
    cell.SetCursorByPos(99, 59); // a corner: no resize
    QCOMPARE(cell.GetHitRegion(), 9);
    QCOMPARE(cell.cursor().shape(), Qt::ArrowCursor);
    cell.SetCursorByPos(50, 30); // the body still moves
    QCOMPARE(cell.GetHitRegion(), 8);
    QCOMPARE(cell.cursor().shape(), Qt::DragMoveCursor);
}

void TestPicVideoCell::dragSteps_data()
{
    QTest::addColumn<QRect>("area");     // real; empty for none
    QTest::addColumn<bool>("overArea");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("canvas");   // expected widget geometry after one step
    // The cell starts at canvas (100, 100, 100, 60).
    const QRect none;
    const QRect area(400, 400, 1600, 1200); // canvas (50, 50, 200, 150)
    // A step of -295 would give the cell a negative width, so the width stops at 2.
    QTest::newRow("right edge past the left edge stops at width 2")
        << none << false << QPoint(95, 30) << QPoint(-200, 30) << QRect(100, 100, 2, 60);
    QTest::newRow("bottom edge past the top stops at height 2")
        << none << false << QPoint(50, 57) << QPoint(50, -300) << QRect(100, 100, 100, 2);
    // The left edge keeps the right edge at 200 while the width stops at 2: x = 198.
    QTest::newRow("left edge past the right edge stops at width 2")
        << none << false << QPoint(5, 30) << QPoint(300, 30) << QRect(198, 100, 2, 60);
    QTest::newRow("no area: never left of 0")
        << none << false << QPoint(50, 30) << QPoint(-500, 30) << QRect(0, 100, 100, 60);
    QTest::newRow("no area: never above 0")
        << none << false << QPoint(50, 30) << QPoint(50, -500) << QRect(100, 0, 100, 60);
    // With no area, only 0 bounds the move: 100 + 900 = 1000.
    QTest::newRow("no area: free to the right")
        << none << false << QPoint(50, 30) << QPoint(950, 30) << QRect(1000, 100, 100, 60);
    // The area's canvas right edge is 250, minus the width of 100 gives x = 150.
    QTest::newRow("area: move stops at its right edge")
        << area << false << QPoint(50, 30) << QPoint(500, 30) << QRect(150, 100, 100, 60);
    // The area's bottom edge is 200, minus the height of 60 gives y = 140.
    QTest::newRow("area: move stops at its bottom edge")
        << area << false << QPoint(50, 30) << QPoint(50, 500) << QRect(100, 140, 100, 60);
    QTest::newRow("area: move stops at its left edge")
        << area << false << QPoint(50, 30) << QPoint(-500, 30) << QRect(50, 100, 100, 60);
    QTest::newRow("area: resize stops at its right edge")
        << area << false << QPoint(95, 30) << QPoint(500, 30) << QRect(100, 100, 150, 60);
    // SetOverArea lets a move pass the area's right edge, 100 + 450 = 550, but the left edge still
    // stops it.
    QTest::newRow("over area: passes the right edge")
        << area << true << QPoint(50, 30) << QPoint(500, 30) << QRect(550, 100, 100, 60);
    QTest::newRow("over area: still not the left edge")
        << area << true << QPoint(50, 30) << QPoint(-500, 30) << QRect(50, 100, 100, 60);
}

void TestPicVideoCell::dragSteps()
{
    QFETCH(QRect, area);
    QFETCH(bool, overArea);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, canvas);
    Board b;
    b.placeCanvas(QRect(100, 100, 100, 60));
    b.cell->SetAreaRealRc(area);
    b.cell->SetOverArea(overArea);
    b.drag(from, to);
    QCOMPARE(b.cell->geometry(), canvas);
}

void TestPicVideoCell::bodyDragKeepsRealSize()
{
    Board b;
    // A body move keeps this real size exactly, even though canvas positions round.
    b.cell->SetRealRc(QRect(803, 405, 1923, 1081)); // sizes that are no multiple of the scale
    const QRect before = b.cell->GetRealRc();
    b.drag(QPoint(50, 50), QPoint(83, 21));
    // The step of -950 clamps the real left edge to 0 without changing the size.
    b.drag(QPoint(50, 50), QPoint(-900, 70)); // clamped at the left
    QCOMPARE(b.cell->GetRealRc().size(), before.size());
    QCOMPARE(b.cell->GetRealRc().left(), 0);
    QCOMPARE(b.cell->GetPrevRealRc().size(), before.size());
}

void TestPicVideoCell::pressPositionFollowsResize()
{
    Board b;
    b.placeCanvas(QRect(100, 100, 100, 60));
    // A step of (10, 10) from the corner grows the cell to 110 x 70 and moves the press position
    // to the pointer.
    b.drag(QPoint(95, 55), QPoint(105, 65)); // bottom-right corner
    QCOMPARE(b.cell->geometry(), QRect(100, 100, 110, 70));
    QCOMPARE(b.cell->GetPressPos(), QPoint(105, 65));
    // The next step continues from there instead of adding the whole way again.
    b.cell->MoveCell(QPoint(106, 66), {});
    QCOMPARE(b.cell->geometry(), QRect(100, 100, 111, 71));
    // A resize follows the canvas: the real rectangle is the canvas one times the scale.
    QCOMPARE(b.cell->GetRealRc(), QRect(800, 800, 888, 568));
}

void TestPicVideoCell::previousRectangleKeepsLastDifferent()
{
    PicVideoCell cell;
    cell.SetRealRc(QRect(0, 0, 100, 100));
    cell.SetRealRc(QRect(8, 8, 100, 100));
    // Setting the same rectangle again leaves the previous one as it was.
    cell.SetRealRc(QRect(8, 8, 100, 100));
    QCOMPARE(cell.GetPrevRealRc(), QRect(0, 0, 100, 100));
}

void TestPicVideoCell::closeButtonAndCloseCell()
{
    Board b;
    b.cell->SetIndex(3);
    // For an output cell with index 3, SigCellOff carries 3 and true.
    b.cell->SetOutput(true);
    b.parent.show();
    QSignalSpy off(b.cell, &PicVideoCell::SigCellOff);
    b.cell->CloseButton()->click();
    QCOMPARE(off.count(), 1);
    QCOMPARE(off.at(0).at(0).toInt(), 3);
    QCOMPARE(off.at(0).at(1).toBool(), true);
    QVERIFY(!b.cell->isVisible());
    QVERIFY(!b.cell->IsOn());

    b.cell->SetOnOff(true);
    b.cell->show();
    // CloseCell hides the cell and switches it off without emitting SigCellOff.
    b.cell->CloseCell();
    QCOMPARE(off.count(), 1);
    QVERIFY(!b.cell->isVisible());
    QVERIFY(!b.cell->IsOn());
}

void TestPicVideoCell::layerTitleFollowsTheLanguage_data()
{
    QTest::addColumn<QStringList>("languages");   // installed in turn; "": none
    QTest::addColumn<QStringList>("titles");      // the title shown under each
    const QString en = QStringLiteral("Layer 3: HDMI-2");
    const QString zh = QStringLiteral("图层 3: HDMI-2");
    const QString tw = QStringLiteral("圖層 3: HDMI-2");
    QTest::newRow("source texts, then Chinese")
        << QStringList{"", "Chinese"} << QStringList{en, zh};
    QTest::newRow("Chinese, traditional Chinese, English")
        << QStringList{"Chinese", "ChineseTrad", "English"} << QStringList{zh, tw, en};
    QTest::newRow("English, traditional Chinese, Chinese")
        << QStringList{"English", "ChineseTrad", "Chinese"} << QStringList{en, tw, zh};
}

// A layer titled under one language shows the title of the language shown after each change,
// with its number and its input's name; a plain name stays as it was given. The local 8-bit
// encoding holds no Chinese, as on many desktops: nothing on the way may pass through it.
void TestPicVideoCell::layerTitleFollowsTheLanguage()
{
    QFETCH(QStringList, languages);
    QFETCH(QStringList, titles);
    // The current codec is saved and restored at the end, so later tests see the usual locale.
    QTextCodec *const localCodec = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    PicVideoCell titled;
    titled.SetIndex(2);
    PicVideoCell plain;
    plain.SetIndex(2);
    std::unique_ptr<TestLanguage::Installed> language;
    for (int i = 0; i < languages.size(); ++i) {
        // The previous translator is removed before the next is installed, so at most one is
        // active. An empty entry leaves the source texts.
        language.reset();
        if (!languages[i].isEmpty()) {
            language = std::make_unique<TestLanguage::Installed>(
                QStringLiteral(KAV_TEST_QM_DIR), QStringLiteral("LED_281"), languages[i]);
            QVERIFY(language->loaded());
        }
        // A change is delivered for every entry, including the first one, before any title is set.
        TestLanguage::deliverChange();
        // Titles are set once, under the first language. Later entries check that the titled cell
        // follows each change.
        if (i == 0) {
            titled.SetLayerTitle(QStringLiteral("HDMI-2"));
            plain.SetLayerTitle(QStringLiteral("HDMI-2"));
            // SetName after SetLayerTitle gives a plain name that language changes leave alone.
            plain.SetName(QStringLiteral("Layer"));
        }
        QCOMPARE(titled.GetName(), titles[i]);
        QCOMPARE(plain.GetName(), QStringLiteral("Layer"));
    }
    // Removes the last translator and delivers that change before restoring the codec.
    language.reset();
    TestLanguage::deliverChange();
    QTextCodec::setCodecForLocale(localCodec);
}

QTEST_MAIN(TestPicVideoCell)
#include "tst_picvideocell.moc"
