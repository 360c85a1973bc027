// Built with clang's ThreadSanitizer: the USB port's reader and delivery threads run over a
// scripted bus while this thread writes and probes again, and the device is closed or pulled
// after each round. Chunks are taken in the delivery thread itself (a direct connection), so
// nothing goes through Qt's event queue (Debian's Qt is not instrumented). Exit code 0 and
// "PASS" mean no race was reported and every chunk arrived once, in order.

#include <QLoggingCategory>
#include <QString>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "fakeusbapi.h"
#include "syncusbport.h"

namespace {

int fail(const char *what)
{
    std::fprintf(stderr, "FAIL: %s\n", what);
    return 1;
}

bool waitFor(const std::function<bool()> &done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

int main()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kav.commlink.debug=false"));

    constexpr WORD kVid = 0x080A, kPid = 0x96FE;
    constexpr int kRounds = 4;
    constexpr int kChunks = 3000; // fifteen laps of the ring per round
    kavtest::FakeUsbApi usb;
    usb.setDevices({{kVid, kPid}});
    SyncUSBport port(&usb);
    std::atomic<int> got{0};
    std::atomic<bool> inOrder{true};
    QObject::connect(&port, &SyncUSBport::sigUsbReadData, [&](QByteArray b) {
        const int n = BYTE(b[0]) | (BYTE(b[1]) << 8);
        if (b.size() != SyncUSBport::kChunk || n != got.load())
            inOrder = false;
        ++got;
        if (n % 97 == 0) // a slow receiver now and then lets the ring fill up
            std::this_thread::sleep_for(std::chrono::microseconds(300));
    });

    for (int round = 0; round < kRounds; ++round) {
        got = 0;
        if (!port.Open(kVid, kPid))
            return fail("open");
        std::thread feeder([&usb] {
            for (int i = 0; i < kChunks; ++i) {
                QByteArray c(SyncUSBport::kChunk, '\0');
                c[0] = char(i & 0xFF);
                c[1] = char(i >> 8);
                usb.pushChunk(c);
            }
        });
        const BYTE frame[39] = {0xED, 0xCB};
        for (int i = 0; i < 200; ++i) {
            if (!port.Write(frame, int(sizeof frame)))
                return fail("write");
            if (!port.Open(kVid, kPid)) // a search while the link works keeps it
                return fail("second open");
        }
        feeder.join();
        if (!waitFor([&] { return got.load() >= kChunks; }))
            return fail("chunks missing");
        if (round % 2) {
            usb.unplug();
            if (!waitFor([&] { return !port.ThreadsRunning(); }))
                return fail("threads still running after the device went");
            usb.replug();
        } else {
            port.Close();
        }
    }
    if (!inOrder)
        return fail("chunks out of order");
    if (!usb.held().none() || usb.misuses() != 0 || usb.inits() != kRounds)
        return fail("device not given back");
    std::printf("PASS: %d rounds of %d chunks across the reader and delivery threads\n", kRounds, kChunks);
    return 0;
}
