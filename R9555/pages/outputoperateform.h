#ifndef OUTPUTOPERATEFORM_H
#define OUTPUTOPERATEFORM_H

#include <QWidget>

#include "layertoolbar.h"

class QComboBox;
class QLabel;
class QSpinBox;

namespace Ui {
class OutputOperateForm;
}

// The output page's toolbar: the automatic layout (eight- or four-output list) and the
// canvas size.
class OutputOperateForm : public QWidget
{
    Q_OBJECT
public:
    explicit OutputOperateForm(QWidget *parent = nullptr);
    ~OutputOperateForm() override;

    // Type 7 (int function): 0 shows the eight-output layouts, 1 the four-output ones.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    QComboBox *LayoutCombo() const { return m_layoutCombo; }
    QComboBox *MultiLayoutCombo() const { return m_multiCombo; }
    QSpinBox *CanvasSizeBox() const { return m_canvas.spin; }

signals:
    void SigCanveData(int data);
    void SigLayoutData(int layout);

public slots:
    // A layout chosen by the operator in the eight- or four-output list: always sent, also
    // when it is the one already shown (the outputs may have been moved since).
    void SetComboxIndexChange(int Id);
    void SetMultiComboxIndexChange(int Id);
    void On_valueChanged(int Value);
    void On_SigCanveData(int value);

protected:
    void changeEvent(QEvent *event) override;

private:
    void InitUI();
    void _initCBOX(int which);
    void RetranslateTexts();

    Ui::OutputOperateForm *ui;
    QLabel *m_layoutLabel = nullptr;
    QComboBox *m_layoutCombo = nullptr;
    QComboBox *m_multiCombo = nullptr;
    LayerToolBar::CanvasSize m_canvas;
};

#endif // OUTPUTOPERATEFORM_H
