// The console as the program runs it (same start-up code), reporting when its window is
// shown. Usage: bench_console_app <program folder> start|idle|idle-field
#include <QLoggingCategory>

#include "consolemain.h"
#include "mainwindow.h"
#include "programfolder.h"
#include "shownreport.h"

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    ProgramFolder::setOverride(QString::fromLocal8Bit(argv[1]));
    const AfterShown mode = afterShownMode(argv[2]);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    qSetMessagePattern(QString());
    int qtArgc = 1;
    return KavConsole::Run(qtArgc, argv, [mode](MainWindow &window) {
        reportWhenShown(window, mode);
    });
}
