#include "kav_inputsrcdlg.h"
#include "ui_kav_inputsrcdlg.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "inputsrccomponent.h"
#include "kav_inputsetdlg.h"
#include "tabchain.h"
#include "kavui.h"
#include "panelstyle.h"
#include "r9555log.h"
#include "r9555records.h"

using namespace R9555Code;

namespace {

constexpr int kTileHeight = 88;
constexpr int kTileMinWidth = 220;
constexpr int kPanelWidth = 300;
constexpr int kPortCodeCount = 12;

bool isInput(int idx)
{
    return idx >= 0 && idx < KAV_InputSrcDlg::kTileCount;
}

} // namespace

KAV_InputSrcDlg::KAV_InputSrcDlg(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::KAV_InputSrcDlg)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
    SetDisplayMode(1);
}

KAV_InputSrcDlg::~KAV_InputSrcDlg()
{
    delete ui;
}

void KAV_InputSrcDlg::InitUI()
{
    // Title bar: list icon and title, a dark line under them.
    m_titleBar = new QLabel(this);
    m_titleBar->setFixedHeight(38);
    m_titleBar->setStyleSheet(QStringLiteral("QLabel{background-color:#181a1d;}"));
    auto *column = new QVBoxLayout(m_titleBar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(14, 0, 90, 0);
    row->setSpacing(0);
    auto *icon = new QLabel(m_titleBar);
    icon->setStyleSheet(QStringLiteral("QLabel{background:transparent;}"));
    icon->setPixmap(QPixmap(QStringLiteral(":/res/Image/list_icon.png")));
    row->addWidget(icon);
    row->addSpacing(12);
    m_titleLabel = new QLabel(m_titleBar);
    m_titleLabel->setObjectName(QStringLiteral("INPUTTITLE"));
    m_titleLabel->setStyleSheet(
        QStringLiteral("QLabel{background:transparent;color:rgba(255,255,255,180);}"));
    m_titleLabel->setFont(PanelStyle::Font(12, 57));
    m_titleLabel->setFixedWidth(180);
    m_titleLabel->setText(tr("InputSrc"));
    row->addWidget(m_titleLabel);
    row->addStretch();
    column->addLayout(row, 1);
    auto *line = new QFrame(m_titleBar);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color:#0c0f13;"));
    column->addWidget(line);

    for (int i = 0; i < kTileCount; ++i) {
        auto *tile = new InputSrcComponent(this);
        tile->SetIndex(i);
        tile->SetSignalInfo(4096, 2160, 60.0f, false);
        tile->hide();
        tile->SetSelected(i == 0);
        tile->mbInputSrc = true;
        tile->setMinimumSize(kTileMinWidth, kTileHeight);
        tile->setFixedHeight(kTileHeight);
        connect(tile, &InputSrcComponent::SigClickInputSrcEvent, this,
                &KAV_InputSrcDlg::On_SigClickInputSrcEvent);
        connect(tile, &InputSrcComponent::SigRenameInputSrc, this,
                &KAV_InputSrcDlg::On_SigRenameInputSrc);
        m_tiles[i] = tile;
    }

    ui->groupBox->hide();
    ui->groupBox_2->hide();
}

InputSrcComponent *KAV_InputSrcDlg::Tile(int idx) const
{
    return isInput(idx) ? m_tiles[idx] : nullptr;
}

KAV_InputSetDlg *KAV_InputSrcDlg::SettingsPanel()
{
    // Built with the page, the panel would cost the start page's first show a good part of its
    // time, for a page the operator may never open.
    if (m_setDlg)
        return m_setDlg;
    m_setDlg = new KAV_InputSetDlg(this);
    m_setDlg->hide();
    // It takes what it would have shown since the start, each record for the input it had
    // when the record came: the colour range first, then the newer crop and EDID values.
    for (const std::optional<InputCfgInfo> &kept : {m_panelColourRange, m_panelSettings}) {
        if (!kept)
            continue;
        InputCfgInfo rec = *kept;
        m_setDlg->SetInputId(rec.inputIndex);
        m_setDlg->FreshUI(FreshInput, FreshInputCfg, &rec);
    }
    m_setDlg->SetInputId(m_panelInput);
    m_panelSettings.reset();
    m_panelColourRange.reset();
    connect(m_setDlg, &KAV_InputSetDlg::SigFreshUI, this, &KAV_InputSrcDlg::SigFreshUI);
    PlacePanelInTabChain();
    return m_setDlg;
}

void KAV_InputSrcDlg::PlacePanelInTabChain()
{
    // A widget built late joins the end of its window's tab chain. The panel's fields come
    // right before the tiles, as they did when the panel was built with the list, so Tab
    // moves through the page in the same order.
    QWidget *anchor = m_tiles[0]->previousInFocusChain();
    while (!anchor->isWindow() && anchor->focusPolicy() == Qt::NoFocus)
        anchor = anchor->previousInFocusChain();
    if (!anchor->isWindow())
        TabChain::PlaceAfter(anchor, m_setDlg);
}

void KAV_InputSrcDlg::ShowInputOnPanel(int idx)
{
    if (m_setDlg)
        m_setDlg->SetInputId(idx);
    else
        m_panelInput = idx;
}

void KAV_InputSrcDlg::KeepForPanel(const InputCfgInfo &rec)
{
    // The panel shows only the settings of the input it has; the record lives only during the
    // refresh.
    if (rec.inputIndex != m_panelInput)
        return;
    m_panelSettings = rec;
    if (KAV_InputSetDlg::ShowsColourRange(rec.colourRange))
        m_panelColourRange = rec;
}

void KAV_InputSrcDlg::SetDisplayMode(int mode)
{
    m_displayMode = mode;
    if (mode != 0 && mode != 1)
        return;

    // One arrangement at a time: deleting the old one drops its items, spacers and nested
    // layouts; the widgets stay children of the page.
    delete layout();

    if (mode == 1) {
        if (m_setDlg)
            m_setDlg->hide();
        auto *list = new QVBoxLayout(this);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(0);
        list->addWidget(m_titleBar, 0, Qt::AlignTop);
        int shown = 0;
        for (InputSrcComponent *tile : m_tiles) {
            tile->SetDragMode(true);
            tile->setMinimumSize(kTileMinWidth, kTileHeight);
            tile->setFixedHeight(kTileHeight);
            list->addWidget(tile, 0, Qt::AlignTop);
            if (!tile->isHidden())
                ++shown;
        }
        // The last shown tile takes the spare height, so the shown tiles stay packed under
        // the title bar.
        list->setStretch(shown, 10);
        return;
    }

    SettingsPanel();
    m_setDlg->setMinimumWidth(kPanelWidth);
    m_setDlg->setMaximumWidth(kPanelWidth);
    m_setDlg->show();
    auto *grid = new QGridLayout;
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setHorizontalSpacing(60);
    for (int i = 0; i < kTileCount; ++i) {
        m_tiles[i]->SetDragMode(false);
        grid->addWidget(m_tiles[i], i / 3, i % 3);
    }
    auto *left = new QVBoxLayout;
    left->addWidget(m_titleBar, 0, Qt::AlignTop);
    left->addLayout(grid);
    left->addStretch();
    auto *page = new QHBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addLayout(left);
    page->addWidget(m_setDlg);
}

void KAV_InputSrcDlg::SelectTile(int idx)
{
    for (int i = 0; i < kTileCount; ++i)
        m_tiles[i]->SetSelected(i == idx);
}

void KAV_InputSrcDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (!Data)
        return;
    if (Type == FreshInput && subType == FreshInputSrc) {
        const auto *info = static_cast<const InputSrcInfo *>(Data);
        if (InputSrcComponent *tile = Tile(info->inputIndex)) {
            const InputHead_ST &head = info->head;
            tile->SetSignalInfo(head.activeWidth, head.activeHeight,
                                float(head.refreshRate / 100.0), head.interlaced != 0);
            tile->SetNormalIcon(info->icon);
            tile->SetSelectIcon(info->iconSelected);
            tile->SetName(info->portName);
            // The port code travels in the tile's drag payload: only a real port may.
            if (head.portCode >= 0 && head.portCode < kPortCodeCount)
                tile->SetInputType(head.portCode);
            else
                qCDebug(lcR9555) << "input" << info->inputIndex << "reports port"
                                 << head.portCode;
            tile->SetRenameText(info->portName);
            tile->show();
            tile->update();
        }
        SetDisplayMode(m_displayMode);
    } else if (Type == FreshInput && subType == FreshInputCfg) {
        if (m_setDlg)
            m_setDlg->FreshUI(Type, subType, Data);
        else
            KeepForPanel(*static_cast<const InputCfgInfo *>(Data));
    } else if (Type == FreshLayer && subType == FreshLayerInfo && m_displayMode != 0) {
        const auto *layer = static_cast<const LayerInfo *>(Data);
        if (!isInput(layer->inputIndex))
            return;
        SelectTile(layer->inputIndex);
        ShowInputOnPanel(layer->inputIndex);
    }
}

