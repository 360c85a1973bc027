/*
 * Drives a PaintCellCtrl canvas the way its page uses it and checks what the canvas reports. Each
 * test builds a Canvas fixture of 1000 x 800 pixels. Its SignalLog turns each canvas signal into
 * one text line, so a test compares the full order of reports at once. Cells open through drops,
 * SetLayerCellInfo, SetOutputCellInfo or simulated mouse events sent to a cell. Tests then read
 * cells back by index and compare real rectangles, canvas geometry, selection and visibility. At
 * the default scale one canvas pixel spans 8 real pixels, so drop point (100, 50) becomes real
 * (800, 400).
 */
#include <QtTest>

#include <QDrag>
#include <QMimeData>
#include <QPushButton>

#include <limits>

#include "canvastest.h"
#include "dragpayload.h"
#include "owndrag.h"
#include "paintcellctrl.h"
#include "widgetevents.h"
#include "eventually.h"

namespace {

using kavtest::rectText;
using DropCanvas = kavtest::DropCanvas<PaintCellCtrl>;

// Every canvas signal, in the order of emission, as one line of text each.
struct SignalLog : kavtest::CanvasLog
{
    // Adds the move and handler signals to the lines CanvasLog records. Each line starts with a
    // fixed word, so tests can compare exact strings such as "Handler 0 3 800,400 1920x1080 1".
    explicit SignalLog(PaintCellCtrl *c)
        : CanvasLog(c)
    {
        QObject::connect(c, &PaintCellCtrl::SigMouseMoveOPCell, [this](int i, QRect r) {
            lines << QString("MoveOutput %1 %2").arg(i).arg(rectText(r));
        });
        // A Handler line holds the layer index, the input id (given to SetLayerCellInfo or carried
        // by the drop), the real rectangle and the on flag.
        QObject::connect(c, &PaintCellCtrl::SigHandlerLayerCellInfo,
                         [this](int i, int id, QRect r, bool on) {
                             lines << QString("Handler %1 %2 %3 %4").arg(i).arg(id).arg(rectText(r)).arg(on);
                         });
    }
};

// A canvas as the layer page sets it up, without cells.
struct Canvas
{
    DropCanvas canvas;
    // Declared after canvas, so it connects to a fully built canvas; members are destroyed in
    // reverse order, so the log goes first.
    SignalLog log{&canvas};

    Canvas()
    {
        canvas.setGeometry(0, 0, 1000, 800);
        // Shown so that visibility checks on cells mean something: a hidden parent leaves every
        // child invisible.
        canvas.show();
    }
    void openLayers(int n)
    {
        // Each layer gets the full real rectangle 3840 x 2160, which is canvas (0, 0, 480, 270) at
        // scale 8.
        for (int i = 0; i < n; ++i)
            canvas.SetLayerCellInfo(QRect(0, 0, 3840, 2160), i, true, 0, 0, "Layer", false);
    }
};

using kavtest::drop;
using kavtest::dropInput;

// Lists layer indexes in the canvas's child order, skipping output cells. QWidget::raise moves a
// child to the end of that list, so the list reads from the bottom of the stack to the top.
QList<int> stackingOrder(PaintCellCtrl &c)
{
    QList<int> order;
    for (QObject *o : c.children()) {
        auto *cell = qobject_cast<PicVideoCell *>(o);
        if (cell && !cell->IsOutput())
            order << cell->GetIndex();
    }
    return order;
}

} // namespace

