#include "sender.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>

#include <QStringList>

#include "commlinklog.h"
#include "mactext.h"
#include "transport.h"

namespace {

std::int64_t steadyNowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool destinationOf(const QString &text, Ipv4Endpoint *out)
{
    std::uint32_t address = 0;
    if (!Ipv4::Parse(text, &address))
        return false;
    out->address = address;
    out->port = Frame::kDevicePort;
    return true;
}

// A processor's MAC, or the address a lane of no known processor is reached at, for the logs.
QString ownerText(FrameSender::Owner owner)
{
    if (FrameSender::IsAddressOwner(owner))
        return Ipv4::Format(std::uint32_t(owner));
    std::array<BYTE, 6> mac{};
    for (int i = 5; i >= 0; --i, owner >>= 8)
        mac[std::size_t(i)] = BYTE(owner & 0xFFu);
    return QStringLiteral("processor ") + MacText(mac.data());
}

} // namespace

FrameSender::Owner FrameSender::ProcessorOwner(const std::array<BYTE, 6> &mac)
{
    Owner key = 0;
    for (BYTE b : mac)
        key = (key << 8) | b;
    return key;
}

FrameSender::FrameSender(FrameSink *sink, SenderTiming timing)
    : m_sink(sink), m_timing(std::move(timing))
{
    if (!m_timing.nowMs)
        m_timing.nowMs = steadyNowMs;
    // The thread sleeps one resend period between checks; none at all would make it spin.
    if (m_timing.resendMs < 1)
        m_timing.resendMs = 1;
}

FrameSender::~FrameSender()
{
    Stop();
}

std::int64_t FrameSender::NowMs() const
{
    return m_timing.nowMs();
}

template <std::size_t N, int Slots>
FrameSender::Queued FrameSender::Ring<N, Slots>::Enqueue(const Entry<N> &e)
{
    if (!waiting.empty() || pending[std::size_t(writeIdx)]) {
        if (waiting.size() >= kMaxOverflow)
            return Queued::Dropped;
        waiting.push_back(e);
        return Queued::Waiting;
    }
    entries[std::size_t(writeIdx)] = e;
    pending[std::size_t(writeIdx)] = true;
    writeIdx = (writeIdx + 1) % Slots;
    return Queued::InRing;
}

template <std::size_t N, int Slots>
void FrameSender::Ring<N, Slots>::Refill()
{
    while (!waiting.empty() && !pending[std::size_t(writeIdx)]) {
        entries[std::size_t(writeIdx)] = waiting.front();
        pending[std::size_t(writeIdx)] = true;
        waiting.pop_front();
        writeIdx = (writeIdx + 1) % Slots;
    }
}

template <std::size_t N, int Slots>
void FrameSender::Ring<N, Slots>::Clear()
{
    // The frames stay in memory; they are no longer pending.
    readIdx = writeIdx = 0;
    pending.fill(false);
    waiting.clear();
}

template <std::size_t N, int Slots>
void FrameSender::Ring<N, Slots>::ReleaseHead()
{
    pending[std::size_t(readIdx)] = false;
    readIdx = (readIdx + 1) % Slots;
    Refill();
}

template <std::size_t N, int Slots>
int FrameSender::Ring<N, Slots>::PendingCount() const
{
    return int(std::count(pending.begin(), pending.end(), true));
}

template <std::size_t N, int Slots>
std::vector<FrameSender::Entry<N>> FrameSender::Ring<N, Slots>::TakeAll(bool keepHead)
{
    std::vector<Entry<N>> out;
    const int count = PendingCount();
    const int first = keepHead && count > 0 ? 1 : 0;
    out.reserve(std::size_t(count - first) + waiting.size());
    for (int k = first; k < count; ++k) {
        const std::size_t i = std::size_t((readIdx + k) % Slots);
        out.push_back(entries[i]);
        pending[i] = false;
    }
    writeIdx = (readIdx + first) % Slots;
    out.insert(out.end(), waiting.begin(), waiting.end());
    waiting.clear();
    return out;
}

template <std::size_t N, int Slots>
void FrameSender::Ring<N, Slots>::PutBack(const std::vector<Entry<N>> &list,
                                          std::vector<Entry<N>> *refused)
{
    for (const Entry<N> &e : list) {
        if (Enqueue(e) == Queued::Dropped)
            refused->push_back(e);
    }
}

