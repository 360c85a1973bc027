#include "twohosts.h"

#include <QFile>
#include <QProcessEnvironment>

#include <ctime>

#include "commlinkfakes.h"
#include "coreudp.h"
#include "frame.h"

namespace kavtest {

std::unique_ptr<MiddleHandler> makeConsoleHub(int resendMs, int inquireDelayMs)
{
    MiddleHandler::Parts parts;
    parts.udp = std::make_unique<CoreBroadcastUdp>();
    parts.usb = std::make_unique<FakeUsbPort>();
    parts.timing.resendMs = resendMs;
    parts.inquireDelayMs = inquireDelayMs;
    auto hub = std::make_unique<MiddleHandler>(std::move(parts));
    hub->On_SigSetBroadcastLocalIpPort(qEnvironmentVariable("KAV_CONSOLE_IP", QStringLiteral("10.77.0.1")),
                                       Frame::kDevicePort);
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

QString netnsFile(const QString &name)
{
    return qEnvironmentVariable("KAV_NETNS_TMP") + QLatin1Char('/') + name;
}

qint64 monotonicUs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

int LoggedFrame::command() const
{
    if (bytes.size() == int(Frame::kShortLen))
        return BYTE(bytes[4]) | (BYTE(bytes[5]) << 8);
    if (bytes.size() == int(Frame::kLongLen))
        return BYTE(bytes[8]) | (BYTE(bytes[9]) << 8);
    return -1;
}

QVector<LoggedFrame> readProcessorLog(const QString &path)
{
    QVector<LoggedFrame> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> w = line.split(' ');
        if (w.size() != 4)
            continue;
        LoggedFrame e;
        e.received = w[0] == "rx";
        e.us = w[1].toLongLong();
        e.peer = QString::fromLatin1(w[2]);
        e.bytes = QByteArray::fromHex(w[3]);
        out << e;
    }
    return out;
}

} // namespace kavtest
