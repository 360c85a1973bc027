#ifndef POJECTFORM_H
#define POJECTFORM_H

#include "r9555placeholderpage.h"

// The project page (menu PROJECT). Stand-in: it takes the refreshes the view routes to it
// and sends nothing yet.
class pojectform : public R9555PlaceholderPage
{
    Q_OBJECT
public:
    explicit pojectform(QWidget *parent);

    // Refresh entry for Types 8 and 13.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

signals:
    // Requests of Type 0x20E.
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
};

#endif // POJECTFORM_H
