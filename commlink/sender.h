#ifndef COMMLINK_SENDER_H
#define COMMLINK_SENDER_H

// The send rings and the sender thread. Every command for a processor on the network is
// copied into a ring slot and leaves from here. Each destination address has a lane of its
// own: a short ring of 40 slots, a long ring of 30, the overflow queue behind them, one
// heart-beat waiting and one frame in flight. A lane sends its next frame only after the
// acknowledgement of the previous one; without it the frame goes again after the resend
// period, and after the last resend only that lane is emptied. So a silent or slow processor
// holds up nothing but its own frames: the other lanes go on sending while it waits.
//
// Which frame a lane sends next: a waiting heart-beat goes ahead of the waiting commands,
// but never twice in a row while a command waits (once a beat has gone, a command goes
// before the next beat), so beats keep their rhythm without ever starving the commands;
// short frames go ahead of long ones, each ring in the order queued. Of the lanes free to
// send, the one whose next frame is a heart-beat goes first, then a short frame, then a
// long one, and among equals the frame queued first.
//
// One mutex guards everything the main thread and the sender thread share. The thread
// sleeps on a condition variable: a queued command, an acknowledgement or Stop wakes it at
// once, and otherwise it sleeps until the next point of the resend clock (the earliest resend
// of a frame in flight, or the check that makes a sender ready after its start). A ready
// sender with nothing to send sleeps until something arrives, so an idle console costs no
// wake-ups.
//
// A lane's rings are allocated when a destination is first sent to and handed to the next new
// destination once they are idle, so memory follows the processors busy at once. A frame given
// up unacknowledged that something waits an answer for (an inquiry, a block of a transfer) is
// recorded for the owner, whichever way it was given up (TakeDiscarded): the hub's inquiry gate
// then stops counting the inquiry, and the plug-in whose transfer waits for the block ends it.
// No Qt objects here, so the thread never goes through Qt's event queue and the whole class
// runs under ThreadSanitizer.

#include <QString>
#include <QStringList>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "frame.h"
#include "ipv4.h"
#include "kavtypes.h"
#include "wirebytes.h"

class FrameSink;

struct SenderTiming {
    // Milliseconds of a steady clock; the default reads std::chrono::steady_clock. The
    // thread sleeps in real milliseconds until this clock should reach the next deadline
    // and looks at it again on waking, so a clock that runs behind real time only makes
    // it sleep again; a hand-moved clock is meant for callers that drive SendTick.
    std::function<std::int64_t()> nowMs;
    int resendMs = 3000;  // an unacknowledged frame goes again after this long
    int maxResends = 3;   // the expiry after the last resend empties the destination's lane
};

class FrameSender
{
public:
    // Slots per destination.
    static constexpr int kShortSlots = 40;
    static constexpr int kLongSlots = 30;
    // Commands beyond a destination's rings wait in its overflow queue; past this many they
    // are refused with a log line (the processor has not acknowledged anything for a while).
    static constexpr std::size_t kMaxOverflow = 4096;

    enum class Queued { InRing, Waiting, Dropped };

    // A frame given up unacknowledged, by a time-out or set aside for a processor not found
    // again in time, that something waits an answer for: an inquiry (the inquiry gate holds the next one back until this one is
    // answered) or a long frame (a transfer sends its next block only on the processor's answer
    // to this one). Heart-beats and other commands wait for nothing and are not kept.
    struct Discarded {
        QString destIp;
        WORD command = 0;
        // Of a short frame its 32 parameter bytes; of a long frame the first 32 bytes of its
        // payload, where a transfer's block carries its head.
        Wire::Params params{};
    };
    // At most this many discards wait to be taken (a lane may hold thousands of frames); past
    // it the oldest goes, with a log line when the rest is taken.
    static constexpr std::size_t kMaxDiscarded = 256;

