#ifndef LAYERSETDLG_H
#define LAYERSETDLG_H

#include <QWidget>

#include "imagesetform.h"
#include "layerzoomdlg.h"

class LayerCfgDlg;
class LayerMosiacForm;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class SectionHeader;

namespace Ui {
class LayerSetDlg;
}

// The settings panel at the right of the layer page: under a title bar, four sections that
// open and close (configuration, zoom, image, splice), each a header with a hide button above
// its form. It hands the page's refreshes and the current layer to its forms and passes their
// requests on through its own SigFreshUI. The zoom, image and splice forms, closed or hidden at
// start, are built when first shown or asked for; until then the panel keeps what its
// refreshes, the current layer and the splice switch would have put in them.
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
    // These build the form if it is not built yet.
    LayerZoomDlg *GetLayerZoomDlg();
    LayerMosiacForm *GetLayerMosiacForm();
    ImageSetForm *GetImageSetForm();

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
    template <class Form, class CatchUp>
    QList<QWidget *> makeForm(Form *&form, SectionHeader *header, int height, CatchUp catchUp);
    QList<QWidget *> makeZoomForm();
    QList<QWidget *> makeImageForm();
    QList<QWidget *> makeMosiacForm();
    void placeForm(QWidget *form, SectionHeader *header);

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
    QVBoxLayout *m_column = nullptr;
    int m_machineCode = kSpliceMachineCode;
    int m_curLayer = 0;
    bool m_mosiacEnabled = true;
    // What the refreshes put in the forms not built yet.
    LayerZoomDlg::Filled m_zoomFilled;
    ImageSetForm::Filled m_imageFilled;
};

#endif // LAYERSETDLG_H
