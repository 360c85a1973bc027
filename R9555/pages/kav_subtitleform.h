#ifndef KAV_SUBTITLEFORM_H
#define KAV_SUBTITLEFORM_H

#include "r9555placeholderpage.h"

// The caption page (menu SUBTITLE). Stand-in: it takes the refreshes the view routes to it
// and sends nothing yet.
class KAV_SubtitleForm : public R9555PlaceholderPage
{
    Q_OBJECT
public:
    explicit KAV_SubtitleForm(QWidget *parent);

    // Refresh entry for Types 4 and 8.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
};

#endif // KAV_SUBTITLEFORM_H
