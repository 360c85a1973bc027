// The shared LED pages as one plug-in's descriptor shapes them, over one table of every real
// plug-in: the LAYER page's bar of layer buttons and its "Clear All Layers", the PICTURE
// page's layer selector and reset, the SAVE/LOAD page's preset cards, the model folders the
// PROJECT page and the presets work in, and the MSIC. page's version lines. Each page stands
// on the device record the plug-in's model makes for a machine id (LedPageRig). Built once per
// plug-in: its descriptor comes from the build (KAV_LED_INFO from KAV_LED_INFO_HEADER); each
// program runs the rows of its own plug-in.

#include <QtTest>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

#include <memory>

#include KAV_LED_INFO_HEADER
#include "O_PaintCell/paintcellctrl.h"
#include "bytes.h"
#include "layerbuttonbar.h"
#include "ledcommands.h"
#include "ledpagerig.h"
#include "ledstream.h"
#include "pages/genlockform.h"
#include "pages/kav_layerdlg.h"
#include "pages/kav_miscdlg.h"
#include "pages/kav_picsetdlg.h"
#include "pages/kav_presetdlg.h"
#include "pages/kav_syssettingdlg.h"
#include "pages/layeroperateform.h"
#include "pages/picturelayerselectform.h"
#include "pages/pojectform.h"
#include "pages/set3ddlg.h"
#include "presetcell.h"
#include "projectpagedriver.h"

using namespace LedCode;

