// The whole console from end to end, once for every processor model it serves: the console
// program (KavConsole::Run) with TargetPlugin and all six device plug-ins installed runs in one
// network namespace, the fake processor answering as one model in another (netns2.sh). The
// model is the program's one argument; tables hold what the console must show and do for each.
//
// For every model the driver checks that the host, TargetPlugin's panel and the plug-in's own
// pages follow the language of the plug-in shown, another plug-in having changed it before,
// presses refresh and follows the processor through the device list (its row, under the list's
// name for its machine id, selected), the page of the plug-in the host routes that id to,
// brought to the front under a title bar naming the processor, and the
// inquiry that fills the state the plug-in holds for it, reply by reply (kStates). Then the
// steps of kSteps, each for the models it names: layer moves and picture changes from the
// layer page down to the bytes the model must get and the processor's acknowledgement (kMoves
// among them), a layer dragged on the canvas and inquired back, the MSIC. page built late with
// the device's values, its language buttons and the settings only some models have, and
// captions sent in chunks or blocks. The LED_G256 shares its fake processor with an
// LED_G285 whose replies must not reach the LED_256 state.

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>

#include <algorithm>
#include <cstdio>

#include "bytes.h"
#include "consoleinterface.h"
#include "e2eharness.h"
#include "led256picture.h"
#include "led_mdata.h"
#include "ledcommands.h"
#include "ledmodel.h"
#include "mainwindow.h"
#include "model.h"
#include "processorlog.h"
#include "programfolder.h"
#include "r9555requests.h"
#include "shots.h"
#include "shownmodels.h"

namespace {

const QString kProcessorIp = QStringLiteral("10.77.0.50");
// The second processor of the LED_G256's fake.
const QString kBesideIp = QStringLiteral("10.77.0.51");
using namespace kavtest::words;
constexpr int kSubtitleMenu = 5;
constexpr int kMiscMenu = 6;
// R9555 commands and replies.
constexpr int kR9555Layer = 0x804;
constexpr int kR9555Function = 0x815;
constexpr int kR9555RepFunction = 0x901;
constexpr int kR9555RepGlobal = 0x902;
constexpr int kR9555RepLayer = 0x905;
constexpr int kR9555RepLongAck = 0x911;
constexpr int kR9555RepVersions = 0xFEDC;
constexpr int kR9555CaptionBlock = 0x0403;

const char *const kAllModels = "r9555 led281 led281-nine led152s ledg481 led285 led335plusb led256";
const char *const kLedModels = "led281 led281-nine led152s ledg481 led285 led335plusb led256";

bool names(const char *models, const char *model)
{
    return QByteArray(models).split(' ').contains(QByteArray(model));
}

// What the console shows for one model of the fake processor.
struct ModelRow : kavtest::ShownModel {
    const char *modelClass;  // the class of the plug-in's model
    int language;            // the language config.ini starts with
    const char *translation; // the base name of the plug-in's translation files
};

const ModelRow kModels[] = {
    // The R9555 starts in traditional Chinese, so that every follower shows it.
    {kavtest::shown("r9555"), "KAV_R9555_Model", LANGUAGE_CHINESE_TRAD, "LED_R9555"},
    {kavtest::shown("led281"), "LED_281_Model", LANGUAGE_ENGLISH, "LED_281"},
    {kavtest::shown("led281-nine"), "LED_281_Model", LANGUAGE_ENGLISH, "LED_281"},
    {kavtest::shown("led152s"), "LED_152_Model", LANGUAGE_ENGLISH, "LED_152s"},
    {kavtest::shown("ledg481"), "LED_152_Model", LANGUAGE_ENGLISH, "LED_152s"},
    {kavtest::shown("led285"), "LED_285_Model", LANGUAGE_ENGLISH, "LED_285"},
    {kavtest::shown("led335plusb"), "LED_285_Model", LANGUAGE_ENGLISH, "LED_285"},
    {kavtest::shown("led256"), "LED_256_Model", LANGUAGE_ENGLISH, "LED_256"},
};

// A text that a plug-in's page shows: its translation context and source text.
struct ShownText {
    const char *context;
    const char *source;
};

// What the title bar, built with the plug-in, and the start page, built when the page first
// comes to the front, show of each family; the texts of the layer settings and of the LED input
// list are the other family's or the other LED plug-ins' too.
const ShownText kR9555Texts[] = {{"KAV_R9555TitleBar", "MSIC."}, {"LayerCfgDlg", "Hpos"}};
const ShownText kLedTexts[] = {{"LedTitleBar", "MSIC."}, {"KAV_InputSrcDlg", "输入源列表"}};
// What the MSIC. page, built when it is first opened, shows in every plug-in.
const ShownText kMiscTexts[] = {{"KAV_SysSettingDlg", "Language Setting"}};

const ModelRow *modelRow(const QByteArray &model)
{
    return kavtest::rowOfModel(kModels, model);
}

using kavtest::le16;
using kavtest::processorFrames;

// One reply of the inquiry as an LED state must hold it: the first reply `report` whose
// parameters `pick` takes (no reply when `report` is 0), and what the state holds of it.
struct StateRow {
    const char *models;
    int report;
    bool (*pick)(const QByteArray &p);
    const char *what;
    bool (*holds)(const LedState_ST &s, const QByteArray &p);
};

bool anyReply(const QByteArray &)
{
    return true;
}

const StateRow kStates[] = {
    {kLedModels, LedCode::RepVersions, anyReply, "versions 0 and 1",
     [](const LedState_ST &s, const QByteArray &p) { return s.versions[0] == le16(p, 0) && s.versions[1] == le16(p, 2); }},
    {"led281 led152s ledg481", LedCode::RepBrightness, anyReply, "the brightness",
     [](const LedState_ST &s, const QByteArray &p) { return int(s.brightness) == le16(p, 0); }},
    {"led281", LedCode::RepVersions, anyReply, "version 5 from bytes 12 and 13",
     [](const LedState_ST &s, const QByteArray &p) { return s.versions[5] == le16(p, 12); }},
    // The LED_281 models' positions travel 0x2000 on.
    {"led281", LedCode::RepLayerAll, [](const QByteArray &p) { return p[0] == 0 && p[1] == 0; }, "layer 0, its position without 0x2000",
     [](const LedState_ST &s, const QByteArray &p) {
         const LayerData_ST &l = s.layers[0];
         return l.OnOff == quint8(p[2]) && l.Hs == WORD(le16(p, 4) - 0x2000) && l.Hact == le16(p, 8);
     }},
    {"led152s ledg481", LedCode::RepLayerAll, [](const QByteArray &p) { return p[0] == 1 && p[1] == 0; }, "layer 1",
     [](const LedState_ST &s, const QByteArray &p) {
         const LayerData_ST &l = s.layers[1];
         return l.OnOff == quint8(p[2]) && l.Hs == le16(p, 4) && l.Hact == le16(p, 8);
     }},
    // The LED_285 skips bytes 8 and 9 of its versions.
    {"led285", LedCode::RepVersions, anyReply, "versions 3 to 5 from bytes 6, 10 and 12",
     [](const LedState_ST &s, const QByteArray &p) {
         return s.versions[3] == le16(p, 6) && s.versions[4] == le16(p, 10) && s.versions[5] == le16(p, 12);
     }},
    {"led285", LedCode::RepLayerAll, [](const QByteArray &p) { return p[0] == 5 && p[1] == 0; }, "the sixth layer",
     [](const LedState_ST &s, const QByteArray &p) {
         const LayerData_ST &l = s.layers[5];
         return l.OnOff == quint8(p[2]) && l.inputEm == quint8(p[3]) && l.Hs == le16(p, 4) && l.Vs == le16(p, 6)
             && l.Hact == le16(p, 8) && l.B_TestPattern_Layer == quint8(p[25]);
     }},
    {"led285", 0, anyReply, "the output 3840 x 2160",
     [](const LedState_ST &s, const QByteArray &) { return s.outputWords[0] == 3840 && s.outputWords[1] == 2160; }},
    {"led285", LedCode::RepInputSignal, [](const QByteArray &p) { return p[0] == 2; }, "input 2, wider than 2048",
     [](const LedState_ST &s, const QByteArray &p) { return s.inputs[2].Hact == le16(p, 2) && s.inputs[2].Hact > 2048; }},
    {"led285 led335plusb", LedCode::RepSyncLock, anyReply, "the sync lock",
     [](const LedState_ST &s, const QByteArray &p) { return s.syncLock == quint8(p[0]) && s.outputWords[0] != 0; }},
    {"led335plusb", LedCode::RepVersions, anyReply, "seven version words from bytes 0 to 13",
     [](const LedState_ST &s, const QByteArray &p) {
         bool same = p.size() >= 14;
         for (int k = 0; same && k < 7; ++k)
             same = s.versions[k] == le16(p, 2 * k);
         return same;
     }},
    {"led335plusb", LedCode::RepLayerAll, [](const QByteArray &p) { return p[0] == 3 && p[1] == 0; }, "the fourth layer",
     [](const LedState_ST &s, const QByteArray &p) {
         const LayerData_ST &l = s.layers[3];
         return l.OnOff == quint8(p[2]) && l.inputEm == quint8(p[3]) && l.Hs == le16(p, 4) && l.Hact == le16(p, 8);
     }},
    {"led335plusb", LedCode::RepInputSignal, [](const QByteArray &p) { return p[0] == 5; }, "the sixth input",
     [](const LedState_ST &s, const QByteArray &p) { return s.inputs[5].id == 5 && s.inputs[5].signal == (p[1] != 0 ? 1 : 0); }},
};

// A layer window sent from the layer page: layer 1 asked for `asked`, the 0x101 the processor
// must receive.
struct MoveRow {
    const char *models;
    QRect asked;
    QByteArray (*sent)();
};

const MoveRow kMoves[] = {
    // Well inside every model's output, so that no model fits or caps it: as given, 0x2000 on
    // where the model reads positions so.
    {"led281 led281-nine", QRect(100, 100, 400, 300),
     [] { return TestBytes::Head({0x01, 0x01, 0x64, 0x20, 0x64, 0x20, 0x90, 0x01, 0x2C, 0x01}); }},
    {"led152s ledg481 led285 led335plusb", QRect(100, 100, 400, 300),
     [] { return TestBytes::Head({0x01, 0x01, 0x64, 0x00, 0x64, 0x00, 0x90, 0x01, 0x2C, 0x01}); }},
    // Past the right edge of a 1920-wide output: the LED-G152 fits it in (x 1520), the G481
    // takes it as given.
    {"led152s", QRect(1800, 100, 400, 300),
     [] { return TestBytes::Head({0x01, 0x01, 0xF0, 0x05, 0x64, 0x00, 0x90, 0x01, 0x2C, 0x01}); }},
    {"ledg481", QRect(1800, 100, 400, 300),
     [] { return TestBytes::Head({0x01, 0x01, 0x08, 0x07, 0x64, 0x00, 0x90, 0x01, 0x2C, 0x01}); }},
    // Beyond the 3840-wide output and wider than 2048: fitted to x 840, then capped to 2048
    // for id 21.
    {"led285", QRect(3000, 100, 3000, 1000),
     [] { return TestBytes::Head({0x01, 0x01, 0x48, 0x03, 0x64, 0x00, 0x00, 0x08, 0xE8, 0x03}); }},
};

class Driver;

// One step of the run, for the models it names.
struct Step {
    const char *models;
    void (Driver::*run)();
};

class Driver : public QObject, public kavtest::E2eChecks
{
    Q_OBJECT
public:
    explicit Driver(MainWindow &window)
        : kavtest::E2eChecks(true), m_window(window), m_row(*modelRow(qgetenv(kavtest::kModelVariable)))
    {
    }

