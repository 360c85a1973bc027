/*
 * Maps a rectangle of a larger real space to a grey frame inside a small dark widget, and back
 * again. SetBaseRealRc sets how many real units each widget pixel stands for on each axis.
 * SetRealRc clamps a real rectangle to the base and places the frame. The mouse handlers pick
 * which edge, corner or the inside a press takes, move the frame by the mouse deltas, and turn the
 * frame back into a real rectangle that is emitted on each move and on release. resizeEvent and
 * RefreshRealRc recompute the ratios and re-place the frame, so the frame follows the widget's
 * size.
 */
#include "resizeshowcomponent.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "widgetslog.h"

namespace {

// Half-up rounding of a single-precision product, as the device side expects.
int roundReal(float v)
{
    // For non-negative values, 95.5 becomes 96 and 95.4 becomes 95.
    return int(double(v) + 0.5);
}

} // namespace

ResizeShowComponent::ResizeShowComponent(QWidget *parent)
    : QWidget(parent)
{
    // A child frame drawn over the dark background that paintEvent fills. Its geometry is set by
    // resizeEvent and SetRealRc.
    m_frame = new QFrame(this);
    m_frame->setStyleSheet(QStringLiteral("background-color:rgb(166,166,166);border-radius:0px;"));
}

QRect ResizeShowComponent::FrameGeometry() const
{
    return m_frame->geometry();
}

void ResizeShowComponent::SetBaseRealRc(QRect base)
{
    // Example: a base 1920 wide in a widget 192 wide gives mRatoiH = 10 real units per pixel.
    m_baseRc = base;
    // Before the widget or the base has a size there is no meaningful ratio: keep the last.
    if (width() > 0 && base.width() > 0)
        mRatoiH = float(base.width()) / float(width());
    if (height() > 0 && base.height() > 0)
        mRatoiV = float(base.height()) / float(height());
    qCDebug(lcWidgets, "mRatoiH:%f,mRatoiV:%f", double(mRatoiH), double(mRatoiV));
}

void ResizeShowComponent::SetMinRealSize(float w, float h)
{
    // Converts a real minimum to widget pixels with the current ratios, so call it after
    // SetBaseRealRc. 64 real units at ratio 10 gives a 6.4-pixel minimum.
    m_minW = w / mRatoiH;
    m_minH = h / mRatoiV;
}

void ResizeShowComponent::SetRealRc(QRect r)
{
    // An invalid base means no clamping; the rectangle is then used as given.
    if (m_baseRc.isValid()) {
        if (r.right() > m_baseRc.right())
            r.setRight(m_baseRc.right());
        if (r.left() < m_baseRc.left())
            r.setLeft(m_baseRc.left());
        if (r.bottom() > m_baseRc.bottom())
            r.setBottom(m_baseRc.bottom());
        if (r.top() < m_baseRc.top())
            r.setTop(m_baseRc.top());
    }
    mRealRc = r;
    // Real to widget: a left of 960 at ratio 10 gives 96. Each value is rounded half-up.
    m_frame->setGeometry(roundReal(r.left() / mRatoiH), roundReal(r.top() / mRatoiV),
                         roundReal(r.width() / mRatoiH), roundReal(r.height() / mRatoiV));
}

QRect ResizeShowComponent::GetSideRect(LineType_Resize type)
{
    const QRect g = m_frame->geometry();
    const int L = g.left(), T = g.top(), R = g.right(), B = g.bottom();
    const int W = g.width(), H = g.height();
    qCDebug(lcWidgets, "mlastPnt-X:%d,Y:%dthRect-SRC:  pleft:%d,ptop:%d,pright:%d,pbottom:%d",
            m_lastX, m_lastY, L, T, R, B);
    QRect r;
    // Each hit zone is a 5-pixel band inside the frame. Sides and the inside leave out the corners
    // by 5 pixels at each end. In a frame 8 wide, W - 10 = -2, so the top, bottom and inside zones
    // are invalid and a press cannot hit them.
    switch (type) {
    case LT_TopLeft: r = QRect(L, T, 5, 5); break;
    case LT_BottomLeft: r = QRect(L, B - 5, 5, 5); break;
    case LT_TopRight: r = QRect(R - 5, T, 5, 5); break;
    case LT_BottomRight: r = QRect(R - 5, B - 5, 5, 5); break;
    case LT_Left: r = QRect(L, T + 5, 5, H - 10); break;
    case LT_Top: r = QRect(L + 5, T, W - 10, 5); break;
    case LT_Right: r = QRect(R - 5, T + 5, 5, H - 10); break;
    case LT_Bottom: r = QRect(L + 5, B - 5, W - 10, 5); break;
    case LT_Inside: r = QRect(L + 5, T + 5, W - 10, H - 10); break;
    case LT_None: r = QRect(0, 0, 0, 0); break;
    }
    qCDebug(lcWidgets, "End mlastPnt-X:%d,Y:%d rect-SRC:  pleft:%d,ptop:%d,pright:%d,pbottom:%d",
            m_lastX, m_lastY, r.left(), r.top(), r.right(), r.bottom());
    return r;
}

