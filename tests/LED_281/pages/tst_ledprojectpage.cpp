#include <QtTest>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTranslator>

#include "eventually.h"
#include "filesizelimit.h"
#include "filestore.h"
#include "led281info.h"
#include "ledcommands.h"
#include "ledpagerig.h"
#include "ledstream.h"
#include "pages/pojectform.h"
#include "projectpagedriver.h"
#include "shots.h"
#include "widgetevents.h"

using namespace LedCode;
using namespace kavtest::projectpage;

namespace {

const QString kG281 = QStringLiteral("LEDPanel_G281");
const QString kCouldNotOpen = QStringLiteral("Tips|Could not open file");
// The same, told with why the file is not taken.
const QString kNotThere = kCouldNotOpen + QStringLiteral("\nThe file is not there.");
const QString kBroken =
    kCouldNotOpen + QStringLiteral("\nThe file holds 100 bytes; a LED_281 file holds 902.");
const QString kDamaged = kCouldNotOpen
    + QStringLiteral("\nThe input of layer 2 is 117 in the file; the LED_281 takes 0 to 7.");

QString Today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// A project file told apart from the others by its brightness.
QByteArray ProjectBytes(int brightness)
{
    LedState_ST block;
    block.brightness = DWORD(brightness);
    return LedStream::Write(Led::G281Profile(), block);
}

// The commands of a whole download of an LED_281 of eight inputs, in order.
QVector<DWORD> Download()
{
    QVector<DWORD> out;
    for (int i = 0; i < 4; ++i) {
        out << CmdLayerWindow << CmdLayerZoom << CmdLayerInput << CmdLayerPicture;
        if (i < 2)
            out << CmdMosaic;
    }
    for (int c = 0; c < 3; ++c)
        out << CmdCaption << CmdCaptionSwitch;
    for (int k = 0; k < 8; ++k)
        out << CmdEdid;
    return out << CmdGenLock << CmdOutputWords;
}

// The project page as the LED view feeds it (Types 15 and 19 and the selection), with the
// plug-in's project session and a real LED_281 device side.
struct Rig : LedPageRig<pojectform>, kavtest::projectpage::Driver {
    QVector<unsigned int> requests;   // project requests that reached the device side
    QStringList lastList;             // the QStringList of the last such request

    explicit Rig(const LedPluginInfo &info = Led281::Info(), const QString &profile = QStringLiteral("G281"))
        : LedPageRig(profile, 0, {FreshProject, FreshNotice, FreshNotice152s}, Show::AtPageSize)
        , Driver(&page)
    {
        page.SetProjectSession(&useSession(info));
        onRequest = [this](unsigned int t, unsigned int s, void *d) {
            if (t != ReqProject || s == ReqProjectDeviceKnown)
                return;
            requests << s;
            if (s == ReqProjectNew || s == ReqProjectOpen || s == ReqProjectSend)
                lastList = *static_cast<QStringList *>(d);
        };
    }

    QString path(const QString &project, const QString &tag = kG281) const
    {
        return folder.filePath(QStringLiteral("%1/project/%2.dat").arg(tag, project));
    }
    bool write(const QString &project, const QByteArray &bytes, int ageSeconds = 0,
               const QString &tag = kG281) const
    {
        return folder.write(QStringLiteral("%1/project/%2.dat").arg(tag, project), bytes)
            && setAge(path(project, tag), ageSeconds);
    }
    bool exists(const QString &project) const { return QFileInfo(path(project)).isFile(); }
    QVector<DWORD> commands() const
    {
        QVector<DWORD> out;
        for (const CmdRecorder::Entry &e : cmds.entries)
            out << e.command;
        return out;
    }
    void clear()
    {
        asked.clear();
        messages.clear();
        requests.clear();
        cmds.clear();
    }
};

// The boxes as a row names them: each text as given, one that ends in ": " followed by the
// reason it names.
bool AskedAsTheRowSays(const QStringList &asked, const QStringList &row)
{
    if (asked.size() != row.size())
        return false;
    for (int k = 0; k < row.size(); ++k) {
        const bool reason = row[k].endsWith(QLatin1String(": "));
        if (reason ? !asked[k].startsWith(row[k]) || asked[k].size() == row[k].size()
                   : asked[k] != row[k])
            return false;
    }
    return true;
}

// A project of the right length whose layer 1 shows input 117 of the LED_281's eight.
QByteArray DamagedProjectBytes(int brightness)
{
    QByteArray bytes = ProjectBytes(brightness);
    bytes[97 + 1 + 3] = char(117);
    return bytes;
}

// A descriptor of another plug-in: the LED_281's with another selection policy, or with the
// LED_152s devices, whose messages and progress come under Type 17.
LedPluginInfo InfoWith(LedProjectChoice choice)
{
    LedPluginInfo info = Led281::Info();
    info.projectChoice = choice;
    return info;
}

} // namespace

