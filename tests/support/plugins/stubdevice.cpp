/*
 * A stub device plug-in whose model, view model and view log what they receive into the shared
 * stub call log, each entry prefixed with the identity's name. Replies enter a record's
 * StubAnalyzer, which emits them to the model; the model passes them on only for a selected
 * record, and the view model relays them to the view, which keeps them in refreshes. Refresh
 * requests run the other way, from the view through the view model to the model and the first
 * selected record; the analyzer's commands go back up as SigSendCmd through model and view model.
 * The factories create a part only for a type and id the identity serves.
 */
#include "stubdevice.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <array>

#include "connectionpoints.h"
#include "machineset.h"
#include "stubcalllog.h"
#include "titlebar.h"

namespace {
// Both the model and the view model hand out these texts, so both ends of a send or refresh point
// name the same signal.
const char *const kSendLongText = "2SigSendUdpLongCmd(WORD ,BYTE* ,BYTE ,QString )";
const char *const kSendText = "2SigSendCmd(QString ,WORD ,BYTE* )";
const char *const kFreshViewText = "2SigFreshViewData(unsigned int ,unsigned int ,void* )";
} // namespace

// ---- analyzer and record -----------------------------------------------------------------

void StubAnalyzer::SetAnalyzeMachineData(BYTE *buff, unsigned short cmd, int len, QString ip)
{
    // The bytes are copied, and m_last keeps a copy alive because SigFreshViewData passes its
    // pointer; that pointer holds only until the next reply replaces m_last.
    Reply reply;
    reply.ip = ip;
    reply.cmd = cmd;
    reply.len = len;
    reply.bytes = QByteArray(reinterpret_cast<const char *>(buff), len);
    replies << reply;
    m_last = reply.bytes;
    if (onReply)
        onReply();
    // Type 1 is always emitted, with the command as the subtype; onReply runs before this emit.
    emit SigFreshViewData(1, cmd, m_last.data(), ip);
}

void StubAnalyzer::CommandDiscarded(unsigned short cmd, const BYTE *)
{
    // Only the command word is kept; the bytes are ignored.
    discarded << cmd;
}

void StubAnalyzer::FreshUI(unsigned int Type, unsigned int subType, void *)
{
    requests << Type;
    // Parameters are 32 bytes of 0x55 with the subtype in the first byte, truncated to a byte
    // (subType 0x103 sends 0x03); Type goes out as the command word to m_ip.
    std::array<BYTE, 32> params;
    params.fill(0x55);
    params[0] = static_cast<BYTE>(subType);
    emit SigSendCmd(m_ip, static_cast<WORD>(Type), params.data());
}

StubMachineData::StubMachineData(QString ip, const BYTE *mac, unsigned int machineType,
                                 unsigned int machineId)
    : MachineData(ip, mac, machineType, machineId)
{
    m_pAnalyze = new StubAnalyzer(ip);
}

void StubMachineData::SetIp(QString ip)
{
    MachineData::SetIp(ip);
    // Keeps the analyzer's address in step, so its later commands go to the new IP.
    analyzer()->setIp(ip);
}

QString StubMachineData::GetName() const
{
    unsigned int type = 0;
    unsigned int id = 0;
    GetType(type, id);
    // For example type 5, id 2 gives "Stub 5/2".
    return QStringLiteral("Stub %1/%2").arg(type).arg(id);
}

// ---- model -------------------------------------------------------------------------------

void StubModel::log(const QString &call) const
{
    kavtest::logStubCall(m_identity.name + QLatin1Char(':') + call);
}

void StubModel::AddMachine(QString ip, const BYTE *mac, unsigned int machineType,
                           unsigned int machineId)
{
    // A record with the same MAC only has its IP updated, even for a type this identity does not
    // serve, so a duplicate MAC never adds a second record.
    const QVector<MachineData *> records = Machines();
    for (MachineData *record : records) {
        if (record->IsSameMac(mac)) {
            record->SetIp(ip);
            return;
        }
    }
    if (!m_identity.serves(machineType, machineId))
        return;
    auto *record = new StubMachineData(ip, mac, machineType, machineId);
    StubAnalyzer *analyzer = record->analyzer();
    // The analyzer's signals are wired before the record is appended, so no reply of a listed
    // record goes unheard.
    connect(analyzer, &StubAnalyzer::SigFreshViewData, this, &StubModel::On_SigFreshViewData);
    connect(analyzer, &StubAnalyzer::SigSendCmd, this, &StubModel::SigSendCmd);
    connect(analyzer, &StubAnalyzer::SigSendUdpLongCmd, this, &StubModel::SigSendUdpLongCmd);
    AppendMachine(record);
}

QObject *StubModel::GetObject(unsigned int)
{
    // Every connection point is served by this one object.
    return this;
}

