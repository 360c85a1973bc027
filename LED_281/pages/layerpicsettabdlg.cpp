/*
 * Shows and edits one layer's picture: the level sliders, the colour-temperature choice and, in
 * the gain kind, the red, green and blue gain sliders. An operator change runs SendPicColor, which
 * emits the whole picture built from the current slider positions and the combo index. A device
 * refresh arrives through FreshUI and ShowPicture, which set the widgets while they are held
 * silent, so the request slots do not run. m_table is this tab's own copy of the preset gains, and
 * its Custom row is overwritten by reports and resets. ApplyColorTemp reads that table whenever
 * the gain sliders must follow the choice. The tab kind, tested through HasGains, decides which
 * sliders exist and whether anything but the reset is emitted.
 */
#include "layerpicsettabdlg.h"
#include "ui_layerpicsettabdlg.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "kavui.h"
#include "ledlog.h"
#include "ledrecords.h"
#include "neoslidercomb.h"
#include "panelstyle.h"
#include "sectionheader.h"
#include "signalsilence.h"

namespace {

using KavPalette::Family;

constexpr int kLevelMax = 100;   // brightness, contrast, saturation
constexpr int kGainMax = 255;    // red, green, blue
constexpr int kNeutralGain = 128;
constexpr int kResetLevel = 50;

// Indices before Red (brightness, contrast, saturation) run 0 to 100, while Red, Green and Blue
// run 0 to 255. For example, SliderMax(Saturation) is 100 and SliderMax(Blue) is 255.
int SliderMax(int idx)
{
    return idx < LayerPicSetTabDlg::Red ? kLevelMax : kGainMax;
}

// A one-pixel line in the rule colour, used to separate the groups in the column.
QFrame *Rule(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color:%1;").arg(KavPalette::kRule.Css()));
    return line;
}

// Returns the whole title bar and writes to *title the label inside it whose object name is
// titleName, so that SetCaptions can retitle it later.
QLabel *Header(QWidget *parent, const QString &icon, const QString &titleName, QLabel **title)
{
    PanelTitle::Look look;
    look.height = 40;
    look.band = KavPalette::kRule;
    look.footLine = false;
    look.icon = QSize(16, 16);
    QLabel *bar = PanelTitle::Make(parent, icon, titleName, look);
    *title = bar->findChild<QLabel *>(titleName);
    return bar;
}

} // namespace

const std::array<LayerPicSetTabDlg::Gains, LayerPicSetTabDlg::kColorTemps> &
LayerPicSetTabDlg::PresetGains()
{
    // The rows follow the combo's item order, so row 2 (6500K) is the all-neutral preset. The
    // table is built once; each tab then copies it into m_table.
    static const std::array<Gains, kColorTemps> table = {{
        {128, 107, 81},    // 4000K
        {128, 114, 103},   // 5000K
        {128, 128, 128},   // 6500K
        {119, 120, 128},   // 7500K
        {114, 116, 128},   // 8200K
        {107, 112, 128},   // 9300K
        {104, 109, 128},   // 10000K
        {99, 106, 128},    // 11500K
        {kNeutralGain, kNeutralGain, kNeutralGain},   // Custom, until the device reports its own
    }};
    return table;
}

// Each tab takes its own copy, so a Custom row reported for one layer does not show in another
// tab.
LayerPicSetTabDlg::LayerPicSetTabDlg(QWidget *parent, LedPictureTab kind)
    : PanelSection(parent, Family::Led)
    , ui(new Ui::LayerPicSetTabDlg)
    , m_kind(kind)
    , m_table(PresetGains())
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

LayerPicSetTabDlg::~LayerPicSetTabDlg()
{
    delete ui;
}