    void run();

    // The steps, in the order they run.
    void checkState();
    void checkBesideAnother();
    void checkLayerPicture();
    void checkR9555CanvasMove();
    void checkLayerMoves();
    void checkLayerDrag();
    void checkR9555LayerSwitch();
    void check3DBadge();
    void openMiscPage();
    // On the MSIC. page.
    void checkMiscBuiltLate();
    void checkBrightnessSlider();
    void checkVersionLines();
    void checkGenLock();
    void checkLanguageButton();
    void checkR9555FunctionSwitch();
    void checkLedCaptionChunks();
    void checkR9555CaptionBlocks();

private:
    // The record the plug-in's model holds for the processor at `ip`, whatever the plug-in
    // calls it.
    const MachineData *record(ConsoleInterface *plugin, const char *modelClass, const QString &ip) const
    {
        constexpr unsigned int kModelPoint = 16;
        QObject *model = plugin ? plugin->GetObject(kModelPoint) : nullptr;
        if (!model || !model->inherits(modelClass))
            return nullptr;
        for (const MachineData *r : static_cast<Model *>(model)->Machines()) {
            if (r->IsSameIp(ip))
                return r;
        }
        return nullptr;
    }
    const MachineData *record() const { return record(m_plugin, m_row.modelClass, kProcessorIp); }
    const LED_MData *ledRecord() const { return isR9555() ? nullptr : static_cast<const LED_MData *>(record()); }
    bool isR9555() const { return qstrcmp(m_row.model, "r9555") == 0; }
    QWidget *child(const char *className) const { return kavtest::childInheriting(m_plugin->GetWidget(), className); }
    QWidget *titleBar() const { return child(m_row.titleBar); }
    QWidget *devicePanel() const { return m_window.LeftPanel()->findChild<QWidget *>(QStringLiteral("DestinationForm")); }
    QString listTitle() const
    {
        QWidget *panel = devicePanel();
        auto *label = panel ? panel->findChild<QLabel *>(QStringLiteral("EQUIPMENTLIST")) : nullptr;
        return label ? label->text() : QString();
    }
    static QByteArray configFile() { return kavtest::readWholeFile(ProgramFolder::path() + QStringLiteral("/config.ini")); }
    bool languageIs(int language) const
    {
        return listTitle() == kavtest::listTitleIn(language) && configFile().startsWith("lanType=" + QByteArray::number(language) + '\n');
    }
    QString languageShown() const { return listTitle() + QLatin1Char(' ') + QString::fromLatin1(configFile().left(9)); }
    // The language another plug-in switches to before the routed page comes to the front.
    int otherLanguage() const { return m_row.language == LANGUAGE_ENGLISH ? LANGUAGE_CHINESE_TRAD : LANGUAGE_ENGLISH; }
    // Whether `root` shows each of `texts` as the plug-in translates it in its start language,
    // and none as it does in the other language; what differs is put in `wrong`.
    template <std::size_t N>
    bool showsOwnLanguage(const QWidget *root, const ShownText (&texts)[N], QString *wrong) const
    {
        QStringList shown;
        if (root) {
            for (const QLabel *l : root->findChildren<QLabel *>())
                shown << l->text();
            for (const QAbstractButton *b : root->findChildren<QAbstractButton *>())
                shown << b->text();
        }
        QStringList missing;
        const QString base = QLatin1String(m_row.translation);
        for (const ShownText &t : texts) {
            const QString own = kavtest::translatedIn(base, m_row.language, t.context, t.source);
            const QString other = kavtest::translatedIn(base, otherLanguage(), t.context, t.source);
            if (!shown.contains(own) || (other != own && shown.contains(other)))
                missing << QStringLiteral("%1 \"%2\" not \"%3\"").arg(QLatin1String(t.context), own, other);
        }
        *wrong = missing.join(QStringLiteral("; "));
        return root && missing.isEmpty();
    }
    // The page of the title bar's menu `menu` of class `className`, shown after a click.
    QWidget *openMenu(int menu, const char *className);
    bool showsPage();
    // The frame of `command` that follows the first `before` the processor received.
    kavtest::LoggedFrame receivedAfter(int command, int before)
    {
        waitFor([command, before] { return !kavtest::framesReceivedAfter(command, before).isEmpty(); });
        return kavtest::framesReceivedAfter(command, before).value(0);
    }
    bool acknowledged(const kavtest::LoggedFrame &rx, int command)
    {
        return !rx.bytes.isEmpty() && waitFor([&] { return kavtest::acknowledged(command, rx.us); });
    }

