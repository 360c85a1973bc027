#include "picvideocell.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

#include "canvasgeometry.h"
#include "kavui.h"
#include "paintcelllog.h"

namespace PaintCell {

namespace {

// Cursor shape of each hit region 0..8.
const Qt::CursorShape kRegionCursor[PicVideoCell::kRegionCount] = {
    Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor,
    Qt::SizeHorCursor,   Qt::SizeVerCursor,   Qt::SizeHorCursor,   Qt::SizeVerCursor,
    Qt::DragMoveCursor};

// Real to canvas, one coordinate: the quotient in single precision plus one half, rounded to
// single precision, truncated.
int realToCanvas(int real, double scale)
{
    const float sum = float(real) / float(scale) + 0.5f;
    return SaturatingTrunc(double(sum));
}

// Position (left or top) real to canvas: 0 at and below 1, in real or canvas pixels.
int realPosToCanvas(int real, double scale)
{
    if (real <= 1)
        return 0;
    const float sum = float(real) / float(scale) + 0.5f;
    if (sum <= 1.0f)
        return 0;
    return SaturatingTrunc(double(sum));
}

int canvasPosToReal(int canvas, double scale)
{
    if (canvas <= 1)
        return 0;
    const int v = SaturatingTrunc(double(canvas) * scale);
    return v < 0 ? 0 : v;
}

// Regions that resize (all but the body).
bool regionMovesEdges(int region)
{
    return region >= 0 && region < PicVideoCell::kRegionBody;
}

} // namespace

PicVideoCell::PicVideoCell(QWidget *parent)
    : QWidget(parent)
{
    KavUi::init();
    setAttribute(Qt::WA_MouseTracking);
    m_closeBtn = new QPushButton(this);
    // The platform styles' close pixmaps are drawn for light dialogs and vanish on the grey
    // and orange cells; the console's own picture reads on both.
    m_closeBtn->setIcon(QIcon(QStringLiteral(":/res/Image/CellClose.png")));
    m_closeBtn->setIconSize(QSize(16, 16));
    m_closeBtn->setStyleSheet(QStringLiteral("background-color:transparent;"));
    m_closeBtn->setMaximumSize(16, 16);
    auto *layout = new QHBoxLayout(this);
    // The canvas sets the cell's size from its real rectangle; the layout only places the
    // button and must not impose a minimum size of its own.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_closeBtn, 0, Qt::AlignRight | Qt::AlignTop);
    connect(m_closeBtn, &QPushButton::clicked, this, &PicVideoCell::showClose);
    m_font = QFont(QString::fromLatin1(KavUi::kFontFamily), 12, 75);
}

PicVideoCell::~PicVideoCell() = default;

void PicVideoCell::SetName(QString name)
{
    m_name = name;
    m_titled = false;
    m_titleInput.clear();
}

void PicVideoCell::SetLayerTitle(const QString &inputName)
{
    m_titled = true;
    m_titleInput = inputName;
    m_name = layerTitle();
    update();
}

QString PicVideoCell::layerTitle() const
{
    // Kept a QString throughout: no 8-bit conversion mangles a translated word.
    return tr("Layer") + QStringLiteral(" %1: ").arg(qint64(m_index) + 1) + m_titleInput;
}

void PicVideoCell::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && m_titled) {
        m_name = layerTitle();
        update();
    }
    QWidget::changeEvent(event);
}

void PicVideoCell::MapRealToWidget(QRect realRc, QRect *widgetRc) const
{
    const int x = realPosToCanvas(realRc.left(), m_scaleX);
    const int y = realPosToCanvas(realRc.top(), m_scaleY);
    const int w = realToCanvas(realRc.width(), m_scaleX);
    const int h = realToCanvas(realRc.height(), m_scaleY);
    *widgetRc = QRect(x, y, w, h).normalized();
}

void PicVideoCell::MapWidgetToReal(QRect widgetRc, QRect *realRc) const
{
    *realRc = QRect(canvasPosToReal(widgetRc.left(), m_scaleX),
                    canvasPosToReal(widgetRc.top(), m_scaleY),
                    SaturatingTrunc(double(widgetRc.width()) * m_scaleX),
                    SaturatingTrunc(double(widgetRc.height()) * m_scaleY));
}

