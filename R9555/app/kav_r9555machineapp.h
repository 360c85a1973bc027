#ifndef KAV_R9555MACHINEAPP_H
#define KAV_R9555MACHINEAPP_H

#include "factories.h"
#include "machineapp.h"

// The R9555 plug-in's application: builds the R9555 view, view model and model for the
// R9555 (machine type 2, id 15) and keeps them as one set.
class KAV_R9555MachineApp : public MachineApp
{
    Q_OBJECT
public:
    explicit KAV_R9555MachineApp(QObject *parent = nullptr);
    ~KAV_R9555MachineApp() override;

    MachineSet *CreateMachine(unsigned int machineType, unsigned int machineId,
                              QWidget *parent) override;
};

// Each factory makes its product for (2, 15) only, and null for any other pair.
class KAV_R9555ModelCreateFactory : public CreateModelFactory
{
public:
    Model *Create(unsigned int machineType, unsigned int machineId) override;
};

class KAV_R9555ViewModelFactory : public CreateViewModelFactory
{
public:
    ViewModel *Create(unsigned int machineType, unsigned int machineId) override;
};

#endif // KAV_R9555MACHINEAPP_H
