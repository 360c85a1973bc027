#ifndef LED_KAV_SUBTITLEFORM_H
#define LED_KAV_SUBTITLEFORM_H

#include "ledplaceholderpage.h"

// Stand-in for the LED SUBTITLE page until it is written: the interface the LED view uses.
class KAV_SubtitleForm : public LedPlaceholderPage
{
    Q_OBJECT
public:
    explicit KAV_SubtitleForm(QWidget *parent);

    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
};

#endif // LED_KAV_SUBTITLEFORM_H
