/*
 * Builds the system settings section in code and keeps it in step with the processor. FreshUI
 * takes the processor's reports (brightness, version words, system function, confirmations) and
 * shows them with signals blocked, so nothing is sent back. Operator actions pass EditGate, and
 * for reset and switch also a device check, before they go out as SigFreshUI requests. A reset or
 * switch records its kind in m_run and starts the TimedProgress. A matching confirmation calls
 * Confirm, and the progress's Finished signal ends the run through a queued call that shows how it
 * ended.
 */
#include "kav_syssettingdlg.h"
#include "ui_kav_syssettingdlg.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "custommsgbox.h"
#include "editgate.h"
#include "fieldreader.h"
#include "kavpalette.h"
#include "kavui.h"
#include "neoslidercomb.h"
#include "panelstyle.h"
#include "r9555log.h"
#include "r9555records.h"
#include "systemsection.h"

namespace {

// The console's own version, shown beside the processor's.
const char kSystemVersion[] = "2.0";

using namespace KavPalette;

// Checkable buttons show their checked state in the R9555 accent; PanelStyle's press shift is
// appended after the rule set.
QString ButtonStyle()
{
    return QStringLiteral("QPushButton{background-color:%1;color:%2;border:1px solid %3;"
                          "border-radius:2px;}"
                          "QPushButton:hover{border:1px solid %2;}"
                          "QPushButton:checked{background-color:%3;}")
               .arg(kControl.Css(), kText.Css(), Accent(Family::R9555).Css())
           + PanelStyle::PressShift();
}

QString EditStyle()
{
    return QStringLiteral("QLineEdit{background-color:%1;color:%2;border:1px solid %3;}"
                          "QLineEdit:focus{border:1px solid %4;}")
        .arg(kControl.Css(), kText.Css(), kGroove.Css(), Accent(Family::R9555).Css());
}

QString SliderStyle()
{
    return QStringLiteral(
               "QSlider::groove:horizontal{height:4px;background:#797979;border-radius:2px;}"
               "QSlider::sub-page:horizontal{background:%1;border-radius:2px;}"
               "QSlider::handle:horizontal{width:12px;margin:-5px 0;background:#ffebff;"
               "border-radius:6px;}")
        .arg(Accent(Family::R9555).Css());
}

// Four upper-case hex digits, zero-padded: 0x1A gives "001A".
QString Hex4(WORD value)
{
    return QString::asprintf("%04X", unsigned(value));
}

} // namespace

// Out-of-class definition of the static constexpr array, which OnClickedSwitchSysBtn indexes at
// run time.
constexpr int KAV_SysSettingDlg::kSwitchTickMs[];

KAV_SysSettingDlg::KAV_SysSettingDlg(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::KAV_SysSettingDlg)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
    m_progress = new TimedProgress(this, QStringLiteral("SysProgressDlg"),
                                   KavPalette::Family::R9555, SystemSection::ProgressLook());
    // m_run is read when Finished fires, not when the run starts, so the queued end can check that
    // the same run is still the current one.
    connect(m_progress, &TimedProgress::Finished, this,
            [this](bool confirmed) { EndRunLater(m_run, confirmed); });
}

KAV_SysSettingDlg::~KAV_SysSettingDlg()
{
    delete ui;
}

