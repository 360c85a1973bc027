#ifndef KAV_SYSSETTINGDLG_H
#define KAV_SYSSETTINGDLG_H

#include <QWidget>

#include "kavtypes.h"

class QPushButton;

// The system settings section of the miscellaneous page. So far it holds the three language
// buttons (English, simplified and traditional Chinese), object names "0" to "2": checking
// one announces its language.
class KAV_SysSettingDlg : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLanguageCount = 3;

    explicit KAV_SysSettingDlg(QWidget *parent);

    // Refresh entry; the miscellaneous page passes every refresh on.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    // 0 to 2: checks that language's button (its toggle announces the language when the
    // checked button changes). 3: announces the language of the checked button again,
    // nothing when none is checked. Anything else is outside the three buttons: nothing.
    void SetLanguage(int lanType);

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    void sigLanguageChange(LANGUAGE_TYPE lanType);

private slots:
    void On_LanguageToggled(bool checked);

private:
    QPushButton *m_languageButtons[kLanguageCount] = {};
};

#endif // KAV_SYSSETTINGDLG_H