    MainWindow &m_window;
    const ModelRow &m_row;
    ConsoleInterface *m_plugin = nullptr;
    // The MSIC. page's system section, once the page shows.
    QWidget *m_misc = nullptr;
};

const Step kSteps[] = {
    {kAllModels, &Driver::checkState},
    {"led256", &Driver::checkBesideAnother},
    {"led256", &Driver::checkLayerPicture},
    // The switch first: the canvas move leaves the layer on where the switch's 0x804 would be
    // the same frame again.
    {"r9555", &Driver::checkR9555LayerSwitch},
    {"r9555", &Driver::checkR9555CanvasMove},
    {kLedModels, &Driver::checkLayerMoves},
    {"led281", &Driver::checkLayerDrag},
    {"led281", &Driver::check3DBadge},
    {kAllModels, &Driver::openMiscPage},
    {"led281", &Driver::checkMiscBuiltLate},
    {"led281", &Driver::checkBrightnessSlider},
    {"led335plusb", &Driver::checkVersionLines},
    {"ledg481", &Driver::checkGenLock},
    {kAllModels, &Driver::checkLanguageButton},
    // The R9555 then runs function 1, which has captions.
    {"r9555", &Driver::checkR9555FunctionSwitch},
    {"led281", &Driver::checkLedCaptionChunks},
    {"r9555", &Driver::checkR9555CaptionBlocks},
};

void Driver::run()
{
    std::fprintf(stderr, "model %s\n", m_row.model);
    if (!showsPage())
        return;
    for (const Step &s : kSteps) {
        if (names(s.models, m_row.model))
            (this->*s.run)();
    }
}

QWidget *Driver::openMenu(int menu, const char *className)
{
    QWidget *bar = titleBar();
    auto *button = bar ? bar->findChild<QAbstractButton *>(QString::number(menu)) : nullptr;
    check(button && button->isVisibleTo(bar) && button->isEnabled(), QStringLiteral("menu %1 can be clicked").arg(menu));
    if (!button)
        return nullptr;
    button->click();
    QWidget *root = m_plugin->GetWidget();
    QWidget *page = nullptr;
    check(waitFor([&] {
              page = child(className);
              return page && page->isVisibleTo(root);
          }),
          QStringLiteral("menu %1 shows its page %2").arg(menu).arg(QLatin1String(className)));
    return page;
}

// The routed plug-in was given config.ini's language and announced it; another plug-in's
// language moves everyone, and the routed page coming to the front brings its own back, to the
// panel and config.ini and to its own pages: the title bar built before and the start page
// built after. The row listed and selected, and the routed plug-in's page in front under its
// title bar. With KAV_SHOT_DIR set, the window is saved there as
// e2e_<model>_front_language<n>.png.
bool Driver::showsPage()
{
    m_plugin = kavtest::pluginNamed(QLatin1String(m_row.plugin));
    ConsoleInterface *first = kavtest::pluginNamed(QLatin1String(m_row.first));
    check(m_plugin && first && devicePanel(),
          QStringLiteral("the plug-ins %1 and %2 and the search panel are there").arg(QLatin1String(m_row.plugin), QLatin1String(m_row.first)));
    if (!m_plugin || !first || !devicePanel())
        return false;
    QWidget *page = m_plugin->GetWidget();
    check(page && m_window.DevicePages()->indexOf(page) >= 0, QStringLiteral("the page of %1 is in the device stack").arg(QLatin1String(m_row.plugin)));
    check(m_window.DevicePages()->currentWidget() == first->GetWidget(), QStringLiteral("the configured page is shown first"));

    check(languageIs(m_row.language), QStringLiteral("the panel and config.ini follow the start language %1: ").arg(m_row.language) + languageShown());
    // The first page's plug-in switches to another language, which moves everyone; its pages
    // share classes, and so texts, with the routed plug-in's.
    const int other = otherLanguage();
    first->SetLanguage(other);
    check(languageIs(other), QStringLiteral("%1's language %2 reaches the panel and config.ini: ").arg(QLatin1String(m_row.first)).arg(other) + languageShown());
    check(!child("KAV_InputSrcDlg"), QStringLiteral("the start page of %1 is not built yet").arg(QLatin1String(m_row.plugin)));

    if (!selectFirstRow(m_window, QLatin1String(m_row.row)))
        return false;
    check(waitFor([&] { return m_window.DevicePages()->currentWidget() == page; }),
          QStringLiteral("the page of %1 came to the front").arg(QLatin1String(m_row.plugin)));
    check(waitFor([this] { return languageIs(m_row.language); }),
          QStringLiteral("the panel and config.ini follow the page in front again: ") + languageShown());
    QWidget *bar = titleBar();
    check(bar && bar->isVisibleTo(page), QStringLiteral("the page shows its title bar %1").arg(QLatin1String(m_row.titleBar)));
    if (!bar)
        return false;
    QString wrong;
    const bool own = isR9555() ? waitFor([&] { return showsOwnLanguage(page, kR9555Texts, &wrong); })
                               : waitFor([&] { return showsOwnLanguage(page, kLedTexts, &wrong); });
    check(own, QStringLiteral("the title bar and the start page built now show %1's language, not %2's: ")
                   .arg(QLatin1String(m_row.plugin), QLatin1String(m_row.first)) + wrong);
    const QString shots = kavtest::shotDir();
    if (!shots.isEmpty()) {
        // Laid out with the new texts first, as the event loop does before it paints.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QString file = shots + QStringLiteral("/e2e_%1_front_language%2.png").arg(QLatin1String(m_row.model)).arg(m_row.language);
        check(m_window.grab().save(file), QStringLiteral("the picture of the page in front was saved as ") + file);
    }
    const QString title = QLatin1String(m_row.title);
    check(waitFor([bar, title] {
              const QList<QLabel *> labels = bar->findChildren<QLabel *>();
              return std::any_of(labels.cbegin(), labels.cend(), [&title](const QLabel *l) { return l->text() == title; });
          }),
          QStringLiteral("the title bar names the processor ") + title);
    return true;
}

// The inquiry ends, and the plug-in's model holds the processor with what it answered.
void Driver::checkState()
{
    check(waitFor([] { return !processorFrames(false, kInquiryEnd).isEmpty() && kavtest::logged(QStringLiteral("inquiry ended")); }),
          QStringLiteral("the inquiry ended"));
    const QString title = QLatin1String(m_row.title);
    check(waitFor([this, title] { const MachineData *r = record(); return r && r->GetName() == title; }),
          QStringLiteral("the plug-in's model holds the processor as ") + title);
    if (isR9555()) {
        const QByteArray function = kavtest::firstProcessorFrame(false, kR9555RepFunction, anyReply);
        const QByteArray global = kavtest::firstProcessorFrame(false, kR9555RepGlobal, anyReply);
        const QByteArray versionM = kavtest::firstProcessorFrame(false, kR9555RepVersions, [](const QByteArray &p) { return p[2] == 0; });
        check(function.size() >= 2 && !global.isEmpty() && !versionM.isEmpty(), QStringLiteral("the processor sent its function, status and versions"));
        if (function.size() < 2)
            return;
        const int c = quint8(function[1]);
        const QByteArray layer0 = kavtest::firstProcessorFrame(false, kR9555RepLayer, [c](const QByteArray &p) { return quint8(p[0]) == c && p[2] == 0; });
        check(waitFor([this, c] { return kavtest::r9555::functionOf(record()) == c; }), QStringLiteral("the model holds the R9555 in function %1").arg(c));
        QString differ;
        check(waitFor([&] {
                  differ = kavtest::r9555::stateMismatch(record(), global, versionM, layer0);
                  return differ.isEmpty();
              }),
              QStringLiteral("the R9555 state holds the brightness, version M and layer 0 reported ") + differ);
        return;
    }
    for (const StateRow &row : kStates) {
        if (!names(row.models, m_row.model))
            continue;
        const QByteArray p = row.report ? kavtest::firstProcessorFrame(false, row.report, row.pick) : QByteArray();
        check(!row.report || !p.isEmpty(), QStringLiteral("the processor sent %1").arg(QLatin1String(row.what)));
        if (row.report && p.isEmpty())
            continue;
        check(waitFor([this, &row, &p] { const LED_MData *r = ledRecord(); return r && row.holds(r->state(), p); }),
              QStringLiteral("the state holds %1 as reported: %2").arg(QLatin1String(row.what), QString::fromLatin1(p.left(26).toHex(' '))));
    }
}

// The LED_G256's fake also answers as an LED_G285: that one is chosen and inquired on the
// same wire, then the LED_G256 again, as the device list does on a click. The LED_256 state is
// then the LED_G256's configuration as the fake made it; the LED_G285's replies (another
// output, six layers, other inputs) changed none of it.
void Driver::checkBesideAnother()
{
    const auto inquiryEnds = [](const QString &ip) {
        int n = 0;
        for (const kavtest::LoggedFrame &f : processorFrames(false, kInquiryEnd))
            n += f.local == ip ? 1 : 0;
        return n;
    };
    ConsoleInterface *led285 = kavtest::pluginNamed(QStringLiteral("285Plugin"));
    QWidget *list = devicePanel()->findChild<QWidget *>(QStringLiteral("MachinePageDlg"));
    const int ends = inquiryEnds(kProcessorIp);
    check(list && QMetaObject::invokeMethod(list, "sigInquireMachineData", Q_ARG(QString, kBesideIp)),
          QStringLiteral("the LED_G285 was asked for its configuration"));
    check(waitFor([&] { return inquiryEnds(kBesideIp) > 0; }), QStringLiteral("the LED_G285's inquiry ended"));
    check(waitFor([&] {
              const auto *r = static_cast<const LED_MData *>(record(led285, "LED_285_Model", kBesideIp));
              return r && r->GetName() == QLatin1String("LED-G285") && r->state().outputWords[0] == 3840;
          }),
          QStringLiteral("the LED_285 plug-in holds the LED_G285's 3840-wide output"));
    check(list && QMetaObject::invokeMethod(list, "sigInquireMachineData", Q_ARG(QString, kProcessorIp)),
          QStringLiteral("the LED_G256 was chosen again"));
    check(waitFor([&] { return inquiryEnds(kProcessorIp) > ends; }), QStringLiteral("the LED_G256's second inquiry ended"));
    check(waitFor([this] { return m_window.DevicePages()->currentWidget() == m_plugin->GetWidget(); }),
          QStringLiteral("the LED_256 page is in front again"));

    namespace fake = fakemodel::led;
    const fake::Config c = fake::defaultConfig(fake::led256());
    // The inquiry reports the inputs one by one, the layer's last: until that report the
    // layer follows the others.
    check(waitFor([this, &c] {
              const LED_MData *r = ledRecord();
              return r && r->state().syncLock == c.syncLock && r->state().outputWords[0] != 0
                  && qint64(r->state().layers[0].inputEm) == c.layers[0].input;
          }),
          QStringLiteral("the LED_256 plug-in holds the LED_G256 with its sync lock"));
    const LED_MData *r = ledRecord();
    if (!r)
        return;
    const LedState_ST &s = r->state();
    QStringList differ;
    auto same = [&differ](const QString &what, qint64 console, qint64 processor) {
        if (console != processor)
            differ << QStringLiteral("%1: console %2, processor %3").arg(what).arg(console).arg(processor);
    };
    const LayerData_ST &l = s.layers[0];
    const fake::Layer &e = c.layers[0];
    // The device never reports its layer's switch: only the input it shows and the output.
    same(QStringLiteral("layer input"), l.inputEm, e.input);
    same(QStringLiteral("layer width"), l.Hact, e.width);
    same(QStringLiteral("layer height"), l.Vact, e.height);
    for (int k = 0; k < 3; ++k)
        same(QStringLiteral("output word %1").arg(k), s.outputWords[k], c.output[std::size_t(k)]);
    for (int i = 0; i < 5; ++i) {
        const InputData_ST &in = s.inputs[i];
        const fake::Input &f = c.input[std::size_t(i)];
        const QString n = QStringLiteral("input %1 ").arg(i);
        same(n + "signal", in.signal, f.signal);
        same(n + "width", in.Hact, f.width);
        same(n + "rate", in.Freq, f.rate);
        same(n + "signal info", in.signalInfo, f.signalInfo);
        const WORD edid[5] = {in.EdidHact, in.EdidVact, in.EdidFreq, in.EdidHblank, in.EdidVblank};
        for (int k = 0; k < 5; ++k)
            same(n + QStringLiteral("EDID word %1").arg(k), edid[k], f.edid[std::size_t(k)]);
        same(n + "EDID info", in.edidInfo, f.edidInfo);
        same(n + "window on", in.window.OnOff, f.windowOn);
        const WORD window[6] = {in.window.Hpos, in.window.Vpos, in.window.Hact, in.window.Vact, in.window.Horg, in.window.Vorg};
        for (int k = 0; k < 6; ++k)
            same(n + QStringLiteral("window word %1").arg(k), window[k], f.window[std::size_t(k)]);
        const int pictureAt[6] = {9, Led::kPicContrast, Led::kPicSaturation, Led::kPicSharpness, Led::kPicHue, 17};
        for (int k = 0; k < 6; ++k)
            same(n + QStringLiteral("picture byte %1").arg(pictureAt[k]), in.picture[pictureAt[k]], f.picture[std::size_t(k)]);
    }
    for (int k = 0; k < 10; ++k)
        same(QStringLiteral("preset %1").arg(k), s.presetValid[k], c.presets[std::size_t(k)]);
    for (int k = 0; k < 3; ++k) {
        same(QStringLiteral("caption %1 on").arg(k), s.captions[k].OnOff, c.captions[std::size_t(k)].on);
        same(QStringLiteral("caption %1 top").arg(k), s.captions[k].VS, c.captions[std::size_t(k)].area[1]);
    }
    same(QStringLiteral("brightness"), s.brightness, c.brightness);
    for (int k = 0; k < 4; ++k)
        same(QStringLiteral("version %1").arg(k), s.versions[k], c.versions[std::size_t(k)]);
    check(differ.isEmpty(), QStringLiteral("the LED_256 state is the LED_G256's configuration")
                                + (differ.isEmpty() ? QString() : QStringLiteral(": ") + differ.join(QStringLiteral("; "))));
}

// The LED_256's windows belong to its inputs: a picture change of input 2 from the layer page
// reaches the LED_G256 alone as 0x104.
void Driver::checkLayerPicture()
{
    QWidget *layerPage = child("KAV_LayerDlg");
    check(layerPage && layerPage->isVisibleTo(m_plugin->GetWidget()), QStringLiteral("the layer page shows"));
    if (!layerPage)
        return;
    const int before = processorFrames(true, LedCode::CmdLayerPicture).size();
    InputPicInfo picture = kavtest::led256PictureChange();
    check(kavtest::sendFreshUI(layerPage, LedCode::ReqLayerPicture, LedCode::ReqPictureSet, &picture),
          QStringLiteral("the picture change went out"));
    expectSent(LedCode::CmdLayerPicture, before, kavtest::led256PictureBytes(), QStringLiteral("0x104"));
    const kavtest::LoggedFrame rx = kavtest::framesReceivedAfter(LedCode::CmdLayerPicture, before).value(0);
    check(rx.local == kProcessorIp, QStringLiteral("0x104 went to the LED_G256: ") + rx.local);
}

// Layer 0 moved on the R9555's canvas to 100, 100 and 400 x 300 leaves as 0x804; a fresh
// inquiry brings it back.
void Driver::checkR9555CanvasMove()
{
    QWidget *layerPage = child("KAV_LayerDlg");
    check(layerPage && layerPage->isVisibleTo(m_plugin->GetWidget()), QStringLiteral("the layer page shows"));
    if (!layerPage)
        return;
    const auto u24 = [](const QByteArray &p, int at) { return quint8(p[at]) | quint8(p[at + 1]) << 8 | quint8(p[at + 2]) << 16; };
    const int before = processorFrames(true, kR9555Layer).size();
    check(QMetaObject::invokeMethod(layerPage, "On_SigMouseMoveLayerCell", Q_ARG(int, 0), Q_ARG(QRect, QRect(100, 100, 400, 300)),
                                    Q_ARG(bool, true)),
          QStringLiteral("the canvas move was handed to the layer page"));
    const kavtest::LoggedFrame rx = receivedAfter(kR9555Layer, before);
    const QByteArray p = rx.params();
    check(p.size() == 32 && p[2] == 0 && u24(p, 17) == 100 && u24(p, 20) == 100 && u24(p, 23) == 400 && u24(p, 26) == 300,
          QStringLiteral("0x804 carries layer 0 at 100, 100, 400 x 300: ") + QString::fromLatin1(p.toHex(' ')));
    check(acknowledged(rx, kR9555Layer), QStringLiteral("the processor acknowledged 0x804"));

    // A fresh inquiry brings the move back from the processor to the page's position fields.
    const qint64 asked = kavtest::monotonicUs();
    check(inquireAgain(devicePanel(), kProcessorIp), QStringLiteral("a fresh inquiry ended"));
    const int c = kavtest::r9555::functionOf(record());
    QByteArray reported;
    for (const kavtest::LoggedFrame &f : processorFrames(false, kR9555RepLayer)) {
        if (f.us >= asked && quint8(f.params().at(0)) == c && f.params().at(2) == 0)
            reported = f.params();
    }
    check(reported.size() == 32 && u24(reported, 17) == 100 && u24(reported, 20) == 100 && u24(reported, 23) == 400
              && u24(reported, 26) == 300,
          QStringLiteral("the processor reports layer 0 moved: ") + QString::fromLatin1(reported.toHex(' ')));
    QWidget *fields = child("LayerCfgDlg");
    const auto shown = [fields] {
        QStringList texts;
        for (const char *name : {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4"}) {
            auto *edit = fields ? fields->findChild<QLineEdit *>(QLatin1String(name)) : nullptr;
            texts << (edit ? edit->text() : QString());
        }
        return texts;
    };
    // The processor's log may be ahead of the console taking its replies.
    check(waitFor([&shown] { return shown() == QStringList({"100", "100", "400", "300"}); }),
          QStringLiteral("the page shows layer 0 at ") + shown().join(QLatin1Char(' ')));
}

// Layer 1 moved from the layer page, once per row of kMoves.
void Driver::checkLayerMoves()
{
    QWidget *layerPage = child("KAV_LayerDlg");
    check(layerPage && layerPage->isVisibleTo(m_plugin->GetWidget()), QStringLiteral("the layer page shows"));
    if (!layerPage)
        return;
    for (const MoveRow &row : kMoves) {
        if (!names(row.models, m_row.model))
            continue;
        const int before = processorFrames(true, LedCode::CmdLayerWindow).size();
        LayerInfo_ST move;
        move.layerId = 1;
        move.Hs = row.asked.x();
        move.Vs = row.asked.y();
        move.Hact = row.asked.width();
        move.Vact = row.asked.height();
        check(kavtest::sendFreshUI(layerPage, LedCode::ReqLayer, LedCode::ReqLayerPosition, &move),
              QStringLiteral("the layer page's move to %1, %2, %3 x %4 went out")
                  .arg(row.asked.x()).arg(row.asked.y()).arg(row.asked.width()).arg(row.asked.height()));
        expectSent(LedCode::CmdLayerWindow, before, row.sent(), QStringLiteral("0x101"));
    }
}

// A layer window in a 0x101 (its words from byte 2) or a 0x661 (from byte 4), as the LED_281
// state keeps it: positions without their 0x2000.
QRect windowIn(const QByteArray &p, int at)
{
    if (p.size() < at + 8)
        return QRect();
    return QRect(le16(p, at) - 0x2000, le16(p, at + 2) - 0x2000, le16(p, at + 4), le16(p, at + 6));
}

QVector<kavtest::LoggedFrame> windowReplies(int layer)
{
    QVector<kavtest::LoggedFrame> out;
    for (const kavtest::LoggedFrame &f : processorFrames(false, LedCode::RepLayerAll)) {
        const QByteArray p = f.params();
        if (p[0] == char(layer) && p[1] == 0)
            out << f;
    }
    return out;
}

// The first open layer is dragged on the LAYER page's canvas: the processor receives the
// 0x101 with its new window; a fresh inquiry of the processor brings that window back, and the
// layer stays where it was dragged.
void Driver::checkLayerDrag()
{
    QWidget *machineList = devicePanel()->findChild<QWidget *>(QStringLiteral("MachinePageDlg"));
    QWidget *page = child("KAV_LayerDlg");
    QWidget *canvas = child("OPaintCell::PaintCellCtrl");
    const LED_MData *r = ledRecord();
    check(machineList && page && canvas && r && page->isVisibleTo(m_plugin->GetWidget()),
          QStringLiteral("the device list and the LAYER page's canvas show"));
    if (!machineList || !page || !canvas || !r)
        return;
    int layer = 0;
    while (layer < 4 && !r->state().layers[layer].OnOff)
        ++layer;
    QList<QWidget *> cells;
    for (QWidget *w : canvas->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->inherits("PaintCell::PicVideoCell"))
            cells << w;
    }
    check(layer < 4 && cells.size() > layer && cells[layer]->isVisible(), QStringLiteral("layer %1 is open on the canvas").arg(layer));
    if (layer >= 4 || cells.size() <= layer)
        return;
    QWidget *cell = cells[layer];
    const QRect before = cell->geometry();

    const int sent = processorFrames(true, LedCode::CmdLayerWindow).size();
    const QPoint grip(cell->width() / 2, cell->height() / 2);
    const QPoint to = grip + QPoint(12, 6);
    const auto mouse = [cell](QEvent::Type type, const QPoint &at, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), QPointF(at), QPointF(cell->mapToGlobal(at)), b, held, Qt::NoModifier);
        QApplication::sendEvent(cell, &e);
    };
    mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    const QRect dragged = cell->geometry();
    check(dragged.topLeft() != before.topLeft(), QStringLiteral("layer %1 moved on the canvas").arg(layer));
    const kavtest::LoggedFrame rx = receivedAfter(LedCode::CmdLayerWindow, sent);
    const QByteArray moved = rx.params();
    const QRect window = windowIn(moved, 2);
    const LayerData_ST &l = r->state().layers[layer];
    check(!moved.isEmpty() && quint8(moved[0]) == layer && window == QRect(l.Hs, l.Vs, l.Hact, l.Vact),
          QStringLiteral("0x101 carries layer %1's new window %2,%3 %4x%5")
              .arg(layer).arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height()));

    // A fresh inquiry, as the device list asks for one.
    const int replies = windowReplies(layer).size();
    const int ends = processorFrames(false, kInquiryEnd).size();
    check(QMetaObject::invokeMethod(machineList, "sigInquireMachineData", Qt::DirectConnection, Q_ARG(QString, kProcessorIp)),
          QStringLiteral("a fresh inquiry was asked for"));
    check(waitFor([&] { return windowReplies(layer).size() > replies && processorFrames(false, kInquiryEnd).size() > ends; }),
          QStringLiteral("the processor answered the fresh inquiry"));
    const QRect answered = windowIn(windowReplies(layer).value(replies).params(), 4);
    check(answered == window, QStringLiteral("the processor kept the dragged window: %1,%2 %3x%4")
                                  .arg(answered.x()).arg(answered.y()).arg(answered.width()).arg(answered.height()));
    check(waitFor([cell, dragged] { return cell->geometry() == dragged; }) && cell->isVisible(),
          QStringLiteral("after the inquiry layer %1 is where it was dragged").arg(layer));
}

