// The LED LAYER page on a real LED_G281 device side: its tool bar, canvas and configuration
// section turn the operator's gestures into requests, the device's refreshes come back inside
// the same emission, and a refresh never sends anything.

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

#include "O_PaintCell/paintcellctrl.h"
#include "canvassizebar.h"
#include "canvastest.h"
#include "framedpage.h"
#include "pages/kav_layerdlg.h"
#include "pages/layercfgdlg.h"
#include "pages/layeroperateform.h"
#include "pages/layersetdlg.h"
#include "led281info.h"
#include "ledpagerig.h"
#include "pixels.h"
#include "sectionheader.h"
#include "shots.h"
#include "testlanguage.h"
#include "widgetevents.h"

using OPaintCell::PicVideoCell;

Q_DECLARE_METATYPE(LedLayerPageRules)

namespace {

using Rig = LedPageRig<KAV_LayerDlg>;

constexpr unsigned int kG281Id = 23;

// What the page asked of the device side, one line per request, in order.
struct Requests
{
    QStringList lines;

    void note(unsigned int t, unsigned int s, void *d)
    {
        if (t == LedCode::ReqLayerQuery) {
            lines << QString("query %1").arg(*static_cast<int *>(d));
            return;
        }
        if (t != LedCode::ReqLayer) {
            lines << QString("other %1,%2").arg(t).arg(s);
            return;
        }
        const auto *l = static_cast<const LayerInfo_ST *>(d);
        switch (s) {
        case LedCode::ReqLayerPosition:
            lines << QString("window %1 on%2 %3,%4 %5x%6")
                         .arg(l->layerId).arg(l->OnOff).arg(l->Hs).arg(l->Vs).arg(l->Hact)
                         .arg(l->Vact);
            break;
        case LedCode::ReqLayerOnOff:
            lines << QString("onoff %1 %2").arg(l->layerId).arg(l->OnOff);
            break;
        case LedCode::ReqLayerInput:
            lines << QString("input %1 %2").arg(l->layerId).arg(l->inputEm);
            break;
        default:
            lines << QString("layer %1 sub %2").arg(l->layerId).arg(s);
        }
    }
};

LedLayerPageRules Rules281()
{
    return Led281::Info().layerPage;
}

// Another plug-in's page: six layers on a narrow panel, layers kept inside the output, no
// test pattern, the mosaic section for machine 15's first two layers.
LedLayerPageRules RulesOther()
{
    LedLayerPageRules r = Rules281();
    r.layers = 6;
    r.panelWidth = 220;
    r.outputSetsOverArea = false;
    r.testPatternSection = false;
    r.mosaicIds = {15};
    r.mosaicLayers = {0, 1};
    return r;
}

// A page shown at its size on an LED_G281 (or a device of another family) whose output is
// 1920 x 1080 and whose first four layers are open: the device selected (as `machineId`) and
// its state given to the page, as the view does.
struct Page
{
    explicit Page(const LedLayerPageRules &rules = Rules281(), unsigned int machineId = kG281Id,
                  const QString &family = QStringLiteral("G281"), unsigned int deviceId = kG281Id)
        : rig(family, deviceId, {0, 2, 7, 8}, Rig::Show::AtPageSize, rules)
    {
        LedState_ST &s = rig.state();
        s.outputWords[0] = 1920;
        s.outputWords[1] = 1080;
        const QRect windows[] = {{10, 200, 800, 600}, {0, 0, 1920, 1080}, {100, 100, 640, 480},
                                 {960, 540, 960, 540}};
        for (int i = 0; i < 4; ++i) {
            LayerData_ST &l = s.layers[i];
            l.OnOff = 1;
            l.inputEm = DWORD(i);
            l.Hs = WORD(windows[i].x());
            l.Vs = WORD(windows[i].y());
            l.Hact = WORD(windows[i].width());
            l.Vact = WORD(windows[i].height());
        }
        rig.select(machineId);
        rig.showState();
        rig.onRequest = [this](unsigned int t, unsigned int sub, void *d) { asked.note(t, sub, d); };
    }

