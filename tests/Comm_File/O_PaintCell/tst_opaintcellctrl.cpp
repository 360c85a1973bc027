// The LED pages' canvas: what it does differently from the shared one (whose cell handling it
// uses, tested with the shared canvas): how it opens, places and reports layer and output
// cells, the input drops it takes, the drag lock and the leave to reach past the output.
#include <QtTest>

#include "O_PaintCell/paintcellctrl.h"
#include "canvastest.h"
#include "widgetevents.h"

using OPaintCell::PaintCellCtrl;
using OPaintCell::PicVideoCell;

namespace {

using kavtest::rectText;
using DropCanvas = kavtest::DropCanvas<PaintCellCtrl>;

// The fixture holds a canvas that accepts test drops and a log of its signals as text lines; the
// extra connection below adds output moves to that log.
struct Canvas
{
    DropCanvas canvas;
    kavtest::CanvasLog log{&canvas};

    Canvas()
    {
        // The output-move signal carries only a rectangle, so this line has no index, unlike the
        // layer lines.
        QObject::connect(&canvas, &PaintCellCtrl::SigMouseMoveOPCell,
                         [this](QRect r) { log.lines << QString("MoveOutput %1").arg(rectText(r)); });
        // The canvas is sized and shown so cells get real geometry; by the tests' numbers each
        // canvas pixel counts as 8 output pixels here, e.g. a drag of 40 moves a cell 320.
        canvas.setGeometry(0, 0, 1000, 800);
        canvas.show();
    }
    // Layers as the LAYER page starts them: open on the whole 4K space, none selected by the
    // caller (the canvas selects the first).
    void openLayers(int n)
    {
        // The arguments are the rectangle, index, on flag, input id, input type, name and a select
        // flag; false leaves the selection to the canvas.
        for (int i = 0; i < n; ++i)
            canvas.SetLayerCellInfo(QRect(0, 0, 3840, 2160), i, true, 0, 0, "Layer", false);
        // Clearing the log means each test sees only the lines from its own later steps.
        log.lines.clear();
    }
    void setAreas(const QRect &area)
    {
        // Each layer gets the same area, the output space a cell is kept within unless the
        // over-area flag is set.
        for (int i = 0; i < canvas.LayerCellCount(); ++i)
            canvas.SetLayerCellAreaRealRc(i, area);
    }
    // The body of a cell dragged by (dx, dy) canvas pixels and let go.
    void drag(PicVideoCell *cell, int dx, int dy)
    {
        // Pressing at the cell's middle makes the press land on the cell's body.
        const QPoint grip(cell->width() / 2, cell->height() / 2);
        kavtest::press(cell, grip);
        kavtest::move(cell, grip + QPoint(dx, dy));
        kavtest::release(cell, grip + QPoint(dx, dy));
    }
};

} // namespace

class TestOPaintCellCtrl : public QObject
{
    Q_OBJECT
private slots:
    void dropReopensAClosedLayerAtTheDropPoint();
    void fullCanvasTakesNoDropButAcceptsIt();
    void onlyInputTilesOfThisProgramAreTaken_data();
    void onlyInputTilesOfThisProgramAreTaken();
    void openingWithSelectionReportsInOrder_data();
    void openingWithSelectionReportsInOrder();
    void placingAcrossTheArea_data();
    void placingAcrossTheArea();
    void outputCells();
    void closingTheSelectedLayerSelectsTheFirstOpen();
    void negativeIndexesChangeNothing();
    void movedOutputReportsWithoutIndex();
    void dragLockKeepsCellsInPlace();
    void dragPastTheAreaNeedsTheFlag_data();
    void dragPastTheAreaNeedsTheFlag();
};

void TestOPaintCellCtrl::dropReopensAClosedLayerAtTheDropPoint()
{
    // Four layers are open; closing layer 1 leaves a slot, so the drop reuses that cell instead of
    // adding a fifth.
    Canvas c;
    c.openLayers(4);
    c.setAreas(QRect(0, 0, 1920, 1080));
    c.canvas.SetOverArea(true);
    c.canvas.SetLayerCellInfo(QRect(), 1, false, 0, 0, QString(), false);
    c.log.lines.clear();

    // The drop point (10, 20) times 8 gives 80,160, and the reopened cell takes the area's
    // 1920x1080 size; with over-area set it may reach past the area's right edge.
    QVERIFY(kavtest::dropInput(&c.canvas, QPoint(10, 20), 5, 7));
    QCOMPARE(c.log.lines, QStringList({"MoveLayer 1 80,160 1920x1080 0", "LayerOnOff 1 1",
                                       "InputChange 1 5 7", "ClickLayer 1", "ClickInput 5 7"}));
    PicVideoCell *cell = c.canvas.GetLayerCell(1);
    QVERIFY(cell->IsOn() && cell->isVisible() && cell->IsSelected());
    QCOMPARE(cell->GetRealRc(), QRect(80, 160, 1920, 1080));
    QCOMPARE(cell->GetName(), QString("Layer"));
    QCOMPARE(cell->GetInputId(), 5);
    QCOMPARE(cell->GetInputType(), 7);
    QCOMPARE(c.canvas.GetSelectedCell(), nullptr); // the selection counts in layer mode
    c.canvas.SetLayerMode();
    // In layer mode the same cell is reported as the selected one.
    QCOMPARE(c.canvas.GetSelectedCell(), cell);
}

