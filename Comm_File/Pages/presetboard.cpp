/*
 * Builds a page's preset board: a 40-pixel header band holding an icon, a title and a clear-list
 * button, above a grid of preset cards four to a row, stacked in one column on the page. Build
 * hands the widgets back by value, so the page can connect the clear button and reach each card.
 * Retranslate renews the title and button texts and gives each card its index again. Build calls
 * it once, so the texts are set before the page shows. Both texts come from the "KAV_PresetDlg"
 * translation context.
 */
#include "presetboard.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "kavui.h"
#include "panelstyle.h"
#include "presetcell.h"

namespace {

constexpr int kCardsPerRow = 4;
constexpr int kCardSpacing = 16;

// The clear button has a surface fill with grey border and text. On hover it fills with the
// family's accent and turns to the normal text colour. PanelStyle's pressed shift is appended to
// it.
QString ClearButtonStyle(KavPalette::Family family)
{
    using namespace KavPalette;
    return QStringLiteral("QPushButton{background-color:%1;border:1px solid %2;color:%3;}"
                          "QPushButton:hover{background-color:%4;color:%5;}")
               .arg(kSurface.Css(), kGreyBorder.Css(), kGreyText.Css(), Accent(family).Css(),
                    kText.Css())
           + PanelStyle::PressShift();
}

} // namespace

PresetBoard PresetBoard::Build(QWidget *page, KavPalette::Family family, const QString &icon,
                               int cards)
{
    PresetBoard board;
    // Set on each text widget: a style sheet on a widget stops the page's font reaching it.
    const QFont font(QString::fromLatin1(KavUi::kFontFamily), 10, QFont::Normal);
    page->setFont(font);

    board.header = new QLabel(page);
    board.header->setStyleSheet(QStringLiteral("background-color:%1;").arg(KavPalette::kRule.Css()));
    board.header->setFixedHeight(40);
    auto *headerRow = new QHBoxLayout(board.header);
    headerRow->setContentsMargins(25, 6, 10, 12);
    auto *iconLabel = new QLabel(board.header);
    iconLabel->setFixedSize(16, 16);
    iconLabel->setScaledContents(true);
    iconLabel->setPixmap(QPixmap(icon));
    iconLabel->setStyleSheet(QStringLiteral("background:transparent;"));
    headerRow->addWidget(iconLabel);
    headerRow->addSpacing(10);
    board.title = new QLabel(board.header);
    board.title->setObjectName(QStringLiteral("PRESETSET"));
    board.title->setStyleSheet(PanelStyle::Caption());
    board.title->setFont(font);
    headerRow->addWidget(board.title);
    headerRow->addStretch();
    board.clear = new QPushButton(board.header);
    board.clear->setObjectName(QStringLiteral("CLEARALLLIST"));
    board.clear->setFixedSize(100, 30);
    board.clear->setIcon(QIcon(QStringLiteral(":/res/Image/delete_icon.png")));
    board.clear->setStyleSheet(ClearButtonStyle(family));
    board.clear->setFont(font);
    headerRow->addWidget(board.clear, 0, Qt::AlignRight);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(kCardSpacing);
    grid->setVerticalSpacing(kCardSpacing);
    // With zero cards the grid stays empty and only the header shows.
    for (int n = 0; n < cards; ++n) {
        auto *cell = new PresetCell(page, family);
        cell->SetIndex(n);
        cell->show();
        cell->setFixedSize(285, 136);
        cell->SetRestoreBtnVisible(false);
        // Card n goes to row n / 4, column n % 4. With ten cards, card 9 lands in row 2, column 1,
        // and row 2 holds only cards 8 and 9.
        grid->addWidget(cell, n / kCardsPerRow, n % kCardsPerRow);
        board.cells << cell;
    }

    // Becomes the page's layout, so the page must not have one already. The stretch after the grid
    // keeps the header and cards at the page's top.
    auto *column = new QVBoxLayout(page);
    column->addWidget(board.header);
    column->addLayout(grid);
    column->addStretch();

    board.Retranslate();
    return board;
}

void PresetBoard::Retranslate() const
{
    title->setText(QCoreApplication::translate("KAV_PresetDlg", "预设列表"));
    clear->setText(QCoreApplication::translate("KAV_PresetDlg", "Clear list"));
    // The cards leave their titles as they were made; the page gave them, so it renews them.
    for (int n = 0; n < cells.size(); ++n)
        cells[n]->SetIndex(n);
}
