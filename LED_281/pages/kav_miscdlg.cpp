#include "kav_miscdlg.h"

#include <QBoxLayout>

#include "kav_syssettingdlg.h"

namespace {
constexpr int kSectionHeight = 160;
}

kav_miscDlg::kav_miscDlg(QWidget *parent)
    : LedPlaceholderPage(QStringLiteral("kav_miscDlg"), parent)
{
    // The system section heads the page, as the first of its sections.
    m_sysSetting = new KAV_SysSettingDlg(this);
    m_sysSetting->setFixedHeight(kSectionHeight);
    static_cast<QBoxLayout *>(layout())->insertWidget(0, m_sysSetting);
}

void kav_miscDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    // The sections hear every refresh the page is given, the system section first.
    m_sysSetting->FreshUI(Type, subType, Data);
    NoteRefresh(Type, subType, Data);
}
