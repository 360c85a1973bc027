#include "kav_layerdlg.h"
#include "ui_kav_layerdlg.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>

#include "canvasscale.h"
#include "editgate.h"
#include "layeroperateform.h"
#include "layercfgdlg.h"
#include "layersetdlg.h"
#include "paintcellctrl.h"
#include "panelstyle.h"
#include "r9555log.h"

using namespace R9555Code;

namespace {

const char kScrollStyle[] =
    "QScrollArea{border:none;background-color:#0E0E0F;}"
    "QScrollBar:vertical{width:14px;background:#0E0E0F;margin:0;}"
    "QScrollBar:horizontal{height:14px;background:#0E0E0F;margin:0;}"
    "QScrollBar::handle:vertical{background:#3a3d42;min-height:30px;border-radius:5px;"
    "margin:2px;}"
    "QScrollBar::handle:horizontal{background:#3a3d42;min-width:30px;border-radius:5px;"
    "margin:2px;}"
    "QScrollBar::add-line,QScrollBar::sub-line{width:0;height:0;}"
    "QScrollBar::add-page,QScrollBar::sub-page{background:none;}";

constexpr int kCanvasExtent = 10000;
constexpr int kPanelWidth = 300;
constexpr int kToolBarHeight = 47;

bool inRange(int v, int maximum)
{
    return v >= 0 && v <= maximum;
}

} // namespace

KAV_LayerDlg::KAV_LayerDlg(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::KAV_LayerDlg)
    , m_scale(CanvasScale::kInitialScale)
{
    ui->setupUi(this);
    InitUI();
}

KAV_LayerDlg::~KAV_LayerDlg()
{
    delete ui;
}

void KAV_LayerDlg::InitUI()
{
    QSplitter *outer = PanelStyle::Splitter(Qt::Horizontal, this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(outer);

    QSplitter *column = PanelStyle::Splitter(Qt::Vertical, outer);
    m_layerSetDlg = new LayerSetDlg(outer);
    m_layerSetDlg->setMinimumWidth(kPanelWidth);
    m_layerSetDlg->setMaximumWidth(kPanelWidth);
    outer->addWidget(column);
    outer->addWidget(m_layerSetDlg);

    m_operateForm = new LayerOperateForm(column);
    m_operateForm->setMinimumHeight(kToolBarHeight);
    m_operateForm->setMaximumHeight(kToolBarHeight);
    // Styled before it joins the page: made inside a styled window, its scroll bars would keep
    // the looks worked out for them before the area had its style sheet.
    m_scrollArea = new QScrollArea;
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setStyleSheet(QString::fromLatin1(kScrollStyle));
    m_scrollArea->setGeometry(geometry());
    column->addWidget(m_operateForm);
    column->addWidget(m_scrollArea);

    m_canvas = new PaintCellCtrl(m_scrollArea);
    m_canvas->SetScale(m_scale, m_scale);
    m_canvas->SetMaxLayerNum(R9555::kLayerCount);
    m_canvas->setGeometry(0, 0, kCanvasExtent, kCanvasExtent);
    m_scrollArea->setWidget(m_canvas);
    for (int i = 0; i < R9555::kLayerCount; ++i) {
        m_canvas->SetLayerCellInfo(QRect(0, 0, kCanvasWidth, kCanvasHeight), i, true, 0, 0,
                                   QStringLiteral("Layer"), false);
    }
    m_canvas->SetLayerMode();

    connect(m_operateForm, &LayerOperateForm::SigBtnClilcked, this,
            &KAV_LayerDlg::On_SigBtnClilcked);
    connect(m_operateForm, &LayerOperateForm::SigBtnClear, this, &KAV_LayerDlg::On_SigBtnClear);
    connect(m_operateForm, &LayerOperateForm::SigCanveData, this,
            &KAV_LayerDlg::On_SigCanveData);
    connect(m_operateForm, &LayerOperateForm::SigTopBottom, this,
            &KAV_LayerDlg::On_SigTopBottom);

    connect(this, &KAV_LayerDlg::SigCanveData, m_operateForm, &LayerOperateForm::On_SigCanveData);
    connect(this, &KAV_LayerDlg::SigSelectLayerCell, m_canvas,
            &PaintCellCtrl::On_SigSelectLayerCell);

    LayerCfgDlg *cfg = m_layerSetDlg->GetLayerCfgDlg();
    connect(cfg, &LayerCfgDlg::SigLayerOnOff, this, &KAV_LayerDlg::On_SigLayerOnOff);
    connect(cfg, &LayerCfgDlg::sigLayerPosChange, this, &KAV_LayerDlg::On_sigLayerPosChange);
    connect(cfg, &LayerCfgDlg::SigLayerChangeLOGO, this, &KAV_LayerDlg::On_SigLayerChangeLOGO);

    // The panel's forms learn the current layer before the select request goes out.
    connect(m_canvas, &PaintCellCtrl::SigClickLayerCell, m_layerSetDlg,
            &LayerSetDlg::On_SigClickLayerCell);
    connect(m_canvas, &PaintCellCtrl::SigClickLayerCell, this,
            &KAV_LayerDlg::On_SigClickLayerCell);

    connect(m_canvas, &PaintCellCtrl::SigMouseMoveLayerCell, this,
            &KAV_LayerDlg::On_SigMouseMoveLayerCell);
    connect(m_canvas, &PaintCellCtrl::SigLayerCellOnOff, this,
            &KAV_LayerDlg::On_SigLayerCellOnOff);
    connect(m_canvas, &PaintCellCtrl::SigLayerInputSrcChange, this,
            &KAV_LayerDlg::On_SigLayerInputSrcChange);
    connect(m_canvas, &PaintCellCtrl::SigHandlerLayerCellInfo, this,
            &KAV_LayerDlg::On_SigHandlerLayerCellInfo);

    connect(this, &KAV_LayerDlg::SigFreshMachineUI, m_layerSetDlg,
            &LayerSetDlg::On_SigFreshMachineUI);
    connect(m_layerSetDlg, &LayerSetDlg::SigFreshUI, this, &KAV_LayerDlg::SigFreshUI);
}

// ---- refreshes ----------------------------------------------------------------------------

void KAV_LayerDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (!Data)
        return;
    switch (Type) {
    case FreshLayer:
        m_layerSetDlg->FreshUI(Type, subType, Data);
        freshLayer(subType, Data);
        break;
    case FreshOutput:
        if (subType == FreshOutputArea)
            freshOutputArea(*static_cast<const OutputAreaInfo *>(Data));
        break;
    case 9: // machine code
        emit SigFreshMachineUI(Data);
        break;
    case 10: // sync lock
        emit SigFreshSyncLockUI(Data);
        break;
    default:
        break;
    }
}

