#ifndef KAV_R9555_MODEL_H
#define KAV_R9555_MODEL_H

#include <QString>

#include "kavtypes.h"
#include "model.h"

// The R9555 processors the console found, which one the operator selected, and the relay
// of page requests to that processor and of its refreshes back to the pages.
//
// Only machine type 2 with id 15 is an R9555: an LED processor that happens to carry id 15
// is left to its own plug-in. A processor found again under another ip keeps its record
// (and its selection) and moves to the new ip.
//
// Page requests go to the selected processor and only its refreshes reach the pages, but for
// a caption transfer, which belongs to the processor it was sent to: its progress, its end and
// its failure reach the pages whichever processor is selected, the settings that answer the
// end go to the processor they name (the one that took it), and a cancel reaches every
// processor.
class KAV_R9555_Model : public Model
{
    Q_OBJECT
public:
    explicit KAV_R9555_Model(QObject *parent = nullptr);
    ~KAV_R9555_Model() override;

    void AddMachine(QString ip, const BYTE *mac, unsigned int machineType,
                    unsigned int machineId) override;
    // Every point is owned by the model itself.
    QObject *GetObject(unsigned int point) override;
    const char *GetSignature(unsigned int point) override;
    // The selected processor's state told again to the pages: a page built late catches up.
    // At a selection every page shows the processor selected now and no other (ShowSelected).
    void ReplayState();

signals:
    void SigSelectPlugin(unsigned int machineType, unsigned int machineId);
    void SigFreshViewData(unsigned int Type, unsigned int subType, void *Data);
    void SigSelectMachineTitle(QString titleStr);
    void SigSelectMachineUI(unsigned int machineId);
    void SigSendCmd(QString ipAddr, WORD cmdType, BYTE *data);
    void SigSendUdpLongCmd(WORD cmdType, BYTE *cmdParam, BYTE totalIdx, QString destIp);

public slots:
    void On_SigFreshViewData(unsigned int Type, unsigned int subType, void *Data, QString ipAddr);
    void On_SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    void On_SigMachineIpInfo(QString ipAddr, BYTE *macAddr, unsigned int machineType,
                             unsigned int machineId);
    void On_SigSelectMachine(QString ipAddr);
    void On_SigSearchMachine();
};

#endif // KAV_R9555_MODEL_H
