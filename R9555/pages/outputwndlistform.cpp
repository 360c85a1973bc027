/*
 * Shows the output page's list of output tiles: a title bar and kTileCount InputSrcComponent
 * tiles, the first one selected at start. Clicking a tile selects it alone and emits
 * SigSelectOutput, while On_SigClickOutputCell mirrors a selection made elsewhere without
 * emitting. SetFunction and area refreshes decide from the device function how many tiles are
 * visible. Resolution refreshes write the same signal info on every tile.
 */
#include "outputwndlistform.h"
#include "ui_outputwndlistform.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "inputsrccomponent.h"
#include "kavui.h"
#include "r9555records.h"
#include "signalsilence.h"

using namespace R9555Code;

namespace {
QString TileName(int idx)
{
    // Names count from 1: index 0 is "HDMI-1".
    return QString::asprintf("HDMI-%d", idx + 1);
}
} // namespace

OutputWndListForm::OutputWndListForm(QWidget *parent)
    : QWidget(parent), ui(new Ui::OutputWndListForm)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

OutputWndListForm::~OutputWndListForm()
{
    SignalSilence::ForGood(this);
    delete ui;
}

void OutputWndListForm::InitUI()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignTop);

    auto *bar = new QLabel(this);
    bar->setFixedHeight(38);
    bar->setStyleSheet(QStringLiteral("QLabel{background-color:#181a1d;}"));
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(14, 0, 90, 0);
    barRow->setSpacing(12);
    auto *icon = new QLabel(bar);
    icon->setPixmap(QPixmap(QStringLiteral(":/res/Image/list_icon.png")));
    m_title = new QLabel(bar);
    m_title->setObjectName(QStringLiteral("OUTPUTTITLE"));
    m_title->setStyleSheet(QStringLiteral("color:rgba(255,255,255,180);"));
    m_title->setFont(QFont(QString::fromLatin1(KavUi::kFontFamily), 12));
    m_title->setFixedWidth(180);
    m_title->setText(tr("Output"));
    barRow->addWidget(icon);
    barRow->addWidget(m_title);
    barRow->addStretch(1);
    column->addWidget(bar);
    auto *line = new QLabel(this);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color:#0c0f13;"));
    column->addWidget(line);

    for (int i = 0; i < kTileCount; ++i) {
        auto *tile = new InputSrcComponent(this);
        tile->mbInputSrc = false;
        tile->SetIndex(i);
        tile->SetName(TileName(i));
        // Each tile starts at 4096x2160, 60 Hz until the first resolution refresh replaces it.
        tile->SetSignalInfo(4096, 2160, 60.0f, false);
        tile->SetSelected(i == 0);
        tile->SetDragMode(true);
        tile->setMinimumSize(220, 88);
        tile->setFixedHeight(88);
        connect(tile, &InputSrcComponent::SigClickInputSrcEvent, this,
                &OutputWndListForm::On_SigClickInputSrcEvent);
        column->addWidget(tile, 0, Qt::AlignTop);
        m_tiles << tile;
    }
    column->addStretch(1);
}

InputSrcComponent *OutputWndListForm::Tile(int idx) const
{
    // Returns nullptr for any index outside the tiles; the slots and FreshUI use this as their
    // range check.
    return idx >= 0 && idx < m_tiles.size() ? m_tiles.at(idx) : nullptr;
}

void OutputWndListForm::SelectOnly(int idx)
{
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles.at(i)->SetSelected(i == idx);
}

void OutputWndListForm::On_SigClickInputSrcEvent(int idx)
{
    if (!Tile(idx))
        return;
    SelectOnly(idx);
    emit SigSelectOutput(idx);
}

void OutputWndListForm::On_SigClickOutputCell(int idx)
{
    if (!Tile(idx))
        return;
    // Nothing is emitted here, so a selection mirrored from elsewhere does not come back out as
    // SigSelectOutput.
    SelectOnly(idx);
}

void OutputWndListForm::SetFunction(int function)
{
    const int shown = R9555::OutputCountOf(function);
    // A function with no outputs leaves the tiles as they are.
    if (shown == 0)
        return;
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles.at(i)->setVisible(i < shown);
}

void OutputWndListForm::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (Type != FreshOutput || !Data)
        return;
    if (subType == FreshOutputArea) {
        const auto *info = static_cast<const OutputAreaInfo *>(Data);
        const int count = R9555::OutputCountOf(info->function);
        // Refreshes for a function with no outputs, or for a tile index out of range, are ignored.
        if (count == 0 || !Tile(info->outputId))
            return;
        // Only the multi-layer function hides tiles from count on; under other functions the
        // surplus tiles keep their visibility. With count 2, tiles 2 and up are hidden.
        if (info->function == R9555::FPGA_FM_MULTI_LAYER) {
            for (int i = count; i < m_tiles.size(); ++i)
                m_tiles.at(i)->hide();
        }
        // A tile at or beyond count is not shown, but its name is still reset.
        if (info->outputId < count)
            m_tiles.at(info->outputId)->show();
        m_tiles.at(info->outputId)->SetName(TileName(info->outputId));
    } else if (subType == FreshOutputReso) {
        const auto *reso = static_cast<const OutputResoInfo *>(Data);
        // F is in hundredths, so 5994 becomes 59.94 Hz. Every tile gets the same timing.
        for (InputSrcComponent *tile : m_tiles)
            tile->SetSignalInfo(reso->timing.W, reso->timing.H, reso->timing.F / 100.0f, false);
    }
}

void OutputWndListForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The title is set in code, so it is set again after the generated retranslation.
        m_title->setText(tr("Output"));
    }
    QWidget::changeEvent(event);
}

void OutputWndListForm::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter p(this);
    p.fillRect(rect(), QColor(24, 26, 29));
}
