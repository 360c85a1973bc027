// Fuzz target for the hub's reply scanning: whole UDP datagrams, USB chunks and serial data
// in, signals out. The first input byte picks the path (its value modulo 3) and whether the
// device list's address check runs afterwards (bit 2); the rest is the received data. Each
// input starts from an empty device list, as a new search does.
// Built for libFuzzer by scripts/fuzz.sh (clang) and replayed over the committed corpus by
// every test run (gcc, through tests/support/fuzzreplay_main.cpp).

#include <QLoggingCategory>
#include <QObject>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "commlinkfakes.h"
#include "middlehandler.h"

namespace {

struct Fixture {
    kavtest::ManualClock clock;
    kavtest::FakeUdpLink *udp = nullptr;
    std::unique_ptr<MiddleHandler> hub;
    volatile unsigned sink = 0;

    Fixture()
    {
        hub = kavtest::makeFakeHub(&udp, nullptr, &clock);
        // Every byte a receiver may read is touched, so the sanitizers see any overread.
        QObject::connect(hub.get(), &MiddleHandler::SigMachineData, [this](QString, DWORD, BYTE *buff) {
            for (int i = 0; i < 32; ++i)
                sink = sink + buff[i];
        });
        QObject::connect(hub.get(), &MiddleHandler::SigMachineIPEvent,
                         [this](QString ip, BYTE *mac, uint type, uint id) {
                             sink = sink + unsigned(ip.size()) + type + id;
                             if (mac) {
                                 for (int i = 0; i < 6; ++i)
                                     sink = sink + mac[i];
                             }
                         });
        QObject::connect(hub.get(), &MiddleHandler::SigHpsEvent, [this](QString ip) { sink = sink + unsigned(ip.size()); });
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("kav.commlink.debug=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    Fixture &f = fixture();
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    f.hub->On_SigSetBroadcastLocalIpPort(QStringLiteral("10.77.0.1"), 41213);
    switch (data[0] % 3) {
    case 0:
        f.hub->On_ReadData(bytes, QStringLiteral("10.77.0.50"));
        break;
    case 1:
        f.hub->On_ReadUsbData(bytes);
        break;
    default:
        f.hub->On_ReadSerialPortData(bytes, QStringLiteral("ttyFuzz"));
        break;
    }
    if (data[0] & 4)
        f.hub->On_InquireTimer();
    f.udp->clearSent();
    f.udp->setLocalCalls.clear();
    return 0;
}
