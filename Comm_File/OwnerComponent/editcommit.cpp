#include "editcommit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QSignalBlocker>

EditCommit::EditCommit(QLineEdit *edit)
    : QObject(edit)
    , m_edit(edit)
{
    connect(edit, &QLineEdit::textEdited, this, [this]() {
        if (!m_typed)
            NoteAround();
        m_typed = true;
    });
    connect(edit, &QLineEdit::editingFinished, this, &EditCommit::OnFinished);
    edit->installEventFilter(this);
}

void EditCommit::Show(QLineEdit *edit, const QString &text)
{
    if (!edit)
        return;
    auto *commit = edit->findChild<EditCommit *>(QString(), Qt::FindDirectChildrenOnly);
    // Keys reach only the field with the focus: one without it is typed in no longer, whatever
    // it was left with.
    if (commit && commit->m_typed && edit->hasFocus()) {
        commit->m_waiting = true;
        commit->m_waitingText = text;
        return;
    }
    edit->setText(text);
}

void EditCommit::OnFinished()
{
    if (!m_typed)
        return;
    m_typed = false;
    // What was typed goes out; the device's answer to it, not the report it was typed over, is
    // what the field shows next.
    m_waiting = false;
    m_waitingText.clear();
    if (AroundGoing())
        return;
    emit Committed();
}

void EditCommit::NoteAround()
{
    m_around.clear();
    for (QWidget *w = m_edit->parentWidget(); w; w = w->parentWidget())
        m_around.append({w, w->metaObject()});
}

// A widget being destroyed is, by then, no more than the classes whose destructors have not run
// yet: one that is no longer of the class it was when the typing began is going.
bool EditCommit::AroundGoing() const
{
    for (const QWidget *w = m_edit->parentWidget(); w; w = w->parentWidget()) {
        for (const Around &a : m_around) {
            if (a.widget == w && !w->metaObject()->inherits(a.meta))
                return true;
        }
    }
    return false;
}

bool EditCommit::eventFilter(QObject *watched, QEvent *event)
{
    // A menu opened on the field takes the focus for a moment only: the edit goes on after it.
    if (watched == m_edit && event->type() == QEvent::FocusOut && m_typed
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        // The field finishes its edit, if it does, while this event is handled: look after it.
        QMetaObject::invokeMethod(this, &EditCommit::OnLeft, Qt::QueuedConnection);
    }
    return false;
}

void EditCommit::OnLeft()
{
    // QLineEdit finishes an edit as the focus leaves only when it accepts the text: an edit left
    // half made (an empty field, a number past the range) ends here, with nothing sent.
    if (!m_typed || m_edit->hasFocus())
        return;
    m_typed = false;
    if (!m_waiting)
        return;
    m_waiting = false;
    // The report shown late, as it would have been shown: reporting no change of the field.
    const QSignalBlocker quiet(m_edit);
    m_edit->setText(m_waitingText);
    m_waitingText.clear();
}
