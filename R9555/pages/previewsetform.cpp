#include "previewsetform.h"
#include "ui_previewsetform.h"

#include <QButtonGroup>
#include <QEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "outputsectionstyle.h"
#include "r9555records.h"

using namespace R9555Code;

PreviewSetForm::PreviewSetForm(QWidget *parent) : QWidget(parent), ui(new Ui::PreviewSetForm)
{
    ui->setupUi(this);
    InitUI();
}

PreviewSetForm::~PreviewSetForm()
{
    OutputSection::Silence(this);
    delete ui;
}

void PreviewSetForm::InitUI()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(8);

    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->setExclusive(true);
    auto *modeRow = new QHBoxLayout;
    modeRow->setContentsMargins(5, 0, 14, 0);
    modeRow->setSpacing(20);
    for (QPushButton *b : {ui->pushButton, ui->pushButton_2}) {
        OutputSection::StyleButton(b);
        b->setFixedSize(90, 26);
        b->installEventFilter(this);
        m_modeGroup->addButton(b);
        modeRow->addWidget(b);
    }
    modeRow->addStretch(1);
    column->addLayout(modeRow);

    OutputSection::AddEditRows(column, {{ui->label, ui->lineEdit},
                                        {ui->label_2, ui->lineEdit_2},
                                        {ui->label_3, ui->lineEdit_3},
                                        {ui->label_4, ui->lineEdit_4}}, this);
    OutputSection::AddResetRow(column, ui->ResetBtn, this);
    column->addStretch(1);
}

void PreviewSetForm::SetManualEnabled(bool enabled)
{
    for (QWidget *w : {static_cast<QWidget *>(ui->lineEdit), static_cast<QWidget *>(ui->lineEdit_2),
                       static_cast<QWidget *>(ui->lineEdit_3), static_cast<QWidget *>(ui->lineEdit_4),
                       static_cast<QWidget *>(ui->ResetBtn)})
        w->setEnabled(enabled);
}

void PreviewSetForm::SendPreview()
{
    PreviewWin_ST preview;
    preview.mode = ui->pushButton->isChecked() ? 1 : 0;
    preview.x = OutputSection::ReadWord(ui->lineEdit);
    preview.y = OutputSection::ReadWord(ui->lineEdit_2);
    preview.width = OutputSection::ReadWord(ui->lineEdit_3);
    preview.height = OutputSection::ReadWord(ui->lineEdit_4);
    emit SigFreshUI(ReqOutput, SubPreview, &preview);
}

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
    const QSignalBlocker b1(ui->pushButton), b2(ui->pushButton_2), e1(ui->lineEdit),
        e2(ui->lineEdit_2), e3(ui->lineEdit_3), e4(ui->lineEdit_4);
    const bool automatic = preview->mode != 0;
    (automatic ? ui->pushButton : ui->pushButton_2)->setChecked(true);
    // The edits follow the mode shown, as they do after the operator's own click.
    SetManualEnabled(!automatic);
    ui->lineEdit->setText(QString::number(preview->x));
    ui->lineEdit_2->setText(QString::number(preview->y));
    ui->lineEdit_3->setText(QString::number(preview->width));
    ui->lineEdit_4->setText(QString::number(preview->height));
}

bool PreviewSetForm::eventFilter(QObject *watched, QEvent *event)
{
    OutputSection::TrackFocus(event, &m_focused, this);
    return QWidget::eventFilter(watched, event);
}

void PreviewSetForm::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    OutputSection::PaintFocusFrame(this, m_focused);
}

void PreviewSetForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
