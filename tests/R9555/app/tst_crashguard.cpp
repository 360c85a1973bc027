#include <QtTest>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Each case runs crashguard_child, which installs the crash guard in a program folder of the
// test's own and crashes; the test then reads what the guard left behind.
namespace {

// The sanitizers' own handlers of these signals would end the child before the guard's
// handler passes the signal on; the child is meant to die of the signal itself. Nor may the
// sanitizer give the threads an alternate signal stack: the guard has to bring its own.
const char kChildAsanOptions[] =
    "detect_leaks=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:"
    "handle_abort=0:allow_user_segv_handler=1:use_sigaltstack=0";
// A fixed zone with a half-hour offset, so the dump names show the local-time arithmetic.
const char kChildZone[] = "KAV-5:30";
// POSIX zone strings count west of UTC as positive, so "KAV-5:30" puts the child's local time 5 h
// 30 min ahead of UTC: 5*3600 + 30*60 = 19800 seconds.
constexpr qint64 kChildZoneOffset = 5 * 3600 + 30 * 60;
// Has to equal the child's constant of the same name, the exit code of its previous handler.
constexpr int kPreviousHandlerExit = 42;

// Group 1 captures the fixed-width stamp; group 2 captures an optional "_N" suffix and stays empty
// when the plain name was free.
const QRegularExpression kDumpName(QStringLiteral(
    "^KavCrashFile_(\\d{4}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{2})(_\\d+)?\\.dmp$"));

// The stand-in report program: it notes how many arguments it was given.
const QByteArray kReportScript = "#!/bin/sh\necho \"$#\" > \"${0%/*}/report-started\"\n";

// finished stays false when the FIFO cannot be made or opened, the child does not start, or it
// outlives the 60-second wait. On a crash the tests expect exitCode to hold the signal number.
struct ChildRun
{
    bool finished = false;
    QProcess::ExitStatus status = QProcess::NormalExit;
    int exitCode = -1;
    qint64 pid = 0;
    QByteArray errors;
    QDateTime startedLocal;  // the child's local time, whole seconds
    QDateTime finishedLocal;
};

// Gets the child's local time without changing this process's zone: UTC plus the fixed offset,
// with milliseconds cut to a whole second as in the dump stamp. For example 06:59:59.900 UTC gives
// 12:29:59.
QDateTime ChildLocalNow()
{
    const QDateTime utc = QDateTime::currentDateTimeUtc();
    const QDateTime local = utc.addSecs(kChildZoneOffset);
    return local.addMSecs(-local.time().msec());
}

// The stamp format of the dump names; its fields are zero-padded and fixed-width, so stamps
// compare as text in the same order as in time.
QString DumpStamp(const QDateTime &childLocal)
{
    return childLocal.toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss"));
}

} // namespace

class TestCrashGuard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void crashLeavesDumpAndStartsReport_data();
    void crashLeavesDumpAndStartsReport();
    void guardSetup_data();
    void guardSetup();
    void reportProgramOnlyFromProgramFolder_data();
    void reportProgramOnlyFromProgramFolder();
    void reportStartsWhenNoDumpCanBeWritten();
    void takenNameGetsNextSuffix_data();
    void takenNameGetsNextSuffix();
    void twoCrashesLeaveTwoDumps();

