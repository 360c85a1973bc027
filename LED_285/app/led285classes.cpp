/*
 * Each class here passes the build's descriptor, Led285::Info(), to its shared LED base, and each
 * factory returns the class of this build that matches it. CreateMachine makes one factory of each
 * kind on the stack and hands all three to BuildMachineSet with the machine's type, id and parent.
 */
#include "led285classes.h"

#include "led285info.h"

Led285MachineApp::Led285MachineApp(QObject *parent)
    : LedMachineApp(Led285::Info(), parent)
{
}

MachineSet *Led285MachineApp::CreateMachine(unsigned int machineType, unsigned int machineId,
                                            QWidget *parent)
{
    // The three factories live only for this call, so BuildMachineSet must not keep them after it
    // returns.
    LED_285ViewCreateFactor viewFactory;
    LED_285ViewModelFactory viewModelFactory;
    LED_285ModelCreateFactory modelFactory;
    return BuildMachineSet(viewFactory, viewModelFactory, modelFactory, machineType, machineId,
                           parent);
}

LED_285_Model::LED_285_Model(QObject *parent)
    : LedModel(Led285::Info(), parent)
{
}

LED_285_ViewModel::LED_285_ViewModel(QObject *parent)
    : LedViewModel(parent)
{
}

// The title bar's texts come from the descriptor's title.
Led_285TitleBar::Led_285TitleBar(QWidget *parent, bool bGrandParent)
    : LedTitleBar(parent, bGrandParent, Led285::Info().title)
{
}

LED_285View::LED_285View(unsigned int machineType, unsigned int machineId, QWidget *parent)
    : LedView(Led285::Info(), machineType, machineId, parent)
{
}

LedTitleBar *LED_285View::NewTitleBar(QWidget *parent)
{
    // Every view of this build makes its title bar with bGrandParent set to true.
    return new Led_285TitleBar(parent, true);
}

LED_285ModelCreateFactory::LED_285ModelCreateFactory()
    : LedModelFactory(Led285::Info())
{
}

LedModel *LED_285ModelCreateFactory::NewModel()
{
    return new LED_285_Model;
}

LED_285ViewModelFactory::LED_285ViewModelFactory()
    : LedViewModelFactory(Led285::Info())
{
}

LedViewModel *LED_285ViewModelFactory::NewViewModel()
{
    return new LED_285_ViewModel;
}

LED_285ViewCreateFactor::LED_285ViewCreateFactor()
    : LedViewFactory(Led285::Info())
{
}

LedView *LED_285ViewCreateFactor::NewView(unsigned int machineType, unsigned int machineId,
                                          QWidget *parent)
{
    return new LED_285View(machineType, machineId, parent);
}
