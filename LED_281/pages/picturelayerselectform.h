#ifndef LED_PICTURELAYERSELECTFORM_H
#define LED_PICTURELAYERSELECTFORM_H

#include <QWidget>

#include "ledplugininfo.h"

namespace Ui {
class PictureLayerSelectForm;
}
class LayerButtonBar;
class QPushButton;

// The bar above the PICTURE page's tabs: one layer button per tab, the first checked, and
// "Reset Picture Setting" at the right.
class PictureLayerSelectForm : public QWidget
{
    Q_OBJECT
public:
    PictureLayerSelectForm(const LedPicturePage &look, QWidget *parent = nullptr);
    ~PictureLayerSelectForm() override;

    LayerButtonBar *Bar() const { return m_bar; }
    // Null for an index without a button.
    QPushButton *LayerButton(int idx) const;
    QPushButton *ResetButton() const;

signals:
    void SigBtnClilcked(int ClickId);
    void SigResetClear();

public slots:
    void OnClickedCellBtn();
    void OnClickedResetBtn();

protected:
    void changeEvent(QEvent *event) override;

private:
    void InitUI(const LedPicturePage &look);

    Ui::PictureLayerSelectForm *ui = nullptr;
    LayerButtonBar *m_bar = nullptr;
};

#endif // LED_PICTURELAYERSELECTFORM_H
