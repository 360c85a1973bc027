/*
 * Builds the output page: an output list, a canvas of output cells under a toolbar inside a scroll
 * area, and the output settings, set side by side with nested splitters. Operator actions become
 * SigFreshUI requests that carry a record built on the stack: selecting, dragging or switching a
 * cell, a layout choice. FreshUI takes the device answers. It passes them to the settings and list
 * forms and places cells on the canvas. m_currentOutput remembers the output the list and settings
 * show, so the canvas selection can be put back after a cell refresh. m_scale holds the canvas
 * scale and is exchanged with other pages through SigCanveData.
 */
#include "kav_outputform.h"
#include "ui_kav_outputform.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>

#include "canvasscale.h"
#include "kavui.h"
#include "outputoperateform.h"
#include "outputsetform.h"
#include "outputwndlistform.h"
#include "paintcellctrl.h"
#include "panelstyle.h"
#include "r9555log.h"
#include "r9555records.h"
#include "signalsilence.h"

using namespace R9555Code;

namespace {
unsigned short Word(int v)
{
    // The value is clamped before narrowing rather than wrapped: a width of 70000 becomes 65535,
    // and -5 becomes 0.
    return static_cast<unsigned short>(qBound(0, v, 0xFFFF));
}
} // namespace

KAV_OutputForm::KAV_OutputForm(QWidget *parent)
    : QWidget(parent), ui(new Ui::KAV_OutputForm), m_scale(CanvasScale::kInitialScale)
{
    KavUi::init();
    ui->setupUi(this);
    setObjectName(QStringLiteral("KAV_OutputForm"));
    InitUI();
}

KAV_OutputForm::~KAV_OutputForm()
{
    SignalSilence::ForGood(this);
    delete ui;
}

