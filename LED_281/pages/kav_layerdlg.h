#ifndef LED_KAV_LAYERDLG_H
#define LED_KAV_LAYERDLG_H

#include "ledplaceholderpage.h"

// Stand-in for the LED LAYER page until it is written: the interface the LED view uses.
class KAV_LayerDlg : public LedPlaceholderPage
{
    Q_OBJECT
public:
    explicit KAV_LayerDlg(QWidget *parent);

    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    // An input tile was clicked in the input list beside the layer canvas.
    void On_SigClickInputSrc(int idx);
};

#endif // LED_KAV_LAYERDLG_H
