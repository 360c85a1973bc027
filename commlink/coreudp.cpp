#include "coreudp.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QStringList>

#include <asio.hpp>

#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#if defined(__linux__)
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include "commlinklog.h"
#include "frame.h"
#include "neighbours.h"

namespace {

void logError(const std::string &what)
{
    qCDebug(lcCommLink).noquote() << QStringLiteral("Exception: ") + QString::fromStdString(what);
}

// After a receive error other than a re-bind's cancellation: receiving goes on after a short
// pause, so the console stays able to hear its processors.
void retryAfterError(asio::io_context &io, std::unique_ptr<asio::steady_timer> &timer, std::function<void()> again)
{
    timer = std::make_unique<asio::steady_timer>(io, std::chrono::milliseconds(10));
    timer->async_wait([again = std::move(again)](const std::error_code &e) {
        if (!e)
            again();
    });
}

} // namespace

// A socket on one broadcast address of the bound network, with its own buffer: the reactor
// may fill one socket's buffer before another socket's handler has read its own.
struct CoreBroadcastUdp::Listener {
    explicit Listener(asio::io_context &io) : socket(io) {}
    asio::ip::udp::socket socket;
    std::array<char, kReceiveBuffer> buffer{};
    std::unique_ptr<asio::steady_timer> retry;
    std::function<void()> arm;
};

// The io_context, the sockets and the receive buffers of one binding; made by Start and
// dropped whole by Stop, so a late handler never sees a newer socket.
struct CoreBroadcastUdp::Receiver {
    asio::io_context io;
    asio::ip::udp::socket socket{io};
    std::array<char, kReceiveBuffer> buffer{};
    asio::ip::udp::endpoint from;
    std::unique_ptr<asio::steady_timer> retry;
    std::vector<std::unique_ptr<Listener>> listeners;
    int interfaceIndex = 0;  // of the interface that holds the bound address
    Ipv4Endpoint own;        // the bound address: what comes from there is the link's own
};

CoreBroadcastUdp::CoreBroadcastUdp(QObject *parent)
    : UdpLink(parent),
      m_backlog(QStringLiteral("UDP"),
                [this](const QByteArray &data, std::uint32_t source) {
                    emit sigBroadcastReadData(data, Ipv4::Format(source));
                },
                this)
{
    SetRemote(QStringLiteral("255.255.255.255"), Frame::kDevicePort);
}

CoreBroadcastUdp::~CoreBroadcastUdp()
{
    Stop();
}

void CoreBroadcastUdp::SetArrivalClock(std::function<std::int64_t()> clock)
{
    m_backlog.SetArrivalClock(std::move(clock));
}

bool CoreBroadcastUdp::SetRemoteIp(const QString &ip)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_remoteIp = ip;
    return true;
}

QString CoreBroadcastUdp::GetRemoteIp() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_remoteIp;
}

bool CoreBroadcastUdp::SetRemotePort(quint16 port)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_remotePort = port;
    return true;
}

quint16 CoreBroadcastUdp::GetRemotePort() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_remotePort;
}

bool CoreBroadcastUdp::SetRemote(const QString &ip, quint16 port)
{
    if (!SetRemoteIp(ip) || !SetRemotePort(port))
        return false;
    std::uint32_t address = 0;
    if (!Ipv4::Parse(ip, &address)) {
        logError("remote address \"" + ip.toStdString() + "\" is not a numeric IPv4 address");
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_destination = Ipv4Endpoint{address, port};
    m_hasDestination = true;
    return true;
}

bool CoreBroadcastUdp::HostHolds(std::uint32_t address) const
{
    return Neighbours::Holds(address);
}

bool CoreBroadcastUdp::HasNeighbourTable() const
{
    return Neighbours::Readable();
}

bool CoreBroadcastUdp::NeighbourLink(std::uint32_t address, std::array<BYTE, 6> *link) const
{
    return Neighbours::LinkOf(address, link);
}

QString CoreBroadcastUdp::GetLocalIp() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_localIp;
}

bool CoreBroadcastUdp::SendLocked(const BYTE *data, std::size_t length, const Ipv4Endpoint &to)
{
    if (!m_rx)
        return false;
    const asio::ip::udp::endpoint dest(asio::ip::address_v4(to.address), to.port);
    std::error_code ec;
    m_rx->socket.send_to(asio::buffer(data, length), dest, 0, ec);
    if (ec) {
        logError(ec.message());
        return false;
    }
    return true;
}

bool CoreBroadcastUdp::SendDatagram(const BYTE *data, std::size_t length, const Ipv4Endpoint &to)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return SendLocked(data, length, to);
}

