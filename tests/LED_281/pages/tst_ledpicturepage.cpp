// The LED PICTURE page driven through its widgets against a real LED device side: the layer
// selector and the tabs it shows, the picture commands that leave, what the tabs show from the
// device's picture reports and the reset of every layer after its question. The counts and
// sizes each plug-in's descriptor gives it are rows of tst_ledpluginpages.

#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTranslator>

#include "bytes.h"
#include "kavpalette.h"
#include "layerbuttonbar.h"
#include "led281info.h"
#include "ledpagerig.h"
#include "neoslidercomb.h"
#include "pages/kav_picsetdlg.h"
#include "pages/layerpicsettabdlg.h"
#include "pages/picturelayerselectform.h"
#include "pixels.h"
#include "shots.h"
#include "widgetevents.h"

using namespace LedCode;
using Rig = LedPageRig<KAV_PicSetDlg>;

namespace {

// Recorded commands are filtered by this command word, so PictureCommands sees only the picture
// sets and no other traffic.
constexpr WORD kPictureCommand = 0x104;
// Each call to rig->reply with this word plays one layer picture report into the device side,
// which passes it on to the page as a refresh.
constexpr WORD kLayerReport = 0x661;

// One layer's picture in the order Shown lists it. temp is an index into the colour temperature
// box, whose last entry, 8, is "Custom".
struct Picture {
    int brightness;
    int contrast;
    int saturation;
    int red;
    int green;
    int blue;
    int temp;
};

// The processor's picture report of a layer.
QByteArray Report(int layer, const Picture &p)
{
    // The report's offsets do not follow the struct's order: temperature sits at 18 and saturation
    // after it at 19. Byte 1 is set to 1 in every report built here.
    return TestBytes::With({{0, layer}, {1, 1}, {11, p.brightness}, {12, p.contrast},
                            {13, p.red}, {14, p.green}, {15, p.blue}, {18, p.temp},
                            {19, p.saturation}},
                           0);
}

// The picture command of a layer as it must leave.
QByteArray Command(int layer, const Picture &p)
{
    // The outgoing command packs the same values closer together: layer at 0, then 2 to 6 for
    // brightness, contrast and the three gains, 9 for temperature and 10 for saturation.
    return TestBytes::With({{0, layer}, {2, p.brightness}, {3, p.contrast}, {4, p.red},
                            {5, p.green}, {6, p.blue}, {9, p.temp}, {10, p.saturation}});
}

// The rig passes only FreshLayer refreshes on to the page. By default it stays hidden, and the
// tests that focus widgets or send keys ask for AtPageSize instead.
std::unique_ptr<Rig> MakeRig(const LedPicturePage &look = Led281::Info().picture,
                             Rig::Show show = Rig::Show::No)
{
    return std::make_unique<Rig>(QStringLiteral("G281"), 0,
                                 std::initializer_list<unsigned int>{FreshLayer}, show, look);
}

// What a tab shows: the six values as their fields read, brightness, contrast, saturation, red,
// green, blue, then the chosen temperature.
QVector<int> Shown(LayerPicSetTabDlg *tab)
{
    QVector<int> out;
    // Each value is read from the slider's text field rather than from the slider itself, so a
    // test fails if the field and the slider drift apart.
    for (int i = 0; i < LayerPicSetTabDlg::SliderCount; ++i)
        out << tab->Slider(i)->Edit()->text().toInt();
    out << tab->ColorTempBox()->currentIndex();
    return out;
}

QVector<int> Shown(const Picture &p)
{
    // Flattens an expected picture into the same seven-value layout as Shown(tab), so QCOMPARE
    // prints both sides value by value.
    return {p.brightness, p.contrast, p.saturation, p.red, p.green, p.blue, p.temp};
}

// Whether the red, green and blue sliders and their fields take the operator's changes; a
// mix of both reads as neither.
bool GainsEnabled(LayerPicSetTabDlg *tab)
{
    // Three gains with a slider and a field each give six widgets. Only 6 reads as enabled: if a
    // single widget still takes input while the others don't, the result is false.
    int enabled = 0;
    for (int i : {LayerPicSetTabDlg::Red, LayerPicSetTabDlg::Green, LayerPicSetTabDlg::Blue})
        enabled += int(tab->Slider(i)->Slider()->isEnabled()) + int(tab->Slider(i)->Edit()->isEnabled());
    return enabled == 6;
}

QVector<QByteArray> PictureCommands(const Rig &rig)
{
    // Kept in the order sent, so the reset test also checks that layers go out in layer order.
    QVector<QByteArray> out;
    for (const CmdRecorder::Entry &e : rig.cmds.withCommand(kPictureCommand))
        out << e.bytes;
    return out;
}

// What an untouched tab shows before any report: zero picture values, gains 128 and temperature
// index 2. Tests use it to prove that a tab did not change.
const Picture kStart{0, 0, 0, 128, 128, 128, 2};

} // namespace

