// Every page of every processor model from end to end, and a project that outlives the
// console: the console program (KavConsole::Run) with TargetPlugin and all six device plug-ins
// runs in one network namespace, the fake processor as one model in another (netns2.sh, with a
// control file). The model is the program's one argument.
//
// The first run opens each page the model's title bar offers, by its button, and takes one
// action there; the action's command must reach the processor with the bytes the model is to
// get and be acknowledged (one QTest row per page); the menus it does not offer are hidden or
// disabled. Those actions leave the processor's configuration apart from its start. Then the
// PROJECT page makes a project, a fresh inquiry brings the console up to date and Save stores
// the configuration; the processor dumps it, and a few more actions change it again. The second run (the same program folder, the processor
// still running) opens the project with the push: the processor must hold the saved
// configuration again in every report whose fields the model's push carries; the R9555 then
// has it put back once more by the PROJECT page's Send.

#include <QAbstractButton>
#include <QDate>
#include <QDirIterator>
#include <QListView>
#include <QLoggingCategory>
#include <QStackedWidget>
#include <QStringListModel>
#include <QtTest>

#include <cstdio>

#include "bytes.h"
#include "consoleinterface.h"
#include "e2eharness.h"
#include "led256picture.h"
#include "ledcommands.h"
#include "ledlayermove.h"
#include "ledrecords.h"
#include "mainwindow.h"
#include "processorlog.h"
#include "programfolder.h"
#include "r9555requests.h"
#include "shownmodels.h"

