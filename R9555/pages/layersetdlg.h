#ifndef LAYERSETDLG_H
#define LAYERSETDLG_H

#include <QWidget>

class ImageSetForm;
class LayerCfgDlg;
class LayerMosiacForm;
class LayerZoomDlg;
class QLabel;
class QScrollArea;
class SectionHeader;

namespace Ui {
class LayerSetDlg;
}

// The settings panel at the right of the layer page: under a title bar, four sections that
// open and close (configuration, zoom, image, splice), each a header with a hide button above
// its form. It hands the page's refreshes and the current layer to its forms and passes their
// requests on through its own SigFreshUI.
class LayerSetDlg : public QWidget
{
    Q_OBJECT
public:
    // The machine code for which the splice section is shown.
    static constexpr int kSpliceMachineCode = 15;

    explicit LayerSetDlg(QWidget *parent = nullptr);
    ~LayerSetDlg() override;

    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    LayerCfgDlg *GetLayerCfgDlg() const { return m_cfgDlg; }
    LayerZoomDlg *GetLayerZoomDlg() const { return m_zoomDlg; }
    LayerMosiacForm *GetLayerMosiacForm() const { return m_mosiacForm; }
    ImageSetForm *GetImageSetForm() const { return m_imageForm; }

    // The current layer of the four forms back to 0.
    void ResetCurLayer();
    // The splice header and form together.
    void SetMosiacEnabled(bool bEnabled);
    void SetMosiacVisible(bool bVisible);

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void On_SigClickLayerCell(int idx);
    void OnClickedCfgHideBtn(bool bChecked = false);
    void OnClickedZoomHideBtn(bool bChecked = false);
    void OnClickedMosiacHideBtn(bool bChecked = false);
    void OnClickedImageSetHideBtn(bool bChecked = false);
    void On_SigFreshMachineUI(void *Data);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUI();
    void retranslateTexts();

    Ui::LayerSetDlg *ui;
    LayerCfgDlg *m_cfgDlg = nullptr;
    LayerZoomDlg *m_zoomDlg = nullptr;
    LayerMosiacForm *m_mosiacForm = nullptr;
    ImageSetForm *m_imageForm = nullptr;
    QLabel *m_titleBar = nullptr;
    SectionHeader *m_cfgHeader = nullptr;
    SectionHeader *m_zoomHeader = nullptr;
    SectionHeader *m_mosiacHeader = nullptr;
    SectionHeader *m_imageHeader = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    int m_machineCode = kSpliceMachineCode;
};

#endif // LAYERSETDLG_H
