// The R9555 plug-in's own set, fed the fake processor's answers and the link's discards as the
// hub hands them on: a change the link gave up is told once and the page shows the processor's
// value again; a processor whose state the console does not hold shows and sends nothing of
// another; a processor at no address is named by its MAC text.
#include <QtTest>

#include <QAbstractButton>
#include <QPushButton>
#include <QLineEdit>

#include <functional>

#include "changewatch.h"
#include "custommsgbox.h"
#include "helddrag.h"
#include "kav_r9555_mdata.h"
#include "mactext.h"
#include "operatorhands.h"
#include "pages/kav_layerdlg.h"
#include "pages/kav_outputform.h"
#include "pages/outputwndlistform.h"
#include "paintcellctrl.h"
#include "pages/kav_miscdlg.h"
#include "pages/kav_presetdlg.h"
#include "pages/kav_syssettingdlg.h"
#include "pages/layercfgdlg.h"
#include "pages/pojectform.h"
#include "r9555apprig.h"
#include "r9555model.h"
#include "shots.h"
#include "tempprogramfolder.h"
#include "testlanguage.h"
#include "widgetdump.h"
#include "widgetevents.h"

using r9555test::kIp;
using r9555test::kOtherIp;
using r9555test::Rig;

namespace {

const QString kNotConfirmed = QStringLiteral("The processor did not confirm the change.");
const QString kNotHeld =
    QStringLiteral("The processor has not reported its settings yet: the change was not sent.");

// The box of a notice about the processor the rig found at `ip` (first 1, then 2) and listed as
// "R3555-1" or "R3555-2".
QString toldOf(const QString &ip, const QString &sentence)
{
    const QString row = ip == kOtherIp ? QStringLiteral("R3555-2") : QStringLiteral("R3555-1");
    return kavtest::noticeBox(row, ip, sentence);
}
// The MAC text of the processor the rig finds with `macLast`.
QString macTextOf(BYTE macLast)
{
    const std::array<BYTE, 6> mac{0x00, 0x1c, 0x2a, 0x00, 0x00, macLast};
    return MacText(mac.data());
}
constexpr DWORD kLayer = 0x804;
constexpr DWORD kInquiry = 0x8082;
constexpr DWORD kHeartBeat = 0x8200; // the device list's, to the selected processor

struct Made {
    Rig rig{true};
};

// The rig with what it sent and the message boxes its pages showed.
struct Watched : Made, kavtest::ChangeWatch<KAV_R9555_ViewModel> {
    Watched() : kavtest::ChangeWatch<KAV_R9555_ViewModel>(rig.viewModel) {}

    // A field of the layer settings' configuration section: "lineEdit" the horizontal,
    // "lineEdit_2" the vertical position of the layer shown.
    QLineEdit *field(const char *name) const
    {
        auto *panel = rig.r9555()->Page(2)->findChild<LayerCfgDlg *>();
        return panel ? panel->findChild<QLineEdit *>(QLatin1String(name)) : nullptr;
    }
    // The brightness field of the system settings.
    QLineEdit *brightness() const
    {
        auto *misc = qobject_cast<kav_miscDlg *>(rig.r9555()->Page(6));
        return misc ? misc->GetSysSettingDlg()->findChild<QLineEdit *>() : nullptr;
    }
    KAV_SysSettingDlg *settings() const
    {
        auto *misc = qobject_cast<kav_miscDlg *>(rig.r9555()->Page(6));
        return misc ? misc->GetSysSettingDlg() : nullptr;
    }
    R9555_MData_ST &state(int record) const
    {
        return static_cast<KAV_R9555_MData *>(rig.model.Machines().at(record))->state();
    }
};

// An edit on the pages, as the operator makes it.
using Edit = std::function<void(Watched &)>;

} // namespace

Q_DECLARE_METATYPE(Edit)

class TestR9555Changes : public QObject
{
    Q_OBJECT

private slots:
    void givenUpChangeIsToldOnceAndThePageShowsTheProcessor_data()
    {
        QTest::addColumn<QList<int>>("discarded");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<bool>("restored");
        // The discards come in turns of the event loop apart, the boxes shown between.
        QTest::addColumn<bool>("apart");
        QList<int> burst;
        for (int i = 0; i < 40; ++i)
            burst << QList<int>{0x804, 0x805, 0x80B, 0x803}.at(i % 4);
        const QStringList told{toldOf(kIp, kNotConfirmed)};
        QTest::newRow("the change") << QList<int>{kLayer} << told << true << false;
        QTest::newRow("a burst of forty") << burst << told << true << false;
        QTest::newRow("a burst of forty, told over many turns") << burst << told << true << true;
        QTest::newRow("a heart-beat and an inquiry") << QList<int>{0x8200, kInquiry}
                                                     << QStringList() << false << false;
        QTest::newRow("a caption block") << QList<int>{0x403} << QStringList() << false << false;
        // The system page tells whether the processor confirmed it.
        QTest::newRow("a factory reset") << QList<int>{0x80A} << QStringList() << true << false;
    }

