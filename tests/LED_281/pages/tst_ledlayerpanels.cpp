// The zoom, mosaic and test-pattern sections of the LED layer settings panel on a real LED
// device side: each operator action leaves as one request whose bytes reach the wire in the
// model's order, refreshes only show, and the plug-in's rules decide which sections and rows
// there are.

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <functional>

#include "neoslidercomb.h"
#include "pages/kav_layerdlg.h"
#include "pages/layermosiacform.h"
#include "pages/layeroperateform.h"
#include "pages/layersetdlg.h"
#include "pages/layertestpatterndlg.h"
#include "pages/layerzoomdlg.h"
#include "led281info.h"
#include "ledcommands.h"
#include "ledpagerig.h"
#include "resizeshowcomponent.h"
#include "sectionheader.h"
#include "shots.h"
#include "widgetevents.h"
#include "eventually.h"

namespace {

using Rig = LedPageRig<KAV_LayerDlg>;

// The machine id the LED_G281 page is selected with; rulesShapeTheSections also picks the "G281"
// profile by comparing against it, and every other id there gets the "152s" profile.
constexpr unsigned int kG281Id = 23;
// Machine id listed in RulesOther's mosaicIds, so a page built for this id under those rules
// offers the mosaic section; paired with the "152s" profile.
constexpr unsigned int k152sMosaicId = 15;

// Baseline rules straight from the LED_281 plug-in's info; RulesOther copies them and changes only
// the fields it sets.
LedLayerPageRules Rules281()
{
    return Led281::Info().layerPage;
}

// Another plug-in's panel: narrow, no range rows in the zoom, no test pattern, the mosaic for
// machine 15's first two layers.
LedLayerPageRules RulesOther()
{
    // Start from the LED_281 rules so that only the fields assigned below differ between the two
    // rule sets.
    LedLayerPageRules r = Rules281();
    r.panelWidth = 220;
    r.testPatternSection = false;
    // Without range rows the zoom panel hides lineEdit_6 and label_7, which rulesShapeTheSections
    // checks.
    r.zoomRangeRows = false;
    r.mosaicIds = {k152sMosaicId};
    r.mosaicLayers = {0, 1};
    r.mosaicRefreshLayers = {0, 1};
    return r;
}

// The requests of the three sections as text, in order.
QString Describe(unsigned int t, unsigned int s, void *d)
{
    // The type behind d depends on t, so a caller must pass the payload that matches the request
    // type; each branch casts to that type and prints its fields in struct order.
    switch (t) {
    case LedCode::ReqLayer: {
        const auto *l = static_cast<const LayerInfo_ST *>(d);
        // A zoom request carries all six values even when one was edited, for example the layer 2
        // edit row prints "zoom 2 20,30 1002x502 in 1920x1080".
        if (s == LedCode::ReqLayerZoom)
            return QString("zoom %1 %2,%3 %4x%5 in %6x%7")
                .arg(l->layerId).arg(l->zoom_Hs).arg(l->zoom_Vs).arg(l->zoom_hact)
                .arg(l->zoom_vact).arg(l->zoom_hOrg).arg(l->zoom_vOrg);
        // The switch subtype prints only the switch, so a row expecting "zoom switch" fails if a
        // full zoom request is sent instead.
        if (s == LedCode::ReqLayerZoomOnOff)
            return QString("zoom switch %1 %2").arg(l->layerId).arg(l->zoom_OnOff);
        // Any other layer subtype still yields a line, so an unexpected request shows up in a
        // comparison instead of being dropped.
        return QString("layer %1 sub %2").arg(l->layerId).arg(s);
    }
    case LedCode::ReqMosaic: {
        const auto *p = static_cast<const LayerParam_ST *>(d);
        return QString("mosaic {%1, %2, %3, %4, %5, %6, %7, %8}")
            .arg(p->layerId).arg(p->OnOff).arg(p->Hpos).arg(p->Vpos).arg(p->Hact).arg(p->Vact)
            .arg(p->Horg).arg(p->Vorg);
    }
    case LedCode::ReqSyncLock:
        // The sync-lock payload is a single BYTE, not a struct.
        return QString("sync lock %1").arg(*static_cast<const BYTE *>(d));
    case LedCode::ReqTestPattern: {
        const auto *p = static_cast<const TestPattern_ST *>(d);
        return QString("pattern %1 %2").arg(p->layer).arg(p->pattern);
    }
    case LedCode::ReqLayerQuery:
        // A query carries the layer id as an int; selecting a layer on the tool bar produces one.
        return QString("query %1").arg(*static_cast<const int *>(d));
    default:
        // Unknown request types are kept as raw numbers so a stray request still breaks an exact
        // comparison.
        return QString("other %1,%2").arg(t).arg(s);
    }
}

// A LAYER page on a device whose layers have zooms and mosaics, shown at its size, with one
// layer chosen on the tool bar as the operator does.
struct Page
{
    // The device state is filled before select and showState so the page's first display reads it;
    // the tool-bar click comes before onRequest is hooked, so its query never reaches asked.
    Page(const QString &profile, unsigned int id, const LedLayerPageRules &rules, int layer)
        : rig(profile, id, {0, 2, 7, 8}, Rig::Show::AtPageSize, rules)
    {
        LedState_ST &s = rig.state();
        s.outputWords[0] = 1920;
        s.outputWords[1] = 1080;
        // Worked values for layer 1: zoom on at 10,20 sized 1001x501 within 1920x1080, test
        // pattern 4, mosaic off at 101,201; layer 2 gets zoom 20,40 sized 1002x502.
        for (int i = 0; i < 4; ++i) {
            LayerData_ST &l = s.layers[i];
            l.OnOff = 1;
            l.inputEm = DWORD(i);
            l.Hact = 1920;
            l.Vact = 1080;
            // Only layer 1's zoom switch starts on, so clicking it on layer 1 sends the switch as
            // 0.
            l.zoom_OnOff = i == 1 ? 1 : 0;
            l.zoom_Hs = WORD(10 * i);
            l.zoom_Vs = WORD(20 * i);
            l.zoom_hact = WORD(1000 + i);
            l.zoom_vact = WORD(500 + i);
            l.zoom_hOrg = 1920;
            l.zoom_vOrg = 1080;
            // The pattern value is the layer plus 3, so the current layer 1 shows 4 on the slider.
            l.B_TestPattern_Layer = WORD(i + 3);
            l.param.layerId = i;
            // Only layer 0's mosaic starts on; the mosaic switch row on layer 1 therefore sends it
            // as 1.
            l.param.OnOff = i == 0 ? 1 : 0;
            l.param.Hpos = WORD(100 + i);
            l.param.Vpos = WORD(200 + i);
            l.param.Hact = 960;
            l.param.Vact = 540;
            l.param.Horg = 3840;
            l.param.Vorg = 2160;
        }
        rig.select(id);
        rig.showState();
        // Choosing the layer as the operator does makes it the current layer of every section
        // before any action runs.
        rig.page.GetLayerOperateForm()->LayerButton(layer)->click();
        rig.onRequest = [this](unsigned int t, unsigned int sub, void *d) {
            asked << Describe(t, sub, d);
        };
        // Clears both records so each case sees only what its own action produces.
        forget();
    }

