/*
 * Tests the R9555 project page (pojectform) through a rig that stands in for the view: it records
 * the project requests the page passes toward the device side and collects the device side's
 * message texts. Each test seeds .dat files in the rig's folder with chosen ages, then calls
 * firstRefresh to play the processor reporting its presets. It then drives the name edit and the
 * buttons and checks the listed names, the current-project label, the dialogs asked, the requests
 * sent and the files left on disk. Most tests refresh before acting, since that first report picks
 * the current project the actions start from.
 */
#include <QtTest>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressDialog>
#include <QPushButton>
#include <QTranslator>

#include "filestore.h"
#include "pagerig.h"
#include "pages/pojectform.h"
#include "projectpagedriver.h"
#include "r9555projectfile.h"
#include "pages/r9555projectsession.h"
#include "shots.h"
#include "widgetevents.h"
#include "eventually.h"

using namespace R9555Code;
using namespace kavtest::projectpage;

namespace {

// The device address handed to the rig; no test reads it back.
const QString kIp = QStringLiteral("192.168.0.10");

// A state block told apart from the default one by its brightness.
QByteArray ProjectBytes(int brightness)
{
    // Only brightness is set on a default block, so comparing whole files tells a rewrite apart:
    // Show.dat still equal to ProjectBytes(77) means it was not saved over.
    R9555_MData_ST block;
    block.GlobeSystemData.brightness = BYTE(brightness);
    return R9555ProjectFile::Write(block);
}

// The project page as the view feeds it (Types 8 and 13). While no device is selected the
// model passes no request on.
struct Rig : PageRig<pojectform>, kavtest::projectpage::Driver {
    QVector<unsigned int> requests;     // project requests that reached the device side
    QStringList lastList;               // the QStringList of the last such request
    QStringList deviceMessages;         // 8/0x10B

    Rig()
        : PageRig(kIp, {FreshMessage, FreshProject}, Show::AtPageSize)
        , Driver(&page)
    {
        // Requests made while deviceSelected is false are dropped, as the model drops them; this
        // is why the "no device selected" row of deleteAll expects an empty requests vector.
        onRequest = [this](unsigned int t, unsigned int s, void *d) {
            if (!deviceSelected || t != ReqProject)
                return;
            requests << s;
            // Only New, Open and Send have their payload read as a QStringList; Save and DeleteAll
            // leave lastList as the previous request set it.
            if (s == SubProjectNew || s == SubProjectOpen || s == SubProjectSend)
                lastList = *static_cast<QStringList *>(d);
        };
        // Only message-text refreshes are kept, and tests compare them to exact strings such as
        // "Could not open file".
        onRefresh = [this](unsigned int t, unsigned int s, void *d) {
            if (t == FreshMessage && s == FreshMessageText)
                deviceMessages << *static_cast<QString *>(d);
        };
    }

    QString path(const QString &project) const
    {
        // A project name maps to one file under the folder: "Hall" gives R9555/project/Hall.dat.
        return folder.filePath(QStringLiteral("R9555/project/%1.dat").arg(project));
    }
    bool write(const QString &project, const QByteArray &bytes, int ageSeconds = 0) const
    {
        // The && skips setAge when the write fails. A larger ageSeconds lists later: ages 10, 60,
        // 60 and 300 give Newest, Alpha, Bravo, Old in firstRefreshListsNewestFirst.
        return folder.write(QStringLiteral("R9555/project/%1.dat").arg(project), bytes)
            && setAge(path(project), ageSeconds);
    }
    // isFile is false for a directory, so a folder made at Blocked.dat does not count as a
    // project.
    bool exists(const QString &project) const { return QFileInfo(path(project)).isFile(); }
    // The processor reports its presets: the device side then raises 13/9.
    void firstRefresh()
    {
        // A default ProjectInfo is enough here; the names listed and the current one come from the
        // files in the folder.
        ProjectInfo info;
        page.FreshUI(FreshProject, FreshProjectCurrent, &info);
    }
    void clear()
    {
        asked.clear();
        requests.clear();
        deviceMessages.clear();
        cmds.clear();
    }
};

} // namespace

