// The whole program in one process, on the real CommLink library: start with stub plug-ins,
// answer "Exit System?" with OK, and end cleanly (under the sanitizer build: no use of a
// plug-in's code after its library is gone, no leak, the hub's threads stopped).
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTimer>
#include <QGuiApplication>

#include <cstdio>

#include "consolemain.h"
#include "custommsgbox.h"
#include "mainwindow.h"
#include "netguard.h"
#include "stubcalllog.h"
#include "tempprogramfolder.h"

namespace {
// Totals shared by check and main. main returns 1 if any check failed, and 0 otherwise.
int failures = 0;
int checks = 0;

// Each call is counted. A failure is printed to stderr without stopping the run, so every later
// check still reports.
void check(bool ok, const char *what)
{
    ++checks;
    if (!ok) {
        ++failures;
        std::fprintf(stderr, "FAIL: %s\n", what);
    }
}
} // namespace

int main(int argc, char **argv)
{
    kavtest::requireIsolatedNetwork();
    TempProgramFolder folder;
    // Each stub library is copied into plugins/ under the second name of its pair, in a fresh
    // program folder.
    QDir().mkpath(folder.filePath(QStringLiteral("plugins")));
    const QList<QPair<const char *, const char *>> plugins{
        {STUB_R9555, "KAV_R9555.so"}, {STUB_281, "LED_281.so"}, {STUB_TARGET, "TargetPlugin.so"}};
    for (const auto &plugin : plugins)
        check(QFile::copy(QString::fromLocal8Bit(plugin.first), folder.filePath(QStringLiteral("plugins/") + plugin.second)),
              "copy a stub plug-in");

    int asked = 0;
    // Every message box gets Ok and is counted, so the test can check that the close question
    // comes up exactly once.
    CustomMsgBox::SetResponder([&asked](const CustomMsgBox &) {
        ++asked;
        return QDialogButtonBox::Ok;
    });

    QStringList calls;
    QPoint position;
    QRect available;
    // The callback gets the main window. It records where the window starts and the screen's free
    // area, reads the stub log when the window is destroyed, and closes the window after 200 ms so
    // the exit path runs.
    const int rc = KavConsole::Run(argc, argv, [&](MainWindow &window) {
        position = window.pos();
        available = QGuiApplication::primaryScreen()->availableGeometry();
        QObject::connect(&window, &QObject::destroyed, [&calls] { calls = kavtest::stubCalls(); });
        QTimer::singleShot(200, &window, [&window] { window.close(); });
    });
    // The responder holds a reference to asked, so it is cleared as soon as Run has returned.
    CustomMsgBox::SetResponder({});

    check(rc == 0, "the event loop ends with 0");
    check(asked == 1, "the close question is asked once");
    check(available.contains(position), "the window starts inside the available area");
    for (const char *name : {"R9555Plugin", "281Plugin", "TargetPlugin"})
        check(calls.contains(QString::fromLatin1(name) + QStringLiteral(":destroyed")), "every plug-in is unloaded");
    // indexOf gives -1 for a missing entry. The dialog's entry must therefore be present and come
    // earlier than the library's destroyed entry, and a missing library entry fails the order
    // test.
    check(calls.indexOf(QStringLiteral("TargetPlugin:dialog destroyed")) >= 0
              && calls.indexOf(QStringLiteral("TargetPlugin:dialog destroyed"))
                     < calls.indexOf(QStringLiteral("TargetPlugin:destroyed")),
          "plug-in widgets go before their library");
    // Closing the program writes language 0 and the default plug-in set.
    check(folder.read(QStringLiteral("config.ini")) == "lanType=0\nplugSet=R9555Plugin\n", "config.ini written");

    std::printf("%d passed, %d failed\n", checks - failures, failures);
    return failures ? 1 : 0;
}
