#include "layermosiacform.h"
#include "ui_layermosiacform.h"

#include <QVBoxLayout>

#include "editcommit.h"
#include "fieldreader.h"
#include "kavpalette.h"
#include "kavui.h"
#include "ledrecords.h"
#include "panelstyle.h"
#include "signalsilence.h"

LayerMosiacForm::LayerMosiacForm(const QVector<int> &refreshLayers, QWidget *parent)
    : PanelSection(parent, KavPalette::Family::Led)
    , ui(new Ui::LayerMosiacForm)
    , m_refreshLayers(refreshLayers)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

LayerMosiacForm::~LayerMosiacForm()
{
    delete ui;
}

void LayerMosiacForm::InitUI()
{
    // No background of its own: the panel's shows through.
    SetFrameInsets(2, 1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(3);

    ui->label->setFont(PanelStyle::Font(9, 60));
    ui->label->setStyleSheet(PanelStyle::Caption());
    for (QPushButton *sw : {ui->LockOnoffBtn, ui->MosiacOnoffBtn}) {
        sw->setText(QString());
        sw->setStyleSheet(PanelStyle::Switch());
        sw->setFixedSize(80, 24);
    }
    column->addLayout(PanelRow::Make(ui->label, ui->LockOnoffBtn));

    PanelRow::NumberLook look;
    look.max = kMaxValue;
    // The field keeps to the right edge; the gap shrinks so the rows fit a narrow panel too.
    look.row.spacing = 10;
    AddNumberRows(column, {{ui->label_2, ui->lineEdit}, {ui->label_3, ui->lineEdit_2},
                           {ui->label_4, ui->lineEdit_3}, {ui->label_5, ui->lineEdit_4},
                           {ui->label_6, ui->lineEdit_5}, {ui->label_7, ui->lineEdit_6}},
                  look);
    // One validator for the six edits, refusing any keystroke past the top: a larger number
    // would reach the 16-bit record cut short.
    auto *validator = new CappedIntValidator(0, kMaxValue, this);
    for (QLineEdit *e : {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4,
                         ui->lineEdit_5, ui->lineEdit_6}) {
        e->setValidator(validator);
        e->setMaxLength(5);
    }

    auto *last = new QHBoxLayout;
    last->setContentsMargins(5, 0, 0, 0);
    last->addWidget(ui->MosiacOnoffBtn);
    column->addLayout(last);
    AddResetRow(last, ui->ResetBtn);
    column->addStretch();
    WatchFocus({ui->LockOnoffBtn, ui->MosiacOnoffBtn});

    EditCommit::Route(ui->lineEdit, this, &LayerMosiacForm::on_lineEdit_editingFinished);
    EditCommit::Route(ui->lineEdit_2, this, &LayerMosiacForm::on_lineEdit_2_editingFinished);
    EditCommit::Route(ui->lineEdit_3, this, &LayerMosiacForm::on_lineEdit_3_editingFinished);
    EditCommit::Route(ui->lineEdit_4, this, &LayerMosiacForm::on_lineEdit_4_editingFinished);
    EditCommit::Route(ui->lineEdit_5, this, &LayerMosiacForm::on_lineEdit_5_editingFinished);
    EditCommit::Route(ui->lineEdit_6, this, &LayerMosiacForm::on_lineEdit_6_editingFinished);
}

void LayerMosiacForm::On_SigFreshLayerMosiacUI(void *Data)
{
    if (!Data)
        return;
    const auto *p = static_cast<const LayerParam_ST *>(Data);
    // Every edit sends the whole mosaic of the current layer from these fields: another
    // layer's report (the inquiry's, a project's) shown here would go out as this layer's. A
    // press on a layer asks for its own. The device keeps a mosaic for some layers only.
    if (p->layerId != m_curLayer || !m_refreshLayers.contains(p->layerId))
        return;
    const SignalSilence silence{ui->lineEdit,   ui->lineEdit_2, ui->lineEdit_3,
                                ui->lineEdit_4, ui->lineEdit_5, ui->lineEdit_6,
                                ui->MosiacOnoffBtn};
    EditCommit::Show(ui->lineEdit, QString::number(p->Hpos));
    EditCommit::Show(ui->lineEdit_2, QString::number(p->Vpos));
    EditCommit::Show(ui->lineEdit_3, QString::number(p->Hact));
    EditCommit::Show(ui->lineEdit_4, QString::number(p->Vact));
    EditCommit::Show(ui->lineEdit_5, QString::number(p->Horg));
    EditCommit::Show(ui->lineEdit_6, QString::number(p->Vorg));
    ui->MosiacOnoffBtn->setChecked(p->OnOff != 0);
}

void LayerMosiacForm::On_SigFreshSyncLockUI(void *Data)
{
    if (!Data)
        return;
    const SignalSilence silence{ui->LockOnoffBtn};
    ui->LockOnoffBtn->setChecked(*static_cast<const BYTE *>(Data) != 0);
}

void LayerMosiacForm::SendMosaic()
{
    // Built from the widgets as they stand: every change sends the complete mosaic; the
    // device side puts the words on the wire in its model's order.
    LayerParam_ST p;
    p.layerId = m_curLayer;
    p.OnOff = ui->MosiacOnoffBtn->isChecked() ? 1 : 0;
    p.Hpos = FieldReader::Word(ui->lineEdit);
    p.Vpos = FieldReader::Word(ui->lineEdit_2);
    p.Hact = FieldReader::Word(ui->lineEdit_3);
    p.Vact = FieldReader::Word(ui->lineEdit_4);
    p.Horg = FieldReader::Word(ui->lineEdit_5);
    p.Vorg = FieldReader::Word(ui->lineEdit_6);
    emit SigFreshUI(LedCode::ReqMosaic, 0, &p);
}

void LayerMosiacForm::on_lineEdit_editingFinished()
{
    SendMosaic();
}

void LayerMosiacForm::on_lineEdit_2_editingFinished()
{
    SendMosaic();
}

void LayerMosiacForm::on_lineEdit_3_editingFinished()
{
    SendMosaic();
}

void LayerMosiacForm::on_lineEdit_4_editingFinished()
{
    SendMosaic();
}

void LayerMosiacForm::on_lineEdit_5_editingFinished()
{
    SendMosaic();
}

void LayerMosiacForm::on_lineEdit_6_editingFinished()
{
    SendMosaic();
}

void LayerMosiacForm::on_MosiacOnoffBtn_clicked(bool checked)
{
    Q_UNUSED(checked);
    SendMosaic();
}

void LayerMosiacForm::on_ResetBtn_clicked()
{
    {
        const SignalSilence silence{ui->lineEdit,   ui->lineEdit_2, ui->lineEdit_3,
                                    ui->lineEdit_4, ui->lineEdit_5, ui->lineEdit_6};
        const int values[] = {0, 0, 1920, 1080, 1920, 1080};
        QLineEdit *edits[] = {ui->lineEdit,   ui->lineEdit_2, ui->lineEdit_3,
                              ui->lineEdit_4, ui->lineEdit_5, ui->lineEdit_6};
        for (int i = 0; i < 6; ++i)
            edits[i]->setText(QString::number(values[i]));
    }
    SendMosaic();
}

void LayerMosiacForm::on_LockOnoffBtn_clicked(bool checked)
{
    BYTE lock = checked ? 1 : 0;
    emit SigFreshUI(LedCode::ReqSyncLock, 0, &lock);
}

void LayerMosiacForm::Retranslate()
{
    ui->retranslateUi(this);
}
