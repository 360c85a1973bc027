/*
 * Builds the LED layer tool bar and turns its widgets into the form's own signals. On the left is
 * a row of layer buttons followed by the clear button, and on the right is the canvas-size spin
 * box. A layer click is mapped back to the button's index through the bar and leaves as
 * SigBtnClilcked, the clear button leaves as SigBtnClear, and each spin value leaves as
 * SigCanveData. Captions are set once at the end of construction and again on every language
 * change.
 */
#include "layeroperateform.h"
#include "ui_layeroperateform.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "canvasscale.h"
#include "kavui.h"
#include "layerbuttonbar.h"
#include "layertoolbar.h"
#include "ledlog.h"

LayerOperateForm::LayerOperateForm(int layers, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::LayerOperateForm)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI(layers);
}

LayerOperateForm::~LayerOperateForm()
{
    delete ui;
}

void LayerOperateForm::InitUI(int layers)
{
    LayerButtonBar::Look barLook;
    barLook.size = QSize(LayerToolBar::ButtonBarWidth(layers), 28);
    barLook.points = 9;
    m_buttonBar = new LayerButtonBar(this, KavPalette::Family::Led, layers, barLook);
    // All layer buttons share one slot, which finds the clicked button's index from sender().
    for (int i = 0; i < m_buttonBar->Count(); ++i)
        connect(m_buttonBar->Button(i), &QPushButton::clicked, this,
                &LayerOperateForm::OnClickedCellBtn);
    // The clear button is added after the loop above, so none of the loop's connections reach it.
    m_clearBtn = LayerToolBar::AddClearButton(m_buttonBar);
    connect(m_clearBtn, &QPushButton::clicked, this, &LayerOperateForm::OnClickedDelBtn);

    // The start value goes in before the connection: start-up sends nothing.
    const LayerToolBar::CanvasLook look = LayerToolBar::CanvasLookOf(KavPalette::Family::Led, 9);
    m_canvas = LayerToolBar::MakeCanvasSize(this, look, kMinPercent, kMaxPercent,
                                            CanvasScale::kInitialPercent);
    connect(m_canvas.spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &LayerOperateForm::On_valueChanged);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 5, 5, 5);
    layout->addWidget(m_buttonBar, 0, Qt::AlignLeft);
    layout->addStretch();
    layout->addWidget(m_canvas.bar, 0, Qt::AlignRight);

    // This must run after the canvas bar and the clear button exist, since it writes to both.
    retranslateTexts();
}

void LayerOperateForm::retranslateTexts()
{
    m_canvas.SetCaption(tr("画布大小"));
    m_clearBtn->setToolTip(tr("Clear All Layers"));
}

int LayerOperateForm::LayerButtonCount() const
{
    return m_buttonBar->Count();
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

void LayerOperateForm::ClearCheckedBtn()
{
    // An index of -1 matches no button, so every layer button ends up released.
    m_buttonBar->Check(-1);
}

void LayerOperateForm::OnClickedCellBtn()
{
    // A sender the bar does not know gives a negative index, and then nothing is emitted.
    const int index = m_buttonBar->IndexOf(sender());
    if (index < 0)
        return;
    qCDebug(lcLed, "index:%d", index);
    emit SigBtnClilcked(index);
}

void LayerOperateForm::OnClickedDelBtn()
{
    emit SigBtnClear();
}

void LayerOperateForm::On_valueChanged(int Value)
{
    emit SigCanveData(Value);
}

void LayerOperateForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateTexts();
    // The base class still handles every change event, including a language change.
    QWidget::changeEvent(event);
}
