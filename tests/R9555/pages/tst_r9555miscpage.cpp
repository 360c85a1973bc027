// The miscellaneous page (system settings and genlock) against the real R9555 analyzer:
// the operator's clicks and typing, the command bytes that leave, and what the processor's
// replies show.

#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTranslator>

#include "bytes.h"
#include "frame.h"
#include "kavpalette.h"
#include "neoslidercomb.h"
#include "pagerig.h"
#include "pages/genlockform.h"
#include "pages/kav_miscdlg.h"
#include "pages/kav_syssettingdlg.h"
#include "pixels.h"
#include "shots.h"
#include "widgetevents.h"

// These declarations let both types be QTest data columns and be carried in QVariant, which the
// signal spies and QFETCH need.
Q_DECLARE_METATYPE(LANGUAGE_TYPE)
Q_DECLARE_METATYPE(QDialogButtonBox::StandardButton)

using namespace R9555Code;
using TestBytes::With;

namespace {

const QString kIp = QStringLiteral("10.77.0.9");
// Port codes of inputs 0 to 5: DP-1, HDMI-1, HDMI-3, SDI-1, DVI-1, HDMI-2.
const int kPorts[R9555::kInputCount] = {0, 4, 6, 8, 10, 5};

// The page wired to an analyzer the way the model wires them; every refresh Type reaches it.
struct Rig : PageRig<kav_miscDlg> {
    // Each input gets its port code from kPorts, so reports that name a port can be turned back
    // into an input index.
    Rig()
        : PageRig(kIp, {})
    {
        for (int i = 0; i < R9555::kInputCount; ++i)
            state.inputs[i].head.portCode = kPorts[i];
    }

    KAV_SysSettingDlg *sys() const { return page.GetSysSettingDlg(); }
    GenLockForm *genLock() const { return page.GetGenLockForm(); }
    QString text(QWidget *section, const char *name) const
    {
        auto *label = section->findChild<QLabel *>(QLatin1String(name));
        // A missing label gives a readable "<no name>" text, so a comparison fails with a message
        // rather than a null dereference.
        return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
    }
    QLineEdit *brightnessField() const
    {
        // The brightness value field is the edit inside the NeoSliderComb named BrightLevelSlider.
        return sys()->findChild<NeoSliderComb *>(QStringLiteral("BrightLevelSlider"))->Edit();
    }
    QRadioButton *language(int id) const
    {
        // Language and function buttons are named by their ids, so id 0 is the first button.
        return sys()->findChild<QRadioButton *>(QString::number(id));
    }
    QPushButton *function(int id) const
    {
        return sys()->findChild<QPushButton *>(QString::number(id));
    }
    QPushButton *genLockButton(const QString &name) const
    {
        return genLock()->findChild<QPushButton *>(name);
    }
    // The first progress dialog under the system section. Tests check its visibility to see
    // whether a run is going on.
    QProgressDialog *progress() const { return sys()->findChild<QProgressDialog *>(); }
    // Ends the run by its timer: the hundred ticks, called as the timer would.
    void tickToTheEnd()
    {
        for (int i = 0; i < KAV_SysSettingDlg::kProgressSteps; ++i)
            sys()->updateProgressDialog();
    }
    // Message boxes wait until the reply that ended a run is handled.
    static void deliverDeferred() { QCoreApplication::sendPostedEvents(); }
};

// Everything the page shows: checked buttons, texts and the brightness field.
QStringList Shown(const kav_miscDlg &page)
{
    QStringList shown;
    // The snapshot covers button states, label texts and edit texts, in findChildren order. Equal
    // snapshots mean nothing visible changed.
    for (const QAbstractButton *b : page.findChildren<QAbstractButton *>())
        shown << b->objectName() + (b->isChecked() ? QStringLiteral(" on") : QStringLiteral(" off"));
    for (const QLabel *l : page.findChildren<QLabel *>())
        shown << l->objectName() + QLatin1Char('=') + l->text();
    for (const QLineEdit *e : page.findChildren<QLineEdit *>())
        shown << e->text();
    return shown;
}

QList<int> Announced(const QSignalSpy &spy)
{
    QList<int> values;
    // Each sigLanguageChange emission carries the language as its first argument, turned here into
    // an int.
    for (const QList<QVariant> &args : spy)
        values << int(args.at(0).value<LANGUAGE_TYPE>());
    return values;
}

} // namespace

