/*
 * Each constructor passes the LED_152S descriptor, Led152s::Info(), to its shared LED base. The
 * factory hooks return the matching LED_152S subclasses. CreateMachine joins them by building the
 * three factories and handing them to BuildMachineSet with the machine type, id and parent.
 */
#include "led152sclasses.h"

#include "led152sinfo.h"

Led152sMachineApp::Led152sMachineApp(QObject *parent)
    : LedMachineApp(Led152s::Info(), parent)
{
}

MachineSet *Led152sMachineApp::CreateMachine(unsigned int machineType, unsigned int machineId,
                                             QWidget *parent)
{
    // The three factories are locals, so they live only for this call.
    LED_152sViewCreateFactor viewFactory;
    LED_152sViewModelFactory viewModelFactory;
    LED_152sModelCreateFactory modelFactory;
    return BuildMachineSet(viewFactory, viewModelFactory, modelFactory, machineType, machineId,
                           parent);
}

LED_152_Model::LED_152_Model(QObject *parent)
    : LedModel(Led152s::Info(), parent)
{
}

LED_152s_ViewModel::LED_152s_ViewModel(QObject *parent)
    : LedViewModel(parent)
{
}

Led_152TitleBar::Led_152TitleBar(QWidget *parent, bool bGrandParent)
    : LedTitleBar(parent, bGrandParent, Led152s::Info().title)
{
}

LED_152sView::LED_152sView(unsigned int machineType, unsigned int machineId, QWidget *parent)
    : LedView(Led152s::Info(), machineType, machineId, parent)
{
}

LedTitleBar *LED_152sView::NewTitleBar(QWidget *parent)
{
    // The view's title bar is always built with bGrandParent true.
    return new Led_152TitleBar(parent, true);
}

LED_152sModelCreateFactory::LED_152sModelCreateFactory()
    : LedModelFactory(Led152s::Info())
{
}

LedModel *LED_152sModelCreateFactory::NewModel()
{
    // Made without a parent.
    return new LED_152_Model;
}

LED_152sViewModelFactory::LED_152sViewModelFactory()
    : LedViewModelFactory(Led152s::Info())
{
}

LedViewModel *LED_152sViewModelFactory::NewViewModel()
{
    return new LED_152s_ViewModel;
}

LED_152sViewCreateFactor::LED_152sViewCreateFactor()
    : LedViewFactory(Led152s::Info())
{
}

LedView *LED_152sViewCreateFactor::NewView(unsigned int machineType, unsigned int machineId,
                                           QWidget *parent)
{
    return new LED_152sView(machineType, machineId, parent);
}
