#ifndef KAVTEST_PIXELS_H
#define KAVTEST_PIXELS_H

#include <QAbstractSpinBox>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QVector>
#include <QWidget>

#include <algorithm>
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

// Whether the button `which` (QStyle::SC_SpinBoxUp or SC_SpinBoxDown) of `spin` shows an arrow
// pointing its way, as drawn: a mark that stands out from the button's ground, at least three
// rows high, whose rows widen row by row from its tip to a base at least five pixels wide.
// A picture squeezed into a few pixels, or one that points elsewhere, is no arrow.
inline bool drawsArrow(QAbstractSpinBox *spin, QStyle::SubControl which)
{
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.rect = spin->rect();
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = spin->buttonSymbols();
    option.frame = spin->hasFrame();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect button = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, which, spin);
    const QImage image = shownImage(spin).copy(button);
    if (image.isNull())
        return false;
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    const auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
               + std::abs(qBlue(a) - qBlue(b));
    };
    // A style may shade the button from top to bottom, so no single colour need outnumber the
    // arrow's: the ground is the colour with the most pixels close to it. Ties go to the lower
    // value, as the hash's order differs from run to run.
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        int near = 0;
        for (auto other = counts.cbegin(); other != counts.cend(); ++other) {
            if (distance(it.key(), other.key()) <= 30)
                near += other.value();
        }
        if (near > most || (near == most && it.key() < ground)) {
            most = near;
            ground = it.key();
        }
    }
    const auto ink = [ground, distance](QRgb c) { return distance(c, ground) > 90; };
    // The widths of the marked rows, top to bottom; a gap between marked rows is no arrow.
    QVector<int> widths;
    bool ended = false;
    for (int y = 0; y < image.height(); ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (ink(image.pixel(x, y))) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first < 0) {
            ended = !widths.isEmpty();
            continue;
        }
        if (ended)
            return false;
        widths << last - first + 1;
    }
    if (which == QStyle::SC_SpinBoxDown)
        std::reverse(widths.begin(), widths.end());
    if (widths.size() < 3 || widths.last() < 5 || widths.last() <= widths.first())
        return false;
    for (int i = 1; i < widths.size(); ++i) {
        if (widths.at(i) < widths.at(i - 1))
            return false;
    }
    return true;
}

} // namespace kavtest

#endif // KAVTEST_PIXELS_H