class TestPaintCellCtrl : public QObject
{
    Q_OBJECT
private slots:
    void dropOnFreshCanvasReportsInOrder();
    void dropsFromOutsideOrMalformedAreRefused_data();
    void dropsFromOutsideOrMalformedAreRefused();
    void fullCanvasTakesNoDrop();
    void dropReopensTheFirstClosedCell();
    void outputDropInOutputMode();
    void outputDropInLayerModeStaysHidden();
    void newLayerTakesTheNextIndex();
    void invalidIndexesChangeNothing();
    void refusedScaleKeepsThePrevious_data();
    void refusedScaleKeepsThePrevious();
    void restackByPriority();
    void closingTheSelectedLayerSelectsTheFirstOpen();
    void areaReplacesAnOutsideRectangle();
    void outputCellCreation();
    void pressSelectsAndDragReportsOnRelease();
    void pressWithoutMoveReportsNothing();
    void dragIsClampedToTheCanvas();
    void doubleClickFitsAndRestores();
    void closeButtonReportsOff();
    void inputChangeNeedsASelectedLayer();
    void idleCanvasDoesNotRepaint();
};

void TestPaintCellCtrl::dropOnFreshCanvasReportsInOrder()
{
    Canvas c;
    // The drop opens layer 0 at eight times the point, size 1920 x 1080. The Handler line comes
    // before the click lines, and the cell ends up on and selected.
    QVERIFY(dropInput(&c.canvas, QPoint(100, 50), 3, 7));
    QCOMPARE(c.log.lines, QStringList({"Handler 0 3 800,400 1920x1080 1", "ClickLayer 0",
                                       "ClickInput 3 7"}));
    PicVideoCell *cell = c.canvas.GetLayerCell(0);
    QVERIFY(cell && cell->isVisible() && cell->IsOn() && cell->IsSelected());
    QCOMPARE(cell->GetName(), QString("Layer"));
    QCOMPARE(cell->geometry(), QRect(100, 50, 240, 135));
}

void TestPaintCellCtrl::dropsFromOutsideOrMalformedAreRefused_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("foreign");
    QTest::addColumn<bool>("opens");
    // Each row gives the MIME format, the payload bytes, whether the drag claims to come from
    // another program, and whether the drop should open a cell; two rows open one.
    const QString in = DragPayload::kInputFormat;
    QTest::newRow("tile of ours") << in << DragPayload::tile(5, 11) << false << true;
    QTest::newRow("input row: reads the first 8 of 20 bytes")
        << in << DragPayload::row(2, 4, true, true, 9) << false << true;
    QTest::newRow("another program's drag") << in << DragPayload::tile(1, 1) << true << false;
    QTest::newRow("payload of 7 bytes") << in << DragPayload::tile(1, 1).left(7) << false << false;
    QTest::newRow("empty payload") << in << QByteArray() << false << false;
    QTest::newRow("input index 6") << in << DragPayload::tile(6, 0) << false << false;
    QTest::newRow("negative input index") << in << DragPayload::tile(-1, 0) << false << false;
    QTest::newRow("input type 12") << in << DragPayload::tile(0, 12) << false << false;
    QTest::newRow("negative input type") << in << DragPayload::tile(0, -3) << false << false;
    QTest::newRow("unknown format") << "text/plain" << QByteArray("01234567") << false << false;
    QTest::newRow("output from another program")
        << QString(DragPayload::kOutputFormat) << DragPayload::tile(0, 0) << true << false;
}

void TestPaintCellCtrl::dropsFromOutsideOrMalformedAreRefused()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, foreign);
    QFETCH(bool, opens);
    Canvas c;
    bool entered = false;
    // entered records whether the drag-enter was accepted, apart from the drop's own result.
    const bool accepted = drop(&c.canvas, QPoint(10, 10), format, bytes, foreign, &entered);
    // Refused on entry already (no drop cursor), and by the drop itself.
    QCOMPARE(entered, opens);
    QCOMPARE(accepted, opens);
    // An accepted drop opens exactly one cell, layer or output. A refused one leaves both counts
    // at zero and emits nothing.
    QCOMPARE(c.canvas.LayerCellCount() + c.canvas.OutputCellCount(), opens ? 1 : 0);
    QCOMPARE(c.log.lines.isEmpty(), !opens);
}

