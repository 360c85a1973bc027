#ifndef LED_LAYERTESTPATTERNDLG_H
#define LED_LAYERTESTPATTERNDLG_H

#include "panelsection.h"

class NeoSliderComb;

namespace Ui {
class layertestPatterndlg;
}

// The test-pattern section of the LED layer settings panel: replaces the current layer's
// picture by one of the processor's built-in patterns, chosen by number on a slider, and
// restores the picture (pattern 0). What each number shows is the processor's own.
class layertestPatterndlg : public PanelSection
{
    Q_OBJECT
public:
    // The processor's patterns are numbered 0 (the layer's own picture) to 16.
    static constexpr int kMaxPattern = 16;

    explicit layertestPatterndlg(QWidget *parent);
    ~layertestPatterndlg() override;

    void SetCurLayer(int layer) { m_curLayer = layer; }
    int CurLayer() const { return m_curLayer; }
    NeoSliderComb *Slider() const { return m_slider; }

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    // Declared for the pages that listen; this section never emits it.
    void SliderValueChange(float Value);

public slots:
    void On_SigFreshTestPattern(unsigned int layerId, unsigned int inputEm,
                                unsigned int B_TestPattern_Layer);
    void SetSliderValueChange(float Value);
    void on_pushButton_clicked();

protected:
    void Retranslate() override;

private:
    void InitUI();
    void SendPattern(int pattern);

    Ui::layertestPatterndlg *ui;
    NeoSliderComb *m_slider = nullptr;
    int m_curLayer = 0;
};

#endif // LED_LAYERTESTPATTERNDLG_H
