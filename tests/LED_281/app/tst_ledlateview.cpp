// Every page one LED plug-in offers, built when first shown after a selection and the
// processors' reports, shows what the same page shows in a view that built every page at
// start. Both views run the plug-in's own model, view model and view, fed through the view
// model as the communication library feeds it, so a late page learns only what the view's
// catch-up gives it; the language is set as the host sets it at start, after the pages built
// at start. Built once per plug-in: the descriptor, machine id, processor family and
// translation come from the build (KAV_LED_*, KAV_TEST_QM_DIR).

#include <QtTest>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <array>
#include <initializer_list>
#include <memory>

#include KAV_LED_INFO_HEADER
// The fake processor's engine by its path: the plug-in's model header has the same name.
#include "../../support/fakeprocessor/ledmodel.h"
#include "analyze_led_mdata.h"
#include "cmdrecorder.h"
#include "custommsgbox.h"
#include "kavpalette.h"
#include "led_mdata.h"
#include "ledrecords.h"
#include "ledstream.h"
#include "ledmodel.h"
#include "ledpluginrig.h"
#include "ledtitlebar.h"
#include "ledview.h"
#include "ledviewmodel.h"
#include "pages/kav_presetdlg.h"
#include "pages/subtitlesettingform.h"
#include "picvideocell.h"
#include "pixels.h"
#include "presetcell.h"
#include "projectpagedriver.h"
#include "shots.h"
#include "tempprogramfolder.h"
#include "testlanguage.h"
#include "translatorholder.h"
#include "widgetdump.h"
#include "widgetevents.h"

