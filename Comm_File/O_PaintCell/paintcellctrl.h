#ifndef O_PAINTCELLCTRL_H
#define O_PAINTCELLCTRL_H

#include <QRect>
#include <QString>

#include "cellcanvas.h"

// The LED pages' canvas keeps the class name of the R9555 pages' one; it lives in a namespace
// of its own so that both can be in one build tree or binary. A translation unit includes one
// of the two headers, never both.
namespace OPaintCell {

using PaintCell::PicVideoCell;

// The LAYER canvas of the LED pages: the shared cell handling (CellCanvas) with one maximum
// only (open layer cells), a drag lock, a flag that lets layers reach past their area, its own
// placing and reporting of layer and output cells, input drops only, and a moved output area
// reported without its index.
class PaintCellCtrl : public PaintCell::CellCanvas
{
    Q_OBJECT
public:
    explicit PaintCellCtrl(QWidget *parent = nullptr);
    ~PaintCellCtrl() override;

    // Opens (bOnOff), moves or closes layer cell idx, creating it when idx is at or past the
    // end of the list (it then takes the next index). With bSelect the cell becomes the
    // selected one, the opening is reported (a new cell: input, move, on; an existing one:
    // move, on, input) and then the selection, as a press on the cell reports it; closing
    // with bSelect reports the closing. Afterwards, when no layer cell is selected, the first
    // open one is. A negative idx changes nothing.
    void SetLayerCellInfo(QRect realRc, int idx, bool bOnOff, int inputId, int inputType,
                          QString name, bool bSelect);
    // Opens or updates output cell idx (selected, an empty rectangle keeping the old one; a
    // new cell "Output<n>" at (0, 0, 1920, 1080) when empty), or closes it. A negative idx
    // changes nothing.
    void SetOutputCellInfo(QRect realRc, int idx, bool bOnOff);

    // While locked, the mouse selects cells but never moves or resizes them.
    void SetDragLock(bool bLock) { m_dragLock = bLock; }
    bool IsDragLocked() const { return m_dragLock; }
    // While set, layer cells may lie and be dragged past the right and bottom edges of their
    // area; while clear, a layer placed across its area's edge is shown as the area's centred
    // half.
    void SetOverArea(bool bOver);
    bool IsOverArea() const { return m_overArea; }

signals:
    void SigMouseMoveOPCell(QRect realRc);

protected:
    bool DragStep(PicVideoCell *cell, QPoint pos) override;
    void EmitOutputMoved(PicVideoCell *cell) override;
    bool DropAcceptable(const QDropEvent *event) const override;
    void dropEvent(QDropEvent *event) override;

private:
    static bool readInputDrop(const QDropEvent *event, int *inputId, int *inputType);

    bool m_dragLock = false;
    bool m_overArea = false;
};

} // namespace OPaintCell

#endif // O_PAINTCELLCTRL_H
