#ifndef SHADOWWINDOW_H
#define SHADOWWINDOW_H

#include <QRect>
#include <QSize>
#include <QWidget>

class QLayout;

// Base of the console's top-level window: frameless and translucent, with a dark rounded
// content area inside a 5-pixel blue drop shadow. A drag on free content area moves the window;
// a drag in the border band around the content resizes it, with the matching cursor on hover.
// The derived window puts its user interface into the content area with SetContentLayout.
class ShadowWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ShadowWindow(QWidget *parent = nullptr);

    void SetContentLayout(QLayout *layout);
    QWidget *GetContentWidget() const { return m_content; }

    void SetMovable(bool movable) { m_movable = movable; }
    bool IsMovable() const { return m_movable; }
    void SetResizable(bool resizable) { m_resizable = resizable; }
    bool IsResizable() const { return m_resizable; }

    // These hide QWidget's operations of the same names to keep the resize flags in step;
    // a call through a QWidget pointer skips the bookkeeping.
    void setFixedSize(const QSize &size);
    void setFixedSize(int w, int h);
    void setFixedWidth(int w);
    void setFixedHeight(int h);
    // The frameless and system-menu bits are always kept.
    void setWindowFlags(Qt::WindowFlags flags);

    void SetInnerObjectName(const QString &name);
    QString GetInnerStyleSheet() const;

    // Read-only views for tests and derived windows.
    QRect InnerRect() const { return m_innerRect; }
    int ResizeEdges() const { return m_edges; }
    bool IsResizing() const { return m_resizing; }
    QWidget *GetShadowWidget() const { return m_shadow; }

    enum Edge { EdgeTop = 1, EdgeLeft = 2, EdgeRight = 4, EdgeBottom = 8 };

public slots:
    // Styles the content and shadow widgets, never the translucent window itself.
    void setStyleSheet(const QString &styleSheet);
    void setWindowMinimum();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateHoverCursor(const QPoint &p);
    void resizeByDrag(const QPoint &globalPos);

    QWidget *m_shadow = nullptr;
    QWidget *m_content = nullptr;
    bool m_pressed = false;
    QPoint m_dragOffset;
    QPoint m_pressPos;
    int m_edges = 0;
    QSize m_sizeAtPress;
    QPoint m_posAtPress;
    bool m_resizing = false;
    bool m_resizable = true;
    bool m_widthResizable = true;
    bool m_heightResizable = true;
    bool m_movable = true;
    QRect m_innerRect;
};

#endif // SHADOWWINDOW_H
