// A processor for tests and demonstrations: speaks the console's wire protocol over UDP in a
// network namespace of its own (see ../netns2.sh). It answers discovery, acknowledges every
// frame addressed to it, takes a new address from 0x8100, answers the inquiry and other
// requests from its model table (a model may keep a configuration that the requests change),
// and can be told to misbehave. Run with --help for options.
//
// With --count N it stands for a rack of N processors of one model: each has its own MAC and
// address (added to the interface given by --apply-address) and answers from that address,
// all through one socket that hears the broadcasts and picks the processor a unicast frame is
// for by its destination address. --clash starts them all on one address, as a rack of new
// processors fresh from the factory would be, until 0x8100 moves each to its own. --with
// MODEL adds one processor of another model to the rack, so that processors of two families
// share the wire.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QProcess>
#include <QSet>
#include <QTimer>
#include <QUdpSocket>
#include <QVector>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include <arpa/inet.h>
#include <linux/if_ether.h>
#include <linux/if_packet.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "burst.h"
#include "fakewire.h"
#include "models.h"
#include "netguard.h"

namespace {

constexpr std::uint16_t kAck = 0x0400;
constexpr std::uint16_t kInquire = 0x8082;
constexpr std::uint16_t kDiscover = 0x8080;
constexpr std::uint16_t kAnnounce = 0x8081;
constexpr std::uint16_t kSetAddress = 0x8100;
constexpr std::uint16_t kHeartBeat = 0x8200;
// The rhythm of a console's heart-beats.
constexpr int kHeartBeatMs = 3000;
// How often a burst's last datagram is sent again after it.
constexpr int kBurstEndRepeats = 3;

qint64 monotonicUs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

bool parseMac(const QString &text, QByteArray *mac)
{
    const QByteArray bytes = QByteArray::fromHex(text.toLatin1().replace(':', ""));
    if (bytes.size() != 6)
        return false;
    *mac = bytes;
    return true;
}

QByteArray ipBytes(const QHostAddress &a)
{
    const quint32 v = a.toIPv4Address();
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (24 - 8 * i)) & 0xFF);
    return b;
}

QHostAddress ipFromBytes(const QByteArray &b, int at)
{
    quint32 v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | quint8(b[at + i]);
    return QHostAddress(v);
}

// Adds or removes one host address (/32) on an interface of this namespace, as `ip addr add|del`
// would, without starting a program for it: a rack moves sixteen processors in a row.
bool changeHostAddress(bool add, const QHostAddress &a, const QString &interfaceName)
{
    const unsigned index = if_nametoindex(interfaceName.toLocal8Bit().constData());
    if (index == 0)
        return false;
    struct {
        nlmsghdr header;
        ifaddrmsg message;
        char attributes[64];
    } request;
    std::memset(&request, 0, sizeof request);
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(ifaddrmsg));
    request.header.nlmsg_type = add ? RTM_NEWADDR : RTM_DELADDR;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_ACK | (add ? NLM_F_CREATE | NLM_F_EXCL : 0);
    request.header.nlmsg_seq = 1;
    request.message.ifa_family = AF_INET;
    request.message.ifa_prefixlen = 32;
    request.message.ifa_index = index;
    const quint32 v = a.toIPv4Address();
    const unsigned char bytes[4] = {quint8(v >> 24), quint8(v >> 16), quint8(v >> 8), quint8(v)};
    for (const unsigned short type : {IFA_LOCAL, IFA_ADDRESS}) {
        auto *attribute = reinterpret_cast<rtattr *>(reinterpret_cast<char *>(&request) + NLMSG_ALIGN(request.header.nlmsg_len));
        attribute->rta_type = type;
        attribute->rta_len = RTA_LENGTH(4);
        std::memcpy(RTA_DATA(attribute), bytes, 4);
        request.header.nlmsg_len = NLMSG_ALIGN(request.header.nlmsg_len) + RTA_ALIGN(attribute->rta_len);
    }
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0)
        return false;
    sockaddr_nl kernel;
    std::memset(&kernel, 0, sizeof kernel);
    kernel.nl_family = AF_NETLINK;
    bool ok = ::sendto(fd, &request, request.header.nlmsg_len, 0, reinterpret_cast<sockaddr *>(&kernel), sizeof kernel)
        == ssize_t(request.header.nlmsg_len);
    if (ok) {
        // The kernel answers with an error message; error 0 is the acknowledgement.
        alignas(nlmsghdr) char answer[512];
        const ssize_t n = ::recv(fd, answer, sizeof answer, 0);
        const auto *reply = reinterpret_cast<const nlmsghdr *>(answer);
        ok = n >= ssize_t(NLMSG_LENGTH(sizeof(nlmsgerr))) && NLMSG_OK(reply, size_t(n)) && reply->nlmsg_type == NLMSG_ERROR
            && static_cast<const nlmsgerr *>(NLMSG_DATA(reply))->error == 0;
    }
    ::close(fd);
    return ok;
}

// Tells the wire that `a` is on this interface now, as a processor does when it takes an
// address: a gratuitous ARP request (sender and target both `a`), which makes every host that
// knew another processor there send to this one at once, where it would otherwise go on
// sending to the old one until its neighbour entry ages out.
bool tellWireAddress(const QHostAddress &a, const QString &interfaceName)
{
    const unsigned index = if_nametoindex(interfaceName.toLocal8Bit().constData());
    const QByteArray mac =
        QByteArray::fromHex(QNetworkInterface::interfaceFromName(interfaceName).hardwareAddress().toLatin1().replace(':', ""));
    if (index == 0 || mac.size() != ETH_ALEN)
        return false;
    const quint32 v = a.toIPv4Address();
    const char ip[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    // Ethernet, IPv4, 6 and 4 address bytes, request; sender MAC and address, target MAC
    // (none) and address.
    QByteArray arp = QByteArray::fromHex("0001080006040001");
    arp.append(mac).append(ip, 4).append(QByteArray(ETH_ALEN, '\0')).append(ip, 4);
    const int fd = ::socket(AF_PACKET, SOCK_DGRAM | SOCK_CLOEXEC, htons(ETH_P_ARP));
    if (fd < 0)
        return false;
    sockaddr_ll to;
    std::memset(&to, 0, sizeof to);
    to.sll_family = AF_PACKET;
    to.sll_protocol = htons(ETH_P_ARP);
    to.sll_ifindex = int(index);
    to.sll_halen = ETH_ALEN;
    std::memset(to.sll_addr, 0xFF, ETH_ALEN);
    const bool ok = ::sendto(fd, arp.constData(), std::size_t(arp.size()), 0, reinterpret_cast<sockaddr *>(&to), sizeof to)
        == ssize_t(arp.size());
    ::close(fd);
    return ok;
}

// Sends one datagram from `source`, an address of this namespace, through the UDP socket `fd`.
// QNetworkDatagram::setSender cannot be used for this: Qt 5 puts the address into the
// in_pktinfo field that Linux reads only on receipt (ipi_addr), so the kernel picks the
// interface's first address and every processor of a rack would answer from 10.77.0.50.
bool sendFrom(int fd, const QByteArray &frame, const QHostAddress &source, const QHostAddress &to, quint16 port)
{
    sockaddr_in dest;
    std::memset(&dest, 0, sizeof dest);
    dest.sin_family = AF_INET;
    dest.sin_port = htons(port);
    dest.sin_addr.s_addr = htonl(to.toIPv4Address());
    iovec data;
    data.iov_base = const_cast<char *>(frame.constData());
    data.iov_len = std::size_t(frame.size());
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))];
    std::memset(control, 0, sizeof control);
    msghdr message;
    std::memset(&message, 0, sizeof message);
    message.msg_name = &dest;
    message.msg_namelen = sizeof dest;
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr *header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = IPPROTO_IP;
    header->cmsg_type = IP_PKTINFO;
    header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
    in_pktinfo info;
    std::memset(&info, 0, sizeof info);
    info.ipi_spec_dst.s_addr = htonl(source.toIPv4Address()); // the source address to use
    std::memcpy(CMSG_DATA(header), &info, sizeof info);
    return ::sendmsg(fd, &message, MSG_NOSIGNAL) == ssize_t(frame.size());
}