    LayerSetDlg *set() { return rig.page.GetLayerSetDlg(); }
    LayerZoomDlg *zoom() { return set()->GetLayerZoomDlg(); }
    LayerMosiacForm *mosaic() { return set()->GetLayerMosiacForm(); }
    layertestPatterndlg *pattern() { return set()->GetTestPatternDlg(); }
    // Looks a child up by object name anywhere under the panel; callers dereference the result at
    // once, so every name used must exist under that panel.
    template <typename T>
    T *child(QWidget *panel, const char *name)
    {
        return panel->findChild<T *>(QString::fromLatin1(name));
    }
    // The six edits are read in name order, so the words come out in the order the sections lay
    // them out, for example "10 20 1001 501 1920 1080" for layer 1's zoom.
    QString texts(QWidget *panel)
    {
        QStringList out;
        for (const char *name :
             {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4", "lineEdit_5", "lineEdit_6"})
            out << child<QLineEdit>(panel, name)->text();
        return out.join(' ');
    }
    void forget()
    {
        asked.clear();
        rig.cmds.clear();
    }
    // Each command sent as "cmd: bytes", the bytes up to the 0x55 filling.
    QStringList wire() const
    {
        QStringList out;
        // Every recorded command is listed in the order it was sent, whichever section sent it.
        for (const CmdRecorder::Entry &e : rig.cmds.entries) {
            QByteArray b = e.bytes;
            // Trailing 0x55 bytes are dropped so the expected strings list only the meaningful
            // bytes.
            while (!b.isEmpty() && quint8(b.back()) == 0x55)
                b.chop(1);
            // The command is printed in hex without leading zeros, e.g. "102", and the bytes as
            // space-separated hex pairs.
            out << QString("%1: %2").arg(e.command, 0, 16).arg(QString(b.toHex(' ')));
        }
        return out;
    }

    // The rig owns the page and records the commands it sends; asked holds one Describe line per
    // request.
    Rig rig;
    QStringList asked;
};

using Action = std::function<void(Page &)>;

} // namespace

// Registered so QFETCH can carry the rules and the per-row action through the data tables.
Q_DECLARE_METATYPE(LedLayerPageRules)
Q_DECLARE_METATYPE(Action)

class TestLedLayerPanels : public QObject
{
    Q_OBJECT
private slots:
    void actionSendsOneRequest_data();
    void actionSendsOneRequest();
    void refreshesShowWithoutSending();
    void mosaicShowsTheCurrentLayerOnly_data();
    void mosaicShowsTheCurrentLayerOnly();
    void typingStopsAtTheTop_data();
    void typingStopsAtTheTop();
    void previewFollowsRefreshesButNotItsOwnDrag();
    void rulesShapeTheSections_data();
    void rulesShapeTheSections();
    void languageChangeKeepsTheCaptions();
    void shots();
};

void TestLedLayerPanels::actionSendsOneRequest_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<unsigned int>("id");
    QTest::addColumn<LedLayerPageRules>("rules");
    QTest::addColumn<int>("layer");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("wire");