    KAV_LayerDlg &page() { return rig.page; }
    OPaintCell::PaintCellCtrl *canvas() { return rig.page.GetCanvas(); }
    PicVideoCell *cell(int i) { return canvas()->GetLayerCell(i); }
    LayerCfgDlg *cfg() { return rig.page.GetLayerSetDlg()->GetLayerCfgDlg(); }
    QLineEdit *edit(int i)
    {
        static const char *const names[] = {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4"};
        return cfg()->findChild<QLineEdit *>(names[i]);
    }
    QPushButton *cfgButton(const char *name) { return cfg()->findChild<QPushButton *>(name); }
    QString editsText()
    {
        return QStringList{edit(0)->text(), edit(1)->text(), edit(2)->text(), edit(3)->text()}
            .join(' ');
    }
    void output(WORD w, WORD h)
    {
        WORD words[Led::kOutputWords] = {w, h};
        rig.page.FreshUI(LedCode::FreshOutput, 0, words);
    }
    void layer(int id, bool on, const QRect &window)
    {
        LayerInfo_ST l;
        l.layerId = id;
        l.OnOff = on ? 1 : 0;
        l.Hs = WORD(window.x());
        l.Vs = WORD(window.y());
        l.Hact = WORD(window.width());
        l.Vact = WORD(window.height());
        rig.page.FreshUI(LedCode::FreshLayer, LedCode::FreshLayerInfo, &l);
    }
    void forget()
    {
        asked.lines.clear();
        rig.cmds.clear();
    }
    // Layer and on/off byte, then the four window words, of each 0x101 sent, as text.
    QStringList windowsSent() const
    {
        QStringList out;
        for (const CmdRecorder::Entry &e : rig.cmds.withCommand(LedCode::CmdLayerWindow)) {
            const auto w = [&e](int at) {
                return int(quint8(e.bytes[at])) | int(quint8(e.bytes[at + 1])) << 8;
            };
            out << QString("%1 on%2 %3,%4 %5x%6")
                       .arg(int(quint8(e.bytes[0]))).arg(int(quint8(e.bytes[1])))
                       .arg(w(2), 0, 16).arg(w(4), 0, 16).arg(w(6)).arg(w(8));
        }
        return out;
    }

    Rig rig;
    Requests asked;
};

} // namespace

class TestLedLayerPage : public QObject
{
    Q_OBJECT
private slots:
    void rulesShapeThePage_data();
    void rulesShapeThePage();
    void canvasSize_data();
    void canvasSize();
    void canvasSizeReadsInEveryLanguage_data();
    void canvasSizeReadsInEveryLanguage();
    void layerPlacing_data();
    void layerPlacing();
    void pressingACellAsksForItsLayer();
    void aDragOnTheCanvasLeavesTheWindowWhereItIs_data();
    void aDragOnTheCanvasLeavesTheWindowWhereItIs();
    void editingSendsTheWholeWindow_data();
    void editingSendsTheWholeWindow();
    void keysTypedAroundAnInquiryAnswerAreSent();
    void destroyedWhileTypedInSendsNothing();
    void resetAndSwitchKeepEachOther();
    void refreshesSendNothing();
    void aRefreshClosingTheSelectedLayer_data();
    void aRefreshClosingTheSelectedLayer();
    void inputListClick_data();
    void inputListClick();
    void dropSendsOnOffAndInputButNoWindow();
    void aDroppedLayerIsTheOneThePanelEdits_data();
    void aDroppedLayerIsTheOneThePanelEdits();
    void mosaicSectionFollowsMachineAndLayer();
};

void TestLedLayerPage::rulesShapeThePage_data()
{
    QTest::addColumn<LedLayerPageRules>("rules");
    QTest::addColumn<int>("commands");   // the device has four layers
    QTest::newRow("LED_281") << Rules281() << 4;
    QTest::newRow("six layers, narrow panel, no test pattern") << RulesOther() << 4;
}

// Buttons, cells, the drop maximum, "Clear All Layers", the panel and its sections all follow
// the plug-in's rules.
void TestLedLayerPage::rulesShapeThePage()
{
    QFETCH(LedLayerPageRules, rules);
    QFETCH(int, commands);
    Page p(rules);
    LayerOperateForm *bar = p.page().GetLayerOperateForm();
    QCOMPARE(bar->LayerButtonCount(), rules.layers);
    QCOMPARE(bar->LayerButton(rules.layers - 1)->text(), QString::number(rules.layers));
    QCOMPARE(bar->LayerButton(rules.layers - 1)->objectName(), QString::number(rules.layers - 1));
    QCOMPARE(p.canvas()->LayerCellCount(), rules.layers);
    QCOMPARE(p.canvas()->MaxLayerNum(), rules.layers);
    QCOMPARE(p.page().GetLayerSetDlg()->width(), rules.panelWidth);
    QCOMPARE(bar->height(), 37);

    LayerSetDlg *set = p.page().GetLayerSetDlg();
    const auto shown = [set](int s) { return set->Header(s)->isVisible(); };
    const auto open = [set](int s) { return set->Panel(s)->isVisible(); };
    QVERIFY(shown(LayerSetDlg::Configuration) && open(LayerSetDlg::Configuration));
    QVERIFY(shown(LayerSetDlg::Zoom) && !open(LayerSetDlg::Zoom));
    QVERIFY(!shown(LayerSetDlg::Mosaic) && !open(LayerSetDlg::Mosaic));
    QCOMPARE(shown(LayerSetDlg::TestPattern), rules.testPatternSection);
    QVERIFY(!open(LayerSetDlg::TestPattern));
    // A toggle opens and folds its section, the toggle checked exactly while it is open.
    set->Header(LayerSetDlg::Zoom)->Toggle()->click();
    QVERIFY(open(LayerSetDlg::Zoom) && set->Header(LayerSetDlg::Zoom)->Toggle()->isChecked());
    set->Header(LayerSetDlg::Configuration)->Toggle()->click();
    QVERIFY(!open(LayerSetDlg::Configuration));

    // Every layer of the page, open or not, in order; the device side takes those it has. Its
    // answers close the cells one by one, each selected layer's place taken by the lowest open
    // one, which is asked about.
    p.layer(2, false, QRect());
    p.forget();
    bar->ClearButton()->click();
    QStringList expected;
    for (int i = 0; i < rules.layers; ++i)
        expected << QString("onoff %1 0").arg(i);
    QCOMPARE(p.asked.lines.filter("onoff"), expected);
    for (const QString &line : p.asked.lines)
        QVERIFY2(line.startsWith("onoff") || line.startsWith("query"), qPrintable(line));
    QCOMPARE(p.windowsSent().size(), commands);
    QCOMPARE(p.windowsSent().first(), QString("0 on0 200a,20c8 800x600"));
}

void TestLedLayerPage::canvasSize_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<double>("scale");
    QTest::newRow("20 %") << 20 << 12.8;
    QTest::newRow("50 %: the start") << 50 << 8.0;
    QTest::newRow("95 %: drawn larger than real") << 95 << 0.8;
}

