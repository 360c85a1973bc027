/*
 * Builds a bar of layer buttons with a reset button at its right, sized from the page's look. A
 * click on a layer button emits that button's index through SigBtnClilcked, and the reset button
 * emits SigResetClear.
 */
#include "picturelayerselectform.h"
#include "ui_picturelayerselectform.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>

#include "kavui.h"
#include "layerbuttonbar.h"
#include "ledlog.h"
#include "panelstyle.h"

PictureLayerSelectForm::PictureLayerSelectForm(const LedPicturePage &look, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::PictureLayerSelectForm)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI(look);
}

PictureLayerSelectForm::~PictureLayerSelectForm()
{
    delete ui;
}

void PictureLayerSelectForm::InitUI(const LedPicturePage &look)
{
    using KavPalette::Family;
    // A negative layer count or width becomes 0; with no layers the bar has no buttons.
    m_bar = new LayerButtonBar(this, Family::Led, qMax(0, look.layers),
                               {QSize(qMax(0, look.barWidth), 28), 9});
    for (int i = 0; i < m_bar->Count(); ++i)
        connect(m_bar->Button(i), &QPushButton::clicked, this,
                &PictureLayerSelectForm::OnClickedCellBtn);
    // Button(0) is null when the bar has no buttons, so the first button is checked only if it
    // exists.
    if (QPushButton *first = m_bar->Button(0))
        first->setChecked(true);

    PanelStyle::StyleButton(ui->ResetBtn, PanelStyle::AccentButton(Family::Led), 9);
    ui->ResetBtn->setFixedSize(180, 28);
    ui->ResetBtn->setIcon(QIcon(QStringLiteral(":/res/Image/reset_icon.png")));
    connect(ui->ResetBtn, &QPushButton::clicked, this, &PictureLayerSelectForm::OnClickedResetBtn);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 5, 5, 5);
    row->addWidget(m_bar, 0, Qt::AlignLeft);
    row->addStretch();
    row->addWidget(ui->ResetBtn, 0, Qt::AlignRight);
}

QPushButton *PictureLayerSelectForm::LayerButton(int idx) const
{
    return m_bar->Button(idx);
}

QPushButton *PictureLayerSelectForm::ResetButton() const
{
    return ui->ResetBtn;
}

void PictureLayerSelectForm::OnClickedCellBtn()
{
    // A sender that is not one of the bar's buttons gives a negative index and emits nothing.
    const int index = m_bar->IndexOf(sender());
    if (index < 0)
        return;
    qCDebug(lcLed, "index:%d", index);
    emit SigBtnClilcked(index);
}

void PictureLayerSelectForm::OnClickedResetBtn()
{
    emit SigResetClear();
}

void PictureLayerSelectForm::changeEvent(QEvent *event)
{
    // Only a language change retranslates, but every event still reaches QWidget.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
