#include "middlehandler.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <utility>

#include "commlinklog.h"
#include "frame.h"
#include "mactext.h"
#include "scanner.h"
#include "syncusbport.h"

namespace {

const QString kUsbAddress = QStringLiteral("USB");
const Ipv4Endpoint kBroadcastEndpoint{Ipv4::kBroadcast, Frame::kDevicePort};

FrameSender::Owner ownerKey(const std::array<BYTE, 6> &mac)
{
    return FrameSender::ProcessorOwner(mac);
}

std::array<BYTE, 6> macOf(FrameSender::Owner owner)
{
    std::array<BYTE, 6> mac{};
    for (int i = 5; i >= 0; --i, owner >>= 8)
        mac[std::size_t(i)] = BYTE(owner & 0xFFu);
    return mac;
}

bool isQuietReply(WORD command)
{
    return command == Frame::CmdAck || command == Frame::CmdQuietReply
        || command == Frame::CmdQuietReply2;
}

} // namespace

namespace {
std::atomic<MiddleHandler *> g_instance{nullptr};

void stopInstanceThreads()
{
    if (MiddleHandler *hub = g_instance.load())
        hub->Shutdown();
}
} // namespace

MiddleHandler *MiddleHandler::instance()
{
    // A function-local static is built once even when two threads ask at the same moment.
    static MiddleHandler *const hub = [] {
        Parts parts;
        parts.udp = std::make_unique<CoreBroadcastUdp>();
        parts.usb = MakeUsbPort();
        auto *h = new MiddleHandler(std::move(parts));
        g_instance = h;
        // The hub is never destroyed, but its threads must not outlive the application.
        qAddPostRoutine(stopInstanceThreads);
        return h;
    }();
    return hub;
}

MiddleHandler::MiddleHandler(Parts parts, QObject *parent)
    : QObject(parent),
      m_udp(std::move(parts.udp)),
      m_usb(std::move(parts.usb)),
      m_sender(m_udp.get(), parts.timing),
      m_inquiries([this] { return m_sender.NowMs(); },
                  InquiryGate::Timing{int(parts.timing.GiveUpMs()), 6000}),
      m_holders(parts.netmask ? parts.netmask
                              : DeviceList::NetmaskLookup(&DeviceList::InterfaceNetmask),
                parts.addresses ? *parts.addresses : AddressTiming::FromSender(parts.timing)),
      m_inquireDelayMs(parts.inquireDelayMs)
{
    connect(&m_second, SIGNAL(sigReadData(QByteArray,QString)), this, SLOT(On_ReadData(QByteArray,QString)));
    if (m_udp) {
        connect(m_udp.get(), SIGNAL(sigBroadcastReadData(QByteArray,QString)), this,
                SLOT(On_ReadData(QByteArray,QString)));
    }
    if (m_usb)
        connect(m_usb.get(), SIGNAL(sigUsbReadData(QByteArray)), this, SLOT(On_ReadUsbData(QByteArray)));
    connect(&m_serial, SIGNAL(sigRecvSerialData(QByteArray,QString)), this,
            SLOT(On_ReadSerialPortData(QByteArray,QString)));
    for (SerialChannel &c : m_serialChannels) {
        connect(&c.port, SIGNAL(sigRecvSerialData(QByteArray,QString)), this,
                SLOT(On_ReadSerialPortData(QByteArray,QString)));
    }
    // Where a datagram to an address goes is the computer's neighbour entry for it: the rule
    // reads it where a processor's link is learned or judged.
    m_holders.ReadNeighbours([this](std::uint32_t address) { return EntryAt(address); });
    // A datagram's arrival is read on the hub's clock: what it says is judged as of then, also
    // when the main thread takes it in late.
    if (m_udp)
        m_udp->SetArrivalClock([this] { return m_sender.NowMs(); });
    m_owedInquiries.setSingleShot(true);
    connect(&m_owedInquiries, &QTimer::timeout, this, &MiddleHandler::SendOwedInquiries);
    m_addressTimer.setSingleShot(true);
    connect(&m_addressTimer, &QTimer::timeout, this, &MiddleHandler::SettleAddresses);
    m_checkTimer.setSingleShot(true);
    connect(&m_checkTimer, &QTimer::timeout, this, &MiddleHandler::RunDueChecks);
    // A discard happens in the sender thread; it is taken here, before each command, and at
    // once through the event queue so that owed inquiries are not held back by it and the
    // plug-ins hear of it while the operator waits.
    m_sender.SetDiscardNotice([this] {
        QMetaObject::invokeMethod(this, &MiddleHandler::FollowSenderDiscards, Qt::QueuedConnection);
    });
    // A frame held because the computer would deliver it to another link is the address rule's
    // to judge, in the main thread.
    m_sender.SetMismatchNotice([this] {
        QMetaObject::invokeMethod(this, &MiddleHandler::FollowMismatches, Qt::QueuedConnection);
    });
    if (parts.startSender)
        m_sender.StartSender();
    else
        m_sender.Reset();
}

