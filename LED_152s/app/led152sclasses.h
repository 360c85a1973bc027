/*
 * Declares the plug-in's app, model, view model, title bar, view and three factories. Each
 * subclass adds only a constructor that binds the shared base to the LED_152S descriptor. The app
 * overrides CreateMachine, and the view and the factories override the hooks that return the
 * matching subclass.
 */
#ifndef LED152SCLASSES_H
#define LED152SCLASSES_H

// The LED_152S plug-in's named classes: each is the shared LED class with the LED_152S
// descriptor (led152sinfo.h).

#include "ledmachineapp.h"
#include "ledmodel.h"
#include "ledtitlebar.h"
#include "ledview.h"
#include "ledviewmodel.h"

class Led152sMachineApp : public LedMachineApp
{
    Q_OBJECT
public:
    explicit Led152sMachineApp(QObject *parent = nullptr);
    // Builds the machine set for one device from the three LED_152S factories.
    MachineSet *CreateMachine(unsigned int machineType, unsigned int machineId,
                              QWidget *parent) override;
};

class LED_152_Model : public LedModel
{
    Q_OBJECT
public:
    explicit LED_152_Model(QObject *parent = nullptr);
};

class LED_152s_ViewModel : public LedViewModel
{
    Q_OBJECT
public:
    explicit LED_152s_ViewModel(QObject *parent = nullptr);
};

class Led_152TitleBar : public LedTitleBar
{
    Q_OBJECT
public:
    Led_152TitleBar(QWidget *parent, bool bGrandParent);
};

class LED_152sView : public LedView
{
    Q_OBJECT
public:
    LED_152sView(unsigned int machineType, unsigned int machineId, QWidget *parent);

protected:
    // Gives the view an LED_152S title bar.
    LedTitleBar *NewTitleBar(QWidget *parent) override;
};

class LED_152sModelCreateFactory : public LedModelFactory
{
public:
    LED_152sModelCreateFactory();

protected:
    // Each factory hook returns a new instance of the LED_152S class of its kind.
    LedModel *NewModel() override;
};

class LED_152sViewModelFactory : public LedViewModelFactory
{
public:
    LED_152sViewModelFactory();

protected:
    LedViewModel *NewViewModel() override;
};

class LED_152sViewCreateFactor : public LedViewFactory
{
public:
    LED_152sViewCreateFactor();

protected:
    LedView *NewView(unsigned int machineType, unsigned int machineId, QWidget *parent) override;
};

#endif // LED152SCLASSES_H
