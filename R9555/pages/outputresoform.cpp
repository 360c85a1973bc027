/*
 * Drives the output resolution section: a combo box lists a fixed table of standard timings plus
 * one custom entry, and nine edits hold a timing. Choosing a standard entry sends its code at once
 * as a resolution request. The custom entry enables the edits instead: each finished edit sends
 * the whole record tagged with that field's subType, and Accept sends it as a resolution request.
 * FreshUI applies the device's reply by moving the combo and filling the edits, and sends nothing.
 * ApplyCode keeps the enabling, the Advance state and the section height in step with the current
 * entry.
 */
#include "outputresoform.h"
#include "ui_outputresoform.h"

#include <QAbstractItemView>
#include <QDoubleValidator>
#include <QLocale>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "editcommit.h"
#include "fieldreader.h"
#include "r9555records.h"
#include "signalsilence.h"

using namespace R9555Code;

OutputResoForm::OutputResoForm(QWidget *parent) : PanelSection(parent), ui(new Ui::OutputResoForm)
{
    ui->setupUi(this);
    InitUI();
}

OutputResoForm::~OutputResoForm()
{
    delete ui;
}

void OutputResoForm::BuildTable()
{
    // The combo shows entries in this vector's order, which is not sorted by code. Lookups go
    // through the code stored as item data, while Retranslate relies on this same order by index.
    // Only the custom entry's text is translated.
    m_table = {
        {0, 1024, 768, 60.0f, QStringLiteral("1024 x 768 60Hz")},
        {4, 1920, 1080, 50.0f, QStringLiteral("1920 x 1080 50Hz")},
        {9, 3840, 1080, 60.0f, QStringLiteral("3840 x 1080 60Hz")},
        {1, 1280, 1024, 60.0f, QStringLiteral("1280 x 1024 60Hz")},
        {5, 1920, 1080, 59.94f, QStringLiteral("1920 x 1080 59.94Hz")},
        {13, 3840, 2160, 60.0f, QStringLiteral("3840 x 2160 60Hz")},
        {2, 1536, 1536, 60.0f, QStringLiteral("1536 x 1536 60Hz")},
        {6, 1920, 1080, 60.0f, QStringLiteral("1920 x 1080 60Hz")},
        {18, 7680, 1080, 60.0f, QStringLiteral("7680 x 1080 60Hz")},
        {3, 1600, 1200, 60.0f, QStringLiteral("1600 x 1200 60Hz")},
        {7, 1920, 1200, 60.0f, QStringLiteral("1920 x 1200 60Hz")},
        {kCustomCode, 1920, 1080, 60.0f, tr("Custom Reso.")},
    };
}

