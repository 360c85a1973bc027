// A bare Qt Widgets program: one empty window, with the application attributes the console
// sets, so that both load the same graphics stack. Usage: bench_bare_app start|idle
#include <QApplication>
#include <QWidget>

#include <cstring>

#include "appattributes.h"
#include "shownreport.h"

int main(int argc, char **argv)
{
    const bool quitAfter = argc > 1 && std::strcmp(argv[1], "start") == 0;
    int qtArgc = 1;
    KavConsole::SetApplicationAttributes();
    QApplication app(qtArgc, argv);
    QWidget window;
    window.show();
    reportWhenShown(window, quitAfter);
    return app.exec();
}