private:
    QString programFolder() const { return m_work->filePath(QStringLiteral("program")); }
    QString crashFolder() const { return programFolder() + QStringLiteral("/CrashFile"); }
    QString reportMarker() const { return programFolder() + QStringLiteral("/report-started"); }
    // Hidden files are counted too, so a dump under a dot-name would still show up.
    QStringList dumps() const
    {
        return QDir(crashFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    bool placeReportProgram(const QString &folder, QFile::Permissions permissions) const;
    ChildRun runChild(const QString &crash, const QStringList &setup = {},
                      const QString &searchPath = QString());

    std::unique_ptr<QTemporaryDir> m_work;
    int m_runs = 0;
};

// A failed open or a short write returns false before any permissions are set, so a case that
// needs the program fails at its QVERIFY.
bool TestCrashGuard::placeReportProgram(const QString &folder, QFile::Permissions permissions) const
{
    QFile script(folder + QStringLiteral("/ErrorReport"));
    if (!script.open(QIODevice::WriteOnly) || script.write(kReportScript) != kReportScript.size())
        return false;
    script.close();
    return script.setPermissions(permissions);
}

// Runs the child and returns once the child and everything it started have ended: the child's
// standard output is a FIFO that the report program inherits, so its end of file comes only
// when no process holds it any more. Only then is the absence of the report's marker final.
ChildRun TestCrashGuard::runChild(const QString &crash, const QStringList &setup,
                                  const QString &searchPath)
{
    ChildRun run;
    // A new FIFO path per run: twoCrashesLeaveTwoDumps runs the child twice in one case, and
    // mkfifo fails on a path that exists.
    const QString fifo = m_work->filePath(QStringLiteral("out%1.fifo").arg(++m_runs));
    if (mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
        return run;
    // Non-blocking, because a blocking open of a FIFO for reading waits for a writer and the child
    // is not started yet; with this end open, the child's open for writing does not wait either.
    const int readEnd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    if (readEnd < 0)
        return run;

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ASAN_OPTIONS"), QString::fromLatin1(kChildAsanOptions));
    env.insert(QStringLiteral("TZ"), QString::fromLatin1(kChildZone));
    if (!searchPath.isEmpty())
        env.insert(QStringLiteral("PATH"), searchPath + QLatin1Char(':') + env.value("PATH"));
    child.setProcessEnvironment(env);
    child.setStandardOutputFile(fifo);
    child.setProgram(QStringLiteral(KAV_CRASH_CHILD));
    child.setArguments(QStringList{programFolder(), crash} + setup);

    // Taken before start and after finish, these two bracket the second in which the guard can
    // stamp the dump.
    run.startedLocal = ChildLocalNow();
    child.start();
    if (child.waitForStarted()) {
        run.pid = child.processId();
        // On a timeout finished stays false and the drain below is skipped, since a running child
        // still holds the FIFO open and the read would not end.
        run.finished = child.waitForFinished(60000);
    }
    run.finishedLocal = ChildLocalNow();
    run.status = child.exitStatus();
    run.exitCode = child.exitCode();
    run.errors = child.readAllStandardError();

    // Back to blocking, so each read waits until data comes or every writer, the child and
    // anything it started, has closed the FIFO; n == 0 is that end of file. EINTR retries.
    fcntl(readEnd, F_SETFL, fcntl(readEnd, F_GETFL) & ~O_NONBLOCK);
    char sink[256];
    while (run.finished) {
        const ssize_t n = ::read(readEnd, sink, sizeof sink);
        if (n == 0 || (n < 0 && errno != EINTR))
            break;
    }
    ::close(readEnd);
    return run;
}

void TestCrashGuard::init()
{
    // Assigning a new QTemporaryDir destroys the previous one, and with it the previous case's
    // files.
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
    QVERIFY(QDir().mkpath(programFolder()));
}

// origin is what the dump must say about where the signal came from: abort names the sending pid,
// the hardware faults an address. Only the two segv rows expect the exact address 0x40 the child
// writes to; the others check just the 0x prefix.
void TestCrashGuard::crashLeavesDumpAndStartsReport_data()
{
    QTest::addColumn<QString>("crash");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QByteArray>("signalLine");
    QTest::addColumn<QByteArray>("origin");   // "%pid" stands for the child's pid
    QTest::addColumn<bool>("otherThread");

    QTest::newRow("null-page write") << "segv" << SIGSEGV << QByteArray("signal: 11 SIGSEGV")
                                     << QByteArray("fault address: 0x40\n") << false;
    QTest::newRow("abort") << "abort" << SIGABRT << QByteArray("signal: 6 SIGABRT")
                           << QByteArray("sent by pid: %pid\n") << false;
    QTest::newRow("division by zero") << "fpe" << SIGFPE << QByteArray("signal: 8 SIGFPE")
                                      << QByteArray("fault address: 0x") << false;
    QTest::newRow("read past a mapped file") << "bus" << SIGBUS << QByteArray("signal: 7 SIGBUS")
                                             << QByteArray("fault address: 0x") << false;
    QTest::newRow("undefined instruction") << "ill" << SIGILL << QByteArray("signal: 4 SIGILL")
                                           << QByteArray("fault address: 0x") << false;
    QTest::newRow("stack overflow") << "overflow" << SIGSEGV << QByteArray("signal: 11 SIGSEGV")
                                    << QByteArray("fault address: 0x") << false;
    QTest::newRow("fault on another thread") << "thread" << SIGSEGV
                                             << QByteArray("signal: 11 SIGSEGV")
                                             << QByteArray("fault address: 0x40\n") << true;
}

void TestCrashGuard::crashLeavesDumpAndStartsReport()
{
    QFETCH(QString, crash);
    QFETCH(int, signal);
    QFETCH(QByteArray, signalLine);
    QFETCH(QByteArray, origin);
    QFETCH(bool, otherThread);
    QVERIFY(placeReportProgram(programFolder(), QFile::ReadOwner | QFile::WriteOwner
                                                    | QFile::ExeOwner));

    const ChildRun run = runChild(crash);
    QVERIFY2(run.finished, run.errors.constData());
    // The child must die of the signal itself, so QProcess reports CrashExit with the signal
    // number, e.g. 11 for segv.
    QCOMPARE(run.status, QProcess::CrashExit);
    QCOMPARE(run.exitCode, signal);

    const QStringList names = dumps();
    QCOMPARE(names.size(), 1);
    const QRegularExpressionMatch match = kDumpName.match(names.first());
    QVERIFY2(match.hasMatch(), qPrintable(names.first()));
    // The crash folder started empty, so the plain name was free and no suffix may be added.
    QVERIFY(match.captured(2).isEmpty());
    const QDateTime stamp = QDateTime::fromString(match.captured(1),
                                                  QStringLiteral("yyyy_MM_dd_hh_mm_ss"));
    QVERIFY(stamp.isValid());
    // The child's local time: the fixed-width stamps compare as text.
    QVERIFY2(DumpStamp(run.startedLocal) <= match.captured(1)
                 && match.captured(1) <= DumpStamp(run.finishedLocal),
             qPrintable(match.captured(1) + QStringLiteral(" not in ")
                        + DumpStamp(run.startedLocal) + QStringLiteral("..")
                        + DumpStamp(run.finishedLocal)));

    QFile file(crashFolder() + QLatin1Char('/') + names.first());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    const QByteArray pid = QByteArray::number(run.pid);
    QVERIFY2(text.contains(signalLine + '\n'), text.constData());
    QVERIFY2(text.contains(QByteArray(origin).replace("%pid", pid)), text.constData());
    QVERIFY2(text.contains("\npid: " + pid + '\n'), text.constData());
    // On Linux the main thread's id equals the process id, so the thread id line matches the pid
    // for a fault on the main thread and must not match for the thread row.
    QVERIFY2(text.contains("\nthread id: " + pid + '\n') != otherThread, text.constData());
    QVERIFY2(text.contains("\nlocal time: " + match.captured(1).toLatin1() + '\n'),
             text.constData());
    const int backtrace = text.indexOf("\nbacktrace:\n");
    QVERIFY2(backtrace > 0, text.constData());
    QVERIFY2(text.indexOf("crashguard_child", backtrace) > backtrace, text.constData());

    QFile marker(reportMarker());
    QVERIFY2(marker.open(QIODevice::ReadOnly), "ErrorReport was not started");
    // The script writes its argument count, so "0\n" means the report program got no arguments.
    QCOMPARE(marker.readAll(), QByteArray("0\n"));
}

// What Install, SetActive and Uninstall leave in place when a fault comes.
void TestCrashGuard::guardSetup_data()
{
    // Rows with "previous" set the child's own handler before the guard; they expect a normal exit
    // with 42 from it, after a dump when the guard is armed and without one when it is disarmed or
    // uninstalled.
    QTest::addColumn<QString>("crash");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QProcess::ExitStatus>("status");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("dumped");   // a dump is always followed by the report program

    const QProcess::ExitStatus crashed = QProcess::CrashExit;
    const QProcess::ExitStatus exited = QProcess::NormalExit;
    QTest::newRow("installed twice") << "segv" << QStringList{"install"} << crashed << SIGSEGV
                                     << true;
    QTest::newRow("disarmed") << "segv" << QStringList{"disarm"} << crashed << SIGSEGV << false;
    QTest::newRow("uninstalled") << "segv" << QStringList{"uninstall"} << crashed << SIGSEGV
                                 << false;
    // The handlers themselves are gone, not only disarmed.
    QTest::newRow("uninstalled, armed again")
        << "segv" << QStringList{"uninstall", "arm"} << crashed << SIGSEGV << false;
    QTest::newRow("installed again after uninstall")
        << "segv" << QStringList{"uninstall", "install"} << crashed << SIGSEGV << true;
    QTest::newRow("previous handler after a fault")
        << "segv" << QStringList{"previous"} << exited << kPreviousHandlerExit << true;
    QTest::newRow("previous handler after abort")
        << "abort" << QStringList{"previous"} << exited << kPreviousHandlerExit << true;
    QTest::newRow("previous handler, installed twice")
        << "segv" << QStringList{"previous", "install"} << exited << kPreviousHandlerExit << true;
    QTest::newRow("previous handler, disarmed")
        << "segv" << QStringList{"previous", "disarm"} << exited << kPreviousHandlerExit << false;
    QTest::newRow("previous handler, uninstalled")
        << "segv" << QStringList{"previous", "uninstall"} << exited << kPreviousHandlerExit
        << false;
}

void TestCrashGuard::guardSetup()
{
    QFETCH(QString, crash);
    QFETCH(QStringList, setup);
    QFETCH(QProcess::ExitStatus, status);
    QFETCH(int, exitCode);
    QFETCH(bool, dumped);
    QVERIFY(placeReportProgram(programFolder(), QFile::ReadOwner | QFile::WriteOwner
                                                    | QFile::ExeOwner));

    const ChildRun run = runChild(crash, setup);
    QVERIFY2(run.finished, run.errors.constData());
    QCOMPARE(run.status, status);
    QCOMPARE(run.exitCode, exitCode);
    // A dump and the report's marker must appear together or not at all.
    QCOMPARE(dumps().size(), dumped ? 1 : 0);
    QCOMPARE(QFile::exists(reportMarker()), dumped);
}

void TestCrashGuard::reportProgramOnlyFromProgramFolder_data()
{
    QTest::addColumn<bool>("inProgramFolder");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("onSearchPath");

    QTest::newRow("missing") << false << false << false;
    QTest::newRow("not executable") << true << false << false;
    QTest::newRow("only on the search path") << false << true << true;
}

// No row leaves a runnable ErrorReport in the program folder; a dump is still expected, but no
// marker in either folder, so the guard neither runs a non-executable script nor takes the program
// from PATH.
void TestCrashGuard::reportProgramOnlyFromProgramFolder()
{
    QFETCH(bool, inProgramFolder);
    QFETCH(bool, executable);
    QFETCH(bool, onSearchPath);
    const QFile::Permissions permissions = executable
        ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
        : QFile::ReadOwner | QFile::WriteOwner;
    if (inProgramFolder)
        QVERIFY(placeReportProgram(programFolder(), permissions));
    // Only the last row creates this folder and puts a runnable script in it.
    const QString elsewhere = m_work->filePath(QStringLiteral("bin"));
    if (onSearchPath) {
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(placeReportProgram(elsewhere, permissions));
    }

    const ChildRun run = runChild(QStringLiteral("segv"), {},
                                  onSearchPath ? elsewhere : QString());
    QVERIFY2(run.finished, run.errors.constData());
    QCOMPARE(run.status, QProcess::CrashExit);
    QCOMPARE(run.exitCode, SIGSEGV);
    QCOMPARE(dumps().size(), 1);
    QVERIFY(!QFile::exists(reportMarker()));
    QVERIFY(!QFile::exists(elsewhere + QStringLiteral("/report-started")));
}

// A plain file at the CrashFile path keeps the guard from writing a dump; the file must stay as it
// was, 12 bytes, and the report program must start anyway.
void TestCrashGuard::reportStartsWhenNoDumpCanBeWritten()
{
    QVERIFY(placeReportProgram(programFolder(), QFile::ReadOwner | QFile::WriteOwner
                                                    | QFile::ExeOwner));
    // A file where the dump folder should be.
    QFile blocker(crashFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    QCOMPARE(blocker.write("not a folder"), qint64(12));
    blocker.close();

    const ChildRun run = runChild(QStringLiteral("segv"));
    QVERIFY2(run.finished, run.errors.constData());
    QCOMPARE(run.status, QProcess::CrashExit);
    QCOMPARE(run.exitCode, SIGSEGV);
    QVERIFY(QFileInfo(crashFolder()).isFile());
    QCOMPARE(QFileInfo(crashFolder()).size(), qint64(12));
    QVERIFY(QFile::exists(reportMarker()));
}

// A dump never replaces an earlier one: every name the child could take for its second of death
// is already there, so it has to take the next suffix.
void TestCrashGuard::takenNameGetsNextSuffix_data()
{
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("expected");

    // The empty suffix is the plain name; with it and "_1" taken, "_2" is the first free one.
    QTest::newRow("plain name taken") << QStringList{""} << "_1";
    QTest::newRow("plain name and _1 taken") << QStringList{"", "_1"} << "_2";
}

void TestCrashGuard::takenNameGetsNextSuffix()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, expected);
    QVERIFY(QDir().mkpath(crashFolder()));
    QSet<QString> earlier;
    // Covers one second before now through 120 seconds after, 121 stamps, so whatever second the
    // child dies in during runChild's 60-second wait already has every taken name; two suffixes
    // make 242 files.
    const QDateTime from = ChildLocalNow().addSecs(-1);
    for (int s = 0; s <= 120; ++s) {
        for (const QString &suffix : qAsConst(taken)) {
            const QString name = QStringLiteral("KavCrashFile_") + DumpStamp(from.addSecs(s))
                + suffix + QStringLiteral(".dmp");
            QFile file(crashFolder() + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write("earlier"), qint64(7));
            earlier.insert(name);
        }
    }

    const ChildRun run = runChild(QStringLiteral("segv"));
    QVERIFY2(run.finished, run.errors.constData());
    QCOMPARE(run.status, QProcess::CrashExit);

    QStringList added;
    const QStringList names = dumps();
    // Every earlier file must keep its content "earlier"; any other name is the new dump.
    for (const QString &name : names) {
        if (!earlier.contains(name)) {
            added.append(name);
            continue;
        }
        QFile file(crashFolder() + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("earlier"));
    }
    QCOMPARE(added.size(), 1);
    const QRegularExpressionMatch match = kDumpName.match(added.first());
    QVERIFY2(match.hasMatch(), qPrintable(added.first()));
    QCOMPARE(match.captured(2), expected);
    // The plain name for the new dump's second must be one of those taken, so its suffix came from
    // a clash.
    QVERIFY(earlier.contains(QStringLiteral("KavCrashFile_") + match.captured(1)
                             + QStringLiteral(".dmp")));
}

void TestCrashGuard::twoCrashesLeaveTwoDumps()
{
    // Two children share one crash folder with no report program placed; whatever names they get,
    // each dump is told apart by its pid line.
    const ChildRun first = runChild(QStringLiteral("segv"));
    const ChildRun second = runChild(QStringLiteral("abort"));
    QVERIFY(first.finished && second.finished);
    QCOMPARE(first.status, QProcess::CrashExit);
    QCOMPARE(second.status, QProcess::CrashExit);

    const QStringList names = dumps();
    QCOMPARE(names.size(), 2);
    QByteArray both;
    for (const QString &name : names) {
        QVERIFY2(kDumpName.match(name).hasMatch(), qPrintable(name));
        QFile file(crashFolder() + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        both += file.readAll();
    }
    QVERIFY(both.contains("\npid: " + QByteArray::number(first.pid) + '\n'));
    QVERIFY(both.contains("\npid: " + QByteArray::number(second.pid) + '\n'));
}

// Runs the cases under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestCrashGuard)
#include "tst_crashguard.moc"
