/*
 * Builds one preset card: a dark rounded frame holding a title row (saved mark, "Preset n" title,
 * delete button), a thin separator and a row of save, load and restore buttons. The four operation
 * buttons get their operation number as object name and all connect to clickOpBtn. clickOpBtn asks
 * cardOperation for the sender's operation and emits SigOperate with the slot index. SetIndex,
 * SetSaved and SetGraySavedIcon only change what the title and mark show. The button texts come
 * from retranslate, which runs at construction and again on each language change.
 */
#include "presetcell.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "fontfile.h"
#include "cardoperation.h"
#include "kavpalette.h"
#include "kavui.h"
#include "panelstyle.h"
#include "paintcelllog.h"

namespace {

// The two saved-mark pixmaps SetGraySavedIcon switches between; the card starts with the normal
// one.
const char kSavedIcon[] = ":/res/Image/saved_icon.png";
const char kSavedIconGray[] = ":/res/Image/saved_icon_Gray.png";
// Style of the text buttons: grey border and grey text on the surface colour, filled with the
// family's accent on hover, followed by the shared press shift.
QString GreyButton(KavPalette::Family family)
{
    using namespace KavPalette;
    return QStringLiteral("QPushButton{background-color:%1;border:1px solid %2;color:%3;"
                          "border-radius:2px;}"
                          "QPushButton:hover{background-color:%4;color:%5;}")
               .arg(kSurface.Css(), kGreyBorder.Css(), kGreyText.Css(),
                    Accent(family).Css(), kText.Css())
           + PanelStyle::PressShift();
}
// The delete button shows only its icon image; retranslate keeps its text empty.
const char kDeleteButton[] =
    "QPushButton{border:0px;image:url(:/res/Image/delete_icon.png);color:rgb(235,235,235);}"
    "QPushButton:hover{color:rgb(239,156,0);}"
    "QPushButton:pressed{padding-left:2px;padding-top:2px;}";

} // namespace

PresetCell::PresetCell(QWidget *parent, KavPalette::Family family)
    : QWidget(parent)
{
    KavUi::init();
    const QFont font(QString::fromLatin1(KavUi::kFontFamily), 10, 50);

    m_card = new QFrame(this);
    m_card->setStyleSheet(QStringLiteral("QWidget{background-color:#181a1d;border-radius:5px}"));

    m_title = new QLabel(m_card);
    m_title->setStyleSheet(QStringLiteral("color:rgb(242,242,242)"));
    m_title->setText(QStringLiteral("Preset 1"));
    m_title->setFont(font);

    m_savedIcon = new QLabel(m_card);
    m_savedIcon->setPixmap(QPixmap(QString::fromLatin1(kSavedIcon)));
    m_savedIcon->hide();
    m_savedIcon->setFixedSize(16, 16);

    // The loop writes each new button through a pointer to its member, so m_save, m_load and
    // m_restore are all set before they are used below.
    const struct { QPushButton **button; const char *icon; } textButtons[] = {
        {&m_save, ":/res/Image/graySave_icon.png"},
        {&m_load, ":/res/Image/grayLaod_icon.png"},
        {&m_restore, ":/res/Image/graySave_icon.png"},
    };
    for (const auto &b : textButtons) {
        *b.button = new QPushButton(m_card);
        (*b.button)->setStyleSheet(GreyButton(family));
        (*b.button)->setFont(font);
        (*b.button)->setMinimumSize(90, 32);
        (*b.button)->setIcon(QIcon(QString::fromLatin1(b.icon)));
    }
    // Replaces the grey style the loop gave restore with the family's accent style.
    m_restore->setStyleSheet(PanelStyle::AccentButton(family)
                             + PanelStyle::PressShift());
    m_delete = new QPushButton(m_card);
    m_delete->setStyleSheet(QString::fromLatin1(kDeleteButton));
    // Runs only after all four buttons exist, since it sets the text of each.
    retranslate();

    // The array position is the operation number, stored as object name "0".."3". It must stay in
    // the order of OperationButton, because SetRestoreBtnVisible finds restore by the name "2".
    QPushButton *const byOperation[] = {m_save, m_load, m_restore, m_delete};
    for (int op = 0; op < 4; ++op) {
        byOperation[op]->setObjectName(QString::number(op));
        connect(byOperation[op], &QPushButton::clicked, this, &PresetCell::clickOpBtn);
    }

    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(32, 24, 28, 0);
    titleRow->addWidget(m_savedIcon);
    titleRow->addWidget(m_title);
    titleRow->addWidget(m_delete, 0, Qt::AlignRight);
    auto *separator = new QFrame(m_card);
    separator->setFixedHeight(1);
    separator->setStyleSheet(QStringLiteral("background-color:rgba(54,59,66,76);"));
    auto *buttonRow = new QHBoxLayout;
    // Delete sits in the title row, so only three buttons go here.
    for (QPushButton *b : {m_save, m_load, m_restore})
        buttonRow->addWidget(b, 0, Qt::AlignRight);
    auto *cardLayout = new QVBoxLayout(m_card);
    cardLayout->addLayout(titleRow);
    cardLayout->addWidget(separator);
    cardLayout->addLayout(buttonRow);
    // The card fills the whole cell with no margins.
    auto *cellLayout = new QHBoxLayout(this);
    cellLayout->setContentsMargins(0, 0, 0, 0);
    cellLayout->addWidget(m_card);
}

PresetCell::~PresetCell() = default;

QPushButton *PresetCell::OperationButton(int operation) const
{
    switch (operation) {
    case 0: return m_save;
    case 1: return m_load;
    case 2: return m_restore;
    case 3: return m_delete;
    default: return nullptr;
    }
}

void PresetCell::SetIndex(int idx)
{
    m_index = idx;
    // Shows the slot number one above the index; widening to qint64 keeps the top index from
    // overflowing, so 2147483647 becomes "Preset 2147483648".
    m_title->setText(tr("Preset ") + QString::number(qint64(idx) + 1));
}

void PresetCell::SetSaved(bool bSaved)
{
    m_saved = bSaved;
    m_savedIcon->setVisible(bSaved);
    // A saved slot's title turns from light grey to full white.
    m_title->setStyleSheet(bSaved ? QStringLiteral("color:rgb(255,255,255)")
                                  : QStringLiteral("color:rgb(242,242,242)"));
}

void PresetCell::SetGraySavedIcon(bool bGray)
{
    m_gray = bGray;
    m_savedIcon->setPixmap(QPixmap(QString::fromLatin1(bGray ? kSavedIconGray : kSavedIcon)));
}

void PresetCell::SetRestoreBtnVisible(bool bVisible)
{
    // Looks up the restore button by its object name among the card's children; if none is found,
    // nothing changes.
    if (auto *b = m_card->findChild<QPushButton *>(QStringLiteral("2")))
        b->setVisible(bVisible);
}

QString PresetCell::LoadFontFamily(QString fileName)
{
    return KavUi::loadFontFamilyFromAppFile(fileName);
}

void PresetCell::clickOpBtn()
{
    int operation = 0;
    // Returns without a signal when cardOperation yields no operation for the sender.
    if (!cardOperation(sender(), &operation))
        return;
    qCDebug(lcPaintCell, "index:%d", operation);
    emit SigOperate(m_index, operation);
}

void PresetCell::retranslate()
{
    m_save->setText(tr("save"));
    m_load->setText(tr("load"));
    m_restore->setText(tr("restore"));
    m_delete->setText(QString());
}

void PresetCell::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}
