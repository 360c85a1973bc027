#ifndef LED_EDIDDLG_H
#define LED_EDIDDLG_H

#include <QVector>

#include "panelsection.h"

class QLabel;
class QLineEdit;
class QPushButton;
struct InputEdidInfo;

namespace Ui {
class EdidDlg;
}

// The EDID section of the INPUT page's settings panel: the timing the processor announces to
// the source on one input (Hact, Vact, FPS and, under Advance, Hblank and Vblank). A finished
// edit has the device side fit the whole set to the input's limits, and its corrected echo
// refills the edits; Accept stores and sends the set, Reset has the device side restore its
// default timing. Whether the fields may be edited is the device's answer for the input.
class EdidDlg : public PanelSection
{
    Q_OBJECT
public:
    // `inputs`: the inputs the page shows; a larger index is ignored. `unansweredKind`: the
    // kind an input keeps when the device side does not answer the kind query for it.
    EdidDlg(int inputs, int unansweredKind, QWidget *parent);
    ~EdidDlg() override;

    // Makes inputIdx the input edited here and asks the device side whether its EDID may be
    // edited; an index past the inputs changes nothing.
    void SetCurInput(unsigned int inputIdx);
    // (3, 4) of the current input fills the edits; Type 8 keeps the selected machine id.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    int CurrentInput() const { return m_curInput; }
    unsigned int MachineId() const { return m_machineId; }
    QLineEdit *Edit(int row) const;   // 0 Hact .. 4 Vblank, 5 to 8 the hidden sync rows
    QPushButton *AdvanceButton() const;
    QPushButton *ResetButton() const;
    QPushButton *AcceptButton() const;
    // The controls the device side's answer enables or locks: the five fields, Reset, Accept.
    QVector<QWidget *> EdidControls() const;

signals:
    void DlgClose();
    void SigChangeInputEdid(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                            unsigned int Freq, unsigned int Hblank, unsigned int Vblank);
    void SigCalInputEdid(unsigned int inputEm, unsigned int Value, unsigned int Type);
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void on_lineEdit_editingFinished();
    void on_lineEdit_2_editingFinished();
    void on_lineEdit_3_editingFinished();
    void on_lineEdit_4_editingFinished();
    void on_lineEdit_5_editingFinished();
    // The sync rows are never shown; their edits send nothing.
    void on_lineEdit_6_editingFinished() {}
    void on_lineEdit_7_editingFinished() {}
    void on_lineEdit_8_editingFinished() {}
    void on_lineEdit_9_editingFinished() {}
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_3_clicked(bool checked);
    void On_SigUIRefreshInputEdid(int) {}
    void On_SigInputEdid(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                         unsigned int Freq, unsigned int Hblank, unsigned int Vblank);

protected:
    void Retranslate() override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUI();
    InputEdidInfo ReadForm() const;
    void SendFit(unsigned int subType);
    void ShowValues(unsigned int Hact, unsigned int Vact, unsigned int Freq, unsigned int Hblank,
                    unsigned int Vblank);

    Ui::EdidDlg *ui;
    const int m_inputs;
    const int m_unansweredKind;
    int m_curInput = 0;
    unsigned int m_machineId = 15;
    QLabel *m_advanceLabel = nullptr;
};

#endif // LED_EDIDDLG_H
