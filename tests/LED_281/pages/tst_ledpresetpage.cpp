/*
 * Qt Test cases that drive the preset (SAVE/LOAD) page through a rig and check what each card
 * button and the "Clear list" button lead to. They check the confirmation prompt, the preset
 * requests that reach the device side, the preset files on disk, the card marks, the restore
 * buttons and the commands recorded. Rig hooks the device side's requests and notices through its
 * onRequest and onRefresh callbacks. Its constructor selects id 23 and announces the project.
 * Files written afterwards only show as restore buttons after a further announceProject, so most
 * tests write files first and then announce.
 */
#include <QtTest>

#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>

#include "bytes.h"
#include "led281info.h"
#include "ledcommands.h"
#include "ledpagerig.h"
#include "ledstream.h"
#include "pages/kav_presetdlg.h"
#include "presetcell.h"
#include "shots.h"
#include "eventually.h"

using namespace LedCode;

namespace {

// Model folder name, the first segment of every preset path, and the model argument given to
// Freshrestore.
const QString kG281 = QStringLiteral("LEDPanel_G281");
// Confirmation texts as the rig records them in asked; they are compared whole, so the wording
// must match exactly.
const QString kSave = QStringLiteral("Tips|save the preset ? will recover the data.");
const QString kClear = QStringLiteral("Tips|Clear the preset ?");
const QString kClearAll = QStringLiteral("Tips|Clear All presets ?");

// A preset request as it reached the device side: "index,operation".
QString Op(int index, int operation)
{
    // For example Op(5, PresetOp_ST::Save) formats the card index and the operation value as "5,"
    // followed by that value, so ops can be compared as plain strings, in order.
    return QStringLiteral("%1,%2").arg(index).arg(operation);
}

// The SAVE/LOAD page as the LED view feeds it (Types 1 and 15 and the selection), on a real
// LED_281 device side, the current project "show". The device side's messages, which the
// project page would show, are kept.
struct Rig : LedPageRig<KAV_PresetDlg> {
    QStringList ops;         // preset requests, in order
    int inquiries = 0;       // requests (10, 0)
    QStringList deviceMessages;

    // The default descriptor is the LED_281 one; cardsFollowTheDescriptor passes a changed copy to
    // vary the card count.
    explicit Rig(const LedPluginInfo &info = Led281::Info())
        : LedPageRig(QStringLiteral("G281"), 23, {FreshPresetFlags, FreshProject, FreshNotice},
                     Show::AtPageSize)
    {
        project = QStringLiteral("show");
        page.SetPluginInfo(&info);
        // A one-unit inquiry wait lets the delayed inquiry in cardLoadInquiresLater arrive within
        // the QTRY timeout.
        page.SetInquireDelay(1);
        // Preset requests carry a PresetOp_ST and are logged as "index,operation"; inquiry
        // requests are only counted.
        onRequest = [this](unsigned int t, unsigned int, void *d) {
            if (t == ReqPreset) {
                const auto *op = static_cast<const PresetOp_ST *>(d);
                ops << Op(op->presetIndex, op->operation);
            } else if (t == ReqInquire) {
                ++inquiries;
            }
        };
        // Only message notices are kept; for these the data pointer is read as a QString.
        onRefresh = [this](unsigned int t, unsigned int s, void *d) {
            if (t == FreshNotice && s == FreshMessage)
                deviceMessages << *static_cast<QString *>(d);
        };
        // The selection uses the same id 23 the rig base was built with, and the project
        // announcement fills the restore buttons from the files present.
        select(23);
        announceProject();
    }

