// An R9555 from end to end over a real wire: the console program (KavConsole::Run) with
// TargetPlugin, the real R9555 plug-in and a stub "256Plugin" whose page is shown first runs
// in one network namespace, the fake processor as an R9555 in another (netns2.sh).
//
// The driver presses refresh and follows the R9555 through the search, the selection, the
// inquiry that fills its state, the page switch to the R9555 page under its title bar, and a
// layer request from the layer page down to the processor's acknowledgement. Along the way
// it checks that the host and TargetPlugin's panel follow the language of the plug-in shown.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLoggingCategory>
#include <QPluginLoader>
#include <QStackedWidget>
#include <QTimer>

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
constexpr int kInquiryEnd = 0x0600;
constexpr int kRepFunction = 0x901;
constexpr int kRepGlobal = 0x902;
constexpr int kRepLayer = 0x905;
constexpr int kRepVersions = 0xFEDC;
constexpr int kCmdLayer = 0x804;
// The language in config.ini at start: traditional Chinese, so every follower shows it.
constexpr int kStartLanguage = LANGUAGE_CHINESE_TRAD;

using kavtest::processorFrames;

int u16(const QByteArray &p, int at)
{
    return quint8(p[at]) | quint8(p[at + 1]) << 8;
}

int u24(const QByteArray &p, int at)
{
    return quint8(p[at]) | quint8(p[at + 1]) << 8 | quint8(p[at + 2]) << 16;
}

class Driver : public QObject, public kavtest::E2eChecks
{
    Q_OBJECT
public:
    explicit Driver(MainWindow &window) : m_window(window) {}

