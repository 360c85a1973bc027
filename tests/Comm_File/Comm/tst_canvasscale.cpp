/*
 * Checks how CanvasScale::FromPercent turns a canvas percentage into a drawing scale, including
 * its limits and the bit-for-bit agreement of its start values.
 */
#include <QtTest>

#include "canvasscale.h"

class TestCanvasScale : public QObject
{
    Q_OBJECT
private slots:
    void fromPercent_data();
    void fromPercent();
    void initialPercentGivesInitialScale();
};

void TestCanvasScale::fromPercent_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("exact");
    // The rows follow 16 × (100 − percent) / 100, with a result of zero or below replaced by 1. So
    // 20 gives 12.8, 95 gives 0.8 and 0 gives 16.
    QTest::newRow("smallest canvas") << 20 << 12.8 << false;
    QTest::newRow("start value") << 50 << 8.0 << true;
    QTest::newRow("largest canvas is 0.8, not 1") << 95 << 0.8 << false;
    QTest::newRow("100 gives 0: replaced by 1") << 100 << 1.0 << true;
    QTest::newRow("beyond 100 is negative: 1") << 150 << 1.0 << true;
    QTest::newRow("0 is the limit 16") << 0 << 16.0 << true;
}

void TestCanvasScale::fromPercent()
{
    QFETCH(int, percent);
    QFETCH(double, scale);
    QFETCH(bool, exact);
    const double got = CanvasScale::FromPercent(percent);
    // 12.8 and 0.8 are not exact in binary, so those rows allow a difference of 1e-12 and print 17
    // digits on failure.
    if (exact)
        QCOMPARE(got, scale);
    else
        QVERIFY2(qAbs(got - scale) < 1e-12, qPrintable(QString::number(got, 'g', 17)));
    QVERIFY(got > 0.0);
}

void TestCanvasScale::initialPercentGivesInitialScale()
{
    // Pages end their percentage exchange when the scale is the one they hold: the start
    // values must agree bit for bit.
    QCOMPARE(CanvasScale::FromPercent(CanvasScale::kInitialPercent), CanvasScale::kInitialScale);
}

QTEST_APPLESS_MAIN(TestCanvasScale)
#include "tst_canvasscale.moc"
