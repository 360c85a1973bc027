/*
 * Builds the INPUT page's source list: one tile per input the rules allow, a title bar, and the
 * settings panel, laid out either as a column of draggable tiles or as a grid beside the settings
 * panel. SetDisplayMode empties the page layout and rebuilds it from the same title bar, tiles and
 * panel, and a source record shows its tile and then rebuilds in the current mode. Layer records
 * and switches select a tile, hand its input to the settings panel and ask the device side about
 * it through SigFreshUI, which also carries the panel's requests out. A click in list mode emits
 * SigClickInputSrc instead of handing the input over.
 */
#include "kav_inputsrcdlg.h"
#include "ui_kav_inputsrcdlg.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "inputsrccomponent.h"
#include "kav_inputsetdlg.h"
#include "kavpalette.h"
#include "kavui.h"
#include "ledlog.h"
#include "ledrecords.h"
#include "panelstyle.h"

using namespace LedCode;

namespace {

// The list is the starting mode; the grid is the only one that shows the settings panel.
constexpr int kListMode = 1;
constexpr int kGridMode = 0;
constexpr int kTileMinWidth = 220;
constexpr int kTileMinHeight = 68;
// List tiles get this fixed height; grid tiles keep their own sizes.
constexpr int kTileHeight = 88;

} // namespace

KAV_InputSrcDlg::KAV_InputSrcDlg(const LedInputPageRules &rules, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::KAV_InputSrcDlg)
    , m_rules(rules)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
    // The page starts as the list, with the settings panel hidden.
    SetDisplayMode(kListMode);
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
    m_titleBar->setStyleSheet(
        QStringLiteral("QLabel{background-color:%1;}").arg(KavPalette::kSurface.Css()));
    auto *column = new QVBoxLayout(m_titleBar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    // The 90-pixel right margin keeps the title clear of the bar's right end.
    row->setContentsMargins(14, 0, 90, 0);
    row->setSpacing(12);
    auto *icon = new QLabel(m_titleBar);
    icon->setStyleSheet(QStringLiteral("QLabel{background:transparent;}"));
    icon->setPixmap(QPixmap(QStringLiteral(":/res/Image/list_icon.png")));
    row->addWidget(icon);
    m_titleLabel = new QLabel(m_titleBar);
    m_titleLabel->setObjectName(QStringLiteral("INPUTTITLE"));
    m_titleLabel->setStyleSheet(
        QStringLiteral("QLabel{background:transparent;color:%1;}").arg(KavPalette::kDimText.Css()));
    m_titleLabel->setFont(PanelStyle::Font(10));
    m_titleLabel->setFixedWidth(180);
    m_titleLabel->setText(tr("输入源列表"));
    row->addWidget(m_titleLabel);
    row->addStretch();
    column->addLayout(row, 1);
    auto *line = new QFrame(m_titleBar);
    line->setFixedHeight(1);
    line->setStyleSheet(
        QStringLiteral("background-color:%1;").arg(KavPalette::kDarkLine.Css()));
    column->addWidget(line);

    // Created hidden; only grid mode shows it.
    m_setDlg = new KAV_InputSetDlg(m_rules, this);
    m_setDlg->hide();
    connect(m_setDlg, &KAV_InputSetDlg::SigFreshUI, this, &KAV_InputSrcDlg::SigFreshUI);

    for (int i = 0; i < m_rules.tiles; ++i) {
        auto *tile = new InputSrcComponent(this, KavPalette::Family::Led);
        tile->SetIndex(i);
        // Every tile starts with one fixed signal description until a source record or
        // On_SigFreshInput replaces it.
        tile->SetSignalInfo(4096, 2160, 60.0f, false);
        // Hidden until a source record of its input shows it; tile 0 alone starts selected.
        tile->hide();
        tile->SetSelected(i == 0);
        connect(tile, &InputSrcComponent::SigClickInputSrcEvent, this,
                &KAV_InputSrcDlg::On_SigClickInputSrcEvent);
        connect(tile, &InputSrcComponent::SigRenameInputSrc, this,
                &KAV_InputSrcDlg::On_SigRenameInputSrc);
        m_tiles << tile;
    }

    // The panel starts on input 0, matching the selected tile 0.
    m_setDlg->SetInputId(0);
    ui->groupBox->hide();
    ui->groupBox_2->hide();
}

