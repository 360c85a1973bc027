// The LED_256 plug-in's shell: which announcements its factories and its model take, the five
// input cells shown at discovery, replies kept to the device that sent them, where its view
// hands each refresh, its menus (three never offered, INPUT and LAYER sharing the input list)
// and its language.
#include <QtTest>

#include <QLabel>
#include <QPushButton>

#include <memory>

#include "led256classes.h"
#include "led256info.h"
#include "led_256_mdata.h"
#include "ledapprig.h"
#include "ledstatedump.h"
#include "pages/kav_inputsrcdlg.h"
#include "inputsrccomponent.h"
#include "ledcommands.h"
#include "pages/kav_layerdlg.h"
#include "pages/layercfgdlg.h"
#include "pages/layersetdlg.h"
#include "shots.h"
#include "translatorholder.h"

using namespace LedCode;
using ledtest::kIpA;
using ledtest::kIpB;
using ledtest::Reply;
using ledtest::Rig;

namespace {

using Named = ledtest::NamedClasses<LED_256_Model, LED_256_ViewModel, LED_256View>;

// The plug-in as its application builds it: the view made for (10, 30).
constexpr Named kPlugin{10, 30};

const QString kTranslation = QStringLiteral("LED_256");

KAV_InputSrcDlg *InputList(Rig &rig)
{
    return rig.view->GetWidget()->findChild<KAV_InputSrcDlg *>();
}

KAV_LayerDlg *LayerPage(Rig &rig)
{
    return rig.view->GetWidget()->findChild<KAV_LayerDlg *>();
}

// The input cells the model passed on to the view, as "index name signal".
struct CellRecorder {
    QStringList cells;
    void watch(LedModel *model)
    {
        QObject::connect(model, &LedModel::SigFreshViewData, model,
                         [this](unsigned int t, unsigned int s, void *d) {
                             if (t != FreshInput || s != FreshInputSource)
                                 return;
                             const auto *c = static_cast<const InputSrcInfo_ST *>(d);
                             cells << QStringLiteral("%1 %2 %3%4").arg(c->inputIndex).arg(c->name)
                                          .arg(c->signal).arg(c->icon.isEmpty() ? "" : " icon");
                         });
    }
};

const QStringList kFiveCells{"0 DVI-1 0 icon", "1 HDMI-1 0 icon", "2 VGA 0", "3 CVBS 0", "4 USB 0"};

} // namespace

