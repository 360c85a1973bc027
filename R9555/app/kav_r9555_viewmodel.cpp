/*
 * Joins the R9555 model, the view and the host through numbered connection points. Bind asks the
 * model for the object and signature text of each point and connects them by Qt's string-based
 * connect. This object publishes its own points the same way through GetSignature. The "2" and "1"
 * prefixes are the marks Qt's SIGNAL and SLOT macros put on signatures. Replies arriving from the
 * communication side are passed to the ViewModel base's relay methods.
 */
#include "kav_r9555_viewmodel.h"

#include "connectionpoints.h"
#include "kav_r9555_model.h"
#include "model.h"
#include "r9555log.h"

namespace {
// The view model's own points, as the view connects to them and the host reads them.
const char *const kFreshViewData = "2SigFreshViewData(unsigned int ,unsigned int ,void* )";
const char *const kFreshUI = "2SigFreshUI(unsigned int ,unsigned int ,void* )";
const char *const kSelectTitle = "2SigSelectMachineTitle(QString)";
const char *const kSelectUI = "2SigSelectMachineUI(unsigned int)";
const char *const kSendCmd = "2SigSendCmd(QString ,WORD ,BYTE* )";
const char *const kSendLong = "2SigSendUdpLongCmd(WORD ,BYTE* ,BYTE ,QString )";
} // namespace

KAV_R9555_ViewModel::KAV_R9555_ViewModel(QObject *parent)
    : ViewModel(parent)
{
}

KAV_R9555_ViewModel::~KAV_R9555_ViewModel() = default;

void KAV_R9555_ViewModel::Bind(Model *model)
{
    using namespace ConnectionPoint;
    // The base is bound before the null check, so a null model still goes through it.
    ViewModel::Bind(model);
    if (!model)
        return;
    ConnectFromModel(FreshViewData, kFreshViewData);
    // This is the one point where this object sends: page requests go down to the model's
    // FreshUIRequest.
    ConnectToModel(kFreshUI, FreshUIRequest);
    ConnectFromModel(SelectMachineUI, kSelectUI);
    ConnectFromModel(SelectMachineTitle, kSelectTitle);
    ConnectFromModel(SendCmd, kSendCmd);
    ConnectFromModel(SendUdpLongCmd, kSendLong);
}

void KAV_R9555_ViewModel::ConnectFromModel(unsigned int point, const char *member)
{
    QObject *sender = m_pModel->GetObject(point);
    const char *signal = m_pModel->GetSignature(point);
    // A missing object or signature skips the connect, and the warning names the point number that
    // failed.
    if (!sender || !signal || !connect(sender, signal, this, member))
        qCWarning(lcR9555) << "KAV_R9555_ViewModel::Bind: model point" << point << "not connected";
}

void KAV_R9555_ViewModel::ConnectToModel(const char *signal, unsigned int point)
{
    QObject *receiver = m_pModel->GetObject(point);
    const char *slot = m_pModel->GetSignature(point);
    if (!receiver || !slot || !connect(this, signal, receiver, slot))
        qCWarning(lcR9555) << "KAV_R9555_ViewModel::Bind: model point" << point << "not connected";
}

// The point is ignored: every point answered by GetSignature belongs to this object.
QObject *KAV_R9555_ViewModel::GetObject(unsigned int)
{
    return this;
}

const char *KAV_R9555_ViewModel::GetSignature(unsigned int point)
{
    using namespace ConnectionPoint;
    switch (point) {
    case SendUdpLongCmd: return kSendLong;
    case SendCmd: return kSendCmd;
    // Each internal point and its public twin share one signal, as do the two language points
    // below.
    case HideCheckedInternal:
    case HideChecked: return "2sigHideChecked(bool)";
    case MachineDataReply: return "1On_SigMachineData(QString ,DWORD ,BYTE* )";
    case CommandDiscarded: return "1On_SigCmdDiscarded(QString ,DWORD ,BYTE* )";
    case CommandAcknowledged: return "1On_SigCmdAcknowledged(QString ,DWORD ,BYTE* )";
    case InquiryEnd: return "1On_SigUIRefreshRequstCmdEnd(QString )";
    case LanguageChangeInternal:
    case LanguageChange: return "2sigLanguageChange(LANGUAGE_TYPE)";
    case FreshViewData: return kFreshViewData;
    case SelectMachineTitle: return kSelectTitle;
    case SelectMachineUI: return kSelectUI;
    case FreshUIRequest: return kFreshUI;
    // An unknown point has no signature.
    default: return nullptr;
    }
}

void KAV_R9555_ViewModel::ReplayState()
{
    // The cast gives null when the bound model is not an R9555 model, and then nothing is
    // replayed.
    if (auto *model = qobject_cast<KAV_R9555_Model *>(m_pModel))
        model->ReplayState();
}

void KAV_R9555_ViewModel::On_SigMachineData(QString ipAddr, DWORD cmdType, BYTE *buff)
{
    // The four reply slots pass straight to the base relays, which hold the rules for each kind of
    // reply.
    RelayReply(ipAddr, cmdType, buff);
}

void KAV_R9555_ViewModel::On_SigCmdDiscarded(QString ipAddr, DWORD cmdType, BYTE *buff)
{
    RelayDiscard(ipAddr, cmdType, buff);
}

void KAV_R9555_ViewModel::On_SigCmdAcknowledged(QString ipAddr, DWORD cmdType, BYTE *buff)
{
    RelayAcknowledged(ipAddr, cmdType, buff);
}

void KAV_R9555_ViewModel::On_SigUIRefreshRequstCmdEnd(QString ipAddr)
{
    RelayInquiryEnd(ipAddr);
}
