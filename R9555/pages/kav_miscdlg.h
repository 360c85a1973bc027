#ifndef KAV_MISCDLG_H
#define KAV_MISCDLG_H

#include "kavtypes.h"
#include "r9555placeholderpage.h"

class KAV_SysSettingDlg;

// The miscellaneous page (menu "MSIC."): the system settings section, whose requests and
// language choice it passes on as its own. Stand-in around that section: the genlock
// section and the other settings are not there yet.
class kav_miscDlg : public R9555PlaceholderPage
{
    Q_OBJECT
public:
    explicit kav_miscDlg(QWidget *parent);

    // Refresh entry for Types 2, 5, 6, 7, 8, 11 and 12; passed to every section.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    KAV_SysSettingDlg *GetSysSettingDlg() const { return m_sysSetting; }

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    void sigLanguageChange(LANGUAGE_TYPE lanType);

private:
    KAV_SysSettingDlg *m_sysSetting = nullptr;
};

#endif // KAV_MISCDLG_H
