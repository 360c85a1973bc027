/*
 * Runs the EDID panel of one input. Each finished edit of the five visible fields emits a check
 * request, which carries the whole form and the subType of the edited field. The corrected values
 * come back through FreshUI or On_SigInputEdid, and ShowValues writes them into the edits with
 * their signals blocked. Accept runs the checks again and then emits a store request; Reset emits
 * a restore request for the current input. Rates travel as hundredths of a hertz and are shown in
 * hertz. Four hidden sync and back-porch edits are kept within their blanking by
 * KeepWithinBlanking.
 */
#include "ediddlg.h"
#include "ui_ediddlg.h"

#include <QDoubleValidator>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include "editcommit.h"
#include "fieldreader.h"
#include "kavpalette.h"
#include "kavui.h"
#include "panelsection.h"
#include "panelstyle.h"
#include "r9555log.h"
#include "r9555records.h"
#include "signalsilence.h"

using namespace R9555Code;

namespace {

// Upper bound for SetCurInput: indexes at or above it leave the current input unchanged.
constexpr int kInputCount = 6;
constexpr int kLabelWidth = 60;
constexpr int kEditHeight = 26;

// A one-pixel rule in the palette's rule colour, placed above and below the Advance bar.
QFrame *separatorLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color:%1;").arg(KavPalette::kRule.Css()));
    return line;
}

QHBoxLayout *fieldRow(QLabel *label, QLineEdit *edit)
{
    PanelRow::Look look;
    look.place = PanelRow::Look::Filling;
    look.spacing = -1;
    look.gap = 50;
    return PanelRow::Make(label, edit, look);
}

} // namespace

EdidDlg::EdidDlg(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::EdidDlg)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
    // Starts collapsed so that it matches the toggle, which InitUI leaves unchecked. Calling it
    // here also hides the sync and back-porch rows from the start.
    ShowAdvanced(false);
}

EdidDlg::~EdidDlg()
{
    delete ui;
}

