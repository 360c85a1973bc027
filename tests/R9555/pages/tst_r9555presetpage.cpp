#include <QtTest>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTranslator>

#include <memory>

#include "pagerig.h"
#include "pages/kav_presetdlg.h"
#include "presetcell.h"
#include "r9555projectfile.h"
#include "shots.h"
#include "eventually.h"

using namespace R9555Code;

namespace {

const QString kIp = QStringLiteral("192.168.0.10");
const QString kSaveQuestion = QStringLiteral("save the preset ? will recover the data.");
const QString kRestoreQuestion = QStringLiteral("Restore the preset ?");
const QString kClearQuestion = QStringLiteral("Clear the preset ?");
const QString kClearAllQuestion = QStringLiteral("Clear All presets ?");

using Ids = QVector<int>;

// The preset page as the view feeds it (Types 1, 7 and 13). A stand-in for the project page
// answers the project-name question (13/0x113) as the project page does.
struct Rig : PageRig<KAV_PresetDlg> {
    QString currentProject = QStringLiteral("Hall");   // the project page's current project

    Rig()
        : PageRig(kIp, {FreshPreset, FreshFunction, FreshProject}, Show::AtPageSize)
    {
        onRefresh = [this](unsigned int t, unsigned int s, void *d) {
            if (t == FreshProject && s == FreshProjectAsk)
                static_cast<ProjectInfo *>(d)->name = currentProject;
        };
    }

    // The processor reports its system function.
    void reportFunction(int function)
    {
        QByteArray f(32, '\0');
        f[1] = char(function);
        analyzer.SetAnalyzeMachineData(reinterpret_cast<BYTE *>(f.data()), RepFunction, 32, kIp);
    }
    // The processor reports its system function and then its presets (flag byte per preset).
    void report(int function, const QByteArray &flags = QByteArray(32, '\0'))
    {
        reportFunction(function);
        QByteArray p = flags.leftJustified(32, '\0', true);
        analyzer.SetAnalyzeMachineData(reinterpret_cast<BYTE *>(p.data()), RepPresetFlags, 32, kIp);
    }
    QString presetFile(int id, const QString &modeFolder = QStringLiteral("8"),
                       const QString &project = QStringLiteral("Hall")) const
    {
        return folder.filePath(QStringLiteral("R9555/project/%1/%2/%3.dat")
                                   .arg(project, modeFolder).arg(id + 1));
    }
    // A preset file as the console saves it: the configuration of its folder's function.
    bool writePreset(int id, const QString &modeFolder = QStringLiteral("8"),
                     const QString &project = QStringLiteral("Hall")) const
    {
        const QString name = QStringLiteral("R9555/project/%1/%2/%3.dat").arg(project, modeFolder).arg(id + 1);
        R9555_MData_ST preset;
        preset.GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos = modeFolder == QLatin1String("4") ? 1 : 0;
        return folder.write(name, R9555ProjectFile::Write(preset));
    }
    Ids filesPresent(const QString &modeFolder = QStringLiteral("8")) const
    {
        Ids ids;
        for (int n = 0; n < KAV_PresetDlg::kPresetCount; ++n) {
            if (QFileInfo(presetFile(n, modeFolder)).isFile())
                ids << n;
        }
        return ids;
    }
    Ids restorable() const
    {
        Ids ids;
        for (int n = 0; n < KAV_PresetDlg::kPresetCount; ++n) {
            if (page.Cell(n)->OperationButton(2)->isVisibleTo(&page))
                ids << n;
        }
        return ids;
    }
    Ids saved() const
    {
        Ids ids;
        for (int n = 0; n < KAV_PresetDlg::kPresetCount; ++n) {
            if (page.Cell(n)->IsSaved())
                ids << n;
        }
        return ids;
    }
    void click(int id, int operation)
    {
        QTest::mouseClick(page.Cell(id)->OperationButton(operation), Qt::LeftButton);
    }
    void clickClearList()
    {
        QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("CLEARALLLIST")), Qt::LeftButton);
    }
    // The preset commands sent, as {operation, preset id}.
    QVector<QByteArray> presetCommands() const
    {
        QVector<QByteArray> out;
        for (const CmdRecorder::Entry &e : cmds.withCommand(CmdPreset)) {
            out << e.bytes.left(2);
            if (e.bytes.mid(2) != QByteArray(30, '\x55'))
                out << QByteArray("bad filler");
        }
        return out;
    }
};

