#include "analyzemachinedata.h"

#include <algorithm>
#include <utility>

#include "editgate.h"
#include "frameworklog.h"
#include "processornotice.h"

namespace {

// Counts a call into the analyzer for as long as it runs.
class Depth
{
public:
    explicit Depth(int &counter) : m_counter(counter) { ++m_counter; }
    ~Depth() { --m_counter; }
    Depth(const Depth &) = delete;
    Depth &operator=(const Depth &) = delete;

private:
    int &m_counter;
};

} // namespace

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

bool AnalyzeMachineData::SendsLater() const
{
    return false;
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

bool AnalyzeMachineData::StateHeld() const
{
    return m_holding == Holding::Unwatched || m_holding == Holding::Held;
}

bool AnalyzeMachineData::AwaitsLink() const
{
    return std::any_of(m_unconfirmed.begin(), m_unconfirmed.end(), [](const Change &change) {
        return std::any_of(change.commands.begin(), change.commands.end(),
                           [](const Sent &s) { return !s.acknowledged; });
    });
}

bool AnalyzeMachineData::Keep(unsigned int Type, unsigned int subType, const void *Data)
{
    if (!Data)
        return true;
    const bool fromRequest = m_run && m_replyDepth == 0 && m_retellDepth == 0;
    if (fromRequest && m_run->heldBack) {
        // The processor's state a request tells while the state is not held waits for the
        // request's outcome: a refused request shows the pages nothing of what it would have
        // changed. What is no state (messages, questions, the console's project) goes at once.
        ToldRefreshes one;
        KeepTold(one, Type, subType, Data);
        if (one.HasState()) {
            m_run->waiting.TakeState(one);
            return false;
        }
    }
    KeepTold(m_told, Type, subType, Data);
    if (m_kindsTold)
        KeepTold(*m_kindsTold, Type, subType, Data);
    // What the processor reported, and what the device side holds of it without an edit (the
    // names its reset gives the inputs); never what a request told, nor what is told again.
    if (m_replyDepth > 0 || (m_requestDepth == 0 && m_retellDepth == 0))
        KeepTold(m_reported, Type, subType, Data);
    else if (fromRequest)
        KeepTold(m_run->change.told, Type, subType, Data);
    return true;
}

void AnalyzeMachineData::KeepShown(unsigned int Type, unsigned int subType, const void *Data)
{
    // A request refused while the state is not held shows the pages again what they were told.
    if (!Data || (m_run && m_run->heldBack))
        return;
    KeepTold(m_told, Type, subType, Data);
    if (m_kindsTold)
        KeepTold(*m_kindsTold, Type, subType, Data);
    if (m_run && m_replyDepth == 0)
        KeepTold(m_run->change.told, Type, subType, Data);
}

void AnalyzeMachineData::TellNotice(unsigned int notice)
{
    emit SigProcessorNotice(notice);
}

void AnalyzeMachineData::WatchChanges(ToldRefreshes *kindsTold)
{
    if (m_holding == Holding::Unwatched)
        m_holding = Holding::Unheld;
    m_kindsTold = kindsTold;
}

bool AnalyzeMachineData::MayGo(unsigned short cmd, const BYTE *params)
{
    const CommandKind kind = KindOf(cmd);
    if (m_holding == Holding::Unwatched || kind == CommandKind::Other)
        return true;
    // An answer to a reply carries what the processor reported: it goes, and is no edit.
    if (m_replyDepth > 0)
        return true;
    if (!StateHeld()) {
        if (m_run)
            m_run->refused = true;
        qCDebug(lcFramework).nospace() << "command 0x" << Qt::hex << cmd
                                       << " not sent: the processor's state is not held yet";
        return false;
    }
    // A change: it counts as the processor's once acknowledged. What leaves outside a request
    // belongs to the request that runs on (a device load's later commands), if one does.
    Change *change = nullptr;
    if (m_run) {
        change = &m_run->change;
    } else {
        const auto open = std::find_if(m_unconfirmed.rbegin(), m_unconfirmed.rend(),
                                       [](const Change &c) { return c.open; });
        if (open != m_unconfirmed.rend())
            change = &*open;
    }
    if (change) {
        Sent sent;
        sent.command = cmd;
        if (params)
            std::copy(params, params + Wire::kParamLen, sent.params.begin());
        change->commands.push_back(sent);
    }
    return true;
}

void AnalyzeMachineData::Move(Event event)
{
    const auto row = std::find_if(std::begin(kTransitions), std::end(kTransitions),
                                  [this, event](const Transition &t) {
                                      return t.from == m_holding && t.event == event;
                                  });
    if (row == std::end(kTransitions))
        return;
    m_holding = row->to;
    if (row->actions & Forget) {
        ForgetUnconfirmed();
        if (m_selected)
            ShowOnPages();
    }
    // Told once the pages show what the processor holds, whichever processor they show.
    if (row->actions & TellLoss)
        TellNotice(ProcessorNotice::ChangeNotConfirmed);
    if (row->actions & AskLater) {
        // Not inside the link's own emission of the discards.
        QMetaObject::invokeMethod(this, [this] { Inquire(); }, Qt::QueuedConnection);
    }
    if (row->actions & AskNow)
        Inquire();
}

bool AnalyzeMachineData::Confirmed(const Change &change) const
{
    // A device load's change is whole only once its later commands have left too.
    if (change.open && SendsLater())
        return false;
    return std::all_of(change.commands.begin(), change.commands.end(),
                       [](const Sent &s) { return s.acknowledged; });
}

void AnalyzeMachineData::ForgetUnconfirmed()
{
    // What the processor acknowledged whole counts; nothing else sent is the processor's.
    FoldConfirmed();
    m_unconfirmed.clear();
}

void AnalyzeMachineData::FoldConfirmed()
{
    // In the order sent, which is the order the processor takes them.
    for (auto it = m_unconfirmed.begin(); it != m_unconfirmed.end();) {
        if (!Confirmed(*it)) {
            ++it;
            continue;
        }
        m_reported.TakeState(it->told);
        it = m_unconfirmed.erase(it);
    }
}

void AnalyzeMachineData::TakeReply(BYTE *buff, unsigned short cmd, int len, QString ip)
{
    {
        Depth reply(m_replyDepth);
        SetAnalyzeMachineData(buff, cmd, len, std::move(ip));
    }
    // Heard again: the inquiry given up with the processor's silence goes again, once.
    Move(Event::HeardAgain);
}

void AnalyzeMachineData::TakeRequest(unsigned int Type, unsigned int subType, void *Data)
{
    if (Type == EditGate::kType) {
        if (Data && !StateHeld() && m_requestDepth == 0) {
            static_cast<EditGate::Question *>(Data)->mayEdit = false;
            Refuse();
        }
        return;
    }
    if (m_run) {
        // Inside a request (a page answering what it was told): part of it.
        Depth request(m_requestDepth);
        FreshUI(Type, subType, Data);
        return;
    }
    Run run;
    run.heldBack = !StateHeld();
    const bool sendingBefore = SendsLater();
    // Whatever the request changes stays in the console unless it may go: the state block
    // as it was, and the pages shown what they showed.
    std::function<void()> putBack;
    if (run.heldBack && m_setAside)
        putBack = m_setAside();
    m_run = &run;
    {
        Depth request(m_requestDepth);
        FreshUI(Type, subType, Data);
    }
    m_run = nullptr;
    if (run.refused) {
        if (putBack)
            putBack();
        Refuse();
        return;
    }
    if (run.heldBack) {
        // It changed nothing on the processor. It told them from the state block, which still
        // holds what a change given up left there: the pages are told those kinds as the
        // processor holds them, its report with the changes it acknowledged (blank where it
        // reported nothing), or the cell a press asked about would show the given-up window,
        // and the next refusal, which shows again what the pages were told, would keep it.
        Depth retelling(m_retellDepth);
        run.waiting.RetellAsIn(m_reported,
                               [this](unsigned int T, unsigned int s, void *d) { Fresh(T, s, d); });
        return;
    }
    if (run.change.commands.empty())
        return;
    // A request that leaves commands to go later takes them; one made meanwhile does not.
    run.change.open = SendsLater() && !sendingBefore;
    m_unconfirmed.push_back(std::move(run.change));
    if (m_unconfirmed.size() > kMaxUnconfirmed) {
        m_unconfirmed.pop_front();
        qCDebug(lcFramework) << "the oldest change not acknowledged is forgotten:"
                             << kMaxUnconfirmed << "wait";
    }
}

void AnalyzeMachineData::Refuse()
{
    // The pages show again what they were told; the field typed in with them.
    {
        Depth retelling(m_retellDepth);
        ReplayState();
    }
    TellNotice(ProcessorNotice::StateNotHeld);
}

void AnalyzeMachineData::TakeDiscard(unsigned short cmd, const BYTE *params)
{
    CommandDiscarded(cmd, params);
    switch (KindOf(cmd)) {
    case CommandKind::Other:
        if (cmd == Wire::kInquiry)
            Move(Event::InquiryGivenUp);
        return;
    case CommandKind::Change:
        if (m_holding == Holding::Held)
            qCWarning(lcFramework).nospace() << "change 0x" << Qt::hex << cmd
                                             << " given up: the processor's state is asked again";
        Move(Event::ChangeGivenUp);
        return;
    case CommandKind::ChangeToldApart:
        Move(Event::ToldApartGivenUp);
        return;
    }
}

void AnalyzeMachineData::TakeAcknowledged(unsigned short cmd, const BYTE *params)
{
    if (!params)
        return;
    if (cmd == Wire::kInquiry) {
        Move(Event::InquiryTaken);
        return;
    }
    Wire::Params taken;
    std::copy(params, params + Wire::kParamLen, taken.begin());
    // The lane sends in order: the earliest command of its words not acknowledged yet.
    bool folded = false;
    for (Change &change : m_unconfirmed) {
        for (Sent &sent : change.commands) {
            if (!folded && !sent.acknowledged && sent.command == cmd && sent.params == taken) {
                sent.acknowledged = true;
                folded = true;
            }
        }
    }
    if (folded)
        FoldConfirmed();
    // Whatever it took, the processor is there again: an inquiry owed goes now. A processor that
    // only acknowledges (the heart-beats of a selected one) says nothing else of itself.
    Move(Event::HeardAgain);
}

void AnalyzeMachineData::TakeInquiryEnd()
{
    Move(Event::InquiryAnswered);
}

void AnalyzeMachineData::ShowOnPages()
{
    {
        Depth retelling(m_retellDepth);
        ShowOwnState();
    }
}

void AnalyzeMachineData::ShowOwnState()
{
    const ToldRefreshes::Tell fresh = [this](unsigned int Type, unsigned int subType, void *Data) {
        Fresh(Type, subType, Data);
    };
    if (StateHeld()) {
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
