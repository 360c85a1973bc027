#ifndef COMMLINK_DEVICELIST_H
#define COMMLINK_DEVICELIST_H

// The processors that answered discovery, one record per MAC, and the re-addressing that
// makes each of them reachable from the console's subnet. Pure logic: the hub feeds it the
// answers and carries out what it returns (address commands to broadcast, announcements to
// emit), so no pointer into the list ever leaves it.

#include <QString>
#include <QVector>

#include <array>
#include <functional>

#include "kavtypes.h"
#include "wirebytes.h"

struct MachineRecord {
    std::array<BYTE, 6> macAddr{};
    QString ip;
    bool ipChanging = false;
    bool secondIp = false; // never set: no record is made from a second address
    bool reannounce = false;
    bool announced = false;
    quint32 machineType = 0;
    quint32 machineId = 0;

    bool isUsb() const;
};

class DeviceList
{
public:
    // One thing for the hub to do, in list order.
    struct Action {
        enum Kind { AddressCommand, Announce, AnnounceEmpty } kind = Announce;
        QString ip;
        std::array<BYTE, 6> mac{};
        quint32 machineType = 0;
        quint32 machineId = 0;
        Wire::Params params{}; // AddressCommand: the 0x8100 parameter block
    };
    using Actions = QVector<Action>;
    // The netmask of the local interface entry whose address is `ip`, else `fallback`.
    using NetmaskLookup = std::function<QString(const QString &ip, const QString &fallback)>;

    DeviceList();
    explicit DeviceList(NetmaskLookup lookup);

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
    // which the next check replaces.
    void AddOrUpdateMachine(MachineRecord r, const QString &localIp);
    // A USB answer: one record per MAC; every listed processor is announced again.
    Actions AddUsbMachine(const MachineRecord &r);
    // Sorts, re-addresses the processors that clash (with each other or the console) or sit on
    // the subnet's network or broadcast address, and announces the settled ones. A moved
    // processor is announced again at its new address once it confirms it.
    Actions CheckMachineIps(const QString &localIp);
    // A processor's 0x8100 answer: announces it once its new address is confirmed.
    Actions AddressAnswer(const BYTE *p);

private:
    Actions AnnounceMachines();
    int NextFreeOctet(int start, int self, int consoleOctet) const;

    NetmaskLookup m_netmask;
    QVector<MachineRecord> m_list;
};

#endif // COMMLINK_DEVICELIST_H
