#include "addressholders.h"

#include <algorithm>
#include <cstring>

#include "ipv4.h"
#include "mactext.h"

namespace {

constexpr WORD kAnnounceCommand = 0x8081;

using Mac = AddressHolders::Mac;

int octetOf(std::uint32_t a)
{
    return int(a & 0xFFu);
}

template <class List>
bool hasMac(const List &list, const Mac &mac)
{
    for (const auto &e : list) {
        if (e.mac == mac)
            return true;
    }
    return false;
}

bool hasMac(const QVarLengthArray<Mac, 2> &list, const Mac &mac)
{
    return std::find(list.begin(), list.end(), mac) != list.end();
}

template <class List>
bool dropMac(List &list, const Mac &mac)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].mac == mac) {
            list.remove(i);
            return true;
        }
    }
    return false;
}

bool dropMac(QVarLengthArray<Mac, 2> &list, const Mac &mac)
{
    const auto it = std::find(list.begin(), list.end(), mac);
    if (it == list.end())
        return false;
    list.remove(int(it - list.begin()));
    return true;
}

// The value kept under `key`, into `out` when given; false when there is none.
template <class Map, class Value>
bool lookUp(const Map &map, const typename Map::key_type &key, Value *out)
{
    const auto it = map.find(key);
    if (it == map.end())
        return false;
    if (out)
        *out = it->second;
    return true;
}

QString text(std::uint32_t a)
{
    return Ipv4::Format(a);
}

QString macText(const Mac &mac)
{
    return MacText(mac.data());
}

// What the operator is told of a conflict at `at` (see `Action::Conflict`).
AddressHolders::Action conflictAt(std::uint32_t at, const Mac &mac, const QString &other = {})
{
    AddressHolders::Action c;
    c.kind = AddressHolders::Action::Conflict;
    c.ip = text(at);
    c.mac = mac;
    c.other = other;
    return c;
}

} // namespace

AddressHolders::AddressHolders(DeviceList::NetmaskLookup netmask, AddressTiming timing)
    : m_timing(timing), m_list(std::move(netmask))
{
    m_timing.maxSends = std::max(1, m_timing.maxSends);
    m_timing.silentRounds = std::max(1, m_timing.silentRounds);
    m_timing.candidatesPerMove = std::max(1, m_timing.candidatesPerMove);
}

void AddressHolders::Clear(const QString &localIp)
{
    m_list.Clear();
    m_places.clear();
    m_pendingAt.clear();
    m_askAllWanted = false;
    m_searchUntilMs = std::numeric_limits<std::int64_t>::min();
    m_askedUntil.clear();
    m_lastAskAllMs = std::numeric_limits<std::int64_t>::min() / 2;
    m_lastQuestionSeq = kNoSeq;
    m_candidates.clear();
    m_reserved.clear();
    m_answeredAt.clear();
    m_haveLocal = Ipv4::Parse(localIp, &m_local);
    m_localText = m_haveLocal ? localIp : QString();
    UpdateRoutes();
}

void AddressHolders::Searched(std::int64_t nowMs)
{
    m_searchUntilMs = nowMs + m_timing.answerMs;
    m_lastQuestionSeq = m_seq;
}

bool AddressHolders::Asked(std::uint32_t source, std::int64_t nowMs) const
{
    if (nowMs < m_searchUntilMs)
        return true;
    const auto it = m_askedUntil.constFind(source);
    return it != m_askedUntil.constEnd() && nowMs < *it;
}

AddressHolders::Place *AddressHolders::PlaceAt(std::uint32_t a)
{
    const auto it = m_places.find(a);
    return it == m_places.end() ? nullptr : &it->second;
}

const AddressHolders::Place *AddressHolders::PlaceAt(std::uint32_t a) const
{
    const auto it = m_places.find(a);
    return it == m_places.end() ? nullptr : &it->second;
}

void AddressHolders::DropIfEmpty(std::uint32_t a)
{
    const auto it = m_places.find(a);
    if (it != m_places.end() && it->second.Empty())
        m_places.erase(it);
}

bool AddressHolders::Contested(std::uint32_t address) const
{
    const Place *p = PlaceAt(address);
    return p && (p->known.size() > 1 || p->Asking());
}

bool AddressHolders::ToldAt(std::uint32_t address, Mac *mac) const
{
    return lookUp(m_told, address, mac);
}

bool AddressHolders::ToldAddress(const Mac &mac, std::uint32_t *address) const
{
    return lookUp(m_toldAddress, mac, address);
}

bool AddressHolders::RouteOf(const Mac &mac, std::uint32_t *address) const
{
    return lookUp(m_routes, mac, address);
}

bool AddressHolders::HeardLately(const MachineRecord &rec, std::int64_t nowMs) const
{
    if (rec.heardMs < 0)
        return false;
    // Time its frames were held for another host's claim does not count against it.
    return nowMs - rec.heardMs < m_timing.onlineMs || (rec.at != 0 && Contested(rec.at));
}

// ---------------------------------------------------------------------------------------------
// What the wire said.

