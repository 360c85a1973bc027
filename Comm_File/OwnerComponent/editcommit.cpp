#include "editcommit.h"

#include <QEvent>
#include <QSignalBlocker>

#include "operatorhands.h"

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
    if (commit && commit->m_in) {
        // The last report wins; one of what the field shows leaves nothing to show later.
        commit->m_waiting = edit->text() != text;
        commit->m_waitingText = commit->m_waiting ? text : QString();
        return;
    }
    if (commit) {
        commit->m_waiting = false;
        commit->m_waitingText.clear();
    }
    // setText drops a selection and puts the cursor at the end even when the text stays.
    if (edit->text() != text)
        edit->setText(text);
}

void EditCommit::SetIn(bool in)
{
    m_in = in;
}

bool EditCommit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit)
        return false;
    OperatorHands::NoteFocus(m_edit, event);
    if (OperatorHands::Enters(m_edit, event)) {
        SetIn(true);
    } else if (OperatorHands::Leaves(event) && (m_in || m_typed)) {
        // The field finishes its edit, if it does, while this event is handled: look after it.
        QMetaObject::invokeMethod(this, &EditCommit::OnLeft, Qt::QueuedConnection);
    }
    return false;
}

void EditCommit::OnFinished()
{
    // Finished as the focus goes to another window or a menu: nothing the operator did. The
    // field stays as it is, typed text, cursor, selection and the report that waits, and goes
    // on when its window has the keyboard again.
    if (OperatorHands::FocusLent(m_edit))
        return;
    if (m_typed) {
        m_typed = false;
        // What was typed goes out; the device's answer to it, not the report it was typed over,
        // is what the field shows next.
        m_waiting = false;
        m_waitingText.clear();
        SetIn(false);
        if (AroundGoing())
            return;
        emit Committed();
        return;
    }
    // Return in a field not typed in ends the operator's stay as leaving it does. A field that
    // finishes as the focus leaves it is left (OnLeft), or kept when the focus went to another
    // window or a menu.
    if (m_edit->hasFocus())
        Out();
}

void EditCommit::OnLeft()
{
    if (m_edit->hasFocus())
        return;
    // QLineEdit finishes an edit as the focus leaves only when it accepts the text: an edit left
    // half made (an empty field, a number past the range) ends here, with nothing sent.
    m_typed = false;
    Out();
}

void EditCommit::Out()
{
    SetIn(false);
    if (!m_waiting)
        return;
    m_waiting = false;
    // The report shown late, as it would have been shown: reporting no change of the field.
    const QSignalBlocker quiet(m_edit);
    if (m_edit->text() != m_waitingText)
        m_edit->setText(m_waitingText);
    m_waitingText.clear();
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
