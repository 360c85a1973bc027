#include "paintcellctrl.h"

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

// A priority value of 255 means "no priority".
constexpr int kNoPriority = 255;
// Bytes of an "INFO" payload the canvas reads: input index and input type.
constexpr int kInputDropBytes = 8;

} // namespace

PaintCellCtrl::PaintCellCtrl(QWidget *parent)
    : QWidget(parent)
{
    KavUi::init();
    SetFramelessStyle();
    setAcceptDrops(true);
}

PaintCellCtrl::~PaintCellCtrl() = default;

void PaintCellCtrl::SetFramelessStyle()
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
}

PicVideoCell *PaintCellCtrl::newCell(bool output)
{
    auto *cell = new PicVideoCell(this);
    cell->SetOutput(output);
    cell->SetScale(m_scaleX, m_scaleY);
    cell->installEventFilter(this);
    cell->setMinimumSize(kCellMinSize, kCellMinSize);
    cell->setMaximumSize(kCellMaxSize, kCellMaxSize);
    connect(cell, &PicVideoCell::SigCellOff, this, &PaintCellCtrl::On_SigCellOff);
    return cell;
}

void PaintCellCtrl::selectOnly(const QList<PicVideoCell *> &list, PicVideoCell *cell)
{
    for (PicVideoCell *c : list)
        c->SetSelected(c == cell);
}

int PaintCellCtrl::openCount(const QList<PicVideoCell *> &list)
{
    int n = 0;
    for (const PicVideoCell *c : list)
        n += c->IsOn() ? 1 : 0;
    return n;
}