void TestLedLayerPage::canvasSize()
{
    QFETCH(int, percent);
    QFETCH(double, scale);
    Page p;
    QSpinBox *spin = p.page().GetLayerOperateForm()->CanvasSpinBox();
    spin->setValue(percent == 50 ? 60 : 50);
    spin->setValue(percent);
    QCOMPARE(p.page().CanvasScale(), scale);
    QCOMPARE(p.canvas()->ScaleX(), scale);
    QCOMPARE(p.canvas()->ScaleY(), scale);
    double cellX = 0, cellY = 0;
    p.cell(0)->GetScale(&cellX, &cellY);
    QCOMPARE(cellX, scale);
    QVERIFY(p.asked.lines.isEmpty());
}

void TestLedLayerPage::canvasSizeReadsInEveryLanguage_data()
{
    kavtest::canvasCaptionRows();
}

// The tool bar in every language: "Canvas Size" reads whole, and the layer buttons, "Clear
// All Layers" and the spin box stay where they are.
void TestLedLayerPage::canvasSizeReadsInEveryLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, caption);
    Page p;
    QCoreApplication::processEvents();
    LayerOperateForm *bar = p.page().GetLayerOperateForm();
    auto *label = bar->findChild<QLabel *>(QStringLiteral("CanvasLabel"));
    QSpinBox *spin = bar->CanvasSpinBox();
    QVERIFY(label && spin);
    const auto places = [bar, spin] {
        QVector<QRect> out;
        QList<QWidget *> widgets{spin, bar->ClearButton()};
        for (int i = 0; i < bar->LayerButtonCount(); ++i)
            widgets << bar->LayerButton(i);
        for (QWidget *w : widgets)
            out << QRect(w->mapTo(bar, QPoint(0, 0)), w->size());
        return out;
    };
    const QVector<QRect> before = places();

    TestLanguage::Installed translation(QStringLiteral(KAV_TEST_QM_DIR), QStringLiteral("LED_281"), language);
    QVERIFY(translation.loaded());
    TestLanguage::deliverChange();
    QCoreApplication::processEvents();
    // A picture for a person to look at, taken before the checks: also of a failure.
    if (!kavtest::shotDir().isEmpty())
        p.page().grab().save(kavtest::shotDir() + QStringLiteral("/led_layer_%1.png").arg(language));
    const QString fault = kavtest::canvasBarFault(label, spin, caption);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(places(), before);
}

