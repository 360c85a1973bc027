#ifndef VIEWMODEL_H
#define VIEWMODEL_H

#include <QObject>
#include <QString>

#include "kavtypes.h"

class Model;

// Relay between a plug-in's view, its model and the host's connection points.
class ViewModel : public QObject
{
    Q_OBJECT
public:
    explicit ViewModel(QObject *parent = nullptr);
    ~ViewModel() override;

    // Binds the model (not owned) and connects the relays between it and this view model.
    // Subclasses call ViewModel::Bind first: it stores the model and hands on its notices.
    virtual void Bind(Model *model) = 0;
    virtual QObject *GetObject(unsigned int point) = 0;
    virtual const char *GetSignature(unsigned int point) = 0;

    Model *GetModel() const { return m_pModel; }

    // The refreshes the selected device last told the pages, told to the view again for a
    // page built after they went out; they arrive before this returns. Nothing without a
    // selected device that has told its pages anything, and nothing here in the base.
    virtual void ReplayState();

signals:
    // The model's notices of the selected processor (ProcessorNotice, and the processor's MAC
    // text), bound by Bind.
    void SigProcessorNotice(unsigned int notice, QString processor);

protected:
    // The reply path of point 7: hands a device reply to the model when the model knows the
    // ip; replies from other devices, and replies before Bind, are dropped.
    void RelayReply(QString ipAddr, DWORD cmdType, BYTE *buff);
    // The discard path of point 29 (hub selector 13): a command the link gave up, to the
    // model's records of that ip; as RelayReply, nothing before Bind.
    void RelayDiscard(QString ipAddr, DWORD cmdType, BYTE *buff);
    // The inquiry-end path of point 12 (hub selector 12): the processor at that address ended
    // its answer to an inquiry; as RelayReply, nothing before Bind.
    void RelayInquiryEnd(QString ipAddr);
    // The acknowledgement path of point 37 (hub selector 15): a command the processor the hub
    // names took; as RelayReply, nothing before Bind.
    void RelayAcknowledged(QString ipAddr, DWORD cmdType, BYTE *buff);

    Model *m_pModel = nullptr;
};

#endif // VIEWMODEL_H