    void run();

private:
    // The R9555 record the plug-in's model holds for the processor. The model lives in the
    // plug-in's library, whose meta-objects are its own (qobject_cast cannot match them from
    // here): the class is checked by name and the record read through the shared headers.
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
    QString listTitle() const
    {
        auto *label = m_panel ? m_panel->findChild<QLabel *>(QStringLiteral("EQUIPMENTLIST")) : nullptr;
        return label ? label->text() : QString();
    }
    QByteArray configFile() const
    {
        QFile file(ProgramFolder::path() + QStringLiteral("/config.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool languageIs(int language) const
    {
        return listTitle() == kavtest::listTitleIn(language)
            && configFile().startsWith("lanType=" + QByteArray::number(language) + '\n');
    }
    void checkState();
    void checkLayerRequest();

    MainWindow &m_window;
    ConsoleInterface *m_r9555 = nullptr;
    QWidget *m_panel = nullptr;
};

void Driver::run()
{
    m_r9555 = kavtest::pluginNamed(QStringLiteral("R9555Plugin"));
    ConsoleInterface *other = kavtest::pluginNamed(QStringLiteral("256Plugin"));
    m_panel = m_window.LeftPanel()->findChild<QWidget *>(QStringLiteral("DestinationForm"));
    check(m_r9555 && other && m_panel, QStringLiteral("the R9555 plug-in, the stub and the search panel are there"));
    if (!m_r9555 || !other || !m_panel)
        return;
    QWidget *r9555Page = m_r9555->GetWidget();
    check(r9555Page && m_window.DevicePages()->indexOf(r9555Page) >= 0, QStringLiteral("the R9555 page is in the device stack"));
    check(m_window.DevicePages()->currentWidget() == other->GetWidget(), QStringLiteral("the configured stub page is shown first"));

    // The R9555 plug-in was given the configured language and announced it.
    check(languageIs(kStartLanguage), QStringLiteral("the panel and config.ini follow the R9555 plug-in's start language: ")
                                          + listTitle() + QLatin1Char(' ') + QString::fromLatin1(configFile().left(9)));
    // Another plug-in moves everyone to English...
    other->SetLanguage(LANGUAGE_ENGLISH);
    check(languageIs(LANGUAGE_ENGLISH), QStringLiteral("the stub's English reaches the panel and config.ini: ") + listTitle());

    // Refresh, listing, selection.
    auto *refresh = m_panel->findChild<QAbstractButton *>(QStringLiteral("refreshButton"));
    QWidget *list = m_panel->findChild<QWidget *>(QStringLiteral("MachinePageDlg"));
    const QList<QWidget *> rows = list ? list->findChildren<QWidget *>(QStringLiteral("MachineCell")) : QList<QWidget *>();
    check(refresh && !rows.isEmpty(), QStringLiteral("the refresh button and the device rows are there"));
    if (!refresh || rows.isEmpty())
        return;
    QWidget *row = rows.first();
    refresh->click();
    const bool listed = waitFor([row] { return row->property("name").toString() == QLatin1String("R3555-1"); });
    check(listed, QStringLiteral("row 0 shows the processor as R3555-1: ") + row->property("name").toString());
    check(row->property("selected").toBool(), QStringLiteral("row 0 is selected"));

    // ...and the R9555 page coming to the front brings its language back.
    check(waitFor([&] { return m_window.DevicePages()->currentWidget() == r9555Page; }),
          QStringLiteral("the R9555 page came to the front"));
    check(waitFor([this] { return languageIs(kStartLanguage); }),
          QStringLiteral("the panel and config.ini follow the R9555 page again: ") + listTitle());

    QWidget *titleBar = nullptr;
    for (QWidget *w : r9555Page->findChildren<QWidget *>()) {
        if (w->inherits("KAV_R9555TitleBar"))
            titleBar = w;
    }
    check(titleBar && titleBar->isVisibleTo(r9555Page), QStringLiteral("the R9555 page shows its title bar"));
    check(waitFor([titleBar] {
              const QList<QLabel *> labels = titleBar ? titleBar->findChildren<QLabel *>() : QList<QLabel *>();
              for (const QLabel *l : labels) {
                  if (l->text() == QLatin1String("R3555"))
                      return true;
              }
              return false;
          }),
          QStringLiteral("the title bar names the processor R3555"));

    check(waitFor([] { return !processorFrames(false, kInquiryEnd).isEmpty() && kavtest::logged(QStringLiteral("inquiry ended")); }),
          QStringLiteral("the inquiry ended"));
    checkState();
    checkLayerRequest();
}

// The inquiry's replies, as the processor sent them, are in the R9555's state block.
void Driver::checkState()
{
    const QByteArray function = kavtest::firstProcessorFrame(false, kRepFunction, [](const QByteArray &) { return true; });
    const QByteArray global = kavtest::firstProcessorFrame(false, kRepGlobal, [](const QByteArray &) { return true; });
    const QByteArray versionM = kavtest::firstProcessorFrame(false, kRepVersions, [](const QByteArray &p) { return p[2] == 0; });
    check(!function.isEmpty() && !global.isEmpty() && !versionM.isEmpty(), QStringLiteral("the processor sent its function, status and versions"));
    if (function.isEmpty() || global.isEmpty() || versionM.isEmpty())
        return;
    const int c = quint8(function[1]);
    const QByteArray layer0 = kavtest::firstProcessorFrame(false, kRepLayer, [c](const QByteArray &p) { return quint8(p[0]) == c && p[2] == 0; });

    const bool filled = waitFor([this, c] {
        const KAV_R9555_MData *r = record();
        return r && r->state().GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos == c;
    });
    const KAV_R9555_MData *r = record();
    check(filled && r, QStringLiteral("the model holds the R9555 in function %1").arg(c));
    if (!r || layer0.isEmpty())
        return;
    const R9555_MData_ST &s = r->state();
    check(s.GlobeSystemData.brightness == quint8(global[4]), QStringLiteral("brightness %1").arg(s.GlobeSystemData.brightness));
    check(s.panel.versionM == u16(versionM, 3), QStringLiteral("version M %1").arg(s.panel.versionM));
    const LayerWindow_ST &l = c == 0 ? s.mosaic.layers[0] : s.multiLayer.layers[0];
    check(l.on == (quint8(layer0[1]) & 1) && l.x == u24(layer0, 17) && l.y == u24(layer0, 20)
              && l.width == u24(layer0, 23) && l.height == u24(layer0, 26),
          QStringLiteral("layer 0: on %1 at %2,%3 %4 x %5").arg(l.on).arg(l.x).arg(l.y).arg(l.width).arg(l.height));
}

// The layer page switches layer 0 off and on again: each request leaves as one 0x804 with
// the layer as the processor reported it, and the processor acknowledges it.
void Driver::checkLayerRequest()
{
    QWidget *layerPage = m_r9555->GetWidget()->findChild<QWidget *>(QStringLiteral("KAV_LayerDlg"));
    check(layerPage, QStringLiteral("the layer page is there"));
    const QByteArray function = processorFrames(false, kRepFunction).value(0).params();
    if (!layerPage || function.isEmpty())
        return;
    const int c = quint8(function[1]);
    QByteArray reported;
    for (const kavtest::LoggedFrame &f : processorFrames(false, kRepLayer)) {
        if (quint8(f.params().at(0)) == c && f.params().at(2) == 0)
            reported = f.params();
    }

    // Under load the console may send a request again before its acknowledgement arrives;
    // such a copy of the previous request must not be taken for the next one.
    const auto layerRequests = [] { return kavtest::withoutResends(processorFrames(true, kCmdLayer)); };
    for (const bool on : {false, true}) {
        const int before = layerRequests().size();
        // The page's own request signal, as its switch emits it: the record lives on this
        // stack and the request runs to its end inside the emission.
        LayerInfo info;
        info.layerId = 0;
        info.layer.on = on ? 1 : 0;
        const bool sent = QMetaObject::invokeMethod(layerPage, "SigFreshUI", Qt::DirectConnection,
                                                    Q_ARG(unsigned int, R9555Code::ReqLayer),
                                                    Q_ARG(unsigned int, R9555Code::SubLayerOnOff),
                                                    Q_ARG(void *, &info));
        check(sent, QStringLiteral("the layer page's request went out (on %1)").arg(on));
        check(waitFor([&layerRequests, before] { return layerRequests().size() > before; }),
              QStringLiteral("0x804 reached the processor (on %1)").arg(on));
        const kavtest::LoggedFrame rx = layerRequests().value(before);
        QByteArray expected = reported.left(29);
        if (expected.size() == 29) {
            expected[1] = char((quint8(expected[1]) & 0x02) | (on ? 0x01 : 0x00));
            expected.append(3, char(0x55));
        }
        check(rx.params() == expected, QStringLiteral("0x804 bytes: %1, expected %2")
                                           .arg(QString::fromLatin1(rx.params().toHex(' ')), QString::fromLatin1(expected.toHex(' '))));
        check(waitFor([&rx] { return kavtest::acknowledged(kCmdLayer, rx.us); }),
              QStringLiteral("the processor acknowledged the 0x804 (on %1)").arg(on));
    }
}

const char *const kInFolder = "--in-program-folder";

} // namespace

int main(int argc, char **argv)
{
    kavtest::requireIsolatedNetwork();
    if (argc < 2 || qstrcmp(argv[1], kInFolder) != 0)
        return kavtest::relaunchInProgramFolder(QStringLiteral("e2e_r9555"), {KAV_TARGET_PLUGIN, KAV_R9555_PLUGIN, KAV_STUB_OTHER},
                                                QStringLiteral(KAV_LANGUAGE_DIR),
                                                "lanType=" + QByteArray::number(kStartLanguage) + "\nplugSet=256Plugin\n", kInFolder);

    kavtest::keepConsoleLog();

    int failures = 0;
    const int rc = kavtest::runConsole(argc, argv, [](MainWindow &window) {
        Driver driver(window);
        driver.run();
        return driver.failures;
    }, failures);
    std::fprintf(stderr, "R9555 end to end: %d failure(s)\n", failures);
    return rc != 0 || failures ? 1 : 0;
}

#include "e2e_r9555.moc"
