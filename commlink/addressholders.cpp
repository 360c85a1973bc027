#include "addressholders.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "ipv4.h"
#include "mactext.h"

namespace {

constexpr WORD kAnnounceCommand = 0x8081;

using Mac = AddressHolders::Mac;
using Link = AddressHolders::Link;

int octetOf(std::uint32_t a)
{
    return int(a & 0xFFu);
}

template <class List>
bool hasMac(const List &list, const Mac &mac)
{
    return AddressQuestion::Has(list, mac);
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
    : m_timing(timing),
      m_list(std::move(netmask)),
      m_turns(timing.verifyMs, timing.aloneAnswerMs, timing.askGapMs)
{
    m_timing.maxSends = std::max(1, m_timing.maxSends);
    m_timing.silentRounds = std::max(1, m_timing.silentRounds);
    m_timing.candidatesPerMove = std::max(1, m_timing.candidatesPerMove);
}

void AddressHolders::ReadNeighbours(NeighbourReader reader)
{
    m_neighbours = std::move(reader);
    m_table = m_neighbours && m_neighbours(0).table;
    UpdateRoutes();
}

AddressHolders::Entry AddressHolders::ReadEntry(std::uint32_t a)
{
    Entry e = m_neighbours ? m_neighbours(a) : Entry{};
    if (!e.table)
        e.link = Link{};
    if (e.table != m_table) {
        m_table = e.table;
        qCDebug(lcCommLink).noquote()
            << (m_table ? QStringLiteral("the computer's neighbour table can be read: a "
                                         "processor is reached only through the link it "
                                         "answered from")
                        : QStringLiteral("the computer's neighbour table cannot be read: a "
                                         "processor is reached as it is heard"));
    }
    return e;
}

void AddressHolders::Clear(const QString &localIp)
{
    m_list.Clear();
    m_places.clear();
    m_pendingAt.clear();
    m_silentClaimants.clear();
    m_askAllWanted = false;
    m_searchUntilMs = kNever;
    m_askedAlone.clear();
    m_turns.Clear();
    m_windowMixed = m_windowRelayed = m_oneLinkAWindow = false;
    m_windowAnswers.clear();
    m_windowAnswerCount.clear();
    m_holds.clear();
    m_announceDue.clear();
    m_lastQuestionSeq = kNoSeq;
    m_candidates.clear();
    m_reserved.clear();
    m_answeredAt.clear();
    m_searchChecked = false;
    m_refused.clear();
    m_refusedTold = false;
    m_haveLocal = Ipv4::Parse(localIp, &m_local);
    m_localText = m_haveLocal ? localIp : QString();
    ReadEntry(0);
    UpdateRoutes();
}

void AddressHolders::Searched(std::int64_t nowMs)
{
    m_searchUntilMs = nowMs + m_timing.answerMs;
    m_turns.ToAllWent(nowMs, false);
    m_lastQuestionSeq = m_seq;
    // A search of its own: its check, and what is told of the processors it finds no place for.
    m_searchChecked = false;
    m_refused.clear();
    m_refusedTold = false;
}

bool AddressHolders::Asked(std::uint32_t source, std::int64_t nowMs) const
{
    if (nowMs < m_searchUntilMs)
        return true;
    const auto it = m_askedAlone.constFind(source);
    return it != m_askedAlone.constEnd() && nowMs < it->untilMs;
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
    return p && (p->known.size() > 1 || p->question.Asking());
}

QVector<AddressHolders::Mac> AddressHolders::KnownAt(std::uint32_t address) const
{
    QVector<Mac> macs;
    if (const Place *p = PlaceAt(address)) {
        for (const Hearing &h : p->known)
            macs << h.mac;
    }
    return macs;
}

int AddressHolders::Collected(std::uint32_t address) const
{
    const Place *p = PlaceAt(address);
    return p ? p->question.Count([](const Mac &) { return true; }) : 0;
}

bool AddressHolders::ClaimAsked(const Mac &mac, std::uint32_t address) const
{
    const Place *p = PlaceAt(address);
    return p && p->question.Open() && AddressQuestion::Has(p->question.claims(), mac);
}

bool AddressHolders::LinkWaitsAt(std::uint32_t address) const
{
    Mac told{};
    const MachineRecord *rec = ToldAt(address, &told) ? m_list.Find(told) : nullptr;
    return rec && ProbeWanted(*rec, nullptr);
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
    Route route;
    if (!lookUp(m_routes, mac, &route))
        return false;
    if (address)
        *address = route.address;
    return true;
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
        if (named == source)
            NoteWindowAnswer(source, nowMs);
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
    // A MAC whose claim of the address was asked and never answered gets nothing from its word
    // there (until it answers a question): not even a place in the list.
    Place *claimed = PlaceAt(named);
    if (announcement && SilentClaimant(r.macAddr, named)
        && !(claimed && hasMac(claimed->known, r.macAddr))) {
        Place *p = claimed;
        Mac holder{};
        if (p && ToldAt(named, &holder) && holder != r.macAddr)
            NoteClaim(*p, nowMs);
        m_silentClaims.Write(nowMs,
                             QStringLiteral("announcement of %1 at %2 not taken: it did not "
                                            "answer the question its claim had")
                                 .arg(macText(r.macAddr), text(named)));
        Settle(nowMs, &out);
        return out;
    }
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
        if (!announcement)
            Refused(r.macAddr, &out);
        // A processor that joins now answers a question to all, and its answer finds room; at an
        // address the plug-ins know a processor at, another host is heard: that one is asked.
        if (announcement && ToldAt(named, nullptr))
            OpenQuestion(named);
        else if (announcement)
            m_askAllWanted = true;
        SendQuestions(nowMs, &out);
        return out;
    }
    const Mac mac = rec->macAddr;
    const bool firstAnswer = !announcement && !rec->answered;
    if (!announcement) {
        rec->answered = true;
        // It answers questions: its claims are asked again.
        Answering(mac);
    }
    // Where the answer came from, when it answers a request sent there alone: the link that
    // request went to.
    const Link alone = announcement || !inSubnet ? Link{} : AnsweredAlone(source, mac, nowMs);
    const bool took = Hear(*rec, at, announcement, nowMs, alone);
    rec = m_list.Find(mac);
    if (!announcement && rec && rec->heardAt(text(at))) {
        // The processor the plug-ins know there answered the console there: a sign of life, also
        // while its frames wait for a question about its address.
        Action alive = AnnouncementOf(*rec, Action::Alive);
        out << alive;
    }
    if (announcement) {
        // Its own word on where it is: announced again there by the check.
        if (rec && rec->announced && !rec->unheard && rec->ip == text(at))
            rec->reannounce = true;
        // A claim refused (a MAC that never answered the question its claim had) is not
        // answered either.
        Mac holder{};
        const bool refused = SilentClaimant(mac, named) && ToldAt(named, &holder) && holder != mac;
        if (rec && !refused)
            AnswerAnnouncement(*rec, named, nowMs, &out);
        CheckSoon(true, nowMs, &out);
    } else if (took || (added && m_searchChecked) || (firstAnswer && rec && rec->checked)) {
        // A move done, or a processor that found a place once the search's check had run (a
        // joining one, one that took a place in the full list), or one that announced itself
        // and now answers the console: the check tells where it is.
        CheckSoon(added, nowMs, &out);
    }
    Settle(nowMs, &out);
    return out;
}

void AddressHolders::Refused(const Mac &mac, Actions *out)
{
    // Counted once a search, however often it answers; bounded like the list.
    if (m_refused.size() < std::size_t(4 * DeviceList::kMaxProcessors))
        m_refused.insert(mac);
    if (!m_searchChecked || m_refusedTold)
        return;
    // After the search's check: told at once (before it, the check tells it).
    m_refusedTold = true;
    Action a;
    a.kind = Action::ListFull;
    a.count = int(m_refused.size());
    *out << a;
    qCDebug(lcCommLink).noquote()
        << QStringLiteral("%1 processors answered and found no place in the full list")
               .arg(a.count);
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
    // Only where it matters: where a processor is known or asked about. Elsewhere the check of a
    // candidate address finds it.
    Place *where = PlaceAt(named);
    const bool matters = where && (!where->known.isEmpty() || where->question.Asking());
    // At most four such hosts at one address, in what is known there and in what its question
    // collects alike: a host that invents them keeps nothing more, anywhere.
    if (matters && !hasMac(where->known, mac) && !where->question.Holds(mac)) {
        const auto stranger = [this](const Mac &m) { return !m_list.Find(m); };
        int strangers = where->question.Count(stranger);
        for (const Hearing &h : where->known)
            strangers += stranger(h.mac) && !where->question.Holds(h.mac) ? 1 : 0;
        if (strangers >= kMaxStrangersAt) {
            m_strangers.Write(nowMs,
                              QStringLiteral("host %1 at %2 not taken: %3 hosts the console does "
                                             "not control are there already")
                                  .arg(macText(mac), text(named))
                                  .arg(kMaxStrangersAt));
            return;
        }
    }
    if (!announcement)
        Answering(mac);
    // Heard elsewhere: no longer known where it was, but where a question under way found it.
    QVector<std::uint32_t> left;
    for (const auto &entry : m_places) {
        if (entry.first != named && hasMac(entry.second.known, mac)
            && !entry.second.question.Answered(mac))
            left << entry.first;
    }
    for (const std::uint32_t a : qAsConst(left))
        Forget(mac, a);
    if (!left.isEmpty())
        CheckSoon(true, nowMs, out); // a dispute it was in may have ended
    DropWordElsewhere(mac, named, !announcement);
    if (!matters) {
        Settle(nowMs, out);
        return;
    }
    Place &p = *where;
    if (p.question.Open()) {
        if (announcement)
            Claim(p, named, mac, nowMs, true);
        else
            Answer(p, named, mac, nowMs);
    } else if (hasMac(p.known, mac)) {
        NoteHearing(p.known, mac, nowMs, ++m_seq);
    } else if (!announcement && p.endedEarlyWentMs != kNever
               && nowMs - p.endedEarlyWentMs < m_timing.verifyMs) {
        // An answer to the broadcast of a question that ended as soon as two hosts answered it:
        // a third that answers a moment later is there too.
        NoteHearing(p.known, mac, nowMs, ++m_seq);
        CheckSoon(false, nowMs, out);
    } else if (Claim(p, named, mac, nowMs)) {
        if (!p.question.Pending()) {
            qCDebug(lcCommLink).noquote()
                << QStringLiteral("host %1, no processor of this console's, %2 at %3; asking who "
                                  "answers there")
                       .arg(macText(mac),
                            announcement ? QStringLiteral("announced") : QStringLiteral("answered"),
                            text(named));
        }
        OpenQuestion(named);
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
    if (m_checkDue) {
        const bool full = m_fullCheckDue;
        m_checkDue = m_fullCheckDue = false;
        *out << Reconcile(nowMs, full);
    }
    Follow(nowMs, out);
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

AddressHolders::Actions AddressHolders::TakeAddressAnswer(const BYTE *params,
                                                          std::uint32_t source,
                                                          std::int64_t nowMs)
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
    // Anyone can send a confirmation naming any address: it counts only from the address it
    // names, and even then the move is done only once the processor is heard there.
    if (source != t) {
        m_foreignConfirmations.Write(
            nowMs, QStringLiteral("address answer of %1 naming %2 from %3 ignored")
                       .arg(macText(mac), text(t), text(source)));
        return out;
    }
    qCDebug(lcCommLink).noquote()
        << QStringLiteral("processor %1 confirmed %2: asking it there").arg(macText(mac), text(t));
    // Its word that it is at `t`, as an announcement is: where another host has come meanwhile
    // (told there, or only heard there so far), a claim, asked about before anything goes there
    // for that one.
    Mac holder{};
    const Place *there = PlaceAt(t);
    const bool another = (ToldAt(t, &holder) && holder != mac)
        || (there
            && std::any_of(there->known.begin(), there->known.end(),
                           [&mac](const Hearing &h) { return h.mac != mac; }));
    if (another) {
        Place &p = m_places[t];
        if (!p.question.Open() && Claim(p, t, mac, nowMs))
            OpenQuestion(t);
    }
    rec->move.state = Move::State::Confirmed;
    rec->move.sends = 1;
    rec->move.atMs = nowMs;
    AskThere(t, nowMs, &out);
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

AddressHolders::Actions AddressHolders::DatagramFrom(std::uint32_t source, std::int64_t nowMs)
{
    Actions out;
    if (!m_candidates.isEmpty()) {
        const auto it = m_candidates.find(source);
        if (it != m_candidates.end())
            *it = nowMs;
    }
    // A move confirmed to `source` is done by whatever comes from there.
    for (MachineRecord &rec : m_list.records()) {
        if (rec.move.state == Move::State::Confirmed && rec.move.to == source && !rec.isUsb()) {
            CompleteMove(rec, nowMs);
            CheckSoon(false, nowMs, &out);
        }
    }
    Settle(nowMs, &out);
    return out;
}

AddressHolders::Actions AddressHolders::NeighbourSays(std::uint32_t address, const Link &link,
                                                      std::int64_t nowMs)
{
    Actions out;
    Mac told{};
    if (MachineRecord *rec = ToldAt(address, &told) ? m_list.Find(told) : nullptr)
        HoldForLink(*rec, address, link);
    Settle(nowMs, &out);
    return out;
}

void AddressHolders::HoldForLink(MachineRecord &rec, std::uint32_t a, const Link &link)
{
    if (!m_table || rec.isUsb() || rec.link == Link{} || link == rec.link || rec.linkHeld)
        return;
    // Where a frame would go says nothing of who is there: the processor is asked alone, and
    // its own answer decides.
    rec.linkHeld = true;
    qCDebug(lcCommLink).noquote()
        << QStringLiteral("the computer's neighbour entry for %1 names %2, not %3 of processor "
                          "%4: its frames wait until it answers a request there alone")
               .arg(text(a),
                    link == Link{} ? QStringLiteral("no link")
                                   : QStringLiteral("link ") + macText(link),
                    macText(rec.link), macText(rec.macAddr));
}

bool AddressHolders::InUseElsewhere(const MachineRecord &rec, std::uint32_t a,
                                    std::int64_t nowMs) const
{
    std::uint32_t told = 0;
    return rec.at != 0 && rec.at != a && rec.announced && !rec.unheard
        && ToldAddress(rec.macAddr, &told) && told == rec.at && HeardLately(rec, nowMs);
}

void AddressHolders::DropWordElsewhere(const Mac &mac, std::uint32_t a, bool answer)
{
    // Its newest word: what it answered or claimed elsewhere before is behind it.
    for (auto &entry : m_places) {
        if (entry.first == a)
            continue;
        if (answer)
            entry.second.question.DropClaims(mac);
        else
            entry.second.question.DropWord(mac);
    }
    const auto pending = m_pendingAt.find(mac);
    if (pending != m_pendingAt.end() && pending->second != a) {
        const Place *there = PlaceAt(pending->second);
        if (!answer || !there || !there->question.Holds(mac))
            m_pendingAt.erase(pending);
    }
}

bool AddressHolders::Hear(MachineRecord &rec, std::uint32_t a, bool announcement,
                          std::int64_t nowMs, const Link &alone)
{
    const Mac mac = rec.macAddr;
    Move &move = rec.move;
    bool took = false;
    // It answered a request sent to `a` alone: that request went to its link.
    if (!announcement && alone != Link{})
        LearnLink(rec, a, alone, nowMs);
    if (move.state != Move::State::None) {
        const Place *from = move.Moving() && a == move.from ? PlaceAt(a) : nullptr;
        const bool stillThere = from && (hasMac(from->known, mac) || from->question.Open());
        if ((move.state == Move::State::Commanded || move.state == Move::State::Confirmed
             || move.state == Move::State::GivenUp)
            && a == move.to) {
            // Heard at the address it was given (an answer of a move given up may come late).
            CompleteMove(rec, nowMs);
            took = true;
        } else if (stillThere) {
            // An answer sent before it took the command in, or from a host that confirmed and
            // stayed: the plan holds, and it is still there. (Forgotten there, it is heard there
            // as any host is, below: its word against whoever is there now.)
            Place *p = PlaceAt(a);
            if (p && p->question.Open() && !announcement)
                Answer(*p, a, mac, nowMs);
            // Its word where it was, given after it confirmed the new address (an answer, or
            // an announcement, its newest word): a host that stays there, whatever then comes
            // from the new address.
            if (move.state == Move::State::Confirmed && (announcement || (p && p->question.Open())))
                move.answeredAtFrom = true;
            if (p && hasMac(p->known, mac)) {
                NoteHearing(p->known, mac, nowMs, ++m_seq);
                rec.heardMs = nowMs;
            }
            return false;
        } else if (!(move.Moving() && a == move.from)
                   && !(move.state == Move::State::GivenUp && a == move.from)) {
            // Somewhere else altogether (set by hand, restarted): the plan no longer holds, and one
            // given up may be moved again.
            if (move.state == Move::State::Checking)
                m_candidates.remove(move.to);
            rec.move.Clear();
        }
    }
    DropWordElsewhere(mac, a, !announcement);
    Place &p = m_places[a];
    // Its newest word is here, an answer as much as an announcement: what it said elsewhere no
    // longer asks it to answer here again to stay known here.
    p.question.DropVerify(mac);
    if (p.question.Open()) {
        // A question about the address is under way: what answers it counts when it ends. An
        // announcement answers nothing (a host that only announces is not taken for one that
        // answers); it is the announcer's word, asked by the next question.
        if (announcement)
            Claim(p, a, mac, nowMs, true);
        else
            Answer(p, a, mac, nowMs);
        VerifyElsewhere(rec, a, nowMs);
        return took;
    }
    if (p.question.Pending()) {
        // Before the question goes: one known there is heard there again; another's word waits
        // on the question.
        if (hasMac(p.known, mac)) {
            Know(rec, a, nowMs);
        } else if (Claim(p, a, mac, nowMs)) {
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
        if (!Claim(p, a, mac, nowMs)) {
            DropIfEmpty(a);
            return took;
        }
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
        VerifyElsewhere(rec, a, nowMs);
        return took;
    }
    // Answered the same question at another address as well: two hosts answer for one MAC.
    Know(rec, a, nowMs, !announcement && !took ? m_lastQuestionSeq : kNoSeq);
    return took;
}

void AddressHolders::Answer(Place &p, std::uint32_t a, const Mac &mac, std::int64_t nowMs)
{
    p.question.Answer(mac, nowMs, ++m_seq);
    if (!hasMac(p.known, mac))
        m_pendingAt[mac] = a;
    // The processor the plug-ins know there and another host both answered: a dispute, known
    // now. The question ends at once, so the other is moved without waiting out the round.
    Mac holder{};
    if (p.question.answers().size() > 1 && ToldAt(a, &holder) && p.question.Answered(holder))
        p.question.EndSoon(nowMs);
}

bool AddressHolders::Claim(Place &p, std::uint32_t a, const Mac &mac, std::int64_t nowMs,
                           bool late)
{
    // A MAC whose claim was asked and never answered for holds nobody again, however often it
    // announces itself: only an answer of its own makes its word count again.
    if (SilentClaimant(mac, a) && !hasMac(p.known, mac)) {
        Mac holder{};
        if (ToldAt(a, &holder) && holder != mac)
            NoteClaim(p, nowMs);
        m_silentClaims.Write(nowMs,
                             QStringLiteral("announcement of %1 at %2 not taken for a claim: it "
                                            "did not answer the question its claim had")
                                 .arg(macText(mac), text(a)));
        return false;
    }
    p.question.Claim(mac, late);
    m_pendingAt[mac] = a;
    return true;
}

void AddressHolders::VerifyElsewhere(MachineRecord &rec, std::uint32_t a, std::int64_t nowMs)
{
    // The processor in use where it was told to be is asked there too: two hosts may answer for
    // one MAC, and it does not leave its address on another's word.
    if (!InUseElsewhere(rec, a, nowMs))
        return;
    Place &old = m_places[rec.at];
    old.question.Verify(rec.macAddr);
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
        if (!(q && q->question.Asking()
              && (q->question.Answered(mac) || q->question.Verifies(mac)))
            && !answeredThere)
            Forget(mac, other);
    }
}

void AddressHolders::Attach(MachineRecord &rec, std::uint32_t a, std::int64_t nowMs,
                            std::uint64_t seq, int missed)
{
    const Mac mac = rec.macAddr;
    if (seq == 0)
        seq = ++m_seq;
    // Two addresses at once only where a processor could be at both: where one of them cannot
    // be kept (the console's own, the subnet's, another subnet), the newest word stays, and a
    // word older than where it is known now gives way.
    if (rec.at != 0 && rec.at != a && rec.alsoAt != a
        && (!AddressRules::CanKeep(a, m_local) || !AddressRules::CanKeep(rec.at, m_local))) {
        const Place *now = PlaceAt(rec.at);
        const Hearing *h = now ? AddressQuestion::Find(now->known, mac) : nullptr;
        if (h && h->seq > seq)
            return;
    }
    NoteHearing(m_places[a].known, mac, nowMs, seq, missed);
    // Still known there after a question it missed is no sign of life.
    if (missed == 0)
        rec.heardMs = nowMs;
    if (rec.at != a && rec.alsoAt != a) {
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
        DropHearing(p->known, mac);
        p->question.Drop(mac);
        // A round asked only for the dispute has nothing left to ask: the one left there is
        // reached again at once.
        if (p->known.size() <= 1 && p->question.Asking() && !p->LinkDisputed()
            && p->question.AsksOnlyAfter(p->known))
            p->question.Withdraw();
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
    }
}

void AddressHolders::Purge(const Mac &mac)
{
    QVector<std::uint32_t> emptied;
    for (auto &entry : m_places) {
        Place &p = entry.second;
        DropHearing(p.known, mac);
        p.question.Drop(mac);
        if (p.Empty())
            emptied << entry.first;
    }
    for (std::uint32_t a : qAsConst(emptied))
        m_places.erase(a);
    m_pendingAt.erase(mac);
    m_answeredAt.erase(mac);
    m_announceDue.erase(mac);
    Answering(mac);
}

void AddressHolders::Answering(const Mac &mac)
{
    auto it = m_silentClaimants.lower_bound({mac, 0});
    while (it != m_silentClaimants.end() && it->first.first == mac)
        it = m_silentClaimants.erase(it);
}

void AddressHolders::OpenQuestion(std::uint32_t a, std::int64_t notBeforeMs)
{
    m_places[a].question.Want(notBeforeMs);
}

void AddressHolders::SendQuestions(std::int64_t nowMs, Actions *out)
{
    bool due = m_askAllWanted;
    for (const auto &entry : m_places)
        due = due || entry.second.question.Ready(nowMs);
    // It takes its turn with the windows of requests alone: never while one runs, nor while an
    // address waits for its window since the last question.
    if (!due || nowMs < m_turns.QuestionFromMs(LinksOwed()))
        return;
    for (auto &entry : m_places) {
        if (entry.second.question.Ready(nowMs))
            entry.second.question.Went(nowMs, m_timing.verifyMs);
    }
    m_askAllWanted = false;
    m_turns.ToAllWent(nowMs, true);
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
    // For each question due, what it found is applied; those whose broadcast went together end
    // together, so a MAC that answered two of them is known at both.
    const QVector<Found> found = EndDueQuestions(nowMs);
    if (found.isEmpty())
        return false;
    for (const Found &f : found)
        ApplyGone(f, nowMs);
    ApplyThere(found);
    for (const Found &f : found)
        ApplyFollowUps(f, nowMs);
    return true;
}

QVector<AddressHolders::Found> AddressHolders::EndDueQuestions(std::int64_t nowMs)
{
    QVector<Found> found;
    QVarLengthArray<std::pair<Mac, std::uint32_t>, 8> answeredAt;
    bool anyDue = false;
    for (const auto &entry : m_places) {
        for (const Hearing &h : entry.second.question.answers())
            answeredAt.append({h.mac, entry.first});
        anyDue = anyDue || entry.second.question.Due(nowMs);
    }
    if (!anyDue)
        return found;
    for (auto &entry : m_places) {
        Place &p = entry.second;
        if (!p.question.Due(nowMs))
            continue;
        const std::uint32_t a = entry.first;
        // Silent here but answering at another address: heard elsewhere.
        const auto elsewhere = [&answeredAt, a](const Mac &mac) {
            for (const auto &at : answeredAt) {
                if (at.first == mac && at.second != a)
                    return true;
            }
            return false;
        };
        Found f;
        f.address = a;
        f.answers = p.question.answers();
        f.wentMs = p.question.WentMs();
        // Ended as soon as two hosts answered: a third may answer its broadcast a moment later.
        p.endedEarlyWentMs = nowMs < f.wentMs + m_timing.verifyMs ? f.wentMs : kNever;
        const bool claimed = !p.question.claims().isEmpty() || !p.question.lateClaims().isEmpty();
        f.resolution = p.question.Resolve(p.known, elsewhere, m_timing.silentRounds, nowMs, &m_seq);
        // A confirmation is a word that holds the host there asked about, never the move done:
        // the mover is there only once anything comes from there.
        Hearings &there = f.resolution.there;
        for (int i = there.size() - 1; i >= 0; --i) {
            const MachineRecord *rec = m_list.Find(there[i].mac);
            if (rec && rec->move.state == Move::State::Confirmed && rec->move.to == a
                && !AddressQuestion::Has(f.answers, there[i].mac)
                && !AddressQuestion::Has(p.known, there[i].mac))
                there.remove(i);
        }
        // The processor told there answered, alone: it was held by claims of hosts that did not
        // answer, from the broadcast to now. Another host that answered makes a dispute of it,
        // told its own way: the run of claims ends.
        Mac told{};
        if (ToldAt(a, &told)) {
            const bool answeredAlone = f.answers.size() == 1 && f.answers[0].mac == told;
            if (claimed && answeredAlone && !f.resolution.unanswered.isEmpty()) {
                NoteClaim(p, f.wentMs);
                NoteClaim(p, nowMs);
            } else if (f.answers.size() > 1 || (!f.answers.isEmpty() && !answeredAlone)) {
                EndClaims(p);
            }
        }
        for (auto it = m_pendingAt.begin(); it != m_pendingAt.end();) {
            if (it->second == a && !hasMac(f.resolution.carried, it->first))
                it = m_pendingAt.erase(it);
            else
                ++it;
        }
        found << f;
    }
    return found;
}

void AddressHolders::ApplyGone(const Found &f, std::int64_t nowMs)
{
    for (const Mac &mac : f.resolution.gone) {
        const Place *p = PlaceAt(f.address);
        const Hearing *h = p ? AddressQuestion::Find(p->known, mac) : nullptr;
        if (h && h->missed + 1 >= m_timing.silentRounds) {
            qCDebug(lcCommLink).noquote()
                << QStringLiteral("processor %1 did not answer at %2 %3 times in a row: not there")
                       .arg(macText(mac), text(f.address))
                       .arg(m_timing.silentRounds);
        } else {
            qCDebug(lcCommLink).noquote()
                << QStringLiteral("processor %1 answers elsewhere, not at %2")
                       .arg(macText(mac), text(f.address));
        }
        Forget(mac, f.address);
    }
    // A claim asked and not answered for: that MAC gets no question again until it answers.
    for (const Mac &mac : f.resolution.unanswered) {
        const MachineRecord *rec = m_list.Find(mac);
        if (rec && (rec->at != 0 || rec->answered))
            continue; // a host that answers questions: it may have missed this one
        if (m_silentClaimants.size() >= kMaxSilentClaimants) {
            auto oldest = std::min_element(
                m_silentClaimants.begin(), m_silentClaimants.end(),
                [](const auto &x, const auto &y) { return x.second < y.second; });
            m_silentClaimants.erase(oldest);
        }
        m_silentClaimants[{mac, f.address}] = nowMs;
    }
}

void AddressHolders::ApplyThere(const QVector<Found> &found)
{
    std::map<Mac, Hearings> where;
    for (const Found &f : found) {
        for (const Hearing &h : f.resolution.there) {
            Hearing at = h;
            at.at = f.address;
            where[h.mac].append(at);
        }
    }
    for (const auto &entry : where) {
        MachineRecord *rec = m_list.Find(entry.first);
        if (!rec) {
            // A host that is no processor of this console's: known where it answered.
            for (const Hearing &h : entry.second)
                NoteHearing(m_places[h.at].known, h.mac, h.ms, h.seq, h.missed);
            continue;
        }
        // Heard elsewhere since it answered here: it answered there too. Only a fresh answer
        // says where it is now; one still known after a miss is not heard anywhere new.
        std::uint64_t answered = kNoSeq;
        for (const Hearing &h : entry.second) {
            if (h.missed == 0)
                answered = std::min(answered, h.seq);
        }
        const std::uint32_t first = entry.second[0].at;
        const std::uint32_t second = entry.second.size() > 1 ? entry.second[1].at : first;
        if (answered != kNoSeq)
            ForgetElsewhere(*rec, {first, second}, answered);
        for (const Hearing &h : entry.second)
            Attach(*rec, h.at, h.ms, h.seq, h.missed);
    }
}

void AddressHolders::ApplyFollowUps(const Found &f, std::int64_t nowMs)
{
    Place *p = PlaceAt(f.address);
    if (!p)
        return;
    for (const Mac &mac : f.resolution.carried) {
        if (Claim(*p, f.address, mac, nowMs))
            OpenQuestion(f.address);
    }
    // Someone known there missed it: asked again at once, towards its third miss.
    if (f.resolution.askAgain)
        OpenQuestion(f.address, nowMs);
    // Asked again next round while more than one is known there.
    if (p->known.size() > 1)
        OpenQuestion(f.address, f.wentMs + m_timing.verifyMs);
    DropIfEmpty(f.address);
}

void AddressHolders::WatchContestedLinks(std::int64_t nowMs)
{
    // A processor whose address is asked about is sent nothing, so no frame finds out where its
    // entry points meanwhile; a host that took the address turns the entry to itself. Looked at
    // once a second: where it names another link, or none, the requests alone begin now, and
    // the system checks the entry while the other host is being moved.
    if (!m_table || nowMs - m_lastWatchMs < m_timing.askGapMs)
        return;
    m_lastWatchMs = nowMs;
    for (MachineRecord &rec : m_list.records()) {
        if (Watched(rec))
            HoldForLink(rec, rec.at, ReadEntry(rec.at).link);
    }
}

bool AddressHolders::Watched(const MachineRecord &rec) const
{
    std::uint32_t told = 0;
    return m_table && !rec.isUsb() && rec.link != Link{} && !rec.linkHeld
        && ToldAddress(rec.macAddr, &told) && told == rec.at && Contested(told);
}

void AddressHolders::AskDisputedLinks()
{
    // Nothing is asked of the wire before the system could have checked the entry: a stale one
    // gives way within that time, and the processor's answer to a request alone ends it.
    for (auto &entry : m_places) {
        Place &p = entry.second;
        Mac told{};
        if (p.LinkDisputeKnown(m_timing.linkCheckMs) && !p.question.Asking()
            && ToldAt(entry.first, &told) && hasMac(p.known, told))
            p.question.Want();
    }
}

// ---------------------------------------------------------------------------------------------
// Links: where a processor's frames go.

AddressHolders::Link AddressHolders::AnsweredAlone(std::uint32_t a, const Mac &mac,
                                                   std::int64_t atMs)
{
    const auto it = m_askedAlone.constFind(a);
    if (it == m_askedAlone.constEnd() || atMs < it->sentMs || !m_turns.InWindow(a, atMs))
        return Link{};
    // Where the request had the system resolve the address, or the entry turned since, another
    // host may have answered the resolution between the processor's answer and now: nothing is
    // learned, and the next window asks through the entry as it is then.
    if (it->link == Link{} || ReadEntry(a).link != it->link)
        return Link{};
    if (m_windowMixed) {
        m_windowAnswers.append(WindowAnswer{a, mac, it->link});
        return Link{};
    }
    return it->link;
}

void AddressHolders::NoteWindowAnswer(std::uint32_t a, std::int64_t atMs)
{
    if (!m_windowMixed || !m_turns.WindowRuns(atMs))
        return;
    // A second answer from an address of the window, or one from an address nothing asked
    // alone lately: a host answers for more addresses than a request reached (a rack that
    // answers a request to one unit with all its units' answers), and an answer in this window
    // may have come through another link than its own request went to.
    if (m_turns.WindowAddresses().contains(a)) {
        m_windowRelayed = ++m_windowAnswerCount[a] > 1 || m_windowRelayed;
        return;
    }
    const auto asked = m_askedAlone.constFind(a);
    if (asked == m_askedAlone.constEnd() || atMs - asked->sentMs > m_timing.aloneAnswerMs)
        m_windowRelayed = true;
}

void AddressHolders::SettleWindow(std::int64_t nowMs)
{
    if (!m_windowMixed || m_turns.WindowRuns(nowMs))
        return;
    m_windowMixed = false;
    const QVector<WindowAnswer> answers = std::exchange(m_windowAnswers, {});
    m_windowAnswerCount.clear();
    if (std::exchange(m_windowRelayed, false)) {
        if (!m_oneLinkAWindow) {
            qCDebug(lcCommLink).noquote()
                << QStringLiteral("a host answers requests alone for more addresses than they "
                                  "reached: they go through one link at a time");
        }
        m_oneLinkAWindow = true;
        return;
    }
    for (const WindowAnswer &w : answers) {
        MachineRecord *rec = m_list.Find(w.mac);
        // Still the same entry, and still where the answer said.
        if (rec && rec->at == w.address && ReadEntry(w.address).link == w.link)
            LearnLink(*rec, w.address, w.link, nowMs);
    }
}

void AddressHolders::LearnLink(MachineRecord &rec, std::uint32_t a, const Link &link,
                               std::int64_t nowMs)
{
    if (rec.isUsb())
        return;
    const bool anew = rec.link != link || rec.linkHeld;
    rec.link = link;
    rec.linkHeld = false;
    if (anew) {
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("processor %1 answers a request sent to %2 alone, through link %3")
                   .arg(macText(rec.macAddr), text(a), macText(link));
    }
    Mac told{};
    Place *p = PlaceAt(a);
    if (!p || !ToldAt(a, &told) || told != rec.macAddr || !p->LinkDisputed())
        return;
    p->otherLink = Link{};
    p->otherSinceMs = p->otherLastMs = kNever;
    p->otherWindows = 0;
    // A question asked only for the link has nothing left to ask: it ends now, with the answer
    // the processor gave (one that went after that answer came has no other to wait for).
    if (p->known.size() == 1 && p->question.AsksOnlyAfter(p->known)) {
        if (p->question.Open()) {
            Answer(*p, a, rec.macAddr, nowMs);
            p->question.EndSoon(nowMs);
        } else if (p->question.Pending()) {
            p->question.Withdraw();
        }
    }
}

bool AddressHolders::LinkWaits(const MachineRecord &rec) const
{
    return m_table && !rec.isUsb() && (rec.link == Link{} || rec.linkHeld);
}

bool AddressHolders::ProbeWanted(const MachineRecord &rec, std::uint32_t *at) const
{
    std::uint32_t told = 0;
    const Place *p = nullptr;
    // Told where it is (not where the plug-ins were told before this search, now an address no
    // processor may hold: the console's own), and known there.
    if (!LinkWaits(rec) || !ToldAddress(rec.macAddr, &told) || told != rec.at
        || !AddressRules::CanKeep(told, m_local) || !(p = PlaceAt(told))
        || !hasMac(p->known, rec.macAddr))
        return false;
    if (at)
        *at = told;
    return true;
}

QVarLengthArray<AddressHolders::LinkWait, 8> AddressHolders::LinksWaiting() const
{
    QVarLengthArray<LinkWait, 8> waiting;
    if (!m_table)
        return waiting;
    for (const MachineRecord &rec : m_list.records()) {
        LinkWait w;
        if (!ProbeWanted(rec, &w.address))
            continue;
        // Where a question is under way only for the link, the answer alone ends it.
        const Place *p = PlaceAt(w.address);
        w.teaches = !Contested(w.address)
            || (p->known.size() <= 1 && p->LinkDisputed() && p->question.AsksOnlyAfter(p->known));
        waiting.append(w);
    }
    return waiting;
}

bool AddressHolders::LinksOwed() const
{
    const auto waiting = LinksWaiting();
    return std::any_of(waiting.begin(), waiting.end(), [this](const LinkWait &w) {
        return w.teaches && m_turns.Owed(w.address);
    });
}

void AddressHolders::ProbeLinks(std::int64_t nowMs, Actions *out)
{
    // Each processor whose frames wait for its link is asked alone at its address: each request
    // has the system look at its entry again (and resolve the address where it has none), and
    // the processor's answer within a window teaches its link. A question, never a frame.
    const auto waiting = LinksWaiting();
    if (waiting.isEmpty()) {
        m_oneLinkAWindow = false;
        return;
    }
    if (nowMs < m_turns.AloneFromMs())
        return;
    const bool window = !m_turns.Quiet(nowMs)
        && std::any_of(waiting.begin(), waiting.end(), [](const LinkWait &w) { return w.teaches; });
    if (!window) {
        // Checks: in the quiet after a question to all, or where no answer teaches anything.
        for (const LinkWait &w : waiting)
            *out << AskTo(w.address, nowMs);
        m_turns.ChecksWent(nowMs);
        return;
    }
    // The window: the addresses whose answers teach, and, where something answered for more
    // addresses than a request reached, only those whose entries name the link of the first
    // owed one (unresolved entries are one such link too).
    QVarLengthArray<std::pair<std::uint32_t, Link>, 8> candidates;
    for (const LinkWait &w : waiting) {
        if (w.teaches)
            candidates.append({w.address, ReadEntry(w.address).link});
    }
    std::stable_partition(candidates.begin(), candidates.end(),
                          [this](const auto &c) { return m_turns.Owed(c.first); });
    const Link first = candidates.front().second;
    QVector<std::uint32_t> resolved;
    QVector<std::uint32_t> unresolved;
    bool mixed = false;
    for (const auto &c : candidates) {
        if (m_oneLinkAWindow && c.second != first)
            continue;
        mixed = mixed || c.second != first;
        (c.second == Link{} ? unresolved : resolved).append(c.first);
    }
    m_windowMixed = mixed;
    m_windowAnswers.clear();
    m_windowAnswerCount.clear();
    m_windowRelayed = false;
    for (const QVector<std::uint32_t> *group : {&resolved, &unresolved}) {
        for (const std::uint32_t a : *group) {
            *out << AskTo(a, nowMs);
            NoteOtherLink(a, m_askedAlone.value(a).link, nowMs);
        }
    }
    m_turns.WindowOpened(nowMs, resolved, unresolved);
}

void AddressHolders::NoteOtherLink(std::uint32_t a, const Link &went, std::int64_t nowMs)
{
    Mac told{};
    const MachineRecord *rec = ToldAt(a, &told) ? m_list.Find(told) : nullptr;
    // Resolved by this request, or through its own link: its answer decides.
    if (!rec || went == Link{} || (went == rec->link && rec->link != Link{}))
        return;
    Place &p = m_places[a];
    if (p.otherLink != went) {
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("the request for processor %1 at %2 goes to link %3%4")
                   .arg(macText(rec->macAddr), text(a), macText(went),
                        rec->link == Link{} ? QString()
                                            : QStringLiteral(", not %1").arg(macText(rec->link)));
        p.otherLink = went;
        p.otherSinceMs = nowMs;
        p.otherWindows = 0;
    }
    p.otherLastMs = nowMs;
    ++p.otherWindows;
}

// ---------------------------------------------------------------------------------------------
// The check, and what follows from who is where.

AddressHolders::Actions AddressHolders::Check(std::int64_t nowMs)
{
    Actions out = Reconcile(nowMs, true);
    // The search's check: a processor that answers later is checked as it comes, and the
    // operator hears now of those the full list had no place for.
    m_searchChecked = true;
    if (!m_refused.empty() && !m_refusedTold)
        Refused(*m_refused.begin(), &out);
    Follow(nowMs, &out);
    return out;
}

void AddressHolders::Follow(std::int64_t nowMs, Actions *out)
{
    SettleWindow(nowMs);
    WatchContestedLinks(nowMs);
    AskDisputedLinks();
    FollowHolds(nowMs, out);
    SendQuestions(nowMs, out);
    ProbeLinks(nowMs, out);
    UpdateRoutes();
    // An address asked alone earlier in this pass (a confirmed move, an announcement answered)
    // that has come to be asked about since is asked by the question: nothing but the request
    // for the link of the processor there goes to it alone.
    out->erase(std::remove_if(out->begin(), out->end(),
                              [this](const Action &a) {
                                  std::uint32_t at = 0;
                                  return a.kind == Action::Ask && Ipv4::Parse(a.ip, &at)
                                      && Contested(at) && !LinkWaitsAt(at);
                              }),
               out->end());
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
    // A dispute one of whose hosts is asked about elsewhere, or missed the last question there:
    // nobody is moved until both answered one question.
    std::set<std::uint32_t> unsettled;
    for (const auto &entry : m_places) {
        Mac holder{};
        const Place &p = entry.second;
        if (p.known.size() > 1 && ToldAt(entry.first, &holder) && hasMac(p.known, holder))
            keeper[entry.first] = holder;
        for (const Hearing &h : p.known) {
            const auto pending = m_pendingAt.find(h.mac);
            if (p.known.size() > 1
                && (p.question.Verifies(h.mac) || h.missed > 0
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
        } else if (rec.move.state == Move::State::Commanded
                   || rec.move.state == Move::State::Confirmed) {
            is[i] = Is::Moving; // alone again, but its commands went: it is heard there or not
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
    // What the plug-ins are told, in list order (the operator hears of holds after it, from
    // FollowHolds).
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
            // announcement for the end of a dispute they were told of. A MAC that never
            // answered the console (only ever announced itself) is no processor shown on line.
            if (rec.answered && !ToldHoldAt(rec.macAddr, rec.at)
                && (!rec.heardAt(text(rec.at)) || (rec.reannounce && is[i] == Is::Held)))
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
                if (listed == 0 || !rec.answered)
                    break;
                TellHeard(rec, listed, &out);
                usedReady = false;
            }
            break;
        }
        case Is::StaysInDispute:
            // It could not be moved: one more host at that address (a hold, FollowHolds).
            break;
        }
    }
    // A dispute is asked each round (who answered lately was asked just now).
    for (auto &entry : m_places) {
        if (entry.second.known.size() > 1)
            OpenQuestion(entry.first, nowMs + m_timing.verifyMs);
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
        if (p && p->question.Asking() && p->known.size() <= 1)
            return true;
        if (p && p->question.Asking() && p->question.Verifies(rec.macAddr))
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
    m_announceDue.erase(mac);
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
    *out << AskInWindow(a, nowMs);
}

void AddressHolders::AskThere(std::uint32_t a, std::int64_t nowMs, Actions *out)
{
    // Alone where nothing else is at stake; where the address is contested (another host came
    // there since it was looked at), by the question to all, whose answer from there counts too.
    if (Contested(a))
        OpenQuestion(a);
    else
        *out << AskInWindow(a, nowMs);
}

AddressHolders::Action AddressHolders::AskInWindow(std::uint32_t a, std::int64_t nowMs)
{
    // Where a processor says it is (it announced itself, or confirmed an address it was given),
    // its answer teaches its link too when the request may be a window of its own: no answer to
    // a question to all may come now, no other window runs, and the entry names a link.
    const Action ask = AskTo(a, nowMs);
    if (m_table && !m_turns.Quiet(nowMs) && nowMs >= m_turns.AloneFromMs()
        && m_askedAlone.value(a).link != Link{}) {
        SettleWindow(nowMs);
        m_windowMixed = m_windowRelayed = false;
        m_windowAnswers.clear();
        m_windowAnswerCount.clear();
        m_turns.WindowOpened(nowMs, {a}, {});
    }
    return ask;
}

AddressHolders::Action AddressHolders::AskTo(std::uint32_t a, std::int64_t nowMs)
{
    // A request's answer counts for a while; what was asked long ago is forgotten.
    if (m_askedAlone.size() > 4096) {
        for (auto it = m_askedAlone.begin(); it != m_askedAlone.end();) {
            if (it->untilMs <= nowMs)
                it = m_askedAlone.erase(it);
            else
                ++it;
        }
    }
    // The host its answer comes from is the one whose link the entry names as it goes.
    AskedAlone asked;
    asked.untilMs = nowMs + m_timing.answerMs;
    asked.sentMs = nowMs;
    asked.link = ReadEntry(a).link;
    m_askedAlone.insert(a, asked);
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
    for (auto it = m_reserved.cbegin(); it != m_reserved.cend(); ++it)
        mark(it.key());
    return used;
}

void AddressHolders::PlanMove(MachineRecord &rec, std::uint32_t from, int start, std::int64_t nowMs,
                              Actions *out, QVarLengthArray<bool, 256> *used)
{
    const bool retry = rec.move.retry;
    rec.move.Clear();
    rec.move.retry = retry;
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
    rec.move.waitMs = 0;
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
    } else if (rec.move.state == Move::State::Confirmed) {
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("processor %1 confirmed %2 but was never heard there: it stays at %3")
                   .arg(macText(rec.macAddr), text(rec.move.to), where);
    } else {
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("processor %1 never confirmed %2: it stays at %3")
                   .arg(macText(rec.macAddr), text(rec.move.to), where);
    }
    if (rec.move.state == Move::State::Checking)
        m_candidates.remove(rec.move.to);
    rec.move.state = Move::State::GivenUp;
    rec.move.noFreeAddress = noFree;
    rec.move.atMs = nowMs;
}

void AddressHolders::CompleteMove(MachineRecord &rec, std::int64_t nowMs)
{
    const Mac mac = rec.macAddr;
    const std::uint32_t from = rec.move.from;
    const std::uint32_t to = rec.move.to;
    const bool stays = rec.move.answeredAtFrom;
    qCDebug(lcCommLink).noquote()
        << QStringLiteral("processor %1 took %2").arg(macText(mac), text(to));
    rec.move.Clear();
    rec.answered = true;
    // Its newest word: what it answered where it was is behind it. One that answered where it
    // was after it confirmed is known there still (two hosts for one MAC, or it never left),
    // until the questions there find it gone.
    DropWordElsewhere(mac, to);
    if (from != to && from != 0 && !stays)
        Forget(mac, from);
    Attach(rec, to, nowMs);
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
        if (move.state == Move::State::Checking
            && nowMs - move.atMs >= std::max(m_timing.candidateMs, move.waitMs)) {
            const auto watched = m_candidates.constFind(move.to);
            const bool answered = watched != m_candidates.constEnd() && *watched >= move.atMs;
            // An entry that names the very host being moved (an address it held before) is no
            // other host's.
            Link seen{};
            const bool held = hostHolds && hostHolds(move.to, &seen)
                && !(seen != Link{} && seen == rec.link);
            if (!answered && held && move.retry && move.waitMs < m_timing.linkCheckMs) {
                // Looked for again after no free address was found: an entry may be all that is
                // left of a host gone since. The request just sent has the system check it;
                // the entry counts once it has.
                move.waitMs = m_timing.linkCheckMs;
                continue;
            }
            m_candidates.remove(move.to);
            if (!answered && !held) {
                move.state = Move::State::Commanded;
                move.sends = 0;
                out << AddressCommandFor(rec, nowMs);
                continue;
            }
            // Another host holds it, whether it answers the processors' protocol or not.
            qCDebug(lcCommLink).noquote()
                << QStringLiteral("a host holds %1: processor %2 is not moved there")
                       .arg(text(move.to), macText(rec.macAddr));
            m_reserved.insert(move.to, nowMs);
            NextCandidate(rec, octetOf(move.to) + 1, nowMs, &out, nullptr);
            changed = changed || move.state == Move::State::GivenUp;
        } else if (move.state == Move::State::Commanded && nowMs - move.atMs >= m_timing.retryMs) {
            if (move.sends < m_timing.maxSends) {
                out << AddressCommandFor(rec, nowMs);
            } else {
                GiveUp(rec, false, nowMs);
                changed = true;
            }
        } else if (move.state == Move::State::Confirmed && nowMs - move.atMs >= m_timing.retryMs) {
            // Confirmed, and nothing from there since: asked there again, then given up.
            if (move.sends < m_timing.maxSends) {
                ++move.sends;
                move.atMs = nowMs;
                AskThere(move.to, nowMs, &out);
            } else {
                GiveUp(rec, false, nowMs);
                changed = true;
            }
        } else if (move.state == Move::State::GivenUp && move.noFreeAddress
                   && nowMs - move.atMs >= m_timing.freeAddressRetryMs) {
            // No free address then: looked for again, the addresses found held long enough ago
            // looked at again too. The hold it makes goes on meanwhile, told once.
            for (auto it = m_reserved.begin(); it != m_reserved.end();) {
                if (nowMs - *it >= m_timing.freeAddressRetryMs)
                    it = m_reserved.erase(it);
                else
                    ++it;
            }
            move.Clear();
            move.retry = true;
            changed = true;
        }
    }
    if (changed || m_checkDue) {
        const bool full = m_fullCheckDue;
        m_checkDue = m_fullCheckDue = false;
        out << Reconcile(nowMs, full);
    }
    Follow(nowMs, &out);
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
    if (m_checkDue && m_batchDepth == 0)
        consider(nowMs);
    // A question waits for its turn (AskTurns); a window that ended is settled.
    const std::int64_t questionsFrom = m_turns.QuestionFromMs(LinksOwed());
    if (m_askAllWanted)
        consider(questionsFrom);
    if (m_windowMixed)
        consider(m_turns.WindowEndMs());
    for (const auto &entry : m_places) {
        const Place &p = entry.second;
        if (p.question.Open())
            consider(p.question.DueMs());
        else if (p.question.Pending())
            consider(std::max(p.question.NotBeforeMs(), questionsFrom));
        // A run of claims is looked at when it may be told or over (never a timer that fires
        // again and again once past).
        if (p.claimsSinceMs != kNever) {
            if (p.lastClaimMs - p.claimsSinceMs < m_timing.tellHoldMs
                && p.claimsSinceMs + m_timing.tellHoldMs > nowMs)
                consider(p.claimsSinceMs + m_timing.tellHoldMs);
            consider(p.lastClaimMs + m_timing.tellHoldMs);
        }
    }
    if (!LinksWaiting().isEmpty())
        consider(m_turns.AloneFromMs());
    for (const MachineRecord &rec : m_list.records()) {
        if (rec.move.state == Move::State::Checking)
            consider(rec.move.atMs + std::max(m_timing.candidateMs, rec.move.waitMs));
        else if (rec.move.state == Move::State::Commanded
                 || rec.move.state == Move::State::Confirmed)
            consider(rec.move.atMs + m_timing.retryMs);
        else if (rec.move.state == Move::State::GivenUp && rec.move.noFreeAddress)
            consider(rec.move.atMs + m_timing.freeAddressRetryMs);
        // Its entry looked at once a second while its address is asked about, not only when
        // something else happens to be due.
        if (Watched(rec))
            consider(m_lastWatchMs + m_timing.askGapMs);
    }
    for (const Hold &h : m_holds) {
        if (h.goneMs != kNever)
            consider(h.goneMs + EndsAfterMs(h));
        else if (!h.told && h.tell && TellFromMs(h) != kNever)
            consider(TellFromMs(h));
    }
    return next;
}

void AddressHolders::UpdateRoutes()
{
    std::map<Mac, Route> routes;
    for (const MachineRecord &rec : m_list.records()) {
        if (rec.isUsb() || !rec.announced || rec.unheard || rec.at == 0 || rec.alsoAt != 0
            || rec.move.Moving())
            continue;
        std::uint32_t told = 0;
        if (!ToldAddress(rec.macAddr, &told) || told != rec.at || m_pendingAt.count(rec.macAddr))
            continue;
        if (Contested(rec.at) || !PlaceAt(rec.at))
            continue;
        // Where the neighbour table is read, only through the link its answer to a request
        // alone came from, while no frame found the entry naming another since.
        if (LinkWaits(rec))
            continue;
        // Answered for at two addresses: which host is the processor meant is not known until
        // the hold has ended (the other may only have missed a question) and the plug-ins
        // heard where it is.
        if (m_announceDue.count(rec.macAddr)
            || std::any_of(m_holds.begin(), m_holds.end(), [&rec](const Hold &h) {
                   return h.kind == Hold::Kind::TwoAddresses && h.mac == rec.macAddr;
               }))
            continue;
        routes.emplace(rec.macAddr, Route{rec.at, m_table ? rec.link : Link{}});
    }
    std::set<std::uint32_t> contested;
    for (const auto &entry : m_places) {
        if (Contested(entry.first))
            contested.insert(entry.first);
    }
    if (routes == m_routes && contested == m_contested)
        return;
    m_contested.swap(contested);
    m_routes.swap(routes);
    m_routeAt.clear();
    for (const auto &entry : m_routes)
        m_routeAt.emplace(entry.second.address, entry.first);
    ++m_routesVersion;
}

bool AddressHolders::KnownElsewhereWithLink(const Link &link, std::uint32_t a,
                                            std::int64_t nowMs) const
{
    return std::any_of(m_list.records().begin(), m_list.records().end(),
                       [&](const MachineRecord &rec) {
                           return rec.link == link && rec.at != 0 && rec.at != a
                               && rec.alsoAt != a && HeardLately(rec, nowMs);
                       });
}

const MachineRecord *AddressHolders::RecordWithLink(const Link &link, const Mac &besides) const
{
    for (const MachineRecord &rec : m_list.records()) {
        if (rec.link == link && rec.macAddr != besides && !rec.isUsb())
            return &rec;
    }
    return nullptr;
}

void AddressHolders::NoteClaim(Place &p, std::int64_t nowMs)
{
    if (p.claimsSinceMs == kNever || nowMs - p.lastClaimMs >= m_timing.tellHoldMs)
        p.claimsSinceMs = nowMs;
    p.lastClaimMs = nowMs;
}

void AddressHolders::EndClaims(Place &p)
{
    p.claimsSinceMs = p.lastClaimMs = kNever;
}

// ---------------------------------------------------------------------------------------------
// Holds: what the operator is told, once each.

std::vector<AddressHolders::Hold> AddressHolders::HoldsNow(std::int64_t nowMs) const
{
    std::vector<Hold> now;
    const auto add = [&now](Hold::Kind kind, std::uint32_t a, const Mac &mac, const QString &other,
                            bool tell = true) {
        Hold h;
        h.kind = kind;
        h.address = a;
        h.mac = mac;
        h.other = other;
        h.tell = tell;
        now.push_back(h);
    };
    for (const auto &entry : m_places) {
        const std::uint32_t a = entry.first;
        const Place &p = entry.second;
        Mac holder{};
        const MachineRecord *rec = ToldAt(a, &holder) ? m_list.Find(holder) : nullptr;
        if (!rec)
            continue;
        const Hearing *mine = AddressQuestion::Find(p.known, holder);
        // Another host there that cannot be moved: one no processor of this console's, or one
        // whose move was given up (never heard at its new address, no free address: also while
        // a free address is looked for again).
        // Every such host is named: the operator looks for all of them.
        QStringList others;
        for (const Hearing &h : p.known) {
            const MachineRecord *o = h.mac == holder ? nullptr : m_list.Find(h.mac);
            const bool stays = !o
                || ((o->move.state == Move::State::GivenUp || o->move.retry) && o->at == a
                    && o->alsoAt == 0);
            if (mine && h.mac != holder && stays)
                others << macText(h.mac);
        }
        QString other = others.join(QStringLiteral(", "));
        // The requests alone there have gone to another link, unanswered, for longer than the
        // system takes to check an entry, and the processor answered a question to all since.
        bool tell = true;
        if (other.isEmpty() && mine && p.LinkDisputeKnown(m_timing.linkCheckMs)
            && LinkWaits(*rec) && mine->missed == 0
            && mine->ms >= p.otherSinceMs + m_timing.linkCheckMs) {
            // Named by the processor whose link it is, if one is listed; untold while that one
            // is known and heard elsewhere now (an entry it left behind), for as long as the
            // system may keep such an entry.
            const MachineRecord *owner = RecordWithLink(p.otherLink, holder);
            other = owner ? macText(owner->macAddr) : macText(p.otherLink);
            tell = !KnownElsewhereWithLink(p.otherLink, a, nowMs)
                || nowMs - p.otherSinceMs >= m_timing.leftBehindMs;
        }
        if (!other.isEmpty())
            add(Hold::Kind::Shared, a, holder, other, tell);
        if (p.claimsSinceMs != kNever && p.lastClaimMs - p.claimsSinceMs >= m_timing.tellHoldMs)
            add(Hold::Kind::Claimed, a, holder, QString());
    }
    for (const MachineRecord &rec : m_list.records()) {
        if (rec.isUsb())
            continue;
        // Answered for at two addresses, and not only heard at one of them while it is asked
        // whether it is still at the other (both are asked each round).
        std::uint32_t listed = 0;
        const auto verified = [this, &rec](std::uint32_t a) {
            const Place *p = PlaceAt(a);
            return p && p->question.Verifies(rec.macAddr);
        };
        if (rec.alsoAt != 0 && rec.checked && !m_pendingAt.count(rec.macAddr)
            && !verified(rec.at) && !verified(rec.alsoAt) && ToldAddress(rec.macAddr, &listed)
            && (listed == rec.at || listed == rec.alsoAt))
            add(Hold::Kind::TwoAddresses, listed, rec.macAddr,
                text(listed == rec.at ? rec.alsoAt : rec.at));
        Mac holder{};
        if (((rec.move.state == Move::State::GivenUp && rec.move.noFreeAddress) || rec.move.retry)
            && rec.at != 0 && ToldAt(rec.at, &holder) && holder != rec.macAddr)
            add(Hold::Kind::NoFreeAddress, rec.at, rec.macAddr, QString());
    }
    return now;
}

bool AddressHolders::ToldHoldAt(const Mac &mac, std::uint32_t a) const
{
    return std::any_of(m_holds.begin(), m_holds.end(), [&mac, a](const Hold &h) {
        return h.told && h.mac == mac
            && (h.kind == Hold::Kind::TwoAddresses
                || (h.kind == Hold::Kind::Shared && h.address == a));
    });
}

std::int64_t AddressHolders::EndsAfterMs(const Hold &h) const
{
    // A run of claims is over once none came for `tellHoldMs`: it has waited already.
    return h.told && h.kind != Hold::Kind::Claimed ? m_timing.holdEndMs : 0;
}

void AddressHolders::FollowHolds(std::int64_t nowMs, Actions *out)
{
    // A run of claims is over once none came for `tellHoldMs`.
    for (auto &entry : m_places) {
        Place &p = entry.second;
        if (p.claimsSinceMs != kNever && nowMs - p.lastClaimMs >= m_timing.tellHoldMs)
            EndClaims(p);
    }
    std::vector<Hold> now = HoldsNow(nowMs);
    // One hold, however what makes it changes: a processor's kind of hold at one address (a
    // processor answered for at two addresses, wherever it is listed).
    const auto same = [](const Hold &x, const Hold &y) {
        return x.kind == y.kind && x.mac == y.mac
            && (x.kind == Hold::Kind::TwoAddresses || x.address == y.address);
    };
    std::vector<Hold> ended;
    for (auto it = m_holds.begin(); it != m_holds.end();) {
        const auto cause = std::find_if(now.begin(), now.end(),
                                        [&](const Hold &c) { return same(*it, c); });
        if (cause != now.end()) {
            it->goneMs = kNever;
            if (!it->told) {
                it->other = cause->other;
                it->tell = cause->tell;
            } else if (const QString all = it->kind == Hold::Kind::Shared
                           ? Joined(it->other, cause->other)
                           : QString();
                       !all.isEmpty()) {
                // Another host joined those the operator was told of: told again, naming all.
                it->other = all;
                Tell(*it, out);
            }
            now.erase(cause);
        } else if (it->goneMs == kNever) {
            it->goneMs = nowMs;
        }
        if (it->goneMs != kNever && nowMs - it->goneMs >= EndsAfterMs(*it)) {
            if (it->told)
                ended.push_back(*it);
            it = m_holds.erase(it);
        } else {
            ++it;
        }
    }
    for (Hold &h : now) {
        h.goneMs = kNever;
        m_holds.push_back(h);
    }
    // Each hold is told once; one of the processor at another address is another hold (it was
    // given another address, and meets another host there), told too.
    for (Hold &h : m_holds) {
        if (h.told || !h.tell || h.goneMs != kNever || nowMs < TellFromMs(h))
            continue;
        h.told = true;
        Tell(h, out);
    }
    for (const Hold &h : ended)
        Release(h, out);
}

std::int64_t AddressHolders::TellFromMs(const Hold &h) const
{
    // Another host at the address is told once every host answering the broadcast that found
    // it there has been heard, so the operator is told of them all at once.
    const Place *p = h.kind == Hold::Kind::Shared ? PlaceAt(h.address) : nullptr;
    return p && p->endedEarlyWentMs != kNever ? p->endedEarlyWentMs + m_timing.verifyMs : kNever;
}

QString AddressHolders::Joined(const QString &told, const QString &now)
{
    const QString separator = QStringLiteral(", ");
    QStringList all = told.split(separator, Qt::SkipEmptyParts);
    bool joined = false;
    for (const QString &host : now.split(separator, Qt::SkipEmptyParts)) {
        if (!all.contains(host)) {
            all << host;
            joined = true;
        }
    }
    return joined ? all.join(separator) : QString();
}

void AddressHolders::Tell(const Hold &h, Actions *out)
{
    const MachineRecord *rec = m_list.Find(h.mac);
    switch (h.kind) {
    case Hold::Kind::Shared:
        *out << conflictAt(h.address, h.mac, h.other);
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("address conflict: %1 and %2 both answer at %3; nothing goes there "
                              "until %1 alone answers")
                   .arg(macText(h.mac), h.other, text(h.address));
        break;
    case Hold::Kind::TwoAddresses:
        *out << conflictAt(h.address, h.mac, h.other);
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("address conflict: processor %1 is answered for at %2 and at %3; "
                              "nothing goes to it until one of them alone answers")
                   .arg(macText(h.mac), text(h.address), h.other);
        break;
    case Hold::Kind::NoFreeAddress:
        *out << conflictAt(h.address, h.mac);
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("no free address was found for processor %1, which answers at %2")
                   .arg(macText(h.mac), text(h.address));
        break;
    case Hold::Kind::Claimed: {
        if (!rec)
            break;
        Action c = AnnouncementOf(*rec, Action::Claimed);
        c.ip = text(h.address);
        *out << c;
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("hosts that do not answer there keep claiming %1, the address of "
                              "processor %2")
                   .arg(text(h.address), macText(h.mac));
        break;
    }
    }
}

void AddressHolders::Release(const Hold &h, Actions *out)
{
    if (h.kind == Hold::Kind::NoFreeAddress)
        return; // the processor it is about is told where it is by the check
    MachineRecord *rec = m_list.Find(h.mac);
    std::uint32_t told = 0;
    const bool toldSomewhere = ToldAddress(h.mac, &told);
    // Another hold the operator was told of goes on; or, held at one address, it has been told
    // where it is since.
    if (!rec || ToldHoldAt(h.mac, toldSomewhere ? told : h.address)
        || (h.kind != Hold::Kind::TwoAddresses && (!toldSomewhere || told != h.address)))
        return;
    qCDebug(lcCommLink).noquote()
        << QStringLiteral("processor %1 at %2 is held no more")
               .arg(macText(h.mac), text(h.address));
    // The plug-ins end what they were told by its announcement: now, where it is reached;
    // else once it is (the next check).
    if (toldSomewhere && told == rec->at && rec->alsoAt == 0 && !Contested(told)
        && rec->heardAt(text(told)) && !rec->move.Moving()) {
        TellHeard(*rec, told, out);
    } else {
        rec->reannounce = true;
        m_checkDue = true;
        // Answered for at two addresses: not reached until the plug-ins hear where it is.
        if (h.kind == Hold::Kind::TwoAddresses)
            m_announceDue.insert(h.mac);
    }
}