MiddleHandler::~MiddleHandler()
{
    Shutdown();
}

void MiddleHandler::Shutdown()
{
    m_sender.Stop();
    if (m_udp)
        m_udp->Stop();
    if (m_usb)
        m_usb->Close();
    m_serial.Close();
}

bool MiddleHandler::SendBroadcastNow(WORD command, const BYTE *params)
{
    std::array<BYTE, Frame::kShortLen> frame;
    Frame::BuildShortFrame(frame.data(), command, params);
    return m_udp && m_udp->SendDatagram(frame.data(), frame.size(), kBroadcastEndpoint);
}

bool MiddleHandler::SendUsbNow(WORD command, const BYTE *params)
{
    std::array<BYTE, Frame::kShortLen> frame;
    Frame::BuildShortFrame(frame.data(), command, params);
    return m_usb && m_usb->Write(frame.data(), int(frame.size()));
}

void MiddleHandler::On_SendUdpCmd(QString ipAddr, WORD cmdType, BYTE *data, int is_USB)
{
    Q_UNUSED(ipAddr)
    if (is_USB != 1)
        return;
    const bool go = m_inquiries.Admit(kUsbAddress, cmdType);
    if (cmdType == Frame::CmdInquire)
        ScheduleOwedInquiries();
    if (!go)
        return;
    SendUsbNow(cmdType, data);
    qCDebug(lcCommLink).noquote() << QStringLiteral("On_SendUdpCmUSB---");
}

void MiddleHandler::On_SendUdpCmd(QString ipAddr, WORD cmdType, BYTE *data)
{
    FollowSenderDiscards();
    Owner owner = 0;
    if (ipAddr != kUsbAddress && !OwnerFor(ipAddr, &owner)) {
        qCDebug(lcCommLink).noquote()
            << QString::asprintf("command 0x%x dropped: destination \"%s\" is neither an IPv4 address nor a "
                                 "processor's MAC", cmdType, qPrintable(ipAddr));
        return;
    }
    const bool go = m_inquiries.Admit(ipAddr, cmdType);
    if (cmdType == Frame::CmdInquire)
        ScheduleOwedInquiries();
    if (!go)
        return;
    if (ipAddr == kUsbAddress)
        SendUsbNow(cmdType, data);
    else
        m_sender.QueueShortCmd(cmdType, data, owner);
}

bool MiddleHandler::OwnerFor(const QString &destination, Owner *owner) const
{
    std::uint32_t address = 0;
    if (Ipv4::Parse(destination, &address)) {
        Mac held{};
        *owner = m_holders.ToldAt(address, &held) ? ownerKey(held)
                                                  : FrameSender::AddressOwner(address);
        return true;
    }
    Mac mac{};
    if (ParseMacText(destination, &mac)) {
        *owner = ownerKey(mac);
        return true;
    }
    return false;
}

