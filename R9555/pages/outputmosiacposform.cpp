#include "outputmosiacposform.h"
#include "ui_outputmosiacposform.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "outputsectionstyle.h"
#include "r9555records.h"

using namespace R9555Code;

OutputMosiacPosForm::OutputMosiacPosForm(QWidget *parent)
    : QWidget(parent), ui(new Ui::OutputMosiacPosForm)
{
    ui->setupUi(this);
    InitUI();
}

OutputMosiacPosForm::~OutputMosiacPosForm()
{
    OutputSection::Silence(this);
    delete ui;
}

void OutputMosiacPosForm::InitUI()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(8);
    OutputSection::AddEditRows(column, {{ui->label, ui->lineEdit},
                                        {ui->label_2, ui->lineEdit_2},
                                        {ui->label_3, ui->lineEdit_3},
                                        {ui->label_4, ui->lineEdit_4}}, this);
    OutputSection::AddResetRow(column, ui->ResetBtn, this);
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
    info.area.DW_OP_Hs = OutputSection::ReadInt(ui->lineEdit, OutputSection::kEditMax);
    info.area.DW_OP_Vs = OutputSection::ReadInt(ui->lineEdit_2, OutputSection::kEditMax);
    info.area.W_Splice_Hact = OutputSection::ReadWord(ui->lineEdit_3);
    info.area.W_Splice_Vact = OutputSection::ReadWord(ui->lineEdit_4);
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
    const QSignalBlocker b1(ui->lineEdit), b2(ui->lineEdit_2), b3(ui->lineEdit_3),
        b4(ui->lineEdit_4);
    ui->lineEdit->setText(QString::number(uint(info->area.DW_OP_Hs)));
    ui->lineEdit_2->setText(QString::number(uint(info->area.DW_OP_Vs)));
    ui->lineEdit_3->setText(QString::number(info->area.W_Splice_Hact));
    ui->lineEdit_4->setText(QString::number(info->area.W_Splice_Vact));
}

bool OutputMosiacPosForm::eventFilter(QObject *watched, QEvent *event)
{
    OutputSection::TrackFocus(event, &m_focused, this);
    return QWidget::eventFilter(watched, event);
}

void OutputMosiacPosForm::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    OutputSection::PaintFocusFrame(this, m_focused);
}

void OutputMosiacPosForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
