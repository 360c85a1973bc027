/*
 * Makes one line editor on the host at the first Open and reuses it for every later rename.
 * Finished runs on editingFinished and ends an open edit once. It bounds the text to what a name
 * block holds, hides the editor, writes the name to the label, shows the label and emits Renamed.
 */
#include "renameeditor.h"

#include <QLabel>
#include <QLineEdit>

#include "operatorhands.h"
#include "renamename.h"

RenameEditor::RenameEditor(QWidget *host, const QFont &font, const QString &styleSheet)
    : QObject(host)
    , m_host(host)
    , m_font(font)
    , m_styleSheet(styleSheet)
{
}

void RenameEditor::Open(QLabel *label, const QRect &area, bool hideLabel)
{
    if (!label)
        return;
    // Made and connected only once, so repeated Opens add no second connection.
    if (!m_editor) {
        m_editor = new QLineEdit(m_host);
        m_editor->setFont(m_font);
        m_editor->setStyleSheet(m_styleSheet);
        connect(m_editor, &QLineEdit::editingFinished, this, &RenameEditor::Finished);
    }
    m_label = label;
    if (hideLabel)
        label->hide();
    m_editor->setText(label->text());
    m_editor->setGeometry(area);
    m_editing = true;
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
    m_editor->selectAll();
}

void RenameEditor::Finished()
{
    // A second editingFinished, or one while OperatorHands::FocusLent reports the editor's focus
    // as lent, leaves the edit as it is.
    if (!m_editing || OperatorHands::FocusLent(m_editor))
        return;
    // Cleared before hiding, because hiding takes the focus away and raises editingFinished again.
    m_editing = false;
    const QString name = PaintCellText::boundedName(m_editor->text());
    m_editor->hide();
    // The QPointer is null if the label was destroyed during the edit; the name is then only
    // emitted.
    if (m_label) {
        m_label->setText(name);
        m_label->show();
    }
    emit Renamed(name);
}
