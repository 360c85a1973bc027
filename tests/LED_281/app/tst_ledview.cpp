// The LED view and title bar with the LED_281 named classes: pages built when first shown,
// the 3D badge, the page switch, pages and a title bar built late that catch up with the
// selected device, the project page's question answered without the page, the language chosen
// on the system section, and another plug-in's descriptor driving the same classes. What each
// plug-in's descriptor makes of its shell is the table of tst_ledshell.cpp.
#include <QtTest>

#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>

#include "ledapprig.h"
#include "pages/kav_inputsrcdlg.h"
#include "pages/kav_layerdlg.h"
#include "pages/kav_miscdlg.h"
#include "pages/kav_syssettingdlg.h"
#include "translatorholder.h"

using namespace LedCode;
using ledtest::Reply;
using ledtest::Rig;

namespace {

using ledtest::kIpA;
using ledtest::kIpB;

QStackedWidget *stackOf(Rig &rig)
{
    return rig.view->GetWidget()->findChild<QStackedWidget *>();
}

// The replies a device sends after its selection, for the pages that show their values.
void answerInquiry(Rig &rig, const QString &ip)
{
    rig.reply(ip, RepBrightness, Reply({{0, 0x00}, {1, 0x01}}));
    rig.reply(ip, RepVersions, Reply({{0, 0x12}, {2, 0x34}, {4, 0x56}, {6, 0x78}, {10, 0x9a}, {12, 0xbc}}));
    rig.reply(ip, RepGenLock, Reply({{0, 2}, {1, 1}, {2, 1}, {3, 0x70}, {4, 0x17}}));
    rig.reply(ip, Rep3D, Reply({{0, 1}, {2, 3}, {4, 1}}));
    for (int layer = 0; layer < 4; ++layer)
        rig.reply(ip, 0x661, Reply({{0, layer}, {1, 1}, {11, 40 + layer}, {12, 50}, {19, 60}}));
    rig.reply(ip, RepPresetFlags, Reply({{0, 1}, {3, 1}}));
    rig.answered(ip);
}

// What a page was given, as a set: the values it shows, without the questions and
// announcements of the moment about the current project.
QSet<QString> stateGiven(const Rig &rig, const QString &page)
{
    QSet<QString> out;
    for (const QString &d : rig.given(page)) {
        if (!d.startsWith(QStringLiteral("15,")))
            out.insert(d);
    }
    return out;
}

} // namespace

