#include "kav_inputsrcdlg.h"

KAV_InputSrcDlg::KAV_InputSrcDlg(QWidget *parent)
    : LedPlaceholderPage(QStringLiteral("KAV_InputSrcDlg"), parent)
{
}

void KAV_InputSrcDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    NoteRefresh(Type, subType, Data);
}

void KAV_InputSrcDlg::SetDisplayMode(int mode)
{
    m_mode = mode;
}
