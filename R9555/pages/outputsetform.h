/*
 * Declares the settings column that owns the five output section forms.
 */
#ifndef OUTPUTSETFORM_H
#define OUTPUTSETFORM_H

#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class SectionHeader;
class OutputFormatSetForm;
class OutputMosiacPosForm;
class OutputPosForm;
class OutputResoForm;
class PreviewSetForm;

namespace Ui {
class OutputSetForm;
}

// The output page's settings column: five collapsible sections (resolution, splice, window,
// format, preview) in a scroll area. Routes the page's Type 2 refreshes to them and relays
// their requests.
class OutputSetForm : public QWidget
{
    Q_OBJECT
public:
    explicit OutputSetForm(QWidget *parent = nullptr);
    ~OutputSetForm() override;

    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    // The output the splice and window sections work on.
    void SetCurrentOutput(int idx);

    // These are non-owning pointers; the forms are children of the column's content widget and
    // live as long as it does.
    OutputResoForm *ResoForm() const { return m_reso; }
    OutputMosiacPosForm *MosiacForm() const { return m_mosiac; }
    OutputPosForm *PosForm() const { return m_pos; }
    OutputFormatSetForm *FormatForm() const { return m_format; }
    PreviewSetForm *PreviewForm() const { return m_preview; }

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    // Slots for the header toggles: bChecked is the toggle's checked state and becomes the
    // section's open state.
    void OnClickedResoHideBtn(bool bChecked = false);
    void OnClickedMosiacHideBtn(bool bChecked = false);
    void OnClickedPosmHideBtn(bool bChecked = false);
    void OnClickedFormatHideBtn(bool bChecked = false);
    void OnClickedpreViewHideBtn(bool bChecked = false);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The order indexes m_bars, m_forms and the bar table in InitUI; SectionCount sizes the arrays
    // and must stay last.
    enum Section { Reso, Mosiac, Pos, Format, Preview, SectionCount };
    void InitUI();
    void RetranslateTexts();
    void ShowSection(int section, bool show);

    Ui::OutputSetForm *ui;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_titleLabel = nullptr;
    // Zero until InitUI fills both arrays.
    SectionHeader *m_bars[SectionCount] = {};
    QWidget *m_forms[SectionCount] = {};
    // The same forms as m_forms, typed, so their own FreshUI and SetOutputId can be called.
    OutputResoForm *m_reso = nullptr;
    OutputMosiacPosForm *m_mosiac = nullptr;
    OutputPosForm *m_pos = nullptr;
    OutputFormatSetForm *m_format = nullptr;
    PreviewSetForm *m_preview = nullptr;
};

#endif // OUTPUTSETFORM_H
