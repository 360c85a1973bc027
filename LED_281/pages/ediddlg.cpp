/*
 * Builds and drives the EDID panel section around the designer form: three timing fields, an
 * Advance bar whose toggle folds the Hblank and Vblank rows, and Reset and Accept buttons.
 * Requests to the device side go through SigFreshUI with a pointer to a local record, so a
 * receiver can only use or fill it during the emit. SetCurInput reads the device's answer back
 * from that record. Values arrive through FreshUI or On_SigInputEdid, are kept only for the
 * current input, and are shown with Freq divided by 100. ReadForm packs the fields back for the
 * fit and accept requests.
 */
#include "ediddlg.h"
#include "ui_ediddlg.h"

#include <QDoubleValidator>
#include <QFrame>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include "editcommit.h"
#include "fieldreader.h"
#include "kavpalette.h"
#include "kavui.h"
#include "ledlog.h"
#include "ledplugininfo.h"
#include "ledrecords.h"
#include "panelstyle.h"
#include "signalsilence.h"

using namespace LedCode;
using KavPalette::Family;

namespace {

QFrame *Rule(QWidget *parent)
{
    // A one-pixel line in the rule colour, placed above and below the Advance bar.
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color:%1;").arg(KavPalette::kRule.Css()));
    return line;
}

} // namespace

EdidDlg::EdidDlg(int inputs, int unansweredKind, QWidget *parent)
    : PanelSection(parent, Family::Led)
    , ui(new Ui::EdidDlg)
    , m_inputs(inputs)
    , m_unansweredKind(unansweredKind)
{
    KavUi::init();
    ui->setupUi(this);
    // setupUi must run first, because InitUI moves and restyles the widgets it creates.
    InitUI();
}

EdidDlg::~EdidDlg()
{
    delete ui;
}

void EdidDlg::InitUI()
{
    // The Advance bar: icon, caption, and the form's toggle moved in at its right.
    auto *bar = new QLabel(this);
    bar->setFixedHeight(40);
    bar->setStyleSheet(
        QStringLiteral("QLabel{background-color:%1;}").arg(KavPalette::kBar.Alpha(77).Css()));
    auto *barRow = new QHBoxLayout(bar);
    // Inset as the section headers are, so the toggle lines up with theirs.
    barRow->setContentsMargins(10, 0, 20, 0);
    barRow->setSpacing(10);
    auto *icon = new QLabel(bar);
    icon->setFixedSize(16, 16);
    icon->setScaledContents(true);
    icon->setPixmap(QPixmap(QStringLiteral(":/res/Image/whitesetting_icon.png")));
    icon->setStyleSheet(QStringLiteral("QLabel{background:transparent;}"));
    barRow->addWidget(icon);
    m_advanceLabel = new QLabel(bar);
    m_advanceLabel->setObjectName(QStringLiteral("CFGEDIDSETLABEL"));
    m_advanceLabel->setStyleSheet(PanelStyle::Caption());
    m_advanceLabel->setFont(PanelStyle::Font(10));
    barRow->addWidget(m_advanceLabel);
    barRow->addStretch();
    // The form's own Advance toggle is reparented into the bar instead of getting a new button.
    QPushButton *toggle = ui->pushButton_3;
    toggle->setParent(bar);
    toggle->setObjectName(QStringLiteral("CFGHIDEBTN"));
    toggle->setFixedSize(16, 16);
    toggle->setCheckable(true);
    // It starts unchecked, which matches the folded rows set by the call at the end of InitUI.
    toggle->setChecked(false);
    toggle->setStyleSheet(PanelStyle::HideToggle());
    barRow->addWidget(toggle, 0, Qt::AlignRight);

    PanelRow::NumberLook sizes;
    sizes.captionPoints = 10;
    sizes.field = PanelStyle::FieldLook();
    // An input kind the device does not let be edited: its values show greyed out.
    sizes.field.disabledText = KavPalette::kMutedText;
    // The first three rows accept at most 9999. The Advance rows below take a full 16-bit word, up
    // to 65535.
    sizes.max = 9999;
    sizes.row.spacing = 10;   // caption and field side by side within the 220-pixel panel
    PanelRow::NumberLook words = sizes;
    words.max = 0xFFFF;

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 10, 0, 10);
    box->setSpacing(8);
    AddNumberRows(box, {{ui->label, ui->lineEdit}, {ui->label_2, ui->lineEdit_2},
                        {ui->label_3, ui->lineEdit_3}}, sizes);
    // The rate as it is shown, with at most two decimals ("59.94").
    auto *rate = new QDoubleValidator(0.0, 999.0, 2, ui->lineEdit_3);
    rate->setNotation(QDoubleValidator::StandardNotation);
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    rate->setLocale(c);
    ui->lineEdit_3->setValidator(rate);
    box->addWidget(Rule(this));
    box->addWidget(bar);
    box->addWidget(Rule(this));
    AddNumberRows(box, {{ui->label_4, ui->lineEdit_4}, {ui->label_5, ui->lineEdit_5},
                        {ui->label_6, ui->lineEdit_6}, {ui->label_7, ui->lineEdit_7},
                        {ui->label_8, ui->lineEdit_8}, {ui->label_9, ui->lineEdit_9}}, words);

    for (QPushButton *button : {ui->pushButton, ui->pushButton_2}) {
        PanelStyle::StyleButton(button, PanelStyle::AccentButton(Family::Led));
        button->setFixedSize(70, 22);
    }
    WatchFocus({ui->pushButton, ui->pushButton_2});
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(5, 0, 14, 0);
    buttons->addWidget(ui->pushButton);
    buttons->addStretch();
    buttons->addWidget(ui->pushButton_2);
    box->addLayout(buttons);

    // Only the five rows that can be shown get a handler; the sync rows 6 to 9 get none here.
    EditCommit::Route(ui->lineEdit, this, &EdidDlg::on_lineEdit_editingFinished);
    EditCommit::Route(ui->lineEdit_2, this, &EdidDlg::on_lineEdit_2_editingFinished);
    EditCommit::Route(ui->lineEdit_3, this, &EdidDlg::on_lineEdit_3_editingFinished);
    EditCommit::Route(ui->lineEdit_4, this, &EdidDlg::on_lineEdit_4_editingFinished);
    EditCommit::Route(ui->lineEdit_5, this, &EdidDlg::on_lineEdit_5_editingFinished);

    // The blanking rows under Advance start folded; the sync rows are never shown.
    for (QWidget *w : {static_cast<QWidget *>(ui->label_6), static_cast<QWidget *>(ui->lineEdit_6),
                       static_cast<QWidget *>(ui->label_7), static_cast<QWidget *>(ui->lineEdit_7),
                       static_cast<QWidget *>(ui->label_8), static_cast<QWidget *>(ui->lineEdit_8),
                       static_cast<QWidget *>(ui->label_9), static_cast<QWidget *>(ui->lineEdit_9)})
        w->hide();
    // Applies the unchecked toggle's state, so Hblank and Vblank stay hidden until Advance is
    // opened.
    on_pushButton_3_clicked(false);
    Retranslate();
}

