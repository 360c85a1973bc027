#ifndef COMMLINK_SENDER_H
#define COMMLINK_SENDER_H

// The send rings and the sender thread. Every command for a processor on the network is
// copied into a ring slot and leaves from here. Each processor has a lane of its own, keyed by
// its MAC, not by an address: a short ring of 40 slots, a long ring of 30, the overflow queue
// behind them, one heart-beat waiting and one frame in flight. The hub tells the sender where
// each processor may be reached (Route): an address that processor alone holds, with the link
// address it answered from there, or none while it has none (moving, asked where it is, claimed
// by another host, in an address conflict, at no address). A lane sends only while it has an
// address, only to it, and, with a link, only while the computer's neighbour entry for it names
// that link (a frame goes where the entry says, whatever the protocol says; where it names none,
// the system would ask the wire and send it to whoever answers first); without one its frames
// wait in order and leave for the address it is given next. A destination no processor
// is known at has a lane of its own, keyed and reached by its address.
//
// A lane sends its next frame only after the acknowledgement of the previous one, and only an
// acknowledgement from the address the frame went to while the lane was reached there releases
// it: a new address, or none, takes the frame in flight back, and it goes again from the
// start. Without an acknowledgement a frame goes again after the resend period, and after the
// last resend that lane alone is emptied. A frame kept without an address once as long as a
// frame's resends take has passed since it was queued is given up the same way, each frame on
// its own clock: a lane that loses and finds its address again and again does not keep a frame
// for ever. So a silent, slow or moving processor
// holds up nothing but its own frames.
//
// Which frame a lane sends next: a waiting heart-beat goes ahead of the waiting commands, but
// never twice in a row while a command waits (once a beat has gone, a command goes before the
// next beat), so beats keep their rhythm without ever starving the commands; short frames go
// ahead of long ones, each ring in the order queued. Of the lanes free to send, the one whose
// next frame is a heart-beat goes first, then a short frame, then a long one, and among equals
// the frame queued first.
//
// One mutex guards everything the main thread and the sender thread share. The thread sleeps
// on a condition variable: a queued command, an acknowledgement, a new address or Stop wakes it
// at once, and otherwise it sleeps until the next point of the resend clock (the earliest
// resend of a frame in flight, the end of a lane's wait for an address, or the check that
// makes a sender ready after its start). A ready sender with nothing to send sleeps until
// something arrives, so an idle console costs no wake-ups.
//
// A lane's rings are allocated when a processor is first sent to and handed to the next new one
// once idle, so memory follows the processors busy at once. Every frame given up
// unacknowledged but a heart-beat is recorded for the hub (TakeDiscarded), with the processor
// it was for: the inquiry gate stops counting an inquiry, and the plug-ins hear of a change the
// processor never confirmed. No Qt objects here, so the thread never goes through Qt's event
// queue and the whole class runs under ThreadSanitizer.

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "frame.h"
#include "ipv4.h"
#include "kavtypes.h"
#include "linktiming.h"
#include "wirebytes.h"

class FrameSink;

struct SenderTiming {
    // Milliseconds of a steady clock; the default reads std::chrono::steady_clock. The
    // thread sleeps in real milliseconds until this clock should reach the next deadline
    // and looks at it again on waking, so a clock that runs behind real time only makes
    // it sleep again; a hand-moved clock is meant for callers that drive SendTick.
    std::function<std::int64_t()> nowMs;
    // An unacknowledged frame goes again after this long.
    int resendMs = LinkTiming::kResendMs;
    // The expiry after the last resend empties the processor's lane.
    int maxResends = LinkTiming::kMaxResends;

    // How long a frame is kept before it is given up: the first send and every resend, each a
    // period long. A frame kept without an address is given up once as long has passed since it
    // was queued.
    std::int64_t GiveUpMs() const { return std::int64_t(resendMs) * (std::max(0, maxResends) + 1); }
};

