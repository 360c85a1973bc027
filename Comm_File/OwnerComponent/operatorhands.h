#ifndef OPERATORHANDS_H
#define OPERATORHANDS_H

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

// The operator is in a field, typing in it, from the moment they give it the focus (a click,
// Tab, a shortcut) or type or click in it, until the focus goes elsewhere in the window or the
// edit finishes while the field keeps the focus (Return). The focus going to another window or
// to a menu, and coming back, leaves the stay as it was: the field keeps its selection and
// the keys that follow go where the operator put them.
//
// Watches every field of the application for that and writes each field's word on it (below).
// Every library that shows widgets calls it as it starts (KavUi::init); once is enough.
void WatchFields();
// The rule, for the fields that keep their stay themselves (EditCommit): an event that puts the
// operator in `edit`, and one that takes them out of it (the focus gone elsewhere in the
// window; the edit finishing is the field's own to tell).
bool Enters(const QLineEdit *edit, const QEvent *event);
bool Leaves(const QEvent *event);
// A field's word on whether the operator is typing in it; a field with no word is not.
void SetTyping(QLineEdit *edit, bool typing);

} // namespace OperatorHands

#endif // OPERATORHANDS_H