void TestLedLayerPage::layerPlacing_data()
{
    QTest::addColumn<LedLayerPageRules>("rules");
    QTest::addColumn<unsigned int>("machineId");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("shown");
    QTest::addColumn<QRect>("area");
    const QRect big(0, 0, 3840, 2160);
    const QRect output(0, 0, 1920, 1080);
    QTest::newRow("output lets layers reach past it") << Rules281() << kG281Id << big << big << output;
    QTest::newRow("output keeps them inside: the centred half")
        << RulesOther() << kG281Id << big << QRect(480, 270, 960, 540) << output;
    QTest::newRow("inside the output: as it is")
        << RulesOther() << kG281Id << QRect(100, 50, 800, 600) << QRect(100, 50, 800, 600) << output;
    for (unsigned int id : {13u, 16u, 17u, 18u}) {
        QTest::addRow("machine %u: no area", id) << RulesOther() << id << big << big << QRect();
    }
}

// The output refresh gives every layer its area (none for the ids whose layers roam free); a
// layer across its area's edge is shown as the area's centred half unless the rules let the
// output refresh lift that.
void TestLedLayerPage::layerPlacing()
{
    QFETCH(LedLayerPageRules, rules);
    QFETCH(unsigned int, machineId);
    QFETCH(QRect, window);
    QFETCH(QRect, shown);
    QFETCH(QRect, area);
    Page p(rules, machineId);
    QCOMPARE(p.page().MachineId(), machineId);
    p.output(1920, 1080);
    QCOMPARE(p.canvas()->GetOutputCellRealRc(0), QRect(0, 0, 1920, 1080));
    for (int i = 0; i < rules.layers; ++i)
        QCOMPARE(p.cell(i)->GetAreaRealRc(), area);
    p.layer(1, true, window);
    QCOMPARE(p.cell(1)->GetRealRc(), shown);
    QCOMPARE(p.cell(1)->GetAreaRealRc(), area);
    QVERIFY(p.asked.lines.isEmpty());
}

void TestLedLayerPage::pressingACellAsksForItsLayer()
{
    Page p;
    PicVideoCell *cell = p.cell(2);
    QVERIFY(cell->isVisible());
    const QPoint inside(cell->width() / 2, cell->height() / 2);
    kavtest::press(cell, inside);
    kavtest::release(cell, inside);
    QCOMPARE(p.asked.lines, QStringList{"query 2"});
    QVERIFY(p.rig.cmds.entries.isEmpty());
    QVERIFY(p.page().GetLayerOperateForm()->LayerButton(2)->isChecked());
    QCOMPARE(p.cfg()->CurLayer(), 2);
    // The device answered with the layer, which the section shows.
    QCOMPARE(p.editsText(), QString("100 100 640 480"));

    // A layer button selects its cell the same way.
    p.forget();
    p.page().GetLayerOperateForm()->LayerButton(3)->click();
    QCOMPARE(p.asked.lines, QStringList{"query 3"});
    QCOMPARE(p.canvas()->GetSelectedCell(), p.cell(3));
    QCOMPARE(p.editsText(), QString("960 540 960 540"));
}

void TestLedLayerPage::aDragOnTheCanvasLeavesTheWindowWhereItIs_data()
{
    QTest::addColumn<bool>("onTitleBar");
    QTest::newRow("the canvas where no layer lies") << false;
    QTest::newRow("the title bar") << true;
}

// The page in the console's framed window under a title bar: a press, a move and a release on
// the canvas where no layer lies leave the window where it is and ask nothing; the same on the
// title bar moves the window with the pointer.
void TestLedLayerPage::aDragOnTheCanvasLeavesTheWindowWhereItIs()
{
    QFETCH(bool, onTitleBar);
    Page p;
    kavtest::FramedPage framed(&p.page());
    QVERIFY(QTest::qWaitForWindowExposed(&framed.window));
    p.forget();
    // The output and its layers lie on the canvas's top-left 240 x 135 pixels.
    QWidget *from = onTitleBar ? static_cast<QWidget *>(framed.bar) : p.canvas();
    const QPoint at = onTitleBar ? framed.bar->rect().center() : QPoint(300, 300);
    QVERIFY(framed.lands(from, at));
    const QPoint before = framed.window.pos();
    const QPoint by(40, 30);
    QCOMPARE(framed.afterDrag(from, at, by), onTitleBar ? before + by : before);
    QCOMPARE(p.asked.lines, QStringList());
    QVERIFY(p.rig.cmds.entries.isEmpty());
}

