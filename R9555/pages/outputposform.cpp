#include "outputposform.h"
#include "ui_outputposform.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "outputsectionstyle.h"
#include "r9555records.h"

using namespace R9555Code;

OutputPosForm::OutputPosForm(QWidget *parent) : QWidget(parent), ui(new Ui::OutputPosForm)
{
    ui->setupUi(this);
    InitUI();
}

OutputPosForm::~OutputPosForm()
{
    OutputSection::Silence(this);
    delete ui;
}

void OutputPosForm::InitUI()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(8);
    OutputSection::AddEditRows(column, {{ui->label_3, ui->lineEdit_3},
                                        {ui->label_4, ui->lineEdit_4}}, this);
    OutputSection::AddResetRow(column, ui->ResetBtn, this);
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
    info.area.W_Disp_Hact = OutputSection::ReadWord(ui->lineEdit_3);
    info.area.W_Disp_Vact = OutputSection::ReadWord(ui->lineEdit_4);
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
    if (info->outputId != m_outputId)
        return;
    const QSignalBlocker b3(ui->lineEdit_3), b4(ui->lineEdit_4);
    ui->lineEdit_3->setText(QString::number(info->area.W_Disp_Hact));
    ui->lineEdit_4->setText(QString::number(info->area.W_Disp_Vact));
}

bool OutputPosForm::eventFilter(QObject *watched, QEvent *event)
{
    OutputSection::TrackFocus(event, &m_focused, this);
    return QWidget::eventFilter(watched, event);
}

void OutputPosForm::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    OutputSection::PaintFocusFrame(this, m_focused);
}

void OutputPosForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
