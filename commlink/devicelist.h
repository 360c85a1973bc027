#ifndef COMMLINK_DEVICELIST_H
#define COMMLINK_DEVICELIST_H

// The processors that answered discovery, one record per MAC, in the order the address check
// keeps them, and the bytes of the discovery and address blocks. The list holds; who is at which
// address and where a processor moves is decided by the address rule (addressholders.h), which
// owns the list.
//
// The list holds at most what the console's /24 can address besides the console itself. When it
// is full, a processor that answered the console (a discovery answer) takes the place of the
// record listed longest that never answered it (one that only announced itself: no discovery
// answer, no address taken, no acknowledgement or reply); one that only announces itself is
// not listed. So a host that invents MACs fills the list, but keeps no room from a processor
// that answers, and what the plug-ins are told stays bounded by what answers.

#include <QString>
#include <QVector>

#include <array>
#include <cstdint>
#include <functional>

#include "kavtypes.h"
#include "wirebytes.h"

// A processor's move to a new address: one value, in one of five states.
struct Move {
    enum class State {
        None,
        Checking, // `to` was asked whether a host answers there; looked at `candidateMs` later
        Commanded, // the address command for `to` went `sends` times, the last at `atMs`
        // It confirmed `to`, from `to`: asked there `sends` times, the last at `atMs`. Done once
        // a datagram comes from `to`; until then it is where it was.
        Confirmed,
        GivenUp // never heard at `to`, or no free address among the candidates: it stays put
    };
    State state = State::None;
    std::uint32_t from = 0; // where it was when the move was planned: it is there until it confirms
    std::uint32_t to = 0; // the candidate, the address commanded, the address never confirmed
    int candidates = 0; // candidates looked at for this move
    int sends = 0;
    std::int64_t atMs = 0;
    bool noFreeAddress = false; // given up for want of a free address
    // Looked for again after no free address was found: an entry in the neighbour table is
    // taken for a host at a candidate only once the system has checked it (`waitMs` after the
    // candidate was asked, rather than `candidateMs`).
    bool retry = false;
    int waitMs = 0;
    // Confirmed, and then answered a question at `from`: a host that stays there. A datagram from
    // `to` (anyone's) ends the move, but does not make it leave `from`.
    bool answeredAtFrom = false;

    bool Moving() const
    {
        return state == State::Checking || state == State::Commanded
            || state == State::Confirmed;
    }
    // Back to none, field by field (a whole-struct store into a list element trips GCC's
    // stringop-overflow check at -O3).
    void Clear()
    {
        state = State::None;
        from = to = 0;
        candidates = sends = waitMs = 0;
        atMs = 0;
        noFreeAddress = answeredAtFrom = retry = false;
    }
};

struct MachineRecord {
    std::array<BYTE, 6> macAddr{};
    // Where the processor is listed: the address the plug-ins were told it is at, or, before they
    // were told, the address it named (the console's own when it named another subnet). Empty:
    // listed at no address. "USB" over USB.
    QString ip;
    bool reannounce = false;
    // SigMachineIPEvent was emitted for the record: heard at `ip`, or, with `unheard`, listed
    // there (or at no address) not heard from.
    bool announced = false;
    bool unheard = false;
    // It answered the console (a discovery answer, a confirmed address, an acknowledgement or a
    // reply): no invention of a host that only announces MACs.
    bool answered = false;
    // The address check has looked at it since it was listed (one found between two checks is
    // announced by the next).
    bool checked = false;
    // The addresses it is known at now: where it was last heard and not found gone since; two
    // while two hosts answer for its MAC. 0: none.
    std::uint32_t at = 0;
    std::uint32_t alsoAt = 0;
    // When it was last heard at the address it is known at; -1: not since it was listed.
    std::int64_t heardMs = -1;
    Move move;
    // The link address its answer to a request sent to its address alone came from (the one the
    // computer's neighbour entry named for that request): where its frames may go. All zero:
    // none learned yet.
    std::array<BYTE, 6> link{};
    // A frame of it did not leave since: the entry named none or another link. Its frames wait
    // until it answers a request alone there again.
    bool linkHeld = false;
    // The order it was listed in (the list is kept sorted by address).
    std::uint64_t listedSeq = 0;
    quint32 machineType = 0;
    quint32 machineId = 0;

    bool isUsb() const;
    bool told() const { return announced; }
    bool heardAt(const QString &where) const { return announced && !unheard && ip == where; }
};

class DeviceList
{
public:
    // The netmask of the local interface entry whose address is `ip`, else `fallback`.
    using NetmaskLookup = std::function<QString(const QString &ip, const QString &fallback)>;

    // As many processors as the console's /24 can address besides the console itself: a MAC
    // beyond them is not listed, so a host that invents MACs cannot grow the list, the
    // plug-ins' records or the checks without bound.
    static constexpr int kMaxProcessors = 253;

    explicit DeviceList(NetmaskLookup lookup = &DeviceList::InterfaceNetmask);

    void Clear();
    const QVector<MachineRecord> &records() const { return m_list; }
    QVector<MachineRecord> &records() { return m_list; }

    // Byte 0 is 2, 10 or 11: type and id (byte 1) are stored and true returned.
    static bool ParseMachineType(const BYTE *p, quint32 *type, quint32 *id);
    // A record from a discovery answer (0x8080/0x8081 parameter block); false when the type
    // is unknown or the answer carries no address (byte 9 is 0).
    static bool MakeRecord(const BYTE *p, WORD command, const QString &ipText, MachineRecord *out);
    // Four bytes of a dotted text, first octet first; a part that is not a number gives 0.
    static std::array<BYTE, 4> SplitIpv4(const QString &text);
    static QString InterfaceNetmask(const QString &ip, const QString &fallback);

    // The network record of `mac`, or null.
    MachineRecord *Find(const std::array<BYTE, 6> &mac);
    const MachineRecord *Find(const std::array<BYTE, 6> &mac) const;
    // The network record of `r`'s MAC, its type and id updated; else `r` listed as new (`*added`).
    // When the list is full and `r` answered the console, the record listed longest that never
    // answered gives way (`*evicted` names its MAC); null when none does: the new MAC is refused.
    MachineRecord *Take(const MachineRecord &r, bool answered, bool *added,
                        std::array<BYTE, 6> *evicted, bool *didEvict);
    // A USB answer: one record per MAC (a new MAC while the list is full is not listed). Returns
    // whether it is listed.
    bool AddUsbMachine(const MachineRecord &r);
    // Sorts by address, as numbers (.50 before .100), so the processors are told, and take the
    // device list's rows, in that order: those at no address first, those on USB last, equal
    // addresses in the order they were listed.
    void Sort();
    // The 0x8100 parameter block moving `mac` to `to`.
    Wire::Params AddressCommand(const std::array<BYTE, 6> &mac, std::uint32_t to) const;

private:
    NetmaskLookup m_netmask;
    QVector<MachineRecord> m_list;
    std::uint64_t m_listed = 0;
};

#endif // COMMLINK_DEVICELIST_H