namespace {

const QString kProject = QStringLiteral("E2E");
using namespace kavtest::words;
const char *const kInFolder = "--in-program-folder";
const char *const kReopen = "--reopen";

// The title-bar menus, numbered alike in both families' title bars.
enum Menu : int {
    kProjectMenu = 0,
    kOutputMenu = 1,  // the R9555's second menu
    kPictureMenu = 1, // the LED models' second menu
    kLayerMenu = 2,
    kInputMenu = 3,
    kPresetMenu = 4,
    kSubtitleMenu = 5,
    kMiscMenu = 6
};

// What the console shows for one model, and what its push of a project carries.
struct ModelRow : kavtest::ShownModel {
    bool r9555;
    // The reports whose every field the push sets (all of them when empty).
    QStringList pushed;
    // The push is over once `anchors` distinct frames of `anchor` went out and then `end`
    // (the last anchor itself when `end` is the anchor).
    int anchor;
    int anchors;
    int end;
    // The parameters of `end` where the model's push fixes them (null: not pinned here).
    QByteArray (*endBytes)();
    // Commands the push must not send.
    QVector<int> unsent;
    // Where the model keeps its projects, below the program folder (null: not pinned here).
    const char *projectFolder;
};

// Layer windows, zoom, input and picture (0x661), mosaic (0x637), each input's EDID (0x619),
// the caption slots (0x021); the LED_281 models' push ends with their genlock (0x111) and
// output words arranged as the push has them, not as reported.
const QStringList kLed281Push{QStringLiteral("0661"), QStringLiteral("0637"), QStringLiteral("0619"),
                              QStringLiteral("0021"), QStringLiteral("0111")};
// As the LED_281, but the push ends with output words 0 to 2 (0x631).
const QStringList kLed152Push{QStringLiteral("0661"), QStringLiteral("0637"), QStringLiteral("0619"),
                              QStringLiteral("0021"), QStringLiteral("0631")};
// The G481 ends with its genlock and sends no output words.
const QStringList kG481Push = kLed281Push;
// The LED_256 sends only each input's EDID, picture and window (0x619, 0x661).
const QStringList kLed256Push{QStringLiteral("0619"), QStringLiteral("0661")};

// No LED push sends the brightness, the sync lock or a preset command; the G481 sends no
// output words, and the LED_256 neither its layer nor its captions nor the preset query.
const QVector<int> kLedUnsent{LedCode::CmdBrightness, LedCode::CmdSyncLock, LedCode::CmdPreset};
const QVector<int> kG481Unsent{LedCode::CmdBrightness, LedCode::CmdSyncLock, LedCode::CmdPreset, LedCode::CmdOutputWords};
const QVector<int> kLed256Unsent{LedCode::CmdBrightness, LedCode::CmdSyncLock, LedCode::CmdPreset, LedCode::CmdLayerInput,
                                 LedCode::CmdCaption, LedCode::CmdCaptionSwitch, LedCode::CmdPresetFlags};

// The LED_281 models' last 0x10C carries the device's own output words 0 to 2, four zero
// bytes and words 0 and 1 again: 1920, 1080, 60.00 Hz.
QByteArray led281OutputPushed()
{
    return TestBytes::Head({0x80, 0x07, 0x38, 0x04, 0x70, 0x17, 0x00, 0x00, 0x00, 0x00, 0x80, 0x07, 0x38, 0x04});
}

// The other LED models' last 0x10C: output words 0 to 2, then 1.
QByteArray led152OutputPushed()
{
    return TestBytes::Head({0x80, 0x07, 0x38, 0x04, 0x70, 0x17, 0x01});
}

// The same of a 3840 x 2160 output at 30.00 Hz.
QByteArray led285OutputPushed()
{
    return TestBytes::Head({0x00, 0x0F, 0x70, 0x08, 0xB8, 0x0B, 0x01});
}

const ModelRow kModels[] = {
    // The R9555's push ends with the crops of its six inputs and sets everything it reports.
    {kavtest::shown("r9555"), true, {}, 0x807, 6, 0x807, nullptr, {}, "/R9555/project/"},
    {kavtest::shown("led281"), false, kLed281Push, 0x101, 4, 0x10C, led281OutputPushed, kLedUnsent, "/LEDPanel_G281/project/"},
    {kavtest::shown("led281-nine"), false, kLed281Push, 0x101, 4, 0x10C, led281OutputPushed, kLedUnsent, nullptr},
    {kavtest::shown("led152s"), false, kLed152Push, 0x101, 4, 0x10C, led152OutputPushed, kLedUnsent, nullptr},
    {kavtest::shown("ledg481"), false, kG481Push, 0x101, 4, 0x110, nullptr, kG481Unsent, nullptr},
    {kavtest::shown("led285"), false, kLed152Push, 0x101, 6, 0x10C, led285OutputPushed, kLedUnsent, nullptr},
    {kavtest::shown("led335plusb"), false, kLed152Push, 0x101, 4, 0x10C, led285OutputPushed, kLedUnsent, nullptr},
    {kavtest::shown("led256"), false, kLed256Push, 0x101, 5, 0x101, nullptr, kLed256Unsent, nullptr},
};

const ModelRow *modelRow(const QByteArray &model)
{
    return kavtest::rowOfModel(kModels, model);
}

// The action taken on a page.
enum class Action : int {
    LedPicture,     // layer 1's picture set
    LedEdid,        // input 1's EDID set
    LedPreset,      // preset 4 (index 3) saved
    LedCaption,     // caption slot 1 set and on
    LedBrightness,  // brightness 37
    R9555Output,    // output resolution code 4 (1920 x 1080 at 50 Hz)
    R9555Edid,      // input 1's EDID back to its default
    R9555Preset,    // preset 2 saved, the page's question answered OK
    R9555Brightness // the brightness slider at 9
};

// The 32 parameter bytes that must reach the processor.
QByteArray ledPictureBytes()
{
    // [0] layer 1, [2] brightness 60, [3] contrast 55, [4..6] gains 120, 130, 140, [9] colour
    // temperature 2, [10] saturation 45; 1, 7 and 8 stay 0x55.
    return TestBytes::Head({0x01, 0x55, 0x3C, 0x37, 0x78, 0x82, 0x8C, 0x55, 0x55, 0x02, 0x2D});
}

QByteArray ledEdidBytes()
{
    // [0] input 1, [1] 2, then 1280 x 720 at 50.00 Hz, blanking 370 and 30.
    return TestBytes::Head({0x01, 0x02, 0x00, 0x05, 0xD0, 0x02, 0x88, 0x13, 0x72, 0x01, 0x1E, 0x00});
}

QByteArray ledCaptionBytes()
{
    // [0] on, [1] slot 1, [2] direction 1, [3] speed 2, [4..7] red opaque, [8..11] blue half
    // transparent, [12..23] at 100, 50, 800 x 64, image 800 x 64.
    return TestBytes::Head({0x01, 0x01, 0x01, 0x02, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x80,
                            0x64, 0x00, 0x32, 0x00, 0x20, 0x03, 0x40, 0x00, 0x20, 0x03, 0x40, 0x00});
}

QByteArray r9555ResolutionBytes()
{
    // [0] function 0, [3] code 4, [4..21] its nine timing words.
    QByteArray b = TestBytes::With({{0, 0x00}, {3, 0x04}});
    TestBytes::Put16s(b, 4, {1920, 1080, 5000, 2640, 44, 148, 1125, 5, 36});
    return b;
}

QByteArray r9555EdidResetBytes()
{
    // [0] the port code of input 1 (5), [16..25] 1920 x 1080 at 60.00 Hz, blanking 280 and
    // 45, [26] 1, [27] 0, [31] input 1.
    QByteArray b = TestBytes::With({{0, 0x05}, {26, 0x01}, {27, 0x00}, {31, 0x01}});
    TestBytes::Put16s(b, 16, {1920, 1080, 6000, 280, 45});
    return b;
}

// One page's action, for the models named in `models`.
struct PageRow {
    const char *models;  // the fake's models, separated by spaces
    const char *page;    // the page's menu text
    int menu;
    const char *pageClass;
    Action action;
    int command;
    QByteArray (*expected)();
    int follow;                  // a command that must follow with the same bytes (0: none)
};

const char *const kLedLayerModels = "led281 led281-nine led152s ledg481 led285 led335plusb";

const PageRow kPages[] = {
    {kLedLayerModels, "PICTURE", kPictureMenu, "KAV_PicSetDlg", Action::LedPicture, LedCode::CmdLayerPicture, ledPictureBytes, 0},
    {"led281 led281-nine led152s ledg481 led285 led335plusb led256", "INPUT", kInputMenu, "KAV_InputSrcDlg",
     Action::LedEdid, LedCode::CmdEdid, ledEdidBytes, 0},
    // The LED_281 models ask for the preset flags with the same bytes.
    {"led281 led281-nine", "SAVE/LOAD", kPresetMenu, "KAV_PresetDlg", Action::LedPreset, LedCode::CmdPreset,
     [] { return TestBytes::Head({0x00, 0x03}); }, LedCode::CmdPresetFlags},
    {"led152s ledg481 led285 led335plusb", "SAVE/LOAD", kPresetMenu, "KAV_PresetDlg", Action::LedPreset, LedCode::CmdPreset,
     [] { return TestBytes::Head({0x00, 0x03}); }, 0},
    // The G481 shows SUBTITLE disabled, the LED_335plus_B and LED_256 do not show it.
    {"led281 led281-nine led152s led285", "SUBTITLE", kSubtitleMenu, "KAV_SubtitleForm", Action::LedCaption,
     LedCode::CmdCaption, ledCaptionBytes, 0},
    {"led281 led281-nine led152s ledg481 led285 led335plusb led256", "MSIC.", kMiscMenu, "kav_miscDlg",
     Action::LedBrightness, LedCode::CmdBrightness, [] { return TestBytes::Head({0x25, 0x00}); }, 0},
    // The R9555 starts in function 0, which has no captions: its SUBTITLE menu is disabled.
    {"r9555", "OUTPUT", kOutputMenu, "KAV_OutputForm", Action::R9555Output, 0x802, r9555ResolutionBytes, 0},
    {"r9555", "INPUT", kInputMenu, "KAV_InputSrcDlg", Action::R9555Edid, 0x806, r9555EdidResetBytes, 0},
    {"r9555", "SAVE/LOAD", kPresetMenu, "KAV_PresetDlg", Action::R9555Preset, 0x801, [] { return TestBytes::Head({0x00, 0x02}); }, 0},
    {"r9555", "MSIC.", kMiscMenu, "KAV_SysSettingDlg", Action::R9555Brightness, 0x80B, [] { return TestBytes::Head({0x09}); }, 0},
};

// How a model's title bar keeps a menu from the operator.
enum class Absence : int { Hidden, Disabled, HiddenOrDisabled };

// Menus a model's title bar does not offer.
struct AbsentPage {
    const char *models;
    const char *page;
    int menu;
    Absence how;
};

const AbsentPage kAbsentPages[] = {
    // The R9555 has captions only in system function 1; the fake starts in function 0.
    {"r9555", "SUBTITLE", kSubtitleMenu, Absence::Disabled},
    {"ledg481", "SUBTITLE", kSubtitleMenu, Absence::Disabled},
    {"led335plusb led256", "SUBTITLE", kSubtitleMenu, Absence::Hidden},
    {"led256", "PICTURE", kPictureMenu, Absence::HiddenOrDisabled},
    {"led256", "SAVE/LOAD", kPresetMenu, Absence::HiddenOrDisabled},
};

// The models whose first selection makes a project named after the day, the only one listed.
const char *const kDatedFirstProject = "led281 led281-nine led152s ledg481 led285 led335plusb led256";
// The models whose second run also sends the open project with the PROJECT page's Send.
const char *const kSendAgain = "r9555";

using kavtest::processorFrames;

QString hex(int command)
{
    return QStringLiteral("0x%1").arg(command, 0, 16);
}

// The console's own debug lines are kept, not printed: the test log stays the test's.
void keepConsoleLogQuietly(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    if (context.category && QByteArray(context.category).startsWith("kav.")
        && (type == QtDebugMsg || type == QtInfoMsg)) {
        kavtest::keepLogLine(msg);
        return;
    }
    kavtest::previousMessageHandler()(type, context, msg);
}

class ModelPages : public QObject, public kavtest::E2eChecks
{
    Q_OBJECT
public:
    ModelPages(MainWindow &window, const ModelRow &row, bool reopen) : m_window(window), m_row(row), m_reopen(reopen) {}

private slots:
    void initTestCase();
    void pageAction_data();
    void pageAction();
    void absentPage_data();
    void absentPage();
    void projectSave();
    void projectReopen();
    void projectSend();

private:
    // The visible page of class `className` after its menu button was clicked; null when the
    // button is missing, hidden or disabled, or the page never showed.
    QWidget *openPage(int menu, const char *className);
    bool act(Action action, QWidget *page);
    // The next frame of `command` after the first `before` reached the processor and was
    // acknowledged.
    bool acknowledgedAfter(int command, int before)
    {
        if (!waitFor([&] { return !kavtest::framesReceivedAfter(command, before).isEmpty(); }))
            return false;
        const qint64 us = kavtest::framesReceivedAfter(command, before).value(0).us;
        return waitFor([&] { return kavtest::acknowledged(command, us); });
    }
    // The project file of `kProject`, wherever the model keeps its projects.
    static QString projectFile()
    {
        QDirIterator it(ProgramFolder::path(), {kProject + QStringLiteral(".dat")}, QDir::Files, QDirIterator::Subdirectories);
        return it.hasNext() ? it.next() : QString();
    }
    // The projects the PROJECT page `page` lists.
    static QStringList listed(QWidget *page)
    {
        auto *view = page ? page->findChild<QListView *>(QStringLiteral("ProjectListView")) : nullptr;
        auto *model = view ? qobject_cast<QStringListModel *>(view->model()) : nullptr;
        return model ? model->stringList() : QStringList();
    }
    // Changes, after the save, fields the push carries, so that the push has them to put back.
    void changeAfterSave();
    // Waits until the push that follows the first `anchorsBefore` frames of the model's anchor
    // reached the processor to its end and was acknowledged; the last frame of the push.
    kavtest::LoggedFrame pushEnd(int anchorsBefore);

