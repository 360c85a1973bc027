/*
 * Builds the picture section of a layer. Brightness and contrast sliders run 0 to 100; red, green
 * and blue sliders run 0 to 255 and sit under a collapsible colour header. Each group has its own
 * reset button. A refresh for the current layer goes through Take, which turns the record into a
 * Filled of optional values, and then Fill, which applies them with the sliders' signals blocked.
 * Any slider change or reset sends the whole picture record for the current layer through
 * SendImageSet. For layers below kReservedLayers, the reserved bytes from the last refresh are
 * echoed back unchanged in every send.
 */
#include "imagesetform.h"
#include "ui_imagesetform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

#include "kavui.h"
#include "neoslidercomb.h"
#include "panelstyle.h"
#include "r9555log.h"
#include "r9555records.h"
#include "sectionheader.h"

namespace {

// Both memcpy calls copy the size of one block into the other, so the kept block and the record's
// field must have the same byte size.
static_assert(sizeof(LayerPicture_ST::reserved) == sizeof(ImageSetForm::Reserved),
              "the picture bytes the form keeps");
constexpr int kLevelMax = 100;   // brightness and contrast
constexpr int kGainMax = 255;    // red, green and blue

int controlMax(int idx)
{
    // Indexes below Red get 100 and the rest get 255. For example, Contrast is capped at 100 and
    // Blue at 255.
    return idx < ImageSetForm::Red ? kLevelMax : kGainMax;
}

// Truncates toward zero and saturates to [0, max]: the value field may hold any number the
// operator typed before it was checked.
int saturate(float v, int max)
{
    // NaN compares false with everything, so it is tested first. Examples: 99.7 gives 99, -3 and
    // NaN give 0, and 300 with a max of 255 gives 255.
    if (std::isnan(v) || v <= 0.0f)
        return 0;
    if (v >= float(max))
        return max;
    return int(v);
}

} // namespace

ImageSetForm::ImageSetForm(QWidget *parent)
    : PanelSection(parent)
    , ui(new Ui::ImageSetForm)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

ImageSetForm::~ImageSetForm()
{
    delete ui;
}

void ImageSetForm::InitUI()
{
    const QFont font9 = PanelStyle::Font(9);

    for (QPushButton *button : {ui->ResetBtn, ui->ColorResetBtn}) {
        button->setFixedSize(80, 26);
        button->setFont(font9);
        button->setStyleSheet(PanelStyle::QuietButton(KavPalette::Family::R9555));
        button->setIcon(QIcon(QStringLiteral(":/res/Image/reset_icon.png")));
        WatchFocus(button);
    }

    for (int i = 0; i < ControlCount; ++i) {
        auto *slider = new NeoSliderComb(this, 2);
        // Each slider's range comes from controlMax, the same cap Take uses to reject reported
        // values.
        PanelStyle::StyleSlider(slider, KavPalette::Family::R9555, controlMax(i));
        slider->SetValue(0, false);
        slider->setObjectName(QString::number(i));
        // Five controls, two buttons and the header share the section's 490 pixels.
        if (slider->layout())
            slider->layout()->setContentsMargins(0, 4, 0, 4);
        WatchFocus(slider->Edit());
        connect(slider, &NeoSliderComb::SliderValueChange, this, &ImageSetForm::SetSliderValueChange);
        m_sliders[i] = slider;
    }
    setCaptions();

    SectionHeader::Look headerLook;
    headerLook.icon = QSize();
    m_colorHeader = new SectionHeader(this, QString(), QStringLiteral("COLORLABEL"),
                                      QStringLiteral("ColorHideBtn"), false, headerLook);
    m_colorHeader->Title()->setText(tr("Color Temperature"));
    WatchFocus({m_colorHeader, m_colorHeader->Toggle()});
    connect(m_colorHeader->Toggle(), &QPushButton::clicked, this,
            &ImageSetForm::OnClickedColorHideBtn);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(5, 0, 5, 5);
    column->addWidget(m_sliders[Brightness]);
    column->addWidget(m_sliders[Contrast]);
    column->addWidget(ui->ResetBtn, 0, Qt::AlignRight);
    column->addWidget(m_colorHeader);
    column->addWidget(m_sliders[Red]);
    column->addWidget(m_sliders[Green]);
    column->addWidget(m_sliders[Blue]);
    column->addWidget(ui->ColorResetBtn, 0, Qt::AlignRight);
    // Closed, the colour sub-section leaves its room below rather than between the rows.
    column->addStretch();

    // The four colour widgets are handed to the header, which shows or hides them through SetOpen.
    // ShowColorControls toggles the same four directly.
    m_colorHeader->SetBody({m_sliders[Red], m_sliders[Green], m_sliders[Blue], ui->ColorResetBtn});
}

void ImageSetForm::setCaptions()
{
    // The captions are listed in control-index order, so each caption lands on the slider with the
    // matching index.
    const QString captions[ControlCount] = {tr("Brightness"), tr("Contranst"), tr("Red"),
                                            tr("Green"), tr("Blue")};
    for (int i = 0; i < ControlCount; ++i)
        m_sliders[i]->SetLabelText(captions[i]);
}

