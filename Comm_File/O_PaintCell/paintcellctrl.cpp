#include "paintcellctrl.h"

#include <QDropEvent>

#include <limits>

#include "paintcelllog.h"

namespace OPaintCell {

PaintCellCtrl::PaintCellCtrl(QWidget *parent)
    : CellCanvas(parent)
{
    SetOutputNameDrop(15);
}

PaintCellCtrl::~PaintCellCtrl() = default;

void PaintCellCtrl::SetOverArea(bool bOver)
{
    m_overArea = bOver;
    // The cells learn it at once: a layer lying past its area's edge must not jump back
    // inside at the first step of its next drag.
    for (PicVideoCell *c : qAsConst(m_layers))
        c->SetOverArea(bOver);
}

void PaintCellCtrl::SetLayerCellInfo(QRect realRc, int idx, bool bOnOff, int inputId,
                                     int inputType, QString name, bool bSelect)
{
    if (idx < 0)
        return;
    if (bOnOff) {
        if (bSelect) {
            for (PicVideoCell *c : qAsConst(m_layers))
                c->SetSelected(false);
        }
        // Across its area's edge, a layer is shown as the area's centred half until the
        // canvas knows that layers may reach past the output.
        const auto placed = [this](QRect rc, const PicVideoCell *c) {
            return m_overArea ? rc : PlacedInArea(rc, c->GetAreaRealRc());
        };
        // A cell opened with bSelect (a drop) is reported as opened, each report naming its
        // own index, and then as selected, as a press reports it: it becomes the page's
        // current layer, the one its tab, its panel and the next edit go by.
        PicVideoCell *cell = nullptr;
        if (idx < m_layers.size()) {
            cell = m_layers[idx];
            cell->SetOutput(false);
            realRc = placed(realRc, cell);
            cell->SetRealRc(realRc);
            cell->SetScale(m_scaleX, m_scaleY);
            cell->SetOnOff(true);
            cell->SetInput(inputId, inputType);
            cell->SetIndex(idx);
            cell->SetName(name);
            cell->show();
            cell->update();
            if (bSelect) {
                cell->SetSelected(true);
                emit SigMouseMoveLayerCell(idx, realRc, false);
                emit SigLayerCellOnOff(idx, true);
                emit SigLayerInputSrcChange(idx, inputId, inputType);
                emit SigClickLayerCell(idx);
            }
        } else {
            // A new cell always takes the next index, whatever was asked for.
            idx = m_layers.size();
            cell = NewCell(false);
            cell->SetOverArea(m_overArea);
            realRc = placed(realRc, cell);
            cell->SetRealRc(realRc);
            m_layers.append(cell);
            cell->SetName(name);
            cell->SetIndex(idx);
            cell->SetOnOff(true);
            cell->show();
            cell->update();
            cell->SetInput(inputId, inputType);
            if (bSelect) {
                cell->SetSelected(true);
                emit SigLayerInputSrcChange(idx, inputId, inputType);
                emit SigMouseMoveLayerCell(idx, realRc, false);
                emit SigLayerCellOnOff(idx, true);
                emit SigClickLayerCell(idx);
            }
        }
        if (cell->IsSelected())
            emit SigClickCellEvent(inputId, inputType);
    } else {
        CloseLayerCell(idx, bSelect);
    }
    SelectFirstOpenLayer();
    update();
}

void PaintCellCtrl::SetOutputCellInfo(QRect realRc, int idx, bool bOnOff)
{
    // No on/off report here: the LAYER page places its output from the device's refreshes.
    bool created = false;
    idx = PlaceOutputCell(realRc, idx, bOnOff, &created);
    if (created)
        emit SigClickOutputCell(idx);
}

bool PaintCellCtrl::DragStep(PicVideoCell *cell, QPoint pos)
{
    if (m_dragLock)
        return false;
    qCDebug(lcPaintCell, "frameGeomet333:");
    cell->MoveCell(pos, m_outputs + m_layers);
    cell->SetOverArea(m_overArea);
    return true;
}

void PaintCellCtrl::EmitOutputMoved(PicVideoCell *cell)
{
    emit SigMouseMoveOPCell(cell->GetRealRc());
}

// Any index a tile of this program carries: the device side checks it against its inputs.
bool PaintCellCtrl::readInputDrop(const QDropEvent *event, int *inputId, int *inputType)
{
    constexpr int kAny = std::numeric_limits<int>::max();
    return ReadInputDrop(event, kAny, kAny, inputId, inputType);
}

bool PaintCellCtrl::DropAcceptable(const QDropEvent *event) const
{
    int id = 0, type = 0;
    return readInputDrop(event, &id, &type);
}

void PaintCellCtrl::dropEvent(QDropEvent *event)
{
    int inputId = 0, inputType = 0;
    if (!readInputDrop(event, &inputId, &inputType)) {
        event->ignore();
        return;
    }
    // The drop point is the new layer's top-left corner.
    const int idx = DropIndex(m_layers, m_maxLayers);
    if (idx >= 0) {
        SetLayerCellInfo(DropRect(event->pos()), idx, true, inputId, inputType,
                         QStringLiteral("Layer"), true);
    }
    // Accepted also when the canvas is full: the drop was understood, it just opens nothing.
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

} // namespace OPaintCell
