/*
 * Keeps two lists of PicVideoCell children, layers and outputs, and handles mouse input to them
 * through an event filter that NewCell installs on each cell it makes. In layer mode the output
 * cells are hidden and painted only as dashed outlines under the layers. A press selects a cell
 * and emits its click signals. A move with a hit region drags it through MoveCell, and a release
 * after movement reports the new rectangle. A double-click fits a resizable layer to the outputs
 * under it. The scale is stored on the canvas and pushed into every cell, and input drops are read
 * and range-checked by ReadInputDrop.
 */
#include "cellcanvas.h"

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QVector>

#include "canvasgeometry.h"
#include "dragpayload.h"
#include "kavui.h"
#include "paintcelllog.h"

namespace PaintCell {

namespace {

// Bytes of an "INFO" payload a canvas reads: input index and input type.
constexpr int kInputDropBytes = 8;

} // namespace

CellCanvas::CellCanvas(QWidget *parent)
    : QWidget(parent)
{
    KavUi::init();
    SetFramelessStyle();
    // Needed for the drag handlers below to receive any drag at all.
    setAcceptDrops(true);
}

CellCanvas::~CellCanvas() = default;

void CellCanvas::SetFramelessStyle()
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
}

// The cell is neither shown nor added to a list here; the caller appends it. The event filter lets
// the canvas see the cell's mouse events before the cell does.
PicVideoCell *CellCanvas::NewCell(bool output)
{
    auto *cell = new PicVideoCell(this);
    cell->SetOutput(output);
    cell->SetScale(m_scaleX, m_scaleY);
    cell->installEventFilter(this);
    cell->setMinimumSize(kCellMinSize, kCellMinSize);
    cell->setMaximumSize(kCellMaxSize, kCellMaxSize);
    connect(cell, &PicVideoCell::SigCellOff, this, &CellCanvas::On_SigCellOff);
    return cell;
}

// Passing null, as the lookups return for a bad index, deselects every cell in the list.
void CellCanvas::SelectOnly(const QList<PicVideoCell *> &list, PicVideoCell *cell)
{
    for (PicVideoCell *c : list)
        c->SetSelected(c == cell);
}

int CellCanvas::OpenCount(const QList<PicVideoCell *> &list)
{
    int n = 0;
    for (const PicVideoCell *c : list)
        n += c->IsOn() ? 1 : 0;
    return n;
}

// Picks the first closed cell to reuse, or the next new slot. Example with maximum 4: cells [on,
// on, off] give 2; [on, on, on] give 3, a new cell; four open cells give -1.
int CellCanvas::DropIndex(const QList<PicVideoCell *> &list, int maximum)
{
    if (OpenCount(list) >= maximum)
        return -1;
    for (int i = 0; i < maximum && i < list.size(); ++i) {
        if (!list[i]->IsOn())
            return i;
    }
    return list.size() < maximum ? list.size() : -1;
}

// A rectangle sticking out of a non-empty area is replaced by the area's centred half. Example:
// area (0,0,1920,1080) gives (480,270,960,540).
QRect CellCanvas::PlacedInArea(QRect realRc, QRect area)
{
    if (area.isEmpty())
        return realRc;
    if (realRc.right() > area.right() || realRc.left() < area.left()
        || realRc.top() < area.top() || realRc.bottom() > area.bottom()) {
        return QRect(area.left() + area.width() / 4, area.top() + area.height() / 4,
                     area.width() / 2, area.height() / 2);
    }
    return realRc;
}

// Returns the index used, or -1. Only a newly appended cell sets *created, and its index is always
// the list size, whatever idx asked for. Example: idx 5 with two outputs makes index 2, named
// "Output3".
int CellCanvas::PlaceOutputCell(QRect realRc, int idx, bool bOnOff, bool *created)
{
    *created = false;
    if (idx < 0)
        return -1;
    if (!bOnOff) {
        if (Valid(m_outputs, idx))
            m_outputs[idx]->CloseCell();
        return -1;
    }
    // All outputs are deselected first, so the placed cell ends as the only selected one.
    for (PicVideoCell *c : qAsConst(m_outputs))
        c->SetSelected(false);
    if (idx < m_outputs.size()) {
        PicVideoCell *cell = m_outputs[idx];
        cell->SetOutput(true);
        // Reusing a cell with an empty rectangle keeps the rectangle the cell already has.
        if (!realRc.isEmpty())
            cell->SetRealRc(realRc);
        cell->SetOnOff(true);
        cell->SetIndex(idx);
        cell->SetSelected(true);
        cell->show();
        cell->update();
        return idx;
    }
    idx = m_outputs.size();
    PicVideoCell *cell = NewCell(true);
    if (realRc.isEmpty())
        realRc = QRect(0, 0, kDropWidth, kDropHeight);
    cell->SetRealRc(realRc);
    cell->SetOnOff(true);
    cell->SetIndex(idx);
    cell->SetName(QString::asprintf("%s%d", "Output", idx + 1));
    m_outputs.append(cell);
    // Not shown here: a canvas shows its open output cells in output mode, and draws them as
    // outlines in layer mode.
    cell->SetSelected(true);
    *created = true;
    return idx;
}

