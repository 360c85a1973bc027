#include "consolemain.h"

#include <QApplication>
#include <QScreen>

#include "hostlog.h"
#include "kavui.h"
#include "mainwindow.h"
#include "windowplacement.h"

namespace KavConsole {

int Run(int &argc, char **argv, const AfterShow &afterShow)
{
    // No page of the console or its plug-ins draws with OpenGL: plain raster windows spare
    // loading the GL driver (a large share of the start-up and of the resident memory) before
    // the first show.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication app(argc, argv);
    KavUi::init();

    QRect available;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        available = screen->availableGeometry();
    qCDebug(lcHost) << available;
    qCDebug(lcHost) << available.width() << available.height();

    int exitCode = 0;
    {
        MainWindow window;
        if (available.isValid())
            window.move(CentredWindowPosition(available, window.size()));
        window.show();
        if (afterShow)
            afterShow(window);
        exitCode = app.exec();
    }
    return exitCode;
}

} // namespace KavConsole