    // The operator moved layer 0 and the link gave the frames up: the operator is told once for
    // the burst, the field shows what the processor reported, the processor is inquired, and
    // once it has answered the next loss is told again.
    void givenUpChangeIsToldOnceAndThePageShowsTheProcessor()
    {
        QFETCH(QList<int>, discarded);
        QFETCH(QStringList, told);
        QFETCH(bool, restored);
        QFETCH(bool, apart);
        TempProgramFolder folder;
        fakemodel::r9555::Device device;
        Watched w;
        w.rig.found(kIp, 1);
        w.rig.select(kIp);
        w.rig.inquiry(kIp, device);
        QLineEdit *hpos = w.field("lineEdit");
        QVERIFY(hpos);
        const QString reported = hpos->text();
        QVERIFY(reported != QLatin1String("2999"));

        for (int round = 0; round < 2; ++round) {
            w.sent.clear();
            kavtest::typeInto(hpos, QStringLiteral("2999"));
            QCOMPARE(w.sent.withCommand(kLayer).size(), 1);
            for (int command : discarded) {
                w.discard(kIp, command);
                if (apart)
                    w.settle();
            }
            w.settle();
            QCOMPARE(hpos->text(), restored ? reported : QStringLiteral("2999"));
            QCOMPARE(w.boxes, round == 0 ? told : told + told);
            QCOMPARE(w.inquiriesTo(kIp), restored ? 1 : 0);
            // The answer to the inquiry: the state is the console's again.
            w.rig.inquiry(kIp, device);
        }
    }

    // A processor not selected when its change is given up is told at once, over the page of
    // the processor selected, naming the one it is about; and once: selecting it tells nothing
    // more, and its page shows what it holds.
    void aNoticeOfAProcessorNotShownOpensAtOnce()
    {
        TempProgramFolder folder;
        fakemodel::r9555::Device device;
        fakemodel::r9555::Device other;
        Watched w;
        w.rig.selectedAmongTwo(device, other);
        QLineEdit *hpos = w.field("lineEdit");
        QVERIFY(hpos);
        const QString reported = hpos->text();
        kavtest::typeInto(hpos, QStringLiteral("2999"));
        w.rig.select(kOtherIp);
        w.discard(kIp, kLayer);
        w.settle();
        QCOMPARE(w.boxes, QStringList{toldOf(kIp, kNotConfirmed)});
        QCOMPARE(w.inquiriesTo(kIp), 1);

        w.rig.select(kIp);
        w.settle();
        QCOMPARE(hpos->text(), reported);
        w.rig.select(kOtherIp);
        w.rig.select(kIp);
        w.settle();
        QCOMPARE(w.boxes, QStringList{toldOf(kIp, kNotConfirmed)});
    }