void TestOPaintCellCtrl::fullCanvasTakesNoDropButAcceptsIt()
{
    Canvas c;
    c.openLayers(4);
    const QRect before = c.canvas.GetLayerCell(0)->GetRealRc();
    // With four open layers the default limit is reached: the drop is still accepted but logs
    // nothing and changes no cell.
    QVERIFY(kavtest::dropInput(&c.canvas, QPoint(10, 20), 1, 1));
    QVERIFY(c.log.lines.isEmpty());
    QCOMPARE(c.canvas.LayerCellCount(), 4);
    QCOMPARE(c.canvas.GetLayerCell(0)->GetRealRc(), before);

    c.canvas.SetMaxLayerNum(6);
    // Raising the limit to 6 lets the same drop add a fifth layer.
    QVERIFY(kavtest::dropInput(&c.canvas, QPoint(10, 20), 1, 1));
    QCOMPARE(c.canvas.LayerCellCount(), 5);
}

void TestOPaintCellCtrl::onlyInputTilesOfThisProgramAreTaken_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("foreign");
    QTest::addColumn<bool>("opens");
    // A payload must hold at least 8 bytes, must come from this program, must not name a negative
    // input, and must use the input format; longer payloads such as a 20-byte row are taken by
    // their first 8 bytes.
    const QString in = DragPayload::kInputFormat;
    QTest::newRow("tile of ours") << in << DragPayload::tile(8, 8) << false << true;
    QTest::newRow("input row: the first 8 of 20 bytes")
        << in << DragPayload::row(2, 4, true, true, 9) << false << true;
    QTest::newRow("payload of 4 bytes") << in << DragPayload::tile(1, 1).left(4) << false << false;
    QTest::newRow("payload of 7 bytes") << in << DragPayload::tile(1, 1).left(7) << false << false;
    QTest::newRow("another program's drag") << in << DragPayload::tile(1, 1) << true << false;
    QTest::newRow("negative input") << in << DragPayload::tile(-1, 0) << false << false;
    QTest::newRow("output tile of ours")
        << QString(DragPayload::kOutputFormat) << DragPayload::tile(0, 0) << false << false;
    QTest::newRow("unknown format") << "text/plain" << QByteArray("01234567") << false << false;
}

void TestOPaintCellCtrl::onlyInputTilesOfThisProgramAreTaken()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, foreign);
    QFETCH(bool, opens);
    Canvas c;
    bool entered = false;
    // Both the drop's acceptance and the drag-enter acceptance must match whether a cell opens.
    QCOMPARE(kavtest::drop(&c.canvas, QPoint(10, 10), format, bytes, foreign, &entered), opens);
    QCOMPARE(entered, opens);
    // An accepted drop opens exactly one cell; a rejected one opens none and logs nothing.
    QCOMPARE(c.canvas.LayerCellCount() + c.canvas.OutputCellCount(), opens ? 1 : 0);
    QCOMPARE(c.log.lines.isEmpty(), !opens);
}

void TestOPaintCellCtrl::openingWithSelectionReportsInOrder_data()
{
    QTest::addColumn<int>("existing");
    QTest::addColumn<QStringList>("lines");
    // Then the selection, as a press on the cell reports it.
    QTest::newRow("new cell: input, move, on")
        << 0 << QStringList({"InputChange 0 2 3", "MoveLayer 0 8,16 100x50 0", "LayerOnOff 0 1",
                             "ClickLayer 0", "ClickInput 2 3"});
    QTest::newRow("closed cell: move, on, input")
        << 1 << QStringList({"MoveLayer 0 8,16 100x50 0", "LayerOnOff 0 1", "InputChange 0 2 3",
                             "ClickLayer 0", "ClickInput 2 3"});
}

