/*
 * Packs a picture into one bit per pixel. Both public functions hand Convert a test for whether a
 * pixel is lit, and Convert walks the pixels in plane order, setting a bit where that test's
 * answer matches the polarity.
 */
#include "bitplane.h"

#include <QImage>

namespace BitPlane {

namespace {

template<class Lit>
QByteArray Convert(const QImage &source, Polarity polarity, Lit lit)
{
    if (source.isNull() || source.width() <= 0 || source.height() <= 0)
        return QByteArray();
    const qint64 pixels = qint64(source.width()) * qint64(source.height());
    if (pixels > kMaxPixels)
        return QByteArray();
    // Only whole bytes are kept: a 10 x 1 picture gives 10 / 8 = 1 byte holding pixels 0 to 7, and
    // pixels 8 and 9 are dropped.
    const qint64 size = pixels / 8;
    if (size == 0)
        return QByteArray();

    const QImage image = source.format() == QImage::Format_ARGB32
        ? source
        : source.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return QByteArray();

    QByteArray plane(int(size), '\0');
    const int width = image.width();
    const bool one = polarity == Polarity::LitIsOne;
    for (qint64 p = 0; p < size * 8; ++p) {
        const int y = int(p / width);
        const int x = int(p % width);
        const QRgb px = reinterpret_cast<const QRgb *>(image.constScanLine(y))[x];
        // With LitIsZero the bit is set for the pixels that are not lit.
        if (lit(px) == one)
            plane[int(p / 8)] = char(quint8(plane[int(p / 8)]) | (1u << (p % 8)));
    }
    return plane;
}

} // namespace

QByteArray FromLuma(const QImage &image, Polarity polarity)
{
    return Convert(image, polarity, [](QRgb px) {
        // This is integer division: white gives 255 and is lit, while a grey of 128 gives 128 and
        // is not.
        const int luma = (299 * qRed(px) + 587 * qGreen(px) + 114 * qBlue(px)) / 1000;
        return luma > 128;
    });
}

QByteArray FromBackground(const QImage &image, const QColor &background, Polarity polarity)
{
    const QRgb bg = background.rgb();
    return Convert(image, polarity, [bg](QRgb px) {
        return qRed(px) == qRed(bg) && qGreen(px) == qGreen(bg) && qBlue(px) == qBlue(bg);
    });
}

} // namespace BitPlane
