#include "kav_layerdlg.h"
#include "ui_kav_layerdlg.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>

#include "O_PaintCell/paintcellctrl.h"
#include "canvasscale.h"
#include "kavpalette.h"
#include "kavui.h"
#include "layercfgdlg.h"
#include "layermosiacform.h"
#include "layertestpatterndlg.h"
#include "layerzoomdlg.h"
#include "layeroperateform.h"
#include "layersetdlg.h"
#include "ledlog.h"
#include "ledrecords.h"
#include "panelstyle.h"

using OPaintCell::PaintCellCtrl;
using OPaintCell::PicVideoCell;

namespace {

constexpr int kCanvasExtent = 10000;
constexpr int kToolBarHeight = 37;

} // namespace

KAV_LayerDlg::KAV_LayerDlg(const LedLayerPageRules &rules, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::KAV_LayerDlg)
    , m_rules(rules)
    , m_scale(CanvasScale::kInitialScale)
    , m_machineId(LayerSetDlg::kStartMachineId)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

KAV_LayerDlg::~KAV_LayerDlg()
{
    delete ui;
}

void KAV_LayerDlg::InitUI()
{
    ui->stackedWidget->hide();
    QSplitter *outer = PanelStyle::Splitter(Qt::Horizontal, this);
    QSplitter *column = PanelStyle::Splitter(Qt::Vertical, outer);
    m_operateForm = new LayerOperateForm(m_rules.layers, column);
    m_operateForm->setFixedHeight(kToolBarHeight);
    m_scrollArea = new QScrollArea(column);
    PanelStyle::ScrollLook scrollLook;
    scrollLook.background = KavPalette::kPageBack;
    scrollLook.bar = 14;
    scrollLook.handleMargin = 2;
    m_scrollArea->setStyleSheet(PanelStyle::ScrollArea(scrollLook));
    m_scrollArea->setGeometry(geometry());
    column->addWidget(m_operateForm);
    column->addWidget(m_scrollArea);

    m_canvas = new PaintCellCtrl(m_scrollArea);
    m_canvas->SetScale(m_scale, m_scale);
    m_canvas->SetMaxLayerNum(m_rules.layers);
    m_canvas->setGeometry(0, 0, kCanvasExtent, kCanvasExtent);
    m_scrollArea->setWidget(m_canvas);

    m_layerSetDlg = new LayerSetDlg(m_rules, outer);
    m_layerSetDlg->setFixedWidth(m_rules.panelWidth);
    outer->addWidget(column);
    outer->addWidget(m_layerSetDlg);
    // Nothing on the page shows it again.
    if (!m_rules.settingsPanelShown)
        m_layerSetDlg->hide();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(outer);

    // Every layer has its cell from the start; refreshes open, move and close them. The canvas
    // leaves the first one selected.
    for (int i = 0; i < m_rules.layers; ++i) {
        m_canvas->SetLayerCellInfo(m_rules.initialCell, i, true, 0, 0, QStringLiteral("Layer"),
                                   false);
    }
    m_canvas->SetLayerMode();

    connect(m_operateForm, &LayerOperateForm::SigBtnClilcked, this,
            &KAV_LayerDlg::On_SigBtnClilcked);
    connect(m_operateForm, &LayerOperateForm::SigBtnClear, this, &KAV_LayerDlg::On_SigBtnClear);
    connect(m_operateForm, &LayerOperateForm::SigCanveData, this,
            &KAV_LayerDlg::On_SigCanveData);
    connect(this, &KAV_LayerDlg::SigSelectLayerCell, m_canvas,
            &PaintCellCtrl::On_SigSelectLayerCell);

    LayerCfgDlg *cfg = m_layerSetDlg->GetLayerCfgDlg();
    connect(cfg, &LayerCfgDlg::SigLayerOnOff, this, &KAV_LayerDlg::On_SigLayerOnOff);
    connect(cfg, &LayerCfgDlg::sigLayerPosChange, this, &KAV_LayerDlg::On_sigLayerPosChange);
    connect(cfg, &LayerCfgDlg::SigLayerChangeLOGO, this, &KAV_LayerDlg::On_SigLayerChangeLOGO);

    // The panel learns the current layer before the page asks the device about it.
    connect(m_canvas, &PaintCellCtrl::SigClickLayerCell, m_layerSetDlg,
            &LayerSetDlg::On_SigClickLayerCell);
    connect(m_canvas, &PaintCellCtrl::SigClickLayerCell, this,
            &KAV_LayerDlg::On_SigClickLayerCell);
    connect(m_canvas, &PaintCellCtrl::SigMouseMoveLayerCell, cfg,
            &LayerCfgDlg::On_SigMouseMoveLayerCell);
    connect(m_canvas, &PaintCellCtrl::SigLayerCellOnOff, cfg, &LayerCfgDlg::On_SigLayerCellOnOff);
    connect(m_canvas, &PaintCellCtrl::SigLayerInputSrcChange, cfg,
            &LayerCfgDlg::On_SigLayerInputSrcChange);

    connect(this, &KAV_LayerDlg::SigFreshLayer, cfg, &LayerCfgDlg::On_SigFreshLayer);
    connect(this, &KAV_LayerDlg::SigFreshLayerZoom, m_layerSetDlg->GetLayerZoomDlg(),
            &LayerZoomDlg::On_SigFreshLayerZoom);
    connect(this, &KAV_LayerDlg::SigFreshTestPattern, m_layerSetDlg->GetTestPatternDlg(),
            &layertestPatterndlg::On_SigFreshTestPattern);
    LayerMosiacForm *mosaic = m_layerSetDlg->GetLayerMosiacForm();
    connect(this, &KAV_LayerDlg::SigFreshLayerMosiacUI, mosaic,
            &LayerMosiacForm::On_SigFreshLayerMosiacUI);
    connect(this, &KAV_LayerDlg::SigFreshSyncLockUI, mosaic,
            &LayerMosiacForm::On_SigFreshSyncLockUI);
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
    case LedCode::FreshLayer:
        if (subType == LedCode::FreshLayerInfo) {
            const auto *l = static_cast<const LayerInfo_ST *>(Data);
            On_SigFreshLayer(unsigned(l->layerId), l->inputEm, l->OnOff != 0, l->Hs, l->Vs,
                             l->Hact, l->Vact, l->zoom_OnOff != 0, l->zoom_Hs, l->zoom_Vs,
                             l->zoom_hact, l->zoom_vact, l->zoom_hOrg, l->zoom_vOrg, l->inputStr,
                             l->B_TestPattern_Layer);
        } else if (subType == LedCode::FreshLayerMosaic) {
            emit SigFreshLayerMosiacUI(Data);
        }
        break;
    case LedCode::FreshOutput: {
        const auto *words = static_cast<const WORD *>(Data);
        On_SigFreshOutput(words[0], words[1]);
        break;
    }
    case LedCode::FreshSyncLock:
        emit SigFreshSyncLockUI(Data);
        break;
    case LedCode::FreshInput:
        // The configuration section keeps the input the layer shows, where inputs carry the
        // layer's window.
        m_layerSetDlg->FreshUI(Type, subType, Data);
        break;
    case Led::kSelectionType:
        // Used by the next layer or output refresh; the canvas stays as it is.
        m_machineId = *static_cast<const unsigned int *>(Data);
        emit SigFreshMachineUI(Data);
        break;
    default:
        break;
    }
}

