/*
 * Combines a slider, a caption and a text field that mirror one value and report it through
 * SliderValueChange. The slider writes the field through setValueChange. Finished edits, slider
 * releases and SetValue move the slider under m_guard, which silences setValueChange unless
 * m_emitRequest asks for a single report, so each operator action reports once. An optional
 * special text stands for one end of the range in both directions, and m_pageSets sends page-set
 * texts through EditCommit::Show so a field being typed in is not overwritten.
 */
#include "neoslidercomb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSlider>
#include <QVBoxLayout>

#include <climits>
#include <cmath>

#include "editcommit.h"
#include "kavui.h"
#include "signalsilence.h"

namespace {

// Slider positions are ints; values from outside are clamped before the cast so a huge or
// infinite float never reaches the conversion.
int truncToInt(float v)
{
    // NaN fails every comparison, so it is caught first; float(INT_MAX) rounds up to 2147483648,
    // so >= also catches the first float past the int range.
    if (std::isnan(v))
        return 0;
    if (v >= float(INT_MAX))
        return INT_MAX;
    if (v <= float(INT_MIN))
        return INT_MIN;
    return int(v);
}

const char kHSliderStyle[] =
    "QSlider::groove:horizontal{height:12px;border-image:url(:/res/Image/slider_channel.png);}"
    "QSlider::handle:horizontal{width:25px;height:28px;margin:-5px 0;"
    "border-image:url(:/res/Image/slider_thumb.png);}"
    "QSlider::sub-page:horizontal{border-image:url(:/res/Image/slider_channelBk.png);}";
const char kVSliderStyle[] =
    "QSlider::groove:vertical{width:13px;border-image:url(:/res/Image/Chnl_F.png);}"
    "QSlider::handle:vertical{width:160px;height:45px;margin:0 -80px;"
    "border-image:url(:/res/Image/TBar_Big.png);}"
    "QSlider::add-page:vertical{border-image:url(:/res/Image/Chnl_BK.png);}";
const char kHEditStyle[] =
    "QLineEdit{background:#242424;color:rgb(239,156,0);border-image:url(:/res/Image/HPageOff.png);}"
    "QLineEdit:disabled{border-image:url(:/res/Image/HPageOff_Disabled.png);color:rgb(128,128,128);}"
    "QLineEdit:read-only{border-image:url(:/res/Image/HPageOff.png);color:rgb(128,128,128);}";
const char kVEditStyle[] =
    "QLineEdit{background:#242424;color:rgb(239,156,0);border-image:url(:/res/Image/HPageOn.png);}"
    "QLineEdit:disabled{color:rgb(128,128,128);}";

} // namespace

NeoSliderComb::NeoSliderComb(QWidget *parent, int style)
    : QWidget(parent)
{
    KavUi::init();
    m_slider = new QSlider(this);
    m_label = new QLabel(QStringLiteral("BrightLevel"), this);
    m_edit = new QLineEdit(this);
    m_slider->setSingleStep(1);
    m_edit->setAlignment(Qt::AlignCenter);

    // Style 0 puts the label, slider and field in one row; style 1 stacks the field over a
    // vertical slider and hides the label; style 2 puts the label above a slider-and-field row.
    // Any other value gets no layout and no style sheets.
    switch (style) {
    case 0: {
        m_slider->setOrientation(Qt::Horizontal);
        m_slider->setFixedSize(140, 28);
        m_edit->setFixedSize(50, 24);
        auto *l = new QHBoxLayout(this);
        l->addWidget(m_label);
        l->addSpacing(5);
        l->addWidget(m_slider);
        l->addSpacing(10);
        l->addWidget(m_edit);
        l->setSpacing(2);
        l->addStretch();
        break;
    }
    case 1: {
        m_slider->setOrientation(Qt::Vertical);
        m_slider->setFixedSize(160, 260);
        m_edit->setFixedSize(50, 28);
        auto *l = new QVBoxLayout(this);
        l->addWidget(m_edit, 0, Qt::AlignCenter);
        l->addWidget(m_slider);
        l->addWidget(m_label);
        l->setSpacing(2);
        l->addStretch();
        m_label->hide();
        break;
    }
    case 2: {
        m_slider->setOrientation(Qt::Horizontal);
        m_slider->setFixedSize(140, 28);
        m_edit->setFixedSize(50, 24);
        auto *l = new QVBoxLayout(this);
        l->addWidget(m_label);
        auto *row = new QHBoxLayout;
        row->addWidget(m_slider);
        row->addWidget(m_edit);
        row->setSpacing(2);
        row->addStretch();
        l->addLayout(row);
        break;
    }
    default:
        break;
    }

    if (style == 0 || style == 2) {
        m_slider->setStyleSheet(QString::fromLatin1(kHSliderStyle));
        m_edit->setStyleSheet(QString::fromLatin1(kHEditStyle));
    } else if (style == 1) {
        m_slider->setStyleSheet(QString::fromLatin1(kVSliderStyle));
        m_edit->setStyleSheet(QString::fromLatin1(kVEditStyle));
    }
    if (style >= 0 && style <= 2) {
        m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_label->setStyleSheet(QStringLiteral("color: rgb(239, 156, 0)"));
    }

    connect(m_slider, &QSlider::valueChanged, this, &NeoSliderComb::setValueChange);
    connect(m_slider, &QSlider::sliderReleased, this, &NeoSliderComb::On_sliderReleased);
    connect(m_slider, &QSlider::sliderPressed, this, &NeoSliderComb::On_sliderPressed);
    // A typed value is reported once, not again when the field loses the focus after Return.
    EditCommit::Route(m_edit, this, &NeoSliderComb::EditFinished);
}

