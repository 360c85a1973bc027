#include "analyzemachinedata.h"

#include "frameworklog.h"
#include "processornotice.h"
#include "wirebytes.h"

AnalyzeMachineData::AnalyzeMachineData(QObject *parent)
    : QObject(parent)
{
}

AnalyzeMachineData::~AnalyzeMachineData() = default;

void AnalyzeMachineData::CommandDiscarded(unsigned short cmd, const BYTE *params)
{
    Q_UNUSED(cmd);
    Q_UNUSED(params);
}

void AnalyzeMachineData::ReplayState()
{
    m_told.Retell([this](unsigned int Type, unsigned int subType, void *Data) {
        Fresh(Type, subType, Data);
    });
}

AnalyzeMachineData::CommandKind AnalyzeMachineData::KindOf(unsigned short cmd) const
{
    return cmd == Wire::kInquiry || cmd == Wire::kHeartBeat ? CommandKind::Other
                                                             : CommandKind::Change;
}

void AnalyzeMachineData::Inquire()
{
}

bool AnalyzeMachineData::HasKind(unsigned int, unsigned int, int) const
{
    return true;
}

ToldRefreshes::Has AnalyzeMachineData::Has() const
{
    return [this](unsigned int Type, unsigned int subType, int index) {
        return HasKind(Type, subType, index);
    };
}

void AnalyzeMachineData::KeepTold(ToldRefreshes &, unsigned int, unsigned int, const void *)
{
}

void AnalyzeMachineData::Fresh(unsigned int, unsigned int, void *)
{
}

void AnalyzeMachineData::SetStateAside()
{
}

void AnalyzeMachineData::PutStateBack()
{
}

void AnalyzeMachineData::Keep(unsigned int Type, unsigned int subType, const void *Data)
{
    if (!Data || Type == ProcessorNotice::kType)
        return;
    KeepTold(m_told, Type, subType, Data);
    if (m_kindsTold)
        KeepTold(*m_kindsTold, Type, subType, Data);
    // What the processor reported, and what the device side holds of it without an edit (the
    // names its reset gives the inputs); never what a request told, nor what is told again.
    if (m_replyDepth > 0 || (m_requestDepth == 0 && !m_retelling))
        KeepTold(m_reported, Type, subType, Data);
}

void AnalyzeMachineData::TellNotice(unsigned int notice)
{
    unsigned int told = notice;
    Fresh(ProcessorNotice::kType, notice, &told);
}

void AnalyzeMachineData::WatchChanges(ToldRefreshes *kindsTold)
{
    m_watched = true;
    m_kindsTold = kindsTold;
}

bool AnalyzeMachineData::MayGo(unsigned short cmd)
{
    if (!m_watched || m_held || m_replyDepth > 0 || KindOf(cmd) == CommandKind::Other)
        return true;
    if (m_requestDepth > 0)
        m_refused = true;
    qCDebug(lcFramework).nospace() << "command 0x" << Qt::hex << cmd
                                   << " not sent: the processor's state is not held yet";
    return false;
}

void AnalyzeMachineData::TakeReply(BYTE *buff, unsigned short cmd, int len, QString ip)
{
    ++m_replyDepth;
    SetAnalyzeMachineData(buff, cmd, len, std::move(ip));
    --m_replyDepth;
    // Heard again: the inquiry given up with the processor's silence goes again, once.
    if (m_watched && m_owed && !m_held) {
        m_owed = false;
        Inquire();
    }
}

void AnalyzeMachineData::TakeRequest(unsigned int Type, unsigned int subType, void *Data)
{
    if (!m_watched || m_held || m_requestDepth > 0) {
        ++m_requestDepth;
        FreshUI(Type, subType, Data);
        --m_requestDepth;
        return;
    }
    // Whatever the request changes stays in the console unless it may go: the state block
    // as it was, and the pages shown what the processor reported, not the typed value.
    SetStateAside();
    m_refused = false;
    ++m_requestDepth;
    FreshUI(Type, subType, Data);
    --m_requestDepth;
    if (!m_refused)
        return;
    m_refused = false;
    PutStateBack();
    ShowOnPages();
    TellNotice(ProcessorNotice::StateNotHeld);
}

void AnalyzeMachineData::TakeDiscard(unsigned short cmd, const BYTE *params)
{
    CommandDiscarded(cmd, params);
    if (!m_watched)
        return;
    const CommandKind kind = KindOf(cmd);
    if (kind == CommandKind::Other) {
        // An inquiry asked for a state not held went unanswered: ask again when heard again.
        if (cmd == Wire::kInquiry && !m_held)
            m_owed = true;
        return;
    }
    // A burst of changes given up is told once, for the state lost.
    if (kind == CommandKind::Change && !m_lossTold) {
        m_untold = true;
        m_lossTold = true;
    }
    if (!m_held) {
        if (m_selected && m_untold)
            ShowOnPages();
        return;
    }
    m_held = false;
    qCWarning(lcFramework).nospace() << "change 0x" << Qt::hex << cmd
                                     << " given up: the processor's state is asked again";
    if (m_selected)
        ShowOnPages();
    // Not inside the link's own emission of the discards.
    QMetaObject::invokeMethod(this, [this] { Inquire(); }, Qt::QueuedConnection);
}

void AnalyzeMachineData::TakeInquiryEnd()
{
    m_held = true;
    m_owed = false;
    m_lossTold = false;
}

void AnalyzeMachineData::ShowOnPages()
{
    const bool retelling = m_retelling;
    m_retelling = true;
    ShowOwnState();
    m_retelling = retelling;
    if (m_untold) {
        m_untold = false;
        TellNotice(ProcessorNotice::ChangeNotConfirmed);
    }
}

void AnalyzeMachineData::ShowOwnState()
{
    const ToldRefreshes::Tell fresh = [this](unsigned int Type, unsigned int subType, void *Data) {
        Fresh(Type, subType, Data);
    };
    if (!m_watched || m_held) {
        // The blanks do not stay in what the pages were told: the replay tells its own, and
        // the blanks of the kinds it tells are left out.
        const ToldRefreshes own = m_told;
        if (m_kindsTold)
            m_kindsTold->RetellBlanks(fresh, &own, Has());
        m_told = own;
        ReplayState();
    } else {
        ShowReported();
    }
}

void AnalyzeMachineData::ShowReported()
{
    const ToldRefreshes::Tell fresh = [this](unsigned int Type, unsigned int subType, void *Data) {
        Fresh(Type, subType, Data);
    };
    // What the pages are told here is what they show afterwards, for a page built later too.
    const ToldRefreshes reported = m_reported;
    if (m_kindsTold)
        m_kindsTold->RetellBlanks(fresh, &reported, Has());
    reported.Retell(fresh);
}
