// The one-bit caption plane: bit order, thresholds, polarity and the picture formats read.

#include <QtTest>

#include <QImage>
#include <QPainter>

#include <functional>

#include "bitplane.h"

using BitPlane::Polarity;

// Registered so that Polarity can be a QTest data column. LitIsOne writes a lit or background
// pixel as 1, and LitIsZero writes it as 0.
Q_DECLARE_METATYPE(Polarity)

namespace {

using MakeImage = std::function<QImage()>;

// A strip of `width` x 1 pixels in `ground`, with the listed pixels in `ink`.
QImage strip(QImage::Format format, int width, QRgb ground, QRgb ink, QList<int> inked)
{
    // The strip is always drawn in ARGB32 and only then converted, so each format under test holds
    // the same black and white pixels.
    QImage image(width, 1, QImage::Format_ARGB32);
    image.fill(ground);
    for (int x : inked)
        image.setPixel(x, 0, ink);
    return format == QImage::Format_ARGB32 ? image : image.convertToFormat(format);
}

// Turns a list of byte values into the expected plane. Each value is cut to a char, so values such
// as 0xFE fit.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

} // namespace

// Rows carry a function that builds the picture, and it is called inside the test function.
// MakeImage must be a metatype to be stored as column data.
Q_DECLARE_METATYPE(MakeImage)

class TestBitPlane : public QObject
{
    Q_OBJECT
private slots:
    void luma_data();
    void luma();
    void background_data();
    void background();
    void rowsFollowEachOtherWithoutPadding();
};

void TestBitPlane::luma_data()
{
    QTest::addColumn<MakeImage>("make");
    QTest::addColumn<Polarity>("polarity");
    QTest::addColumn<QByteArray>("expected");

    // Builds, for a given format, a 16 x 1 black strip with pixels 0 and 9 white. Bits fill each
    // byte from bit 0 upward, so pixel 0 is bit 0 of byte 0 (0x01) and pixel 9 is bit 1 of byte 1
    // (0x02).
    const auto twoWhite = [](QImage::Format f) {
        return [f] { return strip(f, 16, kBlack, kWhite, {0, 9}); };
    };
    QTest::newRow("pixels 0 and 9 white") << MakeImage(twoWhite(QImage::Format_ARGB32))
                                          << Polarity::LitIsOne << bytes({0x01, 0x02});
    // Inverting flips every bit: 0x01 becomes 0xFE and 0x02 becomes 0xFD.
    QTest::newRow("inverted") << MakeImage(twoWhite(QImage::Format_ARGB32))
                              << Polarity::LitIsZero << bytes({0xFE, 0xFD});
    // Pictures as files bring them: 24-bit, 8-bit indexed, one-bit.
    QTest::newRow("24-bit picture") << MakeImage(twoWhite(QImage::Format_RGB888))
                                    << Polarity::LitIsOne << bytes({0x01, 0x02});
    // Each converted format must read back the same two bytes as the ARGB32 strip.
    QTest::newRow("indexed picture") << MakeImage(twoWhite(QImage::Format_Indexed8))
                                     << Polarity::LitIsOne << bytes({0x01, 0x02});
    QTest::newRow("one-bit picture") << MakeImage(twoWhite(QImage::Format_Mono))
                                     << Polarity::LitIsOne << bytes({0x01, 0x02});
    // Grey 128 has luma 128 (dark), grey 129 luma 129 (lit).
    QTest::newRow("grey 128 is dark")
        << MakeImage([] { return strip(QImage::Format_ARGB32, 8, qRgb(128, 128, 128), 0, {}); })
        << Polarity::LitIsOne << bytes({0x00});
    // The threshold lies strictly above 128. Grey 128 gives 0 under LitIsOne, so the inverted
    // plane is all ones, 0xFF.
    QTest::newRow("grey 128 inverted is lit")
        << MakeImage([] { return strip(QImage::Format_ARGB32, 8, qRgb(128, 128, 128), 0, {}); })
        << Polarity::LitIsZero << bytes({0xFF});
    QTest::newRow("grey 129 is lit")
        << MakeImage([] { return strip(QImage::Format_ARGB32, 8, qRgb(129, 129, 129), 0, {}); })
        << Polarity::LitIsOne << bytes({0xFF});
    // The red ground is dark. The green pixel 7, which is the top bit of the only byte, is lit,
    // giving 0x80.
    QTest::newRow("luma weights: pure green lit, pure red dark")
        << MakeImage([] { return strip(QImage::Format_ARGB32, 8, qRgb(255, 0, 0), qRgb(0, 255, 0), {7}); })
        << Polarity::LitIsOne << bytes({0x80});
    // Twelve pixels give one whole byte of eight; the remaining four are not padded out into a
    // second byte.
    QTest::newRow("a last group of fewer than eight is dropped")
        << MakeImage([] { return strip(QImage::Format_ARGB32, 12, kWhite, kWhite, {}); })
        << Polarity::LitIsOne << bytes({0xFF});
    QTest::newRow("fewer than eight pixels: nothing")
        << MakeImage([] { return strip(QImage::Format_ARGB32, 7, kWhite, kWhite, {}); })
        << Polarity::LitIsOne << QByteArray();
    // A null image, like a picture beyond the size FromLuma takes, gives an empty plane rather
    // than a partial one.
    QTest::newRow("no picture: nothing") << MakeImage([] { return QImage(); })
                                         << Polarity::LitIsZero << QByteArray();
    QTest::newRow("beyond the largest picture: nothing")
        << MakeImage([] { return QImage(8193, 8192, QImage::Format_Mono); })
        << Polarity::LitIsOne << QByteArray();
}