Q_DECLARE_METATYPE(LedProjectChoice)

class TestLedProjectPage : public QObject
{
    Q_OBJECT

private slots:
    void selectionInAnEmptyFolderCreatesTheDatedProject();
    void newestProjectBecomesCurrentAtEverySelection();
    void currentProjectIsOneTheReaderTakes_data();
    void currentProjectIsOneTheReaderTakes();
    void selectionPolicy_data();
    void selectionPolicy();
    void newProject_data();
    void newProject();
    void openProject_data();
    void openProject();
    void saveProject_data();
    void saveProject();
    void deleteProject_data();
    void deleteProject();
    void deleteAll_data();
    void deleteAll();
    void sendProject_data();
    void sendProject();
    void deviceMessagesAndProgress_data();
    void deviceMessagesAndProgress();
    void burstOfOneReportShowsOneBox_data();
    void burstOfOneReportShowsOneBox();
    void grabForReview();
};

void TestLedProjectPage::selectionInAnEmptyFolderCreatesTheDatedProject()
{
    Rig rig;
    rig.select(23);
    QVERIFY(rig.exists(Today()));
    QCOMPARE(QFileInfo(rig.path(Today())).size(), 0);
    QCOMPARE(rig.page.ListedProjects(), QStringList{Today()});
    QCOMPARE(rig.label(), Today());
    QVERIFY(rig.requests.isEmpty());
    QVERIFY(rig.cmds.entries.isEmpty());

    // The device side is told of it when it asks.
    ProjectInfo asked;
    rig.session->Answer(asked);
    QCOMPARE(asked.name, Today());
    QCOMPARE(asked.folder, kG281);
}

void TestLedProjectPage::newestProjectBecomesCurrentAtEverySelection()
{
    Rig rig;
    QVERIFY(rig.write(QStringLiteral("Older"), ProjectBytes(1), 120));
    QVERIFY(rig.write(QStringLiteral("Newer"), ProjectBytes(2), 60));
    rig.select(23);
    QCOMPARE(rig.label(), QStringLiteral("Newer"));
    QCOMPARE(rig.page.ListedProjects(), (QStringList{"Newer", "Older"}));

    // The operator opens the older one; the next selection makes the newest current again.
    rig.answer = QDialogButtonBox::Cancel;
    rig.run("OpenProjectBtn", QStringLiteral("Older"));
    QCOMPARE(rig.label(), QStringLiteral("Older"));
    rig.select(23);
    QCOMPARE(rig.label(), QStringLiteral("Newer"));
    QCOMPARE(rig.session->CurrentProject(), QStringLiteral("Newer"));
}

void TestLedProjectPage::currentProjectIsOneTheReaderTakes_data()
{
    QTest::addColumn<QByteArray>("newest");   // the newest file; an older project beside it
    QTest::addColumn<bool>("olderToo");
    QTest::addColumn<QString>("current");     // empty: today's new project
    QTest::newRow("newest is no project file") << QByteArray(100, '\1') << true << "Older";
    QTest::newRow("newest holds a layer on input 117") << DamagedProjectBytes(3) << true << "Older";
    QTest::newRow("newest is a project not yet saved") << QByteArray() << true << "Newer";
    QTest::newRow("no file the reader takes") << QByteArray(100, '\1') << false << "";
}