void CellCanvas::CloseLayerCell(int idx, bool bSelect)
{
    if (!Valid(m_layers, idx))
        return;
    PicVideoCell *cell = m_layers[idx];
    if (bSelect)
        cell->showClose();
    else
        cell->CloseCell();
    cell->SetSelected(false);
}

// Does nothing if any layer is already selected; otherwise it selects the first open layer and
// reports it as a click would.
void CellCanvas::SelectFirstOpenLayer()
{
    for (const PicVideoCell *c : qAsConst(m_layers)) {
        if (c->IsSelected())
            return;
    }
    for (int i = 0; i < m_layers.size(); ++i) {
        PicVideoCell *c = m_layers[i];
        if (!c->IsOn())
            continue;
        c->SetSelected(true);
        emit SigClickLayerCell(i);
        emit SigClickCellEvent(c->GetInputId(), c->GetInputType());
        return;
    }
}

// Drop point to real coordinates. Example: (100,50) at scale 2 x 2 gives (200,100) with the
// default drop size; SaturatingTrunc keeps huge products within the coordinate limit.
QRect CellCanvas::DropRect(QPoint at) const
{
    return QRect(SaturatingTrunc(double(at.x()) * m_scaleX),
                 SaturatingTrunc(double(at.y()) * m_scaleY), kDropWidth, kDropHeight);
}

void CellCanvas::SetLayerMode()
{
    // Output cells are hidden; the update lets paintEvent draw them as outlines instead.
    m_layerMode = true;
    for (PicVideoCell *c : qAsConst(m_outputs))
        c->hide();
    update();
}

void CellCanvas::SetScale(double scaleX, double scaleY)
{
    // A zero, negative, infinite or NaN scale is logged and refused, and the previous scale stays
    // in force.
    if (!IsUsableScale(scaleX) || !IsUsableScale(scaleY)) {
        qCWarning(lcPaintCell, "PaintCellCtrl: scale %g x %g refused", scaleX, scaleY);
        return;
    }
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    for (PicVideoCell *c : qAsConst(m_layers))
        c->SetScale(scaleX, scaleY);
    for (PicVideoCell *c : qAsConst(m_outputs))
        c->SetScale(scaleX, scaleY);
    update();
}

void CellCanvas::SetLayerCellRealRc(QRect realRc, int idx)
{
    if (Valid(m_layers, idx))
        m_layers[idx]->SetRealRc(realRc);
}

void CellCanvas::SetLayerCellAreaRealRc(int idx, QRect areaRc)
{
    if (Valid(m_layers, idx))
        m_layers[idx]->SetAreaRealRc(areaRc);
}

void CellCanvas::SetLayerCellTitle(int idx, const QString &inputName)
{
    if (Valid(m_layers, idx))
        m_layers[idx]->SetLayerTitle(inputName);
}

PicVideoCell *CellCanvas::GetSelectedCell() const
{
    // Searches the list of the current mode and returns the first selected cell.
    for (PicVideoCell *c : m_layerMode ? m_layers : m_outputs) {
        if (c->IsSelected())
            return c;
    }
    return nullptr;
}

PicVideoCell *CellCanvas::GetLayerCell(int idx) const
{
    return Valid(m_layers, idx) ? m_layers[idx] : nullptr;
}

PicVideoCell *CellCanvas::GetOutputCell(int idx) const
{
    return Valid(m_outputs, idx) ? m_outputs[idx] : nullptr;
}

QRect CellCanvas::GetOutputCellRealRc(int idx) const
{
    return Valid(m_outputs, idx) ? m_outputs[idx]->GetRealRc() : QRect();
}

void CellCanvas::EmitSelectedCell()
{
    // Indexed loops: a slot may open cells while we report.
    if (m_layerMode) {
        // Every selected layer is reported, not only the first.
        for (int i = 0; i < m_layers.size(); ++i) {
            PicVideoCell *c = m_layers[i];
            if (!c->IsSelected())
                continue;
            emit SigClickLayerCell(i);
            emit SigClickCellEvent(c->GetInputId(), c->GetInputType());
        }
    } else {
        for (int i = 0; i < m_outputs.size(); ++i) {
            if (m_outputs[i]->IsSelected())
                emit SigClickOutputCell(i);
        }
    }
}