namespace {

const QString kIp = QStringLiteral("10.77.0.50");
const QString kOtherIp = QStringLiteral("10.77.0.51");
constexpr int kPresetMenu = 4;

// Where the plug-in serves another model as well (KAV_LED_OTHER_ID, KAV_LED_OTHER_FAMILY), a
// processor of it is the second one of the selection tests too.
#ifdef KAV_LED_OTHER_ID
constexpr unsigned int kOtherModelId = KAV_LED_OTHER_ID;
const fakemodel::led::Family &kOtherModelFamily() { return fakemodel::led::KAV_LED_OTHER_FAMILY(); }
#else
constexpr unsigned int kOtherModelId = KAV_LED_ID;
const fakemodel::led::Family &kOtherModelFamily() { return fakemodel::led::KAV_LED_FAMILY(); }
#endif

using ledtest::Info;
using ledtest::Rig;

// A second processor of the family (or of another the plug-in serves), configured otherwise:
// its reports must reach no page.
fakemodel::led::Device otherProcessor(const fakemodel::led::Family &family = fakemodel::led::KAV_LED_FAMILY())
{
    fakemodel::led::Device other(family);
    fakemodel::led::Config &c = other.config();
    c.brightness = std::uint16_t(c.brightness + 7);
    c.layers[0].x = std::uint16_t(c.layers[0].x + 64);
    c.layers[0].picture[0] = std::uint8_t(c.layers[0].picture[0] + 5);
    c.presets[3] = std::uint8_t(!c.presets[3]);
    for (auto &caption : c.captions) {
        caption.colours[3] = std::uint8_t(caption.colours[3] + 60);
        caption.area[0] = std::uint16_t(caption.area[0] + 8);
    }
    for (int i = 0; i < c.inputs; ++i)
        c.input[std::size_t(i)].width = std::uint16_t(c.input[std::size_t(i)].width / 2);
    c.genlockMode = std::uint8_t(!c.genlockMode);
    return other;
}

// A processor of the family configured unlike the fake's default in what a file carries to
// the pages: its presets, brightness, versions, captions, genlock and layers.
fakemodel::led::Device fileProcessor()
{
    fakemodel::led::Device other(fakemodel::led::KAV_LED_FAMILY());
    fakemodel::led::Config &c = other.config();
    c.brightness = std::uint16_t(c.brightness + 9);
    for (auto &preset : c.presets)
        preset = std::uint8_t(!preset);
    for (auto &version : c.versions)
        version = std::uint16_t(version + 0x0101);
    for (auto &caption : c.captions) {
        caption.on = std::uint8_t(!caption.on);
        caption.colours[0] = std::uint8_t(caption.colours[0] - 100);
        caption.area[1] = std::uint16_t(caption.area[1] - 300);
    }
    for (int l = 0; l < c.layerCount; ++l) {
        // Moved, and still on the output: a file the model holds.
        std::uint16_t &x = c.layers[std::size_t(l)].x;
        x = std::uint16_t(x >= 128 ? x - 128 : x + 128);
        c.layers[std::size_t(l)].picture[1] = std::uint8_t(c.layers[std::size_t(l)].picture[1] + 20);
    }
    c.syncLock = std::uint8_t(!c.syncLock);
    c.genlockMode = std::uint8_t(c.genlockMode == 2 ? 0 : 2);
    return other;
}

// The project file of the configuration `processor` reports, as the plug-in saves it.
QByteArray fileOf(const fakemodel::led::Device &processor)
{
    LedModel model{Info()};
    LedViewModel viewModel;
    viewModel.Bind(&model);
    std::array<BYTE, 6> mac{0x00, 0x1c, 0x2a, 0x00, 0x02, 9};
    model.On_SigMachineIpInfo(kIp, mac.data(), Info().machineType, KAV_LED_ID);
    for (const fakemodel::Reply &reply : processor.report()) {
        QByteArray params = reply.params.leftJustified(32, '\x55');
        viewModel.On_SigMachineData(kIp, reply.command, reinterpret_cast<BYTE *>(params.data()));
    }
    if (model.Machines().isEmpty())
        return QByteArray();
    const auto *device = static_cast<LED_MData *>(model.Machines().first());
    return LedStream::Write(device->analyzer()->profile(), device->state());
}

// The pages the plug-in offers the machine id: menus the title bar never shows are left out,
// and SUBTITLE where the id has none.
bool offered(int menu)
{
    if (Info().title.hiddenMenus.contains(menu))
        return false;
    return menu != LedTitleBar::kSubtitleMenu || !Info().title.subtitleHiddenIds.contains(KAV_LED_ID);
}

// A row for each page the plug-in offers in each of `languages` (-1: none set), in the
// columns "menu" and "language".
struct RowLanguage {
    int language;
    const char *name;
};
void addPageRows(std::initializer_list<RowLanguage> languages)
{
    const struct {
        int menu;
        const char *name;
    } pages[] = {{0, "PROJECT"}, {1, "PICTURE"}, {2, "LAYER"}, {3, "INPUT"},
                 {4, "SAVE/LOAD"}, {5, "SUBTITLE"}, {6, "MSIC."}};
    for (const auto &page : pages) {
        for (const RowLanguage &language : languages) {
            if (offered(page.menu))
                QTest::addRow("%s, %s", page.name, language.name) << page.menu << language.language;
        }
    }
}

// The profile of the plug-in's processors of a machine id.
const LedProfile &ProfileOf(unsigned int id)
{
    const LedRecordKind *kind = Info().RecordFor(Info().machineType, id);
    Q_ASSERT(kind && kind->profile);
    return *kind->profile;
}

// The plug-in's three translations in the program folder, where the view loads them from.
bool installLanguageFiles(const TempProgramFolder &folder)
{
    for (const char *name : {"English", "Chinese", "ChineseTrad"}) {
        const QString file = QStringLiteral("%1_%2.qm").arg(Info().translationBase, QLatin1String(name));
        QFile qm(QStringLiteral(KAV_TEST_QM_DIR "/") + file);
        if (!qm.open(QIODevice::ReadOnly) || !folder.write(QStringLiteral("Language/") + file, qm.readAll()))
            return false;
    }
    return true;
}

// The project a selection makes current, with a file for the third preset card: the SAVE/LOAD
// page offers its restore once it knows the project.
bool writeProjectWithPreset(const TempProgramFolder &folder, unsigned int id = KAV_LED_ID)
{
    const QString project = Info().ProjectFolderOf(id) + QStringLiteral("/project/");
    return folder.write(project + QStringLiteral("Show.dat"), QByteArray())
        && folder.write(project + QStringLiteral("Show/preset/3.dat"), QByteArray(16, '\0'));
}

QImage picture(QWidget *page)
{
    QCoreApplication::processEvents();
    return page->grab().toImage();
}

} // namespace