void LayerPicSetTabDlg::InitUI()
{
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    const QFont font = PanelStyle::Font(10);
    setFont(font);

    PanelStyle::SliderLook sliderLook;
    sliderLook.slider = QSize(140, 28);
    // Only Sliders() sliders are created, and the entries of m_sliders past them stay null. Each
    // slider's object name is its index, which is read back only in the debug log.
    for (int i = 0; i < Sliders(); ++i) {
        auto *slider = new NeoSliderComb(this, 0);
        PanelStyle::StyleSlider(slider, Family::Led, HasGains() ? SliderMax(i) : kLevelMax,
                                sliderLook);
        slider->SetValue(0, false);
        slider->setObjectName(QString::number(i));
        connect(slider, &NeoSliderComb::SliderValueChange, this,
                &LayerPicSetTabDlg::SetSliderValueChange);
        m_sliders[i] = slider;
    }
    // The gain sliders start disabled because the start choice is 6500K, not Custom. In the level
    // kind this call does nothing.
    SetGainsEnabled(false);

    ui->label->setFont(font);
    ui->label->setStyleSheet(PanelStyle::Caption());
    PanelStyle::StyleCombo(ui->comboBox, Family::Led, 10);
    ui->comboBox->setFixedWidth(100);
    // The items and the start choice go in before the combo is connected: a tab sends nothing
    // until the operator acts.
    for (const char *name : {"4000K", "5000K", "6500K", "7500K", "8200K", "9300K", "10000K",
                             "11500K"})
        ui->comboBox->addItem(QString::fromLatin1(name));
    // The Custom item starts empty; SetCaptions gives it its translated text at index kCustom.
    ui->comboBox->addItem(QString());
    ui->comboBox->setCurrentIndex(kStartColorTemp);
    // This puts the 6500K gains on the gain sliders before the combo is connected, so a first
    // choice change finds them already set.
    ApplyColorTemp(kStartColorTemp);
    connect(ui->comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LayerPicSetTabDlg::SetComboxIndexChange);

    const QString buttonSheet = PanelStyle::AccentButton(Family::Led);
    PanelStyle::StyleButton(ui->pushButton, buttonSheet);
    ui->pushButton->setFixedSize(80, 28);
    PanelStyle::StyleButton(ui->Reset_Btn, buttonSheet);
    ui->Reset_Btn->setMinimumSize(160, 32);
    for (QPushButton *button : {ui->pushButton, ui->Reset_Btn})
        button->setIcon(QIcon(QStringLiteral(":/res/Image/reset_icon.png")));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(5, 5, 5, 5);
    column->addWidget(Header(this, QStringLiteral(":/res/Image/layer_select.png"),
                             QStringLiteral("PICSET"), &m_pictureTitle));
    // In the gain kind, only brightness, contrast and saturation go above the colour heading, and
    // the gains go below the temperature row. In the level kind, all four sliders go above it.
    for (int i = 0; i < (HasGains() ? int(Red) : Sliders()); ++i)
        column->addWidget(m_sliders[i]);
    column->addWidget(Rule(this));
    column->addWidget(Header(this, QStringLiteral(":/res/Image/colorSetting_icon.png"),
                             QStringLiteral("COLORSET"), &m_colorTitle));
    column->addWidget(Rule(this));
    auto *tempRow = new QHBoxLayout;
    tempRow->setContentsMargins(9, 0, 0, 0);
    tempRow->addWidget(ui->label);
    tempRow->addWidget(ui->comboBox);
    tempRow->addStretch();
    column->addLayout(tempRow);
    if (HasGains()) {
        for (int i : {Red, Green, Blue})
            column->addWidget(m_sliders[i]);
    }
    auto *tempResetRow = new QHBoxLayout;
    tempResetRow->addSpacing(248);
    tempResetRow->addWidget(ui->pushButton);
    tempResetRow->addStretch();
    column->addLayout(tempResetRow);
    column->addWidget(Rule(this));
    column->addWidget(ui->Reset_Btn, 0, Qt::AlignLeft);
    column->addStretch();

    // This runs last because it needs the sliders, the combo's Custom item and both title labels.
    SetCaptions();
}

void LayerPicSetTabDlg::SetCaptions()
{
    const QString captions[SliderCount] = {tr("Brightness"), tr("Contranst"), tr("Saturation"),
                                           tr("Red"),        tr("Green"),     tr("Blue")};
    // The level sliders all carry the first one's caption.
    for (int i = 0; i < Sliders(); ++i)
        m_sliders[i]->SetLabelText(HasGains() ? captions[i] : captions[Contrast]);
    // The Custom text is set here rather than at addItem, so it follows language changes.
    ui->comboBox->setItemText(kCustom, tr("Custom"));
    m_pictureTitle->setText(tr("图像设置"));
    m_colorTitle->setText(tr("Color Temperature Setting"));
}

