#ifndef LED_LAYERPICSETTABDLG_H
#define LED_LAYERPICSETTABDLG_H

#include <array>

#include "ledplugininfo.h"
#include "panelsection.h"

namespace Ui {
class LayerPicSetTabDlg;
}
class NeoSliderComb;
class QComboBox;
class QLabel;
class QPushButton;
struct LayerPic_ST;

// One layer's picture on the PICTURE page: brightness, contrast and saturation, and the colour
// temperature, one of eight presets or "Custom" with free red, green and blue gains. The tab
// never speaks to the device itself: every change leaves as SigChangeLayerPicColor, which the
// page sends, and the tab redraws from the layer's picture refresh, with which the device side
// answers every change. Its object name is its layer, as a number.
//
// Where pictures go by input the tab holds four level sliders instead, captioned alike, and the
// colour temperature without gain sliders: the sliders and the choice report nothing, refreshes
// change nothing, and only the reset is reported; a picture given to ShowPicture sets the first
// slider to its contrast and the choice to its temperature.
class LayerPicSetTabDlg : public PanelSection
{
    Q_OBJECT
public:
    enum PicSlider { Brightness = 0, Contrast, Saturation, Red, Green, Blue, SliderCount };

    static constexpr int kLevelSliders = 4;   // the tab of four level sliders
    static constexpr int kColorTemps = 9;   // "4000K" to "11500K", then "Custom"
    static constexpr int kCustom = 8;
    static constexpr int kStartColorTemp = 2;   // "6500K"

    // A colour temperature's red, green and blue gains.
    struct Gains {
        int red;
        int green;
        int blue;
    };
    // The presets' gains; the "Custom" row holds the neutral gains it starts with.
    static const std::array<Gains, kColorTemps> &PresetGains();

    explicit LayerPicSetTabDlg(QWidget *parent = nullptr,
                               LedPictureTab kind = LedPictureTab::LayerPicture);
    ~LayerPicSetTabDlg() override;

    // Takes the picture refresh (0, 2) of this tab's layer; anything else is ignored.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    // The same from the picture block itself.
    void ShowPicture(const LayerPic_ST &pic);

    int Layer() const;
    // The sliders the tab holds, numbered from 0; null past them.
    int Sliders() const;
    NeoSliderComb *Slider(int idx) const;
    QComboBox *ColorTempBox() const;
    QPushButton *ResetButton() const;
    QPushButton *ColorTempResetButton() const;

signals:
    void SigChangeLayerPicColor(unsigned int layerId, unsigned int Brightness,
                                unsigned int Contrast, unsigned int RGain, unsigned int GGain,
                                unsigned int BGain, unsigned int Saturation, unsigned int ColorTemp);
    // Declared for the page's wiring; the tab reports everything through the signal above.
    void FindSliderValueChange(float Value, LayerPicSetTabDlg::PicSlider SliderIndex);
    void ColorTempComboxIndexChange(int Id);
    void ClickColorTempResetBtn();
    void ClickResetBtn();

public slots:
    void SetSliderValueChange(float Value);
    void SetComboxIndexChange(int Id);
    void on_Reset_Btn_clicked();
    void on_pushButton_clicked();
    void On_SigUIRefreshPictureData(int idx);

protected:
    void Retranslate() override;

private:
    void InitUI();
    void SetCaptions();
    // Sets the gain sliders to a colour temperature's gains, without a request; an index
    // outside the table leaves them.
    void ApplyColorTemp(int index);
    void SetGainsEnabled(bool enabled);
    // The neutral gains on the gain sliders, and in the "Custom" row while it is chosen.
    void NeutralGains();
    void SendPicColor();
    void SendColorTempReset();
    unsigned int SliderValue(int idx) const;
    bool HasGains() const { return m_kind == LedPictureTab::LayerPicture; }

    Ui::LayerPicSetTabDlg *ui = nullptr;
    const LedPictureTab m_kind;
    std::array<NeoSliderComb *, SliderCount> m_sliders{};
    QLabel *m_pictureTitle = nullptr;
    QLabel *m_colorTitle = nullptr;
    std::array<Gains, kColorTemps> m_table;
};

#endif // LED_LAYERPICSETTABDLG_H