void TestBitPlane::luma()
{
    QFETCH(MakeImage, make);
    QFETCH(Polarity, polarity);
    QFETCH(QByteArray, expected);
    // The picture is built here from the row's function, and the whole plane is compared byte for
    // byte.
    QCOMPARE(BitPlane::FromLuma(make(), polarity), expected);
}

void TestBitPlane::background_data()
{
    QTest::addColumn<MakeImage>("make");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<Polarity>("polarity");
    QTest::addColumn<QByteArray>("expected");

    const QRgb navy = qRgb(0, 0, 128);
    // FromBackground sets a bit by exact colour match with the ground, not by brightness. The navy
    // pixels are 1 and the yellow pixels 0 and 9 are 0, giving 0xFE and 0xFD.
    QTest::newRow("background pixels are 1") << MakeImage([=] {
        return strip(QImage::Format_ARGB32, 16, navy, qRgb(255, 255, 0), {0, 9});
    }) << QColor(navy) << Polarity::LitIsOne << bytes({0xFE, 0xFD});
    QTest::newRow("the other polarity") << MakeImage([=] {
        return strip(QImage::Format_ARGB32, 16, navy, qRgb(255, 255, 0), {0, 9});
    }) << QColor(navy) << Polarity::LitIsZero << bytes({0x01, 0x02});
    // A blended edge is one step off the background: not background.
    QTest::newRow("one step off the background is text") << MakeImage([=] {
        // Pixel 3 differs from navy by one step in blue alone, so it counts as text: bit 3 is
        // clear, giving 0xF7.
        return strip(QImage::Format_ARGB32, 8, navy, qRgb(0, 0, 129), {3});
    }) << QColor(navy) << Polarity::LitIsOne << bytes({0xF7});
    QTest::newRow("alpha is not compared") << MakeImage([=] {
        // A ground with alpha 40 still matches the opaque navy given. Only red, green and blue are
        // compared, so all eight bits are set.
        return strip(QImage::Format_ARGB32, 8, qRgba(0, 0, 128, 40), 0, {});
    }) << QColor(0, 0, 128, 255) << Polarity::LitIsOne << bytes({0xFF});
}

void TestBitPlane::background()
{
    QFETCH(MakeImage, make);
    QFETCH(QColor, ground);
    QFETCH(Polarity, polarity);
    QFETCH(QByteArray, expected);
    QCOMPARE(BitPlane::FromBackground(make(), ground, polarity), expected);
}

void TestBitPlane::rowsFollowEachOtherWithoutPadding()
{
    // 3 x 8 in 24 bits: each stored row carries 3 filler bytes, which must not shift pixels.
    QImage image(3, 8, QImage::Format_ARGB32);
    // Pixels are numbered row by row as x + 3y, with no gap between rows. (2,0) is pixel 2, bit 2
    // of byte 0, giving 0x04. (0,3) is pixel 9, giving 0x02. (2,7) is pixel 23, bit 7 of byte 2,
    // giving 0x80.
    image.fill(kBlack);
    image.setPixel(2, 0, kWhite);   // pixel 2
    image.setPixel(0, 3, kWhite);   // pixel 9
    image.setPixel(2, 7, kWhite);   // pixel 23
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // A 3-pixel RGB888 row holds 9 bytes of pixels. Qt aligns each scan line to 32 bits, so this
    // check shows that the filler the test is about is really present.
    QVERIFY(rgb.bytesPerLine() > 9);
    QCOMPARE(BitPlane::FromLuma(rgb, Polarity::LitIsOne), bytes({0x04, 0x02, 0x80}));

    // A rendered caption: 1920 x 128 gives 30720 bytes, byte 0 bit 0 the top-left pixel.
    QImage caption(1920, 128, QImage::Format_ARGB32);
    caption.fill(kBlack);
    caption.setPixel(0, 0, kWhite);
    const QByteArray plane = BitPlane::FromLuma(caption, Polarity::LitIsOne);
    // 1920 x 128 is 245760 pixels, which at eight per byte is 30720 bytes; only the first byte
    // holds a lit bit.
    QCOMPARE(plane.size(), 30720);
    QCOMPARE(int(quint8(plane[0])), 0x01);
    QCOMPARE(plane.count('\0'), 30719);
}

QTEST_GUILESS_MAIN(TestBitPlane)
#include "tst_bitplane.moc"