    // Snapshot(): the sender as a whole (counts added up over the destinations, flags true
    // when true of any, indices and resendCount 0). Snapshot(dest): that destination's lane.
    struct State {
        bool sendReady = false;   // the sender may send; of one lane: and nothing is in flight
        bool timedOut = false;    // emptied by a time-out, no command queued since
        bool inFlight = false;
        unsigned resendCount = 0;
        int shortReadIdx = 0, shortWriteIdx = 0, shortPending = 0; // heart-beats waiting included
        int longReadIdx = 0, longWriteIdx = 0, longPending = 0;
        int shortWaiting = 0, longWaiting = 0;
        int parked = 0;           // frames set aside for processors not found yet (whole sender)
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
    // Releases a frame in flight when both match and, when `fromIp` is given (UDP), the
    // acknowledgement came from the frame's destination. Without `fromIp` the earliest sent frame
    // that matches is released (the hub always names the source: nothing sent to USB waits for
    // an acknowledgement, so one read from USB is never handed here). Returns whether a frame
    // was released.
    bool Acknowledge(const BYTE *params, const QString *fromIp);

    // Lets the sender go at once rather than at its start check (the discovery broadcast does);
    // frames in flight keep waiting for their acknowledgements.
    void MakeReady();

    // One step of the sender: one resend or time-out of a frame whose period has passed, or
    // else one new frame from the lane whose turn it is, or the start check.
    void SendTick();

    // A processor left `fromIp` and has not been found anywhere yet: what waits for it there is
    // set aside for it (`owner`: its MAC), its frame in flight included, so that it neither
    // reaches the processor that took the address nor holds up its frames. Set-aside frames
    // that are not handed on within the time-out (the resend period times the sends a frame
    // gets) are discarded as a time-out's are, and recorded (TakeDiscarded) and noticed too. Returns how many frames were set aside.
    int Park(const QString &fromIp, std::uint64_t owner);
    // The processor `owner` was found at `toIp`: what was set aside for it goes there, ahead of
    // what was queued there since, in the order it was queued. Returns how many frames.
    int Unpark(std::uint64_t owner, const QString &toIp);
    // The processor at `fromIp` is now at `toIp`: what waits for it follows it, in order,
    // ahead of what was queued at `toIp` since. Returns how many frames moved.
    int MoveLane(const QString &fromIp, const QString &toIp);

    // The frames given up since the last call that something waits for, in the order they
    // were given up (of a lane, the one in flight first, then as queued); a frame recorded and
    // not taken yet is not recorded twice. `notice` is called (in the sender thread, outside
    // the lock) after each time-out that recorded one, so the owner can come and take them;
    // set it before StartSender.
    std::vector<Discarded> TakeDiscarded();
    void SetDiscardNotice(std::function<void()> notice);

    State Snapshot() const;
    State Snapshot(const QString &destIp) const;
    std::int64_t NowMs() const;

private:
    template <std::size_t N>
    struct Entry {
        std::array<BYTE, N> frame{};
        std::uint64_t seq = 0; // queue order across the lanes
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
        // Takes out every queued frame in queue order, all but a head in flight if `keepHead`.
        std::vector<Entry<N>> TakeAll(bool keepHead);
        // Queues them again; returns how many found no room.
        int PutBack(const std::vector<Entry<N>> &entries);
        // Every frame queued here, in the order it goes: the ring from its head, then the
        // overflow queue.
        template <class Visit>
        void ForEachQueued(Visit visit) const
        {
            for (int i = 0; i < Slots; ++i) {
                const std::size_t k = std::size_t((readIdx + i) % Slots);
                if (pending[k])
                    visit(entries[k].frame.data());
            }
            for (const Entry<N> &e : waiting)
                visit(e.frame.data());
        }
    };
    enum class Kind { None, Beat, Short, Long }; // in the order a free lane's frames rank
    // Everything queued for one destination, and its frame in flight.
    struct Lane {
        Ipv4Endpoint dest;
        Ring<Frame::kShortLen, kShortSlots> shorts;
        Ring<Frame::kLongLen, kLongSlots> longs;
        Entry<Frame::kShortLen> beat;     // the heart-beat waiting, while beatWaiting
        Entry<Frame::kShortLen> beatSent; // the heart-beat in flight, while inFlight is Beat
        bool beatWaiting = false;
        bool lastWasBeat = false;         // the last new frame sent here was a heart-beat
        Kind inFlight = Kind::None;
        std::int64_t sentMs = 0;          // the last send of the frame in flight
        unsigned resendCount = 0;         // expiries of the frame in flight
        bool timedOut = false;

