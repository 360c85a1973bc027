/*
 * Tests the frameless shadowed window by driving it with synthetic mouse events and comparing its
 * drawing with a reference that Qt draws itself. Drag and hover send presses, moves and releases
 * with explicit global positions, so the window's move and resize handling sees screen
 * coordinates. QtDrawnWindow builds the reference, and drawnAsQtDraws compares the two grabs pixel
 * by pixel. PaintWatch records paint events, so a test can wait until a repaint is complete and
 * then check which widgets and which area were repainted. Each slot builds its own ShadowWindow,
 * so no state is shared between tests.
 */
#include <QtTest>

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

#include "shadowwindow.h"
#include "widgetevents.h"
#include "eventually.h"

namespace {

// Drives the window with explicit global positions: it moves under the mouse.
struct Drag {
    ShadowWindow &w;
    QPoint localStart;
    // Screen position of the press, fixed from the window's position at construction; every later
    // move is offset from it, so a window that moves during the drag does not shift the pointer's
    // path.
    QPoint globalStart;

    // The left button is pressed as soon as a Drag exists and released when it is destroyed, so
    // tests scope a Drag in braces to have the release happen before they check the final
    // geometry.
    Drag(ShadowWindow &win, QPoint local)
        : w(win), localStart(local), globalStart(win.pos() + local)
    {
        kavtest::sendMouse(&w, QEvent::MouseButtonPress, local, globalStart, Qt::LeftButton,
                           Qt::LeftButton);
    }
    // Offsets are measured from the press, not added up: by(450, 0) followed by by(280, 0) leaves
    // the pointer 280 pixels right of the press. The local position ignores any window movement,
    // so only the global position tracks the real pointer.
    void by(int dx, int dy)
    {
        kavtest::sendMouse(&w, QEvent::MouseMove, localStart + QPoint(dx, dy),
                           globalStart + QPoint(dx, dy), Qt::NoButton, Qt::LeftButton);
    }
    ~Drag()
    {
        // The release is sent at the press position, not at the last moved position, with no
        // button still held.
        kavtest::sendMouse(&w, QEvent::MouseButtonRelease, localStart, globalStart,
                           Qt::LeftButton, Qt::NoButton);
    }
};

// Moves with no button held and returns whatever cursor shape the window has set right after that
// move.
Qt::CursorShape hover(ShadowWindow &w, QPoint local)
{
    kavtest::sendMouse(&w, QEvent::MouseMove, local, w.pos() + local, Qt::NoButton, Qt::NoButton);
    return w.cursor().shape();
}

// Both sheets select widgets by the object name the window's shadow and content widgets use. White
// is the shadow widget's default look, and the dark sheet goes on the content drawn over it.
const QString kWhiteSheet = QStringLiteral("#__ShadowWidget{background: white; border-radius: 3px;}");
const QString kDarkSheet = QStringLiteral("#__ShadowWidget{background: rgb(22, 24, 27); border-radius: 3px;}");

// A window of the given size drawn as Qt draws a white rounded rectangle with a drop shadow
// under a dark one: what a framed window must look like.
struct QtDrawnWindow {
    QWidget window;
    QtDrawnWindow(QSize size, const QString &shadowSheet, const QColor &colour)
    {
        window.setAttribute(Qt::WA_TranslucentBackground);
        window.resize(size);
        QWidget *shadow = new QWidget(&window);
        QWidget *content = new QWidget(&window);
        // Leaves a 5-pixel margin on every side for the blur. This matches the (5, 5, 490, 390)
        // geometry the window reports at 500x400.
        const QRect inner(5, 5, size.width() - 10, size.height() - 10);
        // Both parts take the object name, so the sheets' #__ShadowWidget selector reaches them.
        for (QWidget *part : {shadow, content}) {
            part->setObjectName(QStringLiteral("__ShadowWidget"));
            part->setGeometry(inner);
        }
        // The shadow widget is created first, so it lies under the content; only the shadow
        // carries the effect and the given sheet.
        shadow->setStyleSheet(shadowSheet);
        content->setStyleSheet(kDarkSheet);
        auto *effect = new QGraphicsDropShadowEffect(shadow);
        // Zero offset and a blur radius of 10 match the effect that constructionFlagsAndGeometry
        // finds on the window.
        effect->setOffset(0, 0);
        effect->setColor(colour);
        effect->setBlurRadius(10);
        shadow->setGraphicsEffect(effect);
    }
    // Converted to the same premultiplied format as drawnWindow, so pixel values compare directly.
    QImage image() { return window.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }
};

// The largest difference of one channel between two images of the same size, and where.
int worstDifference(const QImage &got, const QImage &want, QPoint *where)
{
    // The precondition is that both images have the same size, since want is indexed with got's
    // dimensions. Identical images return 0 and leave *where unwritten.
    int worst = 0;
    for (int y = 0; y < got.height(); ++y) {
        for (int x = 0; x < got.width(); ++x) {
            const QRgb a = got.pixel(x, y), b = want.pixel(x, y);
            // Takes the largest absolute difference over the four channels. For example,
            // (10,20,30,255) against (11,20,28,255) gives 2.
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            if (d > worst) {
                worst = d;
                *where = QPoint(x, y);
            }
        }
    }
    return worst;
}

// The window as it draws itself. (The test platform's screen keeps no alpha: a translucent
// window's own drawing is read from a grab.)
QImage drawnWindow(QWidget &w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The window draws itself as Qt draws a window of its size with this shadow, within one step
// of a channel anywhere.
void drawnAsQtDraws(QWidget &w, const QString &shadowSheet, const QColor &colour)
{
    // The reference is built at the window's current size, so the comparison also works after
    // resizes or maximising.
    QtDrawnWindow reference(w.size(), shadowSheet, colour);
    const QImage got = drawnWindow(w);
    const QImage want = reference.image();
    // Checked first because worstDifference indexes the reference with the grab's dimensions.
    QCOMPARE(got.size(), want.size());
    QPoint where;
    const int worst = worstDifference(got, want, &where);
    // The tolerance lets each channel differ by one step. On failure, the message names the worst
    // difference and its pixel.
    QVERIFY2(worst <= 1, qPrintable(QStringLiteral("%1 at %2,%3").arg(worst).arg(where.x()).arg(where.y())));
}

// The changes shadowFollowsTheWindowsChanges applies; a data row carries one as an int.
enum WindowChange { Resize, Maximise, MaximiseAndRestore, Restyle, Recolour };

// The paint events a window and its widgets receive: which widgets, and the area painted, in
// the window's coordinates.
class PaintWatch : public QObject
{
public:
    // Filters go only on the window and on the children that exist now. Widgets added later are
    // not watched.
    explicit PaintWatch(QWidget &window)
        : m_window(window)
    {
        window.installEventFilter(this);
        for (QWidget *child : window.findChildren<QWidget *>())
            child->installEventFilter(this);
    }
    // The union of every painted region, in window coordinates. Tests assign an empty QRegion to
    // start a fresh observation.
    QRegion painted;
    // Holds one entry per paint event, duplicates included, so paintsOf counts events rather than
    // widgets.
    QList<QWidget *> widgets;
    int paintsOf(QWidget *w) const { return int(widgets.count(w)); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *w = static_cast<QWidget *>(watched);
            widgets << w;
            // Moves the child's region into window coordinates. A child at (5,5) painting
            // (0,0,20,20) adds (5,5,20,20).
            painted += static_cast<QPaintEvent *>(event)->region().translated(w->mapTo(&m_window, QPoint(0, 0)));
        }
        // Returning false lets every event still reach its widget, so watching does not change
        // what is painted.
        return false;
    }

private:
    QWidget &m_window;
};

} // namespace