// Sends one datagram from `source`:`sourcePort`, an address this host need not hold, as a host
// that forges its source does: a socket free to bind any address (IP_TRANSPARENT; the program
// runs as root in a namespace of its own), bound there beside the program's own socket, which
// shares its port. With `interfaceName`, through that interface (a broadcast has no other way
// out of a namespace without routes).
bool sendFromAnyAddress(const QByteArray &frame, const QHostAddress &source, quint16 sourcePort,
                        const QHostAddress &to, quint16 port, const QString &interfaceName)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const int one = 1;
    const QByteArray device = interfaceName.toLocal8Bit();
    sockaddr_in from;
    std::memset(&from, 0, sizeof from);
    from.sin_family = AF_INET;
    from.sin_port = htons(sourcePort);
    from.sin_addr.s_addr = htonl(source.toIPv4Address());
    sockaddr_in dest = from;
    dest.sin_port = htons(port);
    dest.sin_addr.s_addr = htonl(to.toIPv4Address());
    const bool ok = ::setsockopt(fd, SOL_IP, IP_TRANSPARENT, &one, sizeof one) == 0
        && ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) == 0
        && ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one) == 0
        && (device.isEmpty()
            || ::setsockopt(fd, SOL_SOCKET, SO_BINDTODEVICE, device.constData(),
                            socklen_t(device.size())) == 0)
        && ::bind(fd, reinterpret_cast<sockaddr *>(&from), sizeof from) == 0
        && ::sendto(fd, frame.constData(), std::size_t(frame.size()), 0,
                    reinterpret_cast<sockaddr *>(&dest), sizeof dest) == ssize_t(frame.size());
    const int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

struct Faults {
    int dropAckPercent = 0;
    bool silent = false;
    // From 0: silent from the next frame of this command word on, that one unanswered.
    int silentFrom = -1;
    // From 0: frames of this command word are heard (logged) and neither acknowledged nor
    // answered; every other word as usual, as a processor that does not know the word.
    int ignoreWord = -1;
    // From 0: frames of this command word are taken only every other time, the first taken
    // (every one is logged), as by a host that misses every other question.
    int everyOtherWord = -1;
    bool badChecksum = false;
    int delayMs = 0;
    qint64 absentUntilUs = 0;
};

// One processor of the rack.
struct Unit {
    std::unique_ptr<fakemodel::Behaviour> behaviour;
    QByteArray mac;
    QHostAddress address;
    const fakemodel::Model *model = nullptr;
    quint8 machineType = 0;
    quint8 machineId = 0;
};

class FakeProcessor : public QObject
{
public:
    std::vector<Unit> units; // at least one
    QString applyInterface;
    QHostAddress console;
    bool packReplies = false;
    // Several processors: each answers from its own address, which this program puts on
    // applyInterface and moves there on 0x8100 (one host address each, so that taking one
    // away never takes another with it).
    bool rack = false;
    Faults faults;
    // What an address command (0x8100) naming a processor's MAC does: moves it there and it
    // answers from there; or, as a processor that takes a new address only at its next start,
    // it answers naming the new address and stays, the answer sent from its own address or
    // forged from the new one.
    enum class AddressAnswer { Move, StayOwn, StayForged };
    AddressAnswer addressAnswer = AddressAnswer::Move;
    // A hostile burst of this many datagrams, spread over one second, once the first inquiry
    // answer has gone; drawn from `burstSeed`.
    int burstCount = 0;
    std::uint32_t burstSeed = 1;
    // From 0: the burst waits until it is told (control line "beat-due") when one of the
    // console's heart-beat ticks is due, and starts this many ms before it, so that the tick
    // falls while the burst runs. Only the console knows its own rhythm: a heart-beat heard
    // here says when a tick was, give or take the time it took to arrive.
    int burstBeforeBeatMs = -1;
    // A flood: this many datagrams a second for floodSeconds, each the whole answer to an
    // inquiry, once the console's first heart-beat came.
    int floodRate = 0;
    int floodSeconds = 30;
    // The flood's datagrams come in turn from this many addresses: the processor's own and
    // the ones after it, which this program puts on applyInterface (many peers at once).
    int floodSources = 1;
    // Each flood datagram holds the answer's first floodFrames frames (0: all of them).
    int floodFrames = 0;
    // An announcement burst: this many announcements (0x8081), each with a MAC of its own and
    // all naming this processor's address, announcePerDatagram to a datagram, spread over
    // announceSeconds (0: all at once), once the console's first heart-beat came.
    int announceCount = 0;
    int announcePerDatagram = 1000;
    int announceSeconds = 0;

    bool open(quint16 port, const QString &logPath)
    {
        if (!logPath.isEmpty()) {
            m_log = std::make_unique<QFile>(logPath);
            if (!m_log->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
                std::fprintf(stderr, "fake processor: cannot write %s\n", qPrintable(logPath));
                return false;
            }
        }
        if (!m_socket.bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress)) {
            std::fprintf(stderr, "fake processor: cannot bind port %u: %s\n", port,
                         qPrintable(m_socket.errorString()));
            return false;
        }
        m_port = port;
        connect(&m_socket, &QUdpSocket::readyRead, this, &FakeProcessor::readPending);
        return true;
    }

    void watchControl(const QString &path)
    {
        m_controlPath = path;
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &FakeProcessor::pollControl);
        timer->start(50);
    }

    // Puts every processor's address on the interface; false when one cannot be added.
    bool addAddresses()
    {
        for (const Unit &u : units) {
            if (!holdAddress(u.address)) {
                std::fprintf(stderr, "fake processor: cannot add %s to %s\n", qPrintable(u.address.toString()),
                             qPrintable(applyInterface));
                return false;
            }
        }
        return true;
    }

    bool addFloodSources()
    {
        const quint32 first = units.front().address.toIPv4Address();
        for (int k = 0; k < floodSources; ++k) {
            const QHostAddress a(first + quint32(k));
            if (!holdAddress(a)) {
                std::fprintf(stderr, "fake processor: cannot add %s to %s\n", qPrintable(a.toString()),
                             qPrintable(applyInterface));
                return false;
            }
            m_floodFrom << a;
        }
        return true;
    }

    void announce()
    {
        const QHostAddress to = console.isNull() ? QHostAddress(QHostAddress::Broadcast) : console;
        for (const Unit &u : units)
            send(u, fakewire::shortFrame(kAnnounce, identity(u)), to, m_port);
    }

    void absentFor(int ms) { faults.absentUntilUs = monotonicUs() + qint64(ms) * 1000; }

