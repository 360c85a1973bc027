#ifndef COMMLINK_ADDRESSHOLDERS_H
#define COMMLINK_ADDRESSHOLDERS_H

// Who holds each network address, decided from what the wire said: which MACs answered at an
// address, and where each MAC was last heard. Never from the console's own plans: a move planned
// or given up, or how recently the console talked to a processor, says nothing of who answers
// where. Pure logic, in the main thread: the hub feeds it every discovery answer, announcement
// and address answer with the address it came from, every sign of life, anything heard from an
// address being looked at, the address check and the time; it carries out the actions returned
// (as the device list's were), and sends a processor's frames only where RouteOf says.
//
// What it keeps: for each address, the MACs known there (heard there: a discovery answer, an
// announcement or an address answer from there naming it; until heard elsewhere, or until the
// address was asked and they did not answer), and what the plug-ins were told (the processor
// they were told is at each address, which outlives a search as their records do). Each
// processor's record (DeviceList) carries where it is known and its move.
//
// The rule, for every order of events:
//  - Where a datagram sent to an address goes is the computer's neighbour (ARP) entry for it:
//    the link of whichever host last answered the system's address resolution there. So a
//    processor's link is learned from the processor alone: from its answer to a discovery
//    request sent to its address alone (which carries nothing of a processor's), through an
//    entry that named a link as the request left and names the same as the answer is read. Where
//    the request had the system resolve the address, or the entry turned meanwhile, another
//    host may have answered that resolution: nothing is learned, and the next request asks
//    again. An answer to a request to all, an announcement, or an entry read as anything else
//    arrives teaches nothing.
//  - Requests alone and questions to all take turns (AskTurns): after a question, its quiet
//    (`verifyMs`), in which requests alone only have the system check its entries; then windows
//    of requests alone sent together, each `aloneAnswerMs` long, in which an answer from an
//    address of the window answers its request. A question waits until every address waiting
//    for its link has had its window, so each held address gets the quiet its request needs,
//    however many are held. A window whose requests went through more than one link teaches at
//    its end, and nothing where a host answered for more addresses than they reached (a second
//    answer from one address, or one from an address not asked): the windows then go through
//    one link each, until no processor waits for its link.
//  - A processor is reached at an address only while the plug-ins were told it is there, its
//    MAC alone is known there, no question about the address is under way, and its link is
//    learned; the sender sends a frame only while the entry names that link (FrameSender::Route
//    with the link), and holds it where the entry names none or another (NeighbourSays).
//    Until the processor answers a request alone there again its frames wait, and its address
//    is asked alone once a second: the system resolves it, and the answer decides. Its own
//    answer learns its link anew, with no dispute (a stale entry, another interface of it, a
//    spare at its address). Where no neighbour table can be read, and over USB, none of this
//    applies: a processor is reached as it is heard.
//  - A processor whose requests alone in windows went to another link, unanswered, in three
//    windows at least over `linkCheckMs` (longer than the system takes to check a stale entry),
//    while it answers the questions to all at its address, is in a dispute over its address:
//    told once, naming the other link, or the processor whose link it is. An entry that another
//    listed processor, heard lately at its own address, left behind holds the same, untold for
//    `leftBehindMs`. It ends with the processor's own answer there.
//  - A MAC heard at an address where the plug-ins were told another is (a claim), or the
//    processor in use heard at another address than its own, opens a question (AddressQuestion):
//    a discovery request broadcast, which every host at an address answers whatever the
//    neighbour table says; what answers there within `verifyMs` is who is there. A claim ends
//    with its question: a MAC that never answered a question holds the processor there for one
//    question at most, however often it announces itself there; while such claims keep the
//    processor held, or keep coming, longer than `tellHoldMs` the operator is told once.
//    Questions go by broadcast at most once per `askGapMs`.
//  - A host known at an address is forgotten there only after it missed `silentRounds`
//    questions there in a row (counted per MAC), or when it was heard at another address.
//  - Two MACs known at one address (a dispute): nothing goes there for either, and the address is
//    asked again each round. The one the plug-ins were told is there keeps it (else the one
//    listed last), whatever else claims it, however often; the other is moved once both answered
//    the same question. One that cannot be moved (never heard at its new address, no free
//    address among the candidates) stays known there: the dispute goes on and the operator is
//    told once (SigAddressConflict naming the address, the holder and the other's MAC, and that
//    no free address was found when none was). When one alone is left there it is reached there
//    again at once, and announced again (so inquired again) once the hold has ended.
//  - A move is done when a datagram comes from the new address (its discovery answer to the
//    request sent there, or any frame from there), never on the confirmation alone, which counts
//    only from the address it names; until then the host is known where it was.
//  - A host that answers the protocol but is no processor of this console's (a type it does not
//    control) is asked about and known like a claimant where a processor is, never elsewhere, and
//    at most four at one address, in what a question collects too; it cannot be moved, so while
//    it answers there it is a dispute, told once (its MAC text).
//  - One MAC known at two addresses (two hosts with one MAC): nothing goes to it; both are asked
//    each round and the operator is told once; when one alone answers it is announced and
//    reached there again, once the hold has ended.
//  - While an address is disputed or questioned nothing but a question is sent to it alone (no
//    candidate check, no answer to an announcement, no frame).
//  - A new address is one nothing answers at: each candidate is asked alone and looked at
//    `candidateMs` later (a datagram from there, or the neighbour table, says a host holds it);
//    at most `candidatesPerMove` per move, looked for again `freeAddressRetryMs` after a move
//    found none. A processor the console must move off an address it cannot keep (the
//    console's own, the subnet's network or broadcast address, another subnet) and cannot is
//    listed at no address.
//  - A processor is told to the plug-ins as heard only once it answered the console: a MAC that
//    only ever announced itself is never shown on line.
//  - What holds a processor and is told to the operator is one value, a Hold (its kind, its
//    address, its processor, since when, told or not), kept in one list: each is told once,
//    and ends `holdEndMs` after what made it is gone; only then is its processor announced
//    again (so inquired again), and one that comes back meanwhile is the same hold.