namespace {

const LedPluginInfo &Info()
{
    return KAV_LED_INFO();
}

bool Own(const QStringList &plugins)
{
    return plugins.contains(Info().name);
}

// The record the plug-in's model makes for an announced machine id, as it makes it; the
// descriptor's default pair for an id it makes none for.
std::unique_ptr<LED_MData> Record(unsigned int id)
{
    if (!Info().RecordFor(Info().machineType, id))
        id = Info().defaultId;
    return MakePluginRecord(Info(), id);
}

// Layer byte, then the second byte, of each command `command` sent.
QStringList LayersSent(const CmdRecorder &cmds, WORD command)
{
    QStringList out;
    for (const CmdRecorder::Entry &e : cmds.withCommand(command))
        out << QStringLiteral("%1:%2").arg(int(quint8(e.bytes[0]))).arg(int(quint8(e.bytes[1])));
    return out;
}

// Reply parameters with these 16-bit little-endian words from byte `at` on; zeros elsewhere.
QByteArray Words(int at, std::initializer_list<int> words)
{
    QByteArray p(TestBytes::kParams, '\0');
    TestBytes::Put16s(p, at, words);
    return p;
}

QString Today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// The view hands the LAYER page the layers, the output and the sync lock; the PICTURE page the
// layers; the SAVE/LOAD page the preset flags and the project; the MSIC. page brightness,
// versions, genlock and 3D; the PROJECT page the project and every family's messages.
using LayerRig = LedPageRig<KAV_LayerDlg>;
using PictureRig = LedPageRig<KAV_PicSetDlg>;
using PresetRig = LedPageRig<KAV_PresetDlg>;
using MiscRig = LedPageRig<kav_miscDlg>;

std::unique_ptr<LayerRig> MakeLayerPage(unsigned int id)
{
    auto rig = std::make_unique<LayerRig>(Record(id), std::initializer_list<unsigned int>{0, 2, 7},
                                          LayerRig::Show::AtPageSize, Info().layerPage);
    rig->select(id);
    return rig;
}

std::unique_ptr<PictureRig> MakePicturePage(unsigned int id, PictureRig::Show show)
{
    return std::make_unique<PictureRig>(Record(id), std::initializer_list<unsigned int>{FreshLayer},
                                        show, Info().picture);
}

std::unique_ptr<PresetRig> MakePresetPage(unsigned int id)
{
    auto rig = std::make_unique<PresetRig>(Record(id),
                                           std::initializer_list<unsigned int>{FreshPresetFlags, FreshProject},
                                           PresetRig::Show::AtPageSize);
    rig->page.SetPluginInfo(&Info());
    return rig;
}

// The project page with the plug-in's project session, as the view keeps it.
struct ProjectRig : LedPageRig<pojectform>, kavtest::projectpage::Driver {
    explicit ProjectRig(unsigned int id)
        : LedPageRig(Record(id), {FreshProject, FreshNotice, FreshNotice152s}, Show::AtPageSize)
        , Driver(&page)
    {
        page.SetProjectSession(&useSession(Info()));
    }
};

// ---- the tables -----------------------------------------------------------------------------

// The LAYER page: a button per layer on a strip 33 pixels a button and one more wide, a cell
// per layer open on the descriptor's first rectangle; "Clear All Layers" switches every layer
// off, which the device side sends unless its one layer never goes off.
struct LayerRow {
    QString plugin;
    unsigned int id;
    int layers;
    int stripWidth;
    QRect firstCell;
    bool clearSends;
};

const LayerRow kLayers[] = {
    {"LED_281", 23, 4, 165, {0, 0, 3840, 2160}, true},
    {"LED_152S", 10, 4, 165, {0, 0, 3840, 2160}, true},
    {"LED_256", 30, 1, 66, {0, 0, 3841, 2160}, false},
    {"LED_285", 21, 6, 231, {0, 0, 3840, 2160}, true},
    {"LED_335plus_B", 25, 4, 165, {0, 0, 3840, 2160}, true},
};

// The area a layer cell may move in after the output report, by the selected machine id: the
// output, or none for the ids whose layers move unconfined (the G481 devices' ids, on every
// plug-in's pages but LED_256's, which give the single layer the output whatever the id).
struct AreaRow {
    QStringList plugins;
    unsigned int id;
    bool confined;
};

const AreaRow kAreas[] = {
    {{"LED_152S"}, 6, true},
    {{"LED_152S"}, 15, true},
    {{"LED_152S", "LED_281", "LED_285", "LED_335plus_B"}, 13, false},
    {{"LED_152S", "LED_281", "LED_285", "LED_335plus_B"}, 16, false},
    {{"LED_152S"}, 17, false},
    {{"LED_152S"}, 18, false},
    {{"LED_281"}, 23, true},
    {{"LED_285"}, 21, true},
    {{"LED_335plus_B"}, 25, true},
    {{"LED_256"}, 16, true},
    {{"LED_256"}, 30, true},
};

// The PICTURE page: a tab and a selector button per layer, the buttons on a bar 28 high; its
// reset asks, then resets every layer in order, which reaches the device where the device side
// reads layer pictures.
struct PictureRow {
    QString plugin;
    unsigned int id;
    int layers;
    int barWidth;
    bool resetSends;
};

const PictureRow kPictures[] = {
    {"LED_281", 23, 4, 132, true},
    {"LED_152S", 6, 4, 132, true},
    {"LED_256", 30, 1, 33, false},
    {"LED_285", 21, 6, 198, true},
    {"LED_335plus_B", 25, 4, 132, true},
};

template <class Row, size_t N>
const Row &Mine(const Row (&table)[N])
{
    for (const Row &row : table) {
        if (row.plugin == Info().name)
            return row;
    }
    qFatal("no row for the plug-in %s", qPrintable(Info().name));
    return table[0];
}

// The SAVE/LOAD page: the cards shown before any selection and after these selections.
struct PresetRow {
    QStringList plugins;
    const char *tag;
    QVector<unsigned int> ids;
    int cardsAtStart;
    int cards;
};

const PresetRow kPresets[] = {
    {{"LED_281"}, "34", {34}, 20, 20},
    {{"LED_281"}, "41", {41}, 20, 20},
    {{"LED_281"}, "23", {23}, 20, 20},
    {{"LED_152S"}, "5: ten", {5}, 10, 10},
    {{"LED_152S"}, "5 then 16: twenty again", {5, 16}, 10, 20},
    {{"LED_152S"}, "13: twenty", {13}, 10, 20},
    {{"LED_152S"}, "17: twenty", {17}, 10, 20},
    {{"LED_152S"}, "18: twenty", {18}, 10, 20},
    {{"LED_152S"}, "6: ten", {6}, 10, 10},
    {{"LED_152S"}, "7: ten", {7}, 10, 10},
    {{"LED_152S"}, "10: ten", {10}, 10, 10},
    {{"LED_152S"}, "11: ten", {11}, 10, 10},
    {{"LED_152S"}, "12: ten", {12}, 10, 10},
    {{"LED_152S"}, "15: ten", {15}, 10, 10},
    {{"LED_256"}, "30", {30}, 10, 10},
    {{"LED_285"}, "19", {19}, 10, 10},
    {{"LED_285"}, "20", {20}, 10, 10},
    {{"LED_285"}, "21", {21}, 10, 10},
    {{"LED_285"}, "29", {29}, 10, 10},
    {{"LED_285"}, "36", {36}, 10, 10},
    {{"LED_285"}, "37", {37}, 10, 10},
    {{"LED_335plus_B"}, "25", {25}, 10, 10},
    {{"LED_335plus_B"}, "32", {32}, 10, 10},
    {{"LED_335plus_B"}, "38", {38}, 10, 10},
};

// The folder of a model's projects and presets, after these selections; "NULL" for an id
// without a tag. A folder without a project gets today's, empty.
struct FolderRow {
    QStringList plugins;
    const char *tag;
    QVector<unsigned int> ids;
    QString folder;
    bool kept;   // the folder holds the project "Kept"
};

const FolderRow kFolders[] = {
    {{"LED_281"}, "23", {23}, "LEDPanel_G281", true},
    {{"LED_281"}, "34: the nine-input model", {34}, "LEDPanel_GX81_C", true},
    {{"LED_281"}, "44 after 33: one folder", {33, 44}, "LEDPanel_PN25", true},
    {{"LED_281"}, "an id without a tag", {99}, "NULL", true},
    {{"LED_152S"}, "6, empty", {6}, "LEDPanel_G152s", false},
    {{"LED_152S"}, "16", {16}, "LEDPanel_G305Plus", true},
    {{"LED_256"}, "30", {30}, "LEDPanel_G256", true},
    {{"LED_256"}, "31", {31}, "LEDPanel_G257", true},
    {{"LED_256"}, "31, empty", {31}, "LEDPanel_G257", false},
    {{"LED_256"}, "0", {0}, "LEDPanel_UNKNOWN", true},
    {{"LED_256"}, "21, another plug-in's", {21}, "NULL", true},
    {{"LED_285"}, "19", {19}, "LEDPanel_G251", true},
    {{"LED_285"}, "20", {20}, "LEDPanel_G252", true},
    {{"LED_285"}, "21", {21}, "LEDPanel_G285", true},
    {{"LED_285"}, "29", {29}, "LED-GX85", true},
    {{"LED_285"}, "36", {36}, "LED-G056", true},
    {{"LED_285"}, "37", {37}, "LED-G059", true},
    {{"LED_285"}, "21, empty", {21}, "LEDPanel_G285", false},
    {{"LED_335plus_B"}, "25", {25}, "LED-G335PS_B", true},
    {{"LED_335plus_B"}, "32", {32}, "LED-PN75", true},
    {{"LED_335plus_B"}, "38", {38}, "LEDPanel_G057", true},
    {{"LED_335plus_B"}, "38, empty", {38}, "LEDPanel_G057", false},
};

// The MSIC. page's version lines for a version reply; before any selection the page takes
// machine id 15. The second FPGA line shows for the ids whose form it has, also before the
// first report where the page starts with it; the genlock section only where the descriptor
// shows it.
struct VersionRow {
    QStringList plugins;
    const char *tag;
    unsigned int id;   // 0: no selection yet
    QByteArray reply;
    QString arm;
    QString fpga;
    QString fpga2;     // empty: hidden
};

// Words 0x12, 0x34, 0x56, 0x78, 0x9A and 0xBC where an LED_281 device sends its six.
const QByteArray kSix = TestBytes::With({{0, 0x12}, {2, 0x34}, {4, 0x56}, {6, 0x78}, {10, 0x9A}, {12, 0xBC}}, 0);
const QByteArray kFour = Words(0, {0x0102, 0x0304, 0x0506, 0x0708});
const QByteArray kSeven285 = Words(0, {0x0102, 0x0304, 0x0506, 0x0708, 0, 0x090A, 0x0B0C});
// Words 1 to 7: the LED_335plus_B record carries 1, 2, 3, 4, 6, 7, 5.
const QByteArray kSeven335 = Words(0, {1, 2, 3, 4, 5, 6, 7});

const VersionRow kVersions[] = {
    {{"LED_281"}, "16", 16, kSix, "U0012 M0034", "F_0056_0078", ""},
    {{"LED_281"}, "23", 23, kSix, "B0012 A0034", "F_0056_0078", ""},
    {{"LED_281"}, "33", 33, kSix, "B0012 A0034", "F_0056_0078", "F_009A_00BC"},
    {{"LED_281"}, "44", 44, kSix, "B0012 A0034", "F_0056_0078", "F_009A_00BC"},
    {{"LED_281"}, "before any selection: 15", 0, kSix, "B0012 A0034", "F_0056_0078", ""},
    {{"LED_152S"}, "16: G481", 16, kFour, "U0102 M0304", "F_0506_0708", ""},
    {{"LED_152S"}, "13: G481", 13, kFour, "U0102 M0304", "F_0506_0708", ""},
    {{"LED_152S"}, "6: LED_152s", 6, kFour, "B0102 A0304", "F_0506_0708", ""},
    {{"LED_152S"}, "15: LED_152s", 15, kFour, "B0102 A0304", "F_0506_0708", ""},
    {{"LED_256"}, "30", 30, kFour, "B0102 A0304", "F_0506_0708", ""},
    {{"LED_285"}, "before any selection: 15", 0, kSeven285, "B0102 A0304", "F_0506_0708", ""},
    {{"LED_285"}, "19", 19, kSeven285, "B0102 A0304", "F_0506_0708", ""},
    {{"LED_285"}, "21", 21, kSeven285, "B0102 A0304", "F_0506_0708", ""},
    {{"LED_285"}, "29", 29, kSeven285, "B0102 A0304", "F_0506_0708", ""},
    {{"LED_285"}, "37", 37, kSeven285, "B0102 A0304", "F_0506_0708", ""},
    {{"LED_335plus_B"}, "25", 25, kSeven335, "A_0002 C_0005", "F_0003_0004", ""},
    {{"LED_335plus_B"}, "32", 32, kSeven335, "B0001 A0002", "F_0003_0004", "F_0006_0007"},
    {{"LED_335plus_B"}, "38", 38, kSeven335, "B0001 A0002", "F_0003_0004", ""},
    {{"LED_335plus_B"}, "before a selection: as 38", 0, kSeven335, "B0001 A0002", "F_0003_0004", ""},
};

// Whether the page starts with the second FPGA line, shows the genlock section, and shows the
// 3D section before any 3D report (only LED_281 builds it shown).
struct MiscRow {
    QString plugin;
    bool fpga2AtStart;
    bool genlock;
    bool threeDBuiltShown;
};

const MiscRow kMisc[] = {
    {"LED_281", true, true, true},
    {"LED_152S", false, true, false},
    {"LED_256", false, false, false},
    {"LED_285", false, false, false},
    {"LED_335plus_B", true, false, false},
};

QVector<int> Upto(int count)
{
    QVector<int> out;
    for (int n = 0; n < count; ++n)
        out << n;
    return out;
}

} // namespace

