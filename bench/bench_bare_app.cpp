// A bare Qt Widgets program: one empty window (with one text field for idle-field), with the
// application attributes the console sets, so that both load the same graphics stack.
// Usage: bench_bare_app start|idle|idle-field
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include "appattributes.h"
#include "shownreport.h"

int main(int argc, char **argv)
{
    const AfterShown mode = afterShownMode(argc > 1 ? argv[1] : "idle");
    int qtArgc = 1;
    KavConsole::SetApplicationAttributes();
    QApplication app(qtArgc, argv);
    QWidget window;
    if (mode == AfterShown::IdleField)
        (new QLineEdit(&window))->move(20, 20);
    window.show();
    reportWhenShown(window, mode);
    return app.exec();
}
