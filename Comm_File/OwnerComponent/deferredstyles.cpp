/*
 * Holds each part's style sheet until the anchor's first polish, then gives the sheets in the
 * order Set first named each widget and repolishes widgets that were polished before them. The
 * filter on the anchor runs Apply once and removes itself; after that Set gives sheets at once and
 * Repolish queues nothing.
 */
#include "deferredstyles.h"

#include <QEvent>
#include <QStyle>

DeferredStyles::DeferredStyles(QWidget *anchor)
    : QObject(anchor)
{
    anchor->installEventFilter(this);
}

void DeferredStyles::Set(QWidget *widget, const QString &sheet)
{
    if (!widget)
        return;
    if (m_applied) {
        widget->setStyleSheet(sheet);
        return;
    }
    // A widget named again keeps its first place, so parents named first still come before their
    // children.
    for (Pending &pending : m_pending) {
        if (pending.widget == widget) {
            pending.sheet = sheet;
            return;
        }
    }
    m_pending.append({widget, sheet});
}

QString DeferredStyles::Sheet(const QWidget *widget) const
{
    // A held sheet wins: until the polish the widget's own styleSheet() does not show it yet.
    for (const Pending &pending : m_pending) {
        if (pending.widget == widget)
            return pending.sheet;
    }
    return widget ? widget->styleSheet() : QString();
}

bool DeferredStyles::eventFilter(QObject *watched, QEvent *event)
{
    // The anchor's own polish comes before its children's: they are polished with their sheets.
    if (event->type() == QEvent::Polish && !m_applied) {
        watched->removeEventFilter(this);
        Apply();
    }
    return QObject::eventFilter(watched, event);
}

void DeferredStyles::Apply()
{
    // Set first, so a Set reached while the sheets are given applies at once instead of queuing.
    m_applied = true;
    const QVector<Pending> pending = std::move(m_pending);
    m_pending.clear();
    for (const Pending &part : pending) {
        if (part.widget)
            part.widget->setStyleSheet(part.sheet);
    }
    for (const QPointer<QWidget> &widget : qAsConst(m_repolish)) {
        // A widget not polished yet picks the sheet up at its own first polish.
        if (!widget || !widget->testAttribute(Qt::WA_WState_Polished))
            continue;
        // Unpolishing drops what the style worked out for it before the sheets.
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
        widget->update();
    }
    m_repolish.clear();
}

void DeferredStyles::Repolish(QWidget *widget)
{
    if (widget && !m_applied)
        m_repolish.append(widget);
}