InputSrcComponent *KAV_InputSrcDlg::Tile(int idx) const
{
    // Any index outside the tile list gives null, which callers take as no tile for that input.
    return idx >= 0 && idx < m_tiles.size() ? m_tiles.at(idx) : nullptr;
}

void KAV_InputSrcDlg::ClearLayout()
{
    // Every item taken out is deleted (nested layouts with their own items); the widgets stay
    // children of the page.
    QLayout *page = layout();
    // Items are taken from index 0 until takeAt returns null, leaving the layout empty.
    while (QLayoutItem *item = page->takeAt(0)) {
        if (QLayout *inner = item->layout())
            delete inner;
        else
            delete item;
    }
}

void KAV_InputSrcDlg::SetDisplayMode(int mode)
{
    // Stored first, so a source record can rebuild in the same mode.
    m_mode = mode;
    // Only the first call makes the page layout; later calls empty and refill it.
    if (!layout()) {
        auto *page = new QVBoxLayout(this);
        page->setContentsMargins(0, 0, 0, 0);
        page->setSpacing(0);
    }
    ClearLayout();
    auto *page = static_cast<QVBoxLayout *>(layout());

    if (mode == kListMode) {
        m_setDlg->hide();
        auto *list = new QVBoxLayout;
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(0);
        list->addWidget(m_titleBar, 0, Qt::AlignTop);
        int shown = 0;
        for (InputSrcComponent *tile : qAsConst(m_tiles)) {
            tile->SetDragMode(true);
            tile->setMinimumSize(kTileMinWidth, kTileMinHeight);
            tile->setFixedHeight(kTileHeight);
            list->addWidget(tile, 0, Qt::AlignTop);
            // Hidden tiles are still added; only shown ones are counted.
            if (!tile->isHidden())
                ++shown;
        }
        // The last shown tile takes the spare height, so the shown tiles stay packed under
        // the title bar.
        list->setStretch(shown, 10);
        page->addLayout(list);
    } else if (mode == kGridMode) {
        m_setDlg->setMinimumWidth(m_rules.panelWidth);
        m_setDlg->setMaximumWidth(m_rules.panelWidth);
        m_setDlg->show();
        // At least one column, so the division below never divides by zero; with 2 columns tile 5
        // goes to row 2, column 1.
        const int columns = qMax(1, m_rules.gridColumns);
        auto *grid = new QGridLayout;
        grid->setContentsMargins(5, 5, 5, 5);
        grid->setHorizontalSpacing(60);
        for (int i = 0; i < m_tiles.size(); ++i) {
            m_tiles[i]->SetDragMode(false);
            grid->addWidget(m_tiles[i], i / columns, i % columns);
        }
        auto *left = new QVBoxLayout;
        left->addWidget(m_titleBar, 0, Qt::AlignTop);
        left->addLayout(grid);
        left->addStretch();
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addLayout(left);
        row->addWidget(m_setDlg);
        page->addLayout(row);
    }
}

void KAV_InputSrcDlg::SelectTile(int idx)
{
    // An index matching no tile, such as -1, leaves every tile unselected.
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->SetSelected(i == idx);
}

void KAV_InputSrcDlg::AskInput(int idx)
{
    int input = idx;
    // The query carries the address of a local, so it is only valid during the emit.
    emit SigFreshUI(ReqInput, ReqInputQuery, &input);
}

void KAV_InputSrcDlg::SelectInput(int idx)
{
    // A layer on an input this page has no tile for: no tile is its, and there is nothing to
    // ask.
    if (!Tile(idx)) {
        SelectTile(-1);
        return;
    }
    SelectTile(idx);
    // The panel gets the input before the device side is asked about it.
    m_setDlg->SetInputId(idx);
    qCDebug(lcLed) << "MV_FRESH_LAYER" << "idx" << idx;
    AskInput(idx);
}

void KAV_InputSrcDlg::Refresh_InputSrcCell(int idx)
{
    qCDebug(lcLed) << "Input--------" << idx;
    SelectInput(idx);
}

