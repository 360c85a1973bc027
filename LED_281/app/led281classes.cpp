/*
 * Gives each shared LED class the LED_281 descriptor. The machine app builds a device's set from
 * three factories. BuildMachineSet asks the view factory for an LED_281View, the view-model
 * factory for an LED_281_ViewModel and the model factory for an LED_281_Model. The view in turn
 * makes its own title bar.
 */
#include "led281classes.h"

#include "led281info.h"

Led281MachineApp::Led281MachineApp(QObject *parent)
    : LedMachineApp(Led281::Info(), parent)
{
}

MachineSet *Led281MachineApp::CreateMachine(unsigned int machineType, unsigned int machineId,
                                            QWidget *parent)
{
    // The factories are locals, so they exist only for this one BuildMachineSet call.
    LED_281ViewCreateFactor viewFactory;
    LED_281ViewModelFactory viewModelFactory;
    LED_281ModelCreateFactory modelFactory;
    return BuildMachineSet(viewFactory, viewModelFactory, modelFactory, machineType, machineId,
                           parent);
}

LED_281_Model::LED_281_Model(QObject *parent)
    : LedModel(Led281::Info(), parent)
{
}

LED_281_ViewModel::LED_281_ViewModel(QObject *parent)
    : LedViewModel(parent)
{
}

// The title bar takes the LED_281 descriptor's title block.
Led_281TitleBar::Led_281TitleBar(QWidget *parent, bool bGrandParent)
    : LedTitleBar(parent, bGrandParent, Led281::Info().title)
{
}

LED_281View::LED_281View(unsigned int machineType, unsigned int machineId, QWidget *parent)
    : LedView(Led281::Info(), machineType, machineId, parent)
{
}

LedTitleBar *LED_281View::NewTitleBar(QWidget *parent)
{
    // The title bar is always made with bGrandParent set.
    return new Led_281TitleBar(parent, true);
}

LED_281ModelCreateFactory::LED_281ModelCreateFactory()
    : LedModelFactory(Led281::Info())
{
}

LedModel *LED_281ModelCreateFactory::NewModel()
{
    // Made without a parent; the factory base decides what becomes of it.
    return new LED_281_Model;
}

LED_281ViewModelFactory::LED_281ViewModelFactory()
    : LedViewModelFactory(Led281::Info())
{
}

LedViewModel *LED_281ViewModelFactory::NewViewModel()
{
    return new LED_281_ViewModel;
}

LED_281ViewCreateFactor::LED_281ViewCreateFactor()
    : LedViewFactory(Led281::Info())
{
}

LedView *LED_281ViewCreateFactor::NewView(unsigned int machineType, unsigned int machineId,
                                          QWidget *parent)
{
    return new LED_281View(machineType, machineId, parent);
}
