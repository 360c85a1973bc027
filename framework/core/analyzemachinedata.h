#ifndef ANALYZEMACHINEDATA_H
#define ANALYZEMACHINEDATA_H

#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "kavtypes.h"
#include "toldrefreshes.h"
#include "wirebytes.h"

// Base of every device's request builder and reply parser. A subclass declares its own
// signals, spelled exactly so that the model's string connections find them:
//   SigFreshViewData(unsigned int Type, unsigned int subType, void* Data, QString ipAddr)
//   SigSendCmd(QString ipAddr, WORD cmdType, BYTE* data)
//   SigSendUdpLongCmd(WORD cmdType, BYTE* cmdParam, BYTE totalIdx, QString destIp)
//
// It also keeps the console's rule on a processor's changes, once its record is in a model's
// list (WatchChanges). What the pages show after a change given up, a change refused or a
// selection is what the processor holds as far as the console knows: what it reported, with
// every change it acknowledged since. A change is confirmed by its processor, or given up and
// told: the link gives a command up unacknowledged, and when that command was a change the
// console no longer holds the processor's state. The pages then show what the processor holds
// (when it is the selected one), the operator is told once, whichever processor is selected,
// and the processor is inquired at once and again on its next reply or acknowledgement until
// an inquiry of it has answered. The state is held only once an inquiry has answered to its
// end: until then a change sends nothing (the state block stays as it was, the pages show again
// what they showed and the operator is told why), and a selection shows no other processor's
// values.
class AnalyzeMachineData : public QObject
{
    Q_OBJECT
public:
    // How a command counts under the rule on changes.
    enum class CommandKind {
        // Asks or answers and changes nothing: inquiries, heart-beats, queries, the blocks of a
        // caption (its transfer tells its own end).
        Other,
        // Changes what the processor does: an operator's edit, drop, preset, file or setting.
        Change,
        // A change whose page tells its own outcome: given up, it is not told again.
        ChangeToldApart,
    };

    // What the console knows of the processor's state, and the events that move it.
    enum class Holding {
        Unwatched,   // not in a model's list: the rule does not apply, everything goes
        Unheld,      // no inquiry answered since the record was made (or since a change told
                     // apart was given up): changes are refused
        UnheldOwed,  // the same, and the last inquiry was given up: the next word of the
                     // processor (a reply, an acknowledgement) asks again
        Held,        // an inquiry answered and no change was given up since: changes go
        Lost,        // a change was given up and told: refused until an inquiry answers
        LostOwed,    // the same, and the last inquiry was given up: the next word asks again
    };
    enum class Event {
        InquiryAnswered,   // the processor ended its answer to an inquiry
        ChangeGivenUp,     // the link gave up a change
        ToldApartGivenUp,  // the link gave up a change whose page tells its own outcome
        InquiryGivenUp,    // the link gave up an inquiry
        InquiryTaken,      // the processor acknowledged an inquiry, whoever asked it
        HeardAgain,        // a reply of the processor was parsed, or it acknowledged a frame
                           // other than an inquiry (the device list's heart-beat among them)
    };
    // What a transition does, in this order.
    enum Action : unsigned int {
        NoAction = 0,
        // The changes not acknowledged are forgotten; the selected processor's pages show
        // what it holds (its report with the changes it acknowledged).
        Forget = 1u << 0,
        // The operator is told "The processor did not confirm the change.", once for the loss.
        TellLoss = 1u << 1,
        // The processor is inquired from the event loop (not inside the link's emission).
        AskLater = 1u << 2,
        // The processor is inquired now.
        AskNow = 1u << 3,
    };
    struct Transition {
        Holding from;
        Event event;
        Holding to;
        unsigned int actions;
    };
    // The rule's transitions. An event no row names leaves the state as it is and does nothing:
    // a given-up inquiry or heart-beat of a processor held says nothing, a change given up once
    // the loss was told adds nothing (one notice for the burst), an inquiry answered while held
    // changes nothing.
    static constexpr Transition kTransitions[] = {
        {Holding::Unheld, Event::InquiryAnswered, Holding::Held, NoAction},
        {Holding::Unheld, Event::ChangeGivenUp, Holding::Lost, Forget | TellLoss},
        {Holding::Unheld, Event::InquiryGivenUp, Holding::UnheldOwed, NoAction},
        {Holding::UnheldOwed, Event::InquiryAnswered, Holding::Held, NoAction},
        {Holding::UnheldOwed, Event::ChangeGivenUp, Holding::LostOwed, Forget | TellLoss},
        {Holding::UnheldOwed, Event::InquiryTaken, Holding::Unheld, NoAction},
        {Holding::UnheldOwed, Event::HeardAgain, Holding::Unheld, AskNow},
        {Holding::Held, Event::ChangeGivenUp, Holding::Lost, Forget | TellLoss | AskLater},
        {Holding::Held, Event::ToldApartGivenUp, Holding::Unheld, Forget | AskLater},
        {Holding::Lost, Event::InquiryAnswered, Holding::Held, NoAction},
        {Holding::Lost, Event::InquiryGivenUp, Holding::LostOwed, NoAction},
        {Holding::LostOwed, Event::InquiryAnswered, Holding::Held, NoAction},
        {Holding::LostOwed, Event::InquiryTaken, Holding::Lost, NoAction},
        {Holding::LostOwed, Event::HeardAgain, Holding::Lost, AskNow},
    };
    // Changes sent and not yet acknowledged or given up: past this many the oldest are
    // forgotten (a processor on USB acknowledges nothing).
    static constexpr std::size_t kMaxUnconfirmed = 4096;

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
    // Tells the pages again what they were told, the last refresh of each kind in the order
    // told (a page built late catches up). Nothing goes to the device.
    virtual void ReplayState();

