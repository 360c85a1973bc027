#include "pojectform.h"

pojectform::pojectform(QWidget *parent)
    : LedPlaceholderPage(QStringLiteral("pojectform"), parent)
{
}

void pojectform::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    NoteRefresh(Type, subType, Data);
}

