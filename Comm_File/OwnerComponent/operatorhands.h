#ifndef OPERATORHANDS_H
#define OPERATORHANDS_H

class QLineEdit;

// What the operator's hands are on, as far as a message box is concerned. A modal box opened
// while a mouse button is held, a drag runs, a menu or another modal window is open, or a field
// is being typed in takes what the hands do next: a drag's own loop takes every key and click,
// so the box cannot be closed, and the release, the keys or the menu's choice go astray. Such a
// box waits (CustomMsgBox) until the hands are free.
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

// A field's own word on whether the operator is typing in it. A focused field that never said
// is taken as being typed in while it has the focus.
void SetTyping(QLineEdit *edit, bool typing);

} // namespace OperatorHands

#endif // OPERATORHANDS_H
