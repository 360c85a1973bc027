/*
 * Builds the crop section: a checkable switch above six number rows, whose commits each resend the
 * whole crop record of the current input. SetCurInput stores the input and asks through SigFreshUI
 * whether its window may be edited, reading the answer back from the query after the emit to
 * enable or disable all six edits together. FreshUI fills the switch and edits from a crop record
 * of the current input while their signals are held, and a selection record only stores the
 * machine id. Send reads the switch state and all six fields on every change.
 */
#include "imagecrop.h"
#include "ui_imagecrop.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "editcommit.h"
#include "fieldreader.h"
#include "kavpalette.h"
#include "kavui.h"
#include "ledplugininfo.h"
#include "ledrecords.h"
#include "panelstyle.h"
#include "signalsilence.h"

using namespace LedCode;

ImageCrop::ImageCrop(int inputs, QWidget *parent)
    : PanelSection(parent, KavPalette::Family::Led)
    , ui(new Ui::ImageCrop)
    , m_inputs(inputs)
{
    KavUi::init();
    ui->setupUi(this);
    // InitUI works on the widgets setupUi creates, so it has to run after it.
    InitUI();
}

ImageCrop::~ImageCrop()
{
    delete ui;
}

void ImageCrop::InitUI()
{
    // Checkable, so clicked(bool) hands the new on/off state straight to on_CropOnoffBtn_clicked.
    ui->CropOnoffBtn->setCheckable(true);
    ui->CropOnoffBtn->setFixedSize(80, 24);
    ui->CropOnoffBtn->setStyleSheet(PanelStyle::Switch());
    WatchFocus(ui->CropOnoffBtn);

    // The switch row comes first, pushed right by the stretch, then the six caption and edit rows.
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 10, 0, 10);
    box->setSpacing(8);
    auto *switchRow = new QHBoxLayout;
    switchRow->setContentsMargins(5, 0, 14, 0);
    switchRow->addStretch();
    switchRow->addWidget(ui->CropOnoffBtn);
    box->addLayout(switchRow);

    PanelRow::NumberLook look;
    look.captionPoints = 10;
    look.field = PanelStyle::FieldLook();
    // An input kind the device does not let be edited: its values show greyed out.
    look.field.disabledText = KavPalette::kMutedText;
    // 0xFFFF is the largest value the record's WORD fields can carry, so an accepted entry always
    // fits.
    look.max = 0xFFFF;
    look.row.spacing = 10;   // caption and field side by side within the 220-pixel panel
    // This order fixes the Edit(row) index: lineEdit is row 0 (Hpos) through lineEdit_6 as row 5
    // (VRange), the order Send and FreshUI also use.
    AddNumberRows(box, {{ui->label, ui->lineEdit}, {ui->label_2, ui->lineEdit_2},
                        {ui->label_3, ui->lineEdit_3}, {ui->label_4, ui->lineEdit_4},
                        {ui->label_5, ui->lineEdit_5}, {ui->label_6, ui->lineEdit_6}}, look);

    EditCommit::Route(ui->lineEdit, this, &ImageCrop::on_lineEdit_editingFinished);
    EditCommit::Route(ui->lineEdit_2, this, &ImageCrop::on_lineEdit_2_editingFinished);
    EditCommit::Route(ui->lineEdit_3, this, &ImageCrop::on_lineEdit_3_editingFinished);
    EditCommit::Route(ui->lineEdit_4, this, &ImageCrop::on_lineEdit_4_editingFinished);
    EditCommit::Route(ui->lineEdit_5, this, &ImageCrop::on_lineEdit_5_editingFinished);
    EditCommit::Route(ui->lineEdit_6, this, &ImageCrop::on_lineEdit_6_editingFinished);
}

void ImageCrop::Retranslate()
{
    ui->retranslateUi(this);
}

QPushButton *ImageCrop::Switch() const
{
    return ui->CropOnoffBtn;
}

QLineEdit *ImageCrop::Edit(int row) const
{
    QLineEdit *const edits[] = {ui->lineEdit,   ui->lineEdit_2, ui->lineEdit_3,
                                ui->lineEdit_4, ui->lineEdit_5, ui->lineEdit_6};
    // Anything outside 0..5 gives null, e.g. Edit(6) or Edit(-1); the loops here only ask for rows
    // 0 to 5.
    return row >= 0 && row < int(sizeof edits / sizeof edits[0]) ? edits[row] : nullptr;
}

