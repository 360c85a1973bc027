/*
 * Implements the LED application, which holds the descriptor, and the two factories, which return
 * a product only for the machine ids the descriptor lists. It also implements the console side of
 * the plug-in, which passes every ConsoleInterface call on to the application. CreateMachine
 * records the translation base that the destructor later releases.
 */
#include "ledmachineapp.h"

#include "ledmodel.h"
#include "ledviewmodel.h"
#include "translatorholder.h"

LedMachineApp::LedMachineApp(const LedPluginInfo &info, QObject *parent)
    : MachineApp(parent)
    , m_info(info)
{
}

LedMachineApp::~LedMachineApp() = default;

Model *LedModelFactory::Create(unsigned int machineType, unsigned int machineId)
{
    // This checks modelFactoryIds rather than factoryIds. For LED_281, ids 39, 40 and 44 get a
    // view model but no model.
    return m_info.ServesModelFactory(machineType, machineId) ? NewModel() : nullptr;
}

ViewModel *LedViewModelFactory::Create(unsigned int machineType, unsigned int machineId)
{
    return m_info.ServesFactory(machineType, machineId) ? NewViewModel() : nullptr;
}

// The application is a member of the named plug-in class, built after this base: it is only
// stored here, never used before the plug-in object is complete.
LedConsolePlugin::LedConsolePlugin(LedMachineApp &app)
    : m_app(app)
{
}

LedConsolePlugin::~LedConsolePlugin()
{
    // m_translationBase stays empty until CreateMachine runs, so an object that never built its
    // set releases no translator.
    if (!m_translationBase.isEmpty())
        TranslatorHolder::Of(m_translationBase).Release();
}

QWidget *LedConsolePlugin::GetWidget()
{
    return m_app.GetWidget();
}

void LedConsolePlugin::CreateMachine(QWidget *parent)
{
    const LedPluginInfo &info = m_app.Info();
    // Stored before the set is built, so the destructor can find this base even if building fails
    // part way.
    m_translationBase = info.translationBase;
    m_app.CreateMachine(info.machineType, info.defaultId, parent);
}

void LedConsolePlugin::SetLanguage(int lanType)
{
    m_app.SetLanguage(lanType);
}

QObject *LedConsolePlugin::GetObject(unsigned int point)
{
    return m_app.GetObject(point);
}

const char *LedConsolePlugin::GetSignature(unsigned int point)
{
    return m_app.GetSignature(point);
}
