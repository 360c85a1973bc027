#include "kav_subtitleform.h"

KAV_SubtitleForm::KAV_SubtitleForm(QWidget *parent)
    : R9555PlaceholderPage(QStringLiteral("Captions"), parent)
{
    setObjectName(QStringLiteral("KAV_SubtitleForm"));
}

void KAV_SubtitleForm::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    NoteRefresh(Type, subType, Data);
}
