#ifndef KAVTEST_BOXCLOSER_H
#define KAVTEST_BOXCLOSER_H

// Closes every message box that comes up as the operator does, with a real key or click
// through the window system (one a drag's loop, or anything else, takes never arrives), and
// notes how it went: the box's text, whether a drag ran when it opened, and how many tries
// it took. A box still open after the ways the closer knows is closed by code, so a test that
// fails never waits for an operator. Each plug-in carries its own copy of the box class, so
// boxes are found by class name. Its timer fires inside a box's own loop as anywhere else.

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <QVector>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace kavtest {

class BoxCloser
{
public:
    enum Way { Return, Escape, ClickOk };

    struct Box {
        QString text;
        bool duringDrag = false; // a drag ran when it opened
        bool buttonHeld = false; // a mouse button was held when it opened
        int tries = 0;           // keys or clicks it took; 0 when it had to be closed by code
        QString where;           // what `where` said when it opened
    };

    explicit BoxCloser(Way first = Return) : m_first(first)
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { Look(); });
        m_timer.start(20);
    }

    QVector<Box> boxes;
    // Whether a drag runs; unset: one of the console's drags (which mark the application).
    std::function<bool()> dragging;
    // What the test notes of each box as it opens (the page in front, say); unset: nothing.
    std::function<QString()> where;

    // Whether a box of the console is open now.
    static QWidget *OpenBox()
    {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows) {
            if (w->isVisible() && w->inherits("CustomMsgBox"))
                return w;
        }
        return nullptr;
    }

private:
    static QString TextOf(const QWidget *box)
    {
        QString text; // the box's message is its longest label (the title is short)
        const auto labels = box->findChildren<QLabel *>();
        for (const QLabel *l : labels) {
            if (l->text().size() > text.size())
                text = l->text();
        }
        return text;
    }

    void Look()
    {
        QWidget *open = OpenBox();
        if (!open) {
            m_current = nullptr;
            return;
        }
        if (open != m_current) {
            m_current = open;
            m_seen = 0;
            Box box;
            box.text = TextOf(open);
            box.duringDrag = dragging ? dragging() : qApp->property("kavDragsRunning").toInt() > 0;
            box.buttonHeld = QGuiApplication::mouseButtons() != Qt::NoButton;
            if (where)
                box.where = where();
            boxes << box;
        }
        // A box the console opened on its own takes no key or click until it has been read:
        // it is modal from then on.
        if (!open->isModal())
            return;
        // Seen once before it is answered, as an operator reads it first.
        if (m_seen++ == 0)
            return;
        Box &box = boxes.last();
        const int tried = box.tries;
        if (tried >= 3) {
            box.tries = 0;
            if (auto *dialog = qobject_cast<QDialog *>(open))
                dialog->done(0);
            else
                open->close();
            return;
        }
        ++box.tries;
        const Way way = Way((int(m_first) + tried) % 3);
        if (way == ClickOk) {
            auto *buttons = open->findChild<QDialogButtonBox *>();
            QAbstractButton *ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
            if (ok)
                QTest::mouseClick(ok, Qt::LeftButton);
            return;
        }
        QWindow *window = open->windowHandle();
        if (window)
            QTest::keyClick(window, way == Return ? Qt::Key_Return : Qt::Key_Escape);
    }

    Way m_first;
    QTimer m_timer;
    QPointer<QWidget> m_current;
    int m_seen = 0;
};

} // namespace kavtest

#endif // KAVTEST_BOXCLOSER_H
