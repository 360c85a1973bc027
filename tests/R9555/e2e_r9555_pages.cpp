// Every R9555 page from end to end over a real wire: the console program (KavConsole::Run)
// with TargetPlugin, the real R9555 plug-in and a stub "256Plugin" in one network namespace,
// the fake processor as an R9555 in another (netns2.sh, with a control file).
//
// The first run takes one action on each page (LAYER, INPUT, SAVE/LOAD, OUTPUT, MSIC.,
// SUBTITLE, PROJECT) and follows it down to the processor's log and acknowledgement; it then
// saves the processor's configuration as a project, has the processor dump its configuration,
// moves a layer and ends. The second run (the same program folder, the processor still
// running) opens that project, sends it, and the processor's configuration must be the dumped
// one again.
//
// Pages other than LAYER and INPUT are built when first shown: each is opened from its menu
// before it is driven.
//
// The plug-in's message boxes come from its own copy of the widget library, out of reach of
// the responder this program can set: a timer answers every box that comes up instead.

#include <algorithm>
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPluginLoader>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QSplitter>
#include <QStackedWidget>

#include <cstdio>
#include <functional>

#include <unistd.h>

#include "consoleinterface.h"
#include "consolemain.h"
#include "custommsgbox.h"
#include "e2eharness.h"
#include "kav_r9555_mdata.h"
#include "mainwindow.h"
#include "model.h"
#include "netguard.h"
#include "pluginmanager.h"
#include "processorlog.h"
#include "programfolder.h"
#include "r9555records.h"

namespace {

const QString kProcessorIp = QStringLiteral("10.77.0.50");
const QString kProject = QStringLiteral("E2E");
constexpr int kInquiryEnd = 0x0600;
constexpr int kCaptionBlock = 0x0403;
constexpr int kRepLayer = 0x905;
constexpr int kRepLongAck = 0x911;
constexpr int kCmdPreset = 0x801;
constexpr int kCmdResolution = 0x802;
constexpr int kCmdLayer = 0x804;
constexpr int kCmdEdid = 0x806;
constexpr int kCmdCrop = 0x807;
constexpr int kCmdBrightness = 0x80B;
constexpr int kCmdFunction = 0x815;
// The processor starts at 1920 x 1080, 60 Hz (code 6); the OUTPUT page picks 50 Hz.
constexpr int kResolution1080p50 = 4;

const char *const kInFolder = "--in-program-folder";
const char *const kReopen = "--reopen";

using kavtest::processorFrames;

int u16(const QByteArray &p, int at)
{
    return quint8(p[at]) | quint8(p[at + 1]) << 8;
}

int u24(const QByteArray &p, int at)
{
    return u16(p, at) | quint8(p[at + 2]) << 16;
}

quint32 u32(const QByteArray &p, int at)
{
    return quint32(u24(p, at)) | quint32(quint8(p[at + 3])) << 24;
}

QString hex(const QByteArray &b)
{
    return QString::fromLatin1(b.toHex(' '));
}

class Driver : public QObject, public kavtest::E2eChecks
{
    Q_OBJECT
public:
    Driver(MainWindow &window, bool reopen) : m_window(window), m_reopen(reopen) {}

    void run();

private:
    // The pages live in the plug-in's library, whose meta-objects are its own: they are found
    // by class name and driven through their slots, signals and Qt's own widgets.
    QWidget *page(const char *className) const
    {
        for (QWidget *w : m_r9555->GetWidget()->findChildren<QWidget *>()) {
            if (qstrcmp(w->metaObject()->className(), className) == 0)
                return w;
        }
        return nullptr;
    }
    // A page is built when its menu first shows it: the menu is clicked, as a person would.
    QWidget *open(int menu, const char *className)
    {
        QAbstractButton *button = nullptr;
        for (QWidget *w : m_r9555->GetWidget()->findChildren<QWidget *>()) {
            if (w->inherits("KAV_R9555TitleBar"))
                button = w->findChild<QAbstractButton *>(QString::number(menu));
        }
        check(button && button->isEnabled(), QStringLiteral("menu %1 can be clicked").arg(menu));
        if (button)
            button->click();
        return page(className);
    }
    const KAV_R9555_MData *record() const
    {
        QObject *model = m_r9555 ? m_r9555->GetObject(16) : nullptr;
        if (!model || !model->inherits("KAV_R9555_Model"))
            return nullptr;
        const QVector<MachineData *> records = static_cast<Model *>(model)->Machines();
        for (MachineData *r : records) {
            if (r->IsSameIp(kProcessorIp) && r->GetName() == QLatin1String("R3555"))
                return static_cast<const KAV_R9555_MData *>(r);
        }
        return nullptr;
    }
    int function() const
    {
        const KAV_R9555_MData *r = record();
        return r ? r->state().GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos : -1;
    }
    QString listTitle() const
    {
        auto *label = m_panel ? m_panel->findChild<QLabel *>(QStringLiteral("EQUIPMENTLIST")) : nullptr;
        return label ? label->text() : QString();
    }
    QByteArray configFile() const { return kavtest::readWholeFile(ProgramFolder::path() + QStringLiteral("/config.ini")); }

