// The whole console from end to end, once for every processor model it serves: the console
// program (KavConsole::Run) with TargetPlugin and all six device plug-ins installed runs in one
// network namespace, the fake processor answering as one model in another (netns2.sh). The
// model is the program's one argument; a table holds what the console must show for each.
//
// For every model the driver presses refresh and follows the processor through the device
// list (its row, under the list's name for its machine id, selected), the inquiry that fills
// the state the plug-in holds for it, and the page of the plug-in the host routes that id to,
// brought to the front under a title bar naming the processor. Then one action from the layer
// page reaches the processor with the bytes the model must get and is acknowledged.

#include <QAbstractButton>
#include <QLabel>
#include <QStackedWidget>

#include <cstdio>

#include "bytes.h"
#include "consoleinterface.h"
#include "e2eharness.h"
#include "led256picture.h"
#include "led_mdata.h"
#include "ledcommands.h"
#include "mainwindow.h"
#include "model.h"
#include "processorlog.h"
#include "shownmodels.h"

namespace {

const QString kProcessorIp = QStringLiteral("10.77.0.50");
constexpr int kInquiryEnd = 0x0600;

// The action taken from the layer page.
enum class LayerAction {
    R9555Canvas,   // layer 0 moved on the canvas: 0x804
    Window,        // layer 1 moved: 0x101 with the position as given
    WindowOffset,  // layer 1 moved: 0x101 with the position 0x2000 on, as those models read it
    Picture,       // input 2's picture: 0x104 (the model's windows belong to its inputs)
};

// What the console shows for one model of the fake processor.
struct ModelRow : kavtest::ShownModel {
    const char *modelClass; // the class of the plug-in's model
    LayerAction action;
};

const ModelRow kModels[] = {
    {kavtest::shown("r9555"), "KAV_R9555_Model", LayerAction::R9555Canvas},
    {kavtest::shown("led281"), "LED_281_Model", LayerAction::WindowOffset},
    {kavtest::shown("led281-nine"), "LED_281_Model", LayerAction::WindowOffset},
    {kavtest::shown("led152s"), "LED_152_Model", LayerAction::Window},
    {kavtest::shown("ledg481"), "LED_152_Model", LayerAction::Window},
    {kavtest::shown("led285"), "LED_285_Model", LayerAction::Window},
    {kavtest::shown("led335plusb"), "LED_285_Model", LayerAction::Window},
    {kavtest::shown("led256"), "LED_256_Model", LayerAction::Picture},
};

const ModelRow *modelRow(const QByteArray &model)
{
    return kavtest::rowOfModel(kModels, model);
}

using kavtest::processorFrames;

class Driver : public QObject, public kavtest::E2eChecks
{
    Q_OBJECT
public:
    explicit Driver(MainWindow &window)
        : kavtest::E2eChecks(true), m_window(window), m_row(*modelRow(qgetenv(kavtest::kModelVariable)))
    {
    }

    void run();

private:
    // The record the plug-in's model holds for the processor, whatever the plug-in calls it.
    const MachineData *record() const
    {
        constexpr unsigned int kModelPoint = 16;
        QObject *model = m_plugin ? m_plugin->GetObject(kModelPoint) : nullptr;
        if (!model || !model->inherits(m_row.modelClass))
            return nullptr;
        for (const MachineData *r : static_cast<Model *>(model)->Machines()) {
            if (r->IsSameIp(kProcessorIp))
                return r;
        }
        return nullptr;
    }
    bool isR9555() const { return qstrcmp(m_row.model, "r9555") == 0; }
    bool showsPage();
    void checkState();
    void checkLayerAction();

