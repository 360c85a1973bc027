#ifndef KAVTEST_PIXELS_H
#define KAVTEST_PIXELS_H

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <cstdlib>

// What a widget shows, as drawn: a style sheet's text says nothing about whether Qt drew it (a
// colour it cannot parse is dropped without a word), so looks are checked on pixels.
namespace kavtest {

// The colour shown at `local` in `widget`, read from its whole window as drawn, so that what
// lies behind a translucent band is in it.
inline QColor shownColour(QWidget *widget, const QPoint &local)
{
    QWidget *window = widget->window();
    const QImage image = window->grab().toImage();
    return image.pixelColor(widget->mapTo(window, local));
}

// The colours a widget shows, read from its whole window as drawn.
inline QImage shownImage(QWidget *widget)
{
    QWidget *window = widget->window();
    const QImage image = window->grab().toImage();
    return image.copy(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()));
}

// The colour most of a widget shows: its background, whatever text and icons lie on it.
inline QColor mostlyShown(QWidget *widget)
{
    const QImage image = shownImage(widget);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor(best);
}

// The lightest colour a widget shows (the full tone of light text on a dark ground).
inline QColor lightestShown(QWidget *widget)
{
    const QImage image = shownImage(widget);
    QColor lightest(Qt::black);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() > lightest.red() + lightest.green() + lightest.blue())
                lightest = c;
        }
    return lightest;
}

// `over`, with its alpha, laid on the opaque `under`.
inline QColor blend(const QColor &over, const QColor &under)
{
    const double a = over.alphaF();
    const auto mix = [a](int o, int u) { return int(o * a + u * (1.0 - a) + 0.5); };
    return QColor(mix(over.red(), under.red()), mix(over.green(), under.green()),
                  mix(over.blue(), under.blue()));
}

// Equal within `tolerance` on each channel (rounding in the paint engine).
inline bool sameColour(const QColor &a, const QColor &b, int tolerance = 1)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace kavtest

#endif // KAVTEST_PIXELS_H
