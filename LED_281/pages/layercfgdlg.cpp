#include "layercfgdlg.h"
#include "ui_layercfgdlg.h"

#include <QPalette>
#include <QVBoxLayout>

#include "editcommit.h"
#include "editgate.h"
#include "fieldreader.h"
#include "kavpalette.h"
#include "kavui.h"
#include "ledlog.h"
#include "ledrecords.h"
#include "panelstyle.h"
#include "signalsilence.h"

namespace {

// The window as the reset puts it: the whole of a 1920 x 1080 range.
constexpr WORD kResetWindow[LayerCfgDlg::FieldCount] = {0, 0, 1920, 1080, 1920, 1080};

// Fits a window's position and size on one axis into its range: a window past the range's
// end is shortened while it starts inside the range, else moved back; one larger than the
// range does not fit.
bool FitAxis(WORD &pos, WORD &act, WORD range)
{
    if (int(pos) + int(act) <= int(range))
        return true;
    if (pos < range) {
        act = WORD(range - pos);
        return true;
    }
    if (act > range)
        return false;
    pos = WORD(range - act);
    return true;
}

} // namespace

LayerCfgDlg::LayerCfgDlg(QWidget *parent)
    : LayerCfgDlg(LedCfgForm::LayerWindow, parent)
{
}

LayerCfgDlg::LayerCfgDlg(LedCfgForm form, QWidget *parent)
    : PanelSection(parent, KavPalette::Family::Led)
    , ui(new Ui::LayerCfgDlg)
    , m_form(form)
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
    // The input-window form's eight rows fit the 240 pixels its panel gives them.
    column->setSpacing(EditsInputWindow() ? 4 : 8);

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
    if (EditsInputWindow())
        AddNumberRows(column, {{ui->label_8, ui->lineEdit_5}, {ui->label_9, ui->lineEdit_6}},
                      look);
    else
        for (QWidget *w : {static_cast<QWidget *>(ui->label_8), static_cast<QWidget *>(ui->label_9),
                           static_cast<QWidget *>(ui->lineEdit_5),
                           static_cast<QWidget *>(ui->lineEdit_6)})
            w->hide();
    for (int f = 0; f < FieldCount; ++f)
        Edit(f)->setMaxLength(5); // 65535 is the most the validator lets through
    AddResetRow(column, ui->ResetBtn);
    column->addStretch();
    WatchFocus(ui->LayerOnoffBtn);

    if (EditsInputWindow()) {
        // Any finished edit sends the whole window; the per-field slots stay quiet.
        for (int f = 0; f < FieldCount; ++f)
            EditCommit::Route(Edit(f), this, &LayerCfgDlg::On_SigUIRefreshrMosiacData);
    } else {
        EditCommit::Route(ui->lineEdit, this, &LayerCfgDlg::on_lineEdit_editingFinished);
        EditCommit::Route(ui->lineEdit_2, this, &LayerCfgDlg::on_lineEdit_2_editingFinished);
        EditCommit::Route(ui->lineEdit_3, this, &LayerCfgDlg::on_lineEdit_3_editingFinished);
        EditCommit::Route(ui->lineEdit_4, this, &LayerCfgDlg::on_lineEdit_4_editingFinished);
    }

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
    const unsigned int shown[] = {Hs, Vs, Hact, Vact};
    for (int f = 0; f < int(sizeof shown / sizeof shown[0]); ++f) {
        m_shown[f] = QString::number(shown[f]);
        EditCommit::Show(Edit(f), m_shown[f]);
    }
    ui->LayerOnoffBtn->setChecked(OnOff);
}

bool LayerCfgDlg::MayEdit()
{
    if (EditGate::Ask(this))
        return true;
    const SignalSilence silence{ui->lineEdit,   ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4,
                                ui->lineEdit_5, ui->lineEdit_6};
    for (int f = 0; f < FieldCount; ++f)
        Edit(f)->setText(m_shown[f]);
    return false;
}

QLineEdit *LayerCfgDlg::Edit(int field) const
{
    QLineEdit *const edits[FieldCount] = {ui->lineEdit,   ui->lineEdit_2, ui->lineEdit_3,
                                          ui->lineEdit_4, ui->lineEdit_5, ui->lineEdit_6};
    return field >= 0 && field < FieldCount ? edits[field] : nullptr;
}

