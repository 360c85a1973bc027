#ifndef KAVTEST_COMMLINKFAKES_H
#define KAVTEST_COMMLINKFAKES_H

// Fake transports for the CommLink hub. Build a hub for a test with
//
//     FakeUdpLink *udp = nullptr; FakeUsbPort *usb = nullptr;
//     auto hub = kavtest::makeFakeHub(&udp, &usb, clock);   // no sender thread, manual clock
//
// then feed replies with hub->On_ReadData(...) and read what left through udp->sent().

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "middlehandler.h"
#include "transport.h"

namespace kavtest {

struct SentDatagram {
    QByteArray bytes;
    Ipv4Endpoint to;
    QString toText() const { return Ipv4::Format(to.address); }
};

class FakeUdpLink : public UdpLink
{
    Q_OBJECT
public:
    using UdpLink::UdpLink;

    bool SetLocal(const QString &ip, quint16 port) override;
    QString GetLocalIp() const override;
    void Stop() override {}
    bool SendDatagram(const BYTE *data, std::size_t length, const Ipv4Endpoint &to) override;
    // The fake's neighbour table: the addresses a host holds (set by the test).
    bool HostHolds(std::uint32_t address) const override;
    // Its entries that name a link (SetNeighbour); any thread.
    bool NeighbourLink(std::uint32_t address, std::array<BYTE, 6> *link) const override;
    // The neighbour entry for `ip` names `link` from now on (all zero: no entry).
    void SetNeighbour(const QString &ip, const std::array<BYTE, 6> &link);
    // Whether the fake has a neighbour table (`neighbourTable`): by default none, and a processor
    // is reached as it is heard; a test of the links sets it.
    bool HasNeighbourTable() const override { return neighbourTable; }
    std::atomic<bool> neighbourTable{false};

    QVector<SentDatagram> sent() const;
    int sentCount() const;
    void clearSent();
    // Called after each recorded send, in the sending thread, outside the fake's lock.
    std::function<void(const SentDatagram &)> onSend;
    // Lets the sends fail (they are still recorded).
    std::atomic<bool> failSends{false};
    // Every SetLocal call, as "ip:port".
    QStringList setLocalCalls;
    // Hosts that hold an address without answering the processors' protocol (a PC, a printer):
    // dotted addresses. Main thread only.
    QSet<QString> hostsAt;

    // A datagram from `ip` arrives now, on the arrival clock, and waits to be taken in (the
    // console is busy), in order, by TakeWaiting: the hub's own, or the test's, standing for
    // the receive backlog's next turn.
    void Arrive(const QByteArray &data, const QString &ip);
    void SetArrivalClock(std::function<std::int64_t()> clock) override;
    std::int64_t ArrivedMs() const override { return m_arrivedMs; }
    int TakeWaiting(int max) override;

private:
    mutable std::mutex m_mutex;
    QVector<SentDatagram> m_sent;
    QString m_localIp;
    QHash<std::uint32_t, std::array<BYTE, 6>> m_links;
    struct Waiting {
        QByteArray data;
        QString ip;
        std::int64_t arrivedMs = 0;
    };
    QVector<Waiting> m_waiting; // main thread
    std::function<std::int64_t()> m_arrivalClock;
    std::int64_t m_arrivedMs = -1;
};

class FakeUsbPort : public UsbPortInterface
{
    Q_OBJECT
public:
    using UsbPortInterface::UsbPortInterface;

    bool Open(WORD vendorId, WORD productId) override;
    bool Write(const BYTE *data, int length) override;
    void Close() override {}

    bool openResult = false;
    QVector<QPair<WORD, WORD>> opens;
    QVector<QByteArray> writes;
};

// A steady clock that a test moves by hand.
struct ManualClock {
    std::shared_ptr<std::atomic<std::int64_t>> ms =
        std::make_shared<std::atomic<std::int64_t>>(1000);
    std::function<std::int64_t()> fn() const
    {
        auto p = ms;
        return [p] { return p->load(); };
    }
    void advance(std::int64_t d) { *ms += d; }
};

// A hub on fake transports. With a clock the sender thread is not started and the test
// drives hub->sender().SendTick(); without one the thread runs on the real clock with the
// given periods.
// The address command's netmask is always 255.255.255.0 (the computer's interfaces are not
// looked at).
std::unique_ptr<MiddleHandler> makeFakeHub(FakeUdpLink **udp, FakeUsbPort **usb,
                                           const ManualClock *clock, int resendMs = 3000);
// The parts of such a hub, for a test that changes one before building it.
MiddleHandler::Parts fakeHubParts(FakeUdpLink **udp, FakeUsbPort **usb, const ManualClock *clock,
                                  int resendMs = 3000);

// Records the messages of the "kav.commlink" category while it lives (from any thread).
class CommLinkLog
{
public:
    CommLinkLog();
    ~CommLinkLog();
    QStringList messages() const;
    int count(const QString &message) const;
    int countStarting(const QString &prefix) const;

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &msg);
    QtMessageHandler m_previous = nullptr;
};

// A 32-byte acknowledgement block for a frame (its checksum byte and command word).
QByteArray ackParamsFor(const QByteArray &frame);
// A whole short frame (39 bytes) with the given parameter bytes (rest 0x55).
QByteArray shortFrameBytes(WORD command, const QByteArray &params = QByteArray());

} // namespace kavtest

#endif // KAVTEST_COMMLINKFAKES_H
