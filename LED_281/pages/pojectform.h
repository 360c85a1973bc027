#ifndef LED_POJECTFORM_H
#define LED_POJECTFORM_H

#include "ledplaceholderpage.h"

class LedProjectSession;

// Stand-in for the LED PROJECT page until it is written: the interface the LED view uses.
class pojectform : public LedPlaceholderPage
{
    Q_OBJECT
public:
    explicit pojectform(QWidget *parent);

    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    // Where the current project and the model tag live, so the device side can ask for them
    // before this page exists.
    void SetProjectSession(LedProjectSession *session) { m_session = session; }

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

private:
    LedProjectSession *m_session = nullptr;
};

#endif // LED_POJECTFORM_H
