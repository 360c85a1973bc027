#ifndef KAV_OUTPUTFORM_H
#define KAV_OUTPUTFORM_H

#include "r9555placeholderpage.h"

// The output page (menu OUTPUT). Stand-in: it takes its refreshes and follows the layer
// page's canvas size, but has no canvas of its own yet.
class KAV_OutputForm : public R9555PlaceholderPage
{
    Q_OBJECT
public:
    explicit KAV_OutputForm(QWidget *parent);

    // Refresh entry for Types 2 and 7.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    // The canvas-size percentage, after this page's scale changed.
    void SigCanveData(int data);

public slots:
    // The layer page's canvas-size percentage. A value that gives the scale already held
    // ends the exchange between the two pages.
    void On_SigCanveData(int value);

private:
    double m_scale;
};

#endif // KAV_OUTPUTFORM_H
