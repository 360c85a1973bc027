// The LED_285 shell built as LED_335plus_B, with stand-in pages: which announced devices get a
// record, the ids its factories take, SUBTITLE hidden while a device of id 25 or 32 is selected
// and shown again for any other, the folder tag of each model (presets of id 38 under its own),
// a whole-state push reaching the four-layer pages, and the LED_285 translation.
#include <QtTest>

#include <QLabel>
#include <QPushButton>

#include "led285classes.h"
#include "led285info.h"
#include "led_285_mdata.h"
#include "ledapprig.h"
#include "pages/kav_layerdlg.h"
#include "pages/layeroperateform.h"
#include "translatorholder.h"

using namespace LedCode;
using ledtest::kIpA;
using ledtest::kIpB;
using ledtest::Rig;

namespace {

using Named = ledtest::NamedClasses<LED_285_Model, LED_285_ViewModel, LED_285View>;

// The plug-in as its application builds it: the view made for (10, 25).
constexpr Named kPlugin{10, 25};

const QString kTranslation = QStringLiteral("LED_285");

} // namespace

class TestLed335plusBShell : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { TranslatorHolder::Of(kTranslation).Release(); }

    void descriptor()
    {
        QCOMPARE(Led285::Info().name, QStringLiteral("LED_335plus_B"));
        QCOMPARE(Led285::Info().defaultId, 25u);
        QCOMPARE(Led285::Info().translationBase, kTranslation);
    }

    void recordsOfItsIds_data()
    {
        QTest::addColumn<unsigned int>("type");
        QTest::addColumn<unsigned int>("id");
        QTest::addColumn<QString>("name");      // empty: no record
        QTest::newRow("25") << 10u << 25u << "LED-G335PS_B";
        QTest::newRow("32") << 10u << 32u << "LED-PN75";
        QTest::newRow("38") << 10u << 38u << "LED-G057";
        for (unsigned int id : {19u, 20u, 21u, 22u, 29u})
            QTest::addRow("%u: accepted, no record", id) << 10u << id << "";
        for (unsigned int id : {23u, 36u, 37u})
            QTest::addRow("%u", id) << 10u << id << "";
        QTest::newRow("25 of another type") << 2u << 25u << "";
    }

    void recordsOfItsIds()
    {
        QFETCH(unsigned int, type);
        QFETCH(unsigned int, id);
        QFETCH(QString, name);
        Rig rig(kPlugin);
        rig.found(kIpA, 1, type, id);
        QCOMPARE(rig.model->Machines().size(), name.isEmpty() ? 0 : 1);
        if (name.isEmpty())
            return;
        QCOMPARE(rig.record(0)->GetName(), name);
        QCOMPARE(&rig.record(0)->profile(), &Led::Led335plusBProfile());
        QVERIFY(dynamic_cast<LED_285_MData *>(rig.record(0)));
    }

    void knownMacMovesToTheNewIp()
    {
        Rig rig(kPlugin);
        rig.found(kIpA, 1, 10, 25);
        rig.found(kIpB, 1, 10, 25);
        QCOMPARE(rig.model->Machines().size(), 1);
        QCOMPARE(rig.record(0)->GetIp(), kIpB);
        QCOMPARE(rig.record(0)->analyzer()->ip(), kIpB);
    }

    void factoriesAcceptTheirIds()
    {
        const QVector<unsigned int> ids{19, 20, 21, 22, 25, 29, 32, 38};
        for (unsigned int id : ids + QVector<unsigned int>{0, 18, 23, 36, 37}) {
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
                QVERIFY(view->IsMatch(10, 38));
                QVERIFY(!view->IsMatch(10, 36));
                QVERIFY(!view->IsMatch(2, 25));
            }
        }
    }

    void selection_data()
    {
        QTest::addColumn<unsigned int>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("subtitleShown");
        QTest::newRow("25") << 25u << "LED-G335PS_B" << "LED-G335PS_B" << false;
        QTest::newRow("32") << 32u << "LED-PN75" << "LED-PN75" << false;
        QTest::newRow("38") << 38u << "LED-G057" << "LEDPanel_G057" << true;
    }

    // The pages hear of the selection in order, the title bar names the device, SUBTITLE is
    // hidden for ids 25 and 32, and the device side's file requests go to the model's folder.
    void selection()
    {
        QFETCH(unsigned int, id);
        QFETCH(QString, title);
        QFETCH(QString, tag);
        QFETCH(bool, subtitleShown);
        Rig rig(kPlugin);
        rig.openEveryPage();
        rig.found(kIpA, 1, 10, id);
        rig.pages.clear();
        rig.select(kIpA);
        QCOMPARE(rig.pageOrder(), (QStringList{"KAV_LayerDlg", "KAV_InputSrcDlg", "KAV_PresetDlg",
                                               "kav_miscDlg", "pojectform"}));
        LedTitleBar *bar = rig.view->MenuBar();
        QVERIFY(bar->inherits("Led_285TitleBar"));
        QCOMPARE(!bar->MenuButton(LedTitleBar::kSubtitleMenu)->isHidden(), subtitleShown);
        QVERIFY(!bar->findChild<QLabel *>(QStringLiteral("Badge3D")));
        QCOMPARE(bar->TitleBox()->findChild<QLabel *>(QStringLiteral("TitleName"))->text(), title);
        QCOMPARE(rig.view->ProjectSession().ModelTag(), tag);
        ProjectInfo asked;
        rig.view->On_SigFreshViewData(FreshProject, FreshProjectAsk, &asked);
        QCOMPARE(asked.folder, tag);
    }

    // SUBTITLE comes back when a device of another id is selected after one of id 25.
    void subtitleShownAgain()
    {
        Rig rig(kPlugin);
        rig.found(kIpA, 1, 10, 25);
        rig.found(kIpB, 2, 10, 38);
        QPushButton *subtitle = rig.view->MenuBar()->MenuButton(LedTitleBar::kSubtitleMenu);
        rig.select(kIpA);
        QVERIFY(subtitle->isHidden());
        rig.select(kIpB);
        QVERIFY(!subtitle->isHidden());
        QVERIFY(subtitle->isEnabled());
    }

    // A preset saved on a device of id 38 lands in the folder of its tag.
    void presetsOfId38UnderItsTag()
    {
        Rig rig(kPlugin);
        rig.openEveryPage();
        rig.found(kIpA, 1, 10, 38);
        rig.select(kIpA);
        ProjectInfo current;
        rig.view->On_SigFreshViewData(FreshProject, FreshProjectAsk, &current);
        QVERIFY(!current.name.isEmpty());
        PresetOp_ST save{2, PresetOp_ST::Save};
        rig.view->On_SigFreshUI(ReqPreset, 0, &save);
        const QString file = QStringLiteral("LEDPanel_G057/project/%1/preset/3.dat").arg(current.name);
        QCOMPARE(rig.program.read(file).size(), 802);
        QCOMPARE(int(rig.sent.last().command), int(CmdPreset));
    }

    // A whole state pushed to the pages reaches the four layers of the layer and picture pages.
    void pushReachesFourLayers()
    {
        Rig rig(kPlugin);
        rig.openEveryPage();
        rig.found(kIpA, 1, 10, 38);
        rig.select(kIpA);
        rig.pages.clear();
        LED_MData *record = rig.record(0);
        // Open layers: a push that closed the selected one would have the layer page ask about
        // the next one in between.
        for (int i = 0; i < 4; ++i)
            record->state().layers[i].OnOff = 1;
        record->state().layers[3].Hs = 321;
        record->analyzer()->RefreshAllUI(record->state());
        QStringList layers;
        for (const QString &d : rig.given(QStringLiteral("KAV_LayerDlg"))) {
            if (d.startsWith(QStringLiteral("0,1 ")))
                layers << d.section(QLatin1Char(' '), 0, 4);
        }
        QCOMPARE(layers, (QStringList{"0,1 layer 0 at 0", "0,1 layer 1 at 0", "0,1 layer 2 at 0",
                                      "0,1 layer 3 at 321"}));
        QCOMPARE(rig.given(QStringLiteral("KAV_PicSetDlg")).size(), 4);
        QCOMPARE(rig.given(QStringLiteral("kav_miscDlg")).filter(QStringLiteral("6,0")).size(), 1);
    }

    // The layer page has a button for each of the four layers.
    void pagesTakeTheDescriptorsCounts()
    {
        Rig rig(kPlugin);
        rig.openEveryPage();
        auto *layerPage = rig.view->GetWidget()->findChild<KAV_LayerDlg *>();
        QVERIFY(layerPage);
        QCOMPARE(layerPage->GetLayerOperateForm()->LayerButtonCount(), 4);
    }

    // The view loads the LED_285 translation files.
    void languageLoadsTheLed285Files()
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

QTEST_MAIN(TestLed335plusBShell)
#include "tst_led335plusbshell.moc"