FrameSender::Kind FrameSender::Lane::Next() const
{
    const bool command = shorts.HeadPending() || longs.HeadPending();
    // A beat goes first, but a command waiting behind one beat goes before the next.
    if (beatWaiting && !(lastWasBeat && command))
        return Kind::Beat;
    if (shorts.HeadPending())
        return Kind::Short;
    if (longs.HeadPending())
        return Kind::Long;
    return Kind::None;
}

std::uint64_t FrameSender::Lane::SeqOf(Kind kind) const
{
    switch (kind) {
    case Kind::Beat: return beat.seq;
    case Kind::Short: return shorts.Head().seq;
    case Kind::Long: return longs.Head().seq;
    case Kind::None: break;
    }
    return 0;
}

std::size_t FrameSender::Lane::CopyInFlight(BYTE *out) const
{
    switch (inFlight) {
    case Kind::Beat:
        std::memcpy(out, beatSent.frame.data(), Frame::kShortLen);
        return Frame::kShortLen;
    case Kind::Short:
        std::memcpy(out, shorts.Head().frame.data(), Frame::kShortLen);
        return Frame::kShortLen;
    case Kind::Long:
        std::memcpy(out, longs.Head().frame.data(), Frame::kLongLen);
        return Frame::kLongLen;
    case Kind::None: break;
    }
    return 0;
}

bool FrameSender::Lane::InFlightMatches(WORD command, BYTE checksum) const
{
    switch (inFlight) {
    case Kind::Beat:
        return Frame::ShortFrameCommand(beatSent.frame.data()) == command
            && beatSent.frame[Frame::kShortLen - 1] == checksum;
    case Kind::Short:
        return Frame::ShortFrameCommand(shorts.Head().frame.data()) == command
            && shorts.Head().frame[Frame::kShortLen - 1] == checksum;
    case Kind::Long:
        return Frame::LongFrameCommand(longs.Head().frame.data()) == command
            && longs.Head().frame[Frame::kLongLen - 1] == checksum;
    case Kind::None: break;
    }
    return false;
}

void FrameSender::Lane::DescribeInFlight(Released *out) const
{
    const BYTE *frame = nullptr;
    const BYTE *params = nullptr;
    switch (inFlight) {
    case Kind::Beat:
        frame = beatSent.frame.data();
        break;
    case Kind::Short:
        frame = shorts.Head().frame.data();
        break;
    case Kind::Long:
        frame = longs.Head().frame.data();
        out->command = Frame::LongFrameCommand(frame);
        params = frame + Frame::kLongPayloadOffset;
        break;
    case Kind::None:
        return;
    }
    if (!params) {
        out->command = Frame::ShortFrameCommand(frame);
        params = frame + Frame::kShortParamOffset;
    }
    out->owner = owner;
    std::copy(params, params + Frame::kParamLen, out->params.begin());
}

void FrameSender::Lane::ReleaseInFlight()
{
    if (inFlight == Kind::Short)
        shorts.ReleaseHead();
    else if (inFlight == Kind::Long)
        longs.ReleaseHead();
    inFlight = Kind::None;
    resendCount = 0;
}

void FrameSender::Lane::TakeBack()
{
    // A ring's frame in flight is its head, still pending: it simply goes again.
    inFlight = Kind::None;
    resendCount = 0;
}

int FrameSender::Lane::Count() const
{
    return shorts.PendingCount() + longs.PendingCount() + int(shorts.waiting.size() + longs.waiting.size())
        + int(beatWaiting) + int(inFlight == Kind::Beat);
}

bool FrameSender::Lane::Idle() const
{
    // A ring whose head is free is empty: slots are freed at the head only, and the overflow
    // queue waits only while every slot is taken.
    return inFlight == Kind::None && !beatWaiting && !shorts.HeadPending() && !longs.HeadPending();
}

void FrameSender::Lane::Clear()
{
    shorts.Clear();
    longs.Clear();
    beatWaiting = false;
    lastWasBeat = false;
    inFlight = Kind::None;
    sentMs = 0;
    resendCount = 0;
    timedOut = false;
}