void OutputResoForm::InitUI()
{
    setObjectName(QStringLiteral("OutputResoForm"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(8);

    PanelStyle::StyleCombo(ui->opResoCBOX, KavPalette::Family::R9555);
    ui->opResoCBOX->setFixedSize(200, 28);
    WatchFocus({ui->opResoCBOX, ui->opResoCBOX->view()});
    auto *comboRow = new QHBoxLayout;
    comboRow->setContentsMargins(5, 0, 14, 0);
    comboRow->addWidget(ui->opResoCBOX);
    comboRow->addStretch(1);
    column->addLayout(comboRow);

    // Rows in the order shown; the edits in the order of their subTypes 0x31F + n.
    const std::pair<QLabel *, QLineEdit *> rows[] = {
        {ui->label, ui->lineEdit},     {ui->label_2, ui->lineEdit_2}, {ui->label_3, ui->lineEdit_3},
        {ui->label_4, ui->lineEdit_4}, {ui->label_6, ui->lineEdit_6}, {ui->label_5, ui->lineEdit_5},
        {ui->label_7, ui->lineEdit_7}, {ui->label_9, ui->lineEdit_9}, {ui->label_8, ui->lineEdit_8}};
    // Rows 0..2 (width, height, rate) are always laid out as shown; each later row goes into
    // m_advancedWidgets and is visible only while Advance is on.
    for (int i = 0; i < 9; ++i) {
        AddNumberRows(column, {rows[i]});
        if (i >= 3) {
            m_advancedWidgets << rows[i].first << rows[i].second;
        }
    }
    // Only the rate edit takes decimals: 0..999 with two places. It uses the C locale, so "59.94"
    // is typed with a dot whatever the system locale.
    auto *rate = new QDoubleValidator(0.0, 999.0, 2, ui->lineEdit_3);
    rate->setNotation(QDoubleValidator::StandardNotation);
    rate->setLocale(QLocale::c());
    ui->lineEdit_3->setValidator(rate);
    // m_fields lists the edits in numeric name order, which differs from the display order above
    // (5 and 6, 8 and 9 are swapped). It is used only to enable or silence them all together.
    m_fields = {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4, ui->lineEdit_5,
                ui->lineEdit_6, ui->lineEdit_7, ui->lineEdit_8, ui->lineEdit_9};
    EditCommit::Route(ui->lineEdit, this, &OutputResoForm::on_lineEdit_editingFinished);
    EditCommit::Route(ui->lineEdit_2, this, &OutputResoForm::on_lineEdit_2_editingFinished);
    EditCommit::Route(ui->lineEdit_3, this, &OutputResoForm::on_lineEdit_3_editingFinished);
    EditCommit::Route(ui->lineEdit_4, this, &OutputResoForm::on_lineEdit_4_editingFinished);
    EditCommit::Route(ui->lineEdit_5, this, &OutputResoForm::on_lineEdit_5_editingFinished);
    EditCommit::Route(ui->lineEdit_6, this, &OutputResoForm::on_lineEdit_6_editingFinished);
    EditCommit::Route(ui->lineEdit_7, this, &OutputResoForm::on_lineEdit_7_editingFinished);
    EditCommit::Route(ui->lineEdit_8, this, &OutputResoForm::on_lineEdit_8_editingFinished);
    EditCommit::Route(ui->lineEdit_9, this, &OutputResoForm::on_lineEdit_9_editingFinished);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(5, 4, 14, 0);
    buttons->setSpacing(50);
    for (QPushButton *b : {ui->AdvanceBtn, ui->AcceptBtn}) {
        PanelStyle::StyleButton(b, PanelStyle::ToggleButton(KavPalette::Family::R9555));
        b->setFixedSize(100, 26);
        WatchFocus(b);
    }
    buttons->addWidget(ui->AdvanceBtn, 0, Qt::AlignLeft);
    buttons->addStretch(1);
    buttons->addWidget(ui->AcceptBtn, 0, Qt::AlignRight);
    column->addLayout(buttons);
    column->addStretch(1);

    // Only the operator's choices are requests; refreshes move the list silently.
    connect(ui->opResoCBOX, QOverload<int>::of(&QComboBox::activated), this,
            &OutputResoForm::SetComboxIndexChange);
    // The table is loaded and index 0 selected with the combo's signals blocked, so filling the
    // list reaches no slot.
    BuildTable();
    {
        const QSignalBlocker block(ui->opResoCBOX);
        for (const ResoEntry &e : m_table)
            ui->opResoCBOX->addItem(e.text, e.code);
        ui->opResoCBOX->setCurrentIndex(0);
    }
    // Entry 0 carries the standard code 0, so at start the edits and buttons are disabled and the
    // section is collapsed to kHeight.
    ApplyCode(CurrentCode());
}

int OutputResoForm::CurrentCode() const
{
    // An empty list gives -1, which matches no table code and so is treated as a standard entry.
    const QVariant v = ui->opResoCBOX->currentData();
    return v.isValid() ? v.toInt() : -1;
}

void OutputResoForm::ApplyCode(int code)
{
    // A standard entry disables every edit and both buttons, and forces Advance off. The advanced
    // rows can therefore only be seen with the custom entry, which keeps whatever Advance state
    // the button has.
    const bool custom = code == kCustomCode;
    for (QLineEdit *e : m_fields)
        e->setEnabled(custom);
    ui->AdvanceBtn->setEnabled(custom);
    ui->AcceptBtn->setEnabled(custom);
    if (!custom) {
        ui->AdvanceBtn->setChecked(false);
        ShowAdvanced(false);
    } else {
        ShowAdvanced(ui->AdvanceBtn->isChecked());
    }
}

void OutputResoForm::ShowAdvanced(bool show)
{
    for (QWidget *w : m_advancedWidgets)
        w->setVisible(show);
    // Minimum and maximum are set equal, so the parent layout gives the section exactly 220 or 478
    // pixels.
    const int h = show ? kAdvancedHeight : kHeight;
    setMinimumHeight(h);
    setMaximumHeight(h);
}

void OutputResoForm::SetComboxIndexChange(int Id)
{
    // The index is checked first because itemData of a row out of range is an invalid variant
    // whose toInt is 0, which is a real standard code.
    if (Id < 0 || Id >= ui->opResoCBOX->count())
        return;
    const int code = ui->opResoCBOX->itemData(Id).toInt();
    ApplyCode(code);
    // Choosing custom only enables the edits; nothing is sent until a field is edited or Accept is
    // pressed. A standard choice sends a record with only its code set: picking "1920 x 1080 50Hz"
    // sends code 4.
    if (code == kCustomCode)
        return;
    OutputResoInfo record;
    record.code = code;
    // The record lives on this stack frame, so the pointer is good only until emit returns, and
    // receivers must copy what they keep. The same holds for the emits in SendField and
    // on_AcceptBtn_clicked.
    emit SigFreshUI(ReqOutput, SubResolution, &record);
}

void OutputResoForm::on_AdvanceBtn_clicked(bool checked)
{
    ShowAdvanced(checked);
}

unsigned short OutputResoForm::RateFromText(const QString &text)
{
    return FieldReader::Hundredths(text);
}

void OutputResoForm::BuildRecord(OutputResoInfo &record) const
{
    record.code = CurrentCode();
    record.timing.W = FieldReader::Word(ui->lineEdit);
    record.timing.H = FieldReader::Word(ui->lineEdit_2);
    // Only the rate goes through RateFromText; the other eight fields are read as words.
    record.timing.F = RateFromText(ui->lineEdit_3->text());
    record.timing.HT = FieldReader::Word(ui->lineEdit_4);
    record.timing.HBP = FieldReader::Word(ui->lineEdit_5);
    record.timing.HSW = FieldReader::Word(ui->lineEdit_6);
    record.timing.VT = FieldReader::Word(ui->lineEdit_7);
    record.timing.VBP = FieldReader::Word(ui->lineEdit_8);
    record.timing.VSW = FieldReader::Word(ui->lineEdit_9);
}

void OutputResoForm::SendField(unsigned int subType)
{
    // The fields are a custom timing; with a standard entry they are not the operator's.
    if (CurrentCode() != kCustomCode)
        return;
    OutputResoInfo record;
    BuildRecord(record);
    // With Advance on, the record goes out as ReqAdvanceTiming, otherwise as ReqCustomTiming. In
    // both cases subType names the edited field while the record carries all nine values;
    // finishing the height edit, for example, sends SubTimingH with W, F and the rest as well.
    emit SigFreshUI(ui->AdvanceBtn->isChecked() ? ReqAdvanceTiming : ReqCustomTiming, subType,
                    &record);
}

void OutputResoForm::on_lineEdit_editingFinished() { SendField(SubTimingW); }
void OutputResoForm::on_lineEdit_2_editingFinished() { SendField(SubTimingH); }
void OutputResoForm::on_lineEdit_3_editingFinished() { SendField(SubTimingF); }
void OutputResoForm::on_lineEdit_4_editingFinished() { SendField(SubTimingHT); }
void OutputResoForm::on_lineEdit_5_editingFinished() { SendField(SubTimingHBP); }
void OutputResoForm::on_lineEdit_6_editingFinished() { SendField(SubTimingHSW); }
void OutputResoForm::on_lineEdit_7_editingFinished() { SendField(SubTimingVT); }
void OutputResoForm::on_lineEdit_8_editingFinished() { SendField(SubTimingVBP); }
void OutputResoForm::on_lineEdit_9_editingFinished() { SendField(SubTimingVSW); }

void OutputResoForm::on_AcceptBtn_clicked()
{
    if (CurrentCode() != kCustomCode)
        return;
    OutputResoInfo record;
    BuildRecord(record);
    // The early return leaves only the custom entry, so the record's code here is always
    // kCustomCode.
    emit SigFreshUI(ReqOutput, SubResolution, &record);
}

void OutputResoForm::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (Type != FreshOutput || subType != FreshOutputReso || !Data)
        return;
    const auto *record = static_cast<const OutputResoInfo *>(Data);
    // A code found in no entry leaves the list where it was, and the fields below are filled
    // anyway.
    const int index = ui->opResoCBOX->findData(record->code);
    if (index >= 0 && index != ui->opResoCBOX->currentIndex()) {
        const QSignalBlocker block(ui->opResoCBOX);
        ui->opResoCBOX->setCurrentIndex(index);
    }
    {
        // Blocked: disabling a focused field would otherwise finish its editing and send.
        const SignalSilence silence(m_fields);
        // A refresh into a standard entry disables the fields and collapses the section; a refresh
        // into the custom entry enables them.
        ApplyCode(CurrentCode());
    }

    const OutputTiming_ST &t = record->timing;
    EditCommit::Show(ui->lineEdit, QString::number(t.W));
    EditCommit::Show(ui->lineEdit_2, QString::number(t.H));
    // F is in hundredths: 5994 shows as "59.94" and 6000 as "60.00".
    EditCommit::Show(ui->lineEdit_3, QString::number(t.F / 100.0, 'f', 2));
    EditCommit::Show(ui->lineEdit_4, QString::number(t.HT));
    EditCommit::Show(ui->lineEdit_5, QString::number(t.HBP));
    EditCommit::Show(ui->lineEdit_6, QString::number(t.HSW));
    EditCommit::Show(ui->lineEdit_7, QString::number(t.VT));
    EditCommit::Show(ui->lineEdit_8, QString::number(t.VBP));
    EditCommit::Show(ui->lineEdit_9, QString::number(t.VSW));
}

void OutputResoForm::Retranslate()
{
    ui->retranslateUi(this);
    BuildTable();
    const QSignalBlocker block(ui->opResoCBOX);
    // Texts are replaced by index, which matches because the items were added in m_table order.
    // Bounding by both sizes keeps a size mismatch from indexing past either one.
    for (int i = 0; i < m_table.size() && i < ui->opResoCBOX->count(); ++i)
        ui->opResoCBOX->setItemText(i, m_table.at(i).text);
}
