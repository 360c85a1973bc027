// A project download to a processor that withholds acknowledgements: the console program
// (KavConsole::Run) with TargetPlugin and the model's plug-in (another plug-in's page shown
// first) in one network namespace, the fake processor as that model in another (netns2.sh,
// with a control file). The model is the program's one argument.
//
// A project is made on the PROJECT page and opened with the push while every acknowledgement
// arrives: what the processor then holds and the frames it took in, in their order, are the
// reference. A layer is moved away, the processor starts withholding a share of its
// acknowledgements, and the project is opened with the push again. The console sends each
// unacknowledged frame again and goes on only once it is acknowledged, so the processor takes
// in the same frames in the same order (a frame sent again arrives twice in a row) and ends
// with the same configuration.

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QStackedWidget>

#include <algorithm>
#include <cstdio>

#include "consoleinterface.h"
#include "e2eharness.h"
#include "ledcommands.h"
#include "ledlayermove.h"
#include "ledrecords.h"
#include "mainwindow.h"
#include "processorlog.h"
#include "programfolder.h"
#include "shownmodels.h"

namespace {

const QString kProject = QStringLiteral("E2E");
constexpr int kProjectMenu = 0;
using namespace kavtest::words;
// Below one half, so that the processor never withholds two acknowledgements in a row and
// every frame gets through by its first resend, well before the console gives up.
constexpr int kDropPercent = 30;
// Longer than the console waits before it sends a frame again.
constexpr int kQuietMs = 4000;

// What the console shows and sends for one model.
struct DownloadRow : kavtest::ShownModel {
    const char *library;    // the library of the plug-in that serves it
    const char *firstLibrary;
    const char *folder;     // the model's project folder below the program folder
    int lastCommand;        // the push ends with this many frames of this command
    int lastCount;
    int layerCommand;       // what a layer move sends
};

const DownloadRow kModels[] = {
    {kavtest::shown("led281"), KAV_LED281_PLUGIN, KAV_LED256_PLUGIN, "/LEDPanel_G281/project/", 0x10C, 1, 0x101},
    {kavtest::shown("r9555"), KAV_R9555_PLUGIN, KAV_LED256_PLUGIN, "/R9555/project/", 0x807, 6, 0x804},
};

const DownloadRow *modelRow(const QByteArray &model)
{
    return kavtest::rowOfModel(kModels, model);
}

using kavtest::LoggedFrame;
using kavtest::processorFrames;

QVector<LoggedFrame> processorLog()
{
    return kavtest::readProcessorLog(kavtest::netnsFile(QStringLiteral("processor.log")));
}

// The frames the processor received from its `since`th received frame on, heart-beats left
// out (they come on their own clock), each frame sent again right after itself counted once
// unless `keepResends`.
QVector<QByteArray> receivedSince(int since, bool keepResends)
{
    QVector<QByteArray> out;
    int n = 0;
    for (const LoggedFrame &f : processorLog()) {
        if (!f.received || n++ < since || f.command() == kHeartBeat)
            continue;
        if (keepResends || out.isEmpty() || out.last() != f.bytes)
            out << f.bytes;
    }
    return out;
}

int receivedCount()
{
    const QVector<LoggedFrame> log = processorLog();
    return int(std::count_if(log.cbegin(), log.cend(), [](const LoggedFrame &f) { return f.received; }));
}

// The time the processor last received a frame other than a heart-beat; 0 when none.
qint64 lastReceivedUs()
{
    qint64 us = 0;
    for (const LoggedFrame &f : processorLog()) {
        if (f.received && f.command() != kHeartBeat)
            us = f.us;
    }
    return us;
}

// The command words of frames, for a failure message.
QString describe(const QVector<QByteArray> &frames)
{
    QStringList words;
    for (const QByteArray &f : frames) {
        LoggedFrame lf;
        lf.bytes = f;
        words << QString::number(lf.command(), 16);
    }
    return words.join(QLatin1Char(' '));
}

class Driver : public QObject, public kavtest::E2eChecks
{
    Q_OBJECT
public:
    explicit Driver(MainWindow &window) : m_window(window), m_row(*modelRow(qgetenv(kavtest::kModelVariable))) {}