// The layer page switches the R9555's layer 0 off and on again: each request leaves as one
// 0x804 with the layer as the processor reported it, and the processor acknowledges it.
void Driver::checkR9555LayerSwitch()
{
    QWidget *layerPage = child("KAV_LayerDlg");
    const int c = kavtest::r9555::functionOf(record());
    check(layerPage && c >= 0, QStringLiteral("the layer page is there"));
    if (!layerPage || c < 0)
        return;
    QByteArray reported;
    for (const kavtest::LoggedFrame &f : processorFrames(false, kR9555RepLayer)) {
        if (quint8(f.params().at(0)) == c && f.params().at(2) == 0)
            reported = f.params();
    }
    // Under load the console may send a request again before its acknowledgement arrives;
    // such a copy of the previous request must not be taken for the next one.
    for (const bool on : {false, true}) {
        const int before = processorFrames(true, kR9555Layer).size();
        check(kavtest::r9555::requestLayerOnOff(layerPage, 0, on), QStringLiteral("the layer page's request went out (on %1)").arg(on));
        const kavtest::LoggedFrame rx = receivedAfter(kR9555Layer, before);
        QByteArray expected = reported.left(29);
        if (expected.size() == 29) {
            expected[1] = char((quint8(expected[1]) & 0x02) | (on ? 0x01 : 0x00));
            expected.append(3, char(0x55));
        }
        check(rx.params() == expected, QStringLiteral("0x804 bytes: %1, expected %2")
                                           .arg(QString::fromLatin1(rx.params().toHex(' ')), QString::fromLatin1(expected.toHex(' '))));
        check(acknowledged(rx, kR9555Layer), QStringLiteral("the processor acknowledged the 0x804 (on %1)").arg(on));
    }
}

