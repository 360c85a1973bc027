/*
 * Checks ProjectName, which decides several things. It covers which project names are accepted and
 * the paths built from a model and a name under the program folder. It also covers the refusal of
 * paths that leave the project folder through .. or through links, the newest-first project list,
 * and the choice of the first project to open. Each test works in its own temporary program
 * folder.
 */
#include <QtTest>

#include <QDir>
#include <QFile>

#include "projectname.h"
#include "tempprogramfolder.h"

class TestProjectName : public QObject
{
    Q_OBJECT
private slots:
    void names_data();
    void names();
    void pathsStayInTheProjectFolder();
    void symbolicLinksOutOfTheFolderAreRefused();
    void listIsNewestFirst();
    void firstProject_data();
    void firstProject();
};

void TestProjectName::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");

    QTest::newRow("plain") << "Hall" << true;
    QTest::newRow("dated default") << "2026-12-14" << true;
    QTest::newRow("inner blank and dot") << "Hall 2.old" << true;
    QTest::newRow("Chinese") << QStringLiteral("展厅 一") << true;
    // 100 characters is the longest name accepted; 101 is refused.
    QTest::newRow("100 characters") << QString(100, QLatin1Char('a')) << true;
    QTest::newRow("reserved word inside a longer name") << "CONSOLE" << true;
    // COM10 and CONSOLE are ordinary names. Only the device names themselves, alone or before an
    // extension, are refused.
    QTest::newRow("COM10 is no device") << "COM10" << true;

    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("parent path") << "../x" << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("colon") << "c:x" << false;
    QTest::newRow("star") << "a*" << false;
    QTest::newRow("question mark") << "a?" << false;
    QTest::newRow("quote") << "a\"b" << false;
    QTest::newRow("less") << "a<b" << false;
    QTest::newRow("greater") << "a>b" << false;
    QTest::newRow("bar") << "a|b" << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("newline") << "a\nb" << false;
    // DEL and the C1 control U+0085 are refused, like tab and newline.
    QTest::newRow("DEL") << QStringLiteral("a\x7f" "b") << false;
    QTest::newRow("C1 control") << QString(QStringLiteral("a") + QChar(0x85)) << false;
    // A blank or a dot at either end is refused, while inner ones pass.
    QTest::newRow("leading blank") << " Hall" << false;
    QTest::newRow("trailing blank") << "Hall " << false;
    QTest::newRow("leading dot") << ".Hall" << false;
    QTest::newRow("trailing dot") << "Hall." << false;
    QTest::newRow("CON") << "CON" << false;
    QTest::newRow("con, lower case") << "con" << false;
    QTest::newRow("Nul") << "Nul" << false;
    QTest::newRow("com1") << "com1" << false;
    QTest::newRow("LPT9") << "LPT9" << false;
    QTest::newRow("device with extension") << "con.txt" << false;
    // A device name followed by a blank before its extension is still refused.
    QTest::newRow("device, blank, extension") << "aux .dat" << false;
    QTest::newRow("101 characters") << QString(101, QLatin1Char('a')) << false;
    // A high surrogate with no low surrogate after it is not valid UTF-16, so the name is refused.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("x") << false;
}

void TestProjectName::names()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(ProjectName::IsValid(name), valid);
    // FilePath and SubFolder give an empty path for every refused name and a real path for every
    // accepted one.
    QCOMPARE(ProjectName::FilePath(QStringLiteral("R9555"), name).isEmpty(), !valid);
    QCOMPARE(ProjectName::SubFolder(QStringLiteral("R9555"), name).isEmpty(), !valid);
}

void TestProjectName::pathsStayInTheProjectFolder()
{
    TempProgramFolder program;
    QVERIFY(program.isValid());
    // While program lives, a model's project folder is program.path()/model/project.
    const QString folder = program.path() + QStringLiteral("/R9555/project");
    QCOMPARE(ProjectName::Folder(QStringLiteral("R9555")), folder);
    QCOMPARE(ProjectName::FilePath(QStringLiteral("R9555"), QStringLiteral("Hall")), folder + QStringLiteral("/Hall.dat"));
    QCOMPARE(ProjectName::SubFolder(QStringLiteral("R9555"), QStringLiteral("Hall")), folder + QStringLiteral("/Hall"));

    // Nothing of the folder exists yet: the check still works on the clean paths.
    QVERIFY(ProjectName::LiesInside(folder, folder + QStringLiteral("/Hall/4/1.dat")));
    // LiesInside works on cleaned paths and needs nothing to exist. A .. that leads out, the
    // folder itself, a sibling whose name starts with the folder's (projectx) and an empty path
    // all count as outside.
    QVERIFY(!ProjectName::LiesInside(folder, folder + QStringLiteral("/../x.dat")));
    QVERIFY(!ProjectName::LiesInside(folder, folder));
    QVERIFY(!ProjectName::LiesInside(folder, folder + QStringLiteral("x/a.dat")));
    QVERIFY(!ProjectName::LiesInside(folder, QString()));
}

