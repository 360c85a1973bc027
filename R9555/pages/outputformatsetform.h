#ifndef OUTPUTFORMATSETFORM_H
#define OUTPUTFORMATSETFORM_H

#include "panelsection.h"

namespace Ui {
class OutputFormatSetForm;
}

// Format section of the output settings: DVI or HDMI and the RGB range, one setting of the
// whole processor.
class OutputFormatSetForm : public PanelSection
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
    void Retranslate() override;

private:
    void InitUI();
    void FillCombos();
    void Send(int format, int range);

    Ui::OutputFormatSetForm *ui;
};

#endif // OUTPUTFORMATSETFORM_H
