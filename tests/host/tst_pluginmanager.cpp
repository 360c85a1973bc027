/*
 * Tests pluginManager's folder scan. Each test fills a temporary folder through put, which copies
 * built stub libraries or writes text files. It then points a manager at the folder, calls
 * loadAllPlugins (some tests call it twice) and checks the listed names, loaders, paths, metadata
 * and the stub call log. A second scan must keep the same loaders and root objects. A library
 * whose metadata name is already loaded is left out and logged. Unloading destroys each plug-in
 * with its pages, and a later scan loads it afresh.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QPluginLoader>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include "consoleinterface.h"
#include "pluginmanager.h"
#include "stubcalllog.h"
#include "tempprogramfolder.h"

namespace {

// Files a plug-in folder may hold, by the name they get there.
const QMap<QString, QString> &libraries()
{
    // Keys are the names files get in the test folder; values are the built files' paths from the
    // build. Three keys copy the same R9555 stub, so those files share one metadata name, and the
    // copy tests depend on that.
    static const QMap<QString, QString> files{
        {QStringLiteral("KAV_R9555.so"), QStringLiteral(STUB_R9555)},
        // Copies of the same plug-in under other names, as an old build left beside it.
        {QStringLiteral("KAV_R9555_old.so"), QStringLiteral(STUB_R9555)},
        {QStringLiteral("A_KAV_R9555.so"), QStringLiteral(STUB_R9555)},
        {QStringLiteral("LED_152S.so"), QStringLiteral(STUB_152S)},
        {QStringLiteral("other_iid.so"), QStringLiteral(BAD_OTHER_IID)},
        {QStringLiteral("no_interface.so"), QStringLiteral(BAD_NO_INTERFACE)},
        {QStringLiteral("libnotaplugin.so"), QStringLiteral(NOT_A_PLUGIN)},
    };
    return files;
}

// Written as plain bytes, not copied. garbage.so has a library's suffix but holds text, so a scan
// has to refuse it by its content rather than by its name.
const QMap<QString, QByteArray> &textFiles()
{
    static const QMap<QString, QByteArray> files{
        {QStringLiteral("readme.txt"), QByteArrayLiteral("not a library\n")},
        {QStringLiteral("garbage.so"), QByteArrayLiteral("a text file named like a library\n")},
    };
    return files;
}

// A name found in libraries() is copied; any other name gets its bytes from textFiles(). A name in
// neither map writes an empty array, so write returns 0 and put returns false. QFile::copy does
// not overwrite, so putting the same name twice fails.
bool put(const QString &folder, const QString &name)
{
    const QString target = QDir(folder).filePath(name);
    if (libraries().contains(name))
        return QFile::copy(libraries().value(name), target);
    QFile file(target);
    return file.open(QIODevice::WriteOnly) && file.write(textFiles().value(name)) > 0;
}

// Keeps allPluginNames' order, so the QCOMPAREs against lists also check the order of listing.
QStringList names(const pluginManager &manager)
{
    QStringList out;
    const QList<QVariant> variants = manager.allPluginNames();
    for (const QVariant &name : variants)
        out << name.toString();
    return out;
}

QStringList fileNames(const QStringList &paths)
{
    QStringList out;
    for (const QString &path : paths)
        out << QFileInfo(path).fileName();
    return out;
}

// Each loader's instance(), in listing order; scan compares these lists across two scans to show
// that no root object was rebuilt.
QList<QObject *> roots(const pluginManager &manager)
{
    QList<QObject *> out;
    const QList<QPluginLoader *> loaders = manager.allPlugins();
    for (QPluginLoader *loader : loaders)
        out << loader->instance();
    return out;
}

// Every file a scan must pass over: a library with another interface id, one with no interface, a
// library that is no plug-in, and two text files.
const QStringList kRefused{QStringLiteral("other_iid.so"), QStringLiteral("no_interface.so"),
                           QStringLiteral("libnotaplugin.so"), QStringLiteral("readme.txt"),
                           QStringLiteral("garbage.so")};

} // namespace

class TestPluginManager : public QObject
{
    Q_OBJECT

private slots:
    void scan_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("expected");
        const QStringList both{QStringLiteral("KAV_R9555.so"), QStringLiteral("LED_152S.so")};
        QTest::newRow("empty folder") << QStringList() << QStringList();
        QTest::newRow("one plug-in") << QStringList{QStringLiteral("KAV_R9555.so")}
                                     << QStringList{QStringLiteral("R9555Plugin")};
        // None of the refused files may add a name or a loader.
        QTest::newRow("only files to refuse") << kRefused << QStringList();
        // The refused files are put first, yet the two plug-ins are still listed KAV_R9555.so
        // before LED_152S.so, as in file-name order.
        QTest::newRow("plug-ins among refused files")
            << (kRefused + both)
            << QStringList{QStringLiteral("R9555Plugin"), QStringLiteral("152sPlugin")};
    }

    void scan()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, expected);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        for (const QString &file : files)
            QVERIFY2(put(folder.path(), file), qPrintable(file));

        pluginManager manager;
        manager.setPluginFolder(folder.path());
        manager.loadAllPlugins();

        QCOMPARE(names(manager), expected);
        const QList<QPluginLoader *> loaders = manager.allPlugins();
        // One loader per listed name: a refused file leaves no loader behind.
        QCOMPARE(loaders.size(), expected.size());
        const QList<QObject *> firstRoots = roots(manager);
        // Every listed root must answer as the console's interface, or the host could not wire it.
        for (QObject *root : firstRoots)
            QVERIFY(qobject_cast<ConsoleInterface *>(root));

        // The host scans again before every page switch: nothing may move or be rebuilt.
        manager.loadAllPlugins();
        QCOMPARE(names(manager), expected);
        // These compare pointers, so the second scan must return the very same loader objects, not
        // just equal names.
        QCOMPARE(manager.allPlugins(), loaders);
        QCOMPARE(roots(manager), firstRoots);
    }

    void secondCopyOfAPluginIsNeverLoaded_data()
    {
        QTest::addColumn<QStringList>("files");   // in the folder at the first scan
        QTest::addColumn<QStringList>("later");   // added before the second scan
        QTest::addColumn<QStringList>("kept");    // the libraries listed, in order
        QTest::addColumn<QString>("copy");        // the one left out
        QTest::newRow("an old build beside the plug-in")
            << QStringList{QStringLiteral("KAV_R9555.so"), QStringLiteral("KAV_R9555_old.so"),
                           QStringLiteral("LED_152S.so")}
            << QStringList()
            << QStringList{QStringLiteral("KAV_R9555.so"), QStringLiteral("LED_152S.so")}
            << QStringLiteral("KAV_R9555_old.so");
        // A_KAV_R9555.so sorts before KAV_R9555.so, so within one scan the A_ file is loaded and
        // KAV_R9555.so becomes the copy.
        QTest::newRow("the copy first in file-name order")
            << QStringList{QStringLiteral("KAV_R9555.so"), QStringLiteral("A_KAV_R9555.so")}
            << QStringList()
            << QStringList{QStringLiteral("A_KAV_R9555.so")} << QStringLiteral("KAV_R9555.so");
        // Here the first scan has already loaded KAV_R9555.so, so the newcomer is the copy even
        // though it sorts first.
        QTest::newRow("a copy first in file-name order added while running")
            << QStringList{QStringLiteral("KAV_R9555.so")}
            << QStringList{QStringLiteral("A_KAV_R9555.so")}
            << QStringList{QStringLiteral("KAV_R9555.so")} << QStringLiteral("A_KAV_R9555.so");
    }

    // Two libraries with one metadata name: the one loaded first is the plug-in, the other is
    // never loaded (none of its code runs), never listed and so never wired, and it is logged.
    void secondCopyOfAPluginIsNeverLoaded()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, later);
        QFETCH(QStringList, kept);
        QFETCH(QString, copy);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        for (const QString &file : files)
            QVERIFY2(put(folder.path(), file), qPrintable(file));
        // Cleared before the manager exists, so the created count below holds only this test's
        // loads.
        kavtest::clearStubCalls();
        pluginManager manager;
        manager.setPluginFolder(folder.path());
        // This must be registered before the scan that logs the message. The file names are
        // escaped, and kept.first() is the R9555 library in every row.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(
            QStringLiteral("^pluginManager: not loaded: .*/%1 is a second copy of R9555Plugin beside .*/%2$")
                .arg(QRegularExpression::escape(copy), QRegularExpression::escape(kept.first()))));

        manager.loadAllPlugins();
        for (const QString &file : later)
            QVERIFY2(put(folder.path(), file), qPrintable(file));
        manager.loadAllPlugins();

        QCOMPARE(fileNames(manager.allPluginPaths()), kept);
        QCOMPARE(names(manager).count(QStringLiteral("R9555Plugin")), 1);
        QCOMPARE(manager.allPlugins().size(), kept.size());
        // Exactly one creation: the copy's code never ran.
        QCOMPARE(kavtest::stubCalls().count(QStringLiteral("R9555Plugin:created")), 1);
    }

    void missingFolderListsNothing()
    {
        QTemporaryDir folder;
        pluginManager manager;
        // The path lies inside the temporary folder but is never created.
        manager.setPluginFolder(folder.filePath(QStringLiteral("absent")));
        manager.loadAllPlugins();
        QVERIFY(manager.allPlugins().isEmpty());
        QVERIFY(manager.allPluginNames().isEmpty());
    }

    void metadataIsKeptPerFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("version");
        QTest::newRow("R9555") << QStringLiteral("KAV_R9555.so") << QStringLiteral("1.00");
        QTest::newRow("LED_152S") << QStringLiteral("LED_152S.so") << QStringLiteral("1.12");
    }

    void metadataIsKeptPerFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, version);
        QTemporaryDir folder;
        QVERIFY(put(folder.path(), QStringLiteral("KAV_R9555.so")));
        QVERIFY(put(folder.path(), QStringLiteral("LED_152S.so")));
        pluginManager manager;
        manager.setPluginFolder(folder.path());
        manager.loadAllPlugins();

        const QString path = QDir(folder.path()).filePath(file);
        QVERIFY(manager.allPluginPaths().contains(path));
        // Each version comes from that file's own metadata, so two libraries in one folder must
        // not share a version.
        QCOMPARE(manager.pluginVersion(path).toString(), version);
        QCOMPARE(manager.pluginDependencies(path), QVariantList());
        // allPluginPaths and allPlugins share indexes; the loader at the path's index must be the
        // loader of that file.
        const int at = manager.allPluginPaths().indexOf(path);
        QCOMPARE(manager.allPlugins().at(at)->fileName(), path);
    }

    void libraryAddedLaterIsListedLast()
    {
        QTemporaryDir folder;
        QVERIFY(put(folder.path(), QStringLiteral("LED_152S.so")));
        pluginManager manager;
        manager.setPluginFolder(folder.path());
        manager.loadAllPlugins();
        // value(0) gives null if nothing was loaded; the comparison below would then fail.
        QPluginLoader *first = manager.allPlugins().value(0);

        QVERIFY(put(folder.path(), QStringLiteral("KAV_R9555.so")));
        manager.loadAllPlugins();
        QCOMPARE(names(manager),
                 (QStringList{QStringLiteral("152sPlugin"), QStringLiteral("R9555Plugin")}));
        // The new library is appended even though KAV sorts before LED, and the loader from the
        // first scan keeps index 0.
        QCOMPARE(manager.allPlugins().value(0), first);
    }

    void unloadDestroysPluginsAndTheirPages()
    {
        QTemporaryDir folder;
        QVERIFY(put(folder.path(), QStringLiteral("KAV_R9555.so")));
        pluginManager manager;
        manager.setPluginFolder(folder.path());
        manager.loadAllPlugins();
        auto *plugin = qobject_cast<ConsoleInterface *>(manager.allPlugins().value(0)->instance());
        QVERIFY(plugin);
        // Makes the plug-in's page, so GetWidget has a widget for the QPointer to watch; the
        // pointer turns null once the widget is deleted.
        plugin->CreateMachine(nullptr);
        QPointer<QWidget> page = plugin->GetWidget();
        QVERIFY(page);

        // Cleared after the load, so the log below must hold the destruction and nothing else.
        kavtest::clearStubCalls();
        manager.unloadAllPlugins();
        QVERIFY(manager.allPlugins().isEmpty());
        QVERIFY(manager.allPluginNames().isEmpty());
        QVERIFY(page.isNull());
        QCOMPARE(kavtest::stubCalls(), QStringList{QStringLiteral("R9555Plugin:destroyed")});

        // A later scan loads the library afresh.
        manager.loadAllPlugins();
        QCOMPARE(names(manager), QStringList{QStringLiteral("R9555Plugin")});
        QVERIFY(kavtest::stubCalls().contains(QStringLiteral("R9555Plugin:created")));
    }

    void defaultFolderIsPluginsBesideTheProgram()
    {
        TempProgramFolder program;
        QVERIFY(program.isValid());
        QVERIFY(QDir(program.path()).mkpath(QStringLiteral("plugins")));
        QVERIFY(put(program.filePath(QStringLiteral("plugins")), QStringLiteral("KAV_R9555.so")));

        pluginManager manager;
        // With no folder set, the default is the plugins folder under the program's folder.
        QCOMPARE(manager.pluginFolder(), program.filePath(QStringLiteral("plugins")));
        manager.loadAllPlugins();
        QCOMPARE(names(manager), QStringList{QStringLiteral("R9555Plugin")});
    }

    void instanceIsOneManager()
    {
        pluginManager *manager = pluginManager::instance();
        QVERIFY(manager);
        // Two calls must return the same pointer.
        QCOMPARE(pluginManager::instance(), manager);
    }
};

// QTEST_MAIN makes a widget application here, which the plug-in's page in
// unloadDestroysPluginsAndTheirPages needs.
QTEST_MAIN(TestPluginManager)
#include "tst_pluginmanager.moc"