void PicVideoCell::SetRealRc(QRect realRc)
{
    if (realRc != m_realRc)
        m_prevRealRc = m_realRc;
    m_realRc = realRc;
    QRect g;
    MapRealToWidget(m_realRc, &g);
    setGeometry(g);
}

void PicVideoCell::SetAreaRealRc(QRect areaRc)
{
    m_areaRealRc = areaRc;
    MapRealToWidget(areaRc, &m_areaWidgetRc);
}

void PicVideoCell::SetScale(double scaleX, double scaleY)
{
    if (!IsUsableScale(scaleX) || !IsUsableScale(scaleY)) {
        qCWarning(lcPaintCell, "PicVideoCell: scale %g x %g refused", scaleX, scaleY);
        return;
    }
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    MapRealToWidget(m_areaRealRc, &m_areaWidgetRc);
    QRect g;
    MapRealToWidget(m_realRc, &g);
    setGeometry(g);
}

void PicVideoCell::GetScale(double *scaleX, double *scaleY) const
{
    *scaleX = m_scaleX;
    *scaleY = m_scaleY;
}

void PicVideoCell::SetInfoText(QString text)
{
    m_infoText = text;
    update();
}

void PicVideoCell::SetSelected(bool bSelected)
{
    m_selected = bSelected;
    update();
}

void PicVideoCell::SetLocked(bool bLock)
{
    m_locked = bLock;
    m_closeBtn->setVisible(!bLock);
}

void PicVideoCell::SetInput(int inputId, int inputType)
{
    m_inputId = inputId;
    m_inputType = inputType;
}

void PicVideoCell::SetPressPos(int x, int y)
{
    m_pressX = x;
    m_pressY = y;
}

void PicVideoCell::HideCloseBtn()
{
    m_closeBtn->hide();
}

void PicVideoCell::ShowCloseBtn()
{
    m_closeBtn->show();
}

QRect PicVideoCell::GetRegionRect(int region) const
{
    const int r = width() - 1;
    const int b = height() - 1;
    switch (region) {
    case 0: return QRect(0, 0, 15, 15);
    case 1: return QRect(0, b - 15, 15, b);
    case 2: return QRect(r - 15, 0, r, 15);
    case 3: return QRect(r - 15, b - 15, r, b);
    case 4: return QRect(0, 5, 15, b - 15);
    case 5: return QRect(15, 0, r - 15, 15);
    case 6: return QRect(r - 15, 15, r, b - 15);
    case 7: return QRect(15, b - 15, r - 15, b);
    case 8: return QRect(15, 15, r - 15, b + 15);
    default: return QRect();
    }
}

int PicVideoCell::RegionAt(int x, int y) const
{
    for (int region = 0; region < kRegionCount; ++region) {
        const QRect rc = GetRegionRect(region);
        if (rc.isValid() && rc.contains(x, y))
            return region;
    }
    return kRegionNone;
}

void PicVideoCell::SetCursorByPos(int x, int y)
{
    m_region = RegionAt(x, y);
    if (m_region == kRegionNone)
        return;
    if (m_locked || (m_fixedSize && regionMovesEdges(m_region))) {
        m_region = kRegionNone;
        return;
    }
    setCursor(kRegionCursor[m_region]);
}

void PicVideoCell::SetHoverCursor(int x, int y)
{
    const int region = RegionAt(x, y);
    if (region == kRegionNone || m_locked || (m_fixedSize && regionMovesEdges(region)))
        return;
    setCursor(kRegionCursor[region]);
}

