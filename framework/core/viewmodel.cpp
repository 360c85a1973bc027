/*
 * Forwards device events from a plug-in's view model to its bound model, and once Bind has stored
 * a model, passes that model's processor notices on as this object's own signal. Each relay does
 * nothing while no model is bound.
 */
#include "viewmodel.h"

#include "model.h"

ViewModel::ViewModel(QObject *parent)
    : QObject(parent)
{
}

ViewModel::~ViewModel() = default;

void ViewModel::Bind(Model *model)
{
    // Disconnecting the old model first keeps a rebind from passing on a stale model's notices
    // twice.
    if (m_pModel)
        disconnect(m_pModel, &Model::SigProcessorNotice, this, &ViewModel::SigProcessorNotice);
    m_pModel = model;
    if (model)
        connect(model, &Model::SigProcessorNotice, this, &ViewModel::SigProcessorNotice);
}

void ViewModel::ReplayState()
{
}

void ViewModel::RelayDiscard(QString ipAddr, DWORD cmdType, BYTE *buff)
{
    if (m_pModel)
        m_pModel->DispatchDiscard(ipAddr, cmdType, buff);
}

void ViewModel::RelayAcknowledged(QString ipAddr, DWORD cmdType, BYTE *buff)
{
    if (m_pModel)
        m_pModel->DispatchAcknowledged(ipAddr, cmdType, buff);
}

void ViewModel::RelayInquiryEnd(QString ipAddr)
{
    if (m_pModel)
        m_pModel->DispatchInquiryEnd(ipAddr);
}

void ViewModel::RelayReply(QString ipAddr, DWORD cmdType, BYTE *buff)
{
    if (m_pModel && m_pModel->HasMachine(ipAddr))
        m_pModel->DispatchReply(ipAddr, cmdType, buff);
}
