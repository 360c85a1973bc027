/*
 * Builds the INPUT page's picture section: four sliders from 0 to 100 in a column, followed by a
 * reset row. A picture refresh records which input it names and sets the sliders without sending.
 * Any slider move, and the restore button, send all four values for that input as one picture-set
 * request. This is the same request code OnLayerPicture in led_256_mdata.cpp handles.
 */
#include "leyerimagestlg.h"
#include "ui_leyerimagestlg.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "kavui.h"
#include "ledlog.h"
#include "ledrecords.h"
#include "neoslidercomb.h"
#include "panelstyle.h"
#include "signalsilence.h"

using namespace LedCode;

namespace {

// The slider range is set to this value, and Send clamps to it.
constexpr int kSliderMax = 100;

// Where each slider's value lives in the input's picture block.
constexpr int kPictureByte[Leyerimagestlg::SliderCount] = {
    Led::kPicContrast, Led::kPicSaturation, Led::kPicHue, Led::kPicSharpness};

} // namespace

// KavUi::init runs before setupUi, and InitUI runs after it because it uses ui->pushButton.
Leyerimagestlg::Leyerimagestlg(QWidget *parent)
    : LedInputSection(parent, KavPalette::Family::Led)
    , ui(new Ui::Leyerimagestlg)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

Leyerimagestlg::~Leyerimagestlg()
{
    delete ui;
}

void Leyerimagestlg::InitUI()
{
    setFont(PanelStyle::Font(10));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(8);

    PanelStyle::SliderLook look;
    look.slider = QSize(120, 28);
    for (int i = 0; i < SliderCount; ++i) {
        auto *slider = new NeoSliderComb(this, 0);
        // The index in the object name is read back only for the log line in SetSliderValueChange.
        slider->setObjectName(QString::number(i));
        PanelStyle::StyleSlider(slider, KavPalette::Family::Led, kSliderMax, look);
        slider->SetValue(0, false);
        connect(slider, &NeoSliderComb::SliderValueChange, this,
                &Leyerimagestlg::SetSliderValueChange);
        m_sliders[i] = slider;
        column->addWidget(slider);
    }
    // The restore button from the form is placed under the sliders.
    AddResetRow(column, ui->pushButton);
    column->addStretch();
    SetCaptions();
}

void Leyerimagestlg::SetCaptions()
{
    const QString captions[SliderCount] = {tr("Contranst"), tr("Saturation"), tr("Hue"),
                                           tr("Sharpness")};
    for (int i = 0; i < SliderCount; ++i)
        m_sliders[i]->SetLabelText(captions[i]);
}

void Leyerimagestlg::Retranslate()
{
    ui->retranslateUi(this);
    SetCaptions();
}

NeoSliderComb *Leyerimagestlg::SliderAt(int slider) const
{
    return slider >= 0 && slider < SliderCount ? m_sliders[slider] : nullptr;
}

QPushButton *Leyerimagestlg::RestoreButton() const
{
    return ui->pushButton;
}

// Any other refresh, and a null record, leave the sliders and the named input as they were.
void Leyerimagestlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (!Data || Type != FreshInput || subType != FreshInputPicture)
        return;
    const auto *rec = static_cast<const InputPicInfo *>(Data);
    m_input = rec->input;
    // The device's values are shown, not sent back.
    const SignalSilence silence{m_sliders[0], m_sliders[1], m_sliders[2], m_sliders[3]};
    for (int i = 0; i < SliderCount; ++i)
        m_sliders[i]->SetValue(float(rec->picture[kPictureByte[i]]), false);
}

void Leyerimagestlg::Send()
{
    // Without a named input, slider moves and restore change only the sliders on screen.
    if (m_input == kNoInput) {
        qCDebug(lcLed) << "Leyerimagestlg: no input named yet, picture not sent";
        return;
    }
    InputPicInfo rec;
    rec.input = m_input;
    for (int i = 0; i < SliderCount; ++i)
        rec.picture[kPictureByte[i]] = BYTE(qBound(0, int(m_sliders[i]->GetValue()), kSliderMax));
    emit SigFreshUI(ReqLayerPicture, ReqPictureSet, &rec);
}

void Leyerimagestlg::SetSliderValueChange(float Value)
{
    auto *slider = qobject_cast<NeoSliderComb *>(sender());
    if (!slider)
        return;
    qCDebug(lcLed, "SliderValueChange:%d Value:%f", slider->objectName().toInt(), double(Value));
    // A move of any one slider sends all four values.
    Send();
}

void Leyerimagestlg::on_pushButton_clicked()
{
    {
        // The inner braces end the silence before Send, so the restore sends one request, not one
        // per slider.
        const SignalSilence silence{m_sliders[0], m_sliders[1], m_sliders[2], m_sliders[3]};
        for (NeoSliderComb *slider : m_sliders)
            slider->SetValue(float(kRestoreValue), false);
    }
    Send();
}
