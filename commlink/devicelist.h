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

#include <QString>
#include <QVector>

#include <array>
#include <cstdint>
#include <functional>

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
    QString abandonedMove;         // the address of the move it never confirmed
    quint32 machineType = 0;
    quint32 machineId = 0;

    bool isUsb() const;
};

struct DeviceMoveTiming {
    int retryMs = 3000; // an unconfirmed address command goes again after this long
    int maxSends = 3;   // address commands per move; a period after the last, it is given up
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
            AnnounceEmpty   // the list is empty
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

    using MoveTiming = DeviceMoveTiming;

    // As many processors as the console's /24 can address besides the console itself: a MAC
    // beyond them is not listed, so a host that invents MACs cannot grow the list, the
    // plug-ins' records or the checks without bound.
    static constexpr int kMaxProcessors = 253;

    enum class Taken { Listed, Updated, Ignored, Refused };

    DeviceList();
    explicit DeviceList(NetmaskLookup lookup, MoveTiming timing = MoveTiming());

    void Clear();
    const QVector<MachineRecord> &records() const { return m_list; }

    // Byte 0 is 2, 10 or 11: type and id (byte 1) are stored and true returned.
    static bool ParseMachineType(const BYTE *p, quint32 *type, quint32 *id);
    // A record from a discovery answer (0x8080/0x8081 parameter block); false when the type
    // is unknown or the answer carries no address (byte 9 is 0).
    static bool MakeRecord(const BYTE *p, WORD command, const QString &ipText, MachineRecord *out);
    // Four bytes of a dotted text, first octet first; a part that is not a number gives 0.
    static std::array<BYTE, 4> SplitIpv4(const QString &text);
    static QString InterfaceNetmask(const QString &ip, const QString &fallback);

    // A network answer: records outside the console's subnet take the console's address,
    // which the next check replaces. An answer that repeats the address a processor is being
    // moved from leaves the move as planned.
    // Refused: a new MAC while the list is full.
    Taken AddOrUpdateMachine(MachineRecord r, const QString &localIp);
    // A USB answer: one record per MAC; every listed processor is announced again. A new MAC
    // while the list is full announces nothing.
    Actions AddUsbMachine(const MachineRecord &r);
    // The network record of `mac`, or null.
    const MachineRecord *Find(const std::array<BYTE, 6> &mac) const;
    // Sorts, re-addresses the processors that clash (with each other or the console) or sit on
    // the subnet's network or broadcast address, and announces the settled ones. A moved
    // processor is announced again at its new address once it confirms it.
    Actions CheckMachineIps(const QString &localIp, std::int64_t nowMs);
    // A processor's 0x8100 answer: announces it once its new address is confirmed.
    Actions AddressAnswer(const BYTE *p);
    // The address commands due again, and the moves given up.
    Actions RetryMoves(std::int64_t nowMs);
    // Milliseconds until RetryMoves has something to do (0: now); -1 when no move is under way.
    std::int64_t NextMoveDueInMs(std::int64_t nowMs) const;

private:
    Actions AnnounceMachines(std::int64_t nowMs);
    Action AddressCommandFor(MachineRecord &p, std::int64_t nowMs);
    Action GiveUpMove(MachineRecord &p);
    bool HeldByAnother(const QString &ip, const MachineRecord &self) const;

    NetmaskLookup m_netmask;
    MoveTiming m_timing;
    QVector<MachineRecord> m_list;
};

#endif // COMMLINK_DEVICELIST_H