    MainWindow &m_window;
    const ModelRow &m_row;
    const bool m_reopen;
    ConsoleInterface *m_plugin = nullptr;
    QWidget *m_panel = nullptr;
    QWidget *m_bar = nullptr;
    // Every box is answered (the pages' questions included) and its text kept.
    kavtest::BoxAnswerer m_boxes;
};

// Refresh, the processor listed and selected, the routed plug-in's page in front under its
// title bar, and the inquiry taken in.
void ModelPages::initTestCase()
{
    // QTest has its own message handler by now.
    kavtest::previousMessageHandler() = qInstallMessageHandler(keepConsoleLogQuietly);
    std::fprintf(stderr, "model %s\n", m_row.model);
    m_plugin = kavtest::pluginNamed(QLatin1String(m_row.plugin));
    m_panel = m_window.LeftPanel()->findChild<QWidget *>(QStringLiteral("DestinationForm"));
    QVERIFY2(m_plugin && m_panel, "the plug-in and the search panel are there");
    const int ends = processorFrames(false, kInquiryEnd).size();
    QVERIFY(selectFirstRow(m_window, QLatin1String(m_row.row)));
    QWidget *page = m_plugin->GetWidget();
    QVERIFY2(waitFor([&] { return m_window.DevicePages()->currentWidget() == page; }), "the plug-in's page came to the front");
    m_bar = kavtest::childInheriting(page, m_row.titleBar);
    QVERIFY2(m_bar && m_bar->isVisibleTo(page), m_row.titleBar);
    QVERIFY2(waitFor([ends] { return processorFrames(false, kInquiryEnd).size() > ends && kavtest::inquiryEndsTaken() > 0; }),
             "the console took the inquiry's end");
    if (!m_reopen)
        QVERIFY2(dumpProcessor(QStringLiteral("start.dump")), "the processor dumped its configuration at the start");
}

QWidget *ModelPages::openPage(int menu, const char *className)
{
    auto *button = m_bar->findChild<QAbstractButton *>(QString::number(menu));
    if (!button || !button->isVisibleTo(m_bar) || !button->isEnabled())
        return nullptr;
    button->click();
    QWidget *root = m_plugin->GetWidget();
    QWidget *page = nullptr;
    waitFor([&] {
        const QList<QWidget *> all = root->findChildren<QWidget *>();
        for (QWidget *w : all) {
            if (w->inherits(className) && w->isVisibleTo(root)) {
                page = w;
                return true;
            }
        }
        return false;
    });
    return page;
}

bool ModelPages::act(Action action, QWidget *page)
{
    switch (action) {
    case Action::LedPicture: {
        LayerPicInfo picture;
        picture.layerId = 1;
        picture.pic.Brightness = 60;
        picture.pic.Contrast = 55;
        picture.pic.Saturation = 45;
        picture.pic.RGain = 120;
        picture.pic.GGain = 130;
        picture.pic.BGain = 140;
        picture.pic.ColorTemp = 2;
        return kavtest::sendFreshUI(page, LedCode::ReqLayerPicture, LedCode::ReqPictureSet, &picture);
    }
    case Action::LedEdid: {
        InputEdidInfo edid;
        edid.inputIndex = 1;
        edid.Hact = 1280;
        edid.Vact = 720;
        edid.Freq = 5000;
        edid.Hblank = 370;
        edid.Vblank = 30;
        return kavtest::sendFreshUI(page, LedCode::ReqEdid, LedCode::ReqEdidAccept, &edid);
    }
    case Action::LedPreset: {
        PresetOp_ST op;
        op.presetIndex = 3;
        op.operation = PresetOp_ST::Save;
        return kavtest::sendFreshUI(page, LedCode::ReqPreset, 0, &op);
    }
    case Action::LedCaption: {
        CaptionInfo caption;
        caption.slot = 1;
        caption.OnOff = 1;
        caption.direction = 1;
        caption.speed = 2;
        caption.fgR = 0xFF;
        caption.bgB = 0xFF;
        caption.bgAlpha = 0x80;
        caption.HS = 100;
        caption.VS = 50;
        caption.Width = 800;
        caption.Height = 64;
        caption.W = 800;
        caption.H = 64;
        return kavtest::sendFreshUI(page, LedCode::ReqCaption, LedCode::ReqCaptionSet, &caption);
    }
    case Action::LedBrightness: {
        DWORD level = 37;
        return kavtest::sendFreshUI(page, LedCode::ReqBrightness, 0, &level);
    }
    case Action::R9555Output:
        return kavtest::r9555::requestResolution(page, 4);
    case Action::R9555Edid:
        return kavtest::r9555::requestEdidReset(page, 1);
    case Action::R9555Preset:
        return QMetaObject::invokeMethod(page, "On_SigOperate", Q_ARG(int, 2), Q_ARG(int, 0));
    case Action::R9555Brightness:
        return QMetaObject::invokeMethod(page, "SetSliderValueChange", Q_ARG(float, 9.0f));
    }
    return false;
}

void ModelPages::pageAction_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<QByteArray>("pageClass");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("follow");
    for (const PageRow &r : kPages) {
        if (QByteArray(r.models).split(' ').contains(m_row.model))
            QTest::newRow(r.page) << r.menu << QByteArray(r.pageClass) << int(r.action) << r.command << r.expected() << r.follow;
    }
}