class FrameSender
{
public:
    // Slots per lane.
    static constexpr int kShortSlots = 40;
    static constexpr int kLongSlots = 30;
    // Commands beyond a lane's rings wait in its overflow queue; past this many they are
    // refused with a log line (the processor has not acknowledged anything for a while) and
    // given up at once.
    static constexpr std::size_t kMaxOverflow = 4096;

    enum class Queued { InRing, Waiting, Dropped };

    // Whom a frame is for: a processor, by its MAC (48 bits), or, for a destination no
    // processor is known at, that address itself (kAddressOwner set, the address below it).
    using Owner = std::uint64_t;
    static constexpr Owner kAddressOwner = Owner(1) << 63;
    static Owner ProcessorOwner(const std::array<BYTE, 6> &mac);
    static Owner AddressOwner(std::uint32_t address) { return kAddressOwner | address; }
    static bool IsAddressOwner(Owner owner) { return (owner & kAddressOwner) != 0; }

    // A frame given up unacknowledged (after its last resend, kept without an address for as
    // long, or refused by a lane that holds all it can), but a heart-beat: the hub tells the inquiry gate of an inquiry and the plug-ins
    // of every one, so a change the processor never confirmed is told and a transfer waiting
    // for a block's answer ends.
    struct Discarded {
        Owner owner = 0;
        // The address the frame last went to (empty when it never left or its processor had
        // none when it was given up). The hub names the processor by where the plug-ins know it.
        QString destIp;
        WORD command = 0;
        // Of a short frame its 32 parameter bytes; of a long frame the first 32 bytes of its
        // payload, where a transfer's block carries its head.
        Wire::Params params{};
    };
    // At most this many discards wait to be taken (a lane may hold thousands of frames); past
    // it the oldest goes, with a log line when the rest is taken.
    static constexpr std::size_t kMaxDiscarded = 256;
    // A lane that keeps waiting for an address logs what it gives up once a minute at most.
    static constexpr std::int64_t kNoAddressLogMs = 60000;

    // Snapshot(): the sender as a whole (counts added up over the lanes, flags true when true
    // of any, indices and resendCount 0). Snapshot(dest): the lane reached at that address
    // (or keyed by it). Snapshot(owner): that processor's lane.
    struct State {
        bool sendReady = false;   // the sender may send; of one lane: and nothing is in flight
        bool timedOut = false;    // emptied by a time-out, no command queued since
        bool inFlight = false;
        unsigned resendCount = 0;
        int shortReadIdx = 0, shortWriteIdx = 0, shortPending = 0; // heart-beats waiting included
        int longReadIdx = 0, longWriteIdx = 0, longPending = 0;
        int shortWaiting = 0, longWaiting = 0;
        int held = 0;             // frames waiting in lanes that have no address
        bool reached = false;     // of one lane: it has an address (an address's lane always)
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

    // Copies a 39-byte frame for `owner` into its lane's short ring. A null `params` leaves the
    // 0x55 fill.
    Queued QueueShortCmd(WORD command, const BYTE *params, Owner owner);
    // The same for the destination `destIp` (dotted IPv4, port 41213) itself: anything else
    // is refused.
    Queued QueueShortCmd(WORD command, const BYTE *params, const QString &destIp);
    // Copies a 1359-byte frame with exactly 1344 bytes from `payload` into the long ring.
    Queued QueueLongCmd(WORD command, const BYTE *payload, BYTE index, Owner owner);
    Queued QueueLongCmd(WORD command, const BYTE *payload, BYTE index, const QString &destIp);