class TestShadowWindow : public QObject
{
    Q_OBJECT
private slots:
    void constructionFlagsAndGeometry()
    {
        ShadowWindow w;
        // Every bit of the 0xE800 mask must be set in the window flags.
        QCOMPARE(int(w.windowFlags() & 0xE800), 0xE800);
        QVERIFY(w.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(w.hasMouseTracking());
        QCOMPARE(w.size(), QSize(500, 400));
        w.show();
        // InnerRect starts 3 pixels inside the content widget at the top-left, (8,8) against
        // (5,5). It ends exactly on the content's bottom-right edge: 5 + 490 = 495 and 5 + 390 =
        // 395.
        QCOMPARE(w.InnerRect(), QRect(QPoint(8, 8), QPoint(495, 395)));
        QCOMPARE(w.GetContentWidget()->geometry(), QRect(5, 5, 490, 390));
        QCOMPARE(w.GetShadowWidget()->geometry(), QRect(5, 5, 490, 390));
        auto *effect = qobject_cast<QGraphicsDropShadowEffect *>(w.GetShadowWidget()->graphicsEffect());
        QVERIFY(effect);
        QCOMPARE(effect->color(), QColor(1, 153, 231, 200));
        QCOMPARE(effect->blurRadius(), 10.0);
    }

    // The shadow looks as Qt's own drop shadow of the same white rounded rectangle under the
    // same content, whatever the window's size.
    void shadowAsQtDrawsIt_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("start size") << QSize(500, 400);
        QTest::newRow("wide and low") << QSize(1450, 140);
        QTest::newRow("odd sides") << QSize(641, 377);
        // 90x80 is below the window's default minimum, which is why the test clears the minimum
        // first.
        QTest::newRow("too small to stretch") << QSize(90, 80);
    }

