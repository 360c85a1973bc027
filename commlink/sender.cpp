#include "sender.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>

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

void FrameSender::ResetLocked()
{
    m_sendReady = false;
    m_timedOut = false;
    m_resendCount = 0;
    m_inFlight = Kind::None;
    m_short.Clear();
    m_long.Clear();
    m_beats.clear();
    // The first expiry check of an idle sender (which only makes it ready) comes one resend
    // period after the start.
    m_lastSendMs = m_timing.nowMs();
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
    if (m_sendReady) {
        // A ready sender sends whenever a frame waits at a read index; the idle check can
        // leave it ready with frames queued before it was.
        return !m_beats.empty() || m_short.HeadPending() || m_long.HeadPending() ? kNow : kNever;
    }
    // Not ready: a frame waits for its acknowledgement, or the sender has just started or
    // timed out. Either way the resend clock decides next, one period after the last send.
    return m_lastSendMs + m_timing.resendMs;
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
FrameSender::Queued FrameSender::Enqueue(Ring<N, Slots> &ring, const Entry<N> &e, const char *what,
                                         WORD command, const QString &destIp)
{
    Queued result;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_timedOut) {
            // The first command after a time-out restarts the sender.
            m_timedOut = false;
            m_sendReady = true;
        }
        result = ring.Enqueue(e);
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
    if (!destinationOf(destIp, &e.dest)) {
        qCDebug(lcCommLink).noquote()
            << QString::asprintf("command 0x%x dropped: destination \"%s\" is not an IPv4 address",
                                 command, qPrintable(destIp));
        return Queued::Dropped;
    }
    Frame::BuildShortFrame(e.frame.data(), command, params);
    if (command == Frame::CmdHeartBeat)
        return EnqueueBeat(e);
    return Enqueue(m_short, e, "command", command, destIp);
}

FrameSender::Queued FrameSender::EnqueueBeat(const Entry<Frame::kShortLen> &e)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_timedOut) {
            m_timedOut = false;
            m_sendReady = true;
        }
        // One still waiting to leave already tells the device the console is there; one in
        // flight has left, and this one follows it.
        for (std::size_t i = m_inFlight == Kind::Beat ? 1 : 0; i < m_beats.size(); ++i) {
            if (m_beats[i].dest.address == e.dest.address)
                return Queued::Waiting;
        }
        m_beats.push_back(e);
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
    if (!payload || !destinationOf(destIp, &e->dest)) {
        const QString why = payload
            ? QStringLiteral("destination \"%1\" is not an IPv4 address").arg(destIp)
            : QStringLiteral("no payload");
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("long command 0x%1 dropped: %2").arg(command, 0, 16).arg(why);
        return Queued::Dropped;
    }
    Frame::BuildLongFrame(e->frame.data(), command, index, payload);
    return Enqueue(m_long, *e, "long command", command, destIp);
}

bool FrameSender::Acknowledge(const BYTE *p, const QString *fromIp)
{
    if (!p)
        return false;
    const WORD word = static_cast<WORD>(p[1] | (p[2] << 8));
    std::uint32_t from = 0;
    const bool fromKnown = fromIp && Ipv4::Parse(*fromIp, &from);
    // Only the frame in flight can be acknowledged, and over UDP only by its destination.
    auto matches = [&](WORD command, BYTE checksum, const Ipv4Endpoint &dest) {
        return command == word && checksum == p[0] && (!fromIp || (fromKnown && from == dest.address));
    };
    bool released = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_inFlight == Kind::Beat && !m_beats.empty()) {
            const auto &b = m_beats.front();
            if (matches(Frame::ShortFrameCommand(b.frame.data()), b.frame[Frame::kShortLen - 1], b.dest)) {
                m_beats.pop_front();
                released = true;
            }
        } else if (m_inFlight == Kind::Short && m_short.HeadPending()) {
            const auto &s = m_short.Head();
            if (matches(Frame::ShortFrameCommand(s.frame.data()), s.frame[Frame::kShortLen - 1], s.dest)) {
                m_short.ReleaseHead();
                released = true;
            }
        } else if (m_inFlight == Kind::Long && m_long.HeadPending()) {
            const auto &l = m_long.Head();
            if (matches(Frame::LongFrameCommand(l.frame.data()), l.frame[Frame::kLongLen - 1], l.dest)) {
                m_long.ReleaseHead();
                released = true;
            }
        }
        if (released) {
            m_inFlight = Kind::None;
            m_sendReady = true;
            m_resendCount = 0;
            m_wakePending = true;
        }
    }
    if (released)
        m_wake.notify_one();
    return released;
}