QByteArray op(int operation, int id)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char(operation);
    bytes[1] = char(id);
    return bytes;
}

} // namespace

class TestR9555PresetPage : public QObject
{
    Q_OBJECT

private slots:
    void startsEmptyWithTheModeUnknown();
    void operations_data();
    void operations();
    void savedMarkFollowsTheOutcome_data();
    void savedMarkFollowsTheOutcome();
    void restoreMarksTheCardWhenItsLoadEnds();
    void clearListKeepsTheFilesThatRemain();
    void cardsFollowTheProcessorFlags();
    void restoreButtonsFollowTheProjectAndMode_data();
    void restoreButtonsFollowTheProjectAndMode();
    void presetsGoWithTheFunctionTheProcessorReported_data();
    void presetsGoWithTheFunctionTheProcessorReported();
    void restoreProgressRunsOut_data();
    void restoreProgressRunsOut();
    void translatesItsTexts();
    void grabForReview();
};

void TestR9555PresetPage::startsEmptyWithTheModeUnknown()
{
    Rig rig;
    QCOMPARE(rig.saved(), Ids{});
    QCOMPARE(rig.restorable(), Ids{});
    QVERIFY(rig.page.ProgressDialog()->isHidden());
    QVERIFY(!rig.page.ProgressTimer()->isActive());
    QCOMPARE(rig.page.findChild<QLabel *>(QStringLiteral("PRESETSET"))->text(), QStringLiteral("预设列表"));
    for (int n = 0; n < KAV_PresetDlg::kPresetCount; ++n)
        QCOMPARE(rig.page.Cell(n)->TitleLabel()->text(), QStringLiteral("Preset %1").arg(n + 1));

    // Until the processor has reported, the device side is told that the mode is unknown.
    int mode = 7;
    rig.page.FreshUI(FreshProject, FreshPresetFunction, &mode);
    QCOMPARE(mode, KAV_PresetDlg::kModeUnknown);
    rig.report(1);
    rig.page.FreshUI(FreshProject, FreshPresetFunction, &mode);
    QCOMPARE(mode, 1);
}

void TestR9555PresetPage::operations_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("button");          // 0 save, 1 load, 2 restore, 3 delete, -1 Clear list
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("question");     // empty: none asked
    QTest::addColumn<QVector<QByteArray>>("sent");
    QTest::addColumn<Ids>("files");            // preset files of Hall/8 afterwards
    QTest::addColumn<Ids>("saved");            // saved marks afterwards (before: 3 and 5)

    // Before each row: files 4.dat and 6.dat exist, the processor holds presets 3 and 5.
    using V = QVector<QByteArray>;
    QTest::newRow("save, OK") << 2 << 0 << true << kSaveQuestion << V{op(0, 2)} << Ids{2, 3, 5} << Ids{2, 3, 5};
    QTest::newRow("save, Cancel") << 2 << 0 << false << kSaveQuestion << V{} << Ids{3, 5} << Ids{3, 5};
    QTest::newRow("save over a file, OK") << 3 << 0 << true << kSaveQuestion << V{op(0, 3)} << Ids{3, 5} << Ids{3, 5};
    QTest::newRow("load") << 5 << 1 << true << QString() << V{op(1, 5)} << Ids{3, 5} << Ids{3, 5};
    QTest::newRow("restore, OK") << 3 << 2 << true << kRestoreQuestion << V{op(0, 3)} << Ids{3, 5} << Ids{3, 5};
    QTest::newRow("restore, Cancel") << 3 << 2 << false << kRestoreQuestion << V{} << Ids{3, 5} << Ids{3, 5};
    QTest::newRow("delete, OK") << 3 << 3 << true << kClearQuestion << V{op(2, 3)} << Ids{5} << Ids{5};
    QTest::newRow("delete, Cancel") << 3 << 3 << false << kClearQuestion << V{} << Ids{3, 5} << Ids{3, 5};
    QTest::newRow("delete without a file, OK") << 7 << 3 << true << kClearQuestion << V{op(2, 7)} << Ids{3, 5} << Ids{3, 5};
    QTest::newRow("clear list, OK") << 0 << -1 << true << kClearAllQuestion << V{op(3, 0)} << Ids{} << Ids{};
    QTest::newRow("clear list, Cancel") << 0 << -1 << false << kClearAllQuestion << V{} << Ids{3, 5} << Ids{3, 5};
}