// One action on the page: its command reaches the processor with the model's bytes and is
// acknowledged; only the R9555's preset save asks first.
void ModelPages::pageAction()
{
    QFETCH(int, menu);
    QFETCH(QByteArray, pageClass);
    QFETCH(int, action);
    QFETCH(int, command);
    QFETCH(QByteArray, expected);
    QFETCH(int, follow);
    const int failuresBefore = failures;
    QWidget *page = openPage(menu, pageClass.constData());
    QVERIFY2(page, (QByteArray("the page shows after its menu button: ") + pageClass).constData());
    const int before = processorFrames(true, command).size();
    const int followBefore = follow ? processorFrames(true, follow).size() : 0;
    m_boxes.asked.clear();
    QVERIFY2(act(Action(action), page), "the page's request went out");
    expectSent(command, before, expected, hex(command));
    if (follow)
        expectSent(follow, followBefore, expected, hex(follow));
    const bool asks = Action(action) == Action::R9555Preset;
    check(m_boxes.asked.size() == (asks ? 1 : 0), QStringLiteral("the page asked %1 time(s): %2").arg(asks ? 1 : 0).arg(m_boxes.asked.join(QLatin1String(" | "))));
    QCOMPARE(failures, failuresBefore);
}

void ModelPages::absentPage_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<int>("how");
    int rows = 0;
    for (const AbsentPage &r : kAbsentPages) {
        if (QByteArray(r.models).split(' ').contains(m_row.model)) {
            QTest::newRow(r.page) << r.menu << int(r.how);
            ++rows;
        }
    }
    if (rows == 0)
        QTest::newRow("none") << -1 << int(Absence::HiddenOrDisabled);
}

