/*
 * Builds the output page's toolbar row: a layout caption, two layout combos of which FreshUI shows
 * one according to the device function, and the canvas-size bar made by LayerToolBar. An operator
 * choice in either combo emits SigLayoutData with the list index, and each spin change emits
 * SigCanveData. On_SigCanveData sets the spin from outside without echoing the value. A language
 * change redoes the texts while each combo keeps its selection.
 */
#include "outputoperateform.h"
#include "ui_outputoperateform.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include "canvasscale.h"
#include "kavpalette.h"
#include "kavui.h"
#include "layertoolbar.h"
#include "panelstyle.h"
#include "r9555records.h"
#include "signalsilence.h"

using namespace R9555Code;

OutputOperateForm::OutputOperateForm(QWidget *parent)
    : QWidget(parent), ui(new Ui::OutputOperateForm)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

OutputOperateForm::~OutputOperateForm()
{
    SignalSilence::ForGood(this);
    delete ui;
}

void OutputOperateForm::InitUI()
{
    const QFont font(QString::fromLatin1(KavUi::kFontFamily), 9);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(10);

    m_layoutLabel = new QLabel(this);
    m_layoutLabel->setObjectName(QStringLiteral("LAYOUTLABEL"));
    m_layoutLabel->setFixedSize(80, 28);
    m_layoutLabel->setAlignment(Qt::AlignCenter);
    m_layoutLabel->setFont(font);
    m_layoutLabel->setStyleSheet(
        QStringLiteral("QLabel{border-image: url(:/res/Image/greyLong_icon.png);color:%1;}")
            .arg(KavPalette::kDimText.Css()));
    m_layoutCombo = new QComboBox(this);
    m_layoutCombo->setObjectName(QStringLiteral("layoutCBOX"));
    m_multiCombo = new QComboBox(this);
    m_multiCombo->setObjectName(QStringLiteral("multiLayoutCBOX"));
    for (QComboBox *c : {m_layoutCombo, m_multiCombo}) {
        PanelStyle::StyleCombo(c, KavPalette::Family::R9555);
        c->setFixedSize(130, 28);
    }
    // The four-output list starts hidden, and the eight-output one is shown until a function
    // refresh says otherwise.
    m_multiCombo->hide();
    row->addWidget(m_layoutLabel);
    row->addWidget(m_layoutCombo);
    row->addWidget(m_multiCombo);
    row->addStretch(1);

    // The same bar as the LAYER page's, spin box included: a style sheet of its own drew the
    // arrows as dots. The start value goes in before the connection: start-up sends nothing.
    m_canvas = LayerToolBar::MakeCanvasSize(
        this, LayerToolBar::CanvasLookOf(KavPalette::Family::R9555, 9), 20, 95,
        CanvasScale::kInitialPercent);
    m_canvas.caption->setObjectName(QStringLiteral("CANVASSIZELABEL"));
    m_canvas.spin->setObjectName(QStringLiteral("canvasSizeSpin"));
    row->addWidget(m_canvas.bar, 0, Qt::AlignRight);

    connect(m_canvas.spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &OutputOperateForm::On_valueChanged);
    // activated fires only for operator choices, so filling a combo or changing its texts sends no
    // layout.
    connect(m_layoutCombo, QOverload<int>::of(&QComboBox::activated), this,
            &OutputOperateForm::SetComboxIndexChange);
    connect(m_multiCombo, QOverload<int>::of(&QComboBox::activated), this,
            &OutputOperateForm::SetMultiComboxIndexChange);
    _initCBOX(0);
    _initCBOX(1);
    RetranslateTexts();
}

void OutputOperateForm::_initCBOX(int which)
{
    QComboBox *combo = which == 0 ? m_layoutCombo : m_multiCombo;
    const QStringList texts = which == 0
        ? QStringList{tr("H-Layout"), tr("V-Layout"), tr("2x4-Layout"), tr("4x2-Layout")}
        : QStringList{tr("H-Layout"), tr("V-Layout"), tr("2x2-Layout")};
    const QSignalBlocker block(combo);
    // With the same number of items only the texts are replaced and the selection is kept. For
    // example, after a language change with 4x2-Layout chosen, the count of 4 matches the 4 texts
    // and index 3 stays.
    if (combo->count() == texts.size()) {
        for (int i = 0; i < texts.size(); ++i)
            combo->setItemText(i, texts.at(i));
        return;
    }
    // Otherwise, as on the first call, the list is rebuilt with each item's data equal to its
    // index, and the first item is selected.
    combo->clear();
    for (int i = 0; i < texts.size(); ++i)
        combo->addItem(texts.at(i), i);
    combo->setCurrentIndex(0);
}

void OutputOperateForm::RetranslateTexts()
{
    m_layoutLabel->setText(tr("layout"));
    m_canvas.SetCaption(tr("画布大小"));
}

void OutputOperateForm::SetComboxIndexChange(int Id)
{
    // An out-of-range index such as -1 sends nothing. The signal carries only the index, not which
    // list it came from.
    if (Id < 0 || Id >= m_layoutCombo->count())
        return;
    emit SigLayoutData(Id);
}

void OutputOperateForm::SetMultiComboxIndexChange(int Id)
{
    if (Id < 0 || Id >= m_multiCombo->count())
        return;
    emit SigLayoutData(Id);
}

void OutputOperateForm::On_valueChanged(int Value)
{
    emit SigCanveData(Value);
}

void OutputOperateForm::On_SigCanveData(int value)
{
    // The equality check and the blocker keep an outside value from going back out through
    // On_valueChanged as a new SigCanveData.
    if (m_canvas.spin->value() == value)
        return;
    const QSignalBlocker block(m_canvas.spin);
    m_canvas.spin->setValue(value);
}

void OutputOperateForm::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    Q_UNUSED(subType);
    // subType is not looked at, and Data must point to an int.
    if (Type != FreshFunction || !Data)
        return;
    const int function = *static_cast<const int *>(Data);
    // A function other than these two leaves the visibility as it is.
    if (function == R9555::FPGA_FM_PURE_MOSAIC) {
        m_multiCombo->hide();
        m_layoutCombo->show();
    } else if (function == R9555::FPGA_FM_MULTI_LAYER) {
        m_layoutCombo->hide();
        m_multiCombo->show();
    }
}

void OutputOperateForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The generated UI goes first, then the captions and combos built in code.
        ui->retranslateUi(this);
        RetranslateTexts();
        _initCBOX(0);
        _initCBOX(1);
    }
    QWidget::changeEvent(event);
}