// Lets Picture be a column type in the _data tables and be read back with QFETCH.
Q_DECLARE_METATYPE(Picture)

class TestLedPicturePage : public QObject
{
    Q_OBJECT
private slots:
    void layerButtonShowsItsTabAndAsksForItsPicture();
    void resetOfEveryLayer_data();
    void resetOfEveryLayer();
    void colourTemperatureChoice_data();
    void colourTemperatureChoice();
    void refreshShowsWithoutSending_data();
    void refreshShowsWithoutSending();
    void refreshReachesItsTabOnly();
    void operatorChangeSendsTheWholeSetOnce_data();
    void operatorChangeSendsTheWholeSetOnce();
    void tabResets_data();
    void tabResets();
    void escapeDoesNotCloseThePage();
    void textsFollowTheLanguage();
    void checkedLayerButtonInTheLedAccent();
    void shot();
};

void TestLedPicturePage::layerButtonShowsItsTabAndAsksForItsPicture()
{
    auto rig = MakeRig();
    // The device side answers the picture query from this layer state. The red and green gains
    // stay unset, so the values checked below have to come from the page.
    LayerPic_ST &pic = rig->state().layers[2].pic;
    pic.Brightness = 33;
    pic.Contrast = 44;
    pic.Saturation = 55;
    pic.ColorTemp = 4;
    QVector<int> asked;
    rig->onRequest = [&](unsigned int t, unsigned int s, void *d) {
        QCOMPARE(t, unsigned(ReqLayerPicture));
        QCOMPARE(s, unsigned(ReqPictureQuery));
        // Records which layer each query was for. Any other request type fails the test at once
        // through the comparisons above.
        asked << *static_cast<const int *>(d);
    };

    QTest::mouseClick(rig->page.Selector()->LayerButton(2), Qt::LeftButton);

    QCOMPARE(rig->page.Stack()->currentIndex(), 2);
    QVERIFY(rig->page.Selector()->LayerButton(2)->isChecked());
    QVERIFY(!rig->page.Selector()->LayerButton(0)->isChecked());
    QCOMPARE(asked, QVector<int>{2});
    // The device's answer: layer 2's picture, shown on tab 2 only; a query sends nothing.
    QCOMPARE(Shown(rig->page.Tab(2)), Shown(Picture{33, 44, 55, 114, 116, 128, 4}));
    QCOMPARE(Shown(rig->page.Tab(0)), Shown(kStart));
    QCOMPARE(rig->cmds.count(), 0);
}

void TestLedPicturePage::resetOfEveryLayer_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("reset");
    QTest::newRow("OK") << int(QDialogButtonBox::Ok) << true;
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << false;
    // NoButton stands for the question being closed without an answer, which must behave like
    // Cancel.
    QTest::newRow("closed") << int(QDialogButtonBox::NoButton) << false;
}