// The menu is there to be reached by no operator.
void ModelPages::absentPage()
{
    QFETCH(int, menu);
    QFETCH(int, how);
    if (menu < 0)
        QSKIP("the model's title bar offers every page");
    auto *button = m_bar->findChild<QAbstractButton *>(QString::number(menu));
    QVERIFY(button);
    switch (Absence(how)) {
    case Absence::Hidden:
        QVERIFY2(!button->isVisibleTo(m_bar), "the menu is hidden");
        break;
    case Absence::Disabled:
        QVERIFY2(button->isVisibleTo(m_bar) && !button->isEnabled(), "the menu is shown disabled");
        break;
    case Absence::HiddenOrDisabled:
        QVERIFY2(!button->isVisibleTo(m_bar) || !button->isEnabled(), "the menu is hidden or disabled");
        break;
    }
}

// New makes the project; after a fresh inquiry Save puts the processor's configuration, which
// the page actions changed, into it. The processor dumps that configuration; then it changes.
void ModelPages::projectSave()
{
    const int failuresBefore = failures;
    QWidget *page = openPage(kProjectMenu, "pojectform");
    QVERIFY2(page, "the PROJECT page shows");
    if (QByteArray(kDatedFirstProject).split(' ').contains(m_row.model)) {
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        check(currentProjectOf(page) == today && listed(page) == QStringList{today},
              QStringLiteral("the selection made the model's first project %1 (%2; %3)")
                  .arg(today, currentProjectOf(page), listed(page).join(QLatin1Char(','))));
    }
    projectAction(page, m_boxes, "NewProjectBtn", kProject, QDialogButtonBox::Cancel);
    check(waitFor([page] { return !projectFile().isEmpty() && currentProjectOf(page) == kProject; }),
          QStringLiteral("New wrote %1 and made it current (%2)").arg(projectFile(), currentProjectOf(page)));
    if (m_row.projectFolder)
        check(projectFile() == ProgramFolder::path() + QLatin1String(m_row.projectFolder) + kProject + QStringLiteral(".dat"),
              QStringLiteral("the project lives in the model's folder %1: %2").arg(QLatin1String(m_row.projectFolder), projectFile()));
    check(inquireAgainTakenIn(m_panel, QStringLiteral("10.77.0.50")), QStringLiteral("a fresh inquiry ended and was taken in"));
    const QByteArray made = kavtest::readWholeFile(projectFile());
    m_boxes.asked.clear();
    projectAction(page, m_boxes, "SaveProjectBtn", kProject, QDialogButtonBox::Ok);
    check(waitFor([&] { return !m_boxes.asked.isEmpty() && kavtest::readWholeFile(projectFile()) != made; }),
          QStringLiteral("Save asked (%1) and rewrote the file").arg(m_boxes.asked.join(QLatin1String(" | "))));
    QVERIFY2(dumpProcessor(QStringLiteral("saved.dump")), "the processor dumped its configuration");
    const QByteArray saved = kavtest::readWholeFile(kavtest::netnsFile(QStringLiteral("saved.dump")));
    for (const QString &report : m_row.pushed)
        check(saved.startsWith(report.toLatin1() + ' ') || saved.contains('\n' + report.toLatin1() + ' '),
              QStringLiteral("the dump holds reports %1").arg(report));
    check(!kavtest::firstDumpDifference(kavtest::readWholeFile(kavtest::netnsFile(QStringLiteral("start.dump"))), saved, m_row.pushed).isEmpty(),
          QStringLiteral("the pages changed the processor's configuration before the save"));

    changeAfterSave();
    QVERIFY2(dumpProcessor(QStringLiteral("changed.dump")), "the processor dumped its configuration again");
    const QString difference = kavtest::firstDumpDifference(saved, kavtest::readWholeFile(kavtest::netnsFile(QStringLiteral("changed.dump"))),
                                                            m_row.pushed);
    check(!difference.isEmpty(), QStringLiteral("the processor's configuration differs from the saved one now"));
    QCOMPARE(failures, failuresBefore);
}