QRect KAV_LayerDlg::LayerArea(const QRect &output) const
{
    return m_rules.AreaEmpty(m_machineId) ? QRect(0, 0, 0, 0) : output;
}

QRect KAV_LayerDlg::OutputShown() const
{
    const PicVideoCell *output = m_canvas->GetOutputCell(0);
    return output && output->IsOn() ? output->GetRealRc() : QRect(0, 0, 0, 0);
}

void KAV_LayerDlg::On_SigFreshLayer(unsigned int layerId, unsigned int inputEm, bool OnOff,
                                    unsigned int Hs, unsigned int Vs, unsigned int Hact,
                                    unsigned int Vact, bool zoom_OnOff, unsigned int zoom_Hs,
                                    unsigned int zoom_Vs, unsigned int zoom_hact,
                                    unsigned int zoom_vact, unsigned int zoom_hOrg,
                                    unsigned int zoom_vOrg, QString inputStr, int TestPattern)
{
    qCDebug(lcLed, "%s", "KAV_LayerDlg::On_SigFreshLayer");
    if (layerId >= unsigned(m_canvas->LayerCellCount())) {
        qCWarning(lcLed, "KAV_LayerDlg: layer %u has no cell, ignored", layerId);
        return;
    }
    const int layer = int(layerId);
    // Placed without a report of its own. When this closes the selected layer, the canvas
    // selects the lowest open one as a press would: the tool bar, the sections and the input
    // list move to it and it is asked about, which the device side answers from what it keeps,
    // inside this call. The processor hears nothing of a refresh.
    m_canvas->SetLayerCellInfo(QRect(int(Hs), int(Vs), int(Hact), int(Vact)), layer, OnOff,
                               int(inputEm), int(inputEm), QStringLiteral("Layer"), false);
    // The refresh names the layer's input; the cell makes the title, now and at every
    // language change.
    m_canvas->SetLayerCellTitle(layer, inputStr);
    m_canvas->SetLayerCellAreaRealRc(layer, LayerArea(OutputShown()));
    // With no layer open the canvas selects none, and the tool bar shows none: a processor
    // selected after another shows nothing of the other's selection.
    if (!m_canvas->GetSelectedCell())
        m_operateForm->ClearCheckedBtn();
    if (m_rules.dragLockOnRefresh)
        m_canvas->SetDragLock(true);
    m_canvas->update();
    emit SigFreshLayer(layerId, inputEm, OnOff, Hs, Vs, Hact, Vact);
    emit SigFreshLayerZoom(layerId, zoom_OnOff, zoom_Hs, zoom_Vs, zoom_hact, zoom_vact, zoom_hOrg,
                           zoom_vOrg);
    if (m_rules.testPatternInLayerRecord)
        emit SigFreshTestPattern(layerId, inputEm, unsigned(TestPattern));
}

