/*
 * Declares the preview section. FreshUI shows the processor's preview window, and the slots turn
 * the operator's clicks and edits into a PreviewWin_ST, which goes out through SigFreshUI.
 */
#ifndef PREVIEWSETFORM_H
#define PREVIEWSETFORM_H

#include "panelsection.h"

class QButtonGroup;

namespace Ui {
class PreviewSetForm;
}

// Preview section of the output settings: automatic or manual preview window.
class PreviewSetForm : public PanelSection
{
    Q_OBJECT
public:
    explicit PreviewSetForm(QWidget *parent = nullptr);
    ~PreviewSetForm() override;

    // Refresh 2/0x103 (PreviewWin_ST).
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

signals:
    // Data points to a record owned by the emitter and is valid only during the emission.
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void on_pushButton_clicked(bool checked);
    void on_pushButton_2_clicked(bool checked);
    void on_lineEdit_editingFinished();
    void on_lineEdit_2_editingFinished();
    void on_lineEdit_3_editingFinished();
    void on_lineEdit_4_editingFinished();
    void on_ResetBtn_clicked();

protected:
    void Retranslate() override;

private:
    void InitUI();
    void SetManualEnabled(bool enabled);
    void SendPreview();

    Ui::PreviewSetForm *ui;
    // Keeps the automatic and manual buttons exclusive.
    QButtonGroup *m_modeGroup = nullptr;
};

#endif // PREVIEWSETFORM_H