class TestR9555ProjectPage : public QObject
{
    Q_OBJECT

private slots:
    void firstRefreshListsNewestFirst();
    void firstRefreshInAnEmptyFolderCreatesTheDatedProject();
    void firstRefreshTakesAProjectTheReaderTakes_data();
    void firstRefreshTakesAProjectTheReaderTakes();
    void newProject_data();
    void newProject();
    void openProject_data();
    void openProject();
    void saveProject_data();
    void saveProject();
    void sendProject_data();
    void sendProject();
    void deleteProject_data();
    void deleteProject();
    void deleteAll_data();
    void deleteAll();
    void progressFollowsTheDevice();
    void currentProjectLivesInTheSession();
    void grabForReview();
};

// Newest first by modification time, and equal times by name. Entries with an upper-case
// extension, a leading space, a directory, or a symbolic link stay out of the list.
void TestR9555ProjectPage::firstRefreshListsNewestFirst()
{
    Rig rig;
    QVERIFY(rig.write(QStringLiteral("Old"), ProjectBytes(1), 300));
    QVERIFY(rig.write(QStringLiteral("Bravo"), ProjectBytes(1), 60));
    QVERIFY(rig.write(QStringLiteral("Alpha"), ProjectBytes(1), 60));
    QVERIFY(rig.write(QStringLiteral("Newest"), ProjectBytes(1), 10));
    // Entries that are no project the page could name.
    QVERIFY(rig.folder.write(QStringLiteral("R9555/project/Upper.DAT"), ProjectBytes(1)));
    QVERIFY(rig.folder.write(QStringLiteral("R9555/project/ lead.dat"), ProjectBytes(1)));
    QVERIFY(rig.folder.write(QStringLiteral("R9555/project/Folder.dat/x"), ProjectBytes(1)));
    QVERIFY(QFile::link(rig.path(QStringLiteral("Old")), rig.path(QStringLiteral("Link"))));
    // Bravo is given exactly Alpha's modification time, so the two tie and the expected order puts
    // Alpha before Bravo.
    const QFileInfo same(rig.path(QStringLiteral("Alpha")));
    QFile bravo(rig.path(QStringLiteral("Bravo")));
    QVERIFY(bravo.open(QIODevice::ReadWrite));
    QVERIFY(bravo.setFileTime(same.lastModified(), QFileDevice::FileModificationTime));
    bravo.close();

    // Nothing is listed before the processor's first report.
    QVERIFY(rig.page.ListedProjects().isEmpty());
    rig.firstRefresh();
    const QStringList expected{"Newest", "Alpha", "Bravo", "Old"};
    QCOMPARE(rig.page.ListedProjects(), expected);
    QCOMPARE(rig.page.CurrentProjectName(), QStringLiteral("Newest"));
    QCOMPARE(rig.label(), QStringLiteral("Newest"));

    // The device side asks for the current project's name.
    ProjectInfo ask;
    // FreshProjectAsk fills the passed record's name with the current project.
    rig.page.FreshUI(FreshProject, FreshProjectAsk, &ask);
    QCOMPARE(ask.name, QStringLiteral("Newest"));

    // Only the first report picks the current project.
    QVERIFY(rig.write(QStringLiteral("Later"), ProjectBytes(1)));
    rig.firstRefresh();
    QCOMPARE(rig.page.CurrentProjectName(), QStringLiteral("Newest"));
    QCOMPARE(rig.page.ListedProjects(), expected);

    // A click on a row names that project for the next action.
    QListView *view = rig.page.findChild<QListView *>(QStringLiteral("ProjectListView"));
    // Row 2 is Bravo in the expected order; the click copies it into the name edit.
    const QRect row = view->visualRect(view->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QCOMPARE(rig.page.findChild<QLineEdit *>(QStringLiteral("ProjectNameEdit"))->text(), QStringLiteral("Bravo"));
}

// With no project file at all, the first report creates an empty file named for today, lists it,
// and sends no request.
void TestR9555ProjectPage::firstRefreshInAnEmptyFolderCreatesTheDatedProject()
{
    Rig rig;
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    rig.firstRefresh();
    QVERIFY(rig.exists(today));
    QCOMPARE(QFileInfo(rig.path(today)).size(), 0);
    QCOMPARE(rig.page.ListedProjects(), QStringList{today});
    QCOMPARE(rig.label(), today);
    QVERIFY(rig.requests.isEmpty());

    // The empty project takes the processor's configuration once another one is made.
    rig.state.GlobeSystemData.brightness = 42;
    rig.answer = QDialogButtonBox::Cancel;
    rig.run("NewProjectBtn", QStringLiteral("Hall"));
    QCOMPARE(rig.lastList, (QStringList{"0", "Hall", today, "F"}));
    QCOMPARE(QFile(rig.path(today)).size(), qint64(R9555ProjectFile::kFileSize));
}

void TestR9555ProjectPage::firstRefreshTakesAProjectTheReaderTakes_data()
{
    QTest::addColumn<QByteArray>("newest");   // the newest file; an older project beside it
    QTest::addColumn<bool>("olderToo");
    QTest::addColumn<QString>("current");     // empty: today's new project
    QByteArray noFunction = ProjectBytes(3);
    noFunction[1403] = 7;   // the function of the project's global settings
    // A hundred bytes is too short to be a project file, so the reader refuses it.
    QTest::newRow("newest is no project file") << QByteArray(100, '\1') << true << "Older";
    QTest::newRow("newest holds a function the R9555 lacks") << noFunction << true << "Older";
    // A zero-byte file, like the dated project, is taken as current where the other bad rows fall
    // back to Older.
    QTest::newRow("newest is a project not yet saved") << QByteArray() << true << "Newer";
    // With no acceptable file, today's project is created; being newest, it is listed first.
    QTest::newRow("no file the reader takes") << QByteArray(100, '\1') << false << "";
}

// Only a project the device side can open becomes current at the first report; the list
// still shows every file.
void TestR9555ProjectPage::firstRefreshTakesAProjectTheReaderTakes()
{
    QFETCH(QByteArray, newest);
    QFETCH(bool, olderToo);
    QFETCH(QString, current);
    Rig rig;
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QVERIFY(rig.write(QStringLiteral("Newer"), newest, 60));
    if (olderToo)
        QVERIFY(rig.write(QStringLiteral("Older"), ProjectBytes(5), 120));

    rig.firstRefresh();

    const QString expected = current.isEmpty() ? today : current;
    QCOMPARE(rig.label(), expected);
    QCOMPARE(rig.page.CurrentProjectName(), expected);
    QStringList listed{"Newer"};
    if (olderToo)
        listed << "Older";
    if (current.isEmpty())
        listed.prepend(today);
    QCOMPARE(rig.page.ListedProjects(), listed);
    // The first report leaves the refused newest file's bytes as they were.
    QCOMPARE(rig.folder.read(QStringLiteral("R9555/project/Newer.dat")), newest);
}

void TestR9555ProjectPage::newProject_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("push");           // the operator agrees to update the processor
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("created");

    // Before each row: Hall.dat exists and is the current project.
    QTest::newRow("unique, update") << "Stage" << true << QStringList{kUpdate} << true;
    QTest::newRow("unique, no update") << "Stage" << false << QStringList{kUpdate} << true;
    // A folder of that name: the device side cannot write the file and says so.
    QTest::newRow("device side fails") << "Blocked" << false << QStringList{kUpdate} << false;
}

