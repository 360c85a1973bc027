#include "sender.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>

#include <QStringList>

#include "commlinklog.h"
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

} // namespace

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
int FrameSender::Ring<N, Slots>::PutBack(const std::vector<Entry<N>> &list)
{
    int refused = 0;
    for (const Entry<N> &e : list)
        refused += Enqueue(e) == Queued::Dropped ? 1 : 0;
    return refused;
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

void FrameSender::Lane::ReleaseInFlight()
{
    if (inFlight == Kind::Short)
        shorts.ReleaseHead();
    else if (inFlight == Kind::Long)
        longs.ReleaseHead();
    inFlight = Kind::None;
    resendCount = 0;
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

FrameSender::Lane &FrameSender::LaneOf(const Ipv4Endpoint &dest)
{
    Lane *idle = nullptr;
    for (const auto &lane : m_lanes) {
        if (lane->dest == dest)
            return *lane;
        if (!idle && lane->Idle())
            idle = lane.get();
    }
    if (!idle) {
        m_lanes.push_back(std::make_unique<Lane>());
        idle = m_lanes.back().get();
    }
    idle->Clear();
    idle->dest = dest;
    return *idle;
}

const FrameSender::Lane *FrameSender::FindLane(const QString &destIp) const
{
    Ipv4Endpoint dest;
    return destinationOf(destIp, &dest) ? FindLane(dest) : nullptr;
}

FrameSender::Lane *FrameSender::FindLane(const Ipv4Endpoint &dest) const
{
    for (const auto &lane : m_lanes) {
        if (lane->dest == dest)
            return lane.get();
    }
    return nullptr;
}

void FrameSender::ResetLocked()
{
    m_sendReady = false;
    m_lanes.clear();
    m_parked.clear();
    m_nextSeq = 0;
    m_discarded.clear();
    m_discardedLost = 0;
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
        if (lane->inFlight != Kind::None)
            due = std::min(due, lane->sentMs + m_timing.resendMs);
        else if (lane->Next() != Kind::None)
            return kNow;
    }
    for (const ParkedLane &p : m_parked)
        due = std::min(due, p.sinceMs + ParkedTimeoutMs());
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
FrameSender::Queued FrameSender::Enqueue(Ring<N, Slots> Lane::*ring, Entry<N> &e,
                                         const Ipv4Endpoint &dest, const char *what, WORD command,
                                         const QString &destIp)
{
    Queued result;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Lane &lane = LaneOf(dest);
        // The first command after a time-out starts the destination afresh.
        lane.timedOut = false;
        e.seq = m_nextSeq++;
        result = (lane.*ring).Enqueue(e);
    }
    if (result == Queued::Dropped) {
        qCDebug(lcCommLink).noquote()
            << QString::asprintf("%s 0x%x to %s dropped: %d commands already wait", what, command,
                                 qPrintable(destIp), int(kMaxOverflow));
        return result;
    }
    Wake();
    return result;
}

FrameSender::Queued FrameSender::QueueShortCmd(WORD command, const BYTE *params,
                                               const QString &destIp)
{
    Entry<Frame::kShortLen> e;
    Ipv4Endpoint dest;
    if (!destinationOf(destIp, &dest)) {
        qCDebug(lcCommLink).noquote()
            << QString::asprintf("command 0x%x dropped: destination \"%s\" is not an IPv4 address",
                                 command, qPrintable(destIp));
        return Queued::Dropped;
    }
    Frame::BuildShortFrame(e.frame.data(), command, params);
    if (command == Frame::CmdHeartBeat)
        return EnqueueBeat(e, dest);
    return Enqueue(&Lane::shorts, e, dest, "command", command, destIp);
}

FrameSender::Queued FrameSender::EnqueueBeat(Entry<Frame::kShortLen> &e, const Ipv4Endpoint &dest)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Lane &lane = LaneOf(dest);
        lane.timedOut = false;
        // One still waiting to leave already tells the device the console is there; one in
        // flight has left, and this one follows it.
        if (lane.beatWaiting)
            return Queued::Waiting;
        e.seq = m_nextSeq++;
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
    // Large enough to keep off the stack of a caller deep in a page's handler.
    auto e = std::make_unique<Entry<Frame::kLongLen>>();
    Ipv4Endpoint dest;
    if (!payload || !destinationOf(destIp, &dest)) {
        const QString why = payload
            ? QStringLiteral("destination \"%1\" is not an IPv4 address").arg(destIp)
            : QStringLiteral("no payload");
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("long command 0x%1 dropped: %2").arg(command, 0, 16).arg(why);
        return Queued::Dropped;
    }
    Frame::BuildLongFrame(e->frame.data(), command, index, payload);
    return Enqueue(&Lane::longs, *e, dest, "long command", command, destIp);
}

