#include "operatorhands.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QSet>
#include <QVariant>
#include <QWindow>

namespace {

// On the application: how many drags run, the watch that writes, when the operator last pressed
// or let go a key or a mouse button (on the hands' clock) and whether that key or click is
// being handled now. On a field: that it holds typed text not yet committed, and that its focus
// is only lent. On a window of the console shown over another: the window that had the keyboard
// as it showed.
const char kDragsProperty[] = "kavDragsRunning";
const char kWatchProperty[] = "kavFieldWatch";
const char kMovedAtProperty[] = "kavHandsMovedAt";
const char kAnsweringProperty[] = "kavAnswering";
const char kTypedProperty[] = "kavTyped";
const char kFocusLentProperty[] = "kavFocusLent";
const char kKeyboardFromProperty[] = "kavKeyboardFrom";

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

bool holdsTypedText(const QWidget *w)
{
    const auto *edit = qobject_cast<const QLineEdit *>(w);
    return edit && edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()
        && edit->property(kTypedProperty).toBool();
}

// The field keeps its focus in its window while another window or a menu has the keyboard: a
// field that holds typed text is found whichever window is active, or none.
bool aFieldHoldsTypedText()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *w : windows) {
        if (w->isVisible() && holdsTypedText(w->focusWidget()))
            return true;
    }
    return false;
}

// Keys or clicks within the last `ms`. A stamp ahead of the clock (a test's clock set anew,
// another copy's clock) counts as long past.
bool movedWithin(int ms)
{
    const QVariant at = qApp->property(kMovedAtProperty);
    if (!at.isValid())
        return false;
    const qint64 since = OperatorHands::Now() - at.toLongLong();
    return since >= 0 && since < ms;
}

void typed(QLineEdit *edit)
{
    if (!edit->property(kTypedProperty).toBool())
        edit->setProperty(kTypedProperty, true);
}

void typedTextEnds(QLineEdit *edit)
{
    if (edit->property(kTypedProperty).isValid())
        edit->setProperty(kTypedProperty, QVariant());
}

// Focus that comes back (the window active again, a menu closed) or goes for a moment (to
// another window, to a menu).
bool returnsOrLends(const QEvent *event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// A window of the console that may come and go over another: a box, a progress, a dialog, a
// window of its own (not a menu, a tool tip or a splash).
bool isWindowOfItsOwn(const QObject *watched)
{
    const auto *w = qobject_cast<const QWidget *>(watched);
    return w && w->isWindow()
        && (w->windowType() == Qt::Dialog || w->windowType() == Qt::Window);
}

// The window of the application at the address `maybe`, if it still is one: compared, never
// read (the window kept there may have gone).
QWindow *stillAWindow(quintptr maybe)
{
    if (!maybe)
        return nullptr;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *w : windows) {
        if (reinterpret_cast<quintptr>(w) == maybe)
            return w;
    }
    return nullptr;
}

// The field is its window's focus, whether that window has the keyboard or not: a key a box
// hands on to it, as it was typed for it, commits it as any other does.
bool isFocusOfItsWindow(const QWidget *w)
{
    return w->window()->focusWidget() == w;
}

