#ifndef OPERATORHANDS_H
#define OPERATORHANDS_H

#include <QtGlobal>

#include <functional>

class QEvent;
class QLineEdit;
class QWidget;

// What the operator's hands are on, as far as a message box is concerned. A modal box takes the
// keyboard and the mouse: opened while a mouse button is held, a drag runs, a menu or another
// modal window (a box, a file or colour dialog; a progress is none) is open, a field holds
// typed text not yet committed, or while the operator is still pressing keys and clicking, it
// takes what the hands do next: a drag's own loop takes every key and click, so the box cannot
// be closed, and the release, the keys meant for a field or the menu's choice go astray. Such a
// box waits (CustomMsgBox) until the hands are free and have rested.
//
// Every plug-in carries its own copy of this code: what one sets, every copy reads, so the
// state lives on Qt's own objects (the application, the field), never in a copy's statics.
namespace OperatorHands {

// How often a box that waits looks again.
constexpr int kRecheckMs = 100;
// A box that comes unasked opens only once the hands have rested this long: no key pressed or
// let go, no mouse button pressed or let go. An operator typing one value after another pauses
// between keys for less.
constexpr int kStillMs = 2000;
// A field holding typed text holds a box only while the hands are at work: once they have
// rested this long, the operator has left the value, and the box opens over it.
constexpr int kTypedStillMs = 10000;
// A box that comes unasked is shown at once, but acts on no key or click until the hands have
// rested this long while it shows, as a browser guards its own dialogs: what the operator began
// before seeing it goes where it was meant.
constexpr int kReadMs = 1000;

// Whether the operator's last key or click counts as holding the hands: a box that comes
// unasked waits for the hands to rest; one that answers the key or click itself does not.
enum class Moves { Hold, Pass };

// What holds the operator's hands now, for the log: null when they are free.
const char *Holding(Moves moves = Moves::Hold);
inline bool Busy() { return Holding() != nullptr; }

// Whether the operator's own key or click is being handled now: what the console says in
// answer to it is what the operator waits for. From the moment the application hands it out
// until the event loop turns to what was queued meanwhile.
bool Answering();

// Whether the hands have been still (no key pressed or let go, no mouse button pressed or let go)
// for `ms` since `since` on the hands' clock: the last key or click before `since` counts as
// long past.
bool StillSince(qint64 since, int ms);

// A drag of the console's widgets runs for as long as one lives: its loop takes every key and
// click until it returns.
class DragScope
{
public:
    DragScope();
    ~DragScope();
    DragScope(const DragScope &) = delete;
    DragScope &operator=(const DragScope &) = delete;
};

// A field holds typed text from the operator's first change of its text (a key, a paste, an
// input method's text) until its edit is committed or left: Return while it has the focus, or
// the focus going elsewhere in the window (Tab, a click), which finishes the edit too or leaves
// a text it does not accept. A focus alone, by a click, Tab, a shortcut or the window's
// activation, types nothing. The focus lent to another window (a box, a progress, another
// program) or to a menu and coming back leaves the typed text as it was, however long it takes.
//
// A click in a window of the console outside its focus field, on nothing that takes the focus
// (an empty part of a page, a page's background, a label), leaves the field as a click into
// another field does.
//
// Watches every field of the application for that, and the operator's keys and clicks for the
// rest. Every library that shows widgets calls it as it starts (KavUi::init); every copy keeps
// a watch, and one of them at a time writes: the first that sees an event, until its library
// goes.
void WatchFields();

// Whether `field`'s focus is only lent now: the last it heard of the focus is that it went for
// a moment, to another window (a box, a progress, another program's window took the keyboard)
// or to a menu, and no key or click has reached it since; it gets the focus back when its
// window has the keyboard again. A field's edit that finishes then is no commit of the
// operator's. What the field hears is noted as it comes (NoteFocus), before the field itself
// handles it.
bool FocusLent(const QWidget *field);
// Notes what `field` hears of the focus, keys and clicks, for FocusLent. Every field's events
// pass here (WatchFields), an EditCommit's field's from its own watch too.
void NoteFocus(QWidget *field, const QEvent *event);

// The operator is in a field from the moment they give it the focus (a click, Tab, a
// shortcut) or type or click in it, until the focus goes elsewhere in the window (the edit
// finishing is the field's own to tell). A field that keeps what it shows while the operator
// is in it (EditCommit) goes by these; the boxes go by the typed text above.
bool Enters(const QLineEdit *edit, const QEvent *event);
bool Leaves(const QEvent *event);

// The clock the hands' rests are counted on, in milliseconds. Unset (the default) it is the
// machine's monotonic clock, which every copy of this code reads alike; a test sets its own.
using Clock = std::function<qint64()>;
void SetClock(Clock clock);
qint64 Now();

} // namespace OperatorHands

#endif // OPERATORHANDS_H
