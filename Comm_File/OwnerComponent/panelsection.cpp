/*
 * Draws a one-pixel accent frame around a panel section while any widget it watches has the
 * keyboard focus, and builds its styled rows. Fields added through AddNumberRows and buttons
 * through AddResetRow are watched automatically; the event filter flips one shared flag on each
 * focus change and repaints.
 */
#include "panelsection.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "signalsilence.h"
#include "widgetslog.h"

PanelSection::PanelSection(QWidget *parent, KavPalette::Family family)
    : QWidget(parent)
    , m_family(family)
{
}

PanelSection::~PanelSection()
{
    SignalSilence::ForGood(this);
}

// Installs this section as event filter on each widget so its focus changes reach eventFilter.
void PanelSection::WatchFocus(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets)
        WatchFocus(w);
}

void PanelSection::WatchFocus(QWidget *widget)
{
    widget->installEventFilter(this);
}

void PanelSection::SetFrameInsets(int right, int bottom)
{
    m_insetRight = right;
    m_insetBottom = bottom;
}

void PanelSection::AddNumberRows(QBoxLayout *column,
                                 std::initializer_list<std::pair<QLabel *, QLineEdit *>> rows,
                                 const PanelRow::NumberLook &look)
{
    for (const auto &r : rows) {
        QLabel *caption = r.first;
        QLineEdit *field = r.second;
        caption->setFont(PanelStyle::Font(look.captionPoints));
        caption->setStyleSheet(PanelStyle::Caption());
        caption->setMinimumWidth(look.captionMinWidth);
        field->setFont(PanelStyle::Font(look.fieldPoints));
        field->setFixedSize(look.fieldSize);
        // Parented to the field, so it goes with it; accepts whole numbers from 0 to look.max,
        // e.g. with max 255 "256" is not acceptable input.
        field->setValidator(new QIntValidator(0, look.max, field));
        field->setStyleSheet(PanelStyle::Field(m_family, look.field));
        WatchFocus(field);
        column->addLayout(PanelRow::Make(caption, field, look.row));
    }
}

void PanelSection::AddResetRow(QBoxLayout *column, QPushButton *reset)
{
    PanelStyle::StyleButton(reset, PanelStyle::ToggleButton(m_family));
    reset->setFixedSize(100, 26);
    reset->setIcon(QIcon(QStringLiteral(":/res/Image/reset_icon.png")));
    WatchFocus(reset);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(5, 0, 14, 0);
    row->addStretch(1);
    row->addWidget(reset);
    column->addLayout(row);
}

bool PanelSection::eventFilter(QObject *watched, QEvent *event)
{
    // One flag for all watched widgets: moving focus between two of them sends FocusOut before
    // FocusIn, so the frame stays on.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const bool in = event->type() == QEvent::FocusIn;
        qCDebug(lcWidgets, in ? "FocusIn" : "FocusOut");
        m_focused = in;
        update();
    }
    // Never consumes the event, so the watched widget still handles its own focus.
    return QWidget::eventFilter(watched, event);
}

void PanelSection::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_focused)
        return;
    QPainter p(this);
    p.setPen(QPen(KavPalette::Accent(m_family).Color(), 1, Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    // Insets trim only the right and bottom edges, e.g. a 200x100 section with insets 1,1 frames
    // the rect (0,0,199,99).
    p.drawRect(rect().adjusted(0, 0, -m_insetRight, -m_insetBottom));
}

void PanelSection::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QWidget::changeEvent(event);
}

namespace PanelRow {

// A negative spacing or unset margins keep the layout's defaults; AtRight stretches between label
// and field, pushing the field right, while AfterLabel stretches after both, keeping them left.
QHBoxLayout *Make(QWidget *label, QWidget *field, const Look &look)
{
    auto *row = new QHBoxLayout;
    if (look.margins)
        row->setContentsMargins(*look.margins);
    if (look.spacing >= 0)
        row->setSpacing(look.spacing);
    row->addWidget(label);
    if (look.place == Look::AtRight)
        row->addStretch();
    if (look.gap > 0)
        row->addSpacing(look.gap);
    row->addWidget(field);
    if (look.place == Look::AfterLabel)
        row->addStretch();
    return row;
}

} // namespace PanelRow