const char *StubModel::GetSignature(unsigned int point)
{
    using namespace ConnectionPoint;
    switch (point) {
    // A leading 1 marks a slot and 2 a signal, as Qt's SLOT and SIGNAL macros encode them; unknown
    // points give nullptr.
    case SendUdpLongCmd: return kSendLongText;
    case SendCmd: return kSendText;
    case MachineIpInfo: return "1On_SigMachineIpInfo(QString , BYTE *, unsigned int , unsigned int )";
    case SelectPlugin: return "2SigSelectPlugin(unsigned int ,unsigned int )";
    case SelectMachine: return "1On_SigSelectMachine(QString )";
    case FreshViewData: return kFreshViewText;
    case SearchMachine: return "1On_SigSearchMachine()";
    case MachineNamed: return "1On_SigMachineNamed(QString ,QString )";
    case FreshUIRequest: return "1On_SigFreshUI(unsigned int ,unsigned int ,void* )";
    default: return nullptr;
    }
}

void StubModel::On_SigMachineNamed(QString macText, QString name)
{
    log(QStringLiteral("On_SigMachineNamed(%1,%2)").arg(macText, name));
    Model::On_SigMachineNamed(macText, name);
}

void StubModel::On_SigMachineIpInfo(QString ipAddr, BYTE *macAddr, unsigned int machineType,
                                    unsigned int machineId)
{
    // The MAC is not logged, only the address, type and id.
    log(QStringLiteral("On_SigMachineIpInfo(%1,%2,%3)").arg(ipAddr).arg(machineType).arg(machineId));
    AddMachine(ipAddr, macAddr, machineType, machineId);
}

void StubModel::On_SigSelectMachine(QString ipAddr)
{
    log(QStringLiteral("On_SigSelectMachine(%1)").arg(ipAddr));
    const QVector<MachineData *> records = Machines();
    for (MachineData *record : records) {
        // Every other record is deselected; each record with this IP is selected and emits its
        // type and id, so several records sharing an IP give one SigSelectPlugin each.
        if (!record->IsSameIp(ipAddr)) {
            record->SetSelected(false);
            continue;
        }
        record->SetSelected(true);
        unsigned int type = 0;
        unsigned int id = 0;
        record->GetType(type, id);
        emit SigSelectPlugin(type, id);
    }
}

void StubModel::On_SigSearchMachine()
{
    log(QStringLiteral("On_SigSearchMachine"));
    // Every record is dropped; later IP info adds them back.
    ClearMachines();
}

void StubModel::On_SigFreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    // With no selected record the request is dropped.
    if (MachineData *record = FirstSelected())
        record->FreshUI(Type, subType, Data);
}

void StubModel::On_SigFreshViewData(unsigned int Type, unsigned int subType, void *Data,
                                    QString ipAddr)
{
    MachineData *record = FindMachine(ipAddr);
    // Data from an unknown address or an unselected record goes no further.
    if (record && record->IsSelected())
        emit SigFreshViewData(Type, subType, Data);
}

// ---- view model --------------------------------------------------------------------------

void StubViewModel::Bind(Model *model)
{
    ViewModel::Bind(model);
    // The cast holds only for a StubModel; these links come on top of what the base Bind made.
    auto *stub = static_cast<StubModel *>(model);
    connect(stub, &StubModel::SigFreshViewData, this, &StubViewModel::SigFreshViewData);
    connect(this, &StubViewModel::SigFreshUI, stub, &StubModel::On_SigFreshUI);
    connect(stub, &StubModel::SigSendCmd, this, &StubViewModel::SigSendCmd);
    connect(stub, &StubModel::SigSendUdpLongCmd, this, &StubViewModel::SigSendUdpLongCmd);
}

QObject *StubViewModel::GetObject(unsigned int)
{
    return this;
}

const char *StubViewModel::GetSignature(unsigned int point)
{
    using namespace ConnectionPoint;
    switch (point) {
    case SendUdpLongCmd: return kSendLongText;
    case SendCmd: return kSendText;
    // Both hide points name the same signal, as do both language points below.
    case HideCheckedInternal:
    case HideChecked: return "2sigHideChecked(bool)";
    case MachineDataReply: return "1On_SigMachineData(QString ,DWORD ,BYTE* )";
    case CommandDiscarded: return "1On_SigCmdDiscarded(QString ,DWORD ,BYTE* )";
    case CommandAcknowledged: return "1On_SigCmdAcknowledged(QString ,DWORD ,BYTE* )";
    case InquiryEnd: return "1On_SigUIRefreshRequstCmdEnd(QString )";
    case LanguageChangeInternal:
    case LanguageChange: return "2sigLanguageChange(LANGUAGE_TYPE)";
    case FreshViewData: return kFreshViewText;
    case FreshUIRequest: return "2SigFreshUI(unsigned int ,unsigned int ,void* )";
    default: return nullptr;
    }
}

void StubViewModel::On_SigMachineData(QString ipAddr, DWORD cmdType, BYTE *buff)
{
    // The command is logged as four hex digits, e.g. 0x104 as "0x0104", before it is relayed.
    kavtest::logStubCall(m_identity.name
                         + QStringLiteral(":On_SigMachineData(%1,0x%2)")
                               .arg(ipAddr)
                               .arg(cmdType, 4, 16, QLatin1Char('0')));
    RelayReply(ipAddr, cmdType, buff);
}