bool FrameSender::Acknowledge(const BYTE *p, const QString *fromIp)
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
            if (lane->inFlight == Kind::None || (fromIp && lane->dest.address != from)
                || !lane->InFlightMatches(word, p[0]))
                continue;
            if (!hit || lane->sentMs < hit->sentMs)
                hit = lane.get();
        }
        if (!hit)
            return false;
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
    // Heart-beats wait for nothing: only the rings' frames can be kept.
    const auto record = [&](std::size_t length) {
        return [this, &lane, recorded, length](const BYTE *frame) {
            *recorded = RecordDiscardLocked(lane.dest, frame, length) || *recorded;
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
    const int waiting = int(lane.shorts.waiting.size() + lane.longs.waiting.size());
    lane.Clear();
    lane.timedOut = true;
    return waiting;
}

bool FrameSender::RecordDiscardLocked(const Ipv4Endpoint &dest, const BYTE *frame, std::size_t length)
{
    const bool isLong = length == Frame::kLongLen;
    const WORD command = isLong ? Frame::LongFrameCommand(frame) : Frame::ShortFrameCommand(frame);
    if (!isLong && command != Frame::CmdInquire)
        return false;
    Discarded d;
    d.destIp = Ipv4::Format(dest.address);
    d.command = command;
    const BYTE *params = frame + (isLong ? Frame::kLongPayloadOffset : Frame::kShortParamOffset);
    std::copy(params, params + Frame::kParamLen, d.params.begin());
    const auto same = [&d](const Discarded &o) {
        return o.command == d.command && o.params == d.params && o.destIp == d.destIp;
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

std::int64_t FrameSender::ParkedTimeoutMs() const
{
    // As long as an unacknowledged frame is kept before the time-out discards it.
    return std::int64_t(m_timing.resendMs) * (std::max(0, m_timing.maxResends) + 1);
}

int FrameSender::CountLocked(const Lane &lane, bool *inquiry)
{
    const auto isInquiry = [](const Entry<Frame::kShortLen> &e) {
        return Frame::ShortFrameCommand(e.frame.data()) == Frame::CmdInquire;
    };
    if (inquiry) {
        *inquiry = std::any_of(lane.shorts.waiting.begin(), lane.shorts.waiting.end(), isInquiry);
        for (int i = 0; i < kShortSlots && !*inquiry; ++i)
            *inquiry = lane.shorts.pending[std::size_t(i)] && isInquiry(lane.shorts.entries[std::size_t(i)]);
    }
    return lane.shorts.PendingCount() + lane.longs.PendingCount()
        + int(lane.shorts.waiting.size() + lane.longs.waiting.size()) + int(lane.beatWaiting);
}

int FrameSender::MergeLocked(Lane &to, Lane &from)
{
    const int moved = CountLocked(from, nullptr);
    const auto bySeq = [](const auto &x, const auto &y) { return x.seq < y.seq; };
    auto shorts = to.shorts.TakeAll(to.inFlight == Kind::Short);
    auto fromShorts = from.shorts.TakeAll(false);
    shorts.insert(shorts.end(), fromShorts.begin(), fromShorts.end());
    std::stable_sort(shorts.begin(), shorts.end(), bySeq);
    auto longs = to.longs.TakeAll(to.inFlight == Kind::Long);
    auto fromLongs = from.longs.TakeAll(false);
    longs.insert(longs.end(), fromLongs.begin(), fromLongs.end());
    std::stable_sort(longs.begin(), longs.end(), bySeq);
    const int refused = to.shorts.PutBack(shorts) + to.longs.PutBack(longs);
    if (refused > 0) {
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("%1 commands dropped: %2 already wait").arg(refused).arg(int(kMaxOverflow));
    }
    // One waiting heart-beat says all that another would.
    if (from.beatWaiting && !to.beatWaiting) {
        to.beat = from.beat;
        to.beatWaiting = true;
    }
    // A heart-beat in flight to the old address is not sent again: the next one follows.
    from.Clear();
    return moved;
}

int FrameSender::Park(const QString &fromIp, std::uint64_t owner)
{
    Ipv4Endpoint dest;
    if (!destinationOf(fromIp, &dest))
        return 0;
    int parked = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Lane *lane = FindLane(dest);
        if (!lane || lane->Idle())
            return 0;
        auto it = std::find_if(m_parked.begin(), m_parked.end(),
                               [owner](const ParkedLane &p) { return p.owner == owner; });
        if (it == m_parked.end()) {
            ParkedLane p;
            p.owner = owner;
            p.sinceMs = m_timing.nowMs();
            p.from = dest;
            p.lane = std::make_unique<Lane>();
            // Not a lane the sender sends from: its address only names its frames when they
            // are given up.
            p.lane->dest = dest;
            m_parked.push_back(std::move(p));
            it = m_parked.end() - 1;
        }
        parked = MergeLocked(*it->lane, *lane);
        // The next point of the resend clock may have gone with the frame in flight.
        m_wakePending = true;
    }
    m_wake.notify_one();
    return parked;
}

int FrameSender::Unpark(std::uint64_t owner, const QString &toIp)
{
    Ipv4Endpoint dest;
    if (!destinationOf(toIp, &dest))
        return 0;
    int moved = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = std::find_if(m_parked.begin(), m_parked.end(),
                               [owner](const ParkedLane &p) { return p.owner == owner; });
        if (it == m_parked.end())
            return 0;
        std::unique_ptr<Lane> parked = std::move(it->lane);
        m_parked.erase(it);
        Lane &to = LaneOf(dest);
        to.timedOut = false;
        moved = MergeLocked(to, *parked);
        m_wakePending = true;
    }
    m_wake.notify_one();
    return moved;
}

int FrameSender::MoveLane(const QString &fromIp, const QString &toIp)
{
    Ipv4Endpoint from, to;
    if (!destinationOf(fromIp, &from) || !destinationOf(toIp, &to) || from == to)
        return 0;
    int moved = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Lane *source = FindLane(from);
        if (!source || source->Idle())
            return 0;
        Lane &target = LaneOf(to);
        target.timedOut = false;
        moved = MergeLocked(target, *source);
        m_wakePending = true;
    }
    m_wake.notify_one();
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
    bool timeOut = false;
    int discardedCount = 0;
    std::function<void()> notice;
    QStringList expired; // "n frames for the processor that left a.b.c.d"
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::int64_t now = m_timing.nowMs();
        // Frames set aside for a processor not found again within a time-out's worth of
        // resends go as a time-out's do: recorded for their owner, who is told.
        for (auto it = m_parked.begin(); it != m_parked.end();) {
            if (now - it->sinceMs < ParkedTimeoutMs()) {
                ++it;
                continue;
            }
            const int count = CountLocked(*it->lane, nullptr);
            bool recorded = false;
            FlushLocked(*it->lane, &recorded);
            if (recorded)
                notice = m_discardNotice;
            expired << QStringLiteral("%1 commands waiting for the processor that left %2 discarded")
                           .arg(count)
                           .arg(Ipv4::Format(it->from.address));
            it = m_parked.erase(it);
        }
        // The frame in flight longest past its period; else the next frame of the lane whose
        // turn it is: the best kind first, and among equals the one queued first.
        Lane *late = nullptr;
        Lane *next = nullptr;
        Kind nextKind = Kind::None;
        for (const auto &lane : m_lanes) {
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
                timeOut = true;
                bool recorded = false;
                discardedCount = FlushLocked(*late, &recorded);
                if (recorded)
                    notice = m_discardNotice;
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
    for (const QString &line : qAsConst(expired)) {
        qCDebug(lcCommLink).noquote() << QStringLiteral("The Network is TimeOut\n");
        qCDebug(lcCommLink).noquote() << line;
    }
    if (resend)
        qCDebug(lcCommLink).noquote() << QStringLiteral("Resend the command \n");
    if (timeOut) {
        qCDebug(lcCommLink).noquote() << QStringLiteral("The Network is TimeOut\n");
        if (discardedCount > 0) {
            qCDebug(lcCommLink).noquote()
                << QStringLiteral("%1 waiting commands discarded (to %2)")
                       .arg(discardedCount)
                       .arg(Ipv4::Format(dest.address));
        }
    }
    if (notice)
        notice();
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
    for (const auto &lane : m_lanes)
        AddUp(&st, *lane);
    for (const ParkedLane &p : m_parked)
        st.parked += CountLocked(*p.lane, nullptr);
    return st;
}

FrameSender::State FrameSender::Snapshot(const QString &destIp) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    State st;
    st.sendReady = m_sendReady;
    const Lane *lane = FindLane(destIp);
    if (!lane)
        return st;
    AddUp(&st, *lane);
    st.sendReady = m_sendReady && lane->inFlight == Kind::None;
    st.resendCount = lane->resendCount;
    st.shortReadIdx = lane->shorts.readIdx;
    st.shortWriteIdx = lane->shorts.writeIdx;
    st.longReadIdx = lane->longs.readIdx;
    st.longWriteIdx = lane->longs.writeIdx;
    return st;
}