FrameSender::Lane &FrameSender::LaneOf(Owner owner)
{
    Lane *idle = nullptr;
    for (const auto &lane : m_lanes) {
        if (lane->owner == owner)
            return *lane;
        if (!idle && lane->Idle())
            idle = lane.get();
    }
    if (!idle) {
        m_lanes.push_back(std::make_unique<Lane>());
        idle = m_lanes.back().get();
    }
    idle->Clear();
    idle->owner = owner;
    idle->reached = false;
    idle->noAddressLogMs = std::numeric_limits<std::int64_t>::min() / 2;
    idle->noAddressLeftOut = 0;
    ApplyReach(*idle);
    return *idle;
}

void FrameSender::ApplyReach(Lane &lane) const
{
    if (IsAddressOwner(lane.owner)) {
        lane.reached = m_heldAddresses.count(std::uint32_t(lane.owner)) == 0;
        lane.dest = Ipv4Endpoint{std::uint32_t(lane.owner), Frame::kDevicePort};
    } else {
        const auto it = m_reach.find(lane.owner);
        lane.reached = it != m_reach.end();
        lane.dest = Ipv4Endpoint{lane.reached ? it->second.address : 0u, Frame::kDevicePort};
    }
}

std::int64_t FrameSender::Lane::EarliestQueued(std::int64_t none) const
{
    std::int64_t earliest = none;
    const auto consider = [&earliest, none](std::int64_t at) {
        earliest = earliest == none ? at : std::min(earliest, at);
    };
    // Within a ring the frames wait in the order queued, so its head waits longest.
    if (shorts.HeadPending())
        consider(shorts.Head().queuedMs);
    if (longs.HeadPending())
        consider(longs.Head().queuedMs);
    if (beatWaiting)
        consider(beat.queuedMs);
    return earliest;
}

FrameSender::Lane *FrameSender::FindLane(Owner owner) const
{
    for (const auto &lane : m_lanes) {
        if (lane->owner == owner)
            return lane.get();
    }
    return nullptr;
}

const FrameSender::Lane *FrameSender::FindReachedAt(const QString &destIp) const
{
    Ipv4Endpoint dest;
    if (!destinationOf(destIp, &dest))
        return nullptr;
    const Lane *byAddress = nullptr;
    for (const auto &lane : m_lanes) {
        if (!lane->reached || lane->dest != dest)
            continue;
        if (!IsAddressOwner(lane->owner))
            return lane.get();
        byAddress = lane.get();
    }
    return byAddress;
}

void FrameSender::ResetLocked()
{
    m_sendReady = false;
    m_lanes.clear();
    m_reach.clear();
    m_heldAddresses.clear();
    m_nextSeq = 0;
    m_discarded.clear();
    m_discardedLost = 0;
    m_mismatches.clear();
    // The first check of an idle sender (which only makes it ready) comes one resend period
    // after the start.
    m_startMs = m_timing.nowMs();
}

void FrameSender::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ResetLocked();
}

void FrameSender::StartSender()
{
    Stop();
    std::lock_guard<std::mutex> lock(m_mutex);
    ResetLocked();
    m_running = true;
    m_thread = std::thread(&FrameSender::SenderLoop, this);
}

void FrameSender::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = false;
        m_wakePending = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

bool FrameSender::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

void FrameSender::Wake()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_wakePending = true;
    }
    m_wake.notify_one();
}

std::int64_t FrameSender::NextDueLocked() const
{
    // Not ready: the sender has just started, and the start check decides next.
    if (!m_sendReady)
        return m_startMs + m_timing.resendMs;
    std::int64_t due = kNever;
    for (const auto &lane : m_lanes) {
        if (!lane->reached) {
            if (!lane->Idle())
                due = std::min(due, lane->EarliestQueued(kNever) + m_timing.GiveUpMs());
        } else if (lane->inFlight != Kind::None) {
            due = std::min(due, lane->sentMs + m_timing.resendMs);
        } else if (lane->Next() != Kind::None) {
            return kNow;
        }
    }
    return due;
}

void FrameSender::SenderLoop()
{
    using Ms = std::chrono::milliseconds;
    constexpr std::int64_t kMaxSleepMs = 3600 * 1000;
    const auto woken = [this] { return m_wakePending || !m_running; };
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_running)
                return;
        }
        SendTick();
        std::unique_lock<std::mutex> lock(m_mutex);
        // Whatever changed the state between SendTick and here set m_wakePending, so the
        // deadline read now cannot miss it.
        const std::int64_t due = NextDueLocked();
        if (due == kNever) {
            m_wake.wait(lock, woken);
        } else if (due != kNow) {
            // An injected clock may jump; an hour at most keeps the wait's own arithmetic
            // in range, and a wake before the deadline only means another look.
            const std::int64_t left = std::min<std::int64_t>(due - m_timing.nowMs(), kMaxSleepMs);
            if (left > 0)
                m_wake.wait_for(lock, Ms(left), woken);
        }
        m_wakePending = false;
    }
}