void LayerPicSetTabDlg::Retranslate()
{
    // retranslateUi restores the designer's texts, so SetCaptions must run after it to put back
    // the tab's own captions.
    ui->retranslateUi(this);
    SetCaptions();
}

int LayerPicSetTabDlg::Layer() const
{
    // QString::toInt gives 0 when the object name is not a number, so such a tab answers as layer
    // 0.
    return objectName().toInt();
}

int LayerPicSetTabDlg::Sliders() const
{
    // This is 6 in the gain kind and 4 in the level kind.
    return HasGains() ? int(SliderCount) : kLevelSliders;
}

NeoSliderComb *LayerPicSetTabDlg::Slider(int idx) const
{
    return idx >= 0 && idx < Sliders() ? m_sliders[idx] : nullptr;
}

QComboBox *LayerPicSetTabDlg::ColorTempBox() const
{
    return ui->comboBox;
}

QPushButton *LayerPicSetTabDlg::ResetButton() const
{
    return ui->Reset_Btn;
}

QPushButton *LayerPicSetTabDlg::ColorTempResetButton() const
{
    return ui->pushButton;
}

// ---- refreshes -----------------------------------------------------------------------------

void LayerPicSetTabDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    // The level sliders are no layer's picture.
    if (!HasGains())
        return;
    // Only a picture refresh of a layer (FreshLayer, FreshLayerPicture) that carries data gets
    // through.
    if (Type != LedCode::FreshLayer || subType != LedCode::FreshLayerPicture || !Data)
        return;
    const auto *info = static_cast<const LayerPicInfo *>(Data);
    // Refreshes for every layer can reach every tab; each tab shows only its own layer.
    if (info->layerId != Layer())
        return;
    ShowPicture(info->pic);
}

void LayerPicSetTabDlg::ShowPicture(const LayerPic_ST &pic)
{
    const int temp = pic.ColorTemp;
    // A temperature the tab has no entry for would leave the choice and the gains apart: the
    // report is not shown at all.
    if (temp >= kColorTemps) {
        qCWarning(lcLed, "LayerPicSetTabDlg: layer %d colour temperature %d unknown, ignored",
                  Layer(), temp);
        return;
    }
    if (!HasGains()) {
        // The level kind updates only slider 0 and the choice. A reported Custom row is still
        // stored, even though no gain slider shows it.
        SignalSilence silence{m_sliders[0], ui->comboBox};
        m_sliders[0]->SetValue(pic.Contrast, false);
        if (temp == kCustom)
            m_table[kCustom] = {pic.RGain, pic.GGain, pic.BGain};
        ui->comboBox->setCurrentIndex(temp);
        return;
    }
    // Every widget set below is held silent, so showing the report does not run the slots that
    // would send it back as a request.
    SignalSilence silence{m_sliders[Brightness], m_sliders[Contrast], m_sliders[Saturation],
                          m_sliders[Red],        m_sliders[Green],    m_sliders[Blue],
                          ui->comboBox};
    m_sliders[Brightness]->SetValue(pic.Brightness, false);
    m_sliders[Contrast]->SetValue(pic.Contrast, false);
    m_sliders[Saturation]->SetValue(pic.Saturation, false);
    // The gains can be edited only while Custom is the choice.
    SetGainsEnabled(temp == kCustom);
    // The Custom row must be stored before ApplyColorTemp reads it. For example, a report with
    // temperature 8 and gains 120, 110, 100 fills row 8 and the sliders show those gains. For a
    // preset temperature, the gains in the report are not shown; the sliders take the table's
    // preset row.
    if (temp == kCustom)
        m_table[kCustom] = {pic.RGain, pic.GGain, pic.BGain};
    ui->comboBox->setCurrentIndex(temp);
    ApplyColorTemp(temp);
}

// The index is not used, and nothing is redrawn from here.
void LayerPicSetTabDlg::On_SigUIRefreshPictureData(int idx)
{
    Q_UNUSED(idx);
}

// ---- the operator's changes --------------------------------------------------------------

void LayerPicSetTabDlg::SetSliderValueChange(float Value)
{
    // The sender's object name is the slider's index; a direct call with no sender logs -1.
    qCDebug(lcLed, "SliderValueChange:%d Value:%f", sender() ? sender()->objectName().toInt() : -1,
            double(Value));
    // The level kind never reports a slider move.
    if (HasGains())
        SendPicColor();
}

