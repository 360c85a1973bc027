// The hub under a host that invents processors: announcements (0x8081), each with a MAC of its
// own and all naming the sender's address, handed to the hub as the receive thread hands
// datagrams over, and the hub's timer run as the clock moves on, so that what the announcements
// start (the question who answers at that address, the moves of those that answer there) is
// measured with them. Prints how long the hub takes, in one datagram and one a datagram, how many
// address commands it broadcast, how many questions it asked and how many processors it listed,
// and how much memory a long stream of them leaves behind. The hub runs on fake transports: no
// socket is opened, and what it sends is only counted.
//
// Cases:
//  - announcements in one datagram, then the question they opened ends unanswered (they are not
//    there: no one is moved);
//  - the same, one a datagram;
//  - a host that also answers the question as every processor it invents: each one the list
//    holds is in dispute with the processor at that address and is moved (a candidate looked at,
//    the address command three times, given up), over the minute that takes;
//  - hosts of a type the console does not control (type 7), each with a MAC of its own, answering
//    at the address of a processor the console knows there: one announcement opens a question,
//    and all of them answer before its broadcast went and again after it; at most four are
//    taken at that address, in what the question collects too, and the rest only counted.
//
// The time is judged against a reference step measured in the same run, so that the target
// holds on a fast machine and a loaded one alike: the hub taking in kReferenceReplies plain
// replies of one processor, 1,000 a datagram (each frame checked and handed on, the hub's
// plainest work), long enough to be timed steadily. Each case and the reference run in turn,
// kRounds times, each on a hub of its own; the medians are compared. What is compared is the
// processor time the program spent (all its threads), not the time on the clock: on a machine
// with more work than cores a step of 2 ms often runs out in one slice of the scheduler while
// one of 6 ms waits out others' slices between its own, so the clock's ratio read 2 to 12 for
// the same build; the clock's time is printed beside it.
//
// Target: each case of 1,000 announcements handled in at most kTargetRatio times the reference
// (Release).
//
// Usage: bench_commlink_hub [announcements, default 1000]

#include <QCoreApplication>
#include <QLoggingCategory>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <time.h>
#include <vector>

#include "commlinkfakes.h"
#include "frame.h"
#include "middlehandler.h"

namespace {

using Clock = std::chrono::steady_clock;
const QString kHost = QStringLiteral("10.77.0.51");
constexpr int kRounds = 7;
constexpr int kReferenceReplies = 50000;
constexpr double kTargetRatio = 5;

// A discovery answer or announcement of a host of `type`, with MAC 02-00-<group>-<n> (n of 24
// bits), naming 10.77.0.<octet>.
QByteArray discoveryFrame(WORD command, int type, int id, int group, int n, int octet)
{
    QByteArray p(32, '\x55');
    p[0] = char(type);
    p[1] = char(id);
    p[3] = 0x02;
    p[4] = 0;
    p[5] = char(group);
    p[6] = char((n >> 16) & 0xFF);
    p[7] = char((n >> 8) & 0xFF);
    p[8] = char(n & 0xFF);
    p[9] = 10;
    p[10] = 77;
    p[11] = 0;
    p[12] = char(octet);
    return kavtest::shortFrameBytes(command, p);
}

// An R9555's announcement (or, as `command`, discovery answer) with MAC 02-00-00-<n> naming
// 10.77.0.51.
QByteArray announcement(int n, WORD command = Frame::CmdAnnounce)
{
    return discoveryFrame(command, 2, 15, 0, n, 51);
}

// A discovery answer (or, as `command`, an announcement) of a host of type 7 with MAC
// 02-00-01-<n> naming 10.77.0.52.
QByteArray strangerAnswer(int n, WORD command = Frame::CmdDiscover)
{
    return discoveryFrame(command, 7, 1, 1, n, 52);
}

// The R9555 at 10.77.0.52 that the strangers answer beside.
QByteArray processorAt52()
{
    return discoveryFrame(Frame::CmdDiscover, 2, 15, 0, 0xFFFFFF, 52);
}

struct Hub {
    kavtest::ManualClock clock;
    kavtest::FakeUdpLink *udp = nullptr;
    std::unique_ptr<MiddleHandler> hub;
    long announced = 0;
    int addressCommands = 0;
    int questions = 0;