void KAV_SysSettingDlg::InitUI()
{
    const QString family = QString::fromLatin1(KavUi::kFontFamily);
    const QFont labelFont(family, 10, QFont::Normal);
    const QFont buttonFont(family, 9, QFont::Normal);

    using SystemSection::Row;
    const auto makeLabel = [&](const QString &name) {
        return SystemSection::Line(this, name, labelFont);
    };
    const auto separator = [this]() { return SystemSection::Separator(this); };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 26);

    m_systemVersionLine = makeLabel(QStringLiteral("SysVersionLabel"));
    m_armVersionLine = makeLabel(QStringLiteral("ArmVersionLabel"));
    m_fpgaVersionLine = makeLabel(QStringLiteral("FpgaVersionLabel"));
    // Each version line gets its own row, pushed left by the stretch.
    for (QLabel *line : {m_systemVersionLine, m_armVersionLine, m_fpgaVersionLine}) {
        QHBoxLayout *row = Row();
        row->addWidget(line, 0, Qt::AlignLeft | Qt::AlignTop);
        row->addStretch();
        layout->addLayout(row);
    }

    QHBoxLayout *languageRow = Row();
    m_languageLabel = makeLabel(QStringLiteral("LanguageLabel"));
    m_languages = new LanguageButtons(this);
    m_languages->AddTo(languageRow, m_languageLabel);
    layout->addLayout(languageRow);
    // Every language button's toggle comes to On_toggled, which hands the sender to
    // LanguageButtons.
    m_languages->ConnectToggles(this, &KAV_SysSettingDlg::On_toggled);
    connect(m_languages, &LanguageButtons::Chosen, this,
            [this](int language) { emit sigLanguageChange(static_cast<LANGUAGE_TYPE>(language)); });

    layout->addWidget(separator());

    QHBoxLayout *brightnessRow = Row();
    m_brightness = SystemSection::LevelSlider(this, QStringLiteral("BrightLevelSlider"), 0,
                                              labelFont, kBrightnessMax);
    // The special text "OFF" stands for the slider's top value, kBrightnessMax (17).
    m_brightness->SetSpecialText(QStringLiteral("OFF"), true);
    m_brightness->SetLabelStyleSheet(QStringLiteral("color:%1").arg(kText.Css()));
    m_brightness->SetSliderStyleSheet(SliderStyle());
    m_brightness->SetEditStyleSheet(EditStyle());
    connect(m_brightness, &NeoSliderComb::SliderValueChange, this,
            &KAV_SysSettingDlg::SetSliderValueChange);
    brightnessRow->addWidget(m_brightness);
    brightnessRow->addStretch();
    layout->addLayout(brightnessRow);

    layout->addWidget(separator());

    QHBoxLayout *functionRow = Row();
    functionRow->setContentsMargins(50, 26, 50, 0);
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < kFunctionCount; ++i) {
        auto *button = new QPushButton(this);
        // The object name is the function index ("0" or "1"); OnClickedSwitchSysBtn reads it back
        // to know which function was asked for.
        button->setObjectName(QString::number(i));
        button->setFixedSize(200, 26);
        button->setFont(buttonFont);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setStyleSheet(ButtonStyle());
        group->addButton(button, i);
        connect(button, &QPushButton::clicked, this, &KAV_SysSettingDlg::OnClickedSwitchSysBtn);
        functionRow->addWidget(button);
        m_functionButtons[i] = button;
    }
    functionRow->addStretch();
    m_resetButton = new QPushButton(this);
    m_resetButton->setObjectName(QStringLiteral("ResetFactoryBtn"));
    m_resetButton->setFixedSize(140, 26);
    m_resetButton->setFont(buttonFont);
    m_resetButton->setIcon(QIcon(QStringLiteral(":/res/Image/reset_icon.png")));
    m_resetButton->setStyleSheet(ButtonStyle());
    connect(m_resetButton, &QPushButton::clicked, this, &KAV_SysSettingDlg::OnClickResetFactoryBtn);
    functionRow->addWidget(m_resetButton, 0, Qt::AlignRight);
    layout->addLayout(functionRow);
    layout->addStretch();

    // All visible texts are set here rather than in the form, so a language change only has to
    // call SetTexts again.
    SetTexts();
}

void KAV_SysSettingDlg::SetTexts()
{
    m_languageLabel->setText(tr("Language Setting"));
    m_languages->Button(LANGUAGE_ENGLISH)->setText(tr("English"));
    m_languages->Button(LANGUAGE_CHINESE)->setText(tr("简体中文"));
    m_languages->Button(LANGUAGE_CHINESE_TRAD)->setText(tr("繁體中文"));
    m_brightness->SetLabelText(tr("BrightLevel"));
    m_functionButtons[0]->setText(tr("8输出拼接器"));
    m_functionButtons[1]->setText(tr("4输出拼接器"));
    m_resetButton->setText(tr("工厂复位"));
    // The version lines are rebuilt from the stored words, so a translated prefix keeps the
    // versions already reported.
    SetVersionTexts();
}

void KAV_SysSettingDlg::SetVersionTexts()
{
    m_systemVersionLine->setText(tr("System Version: ") + QLatin1String(kSystemVersion));
    QStringList arm;
    // Only the parts already reported appear. With only versionM = 0x12 reported, the line ends in
    // "M0012"; with nothing reported, only the prefix is shown.
    if (m_hasVersionM)
        arm << QStringLiteral("M") + Hex4(m_versionM);
    if (m_hasVersionU)
        arm << QStringLiteral("U") + Hex4(m_versionU);
    m_armVersionLine->setText(tr("ARM Version: ") + arm.join(QStringLiteral("  ")));
    QString fpga;
    if (m_hasVersionF)
        fpga = QString::asprintf("F_%04X_%04X  C_%4X", unsigned(m_versionF1), unsigned(m_versionF2),
                                 unsigned(m_versionC));
    m_fpgaVersionLine->setText(tr("FPGA Version: ") + fpga);
}