void TestR9555PresetPage::operations()
{
    QFETCH(int, id);
    QFETCH(int, button);
    QFETCH(bool, ok);
    QFETCH(QString, question);
    QFETCH(QVector<QByteArray>, sent);
    QFETCH(Ids, files);
    QFETCH(Ids, saved);

    Rig rig;
    QVERIFY(rig.writePreset(3));
    QVERIFY(rig.writePreset(5));
    // Another project's presets and the other system's are never touched.
    QVERIFY(rig.writePreset(3, QStringLiteral("8"), QStringLiteral("Foyer")));
    QVERIFY(rig.writePreset(3, QStringLiteral("4")));
    QByteArray flags(32, '\0');
    flags[3] = char(0x40);
    flags[5] = char(0xC0);
    rig.report(0, flags);
    QCOMPARE(rig.saved(), (Ids{3, 5}));
    QCOMPARE(rig.restorable(), (Ids{3, 5}));
    rig.cmds.clear();
    rig.answer = ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;

    if (button < 0)
        rig.clickClearList();
    else
        rig.click(id, button);
    // A restore's save follows the end of its device load.
    QTRY_VERIFY_WITH_TIMEOUT(!rig.analyzer.IsLoading(), kavtest::kEventuallyMs);

    QCOMPARE(rig.asked, question.isEmpty() ? QStringList{} : QStringList{QStringLiteral("Tips|") + question});
    QCOMPARE(rig.presetCommands(), sent);
    if (sent.isEmpty())
        QCOMPARE(rig.cmds.count(), 0);
    QCOMPARE(rig.filesPresent(), files);
    QCOMPARE(rig.restorable(), files);
    QCOMPARE(rig.saved(), saved);
    QVERIFY(QFileInfo(rig.presetFile(3, QStringLiteral("8"), QStringLiteral("Foyer"))).isFile());
    QVERIFY(QFileInfo(rig.presetFile(3, QStringLiteral("4"))).isFile());

    // A restore shows its progress; nothing else does.
    QCOMPARE(rig.page.ProgressDialog()->isVisible(), button == 2 && ok);
    if (button == 1) {
        // The follow-up after a load asks the device side for nothing it answers.
        rig.cmds.clear();
        rig.page.On_InquireTimer();
        QCOMPARE(rig.cmds.count(), 0);
    }
}

void TestR9555PresetPage::savedMarkFollowsTheOutcome_data()
{
    QTest::addColumn<QString>("project");      // the project page's current project
    QTest::addColumn<bool>("blocked");         // a plain file stands where the preset folder goes
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("file");
    QTest::newRow("file written") << QStringLiteral("Hall") << false << true << true;
    QTest::newRow("folder cannot be made") << QStringLiteral("Hall") << true << false << false;
    // Without a project the processor alone keeps the preset: it says so in its next report.
    QTest::newRow("no current project") << QString() << false << true << false;
}