class TstLedLateView : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        CustomMsgBox::SetResponder([](const CustomMsgBox &) { return QDialogButtonBox::Ok; });
    }
    void cleanup()
    {
        CustomMsgBox::SetResponder({});
        TranslatorHolder::Of(Info().translationBase).Release();
        TestLanguage::deliverChange();
    }

    void latePageShowsWhatAnEarlyOneShows_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("language");   // none set: -1
        addPageRows({{-1, "none set"}, {1, "simplified Chinese"}});
    }

    void latePageShowsWhatAnEarlyOneShows()
    {
        QFETCH(int, menu);
        QFETCH(int, language);
        // Selections choose the project of the program folder, whose preset 3 has a file.
        TempProgramFolder folder;
        QVERIFY(installLanguageFiles(folder));
        QVERIFY(writeProjectWithPreset(folder));
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        const fakemodel::led::Device other = otherProcessor();

        Rig early(true);
        Rig late(false);
        for (Rig *rig : {&early, &late}) {
            if (language >= 0) {
                rig->view.SetLanguage(language);
                TestLanguage::deliverChange();
                QVERIFY(TranslatorHolder::Of(Info().translationBase).Installed());
                QCOMPARE(TranslatorHolder::Of(Info().translationBase).Language(), language);
            }
            rig->found(kIp, 1);
            rig->found(kOtherIp, 2);
            rig->model.On_SigSelectMachine(kIp);
            rig->report(kIp, processor);
            rig->report(kOtherIp, other);
        }

        late.view.On_SwitchMenu(menu);
        early.view.On_SwitchMenu(menu);
        QWidget *latePage = late.shown();
        QWidget *earlyPage = early.shown();
        QVERIFY(latePage && earlyPage);
        QCoreApplication::processEvents();
        if (menu == kPresetMenu) {
            auto *presets = qobject_cast<KAV_PresetDlg *>(early.view.Page(menu));
            QVERIFY(presets);
            QVERIFY(presets->Cell(2)->OperationButton(2)->isVisibleTo(presets));
        }
        // "first": the page built late, "second": the one built at start.
        const QStringList found = TestStateDump::differences(
            TestStateDump::widgetState(latePage).lines, TestStateDump::widgetState(earlyPage).lines);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        QCOMPARE(picture(latePage), picture(earlyPage));
    }

    void latePageAfterAFileShowsWhatAnEarlyOneShows_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<QString>("road");
        // The project page opens and makes projects, and the start page (LAYER and INPUT) is
        // built when the view is first shown: both are built before any of these roads.
        const struct {
            int menu;
            const char *name;
        } pages[] = {{1, "PICTURE"}, {4, "SAVE/LOAD"}, {5, "SUBTITLE"}, {6, "MSIC."}};
        for (const char *road : {"open answered F", "open answered T", "preset restored",
                                 "new project answered F", "open without the preset report"}) {
            for (const auto &page : pages) {
                if (offered(page.menu))
                    QTest::addRow("%s, %s", road, page.name) << page.menu << QString::fromLatin1(road);
            }
        }
        // The selected processor has told the pages nothing of its presets, while the
        // SAVE/LOAD page built at start was told the blank flags at its selection and shows
        // the project, or none when no processor told one.
        if (!offered(kPresetMenu))
            return;
        for (const char *road : {"second processor selected before it answered",
                                 "second processor without its preset report",
                                 "new search, the preset report lost",
                                 "no preset report, nothing opened"}) {
            QTest::addRow("%s, SAVE/LOAD", road) << kPresetMenu << QString::fromLatin1(road);
        }
    }

    // The processor reports, then a file that differs from it is read into the device's state:
    // a project opened (sent to the device or not), a preset restored, a new project made from
    // the state with its layers and captions off, or a project opened after the processor's
    // preset report was lost. A page built afterwards shows what one built at start was told,
    // not what the state holds now.
    // Or the processor reports and then one that has not told its presets is selected: a
    // second processor, which has not answered or answers all but its preset report, or the
    // same processor found again by a new search, the preset report of its new inquiry lost.
    // A SAVE/LOAD page built afterwards shows the project, the restores of its presets and the
    // saved marks as one built at start. Or no processor ever told its presets and nothing was
    // opened: the selection made a project current, but no page was told it, and a SAVE/LOAD
    // page built afterwards shows none either.
    void latePageAfterAFileShowsWhatAnEarlyOneShows()
    {
        QFETCH(int, menu);
        QFETCH(QString, road);
        const QByteArray other = fileOf(fileProcessor());
        QVERIFY(!other.isEmpty());
        TempProgramFolder folder;
        const QString projects = Info().ProjectFolderOf(KAV_LED_ID) + QStringLiteral("/project/");
        // "Other" holds preset 5; "Show", the newest, is the project a selection makes current.
        QVERIFY(folder.write(projects + QStringLiteral("Other.dat"), other));
        QVERIFY(folder.write(projects + QStringLiteral("Other/preset/5.dat"), other));
        QVERIFY(kavtest::projectpage::setAge(folder.filePath(projects + QStringLiteral("Other.dat")), 60));
        QVERIFY(folder.write(projects + QStringLiteral("Show.dat"), QByteArray()));
        QVERIFY(folder.write(projects + QStringLiteral("Show/preset/3.dat"), other));
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        const fakemodel::led::Device second = otherProcessor();
        const bool secondProcessor = road.startsWith(QLatin1String("second processor"));

        Rig early(true);
        Rig late(false);
        for (Rig *rig : {&early, &late}) {
            rig->found(kIp, 1);
            rig->model.On_SigSelectMachine(kIp);
            if (road == QLatin1String("open without the preset report")
                || road == QLatin1String("no preset report, nothing opened")) {
                rig->reportWithout(kIp, processor, LedCode::RepPresetFlags);
            } else {
                rig->report(kIp, processor);
            }
            if (road == QLatin1String("no preset report, nothing opened"))
                continue;
            if (secondProcessor) {
                rig->found(kOtherIp, 2);
                rig->model.On_SigSelectMachine(kOtherIp);
                if (road == QLatin1String("second processor without its preset report"))
                    rig->reportWithout(kOtherIp, second, LedCode::RepPresetFlags);
                continue;
            }
            if (road == QLatin1String("new search, the preset report lost")) {
                rig->model.On_SigSearchMachine();
                rig->found(kIp, 1);
                rig->model.On_SigSelectMachine(kIp);
                rig->reportWithout(kIp, processor, LedCode::RepPresetFlags);
                continue;
            }
            QStringList open{QStringLiteral("1"), QStringLiteral("Other"), QStringLiteral("F")};
            if (road == QLatin1String("open answered T"))
                open[2] = QStringLiteral("T");
            if (road == QLatin1String("preset restored")) {
                PresetOp_ST restore{2, PresetOp_ST::LoadFromFile};
                emit rig->view.SigFreshUI(LedCode::ReqPreset, 0, &restore);
            } else if (road == QLatin1String("new project answered F")) {
                // Each view makes the project anew.
                QFile::remove(folder.filePath(projects + QStringLiteral("Fresh.dat")));
                QStringList fresh{QStringLiteral("1"), QStringLiteral("Fresh"), QStringLiteral("F")};
                emit rig->view.SigFreshUI(LedCode::ReqProject, LedCode::ReqProjectNew, &fresh);
                // As the project page does once the device side confirmed the project.
                rig->view.ProjectSession().SetCurrentProject(fresh.at(1));
            } else {
                emit rig->view.SigFreshUI(LedCode::ReqProject, LedCode::ReqProjectOpen, &open);
                rig->view.ProjectSession().SetCurrentProject(open.at(1));
            }
        }
        QVERIFY(!late.view.Page(menu));

        late.view.On_SwitchMenu(menu);
        early.view.On_SwitchMenu(menu);
        QWidget *latePage = late.shown();
        QWidget *earlyPage = early.shown();
        QVERIFY(latePage && earlyPage);
        QVERIFY(late.view.Page(menu));
        QCoreApplication::processEvents();
        if (menu == kPresetMenu) {
            auto *earlyPresets = qobject_cast<KAV_PresetDlg *>(early.view.Page(menu));
            auto *latePresets = qobject_cast<KAV_PresetDlg *>(late.view.Page(menu));
            QVERIFY(earlyPresets && latePresets);
            // What the page shows of the project: the folder of its preset files.
            QCOMPARE(latePresets->CurrentProject(), earlyPresets->CurrentProject());
            QCOMPARE(latePresets->ModelTag(), earlyPresets->ModelTag());
            if (secondProcessor || road.startsWith(QLatin1String("new search"))) {
                QCOMPARE(earlyPresets->CurrentProject(), QStringLiteral("Show"));
                QVERIFY(earlyPresets->Cell(2)->OperationButton(2)->isVisibleTo(earlyPresets));
                // The saved marks are the processor's report: one that told none shows none,
                // not those another processor (or an earlier search's record) told.
                QVERIFY(!earlyPresets->Cell(3)->IsSaved());
            } else if (road == QLatin1String("no preset report, nothing opened")) {
                QCOMPARE(late.view.ProjectSession().CurrentProject(), QStringLiteral("Show"));
                QCOMPARE(earlyPresets->CurrentProject(), QString());
            }
        }
        // "first": the page built late, "second": the one built at start.
        const QStringList found = TestStateDump::differences(
            TestStateDump::widgetState(latePage).lines, TestStateDump::widgetState(earlyPage).lines);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        QCOMPARE(picture(latePage), picture(earlyPage));
    }

    // The SUBTITLE page's preview shows the caption the processor reports across the whole
    // label, whether the page was built at start and told of the caption while hidden, or
    // built when first shown.
    void captionPreviewSpansItsLabel_data()
    {
        QTest::addColumn<bool>("everyPage");
        QTest::addColumn<int>("language");
        const char *const languages[] = {"English", "simplified Chinese", "traditional Chinese"};
        for (int language = 0; language < 3; ++language) {
            QTest::addRow("built at start, %s", languages[language]) << true << language;
            QTest::addRow("built late, %s", languages[language]) << false << language;
        }
    }
    void captionPreviewSpansItsLabel()
    {
        QFETCH(bool, everyPage);
        QFETCH(int, language);
        if (!offered(LedTitleBar::kSubtitleMenu))
            QSKIP("The plug-in offers this machine no captions.");
        TempProgramFolder folder;
        QVERIFY(installLanguageFiles(folder));
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        Rig rig(everyPage);
        rig.view.SetLanguage(language);
        TestLanguage::deliverChange();
        rig.found(kIp, 1);
        rig.model.On_SigSelectMachine(kIp);
        rig.report(kIp, processor);
        rig.view.On_SwitchMenu(LedTitleBar::kSubtitleMenu);
        QCoreApplication::processEvents();

        // A picture for a person to look at, taken before the checks: also of a failure.
        if (!kavtest::shotDir().isEmpty()) {
            rig.host.grab().save(kavtest::shotDir()
                                 + QStringLiteral("/%1_subtitle_%2_%3.png")
                                       .arg(Info().name, everyPage ? QStringLiteral("early") : QStringLiteral("late"))
                                       .arg(language));
        }
        auto *preview = rig.shown()->findChild<QLabel *>(QStringLiteral("label_preview"));
        QVERIFY(preview);
        QVERIFY2(preview->width() > 400, "the label takes the page's width");
        // The caption has no text yet: the background of the slot shown fills it, laid over
        // the label's own with the reported transparency.
        auto *panel = rig.shown()->findChild<SubtitleSettingForm *>();
        QVERIFY(panel);
        const int slot = panel->CaptionSlot();
        QVERIFY(slot >= 0 && slot < fakemodel::led::kCaptions);
        const fakemodel::led::Caption &caption = processor.config().captions[std::size_t(slot)];
        const QColor ground(caption.colours[4], caption.colours[5], caption.colours[6],
                            255 - caption.colours[7]);
        const QColor expected = kavtest::blend(ground, KavPalette::kPanelBack.Color());
        QVERIFY(!kavtest::sameColour(expected, KavPalette::kPanelBack.Color()));
        const QImage shown = kavtest::shownImage(preview);
        for (int x : {0, shown.width() / 2, shown.width() - 1}) {
            for (int y : {0, shown.height() - 1}) {
                QVERIFY2(kavtest::sameColour(shown.pixelColor(x, y), expected),
                         qPrintable(QStringLiteral("the caption at %1,%2 of %3 x %4: %5, not %6")
                                        .arg(x).arg(y).arg(shown.width()).arg(shown.height())
                                        .arg(shown.pixelColor(x, y).name(), expected.name())));
            }
        }

    }

    void selectionShowsTheSelectedProcessor_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<bool>("otherModel");
        QTest::addColumn<bool>("back");
        const struct {
            int menu;
            const char *name;
        } pages[] = {{0, "PROJECT"}, {1, "PICTURE"}, {2, "LAYER"}, {3, "INPUT"},
                     {4, "SAVE/LOAD"}, {5, "SUBTITLE"}, {6, "MSIC."}};
        for (bool back : {true, false}) {
            const char *road = back ? "back after another" : "answered while another was selected";
            for (const auto &page : pages) {
                if (!offered(page.menu))
                    continue;
                QTest::addRow("%s, B of the same model, %s", page.name, road) << page.menu << false << back;
                if (kOtherModelId != KAV_LED_ID)
                    QTest::addRow("%s, B of the plug-in's other model, %s", page.name, road)
                        << page.menu << true << back;
            }
        }
    }

    // B selected and reporting, then A selected and its inquiry cancelled or timed out, so
    // that nothing comes after the selection: every page shows what it shows when A alone was
    // ever selected. Before, on the road `back` after another, A was selected and reported
    // first; on the other road A's reports came while B was selected.
    void selectionShowsTheSelectedProcessor()
    {
        QFETCH(int, menu);
        QFETCH(bool, otherModel);
        QFETCH(bool, back);
        TempProgramFolder folder;
        QVERIFY(writeProjectWithPreset(folder));
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        const fakemodel::led::Device other =
            otherModel ? otherProcessor(kOtherModelFamily()) : otherProcessor();
        const unsigned int otherId = otherModel ? kOtherModelId : KAV_LED_ID;
        // B's model keeps its projects in a folder of its own: selected first, it makes its
        // "Show" current, as A's makes A's.
        QVERIFY(writeProjectWithPreset(folder, otherId));

        Rig onlyA(true);
        onlyA.found(kIp, 1);
        onlyA.found(kOtherIp, 2, otherId);
        onlyA.model.On_SigSelectMachine(kIp);
        onlyA.report(kIp, processor);
        onlyA.report(kOtherIp, other);

        Rig selected(true);
        selected.found(kIp, 1);
        selected.found(kOtherIp, 2, otherId);
        if (back) {
            selected.model.On_SigSelectMachine(kIp);
            selected.report(kIp, processor);
        }
        selected.model.On_SigSelectMachine(kOtherIp);
        selected.report(kOtherIp, other);
        if (!back)
            selected.report(kIp, processor);
        selected.model.On_SigSelectMachine(kIp);

        selected.view.On_SwitchMenu(menu);
        onlyA.view.On_SwitchMenu(menu);
        QWidget *backPage = selected.shown();
        QWidget *onlyAPage = onlyA.shown();
        QVERIFY(backPage && onlyAPage);
        QCoreApplication::processEvents();
        // What B's model has and A's lacks (inputs) is hidden while A is selected and keeps what
        // it showed last. So does a section the plug-in shows for both whose kind A's model
        // neither reports nor takes (the genlock of a G481 beside an LED_152s): A's device side
        // sends none of its edits.
        const bool shownOnly = otherModel;
        QList<const char *> excusedClasses;
        if (otherModel && menu == 6 && !ProfileOf(KAV_LED_ID).genlock
            && ProfileOf(kOtherModelId).genlock)
            excusedClasses << "GenLockForm";
        // On the road back, the selection of B first clears the layers A's report opened, and
        // a layer page that closes a layer checks the button of the first one still open, as
        // whenever a processor closes one: which layer button is checked is the page's, no
        // processor's value.
        if (back && (menu == 2 || menu == 3))
            excusedClasses << "LayerButtonBar";
        QStringList excused;
        for (const char *name : excusedClasses)
            excused << QStringLiteral("/%1#").arg(QLatin1String(name));
        // "first": the page after the selections, "second": the one A alone was selected for.
        const QStringList found = TestStateDump::differences(
            TestStateDump::widgetState(backPage, shownOnly).lines,
            TestStateDump::widgetState(onlyAPage, shownOnly).lines, excused);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        QImage backPicture = picture(backPage);
        QImage onlyAPicture = picture(onlyAPage);
        for (auto [page, image] :
             {std::pair{backPage, &backPicture}, std::pair{onlyAPage, &onlyAPicture}}) {
            for (const char *name : excusedClasses) {
                const QWidget *section = nullptr;
                for (const QWidget *w : page->findChildren<QWidget *>()) {
                    if (!section && w->inherits(name))
                        section = w;
                }
                QVERIFY2(section, name);
                if (section->isVisibleTo(page))
                    QPainter(image).fillRect(QRect(section->mapTo(page, QPoint()), section->size()),
                                             Qt::black);
            }
        }
        QCOMPARE(backPicture, onlyAPicture);
    }

    // The same selections, then the operator types a layer's vertical position: the frame goes
    // to A with A's own position and size, as when A alone was ever selected.
    void anEditAfterASelectionCarriesTheSelectedProcessorsValues()
    {
        TempProgramFolder folder;
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        const fakemodel::led::Device other = otherProcessor();
        QByteArray expected;
        for (bool switched : {false, true}) {
            Rig rig(true);
            CmdRecorder sent;
            QObject::connect(&rig.viewModel, &LedViewModel::SigSendCmd, &sent, &CmdRecorder::OnSendCmd);
            rig.found(kIp, 1);
            rig.found(kOtherIp, 2);
            rig.model.On_SigSelectMachine(kIp);
            rig.report(kIp, processor);
            if (switched) {
                rig.model.On_SigSelectMachine(kOtherIp);
                rig.report(kOtherIp, other);
                rig.model.On_SigSelectMachine(kIp);
            } else {
                rig.report(kOtherIp, other);
            }
            QLineEdit *vpos = rig.layerField("lineEdit_2");
            QVERIFY2(vpos, "no vertical position on the layer panel");
            QVERIFY(vpos->isEnabled());
            sent.clear();
            kavtest::typeInto(vpos, QStringLiteral("5"));
            QVERIFY(sent.count() > 0);
            QCOMPARE(sent.last().ip, kIp);
            if (!switched)
                expected = sent.last().bytes;
            else
                QCOMPARE(sent.last().bytes.toHex(' '), expected.toHex(' '));
        }
        QVERIFY(!expected.isEmpty());
    }

    void pageShownAgainStaysPut_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("language");   // none set: -1
        addPageRows({{-1, "none set"}, {1, "simplified Chinese"}, {2, "traditional Chinese"}});
    }

    // A page the operator comes back to after every other menu, INPUT with its settings panel
    // full of what the processor reported among them, shows itself and the title bar above it
    // where it did the first time, in the window's full height.
    void pageShownAgainStaysPut()
    {
        QFETCH(int, menu);
        QFETCH(int, language);
        TempProgramFolder folder;
        QVERIFY(installLanguageFiles(folder));
        QVERIFY(writeProjectWithPreset(folder));
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        Rig rig(false);
        if (language >= 0) {
            rig.view.SetLanguage(language);
            TestLanguage::deliverChange();
        }
        rig.found(kIp, 1);
        rig.model.On_SigSelectMachine(kIp);
        rig.report(kIp, processor);
        LedTitleBar *bar = rig.view.MenuBar();
        QVERIFY(bar);
        // A menu the operator can choose: shown and enabled for the selected machine.
        const auto choosable = [bar](int m) {
            QPushButton *button = bar->MenuButton(m);
            return button && button->isVisibleTo(bar) && button->isEnabled();
        };
        const auto choose = [bar](int m) {
            bar->MenuButton(m)->click();
            QCoreApplication::processEvents();
        };
        if (!choosable(menu))
            QSKIP("The title bar keeps this menu disabled for the machine.");
        choose(menu);
        const QImage first = picture(&rig.host);
        const int barHeight = bar->height();
        for (int other = 0; other < PageView::kPageCount; ++other) {
            if (other != menu && choosable(other))
                choose(other);
        }
        choose(menu);
        QCOMPARE(bar->height(), barHeight);
        const QImage again = picture(&rig.host);
        // Both pictures for a person to look at when they differ.
        if (!kavtest::shotDir().isEmpty() && again != first) {
            for (const auto &[name, image] : {std::pair{"first", &first}, std::pair{"again", &again}})
                image->save(kavtest::shotDir() + QStringLiteral("/%1_menu%2_%3_%4.png")
                                                     .arg(Info().name).arg(menu).arg(language)
                                                     .arg(QLatin1String(name)));
        }
        QCOMPARE(again, first);
    }

    // The processor reports its layers before its inputs: once the inputs are known, every
    // open layer on the LAYER page is titled with the name of the input it shows.
    void openLayersAreTitledWithTheirInputs()
    {
        TempProgramFolder folder;
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        Rig rig(false);
        rig.found(kIp, 1);
        rig.model.On_SigSelectMachine(kIp);
        rig.report(kIp, processor);
        LED_MData *record = static_cast<LED_MData *>(rig.model.Machines().first());
        int open = 0;
        for (const PicVideoCell *cell : rig.view.Page(2)->findChildren<PicVideoCell *>()) {
            if (cell->IsOutput() || !cell->IsOn())
                continue;
            ++open;
            // Titled with the input's name the device side knows now, one that names a kind.
            const QString input = record->analyzer()->GetInputName(
                record->state().layers[cell->GetIndex()].inputEm);
            QVERIFY(!input.isEmpty());
            QCOMPARE(cell->GetName(), QStringLiteral("Layer %1: ").arg(cell->GetIndex() + 1) + input);
        }
        QVERIFY(open > 0);
    }
};

QTEST_MAIN(TstLedLateView)
#include "tst_ledlateview.moc"