void TestR9555ProjectPage::newProject()
{
    QFETCH(QString, name);
    QFETCH(bool, push);
    QFETCH(QStringList, asked);
    QFETCH(bool, created);
    Rig rig;
    QVERIFY(rig.write(QStringLiteral("Hall"), ProjectBytes(1)));
    // A directory at Blocked.dat makes the device side unable to write that project.
    QVERIFY(QDir().mkpath(rig.path(QStringLiteral("Blocked"))));
    rig.firstRefresh();
    // A layer is switched on so the test can see that a new project starts with it off, and that a
    // failed one leaves it on.
    rig.state.mosaic.layers[0].on = 1;
    rig.answer = push ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;

    rig.run("NewProjectBtn", name);

    QCOMPARE(rig.asked, asked);
    QCOMPARE(rig.exists(name), created);
    if (created) {
        // The New list holds "0", the new name, the project current before, and "T" or "F" for the
        // operator's answer.
        QCOMPARE(rig.lastList, (QStringList{"0", name, "Hall", push ? "T" : "F"}));
        QCOMPARE(rig.page.ListedProjects(), (QStringList{name, "Hall"}));
        QCOMPARE(rig.label(), name);
        QCOMPARE(rig.state.projectName, name);
        // A new project starts with its layers off.
        QCOMPARE(int(rig.state.mosaic.layers[0].on), 0);
        // Agreeing to update the processor starts a device load; Cancel starts none.
        QCOMPARE(rig.analyzer.IsLoading(), push);
    } else {
        QCOMPARE(rig.page.ListedProjects(), QStringList{"Hall"});
        QCOMPARE(rig.label(), QStringLiteral("Hall"));
        QCOMPARE(int(rig.state.mosaic.layers[0].on), 1);
        // QDir::Files leaves out the Blocked.dat directory, so only Hall.dat is a file.
        QCOMPARE(QDir(rig.folder.filePath(QStringLiteral("R9555/project"))).entryList(QDir::Files),
                 QStringList{"Hall.dat"});
        // A device message is expected only for the Blocked name.
        QCOMPARE(rig.deviceMessages.isEmpty(), name != QLatin1String("Blocked"));
    }
}