// Only a project the device side can open becomes current at a selection; the list still
// shows every file.
void TestLedProjectPage::currentProjectIsOneTheReaderTakes()
{
    QFETCH(QByteArray, newest);
    QFETCH(bool, olderToo);
    QFETCH(QString, current);
    Rig rig;
    QVERIFY(rig.write(QStringLiteral("Newer"), newest, 60));
    if (olderToo)
        QVERIFY(rig.write(QStringLiteral("Older"), ProjectBytes(5), 120));

    rig.select(23);

    const QString expected = current.isEmpty() ? Today() : current;
    QCOMPARE(rig.label(), expected);
    QCOMPARE(rig.session->CurrentProject(), expected);
    QStringList listed{"Newer"};
    if (olderToo)
        listed << "Older";
    if (current.isEmpty())
        listed.prepend(Today());
    QCOMPARE(rig.page.ListedProjects(), listed);
    QCOMPARE(rig.folder.read(kG281 + "/project/Newer.dat"), newest);
}

void TestLedProjectPage::selectionPolicy_data()
{
    QTest::addColumn<LedProjectChoice>("choice");
    QTest::addColumn<QString>("current");   // after the second device's selection

    QTest::newRow("newest at every selection") << LedProjectChoice::NewestOnSelection << "Other";
    QTest::newRow("keep the current project") << LedProjectChoice::KeepCurrent << "Old";
}

// A device of another model is selected after a project of the first was opened.
void TestLedProjectPage::selectionPolicy()
{
    QFETCH(LedProjectChoice, choice);
    QFETCH(QString, current);
    const LedPluginInfo info = InfoWith(choice);
    Rig rig(info);
    QVERIFY(rig.write(QStringLiteral("Old"), ProjectBytes(1), 120));
    QVERIFY(rig.write(QStringLiteral("New"), ProjectBytes(2), 60));
    QVERIFY(rig.write(QStringLiteral("Other"), ProjectBytes(3), 60, QStringLiteral("LEDPanel_G286")));
    rig.select(23);
    rig.answer = QDialogButtonBox::Cancel;
    rig.run("OpenProjectBtn", QStringLiteral("Old"));
    QCOMPARE(rig.label(), QStringLiteral("Old"));

    rig.select(22);
    QCOMPARE(rig.label(), current);
    QCOMPARE(rig.session->CurrentProject(), current);
    // The list is the folder the next action works in: the selected model's.
    QCOMPARE(rig.page.ListedProjects(), QStringList{"Other"});
    QCOMPARE(rig.session->ModelTag(), QStringLiteral("LEDPanel_G286"));
}

void TestLedProjectPage::newProject_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("push");           // the operator agrees to update the processor
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("created");

    // Before each row: Show.dat, the only project, is current.
    QTest::newRow("update the processor") << "Stage" << true << QStringList{kUpdate} << true;
    QTest::newRow("console only") << "Stage" << false << QStringList{kUpdate} << true;
    // A folder of that name: the device side cannot write the file and says so, and why.
    QTest::newRow("device side fails")
        << "Blocked" << false << QStringList{kUpdate, "Tips|Could not save the file: "} << false;
}

void TestLedProjectPage::newProject()
{
    QFETCH(QString, name);
    QFETCH(bool, push);
    QFETCH(QStringList, asked);
    QFETCH(bool, created);
    Rig rig;
    QVERIFY(rig.write(QStringLiteral("Show"), ProjectBytes(5), 60));
    QVERIFY(QDir().mkpath(rig.path(QStringLiteral("Blocked"))));
    rig.select(23);
    rig.state().layers[0].OnOff = 1;
    rig.answer = push ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;

    rig.run("NewProjectBtn", name);

    // The device side's message comes once its refresh has returned.
    QTRY_VERIFY2_WITH_TIMEOUT(AskedAsTheRowSays(rig.asked, asked), qPrintable(rig.asked.join('/')),
                              kavtest::kEventuallyMs);
    QCOMPARE(rig.exists(name), created);
    if (!created) {
        QCOMPARE(rig.page.ListedProjects(), QStringList{"Show"});
        QCOMPARE(rig.label(), QStringLiteral("Show"));
        QVERIFY(rig.cmds.entries.isEmpty());
        // Refused on the page: the device side never heard of it.
        QCOMPARE(rig.requests.isEmpty(), asked.first() != kUpdate);
        return;
    }
    QCOMPARE(rig.lastList, (QStringList{"0", name, "Show", push ? "T" : "F"}));
    QCOMPARE(rig.page.ListedProjects(), (QStringList{name, "Show"}));
    QCOMPARE(rig.label(), name);
    QCOMPARE(rig.session->CurrentProject(), name);
    // The new project holds the configuration with its layers off; the pages are asked for
    // the preset flags, and with the answer "T" the processor gets the whole configuration.
    LedState_ST file;
    QVERIFY(LedStream::Read(Led::G281Profile(), rig.folder.read(kG281 + "/project/" + name + ".dat"), file));
    QCOMPARE(int(file.layers[0].OnOff), 0);
    QCOMPARE(rig.commands(), QVector<DWORD>{CmdPresetFlags} + (push ? Download() : QVector<DWORD>{}));
}