void KAV_InputSrcDlg::On_SigClickInputSrcEvent(int idx)
{
    if (!isInput(idx))
        return;
    SelectTile(idx);
    if (m_displayMode != 0)
        emit SigClickInputSrc(idx);
    ShowInputOnPanel(idx);
    // The request's record starts with the input index; the answer 3/0x109 fills the panel
    // before the emission returns.
    InputCfgInfo select;
    select.inputIndex = idx;
    emit SigFreshUI(ReqInput, SubSelect, &select);
}

void KAV_InputSrcDlg::On_SigRenameInputSrc(int idx, QString Str)
{
    // A rename stays on its tile until the next signal refresh of that input.
    Q_UNUSED(idx)
    Q_UNUSED(Str)
}

void KAV_InputSrcDlg::On_SigUIRefreshInputSignal(int id)
{
    Q_UNUSED(id)
}

void KAV_InputSrcDlg::On_SigUIRefreshInputCfg()
{
}

void KAV_InputSrcDlg::On_SigClickCellEvent(int idx, int inputType)
{
    Q_UNUSED(inputType)
    SelectTile(idx);
}

void KAV_InputSrcDlg::On_SigFreshInput(unsigned int inputEm, unsigned int Hact,
                                       unsigned int Vact, unsigned int Freq, QString inputStr)
{
    qCDebug(lcR9555) << "KAV_InputSrcDlg::On_SigFreshInput";
    if (inputEm >= unsigned(kTileCount))
        return;
    InputSrcComponent *tile = m_tiles[inputEm];
    tile->SetSignalInfo(int(qMin(Hact, 0xFFFFu)), int(qMin(Vact, 0xFFFFu)), float(Freq / 100),
                        false);
    tile->SetName(inputStr);
    tile->SetInputType(int(inputEm));
    tile->SetRenameText(inputStr);
}

