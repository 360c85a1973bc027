#ifndef LED_KAV_INPUTSRCDLG_H
#define LED_KAV_INPUTSRCDLG_H

#include "ledplaceholderpage.h"

// Stand-in for the LED INPUT page until it is written: the interface the LED view uses.
class KAV_InputSrcDlg : public LedPlaceholderPage
{
    Q_OBJECT
public:
    explicit KAV_InputSrcDlg(QWidget *parent);

    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    // 1: the input tiles as a list beside the layer canvas (LAYER); 0: as a grid with the
    // input settings beside them (INPUT).
    void SetDisplayMode(int mode);
    int DisplayMode() const { return m_mode; }

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    // An input tile was clicked while the list shows beside the layer canvas.
    void SigClickInputSrc(int idx);

private:
    int m_mode = 1;
};

#endif // LED_KAV_INPUTSRCDLG_H
