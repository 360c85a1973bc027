/*
 * Tests the host's small rules one at a time with Qt Test tables: each _data slot fills rows, and
 * the slot of the same name fetches the columns and compares one static function's result. The
 * rules covered are the machine table, the language number and translation path, config.ini
 * reading and writing, and the window's start position. Each config test builds a fresh
 * TempProgramFolder, and ConsoleConfig reads and writes config.ini there. Other config tests check
 * that a pipe or random bytes in place of config.ini still give the defaults promptly, and that a
 * failed write leaves the old file whole.
 */
#include <QRandomGenerator>
#include <QtTest>

#include <sys/stat.h>

#include <atomic>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

#include "consoleconfig.h"
#include "devicepagetable.h"
#include "filesizelimit.h"
#include "tempprogramfolder.h"
#include "windowplacement.h"

// The host's small rules on their own: the machine table, the language number, the
// window's start position, config.ini's two lines.
class TestHostParts : public QObject
{
    Q_OBJECT

private slots:
    // Type 2 names R9555Plugin for any id, 4000000000 included. Type 10 gives no name for the
    // listed ids but still stops at the first match. Type 11 names C856MosiacPlugin. Types 0, 3
    // and 12 give no name and do not stop.
    void pluginNameFor_data()
    {
        QTest::addColumn<uint>("machineType");
        QTest::addColumn<uint>("machineId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("stopsAtFirst");
        // Which LED plug-in serves an id is checked against the plug-ins themselves
        // (tst_pluginidentity); here the types routed whatever the id, and the ids no plug-in
        // is shown for.
        QTest::newRow("2/0") << 2u << 0u << "R9555Plugin" << false;
        QTest::newRow("2/4000000000") << 2u << 4000000000u << "R9555Plugin" << false;
        // addRow formats the id into each row's name, so every id gets a row of its own.
        for (uint id : {0u, 1u, 4u, 8u, 9u, 14u, 24u, 28u, 35u, 42u, 43u, 45u})
            QTest::addRow("10/%u in no group", id) << 10u << id << "" << true;
        QTest::newRow("11/any") << 11u << 9u << "C856MosiacPlugin" << false;
        QTest::newRow("0") << 0u << 0u << "" << false;
        QTest::newRow("3") << 3u << 5u << "" << false;
        QTest::newRow("12") << 12u << 30u << "" << false;
    }

    void pluginNameFor()
    {
        QFETCH(uint, machineType);
        QFETCH(uint, machineId);
        QFETCH(QString, name);
        QFETCH(bool, stopsAtFirst);
        QCOMPARE(DevicePageTable::PluginNameFor(machineType, machineId), name);
        QCOMPARE(DevicePageTable::StopsAtFirstMatch(machineType), stopsAtFirst);
    }

    void languageNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("2") << "2" << 2;
        // Only the texts 0, 1 and 2 keep their value. Any other number, trailing letters, empty
        // text or an overflowing number gives 0.
        QTest::newRow("3 (the plug-ins' re-announce code)") << "3" << 0;
        QTest::newRow("7") << "7" << 0;
        QTest::newRow("-1") << "-1" << 0;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("number then letters") << "1x" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("huge") << "99999999999999999999" << 0;
    }

