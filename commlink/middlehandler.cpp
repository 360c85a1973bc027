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

std::uint64_t ownerKey(const std::array<BYTE, 6> &mac)
{
    std::uint64_t key = 0;
    for (BYTE b : mac)
        key = (key << 8) | b;
    return key;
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
                  InquiryGate::Timing{parts.timing.resendMs * (parts.timing.maxResends + 1), 6000}),
      m_devices(parts.netmask ? parts.netmask : DeviceList::NetmaskLookup(&DeviceList::InterfaceNetmask),
                parts.moves),
      m_inquireDelayMs(parts.inquireDelayMs),
      m_onlineMs(parts.onlineMs),
      m_verifyMs(parts.verifyMs)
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
    const bool go = m_inquiries.Admit(ipAddr, cmdType);
    if (cmdType == Frame::CmdInquire)
        ScheduleOwedInquiries();
    if (!go)
        return;
    if (ipAddr == kUsbAddress)
        SendUsbNow(cmdType, data);
    else
        m_sender.QueueShortCmd(cmdType, data, ipAddr);
}

void MiddleHandler::SendOwedInquiries()
{
    FollowSenderDiscards();
    // The inquiry the device list sends: 32 bytes 0x55.
    const Wire::Params params = Wire::Filled();
    for (const QString &ip : m_inquiries.TakeDue()) {
        qCDebug(lcCommLink).noquote() << QStringLiteral("owed inquiry to %1 sent").arg(ip);
        if (ip == kUsbAddress)
            SendUsbNow(Frame::CmdInquire, params.data());
        else
            m_sender.QueueShortCmd(Frame::CmdInquire, params.data(), ip);
    }
    ScheduleOwedInquiries();
}

