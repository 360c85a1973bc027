/*
 * Shows and sets the processor's 3D settings through an on/off switch, a choice of two modes and a
 * delay level slider. FreshUI keeps the whole reported record. Each control changes its own field
 * and sends that record, so the request also carries the other fields as last reported. Only
 * refreshes on the type named in the plug-in's title are taken.
 */
#include "set3ddlg.h"
#include "ui_set3ddlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "fieldreader.h"
#include "kavui.h"
#include "ledplugininfo.h"
#include "neoslidercomb.h"
#include "signalsilence.h"
#include "systemsection.h"

namespace {

constexpr KavPalette::Family kFamily = KavPalette::Family::Led;
// Font weight shared by the captions and the delay slider.
constexpr int kTextWeight = 60;

} // namespace

Set3DDlg::Set3DDlg(const LedPluginInfo &info, QWidget *parent)
    : PanelSection(parent, kFamily)
    , ui(new Ui::Set3DDlg)
    , m_freshType(info.title.set3DType)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

Set3DDlg::~Set3DDlg()
{
    delete ui;
}

void Set3DDlg::InitUI()
{
    const QFont font = PanelStyle::Font(10, kTextWeight);
    for (QLabel *caption : {ui->label, ui->label_2}) {
        caption->setFont(font);
        caption->setStyleSheet(PanelStyle::Caption());
    }

    auto *switchRow = new QHBoxLayout;
    ui->pushButton->setCheckable(true);
    ui->pushButton->setFixedSize(80, 24);
    ui->pushButton->setStyleSheet(PanelStyle::Switch() + PanelStyle::PressShift());
    switchRow->addWidget(ui->label);
    switchRow->addSpacing(20);
    switchRow->addWidget(ui->pushButton);
    switchRow->addStretch();

    auto *modeRow = new QHBoxLayout;
    PanelStyle::StyleCombo(ui->comboBox, kFamily, 10);
    ui->comboBox->setFixedWidth(175);
    // The processor's own names for its modes, shown in every language.
    ui->comboBox->addItem(QStringLiteral("Side_By_Side"));
    ui->comboBox->addItem(QStringLiteral("L_R_interlace"));
    modeRow->addWidget(ui->label_2);
    modeRow->addWidget(ui->comboBox);
    modeRow->addStretch();

    auto *delayRow = new QHBoxLayout;
    // The slider's top is kDelayMax, the same bound the level is saturated to when sent.
    m_delay = SystemSection::LevelSlider(this, QStringLiteral("DelayLevelSlider"), 2, font, kDelayMax);
    SystemSection::KitLook(m_delay, kFamily);
    delayRow->addWidget(m_delay);
    delayRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    // Lined up with the sections above it.
    layout->setContentsMargins(50, 16, 0, 16);
    layout->setSpacing(16);
    layout->addLayout(switchRow);
    layout->addLayout(modeRow);
    layout->addLayout(delayRow);
    layout->addStretch();

    connect(ui->pushButton, &QPushButton::clicked, this, &Set3DDlg::on_clicked);
    connect(ui->comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Set3DDlg::SetDirectComboxIndexChange);
    connect(m_delay, &NeoSliderComb::SliderValueChange, this, &Set3DDlg::SetSliderValueChange);
    WatchFocus({ui->pushButton, ui->comboBox, m_delay->Edit(), m_delay->Slider()});
    SetTexts();
}

void Set3DDlg::SetTexts()
{
    m_delay->SetLabelText(tr("DelayLevel"));
}

void Set3DDlg::Retranslate()
{
    ui->retranslateUi(this);
    SetTexts();
}

void Set3DDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    Q_UNUSED(subType);
    // Other types and a null Data are ignored.
    if (Type != m_freshType || !Data)
        return;
    // The record is kept before the presence check, so only the display waits for present to be 1.
    m_record = *static_cast<const Set3D_ST *>(Data);
    if (m_record.present != 1)
        return;
    // What the processor reports is shown, never sent back to it.
    const SignalSilence silence{m_delay, ui->comboBox, ui->pushButton};
    // The level is put on the slider and into its edit text separately.
    m_delay->SetValue(float(m_record.level), false);
    m_delay->SetEditText(QString::number(m_record.level));
    // A mode the section has no entry for leaves the list as it was.
    if (m_record.mode < kModeCount)
        ui->comboBox->setCurrentIndex(m_record.mode);
    ui->pushButton->setChecked(m_record.OnOff != 0);
}

void Set3DDlg::Send()
{
    // Every control sends the whole record as the 3D request with subcode 0.
    emit SigFreshUI(LedCode::Req3D, 0, &m_record);
}

void Set3DDlg::on_clicked(bool onoff)
{
    // Only the switch's field changes, and mode and level go out as they stand.
    m_record.OnOff = onoff ? 1 : 0;
    Send();
}

void Set3DDlg::SetDirectComboxIndexChange(int id)
{
    // The combo index is the mode number, so index 1 sends L_R_interlace. A refresh changes the
    // index under the guard, so only the operator's choice arrives here.
    m_record.mode = WORD(id);
    Send();
}

void Set3DDlg::SetSliderValueChange(float Value)
{
    // The field may carry anything the operator typed: saturate, never wrap.
    m_record.level = WORD(FieldReader::Level(Value, kDelayMax));
    Send();
}