#include <QHash>
#include <QSet>
#include <QString>
#include <QVarLengthArray>
#include <QVector>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "addressquestion.h"
#include "addressrules.h"
#include "askturns.h"
#include "commlinklog.h"
#include "devicelist.h"
#include "kavtypes.h"
#include "wirebytes.h"

class AddressHolders
{
public:
    using Mac = std::array<BYTE, 6>;
    // A link address, as the computer's neighbour entry names it; all zero: none.
    using Link = std::array<BYTE, 6>;

    // One thing for the hub to do, in order.
    struct Action {
        enum Kind {
            AddressCommand, // broadcast the 0x8100 in `params`
            Announce, // `mac` was heard from and is at `ip`
            Unheard, // `mac` is listed at `ip` (empty: at none), not heard from
            AnnounceEmpty, // the list is empty
            Ask, // a discovery request to `ip` alone
            AskAll, // a discovery request broadcast: a question every host answers
            Conflict, // tell the operator: at `ip`, `mac` and `other` (see below)
            Alive, // `mac` answered the console at `ip`, where the plug-ins know it
            // tell the operator: `mac`, at `ip`, has been held by claims of hosts that never
            // answered for longer than `tellHoldMs`
            Claimed,
            ListFull // tell the operator: `count` processors answered this search without a place

        } kind
            = Announce;
        QString ip;
        // Announce, Unheard: where the plug-ins knew the processor before (empty: at none, or they
        // were not told of it). Conflict: what else answers: the second address of one MAC, the
        // MAC texts of the other hosts that answer at `ip` too (separated by ", "), or empty when
        // no free address was found for `mac`, which answers at `ip` beside another host.
        QString previous;
        QString other;
        Mac mac{};
        quint32 machineType = 0;
        quint32 machineId = 0;
        Wire::Params params{}; // AddressCommand: the 0x8100 parameter block
        int count = 0; // ListFull
    };
    using Actions = QVector<Action>;
    // What the computer's neighbour table says of an address: whether the system has a table to
    // read at all (`table`), and the link its entry names (all zero: no entry, or one not
    // resolved). Read only: it never has the system ask the wire.
    struct Entry {
        bool table = false;
        Link link{};
    };
    using NeighbourReader = std::function<Entry(std::uint32_t address)>;
    // Whether a host is known to hold `address` (the computer's neighbour table), and the link
    // its entry names when it names one (all zero otherwise).
    using HostHolds = std::function<bool(std::uint32_t address, Link *link)>;

