// Built with clang's ThreadSanitizer: the sender thread runs while this thread queues
// commands and acknowledges each frame as it leaves. Nothing here goes through Qt's event
// queue (Debian's Qt is not instrumented). Exit code 0 and "PASS" mean no race was reported,
// every frame left once, in order, and a silent destination held up no other.

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "frame.h"
#include "sender.h"
#include "transport.h"

namespace {

class RecordingSink : public FrameSink
{
public:
    bool SendDatagram(const BYTE *data, std::size_t length, const Ipv4Endpoint &to) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        frames.emplace_back(data, data + length);
        dests.push_back(to.address);
        changed.notify_all();
        return true;
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::vector<BYTE>> frames;
    std::vector<std::uint32_t> dests;
};

int fail(const char *what)
{
    std::fprintf(stderr, "FAIL: %s\n", what);
    return 1;
}

} // namespace

int main()
{
    // Logging runs inside Qt; keep it quiet so only our own code is watched.
    QLoggingCategory::setFilterRules(QStringLiteral("kav.commlink.debug=false"));

    constexpr int kCommands = 300;
    RecordingSink sink;
    SenderTiming timing;
    timing.resendMs = 60000;
    FrameSender sender(&sink, timing);
    sender.StartSender();
    sender.MakeReady();

    const QString dest = QStringLiteral("10.0.0.5");
    int queued = 0;
    for (int acked = 0; acked < kCommands; ++acked) {
        // Keep the rings and the overflow queue busy while frames leave.
        while (queued < kCommands && queued < acked + 60) {
            BYTE params[Frame::kParamLen];
            for (BYTE &b : params)
                b = BYTE(queued);
            if (queued % 3 == 0) {
                std::vector<BYTE> payload(Frame::kLongPayloadLen, BYTE(queued));
                sender.QueueLongCmd(0x0403, payload.data(), BYTE(queued), dest);
            } else {
                sender.QueueShortCmd(0x0801, params, dest);
            }
            ++queued;
        }
        std::vector<BYTE> frame;
        {
            std::unique_lock<std::mutex> lock(sink.mutex);
            if (!sink.changed.wait_for(lock, std::chrono::seconds(10),
                                       [&] { return int(sink.frames.size()) > acked; }))
                return fail("a frame did not leave");
            frame = sink.frames[std::size_t(acked)];
        }
        BYTE ack[Frame::kParamLen] = {};
        const bool isShort = frame.size() == Frame::kShortLen;
        ack[0] = frame.back();
        ack[1] = isShort ? frame[4] : frame[8];
        ack[2] = isShort ? frame[5] : frame[9];
        if (!sender.Acknowledge(ack, &dest))
            return fail("an acknowledgement was refused");
        (void)sender.Snapshot();
    }
    sender.Stop();
    if (sink.frames.size() != std::size_t(kCommands))
        return fail("frame count");

    // The thread alone on its resend clock while this thread watches the state: the frame
    // queued before the sender is ready leaves at the first check, goes three more times,
    // the flush follows, and the next command leaves at once.
    RecordingSink silent;
    SenderTiming quick;
    quick.resendMs = 20;
    FrameSender resender(&silent, quick);
    resender.StartSender();
    BYTE params[Frame::kParamLen] = {};
    resender.QueueShortCmd(0x0801, params, dest);
    auto waitFor = [&silent](std::size_t n) {
        std::unique_lock<std::mutex> lock(silent.mutex);
        return silent.changed.wait_for(lock, std::chrono::seconds(10),
                                       [&] { return silent.frames.size() >= n; });
    };
    if (!waitFor(4))
        return fail("the frame was not sent four times");
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!resender.Snapshot().timedOut) {
        if (std::chrono::steady_clock::now() > giveUp)
            return fail("no time-out");
        std::this_thread::yield();
    }
    resender.QueueShortCmd(0x0802, params, dest);
    if (!waitFor(5))
        return fail("the command after the time-out did not leave");
    resender.Stop();
    {
        std::lock_guard<std::mutex> lock(silent.mutex);
        if (silent.frames[3] != silent.frames[0] || silent.frames[4][4] != 0x02)
            return fail("resent frames");
    }

    // Two destinations: one never acknowledges, the other is acknowledged here as its frames
    // leave. Its frames all go, in order, while the silent one's are resent and then discarded,
    // an inquiry among them, which is recorded and noticed once.
    RecordingSink two;
    SenderTiming slow;
    slow.resendMs = 500;
    FrameSender lanes(&two, slow);
    std::atomic<int> notices{0};
    lanes.SetDiscardNotice([&notices] { ++notices; });
    lanes.StartSender();
    lanes.MakeReady();
    const QString silentDest = QStringLiteral("10.0.0.6");
    std::uint32_t healthy = 0;
    Ipv4::Parse(dest, &healthy);
    lanes.QueueShortCmd(0x0801, params, silentDest);
    lanes.QueueShortCmd(Frame::CmdInquire, params, silentDest);
    constexpr int kHealthy = 100;
    std::vector<int> order;
    std::size_t seen = 0;
    QStringList discarded;
    for (int queued2 = 0; int(order.size()) < kHealthy;) {
        while (queued2 < kHealthy && queued2 < int(order.size()) + 50) {
            BYTE p[Frame::kParamLen] = {};
            p[0] = BYTE(queued2++);
            lanes.QueueShortCmd(0x0801, p, dest);
        }
        std::vector<BYTE> frame;
        {
            std::unique_lock<std::mutex> lock(two.mutex);
            if (!two.changed.wait_for(lock, std::chrono::seconds(10), [&] {
                    for (; seen < two.frames.size(); ++seen) {
                        if (two.dests[seen] == healthy) {
                            frame = two.frames[seen++];
                            return true;
                        }
                    }
                    return false;
                }))
                return fail("a frame to the answering destination did not leave");
        }
        if (order.empty() || order.back() != frame[6])
            order.push_back(frame[6]); // a resend of the frame before is no new frame
        BYTE ack[Frame::kParamLen] = {};
        ack[0] = frame.back();
        ack[1] = frame[4];
        ack[2] = frame[5];
        lanes.Acknowledge(ack, &dest);
        (void)lanes.Snapshot(silentDest);
        for (const FrameSender::Discarded &d : lanes.TakeDiscarded())
            discarded << QStringLiteral("%1 %2").arg(d.destIp).arg(d.command, 0, 16);
    }
    for (int i = 0; i < kHealthy; ++i) {
        if (order[std::size_t(i)] != i)
            return fail("frames to the answering destination out of order");
    }
    const auto giveUp2 = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!lanes.Snapshot(silentDest).timedOut) {
        if (std::chrono::steady_clock::now() > giveUp2)
            return fail("no time-out of the silent destination");
        std::this_thread::yield();
    }
    lanes.Stop();
    if (lanes.Snapshot(dest).timedOut)
        return fail("the answering destination timed out");
    for (const FrameSender::Discarded &d : lanes.TakeDiscarded())
        discarded << QStringLiteral("%1 %2").arg(d.destIp).arg(d.command, 0, 16);
    // Every frame given up but a heart-beat is told: the command and the inquiry.
    if (notices != 1 || discarded != QStringList{silentDest + QStringLiteral(" 801"), silentDest + QStringLiteral(" 8082")})
        return fail("the discarded command and inquiry");
    std::printf("PASS: %d frames sent and acknowledged across threads, resends and time-out; "
                "%d to one destination while another fell silent\n",
                kCommands, kHealthy);
    return 0;
}
