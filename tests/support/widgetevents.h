#ifndef KAVTEST_WIDGETEVENTS_H
#define KAVTEST_WIDGETEVENTS_H

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace kavtest {

// Replaces a field's text as the operator does: its text is selected and deleted, and `text`
// is typed key by key, so the field's validator and length limit apply; Return finishes the
// edit unless `finish` is false. The keyboard focus is left where it was: a test that moves it
// does so itself.
inline void typeInto(QLineEdit *edit, const QString &text, bool finish = true)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    if (finish)
        QTest::keyClick(edit, Qt::Key_Return);
}

// Mouse events with an explicit global position, for widgets that move or resize their
// window (QTest's helpers derive the global position from the widget, which moves under them).

// A key as a keyboard's goes: to the window that has the keyboard, if any.
inline void keyToTheKeyboard(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (QWindow *keys = QGuiApplication::focusWindow())
        QTest::keyClick(keys, key, modifiers);
}

// Replaces the focused field's number as the operator does: all of it selected (Ctrl+A), the
// digits, and Return unless `finish` is false. Each key goes to `keys`, or where it is null, to
// whichever window has the keyboard as that key is pressed.
inline void typeNumber(int value, bool finish = true, QWindow *keys = nullptr)
{
    const auto press = [keys](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        if (keys)
            QTest::keyClick(keys, key, modifiers);
        else
            keyToTheKeyboard(key, modifiers);
    };
    press(Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : QString::number(value))
        press(Qt::Key(c.unicode()));
    if (finish)
        press(Qt::Key_Return);
}

inline bool sendMouse(QWidget *w, QEvent::Type type, const QPoint &local, const QPoint &global,
                      Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(local), QPointF(local), QPointF(global), button, buttons,
                  Qt::NoModifier);
    return QApplication::sendEvent(w, &e);
}

inline void press(QWidget *w, const QPoint &local, Qt::MouseButton b = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonPress, local, w->mapToGlobal(local), b, b);
}

inline void move(QWidget *w, const QPoint &local, Qt::MouseButtons held = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, held);
}

inline void release(QWidget *w, const QPoint &local, Qt::MouseButton b = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonRelease, local, w->mapToGlobal(local), b, Qt::NoButton);
}

inline void doubleClick(QWidget *w, const QPoint &local, Qt::MouseButton b = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonDblClick, local, w->mapToGlobal(local), b, b);
}

// The operator presses `from` (a widget in `window`) at `at`, moves the pointer by `by` on the
// screen in `steps` even steps with the button held and lets go there, all through the window
// system: each event goes to the widget under the pointer and up its parents as the
// operator's do. A window the drag moves moves under the pointer, not with it.
inline void dragThroughWindow(QWidget *window, QWidget *from, QPoint at, QPoint by,
                              int steps = 4)
{
    QWindow *handle = window->windowHandle();
    const QPoint start = from->mapTo(window, at);
    const QPoint placed = window->pos();
    const auto local = [&](QPoint onScreen) { return onScreen - (window->pos() - placed); };
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(handle, local(start + by * i / steps));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, local(start + by));
}

} // namespace kavtest

#endif // KAVTEST_WIDGETEVENTS_H