void KAV_InputSrcDlg::On_SigFreshLayer(unsigned int layerId, unsigned int inputEm, bool OnOff,
                                       unsigned int Hs, unsigned int Vs, unsigned int Hact,
                                       unsigned int Vact, bool zoom_OnOff, unsigned int zoom_Hs,
                                       unsigned int zoom_Vs, unsigned int zoom_hact,
                                       unsigned int zoom_vact, unsigned int zoom_hOrg,
                                       unsigned int zoom_vOrg, QString inputStr)
{
    Q_UNUSED(layerId) Q_UNUSED(OnOff) Q_UNUSED(Hs) Q_UNUSED(Vs) Q_UNUSED(Hact) Q_UNUSED(Vact)
    Q_UNUSED(zoom_OnOff) Q_UNUSED(zoom_Hs) Q_UNUSED(zoom_Vs) Q_UNUSED(zoom_hact)
    Q_UNUSED(zoom_vact) Q_UNUSED(zoom_hOrg) Q_UNUSED(zoom_vOrg) Q_UNUSED(inputStr)
    if (inputEm < unsigned(kTileCount))
        SelectTile(int(inputEm));
}

void KAV_InputSrcDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ui->groupBox->setTitle(QString());
        ui->groupBox_2->setTitle(QString());
        m_titleLabel->setText(tr("InputSrc"));
    }
    QWidget::changeEvent(event);
}

void KAV_InputSrcDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter p(this);
    p.fillRect(rect(), QColor(18, 18, 18));
}

void KAV_InputSrcDlg::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}
