// The R9555 view with its own model and view model, fed the fake processor's replies: a page
// built when first shown, after the selection and the replies, shows what a page built at
// start shows, and what the device side asks of the project page is answered without it.
#include <QtTest>

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <array>
#include <memory>

#include "bytes.h"
#include "cmdrecorder.h"
#include "canvasscale.h"
#include "custommsgbox.h"
#include "analyze_r9555_mdata.h"
#include "kav_r9555_model.h"
#include "kav_r9555_view.h"
#include "kav_r9555_viewmodel.h"
#include "inputsrccomponent.h"
#include "pages/kav_inputsetdlg.h"
#include "pages/kav_inputsrcdlg.h"
#include "pages/kav_layerdlg.h"
#include "pages/kav_outputform.h"
#include "pages/imagesetform.h"
#include "pages/kav_presetdlg.h"
#include "pages/layermosiacform.h"
#include "pages/layercfgdlg.h"
#include "pages/layerzoomdlg.h"
#include "pixels.h"
#include "presetcell.h"
#include "projectpagedriver.h"
#include "r9555apprig.h"
#include "r9555model.h"
#include "r9555projectfile.h"
#include "r9555records.h"
#include "tempprogramfolder.h"
#include "widgetdump.h"
#include "widgetevents.h"

namespace {

using r9555test::kInquire;
using r9555test::kIp;
using r9555test::kOtherIp;
using r9555test::Rig;
constexpr int kPresetMenu = 4;

// A in `function`, B in the other one: what either shows of its function is its own.
bool inOppositeFunctions(fakemodel::r9555::Device &device, fakemodel::r9555::Device &other,
                         const QString &function)
{
    return device.control("function", function.toLatin1())
        && other.control("function", function == QLatin1String("0") ? "1" : "0");
}

// The project the processor's preset report makes current, with a file for the third preset
// card in either system function: the SAVE/LOAD page offers its restore once it knows the
// project.
bool writeProjectWithPreset(const TempProgramFolder &folder)
{
    return folder.write(QStringLiteral("R9555/project/Show.dat"), QByteArray())
        && folder.write(QStringLiteral("R9555/project/Show/8/3.dat"), QByteArray(16, '\0'))
        && folder.write(QStringLiteral("R9555/project/Show/4/3.dat"), QByteArray(16, '\0'));
}

// A processor configured unlike the fake's default in every value a file carries to a page:
// function 1, only preset 10 saved, brightness 10, version U 0x0707, its first caption in
// other colours and on another output, its layer 0 elsewhere.
fakemodel::r9555::Device fileProcessor()
{
    fakemodel::r9555::Device other;
    fakemodel::r9555::Config &c = other.config();
    c.function = 1;
    c.presets = {};
    c.presets[9].saved = 1;
    c.brightness = 10;
    c.versionU = 0x0707;
    c.versionF1 = 0x3131;
    c.genlockMode = 1;
    fakemodel::r9555::Caption &caption = c.captions[0];
    caption.foreground = {255, 0, 200, 0};
    caption.background = {128, 0, 0, 255};
    caption.speed = 5;
    caption.outputFlags = {0, 1, 0, 0};
    for (fakemodel::r9555::FunctionSet &set : c.sets) {
        set.layers[0].x += 200;
        set.layers[0].picture.brightness = 33;
    }
    return other;
}

// The file of the configuration `processor` reports, as the console saves it.
QByteArray fileOf(fakemodel::r9555::Device &processor)
{
    R9555_MData_ST state;
    Analyze_R9555_MData analyzer(kIp, &state);
    for (int round = 0; round < 2; ++round) {
        for (const fakemodel::Reply &reply : processor.repliesTo(kInquire, TestBytes::Filled())) {
            QByteArray params = reply.params.leftJustified(32, '\x55');
            analyzer.SetAnalyzeMachineData(reinterpret_cast<BYTE *>(params.data()), reply.command,
                                           params.size(), kIp);
        }
    }
    return R9555ProjectFile::Write(state);
}

QImage shown(QWidget *page)
{
    QCoreApplication::processEvents();
    return page->grab().toImage();
}

} // namespace

