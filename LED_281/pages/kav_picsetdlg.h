#ifndef LED_KAV_PICSETDLG_H
#define LED_KAV_PICSETDLG_H

#include "ledplaceholderpage.h"

// Stand-in for the LED PICTURE page until it is written: the interface the LED view uses.
class KAV_PicSetDlg : public LedPlaceholderPage
{
    Q_OBJECT
public:
    explicit KAV_PicSetDlg(QWidget *parent);

    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
};

#endif // LED_KAV_PICSETDLG_H
