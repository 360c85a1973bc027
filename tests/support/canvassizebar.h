#ifndef KAVTEST_CANVASSIZEBAR_H
#define KAVTEST_CANVASSIZEBAR_H

#include <QAbstractSpinBox>
#include <QFontMetrics>
#include <QLabel>
#include <QString>
#include <QTest>

#include "pixels.h"

// The canvas-size bar of a layer or output tool bar, checked as an operator reads it in each
// language: the tool bars of both families are held to the same rule.
namespace kavtest {

// The rows of a table over the three languages: the translation's file ending and the caption
// the bar must show in it.
inline void canvasCaptionRows()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("caption");
    QTest::newRow("English") << "English" << "Canvas Size";
    QTest::newRow("simplified Chinese") << "Chinese" << "画布大小";
    QTest::newRow("traditional Chinese") << "ChineseTrad" << "畫布大小";
}

// What an operator could not read on the bar as shown now, or an empty text: the caption
// whole, inside its bar and left of the spin box, and both of the spin box's arrows drawn.
inline QString canvasBarFault(const QLabel *label, QAbstractSpinBox *spin, const QString &caption)
{
    if (label->text() != caption)
        return QStringLiteral("the caption reads \"%1\", not \"%2\"").arg(label->text(), caption);
    const int textWidth = QFontMetrics(label->font()).horizontalAdvance(label->text());
    if (textWidth > label->contentsRect().width())
        return QStringLiteral("%1 px of text in %2 px").arg(textWidth).arg(label->contentsRect().width());
    if (!label->parentWidget()->rect().contains(label->geometry()))
        return QStringLiteral("the caption leaves its bar");
    if (label->geometry().right() >= spin->geometry().left())
        return QStringLiteral("the caption runs into the spin box");
    if (!drawsArrow(spin, QStyle::SC_SpinBoxUp))
        return QStringLiteral("no arrow up");
    if (!drawsArrow(spin, QStyle::SC_SpinBoxDown))
        return QStringLiteral("no arrow down");
    return QString();
}

} // namespace kavtest

#endif // KAVTEST_CANVASSIZEBAR_H