void PaintCellCtrl::SetLayerCellInfo(QRect realRc, int idx, bool bOnOff, int inputId,
                                     int inputType, QString name, bool bSelect)
{
    if (idx < 0)
        return;
    if (bOnOff) {
        if (bSelect) {
            for (PicVideoCell *c : m_layers)
                c->SetSelected(false);
        }
        PicVideoCell *cell = nullptr;
        if (idx >= m_layers.size()) {
            // A new cell always takes the next index, whatever was asked for.
            idx = m_layers.size();
            cell = newCell(false);
            cell->SetRealRc(realRc);
            m_layers.append(cell);
        } else {
            cell = m_layers[idx];
            cell->SetOutput(false);
            // A rectangle outside the cell's area is replaced by the area's centre half.
            const QRect area = cell->GetAreaRealRc();
            if (!area.isEmpty()
                && (realRc.right() > area.right() || realRc.left() < area.left()
                    || realRc.top() < area.top() || realRc.bottom() > area.bottom())) {
                realRc = QRect(area.left() + area.width() / 4, area.top() + area.height() / 4,
                               area.width() / 2, area.height() / 2);
            }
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
        if (cell->IsSelected())
            emit SigClickCellEvent(inputId, inputType);
        update();
        return;
    }

    if (valid(m_layers, idx)) {
        PicVideoCell *cell = m_layers[idx];
        if (bSelect)
            cell->showClose();
        else
            cell->CloseCell();
        cell->SetSelected(false);
    }
    bool anySelected = false;
    for (const PicVideoCell *c : m_layers)
        anySelected = anySelected || c->IsSelected();
    if (!anySelected) {
        for (int i = 0; i < m_layers.size(); ++i) {
            PicVideoCell *c = m_layers[i];
            if (!c->IsOn())
                continue;
            c->SetSelected(true);
            emit SigClickLayerCell(i);
            emit SigClickCellEvent(c->GetInputId(), c->GetInputType());
            break;
        }
    }
    update();
}

void PaintCellCtrl::SetOutputCellInfo(QRect realRc, int idx, bool bOnOff, bool bSendSig)
{
    if (idx < 0)
        return;
    if (!bOnOff) {
        if (valid(m_outputs, idx))
            m_outputs[idx]->CloseCell();
        return;
    }
    for (PicVideoCell *c : m_outputs)
        c->SetSelected(false);
    if (idx >= m_outputs.size()) {
        idx = m_outputs.size();
        PicVideoCell *cell = newCell(true);
        if (realRc.isEmpty())
            realRc = QRect(0, 0, kDropWidth, kDropHeight);
        cell->SetRealRc(realRc);
        cell->SetOnOff(true);
        cell->SetIndex(idx);
        cell->SetName(QString::asprintf("%s%d", "Output", idx + 1));
        m_outputs.append(cell);
        // Not shown here: the canvas shows its open output cells in output mode.
        cell->SetSelected(true);
        emit SigClickOutputCell(idx);
    } else {
        PicVideoCell *cell = m_outputs[idx];
        cell->SetOutput(true);
        if (!realRc.isEmpty())
            cell->SetRealRc(realRc);
        cell->SetOnOff(true);
        cell->SetIndex(idx);
        cell->SetSelected(true);
        cell->show();
        cell->update();
    }
    if (bSendSig)
        emit SigOutputCellOnOff(idx, true);
}

void PaintCellCtrl::SetLayerMode()
{
    m_layerMode = true;
    for (PicVideoCell *c : m_outputs)
        c->hide();
    update();
}

void PaintCellCtrl::SetOutputMode()
{
    m_layerMode = false;
    for (PicVideoCell *c : m_outputs) {
        if (c->IsOn())
            c->show();
    }
}

void PaintCellCtrl::HideLayerCells()
{
    for (PicVideoCell *c : m_layers)
        c->hide();
}

void PaintCellCtrl::ShowLayerCells()
{
    for (PicVideoCell *c : m_layers) {
        if (c->IsOn())
            c->show();
    }
}

void PaintCellCtrl::SetScale(double scaleX, double scaleY)
{
    if (!IsUsableScale(scaleX) || !IsUsableScale(scaleY)) {
        qCWarning(lcPaintCell, "PaintCellCtrl: scale %g x %g refused", scaleX, scaleY);
        return;
    }
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    for (PicVideoCell *c : m_layers)
        c->SetScale(scaleX, scaleY);
    for (PicVideoCell *c : m_outputs)
        c->SetScale(scaleX, scaleY);
    update();
}

void PaintCellCtrl::SetLayerCellRealRc(QRect realRc, int idx)
{
    if (valid(m_layers, idx))
        m_layers[idx]->SetRealRc(realRc);
}

void PaintCellCtrl::SetOutputCellRealRc(QRect realRc, int idx)
{
    if (valid(m_outputs, idx))
        m_outputs[idx]->SetRealRc(realRc);
}

void PaintCellCtrl::SetLayerCellAreaRealRc(int idx, QRect areaRc)
{
    if (valid(m_layers, idx))
        m_layers[idx]->SetAreaRealRc(areaRc);
}

void PaintCellCtrl::SetLayerPriority(int idx, int priority)
{
    if (valid(m_layers, idx))
        m_layers[idx]->SetPriority(priority);
}

void PaintCellCtrl::FreshLayerPriority()
{
    if (m_layers.isEmpty())
        return;
    int top = 0;
    for (int i = 1; i < m_layers.size(); ++i) {
        if (m_layers[i]->GetPriority() > m_layers[top]->GetPriority())
            top = i;
    }
    m_layers[top]->raise();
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
    if (!valid(m_layers, idx))
        return;
    if (bRaise)
        m_layers[idx]->raise();
    else
        m_layers[idx]->lower();
}

void PaintCellCtrl::SetCellLocked(int idx, bool bLock, bool bOutput)
{
    const QList<PicVideoCell *> &list = bOutput ? m_outputs : m_layers;
    if (valid(list, idx))
        list[idx]->SetLocked(bLock);
}

void PaintCellCtrl::SetCellCloseHidden(int idx, bool bHide, bool bOutput)
{
    const QList<PicVideoCell *> &list = bOutput ? m_outputs : m_layers;
    if (!valid(list, idx))
        return;
    if (bHide)
        list[idx]->HideCloseBtn();
    else
        list[idx]->ShowCloseBtn();
}

void PaintCellCtrl::SetLayerCellFixedSize(int idx, bool bFixed)
{
    if (valid(m_layers, idx))
        m_layers[idx]->SetFixedSize(bFixed);
}

void PaintCellCtrl::SetLayerCellInfoText(int idx, QString text)
{
    if (valid(m_layers, idx))
        m_layers[idx]->SetInfoText(text);
}

PicVideoCell *PaintCellCtrl::GetSelectedCell() const
{
    for (PicVideoCell *c : m_layerMode ? m_layers : m_outputs) {
        if (c->IsSelected())
            return c;
    }
    return nullptr;
}

PicVideoCell *PaintCellCtrl::GetLayerCell(int idx) const
{
    return valid(m_layers, idx) ? m_layers[idx] : nullptr;
}

PicVideoCell *PaintCellCtrl::GetOutputCell(int idx) const
{
    return valid(m_outputs, idx) ? m_outputs[idx] : nullptr;
}

QRect PaintCellCtrl::GetOutputCellRealRc(int idx) const
{
    return valid(m_outputs, idx) ? m_outputs[idx]->GetRealRc() : QRect();
}

void PaintCellCtrl::EmitSelectedCell()
{
    // Indexed loops: a slot may open cells while we report.
    if (m_layerMode) {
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

void PaintCellCtrl::OnChangeCellInput(int id, int AreadId, bool, QString)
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

void PaintCellCtrl::On_ChangeInputSrcEvent(int idx, int id, int AreadId, bool, QString,
                                           bool SendCmd)
{
    if (!valid(m_layers, idx))
        return;
    PicVideoCell *c = m_layers[idx];
    c->SetName(m_namePrefix);
    c->SetInput(id, AreadId);
    c->update();
    if (SendCmd)
        emit SigLayerInputSrcChange(idx, id, AreadId);
}

void PaintCellCtrl::On_SigSelectOpCell(int idx)
{
    selectOnly(m_outputs, GetOutputCell(idx));
}

void PaintCellCtrl::On_SigSelectLayerCell(int idx)
{
    selectOnly(m_layers, GetLayerCell(idx));
    EmitSelectedCell();
}

void PaintCellCtrl::On_SigCellOff(int idx, bool isWnd)
{
    if (isWnd)
        emit SigOutputCellOnOff(idx, false);
    else
        emit SigLayerCellOnOff(idx, false);
}

void PaintCellCtrl::pressCell(PicVideoCell *cell, const QPoint &pos)
{
    cell->SetPressPos(pos.x(), pos.y());
    cell->SetCursorByPos(pos.x(), pos.y());
    m_moved = false;
    if (cell->IsOutput()) {
        selectOnly(m_outputs, cell);
        emit SigClickOutputCell(cell->GetIndex());
    } else {
        selectOnly(m_layers, cell);
        emit SigClickLayerCell(cell->GetIndex());
        emit SigClickCellEvent(cell->GetInputId(), cell->GetInputType());
    }
}

// First double-click: the layer takes the bounding box of the open output areas it touches
// (kept inside its area). Second: it returns to the rectangle it had before.
void PaintCellCtrl::fitToOutputs(PicVideoCell *cell)
{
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

bool PaintCellCtrl::eventFilter(QObject *watched, QEvent *event)
{
    if (cursor().shape() != Qt::ArrowCursor)
        setCursor(Qt::ArrowCursor);
    auto *cell = qobject_cast<PicVideoCell *>(watched);
    if (!cell)
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *me = static_cast<QMouseEvent *>(event);
        if (cell->rect().contains(me->pos()) && me->button() == Qt::LeftButton)
            pressCell(cell, me->pos());
        return true;
    }
    case QEvent::MouseMove: {
        const auto *me = static_cast<QMouseEvent *>(event);
        if (cell->GetHitRegion() != PicVideoCell::kRegionNone) {
            cell->MoveCell(me->pos(), m_outputs + m_layers);
            qCDebug(lcPaintCell, "frameGeomet444: ");
            m_moved = true;
        } else if (cell->rect().contains(me->pos())) {
            cell->SetHoverCursor(me->pos().x(), me->pos().y());
        } else {
            setCursor(Qt::ArrowCursor);
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (cell->GetHitRegion() == PicVideoCell::kRegionNone)
            return false;
        cell->ResetMoveState();
        if (m_moved) {
            m_moved = false;
            if (cell->IsOutput())
                emit SigMouseMoveOPCell(cell->GetIndex(), cell->GetRealRc());
            else
                emit SigMouseMoveLayerCell(cell->GetIndex(), cell->GetRealRc(), true);
        }
        return true;
    case QEvent::MouseButtonDblClick:
        if (cell->IsOutput() || cell->IsFixedSize())
            return false;
        fitToOutputs(cell);
        return true;
    default:
        return false;
    }
}

void PaintCellCtrl::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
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
        p.drawText(g.topLeft() + QPoint(5, 25), out->GetName());
    }
}

void PaintCellCtrl::resizeEvent(QResizeEvent *event)
{
    event->ignore();
}

// An input drop: the payload of a drag of this program, long enough, and naming an input
// index and type in range. Another program's bytes, or a short payload, mean nothing here.
bool PaintCellCtrl::readInputDrop(const QDropEvent *event, int *inputId, int *inputType)
{
    // Entry and move events repeat while the pointer moves; only the drop itself is logged.
    const bool report = event->type() == QEvent::Drop;
    if (!DragPayload::acceptable(event, DragPayload::kInputFormat, kInputDropBytes))
        return false;
    QVector<qint32> fields;
    if (!DragPayload::readFields(
            event->mimeData()->data(QString::fromLatin1(DragPayload::kInputFormat)), 2, &fields))
        return false;
    if (fields[0] < 0 || fields[0] >= kDropInputCount || fields[1] < 0
        || fields[1] >= kDropInputTypeCount) {
        if (report)
                qCWarning(lcPaintCell, "PaintCellCtrl: drop of input %d type %d refused",
                      fields[0], fields[1]);
        return false;
    }
    *inputId = fields[0];
    *inputType = fields[1];
    return true;
}

bool PaintCellCtrl::isOutputDrop(const QDropEvent *event)
{
    return DragPayload::acceptable(event, DragPayload::kOutputFormat, 0);
}

bool PaintCellCtrl::dropAcceptable(const QDropEvent *event) const
{
    int id = 0, type = 0;
    return readInputDrop(event, &id, &type) || isOutputDrop(event);
}

void PaintCellCtrl::dragEnterEvent(QDragEnterEvent *event)
{
    if (dropAcceptable(event))
        event->accept();
    else
        event->ignore();
}

void PaintCellCtrl::dragMoveEvent(QDragMoveEvent *event)
{
    if (dropAcceptable(event)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void PaintCellCtrl::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->ignore();
}

// The first closed cell below the maximum, else the next new index while below it; -1 when
// the maximum is reached.
int PaintCellCtrl::dropIndex(const QList<PicVideoCell *> &list, int maximum)
{
    if (openCount(list) >= maximum)
        return -1;
    for (int i = 0; i < maximum && i < list.size(); ++i) {
        if (!list[i]->IsOn())
            return i;
    }
    return list.size() < maximum ? list.size() : -1;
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
    const QPoint at = event->pos();
    const QRect rect(SaturatingTrunc(double(at.x()) * m_scaleX),
                     SaturatingTrunc(double(at.y()) * m_scaleY), kDropWidth, kDropHeight);
    if (input) {
        const int idx = dropIndex(m_layers, m_maxLayers);
        if (idx >= 0)
            SetLayerCellInfo(rect, idx, true, inputId, inputType, QStringLiteral("Layer"), true);
    } else {
        const int idx = dropIndex(m_outputs, m_maxOutputs);
        if (idx >= 0) {
            SetOutputCellInfo(rect, idx, true, true);
            // A new output area is not shown by SetOutputCellInfo; dropped in output mode,
            // the operator must see it.
            if (!m_layerMode && valid(m_outputs, idx) && m_outputs[idx]->IsOn())
                m_outputs[idx]->show();
        }
    }
    // Accepted also when the canvas is full: the drop was understood, it just opens nothing.
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

bool CellPriorityLess(PicVideoCell *a, PicVideoCell *b)
{
    return a && b && a->GetPriority() < b->GetPriority();
}

} // namespace PaintCell