    // A link address (a neighbour entry's); all zero: none.
    using Link = std::array<BYTE, 6>;
    // Where the processor `owner` is reached from now on: `to` (port 41213), or nowhere while
    // `to` is null. A frame of it in flight is taken back (an acknowledgement can no longer
    // be told from another host's) and goes again from the start once it has an address. An
    // address owner is reached at its own address, or, while `to` is null, held there (more
    // than one host may answer at that address).
    // With a `link`, a frame leaves for `to` only while the computer's neighbour entry for `to`
    // names that link: where the entry names another or none, the frame stays, the processor
    // loses its address as if `to` were null, and the owner hears of it (TakeMismatches).
    void Route(Owner owner, const std::uint32_t *to, const Link &link = Link{});
    // The frames waiting in `from`'s lane belong to `to` now (a processor was found at an
    // address commands had been sent to): they go into its lane in the order they were
    // queued, mixed with its own by that order, behind its frame in flight. Returns how many.
    int Adopt(Owner from, Owner to);

    // A frame its processor acknowledged: whom it was for, its command and its 32 parameter
    // bytes (of a long frame the first 32 bytes of its payload), as a discard names them.
    struct Released {
        Owner owner = 0;
        WORD command = 0;
        Wire::Params params{};
    };
    // An acknowledgement's 32 parameter bytes: [0] checksum byte, [1..2] command word LE.
    // Releases a frame in flight when both match and, when `fromIp` is given (UDP), the
    // acknowledgement came from the address that lane is reached at. Without `fromIp` the
    // earliest sent frame that matches is released (the hub always names the source: nothing
    // sent to USB waits for an acknowledgement, so one read from USB is never handed here).
    // Returns whether a frame was released, and the frame through `released` when given.
    bool Acknowledge(const BYTE *params, const QString *fromIp, Released *released = nullptr);

    // Lets the sender go at once rather than at its start check (the discovery broadcast does);
    // frames in flight keep waiting for their acknowledgements.
    void MakeReady();

    // One step of the sender: the lanes kept too long without an address are given up; then one
    // resend or time-out of a frame whose period has passed, or else one new frame from the
    // lane whose turn it is, or the start check.
    void SendTick();

    // The frames given up since the last call, but heart-beats, in the order they were given up
    // (of a lane, the one in flight first, then as queued); a frame recorded and not taken yet
    // is not recorded twice. `notice` is called (in the sender thread, outside the lock) after
    // each give-up that recorded one, so the owner can come and take them; set it before
    // StartSender.
    std::vector<Discarded> TakeDiscarded();
    void SetDiscardNotice(std::function<void()> notice);

    // A frame that did not leave because the neighbour entry for its address named another link
    // than its processor's, or none (`seen` all zero).
    struct Mismatch {
        Owner owner = 0;
        std::uint32_t address = 0;
        Link seen{};
    };
    // At most this many wait to be taken, one per processor (the latest).
    static constexpr std::size_t kMaxMismatches = 256;
    std::vector<Mismatch> TakeMismatches();
    // Called (in the sender thread, outside the lock) after each mismatch, so the owner comes and
    // takes them; set it before StartSender.
    void SetMismatchNotice(std::function<void()> notice);

    State Snapshot() const;
    State Snapshot(const QString &destIp) const;
    State Snapshot(Owner owner) const;
    std::int64_t NowMs() const;

private:
    template <std::size_t N>
    struct Entry {
        std::array<BYTE, N> frame{};
        std::uint64_t seq = 0; // queue order across the lanes
        // When it was queued: kept without an address, it is given up a give-up time later.
        std::int64_t queuedMs = 0;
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
        // Queues them again; those that find no room go into `refused`.
        void PutBack(const std::vector<Entry<N>> &entries, std::vector<Entry<N>> *refused);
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
    // Everything queued for one processor (or one address no processor is known at), and its
    // frame in flight.
    struct Lane {
        Owner owner = 0;
        bool reached = false;             // it has an address: `dest`
        Ipv4Endpoint dest;
        // The no-address give-up lines: when one was last written, and how many left out since.
        std::int64_t noAddressLogMs = std::numeric_limits<std::int64_t>::min() / 2;
        int noAddressLeftOut = 0;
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
        // The frame in flight's command and first 32 parameter or payload bytes.
        void DescribeInFlight(Released *out) const;
        void ReleaseInFlight();
        // The frame in flight goes back to wait at the head of its ring (a heart-beat is
        // dropped: the next one says as much).
        void TakeBack();
        bool Idle() const;
        void Clear();
        // Every frame waiting here, heart-beats included.
        int Count() const;
        // When the oldest frame waiting here was queued; `none` when idle.
        std::int64_t EarliestQueued(std::int64_t none) const;
    };
    // Where a processor is reached; kept apart from the lanes, which come and go.
    struct Reach {
        bool reached = false;
        std::uint32_t address = 0;
        Link link{}; // the link the neighbour entry must name; all zero: not looked at
    };