    // The button is looked up under the whole settings panel, so its name must be unique there;
    // actionSendsOneRequest renames the two clashing buttons before any action runs.
    const auto click = [](const char *name) {
        return Action([name](Page &p) {
            p.set()->findChild<QPushButton *>(QString::fromLatin1(name))->click();
        });
    };
    QTest::newRow("zoom reset: the whole input")
        << "G281" << kG281Id << Rules281() << 1 << click("pushButton")
        << QStringList{"zoom 1 0,0 1920x1080 in 1920x1080"}
        << QStringList{"102: 01 01 00 00 00 00 80 07 38 04 80 07 38 04"};
    // Turning layer 1's zoom off still puts all of that layer's stored zoom words on the wire
    // after the switch byte.
    QTest::newRow("zoom switch: the switch alone")
        << "G281" << kG281Id << Rules281() << 1 << click("ZoomOnoffBtn")
        << QStringList{"zoom switch 1 0"}
        << QStringList{"102: 01 00 0a 00 14 00 e9 03 f5 01 80 07 38 04"};
    // Only Vs is typed on layer 2; the other five values in the request come from that layer's
    // stored zoom.
    QTest::newRow("zoom edit: all six values")
        << "G281" << kG281Id << Rules281() << 2 << Action([](Page &p) {
               kavtest::typeInto(p.child<QLineEdit>(p.zoom(), "lineEdit_2"), "30");
           })
        << QStringList{"zoom 2 20,30 1002x502 in 1920x1080"}
        << QStringList{"102: 02 00 14 00 1e 00 ea 03 f6 01 80 07 38 04"};
    // The reset turns the mosaic on and sends the full output as both size and base.
    QTest::newRow("mosaic reset, switch on: LED_281 words position first")
        << "G281" << kG281Id << Rules281() << 0 << click("ResetBtn_mosaic")
        << QStringList{"mosaic {0, 1, 0, 0, 1920, 1080, 1920, 1080}"}
        << QStringList{"10b: 00 01 00 00 00 00 80 07 38 04 80 07 38 04"};
    // The same request as the row above, but this model's command orders the size words before the
    // position words.
    QTest::newRow("mosaic reset on a model that sends the size first")
        << "152s" << k152sMosaicId << RulesOther() << 0 << click("ResetBtn_mosaic")
        << QStringList{"mosaic {0, 1, 0, 0, 1920, 1080, 1920, 1080}"}
        << QStringList{"10b: 00 01 80 07 38 04 00 00 00 00 80 07 38 04"};
    // Layer 1's mosaic is off in the device state, so the switch sends it on together with that
    // layer's stored words 101, 201, 960x540 in 3840x2160.
    QTest::newRow("mosaic switch: the whole mosaic")
        << "G281" << kG281Id << Rules281() << 1 << click("MosiacOnoffBtn")
        << QStringList{"mosaic {1, 1, 101, 201, 960, 540, 3840, 2160}"}
        << QStringList{"10b: 01 01 65 00 c9 00 c0 03 1c 02 00 0f 70 08"};
    QTest::newRow("sync lock: the byte alone")
        << "G281" << kG281Id << Rules281() << 0 << click("LockOnoffBtn")
        << QStringList{"sync lock 1"} << QStringList{"10a: 01"};
    // The slider starts at the 7 preset below, so moving it to 5 is a real change and sends layer
    // 2 with pattern 5.
    QTest::newRow("slider to 5 on layer 2")
        << "G281" << kG281Id << Rules281() << 2
        << Action([](Page &p) { p.pattern()->Slider()->Slider()->setValue(5); })
        << QStringList{"pattern 2 5"} << QStringList{"99: 02 05"};
    QTest::newRow("restore: pattern 0 once")
        << "G281" << kG281Id << Rules281() << 2 << click("pushButton_pattern")
        << QStringList{"pattern 2 0"} << QStringList{"99: 02 00"};
}

// The widget names are the forms' own; two forms share "ResetBtn" and "pushButton", so the
// table names them by section.
void TestLedLayerPanels::actionSendsOneRequest()
{
    QFETCH(QString, profile);
    QFETCH(unsigned int, id);
    QFETCH(LedLayerPageRules, rules);
    QFETCH(int, layer);
    QFETCH(Action, action);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, wire);
    Page p(profile, id, rules, layer);
    // Both this form and another carry a "ResetBtn", and the pattern form shares "pushButton" with
    // the zoom form; renaming makes the click helper's lookups unambiguous.
    p.mosaic()->findChild<QPushButton *>("ResetBtn")->setObjectName("ResetBtn_mosaic");
    p.pattern()->findChild<QPushButton *>("pushButton")->setObjectName("pushButton_pattern");
    // Presets the slider to 7; the exact comparison of asked below shows that this preset adds no
    // request of its own.
    p.pattern()->Slider()->SetValue(7, false);
    action(p);
    QCOMPARE(p.asked, requests);
    QCOMPARE(p.wire(), wire);
    // After a pattern action the slider must rest on the value sent: 0 after restore, 5 after the
    // slider move.
    if (requests.first().startsWith("pattern"))
        QCOMPARE(p.pattern()->Slider()->GetValue(), requests.first().endsWith(" 0") ? 0.0f : 5.0f);
}