void KAV_LayerDlg::freshLayer(unsigned int subType, void *Data)
{
    // What the canvas does with a refresh is no act of the operator's: whatever it reports
    // (a cell it selects in place of one that closed, say) must not turn into requests.
    const QSignalBlocker blockCanvas(m_canvas);
    switch (subType) {
    case FreshLayerInfo: {
        qCDebug(lcR9555, "MV_FRESH_LAYER_POS_SUB");
        const auto *info = static_cast<const LayerInfo *>(Data);
        const LayerWindow_ST &w = info->layer;
        if (!inRange(info->layerId, R9555::kLayerCount - 1) || !inRange(w.x, kMaxLayerCoord)
            || !inRange(w.y, kMaxLayerCoord) || !inRange(w.width, kMaxLayerCoord)
            || !inRange(w.height, kMaxLayerCoord)) {
            qCWarning(lcR9555, "KAV_LayerDlg: layer %d at %d,%d %dx%d out of range, ignored",
                      info->layerId, w.x, w.y, w.width, w.height);
            return;
        }
        // The selection is the operator's: a cell that closes here is no longer selected,
        // but the canvas must not pick another one in its place.
        PicVideoCell *selected = m_canvas->GetSelectedCell();
        m_canvas->SetLayerCellInfo(QRect(w.x, w.y, w.width, w.height), info->layerId,
                                   w.on != 0, info->inputIndex, w.input, QStringLiteral("Layer"),
                                   false);
        // The refresh names the layer's input; the cell makes the title, now and at every
        // language change.
        m_canvas->SetLayerCellTitle(info->layerId, info->inputName);
        for (int i = 0; i < m_canvas->LayerCellCount(); ++i) {
            PicVideoCell *c = m_canvas->GetLayerCell(i);
            c->SetSelected(c == selected && c->IsOn());
        }
        m_canvas->SetLayerPriority(info->layerId, w.priority);
        m_canvas->FreshLayerPriority();
        m_canvas->update();
        m_lastEcho = *info;
        m_hasEcho = true;
        break;
    }
    case FreshLayerWindows: {
        qCDebug(lcR9555, "MV_FRESH_LAYER_PRIORITY_SUB");
        const auto *layers = static_cast<const LayerWindow_ST *>(Data);
        for (int i = 0; i < R9555::kLayerCount; ++i)
            m_canvas->SetLayerPriority(i, layers[i].priority);
        m_canvas->FreshLayerPriority();
        break;
    }
    case 0x10D:
        emit SigFreshLayerMosiacUI(Data);
        break;
    default:
        break;
    }
}

