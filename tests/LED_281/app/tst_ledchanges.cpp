// One LED plug-in's own set, fed the fake processor's reports and the link's discards as the
// communication library hands them on: a change the link gave up is told once and the page
// shows the processor's value again; a processor whose state the console does not hold shows
// and sends nothing of another; a processor at no address is named by its MAC text. Built
// once per plug-in (KAV_LED_*).

#include <QtTest>

#include <QLineEdit>
#include <QPushButton>

#include <functional>

#include "O_PaintCell/paintcellctrl.h"
#include "changewatch.h"
#include "custommsgbox.h"
#include "helddrag.h"
#include "inputsrccomponent.h"
#include "ledcommands.h"
#include "analyze_led_mdata.h"
#include "led_mdata.h"
#include "ledpluginrig.h"
#include "pages/kav_inputsrcdlg.h"
#include "pages/kav_layerdlg.h"
#include "pages/layeroperateform.h"
#include "mactext.h"
#include "pages/layersetdlg.h"
#include "pixels.h"
#include "pages/kav_inputsrcdlg.h"
#include "pages/kav_miscdlg.h"
#include "pages/kav_picsetdlg.h"
#include "pages/kav_presetdlg.h"
#include "pages/kav_syssettingdlg.h"
#include "pages/layercfgdlg.h"
#include "pages/pojectform.h"
#include "shots.h"
#include "tempprogramfolder.h"
#include "testlanguage.h"
#include "widgetdump.h"
#include "widgetevents.h"

using ledtest::Rig;

namespace {

const QString kIp = QStringLiteral("10.77.0.50");
const QString kOtherIp = QStringLiteral("10.77.0.51");
const QString kNotConfirmed = QStringLiteral("The processor did not confirm the change.");
const QString kNotHeld =
    QStringLiteral("The processor has not reported its settings yet: the change was not sent.");

// The box of a notice about the processor the rig found at `ip` (first 1, then 2), as the rig's
// device list named its row.
QString toldOf(const QString &ip, const QString &sentence)
{
    return kavtest::noticeBox(Rig::RowName(ip == kOtherIp ? 2 : 1), ip, sentence);
}
constexpr DWORD kWindow = LedCode::CmdLayerWindow;
constexpr DWORD kInquiry = LedCode::CmdInquireAll;
constexpr DWORD kHeartBeat = 0x8200; // the device list's, to the selected processor

// The program folder and the rig, made before the watch of what it sent and showed.
struct Made {
    TempProgramFolder folder;
    Rig rig{true};
};

struct Watched : Made, kavtest::ChangeWatch<LedViewModel> {
    Watched() : kavtest::ChangeWatch<LedViewModel>(rig.viewModel) {}

    LED_MData *record(int i) const { return static_cast<LED_MData *>(rig.model.Machines().at(i)); }
    KAV_SysSettingDlg *settings() const
    {
        auto *misc = qobject_cast<kav_miscDlg *>(rig.view.Page(6));
        return misc ? misc->GetSysSettingDlg() : nullptr;
    }
    QLineEdit *brightness() const
    {
        KAV_SysSettingDlg *section = settings();
        auto *slider = section ? section->findChild<QWidget *>(QStringLiteral("BrightLevelSlider"))
                               : nullptr;
        return slider ? slider->findChild<QLineEdit *>() : nullptr;
    }
    // Two processors of the family on the wire, the first selected and reported as `processor`.
    void selectFirstOfTwo(const fakemodel::led::Device &processor)
    {
        rig.found(kIp, 1);
        rig.found(kOtherIp, 2);
        rig.model.On_SigSelectMachine(kIp);
        rig.report(kIp, processor);
    }
};

// An edit on the pages, as the operator makes it; false where the plug-in has no such page.
using Edit = std::function<bool(Watched &)>;

// A second processor of the family with its first layer elsewhere.
fakemodel::led::Device otherProcessor()
{
    fakemodel::led::Device other(fakemodel::led::KAV_LED_FAMILY());
    other.config().layers[0].x = std::uint16_t(other.config().layers[0].x + 64);
    return other;
}

} // namespace

