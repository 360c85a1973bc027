// The LED_285 shell with stand-in pages: which announced devices get a record and with which
// profile, the refresh table, the selection news with SUBTITLE always usable, the folder tag
// of each model, a whole-state push reaching the six-layer pages, the layer page's test
// pattern left unwired, and its language.
#include <QtTest>

#include <QLabel>
#include <QPushButton>

#include "led285classes.h"
#include "led285info.h"
#include "led_285_mdata.h"
#include "ledapprig.h"
#include "pages/imagecrop.h"
#include "pages/kav_inputsetdlg.h"
#include "pages/kav_inputsrcdlg.h"
#include "pages/kav_layerdlg.h"
#include "pages/layeroperateform.h"
#include "translatorholder.h"

using namespace LedCode;
using ledtest::kIpA;
using ledtest::kIpB;
using ledtest::Rig;

namespace {

using Named = ledtest::NamedClasses<LED_285_Model, LED_285_ViewModel, LED_285View>;

// The plug-in as its application builds it: the view made for (10, 21).
constexpr Named kPlugin{10, 21};

const QString kTranslation = QStringLiteral("LED_285");

} // namespace

class TestLed285Shell : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { TranslatorHolder::Of(kTranslation).Release(); }

    void recordsOfItsIds_data()
    {
        QTest::addColumn<unsigned int>("type");
        QTest::addColumn<unsigned int>("id");
        QTest::addColumn<QString>("name");      // empty: no record
        QTest::addColumn<QString>("profile");
        QTest::newRow("19") << 10u << 19u << "LED-G251" << "LED_285 (2048)";
        QTest::newRow("20") << 10u << 20u << "LED-G252" << "LED_285 (2048)";
        QTest::newRow("21") << 10u << 21u << "LED-G285" << "LED_285 (2048)";
        QTest::newRow("29") << 10u << 29u << "LED-GX85" << "LED_285";
        QTest::newRow("36") << 10u << 36u << "LED-G056" << "LED_285";
        QTest::newRow("37") << 10u << 37u << "LED-G059" << "LED_285";
        QTest::newRow("22: accepted, no record") << 10u << 22u << "" << "";
        QTest::newRow("23") << 10u << 23u << "" << "";
        QTest::newRow("32") << 10u << 32u << "" << "";
        QTest::newRow("21 of another type") << 2u << 21u << "" << "";
    }

    void recordsOfItsIds()
    {
        QFETCH(unsigned int, type);
        QFETCH(unsigned int, id);
        QFETCH(QString, name);
        QFETCH(QString, profile);
        Rig rig(kPlugin);
        rig.found(kIpA, 1, type, id);
        QCOMPARE(rig.model->Machines().size(), name.isEmpty() ? 0 : 1);
        if (name.isEmpty())
            return;
        QCOMPARE(rig.record(0)->GetName(), name);
        QCOMPARE(rig.record(0)->profile().name, profile);
        QVERIFY(dynamic_cast<LED_285_MData *>(rig.record(0)));
    }

    void knownMacMovesToTheNewIp()
    {
        Rig rig(kPlugin);
        rig.found(kIpA, 1, 10, 21);
        rig.found(kIpB, 1, 10, 21);
        QCOMPARE(rig.model->Machines().size(), 1);
        QCOMPARE(rig.record(0)->GetIp(), kIpB);
        QCOMPARE(rig.record(0)->analyzer()->ip(), kIpB);
    }

    void factoriesAcceptTheirIds()
    {
        const QVector<unsigned int> ids{19, 20, 21, 22, 29, 36, 37};
        for (unsigned int id : ids + QVector<unsigned int>{0, 18, 23, 25, 32, 38}) {
            const bool accepted = ids.contains(id);
            LED_285ViewCreateFactor views;
            LED_285ViewModelFactory viewModels;
            LED_285ModelCreateFactory models;
            QWidget parent;
            std::unique_ptr<CustomView> view(views.Create(10, id, &parent));
            std::unique_ptr<ViewModel> viewModel(viewModels.Create(10, id));
            std::unique_ptr<Model> model(models.Create(10, id));
            QCOMPARE(view != nullptr, accepted);
            QCOMPARE(viewModel != nullptr, accepted);
            QCOMPARE(model != nullptr, accepted);
            if (view) {
                QVERIFY(view->inherits("LED_285View"));
                QVERIFY(view->IsMatch(10, 22));
                QVERIFY(!view->IsMatch(10, 23));
                QVERIFY(!view->IsMatch(2, 21));
            }
        }
    }

    // The lines every LED page set shares are the LED core's (Led::PageRoutes); these are the
    // ones that tell this plug-in apart: messages and progress under Type 17, no 3D, nothing
    // under Type 19, and the selection only from the view.
    void refreshTable_data()
    {
        QTest::addColumn<unsigned int>("type");
        QTest::addColumn<unsigned int>("sub");
        QTest::addColumn<QStringList>("pages");
        const QStringList none;
        QTest::newRow("0,1") << 0u << 1u << QStringList{"KAV_LayerDlg", "KAV_InputSrcDlg"};
        QTest::newRow("15,7") << 15u << 7u << QStringList{"KAV_PresetDlg", "pojectform"};
        QTest::newRow("17,18: the message") << 17u << 18u << QStringList{"pojectform"};
        QTest::newRow("17,19: the progress") << 17u << 19u << QStringList{"pojectform"};
        QTest::newRow("8: only the view tells of a selection") << 8u << 0u << none;
        for (unsigned int t : {10u, 16u, 18u, 19u, 20u})
            QTest::newRow(qPrintable(QString::number(t))) << t << 0u << none;
    }

    void refreshTable()
    {
        QFETCH(unsigned int, type);
        QFETCH(unsigned int, sub);
        QFETCH(QStringList, pages);
        Rig rig(kPlugin);
        QCOMPARE(rig.pagesReachedBy(type, sub), pages);
    }

    void selection_data()
    {
        QTest::addColumn<unsigned int>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("tag");
        QTest::newRow("19") << 19u << "LED-G251" << "LEDPanel_G251";
        QTest::newRow("20") << 20u << "LED-G252" << "LEDPanel_G252";
        QTest::newRow("21") << 21u << "LED-G285" << "LEDPanel_G285";
        QTest::newRow("29") << 29u << "LED-GX85" << "LED-GX85";
        QTest::newRow("36") << 36u << "LED-G056" << "LED-G056";
        QTest::newRow("37") << 37u << "LED-G059" << "LED-G059";
    }

    // The pages hear of the selection in order, the title bar names the device, SUBTITLE
    // stays shown and usable, and the device side's file requests go to the model's folder.
    void selection()
    {
        QFETCH(unsigned int, id);
        QFETCH(QString, title);
        QFETCH(QString, tag);
        Rig rig(kPlugin);
        rig.openEveryPage();
        rig.found(kIpA, 1, 10, id);
        rig.pages.clear();
        rig.select(kIpA);
        QCOMPARE(rig.pageOrder(), (QStringList{"KAV_LayerDlg", "KAV_InputSrcDlg", "KAV_PresetDlg",
                                               "kav_miscDlg", "pojectform"}));
        QCOMPARE(rig.given(QStringLiteral("KAV_PresetDlg")),
                 QStringList{QStringLiteral("8,0 id %1").arg(id)});
        LedTitleBar *bar = rig.view->MenuBar();
        QVERIFY(bar->inherits("Led_285TitleBar"));
        QPushButton *subtitle = bar->MenuButton(LedTitleBar::kSubtitleMenu);
        QVERIFY(!subtitle->isHidden());
        QVERIFY(subtitle->isEnabled());
        QVERIFY(!bar->findChild<QLabel *>(QStringLiteral("Badge3D")));
        QCOMPARE(bar->TitleBox()->findChild<QLabel *>(QStringLiteral("TitleName"))->text(), title);
        QCOMPARE(rig.view->ProjectSession().ModelTag(), tag);
        ProjectInfo asked;
        rig.view->On_SigFreshViewData(FreshProject, FreshProjectAsk, &asked);
        QCOMPARE(asked.folder, tag);
    }

    // A whole state pushed to the pages reaches all six layers of the layer and picture pages.
    void pushReachesSixLayers()
    {
        Rig rig(kPlugin);
        rig.openEveryPage();
        rig.found(kIpA, 1, 10, 36);
        rig.select(kIpA);
        rig.pages.clear();
        LED_MData *record = rig.record(0);
        // Open layers: a push that closed the selected one would have the layer page ask about
        // the next one in between.
        for (int i = 0; i < 6; ++i)
            record->state().layers[i].OnOff = 1;
        record->state().layers[5].Hs = 321;
        record->analyzer()->RefreshAllUI(record->state());
        QStringList layers;
        for (const QString &d : rig.given(QStringLiteral("KAV_LayerDlg"))) {
            if (d.startsWith(QStringLiteral("0,1 ")))
                layers << d.section(QLatin1Char(' '), 0, 4);
        }
        QCOMPARE(layers, (QStringList{"0,1 layer 0 at 0", "0,1 layer 1 at 0", "0,1 layer 2 at 0",
                                      "0,1 layer 3 at 0", "0,1 layer 4 at 0", "0,1 layer 5 at 321"}));
        QCOMPARE(rig.given(QStringLiteral("KAV_PicSetDlg")).size(), 6);
        QCOMPARE(rig.sent.count(), 1);
        QCOMPARE(int(rig.sent.last().command), int(CmdPresetFlags));
    }

    // The layer page has a button for each of the six layers; the input list keeps nine tiles
    // beside it and its settings panel has no crop section.
    void pagesTakeTheDescriptorsCounts()
    {
        Rig rig(kPlugin);
        rig.openEveryPage();
        auto *layerPage = rig.view->GetWidget()->findChild<KAV_LayerDlg *>();
        QVERIFY(layerPage);
        QCOMPARE(layerPage->GetLayerOperateForm()->LayerButtonCount(), 6);
        auto *inputs = rig.view->GetWidget()->findChild<KAV_InputSrcDlg *>();
        QVERIFY(inputs);
        QCOMPARE(inputs->TileCount(), 9);
        auto *settings = rig.view->GetWidget()->findChild<KAV_InputSetDlg *>();
        QVERIFY(settings);
        QVERIFY(!settings->findChild<ImageCrop *>());
    }

    // The layer page's test pattern never reaches the device; a layer move from it does.
    void layerTestPatternIsNotWired()
    {
        Rig rig(kPlugin);
        rig.found(kIpA, 1, 10, 21);
        rig.select(kIpA);
        rig.sent.clear();
        auto *layerPage = rig.view->GetWidget()->findChild<KAV_LayerDlg *>();
        TestPattern_ST pattern;
        pattern.layer = 1;
        pattern.pattern = 9;
        emit layerPage->SigFreshUI(ReqTestPattern, 0, &pattern);
        QCOMPARE(rig.sent.count(), 0);
        LayerInfo_ST on;
        on.layerId = 5;
        on.OnOff = 1;
        emit layerPage->SigFreshUI(ReqLayer, ReqLayerOnOff, &on);
        QCOMPARE(rig.sent.withCommand(CmdLayerWindow).size(), 1);
    }

    // The view loads this plug-in's own translation files.
    void languageLoadsItsOwnFiles()
    {
        Rig rig(kPlugin);
        QVERIFY(rig.installLanguageFiles(kTranslation, QStringLiteral(KAV_TEST_QM_DIR)));
        rig.view->SetLanguage(2);
        QCoreApplication::processEvents();
        QCOMPARE(TranslatorHolder::Of(kTranslation).Language(), 2);
        QCOMPARE(rig.announced, QVector<int>{2});
        QCOMPARE(rig.view->MenuBar()->MenuButton(2)->text(), QString::fromUtf8("圖層"));
    }
};

QTEST_MAIN(TestLed285Shell)
#include "tst_led285shell.moc"