    // The processor received a command after `since`; returns it (empty when none came). A
    // copy the console sent again of an earlier frame, its acknowledgement being late under
    // load, is not the new command.
    kavtest::LoggedFrame received(int command, int since)
    {
        waitFor([command, since] { return !kavtest::framesReceivedAfter(command, since).isEmpty(); });
        return kavtest::framesReceivedAfter(command, since).value(0);
    }
    bool acknowledged(const kavtest::LoggedFrame &rx, int command)
    {
        return !rx.bytes.isEmpty() && waitFor([&] { return kavtest::acknowledged(command, rx.us); });
    }
    bool inquireAgain() { return E2eChecks::inquireAgain(m_panel, kProcessorIp); }
    void projectAction(const char *button, const QString &name, QDialogButtonBox::StandardButton answer)
    {
        E2eChecks::projectAction(page("pojectform"), m_boxes, button, name, answer);
    }
    QString currentProject() const { return currentProjectOf(page("pojectform")); }
    QString projectFile() const
    {
        return ProgramFolder::path() + QStringLiteral("/R9555/project/") + kProject + QStringLiteral(".dat");
    }

    bool connectToProcessor();
    void layerPage();
    void inputPage();
    void presetPage();
    void outputPage();
    void miscPage();
    void captionPage();
    void projectPage();
    void reopenAndSend();

