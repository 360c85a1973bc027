#include "kav_layerdlg.h"

KAV_LayerDlg::KAV_LayerDlg(QWidget *parent)
    : LedPlaceholderPage(QStringLiteral("KAV_LayerDlg"), parent)
{
}

void KAV_LayerDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    NoteRefresh(Type, subType, Data);
}

void KAV_LayerDlg::On_SigClickInputSrc(int idx)
{
    Q_UNUSED(idx);
}