void ModelPages::changeAfterSave()
{
    if (m_row.r9555) {
        QWidget *layers = openPage(kLayerMenu, "KAV_LayerDlg");
        check(layers != nullptr, QStringLiteral("the LAYER page shows"));
        const int before = processorFrames(true, 0x804).size();
        kavtest::moveR9555LayerAway(layers);
        check(acknowledgedAfter(0x804, before), QStringLiteral("layer 0 moved away"));
        return;
    }
    const bool byInput = qstrcmp(m_row.model, "led256") == 0;
    QWidget *layers = openPage(kLayerMenu, "KAV_LayerDlg");
    check(layers != nullptr, QStringLiteral("the LAYER page shows"));
    int before = processorFrames(true, LedCode::CmdLayerPicture).size();
    if (byInput) {
        InputPicInfo picture = kavtest::led256Picture(1, 20, 30, 5, 90);
        kavtest::sendFreshUI(layers, LedCode::ReqLayerPicture, LedCode::ReqPictureSet, &picture);
    } else {
        LayerPicInfo picture;
        picture.layerId = 1;
        picture.pic.Brightness = 20;
        picture.pic.Contrast = 80;
        picture.pic.Saturation = 70;
        kavtest::sendFreshUI(layers, LedCode::ReqLayerPicture, LedCode::ReqPictureSet, &picture);
    }
    check(acknowledgedAfter(LedCode::CmdLayerPicture, before), QStringLiteral("a picture changed"));
    if (!byInput) {
        before = processorFrames(true, LedCode::CmdLayerWindow).size();
        LayerInfo_ST moved = kavtest::ledLayerMovedAway(1);
        kavtest::sendFreshUI(layers, LedCode::ReqLayer, LedCode::ReqLayerPosition, &moved);
        check(acknowledgedAfter(LedCode::CmdLayerWindow, before), QStringLiteral("layer 1 moved away"));
    }
    QWidget *inputs = openPage(kInputMenu, "KAV_InputSrcDlg");
    check(inputs != nullptr, QStringLiteral("the INPUT page shows"));
    before = processorFrames(true, LedCode::CmdEdid).size();
    InputEdidInfo reset;
    reset.inputIndex = 1;
    kavtest::sendFreshUI(inputs, LedCode::ReqEdid, LedCode::ReqEdidReset, &reset);
    check(acknowledgedAfter(LedCode::CmdEdid, before), QStringLiteral("input 1's EDID went back to its default"));
}

