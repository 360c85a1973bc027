#ifndef LED_LAYERCFGDLG_H
#define LED_LAYERCFGDLG_H

#include <QRect>

#include "ledplugininfo.h"
#include "panelsection.h"

class QLineEdit;
class QPushButton;

namespace Ui {
class LayerCfgDlg;
}

// The configuration section of the LED layer settings panel: the current layer's on/off switch
// and its window (Hpos, Vpos, Hact, Vact). Every layer change of the LAYER page leaves through
// here: the canvas reports its moves, openings, closings and input changes, and this section
// turns them into requests. It shows only what the device side reports back.
//
// In its input-window form (one-layer families whose inputs carry their own window) the
// fields are an input's window record with its range (HRange, VRange): a finished edit fits
// the window into the range and sends the record, the switch's state goes with the next one,
// and canvas moves carry the input the device last named for the layer.
class LayerCfgDlg : public PanelSection
{
    Q_OBJECT
public:
    // The window edits take whole numbers in this range: what the record's 16-bit fields hold.
    static constexpr int kMaxValue = 65535;
    enum Field { Hpos, Vpos, Hact, Vact, HRange, VRange, FieldCount };

    explicit LayerCfgDlg(QWidget *parent);
    LayerCfgDlg(LedCfgForm form, QWidget *parent);
    ~LayerCfgDlg() override;

    void SetCurLayer(int layer) { m_curLayer = layer; }
    int CurLayer() const { return m_curLayer; }
    LedCfgForm Form() const { return m_form; }

    // Input-window form: (3, 6) shows an input's window record, (3, 0) keeps the input the
    // layer now shows. The layer-window form takes neither.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    int WindowSlot() const { return m_windowSlot; }
    int InputIndex() const { return m_inputIndex; }
    QLineEdit *Edit(int field) const;   // null outside the fields
    QPushButton *Switch() const;
    QPushButton *ResetButton() const;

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
    // Input-window form: the window as the six fields stand, fitted into its range and sent.
    void On_SigUIRefreshrMosiacData();

protected:
    void Retranslate() override;

private:
    void InitUI();
    void SendPosition(int layer, const QRect &window);
    void SendPositionFromEdits();
    void SendWindow(const WORD (&values)[FieldCount]);
    void ShowWindow(const LayerParam_ST &window);
    // Whether the device side lets an edit go now; when not, the fields show again what they
    // showed (the operator is told why by the view).
    bool MayEdit();
    bool EditsInputWindow() const { return m_form == LedCfgForm::InputWindow; }

    Ui::LayerCfgDlg *ui;
    const LedCfgForm m_form = LedCfgForm::LayerWindow;
    int m_curLayer = 0;
    int m_windowSlot = 0;
    int m_inputIndex = 0;
    // What each field last showed of the device side's records or of a window sent (empty
    // before any).
    QString m_shown[FieldCount];
};

#endif // LED_LAYERCFGDLG_H
