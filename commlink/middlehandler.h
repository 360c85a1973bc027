#ifndef COMMLINK_MIDDLEHANDLER_H
#define COMMLINK_MIDDLEHANDLER_H

// The communication hub: takes the plug-ins' commands (slots), frames them, queues them in
// the send rings or sends them at once, scans what the transports receive and turns replies
// into signals. It lives in the main thread; the transports' threads reach it through queued
// signals and the sender thread through FrameSender's mutex.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <optional>

#include "commlinklog.h"
#include "coreudp.h"
#include "devicelist.h"
#include "dvserialport.h"
#include "inquirygate.h"
#include "kavtypes.h"
#include "sender.h"
#include "transport.h"

class MiddleHandler : public QObject
{
    Q_OBJECT
public:
    // What a hub is built from. Production fills it with the real transports; tests with fakes.
    struct Parts {
        std::unique_ptr<UdpLink> udp;
        std::unique_ptr<UsbPortInterface> usb;
        SenderTiming timing;
        bool startSender = true; // false: the test drives sender().SendTick() itself
        int inquireDelayMs = 3000; // discovery broadcast to the address check
        DeviceList::NetmaskLookup netmask; // default: the computer's interfaces
        // Who holds an address, and the waits of each step (addressrules.h). Unset: the
        // figures of AddressTiming, with the online time from the sender's `timing`.
        std::optional<AddressTiming> addresses;
    };

    explicit MiddleHandler(Parts parts, QObject *parent = nullptr);
    ~MiddleHandler() override;

    // The process-wide hub on the real transports, created on first use in the calling
    // (main) thread. Its threads stop when the application object is destroyed.
    static MiddleHandler *instance();

    // Stops the sender thread and every transport thread; the hub answers nothing afterwards.
    void Shutdown();

    FrameSender &sender() { return m_sender; }
    UdpLink *udp() const { return m_udp.get(); }
    UsbPortInterface *usb() const { return m_usb.get(); }
    // The hub's serial wrapper (no port is given to it in this system).
    DVSerialPort &serialPort() { return m_serial; }
    const DeviceList &devices() const { return m_devices; }

    // Immediate sends: never queued, acknowledged or resent.
    bool SendBroadcastNow(WORD command, const BYTE *params);
    bool SendUsbNow(WORD command, const BYTE *params);

    // Dispatch of one verified short reply (public for the scanner's fuzz target and tests).
    void HandleShortReply(const BYTE *params, WORD command, const QString &ip);
    void HandleUsbReply(const BYTE *params, WORD command);

signals:
    void SigMachineIPEvent(QString ip, BYTE *macAddr, uint machineType, uint machineId);
    void SigHpsEvent(QString ip);
    void SigMachineData(QString ip, DWORD cmdType, BYTE *buff);
    // The processor at `ip` ended its inquiry answer.
    void SigUIRefreshRequstCmdEnd(QString ip);
    // A frame the sender gave up unacknowledged, any but a heart-beat: after its last resend,
    // or kept for as long without an address its processor alone holds. `ip` names the
    // processor as the plug-ins know it: its address, or its MAC text (MacText) while it is
    // listed at no address; a frame for an address no processor was known at names that
    // address. `buff` holds 32 bytes: a short command's parameters, or the first 32 bytes of a
    // long frame's payload (its block's head), so a plug-in tells its own frame from others'.
    // Emitted from the event loop, never inside a plug-in's own call.
    void SigCmdDiscarded(QString ip, DWORD cmdType, BYTE *buff);
    // A frame its processor acknowledged, any but a heart-beat, named as SigCmdDiscarded names
    // one (`ip` the processor as the plug-ins know it, `buff` 32 bytes): a change the
    // processor took is the processor's. Emitted as the acknowledgement is read.
    void SigCmdAcknowledged(QString ip, DWORD cmdType, BYTE *buff);
    // The processor `macAddr` is answered for at two addresses: `ip`, where it is listed, and
    // `claimedIp`. Two hosts answer for one MAC: the console sends it nothing until one of the
    // two alone answers, and then announces it there. Said once per MAC and search.
    void SigAddressConflict(QString ip, BYTE *macAddr, QString claimedIp);

public slots:
    void On_ReadData(QByteArray data, QString IpAddr);
    void On_ReadUsbData(QByteArray data);
    void On_ReadSerialPortData(QByteArray data, QString portName);
    void On_InquireTimer();
    void On_SendUdpCmd(QString ipAddr, WORD cmdType, BYTE *data, int is_USB);
    void On_SendUdpCmd(QString ipAddr, WORD cmdType, BYTE *data);
    void On_SendUdpLongCmd(WORD cmdType, BYTE *cmdParam, BYTE totalIdx, QString destIp);
    void On_SigSetBroadcastLocalIpPort(QString ip, quint16 port);
    void On_SigSendBroadcastCmd(WORD Type, BYTE *cmdparam, QString ipAddr);
    void On_SigSetUsbBroadcastLocalIpPort(WORD wVID, WORD wPID, bool *is_usb);
    void On_SigSend_USB_BroadcastCmd(WORD CmdId, BYTE *cmdParam, BYTE CmdLen);
    // Sends the inquiries that the gate held back and that are due now (the hub's own timer
    // calls it; public for tests that move the clock by hand).
    void SendOwedInquiries();
    // Sends the address commands due again and gives up the moves never confirmed (the hub's
    // own timer calls it; public for tests that move the clock by hand).
    void RetryMoves();
    // Moves the processors announced elsewhere whose old address did not answer for them in
    // time, and ends the rounds of asking the two addresses of a processor in conflict (the
    // hub's own timer calls it; public for tests that move the clock by hand).
    void EndVerifications();

private:
    using Owner = FrameSender::Owner;
    using Mac = std::array<BYTE, 6>;