class TestLedPluginPages : public QObject
{
    Q_OBJECT

private slots:
    // ---- LAYER ------------------------------------------------------------------------------

    // The bar, the canvas, and the last button, which selects its layer and asks the device
    // about it; the device keeps the layer open.
    void layerBar()
    {
        const LayerRow &own = Mine(kLayers);
        auto rig = MakeLayerPage(own.id);
        QVERIFY(QTest::qWaitForWindowExposed(&rig->page));
        LayerOperateForm *bar = rig->page.GetLayerOperateForm();
        QCOMPARE(bar->LayerButtonCount(), own.layers);
        auto *strip = qobject_cast<QLabel *>(bar->LayerButton(0)->parentWidget());
        QVERIFY(strip);
        QCOMPARE(strip->size(), QSize(own.stripWidth, 28));
        for (int i = 0; i < own.layers; ++i) {
            QCOMPARE(bar->LayerButton(i)->text(), QString::number(i + 1));
            QCOMPARE(bar->LayerButton(i)->objectName(), QString::number(i));
            QCOMPARE(bar->LayerButton(i)->size(), QSize(30, 28));
        }
        OPaintCell::PaintCellCtrl *canvas = rig->page.GetCanvas();
        QCOMPARE(canvas->LayerCellCount(), own.layers);
        QCOMPARE(canvas->MaxLayerNum(), own.layers);
        for (int i = 0; i < own.layers; ++i) {
            QVERIFY(canvas->GetLayerCell(i)->IsOn());
            QCOMPARE(canvas->GetLayerCell(i)->GetRealRc(), own.firstCell);
        }
        QCOMPARE(canvas->GetSelectedCell(), canvas->GetLayerCell(0));

        const int last = own.layers - 1;
        rig->state().layers[last].OnOff = 1;
        QStringList asked;
        rig->onRequest = [&](unsigned int t, unsigned int, void *d) {
            if (t == ReqLayerQuery)
                asked << QString::number(*static_cast<int *>(d));
        };
        bar->LayerButton(last)->click();
        QCOMPARE(canvas->GetSelectedCell(), canvas->GetLayerCell(last));
        QCOMPARE(asked, QStringList{QString::number(last)});
        QVERIFY(bar->LayerButton(last)->isChecked());
        QVERIFY(canvas->GetLayerCell(last)->IsOn());
        QVERIFY(rig->cmds.entries.isEmpty());
    }

