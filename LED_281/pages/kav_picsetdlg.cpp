#include "kav_picsetdlg.h"

KAV_PicSetDlg::KAV_PicSetDlg(QWidget *parent)
    : LedPlaceholderPage(QStringLiteral("KAV_PicSetDlg"), parent)
{
}

void KAV_PicSetDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    NoteRefresh(Type, subType, Data);
}

