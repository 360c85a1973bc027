#pragma once

// What the console's end-to-end programs share: the program folder they run from, the
// console run with a driver, the console's own log, the fake processor's log, and a driver's
// checks and waits. Header-only, for programs that link host_core and Qt5::Widgets.

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLoggingCategory>
#include <QPluginLoader>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>

#include <unistd.h>

#include "consoleinterface.h"
#include "consolemain.h"
#include "custommsgbox.h"
#include "eventually.h"
#include "mainwindow.h"
#include "pluginmanager.h"
#include "processorlog.h"

namespace kavtest {

inline qint64 monotonicMs()
{
    return monotonicUs() / 1000;
}

// The frames of one direction and command in the fake processor's log.
inline QVector<LoggedFrame> processorFrames(bool received, int command)
{
    QVector<LoggedFrame> out;
    for (const LoggedFrame &f : readProcessorLog(netnsFile(QStringLiteral("processor.log")))) {
        if (f.received == received && f.command() == command)
            out << f;
    }
    return out;
}

// The parameters of the first frame of one direction and command that `match` accepts; empty
// when there is none.
inline QByteArray firstProcessorFrame(bool received, int command,
                                      const std::function<bool(const QByteArray &)> &match)
{
    for (const LoggedFrame &f : processorFrames(received, command)) {
        if (match(f.params()))
            return f.params();
    }
    return QByteArray();
}

// Whether the processor acknowledged `command` (0x0400 naming it) at or after `sinceUs`.
inline bool acknowledged(int command, qint64 sinceUs)
{
    constexpr int kAck = 0x0400;
    for (const LoggedFrame &a : processorFrames(false, kAck)) {
        const QByteArray p = a.params();
        if (a.us >= sinceUs && p.size() >= 3 && (quint8(p[1]) | quint8(p[2]) << 8) == command)
            return true;
    }
    return false;
}

// The plug-in the console loaded under a metadata name, or null.
inline ConsoleInterface *pluginNamed(const QString &name)
{
    const QList<QPluginLoader *> loaders = pluginManager::instance()->allPlugins();
    const QList<QVariant> names = pluginManager::instance()->allPluginNames();
    for (int i = 0; i < loaders.size() && i < names.size(); ++i) {
        if (names.at(i).toString() == name)
            return qobject_cast<ConsoleInterface *>(loaders.at(i)->instance());
    }
    return nullptr;
}

// The console's own log lines (categories "kav.*"), as written.
struct ConsoleLogLine {
    qint64 us;
    QString text;
};

inline QVector<ConsoleLogLine> &consoleLog()
{
    static QVector<ConsoleLogLine> lines;
    return lines;
}

inline QtMessageHandler &previousMessageHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void keepConsoleLogLine(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    if (context.category && QByteArray(context.category).startsWith("kav."))
        consoleLog() << ConsoleLogLine{monotonicUs(), msg};
    previousMessageHandler()(type, context, msg);
}

// Turns the console's debug lines on and keeps them in consoleLog().
inline void keepConsoleLog()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kav.*.debug=true"));
    previousMessageHandler() = qInstallMessageHandler(keepConsoleLogLine);
}

inline bool logged(const QString &text)
{
    for (const ConsoleLogLine &l : qAsConst(consoleLog())) {
        if (l.text == text)
            return true;
    }
    return false;
}

// Answers every message box that comes up, the host's and the plug-ins' alike: each plug-in
// carries its own copy of the box class, out of reach of CustomMsgBox::SetResponder, and a
// box's exec() runs an event loop of its own that a driver's wait never gets back from. A
// timer, which fires inside that loop too, clicks `answer` (Ok where the box has no such
// button) and keeps the box's text in `asked`, first handing it to `onBox` when one is given.
class BoxAnswerer
{
public:
    explicit BoxAnswerer(std::function<void(const QString &text)> onBox = nullptr) : m_onBox(std::move(onBox))
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { answerOpenBoxes(); });
        m_timer.start(30);
    }

    QDialogButtonBox::StandardButton answer = QDialogButtonBox::Ok;
    QStringList asked;

