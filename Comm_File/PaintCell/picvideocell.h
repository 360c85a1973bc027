#ifndef PICVIDEOCELL_H
#define PICVIDEOCELL_H

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

class QPushButton;

// The canvas classes live in a namespace of their own: the LED plug-ins build a canvas of
// the same class names from Comm_File/O_PaintCell, and both may end up in one build tree
// (or one test binary). Pages keep writing PicVideoCell and PaintCellCtrl through the
// using-declarations at the end of the headers.
namespace PaintCell {

// One rectangle on the canvas (PaintCellCtrl): a layer window or an output area. The cell
// keeps its rectangle in real coordinates (the processor's pixels) and places itself on the
// canvas by dividing them by its scale. It has no mouse handlers: the canvas, its event
// filter, calls the drag operations below. While dragged it stays inside its area and snaps
// its edges to the other open cells of the canvas.
class PicVideoCell : public QWidget
{
    Q_OBJECT
public:
    // Hit regions: 0 top-left, 1 bottom-left, 2 top-right, 3 bottom-right corner, 4 left,
    // 5 top, 6 right, 7 bottom edge, 8 body (move); kRegionNone while no drag is running.
    static constexpr int kRegionCount = 9;
    static constexpr int kRegionNone = 9;
    static constexpr int kRegionBody = 8;
    // Snap states: 0 left, 1 top, 2 right, 3 bottom edge, 5 left-top, 6 left-bottom,
    // 7 right-top, 8 right-bottom corner; kSnapNone when nothing snapped.
    static constexpr int kSnapNone = 10;
    // Distance, in canvas pixels, at which an edge is pulled onto another cell's edge.
    static constexpr int kSnapTolerance = 5;

    explicit PicVideoCell(QWidget *parent = nullptr);
    ~PicVideoCell() override;

    // Real <-> canvas coordinates with this cell's scales. Canvas positions are never
    // negative; values beyond +-2^29 saturate.
    void MapRealToWidget(QRect realRc, QRect *widgetRc) const;
    void MapWidgetToReal(QRect widgetRc, QRect *realRc) const;

    void SetRealRc(QRect realRc);
    QRect GetRealRc() const { return m_realRc; }
    QRect GetPrevRealRc() const { return m_prevRealRc; }
    void SetPrevRealRc(QRect rc) { m_prevRealRc = rc; }
    void SetAreaRealRc(QRect areaRc);
    QRect GetAreaRealRc() const { return m_areaRealRc; }
    // A scale that is not a finite number above 0 is refused: the cell keeps its scales.
    void SetScale(double scaleX, double scaleY);
    void GetScale(double *scaleX, double *scaleY) const;

    // A name drawn as it is given ("Layer", "Output1"); it ends a layer title.
    void SetName(QString name);
    QString GetName() const { return m_name; }
    // A layer's title: the word "Layer" in the language shown, the layer's number (the cell's
    // index + 1) and the name of the input the layer shows, as in "Layer 2: HDMI-1". The cell
    // keeps the input's name and makes the title again at every language change: the
    // processor reports a layer only when the layer changes.
    void SetLayerTitle(const QString &inputName);
    void SetInfoText(QString text);
    QString GetInfoText() const { return m_infoText; }
    void SetSelected(bool bSelected);
    bool IsSelected() const { return m_selected; }
    void SetOnOff(bool bOn) { m_on = bOn; }
    bool IsOn() const { return m_on; }
    void SetOutput(bool bOutput) { m_output = bOutput; }
    bool IsOutput() const { return m_output; }
    void SetFixedSize(bool bFixed) { m_fixedSize = bFixed; }
    bool IsFixedSize() const { return m_fixedSize; }
    void SetLocked(bool bLock);
    bool IsLocked() const { return m_locked; }
    void SetOverArea(bool bOver) { m_overArea = bOver; }
    bool IsOverArea() const { return m_overArea; }
    void SetInput(int inputId, int inputType);
    int GetInputId() const { return m_inputId; }
    int GetInputType() const { return m_inputType; }
    void SetIndex(int idx) { m_index = idx; }
    int GetIndex() const { return m_index; }
    void SetPriority(int priority) { m_priority = priority; }
    int GetPriority() const { return m_priority; }
    void SetPressPos(int x, int y);
    QPoint GetPressPos() const { return QPoint(m_pressX, m_pressY); }
    int GetHitRegion() const { return m_region; }
    int GetSnapState() const { return m_snapState; }
    void HideCloseBtn();
    void ShowCloseBtn();
    QPushButton *CloseButton() const { return m_closeBtn; }