void TestR9555ProjectPage::openProject_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("push");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<int>("brightness");      // of the state afterwards (Show holds 77)
    QTest::addColumn<QString>("current");

    // Before each row: Hall.dat (current) and Show.dat exist; Broken.dat is no project file.
    QTest::newRow("update the processor") << "Show" << true << QStringList{kUpdate} << 77 << "Show";
    QTest::newRow("console only") << "Show" << false << QStringList{kUpdate} << 77 << "Show";
    // The refused file leaves the state at 5 and Hall current.
    QTest::newRow("unreadable file") << "Broken" << true << QStringList{kUpdate} << 5 << "Hall";
}

void TestR9555ProjectPage::openProject()
{
    QFETCH(QString, name);
    QFETCH(bool, push);
    QFETCH(QStringList, asked);
    QFETCH(int, brightness);
    QFETCH(QString, current);
    Rig rig;
    // Ages 0, 60 and 120 fix the list order Hall, Show, Broken and make Hall the first current
    // project.
    QVERIFY(rig.write(QStringLiteral("Hall"), ProjectBytes(5), 0));
    QVERIFY(rig.write(QStringLiteral("Show"), ProjectBytes(77), 60));
    QVERIFY(rig.write(QStringLiteral("Broken"), QByteArray(100, '\1'), 120));
    rig.firstRefresh();
    // Brightness is set to 5 after the first report, so reading 77 afterwards proves Show's file
    // was loaded.
    rig.state.GlobeSystemData.brightness = 5;
    rig.answer = push ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;

    rig.run("OpenProjectBtn", name);

    QCOMPARE(rig.asked, asked);
    QCOMPARE(int(rig.state.GlobeSystemData.brightness), brightness);
    QCOMPARE(rig.label(), current);
    QCOMPARE(rig.page.CurrentProjectName(), current);
    QCOMPARE(rig.page.ListedProjects(), (QStringList{"Hall", "Show", "Broken"}));
    if (name == QLatin1String("Broken"))
        QCOMPARE(rig.deviceMessages, QStringList{"Could not open file\nThe file holds 100 bytes; "
                                                 "a R9555 file holds 2415."});
    // No device commands and no progress timer unless Show was opened.
    if (current != QLatin1String("Show")) {
        QVERIFY(rig.cmds.entries.isEmpty());
        QVERIFY(!rig.page.ProgressTimer()->isActive());
        return;
    }
    // The Open list holds "1", the name, and "T" or "F" for the answer; Cancel opens the project
    // on the console and sends nothing to the processor.
    QCOMPARE(rig.lastList, (QStringList{"1", "Show", push ? "T" : "F"}));
    if (!push) {
        QVERIFY(rig.cmds.entries.isEmpty());
        return;
    }
    // The device load: the resolution at once, the rest after the (shortened) wait; the page
    // shows its progress meanwhile.
    QCOMPARE(rig.cmds.entries.first().command, DWORD(CmdResolution));
    QVERIFY(rig.page.ProgressDialog()->isVisible());
    QVERIFY(rig.page.ProgressTimer()->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!rig.analyzer.IsLoading(), kavtest::kEventuallyMs);
    QCOMPARE(rig.cmds.withCommand(CmdLayer).size(), R9555::kLayerCount);
}

