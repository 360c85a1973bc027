/*
 * Shows and sets the processor's test pattern for one layer through a single slider running from 0
 * to 16, plus a reset button. The owner sets the current layer, and refreshes for any other layer
 * are ignored. Each slider move or reset emits a test-pattern request for the current layer
 * through SigFreshUI.
 */
#include "layertestpatterndlg.h"
#include "ui_layertestpatterndlg.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>

#include "fieldreader.h"
#include "kavpalette.h"
#include "kavui.h"
#include "ledlog.h"
#include "ledrecords.h"
#include "neoslidercomb.h"
#include "panelstyle.h"
#include "signalsilence.h"

layertestPatterndlg::layertestPatterndlg(QWidget *parent)
    : PanelSection(parent, KavPalette::Family::Led)
    , ui(new Ui::layertestPatterndlg)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

layertestPatterndlg::~layertestPatterndlg()
{
    delete ui;
}

void layertestPatterndlg::InitUI()
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFont(PanelStyle::Font(10));

    // The object name "0" is what the debug line in SetSliderValueChange reads back as the
    // slider's number.
    m_slider = new NeoSliderComb(this, 0);
    m_slider->setObjectName(QStringLiteral("0"));
    PanelStyle::StyleSlider(m_slider, KavPalette::Family::Led, kMaxPattern);
    m_slider->SetLabelText(tr("testPattern"));
    m_slider->SetValue(0, false);
    connect(m_slider, &NeoSliderComb::SliderValueChange, this,
            &layertestPatterndlg::SetSliderValueChange);

    PanelStyle::StyleButton(ui->pushButton, PanelStyle::ToggleButton(KavPalette::Family::Led));
    ui->pushButton->setFixedSize(100, 26);
    ui->pushButton->setIcon(QIcon(QStringLiteral(":/res/Image/reset_icon.png")));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 20, 0, 0);
    column->setSpacing(6);
    column->addWidget(m_slider);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 14, 0);
    row->addStretch(1);
    row->addWidget(ui->pushButton);
    column->addLayout(row);
    column->addStretch();
}

void layertestPatterndlg::On_SigFreshTestPattern(unsigned int layerId, unsigned int inputEm,
                                                 unsigned int B_TestPattern_Layer)
{
    Q_UNUSED(inputEm);
    // Only the current layer's refresh is shown, so another layer's pattern never lands on this
    // slider.
    if (int(layerId) != m_curLayer)
        return;
    // The guard keeps the slider quiet while the reported pattern is shown, so a refresh sends no
    // request back.
    const SignalSilence silence{m_slider};
    // A reported value above the top is shown at the top: 20 shows as 16.
    m_slider->SetValue(float(qMin(B_TestPattern_Layer, unsigned(kMaxPattern))), false);
}

void layertestPatterndlg::SendPattern(int pattern)
{
    TestPattern_ST rec;
    rec.layer = BYTE(m_curLayer);
    rec.pattern = WORD(pattern);
    emit SigFreshUI(LedCode::ReqTestPattern, 0, &rec);
}

void layertestPatterndlg::SetSliderValueChange(float Value)
{
    // The value sent is read from the slider that raised the signal, not from the argument; a call
    // that did not come from a slider sends nothing.
    auto *slider = qobject_cast<NeoSliderComb *>(sender());
    if (!slider)
        return;
    qCDebug(lcLed, "SliderValueChange:%d Value:%f", slider->objectName().toInt(), double(Value));
    SendPattern(FieldReader::Level(slider->GetValue(), kMaxPattern));
}

void layertestPatterndlg::on_pushButton_clicked()
{
    // The reset sends pattern 0 itself rather than through the slider's signal.
    m_slider->SetValue(0, false);
    SendPattern(0);
}

void layertestPatterndlg::Retranslate()
{
    ui->retranslateUi(this);
    m_slider->SetLabelText(tr("testPattern"));
}
