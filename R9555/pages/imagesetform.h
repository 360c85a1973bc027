#ifndef IMAGESETFORM_H
#define IMAGESETFORM_H

#include <array>
#include <optional>

#include "kavtypes.h"
#include "panelsection.h"

namespace Ui {
class ImageSetForm;
}
class NeoSliderComb;
class QPushButton;
class SectionHeader;

// The image section of the layer settings panel: brightness, contrast and the red, green and
// blue gains of the current layer. Every change sends the whole picture record (0x200/0x31D);
// the form is filled from 0/0x106.
class ImageSetForm : public PanelSection
{
    Q_OBJECT
public:
    enum Control { Brightness = 0, Contrast = 1, Red = 2, Green = 3, Blue = 4, ControlCount = 5 };
    static constexpr int kReservedLayers = 8;
    using Reserved = std::array<BYTE, 4>;

    // What refreshes put in the form: kept for a form not built yet, it makes the form built
    // later show (and send) what one built at once would.
    struct Filled {
        std::optional<int> values[ControlCount];
        std::optional<Reserved> reserved[kReservedLayers];
    };

    explicit ImageSetForm(QWidget *parent = nullptr);
    ~ImageSetForm() override;

    // Refresh entry: 0/0x106 for the current layer sets the controls without sending.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    // Adds to `filled` what the refresh puts in a form whose current layer is `layer`; false
    // when the form takes nothing from it.
    static bool Take(Filled &filled, int layer, unsigned int Type, unsigned int subType,
                     const void *Data);
    void Fill(const Filled &filled);
    void SetCurLayer(int layer);
    int CurLayer() const { return m_curLayer; }
    // Request 0x200/0x31D with the five controls of the current layer.
    void SendImageSet();

    NeoSliderComb *GetRedSlider() const { return m_sliders[Red]; }
    // Shows or hides the colour controls and their reset without touching the header.
    void ShowColorControls(bool bShow);

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void SetSliderValueChange(float Value);
    void OnClickedColorHideBtn(bool bChecked = false);
    void on_ResetBtn_clicked();
    void on_ColorResetBtn_clicked();

protected:
    void Retranslate() override;

private:
    void InitUI();
    void setCaptions();

    Ui::ImageSetForm *ui = nullptr;
    NeoSliderComb *m_sliders[ControlCount] = {};
    SectionHeader *m_colorHeader = nullptr;
    int m_curLayer = 0;
    // The four picture bytes the form does not edit, as last reported for each layer; they go
    // back unchanged with every picture request (zero until a report came).
    BYTE m_reserved[kReservedLayers][4] = {};
};

#endif // IMAGESETFORM_H
