// One LED plug-in's shell as its descriptor makes it, over one table of every real plug-in:
// the ids its factories and its view take, the record an announcement makes, where the view
// hands each refresh, what a selection tells the pages and the title bar, the SUBTITLE button,
// the layer page's test pattern, a whole state pushed to the pages, the counts the pages take,
// the device's messages and the language. The set is made by the plug-in's own factories, as
// its application makes it, on the LED application rig. Built once per plug-in: its descriptor,
// named classes and factories and its translation come from the build (KAV_LED_*,
// KAV_TEST_QM_DIR); each program runs the rows of its own plug-in.

#include <QtTest>

#include <QLabel>
#include <QPushButton>

#include <initializer_list>
#include <memory>

#include KAV_LED_INFO_HEADER
#include KAV_LED_CLASSES_HEADER
#include "ledapprig.h"
#include "pages/imagecrop.h"
#include "pages/kav_inputsetdlg.h"
#include "pages/kav_inputsrcdlg.h"
#include "pages/kav_layerdlg.h"
#include "pages/layeroperateform.h"
#include "testlanguage.h"
#include "translatorholder.h"

using namespace LedCode;
using ledtest::kIpA;
using ledtest::kIpB;
using ledtest::Rig;

namespace {

const LedPluginInfo &Info()
{
    return KAV_LED_INFO();
}

using Plugin = ledtest::Factories<KAV_LED_FACTORIES>;

// The set as the plug-in's application makes it: for its descriptor's fixed pair.
Plugin Made()
{
    return Plugin{Info().machineType, Info().defaultId};
}

bool Own(const QStringList &plugins)
{
    return plugins.contains(Info().name);
}

// The plug-ins whose view hands the refreshes on by the LED core's shared lines
// (Led::PageRoutes) and a selection to the same five pages.
const QStringList kSharedRoutes{"LED_281", "LED_152S", "LED_285", "LED_335plus_B"};
const QStringList kAll = kSharedRoutes + QStringList{"LED_256"};

// ---- the plug-ins ---------------------------------------------------------------------------

struct PluginRow {
    QString plugin;
    unsigned int defaultId;
    QString translation;
    // The named classes its factories make, and its title bar.
    QString model;
    QString viewModel;
    QString view;
    QString titleBar;
    QVector<unsigned int> viewIds;    // the view and view-model factories, the view's IsMatch
    QVector<unsigned int> modelIds;   // the model factory
};

const PluginRow kPlugins[] = {
    {"LED_281", 23, "LED_281", "LED_281_Model", "LED_281_ViewModel", "LED_281View",
     "Led_281TitleBar", {22, 23, 26, 27, 33, 34, 39, 40, 41, 44}, {22, 23, 26, 27, 33, 34, 41}},
    // 8 and 9 are no factory's, 14 is.
    {"LED_152S", 6, "LED_152s", "LED_152_Model", "LED_152s_ViewModel", "LED_152sView",
     "Led_152TitleBar", {5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18},
     {5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
    {"LED_256", 30, "LED_256", "LED_256_Model", "LED_256_ViewModel", "LED_256View",
     "Led_256TitleBar", {30, 31}, {30, 31}},
    {"LED_285", 21, "LED_285", "LED_285_Model", "LED_285_ViewModel", "LED_285View",
     "Led_285TitleBar", {19, 20, 21, 22, 29, 36, 37}, {19, 20, 21, 22, 29, 36, 37}},
    // The LED_285 sources built again: the same classes and translation under another name.
    {"LED_335plus_B", 25, "LED_285", "LED_285_Model", "LED_285_ViewModel", "LED_285View",
     "Led_285TitleBar", {19, 20, 21, 22, 25, 29, 32, 38}, {19, 20, 21, 22, 25, 29, 32, 38}},
};

const PluginRow &Me()
{
    for (const PluginRow &row : kPlugins) {
        if (row.plugin == Info().name)
            return row;
    }
    qFatal("no row for the plug-in %s", qPrintable(Info().name));
    return kPlugins[0];
}

// ---- records --------------------------------------------------------------------------------

// The record an announcement makes: its analyzer and profile; none for an empty analyzer.
struct RecordRow {
    QStringList plugins;
    const char *tag;
    unsigned int type;
    unsigned int id;
    QByteArray analyzer;
    QString profile;
    QString name;   // what the selection shows
};

const QByteArray kG281 = "Analyze_LED_G281_Mdata";
const QByteArray k152s = "Analyze_LED_152s_Mdata";
const QByteArray kG481 = "Analyze_LED_G481_Mdata";
const QByteArray k285 = "Analyze_LED_285_Mdata";
const QByteArray k256 = "Analyze_LED_256_Mdata";

const RecordRow kRecords[] = {
    {{"LED_281"}, "23", 10, 23, kG281, "LED_281", "LED-G281"},
    {{"LED_281"}, "34: nine inputs", 10, 34, "Analyze_LED_GX81_Mdata", "LED_GX81", "LED-GX81_C"},
    {{"LED_281"}, "44", 10, 44, kG281, "LED_281", "LED-PN25"},
    {{"LED_281"}, "22: a record without a name", 10, 22, kG281, "LED_281", ""},
    {{"LED_281"}, "24", 10, 24, {}, {}, {}},
    {{"LED_281"}, "99", 10, 99, {}, {}, {}},
    {{"LED_281"}, "23 of another type", 2, 23, {}, {}, {}},

    {{"LED_152S"}, "5", 10, 5, k152s, "LED_152s", "LED-G151"},
    {{"LED_152S"}, "6", 10, 6, k152s, "LED_152s", "LED-G152"},
    {{"LED_152S"}, "7", 10, 7, k152s, "LED_152s", "LED-G185"},
    {{"LED_152S"}, "8: a record no factory takes", 10, 8, k152s, "LED_152s", ""},
    {{"LED_152S"}, "9: a record no factory takes", 10, 9, k152s, "LED_152s", ""},
    {{"LED_152S"}, "10", 10, 10, k152s, "LED_152s", "LED-G451"},
    {{"LED_152S"}, "11", 10, 11, k152s, "LED_152s", "LED-G452"},
    {{"LED_152S"}, "12", 10, 12, k152s, "LED_152s", "LED-G485"},
    {{"LED_152S"}, "13", 10, 13, kG481, "LED_G481", "LED-G481"},
    {{"LED_152S"}, "14: factories, no record", 10, 14, {}, {}, {}},
    {{"LED_152S"}, "15", 10, 15, k152s, "LED_152s", "LED-335DPlus"},
    {{"LED_152S"}, "16", 10, 16, kG481, "LED_G481", "LED-305HPlus"},
    {{"LED_152S"}, "17", 10, 17, kG481, "LED_G481", "LED-GX81"},
    {{"LED_152S"}, "18", 10, 18, kG481, "LED_G481", "LED-G486"},
    {{"LED_152S"}, "4", 10, 4, {}, {}, {}},
    {{"LED_152S"}, "19", 10, 19, {}, {}, {}},
    {{"LED_152S"}, "23, an LED_281", 10, 23, {}, {}, {}},
    // The R9555 shares id 15; an LED record for it would send it LED commands.
    {{"LED_152S"}, "2/15, the R9555", 2, 15, {}, {}, {}},

    {{"LED_256"}, "30", 10, 30, k256, "LED_256", "LED-G256"},
    {{"LED_256"}, "31", 10, 31, k256, "LED_256", "LED-G257"},
    {{"LED_256"}, "29, an LED_285", 10, 29, {}, {}, {}},
    {{"LED_256"}, "32", 10, 32, {}, {}, {}},
    {{"LED_256"}, "23, an LED_281", 10, 23, {}, {}, {}},
    {{"LED_256"}, "0", 10, 0, {}, {}, {}},
    {{"LED_256"}, "2/30, another type", 2, 30, {}, {}, {}},

    {{"LED_285"}, "19", 10, 19, k285, "LED_285 (2048)", "LED-G251"},
    {{"LED_285"}, "20", 10, 20, k285, "LED_285 (2048)", "LED-G252"},
    {{"LED_285"}, "21", 10, 21, k285, "LED_285 (2048)", "LED-G285"},
    {{"LED_285"}, "29", 10, 29, k285, "LED_285", "LED-GX85"},
    {{"LED_285"}, "36", 10, 36, k285, "LED_285", "LED-G056"},
    {{"LED_285"}, "37", 10, 37, k285, "LED_285", "LED-G059"},
    {{"LED_285"}, "22: accepted, no record", 10, 22, {}, {}, {}},
    {{"LED_285"}, "23", 10, 23, {}, {}, {}},
    {{"LED_285"}, "32", 10, 32, {}, {}, {}},
    {{"LED_285"}, "21 of another type", 2, 21, {}, {}, {}},

    {{"LED_335plus_B"}, "25", 10, 25, k285, "LED_335plus_B", "LED-G335PS_B"},
    {{"LED_335plus_B"}, "32", 10, 32, k285, "LED_335plus_B", "LED-PN75"},
    {{"LED_335plus_B"}, "38", 10, 38, k285, "LED_335plus_B", "LED-G057"},
    {{"LED_335plus_B"}, "19: accepted, no record", 10, 19, {}, {}, {}},
    {{"LED_335plus_B"}, "20: accepted, no record", 10, 20, {}, {}, {}},
    {{"LED_335plus_B"}, "21: accepted, no record", 10, 21, {}, {}, {}},
    {{"LED_335plus_B"}, "22: accepted, no record", 10, 22, {}, {}, {}},
    {{"LED_335plus_B"}, "29: accepted, no record", 10, 29, {}, {}, {}},
    {{"LED_335plus_B"}, "23", 10, 23, {}, {}, {}},
    {{"LED_335plus_B"}, "36", 10, 36, {}, {}, {}},
    {{"LED_335plus_B"}, "37", 10, 37, {}, {}, {}},
    {{"LED_335plus_B"}, "25 of another type", 2, 25, {}, {}, {}},
};

// A device announced again under a new address keeps its one record, whatever id the second
// announcement carries.
struct MovedRow {
    QStringList plugins;
    const char *tag;
    unsigned int firstId;
    unsigned int secondId;
    QByteArray analyzer;
};

const MovedRow kMoved[] = {
    {{"LED_281"}, "23, then 34", 23, 34, kG281},
    {{"LED_152S"}, "6, then 6", 6, 6, k152s},
    {{"LED_152S"}, "6, then 16", 6, 16, k152s},
    {{"LED_152S"}, "16, then 6", 16, 6, kG481},
    {{"LED_152S"}, "6, then 14", 6, 14, k152s},
    {{"LED_152S"}, "13, then 99", 13, 99, kG481},
    {{"LED_256"}, "30, then 30", 30, 30, k256},
    {{"LED_285"}, "21, then 21", 21, 21, k285},
    {{"LED_335plus_B"}, "25, then 25", 25, 25, k285},
};

// ---- refreshes ------------------------------------------------------------------------------

struct RefreshRow {
    QStringList plugins;
    const char *tag;
    unsigned int type;
    unsigned int sub;
    QStringList pages;
};

const QString kLayer = QStringLiteral("KAV_LayerDlg");
const QString kInputs = QStringLiteral("KAV_InputSrcDlg");
const QString kPicture = QStringLiteral("KAV_PicSetDlg");
const QString kPreset = QStringLiteral("KAV_PresetDlg");
const QString kCaption = QStringLiteral("KAV_SubtitleForm");
const QString kMisc = QStringLiteral("kav_miscDlg");
const QString kProject = QStringLiteral("pojectform");

const RefreshRow kRefreshes[] = {
    {kSharedRoutes, "0,1", 0, 1, {kLayer, kInputs}},
    {kSharedRoutes, "0,2", 0, 2, {kPicture}},
    {kSharedRoutes, "0,6", 0, 6, {kLayer}},
    {kAll, "0,3", 0, 3, {}},
    {kAll, "1", 1, 0, {kPreset}},
    {kAll, "2", 2, 0, {kLayer}},
    {kSharedRoutes, "3,3", 3, 3, {kInputs}},
    {kSharedRoutes, "3,4", 3, 4, {kInputs}},
    {kSharedRoutes, "3,22", 3, 22, {kInputs}},
    {kAll, "4,5", 4, 5, {kCaption}},
    {kAll, "5", 5, 0, {kMisc}},
    {kAll, "6", 6, 0, {kMisc}},
    {kAll, "7", 7, 0, {kLayer}},
    {kAll, "8: only the view tells of a selection", 8, 0, {}},
    {kAll, "9", 9, 0, {kMisc}},
    {kAll, "10", 10, 0, {}},
    {kAll, "11", 11, 0, {}},
    {kAll, "12", 12, 0, {}},
    {kAll, "13", 13, 0, {}},
    {kAll, "14", 14, 0, {}},
    {kAll, "16", 16, 0, {}},
    {kAll, "18", 18, 0, {}},
    {kAll, "20", 20, 0, {}},
    {kSharedRoutes, "33", 33, 0, {}},
    {kAll, "15,7", 15, 7, {kPreset, kProject}},
    {kAll, "15,16", 15, 16, {kPreset, kProject}},
    // LED_281's 3D goes to the MSIC. page, its messages and progress under Type 19 to the
    // project page; the others' messages and progress come under Type 17, and they have no 3D.
    {{"LED_281"}, "17", 17, 0, {kMisc}},
    {{"LED_281"}, "19,20", 19, 20, {kProject}},
    {{"LED_281"}, "19,21", 19, 21, {kProject}},
    {kAll.mid(1), "17,18: a message", 17, 18, {kProject}},
    {kAll.mid(1), "17,19: progress", 17, 19, {kProject}},
    {kAll.mid(1), "19", 19, 0, {}},
    // The input list stands beside LED_256's single layer: it hears of the layer, its picture
    // and the input the device switched to, and of every input refresh before the layer page.
    {{"LED_256"}, "0,0", 0, 0, {}},
    {{"LED_256"}, "0,1", 0, 1, {kLayer, kInputs}},
    {{"LED_256"}, "0,2", 0, 2, {kPicture, kInputs}},
    {{"LED_256"}, "0,6", 0, 6, {kLayer, kInputs}},
    {{"LED_256"}, "0,21: the input switched to", 0, 21, {kInputs}},
    {{"LED_256"}, "3,0", 3, 0, {kInputs, kLayer}},
    {{"LED_256"}, "3,3", 3, 3, {kInputs, kLayer}},
    {{"LED_256"}, "3,6", 3, 6, {kInputs, kLayer}},
};

// ---- selection ------------------------------------------------------------------------------

struct SelectionRow {
    QStringList plugins;
    unsigned int id;
    QString title;
    QString tag;             // the model's folder
    bool subtitleShown;
    bool subtitleEnabled;
};

const SelectionRow kSelections[] = {
    {{"LED_281"}, 23, "LED-G281", "LEDPanel_G281", true, true},
    {{"LED_281"}, 26, "LED-305HPlus-B", "LEDPanel_G305PS_B", false, true},
    {{"LED_152S"}, 6, "LED-G152", "LEDPanel_G152s", true, true},
    {{"LED_152S"}, 16, "LED-305HPlus", "LEDPanel_G305Plus", true, false},
    // SUBTITLE is one of the menus LED_256 never offers.
    {{"LED_256"}, 31, "LED-G257", "LEDPanel_G257", false, true},
    {{"LED_285"}, 19, "LED-G251", "LEDPanel_G251", true, true},
    {{"LED_285"}, 20, "LED-G252", "LEDPanel_G252", true, true},
    {{"LED_285"}, 21, "LED-G285", "LEDPanel_G285", true, true},
    {{"LED_285"}, 29, "LED-GX85", "LED-GX85", true, true},
    {{"LED_285"}, 36, "LED-G056", "LED-G056", true, true},
    {{"LED_285"}, 37, "LED-G059", "LED-G059", true, true},
    {{"LED_335plus_B"}, 25, "LED-G335PS_B", "LED-G335PS_B", false, true},
    {{"LED_335plus_B"}, 32, "LED-PN75", "LED-PN75", false, true},
    {{"LED_335plus_B"}, 38, "LED-G057", "LEDPanel_G057", true, true},
};

// The menus the title bar never offers, whatever is selected.
QVector<int> NeverOffered()
{
    return Info().name == QLatin1String("LED_256") ? QVector<int>{1, 4, 5} : QVector<int>{};
}

// SUBTITLE after the view was told of these selections, one after the other.
struct SubtitleRow {
    QStringList plugins;
    const char *tag;
    QVector<unsigned int> ids;
    bool shown;
    bool enabled;
};

const SubtitleRow kSubtitles[] = {
    {{"LED_281"}, "26", {26}, false, true},
    {{"LED_281"}, "41", {41}, false, true},
    {{"LED_281"}, "26 then 23", {26, 23}, true, true},
    {{"LED_281"}, "16", {16}, true, false},
    {{"LED_281"}, "16 then 23", {16, 23}, true, true},
    {{"LED_152S"}, "6", {6}, true, true},
    {{"LED_152S"}, "16", {16}, true, false},
    {{"LED_152S"}, "16, then 6", {16, 6}, true, true},
    {{"LED_152S"}, "16, then 13", {16, 13}, true, true},
    {{"LED_256"}, "30", {30}, false, true},
    {{"LED_256"}, "16", {16}, false, false},
    {{"LED_285"}, "21", {21}, true, true},
    {{"LED_285", "LED_335plus_B"}, "16", {16}, true, true},
    {{"LED_335plus_B"}, "25", {25}, false, true},
    {{"LED_335plus_B"}, "32", {32}, false, true},
    {{"LED_335plus_B"}, "25, then 38", {25, 38}, true, true},
};

// ---- the pages' counts ----------------------------------------------------------------------

struct CountsRow {
    QString plugin;
    unsigned int id;          // a device the push is made for
    int layers;               // buttons of the layer page's bar, layers a push reaches
    int tiles;                // input tiles beside the layer page
    bool crop;                // the input settings' crop section
    bool testPatternWired;    // the layer page's test pattern reaches the device
    bool deviceTestPattern;   // the device side takes a test pattern asked of it
    bool layerSwitches;       // a layer switched on goes to the device (LED_256's never goes off)
    // Whether a push to the pages gives the layer page every layer (LED_256's goes by input,
    // as tst_led256protocol tells), and asks the device for its preset flags.
    bool pushByLayer;
    bool pushInquires;
};

const CountsRow kCounts[] = {
    {"LED_281", 23, 4, 9, true, true, true, true, true, true},
    {"LED_152S", 6, 4, 9, false, false, true, true, true, false},
    {"LED_256", 30, 1, 5, false, false, false, false, false, true},
    {"LED_285", 36, 6, 9, false, false, true, true, true, true},
    {"LED_335plus_B", 38, 4, 9, false, false, true, true, true, true},
};

const CountsRow &MyCounts()
{
    for (const CountsRow &row : kCounts) {
        if (row.plugin == Info().name)
            return row;
    }
    qFatal("no counts for the plug-in %s", qPrintable(Info().name));
    return kCounts[0];
}

KAV_LayerDlg *LayerPage(Rig &rig)
{
    return rig.view->GetWidget()->findChild<KAV_LayerDlg *>();
}

// The digests of whole layer records (0, 1) the layer page was given: "layer n at x".
QStringList LayersGiven(const Rig &rig)
{
    QStringList layers;
    for (const QString &d : rig.given(kLayer)) {
        if (d.startsWith(QStringLiteral("0,1 ")))
            layers << d.section(QLatin1Char(' '), 0, 4);
    }
    return layers;
}

} // namespace

class TestLedShell : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { TranslatorHolder::Of(Info().translationBase).Release(); }

    void descriptor()
    {
        QCOMPARE(Info().name, Me().plugin);
        QCOMPARE(Info().machineType, 10u);
        QCOMPARE(Info().defaultId, Me().defaultId);
        QCOMPARE(Info().translationBase, Me().translation);
    }

    // The three factories and the view's IsMatch take the same pairs, but for the model
    // factory of LED_281, which leaves three out.
    void factories_data()
    {
        QTest::addColumn<unsigned int>("type");
        QTest::addColumn<unsigned int>("id");
        for (unsigned int id = 0; id <= 45; ++id)
            QTest::addRow("10/%u", id) << 10u << id;
        for (unsigned int id : {15u, Me().defaultId})
            QTest::addRow("2/%u", id) << 2u << id;
        QTest::addRow("11/%u", Me().defaultId) << 11u << Me().defaultId;
    }

    void factories()
    {
        QFETCH(unsigned int, type);
        QFETCH(unsigned int, id);
        const bool viewServed = type == 10 && Me().viewIds.contains(id);
        const bool modelServed = type == 10 && Me().modelIds.contains(id);
        QWidget parent;
        std::unique_ptr<Model> model(Made().modelFactory().Create(type, id));
        std::unique_ptr<ViewModel> viewModel(Made().viewModelFactory().Create(type, id));
        std::unique_ptr<CustomView> view(Made().viewFactory().Create(type, id, &parent));
        QCOMPARE(model != nullptr, modelServed);
        QCOMPARE(viewModel != nullptr, viewServed);
        QCOMPARE(view != nullptr, viewServed);
        if (model)
            QVERIFY(model->inherits(qPrintable(Me().model)));
        if (viewModel)
            QVERIFY(viewModel->inherits(qPrintable(Me().viewModel)));
        if (view)
            QVERIFY(view->inherits(qPrintable(Me().view)));
        QCOMPARE(plainView()->IsMatch(type, id), viewServed);
    }

    // A view the factory built has its title bar and start page once it is shown.
    void factoryViewIsBuiltWhenShown()
    {
        QWidget parent;
        std::unique_ptr<CustomView> view(
            Made().viewFactory().Create(Made().machineType, Made().machineId, &parent));
        QVERIFY(view);
        parent.show();
        auto *led = static_cast<LedView *>(view.get());
        QVERIFY(led->MenuBar());
        QVERIFY(led->MenuBar()->inherits(qPrintable(Me().titleBar)));
        QVERIFY(led->Page(LedView::kStartPage));
    }

    // Which record an announcement makes, and the name the selection shows for it.
    void records_data()
    {
        QTest::addColumn<unsigned int>("type");
        QTest::addColumn<unsigned int>("id");
        QTest::addColumn<QByteArray>("analyzer");   // empty: no record
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("name");
        for (const RecordRow &row : kRecords) {
            if (Own(row.plugins))
                QTest::newRow(row.tag) << row.type << row.id << row.analyzer << row.profile << row.name;
        }
    }

    void records()
    {
        QFETCH(unsigned int, type);
        QFETCH(unsigned int, id);
        QFETCH(QByteArray, analyzer);
        QFETCH(QString, profile);
        QFETCH(QString, name);
        Rig rig(Made(), ledtest::Shown::No);
        QSignalSpy titles(rig.model.get(), &LedModel::SigSelectMachineTitle);
        rig.found(kIpA, 1, type, id);
        QCOMPARE(rig.model->Machines().size(), analyzer.isEmpty() ? 0 : 1);
        if (analyzer.isEmpty())
            return;
        LED_MData *record = rig.record(0);
        QCOMPARE(QByteArray(record->analyzer()->metaObject()->className()), analyzer);
        QCOMPARE(record->profile().name, profile);
        QVERIFY(record->IsSameIp(kIpA));
        unsigned int t = 0;
        unsigned int i = 0;
        record->GetType(t, i);
        QCOMPARE(t, type);
        QCOMPARE(i, id);
        QCOMPARE(record->GetName(), name);
        rig.select(kIpA);
        QCOMPARE(titles.size(), 1);
        QCOMPARE(titles.first().first().toString(), name);
    }

    void knownMacMovesToTheNewIp_data()
    {
        QTest::addColumn<unsigned int>("firstId");
        QTest::addColumn<unsigned int>("secondId");
        QTest::addColumn<QByteArray>("analyzer");
        for (const MovedRow &row : kMoved) {
            if (Own(row.plugins))
                QTest::newRow(row.tag) << row.firstId << row.secondId << row.analyzer;
        }
    }

    void knownMacMovesToTheNewIp()
    {
        QFETCH(unsigned int, firstId);
        QFETCH(unsigned int, secondId);
        QFETCH(QByteArray, analyzer);
        Rig rig(Made(), ledtest::Shown::No);
        rig.found(kIpA, 1, 10, firstId);
        rig.found(kIpB, 1, 10, secondId);
        QCOMPARE(rig.model->Machines().size(), 1);
        LED_MData *record = rig.record(0);
        QVERIFY(record->IsSameIp(kIpB));
        QCOMPARE(record->GetIp(), kIpB);
        QCOMPARE(record->analyzer()->ip(), kIpB);
        QVERIFY(!rig.model->HasMachine(kIpA));
        QCOMPARE(QByteArray(record->analyzer()->metaObject()->className()), analyzer);
        unsigned int t = 0;
        unsigned int i = 0;
        record->GetType(t, i);
        QCOMPARE(i, firstId);
    }

    // The refreshes of the selected device, to the pages that show them, in order. One view
    // with every page built takes every row.
    void refreshTable_data()
    {
        QTest::addColumn<unsigned int>("type");
        QTest::addColumn<unsigned int>("sub");
        QTest::addColumn<QStringList>("pages");
        for (const RefreshRow &row : kRefreshes) {
            if (Own(row.plugins))
                QTest::newRow(row.tag) << row.type << row.sub << row.pages;
        }
    }

    void refreshTable()
    {
        QFETCH(unsigned int, type);
        QFETCH(unsigned int, sub);
        QFETCH(QStringList, pages);
        if (!m_everyPage)
            m_everyPage = std::make_unique<Rig>(Made());
        QCOMPARE(m_everyPage->pagesReachedBy(type, sub), pages);
    }

    // The pages hear of the selection in order, the title bar names the device and shows its
    // menus and SUBTITLE as the device has them, and the device side's file requests go to
    // the model's folder.
    void selection_data()
    {
        QTest::addColumn<unsigned int>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("subtitleShown");
        QTest::addColumn<bool>("subtitleEnabled");
        for (const SelectionRow &row : kSelections) {
            if (Own(row.plugins))
                QTest::addRow("%u", row.id) << row.id << row.title << row.tag << row.subtitleShown
                                            << row.subtitleEnabled;
        }
    }

    void selection()
    {
        QFETCH(unsigned int, id);
        QFETCH(QString, title);
        QFETCH(QString, tag);
        QFETCH(bool, subtitleShown);
        QFETCH(bool, subtitleEnabled);
        Rig rig(Made());
        rig.openEveryPage();
        rig.pages.clear();
        rig.found(kIpA, 1, 10, id);
        // What the device told the pages before it was selected (LED_256's input cells, told at
        // discovery) is told them again after the selection, never before it.
        const QVector<ledtest::PageEntry> told = rig.pages;
        rig.pages.clear();
        rig.select(kIpA);
        const QVector<ledtest::PageEntry> heard = rig.pages;
        rig.pages = heard.mid(0, 5);
        QCOMPARE(rig.pageOrder(), (QStringList{kLayer, kInputs, kPreset, kMisc, kProject}));
        for (const ledtest::PageEntry &e : rig.pages)
            QCOMPARE(e.digest, QStringLiteral("8,0 id %1").arg(id));
        QStringList after;
        for (const ledtest::PageEntry &e : heard.mid(5))
            after << e.page + QLatin1Char(' ') + e.digest;
        QStringList before;
        for (const ledtest::PageEntry &e : qAsConst(told))
            before << e.page + QLatin1Char(' ') + e.digest;
        QCOMPARE(after, before);

        LedTitleBar *bar = rig.view->MenuBar();
        QVERIFY(bar->inherits(qPrintable(Me().titleBar)));
        QCOMPARE(bar->TitleBox()->findChild<QLabel *>(QStringLiteral("TitleName"))->text(), title);
        for (int menu = 0; menu < LedTitleBar::kMenuCount; ++menu) {
            const bool offered = !NeverOffered().contains(menu)
                && (menu != LedTitleBar::kSubtitleMenu || subtitleShown);
            QCOMPARE(bar->MenuButton(menu)->isHidden(), !offered);
            QCOMPARE(bar->MenuButton(menu)->isEnabled(),
                     menu != LedTitleBar::kSubtitleMenu || subtitleEnabled);
        }
        QVERIFY(bar->MenuButton(2)->isChecked());
        // Only LED_281 has a 3D badge; its device has not reported 3D.
        const bool badge = Info().name == QLatin1String("LED_281");
        QCOMPARE(bar->Badge3D() != nullptr, badge);
        QCOMPARE(bar->findChild<QLabel *>(QStringLiteral("Badge3D")) != nullptr, badge);
        if (badge)
            QVERIFY(bar->Badge3D()->isHidden());

        QCOMPARE(rig.view->ProjectSession().ModelTag(), tag);
        ProjectInfo asked;
        rig.view->On_SigFreshViewData(FreshProject, FreshProjectAsk, &asked);
        QCOMPARE(asked.folder, tag);
    }

    void subtitleFollowsTheSelection_data()
    {
        QTest::addColumn<QVector<unsigned int>>("ids");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("enabled");
        for (const SubtitleRow &row : kSubtitles) {
            if (Own(row.plugins))
                QTest::newRow(row.tag) << row.ids << row.shown << row.enabled;
        }
    }

    void subtitleFollowsTheSelection()
    {
        QFETCH(QVector<unsigned int>, ids);
        QFETCH(bool, shown);
        QFETCH(bool, enabled);
        Rig rig(Made());
        for (unsigned int id : ids)
            rig.view->On_SigSelectMachineUI(id);
        QPushButton *subtitle = rig.view->MenuBar()->MenuButton(LedTitleBar::kSubtitleMenu);
        QCOMPARE(!subtitle->isHidden(), shown);
        QCOMPARE(subtitle->isEnabled(), enabled);
    }

    // The layer page's test pattern reaches the device only where the descriptor wires it;
    // where the device side takes one, the same pattern asked of it directly is a command, so
    // only the wiring holds it. The page's other requests reach the device.
    void layerTestPattern()
    {
        const CountsRow &own = MyCounts();
        Rig rig(Made());
        rig.found(kIpA, 1, 10, own.id);
        rig.select(kIpA);
        rig.answered(kIpA);
        rig.sent.clear();
        TestPattern_ST pattern;
        pattern.layer = own.layers > 1 ? 1 : 0;
        pattern.pattern = 3;
        emit LayerPage(rig)->SigFreshUI(ReqTestPattern, 0, &pattern);
        QCOMPARE(rig.sent.withCommand(CmdTestPattern).size(), own.testPatternWired ? 1 : 0);
        QCOMPARE(rig.sent.count(), own.testPatternWired ? 1 : 0);
        rig.sent.clear();
        rig.record(0)->analyzer()->FreshUI(ReqTestPattern, 0, &pattern);
        QCOMPARE(rig.sent.withCommand(CmdTestPattern).size(), own.deviceTestPattern ? 1 : 0);
        rig.sent.clear();
        QSignalSpy passed(rig.view.get(), &LedView::SigFreshUI);
        LayerInfo_ST on;
        on.layerId = own.layers - 1;
        on.OnOff = 1;
        emit LayerPage(rig)->SigFreshUI(ReqLayer, ReqLayerOnOff, &on);
        int switched = 0;
        for (const QList<QVariant> &request : passed)
            switched += request.at(0).toUInt() == ReqLayer && request.at(1).toUInt() == ReqLayerOnOff;
        QCOMPARE(switched, 1);
        QCOMPARE(rig.sent.withCommand(CmdLayerWindow).size(), own.layerSwitches ? 1 : 0);
    }

    // The layer page has a button for each layer; the input list keeps its tiles beside it,
    // and its settings panel has the crop section only where the descriptor asks for it.
    void pagesTakeTheDescriptorsCounts()
    {
        const CountsRow &own = MyCounts();
        Rig rig(Made());
        rig.openEveryPage();
        QVERIFY(LayerPage(rig));
        QCOMPARE(LayerPage(rig)->GetLayerOperateForm()->LayerButtonCount(), own.layers);
        auto *inputs = rig.view->GetWidget()->findChild<KAV_InputSrcDlg *>();
        QVERIFY(inputs);
        QCOMPARE(inputs->TileCount(), own.tiles);
        auto *settings = rig.view->GetWidget()->findChild<KAV_InputSetDlg *>();
        QVERIFY(settings);
        QCOMPARE(settings->findChild<ImageCrop *>() != nullptr, own.crop);
    }

    // A whole state pushed to the pages reaches every layer of the layer and picture pages
    // and the MSIC. page's versions once; where the family's push asks the device for its
    // preset flags, that is all it sends.
    void pushReachesEveryLayer()
    {
        const CountsRow &own = MyCounts();
        if (!own.pushByLayer)
            QSKIP("This plug-in's push goes by input");
        Rig rig(Made());
        rig.openEveryPage();
        rig.found(kIpA, 1, 10, own.id);
        rig.select(kIpA);
        rig.pages.clear();
        rig.sent.clear();
        LED_MData *record = rig.record(0);
        // Open layers: a push that closed the selected one would have the layer page ask about
        // the next one in between.
        QStringList expected;
        for (int i = 0; i < own.layers; ++i) {
            record->state().layers[i].OnOff = 1;
            expected << QStringLiteral("0,1 layer %1 at %2").arg(i).arg(i == own.layers - 1 ? 321 : 0);
        }
        record->state().layers[own.layers - 1].Hs = 321;
        record->analyzer()->RefreshAllUI(record->state());
        QCOMPARE(LayersGiven(rig), expected);
        QCOMPARE(rig.given(kPicture).size(), own.layers);
        QCOMPARE(rig.given(kMisc).filter(QStringLiteral("6,0")).size(), 1);
        QCOMPARE(rig.sent.count(), own.pushInquires ? 1 : 0);
        if (own.pushInquires)
            QCOMPARE(int(rig.sent.last().command), int(CmdPresetFlags));
    }

    // A device's own messages and progress reach the project page alone.
    void deviceMessagesReachTheProjectPage()
    {
        QVERIFY(Info().MessagesReachProjectPage());
        Rig rig(Made());
        rig.openEveryPage();
        rig.found(kIpA, 1, 10, MyCounts().id);
        rig.select(kIpA);
        rig.pages.clear();
        const LedProfile &profile = rig.record(0)->profile();
        rig.record(0)->analyzer()->UpdateData(rig.record(0)->state());
        const QString progress = QStringLiteral("%1,%2").arg(profile.messageType).arg(profile.progressSub);
        QVERIFY2(rig.given(kProject).contains(progress), qPrintable(rig.given(kProject).join('|')));
        const QStringList reached = rig.pageOrder();
        QCOMPARE(QSet<QString>(reached.begin(), reached.end()), QSet<QString>{kProject});
    }

    void language_data()
    {
        QTest::addColumn<int>("lanType");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("layerText");
        QTest::newRow("English") << 0 << 0 << QStringLiteral("LAYER");
        QTest::newRow("Chinese") << 1 << 1 << QString::fromUtf8("图层");
        QTest::newRow("traditional Chinese") << 2 << 2 << QString::fromUtf8("圖層");
        // The view takes any other number as English: once is enough.
        if (Info().name == QLatin1String("LED_281")) {
            QTest::newRow("unknown number: English") << 7 << 0 << QStringLiteral("LAYER");
            QTest::newRow("negative: English") << -2 << 0 << QStringLiteral("LAYER");
        }
    }

    // The view loads the plug-in's own translation files.
    void language()
    {
        QFETCH(int, lanType);
        QFETCH(int, language);
        QFETCH(QString, layerText);
        Rig rig(Made());
        QVERIFY(installLanguageFiles(rig));
        rig.view->SetLanguage(lanType);
        QCoreApplication::processEvents();
        QCOMPARE(rig.announced, QVector<int>{language});
        QCOMPARE(TranslatorHolder::Of(Me().translation).Language(), language);
        QCOMPARE(rig.view->MenuBar()->MenuButton(2)->text(), layerText);
    }

    // 3, when the host shows the page: the language shown is announced again, also from the
    // system section once its page is built, and the translation stays loaded as it is.
    void languageThreeDoesNotReload()
    {
        Rig rig(Made());
        QVERIFY(installLanguageFiles(rig));
        rig.view->SetLanguage(2);
        const QTranslator *loaded = TranslatorHolder::Of(Me().translation).Installed();
        QVERIFY(loaded);
        rig.announced.clear();
        rig.view->SetLanguage(3);
        QCOMPARE(rig.announced, QVector<int>{2});
        QCOMPARE(TranslatorHolder::Of(Me().translation).Installed(), loaded);
        rig.view->On_SwitchMenu(6);
        QCOMPARE(rig.announced, QVector<int>{2});
        rig.view->SetLanguage(3);
        QCOMPARE(rig.announced, (QVector<int>{2, 2}));
        QCOMPARE(TranslatorHolder::Of(Me().translation).Installed(), loaded);
    }

    void pageInFrontAnswersInItsOwnLanguage_data()
    {
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("other");
        QTest::newRow("English, another in traditional Chinese") << 0 << 2;
        QTest::newRow("traditional Chinese, another in simplified") << 2 << 1;
        QTest::newRow("simplified Chinese, another in English") << 1 << 0;
    }

    // Another LED plug-in, whose pages share this one's texts, loads its own language after
    // this one: brought to the front (3), the view answers in its own language again, without
    // reading its file, in the title bar built before and in a page built now.
    void pageInFrontAnswersInItsOwnLanguage()
    {
        QFETCH(int, own);
        QFETCH(int, other);
        const QString qm = QStringLiteral(KAV_TEST_QM_DIR);
        const auto in = [&qm](int language, const char *context, const char *source) {
            return TestLanguage::translatedIn(qm, Me().translation, TestLanguage::fileLanguage(language),
                                              context, source);
        };
        Rig rig(Made());
        QVERIFY(installLanguageFiles(rig));
        rig.view->SetLanguage(own);
        const QTranslator *loaded = TranslatorHolder::Of(Me().translation).Installed();
        QVERIFY(loaded);
        const TestLanguage::Installed another(qm, Me().translation, TestLanguage::fileLanguage(other));
        QVERIFY(another.loaded());
        TestLanguage::deliverChange();
        QCOMPARE(rig.view->MenuBar()->MenuButton(2)->text(), in(other, "LedTitleBar", "LAYER"));
        QVERIFY(QFile::remove(TranslatorHolder::Of(Me().translation).File(own)));
        rig.announced.clear();

        rig.view->SetLanguage(3);
        TestLanguage::deliverChange();

        QCOMPARE(rig.announced, QVector<int>{own});
        QCOMPARE(TranslatorHolder::Of(Me().translation).Installed(), loaded);
        QCOMPARE(rig.view->MenuBar()->MenuButton(2)->text(), in(own, "LedTitleBar", "LAYER"));
        constexpr int kMiscMenu = 6;
        rig.view->On_SwitchMenu(kMiscMenu);
        QWidget *misc = rig.view->Page(kMiscMenu);
        QVERIFY(misc);
        const QStringList shown = TestLanguage::shownTexts(misc);
        QVERIFY2(shown.contains(in(own, "KAV_SysSettingDlg", "Language Setting")), qPrintable(shown.join('|')));
        QVERIFY2(!shown.contains(in(other, "KAV_SysSettingDlg", "Language Setting")), qPrintable(shown.join('|')));
    }

    void cleanupTestCase()
    {
        m_everyPage.reset();
        m_plain.reset();
    }

private:
    static bool installLanguageFiles(const Rig &rig)
    {
        return rig.installLanguageFiles(Me().translation, QStringLiteral(KAV_TEST_QM_DIR));
    }
    // A view of the plug-in as its factory makes it, for the questions that do not change it.
    CustomView *plainView()
    {
        if (!m_plain)
            m_plain.reset(Made().viewFactory().Create(Made().machineType, Made().machineId, &m_parent));
        return m_plain.get();
    }

    QWidget m_parent;
    std::unique_ptr<CustomView> m_plain;
    std::unique_ptr<Rig> m_everyPage;
};

QTEST_MAIN(TestLedShell)
#include "tst_ledshell.moc"