    MainWindow &m_window;
    const ModelRow &m_row;
    ConsoleInterface *m_plugin = nullptr;
};

void Driver::run()
{
    std::fprintf(stderr, "model %s\n", m_row.model);
    if (!showsPage())
        return;
    checkState();
    checkLayerAction();
}

// The row listed and selected, and the routed plug-in's page in front under its title bar.
bool Driver::showsPage()
{
    m_plugin = kavtest::pluginNamed(QLatin1String(m_row.plugin));
    ConsoleInterface *first = kavtest::pluginNamed(QLatin1String(m_row.first));
    check(m_plugin && first, QStringLiteral("the plug-ins %1 and %2 are loaded").arg(QLatin1String(m_row.plugin), QLatin1String(m_row.first)));
    if (!m_plugin || !first)
        return false;
    QWidget *page = m_plugin->GetWidget();
    check(page && m_window.DevicePages()->indexOf(page) >= 0, QStringLiteral("the page of %1 is in the device stack").arg(QLatin1String(m_row.plugin)));
    check(m_window.DevicePages()->currentWidget() == first->GetWidget(), QStringLiteral("the configured page is shown first"));
    if (!selectFirstRow(m_window, QLatin1String(m_row.row)))
        return false;
    check(waitFor([&] { return m_window.DevicePages()->currentWidget() == page; }),
          QStringLiteral("the page of %1 came to the front").arg(QLatin1String(m_row.plugin)));
    QWidget *bar = kavtest::childInheriting(page, m_row.titleBar);
    check(bar && bar->isVisibleTo(page), QStringLiteral("the page shows its title bar %1").arg(QLatin1String(m_row.titleBar)));
    if (!bar)
        return false;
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
    check(waitFor([] { return !processorFrames(false, kInquiryEnd).isEmpty(); }), QStringLiteral("the inquiry ended"));
    const QString title = QLatin1String(m_row.title);
    check(waitFor([this, title] { const MachineData *r = record(); return r && r->GetName() == title; }),
          QStringLiteral("the plug-in's model holds the processor as ") + title);
    if (isR9555()) {
        return;
    }
    const QByteArray versions = kavtest::firstProcessorFrame(false, LedCode::RepVersions, [](const QByteArray &) { return true; });
    check(versions.size() >= 4, QStringLiteral("the processor sent its versions"));
    if (versions.size() < 4)
        return;
    const bool filled = waitFor([this, &versions] {
        const auto *r = static_cast<const LED_MData *>(record());
        return r && r->state().versions[0] == kavtest::le16(versions, 0) && r->state().versions[1] == kavtest::le16(versions, 2);
    });
    check(filled, QStringLiteral("the state holds the versions %1 %2").arg(kavtest::le16(versions, 0), 0, 16).arg(kavtest::le16(versions, 2), 0, 16));
}

// One action from the layer page: a layer moved to 100, 100 and 400 x 300 (well inside every
// model's output, so that no model fits or caps it), or a picture change of input 2.
void Driver::checkLayerAction()
{
    QWidget *layerPage = kavtest::childInheriting(m_plugin->GetWidget(), "KAV_LayerDlg");
    check(layerPage && layerPage->isVisibleTo(m_plugin->GetWidget()), QStringLiteral("the layer page shows"));
    if (!layerPage)
        return;
    switch (m_row.action) {
    case LayerAction::R9555Canvas: {
        constexpr int kCmdLayer = 0x804;
        const auto u24 = [](const QByteArray &p, int at) { return quint8(p[at]) | quint8(p[at + 1]) << 8 | quint8(p[at + 2]) << 16; };
        const int before = processorFrames(true, kCmdLayer).size();
        check(QMetaObject::invokeMethod(layerPage, "On_SigMouseMoveLayerCell", Q_ARG(int, 0), Q_ARG(QRect, QRect(100, 100, 400, 300)),
                                        Q_ARG(bool, true)),
              QStringLiteral("the canvas move was handed to the layer page"));
        check(waitFor([before] { return !kavtest::framesReceivedAfter(kCmdLayer, before).isEmpty(); }),
              QStringLiteral("0x804 reached the processor"));
        const kavtest::LoggedFrame rx = kavtest::framesReceivedAfter(kCmdLayer, before).value(0);
        const QByteArray p = rx.params();
        check(p.size() == 32 && p[2] == 0 && u24(p, 17) == 100 && u24(p, 20) == 100 && u24(p, 23) == 400 && u24(p, 26) == 300,
              QStringLiteral("0x804 carries layer 0 at 100, 100, 400 x 300: ") + QString::fromLatin1(p.toHex(' ')));
        check(waitFor([&rx] { return kavtest::acknowledged(kCmdLayer, rx.us); }), QStringLiteral("the processor acknowledged 0x804"));
        return;
    }
    case LayerAction::Window:
    case LayerAction::WindowOffset: {
        const int before = processorFrames(true, LedCode::CmdLayerWindow).size();
        LayerInfo_ST move;
        move.layerId = 1;
        move.Hs = 100;
        move.Vs = 100;
        move.Hact = 400;
        move.Vact = 300;
        check(kavtest::sendFreshUI(layerPage, LedCode::ReqLayer, LedCode::ReqLayerPosition, &move),
              QStringLiteral("the layer page's move request went out"));
        // Layer 1, on, at 100, 100, 400 x 300.
        const int high = m_row.action == LayerAction::WindowOffset ? 0x20 : 0x00;
        expectSent(LedCode::CmdLayerWindow, before, TestBytes::Head({0x01, 0x01, 0x64, high, 0x64, high, 0x90, 0x01, 0x2C, 0x01}),
                   QStringLiteral("0x101"));
        return;
    }
    case LayerAction::Picture: {
        const int before = processorFrames(true, LedCode::CmdLayerPicture).size();
        InputPicInfo picture = kavtest::led256PictureChange();
        check(kavtest::sendFreshUI(layerPage, LedCode::ReqLayerPicture, LedCode::ReqPictureSet, &picture),
              QStringLiteral("the picture change went out"));
        expectSent(LedCode::CmdLayerPicture, before, kavtest::led256PictureBytes(), QStringLiteral("0x104"));
        return;
    }
    }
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
                                         QByteArray("lanType=0\nplugSet=") + row->first + '\n', row->model);
}

#include "e2e_every_model.moc"
