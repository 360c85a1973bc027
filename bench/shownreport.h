#ifndef BENCH_SHOWNREPORT_H
#define BENCH_SHOWNREPORT_H

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

// Prints "shown" on stdout once the window is exposed (the benchmark driver times the line),
// then quits the program (quitAfter) or leaves it idle.
inline void reportWhenShown(QWidget &window, bool quitAfter)
{
    auto *poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [poll, &window, quitAfter] {
        if (!window.windowHandle() || !window.windowHandle()->isExposed())
            return;
        poll->stop();
        std::printf("shown\n");
        std::fflush(stdout);
        if (quitAfter)
            QCoreApplication::quit();
    });
    poll->start(1);
}

#endif // BENCH_SHOWNREPORT_H
