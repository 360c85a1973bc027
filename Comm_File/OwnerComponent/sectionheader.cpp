/*
 * Builds the header widgets that panels stack: a collapsible section header, a panel title bar and
 * a group title, each as a label or widget laid out in one horizontal row. SectionHeader keeps
 * three things in step, namely the toggle's check, the band style and the visibility of its body
 * widgets, and it does this through SetOpen alone. Its body can be handed over ready-made with
 * SetBody, or deferred to a maker that MakeBody runs once, the first time the section opens. The
 * two title builders share IconLabel with the header and return widgets that the caller places.
 */
#include "sectionheader.h"

#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "kavpalette.h"
#include "kavui.h"
#include "panelstyle.h"

namespace {

// The pixmap is stretched to the fixed size, so an image of any size fills exactly that box.
QLabel *IconLabel(QWidget *parent, const QString &path, const QSize &size)
{
    auto *icon = new QLabel(parent);
    icon->setFixedSize(size);
    icon->setScaledContents(true);
    icon->setPixmap(QPixmap(path));
    // The band is the header's own: drawn again behind the icon it would show as a square.
    icon->setStyleSheet(QStringLiteral("QLabel{background:transparent;}"));
    return icon;
}

} // namespace

// Delegates with a default Look: a 35-pixel band, a 16 x 16 icon and 10-point title text.
SectionHeader::SectionHeader(QWidget *parent, const QString &iconPath, const QString &titleName,
                             const QString &toggleName, bool open)
    : SectionHeader(parent, iconPath, titleName, toggleName, open, Look())
{
}

SectionHeader::SectionHeader(QWidget *parent, const QString &iconPath, const QString &titleName,
                             const QString &toggleName, bool open, const Look &look)
    : QLabel(parent)
{
    KavUi::init();
    setFixedHeight(look.height);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(look.margins);
    row->setSpacing(look.spacing);
    // An empty icon size adds no icon label at all, so the title starts right at the left margin.
    if (!look.icon.isEmpty())
        row->addWidget(IconLabel(this, iconPath, look.icon));
    m_title = new QLabel(this);
    m_title->setObjectName(titleName);
    m_title->setFont(PanelStyle::Font(look.titlePoints));
    m_title->setStyleSheet(PanelStyle::Caption());
    row->addWidget(m_title);
    row->addStretch();
    m_toggle = new QPushButton(this);
    m_toggle->setObjectName(toggleName);
    m_toggle->setCheckable(true);
    m_toggle->setFixedSize(16, 16);
    m_toggle->setStyleSheet(PanelStyle::HideToggle());
    row->addWidget(m_toggle);
    // clicked carries the button's new check state, so a click opens or closes the section
    // directly.
    connect(m_toggle, &QPushButton::clicked, this, &SectionHeader::SetOpen);
    // Starts from the opposite state, so SetOpen's early return cannot skip setting the band style
    // on this first call.
    m_open = !open;
    SetOpen(open);
}

// Newly given widgets take the current state at once, for example hidden when the section is
// closed.
void SectionHeader::SetBody(const QList<QWidget *> &body)
{
    m_body = body;
    for (QWidget *w : m_body)
        w->setVisible(m_open);
}

void SectionHeader::SetBodyMaker(std::function<QList<QWidget *>()> make)
{
    m_make = std::move(make);
    if (m_open)
        MakeBody();
}

// Once the maker has run, m_make stays empty, so the body is built at most once.
void SectionHeader::MakeBody()
{
    if (!m_make)
        return;
    // Taken first: whatever the maker calls must not build the body a second time.
    const auto make = std::move(m_make);
    m_make = nullptr;
    // SetBody shows the widgets with the old m_open value; when SetOpen runs this, its loop below
    // sets the visibility that is wanted.
    SetBody(make());
}

// The check and the visibility are applied on every call, even when the state is unchanged; only
// the band style waits for a real change.
void SectionHeader::SetOpen(bool open)
{
    if (open)
        MakeBody();
    m_toggle->setChecked(open);
    for (QWidget *w : m_body)
        w->setVisible(open);
    if (open == m_open)
        return;
    m_open = open;
    setStyleSheet(PanelStyle::SectionBand(open));
}

namespace PanelTitle {

QLabel *Make(QWidget *parent, const QString &iconPath, const QString &titleName, const Look &look)
{
    auto *bar = new QLabel(parent);
    bar->setFixedHeight(look.height);
    // The band colour covers the whole bar, the foot line included.
    bar->setStyleSheet(QStringLiteral("QLabel{background-color:%1;}").arg(look.band.Css()));
    auto *column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    // The 90-pixel right margin is fixed and does not come from Look.
    row->setContentsMargins(10, 0, 90, 0);
    row->setSpacing(10);
    row->addWidget(IconLabel(bar, iconPath, look.icon));
    auto *title = new QLabel(bar);
    title->setObjectName(titleName);
    title->setFont(PanelStyle::Font(look.titlePoints));
    title->setStyleSheet(PanelStyle::Caption());
    if (look.titleWidth > 0)
        title->setFixedWidth(look.titleWidth);
    row->addWidget(title);
    row->addStretch();
    // Stretch factor 1 gives the row all the spare height, so the foot line stays 1 pixel at the
    // bottom.
    column->addLayout(row, 1);
    if (look.footLine) {
        auto *line = new QLabel(bar);
        line->setFixedHeight(1);
        line->setStyleSheet(
            QStringLiteral("QLabel{background-color:%1;}").arg(KavPalette::kDarkLine.Css()));
        column->addWidget(line);
    }
    return bar;
}

} // namespace PanelTitle

namespace GroupTitle {

QWidget *Make(QWidget *parent, const QString &iconPath, QLabel *title, int height,
              QWidget *trailing)
{
    auto *bar = new QWidget(parent);
    bar->setFixedHeight(height);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // Without a picture the empty place keeps the titles of a column lined up.
    row->addWidget(IconLabel(bar, iconPath, QSize(16, 16)));
    // Replaces any style sheet the caller's label already had.
    title->setStyleSheet(QStringLiteral("QLabel{color:%1;background:transparent;font-weight:bold;}")
                             .arg(KavPalette::kWhite.Css()));
    row->addWidget(title, 1);
    if (trailing)
        row->addWidget(trailing);
    return bar;
}

} // namespace GroupTitle