void TestPaintCellCtrl::fullCanvasTakesNoDrop()
{
    Canvas c;
    c.openLayers(4); // the default maximum
    c.log.lines.clear();
    // A drop on a full canvas is accepted yet opens and reports nothing. Raising the maximum to 5
    // lets the same drop open cell 4.
    QVERIFY(dropInput(&c.canvas, QPoint(100, 50), 1, 1)); // still accepted
    QVERIFY(c.log.lines.isEmpty());
    QCOMPARE(c.canvas.LayerCellCount(), 4);

    c.canvas.SetMaxLayerNum(5);
    QVERIFY(dropInput(&c.canvas, QPoint(100, 50), 1, 1));
    QCOMPARE(c.canvas.LayerCellCount(), 5);
}

void TestPaintCellCtrl::dropReopensTheFirstClosedCell()
{
    Canvas c;
    c.openLayers(3);
    // Closing cell 1 leaves a gap. The next drop fills that gap instead of appending, and reports
    // index 1 at real (80, 160), eight times (10, 20).
    c.canvas.SetLayerCellInfo(QRect(), 1, false, 0, 0, "Layer", false);
    c.log.lines.clear();
    QVERIFY(dropInput(&c.canvas, QPoint(10, 20), 2, 4));
    QCOMPARE(c.log.lines.first(), QString("Handler 1 2 80,160 1920x1080 1"));
    QCOMPARE(c.canvas.LayerCellCount(), 3);
    QCOMPARE(c.canvas.GetSelectedCell(), nullptr); // output mode: the output selection
    c.canvas.SetLayerMode();
    // Once in layer mode, the reopened cell is the selection.
    QCOMPARE(c.canvas.GetSelectedCell(), c.canvas.GetLayerCell(1));

    QVERIFY(dropInput(&c.canvas, QPoint(10, 20), 2, 4)); // 0, 1, 2 open: a new cell 3
    QCOMPARE(c.canvas.LayerCellCount(), 4);
    QVERIFY(c.canvas.GetLayerCell(3)->IsOn());
}

void TestPaintCellCtrl::outputDropInOutputMode()
{
    Canvas c;
    // At scale 4 the drop point (30, 40) maps to real (120, 160). The 1920 x 1080 output then
    // shows as 480 x 270 canvas pixels.
    c.canvas.SetScale(4.0, 4.0);
    QVERIFY(drop(&c.canvas, QPoint(30, 40), DragPayload::kOutputFormat, QByteArray()));
    // An output drop reports its click, then its switch-on, and names the first output "Output1".
    QCOMPARE(c.log.lines, QStringList({"ClickOutput 0", "OutputOnOff 0 1"}));
    PicVideoCell *out = c.canvas.GetOutputCell(0);
    QVERIFY(out && out->isVisible() && out->IsOutput());
    double sx = 0, sy = 0;
    out->GetScale(&sx, &sy);
    QCOMPARE(sx, 4.0);
    QCOMPARE(out->GetRealRc(), QRect(120, 160, 1920, 1080));
    QCOMPARE(out->geometry(), QRect(30, 40, 480, 270));
    QCOMPARE(out->GetName(), QString("Output1"));
}

void TestPaintCellCtrl::outputDropInLayerModeStaysHidden()
{
    Canvas c;
    // In layer mode an output drop still switches the output on, but the cell stays hidden until
    // output mode is set.
    c.canvas.SetLayerMode();
    QVERIFY(drop(&c.canvas, QPoint(30, 40), DragPayload::kOutputFormat, QByteArray()));
    QVERIFY(c.canvas.GetOutputCell(0)->IsOn());
    QVERIFY(!c.canvas.GetOutputCell(0)->isVisible());
    c.canvas.SetOutputMode();
    QVERIFY(c.canvas.GetOutputCell(0)->isVisible());
}