// A (0, 1) refresh for the current layer moves the zoom edits, its switch and the pattern
// slider; one for another layer moves nothing, the switches included; neither sends.
void TestLedLayerPanels::refreshesShowWithoutSending()
{
    // Layer 1 is current, so the zoom edits start at that layer's stored 10 20 1001 501 1920 1080
    // and the slider at 4.
    Page p("G281", kG281Id, Rules281(), 1);
    QCOMPARE(p.texts(p.zoom()), QString("10 20 1001 501 1920 1080"));
    QPushButton *zoomSwitch = p.child<QPushButton>(p.zoom(), "ZoomOnoffBtn");
    QVERIFY(zoomSwitch->isChecked());
    QCOMPARE(p.pattern()->Slider()->GetValue(), 4.0f);

    // A refresh for layer 2 with different values must leave layer 1's edits, switch and slider
    // exactly as they were.
    LayerInfo_ST other;
    other.layerId = 2;
    other.zoom_hact = 7;
    other.B_TestPattern_Layer = 9;
    p.rig.page.FreshUI(LedCode::FreshLayer, LedCode::FreshLayerInfo, &other);
    QCOMPARE(p.texts(p.zoom()), QString("10 20 1001 501 1920 1080"));
    QVERIFY(zoomSwitch->isChecked());
    QCOMPARE(p.pattern()->Slider()->GetValue(), 4.0f);

    // A refresh for the current layer replaces all six zoom edits and sets the slider from its
    // B_TestPattern_Layer, here 12.
    LayerInfo_ST mine;
    mine.layerId = 1;
    mine.OnOff = 1;
    mine.zoom_Hs = 1;
    mine.zoom_Vs = 2;
    mine.zoom_hact = 300;
    mine.zoom_vact = 400;
    mine.zoom_hOrg = 3840;
    mine.zoom_vOrg = 2160;
    mine.B_TestPattern_Layer = 12;
    p.rig.page.FreshUI(LedCode::FreshLayer, LedCode::FreshLayerInfo, &mine);
    QCOMPARE(p.texts(p.zoom()), QString("1 2 300 400 3840 2160"));
    QVERIFY(!zoomSwitch->isChecked());
    QCOMPARE(p.pattern()->Slider()->GetValue(), 12.0f);

    // The sync-lock refresh carries one byte; it checks the lock button yet, like the layer
    // refreshes, sends nothing.
    BYTE lock = 1;
    p.rig.page.FreshUI(LedCode::FreshSyncLock, 0, &lock);
    QVERIFY(p.child<QPushButton>(p.mosaic(), "LockOnoffBtn")->isChecked());
    QVERIFY(p.asked.isEmpty());
    QVERIFY(p.rig.cmds.entries.isEmpty());
}