QString MiddleHandler::NameOf(Owner owner) const
{
    if (FrameSender::IsAddressOwner(owner))
        return Ipv4::Format(std::uint32_t(owner));
    const Mac mac = macOf(owner);
    std::uint32_t address = 0;
    return m_holders.ToldAddress(mac, &address) ? Ipv4::Format(address) : MacText(mac.data());
}

void MiddleHandler::SendOwedInquiries()
{
    FollowSenderDiscards();
    // The inquiry the device list sends: 32 bytes 0x55.
    const Wire::Params params = Wire::Filled();
    for (const QString &ip : m_inquiries.TakeDue()) {
        qCDebug(lcCommLink).noquote() << QStringLiteral("owed inquiry to %1 sent").arg(ip);
        Owner owner = 0;
        if (ip == kUsbAddress)
            SendUsbNow(Frame::CmdInquire, params.data());
        else if (OwnerFor(ip, &owner))
            m_sender.QueueShortCmd(Frame::CmdInquire, params.data(), owner);
    }
    ScheduleOwedInquiries();
}

void MiddleHandler::FollowSenderDiscards()
{
    bool inquiries = false;
    for (FrameSender::Discarded &d : m_sender.TakeDiscarded()) {
        // Filed under the processor it was for, wherever that one is now: never under an
        // address another processor may hold by now.
        d.destIp = NameOf(d.owner);
        if (d.command == Frame::CmdInquire) {
            m_inquiries.Discarded(d.destIp);
            inquiries = true;
        }
        if (m_discardsToTell.size() >= FrameSender::kMaxDiscarded)
            m_discardsToTell.pop_front();
        m_discardsToTell.push_back(std::move(d));
    }
    if (inquiries)
        ScheduleOwedInquiries();
    // This may run inside a plug-in's own command (before each one is queued): the plug-ins
    // hear of the discards once that call has returned.
    if (!m_discardsToTell.empty() && !m_tellQueued) {
        m_tellQueued = true;
        QMetaObject::invokeMethod(this, &MiddleHandler::TellDiscards, Qt::QueuedConnection);
    }
}

void MiddleHandler::TellDiscards()
{
    m_tellQueued = false;
    // A receiver may run a nested event loop in which more discards come in: they are told by
    // a TellDiscards of their own.
    std::deque<FrameSender::Discarded> told;
    told.swap(m_discardsToTell);
    for (const FrameSender::Discarded &d : told) {
        Wire::Params copy = d.params;
        // Named as the plug-ins know its processor now: it may have moved since it was taken.
        emit SigCmdDiscarded(NameOf(d.owner), DWORD(d.command), copy.data());
    }
}

void MiddleHandler::ScheduleOwedInquiries()
{
    const std::int64_t in = m_inquiries.NextDueInMs();
    if (in < 0)
        m_owedInquiries.stop();
    else
        m_owedInquiries.start(int(std::min<std::int64_t>(in, 60000)));
}

void MiddleHandler::On_SendUdpLongCmd(WORD cmdType, BYTE *cmdParam, BYTE totalIdx, QString destIp)
{
    qCDebug(lcCommLink).noquote() << QString::asprintf("SendUdpCmd LONG--comdtype:%x", cmdType);
    FollowSenderDiscards();
    Owner owner = 0;
    if (!OwnerFor(destIp, &owner)) {
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("long command 0x%1 dropped: destination \"%2\" is neither an IPv4 address nor a "
                              "processor's MAC")
                   .arg(cmdType, 0, 16)
                   .arg(destIp);
        return;
    }
    m_inquiries.Admit(destIp, cmdType);
    m_sender.QueueLongCmd(cmdType, cmdParam, totalIdx, owner);
}

