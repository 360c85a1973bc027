#include "shadowwindow.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QImage>
#include <QLayout>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>

#include <algorithm>

#include "kavui.h"

namespace {
constexpr Qt::WindowFlags kKeptFlags = Qt::FramelessWindowHint | Qt::WindowSystemMenuHint
    | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
constexpr int kMargin = 5;   // the shadow band around the content
constexpr int kRadius = 3;   // corner radius of the shadow and content widgets' style sheets

// A source whose four edge bands, k pixels deep, are the same all along their length (a plain
// rectangle, rounded or not): its shadow can be made from its corners alone.
bool EdgesAreUniform(const QImage &image, int k)
{
    const int w = image.width();
    const int h = image.height();
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (y < k || y >= h - k) {
            // A top or bottom band: every pixel between the corners as the first one.
            for (int x = k + 1; x < w - k; ++x) {
                if (line[x] != line[k])
                    return false;
            }
        } else {
            // A left or right band: as the row at the band's start.
            const auto *first = reinterpret_cast<const QRgb *>(image.constScanLine(k));
            for (int x = 0; x < k; ++x) {
                if (line[x] != first[x] || line[w - 1 - x] != first[w - 1 - x])
                    return false;
            }
        }
    }
    return true;
}

// The drop shadow of the white shadow widget, drawn only where the content widget does not
// cover it: in the band around it and in its rounded corners.
//
// Qt draws a widget that carries a graphics effect over the bounding rectangle of the area
// being repainted, but the widgets above it only over that area itself. When the area is not
// one rectangle (two widgets far apart updated in the same pass: a button losing its hover and
// a list below it), the white would cover whatever lies in the gaps between them and stay
// there until those widgets happen to repaint.
//
// The shadow widget lies under the whole content, which is rounded and so not opaque: Qt
// paints what lies under it first, and a repaint anywhere in the window, a text cursor's blink
// too, asks this effect to draw. A widget's effect can draw only from its whole source rendered
// again (Qt keeps the source of a graphics item from one paint to the next, never a widget's),
// so each blink rendered, converted and scanned a window-sized pixmap. The effect therefore
// draws nothing, and renders nothing, when the area being repainted holds none of the shadow,
// and otherwise draws from a shadow made again only when what it depends on changes: the
// source's size and place on the device, its style, palette, enabled and active state, the
// effect's colour and blur.
//
// The shadow itself is made from the source's four corners: the blurred band along a straight
// edge is the same all along it, so the corners put together are blurred once and drawn with
// their edges stretched to the window's size. A source it cannot be made from (other edges,
// another pixel ratio, an offset) takes Qt's own drawing.
class ContentClippedShadow : public QGraphicsDropShadowEffect
{
public:
    explicit ContentClippedShadow(QWidget *source)
        : QGraphicsDropShadowEffect(source)
    {
        source->installEventFilter(this);
    }

    // Device pixels of the source taken at each corner: the blur reaches far less than this
    // into the content, so the middle of each edge in the corners' shadow is the window's.
    static constexpr int kCorner = 48;

protected:
    void draw(QPainter *painter) override
    {
        // The source is the shadow widget, which lies exactly under the content widget.
        const QRect under = sourceBoundingRect(Qt::LogicalCoordinates).toAlignedRect();
        const QRegion covered = QRegion(under.adjusted(kRadius, 0, -kRadius, 0))
            + QRegion(under.adjusted(0, kRadius, 0, -kRadius));
        const QRegion shown = QRegion(boundingRect().toAlignedRect()) - covered;
        // The area being repainted, in device pixels (none set: all of it). A repaint inside the
        // content leaves the shadow as it is.
        const QRegion area = painter->paintEngine() ? painter->paintEngine()->systemClip() : QRegion();
        if (!area.isEmpty() && !area.intersects(painter->deviceTransform().map(shown)))
            return;
        painter->save();
        painter->setClipRegion(shown, Qt::IntersectClip);
        if (!drawFromCorners(painter))
            QGraphicsDropShadowEffect::draw(painter);
        painter->restore();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Polish:
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
        case QEvent::EnabledChange:
        case QEvent::WindowActivate:   // a style sheet may select on the active state
        case QEvent::WindowDeactivate:
            m_made.valid = false;
            break;
        default:
            break;
        }
        return QGraphicsDropShadowEffect::eventFilter(watched, event);
    }

