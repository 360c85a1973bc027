/*
 * Checks FileStore's file operations on a real temporary folder. It covers whole-file writes that
 * leave nothing behind when they fail, a write skipped when the bytes already match, bounded reads
 * that refuse anything not a plain file, removals with an injectable refusal, folder removal kept
 * inside a root, and a name check that ignores letter case. A file size limit makes writes fall
 * short.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "filesizelimit.h"
#include "filestore.h"

Q_DECLARE_METATYPE(FileStore::ReadStatus)
Q_DECLARE_METATYPE(FileStore::Removal)

namespace {

// Writes test fixtures directly, making any missing folders. It returns true only if every byte
// was written.
bool put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray get(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

} // namespace

class TestFileStore : public QObject
{
    Q_OBJECT
private slots:
    void writeMakesFoldersAndReplaces()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a/b/c.dat"));
        QVERIFY(FileStore::Write(path, "first"));
        // The second, longer content must fully replace the first, with nothing of it left over.
        QVERIFY(FileStore::Write(path, "second, longer"));
        QCOMPARE(get(path), QByteArray("second, longer"));
        // Hidden entries are listed too, so a temporary file left beside c.dat would fail the
        // check.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("a/b"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"c.dat"});
    }

    // A file that already holds the bytes is left as it is (the same file, not a new one put
    // in its place); any other content, longer, shorter or missing, is replaced.
    void writeIfChanged_data()
    {
        QTest::addColumn<QByteArray>("before"); // "<none>": no file
        QTest::addColumn<bool>("replaced");
        QTest::newRow("same bytes") << QByteArray("lanType=1\n") << false;
        QTest::newRow("other bytes") << QByteArray("lanType=2\n") << true;
        QTest::newRow("longer file") << QByteArray("lanType=1\nmore\n") << true;
        QTest::newRow("shorter file") << QByteArray("lanType=1") << true;
        QTest::newRow("empty file") << QByteArray() << true;
        QTest::newRow("no file") << QByteArray("<none>") << true;
    }

    void writeIfChanged()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, replaced);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("config.ini"));
        struct stat old {};
        if (before != "<none>") {
            QVERIFY(put(path, before));
            // Records the inode of the file before the write; a file put in place of the old one
            // has a different inode.
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &old), 0);
        }
        QVERIFY(FileStore::WriteIfChanged(path, "lanType=1\n"));
        QCOMPARE(get(path), QByteArray("lanType=1\n"));
        struct stat now {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &now), 0);
        // Only rows that had a file before have an inode to compare. A changed inode means the old
        // file was replaced; an equal one means it was kept.
        if (before != "<none>")
            QCOMPARE(now.st_ino != old.st_ino, replaced);
        // Whatever the row, no temporary file may remain next to config.ini.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"config.ini"});
    }

    // The disk takes only part of the bytes (here a size limit, also for root), or the folder
    // cannot be made: false, and the old file stays whole with nothing left beside it.
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("limit");   // -1: a file stands where the folder should be
        // A limit of 0 lets none of the 2415 bytes through, and 1000 lets only part through; both
        // must fail the write.
        QTest::newRow("nothing fits") << 0;
        QTest::newRow("part fits") << 1000;
        QTest::newRow("folder blocked") << -1;
    }

    void failedWriteKeepsTheOldFile()
    {
        QFETCH(int, limit);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p/old.dat"));
        const QByteArray old(3000, 'o');
        QVERIFY(put(path, old));
        QString error;
        if (limit < 0) {
            // A plain file named blocked sits where the new file's folder must be made, so making
            // the folder fails.
            QVERIFY(put(dir.filePath(QStringLiteral("blocked")), "x"));
            QVERIFY(!FileStore::Write(dir.filePath(QStringLiteral("blocked/new.dat")), old, &error));
        } else {
            // The limit is held until the function returns, so it covers the write; ok() confirms
            // that it was set.
            FileSizeLimit full{rlim_t(limit)};
            QVERIFY(full.ok());
            QVERIFY(!FileStore::Write(path, QByteArray(2415, 'n'), &error));
        }
        // A failed write must explain itself in the error text.
        QVERIFY(!error.isEmpty());
        // The old 3000 bytes must survive whole, and no partial file may remain beside them.
        QCOMPARE(get(path), old);
        QCOMPARE(QDir(dir.filePath(QStringLiteral("p"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"old.dat"});
    }

    // A writer that streams into a QSaveFile ends through the same check.
    void commitOfAStreamCutShort()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stream.xml"));
        QVERIFY(put(path, "old"));
        FileSizeLimit full{16};
        QVERIFY(full.ok());
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(QByteArray(100, 'x')), qint64(100));
        // write reports all 100 bytes. Commit, given the count it expects, must still detect that
        // the file was cut short and keep the old one.
        QVERIFY(!FileStore::Commit(file, 100));
        QCOMPARE(get(path), QByteArray("old"));
    }

    void read_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<FileStore::ReadStatus>("status");
        QTest::addColumn<QByteArray>("bytes");
        // Read takes at most 16 bytes here, so files of 10 and of exactly 16 bytes come back
        // whole.
        QTest::newRow("whole") << "file 10" << FileStore::ReadStatus::Ok << QByteArray(10, 'f');
        QTest::newRow("exactly the most") << "file 16" << FileStore::ReadStatus::Ok << QByteArray(16, 'f');
        // A longer file returns 17 bytes, one past the most, still with status Ok and no error.
        // The caller can then tell it is too long without reading all 5000 bytes.
        QTest::newRow("too long: one byte more tells") << "file 5000" << FileStore::ReadStatus::Ok
                                                       << QByteArray(17, 'f');
        // An empty file is a valid read, not a missing one.
        QTest::newRow("empty") << "file 0" << FileStore::ReadStatus::Ok << QByteArray();
        QTest::newRow("missing") << "none" << FileStore::ReadStatus::Missing << QByteArray();
        QTest::newRow("folder") << "folder" << FileStore::ReadStatus::NotAFile << QByteArray();
        // A pipe would block the console until someone writes into it.
        QTest::newRow("pipe") << "pipe" << FileStore::ReadStatus::NotAFile << QByteArray();
        // A link is followed to its target, which is read like any other file.
        QTest::newRow("link to a file") << "link" << FileStore::ReadStatus::Ok << QByteArray(10, 'f');
    }

    void read()
    {
        QFETCH(QString, kind);
        QFETCH(FileStore::ReadStatus, status);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.dat"));
        // The kind names what is made at the path. "file N" writes N bytes of f, with N taken from
        // the text after "file ".
        if (kind.startsWith(QLatin1String("file ")))
            QVERIFY(put(path, QByteArray(kind.mid(5).toInt(), 'f')));
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else if (kind == QLatin1String("pipe"))
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == QLatin1String("link"))
            QVERIFY(put(dir.filePath(QStringLiteral("target")), QByteArray(10, 'f')) &&
                    QFile::link(dir.filePath(QStringLiteral("target")), path));
        const FileStore::ReadResult r = FileStore::Read(path, 16);
        QCOMPARE(r.status, status);
        QCOMPARE(r.bytes, bytes);
        // Error text is present exactly when the status is not Ok.
        QCOMPARE(r.error.isEmpty(), status == FileStore::ReadStatus::Ok);
    }

    void remove_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<FileStore::Removal>("removal");
        QTest::addColumn<bool>("left");
        QTest::newRow("file") << "file" << FileStore::Removal::Removed << false;
        QTest::newRow("nothing there") << "none" << FileStore::Removal::Absent << false;
        // A folder under the file's name is not removed and reports Failed.
        QTest::newRow("a folder of that name") << "folder" << FileStore::Removal::Failed << true;
        // A link whose target is gone is itself removed.
        QTest::newRow("dangling link: the link goes") << "dangling" << FileStore::Removal::Removed << false;
        QTest::newRow("refused") << "refused" << FileStore::Removal::Failed << true;
    }

    void remove()
    {
        QFETCH(QString, kind);
        QFETCH(FileStore::Removal, removal);
        QFETCH(bool, left);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.dat"));
        if (kind == QLatin1String("file") || kind == QLatin1String("refused"))
            QVERIFY(put(path, "x"));
        else if (kind == QLatin1String("folder"))
            QVERIFY(put(path + QStringLiteral("/inner"), "x"));
        else if (kind == QLatin1String("dangling"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), path));
        // The refusal hook answers true for any path, so every removal fails.
        if (kind == QLatin1String("refused"))
            FileStore::SetRemovalRefusal([](const QString &) { return true; });
        const FileStore::Removal r = FileStore::Remove(path);
        // The hook is cleared before any check, since a failing QCOMPARE returns at once and would
        // leave it set for later tests.
        FileStore::SetRemovalRefusal(nullptr);
        QCOMPARE(r, removal);
        // exists() follows links, so isSymLink is needed to see a dangling link that is still
        // there.
        QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), left);
    }

    void removeFolderInside()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("root"));
        QVERIFY(put(root + QStringLiteral("/p/8/1.dat"), "x"));
        QVERIFY(put(dir.filePath(QStringLiteral("outside/keep.dat")), "keep"));
        // root/away is a link to a folder outside the root that holds keep.dat.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("outside")), root + QStringLiteral("/away")));

        // A link that leads out of the root is refused and nothing behind it goes.
        QString error;
        QVERIFY(!FileStore::RemoveFolderInside(root, root + QStringLiteral("/away"), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(get(dir.filePath(QStringLiteral("outside/keep.dat"))), QByteArray("keep"));
        // The root itself is not inside it.
        QVERIFY(!FileStore::RemoveFolderInside(root, root));
        // A removal that fails says so.
        FileStore::SetRemovalRefusal([](const QString &) { return true; });
        // With removals refused the call returns false, and 1.dat remains.
        QVERIFY(!FileStore::RemoveFolderInside(root, root + QStringLiteral("/p")));
        FileStore::SetRemovalRefusal(nullptr);
        QVERIFY(QFileInfo::exists(root + QStringLiteral("/p/8/1.dat")));

        // Without the hook, the folder and everything it holds are removed.
        QVERIFY(FileStore::RemoveFolderInside(root, root + QStringLiteral("/p")));
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/p")));
        // Nothing there: nothing left to remove.
        QVERIFY(FileStore::RemoveFolderInside(root, root + QStringLiteral("/p")));
    }

    void existsInAnyCase()
    {
        QTemporaryDir dir;
        QVERIFY(put(dir.filePath(QStringLiteral("Demo.dat")), "x"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("folder.dat"))));
        // The name is matched regardless of letter case.
        QVERIFY(FileStore::ExistsInAnyCase(dir.path(), QStringLiteral("demo.DAT")));
        QVERIFY(FileStore::ExistsInAnyCase(dir.path(), QStringLiteral("Demo.dat")));
        // Demo does not match Demo.dat, because the whole name, extension included, must match.
        QVERIFY(!FileStore::ExistsInAnyCase(dir.path(), QStringLiteral("Demo")));
        // An entry named folder.dat is a folder, not a file, so it does not count.
        QVERIFY(!FileStore::ExistsInAnyCase(dir.path(), QStringLiteral("FOLDER.dat")));
    }
};

QTEST_GUILESS_MAIN(TestFileStore)
#include "tst_filestore.moc"