    AddressHolders(DeviceList::NetmaskLookup netmask, AddressTiming timing);
    // How the rule reads the neighbour table; unset, there is none (a processor is reached as
    // it is heard).
    void ReadNeighbours(NeighbourReader reader);

    // A new search from `localIp` (empty: no address bound): the list, what was heard and asked
    // are forgotten. What the plug-ins were told stays (they keep their records): a processor
    // found again is told again.
    void Clear(const QString &localIp);
    // The search's broadcast went: whatever answers within `answerMs` is taken.
    void Searched(std::int64_t nowMs);

    // A discovery answer (0x8080) or an announcement (0x8081) over UDP from `source`.
    Actions TakeAnswer(const BYTE *params, WORD command, std::uint32_t source, std::int64_t nowMs);
    // An address answer (0x8100) from `source`: a move's confirmation, from the address it names.
    Actions TakeAddressAnswer(const BYTE *params, std::uint32_t source, std::int64_t nowMs);
    // Between BeginBatch and EndBatch (one datagram taken in) the check an announcement or a
    // confirmation calls for runs once, at EndBatch, and where each processor may be reached is
    // worked out then.
    void BeginBatch();
    Actions EndBatch(std::int64_t nowMs);
    bool InBatch() const { return m_batchDepth > 0; }
    // A discovery answer or announcement over USB: every USB processor is told again.
    Actions TakeUsbAnswer(const BYTE *params, WORD command);
    // A sign of life from `source` (an acknowledgement that released a frame, a reply, an end of
    // inquiry): of the processor reached there, if any.
    void Heard(std::uint32_t source, std::int64_t nowMs);
    // Anything at all from `source`: a candidate address is held by whatever answers there, and a
    // confirmed move to `source` is done.
    Actions DatagramFrom(std::uint32_t source, std::int64_t nowMs);
    // The computer's neighbour entry for `address` names `link` (all zero: none), not the link
    // of the processor reached there: a frame did not leave for it.
    Actions NeighbourSays(std::uint32_t address, const Link &link, std::int64_t nowMs);
    // The address check: sorts, moves who must move, announces the settled.
    Actions Check(std::int64_t nowMs);
    // What is due by now: questions' broadcasts and ends, candidates looked at, address
    // commands again, moves given up. `hostHolds` reads the neighbour table.
    Actions Tick(std::int64_t nowMs, const HostHolds &hostHolds);
    // Milliseconds until Tick has something to do (0: now); -1 when nothing is under way.
    std::int64_t NextDueInMs(std::int64_t nowMs) const;

    // Where a processor may be reached: an address, and the link the neighbour entry for it must
    // name (all zero: no neighbour table, not looked at).
    struct Route {
        std::uint32_t address = 0;
        Link link{};
        bool operator==(const Route &o) const { return address == o.address && link == o.link; }
        bool operator!=(const Route &o) const { return !(*this == o); }
    };
    // Whether `mac` claimed `address`, was asked there and never answered: its claims there hold
    // nobody (until it answers a question).
    bool SilentClaimant(const Mac &mac, std::uint32_t address) const
    {
        return m_silentClaimants.count({mac, address}) > 0;
    }
    // Whether the question about `address` under way asks `mac`'s claim of it already: a later
    // announcement of it there is that same claim.
    bool ClaimAsked(const Mac &mac, std::uint32_t address) const;
    // Where `mac`'s frames may go now; false: nowhere.
    bool RouteOf(const Mac &mac, std::uint32_t *address) const;
    // Every processor that may be reached now, and where; changes bump RoutesVersion.
    const std::map<Mac, Route> &Routes() const { return m_routes; }
    quint64 RoutesVersion() const { return m_routesVersion; }
    // More than one host answers at `address`, or a question about it is under way: what comes
    // from there is nobody's, and nothing goes there alone.
    bool Contested(std::uint32_t address) const;
    // The processor told at `address` waits for its link: it is asked there alone.
    bool LinkWaitsAt(std::uint32_t address) const;
    // Every such address now; changes bump RoutesVersion too.
    const std::set<std::uint32_t> &ContestedAddresses() const { return m_contested; }
    // The processor the plug-ins were told is at `address`.
    bool ToldAt(std::uint32_t address, Mac *mac) const;
    // Where the plug-ins were told `mac` is; false: at no address (or never told).
    bool ToldAddress(const Mac &mac, std::uint32_t *address) const;