void TestR9555PresetPage::savedMarkFollowsTheOutcome()
{
    QFETCH(QString, project);
    QFETCH(bool, blocked);
    QFETCH(bool, sent);
    QFETCH(bool, file);

    Rig rig;
    rig.currentProject = project;
    rig.report(0);
    if (blocked)
        QVERIFY(rig.folder.write(QStringLiteral("R9555/project/Hall/8"), QByteArray("x")));
    rig.cmds.clear();

    rig.click(6, 0);

    QCOMPARE(rig.presetCommands(), sent ? QVector<QByteArray>{op(0, 6)} : QVector<QByteArray>{});
    QCOMPARE(QFileInfo(rig.presetFile(6)).isFile(), file);
    QCOMPARE(rig.page.Cell(6)->IsSaved(), file);
    QCOMPARE(rig.restorable(), file ? Ids{6} : Ids{});

    // The processor's report decides in the end.
    QByteArray flags(32, '\0');
    flags[6] = char(sent ? 0x40 : 0);
    rig.report(0, flags);
    QCOMPARE(rig.page.Cell(6)->IsSaved(), sent);
}

void TestR9555PresetPage::restoreMarksTheCardWhenItsLoadEnds()
{
    Rig rig;
    rig.analyzer.SetLoadWaitMs(20);
    QVERIFY(rig.writePreset(3));
    rig.report(0);
    rig.cmds.clear();

    rig.click(3, 2);

    // The processor stores the preset only once the whole configuration has reached it.
    QVERIFY(rig.analyzer.IsLoading());
    QCOMPARE(rig.presetCommands(), QVector<QByteArray>{});
    QCOMPARE(rig.saved(), Ids{});
    QTRY_VERIFY_WITH_TIMEOUT(!rig.analyzer.IsLoading(), kavtest::kEventuallyMs);
    QCOMPARE(rig.presetCommands(), QVector<QByteArray>{op(0, 3)});
    QCOMPARE(rig.saved(), Ids{3});
}

void TestR9555PresetPage::clearListKeepsTheFilesThatRemain()
{
    Rig rig;
    QVERIFY(rig.writePreset(3));
    QVERIFY(rig.writePreset(5));
    QByteArray flags(32, '\0');
    flags[3] = char(0x40);
    rig.report(0, flags);
    // The project page has no current project any more: the processor's presets are cleared,
    // the files of Hall stay and can still be restored.
    rig.currentProject.clear();
    rig.cmds.clear();

    rig.clickClearList();

    QCOMPARE(rig.presetCommands(), QVector<QByteArray>{op(3, 0)});
    QCOMPARE(rig.saved(), Ids{});
    QCOMPARE(rig.filesPresent(), (Ids{3, 5}));
    QCOMPARE(rig.restorable(), (Ids{3, 5}));
}

void TestR9555PresetPage::cardsFollowTheProcessorFlags()
{
    Rig rig;
    QByteArray flags(32, '\0');
    flags[0] = char(0xC0);
    flags[1] = char(0x40);
    flags[2] = char(0x30);    // the second value alone: not saved
    flags[19] = char(0x80);
    flags[20] = char(0xFF);   // beyond the twenty presets
    rig.report(0, flags);
    QCOMPARE(rig.saved(), (Ids{0, 1, 19}));

    rig.report(0);
    QCOMPARE(rig.saved(), Ids{});

    // Any non-zero first byte of a pair counts; the second byte is not read.
    PresetFlag_ST pairs[KAV_PresetDlg::kPresetCount];
    pairs[0].saved = 1;
    pairs[1].saved = 2;
    pairs[2].second = 3;
    rig.page.FreshUI(FreshPreset, FreshSub100, pairs);
    QCOMPARE(rig.saved(), (Ids{0, 1}));
}