// The second run: the project opened with the push gives the processor the saved
// configuration again in every report the push carries.
void ModelPages::projectReopen()
{
    const int failuresBefore = failures;
    const QByteArray saved = kavtest::readWholeFile(kavtest::netnsFile(QStringLiteral("saved.dump")));
    QVERIFY2(!saved.isEmpty(), "the first run left the saved configuration");
    QWidget *page = openPage(kProjectMenu, "pojectform");
    QVERIFY2(page, "the PROJECT page shows");
    check(listed(page).contains(kProject), QStringLiteral("the list shows %1: %2").arg(kProject, listed(page).join(QLatin1Char(','))));
    const int anchorsBefore = processorFrames(true, m_row.anchor).size();
    QVector<int> unsentBefore;
    for (int command : m_row.unsent)
        unsentBefore << processorFrames(true, command).size();
    m_boxes.asked.clear();
    projectAction(page, m_boxes, "OpenProjectBtn", kProject, QDialogButtonBox::Ok);
    check(waitFor([&] { return !m_boxes.asked.isEmpty() && currentProjectOf(page) == kProject; }),
          QStringLiteral("%1 is open (%2) after the question: %3").arg(kProject, currentProjectOf(page), m_boxes.asked.join(QLatin1String(" | "))));

    const kavtest::LoggedFrame last = pushEnd(anchorsBefore);
    if (m_row.endBytes)
        check(last.params() == m_row.endBytes(),
              QStringLiteral("the push's last %1: %2").arg(hex(m_row.end), QString::fromLatin1(last.params().toHex(' '))));

    for (int k = 0; k < m_row.unsent.size(); ++k) {
        const QVector<kavtest::LoggedFrame> frames = processorFrames(true, m_row.unsent[k]).mid(unsentBefore[k]);
        check(frames.isEmpty() || frames.first().us > last.us, QStringLiteral("the push sent no %1").arg(hex(m_row.unsent[k])));
    }
    QVERIFY2(dumpProcessor(QStringLiteral("sent.dump")), "the processor dumped its configuration");
    const QByteArray sent = kavtest::readWholeFile(kavtest::netnsFile(QStringLiteral("sent.dump")));
    const QString difference = kavtest::firstDumpDifference(saved, sent, m_row.pushed);
    check(!sent.isEmpty() && difference.isEmpty(), QStringLiteral("the processor holds the saved configuration again ") + difference);
    QCOMPARE(failures, failuresBefore);
}

kavtest::LoggedFrame ModelPages::pushEnd(int anchorsBefore)
{
    kavtest::LoggedFrame last;
    const bool pushed = waitFor([&] {
        const QVector<kavtest::LoggedFrame> anchors = kavtest::withoutResends(processorFrames(true, m_row.anchor).mid(anchorsBefore));
        if (anchors.size() < m_row.anchors)
            return false;
        const kavtest::LoggedFrame &lastAnchor = anchors[m_row.anchors - 1];
        if (m_row.end == m_row.anchor) {
            last = lastAnchor;
            return true;
        }
        for (const kavtest::LoggedFrame &f : processorFrames(true, m_row.end)) {
            if (f.us > lastAnchor.us) {
                last = f;
                return true;
            }
        }
        return false;
    });
    check(pushed && waitFor([&] { return kavtest::acknowledged(m_row.end, last.us); }),
          QStringLiteral("the push reached the processor to its end (%1)").arg(hex(m_row.end)));
    return last;
}

