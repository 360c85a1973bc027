#include "layertoolbar.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>

#include "layerbuttonbar.h"
#include "panelstyle.h"

namespace LayerToolBar {

namespace {

using namespace KavPalette;

QString GreyBar()
{
    return QStringLiteral("QLabel{border-image:url(:/res/Image/greyLong_icon.png);}");
}

} // namespace

int ButtonBarWidth(int layers)
{
    // Each layer button with its separator, and the clear button, take 33 pixels.
    return 33 * (qMax(layers, 0) + 1);
}

QPushButton *AddClearButton(LayerButtonBar *bar)
{
    auto *clear = new QPushButton(bar);
    clear->setObjectName(QStringLiteral("ClearBtn"));
    clear->setIcon(QIcon(QStringLiteral(":/res/Image/delete_icon.png")));
    clear->setFixedSize(28, 28);
    clear->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;}"
                                        "QPushButton:pressed{padding-top:2px;}"));
    bar->Row()->addWidget(clear);
    return clear;
}

CanvasSize MakeCanvasSize(QWidget *parent, const CanvasLook &look, int minimum, int maximum,
                          int value)
{
    CanvasSize out;
    out.bar = new QLabel(parent);
    out.bar->setFixedSize(look.barWidth, look.barHeight);
    out.bar->setStyleSheet(GreyBar());
    auto *row = new QHBoxLayout(out.bar);
    row->setContentsMargins(5, 5, 5, 5);
    row->setSpacing(10);
    out.caption = new QLabel(out.bar);
    out.caption->setObjectName(QStringLiteral("CanvasLabel"));
    out.caption->setFont(PanelStyle::Font(look.points));
    out.caption->setMaximumWidth(look.captionWidth);
    out.caption->setStyleSheet(
        QStringLiteral("QLabel{border-image:none;background:transparent;color:%1;}")
            .arg(kDimText.Css()));
    out.spin = new QSpinBox(out.bar);
    out.spin->setObjectName(QStringLiteral("CanvasSpinBox"));
    out.spin->setFont(PanelStyle::Font(look.points));
    out.spin->setSuffix(QStringLiteral(" %"));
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
    row->addWidget(out.spin);
    return out;
}

} // namespace LayerToolBar