    MainWindow &m_window;
    const bool m_reopen;
    ConsoleInterface *m_r9555 = nullptr;
    QWidget *m_panel = nullptr;
    // Every box is answered (the page's questions included) and its text kept.
    kavtest::BoxAnswerer m_boxes;
};

void Driver::run()
{
    if (!connectToProcessor())
        return;
    if (m_reopen) {
        reopenAndSend();
        return;
    }
    layerPage();
    inputPage();
    presetPage();
    outputPage();
    miscPage();
    captionPage();
    projectPage();
}

// Refresh, the processor listed and selected, its inquiry ended and the R9555 page in front.
bool Driver::connectToProcessor()
{
    m_r9555 = kavtest::pluginNamed(QStringLiteral("R9555Plugin"));
    m_panel = m_window.LeftPanel()->findChild<QWidget *>(QStringLiteral("DestinationForm"));
    check(m_r9555 && m_panel, QStringLiteral("the R9555 plug-in and the search panel are there"));
    if (!m_r9555 || !m_panel)
        return false;
    auto *refresh = m_panel->findChild<QAbstractButton *>(QStringLiteral("refreshButton"));
    QWidget *list = m_panel->findChild<QWidget *>(QStringLiteral("MachinePageDlg"));
    const QList<QWidget *> rows = list ? list->findChildren<QWidget *>(QStringLiteral("MachineCell")) : QList<QWidget *>();
    check(refresh && !rows.isEmpty(), QStringLiteral("the refresh button and the device rows are there"));
    if (!refresh || rows.isEmpty())
        return false;
    const int ends = processorFrames(false, kInquiryEnd).size();
    refresh->click();
    QWidget *row = rows.first();
    const bool listed = waitFor([row] { return row->property("name").toString() == QLatin1String("R3555-1"); });
    check(listed, QStringLiteral("row 0 shows the processor: ") + row->property("name").toString());
    const bool inquired = listed && waitFor([this, ends] {
        return processorFrames(false, kInquiryEnd).size() > ends && function() >= 0
            && m_window.DevicePages()->currentWidget() == m_r9555->GetWidget();
    });
    check(inquired, QStringLiteral("the inquiry ended with the R9555 page in front"));
    return inquired;
}

// LAYER: layer 0 moved on the canvas leaves as 0x804 with the new window; a fresh inquiry
// brings the move back from the processor to the page's position fields.
void Driver::layerPage()
{
    QWidget *layers = page("KAV_LayerDlg");
    check(layers, QStringLiteral("LAYER: the page is there"));
    if (!layers)
        return;
    const QRect moved(100, 50, 800, 600);
    const int before = processorFrames(true, kCmdLayer).size();
    check(QMetaObject::invokeMethod(layers, "On_SigMouseMoveLayerCell", Q_ARG(int, 0), Q_ARG(QRect, moved), Q_ARG(bool, true)),
          QStringLiteral("LAYER: the canvas move was handed to the page"));
    const kavtest::LoggedFrame rx = received(kCmdLayer, before);
    const QByteArray p = rx.params();
    check(p.size() == 32 && quint8(p[0]) == function() && p[2] == 0 && u24(p, 17) == 100 && u24(p, 20) == 50
              && u24(p, 23) == 800 && u24(p, 26) == 600,
          QStringLiteral("LAYER: 0x804 carries layer 0 at 100,50 800 x 600: ") + hex(p));
    check(acknowledged(rx, kCmdLayer), QStringLiteral("LAYER: the processor acknowledged the 0x804"));

    const qint64 asked = kavtest::monotonicUs();
    check(inquireAgain(), QStringLiteral("LAYER: a fresh inquiry ended"));
    QByteArray reported;
    for (const kavtest::LoggedFrame &f : processorFrames(false, kRepLayer)) {
        if (f.us >= asked && quint8(f.params().at(0)) == function() && f.params().at(2) == 0)
            reported = f.params();
    }
    check(reported.size() == 32 && u24(reported, 17) == 100 && u24(reported, 20) == 50 && u24(reported, 23) == 800
              && u24(reported, 26) == 600,
          QStringLiteral("LAYER: the processor reports layer 0 moved: ") + hex(reported));
    QWidget *fields = page("LayerCfgDlg");
    const auto field = [fields](const char *name) {
        auto *edit = fields ? fields->findChild<QLineEdit *>(QLatin1String(name)) : nullptr;
        return edit ? edit->text() : QString();
    };
    const auto shown = [&field] {
        return QStringList{field("lineEdit"), field("lineEdit_2"), field("lineEdit_3"), field("lineEdit_4")};
    };
    // The processor's log may be ahead of the console taking its replies.
    check(waitFor([&shown] { return shown() == QStringList({"100", "50", "800", "600"}); }),
          QStringLiteral("LAYER: the page shows layer 0 at ") + shown().join(QLatin1Char(' ')));
}

// INPUT: an EDID reset of input 1 leaves as 0x806 with the processor's usual timing.
void Driver::inputPage()
{
    // The input list beside the canvas (a spare one waits in the page stack).
    QWidget *inputs = nullptr;
    for (QWidget *w : m_r9555->GetWidget()->findChildren<QWidget *>()) {
        if (qstrcmp(w->metaObject()->className(), "KAV_InputSrcDlg") == 0 && qobject_cast<QSplitter *>(w->parentWidget()))
            inputs = w;
    }
    check(inputs, QStringLiteral("INPUT: the page is there"));
    if (!inputs)
        return;
    const int before = processorFrames(true, kCmdEdid).size();
    InputCfgInfo info;
    info.inputIndex = 1;
    check(QMetaObject::invokeMethod(inputs, "SigFreshUI", Qt::DirectConnection, Q_ARG(unsigned int, R9555Code::ReqInput),
                                    Q_ARG(unsigned int, R9555Code::SubEdidReset), Q_ARG(void *, &info)),
          QStringLiteral("INPUT: the EDID reset went out"));
    const kavtest::LoggedFrame rx = received(kCmdEdid, before);
    const QByteArray p = rx.params();
    check(p.size() == 32 && u16(p, 16) == 1920 && u16(p, 18) == 1080 && u16(p, 20) == 6000 && u16(p, 22) == 280
              && u16(p, 24) == 45 && p[31] == 1,
          QStringLiteral("INPUT: 0x806 resets input 1 to 1920 x 1080 at 60 Hz: ") + hex(p));
    check(acknowledged(rx, kCmdEdid), QStringLiteral("INPUT: the processor acknowledged the 0x806"));
}

// SAVE/LOAD: saving preset 2 asks first; answered OK it leaves as 0x801 save of preset 2.
void Driver::presetPage()
{
    QWidget *presets = open(4, "KAV_PresetDlg");
    check(presets, QStringLiteral("SAVE/LOAD: the page is there"));
    if (!presets)
        return;
    const int before = processorFrames(true, kCmdPreset).size();
    m_boxes.asked.clear();
    QMetaObject::invokeMethod(presets, "On_SigOperate", Q_ARG(int, 2), Q_ARG(int, 0));
    const kavtest::LoggedFrame rx = received(kCmdPreset, before);
    check(m_boxes.asked.size() == 1, QStringLiteral("SAVE/LOAD: the page asked once: ") + m_boxes.asked.join(QLatin1String(" | ")));
    const QByteArray p = rx.params();
    check(p.size() == 32 && p[0] == 0 && p[1] == 2, QStringLiteral("SAVE/LOAD: 0x801 saves preset 2: ") + hex(p));
    check(acknowledged(rx, kCmdPreset), QStringLiteral("SAVE/LOAD: the processor acknowledged the 0x801"));
}

// OUTPUT: choosing 1920 x 1080 at 50 Hz leaves as 0x802 with that timing.
void Driver::outputPage()
{
    QWidget *outputs = open(1, "KAV_OutputForm");
    check(outputs, QStringLiteral("OUTPUT: the page is there"));
    if (!outputs)
        return;
    const int before = processorFrames(true, kCmdResolution).size();
    OutputResoInfo info;
    info.code = kResolution1080p50;
    check(QMetaObject::invokeMethod(outputs, "SigFreshUI", Qt::DirectConnection, Q_ARG(unsigned int, R9555Code::ReqOutput),
                                    Q_ARG(unsigned int, R9555Code::SubResolution), Q_ARG(void *, &info)),
          QStringLiteral("OUTPUT: the resolution choice went out"));
    const kavtest::LoggedFrame rx = received(kCmdResolution, before);
    const QByteArray p = rx.params();
    check(p.size() == 32 && quint8(p[0]) == function() && p[3] == kResolution1080p50 && u16(p, 4) == 1920
              && u16(p, 6) == 1080 && u16(p, 8) == 5000,
          QStringLiteral("OUTPUT: 0x802 asks for code 4, 1920 x 1080 at 50 Hz: ") + hex(p));
    check(acknowledged(rx, kCmdResolution), QStringLiteral("OUTPUT: the processor acknowledged the 0x802"));
}

// MSIC.: the brightness slider leaves as 0x80B; the English button reaches config.ini and the
// search panel; the four-output function button switches the processor to function 1.
void Driver::miscPage()
{
    QWidget *settings = open(6, "KAV_SysSettingDlg");
    check(settings, QStringLiteral("MSIC.: the page is there"));
    if (!settings)
        return;
    int before = processorFrames(true, kCmdBrightness).size();
    QMetaObject::invokeMethod(settings, "SetSliderValueChange", Q_ARG(float, 9.0f));
    kavtest::LoggedFrame rx = received(kCmdBrightness, before);
    check(rx.params().size() == 32 && rx.params().at(0) == 9, QStringLiteral("MSIC.: 0x80B sets brightness 9: ") + hex(rx.params()));
    check(acknowledged(rx, kCmdBrightness), QStringLiteral("MSIC.: the processor acknowledged the 0x80B"));

    auto *english = settings->findChild<QRadioButton *>(QStringLiteral("0"));
    check(english != nullptr, QStringLiteral("MSIC.: the English button is there"));
    if (english) {
        english->click();
        check(waitFor([this] {
                  return configFile().startsWith("lanType=0\n") && listTitle() == kavtest::listTitleIn(LANGUAGE_ENGLISH);
              }),
              QStringLiteral("MSIC.: English reached config.ini and the panel: ") + QString::fromLatin1(configFile().left(9))
                  + QLatin1Char(' ') + listTitle());
    }

    QPushButton *four = nullptr;
    for (QPushButton *b : settings->findChildren<QPushButton *>(QStringLiteral("1"))) {
        if (b->isCheckable())
            four = b;
    }
    check(four != nullptr, QStringLiteral("MSIC.: the four-output function button is there"));
    if (!four)
        return;
    before = processorFrames(true, kCmdFunction).size();
    const int ends = processorFrames(false, kInquiryEnd).size();
    four->click();
    rx = received(kCmdFunction, before);
    const QByteArray p = rx.params();
    check(p.size() == 32 && p[0] == 2 && p[1] == 1 && p.mid(28) == QByteArray("R955"),
          QStringLiteral("MSIC.: 0x815 switches to function 1: ") + hex(p));
    check(acknowledged(rx, kCmdFunction), QStringLiteral("MSIC.: the processor acknowledged the 0x815"));
    check(waitFor([this, ends] { return processorFrames(false, kInquiryEnd).size() > ends && function() == 1; }),
          QStringLiteral("MSIC.: the console inquired again and runs function 1 (%1)").arg(function()));
}

// SUBTITLE: a 200 x 100 caption (2500 bitmap bytes) leaves as three 0x403 blocks, each
// answered by 0x911, and the page's progress completes.
void Driver::captionPage()
{
    QWidget *caption = open(5, "KAV_SubtitleForm");
    auto *progress = caption ? caption->findChild<QProgressDialog *>(QStringLiteral("SubtitleProgressDlg")) : nullptr;
    check(caption && progress, QStringLiteral("SUBTITLE: the page and its progress are there"));
    if (!caption || !progress || function() != 1)
        return;
    // Output 1 of the settings panel carries the caption.
    QWidget *outputButtons = caption->findChild<QWidget *>(QStringLiteral("outputButtons"));
    auto *output1 = outputButtons ? outputButtons->findChild<QPushButton *>(QStringLiteral("0")) : nullptr;
    check(output1 != nullptr, QStringLiteral("SUBTITLE: the output 1 button is there"));
    if (output1 && !output1->isChecked())
        output1->click();
    const int before = processorFrames(true, kCaptionBlock).size();
    const int answers = processorFrames(false, kRepLongAck).size();
    m_boxes.asked.clear();
    QMetaObject::invokeMethod(caption, "On_SigSubtitleWH", Q_ARG(int, 200), Q_ARG(int, 100));
    QMetaObject::invokeMethod(caption, "on_pushButton_preview_clicked");
    check(progress->isVisible(), QStringLiteral("SUBTITLE: the page shows its progress while the blocks go out"));
    auto distinctBlocks = [before] { return kavtest::withoutResends(processorFrames(true, kCaptionBlock).mid(before)); };
    check(waitFor([&] {
              return distinctBlocks().size() >= 3 && processorFrames(false, kRepLongAck).size() >= answers + 3;
          }),
          QStringLiteral("SUBTITLE: three blocks went out and were answered (asked: %1)").arg(m_boxes.asked.join(QLatin1String(" | "))));
    const QVector<kavtest::LoggedFrame> blocks = distinctBlocks();
    const int counts[] = {1024, 1024, 452};
    for (int i = 0; i < 3 && i < blocks.size(); ++i) {
        const QByteArray b = blocks[i].bytes.mid(14);
        check(b.size() >= 16 && b[0] == 0 && u16(b, 1) == 200 && u16(b, 3) == 100 && u32(b, 5) == quint32(8192 * i)
                  && u16(b, 9) == counts[i] && b[11] == (i == 2 ? 1 : 0) && b[12] == 1,
              QStringLiteral("SUBTITLE: block %1 of caption 0: %2").arg(i).arg(hex(b.left(16))));
    }
    check(distinctBlocks().size() == 3, QStringLiteral("SUBTITLE: no fourth block"));
    // At its maximum the dialog resets and closes itself.
    check(waitFor([progress] { return progress->isHidden(); }), QStringLiteral("SUBTITLE: the page's progress completed"));
}

// PROJECT: New writes the project's file; after a fresh inquiry Save puts the processor's
// configuration into it. The processor's configuration is dumped, then a layer moves so the
// second run has something to put back.
void Driver::projectPage()
{
    QWidget *projects = open(0, "pojectform");
    check(projects, QStringLiteral("PROJECT: the page is there"));
    if (!projects)
        return;
    projectAction("NewProjectBtn", kProject, QDialogButtonBox::Cancel);
    check(waitFor([this] { return QFileInfo(projectFile()).isFile() && currentProject() == kProject; }),
          QStringLiteral("PROJECT: New wrote %1 and made it current (%2)").arg(projectFile(), currentProject()));
    check(inquireAgain(), QStringLiteral("PROJECT: a fresh inquiry ended"));
    const QByteArray made = kavtest::readWholeFile(projectFile());
    m_boxes.asked.clear();
    projectAction("SaveProjectBtn", kProject, QDialogButtonBox::Ok);
    check(waitFor([&] { return !m_boxes.asked.isEmpty() && kavtest::readWholeFile(projectFile()) != made; }),
          QStringLiteral("PROJECT: Save asked (%1) and rewrote the file").arg(m_boxes.asked.join(QLatin1String(" | "))));

    check(dumpProcessor(QStringLiteral("saved.dump")), QStringLiteral("PROJECT: the processor dumped its configuration"));
    const int before = processorFrames(true, kCmdLayer).size();
    kavtest::moveR9555LayerAway(page("KAV_LayerDlg"));
    check(acknowledged(received(kCmdLayer, before), kCmdLayer), QStringLiteral("PROJECT: layer 0 moved away afterwards"));
    check(dumpProcessor(QStringLiteral("moved.dump"))
              && kavtest::readWholeFile(kavtest::netnsFile(QStringLiteral("moved.dump"))) != kavtest::readWholeFile(kavtest::netnsFile(QStringLiteral("saved.dump"))),
          QStringLiteral("PROJECT: the processor's configuration differs from the saved one now"));
}

// The second run: the project opened (without a push) and sent gives the processor the
// configuration it had when the project was saved.
void Driver::reopenAndSend()
{
    QWidget *projects = open(0, "pojectform");
    auto *send = projects ? projects->findChild<QPushButton *>(QStringLiteral("SendDataBtn")) : nullptr;
    check(projects && send, QStringLiteral("REOPEN: the project page and its send button are there"));
    if (!projects || !send)
        return;
    const QByteArray saved = kavtest::readWholeFile(kavtest::netnsFile(QStringLiteral("saved.dump")));
    check(!saved.isEmpty(), QStringLiteral("REOPEN: the first run left the saved configuration"));
    // The newest project is current from the start; Open asks whether to push it at once.
    m_boxes.asked.clear();
    projectAction("OpenProjectBtn", kProject, QDialogButtonBox::Cancel);
    check(waitFor([this] { return !m_boxes.asked.isEmpty() && currentProject() == kProject; }),
          QStringLiteral("REOPEN: %1 is open (%2) after the question: %3").arg(kProject, currentProject(), m_boxes.asked.join(QLatin1String(" | "))));

    const int crops = processorFrames(true, kCmdCrop).size();
    send->click();
    // The push ends with the crops of the six inputs.
    const auto pushedCrops = [crops] { return kavtest::withoutResends(processorFrames(true, kCmdCrop).mid(crops)); };
    check(waitFor([&pushedCrops] { return pushedCrops().size() >= 6; }),
          QStringLiteral("REOPEN: the push reached the processor"));
    check(acknowledged(pushedCrops().value(5), kCmdCrop),
          QStringLiteral("REOPEN: the processor acknowledged the push's last command"));
    check(dumpProcessor(QStringLiteral("sent.dump")), QStringLiteral("REOPEN: the processor dumped its configuration"));
    const QByteArray sent = kavtest::readWholeFile(kavtest::netnsFile(QStringLiteral("sent.dump")));
    const QString firstDifference = kavtest::firstDumpDifference(saved, sent);
    check(!saved.isEmpty() && sent == saved, QStringLiteral("REOPEN: the processor holds the saved configuration again ") + firstDifference);
}

} // namespace

