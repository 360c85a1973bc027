#ifndef LED_KAV_PICSETDLG_H
#define LED_KAV_PICSETDLG_H

#include <QDialog>
#include <QVector>

#include "layerpicsettabdlg.h"
#include "ledplugininfo.h"

namespace Ui {
class KAV_PicSetDlg;
}
class NeoSliderComb;
class PictureLayerSelectForm;
class QSplitter;
class QStackedWidget;

// The PICTURE page: the layer selector above a stack of picture tabs, one per layer (as many
// as the plug-in's descriptor names). It turns the tabs' changes into picture requests, asks
// the device for a layer's picture when its button is clicked, hands each picture refresh to
// its layer's tab, and resets every layer after a question. A dialog embedded in the view:
// Escape must not close it.
class KAV_PicSetDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kBrightLevelMax = 17;
    static constexpr int kGammaMax = 50;

    KAV_PicSetDlg(const LedPicturePage &look, QWidget *parent = nullptr);
    ~KAV_PicSetDlg() override;

    // (0, 2) goes to the tab of the record's layer; everything else is ignored. Where the
    // device side's pictures go by input, no refresh reaches the tabs.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    int TabCount() const { return m_tabs.size(); }
    // Null for a layer without a tab.
    LayerPicSetTabDlg *Tab(int layer) const;
    QStackedWidget *Stack() const { return m_stack; }
    PictureLayerSelectForm *Selector() const { return m_selector; }
    NeoSliderComb *PageSlider(int idx) const;

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    // Declared for the view's wiring; the changes leave as SigFreshUI.
    void SigChangeLayerPicColor(unsigned int layerId, unsigned int Brightness,
                                unsigned int Contrast, unsigned int RGain, unsigned int GGain,
                                unsigned int BGain, unsigned int Saturation, unsigned int ColorTemp);

public slots:
    void On_SigBtnClilcked(int idx);
    void On_SigChangeLayerPicColor(unsigned int layerId, unsigned int Brightness,
                                   unsigned int Contrast, unsigned int RGain, unsigned int GGain,
                                   unsigned int BGain, unsigned int Saturation,
                                   unsigned int ColorTemp);
    void On_SigLayerPicColor(unsigned int layerId, bool OnOff, unsigned int PresetId,
                             unsigned int KeyHR, unsigned int KeyHG, unsigned int KeyHB,
                             unsigned int KeyLR, unsigned int KeyLG, unsigned int KeyLB,
                             unsigned int Brightness, unsigned int Contrast, unsigned int RGain,
                             unsigned int GGain, unsigned int BGain, unsigned int RGBRange,
                             unsigned int ColorTemp);
    void On_SigResetClear();
    void on_pushButton_clicked();
    void SetSliderValueChange(float Value);
    void TabSliderValueChange(float Value, LayerPicSetTabDlg::PicSlider Index);
    void SetComBoxSliderIndexChnage(int Id);
    void ColorTemResetBtn();
    void LayerPicTabResetBtn();
    void On_SigUIRefreshAllCfg();
    void On_SigUIRefreshLayerData(int idx);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void InitUI(const LedPicturePage &look);
    void SetCaptions();
    void ResetAllLayers();
    // The number in the object name of the object that sent the running signal.
    int SenderNumber() const;

    Ui::KAV_PicSetDlg *ui = nullptr;
    QSplitter *m_splitter = nullptr;
    PictureLayerSelectForm *m_selector = nullptr;
    QStackedWidget *m_stack = nullptr;
    NeoSliderComb *m_brightLevel = nullptr;
    NeoSliderComb *m_gamma = nullptr;
    QVector<LayerPicSetTabDlg *> m_tabs;
    // Whether the device side reads the page's records as layer pictures (the descriptor's).
    bool m_layerRecords = true;
};

#endif // LED_KAV_PICSETDLG_H
