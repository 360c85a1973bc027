#include "middlehandler.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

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

// Of an address claimed by more than one processor.
constexpr FrameSender::Owner kClaimedByMany = ~FrameSender::Owner(0);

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
      m_timing(parts.addresses ? *parts.addresses : AddressTiming::FromSender(parts.timing)),
      m_udp(std::move(parts.udp)),
      m_usb(std::move(parts.usb)),
      m_sender(m_udp.get(), parts.timing),
      m_inquiries([this] { return m_sender.NowMs(); }, InquiryGate::Timing{int(parts.timing.GiveUpMs()), 6000}),
      m_devices(parts.netmask ? parts.netmask : DeviceList::NetmaskLookup(&DeviceList::InterfaceNetmask),
                m_timing),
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
    m_owedInquiries.setSingleShot(true);
    connect(&m_owedInquiries, &QTimer::timeout, this, &MiddleHandler::SendOwedInquiries);
    m_moveTimer.setSingleShot(true);
    connect(&m_moveTimer, &QTimer::timeout, this, &MiddleHandler::RetryMoves);
    m_verifyTimer.setSingleShot(true);
    connect(&m_verifyTimer, &QTimer::timeout, this, &MiddleHandler::EndVerifications);
    // A discard happens in the sender thread; it is taken here, before each command, and at
    // once through the event queue so that owed inquiries are not held back by it and the
    // plug-ins hear of it while the operator waits.
    m_sender.SetDiscardNotice([this] {
        QMetaObject::invokeMethod(this, &MiddleHandler::FollowSenderDiscards, Qt::QueuedConnection);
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
        const auto held = m_holders.find(address);
        *owner = held != m_holders.end() ? ownerKey(held->second) : FrameSender::AddressOwner(address);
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
    for (const auto &held : m_holders) {
        if (held.second == mac)
            return Ipv4::Format(held.first);
    }
    return MacText(mac.data());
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
        emit SigCmdDiscarded(d.destIp, DWORD(d.command), copy.data());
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
        m_searchUntilMs = m_sender.NowMs() + m_timing.answerMs;
        SendBroadcastNow(Type, cmdparam);
        QTimer::singleShot(m_inquireDelayMs, this, &MiddleHandler::On_InquireTimer);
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
    // Anything at all from an address being looked at says a host holds it.
    if (!m_candidates.isEmpty()) {
        std::uint32_t from = 0;
        if (Ipv4::Parse(IpAddr, &from)) {
            const auto it = m_candidates.find(from);
            if (it != m_candidates.end())
                *it = m_sender.NowMs();
        }
    }
    ReplyScan::ScanUdpData(reinterpret_cast<const BYTE *>(data.constData()), std::size_t(data.size()),
                           [this, &IpAddr](WORD command, const BYTE *params) {
                               HandleShortReply(params, command, IpAddr);
                           });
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
    if (!viaUsb && !m_disputed.isEmpty() && command != Frame::CmdAck && command != Frame::CmdDiscover
        && command != Frame::CmdAnnounce && command != Frame::CmdSetAddress) {
        std::uint32_t from = 0;
        if (Ipv4::Parse(ip, &from) && m_disputed.contains(from)) {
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
            if (taken.command != Frame::CmdHeartBeat)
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
            HandleDiscoveryAnswer(params, command, ip);
        }
        break;
    case Frame::CmdSetAddress:
        HandleAddressAnswer(params);
        break;
    default:
        if (!viaUsb)
            NoteHeard(ip);
        PassOn(ip, command, params);
        break;
    }
}

void MiddleHandler::On_InquireTimer()
{
    Execute(m_devices.CheckMachineIps(LocalIp(), m_sender.NowMs()));
}

void MiddleHandler::RetryMoves()
{
    Execute(m_devices.RetryMoves(m_sender.NowMs(), [this](const QString &ip, std::int64_t since) {
        return HostAt(ip, since);
    }));
}

bool MiddleHandler::HostAt(const QString &ip, std::int64_t sinceMs)
{
    std::uint32_t address = 0;
    if (!Ipv4::Parse(ip, &address))
        return true; // nothing to look at: taken as held
    const auto it = m_candidates.find(address);
    const bool answered = it != m_candidates.end() && *it >= sinceMs;
    if (it != m_candidates.end())
        m_candidates.erase(it);
    return answered || (m_udp && m_udp->HostHolds(address));
}

QString MiddleHandler::LocalIp() const
{
    return m_udp ? m_udp->GetLocalIp() : QString();
}

void MiddleHandler::ScheduleMoves()
{
    const std::int64_t in = m_devices.NextMoveDueInMs(m_sender.NowMs());
    if (in < 0)
        m_moveTimer.stop();
    else
        m_moveTimer.start(int(std::min<std::int64_t>(in, 60000)));
}

void MiddleHandler::On_SigSetBroadcastLocalIpPort(QString ip, quint16 port)
{
    // A new search: what was found, asked and claimed before is found again or not at all. A
    // processor in conflict is found at both its addresses again, and is in conflict again.
    m_devices.Clear();
    m_verifications.clear();
    m_conflicts.clear();
    m_verifyTimer.stop();
    m_answeredAt.clear();
    m_conflictsTold.clear();
    m_askedUntil.clear();
    m_candidates.clear();
    if (m_udp)
        m_udp->SetLocal(ip, port);
    UpdateRoutes();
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

bool MiddleHandler::Asked(const QString &source, std::int64_t now) const
{
    if (now < m_searchUntilMs)
        return true;
    std::uint32_t from = 0;
    if (!Ipv4::Parse(source, &from))
        return false;
    const auto it = m_askedUntil.constFind(from);
    return it != m_askedUntil.constEnd() && now < *it;
}

void MiddleHandler::HandleDiscoveryAnswer(const BYTE *params, WORD command, const QString &source)
{
    MachineRecord r;
    if (!DeviceList::MakeRecord(params, command, QString(), &r))
        return;
    const std::int64_t now = m_sender.NowMs();
    const bool inSubnet = AddressRules::SameSubnet(r.ip, LocalIp());
    // Anyone on the wire can send anything. An announcement counts only from the address it
    // names; a discovery answer only as the answer to a request the console sent, and, naming
    // an address in the console's subnet, only from there. (An answer naming another subnet,
    // where its sender cannot be reached, gets an address of the console's subnet.)
    if (command == Frame::CmdAnnounce && r.ip != source) {
        m_foreignAnswers.Write(now, QStringLiteral("announcement from %1 naming %2 ignored").arg(source, r.ip));
        return;
    }
    if (command == Frame::CmdDiscover) {
        if (!Asked(source, now)) {
            m_unaskedAnswers.Write(now, QStringLiteral("discovery answer from %1 ignored: nothing asked it").arg(source));
            return;
        }
        if (inSubnet && r.ip != source) {
            m_foreignAnswers.Write(now, QStringLiteral("discovery answer from %1 naming %2 ignored").arg(source, r.ip));
            return;
        }
    }
    const Owner key = ownerKey(r.macAddr);

    // Answered for at two addresses: each answer counts for the round it comes in; nothing moves.
    const auto conflict = m_conflicts.find(key);
    if (conflict != m_conflicts.end()) {
        if (source == conflict->listedIp)
            conflict->listedAnswered = true;
        else if (source == conflict->otherIp)
            conflict->otherAnswered = true;
        else
            m_foreignAnswers.Write(now, QStringLiteral("processor %1 in conflict answers at a third address, %2: ignored")
                                            .arg(MacText(r.macAddr.data()), source));
        if (command == Frame::CmdAnnounce)
            AnswerAnnouncement(r);
        return;
    }

    const auto pending = m_verifications.find(key);
    if (pending != m_verifications.end()) {
        if (source == pending->oldIp) {
            // Its old address answers for it while a host at another claims to be it: two hosts
            // answer for one MAC. Neither is taken for it until one of them alone answers.
            const Verification v = *pending;
            m_verifications.erase(pending);
            m_devices.Release(v.record.ip);
            StartConflict(r, v.oldIp, v.record.ip);
            ScheduleVerifications();
            return;
        }
        if (r.ip != pending->record.ip) {
            // The processor's newer word on where it is replaces the claim the question waits on.
            qCDebug(lcCommLink).noquote()
                << QStringLiteral("processor %1 announced again, at %2: that claim waits for %3 now")
                       .arg(MacText(r.macAddr.data()), r.ip, pending->oldIp);
            m_devices.Release(pending->record.ip);
            pending->record = r;
            pending->command = command;
            m_devices.Reserve(r.ip);
            UpdateRoutes();
        }
        if (command == Frame::CmdAnnounce)
            AnswerAnnouncement(r);
        return;
    }

    NoteHeard(source, &r.macAddr);
    if (inSubnet && OnLineElsewhere(r)) {
        // Its old address is asked whether the processor is still there; until it answers or
        // stays silent, nothing moves, and nothing goes to either address for it or for the
        // processor that holds the one claimed.
        const MachineRecord *listed = m_devices.Find(r.macAddr);
        Verification v;
        v.oldIp = listed->ip;
        v.record = r;
        v.command = command;
        v.dueMs = now + m_timing.verifyMs;
        std::uint32_t old = 0;
        Ipv4::Parse(v.oldIp, &old);
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("processor %1 on line at %2 announced at %3: asking %2 first")
                   .arg(MacText(r.macAddr.data()), v.oldIp, r.ip);
        m_verifications.insert(key, v);
        m_devices.Reserve(r.ip);
        SendDiscoveryRequestTo(old);
        if (command == Frame::CmdAnnounce)
            AnswerAnnouncement(r);
        ScheduleVerifications();
        UpdateRoutes();
        return;
    }
    TakeAnswer(r, command, false);
}

void MiddleHandler::StartConflict(const MachineRecord &r, const QString &listedIp, const QString &otherIp)
{
    const Owner key = ownerKey(r.macAddr);
    Conflict c;
    c.record = r;
    c.listedIp = listedIp;
    c.otherIp = otherIp;
    c.roundDueMs = m_sender.NowMs() + m_timing.verifyMs;
    m_conflicts.insert(key, c);
    m_devices.Reserve(otherIp);
    // The plug-ins must know the processor to show it in conflict: one found in conflict by a
    // search is announced where it is listed first (nothing is sent to it all the same).
    for (const DeviceList::Action &a : m_devices.AnnounceNow(r.macAddr))
        Announce(a);
    qCDebug(lcCommLink).noquote()
        << QStringLiteral("address conflict: processor %1 is answered for at %2 and at %3; nothing goes to it until "
                          "one of them alone answers")
               .arg(MacText(r.macAddr.data()), listedIp, otherIp);
    for (const QString &ip : {listedIp, otherIp}) {
        std::uint32_t a = 0;
        if (Ipv4::Parse(ip, &a))
            SendDiscoveryRequestTo(a);
    }
    UpdateRoutes();
    if (!m_conflictsTold.contains(key)) {
        m_conflictsTold.insert(key);
        Mac mac = r.macAddr;
        emit SigAddressConflict(listedIp, mac.data(), otherIp);
    }
}

void MiddleHandler::TakeAnswer(const MachineRecord &r, WORD command, bool answered)
{
    const QString localIp = LocalIp();
    const std::int64_t now = m_sender.NowMs();
    const DeviceList::Taken taken = m_devices.AddOrUpdateMachine(r, localIp, now);
    if (taken == DeviceList::Taken::Refused) {
        m_refusedAnswers.Write(now, QStringLiteral("processor %1 at %2 not listed: %3 are listed already")
                                        .arg(MacText(r.macAddr.data()), r.ip)
                                        .arg(DeviceList::kMaxProcessors));
        return;
    }
    if (taken == DeviceList::Taken::Confirmed && command != Frame::CmdAnnounce) {
        // Its answer from the address it is moving to confirms the move (it may come before
        // the address answer, which then finds nothing left to confirm): announced there now.
        Execute(m_devices.CheckMachineIps(localIp, now));
        return;
    }
    if (command != Frame::CmdAnnounce) {
        // Listed where another may be told to be: nothing goes there until the check settles it.
        UpdateRoutes();
        return;
    }
    if (!answered)
        AnswerAnnouncement(r);
    Execute(m_devices.CheckMachineIps(localIp, now));
}

// The console's discovery request tells an announcing processor where the console is. It goes
// to the address announced, once a second per processor at most (a peer that announces itself
// in answer to everything would otherwise keep both busy), and never to an address no single
// processor can hold: the subnet's broadcast would make every processor answer.
void MiddleHandler::AnswerAnnouncement(const MachineRecord &r)
{
    const std::int64_t now = m_sender.NowMs();
    std::uint32_t address = 0, local = 0;
    Ipv4::Parse(LocalIp(), &local);
    if (!Ipv4::Parse(r.ip, &address) || !AddressRules::CanAnswer(address, local)) {
        m_unansweredAnnouncements.Write(
            now, QStringLiteral("announcement from %1 not answered: no address a processor can hold").arg(r.ip));
        return;
    }
    if (!m_devices.Find(r.macAddr))
        return; // not listed: nothing to tell it
    const Owner key = ownerKey(r.macAddr);
    const auto last = m_answeredAt.constFind(key);
    if (last != m_answeredAt.constEnd() && now - *last < 1000) {
        m_unansweredAnnouncements.Write(
            now, QStringLiteral("announcement from %1 not answered: answered less than a second ago").arg(r.ip));
        return;
    }
    m_answeredAt.insert(key, now);
    SendDiscoveryRequestTo(address);
}

void MiddleHandler::SendDiscoveryRequestTo(std::uint32_t address)
{
    const std::int64_t now = m_sender.NowMs();
    // A request's answer counts for a while; what was asked long ago is forgotten.
    if (m_askedUntil.size() > 4096) {
        for (auto it = m_askedUntil.begin(); it != m_askedUntil.end();) {
            if (*it <= now)
                it = m_askedUntil.erase(it);
            else
                ++it;
        }
    }
    m_askedUntil.insert(address, now + m_timing.answerMs);
    const auto p = DiscoveryRequestParams();
    std::array<BYTE, Frame::kShortLen> frame;
    Frame::BuildShortFrame(frame.data(), Frame::CmdDiscover, p.data());
    if (m_udp)
        m_udp->SendDatagram(frame.data(), frame.size(), Ipv4Endpoint{address, Frame::kDevicePort});
}

bool MiddleHandler::OnLineElsewhere(const MachineRecord &r) const
{
    const MachineRecord *listed = m_devices.Find(r.macAddr);
    if (!listed || listed->ipChanging || listed->ip.isEmpty() || listed->ip == r.ip)
        return false;
    return m_devices.HeardLately(*listed, m_sender.NowMs());
}

void MiddleHandler::NoteHeard(const QString &ip, const Mac *mac)
{
    m_devices.Heard(ip, mac, m_sender.NowMs());
}

void MiddleHandler::EndVerifications()
{
    const std::int64_t now = m_sender.NowMs();
    QVector<Verification> due;
    for (auto it = m_verifications.begin(); it != m_verifications.end();) {
        if (it->dueMs > now) {
            ++it;
            continue;
        }
        due << *it;
        it = m_verifications.erase(it);
    }
    for (const Verification &v : qAsConst(due)) {
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("processor %1 no longer answers at %2: it is at %3")
                   .arg(MacText(v.record.macAddr.data()), v.oldIp, v.record.ip);
        m_devices.Release(v.record.ip);
        TakeAnswer(v.record, v.command, true);
    }
    // The rounds of a processor answered for at two addresses.
    QVector<Conflict> settled;
    for (auto it = m_conflicts.begin(); it != m_conflicts.end();) {
        Conflict &c = *it;
        if (c.roundDueMs > now) {
            ++it;
            continue;
        }
        if (c.listedAnswered != c.otherAnswered) {
            settled << c;
            it = m_conflicts.erase(it);
            continue;
        }
        // Both answered, or neither: both are asked again.
        c.listedAnswered = c.otherAnswered = false;
        c.roundDueMs = now + m_timing.verifyMs;
        for (const QString &ip : {c.listedIp, c.otherIp}) {
            std::uint32_t a = 0;
            if (Ipv4::Parse(ip, &a))
                SendDiscoveryRequestTo(a);
        }
        ++it;
    }
    for (const Conflict &c : qAsConst(settled)) {
        m_devices.Release(c.otherIp);
        MachineRecord r = c.record;
        r.ip = c.listedAnswered ? c.listedIp : c.otherIp;
        r.reannounce = true;
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("processor %1 answers at %2 alone: it is reached there again")
                   .arg(MacText(r.macAddr.data()), r.ip);
        // Announced again where it answers, so the plug-ins reach it there and ask it again.
        TakeAnswer(r, Frame::CmdAnnounce, true);
    }
    ScheduleVerifications();
    UpdateRoutes();
}

void MiddleHandler::ScheduleVerifications()
{
    if (m_verifications.isEmpty() && m_conflicts.isEmpty()) {
        m_verifyTimer.stop();
        return;
    }
    std::int64_t next = std::numeric_limits<std::int64_t>::max();
    for (const Verification &v : qAsConst(m_verifications))
        next = std::min(next, v.dueMs);
    for (const Conflict &c : qAsConst(m_conflicts))
        next = std::min(next, c.roundDueMs);
    m_verifyTimer.start(int(std::clamp<std::int64_t>(next - m_sender.NowMs(), 0, 60000)));
}

void MiddleHandler::HandleUsbDiscoveryAnswer(const BYTE *params, WORD command)
{
    MachineRecord r;
    if (!DeviceList::MakeRecord(params, command, kUsbAddress, &r))
        return;
    Execute(m_devices.AddUsbMachine(r));
    if (command != Frame::CmdAnnounce)
        return;
    // A processor that announced itself over USB is answered over USB.
    const auto p = DiscoveryRequestParams();
    SendUsbNow(Frame::CmdDiscover, p.data());
    Execute(m_devices.CheckMachineIps(LocalIp(), m_sender.NowMs()));
}

void MiddleHandler::HandleAddressAnswer(const BYTE *params)
{
    Execute(m_devices.AddressAnswer(params, m_sender.NowMs()));
}

void MiddleHandler::Execute(const DeviceList::Actions &actions)
{
    // The actions are a snapshot: a receiver may run a nested event loop that changes the
    // list, and every MAC handed out points into this emission's own copy.
    bool checks = false;
    for (const DeviceList::Action &a : actions) {
        switch (a.kind) {
        case DeviceList::Action::AddressCommand:
            SendBroadcastNow(Frame::CmdSetAddress, a.params.data());
            break;
        case DeviceList::Action::AnnounceEmpty:
            emit SigMachineIPEvent(QString(), nullptr, 0, 0);
            break;
        case DeviceList::Action::Announce: {
            // Told once it answers at one address alone: an announcement would put its row on
            // line while two hosts answer for it.
            if (!m_conflicts.contains(ownerKey(a.mac)))
                Announce(a);
            break;
        }
        case DeviceList::Action::Unheard:
            TakeAddress(a.ip, a.mac);
            TellUnheard(a.ip, a.mac);
            break;
        case DeviceList::Action::CheckCandidate: {
            // Whatever answers there, or the system's neighbour table, says whether a host
            // holds the address the processor would be given.
            std::uint32_t address = 0;
            if (Ipv4::Parse(a.ip, &address)) {
                m_candidates.insert(address, -1);
                SendDiscoveryRequestTo(address);
            }
            checks = true;
            break;
        }
        }
    }
    if (checks && m_timing.candidateMs <= 0) {
        RetryMoves();
        return;
    }
    UpdateRoutes();
    ScheduleMoves();
}

void MiddleHandler::Announce(const DeviceList::Action &a)
{
    TakeAddress(a.ip, a.mac);
    Mac mac = a.mac;
    emit SigMachineIPEvent(a.ip, mac.data(), a.machineType, a.machineId);
}

void MiddleHandler::TellUnheard(const QString &ip, const Mac &mac)
{
    Mac copy = mac;
    emit SigMachineIPEvent(ip, copy.data(), kMachineTypeUnheard, 0);
}

void MiddleHandler::ReleaseAddress(const Mac &mac)
{
    for (auto it = m_holders.begin(); it != m_holders.end();) {
        if (it->second != mac) {
            ++it;
            continue;
        }
        // What the inquiry gate knows of it follows it to the name the plug-ins now send to, so
        // an inquiry for the processor that comes there goes at once.
        m_inquiries.Moved(Ipv4::Format(it->first), MacText(mac.data()));
        it = m_holders.erase(it);
    }
    UpdateRoutes();
}

// A processor restarted at another's address, or moved by the address check to one another
// had, or confirmed a move: what waits to be sent belongs to the processor it was queued for,
// wherever that one is now, and goes only where that one alone can be reached.
void MiddleHandler::TakeAddress(const QString &ip, const Mac &mac)
{
    std::uint32_t address = 0;
    if (ip.isEmpty()) {
        ReleaseAddress(mac);
        return;
    }
    // A processor that moved (or lost its address) is no longer waiting to be asked where it was.
    if (m_verifications.remove(ownerKey(mac)) > 0)
        ScheduleVerifications();
    if (!Ipv4::Parse(ip, &address))
        return; // "USB": nothing waits for it, and every USB processor is there
    const auto held = m_holders.find(address);
    if (held != m_holders.end() && held->second != mac) {
        const Mac leaving = held->second;
        ReleaseAddress(leaving);
        TellUnheard(QString(), leaving);
    }
    bool hadOne = false;
    for (auto it = m_holders.begin(); it != m_holders.end();) {
        if (it->second != mac) {
            ++it;
            continue;
        }
        hadOne = true;
        if (it->first != address)
            m_inquiries.Moved(Ipv4::Format(it->first), ip);
        it = it->first == address ? std::next(it) : m_holders.erase(it);
    }
    if (!hadOne)
        m_inquiries.Moved(MacText(mac.data()), ip);
    m_holders[address] = mac;
    UpdateRoutes();
    // What was sent to that address before any processor was known there is this one's (where
    // it is reached there already, a frame in flight stays in flight).
    const int adopted = m_sender.Adopt(FrameSender::AddressOwner(address), ownerKey(mac));
    if (adopted > 0) {
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("%1 frames queued for %2 are processor %3's").arg(adopted).arg(ip, MacText(mac.data()));
    }
    FollowSenderDiscards();
}

void MiddleHandler::UpdateRoutes()
{
    // Who claims each address: a processor listed there, one moving away from there, another
    // host's claim waiting for an answer, either address of a processor in conflict.
    QHash<std::uint32_t, Owner> claims;
    const auto claim = [&claims](const QString &ip, Owner who) {
        std::uint32_t a = 0;
        if (!Ipv4::Parse(ip, &a))
            return;
        const auto it = claims.find(a);
        if (it == claims.end())
            claims.insert(a, who);
        else if (*it != who)
            *it = kClaimedByMany;
    };
    QHash<Owner, const MachineRecord *> records;
    for (const MachineRecord &r : m_devices.records()) {
        if (r.isUsb())
            continue;
        const Owner who = ownerKey(r.macAddr);
        records.insert(who, &r);
        claim(r.ip, who);
        if (r.ipChanging)
            claim(r.movedFrom, who);
    }
    for (auto it = m_verifications.constBegin(); it != m_verifications.constEnd(); ++it)
        claim(it->record.ip, it.key());
    for (auto it = m_conflicts.constBegin(); it != m_conflicts.constEnd(); ++it) {
        claim(it->listedIp, it.key());
        claim(it->otherIp, it.key());
    }
    m_disputed.clear();
    for (auto it = claims.constBegin(); it != claims.constEnd(); ++it) {
        if (*it == kClaimedByMany)
            m_disputed.insert(it.key());
    }
    for (const Conflict &c : qAsConst(m_conflicts)) {
        for (const QString &ip : {c.listedIp, c.otherIp}) {
            std::uint32_t a = 0;
            if (Ipv4::Parse(ip, &a))
                m_disputed.insert(a);
        }
    }
    QSet<Owner> routed;
    for (const auto &held : m_holders) {
        const Owner who = ownerKey(held.second);
        const MachineRecord *r = records.value(who, nullptr);
        if (!r || r->ipChanging || r->ip != Ipv4::Format(held.first))
            continue;
        if (m_verifications.contains(who) || m_conflicts.contains(who) || claims.value(held.first, who) != who)
            continue;
        std::uint32_t address = held.first;
        m_sender.Route(who, &address);
        routed.insert(who);
    }
    for (Owner who : qAsConst(m_routed)) {
        if (!routed.contains(who))
            m_sender.Route(who, nullptr);
    }
    m_routed = routed;
}