AddressHolders::Actions AddressHolders::TakeAnswer(const BYTE *params, WORD command,
                                                   std::uint32_t source, std::int64_t nowMs)
{
    Actions out;
    MachineRecord r;
    if (!DeviceList::MakeRecord(params, command, QString(), &r)) {
        // Not a processor of this console's, but a host that answers the protocol at an address
        // is there all the same.
        if (params[9] != 0)
            TakeForeignAnswer(params, command, source, nowMs, &out);
        return out;
    }
    const bool announcement = command == kAnnounceCommand;
    std::uint32_t named = 0;
    Ipv4::Parse(r.ip, &named);
    const bool inSubnet = m_haveLocal && (named >> 8) == (m_local >> 8);
    // Anyone on the wire can send anything. An announcement counts only from the address it
    // names; a discovery answer only as the answer to a request the console sent, and, naming an
    // address in the console's subnet, only from there. (One naming another subnet, where its
    // sender cannot be reached, is listed at the console's own address, which the check
    // replaces.)
    if (announcement && named != source) {
        m_foreignAnswers.Write(
            nowMs,
            QStringLiteral("announcement from %1 naming %2 ignored").arg(text(source), r.ip));
        return out;
    }
    if (!announcement) {
        if (!Asked(source, nowMs)) {
            m_unaskedAnswers.Write(
                nowMs,
                QStringLiteral("discovery answer from %1 ignored: nothing asked it")
                    .arg(text(source)));
            return out;
        }
        if (inSubnet && named != source) {
            m_foreignAnswers.Write(nowMs,
                                   QStringLiteral("discovery answer from %1 naming %2 ignored")
                                       .arg(text(source), r.ip));
            return out;
        }
    }
    if (!m_haveLocal || named == Ipv4::kBroadcast)
        return out;
    const std::uint32_t at = inSubnet ? named : m_local;
    if (!inSubnet)
        r.ip = m_localText;
    bool added = false;
    bool evicted = false;
    Mac gone{};
    MachineRecord *rec = m_list.Take(r, !announcement, &added, &gone, &evicted);
    if (evicted) {
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("processor %1 gives way in the full list to %2: it never answered")
                   .arg(macText(gone), macText(r.macAddr));
        Purge(gone);
        if (ToldAddress(gone, nullptr))
            TellNowhere(gone, &out);
        rec = m_list.Find(r.macAddr);
    }
    if (!rec) {
        m_refusedAnswers.Write(
            nowMs,
            QStringLiteral("processor %1 at %2 not listed: %3 are listed already")
                .arg(macText(r.macAddr), text(named))
                .arg(DeviceList::kMaxProcessors));
        // A processor that joins now answers a question to all, and its answer finds room; at an
        // address the plug-ins know a processor at, another host is heard: that one is asked.
        if (announcement && ToldAt(named, nullptr))
            OpenQuestion(named);
        else if (announcement)
            m_askAllWanted = true;
        SendQuestions(nowMs, &out);
        return out;
    }
    if (!announcement)
        rec->answered = true;
    const Mac mac = rec->macAddr;
    const bool took = Hear(*rec, at, announcement, nowMs);
    rec = m_list.Find(mac);
    if (!announcement && rec && rec->heardAt(text(at))) {
        // The processor the plug-ins know there answered the console there: a sign of life, also
        // while its frames wait for a question about its address.
        Action alive = AnnouncementOf(*rec, Action::Alive);
        out << alive;
    }
    if (announcement) {
        rec = m_list.Find(mac);
        // Its own word on where it is: announced again there by the check.
        if (rec && rec->announced && !rec->unheard && rec->ip == text(at))
            rec->reannounce = true;
        if (rec)
            AnswerAnnouncement(*rec, named, nowMs, &out);
        CheckSoon(true, nowMs, &out);
    } else if (took) {
        CheckSoon(false, nowMs, &out);
    }
    Settle(nowMs, &out);
    return out;
}

void AddressHolders::TakeForeignAnswer(const BYTE *params, WORD command, std::uint32_t source,
                                       std::int64_t nowMs, Actions *out)
{
    const bool announcement = command == kAnnounceCommand;
    std::uint32_t named = 0;
    for (int i = 0; i < 4; ++i)
        named = (named << 8) | params[9 + i];
    // The same word as a processor's: from the address it names, and a discovery answer only to
    // a request the console sent; an address in the console's subnet only.
    if (named != source || (!announcement && !Asked(source, nowMs)) || !m_haveLocal
        || (named >> 8) != (m_local >> 8) || !AddressRules::CanKeep(named, m_local))
        return;
    Mac mac{};
    std::memcpy(mac.data(), params + 3, mac.size());
    if (m_list.Find(mac))
        return; // a processor's MAC: what it says of itself as a processor counts, not this
    // Heard elsewhere: no longer known where nothing is asked about it.
    QVector<std::uint32_t> left;
    for (const auto &entry : m_places) {
        if (entry.first != named && !entry.second.Asking() && hasMac(entry.second.known, mac))
            left << entry.first;
    }
    for (const std::uint32_t a : qAsConst(left))
        Forget(mac, a);
    if (!left.isEmpty())
        CheckSoon(true, nowMs, out); // a dispute it was in may have ended
    if (announcement)
        DropWordElsewhere(mac, named);
    // Only where it matters: where a processor is known or asked about. Elsewhere the check of a
    // candidate address finds it.
    Place *where = PlaceAt(named);
    if (!where || (where->known.isEmpty() && !where->Asking())) {
        Settle(nowMs, out);
        return;
    }
    Place &p = *where;
    int strangers = 0;
    for (const Hearing &h : p.known)
        strangers += m_list.Find(h.mac) ? 0 : 1;
    if (!hasMac(p.known, mac) && !hasMac(p.answers, mac) && strangers >= kMaxStrangersAt) {
        m_foreignAnswers.Write(nowMs, QStringLiteral("host %1 at %2 not taken: %3 others are")
                                          .arg(macText(mac), text(named))
                                          .arg(kMaxStrangersAt));
        return;
    }
    if (p.Open()) {
        if (announcement)
            Claim(p, named, mac, true);
        else
            Answer(p, named, mac, nowMs);
    } else if (hasMac(p.known, mac)) {
        for (Hearing &h : p.known) {
            if (h.mac == mac) {
                h.ms = nowMs;
                h.seq = ++m_seq;
            }
        }
    } else {
        if (p.askedMs != kAskPending) {
            qCDebug(lcCommLink).noquote()
                << QStringLiteral("host %1, no processor of this console's, %2 at %3; asking who "
                                  "answers there")
                       .arg(macText(mac),
                            announcement ? QStringLiteral("announced") : QStringLiteral("answered"),
                            text(named));
        }
        OpenQuestion(named);
        Claim(p, named, mac);
    }
    Settle(nowMs, out);
}

void AddressHolders::CheckSoon(bool full, std::int64_t nowMs, Actions *out)
{
    // Within a datagram the check runs once, when the whole of it was taken in (EndBatch).
    if (m_batchDepth > 0) {
        m_checkDue = true;
        m_fullCheckDue = m_fullCheckDue || full;
        return;
    }
    *out << Reconcile(nowMs, full);
}

void AddressHolders::Settle(std::int64_t nowMs, Actions *out)
{
    if (m_batchDepth > 0)
        return;
    if (ResolveDue(nowMs))
        *out << Reconcile(nowMs, false);
    SendQuestions(nowMs, out);
    UpdateRoutes();
}

void AddressHolders::BeginBatch()
{
    ++m_batchDepth;
}

AddressHolders::Actions AddressHolders::EndBatch(std::int64_t nowMs)
{
    Actions out;
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return out;
    if (m_checkDue) {
        const bool full = m_fullCheckDue;
        m_checkDue = m_fullCheckDue = false;
        out << Reconcile(nowMs, full);
    }
    Settle(nowMs, &out);
    return out;
}

AddressHolders::Actions AddressHolders::TakeAddressAnswer(const BYTE *params, std::int64_t nowMs)
{
    Actions out;
    quint32 type = 0, id = 0;
    if (!DeviceList::ParseMachineType(params, &type, &id))
        return out;
    Mac mac;
    std::memcpy(mac.data(), params + 3, 6);
    const std::uint32_t t = std::uint32_t(params[9]) << 24 | std::uint32_t(params[10]) << 16
        | std::uint32_t(params[11]) << 8 | std::uint32_t(params[12]);
    MachineRecord *rec = m_list.Find(mac);
    // Another address than the one it was given: the move stays planned and its command goes
    // again.
    if (!rec
        || (rec->move.state != Move::State::Commanded && rec->move.state != Move::State::GivenUp)
        || rec->move.to != t)
        return out;
    rec->answered = true;
    if (Hear(*rec, t, false, nowMs))
        CheckSoon(false, nowMs, &out);
    Settle(nowMs, &out);
    return out;
}