void TestR9555ProjectPage::saveProject_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("written");

    QTest::newRow("overwrite, OK") << "Show" << true << QStringList{kOverwrite} << true;
    QTest::newRow("overwrite, Cancel") << "Show" << false << QStringList{kOverwrite} << false;
}

void TestR9555ProjectPage::saveProject()
{
    QFETCH(QString, name);
    QFETCH(bool, ok);
    QFETCH(QStringList, asked);
    QFETCH(bool, written);
    Rig rig;
    QVERIFY(rig.write(QStringLiteral("Hall"), ProjectBytes(5), 0));
    QVERIFY(rig.write(QStringLiteral("Show"), ProjectBytes(77), 60));
    rig.firstRefresh();
    // Brightness 33 differs from both seeded files, so a saved Show.dat equals the written live
    // state and nothing else.
    rig.state.GlobeSystemData.brightness = 33;
    rig.answer = ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;

    rig.run("SaveProjectBtn", name);

    QCOMPARE(rig.asked, asked);
    QCOMPARE(rig.folder.read(QStringLiteral("R9555/project/Show.dat")),
             written ? R9555ProjectFile::Write(rig.state) : ProjectBytes(77));
    QVERIFY(!rig.exists(QStringLiteral("Nowhere")));
    // A Save request goes out only once the overwrite is confirmed.
    QCOMPARE(rig.requests, written ? QVector<unsigned int>{SubProjectSave} : QVector<unsigned int>{});
    // Saving keeps the current project.
    QCOMPARE(rig.label(), QStringLiteral("Hall"));
    QCOMPARE(rig.page.ListedProjects(), (QStringList{"Hall", "Show"}));
    QVERIFY(rig.cmds.entries.isEmpty());
}

void TestR9555ProjectPage::sendProject_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("sent");

    QTest::newRow("listed project") << "Show" << true;
    // The page passes any name on: the device side, which reads the file, says it cannot.
    QTest::newRow("unknown") << "Nowhere" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("other letter case") << "SHOW" << false;
    QTest::newRow("a path out of the folder") << "../Show" << false;
}

