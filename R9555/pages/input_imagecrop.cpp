/*
 * The crop editor for one input: a switch, six numeric edits for the crop window and the source
 * picture size, and a reset button. A configuration refresh for the current input fills the
 * controls with their signals blocked, so showing a record never sends one. Any committed edit or
 * click on the switch rebuilds a whole InputCfgInfo from every control and emits it, so one change
 * also carries the other five values as shown. Reset emits its own request carrying only the input
 * index. SetCurInput decides which refreshes the editor takes.
 */
#include "input_imagecrop.h"
#include "ui_input_imagecrop.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "editcommit.h"
#include "fieldreader.h"
#include "kavpalette.h"
#include "kavui.h"
#include "panelsection.h"
#include "panelstyle.h"
#include "r9555records.h"

using namespace R9555Code;

namespace {

// Every caption gets this fixed width, so the fields of all seven rows start at the same x.
constexpr int kLabelWidth = 60;
constexpr int kEditHeight = 26;

// One caption and its control in a row. All rows share spacing and gap; only the placement
// differs, Filling for the edits and AfterLabel for the switch.
QHBoxLayout *fieldRow(QWidget *label, QWidget *field,
                      PanelRow::Look::Place place = PanelRow::Look::Filling)
{
    PanelRow::Look look;
    look.place = place;
    look.spacing = -1;
    look.gap = 50;
    return PanelRow::Make(label, field, look);
}

} // namespace

input_ImageCrop::input_ImageCrop(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ImageCrop)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

input_ImageCrop::~input_ImageCrop()
{
    delete ui;
}

void input_ImageCrop::InitUI()
{
    const QFont editFont = PanelStyle::Font(10);
    const QFont labelFont = PanelStyle::Font(9);

    ui->CropOnoffBtn->setFixedSize(80, 24);
    // The switch's look comes from its style sheet alone; changeEvent clears the text again after
    // retranslateUi.
    ui->CropOnoffBtn->setText(QString());
    ui->CropOnoffBtn->setCheckable(true);
    ui->CropOnoffBtn->setStyleSheet(PanelStyle::Switch());

    for (QLabel *label : {ui->label, ui->label_2, ui->label_3, ui->label_4, ui->label_5,
                          ui->label_6, ui->label_7}) {
        label->setFont(labelFont);
        label->setStyleSheet(PanelStyle::Caption());
        label->setFixedWidth(kLabelWidth);
    }
    // One validator, owned by this widget, serves all six edits and accepts whole numbers from 0
    // to 9999.
    m_validator = new QIntValidator(0, 9999, this);
    for (QLineEdit *edit : {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4,
                            ui->lineEdit_5, ui->lineEdit_6}) {
        edit->setFont(editFont);
        edit->setStyleSheet(PanelStyle::Field(KavPalette::Family::R9555));
        edit->setFixedHeight(kEditHeight);
        edit->setValidator(m_validator);
    }
    ui->pushButton->setFont(editFont);
    ui->pushButton->setStyleSheet(PanelStyle::AccentButton(KavPalette::Family::R9555));
    ui->pushButton->setFixedSize(80, 28);

    // Each edit's commit goes to its own slot, and every one of those slots ends in SendCrop.
    EditCommit::Route(ui->lineEdit, this, &input_ImageCrop::on_lineEdit_editingFinished);
    EditCommit::Route(ui->lineEdit_2, this, &input_ImageCrop::on_lineEdit_2_editingFinished);
    EditCommit::Route(ui->lineEdit_3, this, &input_ImageCrop::on_lineEdit_3_editingFinished);
    EditCommit::Route(ui->lineEdit_4, this, &input_ImageCrop::on_lineEdit_4_editingFinished);
    EditCommit::Route(ui->lineEdit_5, this, &input_ImageCrop::on_lineEdit_5_editingFinished);
    EditCommit::Route(ui->lineEdit_6, this, &input_ImageCrop::on_lineEdit_6_editingFinished);

    auto *resetRow = new QHBoxLayout;
    // The right margin of 14 keeps the reset button off the panel's right edge.
    resetRow->setContentsMargins(0, 0, 14, 0);
    resetRow->addWidget(ui->pushButton, 0, Qt::AlignRight);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 10, 0, 10);
    box->setSpacing(8);
    // The switch row uses AfterLabel, so the switch sits right after its caption instead of
    // filling the row.
    box->addLayout(fieldRow(ui->label, ui->CropOnoffBtn, PanelRow::Look::AfterLabel));
    box->addLayout(fieldRow(ui->label_2, ui->lineEdit));
    box->addLayout(fieldRow(ui->label_3, ui->lineEdit_2));
    box->addLayout(fieldRow(ui->label_4, ui->lineEdit_3));
    box->addLayout(fieldRow(ui->label_5, ui->lineEdit_4));
    box->addLayout(fieldRow(ui->label_6, ui->lineEdit_5));
    box->addLayout(fieldRow(ui->label_7, ui->lineEdit_6));
    box->addLayout(resetRow);
}