void KAV_InputSrcDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (!Data)
        return;
    if (Type == FreshLayer && subType == FreshLayerInfo) {
        const auto *layer = static_cast<const LayerInfo_ST *>(Data);
        // Clamped so the cast cannot go negative; a clamped index matches no tile and clears the
        // selection.
        SelectInput(int(qMin(layer->inputEm, 0x7FFFFFFFu)));
    } else if (Type == FreshLayer && subType == FreshLayerSwitched) {
        SelectInput(*static_cast<const int *>(Data));
    } else if (Type == FreshInput && subType == FreshInputSource) {
        const auto *info = static_cast<const InputSrcInfo_ST *>(Data);
        if (InputSrcComponent *tile = Tile(info->inputIndex)) {
            // Freq is in hundredths, so 6000 shows as 60.0.
            tile->SetSignalInfo(info->Hact, info->Vact, float(info->Freq) / 100.0f, false);
            tile->SetNormalIcon(info->icon);
            tile->SetSelectIcon(info->selectedIcon);
            tile->SetName(info->name);
            tile->SetInputType(info->inputIndex);
            tile->SetRenameText(info->name);
            tile->show();
            tile->update();
        }
        // Rebuilt so a newly shown tile counts toward the list's stretch.
        SetDisplayMode(m_mode);
    } else if (Type == FreshInput
               && (subType == FreshInputEdid || subType == FreshInputCrop
                   || subType == FreshInputWindow || subType == FreshInputPicture)) {
        m_setDlg->FreshUI(Type, subType, Data);
    } else if (Type == Led::kSelectionType) {
        // Hidden tiles return only when a source record shows them again.
        if (m_rules.selectionHidesTiles) {
            for (InputSrcComponent *tile : qAsConst(m_tiles))
                tile->hide();
        }
        m_setDlg->FreshUI(Type, subType, Data);
    }
}

void KAV_InputSrcDlg::On_SigClickInputSrcEvent(int idx)
{
    if (!Tile(idx))
        return;
    SelectTile(idx);
    // In list mode the click goes out for others to act on; in grid mode the page's own panel
    // takes the input. Both then ask about it.
    if (m_mode != kGridMode)
        emit SigClickInputSrc(idx);
    else
        m_setDlg->SetInputId(idx);
    AskInput(idx);
}

void KAV_InputSrcDlg::On_SigClickCellEvent(int idx, int inputType)
{
    Q_UNUSED(inputType)
    SelectTile(idx);
}

void KAV_InputSrcDlg::On_SigFreshInput(unsigned int inputEm, unsigned int Hact,
                                       unsigned int Vact, unsigned int Freq, QString inputStr)
{
    // An input beyond the tiles is ignored.
    if (inputEm >= unsigned(m_tiles.size()))
        return;
    InputSrcComponent *tile = m_tiles.at(int(inputEm));
    // Each value is capped at 0xFFFF; a Freq of 6000 shows as 60.0.
    tile->SetSignalInfo(int(qMin(Hact, 0xFFFFu)), int(qMin(Vact, 0xFFFFu)),
                        float(qMin(Freq, 0xFFFFu)) / 100.0f, false);
    tile->SetName(inputStr);
    tile->SetRenameText(inputStr);
}

// Only the layer's input counts here.
void KAV_InputSrcDlg::On_SigFreshLayer(unsigned int, unsigned int inputEm, bool, unsigned int,
                                       unsigned int, unsigned int, unsigned int, bool,
                                       unsigned int, unsigned int, unsigned int, unsigned int,
                                       unsigned int, unsigned int, QString, int)
{
    // An input beyond the tiles clears the selection.
    SelectTile(inputEm < unsigned(m_tiles.size()) ? int(inputEm) : -1);
}

void KAV_InputSrcDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The title label is not part of the form, so retranslateUi leaves it and it is reset
        // here.
        m_titleLabel->setText(tr("输入源列表"));
    }
    QWidget::changeEvent(event);
}

void KAV_InputSrcDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter p(this);
    // The page uses its own back colour, while the title bar keeps the surface colour.
    p.fillRect(rect(), KavPalette::kPageBack.Color());
}
