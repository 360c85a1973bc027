#include "layercfgdlg.h"
#include "ui_layercfgdlg.h"

#include <QHBoxLayout>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "editcommit.h"
#include "editgate.h"
#include "fieldreader.h"
#include "kavpalette.h"
#include "kavui.h"
#include "panelstyle.h"
#include "r9555log.h"
#include "r9555records.h"
#include "signalsilence.h"

namespace {

using namespace KavPalette;

// Square fields without a focus border of their own: the section's frame marks the focus.
QString EditStyle()
{
    return QStringLiteral("QLineEdit{background-color:%1;color:%2;border:1px solid %3;}"
                          "QLineEdit:disabled{color:%4;}")
        .arg(kField.Css(), kWhite.Css(), kFieldBorder.Css(), kDisabled.Css());
}

QString ResetStyle()
{
    return QStringLiteral("QPushButton{background-color:%1;color:%2;border:1px solid %3;}"
                          "QPushButton:hover{background-color:%3;}"
                          "QPushButton:pressed{padding-top:2px;}")
        .arg(kBar.Css(), kText.Css(), Accent(Family::R9555).Css());
}

bool inEditRange(int v)
{
    return v >= 0 && v <= LayerCfgDlg::kMaxValue;
}

void setItemEnabled(QComboBox *box, int index, bool bEnabled)
{
    auto *model = qobject_cast<QStandardItemModel *>(box->model());
    if (!model || index < 0 || index >= model->rowCount())
        return;
    if (QStandardItem *item = model->item(index))
        item->setFlags(bEnabled ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
}

} // namespace

LayerCfgDlg::LayerCfgDlg(QWidget *parent)
    : PanelSection(parent)
    , ui(new Ui::LayerCfgDlg)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

LayerCfgDlg::~LayerCfgDlg()
{
    delete ui;
}

void LayerCfgDlg::InitUI()
{
    ui->ResetBtn->setIcon(QIcon(QStringLiteral(":/res/Image/reset_icon.png")));
    ui->ResetBtn->setFont(PanelStyle::Font(9));
    ui->ResetBtn->setStyleSheet(ResetStyle());
    ui->LayerOnoffBtn->setStyleSheet(PanelStyle::Switch(PanelStyle::SwitchFit::Stretch));
    ui->LayerLabel->setText(tr("图层"));
    // The switch pictures are 80 x 24: at the form's height of 16 they need 54 pixels of
    // width to keep their proportions.
    ui->LayerOnoffBtn->setFixedSize(54, 16);
    for (QLineEdit *e : {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4})
        e->setFixedSize(80, 26);
    ui->ResetBtn->setFixedSize(80, 26);

    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(8);
    const struct {
        QLabel *caption;
        QWidget *field;
    } rows[] = {{ui->LayerLabel, ui->LayerOnoffBtn},
                {ui->HposLabel, ui->lineEdit},
                {ui->VposLabel, ui->lineEdit_2},
                {ui->HactLabel, ui->lineEdit_3},
                {ui->VactLabel, ui->lineEdit_4}};
    // The fields keep their size and line up at the right, under one another.
    PanelRow::Look look;
    look.margins = QMargins(5, 5, 14, 0);
    for (const auto &row : rows) {
        row.caption->setFont(PanelStyle::Font(9));
        row.caption->setStyleSheet(PanelStyle::Caption());
        form->addLayout(PanelRow::Make(row.caption, row.field, look));
        look.margins = QMargins(5, 0, 14, 0);
    }
    auto *resetRow = new QHBoxLayout;
    resetRow->setContentsMargins(0, 0, 0, 0);
    resetRow->addStretch();
    resetRow->addWidget(ui->ResetBtn, 0, Qt::AlignRight);
    // The reset button lines up with the edits above it.
    resetRow->addSpacing(14);
    form->addLayout(resetRow);

    // An emptied edit finishes as 0: a position goes out, a size comes back to its last good
    // value (SendLayerPos).
    auto *validator = new EmptyAsZeroIntValidator(0, kMaxValue, this);
    for (QLineEdit *e : {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4}) {
        e->setFont(PanelStyle::Font(10));
        e->setStyleSheet(EditStyle());
        e->setValidator(validator);
        // Five digits is all the validator lets through.
        e->setMaxLength(5);
        WatchFocus(e);
    }
    WatchFocus({ui->ResetBtn, ui->LayerOnoffBtn});
    EditCommit::Route(ui->lineEdit, this, &LayerCfgDlg::on_lineEdit_editingFinished);
    EditCommit::Route(ui->lineEdit_2, this, &LayerCfgDlg::on_lineEdit_2_editingFinished);
    EditCommit::Route(ui->lineEdit_3, this, &LayerCfgDlg::on_lineEdit_3_editingFinished);
    EditCommit::Route(ui->lineEdit_4, this, &LayerCfgDlg::on_lineEdit_4_editingFinished);

    ui->LogoLabel->hide();
    ui->InputLabel->hide();
    ui->LogoCBOX->hide();
    ui->InputSrcCBOX->hide();
    ui->LOGOOnoffBtn->hide();
    ui->groupBox->hide();
}

void LayerCfgDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (Type != R9555Code::FreshLayer || subType != R9555Code::FreshLayerInfo || !Data)
        return;
    const auto *info = static_cast<const LayerInfo *>(Data);
    if (info->layerId != m_curLayer)
        return;
    const LayerWindow_ST &w = info->layer;
    // A window that the edits could not hold is no window this form can show.
    if (!inEditRange(w.x) || !inEditRange(w.y) || !inEditRange(w.width)
        || !inEditRange(w.height)) {
        qCWarning(lcR9555, "LayerCfgDlg: layer %d window %d,%d %dx%d out of range, ignored",
                  info->layerId, w.x, w.y, w.width, w.height);
        return;
    }
    // Showing the echo is no edit of the operator's: nothing may leave from here.
    const SignalSilence silence{ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4,
                                ui->LayerOnoffBtn};
    const int shown[FieldCount] = {w.x, w.y, w.width, w.height};
    for (int f = 0; f < FieldCount; ++f) {
        m_good[f] = QString::number(shown[f]);
        EditCommit::Show(Edit(f), m_good[f]);
    }
    ui->LayerOnoffBtn->setChecked(w.on != 0);
}