void FrameSender::MakeReadyIfIdle()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_inFlight != Kind::None)
            return;
        m_sendReady = true;
        m_wakePending = true;
    }
    m_wake.notify_one();
}

bool FrameSender::FlushLocked(QString *discarded, int *discardedCount)
{
    m_resendCount = 0;
    m_lastSendMs = m_timing.nowMs();
    m_sendReady = false;
    m_timedOut = true;
    m_inFlight = Kind::None;
    *discardedCount = int(m_short.waiting.size() + m_long.waiting.size());
    m_beats.clear();
    QStringList dests;
    auto note = [&dests](const Ipv4Endpoint &e) {
        const QString text = Ipv4::Format(e.address);
        if (!dests.contains(text))
            dests << text;
    };
    for (const auto &w : m_short.waiting)
        note(w.dest);
    for (const auto &w : m_long.waiting)
        note(w.dest);
    *discarded = dests.join(QLatin1String(", "));
    m_short.Clear();
    m_long.Clear();
    return *discardedCount > 0;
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
    QString discarded;
    int discardedCount = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::int64_t now = m_timing.nowMs();
        Kind send = Kind::None;
        if (m_sendReady) {
            if (!m_beats.empty())
                send = Kind::Beat;
            else if (m_short.HeadPending())
                send = Kind::Short;
            else if (m_long.HeadPending())
                send = Kind::Long;
            if (send != Kind::None)
                m_resendCount = 0; // a new frame starts its own count
        } else if (now - m_lastSendMs >= m_timing.resendMs) {
            if (m_inFlight == Kind::None) {
                // Nothing waits for an acknowledgement: the idle check only makes the
                // sender ready and is not counted as a resend.
                m_sendReady = true;
                m_lastSendMs = now;
            } else if (++m_resendCount <= unsigned(m_timing.maxResends)) {
                resend = true;
                send = m_inFlight;
            } else {
                timeOut = true;
                FlushLocked(&discarded, &discardedCount);
            }
        }
        if (send == Kind::Beat) {
            std::memcpy(out.data(), m_beats.front().frame.data(), Frame::kShortLen);
            outLen = Frame::kShortLen;
            dest = m_beats.front().dest;
        } else if (send == Kind::Short) {
            std::memcpy(out.data(), m_short.Head().frame.data(), Frame::kShortLen);
            outLen = Frame::kShortLen;
            dest = m_short.Head().dest;
        } else if (send == Kind::Long) {
            std::memcpy(out.data(), m_long.Head().frame.data(), Frame::kLongLen);
            outLen = Frame::kLongLen;
            dest = m_long.Head().dest;
        }
        if (send != Kind::None) {
            m_inFlight = send;
            m_sendReady = false;
            m_lastSendMs = now;
        }
    }
    if (resend)
        qCDebug(lcCommLink).noquote() << QStringLiteral("Resend the command \n");
    if (timeOut) {
        qCDebug(lcCommLink).noquote() << QStringLiteral("The Network is TimeOut\n");
        if (discardedCount > 0) {
            qCDebug(lcCommLink).noquote()
                << QStringLiteral("%1 waiting commands discarded (to %2)")
                       .arg(discardedCount)
                       .arg(discarded);
        }
    }
    if (outLen > 0 && m_sink)
        m_sink->SendDatagram(out.data(), outLen, dest);
}

FrameSender::State FrameSender::Snapshot() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    State st;
    st.sendReady = m_sendReady;
    st.timedOut = m_timedOut;
    st.inFlight = m_inFlight != Kind::None;
    st.resendCount = m_resendCount;
    st.shortReadIdx = m_short.readIdx;
    st.shortWriteIdx = m_short.writeIdx;
    st.longReadIdx = m_long.readIdx;
    st.longWriteIdx = m_long.writeIdx;
    st.shortPending = m_short.PendingCount() + int(m_beats.size());
    st.longPending = m_long.PendingCount();
    st.shortWaiting = int(m_short.waiting.size());
    st.longWaiting = int(m_long.waiting.size());
    return st;
}