    void run();

private:
    QWidget *projectPage() const { return kavtest::childInheriting(m_plugin->GetWidget(), "pojectform"); }
    bool showProjects();
    bool moveLayer();
    // Opens the project with the push and waits until the push has reached the processor to
    // its end and the wire is quiet; returns the processor's received-frame count before the
    // push, or -1.
    int openWithPush(const QString &what);

    MainWindow &m_window;
    const DownloadRow &m_row;
    ConsoleInterface *m_plugin = nullptr;
    kavtest::BoxAnswerer m_boxes;
};

void Driver::run()
{
    std::fprintf(stderr, "model %s\n", m_row.model);
    if (!showProjects())
        return;
    projectAction(projectPage(), m_boxes, "NewProjectBtn", kProject, QDialogButtonBox::Cancel);
    const QString file = ProgramFolder::path() + QLatin1String(m_row.folder) + kProject + QStringLiteral(".dat");
    check(waitFor([&] { return QFileInfo(file).size() > 0 && currentProjectOf(projectPage()) == kProject; }),
          QStringLiteral("New wrote %1 and made it current").arg(file));

    const int first = openWithPush(QStringLiteral("with every acknowledgement"));
    if (first < 0)
        return;
    const QVector<QByteArray> reference = receivedSince(first, false);
    check(dumpProcessor(QStringLiteral("reference.dump")), QStringLiteral("the processor dumped its configuration"));

    // A layer moves away, so that the second push has something to put back.
    check(moveLayer() && dumpProcessor(QStringLiteral("moved.dump"))
              && kavtest::readWholeFile(kavtest::netnsFile(QStringLiteral("moved.dump")))
                  != kavtest::readWholeFile(kavtest::netnsFile(QStringLiteral("reference.dump"))),
          QStringLiteral("a layer moved away on the processor"));

    const int acksBefore = processorFrames(false, kAck).size();
    check(tellProcessor("drop-acks " + QByteArray::number(kDropPercent)),
          QStringLiteral("the processor withholds acknowledgements"));
    const int second = openWithPush(QStringLiteral("with %1 % of the acknowledgements withheld").arg(kDropPercent));
    check(tellProcessor("drop-acks 0"), QStringLiteral("the processor acknowledges every frame again"));
    if (second < 0)
        return;
    const QVector<QByteArray> withResends = receivedSince(second, true);
    const QVector<QByteArray> frames = receivedSince(second, false);
    check(withResends.size() > frames.size(),
          QStringLiteral("frames were sent again: %1 received, %2 without the repeats, %3 acknowledged")
              .arg(withResends.size())
              .arg(frames.size())
              .arg(processorFrames(false, kAck).size() - acksBefore));
    check(frames == reference, QStringLiteral("the processor took in the same frames in the same order:\n  every ack %1\n  withheld  %2")
                                   .arg(describe(reference), describe(frames)));
    check(dumpProcessor(QStringLiteral("dropped.dump")), QStringLiteral("the processor dumped its configuration again"));
    const QString difference = kavtest::firstDumpDifference(kavtest::readWholeFile(kavtest::netnsFile(QStringLiteral("reference.dump"))),
                                                            kavtest::readWholeFile(kavtest::netnsFile(QStringLiteral("dropped.dump"))));
    check(difference.isEmpty(), QStringLiteral("the processor holds the same configuration after both pushes ") + difference);
}

// Refresh, the processor listed, selected and inquired, its plug-in's page in front, then the
// PROJECT page.
bool Driver::showProjects()
{
    m_plugin = kavtest::pluginNamed(QLatin1String(m_row.plugin));
    QWidget *bar = showsDevicePage(m_window, m_plugin, kavtest::pluginNamed(QLatin1String(m_row.first)), QLatin1String(m_row.row),
                                   m_row.titleBar, QLatin1String(m_row.title), QLatin1String(m_row.plugin));
    if (!bar)
        return false;
    check(waitFor([] { return kavtest::logged(QStringLiteral("inquiry ended")); }), QStringLiteral("the inquiry ended"));
    auto *menu = bar->findChild<QAbstractButton *>(QString::number(kProjectMenu));
    check(menu != nullptr, QStringLiteral("the PROJECT menu is there"));
    if (!menu)
        return false;
    menu->click();
    QWidget *page = projectPage();
    check(page && page->isVisibleTo(m_plugin->GetWidget()), QStringLiteral("the PROJECT page shows"));
    return page != nullptr;
}

// Layer 0 to 300, 200 and 640 x 360, as the layer page sends it; true once the processor
// acknowledged it.
bool Driver::moveLayer()
{
    const int before = processorFrames(true, m_row.layerCommand).size();
    bool asked = false;
    if (m_row.layerCommand == 0x804) {
        asked = kavtest::moveR9555LayerAway(kavtest::childInheriting(m_plugin->GetWidget(), "KAV_LayerDlg"));
    } else {
        LayerInfo_ST moved = kavtest::ledLayerMovedAway(0);
        asked = kavtest::sendFreshUI(projectPage(), LedCode::ReqLayer, LedCode::ReqLayerPosition, &moved);
    }
    const int command = m_row.layerCommand;
    return asked && waitFor([command, before] {
        const QVector<LoggedFrame> moves = kavtest::framesReceivedAfter(command, before);
        return !moves.isEmpty() && kavtest::acknowledged(command, moves.first().us);
    });
}

int Driver::openWithPush(const QString &what)
{
    const int before = receivedCount();
    const int command = m_row.lastCommand;
    const int count = m_row.lastCount;
    const int lastBefore = processorFrames(true, command).size();
    m_boxes.asked.clear();
    projectAction(projectPage(), m_boxes, "OpenProjectBtn", kProject, QDialogButtonBox::Ok);
    check(!m_boxes.asked.isEmpty(), QStringLiteral("Open asked whether to send the project: %1").arg(m_boxes.asked.join(QLatin1String(" | "))));
    // Every frame of the push is acknowledged at last (a withheld acknowledgement costs one
    // resend period) and nothing follows for longer than the console waits before a resend.
    // A wire quiet for longer than the console tries one frame means the push stopped short.
    const qint64 quietUs = qint64(kQuietMs) * 1000;
    bool ended = false;
    bool stopped = false;
    waitFor([&] {
        const QVector<LoggedFrame> last = kavtest::withoutResends(processorFrames(true, command).mid(lastBefore));
        const qint64 quiet = kavtest::monotonicUs() - lastReceivedUs();
        ended = last.size() >= count && kavtest::acknowledged(command, last.at(count - 1).us) && quiet > quietUs;
        stopped = !ended && receivedCount() > before && quiet > 4 * quietUs;
        return ended || stopped;
    }, 150000);
    check(ended, QStringLiteral("the push %1 reached the processor to its end").arg(what)
                     + (ended ? QString() : QStringLiteral("; it took in: ") + describe(receivedSince(before, true))));
    return ended ? before : -1;
}

} // namespace

int main(int argc, char **argv)
{
    const DownloadRow *row = kavtest::modelFromArguments(argc, argv, modelRow, "e2e_download_dropacks");
    if (!row)
        return 2;
    return kavtest::endToEndMain<Driver>(argc, argv, QStringLiteral("e2e_download_dropacks"),
                                         {KAV_TARGET_PLUGIN, row->library, row->firstLibrary},
                                         QStringLiteral(KAV_LANGUAGE_DIR), QByteArray("lanType=0\nplugSet=") + row->first + '\n',
                                         "download without acknowledgements");
}

#include "e2e_download_dropacks.moc"
