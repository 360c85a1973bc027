#ifndef BENCH_SHOWNREPORT_H
#define BENCH_SHOWNREPORT_H

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstring>

// What a benchmark program does once its window is shown.
enum class AfterShown {
    Quit,      // timing a start: quit at once
    Idle,      // stay idle
    IdleField, // stay idle with a text field focused, its cursor blinking
};

inline AfterShown afterShownMode(const char *arg)
{
    if (std::strcmp(arg, "start") == 0)
        return AfterShown::Quit;
    return std::strcmp(arg, "idle-field") == 0 ? AfterShown::IdleField : AfterShown::Idle;
}

// The first text field the operator could type in: shown, enabled and writable.
inline QLineEdit *firstTypableField(QWidget &window)
{
    const QList<QLineEdit *> fields = window.findChildren<QLineEdit *>();
    for (QLineEdit *field : fields) {
        if (field->isVisible() && field->isEnabled() && !field->isReadOnly())
            return field;
    }
    return nullptr;
}

// Prints "shown" on stdout once the window is exposed (the benchmark driver times the line),
// then quits the program or leaves it idle. With a field to focus, the window is activated
// first and "shown" waits until the field has the keyboard, preceded by a line naming it.
inline void reportWhenShown(QWidget &window, AfterShown mode)
{
    auto *poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [poll, &window, mode] {
        if (!window.windowHandle() || !window.windowHandle()->isExposed())
            return;
        if (mode == AfterShown::IdleField) {
            QLineEdit *field = firstTypableField(window);
            if (!field)
                return;
            if (!field->hasFocus()) {
                window.activateWindow();
                field->setFocus(Qt::OtherFocusReason);
                return;
            }
            // A field that loses the keyboard stops blinking: the driver is told.
            QObject::connect(qApp, &QApplication::focusChanged, field, [field](QWidget *, QWidget *now) {
                if (now != field) {
                    std::printf("focus lost\n");
                    std::fflush(stdout);
                }
            });
            const QRect where(field->mapTo(&window, QPoint(0, 0)), field->size());
            std::printf("field %s \"%s\" at %d,%d %dx%d\n", field->metaObject()->className(),
                        qPrintable(field->objectName()), where.x(), where.y(), where.width(),
                        where.height());
        }
        poll->stop();
        std::printf("shown\n");
        std::fflush(stdout);
        if (mode == AfterShown::Quit)
            QApplication::quit();
    });
    poll->start(1);
}

#endif // BENCH_SHOWNREPORT_H
