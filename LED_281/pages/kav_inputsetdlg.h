#ifndef LED_KAV_INPUTSETDLG_H
#define LED_KAV_INPUTSETDLG_H

#include <QWidget>

#include "ledplugininfo.h"

class EdidDlg;
class ImageCrop;
class LayerCfgDlg;
class LedInputSection;
class QLabel;
class QVBoxLayout;
class SectionHeader;

namespace Ui {
class KAV_InputSetDlg;
}

// The settings panel at the right of the INPUT page: the EDID section and, where the plug-in
// has one, the crop section of the current input, or the input's window and picture sections.
// It hands the current input to its sections and passes their requests on.
class KAV_InputSetDlg : public QWidget
{
    Q_OBJECT
public:
    KAV_InputSetDlg(const LedInputPageRules &rules, QWidget *parent);
    ~KAV_InputSetDlg() override;

    // The crop section first, then the EDID section; each asks the device side about the
    // input.
    void SetInputId(int inputId);
    // (3, 4), (3, 22), (3, 6), (3, 2) and the selection (8, any). The window and picture
    // records go to their sections only for the current input.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    int CurrentInput() const { return m_inputId; }
    EdidDlg *EdidPanel() const { return m_edid; }
    ImageCrop *CropPanel() const { return m_crop; }   // null without a crop section
    SectionHeader *EdidHeader() const { return m_edidHeader; }
    SectionHeader *CropHeader() const { return m_cropHeader; }
    LayerCfgDlg *WindowPanel() const { return m_window; }           // null without one
    LedInputSection *PicturePanel() const { return m_picture; }     // null without one
    SectionHeader *WindowHeader() const { return m_windowHeader; }
    SectionHeader *PictureHeader() const { return m_pictureHeader; }

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    // The colour range is not offered: its buttons do nothing. A section toggle only flips
    // its picture, unless the plug-in's sections fold; the forms without an argument close.
    void On_SigUIRefreshAllCfg() {}
    void on_pushButton_clicked() {}
    void on_pushButton_2_clicked() {}
    void on_pushButton_3_clicked() {}
    void OnClickedInputBtn() {}
    void OnClickedCfgHideBtn(bool bChecked);
    void OnClickedCfgHideBtn() { OnClickedCfgHideBtn(false); }
    void OnClickedlayer_CfgHideBtn(bool bChecked);
    void OnClickedlayer_CfgHideBtn() { OnClickedlayer_CfgHideBtn(false); }
    void OnClickedimage_CfgHideBtn(bool bChecked);
    void OnClickedimage_CfgHideBtn() { OnClickedimage_CfgHideBtn(false); }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUI();
    SectionHeader *AddSection(const char *name, const char *icon, const char *titleName,
                              int height, void (KAV_InputSetDlg::*slot)(bool));
    // The section's header and body under the ones before, the body as wide as the panel.
    void PlaceSection(QVBoxLayout *box, SectionHeader *header, QWidget *body);
    void Fold(SectionHeader *header, bool open);
    void ShowEdidSection(bool shown);
    void Retranslate();

    Ui::KAV_InputSetDlg *ui;
    const LedInputPageRules m_rules;
    EdidDlg *m_edid = nullptr;
    ImageCrop *m_crop = nullptr;
    int m_inputId = 0;
    QLabel *m_title = nullptr;
    SectionHeader *m_edidHeader = nullptr;
    SectionHeader *m_cropHeader = nullptr;
    LayerCfgDlg *m_window = nullptr;
    LedInputSection *m_picture = nullptr;
    SectionHeader *m_windowHeader = nullptr;
    SectionHeader *m_pictureHeader = nullptr;
};

#endif // LED_KAV_INPUTSETDLG_H