void TestR9555ProjectPage::sendProject()
{
    QFETCH(QString, name);
    QFETCH(bool, sent);
    Rig rig;
    QVERIFY(rig.write(QStringLiteral("Hall"), ProjectBytes(5), 0));
    QVERIFY(rig.write(QStringLiteral("Show"), ProjectBytes(77), 60));
    rig.firstRefresh();
    rig.state.GlobeSystemData.brightness = 5;

    // Send takes the name from the edit and asks nothing first.
    rig.type(name);
    rig.click("SendDataBtn");

    QVERIFY(rig.asked.isEmpty());
    // The live state, the project and the list stay whatever is sent.
    QCOMPARE(int(rig.state.GlobeSystemData.brightness), 5);
    QCOMPARE(rig.label(), QStringLiteral("Hall"));
    QCOMPARE(rig.requests, QVector<unsigned int>{SubProjectSend});
    // The Send list is the edit's text followed by "F".
    QCOMPARE(rig.lastList, (QStringList{rig.nameEdit()->text(), "F"}));
    if (!sent) {
        // A name refused as it stands, or a file that is not there.
        QCOMPARE(rig.deviceMessages.size(), 1);
        // Either message is accepted: one for a name the device side refuses as it stands, one for
        // a file it does not find.
        QVERIFY(rig.deviceMessages.first() == "Could not open file"
                || rig.deviceMessages.first() == "Could not open file\nThe file is not there.");
        QVERIFY(rig.cmds.entries.isEmpty());
        QVERIFY(!rig.page.ProgressTimer()->isActive());
        return;
    }
    QVERIFY(rig.deviceMessages.isEmpty());
    QCOMPARE(rig.cmds.entries.first().command, DWORD(CmdResolution));
    // A good send starts the same device load as opening with an update.
    QVERIFY(rig.page.ProgressTimer()->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!rig.analyzer.IsLoading(), kavtest::kEventuallyMs);
    QCOMPARE(rig.cmds.withCommand(CmdLayer).size(), R9555::kLayerCount);
}

void TestR9555ProjectPage::deleteProject_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("refused");   // the project file cannot be removed

    // Before each row: Hall.dat (current, with presets) and Show.dat.
    const QStringList both{"Hall", "Show"};
    QTest::newRow("current project, OK") << "Hall" << true << QStringList{kDelete} << QStringList{"Show"} << "" << false;
    QTest::newRow("other project, OK") << "Show" << true << QStringList{kDelete} << QStringList{"Hall"} << "Hall" << false;
    QTest::newRow("Cancel") << "Hall" << false << QStringList{kDelete} << both << "Hall" << false;
    // The device side reports the failure; the name stays listed and current.
    QTest::newRow("file cannot be removed") << "Hall" << true << QStringList{kDelete} << both << "Hall" << true;
}

void TestR9555ProjectPage::deleteProject()
{
    QFETCH(QString, name);
    QFETCH(bool, ok);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, left);
    QFETCH(QString, current);
    QFETCH(bool, refused);
    Rig rig;
    QVERIFY(rig.write(QStringLiteral("Hall"), ProjectBytes(5), 0));
    QVERIFY(rig.write(QStringLiteral("Show"), ProjectBytes(77), 60));
    // A preset file under the Hall folder, which must go when Hall is deleted.
    QVERIFY(rig.folder.write(QStringLiteral("R9555/project/Hall/8/1.dat"), ProjectBytes(5)));
    // Built for every row; only the refused row gives it Hall's path.
    const RemovalRefusal refusal(refused ? rig.path(QStringLiteral("Hall")) : QString());
    rig.firstRefresh();
    rig.answer = ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;
    // The SAVE/LOAD page learns the current project from the device side's answer.
    QStringList announced;
    // The direct connection fills announced while the click is still being handled, before the
    // checks run.
    QObject::connect(&rig.analyzer, &Analyze_R9555_MData::SigFreshViewData, &rig.page,
                     [&announced](unsigned int t, unsigned int s, void *d, const QString &) {
                         if (t == FreshProject && s == FreshProjectName)
                             announced << static_cast<ProjectInfo *>(d)->name;
                     },
                     Qt::DirectConnection);

    rig.type(name);
    rig.click("DeleteProjectBtn");

    QCOMPARE(rig.asked, asked);
    QCOMPARE(rig.page.ListedProjects(), left);
    QStringList files;
    for (const QString &n : {QStringLiteral("Hall"), QStringLiteral("Show")}) {
        if (rig.exists(n))
            files << n;
    }
    QCOMPARE(files, left);
    // The Hall folder exists afterwards exactly when Hall is still listed.
    QCOMPARE(QFileInfo::exists(rig.folder.filePath(QStringLiteral("R9555/project/Hall"))), left.contains("Hall"));
    QCOMPARE(rig.label(), current);
    QCOMPARE(rig.page.CurrentProjectName(), current);
    // Only a completed delete announces a name: deleting the current Hall announces an empty name,
    // and deleting Show announces Hall.
    if (left.size() == 1)
        QCOMPARE(announced, QStringList{current});
    else
        QVERIFY(announced.isEmpty());
    QCOMPARE(rig.deviceMessages, refused ? QStringList{"Could not open file"} : QStringList{});
}