void EdidDlg::InitUI()
{
    const QFont font = PanelStyle::Font(10);

    // Advance bar: icon, caption, and the toggle moved in at its right.
    m_advanceBar = new QLabel(this);
    m_advanceBar->setFixedHeight(40);
    m_advanceBar->setStyleSheet(
        QStringLiteral("QLabel{background-color:%1;}").arg(KavPalette::kBar.Alpha(77).Css()));
    auto *barRow = new QHBoxLayout(m_advanceBar);
    barRow->setContentsMargins(5, 0, 14, 0);
    auto *icon = new QLabel(m_advanceBar);
    icon->setFixedSize(16, 16);
    icon->setScaledContents(true);
    icon->setPixmap(QPixmap(QStringLiteral(":/res/Image/whitesetting_icon.png")));
    icon->setStyleSheet(QStringLiteral("QLabel{background:transparent;}"));
    barRow->addWidget(icon);
    barRow->addSpacing(10);
    m_advanceLabel = new QLabel(m_advanceBar);
    m_advanceLabel->setObjectName(QStringLiteral("CFGEDIDSETLABEL"));
    m_advanceLabel->setStyleSheet(PanelStyle::Caption());
    m_advanceLabel->setFont(font);
    m_advanceLabel->setText(tr("Advance"));
    barRow->addWidget(m_advanceLabel);
    barRow->addStretch();
    // The designer's toggle is moved into the bar so that the bar's own row can place it at the
    // right. Qt connections belong to the object and survive the reparenting, so its clicked slot
    // still fires.
    QPushButton *toggle = ui->pushButton_3;
    toggle->setParent(m_advanceBar);
    toggle->setObjectName(QStringLiteral("CFGHIDEBTN"));
    toggle->setFixedSize(16, 16);
    toggle->setCheckable(true);
    toggle->setChecked(false);
    toggle->setStyleSheet(PanelStyle::HideToggle());
    barRow->addWidget(toggle, 0, Qt::AlignRight);

    const QString captionStyle = PanelStyle::Caption();
    const QString editStyle = PanelStyle::Field(KavPalette::Family::R9555);
    // All nine captions get the same fixed width of 60 pixels, so the edits next to them start in
    // one column.
    for (QLabel *label : {ui->label, ui->label_2, ui->label_3, ui->label_4, ui->label_5,
                          ui->label_6, ui->label_7, ui->label_8, ui->label_9}) {
        label->setFont(font);
        label->setStyleSheet(captionStyle);
        label->setFixedWidth(kLabelWidth);
    }
    for (QLineEdit *edit : {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4,
                            ui->lineEdit_5, ui->lineEdit_6, ui->lineEdit_7, ui->lineEdit_8,
                            ui->lineEdit_9}) {
        edit->setFont(font);
        edit->setStyleSheet(editStyle);
        edit->setFixedHeight(kEditHeight);
    }
    for (QPushButton *button : {ui->pushButton, ui->pushButton_2}) {
        button->setFont(font);
        button->setStyleSheet(PanelStyle::AccentButton(KavPalette::Family::R9555));
        button->setFixedSize(80, 28);
    }

    // Whole numbers for sizes and blanking; the rate as it is shown, with hundredths
    // ("59.94"), up to what the 16-bit field of hundredths holds.
    m_validator = new QIntValidator(0, 9999, this);
    // A single QIntValidator is shared by the eight integer edits. Its range of 0 to 9999 rejects
    // a fifth digit, so the field cannot hold a number above 9999 once the text is accepted.
    for (QLineEdit *edit : {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_4, ui->lineEdit_5,
                            ui->lineEdit_6, ui->lineEdit_7, ui->lineEdit_8, ui->lineEdit_9})
        edit->setValidator(m_validator);
    m_rateValidator = new QDoubleValidator(0.0, 655.35, 2, this);
    m_rateValidator->setNotation(QDoubleValidator::StandardNotation);
    // With the C locale and group separators rejected, the rate is typed with a dot and no
    // thousands separators, whatever the application's locale.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    m_rateValidator->setLocale(c);
    ui->lineEdit_3->setValidator(m_rateValidator);
    // Only the five fields that are checked on the device side are routed through EditCommit to
    // their check slots.
    EditCommit::Route(ui->lineEdit, this, &EdidDlg::on_lineEdit_editingFinished);
    EditCommit::Route(ui->lineEdit_2, this, &EdidDlg::on_lineEdit_2_editingFinished);
    EditCommit::Route(ui->lineEdit_3, this, &EdidDlg::on_lineEdit_3_editingFinished);
    EditCommit::Route(ui->lineEdit_4, this, &EdidDlg::on_lineEdit_4_editingFinished);
    EditCommit::Route(ui->lineEdit_5, this, &EdidDlg::on_lineEdit_5_editingFinished);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(5, 0, 14, 0);
    buttons->addWidget(ui->pushButton, 0, Qt::AlignLeft);
    buttons->addSpacing(50);
    buttons->addWidget(ui->pushButton_2, 0, Qt::AlignRight);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 10, 0, 10);
    box->setSpacing(8);
    box->addLayout(fieldRow(ui->label, ui->lineEdit));
    box->addLayout(fieldRow(ui->label_2, ui->lineEdit_2));
    box->addLayout(fieldRow(ui->label_3, ui->lineEdit_3));
    box->addWidget(separatorLine(this));
    box->addWidget(m_advanceBar);
    box->addWidget(separatorLine(this));
    box->addLayout(fieldRow(ui->label_4, ui->lineEdit_4));
    box->addLayout(fieldRow(ui->label_5, ui->lineEdit_5));
    box->addLayout(buttons);
}

bool EdidDlg::IsAdvanced() const
{
    // The toggle's checked state is the only record of Advance mode; ReadForm copies it into the
    // record's advance flag.
    return ui->pushButton_3->isChecked();
}