    // ---- the rule on changes; the record hands these on ----

    // The record is in a model's list: the rule applies from here on. `kindsTold` is the
    // model's book of every kind of refresh any of its devices told, whose blanks a selection
    // tells first.
    void WatchChanges(ToldRefreshes *kindsTold);
    Holding State() const { return m_holding; }
    // Whether a change sent has a command the link has not yet said the word on: the processor
    // has not acknowledged it and it was not given up.
    bool AwaitsLink() const;
    // Whether the rule lets changes go: an inquiry of the processor has answered since its
    // record was made and since a change was last given up (or the rule does not apply).
    bool StateHeld() const;
    void NoteSelected(bool selected) { m_selected = selected; }
    // A reply, parsed as SetAnalyzeMachineData does; what it tells the pages is also what the
    // processor reported.
    void TakeReply(BYTE *buff, unsigned short cmd, int len, QString ip);
    // A page request, handled as FreshUI does. While the state is not held a change it would
    // send is refused: the state block is left as it was, the pages are not told what the
    // request would have told them and are shown again what they showed, and the operator is
    // told why. One that sends no change (a layer asked about) tells the pages what the
    // processor holds of what it told, not what the state block holds. The edit question
    // (EditGate) is answered here, refused the same way.
    void TakeRequest(unsigned int Type, unsigned int subType, void *Data);
    // A command the link gave up (CommandDiscarded first).
    void TakeDiscard(unsigned short cmd, const BYTE *params);
    // A command the processor acknowledged (its 32 parameter bytes, or the first 32 of a long
    // command's payload): a change it took counts as reported.
    void TakeAcknowledged(unsigned short cmd, const BYTE *params);
    // The processor ended its answer to an inquiry.
    void TakeInquiryEnd();
    // The pages show this processor: first the blank of every kind any device told them that
    // this one does not tell itself, then what this one told them (while its state is held) or
    // what it holds as far as the console knows (while it is not).
    void ShowOnPages();

signals:
    // A notice to the operator of this processor's changes (ProcessorNotice), selected or not;
    // the model hands it on, naming the processor.
    void SigProcessorNotice(unsigned int notice);

protected:
    // How `cmd` counts; inquiries and heart-beats ask, every other command changes.
    virtual CommandKind KindOf(unsigned short cmd) const;
    // Whether a command may leave now: every command leaves through here, with its 32
    // parameter bytes (of a long command the first 32 of its payload). A change while the
    // state is not held may not, but in the answer to a reply (the protocol's, carrying what
    // the processor reported).
    bool MayGo(unsigned short cmd, const BYTE *params);
    // Sends the processor the inquiry of its whole configuration.
    virtual void Inquire();
    // Whether the processor has the layer, input or slot `index` of a kind of refresh, as its
    // own pages show them (one of another model the plug-in serves may have more): a selection
    // tells it no blank of what it has not. Every one here.
    virtual bool HasKind(unsigned int Type, unsigned int subType, int index) const;
    // Whether the device side goes on sending for the request that ran last once it has
    // returned (a device load waiting on a timer): what it sends from outside any request or
    // reply belongs to that change. None here.
    virtual bool SendsLater() const;
    // Keeps a refresh the pages are told: in what they were told, in the model's book, in a
    // reply in what the processor reported, in a request in the change it sends. False when
    // the refresh is not to be told now: the processor's state told by a request while it is
    // not held waits for the request's outcome. Every subclass's emitter calls it first.
    bool Keep(unsigned int Type, unsigned int subType, const void *Data);
    // Keeps a refresh the pages show already, without telling it (a page that shows its own
    // edit): in what they were told, in the model's book and in the change a request sends.
    void KeepShown(unsigned int Type, unsigned int subType, const void *Data);
    // Keeps a copy of the refresh into `into`, when it is state the pages show.
    virtual void KeepTold(ToldRefreshes &into, unsigned int Type, unsigned int subType,
                          const void *Data);
    // Tells the pages a refresh (and keeps it): the subclass's own emitter.
    virtual void Fresh(unsigned int Type, unsigned int subType, void *Data);
    // The state block of the device: a request run while the state is not held works on it as
    // it is, and when the request is refused the block is put back as it was. Set once by the
    // subclass's constructor; the block must outlive the analyzer.
    template <class Block>
    void WatchStateBlock(Block *block)
    {
        m_setAside = [block]() -> std::function<void()> {
            auto copy = std::make_shared<const Block>(*block);
            return [block, copy] { *block = *copy; };
        };
    }