    // What holds a processor, and what the operator is told of it: one value per hold, in one
    // list. Told once; it ends `holdEndMs` after what made it is gone (a run of claims, which
    // waits `tellHoldMs` for the next claim, at once), and only then is its processor announced
    // again. What made it is looked at anew each time the rule settles (HoldsNow).
    struct Hold {
        enum class Kind {
            // Another host answers at `address`, where the plug-ins know `mac`: by a MAC the
            // console cannot move there, or by the link the requests alone there go to
            // (`other`: the MAC text, the link's, or the MAC text of the processor whose link it
            // is). Nothing goes there.
            Shared,
            // `mac`, listed at `address`, is answered for at `other` too: nothing goes to it.
            TwoAddresses,
            // `mac` answers at `address` beside the processor there, and no free address was
            // found to move it to.
            NoFreeAddress,
            // Hosts that never answered keep claiming `address`, where `mac` is (its frames go
            // between the questions).
            Claimed,
        };
        Kind kind = Kind::Shared;
        std::uint32_t address = 0;
        Mac mac{};
        bool told = false;
        // Told to the operator when it holds: false for an entry a processor known at another
        // address left behind.
        bool tell = true;
        QString other;
        // What made it is gone since (kNever: it holds).
        std::int64_t goneMs = std::numeric_limits<std::int64_t>::min();
    };

    const DeviceList &devices() const { return m_list; }
    // Addresses a discovery request was sent to alone whose answers still count (bounded).
    int AskedAddresses() const { return m_askedAlone.size(); }
    // The MACs known at `address`, and how many the question about it holds now.
    QVector<Mac> KnownAt(std::uint32_t address) const;
    int Collected(std::uint32_t address) const;
    const AddressTiming &timing() const { return m_timing; }
    QString LocalIp() const { return m_localText; }

private:
    using Hearing = AddressHearing;
    using Hearings = AddressHearings;
    static constexpr std::uint64_t kNoSeq = std::numeric_limits<std::uint64_t>::max();
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::min();
    // What the console knows of one address.
    struct Place {
        Hearings known; // the MACs known there, each with the questions it missed in a row
        AddressQuestion question; // who answers there, while it is asked
        // While the requests alone in windows for the link of the processor told there go to
        // another link and it does not answer them: that link, and the first and the last such
        // window (kNever: they do not).
        Link otherLink{};
        std::int64_t otherSinceMs = kNever;
        std::int64_t otherLastMs = kNever;
        int otherWindows = 0;
        // Claims of hosts that do not answer, one after another (each within `tellHoldMs` of the
        // last): the first and the last moment of this run (kNever: none). A question the
        // processor there alone answered, its claims unanswered, counts from its broadcast to
        // its end; a claim refused (its MAC never answered its question) counts when it comes.
        std::int64_t claimsSinceMs = kNever;
        std::int64_t lastClaimMs = kNever;
        // When the broadcast of the last question went, where it ended as soon as two hosts
        // answered it (kNever: it ran its time, or none ended yet).
        std::int64_t endedEarlyWentMs = kNever;
        bool LinkDisputed() const { return otherLink != Link{}; }
        // The requests have gone to the other link, unanswered, for `checkMs` at least, in a
        // few windows (a console that stalled between two sent only two).
        bool LinkDisputeKnown(int checkMs) const
        {
            return LinkDisputed() && otherWindows >= 3 && otherLastMs - otherSinceMs >= checkMs;
        }
        bool Empty() const
        {
            return known.isEmpty() && !question.Asking() && !LinkDisputed()
                && claimsSinceMs == kNever;
        }
    };
    // A discovery request sent to one address alone: until when answers from there are taken,
    // when it went, and the link the neighbour entry named as it went (all zero: none then).
    struct AskedAlone {
        std::int64_t untilMs = 0;
        std::int64_t sentMs = 0;
        Link link{};
    };