void TestLedLayerPage::editingSendsTheWholeWindow_data()
{
    QTest::addColumn<QList<int>>("fields");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("wire");
    QTest::newRow("Hpos: all four, positions offset on the wire")
        << QList<int>{0} << QStringList{"100"} << QStringList{"window 0 on1 100,200 800x600"}
        << QStringList{"0 on1 2064,20c8 800x600"};
    QTest::newRow("Vact at the top of the range")
        << QList<int>{3} << QStringList{"65535"} << QStringList{"window 0 on1 10,200 800x65535"}
        << QStringList();
    // 70000 stays unfinished in its field; the next edit sends it as the most the field holds,
    // never wrapped to 4464.
    QTest::newRow("past the range: held, then saturated")
        << QList<int>{0, 1} << QStringList{"70000", "5"}
        << QStringList{"window 0 on1 65535,5 800x600"} << QStringList();
    QTest::newRow("six digits cannot be typed")
        << QList<int>{2} << QStringList{"123456"} << QStringList{"window 0 on1 10,200 12345x600"}
        << QStringList();
}

void TestLedLayerPage::editingSendsTheWholeWindow()
{
    QFETCH(QList<int>, fields);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, wire);
    Page p;
    QCOMPARE(p.editsText(), QString("10 200 800 600"));
    for (int i = 0; i < fields.size(); ++i) {
        QLineEdit *e = p.edit(fields[i]);
        e->setFocus();
        kavtest::typeInto(e, typed[i]);
    }
    QCOMPARE(p.asked.lines, requests);
    if (!wire.isEmpty())
        QCOMPARE(p.windowsSent(), wire);
}

// A selected processor that comes back is inquired again while the operator types in Hpos: its
// layer report, arriving between two keys, leaves the keys alone (and shows the rest of the
// window as the processor has it), and the finished edit sends what was typed.
void TestLedLayerPage::keysTypedAroundAnInquiryAnswerAreSent()
{
    Page p;
    QVERIFY(QTest::qWaitForWindowActive(&p.page()));
    QLineEdit *x = p.edit(0);
    x->setFocus();
    kavtest::typeInto(x, "34", false);

    // Layer 0 as the processor reports it (positions with the offset its window command adds):
    // moved down to 250 meanwhile, the rest as it was.
    const LayerData_ST &l = p.rig.state().layers[0];
    const int offset = p.rig.state().posOffset == 1 ? int(LedCode::kPosOffset) : 0;
    QByteArray report(32, '\0');
    report[0] = 0;   // layer
    report[1] = 0;   // the window part of the report
    report[2] = char(l.OnOff);
    report[3] = char(l.inputEm);
    const auto put16 = [&report](int at, int v) {
        report[at] = char(v);
        report[at + 1] = char(v >> 8);
    };
    put16(4, l.Hs + offset);
    put16(6, 250 + offset);
    put16(8, l.Hact);
    put16(10, l.Vact);
    p.rig.reply(LedCode::RepLayerAll, report);
    QVERIFY(p.asked.lines.isEmpty());
    QVERIFY(p.rig.cmds.entries.isEmpty());
    QCOMPARE(p.editsText(), QString("34 250 800 600"));
    const QString dir = kavtest::shotDir();
    if (!dir.isEmpty())
        QVERIFY(p.page().grab().save(dir + QStringLiteral("/led_layer_typing.png")));

    QTest::keyClicks(x, "5");
    QTest::keyClick(x, Qt::Key_Return);
    QCOMPARE(p.asked.lines, QStringList{"window 0 on1 345,250 800x600"});
    QCOMPARE(p.windowsSent(), QStringList{"0 on1 2159,20fa 800x600"});
    QCOMPARE(p.editsText(), QString("345 250 800 600"));
}

// The page destroyed while the operator types in Hpos (its window closing, or a test failing
// mid-edit) sends nothing and goes quietly.
void TestLedLayerPage::destroyedWhileTypedInSendsNothing()
{
    auto p = std::make_unique<Page>();
    QVERIFY(QTest::qWaitForWindowActive(&p->page()));
    int asked = 0;
    p->rig.onRequest = [&asked](unsigned int, unsigned int, void *) { ++asked; };
    QLineEdit *x = p->edit(0);
    x->setFocus();
    kavtest::typeInto(x, "34", false);
    p.reset();
    QCOMPARE(asked, 0);
}