void MiddleHandler::On_SigSendBroadcastCmd(WORD Type, BYTE *cmdparam, QString ipAddr)
{
    Q_UNUSED(ipAddr)
    switch (Type) {
    case Frame::CmdImmediate32:
    case Frame::CmdImmediate33:
        SendBroadcastNow(Type, cmdparam);
        break;
    case Frame::CmdDiscover:
        // Every host may answer a search: what answers within the answer time is taken.
        m_holders.Searched(m_sender.NowMs());
        SendBroadcastNow(Type, cmdparam);
        // Every broadcast has its check, on a timer the hub owns: one left pending past the hub
        // (a single-shot timer parented to the event dispatcher) would outlive it.
        m_checksDue.push_back(m_sender.NowMs() + m_inquireDelayMs);
        if (!m_checkTimer.isActive())
            m_checkTimer.start(m_inquireDelayMs);
        m_sender.MakeReady();
        break;
    default:
        break;
    }
}

void MiddleHandler::On_SigSend_USB_BroadcastCmd(WORD CmdId, BYTE *cmdParam, BYTE CmdLen)
{
    Q_UNUSED(CmdLen)
    SendUsbNow(CmdId, cmdParam);
}

void MiddleHandler::On_ReadData(QByteArray data, QString IpAddr)
{
    // Taken in late (the main thread was busy), it still says what it said when it came.
    const std::int64_t outer = std::exchange(m_arrivedMs, m_udp ? m_udp->ArrivedMs() : -1);
    // The address rule takes the whole datagram in before it checks: a host that packs a
    // thousand announcements into one costs one check, not a thousand.
    m_holders.BeginBatch();
    // Anything at all from an address being looked at says a host holds it, and from the
    // address a move was confirmed to, that the processor is there.
    std::uint32_t from = 0;
    if (Ipv4::Parse(IpAddr, &from))
        Execute(m_holders.DatagramFrom(from, HeardAtMs()));
    ReplyScan::ScanUdpData(reinterpret_cast<const BYTE *>(data.constData()), std::size_t(data.size()),
                           [this, &IpAddr](WORD command, const BYTE *params) {
                               HandleShortReply(params, command, IpAddr);
                           });
    Execute(m_holders.EndBatch(HeardAtMs()));
    m_arrivedMs = outer;
}

std::int64_t MiddleHandler::HeardAtMs() const
{
    const std::int64_t now = m_sender.NowMs();
    return m_arrivedMs >= 0 ? std::min(m_arrivedMs, now) : now;
}

void MiddleHandler::TakeInArrived()
{
    // A few turns' worth: a flood from one peer waits behind the others' datagrams, and does
    // not hold the decision up.
    if (m_udp)
        m_udp->TakeWaiting(256);
}

void MiddleHandler::On_ReadUsbData(QByteArray data)
{
    ReplyScan::ScanUsbData(reinterpret_cast<const BYTE *>(data.constData()), std::size_t(data.size()),
                           [this](WORD command, const BYTE *params) { HandleUsbReply(params, command); });
}

void MiddleHandler::On_ReadSerialPortData(QByteArray data, QString portName)
{
    Q_UNUSED(portName)
    ReplyScan::ScanSerialData(reinterpret_cast<const BYTE *>(data.constData()), std::size_t(data.size()));
}

void MiddleHandler::PassOn(const QString &ip, WORD command, const BYTE *params)
{
    Wire::Params copy;
    std::copy(params, params + Wire::kParamLen, copy.begin());
    emit SigHpsEvent(ip);
    emit SigMachineData(ip, DWORD(command), copy.data());
}

void MiddleHandler::HandleShortReply(const BYTE *params, WORD command, const QString &ip)
{
    if (!isQuietReply(command)) {
        qCDebug(lcCommLink).noquote()
            << QString::asprintf("CommandType:%x IPAddr:%s", command, ip.toLocal8Bit().constData());
    }
    Dispatch(params, command, ip, false);
}

void MiddleHandler::HandleUsbReply(const BYTE *params, WORD command)
{
    if (!isQuietReply(command))
        qCDebug(lcCommLink).noquote() << QString::asprintf("CommandType:%x", command);
    Dispatch(params, command, kUsbAddress, true);
}