    // Hosts that are no processor of this console's kept at one address at most: enough for a
    // dispute, not a store for whatever a host invents.
    static constexpr int kMaxStrangersAt = 4;
    // MACs whose claim was asked and went unanswered, remembered at most (the oldest goes).
    static constexpr std::size_t kMaxSilentClaimants = 1024;

    bool Asked(std::uint32_t source, std::int64_t nowMs) const;
    // A discovery answer or announcement of a type the console does not control.
    void TakeForeignAnswer(const BYTE *params, WORD command, std::uint32_t source,
                           std::int64_t nowMs, Actions *out);
    // `rec` was heard at `a` (an announcement when `announcement`); `alone`: the link of the
    // request alone it answers (all zero: it may answer a request to all). Returns whether it
    // took the address its move planned.
    bool Hear(MachineRecord &rec, std::uint32_t a, bool announcement, std::int64_t nowMs,
              const Link &alone);
    // `mac` answered the question under way at `a`.
    void Answer(Place &p, std::uint32_t a, const Mac &mac, std::int64_t nowMs);
    // `mac` named `a` before the question went, or after (`late`): asked by the question, once.
    // False when it is not taken for a claim (it never answered the question its last claim had).
    bool Claim(Place &p, std::uint32_t a, const Mac &mac, std::int64_t nowMs, bool late = false);
    // Forgets every claim of `mac` that went unanswered: it answers questions.
    void Answering(const Mac &mac);
    // One more moment of a run of claims at `p`, and its end.
    void NoteClaim(Place &p, std::int64_t nowMs);
    static void EndClaims(Place &p);
    // A newer announcement of `mac` at `a` replaces what it answered and claimed elsewhere; an
    // answer at `a` (`answer`) what it claimed elsewhere (two hosts may answer for one MAC).
    void DropWordElsewhere(const Mac &mac, std::uint32_t a, bool answer = false);
    // Whether `rec` is the processor in use at another address than `a`: told there, known
    // there and heard there lately.
    bool InUseElsewhere(const MachineRecord &rec, std::uint32_t a, std::int64_t nowMs) const;
    // Asks `rec`'s own address too when it is in use there and heard at `a`.
    void VerifyElsewhere(MachineRecord &rec, std::uint32_t a, std::int64_t nowMs);
    // `rec` is known at `a` from now on, and elsewhere only where a question under way may find
    // it too.
    // `heardAfter`: a discovery answer; where it was heard after that (the same question) it
    // stays known too.
    void Know(MachineRecord &rec, std::uint32_t a, std::int64_t nowMs,
              std::uint64_t heardAfter = kNoSeq);
    // `rec` is known at `a` too (its misses there forgotten).
    void Attach(MachineRecord &rec, std::uint32_t a, std::int64_t nowMs, std::uint64_t seq = 0,
                int missed = 0);
    // `rec` is no longer known where it was, but at `keep` and where a question under way may
    // find it too.
    void ForgetElsewhere(MachineRecord &rec, std::initializer_list<std::uint32_t> keep,
                         std::uint64_t heardAfter = kNoSeq);
    // `mac` is no longer known at `a`.
    void Forget(const Mac &mac, std::uint32_t a);
    // Removes every trace of `mac` from the addresses (a record that gave way).
    void Purge(const Mac &mac);
    // Asks who answers at `a` by the next broadcast that goes at `notBeforeMs` or later.
    void OpenQuestion(std::uint32_t a, std::int64_t notBeforeMs = kNever);
    // The broadcast of the questions opened, when one may go.
    void SendQuestions(std::int64_t nowMs, Actions *out);
    // What one question found, once its time is up.
    struct Found {
        std::uint32_t address = 0;
        AddressQuestion::Resolution resolution;
        Hearings answers;
        std::int64_t wentMs = 0;
    };
    // Ends the questions whose time is up and applies what each found. Whether any ended.
    bool ResolveDue(std::int64_t nowMs);
    // The questions whose time is up, ended: what each found.
    QVector<Found> EndDueQuestions(std::int64_t nowMs);
    // Who is no longer at the address asked, and whose claim there went unanswered.
    void ApplyGone(const Found &f, std::int64_t nowMs);
    // Who is at the addresses asked: a MAC that answered at two of them is known at both.
    void ApplyThere(const QVector<Found> &found);
    // What follows at the address asked: claims asked again, the address asked again.
    void ApplyFollowUps(const Found &f, std::int64_t nowMs);
    // The neighbour table, read now.
    Entry ReadEntry(std::uint32_t a);
    // The link a discovery answer from `a`, received at `atMs`, came through, when it answers the
    // request the window sent to `a` alone (all zero: it may answer another request, or its
    // entry was not resolved as the request left, or has turned since). In a window whose
    // requests went through more than one link it is kept for the window's end
    // (SettleWindow), and none is returned now.
    Link AnsweredAlone(std::uint32_t a, const Mac &mac, std::int64_t atMs);
    // A discovery answer from `a` at `atMs` while a window of requests through more than one
    // link runs: a second answer from one of its addresses, or one from an address not asked,
    // says that something answers for more addresses than the request reached.
    void NoteWindowAnswer(std::uint32_t a, std::int64_t atMs);
    // Once such a window has ended, its answers teach (each its link) only where nothing
    // answered for more addresses than its request reached; else the windows that follow go
    // through one link each.
    void SettleWindow(std::int64_t nowMs);
    // The entry for `a`, where `rec` is told, names `link` (all zero: none): where that is not
    // its link, its frames wait until it answers a request alone there again.
    void HoldForLink(MachineRecord &rec, std::uint32_t a, const Link &link);
    // `rec` answered a request alone at `a`, which went to `link`: its link.
    void LearnLink(MachineRecord &rec, std::uint32_t a, const Link &link, std::int64_t nowMs);
    // Whether `rec`'s frames wait for its answer to a request alone (its link not learned, or
    // the entry named none or another as a frame left).
    bool LinkWaits(const MachineRecord &rec) const;
    // Whether `rec` is to be asked alone for its link, and where.
    bool ProbeWanted(const MachineRecord &rec, std::uint32_t *at) const;
    // An address whose processor waits for its link, and whether its answer there is waited
    // for (not where a question about another host is under way: there it is reached
    // nowhere, whatever it answers, and its requests only have the system check the entry).
    struct LinkWait {
        std::uint32_t address = 0;
        bool teaches = false;
    };
    QVarLengthArray<LinkWait, 8> LinksWaiting() const;
    // Whether an address waits for its window since the last question to all.
    bool LinksOwed() const;
    // A window's request to `a` went through `went`: where that is not the link of the
    // processor told there, it is the evidence of a dispute over the address, until it answers.
    void NoteOtherLink(std::uint32_t a, const Link &went, std::int64_t nowMs);
    // The requests alone for the processors whose frames wait for their links: checks in the
    // quiet after a question to all, else windows (AskTurns).
    void ProbeLinks(std::int64_t nowMs, Actions *out);
    // Asks by broadcast where the requests alone have gone to another link for `linkCheckMs`:
    // whether the processor still answers there.
    void AskDisputedLinks();
    // The entries of the addresses of processors asked about, looked at (no frame goes there).
    void WatchContestedLinks(std::int64_t nowMs);
    // Whether `rec`'s entry is looked at so: it is reached through its link, and its address
    // is asked about.
    bool Watched(const MachineRecord &rec) const;
    // Whether where `rec` is waits on a question.
    bool UnderQuestion(const MachineRecord &rec) const;
    // The address check over every record (`full`), or over those the last check has seen.
    Actions Reconcile(std::int64_t nowMs, bool full);
    // That check now, or at the end of the batch under way.
    void CheckSoon(bool full, std::int64_t nowMs, Actions *out);
    // Ends the questions due, sends those opened, works out the routes (not within a batch).
    void Settle(std::int64_t nowMs, Actions *out);
    // What follows every change: the questions and requests alone due, the routes, the holds.
    void Follow(std::int64_t nowMs, Actions *out);
    void AnswerAnnouncement(const MachineRecord &rec, std::uint32_t a, std::int64_t nowMs,
                            Actions *out);
    Action AskTo(std::uint32_t a, std::int64_t nowMs);
    // The same, a window of its own where one may open now.
    Action AskInWindow(std::uint32_t a, std::int64_t nowMs);
    // Asks who answers at `a`: alone, or by the question to all while `a` is contested.
    void AskThere(std::uint32_t a, std::int64_t nowMs, Actions *out);
    // Tells the plug-ins that `rec` is heard at `a` (the one they knew there loses it first).
    void TellHeard(MachineRecord &rec, std::uint32_t a, Actions *out);
    // Tells the plug-ins that `mac` is at no address.
    void TellNowhere(const Mac &mac, Actions *out);
    Action AnnouncementOf(const MachineRecord &rec, Action::Kind kind) const;
    // Plans `rec`'s move off `from`, looking from octet `start` on (the first free one is
    // asked); `used`, when given, the octets taken, kept up to date.
    void PlanMove(MachineRecord &rec, std::uint32_t from, int start, std::int64_t nowMs,
                  Actions *out, QVarLengthArray<bool, 256> *used);
    // Asks the next candidate of `rec`'s move from octet `start` on, or gives the move up.
    void NextCandidate(MachineRecord &rec, int start, std::int64_t nowMs, Actions *out,
                       QVarLengthArray<bool, 256> *used);
    void GiveUp(MachineRecord &rec, bool noFree, std::int64_t nowMs);
    // `rec` was heard at the address of its move: the move is done.
    void CompleteMove(MachineRecord &rec, std::int64_t nowMs);
    Action AddressCommandFor(MachineRecord &rec, std::int64_t nowMs);
    // The octets no processor may be moved to now.
    QVarLengthArray<bool, 256> UsedOctets() const;
    void UpdateRoutes();
    // What holds each processor now, as the rule knows it (not yet matched with the list).
    std::vector<Hold> HoldsNow(std::int64_t nowMs) const;
    // The list of holds brought up to date: new ones kept and told, ended ones dropped and
    // their processors announced again. The one place the operator is told of a hold.
    void FollowHolds(std::int64_t nowMs, Actions *out);
    void Tell(const Hold &h, Actions *out);
    // When `h` may be told at the earliest (kNever: at once).
    std::int64_t TellFromMs(const Hold &h) const;
    // The hosts of `now` (MAC texts, ", " between) added to those of `told`, where it names one
    // `told` does not; else empty.
    static QString Joined(const QString &told, const QString &now);
    // Whether the operator was told of a hold of `mac` that has not ended, at `a` (another host
    // there) or anywhere (two addresses): it is not announced there meanwhile.
    bool ToldHoldAt(const Mac &mac, std::uint32_t a) const;
    void Release(const Hold &h, Actions *out);
    std::int64_t EndsAfterMs(const Hold &h) const;
    // Whether a processor listed with `link` learned is known at an address other than `a` now,
    // and heard lately (an entry it left behind), and which listed processor (other than
    // `besides`) has it.
    bool KnownElsewhereWithLink(const Link &link, std::uint32_t a, std::int64_t nowMs) const;
    const MachineRecord *RecordWithLink(const Link &link, const Mac &besides) const;
    bool HeardLately(const MachineRecord &rec, std::int64_t nowMs) const;
    Place *PlaceAt(std::uint32_t a);
    const Place *PlaceAt(std::uint32_t a) const;
    void DropIfEmpty(std::uint32_t a);
    // A processor refused a place in the full list (counted once a search).
    void Refused(const Mac &mac, Actions *out);