void TestPaintCellCtrl::newLayerTakesTheNextIndex()
{
    Canvas c;
    c.openLayers(3);
    // Index 7 lies past the three open layers, so the cell is appended as index 3. Its Handler
    // line carries the new index, input id 1 and the given rectangle.
    c.canvas.SetLayerCellInfo(QRect(0, 0, 100, 100), 7, true, 1, 2, "L", true);
    QCOMPARE(c.canvas.LayerCellCount(), 4);
    QCOMPARE(c.canvas.GetLayerCell(3)->GetIndex(), 3);
    QCOMPARE(c.log.lines.first(), QString("Handler 3 1 0,0 100x100 1"));
}

void TestPaintCellCtrl::invalidIndexesChangeNothing()
{
    Canvas c;
    c.openLayers(2);
    c.canvas.SetOutputCellInfo(QRect(0, 0, 100, 100), 0, true, false);
    c.log.lines.clear();
    // Kept to show that none of the calls below touched layer 0.
    const QRect layer0 = c.canvas.GetLayerCell(0)->GetRealRc();
    // Negative indexes, down to the smallest int, must neither open nor close anything, for layers
    // or outputs.
    for (int idx : {-1, -100, std::numeric_limits<int>::min()}) {
        c.canvas.SetLayerCellInfo(QRect(5, 5, 50, 50), idx, true, 1, 1, "X", true);
        c.canvas.SetLayerCellInfo(QRect(5, 5, 50, 50), idx, false, 1, 1, "X", true);
        c.canvas.SetOutputCellInfo(QRect(5, 5, 50, 50), idx, true, true);
        c.canvas.SetOutputCellInfo(QRect(5, 5, 50, 50), idx, false, true);
    }
    // Only two layers are open, so indexes 2 and 1000 miss. For the single output the matching
    // indexes are 1 and 999.
    for (int idx : {-1, 2, 1000}) {
        const int out = idx < 0 ? idx : idx - 1; // one output cell
        c.canvas.SetLayerCellRealRc(QRect(5, 5, 50, 50), idx);
        c.canvas.SetOutputCellRealRc(QRect(5, 5, 50, 50), out);
        c.canvas.SetLayerCellAreaRealRc(idx, QRect(5, 5, 50, 50));
        c.canvas.SetLayerPriority(idx, 1);
        c.canvas.RaiseLayerCell(idx, true);
        c.canvas.SetCellLocked(idx, true, false);
        c.canvas.SetCellCloseHidden(out, true, true);
        c.canvas.SetLayerCellFixedSize(idx, true);
        c.canvas.SetLayerCellInfoText(idx, "x");
        c.canvas.On_ChangeInputSrcEvent(idx, 1, 1, false, QString(), true);
        c.canvas.On_SigSelectOpCell(out);
        QCOMPARE(c.canvas.GetLayerCell(idx), nullptr);
        QCOMPARE(c.canvas.GetOutputCell(out), nullptr);
        QCOMPARE(c.canvas.GetOutputCellRealRc(out), QRect());
    }
    // None of those calls may emit a signal, add a cell or change a rectangle.
    QVERIFY(c.log.lines.isEmpty());
    QCOMPARE(c.canvas.LayerCellCount(), 2);
    QCOMPARE(c.canvas.OutputCellCount(), 1);
    QCOMPARE(c.canvas.GetLayerCell(0)->GetRealRc(), layer0);
    QCOMPARE(c.canvas.GetOutputCellRealRc(0), QRect(0, 0, 100, 100));
}

void TestPaintCellCtrl::refusedScaleKeepsThePrevious_data()
{
    // A scale that is zero, negative, NaN or infinite in either axis must be refused for both
    // axes.
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("sy");
    QTest::newRow("zero") << 0.0 << 8.0;
    QTest::newRow("negative") << 8.0 << -1.0;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 8.0;
    QTest::newRow("infinite") << 8.0 << std::numeric_limits<double>::infinity();
}