    // The device side announces the current project, as after each report of the presets.
    void announceProject()
    {
        // The page shows no restore buttons until it gets this announcement, as
        // freshrestoreShowsTheFilesThatExist checks.
        ProjectInfo info;
        info.name = project;
        page.FreshUI(FreshProject, FreshProjectName, &info);
    }
    QString presetPath(int index, const QString &of = QStringLiteral("show")) const
    {
        // File names count from one: presetPath(5) is "LEDPanel_G281/project/show/preset/6.dat",
        // and card 3's file is 4.dat.
        return folder.filePath(QStringLiteral("%1/project/%2/preset/%3.dat").arg(kG281, of).arg(index + 1));
    }
    bool putPreset(int index, const QString &of = QStringLiteral("show")) const
    {
        // Writes a serialized default LedState_ST for the G281 profile at the same path presetPath
        // gives, and returns whether the write succeeded.
        return folder.write(QStringLiteral("%1/project/%2/preset/%3.dat").arg(kG281, of).arg(index + 1),
                            LedStream::Write(Led::G281Profile(), LedState_ST()));
    }
    PresetCell *cell(int n) const { return page.Cell(n); }
    // Operation buttons as the tests use them: 0 save, 1 load on device, 2 restore, 3 clear.
    void press(int n, int operation) { QTest::mouseClick(cell(n)->OperationButton(operation), Qt::LeftButton); }
    // The cards whose restore button shows.
    QVector<int> restorable() const
    {
        QVector<int> out;
        // Walks all kMaxPresets cells, hidden ones included, so a card counts whenever its button
        // 2 is not hidden.
        for (int n = 0; n < Led::kMaxPresets; ++n) {
            if (!cell(n)->OperationButton(2)->isHidden())
                out << n;
        }
        return out;
    }
    QVector<int> marked() const
    {
        QVector<int> out;
        for (int n = 0; n < Led::kMaxPresets; ++n) {
            if (cell(n)->IsSaved())
                out << n;
        }
        return out;
    }
    QVector<DWORD> commands() const
    {
        QVector<DWORD> out;
        for (const CmdRecorder::Entry &e : cmds.entries)
            out << e.command;
        return out;
    }
    // Every file below the program folder, relative to it.
    QStringList files() const
    {
        QStringList out;
        // Hidden files and subfolders are included; the sort keeps comparisons of two listings
        // independent of iteration order.
        QDirIterator it(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(folder.path()).relativeFilePath(it.next());
        out.sort();
        return out;
    }
};

} // namespace

class TestLedPresetPage : public QObject
{
    Q_OBJECT

private slots:
    // Enables the debug category so the debug message that withoutCurrentProject expects through
    // QTest::ignoreMessage is actually emitted.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("kav.led.debug=true")); }
    void cardSave_data();
    void cardSave();
    void cardLoadInquiresLater();
    void cardRestore_data();
    void cardRestore();
    void cardClear_data();
    void cardClear();
    void clearList_data();
    void clearList();
    void freshrestoreShowsTheFilesThatExist();
    void withoutCurrentProject_data();
    void withoutCurrentProject();
    void restoreWithoutCurrentProject();
    void flagsMarkTheCards();
    void cardsFollowTheDescriptor_data();
    void cardsFollowTheDescriptor();
    void grabForReview();
};

void TestLedPresetPage::cardSave_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("writable");

    QTest::newRow("OK") << true << true;
    QTest::newRow("Cancel") << false << true;
    // The preset folder is a file: the device side cannot write, and the mark goes back.
    QTest::newRow("write fails") << true << false;
}

void TestLedPresetPage::cardSave()
{
    QFETCH(bool, ok);
    QFETCH(bool, writable);
    Rig rig;
    // A plain file put where the preset folder should be makes the save fail.
    if (!writable)
        QVERIFY(rig.folder.write(kG281 + "/project/show/preset", "not a folder"));
    // The button the confirmation dialog returns.
    rig.answer = ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;

    rig.press(5, 0);

    QCOMPARE(rig.asked, QStringList{kSave});
    // In the write-fails row the request still reaches the device side (ops checks ok alone), but
    // no file, flag, mark or restore button remains.
    const bool saved = ok && writable;
    // A file that could not be written is told with its reason.
    QCOMPARE(rig.deviceMessages.size(), ok && !writable ? 1 : 0);
    if (ok && !writable)
        QVERIFY2(rig.deviceMessages.first().startsWith(QLatin1String("Could not save the file: ")),
                 qPrintable(rig.deviceMessages.first()));
    QCOMPARE(rig.ops, ok ? QStringList{Op(5, PresetOp_ST::Save)} : QStringList{});
    QCOMPARE(QFileInfo(rig.presetPath(5)).isFile(), saved);
    QCOMPARE(int(rig.state().presetValid[5]), saved ? 1 : 0);
    QCOMPARE(rig.marked(), saved ? QVector<int>{5} : QVector<int>{});
    QCOMPARE(rig.restorable(), saved ? QVector<int>{5} : QVector<int>{});
    if (!saved) {
        // No command goes out when the save did not land, not even in the write-fails row.
        QVERIFY(rig.cmds.entries.isEmpty());
        return;
    }
    // A save sends the preset command and then the flags, both starting with operation 0 and card
    // 5.
    QCOMPARE(rig.commands(), (QVector<DWORD>{CmdPreset, CmdPresetFlags}));
    QCOMPARE(rig.cmds.entries[0].bytes, TestBytes::Head({0, 5}));
    QCOMPARE(rig.cmds.entries[1].bytes, TestBytes::Head({0, 5}));
}

