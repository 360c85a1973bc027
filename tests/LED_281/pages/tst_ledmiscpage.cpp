// The LED miscellaneous page (system settings, genlock, 3D) against a real LED device side:
// what the processor's replies show, the commands the operator's clicks and typing send, and
// how another plug-in's descriptor changes the page.

#include <QComboBox>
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
#include "ledcommands.h"
#include "ledpagerig.h"
#include "neoslidercomb.h"
#include "pages/genlockform.h"
#include "pages/kav_miscdlg.h"
#include "pages/kav_syssettingdlg.h"
#include "pages/set3ddlg.h"
#include "shots.h"
#include "widgetevents.h"

// Qt Test cases drive the LED_281 miscellaneous page through a Rig built on LedPageRig, then check
// what the page shows and what it sends. Helpers build version, genlock and 3D replies from plain
// integers, which the rig feeds to the page with reply(), often after select() has chosen a
// machine id. Clicks, typing and slider moves on the page's system, genlock and 3D sections are
// then checked against the commands recorded in rig.cmds and the questions recorded in rig.asked.
// Most tests come in pairs, where a _data table feeds QFETCH in the test of the same name. Some
// rows use OtherInfo, a changed copy of the LED_281 descriptor, to show how a different plug-in
// reshapes the page. The metatype declarations let LANGUAGE_TYPE and StandardButton be used as
// QTest columns and in QVariant.
Q_DECLARE_METATYPE(LANGUAGE_TYPE)
Q_DECLARE_METATYPE(QDialogButtonBox::StandardButton)

using namespace LedCode;
using TestBytes::With;

namespace {

// Another plug-in's page: no genlock or 3D section, headers that do not fold, four version
// words, its own forms for ids 16 and 25 and a second FPGA line for id 32 only.
const LedPluginInfo &OtherInfo()
{
    // The lambda runs once, on the first call, so every caller shares the same descriptor and the
    // returned reference stays valid for the whole run. It copies LED_281's descriptor and
    // overrides only what differs.
    static const LedPluginInfo info = [] {
        LedPluginInfo i = Led281::Info();
        i.name = QStringLiteral("LED_OTHER");
        i.misc.genlockShown = false;
        i.misc.set3DIds = {};
        i.misc.sectionsFold = false;
        i.misc.versionWords = 4;
        // Each entry lists machine ids, a format and the version words to put into it; an entry
        // with an empty id list serves any other id. With words 0x12 and 0x34, id 16 reads "U0012
        // M0034", id 32 reads "B0012 A0034", and id 25 asks for word 5, which lies beyond
        // versionWords 4, so its ARM line stays empty.
        i.misc.armLine = {{{16}, QStringLiteral("U%1 M%2"), {0, 1}},
                          {{25}, QStringLiteral("A_%1 C_%2"), {1, 5}},
                          {{}, QStringLiteral("B%1 A%2"), {0, 1}}};
        // Words 2 and 3, in that order, give "F_0056_0078" for any id.
        i.misc.fpgaLine = {{{}, QStringLiteral("F_%1_%2"), {2, 3}}};
        // Only id 32 gets a second FPGA line, with words 3 and 2 swapped: "F_0078_0056".
        i.misc.secondFpgaLine = {{{32}, QStringLiteral("F_%1_%2"), {3, 2}}};
        return i;
    }();
    return info;
}

// Where the version reply carries its six words.
constexpr int kVersionAt[] = {0, 2, 4, 6, 10, 12};

// Builds a 32-byte zero-filled reply and writes each word low byte first at its kVersionAt offset.
// For example, word 1 = 0x1234 gives p[2] = 0x34 and p[3] = 0x12. The fifth word goes to offset
// 10, so bytes 8 and 9 stay zero. kVersionAt has six entries, so at most six words may be passed.
QByteArray VersionReply(const QVector<int> &words)
{
    QByteArray p(32, '\0');
    for (int k = 0; k < words.size(); ++k) {
        p[kVersionAt[k]] = char(words[k] & 0xFF);
        p[kVersionAt[k] + 1] = char(words[k] >> 8);
    }
    return p;
}

// Byte 0 holds the mode, byte 1 the multiplier and byte 2 the lock status. The rate, in hundredths
// of a hertz, is split low byte first: 6000 = 0x1770 gives 0x70 at offset 3 and 0x17 at offset 4,
// and the page shows it as 60.00.
QByteArray GenLockReply(int mode, int multiplier, int status, int rate)
{
    return With({{0, mode}, {1, multiplier}, {2, status}, {3, rate & 0xFF}, {4, rate >> 8}}, 0);
}

// The delay level is split low byte first, like the genlock rate: 500 = 0x01F4 gives 0xF4 at
// offset 2 and 0x01 at offset 3. Byte 4 says whether the machine has 3D.
QByteArray Reply3D(int onOff, int mode, int level, int present)
{
    return With({{0, onOff}, {1, mode}, {2, level & 0xFF}, {3, level >> 8}, {4, present}}, 0);
}

// The page as the LED view feeds it (brightness, versions, genlock, 3D), the system section's
// requests wired as the view wires them.
struct Rig : LedPageRig<kav_miscDlg> {
    // By default the rig uses the LED_281 descriptor with profile G281. The other plug-in's tests
    // pass OtherInfo and, where it matters, their own profile.
    explicit Rig(const LedPluginInfo &info = Led281::Info(), const QString &profile = QStringLiteral("G281"))
        : LedPageRig(info, profile, 0, {FreshBrightness, FreshVersions, FreshGenLock, Fresh3D})
    {
        relayRequestsOf(page.GetSysSettingDlg());
    }