void KAV_LayerDlg::On_SigFreshOutput(unsigned int Hact, unsigned int Vact)
{
    qCDebug(lcLed, "%s", "KAV_LayerDlg::On_SigFreshOutput");
    const QRect output(0, 0, int(Hact), int(Vact));
    {
        const QSignalBlocker quiet(m_canvas);
        // No output reported (a processor's blank) shows none: given an empty rectangle the
        // canvas keeps the one it had, and would draw another processor's output, named, under
        // this one's layers.
        m_canvas->SetOutputCellInfo(output, 0, !output.isEmpty());
        m_canvas->SetLayerMode();
    }
    if (m_rules.outputSetsOverArea)
        m_canvas->SetOverArea(true);
    for (int i = 0; i < m_canvas->LayerCellCount(); ++i)
        m_canvas->SetLayerCellAreaRealRc(i, LayerArea(output));
}

// ---- tool bar -----------------------------------------------------------------------------

void KAV_LayerDlg::On_SigBtnClilcked(int idx)
{
    emit SigSelectLayerCell(idx);
}

void KAV_LayerDlg::On_SigBtnClear()
{
    // Through the canvas's own signal, as its close buttons report, for every layer, open or
    // not: the cells close when the answers arrive.
    for (int i = 0; i < m_rules.layers; ++i)
        emit m_canvas->SigLayerCellOnOff(i, false);
}

void KAV_LayerDlg::On_SigCanveData(int value)
{
    m_scale = CanvasScale::FromPercent(value);
    m_canvas->SetScale(m_scale, m_scale);
}

// ---- input list and canvas ----------------------------------------------------------------

void KAV_LayerDlg::On_SigClickInputSrc(int idx)
{
    // The INPUT menu hides this page and shows the same list as a grid: its clicks are no
    // layer's business.
    if (!isVisible())
        return;
    const PicVideoCell *cell = m_canvas->GetSelectedCell();
    if (!cell)
        return;
    emit m_canvas->SigLayerInputSrcChange(cell->GetIndex(), idx, idx);
}

void KAV_LayerDlg::On_SigClickLayerCell(int idx)
{
    m_operateForm->SetCheckedBtn(idx);
    int layer = idx;
    emit SigFreshUI(LedCode::ReqLayerQuery, 0, &layer);
}

void KAV_LayerDlg::On_sigLayerPosChange(int layerId, QRect layerRc)
{
    m_canvas->SetLayerCellRealRc(layerRc, layerId);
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

void KAV_LayerDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Form"));
    QWidget::changeEvent(event);
}
