#ifndef MODEL_H
#define MODEL_H

#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

#include "kavtypes.h"
#include "toldrefreshes.h"
#include "wirebytes.h"

class MachineData;

// The devices of one plug-in, in the order they were found. The model owns its records.
//
// Records leave the list through ClearMachines (a new search) but are not deleted at once:
// an analyzer may be running a nested event loop, and pages read device state in place. A
// dropped record is cut off from the model's slots and signals at once and deleted at the
// next ClearMachines, or with the model; one still busy then waits for the one after.
//
// A search ends no change the link still holds: a dropped record with a change its processor
// has neither acknowledged nor had given up stays with the model while no listed record is its
// processor's (at most kMaxAwaiting of them), and hears what the link gives up under the name
// the hub gives that processor: the address the plug-ins were last told of it, or its MAC text
// once another was told there. So a change that ends unconfirmed after a search that did not
// find its processor is told as any other, naming the processor as the device list named it.
class Model : public QObject
{
    Q_OBJECT
public:
    // Parameter bytes of a short reply: every reply handed to a record has this length.
    static constexpr int kReplyLen = Wire::kParamLen;
    // Dropped records kept for the link's word on their changes; past it the oldest is let go.
    static constexpr int kMaxAwaiting = 64;

    explicit Model(QObject *parent = nullptr);
    ~Model() override;

    // Records a discovered device (new record, or a new ip for a known MAC).
    virtual void AddMachine(QString ip, const BYTE *mac, unsigned int machineType,
                            unsigned int machineId) = 0;
    // Writes the type and id of the first record with that MAC; with no such record (or a
    // null MAC) the outputs are left untouched. The ip is not used.
    virtual void GetTypeByMac(QString ip, const BYTE *mac, unsigned int *machineType,
                              unsigned int *machineId) const;
    virtual bool HasMachine(QString ip) const;
    // Gives the reply (kReplyLen bytes at `buff`) to every record with that ip, in list order.
    // Safe against records added or dropped by a nested event loop during the walk.
    virtual void DispatchReply(QString ip, DWORD cmdType, BYTE *buff);
    // Tells every record the hub names `ip` (its address, or its MAC text while it is at none)
    // that the link gave up the command `cmdType` to it (kReplyLen bytes at `buff`: its
    // parameters, or the first of a long command's payload). With none listed so, a record a
    // search dropped whose change awaits the link's word is told, when `ip` is its last address
    // or its MAC text.
    void DispatchDiscard(QString ip, DWORD cmdType, BYTE *buff);
    // Tells every record the hub names `ip` that its processor acknowledged the command
    // `cmdType` (kReplyLen bytes at `buff`, as for a discard).
    void DispatchAcknowledged(QString ip, DWORD cmdType, BYTE *buff);
    // Tells every record at `ip` that its processor ended its answer to an inquiry: the console
    // holds its state from here on.
    void DispatchInquiryEnd(QString ip);
    virtual QObject *GetObject(unsigned int point) = 0;
    virtual const char *GetSignature(unsigned int point) = 0;
    // The first record the hub or its device side names `ip` (MachineData::IsNamed), or null;
    // none for an empty `ip`.
    virtual MachineData *FindMachine(QString ip) const;

    // The device list. A copy (shared, cheap): walk it when the walk may emit signals.
    QVector<MachineData *> Machines() const { return m_machines; }
    int MachineCount() const { return m_machines.size(); }
    // The first selected record, or null.
    MachineData *FirstSelected() const;

    // Whether the first record with that ip is the selected device: only its refreshes reach
    // the pages.
    bool IsSelectedIp(QString ip) const;

    // ---- the notices of a processor, which name it by its MAC text (MacText) ----

    // The first record with that MAC text, or null; with none listed, the one a search dropped
    // last that still awaits the link's word on a change of its processor (its notice names it
    // as it was listed).
    MachineData *FindByMac(const QString &macText) const;

public slots:
    // The device list named a processor's row `name` (connection point MachineNamed): its
    // notices name it so.
    void On_SigMachineNamed(QString macText, QString name);

signals:
    // A notice to the operator of a processor's changes (ProcessorNotice), with the processor's
    // MAC text: every listed processor's, selected or not.
    void SigProcessorNotice(unsigned int notice, QString processor);

protected:
    // The operator chose the device at `ip`: every record of that ip is marked selected and
    // handed to `announce`, in list order; every other record is marked not selected. The
    // announcements may run a nested event loop in which a search empties the list: the walk
    // goes over the list as it was and skips records dropped meanwhile.
    void SelectByIp(QString ip, const std::function<void(MachineData *)> &announce);
    // The pages show the selected processor and none other: the blank of every kind any of the
    // devices told them, then its own (AnalyzeMachineData::ShowOnPages).
    void ShowSelected();
    // A device announced: it is at `ip` now (an empty `ip`: it lost its address and is at none
    // until it is announced again). The first record with that MAC (a null MAC matches none)
    // moves there, its analyzer with it, and true is returned. Who holds an address is the
    // hub's word: it tells the processor that lost one before it announces the one that took
    // it, so neither the replies of the newcomer nor the commands meant for the other go
    // astray. Call it for every announcement, whatever device the plug-in serves.
    bool MoveToIp(QString ip, const BYTE *mac);
    // Takes ownership and appends; null and records already listed are ignored. The record's
    // analyzer follows the rule on changes from here on.
    void AppendMachine(MachineData *record);
    // Empties the device list; see the class comment for when the records are deleted.
    void ClearMachines();

private:
    // Hands `visit` every record of the list as it is now, in order, skipping those a nested
    // event loop drops during the walk (records it adds wait for the next walk).
    void WalkMachines(const std::function<void(MachineData *)> &visit);
    // The record's notices reach the view while it is listed or awaits the link's word.
    void ConnectNotices(MachineData *record);
    // The records waiting for the link's word on a change that still wait, but those a listed
    // record of the same processor now speaks for.
    void PruneAwaiting(const BYTE *listedMac = nullptr);

    QVector<MachineData *> m_machines;
    QVector<MachineData *> m_retired;
    // Of the retired, those whose change awaits the link's word, oldest first.
    QVector<MachineData *> m_awaiting;
    // Every kind of refresh a device of this model told the pages, a search's dropped ones too:
    // a selection tells the blanks of them all.
    ToldRefreshes m_kindsTold;
};

#endif // MODEL_H