    // Sets the timer of the next owed inquiry, or stops it when none is owed.
    void ScheduleOwedInquiries();
    void ScheduleMoves();
    // Takes what the sender gave up: the inquiry gate hears of the inquiries at once, the
    // plug-ins of every frame through the event queue (TellDiscards).
    void FollowSenderDiscards();
    // Emits SigCmdDiscarded for each discard taken and not told yet.
    void TellDiscards();
    // Passes a reply on to the plug-ins: sign of life first, then the data (a copy of the
    // 32 bytes, so no receiver can write into the received datagram).
    void PassOn(const QString &ip, WORD command, const BYTE *params);

    // Whom a plug-in's command to `destination` is for: the processor the plug-ins were told is
    // at that address, the processor of a MAC text, or else the address itself. False for a
    // destination that is neither.
    bool OwnerFor(const QString &destination, Owner *owner) const;
    // How the plug-ins name `owner` now: its address, or its MAC text while it has none.
    QString NameOf(Owner owner) const;
    // Tells the sender where each processor the plug-ins know of may be reached: at the address
    // they were told it is at, while its record is there and settled, no other host claims or
    // holds that address (another processor listed there, one moving away from it, another's
    // claim under way) and the processor is neither asked where it is nor answered for at two
    // addresses. Everything else waits.
    void UpdateRoutes();

