#ifndef LED_KAV_MISCDLG_H
#define LED_KAV_MISCDLG_H

#include <QWidget>

class GenLockForm;
class KAV_SysSettingDlg;
class QScrollArea;
class SectionHeader;
class Set3DDlg;
struct LedPluginInfo;

namespace Ui {
class kav_miscDlg;
}

// The LED miscellaneous page (menu "MSIC."): the system settings, genlock and 3D sections, each
// under a header bar, on a page that scrolls. The plug-in's descriptor says which sections
// show and whether their headers fold them; the 3D section shows for the machines the
// descriptor names while the processor reports 3D present. The page hands every refresh to
// its sections and passes on the genlock and 3D requests; the view wires the system section
// itself.
class kav_miscDlg : public QWidget
{
    Q_OBJECT
public:
    // The machine id taken until the first selection.
    static constexpr unsigned int kStartMachineId = 15;
    // How much taller than the page its content is, to scroll by.
    static constexpr int kExtraHeight = 150;

    explicit kav_miscDlg(const LedPluginInfo &info, QWidget *parent = nullptr);
    ~kav_miscDlg() override;

    // Refresh entry: every section hears every refresh (system, genlock, 3D); the selection
    // (8) and the 3D report decide whether the 3D section shows.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    KAV_SysSettingDlg *GetSysSettingDlg() const { return m_sysSetting; }
    GenLockForm *GetGenLockForm() const { return m_genLock; }
    Set3DDlg *GetSet3DDlg() const { return m_set3D; }

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void OnClickedSystemSetHideBtn(bool bChecked);
    void OnClickedGenlockHideBtn(bool bChecked);
    void OnClicked3DHideBtn(bool bChecked);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitUI();
    SectionHeader *MakeHeader(const QString &titleName, const QString &toggleName, bool open,
                              QWidget *section);
    void SetTexts();
    void Show3D(bool shown);

    Ui::kav_miscDlg *ui;
    const LedPluginInfo &m_info;
    QScrollArea *m_scrollArea = nullptr;
    QWidget *m_content = nullptr;
    KAV_SysSettingDlg *m_sysSetting = nullptr;
    GenLockForm *m_genLock = nullptr;
    Set3DDlg *m_set3D = nullptr;
    SectionHeader *m_sysHeader = nullptr;
    SectionHeader *m_genLockHeader = nullptr;
    SectionHeader *m_3DHeader = nullptr;
    unsigned int m_machineId = kStartMachineId;
};

#endif // LED_KAV_MISCDLG_H