class TestLedView : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { TranslatorHolder::Of(QStringLiteral("LED_281")).Release(); }

    void pagesAreBuiltWhenFirstShown()
    {
        Rig rig(nullptr, ledtest::Shown::No);
        QCOMPARE(stackOf(rig)->count(), LedView::kPageCount);
        QCOMPARE(stackOf(rig)->currentIndex(), 2);
        QVERIFY(!rig.view->Page(2));
        rig.parent.show();
        // Built and shown with the view, not left for the event queue.
        QVERIFY(rig.view->Page(2));
        QVERIFY(rig.view->Page(2)->isVisible());
        QVERIFY(rig.view->Page(2)->findChild<KAV_LayerDlg *>()->isVisible());
        for (int index : {0, 1, 3, 4, 5, 6})
            QVERIFY2(!rig.view->Page(index), qPrintable(QString::number(index)));
        rig.view->On_SwitchMenu(6);
        QVERIFY(rig.view->Page(6));
        QCOMPARE(stackOf(rig)->currentWidget()->findChild<kav_miscDlg *>(), rig.view->Page(6));
        QVERIFY(!rig.view->Page(0));
    }

    // The title bar hears of 3D after the misc page.
    void threeDReachesTheTitleBarAfterTheMiscPage()
    {
        Rig rig;
        rig.openEveryPage();
        QLabel *badge = rig.view->MenuBar()->Badge3D();
        bool badgeWhenMiscHeard = true;
        LedView::SetDeliveryObserver([&](const QWidget *page, unsigned int, unsigned int, void *) {
            if (page->inherits("kav_miscDlg"))
                badgeWhenMiscHeard = !badge->isHidden();
        });
        Set3D_ST set3D;
        set3D.present = 1;
        rig.view->On_SigFreshViewData(Fresh3D, 0, &set3D);
        QVERIFY(!badgeWhenMiscHeard);
        QVERIFY(!badge->isHidden());
    }

    void menus_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("inputMax");
        QTest::addColumn<bool>("layerShown");
        QTest::addColumn<int>("mode");
        QTest::newRow("LAYER") << 2 << 2 << 220 << true << 1;
        QTest::newRow("INPUT: page 2, never 3") << 3 << 2 << 9999 << false << 0;
        QTest::newRow("SAVE/LOAD") << 4 << 4 << 220 << true << 1;
    }

    void menus()
    {
        QFETCH(int, menu);
        QFETCH(int, page);
        QFETCH(int, inputMax);
        QFETCH(bool, layerShown);
        QFETCH(int, mode);
        Rig rig;
        auto *input = rig.view->GetWidget()->findChild<KAV_InputSrcDlg *>();
        auto *layer = rig.view->GetWidget()->findChild<KAV_LayerDlg *>();
        // From the other menu of page 2, so both of its changes show.
        rig.view->On_SwitchMenu(menu == 2 ? 3 : 2);
        rig.view->MenuBar()->MenuButton(menu)->click();
        QCOMPARE(stackOf(rig)->currentIndex(), page);
        QCOMPARE(input->minimumWidth(), 220);
        QCOMPARE(input->maximumWidth(), inputMax);
        QCOMPARE(!layer->isHidden(), layerShown);
        QCOMPARE(input->DisplayMode(), mode);
        QVERIFY(rig.view->MenuBar()->MenuButton(menu)->isChecked());
    }

    void badgeFollowsTheSelectedDevice()
    {
        Rig rig;
        QLabel *badge = rig.view->MenuBar()->Badge3D();
        auto report = [&rig](const QString &ip, int present) {
            rig.reply(ip, Rep3D, Reply({{0, 1}, {4, present}}));
        };
        rig.found(kIpA, 1, 10, 23);
        rig.found(kIpB, 2, 10, 22);
        QVERIFY(badge->isHidden());
        rig.select(kIpA);
        report(kIpA, 1);
        QVERIFY(!badge->isHidden());
        // Another device: hidden until it reports 3D itself.
        rig.select(kIpB);
        QVERIFY(badge->isHidden());
        report(kIpB, 0);
        QVERIFY(badge->isHidden());
        report(kIpB, 2);
        QVERIFY(badge->isHidden());
        report(kIpB, 1);
        QVERIFY(!badge->isHidden());
        report(kIpB, 0);
        QVERIFY(badge->isHidden());
        // The first device's report while it is not selected reaches nobody.
        report(kIpA, 1);
        QVERIFY(badge->isHidden());
    }

    // The title bar of a view first shown after the selection and the device's replies shows
    // what the bar of a view shown at start shows, acts on the window the view was made in
    // though the page was moved since, and passes the hide button on.
    void titleBarShownLateCatchesUp_data()
    {
        QTest::addColumn<bool>("ownDescriptor");   // else one greying SUBTITLE for id 5
        QTest::addColumn<unsigned int>("id");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("present");   // the device's 3D report, -1 none
        QTest::newRow("not selected") << true << 23u << false << -1;
        QTest::newRow("3D present") << true << 23u << true << 1;
        QTest::newRow("3D absent") << true << 23u << true << 0;
        QTest::newRow("SUBTITLE hidden") << true << 26u << true << 1;
        QTest::newRow("SUBTITLE disabled") << false << 5u << true << -1;
    }

    void titleBarShownLateCatchesUp()
    {
        QFETCH(bool, ownDescriptor);
        QFETCH(unsigned int, id);
        QFETCH(bool, selected);
        QFETCH(int, present);
        static const LedPluginInfo greying = [] {
            LedPluginInfo info = ledtest::TestInfo();
            info.title.subtitleDisabledIds = {5};
            return info;
        }();
        const LedPluginInfo *info = ownDescriptor ? nullptr : &greying;
        Rig early(info);
        Rig late(info, ledtest::Shown::No);
        // As the host does: the page is moved into another widget before it is shown.
        auto *holder = new QWidget(&late.parent);
        late.view->GetWidget()->setParent(holder);
        late.view->GetWidget()->show();
        for (Rig *rig : {&early, &late}) {
            rig->found(kIpA, 1, 10, id);
            if (selected)
                rig->select(kIpA);
            if (present >= 0)
                rig->reply(kIpA, Rep3D, Reply({{0, 1}, {4, present}}));
        }
        QVERIFY(!late.view->MenuBar());
        late.parent.show();
        LedTitleBar *bar = late.view->MenuBar();
        LedTitleBar *atStart = early.view->MenuBar();
        QVERIFY(bar && atStart);
        QVERIFY(bar->isVisible());

        auto titleName = [](LedTitleBar *b) {
            return b->TitleBox()->findChild<QLabel *>(QStringLiteral("TitleName"))->text();
        };
        QCOMPARE(titleName(bar), titleName(atStart));
        QCOMPARE(titleName(bar), selected ? late.record(0)->GetName()
                                          : late.view->Info().title.productTitle);
        for (int menu = 0; menu < LedTitleBar::kMenuCount; ++menu) {
            QPushButton *button = bar->MenuButton(menu);
            QPushButton *startButton = atStart->MenuButton(menu);
            QCOMPARE(button->isVisible(), startButton->isVisible());
            QCOMPARE(button->isEnabled(), startButton->isEnabled());
            QCOMPARE(button->isChecked(), startButton->isChecked());
        }
        QPushButton *subtitle = bar->MenuButton(LedTitleBar::kSubtitleMenu);
        QCOMPARE(subtitle->isVisible(), !selected || id != 26);
        QCOMPARE(subtitle->isEnabled(), ownDescriptor);
        QCOMPARE(bar->Badge3D() != nullptr, atStart->Badge3D() != nullptr);
        if (bar->Badge3D()) {
            QCOMPARE(bar->Badge3D()->isVisible(), atStart->Badge3D()->isVisible());
            QCOMPARE(bar->Badge3D()->isVisible(), selected && present == 1);
        }

        QCOMPARE(bar->TargetWindow(), &late.parent);
        QSignalSpy hide(late.viewModel.get(), &LedViewModel::sigHideChecked);
        bar->HideButton()->click();
        QCOMPARE(hide.count(), 1);
        // The menus switch the late view's pages as they do at start.
        bar->MenuButton(6)->click();
        QVERIFY(late.view->Page(6));
    }

    // A page built after the selection and the replies is given what a page built at start
    // was given, and the device hears nothing of it.
    void latePageCatchesUp_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("toldOfSelection");
        QTest::newRow("MSIC.") << 6 << "kav_miscDlg" << true;
        QTest::newRow("PICTURE") << 1 << "KAV_PicSetDlg" << false;
        QTest::newRow("SAVE/LOAD") << 4 << "KAV_PresetDlg" << true;
    }

    void latePageCatchesUp()
    {
        QFETCH(int, menu);
        QFETCH(QString, page);
        QFETCH(bool, toldOfSelection);
        Rig early;
        early.openEveryPage();
        early.found(kIpB, 2, 10, 22);
        early.found(kIpA, 1, 10, 23);
        early.select(kIpA);
        answerInquiry(early, kIpA);
        answerInquiry(early, kIpB);
        const QSet<QString> expected = stateGiven(early, page);
        QCOMPARE(expected.contains(QStringLiteral("8,0 id 23")), toldOfSelection);
        QVERIFY(expected.size() > 1);

        Rig late;
        late.found(kIpB, 2, 10, 22);
        late.found(kIpA, 1, 10, 23);
        late.select(kIpA);
        answerInquiry(late, kIpA);
        answerInquiry(late, kIpB);
        QVERIFY(late.given(page).isEmpty());
        const int sent = late.sent.count();
        late.view->On_SwitchMenu(menu);
        QCOMPARE(stateGiven(late, page), expected);
        if (toldOfSelection)
            QCOMPARE(late.given(page).first(), QStringLiteral("8,0 id 23"));
        QCOMPARE(late.sent.count(), sent);
    }

    // The start page of a view first shown after the selection and the replies: the layer page
    // and the input list are told of the selection first, then given the device's state as it
    // stands (every layer, the inputs with their names), and the device hears nothing of it.
    void startPageShownLateCatchesUp()
    {
        Rig late(nullptr, ledtest::Shown::No);
        late.found(kIpA, 1, 10, 23);
        late.select(kIpA);
        for (int layer = 0; layer < 4; ++layer)
            late.reply(kIpA, RepLayerAll, Reply({{0, layer}, {1, 0}, {2, 1}, {3, 0}}));
        for (int input = 0; input < 2; ++input)
            late.reply(kIpA, RepInputSignal, Reply({{0, input}, {1, 1}, {2, 0x80}, {4, 0x38}, {6, 60}}));
        QVERIFY(late.given(QStringLiteral("KAV_LayerDlg")).isEmpty());
        QVERIFY(late.given(QStringLiteral("KAV_InputSrcDlg")).isEmpty());
        const int sent = late.sent.count();

        late.parent.show();
        const QStringList layer = late.given(QStringLiteral("KAV_LayerDlg"));
        QVERIFY(!layer.isEmpty());
        QCOMPARE(layer.first(), QStringLiteral("8,0 id 23"));
        for (int k = 0; k < 4; ++k) {
            const QString info = QStringLiteral("0,1 layer %1 at 57344 DVI-1").arg(k);
            QVERIFY2(layer.contains(info), qPrintable(layer.join(QLatin1Char('|'))));
        }
        const QStringList inputs = late.given(QStringLiteral("KAV_InputSrcDlg"));
        QCOMPARE(inputs.first(), QStringLiteral("8,0 id 23"));
        QVERIFY(inputs.contains(QStringLiteral("3,3")));
        QCOMPARE(late.sent.count(), sent);
    }

    void lateSaveLoadPageIsToldThePresetsAndTheProjectOnce_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("the selected processor told them") << "told";
        QTest::newRow("a second processor selected before it answered") << "second";
        QTest::newRow("a new search, the processor not answered again") << "search";
    }

    // A SAVE/LOAD page built late is told, after the selection, the preset flags and the
    // current project once: the selected processor's own flags, or, when the console does not
    // hold its state, none set (never another processor's), and the project current in the
    // view. The device hears nothing of it.
    void lateSaveLoadPageIsToldThePresetsAndTheProjectOnce()
    {
        QFETCH(QString, road);
        Rig rig;
        QVERIFY(rig.program.write(QStringLiteral("LEDPanel_G281/project/Show.dat"), QByteArray()));
        rig.found(kIpA, 1, 10, 23);
        rig.found(kIpB, 2, 10, 23);
        rig.select(kIpA);
        answerInquiry(rig, kIpA);
        if (road == QLatin1String("second")) {
            rig.select(kIpB);
        } else if (road == QLatin1String("search")) {
            rig.model->On_SigSearchMachine();
            rig.found(kIpA, 1, 10, 23);
            rig.select(kIpA);
        }
        QVERIFY(rig.given(QStringLiteral("KAV_PresetDlg")).isEmpty());
        const int sent = rig.sent.count();

        rig.view->On_SwitchMenu(4);
        const QString flags = road == QLatin1String("told")
            ? QStringLiteral("10010000000000000000")
            : QStringLiteral("00000000000000000000");
        const QStringList expected{QStringLiteral("8,0 id 23"), QStringLiteral("1,0 ") + flags,
                                   QStringLiteral("15,16 Show")};
        // The project question a replay asks on the way (15,7) is the project page's to answer
        // and tells the SAVE/LOAD page nothing.
        QStringList given = rig.given(QStringLiteral("KAV_PresetDlg"));
        given.removeAll(QStringLiteral("15,7"));
        QCOMPARE(given, expected);
        QCOMPARE(rig.sent.count(), sent);
    }

    // A processor whose state the console holds, selected: the blank of each kind only
    // another processor told reaches the pages first, then its own state, so the pages end
    // with its values and with nothing of the other's.
    void aHeldSelectionTellsTheBlanksBeforeItsOwnState()
    {
        Rig rig;
        rig.openEveryPage();
        rig.found(kIpA, 1);
        rig.found(kIpB, 2);
        // B reports first; A then tells a kind B never told.
        rig.select(kIpB);
        rig.reply(kIpB, RepVersions, Reply({{0, 0x12}, {2, 0x34}}));
        rig.answered(kIpB);
        rig.select(kIpA);
        rig.reply(kIpA, RepBrightness, Reply({{0, 9}}));
        rig.answered(kIpA);
        rig.pages.clear();
        rig.select(kIpB);
        QStringList told;
        for (const ledtest::PageEntry &e : rig.pages) {
            if (e.digest.startsWith(QStringLiteral("5,"))
                || e.digest.startsWith(QStringLiteral("6,")))
                told << e.digest;
        }
        QCOMPARE(told, (QStringList{QStringLiteral("5,0 0"),
                                    QStringLiteral("6,0 18 52 0 0 0 0 0")}));
    }

    void latePageBeforeAnySelectionIsGivenNothing()
    {
        Rig rig;
        rig.found(kIpA, 1);
        rig.view->On_SwitchMenu(6);
        QVERIFY(rig.pages.isEmpty());
    }

    // The device side asks for the current project and the model's folder at every project
    // and preset request; the answer does not wait for the project page.
    void projectQuestionAnsweredWithoutThePage()
    {
        Rig rig;
        rig.found(kIpA, 1, 10, 23);
        rig.found(kIpB, 2, 10, 34);
        QVERIFY(rig.program.write(QStringLiteral("LEDPanel_GX81_C/project/show.dat"), QByteArray()));
        rig.select(kIpA);
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(rig.view->ProjectSession().ModelTag(), QStringLiteral("LEDPanel_G281"));
        QCOMPARE(rig.view->ProjectSession().CurrentProject(), today);

        PresetOp_ST save{0, PresetOp_ST::Save};
        emit rig.view->SigFreshUI(ReqPreset, 0, &save);
        QVERIFY(!rig.view->Page(0));
        QVERIFY(QFile::exists(rig.program.filePath(QStringLiteral("LEDPanel_G281/project/%1/preset/1.dat").arg(today))));

        // Another model: its own folder and newest project.
        rig.select(kIpB);
        save.presetIndex = 1;
        emit rig.view->SigFreshUI(ReqPreset, 0, &save);
        QVERIFY(QFile::exists(rig.program.filePath(QStringLiteral("LEDPanel_GX81_C/project/show/preset/2.dat"))));
    }

    void systemSectionChoosesTheLanguage()
    {
        Rig rig;
        QVERIFY(installLanguageFiles(rig));
        rig.view->SetLanguage(0);
        rig.view->On_SwitchMenu(6);
        rig.announced.clear();
        KAV_SysSettingDlg *section = rig.view->GetWidget()->findChild<KAV_SysSettingDlg *>();
        section->SetLanguage(1);
        QCOMPARE(rig.announced, QVector<int>{1});
        QCOMPARE(rig.view->Language(), 1);
        QCOMPARE(TranslatorHolder::Of(QStringLiteral("LED_281")).Language(), 1);
    }

    // Another plug-in's descriptor: its messages and progress under Type 17 go to the project
    // page only, never to the misc page or the 3D badge.
    void anotherDescriptorRoutesType17ToTheProjectPage()
    {
        Rig rig(&ledtest::TestInfo());
        rig.openEveryPage();
        rig.found(kIpA, 1, 10, 6);
        rig.select(kIpA);
        QVERIFY(rig.view->MenuBar()->MenuButton(LedTitleBar::kSubtitleMenu)->isHidden());
        rig.pages.clear();

        rig.reply(kIpA, RepPresetLoad, Reply({{0, 3}, {31, 1}}));
        rig.record(0)->analyzer()->UpdateData(rig.record(0)->state());
        QCOMPARE(rig.given(QStringLiteral("pojectform")), (QStringList{"17,18", "17,19"}));
        QVERIFY(rig.given(QStringLiteral("kav_miscDlg")).isEmpty());
        QVERIFY(rig.view->MenuBar()->Badge3D()->isHidden());
        // Its 3D reports reach the misc page no more than its title bar.
        rig.pages.clear();
        rig.reply(kIpA, Rep3D, Reply({{4, 1}}));
        QVERIFY(rig.given(QStringLiteral("kav_miscDlg")).isEmpty());
        QVERIFY(rig.view->MenuBar()->Badge3D()->isHidden());
    }

private:
    static bool installLanguageFiles(const Rig &rig)
    {
        return rig.installLanguageFiles(QStringLiteral("LED_281"), QStringLiteral(KAV_TEST_QM_DIR));
    }
};

QTEST_MAIN(TestLedView)
#include "tst_ledview.moc"
