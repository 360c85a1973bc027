#ifndef COMMLINK_ADDRESSQUESTION_H
#define COMMLINK_ADDRESSQUESTION_H

// One question about one address: who answers there. A question goes as a discovery request
// broadcast, which every host at an address answers whatever the computer's neighbour table
// says; what answers from the address within the question's time is who is there. A pure value:
// the address rule (addressholders.h) opens it, gives it what is heard meanwhile and, when its
// time is up, resolves it against who was known at the address.
//
//  - Pending until its broadcast goes (one broadcast serves every question pending then), open
//    from then on, due once it has been open `verifyMs`.
//  - An answer: a discovery answer from the address naming a MAC.
//  - A claim: a MAC's own word that it is at the address (an announcement), given before the
//    broadcast went. A late claim was given after it went, so it may have missed the broadcast:
//    it is asked by the next question, once. A MAC whose claim the question asked gets no second
//    question for that claim, however often it announces itself.
//  - Verifying: a MAC known at the address that was heard at another; it stays known here only
//    if it answers here.
//
// Resolved, it says who is there: whoever answered, its misses forgotten; whoever was known
// there and did not answer has missed one more question, and is gone after `silentRounds` in a
// row, or at once when it was heard at another address meanwhile; a claim nobody answered for
// ends, and stands only where nobody answered and nobody known was left to contradict it.

#include <QVarLengthArray>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>

#include "kavtypes.h"

// A MAC heard at an address.
struct AddressHearing {
    using Mac = std::array<BYTE, 6>;
    Mac mac{};
    std::int64_t ms = 0;
    std::uint32_t at = 0;
    std::uint64_t seq = 0; // the order heard in, finer than the clock
    // Questions about the address it did not answer since it was last heard there.
    int missed = 0;
};
using AddressHearings = QVarLengthArray<AddressHearing, 2>;

// `mac` heard in `list` at `ms`, in order `seq`, with `missed` questions missed since: its
// hearing there refreshed, or one appended. Returns it.
AddressHearing &NoteHearing(AddressHearings &list, const AddressHearing::Mac &mac,
                            std::int64_t ms, std::uint64_t seq, int missed = 0);
// Takes `mac`'s hearing out of `list`; whether there was one.
bool DropHearing(AddressHearings &list, const AddressHearing::Mac &mac);

class AddressQuestion
{
public:
    using Mac = AddressHearing::Mac;
    using Macs = QVarLengthArray<Mac, 2>;

    static bool Has(const AddressHearings &list, const Mac &mac);
    static bool Has(const Macs &list, const Mac &mac);
    static const AddressHearing *Find(const AddressHearings &list, const Mac &mac);

    bool Asking() const { return m_state != State::None; }
    bool Pending() const { return m_state == State::Pending; }
    bool Open() const { return m_state == State::Open; }
    // Asked by the first broadcast that goes at `notBeforeMs` or later; nothing when asking.
    void Want(std::int64_t notBeforeMs = std::numeric_limits<std::int64_t>::min());
    bool Ready(std::int64_t nowMs) const { return Pending() && m_notBeforeMs <= nowMs; }
    std::int64_t NotBeforeMs() const { return m_notBeforeMs; }
    // Its broadcast went at `nowMs`: what answers within `verifyMs` is taken.
    void Went(std::int64_t nowMs, int verifyMs);
    std::int64_t WentMs() const { return m_wentMs; }
    bool Due(std::int64_t nowMs) const { return Open() && nowMs >= m_dueMs; }
    std::int64_t DueMs() const { return m_dueMs; }
    // Due at once: what it was asked to find is known already. (The next round still counts
    // from when the broadcast went.)
    void EndSoon(std::int64_t nowMs);

    // `mac` answered from the address at `nowMs`.
    void Answer(const Mac &mac, std::int64_t nowMs, std::uint64_t seq);
    // `mac` said it is at the address; before the broadcast went, or after it (`late`).
    void Claim(const Mac &mac, bool late);
    // `mac`, known here, was heard elsewhere: it must answer here to stay known here.
    void Verify(const Mac &mac);
    // A newer word of `mac` names another address: what it answered or claimed here is behind it.
    void DropWord(const Mac &mac);
    // `mac` answered at another address: what it only claimed here is behind it.
    void DropClaims(const Mac &mac);
    // `mac` gave its newest word here: what it said elsewhere, for which it was to answer here to
    // stay known here, is behind it.
    void DropVerify(const Mac &mac);
    // Every trace of `mac`.
    void Drop(const Mac &mac);

    const AddressHearings &answers() const { return m_answers; }
    const Macs &claims() const { return m_claims; }
    const Macs &lateClaims() const { return m_lateClaims; }
    const Macs &verifying() const { return m_verifying; }
    bool Answered(const Mac &mac) const { return Has(m_answers, mac); }
    bool Verifies(const Mac &mac) const { return Has(m_verifying, mac); }
    // Whether it holds anything of `mac`.
    bool Holds(const Mac &mac) const;
    // It asks nothing but whether those `known` at the address still answer there: no claim,
    // no word to verify, no answer from another, and none of them missed a question.
    bool AsksOnlyAfter(const AddressHearings &known) const;
    // Ends it unasked, with all it collected.
    void Withdraw();
    // How many of the MACs it holds `pred` picks (each counted once).
    int Count(const std::function<bool(const Mac &)> &pred) const;

    struct Resolution {
        AddressHearings there; // known at the address from now on, with their misses
        Macs gone; // known there before, and not any more
        Macs unanswered; // claimed the address, were asked, and nobody answered for them
        Macs carried; // claimed it after the broadcast went: asked by the next question
        // Someone known there missed this question and is still known there: asked again.
        bool askAgain = false;
    };
    // Ends the question. `known`: who was known at the address; `elsewhere(mac)`: the MAC
    // answered a question at another address meanwhile. The question is none afterwards.
    Resolution Resolve(const AddressHearings &known,
                       const std::function<bool(const Mac &)> &elsewhere, int silentRounds,
                       std::int64_t nowMs, std::uint64_t *seq);

private:
    enum class State { None, Pending, Open };
    State m_state = State::None;
    std::int64_t m_notBeforeMs = std::numeric_limits<std::int64_t>::min();
    std::int64_t m_wentMs = 0;
    std::int64_t m_dueMs = 0;
    AddressHearings m_answers;
    Macs m_claims;
    Macs m_lateClaims;
    Macs m_verifying;
};

#endif // COMMLINK_ADDRESSQUESTION_H
