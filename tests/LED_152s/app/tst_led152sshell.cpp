// The LED_152S plug-in's shell: which announcements its factories and its model take and which
// device record each gets, where its view hands the refreshes of the selected device, the
// selection news and the SUBTITLE button, the layer page's test-pattern form left unwired, and
// its language.
#include <QtTest>

#include <QLabel>
#include <QPushButton>

#include <memory>

#include "led152sclasses.h"
#include "led152sinfo.h"
#include "led_152s_mdata.h"
#include "led_g481_mdata.h"
#include "ledapprig.h"
#include "pages/kav_layerdlg.h"
#include "translatorholder.h"

using namespace LedCode;
using ledtest::kIpA;
using ledtest::kIpB;
using ledtest::Rig;

namespace {

using Named = ledtest::NamedClasses<LED_152_Model, LED_152s_ViewModel, LED_152sView>;

// The plug-in as its application builds it: the view made for (10, 6).
constexpr Named kPlugin{10, 6};

// Key under which TranslatorHolder keeps this plug-in's translation; cleanup releases it under the
// same key, so a language loaded by one row is not still loaded in the next.
const QString kTranslation = QStringLiteral("LED_152s");

// The kind of record a model holds: "LED_152s", "G481", or "other".
QString KindOf(MachineData *record)
{
    // The casts run in this order. A null record, or any MachineData of neither class, falls
    // through to "other", because dynamic_cast of a null pointer yields null.
    if (dynamic_cast<LED_152s_MData *>(record))
        return QStringLiteral("LED_152s");
    if (dynamic_cast<LED_G481_MData *>(record))
        return QStringLiteral("G481");
    return QStringLiteral("other");
}

// findChild searches the view's whole widget tree and returns the first match. It returns null
// when no layer page has been built, so callers must have a device announced and selected first.
KAV_LayerDlg *LayerPage(Rig &rig)
{
    return rig.view->GetWidget()->findChild<KAV_LayerDlg *>();
}

} // namespace