private:
    void answerOpenBoxes()
    {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows) {
            if (!w->isVisible() || !w->inherits("CustomMsgBox"))
                continue;
            auto *buttons = w->findChild<QDialogButtonBox *>();
            QAbstractButton *b = buttons ? buttons->button(answer) : nullptr;
            if (!b && buttons)
                b = buttons->button(QDialogButtonBox::Ok);
            // The box's message is its longest label (the title is short).
            QString text;
            const auto labels = w->findChildren<QLabel *>();
            for (const QLabel *l : labels) {
                if (l->text().size() > text.size())
                    text = l->text();
            }
            asked << text;
            if (m_onBox)
                m_onBox(text);
            if (b)
                b->click();
            else
                w->close();
        }
    }

    QTimer m_timer;
    std::function<void(const QString &)> m_onBox;
};

// A driver's checks: each prints PASS or FAIL with its text and a failure is counted.
class E2eChecks
{
public:
    // With `closeStrayBoxes`, a message box that pops up is a failure that names its text,
    // and the box is answered, so nothing waits for an operator.
    explicit E2eChecks(bool closeStrayBoxes = false)
    {
        if (closeStrayBoxes) {
            m_strayBoxes = std::make_unique<BoxAnswerer>([this](const QString &text) {
                check(false, QStringLiteral("no message box expected, got: ") + text);
            });
        }
    }

    int failures = 0;

protected:
    void check(bool ok, const QString &what)
    {
        std::fprintf(stderr, "%s: %s\n", ok ? "PASS" : "FAIL", qPrintable(what));
        if (!ok)
            ++failures;
    }
    // Lets the console run until `done` holds or `ms` have passed.
    bool waitFor(const std::function<bool()> &done, int ms = kEventuallyMs)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > ms)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

private:
    std::unique_ptr<BoxAnswerer> m_strayBoxes;
};

// Runs the console program; once its window is up, `drive` runs and its failure count is
// stored in `failures`, and the console ends. Every message box of the host is answered Ok.
inline int runConsole(int &argc, char **argv, const std::function<int(MainWindow &)> &drive, int &failures)
{
    return KavConsole::Run(argc, argv, [&drive, &failures](MainWindow &window) {
        CustomMsgBox::SetResponder([](const CustomMsgBox &) { return QDialogButtonBox::Ok; });
        failures = drive(window);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    });
}

inline bool copyInto(const QString &from, const QString &folder)
{
    return QFile::copy(from, folder + QLatin1Char('/') + QFileInfo(from).fileName());
}

// Copies the plug-in libraries at `paths` into `folder`/plugins.
inline bool installPlugins(const QString &folder, std::initializer_list<const char *> paths)
{
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("plugins")))
        return false;
    for (const char *path : paths) {
        if (!copyInto(QString::fromLocal8Bit(path), dir.filePath(QStringLiteral("plugins")))) {
            std::fprintf(stderr, "cannot copy %s\n", path);
            return false;
        }
    }
    return true;
}

// Lays out a program folder as the console ships (the program as `programName`, plugins/,
// Language/ with the .qm files of `languageDir`, config.ini holding `config`) inside the run's
// scratch folder, which netns2.sh removes, and runs this program again from there with the
// one argument `flag`. Every library keeps its own copy of the program-folder resolver, so
// only a program that really lives in its folder has the plug-ins read that folder too. The
// process stays the same (exec), so the harness's pid is still the console's. Returns only
// on failure.
inline int relaunchInProgramFolder(const QString &programName, std::initializer_list<const char *> plugins,
                                   const QString &languageDir, const QByteArray &config, const char *flag)
{
    if (qEnvironmentVariableIsEmpty("KAV_NETNS_TMP")) {
        std::fprintf(stderr, "run under tests/support/netns2.sh\n");
        return 1;
    }
    const QString folder = netnsFile(QStringLiteral("console"));
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("plugins")) || !dir.mkpath(QStringLiteral("Language")))
        return 1;
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const QString program = dir.filePath(programName);
    if (self.isEmpty() || !QFile::copy(self, program))
        return 1;
    if (!installPlugins(folder, plugins))
        return 1;
    const QDir languages(languageDir);
    for (const QString &qm : languages.entryList({QStringLiteral("*.qm")}, QDir::Files))
        copyInto(languages.filePath(qm), dir.filePath(QStringLiteral("Language")));
    QFile configFile(dir.filePath(QStringLiteral("config.ini")));
    if (!configFile.open(QIODevice::WriteOnly) || configFile.write(config) <= 0)
        return 1;
    configFile.close();

    const QByteArray path = QFile::encodeName(program);
    char *const args[] = {const_cast<char *>(path.constData()), const_cast<char *>(flag), nullptr};
    execv(path.constData(), args);
    std::perror("execv");
    return 1;
}

} // namespace kavtest
