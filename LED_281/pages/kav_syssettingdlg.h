#ifndef LED_KAV_SYSSETTINGDLG_H
#define LED_KAV_SYSSETTINGDLG_H

#include <QString>

#include "kavtypes.h"
#include "panelsection.h"
#include "systemsection.h"
#include "timedprogress.h"

class NeoSliderComb;
class QLabel;
class QPushButton;
struct LedPluginInfo;

namespace Ui {
class KAV_SysSettingDlg;
}

// The system settings section of an LED "MSIC." page: the console's version and the selected
// processor's ARM and FPGA versions (written as the plug-in writes them for that machine), the
// interface language, the screen brightness and the factory reset. The reset runs a progress
// dialog for its fixed time, since the processor never says when it is done.
class KAV_SysSettingDlg : public PanelSection
{
    Q_OBJECT
public:
    // The language checked when the section is built.
    static constexpr int kBuiltLanguage = LanguageButtons::kBuilt;
    static constexpr int kLanguageCount = LanguageButtons::kCount;
    static constexpr int kReannounce = LanguageButtons::kReannounce;
    static constexpr int kBrightnessMax = 256;
    static constexpr int kResetTickMs = 80;
    static constexpr int kProgressSteps = TimedProgress::kSteps;
    // The machine id taken until the first selection.
    static constexpr unsigned int kStartMachineId = 15;

    explicit KAV_SysSettingDlg(const LedPluginInfo &info, QWidget *parent = nullptr);
    ~KAV_SysSettingDlg() override;

    // Refresh entry: brightness (5), versions (6) and the selection (8); others change nothing.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    // 0 to 2: checks that language's button (its toggle announces the language when the
    // checked button changes). 3: announces the checked language again. Others are ignored.
    void SetLanguage(int lanType);

signals:
    void sigLanguageChange(LANGUAGE_TYPE lanType);
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void On_toggled(bool bcheck);
    void SetSliderValueChange(float Value);
    void OnClickResetFactoryBtn();
    void updateProgressDialog();

protected:
    void Retranslate() override;

private:
    void InitUI();
    void SetTexts();
    void ShowVersions(const WORD *words);
    // The slider and its field at `level`, nothing sent.
    void ShowLevel(DWORD level);
    // Asks the model whether a processor is selected; tells the operator when none is.
    bool DeviceSelected();
    // The reset's time is up: the operator is told, from the event loop.
    void ResetEnded();

    Ui::KAV_SysSettingDlg *ui;
    const LedPluginInfo &m_info;
    LanguageButtons *m_languages = nullptr;
    QLabel *m_languageLabel = nullptr;
    QLabel *m_systemVersionLine = nullptr;
    QLabel *m_armVersionLine = nullptr;
    QLabel *m_fpgaVersionLine = nullptr;
    QLabel *m_fpga2VersionLine = nullptr;
    NeoSliderComb *m_brightness = nullptr;
    DWORD m_level = 0;   // the brightness level shown, the slider's own before any report
    QPushButton *m_resetButton = nullptr;
    TimedProgress *m_progress = nullptr;
    unsigned int m_machineId = kStartMachineId;

    // The values of the version lines as last reported, kept across a language change.
    QString m_armVersion;
    QString m_fpgaVersion;
    QString m_fpga2Version;
};

#endif // LED_KAV_SYSSETTINGDLG_H