void TestR9555ProjectPage::deleteAll_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<bool>("refused");   // the project folder cannot be removed

    QTest::newRow("OK") << true << true << QStringList{kDeleteAll} << true << false;
    QTest::newRow("Cancel") << true << false << QStringList{kDeleteAll} << false << false;
    // With no device selected, the page asks for a link instead of confirming, and nothing is
    // removed.
    QTest::newRow("no device selected") << false << true << QStringList{kLink} << false << false;
    QTest::newRow("folder cannot be removed") << true << true << QStringList{kDeleteAll} << false << true;
}

void TestR9555ProjectPage::deleteAll()
{
    QFETCH(bool, linked);
    QFETCH(bool, ok);
    QFETCH(QStringList, asked);
    QFETCH(bool, cleared);
    QFETCH(bool, refused);
    Rig rig;
    QVERIFY(rig.write(QStringLiteral("Hall"), ProjectBytes(5), 0));
    QVERIFY(rig.write(QStringLiteral("Show"), ProjectBytes(77), 60));
    rig.firstRefresh();
    // Set up after the first report, so only the delete is refused.
    const RemovalRefusal refusal(refused ? rig.folder.filePath(QStringLiteral("R9555/project")) : QString());
    rig.deviceSelected = linked;
    rig.answer = ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;

    rig.click("DeleteAllProjectBtn");

    QCOMPARE(rig.asked, asked);
    const QStringList all{"Hall", "Show"};
    QCOMPARE(rig.page.ListedProjects(), cleared ? QStringList{} : all);
    QCOMPARE(QFileInfo::exists(rig.folder.filePath(QStringLiteral("R9555/project"))), !cleared);
    QCOMPARE(rig.label(), cleared ? QString() : QStringLiteral("Hall"));
    // The DeleteAll request goes out for a linked OK even when the folder then cannot be removed.
    QCOMPARE(rig.requests, linked && ok ? QVector<unsigned int>{SubProjectDeleteAll} : QVector<unsigned int>{});
    QCOMPARE(rig.deviceMessages, refused ? QStringList{"Could not open file"} : QStringList{});

    // Without a current project, the next report of the processor's presets starts a dated one.
    if (cleared) {
        rig.firstRefresh();
        QCOMPARE(rig.label(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    }
}

void TestR9555ProjectPage::progressFollowsTheDevice()
{
    Rig rig;
    QProgressDialog *dialog = rig.page.ProgressDialog();
    QVERIFY(dialog->isHidden());
    // The record gives the dialog's label text and the timer interval in milliseconds.
    ProgressInfo push{QStringLiteral("Switching output mode"), 200, false};
    rig.page.FreshUI(FreshMessage, FreshProgress, &push);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->labelText(), push.text);
    QCOMPARE(rig.page.ProgressTimer()->interval(), 200);

    // Cancelled, the dialog goes; the next push shows again past its first tick.
    dialog->cancel();
    QVERIFY(dialog->isHidden());
    rig.page.FreshUI(FreshMessage, FreshProgress, &push);
    rig.page.updateProgressDialog();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->value(), 1);

    // A hundred ticks end it.
    for (int k = 1; k < pojectform::kProgressSteps; ++k)
        rig.page.updateProgressDialog();
    QVERIFY(dialog->isHidden());
    QVERIFY(!rig.page.ProgressTimer()->isActive());

    // A finished record ends it at once.
    rig.page.FreshUI(FreshMessage, FreshProgress, &push);
    push.finished = true;
    rig.page.FreshUI(FreshMessage, FreshProgress, &push);
    QVERIFY(dialog->isHidden());
    QVERIFY(!rig.page.ProgressTimer()->isActive());
}