void MiddleHandler::Dispatch(const BYTE *params, WORD command, const QString &ip, bool viaUsb)
{
    // While more than one host answers at an address, a reply from there (or the end of an
    // inquiry) cannot be told apart: it is taken for nobody. Discovery and address answers name
    // their MAC and are judged on their own.
    if (!viaUsb && command != Frame::CmdAck && command != Frame::CmdDiscover
        && command != Frame::CmdAnnounce && command != Frame::CmdSetAddress) {
        std::uint32_t from = 0;
        if (Ipv4::Parse(ip, &from) && m_holders.Contested(from)) {
            m_disputedReplies.Write(m_sender.NowMs(), QStringLiteral("reply 0x%1 from %2 taken for nobody: more than "
                                                                     "one host answers there")
                                                          .arg(command, 0, 16)
                                                          .arg(ip));
            return;
        }
    }
    switch (command) {
    case Frame::CmdAck:
        if (viaUsb) {
            // Nothing sent to USB waits for an acknowledgement (it is written at once), so
            // one read from USB releases nothing; it still comes from the USB processor.
            emit SigHpsEvent(ip);
        } else if (FrameSender::Released taken; m_sender.Acknowledge(params, &ip, &taken)) {
            // Only an acknowledgement of what was sent is a sign of life: one that matches
            // nothing (a wrong checksum byte, a stray copy) says nothing of the processor.
            NoteHeard(ip);
            m_inquiries.Acknowledged(ip, WORD(params[1] | (params[2] << 8)));
            emit SigHpsEvent(ip);
            emit SigCmdAcknowledged(NameOf(taken.owner), DWORD(taken.command),
                                    taken.params.data());
        }
        break;
    case Frame::CmdInquiryEnd:
    case Frame::CmdInquiryEnd2:
        if (!viaUsb)
            NoteHeard(ip);
        m_inquiries.Answered(ip);
        ScheduleOwedInquiries();
        emit SigUIRefreshRequstCmdEnd(ip);
        break;
    case Frame::CmdDiscover:
    case Frame::CmdAnnounce:
        if (command == Frame::CmdDiscover && params[0] == 0xFF)
            break; // the console's own broadcast heard back
        if (viaUsb) {
            qCDebug(lcCommLink) << "*buff[0]" << int(params[0]);
            HandleUsbDiscoveryAnswer(params, command);
        } else {
            std::uint32_t source = 0;
            if (Ipv4::Parse(ip, &source))
                Execute(m_holders.TakeAnswer(params, command, source, HeardAtMs()));
        }
        break;
    case Frame::CmdSetAddress: {
        std::uint32_t source = 0;
        if (!viaUsb && Ipv4::Parse(ip, &source))
            Execute(m_holders.TakeAddressAnswer(params, source, HeardAtMs()));
        break;
    }
    default:
        if (!viaUsb)
            NoteHeard(ip);
        PassOn(ip, command, params);
        break;
    }
}

void MiddleHandler::On_InquireTimer()
{
    TakeInArrived();
    Execute(m_holders.Check(m_sender.NowMs()));
}

void MiddleHandler::RunDueChecks()
{
    // The timer runs in real time, the rule's clock may be a test's: each check armed runs once,
    // in turn.
    if (!m_checksDue.empty())
        m_checksDue.pop_front();
    On_InquireTimer();
    if (!m_checksDue.empty()) {
        const std::int64_t in = m_checksDue.front() - m_sender.NowMs();
        m_checkTimer.start(int(std::clamp<std::int64_t>(in, 0, m_inquireDelayMs)));
    }
}

void MiddleHandler::SettleAddresses()
{
    FollowSenderDiscards();
    TakeInArrived();
    const auto hostHolds = [this](std::uint32_t address, AddressHolders::Link *link) {
        if (!m_udp || !m_udp->HostHolds(address))
            return false;
        if (link && !m_udp->NeighbourLink(address, link))
            *link = AddressHolders::Link{};
        return true;
    };
    Execute(m_holders.Tick(m_sender.NowMs(), hostHolds));
}

