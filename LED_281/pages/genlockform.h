#ifndef LED_GENLOCKFORM_H
#define LED_GENLOCKFORM_H

#include "panelsection.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace Ui {
class GenLockForm;
}

// The genlock section of an LED "MSIC." page: what the processor syncs its output to (free
// run, the first layer, the external genlock) and the frequency multiplier, sent together in
// one request; whether the processor reports its sync locked, and the reference rate it
// reports. The mode buttons and the multiplier show what the last report said.
class GenLockForm : public PanelSection
{
    Q_OBJECT
public:
    // Sync modes and multiplier indices (x 1, x 2, x 4) as the processor numbers them.
    enum Mode : int { FreeRun = 0, LayerLock = 1, GenLock = 2 };
    static constexpr int kMultiplierCount = 3;

    explicit GenLockForm(QWidget *parent = nullptr);
    ~GenLockForm() override;

    // Refresh entry: 9 (genlock state); others change nothing.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void OnClickedFreeRunBtn();
    void OnClickedGenlcokBtn();
    void OnClickedLayerlockBtn();
    void OnClickedfreDoublBtn();

protected:
    void Retranslate() override;

private:
    void InitUI();
    void SetTexts();
    // Sends the mode with the checked multiplier.
    void Send(int mode);
    // The mode of the checked mode button; free run while none is checked.
    int CheckedMode() const;
    int CheckedMultiplier() const;

    Ui::GenLockForm *ui;
    QRadioButton *m_multiplierButtons[kMultiplierCount] = {};
    QLabel *m_multiplierLabel = nullptr;
    QPushButton *m_freeRunButton = nullptr;
    QPushButton *m_layerLockButton = nullptr;
    QPushButton *m_genLockButton = nullptr;
    QButtonGroup *m_modeGroup = nullptr;
    QLabel *m_syncLabel = nullptr;
    QLabel *m_syncIcon = nullptr;
    QLabel *m_referenceLine = nullptr;
    QLabel *m_outputLine = nullptr;
    // The last reported reference rate in hundredths of a hertz; kNoRate before any.
    static constexpr int kNoRate = -1;
    int m_referenceRate = kNoRate;
};

#endif // LED_GENLOCKFORM_H