void KAV_SysSettingDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    using namespace R9555Code;
    // Checked before the switch, so every type must carry data, even the confirmations that never
    // read it.
    if (!Data)
        return;
    switch (Type) {
    case FreshBrightness: {
        const int level = *static_cast<const int *>(Data);
        // The range is 0 to 17: a report of 18 or -1 is logged and leaves the slider as it is.
        if (level < 0 || level > kBrightnessMax) {
            qCDebug(lcR9555) << "KAV_SysSettingDlg: brightness" << level << "ignored";
            return;
        }
        ShowLevel(level);
        return;
    }
    case FreshVersion: {
        const auto *panel = static_cast<const System_PanelData_ST *>(Data);
        // Each subtype fills only its own words and sets its has-flag; an unknown subtype leaves
        // the lines untouched.
        if (subType == FreshVersionM) {
            m_versionM = panel->versionM;
            m_hasVersionM = true;
        } else if (subType == FreshVersionU) {
            m_versionU = panel->versionU;
            m_hasVersionU = true;
        } else if (subType == FreshVersionF) {
            m_versionF1 = panel->versionF1;
            m_versionF2 = panel->versionF2;
            m_versionC = panel->versionC;
            m_hasVersionF = true;
        } else {
            return;
        }
        SetVersionTexts();
        return;
    }
    case FreshFunction: {
        const int function = *static_cast<const int *>(Data);
        // Only 0 and 1 are stored, so m_function stays a valid index or -1.
        if (function < 0 || function >= kFunctionCount) {
            qCDebug(lcR9555) << "KAV_SysSettingDlg: function" << function << "ignored";
            return;
        }
        m_function = function;
        ShowFunction(function);
        return;
    }
    case FreshMessage:
        // The processor's answer to a factory reset; other messages are not this section's.
        if (subType == FreshResetDone)
            Confirm(Run::Reset);
        return;
    case FreshFunctionDone:
        // A confirmation that arrives when no switch run is pending is dropped by Confirm.
        Confirm(Run::Switch);
        return;
    default:
        return;
    }
}

void KAV_SysSettingDlg::ShowLevel(int level)
{
    m_level = level;
    // The blocker keeps SetValue from emitting SliderValueChange, which would send the shown level
    // back as a request.
    const QSignalBlocker blocker(m_brightness);
    m_brightness->SetValue(float(level), false);
    // At 17 the field reads "OFF"; at 5 it reads "5".
    m_brightness->SetEditText(level == kBrightnessMax ? QStringLiteral("OFF")
                                                      : QString::number(level));
}

void KAV_SysSettingDlg::ShowFunction(int function)
{
    // The exclusive group keeps one button checked; to show "none" it must let go first.
    QButtonGroup *group = m_functionButtons[0]->group();
    const bool none = function < 0 || function >= kFunctionCount;
    // With function -1, both the group and each button drop exclusivity, so every button can be
    // unchecked; both are made exclusive again afterwards.
    group->setExclusive(!none);
    for (int i = 0; i < kFunctionCount; ++i) {
        const QSignalBlocker blocker(m_functionButtons[i]);
        m_functionButtons[i]->setAutoExclusive(!none);
        m_functionButtons[i]->setChecked(i == function);
        m_functionButtons[i]->setAutoExclusive(true);
    }
    group->setExclusive(true);
}

void KAV_SysSettingDlg::SetLanguage(int lanType)
{
    m_languages->Set(lanType);
}

void KAV_SysSettingDlg::On_toggled(bool bcheck)
{
    m_languages->Toggled(sender(), bcheck);
}

void KAV_SysSettingDlg::SetSliderValueChange(float Value)
{
    // A processor whose settings the console does not hold takes no level: the slider shows
    // again the level it showed.
    if (!EditGate::Ask(this)) {
        // Restores both slider and field to the last level shown, without sending it.
        ShowLevel(m_level);
        return;
    }
    // The field may carry anything the operator typed: saturate, never wrap.
    int level = FieldReader::Level(Value, kBrightnessMax);
    // Handing over an address means the level must be used during the emission, which happens with
    // a direct connection.
    emit SigFreshUI(R9555Code::ReqBrightness, R9555Code::SubSelect, &level);
}

