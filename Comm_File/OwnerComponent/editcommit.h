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
// anew; text set by code, a refresh's or the device's echo, arms nothing. Only the operator
// finishes an edit: Return, or the focus going elsewhere in the window (Tab, a click). QLineEdit
// finishes one too as its window loses the keyboard (a box, a progress or another program's
// window taking it) or a menu opens: that finish is none, and the field stays as it was, its
// typed text, cursor and selection, until its window has the keyboard again.
//
// A field the operator is in keeps what it shows, its selection and cursor included, until
// the operator leaves it or finishes the edit: the operator may have selected its text to type
// over it, and a report written into it meanwhile would drop the selection and take the keys
// that follow as added to the report. The operator is in the field from giving it the focus
// (a click, Tab, a shortcut) or from a key or click in it, until the focus goes elsewhere in
// the window or the edit finishes while the field keeps the focus (Return); the focus going to
// another window or to a menu, and coming back, leaves the field as it was. What the device
// reports meanwhile waits: a finished edit sends what was typed and the field shows the
// device's echo of it, a field left without one (untouched, or with a text it does not accept)
// shows the last report that waited. A report of what the field shows already changes nothing
// at all. Whether a message box waits is not this class's to say: the field holds one back
// while it holds typed text not committed (OperatorHands).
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

    // Puts what the device reports into `edit`, unless the operator is in it: then the text
    // waits (above). An edit without a commit of its own takes the text at once. Signals are
    // the caller's to silence, as for any text set by code.
    static void Show(QLineEdit *edit, const QString &text);

signals:
    void Committed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetIn(bool in);
    void OnFinished();
    void OnLeft();
    // The operator is out of the field: the report that waited, if any, is shown.
    void Out();
    void NoteAround();
    bool AroundGoing() const;

    QLineEdit *m_edit;
    bool m_in = false;        // the operator is in the field
    bool m_typed = false;     // typed since the last finished edit
    bool m_waiting = false;   // a reported text waits for the operator to leave
    QString m_waitingText;
    // The widgets around the field when the operator began typing, each with its class then.
    struct Around {
        QPointer<QWidget> widget;
        const QMetaObject *meta;
    };
    QVector<Around> m_around;
};

#endif // EDITCOMMIT_H
