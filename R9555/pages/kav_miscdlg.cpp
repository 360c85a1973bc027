#include "kav_miscdlg.h"

#include <QLabel>
#include <QVBoxLayout>

#include "kav_syssettingdlg.h"

kav_miscDlg::kav_miscDlg(QWidget *parent)
    : R9555PlaceholderPage(QStringLiteral("Miscellaneous"), parent)
{
    setObjectName(QStringLiteral("kav_miscDlg"));
    m_sysSetting = new KAV_SysSettingDlg(this);
    if (auto *layout = qobject_cast<QVBoxLayout *>(this->layout()))
        layout->insertWidget(0, m_sysSetting, 0, Qt::AlignTop | Qt::AlignLeft);
    connect(m_sysSetting, &KAV_SysSettingDlg::SigFreshUI, this, &kav_miscDlg::SigFreshUI);
    connect(m_sysSetting, &KAV_SysSettingDlg::sigLanguageChange, this,
            &kav_miscDlg::sigLanguageChange);
}

void kav_miscDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    NoteRefresh(Type, subType, Data);
    m_sysSetting->FreshUI(Type, subType, Data);
}