QString MiddleHandler::LocalIp() const
{
    return m_udp ? m_udp->GetLocalIp() : QString();
}

void MiddleHandler::ScheduleAddresses()
{
    const std::int64_t in = m_holders.NextDueInMs(m_sender.NowMs());
    if (in < 0)
        m_addressTimer.stop();
    else
        m_addressTimer.start(int(std::min<std::int64_t>(in, 60000)));
}

void MiddleHandler::On_SigSetBroadcastLocalIpPort(QString ip, quint16 port)
{
    // A new search: what was found, asked and claimed before is found again or not at all. A
    // processor in conflict is found at both its addresses again, and is in conflict again.
    if (m_udp)
        m_udp->SetLocal(ip, port);
    m_holders.Clear(LocalIp());
    ApplyRoutes();
    ScheduleAddresses();
}

void MiddleHandler::On_SigSetUsbBroadcastLocalIpPort(WORD wVID, WORD wPID, bool *is_usb)
{
    const bool opened = m_usb && m_usb->Open(wVID, wPID);
    if (is_usb)
        *is_usb = opened;
}

Wire::Params MiddleHandler::DiscoveryRequestParams() const
{
    Wire::Params p = Wire::Filled();
    p[0] = 0xFF;
    const auto local = DeviceList::SplitIpv4(m_udp ? m_udp->GetLocalIp() : QString());
    std::copy(local.begin(), local.end(), p.begin() + 1);
    return p;
}

void MiddleHandler::SendDiscoveryRequestTo(std::uint32_t address)
{
    const auto p = DiscoveryRequestParams();
    std::array<BYTE, Frame::kShortLen> frame;
    Frame::BuildShortFrame(frame.data(), Frame::CmdDiscover, p.data());
    if (m_udp)
        m_udp->SendDatagram(frame.data(), frame.size(), Ipv4Endpoint{address, Frame::kDevicePort});
}

void MiddleHandler::NoteHeard(const QString &ip)
{
    std::uint32_t address = 0;
    if (!Ipv4::Parse(ip, &address))
        return;
    m_holders.Heard(address, m_sender.NowMs());
    ApplyRoutes();
}

AddressHolders::Entry MiddleHandler::EntryAt(std::uint32_t address) const
{
    AddressHolders::Entry e;
    e.table = m_udp && m_udp->HasNeighbourTable();
    if (e.table && !m_udp->NeighbourLink(address, &e.link))
        e.link = AddressHolders::Link{};
    return e;
}

void MiddleHandler::FollowMismatches()
{
    for (const FrameSender::Mismatch &m : m_sender.TakeMismatches()) {
        const Mac mac = macOf(m.owner);
        Execute(m_holders.NeighbourSays(m.address, m.seen, m_sender.NowMs()));
        // The sender took the processor's address away; if the rule still reaches it there
        // (it learned that link meanwhile), the sender is told so again.
        m_routed.erase(mac);
        m_routedVersion = ~quint64(0);
        ApplyRoutes();
    }
}

void MiddleHandler::HandleUsbDiscoveryAnswer(const BYTE *params, WORD command)
{
    Execute(m_holders.TakeUsbAnswer(params, command));
    if (command != Frame::CmdAnnounce)
        return;
    // A processor that announced itself over USB is answered over USB.
    const auto p = DiscoveryRequestParams();
    SendUsbNow(Frame::CmdDiscover, p.data());
    Execute(m_holders.Check(m_sender.NowMs()));
}

