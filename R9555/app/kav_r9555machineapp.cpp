/*
 * Supplies the three R9555 factories to MachineApp's BuildMachineSet, which makes the set. The
 * model and view-model factories here, like the view factory, refuse any pair but (2, 15).
 */
#include "kav_r9555machineapp.h"

#include <QWidget>

#include "kav_r9555_mdata.h"
#include "kav_r9555_model.h"
#include "kav_r9555_view.h"
#include "kav_r9555_viewmodel.h"

namespace {
bool IsR9555(unsigned int machineType, unsigned int machineId)
{
    // The constants come from KAV_R9555_MData, the same source the plug-in passes to
    // CreateMachine.
    return machineType == KAV_R9555_MData::kMachineType && machineId == KAV_R9555_MData::kMachineId;
}
} // namespace

KAV_R9555MachineApp::KAV_R9555MachineApp(QObject *parent)
    : MachineApp(parent)
{
}

KAV_R9555MachineApp::~KAV_R9555MachineApp() = default;

MachineSet *KAV_R9555MachineApp::CreateMachine(unsigned int machineType, unsigned int machineId,
                                               QWidget *parent)
{
    // The factories are locals and live only for this call.
    KAV_R9555ViewCreateFactor viewFactory;
    KAV_R9555ViewModelFactory viewModelFactory;
    KAV_R9555ModelCreateFactory modelFactory;
    return BuildMachineSet(viewFactory, viewModelFactory, modelFactory, machineType, machineId,
                           parent);
}

Model *KAV_R9555ModelCreateFactory::Create(unsigned int machineType, unsigned int machineId)
{
    return IsR9555(machineType, machineId) ? new KAV_R9555_Model : nullptr;
}

ViewModel *KAV_R9555ViewModelFactory::Create(unsigned int machineType, unsigned int machineId)
{
    return IsR9555(machineType, machineId) ? new KAV_R9555_ViewModel : nullptr;
}
