#include "imagesetform.h"
#include "ui_imagesetform.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

#include "layersectionstyle.h"
#include "neoslidercomb.h"
#include "r9555log.h"
#include "r9555records.h"

namespace {

constexpr int kLevelMax = 100;   // brightness and contrast
constexpr int kGainMax = 255;    // red, green and blue

int controlMax(int idx)
{
    return idx < ImageSetForm::Red ? kLevelMax : kGainMax;
}

// Truncates toward zero and saturates to [0, max]: the value field may hold any number the
// operator typed before it was checked.
int saturate(float v, int max)
{
    if (std::isnan(v) || v <= 0.0f)
        return 0;
    if (v >= float(max))
        return max;
    return int(v);
}

} // namespace

ImageSetForm::ImageSetForm(QWidget *parent)
    : QWidget(parent)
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
    const QFont font10 = LayerSectionStyle::font(10);
    const QFont font9 = LayerSectionStyle::font(9);

    for (QPushButton *button : {ui->ResetBtn, ui->ColorResetBtn}) {
        button->setFixedSize(80, 26);
        button->setFont(font9);
        button->setStyleSheet(LayerSectionStyle::darkButtonStyle());
        button->setIcon(QIcon(QStringLiteral(":/res/Image/reset_icon.png")));
        button->installEventFilter(this);
    }

    for (int i = 0; i < ControlCount; ++i) {
        auto *slider = new NeoSliderComb(this, 2);
        slider->SetFont(font10);
        slider->SetRange(0, float(controlMax(i)));
        slider->SetValue(0, false);
        slider->setObjectName(QString::number(i));
        slider->SetEditStyleSheet(LayerSectionStyle::lineEditStyle());
        slider->SetLabelStyleSheet(LayerSectionStyle::sliderCaptionStyle());
        slider->SetSliderStyleSheet(LayerSectionStyle::sliderStyle());
        slider->SetSliderFixedSize(120, 28);
        slider->SetLabelFixedSize(100, 28);
        // Five controls, two buttons and the header share the section's 490 pixels.
        if (slider->layout())
            slider->layout()->setContentsMargins(0, 4, 0, 4);
        slider->Edit()->setValidator(new QIntValidator(0, controlMax(i), slider->Edit()));
        slider->Edit()->installEventFilter(this);
        connect(slider, &NeoSliderComb::SliderValueChange, this, &ImageSetForm::SetSliderValueChange);
        m_sliders[i] = slider;
    }
    setCaptions();

    m_colorHeader = new QLabel(this);
    m_colorHeader->setFixedHeight(35);
    m_colorHeader->setStyleSheet(LayerSectionStyle::headerClosedStyle());
    m_colorHeader->installEventFilter(this);
    m_colorLabel = new QLabel(tr("Color Temperature"), m_colorHeader);
    m_colorLabel->setObjectName(QStringLiteral("COLORLABEL"));
    m_colorLabel->setFont(font10);
    m_colorLabel->setStyleSheet(LayerSectionStyle::captionStyle());
    m_colorHideBtn = new QPushButton(m_colorHeader);
    m_colorHideBtn->setObjectName(QStringLiteral("ColorHideBtn"));
    m_colorHideBtn->setCheckable(true);
    m_colorHideBtn->setChecked(false);
    m_colorHideBtn->setFixedSize(16, 16);
    m_colorHideBtn->setStyleSheet(LayerSectionStyle::hideButtonStyle());
    m_colorHideBtn->installEventFilter(this);
    auto *headerRow = new QHBoxLayout(m_colorHeader);
    headerRow->setContentsMargins(10, 0, 20, 0);
    headerRow->setSpacing(10);
    headerRow->addWidget(m_colorLabel);
    headerRow->addStretch();
    headerRow->addWidget(m_colorHideBtn);
    connect(m_colorHideBtn, &QPushButton::clicked, this, &ImageSetForm::OnClickedColorHideBtn);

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

    ShowColorControls(false);
}

void ImageSetForm::setCaptions()
{
    const QString captions[ControlCount] = {tr("Brightness"), tr("Contranst"), tr("Red"),
                                            tr("Green"), tr("Blue")};
    for (int i = 0; i < ControlCount; ++i)
        m_sliders[i]->SetLabelText(captions[i]);
}

void ImageSetForm::SetCurLayer(int layer)
{
    m_curLayer = layer;
}

void ImageSetForm::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (Type != R9555Code::FreshLayer || subType != R9555Code::FreshLayerPicture || !Data)
        return;
    const auto *info = static_cast<const LayerPictureInfo *>(Data);
    if (info->layerId != m_curLayer)
        return;

    const LayerPicture_ST &picture = info->picture;
    if (m_curLayer >= 0 && m_curLayer < kReservedLayers)
        std::memcpy(m_reserved[m_curLayer], picture.reserved, sizeof(picture.reserved));
    const int values[ControlCount] = {picture.brightness, picture.contrast, picture.red,
                                      picture.green, picture.blue};
    for (int i = 0; i < ControlCount; ++i) {
        // A value beyond the control's range is not shown: the control would clamp it and the
        // next change would send the clamped value for a setting the operator never touched.
        if (values[i] > controlMax(i)) {
            qCWarning(lcR9555, "ImageSetForm: picture value %d out of range, ignored", values[i]);
            continue;
        }
        const QSignalBlocker block(m_sliders[i]);
        m_sliders[i]->SetValue(float(values[i]), false);
    }
}

void ImageSetForm::SendImageSet()
{
    LayerPictureInfo info;
    info.layerId = m_curLayer;
    if (m_curLayer >= 0 && m_curLayer < kReservedLayers)
        std::memcpy(info.picture.reserved, m_reserved[m_curLayer], sizeof(info.picture.reserved));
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
    ShowColorControls(bChecked);
    m_colorHeader->setStyleSheet(bChecked ? LayerSectionStyle::headerOpenStyle()
                                          : LayerSectionStyle::headerClosedStyle());
}

void ImageSetForm::on_ResetBtn_clicked()
{
    m_sliders[Brightness]->SetValue(50, false);
    m_sliders[Contrast]->SetValue(50, false);
    SendImageSet();
}

void ImageSetForm::on_ColorResetBtn_clicked()
{
    m_sliders[Red]->SetValue(128, false);
    m_sliders[Green]->SetValue(128, false);
    m_sliders[Blue]->SetValue(128, false);
    SendImageSet();
}

bool ImageSetForm::eventFilter(QObject *watched, QEvent *event)
{
    LayerSectionStyle::trackFocus(event, &m_bFocus, this);
    return QWidget::eventFilter(watched, event);
}

void ImageSetForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        setCaptions();
        if (m_colorLabel)
            m_colorLabel->setText(tr("Color Temperature"));
    }
    QWidget::changeEvent(event);
}

void ImageSetForm::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_bFocus)
        LayerSectionStyle::drawFocusFrame(this, 5, 1);
}