void ImageSetForm::SetCurLayer(int layer)
{
    // The layer is only stored here. The sliders keep the previous layer's values until a refresh
    // for this layer arrives.
    m_curLayer = layer;
}

void ImageSetForm::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    Filled filled;
    // Nothing changes unless Take accepts the record, which must be a layer-picture refresh for
    // the current layer.
    if (Take(filled, m_curLayer, Type, subType, Data))
        Fill(filled);
}

bool ImageSetForm::Take(Filled &filled, int layer, unsigned int Type, unsigned int subType,
                        const void *Data)
{
    if (Type != R9555Code::FreshLayer || subType != R9555Code::FreshLayerPicture || !Data)
        return false;
    const auto *info = static_cast<const LayerPictureInfo *>(Data);
    if (info->layerId != layer)
        return false;

    const LayerPicture_ST &picture = info->picture;
    // Reserved bytes are kept only for layers in range; other layers still get their slider values
    // below.
    if (layer >= 0 && layer < kReservedLayers) {
        Reserved reserved;
        std::memcpy(reserved.data(), picture.reserved, sizeof(picture.reserved));
        filled.reserved[layer] = reserved;
    }
    const int values[ControlCount] = {picture.brightness, picture.contrast, picture.red,
                                      picture.green, picture.blue};
    for (int i = 0; i < ControlCount; ++i) {
        // A value beyond the control's range is not shown: the control would clamp it and the
        // next change would send the clamped value for a setting the operator never touched.
        if (values[i] > controlMax(i)) {
            qCWarning(lcR9555, "ImageSetForm: picture value %d out of range, ignored", values[i]);
            continue;
        }
        // Example: a reported red of 300 is skipped, so the red slider keeps its last value while
        // the other sliders update.
        filled.values[i] = values[i];
    }
    // Returns true once the record is for this layer, even if every value was out of range.
    return true;
}

void ImageSetForm::Fill(const Filled &filled)
{
    for (int layer = 0; layer < kReservedLayers; ++layer) {
        // Only entries that Take set are copied, so each layer's bytes persist until that layer's
        // next refresh.
        if (filled.reserved[layer])
            std::memcpy(m_reserved[layer], filled.reserved[layer]->data(), sizeof(Reserved));
    }
    for (int i = 0; i < ControlCount; ++i) {
        if (!filled.values[i])
            continue;
        // Blocked so that showing a reported value does not call SendImageSet and send it straight
        // back.
        const QSignalBlocker block(m_sliders[i]);
        m_sliders[i]->SetValue(float(*filled.values[i]), false);
    }
}

void ImageSetForm::SendImageSet()
{
    LayerPictureInfo info;
    info.layerId = m_curLayer;
    // For a layer out of range, the reserved bytes are left as LayerPictureInfo's construction
    // left them.
    if (m_curLayer >= 0 && m_curLayer < kReservedLayers)
        std::memcpy(info.picture.reserved, m_reserved[m_curLayer], sizeof(info.picture.reserved));
    // Brightness and contrast are stored as bytes and the colour gains as words. Each value is
    // saturated first, so the cast never wraps.
    info.picture.brightness = BYTE(saturate(m_sliders[Brightness]->GetValue(), kLevelMax));
    info.picture.contrast = BYTE(saturate(m_sliders[Contrast]->GetValue(), kLevelMax));
    info.picture.red = WORD(saturate(m_sliders[Red]->GetValue(), kGainMax));
    info.picture.green = WORD(saturate(m_sliders[Green]->GetValue(), kGainMax));
    info.picture.blue = WORD(saturate(m_sliders[Blue]->GetValue(), kGainMax));
    emit SigFreshUI(R9555Code::ReqLayer, R9555Code::SubLayerPicture, &info);
}

void ImageSetForm::ShowColorControls(bool bShow)
{
    m_sliders[Red]->setVisible(bShow);
    m_sliders[Green]->setVisible(bShow);
    m_sliders[Blue]->setVisible(bShow);
    ui->ColorResetBtn->setVisible(bShow);
}

void ImageSetForm::SetSliderValueChange(float Value)
{
    Q_UNUSED(Value);
    SendImageSet();
}

void ImageSetForm::OnClickedColorHideBtn(bool bChecked)
{
    // The header's toggle state decides whether the colour body is open.
    m_colorHeader->SetOpen(bChecked);
}

void ImageSetForm::on_ResetBtn_clicked()
{
    // Brightness and contrast go to 50 and the whole record is sent once; red, green and blue go
    // out with their current values.
    m_sliders[Brightness]->SetValue(50, false);
    m_sliders[Contrast]->SetValue(50, false);
    SendImageSet();
}

void ImageSetForm::on_ColorResetBtn_clicked()
{
    // The colour gains go to 128 and the whole record is sent once, with brightness and contrast
    // as they stand.
    m_sliders[Red]->SetValue(128, false);
    m_sliders[Green]->SetValue(128, false);
    m_sliders[Blue]->SetValue(128, false);
    SendImageSet();
}

void ImageSetForm::Retranslate()
{
    ui->retranslateUi(this);
    setCaptions();
    // m_colorHeader is created in InitUI; the check covers a call made before it exists.
    if (m_colorHeader)
        m_colorHeader->Title()->setText(tr("Color Temperature"));
}
