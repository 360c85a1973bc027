#ifndef OUTPUTFORMATSETFORM_H
#define OUTPUTFORMATSETFORM_H

#include <QWidget>

namespace Ui {
class OutputFormatSetForm;
}

// Format section of the output settings: DVI or HDMI and the RGB range, one setting of the
// whole processor.
class OutputFormatSetForm : public QWidget
{
    Q_OBJECT
public:
    explicit OutputFormatSetForm(QWidget *parent = nullptr);
    ~OutputFormatSetForm() override;

    // Refresh 2/0x104 (the system block): shows its format and range, sends nothing.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    // The operator's choices (the combos' activated signals).
    void SetFormatComboxIndexChange(int Id);
    void SetRGBComboxIndexChange(int Id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void InitUI();
    void FillCombos();
    void Send(int format, int range);

    Ui::OutputFormatSetForm *ui;
    bool m_focused = false;
};

#endif // OUTPUTFORMATSETFORM_H
