#ifndef INPUTSRCCELL_H
#define INPUTSRCCELL_H

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class RenameEditor;

// A row-shaped input tile: lamp, name, signal and rename texts, "Clear" and "Apply", an
// optional right half (inputs split into left and right), and four sub-cells that take inputs
// dropped on them. Drag source of the 20-byte "INFO" payload (id, second word, right half, split,
// drag value); drop target for "INFO" payloads of this program in sub-cell mode.
class InputSrcCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSubCells = 4;

    explicit InputSrcCell(QWidget *parent = nullptr);

    // The id carried by every signal and the payload, and the payload's second word.
    void SetId(int id) { m_id = id; }
    int GetId() const { return m_id; }
    void SetSecondWord(int value) { m_secondWord = value; }

    void SetName(QString name);
    void SetSignalText(QString text);
    void SetRenameText(QString text);
    void SetSignalState(bool on);
    void SetApplyEnabled(bool enabled);
    void SetSplit(bool split);
    void SetSelectState(bool bSelected, int area);
    void SetApplied(bool applied);
    void SetSubCellMode(bool on);
    // Shows sub-cells 0 to n - 1 (n clamped to 0..4).
    void SetSubCellCount(int n);
    // Sub-cell operations ignore indexes outside 0..3.
    void EnableSubCell(int i, bool enable);
    void SelectSubCell(int i, bool bEmit);
    void SetSubCellText(int i, QString text);
    void SetSubCellSignal(int i, bool on);
    int GetSubValue(int i) const;
    void SetSubValue(int i, int value);
    void SetDragEnabled(bool enabled) { m_dragEnabled = enabled; }
    void SetDragLock(bool locked);
    void SetDragValue(int value) { m_dragValue = value; }

    // Read-only views.
    bool IsApplied() const { return m_applied; }
    bool IsSelected() const { return m_selected; }
    bool IsSubCellMode() const { return m_subCellMode; }
    bool IsSubCellSelected(int i) const;
    QFrame *MainFrame() const { return m_main; }
    QFrame *SubCellFrame(int i) const;
    QFrame *RightHalf() const { return m_right; }
    QLineEdit *RenameEditor() const;
    // The payload a drag pressed at `pressPoint` (row coordinates) would carry.
    QByteArray DragBytes(const QPoint &pressPoint) const;

signals:
    void ClickInputSrcEvent(int id, int AreaId);
    void SigClickInputSubSrc(int idx, int SubId);
    void SigRenameInputSrc(int idx, QString Str);
    void SigInputClearBtn(int idx);
    void SigInputApplyBtn(int idx);

public slots:
    void OnClickClearBtn();
    void OnClickConfirmBtn();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    static bool validSub(int i) { return i >= 0 && i < kSubCells; }
    QRect inRow(const QWidget *childOfMain) const;
    bool onVisibleRightHalf(const QPoint &p) const;
    QLabel *subLabel(int i) const;
    QPushButton *subLamp(int i) const;
    void paintSub(int i);

    QFrame *m_main = nullptr;
    QFrame *m_subs[kSubCells] = {};
    bool m_subSelected[kSubCells] = {};
    int m_subValues[kSubCells] = {255, 255, 255, 255};
    bool m_dragDone = true;
    QPoint m_pressPoint;
    bool m_subCellMode = true;
    bool m_clickEnabled = true;
    bool m_split = false;
    bool m_dragEnabled = true;
    bool m_applied = true;
    bool m_selected = false;
    int m_id = 0;
    int m_secondWord = 0;
    int m_dragValue = 0;
    QString m_name;
    ::RenameEditor *m_rename = nullptr;
    QFrame *m_right = nullptr;
};

#endif // INPUTSRCCELL_H
