#ifndef ANALYZEMACHINEDATA_H
#define ANALYZEMACHINEDATA_H

#include <QObject>
#include <QString>

#include "kavtypes.h"

// Base of every device's request builder and reply parser. A subclass declares its own
// signals, spelled exactly so that the model's string connections find them:
//   SigFreshViewData(unsigned int Type, unsigned int subType, void* Data, QString ipAddr)
//   SigSendCmd(QString ipAddr, WORD cmdType, BYTE* data)
//   SigSendUdpLongCmd(WORD cmdType, BYTE* cmdParam, BYTE totalIdx, QString destIp)
class AnalyzeMachineData : public QObject
{
    Q_OBJECT
public:
    explicit AnalyzeMachineData(QObject *parent = nullptr);
    ~AnalyzeMachineData() override;

    // Parses one device reply: `len` bytes at `buff` (32 for a short reply).
    virtual void SetAnalyzeMachineData(BYTE *buff, unsigned short cmd, int len, QString ip) = 0;
    // Handles one page request; the record behind `Data` lives on the caller's stack.
    virtual void FreshUI(unsigned int Type, unsigned int subType, void *Data) = 0;
    // The link gave up command `cmd` to this device unacknowledged; `params` holds its 32
    // parameter bytes (of a long command the first 32 of its payload). A device side that
    // waits for the processor's answer to that command stops waiting. Nothing here.
    virtual void CommandDiscarded(unsigned short cmd, const BYTE *params);
};

#endif // ANALYZEMACHINEDATA_H
