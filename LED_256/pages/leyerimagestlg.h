#ifndef LED256_LEYERIMAGESTLG_H
#define LED256_LEYERIMAGESTLG_H

#include "pages/ledinputsection.h"

class NeoSliderComb;
class QPushButton;

namespace Ui {
class Leyerimagestlg;
}

// The picture section of one input on the INPUT page: contrast, saturation, hue and sharpness
// (0 to 100) and "restore". A device's picture refresh (3, 2) names the input and sets the
// sliders; every move of a slider sends the four values of that input at once. Until a
// refresh has named an input there is none to send for, and nothing is sent.
class Leyerimagestlg : public LedInputSection
{
    Q_OBJECT
public:
    enum Slider { Contrast, Saturation, Hue, Sharpness, SliderCount };
    static constexpr int kNoInput = -1;
    static constexpr int kRestoreValue = 50;

    explicit Leyerimagestlg(QWidget *parent);
    ~Leyerimagestlg() override;

    // (3, 2) only.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data) override;

    int CurrentInput() const { return m_input; }
    NeoSliderComb *SliderAt(int slider) const;
    QPushButton *RestoreButton() const;

signals:
    void SliderValueChange(float Value);

public slots:
    void SetSliderValueChange(float Value);
    void on_pushButton_clicked();

protected:
    void Retranslate() override;

private:
    void InitUI();
    void SetCaptions();
    void Send();

    Ui::Leyerimagestlg *ui;
    NeoSliderComb *m_sliders[SliderCount] = {};
    int m_input = kNoInput;
};

#endif // LED256_LEYERIMAGESTLG_H