    AddressTiming m_timing;
    DeviceList m_list;
    std::uint32_t m_local = 0;
    bool m_haveLocal = false;
    QString m_localText;
    std::map<std::uint32_t, Place> m_places;
    // What the plug-ins were told: the processor at each address, and the address of each.
    std::map<std::uint32_t, Mac> m_told;
    std::map<Mac, std::uint32_t> m_toldAddress;
    std::map<Mac, Route> m_routes;
    std::map<std::uint32_t, Mac> m_routeAt;
    std::set<std::uint32_t> m_contested;
    quint64 m_routesVersion = 0;
    // The MACs that answered or claimed an address whose question is under way, and where.
    std::map<Mac, std::uint32_t> m_pendingAt;
    // Claims asked and unanswered, by MAC and address, with when: no question for them again
    // until the MAC answers one.
    std::map<std::pair<Mac, std::uint32_t>, std::int64_t> m_silentClaimants;
    // A question to all wanted without an address (a processor that joins a full list).
    bool m_askAllWanted = false;
    int m_batchDepth = 0;
    bool m_checkDue = false;
    bool m_fullCheckDue = false;
    // The search's own check has run: a processor listed later is checked at once.
    bool m_searchChecked = false;
    // Processors that answered this search and found no place in the full list; told once.
    std::set<Mac> m_refused;
    bool m_refusedTold = false;
    // Until when a discovery answer counts: of any host (a search, a question), of one address
    // (a request sent there).
    std::int64_t m_searchUntilMs = kNever;
    QHash<std::uint32_t, AskedAlone> m_askedAlone;
    // When questions to all and requests alone go: they take turns.
    AskTurns m_turns;
    // The window that runs, where its requests went through more than one link: the answers
    // from its addresses, kept for its end, how many came from each, and whether something
    // answered for more addresses than the requests reached (the windows that follow then go
    // through one link each, until no processor waits for its link).
    struct WindowAnswer {
        std::uint32_t address = 0;
        Mac mac{};
        Link link{};
    };
    bool m_windowMixed = false;
    QVector<WindowAnswer> m_windowAnswers;
    QHash<std::uint32_t, int> m_windowAnswerCount;
    bool m_windowRelayed = false;
    bool m_oneLinkAWindow = false;
    std::int64_t m_lastWatchMs = kNever / 2;
    NeighbourReader m_neighbours;
    bool m_table = false; // the system has a neighbour table to read (as last read)
    std::vector<Hold> m_holds;
    // Processors whose hold of two addresses ended before the plug-ins could hear where they
    // are: not reached until they do.
    std::set<Mac> m_announceDue;
    // When the last question to all went (a search, or a question's broadcast).
    std::uint64_t m_lastQuestionSeq = kNoSeq;
    std::uint64_t m_seq = 0;
    // The candidate addresses being looked at, and when a datagram last came from each (-1:
    // none since it was asked); the addresses found held by hosts the console does not list,
    // with when they were found so.
    QHash<std::uint32_t, std::int64_t> m_candidates;
    QHash<std::uint32_t, std::int64_t> m_reserved;
    std::map<Mac, std::int64_t> m_answeredAt; // the last announcement answered, per MAC
    ThrottledLog m_foreignAnswers;
    ThrottledLog m_unaskedAnswers;
    ThrottledLog m_refusedAnswers;
    ThrottledLog m_unansweredAnnouncements;
    ThrottledLog m_noFreeAddress;
    ThrottledLog m_silentClaims;
    ThrottledLog m_strangers;
    ThrottledLog m_foreignConfirmations;
};

#endif // COMMLINK_ADDRESSHOLDERS_H
