#ifndef LED_KAV_SYSSETTINGDLG_H
#define LED_KAV_SYSSETTINGDLG_H

#include "kavtypes.h"
#include "ledplaceholderpage.h"

// Stand-in for the system settings section of the LED "MSIC." page until it is written: the
// interface the LED view uses, and the language choice it keeps.
class KAV_SysSettingDlg : public LedPlaceholderPage
{
    Q_OBJECT
public:
    // The language checked when the section is built.
    static constexpr int kBuiltLanguage = LANGUAGE_CHINESE;
    static constexpr int kLanguageCount = 3;
    static constexpr int kReannounce = 3;

    explicit KAV_SysSettingDlg(QWidget *parent);

    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    // 0 to 2 checks that language (announced when it changes, as a click would); 3 announces
    // the checked language again; other numbers are ignored.
    void SetLanguage(int lanType);

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    void sigLanguageChange(LANGUAGE_TYPE LanguageType);

private:
    int m_language = kBuiltLanguage;
};

#endif // LED_KAV_SYSSETTINGDLG_H