bool KAV_SysSettingDlg::DeviceSelected()
{
    bool selected = false;
    // The answer comes back through the pointer during the emission; if no receiver sets it, it
    // stays false and the operator is told.
    emit SigFreshUI(R9555Code::ReqProject, R9555Code::SubProjectLinked, &selected);
    if (!selected)
        ShowMessage(tr("Please select a device first."));
    return selected;
}

void KAV_SysSettingDlg::OnClickResetFactoryBtn()
{
    // A processor whose settings the console does not hold is reset by nobody: the operator
    // is told so before the question.
    if (!EditGate::Ask(this) || !DeviceSelected())
        return;
    // The gate and device checks come before the confirmation question, so a refused or unlinked
    // processor never gets that far.
    if (!CustomMsgBox::Ask(this, tr("Factory Reset?")))
        return;
    emit SigFreshUI(R9555Code::ReqFactoryReset, R9555Code::SubSelect, nullptr);
    // Set after the request is emitted, so a confirmation delivered during the emission finds
    // m_run unset and is not counted.
    m_run = Run::Reset;
    ShowProgress(tr("Reset Factory..."), true, kResetTickMs);
}

void KAV_SysSettingDlg::OnClickedSwitchSysBtn()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    bool ok = false;
    // Reads the index written by InitUI; any other sender name is ignored.
    int function = button->objectName().toInt(&ok);
    if (!ok || function < 0 || function >= kFunctionCount)
        return;
    if (!EditGate::Ask(this) || !DeviceSelected()) {
        // The click checked the button; show again what the processor reported.
        ShowFunction(m_function);
        return;
    }
    emit SigFreshUI(R9555Code::ReqFunction, R9555Code::SubSelect, &function);
    // The request receives function by address, so its range is checked again before it indexes
    // kSwitchTickMs.
    if (function < 0 || function >= kFunctionCount)
        return;
    m_run = Run::Switch;
    // Function 0 ticks every 400 ms and function 1 every 150 ms, so the eight-output switch waits
    // longest before the run gives up.
    ShowProgress(tr("Switch System Function..."), true, kSwitchTickMs[function]);
}

void KAV_SysSettingDlg::ShowProgress(QString text, bool start, int intervalMs)
{
    if (start)
        m_progress->Start(text, intervalMs);
    else
        m_progress->Stop();
}

void KAV_SysSettingDlg::StopProgress()
{
    m_progress->Stop();
}

void KAV_SysSettingDlg::updateProgressDialog()
{
    m_progress->Tick();
}

void KAV_SysSettingDlg::Confirm(Run run)
{
    // A reset confirmation during a switch run, or the other way round, leaves the progress
    // running.
    if (m_run == run)
        m_progress->Confirm();
}

void KAV_SysSettingDlg::EndRunLater(Run run, bool confirmed)
{
    // The message box runs the event loop: never inside the processor's reply or the timer's
    // tick.
    QMetaObject::invokeMethod(
        this,
        [this, run, confirmed]() {
            // If the run was replaced or already ended before the queued call arrives, nothing is
            // stopped and no message is shown.
            if (m_run == run)
                EndRun(confirmed);
        },
        Qt::QueuedConnection);
}

void KAV_SysSettingDlg::EndRun(bool confirmed)
{
    StopProgress();
    const Run run = m_run;
    // m_run is cleared before the message box opens its event loop, so a late Finished or
    // confirmation that comes in meanwhile matches no run.
    m_run = Run::None;
    if (run != Run::None)
        ShowRunEnd(run, confirmed);
}

void KAV_SysSettingDlg::ShowRunEnd(Run run, bool confirmed)
{
    // Any run other than Reset is reported as a switch; EndRun never passes Run::None here.
    if (run == Run::Reset) {
        ShowMessage(confirmed ? tr("Factory Reset Completed, Please Restart The Machine")
                              : tr("The processor did not confirm the factory reset."));
    } else {
        ShowMessage(confirmed ? tr("System Function Switch Completed")
                              : tr("The processor did not confirm the system function switch."));
    }
}

void KAV_SysSettingDlg::ShowMessage(const QString &text)
{
    CustomMsgBox::Tell(this, text);
}

void KAV_SysSettingDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi only covers the form's own texts; SetTexts covers those built in code.
        ui->retranslateUi(this);
        SetTexts();
    }
    QWidget::changeEvent(event);
}
