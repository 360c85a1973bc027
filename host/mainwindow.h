#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>

#include "kavtypes.h"
#include "shadowwindow.h"

class ConsoleInterface;
class QCloseEvent;
class QSplitter;
class QStackedWidget;
class pluginManager;

// The console's main window: a frameless shadowed window with the discovery plug-in in a
// fixed left panel and one page per device plug-in in the page stack beside it. It reads
// config.ini, installs the host's translation, loads and wires the plug-ins, follows the
// plug-ins' language and device selection, and asks before the program closes.
class MainWindow : public ShadowWindow
{
    Q_OBJECT
public:
    // ConnectSS's shape: wires a plug-in's point (object and SIGNAL/SLOT text) to the
    // communication hub end that the selector names.
    using HubConnector =
        std::function<void(unsigned int selector, const QObject *object, const char *signature)>;

    // The program's window: the process-wide plug-in manager and CommLink's hub.
    explicit MainWindow(QWidget *parent = nullptr);
    // Tests hand in a manager and a hub of their own.
    MainWindow(pluginManager *plugins, HubConnector connectHub, QWidget *parent = nullptr);
    // Destroys every plug-in page before the plug-in libraries are unloaded.
    ~MainWindow() override;

    QStackedWidget *LeftPanel() const { return m_leftStack; }
    QStackedWidget *DevicePages() const { return m_deviceStack; }
    QSplitter *Splitter() const { return m_splitter; }
    // The language text and plug-in name taken from config.ini at start (defaults applied).
    QString LanguageText() const { return m_languageText; }
    QString PlugSetName() const { return m_plugSet; }

public slots:
    void On_HideCheck(bool bHide);
    void On_sigLanguageChange(LANGUAGE_TYPE LanguageType);
    void On_SigSelectPlugin(unsigned int machineType, unsigned int machineId);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // A plug-in as loaded at start-up. Only these are ever created, wired or shown.
    struct Plugin {
        QString name;
        QPointer<QObject> root;
        ConsoleInterface *iface = nullptr;
    };

    void buildWidgets();
    void applyLanguage(int lanType);
    void loadAndWirePlugins();
    void wireDevice(ConsoleInterface *device, const QString &name, ConsoleInterface *target,
                    int lanType);
    void wireTarget(ConsoleInterface *target);
    void connectPoints(ConsoleInterface *from, unsigned int fromPoint, ConsoleInterface *to,
                       unsigned int toPoint);
    void connectToWindow(ConsoleInterface *from, unsigned int point, const char *slot);
    void connectHub(unsigned int selector, ConsoleInterface *plugin, unsigned int point);
    void activate(const Plugin &plugin);
    void destroyPluginWidgets();

    pluginManager *m_plugins = nullptr;
    HubConnector m_connectHub;

    QWidget *m_central = nullptr;
    QSplitter *m_splitter = nullptr;
    QStackedWidget *m_leftStack = nullptr;
    QStackedWidget *m_deviceStack = nullptr;
    QString m_languageText;
    QString m_plugSet;

    QList<Plugin> m_loaded;
    // The window's children before any plug-in code ran; every other child came from a plug-in.
    QSet<QObject *> m_ownChildren;
};

#endif // MAINWINDOW_H
