#ifndef KAV_INPUTSRCDLG_H
#define KAV_INPUTSRCDLG_H

#include "r9555placeholderpage.h"

// The input list (menus LAYER and INPUT). Stand-in: it takes its refreshes and its display
// mode, and shows no tiles yet.
class KAV_InputSrcDlg : public R9555PlaceholderPage
{
    Q_OBJECT
public:
    explicit KAV_InputSrcDlg(QWidget *parent);

    // Refresh entry for Types 0 and 3.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    // 0 grid with the settings panel (INPUT), 1 list beside the layer canvas (LAYER).
    void SetDisplayMode(int mode);

signals:
    // In list mode, the input the operator clicked.
    void SigClickInputSrc(int idx);
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

private:
    int m_displayMode = 1;
};

#endif // KAV_INPUTSRCDLG_H