void TestPaintCellCtrl::refusedScaleKeepsThePrevious()
{
    QFETCH(double, sx);
    QFETCH(double, sy);
    Canvas c;
    // At default scale 8 this is canvas (100, 50, 240, 135). SetScale(4, 4) makes it (200, 100,
    // 480, 270), and a refused scale must keep that.
    c.canvas.SetLayerCellInfo(QRect(800, 400, 1920, 1080), 0, true, 0, 0, "Layer", false);
    c.canvas.SetScale(4.0, 4.0);
    c.canvas.SetScale(sx, sy);
    QCOMPARE(c.canvas.ScaleX(), 4.0);
    QCOMPARE(c.canvas.ScaleY(), 4.0);
    QCOMPARE(c.canvas.GetLayerCell(0)->geometry(), QRect(200, 100, 480, 270));
    // A drop after the refusal still places by the scale in force.
    c.canvas.SetMaxLayerNum(2);
    QVERIFY(dropInput(&c.canvas, QPoint(10, 10), 0, 0));
    // The drop point (10, 10) times the scale of 4 in force gives real (40, 40).
    QCOMPARE(c.canvas.GetLayerCell(1)->GetRealRc(), QRect(40, 40, 1920, 1080));
}

void TestPaintCellCtrl::restackByPriority()
{
    Canvas c;
    c.openLayers(4);
    const int priorities[] = {2, 255, 1, 3};
    for (int i = 0; i < 4; ++i)
        c.canvas.SetLayerPriority(i, priorities[i]);
    c.canvas.FreshLayerPriority();
    // 255 is the highest value: cell 1 on top. Then each value below 255 directly under the
    // next higher: 2 under 0 under 3; 3 has nothing above it below 255 and stays.
    QCOMPARE(stackingOrder(c.canvas), QList<int>({2, 0, 3, 1}));

    // Equal values: the first in index order counts as the next higher.
    c.canvas.RaiseLayerCell(2, true); // 0, 3, 1, 2
    // Cells 0 to 3 get 5, 5, 4, 255 and are stacked 0, 3, 1, 2 beforehand. Cell 3 holds 255 and
    // ends on top. Cell 2, with 4, goes under cell 0, the first of the two 5s.
    for (int i = 0; i < 4; ++i)
        c.canvas.SetLayerPriority(i, QList<int>({5, 5, 4, 255})[i]);
    c.canvas.FreshLayerPriority();
    QCOMPARE(stackingOrder(c.canvas), QList<int>({2, 0, 1, 3}));

    // A canvas with no cells must take FreshLayerPriority without anything to sort.
    PaintCellCtrl empty;
    empty.FreshLayerPriority(); // nothing to restack
    // CellPriorityLess compares priority values: 4 against 5 is less, 5 against 5 is not.
    QVERIFY(CellPriorityLess(c.canvas.GetLayerCell(2), c.canvas.GetLayerCell(0)));
    QVERIFY(!CellPriorityLess(c.canvas.GetLayerCell(0), c.canvas.GetLayerCell(1)));
}

void TestPaintCellCtrl::closingTheSelectedLayerSelectsTheFirstOpen()
{
    Canvas c;
    c.openLayers(3);
    // Cell 0 is closed first, so once cell 2 closes, the first open cell is 1, not 0.
    c.canvas.SetLayerCellInfo(QRect(), 0, false, 0, 0, "Layer", false);
    // Cell 2 takes input id 4 and type 9 and becomes the selection that the next call closes.
    c.canvas.SetLayerCellInfo(QRect(0, 0, 1920, 1080), 2, true, 4, 9, "Layer", true);
    c.log.lines.clear();
    c.canvas.SetLayerCellInfo(QRect(), 2, false, 0, 0, "Layer", true);
    // The close button's path reports the close; the selection moves to cell 1.
    QCOMPARE(c.log.lines,
             QStringList({"LayerOnOff 2 0", "ClickLayer 1", "ClickInput 0 0"}));
    QVERIFY(c.canvas.GetLayerCell(1)->IsSelected());
    QVERIFY(!c.canvas.GetLayerCell(2)->isVisible());
    QCOMPARE(c.canvas.GetLayerCell(2)->GetInputId(), 4); // a closed cell keeps its values
}