bool CoreBroadcastUdp::Send(const QByteArray &datagram)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_hasDestination)
        return false;
    return SendLocked(reinterpret_cast<const BYTE *>(datagram.constData()), std::size_t(datagram.size()),
                      m_destination);
}

bool CoreBroadcastUdp::SetLocal(const QString &ip, quint16 port)
{
    if (ip.isEmpty())
        return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_localIp = ip;
        m_localPort = port;
    }
    Stop();
    return Start();
}

bool CoreBroadcastUdp::Start()
{
    if (m_running)
        return false;
    std::uint32_t local = 0;
    QString localIp;
    quint16 localPort = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        localIp = m_localIp;
        localPort = m_localPort;
    }
    if (!Ipv4::Parse(localIp, &local)) {
        logError("local address \"" + localIp.toStdString() + "\" is not a numeric IPv4 address");
        return false;
    }
    auto rx = std::make_unique<Receiver>();
    std::error_code ec;
    rx->socket.open(asio::ip::udp::v4(), ec);
    if (!ec)
        rx->socket.bind(asio::ip::udp::endpoint(asio::ip::address_v4(local), localPort), ec);
    if (!ec)
        rx->socket.set_option(asio::socket_base::broadcast(true), ec);
    if (ec) {
        logError(ec.message());
        return false;
    }

    Receiver *r = rx.get();
    r->own = Ipv4Endpoint{local, localPort};
    ListenForBroadcasts(r, local, localPort);
    // Receiving re-arms itself from its own handler; an error other than the cancellation of
    // a re-bind is logged and receiving goes on after a short pause.
    auto arm = std::make_shared<std::function<void()>>();
    *arm = [this, r, arm] {
        r->socket.async_receive_from(
            asio::buffer(r->buffer), r->from, [this, r, arm](const std::error_code &err, std::size_t n) {
                if (!m_running || err == asio::error::operation_aborted)
                    return;
                if (err && err != asio::error::message_size) {
                    logError(err.message());
                    retryAfterError(r->io, r->retry, [arm] { (*arm)(); });
                    return;
                }
                m_backlog.Offer(QByteArray(r->buffer.data(), int(n)), r->from.address().to_v4().to_uint());
                (*arm)();
            });
    };
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_destination = Ipv4Endpoint{Ipv4::kBroadcast, m_remotePort};
        m_hasDestination = true;
        m_rx = std::move(rx);
        m_running = true;
        // Armed before the thread runs, so later sends never race its set-up.
        (*arm)();
        for (const auto &l : r->listeners)
            l->arm();
    }
    m_thread = std::thread([r, arm] {
        r->io.run();
        *arm = nullptr; // break the handler's reference to itself
    });
    return true;
}

void CoreBroadcastUdp::LogDeaf(const QString &why)
{
    if (why == m_deafLogged)
        return;
    m_deafLogged = why;
    qCWarning(lcCommLink).noquote() << why;
}

#if defined(__linux__)

