#ifndef KAV_INPUTSETDLG_H
#define KAV_INPUTSETDLG_H

#include <QWidget>

class EdidDlg;
class QComboBox;
class QLabel;
class QPushButton;
class SectionHeader;
class input_ImageCrop;

namespace Ui {
class KAV_InputSetDlg;
}

// The settings panel at the right of the INPUT page: the crop and EDID sections and the
// colour range of the current input. It hands the current input to its editors, forwards
// their requests and sends the colour range (0x202/0x32B).
class KAV_InputSetDlg : public QWidget
{
    Q_OBJECT
public:
    explicit KAV_InputSetDlg(QWidget *parent = nullptr);
    ~KAV_InputSetDlg() override;

    // Sends nothing: the caller's select-input request brings the input's settings.
    void SetInputId(int inputId);
    // Takes 3/0x109 only.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    // Whether the panel shows a reported colour range; it keeps the one it shows otherwise.
    static bool ShowsColourRange(int colourRange);
    // (Re)builds the colour-range choices, keeping the chosen one.
    void _initCBOX();

    int CurrentInput() const { return m_inputId; }
    input_ImageCrop *CropEditor() const { return m_crop; }
    EdidDlg *EdidEditor() const { return m_edid; }
    QComboBox *ColourRangeBox() const { return m_colourBox; }
    QPushButton *CropToggle() const { return m_cropToggle; }
    QPushButton *EdidToggle() const { return m_edidToggle; }
    QLabel *CropHeader() const;
    QLabel *EdidHeader() const;

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void On_SigUIRefreshAllCfg();
    void OnClickedInputBtn();
    void OnClickedCfgHideBtn(bool bChecked = false);
    void OnClickedImageCropHideBtn(bool bChecked = false);
    void SetComboxIndexChange(int Id);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUI();
    void Retranslate();

    Ui::KAV_InputSetDlg *ui;
    input_ImageCrop *m_crop = nullptr;
    EdidDlg *m_edid = nullptr;
    int m_inputId = 0;
    QLabel *m_titleBar = nullptr;
    QLabel *m_titleLabel = nullptr;
    SectionHeader *m_cropHeader = nullptr;
    QLabel *m_cropLabel = nullptr;
    QPushButton *m_cropToggle = nullptr;
    SectionHeader *m_edidHeader = nullptr;
    QLabel *m_edidLabel = nullptr;
    QPushButton *m_edidToggle = nullptr;
    QLabel *m_colourLabel = nullptr;
    QComboBox *m_colourBox = nullptr;
};

#endif // KAV_INPUTSETDLG_H