template <std::size_t N, int Slots>
FrameSender::Queued FrameSender::Enqueue(Ring<N, Slots> Lane::*ring, Entry<N> &e, Owner owner, const char *what,
                                         WORD command)
{
    Queued result;
    bool recorded = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Lane &lane = LaneOf(owner);
        // The first command after a time-out starts the lane afresh.
        lane.timedOut = false;
        e.seq = m_nextSeq++;
        e.queuedMs = m_timing.nowMs(); // its give-up time counts from now
        result = (lane.*ring).Enqueue(e);
        // Refused, it is given up at once: a change in it is told as any other given up.
        if (result == Queued::Dropped)
            recorded = RecordDiscardLocked(lane, e.frame.data(), N);
    }
    if (result == Queued::Dropped) {
        qCDebug(lcCommLink).noquote()
            << QString::asprintf("%s 0x%x for %s dropped: %d commands already wait", what, command,
                                 qPrintable(ownerText(owner)), int(kMaxOverflow));
        if (recorded)
            NoticeDiscards();
        return result;
    }
    Wake();
    return result;
}

FrameSender::Queued FrameSender::QueueShortCmd(WORD command, const BYTE *params, const QString &destIp)
{
    Ipv4Endpoint dest;
    if (!destinationOf(destIp, &dest)) {
        qCDebug(lcCommLink).noquote()
            << QString::asprintf("command 0x%x dropped: destination \"%s\" is not an IPv4 address",
                                 command, qPrintable(destIp));
        return Queued::Dropped;
    }
    return QueueShortCmd(command, params, AddressOwner(dest.address));
}

FrameSender::Queued FrameSender::QueueShortCmd(WORD command, const BYTE *params, Owner owner)
{
    Entry<Frame::kShortLen> e;
    Frame::BuildShortFrame(e.frame.data(), command, params);
    if (command == Frame::CmdHeartBeat)
        return EnqueueBeat(e, owner);
    return Enqueue(&Lane::shorts, e, owner, "command", command);
}

FrameSender::Queued FrameSender::EnqueueBeat(Entry<Frame::kShortLen> &e, Owner owner)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Lane &lane = LaneOf(owner);
        lane.timedOut = false;
        // One still waiting to leave already tells the device the console is there; one in
        // flight has left, and this one follows it.
        if (lane.beatWaiting)
            return Queued::Waiting;
        e.seq = m_nextSeq++;
        e.queuedMs = m_timing.nowMs();
        lane.beat = e;
        lane.beatWaiting = true;
    }
    Wake();
    return Queued::Waiting;
}

FrameSender::Queued FrameSender::QueueLongCmd(WORD command, const BYTE *payload, BYTE index,
                                              const QString &destIp)
{
    qCDebug(lcCommLink).noquote() << QString::asprintf("SendUdpCmd LONG--comdtype:%x", command);
    Ipv4Endpoint dest;
    if (!destinationOf(destIp, &dest)) {
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("long command 0x%1 dropped: destination \"%2\" is not an IPv4 address")
                   .arg(command, 0, 16)
                   .arg(destIp);
        return Queued::Dropped;
    }
    return QueueLongCmd(command, payload, index, AddressOwner(dest.address));
}

FrameSender::Queued FrameSender::QueueLongCmd(WORD command, const BYTE *payload, BYTE index, Owner owner)
{
    if (!payload) {
        qCDebug(lcCommLink).noquote() << QStringLiteral("long command 0x%1 dropped: no payload").arg(command, 0, 16);
        return Queued::Dropped;
    }
    // Large enough to keep off the stack of a caller deep in a page's handler.
    auto e = std::make_unique<Entry<Frame::kLongLen>>();
    Frame::BuildLongFrame(e->frame.data(), command, index, payload);
    return Enqueue(&Lane::longs, *e, owner, "long command", command);
}