void EdidDlg::Retranslate()
{
    ui->retranslateUi(this);
    m_advanceLabel->setText(tr("Advance"));
}

QLineEdit *EdidDlg::Edit(int row) const
{
    QLineEdit *const edits[] = {ui->lineEdit,   ui->lineEdit_2, ui->lineEdit_3,
                                ui->lineEdit_4, ui->lineEdit_5, ui->lineEdit_6,
                                ui->lineEdit_7, ui->lineEdit_8, ui->lineEdit_9};
    // There are nine edits, rows 0 to 8; a row of -1 or 9 gives nullptr.
    return row >= 0 && row < int(sizeof edits / sizeof edits[0]) ? edits[row] : nullptr;
}

QPushButton *EdidDlg::AdvanceButton() const
{
    return ui->pushButton_3;
}

QPushButton *EdidDlg::ResetButton() const
{
    return ui->pushButton;
}

QPushButton *EdidDlg::AcceptButton() const
{
    return ui->pushButton_2;
}

QVector<QWidget *> EdidDlg::EdidControls() const
{
    // The Advance toggle is left out, so a locked input can still unfold its rows.
    return {ui->lineEdit,   ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4,
            ui->lineEdit_5, ui->pushButton, ui->pushButton_2};
}

void EdidDlg::SetCurInput(unsigned int inputIdx)
{
    // An index past the inputs leaves the current input and the controls' state as they were.
    if (inputIdx >= unsigned(m_inputs))
        return;
    m_curInput = int(inputIdx);
    // Unanswered (no device selected, an input the device lacks), the query keeps the fields
    // editable.
    InputKindQuery query;
    query.inputIndex = inputIdx;
    // The kind is preset to the fallback, so if no receiver overwrites it, that value stands as
    // the answer.
    query.kind = DWORD(m_unansweredKind);
    emit SigFreshUI(ReqInput, ReqInputKind, &query);
    qCDebug(lcLed, "EdidDlg: input %u kind %u, EDID %s", inputIdx, unsigned(query.kind),
            query.edidEditable ? "editable" : "locked");
    // edidEditable is read right after the emit, and all seven controls follow it together.
    for (QWidget *w : EdidControls())
        w->setEnabled(query.edidEditable);
}

void EdidDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (!Data)
        return;
    if (Type == FreshInput && subType == FreshInputEdid) {
        const auto *rec = static_cast<const InputEdidInfo *>(Data);
        // A record for any other input is dropped, so a reply for an earlier input does not
        // overwrite the fields.
        if (rec->inputIndex == unsigned(m_curInput))
            ShowValues(rec->Hact, rec->Vact, rec->Freq, rec->Hblank, rec->Vblank);
    } else if (Type == Led::kSelectionType) {
        // For the selection type, Data points to an unsigned int, which is kept as the machine id.
        m_machineId = *static_cast<const unsigned int *>(Data);
    }
}

void EdidDlg::ShowValues(unsigned int Hact, unsigned int Vact, unsigned int Freq,
                         unsigned int Hblank, unsigned int Vblank)
{
    const SignalSilence silence{ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4,
                                ui->lineEdit_5};
    EditCommit::Show(ui->lineEdit, QString::number(Hact));
    EditCommit::Show(ui->lineEdit_2, QString::number(Vact));
    // Freq is in hundredths: 5994 shows as 59.94, and 6000 shows as 60 because the 'g' format
    // drops trailing zeros.
    EditCommit::Show(ui->lineEdit_3, QString::number(double(float(Freq) / 100.0f), 'g', 6));
    EditCommit::Show(ui->lineEdit_4, QString::number(Hblank));
    EditCommit::Show(ui->lineEdit_5, QString::number(Vblank));
}

InputEdidInfo EdidDlg::ReadForm() const
{
    InputEdidInfo rec;
    rec.inputIndex = DWORD(m_curInput);
    rec.Hact = FieldReader::Word(ui->lineEdit);
    rec.Vact = FieldReader::Word(ui->lineEdit_2);
    // The rate is read from its text as hundredths, the unit that ShowValues divides out.
    rec.Freq = FieldReader::Hundredths(ui->lineEdit_3->text());
    rec.Hblank = FieldReader::Word(ui->lineEdit_4);
    rec.Vblank = FieldReader::Word(ui->lineEdit_5);
    return rec;
}

void EdidDlg::SendFit(unsigned int subType)
{
    InputEdidInfo rec = ReadForm();
    // The whole form travels with the request, and subType names the field that was just finished.
    emit SigFreshUI(ReqEdidLimit, subType, &rec);
}

void EdidDlg::on_lineEdit_editingFinished()
{
    SendFit(ReqEdidHact);
}

void EdidDlg::on_lineEdit_2_editingFinished()
{
    SendFit(ReqEdidVact);
}

void EdidDlg::on_lineEdit_3_editingFinished()
{
    SendFit(ReqEdidFreq);
}

void EdidDlg::on_lineEdit_4_editingFinished()
{
    SendFit(ReqEdidHblank);
}

void EdidDlg::on_lineEdit_5_editingFinished()
{
    SendFit(ReqEdidVblank);
}

void EdidDlg::on_pushButton_clicked()
{
    // Reset sends only the input index; the timing fields are not taken from the form.
    InputEdidInfo rec;
    rec.inputIndex = DWORD(m_curInput);
    emit SigFreshUI(ReqEdid, ReqEdidReset, &rec);
}

void EdidDlg::on_pushButton_2_clicked()
{
    InputEdidInfo rec = ReadForm();
    emit SigFreshUI(ReqEdid, ReqEdidAccept, &rec);
}

void EdidDlg::on_pushButton_3_clicked(bool checked)
{
    // Only Hblank and Vblank follow the toggle; the sync rows hidden in InitUI stay hidden.
    for (QWidget *w : {static_cast<QWidget *>(ui->label_4), static_cast<QWidget *>(ui->lineEdit_4),
                       static_cast<QWidget *>(ui->label_5), static_cast<QWidget *>(ui->lineEdit_5)})
        w->setVisible(checked);
}

void EdidDlg::On_SigInputEdid(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                              unsigned int Freq, unsigned int Hblank, unsigned int Vblank)
{
    // inputEm is compared with the current input's index, and values for other inputs are ignored.
    if (inputEm == unsigned(m_curInput))
        ShowValues(Hact, Vact, Freq, Hblank, Vblank);
}

void EdidDlg::closeEvent(QCloseEvent *event)
{
    // DlgClose goes out before the base class handles the close.
    emit DlgClose();
    PanelSection::closeEvent(event);
}

void EdidDlg::paintEvent(QPaintEvent *event)
{
    {
        // The painter lives in its own scope so that it ends before the base class paints the same
        // widget.
        QPainter p(this);
        p.fillRect(rect(), KavPalette::kBar.Color());
    }
    PanelSection::paintEvent(event);
}