void MiddleHandler::Execute(const AddressHolders::Actions &actions)
{
    // The actions are a snapshot: a receiver may run a nested event loop that changes the
    // list, and every MAC handed out points into this emission's own copy.
    using Action = AddressHolders::Action;
    bool candidates = false;
    for (const Action &a : actions) {
        Mac mac = a.mac;
        switch (a.kind) {
        case Action::AddressCommand:
            SendBroadcastNow(Frame::CmdSetAddress, a.params.data());
            break;
        case Action::AnnounceEmpty:
            emit SigMachineIPEvent(QString(), nullptr, 0, 0);
            break;
        case Action::Announce:
            FollowTold(a);
            emit SigMachineIPEvent(a.ip, mac.data(), a.machineType, a.machineId);
            break;
        case Action::Unheard:
            FollowTold(a);
            emit SigMachineIPEvent(a.ip, mac.data(), kMachineTypeUnheard, 0);
            break;
        case Action::Ask: {
            std::uint32_t address = 0;
            if (Ipv4::Parse(a.ip, &address))
                SendDiscoveryRequestTo(address);
            candidates = true;
            break;
        }
        case Action::AskAll: {
            const auto p = DiscoveryRequestParams();
            SendBroadcastNow(Frame::CmdDiscover, p.data());
            break;
        }
        case Action::Conflict:
            emit SigAddressConflict(a.ip, mac.data(), a.other);
            break;
        case Action::Alive:
            emit SigHpsEvent(a.ip);
            break;
        case Action::Claimed:
            emit SigAddressClaimed(a.ip, mac.data());
            break;
        case Action::ListFull:
            emit SigListFull(a.count);
            break;
        }
    }
    if (m_holders.InBatch())
        return; // the routes and the timer follow once the datagram was taken in
    ApplyRoutes();
    // Without a wait for candidate addresses, what they are found to be is taken at once.
    if (candidates && m_holders.timing().candidateMs <= 0) {
        SettleAddresses();
        return;
    }
    ScheduleAddresses();
}

void MiddleHandler::FollowTold(const AddressHolders::Action &a)
{
    if (a.ip == kUsbAddress)
        return; // nothing waits for a USB processor, and every one is there
    // What the inquiry gate knows of it follows it to the name the plug-ins now send to, so an
    // inquiry for the processor that comes there goes at once and the one that moved is not
    // asked twice.
    const QString before = a.previous.isEmpty() ? MacText(a.mac.data()) : a.previous;
    const QString after = a.ip.isEmpty() ? MacText(a.mac.data()) : a.ip;
    if (before != after)
        m_inquiries.Moved(before, after);
    std::uint32_t address = 0;
    if (!Ipv4::Parse(a.ip, &address))
        return;
    // What was sent to that address before any processor was known there is this one's (where
    // it is reached there already, a frame in flight stays in flight: the sender learns where
    // it is reached first).
    ApplyRoutes();
    const int adopted = m_sender.Adopt(FrameSender::AddressOwner(address), ownerKey(a.mac));
    if (adopted > 0) {
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("%1 frames queued for %2 are processor %3's")
                   .arg(adopted)
                   .arg(a.ip, MacText(a.mac.data()));
    }
    FollowSenderDiscards();
}

void MiddleHandler::ApplyRoutes()
{
    if (m_holders.RoutesVersion() == m_routedVersion)
        return;
    m_routedVersion = m_holders.RoutesVersion();
    const auto &routes = m_holders.Routes();
    for (const auto &entry : m_routed) {
        if (!routes.count(entry.first))
            m_sender.Route(ownerKey(entry.first), nullptr);
    }
    for (const auto &entry : routes) {
        const auto before = m_routed.find(entry.first);
        if (before == m_routed.end() || before->second != entry.second) {
            std::uint32_t address = entry.second.address;
            m_sender.Route(ownerKey(entry.first), &address, entry.second.link);
        }
    }
    m_routed = routes;
    // Nothing goes alone to an address more than one host may answer at: not even what was sent
    // to it before any processor was known there.
    const auto &contested = m_holders.ContestedAddresses();
    for (std::uint32_t a : m_held) {
        if (!contested.count(a)) {
            std::uint32_t to = a;
            m_sender.Route(FrameSender::AddressOwner(a), &to);
        }
    }
    for (std::uint32_t a : contested) {
        if (!m_held.count(a))
            m_sender.Route(FrameSender::AddressOwner(a), nullptr);
    }
    m_held = contested;
}
