// Figures of the send rings and the sender thread with a transport that acknowledges every
// frame at once: frames per second through the rings, and the time from queueing a command
// to its frame reaching the transport. No socket is opened.

#include <QLoggingCategory>
#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <vector>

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
    sender.MakeReadyIfIdle();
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
    sender.MakeReadyIfIdle();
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

} // namespace

int main()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kav.commlink.debug=false"));
    std::printf("short frames through the rings, acknowledged at once: %.0f frames/s\n",
                throughput(false, 300000));
    std::printf("long frames through the rings, acknowledged at once:  %.0f frames/s\n",
                throughput(true, 50000));
    latency(2000);
    return 0;
}