    // One layer-off request per layer, in order; the device side switches off every layer it
    // can, and its answers close their cells.
    void clearAllLayers()
    {
        const LayerRow &own = Mine(kLayers);
        auto rig = MakeLayerPage(own.id);
        for (int i = 0; i < own.layers; ++i)
            rig->state().layers[i].OnOff = 1;
        QStringList requests;
        QStringList others;
        rig->onRequest = [&](unsigned int t, unsigned int s, void *d) {
            if (t == ReqLayer) {
                const auto *l = static_cast<const LayerInfo_ST *>(d);
                requests << QStringLiteral("%1,%2 #%3 on %4").arg(t).arg(s).arg(l->layerId).arg(int(l->OnOff));
            } else {
                others << QStringLiteral("%1,%2").arg(t).arg(s);
            }
        };
        rig->page.GetLayerOperateForm()->ClearButton()->click();
        QStringList offs;
        QStringList sent;
        for (int i = 0; i < own.layers; ++i) {
            offs << QStringLiteral("7,2 #%1 on 0").arg(i);
            sent << QStringLiteral("%1:0").arg(i);
        }
        QCOMPARE(requests, offs);
        // Where no layer closes, nothing else is asked either.
        if (!own.clearSends)
            QVERIFY(others.isEmpty());
        QCOMPARE(LayersSent(rig->cmds, CmdLayerWindow), own.clearSends ? sent : QStringList());
        QCOMPARE(rig->cmds.count(), own.clearSends ? own.layers : 0);
        for (int i = 0; i < own.layers; ++i) {
            QCOMPARE(!rig->page.GetCanvas()->GetLayerCell(i)->IsOn(), own.clearSends);
            QCOMPARE(int(rig->state().layers[i].OnOff), own.clearSends ? 0 : 1);
        }
    }