    void Dispatch(const BYTE *params, WORD command, const QString &ip, bool viaUsb);
    void HandleDiscoveryAnswer(const BYTE *params, WORD command, const QString &source);
    // Whether a discovery answer from `source` answers a request the console sent: a search,
    // or a request to that address, within the answer time.
    bool Asked(const QString &source, std::int64_t now) const;
    // Lists or updates the processor of a discovery answer; an announcement is answered (at
    // most once a second per processor, and only at an address a processor can hold) and
    // checked at once.
    void TakeAnswer(const MachineRecord &r, WORD command, bool answered);
    void AnswerAnnouncement(const MachineRecord &r);
    // Whether the processor of `r` is on line at another address than the one it names.
    bool OnLineElsewhere(const MachineRecord &r) const;
    // A sign of life from `ip`; a discovery answer also names the MAC it is from, and counts
    // only for that processor.
    void NoteHeard(const QString &ip, const Mac *mac = nullptr);
    void ScheduleVerifications();
    // `mac` is answered for at `listedIp`, where it is listed, and at `otherIp`.
    void StartConflict(const MachineRecord &r, const QString &listedIp, const QString &otherIp);
    void HandleUsbDiscoveryAnswer(const BYTE *params, WORD command);
    void HandleAddressAnswer(const BYTE *params);
    // Carries out the device list's actions: address commands to the broadcast address,
    // announcements from per-emission copies of the MAC, requests to candidate addresses.
    void Execute(const DeviceList::Actions &actions);
    // Whether a host answered at `ip` since `sinceMs`, or is known to hold it.
    bool HostAt(const QString &ip, std::int64_t sinceMs);
    // The one place that decides who holds an address. `mac` is at `ip` now (an empty `ip`:
    // at none): a processor announced there before loses it and is told so, and the frames
    // waiting for either stay with their processor.
    void TakeAddress(const QString &ip, const Mac &mac);
    // `mac` holds no address: what waits for it waits until it is found again.
    void ReleaseAddress(const Mac &mac);
    // Tells the plug-ins that the processor of `a` was heard from and is at its address.
    void Announce(const DeviceList::Action &a);
    // Tells the plug-ins that `mac` is listed at `ip` (empty: at none) without having been
    // heard from.
    void TellUnheard(const QString &ip, const Mac &mac);
    // 0x8080 parameters naming the console: 0xFF, its address, 0x55 fill.
    Wire::Params DiscoveryRequestParams() const;
    // The discovery request, sent to one address alone; its answer counts for a while.
    void SendDiscoveryRequestTo(std::uint32_t address);
    QString LocalIp() const;

    // A serial port prepared for the hub: its name and its wrapper.
    struct SerialChannel {
        QString portName;
        DVSerialPort port;
    };

    AddressTiming m_timing;
    CoreNetWorkUDP m_second;
    std::unique_ptr<UdpLink> m_udp;
    std::unique_ptr<UsbPortInterface> m_usb;
    DVSerialPort m_serial;
    std::array<SerialChannel, 4> m_serialChannels;
    FrameSender m_sender;
    InquiryGate m_inquiries;
    QTimer m_owedInquiries;
    DeviceList m_devices;
    QTimer m_moveTimer;
    // The processor the hub last told the plug-ins is at each network address.
    std::map<std::uint32_t, Mac> m_holders;
    // The processors the sender was told it may reach, and the addresses more than one host
    // answers at now (another's claim, a processor in conflict): what comes from there is
    // nobody's.
    QSet<Owner> m_routed;
    QSet<std::uint32_t> m_disputed;
    ThrottledLog m_disputedReplies;
    // A processor on line at `oldIp`, announced at another address: the answer that would move
    // it waits until `dueMs` for its old address to answer for it. A newer announcement of it
    // from elsewhere replaces the claim.
    struct Verification {
        QString oldIp;
        MachineRecord record;
        WORD command = 0;
        std::int64_t dueMs = 0;
    };
    QHash<Owner, Verification> m_verifications;
    // A processor answered for at two addresses. Both are asked once a round; when one alone
    // answered in a round, the processor is there.
    struct Conflict {
        MachineRecord record;
        QString listedIp;
        QString otherIp;
        std::int64_t roundDueMs = 0;
        bool listedAnswered = false;
        bool otherAnswered = false;
    };
    QHash<Owner, Conflict> m_conflicts;
    QTimer m_verifyTimer;
    QHash<Owner, std::int64_t> m_answeredAt; // the last announcement answered, per MAC
    QSet<Owner> m_conflictsTold;
    // Until when a discovery answer counts: of any host (a search), of one address (a request
    // sent there).
    std::int64_t m_searchUntilMs = std::numeric_limits<std::int64_t>::min();
    QHash<std::uint32_t, std::int64_t> m_askedUntil;
    // The candidate addresses being looked at, and when a datagram last came from each (-1:
    // none since it was asked).
    QHash<std::uint32_t, std::int64_t> m_candidates;
    ThrottledLog m_foreignAnswers;
    ThrottledLog m_unaskedAnswers;
    ThrottledLog m_refusedAnswers;
    ThrottledLog m_unansweredAnnouncements;
    // Discards taken from the sender that the plug-ins have not heard of yet, and whether the
    // event queue holds a TellDiscards for them.
    std::deque<FrameSender::Discarded> m_discardsToTell;
    bool m_tellQueued = false;
    int m_inquireDelayMs;
};

#endif // COMMLINK_MIDDLEHANDLER_H