void LayerPicSetTabDlg::SetComboxIndexChange(int Id)
{
    // An index of -1, or any index outside the table, is ignored, as is every choice in the level
    // kind.
    if (Id < 0 || Id >= kColorTemps || !HasGains())
        return;
    // The order matters: the gains are enabled or disabled first, then placed silently, then sent.
    // Choosing 4000K, for example, sets the sliders to 128, 107, 81 and sends them with choice 0.
    SetGainsEnabled(Id == kCustom);
    ApplyColorTemp(Id);
    SendPicColor();
}

void LayerPicSetTabDlg::on_Reset_Btn_clicked()
{
    // This is emitted in both kinds. It always sends brightness 50, contrast 50, gains 128,
    // saturation 50 and choice 6500K, in the signal's order: brightness, contrast, red, green,
    // blue, saturation, temperature.
    NeutralGains();
    // The other sliders and the choice follow from the device's answer.
    emit SigChangeLayerPicColor(unsigned(Layer()), kResetLevel, kResetLevel, kNeutralGain,
                                kNeutralGain, kNeutralGain, kResetLevel, kStartColorTemp);
}

void LayerPicSetTabDlg::on_pushButton_clicked()
{
    qCDebug(lcLed) << "ui->comboBox->currentIndex()" << ui->comboBox->currentIndex();
    // In the level kind this only clears the Custom row when it is chosen, and nothing is sent.
    NeutralGains();
    if (HasGains())
        SendColorTempReset();
}

// ---- helpers -------------------------------------------------------------------------------

void LayerPicSetTabDlg::ApplyColorTemp(int index)
{
    // An out-of-range index, or the level kind, leaves the sliders as they are.
    if (index < 0 || index >= kColorTemps || !HasGains())
        return;
    const Gains &g = m_table[std::size_t(index)];
    SignalSilence silence{m_sliders[Red], m_sliders[Green], m_sliders[Blue]};
    m_sliders[Red]->SetValue(float(g.red), false);
    m_sliders[Green]->SetValue(float(g.green), false);
    m_sliders[Blue]->SetValue(float(g.blue), false);
}

void LayerPicSetTabDlg::SetGainsEnabled(bool enabled)
{
    if (!HasGains())
        return;
    for (int i : {Red, Green, Blue})
        m_sliders[i]->SetEnabled(enabled);
}

void LayerPicSetTabDlg::NeutralGains()
{
    // The Custom row is reset only while Custom is chosen. While a preset is chosen, the Custom
    // row keeps the gains last stored in it.
    if (ui->comboBox->currentIndex() == kCustom)
        m_table[kCustom] = {kNeutralGain, kNeutralGain, kNeutralGain};
    if (!HasGains())
        return;
    SignalSilence silence{m_sliders[Red], m_sliders[Green], m_sliders[Blue]};
    for (int i : {Red, Green, Blue})
        m_sliders[i]->SetValue(kNeutralGain, false);
}

// idx must be a slider that exists; the function does no bounds check.
unsigned int LayerPicSetTabDlg::SliderValue(int idx) const
{
    // The slider's position: a whole number within its range, whatever the field holds half
    // typed.
    return unsigned(m_sliders[idx]->Slider()->value());
}

void LayerPicSetTabDlg::SendPicColor()
{
    // Saturation comes after the three gains in the argument order, and the choice is sent as the
    // combo's current index.
    emit SigChangeLayerPicColor(unsigned(Layer()), SliderValue(Brightness), SliderValue(Contrast),
                                SliderValue(Red), SliderValue(Green), SliderValue(Blue),
                                SliderValue(Saturation), unsigned(ui->comboBox->currentIndex()));
}

void LayerPicSetTabDlg::SendColorTempReset()
{
    // This keeps the current levels and sends neutral gains with choice 6500K. The combo itself is
    // left alone until the device's refresh sets it.
    emit SigChangeLayerPicColor(unsigned(Layer()), SliderValue(Brightness), SliderValue(Contrast),
                                kNeutralGain, kNeutralGain, kNeutralGain, SliderValue(Saturation),
                                kStartColorTemp);
}
