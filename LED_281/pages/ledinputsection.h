#ifndef LED_INPUTSECTION_H
#define LED_INPUTSECTION_H

#include "panelsection.h"

// A section of the INPUT page's settings panel that a plug-in brings itself (its descriptor
// makes it): the panel hands it the input refreshes and passes its requests on.
class LedInputSection : public PanelSection
{
    Q_OBJECT
public:
    using PanelSection::PanelSection;

    // Every refresh the settings panel is given; the section takes what is its own.
    virtual void FreshUI(unsigned int Type, unsigned int subType, void *Data) = 0;

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
};

#endif // LED_INPUTSECTION_H