void StubViewModel::On_SigCmdDiscarded(QString ipAddr, DWORD cmdType, BYTE *buff)
{
    kavtest::logStubCall(m_identity.name
                         + QStringLiteral(":On_SigCmdDiscarded(%1,0x%2)")
                               .arg(ipAddr)
                               .arg(cmdType, 4, 16, QLatin1Char('0')));
    RelayDiscard(ipAddr, cmdType, buff);
}

void StubViewModel::On_SigCmdAcknowledged(QString ipAddr, DWORD cmdType, BYTE *buff)
{
    kavtest::logStubCall(m_identity.name
                         + QStringLiteral(":On_SigCmdAcknowledged(%1,0x%2)")
                               .arg(ipAddr)
                               .arg(cmdType, 4, 16, QLatin1Char('0')));
    RelayAcknowledged(ipAddr, cmdType, buff);
}

void StubViewModel::On_SigUIRefreshRequstCmdEnd(QString ipAddr)
{
    // Unlike the other replies, the end of an inquiry is relayed without a log entry.
    RelayInquiryEnd(ipAddr);
}

// ---- view --------------------------------------------------------------------------------

StubView::StubView(const StubIdentity &identity, unsigned int machineType,
                   unsigned int machineId, QWidget *parent)
    : CustomView(machineType, machineId, parent)
    , m_identity(identity)
{
}

void StubView::BuildUI()
{
    // The root is named after the plug-in; the title bar and a single label page holding the name
    // are stacked with no margins.
    m_pRootWidget->setObjectName(m_identity.name);
    m_pTitleBar = new TitleBar(m_pRootWidget, true);
    m_pTitleBar->SetTitleName(0, m_identity.name);
    auto *page = new QLabel(m_identity.name, m_pStackedWidget);
    m_pStackedWidget->addWidget(page);
    auto *layout = new QVBoxLayout(m_pRootWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pTitleBar);
    layout->addWidget(m_pStackedWidget);
}

bool StubView::IsMatch(unsigned int machineType, unsigned int machineId)
{
    return m_identity.serves(machineType, machineId);
}

void StubView::Bind(ViewModel *viewModel)
{
    auto *stub = static_cast<StubViewModel *>(viewModel);
    // The title bar's hide toggle, the language and refresh requests go down to the view model;
    // its refresh data comes back to On_SigFreshViewData.
    connect(m_pTitleBar, &TitleBar::sigHideChecked, stub, &StubViewModel::sigHideChecked);
    connect(this, &StubView::sigLanguageChange, stub, &StubViewModel::sigLanguageChange);
    connect(this, &StubView::SigFreshUI, stub, &StubViewModel::SigFreshUI);
    connect(stub, &StubViewModel::SigFreshViewData, this, &StubView::On_SigFreshViewData);
}

void StubView::SetLanguage(int lanType)
{
    kavtest::logStubCall(m_identity.name + QStringLiteral(":SetLanguage(%1)").arg(lanType));
    // Every call is logged; a value in range is stored and emitted, 3 outside the range re-emits
    // the stored language, and any other value outside it emits nothing.
    if (lanType >= LANGUAGE_ENGLISH && lanType <= LANGUAGE_CHINESE_TRAD)
        m_language = lanType;
    else if (lanType != 3)
        return;
    emit sigLanguageChange(static_cast<LANGUAGE_TYPE>(m_language));
}

void StubView::On_SigFreshViewData(unsigned int Type, unsigned int subType, void *)
{
    // Kept for tests to read which refreshes reached the view.
    refreshes.append(qMakePair(Type, subType));
}

// ---- factories and application -----------------------------------------------------------

CustomView *StubViewFactory::Create(unsigned int machineType, unsigned int machineId,
                                    QWidget *parent)
{
    // An unserved type or id gives nullptr; a served one is built with BuildUI before it is
    // returned.
    if (!m_identity.serves(machineType, machineId))
        return nullptr;
    auto *view = new StubView(m_identity, machineType, machineId, parent);
    view->BuildUI();
    return view;
}

ViewModel *StubViewModelFactory::Create(unsigned int machineType, unsigned int machineId)
{
    return m_identity.serves(machineType, machineId) ? new StubViewModel(m_identity) : nullptr;
}

Model *StubModelFactory::Create(unsigned int machineType, unsigned int machineId)
{
    return m_identity.serves(machineType, machineId) ? new StubModel(m_identity) : nullptr;
}

MachineSet *StubMachineApp::CreateMachine(unsigned int machineType, unsigned int machineId,
                                          QWidget *parent)
{
    // The three factories are locals, destroyed when this call returns.
    StubViewFactory viewFactory(m_identity);
    StubViewModelFactory viewModelFactory(m_identity);
    StubModelFactory modelFactory(m_identity);
    return BuildMachineSet(viewFactory, viewModelFactory, modelFactory, machineType, machineId,
                           parent);
}
