#ifndef KAV_MISCDLG_H
#define KAV_MISCDLG_H

#include <QWidget>

#include "kavtypes.h"

class GenLockForm;
class KAV_SysSettingDlg;
class QLabel;
class SectionHeader;

namespace Ui {
class kav_miscDlg;
}

// The miscellaneous page (menu "MSIC."): the system settings section above the genlock
// section, each under a header bar whose button folds it away. The page holds no device
// data: it passes every refresh to both sections and their requests and language choice on
// as its own signals.
class kav_miscDlg : public QWidget
{
    Q_OBJECT
public:
    explicit kav_miscDlg(QWidget *parent = nullptr);
    ~kav_miscDlg() override;

    // Refresh entry for Types 2, 5, 6, 7, 8, 11 and 12: the system section, then genlock.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    KAV_SysSettingDlg *GetSysSettingDlg() const { return m_sysSetting; }
    GenLockForm *GetGenLockForm() const { return m_genLock; }

signals:
    void sigLanguageChange(LANGUAGE_TYPE lanType);
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void OnClickedSystemSetHideBtn(bool bChecked);
    void OnClickedGenlockHideBtn(bool bChecked);

protected:
    void changeEvent(QEvent *event) override;

private:
    void InitUI();
    void SetTexts();

    Ui::kav_miscDlg *ui;
    KAV_SysSettingDlg *m_sysSetting = nullptr;
    GenLockForm *m_genLock = nullptr;
    SectionHeader *m_sysHeader = nullptr;
    SectionHeader *m_genLockHeader = nullptr;
};

#endif // KAV_MISCDLG_H
