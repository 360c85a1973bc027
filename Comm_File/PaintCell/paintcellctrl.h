#ifndef PAINTCELLCTRL_H
#define PAINTCELLCTRL_H

#include <QRect>
#include <QString>

#include "cellcanvas.h"

namespace PaintCell {

// The canvas of the R9555 pages (CellCanvas holds what it shares with the LED canvas). It
// opens layer cells with their stacking priorities, takes drops of input tiles and of output
// tiles, and shows output cells in output mode.
class PaintCellCtrl : public CellCanvas
{
    Q_OBJECT
public:
    // The canvas reads the first two fields of an "INFO" payload (input index, input type):
    // drops of indexes outside 0..kDropInputCount-1 or types outside 0..kDropInputTypeCount-1
    // open nothing.
    static constexpr int kDropInputCount = 6;
    static constexpr int kDropInputTypeCount = 12;

    explicit PaintCellCtrl(QWidget *parent = nullptr);
    ~PaintCellCtrl() override;

    void SetLayerCellInfo(QRect realRc, int idx, bool bOnOff, int inputId, int inputType,
                          QString name, bool bSelect);
    void SetOutputCellInfo(QRect realRc, int idx, bool bOnOff, bool bSendSig);
    void SetOutputMode();
    void HideLayerCells();
    void ShowLayerCells();
    void SetMaxOutputNum(int n) { m_maxOutputs = n; }
    void SetOutputCellRealRc(QRect realRc, int idx);
    void SetLayerPriority(int idx, int priority);
    // Restacks the layer cells: every value below 255 directly under the next higher one.
    void FreshLayerPriority();
    void RaiseLayerCell(int idx, bool bRaise);
    void SetCellLocked(int idx, bool bLock, bool bOutput);
    void SetCellCloseHidden(int idx, bool bHide, bool bOutput);
    void SetLayerCellFixedSize(int idx, bool bFixed);
    void SetLayerCellInfoText(int idx, QString text);

    int MaxOutputNum() const { return m_maxOutputs; }

signals:
    void SigMouseMoveOPCell(int outputId, QRect realRc);
    void SigHandlerLayerCellInfo(int idx, int inputId, QRect realRc, bool IsOnOff);

protected:
    void EmitOutputMoved(PicVideoCell *cell) override;
    bool DropAcceptable(const QDropEvent *event) const override;
    void dropEvent(QDropEvent *event) override;

private:
    // The window an input dropped at canvas point `at` opens: 1920 x 1080 from the drop point,
    // moved onto the open output under it, or onto the nearest open output when it is on none,
    // and no larger than that output. At the drop point while no output is open.
    QRect DropWindow(QPoint at) const;
    static bool readInputDrop(const QDropEvent *event, int *inputId, int *inputType);
    static bool isOutputDrop(const QDropEvent *event);

    int m_maxOutputs = 4;
};

// Stacking order of two cells: true when a's priority value is smaller than b's.
bool CellPriorityLess(PicVideoCell *a, PicVideoCell *b);

} // namespace PaintCell

using PaintCell::CellPriorityLess;
using PaintCell::PaintCellCtrl;

#endif // PAINTCELLCTRL_H
