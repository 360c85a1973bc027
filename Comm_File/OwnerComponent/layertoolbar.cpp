/*
 * Builds the shared pieces of a layer tool bar: a clear button appended to a LayerButtonBar's row,
 * the width such a bar needs, and a grey canvas-size bar with a caption and a percentage spin box.
 * CanvasLookOf picks a family's sizes and MakeCanvasSize builds the widgets from them, keeping the
 * look in the returned CanvasSize. SetCaption later uses that stored look to widen the caption and
 * the bar when a text needs more room.
 */
#include "layertoolbar.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>

#include "layerbuttonbar.h"
#include "panelstyle.h"

#include <algorithm>

namespace LayerToolBar {

namespace {

using namespace KavPalette;

QString GreyBar()
{
    return QStringLiteral("QLabel{border-image:url(:/res/Image/greyLong_icon.png);}");
}

// Inside the canvas-size bar: round its edge, and between the caption and the spin box.
constexpr int kCanvasMargin = 5;
constexpr int kCanvasSpacing = 10;

} // namespace

// Example: 4 layers give 33 * 5 = 165 pixels; a negative count counts as 0 and gives 33, the clear
// button alone.
int ButtonBarWidth(int layers)
{
    // Each layer button with its separator, and the clear button, take 33 pixels.
    return 33 * (qMax(layers, 0) + 1);
}

QPushButton *AddClearButton(LayerButtonBar *bar)
{
    // It is neither checkable nor auto-exclusive, so it stays out of the layer buttons' group even
    // though it shares their parent.
    auto *clear = new QPushButton(bar);
    clear->setObjectName(QStringLiteral("ClearBtn"));
    clear->setIcon(QIcon(QStringLiteral(":/res/Image/delete_icon.png")));
    clear->setFixedSize(28, 28);
    clear->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;}"
                                        "QPushButton:pressed{padding-top:2px;}"));
    bar->Row()->addWidget(clear);
    return clear;
}

CanvasLook CanvasLookOf(Family family, int points)
{
    CanvasLook look;
    // Only R9555 overrides the sizes; the LED family keeps CanvasLook's defaults of 168 x 28, with
    // the caption at most 65 and the spin box 80 wide.
    if (family == Family::R9555) {
        look.barWidth = 200;
        look.barHeight = 38;
        look.captionWidth = 85;
        look.spinWidth = 100;
    }
    look.points = points;
    return look;
}

CanvasSize MakeCanvasSize(QWidget *parent, const CanvasLook &look, int minimum, int maximum,
                          int value)
{
    CanvasSize out;
    out.bar = new QLabel(parent);
    out.bar->setFixedSize(look.barWidth, look.barHeight);
    out.bar->setStyleSheet(GreyBar());
    auto *row = new QHBoxLayout(out.bar);
    row->setContentsMargins(kCanvasMargin, kCanvasMargin, kCanvasMargin, kCanvasMargin);
    row->setSpacing(kCanvasSpacing);
    out.look = look;
    out.caption = new QLabel(out.bar);
    out.caption->setObjectName(QStringLiteral("CanvasLabel"));
    out.caption->setFont(PanelStyle::Font(look.points));
    out.caption->setMaximumWidth(look.captionWidth);
    // The bar's QLabel rule also reaches this child label, so the caption clears the border image
    // to keep the grey bar from being drawn again inside it.
    out.caption->setStyleSheet(
        QStringLiteral("QLabel{border-image:none;background:transparent;color:%1;}")
            .arg(kDimText.Css()));
    out.spin = new QSpinBox(out.bar);
    out.spin->setObjectName(QStringLiteral("CanvasSpinBox"));
    out.spin->setFont(PanelStyle::Font(look.points));
    out.spin->setSuffix(QStringLiteral(" %"));
    // The range goes in before the value, because setValue clamps to the range in force, which is
    // 0 to 99 by default.
    out.spin->setRange(minimum, maximum);
    out.spin->setFixedWidth(look.spinWidth);
    // Dark through the palette, not a style sheet: a styled spin box loses its arrows.
    QPalette palette = out.spin->palette();
    palette.setColor(QPalette::Base, kField.Color());
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, kFieldBorder.Color());
    palette.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
    palette.setColor(QPalette::Window, kFieldBorder.Color());
    palette.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    out.spin->setPalette(palette);
    out.spin->setValue(value);
    row->addWidget(out.caption);
    // The spin box keeps to the bar's right edge whatever the caption's width.
    row->addStretch(1);
    row->addWidget(out.spin);
    return out;
}

void CanvasSize::SetCaption(const QString &text) const
{
    caption->setText(text);
    // Example with the LED look: a caption needing 120 pixels gets a maximum width of 120, and the
    // bar becomes max(168, 10 + 120 + 10 + 80) = 220 wide.
    const int needed = std::max(caption->minimumSizeHint().width(),
                                QFontMetrics(caption->font()).horizontalAdvance(text));
    caption->setMaximumWidth(std::max(look.captionWidth, needed));
    bar->setFixedWidth(std::max(look.barWidth, 2 * kCanvasMargin + needed + kCanvasSpacing
                                                   + look.spinWidth));
}

} // namespace LayerToolBar
