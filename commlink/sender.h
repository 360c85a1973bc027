#ifndef COMMLINK_SENDER_H
#define COMMLINK_SENDER_H

// The send rings and the sender thread. Every command for a processor on the network is
// copied into a ring slot and leaves from here, one frame in flight at a time: the next
// frame goes only after the acknowledgement of the previous one; without it the frame is
// sent again after the resend period, and after the last resend both rings are emptied.
//
// One mutex guards everything the main thread and the sender thread share. The thread
// sleeps on a condition variable: a queued command, an acknowledgement or Stop wakes it at
// once, and otherwise it sleeps until the next point of the resend clock (the resend of the
// frame in flight, or the check that makes a sender ready after its start or a time-out).
// A ready sender with nothing to send sleeps until something arrives, so an idle console
// costs no wake-ups.
//
// A heart-beat does not queue behind the commands in the rings: it is the console's sign of
// life and carries no state, so it leaves next, right after the frame in flight (acknowledged
// and resent like any other). While one to a device waits to leave, a further one adds nothing. A
// processor that floods the console with reports that each ask for an answer still hears its
// heart-beats on time. No Qt objects here, so the thread never goes through Qt's event queue
// and the whole class runs under ThreadSanitizer.

#include <QString>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

#include "frame.h"
#include "ipv4.h"
#include "kavtypes.h"

class FrameSink;

struct SenderTiming {
    // Milliseconds of a steady clock; the default reads std::chrono::steady_clock. The
    // thread sleeps in real milliseconds until this clock should reach the next deadline
    // and looks at it again on waking, so a clock that runs behind real time only makes
    // it sleep again; a hand-moved clock is meant for callers that drive SendTick.
    std::function<std::int64_t()> nowMs;
    // Not read any more: the thread no longer polls on a tick. Kept so that callers that
    // still set it build unchanged.
    int tickMs = 10;
    int resendMs = 3000;  // an unacknowledged frame goes again after this long
    int maxResends = 3;   // the expiry after the last resend empties the rings
};

class FrameSender
{
public:
    static constexpr int kShortSlots = 40;
    static constexpr int kLongSlots = 30;
    // Commands beyond the rings wait in an overflow queue; past this many they are refused
    // with a log line (the processor has not acknowledged anything for a long while).
    static constexpr std::size_t kMaxOverflow = 4096;

    enum class Queued { InRing, Waiting, Dropped };

    struct State {
        bool sendReady = false;
        bool timedOut = false;
        bool inFlight = false;
        unsigned resendCount = 0;
        int shortReadIdx = 0, shortWriteIdx = 0, shortPending = 0; // heart-beats waiting included
        int longReadIdx = 0, longWriteIdx = 0, longPending = 0;
        int shortWaiting = 0, longWaiting = 0;
    };

    FrameSender(FrameSink *sink, SenderTiming timing);
    ~FrameSender();
    FrameSender(const FrameSender &) = delete;
    FrameSender &operator=(const FrameSender &) = delete;

    // Resets the sending state and starts the sender thread (which then runs SendTick).
    void StartSender();
    // Resets the sending state without a thread: the caller drives SendTick itself.
    void Reset();
    // Stops and joins the thread; safe to call more than once.
    void Stop();
    bool IsRunning() const;

    // Copies a 39-byte frame for `destIp` (dotted IPv4, port 41213) into the short ring.
    // A null `params` leaves the 0x55 fill. Destinations that are not numeric IPv4 are refused.
    Queued QueueShortCmd(WORD command, const BYTE *params, const QString &destIp);
    // Copies a 1359-byte frame with exactly 1344 bytes from `payload` into the long ring.
    Queued QueueLongCmd(WORD command, const BYTE *payload, BYTE index, const QString &destIp);

    // An acknowledgement's 32 parameter bytes: [0] checksum byte, [1..2] command word LE.
    // Releases the frame in flight when both match and, when `fromIp` is given (UDP), the
    // acknowledgement came from the frame's destination. Returns whether a frame was released.
    bool Acknowledge(const BYTE *params, const QString *fromIp);

    // The discovery broadcast lets an idle sender go; a frame in flight keeps waiting.
    void MakeReadyIfIdle();

    // One step of the sender: send the next frame when ready, or look at the resend clock.
    void SendTick();

    State Snapshot() const;
    std::int64_t NowMs() const;

private:
    template <std::size_t N>
    struct Entry {
        std::array<BYTE, N> frame{};
        Ipv4Endpoint dest;
    };
    // One ring of fixed slots and the overflow queue behind it; touched under m_mutex only.
    template <std::size_t N, int Slots>
    struct Ring {
        std::array<Entry<N>, Slots> entries;
        std::array<bool, Slots> pending{};
        std::deque<Entry<N>> waiting;
        int readIdx = 0;
        int writeIdx = 0;

        Queued Enqueue(const Entry<N> &e);
        void Refill();
        void Clear();
        bool HeadPending() const { return pending[std::size_t(readIdx)]; }
        const Entry<N> &Head() const { return entries[std::size_t(readIdx)]; }
        void ReleaseHead();
        int PendingCount() const;
    };
    enum class Kind { None, Short, Long, Beat };

    template <std::size_t N, int Slots>
    Queued Enqueue(Ring<N, Slots> &ring, const Entry<N> &e, const char *what, WORD command,
                   const QString &destIp);
    Queued EnqueueBeat(const Entry<Frame::kShortLen> &e);
    void ResetLocked();
    // When SendTick next has something to do: the clock value of the next resend-clock
    // check, `kNow` when it has work at once, `kNever` when only a command, an
    // acknowledgement or Stop can give it work.
    std::int64_t NextDueLocked() const;
    static constexpr std::int64_t kNow = std::numeric_limits<std::int64_t>::min();
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
    bool FlushLocked(QString *discarded, int *discardedCount);
    void SenderLoop();
    void Wake();

    FrameSink *const m_sink;
    SenderTiming m_timing;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_wakePending = false;

    Ring<Frame::kShortLen, kShortSlots> m_short;
    Ring<Frame::kLongLen, kLongSlots> m_long;
    // Heart-beats waiting to leave ahead of the rings, one per destination; the front one is
    // in flight while m_inFlight is Kind::Beat.
    std::deque<Entry<Frame::kShortLen>> m_beats;
    bool m_sendReady = false;
    bool m_timedOut = false;
    Kind m_inFlight = Kind::None;
    std::int64_t m_lastSendMs = 0;
    unsigned m_resendCount = 0;

    std::thread m_thread;
    bool m_running = false; // guarded by m_mutex
};

#endif // COMMLINK_SENDER_H
