#include "kav_layerdlg.h"

#include "canvasscale.h"

KAV_LayerDlg::KAV_LayerDlg(QWidget *parent)
    : R9555PlaceholderPage(QStringLiteral("Layers"), parent)
    , m_scale(CanvasScale::kInitialScale)
{
    setObjectName(QStringLiteral("KAV_LayerDlg"));
}

void KAV_LayerDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    NoteRefresh(Type, subType, Data);
    if (Data && Type == R9555Code::FreshLayer && subType == R9555Code::FreshLayerInfo) {
        m_lastEcho = *static_cast<const LayerInfo *>(Data);
        m_hasEcho = true;
    }
}

void KAV_LayerDlg::RequestLayerOn(int layerId, bool on)
{
    LayerInfo info;
    info.layerId = layerId;
    info.layer.on = on ? 1 : 0;
    emit SigFreshUI(R9555Code::ReqLayer, R9555Code::SubLayerOnOff, &info);
}

bool KAV_LayerDlg::LastLayerEcho(LayerInfo *info) const
{
    if (!m_hasEcho)
        return false;
    if (info)
        *info = m_lastEcho;
    return true;
}

void KAV_LayerDlg::On_SigCanveData(int value)
{
    const double scale = CanvasScale::FromPercent(value);
    if (scale == m_scale)
        return;
    m_scale = scale;
    emit SigCanveData(value);
}

void KAV_LayerDlg::On_SigClickInputSrc(int idx)
{
    // No canvas yet, so no layer is selected to take the input.
    Q_UNUSED(idx);
}