void TestLedLayerPage::resetAndSwitchKeepEachOther()
{
    Page p;
    // Layer 0 alone open, so that it stays the selected one once it is closed.
    for (int i = 1; i < 4; ++i) {
        p.rig.state().layers[i].OnOff = 0;
        p.layer(i, false, QRect());
    }
    p.forget();
    QPushButton *onOff = p.cfgButton("LayerOnoffBtn");
    QVERIFY(onOff->isChecked());
    onOff->click();
    QCOMPARE(p.asked.lines, QStringList{"onoff 0 0"});
    p.forget();
    // The device closed the layer: the reset keeps it closed.
    QVERIFY(!onOff->isChecked());
    p.cfgButton("ResetBtn")->click();
    QCOMPARE(p.asked.lines, QStringList{"window 0 on0 0,0 1920x1080"});
}

// Refreshes set the widgets and the canvas without a word to the processor: not the section's
// edits, not its switch, not the canvas's choice of a layer in place of a closed one, whose
// question the device side answers from what it keeps.
void TestLedLayerPage::refreshesSendNothing()
{
    Page p;
    p.forget();
    p.layer(1, true, QRect(1, 2, 3, 4));
    QCOMPARE(p.editsText(), QString("10 200 800 600"));   // another layer: unchanged
    QVERIFY(p.cfgButton("LayerOnoffBtn")->isChecked());
    p.layer(0, true, QRect(5, 6, 700, 500));
    QCOMPARE(p.editsText(), QString("5 6 700 500"));
    QVERIFY(p.asked.lines.isEmpty());
    // The selected layer closes: layer 1 takes its place and shows what the device keeps.
    p.layer(0, false, QRect(5, 6, 700, 500));
    QVERIFY(!p.cell(0)->IsOn());
    QCOMPARE(p.asked.lines, QStringList{"query 1"});
    QCOMPARE(p.editsText(), QString("0 0 1920 1080"));
    QVERIFY(p.cfgButton("LayerOnoffBtn")->isChecked());
    p.output(3840, 2160);
    unsigned int id = 16;
    p.page().FreshUI(Led::kSelectionType, 0, &id);
    QCOMPARE(p.asked.lines, QStringList{"query 1"});
    QVERIFY(p.rig.cmds.entries.isEmpty());
    // A machine refresh alone leaves the canvas as it is; the next output refresh uses it.
    QCOMPARE(p.cell(2)->GetAreaRealRc(), QRect(0, 0, 3840, 2160));
    p.output(3840, 2160);
    QCOMPARE(p.cell(2)->GetAreaRealRc(), QRect());
}

void TestLedLayerPage::aRefreshClosingTheSelectedLayer_data()
{
    QTest::addColumn<int>("chosen");            // on the tool bar
    QTest::addColumn<QList<int>>("closed");     // by the device's refreshes, in order
    QTest::addColumn<int>("selected");          // afterwards; -1: none
    QTest::addColumn<QStringList>("requests");
    QTest::newRow("the chosen layer: the lowest open one takes its place")
        << 2 << QList<int>{2} << 0 << QStringList{"query 0"};
    QTest::newRow("layer 0: layer 1") << 0 << QList<int>{0} << 1 << QStringList{"query 1"};
    QTest::newRow("another layer: the choice stays") << 2 << QList<int>{0} << 2 << QStringList();
    QTest::newRow("one after the other, then none open")
        << 1 << QList<int>{1, 0, 2, 3} << -1 << QStringList{"query 0", "query 2", "query 3"};
}