private:
    bool answering() const { return !faults.silent && monotonicUs() >= faults.absentUntilUs; }

    // type, id, 0, MAC, address, 0x55...
    QByteArray identity(const Unit &u) const
    {
        QByteArray p;
        p.append(char(u.machineType)).append(char(u.machineId)).append('\0').append(u.mac).append(ipBytes(u.address));
        return p;
    }

    // The processor a unicast frame is for: the first at its destination address. A single
    // processor takes every frame, whatever address it reports.
    Unit *unitAt(const QHostAddress &dest)
    {
        if (!rack)
            return &units.front();
        for (Unit &u : units) {
            if (u.address.toIPv4Address() == dest.toIPv4Address())
                return &u;
        }
        return nullptr;
    }

    bool holdAddress(const QHostAddress &a)
    {
        if (QNetworkInterface::allAddresses().contains(a))
            return true;
        if (!changeHostAddress(true, a, applyInterface))
            return false;
        m_added << a.toIPv4Address();
        return true;
    }

    // Takes an address off the interface once no processor uses it, if this program put it there.
    void releaseAddress(const QHostAddress &a)
    {
        for (const Unit &u : units) {
            if (u.address.toIPv4Address() == a.toIPv4Address())
                return;
        }
        if (m_added.remove(a.toIPv4Address()) && !changeHostAddress(false, a, applyInterface))
            std::fprintf(stderr, "fake processor: cannot take %s off %s\n", qPrintable(a.toString()),
                         qPrintable(applyInterface));
    }

    // `local`: the address the frame came to (rx) or left from (tx); none when the system chose.
    void log(const char *dir, const QHostAddress &peer, const QByteArray &bytes, const QHostAddress &local)
    {
        if (!m_log)
            return;
        m_log->write(QStringLiteral("%1 %2 %3 %4 %5\n")
                         .arg(QLatin1String(dir))
                         .arg(monotonicUs())
                         .arg(peer.toString(), QString::fromLatin1(bytes.toHex()),
                              local.isNull() ? QStringLiteral("-") : local.toString())
                         .toLatin1());
        m_log->flush();
    }

    // One datagram of a burst, flood or announcement burst, whole or not at all; from a rack
    // unit's own address when `source` is one.
    bool sendWhole(const QByteArray &d, const QHostAddress &source, const QHostAddress &to, quint16 port)
    {
        return source.isNull() ? m_socket.writeDatagram(d, to, port) == d.size()
                               : sendFrom(int(m_socket.socketDescriptor()), d, source, to, port);
    }

    // From the processor's own address in a rack; a single processor leaves the choice to
    // the system, as it reports an address that need not be on the interface, except for
    // 255.255.255.255: a namespace without a default route has no way there but from an
    // address of its interface.
    void send(const Unit &from, QByteArray frame, const QHostAddress &to, quint16 port)
    {
        if (faults.badChecksum)
            frame[frame.size() - 1] = char(frame[frame.size() - 1] + 1);
        const QHostAddress source = rack || to == QHostAddress(QHostAddress::Broadcast) ? from.address : QHostAddress();
        auto go = [this, frame, to, port, source] {
            log("tx", to, frame, source);
            QString error;
            if (source.isNull()) {
                if (m_socket.writeDatagram(frame, to, port) < 0)
                    error = m_socket.errorString();
            } else if (!sendFrom(int(m_socket.socketDescriptor()), frame, source, to, port)) {
                error = QString::fromLocal8Bit(std::strerror(errno));
            }
            if (!error.isEmpty())
                std::fprintf(stderr, "fake processor: sending from %s to %s failed: %s\n",
                             qPrintable(source.toString()), qPrintable(to.toString()), qPrintable(error));
        };
        if (faults.delayMs > 0)
            QTimer::singleShot(faults.delayMs, this, go);
        else
            go();
    }

    // Withholds an evenly spread share of acknowledgements, so a given share never drops
    // more in a row than it must.
    bool ackDropped()
    {
        const long k = m_acksDue++;
        const int p = faults.dropAckPercent;
        return (k + 1) * p / 100 > k * p / 100;
    }

    void acknowledge(const Unit &u, const QByteArray &frame, const QHostAddress &to, quint16 port)
    {
        if (ackDropped())
            return;
        const bool isShort = frame.size() == fakewire::kShortLen;
        QByteArray p;
        p.append(frame[frame.size() - 1]);
        p.append(isShort ? frame.mid(4, 2) : frame.mid(8, 2));
        send(u, fakewire::shortFrame(kAck, p), to, port);
    }

    void reply(const Unit &u, const QVector<fakemodel::Reply> &replies, const QHostAddress &to, quint16 port)
    {
        QList<QByteArray> frames;
        for (const auto &r : replies)
            frames << fakewire::shortFrame(r.command, r.params);
        if (!packReplies) {
            for (const QByteArray &f : frames)
                send(u, f, to, port);
            return;
        }
        for (int i = 0; i < frames.size(); i += fakewire::kMaxPacked)
            send(u, fakewire::longReply(frames.mid(i, fakewire::kMaxPacked)), to, port);
    }

    void takeAddress(Unit &u, const QByteArray &params)
    {
        const QHostAddress next = ipFromBytes(params, 6);
        const QHostAddress mask = ipFromBytes(params, 10);
        if (rack) {
            const QHostAddress previous = u.address;
            if (!holdAddress(next)) {
                std::fprintf(stderr, "fake processor: cannot move %s to %s\n", u.mac.toHex(':').constData(),
                             qPrintable(next.toString()));
                return;
            }
            u.address = next;
            releaseAddress(previous);
            tellWire(next);
            return;
        }
        int prefix = 0;
        for (quint32 m = mask.toIPv4Address(); m & 0x80000000u; m <<= 1)
            ++prefix;
        moveInterface(next, prefix);
        u.address = next;
    }

    // A single processor's interface (--apply-address) holds `next` alone from now on, and the
    // wire knows it.
    void moveInterface(const QHostAddress &next, int prefix)
    {
        if (applyInterface.isEmpty())
            return;
        QProcess::execute(QStringLiteral("ip"), {"addr", "flush", "dev", applyInterface});
        QProcess::execute(QStringLiteral("ip"), {"addr", "add", QStringLiteral("%1/%2").arg(next.toString()).arg(prefix),
                                                 "dev", applyInterface});
        tellWire(next);
    }

    void tellWire(const QHostAddress &a)
    {
        if (!applyInterface.isEmpty() && !tellWireAddress(a, applyInterface))
            std::fprintf(stderr, "fake processor: cannot tell the wire that %s is on %s: %s\n", qPrintable(a.toString()),
                         qPrintable(applyInterface), std::strerror(errno));
    }

    // Restarts a single processor at `address` ("a.b.c.d", or with "/prefix"; /24 when none),
    // as one does that comes up at its factory address, taken or not: with --apply-address
    // its interface holds that address alone from now on, and it announces itself.
    void restartAt(const QByteArray &address)
    {
        const QString text = QString::fromLatin1(address);
        const QPair<QHostAddress, int> subnet =
            QHostAddress::parseSubnet(text.contains(QLatin1Char('/')) ? text : text + QStringLiteral("/24"));
        if (rack || subnet.first.protocol() != QAbstractSocket::IPv4Protocol) {
            std::fprintf(stderr, "fake processor: cannot restart at \"%s\" (one processor, an IPv4 address)\n",
                         address.constData());
            return;
        }
        const QHostAddress at(text.section(QLatin1Char('/'), 0, 0));
        moveInterface(at, subnet.second);
        units.front().address = at;
        announce();
    }

    void handleShort(const QByteArray &f, const QNetworkDatagram &d)
    {
        const std::uint16_t command = std::uint16_t(quint8(f[4]) | (quint8(f[5]) << 8));
        const QByteArray params = f.mid(6, 32);
        const QHostAddress from = d.senderAddress();
        const quint16 port = quint16(d.senderPort());
        const QHostAddress dest = d.destinationAddress();
        const bool broadcast = dest == QHostAddress(QHostAddress::Broadcast)
            || (dest.toIPv4Address() & 0xFF) == 0xFF;
        switch (command) {
        case kDiscover:
            if (quint8(params[0]) == 0xFF) {
                for (const Unit &u : units)
                    send(u, fakewire::shortFrame(kDiscover, identity(u)), from, port);
            }
            return;
        case kSetAddress:
            for (Unit &u : units) {
                if (params.left(6) != u.mac)
                    continue;
                if (addressAnswer != AddressAnswer::Move) {
                    confirmAndStay(u, params, from, port);
                    continue;
                }
                takeAddress(u, params);
                send(u, fakewire::shortFrame(kSetAddress, identity(u)), from, port);
                claimAgainLater(u);
            }
            return;
        case kAck:
        case kAnnounce:
            return;
        default: {
            if (broadcast)
                return; // immediate broadcasts are never acknowledged
            Unit *u = unitAt(dest);
            if (!u)
                return;
            acknowledge(*u, f, from, port);
            reply(*u, u->behaviour->repliesTo(command, params), from, port);
            if (floodRate > 0 && !m_floodStarted && command == kHeartBeat)
                startFlood(*u, from, port);
            if (announceCount > 0 && !m_announceStarted && command == kHeartBeat)
                startAnnounceBurst(*u, from, port);
            if (burstCount > 0 && command == kInquire && !m_burst) {
                armBurst(*u, from, port);
                if (burstBeforeBeatMs < 0)
                    startBurst();
            }
            return;
        }
        }
    }

    // The burst for the console that sent the first inquiry, made now: making it takes long
    // enough in a sanitized build to throw a timed start off.
    void armBurst(const Unit &u, const QHostAddress &to, quint16 port)
    {
        m_burst = std::make_unique<Burst>();
        m_burst->datagrams = fakeburst::make(burstCount, burstSeed, u.behaviour->replyWords());
        m_burst->source = rack ? u.address : QHostAddress();
        m_burst->to = to;
        m_burst->port = port;
    }

    // Control line "beat-due US": a heart-beat tick of the console is due at US on the
    // machine's monotonic clock; the burst starts burstBeforeBeatMs before it (at once when
    // that is past).
    void burstBeforeBeat(const QByteArray &dueUs)
    {
        bool ok = false;
        const qint64 due = dueUs.toLongLong(&ok);
        if (!ok || burstBeforeBeatMs < 0 || !m_burst || m_burst->timed || m_burst->sent) {
            std::fprintf(stderr, "fake processor: beat-due %s ignored (needs --burst-before-beat, a burst armed by the "
                                 "first inquiry and not yet sent)\n", dueUs.constData());
            return;
        }
        m_burst->timed = true;
        const qint64 inUs = due - qint64(burstBeforeBeatMs) * 1000 - monotonicUs();
        QTimer::singleShot(int(qBound<qint64>(0, inUs / 1000, 60000)), Qt::PreciseTimer, this, [this] { startBurst(); });
    }

    // Logged as "bx": sent, but no frame of the processor's own.
    void startBurst()
    {
        if (!m_burst || m_burst->sent)
            return;
        m_burst->sent = true;
        const QVector<QByteArray> datagrams = m_burst->datagrams;
        const QHostAddress source = m_burst->source;
        const QHostAddress to = m_burst->to;
        const quint16 port = m_burst->port;
        auto *timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        auto next = std::make_shared<int>(0);
        connect(timer, &QTimer::timeout, this, [=] {
            const int due = qMin(datagrams.size(), int(clock->elapsed() * datagrams.size() / 1000) + 1);
            for (; *next < due; ++*next) {
                const QByteArray &d = datagrams[*next];
                log("bx", to, d, source);
                if (!sendWhole(d, source, to, port))
                    std::fprintf(stderr, "fake processor: a burst datagram to %s failed\n", qPrintable(to.toString()));
            }
            if (*next >= datagrams.size()) {
                timer->stop();
                timer->deleteLater();
                std::fprintf(stderr, "fake processor: burst of %d datagrams sent in %lld ms\n", int(datagrams.size()),
                             clock->elapsed());
                // Its last datagram again, a tenth of a second apart: a console whose receive
                // buffer a loaded machine lets fill up loses datagrams, and a test waits for that one.
                for (int k = 1; k <= kBurstEndRepeats; ++k) {
                    QTimer::singleShot(100 * k, this, [this, d = datagrams.last(), source, to, port] {
                        log("bx", to, d, source);
                        sendWhole(d, source, to, port);
                    });
                }
            }
        });
        timer->start(1);
    }

    // Sends the processor's whole inquiry answer in one datagram, floodRate times a second
    // for floodSeconds, spread evenly, from each flood source in turn. The first and the last
    // datagram are logged (as fx), the others not.
    void startFlood(const Unit &u, const QHostAddress &to, quint16 port)
    {
        m_floodStarted = true;
        QByteArray datagram;
        int frames = 0;
        for (const fakemodel::Reply &r : u.behaviour->repliesTo(kInquire, QByteArray(32, '\x55'))) {
            if (floodFrames > 0 && frames++ == floodFrames)
                break;
            datagram += fakewire::shortFrame(r.command, r.params);
        }
        const QHostAddress source = rack ? u.address : QHostAddress();
        const qint64 total = qint64(floodRate) * floodSeconds;
        auto *timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        auto sent = std::make_shared<qint64>(0);
        auto failed = std::make_shared<qint64>(0);
        const QVector<QHostAddress> sources = m_floodFrom.isEmpty() ? QVector<QHostAddress>{source} : m_floodFrom;
        std::fprintf(stderr,
                     "fake processor: flood of %d datagrams a second (%d bytes each) for %d s to %s from %d "
                     "address(es)\n",
                     floodRate, int(datagram.size()), floodSeconds, qPrintable(to.toString()), int(sources.size()));
        connect(timer, &QTimer::timeout, this, [=] {
            const qint64 due = qMin(total, clock->elapsed() * floodRate / 1000 + 1);
            for (; *sent < due; ++*sent) {
                const QHostAddress &from = sources[int(*sent % sources.size())];
                if (*sent == 0 || *sent == total - 1)
                    log("fx", to, datagram, from);
                *failed += sendWhole(datagram, from, to, port) ? 0 : 1;
            }
            if (*sent >= total) {
                timer->stop();
                timer->deleteLater();
                std::fprintf(stderr, "fake processor: flood of %lld datagrams sent in %lld ms (%lld failed)\n",
                             static_cast<long long>(total), static_cast<long long>(clock->elapsed()),
                             static_cast<long long>(*failed));
            }
        });
        timer->start(1);
    }

    // The announcements of MACs 02:00:00 and a count from 1, each naming the processor's own
    // type, id and address, packed announcePerDatagram to a datagram, each datagram logged as ax.
    void startAnnounceBurst(const Unit &u, const QHostAddress &to, quint16 port)
    {
        m_announceStarted = true;
        const int datagrams = (announceCount + announcePerDatagram - 1) / announcePerDatagram;
        const QHostAddress source = rack ? u.address : QHostAddress();
        const QByteArray own = identity(u);
        auto *timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        auto sent = std::make_shared<int>(0);
        auto failed = std::make_shared<int>(0);
        std::fprintf(stderr, "fake processor: %d announcements, %d a datagram, over %d s to %s\n", announceCount,
                     announcePerDatagram, announceSeconds, qPrintable(to.toString()));
        connect(timer, &QTimer::timeout, this, [=] {
            const int due = announceSeconds == 0
                ? datagrams
                : int(qMin<qint64>(datagrams, clock->elapsed() * datagrams / (announceSeconds * 1000LL) + 1));
            for (; *sent < due; ++*sent) {
                QByteArray datagram;
                const int first = *sent * announcePerDatagram + 1;
                const int last = qMin(announceCount, first + announcePerDatagram - 1);
                for (int n = first; n <= last; ++n) {
                    QByteArray p = own;
                    p.replace(3, 6, QByteArray::fromHex("020000") + QByteArray(1, char(n >> 16))
                                        + QByteArray(1, char(n >> 8)) + QByteArray(1, char(n)));
                    datagram += fakewire::shortFrame(kAnnounce, p);
                }
                log("ax", to, datagram, source);
                *failed += sendWhole(datagram, source, to, port) ? 0 : 1;
            }
            if (*sent >= datagrams) {
                timer->stop();
                timer->deleteLater();
                std::fprintf(stderr, "fake processor: %d announcements in %d datagrams sent in %lld ms (%d failed)\n",
                             announceCount, datagrams, static_cast<long long>(clock->elapsed()), *failed);
            }
        });
        timer->start(1);
    }

    void handleLong(const QByteArray &f, const QNetworkDatagram &d)
    {
        const std::uint16_t command = std::uint16_t(quint8(f[8]) | (quint8(f[9]) << 8));
        Unit *u = unitAt(d.destinationAddress());
        if (!u)
            return;
        acknowledge(*u, f, d.senderAddress(), quint16(d.senderPort()));
        reply(*u, u->behaviour->repliesToLong(command, f.mid(14, fakewire::kLongPayload)), d.senderAddress(),
              quint16(d.senderPort()));
    }

    void readPending()
    {
        while (m_socket.hasPendingDatagrams()) {
            const QNetworkDatagram d = m_socket.receiveDatagram(65536);
            const QByteArray bytes = d.data();
            int p = 0;
            while (p < bytes.size()) {
                const bool isShort = p + 1 < bytes.size() && quint8(bytes[p]) == 0xED && quint8(bytes[p + 1]) == 0xCB;
                const bool isLong = p + 8 <= bytes.size() && quint8(bytes[p]) == 0xD2 && quint8(bytes[p + 1]) == 0xE3
                    && quint8(bytes[p + 2]) == 0xF4;
                const int len = isShort ? fakewire::kShortLen : isLong ? fakewire::kLongLen : 1;
                if (len == 1 || p + len > bytes.size()) {
                    ++p;
                    continue;
                }
                const QByteArray f = bytes.mid(p, len);
                p += len;
                log("rx", d.senderAddress(), f, d.destinationAddress());
                const int at = isShort ? 4 : 8;
                const int word = quint8(f[at]) | quint8(f[at + 1]) << 8;
                if (faults.silentFrom == word) {
                    faults.silent = true;
                    faults.silentFrom = -1;
                }
                if (fakewire::checksum(f, len - 1) != quint8(f[len - 1]) || !answering()
                    || word == faults.ignoreWord)
                    continue;
                if (word == faults.everyOtherWord && m_everyOtherHeard++ % 2 == 1)
                    continue;
                if (isShort)
                    handleShort(f, d);
                else if (!(d.destinationAddress().toIPv4Address() == 0xFFFFFFFFu))
                    handleLong(f, d);
            }
        }
    }

    void pollControl()
    {
        QFile f(m_controlPath);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text) || f.size() <= m_controlOffset)
            return;
        f.seek(m_controlOffset);
        // QFile::canReadLine() looks only at what is already buffered (nothing, right after
        // opening): read what was appended and take its complete lines.
        const QByteArray appended = f.readAll();
        const int end = appended.lastIndexOf('\n') + 1;
        const QList<QByteArray> lines = appended.left(end).split('\n');
        m_controlOffset += end;
        for (const QByteArray &line : lines) {
            const QList<QByteArray> w = line.simplified().split(' ');
            const int value = w.size() > 1 ? w[1].toInt() : 0;
            if (w[0] == "drop-acks")
                faults.dropAckPercent = qBound(0, value, 100);
            else if (w[0] == "silent")
                faults.silent = value != 0;
            else if (w[0] == "silent-from")
                faults.silentFrom = commandWord(w.value(1));
            else if (w[0] == "ignore")
                faults.ignoreWord = commandWord(w.value(1));
            else if (w[0] == "answer-every-other")
                answerEveryOther(w.value(1));
            else if (w[0] == "confirm-stay")
                confirmStay(w.value(1));
            else if (w[0] == "also-at")
                alsoAt(w.value(1), w.value(2), w.value(3));
            else if (w[0] == "forge-claims")
                forgeClaims(w.value(1), w.value(2), w.value(3), w.value(4));
            else if (w[0] == "claim")
                startClaims(w.value(1), w.value(2), w.value(3));
            else if (w[0] == "bad-checksum")
                faults.badChecksum = value != 0;
            else if (w[0] == "delay")
                faults.delayMs = qMax(0, value);
            else if (w[0] == "absent")
                absentFor(value);
            else if (w[0] == "announce")
                announce();
            else if (w[0] == "restart")
                restartAt(w.value(1));
            else if (w[0] == "hold")
                holdSilently(w.value(1));
            else if (w[0] == "neigh")
                setNeighbour(w.value(1), w.value(2), w.value(3));
            else if (w[0] == "beat-due")
                burstBeforeBeat(w.value(1));
            else if (w[0].isEmpty() || modelControl(w[0], w.size() > 1 ? w[1] : QByteArray()))
                continue;
            else
                std::fprintf(stderr, "fake processor: unknown control line: %s\n", line.constData());
        }
        confirmControl(appended.left(end));
    }

    // Control line "hold ADDRESS": the --apply-address interface takes ADDRESS beside its own, as
    // a computer set to that address does: the system answers address resolution there, no
    // processor answers anything, and what reaches it is logged (with --silent, or silent 1,
    // the program answers nothing at all).
    void holdSilently(const QByteArray &address)
    {
        const QHostAddress at(QString::fromLatin1(address));
        if (applyInterface.isEmpty() || at.protocol() != QAbstractSocket::IPv4Protocol
            || !holdAddress(at)) {
            std::fprintf(stderr, "fake processor: hold %s ignored (needs --apply-address and an "
                                 "IPv4 address)\n",
                         address.constData());
        }
    }

    // Control line "neigh ADDRESS LINK STATE": this host's neighbour entry for ADDRESS names LINK
    // from now on, in STATE (permanent, reachable, stale), on the --apply-address interface:
    // a host that never asks the wire for ADDRESS (permanent), or whose entry is left from a
    // host that had it before (stale).
    void setNeighbour(const QByteArray &address, const QByteArray &link, const QByteArray &state)
    {
        const QHostAddress at(QString::fromLatin1(address));
        QByteArray mac;
        const bool ok = !applyInterface.isEmpty()
            && at.protocol() == QAbstractSocket::IPv4Protocol
            && parseMac(QString::fromLatin1(link), &mac)
            && (state == "permanent" || state == "reachable" || state == "stale")
            && QProcess::execute(QStringLiteral("ip"),
                                 {QStringLiteral("neigh"), QStringLiteral("replace"),
                                  at.toString(), QStringLiteral("lladdr"),
                                  QString::fromLatin1(link), QStringLiteral("dev"), applyInterface,
                                  QStringLiteral("nud"), QString::fromLatin1(state)})
                == 0;
        if (!ok) {
            std::fprintf(stderr, "fake processor: neigh %s %s %s ignored (needs --apply-address, "
                                 "an IPv4 address, a MAC and permanent, reachable or stale)\n",
                         address.constData(), link.constData(), state.constData());
        }
    }

    // Control line "claim ADDRESS COUNT MS": a host that keeps coming back to one address.
    // It restarts there (as "restart" does); each time an address command has moved it away,
    // it restarts there again MS later, COUNT restarts in all.
    void startClaims(const QByteArray &address, const QByteArray &count, const QByteArray &pauseMs)
    {
        bool countOk = false;
        bool pauseOk = false;
        const int n = count.toInt(&countOk);
        const int pause = pauseMs.toInt(&pauseOk);
        const QHostAddress at(QString::fromLatin1(address).section(QLatin1Char('/'), 0, 0));
        if (rack || !countOk || !pauseOk || n < 1 || n > 1000 || pause < 0 || pause > 60000
            || at.protocol() != QAbstractSocket::IPv4Protocol) {
            std::fprintf(stderr, "fake processor: claim %s %s %s ignored (one processor, an IPv4 "
                                 "address, 1 to 1000 claims, 0 to 60000 ms)\n",
                         address.constData(), count.constData(), pauseMs.constData());
            return;
        }
        m_claim.address = address;
        m_claim.at = at;
        m_claim.left = n - 1;
        m_claim.pauseMs = pause;
        m_claim.made = 1;
        restartAt(address);
        std::fprintf(stderr, "fake processor: claim 1 of %d at %s\n", n, address.constData());
    }

    // After an address command moved the processor: the next claim, once the pause is over.
    void claimAgainLater(const Unit &u)
    {
        if (m_claim.left <= 0 || m_claim.due || u.address == m_claim.at)
            return;
        m_claim.due = true;
        QTimer::singleShot(m_claim.pauseMs, this, [this] {
            m_claim.due = false;
            --m_claim.left;
            ++m_claim.made;
            restartAt(m_claim.address);
            std::fprintf(stderr, "fake processor: claim %d at %s (%d to come)\n", m_claim.made,
                         m_claim.address.constData(), m_claim.left);
        });
    }

    // Control line "answer-every-other WORD|none": frames of WORD are taken every other time
    // from now on, the first of them taken.
    void answerEveryOther(const QByteArray &word)
    {
        faults.everyOtherWord = word == "none" ? -1 : commandWord(word);
        m_everyOtherHeard = 0;
        if (word != "none" && faults.everyOtherWord < 0)
            std::fprintf(stderr,
                         "fake processor: answer-every-other %s ignored (a command word or none)\n",
                         word.constData());
    }

    // Control line "confirm-stay own|forged|none".
    void confirmStay(const QByteArray &how)
    {
        if (how == "own")
            addressAnswer = AddressAnswer::StayOwn;
        else if (how == "forged")
            addressAnswer = AddressAnswer::StayForged;
        else if (how == "none")
            addressAnswer = AddressAnswer::Move;
        else
            std::fprintf(stderr, "fake processor: confirm-stay %s ignored (own, forged or none)\n",
                         how.constData());
    }

    // The answer to an address command naming the address it gives, from a processor that stays
    // where it is.
    void confirmAndStay(const Unit &u, const QByteArray &params, const QHostAddress &to,
                        quint16 port)
    {
        const QHostAddress next = ipFromBytes(params, 6);
        QByteArray p = identity(u);
        p.replace(9, 4, ipBytes(next));
        const QByteArray frame = fakewire::shortFrame(kSetAddress, p);
        if (addressAnswer == AddressAnswer::StayForged)
            sendForged(frame, next, to, port);
        else
            send(u, frame, to, port);
    }

    // One frame from `source`, which this host does not hold, logged as sent from there.
    void sendForged(const QByteArray &frame, const QHostAddress &source, const QHostAddress &to,
                    quint16 port)
    {
        log("tx", to, frame, source);
        if (!sendFromAnyAddress(frame, source, m_port, to, port, applyInterface))
            std::fprintf(stderr, "fake processor: sending forged from %s to %s failed: %s\n",
                         qPrintable(source.toString()), qPrintable(to.toString()),
                         std::strerror(errno));
    }

    // Control line "also-at ADDRESS MODEL MAC": the host takes one more address on its link
    // (--apply-address) beside its own and tells the wire, as a processor that takes an address
    // does, and answers there from now on as a processor of MODEL with MAC, which announces
    // itself from there. The program answers from each processor's own address from then on.
    void alsoAt(const QByteArray &address, const QByteArray &modelName, const QByteArray &macText)
    {
        const QHostAddress at(QString::fromLatin1(address));
        const fakemodel::Model *m = fakemodel::find(QString::fromLatin1(modelName));
        QByteArray mac;
        const bool taken = std::any_of(units.cbegin(), units.cend(), [&at](const Unit &u) {
            return u.address.toIPv4Address() == at.toIPv4Address();
        });
        if (applyInterface.isEmpty() || at.protocol() != QAbstractSocket::IPv4Protocol || taken
            || !m || !parseMac(QString::fromLatin1(macText), &mac) || units.size() >= 64
            || !holdAddress(at)) {
            std::fprintf(stderr, "fake processor: also-at %s %s %s ignored (needs --apply-address, "
                                 "an IPv4 address no processor of this program holds, a model, "
                                 "a MAC)\n",
                         address.constData(), modelName.constData(), macText.constData());
            return;
        }
        Unit u;
        u.model = m;
        u.behaviour = m->make();
        u.machineType = m->machineType;
        u.machineId = m->machineId;
        u.mac = mac;
        u.address = at;
        units.push_back(std::move(u));
        rack = true;
        tellWire(at);
        const QHostAddress to = console.isNull() ? QHostAddress(QHostAddress::Broadcast) : console;
        send(units.back(), fakewire::shortFrame(kAnnounce, identity(units.back())), to, m_port);
    }

    // Control line "forge-claims ADDRESS MAC MS [MAX_MS]": announcements (0x8081) of a processor
    // of this program's first one's type and id with MAC at ADDRESS, forged from ADDRESS, the
    // first at once and then one every MS ms (or every MS to MAX_MS, drawn), for as long as the
    // program runs. Nothing answers for that MAC.
    void forgeClaims(const QByteArray &address, const QByteArray &macText, const QByteArray &minMs,
                     const QByteArray &maxMs)
    {
        bool minOk = false;
        bool maxOk = true;
        const int low = minMs.toInt(&minOk);
        const int high = maxMs.isEmpty() ? low : maxMs.toInt(&maxOk);
        const QHostAddress at(QString::fromLatin1(address));
        QByteArray mac;
        if (!minOk || !maxOk || low < 100 || high < low || high > 60000
            || at.protocol() != QAbstractSocket::IPv4Protocol
            || !parseMac(QString::fromLatin1(macText), &mac)) {
            std::fprintf(stderr, "fake processor: forge-claims %s %s %s %s ignored (an IPv4 "
                                 "address, a MAC, 100 to 60000 ms)\n",
                         address.constData(), macText.constData(), minMs.constData(),
                         maxMs.constData());
            return;
        }
        m_forged.at = at;
        m_forged.mac = mac;
        m_forged.lowMs = low;
        m_forged.highMs = high;
        if (!m_forged.timer) {
            m_forged.timer = new QTimer(this);
            m_forged.timer->setSingleShot(true);
            m_forged.timer->setTimerType(Qt::PreciseTimer);
            connect(m_forged.timer, &QTimer::timeout, this, &FakeProcessor::forgeClaim);
        }
        forgeClaim();
    }

    void forgeClaim()
    {
        const Unit &own = units.front();
        QByteArray p;
        p.append(char(own.machineType)).append(char(own.machineId)).append('\0');
        p.append(m_forged.mac).append(ipBytes(m_forged.at));
        const QHostAddress to = console.isNull() ? QHostAddress(QHostAddress::Broadcast) : console;
        sendForged(fakewire::shortFrame(kAnnounce, p), m_forged.at, to, m_port);
        const int spread = m_forged.highMs - m_forged.lowMs;
        const int extra = spread > 0 ? int(m_forged.draw() % unsigned(spread + 1)) : 0;
        m_forged.timer->start(m_forged.lowMs + extra);
    }

    // A command word, decimal or 0x hex; -1 (none) when it is not one.
    static int commandWord(const QByteArray &text)
    {
        bool ok = false;
        const int word = text.toInt(&ok, 0);
        return ok && word >= 0 && word <= 0xFFFF ? word : -1;
    }

    // Appends the control lines just carried out to "<control file>.taken", so that a test can
    // wait until a line has taken effect before it goes on.
    void confirmControl(const QByteArray &lines)
    {
        QFile taken(m_controlPath + QStringLiteral(".taken"));
        if (!taken.open(QIODevice::WriteOnly | QIODevice::Append) || taken.write(lines) != lines.size())
            std::fprintf(stderr, "fake processor: cannot confirm control lines in %s\n", qPrintable(taken.fileName()));
    }

    // A model's own control line goes to every processor of the rack.
    bool modelControl(const QByteArray &word, const QByteArray &value)
    {
        bool known = false;
        for (Unit &u : units)
            known = u.behaviour->control(word, value) || known;
        return known;
    }

    QUdpSocket m_socket;
    QSet<quint32> m_added; // addresses this program put on applyInterface
    QVector<QHostAddress> m_floodFrom; // with floodSources over 1
    quint16 m_port = 41213;
    std::unique_ptr<QFile> m_log;
    QString m_controlPath;
    qint64 m_controlOffset = 0;
    long m_acksDue = 0;
    long m_everyOtherHeard = 0; // frames of faults.everyOtherWord since it was set
    // The claims of control line "forge-claims".
    struct Forged {
        QHostAddress at;
        QByteArray mac;
        int lowMs = 0;
        int highMs = 0;
        std::minstd_rand draw{1};
        QTimer *timer = nullptr;
    } m_forged;
    struct Burst {
        QVector<QByteArray> datagrams;
        QHostAddress source; // a rack unit's own address; none: the system chooses
        QHostAddress to;
        quint16 port = 0;
        bool timed = false; // its start is set
        bool sent = false;
    };
    std::unique_ptr<Burst> m_burst; // made once the first inquiry came
    bool m_floodStarted = false;
    bool m_announceStarted = false;
    // The claims of control line "claim".
    struct Claims {
        QByteArray address; // as given, with its prefix if any
        QHostAddress at;
        int left = 0;       // claims still to come
        int made = 0;
        int pauseMs = 0;
        bool due = false;   // the next one is timed
    } m_claim;
};