void TestLedPresetPage::cardLoadInquiresLater()
{
    Rig rig;
    // Loading asks for no confirmation, and its head is operation 1 with card 2.
    rig.press(2, 1);
    QVERIFY(rig.asked.isEmpty());
    QCOMPARE(rig.ops, QStringList{Op(2, PresetOp_ST::LoadOnDevice)});
    QCOMPARE(rig.cmds.entries[0].bytes, TestBytes::Head({1, 2}));
    // The inquiry follows once the wait is over, answered or not.
    QCOMPARE(rig.inquiries, 0);
    QTRY_COMPARE_WITH_TIMEOUT(rig.inquiries, 1, kavtest::kEventuallyMs);
    QCOMPARE(rig.cmds.last().command, DWORD(CmdInquireAll));
}

void TestLedPresetPage::cardRestore_data()
{
    QTest::addColumn<bool>("present");
    QTest::newRow("file there") << true;
    QTest::newRow("file gone") << false;
}

void TestLedPresetPage::cardRestore()
{
    QFETCH(bool, present);
    Rig rig;
    QVERIFY(rig.putPreset(7));   // a file whose configuration holds no preset flag
    // Card 0 is flagged beforehand, so the test can show that the restored configuration replaces
    // the marks.
    rig.state().presetValid[0] = 1;
    rig.page.FreshUI(FreshPresetFlags, 0, rig.state().presetValid);
    rig.announceProject();
    QCOMPARE(rig.restorable(), QVector<int>{7});
    if (!present)
        QVERIFY(QFile::remove(rig.presetPath(7)));
    // The card is marked before the device side reads the file.
    bool markedWhenAsked = false;
    // Replaces the rig's handler, so ops and inquiries are not recorded from here on.
    rig.onRequest = [&](unsigned int t, unsigned int, void *) {
        if (t == ReqPreset)
            markedWhenAsked = rig.cell(7)->IsSaved();
    };

    rig.press(7, 2);

    QVERIFY(rig.asked.isEmpty());
    QVERIFY(markedWhenAsked);
    // A missing file also takes away the card's restore button.
    QCOMPARE(rig.restorable(), present ? QVector<int>{7} : QVector<int>{});
    if (!present) {
        // Nothing was sent, and the processor's flags as they are took the mark back.
        QCOMPARE(rig.deviceMessages, QStringList{"Could not open file\nThe file is not there."});
        QVERIFY(rig.cmds.entries.isEmpty());
        QCOMPARE(rig.marked(), QVector<int>{0});
        return;
    }
    // The pages show the restored configuration (its flags among it); the device gets it
    // and then stores it as this preset.
    QVERIFY(rig.deviceMessages.isEmpty());
    // The restored file holds no flags, so every mark, including card 0's and the pre-marked card
    // 7's, is cleared.
    QVERIFY(rig.marked().isEmpty());
    // The whole configuration is sent first; the last two commands store it as preset 7 and then
    // send the flags.
    QVERIFY(rig.commands().size() > 30);
    QCOMPARE(rig.cmds.entries[rig.cmds.count() - 2].command, DWORD(CmdPreset));
    QCOMPARE(rig.cmds.entries[rig.cmds.count() - 2].bytes, TestBytes::Head({0, 7}));
    QCOMPARE(rig.cmds.last().command, DWORD(CmdPresetFlags));
}

void TestLedPresetPage::cardClear_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestLedPresetPage::cardClear()
{
    QFETCH(bool, ok);
    Rig rig;
    QVERIFY(rig.putPreset(0));
    // Card 7 is flagged and has a file, so it starts both marked and restorable.
    rig.state().presetValid[0] = 1;
    rig.page.FreshUI(FreshPresetFlags, 0, rig.state().presetValid);
    rig.announceProject();
    rig.answer = ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;

    rig.press(0, 3);

    QCOMPARE(rig.asked, QStringList{kClear});
    QCOMPARE(rig.ops, ok ? QStringList{Op(0, PresetOp_ST::Clear)} : QStringList{});
    // The file goes away only when the clear is confirmed.
    QCOMPARE(QFileInfo::exists(rig.presetPath(0)), !ok);
    QCOMPARE(rig.marked(), ok ? QVector<int>{} : QVector<int>{0});
    QCOMPARE(rig.restorable(), ok ? QVector<int>{} : QVector<int>{0});
    if (ok)
        QCOMPARE(rig.cmds.entries[0].bytes, TestBytes::Head({2, 0}));
}

