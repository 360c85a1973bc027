#ifndef EDITCOMMIT_H
#define EDITCOMMIT_H

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

// A field's finished edit, once. QLineEdit reports a finished edit on Return and again when the
// focus leaves, so a page that sends its request on each sent the same value twice (and the
// device's corrected echo, shown in between, a second time). Committed() fires for the first
// finish after the operator typed (keys, paste, undo) and not again until the operator types
// anew; text set by code, a refresh's or the device's echo, arms nothing.
//
// A field the operator is typing in (it has the focus and was typed in since its last finished
// edit) keeps its keys: what the device reports meanwhile (an inquiry nobody asked for answers
// between two keys) waits, and the finished edit sends what was typed. The field shows the
// device's value again with the echo of that edit, or, when the edit is left unfinished (the
// focus goes while the text is not one the field accepts, so no edit finishes), with the value
// that waited.
//
// A field destroyed while typed in reports nothing. Its window, as it is destroyed, hides and
// takes the focus from the field, which finishes its edit then: by that time the window's own
// destructor has run, and what the commit would reach (the page's form, its slots, whatever
// the page was wired to) may be gone.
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

    // Puts what the device reports into `edit`, unless the operator is typing in it: then the
    // text waits for the end of that edit (above). An edit without a commit of its own takes
    // the text at once. Signals are the caller's to silence, as for any text set by code.
    static void Show(QLineEdit *edit, const QString &text);

signals:
    void Committed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnFinished();
    void OnLeft();
    void NoteAround();
    bool AroundGoing() const;

    QLineEdit *m_edit;
    bool m_typed = false;
    bool m_waiting = false;   // a reported text waits for the edit to end
    QString m_waitingText;
    // The widgets around the field when the operator began typing, each with its class then.
    struct Around {
        QPointer<QWidget> widget;
        const QMetaObject *meta;
    };
    QVector<Around> m_around;
};

#endif // EDITCOMMIT_H
