#include "kav_subtitleform.h"

KAV_SubtitleForm::KAV_SubtitleForm(QWidget *parent)
    : LedPlaceholderPage(QStringLiteral("KAV_SubtitleForm"), parent)
{
}

void KAV_SubtitleForm::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    NoteRefresh(Type, subType, Data);
}

