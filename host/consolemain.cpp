#include "consolemain.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPixmapCache>
#include <QScreen>

#include <thread>

#include "appattributes.h"
#include "hostlog.h"
#include "kavui.h"
#include "mainwindow.h"
#include "windowplacement.h"

namespace KavConsole {

namespace {
constexpr int kPixmapCacheKiB = 2048;
} // namespace

int Run(int &argc, char **argv, const AfterShow &afterShow)
{
    SetApplicationAttributes();
    QApplication app(argc, argv);
    KavUi::init();
    // A graphics effect puts each source it renders into the pixmap cache, where a widget's
    // effect never looks for it again: the framed windows' drop shadow, which renders its
    // window-sized source each time it makes the shadow again (a new size, a new style), kept
    // such a pixmap (5.5 MiB for the main window) resident for nothing. A pixmap larger than
    // the limit is not kept; the styles' small ones still are.
    QPixmapCache::setCacheLimit(kPixmapCacheKiB);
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