void TestLedProjectPage::openProject_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("push");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<int>("brightness");      // of the state afterwards (Show holds 77)
    QTest::addColumn<QString>("current");

    // Before each row: Hall.dat (current) and Show.dat exist; Broken.dat is no project file and
    // Damaged.dat one of the right length whose layer 1 shows an input the model lacks.
    QTest::newRow("update the processor") << "Show" << true << QStringList{kUpdate} << 77 << "Show";
    QTest::newRow("console only") << "Show" << false << QStringList{kUpdate} << 77 << "Show";
    QTest::newRow("unreadable file")
        << "Broken" << true << QStringList{kUpdate, kBroken} << 5 << "Hall";
    QTest::newRow("a layer on input 117")
        << "Damaged" << true << QStringList{kUpdate, kDamaged} << 5 << "Hall";
}

void TestLedProjectPage::openProject()
{
    QFETCH(QString, name);
    QFETCH(bool, push);
    QFETCH(QStringList, asked);
    QFETCH(int, brightness);
    QFETCH(QString, current);
    Rig rig;
    QVERIFY(rig.write(QStringLiteral("Hall"), ProjectBytes(5), 0));
    QVERIFY(rig.write(QStringLiteral("Show"), ProjectBytes(77), 60));
    QVERIFY(rig.write(QStringLiteral("Broken"), QByteArray(100, '\1'), 120));
    QVERIFY(rig.write(QStringLiteral("Damaged"), DamagedProjectBytes(77), 180));
    rig.select(23);
    rig.state().brightness = 5;
    rig.answer = push ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;

    rig.run("OpenProjectBtn", name);

    // The device side's message comes once its refresh has returned.
    QTRY_COMPARE_WITH_TIMEOUT(rig.asked, asked, kavtest::kEventuallyMs);
    QCOMPARE(int(rig.state().brightness), brightness);
    QCOMPARE(rig.label(), current);
    QCOMPARE(rig.session->CurrentProject(), current);
    QCOMPARE(rig.page.ListedProjects(), (QStringList{"Hall", "Show", "Broken", "Damaged"}));
    if (current != QLatin1String("Show")) {
        QVERIFY(rig.cmds.entries.isEmpty());
        QVERIFY(!rig.page.ProgressTimer()->isActive());
        return;
    }
    QCOMPARE(rig.lastList, (QStringList{"1", "Show", push ? "T" : "F"}));
    // The pages' refresh asks for the preset flags; the download follows with "T", and the
    // progress shows meanwhile.
    QCOMPARE(rig.commands(), QVector<DWORD>{CmdPresetFlags} + (push ? Download() : QVector<DWORD>{}));
    QCOMPARE(rig.page.ProgressTimer()->isActive(), push);
}

void TestLedProjectPage::saveProject_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("diskFull");   // the disk takes no file while the save runs

    const QStringList overwrite{kOverwrite};
    QTest::newRow("overwrite, OK") << "Show" << true << overwrite << true << false;
    QTest::newRow("overwrite, Cancel") << "Show" << false << overwrite << false << false;
    // The device side cannot write the file: the old one stays, and the operator hears that
    // the project was not saved, and why.
    QTest::newRow("overwrite, disk full")
        << "Show" << true << QStringList{kOverwrite, "Tips|Could not save the file: "} << false
        << true;
}

