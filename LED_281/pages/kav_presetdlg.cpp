#include "kav_presetdlg.h"

KAV_PresetDlg::KAV_PresetDlg(QWidget *parent)
    : LedPlaceholderPage(QStringLiteral("KAV_PresetDlg"), parent)
{
}

void KAV_PresetDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    NoteRefresh(Type, subType, Data);
}

