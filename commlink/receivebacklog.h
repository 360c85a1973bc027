#ifndef COMMLINK_RECEIVEBACKLOG_H
#define COMMLINK_RECEIVEBACKLOG_H

// What a receive thread hands the main thread, held in a bounded backlog. The receive thread
// offers each datagram with its source; the main thread takes them in turns of a few, one
// source after another, and goes back to its event loop between turns, so its timers keep
// their rhythm however fast datagrams come. A source may hold only so much of the backlog, so
// a peer that floods the console loses its own datagrams, not the other processors'. When the
// whole backlog is full, as when many peers flood at once, a datagram from a source that holds
// less than the busiest takes the place of the busiest source's newest: a processor that
// answers now and then always finds room, and the backlog never holds more than its limits.
// What is dropped is counted and logged at most once a second. Each datagram keeps the time it
// arrived, so that what it says is judged as of then, however late the main thread takes it.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>

class QTimer;

class ReceiveBacklog : public QObject
{
    Q_OBJECT
public:
    struct Limits {
        // One source's share: a burst of a few thousand datagrams fits, a flood does not.
        int perSource = 4096;
        qint64 perSourceBytes = qint64(4) << 20;
        int total = 16384;
        qint64 totalBytes = qint64(16) << 20;
        // One turn of the main thread: at most this many datagrams and about this long.
        int turnDatagrams = 64;
        int turnMs = 10;
    };
    using Deliver = std::function<void(const QByteArray &data, std::uint32_t source)>;
    // Milliseconds on a monotonic clock.
    using Clock = std::function<qint64()>;

    // `link` names the link in the log line. `deliver` runs in the thread of this object.
    ReceiveBacklog(QString link, Deliver deliver, QObject *parent = nullptr);
    ReceiveBacklog(QString link, Deliver deliver, Limits limits, Clock nowMs, QObject *parent = nullptr);
    ~ReceiveBacklog() override;

    // Any thread. Keeps the datagram for the main thread; false when it is dropped and
    // counted: when its source's share is full, or when the whole backlog is full and no
    // other source holds more than its own. Else a full backlog drops the busiest source's
    // newest datagrams, as many as this one needs.
    bool Offer(QByteArray data, std::uint32_t source);

    // Datagrams dropped since the backlog was made.
    std::uint64_t Dropped() const { return m_dropped.load(); }
    // Datagrams waiting for the main thread.
    int Waiting() const;
    // The clock each datagram's arrival is read on (any thread; by default the backlog's own).
    void SetArrivalClock(Clock clock);
    // Main thread, while a datagram is delivered: when it arrived (-1 otherwise).
    qint64 DeliveringArrivedMs() const { return m_deliveringArrivedMs; }
    // Main thread: delivers at once, in the order the turns would, up to `max` of the datagrams
    // waiting (a decision about to be taken reads what has arrived first). How many it did.
    int TakeWaiting(int max);

private:
    struct Datagram {
        QByteArray data;
        qint64 arrivedMs = 0;
    };
    struct SourceQueue {
        std::deque<Datagram> datagrams;
        qint64 bytes = 0;
        std::list<std::uint32_t>::iterator turn; // its place in m_turns
    };
    using Sources = std::unordered_map<std::uint32_t, SourceQueue>;

    // Under m_mutex:
    // Whether a datagram of `size` bytes, whose source holds `held` datagrams of `heldBytes`,
    // finds room in the whole backlog, made by dropping the busiest source's newest.
    bool MakeRoom(int held, qint64 heldBytes, qint64 size);
    // Takes a source's oldest datagram, or its newest; forgets the source once it holds none.
    Datagram Remove(Sources::iterator it, bool newest);
    // Files a source under what it holds now, having held `count` datagrams of `bytes`.
    void Refile(std::uint32_t source, int count, qint64 bytes, const SourceQueue &q);
    void CountDrop(std::uint32_t source);

    // One turn of the main thread; asks for the next while datagrams wait.
    void TakeTurn();
    // Delivers up to `max` datagrams in turn, for `maxMs` at most (negative: no limit).
    int DeliverSome(int max, int maxMs);
    void PostTurn();
    // Logs what was dropped since the last line, at most once a second.
    void ReportDrops();

    const QString m_link;
    const Deliver m_deliver;
    const Limits m_limits;
    const Clock m_now;

    mutable std::mutex m_mutex; // everything below up to m_dropped
    Sources m_sources;
    std::list<std::uint32_t> m_turns; // the sources that hold datagrams, next first
    // The sources that hold datagrams by how many and by their bytes, the busiest last.
    std::set<std::pair<int, std::uint32_t>> m_byCount;
    std::set<std::pair<qint64, std::uint32_t>> m_byBytes;
    int m_count = 0;
    qint64 m_bytes = 0;
    bool m_turnPosted = false;
    std::uint32_t m_lastDropSource = 0;
    std::atomic<std::uint64_t> m_dropped{0};
    Clock m_arrival; // under m_mutex

    // Main thread only.
    qint64 m_deliveringArrivedMs = -1;
    std::uint64_t m_reported = 0;
    qint64 m_lastReportMs = 0;
    bool m_reportedOnce = false;
    QTimer *m_reportTimer = nullptr;
};

#endif // COMMLINK_RECEIVEBACKLOG_H