QPushButton *LayerCfgDlg::Switch() const
{
    return ui->LayerOnoffBtn;
}

QPushButton *LayerCfgDlg::ResetButton() const
{
    return ui->ResetBtn;
}

void LayerCfgDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (!Data || !EditsInputWindow() || Type != LedCode::FreshInput)
        return;
    if (subType == LedCode::FreshInputWindow) {
        const auto *window = static_cast<const LayerParam_ST *>(Data);
        m_windowSlot = window->layerId;
        ShowWindow(*window);
    } else if (subType == LedCode::FreshInputLayer) {
        m_inputIndex = *static_cast<const int *>(Data);
        qCDebug(lcLed) << "MV_FRESH_SUBNONE Address of current object:" << this;
    }
}

void LayerCfgDlg::ShowWindow(const LayerParam_ST &window)
{
    // Showing what the device side holds is no edit of the operator's: nothing may leave here.
    const SignalSilence silence{ui->lineEdit,   ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4,
                                ui->lineEdit_5, ui->lineEdit_6, ui->LayerOnoffBtn};
    const WORD values[FieldCount] = {window.Hpos, window.Vpos, window.Hact,
                                     window.Vact, window.Horg, window.Vorg};
    for (int f = 0; f < FieldCount; ++f) {
        m_shown[f] = QString::number(values[f]);
        EditCommit::Show(Edit(f), m_shown[f]);
    }
    ui->LayerOnoffBtn->setChecked(window.OnOff != 0);
}

void LayerCfgDlg::SendWindow(const WORD (&values)[FieldCount])
{
    // The window goes out with the switch as it stands and is shown as it went.
    LayerParam_ST window;
    window.layerId = m_windowSlot;
    window.OnOff = ui->LayerOnoffBtn->isChecked() ? 1 : 0;
    window.Hpos = values[Hpos];
    window.Vpos = values[Vpos];
    window.Hact = values[Hact];
    window.Vact = values[Vact];
    window.Horg = values[HRange];
    window.Vorg = values[VRange];
    ShowWindow(window);
    emit SigFreshUI(LedCode::ReqMosaic, 0, &window);
}

void LayerCfgDlg::On_SigUIRefreshrMosiacData()
{
    if (!EditsInputWindow())
        return;
    // A device whose settings the console does not hold takes no window: it says so before
    // the window is fitted into its range.
    if (!MayEdit())
        return;
    // Read saturating (an empty field reads 0): nothing typed reaches the record wrapped.
    WORD v[FieldCount];
    for (int f = 0; f < FieldCount; ++f)
        v[f] = FieldReader::Word(Edit(f));
    // A window that cannot be fitted is dropped: the fields keep what was typed and the
    // device its window.
    if (!FitAxis(v[Hpos], v[Hact], v[HRange]) || !FitAxis(v[Vpos], v[Vact], v[VRange]))
        return;
    SendWindow(v);
}

void LayerCfgDlg::SendPosition(int layer, const QRect &window)
{
    LayerInfo_ST info;
    info.layerId = layer;
    info.OnOff = ui->LayerOnoffBtn->isChecked() ? 1 : 0;
    // Where inputs carry the window, the device takes the layer's input from the request.
    if (EditsInputWindow())
        info.inputEm = DWORD(qMax(0, m_inputIndex));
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
    if (!MayEdit())
        return;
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
    // An input's window keeps the switch's state for its next request.
    if (!EditsInputWindow())
        On_SigLayerCellOnOff(m_curLayer, checked);
}

void LayerCfgDlg::on_ResetBtn_clicked()
{
    if (!EditsInputWindow()) {
        SendPosition(m_curLayer, QRect(0, 0, 1920, 1080));
        return;
    }
    SendWindow(kResetWindow);
}

// In the input-window form the fields' edits go to On_SigUIRefreshrMosiacData instead.
void LayerCfgDlg::on_lineEdit_editingFinished()
{
    if (!EditsInputWindow())
        SendPositionFromEdits();
}

void LayerCfgDlg::on_lineEdit_2_editingFinished()
{
    if (!EditsInputWindow())
        SendPositionFromEdits();
}

void LayerCfgDlg::on_lineEdit_3_editingFinished()
{
    if (!EditsInputWindow())
        SendPositionFromEdits();
}

void LayerCfgDlg::on_lineEdit_4_editingFinished()
{
    if (!EditsInputWindow())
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
