#include <QtTest>

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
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
    QPoint globalStart;

    Drag(ShadowWindow &win, QPoint local)
        : w(win), localStart(local), globalStart(win.pos() + local)
    {
        kavtest::sendMouse(&w, QEvent::MouseButtonPress, local, globalStart, Qt::LeftButton,
                           Qt::LeftButton);
    }
    void by(int dx, int dy)
    {
        kavtest::sendMouse(&w, QEvent::MouseMove, localStart + QPoint(dx, dy),
                           globalStart + QPoint(dx, dy), Qt::NoButton, Qt::LeftButton);
    }
    ~Drag()
    {
        kavtest::sendMouse(&w, QEvent::MouseButtonRelease, localStart, globalStart,
                           Qt::LeftButton, Qt::NoButton);
    }
};

Qt::CursorShape hover(ShadowWindow &w, QPoint local)
{
    kavtest::sendMouse(&w, QEvent::MouseMove, local, w.pos() + local, Qt::NoButton, Qt::NoButton);
    return w.cursor().shape();
}

} // namespace

class TestShadowWindow : public QObject
{
    Q_OBJECT
private slots:
    void constructionFlagsAndGeometry()
    {
        ShadowWindow w;
        QCOMPARE(int(w.windowFlags() & 0xE800), 0xE800);
        QVERIFY(w.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(w.hasMouseTracking());
        QCOMPARE(w.size(), QSize(500, 400));
        w.show();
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
        QTest::newRow("too small to stretch") << QSize(90, 80);
    }

    void shadowAsQtDrawsIt()
    {
        QFETCH(QSize, size);
        ShadowWindow w;
        w.setMinimumSize(0, 0);
        w.resize(size);

        QWidget reference;
        reference.setAttribute(Qt::WA_TranslucentBackground);
        reference.resize(size);
        QWidget *shadow = new QWidget(&reference);
        QWidget *content = new QWidget(&reference);
        const QRect inner(5, 5, size.width() - 10, size.height() - 10);
        for (QWidget *part : {shadow, content}) {
            part->setObjectName(QStringLiteral("__ShadowWidget"));
            part->setGeometry(inner);
        }
        shadow->setStyleSheet(QStringLiteral("#__ShadowWidget{background: white; border-radius: 3px;}"));
        content->setStyleSheet(QStringLiteral("#__ShadowWidget{background: rgb(22, 24, 27); border-radius: 3px;}"));
        auto *effect = new QGraphicsDropShadowEffect(shadow);
        effect->setOffset(0, 0);
        effect->setColor(QColor(1, 153, 231, 200));
        effect->setBlurRadius(10);
        shadow->setGraphicsEffect(effect);

        const QImage got = w.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage want = reference.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(got.size(), want.size());
        int worst = 0;
        QPoint where;
        for (int y = 0; y < got.height(); ++y) {
            for (int x = 0; x < got.width(); ++x) {
                const QRgb a = got.pixel(x, y), b = want.pixel(x, y);
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                if (d > worst) {
                    worst = d;
                    where = QPoint(x, y);
                }
            }
        }
        QVERIFY2(worst <= 1, qPrintable(QStringLiteral("%1 at %2,%3").arg(worst).arg(where.x()).arg(where.y())));
    }

    void flagsAndStylesGoWhereTheyBelong()
    {
        ShadowWindow w;
        w.setWindowFlags(Qt::Tool);
        QCOMPARE(int(w.windowFlags() & 0xE800), 0xE800);
        w.setStyleSheet("#x{background:red;}");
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
        QCOMPARE(w.minimumSize(), l->minimumSize() + QSize(10, 10));
        QVERIFY(w.width() >= 310 && w.height() >= 210);
    }

    void pressOnInnerBorderResizesButHoverShowsArrow()
    {
        ShadowWindow w;
        w.show();
        QCOMPARE(hover(w, QPoint(8, 100)), Qt::ArrowCursor);
        Drag d(w, QPoint(8, 100));
        QVERIFY(w.IsResizing());
        QCOMPARE(w.ResizeEdges(), int(ShadowWindow::EdgeLeft));
    }

    void hoverCursors_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("shape");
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
        QCOMPARE(hover(w, QPoint(3, 200)), Qt::ArrowCursor);
        QCOMPARE(hover(w, QPoint(3, 3)), Qt::SizeVerCursor);
        {
            Drag d(w, QPoint(3, 200));
            QCOMPARE(w.ResizeEdges(), int(ShadowWindow::EdgeLeft));
            d.by(-40, 0);
        }
        QCOMPARE(w.pos(), QPoint(260, 200));
        QCOMPARE(w.width(), 500);
        {
            Drag d(w, QPoint(3, 200));
            d.by(60, 0);
        }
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
            QCOMPARE(w.pos().x(), 400);
            d.by(280, 0);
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
        QTest::newRow("bottom-right") << QPoint(497, 397) << QPoint(30, 20) << QRect(100, 100, 530, 420);
        QTest::newRow("top-left") << QPoint(3, 3) << QPoint(-30, -20) << QRect(70, 80, 530, 420);
        QTest::newRow("top") << QPoint(200, 3) << QPoint(50, 20) << QRect(100, 120, 500, 380);
        QTest::newRow("right") << QPoint(497, 200) << QPoint(-40, 99) << QRect(100, 100, 460, 400);
    }

    void resizeFromCorners()
    {
        QFETCH(QPoint, grab);
        QFETCH(QPoint, delta);
        QFETCH(QRect, geometry);
        ShadowWindow w;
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
        const QPoint mid = between->geometry().center() + w.GetContentWidget()->pos();
        auto shown = [&w] { return w.screen()->grabWindow(w.winId()).toImage(); };
        QTRY_COMPARE_WITH_TIMEOUT(QColor(shown().pixel(mid)), QColor(200, 30, 30), kavtest::kEventuallyMs);

        topLeft->update();
        bottomRight->update();
        QTest::qWait(50);
        const QImage img = shown();
        QCOMPARE(QColor(img.pixel(mid)), QColor(200, 30, 30));
        const QColor margin = img.pixelColor(2, 200);
        QVERIFY(margin.alpha() > 0);
        QVERIFY(margin.blue() > margin.red());
    }

    void notResizableShowsArrowAndIgnoresBand()
    {
        ShadowWindow w;
        w.setFixedSize(500, 400);
        w.show();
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