class TestR9555LateView : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        CustomMsgBox::SetResponder([](const CustomMsgBox &) { return QDialogButtonBox::Ok; });
    }
    void cleanup() { CustomMsgBox::SetResponder({}); }

    void latePageShowsWhatAnEarlyOneShows_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<QString>("function");
        const struct {
            int menu;
            const char *name;
        } pages[] = {{0, "PROJECT"}, {1, "OUTPUT"}, {4, "SAVE/LOAD"}, {5, "SUBTITLE"}, {6, "MSIC."}};
        for (const auto &page : pages) {
            QTest::addRow("%s, mosaic", page.name) << page.menu << "0";
            QTest::addRow("%s, multi-layer", page.name) << page.menu << "1";
        }
    }

    // Two processors report; the selected one's state reaches the late page, the other's not.
    void latePageShowsWhatAnEarlyOneShows()
    {
        QFETCH(int, menu);
        QFETCH(QString, function);
        TempProgramFolder folder;
        QVERIFY(writeProjectWithPreset(folder));
        fakemodel::r9555::Device device;
        fakemodel::r9555::Device other;
        QVERIFY(inOppositeFunctions(device, other, function));

        Rig early(true);
        Rig late;
        QVERIFY(!late.r9555()->Page(menu));
        for (Rig *rig : {&early, &late})
            rig->selectedAmongTwo(device, other);

        late.r9555()->On_SwitchMenu(menu);
        early.r9555()->On_SwitchMenu(menu);
        QWidget *latePage = late.r9555()->Page(menu);
        QWidget *earlyPage = early.r9555()->Page(menu);
        QVERIFY(latePage && earlyPage);
        QCOMPARE(late.stack()->currentWidget(), latePage);
        // Both laid out at the page's size.
        QCoreApplication::processEvents();
        if (menu == kPresetMenu) {
            auto *presets = qobject_cast<KAV_PresetDlg *>(earlyPage);
            QVERIFY(presets);
            QVERIFY(presets->Cell(2)->OperationButton(2)->isVisibleTo(presets));
        }
        QCOMPARE(TestStateDump::widgetState(latePage).lines, TestStateDump::widgetState(earlyPage).lines);
        QCOMPARE(shown(latePage), shown(earlyPage));
    }

    void selectionShowsTheSelectedProcessor_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("road");
        const struct {
            int menu;
            const char *name;
        } pages[] = {{0, "PROJECT"}, {1, "OUTPUT"}, {2, "LAYER"}, {3, "INPUT"},
                     {4, "SAVE/LOAD"}, {5, "SUBTITLE"}, {6, "MSIC."}};
        for (const char *road : {"back after another", "answered while another was selected"}) {
            for (const auto &page : pages) {
                // A processor in the mosaic function has no captions to show: SUBTITLE is not
                // offered while it is selected.
                if (page.menu != 5)
                    QTest::addRow("%s, mosaic, %s", page.name, road) << page.menu << "0" << road;
                QTest::addRow("%s, multi-layer, %s", page.name, road) << page.menu << "1" << road;
            }
        }
    }

    // B (in the other function) selected and inquired, then A selected and its inquiry
    // cancelled or timed out (see Rig::selectedAfter): every page shows what it shows when A
    // alone was ever selected.
    void selectionShowsTheSelectedProcessor()
    {
        QFETCH(int, menu);
        QFETCH(QString, function);
        QFETCH(QString, road);
        TempProgramFolder folder;
        QVERIFY(writeProjectWithPreset(folder));
        fakemodel::r9555::Device device;
        fakemodel::r9555::Device other;
        QVERIFY(inOppositeFunctions(device, other, function));
        other.config().sets[0].layers[0].x += 224;
        other.config().sets[1].layers[0].x += 224;

        Rig onlyA(true);
        onlyA.selectedAmongTwo(device, other);
        Rig back(true);
        back.selectedAfter(road, device, other);

        back.r9555()->On_SwitchMenu(menu);
        onlyA.r9555()->On_SwitchMenu(menu);
        QWidget *backPage = back.stack()->currentWidget();
        QWidget *onlyAPage = onlyA.stack()->currentWidget();
        QVERIFY(backPage && onlyAPage);
        QCoreApplication::processEvents();
        // The layers B's function opened and A's closed keep their cells on the canvas, hidden,
        // and A's layers may take other cells than when A alone was selected.
        const bool canvas = menu == 2 || menu == 3;
        const auto state = [canvas](QWidget *page) {
            const QStringList lines = TestStateDump::widgetState(page, canvas).lines;
            return canvas ? TestStateDump::inContentOrder(lines, QStringLiteral("PaintCell::PicVideoCell"))
                          : lines;
        };
        // "first": the page after the selections, "second": the one A alone was selected for.
        const QStringList found = TestStateDump::differences(state(backPage), state(onlyAPage));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        QCOMPARE(shown(backPage), shown(onlyAPage));
        if (menu != kPresetMenu)
            return;
        // The project and A's function's folder, where preset 6 is saved.
        auto *backPresets = qobject_cast<KAV_PresetDlg *>(backPage);
        auto *onlyAPresets = qobject_cast<KAV_PresetDlg *>(onlyAPage);
        QVERIFY(backPresets && onlyAPresets);
        QCOMPARE(onlyAPresets->CurrentProject(), QStringLiteral("Show"));
        QCOMPARE(backPresets->CurrentProject(), onlyAPresets->CurrentProject());
        QCOMPARE(backPresets->SystemMode(), onlyAPresets->SystemMode());
        const QString saved = QStringLiteral("R9555/project/Show/%1/6.dat");
        const QString own = saved.arg(function == QLatin1String("1") ? 4 : 8);
        const QString wrong = saved.arg(function == QLatin1String("1") ? 8 : 4);
        backPresets->On_SigOperate(5, 0);
        QVERIFY2(QFile::exists(folder.filePath(own)), qPrintable(own));
        QVERIFY2(!QFile::exists(folder.filePath(wrong)), qPrintable(wrong));
    }

    // The same selections, then the operator types layer 1's vertical position: the frame goes
    // to A with A's own position and size, as when A alone was ever selected.
    void anEditAfterASelectionCarriesTheSelectedProcessorsValues()
    {
        TempProgramFolder folder;
        fakemodel::r9555::Device device;
        fakemodel::r9555::Device other;
        other.config().sets[0].layers[0].x += 224;
        other.config().sets[1].layers[0].x += 224;
        QByteArray expected;
        for (bool switched : {false, true}) {
            Rig rig(true);
            CmdRecorder sent;
            QObject::connect(&rig.viewModel, &KAV_R9555_ViewModel::SigSendCmd, &sent,
                             &CmdRecorder::OnSendCmd);
            if (switched)
                rig.selectedAfter(QStringLiteral("back after another"), device, other);
            else
                rig.selectedAmongTwo(device, other);
            auto *panel = rig.r9555()->Page(2)->findChild<LayerCfgDlg *>();
            QVERIFY(panel);
            auto *vpos = panel->findChild<QLineEdit *>(QStringLiteral("lineEdit_2"));
            QVERIFY(vpos);
            sent.clear();
            kavtest::typeInto(vpos, QStringLiteral("5"));
            QCOMPARE(sent.count(), 1);
            QCOMPARE(sent.last().ip, kIp);
            QCOMPARE(sent.last().command, DWORD(0x804));
            if (!switched)
                expected = sent.last().bytes;
            else
                QCOMPARE(sent.last().bytes.toHex(' '), expected.toHex(' '));
        }
    }

    void startPageShownLateShowsWhatAnEarlyOneShows_data()
    {
        QTest::addColumn<QString>("function");
        QTest::newRow("mosaic") << "0";
        QTest::newRow("multi-layer") << "1";
    }

    // The view first shown after the processor reported: its start page (input list and layer
    // canvas) shows the selected processor's inputs and layers as one built at start does.
    void startPageShownLateShowsWhatAnEarlyOneShows()
    {
        QFETCH(QString, function);
        TempProgramFolder folder;
        fakemodel::r9555::Device device;
        fakemodel::r9555::Device other;
        QVERIFY(inOppositeFunctions(device, other, function));

        Rig early(true);
        Rig late(false, false);
        for (Rig *rig : {&early, &late})
            rig->selectedAmongTwo(device, other);
        QVERIFY(!late.r9555()->Page(2));

        late.host.show();
        QWidget *latePage = late.r9555()->Page(2);
        QWidget *earlyPage = early.r9555()->Page(2);
        QVERIFY(latePage && earlyPage);
        QCOMPARE(late.stack()->currentWidget(), latePage);
        QVERIFY(latePage->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(TestStateDump::widgetState(latePage).lines, TestStateDump::widgetState(earlyPage).lines);
        QCOMPARE(shown(latePage), shown(earlyPage));
    }

    // The start page comes up without the forms of the layer settings' closed sections; each
    // is built when its section opens, the others stay unbuilt.
    void startPageBuildsClosedSectionsWhenOpened()
    {
        TempProgramFolder folder;
        fakemodel::r9555::Device device;
        fakemodel::r9555::Device other;
        Rig rig(false, false);
        rig.selectedAmongTwo(device, other);
        rig.host.show();
        QWidget *page = rig.r9555()->Page(2);
        QVERIFY(page);
        rig.r9555()->On_SwitchMenu(3);
        rig.r9555()->On_SwitchMenu(2);
        QCoreApplication::processEvents();
        QVERIFY(!page->findChild<LayerZoomDlg *>());
        QVERIFY(!page->findChild<ImageSetForm *>());
        QVERIFY(!page->findChild<LayerMosiacForm *>());

        page->findChild<QPushButton *>(QStringLiteral("ZOOMHIDEBTN"))->click();
        QVERIFY(page->findChild<LayerZoomDlg *>());
        QVERIFY(page->findChild<LayerZoomDlg *>()->isVisible());
        QVERIFY(!page->findChild<ImageSetForm *>());
        page->findChild<QPushButton *>(QStringLiteral("IMAGESETHIDEBTN"))->click();
        QVERIFY(page->findChild<ImageSetForm *>());
        QVERIFY(page->findChild<ImageSetForm *>()->isVisible());
        QVERIFY(!page->findChild<LayerMosiacForm *>());
    }

    // Built into a window that has style sheets of its own (the console's main window has),
    // a page keeps the looks it gives its own parts: its scroll bars stay dark.
    void latePageKeepsItsLooksInAStyledWindow_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<QString>("area");
        QTest::newRow("OUTPUT canvas") << 1 << "OUTPUTSCROLL";
        QTest::newRow("SUBTITLE preview") << 5 << "previewArea";
    }

    void latePageKeepsItsLooksInAStyledWindow()
    {
        QFETCH(int, menu);
        QFETCH(QString, area);
        Rig rig;
        rig.host.setStyleSheet(QStringLiteral("QSplitter::handle { background-color: #0d0d0d }"));
        QCoreApplication::processEvents();
        rig.r9555()->On_SwitchMenu(menu);
        auto *scroll = rig.r9555()->Page(menu)->findChild<QScrollArea *>(area);
        QVERIFY(scroll);
        QScrollBar *bar = scroll->horizontalScrollBar();
        scroll->widget()->resize(scroll->viewport()->width() * 3, scroll->widget()->height());
        QCoreApplication::processEvents();
        QVERIFY(bar->isVisible());
        const QColor ground = kavtest::mostlyShown(bar);
        QVERIFY2(qGray(ground.rgb()) < 64, qPrintable(ground.name()));
    }

    // The start page, built when the view is first shown inside a styled window, keeps the
    // looks it gives its scroll areas: the canvas's and the layer settings' bars stay dark.
    void startPageKeepsItsLooksInAStyledWindow()
    {
        Rig rig(false, false);
        rig.host.setStyleSheet(QStringLiteral("QSplitter::handle { background-color: #0d0d0d }"));
        rig.host.show();
        QVERIFY(rig.r9555()->Page(2));
        QCoreApplication::processEvents();
        int bars = 0;
        const QList<QScrollArea *> areas = rig.r9555()->Page(2)->findChildren<QScrollArea *>();
        for (QScrollArea *area : areas) {
            for (QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
                if (!bar->isVisible())
                    continue;
                ++bars;
                const QColor ground = kavtest::mostlyShown(bar);
                QVERIFY2(qGray(ground.rgb()) < 64, qPrintable(area->objectName() + QLatin1Char(' ') + ground.name()));
            }
        }
        QVERIFY(bars >= 2);

        // INPUT's colour range list, opened, is as dark as the box.
        rig.r9555()->On_SwitchMenu(3);
        QCoreApplication::processEvents();
        int lists = 0;
        const QList<QComboBox *> boxes = rig.r9555()->Page(2)->findChildren<QComboBox *>();
        for (QComboBox *box : boxes) {
            if (!box->isVisible())
                continue;
            ++lists;
            box->showPopup();
            QCoreApplication::processEvents();
            const QColor ground = kavtest::mostlyShown(box->view());
            box->hidePopup();
            QVERIFY2(qGray(ground.rgb()) < 64, qPrintable(ground.name()));
        }
        QVERIFY(lists >= 1);
    }

    void inputPanelBuiltLateShowsWhatAnEarlyOneShows_data()
    {
        QTest::addColumn<QString>("since");
        QTest::addColumn<int>("input");
        QTest::newRow("the clicked input's settings last") << QString() << 2;
        QTest::newRow("a layer took another input since") << "layer" << 4;
        QTest::newRow("its settings since with an unknown colour range")
            << "colour range" << 2;
    }

    // The input settings panel, built when INPUT is first shown after the replies, a tile click
    // in the list, maybe a report that moves the panel to another input or one it shows only in
    // part, and a language change, shows what a panel built with the start page shows after the
    // same.
    void inputPanelBuiltLateShowsWhatAnEarlyOneShows()
    {
        QFETCH(QString, since);
        QFETCH(int, input);
        TempProgramFolder folder;
        QVERIFY(folder.installTranslations(QStringLiteral("LED_R9555"), QStringLiteral(KAV_TEST_QM_DIR)));
        fakemodel::r9555::Device device;
        for (int i = 0; i < fakemodel::r9555::kInputs; ++i) {
            fakemodel::r9555::Input &in = device.config().inputs[std::size_t(i)];
            in.colourRange = std::uint8_t(i % 3);
            in.cropOn = std::uint8_t(i % 2);
            in.cropX = std::uint16_t(10 * i);
            in.cropWidth = std::uint16_t(1000 + i);
            in.edidWidth = std::uint16_t(1280 + 16 * i);
            in.edidRate = std::uint16_t(5000 + 100 * i);
        }
        fakemodel::r9555::Device other;

        Rig early;
        QVERIFY(early.inputList());
        QVERIFY(early.inputList()->SettingsPanel());
        Rig late;
        for (Rig *rig : {&early, &late}) {
            rig->selectedAmongTwo(device, other);
            rig->clickTile(2);
        }
        if (since == QLatin1String("layer")) {
            // Every layer on input 4 now: the panel has input 4, with no settings sent for it.
            for (fakemodel::r9555::Layer &layer : device.config().sets[0].layers)
                layer.port = device.config().inputs[4].signal.port;
            for (Rig *rig : {&early, &late})
                rig->repliesOf(kIp, device, R9555Code::RepLayer);
        } else if (since == QLatin1String("colour range")) {
            // New crop values with a colour range the panel has no choice for.
            device.config().inputs[2].colourRange = 7;
            device.config().inputs[2].cropX = 444;
            for (Rig *rig : {&early, &late})
                rig->repliesOf(kIp, device, R9555Code::RepInput);
        }
        for (Rig *rig : {&early, &late})
            rig->r9555()->SetLanguage(LANGUAGE_CHINESE_TRAD);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QVERIFY(!late.builtPanel());

        for (Rig *rig : {&early, &late})
            rig->r9555()->On_SwitchMenu(3);
        QVERIFY(late.builtPanel());
        QCOMPARE(late.builtPanel()->CurrentInput(), input);
        QCOMPARE(late.builtPanel()->parentWidget(), late.inputList());
        QCoreApplication::processEvents();
        QWidget *latePage = late.r9555()->Page(2);
        QWidget *earlyPage = early.r9555()->Page(2);
        QCOMPARE(TestStateDump::widgetState(latePage).lines, TestStateDump::widgetState(earlyPage).lines);
        QCOMPARE(shown(latePage), shown(earlyPage));
        KAV_R9555_View::ReleaseTranslator();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

    // The LAYER start page has no settings panel: INPUT builds it when first shown, once, in
    // its place in the tab chain, before the tiles and the layer canvas.
    void inputPanelIsBuiltWhenInputIsFirstShown()
    {
        fakemodel::r9555::Device device;
        fakemodel::r9555::Device other;
        Rig rig;
        rig.selectedAmongTwo(device, other);
        rig.clickTile(1);
        rig.r9555()->On_SwitchMenu(1);
        rig.r9555()->On_SwitchMenu(2);
        QVERIFY(rig.inputList());
        QVERIFY(!rig.builtPanel());

        rig.r9555()->On_SwitchMenu(3);
        KAV_InputSetDlg *panel = rig.builtPanel();
        QVERIFY(panel);
        QVERIFY(panel->isVisible());
        rig.r9555()->On_SwitchMenu(2);
        rig.r9555()->On_SwitchMenu(3);
        QCOMPARE(rig.r9555()->Page(2)->findChildren<KAV_InputSetDlg *>().size(), 1);

        QWidgetList fields;
        QWidget *window = rig.host.window();
        for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && rig.r9555()->Page(2)->isAncestorOf(w))
                fields << w;
        }
        const QWidgetList panelFields = panel->findChildren<QWidget *>();
        int inPanel = 0;
        while (inPanel < fields.size() && panelFields.contains(fields.at(inPanel)))
            ++inPanel;
        QVERIFY(inPanel > 0);
        for (int i = inPanel; i < fields.size(); ++i)
            QVERIFY2(!panelFields.contains(fields.at(i)), qPrintable(fields.at(i)->objectName()));
    }

    // The LAYER canvas's zoom, changed before OUTPUT was ever shown, is the OUTPUT canvas's.
    void lateOutputPageTakesTheZoomInForce()
    {
        Rig rig;
        auto *layer = rig.r9555()->Page(2)->findChild<KAV_LayerDlg *>();
        QVERIFY(layer);
        layer->On_SigCanveData(80);
        rig.r9555()->On_SwitchMenu(1);
        auto *output = qobject_cast<KAV_OutputForm *>(rig.r9555()->Page(1));
        QVERIFY(output);
        QCOMPARE(output->Scale(), layer->CanvasScale());
        QVERIFY(output->Scale() != CanvasScale::kInitialScale);
    }

    void latePageAfterAFileShowsWhatAnEarlyOneShows_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<QString>("road");
        // The project page opens and makes projects: it is built before any of these roads.
        const struct {
            int menu;
            const char *name;
        } pages[] = {{1, "OUTPUT"}, {2, "LAYER"}, {4, "SAVE/LOAD"}, {5, "SUBTITLE"}, {6, "MSIC."}};
        for (const char *road : {"open answered F", "open answered T", "preset restored",
                                 "new project answered F", "open without the preset report"}) {
            for (const auto &page : pages)
                QTest::newRow(QByteArray(road).append(", ").append(page.name).constData())
                    << page.menu << QString::fromLatin1(road);
        }
        // The selected processor has told the pages nothing of its presets, while the
        // SAVE/LOAD page built at start was told the blank flags at its selection and shows
        // the project.
        for (const char *road : {"second processor selected before it answered",
                                 "second processor without its preset report",
                                 "new search, the preset report lost"}) {
            QTest::newRow(QByteArray(road).append(", SAVE/LOAD").constData())
                << kPresetMenu << QString::fromLatin1(road);
        }
    }

    // The processor reports, then a file that differs from it reaches the state block: a
    // project opened without sending it (or sent, its closing inquiry not answered yet), a
    // preset restored (its load still waiting), a new project, or a project opened after the
    // processor's preset report was lost. A page built afterwards shows what one built at start
    // was told, not what the state block holds now.
    // Or the processor reports and then one that has not told its presets is selected: a
    // second processor in the other system function, which has not answered or answers all
    // but its preset report, or the same processor found again by a new search, the preset
    // report of its new inquiry lost. A SAVE/LOAD page built afterwards shows the project,
    // the restores of its presets and the saved marks as one built at start.
    void latePageAfterAFileShowsWhatAnEarlyOneShows()
    {
        QFETCH(int, menu);
        QFETCH(QString, road);
        TempProgramFolder folder;
        fakemodel::r9555::Device file = fileProcessor();
        const QByteArray other = fileOf(file);
        QCOMPARE(other.size(), R9555ProjectFile::kFileSize);
        // "Other" holds preset 5; "Show", the newest, becomes current with the preset report.
        QVERIFY(folder.write(QStringLiteral("R9555/project/Other.dat"), other));
        QVERIFY(folder.write(QStringLiteral("R9555/project/Other/8/5.dat"), other));
        QVERIFY(kavtest::projectpage::setAge(folder.filePath(QStringLiteral("R9555/project/Other.dat")), 60));
        QVERIFY(folder.write(QStringLiteral("R9555/project/Show.dat"), QByteArray()));
        QVERIFY(folder.write(QStringLiteral("R9555/project/Show/8/3.dat"), other));
        QVERIFY(folder.write(QStringLiteral("R9555/project/Show/4/3.dat"), other));
        fakemodel::r9555::Device device;
        const bool secondProcessor = road.startsWith(QLatin1String("second processor"));
        // The second processor runs the four-output function: once it has reported it, its
        // presets go to that function's folder of the project, whoever told the project.
        const bool ownFunction = road == QLatin1String("second processor without its preset report");

        Rig early(true);
        Rig late(false, false);
        for (Rig *rig : {&early, &late}) {
            rig->found(kIp, 1);
            rig->select(kIp);
            if (road == QLatin1String("open without the preset report"))
                rig->inquiryWithout(kIp, device, R9555Code::RepPresetFlags);
            else
                rig->inquiry(kIp, device);
            if (secondProcessor) {
                rig->found(kOtherIp, 2);
                rig->select(kOtherIp);
                if (road == QLatin1String("second processor without its preset report"))
                    rig->inquiryWithout(kOtherIp, file, R9555Code::RepPresetFlags);
                continue;
            }
            if (road == QLatin1String("new search, the preset report lost")) {
                rig->model.On_SigSearchMachine();
                rig->found(kIp, 1);
                rig->select(kIp);
                rig->inquiryWithout(kIp, device, R9555Code::RepPresetFlags);
                continue;
            }
            QStringList open{QStringLiteral("1"), QStringLiteral("Other"), QStringLiteral("F")};
            if (road == QLatin1String("open answered T"))
                open[2] = QStringLiteral("T");
            if (road == QLatin1String("preset restored")) {
                PresetOpInfo restore;
                restore.presetId = 2;
                restore.operation = PresetOpInfo::Restore;
                emit rig->r9555()->SigFreshUI(R9555Code::ReqPreset, R9555Code::SubSelect, &restore);
            } else if (road == QLatin1String("new project answered F")) {
                // Each view makes the project anew.
                QFile::remove(folder.filePath(QStringLiteral("R9555/project/Fresh.dat")));
                QStringList fresh{QStringLiteral("1"), QStringLiteral("Fresh"), QStringLiteral("F")};
                emit rig->r9555()->SigFreshUI(R9555Code::ReqProject, R9555Code::SubProjectNew, &fresh);
                // As the project page does once the device side confirmed the project.
                rig->r9555()->ProjectSession().SetCurrentProject(fresh.at(1));
            } else {
                emit rig->r9555()->SigFreshUI(R9555Code::ReqProject, R9555Code::SubProjectOpen, &open);
                rig->r9555()->ProjectSession().SetCurrentProject(open.at(1));
            }
        }
        QVERIFY(!late.r9555()->Page(menu));

        late.r9555()->On_SwitchMenu(menu);
        late.host.show();
        early.r9555()->On_SwitchMenu(menu);
        QWidget *latePage = late.r9555()->Page(menu);
        QWidget *earlyPage = early.r9555()->Page(menu);
        QVERIFY(latePage && earlyPage);
        QCOMPARE(late.stack()->currentWidget(), latePage);
        QCoreApplication::processEvents();
        if (menu == kPresetMenu) {
            auto *earlyPresets = qobject_cast<KAV_PresetDlg *>(earlyPage);
            auto *latePresets = qobject_cast<KAV_PresetDlg *>(latePage);
            QVERIFY(earlyPresets && latePresets);
            // What the page shows of the project: the folder of its preset files.
            QCOMPARE(latePresets->CurrentProject(), earlyPresets->CurrentProject());
            QCOMPARE(latePresets->SystemMode(), earlyPresets->SystemMode());
            if (secondProcessor || road.startsWith(QLatin1String("new search"))) {
                QCOMPARE(earlyPresets->CurrentProject(), QStringLiteral("Show"));
                QCOMPARE(earlyPresets->SystemMode(), ownFunction ? 1 : 0);
                QVERIFY(earlyPresets->Cell(2)->OperationButton(2)->isVisibleTo(earlyPresets));
                // The saved marks are the processor's report: one that told none shows none,
                // not those another processor (or an earlier search's record) told.
                QVERIFY(!earlyPresets->Cell(3)->IsSaved());
            }
        }
        // The new project closed the layers the canvas built at start had open: it keeps
        // their cells, hidden.
        const bool shownOnly = road == QLatin1String("new project answered F") && menu == 2;
        // "first": the page built late, "second": the one built at start.
        const QStringList found = TestStateDump::differences(
            TestStateDump::widgetState(latePage, shownOnly).lines,
            TestStateDump::widgetState(earlyPage, shownOnly).lines);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        QCOMPARE(shown(latePage), shown(earlyPage));

        // Preset 6 saved on either page lands in the selected processor's function's folder;
        // one that has not answered an inquiry has nothing to save, and nothing is saved.
        if (menu != kPresetMenu || !secondProcessor)
            return;
        const bool answered = road != QLatin1String("second processor selected before it answered");
        const QString saved = QStringLiteral("R9555/project/Show/%1/6.dat");
        const QString own = saved.arg(ownFunction ? 4 : 8);
        const QString wrong = saved.arg(ownFunction ? 8 : 4);
        for (QWidget *page : {earlyPage, latePage}) {
            qobject_cast<KAV_PresetDlg *>(page)->On_SigOperate(5, 0);
            if (!answered) {
                QVERIFY2(!QFile::exists(folder.filePath(own)), qPrintable(own));
                QVERIFY2(!QFile::exists(folder.filePath(wrong)), qPrintable(wrong));
                continue;
            }
            QVERIFY2(QFile::exists(folder.filePath(own)), qPrintable(own));
            QVERIFY2(!QFile::exists(folder.filePath(wrong)), qPrintable(wrong));
            QVERIFY(QFile::remove(folder.filePath(own)));
        }
    }

    void presetSavedBeforeProjectWasShownLandsInTheCurrentProject_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("current");
        QTest::newRow("the project in the folder") << "Show" << "Show";
        QTest::newRow("none yet: one of today")
            << QString() << QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    }

    void presetSavedBeforeProjectWasShownLandsInTheCurrentProject()
    {
        QFETCH(QString, existing);
        QFETCH(QString, current);
        TempProgramFolder folder;
        if (!existing.isEmpty())
            QVERIFY(folder.write(QStringLiteral("R9555/project/%1.dat").arg(existing), QByteArray()));
        fakemodel::r9555::Device device;
        Rig rig;
        rig.found(kIp, 1);
        rig.select(kIp);
        rig.inquiry(kIp, device);
        QCOMPARE(rig.r9555()->ProjectSession().CurrentProject(), current);

        rig.r9555()->On_SwitchMenu(4);
        auto *presets = qobject_cast<KAV_PresetDlg *>(rig.r9555()->Page(4));
        QVERIFY(presets);
        presets->On_SigOperate(2, 0);
        QVERIFY(!rig.r9555()->Page(0));
        QVERIFY2(QFile::exists(folder.filePath(QStringLiteral("R9555/project/%1/8/3.dat").arg(current))),
                 qPrintable(current));
    }
};

QTEST_MAIN(TestR9555LateView)
#include "tst_r9555lateview.moc"
