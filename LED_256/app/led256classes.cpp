/*
 * Gives each shared LED class the LED_256 descriptor. The machine app builds a device's set from
 * three factories. BuildMachineSet asks the view factory for an LED_256View, the view-model
 * factory for an LED_256_ViewModel and the model factory for an LED_256_Model. The view in turn
 * makes its own title bar.
 */
#include "led256classes.h"

#include "led256info.h"

Led256MachineApp::Led256MachineApp(QObject *parent)
    : LedMachineApp(Led256::Info(), parent)
{
}

MachineSet *Led256MachineApp::CreateMachine(unsigned int machineType, unsigned int machineId,
                                             QWidget *parent)
{
    // The factories are locals, so they exist only for this one BuildMachineSet call.
    LED_256ViewCreateFactor viewFactory;
    LED_256ViewModelFactory viewModelFactory;
    LED_256ModelCreateFactory modelFactory;
    return BuildMachineSet(viewFactory, viewModelFactory, modelFactory, machineType, machineId,
                           parent);
}

LED_256_Model::LED_256_Model(QObject *parent)
    : LedModel(Led256::Info(), parent)
{
}

LED_256_ViewModel::LED_256_ViewModel(QObject *parent)
    : LedViewModel(parent)
{
}

// The title bar takes the descriptor's title block: product title, hidden menus and the ids with
// SUBTITLE disabled.
Led_256TitleBar::Led_256TitleBar(QWidget *parent, bool bGrandParent)
    : LedTitleBar(parent, bGrandParent, Led256::Info().title)
{
}

LED_256View::LED_256View(unsigned int machineType, unsigned int machineId, QWidget *parent)
    : LedView(Led256::Info(), machineType, machineId, parent)
{
}

LedTitleBar *LED_256View::NewTitleBar(QWidget *parent)
{
    // The title bar is always made with bGrandParent set.
    return new Led_256TitleBar(parent, true);
}

LED_256ModelCreateFactory::LED_256ModelCreateFactory()
    : LedModelFactory(Led256::Info())
{
}

LedModel *LED_256ModelCreateFactory::NewModel()
{
    // Made without a parent; the factory base decides what becomes of it.
    return new LED_256_Model;
}

LED_256ViewModelFactory::LED_256ViewModelFactory()
    : LedViewModelFactory(Led256::Info())
{
}

LedViewModel *LED_256ViewModelFactory::NewViewModel()
{
    return new LED_256_ViewModel;
}

LED_256ViewCreateFactor::LED_256ViewCreateFactor()
    : LedViewFactory(Led256::Info())
{
}

LedView *LED_256ViewCreateFactor::NewView(unsigned int machineType, unsigned int machineId,
                                           QWidget *parent)
{
    return new LED_256View(machineType, machineId, parent);
}