class TestR9555MiscPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Registering the type by name lets QSignalSpy record sigLanguageChange arguments.
        qRegisterMetaType<LANGUAGE_TYPE>("LANGUAGE_TYPE");
    }

    void brightnessTypedIsSent_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("level");
        QTest::addColumn<QByteArray>("frame");
        // Each frame is 39 bytes: six header bytes, the level, 31 fill bytes of 0x55, and a last
        // byte. The last byte rises one for one with the level: 0x76 for 0, 0x7b for 5, 0x87 for
        // 17.
        const QByteArray fill = QByteArray(31, char(0x55)).toHex();
        QTest::newRow("5") << "5" << 5 << QByteArray::fromHex("edcb28380b0805" + fill + "7b");
        QTest::newRow("off") << "0" << 0 << QByteArray::fromHex("edcb28380b0800" + fill + "76");
        // Level 17 is the top of the scale, which the field shows as OFF.
        QTest::newRow("top reads OFF") << "17" << 17
                                       << QByteArray::fromHex("edcb28380b0811" + fill + "87");
    }

    void brightnessTypedIsSent()
    {
        QFETCH(QString, typed);
        QFETCH(int, level);
        QFETCH(QByteArray, frame);
        Rig rig;
        kavtest::typeInto(rig.brightnessField(), typed);

        QCOMPARE(rig.cmds.count(), 1);
        QCOMPARE(rig.cmds.last().command, DWORD(CmdBrightness));
        // The command's parameters hold only the level, at byte 0.
        QCOMPARE(rig.cmds.last().bytes, With({{0, level}}));
        BYTE built[Frame::kShortLen];
        // The short frame is rebuilt from the recorded parameters. This checks the bytes that
        // would go on the wire, not just the parameters.
        Frame::BuildShortFrame(built, CmdBrightness,
                               reinterpret_cast<const BYTE *>(rig.cmds.last().bytes.constData()));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(built), int(sizeof built)), frame);
        // The model also stored the level it sent.
        QCOMPARE(int(rig.state.GlobeSystemData.brightness), level);
    }

    void brightnessAboveTheTopSaturates()
    {
        Rig rig;
        QLineEdit *field = rig.brightnessField();
        kavtest::typeInto(field, QStringLiteral("99"));
        QCOMPARE(rig.cmds.count(), 1);
        // Anything above the top goes out as 17, and the field shows the top as OFF.
        QCOMPARE(rig.cmds.last().bytes, With({{0, 17}}));
        QCOMPARE(field->text(), QStringLiteral("OFF"));
    }

    // A level typed and finished with Return is sent once: the focus leaving the field
    // afterwards, the processor's report shown in it, or Return again send nothing more.
    void brightnessIsSentOncePerEdit()
    {
        Rig rig;
        rig.page.resize(1400, 900);
        rig.page.show();
        // The window must be active for the focus changes below to deliver focus-out events.
        QVERIFY(QTest::qWaitForWindowActive(&rig.page));
        QLineEdit *field = rig.brightnessField();
        field->setFocus();
        kavtest::typeInto(field, QStringLiteral("5"));
        // A global report with 5 at index 4, the brightness word, lands in the field while it
        // still has focus.
        rig.reply(RepGlobal, With({{4, 5}}, 0));
        QTest::keyClick(field, Qt::Key_Return);
        rig.language(0)->setFocus();
        QVERIFY(!field->hasFocus());
        QCOMPARE(rig.cmds.count(), 1);
        QCOMPARE(rig.cmds.last().bytes, With({{0, 5}}));

        field->setFocus();
        kavtest::typeInto(field, QStringLiteral("6"));
        // This time only the focus leaves, without Return, and the edit is still sent exactly
        // once.
        rig.language(1)->setFocus();
        QCOMPARE(rig.cmds.count(), 2);
        QCOMPARE(rig.cmds.last().bytes, With({{0, 6}}));
    }

    void sliderAtTheTopSendsItsLevel()
    {
        Rig rig;
        // Setting the slider to its top sends 17, with no typing involved.
        rig.sys()->findChild<QSlider *>()->setValue(KAV_SysSettingDlg::kBrightnessMax);
        QCOMPARE(rig.brightnessField()->text(), QStringLiteral("OFF"));
        QCOMPARE(rig.cmds.count(), 1);
        QCOMPARE(rig.cmds.last().bytes, With({{0, 17}}));
    }

    void brightnessReportIsShownWithoutARequest_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("shown");
        QTest::newRow("7") << 7 << "7";
        QTest::newRow("top") << 17 << "OFF";
        // 200 is above the scale, so the field keeps the 3 that the first report showed.
        QTest::newRow("above the scale") << 200 << "3";
    }

    void brightnessReportIsShownWithoutARequest()
    {
        QFETCH(int, level);
        QFETCH(QString, shown);
        Rig rig;
        // The first report puts a known value in the field, so an ignored second report can be
        // seen.
        rig.reply(RepGlobal, With({{4, 3}}, 0));
        rig.reply(RepGlobal, With({{4, level}}, 0));
        QCOMPARE(rig.brightnessField()->text(), shown);
        QCOMPARE(rig.cmds.count(), 0);
    }

    void factoryResetAsksFirst_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QDialogButtonBox::StandardButton>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("sent");
        const QStringList question{QStringLiteral("Factory Reset?")};
        QTest::newRow("OK") << true << QDialogButtonBox::Ok << question << true;
        QTest::newRow("Cancel") << true << QDialogButtonBox::Cancel << question << false;
        // NoButton stands for the question being closed without an answer.
        QTest::newRow("closed") << true << QDialogButtonBox::NoButton << question << false;
        // Without a selected device, the page asks nothing, sends nothing and says so.
        QTest::newRow("no device selected")
            << false << QDialogButtonBox::Ok
            << QStringList{QStringLiteral("Please select a device first.")} << false;
    }

    void factoryResetAsksFirst()
    {
        QFETCH(bool, selected);
        QFETCH(QDialogButtonBox::StandardButton, answer);
        QFETCH(QStringList, messages);
        QFETCH(bool, sent);
        Rig rig;
        // These rig fields decide whether a device counts as selected and which button the
        // question is answered with.
        rig.deviceSelected = selected;
        rig.answer = answer;
        rig.sys()->findChild<QPushButton *>(QStringLiteral("ResetFactoryBtn"))->click();

        QCOMPARE(rig.messages, messages);
        QCOMPARE(rig.cmds.count(), sent ? 1 : 0);
        if (sent) {
            QCOMPARE(rig.cmds.last().command, DWORD(CmdFactoryReset));
            QCOMPARE(rig.cmds.last().bytes, With({{0, 0}}));
        }
        // The progress dialog opens only when the reset was actually sent.
        QCOMPARE(rig.progress()->isVisible(), sent);
    }

    void factoryResetEndsAsTheProcessorSays_data()
    {
        QTest::addColumn<int>("replyCommand");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<QString>("message");
        QTest::newRow("confirmed") << int(RepResetDone) << true
                                   << "Factory Reset Completed, Please Restart The Machine";
        QTest::newRow("silent processor") << 0 << true
                                          << "The processor did not confirm the factory reset.";
        // A function confirmation is not the reset's, nor is a file error (-1).
        QTest::newRow("other confirmation") << int(RepFunctionDone) << false << QString();
        QTest::newRow("file error") << -1 << false << QString();
    }

    void factoryResetEndsAsTheProcessorSays()
    {
        QFETCH(int, replyCommand);
        QFETCH(bool, ended);
        QFETCH(QString, message);
        Rig rig;
        rig.sys()->findChild<QPushButton *>(QStringLiteral("ResetFactoryBtn"))->click();
        // The question asked by the click is dropped, so only messages caused by the ending are
        // compared.
        rig.messages.clear();
        // A positive value is a processor reply. A negative value causes a file error through the
        // analyzer. Zero lets the progress timer run out.
        if (replyCommand > 0) {
            rig.reply(WORD(replyCommand), With({}, 0));
        } else if (replyCommand < 0) {
            // A preset restore without a current project: "Could not open file".
            PresetOpInfo op;
            op.operation = PresetOpInfo::Restore;
            rig.analyzer.FreshUI(ReqPreset, SubSelect, &op);
        } else {
            rig.tickToTheEnd();
        }
        // Nothing is shown inside the processor's reply.
        QVERIFY(rig.messages.isEmpty());
        // The deferred message boxes are shown only now, after the ending reply has been handled.
        Rig::deliverDeferred();

        // The progress closes only for the two endings that finish the reset.
        QCOMPARE(rig.progress()->isVisible(), !ended);
        QCOMPARE(rig.messages, ended ? QStringList{message} : QStringList{});
        // A reset message after the run has ended says nothing more.
        rig.messages.clear();
        if (ended) {
            // A late confirmation after the run has ended is checked to show nothing.
            rig.reply(RepResetDone, With({}, 0));
            Rig::deliverDeferred();
            QVERIFY(rig.messages.isEmpty());
        }
    }

    void functionSwitch_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<bool>("reported");   // the processor reported the other function first
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QStringList>("messages");
        const QString done = QStringLiteral("System Function Switch Completed");
        const QString silent =
            QStringLiteral("The processor did not confirm the system function switch.");
        const QStringList noDevice{QStringLiteral("Please select a device first.")};
        QTest::newRow("eight outputs, confirmed") << 0 << true << true << true << QStringList{done};
        QTest::newRow("four outputs, confirmed") << 1 << true << true << true << QStringList{done};
        QTest::newRow("first switch") << 1 << false << true << true << QStringList{done};
        QTest::newRow("four outputs, silent") << 1 << true << true << false << QStringList{silent};
        QTest::newRow("no device selected") << 1 << true << false << false << noDevice;
        QTest::newRow("no device, nothing reported") << 0 << false << false << false << noDevice;
    }

    void functionSwitch()
    {
        QFETCH(int, function);
        QFETCH(bool, reported);
        QFETCH(bool, selected);
        QFETCH(bool, confirmed);
        QFETCH(QStringList, messages);
        Rig rig;
        if (reported)
            rig.reply(RepFunction, With({{1, 1 - function}}, 0));
        rig.deviceSelected = selected;
        rig.function(function)->click();

        QCOMPARE(rig.cmds.count(), selected ? 1 : 0);
        if (selected) {
            QCOMPARE(rig.cmds.last().command, DWORD(CmdFunction));
            // The function command starts with 0x02, followed by the chosen function.
            QCOMPARE(rig.cmds.last().bytes.left(2), QByteArray::fromHex("02") + char(function));
            QVERIFY(rig.progress()->isVisible());
            if (confirmed)
                rig.reply(RepFunctionDone, With({}, 0));
            else
                rig.tickToTheEnd();
            QVERIFY(rig.messages.isEmpty());
            Rig::deliverDeferred();
            QVERIFY(!rig.progress()->isVisible());
        }
        // The buttons show what the processor reported: the new function once it took it.
        for (int id = 0; id < KAV_SysSettingDlg::kFunctionCount; ++id) {
            // With a device selected, only the clicked function ends up checked. Without one, the
            // reported function stays checked, or none is when nothing was reported.
            const bool checked = selected ? id == function : reported && id == 1 - function;
            QCOMPARE(rig.function(id)->isChecked(), checked);
        }
        QCOMPARE(rig.messages, messages);
    }

    void versionLinesShowTheLastWords()
    {
        Rig rig;
        rig.reply(RepVersions, With({{2, 0}, {3, 0x12}}, 0));
        rig.reply(RepVersions, With({{2, 2}, {3, 0x03}}, 0));
        // A repeated report leaves the lines as they are.
        rig.reply(RepVersions, With({{2, 2}, {3, 0x03}}, 0));
        rig.reply(RepVersions, With({{2, 1}, {3, 0x01}, {5, 0x02}, {7, 0x03}}, 0));
        QCOMPARE(rig.text(rig.sys(), "ArmVersionLabel"), QStringLiteral("ARM Version: M0012  U0003"));
        QCOMPARE(rig.text(rig.sys(), "FpgaVersionLabel"),
                 QStringLiteral("FPGA Version: F_0001_0002  C_   3"));
        QCOMPARE(rig.text(rig.sys(), "SysVersionLabel"), QStringLiteral("System Version: 2.0"));

        // A new main version replaces the old one.
        rig.reply(RepVersions, With({{2, 0}, {3, 0xAB}, {4, 0x01}}, 0));
        QCOMPARE(rig.text(rig.sys(), "ArmVersionLabel"), QStringLiteral("ARM Version: M01AB  U0003"));
    }

    void shownValuesSurviveALanguageChange()
    {
        Rig rig;
        rig.reply(RepVersions, With({{2, 0}, {3, 0x12}}, 0));
        rig.reply(RepVersions, With({{2, 2}, {3, 0x03}}, 0));
        rig.reply(RepVersions, With({{2, 1}, {3, 0x01}, {5, 0x02}, {7, 0x03}}, 0));
        // Mode 2 at index 9, with the reference rate 5000 split low byte then high byte at 12 and
        // 13. It is shown in hundredths as 50.00.
        rig.reply(RepGlobal, With({{9, 2}, {12, 5000 & 0xFF}, {13, 5000 >> 8}}, 0));
        OutputResoInfo reso;
        // The output rate is also in hundredths: 2997 is shown as 29.97.
        reso.timing.F = 2997;
        rig.page.FreshUI(FreshOutput, FreshOutputReso, &reso);
        QTranslator chinese;
        QVERIFY(chinese.load(QStringLiteral(KAV_TEST_QM_DIR "/LED_R9555_Chinese.qm")));
        const QString arm = chinese.translate("KAV_SysSettingDlg", "ARM Version: ");
        const QString fpga = chinese.translate("KAV_SysSettingDlg", "FPGA Version: ");
        // The translation must differ from the English text, or the check below could pass without
        // any retranslation.
        QVERIFY(!arm.isEmpty() && arm != QStringLiteral("ARM Version: "));
        QCoreApplication::installTranslator(&chinese);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        // The translator is removed only after the change event has been delivered, so the labels
        // keep what retranslation wrote.
        QCoreApplication::removeTranslator(&chinese);

        QCOMPARE(rig.text(rig.sys(), "ArmVersionLabel"), arm + QStringLiteral("M0012  U0003"));
        QCOMPARE(rig.text(rig.sys(), "FpgaVersionLabel"), fpga + QStringLiteral("F_0001_0002  C_   3"));
        // The genlock lines too, though their prefixes carry no ASCII colon.
        QCOMPARE(rig.text(rig.genLock(), "RefRateLabel"),
                 chinese.translate("GenLockForm", "参考刷新率：") + QStringLiteral("50.00"));
        QCOMPARE(rig.text(rig.genLock(), "OutRateLabel"),
                 chinese.translate("GenLockForm", "输出刷新率：") + QStringLiteral("29.97"));
    }

    void genlockReportIsShown_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("sourcePort");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("reference");
        // Input 3 (SDI-1, port 8) runs at 59.94 Hz; the processor's own reference at 50 Hz.
        QTest::newRow("input 4") << 1 << 8 << "3" << "参考刷新率：59.94";
        QTest::newRow("free run") << 0 << 8 << "FreeRunBtn" << "参考刷新率：None";
        QTest::newRow("genlock") << 2 << 8 << "GenLockBtn" << "参考刷新率：50.00";
        // An unknown port falls back to input button "0", and its rate of 0 is shown as 0.00.
        QTest::newRow("unknown source: input 1") << 1 << 99 << "0" << "参考刷新率：0.00";
    }

    void genlockReportIsShown()
    {
        QFETCH(int, mode);
        QFETCH(int, sourcePort);
        QFETCH(QString, checked);
        QFETCH(QString, reference);
        Rig rig;
        rig.state.inputs[3].head.refreshRate = 5994;
        rig.reply(RepGlobal, With({{9, mode}, {10, sourcePort}, {12, 5000 & 0xFF}, {13, 5000 >> 8}}, 0));
        // Exactly the named button is checked; every other genlock button is not.
        for (QPushButton *b : rig.genLock()->findChildren<QPushButton *>())
            QCOMPARE(b->isChecked(), b->objectName() == checked);
        QCOMPARE(rig.text(rig.genLock(), "RefRateLabel"), reference);
        QCOMPARE(rig.cmds.count(), 0);
    }

    void genlockClickSendsAndTheReportDecides_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("params");
        // The stored source (port 4, input 1) travels with every mode.
        QTest::newRow("free run") << "FreeRunBtn" << With({{0, 0}, {1, 4}});
        QTest::newRow("input 1") << "0" << With({{0, 1}, {1, 0}});
        QTest::newRow("input 4") << "3" << With({{0, 1}, {1, 8}});
        QTest::newRow("input 6") << "5" << With({{0, 1}, {1, 5}});
        QTest::newRow("genlock") << "GenLockBtn" << With({{0, 2}, {1, 4}});
    }

    void genlockClickSendsAndTheReportDecides()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, params);
        Rig rig;
        rig.state.GlobeSystemData.genlockSource = 4;
        rig.genLockButton(button)->click();
        QCOMPARE(rig.cmds.count(), 1);
        QCOMPARE(rig.cmds.last().command, DWORD(CmdGenLock));
        QCOMPARE(rig.cmds.last().bytes, params);

        // The processor reports another mode: its report stays, not the click.
        rig.reply(RepGlobal, With({{9, 2}, {10, 4}}, 0));
        QVERIFY(rig.genLockButton(QStringLiteral("GenLockBtn"))->isChecked());
        if (button != QLatin1String("GenLockBtn"))
            QVERIFY(!rig.genLockButton(button)->isChecked());
    }

    void outputRateLineFollowsTheResolution()
    {
        Rig rig;
        OutputResoInfo reso;
        reso.timing.F = 5994;
        rig.page.FreshUI(FreshOutput, FreshOutputReso, &reso);
        QCOMPARE(rig.text(rig.genLock(), "OutRateLabel"), QStringLiteral("输出刷新率：59.94"));
        reso.timing.F = 6000;
        // A preview refresh does not touch the output rate line, which keeps 59.94.
        rig.page.FreshUI(FreshOutput, FreshPreview, &reso);
        QCOMPARE(rig.text(rig.genLock(), "OutRateLabel"), QStringLiteral("输出刷新率：59.94"));
    }

    void outOfRangeReportsChangeNothing_data()
    {
        QTest::addColumn<unsigned int>("type");
        QTest::addColumn<QVector<int>>("words");
        QTest::newRow("brightness negative") << 5u << QVector<int>{-1};
        QTest::newRow("brightness 18") << 5u << QVector<int>{18};
        QTest::newRow("function 2") << 7u << QVector<int>{2};
        QTest::newRow("function negative") << 7u << QVector<int>{-1};
        QTest::newRow("genlock input 7") << 11u << QVector<int>{6, 1, 0, 5000};
        QTest::newRow("genlock input negative") << 11u << QVector<int>{-1, 1, 0, 5000};
        QTest::newRow("genlock mode 5") << 11u << QVector<int>{2, 5, 0, 5000};
        QTest::newRow("genlock rate negative") << 11u << QVector<int>{2, 2, 0, -1};
        QTest::newRow("genlock rate above a word") << 11u << QVector<int>{2, 2, 0, 0x10000};
        QTest::newRow("function done without a run") << 12u << QVector<int>{0};
    }

    void outOfRangeReportsChangeNothing()
    {
        QFETCH(unsigned int, type);
        QFETCH(QVector<int>, words);
        Rig rig;
        // Something shown everywhere, so a change has something to change.
        rig.reply(RepFunction, With({{1, 1}}, 0));
        rig.reply(RepGlobal, With({{4, 9}, {9, 1}, {10, 6}}, 0));
        const QStringList before = Shown(rig.page);
        GenLockInfo genLock;
        if (type == FreshGenLock) {
            // The four words fill the genlock report's fields in the order they are declared.
            genLock = {words[0], words[1], words[2], words[3]};
            rig.page.FreshUI(type, FreshSub100, &genLock);
        } else {
            // Every other Type reads the words as a plain int array.
            rig.page.FreshUI(type, FreshSub100, words.data());
        }
        QCOMPARE(Shown(rig.page), before);
        QCOMPARE(rig.cmds.count(), 0);
    }

    void languageButtonsAnnounceTheirLanguage_data()
    {
        QTest::addColumn<int>("lanType");
        QTest::addColumn<QList<int>>("announced");
        QTest::addColumn<int>("checked");
        // Built with simplified Chinese checked.
        QTest::newRow("English") << 0 << QList<int>{0} << 0;
        QTest::newRow("already checked") << 1 << QList<int>{} << 1;
        QTest::newRow("traditional") << 2 << QList<int>{2} << 2;
        // 3 has no button of its own. It ends with the built-in 1 checked and announced again.
        QTest::newRow("re-announce") << 3 << QList<int>{1} << 1;
        // Values above the buttons, or negative ones, are ignored entirely.
        QTest::newRow("above the buttons") << 4 << QList<int>{} << 1;
        QTest::newRow("negative") << -1 << QList<int>{} << 1;
    }

    void languageButtonsAnnounceTheirLanguage()
    {
        QFETCH(int, lanType);
        QFETCH(QList<int>, announced);
        QFETCH(int, checked);
        Rig rig;
        QSignalSpy spy(&rig.page, &kav_miscDlg::sigLanguageChange);
        rig.sys()->SetLanguage(lanType);
        QCOMPARE(Announced(spy), announced);
        for (int i = 0; i < KAV_SysSettingDlg::kLanguageCount; ++i)
            QCOMPARE(rig.language(i)->isChecked(), i == checked);
    }

    void operatorPicksALanguage()
    {
        Rig rig;
        QSignalSpy spy(&rig.page, &kav_miscDlg::sigLanguageChange);
        rig.language(2)->click();
        // A click on the language already checked announces nothing, so two clicks on 2 give one
        // announcement.
        rig.language(2)->click();
        rig.language(0)->click();
        QCOMPARE(Announced(spy), (QList<int>{2, 0}));
        QCOMPARE(rig.cmds.count(), 0);
    }

    void headerButtonFoldsItsSectionOnly_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("system");
        QTest::newRow("system") << "ZOOMHIDEBTN" << true;
        QTest::newRow("genlock") << "GenLockHideBtn" << false;
    }

    void headerButtonFoldsItsSectionOnly()
    {
        QFETCH(QString, button);
        QFETCH(bool, system);
        Rig rig;
        rig.page.resize(1400, 900);
        rig.page.show();
        auto *hide = rig.page.findChild<QPushButton *>(button);
        QWidget *folded = system ? static_cast<QWidget *>(rig.sys()) : rig.genLock();
        QWidget *other = system ? static_cast<QWidget *>(rig.genLock()) : rig.sys();
        auto *header = static_cast<QWidget *>(hide->parent());
        // The header button starts checked, with its section open.
        QVERIFY(hide->isChecked());

        hide->click();
        QVERIFY(!folded->isVisible());
        QVERIFY(other->isVisible());
        QVERIFY(header->isVisible());
        // The band as drawn: the dark bar while folded, the translucent open band over the
        // page once shown again.
        const QPoint inBand(header->width() / 2, 2);
        // The page's own colour, sampled near its bottom-left corner, is the background the open
        // band is blended over.
        const QColor page = kavtest::shownColour(&rig.page, QPoint(5, rig.page.height() - 5));
        QVERIFY(kavtest::sameColour(kavtest::shownColour(header, inBand),
                                    KavPalette::kBar.Color(), 0));

        hide->click();
        QVERIFY(folded->isVisible());
        QVERIFY(kavtest::sameColour(kavtest::shownColour(header, inBand),
                                    kavtest::blend(KavPalette::kSectionOpen.Color(), page)));
    }

    // Pictures of the page with versions, brightness and genlock shown, and of the progress of
    // a factory reset, for a person to look at.
    void pictures()
    {
        KAV_SHOT_DIR_OR_SKIP(dir);
        Rig rig;
        rig.page.resize(1400, 900);
        rig.page.show();
        rig.reply(RepVersions, With({{2, 0}, {3, 0x12}}, 0));
        rig.reply(RepVersions, With({{2, 1}, {3, 0x01}, {5, 0x02}, {7, 0x03}}, 0));
        rig.reply(RepGlobal, With({{4, 9}, {9, 2}, {12, 5000 & 0xFF}, {13, 5000 >> 8}}, 0));
        QVERIFY(rig.page.grab().save(dir + QStringLiteral("/miscpage.png")));
        rig.sys()->findChild<QPushButton *>(QStringLiteral("ResetFactoryBtn"))->click();
        // Forty ticks leave the progress partway, which is the state the picture shows.
        for (int i = 0; i < 40; ++i)
            rig.sys()->updateProgressDialog();
        QVERIFY(rig.progress()->grab().save(dir + QStringLiteral("/miscpage_progress.png")));
    }
};

QTEST_MAIN(TestR9555MiscPage)
#include "tst_r9555miscpage.moc"
