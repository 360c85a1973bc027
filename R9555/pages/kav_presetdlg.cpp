#include "kav_presetdlg.h"

KAV_PresetDlg::KAV_PresetDlg(QWidget *parent)
    : R9555PlaceholderPage(QStringLiteral("Presets"), parent)
{
    setObjectName(QStringLiteral("KAV_PresetDlg"));
}

void KAV_PresetDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    NoteRefresh(Type, subType, Data);
}
