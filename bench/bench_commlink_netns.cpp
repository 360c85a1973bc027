// Console side of the two-host benchmark: a hub on the real UDP socket in the "console"
// namespace and the fake processor at 10.77.0.50 (run through bench/run_netns_bench.sh).
// Prints: 40 queued commands until all are acknowledged, the queue-to-wire latency (the
// processor's receive time, on the machine-wide monotonic clock), and a 30,720-byte transfer
// in 30 long frames, and how long a re-bind of the socket takes.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "frame.h"
#include "middlehandler.h"
#include "netguard.h"
#include "twohosts.h"

namespace {

const QString kProcessor = QStringLiteral("10.77.0.50");

bool idle(MiddleHandler *hub)
{
    const FrameSender::State s = hub->sender().Snapshot();
    return s.shortPending + s.shortWaiting + s.longPending + s.longWaiting == 0 && !s.inFlight;
}

bool waitIdle(MiddleHandler *hub, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!idle(hub)) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

void queueShort(MiddleHandler *hub, WORD command, int tag)
{
    QByteArray p(32, '\x55');
    p[0] = char(tag);
    p[1] = char(tag >> 8);
    hub->On_SendUdpCmd(kProcessor, command, reinterpret_cast<BYTE *>(p.data()));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    kavtest::requireIsolatedNetwork();
    if (qEnvironmentVariableIsEmpty("KAV_NETNS_TMP")) {
        std::fprintf(stderr, "run through bench/run_netns_bench.sh\n");
        return 2;
    }
    QLoggingCategory::setFilterRules(QStringLiteral("kav.commlink.debug=false"));
    auto hub = kavtest::makeConsoleHub();
    kavtest::sendDiscovery(hub.get());
    QThread::msleep(100);

    // 1. Forty commands, as a page load queues them.
    {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 40; ++i)
            queueShort(hub.get(), 0x0801, i);
        if (!waitIdle(hub.get(), 20000))
            return 1;
        std::printf("40 queued commands acknowledged by the processor: %.2f ms (%.0f us each)\n",
                    t.nsecsElapsed() / 1e6, t.nsecsElapsed() / 1e3 / 40);
    }

    // 2. Queue to wire: the processor's receive time minus the queueing time.
    {
        const QString log = kavtest::netnsFile(QStringLiteral("processor.log"));
        std::vector<double> queuedUs;
        for (int i = 0; i < 300; ++i) {
            queuedUs.push_back(double(kavtest::monotonicUs()));
            queueShort(hub.get(), 0x0802, 1000 + i);
            if (!waitIdle(hub.get(), 5000))
                return 1;
            QThread::usleep(300); // let the sender fall asleep again
        }
        // Match each queue time with its frame in the processor's log.
        std::vector<double> lat;
        int idx = 0;
        for (const auto &f : kavtest::readProcessorLog(log)) {
            if (!f.received || f.command() != 0x0802 || idx >= int(queuedUs.size()))
                continue;
            const int tag = BYTE(f.bytes[6]) | (BYTE(f.bytes[7]) << 8);
            if (tag != 1000 + idx)
                continue;
            lat.push_back(double(f.us) - queuedUs[std::size_t(idx)]);
            ++idx;
        }
        std::sort(lat.begin(), lat.end());
        if (lat.empty())
            return 1;
        std::printf("queue-to-wire latency (%zu commands, sender asleep): median %.0f us, p99 %.0f us, max %.0f us\n",
                    lat.size(), lat[lat.size() / 2], lat[std::min(lat.size() - 1, lat.size() * 99 / 100)], lat.back());
    }

    // 3. 30,720 bytes in 30 long frames of 1,024 data bytes each.
    {
        QByteArray payload(int(Frame::kLongPayloadLen), '\0');
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 30; ++i) {
            for (int b = 0; b < 1024; ++b)
                payload[b] = char(i + b);
            hub->On_SendUdpLongCmd(0x0403, reinterpret_cast<BYTE *>(payload.data()), BYTE(i), kProcessor);
        }
        if (!waitIdle(hub.get(), 20000))
            return 1;
        const double ms = t.nsecsElapsed() / 1e6;
        std::printf("30,720 bytes in 30 long frames, all acknowledged: %.2f ms (%.0f KiB/s)\n", ms,
                    30720.0 / 1024.0 / (ms / 1000.0));
    }
    // 4. Re-binding the socket (every search does it for each local address).
    {
        std::vector<double> ms;
        for (int i = 0; i < 50; ++i) {
            QElapsedTimer t;
            t.start();
            hub->On_SigSetBroadcastLocalIpPort(QStringLiteral("10.77.0.1"), Frame::kDevicePort);
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        std::printf("re-binding the UDP socket (50 times): median %.3f ms, max %.3f ms\n", ms[ms.size() / 2], ms.back());
    }
    hub->Shutdown();
    return 0;
}