void KAV_LayerDlg::freshOutputArea(const OutputAreaInfo &info)
{
    const int function = info.function;
    const int count = function == R9555::FPGA_FM_MULTI_LAYER ? R9555::kMultiLayerOutputCount
                                                             : R9555::kMosaicOutputCount;
    const OutputArea_Mosaic_ST &a = info.area;
    if (!inRange(info.outputId, count - 1) || !inRange(a.DW_OP_Hs, kMaxOutputCoord)
        || !inRange(a.DW_OP_Vs, kMaxOutputCoord)) {
        qCWarning(lcR9555, "KAV_LayerDlg: output %d (function %d) at %d,%d out of range, ignored",
                  info.outputId, function, a.DW_OP_Hs, a.DW_OP_Vs);
        return;
    }
    const QSignalBlocker blockCanvas(m_canvas);
    const QRect full(0, 0, kCanvasWidth, kCanvasHeight);
    if (function == R9555::FPGA_FM_PURE_MOSAIC) {
        m_canvas->SetMaxOutputNum(R9555::kMosaicOutputCount);
    } else if (function == R9555::FPGA_FM_MULTI_LAYER) {
        // Closing alone leaves a cell where it was: it is parked on the whole canvas first.
        for (int i = R9555::kMultiLayerOutputCount; i < R9555::kMosaicOutputCount; ++i) {
            m_canvas->SetOutputCellRealRc(full, i);
            m_canvas->SetOutputCellInfo(full, i, false, false);
        }
        m_canvas->SetMaxOutputNum(R9555::kMultiLayerOutputCount);
    }
    // The canvas appends a new output cell at the next free index whatever index it is given;
    // the outputs before this one are parked closed first, so the cell keeps its output's id.
    while (m_canvas->OutputCellCount() < info.outputId) {
        const int idx = m_canvas->OutputCellCount();
        m_canvas->SetOutputCellInfo(full, idx, true, false);
        m_canvas->SetOutputCellInfo(full, idx, false, false);
    }
    const QRect area(a.DW_OP_Hs, a.DW_OP_Vs, a.W_Splice_Hact, a.W_Splice_Vact);
    m_canvas->SetOutputCellInfo(area, info.outputId, a.B_OnOff != 0, false);
    m_canvas->SetLayerMode();
    m_canvas->SetScale(m_scale, m_scale);

    // The canvas the processor reports is where the outputs of its function lie, shown or
    // not: the window edits keep a layer's position on it.
    if (function != R9555::FPGA_FM_PURE_MOSAIC && function != R9555::FPGA_FM_MULTI_LAYER)
        return;
    m_outputAreas[function][info.outputId] = area;
    QRect canvas;
    for (int i = 0; i < count; ++i) {
        if (!m_outputAreas[function][i].isEmpty())
            canvas |= m_outputAreas[function][i];
    }
    m_layerSetDlg->GetLayerCfgDlg()->SetCanvas(canvas);
}

// ---- tool bar -----------------------------------------------------------------------------

void KAV_LayerDlg::On_SigBtnClilcked(int idx)
{
    emit SigSelectLayerCell(idx);
}

void KAV_LayerDlg::On_SigBtnClear()
{
    // Through the canvas's own signal, as its close buttons report: the cells close when the
    // answers arrive.
    for (int i = 0; i < R9555::kLayerCount; ++i)
        emit m_canvas->SigLayerCellOnOff(i, false);
}

void KAV_LayerDlg::On_SigCanveData(int value)
{
    if (value < LayerOperateForm::kMinPercent || value > LayerOperateForm::kMaxPercent) {
        qCWarning(lcR9555, "KAV_LayerDlg: canvas size %d %% out of range, ignored", value);
        return;
    }
    const double scale = CanvasScale::FromPercent(value);
    if (scale == m_scale)
        return;
    m_scale = scale;
    m_canvas->SetScale(scale, scale);
    emit SigCanveData(value);
}

void KAV_LayerDlg::On_SigTopBottom(bool bTop)
{
    PicVideoCell *cell = m_canvas->GetSelectedCell();
    if (!cell)
        return;
    LayerOrderInfo order;
    order.layerId = cell->GetIndex();
    order.top = bTop ? 1 : 0;
    emit SigFreshUI(ReqLayer, SubLayerOrder, &order);
}

// ---- input list and canvas ----------------------------------------------------------------

void KAV_LayerDlg::On_SigClickInputSrc(int idx)
{
    if (!isVisible())
        return;
    PicVideoCell *cell = m_canvas->GetSelectedCell();
    if (!cell)
        return;
    LayerInfo info;
    info.layerId = cell->GetIndex();
    info.inputIndex = idx;
    emit SigFreshUI(ReqLayer, SubLayerInput, &info);
}

