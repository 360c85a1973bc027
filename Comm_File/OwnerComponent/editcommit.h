#ifndef EDITCOMMIT_H
#define EDITCOMMIT_H

#include <QLineEdit>
#include <QObject>

// A field's finished edit, once. QLineEdit reports a finished edit on Return and again when the
// focus leaves, so a page that sends its request on each sent the same value twice (and the
// device's corrected echo, shown in between, a second time). Committed() fires for the first
// finish after the operator typed (keys, paste, undo) and not again until the operator types
// anew; text set by code, a refresh's or the device's echo, arms nothing.
class EditCommit : public QObject
{
    Q_OBJECT
public:
    // A child of the edit: it lives as long as the edit does.
    explicit EditCommit(QLineEdit *edit);

    // Gives `receiver`'s `slot` the edit's commits in place of its finished edits: every
    // connection of the edit's editingFinished to that receiver (the Designer form's
    // on_<edit>_editingFinished among them) is taken down first.
    template <typename Receiver>
    static EditCommit *Route(QLineEdit *edit, Receiver *receiver, void (Receiver::*slot)())
    {
        QObject::disconnect(edit, &QLineEdit::editingFinished, receiver, nullptr);
        auto *commit = new EditCommit(edit);
        QObject::connect(commit, &EditCommit::Committed, receiver, slot);
        return commit;
    }

signals:
    void Committed();

private:
    void OnFinished();

    bool m_typed = false;
};

#endif // EDITCOMMIT_H