// The processor has 3D: the badge shows once it said so.
void Driver::check3DBadge()
{
    auto *badge = titleBar()->findChild<QLabel *>(QStringLiteral("Badge3D"));
    check(badge && waitFor([badge] { return !badge->isHidden(); }), QStringLiteral("the 3D badge shows"));
}

// MSIC. is opened: its page is built only now.
void Driver::openMiscPage()
{
    m_misc = openMenu(kMiscMenu, "KAV_SysSettingDlg");
    QString wrong;
    const bool own = waitFor([&] { return showsOwnLanguage(m_misc, kMiscTexts, &wrong); });
    check(own, QStringLiteral("the MSIC. page built now shows %1's language: ").arg(QLatin1String(m_row.plugin)) + wrong);
}

// The page built late shows the device's brightness and its 3D section at once.
void Driver::checkMiscBuiltLate()
{
    auto *slider = m_misc ? m_misc->findChild<QSlider *>() : nullptr;
    auto *title3D = m_plugin->GetWidget()->findChild<QLabel *>(QStringLiteral("3DNAMELABEL"));
    const QByteArray brightness = kavtest::firstProcessorFrame(false, LedCode::RepBrightness, anyReply);
    check(slider && slider->value() == le16(brightness, 0) && title3D && title3D->isVisibleTo(m_plugin->GetWidget()),
          QStringLiteral("the page built late shows the device's brightness %1 and its 3D section: %2")
              .arg(le16(brightness, 0)).arg(slider ? slider->value() : -1));
}

