/*
 * Builds the system settings section as one column: version lines, language buttons, a brightness
 * slider and a factory reset button. Refreshes come in through FreshUI. A brightness report is
 * shown without being sent back, a selection report stores the machine id, and version words are
 * turned into text by the plug-in's form for that id. Operator actions leave through SigFreshUI as
 * requests: a brightness level, a query for whether a device is selected, and the factory reset.
 * The reset then runs a timed progress whose end is reported from the event loop. The version
 * texts are kept in members so SetTexts can rebuild every label after a language change; a
 * selection report must come before the version report it should govern, or kStartMachineId picks
 * the form.
 */
#include "kav_syssettingdlg.h"
#include "ui_kav_syssettingdlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "custommsgbox.h"
#include "editgate.h"
#include "fieldreader.h"
#include "kavui.h"
#include "ledlog.h"
#include "ledplugininfo.h"
#include "neoslidercomb.h"
#include "signalsilence.h"

namespace {

// The console's own version, shown beside the processor's.
const char kSystemVersion[] = "1.12";

constexpr KavPalette::Family kFamily = KavPalette::Family::Led;

} // namespace

KAV_SysSettingDlg::KAV_SysSettingDlg(const LedPluginInfo &info, QWidget *parent)
    : PanelSection(parent, kFamily)
    , ui(new Ui::KAV_SysSettingDlg)
    , m_info(info)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
    m_progress = new TimedProgress(this, QStringLiteral("SysProgressDlg"), kFamily,
                                   SystemSection::ProgressLook());
    connect(m_progress, &TimedProgress::Finished, this, [this](bool) {
        // The message box runs the event loop: never inside the timer's tick.
        QMetaObject::invokeMethod(this, &KAV_SysSettingDlg::ResetEnded, Qt::QueuedConnection);
    });
}

KAV_SysSettingDlg::~KAV_SysSettingDlg()
{
    delete ui;
}

void KAV_SysSettingDlg::InitUI()
{
    const QFont font = PanelStyle::Font(10);
    using SystemSection::Line;
    using SystemSection::Row;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 26);

    // The four version lines are created before they are placed, so the second FPGA line already
    // exists when the FPGA row below adds it.
    m_systemVersionLine = Line(this, QStringLiteral("SysVersionLabel"), font);
    m_armVersionLine = Line(this, QStringLiteral("ArmVersionLabel"), font);
    m_fpgaVersionLine = Line(this, QStringLiteral("FpgaVersionLabel"), font);
    m_fpga2VersionLine = Line(this, QStringLiteral("Fpga2VersionLabel"), font);
    // A plug-in whose devices have one FPGA never shows the second line, not even before the
    // first version report.
    if (m_info.misc.secondFpgaLine.isEmpty())
        m_fpga2VersionLine->hide();
    // Three rows hold four lines: the FPGA row also carries the second FPGA line, 30 pixels to its
    // right.
    for (QLabel *line : {m_systemVersionLine, m_armVersionLine, m_fpgaVersionLine}) {
        QHBoxLayout *row = Row();
        row->addWidget(line, 0, Qt::AlignLeft | Qt::AlignTop);
        if (line == m_fpgaVersionLine) {
            row->addSpacing(30);
            row->addWidget(m_fpga2VersionLine, 0, Qt::AlignLeft | Qt::AlignTop);
        }
        row->addStretch();
        layout->addLayout(row);
    }

    QHBoxLayout *languageRow = Row();
    m_languageLabel = Line(this, QStringLiteral("LanguageLabel"), font);
    m_languages = new LanguageButtons(this);
    m_languages->AddTo(languageRow, m_languageLabel);
    layout->addLayout(languageRow);
    // Each button's toggle goes to On_toggled, which passes the sender on to LanguageButtons; its
    // Chosen index is re-announced as a LANGUAGE_TYPE.
    m_languages->ConnectToggles(this, &KAV_SysSettingDlg::On_toggled);
    connect(m_languages, &LanguageButtons::Chosen, this,
            [this](int language) { emit sigLanguageChange(static_cast<LANGUAGE_TYPE>(language)); });

    layout->addWidget(SystemSection::Separator(this));

    QHBoxLayout *brightnessRow = Row();
    m_brightness = SystemSection::LevelSlider(this, QStringLiteral("BrightLevelSlider"), 2, font,
                                              kBrightnessMax);
    SystemSection::KitLook(m_brightness, kFamily);
    // Only operator changes should reach SetSliderValueChange; ShowLevel silences the slider while
    // it shows a reported level.
    connect(m_brightness, &NeoSliderComb::SliderValueChange, this,
            &KAV_SysSettingDlg::SetSliderValueChange);
    brightnessRow->addWidget(m_brightness);
    brightnessRow->addStretch();
    layout->addLayout(brightnessRow);

    layout->addWidget(SystemSection::Separator(this));

    QHBoxLayout *resetRow = Row();
    m_resetButton = new QPushButton(this);
    m_resetButton->setObjectName(QStringLiteral("ResetFactoryBtn"));
    m_resetButton->setFixedSize(148, 32);
    m_resetButton->setIcon(QIcon(QStringLiteral(":/res/Image/reset_icon.png")));
    PanelStyle::StyleButton(m_resetButton, PanelStyle::AccentButton(kFamily));
    connect(m_resetButton, &QPushButton::clicked, this, &KAV_SysSettingDlg::OnClickResetFactoryBtn);
    resetRow->addWidget(m_resetButton, 0, Qt::AlignLeft);
    resetRow->addStretch();
    layout->addLayout(resetRow);
    layout->addStretch();

    WatchFocus({m_brightness->Edit(), m_brightness->Slider(), m_resetButton});
    for (int i = 0; i < kLanguageCount; ++i)
        WatchFocus(m_languages->Button(i));
    // Runs last, since it sets text on every label and button created above.
    SetTexts();
}