void TestR9555ProjectPage::grabForReview()
{
    // Without a shot directory the test is skipped.
    KAV_SHOT_DIR_OR_SKIP(dir);
    for (const char *lang : {"English", "Chinese"}) {
        Rig rig;
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(KAV_TEST_QM_DIR "/LED_R9555_%1.qm").arg(QLatin1String(lang))));
        QCoreApplication::installTranslator(&translator);
        // Delivering LanguageChange now lets the page retranslate before it is grabbed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QVERIFY(rig.write(QStringLiteral("Hall 2026"), ProjectBytes(5), 0));
        QVERIFY(rig.write(QStringLiteral("Stage show"), ProjectBytes(5), 60));
        // A name outside ASCII shows how the list draws it in each language.
        QVERIFY(rig.write(QStringLiteral("演出"), ProjectBytes(5), 120));
        rig.firstRefresh();
        rig.click("OpenProjectBtn");
        rig.type(QStringLiteral("Stage show"));
        // The rows take the sizes the resize gave them once the layout has run.
        QCoreApplication::processEvents();
        QVERIFY(rig.page.grab().save(QStringLiteral("%1/projectpage_%2.png").arg(dir, QLatin1String(lang))));
        // The translator is removed so the next language starts from none.
        QCoreApplication::removeTranslator(&translator);
    }
}

// The view keeps the current project outside the page: a choice made before the page was
// built shows on it, and the page's later choices are the device side's answer.
void TestR9555ProjectPage::currentProjectLivesInTheSession()
{
    Rig rig;
    QVERIFY(rig.write(QStringLiteral("Hall"), ProjectBytes(5), 0));
    QVERIFY(rig.write(QStringLiteral("Show"), ProjectBytes(77), 60));
    R9555ProjectSession session;
    // Only the first call chooses; the second returns false and keeps the choice.
    QVERIFY(session.ChooseFirstProject());
    QVERIFY(!session.ChooseFirstProject());
    // Hall, at age 0, is the newest file and so the first project chosen.
    QCOMPARE(session.CurrentProject(), QStringLiteral("Hall"));

    // Setting the session shows its project on the label before any report.
    rig.page.SetProjectSession(&session);
    QCOMPARE(rig.label(), QStringLiteral("Hall"));
    // The first report keeps the session's choice rather than picking one itself.
    rig.firstRefresh();
    QCOMPARE(rig.page.CurrentProjectName(), QStringLiteral("Hall"));

    rig.answer = QDialogButtonBox::Cancel;
    // Opening with Cancel still makes Show current in the session, and FreshProjectAsk then
    // answers Show.
    rig.run("OpenProjectBtn", QStringLiteral("Show"));
    QCOMPARE(session.CurrentProject(), QStringLiteral("Show"));
    ProjectInfo info;
    rig.page.FreshUI(FreshProject, FreshProjectAsk, &info);
    QCOMPARE(info.name, QStringLiteral("Show"));
}

QTEST_MAIN(TestR9555ProjectPage)
#include "tst_r9555projectpage.moc"
