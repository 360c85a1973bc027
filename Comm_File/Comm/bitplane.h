#ifndef BITPLANE_H
#define BITPLANE_H

#include <QByteArray>
#include <QColor>

class QImage;

// One bit per pixel for the processors' caption planes. Pixels are taken row by row from
// the top, each row from the left; byte j holds pixels 8j to 8j + 7, the first of them in
// bit 0. A last group of fewer than eight pixels is dropped, so an image of fewer than eight
// pixels gives no bytes. Any picture format is read through one 32-bit conversion, so stored
// row padding and palettes never reach the plane.
namespace BitPlane {

// Which value a lit pixel (bright, or of the background colour) gets: 1 or 0.
enum class Polarity { LitIsOne, LitIsZero };

// Lit: luma (299 R + 587 G + 114 B) / 1000 above 128.
QByteArray FromLuma(const QImage &image, Polarity polarity);

// Lit: red, green and blue all equal those of `background`; alpha is not compared.
QByteArray FromBackground(const QImage &image, const QColor &background, Polarity polarity);

// The largest picture converted, in pixels; a larger one gives no bytes.
constexpr qint64 kMaxPixels = qint64(1) << 26;

} // namespace BitPlane

#endif // BITPLANE_H
