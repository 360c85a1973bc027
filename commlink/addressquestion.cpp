#include "addressquestion.h"

#include <algorithm>

namespace {

using Mac = AddressQuestion::Mac;

void remove(AddressQuestion::Macs &list, const Mac &mac)
{
    const auto it = std::find(list.begin(), list.end(), mac);
    if (it != list.end())
        list.remove(int(it - list.begin()));
}

void add(AddressQuestion::Macs &list, const Mac &mac)
{
    if (!AddressQuestion::Has(list, mac))
        list.append(mac);
}

} // namespace

AddressHearing &NoteHearing(AddressHearings &list, const AddressHearing::Mac &mac,
                            std::int64_t ms, std::uint64_t seq, int missed)
{
    for (AddressHearing &h : list) {
        if (h.mac == mac) {
            h.ms = ms;
            h.seq = seq;
            h.missed = missed;
            return h;
        }
    }
    AddressHearing h;
    h.mac = mac;
    h.ms = ms;
    h.seq = seq;
    h.missed = missed;
    list.append(h);
    return list.last();
}

bool DropHearing(AddressHearings &list, const AddressHearing::Mac &mac)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].mac == mac) {
            list.remove(i);
            return true;
        }
    }
    return false;
}

bool AddressQuestion::Has(const AddressHearings &list, const Mac &mac)
{
    return Find(list, mac) != nullptr;
}

bool AddressQuestion::Has(const Macs &list, const Mac &mac)
{
    return std::find(list.begin(), list.end(), mac) != list.end();
}

const AddressHearing *AddressQuestion::Find(const AddressHearings &list, const Mac &mac)
{
    for (const AddressHearing &h : list) {
        if (h.mac == mac)
            return &h;
    }
    return nullptr;
}

void AddressQuestion::Want(std::int64_t notBeforeMs)
{
    if (Asking())
        return;
    m_state = State::Pending;
    m_notBeforeMs = notBeforeMs;
}

void AddressQuestion::Went(std::int64_t nowMs, int verifyMs)
{
    m_state = State::Open;
    m_wentMs = nowMs;
    m_dueMs = nowMs + verifyMs;
}

void AddressQuestion::EndSoon(std::int64_t nowMs)
{
    if (Open())
        m_dueMs = std::min(m_dueMs, nowMs);
}

void AddressQuestion::Answer(const Mac &mac, std::int64_t nowMs, std::uint64_t seq)
{
    NoteHearing(m_answers, mac, nowMs, seq);
}

void AddressQuestion::Claim(const Mac &mac, bool late)
{
    // A claim the question asks already is not made again by a later word.
    if (late && Has(m_claims, mac))
        return;
    add(late ? m_lateClaims : m_claims, mac);
}

void AddressQuestion::Verify(const Mac &mac)
{
    add(m_verifying, mac);
}

void AddressQuestion::DropWord(const Mac &mac)
{
    DropHearing(m_answers, mac);
    remove(m_claims, mac);
    remove(m_lateClaims, mac);
}

void AddressQuestion::DropClaims(const Mac &mac)
{
    remove(m_claims, mac);
    remove(m_lateClaims, mac);
}

void AddressQuestion::DropVerify(const Mac &mac)
{
    remove(m_verifying, mac);
}

void AddressQuestion::Drop(const Mac &mac)
{
    DropWord(mac);
    remove(m_verifying, mac);
}

bool AddressQuestion::Holds(const Mac &mac) const
{
    return Has(m_answers, mac) || Has(m_claims, mac) || Has(m_lateClaims, mac)
        || Has(m_verifying, mac);
}

bool AddressQuestion::AsksOnlyAfter(const AddressHearings &known) const
{
    if (!m_claims.isEmpty() || !m_lateClaims.isEmpty() || !m_verifying.isEmpty())
        return false;
    for (const AddressHearing &h : m_answers) {
        if (!Has(known, h.mac))
            return false;
    }
    return std::none_of(known.begin(), known.end(),
                        [](const AddressHearing &h) { return h.missed > 0; });
}

void AddressQuestion::Withdraw()
{
    *this = AddressQuestion();
}

int AddressQuestion::Count(const std::function<bool(const Mac &)> &pred) const
{
    Macs seen;
    const auto consider = [&](const Mac &mac) {
        if (!Has(seen, mac) && pred(mac))
            seen.append(mac);
    };
    for (const AddressHearing &h : m_answers)
        consider(h.mac);
    for (const Mac &mac : m_claims)
        consider(mac);
    for (const Mac &mac : m_lateClaims)
        consider(mac);
    return seen.size();
}

AddressQuestion::Resolution
AddressQuestion::Resolve(const AddressHearings &known,
                         const std::function<bool(const Mac &)> &elsewhere, int silentRounds,
                         std::int64_t nowMs, std::uint64_t *seq)
{
    Resolution r;
    // Who was known there: there still if it answered, or if it has not yet missed
    // `silentRounds` questions in a row; gone at once if it was heard elsewhere meanwhile.
    // Someone known there, not only heard elsewhere since: it contradicts a word nobody answered
    // for, also once it is gone for its silence.
    bool contradicted = false;
    for (const AddressHearing &k : known) {
        const bool movedAway = Has(m_verifying, k.mac) || (elsewhere && elsewhere(k.mac));
        contradicted = contradicted || !movedAway || Has(m_answers, k.mac);
    }
    for (const AddressHearing &k : known) {
        if (const AddressHearing *a = Find(m_answers, k.mac)) {
            AddressHearing h = *a;
            h.missed = 0;
            r.there.append(h);
        } else if (Has(m_verifying, k.mac) || (elsewhere && elsewhere(k.mac))) {
            r.gone.append(k.mac);
        } else if (k.missed + 1 >= silentRounds) {
            r.gone.append(k.mac);
        } else {
            AddressHearing h = k;
            ++h.missed;
            r.there.append(h);
            r.askAgain = true;
        }
    }
    // Who answered and was not known there.
    for (const AddressHearing &a : m_answers) {
        if (!Has(known, a.mac)) {
            AddressHearing h = a;
            h.missed = 0;
            r.there.append(h);
        }
    }
    // A word nobody answered for stands only where nothing answered and nobody known is left to
    // contradict it; else it ends, but one given after the broadcast went is asked once more.
    const bool wordStands = m_answers.isEmpty() && !contradicted;
    const auto word = [&](const Mac &mac, bool late) {
        // One known there and still there needs no word; one gone (heard elsewhere, or silent
        // too long) has its word here asked as anyone's.
        if (Has(m_answers, mac) || Has(r.there, mac))
            return;
        if (wordStands) {
            AddressHearing h;
            h.mac = mac;
            h.ms = nowMs;
            h.seq = ++*seq;
            r.there.append(h);
        } else if (late) {
            add(r.carried, mac);
        } else {
            add(r.unanswered, mac);
        }
    };
    for (const Mac &mac : m_claims)
        word(mac, false);
    for (const Mac &mac : m_lateClaims)
        word(mac, true);

    Withdraw();
    return r;
}
