#ifndef GENLOCKFORM_H
#define GENLOCKFORM_H

#include <QWidget>

#include "r9555records.h"

class QLabel;
class QPushButton;

namespace Ui {
class GenLockForm;
}

// The genlock section of the miscellaneous page: what the processor locks its output timing
// to (free run, one of the six inputs, or the external genlock reference), the reference
// rate the processor reports and the rate of the current output resolution. A click only
// asks; the buttons and lines show what the last refreshes reported.
class GenLockForm : public QWidget
{
    Q_OBJECT
public:
    // Genlock modes as the processor numbers them.
    enum Mode : int { FreeRun = 0, InputLock = 1, GenLock = 2 };

    explicit GenLockForm(QWidget *parent = nullptr);
    ~GenLockForm() override;

    // Refresh entry: 2/0x102 (output resolution) and 11 (genlock state); others change nothing.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void OnClickedFreeRunBtn();
    void OnClickedGenlcokBtn();
    void OnClickedInputBtn();

protected:
    void changeEvent(QEvent *event) override;

private:
    void InitUI();
    void SendMode(int inputIndex, int mode);
    // Sets every text this section shows from the last reported values.
    void SetTexts();

    Ui::GenLockForm *ui;
    QPushButton *m_inputButtons[R9555::kInputCount] = {};
    QPushButton *m_freeRunButton = nullptr;
    QPushButton *m_genLockButton = nullptr;
    QLabel *m_referenceLine = nullptr;
    QLabel *m_outputLine = nullptr;
    // Last reported rates in hundredths of a hertz; kNoRate before the first report.
    static constexpr int kNoRate = -1;
    int m_referenceRate = kNoRate;
    bool m_referenceNone = false;   // free run: there is no reference
    int m_outputRate = kNoRate;
};

#endif // GENLOCKFORM_H
