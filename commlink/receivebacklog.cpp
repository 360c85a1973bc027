#include "receivebacklog.h"

#include <QMetaObject>
#include <QTimer>

#include <chrono>
#include <utility>

#include "commlinklog.h"
#include "ipv4.h"

namespace {

constexpr qint64 kReportEveryMs = 1000;

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Moves `source` in `byHolding` from `from` to `to`, reusing its node: it runs for every
// datagram, so it allocates nothing once a source is filed.
template <class T>
void refile(std::set<std::pair<T, std::uint32_t>> &byHolding, std::uint32_t source, T from, bool had, T to, bool has)
{
    if (had && has) {
        auto node = byHolding.extract({from, source});
        node.value().first = to;
        byHolding.insert(std::move(node));
    } else if (had) {
        byHolding.erase({from, source});
    } else if (has) {
        byHolding.insert({to, source});
    }
}

} // namespace

ReceiveBacklog::ReceiveBacklog(QString link, Deliver deliver, QObject *parent)
    : ReceiveBacklog(std::move(link), std::move(deliver), Limits(), Clock(), parent)
{
}

ReceiveBacklog::ReceiveBacklog(QString link, Deliver deliver, Limits limits, Clock nowMs, QObject *parent)
    : QObject(parent),
      m_link(std::move(link)),
      m_deliver(std::move(deliver)),
      m_limits(limits),
      m_now(nowMs ? std::move(nowMs) : Clock(&steadyMs)),
      m_arrival(m_now),
      m_reportTimer(new QTimer(this))
{
    m_reportTimer->setSingleShot(true);
    connect(m_reportTimer, &QTimer::timeout, this, &ReceiveBacklog::ReportDrops);
}

ReceiveBacklog::~ReceiveBacklog() = default;

bool ReceiveBacklog::Offer(QByteArray data, std::uint32_t source)
{
    const qint64 size = data.size();
    bool post = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_sources.find(source);
        const int held = it == m_sources.end() ? 0 : int(it->second.datagrams.size());
        const qint64 heldBytes = it == m_sources.end() ? 0 : it->second.bytes;
        if (held >= m_limits.perSource || heldBytes + size > m_limits.perSourceBytes
            || !MakeRoom(held, heldBytes, size)) {
            CountDrop(source);
            return false;
        }
        // Making room may have forgotten other sources, never this one.
        it = m_sources.find(source);
        if (it == m_sources.end()) {
            it = m_sources.emplace(source, SourceQueue()).first;
            it->second.turn = m_turns.insert(m_turns.end(), source);
        }
        SourceQueue &q = it->second;
        q.datagrams.push_back(Datagram{std::move(data), m_arrival()});
        q.bytes += size;
        Refile(source, held, heldBytes, q);
        ++m_count;
        m_bytes += size;
        if (!m_turnPosted) {
            m_turnPosted = true;
            post = true;
        }
    }
    if (post)
        PostTurn();
    return true;
}

bool ReceiveBacklog::MakeRoom(int held, qint64 heldBytes, qint64 size)
{
    for (;;) {
        const bool countFull = m_count >= m_limits.total;
        if (!countFull && m_bytes + size <= m_limits.totalBytes)
            return true;
        if (m_byCount.empty())
            return false; // larger than the whole backlog
        // The busiest by the limit that is reached. When it holds no more than the datagram's
        // own source (or is that source), the datagram is what is dropped.
        const bool busier = countFull ? m_byCount.rbegin()->first > held : m_byBytes.rbegin()->first > heldBytes;
        if (!busier)
            return false;
        const std::uint32_t busiest = countFull ? m_byCount.rbegin()->second : m_byBytes.rbegin()->second;
        Remove(m_sources.find(busiest), true);
        CountDrop(busiest);
    }
}