void TestLedProjectPage::saveProject()
{
    QFETCH(QString, name);
    QFETCH(bool, ok);
    QFETCH(QStringList, asked);
    QFETCH(bool, written);
    QFETCH(bool, diskFull);
    Rig rig;
    // Older than any save the row makes, so the list's order tells.
    QVERIFY(rig.write(QStringLiteral("Hall"), ProjectBytes(5), 1));
    QVERIFY(rig.write(QStringLiteral("Show"), ProjectBytes(77), 60));
    rig.select(23);
    rig.state().brightness = 33;
    rig.answer = ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;

    {
        std::unique_ptr<FileSizeLimit> full(diskFull ? new FileSizeLimit(0) : nullptr);
        QVERIFY(!full || full->ok());
        rig.run("SaveProjectBtn", name);
    }

    // The device side's message comes once its refresh has returned.
    QTRY_VERIFY2_WITH_TIMEOUT(AskedAsTheRowSays(rig.asked, asked), qPrintable(rig.asked.join('/')),
                              kavtest::kEventuallyMs);
    QCOMPARE(rig.folder.read(kG281 + "/project/Show.dat"),
             written ? LedStream::Write(Led::G281Profile(), rig.state()) : ProjectBytes(77));
    QVERIFY(!rig.exists(QStringLiteral("Nowhere")));
    QCOMPARE(rig.requests, ok ? QVector<unsigned int>{ReqProjectSave} : QVector<unsigned int>{});
    // Saving keeps the current project; the list is read again, newest first.
    QCOMPARE(rig.label(), QStringLiteral("Hall"));
    const QStringList afterSave = written ? QStringList{"Show", "Hall"} : QStringList{"Hall", "Show"};
    QCOMPARE(rig.page.ListedProjects(), afterSave);
    QVERIFY(rig.cmds.entries.isEmpty());
}

void TestLedProjectPage::deleteProject_data()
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
    QTest::newRow("file cannot be removed") << "Hall" << true << QStringList{kDelete, kCouldNotOpen} << both << "Hall" << true;
}

void TestLedProjectPage::deleteProject()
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
    QVERIFY(rig.folder.write(kG281 + "/project/Hall/preset/1.dat", ProjectBytes(5)));
    const RemovalRefusal refusal(refused ? rig.path(QStringLiteral("Hall")) : QString());
    rig.select(23);
    rig.answer = ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;
    // The SAVE/LOAD page learns the current project from the device side's announcement.
    QStringList announced;
    rig.onRefresh = [&announced](unsigned int t, unsigned int s, void *d) {
        if (t == FreshProject && s == FreshProjectName)
            announced << static_cast<ProjectInfo *>(d)->name;
    };

    rig.type(name);
    rig.click("DeleteProjectBtn");

    // The device side's message comes once its refresh has returned.
    QTRY_COMPARE_WITH_TIMEOUT(rig.asked, asked, kavtest::kEventuallyMs);
    QCOMPARE(rig.page.ListedProjects(), left);
    QStringList files;
    for (const QString &n : {QStringLiteral("Hall"), QStringLiteral("Show")}) {
        if (rig.exists(n))
            files << n;
    }
    QCOMPARE(files, left);
    QCOMPARE(QFileInfo::exists(rig.folder.filePath(kG281 + "/project/Hall")), left.contains("Hall"));
    QCOMPARE(rig.label(), current);
    QCOMPARE(rig.session->CurrentProject(), current);
    QCOMPARE(announced, left.size() == 1 ? QStringList{current} : QStringList{});
}

void TestLedProjectPage::deleteAll_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<bool>("refused");   // the project folder cannot be removed

    QTest::newRow("OK") << true << true << QStringList{kDeleteAll} << true << false;
    QTest::newRow("Cancel") << true << false << QStringList{kDeleteAll} << false << false;
    QTest::newRow("no device selected") << false << true << QStringList{kLink} << false << false;
    QTest::newRow("folder cannot be removed") << true << true << QStringList{kDeleteAll, kCouldNotOpen} << false << true;
}