namespace {

// The index of the interface that holds `local` and the length of its network prefix there:
// the interface that has the address itself, else the first whose network takes it in (an
// address of a network routed to loopback). False when there is none.
bool interfaceHolding(std::uint32_t local, int *index, int *prefix)
{
    const QHostAddress wanted(local);
    const auto interfaces = QNetworkInterface::allInterfaces();
    bool inNetwork = false;
    for (const QNetworkInterface &iface : interfaces) {
        const auto entries = iface.addressEntries();
        for (const QNetworkAddressEntry &e : entries) {
            if (e.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            if (e.ip() == wanted) {
                *index = iface.index();
                *prefix = e.prefixLength();
                return true;
            }
            if (!inNetwork && e.prefixLength() >= 0 && wanted.isInSubnet(e.ip(), e.prefixLength())) {
                inNetwork = true;
                *index = iface.index();
                *prefix = e.prefixLength();
            }
        }
    }
    return inNetwork;
}

} // namespace

void CoreBroadcastUdp::ListenForBroadcasts(Receiver *r, std::uint32_t local, quint16 port)
{
    if (local == 0)
        return; // bound to every address: the socket itself hears broadcasts
    int prefix = -1;
    if (!interfaceHolding(local, &r->interfaceIndex, &prefix)) {
        LogDeaf(QStringLiteral("Broadcasts cannot be heard: no interface holds %1").arg(Ipv4::Format(local)));
        return;
    }
    std::vector<std::uint32_t> addresses{Ipv4::kBroadcast};
    // A network of 31 or 32 bits has no broadcast address of its own.
    if (prefix >= 0 && prefix < 31) {
        const std::uint32_t subnet = local | (0xFFFFFFFFu >> prefix);
        if (subnet != Ipv4::kBroadcast)
            addresses.push_back(subnet);
    }
    QStringList deaf;
    for (const std::uint32_t address : addresses) {
        auto l = std::make_unique<Listener>(r->io);
        std::error_code ec;
        l->socket.open(asio::ip::udp::v4(), ec);
        if (!ec)
            l->socket.set_option(asio::socket_base::reuse_address(true), ec);
        if (!ec) {
            // The interface each datagram came in on, to keep only the bound network's.
            const int on = 1;
            if (::setsockopt(l->socket.native_handle(), IPPROTO_IP, IP_PKTINFO, &on, sizeof on) != 0)
                ec = std::error_code(errno, std::system_category());
        }
        if (!ec)
            l->socket.bind(asio::ip::udp::endpoint(asio::ip::address_v4(address), port), ec);
        if (ec) {
            deaf << QStringLiteral("%1:%2 (%3)").arg(Ipv4::Format(address)).arg(port).arg(QString::fromStdString(ec.message()));
            continue;
        }
        Listener *raw = l.get();
        raw->arm = [this, r, raw] {
            raw->socket.async_wait(asio::socket_base::wait_read, [this, r, raw](const std::error_code &err) {
                if (!m_running || err == asio::error::operation_aborted)
                    return;
                if (err) {
                    logError(err.message());
                    retryAfterError(r->io, raw->retry, [raw] { raw->arm(); });
                    return;
                }
                sockaddr_in from;
                std::memset(&from, 0, sizeof from);
                iovec data{raw->buffer.data(), raw->buffer.size()};
                alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))];
                msghdr message;
                std::memset(&message, 0, sizeof message);
                message.msg_name = &from;
                message.msg_namelen = sizeof from;
                message.msg_iov = &data;
                message.msg_iovlen = 1;
                message.msg_control = control;
                message.msg_controllen = sizeof control;
                // A longer datagram is cut to the buffer, as on the bound socket.
                const ssize_t n = ::recvmsg(raw->socket.native_handle(), &message, MSG_DONTWAIT);
                if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                    raw->arm();
                    return;
                }
                if (n < 0) {
                    logError(std::strerror(errno));
                    retryAfterError(r->io, raw->retry, [raw] { raw->arm(); });
                    return;
                }
                int arrivedOn = -1;
                for (cmsghdr *h = CMSG_FIRSTHDR(&message); h; h = CMSG_NXTHDR(&message, h)) {
                    if (h->cmsg_level == IPPROTO_IP && h->cmsg_type == IP_PKTINFO) {
                        in_pktinfo info;
                        std::memcpy(&info, CMSG_DATA(h), sizeof info);
                        arrivedOn = info.ipi_ifindex;
                    }
                }
                const Ipv4Endpoint sender{ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)};
                // Another network's broadcast, or the link's own heard back: not for the console.
                if (arrivedOn == r->interfaceIndex && sender != r->own)
                    m_backlog.Offer(QByteArray(raw->buffer.data(), int(n)), sender.address);
                raw->arm();
            });
        };
        r->listeners.push_back(std::move(l));
    }
    if (deaf.isEmpty())
        m_deafLogged.clear();
    else
        LogDeaf(QStringLiteral("Broadcasts to %1 cannot be heard; the console hears what is sent to %2")
                    .arg(deaf.join(QLatin1String(", ")), Ipv4::Format(local)));
}

#else

// Elsewhere a socket bound to a unicast address hears the broadcasts of its network itself.
void CoreBroadcastUdp::ListenForBroadcasts(Receiver *, std::uint32_t, quint16) {}

#endif

void CoreBroadcastUdp::Stop()
{
    m_running = false;
    Receiver *r = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        r = m_rx.get();
    }
    if (r)
        r->io.stop();
    if (m_thread.joinable())
        m_thread.join();
    std::unique_ptr<Receiver> old;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        old = std::move(m_rx);
    }
    if (old) {
        std::error_code ec;
        old->socket.close(ec);
        if (ec)
            logError(ec.message());
    }
}

bool CoreNetWorkUDP::Send(const QByteArray &)
{
    return false;
}

bool CoreNetWorkUDP::SetRemoteIp(const QString &ip)
{
    m_remoteIp = ip;
    return true;
}

bool CoreNetWorkUDP::SetRemotePort(quint16 port)
{
    m_remotePort = port;
    return true;
}

bool CoreNetWorkUDP::SetRemote(const QString &ip, quint16 port)
{
    return SetRemoteIp(ip) && SetRemotePort(port) && Ipv4::Parse(ip, nullptr);
}