NeoSliderComb::~NeoSliderComb()
{
    // Hidden as it goes, the widget hands the focus on, and its field, typed in, would finish
    // its edit into a slider already destroyed.
    SignalSilence::ForGood(this);
}

QString NeoSliderComb::format(double v)
{
    // Six significant digits: 100.4 stays "100.4", while 1234567 becomes "1.23457e+06".
    return QString::number(v, 'g', 6);
}

int NeoSliderComb::specialEnd() const
{
    // The end of the slider range that the special text stands for.
    return m_specialAtMax ? m_slider->maximum() : m_slider->minimum();
}

void NeoSliderComb::showText(const QString &text)
{
    m_shownText = text;
    // A value a page sets leaves the keys of an edit being typed alone; the operator's own
    // slider moves and finished edits write the field at once.
    if (m_pageSets)
        EditCommit::Show(m_edit, text);
    else
        m_edit->setText(text);
}

// The value is divided by m_scale to get a slider position, the inverse of the scaling in
// GetValue.
void NeoSliderComb::moveSlider(float value)
{
    m_slider->setValue(truncToInt(value / m_scale));
}

bool NeoSliderComb::readEdit(float *value) const
{
    const QString text = m_edit->text();
    // The special text is compared untrimmed and maps to its end of the range.
    if (!m_specialText.isEmpty() && text == m_specialText) {
        *value = float(specialEnd());
        return true;
    }
    bool ok = false;
    const float v = text.trimmed().toFloat(&ok);
    // On failure *value is left untouched, and callers fall back to the slider or to the shown
    // text.
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

float NeoSliderComb::GetValue()
{
    float v = 0;
    if (readEdit(&v))
        return v;
    // The field wins while it holds a number; otherwise the slider position scaled by m_scale is
    // returned.
    return float(m_slider->value()) * m_scale;
}

void NeoSliderComb::SetValue(float Value, bool bEmit)
{
    // n is the truncated value before the slider clamps it, so the exact-end text applies only
    // when n is itself an end; 150 on a range ending at 100 keeps the "100" that setValueChange
    // wrote.
    const int n = truncToInt(Value);
    const QScopedValueRollback<bool> pageSets(m_pageSets, true);
    m_guard = true;
    // With bEmit, setValueChange reports once; QSlider emits valueChanged only when its position
    // changes, so setting the position it already holds reports nothing.
    m_emitRequest = bEmit;
    m_slider->setValue(n);
    if (m_specialText.isEmpty()) {
        // The ends show the exact value (100.4 on a range ending at 100).
        if (n == m_slider->maximum() || n == m_slider->minimum())
            showText(format(Value));
    } else if (n == specialEnd()) {
        showText(m_specialText);
    }
    m_guard = false;
    m_emitRequest = false;
}

void NeoSliderComb::SetRange(float min, float max)
{
    // Float bounds are truncated: 0.5 to 99.9 becomes 0 to 99.
    m_slider->setRange(truncToInt(min), truncToInt(max));
}

void NeoSliderComb::SetSpecialText(QString text, bool bAtMax)
{
    m_specialText = std::move(text);
    // Nothing is redrawn here; the text appears at the next slider change, or at a SetValue that
    // reaches that end.
    m_specialAtMax = bAtMax;
}

void NeoSliderComb::SetEnabled(bool bEnabled)
{
    m_edit->setEnabled(bEnabled);
    m_slider->setEnabled(bEnabled);
}

void NeoSliderComb::SetFont(QFont font)
{
    setFont(font);
    m_edit->setFont(font);
    m_label->setFont(font);
}

void NeoSliderComb::SetLabelText(QString text) { m_label->setText(text); }
void NeoSliderComb::SetLabelFixedSize(int w, int h) { m_label->setFixedSize(w, h); }
void NeoSliderComb::SetLabelStyleSheet(QString style) { m_label->setStyleSheet(style); }
void NeoSliderComb::SetSliderFixedSize(int w, int h) { m_slider->setFixedSize(w, h); }
void NeoSliderComb::SetSliderStyleSheet(QString style) { m_slider->setStyleSheet(style); }
void NeoSliderComb::SetSingleStep(int step) { m_slider->setSingleStep(step); }
void NeoSliderComb::SetEditFixedSize(int w, int h) { m_edit->setFixedSize(w, h); }
void NeoSliderComb::SetEditStyleSheet(QString style) { m_edit->setStyleSheet(style); }
void NeoSliderComb::SetEditText(QString text)
{
    // Marked as page-set, so an edit the operator is typing is not overwritten.
    const QScopedValueRollback<bool> pageSets(m_pageSets, true);
    showText(text);
}

void NeoSliderComb::setValueChange(int Value)
{
    QString text = format(Value);
    if (!m_specialText.isEmpty() && Value == specialEnd())
        text = m_specialText;
    showText(text);
    // Inside SetValue, a drag or a finished edit, the guard holds reports back; outside it, every
    // position change reports.
    if (m_guard) {
        if (m_emitRequest) {
            m_emitRequest = false;
            emit SliderValueChange(float(Value));
        }
    } else {
        emit SliderValueChange(float(Value));
    }
}

void NeoSliderComb::On_sliderPressed()
{
    // While the handle is held, moves update the field but report nothing; the release reports the
    // final value.
    m_guard = true;
}

void NeoSliderComb::On_sliderReleased()
{
    float value = 0;
    // The field, kept in step by setValueChange during the drag, supplies the value; a non-number
    // falls back to the slider position.
    if (!readEdit(&value))
        value = float(m_slider->value());
    if (value < m_slider->minimum()) {
        value = float(m_slider->minimum());
        showText(format(value));
    } else if (value > m_slider->maximum()) {
        value = float(m_slider->maximum());
        showText(format(value));
    }
    m_emitRequest = false;
    // m_guard is still set and m_emitRequest is cleared, so this move cannot report a second time
    // before the emit below.
    moveSlider(value);
    emit SliderValueChange(value);
    m_guard = false;
}

void NeoSliderComb::EditFinished()
{
    float value = 0;
    if (!readEdit(&value)) {
        // Not a number: the field returns to what it showed, nothing is reported.
        m_edit->setText(m_shownText);
        return;
    }
    const bool specialAtMin = !m_specialText.isEmpty() && !m_specialAtMax;
    const bool specialAtMax = !m_specialText.isEmpty() && m_specialAtMax;
    // Example on 0 to 100 with the special text "Auto" at the minimum: typing -5 sets 0, shows
    // "Auto" and reports 0.
    if (value < m_slider->minimum()) {
        value = float(m_slider->minimum());
        showText(specialAtMin ? m_specialText : format(value));
    } else if (value > m_slider->maximum()) {
        value = float(m_slider->maximum());
        showText(specialAtMax ? m_specialText : format(value));
    } else {
        // An in-range text is kept as typed and becomes what a later bad entry returns to.
        m_shownText = m_edit->text();
    }
    m_emitRequest = false;
    // The guard keeps the slider move silent, so the value is reported only by the emit below.
    m_guard = true;
    moveSlider(value);
    emit SliderValueChange(value);
    m_guard = false;
}

void NeoSliderComb::changeEvent(QEvent *event)
{
    // The base reaction to change events is deliberately not run.
    Q_UNUSED(event);
}