void TestProjectName::symbolicLinksOutOfTheFolderAreRefused()
{
    TempProgramFolder program;
    QVERIFY(program.isValid());
    const QString folder = program.path() + QStringLiteral("/R9555/project");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(program.write(QStringLiteral("outside/keep.dat"), "x"));
    // Four links are set up in the project folder: Linked leads to a folder outside, File.dat to a
    // file outside, Dangling.dat to nothing, and Alias to a real folder inside.
    QVERIFY(QFile::link(program.filePath(QStringLiteral("outside")), folder + QStringLiteral("/Linked")));
    QVERIFY(QFile::link(program.filePath(QStringLiteral("outside/keep.dat")), folder + QStringLiteral("/File.dat")));
    QVERIFY(QFile::link(program.filePath(QStringLiteral("nowhere/new.dat")), folder + QStringLiteral("/Dangling.dat")));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/Real")));
    QVERIFY(QFile::link(folder + QStringLiteral("/Real"), folder + QStringLiteral("/Alias")));

    // Paths are checked through their links, so a name whose link leads outside is refused even
    // when the plain path looks inside.
    QVERIFY(ProjectName::SubFolder(QStringLiteral("R9555"), QStringLiteral("Linked")).isEmpty());
    QVERIFY(!ProjectName::LiesInside(folder, folder + QStringLiteral("/Linked/4/1.dat")));
    QVERIFY(ProjectName::FilePath(QStringLiteral("R9555"), QStringLiteral("File")).isEmpty());
    // A dangling link is refused too, even though its target does not exist.
    QVERIFY(ProjectName::FilePath(QStringLiteral("R9555"), QStringLiteral("Dangling")).isEmpty());
    // A link that stays inside is harmless.
    QVERIFY(!ProjectName::SubFolder(QStringLiteral("R9555"), QStringLiteral("Alias")).isEmpty());
}

namespace {

// Writes a one-byte project file under LEDPanel_G281/project and moves its modification time back
// secondsOld seconds; setFileTime needs the file to be open.
bool writeAged(const TempProgramFolder &program, const QString &name, int secondsOld)
{
    const QString path = program.filePath(QStringLiteral("LEDPanel_G281/project/") + name);
    if (!program.write(QStringLiteral("LEDPanel_G281/project/") + name, "x"))
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadWrite)
        && file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsOld), QFileDevice::FileModificationTime);
}

} // namespace

void TestProjectName::listIsNewestFirst()
{
    TempProgramFolder program;
    QVERIFY(writeAged(program, QStringLiteral("old.dat"), 300));
    QVERIFY(writeAged(program, QStringLiteral("b.dat"), 100));
    QVERIFY(writeAged(program, QStringLiteral("a.dat"), 100));
    QVERIFY(writeAged(program, QStringLiteral("new.dat"), 10));
    // Not projects: another ending, another letter case, a name no page could write.
    QVERIFY(writeAged(program, QStringLiteral("notes.txt"), 1));
    // Only the lower-case .dat ending is listed.
    QVERIFY(writeAged(program, QStringLiteral("upper.DAT"), 1));
    // A name that IsValid refuses is left out, even with a .dat ending.
    QVERIFY(writeAged(program, QStringLiteral(" blank.dat"), 1));
    // Names come back without .dat, newest first, with old the oldest at 300 seconds.
    QCOMPARE(ProjectName::List(QStringLiteral("LEDPanel_G281")),
             (QStringList{"new", "a", "b", "old"}));
    // A model with no project folder gives an empty list.
    QVERIFY(ProjectName::List(QStringLiteral("NoSuchModel")).isEmpty());
}

void TestProjectName::firstProject_data()
{
    QTest::addColumn<QStringList>("existing");   // newest first
    QTest::addColumn<QStringList>("refused");    // by the device's reader
    QTest::addColumn<QString>("first");
    // An empty or fully refused folder yields today's date, in yyyy-MM-dd form, as the project
    // name.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QTest::newRow("newest of the folder") << QStringList{"show"} << QStringList{} << "show";
    QTest::newRow("empty folder: today's date") << QStringList{} << QStringList{} << today;
    QTest::newRow("newest refused: the next newest")
        << QStringList{"damaged", "show", "older"} << QStringList{"damaged"} << "show";
    QTest::newRow("every one refused: today's date")
        << QStringList{"damaged", "foreign"} << QStringList{"damaged", "foreign"} << today;
}

void TestProjectName::firstProject()
{
    QFETCH(QStringList, existing);
    QFETCH(QStringList, refused);
    QFETCH(QString, first);
    TempProgramFolder program;
    for (int k = 0; k < existing.size(); ++k)
        QVERIFY(writeAged(program, existing[k] + QStringLiteral(".dat"), 5 + 60 * k));
    QStringList asked;
    // The reader is given each project's path and returns whether it accepts it. This one records
    // the names it was asked about and refuses those listed in refused.
    const QString chosen = ProjectName::FirstProject(
        QStringLiteral("LEDPanel_G281"), [&asked, &refused](const QString &path) {
            // completeBaseName drops the .dat ending, leaving the project name.
            const QString name = QFileInfo(path).completeBaseName();
            asked << name;
            return !refused.contains(name);
        });
    QCOMPARE(chosen, first);
    // The reader is asked newest first, up to the one it takes.
    const int taken = existing.indexOf(first);
    QCOMPARE(asked, taken >= 0 ? existing.mid(0, taken + 1) : existing);
    // The dated project exists afterwards, empty; an existing project is not touched.
    const QFileInfo file(ProjectName::FilePath(QStringLiteral("LEDPanel_G281"), first));
    QVERIFY(file.exists());
    // Existing files hold the single byte that writeAged wrote, while a newly created dated file
    // is empty.
    QCOMPARE(file.size(), taken >= 0 ? 1 : 0);
    // A newly created dated project is the newest file, so it heads the list.
    QCOMPARE(ProjectName::List(QStringLiteral("LEDPanel_G281")),
             taken >= 0 ? existing : QStringList{first} + existing);
}

QTEST_GUILESS_MAIN(TestProjectName)
#include "tst_projectname.moc"
