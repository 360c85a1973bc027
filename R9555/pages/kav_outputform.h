#ifndef KAV_OUTPUTFORM_H
#define KAV_OUTPUTFORM_H

#include <QRect>
#include <QWidget>

class OutputOperateForm;
class OutputSetForm;
class OutputWndListForm;
class QScrollArea;

namespace PaintCell {
class PaintCellCtrl;
}

namespace Ui {
class KAV_OutputForm;
}

// The output page (menu OUTPUT): the output list, the canvas of output cells with its toolbar,
// and the output settings. Every operator action leaves as a request through SigFreshUI; cells,
// tiles and fields change when the device side answers with its refreshes.
class KAV_OutputForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kOutputCount = 8;

    explicit KAV_OutputForm(QWidget *parent = nullptr);
    ~KAV_OutputForm() override;

    // Refresh entry for Types 2 and 7; other Types are ignored.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    // Read-only views for the view and tests.
    PaintCell::PaintCellCtrl *Canvas() const { return m_canvas; }
    OutputWndListForm *ListForm() const { return m_list; }
    OutputSetForm *SetForm() const { return m_set; }
    OutputOperateForm *OperateForm() const { return m_operate; }
    double Scale() const { return m_scale; }

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    void SigSelectOpCell(int idx);
    // The canvas-size percentage, after this page's scale changed.
    void SigCanveData(int data);

public slots:
    void On_SigSelectOutput(int idx);
    void On_SigClickOutputCell(int idx);
    void On_SigMouseMoveOPCell(int idx, QRect Rc);
    void On_SigOutputCellOnOff(int idx, bool IsOnOff);
    // The canvas-size percentage from the toolbar or the layer page. A value that gives the
    // scale already held ends the exchange between the two pages.
    void On_SigCanveData(int value);
    void On_SigLayoutData(int layout);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void InitUI();
    void SendSelect(int idx);
    // The cells the canvas accepts in a function: 8 or 4 (cells 4 to 7 closed).
    void SetCanvasFunction(int function);
    void FreshOutputCell(const void *Data);

    Ui::KAV_OutputForm *ui;
    OutputWndListForm *m_list = nullptr;
    OutputSetForm *m_set = nullptr;
    OutputOperateForm *m_operate = nullptr;
    QScrollArea *m_scroll = nullptr;
    PaintCell::PaintCellCtrl *m_canvas = nullptr;
    double m_scale;
    int m_currentOutput = 0;   // the output the list and the settings show
};

#endif // KAV_OUTPUTFORM_H
