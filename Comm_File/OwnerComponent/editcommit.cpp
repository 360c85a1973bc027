#include "editcommit.h"

EditCommit::EditCommit(QLineEdit *edit)
    : QObject(edit)
{
    connect(edit, &QLineEdit::textEdited, this, [this]() { m_typed = true; });
    connect(edit, &QLineEdit::editingFinished, this, &EditCommit::OnFinished);
}

void EditCommit::OnFinished()
{
    if (!m_typed)
        return;
    m_typed = false;
    emit Committed();
}
