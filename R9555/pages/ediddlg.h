#ifndef EDIDDLG_H
#define EDIDDLG_H

#include <QWidget>

class QDoubleValidator;
class QIntValidator;
class QLabel;
class QLineEdit;
class QPushButton;
struct InputCfgInfo;

namespace Ui {
class EdidDlg;
}

// The EDID section of the INPUT page's settings panel: the timing the processor announces
// to the source on one input (Hact, Vact, FPS and, under Advance, Hblank and Vblank).
// Every finished edit has the device side check and correct the whole set (0x20B), whose
// corrected echo refills the edits; Accept stores the set (0x202/0x32A), Reset restores
// 1920 x 1080 at 60 Hz (0x202/0x310).
class EdidDlg : public QWidget
{
    Q_OBJECT
public:
    explicit EdidDlg(QWidget *parent = nullptr);
    ~EdidDlg() override;

    // Inputs 0 to 5; other values are ignored.
    void SetCurInput(unsigned int inputIdx);
    // Takes 3/0x109 for the current input.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    // Shows the blanking rows while checked; the sync and back-porch rows stay hidden.
    void ShowAdvanced(bool checked);

    int CurrentInput() const { return m_curInput; }
    bool IsAdvanced() const;
    QLineEdit *Edit(const char *objectName) const;
    QPushButton *AdvanceButton() const;
    QPushButton *ResetButton() const;
    QPushButton *AcceptButton() const;

signals:
    void DlgClose();
    void SigChangeInputEdid(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                            unsigned int Freq, unsigned int Hblank, unsigned int Vblank);
    void SigCalInputEdid(unsigned int inputEm, unsigned int Value, unsigned int Type);
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void on_pushButton_3_clicked(bool checked);
    void on_lineEdit_editingFinished();
    void on_lineEdit_2_editingFinished();
    void on_lineEdit_3_editingFinished();
    void on_lineEdit_4_editingFinished();
    void on_lineEdit_5_editingFinished();
    void on_pushButton_2_clicked();
    void on_pushButton_clicked();
    void On_SigUIRefreshInputEdid(int idx);
    void on_lineEdit_7_editingFinished();
    void on_lineEdit_6_editingFinished();
    void on_lineEdit_8_editingFinished();
    void on_lineEdit_9_editingFinished();
    void On_SigInputEdid(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                         unsigned int Freq, unsigned int Hblank, unsigned int Vblank);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUI();
    // The five values of the form with the current input and the Advance flag.
    InputCfgInfo ReadForm() const;
    void SendCheck(unsigned int subType);
    void ShowValues(unsigned int Hact, unsigned int Vact, unsigned int rate, unsigned int Hblank,
                    unsigned int Vblank);
    // Keeps a sync width and its back porch within the blanking they share.
    void KeepWithinBlanking(QLineEdit *edited, QLineEdit *other, QLineEdit *blanking);

    Ui::EdidDlg *ui;
    int m_curInput = 0;
    QLabel *m_advanceBar = nullptr;
    QLabel *m_advanceLabel = nullptr;
    QIntValidator *m_validator = nullptr;
    QDoubleValidator *m_rateValidator = nullptr;
};

#endif // EDIDDLG_H
