#ifndef CELLCANVAS_H
#define CELLCANVAS_H

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include "picvideocell.h"

class QDropEvent;

namespace PaintCell {

// What every canvas of the console shares: the processor's output space at a reduced scale,
// with two ordered lists of cells, layer windows and output areas. A cell's position in its
// list is its index (layer id, output id). Cells are never deleted or removed: closing one hides
// it and clears its on/off flag. The canvas sends nothing to a device; every change the operator
// makes leaves as a signal, and the page feeds the device state back through the operations.
//
// The mouse handling of the cells lives here once (press and selection, hover, drag steps with
// snapping, release, double-click fitting, close buttons); the canvases of the R9555 pages
// (PaintCell::PaintCellCtrl) and of the LED pages (OPaintCell::PaintCellCtrl) differ in how
// they open and place cells, which drops they take and how they report a moved output area.
//
// Layer mode shows the layer cells and draws the open output areas only as outlines under them.
class CellCanvas : public QWidget
{
    Q_OBJECT
public:
    // Size of a layer (and of a new output area) opened by a drop, in real pixels.
    static constexpr int kDropWidth = 1920;
    static constexpr int kDropHeight = 1080;
    // Canvas size limits of every cell.
    static constexpr int kCellMinSize = 2;
    static constexpr int kCellMaxSize = 10000;

    ~CellCanvas() override;

    void SetFramelessStyle();
    void SetLayerMode();
    // A scale that is not a finite number above 0 is refused: the canvas keeps its scales.
    void SetScale(double scaleX, double scaleY);
    // The number of open layer cells up to which a drop may open another one.
    void SetMaxLayerNum(int n) { m_maxLayers = n; }
    void SetLayerCellRealRc(QRect realRc, int idx);
    void SetLayerCellAreaRealRc(int idx, QRect areaRc);
    // Titles layer cell idx after the input it shows (PicVideoCell::SetLayerTitle): the cell,
    // not the page, makes the title, in the language shown then and after every change.
    void SetLayerCellTitle(int idx, const QString &inputName);
    PicVideoCell *GetSelectedCell() const;
    PicVideoCell *GetLayerCell(int idx) const;
    PicVideoCell *GetOutputCell(int idx) const;
    QRect GetOutputCellRealRc(int idx) const;
    void EmitSelectedCell();

    // Read-only views for pages and tests.
    int LayerCellCount() const { return m_layers.size(); }
    int OutputCellCount() const { return m_outputs.size(); }
    bool IsLayerMode() const { return m_layerMode; }
    double ScaleX() const { return m_scaleX; }
    double ScaleY() const { return m_scaleY; }
    int MaxLayerNum() const { return m_maxLayers; }

signals:
    void SigMouseMoveLayerCell(int LayerID, QRect realRc, bool SendCmd = true);
    void SigClickLayerCell(int LayerID);
    void SigClickCellEvent(int InputId, int inputType);
    void SigClickOutputCell(int OuputID);
    void SigOutputCellOnOff(int idx, bool IsOnOff);
    void SigLayerCellOnOff(int idx, bool IsOnOff);
    void SigLayerInputSrcChange(int layerid, int InputId, int inputType);

public slots:
    void OnChangeCellInput(int id, int AreadId, bool bLR, QString TypeStr);
    void On_ChangeInputSrcEvent(int idx, int id, int AreadId, bool bLR, QString TypeStr,
                                bool SendCmd = false);
    void On_SigSelectOpCell(int idx);
    void On_SigSelectLayerCell(int idx);
    void On_SigCellOff(int idx, bool isWnd);
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    explicit CellCanvas(QWidget *parent);

    // One drag step of a pressed cell (pos in cell coordinates): moves or resizes it, snapping
    // to the other cells. False leaves the event unhandled and the cell where it is.
    virtual bool DragStep(PicVideoCell *cell, QPoint pos);
    // An output cell was dragged: report its new rectangle.
    virtual void EmitOutputMoved(PicVideoCell *cell) = 0;
    // Whether a drag entering or moving over the canvas carries something it takes.
    virtual bool DropAcceptable(const QDropEvent *event) const = 0;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The canvas's empty part is no free area of the window: a drag there, or one a cell does
    // not take (a drag lock), must not reach the framed window, which would move the console.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;

    static bool Valid(const QList<PicVideoCell *> &list, int idx)
    {
        return idx >= 0 && idx < list.size();
    }
    // A new cell of either list, with the canvas's scales, size limits, event filter and
    // close-button connection; not yet in a list.
    PicVideoCell *NewCell(bool output);
    static void SelectOnly(const QList<PicVideoCell *> &list, PicVideoCell *cell);
    static int OpenCount(const QList<PicVideoCell *> &list);
    // The first closed cell below the maximum, else the next new index while below it; -1 when
    // the maximum is reached.
    static int DropIndex(const QList<PicVideoCell *> &list, int maximum);
    // realRc, or, when it does not lie inside a non-empty area, the rectangle of half the
    // area's size centred in it.
    static QRect PlacedInArea(QRect realRc, QRect area);
    // Opens or updates output cell idx, selected alone among the outputs (an empty rectangle
    // keeps its place; a new cell, taking the next index, is named "Output<n>" and placed at
    // (0, 0, 1920, 1080) when the rectangle is empty), or closes it (bOnOff false). Returns the
    // index of the cell opened, -1 when none was; *created tells whether it is new.
    int PlaceOutputCell(QRect realRc, int idx, bool bOnOff, bool *created);
    // Closes layer cell idx (through its close button's operation with bSelect, reporting the
    // closing; silently without) and deselects it. An index outside the list is ignored.
    void CloseLayerCell(int idx, bool bSelect);
    // When no layer cell is selected, the first open one is, and reported.
    void SelectFirstOpenLayer();
    // The real rectangle a drop at this canvas point opens: its top-left corner.
    QRect DropRect(QPoint at) const;
    // An input drop: the payload of a drag of this program, at least 8 bytes, naming an input
    // index below idCount and a type below typeCount (neither negative). Another program's
    // bytes, or a short payload, mean nothing here.
    static bool ReadInputDrop(const QDropEvent *event, int idCount, int typeCount, int *inputId,
                              int *inputType);
    // How far below an output area's top edge its name is drawn in layer mode.
    void SetOutputNameDrop(int pixels) { m_outputNameDrop = pixels; }

    QList<PicVideoCell *> m_layers;
    QList<PicVideoCell *> m_outputs;
    bool m_moved = false;
    bool m_layerMode = false;
    double m_scaleX = 8.0;
    double m_scaleY = 8.0;
    int m_maxLayers = 4;
    QString m_namePrefix = QStringLiteral("Layer");

private:
    void pressCell(PicVideoCell *cell, const QPoint &pos);
    void fitToOutputs(PicVideoCell *cell);

    int m_outputNameDrop = 25;
};

} // namespace PaintCell

#endif // CELLCANVAS_H