    KAV_SysSettingDlg *sys() const { return page.GetSysSettingDlg(); }
    GenLockForm *genLock() const { return page.GetGenLockForm(); }
    Set3DDlg *set3D() const { return page.GetSet3DDlg(); }
    QLabel *label(const char *name) const { return page.findChild<QLabel *>(QLatin1String(name)); }
    QString text(const char *name) const
    {
        QLabel *l = label(name);
        // A missing label yields a text that names it, so a QCOMPARE fails with a readable value
        // instead of dereferencing null.
        return l ? l->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
    }
    QPushButton *button(QWidget *section, const QString &name) const
    {
        return section->findChild<QPushButton *>(name);
    }
    QRadioButton *radio(QWidget *section, int index) const
    {
        // Radio buttons are found by an object name equal to their index, "0", "1" and so on.
        return section->findChild<QRadioButton *>(QString::number(index));
    }
    QLineEdit *field(QWidget *section, const char *slider) const
    {
        // Returns the line edit inside the NeoSliderComb with that object name, which is where
        // tests type values and read back the shown number.
        return section->findChild<NeoSliderComb *>(QLatin1String(slider))->Edit();
    }
    // Finds the first progress dialog under the system section, the one a factory reset opens.
    QProgressDialog *progress() const { return sys()->findChild<QProgressDialog *>(); }
    // The 3D section as the page shows it: header and section together.
    bool shows3D() const
    {
        // The header is the parent of 3DNAMELABEL. isHidden is checked rather than isVisible
        // because most tests never show the page, and isHidden still reports an explicit hide.
        auto *header = page.findChild<QLabel *>(QStringLiteral("3DNAMELABEL"))->parentWidget();
        return !header->isHidden() && !set3D()->isHidden();
    }
    void versions(unsigned int id, const QVector<int> &words)
    {
        // An id of 0 keeps the current selection, so a report can arrive without a new select().
        if (id)
            select(id);
        reply(RepVersions, VersionReply(words));
    }
};

// Collects the first argument of each recorded emission as an int, in emission order, so a list of
// languages can be compared.
QList<int> Announced(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &args : spy)
        values << int(args.at(0).value<LANGUAGE_TYPE>());
    return values;
}

} // namespace

class TestLedMiscPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The name is registered so QSignalSpy can record sigLanguageChange's LANGUAGE_TYPE
        // argument.
        qRegisterMetaType<LANGUAGE_TYPE>("LANGUAGE_TYPE");
        // Guards the descriptor against asking for more version words than the page can hold.
        QVERIFY(Led281::Info().misc.versionWords <= Led::kMaxVersions);
    }

    void versionLinesFollowTheMachine_data()
    {
        QTest::addColumn<bool>("other");   // the other plug-in's descriptor
        QTest::addColumn<unsigned int>("id");   // 0: no selection yet
        QTest::addColumn<QString>("arm");
        QTest::addColumn<QString>("fpga");
        QTest::addColumn<QString>("fpga2");   // empty: hidden
        const QVector<int> words{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
        // LED_281's own lines are rows of the table over every plug-in (tst_ledpluginpages).
        QTest::newRow("other: id 16") << true << 16u << "ARM Version: U0012 M0034"
                                      << "FPGA Version: F_0056_0078" << QString();
        QTest::newRow("other: id 32") << true << 32u << "ARM Version: B0012 A0034"
                                      << "FPGA Version: F_0056_0078" << "FPGA Version_2: F_0078_0056";
        // Id 25 picks the format that uses word 5, beyond the other plug-in's four words, so
        // nothing follows the ARM prefix.
        QTest::newRow("other: a word beyond its four") << true << 25u << "ARM Version: "
                                                       << "FPGA Version: F_0056_0078" << QString();
    }

    void versionLinesFollowTheMachine()
    {
        QFETCH(bool, other);
        QFETCH(unsigned int, id);
        QFETCH(QString, arm);
        QFETCH(QString, fpga);
        QFETCH(QString, fpga2);
        Rig rig(other ? OtherInfo() : Led281::Info());
        rig.versions(id, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC});
        QCOMPARE(rig.text("ArmVersionLabel"), arm);
        QCOMPARE(rig.text("FpgaVersionLabel"), fpga);
        // The second FPGA label is expected to be hidden exactly when the row gives no text for
        // it.
        QCOMPARE(rig.label("Fpga2VersionLabel")->isHidden(), fpga2.isEmpty());
        if (!fpga2.isEmpty())
            QCOMPARE(rig.text("Fpga2VersionLabel"), fpga2);
        // This line does not depend on the descriptor or the id; all three rows expect the same
        // text.
        QCOMPARE(rig.text("SysVersionLabel"), QStringLiteral("System Version: 1.12"));
        // Showing a report must never send anything back to the device.
        QCOMPARE(rig.cmds.count(), 0);
    }

    // The machine id only chooses the forms at the next version report.
    void secondFpgaLineWaitsForTheNextReport()
    {
        Rig rig;
        // Right after the rig is built, the second FPGA label is visible.
        QVERIFY(!rig.label("Fpga2VersionLabel")->isHidden());
        rig.versions(33, {1, 2, 3, 4, 5, 6});
        QVERIFY(!rig.label("Fpga2VersionLabel")->isHidden());
        // Selecting id 23 alone does not hide the label; the forms for an id are chosen only when
        // a version report arrives.
        rig.select(23);
        QVERIFY(!rig.label("Fpga2VersionLabel")->isHidden());
        // Id 0 keeps 23 selected, and this report finally hides the second line.
        rig.versions(0, {1, 2, 3, 4, 5, 6});
        QVERIFY(rig.label("Fpga2VersionLabel")->isHidden());
    }

    void threeDSectionShowsForItsMachinesWithThreeD_data()
    {
        QTest::addColumn<bool>("other");
        // A positive step selects that machine id. A zero or negative step sends a 3D report whose
        // present byte is -step, so -1 means present and 0 means absent.
        QTest::addColumn<QVector<int>>("steps");   // > 0: a selection; <= 0: -present of a report
        QTest::addColumn<bool>("shown");
        QTest::newRow("built") << false << QVector<int>{} << true;
        QTest::newRow("present, no selection yet") << false << QVector<int>{-1} << false;
        QTest::newRow("id 23, present") << false << QVector<int>{23, -1} << true;
        QTest::newRow("id 23, then absent") << false << QVector<int>{23, -1, 0} << false;
        QTest::newRow("id 23, present 2") << false << QVector<int>{23, -2} << false;
        // Selecting 26 after 23 has shown the section leaves it shown until the next 3D report is
        // evaluated for 26.
        QTest::newRow("another id waits for the report") << false << QVector<int>{23, -1, 26} << true;
        QTest::newRow("another id, reported") << false << QVector<int>{23, -1, 26, -1} << false;
        // The other plug-in has no 3D ids, so the section stays hidden even for id 23 with 3D
        // present.
        QTest::newRow("other: never") << true << QVector<int>{23, -1} << false;
    }

    void threeDSectionShowsForItsMachinesWithThreeD()
    {
        QFETCH(bool, other);
        QFETCH(QVector<int>, steps);
        QFETCH(bool, shown);
        Rig rig(other ? OtherInfo() : Led281::Info());
        // Steps run in table order, because selection only matters for the reports that follow it.
        for (int step : steps) {
            if (step > 0)
                rig.select(unsigned(step));
            else
                rig.reply(Rep3D, Reply3D(0, 0, 0, -step));
        }
        // The 3D section must appear only after a present report for a machine with 3D selected.
        QCOMPARE(rig.shows3D(), shown);
        QCOMPARE(rig.cmds.count(), 0);
    }

    void genlockReportIsShown_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("mode");          // the checked mode button
        QTest::addColumn<int>("multiplier");        // the checked multiplier button
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("reference");
        // Shown first: genlock, x 2, locked, 50 Hz.
        QTest::newRow("layer lock x 4") << GenLockReply(1, 2, 1, 6000) << "LayerLockBtn" << 2 << true
                                        << "参考刷新率：60.00";
        QTest::newRow("free run keeps its rate") << GenLockReply(0, 0, 0, 5994) << "FreeRunBtn" << 0
                                                 << false << "参考刷新率：59.94";
        QTest::newRow("unknown mode") << GenLockReply(7, 0, 0, 2500) << "GenLockBtn" << 0 << false
                                      << "参考刷新率：25.00";
        QTest::newRow("unknown multiplier") << GenLockReply(1, 3, 1, 3000) << "LayerLockBtn" << 1
                                            << true << "参考刷新率：30.00";
    }

    void genlockReportIsShown()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, mode);
        QFETCH(int, multiplier);
        QFETCH(bool, locked);
        QFETCH(QString, reference);
        Rig rig;
        // Primes the section first, so each row checks a change from a known state and not from
        // its built defaults.
        rig.reply(RepGenLock, GenLockReply(2, 1, 1, 5000));
        rig.reply(RepGenLock, reply);
        for (const QString &name : {QStringLiteral("FreeRunBtn"), QStringLiteral("LayerLockBtn"),
                                    QStringLiteral("GenLockBtn")})
            QCOMPARE(rig.button(rig.genLock(), name)->isChecked(), name == mode);
        for (int i = 0; i < GenLockForm::kMultiplierCount; ++i)
            QCOMPARE(rig.radio(rig.genLock(), i)->isChecked(), i == multiplier);
        // The sync icon is shown exactly when the reported status is locked.
        QCOMPARE(!rig.label("SyncIcon")->isHidden(), locked);
        QCOMPARE(rig.text("RefRateLabel"), reference);
        QCOMPARE(rig.cmds.count(), 0);
    }

    void genlockClickSendsModeAndMultiplier_data()
    {
        QTest::addColumn<QByteArray>("reported");   // empty: nothing reported yet
        QTest::addColumn<QString>("click");         // a mode button, or a multiplier's index
        QTest::addColumn<QByteArray>("params");
        // Each command carries byte 0 = mode and byte 1 = multiplier. Clicking a multiplier keeps
        // the reported mode, and clicking a mode keeps the reported multiplier. With no report
        // yet, the mode sent is 0, free run.
        const QByteArray genlockX1 = GenLockReply(2, 0, 1, 5000);
        QTest::newRow("x 2 while genlock") << genlockX1 << "1" << With({{0, 2}, {1, 1}});
        QTest::newRow("x 4 while layer lock") << GenLockReply(1, 0, 1, 5000) << "2"
                                              << With({{0, 1}, {1, 2}});
        QTest::newRow("x 2 before any mode: free run") << QByteArray() << "1" << With({{0, 0}, {1, 1}});
        QTest::newRow("free run keeps x 4") << GenLockReply(2, 2, 1, 5000) << "FreeRunBtn"
                                            << With({{0, 0}, {1, 2}});
        QTest::newRow("layer lock") << genlockX1 << "LayerLockBtn" << With({{0, 1}, {1, 0}});
        QTest::newRow("genlock") << GenLockReply(0, 1, 0, 0) << "GenLockBtn" << With({{0, 2}, {1, 1}});
    }

    void genlockClickSendsModeAndMultiplier()
    {
        QFETCH(QByteArray, reported);
        QFETCH(QString, click);
        QFETCH(QByteArray, params);
        Rig rig;
        if (!reported.isEmpty())
            rig.reply(RepGenLock, reported);
        // A click value that parses as a number is a multiplier's radio index; anything else is a
        // mode button's object name.
        bool isIndex = false;
        const int index = click.toInt(&isIndex);
        if (isIndex)
            rig.radio(rig.genLock(), index)->click();
        else
            rig.button(rig.genLock(), click)->click();
        // Each click must send exactly one genlock command, and no more.
        QCOMPARE(rig.cmds.count(), 1);
        QCOMPARE(rig.cmds.last().command, DWORD(CmdGenLock));
        QCOMPARE(rig.cmds.last().bytes, params);
    }

    void brightnessIsSentInTwoBytes_data()
    {
        QTest::addColumn<QString>("typed");   // empty: the slider moved to its end
        QTest::addColumn<QByteArray>("params");
        // Brightness goes out low byte first: 256 = 0x0100 is sent as 0x00, 0x01, and 200 as 200,
        // 0. Typing 999 is held to the 256 maximum.
        QTest::newRow("slider at 256") << QString() << With({{0, 0x00}, {1, 0x01}});
        QTest::newRow("typed 200") << "200" << With({{0, 200}, {1, 0}});
        QTest::newRow("typed beyond the scale") << "999" << With({{0, 0x00}, {1, 0x01}});
    }

    void brightnessIsSentInTwoBytes()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, params);
        Rig rig;
        // An empty row moves the slider itself to kBrightnessMax instead of typing into the field.
        if (typed.isEmpty())
            rig.sys()->findChild<QSlider *>()->setValue(KAV_SysSettingDlg::kBrightnessMax);
        else
            kavtest::typeInto(rig.field(rig.sys(), "BrightLevelSlider"), typed);
        QCOMPARE(rig.cmds.count(), 1);
        QCOMPARE(rig.cmds.last().command, DWORD(CmdBrightness));
        QCOMPARE(rig.cmds.last().bytes, params);
    }

    void brightnessReportIsShownWithoutARequest()
    {
        Rig rig;
        // A report of 256 updates both the field and the slider without sending a command.
        rig.reply(RepBrightness, With({{0, 0x00}, {1, 0x01}}, 0));
        QCOMPARE(rig.field(rig.sys(), "BrightLevelSlider")->text(), QStringLiteral("256"));
        QCOMPARE(rig.sys()->findChild<QSlider *>()->value(), 256);
        // Beyond the scale: not a level this section can show.
        rig.reply(RepBrightness, With({{0, 0x01}, {1, 0x01}}, 0));
        QCOMPARE(rig.field(rig.sys(), "BrightLevelSlider")->text(), QStringLiteral("256"));
        QCOMPARE(rig.cmds.count(), 0);
    }

    void factoryReset_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QDialogButtonBox::StandardButton>("answer");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("sent");
        // Recorded questions read as "title|text".
        const QString question = QStringLiteral("Tips|Factory Reset?");
        QTest::newRow("OK") << true << QDialogButtonBox::Ok << QStringList{question} << true;
        QTest::newRow("Cancel") << true << QDialogButtonBox::Cancel << QStringList{question} << false;
        QTest::newRow("closed") << true << QDialogButtonBox::NoButton << QStringList{question} << false;
        QTest::newRow("no device selected") << false << QDialogButtonBox::Ok
                                            << QStringList{"Tips|Please select a device first."} << false;
    }

    void factoryReset()
    {
        QFETCH(bool, selected);
        QFETCH(QDialogButtonBox::StandardButton, answer);
        QFETCH(QStringList, asked);
        QFETCH(bool, sent);
        Rig rig;
        // The rig's answers stand in for the user: whether a device is selected, and which button
        // the question box returns.
        rig.deviceSelected = selected;
        rig.answer = answer;
        rig.button(rig.sys(), QStringLiteral("ResetFactoryBtn"))->click();
        QCOMPARE(rig.asked, asked);
        QCOMPARE(rig.cmds.count(), sent ? 1 : 0);
        // The progress dialog opens only when the reset command was actually sent.
        QCOMPARE(rig.progress()->isVisible(), sent);
        if (sent) {
            QCOMPARE(rig.cmds.last().command, DWORD(CmdFactoryReset));
            // The reset payload is 32 bytes, each 0x55.
            QCOMPARE(rig.cmds.last().bytes, QByteArray(32, char(0x55)));
        }

        // The run lasts its hundred ticks; the message follows its end, once.
        rig.asked.clear();
        // No message may appear while the kProgressSteps ticks run.
        for (int i = 0; i < KAV_SysSettingDlg::kProgressSteps; ++i) {
            QVERIFY(rig.asked.isEmpty());
            rig.sys()->updateProgressDialog();
        }
        // The closing message is checked only after posted events are delivered, since the check
        // depends on them.
        QCoreApplication::sendPostedEvents();
        const QStringList done{"Tips|Successfully reset the sending device, please restart the device!"};
        QCOMPARE(rig.asked, sent ? done : QStringList{});
        QVERIFY(!rig.progress()->isVisible());
        // An extra tick after the run has ended must not add a second message.
        rig.sys()->updateProgressDialog();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(rig.asked, sent ? done : QStringList{});
    }

    void threeDReportIsShownNeverSentBack()
    {
        Rig rig;
        rig.select(23);
        // On, mode 1, delay 500, present: the switch is checked, the mode list shows index 1,
        // "L_R_interlace", and both slider and field read 500.
        rig.reply(Rep3D, Reply3D(1, 1, 500, 1));
        QVERIFY(rig.button(rig.set3D(), QStringLiteral("pushButton"))->isChecked());
        QCOMPARE(rig.set3D()->findChild<QComboBox *>()->currentText(), QStringLiteral("L_R_interlace"));
        QCOMPARE(rig.set3D()->findChild<QSlider *>()->value(), 500);
        QCOMPARE(rig.field(rig.set3D(), "DelayLevelSlider")->text(), QStringLiteral("500"));
        // A mode the list has no entry for leaves it as it was.
        rig.reply(Rep3D, Reply3D(0, 2, 300, 1));
        QCOMPARE(rig.set3D()->findChild<QComboBox *>()->currentIndex(), 1);
        QVERIFY(!rig.button(rig.set3D(), QStringLiteral("pushButton"))->isChecked());
        QCOMPARE(rig.cmds.count(), 0);
    }

    void threeDChangeSendsTheWholeRecord_data()
    {
        QTest::addColumn<QByteArray>("reported");   // empty: nothing reported yet
        QTest::addColumn<QString>("change");
        QTest::addColumn<QByteArray>("params");
        // Any change sends all five bytes: on/off, mode, the delay low byte first, and present.
        // Values that did not change come from the last report. For example, "switch off" flips on
        // to 0 and resends mode 1, 0xF4 0x01 (500) and present 1. Setting kDelayMax gives 0xE8
        // 0x03, which is 1000.
        const QByteArray present = Reply3D(1, 1, 500, 1);
        QTest::newRow("delay 1000") << present << "delay" << With({{0, 1}, {1, 1}, {2, 0xE8}, {3, 0x03}, {4, 1}});
        QTest::newRow("switch off") << present << "switch" << With({{0, 0}, {1, 1}, {2, 0xF4}, {3, 0x01}, {4, 1}});
        QTest::newRow("side by side") << present << "mode" << With({{0, 1}, {1, 0}, {2, 0xF4}, {3, 0x01}, {4, 1}});
        // A report without 3D changes no control but is what the next change sends with.
        QTest::newRow("after an absent report") << Reply3D(0, 1, 300, 0) << "switch"
                                                << With({{0, 1}, {1, 1}, {2, 0x2C}, {3, 0x01}, {4, 0}});
        // With nothing reported, only the changed delay is non-zero.
        QTest::newRow("before any report: zeros") << QByteArray() << "delay"
                                                  << With({{0, 0}, {1, 0}, {2, 0xE8}, {3, 0x03}, {4, 0}});
    }

    void threeDChangeSendsTheWholeRecord()
    {
        QFETCH(QByteArray, reported);
        QFETCH(QString, change);
        QFETCH(QByteArray, params);
        Rig rig;
        // Id 23 is selected first, as in the 3D section tests where it is the id whose section
        // shows.
        rig.select(23);
        if (!reported.isEmpty())
            rig.reply(Rep3D, reported);
        // Exactly one control changes per row, so the single command can be traced to it.
        if (change == QLatin1String("delay"))
            rig.set3D()->findChild<QSlider *>()->setValue(Set3DDlg::kDelayMax);
        else if (change == QLatin1String("switch"))
            rig.button(rig.set3D(), QStringLiteral("pushButton"))->click();
        else
            rig.set3D()->findChild<QComboBox *>()->setCurrentIndex(0);
        QCOMPARE(rig.cmds.count(), 1);
        QCOMPARE(rig.cmds.last().command, DWORD(Cmd3D));
        QCOMPARE(rig.cmds.last().bytes, params);
    }

    void languageButtonsAnnounceTheLanguage()
    {
        Rig rig;
        QSignalSpy spy(rig.sys(), &KAV_SysSettingDlg::sigLanguageChange);
        // The section starts with kBuiltLanguage checked. Clicking radio 2 twice announces 2 only
        // once. SetLanguage(0) announces 0, kReannounce announces the current 0 again, and 7
        // announces nothing, which gives {2, 0, 0}.
        QVERIFY(rig.radio(rig.sys(), KAV_SysSettingDlg::kBuiltLanguage)->isChecked());
        rig.radio(rig.sys(), 2)->click();
        rig.radio(rig.sys(), 2)->click();
        rig.sys()->SetLanguage(0);
        rig.sys()->SetLanguage(KAV_SysSettingDlg::kReannounce);
        rig.sys()->SetLanguage(7);
        QCOMPARE(Announced(spy), (QList<int>{2, 0, 0}));
        // Changing the language is only announced and never sent to the device.
        QCOMPARE(rig.cmds.count(), 0);
    }

    void headersFoldTheirSectionOnly_data()
    {
        QTest::addColumn<QString>("toggle");
        QTest::addColumn<int>("section");   // 0 system, 1 genlock, 2 3D
        QTest::newRow("system") << "ZOOMHIDEBTN" << 0;
        QTest::newRow("genlock") << "GenLockHideBtn" << 1;
        QTest::newRow("3D") << "3DHideBtn" << 2;
    }

    void headersFoldTheirSectionOnly()
    {
        QFETCH(QString, toggle);
        QFETCH(int, section);
        Rig rig;
        const QList<QWidget *> sections{rig.sys(), rig.genLock(), rig.set3D()};
        auto *button = rig.page.findChild<QPushButton *>(toggle);
        // Every header toggle starts checked, meaning its section is unfolded.
        QVERIFY(button->isChecked());
        // Folding hides only the matching section, while the header carrying the button stays
        // visible.
        button->click();
        for (int i = 0; i < sections.size(); ++i)
            QCOMPARE(sections[i]->isHidden(), i == section);
        QVERIFY(!button->parentWidget()->isHidden());
        // A second click unfolds it, after which all three sections are shown.
        button->click();
        for (QWidget *s : sections)
            QVERIFY(!s->isHidden());
    }

    void headersOfAnotherPlugInDoNotFold()
    {
        // The other plug-in's sections do not fold. The system toggle starts unchecked, and three
        // clicks leave it checked while its section stays shown.
        Rig rig(OtherInfo(), QStringLiteral("G481"));
        auto *system = rig.page.findChild<QPushButton *>(QStringLiteral("ZOOMHIDEBTN"));
        QVERIFY(!system->isChecked());
        system->click();
        system->click();
        system->click();
        QVERIFY(system->isChecked());
        QVERIFY(!rig.sys()->isHidden());
        // Without genlock, both the genlock section and its header stay hidden, and there is no 3D
        // section either.
        QVERIFY(rig.genLock()->isHidden());
        QVERIFY(rig.page.findChild<QLabel *>(QStringLiteral("GENLOCKLABEL"))->parentWidget()->isHidden());
        QVERIFY(!rig.shows3D());
    }

    void contentStaysTallerThanThePage()
    {
        Rig rig;
        auto *content = rig.page.findChild<QWidget *>(QStringLiteral("MiscContent"));
        // At each page size the content must span the page's width and be kExtraHeight taller than
        // the page, checked after show() has laid it out.
        for (const QSize &size : {QSize(1400, 900), QSize(1000, 600), QSize(1200, 1000)}) {
            rig.page.resize(size);
            rig.page.show();
            QCOMPARE(content->geometry(), QRect(0, 0, size.width(), size.height() + kav_miscDlg::kExtraHeight));
        }
    }

    void shownValuesSurviveALanguageChange()
    {
        Rig rig;
        // Id 33 uses the fallback ARM format and shows a second FPGA line from words 4 and 5:
        // "F_009A_00BC".
        rig.versions(33, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC});
        rig.reply(RepGenLock, GenLockReply(1, 2, 1, 6000));
        QTranslator chinese;
        QVERIFY(chinese.load(QStringLiteral(KAV_TEST_QM_DIR "/LED_281_Chinese.qm")));
        // Falls back to the source text when the catalogue has no translation, which matches what
        // the page shows for untranslated strings.
        const auto tr = [&](const char *context, const char *text) {
            const QString t = chinese.translate(context, text);
            return t.isEmpty() ? QString::fromUtf8(text) : t;
        };
        // Makes sure the catalogue really translates a prefix, so the comparisons below test a
        // real change of language.
        QVERIFY(tr("KAV_SysSettingDlg", "ARM Version: ") != QStringLiteral("ARM Version: "));
        QCoreApplication::installTranslator(&chinese);
        // Posted LanguageChange events are delivered while the translator is installed. It is
        // removed right afterwards, and the labels must keep the translated prefixes together with
        // the values shown before.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCoreApplication::removeTranslator(&chinese);

        QCOMPARE(rig.text("ArmVersionLabel"), tr("KAV_SysSettingDlg", "ARM Version: ") + "B0012 A0034");
        QCOMPARE(rig.text("FpgaVersionLabel"), tr("KAV_SysSettingDlg", "FPGA Version: ") + "F_0056_0078");
        QCOMPARE(rig.text("Fpga2VersionLabel"), tr("KAV_SysSettingDlg", "FPGA Version_2: ") + "F_009A_00BC");
        QCOMPARE(rig.text("RefRateLabel"), tr("GenLockForm", "参考刷新率：") + "60.00");
        QCOMPARE(rig.text("3DNAMELABEL"), tr("kav_miscDlg", "3D Setting"));
        QCOMPARE(rig.set3D()->findChild<QLabel *>(QStringLiteral("label"))->text(),
                 tr("Set3DDlg", "3D switch"));
    }

    // Pictures of the page with versions, genlock and the 3D section shown, in each language,
    // and of a factory reset's progress, for a person to look at.
    void pictures()
    {
        KAV_SHOT_DIR_OR_SKIP(dir);
        Rig rig;
        rig.page.resize(1400, 900);
        rig.page.show();
        rig.versions(33, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC});
        rig.select(23);
        rig.reply(RepBrightness, With({{0, 128}}, 0));
        rig.reply(RepGenLock, GenLockReply(1, 1, 1, 6000));
        rig.reply(Rep3D, Reply3D(1, 1, 500, 1));
        QVERIFY(rig.shows3D());
        // Each language's translator is installed, applied and removed before the next, so only
        // one catalogue is active at a time.
        for (const char *language : {"English", "Chinese", "ChineseTrad"}) {
            QTranslator translator;
            QVERIFY(translator.load(QStringLiteral(KAV_TEST_QM_DIR "/LED_281_%1.qm").arg(QLatin1String(language))));
            QCoreApplication::installTranslator(&translator);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
            // The new texts' sizes reach the layouts before the picture is taken.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QVERIFY(rig.page.grab().save(dir + QStringLiteral("/led_miscpage_%1.png").arg(QLatin1String(language))));
            QCoreApplication::removeTranslator(&translator);
        }
        // With every translator removed, this LanguageChange sets the texts back to their source
        // strings before the reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        rig.button(rig.sys(), QStringLiteral("ResetFactoryBtn"))->click();
        // Forty of the progress ticks leave the reset's progress partway through for the picture.
        for (int i = 0; i < 40; ++i)
            rig.sys()->updateProgressDialog();
        QVERIFY(rig.progress()->grab().save(dir + QStringLiteral("/led_miscpage_progress.png")));
    }
};

// Creates the application the widgets need and runs every private slot as a test.
QTEST_MAIN(TestLedMiscPage)
#include "tst_ledmiscpage.moc"