void TestOPaintCellCtrl::openingWithSelectionReportsInOrder()
{
    QFETCH(int, existing);
    QFETCH(QStringList, lines);
    Canvas c;
    // Opening layer 0 and then closing it makes the call below reopen an existing cell, which
    // reports move and switch-on before the input.
    if (existing) {
        c.openLayers(1);
        c.canvas.SetLayerCellInfo(QRect(), 0, false, 0, 0, QString(), false);
        c.log.lines.clear();
    }
    c.canvas.SetLayerCellInfo(QRect(8, 16, 100, 50), 0, true, 2, 3, "Layer", true);
    QCOMPARE(c.log.lines, lines);
}

void TestOPaintCellCtrl::placingAcrossTheArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("overArea");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("shown");
    const QRect hd(0, 0, 1920, 1080);
    const QRect uhd(0, 0, 3840, 2160);
    // A window wider than the area without the over-area flag becomes half the area's size,
    // centred: (1920 - 960) / 2 = 480 and (1080 - 540) / 2 = 270.
    QTest::newRow("past the output: centred half") << hd << false << uhd << QRect(480, 270, 960, 540);
    QTest::newRow("past the output, leave given") << hd << true << uhd << uhd;
    QTest::newRow("inside") << hd << false << QRect(10, 10, 640, 480) << QRect(10, 10, 640, 480);
    // A window starting left of the area is not wholly inside it, so it also becomes half the
    // area, centred: 100 + (1000 - 500) / 2 = 350 and (1000 - 500) / 2 = 250.
    QTest::newRow("before the area's left")
        << QRect(100, 0, 1000, 1000) << false << QRect(50, 0, 100, 100) << QRect(350, 250, 500, 500);
    // With an empty area nothing limits the window, so it is kept as given.
    QTest::newRow("no area") << QRect() << false << uhd << uhd;
}

void TestOPaintCellCtrl::placingAcrossTheArea()
{
    QFETCH(QRect, area);
    QFETCH(bool, overArea);
    QFETCH(QRect, window);
    QFETCH(QRect, shown);
    Canvas c;
    c.openLayers(1);
    c.setAreas(area);
    c.canvas.SetOverArea(overArea);
    c.canvas.SetLayerCellInfo(window, 0, true, 0, 0, "Layer", false);
    QCOMPARE(c.canvas.GetLayerCell(0)->GetRealRc(), shown);
}

void TestOPaintCellCtrl::outputCells()
{
    Canvas c;
    // A new output cell given an empty rectangle gets 0,0 1920x1080, the name Output1, and the
    // selection.
    c.canvas.SetOutputCellInfo(QRect(), 0, true);
    QCOMPARE(c.log.lines, QStringList({"ClickOutput 0"}));
    PicVideoCell *out = c.canvas.GetOutputCell(0);
    QVERIFY(out && out->IsOutput() && out->IsOn() && out->IsSelected());
    QCOMPARE(out->GetName(), QString("Output1"));
    QCOMPARE(out->GetRealRc(), QRect(0, 0, 1920, 1080));

    // An existing cell keeps its rectangle for an empty one and reports nothing.
    c.log.lines.clear();
    // An existing output keeps its rectangle when given an empty one, takes a non-empty one, and
    // switches off; none of these steps logs a line.
    c.canvas.SetOutputCellInfo(QRect(), 0, true);
    QCOMPARE(out->GetRealRc(), QRect(0, 0, 1920, 1080));
    c.canvas.SetOutputCellInfo(QRect(0, 0, 3840, 2160), 0, true);
    QCOMPARE(out->GetRealRc(), QRect(0, 0, 3840, 2160));
    c.canvas.SetOutputCellInfo(QRect(), 0, false);
    QVERIFY(!out->IsOn());
    QVERIFY(c.log.lines.isEmpty());

    // A new cell takes the next index whatever was asked for.
    c.canvas.SetOutputCellInfo(QRect(1, 2, 30, 40), 5, true);
    QCOMPARE(c.log.lines, QStringList({"ClickOutput 1"}));
    QCOMPARE(c.canvas.GetOutputCell(1)->GetName(), QString("Output2"));
    QVERIFY(!out->IsSelected());
}