AddressHolders::Actions AddressHolders::TakeUsbAnswer(const BYTE *params, WORD command)
{
    Actions out;
    MachineRecord r;
    if (!DeviceList::MakeRecord(params, command, QStringLiteral("USB"), &r)
        || !m_list.AddUsbMachine(r))
        return out;
    // The plug-ins hear again of every USB processor. A USB answer says nothing of a processor on
    // the network: telling one again would put a silent one's row back on line.
    for (const MachineRecord &p : m_list.records()) {
        if (p.isUsb())
            out << AnnouncementOf(p, Action::Announce);
    }
    return out;
}

void AddressHolders::Heard(std::uint32_t source, std::int64_t nowMs)
{
    const auto it = m_routeAt.find(source);
    if (it == m_routeAt.end())
        return;
    if (MachineRecord *rec = m_list.Find(it->second)) {
        rec->heardMs = nowMs;
        rec->answered = true;
    }
}

void AddressHolders::DatagramFrom(std::uint32_t source, std::int64_t nowMs)
{
    if (m_candidates.isEmpty())
        return;
    const auto it = m_candidates.find(source);
    if (it != m_candidates.end())
        *it = nowMs;
}

bool AddressHolders::InUseElsewhere(const MachineRecord &rec, std::uint32_t a,
                                    std::int64_t nowMs) const
{
    std::uint32_t told = 0;
    return rec.at != 0 && rec.at != a && rec.announced && !rec.unheard
        && ToldAddress(rec.macAddr, &told) && told == rec.at && HeardLately(rec, nowMs);
}

void AddressHolders::DropWordElsewhere(const Mac &mac, std::uint32_t a)
{
    // Its newest word: what it answered or claimed elsewhere before is behind it.
    for (auto &entry : m_places) {
        if (entry.first == a)
            continue;
        dropMac(entry.second.answers, mac);
        dropMac(entry.second.claims, mac);
        dropMac(entry.second.lateClaims, mac);
    }
    const auto pending = m_pendingAt.find(mac);
    if (pending != m_pendingAt.end() && pending->second != a)
        m_pendingAt.erase(pending);
}

bool AddressHolders::Hear(MachineRecord &rec, std::uint32_t a, bool announcement,
                          std::int64_t nowMs)
{
    const Mac mac = rec.macAddr;
    Move &move = rec.move;
    bool took = false;
    if (move.state != Move::State::None) {
        if ((move.state == Move::State::Commanded || move.state == Move::State::GivenUp)
            && a == move.to) {
            // It took the address it was given (a confirmation of a move given up may come late).
            qCDebug(lcCommLink).noquote()
                << QStringLiteral("processor %1 took %2").arg(macText(mac), text(a));
            const std::uint32_t from = move.from;
            rec.move.Clear();
            rec.answered = true;
            took = true;
            // Its newest word: what it answered where it was is behind it.
            DropWordElsewhere(mac, a);
            if (from != a && from != 0)
                Forget(mac, from);
        } else if (move.Moving() && a == move.from) {
            // An answer sent before it took the command in: the plan holds, and it is still there.
            Place *p = PlaceAt(a);
            if (p && p->Open())
                Answer(*p, a, mac, nowMs);
            if (p && hasMac(p->known, mac)) {
                for (auto &h : p->known) {
                    if (h.mac == mac) {
                        h.ms = nowMs;
                        h.seq = ++m_seq;
                    }
                }
                rec.heardMs = nowMs;
            }
            return false;
        } else if (!(move.state == Move::State::GivenUp && a == move.from)) {
            // Somewhere else altogether (set by hand, restarted): the plan no longer holds, and one
            // given up may be moved again.
            if (move.state == Move::State::Checking)
                m_candidates.remove(move.to);
            rec.move.Clear();
        }
    }
    if (announcement)
        DropWordElsewhere(mac, a);
    Place &p = m_places[a];
    if (p.Open()) {
        // A question about the address is under way: what answers it counts when it ends. An
        // announcement answers nothing (a host that only announces is not taken for one that
        // answers); it is the announcer's word, asked again next round.
        if (announcement)
            Claim(p, a, mac, true);
        else
            Answer(p, a, mac, nowMs);
        VerifyElsewhere(rec, a, nowMs);
        return took;
    }
    if (p.askedMs == kAskPending) {
        // Before the question goes: one known there is heard there again; another's word waits
        // on the question.
        if (hasMac(p.known, mac)) {
            Know(rec, a, nowMs);
        } else {
            Claim(p, a, mac);
            VerifyElsewhere(rec, a, nowMs);
        }
        return took;
    }
    const bool here = hasMac(p.known, mac);
    Mac holder{};
    // A claim: another is known there whom the plug-ins were told of, or (an announcement)
    // whom anyone answered for before; answers to one search that meet at one address are a
    // clash the check settles.
    const bool toldThere = ToldAt(a, &holder) && holder != mac && hasMac(p.known, holder);
    const bool claim = !here && (toldThere || (announcement && !p.known.isEmpty()));
    if (!toldThere && !p.known.isEmpty())
        holder = p.known[0].mac;
    const bool verify = !here && InUseElsewhere(rec, a, nowMs);
    if (claim || verify) {
        // Another is known where the plug-ins were told it is, or the processor in use is heard
        // at another address: the address is asked who is there.
        const QString how = announcement ? QStringLiteral("announced") : QStringLiteral("answered");
        if (claim) {
            qCDebug(lcCommLink).noquote()
                << QStringLiteral("processor %1 %2 at %3: %4 is there; asking who answers there")
                       .arg(macText(mac), how, text(a), macText(holder));
        } else {
            qCDebug(lcCommLink).noquote()
                << QStringLiteral("processor %1 on line at %2 %3 at %4: asking both")
                       .arg(macText(mac), text(rec.at), how, text(a));
        }
        OpenQuestion(a);
        Claim(p, a, mac);
        VerifyElsewhere(rec, a, nowMs);
        return took;
    }
    // Answered the same question at another address as well: two hosts answer for one MAC.
    Know(rec, a, nowMs, !announcement && !took ? m_lastQuestionSeq : kNoSeq);
    return took;
}

void AddressHolders::Answer(Place &p, std::uint32_t a, const Mac &mac, std::int64_t nowMs)
{
    bool found = false;
    for (auto &h : p.answers) {
        if (h.mac == mac) {
            h.ms = nowMs;
            h.seq = ++m_seq;
            found = true;
        }
    }
    if (!found)
        p.answers.append(Hearing{mac, nowMs, 0, ++m_seq});
    if (!hasMac(p.known, mac))
        m_pendingAt[mac] = a;
    // The processor the plug-ins know there and another host both answered: a dispute, known
    // now. The question ends at once, so the other is moved without waiting out the round.
    Mac holder{};
    if (p.answers.size() > 1 && ToldAt(a, &holder) && hasMac(p.answers, holder))
        p.askedMs = std::min(p.askedMs, nowMs - m_timing.verifyMs);
}

