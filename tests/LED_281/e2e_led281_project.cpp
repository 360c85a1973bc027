// An LED_281 project from end to end over a real wire: the console program (KavConsole::Run)
// with TargetPlugin, the real LED_281 plug-in and a stub "256Plugin" in one network namespace,
// the fake processor as an LED_G281 in another (netns2.sh, with a control file).
//
// The first run makes a project on the PROJECT page and, after a fresh inquiry, saves the
// processor's configuration into it; the processor dumps its configuration, then a layer
// moves. The second run (the same program folder, the processor still running) opens the
// project with the push: the processor holds the saved configuration again in every field the
// push carries.

#include <QAbstractButton>
#include <QDate>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringListModel>

#include <cstdio>

#include "consoleinterface.h"
#include "e2eharness.h"
#include "ledlayermove.h"
#include "ledrecords.h"
#include "mainwindow.h"
#include "netguard.h"
#include "processorlog.h"
#include "programfolder.h"

namespace {

const QString kProcessorIp = QStringLiteral("10.77.0.50");
const QString kProject = QStringLiteral("E2E");
const QString kModelFolder = QStringLiteral("/LEDPanel_G281/project/");
constexpr int kInquiryEnd = 0x0600;
constexpr int kProjectMenu = 0;
constexpr int kCmdLayerWindow = 0x101;
// The push ends with the output words.
constexpr int kCmdOutputWords = 0x10C;
// The reports of what the push carries: each layer's window, zoom, input and picture (0x661),
// its mosaic (0x637), each input's EDID (0x619), each caption slot (0x021) and the genlock
// (0x111). The output words go back in the push's own arrangement, not as reported.
const QStringList kPushedReports{QStringLiteral("0661"), QStringLiteral("0637"), QStringLiteral("0619"),
                                 QStringLiteral("0021"), QStringLiteral("0111")};

const char *const kInFolder = "--in-program-folder";
const char *const kReopen = "--reopen";

using kavtest::processorFrames;

class Driver : public QObject, public kavtest::E2eChecks
{
    Q_OBJECT
public:
    Driver(MainWindow &window, bool reopen) : m_window(window), m_reopen(reopen) {}

    void run();

private:
    // The page lives in the plug-in's library, whose meta-objects are its own: it is found by
    // class name and driven through Qt's own widgets.
    QWidget *projectPage() const
    {
        for (QWidget *w : m_led->GetWidget()->findChildren<QWidget *>()) {
            if (qstrcmp(w->metaObject()->className(), "pojectform") == 0)
                return w;
        }
        return nullptr;
    }
    QString currentProject() const { return currentProjectOf(projectPage()); }
    QStringList listed() const
    {
        QWidget *p = projectPage();
        auto *view = p ? p->findChild<QListView *>(QStringLiteral("ProjectListView")) : nullptr;
        auto *model = view ? qobject_cast<QStringListModel *>(view->model()) : nullptr;
        return model ? model->stringList() : QStringList();
    }
    QString projectFile() const { return ProgramFolder::path() + kModelFolder + kProject + QStringLiteral(".dat"); }

    void projectAction(const char *button, const QString &name, QDialogButtonBox::StandardButton answer)
    {
        E2eChecks::projectAction(projectPage(), m_boxes, button, name, answer);
    }
    // The command's next frame after `since` reached the processor and was acknowledged.
    bool arrived(int command, int since)
    {
        if (!waitFor([&] { return processorFrames(true, command).size() > since; }))
            return false;
        const qint64 us = processorFrames(true, command).value(since).us;
        return waitFor([&] { return kavtest::acknowledged(command, us); });
    }

    bool connectAndShowProjects();
    void saveProject();
    void openWithPush();

    MainWindow &m_window;
    const bool m_reopen;
    ConsoleInterface *m_led = nullptr;
    QWidget *m_panel = nullptr;
    // The plug-in's questions, answered as each step asks.
    kavtest::BoxAnswerer m_boxes;
};

void Driver::run()
{
    if (!connectAndShowProjects())
        return;
    if (m_reopen)
        openWithPush();
    else
        saveProject();
}

// Refresh, the processor listed and selected, its inquiry ended, then the PROJECT page.
bool Driver::connectAndShowProjects()
{
    m_led = kavtest::pluginNamed(QStringLiteral("281Plugin"));
    m_panel = m_window.LeftPanel()->findChild<QWidget *>(QStringLiteral("DestinationForm"));
    check(m_led && m_panel, QStringLiteral("the LED_281 plug-in and the search panel are there"));
    if (!m_led || !m_panel)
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
    // The console has taken in the whole answer (its log says so), not only the processor sent it.
    const bool inquired = waitFor([&] {
        return row->property("name").toString() == QLatin1String("LED_G281-1")
            && processorFrames(false, kInquiryEnd).size() > ends && kavtest::logged(QStringLiteral("inquiry ended"))
            && m_window.DevicePages()->currentWidget() == m_led->GetWidget();
    });
    check(inquired, QStringLiteral("the processor listed (%1), its inquiry ended, the LED page in front")
                        .arg(row->property("name").toString()));
    if (!inquired)
        return false;

    QAbstractButton *menu = nullptr;
    for (QWidget *w : m_led->GetWidget()->findChildren<QWidget *>()) {
        if (w->inherits("Led_281TitleBar"))
            menu = w->findChild<QAbstractButton *>(QString::number(kProjectMenu));
    }
    check(menu != nullptr, QStringLiteral("the PROJECT menu is there"));
    if (!menu)
        return false;
    menu->click();
    QWidget *page = projectPage();
    check(page && page->isVisibleTo(m_led->GetWidget()), QStringLiteral("the PROJECT page shows"));
    return page != nullptr;
}

// New makes the project; after a fresh inquiry Save puts the processor's configuration into
// it. The processor dumps that configuration, then layer 0 moves so the second run has
// something to put back.
void Driver::saveProject()
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    check(currentProject() == today && listed() == QStringList{today},
          QStringLiteral("the selection made the model's first project %1 (%2; %3)")
              .arg(today, currentProject(), listed().join(QLatin1Char(','))));