// Searches all descendants by object name; gives null when no edit has that name.
QLineEdit *input_ImageCrop::Edit(const char *objectName) const
{
    return findChild<QLineEdit *>(QString::fromLatin1(objectName));
}

QPushButton *input_ImageCrop::SwitchButton() const
{
    return ui->CropOnoffBtn;
}

QPushButton *input_ImageCrop::ResetButton() const
{
    return ui->pushButton;
}

void input_ImageCrop::SetCurInput(int inputIdx)
{
    m_curInput = inputIdx;
}

void input_ImageCrop::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    // Other refresh kinds and null data are dropped before Data is read as an InputCfgInfo.
    if (Type != FreshInput || subType != FreshInputCfg || !Data)
        return;
    const auto *rec = static_cast<const InputCfgInfo *>(Data);
    // Records for other inputs are ignored, so SetCurInput has to come before the refresh it
    // should match.
    if (rec->inputIndex != m_curInput)
        return;
    // A refresh only shows: neither the switch nor the edits may report a change.
    const QSignalBlocker blockSwitch(ui->CropOnoffBtn);
    ui->CropOnoffBtn->setChecked(rec->crop.on != 0);
    const InputCrop_ST &c = rec->crop;
    // Pairs each edit with its crop field, in the same order SendCrop reads them back.
    const struct {
        QLineEdit *edit;
        unsigned int value;
    } fields[] = {{ui->lineEdit, c.x},           {ui->lineEdit_2, c.y},
                  {ui->lineEdit_3, c.width},     {ui->lineEdit_4, c.height},
                  {ui->lineEdit_5, c.sourceWidth}, {ui->lineEdit_6, c.sourceHeight}};
    for (const auto &f : fields) {
        // Each edit stays blocked only while its text is replaced, so the new text does not reach
        // SendCrop through a signal of that edit.
        const QSignalBlocker block(f.edit);
        EditCommit::Show(f.edit, QString::number(f.value));
    }
}

void input_ImageCrop::SendCrop()
{
    // The record is a local: receivers must use it before the emission returns. Example: typing
    // 100 in the third edit sends width 100 together with the shown x, y, height and source size,
    // and the current state of the switch.
    InputCfgInfo rec;
    rec.inputIndex = m_curInput;
    rec.crop.on = ui->CropOnoffBtn->isChecked() ? 1 : 0;
    rec.crop.x = FieldReader::Word(ui->lineEdit);
    rec.crop.y = FieldReader::Word(ui->lineEdit_2);
    rec.crop.width = FieldReader::Word(ui->lineEdit_3);
    rec.crop.height = FieldReader::Word(ui->lineEdit_4);
    rec.crop.sourceWidth = FieldReader::Word(ui->lineEdit_5);
    rec.crop.sourceHeight = FieldReader::Word(ui->lineEdit_6);
    emit SigFreshUI(ReqInput, SubCrop, &rec);
}

void input_ImageCrop::on_lineEdit_editingFinished()
{
    SendCrop();
}

void input_ImageCrop::on_lineEdit_2_editingFinished()
{
    SendCrop();
}

void input_ImageCrop::on_lineEdit_3_editingFinished()
{
    SendCrop();
}

void input_ImageCrop::on_lineEdit_4_editingFinished()
{
    SendCrop();
}

void input_ImageCrop::on_lineEdit_5_editingFinished()
{
    SendCrop();
}

void input_ImageCrop::on_lineEdit_6_editingFinished()
{
    SendCrop();
}

void input_ImageCrop::on_CropOnoffBtn_clicked(bool checked)
{
    Q_UNUSED(checked) // SendCrop reads the switch
    SendCrop();
}

void input_ImageCrop::on_pushButton_clicked()
{
    // Only the input index is set; the other fields stay as InputCfgInfo's construction leaves
    // them.
    InputCfgInfo rec;
    rec.inputIndex = m_curInput;
    emit SigFreshUI(ReqInput, SubCropReset, &rec);
}

void input_ImageCrop::On_SigRealSize(QRect RealRc, bool bSendCMD)
{
    Q_UNUSED(RealRc)
    Q_UNUSED(bSendCMD)
}

void input_ImageCrop::On_SigUIRefreshInputCrop(int idx)
{
    Q_UNUSED(idx)
}

void input_ImageCrop::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi puts the designer's text back on the switch, so it is cleared again right
        // after.
        ui->retranslateUi(this);
        ui->CropOnoffBtn->setText(QString());
    }
    QWidget::changeEvent(event);
}

void input_ImageCrop::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
}

void input_ImageCrop::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter p(this);
    p.fillRect(rect(), KavPalette::kSurface.Color());
}