void PicVideoCell::SetCursorByGlobalPos()
{
    // The frame geometry is in the parent's coordinates; compare the pointer there too.
    const QPoint global = QCursor::pos();
    const QPoint p = parentWidget() ? parentWidget()->mapFromGlobal(global) : global;
    const QRect fg = frameGeometry();
    constexpr int kNear = 14;
    const bool nearL = qAbs(p.x() - fg.left()) <= kNear;
    const bool nearR = qAbs(p.x() - fg.right()) <= kNear;
    const bool nearT = qAbs(p.y() - fg.top()) <= kNear;
    const bool nearB = qAbs(p.y() - fg.bottom()) <= kNear;
    if (nearT)
        m_region = nearL ? 0 : (!nearR ? 5 : 2);
    else if (nearB)
        m_region = nearL ? 1 : (!nearR ? 7 : 3);
    else
        m_region = nearL ? 4 : (!nearR ? kRegionNone : 6);
    setCursor(m_region == kRegionNone ? Qt::ArrowCursor : kRegionCursor[m_region]);
}

// One axis of a drag step: the edges lo..hi (inclusive) of the frame geometry, kept at or
// after `min` and, when `limited`, at or before `max`.
struct PicVideoCell::DragAxis
{
    int lo, hi;
    int min, max;
    bool limited;

    // The leading edge (left, top): never before min, never closer than 2 to the other edge.
    void lead(int d)
    {
        lo += d;
        if (lo < min)
            lo = min;
        if (hi - lo < 2)
            lo = hi - 1;
    }
    // The trailing edge (right, bottom): the minimum size first, then the limit.
    void trail(int d)
    {
        hi += d;
        if (hi - lo < 2)
            hi = lo + 1;
        if (limited && hi > max)
            hi = max;
    }
    // Both edges, keeping the size while there is room for it.
    void shift(int d)
    {
        const int size = hi - lo + 1;
        lo += d;
        if (lo < min) {
            lo = min;
            hi = lo + size - 1;
        } else {
            hi += d;
            if (limited && hi > max) {
                hi = max;
                lo = qMax(hi - size + 1, min);
            }
        }
    }
};

namespace {

// Which coordinates of the press position follow the pointer after a step, by region: the
// right and bottom edges move away from the cell's origin, the others carry it along.
enum : unsigned { kFollowX = 1, kFollowY = 2 };
const unsigned kPressFollows[PicVideoCell::kRegionCount] = {
    0, kFollowY, kFollowX, kFollowX | kFollowY, 0, 0, kFollowX | kFollowY,
    kFollowX | kFollowY, 0};

} // namespace

void PicVideoCell::followPointer(QPoint pos)
{
    const unsigned follows = kPressFollows[m_region];
    if (follows & kFollowX)
        m_pressX = pos.x();
    if (follows & kFollowY)
        m_pressY = pos.y();
}

QRect PicVideoCell::movedEdges(int dx, int dy) const
{
    const QRect fg = frameGeometry();
    int L = fg.left(), T = fg.top(), R = fg.right(), B = fg.bottom();
    const unsigned edges = RegionEdges(m_region);
    L += edges & kEdgeL ? dx : 0;
    R += edges & kEdgeR ? dx : 0;
    T += edges & kEdgeT ? dy : 0;
    B += edges & kEdgeB ? dy : 0;
    return QRect(QPoint(L, T), QPoint(R, B));
}

void PicVideoCell::MoveCell(QPoint pos, const QList<PicVideoCell *> &cells)
{
    if (m_region < 0 || m_region >= kRegionCount)
        return;
    const int dx = pos.x() - m_pressX;
    const int dy = pos.y() - m_pressY;
    const QRect fg = frameGeometry();
    qCDebug(lcPaintCell, "frameGeometry-SRC:  pleft:%d,ptop:%d,pright:%d,pbottom:%d",
            fg.left(), fg.top(), fg.right(), fg.bottom());
    // The left and top limits always apply (an empty area starts at 0); the right and bottom
    // ones only with an area and without leave to pass it.
    const QRect A = m_areaWidgetRc;
    const bool limited = !A.isEmpty() && !m_overArea;
    DragAxis x{fg.left(), fg.right(), A.left(), A.right(), limited};
    DragAxis y{fg.top(), fg.bottom(), A.top(), A.bottom(), limited};
    if (m_region == kRegionBody) {
        x.shift(dx);
        y.shift(dy);
    } else {
        const unsigned edges = RegionEdges(m_region);
        if (edges & kEdgeL)
            x.lead(dx);
        if (edges & kEdgeT)
            y.lead(dy);
        if (edges & kEdgeR)
            x.trail(dx);
        if (edges & kEdgeB)
            y.trail(dy);
    }
    followPointer(pos);
    QRect nr(QPoint(x.lo, y.lo), QPoint(x.hi, y.hi));

    m_snapState = kSnapNone;
    for (PicVideoCell *other : cells) {
        if (!other || other == this || !other->IsOn())
            continue;
        QRect og = other->geometry();
        if (SnapToCell(other, &nr, &og)) {
            setGeometry(nr);
            update();
            return;
        }
    }

    QRect rr;
    MapWidgetToReal(nr, &rr);
    if (m_region == kRegionBody)
        rr.setSize(m_realRc.size()); // a move never changes the real size
    if (rr != m_realRc)
        m_prevRealRc = m_realRc;
    m_realRc = rr;
    setGeometry(nr);
    update();
}

