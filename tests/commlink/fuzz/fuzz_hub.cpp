// Fuzz target for the hub with several processors on one wire. An input is a small program run
// against a new hub on the fake transports, with a hand-moved clock and no sender thread: each
// step takes its operation from one byte (kOps) and what it needs from the next few. A step is
//   - a datagram from one of several addresses, in the console's subnet or outside it: an
//     announcement (0x8081), a discovery answer (0x8080), an address answer (0x8100, most often
//     the confirmation of an address command the hub sent), the acknowledgement of the last
//     frame sent to an address (from that address or another, its checksum byte right or
//     wrong), an end of inquiry, a reply, raw bytes, a few such frames in one datagram or packed
//     in a long reply, or a flood of new processors;
//   - a USB chunk: discovery answers, an announcement, an acknowledgement, raw bytes;
//   - a command, an inquiry, a long frame or a heart-beat queued as a plug-in queues them, to
//     an address a processor was told to be at;
//   - a step of the clock (0 to 15 s), with or without the hub's timers and sender running as
//     a console's would; sender ticks; the address check; the moves' retries; the end of the
//     address verifications; the owed inquiries; a new search, on one of a few console
//     addresses, on a computer with a neighbour table or without; the neighbour entry for an
//     address naming another link, its processor's own, or none.
// Frames are built whole from a byte or two, so the fuzzer reaches moves, hand-overs and
// set-aside frames without first having to find checksums. Each step runs the posted events
// (the discards the sender reports) as the event loop would at once; the hub's own timers
// never fire: the steps call what they would.
//
// Receivers on the hub's signals and on the fake socket keep what the plug-ins and the wire
// were told, and abort when the hub breaks what must hold whatever it hears:
//   - every datagram is one whole frame to the processors' port; only a discovery request or
//     an address command goes to 255.255.255.255, an address command to nothing else, anything
//     else to a plausible unicast address; a discovery request to one address only to an
//     address a processor can be answered at, and, but while a datagram is read, only in the
//     console's subnet (a processor on line asked whether it is still there, a candidate address
//     looked at before a move, the two addresses of a processor in conflict);
//   - an address command names a processor heard since the search and an address in the
//     console's subnet that a processor can keep and no other host holds (the fake's neighbour
//     table holds two), and goes at most three times for one move;
//   - an address is given to one processor at a time (the one that held it is told first that
//     it lost it), and only an address a processor can keep; the hub tells only of the
//     processor types it knows;
//   - a frame queued for a processor (to the address it was told to be at, or to its MAC) goes
//     only where that processor is, and nothing goes to a processor answered for at two
//     addresses until it is announced again; a processor's frame never goes to its address when
//     another MAC was heard there since the processor last was (the wire's word, as the hub may
//     take it: announcements from the address they name, but not one repeating a claim whose
//     question is under way nor one of a MAC whose claim there went unanswered and that is not
//     known there; discovery answers asked for; confirmations of a move under way from the
//     address they name); where the computer has a neighbour table (a search may find one),
//     only through a link the processor's answer to a request sent to its address alone came
//     from (within a second of it, no request to all for three seconds before it), and only
//     while the neighbour entry there names that link; nothing but a question goes alone to an
//     address the hub holds contested (more than one host there, a question about it under
//     way), and there only the request for the link of the processor that waits for it; the
//     frames for one
//     processor leave in the order queued, an acknowledged frame never leaves again, and the
//     sender sends nothing that was not queued;
//   - one frame in flight to an address: the next leaves only once it is acknowledged, timed
//     out, or its processor left the address or may no longer be reached there; a resend only a
//     resend period after the last send, and three at most;
//   - a frame in flight ends only by a matching acknowledgement from its own address (which
//     always ends it), by its time-out or by its processor leaving or no longer being reached
//     there: an acknowledgement from another address or from USB releases nothing, and one that
//     releases nothing is no sign of life; replies and ends of inquiry are passed on with the
//     address they came from;
//   - memory stays bounded: one record per MAC, only for processors heard since the search, no
//     more than the console's /24 can address, and the sender holds no more frames than were
//     queued.
// Built for libFuzzer by scripts/fuzz.sh (clang) and replayed over the committed seeds by every
// test run (gcc, through tests/support/fuzzreplay_main.cpp). The seeds are written by
// make_corpus_hub.py, which names the operations as kOps orders them.

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <limits>
#include <set>
#include <vector>

#include "commlinkfakes.h"
#include "frame.h"
#include "ipv4.h"
#include "mactext.h"
#include "middlehandler.h"
#include "scanner.h"

