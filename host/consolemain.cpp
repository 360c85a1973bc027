#include "consolemain.h"

#include <QApplication>
#include <QFontDatabase>
#include <QScreen>

#include <thread>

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
    // The first text measured waits for the font database to read the system's font list, a
    // large share of the start. The database guards itself with a lock: a worker reads the
    // list while the window loads and builds its plug-ins, and the first text finds it read.
    std::thread fontList([] { QFontDatabase fonts; });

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
    fontList.join();
    return exitCode;
}

} // namespace KavConsole