void FrameSender::Route(Owner owner, const std::uint32_t *to, const Link &link)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (IsAddressOwner(owner)) {
            // An address's own lane waits while more than one host may answer there.
            const std::uint32_t address = std::uint32_t(owner);
            const bool hold = !to;
            if (hold == (m_heldAddresses.count(address) > 0))
                return;
            if (hold)
                m_heldAddresses.insert(address);
            else
                m_heldAddresses.erase(address);
        } else {
            const auto it = m_reach.find(owner);
            if (!to && it == m_reach.end())
                return;
            if (to && it != m_reach.end() && it->second.address == *to) {
                // The same address: a new link to look for takes nothing back.
                it->second.link = link;
                return;
            }
            // Only processors reached somewhere are kept: one without an address is the rule.
            if (to)
                m_reach[owner] = Reach{true, *to, link};
            else
                m_reach.erase(it);
        }
        if (Lane *lane = FindLane(owner)) {
            // Whatever answers where the frame went can no longer be told from this processor.
            if (lane->inFlight == Kind::Beat)
                lane->inFlight = Kind::None;
            else if (lane->inFlight != Kind::None)
                lane->TakeBack();
            ApplyReach(*lane);
        }
        m_wakePending = true;
    }
    m_wake.notify_one();
}

bool FrameSender::LinkAllowsLocked(Lane &lane, std::function<void()> *notice)
{
    if (IsAddressOwner(lane.owner) || !m_sink)
        return true;
    const auto it = m_reach.find(lane.owner);
    if (it == m_reach.end() || it->second.link == Link{})
        return true;
    Link seen{};
    // No entry (or one not resolved) is no better than another link: the system would ask the
    // wire, and the frame would go to whichever host answered first.
    if (!m_sink->NeighbourLink(it->second.address, &seen))
        seen = Link{};
    else if (seen == it->second.link)
        return true;
    Mismatch m{lane.owner, it->second.address, seen};
    m_reach.erase(it);
    if (lane.inFlight == Kind::Beat)
        lane.inFlight = Kind::None;
    else if (lane.inFlight != Kind::None)
        lane.TakeBack();
    ApplyReach(lane);
    const auto same = std::find_if(m_mismatches.begin(), m_mismatches.end(),
                                   [&m](const Mismatch &x) { return x.owner == m.owner; });
    if (same != m_mismatches.end())
        *same = m;
    else if (m_mismatches.size() < kMaxMismatches)
        m_mismatches.push_back(m);
    *notice = m_mismatchNotice;
    return false;
}

int FrameSender::Adopt(Owner from, Owner to)
{
    if (from == to)
        return 0;
    int moved = 0;
    bool recorded = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Lane *source = FindLane(from);
        if (!source || source->Idle())
            return 0;
        Lane *target = FindLane(to);
        if (!target || target->Idle()) {
            // The lane itself changes hands, its frame in flight with it: when the processor is
            // reached where that frame went, its acknowledgement still releases it.
            if (target) {
                target->owner = from;
                ApplyReach(*target);
            }
            moved = source->Count() - int(source->inFlight == Kind::Beat);
            const Ipv4Endpoint before = source->dest;
            source->owner = to;
            ApplyReach(*source);
            if (source->inFlight != Kind::None && (!source->reached || source->dest != before)) {
                if (source->inFlight == Kind::Beat)
                    source->inFlight = Kind::None;
                else
                    source->TakeBack();
            }
        } else {
            target->timedOut = false;
            moved = MergeLocked(*target, *source, &recorded);
        }
        m_wakePending = true;
    }
    m_wake.notify_one();
    if (recorded)
        NoticeDiscards();
    return moved;
}

void FrameSender::NoticeDiscards()
{
    std::function<void()> notice;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        notice = m_discardNotice;
    }
    if (notice)
        notice();
}

bool FrameSender::Acknowledge(const BYTE *p, const QString *fromIp, Released *released)
{
    if (!p)
        return false;
    const WORD word = static_cast<WORD>(p[1] | (p[2] << 8));
    std::uint32_t from = 0;
    // Over UDP only the frame's destination can acknowledge it.
    if (fromIp && !Ipv4::Parse(*fromIp, &from))
        return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Lane *hit = nullptr;
        for (const auto &lane : m_lanes) {
            if (lane->inFlight == Kind::None || !lane->reached || (fromIp && lane->dest.address != from)
                || !lane->InFlightMatches(word, p[0]))
                continue;
            if (!hit || lane->sentMs < hit->sentMs)
                hit = lane.get();
        }
        if (!hit)
            return false;
        if (released)
            hit->DescribeInFlight(released);
        hit->ReleaseInFlight();
        m_wakePending = true;
    }
    m_wake.notify_one();
    return true;
}