void TestLedProjectPage::deleteAll()
{
    QFETCH(bool, linked);
    QFETCH(bool, ok);
    QFETCH(QStringList, asked);
    QFETCH(bool, cleared);
    QFETCH(bool, refused);
    Rig rig;
    QVERIFY(rig.write(QStringLiteral("Hall"), ProjectBytes(5), 0));
    QVERIFY(rig.write(QStringLiteral("Show"), ProjectBytes(77), 60));
    rig.select(23);
    const RemovalRefusal refusal(refused ? rig.folder.filePath(kG281 + "/project") : QString());
    rig.deviceSelected = linked;
    rig.answer = ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;

    rig.click("DeleteAllProjectBtn");

    // The device side's message comes once its refresh has returned.
    QTRY_COMPARE_WITH_TIMEOUT(rig.asked, asked, kavtest::kEventuallyMs);
    const QStringList all{"Hall", "Show"};
    QCOMPARE(rig.page.ListedProjects(), cleared ? QStringList{} : all);
    QCOMPARE(QFileInfo::exists(rig.folder.filePath(kG281 + "/project")), !cleared);
    QCOMPARE(rig.label(), cleared ? QString() : QStringLiteral("Hall"));
    QCOMPARE(rig.requests, linked && ok ? QVector<unsigned int>{ReqProjectDeleteAll} : QVector<unsigned int>{});

    // Without a current project, the next selection starts a dated one.
    if (cleared) {
        rig.select(23);
        QCOMPARE(rig.label(), Today());
    }
}

void TestLedProjectPage::sendProject_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QStringList>("asked");

    QTest::newRow("listed project") << "Show" << true << QStringList{};
    QTest::newRow("unreadable file") << "Broken" << false << QStringList{kBroken};
    QTest::newRow("a layer on input 117") << "Damaged" << false << QStringList{kDamaged};
    // The page passes any name on: the device side, which reads the file, says it cannot.
    QTest::newRow("unknown") << "Nowhere" << false << QStringList{kNotThere};
    QTest::newRow("empty") << "" << false << QStringList{kCouldNotOpen};
    QTest::newRow("other letter case") << "SHOW" << false << QStringList{kNotThere};
    QTest::newRow("a path out of the folder") << "../Show" << false << QStringList{kCouldNotOpen};
}

void TestLedProjectPage::sendProject()
{
    QFETCH(QString, name);
    QFETCH(bool, sent);
    QFETCH(QStringList, asked);
    Rig rig;
    QVERIFY(rig.write(QStringLiteral("Hall"), ProjectBytes(5), 0));
    QVERIFY(rig.write(QStringLiteral("Show"), ProjectBytes(77), 60));
    QVERIFY(rig.write(QStringLiteral("Broken"), QByteArray(100, '\1'), 120));
    QVERIFY(rig.write(QStringLiteral("Damaged"), DamagedProjectBytes(77), 180));
    rig.select(23);
    rig.state().brightness = 5;

    rig.type(name);
    rig.click("SendDataBtn");

    // The device side's message comes once its refresh has returned.
    QTRY_COMPARE_WITH_TIMEOUT(rig.asked, asked, kavtest::kEventuallyMs);
    // The live state, the project and the list stay whatever is sent.
    QCOMPARE(int(rig.state().brightness), 5);
    QCOMPARE(rig.label(), QStringLiteral("Hall"));
    QCOMPARE(rig.requests, QVector<unsigned int>{ReqProjectSend});
    QCOMPARE(rig.lastList, QStringList{rig.nameEdit()->text()});
    QCOMPARE(rig.commands(), sent ? Download() : QVector<DWORD>{});
    // The progress is the device side's, shown only for a download that runs.
    QCOMPARE(rig.page.ProgressTimer()->isActive(), sent);
}

void TestLedProjectPage::deviceMessagesAndProgress_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<unsigned int>("type");   // of the messages and progress

    QTest::newRow("LED_281: Type 19") << "G281" << unsigned(FreshNotice);
    QTest::newRow("LED_152s: Type 17") << "152s" << unsigned(FreshNotice152s);
}

