// The hub under a host that invents processors: announcements (0x8081), each with a MAC of its
// own and all naming the sender's address, handed to the hub as the receive thread hands
// datagrams over. Prints how long the hub takes for them, in one datagram and one a datagram,
// how many address commands it broadcast and how many processors it listed, and how much
// memory a long stream of them leaves behind. The hub runs on fake transports: no socket is
// opened, and the address commands and answers are only counted.
//
// Target: 1,000 distinct announcements handled in at most 50 ms (Release).
//
// Usage: bench_commlink_hub [announcements, default 1000]

#include <QCoreApplication>
#include <QLoggingCategory>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "commlinkfakes.h"
#include "frame.h"
#include "middlehandler.h"

namespace {

using Clock = std::chrono::steady_clock;
const QString kHost = QStringLiteral("10.77.0.51");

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QLoggingCategory::setFilterRules(QStringLiteral("kav.*.debug=false"));
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    bool pass = true;

    {
        Hub h;
        QByteArray datagram;
        for (int i = 1; i <= count; ++i)
            datagram += announcement(i);
        const auto start = Clock::now();
        h.hub->On_ReadData(datagram, kHost);
        const double ms = msSince(start);
        const bool ok = ms <= 50.0;
        pass = pass && ok;
        std::printf("%d announcements in one datagram: %.2f ms (target 50 ms: %s); %zu listed, %ld announced, "
                    "%d address commands\n",
                    count, ms, ok ? "PASS" : "FAIL", std::size_t(h.hub->devices().records().size()), h.announced,
                    h.addressCommands());
    }
    {
        Hub h;
        const auto start = Clock::now();
        for (int i = 1; i <= count; ++i)
            h.hub->On_ReadData(announcement(i), kHost);
        const double ms = msSince(start);
        const bool ok = ms <= 50.0;
        pass = pass && ok;
        std::printf("%d announcements one a datagram: %.2f ms (target 50 ms: %s); %d address commands\n", count, ms,
                    ok ? "PASS" : "FAIL", h.addressCommands());
    }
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