// A refresh that closes the selected layer selects the lowest open one as a press on it would:
// the tool bar, the settings sections and the input list move to it and it is asked about,
// which the device side answers from what it keeps, so the processor hears nothing.
void TestLedLayerPage::aRefreshClosingTheSelectedLayer()
{
    QFETCH(int, chosen);
    QFETCH(QList<int>, closed);
    QFETCH(int, selected);
    QFETCH(QStringList, requests);
    Page p;
    p.page().GetLayerOperateForm()->LayerButton(chosen)->click();
    p.forget();
    for (int layer : closed) {
        p.rig.state().layers[layer].OnOff = 0;
        p.layer(layer, false, QRect());
    }
    QCOMPARE(p.asked.lines, requests);
    QVERIFY(p.rig.cmds.entries.isEmpty());
    if (selected < 0) {
        QCOMPARE(p.canvas()->GetSelectedCell(), nullptr);
        return;
    }
    QCOMPARE(p.canvas()->GetSelectedCell(), p.cell(selected));
    QVERIFY(p.page().GetLayerOperateForm()->LayerButton(selected)->isChecked());
    QCOMPARE(p.cfg()->CurLayer(), selected);
    const LayerData_ST &l = p.rig.state().layers[selected];
    QCOMPARE(p.editsText(), QString("%1 %2 %3 %4").arg(l.Hs).arg(l.Vs).arg(l.Hact).arg(l.Vact));
    QVERIFY(p.cfgButton("LayerOnoffBtn")->isChecked());
    // An input chosen in the list goes to that layer.
    p.forget();
    p.page().On_SigClickInputSrc(5);
    QCOMPARE(p.asked.lines, QStringList{QString("input %1 5").arg(selected)});
}

void TestLedLayerPage::inputListClick_data()
{
    QTest::addColumn<bool>("pageShown");
    QTest::addColumn<bool>("layerSelected");
    QTest::addColumn<QStringList>("requests");
    QTest::newRow("page shown, layer 2 selected") << true << true << QStringList{"input 2 5"};
    QTest::newRow("INPUT menu: page hidden") << false << true << QStringList();
    QTest::newRow("no layer selected") << true << false << QStringList();
}

// An input clicked in the list beside the canvas goes to the selected layer, only while the
// LAYER page shows.
void TestLedLayerPage::inputListClick()
{
    QFETCH(bool, pageShown);
    QFETCH(bool, layerSelected);
    QFETCH(QStringList, requests);
    Page p;
    p.page().GetLayerOperateForm()->LayerButton(2)->click();
    if (!layerSelected) {
        for (int i = 0; i < 4; ++i)
            p.layer(i, false, QRect());
        QCOMPARE(p.canvas()->GetSelectedCell(), nullptr);
    }
    if (!pageShown)
        p.page().hide();
    p.forget();
    p.page().On_SigClickInputSrc(5);
    QCOMPARE(p.asked.lines, requests);
    QCOMPARE(p.rig.cmds.withCommand(LedCode::CmdLayerInput).size(), requests.size());
    if (!requests.isEmpty())
        QCOMPARE(p.cell(2)->GetInputId(), 5);
}

// A tile dropped on the canvas opens the first closed layer with that input: the device is
// told the layer is on and its input, not the drop point; the cell then shows the device's
// window. The layer is then asked about, as a click on it asks, which sends nothing.
void TestLedLayerPage::dropSendsOnOffAndInputButNoWindow()
{
    Page p;
    p.output(1920, 1080);
    p.layer(1, false, QRect(0, 0, 1920, 1080));
    p.rig.state().layers[1].OnOff = 0;
    p.forget();
    QVERIFY(kavtest::dropInput(p.canvas(), QPoint(10, 20), 3, 3));
    QCOMPARE(p.asked.lines, QStringList({"onoff 1 1", "input 1 3", "query 1"}));
    QCOMPARE(p.windowsSent(), QStringList{"1 on1 2000,2000 1920x1080"});
    QCOMPARE(p.rig.cmds.withCommand(LedCode::CmdLayerInput).size(), 1);
    QVERIFY(p.cell(1)->IsOn());
    QCOMPARE(p.cell(1)->GetRealRc(), QRect(0, 0, 1920, 1080));
    QCOMPARE(p.cell(1)->GetInputId(), 3);

    // With every layer open the drop changes nothing.
    p.forget();
    QVERIFY(kavtest::dropInput(p.canvas(), QPoint(10, 20), 4, 4));
    QVERIFY(p.asked.lines.isEmpty());
}

void TestLedLayerPage::aDroppedLayerIsTheOneThePanelEdits_data()
{
    QTest::addColumn<QString>("family");
    for (const LedTestDevices::Family &family : LedTestDevices::kFamilies)
        QTest::newRow(family.name) << QString::fromLatin1(family.name);
}

