#include "twohosts.h"

#include <QtTest>

#include "commlinkfakes.h"
#include "coreudp.h"
#include "eventually.h"
#include "frame.h"

namespace kavtest {

namespace {

// Longer than any test: the hub's own check after a discovery request never comes.
constexpr int kNoOwnCheckMs = 24 * 3600 * 1000;

} // namespace

std::unique_ptr<MiddleHandler> makeConsoleHub(int resendMs)
{
    MiddleHandler::Parts parts;
    parts.udp = std::make_unique<CoreBroadcastUdp>();
    parts.usb = std::make_unique<FakeUsbPort>();
    parts.timing.resendMs = resendMs;
    parts.inquireDelayMs = kNoOwnCheckMs;
    auto hub = std::make_unique<MiddleHandler>(std::move(parts));
    const QString console = qEnvironmentVariable("KAV_CONSOLE_IP", QStringLiteral("10.77.0.1"));
    hub->On_SigSetBroadcastLocalIpPort(console, Frame::kDevicePort);
    return hub;
}

void sendDiscovery(MiddleHandler *hub)
{
    QByteArray p(32, '\x55');
    const QStringList parts = hub->udp()->GetLocalIp().split('.');
    p[0] = char(0xFF);
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        p[1 + i] = char(parts[i].toInt());
    hub->On_SigSendBroadcastCmd(Frame::CmdDiscover, reinterpret_cast<BYTE *>(p.data()), QString());
}

bool discover(MiddleHandler *hub, int processors)
{
    sendDiscovery(hub);
    const auto answered = [hub, processors] {
        return hub->devices().records().size() >= processors;
    };
    if (!QTest::qWaitFor(answered, kEventuallyMs))
        return false;
    hub->On_InquireTimer();
    // Each is reached once it answered a request sent to its address alone, which goes when no
    // answer to the search can come any more: what a test sends goes from then on, however
    // short its resend time.
    const auto reached = [hub, processors] {
        return hub->holders().Routes().size() >= std::size_t(processors);
    };
    return QTest::qWaitFor(reached, kEventuallyMs);
}

} // namespace kavtest
