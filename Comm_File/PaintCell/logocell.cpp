/*
 * Builds the card of one logo slot: a bordered frame holding a title row with a checkable lamp, an
 * information label and a two-by-two grid of four buttons. Each button's object name holds its
 * index; clickLogoOpBtn passes the sender to cardOperation for the operation number and emits it
 * with m_logoId. SetValid drives the lamp's checked look, SetSelected swaps the card's border
 * style, and retranslate relabels the buttons on every change event.
 */
#include "logocell.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "cardoperation.h"
#include "kavui.h"
#include "paintcelllog.h"

namespace {

// The three card styles differ only in border colour; kCardPlain's border matches the background,
// so no border shows.
const char kCardGrey[] =
    "background-color:rgb(16,16,16);border-radius:5px;border-width: 2px;border-style: solid;"
    "border-color: rgb(64, 64, 64);";
const char kCardSelected[] =
    "background-color:rgb(16,16,16);border-radius:5px;border-width: 2px;border-style: solid;"
    "border-color: rgb(239, 156, 0);";
const char kCardPlain[] =
    "background-color:rgb(16,16,16);border-radius:5px;border-width: 2px;border-style: solid;"
    "border-color: rgb(16,16,16);";
const char kPageButton[] =
    "QPushButton{border-image:url(:/res/Image/HPageOff.png);color:rgb(235,235,235);}"
    "QPushButton:checked,QPushButton:hover{border-image:url(:/res/Image/HPageOn.png);"
    "color:rgb(239,156,0);}"
    "QPushButton:disabled{border-image:url(:/res/Image/HPageOff.png);color:rgb(128,128,128);}"
    "QPushButton:pressed{padding-left:2px;padding-top:2px;}";
const char kLamp[] =
    "QPushButton{border-image:url(:/res/Image/Red16_16.png);color:rgb(239,156,0);}"
    "QPushButton:checked{border-image:url(:/res/Image/Green16_16.png);}"
    "QPushButton:pressed{padding-left:2px;padding-top:2px;}";

} // namespace

LogoCell::LogoCell(QWidget *parent)
    : QWidget(parent)
{
    KavUi::init();
    const QFont font(QString::fromLatin1(KavUi::kFontFamily), 12, 80);

    m_card = new QFrame(this);
    // The grey border shows only until the first SetSelected call, which switches to the selected
    // or plain style.
    m_card->setStyleSheet(QString::fromLatin1(kCardGrey));
    m_title = new QLabel(m_card);
    m_info = new QLabel(m_card);
    for (QLabel *l : {m_title, m_info}) {
        // Each label gets the plain style with a text colour prepended, so its own border blends
        // into the card.
        l->setStyleSheet(QString::fromLatin1(kCardPlain).prepend(QStringLiteral("color:rgb(235,235,235);")));
        l->setFont(font);
        l->setAlignment(Qt::AlignCenter);
    }

    auto *grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        m_buttons[i] = new QPushButton(m_card);
        m_buttons[i]->setStyleSheet(QString::fromLatin1(kPageButton));
        m_buttons[i]->setFont(font);
        m_buttons[i]->setMaximumSize(64, 32);
        // The index as text names the button for cardOperation; cells (i / 2, i % 2) put Save and
        // Load in row 0 and Display and Clear in row 1.
        m_buttons[i]->setObjectName(QString::number(i));
        connect(m_buttons[i], &QPushButton::clicked, this, &LogoCell::clickLogoOpBtn);
        grid->addWidget(m_buttons[i], i / 2, i % 2);
    }
    // retranslate sets texts on all four buttons, so it must run after the loop has created them.
    retranslate();

    m_lamp = new QPushButton(m_card);
    m_lamp->setStyleSheet(QString::fromLatin1(kLamp));
    m_lamp->setObjectName(QStringLiteral("LOGOINVALID"));
    m_lamp->setMaximumSize(16, 16);
    // Disabled, so the operator cannot toggle it; only SetValid changes the checked state, which
    // the style shows as green, red otherwise.
    m_lamp->setEnabled(false);
    m_lamp->setCheckable(true);

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(m_title, 10);
    titleRow->addWidget(m_lamp, 1);
    auto *cardLayout = new QVBoxLayout(m_card);
    cardLayout->addLayout(titleRow);
    cardLayout->addWidget(m_info);
    cardLayout->addLayout(grid);
    auto *cellLayout = new QHBoxLayout(this);
    cellLayout->addWidget(m_card);
}

LogoCell::~LogoCell() = default;

QPushButton *LogoCell::OperationButton(int operation) const
{
    // Out-of-range operations such as -1 or 4 give nullptr, which SetBtnEnabled treats as nothing
    // to change.
    return operation >= 0 && operation < 4 ? m_buttons[operation] : nullptr;
}

void LogoCell::SetValid(bool bValid)
{
    m_valid = bValid;
    m_lamp->setChecked(bValid);
}

void LogoCell::SetBtnEnabled(bool bEnabled, int index)
{
    if (QPushButton *b = OperationButton(index))
        b->setEnabled(bEnabled);
}

void LogoCell::SetSelected(bool bSelected)
{
    m_selected = bSelected;
    m_card->setStyleSheet(QString::fromLatin1(bSelected ? kCardSelected : kCardPlain));
}

void LogoCell::SetTitle(QString text)
{
    m_title->setText(text);
}

void LogoCell::SetInfoText(QString text)
{
    m_info->setText(text);
}

void LogoCell::clickLogoOpBtn()
{
    int operation = 0;
    // When cardOperation yields no operation, nothing is logged or emitted.
    if (!cardOperation(sender(), &operation))
        return;
    qCDebug(lcPaintCell, "index:%d", operation);
    emit SigLogoOperate(m_logoId, operation);
}

void LogoCell::retranslate()
{
    m_buttons[0]->setText(tr("Save"));
    m_buttons[1]->setText(tr("Load"));
    m_buttons[2]->setText(tr("Display"));
    m_buttons[3]->setText(tr("Clear"));
}

void LogoCell::changeEvent(QEvent *event)
{
    // Any kind of change event, not only a language change, re-sets the four button texts.
    Q_UNUSED(event);
    retranslate();
}
