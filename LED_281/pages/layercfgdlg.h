#ifndef LED_LAYERCFGDLG_H
#define LED_LAYERCFGDLG_H

#include <QRect>

#include "panelsection.h"

namespace Ui {
class LayerCfgDlg;
}

// The configuration section of the LED layer settings panel: the current layer's on/off switch
// and its window (Hpos, Vpos, Hact, Vact). Every layer change of the LAYER page leaves through
// here: the canvas reports its moves, openings, closings and input changes, and this section
// turns them into requests. It shows only what the device side reports back.
class LayerCfgDlg : public PanelSection
{
    Q_OBJECT
public:
    // The window edits take whole numbers in this range: what the record's 16-bit fields hold.
    static constexpr int kMaxValue = 65535;

    explicit LayerCfgDlg(QWidget *parent);
    ~LayerCfgDlg() override;

    void SetCurLayer(int layer) { m_curLayer = layer; }
    int CurLayer() const { return m_curLayer; }

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    // Declared for the pages that listen; this section never emits them.
    void SigLayerChangeLOGO(int layerId, int LogoId, bool onOff);
    void sigLayerPosChange(int layerId, QRect posLayer);
    void SigLayerOnOff(int layerId, bool bOnoff);
    void SigChangeLayerPos(int LayerID, QRect layerRc, bool bSendCmd);
    void SigOnOffLayer(int LayerId, bool bOnOff);
    void SigChangeLayerInputSrc(int LayerId, unsigned int inputEm);

public slots:
    void On_SigFreshLayer(unsigned int layerId, unsigned int inputEm, bool OnOff, unsigned int Hs,
                          unsigned int Vs, unsigned int Hact, unsigned int Vact);
    void On_SigMouseMoveLayerCell(int LayerID, QRect layerRc, bool bSendCmd);
    void On_SigLayerCellOnOff(int idx, bool IsOnOff);
    void On_SigLayerInputSrcChange(int layerid, int InputId, int inputType);
    void on_LayerOnoffBtn_clicked(bool checked);
    void on_ResetBtn_clicked();
    void on_lineEdit_editingFinished();
    void on_lineEdit_2_editingFinished();
    void on_lineEdit_3_editingFinished();
    void on_lineEdit_4_editingFinished();
    void on_LOGOOnoffBtn_clicked(bool checked);

protected:
    void Retranslate() override;

private:
    void InitUI();
    void SendPosition(int layer, const QRect &window);
    void SendPositionFromEdits();

    Ui::LayerCfgDlg *ui;
    int m_curLayer = 0;
};

#endif // LED_LAYERCFGDLG_H