    void layerArea_data()
    {
        QTest::addColumn<unsigned int>("id");
        QTest::addColumn<bool>("confined");
        for (const AreaRow &row : kAreas) {
            if (Own(row.plugins))
                QTest::addRow("%u", row.id) << row.id << row.confined;
        }
    }

    void layerArea()
    {
        QFETCH(unsigned int, id);
        QFETCH(bool, confined);
        auto rig = MakeLayerPage(id);
        rig->reply(RepOutputWords, Words(0, {1920, 1080}));
        OPaintCell::PaintCellCtrl *canvas = rig->page.GetCanvas();
        for (int i = 0; i < canvas->LayerCellCount(); ++i)
            QCOMPARE(canvas->GetLayerCell(i)->GetAreaRealRc(),
                     confined ? QRect(0, 0, 1920, 1080) : QRect());
    }

    // ---- PICTURE ----------------------------------------------------------------------------

    // At start the first layer's tab, nothing asked; the last button shows its tab and asks
    // the device for its picture.
    void pictureSelector()
    {
        const PictureRow &own = Mine(kPictures);
        auto rig = MakePicturePage(own.id, PictureRig::Show::AtPageSize);
        KAV_PicSetDlg &page = rig->page;
        QStringList asked;
        rig->onRequest = [&](unsigned int t, unsigned int s, void *d) {
            asked << QStringLiteral("%1,%2 #%3").arg(t).arg(s).arg(*static_cast<int *>(d));
        };
        PictureLayerSelectForm *selector = page.Selector();
        QCOMPARE(selector->Bar()->size(), QSize(own.barWidth, 28));
        QCOMPARE(selector->Bar()->Count(), own.layers);
        QCOMPARE(page.TabCount(), own.layers);
        QCOMPARE(page.Stack()->count(), own.layers);
        for (int i = 0; i < own.layers; ++i) {
            QCOMPARE(page.Tab(i)->objectName(), QString::number(i));
            QCOMPARE(page.Stack()->widget(i), page.Tab(i));
            QCOMPARE(selector->LayerButton(i)->text(), QString::number(i + 1));
            QCOMPARE(selector->LayerButton(i)->objectName(), QString::number(i));
            QCOMPARE(selector->LayerButton(i)->size(), QSize(30, 28));
        }
        QVERIFY(!selector->LayerButton(own.layers));
        QVERIFY(selector->LayerButton(0)->isChecked());
        QCOMPARE(page.Stack()->currentIndex(), 0);
        QVERIFY(asked.isEmpty());

        const int last = own.layers - 1;
        QSignalSpy clicked(selector, &PictureLayerSelectForm::SigBtnClilcked);
        selector->LayerButton(last)->click();
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), last);
        QCOMPARE(page.Stack()->currentWidget(), page.Tab(last));
        QCOMPARE(asked, QStringList{QStringLiteral("1,0 #%1").arg(last)});
        QVERIFY(rig->cmds.entries.isEmpty());
    }

    void pictureReset_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }

    // Every layer back to its defaults, in layer order, once the operator agrees.
    void pictureReset()
    {
        QFETCH(bool, confirmed);
        const PictureRow &own = Mine(kPictures);
        auto rig = MakePicturePage(own.id, PictureRig::Show::No);
        QVector<int> reset;
        rig->onRequest = [&](unsigned int t, unsigned int s, void *d) {
            if (t == ReqLayerPicture && s == ReqPictureSet)
                reset << int(static_cast<const LayerPicInfo *>(d)->layerId);
        };
        rig->answer = confirmed ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;
        QTest::mouseClick(rig->page.Selector()->ResetButton(), Qt::LeftButton);
        QCOMPARE(rig->asked, QStringList{"Tips|Reset All Layers Parameters?"});
        if (!confirmed || !own.resetSends) {
            QVERIFY(reset.isEmpty());
            QVERIFY(rig->cmds.entries.isEmpty());
            return;
        }
        QCOMPARE(reset, Upto(own.layers));
        QStringList expected;
        for (int i = 0; i < own.layers; ++i)
            expected << QStringLiteral("%1:85").arg(i);
        // Layer, then p[1] (left at the fill).
        QCOMPARE(LayersSent(rig->cmds, CmdLayerPicture), expected);
        QCOMPARE(rig->cmds.count(), own.layers);
        for (const CmdRecorder::Entry &e : rig->cmds.entries) {
            QCOMPARE(int(quint8(e.bytes[2])), 50);    // brightness
            QCOMPARE(int(quint8(e.bytes[4])), 128);   // red
            QCOMPARE(int(quint8(e.bytes[9])), 2);     // colour temperature
        }
    }

    // ---- SAVE/LOAD --------------------------------------------------------------------------

    // The cards shown; the device's flags mark the cards of its presets, and a record of twenty
    // set flags marks every card shown.
    void presetCards_data()
    {
        QTest::addColumn<QVector<unsigned int>>("ids");
        QTest::addColumn<int>("cardsAtStart");
        QTest::addColumn<int>("cards");
        for (const PresetRow &row : kPresets) {
            if (Own(row.plugins))
                QTest::newRow(row.tag) << row.ids << row.cardsAtStart << row.cards;
        }
    }

    void presetCards()
    {
        QFETCH(QVector<unsigned int>, ids);
        QFETCH(int, cardsAtStart);
        QFETCH(int, cards);
        auto rig = MakePresetPage(ids.last());
        for (int n = 0; n < Led::kMaxPresets; ++n)
            QCOMPARE(!rig->page.Cell(n)->isHidden(), n < cardsAtStart);
        for (unsigned int id : ids)
            rig->select(id);
        for (int n = 0; n < Led::kMaxPresets; ++n)
            QCOMPARE(!rig->page.Cell(n)->isHidden(), n < cards);

        // Any byte but 0 marks its card.
        const QVector<int> reported{0, 3, 9, 10, 19};
        QByteArray flags(TestBytes::kParams, '\0');
        for (int n : reported)
            flags[n] = n == 3 ? 7 : 1;
        rig->reply(RepPresetFlags, flags);
        for (int n = 0; n < Led::kMaxPresets; ++n)
            QCOMPARE(rig->page.Cell(n)->IsSaved(), reported.contains(n) && n < cards);

        BYTE all[Led::kMaxPresets];
        std::fill(std::begin(all), std::end(all), BYTE(1));
        rig->page.FreshUI(FreshPresetFlags, 0, all);
        for (int n = 0; n < Led::kMaxPresets; ++n)
            QCOMPARE(rig->page.Cell(n)->IsSaved(), n < cards);
        QVERIFY(rig->cmds.withCommand(CmdPreset).isEmpty());
    }

    // ---- PROJECT and SAVE/LOAD: the model folders -------------------------------------------

    // The selection lists the model's folder, the only one made, and makes its project (or a
    // new one of today) current; the SAVE/LOAD page names the same tag, and a preset saved by
    // the device side lands under it.
    void modelFolders_data()
    {
        QTest::addColumn<QVector<unsigned int>>("ids");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("kept");
        for (const FolderRow &row : kFolders) {
            if (Own(row.plugins))
                QTest::newRow(row.tag) << row.ids << row.folder << row.kept;
        }
    }

    void modelFolders()
    {
        QFETCH(QVector<unsigned int>, ids);
        QFETCH(QString, folder);
        QFETCH(bool, kept);
        const QString tag = folder == QLatin1String(LedPluginInfo::kUntaggedFolder) ? QString() : folder;
        const QString project = kept ? QStringLiteral("Kept") : Today();
        ProjectRig rig(ids.last());
        const QString file = QStringLiteral("%1/project/%2.dat").arg(folder, project);
        // A project of the model, as its record reads it (only such a one becomes current).
        const QByteArray bytes = LedStream::Write(Record(ids.last())->profile(), LedState_ST());
        if (kept) {
            QVERIFY(rig.folder.write(file, bytes));
            QVERIFY(kavtest::projectpage::setAge(rig.folder.filePath(file), 60));
        }
        for (unsigned int id : ids) {
            rig.select(id);
            QCOMPARE(rig.page.ListedProjects(), QStringList{project});
            QCOMPARE(rig.label(), project);
        }
        QCOMPARE(rig.session->ModelTag(), folder);
        QCOMPARE(rig.page.GetModelTag(ids.last()), tag);
        QVERIFY(QFileInfo(rig.folder.filePath(file)).isFile());
        QCOMPARE(QFileInfo(rig.folder.filePath(file)).size(), kept ? bytes.size() : 0);
        QVERIFY(rig.cmds.entries.isEmpty());
        ProjectInfo asked;
        rig.session->Answer(asked);
        QCOMPARE(asked.name, project);
        QCOMPARE(asked.folder, folder);

        // The file holds the state as it stood when saved (the preset's flag is set after).
        const QByteArray saved = LedStream::Write(rig.device->profile(), rig.state());
        PresetOp_ST save{0, PresetOp_ST::Save};
        rig.device->FreshUI(ReqPreset, 0, &save);
        QCOMPARE(rig.folder.read(QStringLiteral("%1/project/%2/preset/1.dat").arg(folder, project)), saved);
        QCOMPARE(int(rig.state().presetValid[0]), 1);
        QCOMPARE(rig.cmds.withCommand(CmdPreset).size(), 1);
        QCOMPARE(QDir(rig.folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{folder});

        auto presets = MakePresetPage(ids.last());
        for (unsigned int id : ids)
            presets->select(id);
        QCOMPARE(presets->page.GetModelTag(ids.last()), tag);
        // The page's current folder is the one its presets land in, "NULL" included.
        QCOMPARE(presets->page.ModelTag(), folder);
    }

    // ---- MSIC. ------------------------------------------------------------------------------

    void versionLines_data()
    {
        QTest::addColumn<unsigned int>("id");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("arm");
        QTest::addColumn<QString>("fpga");
        QTest::addColumn<QString>("fpga2");
        for (const VersionRow &row : kVersions) {
            if (Own(row.plugins))
                QTest::newRow(row.tag) << row.id << row.reply << row.arm << row.fpga << row.fpga2;
        }
    }

    void versionLines()
    {
        QFETCH(unsigned int, id);
        QFETCH(QByteArray, reply);
        QFETCH(QString, arm);
        QFETCH(QString, fpga);
        QFETCH(QString, fpga2);
        const MiscRow &own = Mine(kMisc);
        MiscRig rig(Record(id ? id : Info().defaultId),
                    {FreshBrightness, FreshVersions, FreshGenLock, Fresh3D}, MiscRig::Show::AtPageSize,
                    Info());
        const auto label = [&rig](const char *name) {
            return rig.page.findChild<QLabel *>(QLatin1String(name));
        };
        QCOMPARE(label("Fpga2VersionLabel")->isHidden(), !own.fpga2AtStart);
        if (id)
            rig.select(id);
        rig.reply(RepVersions, reply);
        QCOMPARE(label("ArmVersionLabel")->text(), QStringLiteral("ARM Version: ") + arm);
        QCOMPARE(label("FpgaVersionLabel")->text(), QStringLiteral("FPGA Version: ") + fpga);
        QCOMPARE(label("Fpga2VersionLabel")->isHidden(), fpga2.isEmpty());
        if (!fpga2.isEmpty())
            QCOMPARE(label("Fpga2VersionLabel")->text(), QStringLiteral("FPGA Version_2: ") + fpga2);
        QCOMPARE(label("SysVersionLabel")->text(), QStringLiteral("System Version: 1.12"));
        // The system section, and the genlock section (built in any case) where the descriptor
        // shows it; the 3D section as built, without a report.
        QVERIFY(QTest::qWaitForWindowExposed(&rig.page));
        QVERIFY(rig.page.GetSysSettingDlg()->isVisible());
        QVERIFY(label("SYSSETLABEL")->isVisible());
        QVERIFY(rig.page.GetGenLockForm());
        QCOMPARE(rig.page.GetGenLockForm()->isVisible(), own.genlock);
        QCOMPARE(label("GENLOCKLABEL")->isVisible(), own.genlock);
        QCOMPARE(rig.page.GetSet3DDlg() && rig.page.GetSet3DDlg()->isVisible(), own.threeDBuiltShown);
        QVERIFY(rig.cmds.entries.isEmpty());
    }
};

QTEST_MAIN(TestLedPluginPages)
#include "tst_ledpluginpages.moc"