ReceiveBacklog::Datagram ReceiveBacklog::Remove(Sources::iterator it, bool newest)
{
    SourceQueue &q = it->second;
    const int count = int(q.datagrams.size());
    const qint64 bytes = q.bytes;
    Datagram d;
    if (newest) {
        d = std::move(q.datagrams.back());
        q.datagrams.pop_back();
    } else {
        d = std::move(q.datagrams.front());
        q.datagrams.pop_front();
    }
    q.bytes -= d.data.size();
    --m_count;
    m_bytes -= d.data.size();
    Refile(it->first, count, bytes, q);
    if (q.datagrams.empty()) {
        m_turns.erase(q.turn);
        m_sources.erase(it);
    }
    return d;
}

void ReceiveBacklog::Refile(std::uint32_t source, int count, qint64 bytes, const SourceQueue &q)
{
    const bool had = count > 0;
    const bool has = !q.datagrams.empty();
    refile(m_byCount, source, count, had, int(q.datagrams.size()), has);
    refile(m_byBytes, source, bytes, had, q.bytes, has);
}

void ReceiveBacklog::CountDrop(std::uint32_t source)
{
    m_lastDropSource = source;
    ++m_dropped;
}

int ReceiveBacklog::Waiting() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_count;
}

void ReceiveBacklog::SetArrivalClock(Clock clock)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_arrival = clock ? std::move(clock) : m_now;
}

int ReceiveBacklog::TakeWaiting(int max)
{
    const int taken = DeliverSome(max, -1);
    ReportDrops();
    return taken;
}

void ReceiveBacklog::PostTurn()
{
    QMetaObject::invokeMethod(this, &ReceiveBacklog::TakeTurn, Qt::QueuedConnection);
}

void ReceiveBacklog::TakeTurn()
{
    // Cleared first: a receiver that runs an event loop of its own inside a delivery still
    // gets the datagrams that arrive meanwhile, from a turn of that loop.
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_turnPosted = false;
    }
    DeliverSome(m_limits.turnDatagrams, m_limits.turnMs);
    ReportDrops();
    bool post = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_turns.empty() && !m_turnPosted) {
            m_turnPosted = true;
            post = true;
        }
    }
    // Posted behind everything the event loop holds now: its timers and other events come
    // first.
    if (post)
        PostTurn();
}

int ReceiveBacklog::DeliverSome(int max, int maxMs)
{
    const qint64 start = m_now();
    int taken = 0;
    while (taken < max) {
        Datagram d;
        std::uint32_t source = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_turns.empty())
                break;
            // One datagram of each source in turn: a quiet processor's answer waits behind
            // one datagram of a flooding peer, not behind its whole share.
            source = m_turns.front();
            d = Remove(m_sources.find(source), false);
            if (!m_turns.empty() && m_turns.front() == source)
                m_turns.splice(m_turns.end(), m_turns, m_turns.begin());
        }
        ++taken;
        // A delivery may take another in (TakeWaiting inside it): each keeps its own time.
        const qint64 outer = std::exchange(m_deliveringArrivedMs, d.arrivedMs);
        m_deliver(d.data, source);
        m_deliveringArrivedMs = outer;
        if (maxMs >= 0 && m_now() - start >= maxMs)
            break;
    }
    return taken;
}

void ReceiveBacklog::ReportDrops()
{
    const std::uint64_t dropped = m_dropped.load();
    if (dropped == m_reported)
        return;
    const qint64 now = m_now();
    const qint64 due = m_reportedOnce ? m_lastReportMs + kReportEveryMs : now;
    if (now < due) {
        if (!m_reportTimer->isActive())
            m_reportTimer->start(int(due - now));
        return;
    }
    std::uint32_t last = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        last = m_lastDropSource;
    }
    qCWarning(lcCommLink).noquote() << QStringLiteral("%1 receive backlog full: %2 datagrams dropped, the last from %3")
                                           .arg(m_link)
                                           .arg(dropped - m_reported)
                                           .arg(Ipv4::Format(last));
    m_reported = dropped;
    m_lastReportMs = now;
    m_reportedOnce = true;
}