void MiddleHandler::FollowSenderDiscards()
{
    bool inquiries = false;
    for (FrameSender::Discarded &d : m_sender.TakeDiscarded()) {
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
    m_inquiries.Admit(destIp, cmdType);
    m_sender.QueueLongCmd(cmdType, cmdParam, totalIdx, destIp);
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
    switch (command) {
    case Frame::CmdAck:
        if (viaUsb) {
            // Nothing sent to USB waits for an acknowledgement (it is written at once), so
            // one read from USB releases nothing; it still comes from the USB processor.
            emit SigHpsEvent(ip);
        } else if (m_sender.Acknowledge(params, &ip)) {
            // Only an acknowledgement of what was sent is a sign of life: one that matches
            // nothing (a wrong checksum byte, a stray copy) says nothing of the processor.
            NoteHeard(ip);
            m_inquiries.Acknowledged(ip, WORD(params[1] | (params[2] << 8)));
            emit SigHpsEvent(ip);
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
    Execute(m_devices.CheckMachineIps(m_udp ? m_udp->GetLocalIp() : QString(), m_sender.NowMs()));
}

void MiddleHandler::RetryMoves()
{
    Execute(m_devices.RetryMoves(m_sender.NowMs()));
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
    m_devices.Clear();
    m_verifications.clear();
    m_verifyTimer.stop();
    m_answeredAt.clear();
    m_conflictsTold.clear();
    if (m_udp)
        m_udp->SetLocal(ip, port);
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

void MiddleHandler::HandleDiscoveryAnswer(const BYTE *params, WORD command, const QString &source)
{
    MachineRecord r;
    if (!DeviceList::MakeRecord(params, command, QString(), &r))
        return;
    const std::int64_t now = m_sender.NowMs();
    // Anyone on the wire can announce any address and any MAC. An announcement counts only from
    // the address it names: one frame from another host must not take a processor's commands
    // to that host. (An answer to the console's discovery request may name an address outside
    // the console's subnet that its sender cannot be reached at: the hub gives it a new one.)
    if (command == Frame::CmdAnnounce && r.ip != source) {
        m_foreignAnswers.Write(now, QStringLiteral("announcement from %1 naming %2 ignored").arg(source, r.ip));
        return;
    }
    const std::uint64_t key = ownerKey(r.macAddr);
    const auto pending = m_verifications.find(key);
    if (pending != m_verifications.end()) {
        if (source != pending->oldIp)
            return; // the claim already waits for the old address to answer or not
        // The processor still answers where it was: the other host's claim is not taken.
        const QString claimed = pending->record.ip;
        m_verifications.erase(pending);
        ScheduleVerifications();
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("address conflict: processor %1 answers at %2, and a host at %3 announced itself with "
                              "its MAC; it stays at %2")
                   .arg(MacText(r.macAddr.data()), source, claimed);
        NoteHeard(source, &r.macAddr);
        if (!m_conflictsTold.contains(key)) {
            m_conflictsTold.insert(key);
            std::array<BYTE, 6> mac = r.macAddr;
            emit SigAddressConflict(source, mac.data(), claimed);
        }
        return;
    }
    NoteHeard(source, &r.macAddr);
    if (OnLineElsewhere(r)) {
        // Its old address is asked whether the processor is still there; until it answers or
        // stays silent, nothing moves.
        const MachineRecord *listed = m_devices.Find(r.macAddr);
        Verification v;
        v.oldIp = listed->ip;
        v.record = r;
        v.command = command;
        v.dueMs = now + m_verifyMs;
        std::uint32_t old = 0;
        Ipv4::Parse(v.oldIp, &old);
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("processor %1 on line at %2 announced at %3: asking %2 first")
                   .arg(MacText(r.macAddr.data()), v.oldIp, r.ip);
        m_verifications.insert(key, v);
        SendDiscoveryRequestTo(old);
        if (command == Frame::CmdAnnounce)
            AnswerAnnouncement(r);
        ScheduleVerifications();
        return;
    }
    TakeAnswer(r, command, false);
}

void MiddleHandler::TakeAnswer(const MachineRecord &r, WORD command, bool answered)
{
    const QString localIp = m_udp ? m_udp->GetLocalIp() : QString();
    if (m_devices.AddOrUpdateMachine(r, localIp) == DeviceList::Taken::Refused) {
        m_refusedAnswers.Write(m_sender.NowMs(), QStringLiteral("processor %1 at %2 not listed: %3 are listed already")
                                                     .arg(MacText(r.macAddr.data()), r.ip)
                                                     .arg(DeviceList::kMaxProcessors));
        return;
    }
    if (command != Frame::CmdAnnounce)
        return;
    if (!answered)
        AnswerAnnouncement(r);
    Execute(m_devices.CheckMachineIps(localIp, m_sender.NowMs()));
}

// The console's discovery request tells an announcing processor where the console is. It goes
// to the address announced, once a second per processor at most (a peer that announces itself
// in answer to everything would otherwise keep both busy), and never to an address no single
// processor can hold: the subnet's broadcast would make every processor answer.
void MiddleHandler::AnswerAnnouncement(const MachineRecord &r)
{
    const std::int64_t now = m_sender.NowMs();
    const QString localIp = m_udp ? m_udp->GetLocalIp() : QString();
    std::uint32_t address = 0, local = 0;
    const bool parsed = Ipv4::Parse(r.ip, &address);
    const bool sameSubnet = parsed && Ipv4::Parse(localIp, &local) && (address >> 8) == (local >> 8);
    const int octet = parsed ? Ipv4::Octet(address, 3) : -1;
    if (!parsed || !Ipv4::IsPlausibleUnicast(address) || address == local
        || (sameSubnet && (octet == 0 || octet == 255))) {
        m_unansweredAnnouncements.Write(
            now, QStringLiteral("announcement from %1 not answered: no address a processor can hold").arg(r.ip));
        return;
    }
    if (!m_devices.Find(r.macAddr))
        return; // not listed: nothing to tell it
    const std::uint64_t key = ownerKey(r.macAddr);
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
    std::uint32_t address = 0;
    if (!Ipv4::Parse(listed->ip, &address))
        return false;
    const auto held = m_holders.find(address);
    return held != m_holders.end() && held->second.mac == r.macAddr && held->second.heard
        && m_sender.NowMs() - held->second.heardMs < m_onlineMs;
}

void MiddleHandler::NoteHeard(const QString &ip, const std::array<BYTE, 6> *mac)
{
    std::uint32_t address = 0;
    if (!Ipv4::Parse(ip, &address))
        return;
    const auto held = m_holders.find(address);
    if (held == m_holders.end() || (mac && held->second.mac != *mac))
        return;
    held->second.heard = true;
    held->second.heardMs = m_sender.NowMs();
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
        TakeAnswer(v.record, v.command, true);
    }
    ScheduleVerifications();
}

void MiddleHandler::ScheduleVerifications()
{
    if (m_verifications.isEmpty()) {
        m_verifyTimer.stop();
        return;
    }
    std::int64_t next = std::numeric_limits<std::int64_t>::max();
    for (const Verification &v : qAsConst(m_verifications))
        next = std::min(next, v.dueMs);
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
    Execute(m_devices.CheckMachineIps(m_udp ? m_udp->GetLocalIp() : QString(), m_sender.NowMs()));
}

void MiddleHandler::HandleAddressAnswer(const BYTE *params)
{
    Execute(m_devices.AddressAnswer(params));
}

void MiddleHandler::Execute(const DeviceList::Actions &actions)
{
    // The actions are a snapshot: a receiver may run a nested event loop that changes the
    // list, and every MAC handed out points into this emission's own copy.
    for (const DeviceList::Action &a : actions) {
        switch (a.kind) {
        case DeviceList::Action::AddressCommand:
            SendBroadcastNow(Frame::CmdSetAddress, a.params.data());
            break;
        case DeviceList::Action::AnnounceEmpty:
            emit SigMachineIPEvent(QString(), nullptr, 0, 0);
            break;
        case DeviceList::Action::Announce: {
            TakeAddress(a.ip, a.mac, true);
            std::array<BYTE, 6> mac = a.mac;
            emit SigMachineIPEvent(a.ip, mac.data(), a.machineType, a.machineId);
            break;
        }
        case DeviceList::Action::Unheard:
            TakeAddress(a.ip, a.mac, false);
            TellUnheard(a.ip, a.mac);
            break;
        }
    }
    ScheduleMoves();
}

void MiddleHandler::TellUnheard(const QString &ip, const std::array<BYTE, 6> &mac)
{
    std::array<BYTE, 6> copy = mac;
    emit SigMachineIPEvent(ip, copy.data(), kMachineTypeUnheard, 0);
}

void MiddleHandler::ReleaseAddress(const std::array<BYTE, 6> &mac)
{
    for (auto it = m_holders.begin(); it != m_holders.end();) {
        if (it->second.mac != mac) {
            ++it;
            continue;
        }
        const QString ip = Ipv4::Format(it->first);
        const int parked = m_sender.Park(ip, ownerKey(mac));
        if (parked > 0) {
            qCDebug(lcCommLink).noquote()
                << QStringLiteral("%1 frames for the processor that left %2 wait until it is found").arg(parked).arg(ip);
        }
        // Its inquiries, asked or answered, say nothing of the processor that comes there: an
        // inquiry to that one goes at once.
        m_inquiries.Forget(ip);
        it = m_holders.erase(it);
    }
}

// A processor restarted at another's address, or moved by the address check to one another
// had, or confirmed a move: what waits to be sent belongs to the processor it was queued for,
// wherever that one is now. Sent to the address it was queued at, it would reach the wrong
// processor or nobody; kept there, it would hold up the frames of the one that came.
void MiddleHandler::TakeAddress(const QString &ip, const std::array<BYTE, 6> &mac, bool heard)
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
    if (held != m_holders.end() && held->second.mac != mac) {
        const std::array<BYTE, 6> leaving = held->second.mac;
        ReleaseAddress(leaving);
        TellUnheard(QString(), leaving);
    }
    for (auto it = m_holders.begin(); it != m_holders.end();) {
        if (it->first == address || it->second.mac != mac) {
            ++it;
            continue;
        }
        const QString from = Ipv4::Format(it->first);
        const int moved = m_sender.MoveLane(from, ip);
        if (moved > 0) {
            qCDebug(lcCommLink).noquote()
                << QStringLiteral("%1 frames follow their processor from %2 to %3").arg(moved).arg(from, ip);
        }
        m_inquiries.Moved(from, ip);
        it = m_holders.erase(it);
    }
    const int found = m_sender.Unpark(ownerKey(mac), ip);
    if (found > 0) {
        qCDebug(lcCommLink).noquote()
            << QStringLiteral("%1 frames follow their processor to %2").arg(found).arg(ip);
    }
    Holder &holder = m_holders[address];
    if (holder.mac != mac)
        holder = Holder();
    holder.mac = mac;
    if (heard) {
        holder.heard = true;
        holder.heardMs = m_sender.NowMs();
    }
    FollowSenderDiscards();
}
