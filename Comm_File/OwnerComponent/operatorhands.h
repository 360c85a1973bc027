#ifndef OPERATORHANDS_H
#define OPERATORHANDS_H

#include <QtGlobal>

#include <functional>

class QEvent;
class QLineEdit;

// What the operator's hands are on, as far as a message box is concerned. A modal box opened
// while a mouse button is held, a drag runs, a menu or another modal window (a box, a file or
// colour dialog; a progress is none) is open, or a field is being typed in takes what the hands
// do next: a drag's own loop takes every key and click, so the box cannot be closed, and the
// release, the keys or the menu's choice go astray. Such a box waits (CustomMsgBox) until the
// hands are free.
//
// Every plug-in carries its own copy of this code: what one sets, every copy reads, so the
// state lives on Qt's own objects (the application, the field), never in a copy's statics.
namespace OperatorHands {

// How often a box that waits looks again.
constexpr int kRecheckMs = 100;
// A field being typed in holds the boxes back for at most this long after its last key: an
// operator whose hands rest on the keyboard, the cursor in a field, is told what waits.
constexpr int kTypingPauseMs = 3000;

// What holds the operator's hands now, for the log: null when they are free.
const char *Holding();
inline bool Busy() { return Holding() != nullptr; }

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

// A field is typed in from its first key (or input method's text) until its edit finishes
// while it keeps the focus (Return) or the focus goes elsewhere in the window (Tab, a click,
// which finish the edit too), and for no longer than kTypingPauseMs after its last key. A
// focus alone, by a click, Tab, a shortcut or the window's activation, types nothing. The
// focus going to another window or to a menu and coming back leaves the stay as it was.
//
// Watches every field of the application for that. Every library that shows widgets calls it
// as it starts (KavUi::init); every copy keeps a watch, and one of them at a time writes the
// fields' stays: the first that sees a field's event, until its library goes.
void WatchFields();

// The operator is in a field from the moment they give it the focus (a click, Tab, a
// shortcut) or type or click in it, until the focus goes elsewhere in the window (the edit
// finishing is the field's own to tell). A field that keeps what it shows while the operator
// is in it (EditCommit) goes by these; the boxes go by the stay above.
bool Enters(const QLineEdit *edit, const QEvent *event);
bool Leaves(const QEvent *event);

// The clock the stays are counted on, in milliseconds. Unset (the default) it is the machine's
// monotonic clock, which every copy of this code reads alike; a test sets its own.
using Clock = std::function<qint64()>;
void SetClock(Clock clock);
qint64 Now();

} // namespace OperatorHands

#endif // OPERATORHANDS_H