void TestLedLayerPanels::mosaicShowsTheCurrentLayerOnly_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("reported");   // the layer of the processor's mosaic report
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("request");   // after Vpos is typed
    // The same six words the report below carries, 7 to 12, as the panel shows them when the
    // report is accepted.
    const QString reportedWords = "7 8 9 10 11 12";
    // The report for layer 1 is ignored, so the panel keeps layer 0's stored words and the edit
    // sends layer 0's own switch, 1.
    QTest::newRow("layer 1 reported while layer 0 is current: not shown, not sent for 0")
        << 0 << 1 << "100 200 960 540 3840 2160" << "mosaic {0, 1, 100, 30, 960, 540, 3840, 2160}";
    QTest::newRow("layer 0 reported while layer 1 is current")
        << 1 << 0 << "101 201 960 540 3840 2160" << "mosaic {1, 0, 101, 30, 960, 540, 3840, 2160}";
    QTest::newRow("the current layer reported: shown, and sent with the edit")
        << 1 << 1 << reportedWords << "mosaic {1, 1, 7, 30, 9, 10, 11, 12}";
}

// The mosaic panel shows the mosaic of the current layer alone: a report of another layer (the
// inquiry's, a project's) would have the next edit send that layer's words for this one.
void TestLedLayerPanels::mosaicShowsTheCurrentLayerOnly()
{
    QFETCH(int, current);
    QFETCH(int, reported);
    QFETCH(QString, shown);
    QFETCH(QString, request);
    Page p("G281", kG281Id, Rules281(), current);
    // The report is a layer byte and a switch byte, then six 16-bit words written low byte first.
    QByteArray report(2, '\0');
    report[0] = char(reported);
    report[1] = 1;
    for (int word : {7, 8, 9, 10, 11, 12})
        report.append(char(word)).append('\0');
    p.rig.reply(LedCode::RepMosaic, report);
    QCOMPARE(p.texts(p.mosaic()), shown);
    QVERIFY(p.asked.isEmpty());
    QVERIFY(p.rig.cmds.entries.isEmpty());
    // Typing 30 into Vpos sends the whole mosaic of the current layer with only Vpos replaced,
    // which shows which layer's words the panel held.
    kavtest::typeInto(p.child<QLineEdit>(p.mosaic(), "lineEdit_2"), "30");
    QCOMPARE(p.asked, QStringList{request});
}

