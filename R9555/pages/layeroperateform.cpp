/*
 * Builds the tool bar above the layer canvas and turns its widgets' clicks and value changes into
 * the form's own signals. A layer button click is mapped back to its index through the button bar
 * before SigBtnClilcked is emitted. Clear, raise and lower are forwarded as signals with no
 * further checks. The canvas spin box sends its percentage out and takes values back in through
 * On_SigCanveData. Texts are set in code and set again on each language change.
 */
#include "layeroperateform.h"
#include "ui_layeroperateform.h"

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "kavpalette.h"
#include "kavui.h"
#include "layerbuttonbar.h"
#include "layertoolbar.h"
#include "panelstyle.h"
#include "r9555log.h"

namespace {

using namespace KavPalette;

QString OrderButtonStyle()
{
    // The four placeholders take the bar, text, groove and R9555 accent colours in order; hover
    // uses the accent for both background and border, and pressed moves the content down 2 pixels.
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
    // Every layer button shares one slot, which finds out from sender() which button was clicked.
    for (int i = 0; i < kLayerButtons; ++i)
        connect(m_buttonBar->Button(i), &QPushButton::clicked, this,
                &LayerOperateForm::OnClickedCellBtn);
    // The clear button goes onto the same bar, after the layer buttons.
    m_clearBtn = LayerToolBar::AddClearButton(m_buttonBar);
    connect(m_clearBtn, &QPushButton::clicked, this, &LayerOperateForm::OnClickedDelBtn);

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

    // Canvas size. The start value goes in before the connection: start-up sends nothing.
    m_canvas = LayerToolBar::MakeCanvasSize(this, LayerToolBar::CanvasLookOf(Family::R9555, 10),
                                            kMinPercent, kMaxPercent, kInitialPercent);
    // QOverload selects the int overload of valueChanged, so the slot receives the number, not its
    // text.
    connect(m_canvas.spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &LayerOperateForm::On_valueChanged);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 5, 5, 5);
    layout->setSpacing(10);
    // From left to right: layer bar, raise and lower, a stretch, then the canvas-size bar pinned
    // to the right.
    layout->addWidget(m_buttonBar, 0, Qt::AlignLeft);
    layout->addLayout(orderLayout);
    layout->addStretch();
    layout->addWidget(m_canvas.bar, 0, Qt::AlignRight);

    // Comes last because it writes to the clear, raise, lower and canvas widgets created above.
    retranslateTexts();
}

void LayerOperateForm::retranslateTexts()
{
    setWindowTitle(tr("Form"));
    m_canvas.SetCaption(tr("画布大小"));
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
    // Only a non-null button is checked.
    if (QPushButton *b = LayerButton(idx))
        b->setChecked(true);
}

void LayerOperateForm::OnClickedCellBtn()
{
    const int index = m_buttonBar->IndexOf(sender());
    // A negative index means the sender is not one of the bar's layer buttons, and nothing is
    // emitted.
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
    // true asks for raise; OnClickedBottomBtn sends false for lower.
    emit SigTopBottom(true);
}

void LayerOperateForm::OnClickedBottomBtn()
{
    emit SigTopBottom(false);
}

void LayerOperateForm::On_valueChanged(int Value)
{
    // Runs for user changes and for changes made by On_SigCanveData alike, since both go through
    // valueChanged.
    emit SigCanveData(Value);
}

void LayerOperateForm::On_SigCanveData(int value)
{
    // The spin box's own range clamps a value from elsewhere; setting the value it already
    // shows emits nothing, which ends the round trip through the page.
    if (m_canvas.spin->value() != value)
        m_canvas.spin->setValue(value);
}

void LayerOperateForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateTexts();
    // The base class still receives every event, the language change included.
    QWidget::changeEvent(event);
}