// The operator clicks a layer, then drops an input on the free canvas: the layer the drop
// opens is the one the page edits from then on, as a click on it makes it. Its tab is lit,
// the configuration section shows it, and the next edit moves it, not the layer clicked
// before; on every family's device, the page having as many layers as the family.
void TestLedLayerPage::aDroppedLayerIsTheOneThePanelEdits()
{
    QFETCH(QString, family);
    const LedTestDevices::Family &f = LedTestDevices::Named(family);
    LedLayerPageRules rules = Rules281();
    rules.layers = f.profile().layers;
    Page p(rules, f.defaultId, family, f.defaultId);
    p.output(1920, 1080);
    // Every layer open but the last, which the drop opens; the one before it, where there is
    // one, clicked. The layers past the fixture's four get windows of their own.
    const int dropped = rules.layers - 1;
    for (int i = 4; i < rules.layers; ++i) {
        LayerData_ST &l = p.rig.state().layers[i];
        const QRect window(200 * i, 100 * i, 640, 360);
        l.Hs = WORD(window.x());
        l.Vs = WORD(window.y());
        l.Hact = WORD(window.width());
        l.Vact = WORD(window.height());
        l.OnOff = 1;
        p.layer(i, true, window);
    }
    p.rig.state().layers[dropped].OnOff = 0;
    p.layer(dropped, false, QRect());
    if (dropped > 0) {
        PicVideoCell *chosen = p.cell(dropped - 1);
        const QPoint inside(chosen->width() / 2, chosen->height() / 2);
        kavtest::press(chosen, inside);
        kavtest::release(chosen, inside);
        QCOMPARE(p.cfg()->CurLayer(), dropped - 1);
    }
    p.forget();

    QVERIFY(kavtest::dropInput(p.canvas(), QPoint(300, 200), 4, 4));
    if (!kavtest::shotDir().isEmpty())
        p.page().grab().save(kavtest::shotDir() + QStringLiteral("/led_layer_drop_%1.png").arg(family));
    // Opened, its input set, then asked about as a click asks.
    const QString id = QString::number(dropped);
    QCOMPARE(p.asked.lines, QStringList({"onoff " + id + " 1", "input " + id + " 4", "query " + id}));
    QVERIFY(p.cell(dropped)->IsOn());
    QCOMPARE(p.canvas()->GetSelectedCell(), p.cell(dropped));
    LayerOperateForm *bar = p.page().GetLayerOperateForm();
    for (int i = 0; i < rules.layers; ++i)
        QCOMPARE(bar->LayerButton(i)->isChecked(), i == dropped);
    QCOMPARE(p.cfg()->CurLayer(), dropped);
    const LayerData_ST &l = p.rig.state().layers[dropped];
    QCOMPARE(p.editsText(), QString("%1 %2 %3 %4").arg(l.Hs).arg(l.Vs).arg(l.Hact).arg(l.Vact));
    QVERIFY(p.cfgButton("LayerOnoffBtn")->isChecked());

    // Hpos typed: the dropped layer moves, and no other layer is sent.
    const QString rest = QString("%1 %2x%3").arg(l.Vs).arg(l.Hact).arg(l.Vact);
    p.forget();
    p.edit(0)->setFocus();
    kavtest::typeInto(p.edit(0), "100");
    QCOMPARE(p.asked.lines, QStringList{"window " + id + " on1 100," + rest});
    for (const QString &sent : p.windowsSent())
        QVERIFY2(sent.startsWith(id + " "), qPrintable(sent));
}

void TestLedLayerPage::mosaicSectionFollowsMachineAndLayer()
{
    for (unsigned int id : {15u, kG281Id}) {
        Page led281(Rules281(), id);
        led281.page().GetLayerOperateForm()->LayerButton(0)->click();
        QVERIFY(!led281.page().GetLayerSetDlg()->Header(LayerSetDlg::Mosaic)->isVisible());
    }
    Page p(RulesOther(), 15);
    SectionHeader *mosaic = p.page().GetLayerSetDlg()->Header(LayerSetDlg::Mosaic);
    QVERIFY(mosaic->isVisible());
    p.page().GetLayerOperateForm()->LayerButton(2)->click();
    QVERIFY(!mosaic->isVisible());
    p.page().GetLayerOperateForm()->LayerButton(1)->click();
    QVERIFY(mosaic->isVisible());
    unsigned int id = kG281Id;
    p.page().FreshUI(Led::kSelectionType, 0, &id);
    QVERIFY(!mosaic->isVisible());
    p.page().GetLayerOperateForm()->LayerButton(0)->click();
    QVERIFY(!mosaic->isVisible());
}

QTEST_MAIN(TestLedLayerPage)
#include "tst_ledlayerpage.moc"