// The device side's messages and progress, on the codes of its profile.
void TestLedProjectPage::deviceMessagesAndProgress()
{
    QFETCH(QString, profile);
    QFETCH(unsigned int, type);
    LedPluginInfo info = Led281::Info();
    info.records = {{&LedProfileNamed(profile), nullptr}};
    Rig rig(info, profile);
    const LedProfile &p = rig.device->profile();
    QCOMPARE(p.messageType, type);
    QProgressDialog *dialog = rig.page.ProgressDialog();

    QString text = QStringLiteral("loading preset fail -3");
    rig.page.FreshUI(type, p.messageSub, &text);
    QTRY_COMPARE_WITH_TIMEOUT(rig.asked, QStringList{"Tips|" + text}, kavtest::kEventuallyMs);

    ProgressInfo_ST push{QStringLiteral("update data..."), 200, false};
    rig.page.FreshUI(type, p.progressSub, &push);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->labelText(), push.text);
    QCOMPARE(rig.page.ProgressTimer()->interval(), 200);
    push.finished = true;
    rig.page.FreshUI(type, p.progressSub, &push);
    QVERIFY(dialog->isHidden());
    QVERIFY(!rig.page.ProgressTimer()->isActive());

    // Another family's codes mean nothing here.
    const unsigned int other = type == FreshNotice ? FreshNotice152s : FreshNotice;
    rig.page.FreshUI(other, other == FreshNotice ? FreshMessage : FreshMessage152s, &text);
    QCoreApplication::processEvents();
    QCOMPARE(rig.asked.size(), 1);
}

void TestLedProjectPage::burstOfOneReportShowsOneBox_data()
{
    deviceMessagesAndProgress_data();
}

// A processor that reports one failed preset load again and again, as a hostile burst does:
// the page shows one box, and only once the replies have been dispatched (a box's loop inside
// a reply's dispatch would take in the next replies there). Another failure still comes after.
void TestLedProjectPage::burstOfOneReportShowsOneBox()
{
    QFETCH(QString, profile);
    LedPluginInfo info = Led281::Info();
    info.records = {{&LedProfileNamed(profile), nullptr}};
    Rig rig(info, profile);
    QByteArray failed(32, '\0');
    failed[0] = 2;
    failed[31] = 1;
    for (int i = 0; i < 40; ++i)
        rig.reply(RepPresetLoad, failed);
    QCOMPARE(rig.asked, QStringList{});
    QTRY_COMPARE_WITH_TIMEOUT(rig.asked, QStringList{"Tips|loading preset fail -3"}, kavtest::kEventuallyMs);

    failed[0] = 4;
    rig.reply(RepPresetLoad, failed);
    rig.reply(RepPresetLoad, failed);
    QTRY_COMPARE_WITH_TIMEOUT(rig.asked, (QStringList{"Tips|loading preset fail -3", "Tips|loading preset fail -5"}),
                              kavtest::kEventuallyMs);
    QCoreApplication::processEvents();
    QCOMPARE(rig.asked.size(), 2);
}

void TestLedProjectPage::grabForReview()
{
    KAV_SHOT_DIR_OR_SKIP(dir);
    for (const char *lang : {"English", "Chinese"}) {
        Rig rig;
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(KAV_TEST_QM_DIR "/LED_281_%1.qm").arg(QLatin1String(lang))));
        QCoreApplication::installTranslator(&translator);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QVERIFY(rig.write(QStringLiteral("Hall 2026"), ProjectBytes(5), 0));
        QVERIFY(rig.write(QStringLiteral("Stage show"), ProjectBytes(5), 60));
        QVERIFY(rig.write(QStringLiteral("演出"), ProjectBytes(5), 120));
        rig.select(23);
        rig.click("OpenProjectBtn");
        rig.type(QStringLiteral("Stage show"));
        // The rows take the sizes the resize gave them once the layout has run.
        QCoreApplication::processEvents();
        QVERIFY(rig.page.grab().save(QStringLiteral("%1/ledprojectpage_%2.png").arg(dir, QLatin1String(lang))));
        QCoreApplication::removeTranslator(&translator);
    }
}

QTEST_MAIN(TestLedProjectPage)
#include "tst_ledprojectpage.moc"