void TestPaintCellCtrl::areaReplacesAnOutsideRectangle()
{
    Canvas c;
    c.openLayers(1);
    c.canvas.SetLayerCellAreaRealRc(0, QRect(1000, 1000, 1001, 803));
    c.canvas.SetLayerCellInfo(QRect(900, 1100, 100, 100), 0, true, 0, 0, "Layer", false);
    // The rectangle starts left of the area, so it is replaced with integer division: 1001 / 2 =
    // 500 wide at 1000 + 1001 / 4 = 1250, and 803 / 2 = 401 high at 1000 + 803 / 4 = 1200.
    QCOMPARE(c.canvas.GetLayerCell(0)->GetRealRc(), QRect(1250, 1200, 500, 401));
    c.canvas.SetLayerCellInfo(QRect(1100, 1100, 100, 100), 0, true, 0, 0, "Layer", false);
    // A rectangle inside the area is kept as given.
    QCOMPARE(c.canvas.GetLayerCell(0)->GetRealRc(), QRect(1100, 1100, 100, 100));
}

void TestPaintCellCtrl::outputCellCreation()
{
    Canvas c;
    // An empty rectangle gives a new output the 1920 x 1080 default at the origin. With the last
    // flag false, only the click is reported.
    c.canvas.SetOutputCellInfo(QRect(), 0, true, false);
    QCOMPARE(c.log.lines, QStringList({"ClickOutput 0"}));
    QCOMPARE(c.canvas.GetOutputCellRealRc(0), QRect(0, 0, 1920, 1080));
    QCOMPARE(c.canvas.GetOutputCell(0)->GetName(), QString("Output1"));
    QVERIFY(!c.canvas.GetOutputCell(0)->isVisible()); // shown by the mode, not by creation
    c.log.lines.clear();
    c.canvas.SetOutputCellInfo(QRect(), 0, true, true); // reopen: keeps its rectangle
    QCOMPARE(c.log.lines, QStringList({"OutputOnOff 0 1"}));
    QCOMPARE(c.canvas.GetOutputCellRealRc(0), QRect(0, 0, 1920, 1080));
    QVERIFY(c.canvas.GetOutputCell(0)->isVisible());
    c.canvas.SetOutputCellInfo(QRect(), 0, false, true); // closes silently
    QCOMPARE(c.log.lines.size(), 1);
    QVERIFY(!c.canvas.GetOutputCell(0)->IsOn());
}

void TestPaintCellCtrl::pressSelectsAndDragReportsOnRelease()
{
    Canvas c;
    c.openLayers(2);
    PicVideoCell *cell = c.canvas.GetLayerCell(1);
    // Cell 1 moves to real (800, 400), canvas (100, 50), so the press at (100, 60) lands in its
    // body.
    c.canvas.SetLayerCellInfo(QRect(800, 400, 1920, 1080), 1, true, 2, 5, "Layer", false);
    c.log.lines.clear();
    kavtest::press(cell, QPoint(100, 60));
    QCOMPARE(c.log.lines, QStringList({"ClickLayer 1", "ClickInput 2 5"}));
    QVERIFY(cell->IsSelected() && !c.canvas.GetLayerCell(0)->IsSelected());
    // Positions are the cell's own: the cell moves under the pointer, so each step's
    // position is the press point plus what the pointer moved since the last step.
    kavtest::move(cell, QPoint(120, 70));
    kavtest::move(cell, QPoint(110, 65)); // 30, 15 canvas pixels in all
    QCOMPARE(c.log.lines.size(), 2);      // nothing during the drag
    // On release the 30, 15 canvas pixels become 240, 120 real, moving the cell to (1040, 520).
    // The hit region returns to 9.
    kavtest::release(cell, QPoint(100, 60));
    QCOMPARE(c.log.lines.last(), QString("MoveLayer 1 1040,520 1920x1080 1"));
    QCOMPARE(cell->GetHitRegion(), 9);
}

