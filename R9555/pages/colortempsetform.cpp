/*
 * Builds a column of three slider combos with zero margins and a stretch below them. Each slider
 * is styled for the range 0 to 100, starts at 0, has an empty caption and takes its index as its
 * object name. Slider returns a slider by index. This widget's event filter watches each slider's
 * edit, logs focus changes and then hands the event on to the base class.
 */
#include "colortempsetform.h"
#include "ui_colortempsetform.h"

#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "neoslidercomb.h"
#include "panelstyle.h"
#include "r9555log.h"

ColorTempSetForm::ColorTempSetForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ColorTempSetForm)
{
    ui->setupUi(this);
    InitUI();
}

ColorTempSetForm::~ColorTempSetForm()
{
    delete ui;
}

void ColorTempSetForm::InitUI()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Filling m_sliders inside the constructor's InitUI means Slider never returns null for 0 to 2
    // once construction has finished.
    for (int i = 0; i < kSliderCount; ++i) {
        auto *slider = new NeoSliderComb(this, 2);
        PanelStyle::StyleSlider(slider, KavPalette::Family::R9555, 100);
        slider->SetValue(0, false);
        slider->setObjectName(QString::number(i));
        slider->SetLabelText(QString());
        // The edit of each combo is filtered here and not the combo itself, so focus moving in and
        // out of the number field is what gets logged.
        slider->Edit()->installEventFilter(this);
        connect(slider, &NeoSliderComb::SliderValueChange, this,
                &ColorTempSetForm::SetSliderValueChange);
        column->addWidget(slider);
        m_sliders[i] = slider;
    }
    column->addStretch();
}

NeoSliderComb *ColorTempSetForm::Slider(int idx) const
{
    // Any index outside 0 to 2, negative ones included, gives null, so callers must check the
    // result.
    return idx >= 0 && idx < kSliderCount ? m_sliders[idx] : nullptr;
}

void ColorTempSetForm::SetSliderValueChange(float Value)
{
    Q_UNUSED(Value);
}

bool ColorTempSetForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        qCDebug(lcR9555, "FocusIn");
    else if (event->type() == QEvent::FocusOut)
        qCDebug(lcR9555, "FocusOut");
    // Returning the base result means the edit still receives its focus change; the filter only
    // observes.
    return QWidget::eventFilter(watched, event);
}

void ColorTempSetForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Form"));
    QWidget::changeEvent(event);
}