// Only the first selected layer takes the new input; its name is reset to the prefix and the
// change is emitted.
void CellCanvas::OnChangeCellInput(int id, int AreadId, bool, QString)
{
    for (int i = 0; i < m_layers.size(); ++i) {
        PicVideoCell *c = m_layers[i];
        if (!c->IsSelected())
            continue;
        c->SetName(m_namePrefix);
        c->SetInput(id, AreadId);
        c->update();
        emit SigLayerInputSrcChange(i, id, AreadId);
        return;
    }
}

// With SendCmd false the cell is updated without emitting, so a caller can set the input without
// echoing the change back.
void CellCanvas::On_ChangeInputSrcEvent(int idx, int id, int AreadId, bool, QString, bool SendCmd)
{
    if (!Valid(m_layers, idx))
        return;
    PicVideoCell *c = m_layers[idx];
    c->SetName(m_namePrefix);
    c->SetInput(id, AreadId);
    c->update();
    if (SendCmd)
        emit SigLayerInputSrcChange(idx, id, AreadId);
}

// Unlike the layer version, selecting an output this way emits nothing.
void CellCanvas::On_SigSelectOpCell(int idx)
{
    SelectOnly(m_outputs, GetOutputCell(idx));
}

void CellCanvas::On_SigSelectLayerCell(int idx)
{
    SelectOnly(m_layers, GetLayerCell(idx));
    EmitSelectedCell();
}

// The cell reports being switched off; isWnd chooses the output signal over the layer signal.
void CellCanvas::On_SigCellOff(int idx, bool isWnd)
{
    if (isWnd)
        emit SigOutputCellOnOff(idx, false);
    else
        emit SigLayerCellOnOff(idx, false);
}

void CellCanvas::pressCell(PicVideoCell *cell, const QPoint &pos)
{
    // The press position is the anchor for the drag, and resetting m_moved means a click with no
    // movement reports no move on release.
    cell->SetPressPos(pos.x(), pos.y());
    cell->SetCursorByPos(pos.x(), pos.y());
    m_moved = false;
    if (cell->IsOutput()) {
        SelectOnly(m_outputs, cell);
        emit SigClickOutputCell(cell->GetIndex());
    } else {
        SelectOnly(m_layers, cell);
        emit SigClickLayerCell(cell->GetIndex());
        emit SigClickCellEvent(cell->GetInputId(), cell->GetInputType());
    }
}

// First double-click: the layer takes the bounding box of the open output areas it touches
// (kept inside its area). Second: it returns to the rectangle it had before.
void CellCanvas::fitToOutputs(PicVideoCell *cell)
{
    // The 10000 and 0 sentinels are compared against on-screen geometry, while the edges of fit
    // come from the real rectangles, clamped to the area. Example: area (0,0,1920,1080) and an
    // output whose real left is -100 give a fit left of 0.
    int leftmost = 10000, rightmost = 0, topmost = 10000, bottommost = 0;
    const QRect area = cell->GetAreaRealRc();
    const bool hasArea = !area.isEmpty();
    const QRect geometry = cell->geometry();
    QRect fit;
    bool touched = false;
    for (const PicVideoCell *out : qAsConst(m_outputs)) {
        const QRect og = out->geometry();
        if (!out->IsOn() || !og.intersects(geometry))
            continue;
        touched = true;
        const QRect real = out->GetRealRc();
        if (og.left() < leftmost) {
            leftmost = og.left();
            fit.setLeft(hasArea && real.left() < area.left() ? area.left() : real.left());
        }
        if (og.right() > rightmost) {
            rightmost = og.right();
            fit.setRight(hasArea && real.right() > area.right() ? area.right() : real.right());
        }
        if (og.top() < topmost) {
            topmost = og.top();
            fit.setTop(hasArea && real.top() < area.top() ? area.top() : real.top());
        }
        if (og.bottom() > bottommost) {
            bottommost = og.bottom();
            fit.setBottom(hasArea && real.bottom() > area.bottom() ? area.bottom()
                                                                    : real.bottom());
        }
    }
    if (!touched)
        return;
    // A layer already fitted goes back to its earlier rectangle, or the area is set again when
    // that rectangle does not lie inside the area.
    if (fit != cell->GetRealRc()) {
        cell->SetRealRc(fit);
    } else {
        const QRect prev = cell->GetPrevRealRc();
        if (hasArea && !area.contains(prev))
            cell->SetAreaRealRc(area);
        else if (!prev.isEmpty()) // no earlier rectangle: stay (never restore to nothing)
            cell->SetRealRc(prev);
    }
    emit SigMouseMoveLayerCell(cell->GetIndex(), cell->GetRealRc(), true);
}

bool CellCanvas::DragStep(PicVideoCell *cell, QPoint pos)
{
    // MoveCell is given every cell, outputs then layers.
    cell->MoveCell(pos, m_outputs + m_layers);
    qCDebug(lcPaintCell, "frameGeomet444: ");
    return true;
}

