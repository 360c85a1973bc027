/*
 * Edits the display window size of one output, its width and height. A committed edit sends both
 * fields with ReqOutput/SubWindowSize, and the reset button sends ReqOutput/SubWindowSizeReset
 * with only the output id. FreshUI fills the fields, with their signals silenced, from an
 * OutputAreaInfo that has the same id. m_outputId, set by SetOutputId, labels the requests and
 * picks which refreshes are accepted.
 */
#include "outputposform.h"
#include "ui_outputposform.h"

#include <QVBoxLayout>

#include "editcommit.h"
#include "fieldreader.h"
#include "r9555records.h"
#include "signalsilence.h"

using namespace R9555Code;

OutputPosForm::OutputPosForm(QWidget *parent) : PanelSection(parent), ui(new Ui::OutputPosForm)
{
    ui->setupUi(this);
    InitUI();
}

OutputPosForm::~OutputPosForm()
{
    delete ui;
}

void OutputPosForm::InitUI()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(8);
    AddNumberRows(column, {{ui->label_3, ui->lineEdit_3}, {ui->label_4, ui->lineEdit_4}});
    AddResetRow(column, ui->ResetBtn);
    EditCommit::Route(ui->lineEdit_3, this, &OutputPosForm::on_lineEdit_3_editingFinished);
    EditCommit::Route(ui->lineEdit_4, this, &OutputPosForm::on_lineEdit_4_editingFinished);
    column->addStretch(1);
}

void OutputPosForm::SetOutputId(int id)
{
    m_outputId = id;
}

void OutputPosForm::SendWindow()
{
    OutputAreaInfo info;
    info.outputId = m_outputId;
    // Either edit resends both values, the other one read as it stands.
    info.area.W_Disp_Hact = FieldReader::Word(ui->lineEdit_3);
    info.area.W_Disp_Vact = FieldReader::Word(ui->lineEdit_4);
    emit SigFreshUI(ReqOutput, SubWindowSize, &info);
}

void OutputPosForm::on_lineEdit_3_editingFinished() { SendWindow(); }
void OutputPosForm::on_lineEdit_4_editingFinished() { SendWindow(); }

void OutputPosForm::on_ResetBtn_clicked()
{
    OutputAreaInfo info;
    info.outputId = m_outputId;
    emit SigFreshUI(ReqOutput, SubWindowSizeReset, &info);
}

void OutputPosForm::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (Type != FreshOutput || subType != FreshOutputArea || !Data)
        return;
    const auto *info = static_cast<const OutputAreaInfo *>(Data);
    // Areas of other outputs are ignored, and only the display size is taken from the record.
    if (info->outputId != m_outputId)
        return;
    const SignalSilence silence{ui->lineEdit_3, ui->lineEdit_4};
    EditCommit::Show(ui->lineEdit_3, QString::number(info->area.W_Disp_Hact));
    EditCommit::Show(ui->lineEdit_4, QString::number(info->area.W_Disp_Vact));
}

void OutputPosForm::Retranslate()
{
    ui->retranslateUi(this);
}
