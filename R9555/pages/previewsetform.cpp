/*
 * The preview section of the output settings. It has two exclusive mode buttons: pushButton is
 * automatic (mode 1) and pushButton_2 is manual (mode 0). Four edits hold x, y, width and height.
 * Each operator change (a mode click, a finished edit or a reset) rebuilds a whole PreviewWin_ST
 * from the widgets and emits it as ReqOutput/SubPreview. FreshUI goes the other way: it shows the
 * processor's record with signals blocked, so nothing is sent back. The edits and the reset button
 * are usable only in manual mode.
 */
#include "previewsetform.h"
#include "ui_previewsetform.h"

#include <QButtonGroup>
#include <QVBoxLayout>

#include "editcommit.h"
#include "fieldreader.h"
#include "r9555records.h"
#include "signalsilence.h"

using namespace R9555Code;

// setupUi must run before InitUI, which lays out the widgets that setupUi creates.
PreviewSetForm::PreviewSetForm(QWidget *parent) : PanelSection(parent), ui(new Ui::PreviewSetForm)
{
    ui->setupUi(this);
    InitUI();
}

PreviewSetForm::~PreviewSetForm()
{
    delete ui;
}

void PreviewSetForm::InitUI()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(8);

    // In an exclusive group, at most one mode button is checked at a time.
    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->setExclusive(true);
    auto *modeRow = new QHBoxLayout;
    modeRow->setContentsMargins(5, 0, 14, 0);
    modeRow->setSpacing(20);
    for (QPushButton *b : {ui->pushButton, ui->pushButton_2}) {
        PanelStyle::StyleButton(b, PanelStyle::ToggleButton(KavPalette::Family::R9555));
        b->setFixedSize(90, 26);
        WatchFocus(b);
        m_modeGroup->addButton(b);
        modeRow->addWidget(b);
    }
    modeRow->addStretch(1);
    column->addLayout(modeRow);

    AddNumberRows(column, {{ui->label, ui->lineEdit},
                           {ui->label_2, ui->lineEdit_2},
                           {ui->label_3, ui->lineEdit_3},
                           {ui->label_4, ui->lineEdit_4}});
    AddResetRow(column, ui->ResetBtn);
    // Each edit's commit goes to its own slot, and every one of those slots sends the full record.
    EditCommit::Route(ui->lineEdit, this, &PreviewSetForm::on_lineEdit_editingFinished);
    EditCommit::Route(ui->lineEdit_2, this, &PreviewSetForm::on_lineEdit_2_editingFinished);
    EditCommit::Route(ui->lineEdit_3, this, &PreviewSetForm::on_lineEdit_3_editingFinished);
    EditCommit::Route(ui->lineEdit_4, this, &PreviewSetForm::on_lineEdit_4_editingFinished);
    column->addStretch(1);
}

// Manual mode enables the four edits and the reset button together; automatic mode disables them.
void PreviewSetForm::SetManualEnabled(bool enabled)
{
    for (QWidget *w : {static_cast<QWidget *>(ui->lineEdit), static_cast<QWidget *>(ui->lineEdit_2),
                       static_cast<QWidget *>(ui->lineEdit_3), static_cast<QWidget *>(ui->lineEdit_4),
                       static_cast<QWidget *>(ui->ResetBtn)})
        w->setEnabled(enabled);
}

// All four fields are read on each send, so changing one field still sends the whole window. Mode
// is 0 whenever pushButton is unchecked, which includes the case where neither mode button is
// checked.
void PreviewSetForm::SendPreview()
{
    PreviewWin_ST preview;
    preview.mode = ui->pushButton->isChecked() ? 1 : 0;
    preview.x = FieldReader::Word(ui->lineEdit);
    preview.y = FieldReader::Word(ui->lineEdit_2);
    preview.width = FieldReader::Word(ui->lineEdit_3);
    preview.height = FieldReader::Word(ui->lineEdit_4);
    // The record is a local, so Data points to it only while the emission runs.
    emit SigFreshUI(ReqOutput, SubPreview, &preview);
}

// A click that leaves the button unchecked sends nothing.
void PreviewSetForm::on_pushButton_clicked(bool checked)
{
    if (!checked)
        return;
    SetManualEnabled(false);
    SendPreview();
}

void PreviewSetForm::on_pushButton_2_clicked(bool checked)
{
    if (!checked)
        return;
    SetManualEnabled(true);
    SendPreview();
}

void PreviewSetForm::on_lineEdit_editingFinished() { SendPreview(); }
void PreviewSetForm::on_lineEdit_2_editingFinished() { SendPreview(); }
void PreviewSetForm::on_lineEdit_3_editingFinished() { SendPreview(); }
void PreviewSetForm::on_lineEdit_4_editingFinished() { SendPreview(); }

// setText does not finish an edit, so SendPreview below sends the 0, 0, 1920 x 1080 window exactly
// once.
void PreviewSetForm::on_ResetBtn_clicked()
{
    ui->lineEdit->setText(QStringLiteral("0"));
    ui->lineEdit_2->setText(QStringLiteral("0"));
    ui->lineEdit_3->setText(QStringLiteral("1920"));
    ui->lineEdit_4->setText(QStringLiteral("1080"));
    SendPreview();
}

void PreviewSetForm::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (Type != FreshOutput || subType != FreshPreview || !Data)
        return;
    const auto *preview = static_cast<const PreviewWin_ST *>(Data);
    // Blocked edits: disabling a focused edit would otherwise finish its editing and send.
    const SignalSilence silence{ui->pushButton, ui->pushButton_2, ui->lineEdit,
                                ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4};
    // Any nonzero mode is shown as automatic; for example, mode 2 checks pushButton.
    const bool automatic = preview->mode != 0;
    (automatic ? ui->pushButton : ui->pushButton_2)->setChecked(true);
    // The edits follow the mode shown, as they do after the operator's own click.
    SetManualEnabled(!automatic);
    EditCommit::Show(ui->lineEdit, QString::number(preview->x));
    EditCommit::Show(ui->lineEdit_2, QString::number(preview->y));
    EditCommit::Show(ui->lineEdit_3, QString::number(preview->width));
    EditCommit::Show(ui->lineEdit_4, QString::number(preview->height));
}

void PreviewSetForm::Retranslate()
{
    ui->retranslateUi(this);
}