bool isReturn(const QEvent *event)
{
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The operator's keys and clicks, and every field's typed text. Each library's copy keeps one;
// the one on duty writes.
class FieldWatch : public QObject
{
public:
    using QObject::QObject;

    ~FieldWatch() override
    {
        // Another library's watch takes the duty at the next event; a key being handled is
        // handled by then.
        if (qApp && qApp->property(kWatchProperty).value<QObject *>() == this) {
            qApp->setProperty(kWatchProperty, QVariant());
            qApp->setProperty(kAnsweringProperty, QVariant());
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::InputMethod:
            break;
        case QEvent::Show:
        case QEvent::Hide:
            if (isWindowOfItsOwn(watched) && OnDuty())
                KeyboardAround(static_cast<QWidget *>(watched), event->type() == QEvent::Show);
            return false;
        default:
            return false;
        }
        if (!OnDuty())
            return false;
        // The window system's, as the operator's keys and clicks are: what code sends on
        // (a widget handing an event to another) is no move of the hands.
        if (event->spontaneous() && event->type() != QEvent::FocusIn
            && event->type() != QEvent::FocusOut && event->type() != QEvent::InputMethod)
            Moved();
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (!edit) {
            if (event->spontaneous() && (event->type() == QEvent::MouseButtonPress
                                         || event->type() == QEvent::MouseButtonDblClick))
                LeaveOnClickElsewhere(qobject_cast<QWidget *>(watched));
            return false;
        }
        OperatorHands::NoteFocus(edit, event);
        switch (event->type()) {
        case QEvent::FocusOut:
            if (!OperatorHands::FocusLent(edit))
                typedTextEnds(edit);
            break;
        case QEvent::KeyPress:
            Follow(edit);
            // Return commits what the field accepts; the page's own handler of the finished
            // edit, which may answer with a box, runs before the field's signal reaches here.
            if (isReturn(event) && isFocusOfItsWindow(edit) && edit->hasAcceptableInput())
                typedTextEnds(edit);
            break;
        default:
            Follow(edit);
            break;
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

    void Moved()
    {
        qApp->setProperty(kMovedAtProperty, OperatorHands::Now());
        if (qApp->property(kAnsweringProperty).toBool())
            return;
        qApp->setProperty(kAnsweringProperty, true);
        // Queued calls run once the key or click has been handled. The watch is the context:
        // a library that goes takes its code, and this call, with it.
        QMetaObject::invokeMethod(
            this, [] { qApp->setProperty(kAnsweringProperty, QVariant()); },
            Qt::QueuedConnection);
    }

    // A window that closes with the keyboard hands it back to the window it took it from (the
    // field there gets it with its window): the window system need not, and X11 without a
    // window manager leaves it nowhere. Only once it has gone, and only while nothing of the
    // console has it then.
    void KeyboardAround(QWidget *dialog, bool shown)
    {
        QWindow *mine = dialog->windowHandle();
        QWindow *now = QGuiApplication::focusWindow();
        if (shown) {
            // Kept as an address: that window may go before this one closes.
            const QWindow *from = now != mine ? now : nullptr;
            dialog->setProperty(kKeyboardFromProperty,
                                QVariant::fromValue(reinterpret_cast<quintptr>(from)));
            return;
        }
        if (!mine || now != mine)
            return;
        QWindow *back = stillAWindow(dialog->property(kKeyboardFromProperty).value<quintptr>());
        if (!back && dialog->parentWidget())
            back = dialog->parentWidget()->window()->windowHandle();
        if (!back || back == mine)
            return;
        // The watch is the context: a library that goes takes its code, and this call, with it.
        QMetaObject::invokeMethod(
            this,
            [back = QPointer<QWindow>(back)] {
                // The platform may still name the window that went as the keyboard's.
                const QWindow *has = QGuiApplication::focusWindow();
                if (back && back->isVisible() && (!has || !has->isVisible()))
                    back->requestActivate();
            },
            Qt::QueuedConnection);
    }

    // Qt gives the focus to what a click lands on only when that, or a widget around it in its
    // window, takes the focus by a click: a click on a page's background, an empty part of it or
    // a label would leave the field being edited as it is, holding the value and every box. It
    // leaves it as a click into another field does (which commits it), and the keyboard with it.
    // By the time the click reaches here, Qt has moved the focus if it does.
    static void LeaveOnClickElsewhere(QWidget *clicked)
    {
        if (!clicked)
            return;
        QWidget *field = clicked->window()->focusWidget();
        if (!qobject_cast<QLineEdit *>(field) || field == clicked || field->isAncestorOf(clicked))
            return;
        for (const QWidget *w = clicked; w; w = w->parentWidget()) {
            if (w->isEnabled() && TakesFocusByClick(w))
                return;
            if (w->isWindow())
                break;
        }
        field->clearFocus();
    }

    // As Qt judges a widget a click may give the focus to: it, and the widget it hands the
    // focus on to, take it by a click.
    static bool TakesFocusByClick(const QWidget *w)
    {
        const QWidget *to = w;
        while (to->focusProxy())
            to = to->focusProxy();
        return (w->focusPolicy() & Qt::ClickFocus) && (to->focusPolicy() & Qt::ClickFocus);
    }

    void Follow(QLineEdit *edit)
    {
        if (m_followed.contains(edit))
            return;
        m_followed.insert(edit);
        // The operator's own changes of the text: keys, a paste, an undo, an input method's.
        connect(edit, &QLineEdit::textEdited, this, [edit] { typed(edit); });
        connect(edit, &QLineEdit::editingFinished, this, [edit] {
            // Finished as the focus leaves, the typed text ended with the focus; finished by
            // Return, the field keeps the focus and the typed text is committed here.
            if (isFocusOfItsWindow(edit) && !OperatorHands::FocusLent(edit))
                typedTextEnds(edit);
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

const char *Holding(Moves moves)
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
    // Typed text left alone for long is no value being typed: the operator has turned to
    // something else, and the box opens over it (the field keeps it).
    if (aFieldHoldsTypedText() && movedWithin(kTypedStillMs))
        return "a field holds typed text";
    if (moves == Moves::Hold && movedWithin(kStillMs))
        return "keys or clicks within the rest";
    return nullptr;
}

bool Answering()
{
    return qApp && qApp->property(kAnsweringProperty).toBool();
}

bool StillSince(qint64 since, int ms)
{
    const qint64 now = Now();
    if (now - since < ms)
        return false;
    return !qApp || !movedWithin(ms);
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

bool FocusLent(const QWidget *field)
{
    return field && field->property(kFocusLentProperty).toBool();
}

void NoteFocus(QWidget *field, const QEvent *event)
{
    bool lent = false;
    switch (event->type()) {
    case QEvent::FocusOut:
        // A menu opened from elsewhere lends it while the field keeps the focus.
        lent = returnsOrLends(event);
        break;
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        break;
    default:
        return;
    }
    if (field->property(kFocusLentProperty).toBool() != lent)
        field->setProperty(kFocusLentProperty, lent ? QVariant(true) : QVariant());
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