void TestLedPicturePage::resetOfEveryLayer()
{
    QFETCH(int, answer);
    QFETCH(bool, reset);
    auto rig = MakeRig();
    const Picture custom{40, 45, 60, 10, 20, 30, 8};
    // Gives each of the four tabs a Custom picture with its gains enabled. A reset can then be
    // seen to clear them, and a refused reset to keep them.
    for (int layer = 0; layer < 4; ++layer)
        rig->reply(kLayerReport, Report(layer, custom));
    // Moves the page-wide slider away from its maximum so the test can see whether the reset
    // brings it back.
    rig->page.PageSlider(0)->SetValue(5, false);
    rig->answer = QDialogButtonBox::StandardButton(answer);

    QTest::mouseClick(rig->page.Selector()->ResetButton(), Qt::LeftButton);

    QCOMPARE(rig->asked, QStringList{QStringLiteral("Tips|Reset All Layers Parameters?")});
    QVector<QByteArray> expected;
    if (reset) {
        for (int layer = 0; layer < 4; ++layer) {
            // One fixed command per layer: the layer byte is put before the same parameter bytes,
            // in layer order 0 to 3.
            expected << TestBytes::HeadOf(QByteArray::fromHex("55323280808055550232")
                                              .prepend(char(layer)));
        }
    }
    QCOMPARE(PictureCommands(*rig), expected);
    // The total count rules out any other command going out with the resets.
    QCOMPARE(rig->cmds.count(), expected.size());
    for (int layer = 0; layer < 4; ++layer) {
        QCOMPARE(Shown(rig->page.Tab(layer)),
                 Shown(reset ? Picture{50, 50, 50, 128, 128, 128, 2} : custom));
        // After a reset the temperature is no longer Custom, so the gains lock. A refused reset
        // leaves them editable.
        QCOMPARE(GainsEnabled(rig->page.Tab(layer)), !reset);
    }
    QCOMPARE(rig->page.PageSlider(0)->Slider()->value(), reset ? KAV_PicSetDlg::kBrightLevelMax : 5);
}

void TestLedPicturePage::colourTemperatureChoice_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<Picture>("sent");
    QTest::addColumn<bool>("gainsEnabled");
    // The device reported Custom with 10, 20, 30, then 7500K.
    QTest::newRow("9300K") << 5 << Picture{40, 45, 60, 107, 112, 128, 5} << false;
    // Each preset temperature sends the gains from the page's table, and the temperature box locks
    // the gain widgets.
    QTest::newRow("4000K") << 0 << Picture{40, 45, 60, 128, 107, 81, 0} << false;
    QTest::newRow("Custom: the gains kept") << 8 << Picture{40, 45, 60, 10, 20, 30, 8} << true;
}

void TestLedPicturePage::colourTemperatureChoice()
{
    QFETCH(int, choice);
    QFETCH(Picture, sent);
    QFETCH(bool, gainsEnabled);
    auto rig = MakeRig();
    rig->reply(kLayerReport, Report(0, {40, 45, 60, 10, 20, 30, 8}));
    // The second report uses temperature 3 with gains 1, 2, 3. The Custom row still expects 10,
    // 20, 30, so the page keeps the last Custom gains and does not take a preset report's gains as
    // its own.
    rig->reply(kLayerReport, Report(0, {40, 45, 60, 1, 2, 3, 3}));
    // Refreshes from reports only update the display and never send a command back.
    QCOMPARE(rig->cmds.count(), 0);
    LayerPicSetTabDlg *tab = rig->page.Tab(0);

    // A single programmatic change of the box is enough to send the whole picture once.
    tab->ColorTempBox()->setCurrentIndex(choice);

    QCOMPARE(PictureCommands(*rig), QVector<QByteArray>{Command(0, sent)});
    QCOMPARE(rig->cmds.count(), 1);
    QCOMPARE(Shown(tab), Shown(sent));
    QCOMPARE(GainsEnabled(tab), gainsEnabled);
    QCOMPARE(tab->ColorTempBox()->currentText(),
             (QStringList{"4000K", "5000K", "6500K", "7500K", "8200K", "9300K", "10000K",
                          "11500K", "Custom"})
                 .at(choice));
}

void TestLedPicturePage::refreshShowsWithoutSending_data()
{
    QTest::addColumn<int>("layer");
    QTest::addColumn<Picture>("reported");
    QTest::addColumn<Picture>("shown");
    QTest::addColumn<bool>("gainsEnabled");
    QTest::newRow("7500K: the table's gains, not the report's")
        << 0 << Picture{40, 45, 60, 10, 20, 30, 3} << Picture{40, 45, 60, 119, 120, 128, 3} << false;
    QTest::newRow("Custom: the report's gains")
        << 0 << Picture{40, 45, 60, 10, 20, 30, 8} << Picture{40, 45, 60, 10, 20, 30, 8} << true;
    // Indexes 9 and 255 lie outside the nine entries of the box, so the report is dropped and the
    // tab keeps its start values.
    QTest::newRow("temperature 9: nothing")
        << 0 << Picture{40, 45, 60, 10, 20, 30, 9} << kStart << false;
    QTest::newRow("temperature 255: nothing")
        << 0 << Picture{40, 45, 60, 10, 20, 30, 255} << kStart << false;
    QTest::newRow("layer 7: nothing")
        << 7 << Picture{40, 45, 60, 10, 20, 30, 8} << kStart << false;
}

