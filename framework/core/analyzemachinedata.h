#ifndef ANALYZEMACHINEDATA_H
#define ANALYZEMACHINEDATA_H

#include <QObject>
#include <QString>

#include "kavtypes.h"
#include "toldrefreshes.h"

// Base of every device's request builder and reply parser. A subclass declares its own
// signals, spelled exactly so that the model's string connections find them:
//   SigFreshViewData(unsigned int Type, unsigned int subType, void* Data, QString ipAddr)
//   SigSendCmd(QString ipAddr, WORD cmdType, BYTE* data)
//   SigSendUdpLongCmd(WORD cmdType, BYTE* cmdParam, BYTE totalIdx, QString destIp)
//
// It also keeps the console's rule on a processor's changes, once its record is in a model's
// list (WatchChanges). A change is confirmed by its processor, or given up and told: the link
// gives a command up unacknowledged, and when that command was a change the console no longer
// holds the processor's state. The pages then show what the processor last reported, the
// operator is told once (at once when the processor is the selected one, else when it is
// selected next), and the processor is inquired at once and again on its next reply until an
// inquiry of it has answered. The state is held only once an inquiry has answered to its end:
// until then a change sends nothing (the state block stays as it was, the pages show again
// what the processor reported and the operator is told why), and a selection shows no other
// processor's values.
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
    // Whether an inquiry of the processor has answered since its record was made and since a
    // change was last given up.
    bool StateHeld() const { return m_held; }
    void NoteSelected(bool selected) { m_selected = selected; }
    // A reply, parsed as SetAnalyzeMachineData does; what it tells the pages is also what the
    // processor reported.
    void TakeReply(BYTE *buff, unsigned short cmd, int len, QString ip);
    // A page request, handled as FreshUI does; while the state is not held a change it would
    // send is refused, the state block left as it was and the operator told why.
    void TakeRequest(unsigned int Type, unsigned int subType, void *Data);
    // A command the link gave up (CommandDiscarded first).
    void TakeDiscard(unsigned short cmd, const BYTE *params);
    // The processor ended its answer to an inquiry.
    void TakeInquiryEnd();
    // The pages show this processor: first the blank of every kind any device told them that
    // this one does not tell itself, then what this one told them (while its state is held) or
    // what it reported (while it is not); and the operator is told of changes given up
    // meanwhile.
    void ShowOnPages();

protected:
    // How `cmd` counts; inquiries and heart-beats ask, every other command changes.
    virtual CommandKind KindOf(unsigned short cmd) const;
    // Whether a command may leave now: every command leaves through here. A change while the
    // state is not held may not, but in the answer to a reply (the protocol's, carrying what
    // the processor reported).
    bool MayGo(unsigned short cmd);
    // Sends the processor the inquiry of its whole configuration.
    virtual void Inquire();
    // Whether the processor has the layer, input or slot `index` of a kind of refresh (one of
    // another model the plug-in serves may have more): a selection tells it no blank of what
    // it has not. Every one here.
    virtual bool HasKind(unsigned int Type, unsigned int subType, int index) const;
    // Keeps a refresh the pages are told: in what they were told, in the model's book and, in
    // a reply, in what the processor reported. The subclass says what it keeps (KeepTold).
    void Keep(unsigned int Type, unsigned int subType, const void *Data);
    // Keeps a copy of the refresh into `into`, when it is state the pages show.
    virtual void KeepTold(ToldRefreshes &into, unsigned int Type, unsigned int subType,
                          const void *Data);
    // Tells the pages a refresh (and keeps it): the subclass's own emitter.
    virtual void Fresh(unsigned int Type, unsigned int subType, void *Data);
    // A copy of the state block, taken before a request while the state is not held, and put
    // back when the request was refused.
    virtual void SetStateAside();
    virtual void PutStateBack();
    // A notice to the operator (ProcessorNotice) on the road of the refreshes.
    void TellNotice(unsigned int notice);

    // What the pages were last told, for the replay.
    ToldRefreshes m_told;
    // What the processor itself reported and the device side holds of it without an edit, the
    // last of each kind.
    ToldRefreshes m_reported;

private:
    ToldRefreshes::Has Has() const;
    void ShowOwnState();
    void ShowReported();

    ToldRefreshes *m_kindsTold = nullptr;
    bool m_watched = false;
    bool m_held = false;
    bool m_selected = false;
    // An inquiry is owed on the processor's next reply (the one asked was given up).
    bool m_owed = false;
    // A change was given up and the operator not told yet; told since the state was lost.
    bool m_untold = false;
    bool m_lossTold = false;
    int m_replyDepth = 0;
    int m_requestDepth = 0;
    bool m_refused = false;
    // The pages are being shown this processor again: nothing told is new.
    bool m_retelling = false;
};

#endif // ANALYZEMACHINEDATA_H