void TestR9555PresetPage::restoreButtonsFollowTheProjectAndMode_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("project");
    QTest::addColumn<Ids>("restorable");
    QTest::newRow("eight outputs") << 0 << QStringLiteral("Hall") << Ids{1};
    QTest::newRow("four outputs") << 1 << QStringLiteral("Hall") << Ids{0, 19};
    QTest::newRow("no project") << 1 << QString() << Ids{};
    QTest::newRow("name leaving the folder") << 1 << QStringLiteral("../Hall") << Ids{};
}

void TestR9555PresetPage::restoreButtonsFollowTheProjectAndMode()
{
    QFETCH(int, function);
    QFETCH(QString, project);
    QFETCH(Ids, restorable);

    Rig rig;
    QVERIFY(rig.writePreset(1, QStringLiteral("8")));
    QVERIFY(rig.writePreset(0, QStringLiteral("4")));
    QVERIFY(rig.writePreset(19, QStringLiteral("4")));
    QVERIFY(QDir().mkpath(rig.presetFile(2, QStringLiteral("4"))));   // a folder is no preset file
    rig.report(0);
    QCOMPARE(rig.restorable(), Ids{1});

    rig.currentProject = project;
    rig.report(function);
    QCOMPARE(rig.restorable(), restorable);
}

void TestR9555PresetPage::presetsGoWithTheFunctionTheProcessorReported_data()
{
    QTest::addColumn<int>("toldFunction");    // with the project, by the processor told last
    QTest::addColumn<int>("reported");        // by the selected processor since; -1: nothing
    QTest::addColumn<QString>("folder");      // where its presets are filed and restored from
    QTest::newRow("told eight outputs, four reported") << 0 << 1 << "4";
    QTest::newRow("told four outputs, eight reported") << 1 << 0 << "8";
    QTest::newRow("told eight outputs, nothing reported") << 0 << -1 << "8";
    QTest::newRow("told four outputs, nothing reported") << 1 << -1 << "4";
}

// Another processor told the project with its system function; the selected one, which never
// reported its presets, has reported its own function (or nothing). Its presets are saved to
// and restored from the folder of the function it reported, and the restore buttons show the
// files there; without a report of its own, the project's function stands.
void TestR9555PresetPage::presetsGoWithTheFunctionTheProcessorReported()
{
    QFETCH(int, toldFunction);
    QFETCH(int, reported);
    QFETCH(QString, folder);
    const QString other = folder == QLatin1String("8") ? QStringLiteral("4") : QStringLiteral("8");

    Rig rig;
    QVERIFY(rig.writePreset(0, folder));
    QVERIFY(rig.writePreset(1, other));
    ProjectInfo told{QStringLiteral("Hall"), toldFunction, QStringLiteral("R9555")};
    rig.page.FreshUI(FreshProject, FreshProjectName, &told);
    if (reported >= 0)
        rig.reportFunction(reported);
    QCOMPARE(rig.restorable(), Ids{0});

    rig.click(5, 0);
    QCOMPARE(rig.presetCommands(), QVector<QByteArray>{op(0, 5)});
    QCOMPARE(rig.filesPresent(folder), (Ids{0, 5}));
    QCOMPARE(rig.filesPresent(other), Ids{1});
    QCOMPARE(rig.restorable(), (Ids{0, 5}));

    // A restore that finds its file sends the preset's save once the configuration is loaded;
    // one that finds none sends nothing.
    rig.cmds.clear();
    rig.click(0, 2);
    QTRY_VERIFY_WITH_TIMEOUT(!rig.analyzer.IsLoading(), kavtest::kEventuallyMs);
    QCOMPARE(rig.presetCommands(), QVector<QByteArray>{op(0, 0)});
    QCOMPARE(rig.restorable(), (Ids{0, 5}));
}

void TestR9555PresetPage::restoreProgressRunsOut_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("runs out") << false;
    QTest::newRow("cancelled") << true;
}