void TestLedPicturePage::refreshShowsWithoutSending()
{
    QFETCH(int, layer);
    QFETCH(Picture, reported);
    QFETCH(Picture, shown);
    QFETCH(bool, gainsEnabled);
    auto rig = MakeRig();
    // Four tabs on this page, so only the layer 7 row takes the direct path.
    if (layer < rig->page.TabCount()) {
        rig->reply(kLayerReport, Report(layer, reported));
    } else {
        // No device reports a layer beyond its own, so its device side would not pass this
        // one on: it goes straight to the page, as the view passes a refresh.
        LayerPicInfo info;
        info.layerId = layer;
        info.pic.Brightness = BYTE(reported.brightness);
        info.pic.Contrast = BYTE(reported.contrast);
        info.pic.Saturation = BYTE(reported.saturation);
        info.pic.RGain = BYTE(reported.red);
        info.pic.GGain = BYTE(reported.green);
        info.pic.BGain = BYTE(reported.blue);
        info.pic.ColorTemp = BYTE(reported.temp);
        // The kind FreshLayerPicture routes the info to the tab of info.layerId. A layer with no
        // tab must change no tab.
        rig->page.FreshUI(FreshLayer, FreshLayerPicture, &info);
    }

    QCOMPARE(rig->cmds.count(), 0);
    for (int i = 0; i < rig->page.TabCount(); ++i) {
        // Only the reported layer's tab may change. Every other tab must still equal kStart.
        QCOMPARE(Shown(rig->page.Tab(i)), Shown(i == layer ? shown : kStart));
        QCOMPARE(GainsEnabled(rig->page.Tab(i)), i == layer && gainsEnabled);
    }
    // No guard is left behind: the operator's next choice leaves.
    rig->page.Tab(0)->ColorTempBox()->setCurrentIndex(1);
    // Brightness, contrast and saturation come from whatever tab 0 shows. In the rows that drop
    // the report, that is kStart's zeros.
    const Picture before = layer == 0 ? shown : kStart;
    QCOMPARE(PictureCommands(*rig),
             QVector<QByteArray>{Command(0, {before.brightness, before.contrast,
                                             before.saturation, 128, 114, 103, 1})});
}

void TestLedPicturePage::refreshReachesItsTabOnly()
{
    auto rig = MakeRig();
    const Picture reported{70, 80, 90, 11, 22, 33, 8};
    rig->reply(kLayerReport, Report(1, reported));
    QCOMPARE(rig->page.Stack()->currentIndex(), 0);
    QCOMPARE(Shown(rig->page.Tab(1)), Shown(reported));
    for (int i : {0, 2, 3})
        QCOMPARE(Shown(rig->page.Tab(i)), Shown(kStart));
    QCOMPARE(rig->cmds.count(), 0);
}

void TestLedPicturePage::operatorChangeSendsTheWholeSetOnce_data()
{
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("how");
    QTest::addColumn<Picture>("sent");
    // The device reported Custom with 10, 20, 30 and 40, 45, 60.
    QTest::newRow("brightness dragged") << int(LayerPicSetTabDlg::Brightness) << "drag"
                                        << Picture{70, 45, 60, 10, 20, 30, 8};
    QTest::newRow("contrast typed") << int(LayerPicSetTabDlg::Contrast) << "type"
                                    << Picture{40, 77, 60, 10, 20, 30, 8};
    QTest::newRow("saturation by key") << int(LayerPicSetTabDlg::Saturation) << "key"
                                       << Picture{40, 45, 61, 10, 20, 30, 8};
    QTest::newRow("green dragged") << int(LayerPicSetTabDlg::Green) << "drag"
                                   << Picture{40, 45, 60, 10, 70, 30, 8};
    QTest::newRow("blue typed") << int(LayerPicSetTabDlg::Blue) << "type"
                                << Picture{40, 45, 60, 10, 20, 77, 8};
}