void TestLedPresetPage::clearList_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestLedPresetPage::clearList()
{
    QFETCH(bool, ok);
    Rig rig;
    for (int n : {0, 3, 19})
        QVERIFY(rig.putPreset(n));
    // Card 19 gets a file but no flag, so on Cancel the marks ({0, 3}) and the restore buttons
    // ({0, 3, 19}) differ.
    BYTE flags[Led::kMaxPresets] = {};
    flags[0] = flags[3] = 1;
    rig.page.FreshUI(FreshPresetFlags, 0, flags);
    rig.announceProject();
    rig.answer = ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;

    QTest::mouseClick(rig.page.findChild<QPushButton *>(QStringLiteral("CLEARALLLIST")), Qt::LeftButton);

    QCOMPARE(rig.asked, QStringList{kClearAll});
    // Clear all travels with index 0.
    QCOMPARE(rig.ops, ok ? QStringList{Op(0, PresetOp_ST::ClearAll)} : QStringList{});
    QCOMPARE(rig.marked(), ok ? QVector<int>{} : (QVector<int>{0, 3}));
    QCOMPARE(rig.restorable(), ok ? QVector<int>{} : (QVector<int>{0, 3, 19}));
    // Confirming leaves no file at all below the program folder, not just under the preset folder.
    QCOMPARE(rig.files().isEmpty(), ok);
    if (ok)
        QCOMPARE(rig.cmds.entries[0].bytes, TestBytes::Head({3, 0}));
}

void TestLedPresetPage::freshrestoreShowsTheFilesThatExist()
{
    Rig rig;
    for (int n : {0, 3, 19})
        QVERIFY(rig.putPreset(n));
    // Decoys: a preset in another project, and a folder named 7.dat that must not count as a
    // preset.
    QVERIFY(rig.putPreset(5, QStringLiteral("other")));
    QVERIFY(rig.folder.write(kG281 + "/project/show/preset/7.dat/x", "a folder, no preset"));
    QVERIFY(rig.restorable().isEmpty());

    rig.announceProject();
    QCOMPARE(rig.restorable(), (QVector<int>{0, 3, 19}));
    // Freshrestore shows the files of the named project and model in place of those from the
    // announcement.
    rig.page.Freshrestore(QStringLiteral("other"), 0, kG281);
    QCOMPARE(rig.restorable(), QVector<int>{5});
    // A name with a parent-folder part shows no restore buttons.
    rig.page.Freshrestore(QStringLiteral("../other"), 0, kG281);
    QVERIFY(rig.restorable().isEmpty());
    // Another model's folder holds none of them.
    rig.page.Freshrestore(QStringLiteral("show"), 0, QStringLiteral("LEDPanel_G286"));
    QVERIFY(rig.restorable().isEmpty());
}

void TestLedPresetPage::withoutCurrentProject_data()
{
    QTest::addColumn<int>("button");      // of card 3; -1: "Clear list"
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QByteArray>("sent");  // the 0x105's first bytes
    QTest::addColumn<int>("flag");         // of preset 4 in the device state afterwards (0 before)

    // Card 3 is preset 4 on the device, and its save head is operation 0 with card 3.
    QTest::newRow("save") << 0 << kSave << QByteArray("\x00\x03", 2) << 1;
    // The processor's flags, which follow, clear the flag.
    QTest::newRow("clear") << 3 << kClear << QByteArray("\x02\x03", 2) << 0;
    QTest::newRow("clear all") << -1 << kClearAll << QByteArray("\x03\x00", 2) << 0;
}

// With no current project (the project page's was deleted) a preset lives in the processor
// alone: save, clear and clear all leave out their file step, and still reach the processor.
void TestLedPresetPage::withoutCurrentProject()
{
    QFETCH(int, button);
    QFETCH(QString, asked);
    QFETCH(QByteArray, sent);
    QFETCH(int, flag);
    Rig rig;
    QVERIFY(rig.putPreset(3));
    // An empty project name hides every restore button, even though 4.dat is still on disk.
    rig.project.clear();
    rig.announceProject();
    QVERIFY(rig.restorable().isEmpty());
    // Snapshot used to prove that no file was written or removed.
    const QStringList before = rig.files();

    // Only the save logs this debug message; "preset 4" is card 3 plus one.
    if (button == 0)
        QTest::ignoreMessage(QtDebugMsg, "No current project: preset 4 is kept by the processor only");
    if (button < 0)
        QTest::mouseClick(rig.page.findChild<QPushButton *>(QStringLiteral("CLEARALLLIST")), Qt::LeftButton);
    else
        rig.press(3, button);

    QCOMPARE(rig.asked, QStringList{asked});
    QCOMPARE(rig.files(), before);
    // Every row still sends the preset command and then the flags.
    QCOMPARE(rig.commands(), (QVector<DWORD>{CmdPreset, CmdPresetFlags}));
    QCOMPARE(rig.cmds.entries[0].bytes, TestBytes::HeadOf(sent));
    QCOMPARE(int(rig.state().presetValid[3]), flag);
    QVERIFY(rig.deviceMessages.isEmpty());
}