Q_DECLARE_METATYPE(Edit)

class TestLedChanges : public QObject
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
            burst << QList<int>{0x101, 0x100, 0x107, 0x104}.at(i % 4);
        const QStringList told{toldOf(kIp, kNotConfirmed)};
        QTest::newRow("the change") << QList<int>{kWindow} << told << true << false;
        QTest::newRow("a burst of forty") << burst << told << true << false;
        QTest::newRow("a burst of forty, told over many turns") << burst << told << true << true;
        QTest::newRow("a heart-beat and an inquiry") << QList<int>{0x8200, kInquiry}
                                                     << QStringList() << false << false;
        QTest::newRow("a caption chunk") << QList<int>{0x1E} << QStringList() << false << false;
        QTest::newRow("the preset flags asked") << QList<int>{0x604} << QStringList() << false
                                                << false;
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
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        Watched w;
        w.rig.found(kIp, 1);
        w.rig.model.On_SigSelectMachine(kIp);
        w.rig.report(kIp, processor);
        QLineEdit *hpos = w.rig.layerField("lineEdit");
        QVERIFY(hpos);
        const QString reported = hpos->text();
        QVERIFY(reported != QLatin1String("37"));

        for (int round = 0; round < 2; ++round) {
            w.sent.clear();
            kavtest::typeInto(hpos, QStringLiteral("37"));
            QCOMPARE(w.sent.withCommand(kWindow).size(), 1);
            for (int command : discarded) {
                w.discard(kIp, command);
                if (apart)
                    w.settle();
            }
            w.settle();
            QCOMPARE(hpos->text(), restored ? reported : QStringLiteral("37"));
            QCOMPARE(w.boxes, round == 0 ? told : told + told);
            QCOMPARE(w.inquiriesTo(kIp), restored ? 1 : 0);
            // The answer to the inquiry: the state is the console's again.
            w.rig.report(kIp, processor);
        }
    }

    void aSelectionWithoutTheProcessorsStateShowsAndSendsNothingOfAnother_data()
    {
        QTest::addColumn<bool>("answeredInPart");
        QTest::newRow("never inquired") << false;
        QTest::newRow("answered, not to its end") << true;
    }

    // A reported and its layer moved; B selected while the console does not hold its state:
    // the page shows none of A's values, an edit sends nothing and says why, and once B has
    // answered its page shows B and the edit sends what it sends when B alone was selected.
    void aSelectionWithoutTheProcessorsStateShowsAndSendsNothingOfAnother()
    {
        QFETCH(bool, answeredInPart);
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        const fakemodel::led::Device other = otherProcessor();

        QByteArray alone;
        QString bHpos;
        {
            Watched b;
            b.rig.found(kOtherIp, 2);
            b.rig.model.On_SigSelectMachine(kOtherIp);
            b.rig.report(kOtherIp, other);
            bHpos = b.rig.layerField("lineEdit")->text();
            kavtest::typeInto(b.rig.layerField("lineEdit_2"), QStringLiteral("5"));
            QCOMPARE(b.sent.withCommand(kWindow).size(), 1);
            alone = b.sent.withCommand(kWindow).last().bytes;
        }

        Watched w;
        w.selectFirstOfTwo(processor);
        QLineEdit *hpos = w.rig.layerField("lineEdit");
        QLineEdit *vpos = w.rig.layerField("lineEdit_2");
        QVERIFY(hpos && vpos);
        kavtest::typeInto(hpos, QStringLiteral("37"));
        QCOMPARE(w.sent.withCommand(kWindow).size(), 1);

        w.rig.model.On_SigSelectMachine(kOtherIp);
        if (answeredInPart)
            w.rig.replies(kOtherIp, other);
        QCOMPARE(hpos->text(), answeredInPart ? bHpos : QStringLiteral("0"));
        const QString shownVpos = vpos->text();
        w.sent.clear();
        kavtest::typeInto(vpos, QStringLiteral("5"));
        w.settle();
        QCOMPARE(w.sent.count(), 0);
        QCOMPARE(w.boxes, QStringList{toldOf(kOtherIp, kNotHeld)});
        QCOMPARE(vpos->text(), shownVpos);

        w.rig.report(kOtherIp, other);
        QCOMPARE(hpos->text(), bHpos);
        kavtest::typeInto(vpos, QStringLiteral("5"));
        QCOMPARE(w.sent.withCommand(kWindow).size(), 1);
        QCOMPARE(w.sent.last().ip, kOtherIp);
        QCOMPARE(w.sent.last().bytes.toHex(' '), alone.toHex(' '));
    }

    // A reported, its second layer chosen on the tool bar; B, never inquired, selected after
    // it: B's input list and layer tool bar show what they show when B alone is selected,
    // nothing of A's.
    void aPageOfAProcessorNotReportedShowsNothingOfAnother()
    {
        const auto inputs = [](Watched &w) {
            QWidget *list = w.rig.view.Page(2)->findChild<KAV_InputSrcDlg *>();
            return list ? TestStateDump::widgetState(list, true).lines : QStringList();
        };
        const auto chosenLayers = [](Watched &w) {
            auto *tools = w.rig.view.Page(2)->findChild<LayerOperateForm *>();
            QStringList out;
            for (int i = 0; QPushButton *b = tools ? tools->LayerButton(i) : nullptr; ++i) {
                if (b->isChecked())
                    out << b->text();
            }
            return out;
        };
        QStringList alone;
        {
            Watched b;
            b.rig.found(kOtherIp, 2);
            b.rig.model.On_SigSelectMachine(kOtherIp);
            b.settle();
            alone = inputs(b);
            QCOMPARE(chosenLayers(b), QStringList());
        }

        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        Watched w;
        w.selectFirstOfTwo(processor);
        auto *layers = w.rig.view.Page(2)->findChild<KAV_LayerDlg *>();
        auto *tools = layers ? layers->findChild<LayerOperateForm *>() : nullptr;
        QVERIFY(tools);
        const int last = tools->LayerButton(1) ? 1 : 0;
        layers->On_SigBtnClilcked(last);
        QCOMPARE(chosenLayers(w), QStringList{QString::number(last + 1)});

        w.rig.model.On_SigSelectMachine(kOtherIp);
        w.settle();
        const QStringList found = TestStateDump::differences(alone, inputs(w));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        QCOMPARE(chosenLayers(w), QStringList());
    }

    void aCanvasOfAProcessorNotReportedShowsNoOutputOfAnother_data()
    {
        QTest::addColumn<unsigned int>("id"); // the machine id of the processor not reported
        QTest::newRow("the same model") << unsigned(KAV_LED_ID);
#ifdef KAV_LED_OTHER_ID
        QTest::newRow("another model of the plug-in") << unsigned(KAV_LED_OTHER_ID);
#endif
    }

    // A reported: its output is drawn under its layers on the LAYER canvas. B, never inquired,
    // selected after it: the canvas draws nothing of A's, no output outline (red) nor its name.
    void aCanvasOfAProcessorNotReportedShowsNoOutputOfAnother()
    {
        QFETCH(unsigned int, id);
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        Watched w;
        w.rig.found(kIp, 1);
        w.rig.found(kOtherIp, 2, id);
        w.rig.model.On_SigSelectMachine(kIp);
        w.rig.report(kIp, processor);
        auto *page = w.rig.view.Page(2)->findChild<KAV_LayerDlg *>();
        QVERIFY(page);
        OPaintCell::PaintCellCtrl *canvas = page->GetCanvas();
        QVERIFY(canvas->GetOutputCell(0) && canvas->GetOutputCell(0)->IsOn());
        QVERIFY(QTest::qWaitForWindowExposed(&w.rig.host));

        w.rig.model.On_SigSelectMachine(kOtherIp);
        w.settle();
        const QImage shown = kavtest::shownImage(canvas->parentWidget());
        int red = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                red += shown.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
        }
        QCOMPARE(red, 0);
        for (int i = 0; i < canvas->OutputCellCount(); ++i)
            QVERIFY2(!canvas->GetOutputCell(i)->IsOn(), qPrintable(QString::number(i)));
    }

    void aCanvasEditAfterAGiveUpShowsWhatTheProcessorHolds_data()
    {
        QTest::addColumn<bool>("resized"); // else: moved
        QTest::newRow("the layer moved") << false;
        QTest::newRow("the layer resized") << true;
    }

    // Hpos 333 typed for the layer shown and given up: the processor holds the window it
    // reported. The operator then drags that layer's cell on the canvas: the edit is refused
    // and told, nothing is sent, and the cell and the window fields show the layer where the
    // processor holds it, not the value given up.
    void aCanvasEditAfterAGiveUpShowsWhatTheProcessorHolds()
    {
        QFETCH(bool, resized);
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        Watched w;
        w.rig.found(kIp, 1);
        w.rig.model.On_SigSelectMachine(kIp);
        w.rig.report(kIp, processor);
        auto *page = w.rig.view.Page(2)->findChild<KAV_LayerDlg *>();
        QVERIFY(page);
        const LayerCfgDlg *section = page->GetLayerSetDlg()->GetLayerCfgDlg();
        if (section->Form() == LedCfgForm::InputWindow)
            QSKIP("the one-layer families' layer fills the output whatever the canvas does");
        PicVideoCell *cell = page->GetCanvas()->GetLayerCell(section->CurLayer());
        QVERIFY(cell && cell->isVisible());
        const QRect held = cell->GetRealRc();
        QLineEdit *hpos = w.rig.layerField("lineEdit");
        QVERIFY(hpos && held.x() != 333);
        QCOMPARE(hpos->text(), QString::number(held.x()));
        w.sent.clear();
        kavtest::typeInto(hpos, QStringLiteral("333"));
        QCOMPARE(w.sent.withCommand(kWindow).size(), 1);
        w.discard(kIp, w.sent.withCommand(kWindow).last());
        w.settle();
        QCOMPARE(w.boxes, QStringList{toldOf(kIp, kNotConfirmed)});
        QCOMPARE(cell->GetRealRc(), held);
        QVERIFY(QTest::qWaitForWindowExposed(&w.rig.host));
        w.boxes.clear();
        w.sent.clear();

        const QPoint at = resized ? QPoint(cell->width() - 4, cell->height() - 4)
                                  : QPoint(cell->width() / 2, cell->height() / 2);
        kavtest::dragThroughWindow(&w.rig.host, cell, at, QPoint(20, 30));
        w.settle();
        QCOMPARE(w.boxes, QStringList{toldOf(kIp, kNotHeld)});
        QCOMPARE(w.sent.count(), 0);
        QCOMPARE(cell->GetRealRc(), held);
        QCOMPARE(hpos->text(), QString::number(held.x()));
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
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        Watched w;
        w.rig.found(kIp, 1);
        w.rig.model.On_SigSelectMachine(kIp);
        w.rig.report(kIp, processor);
        QLineEdit *vpos = w.rig.layerField("lineEdit_2");
        QVERIFY(vpos);
        const QString reported = vpos->text();
        const BYTE mac[6] = {0x00, 0x1c, 0x2a, 0x00, 0x02, 1};
        const QString name = now.isEmpty() ? MacText(mac) : now;
        if (now.isEmpty())
            w.rig.model.On_SigMachineIpInfo(QString(), const_cast<BYTE *>(mac), 0, 0);
        else
            w.rig.found(now, 1);

        w.sent.clear();
        kavtest::typeInto(vpos, QStringLiteral("5"));
        QCOMPARE(w.sent.withCommand(kWindow).size(), 1);
        QCOMPARE(w.sent.withCommand(kWindow).last().ip, name);

        w.discard(kIp, kWindow);
        w.settle();
        QCOMPARE(w.boxes, QStringList());
        QCOMPARE(vpos->text(), QStringLiteral("5"));
        w.discard(name, kWindow);
        w.settle();
        QCOMPARE(w.boxes, QStringList{kavtest::noticeBox(Rig::RowName(1), name, kNotConfirmed)});
        QCOMPARE(vpos->text(), reported);
        QCOMPARE(w.inquiriesTo(name), 1);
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
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        Watched w;
        w.selectFirstOfTwo(processor);
        QLineEdit *hpos = w.rig.layerField("lineEdit");
        QVERIFY(hpos);
        const QString reported = hpos->text();
        QVERIFY(reported != QLatin1String("5"));
        w.sent.clear();
        kavtest::typeInto(hpos, QStringLiteral("5"));
        QCOMPARE(w.sent.withCommand(kWindow).size(), 1);
        // The processor takes every command the edit sent.
        if (!acknowledgedBy.isEmpty()) {
            for (const CmdRecorder::Entry &sentCommand : w.sent.entries)
                w.acknowledge(acknowledgedBy, sentCommand);
        }
        kavtest::typeInto(hpos, QStringLiteral("7"));
        QCOMPARE(w.sent.withCommand(kWindow).size(), 2);
        w.discard(kIp, w.sent.withCommand(kWindow).last());
        w.settle();
        const QString held = kept ? QStringLiteral("5") : reported;
        QCOMPARE(hpos->text(), held);
        QCOMPARE(w.boxes, QStringList{toldOf(kIp, kNotConfirmed)});
        // Selected again (the page may put another layer in front then): the layer, or the
        // input's window, the field showed, as held.
        const LayerCfgDlg *section = nullptr;
        for (QWidget *up = hpos->parentWidget(); up && !section; up = up->parentWidget())
            section = qobject_cast<LayerCfgDlg *>(up);
        QVERIFY(section);
        const bool window = section->Form() == LedCfgForm::InputWindow;
        const int slot = window ? section->WindowSlot() : section->CurLayer();
        QString told;
        LedView::SetDeliveryObserver([&](const QWidget *, unsigned int t, unsigned int s, void *d) {
            if (t == LedCode::FreshLayer && s == LedCode::FreshLayerInfo && !window
                && static_cast<const LayerInfo_ST *>(d)->layerId == slot)
                told = QString::number(static_cast<const LayerInfo_ST *>(d)->Hs);
            if (t == LedCode::FreshInput && s == LedCode::FreshInputWindow && window
                && static_cast<const LayerParam_ST *>(d)->layerId == slot)
                told = QString::number(static_cast<const LayerParam_ST *>(d)->Hpos);
        });
        w.rig.model.On_SigSelectMachine(kOtherIp);
        w.rig.model.On_SigSelectMachine(kIp);
        LedView::SetDeliveryObserver(nullptr);
        QCOMPARE(told, held);
    }

    void anEditOfAProcessorNotHeldIsToldBeforeThePagesOwnChecks_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::newRow("a layer window typed") << Edit([](Watched &w) {
            kavtest::typeInto(w.rig.layerField("lineEdit"), QStringLiteral("42"));
            return true;
        });
        QTest::newRow("a preset saved") << Edit([](Watched &w) {
            auto *presets = qobject_cast<KAV_PresetDlg *>(w.rig.view.Page(4));
            if (presets)
                presets->On_SigOperate(0, 0);
            return presets != nullptr;
        });
        QTest::newRow("every preset cleared") << Edit([](Watched &w) {
            auto *presets = qobject_cast<KAV_PresetDlg *>(w.rig.view.Page(4));
            if (presets)
                presets->OnClickedClearListBtn();
            return presets != nullptr;
        });
        QTest::newRow("every layer's picture reset") << Edit([](Watched &w) {
            auto *pictures = qobject_cast<KAV_PicSetDlg *>(w.rig.view.Page(1));
            if (pictures)
                pictures->on_pushButton_clicked();
            return pictures != nullptr;
        });
        QTest::newRow("a factory reset") << Edit([](Watched &w) {
            w.settings()->OnClickResetFactoryBtn();
            return true;
        });
        QTest::newRow("a project sent") << Edit([](Watched &w) {
            qobject_cast<pojectform *>(w.rig.view.Page(0))->SendCmdButtonPress();
            return true;
        });
    }

    // A processor never inquired: every edit with checks or questions of its page's own says
    // why nothing was sent, and asks and tells nothing else.
    void anEditOfAProcessorNotHeldIsToldBeforeThePagesOwnChecks()
    {
        QFETCH(Edit, edit);
        Watched w;
        w.rig.found(kIp, 1);
        w.rig.model.On_SigSelectMachine(kIp);
        QLineEdit *hpos = w.rig.layerField("lineEdit");
        QVERIFY(hpos);
        const QString shown = hpos->text();
        if (!edit(w))
            QSKIP("the plug-in has no such page");
        w.settle();
        QCOMPARE(w.boxes, QStringList{toldOf(kIp, kNotHeld)});
        QCOMPARE(w.sent.count(), 0);
        QCOMPARE(hpos->text(), shown);
    }

    void aRefusalChangesNothingButTheFieldTypedIn_data()
    {
        const Edit layer = [](Watched &w) {
            kavtest::typeInto(w.rig.layerField("lineEdit"), QStringLiteral("42"));
            return true;
        };
        const Edit brightness = [](Watched &w) {
            kavtest::typeInto(w.brightness(), QStringLiteral("7"));
            return true;
        };
        // As the canvas reports a layer dragged (where a move sends the layer's window; the
        // one-layer families' layer fills the output whatever the canvas does).
        const Edit dragged = [](Watched &w) {
            auto *section = w.rig.view.Page(2)->findChild<LayerCfgDlg *>();
            if (!section || section->Form() == LedCfgForm::InputWindow)
                return false;
            section->On_SigMouseMoveLayerCell(0, QRect(40, 30, 400, 300), true);
            return true;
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
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        const fakemodel::led::Device other = otherProcessor();
        Watched w;
        if (afterAnother) {
            w.rig.found(kOtherIp, 2);
            w.rig.model.On_SigSelectMachine(kOtherIp);
            w.rig.report(kOtherIp, other);
        }
        w.rig.found(kIp, 1);
        w.rig.model.On_SigSelectMachine(kIp);
        QWidget *shown = w.rig.view.Page(page);
        QVERIFY(shown);
        w.settle();
        const QStringList before = TestStateDump::widgetState(shown).lines;
        w.sent.clear();
        if (!edit(w))
            QSKIP("no such edit on this plug-in's pages");
        w.settle();
        QCOMPARE(w.boxes, QStringList{toldOf(kIp, kNotHeld)});
        QCOMPARE(w.sent.count(), 0);
        const QStringList found =
            TestStateDump::differences(before, TestStateDump::widgetState(shown).lines);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));

        // Answered, it shows what it shows when selected alone.
        QString alone;
        {
            Watched a;
            a.rig.found(kIp, 1);
            a.rig.model.On_SigSelectMachine(kIp);
            a.rig.report(kIp, processor);
            alone = a.rig.layerField("lineEdit")->text();
        }
        w.rig.report(kIp, processor);
        QCOMPARE(w.rig.layerField("lineEdit")->text(), alone);
    }

    // A request refused while the state is not held leaves the state block as it was.
    void aRefusedRequestPutsTheStateBlockBack()
    {
        Watched w;
        w.rig.found(kIp, 1);
        w.rig.model.On_SigSelectMachine(kIp);
        const LedState_ST before = w.record(0)->state();
        DWORD level = 9;
        emit w.rig.viewModel.SigFreshUI(LedCode::ReqBrightness, 0, &level);
        LayerInfo_ST window;
        window.Hs = 42;
        window.Hact = 100;
        window.Vact = 100;
        emit w.rig.viewModel.SigFreshUI(LedCode::ReqLayer, LedCode::ReqLayerPosition, &window);
        w.settle();
        QCOMPARE(w.sent.count(), 0);
        const LedState_ST &after = w.record(0)->state();
        QCOMPARE(after.brightness, before.brightness);
        QCOMPARE(after.layers[0].Hs, before.layers[0].Hs);
        QCOMPARE(after.layers[0].Hact, before.layers[0].Hact);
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
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        Watched w;
        w.rig.found(kIp, 1);
        w.rig.model.On_SigSelectMachine(kIp);
        w.rig.report(kIp, processor);
        kavtest::typeInto(w.rig.layerField("lineEdit"), QStringLiteral("37"));
        w.discard(kIp, kWindow);
        w.settle();
        QCOMPARE(w.inquiriesTo(kIp), 1);
        w.discard(kIp, kInquiry);
        w.settle();
        QCOMPARE(w.inquiriesTo(kIp), 1);
        if (takenMeanwhile)
            w.acknowledge(kIp, w.sent.withCommand(kInquiry).last());
        for (int i = 0; i < 2; ++i) {
            if (heartBeat)
                w.acknowledge(kIp, CmdRecorder::Entry{kIp, kHeartBeat, QByteArray(32, '\x55')});
            else
                w.rig.replies(kIp, processor);
        }
        QCOMPARE(w.inquiriesTo(kIp), takenMeanwhile ? 1 : 2);
    }

    // What the device side sends while it reads a reply carries what the processor reported
    // (an output report echoed): it goes while the state is not held.
    void whatAReplySendsIsNotRefused()
    {
        Watched w;
        w.rig.found(kIp, 1);
        w.rig.model.On_SigSelectMachine(kIp);
        if (!w.record(0)->analyzer()->profile().echoOutputWords)
            QSKIP("the family echoes no output report");
        QByteArray words(32, '\0');
        words[0] = char(0x80);
        words[1] = char(0x07);
        kavtest::handOn(w.rig.viewModel, kIp, LedCode::RepOutputWords, words);
        w.settle();
        QCOMPARE(w.sent.withCommand(LedCode::CmdOutputWords).size(), 1);
        QCOMPARE(w.boxes, QStringList());
    }

    // The plug-in serves another model with more inputs: a processor of this model selected
    // after one of that shows its own inputs as its page shows them when selected alone.
    void aSelectionShowsOnlyWhatItsModelHas()
    {
#ifdef KAV_LED_OTHER_ID
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        const fakemodel::led::Device bigger(fakemodel::led::KAV_LED_OTHER_FAMILY());
        const auto inputs = [](Watched &w) {
            QWidget *list = w.rig.view.Page(2)->findChild<KAV_InputSrcDlg *>();
            return list ? TestStateDump::widgetState(list, true).lines : QStringList();
        };
        QStringList alone;
        {
            Watched a;
            a.rig.found(kIp, 1);
            a.rig.model.On_SigSelectMachine(kIp);
            a.rig.report(kIp, processor);
            alone = inputs(a);
        }
        QVERIFY(!alone.isEmpty());
        Watched w;
        w.rig.found(kOtherIp, 2, KAV_LED_OTHER_ID);
        w.rig.model.On_SigSelectMachine(kOtherIp);
        w.rig.report(kOtherIp, bigger);
        w.rig.found(kIp, 1);
        w.rig.model.On_SigSelectMachine(kIp);
        w.rig.report(kIp, processor);
        const QStringList found = TestStateDump::differences(inputs(w), alone);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
#else
        QSKIP("the plug-in serves one model");
#endif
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
        const QString base = ledtest::Info().translationBase;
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
        const auto told = [&who](BYTE row, const QString &ip, const QString &sentence) {
            return who.arg(Rig::RowName(row), ip) + QLatin1Char('\n') + sentence;
        };
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        Watched w;
        const QString dir = kavtest::shotDir();
        CustomMsgBox::SetResponder([&w, &dir, file](const CustomMsgBox &box) {
            w.boxes << box.Text();
            if (!dir.isEmpty()) {
                const QString name = QStringLiteral("%1/changes-led%2-%3-%4.png")
                                         .arg(dir).arg(KAV_LED_ID).arg(w.boxes.size()).arg(file);
                kavtest::withBoxOver(&w.rig.host, const_cast<CustomMsgBox *>(&box)).save(name);
            }
            return QDialogButtonBox::Ok;
        });
        w.selectFirstOfTwo(processor);
        kavtest::typeInto(w.rig.layerField("lineEdit"), QStringLiteral("37"));
        w.discard(kIp, kWindow);
        w.settle();
        w.rig.model.On_SigSelectMachine(kOtherIp);
        kavtest::typeInto(w.rig.layerField("lineEdit_2"), QStringLiteral("5"));
        w.settle();
        QCOMPARE(w.boxes,
                 (QStringList{told(1, kIp, notConfirmed), told(2, kOtherIp, notHeld)}));
    }

    // A change given up while the operator drags on a page: the notice waits for the drop (a
    // drag's own loop takes every key and click, and the platform frees the drag once the drop
    // is done, from whatever loop runs then). The drop lands where it was dragged, the box
    // opens afterwards and goes with one key.
    void noticeDuringADragWaitsForTheDrop_data()
    {
        QTest::addColumn<bool>("input");
        QTest::newRow("an input onto the LAYER canvas") << true;
        QTest::newRow("a layer moved on the LAYER canvas") << false;
    }

    void noticeDuringADragWaitsForTheDrop()
    {
        QFETCH(bool, input);
        Made made;
        Rig &rig = made.rig;
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        rig.found(kIp, 1);
        rig.model.On_SigSelectMachine(kIp);
        rig.report(kIp, processor);
        auto *layerPage = rig.view.Page(2)->findChild<KAV_LayerDlg *>();
        auto *inputs = rig.view.Page(2)->findChild<KAV_InputSrcDlg *>();
        QVERIFY(layerPage && inputs);
        OPaintCell::PaintCellCtrl *canvas = layerPage->GetCanvas();
        QWidget *from = input ? static_cast<QWidget *>(inputs->Tile(1)) : canvas->GetLayerCell(0);
        QVERIFY(from && from->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&rig.host));
        const QPoint at = input
            ? static_cast<InputSrcComponent *>(from)->TileFrame()->geometry().center()
            : QPoint(from->width() / 2, from->height() / 2);
        const kavtest::DragReport report = kavtest::dragWhileTold(
            &rig.host, from, at, canvas, QPoint(30, 30),
            [&rig] {
                QByteArray params(32, '\x55');
                rig.viewModel.On_SigCmdDiscarded(kIp, kWindow,
                                                 reinterpret_cast<BYTE *>(params.data()));
            },
            input);
        QCOMPARE(report.ran, input);
        QCOMPARE(report.dropped, input);
        QVERIFY(!report.boxes.isEmpty());
        QCOMPARE(report.boxes.first().text, toldOf(kIp, kNotConfirmed));
        for (const kavtest::BoxCloser::Box &box : report.boxes) {
            QVERIFY2(!box.duringDrag && !box.buttonHeld, qPrintable(box.text));
            QCOMPARE(box.tries, 1);
        }
    }
};

QTEST_MAIN(TestLedChanges)
#include "tst_ledchanges.moc"
