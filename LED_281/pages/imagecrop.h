#ifndef LED_IMAGECROP_H
#define LED_IMAGECROP_H

#include "panelsection.h"

class QLineEdit;
class QPushButton;
struct InputCropInfo;

namespace Ui {
class ImageCrop;
}

// The crop section of the INPUT page's settings panel: cropping of one input on or off and
// its window (Hpos, Vpos, Hact, Vact) with HRange and VRange. Every change goes out at once
// as the whole record; the device side keeps it and sends no echo, so the edits keep what
// was typed until the input is chosen again. Whether the window may be edited is the
// device's answer for the input; the switch always may.
class ImageCrop : public PanelSection
{
    Q_OBJECT
public:
    // `inputs`: the inputs the page shows; a larger index is ignored.
    ImageCrop(int inputs, QWidget *parent);
    ~ImageCrop() override;

    void SetCurInput(unsigned int inputIdx);
    // (3, 22) of the current input sets the switch and the edits; Type 8 keeps the selected
    // machine id.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    int CurrentInput() const { return m_curInput; }
    unsigned int MachineId() const { return m_machineId; }
    QPushButton *Switch() const;
    QLineEdit *Edit(int row) const;   // 0 Hpos .. 5 VRange

signals:
    void DlgClose();
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void on_CropOnoffBtn_clicked(bool checked);
    void on_lineEdit_editingFinished();
    void on_lineEdit_2_editingFinished();
    void on_lineEdit_3_editingFinished();
    void on_lineEdit_4_editingFinished();
    void on_lineEdit_5_editingFinished();
    void on_lineEdit_6_editingFinished();
    void On_SigUIRefreshInputCrop(int) {}

protected:
    void Retranslate() override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUI();
    void Send(bool on);

    Ui::ImageCrop *ui;
    const int m_inputs;
    int m_curInput = 0;
    unsigned int m_machineId = 15;
};

#endif // LED_IMAGECROP_H