class TestLed256Shell : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { TranslatorHolder::Of(kTranslation).Release(); }

    // The three factories, the view's IsMatch and the model take ids 30 and 31 of type 10,
    // nothing else (29 is an LED_285 id).
    void factoriesAndModel_data()
    {
        QTest::addColumn<unsigned int>("type");
        QTest::addColumn<unsigned int>("id");
        QTest::addColumn<QString>("name");   // empty: refused everywhere
        QTest::addColumn<QString>("tag");
        QTest::newRow("30") << 10u << 30u << "LED-G256" << "LEDPanel_G256";
        QTest::newRow("31") << 10u << 31u << "LED-G257" << "LEDPanel_G257";
        QTest::newRow("29, an LED_285") << 10u << 29u << "" << "";
        QTest::newRow("32") << 10u << 32u << "" << "";
        QTest::newRow("23, an LED_281") << 10u << 23u << "" << "";
        QTest::newRow("0") << 10u << 0u << "" << "LEDPanel_UNKNOWN";
        QTest::newRow("2/30, another type") << 2u << 30u << "" << "";
    }

    void factoriesAndModel()
    {
        QFETCH(unsigned int, type);
        QFETCH(unsigned int, id);
        QFETCH(QString, name);
        QFETCH(QString, tag);
        const bool served = !name.isEmpty();
        QWidget parent;
        std::unique_ptr<Model> model(LED_256ModelCreateFactory().Create(type, id));
        std::unique_ptr<ViewModel> viewModel(LED_256ViewModelFactory().Create(type, id));
        std::unique_ptr<CustomView> view(LED_256ViewCreateFactor().Create(type, id, &parent));
        QCOMPARE(model != nullptr, served);
        QCOMPARE(viewModel != nullptr, served);
        QCOMPARE(view != nullptr, served);
        if (served) {
            QVERIFY(model->inherits("LED_256_Model"));
            QVERIFY(viewModel->inherits("LED_256_ViewModel"));
            QVERIFY(view->inherits("LED_256View"));
            parent.show();
            QVERIFY(static_cast<LedView *>(view.get())->MenuBar()->inherits("Led_256TitleBar"));
        }
        LED_256View plain(10, 30, &parent);
        QCOMPARE(plain.IsMatch(type, id), served);
        if (type == 10)
            QCOMPARE(Led256::Info().ModelTag(id), tag);

        Rig rig(kPlugin);
        QSignalSpy titles(rig.model.get(), &LedModel::SigSelectMachineTitle);
        rig.found(kIpA, 1, type, id);
        QCOMPARE(rig.model->Machines().size(), served ? 1 : 0);
        if (!served)
            return;
        QVERIFY(dynamic_cast<LED_256_MData *>(rig.model->Machines().first()));
        rig.select(kIpA);
        QCOMPARE(titles.size(), 1);
        QCOMPARE(titles.first().first().toString(), name);
    }

    // Discovery of a device shows its five cells at once, named, without a signal, whether or
    // not the operator selected a device before; a device found while another one is selected
    // stays quiet. The same MAC at a new address keeps its one record.
    void discoveryShowsTheFiveCells()
    {
        Rig rig(kPlugin);
        CellRecorder shown;
        shown.watch(rig.model.get());
        rig.found(kIpA, 1, 10, 30);
        QCOMPARE(shown.cells, kFiveCells);
        QCOMPARE(rig.given(QStringLiteral("KAV_InputSrcDlg")),
                 (QStringList{"3,3", "3,3", "3,3", "3,3", "3,3"}));

        shown.cells.clear();
        rig.found(kIpB, 1, 10, 30);
        QCOMPARE(rig.model->Machines().size(), 1);
        QVERIFY(rig.model->Machines().first()->IsSameIp(kIpB));
        QVERIFY(shown.cells.isEmpty());

        rig.select(kIpB);
        rig.found(kIpA, 2, 10, 31);
        QCOMPARE(rig.model->Machines().size(), 2);
        QVERIFY(shown.cells.isEmpty());

        // A new search forgets both; the next discovery starts over with nothing selected.
        rig.model->On_SigSearchMachine();
        QCOMPARE(rig.model->Machines().size(), 0);
        rig.reply(kIpB, RepBrightness, Reply({{0, 5}}));
        rig.found(kIpA, 2, 10, 31);
        QCOMPARE(shown.cells, kFiveCells);
    }

    // Replies reach the device of the address they came from only: another processor's
    // report changes no LED_256 state, whether or not a device is selected.
    void repliesKeepToTheirDevice_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::newRow("none selected") << false;
        QTest::newRow("selected") << true;
    }

    void repliesKeepToTheirDevice()
    {
        QFETCH(bool, selected);
        Rig rig(kPlugin);
        rig.found(kIpA, 1, 10, 30);
        if (selected)
            rig.select(kIpA);
        const QByteArray report = Reply({{0, 1}, {1, 1}, {2, 0x80}, {3, 0x07}, {4, 0x38}, {5, 0x04}});
        const QStringList before = LedStateDump::dumpState(rig.record(0)->state());
        rig.reply(kIpB, RepInputSignal, report);
        rig.reply(kIpB, RepBrightness, Reply({{0, 77}}));
        QCOMPARE(LedStateDump::dumpState(rig.record(0)->state()), before);
        rig.reply(kIpA, RepInputSignal, report);
        QCOMPARE(rig.record(0)->state().inputs[1].Hact, WORD(1920));
    }

    // The refreshes of a device, to the pages that show them, in order.
    void refreshTable_data()
    {
        QTest::addColumn<unsigned int>("type");
        QTest::addColumn<unsigned int>("sub");
        QTest::addColumn<QStringList>("pages");
        const QStringList none;
        const QString layer = QStringLiteral("KAV_LayerDlg");
        const QString inputs = QStringLiteral("KAV_InputSrcDlg");
        QTest::newRow("0,1") << 0u << 1u << QStringList{layer, inputs};
        QTest::newRow("0,2") << 0u << 2u << QStringList{"KAV_PicSetDlg", inputs};
        QTest::newRow("0,6") << 0u << 6u << QStringList{layer, inputs};
        QTest::newRow("0,21: the input switched to") << 0u << 21u << QStringList{inputs};
        QTest::newRow("0,3") << 0u << 3u << none;
        QTest::newRow("0,0") << 0u << 0u << none;
        QTest::newRow("1") << 1u << 0u << QStringList{"KAV_PresetDlg"};
        QTest::newRow("2") << 2u << 0u << QStringList{layer};
        QTest::newRow("3,0") << 3u << 0u << QStringList{inputs, layer};
        QTest::newRow("3,3") << 3u << 3u << QStringList{inputs, layer};
        QTest::newRow("3,6") << 3u << 6u << QStringList{inputs, layer};
        QTest::newRow("4,5") << 4u << 5u << QStringList{"KAV_SubtitleForm"};
        QTest::newRow("5") << 5u << 0u << QStringList{"kav_miscDlg"};
        QTest::newRow("6") << 6u << 0u << QStringList{"kav_miscDlg"};
        QTest::newRow("7") << 7u << 0u << QStringList{layer};
        QTest::newRow("8: only the view tells of a selection") << 8u << 0u << none;
        QTest::newRow("9") << 9u << 0u << QStringList{"kav_miscDlg"};
        for (unsigned int t : {10u, 11u, 12u, 13u, 14u, 16u, 18u, 19u, 20u})
            QTest::newRow(qPrintable(QString::number(t))) << t << 0u << none;
        QTest::newRow("15,7") << 15u << 7u << QStringList{"KAV_PresetDlg", "pojectform"};
        QTest::newRow("15,16") << 15u << 16u << QStringList{"KAV_PresetDlg", "pojectform"};
        QTest::newRow("17,18: a message") << 17u << 18u << QStringList{"pojectform"};
        QTest::newRow("17,19: progress") << 17u << 19u << QStringList{"pojectform"};
    }

    void refreshTable()
    {
        QFETCH(unsigned int, type);
        QFETCH(unsigned int, sub);
        QFETCH(QStringList, pages);
        Rig rig(kPlugin);
        QCOMPARE(rig.pagesReachedBy(type, sub), pages);
    }

    void deviceMessagesReachTheProjectPage()
    {
        QVERIFY(Led256::Info().MessagesReachProjectPage());
    }

    // The selection reaches the pages in order; PICTURE, SAVE/LOAD and SUBTITLE are never
    // offered, the other four are, and the title names the device.
    void selectionAndMenus()
    {
        Rig rig(kPlugin);
        rig.openEveryPage();
        rig.found(kIpA, 1, 10, 31);
        rig.pages.clear();
        rig.select(kIpA);
        QCOMPARE(rig.pageOrder(), (QStringList{"KAV_LayerDlg", "KAV_InputSrcDlg", "KAV_PresetDlg",
                                               "kav_miscDlg", "pojectform"}));
        for (const ledtest::PageEntry &e : rig.pages)
            QCOMPARE(e.digest, QStringLiteral("8,0 id 31"));
        LedTitleBar *bar = rig.view->MenuBar();
        QCOMPARE(bar->TitleBox()->findChild<QLabel *>(QStringLiteral("TitleName"))->text(),
                 QStringLiteral("LED-G257"));
        QVERIFY(!bar->Badge3D());
        for (int menu = 0; menu < LedTitleBar::kMenuCount; ++menu) {
            const bool offered = menu == 0 || menu == 2 || menu == 3 || menu == 6;
            QCOMPARE(bar->MenuButton(menu)->isHidden(), !offered);
            QVERIFY(bar->MenuButton(menu)->isEnabled());
        }
        QVERIFY(bar->MenuButton(2)->isChecked());
    }

    // INPUT widens the input list into a grid and hides the layer page; LAYER brings back the
    // 220-pixel list beside it, on the same page.
    void inputThenLayerMenu()
    {
        Rig rig(kPlugin);
        QWidget *root = rig.view->GetWidget();
        root->resize(1280, 720);
        root->window()->show();
        KAV_InputSrcDlg *list = InputList(rig);
        QWidget *splitter = rig.view->Page(LedView::kStartPage);
        QCOMPARE(list->parentWidget(), splitter);

        rig.view->MenuBar()->MenuButton(3)->click();
        QCoreApplication::processEvents();
        QCOMPARE(list->DisplayMode(), 0);
        QVERIFY(LayerPage(rig)->isHidden());
        QVERIFY2(list->width() >= splitter->width() - 1, qPrintable(QString::number(list->width())));

        rig.view->MenuBar()->MenuButton(2)->click();
        QCoreApplication::processEvents();
        QCOMPARE(list->DisplayMode(), 1);
        QCOMPARE(list->width(), LedView::kInputListWidth);
        QVERIFY(LayerPage(rig)->isVisible());
        QVERIFY(LayerPage(rig)->width() >= splitter->width() - LedView::kInputListWidth - 1);
        QVERIFY(splitter->isVisible());
    }

    // Back from INPUT, LAYER selects again the input the device last named for the layer (kept
    // by the layer page's configuration section), not the one chosen on the INPUT page, and
    // asks the device about it.
    void layerMenuReselectsTheLayersInput()
    {
        Rig rig(kPlugin);
        rig.found(kIpA, 1, 10, 30);
        rig.select(kIpA);
        KAV_InputSrcDlg *list = InputList(rig);
        QStringList asked;
        QObject::connect(rig.view.get(), &LedView::SigFreshUI, rig.view.get(),
                         [&](unsigned int t, unsigned int s, void *d) {
                             if (t == ReqInput && s == ReqInputQuery && d)
                                 asked << QString::number(*static_cast<int *>(d));
                         });
        // The device reports its signal on HDMI-1: the layer shows input 1.
        rig.reply(kIpA, RepInputSignal, QByteArray::fromHex("0101" "8007" "3804" "7017")
                                           .leftJustified(32, '\0'));
        QVERIFY(list->Tile(1)->IsSelected());
        QCOMPARE(LayerPage(rig)->GetLayerSetDlg()->GetLayerCfgDlg()->InputIndex(), 1);

        rig.view->MenuBar()->MenuButton(3)->click();
        list->On_SigClickInputSrcEvent(3);
        QVERIFY(list->Tile(3)->IsSelected());
        asked.clear();
        rig.view->MenuBar()->MenuButton(2)->click();
        QCOMPARE(asked, QStringList{QStringLiteral("1")});
        QVERIFY(list->Tile(1)->IsSelected());
        QVERIFY(!list->Tile(3)->IsSelected());
    }

    // The layer page's test pattern never reaches the device.
    void layerTestPatternIsNotWired()
    {
        Rig rig(kPlugin);
        rig.found(kIpA, 1, 10, 30);
        rig.select(kIpA);
        rig.sent.clear();
        TestPattern_ST pattern;
        pattern.pattern = 3;
        emit LayerPage(rig)->SigFreshUI(ReqTestPattern, 0, &pattern);
        QCOMPARE(rig.sent.count(), 0);
    }

    // Pictures of the page after discovery and selection, on LAYER and on INPUT, for a person
    // to look at.
    void pictures()
    {
        KAV_SHOT_DIR_OR_SKIP(dir);
        Rig rig(kPlugin);
        QWidget *page = rig.view->GetWidget();
        page->resize(1280, 720);
        page->window()->show();
        rig.found(kIpA, 1, 10, 30);
        rig.select(kIpA);
        QCoreApplication::processEvents();
        QVERIFY(page->grab().save(dir + QStringLiteral("/led256_layer.png")));
        rig.view->MenuBar()->MenuButton(3)->click();
        QCoreApplication::processEvents();
        QVERIFY(page->grab().save(dir + QStringLiteral("/led256_input.png")));
    }

    void language_data()
    {
        QTest::addColumn<int>("lanType");
        QTest::addColumn<QString>("layerText");
        QTest::newRow("English") << 0 << QStringLiteral("LAYER");
        QTest::newRow("Chinese") << 1 << QString::fromUtf8("图层");
        QTest::newRow("traditional Chinese") << 2 << QString::fromUtf8("圖層");
    }

    void language()
    {
        QFETCH(int, lanType);
        QFETCH(QString, layerText);
        Rig rig(kPlugin);
        QVERIFY(rig.installLanguageFiles(kTranslation, QStringLiteral(KAV_TEST_QM_DIR)));
        rig.view->SetLanguage(lanType);
        QCoreApplication::processEvents();
        QCOMPARE(rig.announced, QVector<int>{lanType});
        QCOMPARE(TranslatorHolder::Of(kTranslation).Language(), lanType);
        QCOMPARE(rig.view->MenuBar()->MenuButton(2)->text(), layerText);
    }
};

QTEST_MAIN(TestLed256Shell)
#include "tst_led256shell.moc"
