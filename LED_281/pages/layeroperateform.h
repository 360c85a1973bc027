#ifndef LED_LAYEROPERATEFORM_H
#define LED_LAYEROPERATEFORM_H

#include <QWidget>

#include "layertoolbar.h"

class LayerButtonBar;
class QPushButton;
class QSpinBox;

namespace Ui {
class LayerOperateForm;
}

// The tool bar above the LED layer canvas: one button per layer, "Clear All Layers" and the
// canvas-size percentage.
class LayerOperateForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMinPercent = 20;
    static constexpr int kMaxPercent = 95;

    // `layers` buttons, "1" to the count.
    LayerOperateForm(int layers, QWidget *parent);
    ~LayerOperateForm() override;

    // Checks layer button idx; the buttons are exclusive, so the previous one is released.
    // An index without a button is ignored.
    void SetCheckedBtn(int idx);
    // No layer button checked: the canvas has no layer selected.
    void ClearCheckedBtn();

    // For the page and its tests: the widgets by role.
    int LayerButtonCount() const;
    QPushButton *LayerButton(int idx) const;
    QPushButton *ClearButton() const { return m_clearBtn; }
    QSpinBox *CanvasSpinBox() const { return m_canvas.spin; }

signals:
    void SigBtnClilcked(int ClickId);
    void SigBtnClear();
    void SigCanveData(int data);

public slots:
    void OnClickedCellBtn();
    void OnClickedDelBtn();
    void On_valueChanged(int Value);

protected:
    void changeEvent(QEvent *event) override;

private:
    void InitUI(int layers);
    void retranslateTexts();

    Ui::LayerOperateForm *ui;
    LayerButtonBar *m_buttonBar = nullptr;
    QPushButton *m_clearBtn = nullptr;
    LayerToolBar::CanvasSize m_canvas;
};

#endif // LED_LAYEROPERATEFORM_H
