#ifndef LED_LAYERMOSIACFORM_H
#define LED_LAYERMOSIACFORM_H

#include <QVector>

#include "panelsection.h"

namespace Ui {
class LayerMosiacForm;
}

// The mosaic (splice) section of the LED layer settings panel: a layer's place in a larger
// picture (Hpos, Vpos, Hact, Vact inside Horg x Vorg) with its switch, and the processor's
// sync-lock switch. Every change sends the complete mosaic of the current layer. The panel
// shows the mosaic refreshes of the current layer, when it is one of the layers that have one.
class LayerMosiacForm : public PanelSection
{
    Q_OBJECT
public:
    // The record's words are 16 bits: no field takes more.
    static constexpr int kMaxValue = 65535;

    // `refreshLayers`: the layers whose mosaic refreshes the panel shows while current.
    LayerMosiacForm(const QVector<int> &refreshLayers, QWidget *parent);
    ~LayerMosiacForm() override;

    void SetCurLayer(int layer) { m_curLayer = layer; }
    int CurLayer() const { return m_curLayer; }

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void On_SigFreshLayerMosiacUI(void *Data);
    void On_SigFreshSyncLockUI(void *Data);
    void on_lineEdit_editingFinished();
    void on_lineEdit_2_editingFinished();
    void on_lineEdit_3_editingFinished();
    void on_lineEdit_4_editingFinished();
    void on_lineEdit_5_editingFinished();
    void on_lineEdit_6_editingFinished();
    void on_MosiacOnoffBtn_clicked(bool checked);
    void on_ResetBtn_clicked();
    void on_LockOnoffBtn_clicked(bool checked);

protected:
    void Retranslate() override;

private:
    void InitUI();
    void SendMosaic();

    Ui::LayerMosiacForm *ui;
    const QVector<int> m_refreshLayers;
    int m_curLayer = 0;
};

#endif // LED_LAYERMOSIACFORM_H