void TestPaintCellCtrl::pressWithoutMoveReportsNothing()
{
    Canvas c;
    c.openLayers(1);
    PicVideoCell *cell = c.canvas.GetLayerCell(0);
    kavtest::press(cell, QPoint(100, 60));
    kavtest::release(cell, QPoint(100, 60));
    // A left press with no move reports the selection only, with no MoveLayer.
    QCOMPARE(c.log.lines, QStringList({"ClickLayer 0", "ClickInput 0 0"}));
    // A right press selects nothing and starts no drag.
    c.log.lines.clear();
    kavtest::press(cell, QPoint(100, 60), Qt::RightButton);
    kavtest::move(cell, QPoint(150, 60), Qt::RightButton);
    kavtest::release(cell, QPoint(150, 60), Qt::RightButton);
    QVERIFY(c.log.lines.isEmpty());
    // The cell keeps the rectangle openLayers gave it.
    QCOMPARE(cell->GetRealRc(), QRect(0, 0, 3840, 2160));
}

void TestPaintCellCtrl::dragIsClampedToTheCanvas()
{
    Canvas c;
    c.openLayers(1);
    PicVideoCell *cell = c.canvas.GetLayerCell(0);
    c.canvas.SetLayerCellInfo(QRect(800, 400, 1920, 1080), 0, true, 0, 0, "Layer", false);
    kavtest::press(cell, QPoint(100, 60));
    // From the press point this step is (-500, -460). That would put the cell left of and above
    // the canvas, so it stops at (0, 0).
    kavtest::move(cell, QPoint(-400, -400));
    kavtest::release(cell, QPoint(-400, -400));
    QCOMPARE(cell->geometry(), QRect(0, 0, 240, 135));
    QCOMPARE(c.log.lines.last(), QString("MoveLayer 0 0,0 1920x1080 1"));

    // With an area, the right and bottom edges stop at it as well.
    c.canvas.SetLayerCellAreaRealRc(0, QRect(0, 0, 3840, 2160)); // canvas (0, 0, 480, 270)
    kavtest::press(cell, QPoint(100, 60));
    // The step of (800, 840) stops where the cell's right and bottom edges meet the area's: 480 -
    // 240 = 240 and 270 - 135 = 135, real (1920, 1080).
    kavtest::move(cell, QPoint(900, 900));
    kavtest::release(cell, QPoint(900, 900));
    QCOMPARE(cell->geometry(), QRect(240, 135, 240, 135));
    QCOMPARE(c.log.lines.last(), QString("MoveLayer 0 1920,1080 1920x1080 1"));
}

void TestPaintCellCtrl::doubleClickFitsAndRestores()
{
    Canvas c;
    // Outputs 0 and 1 sit side by side and together cover real (0, 0, 3840, 1080).
    c.canvas.SetOutputCellInfo(QRect(0, 0, 1920, 1080), 0, true, false);
    c.canvas.SetOutputCellInfo(QRect(1920, 0, 1920, 1080), 1, true, false);
    c.canvas.SetOutputCellInfo(QRect(0, 1080, 1920, 1080), 2, true, false); // not touched
    c.canvas.SetOutputCellInfo(QRect(), 2, false, false);
    c.canvas.SetLayerMode();
    c.canvas.SetLayerCellInfo(QRect(800, 400, 1920, 1080), 0, true, 0, 0, "Layer", false);
    PicVideoCell *cell = c.canvas.GetLayerCell(0);
    c.log.lines.clear();
    // The first double-click fits the layer to (0, 0, 3840, 1080). The second puts back the
    // rectangle it had before.
    kavtest::doubleClick(cell, QPoint(50, 50));
    QCOMPARE(cell->GetRealRc(), QRect(0, 0, 3840, 1080));
    kavtest::doubleClick(cell, QPoint(50, 50));
    QCOMPARE(cell->GetRealRc(), QRect(800, 400, 1920, 1080));
    QCOMPARE(c.log.lines, QStringList({"MoveLayer 0 0,0 3840x1080 1",
                                       "MoveLayer 0 800,400 1920x1080 1"}));

    // A fixed-size layer is not fitted.
    c.canvas.SetLayerCellFixedSize(0, true);
    kavtest::doubleClick(cell, QPoint(50, 50));
    QCOMPARE(cell->GetRealRc(), QRect(800, 400, 1920, 1080));
    // The refused fit reports no MoveLayer.
    QCOMPARE(c.log.lines.size(), 2);
}