void TestLedPicturePage::operatorChangeSendsTheWholeSetOnce()
{
    QFETCH(int, slider);
    QFETCH(QString, how);
    QFETCH(Picture, sent);
    // The page has to be shown and exposed, or focus and key events would not reach the slider and
    // its field.
    auto rig = MakeRig(Led281::Info().picture, Rig::Show::AtPageSize);
    QVERIFY(QTest::qWaitForWindowExposed(&rig->page));
    rig->reply(kLayerReport, Report(0, {40, 45, 60, 10, 20, 30, 8}));
    NeoSliderComb *control = rig->page.Tab(0)->Slider(slider);

    if (how == QLatin1String("drag")) {
        QSlider *s = control->Slider();
        // While the slider is held down, the intermediate values must send nothing. Only the
        // release sends the final value, 70.
        s->setSliderDown(true);
        for (int v : {3, 31, 55, 70})
            s->setValue(v);
        QCOMPARE(rig->cmds.count(), 0);
        s->setSliderDown(false);
    } else if (how == QLatin1String("type")) {
        control->Edit()->setFocus();
        // Typing ends with Return, which sends the set. Moving focus away afterwards must not send
        // it a second time.
        kavtest::typeInto(control->Edit(), QStringLiteral("77"));
        // Leaving the field after Return sends nothing more.
        rig->page.Tab(0)->ColorTempBox()->setFocus();
    } else {
        control->Slider()->setFocus();
        // One step to the right raises saturation from 60 to 61.
        QTest::keyClick(control->Slider(), Qt::Key_Right);
    }

    QCOMPARE(PictureCommands(*rig), QVector<QByteArray>{Command(0, sent)});
    // One command per operator change, whichever way the value was entered.
    QCOMPARE(rig->cmds.count(), 1);
    QCOMPARE(Shown(rig->page.Tab(0)), Shown(sent));
}

void TestLedPicturePage::tabResets_data()
{
    QTest::addColumn<bool>("wholeTab");
    QTest::addColumn<Picture>("sent");
    // The device reported Custom with 10, 20, 30 and 40, 45, 60.
    QTest::newRow("Reset of the tab") << true << Picture{50, 50, 50, 128, 128, 128, 2};
    QTest::newRow("Reset of the colour temperature") << false << Picture{40, 45, 60, 128, 128, 128, 2};
}

void TestLedPicturePage::tabResets()
{
    QFETCH(bool, wholeTab);
    QFETCH(Picture, sent);
    auto rig = MakeRig();
    rig->reply(kLayerReport, Report(1, {40, 45, 60, 10, 20, 30, 8}));
    LayerPicSetTabDlg *tab = rig->page.Tab(1);
    // What the fields show does not count for the whole tab's reset.
    tab->Slider(LayerPicSetTabDlg::Brightness)->SetValue(99, false);
    if (!wholeTab)
        sent.brightness = 99;

    QTest::mouseClick(wholeTab ? tab->ResetButton() : tab->ColorTempResetButton(), Qt::LeftButton);

    QCOMPARE(PictureCommands(*rig), QVector<QByteArray>{Command(1, sent)});
    QCOMPARE(Shown(tab), Shown(sent));
    QVERIFY(!GainsEnabled(tab));
    // Chosen while "Custom" stood, the reset set its gains back to neutral.
    rig->cmds.clear();
    // Choosing Custom again brings back the gains that were in force before the reset. Those are
    // now 128, not the 10, 20, 30 reported earlier.
    tab->ColorTempBox()->setCurrentIndex(LayerPicSetTabDlg::kCustom);
    QCOMPARE(PictureCommands(*rig),
             QVector<QByteArray>{Command(1, {sent.brightness, sent.contrast, sent.saturation, 128,
                                             128, 128, 8})});
}

void TestLedPicturePage::escapeDoesNotCloseThePage()
{
    auto rig = MakeRig(Led281::Info().picture, Rig::Show::AtPageSize);
    QVERIFY(QTest::qWaitForWindowExposed(&rig->page));
    // Escape goes first to the page and then to a focused text field, and neither may hide the
    // page or send anything.
    QTest::keyClick(&rig->page, Qt::Key_Escape);
    QLineEdit *field = rig->page.Tab(0)->Slider(LayerPicSetTabDlg::Contrast)->Edit();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(rig->page.isVisible());
    QCOMPARE(rig->cmds.count(), 0);
}

