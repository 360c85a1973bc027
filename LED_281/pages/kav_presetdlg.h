#ifndef LED_KAV_PRESETDLG_H
#define LED_KAV_PRESETDLG_H

#include "ledplaceholderpage.h"

// Stand-in for the LED SAVE/LOAD page until it is written: the interface the LED view uses.
class KAV_PresetDlg : public LedPlaceholderPage
{
    Q_OBJECT
public:
    explicit KAV_PresetDlg(QWidget *parent);

    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
};

#endif // LED_KAV_PRESETDLG_H