// The brightness slider at 256 reaches the processor as 0x107.
void Driver::checkBrightnessSlider()
{
    auto *slider = m_misc ? m_misc->findChild<QSlider *>() : nullptr;
    check(slider != nullptr, QStringLiteral("the brightness slider is there"));
    if (!slider)
        return;
    const int before = processorFrames(true, LedCode::CmdBrightness).size();
    slider->setValue(256);
    expectSent(LedCode::CmdBrightness, before, TestBytes::Head({0x00, 0x01}), QStringLiteral("0x107"));
}

// The page writes the ARM line from version words 1 and 4 and the FPGA line from words 2 and
// 3, and hides the second FPGA line, as for id 25. With KAV_SHOT_DIR set, the window is saved
// there as e2e_led335plusb_misc.png.
void Driver::checkVersionLines()
{
    QWidget *misc = child("kav_miscDlg");
    const QByteArray versions = kavtest::firstProcessorFrame(false, LedCode::RepVersions, anyReply);
    check(misc && versions.size() >= 14, QStringLiteral("the MSIC. page shows and the processor sent seven version words"));
    if (!misc || versions.size() < 14)
        return;
    const QString arm = QString::asprintf("ARM Version: A_%04X C_%04X", unsigned(le16(versions, 2)), unsigned(le16(versions, 8)));
    const QString fpga = QString::asprintf("FPGA Version: F_%04X_%04X", unsigned(le16(versions, 4)), unsigned(le16(versions, 6)));
    auto *armLine = misc->findChild<QLabel *>(QStringLiteral("ArmVersionLabel"));
    auto *fpgaLine = misc->findChild<QLabel *>(QStringLiteral("FpgaVersionLabel"));
    auto *fpga2Line = misc->findChild<QLabel *>(QStringLiteral("Fpga2VersionLabel"));
    check(waitFor([armLine, arm] { return armLine && armLine->text() == arm; }),
          QStringLiteral("the ARM line reads \"%1\": %2").arg(arm, armLine ? armLine->text() : QString()));
    check(fpgaLine && fpgaLine->text() == fpga, QStringLiteral("the FPGA line reads \"%1\": %2").arg(fpga, fpgaLine ? fpgaLine->text() : QString()));
    check(fpga2Line && !fpga2Line->isVisibleTo(misc), QStringLiteral("no second FPGA line"));

    const QString shots = kavtest::shotDir();
    if (!shots.isEmpty()) {
        const QString file = shots + QStringLiteral("/e2e_led335plusb_misc.png");
        check(m_window.grab().save(file), QStringLiteral("the picture of the page was saved as ") + file);
    }
}