    Hub()
    {
        hub = kavtest::makeFakeHub(&udp, nullptr, &clock);
        QObject::connect(hub.get(), &MiddleHandler::SigMachineIPEvent,
                         [this](QString, BYTE *, uint, uint) { ++announced; });
        udp->onSend = [this](const kavtest::SentDatagram &d) {
            const WORD command = WORD(BYTE(d.bytes[4]) | BYTE(d.bytes[5]) << 8);
            addressCommands += command == Frame::CmdSetAddress ? 1 : 0;
            questions += command == Frame::CmdDiscover && d.to.address == Ipv4::kBroadcast ? 1 : 0;
        };
        hub->On_SigSetBroadcastLocalIpPort(QStringLiteral("10.77.0.1"), Frame::kDevicePort);
        // The search: what answers within the answer time is taken.
        hub->On_SigSendBroadcastCmd(Frame::CmdDiscover, nullptr, QString());
        questions = 0;
    }
    ~Hub() { udp->onSend = nullptr; }

    // The clock moves on by `ms`, the hub's address timer running whenever it is due.
    void run(std::int64_t ms)
    {
        const std::int64_t until = *clock.ms + ms;
        for (int turns = 0; turns < 100000; ++turns) {
            const std::int64_t next = hub->holders().NextDueInMs(*clock.ms);
            if (next < 0 || *clock.ms + std::max<std::int64_t>(next, 1) > until)
                break;
            clock.advance(std::max<std::int64_t>(next, 1));
            hub->SettleAddresses();
        }
        *clock.ms = until;
        hub->SettleAddresses();
    }
};

long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The processor time the program has spent so far, in ms.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The time a step took: on the clock and on the processor.
struct Spent {
    double ms = 0;
    double cpuMs = 0;
};

class Stopwatch
{
public:
    Spent spent() const { return Spent{msSince(m_start), cpuMs() - m_cpuStart}; }

private:
    Clock::time_point m_start = Clock::now();
    double m_cpuStart = cpuMs();
};

// A plain reply of a processor (a layer's values), the n-th of a stream.
QByteArray plainReply(int n)
{
    QByteArray p(32, '\x55');
    p[0] = char(n & 0xFF);
    p[1] = char((n >> 8) & 0xFF);
    return kavtest::shortFrameBytes(0x0101, p);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// What one case measured: its median times, and the reference's measured beside it.
struct Timed {
    double ms = 0;
    double cpuMs = 0;
    double referenceCpuMs = 0;
    double ratio() const { return referenceCpuMs > 0 ? cpuMs / referenceCpuMs : 0; }
};

// Runs `round` (a case on a hub of its own, timed by itself) and the reference in turn.
template <class Round>
Timed timedAgainstReference(Round round)
{
    QByteArray replies;
    for (int i = 1; i <= 1000; ++i)
        replies += plainReply(i);
    std::vector<double> ms, cpu, reference;
    for (int r = 0; r < kRounds; ++r) {
        {
            Hub h;
            const Stopwatch watch;
            for (int d = 0; d < kReferenceReplies / 1000; ++d)
                h.hub->On_ReadData(replies, kHost);
            reference.push_back(watch.spent().cpuMs);
        }
        const Spent spent = round();
        ms.push_back(spent.ms);
        cpu.push_back(spent.cpuMs);
    }
    return Timed{median(ms), median(cpu), median(reference)};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QLoggingCategory::setFilterRules(QStringLiteral("kav.*.debug=false"));
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    bool pass = true;

    QByteArray all;
    QByteArray answers;
    for (int i = 1; i <= count; ++i) {
        all += announcement(i);
        answers += announcement(i, Frame::CmdDiscover);
    }
    struct Counts {
        std::size_t listed = 0;
        long announced = 0;
        int addressCommands = 0;
        int questions = 0;
    };
    const auto counted = [](const Hub &h) {
        return Counts{std::size_t(h.hub->devices().records().size()), h.announced,
                      h.addressCommands, h.questions};
    };
    Counts oneCounts;
    const Timed one = timedAgainstReference([&] {
        Hub h;
        const Stopwatch watch;
        h.hub->On_ReadData(all, kHost);
        h.run(10000);
        const Spent spent = watch.spent();
        oneCounts = counted(h);
        return spent;
    });
    Counts singleCounts;
    const Timed single = timedAgainstReference([&] {
        Hub h;
        const Stopwatch watch;
        for (int i = 1; i <= count; ++i)
            h.hub->On_ReadData(announcement(i), kHost);
        h.run(10000);
        const Spent spent = watch.spent();
        singleCounts = counted(h);
        return spent;
    });
    Counts answeredCounts;
    const Timed answered = timedAgainstReference([&] {
        Hub h;
        const Stopwatch watch;
        h.hub->On_ReadData(all, kHost);
        h.hub->On_ReadData(answers, kHost);
        h.run(60000);
        const Spent spent = watch.spent();
        answeredCounts = counted(h);
        return spent;
    });
    QByteArray strangers;
    for (int i = 1; i <= count; ++i)
        strangers += strangerAnswer(i);
    Counts strangerCounts;
    int strangersKnown = 0;
    const Timed strangersTimed = timedAgainstReference([&] {
        Hub h;
        h.hub->On_ReadData(processorAt52(), QStringLiteral("10.77.0.52"));
        h.hub->On_InquireTimer();
        const Stopwatch watch;
        h.hub->On_ReadData(strangerAnswer(0, Frame::CmdAnnounce) + strangers,
                           QStringLiteral("10.77.0.52"));
        h.run(1000);
        h.hub->On_ReadData(strangers, QStringLiteral("10.77.0.52"));
        h.run(10000);
        const Spent spent = watch.spent();
        strangerCounts = counted(h);
        std::uint32_t at = 0;
        Ipv4::Parse(QStringLiteral("10.77.0.52"), &at);
        strangersKnown = h.hub->holders().KnownAt(at).size();
        return spent;
    });
    const auto report = [&pass, count](const char *what, const Timed &t, const Counts &c) {
        const bool ok = t.ratio() <= kTargetRatio;
        pass = pass && ok;
        std::printf("%d announcements %s: %.2f ms (%.2f ms of processor time), %.1f times the "
                    "reference's %.2f ms of processor time (target at most %.0f: %s); %zu listed, "
                    "%ld told, %d address commands, %d questions\n",
                    count, what, t.ms, t.cpuMs, t.ratio(), t.referenceCpuMs, kTargetRatio,
                    ok ? "PASS" : "FAIL", c.listed, c.announced, c.addressCommands, c.questions);
    };
    std::printf("reference: %d plain replies, 1000 a datagram; medians of %d rounds\n",
                kReferenceReplies, kRounds);
    report("in one datagram", one, oneCounts);
    report("one a datagram", single, singleCounts);
    report("in one datagram, all answering the question", answered, answeredCounts);
    report("of another type at a processor's address, before and after the question went",
           strangersTimed, strangerCounts);
    std::printf("  hosts known at that address afterwards: %d (the processor and at most four "
                "others)\n",
                strangersKnown);
    pass = pass && strangersKnown <= 5;
    {
        // 50,000 MACs, 1,000 a datagram, with the clock moving 40 ms a datagram: what stays.
        Hub h;
        const long before = residentKb();
        const auto start = Clock::now();
        for (int d = 0; d < 50; ++d) {
            QByteArray datagram;
            for (int i = 1; i <= 1000; ++i)
                datagram += announcement(d * 1000 + i);
            h.hub->On_ReadData(datagram, kHost);
            h.run(40);
            h.udp->clearSent();
        }
        const double ms = msSince(start);
        std::printf("50000 announcements, 1000 a datagram: %.1f ms; memory grew by %ld kB; %zu listed\n", ms,
                    residentKb() - before, std::size_t(h.hub->devices().records().size()));
    }
    return pass ? 0 : 1;
}