void AddressHolders::Claim(Place &p, std::uint32_t a, const Mac &mac, bool late)
{
    auto &claims = late ? p.lateClaims : p.claims;
    if (!hasMac(claims, mac))
        claims.append(mac);
    m_pendingAt[mac] = a;
}

void AddressHolders::VerifyElsewhere(MachineRecord &rec, std::uint32_t a, std::int64_t nowMs)
{
    // The processor in use where it was told to be is asked there too: two hosts may answer for
    // one MAC, and it does not leave its address on another's word.
    if (!InUseElsewhere(rec, a, nowMs))
        return;
    Place &old = m_places[rec.at];
    if (!hasMac(old.verifying, rec.macAddr))
        old.verifying.append(rec.macAddr);
    OpenQuestion(rec.at);
}

void AddressHolders::Know(MachineRecord &rec, std::uint32_t a, std::int64_t nowMs,
                          std::uint64_t heardAfter)
{
    ForgetElsewhere(rec, {a}, heardAfter);
    Attach(rec, a, nowMs);
}

void AddressHolders::ForgetElsewhere(MachineRecord &rec, std::initializer_list<std::uint32_t> keep,
                                     std::uint64_t heardAfter)
{
    // Known elsewhere no more, but where a question under way may find it too, or where it
    // answered the same question.
    const Mac mac = rec.macAddr;
    for (const std::uint32_t other : {rec.at, rec.alsoAt}) {
        if (other == 0 || std::find(keep.begin(), keep.end(), other) != keep.end())
            continue;
        const Place *q = PlaceAt(other);
        bool answeredThere = false;
        for (const Hearing &h : q ? q->known : Hearings())
            answeredThere = answeredThere
                || (h.mac == mac && heardAfter != kNoSeq && h.seq > heardAfter);
        if (!(q && q->Asking() && (hasMac(q->answers, mac) || hasMac(q->verifying, mac)))
            && !answeredThere)
            Forget(mac, other);
    }
}

void AddressHolders::Attach(MachineRecord &rec, std::uint32_t a, std::int64_t nowMs,
                            std::uint64_t seq)
{
    const Mac mac = rec.macAddr;
    Place &p = m_places[a];
    if (seq == 0)
        seq = ++m_seq;
    bool found = false;
    for (auto &h : p.known) {
        if (h.mac == mac) {
            h.ms = nowMs;
            h.seq = seq;
            found = true;
        }
    }
    if (!found)
        p.known.append(Hearing{mac, nowMs, 0, seq});
    rec.heardMs = nowMs;
    if (rec.at != a && rec.alsoAt != a) {
        // Two addresses at once only where a processor could be at both: an address it cannot
        // keep (the console's own, the subnet's, another subnet) gives way to the latest word.
        const bool keepable = AddressRules::CanKeep(a, m_local);
        if (rec.alsoAt != 0)
            Forget(mac, rec.alsoAt);
        if (rec.at != 0 && (!keepable || !AddressRules::CanKeep(rec.at, m_local)))
            Forget(mac, rec.at);
        if (rec.at == 0)
            rec.at = a;
        else
            rec.alsoAt = a;
    }
    if (!rec.announced)
        rec.ip = text(a);
}

void AddressHolders::Forget(const Mac &mac, std::uint32_t a)
{
    if (Place *p = PlaceAt(a)) {
        dropMac(p->known, mac);
        dropMac(p->answers, mac);
        if (p->known.size() <= 1) {
            DisputeEnds(*p);
            // A round asked only for the dispute has nothing left to ask: the one left there is
            // reached again at once.
            bool others = !p->claims.isEmpty() || !p->lateClaims.isEmpty()
                || !p->verifying.isEmpty();
            for (const Hearing &h : p->answers)
                others = others || !hasMac(p->known, h.mac);
            if (p->Asking() && !others) {
                p->answers.clear();
                p->askedMs = kNoQuestion;
                p->silentRounds = 0;
            }
        }
        DropIfEmpty(a);
    }
    MachineRecord *rec = m_list.Find(mac);
    if (!rec)
        return;
    if (rec->at == a) {
        rec->at = rec->alsoAt;
        rec->alsoAt = 0;
    } else if (rec->alsoAt == a) {
        rec->alsoAt = 0;
    } else {
        return;
    }
    if (rec->alsoAt == 0 && rec->conflictTold) {
        // Answered at one address alone again: announced there again, so inquired again.
        rec->conflictTold = false;
        rec->reannounce = true;
    }
}

void AddressHolders::DisputeEnds(Place &p)
{
    if (!p.disputeTold)
        return;
    p.disputeTold = false;
    if (p.known.size() == 1) {
        if (MachineRecord *rec = m_list.Find(p.known[0].mac))
            rec->reannounce = true;
    }
}

void AddressHolders::Purge(const Mac &mac)
{
    QVector<std::uint32_t> emptied;
    for (auto &entry : m_places) {
        Place &p = entry.second;
        dropMac(p.known, mac);
        dropMac(p.answers, mac);
        dropMac(p.claims, mac);
        dropMac(p.lateClaims, mac);
        dropMac(p.verifying, mac);
        if (p.known.size() <= 1)
            DisputeEnds(p);
        if (p.Empty())
            emptied << entry.first;
    }
    for (std::uint32_t a : qAsConst(emptied))
        m_places.erase(a);
    m_pendingAt.erase(mac);
    m_answeredAt.erase(mac);
}

void AddressHolders::OpenQuestion(std::uint32_t a, std::int64_t notBeforeMs)
{
    Place &p = m_places[a];
    if (p.Asking())
        return;
    p.askedMs = kAskPending;
    p.askNotBeforeMs = notBeforeMs;
}

void AddressHolders::SendQuestions(std::int64_t nowMs, Actions *out)
{
    if (nowMs - m_lastAskAllMs < m_timing.askGapMs)
        return;
    bool due = m_askAllWanted;
    for (const auto &entry : m_places)
        due = due || (entry.second.askedMs == kAskPending && entry.second.askNotBeforeMs <= nowMs);
    if (!due)
        return;
    for (auto &entry : m_places) {
        Place &p = entry.second;
        if (p.askedMs == kAskPending && p.askNotBeforeMs <= nowMs) {
            p.askedMs = nowMs;
            p.roundMs = nowMs;
        }
    }
    m_askAllWanted = false;
    m_lastAskAllMs = nowMs;
    m_lastQuestionSeq = m_seq;
    // Every host may answer it: what answers within the answer time is taken, as after a search.
    m_searchUntilMs = std::max(m_searchUntilMs, nowMs + m_timing.answerMs);
    Action a;
    a.kind = Action::AskAll;
    a.ip = text(Ipv4::kBroadcast);
    *out << a;
}

