#ifndef CONSOLEMAIN_H
#define CONSOLEMAIN_H

#include <functional>

class MainWindow;

namespace KavConsole {

// Called once the window is shown, before the event loop runs (tests and benchmarks).
using AfterShow = std::function<void(MainWindow &window)>;

// The whole program: the application, the main window centred in the primary screen's
// available area, the event loop. Returns the loop's exit code once the window is gone.
int Run(int &argc, char **argv, const AfterShow &afterShow = {});

} // namespace KavConsole

#endif // CONSOLEMAIN_H
