/*
 * Implements the R9555 canvas on top of CellCanvas: layer and output cells live in m_layers and
 * m_outputs and are addressed by their position there. SetLayerCellInfo opens, updates or closes a
 * layer and reports selection through signals, while SetOutputCellInfo leaves placement to
 * PlaceOutputCell. A drop is read as an input payload or an output payload; an input opens a
 * selected layer placed by DropWindow over the nearest open output, an output opens an output
 * cell. FreshLayerPriority turns the cells' priority values into widget stacking order.
 */
#include "paintcellctrl.h"

#include <QDropEvent>

#include <limits>

#include "dragpayload.h"
#include "paintcelllog.h"

namespace PaintCell {

namespace {

// A priority value of 255 means "no priority".
constexpr int kNoPriority = 255;

} // namespace

PaintCellCtrl::PaintCellCtrl(QWidget *parent)
    : CellCanvas(parent)
{
}

PaintCellCtrl::~PaintCellCtrl() = default;

void PaintCellCtrl::SetLayerCellInfo(QRect realRc, int idx, bool bOnOff, int inputId,
                                     int inputType, QString name, bool bSelect)
{
    // Negative indexes are ignored, for opening and closing alike.
    if (idx < 0)
        return;
    if (bOnOff) {
        // Clears the selection on every layer first, so only the cell opened here ends up
        // selected.
        if (bSelect) {
            for (PicVideoCell *c : qAsConst(m_layers))
                c->SetSelected(false);
        }
        PicVideoCell *cell = nullptr;
        // Example: with 3 layers, a request for index 7 creates layer 3.
        if (idx >= m_layers.size()) {
            // A new cell always takes the next index, whatever was asked for.
            idx = m_layers.size();
            cell = NewCell(false);
            cell->SetRealRc(realRc);
            m_layers.append(cell);
        } else {
            cell = m_layers[idx];
            // An existing cell is marked as not an output and gets the canvas's current scale
            // again.
            cell->SetOutput(false);
            // A rectangle outside the cell's area is replaced by the area's centre half.
            realRc = PlacedInArea(realRc, cell->GetAreaRealRc());
            cell->SetRealRc(realRc);
            cell->SetScale(m_scaleX, m_scaleY);
        }
        cell->SetName(name);
        cell->SetIndex(idx);
        cell->SetOnOff(true);
        cell->SetInput(inputId, inputType);
        cell->show();
        cell->update();
        if (bSelect) {
            cell->SetSelected(true);
            emit SigHandlerLayerCellInfo(idx, inputId, realRc, true);
            emit SigClickLayerCell(idx);
        }
        // Even without bSelect, a cell that is already selected reports its new input.
        if (cell->IsSelected())
            emit SigClickCellEvent(inputId, inputType);
        update();
        return;
    }

    // After closing, SelectFirstOpenLayer chooses the first open layer as the selection.
    CloseLayerCell(idx, bSelect);
    SelectFirstOpenLayer();
    update();
}

void PaintCellCtrl::SetOutputCellInfo(QRect realRc, int idx, bool bOnOff, bool bSendSig)
{
    bool created = false;
    // PlaceOutputCell may return a different index; a negative one means nothing was placed. Only
    // a newly created cell is reported as clicked.
    idx = PlaceOutputCell(realRc, idx, bOnOff, &created);
    if (idx < 0)
        return;
    if (created)
        emit SigClickOutputCell(idx);
    // The signal always says on, whatever bOnOff was.
    if (bSendSig)
        emit SigOutputCellOnOff(idx, true);
}

void PaintCellCtrl::SetOutputMode()
{
    // Only output cells are shown here; layer cells are hidden separately through HideLayerCells.
    m_layerMode = false;
    for (PicVideoCell *c : qAsConst(m_outputs)) {
        if (c->IsOn())
            c->show();
    }
}

void PaintCellCtrl::HideLayerCells()
{
    for (PicVideoCell *c : qAsConst(m_layers))
        c->hide();
}

void PaintCellCtrl::ShowLayerCells()
{
    for (PicVideoCell *c : qAsConst(m_layers)) {
        if (c->IsOn())
            c->show();
    }
}

void PaintCellCtrl::SetOutputCellRealRc(QRect realRc, int idx)
{
    if (Valid(m_outputs, idx))
        m_outputs[idx]->SetRealRc(realRc);
}

void PaintCellCtrl::SetLayerPriority(int idx, int priority)
{
    if (Valid(m_layers, idx))
        m_layers[idx]->SetPriority(priority);
}

void PaintCellCtrl::FreshLayerPriority()
{
    if (m_layers.isEmpty())
        return;
    // The first pass raises the layer with the highest value; among equal values the first one
    // wins.
    int top = 0;
    for (int i = 1; i < m_layers.size(); ++i) {
        if (m_layers[i]->GetPriority() > m_layers[top]->GetPriority())
            top = i;
    }
    m_layers[top]->raise();
    // Each layer goes directly under the layer with the smallest value above its own, skipping
    // values of 255 or more. Example: priorities [2, 5, 3] put layer 0 under layer 2 and layer 2
    // under layer 1, and layer 1, raised before, stays on top.
    for (int i = 0; i < m_layers.size(); ++i) {
        const int own = m_layers[i]->GetPriority();
        int next = -1;
        for (int j = 0; j < m_layers.size(); ++j) {
            const int p = m_layers[j]->GetPriority();
            if (j == i || p <= own || p >= kNoPriority)
                continue;
            if (next < 0 || p < m_layers[next]->GetPriority())
                next = j;
        }
        if (next >= 0)
            m_layers[i]->stackUnder(m_layers[next]);
    }
}

void PaintCellCtrl::RaiseLayerCell(int idx, bool bRaise)
{
    if (!Valid(m_layers, idx))
        return;
    if (bRaise)
        m_layers[idx]->raise();
    else
        m_layers[idx]->lower();
}

void PaintCellCtrl::SetCellLocked(int idx, bool bLock, bool bOutput)
{
    // The same index addresses either list, depending on bOutput.
    const QList<PicVideoCell *> &list = bOutput ? m_outputs : m_layers;
    if (Valid(list, idx))
        list[idx]->SetLocked(bLock);
}

void PaintCellCtrl::SetCellCloseHidden(int idx, bool bHide, bool bOutput)
{
    const QList<PicVideoCell *> &list = bOutput ? m_outputs : m_layers;
    if (!Valid(list, idx))
        return;
    if (bHide)
        list[idx]->HideCloseBtn();
    else
        list[idx]->ShowCloseBtn();
}

void PaintCellCtrl::SetLayerCellFixedSize(int idx, bool bFixed)
{
    if (Valid(m_layers, idx))
        m_layers[idx]->SetFixedSize(bFixed);
}

void PaintCellCtrl::SetLayerCellInfoText(int idx, QString text)
{
    if (Valid(m_layers, idx))
        m_layers[idx]->SetInfoText(text);
}

void PaintCellCtrl::EmitOutputMoved(PicVideoCell *cell)
{
    emit SigMouseMoveOPCell(cell->GetIndex(), cell->GetRealRc());
}

bool PaintCellCtrl::readInputDrop(const QDropEvent *event, int *inputId, int *inputType)
{
    // Only payloads whose index and type fall within the kDropInput ranges count as input drops.
    return ReadInputDrop(event, kDropInputCount, kDropInputTypeCount, inputId, inputType);
}

bool PaintCellCtrl::isOutputDrop(const QDropEvent *event)
{
    return DragPayload::acceptable(event, DragPayload::kOutputFormat, 0);
}

bool PaintCellCtrl::DropAcceptable(const QDropEvent *event) const
{
    // The index and type are read only to test the payload and are then discarded.
    int id = 0, type = 0;
    return readInputDrop(event, &id, &type) || isOutputDrop(event);
}

void PaintCellCtrl::dropEvent(QDropEvent *event)
{
    int inputId = 0, inputType = 0;
    const bool input = readInputDrop(event, &inputId, &inputType);
    if (!input && !isOutputDrop(event)) {
        event->ignore();
        return;
    }
    // The drop point is the new cell's top-left corner.
    const QRect rect = DropRect(event->pos());
    if (input) {
        // A negative index opens nothing.
        const int idx = DropIndex(m_layers, m_maxLayers);
        if (idx >= 0)
            SetLayerCellInfo(DropWindow(event->pos()), idx, true, inputId, inputType,
                             QStringLiteral("Layer"), true);
    } else {
        const int idx = DropIndex(m_outputs, m_maxOutputs);
        if (idx >= 0) {
            SetOutputCellInfo(rect, idx, true, true);
            // A new output area is not shown by SetOutputCellInfo; dropped in output mode,
            // the operator must see it.
            if (!m_layerMode && Valid(m_outputs, idx) && m_outputs[idx]->IsOn())
                m_outputs[idx]->show();
        }
    }
    // Accepted also when the canvas is full: the drop was understood, it just opens nothing.
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

QRect PaintCellCtrl::DropWindow(QPoint at) const
{
    const QRect dropped = DropRect(at);
    const QPoint p = dropped.topLeft();
    // A layer dropped beside or below the outputs would be shown on none of them.
    QRect output;
    // Squared distance from the drop point to each open output, 0 when the point lies inside it;
    // the strict comparison keeps the first output at the smallest distance.
    qint64 nearest = std::numeric_limits<qint64>::max();
    for (const PicVideoCell *cell : m_outputs) {
        const QRect area = cell->GetRealRc();
        if (!cell->IsOn() || area.isEmpty())
            continue;
        const qint64 dx = p.x() < area.left() ? area.left() - p.x()
                          : p.x() > area.right() ? p.x() - area.right() : 0;
        const qint64 dy = p.y() < area.top() ? area.top() - p.y()
                          : p.y() > area.bottom() ? p.y() - area.bottom() : 0;
        if (dx * dx + dy * dy < nearest) {
            nearest = dx * dx + dy * dy;
            output = area;
        }
    }
    if (output.isEmpty())
        return dropped;
    // Shrinks the window to fit the output, then clamps its corner inside. Example: output x
    // 0..1919 and a 1920-wide window dropped at x 1500 give width 1920 and x = qBound(0, 1500, 0)
    // = 0.
    const int w = qMin(dropped.width(), output.width());
    const int h = qMin(dropped.height(), output.height());
    const int x = qBound(output.left(), p.x(), output.right() + 1 - w);
    const int y = qBound(output.top(), p.y(), output.bottom() + 1 - h);
    return QRect(x, y, w, h);
}

bool CellPriorityLess(PicVideoCell *a, PicVideoCell *b)
{
    // A null cell on either side gives false.
    return a && b && a->GetPriority() < b->GetPriority();
}

} // namespace PaintCell
