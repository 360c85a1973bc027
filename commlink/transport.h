#ifndef COMMLINK_TRANSPORT_H
#define COMMLINK_TRANSPORT_H

// The seams between the hub and the wire. The sender thread knows only FrameSink; the hub
// owns one UdpLink (the broadcast socket) and one UsbPortInterface. Tests put fakes behind
// them, production puts CoreBroadcastUdp and the USB port.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "ipv4.h"
#include "kavtypes.h"

// Sends one datagram to one endpoint. Called from the sender thread and the main thread at
// once, so an implementation must be safe for concurrent calls. A failed send returns false;
// the caller decides whether it matters.
class FrameSink
{
public:
    virtual ~FrameSink() = default;
    virtual bool SendDatagram(const BYTE *data, std::size_t length, const Ipv4Endpoint &to) = 0;
    // Whether the computer's neighbour table holds a resolved entry for `address`, and the link
    // address it names: where a datagram sent there goes now. Called from the sender thread
    // and the main thread at once; it must never send anything. Without a table to read (a link
    // that is no network, a system without one) false: where a datagram goes is unknown.
    virtual bool NeighbourLink(std::uint32_t address, std::array<BYTE, 6> *link) const
    {
        Q_UNUSED(address)
        Q_UNUSED(link)
        return false;
    }
    // Whether the computer has a neighbour table to read at all. Without one, where a datagram
    // goes cannot be looked at, and nothing is held for it.
    virtual bool HasNeighbourTable() const { return false; }
};

// The console's UDP socket: bound to one local address, sends to any endpoint, hands every
// received datagram it keeps over with the sender's address text.
class UdpLink : public QObject, public FrameSink
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Re-binds to (ip, port); an empty ip changes nothing and returns false.
    virtual bool SetLocal(const QString &ip, quint16 port) = 0;
    virtual QString GetLocalIp() const = 0;
    // Stops every thread of the link and closes it.
    virtual void Stop() = 0;
    // Whether a host on the link's network is known to hold `address` (the computer's table
    // of neighbours, filled when something was sent there), whether it answers the processors'
    // protocol or not. Called in the main thread, a moment after a datagram went there.
    virtual bool HostHolds(std::uint32_t address) const = 0;
    // The clock a datagram's arrival is read on, in the thread that receives it.
    virtual void SetArrivalClock(std::function<std::int64_t()> clock) { Q_UNUSED(clock) }
    // While sigBroadcastReadData is emitted: when that datagram arrived, on that clock (-1:
    // not known, taken in as it came).
    virtual std::int64_t ArrivedMs() const { return -1; }
    // Emits at once, in order, up to `max` datagrams that arrived and wait to be taken in: a
    // decision about to be taken reads them first. How many it did.
    virtual int TakeWaiting(int max)
    {
        Q_UNUSED(max)
        return 0;
    }

signals:
    // One received datagram and its sender's address. CoreBroadcastUdp emits it in the thread
    // it lives in (the main thread), from its receive backlog; connect automatic.
    void sigBroadcastReadData(QByteArray data, QString ip);
};

// A USB processor port: opened by vendor and product id, writes one frame per call, and
// hands over each received chunk.
class UsbPortInterface : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool Open(WORD vendorId, WORD productId) = 0;
    // Writes `length` bytes of `data` (a 39-byte frame) to the device; false when it failed.
    virtual bool Write(const BYTE *data, int length) = 0;
    // Stops every thread of the port and closes it.
    virtual void Close() = 0;

signals:
    void sigUsbReadData(QByteArray data);
};

#endif // COMMLINK_TRANSPORT_H
