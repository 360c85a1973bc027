#include "layercfgdlg.h"
#include "ui_layercfgdlg.h"

#include <QPalette>
#include <QVBoxLayout>

#include "editcommit.h"
#include "fieldreader.h"
#include "kavpalette.h"
#include "kavui.h"
#include "ledrecords.h"
#include "panelstyle.h"
#include "signalsilence.h"

LayerCfgDlg::LayerCfgDlg(QWidget *parent)
    : PanelSection(parent, KavPalette::Family::Led)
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
    QPalette back = palette();
    back.setColor(QPalette::Window, KavPalette::kSurface.Color());
    setPalette(back);
    setAutoFillBackground(true);
    SetFrameInsets(2, 1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 5, 0, 5);
    column->setSpacing(8);

    ui->label->setText(tr("图层"));
    ui->label->setFont(PanelStyle::Font(9));
    ui->label->setStyleSheet(PanelStyle::Caption());
    ui->LayerOnoffBtn->setStyleSheet(PanelStyle::Switch(PanelStyle::SwitchFit::Stretch));
    // The switch pictures are 80 x 24: at 16 high they keep their proportions 54 wide.
    ui->LayerOnoffBtn->setFixedSize(54, 16);
    column->addLayout(PanelRow::Make(ui->label, ui->LayerOnoffBtn));

    PanelRow::NumberLook look;
    look.max = kMaxValue;
    // The field keeps to the right edge; the gap shrinks so the rows fit a narrow panel too.
    look.row.spacing = 10;
    AddNumberRows(column, {{ui->label_2, ui->lineEdit}, {ui->label_3, ui->lineEdit_2},
                           {ui->label_4, ui->lineEdit_3}, {ui->label_5, ui->lineEdit_4}},
                  look);
    for (QLineEdit *e : {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4})
        e->setMaxLength(5); // 65535 is the most the validator lets through
    AddResetRow(column, ui->ResetBtn);
    column->addStretch();
    WatchFocus(ui->LayerOnoffBtn);

    EditCommit::Route(ui->lineEdit, this, &LayerCfgDlg::on_lineEdit_editingFinished);
    EditCommit::Route(ui->lineEdit_2, this, &LayerCfgDlg::on_lineEdit_2_editingFinished);
    EditCommit::Route(ui->lineEdit_3, this, &LayerCfgDlg::on_lineEdit_3_editingFinished);
    EditCommit::Route(ui->lineEdit_4, this, &LayerCfgDlg::on_lineEdit_4_editingFinished);

    ui->groupBox->hide();
    ui->LOGOOnoffBtn->hide();
    ui->label_6->hide();
    ui->label_7->hide();
    ui->InputSrcCBOX->hide();
    ui->LogoCBOX->hide();
}

void LayerCfgDlg::On_SigFreshLayer(unsigned int layerId, unsigned int inputEm, bool OnOff,
                                   unsigned int Hs, unsigned int Vs, unsigned int Hact,
                                   unsigned int Vact)
{
    Q_UNUSED(inputEm);
    if (int(layerId) != m_curLayer)
        return;
    // Showing what the device reports is no edit of the operator's: nothing may leave here.
    const SignalSilence silence{ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4,
                                ui->LayerOnoffBtn};
    ui->lineEdit->setText(QString::number(Hs));
    ui->lineEdit_2->setText(QString::number(Vs));
    ui->lineEdit_3->setText(QString::number(Hact));
    ui->lineEdit_4->setText(QString::number(Vact));
    ui->LayerOnoffBtn->setChecked(OnOff);
}

void LayerCfgDlg::SendPosition(int layer, const QRect &window)
{
    LayerInfo_ST info;
    info.layerId = layer;
    info.OnOff = ui->LayerOnoffBtn->isChecked() ? 1 : 0;
    // A window dragged wider than the record holds is sent as wide as it holds, not wrapped.
    const auto word = [](int v) { return WORD(qBound(0, v, kMaxValue)); };
    info.Hs = word(window.left());
    info.Vs = word(window.top());
    info.Hact = word(window.width());
    info.Vact = word(window.height());
    emit SigFreshUI(LedCode::ReqLayer, LedCode::ReqLayerPosition, &info);
}

void LayerCfgDlg::SendPositionFromEdits()
{
    // Read saturating: text put in by code or half typed never reaches the record wrapped.
    SendPosition(m_curLayer,
                 QRect(FieldReader::Word(ui->lineEdit), FieldReader::Word(ui->lineEdit_2),
                       FieldReader::Word(ui->lineEdit_3), FieldReader::Word(ui->lineEdit_4)));
}

void LayerCfgDlg::On_SigMouseMoveLayerCell(int LayerID, QRect layerRc, bool bSendCmd)
{
    if (bSendCmd)
        SendPosition(LayerID, layerRc);
}

void LayerCfgDlg::On_SigLayerCellOnOff(int idx, bool IsOnOff)
{
    LayerInfo_ST info;
    info.layerId = idx;
    info.OnOff = IsOnOff ? 1 : 0;
    emit SigFreshUI(LedCode::ReqLayer, LedCode::ReqLayerOnOff, &info);
}

void LayerCfgDlg::On_SigLayerInputSrcChange(int layerid, int InputId, int inputType)
{
    Q_UNUSED(inputType);
    LayerInfo_ST info;
    info.layerId = layerid;
    info.inputEm = DWORD(InputId);
    emit SigFreshUI(LedCode::ReqLayer, LedCode::ReqLayerInput, &info);
}

void LayerCfgDlg::on_LayerOnoffBtn_clicked(bool checked)
{
    On_SigLayerCellOnOff(m_curLayer, checked);
}

void LayerCfgDlg::on_ResetBtn_clicked()
{
    SendPosition(m_curLayer, QRect(0, 0, 1920, 1080));
}

void LayerCfgDlg::on_lineEdit_editingFinished()
{
    SendPositionFromEdits();
}

void LayerCfgDlg::on_lineEdit_2_editingFinished()
{
    SendPositionFromEdits();
}

void LayerCfgDlg::on_lineEdit_3_editingFinished()
{
    SendPositionFromEdits();
}

void LayerCfgDlg::on_lineEdit_4_editingFinished()
{
    SendPositionFromEdits();
}

void LayerCfgDlg::on_LOGOOnoffBtn_clicked(bool checked)
{
    ui->lineEdit_3->setEnabled(!checked);
    ui->lineEdit_4->setEnabled(!checked);
}

void LayerCfgDlg::Retranslate()
{
    ui->retranslateUi(this);
    ui->label->setText(tr("Layer:"));
}