void TestLedLayerPanels::typingStopsAtTheTop_data()
{
    QTest::addColumn<bool>("mosaic");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("request");
    // The field refuses a fifth digit that would pass 65535, so 70000 stops at 7000 and is sent as
    // 7000.
    QTest::newRow("mosaic: 70000 cannot be typed")
        << true << "70000" << "7000" << "mosaic {0, 1, 7000, 200, 960, 540, 3840, 2160}";
    QTest::newRow("mosaic: 65535 can")
        << true << "65535" << "65535" << "mosaic {0, 1, 65535, 200, 960, 540, 3840, 2160}";
    // The zoom fields take at most four digits, so 12345 is cut to 1234.
    QTest::newRow("zoom: at most 9999")
        << false << "12345" << "1234" << "zoom 0 0,0 1234x500 in 1920x1080";
}

void TestLedLayerPanels::typingStopsAtTheTop()
{
    QFETCH(bool, mosaic);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, request);
    Page p("G281", kG281Id, Rules281(), 0);
    // In the mosaic panel lineEdit holds Hpos; in the zoom panel lineEdit_3 holds the width, which
    // is why the zoom row sends 1234x500 for layer 0.
    QLineEdit *e = mosaic ? p.child<QLineEdit>(p.mosaic(), "lineEdit")
                          : p.child<QLineEdit>(p.zoom(), "lineEdit_3");
    kavtest::typeInto(e, typed);
    QCOMPARE(e->text(), shown);
    QCOMPARE(p.asked, QStringList{request});
}

// The preview is never shown, but it is kept in step: each refresh places it, except the one
// that answers a window drawn in it.
void TestLedLayerPanels::previewFollowsRefreshesButNotItsOwnDrag()
{
    Page p("G281", kG281Id, Rules281(), 1);
    ResizeShowComponent *preview = p.zoom()->Preview();
    QVERIFY(!preview->isVisible());
    // The base follows the zoom's stored input size and the placed window follows its zoom words,
    // here layer 1's.
    QCOMPARE(preview->BaseRealRc(), QRect(0, 0, 1920, 1080));
    QCOMPARE(preview->RealRc(), QRect(10, 20, 1001, 501));

    QSignalSpy drawn(p.zoom(), &LayerZoomDlg::SigChangeLayerZoom);
    // Emitting the preview's signal stands for a window drawn in it; the panel passes on layer 1,
    // the rectangle and the 1920 input width, while asked stays empty.
    emit preview->SigRealSize(QRect(40, 50, 600, 300), true);
    QCOMPARE(drawn.size(), 1);
    QCOMPARE(drawn.at(0).at(0).toInt(), 1);
    QCOMPARE(drawn.at(0).at(1).toRect(), QRect(40, 50, 600, 300));
    QCOMPARE(drawn.at(0).at(2).toUInt(), 1920u);
    QVERIFY(p.asked.isEmpty());

    const QRect before = preview->RealRc();
    LayerInfo_ST l;
    l.layerId = 1;
    l.OnOff = 1;
    l.zoom_Hs = 8;
    l.zoom_hact = 800;
    l.zoom_vact = 400;
    l.zoom_hOrg = 1920;
    l.zoom_vOrg = 1080;
    p.rig.page.FreshUI(LedCode::FreshLayer, LedCode::FreshLayerInfo, &l);
    // The first refresh after the drawn window answers it, so the preview stays where the drag
    // left it.
    QCOMPARE(preview->RealRc(), before);
    p.rig.page.FreshUI(LedCode::FreshLayer, LedCode::FreshLayerInfo, &l);
    // The next refresh is an ordinary one and places the preview from its words.
    QCOMPARE(preview->RealRc(), QRect(8, 0, 800, 400));
}

