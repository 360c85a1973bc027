/*
 * Builds the splice section of the layer panel and keeps whatever is typed or switched inside its
 * own widgets. InitUI styles a sync-lock switch, six numeric fields, a splice switch and a reset
 * button, and stacks them in eight rows. State from outside arrives only through
 * On_SigFreshSyncLockUI, which sets the lock switch with its signals blocked. The edit and switch
 * slots do nothing. Reset and Retranslate rewrite only this form's own widgets.
 */
#include "layermosiacform.h"
#include "ui_layermosiacform.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "kavui.h"
#include "panelstyle.h"
#include "r9555log.h"

LayerMosiacForm::LayerMosiacForm(QWidget *parent)
    : PanelSection(parent)
    , ui(new Ui::LayerMosiacForm)
{
    KavUi::init();
    ui->setupUi(this);
    // Runs after setupUi because every widget it styles or lays out comes from the generated ui.
    InitUI();
}

LayerMosiacForm::~LayerMosiacForm()
{
    delete ui;
}

void LayerMosiacForm::InitUI()
{
    const QFont font10 = PanelStyle::Font(10);
    const QFont font9 = PanelStyle::Font(9);
    const PanelStyle::FieldLook fieldLook{KavPalette::kWhite, KavPalette::kReadOnlyText, false};
    SetFrameInsets(2, 1);

    ui->ResetBtn->setFixedSize(80, 26);
    ui->ResetBtn->setFont(font9);
    ui->ResetBtn->setStyleSheet(PanelStyle::QuietButton(KavPalette::Family::R9555));
    ui->ResetBtn->setIcon(QIcon(QStringLiteral(":/res/Image/reset_icon.png")));
    ui->MosiacOnoffBtn->setFixedSize(80, 26);
    ui->MosiacOnoffBtn->setStyleSheet(PanelStyle::Switch());
    ui->LockOnoffBtn->setFixedSize(80, 24);
    ui->LockOnoffBtn->setStyleSheet(PanelStyle::Switch());
    setLockCaption();

    // The first two arrays are paired by index: row i joins captions[i] with fields[i], so the
    // lock caption sits beside the lock switch and label..label_6 sit beside lineEdit..lineEdit_6.
    QLabel *captions[] = {ui->label_7, ui->label, ui->label_2, ui->label_3,
                          ui->label_4, ui->label_5, ui->label_6};
    QWidget *fields[] = {ui->LockOnoffBtn, ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3,
                         ui->lineEdit_4, ui->lineEdit_5, ui->lineEdit_6};
    QLineEdit *edits[] = {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3,
                          ui->lineEdit_4, ui->lineEdit_5, ui->lineEdit_6};
    for (QLabel *caption : captions) {
        caption->setFont(font9);
        caption->setStyleSheet(PanelStyle::Caption());
        caption->setFixedWidth(70);
    }
    // One validator serves all six edits and is parented to the form, so it lives as long as the
    // form; it takes the same 0 to 99999 range as LayerCfgDlg::kMaxValue.
    auto *validator = new QIntValidator(0, 99999, this);
    for (QLineEdit *edit : edits) {
        edit->setFont(font10);
        edit->setStyleSheet(PanelStyle::Field(KavPalette::Family::R9555, fieldLook));
        edit->setAlignment(Qt::AlignCenter);
        edit->setValidator(validator);
        WatchFocus(edit);
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Eight rows fit the section's 245 pixels.
    column->setSpacing(4);
    PanelRow::Look rowLook;
    rowLook.place = PanelRow::Look::AfterLabel;
    rowLook.spacing = -1;
    rowLook.gap = 70;
    // Seven caption-and-field rows; the eighth row below puts the splice switch at the left and
    // reset at the right, with a stretch between them.
    for (int i = 0; i < 7; ++i)
        column->addLayout(PanelRow::Make(captions[i], fields[i], rowLook));
    auto *last = new QHBoxLayout;
    last->setContentsMargins(0, 0, 10, 0);
    last->addWidget(ui->MosiacOnoffBtn, 0, Qt::AlignLeft);
    last->addStretch();
    last->addWidget(ui->ResetBtn, 0, Qt::AlignRight);
    column->addLayout(last);

    WatchFocus({ui->ResetBtn, ui->MosiacOnoffBtn, ui->LockOnoffBtn});
}

void LayerMosiacForm::setLockCaption()
{
    ui->label_7->setText(tr("同步锁定"));
}

void LayerMosiacForm::SetCurLayer(int layer)
{
    m_curLayer = layer;
}

void LayerMosiacForm::On_SigFreshLayerMosiacUI(void *Data)
{
    Q_UNUSED(Data);
}

void LayerMosiacForm::On_SigFreshSyncLockUI(void *Data)
{
    if (!Data)
        return;
    const QSignalBlocker block(ui->LockOnoffBtn);
    // Any non-zero byte turns the switch on. A null Data returns early and leaves the switch as it
    // was.
    ui->LockOnoffBtn->setChecked(*static_cast<const unsigned char *>(Data) != 0);
}

// The R9555 has no splice request: edits and switches stay local to the form.
void LayerMosiacForm::on_lineEdit_editingFinished() {}
void LayerMosiacForm::on_lineEdit_2_editingFinished() {}
void LayerMosiacForm::on_lineEdit_3_editingFinished() {}
void LayerMosiacForm::on_lineEdit_4_editingFinished() {}
void LayerMosiacForm::on_lineEdit_5_editingFinished() {}
void LayerMosiacForm::on_lineEdit_6_editingFinished() {}
void LayerMosiacForm::on_LockOnoffBtn_clicked(bool checked) { Q_UNUSED(checked); }
void LayerMosiacForm::on_MosiacOnoffBtn_clicked(bool checked) { Q_UNUSED(checked); }

void LayerMosiacForm::on_ResetBtn_clicked()
{
    // Each edit is paired with its reset value: 0 for the first two, 1920 and 1080 for each of the
    // two size pairs.
    const struct {
        QLineEdit *edit;
        int value;
    } fields[] = {{ui->lineEdit, 0},     {ui->lineEdit_2, 0},    {ui->lineEdit_3, 1920},
                  {ui->lineEdit_4, 1080}, {ui->lineEdit_5, 1920}, {ui->lineEdit_6, 1080}};
    // setText does not emit editingFinished, so reset triggers none of the edit slots.
    for (const auto &f : fields)
        f.edit->setText(QString::number(f.value));
}

void LayerMosiacForm::Retranslate()
{
    ui->retranslateUi(this);
    // Must follow retranslateUi, which puts back the designer text of label_7 that setLockCaption
    // replaces.
    setLockCaption();
}