void KAV_LayerDlg::On_SigClickLayerCell(int idx)
{
    m_operateForm->SetCheckedBtn(idx);
    int layerId = idx;
    emit SigFreshUI(ReqLayer, SubSelect, &layerId);
}

void KAV_LayerDlg::On_sigLayerPosChange(int layerId, QRect layerRc)
{
    m_canvas->SetLayerCellRealRc(layerRc, layerId);
}

// A window placed, moved or switched on passes the processor's overlap check first: a
// processor whose settings the console does not hold is asked about before it, so the operator
// is told that, not what a canvas it has not reported would refuse. Refused, the pages are
// shown again what they were told, the cell put back with them.
bool KAV_LayerDlg::MayEdit()
{
    return EditGate::Ask(this);
}

void KAV_LayerDlg::On_SigMouseMoveLayerCell(int LayerID, QRect layerRc, bool bSendCmd)
{
    if (!bSendCmd || !MayEdit())
        return;
    LayerInfo info;
    info.layerId = LayerID;
    info.layer.x = layerRc.left();
    info.layer.y = layerRc.top();
    info.layer.width = layerRc.width();
    info.layer.height = layerRc.height();
    emit SigFreshUI(ReqLayer, SubLayerWindow, &info);
}

void KAV_LayerDlg::On_SigLayerCellOnOff(int idx, bool IsOnOff)
{
    if (IsOnOff && !MayEdit())
        return;
    LayerInfo info;
    info.layerId = idx;
    info.layer.on = IsOnOff ? 1 : 0;
    emit SigFreshUI(ReqLayer, SubLayerOnOff, &info);
}

void KAV_LayerDlg::On_SigLayerInputSrcChange(int layerid, int InputId, int inputType)
{
    Q_UNUSED(inputType);
    LayerInfo info;
    info.layerId = layerid;
    info.inputIndex = InputId;
    emit SigFreshUI(ReqLayer, SubLayerInput, &info);
}

void KAV_LayerDlg::On_SigHandlerLayerCellInfo(int idx, int inputId, QRect realRc, bool IsOnOff)
{
    if (!MayEdit())
        return;
    LayerInfo info;
    info.layerId = idx;
    info.inputIndex = inputId;
    info.layer.on = IsOnOff ? 1 : 0;
    info.layer.x = realRc.left();
    info.layer.y = realRc.top();
    info.layer.width = realRc.width();
    info.layer.height = realRc.height();
    emit SigFreshUI(ReqLayer, SubLayerPlace, &info);
}

void KAV_LayerDlg::RequestLayerOn(int layerId, bool on)
{
    On_SigLayerCellOnOff(layerId, on);
}

bool KAV_LayerDlg::LastLayerEcho(LayerInfo *info) const
{
    if (!m_hasEcho)
        return false;
    if (info)
        *info = m_lastEcho;
    return true;
}

void KAV_LayerDlg::EmitSelectedCell()
{
    m_canvas->EmitSelectedCell();
}

void KAV_LayerDlg::ResetLayerSetCurLayer()
{
    m_layerSetDlg->ResetCurLayer();
}

// ---- slots that the R9555 has no use for --------------------------------------------------

void KAV_LayerDlg::On_SigUIRefreshLayerData(int idx)
{
    Q_UNUSED(idx);
}

void KAV_LayerDlg::On_SigUIRefreshLogoData(int idx)
{
    Q_UNUSED(idx);
}

void KAV_LayerDlg::On_SigUIRefreshOutputCfg() {}

void KAV_LayerDlg::On_SigChangeLayerInputSrc(int layerId, int inputId)
{
    Q_UNUSED(layerId);
    Q_UNUSED(inputId);
}

void KAV_LayerDlg::On_SigLayerChangeLOGO(int layerId, int LogoId, bool bOnoff)
{
    Q_UNUSED(layerId);
    Q_UNUSED(LogoId);
    Q_UNUSED(bOnoff);
}

void KAV_LayerDlg::On_SigLayerOnOff(int layerId, bool bOnoff)
{
    Q_UNUSED(layerId);
    Q_UNUSED(bOnoff);
}

void KAV_LayerDlg::On_SigResoChanged(int OpType)
{
    Q_UNUSED(OpType);
}

void KAV_LayerDlg::On_SigUIRefreshDispChange() {}

void KAV_LayerDlg::On_SigUIRefreshLayerPriorty() {}

void KAV_LayerDlg::On_sigOPPosChange(void *data, int idx)
{
    Q_UNUSED(data);
    Q_UNUSED(idx);
}

// ---- look ---------------------------------------------------------------------------------

void KAV_LayerDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Form"));
    QWidget::changeEvent(event);
}

void KAV_LayerDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter p(this);
    p.fillRect(rect(), QColor(24, 26, 29));
}
