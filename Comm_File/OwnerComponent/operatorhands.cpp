#include "operatorhands.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QSet>
#include <QVariant>

namespace {

// On the application: how many drags run. On a field: whether the operator types in it.
const char kDragsProperty[] = "kavDragsRunning";
const char kTypingProperty[] = "kavTyping";

int dragsRunning()
{
    return qApp ? qApp->property(kDragsProperty).toInt() : 0;
}

void setDragsRunning(int n)
{
    if (qApp)
        qApp->setProperty(kDragsProperty, n);
}

bool typedIn(const QLineEdit *edit)
{
    if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly())
        return false;
    return edit->property(kTypingProperty).toBool();
}

// Focus that comes back (the window active again, a menu closed) or goes for a moment (to
// another window, to a menu) changes nothing of the stay.
bool returnsOrLends(const QEvent *event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// Every field's stay, from the events the application hands its fields; its edits finished by
// Return end the stay too.
class FieldWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
            break;
        default:
            return false;
        }
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (!edit)
            return false;
        if (OperatorHands::Enters(edit, event)) {
            Follow(edit);
            OperatorHands::SetTyping(edit, true);
        } else if (OperatorHands::Leaves(event)) {
            OperatorHands::SetTyping(edit, false);
        }
        return false;
    }

private:
    void Follow(QLineEdit *edit)
    {
        if (m_followed.contains(edit))
            return;
        m_followed.insert(edit);
        connect(edit, &QLineEdit::editingFinished, this, [edit] {
            if (edit->hasFocus())
                OperatorHands::SetTyping(edit, false);
        });
        connect(edit, &QObject::destroyed, this, [this, edit] { m_followed.remove(edit); });
    }

    QSet<QLineEdit *> m_followed;
};

// This library's watch. A plug-in is unloaded before the application goes, which still hands
// out events then: the watch goes with its library's code, or before it with the application.
struct WatchOwner {
    QPointer<FieldWatch> watch;
    ~WatchOwner() { delete watch.data(); }
};

WatchOwner &watchOwner()
{
    static WatchOwner owner;
    return owner;
}

} // namespace

namespace OperatorHands {

const char *Holding()
{
    if (!qApp)
        return nullptr;
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return "a mouse button held";
    if (dragsRunning() > 0)
        return "a drag";
    if (QApplication::activePopupWidget())
        return "a menu";
    // A progress only shows how a run goes: it runs no loop of the operator's, and what it
    // waits for may be what a message tells of.
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal && !qobject_cast<const QProgressDialog *>(modal))
        return "a modal window";
    if (const auto *edit = qobject_cast<const QLineEdit *>(QApplication::focusWidget())) {
        if (typedIn(edit))
            return "a field being typed in";
    }
    return nullptr;
}

DragScope::DragScope()
{
    setDragsRunning(dragsRunning() + 1);
}

DragScope::~DragScope()
{
    setDragsRunning(qMax(0, dragsRunning() - 1));
}

void WatchFields()
{
    // Every library keeps a watch of its own: every copy writes the same words from the same
    // events.
    WatchOwner &owner = watchOwner();
    if (owner.watch || !qApp)
        return;
    owner.watch = new FieldWatch(qApp);
    qApp->installEventFilter(owner.watch);
}

bool Enters(const QLineEdit *edit, const QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        return !returnsOrLends(event);
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
        // Keys and clicks reach the field with the focus: one without it is not the
        // operator's, whatever sent it.
        return edit->hasFocus();
    default:
        return false;
    }
}

bool Leaves(const QEvent *event)
{
    return event->type() == QEvent::FocusOut && !returnsOrLends(event);
}

void SetTyping(QLineEdit *edit, bool typing)
{
    if (edit && edit->property(kTypingProperty).toBool() != typing)
        edit->setProperty(kTypingProperty, typing);
}

} // namespace OperatorHands
