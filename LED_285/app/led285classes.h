/*
 * Declares the LED_285 app, model, view model, title bar and view, each only passing the build's
 * descriptor on. It also declares three factories whose protected New methods are the hooks the
 * shared LED factories call to make these types, and which the app's CreateMachine uses to build a
 * machine set.
 */
#ifndef LED285CLASSES_H
#define LED285CLASSES_H

// The named classes of the LED_285 sources: each is the shared LED class with the descriptor
// of the build it is compiled into (led285info.h). Every build keeps these names.

#include "ledmachineapp.h"
#include "ledmodel.h"
#include "ledtitlebar.h"
#include "ledview.h"
#include "ledviewmodel.h"

class Led285MachineApp : public LedMachineApp
{
    Q_OBJECT
public:
    explicit Led285MachineApp(QObject *parent = nullptr);
    MachineSet *CreateMachine(unsigned int machineType, unsigned int machineId,
                              QWidget *parent) override;
};

class LED_285_Model : public LedModel
{
    Q_OBJECT
public:
    explicit LED_285_Model(QObject *parent = nullptr);
};

class LED_285_ViewModel : public LedViewModel
{
    Q_OBJECT
public:
    explicit LED_285_ViewModel(QObject *parent = nullptr);
};

class Led_285TitleBar : public LedTitleBar
{
    Q_OBJECT
public:
    Led_285TitleBar(QWidget *parent, bool bGrandParent);
};

class LED_285View : public LedView
{
    Q_OBJECT
public:
    LED_285View(unsigned int machineType, unsigned int machineId, QWidget *parent);

protected:
    // Overridden so that a view of this build makes an Led_285TitleBar and not the shared title
    // bar.
    LedTitleBar *NewTitleBar(QWidget *parent) override;
};

class LED_285ModelCreateFactory : public LedModelFactory
{
public:
    LED_285ModelCreateFactory();

protected:
    LedModel *NewModel() override;
};

class LED_285ViewModelFactory : public LedViewModelFactory
{
public:
    LED_285ViewModelFactory();

protected:
    LedViewModel *NewViewModel() override;
};

class LED_285ViewCreateFactor : public LedViewFactory
{
public:
    LED_285ViewCreateFactor();

protected:
    // Each view it makes keeps the machine type and id it is given, as well as its parent.
    LedView *NewView(unsigned int machineType, unsigned int machineId, QWidget *parent) override;
};

#endif // LED285CLASSES_H
