// Figures of the send rings and the sender thread with a transport that acknowledges every
// frame at once: frames per second through the rings, and the time from queueing a command
// to its frame reaching the transport. Then how often the sender thread wakes when nothing
// happens: idle, and with one frame in flight that is never acknowledged. No socket is opened.
//
// Usage: bench_commlink_sender [seconds of each idle measurement, default 10]

#include <QLoggingCategory>
#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>

#include "frame.h"
#include "sender.h"
#include "transport.h"

namespace {

using Clock = std::chrono::steady_clock;

class AckingSink : public FrameSink
{
public:
    FrameSender *sender = nullptr;
    std::atomic<long> sent{0};
    std::atomic<long long> lastSendNs{0};
    const QString from = QStringLiteral("10.0.0.5");

    bool SendDatagram(const BYTE *data, std::size_t length, const Ipv4Endpoint &) override
    {
        lastSendNs = Clock::now().time_since_epoch().count();
        BYTE ack[Frame::kParamLen] = {};
        const bool isShort = length == Frame::kShortLen;
        ack[0] = data[length - 1];
        ack[1] = isShort ? data[4] : data[8];
        ack[2] = isShort ? data[5] : data[9];
        sender->Acknowledge(ack, &from);
        ++sent;
        return true;
    }
};

double throughput(bool longFrames, long count)
{
    AckingSink sink;
    FrameSender sender(&sink, SenderTiming());
    sink.sender = &sender;
    sender.StartSender();
    sender.MakeReady();
    const QString dest = QStringLiteral("10.0.0.5");
    std::vector<BYTE> payload(Frame::kLongPayloadLen, 0x11);
    BYTE params[Frame::kParamLen] = {};
    const auto t0 = Clock::now();
    for (long i = 0; i < count; ++i) {
        while (i - sink.sent.load() > 1000)
            std::this_thread::yield();
        if (longFrames)
            sender.QueueLongCmd(0x0403, payload.data(), BYTE(i), dest);
        else
            sender.QueueShortCmd(0x0801, params, dest);
    }
    while (sink.sent.load() < count)
        std::this_thread::yield();
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    sender.Stop();
    return double(count) / s;
}

void latency(int samples)
{
    AckingSink sink;
    FrameSender sender(&sink, SenderTiming());
    sink.sender = &sender;
    sender.StartSender();
    sender.MakeReady();
    const QString dest = QStringLiteral("10.0.0.5");
    BYTE params[Frame::kParamLen] = {};
    std::vector<double> us;
    us.reserve(std::size_t(samples));
    for (int i = 0; i < samples; ++i) {
        const long before = sink.sent.load();
        const auto t0 = Clock::now();
        sender.QueueShortCmd(0x0801, params, dest);
        while (sink.sent.load() == before)
            std::this_thread::yield();
        const auto t1 = Clock::time_point(Clock::duration(sink.lastSendNs.load()));
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        // Let the sender go back to sleep on its condition variable, as between real commands.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    sender.Stop();
    std::sort(us.begin(), us.end());
    auto at = [&us](double q) { return us[std::min(us.size() - 1, std::size_t(q * double(us.size())))]; };
    std::printf("queue-to-wire latency (sender asleep, %d samples): median %.1f us, p99 %.1f us, max %.1f us\n",
                samples, at(0.5), at(0.99), us.back());
    std::printf("  (a sender that only polls every 10 ms would average about 5000 us)\n");
}

// Thread ids of this process, from /proc/self/task.
std::set<long> threadIds()
{
    std::set<long> ids;
    if (DIR *d = opendir("/proc/self/task")) {
        while (dirent *e = readdir(d)) {
            if (e->d_name[0] != '.')
                ids.insert(std::strtol(e->d_name, nullptr, 10));
        }
        closedir(d);
    }
    return ids;
}

// The kernel's count of the times a thread gave up the processor by sleeping: each wake-up
// of a sleeping thread adds one. -1 when it cannot be read.
long voluntarySwitches(long tid)
{
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/status");
    const std::string key = "voluntary_ctxt_switches:";
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, key.size(), key) == 0)
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    }
    return -1;
}

class SilentSink : public FrameSink
{
public:
    bool SendDatagram(const BYTE *, std::size_t, const Ipv4Endpoint &) override
    {
        ++sent;
        return true;
    }
    std::atomic<long> sent{0};
};

// Starts a sender on the real clock and finds its thread among the process's threads.
long startAndFindThread(FrameSender *sender)
{
    const std::set<long> before = threadIds();
    sender->StartSender();
    for (long id : threadIds()) {
        if (!before.count(id))
            return id;
    }
    return -1;
}

void wakeups(const char *what, long tid, double seconds)
{
    const long a = voluntarySwitches(tid);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const long b = voluntarySwitches(tid);
    if (a < 0 || b < 0) {
        std::printf("%s: cannot read the sender thread's switch count\n", what);
        return;
    }
    std::printf("%s: %ld wake-ups in %.0f s, %.2f per second\n", what, b - a, seconds,
                double(b - a) / seconds);
}

void idleWakeups(double seconds)
{
    const QString dest = QStringLiteral("10.0.0.5");
    {
        // Ready and nothing queued: the state of a console that has found its processors
        // and waits for the operator.
        SilentSink sink;
        FrameSender sender(&sink, SenderTiming());
        const long tid = startAndFindThread(&sender);
        sender.MakeReady();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        wakeups("sender idle (ready, nothing queued)", tid, seconds);
        sender.Stop();
    }
    {
        // One frame that is never acknowledged: resends every 3000 ms, the time-out after
        // the third, then the idle check one period later.
        SilentSink sink;
        FrameSender sender(&sink, SenderTiming());
        const long tid = startAndFindThread(&sender);
        sender.MakeReady();
        BYTE params[Frame::kParamLen] = {};
        sender.QueueShortCmd(0x0801, params, dest);
        while (sink.sent.load() == 0)
            std::this_thread::yield();
        wakeups("sender with one frame in flight, never acknowledged", tid, seconds);
        std::printf("  (frames sent meanwhile, first send included: %ld)\n", sink.sent.load());
        sender.Stop();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("kav.commlink.debug=false"));
    double idleSeconds = 10;
    if (argc > 1) {
        idleSeconds = std::atof(argv[1]);
        if (!(idleSeconds > 0 && idleSeconds <= 3600)) {
            std::fprintf(stderr, "usage: %s [seconds of each idle measurement, 0 to 3600]\n", argv[0]);
            return 2;
        }
    }
    std::printf("short frames through the rings, acknowledged at once: %.0f frames/s\n",
                throughput(false, 300000));
    std::printf("long frames through the rings, acknowledged at once:  %.0f frames/s\n",
                throughput(true, 50000));
    latency(2000);
    idleWakeups(idleSeconds);
    return 0;
}
