/*
 * Declares a plain widget that owns its generated Ui object and three slider combos, which are
 * built in the constructor and handed out by index.
 */
#ifndef COLORTEMPSETFORM_H
#define COLORTEMPSETFORM_H

#include <QWidget>

namespace Ui {
class ColorTempSetForm;
}
class NeoSliderComb;

// Three colour-temperature sliders 0 to 100. Not placed on any page of the R9555.
class ColorTempSetForm : public QWidget
{
    Q_OBJECT
public:
    explicit ColorTempSetForm(QWidget *parent = nullptr);
    ~ColorTempSetForm() override;

    NeoSliderComb *Slider(int idx) const;

signals:
    void SigFocus(bool bFocus);

public slots:
    void SetSliderValueChange(float Value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void InitUI();

    // Sizes both the slider array and the index check in Slider; changing it also changes how many
    // sliders InitUI builds.
    static constexpr int kSliderCount = 3;

    Ui::ColorTempSetForm *ui = nullptr;
    // Zero-initialised, then filled in index order by InitUI.
    NeoSliderComb *m_sliders[kSliderCount] = {};
};

#endif // COLORTEMPSETFORM_H