QLineEdit *EdidDlg::Edit(const char *objectName) const
{
    // Searches every descendant by object name and gives null when no edit has that name.
    return findChild<QLineEdit *>(QString::fromLatin1(objectName));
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

void EdidDlg::SetCurInput(unsigned int inputIdx)
{
    // Out-of-range values are ignored, so later refreshes and requests keep using the last valid
    // input.
    if (inputIdx < unsigned(kInputCount))
        m_curInput = int(inputIdx);
}

void EdidDlg::ShowAdvanced(bool checked)
{
    for (QWidget *w : {static_cast<QWidget *>(ui->label_4), static_cast<QWidget *>(ui->lineEdit_4),
                       static_cast<QWidget *>(ui->label_5), static_cast<QWidget *>(ui->lineEdit_5)})
        w->setVisible(checked);
    for (QWidget *w : {static_cast<QWidget *>(ui->label_6), static_cast<QWidget *>(ui->lineEdit_7),
                       static_cast<QWidget *>(ui->label_7), static_cast<QWidget *>(ui->lineEdit_6),
                       static_cast<QWidget *>(ui->label_8), static_cast<QWidget *>(ui->lineEdit_8),
                       static_cast<QWidget *>(ui->label_9), static_cast<QWidget *>(ui->lineEdit_9)})
        w->hide();
}

void EdidDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    // Only non-null input-configuration refreshes are taken. The Type/subType pair alone says that
    // Data is an InputCfgInfo, so the cast below depends on that pairing.
    if (Type != FreshInput || subType != FreshInputCfg || !Data)
        return;
    const auto *rec = static_cast<const InputCfgInfo *>(Data);
    // Records for other inputs are dropped, so the form shows only the input chosen by
    // SetCurInput.
    if (rec->inputIndex != m_curInput)
        return;
    ShowValues(rec->edid.Hact, rec->edid.Vact, rec->edid.rate, rec->edid.Hblank,
               rec->edid.Vblank);
}

void EdidDlg::ShowValues(unsigned int Hact, unsigned int Vact, unsigned int rate,
                         unsigned int Hblank, unsigned int Vblank)
{
    // Setting texts reports no finished edit; the blockers keep it so whatever Qt does.
    const SignalSilence silence{ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4,
                                ui->lineEdit_5};
    EditCommit::Show(ui->lineEdit, QString::number(Hact));
    EditCommit::Show(ui->lineEdit_2, QString::number(Vact));
    // Converts hundredths to hertz with at most six significant digits. For example, 5994 shows as
    // 59.94 and 6000 as 60, because the 'g' format drops trailing zeros.
    EditCommit::Show(ui->lineEdit_3, QString::number(double(float(rate) / 100.0f), 'g', 6));
    EditCommit::Show(ui->lineEdit_4, QString::number(Hblank));
    EditCommit::Show(ui->lineEdit_5, QString::number(Vblank));
}

InputCfgInfo EdidDlg::ReadForm() const
{
    // Only the fields set below are filled from the form; the rest keep the record's defaults.
    InputCfgInfo rec;
    rec.inputIndex = m_curInput;
    rec.advance = IsAdvanced() ? 1 : 0;
    rec.edid.Hact = FieldReader::Word(ui->lineEdit);
    rec.edid.Vact = FieldReader::Word(ui->lineEdit_2);
    rec.edid.rate = FieldReader::Hundredths(ui->lineEdit_3->text());
    rec.edid.Hblank = FieldReader::Word(ui->lineEdit_4);
    rec.edid.Vblank = FieldReader::Word(ui->lineEdit_5);
    return rec;
}

void EdidDlg::SendCheck(unsigned int subType)
{
    // The record lives on the stack, so a receiver must use it during the emit. A receiver that
    // corrects it in place does so before this call returns.
    InputCfgInfo rec = ReadForm();
    emit SigFreshUI(ReqEdid, subType, &rec);
}

void EdidDlg::on_pushButton_3_clicked(bool checked)
{
    ShowAdvanced(checked);
}

void EdidDlg::on_lineEdit_editingFinished()
{
    // Each field's slot passes its own subType, so the device side knows which field's rule to
    // apply to the set.
    SendCheck(SubEdidHact);
}

void EdidDlg::on_lineEdit_2_editingFinished()
{
    SendCheck(SubEdidVact);
}

void EdidDlg::on_lineEdit_3_editingFinished()
{
    SendCheck(SubEdidRate);
}

void EdidDlg::on_lineEdit_4_editingFinished()
{
    SendCheck(SubEdidHblank);
}

void EdidDlg::on_lineEdit_5_editingFinished()
{
    SendCheck(SubEdidVblank);
}

