#ifndef KAV_PRESETDLG_H
#define KAV_PRESETDLG_H

#include "r9555placeholderpage.h"

// The preset page (menu SAVE/LOAD). Stand-in: it takes the refreshes the view routes to it
// and sends nothing yet.
class KAV_PresetDlg : public R9555PlaceholderPage
{
    Q_OBJECT
public:
    explicit KAV_PresetDlg(QWidget *parent);

    // Refresh entry for Types 1 and 13.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
};

#endif // KAV_PRESETDLG_H
