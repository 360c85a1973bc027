#include "sender.h"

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
    if (m_timing.tickMs < 1)
        m_timing.tickMs = 1;
}

FrameSender::~FrameSender()
{
    Stop();
}

std::int64_t FrameSender::NowMs() const
{
    return m_timing.nowMs();
}

void FrameSender::ResetLocked()
{
    m_sendReady = false;
    m_shortReadIdx = m_shortWriteIdx = 0;
    m_longReadIdx = m_longWriteIdx = 0;
    m_timedOut = false;
    m_resendCount = 0;
    m_inFlight = Kind::None;
    for (auto &s : m_short)
        s.pending = false;
    for (auto &s : m_long)
        s.pending = false;
    m_shortWaiting.clear();
    m_longWaiting.clear();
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

void FrameSender::SenderLoop()
{
    const auto tick = std::chrono::milliseconds(m_timing.tickMs);
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_running)
                return;
        }
        SendTick();
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait_for(lock, tick, [this] { return m_wakePending || !m_running; });
        m_wakePending = false;
    }
}

FrameSender::Queued FrameSender::QueueShortCmd(WORD command, const BYTE *params,
                                               const QString &destIp)
{
    Ipv4Endpoint dest;
    if (!destinationOf(destIp, &dest)) {
        qCDebug(lcCommLink).noquote()
            << QString::asprintf("command 0x%x dropped: destination \"%s\" is not an IPv4 address",
                                 command, qPrintable(destIp));
        return Queued::Dropped;
    }
    WaitingShort w;
    w.dest = dest;
    Frame::BuildShortFrame(w.frame.data(), command, params);

    Queued result = Queued::InRing;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_timedOut) {
            m_timedOut = false;
            m_sendReady = true;
        }
        auto &slot = m_short[m_shortWriteIdx];
        if (!m_shortWaiting.empty() || slot.pending) {
            if (m_shortWaiting.size() >= kMaxOverflow) {
                result = Queued::Dropped;
            } else {
                m_shortWaiting.push_back(w);
                result = Queued::Waiting;
            }
        } else {
            slot.frame = w.frame;
            slot.dest = dest;
            slot.pending = true;
            m_shortWriteIdx = (m_shortWriteIdx + 1) % kShortSlots;
        }
    }
    if (result == Queued::Dropped) {
        qCDebug(lcCommLink).noquote()
            << QString::asprintf("command 0x%x to %s dropped: %d commands already wait",
                                 command, qPrintable(destIp), int(kMaxOverflow));
        return result;
    }
    Wake();
    return result;
}

FrameSender::Queued FrameSender::QueueLongCmd(WORD command, const BYTE *payload, BYTE index,
                                              const QString &destIp)
{
    qCDebug(lcCommLink).noquote() << QString::asprintf("SendUdpCmd LONG--comdtype:%x", command);
    Ipv4Endpoint dest;
    if (!payload || !destinationOf(destIp, &dest)) {
        const QString why = payload
            ? QStringLiteral("destination \"%1\" is not an IPv4 address").arg(destIp)
            : QStringLiteral("no payload");
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("long command 0x%1 dropped: %2").arg(command, 0, 16).arg(why);
        return Queued::Dropped;
    }
    // Large enough to keep off the stack of a caller deep in a page's handler.
    auto w = std::make_unique<WaitingLong>();
    w->dest = dest;
    Frame::BuildLongFrame(w->frame.data(), command, index, payload);

    Queued result = Queued::InRing;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_timedOut) {
            m_timedOut = false;
            m_sendReady = true;
        }
        auto &slot = m_long[m_longWriteIdx];
        if (!m_longWaiting.empty() || slot.pending) {
            if (m_longWaiting.size() >= kMaxOverflow) {
                result = Queued::Dropped;
            } else {
                m_longWaiting.push_back(*w);
                result = Queued::Waiting;
            }
        } else {
            slot.frame = w->frame;
            slot.dest = dest;
            slot.pending = true;
            m_longWriteIdx = (m_longWriteIdx + 1) % kLongSlots;
        }
    }
    if (result == Queued::Dropped) {
        qCDebug(lcCommLink).noquote()
            << QString::asprintf("long command 0x%x to %s dropped: %d commands already wait",
                                 command, qPrintable(destIp), int(kMaxOverflow));
        return result;
    }
    Wake();
    return result;
}