    // What may happen to the device list while a notice waits for the operator's hands: it is
    // kept, whatever happens, and opens once the hands are free, naming its processor as it is
    // named then (as it was named when told, while no row names it).
    void aNoticeWaitingForTheHandsIsKept_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("named");
        const QString r1 = QStringLiteral("R3555-1 (%1)").arg(kIp);
        const QString stage = QStringLiteral("STAGE LEFT (%1)").arg(kIp);
        QTest::newRow("another selected") << "other" << r1;
        QTest::newRow("another selected, and the first again") << "other,first" << r1;
        QTest::newRow("its row renamed") << "rename" << stage;
        QTest::newRow("a search, nothing found yet") << "search" << r1;
        QTest::newRow("a search, the rows in another order") << "search,found other,found first"
                                                              << r1;
        QTest::newRow("a search, its row renamed") << "search,found first,rename" << stage;
    }

    void aNoticeWaitingForTheHandsIsKept()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, named);
        TempProgramFolder folder;
        fakemodel::r9555::Device device;
        fakemodel::r9555::Device other;
        Watched w;
        w.rig.selectedAmongTwo(device, other);
        kavtest::typeInto(w.field("lineEdit"), QStringLiteral("2999"));
        {
            const OperatorHands::DragScope handsBusy;
            w.discard(kIp, kLayer);
            w.settle();
            for (const QString &step : meanwhile.split(QLatin1Char(','))) {
                if (step == QLatin1String("other"))
                    w.rig.select(kOtherIp);
                else if (step == QLatin1String("first"))
                    w.rig.select(kIp);
                else if (step == QLatin1String("rename"))
                    w.rig.model.On_SigMachineNamed(macTextOf(1), QStringLiteral("STAGE LEFT"));
                else if (step == QLatin1String("search"))
                    w.rig.model.On_SigSearchMachine();
                else if (step == QLatin1String("found other"))
                    w.rig.found(kOtherIp, 2);
                else if (step == QLatin1String("found first"))
                    w.rig.found(kIp, 1);
                w.settle();
            }
            QTest::qWait(3 * OperatorHands::kRecheckMs);
            QCOMPARE(w.boxes, QStringList());
        }
        QTRY_COMPARE_WITH_TIMEOUT(w.boxes, QStringList{named + QLatin1Char('\n') + kNotConfirmed},
                                  kavtest::kEventuallyMs);
        w.rig.select(kOtherIp);
        w.rig.select(kIp);
        QTest::qWait(3 * OperatorHands::kRecheckMs);
        QCOMPARE(w.boxes.size(), 1);
    }

    void aSelectionWithoutTheProcessorsStateShowsAndSendsNothingOfAnother_data()
    {
        QTest::addColumn<bool>("answeredInPart");
        QTest::newRow("never inquired") << false;
        QTest::newRow("answered, not to its end") << true;
    }

    // A reported and its layer moved; B selected while the console does not hold its state:
    // the page shows none of A's values, a setting sends nothing and says why, and once B has
    // answered its page shows B and an edit sends what it sends when B alone was selected.
    void aSelectionWithoutTheProcessorsStateShowsAndSendsNothingOfAnother()
    {
        QFETCH(bool, answeredInPart);
        TempProgramFolder folder;
        fakemodel::r9555::Device device;
        fakemodel::r9555::Device other;
        other.config().sets[0].layers[0].x += 224;
        other.config().sets[1].layers[0].x += 224;
        // A level the system page shows.
        other.config().brightness = 12;

        QByteArray alone;
        QString bHpos;
        {
            Watched b;
            b.rig.found(kOtherIp, 2);
            b.rig.select(kOtherIp);
            b.rig.inquiry(kOtherIp, other);
            bHpos = b.field("lineEdit")->text();
            kavtest::typeInto(b.field("lineEdit_2"), QStringLiteral("5"));
            QCOMPARE(b.sent.withCommand(kLayer).size(), 1);
            alone = b.sent.withCommand(kLayer).last().bytes;
        }

        Watched w;
        w.rig.found(kIp, 1);
        w.rig.found(kOtherIp, 2);
        w.rig.select(kIp);
        w.rig.inquiry(kIp, device);
        QLineEdit *hpos = w.field("lineEdit");
        QLineEdit *vpos = w.field("lineEdit_2");
        QVERIFY(hpos && vpos);
        kavtest::typeInto(hpos, QStringLiteral("2999"));
        QCOMPARE(w.sent.withCommand(kLayer).size(), 1);

        w.rig.select(kOtherIp);
        if (answeredInPart)
            w.rig.inquiryWithout(kOtherIp, other, r9555test::kInquiryEnd);
        QCOMPARE(hpos->text(), answeredInPart ? bHpos : QStringLiteral("0"));
        QLineEdit *level = w.brightness();
        QVERIFY(level);
        const QString shownLevel = level->text();
        QCOMPARE(shownLevel, answeredInPart ? QStringLiteral("12") : QStringLiteral("0"));
        w.sent.clear();
        kavtest::typeInto(level, QStringLiteral("7"));
        w.settle();
        QCOMPARE(w.sent.count(), 0);
        QCOMPARE(w.boxes, QStringList{toldOf(kOtherIp, kNotHeld)});
        QCOMPARE(level->text(), shownLevel);

        w.rig.inquiry(kOtherIp, other);
        QCOMPARE(hpos->text(), bHpos);
        kavtest::typeInto(vpos, QStringLiteral("5"));
        QCOMPARE(w.sent.count(), 1);
        QCOMPARE(w.sent.last().ip, kOtherIp);
        QCOMPARE(w.sent.last().command, kLayer);
        QCOMPARE(w.sent.last().bytes.toHex(' '), alone.toHex(' '));
    }

    void aDiscardIsNamedWhereItsProcessorIsNow_data()
    {
        QTest::addColumn<QString>("now"); // where the hub lists the processor; empty: nowhere
        QTest::newRow("moved to another address") << QStringLiteral("10.77.0.60");
        QTest::newRow("at no address") << QString();
    }

    // The hub lists the processor elsewhere: its edits go where it is now (at no address, to
    // its MAC text, where the hub keeps them for it), and what the hub gives up under that name
    // is its: the page shows its value again and the processor is inquired there. The address
    // it left names it no more.
    void aDiscardIsNamedWhereItsProcessorIsNow()
    {
        QFETCH(QString, now);
        TempProgramFolder folder;
        fakemodel::r9555::Device device;
        Watched w;
        w.rig.found(kIp, 1);
        w.rig.select(kIp);
        w.rig.inquiry(kIp, device);
        QLineEdit *vpos = w.field("lineEdit_2");
        QVERIFY(vpos);
        const QString reported = vpos->text();
        const BYTE mac[6] = {0x00, 0x1c, 0x2a, 0x00, 0x00, 1};
        const QString name = now.isEmpty() ? MacText(mac) : now;
        if (now.isEmpty())
            w.rig.model.On_SigMachineIpInfo(QString(), const_cast<BYTE *>(mac), 0, 0);
        else
            w.rig.found(now, 1);

        kavtest::typeInto(vpos, QStringLiteral("5"));
        QCOMPARE(w.sent.withCommand(kLayer).size(), 1);
        QCOMPARE(w.sent.withCommand(kLayer).last().ip, name);

        w.discard(kIp, kLayer);
        w.settle();
        QCOMPARE(w.boxes, QStringList());
        QCOMPARE(vpos->text(), QStringLiteral("5"));
        w.discard(name, kLayer);
        w.settle();
        QCOMPARE(w.boxes,
                 QStringList{kavtest::noticeBox(QStringLiteral("R3555-1"), name, kNotConfirmed)});
        QCOMPARE(vpos->text(), reported);
        QCOMPARE(w.inquiriesTo(name), 1);
    }

    void aChangeASearchLeftIsToldWhenGivenUp_data()
    {
        QTest::addColumn<QStringList>("meanwhile"); // after the search, before the link's word
        QTest::addColumn<QString>("name");          // where the hub names the processor then
        QTest::addColumn<QString>("word");          // the link's word on the change
        QTest::addColumn<QStringList>("told");
        const QString mac = macTextOf(2);
        const QStringList toldAsListed{
            kavtest::noticeBox(QStringLiteral("R3555-2"), kOtherIp, kNotConfirmed)};
        // The hub names a processor a search did not find where the plug-ins were last told
        // it is, or by its MAC text once another processor was told there.
        QTest::newRow("not found again, given up: told as the list named it")
            << QStringList() << kOtherIp << "discard" << toldAsListed;
        QTest::newRow("not found again by a second search either")
            << QStringList{"search"} << kOtherIp << "discard" << toldAsListed;
        QTest::newRow("another found at its address, given up under its MAC")
            << QStringList{"found 10.77.0.51 3"} << mac << "discard" << toldAsListed;
        QTest::newRow("found again at its address, given up")
            << QStringList{"found 10.77.0.51 2"} << kOtherIp << "discard" << toldAsListed;
        QTest::newRow("found again elsewhere, given up: named where it is now")
            << QStringList{"found 10.77.0.61 2"} << QStringLiteral("10.77.0.61") << "discard"
            << QStringList{
                   kavtest::noticeBox(QStringLiteral("R3555-2"), QStringLiteral("10.77.0.61"),
                                      kNotConfirmed)};
        QTest::newRow("found again and acknowledged: nothing told")
            << QStringList{"found 10.77.0.51 2"} << kOtherIp << "acknowledge" << QStringList();
        QTest::newRow("another processor's MAC given up: nothing told")
            << QStringList() << macTextOf(1) << "discard" << QStringList();
    }

    // Two R9555s; the second is selected and its Hpos edited when it falls silent, the first is
    // selected and a search started before the link gives the change up. Whether or not the
    // search finds the second again, its change is told when it is given up, once, naming it as
    // the list did; the device side the search dropped asks it nothing.
    void aChangeASearchLeftIsToldWhenGivenUp()
    {
        QFETCH(QStringList, meanwhile);
        QFETCH(QString, name);
        QFETCH(QString, word);
        QFETCH(QStringList, told);
        TempProgramFolder folder;
        fakemodel::r9555::Device device;
        fakemodel::r9555::Device other;
        Watched w;
        w.rig.selectedAmongTwo(device, other);
        w.rig.select(kOtherIp);
        w.rig.inquiry(kOtherIp, other);
        QLineEdit *hpos = w.field("lineEdit");
        QVERIFY(hpos);
        kavtest::typeInto(hpos, QStringLiteral("777"));
        QCOMPARE(w.sent.withCommand(kLayer).size(), 1);
        const CmdRecorder::Entry change = w.sent.withCommand(kLayer).last();
        QCOMPARE(change.ip, kOtherIp);
        w.rig.select(kIp);

        w.rig.model.On_SigSearchMachine();
        w.rig.found(kIp, 1);
        for (const QString &step : meanwhile) {
            if (step == QLatin1String("search")) {
                w.rig.model.On_SigSearchMachine();
                w.rig.found(kIp, 1);
            } else {
                w.rig.found(step.section(' ', 1, 1), BYTE(step.section(' ', 2).toInt()));
            }
        }
        w.sent.clear();
        if (word == QLatin1String("acknowledge"))
            w.acknowledge(name, change);
        else
            w.discard(name, change);
        w.settle();
        QCOMPARE(w.boxes, told);
        // Nothing asks it: the record the search dropped sends nothing, and the one found again
        // and never selected held no state to ask for.
        QCOMPARE(w.inquiriesTo(name), 0);
        if (word == QLatin1String("discard")) {
            // Told once: the same word again tells nothing more.
            w.discard(name, change);
            w.settle();
            QCOMPARE(w.boxes, told);
        }
    }

    void aChangeTheProcessorAcknowledgedStaysShown_data()
    {
        QTest::addColumn<QString>("acknowledgedBy");
        QTest::addColumn<bool>("kept");
        QTest::newRow("acknowledged") << kIp << true;
        QTest::newRow("not acknowledged") << QString() << false;
        QTest::newRow("acknowledged by another processor") << kOtherIp << false;
    }

    // Hpos typed and acknowledged, then typed again and given up: the page shows what the
    // processor took, after the give-up and when the processor is selected again; what it
    // never took is not shown.
    void aChangeTheProcessorAcknowledgedStaysShown()
    {
        QFETCH(QString, acknowledgedBy);
        QFETCH(bool, kept);
        TempProgramFolder folder;
        fakemodel::r9555::Device device;
        Watched w;
        w.rig.found(kIp, 1);
        w.rig.found(kOtherIp, 2);
        w.rig.select(kIp);
        w.rig.inquiry(kIp, device);
        QLineEdit *hpos = w.field("lineEdit");
        QVERIFY(hpos);
        const QString reported = hpos->text();
        QVERIFY(reported != QLatin1String("300"));
        kavtest::typeInto(hpos, QStringLiteral("300"));
        QCOMPARE(w.sent.withCommand(kLayer).size(), 1);
        if (!acknowledgedBy.isEmpty())
            w.acknowledge(acknowledgedBy, w.sent.withCommand(kLayer).last());
        kavtest::typeInto(hpos, QStringLiteral("333"));
        QCOMPARE(w.sent.withCommand(kLayer).size(), 2);
        w.discard(kIp, w.sent.withCommand(kLayer).last());
        w.settle();
        const QString held = kept ? QStringLiteral("300") : reported;
        QCOMPARE(hpos->text(), held);
        QCOMPARE(w.boxes, QStringList{toldOf(kIp, kNotConfirmed)});
        w.rig.select(kOtherIp);
        w.rig.select(kIp);
        QCOMPARE(hpos->text(), held);
    }

    // A setting the page shows as typed (the brightness) and acknowledged stays shown when a
    // later change is given up.
    void aSettingThePageShowsItselfStaysShownOnceAcknowledged()
    {
        TempProgramFolder folder;
        fakemodel::r9555::Device device;
        device.config().brightness = 5;
        Watched w;
        w.rig.found(kIp, 1);
        w.rig.select(kIp);
        w.rig.inquiry(kIp, device);
        QCOMPARE(w.brightness()->text(), QStringLiteral("5"));
        w.sent.clear();
        kavtest::typeInto(w.brightness(), QStringLiteral("3"));
        QCOMPARE(w.sent.count(), 1);
        w.acknowledge(kIp, w.sent.last());
        kavtest::typeInto(w.field("lineEdit"), QStringLiteral("2999"));
        w.discard(kIp, w.sent.withCommand(kLayer).last());
        w.settle();
        QCOMPARE(w.boxes, QStringList{toldOf(kIp, kNotConfirmed)});
        QCOMPARE(w.brightness()->text(), QStringLiteral("3"));
    }

    void anEditOfAProcessorNotHeldIsToldBeforeThePagesOwnChecks_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::newRow("a layer window typed") << Edit([](Watched &w) {
            kavtest::typeInto(w.field("lineEdit"), QStringLiteral("42"));
        });
        QTest::newRow("a preset saved") << Edit([](Watched &w) {
            qobject_cast<KAV_PresetDlg *>(w.rig.r9555()->Page(4))->On_SigOperate(0, 0);
        });
        QTest::newRow("a preset restored") << Edit([](Watched &w) {
            qobject_cast<KAV_PresetDlg *>(w.rig.r9555()->Page(4))->On_SigOperate(0, 2);
        });
        QTest::newRow("every preset cleared") << Edit([](Watched &w) {
            qobject_cast<KAV_PresetDlg *>(w.rig.r9555()->Page(4))->OnClickedClearListBtn();
        });
        QTest::newRow("a factory reset") << Edit([](Watched &w) {
            w.settings()->OnClickResetFactoryBtn();
        });
        QTest::newRow("a system function switched") << Edit([](Watched &w) {
            QAbstractButton *button = nullptr;
            for (auto *b : w.settings()->findChildren<QPushButton *>(QStringLiteral("1")))
                button = b->isCheckable() ? b : button;
            QVERIFY(button);
            const bool before = button->isChecked();
            button->click();
            QCOMPARE(button->isChecked(), before);
        });
        QTest::newRow("a project sent") << Edit([](Watched &w) {
            qobject_cast<pojectform *>(w.rig.r9555()->Page(0))->SendCmdButtonPress();
        });
        // Judged by the processor's overlap check: asked about first, and the switch stays off.
        QTest::newRow("a layer switched on") << Edit([](Watched &w) {
            auto *panel = w.rig.r9555()->Page(2)->findChild<LayerCfgDlg *>();
            auto *layerSwitch =
                panel ? panel->findChild<QPushButton *>(QStringLiteral("LayerOnoffBtn")) : nullptr;
            QVERIFY(layerSwitch && !layerSwitch->isChecked());
            layerSwitch->click();
            QVERIFY(!layerSwitch->isChecked());
        });
        QTest::newRow("a layer's window reset") << Edit([](Watched &w) {
            auto *panel = w.rig.r9555()->Page(2)->findChild<LayerCfgDlg *>();
            auto *reset =
                panel ? panel->findChild<QPushButton *>(QStringLiteral("ResetBtn")) : nullptr;
            QVERIFY(reset);
            reset->click();
        });
    }

    // A processor whose inquiry was cancelled: every edit with checks or questions of its
    // page's own says why nothing was sent, and asks and tells nothing else.
    void anEditOfAProcessorNotHeldIsToldBeforeThePagesOwnChecks()
    {
        QFETCH(Edit, edit);
        TempProgramFolder folder;
        Watched w;
        w.rig.found(kIp, 1);
        w.rig.select(kIp);
        QLineEdit *hpos = w.field("lineEdit");
        QVERIFY(hpos);
        const QString shown = hpos->text();
        edit(w);
        w.settle();
        QCOMPARE(w.boxes, QStringList{toldOf(kIp, kNotHeld)});
        QCOMPARE(w.sent.count(), 0);
        QCOMPARE(hpos->text(), shown);
    }

    void aRefusalChangesNothingButTheFieldTypedIn_data()
    {
        const Edit layer = [](Watched &w) {
            kavtest::typeInto(w.field("lineEdit"), QStringLiteral("42"));
        };
        const Edit brightness = [](Watched &w) {
            kavtest::typeInto(w.brightness(), QStringLiteral("7"));
        };
        // As the canvas reports a layer dragged.
        const Edit dragged = [](Watched &w) {
            auto *page = w.rig.r9555()->Page(2)->findChild<KAV_LayerDlg *>();
            QVERIFY(page);
            page->On_SigMouseMoveLayerCell(0, QRect(40, 30, 400, 300), true);
        };
        kavtest::refusalRows(layer, brightness, dragged);
    }

    // A processor never inquired, the first selected or one selected after another that
    // answered: a refused edit leaves its page as it was, the field typed in showing what it
    // showed; once the processor has answered, the page shows the processor.
    void aRefusalChangesNothingButTheFieldTypedIn()
    {
        QFETCH(bool, afterAnother);
        QFETCH(int, page);
        QFETCH(Edit, edit);
        TempProgramFolder folder;
        fakemodel::r9555::Device device;
        fakemodel::r9555::Device other;
        // Levels the system page shows.
        device.config().brightness = 5;
        other.config().brightness = 12;
        Watched w;
        if (afterAnother) {
            w.rig.found(kOtherIp, 2);
            w.rig.select(kOtherIp);
            w.rig.inquiry(kOtherIp, other);
        }
        w.rig.found(kIp, 1);
        w.rig.select(kIp);
        QWidget *shown = w.rig.r9555()->Page(page);
        QVERIFY(shown);
        w.settle();
        const QStringList before = TestStateDump::widgetState(shown).lines;
        edit(w);
        w.settle();
        QCOMPARE(w.boxes, QStringList{toldOf(kIp, kNotHeld)});
        QCOMPARE(w.sent.count(), 0);
        const QStringList found =
            TestStateDump::differences(before, TestStateDump::widgetState(shown).lines);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));

        w.rig.inquiry(kIp, device);
        w.rig.select(kOtherIp);
        w.rig.select(kIp);
        QCOMPARE(w.brightness()->text(), QString::number(int(device.config().brightness)));
    }

    // A request refused while the state is not held leaves the state block as it was.
    void aRefusedRequestPutsTheStateBlockBack()
    {
        TempProgramFolder folder;
        Watched w;
        w.rig.found(kIp, 1);
        w.rig.select(kIp);
        const R9555_MData_ST before = w.state(0);
        int level = 9;
        emit w.rig.viewModel.SigFreshUI(R9555Code::ReqBrightness, R9555Code::SubSelect, &level);
        LayerInfo window;
        window.layer.x = 42;
        window.layer.width = 100;
        window.layer.height = 100;
        emit w.rig.viewModel.SigFreshUI(R9555Code::ReqLayer, R9555Code::SubLayerWindow, &window);
        w.settle();
        QCOMPARE(w.sent.count(), 0);
        QCOMPARE(int(w.state(0).GlobeSystemData.brightness),
                 int(before.GlobeSystemData.brightness));
        QCOMPARE(w.state(0).mosaic.layers[0].x, before.mosaic.layers[0].x);
        QCOMPARE(w.state(0).mosaic.layers[0].width, before.mosaic.layers[0].width);
    }

    void aGivenUpInquiryIsAskedAgainOnTheNextReply_data()
    {
        QTest::addColumn<bool>("takenMeanwhile");
        QTest::addColumn<bool>("heartBeat"); // heard again by a heart-beat acknowledged
        QTest::newRow("asked again") << false << false;
        QTest::newRow("asked again on a heart-beat it acknowledged") << false << true;
        QTest::newRow("another's inquiry taken meanwhile") << true << false;
    }

    // The change given up is told and the processor inquired; that inquiry given up too, the
    // processor's next reply, or the next frame it acknowledges (the device list's heart-beat,
    // when it sends nothing else), asks again, once, unless an inquiry of it (the device list's)
    // was taken meanwhile, whose answer covers it.
    void aGivenUpInquiryIsAskedAgainOnTheNextReply()
    {
        QFETCH(bool, takenMeanwhile);
        QFETCH(bool, heartBeat);
        TempProgramFolder folder;
        fakemodel::r9555::Device device;
        Watched w;
        w.rig.found(kIp, 1);
        w.rig.select(kIp);
        w.rig.inquiry(kIp, device);
        kavtest::typeInto(w.field("lineEdit"), QStringLiteral("2999"));
        w.discard(kIp, kLayer);
        w.settle();
        QCOMPARE(w.inquiriesTo(kIp), 1);
        w.discard(kIp, kInquiry);
        w.settle();
        QCOMPARE(w.inquiriesTo(kIp), 1);
        if (takenMeanwhile) {
            CmdRecorder::Entry inquiry = w.sent.withCommand(kInquiry).last();
            w.acknowledge(kIp, inquiry);
        }
        for (int i = 0; i < 2; ++i) {
            if (heartBeat)
                w.acknowledge(kIp, CmdRecorder::Entry{kIp, kHeartBeat, QByteArray(32, '\x55')});
            else
                w.rig.repliesOf(kIp, device, 0x0905);
        }
        QCOMPARE(w.inquiriesTo(kIp), takenMeanwhile ? 1 : 2);
    }

    void noticeSpeaksThePagesLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 0;
        QTest::newRow("simplified Chinese") << 1;
        QTest::newRow("traditional Chinese") << 2;
    }

    // Both notices in the language of the plug-in's translation; with KAV_SHOT_DIR set,
    // pictures of them over the page.
    void noticeSpeaksThePagesLanguage()
    {
        QFETCH(int, language);
        const QString qm = QStringLiteral(KAV_TEST_QM_DIR);
        const QString base = QStringLiteral("LED_R9555");
        const QString file = TestLanguage::fileLanguage(language);
        TestLanguage::Installed translation(qm, base, file);
        QVERIFY(translation.loaded());
        TestLanguage::deliverChange();
        const QString notConfirmed = TestLanguage::translatedIn(
            qm, base, file, "PageView", "The processor did not confirm the change.");
        const QString notHeld = TestLanguage::translatedIn(
            qm, base, file, "PageView",
            "The processor has not reported its settings yet: the change was not sent.");
        const QString who = TestLanguage::translatedIn(qm, base, file, "PageView", "%1 (%2)");
        QCOMPARE(notConfirmed == kNotConfirmed, language == 0);
        QCOMPARE(notHeld == kNotHeld, language == 0);
        QCOMPARE(who == QLatin1String("%1 (%2)"), language == 0);
        const auto told = [&who](const QString &name, const QString &ip, const QString &sentence) {
            return who.arg(name, ip) + QLatin1Char('\n') + sentence;
        };
        TempProgramFolder folder;
        fakemodel::r9555::Device device;
        Watched w;
        const QString dir = kavtest::shotDir();
        CustomMsgBox::SetResponder([&w, &dir, file](const CustomMsgBox &box) {
            w.boxes << box.Text();
            if (!dir.isEmpty()) {
                const QString name = QStringLiteral("%1/changes-r9555-%2-%3.png")
                                         .arg(dir)
                                         .arg(w.boxes.size())
                                         .arg(file);
                kavtest::withBoxOver(&w.rig.host, const_cast<CustomMsgBox *>(&box)).save(name);
            }
            return QDialogButtonBox::Ok;
        });
        w.rig.found(kIp, 1);
        w.rig.found(kOtherIp, 2);
        w.rig.select(kIp);
        w.rig.inquiry(kIp, device);
        kavtest::typeInto(w.field("lineEdit"), QStringLiteral("2999"));
        w.discard(kIp, kLayer);
        w.settle();
        w.rig.select(kOtherIp);
        kavtest::typeInto(w.brightness(), QStringLiteral("7"));
        w.settle();
        QCOMPARE(w.boxes, (QStringList{told(QStringLiteral("R3555-1"), kIp, notConfirmed),
                                       told(QStringLiteral("R3555-2"), kOtherIp, notHeld)}));
    }

    void aDropOfAProcessorNotHeldIsTold_data()
    {
        QTest::addColumn<bool>("givenUp"); // else: never inquired, selected after another
        QTest::newRow("its change given up, not answered since") << true;
        QTest::newRow("never inquired, selected after another") << false;
    }

    // An input dropped on the LAYER canvas of a processor whose settings the console does not
    // hold: the operator is told so, as for every edit, and not what the processor's overlap
    // check would refuse; nothing is sent and the canvas shows what it showed.
    void aDropOfAProcessorNotHeldIsTold()
    {
        QFETCH(bool, givenUp);
        TempProgramFolder folder;
        fakemodel::r9555::Device device;
        fakemodel::r9555::Device other;
        Made made;
        Rig &rig = made.rig;
        CmdRecorder sent;
        QObject::connect(&rig.viewModel, &KAV_R9555_ViewModel::SigSendCmd, &sent,
                         &CmdRecorder::OnSendCmd);
        if (givenUp) {
            rig.found(kIp, 1);
            rig.select(kIp);
            rig.inquiry(kIp, device);
            QStringList boxes;
            CustomMsgBox::SetResponder([&boxes](const CustomMsgBox &box) {
                boxes << box.Text();
                return QDialogButtonBox::Ok;
            });
            QByteArray params(32, '\x55');
            rig.viewModel.On_SigCmdDiscarded(kIp, kLayer, reinterpret_cast<BYTE *>(params.data()));
            QTRY_COMPARE_WITH_TIMEOUT(boxes, QStringList{toldOf(kIp, kNotConfirmed)},
                                      kavtest::kEventuallyMs);
            CustomMsgBox::SetResponder({});
        } else {
            rig.found(kOtherIp, 2);
            rig.select(kOtherIp);
            rig.inquiry(kOtherIp, other);
            rig.found(kIp, 1);
            rig.select(kIp);
        }
        PaintCellCtrl *canvas = rig.r9555()->Page(2)->findChild<KAV_LayerDlg *>()->GetCanvas();
        InputSrcComponent *tile = rig.inputList()->Tile(1);
        QVERIFY(canvas && tile);
        QVERIFY(QTest::qWaitForWindowExposed(&rig.host));
        const QStringList before = TestStateDump::widgetState(canvas, true).lines;
        sent.clear();
        // Over output 1, which layer 0 fills.
        const kavtest::DragReport report = kavtest::dragWhileTold(
            &rig.host, tile, tile->TileFrame()->geometry().center(), canvas, QPoint(20, 20), [] {});
        QVERIFY(report.dropped);
        QStringList boxes;
        for (const kavtest::BoxCloser::Box &box : report.boxes)
            boxes << box.text;
        QCOMPARE(boxes, QStringList{toldOf(kIp, kNotHeld)});
        QCOMPARE(sent.count(), 0);
        const QStringList found =
            TestStateDump::differences(before, TestStateDump::widgetState(canvas, true).lines);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void aCanvasEditOfAProcessorNotHeldIsToldAndTheLayerStays_data()
    {
        QTest::addColumn<bool>("givenUp"); // else: its inquiry answered, not to its end
        QTest::addColumn<QString>("edit");
        for (bool givenUp : {true, false}) {
            for (const char *edit : {"moved", "resized", "switched on"}) {
                QByteArray row(givenUp ? "Hpos 333 given up" : "answered, not to its end");
                row.append(QByteArray(", a layer ") + edit);
                QTest::newRow(row.constData()) << givenUp << QString::fromLatin1(edit);
            }
        }
    }

    // Layer 0 on output 0, layer 1 on output 2, layer 2 off over output 2. The console does not
    // hold the processor's state: its change of layer 0 to Hpos 333 was given up (it holds 0),
    // or its inquiry has not answered to its end. The operator drags layer 0's cell on the
    // canvas, moved or resized over output 2, or layer 2 is switched on there, all of which the
    // processor's overlap check would refuse: the operator is told the settings are not
    // reported, nothing is sent, and the cells and the window fields show the layers where the
    // processor holds them, not the value given up.
    void aCanvasEditOfAProcessorNotHeldIsToldAndTheLayerStays()
    {
        QFETCH(bool, givenUp);
        QFETCH(QString, edit);
        TempProgramFolder folder;
        fakemodel::r9555::Device device;
        device.config().sets[0].layers[1].on = 1;
        device.config().sets[0].layers[1].x = 2 * 1920;
        device.config().sets[0].layers[2].x = 2 * 1920;
        Watched w;
        w.rig.found(kIp, 1);
        w.rig.select(kIp);
        QLineEdit *hpos = w.field("lineEdit");
        QVERIFY(hpos);
        if (givenUp) {
            w.rig.inquiry(kIp, device);
            kavtest::typeInto(hpos, QStringLiteral("333"));
            QCOMPARE(w.sent.withCommand(kLayer).size(), 1);
            w.discard(kIp, w.sent.withCommand(kLayer).last());
            w.settle();
            QCOMPARE(w.boxes, QStringList{toldOf(kIp, kNotConfirmed)});
        } else {
            w.rig.inquiryWithout(kIp, device, r9555test::kInquiryEnd);
        }
        auto *page = w.rig.r9555()->Page(2)->findChild<KAV_LayerDlg *>();
        QVERIFY(page);
        PicVideoCell *cell = page->GetCanvas()->GetLayerCell(0);
        PicVideoCell *closed = page->GetCanvas()->GetLayerCell(2);
        QVERIFY(cell && cell->isVisible() && closed && !closed->IsOn());
        const QRect held(0, 0, 1920, 1080);
        QCOMPARE(cell->GetRealRc(), held);
        QCOMPARE(hpos->text(), QStringLiteral("0"));
        QVERIFY(QTest::qWaitForWindowExposed(&w.rig.host));
        w.boxes.clear();
        w.sent.clear();

        if (edit == QLatin1String("switched on")) {
            page->RequestLayerOn(2, true);
        } else {
            // The body moves the cell, the bottom-right corner resizes it: past 3840 either way.
            const QPoint at = edit == QLatin1String("resized")
                ? QPoint(cell->width() - 4, cell->height() - 4)
                : QPoint(cell->width() / 2, cell->height() / 2);
            kavtest::dragThroughWindow(&w.rig.host, cell, at, QPoint(2 * cell->width() + 20, 0));
        }
        w.settle();
        QCOMPARE(w.boxes, QStringList{toldOf(kIp, kNotHeld)});
        QCOMPARE(w.sent.count(), 0);
        QCOMPARE(cell->GetRealRc(), held);
        QVERIFY(!closed->IsOn());
        QCOMPARE(hpos->text(), QStringLiteral("0"));
    }

    // A change given up while the operator drags on a page: the notice waits for the drop. A
    // drag's own loop takes every key and click, so a box opened inside it could not be
    // closed, and the platform frees the drag once the drop is done, from whatever loop runs
    // then. The drop lands where it was dragged, and the box (with the refusal of the drop's
    // own change, the state being asked again) opens afterwards and goes with one key.
    void noticeDuringADragWaitsForTheDrop_data()
    {
        QTest::addColumn<QString>("drag");
        QTest::newRow("an input onto the LAYER canvas") << "input";
        QTest::newRow("an output onto the OUTPUT canvas") << "output";
        QTest::newRow("a layer moved on the LAYER canvas") << "layer";
    }

    void noticeDuringADragWaitsForTheDrop()
    {
        QFETCH(QString, drag);
        TempProgramFolder folder;
        fakemodel::r9555::Device device;
        Made made;
        Rig &rig = made.rig;
        rig.found(kIp, 1);
        rig.select(kIp);
        rig.inquiry(kIp, device);
        QWidget *from = nullptr;
        PaintCellCtrl *canvas = nullptr;
        if (drag == QLatin1String("output")) {
            rig.r9555()->On_SwitchMenu(1);
            auto *output = qobject_cast<KAV_OutputForm *>(rig.r9555()->Page(1));
            QVERIFY(output);
            from = output->ListForm()->Tile(1);
            canvas = output->Canvas();
        } else {
            canvas = rig.r9555()->Page(2)->findChild<KAV_LayerDlg *>()->GetCanvas();
            from = drag == QLatin1String("input") ? static_cast<QWidget *>(rig.inputList()->Tile(1))
                                                  : canvas->GetLayerCell(0);
        }
        QVERIFY(from && canvas);
        QVERIFY(QTest::qWaitForWindowExposed(&rig.host));
        const QPoint at = drag == QLatin1String("layer")
            ? QPoint(from->width() / 2, from->height() / 2)
            : static_cast<InputSrcComponent *>(from)->TileFrame()->geometry().center();
        const kavtest::DragReport report = kavtest::dragWhileTold(
            &rig.host, from, at, canvas, QPoint(30, 30),
            [&rig] {
                QByteArray params(32, '\x55');
                rig.viewModel.On_SigCmdDiscarded(kIp, kLayer,
                                                 reinterpret_cast<BYTE *>(params.data()));
            },
            drag != QLatin1String("layer"));
        QCOMPARE(report.ran, drag != QLatin1String("layer"));
        QCOMPARE(report.dropped, drag != QLatin1String("layer"));
        QVERIFY(!report.boxes.isEmpty());
        QCOMPARE(report.boxes.first().text, toldOf(kIp, kNotConfirmed));
        for (const kavtest::BoxCloser::Box &box : report.boxes) {
            QVERIFY2(!box.duringDrag && !box.buttonHeld, qPrintable(box.text));
            QCOMPARE(box.tries, 1);
        }
    }
};

QTEST_MAIN(TestR9555Changes)
#include "tst_r9555changes.moc"
