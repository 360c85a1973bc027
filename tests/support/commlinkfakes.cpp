/*
 * Test doubles for the CommLink hub. CommLinkLog swaps in a Qt message handler that copies
 * "kav.commlink" messages into one process-wide list under a mutex. FakeUdpLink records every
 * datagram sent, keeps a neighbour table, and queues arriving datagrams until TakeWaiting replays
 * them through sigBroadcastReadData. FakeUsbPort records opens and writes. The free helpers
 * assemble MiddleHandler parts on these fakes and build acknowledgement and short-frame bytes.
 */
#include "commlinkfakes.h"

#include <utility>

#include "frame.h"

namespace kavtest {

namespace {
// One mutex and list for all CommLinkLog objects: two alive at once share the list, and
// constructing the second clears what the first gathered.
std::mutex g_logMutex;
QStringList g_log;
} // namespace

CommLinkLog::CommLinkLog()
{
    {
        std::lock_guard<std::mutex> lock(g_logMutex);
        g_log.clear();
    }
    // The destructor puts back this previous handler, so overlapping logs must end in reverse
    // order of creation.
    m_previous = qInstallMessageHandler(&CommLinkLog::handler);
}

CommLinkLog::~CommLinkLog()
{
    qInstallMessageHandler(m_previous);
}

void CommLinkLog::handler(QtMsgType, const QMessageLogContext &context, const QString &msg)
{
    // Messages without a category, or of any other category, are dropped here and not passed on to
    // the previous handler.
    if (context.category && qstrcmp(context.category, "kav.commlink") == 0) {
        std::lock_guard<std::mutex> lock(g_logMutex);
        g_log << msg;
    }
}

QStringList CommLinkLog::messages() const
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    return g_log;
}

int CommLinkLog::count(const QString &message) const
{
    return messages().count(message);
}

int CommLinkLog::countStarting(const QString &prefix) const
{
    int n = 0;
    for (const QString &m : messages())
        n += m.startsWith(prefix) ? 1 : 0;
    return n;
}

void FakeUdpLink::Arrive(const QByteArray &data, const QString &ip)
{
    // Without an arrival clock every queued datagram is stamped 0.
    m_waiting.append(Waiting{data, ip, m_arrivalClock ? m_arrivalClock() : 0});
}

void FakeUdpLink::SetArrivalClock(std::function<std::int64_t()> clock)
{
    m_arrivalClock = std::move(clock);
}

int FakeUdpLink::TakeWaiting(int max)
{
    int taken = 0;
    while (taken < max && !m_waiting.isEmpty()) {
        const Waiting w = m_waiting.takeFirst();
        ++taken;
        // ArrivedMs reports this datagram's time only while its signal is handled; restoring the
        // outer value lets a slot that calls TakeWaiting again leave the caller's stamp intact (-1
        // outside any emit).
        const std::int64_t outer = std::exchange(m_arrivedMs, w.arrivedMs);
        emit sigBroadcastReadData(w.data, w.ip);
        m_arrivedMs = outer;
    }
    return taken;
}

bool FakeUdpLink::SetLocal(const QString &ip, quint16 port)
{
    // The call is recorded even when an empty ip makes it fail.
    setLocalCalls << QStringLiteral("%1:%2").arg(ip).arg(port);
    if (ip.isEmpty())
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_localIp = ip;
    return true;
}

bool FakeUdpLink::HostHolds(std::uint32_t address) const
{
    // Passing null asks only whether a neighbour entry exists.
    return hostsAt.contains(Ipv4::Format(address)) || NeighbourLink(address, nullptr);
}

bool FakeUdpLink::NeighbourLink(std::uint32_t address, std::array<BYTE, 6> *link) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_links.constFind(address);
    if (it == m_links.constEnd())
        return false;
    if (link)
        *link = *it;
    return true;
}