private:
    // What a shadow was made for, beside the source's look (which the events above watch).
    struct Made {
        bool valid = false;
        QTransform transform;   // the source's place on the device
        QSize device;           // the device, which cuts the source's padding at its edges
        qreal pixelRatio = 0;
        QRectF source;
        qreal radius = 0;
        QColor colour;
        QPointF offset;

        bool operator!=(const Made &o) const
        {
            return valid != o.valid || transform != o.transform || device != o.device
                || pixelRatio != o.pixelRatio || source != o.source || radius != o.radius
                || colour != o.colour || offset != o.offset;
        }
    };

    Made madeFor(const QPainter *painter) const
    {
        Made m;
        m.valid = true;
        m.transform = painter->deviceTransform();
        if (const QPaintDevice *device = painter->device()) {
            m.device = QSize(device->width(), device->height());
            m.pixelRatio = device->devicePixelRatioF();
        }
        m.source = sourceBoundingRect(Qt::LogicalCoordinates);
        m.radius = blurRadius();
        m.colour = color();
        m.offset = offset();
        return m;
    }

    bool drawFromCorners(QPainter *painter)
    {
        const Made now = madeFor(painter);
        if (now != m_made) {
            m_made = now;
            m_fromCorners = makeFromSource();
        }
        if (m_fromCorners)
            drawMade(painter);
        return m_fromCorners;
    }

    // Takes the source's corners and, when they changed, blurs them again; false when the
    // shadow cannot be made from them.
    bool makeFromSource()
    {
        if (!offset().isNull() || blurRadius() <= 0)
            return false;
        // The source with its padding, cut at the window's edges as Qt's own drawing has it.
        QPoint at;
        const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &at, PadToEffectiveBoundingRect);
        const int k = kCorner;
        if (pixmap.isNull() || pixmap.devicePixelRatioF() != 1.0 || pixmap.width() <= 2 * k
            || pixmap.height() <= 2 * k)
            return false;
        const QImage source = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (!EdgesAreUniform(source, k))
            return false;
        const int w = source.width();
        const int h = source.height();
        // Qt blurs at half size: the right and bottom corners keep the parity of their place
        // in the source, so that the halving meets the same pixel pairs.
        const int kr = k + ((w - 2 * k) & 1);
        const int kb = k + ((h - 2 * k) & 1);
        QImage corners(k + kr, k + kb, QImage::Format_ARGB32_Premultiplied);
        corners.fill(Qt::transparent);
        {
            QPainter p(&corners);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(QPoint(0, 0), source, QRect(0, 0, k, k));
            p.drawImage(QPoint(k, 0), source, QRect(w - kr, 0, kr, k));
            p.drawImage(QPoint(0, k), source, QRect(0, h - kb, k, kb));
            p.drawImage(QPoint(k, k), source, QRect(w - kr, h - kb, kr, kb));
        }
        if (m_shadow.isNull() || corners != m_corners || blurRadius() != m_madeRadius
            || color() != m_madeColor) {
            m_corners = corners;
            m_madeRadius = blurRadius();
            m_madeColor = color();
            makeShadow();
        }
        m_at = at;
        m_sourceSize = QSize(w, h);
        return true;
    }

    // Each quarter of the corners' shadow goes to its corner of the source's place; the
    // column and the row just before the quarters meet fill the edges between them.
    void drawMade(QPainter *painter) const
    {
        const int k = kCorner;
        const int w = m_sourceSize.width();
        const int h = m_sourceSize.height();
        const int kr = m_shadow.width() - k;
        const int kb = m_shadow.height() - k;
        const int midW = w - k - kr;
        const int midH = h - k - kb;
        const QTransform restore = painter->worldTransform();
        painter->setWorldTransform(QTransform());
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        const int l = m_at.x(), t = m_at.y();
        const int r = l + k + midW, b = t + k + midH;
        painter->drawImage(QPoint(l, t), m_shadow, QRect(0, 0, k, k));
        painter->drawImage(QPoint(r, t), m_shadow, QRect(k, 0, kr, k));
        painter->drawImage(QPoint(l, b), m_shadow, QRect(0, k, k, kb));
        painter->drawImage(QPoint(r, b), m_shadow, QRect(k, k, kr, kb));
        painter->drawImage(QRect(l + k, t, midW, k), m_shadow, QRect(k - 1, 0, 1, k));
        painter->drawImage(QRect(l + k, b, midW, kb), m_shadow, QRect(k - 1, k, 1, kb));
        painter->drawImage(QRect(l, t + k, k, midH), m_shadow, QRect(0, k - 1, k, 1));
        painter->drawImage(QRect(r, t + k, kr, midH), m_shadow, QRect(k, k - 1, kr, 1));
        painter->setWorldTransform(restore);
    }

    // The corners drawn through the same effect onto an image of their own size: the blur
    // is cut at its edges as the window's edges cut it.
    void makeShadow()
    {
        QGraphicsScene scene;
        QGraphicsPixmapItem *item = scene.addPixmap(QPixmap::fromImage(m_corners));
        auto *effect = new QGraphicsDropShadowEffect;
        effect->setOffset(0, 0);
        effect->setBlurRadius(m_madeRadius);
        effect->setColor(m_madeColor);
        item->setGraphicsEffect(effect);
        m_shadow = QImage(m_corners.size(), QImage::Format_ARGB32_Premultiplied);
        m_shadow.fill(Qt::transparent);
        QPainter p(&m_shadow);
        scene.render(&p, QRectF(m_shadow.rect()), QRectF(m_shadow.rect()));
    }

    Made m_made;
    bool m_fromCorners = false;
    QPoint m_at;         // the source's padded place on the device
    QSize m_sourceSize;  // and its size
    QImage m_corners;
    QImage m_shadow;
    qreal m_madeRadius = 0;
    QColor m_madeColor;
};
} // namespace

