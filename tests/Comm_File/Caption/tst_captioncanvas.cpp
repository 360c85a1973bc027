// The caption every caption page draws: the size it starts at before the operator or the
// processor gives one, and the size a caption without one is drawn at.

#include <QtTest>

#include "captioncanvas.h"

class TestCaptionCanvas : public QObject
{
    Q_OBJECT
private slots:
    void sizes_data()
    {
        QTest::addColumn<QSize>("bound");       // the largest caption the page takes
        QTest::addColumn<QSize>("start");
        QTest::addColumn<QSize>("withoutSize");  // drawn after a size of 0 x 0
        QTest::newRow("a page that takes wide captions")
            << QSize(65535, 128) << QSize(3840, 128) << QSize(1920, 128);
        QTest::newRow("a page bounded below both") << QSize(1000, 64) << QSize(1000, 64)
                                                   << QSize(1000, 64);
    }
    void sizes()
    {
        QFETCH(QSize, bound);
        QFETCH(QSize, start);
        QFETCH(QSize, withoutSize);
        CaptionCanvas canvas(CaptionDefaults::Font(QStringLiteral("Arial")), bound);
        QCOMPARE(canvas.Size(), start);
        QCOMPARE(canvas.Render(QStringLiteral("WELCOME")).size(), start);
        canvas.SetSize(0, 0);
        QCOMPARE(canvas.Render(QStringLiteral("WELCOME")).size(), withoutSize);
        QCOMPARE(canvas.Size(), withoutSize);
    }
};

QTEST_MAIN(TestCaptionCanvas)
#include "tst_captioncanvas.moc"
