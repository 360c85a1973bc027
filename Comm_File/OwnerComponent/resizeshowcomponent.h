#ifndef RESIZESHOWCOMPONENT_H
#define RESIZESHOWCOMPONENT_H

#include <QRect>
#include <QWidget>

class QFrame;

// The parts of the frame a press can take.
enum LineType_Resize {
    LT_TopLeft = 0,
    LT_BottomLeft = 1,
    LT_TopRight = 2,
    LT_BottomRight = 3,
    LT_Left = 4,
    LT_Top = 5,
    LT_Right = 6,
    LT_Bottom = 7,
    LT_Inside = 8,
    LT_None = 9
};

// Places and sizes a rectangle of a larger real space (a zoom window inside an output, in
// device pixels) by dragging a grey frame in a small dark widget. Each axis has its own ratio
// of real units per widget pixel. Every drag step reports the real rectangle with
// SigRealSize(rc, false), the release with SigRealSize(rc, true).
class ResizeShowComponent : public QWidget
{
    Q_OBJECT
public:
    explicit ResizeShowComponent(QWidget *parent = nullptr);

    void SetBaseRealRc(QRect base);
    void SetMinRealSize(float w, float h);
    void SetRealRc(QRect realRc);
    QRect GetSideRect(LineType_Resize type);
    void ResizeComponent(QPoint pt);
    void RefreshRealRc();
    void SetLastPoint(int x, int y);

    // Read-only views.
    QRect RealRc() const { return mRealRc; }
    QRect BaseRealRc() const { return m_baseRc; }
    QRect FrameGeometry() const;
    float RatioH() const { return mRatoiH; }
    float RatioV() const { return mRatoiV; }
    float MinFrameWidth() const { return m_minW; }
    float MinFrameHeight() const { return m_minH; }
    LineType_Resize DragRegion() const { return m_region; }

signals:
    void SigRealSize(QRect realRc, bool bSendCMD);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QFrame *m_frame = nullptr;
    LineType_Resize m_region = LT_None;
    int m_lastX = 0;
    int m_lastY = 0;
    QRect mRealRc;
    QRect m_baseRc;
    float mRatoiH = 10.0f;
    float mRatoiV = 10.0f;
    float m_minW = 10.0f;
    float m_minH = 10.0f;
};

#endif // RESIZESHOWCOMPONENT_H