    // What the pages were last told, for the replay.
    ToldRefreshes m_told;
    // What the processor itself reported and the device side holds of it without an edit, the
    // last of each kind, with every change it acknowledged since.
    ToldRefreshes m_reported;

private:
    // A change sent: its commands, each until the processor acknowledged it, and the state it
    // told the pages.
    struct Sent {
        WORD command = 0;
        Wire::Params params{};
        bool acknowledged = false;
    };
    struct Change {
        std::vector<Sent> commands;
        ToldRefreshes told;
        // Commands sent later for it may still join (SendsLater when it was sent).
        bool open = false;
    };
    // The request running, outermost: what it sends and tells.
    struct Run {
        bool heldBack = false;   // the state is not held: its state refreshes wait
        bool refused = false;    // it tried to send a change while the state is not held
        ToldRefreshes waiting;   // the state refreshes held back; not refused, their kinds
                                 // are told as the processor holds them
        Change change;
    };

    void Move(Event event);
    // Whether the processor acknowledged every command of the change.
    bool Confirmed(const Change &change) const;
    // The changes acknowledged whole count as reported, in the order sent; the others stay.
    void FoldConfirmed();
    // The same, and the others are forgotten.
    void ForgetUnconfirmed();
    // A request refused, or an edit asked about, while the state is not held: the pages shown
    // again what they were told, and the operator told why nothing was sent.
    void Refuse();
    void TellNotice(unsigned int notice);
    ToldRefreshes::Has Has() const;
    void ShowOwnState();
    void ShowReported();

    ToldRefreshes *m_kindsTold = nullptr;
    Holding m_holding = Holding::Unwatched;
    bool m_selected = false;
    int m_replyDepth = 0;
    int m_requestDepth = 0;
    // The pages are being shown this processor again: nothing told is new.
    int m_retellDepth = 0;
    Run *m_run = nullptr;
    std::deque<Change> m_unconfirmed;
    std::function<std::function<void()>()> m_setAside;
};

#endif // ANALYZEMACHINEDATA_H
