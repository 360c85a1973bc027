/*
 * Edits the splice rectangle of one output: the two start values and the splice width and height.
 * Each committed edit sends all four fields through SendSplice as ReqOutput/SubSplice. The reset
 * button sends ReqOutput/SubSpliceReset with only the output id, and FreshUI shows refreshes with
 * the fields silenced. m_outputId, set by SetOutputId, both labels the requests and filters the
 * refreshes.
 */
#include "outputmosiacposform.h"
#include "ui_outputmosiacposform.h"

#include <QVBoxLayout>

#include "editcommit.h"
#include "fieldreader.h"
#include "r9555records.h"
#include "signalsilence.h"

using namespace R9555Code;

namespace {

// The splice start fields hold whole numbers up to this.
constexpr int kEditMax = 99999;

} // namespace

OutputMosiacPosForm::OutputMosiacPosForm(QWidget *parent)
    : PanelSection(parent), ui(new Ui::OutputMosiacPosForm)
{
    ui->setupUi(this);
    InitUI();
}

OutputMosiacPosForm::~OutputMosiacPosForm()
{
    delete ui;
}

void OutputMosiacPosForm::InitUI()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(8);
    AddNumberRows(column, {{ui->label, ui->lineEdit},
                           {ui->label_2, ui->lineEdit_2},
                           {ui->label_3, ui->lineEdit_3},
                           {ui->label_4, ui->lineEdit_4}});
    AddResetRow(column, ui->ResetBtn);
    // Every field commits through the same send, so a change to one field also resends the other
    // three as they stand.
    EditCommit::Route(ui->lineEdit, this, &OutputMosiacPosForm::on_lineEdit_editingFinished);
    EditCommit::Route(ui->lineEdit_2, this, &OutputMosiacPosForm::on_lineEdit_2_editingFinished);
    EditCommit::Route(ui->lineEdit_3, this, &OutputMosiacPosForm::on_lineEdit_3_editingFinished);
    EditCommit::Route(ui->lineEdit_4, this, &OutputMosiacPosForm::on_lineEdit_4_editingFinished);
    column->addStretch(1);
}

void OutputMosiacPosForm::SetOutputId(int id)
{
    m_outputId = id;
}

void OutputMosiacPosForm::SendSplice()
{
    OutputAreaInfo info;
    info.outputId = m_outputId;
    // The two start values are read with FieldReader::Number, bounded by kEditMax, and the sizes
    // with FieldReader::Word.
    info.area.DW_OP_Hs = FieldReader::Number(ui->lineEdit, kEditMax);
    info.area.DW_OP_Vs = FieldReader::Number(ui->lineEdit_2, kEditMax);
    info.area.W_Splice_Hact = FieldReader::Word(ui->lineEdit_3);
    info.area.W_Splice_Vact = FieldReader::Word(ui->lineEdit_4);
    // info is a local, so receivers must use the pointer before the emit returns.
    emit SigFreshUI(ReqOutput, SubSplice, &info);
}

void OutputMosiacPosForm::on_lineEdit_editingFinished() { SendSplice(); }
void OutputMosiacPosForm::on_lineEdit_2_editingFinished() { SendSplice(); }
void OutputMosiacPosForm::on_lineEdit_3_editingFinished() { SendSplice(); }
void OutputMosiacPosForm::on_lineEdit_4_editingFinished() { SendSplice(); }

void OutputMosiacPosForm::on_ResetBtn_clicked()
{
    OutputAreaInfo info;
    info.outputId = m_outputId;
    // Only outputId is set; the area keeps its default values.
    emit SigFreshUI(ReqOutput, SubSpliceReset, &info);
}

void OutputMosiacPosForm::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (Type != FreshOutput || subType != FreshOutputArea || !Data)
        return;
    const auto *info = static_cast<const OutputAreaInfo *>(Data);
    // A layout refreshes every output in turn; the section shows only its own output.
    if (info->outputId != m_outputId)
        return;
    // Silencing the fields keeps a refresh from being taken as an operator edit.
    const SignalSilence silence{ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4};
    // The start values are converted to uint before formatting, so they are shown unsigned.
    EditCommit::Show(ui->lineEdit, QString::number(uint(info->area.DW_OP_Hs)));
    EditCommit::Show(ui->lineEdit_2, QString::number(uint(info->area.DW_OP_Vs)));
    EditCommit::Show(ui->lineEdit_3, QString::number(info->area.W_Splice_Hact));
    EditCommit::Show(ui->lineEdit_4, QString::number(info->area.W_Splice_Vact));
}

void OutputMosiacPosForm::Retranslate()
{
    ui->retranslateUi(this);
}