// Still in the second run: the processor's configuration changed again, the open project's
// Send puts the saved one back.
void ModelPages::projectSend()
{
    if (!QByteArray(kSendAgain).split(' ').contains(m_row.model))
        QSKIP("the open project is sent by its push alone here");
    const int failuresBefore = failures;
    const QByteArray saved = kavtest::readWholeFile(kavtest::netnsFile(QStringLiteral("saved.dump")));
    // Layer 0 moved elsewhere than the first run moved it: the same frame again would be taken
    // for a resend.
    QWidget *layers = openPage(kLayerMenu, "KAV_LayerDlg");
    QVERIFY2(layers, "the LAYER page shows");
    const int moves = processorFrames(true, 0x804).size();
    check(QMetaObject::invokeMethod(layers, "On_SigMouseMoveLayerCell", Q_ARG(int, 0), Q_ARG(QRect, QRect(200, 150, 640, 360)),
                                    Q_ARG(bool, true))
              && acknowledgedAfter(0x804, moves),
          QStringLiteral("layer 0 moved elsewhere"));
    QVERIFY2(dumpProcessor(QStringLiteral("changed-again.dump")), "the processor dumped its configuration");
    check(!kavtest::firstDumpDifference(saved, kavtest::readWholeFile(kavtest::netnsFile(QStringLiteral("changed-again.dump"))),
                                       m_row.pushed).isEmpty(),
          QStringLiteral("the processor's configuration differs from the saved one again"));
    QWidget *page = openPage(kProjectMenu, "pojectform");
    auto *send = page ? page->findChild<QPushButton *>(QStringLiteral("SendDataBtn")) : nullptr;
    QVERIFY2(send, "the PROJECT page shows its send button");
    const int anchorsBefore = processorFrames(true, m_row.anchor).size();
    send->click();
    pushEnd(anchorsBefore);
    QVERIFY2(dumpProcessor(QStringLiteral("sent-again.dump")), "the processor dumped its configuration");
    const QString difference = kavtest::firstDumpDifference(saved, kavtest::readWholeFile(kavtest::netnsFile(QStringLiteral("sent-again.dump"))),
                                                            m_row.pushed);
    check(difference.isEmpty(), QStringLiteral("Send gave the processor the saved configuration again ") + difference);
    QCOMPARE(failures, failuresBefore);
}

} // namespace

int main(int argc, char **argv)
{
    kavtest::requireIsolatedNetwork();
    // The second run keeps the model too: it goes through the environment.
    const ModelRow *row = kavtest::modelFromArguments(argc, argv, modelRow, "e2e_model_pages");
    if (!row)
        return 2;
    if (argc < 2 || qstrcmp(argv[1], kInFolder) != 0)
        return kavtest::relaunchInProgramFolder(QStringLiteral("e2e_model_pages"),
                                                {KAV_TARGET_PLUGIN, KAV_R9555_PLUGIN, KAV_LED281_PLUGIN, KAV_LED152S_PLUGIN,
                                                 KAV_LED285_PLUGIN, KAV_LED335PLUSB_PLUGIN, KAV_LED256_PLUGIN},
                                                QStringLiteral(KAV_LANGUAGE_DIR),
                                                QByteArray("lanType=0\nplugSet=") + row->first + '\n', kInFolder);
    const bool reopen = argc > 2 && qstrcmp(argv[2], kReopen) == 0;
    QLoggingCategory::setFilterRules(QStringLiteral("kav.*.debug=true"));

    int failures = 0;
    const int rc = kavtest::runConsole(argc, argv, [row, reopen](MainWindow &window) {
        ModelPages test(window, *row, reopen);
        QStringList args{QStringLiteral("e2e_model_pages"), QStringLiteral("-maxwarnings"), QStringLiteral("0")};
        if (reopen)
            args << QStringLiteral("projectReopen") << QStringLiteral("projectSend");
        else
            args << QStringLiteral("pageAction") << QStringLiteral("absentPage") << QStringLiteral("projectSave");
        return QTest::qExec(&test, args);
    }, failures);
    std::fprintf(stderr, "%s pages and project end to end (%s run): %d failure(s)\n", row->model, reopen ? "second" : "first", failures);
    if (rc != 0 || failures)
        return 1;
    if (reopen)
        return 0;
    // The console again, as a person would start it: same program folder, the processor still
    // running with the configuration the first run left.
    return kavtest::runAgain(argv, kInFolder, kReopen);
}

#include "e2e_model_pages.moc"
