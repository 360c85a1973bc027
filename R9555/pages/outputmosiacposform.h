#ifndef OUTPUTMOSIACPOSFORM_H
#define OUTPUTMOSIACPOSFORM_H

#include "panelsection.h"

namespace Ui {
class OutputMosiacPosForm;
}

// Splice section of the output settings: the current output's rectangle on the canvas.
class OutputMosiacPosForm : public PanelSection
{
    Q_OBJECT
public:
    explicit OutputMosiacPosForm(QWidget *parent = nullptr);
    ~OutputMosiacPosForm() override;

    // Refresh 2/0x101 (OutputAreaInfo): shown only when it is the current output's.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    void SetOutputId(int id);
    int OutputId() const { return m_outputId; }

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void on_lineEdit_editingFinished();
    void on_lineEdit_2_editingFinished();
    void on_lineEdit_3_editingFinished();
    void on_lineEdit_4_editingFinished();
    void on_ResetBtn_clicked();

protected:
    void Retranslate() override;

private:
    void InitUI();
    void SendSplice();

    Ui::OutputMosiacPosForm *ui;
    int m_outputId = 0;
};

#endif // OUTPUTMOSIACPOSFORM_H