    template <std::size_t N, int Slots>
    Queued Enqueue(Ring<N, Slots> Lane::*ring, Entry<N> &e, Owner owner, const char *what,
                   WORD command);
    Queued EnqueueBeat(Entry<Frame::kShortLen> &e, Owner owner);
    // The lane of `owner`: its own, else an idle one given to it, else a new one.
    Lane &LaneOf(Owner owner);
    Lane *FindLane(Owner owner) const;
    const Lane *FindReachedAt(const QString &destIp) const;
    void ApplyReach(Lane &lane) const;
    // Whether `lane`'s frame may leave for its address now: the neighbour entry names its
    // processor's link. When not, the processor loses its address and a mismatch is
    // recorded (`notice` set).
    bool LinkAllowsLocked(Lane &lane, std::function<void()> *notice);
    // Moves every frame of `from` into `to`, in queue order behind `to`'s frame in flight;
    // `from` is left empty. Returns how many frames moved; a frame `to` has no room for is given
    // up (`recorded` set when one was recorded).
    int MergeLocked(Lane &to, Lane &from, bool *recorded);
    // Calls the discard notice (outside the lock).
    void NoticeDiscards();
    // Gives up what waited too long in a lane without an address, in the order queued; returns
    // how many frames, and whether any of them was recorded.
    int GiveUpHeldLocked(Lane &lane, std::int64_t now, bool *recorded);
    void ResetLocked();
    static void AddUp(State *st, const Lane &lane);
    State LaneStateLocked(const Lane *lane) const;
    // When SendTick next has something to do: the clock value of the next resend-clock
    // check, `kNow` when it has work at once, `kNever` when only a command, an
    // acknowledgement, a new address or Stop can give it work.
    std::int64_t NextDueLocked() const;
    static constexpr std::int64_t kNow = std::numeric_limits<std::int64_t>::min();
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
    // Empties a lane, its frame in flight included, each frame through RecordDiscardLocked;
    // returns how many frames it held, heart-beats included, and sets `recorded` when a frame
    // was recorded.
    int FlushLocked(Lane &lane, bool *recorded);
    // The one record of what the sender gives up, whichever way: keeps the whole frame
    // `frame` (`length` bytes, short or long) of `lane` for TakeDiscarded unless it is a
    // heart-beat or kept already. True when it was kept.
    bool RecordDiscardLocked(const Lane &lane, const BYTE *frame, std::size_t length);
    void SenderLoop();
    void Wake();

    FrameSink *const m_sink;
    SenderTiming m_timing;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_wakePending = false;

    std::vector<std::unique_ptr<Lane>> m_lanes;
    std::map<Owner, Reach> m_reach;
    std::set<std::uint32_t> m_heldAddresses; // addresses whose own lanes wait
    std::uint64_t m_nextSeq = 0;
    bool m_sendReady = false;   // false from the start until the first check or discovery
    std::int64_t m_startMs = 0;
    std::deque<Discarded> m_discarded;
    int m_discardedLost = 0;     // dropped from a full record since the last take
    std::function<void()> m_discardNotice;
    std::vector<Mismatch> m_mismatches;
    std::function<void()> m_mismatchNotice;

    std::thread m_thread;
    bool m_running = false; // guarded by m_mutex
};

#endif // COMMLINK_SENDER_H