void ResizeShowComponent::SetLastPoint(int x, int y)
{
    m_lastX = x;
    m_lastY = y;
}

void ResizeShowComponent::RefreshRealRc()
{
    // Recomputes the ratios from the stored base, then re-places the frame for the stored real
    // rectangle.
    SetBaseRealRc(m_baseRc);
    SetRealRc(mRealRc);
}

void ResizeShowComponent::ResizeComponent(QPoint pt)
{
    const int dx = pt.x() - m_lastX;
    const int dy = pt.y() - m_lastY;
    const QRect g = m_frame->geometry();
    int L = g.left(), T = g.top(), R = g.right(), B = g.bottom();
    // The last point is updated before the early return, so the next delta is measured from this
    // position.
    m_lastX = pt.x();
    m_lastY = pt.y();
    const QRect A(0, 0, width(), height());
    qCDebug(lcWidgets) << "frameGeomet11111111: " << g;
    qCDebug(lcWidgets, "frameGeometry-SRC:  pleft:%d,ptop:%d,pright:%d,pbottom:%d", L, T, R, B);
    if (m_region == LT_None)
        return;

    // A frame is at least one pixel, whatever minimum the page set.
    const float minW = std::max(m_minW, 1.0f);
    const float minH = std::max(m_minH, 1.0f);
    const int r = m_region;
    // Left and top edges: the minimum size wins over the dragged edge, but where that would put
    // the edge past the widget's border (a negative position for the device) the edge stays at
    // the border and the opposite edge is pushed instead. Right and bottom edges: the border wins.
    if (r == LT_TopLeft || r == LT_BottomLeft || r == LT_Left) {
        // Example: with R = 100 and minW = 6.4, dragging L to 98 leaves only 2 pixels, so L =
        // int(100 - 6.4 + 1) = 94.
        L = std::max(L + dx, A.left());
        if (minW > R - L)
            L = int(R - minW + 1);
        if (L < A.left()) {
            L = A.left();
            R = std::max(R, std::min(int(L + minW - 1), A.right()));
        }
    }
    if (r == LT_TopLeft || r == LT_TopRight || r == LT_Top) {
        T = std::max(T + dy, A.top());
        if (minH > B - T)
            T = int(B - minH + 1);
        if (T < A.top()) {
            T = A.top();
            B = std::max(B, std::min(int(T + minH - 1), A.bottom()));
        }
    }
    if (r == LT_TopRight || r == LT_BottomRight || r == LT_Right) {
        // The right edge is clamped to the widget last, so near the border the frame can end up
        // narrower than the minimum.
        R = R + dx;
        if (minW > R - L)
            R = int(L + minW - 1);
        R = std::min(R, A.right());
    }
    if (r == LT_BottomLeft || r == LT_BottomRight || r == LT_Bottom) {
        B = B + dy;
        if (minH > B - T)
            B = int(T + minH - 1);
        B = std::min(B, A.bottom());
    }

    // Frame to real. Side drags recompute only their own axis and keep the other axis from
    // mRealRc, so rounding does not shift it. With L = 94, R = 100 and a ratio of 10, X = 940 and
    // W = 70.
    const float rH = mRatoiH, rV = mRatoiV;
    int X = mRealRc.x(), Y = mRealRc.y(), W = mRealRc.width(), H = mRealRc.height();
    switch (m_region) {
    case LT_TopLeft:
    case LT_BottomLeft:
    case LT_TopRight:
    case LT_BottomRight:
        X = roundReal(L * rH);
        Y = roundReal(T * rV);
        W = roundReal((R - L + 1) * rH);
        H = roundReal((B - T + 1) * rV);
        break;
    case LT_Left:
    case LT_Right:
        X = roundReal(L * rH);
        W = roundReal((R - L + 1) * rH);
        break;
    case LT_Top:
    case LT_Bottom:
        Y = roundReal(T * rV);
        H = roundReal((B - T + 1) * rV);
        break;
    case LT_Inside: {
        // The inside drag keeps the frame's size. At the left or top border the real position
        // snaps to the base's edge. At the right or bottom border, X = base right - W + 1, so the
        // real rectangle ends exactly at the base's edge.
        const int Wf = g.width(), Hf = g.height();
        L += dx;
        T += dy;
        X = roundReal(L * rH);
        Y = roundReal(T * rV);
        if (L <= A.left()) {
            L = A.left();
            R = L + Wf - 1;
            X = m_baseRc.left();
        } else {
            R += dx;
            if (R >= A.right()) {
                R = A.right();
                L = R - Wf + 1;
                X = m_baseRc.right() - W + 1;
                if (L <= A.left()) {
                    L = A.left();
                    X = m_baseRc.left();
                }
            }
        }
        if (T <= A.top()) {
            T = A.top();
            B = T + Hf - 1;
            Y = m_baseRc.top();
        } else {
            B += dy;
            if (B >= A.bottom()) {
                B = A.bottom();
                T = B - Hf + 1;
                Y = m_baseRc.bottom() - H + 1;
                if (T <= A.top()) {
                    T = A.top();
                    Y = m_baseRc.top();
                }
            }
        }
        break;
    }
    default:
        return;
    }
    // Never a negative position or an empty rectangle for the device.
    X = std::max(X, 0);
    Y = std::max(Y, 0);
    W = std::max(W, 1);
    H = std::max(H, 1);

    m_frame->setGeometry(L, T, R - L + 1, B - T + 1);
    qCDebug(lcWidgets, "Geometry-SRC:  pleft:%d,ptop:%d,pright:%d,pbottom:%d", L, T, R, B);
    mRealRc = QRect(X, Y, W, H);
    emit SigRealSize(mRealRc, false);
    qCDebug(lcWidgets, "mRealRc-SRC:  pleft:%d,ptop:%d,width:%d,height:%d", X, Y, W, H);
}

