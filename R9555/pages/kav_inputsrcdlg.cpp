#include "kav_inputsrcdlg.h"

#include <QLabel>

KAV_InputSrcDlg::KAV_InputSrcDlg(QWidget *parent)
    : R9555PlaceholderPage(QStringLiteral("Inputs"), parent)
{
    setObjectName(QStringLiteral("KAV_InputSrcDlg"));
    SetDisplayMode(1);
}

void KAV_InputSrcDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    NoteRefresh(Type, subType, Data);
}

void KAV_InputSrcDlg::SetDisplayMode(int mode)
{
    if (mode != 0 && mode != 1)
        return;
    m_displayMode = mode;
    m_nameLabel->setText(m_displayMode == 0 ? QStringLiteral("Inputs (grid)")
                                            : QStringLiteral("Inputs (list)"));
}
