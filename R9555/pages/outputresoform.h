#ifndef OUTPUTRESOFORM_H
#define OUTPUTRESOFORM_H

#include <QString>
#include <QVector>

#include "panelsection.h"

class QLabel;
class QLineEdit;
struct OutputResoInfo;

namespace Ui {
class OutputResoForm;
}

// Resolution section of the output settings: one of the standard output timings, or a custom
// timing typed in nine fields that the device side corrects field by field.
class OutputResoForm : public PanelSection
{
    Q_OBJECT
public:
    struct ResoEntry {
        int code;
        int width;
        int height;
        float rate;
        QString text;
    };

    static constexpr int kCustomCode = 20;
    static constexpr int kHeight = 220;
    static constexpr int kAdvancedHeight = 478;

    explicit OutputResoForm(QWidget *parent = nullptr);
    ~OutputResoForm() override;

    // Refresh 2/0x102 (OutputResoInfo): moves the list and fills the fields; sends nothing.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    // "59.94" -> 5994: the rate in hundredths, rounded, saturated to 0..65535; 0 when the
    // text is no number.
    static unsigned short RateFromText(const QString &text);

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    // An entry chosen by the operator.
    void SetComboxIndexChange(int Id);
    void on_AdvanceBtn_clicked(bool checked);
    void on_AcceptBtn_clicked();
    void on_lineEdit_editingFinished();
    void on_lineEdit_2_editingFinished();
    void on_lineEdit_3_editingFinished();
    void on_lineEdit_4_editingFinished();
    void on_lineEdit_5_editingFinished();
    void on_lineEdit_6_editingFinished();
    void on_lineEdit_7_editingFinished();
    void on_lineEdit_8_editingFinished();
    void on_lineEdit_9_editingFinished();

protected:
    void Retranslate() override;

private:
    void InitUI();
    void BuildTable();
    int CurrentCode() const;
    // Enabling of the fields and buttons, and Advance, as the entry with `code` wants them.
    void ApplyCode(int code);
    void ShowAdvanced(bool show);
    void BuildRecord(OutputResoInfo &record) const;
    void SendField(unsigned int subType);

    Ui::OutputResoForm *ui;
    QVector<ResoEntry> m_table;
    QVector<QLineEdit *> m_fields;
    QVector<QWidget *> m_advancedWidgets;
};

#endif // OUTPUTRESOFORM_H