void TestLedLayerPanels::rulesShapeTheSections_data()
{
    QTest::addColumn<LedLayerPageRules>("rules");
    QTest::addColumn<unsigned int>("id");
    QTest::addColumn<bool>("rangeRows");
    QTest::addColumn<bool>("testPattern");
    QTest::addColumn<bool>("mosaic");
    // The LED_281 rules never offer the mosaic section here, even on machine 15; only RulesOther
    // lists that machine.
    QTest::newRow("LED_281, machine 15") << Rules281() << 15u << true << true << false;
    QTest::newRow("LED_281") << Rules281() << kG281Id << true << true << false;
    QTest::newRow("another plug-in, machine 15") << RulesOther() << 15u << false << false << true;
    QTest::newRow("another plug-in, another machine")
        << RulesOther() << kG281Id << false << false << false;
}

// Sections opened: the zoom shows its range rows or not, never "Match To Input" or "Exit";
// the test pattern and the mosaic are offered as the rules say. The mosaic panel is built and
// fed either way.
void TestLedLayerPanels::rulesShapeTheSections()
{
    QFETCH(LedLayerPageRules, rules);
    QFETCH(unsigned int, id);
    QFETCH(bool, rangeRows);
    QFETCH(bool, testPattern);
    QFETCH(bool, mosaic);
    // The profile follows the machine id, so machine 15 runs on the "152s" device side.
    Page p(id == kG281Id ? "G281" : "152s", id, rules, 0);
    LayerSetDlg *set = p.set();
    QCOMPARE(set->Panel(LayerSetDlg::Zoom), static_cast<QWidget *>(p.zoom()));
    QCOMPARE(set->Panel(LayerSetDlg::Mosaic), static_cast<QWidget *>(p.mosaic()));
    QCOMPARE(set->Panel(LayerSetDlg::TestPattern), static_cast<QWidget *>(p.pattern()));
    // Each section that is offered but folded is opened, so the checks below see the rules and not
    // the folding.
    for (int s : {LayerSetDlg::Zoom, LayerSetDlg::Mosaic, LayerSetDlg::TestPattern}) {
        if (set->Header(s)->isVisible() && !set->Header(s)->IsOpen())
            set->Header(s)->Toggle()->click();
    }
    QVERIFY(p.zoom()->isVisible());
    QCOMPARE(p.child<QLineEdit>(p.zoom(), "lineEdit_4")->isVisible(), true);
    QCOMPARE(p.child<QLineEdit>(p.zoom(), "lineEdit_6")->isVisible(), rangeRows);
    QCOMPARE(p.child<QWidget>(p.zoom(), "label_7")->isVisible(), rangeRows);
    QVERIFY(!p.child<QPushButton>(p.zoom(), "pushButton_2")->isVisible());
    QVERIFY(!p.child<QPushButton>(p.zoom(), "pushButton_3")->isVisible());
    QCOMPARE(p.pattern()->isVisible(), testPattern);
    QCOMPARE(p.mosaic()->isVisible(), mosaic);
    QCOMPARE(p.pattern()->Slider()->objectName(), QString("0"));
    QCOMPARE(p.pattern()->Slider()->Label()->text(), QString("testPattern"));
    // The mosaic panel holds layer 0's stored words whether or not its section is offered.
    QCOMPARE(p.texts(p.mosaic()), QString("100 200 960 540 3840 2160"));
    // Each panel draws the focus frame while one of its parts has the focus.
    p.child<QLineEdit>(p.zoom(), "lineEdit")->setFocus();
    // Focus changes arrive through events, so the check retries until the frame appears or the
    // timeout passes.
    QTRY_VERIFY_WITH_TIMEOUT(p.zoom()->HasFocusFrame(), kavtest::kEventuallyMs);
}