// The genlock section chooses genlock with the second multiplier: 0x110.
void Driver::checkGenLock()
{
    QWidget *misc = child("kav_miscDlg");
    check(misc != nullptr, QStringLiteral("the MSIC. page is there"));
    if (!misc)
        return;
    const int before = processorFrames(true, LedCode::CmdGenLock).size();
    GenLock_ST choice;
    choice.B_FreDoubl = 1;
    choice.B_GenLockMode = 2;
    check(kavtest::sendFreshUI(misc, LedCode::ReqGenLock, 0, &choice), QStringLiteral("the genlock choice went out"));
    expectSent(LedCode::CmdGenLock, before, TestBytes::Head({0x02, 0x01}), QStringLiteral("0x110"));
}

// A language button of the page (English where the console started in another, simplified
// Chinese otherwise) reaches config.ini and the search panel's texts.
void Driver::checkLanguageButton()
{
    const int language = m_row.language == LANGUAGE_ENGLISH ? LANGUAGE_CHINESE : LANGUAGE_ENGLISH;
    QRadioButton *button = nullptr;
    if (m_misc) {
        for (QRadioButton *b : m_misc->findChildren<QRadioButton *>(QString::number(language)))
            button = b;
    }
    check(button && !button->isChecked(), QStringLiteral("the button of language %1 is there, not checked").arg(language));
    if (!button)
        return;
    button->click();
    check(waitFor([this, language] { return languageIs(language); }),
          QStringLiteral("language %1 reached config.ini and the panel: ").arg(language) + languageShown());
}

// The four-output function button switches the R9555 to function 1 (0x815); the console
// inquires it again and says the switch completed.
void Driver::checkR9555FunctionSwitch()
{
    QPushButton *four = nullptr;
    const QList<QPushButton *> buttons = m_misc ? m_misc->findChildren<QPushButton *>(QStringLiteral("1")) : QList<QPushButton *>();
    for (QPushButton *b : buttons) {
        if (b->isCheckable())
            four = b;
    }
    check(four != nullptr, QStringLiteral("the four-output function button is there"));
    if (!four)
        return;
    const int before = processorFrames(true, kR9555Function).size();
    const int ends = processorFrames(false, kInquiryEnd).size();
    expectBox(QStringLiteral("System Function Switch Completed"));
    four->click();
    const kavtest::LoggedFrame rx = receivedAfter(kR9555Function, before);
    const QByteArray p = rx.params();
    check(p.size() == 32 && p[0] == 2 && p[1] == 1 && p.mid(28) == QByteArray("R955"),
          QStringLiteral("0x815 switches to function 1: ") + QString::fromLatin1(p.toHex(' ')));
    check(acknowledged(rx, kR9555Function), QStringLiteral("the processor acknowledged the 0x815"));
    check(waitFor([this, ends] { return processorFrames(false, kInquiryEnd).size() > ends && kavtest::r9555::functionOf(record()) == 1; }),
          QStringLiteral("the console inquired again and runs function 1 (%1)").arg(kavtest::r9555::functionOf(record())));
    check(waitFor([this] { return expectedBoxesCame(); }), QStringLiteral("the console said the switch completed"));
}