ShadowWindow::ShadowWindow(QWidget *parent)
    : QWidget(parent)
{
    KavUi::init();
    m_shadow = new QWidget(this);
    m_content = new QWidget(this);

    QWidget::setWindowFlags(kKeptFlags);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_MouseTracking);

    auto *effect = new ContentClippedShadow(m_shadow);
    effect->setOffset(0, 0);
    effect->setColor(QColor(1, 153, 231, 200));
    effect->setBlurRadius(10);
    m_shadow->setGraphicsEffect(effect);

    m_shadow->move(kMargin, kMargin);
    m_shadow->setMouseTracking(true);
    m_shadow->setObjectName(QStringLiteral("__ShadowWidget"));
    m_shadow->setStyleSheet(QStringLiteral("#__ShadowWidget{background: white; border-radius: 3px;}"));

    m_content->move(kMargin, kMargin);
    m_content->setMouseTracking(true);
    m_content->setObjectName(QStringLiteral("__ShadowWidget"));
    m_content->setStyleSheet(
        QStringLiteral("#__ShadowWidget{background: rgb(22, 24, 27); border-radius: 3px;}"));

    resize(500, 400);
}

void ShadowWindow::SetContentLayout(QLayout *layout)
{
    m_content->setLayout(layout);
    resize(m_content->sizeHint() + QSize(2 * kMargin, 2 * kMargin));
    setMinimumSize(layout->minimumSize() + QSize(2 * kMargin, 2 * kMargin));
}

void ShadowWindow::setFixedSize(const QSize &size)
{
    m_resizable = false;
    QWidget::setFixedSize(size);
}

void ShadowWindow::setFixedSize(int w, int h)
{
    m_resizable = false;
    QWidget::setFixedSize(w, h);
}

void ShadowWindow::setFixedWidth(int w)
{
    m_widthResizable = false;
    QWidget::setFixedWidth(w);
}

void ShadowWindow::setFixedHeight(int h)
{
    m_heightResizable = false;
    QWidget::setFixedHeight(h);
}

void ShadowWindow::setWindowFlags(Qt::WindowFlags flags)
{
    QWidget::setWindowFlags(flags | kKeptFlags);
}

void ShadowWindow::SetInnerObjectName(const QString &name)
{
    m_content->setObjectName(name);
    m_shadow->setObjectName(name);
}

QString ShadowWindow::GetInnerStyleSheet() const
{
    return m_content->styleSheet();
}

void ShadowWindow::setStyleSheet(const QString &styleSheet)
{
    m_content->setStyleSheet(styleSheet);
    m_shadow->setStyleSheet(styleSheet);
}

void ShadowWindow::setWindowMinimum()
{
    setWindowState(Qt::WindowMinimized);
}

void ShadowWindow::resizeEvent(QResizeEvent *event)
{
    m_innerRect = QRect(8, 8, width() - 12, height() - 12);
    const QSize inner(width() - 2 * kMargin, height() - 2 * kMargin);
    m_shadow->resize(inner);
    m_content->resize(inner);
    QWidget::resizeEvent(event);
    event->accept();
}

void ShadowWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPos = event->globalPos();
        m_dragOffset = event->globalPos() - pos();
        m_pressed = true;
        const QPoint p = event->pos();
        // A point on the inner rectangle's own border counts as the border band.
        const bool strictlyInside = p.x() > m_innerRect.left() && p.x() < m_innerRect.right()
            && p.y() > m_innerRect.top() && p.y() < m_innerRect.bottom();
        m_resizing = !strictlyInside;
        if (m_resizing) {
            m_sizeAtPress = size();
            m_posAtPress = pos();
            m_edges = 0;
            if (p.x() <= m_innerRect.left())
                m_edges |= EdgeLeft;
            else if (p.x() >= m_innerRect.right())
                m_edges |= EdgeRight;
            if (p.y() <= m_innerRect.top())
                m_edges |= EdgeTop;
            else if (p.y() >= m_innerRect.bottom())
                m_edges |= EdgeBottom;
        }
    }
    QWidget::mousePressEvent(event);
    event->accept();
}

void ShadowWindow::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    m_resizing = false;
    setCursor(Qt::ArrowCursor);
    QWidget::mouseReleaseEvent(event);
    event->accept();
}

void ShadowWindow::updateHoverCursor(const QPoint &p)
{
    if (!m_resizable) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    const QRect &r = m_innerRect;
    const bool atTop = p.y() <= r.top();
    const bool atBottom = p.y() >= r.bottom();
    // Unlike the press test, hovering counts the rectangle's own border as inside.
    if (r.contains(p)) {
        setCursor(Qt::ArrowCursor);
    } else if (m_widthResizable && p.x() <= r.left()) {
        if (m_heightResizable && atTop)
            setCursor(Qt::SizeFDiagCursor);
        else if (m_heightResizable && atBottom)
            setCursor(Qt::SizeBDiagCursor);
        else
            setCursor(Qt::SizeHorCursor);
    } else if (m_widthResizable && p.x() >= r.right()) {
        if (m_heightResizable && atTop)
            setCursor(Qt::SizeBDiagCursor);
        else if (m_heightResizable && atBottom)
            setCursor(Qt::SizeFDiagCursor);
        else
            setCursor(Qt::SizeHorCursor);
    } else if (m_heightResizable && (atTop || atBottom)) {
        setCursor(Qt::SizeVerCursor);
    } else {
        setCursor(Qt::ArrowCursor);
    }
}

void ShadowWindow::resizeByDrag(const QPoint &globalPos)
{
    const int gx = globalPos.x() - m_pressPos.x();
    const int gy = globalPos.y() - m_pressPos.y();
    const int x0 = m_posAtPress.x(), y0 = m_posAtPress.y();
    const int w0 = m_sizeAtPress.width(), h0 = m_sizeAtPress.height();
    const int minW = minimumWidth(), minH = minimumHeight();

    // The left and top edges stop where the window reaches its minimum size, whatever the
    // size before this step: one long mouse step must not push the window over (Qt clamps
    // the size, not the position).
    const int dx = std::min(gx, w0 - minW);
    const int dxr = std::max(gx, minW - w0);
    const int dy = std::min(gy, h0 - minH);
    const int dyb = std::max(gy, minH - h0);

    const bool left = m_edges & EdgeLeft, right = m_edges & EdgeRight;
    const bool top = m_edges & EdgeTop, bottom = m_edges & EdgeBottom;
    if (left && top) {
        move(x0 + dx, y0 + dy);
        resize(w0 - dx, h0 - dy);
    } else if (left && bottom) {
        move(x0 + dx, y0);
        resize(w0 - dx, h0 + dyb);
    } else if (left) {
        move(x0 + dx, y0);
        resize(w0 - dx, h0);
    } else if (right && top) {
        move(x0, y0 + dy);
        resize(w0 + dxr, h0 - dy);
    } else if (right && bottom) {
        resize(w0 + dxr, h0 + dyb);
    } else if (right) {
        resize(w0 + dxr, h0);
    } else if (top) {
        move(x0, y0 + dy);
        resize(w0, h0 - dy);
    } else if (bottom) {
        resize(w0, h0 + dyb);
    }
}

void ShadowWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_resizing) {
        if (m_movable && m_pressed)
            move(event->globalPos() - m_dragOffset);
        updateHoverCursor(event->pos());
    } else if (m_resizable) {
        resizeByDrag(event->globalPos());
    }
    QWidget::mouseMoveEvent(event);
    event->accept();
}
