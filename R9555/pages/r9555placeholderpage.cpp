/*
 * Builds the base page: a dark fill with the page name centred on it. NoteRefresh appends the
 * calling page, plus the type, subtype and data of each refresh, to one journal that every page
 * shares, oldest first.
 */
#include "r9555placeholderpage.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "kavui.h"

R9555PlaceholderPage::R9555PlaceholderPage(const QString &pageName, QWidget *parent)
    : QWidget(parent)
{
    KavUi::init();
    m_nameLabel = new QLabel(pageName, this);
    m_nameLabel->setObjectName(QStringLiteral("PAGENAME"));
    m_nameLabel->setAlignment(Qt::AlignCenter);
    m_nameLabel->setFont(QFont(QString::fromLatin1(KavUi::kFontFamily), 12));
    m_nameLabel->setStyleSheet(QStringLiteral("color:rgba(255, 255, 255, 180);"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_nameLabel, 1, Qt::AlignCenter);
}

QVector<R9555PlaceholderRefresh> &R9555PlaceholderPage::RefreshJournal()
{
    // A function-local static is created on first use and shared by every page. Each entry holds
    // the Data pointer, not a copy of the data.
    static QVector<R9555PlaceholderRefresh> journal;
    return journal;
}

void R9555PlaceholderPage::NoteRefresh(unsigned int Type, unsigned int subType, void *Data)
{
    RefreshJournal().append({this, Type, subType, Data});
}

void R9555PlaceholderPage::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(18, 18, 18));
}