        // What the lane sends next once nothing of it is in flight, and when that was queued.
        Kind Next() const;
        std::uint64_t SeqOf(Kind kind) const;
        // Copies the frame in flight into `out` (room for a long frame); returns its length.
        std::size_t CopyInFlight(BYTE *out) const;
        bool InFlightMatches(WORD command, BYTE checksum) const;
        void ReleaseInFlight();
        bool Idle() const;
        void Clear();
    };

    template <std::size_t N, int Slots>
    Queued Enqueue(Ring<N, Slots> Lane::*ring, Entry<N> &e, const Ipv4Endpoint &dest,
                   const char *what, WORD command, const QString &destIp);
    Queued EnqueueBeat(Entry<Frame::kShortLen> &e, const Ipv4Endpoint &dest);
    // The lane of `dest`: its own, else an idle one given to it, else a new one.
    Lane &LaneOf(const Ipv4Endpoint &dest);
    const Lane *FindLane(const QString &destIp) const;
    Lane *FindLane(const Ipv4Endpoint &dest) const;
    // Frames set aside for a processor that left an address and is not found yet.
    struct ParkedLane {
        std::uint64_t owner = 0;
        std::int64_t sinceMs = 0;
        Ipv4Endpoint from;
        std::unique_ptr<Lane> lane;
    };
    // Moves every frame of `from` into `to`, in queue order behind `to`'s frame in flight;
    // `from` is left empty. Returns how many frames moved.
    static int MergeLocked(Lane &to, Lane &from);
    static int CountLocked(const Lane &lane, bool *inquiry);
    std::int64_t ParkedTimeoutMs() const;
    void ResetLocked();
    static void AddUp(State *st, const Lane &lane);
    // When SendTick next has something to do: the clock value of the next resend-clock
    // check, `kNow` when it has work at once, `kNever` when only a command, an
    // acknowledgement or Stop can give it work.
    std::int64_t NextDueLocked() const;
    static constexpr std::int64_t kNow = std::numeric_limits<std::int64_t>::min();
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
    // Empties a lane, its frame in flight included, each frame through RecordDiscardLocked;
    // returns the commands that waited beyond its rings and sets `recorded` when a frame was
    // recorded.
    int FlushLocked(Lane &lane, bool *recorded);
    // The one record of what the sender gives up, whichever way: keeps the whole frame
    // `frame` (`length` bytes, short or long) to `dest` for TakeDiscarded when something waits
    // for it and it is not kept yet. True when it was kept.
    bool RecordDiscardLocked(const Ipv4Endpoint &dest, const BYTE *frame, std::size_t length);
    void SenderLoop();
    void Wake();

    FrameSink *const m_sink;
    SenderTiming m_timing;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_wakePending = false;

    std::vector<std::unique_ptr<Lane>> m_lanes;
    std::vector<ParkedLane> m_parked;
    std::uint64_t m_nextSeq = 0;
    bool m_sendReady = false;   // false from the start until the first check or discovery
    std::int64_t m_startMs = 0;
    std::deque<Discarded> m_discarded;
    int m_discardedLost = 0;     // dropped from a full record since the last take
    std::function<void()> m_discardNotice;

    std::thread m_thread;
    bool m_running = false; // guarded by m_mutex
};

#endif // COMMLINK_SENDER_H
