#ifndef NEOSLIDERCOMB_H
#define NEOSLIDERCOMB_H

#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QSlider;

// A caption, a slider and a value field kept in step. The operator drags the slider or types
// a value; the widget reports once per operator action through SliderValueChange. One end of
// the range may read as a word (the special text, e.g. "OFF" at the top of a brightness scale).
// Style 0: horizontal row; 1: vertical, caption hidden; 2: caption above a horizontal row;
// any other value: the children are created but not laid out or styled.
class NeoSliderComb : public QWidget
{
    Q_OBJECT
public:
    NeoSliderComb(QWidget *parent, int style);
    ~NeoSliderComb() override;

    // The shown value; the special text reads as its end of the range, text that is not a
    // finite number as the slider's position.
    float GetValue();
    void SetValue(float Value, bool bEmit);
    void SetRange(float min, float max);
    void SetSpecialText(QString text, bool bAtMax);
    void SetEnabled(bool bEnabled);
    void SetFont(QFont font);
    void SetLabelText(QString text);
    void SetLabelFixedSize(int w, int h);
    void SetLabelStyleSheet(QString style);
    void SetSliderFixedSize(int w, int h);
    void SetSliderStyleSheet(QString style);
    void SetSingleStep(int step);
    void SetEditFixedSize(int w, int h);
    void SetEditStyleSheet(QString style);
    void SetEditText(QString text);

    QSlider *Slider() const { return m_slider; }
    QLineEdit *Edit() const { return m_edit; }
    QLabel *Label() const { return m_label; }

signals:
    void SliderValueChange(float Value);

public slots:
    void setValueChange(int Value);
    void EditFinished();
    void On_sliderPressed();
    void On_sliderReleased();

protected:
    void changeEvent(QEvent *event) override;

private:
    static QString format(double v);
    int specialEnd() const;
    // Reads the field: the special text as its end, a finite number as itself; false when
    // the text is neither.
    bool readEdit(float *value) const;
    void showText(const QString &text);
    void moveSlider(float value);

    QSlider *m_slider = nullptr;
    QLabel *m_label = nullptr;
    QLineEdit *m_edit = nullptr;
    float m_scale = 1.0f;
    QString m_specialText;
    bool m_specialAtMax = false;
    bool m_emitRequest = false;
    bool m_guard = false;
    QString m_shownText;   // the last text the widget put in the field, or keeps for it
    bool m_pageSets = false;   // the page, not the operator, sets the value being shown
};

#endif // NEOSLIDERCOMB_H