    void languageNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        QCOMPARE(ConsoleConfig::LanguageNumber(text), number);
    }

    void translationFile_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("file");
        QTest::newRow("English") << 0 << "/Language/LED_Console_English.qm";
        QTest::newRow("Chinese") << 1 << "/Language/LED_Console_Chinese.qm";
        QTest::newRow("traditional Chinese") << 2 << "/Language/LED_Console_ChineseTrad.qm";
        QTest::newRow("3") << 3 << "";
        QTest::newRow("-1") << -1 << "";
    }

    void translationFile()
    {
        QFETCH(int, language);
        QFETCH(QString, file);
        TempProgramFolder folder;
        // The expected path is built under the temporary folder, so the translation file is looked
        // up there. Languages outside 0–2 expect a null QString.
        QCOMPARE(ConsoleConfig::TranslationFile(language), file.isEmpty() ? QString() : folder.path() + file);
    }

    void readAndWrite()
    {
        TempProgramFolder folder;
        // With no config.ini present, Read returns the defaults and does not create the file.
        ConsoleConfig::Settings settings = ConsoleConfig::Read();
        QCOMPARE(settings.plugSet, QStringLiteral("R9555Plugin"));
        QCOMPARE(settings.lanType, QStringLiteral("0"));
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("config.ini"))));

        QVERIFY(ConsoleConfig::Write(2));
        // Write stores the given language with the default plug-in set: exactly two lines, each
        // ending in a newline.
        QCOMPARE(folder.read(QStringLiteral("config.ini")), QByteArray("lanType=2\nplugSet=R9555Plugin\n"));
        settings = ConsoleConfig::Read();
        QCOMPARE(settings.lanType, QStringLiteral("2"));
        QCOMPARE(settings.plugSet, QStringLiteral("R9555Plugin"));
    }

    // config.ini as something no configuration is: a pipe nobody writes to, or ten megabytes
    // of noise. The start reads the defaults at once, writes its two lines, and its log stays
    // short.
    void unusableConfigGivesTheDefaultsAtOnce_data()
    {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("a pipe") << true;
        QTest::newRow("10 MB of random bytes") << false;
    }

    void unusableConfigGivesTheDefaultsAtOnce()
    {
        QFETCH(bool, pipe);
        TempProgramFolder folder;
        const QString path = folder.filePath(QStringLiteral("config.ini"));
        if (pipe) {
            // A FIFO with no writer: opening it for reading blocks until some writer opens it.
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QByteArray noise(10 * 1024 * 1024, '\0');
            // A fixed seed of 97 makes the noise the same on every run.
            QRandomGenerator random(97);
            for (char &b : noise)
                b = char(random.bounded(256));
            QVERIFY(folder.write(QStringLiteral("config.ini"), noise));
        }
        // A reader held on the pipe is let go after a while, with a language in it, so a held
        // start ends and shows itself.
        std::atomic<bool> done{false};
        std::atomic<bool> letGo{false};
        // The guard polls every 10 ms for up to 10 s. If Read is still held on the pipe, it opens
        // the write end without blocking and writes a language line. The held read then returns,
        // and letGo fails the test instead of leaving it hung. The open fails when no reader is
        // waiting, hence the fd check.
        std::thread guard([&] {
            for (int waited = 0; waited < 10000 && !done; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (done || !pipe)
                return;
            letGo = true;
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                const char text[] = "lanType=2\n";
                if (::write(fd, text, sizeof text - 1) < 0)
                    qWarning("the pipe took nothing");
                ::close(fd);
            }
        });
        // The handler is a captureless lambda, because QtMessageHandler is a plain function
        // pointer, so the counter must be static. It is reset for each row.
        static qint64 logged = 0;
        logged = 0;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) {
                logged += text.size();
            });
        // Debug output is switched on, so any message logged while reading counts towards logged.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));

        const ConsoleConfig::Settings settings = ConsoleConfig::Read();
        // The language written is whatever Read produced; with the defaults it is 0.
        const bool written = ConsoleConfig::Write(ConsoleConfig::LanguageNumber(settings.lanType));

        done = true;
        guard.join();
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        // letGo staying false shows that Read returned within 10 s on its own.
        QVERIFY(!letGo);
        QCOMPARE(settings.plugSet, QStringLiteral("R9555Plugin"));
        QCOMPARE(settings.lanType, QStringLiteral("0"));
        QVERIFY2(logged < 4096, qPrintable(QString::number(logged)));
        QVERIFY(written);
        QCOMPARE(folder.read(QStringLiteral("config.ini")),
                 QByteArray("lanType=0\nplugSet=R9555Plugin\n"));
    }

    // A folder that cannot take the file, or a disk that takes only part of it: the write is
    // refused and the old file stays whole.
    void writeFailureKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("read-only folder") << false;
        QTest::newRow("disk full after a few bytes") << true;
    }

    void writeFailureKeepsTheOldFile()
    {
        QFETCH(bool, fullDisk);
        TempProgramFolder folder;
        const QByteArray old("lanType=1\nplugSet=281Plugin\n");
        QVERIFY(folder.write(QStringLiteral("config.ini"), old));
        if (fullDisk) {
            FileSizeLimit limit;
            QVERIFY(limit.ok());
            // While limit exists, the write must report failure.
            QVERIFY(!ConsoleConfig::Write(0));
        } else {
            // The folder is made read and execute only. A root user can still write there, so
            // writability is checked before expecting a failure.
            QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
            const bool canStillWrite = QFileInfo(folder.path()).isWritable();
            if (!canStillWrite)
                QVERIFY(!ConsoleConfig::Write(0));
            // Write access is restored before QSKIP returns from the function, so the folder can
            // still be removed.
            QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            if (canStillWrite)
                QSKIP("running as root: a read-only folder is still writable");
        }
        QCOMPARE(folder.read(QStringLiteral("config.ini")), old);
        // Hidden entries are listed too, so a failed write must leave nothing beside config.ini.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"config.ini"});
    }

    void windowPosition_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("position");
        // (1920-1450)/2 = 235 and (1040-910)/2 = 65.
        QTest::newRow("centred") << QRect(0, 0, 1920, 1040) << QSize(1450, 910) << QPoint(235, 65);
        // Integer halving: 471/2 = 235 and 131/2 = 65, the same result as the row above.
        QTest::newRow("odd room rounds down") << QRect(0, 0, 1921, 1041) << QSize(1450, 910) << QPoint(235, 65);
        // The offsets are added: 1920+(1920-1450)/2 = 2155 and 30+(1050-910)/2 = 100.
        QTest::newRow("area not at the origin") << QRect(1920, 30, 1920, 1050) << QSize(1450, 910) << QPoint(2155, 100);
        QTest::newRow("exact fit") << QRect(0, 0, 1450, 910) << QSize(1450, 910) << QPoint(0, 0);
        // Along an axis where the window is larger than the area, it sits at the area's edge; the
        // other axis stays centred.
        QTest::newRow("too wide: pinned left") << QRect(0, 0, 1366, 1040) << QSize(1450, 910) << QPoint(0, 65);
        QTest::newRow("too tall: pinned top") << QRect(0, 0, 1920, 728) << QSize(1450, 910) << QPoint(235, 0);
        QTest::newRow("too large, area offset") << QRect(100, 50, 1280, 720) << QSize(1450, 910) << QPoint(100, 50);
    }

    void windowPosition()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, window);
        QFETCH(QPoint, position);
        QCOMPARE(CentredWindowPosition(available, window), position);
    }
};

// Runs the tests under a QCoreApplication, with no GUI application created.
QTEST_GUILESS_MAIN(TestHostParts)
#include "tst_hostparts.moc"
