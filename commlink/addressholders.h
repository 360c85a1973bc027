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
//  - A processor is reached at an address only while the plug-ins were told it is there, its
//    MAC alone is known there and no question about the address is under way.
//  - A MAC heard at an address where the plug-ins were told another is (a claim), or the
//    processor in use heard at another address than its own, opens a question: a discovery
//    request broadcast, which every host at an address answers whatever the computer's neighbour
//    table says. What answers there within `verifyMs` is who is there: a claim ends as soon as
//    the question does, and a newcomer whose address answered only with another MAC is not there.
//    A word given before the question went (the announcement that opened it) counts only where
//    nothing answered and nobody was known; a newer announcement of a MAC replaces its older
//    word. An address where nothing answers is asked `silentRounds` times before those known
//    there are taken to have left (and a claim with them). Questions go by broadcast at most
//    once per `askGapMs`.
//  - Two MACs known at one address (a dispute): nothing goes there for either, and the address is
//    asked again each round. The one the plug-ins were told is there keeps it (else the one
//    listed last), whatever else claims it, however often; the other is moved. One that cannot be
//    moved (its move never confirmed, no free address among the candidates) stays known there:
//    the dispute goes on and the operator is told once (SigAddressConflict naming the address,
//    the holder and the other's MAC, and that no free address was found when none was). When one
//    alone answers a round it is reached there again, and announced again (so inquired again)
//    when the dispute was told.
//  - A host that answers the protocol but is no processor of this console's (a type it does not
//    control) is asked about and known like a claimant where a processor is, never elsewhere;
//    it cannot be moved, so while it answers there it is a dispute, told once (its MAC text).
//  - One MAC known at two addresses (two hosts with one MAC): nothing goes to it; both are asked
//    each round and the operator is told once; when one alone answers it is announced there again.
//  - While an address is disputed or questioned nothing is sent to it alone (no candidate check,
//    no answer to an announcement, no frame), so the console's own traffic never has the
//    computer resolve that address to a claimant.
//  - A new address is one nothing answers at: each candidate is asked alone and looked at
//    `candidateMs` later (a datagram from there, or the neighbour table, says a host holds it);
//    at most `candidatesPerMove` per move. A processor the console must move off an address it
//    cannot keep (the console's own, the subnet's network or broadcast address, another subnet)
//    and cannot is listed at no address.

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

#include "addressrules.h"
#include "commlinklog.h"
#include "devicelist.h"
#include "kavtypes.h"
#include "wirebytes.h"

class AddressHolders
{
public:
    using Mac = std::array<BYTE, 6>;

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
            Alive // `mac` answered the console at `ip`, where the plug-ins know it

        } kind
            = Announce;
        QString ip;
        // Announce, Unheard: where the plug-ins knew the processor before (empty: at none, or they
        // were not told of it). Conflict: what else answers: the second address of one MAC, the
        // MAC text of another host that answers at `ip` too, or empty when no free address was
        // found for `mac`, which answers at `ip` beside another host.
        QString previous;
        QString other;
        Mac mac{};
        quint32 machineType = 0;
        quint32 machineId = 0;
        Wire::Params params{}; // AddressCommand: the 0x8100 parameter block
    };
    using Actions = QVector<Action>;
    // Whether a host is known to hold `address` (the computer's neighbour table).
    using HostHolds = std::function<bool(std::uint32_t address)>;

    AddressHolders(DeviceList::NetmaskLookup netmask, AddressTiming timing);

    // A new search from `localIp` (empty: no address bound): the list, what was heard and asked
    // are forgotten. What the plug-ins were told stays (they keep their records): a processor
    // found again is told again.
    void Clear(const QString &localIp);
    // The search's broadcast went: whatever answers within `answerMs` is taken.
    void Searched(std::int64_t nowMs);

    // A discovery answer (0x8080) or an announcement (0x8081) over UDP from `source`.
    Actions TakeAnswer(const BYTE *params, WORD command, std::uint32_t source, std::int64_t nowMs);
    // An address answer (0x8100): confirms a move to the address it names.
    Actions TakeAddressAnswer(const BYTE *params, std::int64_t nowMs);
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
    // Anything at all from `source`: a candidate address is held by whatever answers there.
    void DatagramFrom(std::uint32_t source, std::int64_t nowMs);
    // The address check: sorts, moves who must move, announces the settled.
    Actions Check(std::int64_t nowMs);
    // What is due by now: questions' broadcasts and ends, candidates looked at, address
    // commands again, moves given up. `hostHolds` reads the neighbour table.
    Actions Tick(std::int64_t nowMs, const HostHolds &hostHolds);
    // Milliseconds until Tick has something to do (0: now); -1 when nothing is under way.
    std::int64_t NextDueInMs(std::int64_t nowMs) const;

    // Where `mac`'s frames may go now; false: nowhere.
    bool RouteOf(const Mac &mac, std::uint32_t *address) const;
    // Every processor that may be reached now, and where; changes bump RoutesVersion.
    const std::map<Mac, std::uint32_t> &Routes() const { return m_routes; }
    quint64 RoutesVersion() const { return m_routesVersion; }
    // More than one host answers at `address`, or a question about it is under way: what comes
    // from there is nobody's, and nothing goes there alone.
    bool Contested(std::uint32_t address) const;
    // Every such address now; changes bump RoutesVersion too.
    const std::set<std::uint32_t> &ContestedAddresses() const { return m_contested; }
    // The processor the plug-ins were told is at `address`.
    bool ToldAt(std::uint32_t address, Mac *mac) const;
    // Where the plug-ins were told `mac` is; false: at no address (or never told).
    bool ToldAddress(const Mac &mac, std::uint32_t *address) const;

    const DeviceList &devices() const { return m_list; }
    const AddressTiming &timing() const { return m_timing; }
    QString LocalIp() const { return m_localText; }