QLineEdit *LayerCfgDlg::Edit(int field) const
{
    switch (field) {
    case Hpos: return ui->lineEdit;
    case Vpos: return ui->lineEdit_2;
    case Hact: return ui->lineEdit_3;
    default: return ui->lineEdit_4;
    }
}

void LayerCfgDlg::SendLayerPos()
{
    // A processor whose settings the console does not hold takes no window: the operator is
    // told so, not what a canvas it has not reported would refuse, and the fields show again
    // what they showed.
    if (!EditGate::Ask(this)) {
        const SignalSilence silence{ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4};
        for (int f = 0; f < FieldCount; ++f)
            Edit(f)->setText(m_good[f]);
        return;
    }
    // Whether the processor can take the window is the device side's to say, as for a window
    // dragged or dropped: refused, its echo is the window the processor holds, and all four
    // fields show it.
    int values[FieldCount];
    for (int f = 0; f < FieldCount; ++f)
        values[f] = FieldReader::Number(Edit(f), kMaxValue);
    // Kept before the request: its echo, inside the emission, replaces them with what the
    // device model stored.
    for (int f = 0; f < FieldCount; ++f)
        m_good[f] = QString::number(values[f]);
    LayerInfo info;
    info.layerId = m_curLayer;
    info.layer.x = values[Hpos];
    info.layer.y = values[Vpos];
    info.layer.width = values[Hact];
    info.layer.height = values[Vact];
    emit SigFreshUI(R9555Code::ReqLayer, R9555Code::SubLayerWindow, &info);
}

void LayerCfgDlg::SetSizeEditsEnabled(bool bEnabled)
{
    ui->lineEdit_3->setEnabled(bEnabled);
    ui->lineEdit_4->setEnabled(bEnabled);
}

void LayerCfgDlg::SetInputItemEnabled(int index, bool bEnabled)
{
    setItemEnabled(ui->InputSrcCBOX, index, bEnabled);
}

void LayerCfgDlg::SetLogoItemEnabled(int index, bool bEnabled)
{
    setItemEnabled(ui->LogoCBOX, index, bEnabled);
}

void LayerCfgDlg::On_SigUIRefreshLayerData(int idx)
{
    Q_UNUSED(idx);
}

void LayerCfgDlg::SetComboxIndexChange(int Id)
{
    Q_UNUSED(Id);
}

void LayerCfgDlg::SetLogoComboxIndexChange(int Id)
{
    Q_UNUSED(Id);
}

void LayerCfgDlg::on_LOGOOnoffBtn_clicked(bool checked)
{
    SetSizeEditsEnabled(!checked);
}

void LayerCfgDlg::on_ResetBtn_clicked()
{
    // As a window typed: the processor's overlap check comes after the question.
    if (!EditGate::Ask(this))
        return;
    // Full HD where the canvas holds it; a smaller canvas is filled, so the window is one the
    // processor takes.
    LayerInfo info;
    info.layerId = m_curLayer;
    info.layer.x = 0;
    info.layer.y = 0;
    info.layer.width = m_canvas.isEmpty() ? 1920 : qMin(1920, m_canvas.width());
    info.layer.height = m_canvas.isEmpty() ? 1080 : qMin(1080, m_canvas.height());
    emit SigFreshUI(R9555Code::ReqLayer, R9555Code::SubLayerWindow, &info);
}

void LayerCfgDlg::on_lineEdit_editingFinished()
{
    SendLayerPos();
}

void LayerCfgDlg::on_lineEdit_2_editingFinished()
{
    SendLayerPos();
}

void LayerCfgDlg::on_lineEdit_3_editingFinished()
{
    SendLayerPos();
}

void LayerCfgDlg::on_lineEdit_4_editingFinished()
{
    SendLayerPos();
}

void LayerCfgDlg::on_LayerOnoffBtn_clicked(bool checked)
{
    // A layer switched on passes the processor's overlap check: the question comes first, and
    // a refusal leaves the switch as it was.
    if (checked && !EditGate::Ask(this)) {
        const SignalSilence silence{ui->LayerOnoffBtn};
        ui->LayerOnoffBtn->setChecked(false);
        return;
    }
    LayerInfo info;
    info.layerId = m_curLayer;
    info.layer.on = checked ? 1 : 0;
    emit SigFreshUI(R9555Code::ReqLayer, R9555Code::SubLayerOnOff, &info);
}

void LayerCfgDlg::Retranslate()
{
    ui->retranslateUi(this);
}
