/*
 * Routes the host's numbered connection points to the object that answers them. RouteOf sorts each
 * point into the view model, the model or neither, and GetObject and GetSignature both follow that
 * one table, so the two answers for a point come from the same object. The remaining methods
 * forward to the view or the model, and do nothing or answer null or false when that pointer is
 * null.
 */
#include "machineset.h"

#include "connectionpoints.h"
#include "customview.h"
#include "model.h"
#include "viewmodel.h"

MachineSet::Route MachineSet::RouteOf(unsigned int point)
{
    using namespace ConnectionPoint;
    switch (point) {
    case SendUdpLongCmd:
    case SendCmd:
    case SendCmdWithLen:
    case HideChecked:
    case MachineDataReply:
    case CommandDiscarded:
    case CommandAcknowledged:
    case InquiryEnd:
    case LanguageChange:
        // A point listed here gets a signature only if its owner's GetSignature knows it;
        // otherwise that null is passed on.
        return Route::ViewModel;
    case MachineIpInfo:
    case SelectPlugin:
    case SelectMachine:
    case SearchMachine:
    case MachineNamed:
        return Route::Model;
    // Unlisted points get no owner, so both GetObject and GetSignature answer null.
    default:
        return Route::None;
    }
}

MachineSet::MachineSet(CustomView *view, ViewModel *viewModel, Model *model)
    : m_pView(view)
    , m_pViewModel(viewModel)
    , m_pModel(model)
{
}

MachineSet::~MachineSet() = default;

QObject *MachineSet::GetObject(unsigned int point)
{
    switch (RouteOf(point)) {
    case Route::ViewModel:
        return m_pViewModel;
    case Route::Model:
        return m_pModel;
    case Route::None:
        break;
    }
    return nullptr;
}

const char *MachineSet::GetSignature(unsigned int point)
{
    switch (RouteOf(point)) {
    case Route::ViewModel:
        return m_pViewModel ? m_pViewModel->GetSignature(point) : nullptr;
    case Route::Model:
        return m_pModel ? m_pModel->GetSignature(point) : nullptr;
    case Route::None:
        break;
    }
    return nullptr;
}

QWidget *MachineSet::GetWidget() const
{
    return m_pView ? m_pView->GetWidget() : nullptr;
}

TitleBar *MachineSet::GetTitleBar() const
{
    return m_pView ? m_pView->GetTitleBar() : nullptr;
}

bool MachineSet::IsMatch(unsigned int machineType, unsigned int machineId) const
{
    return m_pView && m_pView->IsMatch(machineType, machineId);
}

void MachineSet::SetLanguage(int lanType) const
{
    if (m_pView)
        m_pView->SetLanguage(lanType);
}

bool MachineSet::HasMachine(QString ip) const
{
    return m_pModel && m_pModel->HasMachine(ip);
}

void MachineSet::AddMachine(QString ip, const BYTE *mac, unsigned int machineType,
                            unsigned int machineId) const
{
    if (m_pModel)
        m_pModel->AddMachine(ip, mac, machineType, machineId);
}