void FrameSender::MakeReady()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sendReady = true;
        m_wakePending = true;
    }
    m_wake.notify_one();
}

int FrameSender::FlushLocked(Lane &lane, bool *recorded)
{
    *recorded = false;
    const int count = lane.Count();
    const auto record = [&](std::size_t length) {
        return [this, &lane, recorded, length](const BYTE *frame) {
            *recorded = RecordDiscardLocked(lane, frame, length) || *recorded;
        };
    };
    // The frame in flight first: it is what an answer was awaited for.
    if (lane.inFlight == Kind::Long) {
        lane.longs.ForEachQueued(record(Frame::kLongLen));
        lane.shorts.ForEachQueued(record(Frame::kShortLen));
    } else {
        lane.shorts.ForEachQueued(record(Frame::kShortLen));
        lane.longs.ForEachQueued(record(Frame::kLongLen));
    }
    lane.Clear();
    lane.timedOut = true;
    return count;
}

bool FrameSender::RecordDiscardLocked(const Lane &lane, const BYTE *frame, std::size_t length)
{
    const bool isLong = length == Frame::kLongLen;
    const WORD command = isLong ? Frame::LongFrameCommand(frame) : Frame::ShortFrameCommand(frame);
    // A heart-beat says only that the console is there; the next one says it again.
    if (!isLong && command == Frame::CmdHeartBeat)
        return false;
    Discarded d;
    d.owner = lane.owner;
    if (lane.reached)
        d.destIp = Ipv4::Format(lane.dest.address);
    d.command = command;
    const BYTE *params = frame + (isLong ? Frame::kLongPayloadOffset : Frame::kShortParamOffset);
    std::copy(params, params + Frame::kParamLen, d.params.begin());
    const auto same = [&d](const Discarded &o) {
        return o.owner == d.owner && o.command == d.command && o.params == d.params;
    };
    if (std::any_of(m_discarded.begin(), m_discarded.end(), same))
        return false;
    if (m_discarded.size() >= kMaxDiscarded) {
        m_discarded.pop_front();
        ++m_discardedLost;
    }
    m_discarded.push_back(std::move(d));
    return true;
}

int FrameSender::GiveUpHeldLocked(Lane &lane, std::int64_t now, bool *recorded)
{
    *recorded = false;
    const std::int64_t giveUp = m_timing.GiveUpMs();
    int count = 0;
    // A heart-beat says only that the console is there: the next one says it again.
    if (lane.beatWaiting && now - lane.beat.queuedMs >= giveUp)
        lane.beatWaiting = false;
    const auto expire = [&](auto &ring, std::size_t length) {
        while (ring.HeadPending() && now - ring.Head().queuedMs >= giveUp) {
            *recorded = RecordDiscardLocked(lane, ring.Head().frame.data(), length) || *recorded;
            ring.ReleaseHead();
            ++count;
        }
    };
    expire(lane.shorts, Frame::kShortLen);
    expire(lane.longs, Frame::kLongLen);
    if (count > 0)
        lane.timedOut = lane.Idle();
    return count;
}