bool CellCanvas::eventFilter(QObject *watched, QEvent *event)
{
    // Each filtered event resets the canvas cursor to an arrow; only the cells show resize or move
    // cursors.
    if (cursor().shape() != Qt::ArrowCursor)
        setCursor(Qt::ArrowCursor);
    auto *cell = qobject_cast<PicVideoCell *>(watched);
    if (!cell)
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *me = static_cast<QMouseEvent *>(event);
        // A press is consumed even when it is not the left button, so the cell itself never sees
        // presses.
        if (cell->rect().contains(me->pos()) && me->button() == Qt::LeftButton)
            pressCell(cell, me->pos());
        return true;
    }
    case QEvent::MouseMove: {
        const auto *me = static_cast<QMouseEvent *>(event);
        // A hit region exists only after a press, so movement drags only while a press is active;
        // otherwise the hover cursor is updated.
        if (cell->GetHitRegion() != PicVideoCell::kRegionNone) {
            if (!DragStep(cell, me->pos()))
                return false;
            m_moved = true;
        } else if (cell->rect().contains(me->pos())) {
            cell->SetHoverCursor(me->pos().x(), me->pos().y());
        } else {
            setCursor(Qt::ArrowCursor);
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        // Without a press region the release goes on to the cell.
        if (cell->GetHitRegion() == PicVideoCell::kRegionNone)
            return false;
        cell->ResetMoveState();
        if (m_moved) {
            m_moved = false;
            if (cell->IsOutput())
                EmitOutputMoved(cell);
            else
                emit SigMouseMoveLayerCell(cell->GetIndex(), cell->GetRealRc(), true);
        }
        return true;
    case QEvent::MouseButtonDblClick:
        // Outputs and fixed-size layers cannot be fitted; their double-clicks go on to the cell.
        if (cell->IsOutput() || cell->IsFixedSize())
            return false;
        fitToOutputs(cell);
        return true;
    default:
        return false;
    }
}

void CellCanvas::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // Only the part of the canvas being repainted is filled.
    p.fillRect(event->rect(), QColor(18, 18, 18));
    // The cells are painted with the canvas anyway. Asking them to repaint from here would
    // repaint the canvas under them again, for ever.
    if (!m_layerMode)
        return;
    // Open output areas lie under the layers as dashed outlines with their names.
    p.setFont(QFont(QString::fromLatin1(KavUi::kFontFamily), 12, 80));
    for (const PicVideoCell *out : qAsConst(m_outputs)) {
        if (!out->IsOn())
            continue;
        const QRect g = out->geometry();
        p.setPen(QPen(Qt::red, 1, Qt::DashLine));
        p.drawRect(g);
        p.setPen(QColor(239, 156, 0));
        // Each name is drawn at m_outputNameDrop pixels below the outline's top-left corner, 5
        // pixels in.
        p.drawText(g.topLeft() + QPoint(5, m_outputNameDrop), out->GetName());
    }
}

void CellCanvas::resizeEvent(QResizeEvent *event)
{
    event->ignore();
}

void CellCanvas::mousePressEvent(QMouseEvent *event)
{
    // Accepting keeps presses on the canvas background from reaching the parent.
    event->accept();
}

void CellCanvas::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void CellCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

bool CellCanvas::ReadInputDrop(const QDropEvent *event, int idCount, int typeCount,
                               int *inputId, int *inputType)
{
    // Entry and move events repeat while the pointer moves; only the drop itself is logged.
    const bool report = event->type() == QEvent::Drop;
    if (!DragPayload::acceptable(event, DragPayload::kInputFormat, kInputDropBytes))
        return false;
    QVector<qint32> fields;
    if (!DragPayload::readFields(
            event->mimeData()->data(QString::fromLatin1(DragPayload::kInputFormat)), 2, &fields))
        return false;
    // Both fields must fall within their counts. Example with idCount 16 and typeCount 4: (3,1) is
    // accepted, while (16,0) or (2,-1) is refused.
    if (fields[0] < 0 || fields[0] >= idCount || fields[1] < 0 || fields[1] >= typeCount) {
        if (report)
            qCWarning(lcPaintCell, "PaintCellCtrl: drop of input %d type %d refused", fields[0],
                      fields[1]);
        return false;
    }
    *inputId = fields[0];
    *inputType = fields[1];
    return true;
}

void CellCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    // Whether a drag is taken is decided by DropAcceptable alone.
    if (DropAcceptable(event))
        event->accept();
    else
        event->ignore();
}

void CellCanvas::dragMoveEvent(QDragMoveEvent *event)
{
    if (DropAcceptable(event)) {
        // The drop is shown as a move rather than a copy.
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CellCanvas::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->ignore();
}

} // namespace PaintCell
