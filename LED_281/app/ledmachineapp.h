#ifndef LEDMACHINEAPP_H
#define LEDMACHINEAPP_H

#include <QString>

#include "consoleinterface.h"
#include "factories.h"
#include "ledplugininfo.h"
#include "machineapp.h"

class LedModel;
class LedViewModel;

// An LED plug-in's application: its named subclass builds the set from its three named
// factories (MachineApp::BuildMachineSet); the plug-in object asks for the descriptor's
// fixed pair.
class LedMachineApp : public MachineApp
{
    Q_OBJECT
public:
    explicit LedMachineApp(const LedPluginInfo &info, QObject *parent = nullptr);
    ~LedMachineApp() override;

    const LedPluginInfo &Info() const { return m_info; }

private:
    const LedPluginInfo &m_info;
};

// The model and view-model factories of an LED plug-in: a product for the ids the descriptor
// lists, null for any other pair. A plug-in's named factory makes its named product.
class LedModelFactory : public CreateModelFactory
{
public:
    explicit LedModelFactory(const LedPluginInfo &info) : m_info(info) {}
    Model *Create(unsigned int machineType, unsigned int machineId) override;

protected:
    virtual LedModel *NewModel() = 0;

private:
    const LedPluginInfo &m_info;
};

class LedViewModelFactory : public CreateViewModelFactory
{
public:
    explicit LedViewModelFactory(const LedPluginInfo &info) : m_info(info) {}
    ViewModel *Create(unsigned int machineType, unsigned int machineId) override;

protected:
    virtual LedViewModel *NewViewModel() = 0;

private:
    const LedPluginInfo &m_info;
};

// The ConsoleInterface side of an LED plug-in object: everything goes to the application; the
// plug-in's named class adds the Qt plug-in metadata and holds the application.
//
// CreateMachine always builds the descriptor's fixed pair: which devices are served is the
// model's choice, and which plug-in is shown the host's.
class LedConsolePlugin : public ConsoleInterface
{
public:
    explicit LedConsolePlugin(LedMachineApp &app);
    // Takes the plug-in's translator out, so none of this library stays installed once the
    // library goes.
    ~LedConsolePlugin() override;

    QWidget *GetWidget() override;
    void CreateMachine(QWidget *parent) override;
    void SetLanguage(int lanType) override;
    QObject *GetObject(unsigned int point) override;
    const char *GetSignature(unsigned int point) override;

private:
    LedMachineApp &m_app;
    QString m_translationBase;
};

#endif // LEDMACHINEAPP_H