namespace {

using Mac = std::array<BYTE, 6>;

// One input's run stays short: a flood fills the list to what a /24 can address, and every
// address check looks over the whole list.
constexpr int kMaxSteps = 256;
constexpr int kMaxFrames = 300;

constexpr int kResendMs = 3000;
constexpr int kMaxResends = 3; // the sender's own default
constexpr int kMaxAddressCommands = 3; // the device list's own default
// No more processors are listed over the network than the console's /24 can address.
constexpr int kListCap = 253;
constexpr quint16 kPort = Frame::kDevicePort;
constexpr WORD kCommand = 0x0801;
constexpr WORD kLongCommand = 0x0403;

const char *const kConsoles[] = {"10.77.0.1", "10.77.0.5", "10.77.0.200", "10.77.1.1"};
// Hosts that hold an address of each console's subnet without answering the processors'
// protocol (a PC, a printer): no processor may be moved there.
const int kForeignOctets[] = {23, 24};

[[noreturn]] void fail(const char *what, int line)
{
    std::fprintf(stderr, "fuzz_hub: %s (fuzz_hub.cpp:%d)\n", what, line);
    std::fflush(stderr);
    std::abort();
}

// KAV_FUZZ_TRACE=1 prints each step and what the hub did, to read a failing input by.
bool g_trace = false;

#define HUB_TRACE(...)                            \
    do {                                          \
        if (g_trace)                              \
            std::fprintf(stderr, __VA_ARGS__);    \
    } while (false)

#define HUB_EXPECT(condition, what) \
    do {                            \
        if (!(condition))           \
            fail(what, __LINE__);   \
    } while (false)

std::uint32_t address(int a, int b, int c, int d)
{
    return std::uint32_t(a) << 24 | std::uint32_t(b) << 16 | std::uint32_t(c) << 8
        | std::uint32_t(d);
}

std::uint32_t addressAt(const BYTE *p)
{
    return address(p[0], p[1], p[2], p[3]);
}

QString text(std::uint32_t a)
{
    return Ipv4::Format(a);
}

// An address a processor may be told to be at: in the console's subnet, neither the console's
// own nor the subnet's network or broadcast address.
bool keepable(std::uint32_t a, std::uint32_t console)
{
    const std::uint32_t last = a & 0xFFu;
    return (a >> 8) == (console >> 8) && a != console && last != 0 && last != 255;
}

Mac macAt(const BYTE *p)
{
    Mac m;
    std::copy(p, p + 6, m.begin());
    return m;
}

// The tag of a frame a plug-in queued: its first two parameter or payload bytes.
int tagOf(const QByteArray &frame)
{
    const bool isLong = frame.size() == int(Frame::kLongLen);
    const auto *b = reinterpret_cast<const BYTE *>(frame.constData())
        + (isLong ? Frame::kLongPayloadOffset : Frame::kShortParamOffset);
    return b[0] | b[1] << 8;
}

Mac macOf(unsigned n)
{
    return Mac{0x00, 0x11, 0x22, 0x33, BYTE(0x40 | ((n >> 8) & 0x0F)), BYTE(n & 0xFF)};
}

// The bytes of the program; past its end every byte reads 0.
class Program
{
public:
    Program(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}
    bool AtEnd() const { return m_pos >= m_size; }
    BYTE Next() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    QByteArray Take(int n)
    {
        const std::size_t k = std::min(std::size_t(n), m_size - m_pos);
        QByteArray out(reinterpret_cast<const char *>(m_data + m_pos), int(k));
        m_pos += k;
        return out;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

enum Op : BYTE {
    Announce, Discover, AddressAnswer, Ack, End, Reply, Raw, Burst, Flood, Usb,
    Command, Inquiry, Long, Beat, Clock, Tick, Check, Retry, Owed, Search, Verify, Neighbour
};
const char *const kOpNames[] = {"announce", "discover", "address answer", "ack", "end", "reply",
                                "raw", "burst", "flood", "usb", "command", "inquiry", "long",
                                "beat", "clock", "tick", "check", "retry", "owed", "search",
                                "verify", "neighbour"};
// The operation of a step is kOps[byte % 32]: frames from processors and the sender's ticks
// come most often.
const Op kOps[32] = {Announce, Announce, Neighbour, Discover, Discover, AddressAnswer,
                     AddressAnswer, Ack, Ack, Ack, End, Reply, Raw, Burst, Burst, Flood,
                     Usb, Command, Command, Command, Inquiry, Long, Beat, Clock, Clock,
                     Tick, Tick, Verify, Check, Retry, Owed, Search};

class Run
{
public:
    Run();
    ~Run();
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    void Step(Program &p);

private:
    // What a datagram or chunk holds, read before the hub reads it.
    struct Heard {
        std::vector<std::array<BYTE, 3>> acks; // checksum byte and command word of each
        std::set<std::uint32_t> named;          // the addresses its announcements name
        std::map<Mac, int> answers;             // the answers of each processor it carries
        int frames = 0;
        bool onlyAcks = true;
    };
    // A frame a plug-in queued; its tag is in its first two parameter (or payload) bytes.
    struct Queued {
        WORD command = 0;
        bool isLong = false;
        bool forSomeone = false; // a processor was told to be at its address when it was queued
        Mac mac{};
        bool sent = false;
        bool released = false;
    };
    // The sender frames sent to one address.
    struct Dest {
        QByteArray last;          // the last frame sent there: the one in flight, while one is
        std::int64_t firstMs = 0; // when it was first sent
        std::int64_t lastMs = 0;  // when it was last sent
        int sends = 0;
        bool live = false;        // not yet acknowledged, and its processor still there
    };

    void Do(Op op, Program &p);
    // Program pieces.
    std::uint32_t AddressOf(BYTE b);
    std::uint32_t SourceOf(BYTE b);
    QByteArray DiscoveryFrame(WORD command, Program &p, std::uint32_t *named);
    QByteArray AddressAnswerFrame(Program &p);
    QByteArray AckFrame(BYTE which, bool damaged, std::uint32_t *to);
    QByteArray FrameOfKind(BYTE kind, Program &p);
    bool Budget(int frames);
    void Deliver(const QByteArray &datagram, std::uint32_t from);
    void DeliverUsb(const QByteArray &chunk);
    Heard Look(const QByteArray &bytes, bool usb);
    void Answered();
    void Queue(Program &p, WORD command);
    void Ticks(int n);
    void SendOwed();
    void NewSearch(std::uint32_t console);
    void RunTimers();

    // Checks.
    void OnSend(const kavtest::SentDatagram &d);
    void OnAddressCommand(const BYTE *params);
    void OnSenderFrame(std::uint32_t to, const QByteArray &bytes, WORD command);
    void OnMachine(const QString &ip, const BYTE *macAddr, uint type);
    void Lost(std::uint32_t a);
    void Joined(std::uint32_t a);
    std::map<std::uint32_t, bool> InFlight() const;
    void Settle();
    void CheckBounds();
    // The hearings of a datagram the hub may take, and what it took.
    struct Hearing {
        Mac mac{};
        std::uint32_t at = 0;
        bool announcement = false;
        bool asked = false; // a discovery answer asked for before the datagram came
        bool confirmation = false;
    };
    std::vector<Hearing> Hearings(const QByteArray &datagram, std::uint32_t from) const;
    void TakeHearings(const std::vector<Hearing> &hearings);
    int Held() const;

    kavtest::ManualClock m_clock;
    kavtest::FakeUdpLink *m_udp = nullptr;
    kavtest::FakeUsbPort *m_usb = nullptr;
    std::uint32_t m_console = 0;
    int m_frames = 0;

    // What the plug-ins were told: which processor is at which address, and which are answered
    // for at two addresses.
    std::map<std::uint32_t, Mac> m_holder;
    std::map<Mac, std::uint32_t> m_where;
    std::set<std::uint32_t> m_everHeld;
    std::set<Mac> m_inConflict;

    // The address commands of a processor's move since it last said where it is.
    struct Move {
        std::uint32_t to = 0;
        int sends = 0;
    };
    // Since the search: the processors heard, their moves, the latest address commands (for
    // confirmations).
    std::set<Mac> m_heard;
    std::map<Mac, Move> m_moves;
    // While a datagram or chunk is read: the answers of each processor in it, and the address
    // commands for its move sent since its plan last changed address.
    std::map<Mac, int> m_answersNow;
    std::map<Mac, int> m_commandsNow;
    std::vector<std::pair<Mac, std::uint32_t>> m_recentCommands;

    // What the wire said, as the hub may take it: when each MAC was last heard at each address
    // of the console's subnet (a running count), and where each was heard last. An address where
    // an answer may or may not have been taken (a question went while its datagram was read) is
    // left out of the check until the next search.
    std::map<std::uint32_t, std::map<Mac, std::uint64_t>> m_wireHeard;
    std::map<Mac, std::uint32_t> m_wirePlace;
    std::set<std::uint32_t> m_wireUncertain;
    std::uint64_t m_wireCount = 0;
    std::int64_t m_askedAllUntil = std::numeric_limits<std::int64_t>::min();
    // The last request to all, each request to one address alone (when it went, and the link
    // the neighbour entry named then), and the links each processor answered such a request
    // through (the only ones its frames may go through).
    std::int64_t m_lastToAllMs = std::numeric_limits<std::int64_t>::min() / 2;
    std::map<std::uint32_t, std::pair<std::int64_t, std::array<BYTE, 6>>> m_askedAlone;
    std::map<Mac, std::set<std::array<BYTE, 6>>> m_mayLink;
    std::map<std::uint32_t, std::int64_t> m_askedUntil;
    bool m_askedAllNow = false;

    std::map<int, Queued> m_tags;
    int m_nextTag = 1;
    std::map<std::pair<Mac, bool>, int> m_lastFirstSent; // per processor, short or long
    // Per address, short or long: the last frame first sent there since a processor last came
    // or left (when the frames waiting for it join or leave the address's own).
    std::map<std::pair<std::uint32_t, bool>, int> m_lastSentHere;
    std::set<std::uint32_t> m_queuedTo;
    int m_queued = 0;

    std::map<std::uint32_t, Dest> m_dests;
    std::vector<std::uint32_t> m_destOrder;

    // Since the last settling (after a step's other work and after each sender tick): which
    // addresses had a frame in flight, lost their processor, were sent to.
    std::map<std::uint32_t, bool> m_inFlight;
    std::set<std::uint32_t> m_lost;
    std::set<std::uint32_t> m_sentTo;
    std::set<std::uint32_t> m_named; // while a datagram is read: its announcements' addresses
    bool m_ticked = false;
    bool m_reading = false;
    QString m_from;
    int m_signsOfLife = 0;
    std::uint32_t m_ackFrom = 0;
    std::vector<std::array<BYTE, 3>> m_acks;

    std::unique_ptr<MiddleHandler> m_hub;
};

Run::Run()
{
    m_hub = kavtest::makeFakeHub(&m_udp, &m_usb, &m_clock, kResendMs);
    m_udp->onSend = [this](const kavtest::SentDatagram &d) { OnSend(d); };
    MiddleHandler *hub = m_hub.get();
    QObject::connect(hub, &MiddleHandler::SigMachineIPEvent,
                     [this](QString ip, BYTE *mac, uint type, uint) { OnMachine(ip, mac, type); });
    QObject::connect(hub, &MiddleHandler::SigHpsEvent, [this](QString ip) {
        HUB_EXPECT(m_reading, "a sign of life while nothing was heard");
        HUB_EXPECT(ip == m_from, "a sign of life passed on with another address than its own");
        ++m_signsOfLife;
    });
    QObject::connect(hub, &MiddleHandler::SigMachineData, [this](QString ip, DWORD command,
                                                                 BYTE *buff) {
        HUB_EXPECT(m_reading, "a reply passed on while nothing was heard");
        HUB_EXPECT(ip == m_from, "a reply passed on with another address than its own");
        HUB_EXPECT(command != Frame::CmdAck && command != Frame::CmdInquiryEnd
                       && command != Frame::CmdInquiryEnd2 && command != Frame::CmdDiscover
                       && command != Frame::CmdAnnounce && command != Frame::CmdSetAddress,
                   "a frame the hub answers itself passed on as a reply");
        volatile BYTE sink = 0;
        for (int i = 0; i < Wire::kParamLen; ++i)
            sink = BYTE(sink + buff[i]);
        (void)sink;
    });
    QObject::connect(
        hub, &MiddleHandler::SigAddressConflict, [this](QString ip, BYTE *mac, QString other) {
            std::uint32_t at = 0;
            HUB_EXPECT(mac && Ipv4::Parse(ip, &at), "a conflict told without a MAC or an address");
            const Mac m = macAt(mac);
            Mac otherMac{};
            std::uint32_t second = 0;
            if (other.isEmpty()) {
                // No free address for `m`, which answers where another processor is told to be.
                const auto held = m_holder.find(at);
                HUB_EXPECT(
                    held != m_holder.end() && held->second != m,
                    "no free address told of an address no other processor is told to be at");
            } else if (ParseMacText(other.section(QStringLiteral(", "), 0, 0), &otherMac)) {
                // The other hosts there, every one a MAC.
                for (const QString &host : other.split(QStringLiteral(", "))) {
                    HUB_EXPECT(ParseMacText(host, &otherMac) && otherMac != m,
                               "two hosts at one address told with a host that is no MAC");
                }
                HUB_EXPECT(m_where.count(m) && m_where[m] == at,
                           "two hosts at one address told of a processor not told to be there");
            } else {
                HUB_EXPECT(Ipv4::Parse(other, &second) && second != at && m_where.count(m)
                               && m_where[m] == at,
                           "a conflict told of a processor not told to be at the address it names");
                m_inConflict.insert(m);
            }
        });
    QObject::connect(hub, &MiddleHandler::SigUIRefreshRequstCmdEnd, [this](QString ip) {
        HUB_EXPECT(m_reading, "an end of inquiry while nothing was heard");
        HUB_EXPECT(ip == m_from, "an end of inquiry passed on with another address than its own");
    });
    NewSearch(address(10, 77, 0, 1));
    m_udp->clearSent();
}

Run::~Run()
{
    m_udp->onSend = nullptr;
}

void Run::NewSearch(std::uint32_t console)
{
    // A search as the device list page runs it, but its address check comes as a step of its
    // own (the hub's delayed call would wait for a real timer).
    m_console = console;
    m_heard.clear();
    m_moves.clear();
    m_recentCommands.clear();
    m_inConflict.clear();
    m_wireHeard.clear();
    m_wirePlace.clear();
    m_wireUncertain.clear();
    m_askedUntil.clear();
    m_askedAlone.clear();
    m_mayLink.clear();
    m_udp->hostsAt.clear();
    for (int octet : kForeignOctets)
        m_udp->hostsAt.insert(text((console & 0xFFFFFF00u) | std::uint32_t(octet)));
    m_hub->On_SigSetBroadcastLocalIpPort(text(console), kPort);
    Wire::Params p = Wire::Filled();
    p[0] = 0xFF;
    for (int i = 0; i < 4; ++i)
        p[std::size_t(1 + i)] = BYTE(console >> (24 - 8 * i));
    // The search's broadcast: what answers it within the answer time counts. (Its delayed
    // address check never fires here: no event loop runs timers.)
    m_hub->On_SigSendBroadcastCmd(Frame::CmdDiscover, p.data(), QString());
}

// Mostly a few neighbouring addresses of the subnet (so processors clash), and the places the
// hub moves them to; now and then an address a processor must not keep, one outside the
// subnet, or one no processor can have.
std::uint32_t Run::AddressOf(BYTE b)
{
    const int pick = b >> 3;
    switch (b & 7) {
    case 5: {
        static const int special[8] = {0, 1, 5, 200, 255, 254, 253, 20};
        return address(10, 77, 0, special[pick & 7]);
    }
    case 6: {
        static const std::uint32_t outside[8] = {
            address(192, 168, 5, 9), address(10, 77, 1, 7),  address(127, 0, 0, 1),
            address(0, 0, 0, 0),     address(224, 0, 0, 5), address(255, 255, 255, 255),
            address(10, 77, 1, 255), address(169, 254, 1, 1)};
        return outside[pick & 7];
    }
    case 7:
        if ((pick & 1) && !m_recentCommands.empty())
            return m_recentCommands[std::size_t(pick >> 1) % m_recentCommands.size()].second;
        if (!m_holder.empty()) {
            auto it = m_holder.begin();
            std::advance(it, std::ptrdiff_t(std::size_t(pick >> 1) % m_holder.size()));
            return it->first;
        }
        return address(10, 77, 0, 2 + pick % 24);
    default:
        return address(10, 77, 0, 2 + pick % 24);
    }
}

// A datagram comes from a host's own address: never from a broadcast, multicast, loopback or
// unspecified one.
bool sendable(std::uint32_t a)
{
    const std::uint32_t last = a & 0xFFu;
    return Ipv4::IsPlausibleUnicast(a) && last != 0 && last != 255;
}

std::uint32_t Run::SourceOf(BYTE b)
{
    const std::uint32_t a = AddressOf(b);
    return sendable(a) ? a : address(10, 77, 0, 2 + (b >> 3) % 24);
}

// A discovery answer or announcement: type (2, 10, 11 or any), id, one of 16 MACs, the
// address it names.
QByteArray Run::DiscoveryFrame(WORD command, Program &p, std::uint32_t *named)
{
    const BYTE t = p.Next();
    const BYTE m = p.Next();
    const BYTE a = p.Next();
    static const BYTE types[4] = {2, 10, 11, 0};
    QByteArray params(32, '\x55');
    params[0] = char((t & 3) == 3 ? t >> 2 : types[t & 3]);
    params[1] = char(t >> 2);
    params[2] = 0;
    const Mac mac = macOf(m & 15);
    for (int i = 0; i < 6; ++i)
        params[3 + i] = char(mac[std::size_t(i)]);
    const std::uint32_t to = AddressOf(a);
    for (int i = 0; i < 4; ++i)
        params[9 + i] = char(to >> (24 - 8 * i));
    if (named)
        *named = to;
    return kavtest::shortFrameBytes(command, params);
}

// Most often the confirmation of an address command the hub sent; else any MAC and address.
QByteArray Run::AddressAnswerFrame(Program &p)
{
    const BYTE x = p.Next();
    if ((x & 1) && !m_recentCommands.empty()) {
        const std::size_t n = m_recentCommands.size();
        const auto &move = m_recentCommands[n - 1 - std::size_t(x >> 1) % n];
        QByteArray params(32, '\x55');
        params[0] = char((x & 2) ? 10 : 2);
        params[1] = 1;
        params[2] = 0;
        for (int i = 0; i < 6; ++i)
            params[3 + i] = char(move.first[std::size_t(i)]);
        for (int i = 0; i < 4; ++i)
            params[9 + i] = char(move.second >> (24 - 8 * i));
        return kavtest::shortFrameBytes(Frame::CmdSetAddress, params);
    }
    return DiscoveryFrame(Frame::CmdSetAddress, p, nullptr);
}

// The acknowledgement of the last frame sent to one of the addresses sent to; its checksum
// byte one off when damaged.
QByteArray Run::AckFrame(BYTE which, bool damaged, std::uint32_t *to)
{
    QByteArray params(32, '\x55');
    if (!m_destOrder.empty()) {
        const std::uint32_t d = m_destOrder[which % m_destOrder.size()];
        params = kavtest::ackParamsFor(m_dests[d].last);
        if (to)
            *to = d;
    } else {
        params[1] = char(which);
    }
    if (damaged)
        params[0] = char(params[0] + 1);
    return kavtest::shortFrameBytes(Frame::CmdAck, params);
}

// One frame of a burst: its kind from the low bits, a damaged checksum from the top one.
QByteArray Run::FrameOfKind(BYTE kind, Program &p)
{
    const bool damaged = kind & 0x80;
    QByteArray f;
    switch (kind & 7) {
    case 0:
    case 1:
        f = DiscoveryFrame(Frame::CmdAnnounce, p, nullptr);
        break;
    case 2:
        f = DiscoveryFrame(Frame::CmdDiscover, p, nullptr);
        break;
    case 3:
        f = AddressAnswerFrame(p);
        break;
    case 4:
    case 5:
        f = AckFrame(p.Next(), false, nullptr);
        break;
    case 6:
        f = kavtest::shortFrameBytes((kind & 8) ? Frame::CmdInquiryEnd2 : Frame::CmdInquiryEnd);
        break;
    default:
        f = kavtest::shortFrameBytes(WORD(0x0900 | p.Next()), p.Take(4));
        break;
    }
    if (damaged)
        f[38] = char(f[38] + 1);
    return f;
}

bool Run::Budget(int frames)
{
    if (m_frames + frames > kMaxFrames)
        return false;
    m_frames += frames;
    return true;
}

Run::Heard Run::Look(const QByteArray &bytes, bool usb)
{
    Heard h;
    const auto handler = [this, &h](WORD command, const BYTE *p) {
        ++h.frames;
        if (command == Frame::CmdAck)
            h.acks.push_back({p[0], p[1], p[2]});
        else
            h.onlyAcks = false;
        if (command == Frame::CmdAnnounce)
            h.named.insert(addressAt(p + 9));
        if (command == Frame::CmdDiscover || command == Frame::CmdAnnounce
            || command == Frame::CmdSetAddress) {
            const Mac mac = macAt(p + 3);
            ++h.answers[mac];
            if (command != Frame::CmdSetAddress)
                m_heard.insert(mac);
        }
    };
    const auto *data = reinterpret_cast<const BYTE *>(bytes.constData());
    if (usb)
        ReplyScan::ScanUsbData(data, std::size_t(bytes.size()), handler);
    else
        ReplyScan::ScanUdpData(data, std::size_t(bytes.size()), handler);
    return h;
}

// A processor that said where it is starts its move afresh: with the command sent as it was
// read, if one was.
void Run::Answered()
{
    for (const auto &a : m_answersNow) {
        if (!m_commandsNow.count(a.first))
            m_moves[a.first].sends = 0;
    }
    m_answersNow.clear();
    m_commandsNow.clear();
}

void Run::Deliver(const QByteArray &datagram, std::uint32_t from)
{
    const Heard h = Look(datagram, false);
    const QString source = text(from);
    const bool wasInFlight = m_hub->sender().Snapshot(source).inFlight;
    HUB_TRACE("   %d frames from %s\n", h.frames, qPrintable(source));
    m_reading = true;
    m_from = source;
    m_named = h.named;
    m_signsOfLife = 0;
    m_answersNow = h.answers;
    const std::vector<Hearing> hearings = Hearings(datagram, from);
    // A discovery answer from an address asked alone within a second, when no request to all
    // went for three seconds before that request (nor since): the link that request went to (or
    // the entry now, where it went unresolved) may become its processor's.
    const auto alone = m_askedAlone.find(from);
    if (alone != m_askedAlone.end() && *m_clock.ms - alone->second.first <= 1000
        && m_lastToAllMs + 3000 <= alone->second.first) {
        std::array<BYTE, 6> link = alone->second.second;
        if (link == std::array<BYTE, 6>{} && !m_udp->NeighbourLink(from, &link))
            link = {};
        for (const Hearing &h : hearings) {
            if (!h.announcement && !h.confirmation && h.at == from && link != std::array<BYTE, 6>{})
                m_mayLink[h.mac].insert(link);
        }
    }
    m_askedAllNow = false;
    m_hub->On_ReadData(datagram, source);
    m_reading = false;
    TakeHearings(hearings);
    if (g_trace) {
        for (const auto &r : m_hub->holders().Routes())
            HUB_TRACE("   route %02x at %s\n", r.first[5], qPrintable(text(r.second.address)));
        for (std::uint32_t a : m_hub->holders().ContestedAddresses())
            HUB_TRACE("   contested %s\n", qPrintable(text(a)));
    }
    m_named.clear();
    Answered();
    m_ackFrom = from;
    m_acks = h.acks;
    // An acknowledgement is a sign of life only when it released the frame in flight.
    if (h.frames > 0 && h.onlyAcks) {
        const bool released = wasInFlight && !m_hub->sender().Snapshot(source).inFlight;
        HUB_EXPECT((m_signsOfLife > 0) == released,
                   released ? "an acknowledgement that released a frame was no sign of life"
                            : "an acknowledgement that released nothing taken for a sign of life");
    }
}

std::vector<Run::Hearing> Run::Hearings(const QByteArray &datagram, std::uint32_t from) const
{
    std::vector<Hearing> out;
    const std::int64_t now = *m_clock.ms;
    const auto handler = [&](WORD command, const BYTE *p) {
        if (command != Frame::CmdDiscover && command != Frame::CmdAnnounce
            && command != Frame::CmdSetAddress)
            return;
        if ((p[0] != 2 && p[0] != 10 && p[0] != 11)
            || (command != Frame::CmdSetAddress && p[9] == 0))
            return;
        Hearing h;
        h.mac = macAt(p + 3);
        h.at = addressAt(p + 9);
        h.announcement = command == Frame::CmdAnnounce;
        h.confirmation = command == Frame::CmdSetAddress;
        if (h.announcement && h.at != from)
            return;
        // A claim has one question: announced again while that question is under way, it is the
        // same claim, which the question's end settles.
        if (h.announcement && m_hub->holders().ClaimAsked(h.mac, h.at))
            return;
        // A MAC whose claim of that address was asked and went unanswered gets nothing from its
        // word there again (until it answers), unless it is known there.
        if (h.announcement && m_hub->holders().SilentClaimant(h.mac, h.at)
            && !m_hub->holders().KnownAt(h.at).contains(h.mac))
            return;
        const bool inSubnet = (h.at >> 8) == (m_console >> 8);
        if (command == Frame::CmdDiscover) {
            const auto asked = m_askedUntil.find(from);
            h.asked = (h.at == from || !inSubnet)
                && (now < m_askedAllUntil || (asked != m_askedUntil.end() && now < asked->second));
        }
        // Heard where no processor of the subnet can be: elsewhere, all the same.
        if (!inSubnet || h.at == m_console || h.at == Ipv4::kBroadcast)
            h.at = 0;
        if (h.confirmation) {
            // Taken only from the address it names, as the confirmation of the move the hub has
            // under way (or gave up).
            if (h.at != from)
                return;
            const MachineRecord *r = m_hub->devices().Find(h.mac);
            if (!r || r->move.to != h.at
                || (r->move.state != ::Move::State::Commanded
                    && r->move.state != ::Move::State::GivenUp))
                return;
        }
        out.push_back(h);
    };
    ReplyScan::ScanUdpData(reinterpret_cast<const BYTE *>(datagram.constData()),
                           std::size_t(datagram.size()), handler);
    return out;
}

void Run::TakeHearings(const std::vector<Hearing> &hearings)
{
    for (const Hearing &h : hearings) {
        if (!h.announcement && !h.confirmation && !h.asked) {
            // Taken only if a question the datagram itself made the hub ask came before it.
            if (m_askedAllNow)
                m_wireUncertain.insert(h.at);
            continue;
        }
        if (!m_hub->devices().Find(h.mac))
            continue; // not listed: a full list refused it
        m_wirePlace[h.mac] = h.at;
        if (h.at == 0)
            continue;
        m_wireHeard[h.at][h.mac] = ++m_wireCount;
        const char *how = h.announcement ? " (announced)" : h.confirmation ? " (took it)" : "";
        HUB_TRACE("   heard %02x at %s%s\n", h.mac[5], qPrintable(text(h.at)), how);
    }
}

void Run::DeliverUsb(const QByteArray &chunk)
{
    m_answersNow = Look(chunk, true).answers;
    m_reading = true;
    m_from = QStringLiteral("USB");
    m_hub->On_ReadUsbData(chunk);
    m_reading = false;
    Answered();
}

// A plug-in queues to where a processor was told to be, else (before any was) to an address of
// the subnet; now and then to USB.
void Run::Queue(Program &p, WORD command)
{
    const BYTE g = p.Next();
    QString ip;
    std::uint32_t to = 0;
    bool byMac = false;
    Mac mac{};
    if (g == 0xFF) {
        ip = QStringLiteral("USB");
    } else if (g >= 0xF0 && !m_heard.empty()) {
        // As a plug-in sends to a processor it knows at no address.
        auto it = m_heard.begin();
        std::advance(it, std::ptrdiff_t(std::size_t(g) % m_heard.size()));
        mac = *it;
        byMac = true;
        ip = MacText(mac.data());
    } else {
        if (!m_holder.empty() && g < 0xC0) {
            auto it = m_holder.begin();
            std::advance(it, std::ptrdiff_t(g % m_holder.size()));
            to = it->first;
        } else if (!m_everHeld.empty()) {
            auto it = m_everHeld.begin();
            std::advance(it, std::ptrdiff_t(g % m_everHeld.size()));
            to = *it;
        } else {
            to = address(10, 77, 0, 2 + g % 24);
        }
        ip = text(to);
        m_queuedTo.insert(to);
    }
    const int tag = m_nextTag++;
    Queued q;
    q.command = command;
    q.isLong = command == kLongCommand;
    const auto held = m_holder.find(to);
    q.forSomeone = byMac || held != m_holder.end();
    if (byMac)
        q.mac = mac;
    else if (q.forSomeone)
        q.mac = held->second;
    m_tags[tag] = q;
    ++m_queued;
    if (q.isLong) {
        Wire::LongPayload payload = Wire::FilledLong();
        payload[0] = BYTE(tag);
        payload[1] = BYTE(tag >> 8);
        m_hub->On_SendUdpLongCmd(command, payload.data(), p.Next(), ip);
        return;
    }
    Wire::Params params = Wire::Filled();
    params[0] = BYTE(tag);
    params[1] = BYTE(tag >> 8);
    m_hub->On_SendUdpCmd(ip, command, params.data());
}

// Each tick is settled on its own: a tick that times a frame out may send the next at once.
void Run::Ticks(int n)
{
    Settle();
    for (int i = 0; i < n; ++i) {
        m_hub->sender().SendTick();
        m_ticked = true;
        Settle();
    }
}

void Run::SendOwed()
{
    const int before = Held();
    m_hub->SendOwedInquiries();
    m_queued += std::max(0, Held() - before);
}

// What a running console does when time passes: the hub's timers call it, and the sender
// sends whatever may go.
void Run::RunTimers()
{
    m_hub->SettleAddresses();
    SendOwed();
    for (int i = 0; i < 32; ++i) {
        const auto before = m_inFlight;
        const int held = Held();
        Ticks(1);
        if (m_inFlight == before && Held() == held)
            break;
    }
}

void Run::Do(Op op, Program &p)
{
    switch (op) {
    case Neighbour: {
        // The computer's neighbour entry for an address comes to name another link, or its
        // processor's own, or none: as hosts answer the system's address resolution.
        const std::uint32_t at = AddressOf(p.Next());
        const BYTE n = p.Next() & 7;
        std::array<BYTE, 6> link{};
        Mac told{};
        if (n >= 1 && n <= 3)
            link = {0x02, 0, 0, 0, 0, n};
        else if (n >= 4 && m_hub->holders().ToldAt(at, &told)) {
            if (const MachineRecord *r = m_hub->devices().Find(told))
                link = r->link;
        }
        m_udp->SetNeighbour(text(at), link);
        HUB_TRACE("   neighbour entry for %s names %02x\n", qPrintable(text(at)), link[5]);
        break;
    }
    case Announce: {
        std::uint32_t named = 0;
        const QByteArray f = DiscoveryFrame(Frame::CmdAnnounce, p, &named);
        const BYTE s = p.Next();
        // Most announcements come from the address they name.
        const std::uint32_t from = (s & 3) && sendable(named) ? named : SourceOf(s >> 2);
        if (Budget(1))
            Deliver(f, from);
        break;
    }
    case Discover: {
        std::uint32_t named = 0;
        const QByteArray f = DiscoveryFrame(Frame::CmdDiscover, p, &named);
        const BYTE s = p.Next();
        const std::uint32_t from = (s & 1) && sendable(named) ? named : SourceOf(s >> 1);
        if (Budget(1))
            Deliver(f, from);
        break;
    }
    case AddressAnswer: {
        const QByteArray f = AddressAnswerFrame(p);
        const std::uint32_t from = SourceOf(p.Next());
        if (Budget(1))
            Deliver(f, from);
        break;
    }
    case Ack: {
        const BYTE which = p.Next();
        const BYTE flags = p.Next();
        std::uint32_t to = 0;
        const QByteArray f = AckFrame(which, flags & 2, &to);
        // Most acknowledgements come from where the frame went; some from another address.
        const std::uint32_t from = (flags & 1) || to == 0 ? SourceOf(flags >> 2) : to;
        if (Budget(1))
            Deliver(f, from);
        break;
    }
    case End: {
        const BYTE s = p.Next();
        const WORD command = (s & 1) ? Frame::CmdInquiryEnd2 : Frame::CmdInquiryEnd;
        const QByteArray f = kavtest::shortFrameBytes(command);
        if (Budget(1))
            Deliver(f, SourceOf(BYTE(s | 7)));
        break;
    }
    case Reply: {
        static const WORD commands[8] = {0x0901, 0x0911, Frame::CmdQuietReply,
                                         Frame::CmdQuietReply2, 0x0402, 0x0300,
                                         Frame::CmdInquire, Frame::CmdHeartBeat};
        const BYTE c = p.Next();
        const std::uint32_t from = SourceOf(p.Next());
        const QByteArray f = kavtest::shortFrameBytes(commands[c & 7], p.Take(c >> 3));
        if (Budget(1))
            Deliver(f, from);
        break;
    }
    case Raw: {
        const std::uint32_t from = SourceOf(p.Next());
        const QByteArray bytes = p.Take(p.Next());
        if (Budget(1 + bytes.size() / int(Frame::kShortLen)))
            Deliver(bytes, from);
        break;
    }
    case Burst: {
        const std::uint32_t from = SourceOf(p.Next());
        const BYTE c = p.Next();
        const int n = 1 + (c & 7);
        QByteArray frames;
        for (int i = 0; i < n; ++i)
            frames += FrameOfKind(p.Next(), p);
        if (!Budget(n))
            break;
        if (!(c & 8)) {
            Deliver(frames, from);
            break;
        }
        // Packed in a long reply, as a processor answers an inquiry; its count byte is the
        // number of frames or, now and then, any.
        Wire::LongPayload payload{};
        std::copy(frames.begin(), frames.end(), payload.begin());
        QByteArray f(int(Frame::kLongLen), '\0');
        Frame::BuildLongFrame(reinterpret_cast<BYTE *>(f.data()), Frame::CmdLongReply,
                              (c & 0x10) ? p.Next() : BYTE(n), payload.data());
        Deliver(f, from);
        break;
    }
    case Flood: {
        // Many new processors in one datagram, all at one address or at one each, as a host
        // that lies or a rack that starts at once sends them.
        const std::uint32_t from = SourceOf(p.Next());
        const unsigned base = unsigned(p.Next()) << 8 | p.Next();
        const BYTE c = p.Next();
        const BYTE how = p.Next();
        const std::uint32_t first = AddressOf(p.Next());
        // Up to 32 processors; with the top bit of `how`, enough to fill the subnet.
        int n = 1 + ((how & 0x80) ? c : (c & 0x1F));
        n = std::min(n, kMaxFrames - m_frames);
        if (n <= 0)
            break;
        Budget(n);
        QByteArray frames;
        for (int i = 0; i < n; ++i) {
            QByteArray params(32, '\x55');
            params[0] = char((how & 2) ? 2 : 10);
            params[1] = char(i);
            params[2] = 0;
            const Mac mac = macOf(base + unsigned(i));
            for (int k = 0; k < 6; ++k)
                params[3 + k] = char(mac[std::size_t(k)]);
            const std::uint32_t at =
                (how & 1) ? first : (first & 0xFFFFFF00u) | ((first + std::uint32_t(i)) & 0xFFu);
            for (int k = 0; k < 4; ++k)
                params[9 + k] = char(at >> (24 - 8 * k));
            const WORD command = (how & 4) ? Frame::CmdDiscover : Frame::CmdAnnounce;
            frames += kavtest::shortFrameBytes(command, params);
        }
        Deliver(frames, (how & 8) && sendable(first) ? first : from);
        break;
    }
    case Usb: {
        const BYTE k = p.Next();
        QByteArray chunk;
        switch (k & 3) {
        case 0:
            chunk = DiscoveryFrame(Frame::CmdDiscover, p, nullptr);
            break;
        case 1:
            chunk = DiscoveryFrame(Frame::CmdAnnounce, p, nullptr);
            break;
        case 2:
            chunk = AckFrame(p.Next(), k & 4, nullptr);
            break;
        default:
            chunk = p.Take(k >> 2);
            break;
        }
        if (Budget(1 + chunk.size() / int(Frame::kShortLen)))
            DeliverUsb(chunk);
        break;
    }
    case Command:
        Queue(p, kCommand);
        break;
    case Inquiry:
        Queue(p, Frame::CmdInquire);
        break;
    case Long:
        Queue(p, kLongCommand);
        break;
    case Beat:
        Queue(p, Frame::CmdHeartBeat);
        break;
    case Clock: {
        const BYTE b = p.Next();
        m_clock.advance(std::int64_t(b & 0x7F) * 120);
        if (b & 0x80)
            RunTimers();
        break;
    }
    case Tick:
        Ticks(1 + (p.Next() & 7));
        break;
    case Check:
        m_hub->On_InquireTimer();
        break;
    case Retry:
    case Verify:
        // What the address rule has due: questions, candidates, address commands.
        m_hub->SettleAddresses();
        break;
    case Owed:
        SendOwed();
        break;
    case Search: {
        // A search, on a computer with a neighbour table to read or without one.
        std::uint32_t console = 0;
        const BYTE b = p.Next();
        Ipv4::Parse(QString::fromLatin1(kConsoles[b & 3]), &console);
        m_udp->neighbourTable = (b & 4) != 0;
        NewSearch(console);
        break;
    }
    }
}

void Run::Step(Program &p)
{
    m_inFlight = InFlight();
    const Op op = kOps[p.Next() & 31];
    HUB_TRACE("-- %s at %lld ms\n", kOpNames[op], static_cast<long long>(*m_clock.ms));
    Do(op, p);
    // The discards the sender reported reach the inquiry gate through the event queue.
    QCoreApplication::sendPostedEvents(m_hub.get(), QEvent::MetaCall);
    Settle();
    CheckBounds();
    m_udp->clearSent();
    m_usb->writes.clear();
}

void Run::OnSend(const kavtest::SentDatagram &d)
{
    const int size = d.bytes.size();
    HUB_EXPECT(size == int(Frame::kShortLen) || size == int(Frame::kLongLen),
               "a datagram that is not one whole frame");
    HUB_EXPECT(d.to.port == kPort, "a datagram to another port than the processors'");
    const auto *b = reinterpret_cast<const BYTE *>(d.bytes.constData());
    const bool isShort = size == int(Frame::kShortLen);
    const WORD command = isShort ? Frame::ShortFrameCommand(b) : Frame::LongFrameCommand(b);
    const BYTE *params = b + Frame::kShortParamOffset;
    HUB_TRACE("   sent %04x (tag %d) to %s\n", command, tagOf(d.bytes),
              qPrintable(text(d.to.address)));
    if (d.to.address == Ipv4::kBroadcast) {
        HUB_EXPECT(isShort && (command == Frame::CmdDiscover || command == Frame::CmdSetAddress),
                   "a broadcast that is neither a discovery request nor an address command");
        if (command == Frame::CmdSetAddress)
            OnAddressCommand(params);
        if (command == Frame::CmdDiscover) {
            m_askedAllUntil = *m_clock.ms + 12000;
            m_askedAllNow = m_askedAllNow || m_reading;
            m_lastToAllMs = *m_clock.ms;
        }
        return;
    }
    // Nothing goes alone to an address more than one host may answer at, or whose holder is
    // being asked about: not a frame, and a question only where the neighbour entry names
    // another link than its processor's (so the system looks at it again).
    HUB_EXPECT(!m_hub->holders().Contested(d.to.address)
                   || (isShort && command == Frame::CmdDiscover
                       && m_hub->holders().LinkWaitsAt(d.to.address)),
               "a datagram sent alone to a contested address");
    HUB_EXPECT(!(isShort && command == Frame::CmdSetAddress),
               "an address command sent to one address");
    HUB_EXPECT(Ipv4::IsPlausibleUnicast(d.to.address),
               "a datagram to an address no processor can have");
    if (isShort && command == Frame::CmdDiscover) {
        // Besides answering an announcement, the hub asks an address whether a processor is
        // still there, whether anything answers there before moving a processor there, and the
        // two addresses of a processor answered for at both: all in the console's subnet.
        HUB_EXPECT(m_named.count(d.to.address) || keepable(d.to.address, m_console),
                   "a discovery request to an address no announcement being read named, outside "
                   "the console's subnet");
        HUB_EXPECT(params[0] == 0xFF && addressAt(params + 1) == m_console,
                   "a discovery answer that does not name the console");
        const std::uint32_t last = d.to.address & 0xFFu;
        const bool subnet = (d.to.address >> 8) == (m_console >> 8);
        HUB_EXPECT(d.to.address != m_console && !(subnet && (last == 0 || last == 255)),
                   "a discovery answer to an address no processor can hold");
        m_askedUntil[d.to.address] = *m_clock.ms + 12000;
        std::array<BYTE, 6> entry{};
        if (!m_udp->NeighbourLink(d.to.address, &entry))
            entry = {};
        m_askedAlone[d.to.address] = {*m_clock.ms, entry};
        return;
    }
    OnSenderFrame(d.to.address, d.bytes, command);
}

void Run::OnAddressCommand(const BYTE *params)
{
    const Mac mac = macAt(params);
    const std::uint32_t to = addressAt(params + 6);
    HUB_EXPECT(m_heard.count(mac), "an address command for a processor not heard since the search");
    HUB_TRACE("   address command for %02x: %s\n", mac[5], qPrintable(text(to)));
    HUB_EXPECT(keepable(to, m_console),
               "an address command for an address a processor cannot keep");
    HUB_EXPECT(!m_udp->hostsAt.contains(text(to)),
               "an address command for an address another host holds");
    m_recentCommands.emplace_back(mac, to);
    if (m_recentCommands.size() > 16)
        m_recentCommands.erase(m_recentCommands.begin());
    Move &move = m_moves[mac];
    if (move.to != to) {
        move.to = to;
        move.sends = 0;
        m_commandsNow.erase(mac);
    }
    const auto answers = m_answersNow.find(mac);
    if (answers != m_answersNow.end()) {
        // What the processor says as the datagram is read may have the hub drop its move and
        // plan it again, to the same address: once before its first answer and once after each.
        HUB_EXPECT(++m_commandsNow[mac] <= answers->second + 1,
                   "an address command sent twice for one plan of a move");
        move.sends = 1;
        return;
    }
    HUB_EXPECT(++move.sends <= kMaxAddressCommands,
               "an address command sent a fourth time for one move");
}

void Run::OnSenderFrame(std::uint32_t to, const QByteArray &bytes, WORD command)
{
    const bool isLong = bytes.size() == int(Frame::kLongLen);
    const auto *b = reinterpret_cast<const BYTE *>(bytes.constData());
    const auto tagged = m_tags.find(tagOf(bytes));
    if (tagged != m_tags.end() && tagged->second.command == command
        && tagged->second.isLong == isLong) {
        Queued &q = tagged->second;
        HUB_EXPECT(!q.released, "an acknowledged frame sent again");
        if (q.forSomeone) {
            const auto where = m_where.find(q.mac);
            HUB_EXPECT(where != m_where.end() && where->second == to,
                       "a frame sent where the processor it was queued for is not");
            HUB_EXPECT(!m_inConflict.count(q.mac),
                       "a frame sent to a processor answered for at two addresses");
            // Where the computer has a neighbour table: only through the link its processor's
            // answer to a request sent to its address alone came from, and only while the entry
            // names it.
            const MachineRecord *r = m_hub->devices().Find(q.mac);
            std::array<BYTE, 6> entry{};
            if (m_udp->neighbourTable) {
                const bool learned = r && r->link != std::array<BYTE, 6>{};
                HUB_EXPECT(learned, "a frame sent to a processor whose link was never learned");
                const auto may = m_mayLink.find(q.mac);
                HUB_EXPECT(may != m_mayLink.end() && may->second.count(r->link),
                           "a frame sent through a link its processor did not answer a request "
                           "alone from");
                HUB_EXPECT(m_udp->NeighbourLink(to, &entry) && entry == r->link,
                           "a frame sent where the neighbour entry names another link or none");
            }
            // Only while its MAC alone answered there since anyone else was heard there.
            const auto heardHere = m_wireHeard.find(to);
            if (heardHere != m_wireHeard.end() && !m_wireUncertain.count(to)) {
                const auto mine = heardHere->second.find(q.mac);
                for (const auto &other : heardHere->second) {
                    HUB_EXPECT(mine == heardHere->second.end() || other.first == q.mac
                                   || other.second < mine->second || m_wirePlace[other.first] != to,
                               "a frame sent to a processor's address where another host answered "
                               "since it last did");
                }
            }
        } else {
            HUB_EXPECT(m_queuedTo.count(to) || m_everHeld.count(to),
                       "a frame sent where nothing was queued");
        }
        if (!q.sent && command != Frame::CmdHeartBeat) {
            if (q.forSomeone) {
                int &last = m_lastFirstSent[{q.mac, isLong}];
                HUB_EXPECT(tagged->first > last,
                           "frames for one processor sent out of their order");
                last = tagged->first;
            }
            int &here = m_lastSentHere[{to, isLong}];
            HUB_EXPECT(tagged->first > here,
                       "frames waiting at one address sent out of their order");
            here = tagged->first;
        }
        q.sent = true;
    } else {
        // Nothing but the owed inquiries (32 bytes 0x55) is queued by the hub itself.
        bool filled = !isLong && command == Frame::CmdInquire;
        for (int i = 0; filled && i < Wire::kParamLen; ++i)
            filled = b[Frame::kShortParamOffset + std::size_t(i)] == Wire::kFill;
        HUB_EXPECT(filled, "the sender sent a frame nobody queued");
        HUB_EXPECT(m_queuedTo.count(to) || m_everHeld.count(to),
                   "an owed inquiry sent where none was asked");
    }

    auto [it, added] = m_dests.try_emplace(to);
    if (added)
        m_destOrder.push_back(to);
    Dest &o = it->second;
    const std::int64_t now = *m_clock.ms;
    if (o.live && o.last == bytes) {
        HUB_EXPECT(now - o.lastMs >= kResendMs, "a frame sent again before the resend period");
        HUB_EXPECT(++o.sends <= 1 + kMaxResends, "a frame sent again more than three times");
        o.lastMs = now;
    } else {
        HUB_EXPECT(!o.live, "a second frame sent to an address while the first waits for its "
                            "acknowledgement");
        o.last = bytes;
        o.firstMs = o.lastMs = now;
        o.sends = 1;
        o.live = true;
    }
    m_sentTo.insert(to);
}

// A processor came to `a`: what waited for it joins what waits there, in the order queued.
void Run::Joined(std::uint32_t a)
{
    m_lastSentHere.erase({a, false});
    m_lastSentHere.erase({a, true});
}

// The processor at `a` left it: what waited for it there followed it or was set aside.
void Run::Lost(std::uint32_t a)
{
    m_lost.insert(a);
    Joined(a);
    const auto d = m_dests.find(a);
    if (d != m_dests.end())
        d->second.live = false;
}

void Run::OnMachine(const QString &ip, const BYTE *macAddr, uint type)
{
    if (!macAddr) {
        HUB_EXPECT(ip.isEmpty(), "an empty list told with an address");
        return;
    }
    const Mac mac = macAt(macAddr); // the pointer lives only during the emission
    HUB_TRACE("   told %02x at %s (type %u)\n", mac[5], ip.isEmpty() ? "none" : qPrintable(ip),
              type);
    HUB_EXPECT(type == kMachineTypeUnheard || type == 2 || type == 10 || type == 11,
               "a processor of no known type told");
    if (ip == QLatin1String("USB"))
        return;
    std::uint32_t a = 0;
    const bool somewhere = !ip.isEmpty();
    if (somewhere) {
        HUB_EXPECT(Ipv4::Parse(ip, &a), "a processor told at something that is no address");
        HUB_EXPECT(keepable(a, m_console), "a processor told at an address it cannot keep");
        const auto h = m_holder.find(a);
        HUB_EXPECT(h == m_holder.end() || h->second == mac,
                   "an address given to a second processor before the first was told it lost it");
    }
    if (type != kMachineTypeUnheard)
        m_inConflict.erase(mac);
    const auto w = m_where.find(mac);
    if (w != m_where.end()) {
        if (somewhere && w->second == a)
            return;
        m_holder.erase(w->second);
        Lost(w->second);
        m_where.erase(w);
    }
    if (!somewhere)
        return;
    m_holder[a] = mac;
    m_where[mac] = a;
    m_everHeld.insert(a);
    Joined(a);
}

std::map<std::uint32_t, bool> Run::InFlight() const
{
    std::map<std::uint32_t, bool> out;
    for (std::uint32_t d : m_destOrder)
        out[d] = m_hub->sender().Snapshot(text(d)).inFlight;
    return out;
}

// A frame comes into flight only by being sent, and leaves it only by its acknowledgement, its
// time-out after its last resend, or its processor leaving the address.
void Run::Settle()
{
    const std::int64_t now = *m_clock.ms;
    const auto inFlight = InFlight();
    for (std::uint32_t d : m_destOrder) {
        const auto b = m_inFlight.find(d);
        const bool was = b != m_inFlight.end() && b->second;
        const bool is = inFlight.at(d);
        if (!was && is)
            HUB_EXPECT(m_sentTo.count(d), "a frame in flight that was not sent");
        if (!was || m_lost.count(d) || m_sentTo.count(d))
            continue;
        Dest &o = m_dests[d];
        // The processor the plug-ins know there, if any, reached there now.
        const auto holder = m_holder.find(d);
        std::uint32_t routed = 0;
        const bool holderReached = holder == m_holder.end()
            || (m_hub->holders().RouteOf(holder->second, &routed) && routed == d);
        // Or the neighbour entry for the address names another link than the holder's: the
        // frame stays, and waits for the holder's own answer there.
        bool linkOff = false;
        if (holder != m_holder.end() && m_udp->neighbourTable) {
            const MachineRecord *r = m_hub->devices().Find(holder->second);
            std::array<BYTE, 6> entry{};
            linkOff = r && r->link != std::array<BYTE, 6>{}
                && !(m_udp->NeighbourLink(d, &entry) && entry == r->link);
        }
        if (!is
            && (!m_hub->sender().Snapshot(text(d)).reached || !holderReached || linkOff)) {
            // Its processor may no longer be reached there (another host claims the address, it
            // is asked where it is, it moves, a search forgets it): the frame waits to go again
            // from the start.
            o.live = false;
            continue;
        }
        bool acked = false;
        if (d == m_ackFrom) {
            const QByteArray want = kavtest::ackParamsFor(o.last);
            for (const auto &a : m_acks) {
                acked = acked
                    || (BYTE(want[0]) == a[0] && BYTE(want[1]) == a[1] && BYTE(want[2]) == a[2]);
            }
        }
        if (acked) {
            HUB_EXPECT(!is, "the acknowledgement of the frame in flight released nothing");
            const auto q = m_tags.find(tagOf(o.last));
            if (q != m_tags.end())
                q->second.released = true;
            o.live = false;
        } else if (!is) {
            HUB_TRACE("   %s timed out (sent %d times, first at %lld ms)\n", qPrintable(text(d)),
                      o.sends, static_cast<long long>(o.firstMs));
            HUB_EXPECT(m_ticked && o.sends == 1 + kMaxResends && now - o.lastMs >= kResendMs,
                       "a frame in flight ended without its acknowledgement, its time-out after "
                       "three resends or its processor leaving");
            o.live = false;
        }
    }
    m_inFlight = inFlight;
    m_lost.clear();
    m_sentTo.clear();
    m_acks.clear();
    m_ackFrom = 0;
    m_ticked = false;
}

int Run::Held() const
{
    const FrameSender::State st = m_hub->sender().Snapshot();
    return st.shortPending + st.longPending + st.shortWaiting + st.longWaiting + st.held;
}

void Run::CheckBounds()
{
    std::set<Mac> network, usb;
    int listed = 0;
    for (const MachineRecord &r : m_hub->devices().records()) {
        HUB_EXPECT(m_heard.count(r.macAddr),
                   "a processor listed that was not heard since the search");
        if (r.isUsb()) {
            HUB_EXPECT(usb.insert(r.macAddr).second, "one processor listed twice over USB");
        } else {
            HUB_EXPECT(network.insert(r.macAddr).second,
                       "one processor listed twice over the network");
            ++listed;
        }
    }
    HUB_EXPECT(listed <= kListCap, "more processors listed than the console's subnet can address");
    // A MAC that gave way in the full list is heard nowhere any more.
    for (auto it = m_wirePlace.begin(); it != m_wirePlace.end();) {
        if (network.count(it->first)) {
            ++it;
            continue;
        }
        const auto at = m_wireHeard.find(it->second);
        if (at != m_wireHeard.end())
            at->second.erase(it->first);
        it = m_wirePlace.erase(it);
    }
    HUB_EXPECT(Held() <= m_queued, "the sender holds more frames than were queued");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The owed inquiries come out of a hash: the same input must run the same way every time.
    qSetGlobalQHashSeed(0);
    g_trace = qEnvironmentVariableIntValue("KAV_FUZZ_TRACE") != 0;
    // Traced, the hub's own lines come too.
    QLoggingCategory::setFilterRules(g_trace ? QStringLiteral("kav.*.debug=true")
                                             : QStringLiteral("kav.*.debug=false"));
    // The hub's timers and its queued calls need an application; no event loop ever runs.
    static int argc = 1;
    static char name[] = "fuzz_hub";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = new QCoreApplication(argc, argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    HUB_TRACE("== an input of %zu bytes\n", size);
    Program program(data, size);
    Run run;
    for (int step = 0; step < kMaxSteps && !program.AtEnd(); ++step)
        run.Step(program);
    return 0;
}