void EdidDlg::on_pushButton_2_clicked()
{
    // The set is stored as the field rules of the checks leave it. A value typed without
    // finishing its edit (or one the validator left unfinished, "700" Hz) has not been
    // checked: those fields go first, so the field the operator got wrong is the one
    // corrected, then every field once more, blanking before the sizes and the rate whose
    // limits depend on it. Each corrected echo refills the edits and the record in place.
    struct Field {
        QLineEdit *edit;
        unsigned int subType;
    };
    const Field fields[] = {{ui->lineEdit_4, SubEdidHblank}, {ui->lineEdit_5, SubEdidVblank},
                            {ui->lineEdit, SubEdidHact},     {ui->lineEdit_2, SubEdidVact},
                            {ui->lineEdit_3, SubEdidRate}};
    // Each echo rewrites every edit: note the unchecked fields before the first one.
    bool typed[5] = {};
    for (int i = 0; i < 5; ++i)
        typed[i] = fields[i].edit->isModified();
    // One record is read after the flags and then passed to every request. Each correction
    // therefore builds on the previous one instead of rereading the edits.
    InputCfgInfo rec = ReadForm();
    // Example: if only the rate was typed, as 700, this loop sends only SubEdidRate. The next loop
    // then sends all five, in the order Hblank, Vblank, Hact, Vact, rate.
    for (int i = 0; i < 5; ++i) {
        if (typed[i])
            emit SigFreshUI(ReqEdid, fields[i].subType, &rec);
    }
    for (const Field &f : fields)
        emit SigFreshUI(ReqEdid, f.subType, &rec);
    // Both fields are set again after the checks, whatever the receivers left in the record. The
    // store request always carries advance 0, whatever the toggle shows.
    rec.inputIndex = m_curInput;
    rec.advance = 0;
    emit SigFreshUI(ReqInput, SubEdidAccept, &rec);
}

void EdidDlg::on_pushButton_clicked()
{
    // Only the input index is set; the reset request carries none of the form's values.
    InputCfgInfo rec;
    rec.inputIndex = m_curInput;
    emit SigFreshUI(ReqInput, SubEdidReset, &rec);
}

void EdidDlg::On_SigUIRefreshInputEdid(int idx)
{
    Q_UNUSED(idx)
}

// Example: with blanking 280, the other field at 44 and 250 typed, 250 + 44 = 294 is more than
// 280, so the edited field becomes 236. If the other field alone is larger than the blanking, the
// edited field becomes 0. The other field is never changed.
void EdidDlg::KeepWithinBlanking(QLineEdit *edited, QLineEdit *other, QLineEdit *blanking)
{
    const int value = FieldReader::Word(edited);
    const int rest = FieldReader::Word(other);
    const int total = FieldReader::Word(blanking);
    if (value + rest > total)
        edited->setText(QString::number(qMax(0, total - rest)));
}

void EdidDlg::on_lineEdit_7_editingFinished()
{
    // lineEdit_7 and lineEdit_8 share the horizontal blanking in lineEdit_4; lineEdit_6 and
    // lineEdit_9 share the vertical blanking in lineEdit_5.
    KeepWithinBlanking(ui->lineEdit_7, ui->lineEdit_8, ui->lineEdit_4);
}

void EdidDlg::on_lineEdit_6_editingFinished()
{
    KeepWithinBlanking(ui->lineEdit_6, ui->lineEdit_9, ui->lineEdit_5);
}

void EdidDlg::on_lineEdit_8_editingFinished()
{
    KeepWithinBlanking(ui->lineEdit_8, ui->lineEdit_7, ui->lineEdit_4);
}

void EdidDlg::on_lineEdit_9_editingFinished()
{
    KeepWithinBlanking(ui->lineEdit_9, ui->lineEdit_6, ui->lineEdit_5);
}

void EdidDlg::On_SigInputEdid(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                              unsigned int Freq, unsigned int Hblank, unsigned int Vblank)
{
    qCDebug(lcR9555) << "EdidDlg::On_SigInputEdid";
    // Reports for other inputs are dropped. Freq goes to ShowValues as the rate, so it is taken in
    // hundredths.
    if (inputEm == unsigned(m_curInput))
        ShowValues(Hact, Vact, Freq, Hblank, Vblank);
}

void EdidDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi resets only the designer's texts. The Advance caption is created in code,
        // so it has to be set again here.
        ui->retranslateUi(this);
        m_advanceLabel->setText(tr("Advance"));
    }
    QWidget::changeEvent(event);
}

void EdidDlg::closeEvent(QCloseEvent *event)
{
    // DlgClose is emitted before the base class handles the close.
    emit DlgClose();
    QWidget::closeEvent(event);
}

void EdidDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter p(this);
    // Fills the whole widget with the bar colour on every repaint; the child widgets draw on top
    // of it.
    p.fillRect(rect(), KavPalette::kBar.Color());
}