void FakeUdpLink::SetNeighbour(const QString &ip, const std::array<BYTE, 6> &link)
{
    std::uint32_t address = 0;
    if (!Ipv4::Parse(ip, &address))
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // An all-zero link removes the entry instead of storing it.
    if (link == std::array<BYTE, 6>{})
        m_links.remove(address);
    else
        m_links.insert(address, link);
}

QString FakeUdpLink::GetLocalIp() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_localIp;
}

bool FakeUdpLink::SendDatagram(const BYTE *data, std::size_t length, const Ipv4Endpoint &to)
{
    SentDatagram d;
    d.bytes = QByteArray(reinterpret_cast<const char *>(data), int(length));
    d.to = to;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sent << d;
    }
    // The callback runs after the lock is released, so it may call sent() or sentCount() without
    // deadlocking.
    if (onSend)
        onSend(d);
    // A failing send is still recorded above.
    return !failSends;
}

QVector<SentDatagram> FakeUdpLink::sent() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sent;
}

int FakeUdpLink::sentCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sent.size();
}

void FakeUdpLink::clearSent()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sent.clear();
}

bool FakeUsbPort::Open(WORD vendorId, WORD productId)
{
    opens << qMakePair(vendorId, productId);
    return openResult;
}

bool FakeUsbPort::Write(const BYTE *data, int length)
{
    writes << QByteArray(reinterpret_cast<const char *>(data), length);
    // Writes succeed exactly when opens do, both following openResult.
    return openResult;
}

std::unique_ptr<MiddleHandler> makeFakeHub(FakeUdpLink **udp, FakeUsbPort **usb,
                                           const ManualClock *clock, int resendMs)
{
    return std::make_unique<MiddleHandler>(fakeHubParts(udp, usb, clock, resendMs));
}

MiddleHandler::Parts fakeHubParts(FakeUdpLink **udp, FakeUsbPort **usb, const ManualClock *clock,
                                  int resendMs)
{
    MiddleHandler::Parts parts;
    auto u = std::make_unique<FakeUdpLink>();
    auto b = std::make_unique<FakeUsbPort>();
    if (udp)
        *udp = u.get();
    if (usb)
        *usb = b.get();
    // The raw pointers handed out stay valid only while the parts, or the hub built from them, own
    // the fakes.
    parts.udp = std::move(u);
    parts.usb = std::move(b);
    parts.timing.resendMs = resendMs;
    parts.netmask = [](const QString &, const QString &fallback) { return fallback; };
    if (clock) {
        // With a manual clock nowMs reads the shared counter, so advance() moves the hub's time
        // too.
        parts.timing.nowMs = clock->fn();
        parts.startSender = false;
    }
    return parts;
}

QByteArray ackParamsFor(const QByteArray &frame)
{
    // Any frame size other than short or long yields 32 bytes of 0x55. Otherwise p[0] takes the
    // byte at 38 (short) or 1358 (long), and p[1], p[2] the command word at 4–5 or 8–9.
    QByteArray p(32, '\x55');
    if (frame.size() == int(Frame::kShortLen)) {
        p[0] = frame[38];
        p[1] = frame[4];
        p[2] = frame[5];
    } else if (frame.size() == int(Frame::kLongLen)) {
        p[0] = frame[1358];
        p[1] = frame[8];
        p[2] = frame[9];
    }
    return p;
}

QByteArray shortFrameBytes(WORD command, const QByteArray &params)
{
    QByteArray block(32, '\x55');
    // Only the first 32 parameter bytes are used. For example, 3 bytes fill positions 0–2 and
    // positions 3–31 stay 0x55.
    block.replace(0, qMin(32, params.size()), params.left(32));
    QByteArray f(int(Frame::kShortLen), '\0');
    Frame::BuildShortFrame(reinterpret_cast<BYTE *>(f.data()), command,
                           reinterpret_cast<const BYTE *>(block.constData()));
    return f;
}

} // namespace kavtest
