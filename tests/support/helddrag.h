#ifndef KAVTEST_HELDDRAG_H
#define KAVTEST_HELDDRAG_H

// A drag as the platform runs it, for tests that drag through a page's own widgets. QDrag::exec
// cannot be driven here: on the offscreen platform it returns at once, under X11 only a real
// pointer moves it. Installed as the application's drag runner (DragPayload::setRunner, which
// reaches a plug-in loaded as a library of its own too), this does what Qt's own drag does
// (QBasicDrag, under both X11's drag and the simple one): a loop of its own that takes every
// key and mouse event, follows the pointer and, when the button goes up, drops on the target
// and ends; Escape cancels. The drag is the platform's, as X11's is: freed once the drop is
// done, from whatever loop runs then.
//
// The hand: `hold` is asked every few milliseconds from inside the drag's loop, or from a loop
// opened inside it; while it says true the button stays down, then it goes up where it is, as a
// real release through the window system. The press and the move that start the drag are the
// test's own, through the window too (QTest::mousePress/mouseMove on the QWindow), so the
// page's widgets see them as they see the operator's.

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>

#include "boxcloser.h"
#include "dragpayload.h"
#include "eventually.h"
#include "operatorhands.h"

namespace kavtest {

class HeldDrag : public QObject
{
public:
    // Drops on `target` at its point `at`; the button goes up at `releaseAt` of `window`.
    HeldDrag(QWindow *window, QPoint releaseAt, QWidget *target, QPoint at)
        : m_window(window), m_releaseAt(releaseAt), m_target(target), m_at(at)
    {
        DragPayload::setRunner([this](QDrag &drag, Qt::DropActions) { return Run(drag); });
    }
    ~HeldDrag() override { DragPayload::setRunner({}); }

    std::function<bool()> hold;

    bool ran() const { return m_ran; }
    bool running() const { return m_loop != nullptr; }
    bool dropped() const { return m_dropped; }
    // Keys and clicks the drag took from the windows while it ran.
    int taken() const { return m_taken; }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (!m_loop)
            return false;
        switch (e->type()) {
        case QEvent::ShortcutOverride:
            e->accept();
            return true;
        case QEvent::KeyPress:
            ++m_taken;
            if (static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape)
                End(false);
            return true;
        case QEvent::KeyRelease:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            ++m_taken;
            return true;
        case QEvent::MouseButtonRelease:
            End(true);
            return true;
        default:
            return false;
        }
    }

private:
    Qt::DropAction Run(QDrag &drag)
    {
        m_ran = true;
        m_drag = &drag;
        m_result = Qt::IgnoreAction;
        QEventLoop loop;
        m_loop = &loop;
        qApp->installEventFilter(this);
        QTimer hand;
        QObject::connect(&hand, &QTimer::timeout, &hand, [this] {
            if (m_loop && !m_released && !(hold && hold())) {
                m_released = true;
                QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, m_releaseAt);
            }
        });
        hand.start(5);
        loop.exec();
        qApp->removeEventFilter(this);
        return m_result;
    }

    // The button went up (a drop) or Escape was pressed (none).
    void End(bool drop)
    {
        if (drop && m_target && m_drag) {
            QMimeData *mime = m_drag->mimeData();
            QDragEnterEvent enter(m_at, Qt::LinkAction, mime, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(m_target, &enter);
            QDropEvent dropEvent(QPointF(m_at), Qt::LinkAction, mime, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(m_target, &dropEvent);
            m_dropped = dropEvent.isAccepted();
            m_result = m_dropped ? dropEvent.dropAction() : Qt::IgnoreAction;
        }
        // The platform frees its drag once the drop is done: the word comes through the event
        // queue, and the deletion runs in whatever loop is running then.
        if (m_drag)
            QMetaObject::invokeMethod(m_drag, "deleteLater", Qt::QueuedConnection);
        m_drag = nullptr;
        QEventLoop *loop = m_loop;
        m_loop = nullptr;
        loop->exit();
    }

    QPointer<QWindow> m_window;
    QPoint m_releaseAt;
    QPointer<QWidget> m_target;
    QPoint m_at;
    QDrag *m_drag = nullptr;
    QEventLoop *m_loop = nullptr;
    bool m_ran = false;
    bool m_released = false;
    bool m_dropped = false;
    int m_taken = 0;
    Qt::DropAction m_result = Qt::IgnoreAction;
};

// What a drag through a page's widgets met: whether it ran and dropped, and the message boxes
// that came, closed as the operator closes them.
struct DragReport {
    bool ran = false;
    bool dropped = false;
    QVector<BoxCloser::Box> boxes;
};

// Lets the application run until `done` holds, at most the house time.
inline bool runUntil(const std::function<bool()> &done)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > kEventuallyMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The operator presses `from` (a widget in `window`) at `at` and drags it: once the drag runs
// (its first step beyond the drag distance), `tell` tells the operator something, through the
// page's own road, and the button is held on for several of the message box kit's looks, or
// until a box opens, then goes up over `to` at `dropAt`. With `qdrag` false the press is one
// of the canvas's own drags (a cell moved), which runs no drag loop: the button is held the
// same way. Waits until the boxes that come are closed.
inline DragReport dragWhileTold(QWidget *window, QWidget *from, QPoint at, QWidget *to,
                                QPoint dropAt, const std::function<void()> &tell,
                                bool qdrag = true)
{
    DragReport report;
    QWindow *w = window->windowHandle();
    const QPoint press = from->mapTo(window, at);
    const QPoint release = to->mapTo(window, dropAt);
    const QPoint step = press + QPoint(QApplication::startDragDistance() + 4, 0);
    HeldDrag held(w, release, to, dropAt);
    BoxCloser closer;
    closer.dragging = [&held] { return held.running(); };
    QElapsedTimer told;
    // Told once the button is down and moving; held for a few of the kit's looks at the hands.
    auto hold = [&]() {
        if (!told.isValid()) {
            tell();
            told.start();
            return true;
        }
        return !BoxCloser::OpenBox() && told.elapsed() < 4 * OperatorHands::kRecheckMs;
    };
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, press);
    if (qdrag) {
        held.hold = hold;
        QTest::mouseMove(w, step);
    } else {
        QTest::mouseMove(w, step);
        while (hold())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QTest::mouseMove(w, release);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, release);
    }
    report.ran = held.ran();
    report.dropped = held.dropped();
    runUntil([&closer] { return !closer.boxes.isEmpty() && !BoxCloser::OpenBox(); });
    report.boxes = closer.boxes;
    return report;
}

} // namespace kavtest

#endif // KAVTEST_HELDDRAG_H
