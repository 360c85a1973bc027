#include "kav_syssettingdlg.h"

KAV_SysSettingDlg::KAV_SysSettingDlg(QWidget *parent)
    : LedPlaceholderPage(QStringLiteral("KAV_SysSettingDlg"), parent)
{
}

void KAV_SysSettingDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    NoteRefresh(Type, subType, Data);
}

void KAV_SysSettingDlg::SetLanguage(int lanType)
{
    if (lanType == kReannounce) {
        emit sigLanguageChange(static_cast<LANGUAGE_TYPE>(m_language));
        return;
    }
    if (lanType < 0 || lanType >= kLanguageCount || lanType == m_language)
        return;
    m_language = lanType;
    emit sigLanguageChange(static_cast<LANGUAGE_TYPE>(m_language));
}
