#ifndef LAYEROPERATEFORM_H
#define LAYEROPERATEFORM_H

#include <QWidget>

#include "layertoolbar.h"

class LayerButtonBar;
class QPushButton;
class QSpinBox;

namespace Ui {
class LayerOperateForm;
}

// The tool bar above the layer canvas: one button per layer, "Clear All Layers", raise and
// lower, and the canvas-size percentage.
class LayerOperateForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLayerButtons = 8;
    static constexpr int kMinPercent = 20;
    static constexpr int kMaxPercent = 95;
    static constexpr int kInitialPercent = 50;

    explicit LayerOperateForm(QWidget *parent = nullptr);
    ~LayerOperateForm() override;

    // Checks layer button idx; the buttons are exclusive, so the previous one is released.
    // An index without a button is ignored.
    void SetCheckedBtn(int idx);

    // For the page and its tests: the widgets by role.
    QPushButton *LayerButton(int idx) const;
    QPushButton *ClearButton() const { return m_clearBtn; }
    QPushButton *TopButton() const { return m_topBtn; }
    QPushButton *BottomButton() const { return m_bottomBtn; }
    QSpinBox *CanvasSpinBox() const { return m_canvas.spin; }

signals:
    void SigBtnClilcked(int ClickId);
    void SigBtnClear();
    void SigCanveData(int data);
    void SigTopBottom(bool bTop);

public slots:
    void OnClickedCellBtn();
    void OnClickedDelBtn();
    void OnClickedTopBtn();
    void OnClickedBottomBtn();
    void On_valueChanged(int Value);
    void On_SigCanveData(int value);

protected:
    void changeEvent(QEvent *event) override;

private:
    void InitUI();
    void retranslateTexts();

    Ui::LayerOperateForm *ui;
    LayerButtonBar *m_buttonBar = nullptr;
    QPushButton *m_clearBtn = nullptr;
    LayerToolBar::CanvasSize m_canvas;
    QPushButton *m_topBtn = nullptr;
    QPushButton *m_bottomBtn = nullptr;
};

#endif // LAYEROPERATEFORM_H