int FrameSender::MergeLocked(Lane &to, Lane &from, bool *recorded)
{
    const int moved = from.Count() - int(from.inFlight == Kind::Beat);
    // A frame on its way to where `to` is reached stays in flight there, ahead of the rest: its
    // acknowledgement releases it.
    const Kind carried = to.inFlight == Kind::None && from.inFlight != Kind::None && to.reached
            && from.reached && to.dest == from.dest
        ? from.inFlight
        : Kind::None;
    const auto bySeq = [](const auto &x, const auto &y) { return x.seq < y.seq; };
    const auto merged = [&](auto &mine, auto &theirs, bool keepHead, bool carry) {
        auto all = mine.TakeAll(keepHead);
        auto other = theirs.TakeAll(false);
        auto head = other.begin();
        if (carry && head != other.end())
            ++head;
        all.insert(all.end(), head, other.end());
        std::stable_sort(all.begin(), all.end(), bySeq);
        if (carry && !other.empty())
            all.insert(all.begin(), other.front());
        return all;
    };
    auto shorts = merged(to.shorts, from.shorts, to.inFlight == Kind::Short,
                         carried == Kind::Short);
    auto longs = merged(to.longs, from.longs, to.inFlight == Kind::Long, carried == Kind::Long);
    std::vector<Entry<Frame::kShortLen>> refusedShorts;
    std::vector<Entry<Frame::kLongLen>> refusedLongs;
    to.shorts.PutBack(shorts, &refusedShorts);
    to.longs.PutBack(longs, &refusedLongs);
    const int refused = int(refusedShorts.size() + refusedLongs.size());
    // Refused, they are given up as any other.
    for (const auto &e : refusedShorts)
        *recorded = RecordDiscardLocked(to, e.frame.data(), Frame::kShortLen) || *recorded;
    for (const auto &e : refusedLongs)
        *recorded = RecordDiscardLocked(to, e.frame.data(), Frame::kLongLen) || *recorded;
    if (carried != Kind::None) {
        if (carried == Kind::Beat)
            to.beatSent = from.beatSent;
        to.inFlight = carried;
        to.lastWasBeat = from.lastWasBeat;
        to.sentMs = from.sentMs;
        to.resendCount = from.resendCount;
    }
    if (refused > 0) {
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("%1 commands dropped: %2 already wait").arg(refused).arg(int(kMaxOverflow));
    }
    // One waiting heart-beat says all that another would.
    if (from.beatWaiting && !to.beatWaiting) {
        to.beat = from.beat;
        to.beatWaiting = true;
    }
    // A heart-beat in flight is not sent again: the next one follows.
    from.Clear();
    return moved;
}

void FrameSender::SendTick()
{
    // Frames are copied out under the lock and sent after it, so an acknowledgement (or a
    // fake transport that acknowledges inside the send) never waits for the socket.
    std::array<BYTE, Frame::kLongLen> out;
    std::size_t outLen = 0;
    Ipv4Endpoint dest;
    bool resend = false;
    std::function<void()> notice;
    std::function<void()> mismatchNotice;
    QStringList givenUp; // the lines of each lane given up
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::int64_t now = m_timing.nowMs();
        // A frame kept without an address for as long as a frame's resends take is given up as a
        // time-out's: its processor is not where anything can reach it. A lane that keeps
        // waiting says so once a minute at most.
        for (const auto &lane : m_lanes) {
            if (lane->reached || lane->Idle())
                continue;
            bool recorded = false;
            const int count = GiveUpHeldLocked(*lane, now, &recorded);
            if (count == 0)
                continue;
            if (recorded)
                notice = m_discardNotice;
            if (now - lane->noAddressLogMs < kNoAddressLogMs) {
                lane->noAddressLeftOut += count;
                continue;
            }
            QString line = QStringLiteral(
                               "%1 %2 for %3 discarded: it had no address to send them to")
                               .arg(count)
                               .arg(count == 1 ? QStringLiteral("frame") : QStringLiteral("frames"))
                               .arg(ownerText(lane->owner));
            if (lane->noAddressLeftOut > 0)
                line += QStringLiteral(" (%1 more since, not logged)").arg(lane->noAddressLeftOut);
            givenUp << line;
            lane->noAddressLogMs = now;
            lane->noAddressLeftOut = 0;
        }
        // The frame in flight longest past its period; else the next frame of the lane whose
        // turn it is: the best kind first, and among equals the one queued first.
        Lane *late = nullptr;
        Lane *next = nullptr;
        Kind nextKind = Kind::None;
        for (const auto &lane : m_lanes) {
            if (!lane->reached)
                continue;
            if (lane->inFlight != Kind::None) {
                if (now - lane->sentMs >= m_timing.resendMs && (!late || lane->sentMs < late->sentMs))
                    late = lane.get();
            } else if (const Kind kind = lane->Next(); kind != Kind::None) {
                if (!next || kind < nextKind || (kind == nextKind && lane->SeqOf(kind) < next->SeqOf(kind))) {
                    next = lane.get();
                    nextKind = kind;
                }
            }
        }
        // A frame leaves only where the computer's neighbour entry names its processor's link
        // (a resend too; a time-out empties the lane wherever the entry points).
        if (m_sendReady && late && late->resendCount < unsigned(m_timing.maxResends)
            && !LinkAllowsLocked(*late, &mismatchNotice))
            late = nullptr;
        if (m_sendReady && !late && next && !LinkAllowsLocked(*next, &mismatchNotice))
            next = nullptr;
        if (mismatchNotice)
            m_wakePending = true; // another lane may send at once
        if (!m_sendReady) {
            // The start check only makes the sender ready; nothing can be in flight yet.
            if (now - m_startMs >= m_timing.resendMs)
                m_sendReady = true;
        } else if (late) {
            dest = late->dest;
            if (++late->resendCount <= unsigned(m_timing.maxResends)) {
                resend = true;
                late->sentMs = now;
                outLen = late->CopyInFlight(out.data());
            } else {
                bool recorded = false;
                const int count = FlushLocked(*late, &recorded);
                if (recorded)
                    notice = m_discardNotice;
                givenUp << QStringLiteral("%1 %2 discarded (to %3)")
                               .arg(count)
                               .arg(count == 1 ? QStringLiteral("frame") : QStringLiteral("frames"))
                               .arg(Ipv4::Format(dest.address));
            }
        } else if (next) {
            if (nextKind == Kind::Beat) {
                next->beatSent = next->beat;
                next->beatWaiting = false;
            }
            next->inFlight = nextKind;
            next->lastWasBeat = nextKind == Kind::Beat;
            next->resendCount = 0; // a new frame starts its own count
            next->sentMs = now;
            outLen = next->CopyInFlight(out.data());
            dest = next->dest;
        }
    }
    if (resend) {
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("Resend the command to %1").arg(Ipv4::Format(dest.address));
    }
    for (const QString &line : qAsConst(givenUp)) {
        qCDebug(lcCommLink).noquote() << QStringLiteral("The Network is TimeOut\n");
        qCDebug(lcCommLink).noquote() << line;
    }
    if (notice)
        notice();
    if (mismatchNotice)
        mismatchNotice();
    if (outLen > 0 && m_sink)
        m_sink->SendDatagram(out.data(), outLen, dest);
}

