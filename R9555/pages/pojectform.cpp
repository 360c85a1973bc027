#include "pojectform.h"

pojectform::pojectform(QWidget *parent)
    : R9555PlaceholderPage(QStringLiteral("Projects"), parent)
{
    setObjectName(QStringLiteral("pojectform"));
}

void pojectform::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    NoteRefresh(Type, subType, Data);
}