// A language change applies the forms' texts again: the sync-lock switch keeps its own
// caption, the slider its caption, the zoom switch stays without text and its extra buttons
// hidden.
void TestLedLayerPanels::languageChangeKeepsTheCaptions()
{
    Page p("G281", kG281Id, Rules281(), 0);
    for (QWidget *panel : {static_cast<QWidget *>(p.zoom()), static_cast<QWidget *>(p.mosaic()),
                           static_cast<QWidget *>(p.pattern())}) {
        // The event is sent straight to each panel, which then applies its form texts again.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(panel, &change);
    }
    // The sync-lock label must keep this caption rather than the one the form would otherwise set.
    QCOMPARE(p.child<QLabel>(p.mosaic(), "label")->text(), QString("同步锁定"));
    QCOMPARE(p.pattern()->Slider()->Label()->text(), QString("testPattern"));
    QCOMPARE(p.child<QPushButton>(p.pattern(), "pushButton")->text(), QString("restore"));
    QCOMPARE(p.child<QPushButton>(p.zoom(), "ZoomOnoffBtn")->text(), QString());
    QCOMPARE(p.child<QPushButton>(p.zoom(), "pushButton_2")->text(), QString("Match To Input"));
    QVERIFY(p.child<QPushButton>(p.zoom(), "pushButton_2")->isHidden());
}

// Pictures of the LAYER page with the zoom and test-pattern sections open, and of a panel
// that shows the mosaic section.
void TestLedLayerPanels::shots()
{
    // Pictures are taken only when a shot directory is set; otherwise the case is skipped.
    KAV_SHOT_DIR_OR_SKIP(dir);
    {
        Page p("G281", kG281Id, Rules281(), 1);
        LayerSetDlg *set = p.set();
        // The configuration section is folded and the zoom and test-pattern sections opened so the
        // picture shows those two.
        set->Header(LayerSetDlg::Configuration)->Toggle()->click();
        set->Header(LayerSetDlg::Zoom)->Toggle()->click();
        set->Header(LayerSetDlg::TestPattern)->Toggle()->click();
        p.rig.page.resize(1280, 800);
        QCoreApplication::processEvents();
        QVERIFY(p.rig.page.grab().save(QDir(dir).filePath("led_layer_zoom_pattern.png")));
    }
    {
        // The "152s" page on machine 15 under RulesOther is the one that offers the mosaic
        // section.
        Page p("152s", k152sMosaicId, RulesOther(), 0);
        LayerSetDlg *set = p.set();
        set->Header(LayerSetDlg::Configuration)->Toggle()->click();
        set->Header(LayerSetDlg::Zoom)->Toggle()->click();
        p.rig.page.resize(1280, 800);
        QCoreApplication::processEvents();
        QVERIFY(p.rig.page.grab().save(QDir(dir).filePath("led_layer_mosaic.png")));
    }
}

// Generates the main function that runs every slot of the class in declaration order.
QTEST_MAIN(TestLedLayerPanels)
#include "tst_ledlayerpanels.moc"