    static QRect GetDefaultRect() { return QRect(1, 1, 1, 1); }
    // The rectangle of a hit region in cell coordinates; an empty one outside 0..8.
    QRect GetRegionRect(int region) const;
    // The region under a cell point (first of 0..8 that holds it), kRegionNone for none.
    int RegionAt(int x, int y) const;

    // Press: finds and stores the region under the point and shapes the cursor; a locked
    // cell, and a fixed-size cell outside its body, get no region.
    void SetCursorByPos(int x, int y);
    // Hover: shapes the cursor for the point without storing a region.
    void SetHoverCursor(int x, int y);
    // Region and cursor from the global pointer position.
    void SetCursorByGlobalPos();

    // One drag step: moves or resizes by the stored region, keeps the cell inside its area,
    // snaps to the open cells of `cells` (output cells, then layer cells) and updates the real
    // rectangle. pos is in cell coordinates.
    void MoveCell(QPoint pos, const QList<PicVideoCell *> &cells);
    // The same step for the widget alone: no limits, snapping or real rectangle.
    void MoveCell(QPoint pos);
    void ResizeByDelta(int dx, int dy);
    void ResetMoveState();
    void CloseCell();

    // Edge snapping. SnapToCell tries the groups below in order against `other` (whose
    // canvas geometry is *og) and applies the first relation that holds to *nr and to the
    // real rectangle; false (snap state none) when none holds. The group operations test
    // their relations for `self`; with bApply they also apply the one that holds.
    bool SnapToCell(PicVideoCell *other, QRect *nr, QRect *og);
    static bool SnapAtTopLeft(QRect *nr, QRect *og, PicVideoCell *other, PicVideoCell *self,
                              bool bApply);
    static bool SnapAtBottomLeft(QRect *nr, QRect *og, PicVideoCell *other, PicVideoCell *self,
                                 bool bApply);
    static bool SnapAtTopRight(QRect *nr, QRect *og, PicVideoCell *other, PicVideoCell *self,
                               bool bApply);
    static bool SnapAtBottomRight(QRect *nr, QRect *og, PicVideoCell *other, PicVideoCell *self,
                                  bool bApply);
    static bool SnapToLeftEdge(QRect *nr, QRect *og, PicVideoCell *other, PicVideoCell *self,
                               bool bApply);
    static bool SnapToRightEdge(QRect *nr, QRect *og, PicVideoCell *other, PicVideoCell *self,
                                bool bApply);
    static bool SnapToBottomEdge(QRect *nr, QRect *og, PicVideoCell *other, PicVideoCell *self,
                                 bool bApply);
    static bool SnapToTopEdge(QRect *nr, QRect *og, PicVideoCell *other, PicVideoCell *self,
                              bool bApply);

signals:
    // The close button was used: idx is the cell's index, isWnd its output flag.
    void SigCellOff(int idx, bool isWnd);

public slots:
    void showClose();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct DragAxis;
    void followPointer(QPoint pos);
    QRect movedEdges(int dx, int dy) const;
    QString layerTitle() const;
    static bool snapGroup(int group, QRect *nr, const QRect &og, PicVideoCell *other,
                          PicVideoCell *self, bool bApply);

    QPushButton *m_closeBtn = nullptr;
    int m_pressX = 0;
    int m_pressY = 0;
    int m_region = kRegionNone;
    int m_snapState = kSnapNone;
    QString m_name;
    // Set while the name is a layer title made from m_titleInput.
    bool m_titled = false;
    QString m_titleInput;
    QString m_infoText;
    QRect m_realRc;
    QRect m_prevRealRc;
    QRect m_areaRealRc;
    QRect m_areaWidgetRc;
    bool m_selected = false;
    bool m_output = false;
    bool m_fixedSize = false;
    bool m_locked = false;
    bool m_on = false;
    bool m_overArea = false;
    int m_inputId = 0;
    int m_inputType = 0;
    double m_scaleX = 8.0;
    double m_scaleY = 8.0;
    int m_index = 0;
    int m_priority = 0;
    QFont m_font;
};

} // namespace PaintCell

using PaintCell::PicVideoCell;

#endif // PICVIDEOCELL_H