void ResizeShowComponent::mousePressEvent(QMouseEvent *event)
{
    qCDebug(lcWidgets) << "MouseButtonPress";
    const QPoint p = event->pos();
    SetLastPoint(p.x(), p.y());
    m_region = LT_None;
    // The zones are tested in enum order and the first match wins. Zones with invalid rectangles
    // are skipped.
    for (int t = LT_TopLeft; t <= LT_Inside; ++t) {
        const QRect r = GetSideRect(LineType_Resize(t));
        if (r.isValid() && r.contains(p)) {
            m_region = LineType_Resize(t);
            break;
        }
    }
    switch (m_region) {
    case LT_TopLeft:
    case LT_BottomRight: setCursor(Qt::SizeFDiagCursor); break;
    case LT_BottomLeft:
    case LT_TopRight: setCursor(Qt::SizeBDiagCursor); break;
    case LT_Left:
    case LT_Right: setCursor(Qt::SizeHorCursor); break;
    case LT_Top:
    case LT_Bottom: setCursor(Qt::SizeVerCursor); break;
    case LT_Inside: setCursor(Qt::DragMoveCursor); break;
    case LT_None: break;
    }
}

void ResizeShowComponent::mouseMoveEvent(QMouseEvent *event)
{
    ResizeComponent(event->pos());
    qCDebug(lcWidgets) << "mouseMoveEvent";
}

void ResizeShowComponent::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    m_region = LT_None;
    setCursor(Qt::ArrowCursor);
    // Reports the final rectangle with the flag set, unlike the moves, which send false.
    emit SigRealSize(mRealRc, true);
    qCDebug(lcWidgets) << "mouseReleaseEvent";
}

void ResizeShowComponent::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter p(this);
    p.fillRect(rect(), QColor(16, 16, 16));
}

void ResizeShowComponent::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The frame is first set to the whole widget, then the ratios are recomputed for the new size
    // and the frame is placed again from the stored real rectangle.
    m_frame->setGeometry(rect());
    SetBaseRealRc(m_baseRc);
    SetRealRc(mRealRc);
}
