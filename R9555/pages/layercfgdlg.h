#ifndef LAYERCFGDLG_H
#define LAYERCFGDLG_H

#include <QRect>
#include <QString>

#include "panelsection.h"

class QLineEdit;

namespace Ui {
class LayerCfgDlg;
}

// The configuration section of the layer settings panel: the current layer's on/off switch
// and its window (Hpos, Vpos, Hact, Vact). It shows only what the device model echoes.
class LayerCfgDlg : public PanelSection
{
    Q_OBJECT
public:
    // The window edits take whole numbers in this range.
    static constexpr int kMaxValue = 99999;

    explicit LayerCfgDlg(QWidget *parent = nullptr);
    ~LayerCfgDlg() override;

    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    void SetCurLayer(int layer) { m_curLayer = layer; }
    int CurLayer() const { return m_curLayer; }
    // Sends the window the four edits hold. The device side takes only a window on the
    // processor's canvas (R9555Canvas::Fits); one it refuses comes back as the window the
    // processor holds, and all four edits show it.
    void SendLayerPos();

    // The canvas the processor reports: its current function's output areas together. Empty
    // while it has reported none. "Reset" fills a canvas smaller than Full HD.
    void SetCanvas(const QRect &canvas) { m_canvas = canvas; }

    // Enables or disables the Hact and Vact edits together.
    void SetSizeEditsEnabled(bool bEnabled);
    // Makes one item of the (hidden) input or logo list selectable or not.
    void SetInputItemEnabled(int index, bool bEnabled);
    void SetLogoItemEnabled(int index, bool bEnabled);

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    void SigLayerChangeLOGO(int layerId, int LogoId, bool onOff);
    void sigLayerPosChange(int layerId, QRect posLayer);
    void SigLayerOnOff(int layerId, bool bOnoff);
    void SigChangeLayerPos(int LayerID, QRect layerRc, bool bSendCmd);
    void SigOnOffLayer(int LayerId, bool bOnOff);
    void SigChangeLayerInputSrc(int LayerId, unsigned int inputEm);

public slots:
    void On_SigUIRefreshLayerData(int idx);
    void SetComboxIndexChange(int Id);
    void SetLogoComboxIndexChange(int Id);
    void on_LOGOOnoffBtn_clicked(bool checked);
    void on_ResetBtn_clicked();
    void on_lineEdit_editingFinished();
    void on_lineEdit_2_editingFinished();
    void on_lineEdit_3_editingFinished();
    void on_lineEdit_4_editingFinished();
    void on_LayerOnoffBtn_clicked(bool checked);

protected:
    void Retranslate() override;

private:
    enum Field { Hpos, Vpos, Hact, Vact, FieldCount };

    void InitUI();
    QLineEdit *Edit(int field) const;

    Ui::LayerCfgDlg *ui;
    int m_curLayer = 0;
    QRect m_canvas;
    // What each edit last showed that the processor can take: the echo, or a value sent.
    QString m_good[FieldCount];
};

#endif // LAYERCFGDLG_H
