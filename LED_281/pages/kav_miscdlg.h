#ifndef LED_KAV_MISCDLG_H
#define LED_KAV_MISCDLG_H

#include "ledplaceholderpage.h"

class KAV_SysSettingDlg;

// Stand-in for the LED "MSIC." page until it is written: the interface the LED view uses.
class kav_miscDlg : public LedPlaceholderPage
{
    Q_OBJECT
public:
    explicit kav_miscDlg(QWidget *parent);

    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    // The system settings section; the view wires its language and requests itself.
    KAV_SysSettingDlg *GetSysSettingDlg() const { return m_sysSetting; }

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

private:
    KAV_SysSettingDlg *m_sysSetting = nullptr;
};

#endif // LED_KAV_MISCDLG_H