void KAV_OutputForm::InitUI()
{
    auto *outerLayout = new QHBoxLayout(this);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    outerLayout->setSpacing(0);

    // The nesting is: outer holds the list and inner; inner holds vertical and the settings;
    // vertical holds the toolbar above the scroll area.
    QSplitter *outer = PanelStyle::Splitter(Qt::Horizontal, this);
    m_list = new OutputWndListForm(outer);
    m_list->setFixedWidth(220);
    outer->addWidget(m_list);
    QSplitter *inner = PanelStyle::Splitter(Qt::Horizontal, outer);
    outer->addWidget(inner);
    QSplitter *vertical = PanelStyle::Splitter(Qt::Vertical, inner);
    inner->addWidget(vertical);
    m_set = new OutputSetForm(inner);
    m_set->setFixedWidth(300);
    inner->addWidget(m_set);

    m_operate = new OutputOperateForm(vertical);
    m_operate->setFixedHeight(47);
    vertical->addWidget(m_operate);
    m_scroll = new QScrollArea(vertical);
    m_scroll->setObjectName(QStringLiteral("OUTPUTSCROLL"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setStyleSheet(QStringLiteral(
        "QScrollArea{background-color:#121316;border:none;}"
        "QScrollBar{background:#16181b;width:10px;height:10px;margin:0px;}"
        "QScrollBar::handle{background:#3a3d42;border-radius:5px;min-height:30px;min-width:30px;}"
        "QScrollBar::add-line,QScrollBar::sub-line{width:0px;height:0px;}"));
    vertical->addWidget(m_scroll);
    outerLayout->addWidget(outer);

    // The canvas is made without a parent; setWidget gives it to the scroll area. The 10000 by
    // 10000 geometry leaves room to scroll.
    m_canvas = new PaintCellCtrl;
    m_canvas->SetScale(m_scale, m_scale);
    m_canvas->SetMaxLayerNum(8);
    m_canvas->setGeometry(0, 0, 10000, 10000);
    m_scroll->setWidget(m_canvas);
    // Each of the kOutputCount cells starts at QRect(0, 0, 3840, 2160) until the device side
    // places it.
    for (int i = 0; i < kOutputCount; ++i)
        m_canvas->SetOutputCellInfo(QRect(0, 0, 3840, 2160), i, true, false);
    m_canvas->SetMaxOutputNum(kOutputCount);
    // Cell 0 is selected to match m_currentOutput's starting value of 0.
    m_canvas->On_SigSelectOpCell(0);
    m_canvas->SetOutputMode();

    connect(this, &KAV_OutputForm::SigSelectOpCell, m_canvas, &PaintCellCtrl::On_SigSelectOpCell);
    connect(m_list, &OutputWndListForm::SigSelectOutput, this, &KAV_OutputForm::On_SigSelectOutput);
    // A canvas click reaches both this page and the list form, so both follow the clicked output.
    connect(m_canvas, &PaintCellCtrl::SigClickOutputCell, this,
            &KAV_OutputForm::On_SigClickOutputCell);
    connect(m_canvas, &PaintCellCtrl::SigClickOutputCell, m_list,
            &OutputWndListForm::On_SigClickOutputCell);
    connect(m_canvas, &PaintCellCtrl::SigOutputCellOnOff, this,
            &KAV_OutputForm::On_SigOutputCellOnOff);
    connect(m_canvas, &PaintCellCtrl::SigMouseMoveOPCell, this,
            &KAV_OutputForm::On_SigMouseMoveOPCell);
    connect(m_set, &OutputSetForm::SigFreshUI, this, &KAV_OutputForm::SigFreshUI);
    connect(m_operate, &OutputOperateForm::SigCanveData, this, &KAV_OutputForm::On_SigCanveData);
    connect(m_operate, &OutputOperateForm::SigLayoutData, this, &KAV_OutputForm::On_SigLayoutData);
    // The toolbar hears back about a scale change from elsewhere. On_SigCanveData stops the
    // exchange once the scale no longer changes.
    connect(this, &KAV_OutputForm::SigCanveData, m_operate, &OutputOperateForm::On_SigCanveData);
}

void KAV_OutputForm::SendSelect(int idx)
{
    int id = idx;
    // id is a local, so the pointer in the request is valid only while the emission runs.
    emit SigFreshUI(ReqOutput, SubOutputSelect, &id);
}

void KAV_OutputForm::On_SigSelectOutput(int idx)
{
    // An index outside 0 to kOutputCount - 1, such as -1 or 8, is dropped with no change.
    if (idx < 0 || idx >= kOutputCount)
        return;
    m_currentOutput = idx;
    emit SigSelectOpCell(idx);
    // The sections learn their output before its stored area comes back.
    m_set->SetCurrentOutput(idx);
    SendSelect(idx);
}

void KAV_OutputForm::On_SigClickOutputCell(int idx)
{
    // Unlike a list selection, this does not emit SigSelectOpCell: the canvas reported the click
    // itself.
    if (idx < 0 || idx >= kOutputCount)
        return;
    m_currentOutput = idx;
    m_set->SetCurrentOutput(idx);
    SendSelect(idx);
}

void KAV_OutputForm::On_SigMouseMoveOPCell(int idx, QRect Rc)
{
    if (idx < 0 || idx >= kOutputCount)
        return;
    // The area is taken from the dragged rectangle. For example, Rc (100, 50, 1920 x 1080) gives
    // Hs 100, Vs 50, Hact 1920 and Vact 1080. Only the width and height pass through Word.
    OutputAreaInfo info;
    info.outputId = idx;
    info.area.DW_OP_Hs = Rc.left();
    info.area.DW_OP_Vs = Rc.top();
    info.area.W_Splice_Hact = Word(Rc.width());
    info.area.W_Splice_Vact = Word(Rc.height());
    emit SigFreshUI(ReqOutput, SubSplice, &info);
}

void KAV_OutputForm::On_SigOutputCellOnOff(int idx, bool IsOnOff)
{
    if (idx < 0 || idx >= kOutputCount)
        return;
    // Only the output id and B_OnOff are filled; the other fields keep their OutputAreaInfo
    // defaults.
    OutputAreaInfo info;
    info.outputId = idx;
    info.area.B_OnOff = IsOnOff ? 1 : 0;
    emit SigFreshUI(ReqOutput, SubOutputOnOff, &info);
}

void KAV_OutputForm::On_SigCanveData(int value)
{
    const double scale = CanvasScale::FromPercent(value);
    // The exact compare works because the same percentage gives the same scale; returning without
    // emitting ends the round trip with the other page.
    if (scale == m_scale)
        return;
    m_scale = scale;
    m_canvas->SetScale(m_scale, m_scale);
    emit SigCanveData(value);
}

void KAV_OutputForm::On_SigLayoutData(int layout)
{
    int code = layout;
    emit SigFreshUI(ReqOutput, SubLayout, &code);
}

void KAV_OutputForm::SetCanvasFunction(int function)
{
    const int count = R9555::OutputCountOf(function);
    // A function with no known output count changes nothing. Otherwise cells from count up are
    // closed with an empty rect: a count of 4 closes cells 4 to 7.
    if (count == 0)
        return;
    for (int i = count; i < m_canvas->OutputCellCount(); ++i)
        m_canvas->SetOutputCellInfo(QRect(), i, false, false);
    m_canvas->SetMaxOutputNum(count);
}

void KAV_OutputForm::FreshOutputCell(const void *Data)
{
    // Data is read as an OutputAreaInfo. The record's function is applied on every area refresh
    // before its cell is placed.
    const auto *info = static_cast<const OutputAreaInfo *>(Data);
    const int count = R9555::OutputCountOf(info->function);
    if (count == 0) {
        qCDebug(lcR9555) << "output refresh of function" << info->function << "ignored";
        return;
    }
    SetCanvasFunction(info->function);
    // The function is applied before this check, so an id beyond the function's count still trims
    // the canvas but places no cell.
    if (info->outputId < 0 || info->outputId >= count)
        return;
    const OutputArea_Mosaic_ST &a = info->area;
    // Hs and Vs give the cell's corner, and Hact and Vact give its size.
    const QRect rc(a.DW_OP_Hs, a.DW_OP_Vs, a.W_Splice_Hact, a.W_Splice_Vact);
    m_canvas->SetOutputCellInfo(rc, info->outputId, a.B_OnOff != 0, false);
    // Placing a cell selects it; the selection stays with the output the list and the
    // settings show (a layout refreshes every output in turn).
    if (info->outputId != m_currentOutput)
        m_canvas->On_SigSelectOpCell(m_currentOutput);
}

void KAV_OutputForm::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    // A null Data is dropped for every Type, before any form sees it.
    if (!Data)
        return;
    if (Type == FreshOutput) {
        // The settings and list take the refresh before the canvas cell is placed.
        m_set->FreshUI(Type, subType, Data);
        m_list->FreshUI(Type, subType, Data);
        if (subType == FreshOutputArea)
            FreshOutputCell(Data);
    } else if (Type == FreshFunction) {
        m_operate->FreshUI(Type, subType, Data);
        // Data is read as an int function code. The toolbar gets every function refresh, but the
        // canvas and list change only for a function with a known output count.
        const int function = *static_cast<const int *>(Data);
        if (R9555::OutputCountOf(function) == 0)
            return;
        // The outputs of the function, at once: cells and tiles beyond them go away.
        SetCanvasFunction(function);
        m_list->SetFunction(function);
    }
}

void KAV_OutputForm::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter p(this);
    // The page draws only its own flat background; the child forms paint themselves.
    p.fillRect(rect(), QColor(24, 26, 29));
}

void KAV_OutputForm::changeEvent(QEvent *event)
{
    // The forms translate themselves.
    QWidget::changeEvent(event);
}