void KAV_SysSettingDlg::SetTexts()
{
    m_languageLabel->setText(tr("Language Setting"));
    m_languages->Button(LANGUAGE_ENGLISH)->setText(tr("English"));
    m_languages->Button(LANGUAGE_CHINESE)->setText(tr("简体中文"));
    m_languages->Button(LANGUAGE_CHINESE_TRAD)->setText(tr("繁體中文"));
    m_brightness->SetLabelText(tr("BrightLevel"));
    m_resetButton->setText(tr("工厂复位"));
    // The ARM and FPGA lines append the kept values, so before any version report they show their
    // caption alone.
    m_systemVersionLine->setText(tr("System Version: ") + QLatin1String(kSystemVersion));
    m_armVersionLine->setText(tr("ARM Version: ") + m_armVersion);
    m_fpgaVersionLine->setText(tr("FPGA Version: ") + m_fpgaVersion);
    m_fpga2VersionLine->setText(tr("FPGA Version_2: ") + m_fpga2Version);
}

void KAV_SysSettingDlg::Retranslate()
{
    // retranslateUi puts back the designer's texts; SetTexts must follow to restore the code-set
    // captions and the kept version values.
    ui->retranslateUi(this);
    SetTexts();
}

void KAV_SysSettingDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    Q_UNUSED(subType);
    // Every case below dereferences Data, so a null pointer changes nothing.
    if (!Data)
        return;
    switch (Type) {
    case LedCode::FreshBrightness: {
        const DWORD level = *static_cast<const DWORD *>(Data);
        // Levels run 0 to kBrightnessMax: a report of 256 is shown, one of 300 is only logged and
        // the slider keeps its level.
        if (level > DWORD(kBrightnessMax)) {
            qCDebug(lcLed) << "KAV_SysSettingDlg: brightness" << level << "ignored";
            return;
        }
        ShowLevel(level);
        return;
    }
    case LedCode::FreshVersions:
        ShowVersions(static_cast<const WORD *>(Data));
        return;
    case Led::kSelectionType:
        // Only the next version report uses this id; the lines already shown are not rebuilt.
        m_machineId = *static_cast<const unsigned int *>(Data);
        return;
    default:
        return;
    }
}

