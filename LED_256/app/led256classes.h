/*
 * Declares the LED_256 app, model, view-model, title bar, view and the three factories. Each
 * constructor only passes Led256::Info() to its base. The overrides, CreateMachine, NewTitleBar,
 * NewModel, NewViewModel and NewView, are the points where the shared code asks for an LED_256
 * object by type.
 */
#ifndef LED256CLASSES_H
#define LED256CLASSES_H

// The LED_256 plug-in's named classes: each is the shared LED class with the LED_256
// descriptor (led256info.h).

#include "ledmachineapp.h"
#include "ledmodel.h"
#include "ledtitlebar.h"
#include "ledview.h"
#include "ledviewmodel.h"

class Led256MachineApp : public LedMachineApp
{
    Q_OBJECT
public:
    explicit Led256MachineApp(QObject *parent = nullptr);
    // Builds one device's set for the given machine type and id; the three LED_256 factories do
    // the building.
    MachineSet *CreateMachine(unsigned int machineType, unsigned int machineId,
                              QWidget *parent) override;
};

class LED_256_Model : public LedModel
{
    Q_OBJECT
public:
    explicit LED_256_Model(QObject *parent = nullptr);
};

class LED_256_ViewModel : public LedViewModel
{
    Q_OBJECT
public:
    explicit LED_256_ViewModel(QObject *parent = nullptr);
};

class Led_256TitleBar : public LedTitleBar
{
    Q_OBJECT
public:
    Led_256TitleBar(QWidget *parent, bool bGrandParent);
};

class LED_256View : public LedView
{
    Q_OBJECT
public:
    LED_256View(unsigned int machineType, unsigned int machineId, QWidget *parent);

protected:
    // Called by the shared view to make this plug-in's title bar.
    LedTitleBar *NewTitleBar(QWidget *parent) override;
};

class LED_256ModelCreateFactory : public LedModelFactory
{
public:
    LED_256ModelCreateFactory();

protected:
    // These protected hooks are called by the factory bases, each returning a new LED_256 object.
    LedModel *NewModel() override;
};

class LED_256ViewModelFactory : public LedViewModelFactory
{
public:
    LED_256ViewModelFactory();

protected:
    LedViewModel *NewViewModel() override;
};

class LED_256ViewCreateFactor : public LedViewFactory
{
public:
    LED_256ViewCreateFactor();

protected:
    LedView *NewView(unsigned int machineType, unsigned int machineId, QWidget *parent) override;
};

#endif // LED256CLASSES_H