bool AddressHolders::ResolveDue(std::int64_t nowMs)
{
    // The questions whose broadcast went together end together: one MAC that answered at two of
    // them is known at both.
    struct Outcome {
        std::uint32_t address;
        Hearings known;
        std::int64_t roundMs;
    };
    QVector<Outcome> outcomes;
    // Who answered a question somewhere: silent here is then heard elsewhere, not gone quiet.
    QVarLengthArray<Mac, 8> answeredSomewhere;
    for (const auto &entry : m_places) {
        for (const Hearing &h : entry.second.answers)
            answeredSomewhere.append(h.mac);
    }
    for (auto &entry : m_places) {
        Place &p = entry.second;
        if (!p.Open() || nowMs - p.askedMs < m_timing.verifyMs)
            continue;
        Outcome o{entry.first, {}, p.roundMs};
        QVarLengthArray<Mac, 2> carried;
        if (!p.answers.isEmpty()) {
            o.known = p.answers;
            carried = p.lateClaims; // asked again next round
        } else {
            // Nothing answered. Who is known there is asked again before it is taken to have left
            // (one asked only whether it is still there, being heard elsewhere, is not); a claim
            // nothing contradicted stands.
            bool holder = false;
            for (const Hearing &h : p.known) {
                holder = holder
                    || (!hasMac(p.claims, h.mac) && !hasMac(p.verifying, h.mac)
                        && std::find(answeredSomewhere.begin(), answeredSomewhere.end(), h.mac)
                            == answeredSomewhere.end());
            }
            if (holder && p.silentRounds + 1 < m_timing.silentRounds) {
                ++p.silentRounds;
                for (const Mac &mac : p.lateClaims) {
                    if (!hasMac(p.claims, mac))
                        p.claims.append(mac);
                }
                p.lateClaims.clear();
                p.askedMs = kAskPending;
                p.askNotBeforeMs = nowMs;
                continue;
            }
            // A word stands only where nobody was there to contradict it: after questions nobody
            // answered, neither the holder nor a claimant is taken to be there.
            if (!holder) {
                for (const Mac &mac : p.claims)
                    o.known.append(Hearing{mac, nowMs, 0, ++m_seq});
                for (const Mac &mac : p.lateClaims) {
                    if (!hasMac(o.known, mac))
                        o.known.append(Hearing{mac, nowMs, 0, ++m_seq});
                }
            }
        }
        for (const Mac &mac : p.claims)
            m_pendingAt.erase(mac);
        for (const Mac &mac : p.lateClaims) {
            if (!hasMac(carried, mac))
                m_pendingAt.erase(mac);
        }
        for (const Hearing &h : p.answers) {
            if (!hasMac(carried, h.mac))
                m_pendingAt.erase(h.mac);
        }
        p.answers.clear();
        p.claims = carried;
        p.lateClaims.clear();
        p.verifying.clear();
        p.askedMs = kNoQuestion;
        p.silentRounds = 0;
        if (!carried.isEmpty())
            OpenQuestion(entry.first);
        outcomes << o;
    }
    if (outcomes.isEmpty())
        return false;
    // Who is no longer there.
    for (const Outcome &o : qAsConst(outcomes)) {
        Place *p = PlaceAt(o.address);
        if (!p)
            continue;
        const Hearings before = p->known;
        for (const Hearing &h : before) {
            if (!hasMac(o.known, h.mac)) {
                qCDebug(lcCommLink).noquote()
                    << QStringLiteral("processor %1 did not answer at %2: not there")
                           .arg(macText(h.mac), text(o.address));
                Forget(h.mac, o.address);
            }
        }
    }
    // Who is: a MAC that answered at two of these addresses is known at both.
    std::map<Mac, QVarLengthArray<Hearing, 2>> where;
    for (const Outcome &o : qAsConst(outcomes)) {
        for (const Hearing &h : o.known)
            where[h.mac].append(Hearing{h.mac, h.ms, o.address, h.seq});
    }
    for (const auto &entry : where) {
        MachineRecord *rec = m_list.Find(entry.first);
        if (!rec) {
            // A host that is no processor of this console's: known where it answered.
            for (const Hearing &h : entry.second) {
                Place &p = m_places[h.at];
                bool found = false;
                for (Hearing &k : p.known) {
                    if (k.mac == h.mac) {
                        k.ms = h.ms;
                        k.seq = h.seq;
                        found = true;
                    }
                }
                if (!found)
                    p.known.append(Hearing{h.mac, h.ms, 0, h.seq});
            }
            continue;
        }
        const std::uint32_t first = entry.second[0].at;
        const std::uint32_t second = entry.second.size() > 1 ? entry.second[1].at : first;
        // Heard elsewhere since it answered here: it answered there too.
        std::uint64_t answered = entry.second[0].seq;
        for (const Hearing &h : entry.second)
            answered = std::min(answered, h.seq);
        ForgetElsewhere(*rec, {first, second}, answered);
        for (const Hearing &h : entry.second)
            Attach(*rec, h.at, h.ms, h.seq);
    }
    for (const Outcome &o : qAsConst(outcomes)) {
        Place *p = PlaceAt(o.address);
        // Asked again next round while more than one answers there.
        if (p && p->known.size() > 1)
            OpenQuestion(o.address, o.roundMs + m_timing.verifyMs);
        DropIfEmpty(o.address);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The check, and what follows from who is where.

AddressHolders::Actions AddressHolders::Check(std::int64_t nowMs)
{
    Actions out = Reconcile(nowMs, true);
    SendQuestions(nowMs, &out);
    UpdateRoutes();
    return out;
}

AddressHolders::Actions AddressHolders::Reconcile(std::int64_t nowMs, bool full)
{
    Actions out;
    QVector<MachineRecord> &list = m_list.records();
    if (full) {
        m_list.Sort();
        if (list.isEmpty()) {
            Action a;
            a.kind = Action::AnnounceEmpty;
            out << a;
            return out;
        }
    }
    // Of the processors known at one address, the one the plug-ins were told is there keeps it;
    // else the one listed last that is not being moved.
    std::map<std::uint32_t, Mac> keeper;
    std::set<std::uint32_t> unsettled; // a dispute one of whose hosts is asked about elsewhere
    for (const auto &entry : m_places) {
        Mac holder{};
        const Place &p = entry.second;
        if (p.known.size() > 1 && ToldAt(entry.first, &holder) && hasMac(p.known, holder))
            keeper[entry.first] = holder;
        for (const Hearing &h : p.known) {
            const auto pending = m_pendingAt.find(h.mac);
            if (p.known.size() > 1
                && (hasMac(p.verifying, h.mac)
                    || (pending != m_pendingAt.end() && pending->second != entry.first)))
                unsettled.insert(entry.first);
        }
    }
    std::map<std::uint32_t, Mac> lastListed;
    int last = -1; // the last octet of the last one listed
    for (const MachineRecord &r : qAsConst(list)) {
        if (r.isUsb())
            continue;
        std::uint32_t listedAt = 0;
        if (!r.ip.isEmpty())
            last = Ipv4::Parse(r.ip, &listedAt) ? octetOf(listedAt) : 0;
        if (r.at == 0 || r.alsoAt != 0 || r.move.state != Move::State::None || keeper.count(r.at))
            continue;
        const Place *p = PlaceAt(r.at);
        if (p && p->known.size() > 1)
            lastListed[r.at] = r.macAddr;
    }
    for (const auto &entry : lastListed)
        keeper.insert(entry);

    // What each listed processor is now, decided before anything is told.
    enum class Is { Unsettled, TwoAddresses, Nowhere, Held, Keeps, Moves, StaysInDispute, Moving };
    QVector<Is> is(list.size(), Is::Unsettled);
    for (int i = 0; i < list.size(); ++i) {
        MachineRecord &rec = list[i];
        if (rec.isUsb())
            continue;
        if (full)
            rec.checked = true;
        if (!rec.checked || UnderQuestion(rec))
            continue;
        if (rec.alsoAt != 0) {
            is[i] = Is::TwoAddresses;
        } else if (rec.at == 0) {
            is[i] = Is::Nowhere;
        } else if (!AddressRules::CanKeep(rec.at, m_local)) {
            // On the console's own address, the subnet's network or broadcast address, or another
            // subnet: it moves, or, finding no address, is listed at none (a command to it would
            // reach the console, every processor, or none).
            is[i] = rec.move.state == Move::State::GivenUp ? Is::Nowhere
                : rec.move.state == Move::State::None      ? Is::Moves
                                                           : Is::Moving;
        } else if (PlaceAt(rec.at)->known.size() > 1) {
            if (unsettled.count(rec.at))
                continue;
            const auto k = keeper.find(rec.at);
            if (k != keeper.end() && k->second == rec.macAddr)
                is[i] = Is::Keeps;
            else
                is[i] = rec.move.state == Move::State::GivenUp ? Is::StaysInDispute
                    : rec.move.state == Move::State::None      ? Is::Moves
                                                               : Is::Moving;
        } else if (rec.move.state == Move::State::Commanded) {
            is[i] = Is::Moving; // alone again, but its commands went: it confirms or gives up
        } else {
            is[i] = Is::Held;
        }
    }
    const auto toldSomewhere = [](const MachineRecord &rec) {
        return rec.announced && !(rec.unheard && rec.ip.isEmpty());
    };
    // Those that leave where the plug-ins know them are told so first, so the addresses they
    // leave may be given to another.
    for (int i = 0; i < list.size(); ++i) {
        MachineRecord &rec = list[i];
        const bool leaves = is[i] == Is::Nowhere || is[i] == Is::Moves
            || is[i] == Is::StaysInDispute || (is[i] == Is::Moving && !rec.heardAt(text(rec.at)));
        if (leaves && toldSomewhere(rec))
            TellNowhere(rec.macAddr, &out);
    }
    // Moves, each to the first free address looked at.
    QVarLengthArray<bool, 256> used;
    bool usedReady = false;
    for (int i = 0; i < list.size(); ++i) {
        MachineRecord &rec = list[i];
        if (is[i] != Is::Moves)
            continue;
        if (!usedReady) {
            used = UsedOctets();
            usedReady = true;
        }
        const bool own = AddressRules::CanKeep(rec.at, m_local);
        PlanMove(rec, rec.at, own ? octetOf(rec.at) + 1 : last + 1, nowMs, &out, &used);
        if (rec.move.state == Move::State::GivenUp)
            is[i] = own ? Is::StaysInDispute : Is::Nowhere;
    }
    // What the plug-ins are told, in list order; the operator hears of conflicts once every
    // processor was told where it is.
    Actions toldLater;
    for (int i = 0; i < list.size(); ++i) {
        MachineRecord &rec = list[i];
        if (rec.isUsb()) {
            if (full && !rec.announced) {
                rec.announced = true;
                out << AnnouncementOf(rec, Action::Announce);
            }
            continue;
        }
        switch (is[i]) {
        case Is::Unsettled:
        case Is::Moves:
        case Is::Moving:
            break;
        case Is::Nowhere:
            // One that could not be moved off an address it cannot keep is listed at no address,
            // also when the plug-ins never heard of it. (One known nowhere was told so above, if
            // they knew it somewhere.)
            if (rec.at != 0 && !(rec.announced && rec.unheard && rec.ip.isEmpty()))
                TellNowhere(rec.macAddr, &out);
            break;
        case Is::Held:
        case Is::Keeps:
            if (rec.move.state == Move::State::Checking)
                m_candidates.remove(rec.move.to);
            if (is[i] == Is::Held)
                rec.move.Clear();
            // Announced again only once it alone answers there: the plug-ins take an
            // announcement for the end of a dispute they were told of.
            if (!rec.heardAt(text(rec.at)) || (rec.reannounce && is[i] == Is::Held))
                TellHeard(rec, rec.at, &out);
            break;
        case Is::TwoAddresses: {
            // One MAC answered at two addresses: two hosts. Nothing goes to it; asked at both.
            OpenQuestion(rec.at);
            OpenQuestion(rec.alsoAt);
            std::uint32_t listed = 0;
            if (!ToldAddress(rec.macAddr, &listed) || (listed != rec.at && listed != rec.alsoAt)
                || !rec.announced || rec.unheard) {
                // The plug-ins must know it to show it in conflict: told where it is listed, at
                // one of the two no other processor is told to be at.
                if (listed != rec.at && listed != rec.alsoAt)
                    listed = 0;
                for (const std::uint32_t a : {rec.at, rec.alsoAt}) {
                    Mac holder{};
                    if (listed == 0 && (!ToldAt(a, &holder) || holder == rec.macAddr))
                        listed = a;
                }
                if (listed == 0)
                    break;
                TellHeard(rec, listed, &out);
                usedReady = false;
            }
            if (rec.conflictTold)
                break;
            rec.conflictTold = true;
            const Action c = conflictAt(listed, rec.macAddr,
                                        text(listed == rec.at ? rec.alsoAt : rec.at));
            toldLater << c;
            qCDebug(lcCommLink).noquote()
                << QStringLiteral("address conflict: processor %1 is answered for at %2 and at %3; "
                                  "nothing goes to it until one of them alone answers")
                       .arg(macText(rec.macAddr), c.ip, c.other);
            break;
        }
        case Is::StaysInDispute: {
            // It could not be moved: one more host at that address, told once.
            Place &p = m_places[rec.at];
            const auto k = keeper.find(rec.at);
            if (k != keeper.end() && !p.disputeTold) {
                p.disputeTold = true;
                const Action c = conflictAt(rec.at, k->second, macText(rec.macAddr));
                toldLater << c;
                qCDebug(lcCommLink).noquote()
                    << QStringLiteral("address conflict: %1 and %2 both answer at %3; nothing goes "
                                      "there until one of "
                                      "them alone answers")
                           .arg(macText(k->second), c.other, c.ip);
            }
            if (rec.move.noFreeAddress && !rec.move.noFreeTold) {
                rec.move.noFreeTold = true;
                toldLater << conflictAt(rec.at, rec.macAddr);
            }
            break;
        }
        }
    }
    // A host that is no processor of this console's cannot be moved: while it answers where a
    // processor is, that is one more dispute, told once.
    for (auto &entry : m_places) {
        Place &p = entry.second;
        Mac holder{};
        if (p.known.size() < 2 || p.disputeTold || !ToldAt(entry.first, &holder)
            || !hasMac(p.known, holder))
            continue;
        for (const Hearing &h : p.known) {
            if (h.mac == holder || m_list.Find(h.mac))
                continue;
            p.disputeTold = true;
            const Action c = conflictAt(entry.first, holder, macText(h.mac));
            toldLater << c;
            qCDebug(lcCommLink).noquote()
                << QStringLiteral("address conflict: %1 and %2, no processor of this console's, "
                                  "both answer at %3; nothing goes there until one of them alone "
                                  "answers")
                       .arg(macText(holder), c.other, c.ip);
            break;
        }
    }
    // A dispute is asked each round (who answered lately was asked just now).
    for (auto &entry : m_places) {
        if (entry.second.known.size() > 1)
            OpenQuestion(entry.first, nowMs + m_timing.verifyMs);
    }
    // Each names what the plug-ins know when they hear of it: told later in this pass, a
    // processor may have taken another's address.
    for (const Action &c : qAsConst(toldLater)) {
        std::uint32_t at = 0;
        Ipv4::Parse(c.ip, &at);
        Mac holder{};
        const bool there = ToldAt(at, &holder);
        if (c.other.isEmpty() ? there && holder != c.mac : there && holder == c.mac) {
            out << c;
            continue;
        }
        // Not told now: told by a later check, once the plug-ins know what it names.
        Mac other{};
        if (c.other.isEmpty()) {
            if (MachineRecord *r = m_list.Find(c.mac))
                r->move.noFreeTold = false;
        } else if (ParseMacText(c.other, &other)) {
            if (Place *p = PlaceAt(at))
                p->disputeTold = false;
        } else if (MachineRecord *r = m_list.Find(c.mac)) {
            r->conflictTold = false;
        }
    }
    return out;
}

bool AddressHolders::UnderQuestion(const MachineRecord &rec) const
{
    if (m_pendingAt.count(rec.macAddr))
        return true;
    for (const std::uint32_t a : {rec.at, rec.alsoAt}) {
        const Place *p = a ? PlaceAt(a) : nullptr;
        // A dispute's rounds do not hold the check: who keeps the address is known.
        if (p && p->Asking() && p->known.size() <= 1)
            return true;
        if (p && p->Asking() && hasMac(p->verifying, rec.macAddr))
            return true;
    }
    return false;
}

AddressHolders::Action AddressHolders::AnnouncementOf(const MachineRecord &rec,
                                                      Action::Kind kind) const
{
    Action a;
    a.kind = kind;
    a.ip = rec.ip;
    a.mac = rec.macAddr;
    a.machineType = rec.machineType;
    a.machineId = rec.machineId;
    return a;
}

void AddressHolders::TellHeard(MachineRecord &rec, std::uint32_t a, Actions *out)
{
    const Mac mac = rec.macAddr;
    Mac holder{};
    if (ToldAt(a, &holder) && holder != mac)
        TellNowhere(holder, out);
    QString previous;
    std::uint32_t before = 0;
    if (ToldAddress(mac, &before)) {
        previous = text(before);
        m_told.erase(before);
    }
    m_told[a] = mac;
    m_toldAddress[mac] = a;
    rec.ip = text(a);
    rec.announced = true;
    rec.unheard = false;
    rec.reannounce = false;
    Action act = AnnouncementOf(rec, Action::Announce);
    act.previous = previous;
    *out << act;
}

void AddressHolders::TellNowhere(const Mac &mac, Actions *out)
{
    QString previous;
    std::uint32_t before = 0;
    if (ToldAddress(mac, &before)) {
        previous = text(before);
        m_told.erase(before);
        m_toldAddress.erase(mac);
    }
    Action act;
    act.kind = Action::Unheard;
    act.mac = mac;
    act.previous = previous;
    if (MachineRecord *rec = m_list.Find(mac)) {
        rec->ip.clear();
        rec->announced = true;
        rec->unheard = true;
        rec->reannounce = false;
        act.machineType = rec->machineType;
        act.machineId = rec->machineId;
    }
    *out << act;
}

void AddressHolders::AnswerAnnouncement(const MachineRecord &rec, std::uint32_t a,
                                        std::int64_t nowMs, Actions *out)
{
    // The console's discovery request tells an announcing processor where the console is. It goes
    // to the address announced, once a second per processor at most (a peer that announces itself
    // in answer to everything would otherwise keep both busy), never to an address no single
    // processor can hold (the subnet's broadcast would make every processor answer), and never
    // to an address being asked who holds it: the question's broadcast answers it.
    if (!AddressRules::CanAnswer(a, m_local)) {
        m_unansweredAnnouncements.Write(
            nowMs,
            QStringLiteral("announcement from %1 not answered: no address a processor can hold")
                .arg(text(a)));
        return;
    }
    if (Contested(a))
        return;
    const auto last = m_answeredAt.find(rec.macAddr);
    if (last != m_answeredAt.end() && nowMs - last->second < 1000) {
        m_unansweredAnnouncements.Write(
            nowMs,
            QStringLiteral("announcement from %1 not answered: answered less than a second ago")
                .arg(text(a)));
        return;
    }
    m_answeredAt[rec.macAddr] = nowMs;
    *out << AskTo(a, nowMs);
}

AddressHolders::Action AddressHolders::AskTo(std::uint32_t a, std::int64_t nowMs)
{
    // A request's answer counts for a while; what was asked long ago is forgotten.
    if (m_askedUntil.size() > 4096) {
        for (auto it = m_askedUntil.begin(); it != m_askedUntil.end();) {
            if (*it <= nowMs)
                it = m_askedUntil.erase(it);
            else
                ++it;
        }
    }
    m_askedUntil.insert(a, nowMs + m_timing.answerMs);
    Action act;
    act.kind = Action::Ask;
    act.ip = text(a);
    return act;
}

// ---------------------------------------------------------------------------------------------
// Moves.

QVarLengthArray<bool, 256> AddressHolders::UsedOctets() const
{
    QVarLengthArray<bool, 256> used(256);
    std::fill(used.begin(), used.end(), false);
    const auto mark = [this, &used](std::uint32_t a) {
        if (m_haveLocal && (a >> 8) == (m_local >> 8))
            used[octetOf(a)] = true;
    };
    mark(m_local);
    for (const MachineRecord &r : m_list.records()) {
        std::uint32_t a = 0;
        if (!r.isUsb() && Ipv4::Parse(r.ip, &a))
            mark(a);
        if (r.move.Moving())
            mark(r.move.to);
    }
    for (const auto &entry : m_places)
        mark(entry.first);
    for (const auto &entry : m_told)
        mark(entry.first);
    for (std::uint32_t a : m_reserved)
        mark(a);
    return used;
}

void AddressHolders::PlanMove(MachineRecord &rec, std::uint32_t from, int start, std::int64_t nowMs,
                              Actions *out, QVarLengthArray<bool, 256> *used)
{
    rec.move.Clear();
    rec.move.from = from;
    NextCandidate(rec, start, nowMs, out, used);
}

void AddressHolders::NextCandidate(MachineRecord &rec, int start, std::int64_t nowMs, Actions *out,
                                   QVarLengthArray<bool, 256> *used)
{
    QVarLengthArray<bool, 256> own;
    if (!used) {
        own = UsedOctets();
        used = &own;
    }
    int free = -1;
    if (m_haveLocal && rec.move.candidates < m_timing.candidatesPerMove) {
        // Up from `start`, wrapping from .254 to .20.
        int n = start;
        for (int tries = 0; tries < 256 && free < 0; ++tries, ++n) {
            if (n >= 255 || n <= 1)
                n = 20;
            if (!(*used)[n])
                free = n;
        }
    }
    if (free < 0) {
        GiveUp(rec, true, nowMs);
        return;
    }
    (*used)[free] = true;
    rec.move.state = Move::State::Checking;
    rec.move.to = (m_local & 0xFFFFFF00u) | std::uint32_t(free);
    rec.move.atMs = nowMs;
    ++rec.move.candidates;
    // Nothing goes there before the address has been asked.
    m_candidates.insert(rec.move.to, -1);
    *out << AskTo(rec.move.to, nowMs);
}

void AddressHolders::GiveUp(MachineRecord &rec, bool noFree, std::int64_t nowMs)
{
    const QString where = rec.move.from ? text(rec.move.from) : rec.ip;
    if (noFree) {
        m_noFreeAddress.Write(nowMs,
                              QStringLiteral("no free address left for the processor at %1 (%2)")
                                  .arg(where, macText(rec.macAddr)));
    } else {
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("processor %1 never confirmed %2: it stays at %3")
                   .arg(macText(rec.macAddr), text(rec.move.to), where);
    }
    if (rec.move.state == Move::State::Checking)
        m_candidates.remove(rec.move.to);
    rec.move.state = Move::State::GivenUp;
    rec.move.noFreeAddress = noFree;
}

AddressHolders::Actions AddressHolders::Tick(std::int64_t nowMs, const HostHolds &hostHolds)
{
    Actions out;
    SendQuestions(nowMs, &out);
    bool changed = ResolveDue(nowMs);
    for (MachineRecord &rec : m_list.records()) {
        Move &move = rec.move;
        if (rec.isUsb())
            continue;
        if (move.state == Move::State::Checking && nowMs - move.atMs >= m_timing.candidateMs) {
            const auto watched = m_candidates.constFind(move.to);
            const bool answered = watched != m_candidates.constEnd() && *watched >= move.atMs;
            m_candidates.remove(move.to);
            if (!answered && !(hostHolds && hostHolds(move.to))) {
                move.state = Move::State::Commanded;
                move.sends = 0;
                out << AddressCommandFor(rec, nowMs);
                continue;
            }
            // Another host holds it, whether it answers the processors' protocol or not.
            qCDebug(lcCommLink).noquote()
                << QStringLiteral("a host holds %1: processor %2 is not moved there")
                       .arg(text(move.to), macText(rec.macAddr));
            m_reserved.insert(move.to);
            NextCandidate(rec, octetOf(move.to) + 1, nowMs, &out, nullptr);
            changed = changed || move.state == Move::State::GivenUp;
        } else if (move.state == Move::State::Commanded && nowMs - move.atMs >= m_timing.retryMs) {
            if (move.sends < m_timing.maxSends) {
                out << AddressCommandFor(rec, nowMs);
            } else {
                GiveUp(rec, false, nowMs);
                changed = true;
            }
        }
    }
    if (changed)
        out << Reconcile(nowMs, false);
    SendQuestions(nowMs, &out);
    UpdateRoutes();
    return out;
}

AddressHolders::Action AddressHolders::AddressCommandFor(MachineRecord &rec, std::int64_t nowMs)
{
    ++rec.move.sends;
    rec.move.atMs = nowMs;
    Action a;
    a.kind = Action::AddressCommand;
    a.ip = text(rec.move.to);
    a.mac = rec.macAddr;
    a.params = m_list.AddressCommand(rec.macAddr, rec.move.to);
    return a;
}

std::int64_t AddressHolders::NextDueInMs(std::int64_t nowMs) const
{
    std::int64_t next = -1;
    const auto consider = [&next, nowMs](std::int64_t at) {
        const std::int64_t in = std::max<std::int64_t>(0, at - nowMs);
        next = next < 0 ? in : std::min(next, in);
    };
    if (m_askAllWanted)
        consider(m_lastAskAllMs + m_timing.askGapMs);
    for (const auto &entry : m_places) {
        if (entry.second.Open())
            consider(entry.second.askedMs + m_timing.verifyMs);
        else if (entry.second.askedMs == kAskPending)
            consider(std::max(entry.second.askNotBeforeMs, m_lastAskAllMs + m_timing.askGapMs));
    }
    for (const MachineRecord &rec : m_list.records()) {
        if (rec.move.state == Move::State::Checking)
            consider(rec.move.atMs + m_timing.candidateMs);
        else if (rec.move.state == Move::State::Commanded)
            consider(rec.move.atMs + m_timing.retryMs);
    }
    return next;
}

void AddressHolders::UpdateRoutes()
{
    std::map<Mac, std::uint32_t> routes;
    for (const MachineRecord &rec : m_list.records()) {
        if (rec.isUsb() || !rec.announced || rec.unheard || rec.at == 0 || rec.alsoAt != 0
            || rec.move.Moving())
            continue;
        std::uint32_t told = 0;
        if (!ToldAddress(rec.macAddr, &told) || told != rec.at || m_pendingAt.count(rec.macAddr))
            continue;
        const Place *p = PlaceAt(rec.at);
        if (!p || p->known.size() != 1 || p->Asking())
            continue;
        routes.emplace(rec.macAddr, rec.at);
    }
    std::set<std::uint32_t> contested;
    for (const auto &entry : m_places) {
        if (entry.second.known.size() > 1 || entry.second.Asking())
            contested.insert(entry.first);
    }
    if (routes == m_routes && contested == m_contested)
        return;
    m_contested.swap(contested);
    m_routes.swap(routes);
    m_routeAt.clear();
    for (const auto &entry : m_routes)
        m_routeAt.emplace(entry.second, entry.first);
    ++m_routesVersion;
}
