#ifndef LED_LAYERZOOMDLG_H
#define LED_LAYERZOOMDLG_H

#include <QRect>

#include "panelsection.h"

class QLineEdit;
class ResizeShowComponent;

namespace Ui {
class LayerZoomDlg;
}

// The zoom section of the LED layer settings panel: the part of the current layer's input the
// layer shows (Hpos, Vpos, Hact, Vact inside the input's full size HRange x VRange) and the
// zoom switch. Every edit sends the whole zoom; the device side answers with the layer, which
// the page passes back here. A refresh only shows, and only for the current layer.
class LayerZoomDlg : public PanelSection
{
    Q_OBJECT
public:
    // Every zoom value stays below 10000: the input picture is never larger.
    static constexpr int kMaxValue = 9999;
    // The smallest zoom window the preview lets the operator draw.
    static constexpr int kMinPreviewSize = 256;

    // `rangeRows`: whether HRange and VRange are shown as rows; unshown they still take part
    // in every request and refresh.
    LayerZoomDlg(bool rangeRows, QWidget *parent);
    ~LayerZoomDlg() override;

    void SetCurLayer(int layer) { m_curLayer = layer; }
    int CurLayer() const { return m_curLayer; }
    // The zoom preview; it is built and fed, but this panel never shows it.
    ResizeShowComponent *Preview() const { return m_preview; }

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    // A window drawn in the preview, with the input's full size.
    void SigChangeLayerZoom(int layerId, QRect ZoomRc, unsigned int zoom_hOrg,
                            unsigned int zoom_vOrg, bool bSendCmd);
    // Declared for the pages that listen; this section never emits it.
    void SigLayerZoomOnOff(int layer, bool bOnOff);
    void DlgClose();

public slots:
    void On_SigFreshLayerZoom(unsigned int layerId, bool zoom_OnOff, unsigned int zoom_Hs,
                              unsigned int zoom_Vs, unsigned int zoom_hact, unsigned int zoom_vact,
                              unsigned int zoom_hOrg, unsigned int zoom_vOrg);
    void On_SigRealSize(QRect RealRc, bool bSendCMD);
    void On_SigUIRefreshLayerZoomData(int idx);
    void on_lineEdit_editingFinished();
    void on_lineEdit_2_editingFinished();
    void on_lineEdit_3_editingFinished();
    void on_lineEdit_4_editingFinished();
    void on_lineEdit_5_editingFinished();
    void on_lineEdit_6_editingFinished();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_3_clicked();
    void on_ZoomOnoffBtn_clicked(bool checked);

protected:
    void closeEvent(QCloseEvent *event) override;
    void Retranslate() override;

private:
    void InitUI(bool rangeRows);
    void SendZoom(const QRect &zoom);
    void SendZoomFromEdits();

    Ui::LayerZoomDlg *ui;
    ResizeShowComponent *m_preview = nullptr;
    int m_curLayer = 0;
    // Cleared by a window drawn in the preview: the refresh that answers it leaves the
    // preview where the operator's hand put it.
    bool m_previewFollows = true;
};

#endif // LED_LAYERZOOMDLG_H