    void shadowAsQtDrawsIt()
    {
        QFETCH(QSize, size);
        ShadowWindow w;
        // Without clearing the minimum, the small size row would not be honoured, and the size
        // check below would fail.
        w.setMinimumSize(0, 0);
        w.resize(size);

        QCOMPARE(w.size(), size);
        drawnAsQtDraws(w, kWhiteSheet, QColor(1, 153, 231, 200));
    }

    // What the window shows after a change the shadow depends on is Qt's drawing of the
    // changed window, not the shadow of the window as it was.
    void shadowFollowsTheWindowsChanges_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QSize>("size");
        QTest::newRow("grown") << int(Resize) << QSize(900, 560);
        QTest::newRow("shrunk") << int(Resize) << QSize(300, 200);
        QTest::newRow("odd sides") << int(Resize) << QSize(641, 377);
        QTest::newRow("too small to stretch") << int(Resize) << QSize(90, 80);
        // Left empty because the maximised size depends on the screen; the check after the switch
        // handles this row apart from the others.
        QTest::newRow("maximised") << int(Maximise) << QSize();
        QTest::newRow("maximised and restored") << int(MaximiseAndRestore) << QSize(500, 400);
        QTest::newRow("shadow widget restyled") << int(Restyle) << QSize(500, 400);
        QTest::newRow("shadow recoloured") << int(Recolour) << QSize(500, 400);
    }

    void shadowFollowsTheWindowsChanges()
    {
        QFETCH(int, change);
        QFETCH(QSize, size);
        ShadowWindow w;
        w.setMinimumSize(0, 0);
        w.resize(500, 400);
        // Installed before show, so the first paint is recorded.
        PaintWatch watch(w);
        w.show();
        // Painted whole at the first size before the change.
        QTRY_VERIFY_WITH_TIMEOUT(watch.painted.contains(QRect(0, 0, 500, 400)), kavtest::kEventuallyMs);
        // Cleared so that only paints after the change count.
        watch.painted = QRegion();
        // The expected sheet and colour start as the construction defaults. The Restyle and
        // Recolour cases replace them, so the reference is drawn with what the window now uses.
        QString shadowSheet = kWhiteSheet;
        QColor colour(1, 153, 231, 200);
        auto *effect = qobject_cast<QGraphicsDropShadowEffect *>(w.GetShadowWidget()->graphicsEffect());
        QVERIFY(effect);
        switch (change) {
        case Resize:
            w.resize(size);
            break;
        case Maximise:
            w.showMaximized();
            break;
        case MaximiseAndRestore:
            w.showMaximized();
            // Waits for the maximised size and a full repaint at that size before restoring, then
            // clears the record so that only the restore's painting counts.
            QTRY_VERIFY_WITH_TIMEOUT(w.isMaximized() && w.size() != QSize(500, 400), kavtest::kEventuallyMs);
            QTRY_VERIFY_WITH_TIMEOUT(watch.painted.contains(QRect(QPoint(0, 0), w.size())), kavtest::kEventuallyMs);
            watch.painted = QRegion();
            w.showNormal();
            break;
        case Restyle:
            shadowSheet = QStringLiteral("#__ShadowWidget{background: rgba(255, 255, 255, 90); border-radius: 3px;}");
            w.GetShadowWidget()->setStyleSheet(shadowSheet);
            break;
        case Recolour:
            colour = QColor(231, 60, 1, 230);
            effect->setColor(colour);
            break;
        }
        // For a plain maximise, the final size is unknown, so any size other than the starting one
        // is accepted. Every other row must reach its data size, which is 500x400 again for the
        // restore.
        if (change == Maximise)
            QTRY_VERIFY_WITH_TIMEOUT(w.isMaximized() && w.size() != QSize(500, 400), kavtest::kEventuallyMs);
        else
            QTRY_COMPARE_WITH_TIMEOUT(w.size(), size, kavtest::kEventuallyMs);
        // Wait until the whole window has been painted again.
        QTRY_VERIFY_WITH_TIMEOUT(watch.painted.contains(QRect(QPoint(0, 0), w.size())), kavtest::kEventuallyMs);

        drawnAsQtDraws(w, shadowSheet, colour);
    }

    // A repaint of a small part of the content (a text cursor's blink, a widget in the
    // content's corner) paints that part only: the shadow widget under the whole content is
    // not painted again, and nothing outside the part is.
    void smallRepaintPaintsThatPartOnly_data()
    {
        QTest::addColumn<bool>("blink");
        QTest::newRow("a text cursor blinks") << true;
        QTest::newRow("a widget in the content's corner repaints") << false;
    }

    void smallRepaintPaintsThatPartOnly()
    {
        QFETCH(bool, blink);
        ShadowWindow w;
        // Zero margins put the corner widget at the content's top-left.
        auto *grid = new QGridLayout;
        grid->setContentsMargins(0, 0, 0, 0);
        auto *corner = new QWidget;
        corner->setFixedSize(20, 20);
        auto *field = new QLineEdit(QStringLiteral("1920"));
        grid->addWidget(corner, 0, 0);
        grid->addWidget(field, 1, 1);
        // Stretch in row and column 2 keeps the corner and the field at their natural sizes near
        // the top-left, away from the rest of the content.
        grid->setRowStretch(2, 1);
        grid->setColumnStretch(2, 1);
        w.SetContentLayout(grid);
        w.resize(500, 400);
        w.show();
        w.activateWindow();
        // Waits until the window is active before any paint is watched.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The window as shown: painted whole once it is active.
        w.repaint();

        QWidget *part = blink ? static_cast<QWidget *>(field) : corner;
        // Created after the full repaint, so only later paints are recorded. The field and the
        // corner already exist, so both are watched.
        PaintWatch watch(w);
        if (blink) {
            field->setFocus();
            QTRY_VERIFY_WITH_TIMEOUT(watch.paintsOf(field) >= 1, kavtest::kEventuallyMs);
            // Past the focus's own repaint: two blinks, the cursor shown and hidden.
            watch.widgets.clear();
            watch.painted = QRegion();
            QTRY_VERIFY_WITH_TIMEOUT(watch.paintsOf(field) >= 2, kavtest::kEventuallyMs);
        } else {
            corner->update();
            QTRY_VERIFY_WITH_TIMEOUT(watch.paintsOf(corner) >= 1, kavtest::kEventuallyMs);
        }
        // The part's rectangle in window coordinates, the same coordinates PaintWatch uses.
        const QRect partRect(part->mapTo(&w, QPoint(0, 0)), part->size());
        // The shadow widget lies under the whole content, so any paint of it would mean more than
        // the part was repainted.
        QVERIFY(!watch.widgets.contains(w.GetShadowWidget()));
        // The union of all painted areas must fit inside the part.
        QVERIFY2(partRect.contains(watch.painted.boundingRect()),
                 qPrintable(QStringLiteral("painted %1,%2 %3x%4")
                                .arg(watch.painted.boundingRect().x())
                                .arg(watch.painted.boundingRect().y())
                                .arg(watch.painted.boundingRect().width())
                                .arg(watch.painted.boundingRect().height())));
    }

    void flagsAndStylesGoWhereTheyBelong()
    {
        ShadowWindow w;
        // Replacing the flags with Qt::Tool still leaves every bit of the mask set.
        w.setWindowFlags(Qt::Tool);
        QCOMPARE(int(w.windowFlags() & 0xE800), 0xE800);
        w.setStyleSheet("#x{background:red;}");
        // A sheet set on the window is stored as the inner sheet and applied to the shadow widget.
        // The cast below reads the sheet held by QWidget itself, which stays empty.
        QCOMPARE(w.GetInnerStyleSheet(), QString("#x{background:red;}"));
        QCOMPARE(w.GetShadowWidget()->styleSheet(), QString("#x{background:red;}"));
        QVERIFY(static_cast<QWidget &>(w).styleSheet().isEmpty());
        w.SetInnerObjectName("inner");
        QCOMPARE(w.GetContentWidget()->objectName(), QString("inner"));
    }

    void contentLayoutSizesTheWindow()
    {
        ShadowWindow w;
        auto *l = new QVBoxLayout;
        auto *child = new QWidget;
        child->setMinimumSize(300, 200);
        l->addWidget(child);
        w.SetContentLayout(l);
        // The window's minimum is the layout's minimum plus 10 in each direction, so a 300x200
        // child gives at least 310x210.
        QCOMPARE(w.minimumSize(), l->minimumSize() + QSize(10, 10));
        QVERIFY(w.width() >= 310 && w.height() >= 210);
    }

    void pressOnInnerBorderResizesButHoverShowsArrow()
    {
        ShadowWindow w;
        w.show();
        // x = 8 is InnerRect's left edge. Hovering there shows the arrow, but a press still starts
        // a resize from the left edge.
        QCOMPARE(hover(w, QPoint(8, 100)), Qt::ArrowCursor);
        Drag d(w, QPoint(8, 100));
        QVERIFY(w.IsResizing());
        QCOMPARE(w.ResizeEdges(), int(ShadowWindow::EdgeLeft));
    }

    void hoverCursors_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("shape");
        // A 500x400 window at its default size; points 3 pixels from an edge fall inside the
        // 5-pixel margin, and 200 keeps them clear of the corners.
        QTest::newRow("inside") << QPoint(200, 200) << int(Qt::ArrowCursor);
        QTest::newRow("left") << QPoint(3, 200) << int(Qt::SizeHorCursor);
        QTest::newRow("right") << QPoint(497, 200) << int(Qt::SizeHorCursor);
        QTest::newRow("top") << QPoint(200, 3) << int(Qt::SizeVerCursor);
        QTest::newRow("bottom") << QPoint(200, 397) << int(Qt::SizeVerCursor);
        QTest::newRow("top-left") << QPoint(3, 3) << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom-right") << QPoint(497, 397) << int(Qt::SizeFDiagCursor);
        QTest::newRow("top-right") << QPoint(497, 3) << int(Qt::SizeBDiagCursor);
        QTest::newRow("bottom-left") << QPoint(3, 397) << int(Qt::SizeBDiagCursor);
    }

    void hoverCursors()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, shape);
        ShadowWindow w;
        w.show();
        QCOMPARE(int(hover(w, pos)), shape);
    }

    void fixedWidthHidesHorizontalCursorsButLeftBandStillDrags()
    {
        ShadowWindow w;
        w.setFixedWidth(500);
        w.move(300, 200);
        w.show();
        // With a fixed width, the left band shows no horizontal cursor, and the top-left corner
        // offers only the vertical one.
        QCOMPARE(hover(w, QPoint(3, 200)), Qt::ArrowCursor);
        QCOMPARE(hover(w, QPoint(3, 3)), Qt::SizeVerCursor);
        {
            Drag d(w, QPoint(3, 200));
            QCOMPARE(w.ResizeEdges(), int(ShadowWindow::EdgeLeft));
            d.by(-40, 0);
        }
        // Dragging 40 pixels to the left moves the window from x 300 to 260 at an unchanged width
        // of 500.
        QCOMPARE(w.pos(), QPoint(260, 200));
        QCOMPARE(w.width(), 500);
        {
            Drag d(w, QPoint(3, 200));
            d.by(60, 0);
        }
        // Dragging 60 pixels to the right leaves both position and width as they were.
        QCOMPARE(w.pos(), QPoint(260, 200));
        QCOMPARE(w.width(), 500);
    }

    void leftEdgeStopsAtMinimumWidth()
    {
        ShadowWindow w;
        w.setMinimumSize(200, 100);
        w.move(100, 100);
        w.show();
        {
            Drag d(w, QPoint(3, 200));
            d.by(450, 0);   // far past the minimum in one step
            // The window starts 500 wide at x 100, so its right edge is at 600. A 450-pixel move
            // would leave it 50 wide, but the width stops at the 200 minimum, which puts x at 400.
            QCOMPARE(w.pos().x(), 400);
            d.by(280, 0);
            // Offsets are from the press, so moves of 280 and 600 both still ask for less than the
            // minimum, and the window stays put.
            d.by(600, 0);
        }
        QCOMPARE(w.width(), 200);
        QCOMPARE(w.pos().x(), 100 + 300);   // the right edge stayed at 600
    }

    void resizeFromCorners_data()
    {
        QTest::addColumn<QPoint>("grab");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QRect>("geometry");
        // With bottom-right, both deltas add to the size. With top-left, they move the origin and
        // grow the size by the same amount, so (-30,-20) gives (70,80,530,420).
        QTest::newRow("bottom-right") << QPoint(497, 397) << QPoint(30, 20) << QRect(100, 100, 530, 420);
        QTest::newRow("top-left") << QPoint(3, 3) << QPoint(-30, -20) << QRect(70, 80, 530, 420);
        // A top-edge grab ignores the horizontal part of the delta: top moves 20 down and the
        // height drops to 380. A right-edge grab ignores the vertical part, so 99 changes nothing.
        QTest::newRow("top") << QPoint(200, 3) << QPoint(50, 20) << QRect(100, 120, 500, 380);
        QTest::newRow("right") << QPoint(497, 200) << QPoint(-40, 99) << QRect(100, 100, 460, 400);
    }

    void resizeFromCorners()
    {
        QFETCH(QPoint, grab);
        QFETCH(QPoint, delta);
        QFETCH(QRect, geometry);
        ShadowWindow w;
        // A fixed start position makes the expected geometries absolute.
        w.move(100, 100);
        w.show();
        {
            Drag d(w, grab);
            d.by(delta.x(), delta.y());
        }
        QCOMPARE(QRect(w.pos(), w.size()), geometry);
    }

    void dragOnContentMovesOnlyWhenMovable()
    {
        ShadowWindow w;
        w.move(100, 100);
        w.show();
        {
            Drag d(w, QPoint(200, 200));
            QVERIFY(!w.IsResizing());
            d.by(25, 15);
        }
        // A drag on the content moves the window by the full delta, from (100,100) to (125,115).
        QCOMPARE(w.pos(), QPoint(125, 115));
        w.SetMovable(false);
        {
            Drag d(w, QPoint(200, 200));
            d.by(25, 15);
        }
        QCOMPARE(w.pos(), QPoint(125, 115));
        {
            Drag d(w, QPoint(497, 397));
            d.by(10, 10);
        }
        // A window that cannot be moved can still be resized from its corner: 500x400 becomes
        // 510x410.
        QCOMPARE(w.size(), QSize(510, 410));
    }

    // Two widgets far apart repainted in one pass: what lies between them stays as it was
    // painted (the white under the content never shows), and the blue shadow stays around.
    void contentStaysOverTheShadowWhenFarWidgetsRepaint()
    {
        ShadowWindow w;
        auto *grid = new QGridLayout;
        auto *topLeft = new QWidget;
        auto *between = new QWidget;
        auto *bottomRight = new QWidget;
        between->setObjectName("between");
        between->setStyleSheet("#between{background:rgb(200,30,30);}");
        grid->addWidget(topLeft, 0, 0);
        grid->addWidget(between, 1, 1);
        grid->addWidget(bottomRight, 2, 2);
        w.SetContentLayout(grid);
        w.resize(500, 400);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Adds the content widget's offset to bring the cell's centre into window coordinates.
        const QPoint mid = between->geometry().center() + w.GetContentWidget()->pos();
        // Reads what the screen shows, rather than rendering the widget again the way
        // drawnWindow's grab does.
        auto shown = [&w] { return w.screen()->grabWindow(w.winId()).toImage(); };
        QTRY_COMPARE_WITH_TIMEOUT(QColor(shown().pixel(mid)), QColor(200, 30, 30), kavtest::kEventuallyMs);

        // The two updates are far apart, so both repaints can fall into one pass; the wait lets
        // that pass happen.
        topLeft->update();
        bottomRight->update();
        QTest::qWait(50);
        const QImage img = shown();
        QCOMPARE(QColor(img.pixel(mid)), QColor(200, 30, 30));
        // x = 2 lies in the 5-pixel margin, which should still show the partly opaque shadow,
        // bluer than it is red like the default colour (1,153,231).
        const QColor margin = img.pixelColor(2, 200);
        QVERIFY(margin.alpha() > 0);
        QVERIFY(margin.blue() > margin.red());
    }

    void notResizableShowsArrowAndIgnoresBand()
    {
        ShadowWindow w;
        w.setFixedSize(500, 400);
        w.show();
        // A fixed-size window shows the arrow even on a corner band, and dragging from a corner
        // leaves the size unchanged.
        QCOMPARE(hover(w, QPoint(3, 3)), Qt::ArrowCursor);
        {
            Drag d(w, QPoint(497, 397));
            d.by(30, 30);
        }
        QCOMPARE(w.size(), QSize(500, 400));
    }
};

QTEST_MAIN(TestShadowWindow)
#include "tst_shadowwindow.moc"
