/*
 * Builds a device plug-in's view, view model and model once from three factories, binds them and
 * keeps them in a MachineSet. The host's queries go to that set and get null, false or nothing
 * while none exists.
 */
#include "machineapp.h"

#include "customview.h"
#include "factories.h"
#include "frameworklog.h"
#include "machineset.h"
#include "model.h"
#include "viewmodel.h"

MachineApp::MachineApp(QObject *parent)
    : QObject(parent)
{
}

MachineApp::~MachineApp()
{
    if (!m_pMachineSet)
        return;
    // Pages may point into device state: they go before the records do.
    delete m_pMachineSet->GetView();
    // The view model goes before the model it holds a plain pointer to.
    delete m_pMachineSet->GetViewModel();
    delete m_pMachineSet->GetModel();
    delete m_pMachineSet;
}

QObject *MachineApp::GetObject(unsigned int point)
{
    return m_pMachineSet ? m_pMachineSet->GetObject(point) : nullptr;
}

const char *MachineApp::GetSignature(unsigned int point)
{
    return m_pMachineSet ? m_pMachineSet->GetSignature(point) : nullptr;
}

TitleBar *MachineApp::GetTitleBar() const
{
    return m_pMachineSet ? m_pMachineSet->GetTitleBar() : nullptr;
}

bool MachineApp::HasMachine(QString ip) const
{
    return m_pMachineSet && m_pMachineSet->HasMachine(ip);
}

QWidget *MachineApp::GetWidget() const
{
    return m_pMachineSet ? m_pMachineSet->GetWidget() : nullptr;
}

void MachineApp::SetLanguage(int lanType)
{
    if (m_pMachineSet)
        m_pMachineSet->SetLanguage(lanType);
}

MachineSet *MachineApp::BuildMachineSet(CreateCustomViewFactory &viewFactory,
                                        CreateViewModelFactory &viewModelFactory,
                                        CreateModelFactory &modelFactory,
                                        unsigned int machineType, unsigned int machineId,
                                        QWidget *parent)
{
    // A second call builds nothing, so no second set of objects is made beside the one already
    // stored.
    if (m_pMachineSet) {
        qCWarning(lcFramework) << "MachineApp::CreateMachine called again; keeping the first set";
        return m_pMachineSet;
    }
    CustomView *view = viewFactory.Create(machineType, machineId, parent);
    ViewModel *viewModel = viewModelFactory.Create(machineType, machineId);
    Model *model = modelFactory.Create(machineType, machineId);
    // If any factory answers null for the pair, all three are dropped, since deleting null does
    // nothing; for example, a view made with no model leaves neither kept.
    if (!view || !viewModel || !model) {
        qCWarning(lcFramework) << "MachineApp::CreateMachine: no machine for type" << machineType
                               << "id" << machineId;
        delete view;
        delete viewModel;
        delete model;
        return nullptr;
    }
    // The view model binds first, so the view's Bind already finds it holding its model.
    viewModel->Bind(model);
    view->Bind(viewModel);
    m_pMachineSet = new MachineSet(view, viewModel, model);
    return m_pMachineSet;
}
