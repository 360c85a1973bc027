#ifndef KAV_R9555TITLEBAR_H
#define KAV_R9555TITLEBAR_H

#include "menutitlebar.h"

// The R9555 page's title bar: the shared menu bar with seven buttons, object names "0" to
// "6": PROJECT, OUTPUT, LAYER (checked at start), INPUT, SAVE/LOAD, SUBTITLE and "MSIC.".
class KAV_R9555TitleBar : public MenuTitleBar
{
    Q_OBJECT
public:
    static constexpr int kMenuCount = 7;

    KAV_R9555TitleBar(QWidget *parent, bool bGrandParent);
};

#endif // KAV_R9555TITLEBAR_H
