#include "layertoolbar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>

#include "panelstyle.h"

namespace LayerToolBar {

namespace {

using namespace KavPalette;

// Each layer button with its separator, and the clear button, take this much of the bar.
constexpr int kButtonStep = 33;

QString GreyBar()
{
    return QStringLiteral("QLabel{border-image:url(:/res/Image/greyLong_icon.png);}");
}

QString LayerButtonStyle(Family family)
{
    return QStringLiteral("QPushButton{background-color:#222528;color:%1;border:none;}"
                          "QPushButton:checked{background-color:%2;color:%3;}"
                          "QPushButton:hover{color:%3;}")
        .arg(kText.Css(), Accent(family).Css(), kWhite.Css());
}

} // namespace

Buttons MakeButtons(QWidget *parent, int count, Family family, int points)
{
    Buttons out;
    out.bar = new QLabel(parent);
    out.bar->setFixedSize(kButtonStep * (qMax(count, 0) + 1), 28);
    out.bar->setStyleSheet(GreyBar());
    auto *row = new QHBoxLayout(out.bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < count; ++i) {
        auto *b = new QPushButton(QString::number(i + 1), out.bar);
        b->setObjectName(QString::number(i));
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setFixedSize(30, 28);
        b->setFont(PanelStyle::Font(points));
        b->setStyleSheet(LayerButtonStyle(family));
        row->addWidget(b);
        out.layers << b;

        auto *sep = new QFrame(out.bar);
        sep->setFixedSize(1, 13);
        sep->setStyleSheet(
            QStringLiteral("QFrame{background-image:url(:/res/Image/huiGang_icon.png);}"));
        row->addWidget(sep);
        out.separators << sep;
    }
    out.clear = new QPushButton(out.bar);
    out.clear->setObjectName(QStringLiteral("ClearBtn"));
    out.clear->setIcon(QIcon(QStringLiteral(":/res/Image/delete_icon.png")));
    out.clear->setFixedSize(28, 28);
    out.clear->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;}"
                                            "QPushButton:pressed{padding-top:2px;}"));
    row->addWidget(out.clear);
    return out;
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
