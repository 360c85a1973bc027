#include "layeroperateform.h"
#include "ui_layeroperateform.h"

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>

#include "kavpalette.h"
#include "kavui.h"
#include "layerbuttonbar.h"
#include "panelstyle.h"
#include "r9555log.h"

namespace {

using namespace KavPalette;

QString OrderButtonStyle()
{
    return QStringLiteral("QPushButton{background-color:%1;color:%2;border:1px solid %3;"
                          "border-radius:2px;}"
                          "QPushButton:hover{background-color:%4;border-color:%4;}"
                          "QPushButton:pressed{padding-top:2px;}")
        .arg(kBar.Css(), kText.Css(), kGroove.Css(), Accent(Family::R9555).Css());
}

} // namespace

LayerOperateForm::LayerOperateForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::LayerOperateForm)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

LayerOperateForm::~LayerOperateForm()
{
    delete ui;
}

void LayerOperateForm::InitUI()
{
    // The layer buttons on their grey bar, each followed by a thin separator, then "clear".
    m_buttonBar = new LayerButtonBar(this, Family::R9555, kLayerButtons, {QSize(297, 28), 10});
    for (int i = 0; i < kLayerButtons; ++i)
        connect(m_buttonBar->Button(i), &QPushButton::clicked, this,
                &LayerOperateForm::OnClickedCellBtn);
    m_clearBtn = new QPushButton(m_buttonBar);
    m_clearBtn->setObjectName(QStringLiteral("ClearBtn"));
    m_clearBtn->setIcon(QIcon(QStringLiteral(":/res/Image/delete_icon.png")));
    m_clearBtn->setFixedSize(28, 28);
    m_clearBtn->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;}"
                                             "QPushButton:pressed{padding-top:2px;}"));
    connect(m_clearBtn, &QPushButton::clicked, this, &LayerOperateForm::OnClickedDelBtn);
    m_buttonBar->Row()->addWidget(m_clearBtn);

    // Raise and lower.
    m_topBtn = new QPushButton(this);
    m_topBtn->setObjectName(QStringLiteral("TopBtn"));
    m_topBtn->setFixedSize(80, 26);
    m_topBtn->setIcon(QIcon(QStringLiteral(":/res/Image/icon_zhiding.png")));
    m_topBtn->setFont(PanelStyle::Font(9));
    m_topBtn->setStyleSheet(OrderButtonStyle());
    connect(m_topBtn, &QPushButton::clicked, this, &LayerOperateForm::OnClickedTopBtn);
    m_bottomBtn = new QPushButton(this);
    m_bottomBtn->setObjectName(QStringLiteral("BottomBtn"));
    m_bottomBtn->setFixedSize(80, 26);
    m_bottomBtn->setIcon(QIcon(QStringLiteral(":/res/Image/icon_zhidi.png")));
    m_bottomBtn->setFont(PanelStyle::Font(9));
    m_bottomBtn->setStyleSheet(OrderButtonStyle());
    connect(m_bottomBtn, &QPushButton::clicked, this, &LayerOperateForm::OnClickedBottomBtn);
    auto *orderLayout = new QHBoxLayout;
    orderLayout->setContentsMargins(0, 0, 0, 0);
    orderLayout->setSpacing(10);
    orderLayout->addWidget(m_topBtn);
    orderLayout->addWidget(m_bottomBtn);

    // Canvas size.
    m_canvasBar = new QLabel(this);
    m_canvasBar->setFixedSize(200, 38);
    m_canvasBar->setStyleSheet(
        QStringLiteral("QLabel{border-image:url(:/res/Image/greyLong_icon.png);}"));
    auto *canvasLayout = new QHBoxLayout(m_canvasBar);
    canvasLayout->setContentsMargins(5, 5, 5, 5);
    canvasLayout->setSpacing(10);
    m_canvasCaption = new QLabel(m_canvasBar);
    m_canvasCaption->setObjectName(QStringLiteral("CanvasLabel"));
    m_canvasCaption->setFont(PanelStyle::Font(10));
    // 85 wide at most: with the spin box, margins and spacing the bar is 5 pixels short.
    m_canvasCaption->setMaximumWidth(85);
    m_canvasCaption->setStyleSheet(
        QStringLiteral("QLabel{border-image:none;background:transparent;color:%1;}")
            .arg(kDimText.Css()));
    m_canvasSpin = new QSpinBox(m_canvasBar);
    m_canvasSpin->setObjectName(QStringLiteral("CanvasSpinBox"));
    m_canvasSpin->setFont(PanelStyle::Font(10));
    m_canvasSpin->setSuffix(QStringLiteral(" %"));
    m_canvasSpin->setRange(kMinPercent, kMaxPercent);
    m_canvasSpin->setFixedWidth(100);
    // Dark through the palette, not a style sheet: a styled spin box loses its arrows.
    QPalette spinPalette = m_canvasSpin->palette();
    spinPalette.setColor(QPalette::Base, kField.Color());
    spinPalette.setColor(QPalette::Text, Qt::white);
    spinPalette.setColor(QPalette::Button, kFieldBorder.Color());
    spinPalette.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
    spinPalette.setColor(QPalette::Window, kFieldBorder.Color());
    spinPalette.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    m_canvasSpin->setPalette(spinPalette);
    // The start value goes in before the connection: start-up sends nothing.
    m_canvasSpin->setValue(kInitialPercent);
    connect(m_canvasSpin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &LayerOperateForm::On_valueChanged);
    canvasLayout->addWidget(m_canvasCaption);
    canvasLayout->addWidget(m_canvasSpin);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 5, 5, 5);
    layout->setSpacing(10);
    layout->addWidget(m_buttonBar, 0, Qt::AlignLeft);
    layout->addLayout(orderLayout);
    layout->addStretch();
    layout->addWidget(m_canvasBar, 0, Qt::AlignRight);

    retranslateTexts();
}

void LayerOperateForm::retranslateTexts()
{
    setWindowTitle(tr("Form"));
    m_canvasCaption->setText(tr("画布大小"));
    m_clearBtn->setToolTip(tr("Clear All Layers"));
    m_topBtn->setText(tr("置顶"));
    m_bottomBtn->setText(tr("置底"));
}

QPushButton *LayerOperateForm::LayerButton(int idx) const
{
    return m_buttonBar->Button(idx);
}

void LayerOperateForm::SetCheckedBtn(int idx)
{
    if (QPushButton *b = LayerButton(idx))
        b->setChecked(true);
}

void LayerOperateForm::OnClickedCellBtn()
{
    const int index = m_buttonBar->IndexOf(sender());
    if (index < 0)
        return;
    qCDebug(lcR9555, "index:%d", index);
    emit SigBtnClilcked(index);
}

void LayerOperateForm::OnClickedDelBtn()
{
    emit SigBtnClear();
}

void LayerOperateForm::OnClickedTopBtn()
{
    emit SigTopBottom(true);
}

void LayerOperateForm::OnClickedBottomBtn()
{
    emit SigTopBottom(false);
}

void LayerOperateForm::On_valueChanged(int Value)
{
    emit SigCanveData(Value);
}

void LayerOperateForm::On_SigCanveData(int value)
{
    // The spin box's own range clamps a value from elsewhere; setting the value it already
    // shows emits nothing, which ends the round trip through the page.
    if (m_canvasSpin->value() != value)
        m_canvasSpin->setValue(value);
}

void LayerOperateForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateTexts();
    QWidget::changeEvent(event);
}
