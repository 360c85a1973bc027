#ifndef OUTPUTPOSFORM_H
#define OUTPUTPOSFORM_H

#include "panelsection.h"

namespace Ui {
class OutputPosForm;
}

// Window section of the output settings: the size of the current output's window.
class OutputPosForm : public PanelSection
{
    Q_OBJECT
public:
    explicit OutputPosForm(QWidget *parent = nullptr);
    ~OutputPosForm() override;

    // Refresh 2/0x101 (OutputAreaInfo): shown only when it is the current output's.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    void SetOutputId(int id);
    int OutputId() const { return m_outputId; }

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void on_lineEdit_3_editingFinished();
    void on_lineEdit_4_editingFinished();
    void on_ResetBtn_clicked();

protected:
    void Retranslate() override;

private:
    void InitUI();
    void SendWindow();

    Ui::OutputPosForm *ui;
    int m_outputId = 0;
};

#endif // OUTPUTPOSFORM_H
