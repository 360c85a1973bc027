#ifndef COMMLINK_COREUDP_H
#define COMMLINK_COREUDP_H

// The console's UDP socket on standalone asio. Bound to one local IPv4 address with
// broadcasting enabled; each datagram carries its own destination, so the sender thread and
// the main thread never share one. Receiving runs asynchronously on the socket's own
// io_context thread, which stops at once on every re-bind.
//
// On Linux a socket bound to a unicast address hears no broadcast, so beside it the link
// listens on the broadcast addresses of the bound network, its subnet's and 255.255.255.255,
// keeping what arrives on the bound address's interface. Bound to those addresses rather than
// to 0.0.0.0, they never take a datagram sent to another address of the computer (from a
// program that listens there beside the console); they share them with such programs
// (SO_REUSEADDR). The link's own broadcasts are not heard back. When they cannot be had the
// link still works on its unicast address, and says so once.
//
// The receive thread hands datagrams to the main thread through a bounded backlog
// (receivebacklog.h): sigBroadcastReadData is emitted in the main thread, a few datagrams a
// turn.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "receivebacklog.h"
#include "transport.h"

namespace asio {
class io_context;
}

class CoreBroadcastUdp : public UdpLink
{
    Q_OBJECT
public:
    static constexpr std::size_t kReceiveBuffer = 8192;

    explicit CoreBroadcastUdp(QObject *parent = nullptr);
    ~CoreBroadcastUdp() override;

    virtual bool SetRemoteIp(const QString &ip);
    virtual QString GetRemoteIp() const;
    virtual bool SetRemotePort(quint16 port);
    virtual quint16 GetRemotePort() const;
    // Points Send() at (ip, port); only numeric IPv4 texts are accepted (no name lookups).
    virtual bool SetRemote(const QString &ip, quint16 port);
    QString GetLocalIp() const override;
    bool HostHolds(std::uint32_t address) const override;
    bool NeighbourLink(std::uint32_t address, std::array<BYTE, 6> *link) const override;
    bool HasNeighbourTable() const override;
    // Sends to the destination of the last SetRemote (after a bind: the broadcast address).
    virtual bool Send(const QByteArray &datagram);

    void SetArrivalClock(std::function<std::int64_t()> clock) override;
    std::int64_t ArrivedMs() const override { return m_backlog.DeliveringArrivedMs(); }
    int TakeWaiting(int max) override { return m_backlog.TakeWaiting(max); }

    bool SendDatagram(const BYTE *data, std::size_t length, const Ipv4Endpoint &to) override;
    bool SetLocal(const QString &ip, quint16 port) override;
    bool Start();
    void Stop() override;

    // Datagrams the receive backlog dropped since the link was made.
    std::uint64_t DroppedDatagrams() const { return m_backlog.Dropped(); }

private:
    struct Receiver;
    struct Listener;
    bool SendLocked(const BYTE *data, std::size_t length, const Ipv4Endpoint &to);
    // Opens the sockets on the bound network's broadcast addresses (Linux only).
    void ListenForBroadcasts(Receiver *r, std::uint32_t local, quint16 port);
    // Logs why broadcasts cannot be heard, once for each reason in a row.
    void LogDeaf(const QString &why);

    mutable std::mutex m_mutex; // the socket, the addresses and the destination
    std::unique_ptr<Receiver> m_rx;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    QString m_remoteIp;
    quint16 m_remotePort = 0;
    QString m_localIp;
    quint16 m_localPort = 0;
    Ipv4Endpoint m_destination;
    bool m_hasDestination = false;
    QString m_deafLogged; // main thread
    ReceiveBacklog m_backlog;
};

// The hub's second UDP endpoint: the same shape without a way to open it, so it never sends
// and never receives.
class CoreNetWorkUDP : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool Send(const QByteArray &datagram);
    virtual bool SetRemoteIp(const QString &ip);
    virtual QString GetRemoteIp() const { return m_remoteIp; }
    virtual bool SetRemotePort(quint16 port);
    virtual quint16 GetRemotePort() const { return m_remotePort; }
    virtual bool SetRemote(const QString &ip, quint16 port);

signals:
    void sigReadData(QByteArray data, QString ip);

private:
    QString m_remoteIp;
    quint16 m_remotePort = 0;
};

#endif // COMMLINK_COREUDP_H