void TestOPaintCellCtrl::closingTheSelectedLayerSelectsTheFirstOpen()
{
    Canvas c;
    c.openLayers(3);
    // Layer 0 is closed first, so after layer 2 closes, layer 1 is the first open one.
    c.canvas.SetLayerCellInfo(QRect(), 0, false, 0, 0, QString(), false);
    c.canvas.On_SigSelectLayerCell(2);
    c.log.lines.clear();

    c.canvas.SetLayerCellInfo(QRect(), 2, false, 0, 0, QString(), false);
    // Closing the selected layer moves the selection to the first open layer and reports it with
    // that layer's input 0 0.
    QCOMPARE(c.log.lines, QStringList({"ClickLayer 1", "ClickInput 0 0"}));
    QVERIFY(c.canvas.GetLayerCell(1)->IsSelected());

    c.log.lines.clear();
    // With the select flag set, closing the last open layer reports only the switch-off; no layer
    // is left to select.
    c.canvas.SetLayerCellInfo(QRect(), 1, false, 0, 0, QString(), true);
    QCOMPARE(c.log.lines, QStringList({"LayerOnOff 1 0"}));
    for (int i = 0; i < 3; ++i)
        QVERIFY(!c.canvas.GetLayerCell(i)->IsSelected());
}

void TestOPaintCellCtrl::negativeIndexesChangeNothing()
{
    Canvas c;
    c.openLayers(1);
    // A negative index opens nothing, closes nothing and logs nothing, for layers and outputs
    // alike.
    c.canvas.SetLayerCellInfo(QRect(1, 1, 10, 10), -1, true, 1, 1, "X", true);
    c.canvas.SetLayerCellInfo(QRect(1, 1, 10, 10), -1, false, 1, 1, "X", true);
    c.canvas.SetOutputCellInfo(QRect(1, 1, 10, 10), -1, true);
    QVERIFY(c.log.lines.isEmpty());
    QCOMPARE(c.canvas.LayerCellCount(), 1);
    QCOMPARE(c.canvas.OutputCellCount(), 0);
}

void TestOPaintCellCtrl::movedOutputReportsWithoutIndex()
{
    Canvas c;
    c.canvas.SetOutputCellInfo(QRect(), 0, true);
    c.canvas.SetOutputCellInfo(QRect(0, 0, 800, 800), 1, true);
    PicVideoCell *out = c.canvas.GetOutputCell(1);
    // The second output is shown here before being dragged.
    out->show();
    c.log.lines.clear();
    c.drag(out, 40, 0);
    // The move reports the cell's new rectangle; 40 canvas pixels to the right gives left = 0 + 40
    // * 8 = 320.
    QCOMPARE(c.log.lines.last(), QString("MoveOutput %1").arg(rectText(out->GetRealRc())));
    QCOMPARE(out->GetRealRc().left(), 320);
}

void TestOPaintCellCtrl::dragLockKeepsCellsInPlace()
{
    Canvas c;
    c.canvas.SetLayerCellInfo(QRect(800, 800, 960, 540), 0, true, 4, 4, "Layer", false);
    c.canvas.SetDragLock(true);
    PicVideoCell *cell = c.canvas.GetLayerCell(0);
    const QRect geometry = cell->geometry();
    c.log.lines.clear();
    // With the lock set, a press still selects the cell and reports its input, but the drag moves
    // neither the widget nor the output rectangle.
    c.drag(cell, 30, 30);
    QCOMPARE(c.log.lines, QStringList({"ClickLayer 0", "ClickInput 4 4"}));
    QCOMPARE(cell->geometry(), geometry);
    QCOMPARE(cell->GetRealRc(), QRect(800, 800, 960, 540));
}

void TestOPaintCellCtrl::dragPastTheAreaNeedsTheFlag_data()
{
    QTest::addColumn<bool>("overArea");
    QTest::addColumn<int>("left");
    // The cell at 960 with width 960 already reaches the area's right edge at 1920, so without the
    // flag a drag to the right leaves it at 960.
    QTest::newRow("clear: stopped at the output's edge") << false << 960;
    // With the flag set the 40-pixel drag moves it 320 past that edge: 960 + 320 = 1280.
    QTest::newRow("set: past it from the first step") << true << 1280;
}

void TestOPaintCellCtrl::dragPastTheAreaNeedsTheFlag()
{
    QFETCH(bool, overArea);
    QFETCH(int, left);
    Canvas c;
    c.canvas.SetLayerCellInfo(QRect(960, 0, 960, 540), 0, true, 0, 0, "Layer", false);
    c.setAreas(QRect(0, 0, 1920, 1080));
    c.canvas.SetOverArea(overArea);
    c.log.lines.clear();
    PicVideoCell *cell = c.canvas.GetLayerCell(0);
    c.drag(cell, 40, 0);
    QCOMPARE(cell->GetRealRc(), QRect(left, 0, 960, 540));
    // The move line ends in 1 here, where the drop-opened move above ended in 0.
    QCOMPARE(c.log.lines.last(), QString("MoveLayer 0 %1,0 960x540 1").arg(left));
}

// QTEST_MAIN creates a full application object, which the canvas and its widgets need.
QTEST_MAIN(TestOPaintCellCtrl)
#include "tst_opaintcellctrl.moc"