    projectAction("NewProjectBtn", kProject, QDialogButtonBox::Cancel);
    check(waitFor([this] { return QFileInfo(projectFile()).size() > 0 && currentProject() == kProject; }),
          QStringLiteral("New wrote %1 and made it current (%2)").arg(projectFile(), currentProject()));
    check(inquireAgainTakenIn(m_panel, kProcessorIp), QStringLiteral("a fresh inquiry ended"));
    const QByteArray made = kavtest::readWholeFile(projectFile());
    m_boxes.asked.clear();
    projectAction("SaveProjectBtn", kProject, QDialogButtonBox::Ok);
    check(waitFor([&] { return !m_boxes.asked.isEmpty() && kavtest::readWholeFile(projectFile()) != made; }),
          QStringLiteral("Save asked (%1) and rewrote the file").arg(m_boxes.asked.join(QLatin1String(" | "))));

    check(dumpProcessor(QStringLiteral("saved.dump")), QStringLiteral("the processor dumped its configuration"));
    const int before = processorFrames(true, kCmdLayerWindow).size();
    LayerInfo_ST moved = kavtest::ledLayerMovedAway(0);
    kavtest::sendFreshUI(projectPage(), LedCode::ReqLayer, LedCode::ReqLayerPosition, &moved);
    check(arrived(kCmdLayerWindow, before), QStringLiteral("layer 0 moved away afterwards"));
    check(dumpProcessor(QStringLiteral("moved.dump"))
              && !kavtest::firstDumpDifference(kavtest::readWholeFile(kavtest::netnsFile(QStringLiteral("saved.dump"))),
                                               kavtest::readWholeFile(kavtest::netnsFile(QStringLiteral("moved.dump"))),
                                               kPushedReports)
                      .isEmpty(),
          QStringLiteral("the processor's configuration differs from the saved one now"));
}

// The second run: the project opened with the push gives the processor the configuration it
// had when the project was saved.
void Driver::openWithPush()
{
    const QByteArray saved = kavtest::readWholeFile(kavtest::netnsFile(QStringLiteral("saved.dump")));
    check(!saved.isEmpty(), QStringLiteral("REOPEN: the first run left the saved configuration"));
    check(listed().contains(kProject), QStringLiteral("REOPEN: the list shows %1: %2").arg(kProject, listed().join(QLatin1Char(','))));

    const int windowsBefore = processorFrames(true, kCmdLayerWindow).size();
    m_boxes.asked.clear();
    projectAction("OpenProjectBtn", kProject, QDialogButtonBox::Ok);
    check(waitFor([this] { return !m_boxes.asked.isEmpty() && currentProject() == kProject; }),
          QStringLiteral("REOPEN: %1 is open (%2) after the question: %3").arg(kProject, currentProject(), m_boxes.asked.join(QLatin1String(" | "))));
    // The push: the windows of the four layers first, the output words last (an output report
    // echoed meanwhile sends output words of its own).
    qint64 pushEndUs = -1;
    const bool pushed = waitFor([&] {
        const QVector<kavtest::LoggedFrame> windows = processorFrames(true, kCmdLayerWindow);
        if (windows.size() < windowsBefore + 4)
            return false;
        for (const kavtest::LoggedFrame &f : processorFrames(true, kCmdOutputWords)) {
            if (f.us > windows[windowsBefore + 3].us)
                pushEndUs = f.us;
        }
        return pushEndUs >= 0;
    });
    check(pushed && waitFor([&] { return kavtest::acknowledged(kCmdOutputWords, pushEndUs); }),
          QStringLiteral("REOPEN: the push reached the processor to its end"));

    check(dumpProcessor(QStringLiteral("sent.dump")), QStringLiteral("REOPEN: the processor dumped its configuration"));
    const QByteArray sent = kavtest::readWholeFile(kavtest::netnsFile(QStringLiteral("sent.dump")));
    const QString difference = kavtest::firstDumpDifference(saved, sent, kPushedReports);
    check(!saved.isEmpty() && !sent.isEmpty() && difference.isEmpty(),
          QStringLiteral("REOPEN: the processor holds the saved configuration again ") + difference);
}

} // namespace

int main(int argc, char **argv)
{
    kavtest::requireIsolatedNetwork();
    if (argc < 2 || qstrcmp(argv[1], kInFolder) != 0)
        return kavtest::relaunchInProgramFolder(QStringLiteral("e2e_led281_project"), {KAV_TARGET_PLUGIN, KAV_LED281_PLUGIN, KAV_STUB_OTHER},
                                                QStringLiteral(KAV_LANGUAGE_DIR), "lanType=0\nplugSet=256Plugin\n", kInFolder);
    const bool reopen = argc > 2 && qstrcmp(argv[2], kReopen) == 0;
    kavtest::keepConsoleLog();

    int failures = 0;
    const int rc = kavtest::runConsole(argc, argv, [reopen](MainWindow &window) {
        Driver driver(window, reopen);
        driver.run();
        return driver.failures;
    }, failures);
    std::fprintf(stderr, "LED_281 project end to end (%s run): %d failure(s)\n", reopen ? "second" : "first", failures);
    if (rc != 0 || failures)
        return 1;
    if (reopen)
        return 0;
    return kavtest::runAgain(argv, kInFolder, kReopen);
}

#include "e2e_led281_project.moc"
