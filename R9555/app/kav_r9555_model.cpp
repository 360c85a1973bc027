#include "kav_r9555_model.h"

#include "analyze_r9555_mdata.h"
#include "connectionpoints.h"
#include "kav_r9555_mdata.h"
#include "r9555log.h"
#include "r9555records.h"

KAV_R9555_Model::KAV_R9555_Model(QObject *parent)
    : Model(parent)
{
}

KAV_R9555_Model::~KAV_R9555_Model() = default;

void KAV_R9555_Model::AddMachine(QString ip, const BYTE *mac, unsigned int machineType,
                                 unsigned int machineId)
{
    // The record's analyzer moves with it, so its commands and refreshes carry the new ip;
    // type, id and selection stay as they were.
    if (MoveToIp(ip, mac))
        return;
    if (machineType != KAV_R9555_MData::kMachineType || machineId != KAV_R9555_MData::kMachineId)
        return;

    auto *record = new KAV_R9555_MData(ip, mac, machineType, machineId);
    Analyze_R9555_MData *analyzer = record->analyzer();
    connect(analyzer, SIGNAL(SigFreshViewData(unsigned int ,unsigned int ,void* ,QString)),
            this, SLOT(On_SigFreshViewData(unsigned int ,unsigned int ,void* ,QString)));
    connect(analyzer, SIGNAL(SigSendCmd(QString,WORD ,BYTE* )), this, SIGNAL(SigSendCmd(QString,WORD ,BYTE* )));
    connect(analyzer, SIGNAL(SigSendUdpLongCmd(WORD ,BYTE* ,BYTE ,QString )),
            this, SIGNAL(SigSendUdpLongCmd(WORD ,BYTE* ,BYTE ,QString )));
    AppendMachine(record);
    qCDebug(lcR9555) << "R9555 found at" << ip;
}

QObject *KAV_R9555_Model::GetObject(unsigned int)
{
    return this;
}

const char *KAV_R9555_Model::GetSignature(unsigned int point)
{
    using namespace ConnectionPoint;
    switch (point) {
    case SendUdpLongCmd: return "2SigSendUdpLongCmd(WORD ,BYTE* ,BYTE ,QString )";
    case SendCmd: return "2SigSendCmd(QString,WORD ,BYTE* )";
    case MachineIpInfo: return "1On_SigMachineIpInfo(QString , BYTE *, unsigned int , unsigned int )";
    case SelectPlugin: return "2SigSelectPlugin(unsigned int ,unsigned int )";
    case SelectMachine: return "1On_SigSelectMachine(QString )";
    case FreshViewData: return "2SigFreshViewData(unsigned int ,unsigned int ,void* )";
    case SelectMachineTitle: return "2SigSelectMachineTitle(QString)";
    case SelectMachineUI: return "2SigSelectMachineUI(unsigned int)";
    case SearchMachine: return "1On_SigSearchMachine()";
    case MachineNamed: return "1On_SigMachineNamed(QString ,QString )";
    case FreshUIRequest: return "1On_SigFreshUI(unsigned int ,unsigned int ,void* )";
    default: return nullptr;
    }
}

void KAV_R9555_Model::On_SigMachineIpInfo(QString ipAddr, BYTE *macAddr, unsigned int machineType,
                                          unsigned int machineId)
{
    AddMachine(ipAddr, macAddr, machineType, machineId);
}

void KAV_R9555_Model::On_SigSelectMachine(QString ipAddr)
{
    SelectByIp(ipAddr, [this](MachineData *record) {
        emit SigSelectMachineTitle(record->GetName());
        unsigned int type = 0;
        unsigned int id = 0;
        record->GetType(type, id);
        emit SigSelectMachineUI(id);
        emit SigSelectPlugin(type, id);
    });
    // The pages still show what the processor selected before told them, and an edit sends
    // what a page shows: they forget every other processor's values and show this one's, as
    // far as the console holds them.
    ShowSelected();
}

void KAV_R9555_Model::ReplayState()
{
    if (auto *selected = static_cast<KAV_R9555_MData *>(FirstSelected()))
        selected->analyzer()->ReplayState();
}

void KAV_R9555_Model::On_SigSearchMachine()
{
    // Pages may still hold pointers into a dropped record's state: ClearMachines retires the
    // records and deletes them only once nothing can read them any more.
    ClearMachines();
}

void KAV_R9555_Model::On_SigFreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    MachineData *selected = FirstSelected();
    if (Type == R9555Code::ReqProject && subType == R9555Code::SubProjectLinked) {
        // The project page asks whether it may talk to a processor: one must be selected.
        if (Data)
            *static_cast<bool *>(Data) = selected != nullptr;
        else
            qCWarning(lcR9555) << "KAV_R9555_Model::On_SigFreshUI: 0x333 without an answer field";
    }
    if (Type == R9555Code::ReqCaption && subType == R9555Code::SubCaptionCancel) {
        // The transfer may run on a processor selected before this one: every processor
        // hears the cancel, and the one running that transfer stops.
        for (MachineData *record : Machines())
            record->FreshUI(Type, subType, Data);
        return;
    }
    if (Type == R9555Code::ReqCaption && subType == R9555Code::SubCaptionSet && Data
        && !static_cast<const CaptionSettingInfo *>(Data)->ip.isEmpty()) {
        // The settings that answer the end of a transfer go to the processor that took it.
        if (MachineData *record = FindMachine(static_cast<const CaptionSettingInfo *>(Data)->ip))
            record->FreshUI(Type, subType, Data);
        return;
    }
    if (!selected)
        return;
    selected->FreshUI(Type, subType, Data);
}

void KAV_R9555_Model::On_SigFreshViewData(unsigned int Type, unsigned int subType, void *Data,
                                          QString ipAddr)
{
    if (Type == R9555Code::FreshCaption
        && (subType == R9555Code::FreshCaptionDone || subType == R9555Code::FreshCaptionSent
            || subType == R9555Code::FreshCaptionFailed)) {
        // A caption transfer goes on and ends for the processor it was sent to, whichever is
        // selected now; the end names that processor, for the settings that answer it.
        if (FindMachine(ipAddr))
            emit SigFreshViewData(Type, subType, Data);
        return;
    }
    if (IsSelectedIp(ipAddr))
        emit SigFreshViewData(Type, subType, Data);
}
