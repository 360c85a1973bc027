#ifndef KAV_SYSSETTINGDLG_H
#define KAV_SYSSETTINGDLG_H

#include <QString>
#include <QWidget>

#include "kavtypes.h"
#include "systemsection.h"
#include "timedprogress.h"

class NeoSliderComb;
class QLabel;
class QPushButton;

namespace Ui {
class KAV_SysSettingDlg;
}

// The system settings section of the miscellaneous page: the console's and the processor's
// versions, the interface language, the screen brightness, the factory reset and the switch
// between the two system functions (eight- and four-output splicer). The two long processor
// actions run a progress dialog until the processor confirms them or the run times out.
class KAV_SysSettingDlg : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLanguageCount = LanguageButtons::kCount;
    // SetLanguage's number that announces the checked language again.
    static constexpr int kReannounce = LanguageButtons::kReannounce;
    // The language checked when the section is built.
    static constexpr int kBuiltLanguage = LanguageButtons::kBuilt;
    static constexpr int kBrightnessMax = 17;   // shown as "OFF"
    static constexpr int kFunctionCount = 2;
    static constexpr int kProgressSteps = TimedProgress::kSteps;
    static constexpr int kResetTickMs = 80;
    static constexpr int kSwitchTickMs[kFunctionCount] = {400, 150};

    explicit KAV_SysSettingDlg(QWidget *parent = nullptr);
    ~KAV_SysSettingDlg() override;

    // Refresh entry: brightness (5), versions (6), system function (7), the processor's
    // factory-reset confirmation (8/0x116) and function confirmation (12).
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    // 0 to 2: checks that language's button (its toggle announces the language when the
    // checked button changes). 3: announces the language of the checked button again,
    // nothing when none is checked. Any other number is ignored.
    void SetLanguage(int lanType);

    // Starts a progress run from 0 with the label (the timer only when start is true).
    void ShowProgress(QString text, bool start, int intervalMs);
    // Ends the running progress at its maximum, without a message.
    void StopProgress();

signals:
    void sigLanguageChange(LANGUAGE_TYPE lanType);
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void On_toggled(bool bcheck);
    void SetSliderValueChange(float Value);
    void OnClickResetFactoryBtn();
    void updateProgressDialog();
    void OnClickedSwitchSysBtn();

protected:
    void changeEvent(QEvent *event) override;

private:
    enum class Run { None, Reset, Switch };

    void InitUI();
    void SetTexts();
    void SetVersionTexts();
    // Asks the model whether a processor is selected; tells the operator when none is.
    bool DeviceSelected();
    // The slider and its field at `level` (0 to kBrightnessMax), nothing sent.
    void ShowLevel(int level);
    void ShowFunction(int function);
    // The processor confirmed a run of this kind: it ends at once, its message after the
    // refresh is handled.
    void Confirm(Run run);
    // Ends the run from the event loop, unless another run has started by then.
    void EndRunLater(Run run, bool confirmed);
    // Ends the run and tells the operator how it ended.
    void EndRun(bool confirmed);
    void ShowRunEnd(Run run, bool confirmed);
    void ShowMessage(const QString &text);

    Ui::KAV_SysSettingDlg *ui;
    LanguageButtons *m_languages = nullptr;
    QLabel *m_languageLabel = nullptr;
    QLabel *m_systemVersionLine = nullptr;
    QLabel *m_armVersionLine = nullptr;
    QLabel *m_fpgaVersionLine = nullptr;
    NeoSliderComb *m_brightness = nullptr;
    QPushButton *m_resetButton = nullptr;
    QPushButton *m_functionButtons[kFunctionCount] = {};
    TimedProgress *m_progress = nullptr;
    Run m_run = Run::None;
    int m_function = -1;    // last function the processor reported, -1 before any
    int m_level = 0;        // the brightness level shown, the slider's own before any report

    // The processor's version words, as last reported.
    bool m_hasVersionM = false;
    bool m_hasVersionU = false;
    bool m_hasVersionF = false;
    WORD m_versionM = 0;
    WORD m_versionU = 0;
    WORD m_versionF1 = 0;
    WORD m_versionF2 = 0;
    WORD m_versionC = 0;
};

#endif // KAV_SYSSETTINGDLG_H