void ImageCrop::SetCurInput(unsigned int inputIdx)
{
    // With 4 inputs, index 4 or above leaves the current input and the edits as they were.
    if (inputIdx >= unsigned(m_inputs))
        return;
    m_curInput = int(inputIdx);
    // Unanswered, the query keeps the window editable.
    InputKindQuery query;
    query.inputIndex = inputIdx;
    // The answer is read from the query once the emit returns.
    emit SigFreshUI(ReqInput, ReqInputKind, &query);
    for (int row = 0; row < 6; ++row)
        Edit(row)->setEnabled(query.cropEditable);
}

void ImageCrop::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (!Data)
        return;
    if (Type == FreshInput && subType == FreshInputCrop) {
        const auto *rec = static_cast<const InputCropInfo *>(Data);
        // A record of another input is dropped, so refreshing every input does not overwrite the
        // one shown.
        if (rec->inputIndex != m_curInput)
            return;
        // Held to the end of the block, so setting the widgets from the record is not taken as an
        // edit that sends it back.
        const SignalSilence silence{ui->CropOnoffBtn, ui->lineEdit,   ui->lineEdit_2,
                                    ui->lineEdit_3,   ui->lineEdit_4, ui->lineEdit_5,
                                    ui->lineEdit_6};
        ui->CropOnoffBtn->setChecked(rec->OnOff != 0);
        // Same order as the rows, so values[row] lands in Edit(row).
        const WORD values[] = {rec->Hpos, rec->Vpos, rec->Hact, rec->Vact, rec->HRange, rec->VRange};
        for (int row = 0; row < 6; ++row)
            EditCommit::Show(Edit(row), QString::number(values[row]));
    } else if (Type == Led::kSelectionType) {
        // Any subtype of the selection type counts; Data is read as an unsigned int.
        m_machineId = *static_cast<const unsigned int *>(Data);
    }
}

void ImageCrop::Send(bool on)
{
    // The window goes out as the edits stand, edited or not.
    InputCropInfo rec;
    // Before any SetCurInput this is input 0.
    rec.inputIndex = m_curInput;
    rec.OnOff = on ? 1 : 0;
    rec.Hpos = FieldReader::Word(ui->lineEdit);
    rec.Vpos = FieldReader::Word(ui->lineEdit_2);
    rec.Hact = FieldReader::Word(ui->lineEdit_3);
    rec.Vact = FieldReader::Word(ui->lineEdit_4);
    rec.HRange = FieldReader::Word(ui->lineEdit_5);
    rec.VRange = FieldReader::Word(ui->lineEdit_6);
    emit SigFreshUI(ReqCrop, 0, &rec);
}

void ImageCrop::on_CropOnoffBtn_clicked(bool checked)
{
    Send(checked);
}

void ImageCrop::on_lineEdit_editingFinished()
{
    // Each edit sends with the switch as it stands, so editing while it is off sends the window
    // with OnOff 0.
    Send(ui->CropOnoffBtn->isChecked());
}

void ImageCrop::on_lineEdit_2_editingFinished()
{
    Send(ui->CropOnoffBtn->isChecked());
}

void ImageCrop::on_lineEdit_3_editingFinished()
{
    Send(ui->CropOnoffBtn->isChecked());
}

void ImageCrop::on_lineEdit_4_editingFinished()
{
    Send(ui->CropOnoffBtn->isChecked());
}

void ImageCrop::on_lineEdit_5_editingFinished()
{
    Send(ui->CropOnoffBtn->isChecked());
}

void ImageCrop::on_lineEdit_6_editingFinished()
{
    Send(ui->CropOnoffBtn->isChecked());
}

void ImageCrop::closeEvent(QCloseEvent *event)
{
    emit DlgClose();
    PanelSection::closeEvent(event);
}

void ImageCrop::paintEvent(QPaintEvent *event)
{
    {
        // The painter is scoped so it ends before the base class paints over the filled surface.
        QPainter p(this);
        p.fillRect(rect(), KavPalette::kSurface.Color());
    }
    PanelSection::paintEvent(event);
}
