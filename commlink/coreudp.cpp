#include "coreudp.h"

#include <asio.hpp>

#include "commlinklog.h"
#include "frame.h"

namespace {

void logError(const std::string &what)
{
    qCDebug(lcCommLink).noquote() << QStringLiteral("Exception: ") + QString::fromStdString(what);
}

} // namespace

// The io_context, the socket and the receive buffer of one binding; made by Start and
// dropped whole by Stop, so a late handler never sees a newer socket.
struct CoreBroadcastUdp::Receiver {
    asio::io_context io;
    asio::ip::udp::socket socket{io};
    std::array<char, kReceiveBuffer> buffer{};
    asio::ip::udp::endpoint from;
    std::unique_ptr<asio::steady_timer> retry;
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
    // Receiving re-arms itself from its own handler; an error other than the cancellation of
    // a re-bind is logged and receiving goes on after a short pause (the console stays able
    // to hear its processors).
    auto arm = std::make_shared<std::function<void()>>();
    *arm = [this, r, arm] {
        r->socket.async_receive_from(
            asio::buffer(r->buffer), r->from, [this, r, arm](const std::error_code &err, std::size_t n) {
                if (!m_running || err == asio::error::operation_aborted)
                    return;
                if (err && err != asio::error::message_size) {
                    logError(err.message());
                    r->retry = std::make_unique<asio::steady_timer>(r->io, std::chrono::milliseconds(10));
                    r->retry->async_wait([arm](const std::error_code &e) {
                        if (!e)
                            (*arm)();
                    });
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
        (*arm)(); // armed before the thread runs, so later sends never race its set-up
    }
    m_thread = std::thread([r, arm] {
        r->io.run();
        *arm = nullptr; // break the handler's reference to itself
    });
    return true;
}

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
