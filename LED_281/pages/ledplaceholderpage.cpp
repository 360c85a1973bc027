/*
 * Shows a page name centred on a dark background, with the codes of the last eight refreshes
 * passed to NoteRefresh listed below it.
 */
#include "ledplaceholderpage.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "kavui.h"

namespace {

// How many "Type,subType" pairs the label keeps.
constexpr int kRecentCodes = 8;

} // namespace

LedPlaceholderPage::LedPlaceholderPage(const QString &pageName, QWidget *parent)
    : QWidget(parent)
{
    KavUi::init();
    auto *name = new QLabel(pageName, this);
    name->setObjectName(QStringLiteral("PAGENAME"));
    name->setAlignment(Qt::AlignCenter);
    name->setFont(QFont(QString::fromLatin1(KavUi::kFontFamily), 12));
    name->setStyleSheet(QStringLiteral("color:rgba(255, 255, 255, 180);"));
    m_codesLabel = new QLabel(this);
    m_codesLabel->setObjectName(QStringLiteral("REFRESHCODES"));
    m_codesLabel->setAlignment(Qt::AlignCenter);
    m_codesLabel->setFont(QFont(QString::fromLatin1(KavUi::kFontFamily), 9));
    m_codesLabel->setStyleSheet(QStringLiteral("color:rgba(255, 255, 255, 110);"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(name, 0, Qt::AlignHCenter);
    layout->addWidget(m_codesLabel, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

void LedPlaceholderPage::NoteRefresh(unsigned int Type, unsigned int subType, void *Data)
{
    Q_UNUSED(Data);
    // Each refresh adds its pair at the end, and the oldest pairs are dropped beyond eight, so
    // after a ninth refresh the first pair is gone. Only Type and subType are shown.
    m_recent << QStringLiteral("%1,%2").arg(Type).arg(subType);
    while (m_recent.size() > kRecentCodes)
        m_recent.removeFirst();
    m_codesLabel->setText(m_recent.join(QStringLiteral("  ")));
    Q_UNUSED(Data);
}

void LedPlaceholderPage::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // The whole widget is filled on every paint, and the labels draw over it.
    painter.fillRect(rect(), QColor(18, 18, 18));
}
