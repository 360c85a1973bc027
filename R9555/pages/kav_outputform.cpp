#include "kav_outputform.h"

#include "canvasscale.h"

KAV_OutputForm::KAV_OutputForm(QWidget *parent)
    : R9555PlaceholderPage(QStringLiteral("Outputs"), parent)
    , m_scale(CanvasScale::kInitialScale)
{
    setObjectName(QStringLiteral("KAV_OutputForm"));
}

void KAV_OutputForm::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    NoteRefresh(Type, subType, Data);
}

void KAV_OutputForm::On_SigCanveData(int value)
{
    const double scale = CanvasScale::FromPercent(value);
    if (scale == m_scale)
        return;
    m_scale = scale;
    emit SigCanveData(value);
}