QHostAddress firstAddress()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const auto entries = iface.addressEntries();
        for (const QNetworkAddressEntry &e : entries) {
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol && !e.ip().isLoopback())
                return e.ip();
        }
    }
    return QHostAddress(QHostAddress::LocalHost);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kav_fake_processor"));
    kavtest::requireIsolatedNetwork();

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("A fake video processor on UDP port 41213 for tests."));
    cli.addHelpOption();
    const QCommandLineOption model("model", "Model row: " + fakemodel::names().join(", ") + " (default minimal).", "name", "minimal");
    const QCommandLineOption type("type", "Machine type to report (default: the model's).", "n");
    const QCommandLineOption id("id", "Machine id to report (default: the model's).", "n");
    const QCommandLineOption mac("mac", "MAC address (default 00:11:22:33:44:55).", "mac", "00:11:22:33:44:55");
    const QCommandLineOption ip("ip", "Address to report (default: the namespace's first address).", "a.b.c.d");
    const QCommandLineOption port("port", "UDP port (default 41213).", "n", "41213");
    const QCommandLineOption logFile("log", "Append every frame received (rx) and sent (tx): time, peer, hex, own address.", "file");
    const QCommandLineOption ready("ready", "Create this file once listening (default $KAV_NETNS_READY).", "file");
    const QCommandLineOption control("control",
                                     "Follow commands appended to this file, one a line: drop-acks PERCENT, "
                                     "silent 0|1, silent-from WORD (silent from the next frame of this command word on, that "
                                     "one unanswered), "
                                     "ignore WORD|none (frames of this command word, decimal or "
                                     "0x hex, are logged and neither acknowledged nor answered, as "
                                     "by a processor that does not know the word; none: every word "
                                     "answered again), answer-every-other WORD|none (frames of "
                                     "this command word are taken only every other time, the "
                                     "first taken, as by a host that misses every other question; "
                                     "all logged), confirm-stay own|forged|none (an address "
                                     "command naming a processor's MAC is answered naming the new "
                                     "address and the processor stays where it is, as one that "
                                     "takes a new address only at its next start: the answer sent "
                                     "from its own address, or forged from the new one; none: it "
                                     "moves again), also-at ADDRESS MODEL MAC (the "
                                     "--apply-address interface takes ADDRESS beside its own and "
                                     "tells the wire; a processor of MODEL with MAC answers there "
                                     "and announces itself from there), forge-claims ADDRESS MAC "
                                     "MS [MAX_MS] (an announcement of MAC at ADDRESS, of the "
                                     "first processor's type, forged from ADDRESS, at once and "
                                     "then every MS ms, or every MS to MAX_MS drawn, for as long "
                                     "as the program runs), "
                                     "bad-checksum 0|1, delay MS, absent MS, "
                                     "announce, restart ADDRESS[/PREFIX] "
                                     "(one processor comes up at that address, on the "
                                     "--apply-address interface alone, and announces itself), "
                                     "hold ADDRESS (the --apply-address interface takes ADDRESS "
                                     "beside its own, where the system answers address "
                                     "resolution and no processor answers), neigh ADDRESS LINK "
                                     "permanent|reachable|stale (this host's neighbour entry for "
                                     "ADDRESS names LINK), "
                                     "claim ADDRESS[/PREFIX] COUNT MS (it restarts at that address;"
                                     " each time an address command has moved it away, it restarts "
                                     "there again MS later, COUNT restarts in all), "
                                     "beat-due US (a heart-beat tick of the console "
                                     "is due at US, microseconds on the machine's monotonic clock: see "
                                     "--burst-before-beat); "
                                     "r9555 also: function 0|1, bad-values KINDS (as --bad-values), "
                                     "dump FILE (the configuration as an inquiry reports it); "
                                     "the LED models also: ping 0|1, bad-values all, dump FILE. Lines carried out "
                                     "are appended to FILE.taken.",
                                     "file");
    const QCommandLineOption dropAcks("drop-acks", "Withhold this share of acknowledgements.", "percent", "0");
    const QCommandLineOption silent("silent", "Answer nothing.");
    const QCommandLineOption badChecksum("bad-checksum", "Send every frame with a wrong checksum.");
    const QCommandLineOption delay("delay", "Wait this long before each answer.", "ms", "0");
    const QCommandLineOption absentAfter("absent-after", "Disappear this long after start ...", "ms");
    const QCommandLineOption absentFor("absent-for", "... for this long, then come back.", "ms", "5000");
    const QCommandLineOption announce("announce", "Announce itself with 0x8081 once listening.");
    const QCommandLineOption consoleIp("console", "Where announcements go (default broadcast).", "a.b.c.d");
    const QCommandLineOption pack("pack-replies", "Pack the replies to a request into 0x0402 long frames.");
    const QCommandLineOption apply("apply-address",
                                   "Move this interface to the address 0x8100 gives; with --count, the interface "
                                   "that carries every processor's address.",
                                   "iface");
    const QCommandLineOption count("count",
                                   "Answer as this many processors (1 to 64), each with its own MAC (--mac counted "
                                   "up) and address (--ip counted up); more than one needs --apply-address.",
                                   "n", "1");
    const QCommandLineOption clash("clash", "With --count: every processor starts at the --ip address.");
    const QCommandLineOption with("with",
                                  "Add one processor of this model row after the --count ones, with the next MAC and "
                                  "address (may be given again; needs --apply-address).",
                                  "name");
    const QCommandLineOption function("function", "r9555: start in this system function (0 or 1).", "n");
    const QCommandLineOption badValues("bad-values",
                                       "r9555: the first inquiry answer also carries these values out of range: "
                                       "layer,input,output,resolution,function,caption or all.",
                                       "kinds");
    const QCommandLineOption burst("burst",
                                   "Once the first inquiry is answered, send this many hostile datagrams within one "
                                   "second (logged as bx): the model's replies with random parameters, ends of "
                                   "inquiry, forged acknowledgements, pings, packed replies whose counts lie, "
                                   "truncated frames, garbage; the last datagram, a frame of a word no model knows, is "
                                   "sent again three times, 100 ms apart.",
                                   "n", "0");
    const QCommandLineOption burstSeed("burst-seed", "Seed of the --burst datagrams (default 1).", "n", "1");
    const QCommandLineOption burstBeforeBeat("burst-before-beat",
                                             "Start the --burst not at once but this many ms before a heart-beat tick "
                                             "of the console, whose time the control line beat-due gives.",
                                             "ms");
    const QCommandLineOption flood("flood",
                                   "Once the console's first heart-beat came, send it this many datagrams a second, "
                                   "each the processor's whole answer to an inquiry (the first and the last logged "
                                   "as fx), for --flood-for seconds.",
                                   "n", "0");
    const QCommandLineOption floodFor("flood-for", "How long a --flood lasts (default 30).", "s", "30");
    const QCommandLineOption floodFrames("flood-frames",
                                         "Put only the first this many frames of the answer into each --flood "
                                         "datagram, 1 to 1000 (default: all of them).",
                                         "n", "0");
    const QCommandLineOption floodSources("flood-sources",
                                          "Send the --flood from this many addresses in turn, 1 to 200: the "
                                          "processor's own and the ones after it, put on the --apply-address "
                                          "interface (default 1).",
                                          "n", "1");
    const QCommandLineOption announceBurst("announce-burst",
                                           "Once the console's first heart-beat came, send it this many announcements "
                                           "(0x8081, 0 to 1000000), each with a MAC of its own (02:00:00 and a count "
                                           "from 1) and the processor's own type, id and address, "
                                           "--announce-per-datagram to a datagram (each datagram logged as ax).",
                                           "n", "0");
    const QCommandLineOption announcePerDatagram("announce-per-datagram",
                                                 "Announcements in one --announce-burst datagram, 1 to 1000 "
                                                 "(default 1000: 39,000 bytes).",
                                                 "n", "1000");
    const QCommandLineOption announceFor("announce-burst-for",
                                         "Spread the --announce-burst datagrams evenly over this many seconds, 0 to "
                                         "3600 (default 0: all at once).",
                                         "s", "0");
    cli.addOptions({model, type, id, mac, ip, port, logFile, ready, control, dropAcks, silent, badChecksum, delay,
                    absentAfter, absentFor, announce, consoleIp, pack, apply, count, clash, with, function, badValues,
                    burst, burstSeed, burstBeforeBeat, flood, floodFor, floodSources, floodFrames, announceBurst,
                    announcePerDatagram, announceFor});
    cli.process(app);

    FakeProcessor fake;
    // The --count processors of --model, then one of each --with model.
    QVector<const fakemodel::Model *> models;
    for (const QString &name : QStringList{cli.value(model)} + cli.values(with)) {
        const fakemodel::Model *m = fakemodel::find(name);
        if (!m) {
            std::fprintf(stderr, "unknown model %s (known: %s)\n", qPrintable(name),
                         qPrintable(fakemodel::names().join(", ")));
            return 2;
        }
        models << m;
    }
    bool countOk = false;
    const int counted = cli.value(count).toInt(&countOk);
    if (!countOk || counted < 1 || counted + models.size() - 1 > 64) {
        std::fprintf(stderr, "--count takes 1 to 64 (with the --with ones), not %s\n", qPrintable(cli.value(count)));
        return 2;
    }
    const int units = counted + models.size() - 1;
    QByteArray firstMac;
    if (!parseMac(cli.value(mac), &firstMac)) {
        std::fprintf(stderr, "bad MAC address %s\n", qPrintable(cli.value(mac)));
        return 2;
    }
    const QHostAddress firstIp = cli.isSet(ip) ? QHostAddress(cli.value(ip)) : firstAddress();
    const bool sameAddress = cli.isSet(clash) || units == 1;
    if (firstIp.protocol() != QAbstractSocket::IPv4Protocol
        || (!sameAddress && (firstIp.toIPv4Address() & 0xFF) + quint32(units) - 1 > 254)) {
        std::fprintf(stderr, "%d addresses from %s do not fit one network\n", units, qPrintable(firstIp.toString()));
        return 2;
    }
    fake.rack = units > 1;
    if (fake.rack && !cli.isSet(apply)) {
        std::fprintf(stderr, "--count %d needs --apply-address, the interface for the addresses\n", units);
        return 2;
    }
    // The MAC's last three bytes count up from --mac, the address's last octet from --ip.
    const quint32 macLow = (quint32(quint8(firstMac[3])) << 16) | (quint32(quint8(firstMac[4])) << 8) | quint8(firstMac[5]);
    for (int i = 0; i < units; ++i) {
        Unit u;
        u.model = models[qMax(0, i - counted + 1)];
        u.behaviour = u.model->make();
        const bool own = i < counted;   // --type and --id name the --model processors only
        u.machineType = quint8(own && cli.isSet(type) ? cli.value(type).toUInt() : u.model->machineType);
        u.machineId = quint8(own && cli.isSet(id) ? cli.value(id).toUInt() : u.model->machineId);
        u.mac = firstMac;
        const quint32 low = (macLow + quint32(i)) & 0xFFFFFFu;
        u.mac[3] = char(low >> 16);
        u.mac[4] = char(low >> 8);
        u.mac[5] = char(low);
        u.address = sameAddress ? firstIp : QHostAddress(firstIp.toIPv4Address() + quint32(i));
        for (const QCommandLineOption *o : {&function, &badValues}) {
            if (!cli.isSet(*o))
                continue;
            if (!u.behaviour->control(o->names().first().toLatin1(), cli.value(*o).toLatin1())) {
                std::fprintf(stderr, "model %s takes no --%s\n", qPrintable(u.model->name),
                             qPrintable(o->names().first()));
                return 2;
            }
        }
        fake.units.push_back(std::move(u));
    }
    fake.console = cli.isSet(consoleIp) ? QHostAddress(cli.value(consoleIp)) : QHostAddress();
    fake.applyInterface = cli.value(apply);
    fake.packReplies = cli.isSet(pack);
    fake.faults.dropAckPercent = qBound(0, cli.value(dropAcks).toInt(), 100);
    fake.faults.silent = cli.isSet(silent);
    fake.faults.badChecksum = cli.isSet(badChecksum);
    fake.faults.delayMs = qMax(0, cli.value(delay).toInt());
    bool burstOk = false;
    fake.burstCount = cli.value(burst).toInt(&burstOk);
    bool seedOk = false;
    fake.burstSeed = cli.value(burstSeed).toUInt(&seedOk);
    if (!burstOk || !seedOk || fake.burstCount < 0 || fake.burstCount > 100000) {
        std::fprintf(stderr, "--burst takes 0 to 100000 datagrams and --burst-seed a number\n");
        return 2;
    }
    bool floodOk = false;
    bool floodForOk = false;
    bool floodSourcesOk = false;
    bool floodFramesOk = false;
    fake.floodFrames = cli.value(floodFrames).toInt(&floodFramesOk);
    fake.floodRate = cli.value(flood).toInt(&floodOk);
    fake.floodSeconds = cli.value(floodFor).toInt(&floodForOk);
    fake.floodSources = cli.value(floodSources).toInt(&floodSourcesOk);
    if (!floodOk || !floodForOk || !floodSourcesOk || !floodFramesOk || fake.floodRate < 0 || fake.floodRate > 100000
        || fake.floodSeconds < 1 || fake.floodSeconds > 3600 || fake.floodSources < 1 || fake.floodSources > 200
        || fake.floodFrames < 0 || fake.floodFrames > 1000) {
        std::fprintf(stderr, "--flood takes 0 to 100000 datagrams a second, --flood-for 1 to 3600 s, "
                             "--flood-sources 1 to 200 and --flood-frames 1 to 1000\n");
        return 2;
    }
    const bool floodSourcesFit = (firstIp.toIPv4Address() & 0xFF) + quint32(fake.floodSources) - 1 <= 254;
    if (fake.floodSources > 1 && (fake.rack || !cli.isSet(apply) || !floodSourcesFit)) {
        std::fprintf(stderr, "--flood-sources %d needs a single processor, --apply-address and %d addresses from %s "
                             "in one network\n",
                     fake.floodSources, fake.floodSources, qPrintable(firstIp.toString()));
        return 2;
    }
    bool announceOk = false;
    bool perDatagramOk = false;
    bool announceForOk = false;
    fake.announceCount = cli.value(announceBurst).toInt(&announceOk);
    fake.announcePerDatagram = cli.value(announcePerDatagram).toInt(&perDatagramOk);
    fake.announceSeconds = cli.value(announceFor).toInt(&announceForOk);
    if (!announceOk || !perDatagramOk || !announceForOk || fake.announceCount < 0 || fake.announceCount > 1000000
        || fake.announcePerDatagram < 1 || fake.announcePerDatagram > 1000 || fake.announceSeconds < 0
        || fake.announceSeconds > 3600) {
        std::fprintf(stderr, "--announce-burst takes 0 to 1000000 announcements, --announce-per-datagram 1 to 1000 "
                             "and --announce-burst-for 0 to 3600 s\n");
        return 2;
    }
    if (cli.isSet(burstBeforeBeat)) {
        bool beforeOk = false;
        fake.burstBeforeBeatMs = cli.value(burstBeforeBeat).toInt(&beforeOk);
        if (!beforeOk || fake.burstBeforeBeatMs < 0 || fake.burstBeforeBeatMs > kHeartBeatMs || !cli.isSet(control)) {
            std::fprintf(stderr, "--burst-before-beat takes 0 to %d ms and needs --control\n", kHeartBeatMs);
            return 2;
        }
    }

    if (fake.rack && !fake.addAddresses())
        return 1;
    if (fake.floodSources > 1 && !fake.addFloodSources())
        return 1;
    if (!fake.open(quint16(cli.value(port).toUInt()), cli.value(logFile)))
        return 1;
    if (cli.isSet(control))
        fake.watchControl(cli.value(control));
    if (cli.isSet(absentAfter)) {
        const int forMs = cli.value(absentFor).toInt();
        QTimer::singleShot(cli.value(absentAfter).toInt(), &fake, [&fake, forMs] { fake.absentFor(forMs); });
    }
    if (cli.isSet(announce))
        fake.announce();
    const QString readyPath = cli.isSet(ready) ? cli.value(ready) : qEnvironmentVariable("KAV_NETNS_READY");
    if (!readyPath.isEmpty()) {
        QFile f(readyPath);
        f.open(QIODevice::WriteOnly);
    }
    for (const Unit &u : fake.units)
        std::fprintf(stderr, "fake processor %s (type %u, id %u) at %s, MAC %s\n", qPrintable(u.model->name),
                     u.machineType, u.machineId, qPrintable(u.address.toString()), u.mac.toHex(':').constData());
    return app.exec();
}