std::vector<FrameSender::Discarded> FrameSender::TakeDiscarded()
{
    std::vector<Discarded> taken;
    int lost = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        taken.assign(std::make_move_iterator(m_discarded.begin()), std::make_move_iterator(m_discarded.end()));
        m_discarded.clear();
        std::swap(lost, m_discardedLost);
    }
    if (lost > 0) {
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("%1 discarded frames not told: more than %2 at once").arg(lost).arg(int(kMaxDiscarded));
    }
    return taken;
}

void FrameSender::SetDiscardNotice(std::function<void()> notice)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_discardNotice = std::move(notice);
}

std::vector<FrameSender::Mismatch> FrameSender::TakeMismatches()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Mismatch> taken;
    taken.swap(m_mismatches);
    return taken;
}

void FrameSender::SetMismatchNotice(std::function<void()> notice)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mismatchNotice = std::move(notice);
}

void FrameSender::AddUp(State *st, const Lane &lane)
{
    st->timedOut = st->timedOut || lane.timedOut;
    st->inFlight = st->inFlight || lane.inFlight != Kind::None;
    // Heart-beats count with the short frames: the one waiting and the one in flight.
    st->shortPending += lane.shorts.PendingCount() + int(lane.beatWaiting) + int(lane.inFlight == Kind::Beat);
    st->longPending += lane.longs.PendingCount();
    st->shortWaiting += int(lane.shorts.waiting.size());
    st->longWaiting += int(lane.longs.waiting.size());
}

FrameSender::State FrameSender::Snapshot() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    State st;
    st.sendReady = m_sendReady;
    for (const auto &lane : m_lanes) {
        if (lane->reached)
            AddUp(&st, *lane);
        else
            st.held += lane->Count();
    }
    return st;
}

FrameSender::State FrameSender::Snapshot(const QString &destIp) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return LaneStateLocked(FindReachedAt(destIp));
}

FrameSender::State FrameSender::Snapshot(Owner owner) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return LaneStateLocked(FindLane(owner));
}

FrameSender::State FrameSender::LaneStateLocked(const Lane *lane) const
{
    State st;
    st.sendReady = m_sendReady;
    if (!lane)
        return st;
    AddUp(&st, *lane);
    st.reached = lane->reached;
    if (!lane->reached)
        st.held = lane->Count();
    st.sendReady = m_sendReady && lane->inFlight == Kind::None;
    st.resendCount = lane->resendCount;
    st.shortReadIdx = lane->shorts.readIdx;
    st.shortWriteIdx = lane->shorts.writeIdx;
    st.longReadIdx = lane->longs.readIdx;
    st.longWriteIdx = lane->longs.writeIdx;
    return st;
}
