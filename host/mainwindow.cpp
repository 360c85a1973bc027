#include "mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPluginLoader>
#include <QSplitter>
#include <QStackedWidget>

#include "commlink.h"
#include "connectionpoints.h"
#include "consoleconfig.h"
#include "consoleinterface.h"
#include "custommsgbox.h"
#include "devicepagetable.h"
#include "hostlog.h"
#include "pluginmanager.h"
#include "translatorholder.h"

namespace {

constexpr int kWindowWidth = 1440;
constexpr int kWindowHeight = 900;
constexpr int kLeftPanelWidth = 220;
constexpr int kDevicePagesMinWidth = 1366;

const QString kTargetPluginName = QStringLiteral("TargetPlugin");
// TargetPlugin's point that names a processor's row (its point 6 is a hub selector's).
constexpr unsigned int kTargetMachineNamedPoint = 33;

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : MainWindow(pluginManager::instance(), &ConnectSS, parent)
{
}

MainWindow::MainWindow(pluginManager *plugins, HubConnector connectHub, QWidget *parent)
    : ShadowWindow(parent)
    , m_plugins(plugins)
    , m_connectHub(std::move(connectHub))
{
    setWindowTitle(QStringLiteral("KAV_Console"));
    buildWidgets();

    const ConsoleConfig::Settings settings = ConsoleConfig::Read();
    m_plugSet = settings.plugSet;
    m_languageText = settings.lanType;
    // Installs the translation and rewrites config.ini before any plug-in exists.
    applyLanguage(ConsoleConfig::LanguageNumber(m_languageText));

    const QObjectList children = this->children();
    m_ownChildren = QSet<QObject *>(children.begin(), children.end());
    loadAndWirePlugins();
}

MainWindow::~MainWindow()
{
    // A plug-in's page runs the plug-in's code when it is destroyed: it must go while that
    // code is still mapped.
    destroyPluginWidgets();
    if (m_plugins)
        m_plugins->unloadAllPlugins();
}

void MainWindow::buildWidgets()
{
    m_central = new QWidget(this);
    setGeometry(0, 0, kWindowWidth, kWindowHeight);
    setMinimumSize(kWindowWidth, kWindowHeight);
    m_central->setMinimumSize(kWindowWidth, kWindowHeight);

    m_splitter = new QSplitter(Qt::Horizontal, m_central);
    m_splitter->setHandleWidth(1);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: #0d0d0d }"));

    m_leftStack = new QStackedWidget(m_splitter);
    m_leftStack->setMaximumWidth(kLeftPanelWidth);
    m_leftStack->setMinimumWidth(kLeftPanelWidth);
    m_deviceStack = new QStackedWidget(m_splitter);
    m_deviceStack->setMinimumWidth(kDevicePagesMinWidth);
    m_splitter->addWidget(m_leftStack);
    m_splitter->addWidget(m_deviceStack);

    auto *centralLayout = new QHBoxLayout;
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->addWidget(m_splitter);
    m_central->setLayout(centralLayout);

    auto *contentLayout = new QHBoxLayout;
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(m_central);
    SetContentLayout(contentLayout);
}

// ---- language ----------------------------------------------------------------------------

void MainWindow::On_sigLanguageChange(LANGUAGE_TYPE LanguageType)
{
    applyLanguage(int(LanguageType));
}

void MainWindow::applyLanguage(int lanType)
{
    qCDebug(lcHost) << "On_sigLanguageChange" << lanType;
    const int language = ConsoleConfig::LanguageNumber(lanType);

    // The host's own translation, never shared with the plug-ins (they keep their own).
    TranslatorHolder::Of(QLatin1String(ConsoleConfig::kTranslationBase)).Load(language);

    ConsoleConfig::Write(language);
}

// ---- left panel --------------------------------------------------------------------------

void MainWindow::On_HideCheck(bool bHide)
{
    const int width = bHide ? 0 : kLeftPanelWidth;
    m_leftStack->setMinimumWidth(width);
    m_leftStack->setMaximumWidth(width);
    m_splitter->setSizes({width});
}

// ---- closing -----------------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent *event)
{
    CustomMsgBox box(this, tr("Tips"), tr("Exit System?"),
                     QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok);
    if (box.exec() == QDialogButtonBox::Ok)
        event->accept();
    else
        event->ignore();
}

// ---- plug-ins ----------------------------------------------------------------------------

void MainWindow::loadAndWirePlugins()
{
    if (!m_plugins)
        return;
    m_plugins->loadAllPlugins();
    const QList<QPluginLoader *> loaders = m_plugins->allPlugins();
    const QList<QVariant> names = m_plugins->allPluginNames();
    for (int i = 0; i < loaders.size() && i < names.size(); ++i) {
        QObject *root = loaders.at(i)->instance();
        auto *iface = qobject_cast<ConsoleInterface *>(root);
        if (!iface)
            continue;
        m_loaded.append(Plugin{names.at(i).toString(), root, iface});
    }

    ConsoleInterface *target = nullptr;
    for (const Plugin &plugin : qAsConst(m_loaded)) {
        if (plugin.name == kTargetPluginName) {
            target = plugin.iface;
            target->CreateMachine(this);
            break;
        }
    }

    const int lanType = ConsoleConfig::LanguageNumber(m_languageText);
    for (const Plugin &plugin : qAsConst(m_loaded)) {
        if (plugin.name != kTargetPluginName)
            wireDevice(plugin.iface, plugin.name, target, lanType);
    }

    if (target)
        wireTarget(target);
}

void MainWindow::wireDevice(ConsoleInterface *device, const QString &name,
                            ConsoleInterface *target, int lanType)
{
    using namespace ConnectionPoint;
    device->CreateMachine(this);
    if (QWidget *page = device->GetWidget()) {
        m_deviceStack->addWidget(page);
        if (name == m_plugSet)
            m_deviceStack->setCurrentWidget(page);
    }

    if (target) {
        // The device list names a processor's row before it selects it: the plug-in's notices
        // name the processor as the list does.
        connectPoints(target, kTargetMachineNamedPoint, device, MachineNamed);
        connectPoints(target, SelectMachine, device, SelectMachine);
        connectPoints(target, SearchMachine, device, SearchMachine);
        connectPoints(device, LanguageChange, target, LanguageChange);
    }
    connectToWindow(device, HideChecked, SLOT(On_HideCheck(bool)));

    // Every device plug-in hears the hub before TargetPlugin does: a device announced and
    // selected at once is already recorded by the plug-in that serves it.
    for (unsigned int point : {MachineIpInfo, SendCmd, SendCmdWithLen, SendUdpLongCmd, MachineDataReply})
        connectHub(point, device, point);
    // The commands the hub gave up unacknowledged (selector 13) and those a processor
    // acknowledged (selector 15) reach the device plug-in's points of those names, and so do
    // the ends of inquiry (selector 12): from one on, the plug-in holds its processor's state.
    connectHub(13, device, CommandDiscarded);
    connectHub(15, device, CommandAcknowledged);
    connectHub(12, device, InquiryEnd);

    connectToWindow(device, LanguageChange, SLOT(On_sigLanguageChange(LANGUAGE_TYPE)));
    connectToWindow(device, SelectPlugin, SLOT(On_SigSelectPlugin(unsigned int ,unsigned int)));
    device->SetLanguage(lanType);
}

void MainWindow::wireTarget(ConsoleInterface *target)
{
    // The stack takes the panel straight from the window: every move into the content area
    // restyles the whole panel.
    if (QWidget *panel = target->GetWidget())
        m_leftStack->addWidget(panel);
    connectToWindow(target, ConnectionPoint::HideChecked, SLOT(On_HideCheck(bool)));
    // TargetPlugin's point n meets hub selector n.
    for (unsigned int point : {5u, 6u, 8u, 9u, 1u, 2u, 10u, 11u, 12u})
        connectHub(point, target, point);
    // The hub's later signals meet points of their own: TargetPlugin's points 14 to 17 are the
    // device plug-ins' (the language, the page switch, the selection, the pages' refresh).
    // Address conflicts (selector 14) meet point 30, a processor held by claims (16) point 31,
    // a full list (17) point 32, and the frames acknowledged (15) point 37, as in every device
    // plug-in.
    connectHub(14, target, 30);
    connectHub(15, target, ConnectionPoint::CommandAcknowledged);
    connectHub(16, target, 31);
    connectHub(17, target, 32);
}

void MainWindow::connectPoints(ConsoleInterface *from, unsigned int fromPoint,
                               ConsoleInterface *to, unsigned int toPoint)
{
    QObject *sender = from->GetObject(fromPoint);
    const char *signal = from->GetSignature(fromPoint);
    QObject *receiver = to->GetObject(toPoint);
    const char *method = to->GetSignature(toPoint);
    if (!sender || !signal || !receiver || !method) {
        qCDebug(lcHost) << "no connection for points" << fromPoint << toPoint;
        return;
    }
    QObject::connect(sender, signal, receiver, method);
}

void MainWindow::connectToWindow(ConsoleInterface *from, unsigned int point, const char *slot)
{
    QObject *sender = from->GetObject(point);
    const char *signal = from->GetSignature(point);
    if (!sender || !signal) {
        qCDebug(lcHost) << "no connection for point" << point;
        return;
    }
    QObject::connect(sender, signal, this, slot);
}

void MainWindow::connectHub(unsigned int selector, ConsoleInterface *plugin, unsigned int point)
{
    if (m_connectHub)
        m_connectHub(selector, plugin->GetObject(point), plugin->GetSignature(point));
}

// ---- device page switch ------------------------------------------------------------------

void MainWindow::On_SigSelectPlugin(unsigned int machineType, unsigned int machineId)
{
    const QString wanted = DevicePageTable::PluginNameFor(machineType, machineId);
    const bool stopAtFirst = DevicePageTable::StopsAtFirstMatch(machineType);
    // The plug-ins loaded at start-up, never a library that appeared in the folder since:
    // it was never created or wired.
    const QList<Plugin> plugins = m_loaded;
    for (const Plugin &plugin : plugins) {
        qCDebug(lcHost) << "(*iter)" << plugin.name << "machineType" << machineType;
        if (plugin.name == kTargetPluginName)
            continue;
        if (wanted.isEmpty() || plugin.name != wanted || !plugin.root)
            continue;
        activate(plugin);
        if (stopAtFirst)
            break;
    }
}

void MainWindow::activate(const Plugin &plugin)
{
    // The plug-in re-announces the language its pages show, so the host follows it.
    plugin.iface->SetLanguage(3);
    QWidget *page = plugin.iface->GetWidget();
    if (page && m_deviceStack->indexOf(page) >= 0)
        m_deviceStack->setCurrentWidget(page);
}

// ---- shutdown ----------------------------------------------------------------------------

void MainWindow::destroyPluginWidgets()
{
    for (QStackedWidget *stack : {m_deviceStack, m_leftStack}) {
        // Hidden first: taking out the page in front would show the next one, and a page
        // shown for the first time builds what it has left until then.
        stack->hide();
        while (stack->count() > 0) {
            QWidget *page = stack->widget(0);
            stack->removeWidget(page);
            delete page;
        }
    }
    // Widgets a plug-in parented to the window itself (dialogs, panels) go too.
    QList<QPointer<QObject>> strangers;
    const QObjectList children = this->children();
    for (QObject *child : children) {
        if (child->isWidgetType() && !m_ownChildren.contains(child))
            strangers << child;
    }
    for (const QPointer<QObject> &child : qAsConst(strangers))
        delete child.data();
}