// Each slot builds its own Rig from kPlugin, so models, pages and sent commands start empty in
// every row. The translation holder is the one thing kept between tests, and cleanup resets it.
class TestLed152sShell : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls cleanup after every test function and after every data row. A translation
    // installed by language() is therefore released before the next row checks Language() or
    // Installed().
    void cleanup() { TranslatorHolder::Of(kTranslation).Release(); }

    // The three factories and the view's IsMatch take the same pairs; 8 and 9 are not among
    // them, 14 is.
    void factories_data()
    {
        QTest::addColumn<unsigned int>("type");
        QTest::addColumn<unsigned int>("id");
        QTest::addColumn<bool>("served");
        // The ids of type 10 that all three factories accept. Every id from 0 to 20 becomes a row
        // expecting membership in this list, so 10/8 expects null from each factory and 10/14
        // expects all three objects.
        const QVector<unsigned int> served{5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18};
        for (unsigned int id = 0; id <= 20; ++id)
            QTest::newRow(qPrintable(QStringLiteral("10/%1").arg(id))) << 10u << id << served.contains(id);
        // The rows outside type 10 show that matching depends on the type as well as the id. Type
        // 2 with id 15 and type 11 with id 6 are refused, though 15 and 6 are served under type
        // 10.
        QTest::newRow("10/23, an LED_281 id") << 10u << 23u << false;
        QTest::newRow("2/15, the R9555") << 2u << 15u << false;
        QTest::newRow("11/6") << 11u << 6u << false;
    }

    void factories()
    {
        QFETCH(unsigned int, type);
        QFETCH(unsigned int, id);
        QFETCH(bool, served);
        QWidget parent;
        // Each factory hands back an owning pointer or null, and unique_ptr deletes whichever was
        // made.
        std::unique_ptr<Model> model(LED_152sModelCreateFactory().Create(type, id));
        std::unique_ptr<ViewModel> viewModel(LED_152sViewModelFactory().Create(type, id));
        // view is declared after parent, so it is destroyed first and removes itself from parent
        // before parent's destructor runs; the widget is never deleted twice.
        std::unique_ptr<CustomView> view(LED_152sViewCreateFactor().Create(type, id, &parent));
        QCOMPARE(model != nullptr, served);
        QCOMPARE(viewModel != nullptr, served);
        QCOMPARE(view != nullptr, served);
        if (served) {
            // inherits compares QObject class names up the hierarchy, so these pass for the named
            // class or any subclass of it.
            QVERIFY(model->inherits("LED_152_Model"));
            QVERIFY(viewModel->inherits("LED_152s_ViewModel"));
            QVERIFY(view->inherits("LED_152sView"));
            // Built by the factory: its title bar and start page are there once it is shown.
            parent.show();
            QVERIFY(static_cast<LedView *>(view.get())->MenuBar());
            QVERIFY(static_cast<LedView *>(view.get())->Page(LedView::kStartPage));
        }
        // A view built directly with the plug-in's own pair is asked about every row, served or
        // not. IsMatch must therefore agree with the factories on refusals as well.
        LED_152sView plain(10, 6, &parent);
        QCOMPARE(plain.IsMatch(type, id), served);
    }

    // Which record an announcement makes, and the name the selection shows for it.
    void addMachine_data()
    {
        QTest::addColumn<unsigned int>("type");
        QTest::addColumn<unsigned int>("id");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        // A null string marks "no record". addMachine tests it with isEmpty, which is also true
        // for the empty names in other rows, but only kind is tested that way.
        const QString none;
        const QString s152 = QStringLiteral("LED_152s");
        const QString g481 = QStringLiteral("G481");
        QTest::newRow("5") << 10u << 5u << s152 << "LED-G151";
        QTest::newRow("6") << 10u << 6u << s152 << "LED-G152";
        QTest::newRow("7") << 10u << 7u << s152 << "LED-G185";
        // Ids 8 and 9 still get an LED_152s record that keeps the announced pair, but selecting it
        // emits an empty title.
        QTest::newRow("8: a record no factory takes") << 10u << 8u << s152 << "";
        QTest::newRow("9: a record no factory takes") << 10u << 9u << s152 << "";
        QTest::newRow("10") << 10u << 10u << s152 << "LED-G451";
        QTest::newRow("11") << 10u << 11u << s152 << "LED-G452";
        QTest::newRow("12") << 10u << 12u << s152 << "LED-G485";
        QTest::newRow("13") << 10u << 13u << g481 << "LED-G481";
        // Id 14 is the reverse case: the factories accept it, yet an announcement of it leaves the
        // model empty.
        QTest::newRow("14: factories, no record") << 10u << 14u << none << "";
        QTest::newRow("15") << 10u << 15u << s152 << "LED-335DPlus";
        QTest::newRow("16") << 10u << 16u << g481 << "LED-305HPlus";
        QTest::newRow("17") << 10u << 17u << g481 << "LED-GX81";
        QTest::newRow("18") << 10u << 18u << g481 << "LED-G486";
        QTest::newRow("4") << 10u << 4u << none << "";
        QTest::newRow("19") << 10u << 19u << none << "";
        QTest::newRow("23, an LED_281") << 10u << 23u << none << "";
        // The R9555 shares id 15; an LED record for it would send it LED commands.
        QTest::newRow("2/15, the R9555") << 2u << 15u << none << "";
    }

    void addMachine()
    {
        QFETCH(unsigned int, type);
        QFETCH(unsigned int, id);
        QFETCH(QString, kind);
        QFETCH(QString, name);
        Rig rig(kPlugin);
        // The spy is attached before the announcement. The count of one after select therefore
        // also shows that the announcement itself emits no title.
        QSignalSpy titles(rig.model.get(), &LedModel::SigSelectMachineTitle);
        // The second argument is the device's MAC byte, as in subtitleFollowsTheSelection. Every
        // row uses the same address and MAC.
        rig.found(kIpA, 1, type, id);
        if (kind.isEmpty()) {
            QVERIFY(rig.model->Machines().isEmpty());
            return;
        }
        QCOMPARE(rig.model->Machines().size(), 1);
        MachineData *record = rig.model->Machines().first();
        QCOMPARE(KindOf(record), kind);
        QVERIFY(record->IsSameIp(kIpA));
        unsigned int t = 0;
        unsigned int i = 0;
        // GetType fills both values by reference. The record keeps the announced pair unchanged,
        // including ids 8 and 9, which have no name.
        record->GetType(t, i);
        QCOMPARE(t, type);
        QCOMPARE(i, id);
        rig.select(kIpA);
        QCOMPARE(titles.size(), 1);
        // first() is the one emission; its first argument is the title.
        QCOMPARE(titles.first().first().toString(), name);
    }

    // A device announced again under a new address keeps its one record, whatever id the
    // second announcement carries.
    void knownMacMovesToTheNewIp_data()
    {
        QTest::addColumn<unsigned int>("firstId");
        QTest::addColumn<unsigned int>("secondId");
        QTest::addColumn<QString>("kind");
        // The kind is decided by the first id alone. "6, then 16" stays LED_152s although 16 alone
        // gives G481, and 14 or 99 on the second announcement neither drops nor replaces the
        // record.
        QTest::newRow("6, then 6") << 6u << 6u << "LED_152s";
        QTest::newRow("6, then 16") << 6u << 16u << "LED_152s";
        QTest::newRow("16, then 6") << 16u << 6u << "G481";
        QTest::newRow("6, then 14") << 6u << 14u << "LED_152s";
        QTest::newRow("13, then 99") << 13u << 99u << "G481";
    }

    void knownMacMovesToTheNewIp()
    {
        QFETCH(unsigned int, firstId);
        QFETCH(unsigned int, secondId);
        QFETCH(QString, kind);
        Rig rig(kPlugin);
        rig.found(kIpA, 1, 10, firstId);
        // Same MAC byte 1 with a new address: the model treats this as the known device moving,
        // not a second device.
        rig.found(kIpB, 1, 10, secondId);
        QCOMPARE(rig.model->Machines().size(), 1);
        MachineData *record = rig.model->Machines().first();
        QVERIFY(record->IsSameIp(kIpB));
        QVERIFY(!rig.model->HasMachine(kIpA));
        QCOMPARE(KindOf(record), kind);
        unsigned int t = 0;
        unsigned int i = 0;
        record->GetType(t, i);
        // The id also stays the first one; "6, then 16" still reports 6.
        QCOMPARE(i, firstId);
    }

    // The refreshes of the selected device, to the pages that show them, in order.
    void refreshTable_data()
    {
        QTest::addColumn<unsigned int>("type");
        QTest::addColumn<unsigned int>("sub");
        QTest::addColumn<QStringList>("pages");
        const QStringList none;
        // pagesReachedBy returns page class names in delivery order, and QCOMPARE checks that
        // order. For type 0 sub 1, the layer page comes before the input page.
        QTest::newRow("0,1") << 0u << 1u << QStringList{"KAV_LayerDlg", "KAV_InputSrcDlg"};
        QTest::newRow("0,2") << 0u << 2u << QStringList{"KAV_PicSetDlg"};
        QTest::newRow("0,6") << 0u << 6u << QStringList{"KAV_LayerDlg"};
        // Type 0 with sub 3 reaches no page, although subs 1, 2 and 6 of type 0 do.
        QTest::newRow("0,3") << 0u << 3u << none;
        QTest::newRow("1") << 1u << 0u << QStringList{"KAV_PresetDlg"};
        QTest::newRow("2") << 2u << 0u << QStringList{"KAV_LayerDlg"};
        QTest::newRow("3,3") << 3u << 3u << QStringList{"KAV_InputSrcDlg"};
        QTest::newRow("3,4") << 3u << 4u << QStringList{"KAV_InputSrcDlg"};
        QTest::newRow("4,5") << 4u << 5u << QStringList{"KAV_SubtitleForm"};
        QTest::newRow("5") << 5u << 0u << QStringList{"kav_miscDlg"};
        QTest::newRow("6") << 6u << 0u << QStringList{"kav_miscDlg"};
        QTest::newRow("7") << 7u << 0u << QStringList{"KAV_LayerDlg"};
        // A type 8 refresh sent through this path reaches nothing. selectionReachesPagesInOrder
        // shows the view delivering "8,0" itself on a selection.
        QTest::newRow("8: only the view tells of a selection") << 8u << 0u << none;
        QTest::newRow("9") << 9u << 0u << QStringList{"kav_miscDlg"};
        // None of these types reaches any page, whatever the sub.
        for (unsigned int t : {10u, 11u, 12u, 13u, 14u, 16u, 18u, 19u, 20u})
            QTest::newRow(qPrintable(QString::number(t))) << t << 0u << none;
        // Subs 7 and 16 of type 15 both reach the preset page, then the project page, named
        // "pojectform" as it stands.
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

    // A device's own messages reach the project page alone, never the misc page.
    void deviceMessagesReachTheProjectPage()
    {
        // The plug-in's info must report this routing flag; the rest checks that the routing
        // matches it.
        QVERIFY(Led152s::Info().MessagesReachProjectPage());
        Rig rig(kPlugin);
        // Every page is opened so each one exists to log what it is given. A page never opened
        // could not show that it received nothing.
        rig.openEveryPage();
        // Id 16 yields a G481 record, as in addMachine.
        rig.found(kIpA, 1, 10, 16);
        rig.select(kIpA);
        // The pages' logs are cleared after announcing and selecting, so only what UpdateData
        // sends is checked.
        rig.pages.clear();
        // The analyzer pushes its own state. The project page gets the 17,19 refresh, which
        // refreshTable routes to "pojectform" alone.
        rig.record(0)->analyzer()->UpdateData(rig.record(0)->state());
        QVERIFY(rig.given(QStringLiteral("pojectform")).contains(QStringLiteral("17,19")));
        QVERIFY(rig.given(QStringLiteral("kav_miscDlg")).isEmpty());
    }

    void selectionReachesPagesInOrder()
    {
        Rig rig(kPlugin);
        rig.openEveryPage();
        rig.found(kIpA, 1, 10, 16);
        // Logs are cleared after the announcement, so the order checked comes from the selection
        // only.
        rig.pages.clear();
        rig.select(kIpA);
        QCOMPARE(rig.pageOrder(), (QStringList{"KAV_LayerDlg", "KAV_InputSrcDlg", "KAV_PresetDlg",
                                               "kav_miscDlg", "pojectform"}));
        for (const ledtest::PageEntry &e : rig.pages)
            QCOMPARE(e.digest, QStringLiteral("8,0 id 16"));
        LedTitleBar *bar = rig.view->MenuBar();
        QVERIFY(bar->inherits("Led_152TitleBar"));
        QCOMPARE(bar->TitleBox()->findChild<QLabel *>(QStringLiteral("TitleName"))->text(),
                 QStringLiteral("LED-305HPlus"));
        // The 3D badge is absent both through its accessor and as a child widget named Badge3D.
        QVERIFY(!bar->Badge3D());
        QVERIFY(!bar->findChild<QLabel *>(QStringLiteral("Badge3D")));
    }

    // SUBTITLE is disabled while a device with id 16 is selected, and only then.
    void subtitleFollowsTheSelection_data()
    {
        QTest::addColumn<QVector<unsigned int>>("ids");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("6") << QVector<unsigned int>{6} << true;
        QTest::newRow("16") << QVector<unsigned int>{16} << false;
        QTest::newRow("16, then 6") << QVector<unsigned int>{16, 6} << true;
        // Id 13 also yields a G481 record but re-enables SUBTITLE. The button follows the id of
        // the last selection, not the record kind.
        QTest::newRow("16, then 13") << QVector<unsigned int>{16, 13} << true;
    }

    void subtitleFollowsTheSelection()
    {
        QFETCH(QVector<unsigned int>, ids);
        QFETCH(bool, enabled);
        Rig rig(kPlugin);
        // The MAC byte and the address derived from it grow with each id. Each announcement is
        // then a new device, not the move knownMacMovesToTheNewIp covers.
        BYTE mac = 1;
        for (unsigned int id : ids) {
            const QString ip = QStringLiteral("10.77.0.%1").arg(60 + mac);
            rig.found(ip, mac++, 10, id);
            rig.select(ip);
        }
        QPushButton *subtitle = rig.view->MenuBar()->MenuButton(LedTitleBar::kSubtitleMenu);
        QCOMPARE(subtitle->isEnabled(), enabled);
        // A disabled SUBTITLE stays visible.
        QVERIFY(!subtitle->isHidden());
    }

    // The layer page's test pattern never reaches the device; its other requests do.
    void layerTestPatternIsNotWired()
    {
        Rig rig(kPlugin);
        rig.found(kIpA, 1, 10, 6);
        rig.select(kIpA);
        // Commands from the announcement and the selection are dropped, so the counts below see
        // only what follows.
        rig.sent.clear();
        TestPattern_ST pattern;
        pattern.layer = 1;
        pattern.pattern = 3;
        // The signal carries the pattern for layer 1. A count of zero means no command of any kind
        // went out.
        emit LayerPage(rig)->SigFreshUI(ReqTestPattern, 0, &pattern);
        QCOMPARE(rig.sent.count(), 0);
        // The same pattern asked by the analyzer itself is a command: only the wiring holds it.
        rig.record(0)->analyzer()->FreshUI(ReqTestPattern, 0, &pattern);
        // The analyzer accepts the request for this id and sends exactly one CmdTestPattern, so
        // the silence above comes from how the page's signal is connected.
        QCOMPARE(rig.sent.withCommand(CmdTestPattern).size(), 1);
        rig.sent.clear();
        LayerInfo_ST on;
        on.layerId = 1;
        on.OnOff = 1;
        // A layer on/off request through the same signal does produce one CmdLayerWindow, so the
        // signal is connected for other requests.
        emit LayerPage(rig)->SigFreshUI(ReqLayer, ReqLayerOnOff, &on);
        QCOMPARE(rig.sent.withCommand(CmdLayerWindow).size(), 1);
    }

    void language_data()
    {
        QTest::addColumn<int>("lanType");
        QTest::addColumn<QString>("layerText");
        // lanType is what SetLanguage takes. layerText is the text menu button 2 must show once
        // that language is loaded.
        QTest::newRow("English") << 0 << QStringLiteral("LAYER");
        QTest::newRow("Chinese") << 1 << QString::fromUtf8("图层");
        QTest::newRow("traditional Chinese") << 2 << QString::fromUtf8("圖層");
    }

    void language()
    {
        QFETCH(int, lanType);
        QFETCH(QString, layerText);
        Rig rig(kPlugin);
        QVERIFY(installLanguageFiles(rig));
        rig.view->SetLanguage(lanType);
        // Runs pending events before the checks, so anything SetLanguage posted is delivered.
        QCoreApplication::processEvents();
        // The view announces exactly one language, the one set, and the holder records the same
        // value.
        QCOMPARE(rig.announced, QVector<int>{lanType});
        QCOMPARE(TranslatorHolder::Of(kTranslation).Language(), lanType);
        QCOMPARE(rig.view->MenuBar()->MenuButton(2)->text(), layerText);
    }

    // 3, when the host shows the page: the language shown is announced again from the system
    // section, and the translation stays loaded as it is.
    void languageThreeDoesNotReload()
    {
        Rig rig(kPlugin);
        QVERIFY(installLanguageFiles(rig));
        rig.view->SetLanguage(1);
        // The translator loaded for language 1. Its pointer is compared at the end to show no new
        // one replaced it.
        const QTranslator *loaded = TranslatorHolder::Of(kTranslation).Installed();
        QVERIFY(loaded);
        rig.view->On_SwitchMenu(6);
        // Only announcements caused by SetLanguage(3) are kept for the check.
        rig.announced.clear();
        rig.view->SetLanguage(3);
        // The announcement carries 1, the language already loaded, not 3.
        QCOMPARE(rig.announced, QVector<int>{1});
        QCOMPARE(TranslatorHolder::Of(kTranslation).Installed(), loaded);
    }

private:
    // Loads the .qm files from KAV_TEST_QM_DIR under kTranslation and returns false on failure;
    // both callers wrap it in QVERIFY. QStringLiteral needs the macro to expand to a string
    // literal.
    static bool installLanguageFiles(const Rig &rig)
    {
        return rig.installLanguageFiles(kTranslation, QStringLiteral(KAV_TEST_QM_DIR));
    }
};

// QTEST_MAIN provides the widget application the views and pages need. The device tests run
// without a GUI.
QTEST_MAIN(TestLed152sShell)
#include "tst_led152sshell.moc"