void KAV_SysSettingDlg::ShowVersions(const WORD *words)
{
    const LedMiscRules &rules = m_info.misc;
    // A line's value as the plug-in writes it for the selected machine; null when it has no
    // form for it, or its form reads beyond the words the refresh carries.
    const auto value = [&](const QVector<LedVersionForm> &line) {
        // The form is chosen by the machine id last reported, or kStartMachineId before any
        // selection.
        const LedVersionForm *form = LedMiscRules::FormFor(line, m_machineId);
        if (!form)
            return QString();
        const QString text = form->Text(words, rules.versionWords);
        if (text.isNull())
            qCDebug(lcLed) << "KAV_SysSettingDlg: version form" << form->form << "reads beyond"
                           << rules.versionWords << "words";
        return text;
    };
    m_armVersion = value(rules.armLine);
    m_fpgaVersion = value(rules.fpgaLine);
    m_fpga2Version = value(rules.secondFpgaLine);
    // The test is for a null string, so a form that yields an empty but non-null text still shows
    // the line.
    m_fpga2VersionLine->setVisible(!m_fpga2Version.isNull());
    SetTexts();
}

void KAV_SysSettingDlg::SetLanguage(int lanType)
{
    m_languages->Set(lanType);
}

void KAV_SysSettingDlg::On_toggled(bool bcheck)
{
    m_languages->Toggled(sender(), bcheck);
}

void KAV_SysSettingDlg::ShowLevel(DWORD level)
{
    // Kept so a refused edit can put the slider back to this level.
    m_level = level;
    // Held across both setters so showing a level is not taken for an operator's change and sent.
    const SignalSilence silence{m_brightness};
    m_brightness->SetValue(float(level), false);
    m_brightness->SetEditText(QString::number(level));
}

void KAV_SysSettingDlg::SetSliderValueChange(float Value)
{
    // A device whose settings the console does not hold takes no level: the slider shows
    // again the level it showed.
    if (!EditGate::Ask(this)) {
        // The operator's value is thrown away and the last reported or shown level restored.
        ShowLevel(m_level);
        return;
    }
    // The field may carry anything the operator typed: saturate, never wrap.
    DWORD level = DWORD(FieldReader::Level(Value, kBrightnessMax));
    emit SigFreshUI(LedCode::ReqBrightness, 0, &level);
}

bool KAV_SysSettingDlg::DeviceSelected()
{
    bool selected = false;
    // The answer arrives through the pointer to the local flag; if no receiver sets it, it stays
    // false and the operator is told to select a device.
    emit SigFreshUI(LedCode::ReqProject, LedCode::ReqProjectDeviceKnown, &selected);
    if (!selected)
        CustomMsgBox::Tell(this, tr("Please select a device first."));
    return selected;
}

void KAV_SysSettingDlg::OnClickResetFactoryBtn()
{
    // A processor whose settings the console does not hold is reset by nobody: the operator
    // is told so before the question.
    if (!EditGate::Ask(this) || !DeviceSelected())
        return;
    // The gate and the device check come first, so no question is asked about a reset that could
    // not be sent.
    if (!CustomMsgBox::Ask(this, tr("Factory Reset?")))
        return;
    emit SigFreshUI(LedCode::ReqFactoryReset, 0, nullptr);
    // The request goes out before the progress starts; each tick is kResetTickMs (80 ms) apart.
    m_progress->Start(tr("Reset Factory..."), kResetTickMs);
}

void KAV_SysSettingDlg::updateProgressDialog()
{
    // Advances the run by one step; its end arrives through Finished, wired in the constructor.
    m_progress->Tick();
}

void KAV_SysSettingDlg::ResetEnded()
{
    // Only a run that a sent reset started ends here, and only once.
    CustomMsgBox::Tell(this, tr("Successfully reset the sending device, please restart the device!"));
}
