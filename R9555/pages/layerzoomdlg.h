#ifndef LAYERZOOMDLG_H
#define LAYERZOOMDLG_H

#include <QRect>

#include <optional>

#include "kavtypes.h"
#include "panelsection.h"

namespace Ui {
class LayerZoomDlg;
}
class ResizeShowComponent;

// The zoom section of the layer settings panel: switches the zoom of the current layer and
// edits its zoom window (the part of the input picture the layer shows). Sends 0x200/0x319 and
// 0x200/0x30A and shows what the device model echoes in 0/0x105.
class LayerZoomDlg : public PanelSection
{
    Q_OBJECT
public:
    // What refreshes put in the form: kept for a form not built yet, it makes the form built
    // later show what one built at once would show.
    struct Filled {
        std::optional<bool> zoomOn;
        std::optional<WORD> values[6];   // zoom x, y, width, height, hRange, vRange
    };

    explicit LayerZoomDlg(QWidget *parent = nullptr);
    ~LayerZoomDlg() override;

    // Refresh entry: 0/0x105 for the current layer fills the form; nothing is sent back.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    // Adds to `filled` what the refresh puts in a form whose current layer is `layer`; false
    // when the form takes nothing from it.
    static bool Take(Filled &filled, int layer, unsigned int Type, unsigned int subType,
                     const void *Data);
    void Fill(const Filled &filled);
    void SetCurLayer(int layer);
    int CurLayer() const { return m_curLayer; }
    // Request 0x200/0x319 with the on flag and the four window edits.
    void SendLayerZoom();

    // The hidden rectangle editor whose drags are reported through SigChangeLayerZoom.
    ResizeShowComponent *ZoomEditor() const { return m_resizeShow; }

signals:
    void DlgClose();
    void SigChangeLayerZoom(int layerId, QRect ZoomRc, unsigned int zoom_hOrg,
                            unsigned int zoom_vOrg, bool bSendCmd);
    void SigLayerZoomOnOff(int layer, bool bOnOff);
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void On_SigRealSize(QRect RealRc, bool bSendCMD);
    void on_lineEdit_editingFinished();
    void on_lineEdit_2_editingFinished();
    void on_lineEdit_3_editingFinished();
    void on_lineEdit_4_editingFinished();
    void on_lineEdit_5_editingFinished();
    void on_lineEdit_6_editingFinished();
    void on_ZoomOnoffBtn_clicked(bool checked);
    void on_pushButton_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void Retranslate() override;

private:
    void InitUI();

    Ui::LayerZoomDlg *ui = nullptr;
    ResizeShowComponent *m_resizeShow = nullptr;
    int m_curLayer = 0;
};

#endif // LAYERZOOMDLG_H