void TestPaintCellCtrl::closeButtonReportsOff()
{
    Canvas c;
    c.openLayers(2);
    c.canvas.SetOutputCellInfo(QRect(), 0, true, false);
    c.log.lines.clear();
    // Each close button reports its own cell as off: layer 1 by LayerOnOff, output 0 by
    // OutputOnOff.
    c.canvas.GetLayerCell(1)->CloseButton()->click();
    c.canvas.GetOutputCell(0)->CloseButton()->click();
    QCOMPARE(c.log.lines, QStringList({"LayerOnOff 1 0", "OutputOnOff 0 0"}));
    QVERIFY(!c.canvas.GetLayerCell(1)->IsOn());
}

void TestPaintCellCtrl::inputChangeNeedsASelectedLayer()
{
    Canvas c;
    c.openLayers(3);
    // In output mode, before any layer is selected, an input change is dropped and reports
    // nothing.
    c.canvas.OnChangeCellInput(4, 8, false, QString());
    QVERIFY(c.log.lines.isEmpty());
    c.canvas.SetLayerMode();
    c.canvas.On_SigSelectLayerCell(2);
    QCOMPARE(c.log.lines, QStringList({"ClickLayer 2", "ClickInput 0 0"}));
    // With layer 2 selected, the change reaches it. It is reported with index, input id and type,
    // and stored as type 8.
    c.canvas.OnChangeCellInput(4, 8, false, QString());
    QCOMPARE(c.log.lines.last(), QString("InputChange 2 4 8"));
    QCOMPARE(c.canvas.GetLayerCell(2)->GetInputType(), 8);
}

void TestPaintCellCtrl::idleCanvasDoesNotRepaint()
{
    // Painting must not schedule more painting (a canvas that asks its cells to repaint from
    // its own paint event repaints for ever, under them).
    struct PaintCounter : QObject
    {
        int paints = 0;
        // Counts each paint event the canvas receives. Returning false lets the canvas still
        // handle it.
        bool eventFilter(QObject *, QEvent *e) override
        {
            paints += e->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    Canvas c;
    c.openLayers(4);
    c.canvas.SetOutputCellInfo(QRect(), 0, true, false);
    c.canvas.SetLayerMode();
    // Installed after setup so the loop below sees only the paints that follow.
    c.canvas.installEventFilter(&counter);
    QTRY_VERIFY_WITH_TIMEOUT(counter.paints > 0, kavtest::kEventuallyMs); // the changes above are painted
    // However late a busy machine delivers those paints, an idle canvas falls quiet: a
    // 200 ms stretch without a paint comes soon. One that repaints for ever never has one.
    bool quiet = false;
    // Waits up to ten 200 ms windows and stops at the first window with no new paint.
    for (int i = 0; i < 10 && !quiet; ++i) {
        const int before = counter.paints;
        QTest::qWait(200);
        quiet = counter.paints == before;
    }
    QVERIFY(quiet);
}

QTEST_MAIN(TestPaintCellCtrl)
#include "tst_paintcellctrl.moc"
