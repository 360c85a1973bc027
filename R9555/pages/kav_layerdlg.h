#ifndef KAV_LAYERDLG_H
#define KAV_LAYERDLG_H

#include "r9555placeholderpage.h"
#include "r9555records.h"

// The layer canvas (menu LAYER). Stand-in: it takes its refreshes, keeps the last layer the
// device model echoed, follows the output page's canvas size and can send a layer on/off
// request the way the real page's switch will.
class KAV_LayerDlg : public R9555PlaceholderPage
{
    Q_OBJECT
public:
    explicit KAV_LayerDlg(QWidget *parent);

    // Refresh entry for Types 0 and 2.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    // Request 0x200/0x318 for layer layerId; the echo arrives inside the emission.
    void RequestLayerOn(int layerId, bool on);
    // The last 0/0x105 echo; false while none came.
    bool LastLayerEcho(LayerInfo *info) const;

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    // The canvas-size percentage, after this page's scale changed.
    void SigCanveData(int value);

public slots:
    // The output page's canvas-size percentage. A value that gives the scale already held
    // ends the exchange between the two pages.
    void On_SigCanveData(int value);
    // An input clicked in the input list.
    void On_SigClickInputSrc(int idx);

private:
    double m_scale;
    bool m_hasEcho = false;
    LayerInfo m_lastEcho;
};

#endif // KAV_LAYERDLG_H
