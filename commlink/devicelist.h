#ifndef COMMLINK_DEVICELIST_H
#define COMMLINK_DEVICELIST_H

// The processors that answered discovery, one record per MAC, and the re-addressing that
// makes each of them reachable from the console's subnet. Pure logic: the hub feeds it the
// answers and the time and carries out what it returns (address commands to broadcast,
// announcements to emit), so no pointer into the list ever leaves it.
//
// A move is a plan until the processor confirms it: answers that repeat the address it is
// being moved from change nothing, and the confirmation by MAC of the planned address
// completes it, whatever order they come in. The address command goes again while the move is
// unconfirmed, a few times at most; a processor that never confirms is listed at the address it
// last reported (at none when another processor holds that one) as not heard from, and is not
// moved again until it answers.
//
// Of processors found at one address, the one the plug-ins were told is there and that was
// heard from there lately keeps it: a host that restarts at a working processor's address is
// the one moved. A new address is given only where nothing answers: the hub asks the candidate
// first (CheckCandidate) and reports what it found (CandidateChecked); an address another host
// holds is kept out of every later choice until the next search, as are the addresses the hub
// reserves (another host's claim under way, the second address of a processor answered for
// at two).

#include <QSet>
#include <QString>
#include <QVector>

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>

#include "addressrules.h"
#include "kavtypes.h"
#include "wirebytes.h"

struct MachineRecord {
    std::array<BYTE, 6> macAddr{};
    // Where the processor is listed; while `ipChanging`, the address it is being moved to.
    // Empty: listed at no address (it lost its own to another and never confirmed a new one).
    QString ip;
    // The last address in the console's subnet the processor reported itself, that it could
    // keep (not the console's, not the subnet's network or broadcast address).
    QString confirmedIp;
    // The address the last planned move took it from.
    QString movedFrom;
    bool ipChanging = false;
    bool secondIp = false; // never set: no record is made from a second address
    bool reannounce = false;
    bool announced = false;
    // Its last move was never confirmed: it is not moved again until it answers.
    bool moveAbandoned = false;
    int moveSends = 0;             // address commands sent for the move under way
    std::int64_t moveSentMs = 0;   // when the last of them went
    // The planned address is being looked at before the first address command goes there.
    bool checking = false;
    std::int64_t checkAskedMs = 0; // when it was asked
    // When the processor was last heard from at `ip` (a discovery answer from there, a reply,
    // an acknowledgement of what it was sent); -1: not since it was listed there.
    std::int64_t heardMs = -1;
    QString abandonedMove;         // the address of the move it never confirmed
    quint32 machineType = 0;
    quint32 machineId = 0;

    bool isUsb() const;
};

class DeviceList
{
public:
    // One thing for the hub to do, in list order.
    struct Action {
        enum Kind {
            AddressCommand, // broadcast the 0x8100 in `params`
            Announce,       // the processor was heard from and is at `ip`
            Unheard,        // the processor is listed at `ip` (empty: at none), not heard from
            AnnounceEmpty,  // the list is empty
            CheckCandidate  // ask whether a host answers at `ip` before `mac` is moved there
        } kind = Announce;
        QString ip;
        std::array<BYTE, 6> mac{};
        quint32 machineType = 0;
        quint32 machineId = 0;
        Wire::Params params{}; // AddressCommand: the 0x8100 parameter block
    };
    using Actions = QVector<Action>;
    // The netmask of the local interface entry whose address is `ip`, else `fallback`.
    using NetmaskLookup = std::function<QString(const QString &ip, const QString &fallback)>;

    using MoveTiming = AddressTiming;
    // Whether a host answered at `ip` since `sinceMs`, or is known to hold it.
    using HostAt = std::function<bool(const QString &ip, std::int64_t sinceMs)>;

    // As many processors as the console's /24 can address besides the console itself: a MAC
    // beyond them is not listed, so a host that invents MACs cannot grow the list, the
    // plug-ins' records or the checks without bound.
    static constexpr int kMaxProcessors = 253;

    // Confirmed: the answer came from the address a move planned for the processor, which has
    // thus taken it (the next check announces it there).
    enum class Taken { Listed, Updated, Confirmed, Ignored, Refused };

    DeviceList();
    explicit DeviceList(NetmaskLookup lookup, MoveTiming timing = MoveTiming());