void FrameSender::RefillLocked()
{
    while (!m_shortWaiting.empty() && !m_short[m_shortWriteIdx].pending) {
        auto &slot = m_short[m_shortWriteIdx];
        slot.frame = m_shortWaiting.front().frame;
        slot.dest = m_shortWaiting.front().dest;
        slot.pending = true;
        m_shortWaiting.pop_front();
        m_shortWriteIdx = (m_shortWriteIdx + 1) % kShortSlots;
    }
    while (!m_longWaiting.empty() && !m_long[m_longWriteIdx].pending) {
        auto &slot = m_long[m_longWriteIdx];
        slot.frame = m_longWaiting.front().frame;
        slot.dest = m_longWaiting.front().dest;
        slot.pending = true;
        m_longWaiting.pop_front();
        m_longWriteIdx = (m_longWriteIdx + 1) % kLongSlots;
    }
}

bool FrameSender::Acknowledge(const BYTE *p, const QString *fromIp)
{
    if (!p)
        return false;
    const WORD word = static_cast<WORD>(p[1] | (p[2] << 8));
    std::uint32_t from = 0;
    const bool fromKnown = fromIp && Ipv4::Parse(*fromIp, &from);
    bool released = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_inFlight == Kind::Short) {
            auto &s = m_short[m_shortReadIdx];
            if (s.pending && Frame::ShortFrameCommand(s.frame.data()) == word
                && p[0] == s.frame[Frame::kShortLen - 1]
                && (!fromIp || (fromKnown && from == s.dest.address))) {
                s.pending = false;
                m_shortReadIdx = (m_shortReadIdx + 1) % kShortSlots;
                released = true;
            }
        } else if (m_inFlight == Kind::Long) {
            auto &l = m_long[m_longReadIdx];
            if (l.pending && Frame::LongFrameCommand(l.frame.data()) == word
                && p[0] == l.frame[Frame::kLongLen - 1]
                && (!fromIp || (fromKnown && from == l.dest.address))) {
                l.pending = false;
                m_longReadIdx = (m_longReadIdx + 1) % kLongSlots;
                released = true;
            }
        }
        if (released) {
            m_inFlight = Kind::None;
            m_sendReady = true;
            m_resendCount = 0;
            RefillLocked();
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
    m_shortReadIdx = m_shortWriteIdx = 0;
    m_longReadIdx = m_longWriteIdx = 0;
    for (auto &s : m_short)
        s.pending = false;
    for (auto &s : m_long)
        s.pending = false;
    *discardedCount = int(m_shortWaiting.size() + m_longWaiting.size());
    if (*discardedCount == 0)
        return false;
    QStringList dests;
    auto note = [&dests](const Ipv4Endpoint &e) {
        const QString text = Ipv4::Format(e.address);
        if (!dests.contains(text))
            dests << text;
    };
    for (const auto &w : m_shortWaiting)
        note(w.dest);
    for (const auto &w : m_longWaiting)
        note(w.dest);
    *discarded = dests.join(QLatin1String(", "));
    m_shortWaiting.clear();
    m_longWaiting.clear();
    return true;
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
            if (m_short[m_shortReadIdx].pending)
                send = Kind::Short;
            else if (m_long[m_longReadIdx].pending)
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
        if (send == Kind::Short) {
            const auto &s = m_short[m_shortReadIdx];
            std::memcpy(out.data(), s.frame.data(), Frame::kShortLen);
            outLen = Frame::kShortLen;
            dest = s.dest;
        } else if (send == Kind::Long) {
            const auto &l = m_long[m_longReadIdx];
            std::memcpy(out.data(), l.frame.data(), Frame::kLongLen);
            outLen = Frame::kLongLen;
            dest = l.dest;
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
    st.shortReadIdx = m_shortReadIdx;
    st.shortWriteIdx = m_shortWriteIdx;
    st.longReadIdx = m_longReadIdx;
    st.longWriteIdx = m_longWriteIdx;
    for (const auto &s : m_short)
        st.shortPending += s.pending ? 1 : 0;
    for (const auto &s : m_long)
        st.longPending += s.pending ? 1 : 0;
    st.shortWaiting = int(m_shortWaiting.size());
    st.longWaiting = int(m_longWaiting.size());
    return st;
}