// Without a current project there is no file to restore from.
void TestLedPresetPage::restoreWithoutCurrentProject()
{
    Rig rig;
    QVERIFY(rig.putPreset(3));
    rig.project.clear();
    rig.announceProject();

    // Calls the slot directly because card 3's restore button is hidden. The message has no second
    // line, unlike the file-gone case in cardRestore.
    rig.page.On_SigOperate(3, 2);
    QCOMPARE(rig.deviceMessages, QStringList{"Could not open file"});
    QVERIFY(rig.cmds.entries.isEmpty());
}

void TestLedPresetPage::flagsMarkTheCards()
{
    Rig rig;
    // Any nonzero flag value marks a card, whether it is 1, 2 or 0xFF.
    BYTE flags[Led::kMaxPresets] = {};
    flags[0] = 1;
    flags[1] = 2;
    flags[19] = 0xFF;
    rig.page.FreshUI(FreshPresetFlags, 0, flags);
    QCOMPARE(rig.marked(), (QVector<int>{0, 1, 19}));
    bool valid[Led::kMaxPresets] = {};
    valid[4] = true;
    // The boolean validity list replaces the byte flags, so only card 4 remains marked.
    rig.page.On_SigPresetInfo(valid);
    QCOMPARE(rig.marked(), QVector<int>{4});
}

void TestLedPresetPage::cardsFollowTheDescriptor_data()
{
    QTest::addColumn<QVector<unsigned int>>("ids");
    QTest::addColumn<int>("cards");   // shown after the last selection

    // Selecting 6 after 16 goes back to the default, so the count follows the last selection.
    QTest::newRow("ten by default") << QVector<unsigned int>{6} << 10;
    QTest::newRow("twenty for a listed id") << QVector<unsigned int>{16} << 20;
    QTest::newRow("ten again") << QVector<unsigned int>{16, 6} << 10;
}

// Another plug-in's descriptor: ten cards, twenty for id 16.
void TestLedPresetPage::cardsFollowTheDescriptor()
{
    QFETCH(QVector<unsigned int>, ids);
    QFETCH(int, cards);
    LedPluginInfo info = Led281::Info();
    // Ten cards by default and twenty for id 16.
    info.presetCards = 10;
    info.presetCardsById = {{16, 20}};
    Rig rig(info);
    for (unsigned int id : ids)
        rig.select(id);
    for (int n = 0; n < Led::kMaxPresets; ++n)
        QCOMPARE(!rig.cell(n)->isHidden(), n < cards);
}

void TestLedPresetPage::grabForReview()
{
    // Skips the test when no screenshot folder is configured.
    KAV_SHOT_DIR_OR_SKIP(dir);
    for (const char *lang : {"English", "Chinese"}) {
        Rig rig;
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(KAV_TEST_QM_DIR "/LED_281_%1.qm").arg(QLatin1String(lang))));
        QCoreApplication::installTranslator(&translator);
        // Delivers the posted language-change events now, so the page's texts are translated
        // before the grab.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        for (int n : {0, 3, 6})
            QVERIFY(rig.putPreset(n));
        BYTE flags[Led::kMaxPresets] = {};
        // Flags (0, 3, 10) and files (0, 3, 6) overlap only in part, so the picture shows cards
        // with both, with a file only and with a flag only.
        flags[0] = flags[3] = flags[10] = 1;
        rig.page.FreshUI(FreshPresetFlags, 0, flags);
        rig.announceProject();
        // A fixed size keeps screenshots of both languages comparable.
        rig.page.resize(1300, 900);
        QCoreApplication::processEvents();
        QVERIFY(rig.page.grab().save(QStringLiteral("%1/ledpresetpage_%2.png").arg(dir, QLatin1String(lang))));
        // Removed before the local translator is destroyed at the end of the pass and the next
        // language is installed.
        QCoreApplication::removeTranslator(&translator);
    }
}

// The moc include that follows is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestLedPresetPage)
#include "tst_ledpresetpage.moc"
