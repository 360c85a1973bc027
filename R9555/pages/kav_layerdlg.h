#ifndef KAV_LAYERDLG_H
#define KAV_LAYERDLG_H

#include <QRect>
#include <QWidget>

#include "r9555records.h"

class LayerOperateForm;
class LayerSetDlg;
class QScrollArea;
class QSplitter;

namespace PaintCell {
class PaintCellCtrl;
}

namespace Ui {
class KAV_LayerDlg;
}

// The LAYER page: the eight layers of the current output configuration as cells on a scaled
// canvas over the output areas, a tool bar above it and the layer settings panel at the
// right. The page never changes the device state: every action of the operator leaves as a
// request through SigFreshUI, and the device model answers inside that emission with the
// refresh that moves, opens or closes the cell.
class KAV_LayerDlg : public QWidget
{
    Q_OBJECT
public:
    // The processor's whole output space, in real pixels.
    static constexpr int kCanvasWidth = 3840;
    static constexpr int kCanvasHeight = 2160;
    // Layer windows and output positions the page takes from a refresh: what the window
    // edits can hold, and what the commands' 3-byte fields can carry.
    static constexpr int kMaxLayerCoord = 99999;
    static constexpr int kMaxOutputCoord = 0xFFFFFF;

    explicit KAV_LayerDlg(QWidget *parent = nullptr);
    ~KAV_LayerDlg() override;

    // Refresh entry (the view passes Types 0 and 2).
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    LayerSetDlg *GetLayerSetDlg() const { return m_layerSetDlg; }
    LayerOperateForm *GetLayerOperateForm() const { return m_operateForm; }
    PaintCell::PaintCellCtrl *GetCanvas() const { return m_canvas; }
    double CanvasScale() const { return m_scale; }
    // Makes the canvas report its selected cell again.
    void EmitSelectedCell();
    // The current layer of the panel's forms back to 0.
    void ResetLayerSetCurLayer();

    // Request 0x200/0x318 for layer layerId, as the panel's switch sends it.
    void RequestLayerOn(int layerId, bool on);
    // The last layer the device model echoed (0/0x105) and the page took; false while none.
    bool LastLayerEcho(LayerInfo *info) const;

signals:
    void SigSelectLayerCell(int idx);
    void SigFreshLayer(unsigned int layerId, unsigned int inputEm, bool OnOff, unsigned int Hs,
                       unsigned int Vs, unsigned int Hact, unsigned int Vact);
    void SigFreshLayerZoom(unsigned int layerId, bool zoom_OnOff, unsigned int zoom_Hs,
                           unsigned int zoom_Vs, unsigned int zoom_hact, unsigned int zoom_vact,
                           unsigned int zoom_hOrg, unsigned int zoom_vOrg);
    void SigFreshLayerUI(unsigned int layerId);
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    void SigFreshLayerMosiacUI(void *Data);
    void SigFreshSyncLockUI(void *Data);
    void SigFreshMachineUI(void *Data);
    void SigCanveData(int value);

public slots:
    void On_SigBtnClilcked(int idx);
    void On_SigBtnClear();
    void On_SigCanveData(int value);
    void On_SigTopBottom(bool bTop);
    void On_SigUIRefreshLayerData(int idx);
    void On_SigUIRefreshLogoData(int idx);
    void On_SigUIRefreshOutputCfg();
    void On_SigClickInputSrc(int idx);
    void On_SigClickLayerCell(int idx);
    void On_SigChangeLayerInputSrc(int layerId, int inputId);
    void On_SigLayerChangeLOGO(int layerId, int LogoId, bool bOnoff);
    void On_sigLayerPosChange(int layerId, QRect layerRc);
    void On_SigLayerOnOff(int layerId, bool bOnoff);
    void On_SigResoChanged(int OpType);
    void On_SigUIRefreshDispChange();
    void On_SigUIRefreshLayerPriorty();
    void On_sigOPPosChange(void *data, int idx);
    void On_SigMouseMoveLayerCell(int LayerID, QRect layerRc, bool bSendCmd);
    void On_SigLayerCellOnOff(int idx, bool IsOnOff);
    void On_SigLayerInputSrcChange(int layerid, int InputId, int inputType);
    void On_SigHandlerLayerCellInfo(int idx, int inputId, QRect realRc, bool IsOnOff);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUI();
    bool MayEdit();
    void freshLayer(unsigned int subType, void *Data);
    void freshOutputArea(const OutputAreaInfo &info);

    Ui::KAV_LayerDlg *ui;
    LayerSetDlg *m_layerSetDlg = nullptr;
    PaintCell::PaintCellCtrl *m_canvas = nullptr;
    LayerOperateForm *m_operateForm = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    double m_scale;
    bool m_hasEcho = false;
    LayerInfo m_lastEcho;
    // The output areas each function's refreshes placed on the canvas, by output id.
    QRect m_outputAreas[2][R9555::kMosaicOutputCount];
};

#endif // KAV_LAYERDLG_H
