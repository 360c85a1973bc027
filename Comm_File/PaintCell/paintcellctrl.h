#ifndef PAINTCELLCTRL_H
#define PAINTCELLCTRL_H

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include "picvideocell.h"

namespace PaintCell {

// The canvas of a device page: the processor's output space at a reduced scale, with two
// ordered lists of cells, layer windows and output areas. A cell's position in its list is
// its index (layer id, output id). Cells are never deleted or removed: closing one hides it
// and clears its on/off flag. The canvas sends nothing to a device; every change the operator
// makes leaves as a signal, and the page feeds the device state back through the operations.
//
// Layer mode shows the layer cells and draws the open output areas only as outlines under
// them; output mode shows the open output cells.
class PaintCellCtrl : public QWidget
{
    Q_OBJECT
public:
    // The canvas reads the first two fields of an "INFO" payload (input index, input type):
    // drops of indexes outside 0..kDropInputCount-1 or types outside 0..kDropInputTypeCount-1
    // open nothing.
    static constexpr int kDropInputCount = 6;
    static constexpr int kDropInputTypeCount = 12;
    // Size of a layer (and of a new output area) opened by a drop, in real pixels.
    static constexpr int kDropWidth = 1920;
    static constexpr int kDropHeight = 1080;
    // Canvas size limits of every cell.
    static constexpr int kCellMinSize = 2;
    static constexpr int kCellMaxSize = 10000;

    explicit PaintCellCtrl(QWidget *parent = nullptr);
    ~PaintCellCtrl() override;

    void SetFramelessStyle();

    void SetLayerCellInfo(QRect realRc, int idx, bool bOnOff, int inputId, int inputType,
                          QString name, bool bSelect);
    void SetOutputCellInfo(QRect realRc, int idx, bool bOnOff, bool bSendSig);
    void SetLayerMode();
    void SetOutputMode();
    void HideLayerCells();
    void ShowLayerCells();
    // A scale that is not a finite number above 0 is refused: the canvas keeps its scales.
    void SetScale(double scaleX, double scaleY);
    void SetMaxLayerNum(int n) { m_maxLayers = n; }
    void SetMaxOutputNum(int n) { m_maxOutputs = n; }
    void SetLayerCellRealRc(QRect realRc, int idx);
    void SetOutputCellRealRc(QRect realRc, int idx);
    void SetLayerCellAreaRealRc(int idx, QRect areaRc);
    void SetLayerPriority(int idx, int priority);
    // Restacks the layer cells: every value below 255 directly under the next higher one.
    void FreshLayerPriority();
    void RaiseLayerCell(int idx, bool bRaise);
    void SetCellLocked(int idx, bool bLock, bool bOutput);
    void SetCellCloseHidden(int idx, bool bHide, bool bOutput);
    void SetLayerCellFixedSize(int idx, bool bFixed);
    void SetLayerCellInfoText(int idx, QString text);
    PicVideoCell *GetSelectedCell() const;
    PicVideoCell *GetLayerCell(int idx) const;
    QRect GetOutputCellRealRc(int idx) const;
    void EmitSelectedCell();

    // Read-only views for pages and tests.
    PicVideoCell *GetOutputCell(int idx) const;
    int LayerCellCount() const { return m_layers.size(); }
    int OutputCellCount() const { return m_outputs.size(); }
    bool IsLayerMode() const { return m_layerMode; }
    double ScaleX() const { return m_scaleX; }
    double ScaleY() const { return m_scaleY; }
    int MaxLayerNum() const { return m_maxLayers; }
    int MaxOutputNum() const { return m_maxOutputs; }

signals:
    void SigMouseMoveLayerCell(int LayerID, QRect realRc, bool SendCmd = true);
    void SigMouseMoveOPCell(int outputId, QRect realRc);
    void SigClickLayerCell(int LayerID);
    void SigClickCellEvent(int InputId, int inputType);
    void SigClickOutputCell(int OuputID);
    void SigOutputCellOnOff(int idx, bool IsOnOff);
    void SigLayerCellOnOff(int idx, bool IsOnOff);
    void SigLayerInputSrcChange(int layerid, int InputId, int inputType);
    void SigHandlerLayerCellInfo(int idx, int inputId, QRect realRc, bool IsOnOff);

public slots:
    void OnChangeCellInput(int id, int AreadId, bool bLR, QString TypeStr);
    void On_ChangeInputSrcEvent(int idx, int id, int AreadId, bool bLR, QString TypeStr,
                                bool SendCmd = false);
    void On_SigSelectOpCell(int idx);
    void On_SigSelectLayerCell(int idx);
    void On_SigCellOff(int idx, bool isWnd);
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    static bool valid(const QList<PicVideoCell *> &list, int idx)
    {
        return idx >= 0 && idx < list.size();
    }
    PicVideoCell *newCell(bool output);
    void selectOnly(const QList<PicVideoCell *> &list, PicVideoCell *cell);
    static int openCount(const QList<PicVideoCell *> &list);
    static int dropIndex(const QList<PicVideoCell *> &list, int maximum);
    static bool readInputDrop(const QDropEvent *event, int *inputId, int *inputType);
    static bool isOutputDrop(const QDropEvent *event);
    bool dropAcceptable(const QDropEvent *event) const;
    void pressCell(PicVideoCell *cell, const QPoint &pos);
    void fitToOutputs(PicVideoCell *cell);

    QList<PicVideoCell *> m_layers;
    QList<PicVideoCell *> m_outputs;
    bool m_moved = false;
    bool m_layerMode = false;
    double m_scaleX = 8.0;
    double m_scaleY = 8.0;
    int m_maxLayers = 4;
    int m_maxOutputs = 4;
    QString m_namePrefix = QStringLiteral("Layer");
};

// Stacking order of two cells: true when a's priority value is smaller than b's.
bool CellPriorityLess(PicVideoCell *a, PicVideoCell *b);

} // namespace PaintCell

using PaintCell::CellPriorityLess;
using PaintCell::PaintCellCtrl;

#endif // PAINTCELLCTRL_H