    // Empties the list and forgets the addresses found held by other hosts.
    void Clear();
    const QVector<MachineRecord> &records() const { return m_list; }
    const MoveTiming &timing() const { return m_timing; }

    // Byte 0 is 2, 10 or 11: type and id (byte 1) are stored and true returned.
    static bool ParseMachineType(const BYTE *p, quint32 *type, quint32 *id);
    // A record from a discovery answer (0x8080/0x8081 parameter block); false when the type
    // is unknown or the answer carries no address (byte 9 is 0).
    static bool MakeRecord(const BYTE *p, WORD command, const QString &ipText, MachineRecord *out);
    // Four bytes of a dotted text, first octet first; a part that is not a number gives 0.
    static std::array<BYTE, 4> SplitIpv4(const QString &text);
    static QString InterfaceNetmask(const QString &ip, const QString &fallback);

    // A network answer, from the address it names (heard there at `nowMs`): records outside the
    // console's subnet take the console's address, which the next check replaces. An answer
    // that repeats the address a processor is being moved from leaves the move as planned.
    // Refused: a new MAC while the list is full.
    Taken AddOrUpdateMachine(MachineRecord r, const QString &localIp, std::int64_t nowMs);
    // A USB answer: one record per MAC; every USB processor is announced again (a USB answer
    // says nothing of the networked ones). A new MAC while the list is full announces nothing.
    Actions AddUsbMachine(const MachineRecord &r);
    // The network record of `mac`, or null.
    const MachineRecord *Find(const std::array<BYTE, 6> &mac) const;
    // A sign of life from `ip` (of `mac` when the datagram names it): the processor the plug-ins
    // were told is there (or that one) was heard from there.
    void Heard(const QString &ip, const std::array<BYTE, 6> *mac, std::int64_t nowMs);
    // Whether the processor of `r` was heard from at its address within the online time.
    bool HeardLately(const MachineRecord &r, std::int64_t nowMs) const;
    // Sorts, re-addresses the processors that clash (with each other or the console) or sit on
    // the subnet's network or broadcast address, and announces the settled ones. A moved
    // processor is announced again at its new address once it confirms it.
    Actions CheckMachineIps(const QString &localIp, std::int64_t nowMs);
    // The announcement of `mac` where it is listed, if it was not announced yet (the hub tells a
    // processor's conflict only of one the plug-ins know).
    Actions AnnounceNow(const std::array<BYTE, 6> &mac);
    // A processor's 0x8100 answer: announces it once its new address is confirmed.
    Actions AddressAnswer(const BYTE *p, std::int64_t nowMs);
    // The candidate addresses looked at long enough (`hostAt` says what answered there), the
    // address commands due again, and the moves given up.
    Actions RetryMoves(std::int64_t nowMs, const HostAt &hostAt);
    // Milliseconds until RetryMoves has something to do (0: now); -1 when no move is under way.
    std::int64_t NextMoveDueInMs(std::int64_t nowMs) const;
    // `ip` is held by a host that is not the processor listed there (another host's claim, the
    // second address of a processor answered for at two): no processor is moved there until
    // Release, or the next search.
    void Reserve(const QString &ip);
    void Release(const QString &ip);
    bool IsReserved(const QString &ip) const;

private:
    Actions AnnounceMachines(std::int64_t nowMs);
    Action AddressCommandFor(MachineRecord &p, std::int64_t nowMs);
    Action GiveUpMove(MachineRecord &p);
    bool HeldByAnother(const QString &ip, const MachineRecord &self) const;
    // The octets no processor may be moved to: the console's, every listed processor's, the
    // ones moving processors still hold, and the reserved ones.
    std::bitset<256> UsedOctets(const QString &localIp) const;
    // Plans a move of `r` to the first octet from `start` on that `used` leaves free (marking
    // it used), to be looked at before the address command goes; without one, `r` is listed at
    // no address. Returns what to do now.
    Action PlanMove(MachineRecord &r, int start, std::bitset<256> &used, std::int64_t nowMs);

    NetmaskLookup m_netmask;
    MoveTiming m_timing;
    QVector<MachineRecord> m_list;
    QSet<std::uint32_t> m_reserved; // held by hosts that are not listed there
    QString m_localIp;              // the console's address at the last check
};

#endif // COMMLINK_DEVICELIST_H