// SUBTITLE: the operator sizes a 400 x 100 caption (5000 plane bytes) and sends it. The
// settings go first; the plane follows as chunks (0, 0) to (0, 3) of 1024 bytes and (1, 0) of
// 904 bytes with the last flag, each sent after the processor asked for it.
void Driver::checkLedCaptionChunks()
{
    QWidget *page = openMenu(kSubtitleMenu, "KAV_SubtitleForm");
    QWidget *panel = page ? page->findChild<QWidget *>(QStringLiteral("SubtitleSettingForm")) : nullptr;
    auto *send = page ? page->findChild<QAbstractButton *>(QStringLiteral("pushButton_preview")) : nullptr;
    check(panel && send, QStringLiteral("the SUBTITLE page shows its panel"));
    if (!panel || !send)
        return;
    const struct {
        const char *edit;
        const char *text;
    } fields[] = {{"lineEdit", "0"}, {"lineEdit_2", "0"}, {"lineEdit_3", "400"}, {"lineEdit_4", "100"}, {"lineEdit_5", "400"}, {"lineEdit_6", "100"}};
    for (const auto &f : fields) {
        auto *edit = panel->findChild<QLineEdit *>(QLatin1String(f.edit));
        check(edit != nullptr, QStringLiteral("the panel's field ") + QLatin1String(f.edit));
        if (!edit)
            return;
        edit->setText(QLatin1String(f.text));
    }
    QMetaObject::invokeMethod(panel, "on_lineEdit_6_editingFinished", Qt::DirectConnection);
    // The caption goes to the slot the page shows: the one the processor last named selected.
    int shownSlot = -1;
    if (QWidget *slotBox = panel->findChild<QWidget *>(QStringLiteral("captionButtons"))) {
        for (QAbstractButton *b : slotBox->findChildren<QAbstractButton *>()) {
            if (b->isChecked())
                shownSlot = b->objectName().toInt();
        }
    }
    check(shownSlot >= 0, QStringLiteral("the page shows a caption slot"));

    const int settingsBefore = processorFrames(true, LedCode::CmdCaption).size();
    const int chunksBefore = processorFrames(true, LedCode::CmdCaptionChunk).size();
    send->click();
    check(waitFor([settingsBefore] { return processorFrames(true, LedCode::CmdCaption).size() > settingsBefore; }),
          QStringLiteral("0x20 reached the processor"));
    const auto chunks = [chunksBefore] {
        QVector<QByteArray> out;
        for (const kavtest::LoggedFrame &f : kavtest::withoutResends(processorFrames(true, LedCode::CmdCaptionChunk).mid(chunksBefore)))
            out << f.bytes.mid(14, 1344);
        return out;
    };
    check(waitFor([&] { return chunks().size() >= 5; }), QStringLiteral("five caption chunks reached the processor"));
    QStringList order;
    for (const QByteArray &c : chunks()) {
        order << QStringLiteral("%1,%2:%3:%4").arg(quint8(c[2])).arg(quint8(c[3])).arg(le16(c, 5)).arg(quint8(c[4]));
        check(quint8(c[0]) == shownSlot && quint8(c[1]) == 2, QStringLiteral("chunk of the slot shown (%1) in 2 blocks").arg(shownSlot));
    }
    const QStringList expected{"0,0:1024:0", "0,1:1024:0", "0,2:1024:0", "0,3:1024:0", "1,0:904:1"};
    check(order == expected, QStringLiteral("chunks (block,chunk:count:last): ") + order.join(QLatin1Char(' ')));
}

// SUBTITLE in function 1: a 200 x 100 caption (2500 bitmap bytes) on output 1 leaves as
// three 0x403 blocks, each answered by 0x911, and the page's progress completes.
void Driver::checkR9555CaptionBlocks()
{
    QWidget *caption = openMenu(kSubtitleMenu, "KAV_SubtitleForm");
    auto *progress = caption ? caption->findChild<QProgressDialog *>(QStringLiteral("SubtitleProgressDlg")) : nullptr;
    check(progress && kavtest::r9555::functionOf(record()) == 1, QStringLiteral("the page's progress is there, in function 1"));
    if (!caption || !progress)
        return;
    QWidget *outputButtons = caption->findChild<QWidget *>(QStringLiteral("outputButtons"));
    auto *output1 = outputButtons ? outputButtons->findChild<QPushButton *>(QStringLiteral("0")) : nullptr;
    check(output1 != nullptr, QStringLiteral("the output 1 button is there"));
    if (output1 && !output1->isChecked())
        output1->click();
    const auto u16 = [](const QByteArray &p, int at) { return int(quint8(p[at]) | quint8(p[at + 1]) << 8); };
    const int before = processorFrames(true, kR9555CaptionBlock).size();
    const int answers = processorFrames(false, kR9555RepLongAck).size();
    QMetaObject::invokeMethod(caption, "On_SigSubtitleWH", Q_ARG(int, 200), Q_ARG(int, 100));
    QMetaObject::invokeMethod(caption, "on_pushButton_preview_clicked");
    check(progress->isVisible(), QStringLiteral("the page shows its progress while the blocks go out"));
    const auto distinctBlocks = [before] { return kavtest::withoutResends(processorFrames(true, kR9555CaptionBlock).mid(before)); };
    check(waitFor([&] { return distinctBlocks().size() >= 3 && processorFrames(false, kR9555RepLongAck).size() >= answers + 3; }),
          QStringLiteral("three blocks went out and were answered"));
    const QVector<kavtest::LoggedFrame> blocks = distinctBlocks();
    const int counts[] = {1024, 1024, 452};
    for (int i = 0; i < 3 && i < blocks.size(); ++i) {
        const QByteArray b = blocks[i].bytes.mid(14);
        const quint32 offset = quint32(u16(b, 5)) | quint32(u16(b, 7)) << 16;
        check(b.size() >= 16 && b[0] == 0 && u16(b, 1) == 200 && u16(b, 3) == 100 && offset == quint32(8192 * i)
                  && u16(b, 9) == counts[i] && b[11] == (i == 2 ? 1 : 0) && b[12] == 1,
              QStringLiteral("block %1 of caption 0: %2").arg(i).arg(QString::fromLatin1(b.left(16).toHex(' '))));
    }
    check(distinctBlocks().size() == 3, QStringLiteral("no fourth block"));
    // At its maximum the dialog resets and closes itself.
    check(waitFor([progress] { return progress->isHidden(); }), QStringLiteral("the page's progress completed"));
}

} // namespace

int main(int argc, char **argv)
{
    const ModelRow *row = kavtest::modelFromArguments(argc, argv, modelRow, "e2e_every_model");
    if (!row)
        return 2;
    return kavtest::endToEndMain<Driver>(argc, argv, QStringLiteral("e2e_every_model"),
                                         {KAV_TARGET_PLUGIN, KAV_R9555_PLUGIN, KAV_LED281_PLUGIN, KAV_LED152S_PLUGIN,
                                          KAV_LED285_PLUGIN, KAV_LED335PLUSB_PLUGIN, KAV_LED256_PLUGIN},
                                         QStringLiteral(KAV_LANGUAGE_DIR),
                                         "lanType=" + QByteArray::number(row->language) + "\nplugSet=" + row->first + '\n',
                                         row->model);
}

#include "e2e_every_model.moc"
