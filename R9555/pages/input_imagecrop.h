#ifndef INPUT_IMAGECROP_H
#define INPUT_IMAGECROP_H

#include <QRect>
#include <QWidget>

class QIntValidator;
class QLineEdit;
class QPushButton;

namespace Ui {
class ImageCrop;
}

// The crop section of the INPUT page's settings panel: whether one input is cropped, the
// window's position and size and the picture size it lies in. Every change is sent at once
// (0x202/0x328); the device side corrects the window and its echo refills the editor.
class input_ImageCrop : public QWidget
{
    Q_OBJECT
public:
    explicit input_ImageCrop(QWidget *parent = nullptr);
    ~input_ImageCrop() override;

    void SetCurInput(int inputIdx);
    // Takes 3/0x109 for the current input.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    int CurrentInput() const { return m_curInput; }
    QLineEdit *Edit(const char *objectName) const;
    QPushButton *SwitchButton() const;
    QPushButton *ResetButton() const;

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void on_lineEdit_editingFinished();
    void on_lineEdit_2_editingFinished();
    void on_lineEdit_3_editingFinished();
    void on_lineEdit_4_editingFinished();
    void on_lineEdit_5_editingFinished();
    void on_lineEdit_6_editingFinished();
    void on_CropOnoffBtn_clicked(bool checked);
    void on_pushButton_clicked();
    void On_SigRealSize(QRect RealRc, bool bSendCMD);
    void On_SigUIRefreshInputCrop(int idx);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUI();
    void SendCrop();

    Ui::ImageCrop *ui;
    int m_curInput = 0;
    QIntValidator *m_validator = nullptr;
};

#endif // INPUT_IMAGECROP_H
