#include "operatorhands.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QSet>
#include <QVariant>

namespace {

// On the application: how many drags run, and the watch that writes the fields' stays. On a
// field: the time of its last key on the hands' clock, while it is typed in.
const char kDragsProperty[] = "kavDragsRunning";
const char kWatchProperty[] = "kavFieldWatch";
const char kTypedAtProperty[] = "kavTypedAt";

OperatorHands::Clock &handsClock()
{
    static OperatorHands::Clock c;
    return c;
}

int dragsRunning()
{
    return qApp ? qApp->property(kDragsProperty).toInt() : 0;
}

void setDragsRunning(int n)
{
    if (qApp)
        qApp->setProperty(kDragsProperty, n);
}

bool typedIn(const QLineEdit *edit, qint64 now)
{
    if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly())
        return false;
    const QVariant at = edit->property(kTypedAtProperty);
    return at.isValid() && now - at.toLongLong() < OperatorHands::kTypingPauseMs;
}

void typed(QLineEdit *edit)
{
    edit->setProperty(kTypedAtProperty, OperatorHands::Now());
}

void stayEnds(QLineEdit *edit)
{
    if (edit->property(kTypedAtProperty).isValid())
        edit->setProperty(kTypedAtProperty, QVariant());
}

// Focus that comes back (the window active again, a menu closed) or goes for a moment (to
// another window, to a menu) changes nothing of the stay.
bool returnsOrLends(const QEvent *event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// A key, or an input method's text, put into the field with the focus: one without it is not
// the operator's, whatever sent it.
bool keyed(const QLineEdit *edit, const QEvent *event)
{
    if (!edit->hasFocus())
        return false;
    if (event->type() == QEvent::KeyPress)
        return true;
    const auto *im = static_cast<const QInputMethodEvent *>(event);
    return !im->commitString().isEmpty() || !im->preeditString().isEmpty();
}

// Every field's stay, from the events the application hands its fields; its edits finished by
// Return end the stay too. Each library's copy keeps one; the one on duty writes.
class FieldWatch : public QObject
{
public:
    using QObject::QObject;

    ~FieldWatch() override
    {
        // Another library's watch takes the duty at the next event.
        if (qApp && qApp->property(kWatchProperty).value<QObject *>() == this)
            qApp->setProperty(kWatchProperty, QVariant());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusOut:
        case QEvent::KeyPress:
        case QEvent::InputMethod:
            break;
        default:
            return false;
        }
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (!edit || !OnDuty())
            return false;
        if (event->type() == QEvent::FocusOut) {
            if (OperatorHands::Leaves(event))
                stayEnds(edit);
        } else if (keyed(edit, event)) {
            Follow(edit);
            typed(edit);
        }
        return false;
    }

private:
    // One writer for the whole application: the watch named on it, or this one when none is.
    bool OnDuty()
    {
        const QObject *duty = qApp->property(kWatchProperty).value<QObject *>();
        if (duty)
            return duty == this;
        qApp->setProperty(kWatchProperty, QVariant::fromValue<QObject *>(this));
        return true;
    }

    void Follow(QLineEdit *edit)
    {
        if (m_followed.contains(edit))
            return;
        m_followed.insert(edit);
        connect(edit, &QLineEdit::editingFinished, this, [edit] {
            // Finished as the focus leaves, the stay ended with the focus; finished by Return,
            // the field keeps the focus and the stay ends here.
            if (edit->hasFocus())
                stayEnds(edit);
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
        if (typedIn(edit, Now()))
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

void SetClock(Clock c)
{
    handsClock() = std::move(c);
}

qint64 Now()
{
    if (const Clock &c = handsClock())
        return c();
    return QDeadlineTimer::current().deadline();
}

} // namespace OperatorHands