void TestR9555PresetPage::restoreProgressRunsOut()
{
    QFETCH(bool, cancel);
    Rig rig;
    QVERIFY(rig.writePreset(4));
    rig.report(0);
    rig.click(4, 2);

    QProgressDialog *dlg = rig.page.ProgressDialog();
    QVERIFY(dlg->isVisible());
    QCOMPARE(dlg->labelText(), QStringLiteral("update data..."));
    QCOMPARE(rig.page.ProgressTimer()->interval(), KAV_PresetDlg::kRestoreTickMs);
    QVERIFY(rig.page.ProgressTimer()->isActive());
    if (cancel) {
        QPushButton *cancelButton = dlg->findChild<QPushButton *>();
        QVERIFY(cancelButton);
        QTest::mouseClick(cancelButton, Qt::LeftButton);
        rig.page.updateProgressDialog();
        QVERIFY(dlg->isHidden());
    }
    // The hundredth tick at the latest stops the timer (the timer's own ticks count as well).
    for (int tick = 0; tick < KAV_PresetDlg::kProgressSteps && rig.page.ProgressTimer()->isActive(); ++tick)
        rig.page.updateProgressDialog();
    QVERIFY(!rig.page.ProgressTimer()->isActive());
    QVERIFY(dlg->isHidden());

    // A later restore shows its progress again, whatever the earlier one ended with.
    rig.click(4, 2);
    QVERIFY(dlg->isVisible());
    rig.page.updateProgressDialog();
    QVERIFY(dlg->isVisible());
}

void TestR9555PresetPage::translatesItsTexts()
{
    Rig rig;
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(KAV_TEST_QM_DIR "/LED_R9555_English.qm")));
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(rig.page.findChild<QLabel *>(QStringLiteral("PRESETSET"))->text(), QStringLiteral("Preset List"));
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(translator.load(QStringLiteral(KAV_TEST_QM_DIR "/LED_R9555_Chinese.qm")));
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(rig.page.findChild<QPushButton *>(QStringLiteral("CLEARALLLIST"))->text(), QStringLiteral("清空列表"));
    QCOMPARE(rig.page.Cell(19)->TitleLabel()->text(), QStringLiteral("预设 20"));
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(rig.page.findChild<QLabel *>(QStringLiteral("PRESETSET"))->text(), QStringLiteral("预设列表"));
    QCOMPARE(rig.page.Cell(19)->TitleLabel()->text(), QStringLiteral("Preset 20"));
    QCOMPARE(rig.page.findChild<QPushButton *>(QStringLiteral("CLEARALLLIST"))->text(), QStringLiteral("Clear list"));
}

// Pictures of the page in each language, and of its progress, for a person to look at: the
// restores of a processor that reported the four-output function after a project told in the
// eight-output one.
void TestR9555PresetPage::grabForReview()
{
    KAV_SHOT_DIR_OR_SKIP(dir);
    Rig rig;
    for (int id : {0, 2, 5, 13})
        QVERIFY(rig.writePreset(id, QStringLiteral("4")));
    QVERIFY(rig.writePreset(7));
    QByteArray flags(32, '\0');
    for (int id : {0, 1, 2, 5})
        flags[id] = char(0x40);
    rig.report(0, flags);
    rig.reportFunction(1);
    for (const char *lang : {"English", "Chinese", "ChineseTrad"}) {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(KAV_TEST_QM_DIR "/LED_R9555_%1.qm").arg(QLatin1String(lang))));
        QCoreApplication::installTranslator(&translator);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(rig.page.grab().save(QStringLiteral("%1/presetpage_%2.png").arg(dir, QLatin1String(lang))));
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    rig.click(2, 2);
    rig.page.updateProgressDialog();
    QVERIFY(rig.page.ProgressDialog()->grab().save(dir + QStringLiteral("/presetpage_progress.png")));
}

QTEST_MAIN(TestR9555PresetPage)
#include "tst_r9555presetpage.moc"