void PicVideoCell::MoveCell(QPoint pos)
{
    if (m_region < 0 || m_region >= kRegionCount)
        return;
    const QRect fg = frameGeometry();
    qCDebug(lcPaintCell, "frameGeometry-SRC:  pleft:%d,ptop:%d,pright:%d,pbottom:%d",
            fg.left(), fg.top(), fg.right(), fg.bottom());
    const QRect moved = movedEdges(pos.x() - m_pressX, pos.y() - m_pressY);
    followPointer(pos);
    setGeometry(moved);
}

void PicVideoCell::ResizeByDelta(int dx, int dy)
{
    if (m_region < 0 || m_region >= kRegionCount)
        return;
    setGeometry(movedEdges(dx, dy));
}

void PicVideoCell::ResetMoveState()
{
    m_snapState = kSnapNone;
    m_region = kRegionNone;
    setCursor(Qt::ArrowCursor);
    update();
}

void PicVideoCell::showClose()
{
    close();
    m_on = false;
    emit SigCellOff(m_index, m_output);
}

void PicVideoCell::CloseCell()
{
    close();
    m_on = false;
}

void PicVideoCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_selected) {
        p.fillRect(rect(), QColor(231, 135, 0));
        p.setPen(QPen(QColor(255, 0, 0), 2, Qt::DashLine));
    } else {
        p.fillRect(rect(), QColor(128, 128, 128));
        p.setPen(QPen(QColor(192, 230, 192), 2, Qt::SolidLine));
    }
    p.drawRect(1, 1, width() - 2, height() - 2);

    p.setPen(m_selected ? QColor(10, 10, 10) : QColor(16, 16, 16));
    QFont font = m_font;
    font.setPointSize(12);
    p.setFont(font);
    p.drawText(5, 30, m_name);
    int y = 30;
    if (!m_infoText.isEmpty()) {
        p.drawText(5, 50, m_infoText);
        y = 50;
    }
    font.setPointSize(10);
    p.setFont(font);
    p.drawText(5, y + 20, QString::asprintf("Pos:[%d,%d]", m_realRc.left(), m_realRc.top()));
    p.drawText(5, y + 40,
               QString::asprintf("Size:[%d,%d]", m_realRc.width(), m_realRc.height()));

    p.setPen(QPen(QColor(0, 255, 0), 2, Qt::SolidLine));
    const QRect r = rect();
    auto mark = [&p](QPoint corner, int sx, int sy) {
        p.drawRect(QRectF(corner, QSizeF(20 * sx, 20 * sy)).normalized());
    };
    switch (m_snapState) {
    case 0: p.drawLine(r.bottomLeft(), r.topLeft()); break;
    case 1: p.drawLine(r.topRight(), r.topLeft()); break;
    case 2: p.drawLine(r.bottomRight(), r.topRight()); break;
    case 3: p.drawLine(r.bottomRight(), r.bottomLeft()); break;
    case 5: mark(r.topLeft(), 1, 1); break;
    case 6: mark(r.bottomLeft(), 1, -1); break;
    case 7: mark(r.topRight(), -1, 1); break;
    case 8: mark(r.bottomRight(), -1, -1); break;
    default: break;
    }
}

} // namespace PaintCell
