#ifndef LED_KAV_LAYERDLG_H
#define LED_KAV_LAYERDLG_H

#include <QRect>
#include <QString>
#include <QWidget>

#include "ledplugininfo.h"

class LayerOperateForm;
class LayerSetDlg;
class QScrollArea;

namespace OPaintCell {
class PaintCellCtrl;
}

namespace Ui {
class KAV_LayerDlg;
}

// The LAYER page of the LED plug-ins: the processor's output as a scaled canvas with its layer
// windows, the tool bar above it and the layer settings panel at the right. The page never
// changes the device state itself: every action of the operator leaves as a request, and the
// device side answers inside that emission with the refresh that moves, opens or closes the
// cell. A refresh never sends anything to the processor.
class KAV_LayerDlg : public QWidget
{
    Q_OBJECT
public:
    KAV_LayerDlg(const LedLayerPageRules &rules, QWidget *parent);
    ~KAV_LayerDlg() override;

    // Refresh entry: layers (0, 1) and their mosaic (0, 6), the output (2), the sync lock (7)
    // and the selected machine (8).
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    LayerSetDlg *GetLayerSetDlg() const { return m_layerSetDlg; }
    LayerOperateForm *GetLayerOperateForm() const { return m_operateForm; }
    OPaintCell::PaintCellCtrl *GetCanvas() const { return m_canvas; }
    double CanvasScale() const { return m_scale; }
    unsigned int MachineId() const { return m_machineId; }

signals:
    void SigSelectLayerCell(int idx);
    void SigFreshLayer(unsigned int layerId, unsigned int inputEm, bool OnOff, unsigned int Hs,
                       unsigned int Vs, unsigned int Hact, unsigned int Vact);
    void SigFreshLayerZoom(unsigned int layerId, bool zoom_OnOff, unsigned int zoom_Hs,
                           unsigned int zoom_Vs, unsigned int zoom_hact, unsigned int zoom_vact,
                           unsigned int zoom_hOrg, unsigned int zoom_vOrg);
    void SigFreshTestPattern(unsigned int layerId, unsigned int inputEm, unsigned int pattern);
    void SigFreshLayerUI(unsigned int layerId);
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    void SigFreshLayerMosiacUI(void *Data);
    void SigFreshSyncLockUI(void *Data);
    void SigFreshMachineUI(void *Data);

public slots:
    void On_SigBtnClilcked(int idx);
    void On_SigBtnClear();
    void On_SigCanveData(int value);
    // An input tile was clicked in the input list beside the canvas.
    void On_SigClickInputSrc(int idx);
    void On_SigClickLayerCell(int idx);
    void On_sigLayerPosChange(int layerId, QRect layerRc);
    void On_SigFreshLayer(unsigned int layerId, unsigned int inputEm, bool OnOff, unsigned int Hs,
                          unsigned int Vs, unsigned int Hact, unsigned int Vact, bool zoom_OnOff,
                          unsigned int zoom_Hs, unsigned int zoom_Vs, unsigned int zoom_hact,
                          unsigned int zoom_vact, unsigned int zoom_hOrg, unsigned int zoom_vOrg,
                          QString inputStr, int TestPattern);
    void On_SigFreshOutput(unsigned int Hact, unsigned int Vact);
    // The configuration section's layer switch and logo news; the LED page has nothing to
    // do for them.
    void On_SigLayerChangeLOGO(int layerId, int LogoId, bool bOnoff);
    void On_SigLayerOnOff(int layerId, bool bOnoff);

protected:
    void changeEvent(QEvent *event) override;

private:
    void InitUI();
    // The area a layer may move in: the output, or nothing for the ids whose layers roam free.
    QRect LayerArea(const QRect &output) const;
    // The output the canvas shows; an empty rectangle while none is reported.
    QRect OutputShown() const;

    Ui::KAV_LayerDlg *ui;
    const LedLayerPageRules m_rules;
    LayerSetDlg *m_layerSetDlg = nullptr;
    OPaintCell::PaintCellCtrl *m_canvas = nullptr;
    LayerOperateForm *m_operateForm = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    double m_scale;
    unsigned int m_machineId;
};

#endif // LED_KAV_LAYERDLG_H