void TestLedPicturePage::textsFollowTheLanguage()
{
    auto rig = MakeRig();
    LayerPicSetTabDlg *tab = rig->page.Tab(3);
    auto captions = [&] {
        return QStringList{tab->Slider(LayerPicSetTabDlg::Contrast)->Label()->text(),
                           tab->findChild<QLabel *>(QStringLiteral("PICSET"))->text(),
                           tab->findChild<QLabel *>(QStringLiteral("COLORSET"))->text(),
                           tab->ColorTempBox()->itemText(LayerPicSetTabDlg::kCustom),
                           rig->page.Selector()->ResetButton()->text()};
    };
    // The PICSET caption reads the same in both languages, while the other four change.
    QCOMPARE(captions(), (QStringList{"Contranst", QString::fromUtf8("图像设置"),
                                      "Color Temperature Setting", "Custom",
                                      "Reset Picture Setting"}));
    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral(KAV_TEST_QM_DIR "/LED_281_Chinese.qm")));
    QCoreApplication::installTranslator(&chinese);
    // Processing events delivers the LanguageChange events, so the widgets retranslate before the
    // captions are read again.
    QCoreApplication::processEvents();
    QCOMPARE(captions(), (QStringList{QString::fromUtf8("对比度"), QString::fromUtf8("图像设置"),
                                      QString::fromUtf8("色温设置"), QString::fromUtf8("自定义"),
                                      QString::fromUtf8("复位图像设置")}));
    QCoreApplication::removeTranslator(&chinese);
    // Removing the translator must put the English captions back as well, not leave the Chinese
    // ones in place.
    QCoreApplication::processEvents();
    QCOMPARE(captions().first(), QStringLiteral("Contranst"));
}

void TestLedPicturePage::checkedLayerButtonInTheLedAccent()
{
    auto rig = MakeRig(Led281::Info().picture, Rig::Show::AtPageSize);
    QVERIFY(QTest::qWaitForWindowExposed(&rig->page));
    QPushButton *checked = rig->page.Selector()->LayerButton(0);
    QPushButton *other = rig->page.Selector()->LayerButton(1);
    // mostlyShown gives a button's dominant colour. The checked button must show the LED accent,
    // and the unchecked one the fixed colour below.
    QCOMPARE(kavtest::mostlyShown(checked), KavPalette::kLedAccent.Color());
    QCOMPARE(kavtest::mostlyShown(other), QColor(0x22, 0x25, 0x28));
}

void TestLedPicturePage::shot()
{
    // Skips the test when no directory for screenshots is set.
    KAV_SHOT_DIR_OR_SKIP(dir);
    auto rig = MakeRig(Led281::Info().picture, Rig::Show::AtPageSize);
    // A QWidget subclass paints a stylesheet background only with WA_StyledBackground set. Turning
    // translucency off keeps the grabbed image opaque.
    rig->page.setStyleSheet(QStringLiteral("KAV_PicSetDlg{background-color:%1;}")
                                .arg(KavPalette::kPageBack.Css()));
    rig->page.setAttribute(Qt::WA_StyledBackground);
    rig->page.setAttribute(Qt::WA_TranslucentBackground, false);
    // Layer 0 reports 4000K, so it shows table gains; layer 1 reports Custom with its own gains.
    // The two images show both states.
    rig->reply(kLayerReport, Report(0, {50, 50, 60, 128, 107, 81, 0}));
    rig->reply(kLayerReport, Report(1, {50, 50, 60, 10, 200, 30, 8}));
    QVERIFY(QTest::qWaitForWindowExposed(&rig->page));
    QVERIFY(rig->page.grab().save(dir + QStringLiteral("/led-picture.png")));
    // Clicking button 1 switches the stack to layer 1's tab, so the second grab shows the Custom
    // tab with its gain sliders enabled.
    rig->page.Selector()->LayerButton(1)->click();
    QVERIFY(rig->page.grab().save(dir + QStringLiteral("/led-picture-custom.png")));
}

QTEST_MAIN(TestLedPicturePage)
#include "tst_ledpicturepage.moc"