private:
    struct Hearing {
        Mac mac{};
        std::int64_t ms = 0;
        std::uint32_t at = 0;
        std::uint64_t seq = 0; // the order heard in, finer than the clock
    };
    static constexpr std::uint64_t kNoSeq = std::numeric_limits<std::uint64_t>::max();
    using Hearings = QVarLengthArray<Hearing, 2>;
    static constexpr std::int64_t kNoQuestion = std::numeric_limits<std::int64_t>::min();
    static constexpr std::int64_t kAskPending = kNoQuestion + 1;
    // What the console knows of one address.
    struct Place {
        Hearings known; // the MACs known there
        Hearings answers; // heard there since the question's broadcast went
        QVarLengthArray<Mac, 2> claims; // named it before the question went
        // Announced it after the question went (it may have missed the broadcast): asked again
        // next round.
        QVarLengthArray<Mac, 2> lateClaims;
        // In use here, heard elsewhere: each must answer this question to stay known here.
        QVarLengthArray<Mac, 2> verifying;
        std::int64_t askedMs = kNoQuestion; // the question's broadcast; kAskPending: not yet gone
        std::int64_t askNotBeforeMs = std::numeric_limits<std::int64_t>::min(); // while pending
        std::int64_t roundMs = 0; // when the last broadcast for it went
        int silentRounds = 0;
        bool disputeTold = false;
        bool Asking() const { return askedMs != kNoQuestion; }
        bool Open() const { return askedMs != kNoQuestion && askedMs != kAskPending; }
        bool Empty() const
        {
            return known.isEmpty() && answers.isEmpty() && claims.isEmpty() && lateClaims.isEmpty()
                && verifying.isEmpty() && !Asking() && !disputeTold;
        }
    };

    // Hosts that are no processor of this console's kept at one address at most: enough for a
    // dispute, not a store for whatever a host invents.
    static constexpr int kMaxStrangersAt = 4;

    bool Asked(std::uint32_t source, std::int64_t nowMs) const;
    // A discovery answer or announcement of a type the console does not control.
    void TakeForeignAnswer(const BYTE *params, WORD command, std::uint32_t source,
                           std::int64_t nowMs, Actions *out);
    // `rec` was heard at `a` (an announcement when `announcement`). Returns whether it took the
    // address its move planned.
    bool Hear(MachineRecord &rec, std::uint32_t a, bool announcement, std::int64_t nowMs);
    // `mac` answered the question under way at `a`; `mac` named `a` before it went.
    void Answer(Place &p, std::uint32_t a, const Mac &mac, std::int64_t nowMs);
    void Claim(Place &p, std::uint32_t a, const Mac &mac, bool late = false);
    // A newer announcement of `mac` at `a` replaces what it answered and claimed elsewhere.
    void DropWordElsewhere(const Mac &mac, std::uint32_t a);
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
    // `rec` is known at `a` too.
    void Attach(MachineRecord &rec, std::uint32_t a, std::int64_t nowMs, std::uint64_t seq = 0);
    // `rec` is no longer known where it was, but at `keep` and where a question under way may
    // find it too.
    void ForgetElsewhere(MachineRecord &rec, std::initializer_list<std::uint32_t> keep,
                         std::uint64_t heardAfter = kNoSeq);
    // `mac` is no longer known at `a`.
    void Forget(const Mac &mac, std::uint32_t a);
    void DisputeEnds(Place &p);
    // Removes every trace of `mac` from the addresses (a record that gave way).
    void Purge(const Mac &mac);
    // Asks who answers at `a` by the next broadcast that goes at `notBeforeMs` or later.
    void OpenQuestion(std::uint32_t a,
                      std::int64_t notBeforeMs = std::numeric_limits<std::int64_t>::min());
    // The broadcast of the questions opened, when one may go.
    void SendQuestions(std::int64_t nowMs, Actions *out);
    // Ends the questions whose time is up: who answered is who is there. Whether any ended.
    bool ResolveDue(std::int64_t nowMs);
    // Whether where `rec` is waits on a question.
    bool UnderQuestion(const MachineRecord &rec) const;
    // The address check over every record (`full`), or over those the last check has seen.
    Actions Reconcile(std::int64_t nowMs, bool full);
    // That check now, or at the end of the batch under way.
    void CheckSoon(bool full, std::int64_t nowMs, Actions *out);
    // Ends the questions due, sends those opened, works out the routes (not within a batch).
    void Settle(std::int64_t nowMs, Actions *out);
    void AnswerAnnouncement(const MachineRecord &rec, std::uint32_t a, std::int64_t nowMs,
                            Actions *out);
    Action AskTo(std::uint32_t a, std::int64_t nowMs);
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
    Action AddressCommandFor(MachineRecord &rec, std::int64_t nowMs);
    // The octets no processor may be moved to now.
    QVarLengthArray<bool, 256> UsedOctets() const;
    void UpdateRoutes();
    bool HeardLately(const MachineRecord &rec, std::int64_t nowMs) const;
    Place *PlaceAt(std::uint32_t a);
    const Place *PlaceAt(std::uint32_t a) const;
    void DropIfEmpty(std::uint32_t a);

    AddressTiming m_timing;
    DeviceList m_list;
    std::uint32_t m_local = 0;
    bool m_haveLocal = false;
    QString m_localText;
    std::map<std::uint32_t, Place> m_places;
    // What the plug-ins were told: the processor at each address, and the address of each.
    std::map<std::uint32_t, Mac> m_told;
    std::map<Mac, std::uint32_t> m_toldAddress;
    std::map<Mac, std::uint32_t> m_routes;
    std::map<std::uint32_t, Mac> m_routeAt;
    std::set<std::uint32_t> m_contested;
    quint64 m_routesVersion = 0;
    // The MACs that answered or claimed an address whose question is under way, and where.
    std::map<Mac, std::uint32_t> m_pendingAt;
    // A question to all wanted without an address (a processor that joins a full list).
    bool m_askAllWanted = false;
    int m_batchDepth = 0;
    bool m_checkDue = false;
    bool m_fullCheckDue = false;
    // Until when a discovery answer counts: of any host (a search, a question), of one address
    // (a request sent there).
    std::int64_t m_searchUntilMs = std::numeric_limits<std::int64_t>::min();
    QHash<std::uint32_t, std::int64_t> m_askedUntil;
    std::int64_t m_lastAskAllMs = std::numeric_limits<std::int64_t>::min() / 2;
    // When the last question to all went (a search, or a question's broadcast).
    std::uint64_t m_lastQuestionSeq = kNoSeq;
    std::uint64_t m_seq = 0;
    // The candidate addresses being looked at, and when a datagram last came from each (-1:
    // none since it was asked); the addresses found held by hosts the console does not list.
    QHash<std::uint32_t, std::int64_t> m_candidates;
    QSet<std::uint32_t> m_reserved;
    std::map<Mac, std::int64_t> m_answeredAt; // the last announcement answered, per MAC
    ThrottledLog m_foreignAnswers;
    ThrottledLog m_unaskedAnswers;
    ThrottledLog m_refusedAnswers;
    ThrottledLog m_unansweredAnnouncements;
    ThrottledLog m_noFreeAddress;
};

#endif // COMMLINK_ADDRESSHOLDERS_H
