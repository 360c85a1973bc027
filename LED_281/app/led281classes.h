/*
 * Declares the LED_281 plug-in's concrete classes: the application, model, view model, title bar
 * and view, and three factories that each override only their product hook. The base factories'
 * Create decides from the descriptor whether a machine type and id are served, and reaches
 * NewModel or NewViewModel only then. The view overrides NewTitleBar so that its title bar is the
 * LED_281 one. The plug-in object holds the application and calls CreateMachine through the shared
 * console base.
 */
#ifndef LED281CLASSES_H
#define LED281CLASSES_H

// The LED_281 plug-in's named classes: each is the shared LED class with the LED_281
// descriptor (led281info.h).

#include "ledmachineapp.h"
#include "ledmodel.h"
#include "ledtitlebar.h"
#include "ledview.h"
#include "ledviewmodel.h"

class Led281MachineApp : public LedMachineApp
{
    Q_OBJECT
public:
    explicit Led281MachineApp(QObject *parent = nullptr);
    // The plug-in object reaches this through LedConsolePlugin::CreateMachine, always with the
    // descriptor's machine type and default id.
    MachineSet *CreateMachine(unsigned int machineType, unsigned int machineId,
                              QWidget *parent) override;
};

class LED_281_Model : public LedModel
{
    Q_OBJECT
public:
    explicit LED_281_Model(QObject *parent = nullptr);
};

class LED_281_ViewModel : public LedViewModel
{
    Q_OBJECT
public:
    explicit LED_281_ViewModel(QObject *parent = nullptr);
};

class Led_281TitleBar : public LedTitleBar
{
    Q_OBJECT
public:
    Led_281TitleBar(QWidget *parent, bool bGrandParent);
};

class LED_281View : public LedView
{
    Q_OBJECT
public:
    LED_281View(unsigned int machineType, unsigned int machineId, QWidget *parent);

protected:
    LedTitleBar *NewTitleBar(QWidget *parent) override;
};

class LED_281ModelCreateFactory : public LedModelFactory
{
public:
    LED_281ModelCreateFactory();

protected:
    // LedModelFactory::Create calls this only when ServesModelFactory accepts the pair.
    LedModel *NewModel() override;
};

class LED_281ViewModelFactory : public LedViewModelFactory
{
public:
    LED_281ViewModelFactory();

protected:
    // LedViewModelFactory::Create calls this only when ServesFactory accepts the pair.
    LedViewModel *NewViewModel() override;
};

class LED_281ViewCreateFactor : public LedViewFactory
{
public:
    LED_281ViewCreateFactor();

protected:
    LedView *NewView(unsigned int machineType, unsigned int machineId, QWidget *parent) override;
};

#endif // LED281CLASSES_H