int main(int argc, char **argv)
{
    kavtest::requireIsolatedNetwork();
    if (argc < 2 || qstrcmp(argv[1], kInFolder) != 0)
        return kavtest::relaunchInProgramFolder(QStringLiteral("e2e_r9555_pages"), {KAV_TARGET_PLUGIN, KAV_R9555_PLUGIN, KAV_STUB_OTHER},
                                                QStringLiteral(KAV_LANGUAGE_DIR),
                                                "lanType=" + QByteArray::number(LANGUAGE_CHINESE_TRAD) + "\nplugSet=256Plugin\n", kInFolder);
    const bool reopen = argc > 2 && qstrcmp(argv[2], kReopen) == 0;
    QLoggingCategory::setFilterRules(QStringLiteral("kav.*.debug=true"));

    int failures = 0;
    const int rc = kavtest::runConsole(argc, argv, [reopen](MainWindow &window) {
        Driver driver(window, reopen);
        driver.run();
        return driver.failures;
    }, failures);
    std::fprintf(stderr, "R9555 pages end to end (%s run): %d failure(s)\n", reopen ? "second" : "first", failures);
    if (rc != 0 || failures)
        return 1;
    if (reopen)
        return 0;
    // The console again, as a person would start it: same program folder, the processor
    // still running with the configuration the first run left.
    return kavtest::runAgain(argv, kInFolder, kReopen);
}

#include "e2e_r9555_pages.moc"
