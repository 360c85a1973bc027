// The hub under a host that invents processors: announcements (0x8081), each with a MAC of its
// own and all naming the sender's address, handed to the hub as the receive thread hands
// datagrams over. Prints how long the hub takes for them, in one datagram and one a datagram,
// how many address commands it broadcast and how many processors it listed, and how much
// memory a long stream of them leaves behind. The hub runs on fake transports: no socket is
// opened, and the address commands and answers are only counted.
//
// The time is judged against a reference step measured in the same run, so that the target
// holds on a fast machine and a loaded one alike: the hub taking in kReferenceReplies plain
// replies of one processor, 1,000 a datagram (each frame checked and handed on, the hub's
// plainest work), long enough to be timed steadily. Each case and the reference run in turn,
// kRounds times, each on a hub of its own; the medians are compared.
//
// Target: 1,000 distinct announcements handled in at most kTargetRatio times the reference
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

// An R9555's announcement with MAC 02-00-00-<n> naming 10.77.0.51.
QByteArray announcement(int n)
{
    QByteArray p(32, '\x55');
    p[0] = 2;
    p[1] = 15;
    p[3] = 0x02;
    p[4] = 0;
    p[5] = 0;
    p[6] = char((n >> 16) & 0xFF);
    p[7] = char((n >> 8) & 0xFF);
    p[8] = char(n & 0xFF);
    p[9] = 10;
    p[10] = 77;
    p[11] = 0;
    p[12] = 51;
    return kavtest::shortFrameBytes(Frame::CmdAnnounce, p);
}

struct Hub {
    kavtest::ManualClock clock;
    kavtest::FakeUdpLink *udp = nullptr;
    std::unique_ptr<MiddleHandler> hub;
    long announced = 0;

    Hub()
    {
        hub = kavtest::makeFakeHub(&udp, nullptr, &clock);
        QObject::connect(hub.get(), &MiddleHandler::SigMachineIPEvent,
                         [this](QString, BYTE *, uint, uint) { ++announced; });
        hub->On_SigSetBroadcastLocalIpPort(QStringLiteral("10.77.0.1"), Frame::kDevicePort);
    }

    int addressCommands() const
    {
        int n = 0;
        for (const kavtest::SentDatagram &d : udp->sent())
            n += (BYTE(d.bytes[4]) | BYTE(d.bytes[5]) << 8) == Frame::CmdSetAddress ? 1 : 0;
        return n;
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

// What one case measured: its median time, and the reference's median measured beside it.
struct Timed {
    double ms = 0;
    double referenceMs = 0;
    double ratio() const { return referenceMs > 0 ? ms / referenceMs : 0; }
};

// Runs `round` (a case on a hub of its own, timed by itself) and the reference in turn.
template <class Round>
Timed timedAgainstReference(Round round)
{
    QByteArray replies;
    for (int i = 1; i <= 1000; ++i)
        replies += plainReply(i);
    std::vector<double> ms, reference;
    for (int r = 0; r < kRounds; ++r) {
        {
            Hub h;
            const auto start = Clock::now();
            for (int d = 0; d < kReferenceReplies / 1000; ++d)
                h.hub->On_ReadData(replies, kHost);
            reference.push_back(msSince(start));
        }
        ms.push_back(round());
    }
    return Timed{median(ms), median(reference)};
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
    for (int i = 1; i <= count; ++i)
        all += announcement(i);
    std::size_t listed = 0;
    long announced = 0;
    int oneCommands = 0;
    const Timed one = timedAgainstReference([&] {
        Hub h;
        const auto start = Clock::now();
        h.hub->On_ReadData(all, kHost);
        const double ms = msSince(start);
        listed = h.hub->devices().records().size();
        announced = h.announced;
        oneCommands = h.addressCommands();
        return ms;
    });
    int singleCommands = 0;
    const Timed single = timedAgainstReference([&] {
        Hub h;
        const auto start = Clock::now();
        for (int i = 1; i <= count; ++i)
            h.hub->On_ReadData(announcement(i), kHost);
        const double ms = msSince(start);
        singleCommands = h.addressCommands();
        return ms;
    });
    const auto report = [&pass, count](const char *what, const Timed &t) {
        const bool ok = t.ratio() <= kTargetRatio;
        pass = pass && ok;
        std::printf("%d announcements %s: %.2f ms, %.1f times the reference's %.2f ms (target at most %.0f: %s)",
                    count, what, t.ms, t.ratio(), t.referenceMs, kTargetRatio, ok ? "PASS" : "FAIL");
    };
    std::printf("reference: %d plain replies, 1000 a datagram; medians of %d rounds\n", kReferenceReplies, kRounds);
    report("in one datagram", one);
    std::printf("; %zu listed, %ld announced, %d address commands\n", listed, announced, oneCommands);
    report("one a datagram", single);
    std::printf("; %d address commands\n", singleCommands);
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
            h.clock.advance(40);
            h.hub->RetryMoves();
            h.udp->clearSent();
        }
        const double ms = msSince(start);
        std::printf("50000 announcements, 1000 a datagram: %.1f ms; memory grew by %ld kB; %zu listed\n", ms,
                    residentKb() - before, std::size_t(h.hub->devices().records().size()));
    }
    return pass ? 0 : 1;
}
