#include "viewmodel.h"

#include "model.h"

ViewModel::ViewModel(QObject *parent)
    : QObject(parent)
{
}

ViewModel::~ViewModel() = default;

void ViewModel::Bind(Model *model)
{
    m_pModel = model;
}

void ViewModel::ReplayState()
{
}

void ViewModel::RelayDiscard(QString ipAddr, DWORD cmdType, BYTE *buff)
{
    if (m_pModel)
        m_pModel->DispatchDiscard(ipAddr, cmdType, buff);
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
