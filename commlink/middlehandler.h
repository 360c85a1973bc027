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
#include <set>

#include "addressholders.h"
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
    const DeviceList &devices() const { return m_holders.devices(); }
    const AddressHolders &holders() const { return m_holders; }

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
    // processor as the plug-ins know it when the signal goes: its address, or its MAC text
    // (MacText) while it is listed at no address; a frame for an address no processor was known
    // at names that address. `buff` holds 32 bytes: a short command's parameters, or the first 32
    // bytes of a long frame's payload (its block's head), so a plug-in tells its own frame from
    // others'. Emitted from the event loop, never inside a plug-in's own call.
    void SigCmdDiscarded(QString ip, DWORD cmdType, BYTE *buff);
    // A frame its processor acknowledged, heart-beats too, named as SigCmdDiscarded names one
    // (`ip` the processor as the plug-ins know it, `buff` 32 bytes): a change the processor took
    // is the processor's, and any frame it took says it is there again. Emitted as the
    // acknowledgement is read.
    void SigCmdAcknowledged(QString ip, DWORD cmdType, BYTE *buff);
    // Two hosts answer where one should; the console sends nothing there until one alone
    // answers. `claimedIp` says what else answers:
    //  - an address: the processor `macAddr`, listed at `ip`, is answered for at that address too;
    //  - MAC texts (MacText, separated by ", "): those hosts answer at `ip` too, beside the
    //    processor `macAddr` the plug-ins know there;
    //  - empty: no free address was found to move `macAddr` to; it answers at `ip` beside the
    //    processor there.
    // Said once for each conflict, until it ends.
    void SigAddressConflict(QString ip, BYTE *macAddr, QString claimedIp);
    // The processor `macAddr`, at `ip`, has been sent nothing for a while because hosts that
    // never answered the console keep announcing themselves at its address. Said once for each
    // such hold, until the processor is reached there again.
    void SigAddressClaimed(QString ip, BYTE *macAddr);
    // The list is full: `refused` processors answered this search and found no place in it.
    // Said once for each search.
    void SigListFull(int refused);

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
    // Carries out what the address rule has due by now: questions, candidate addresses, address
    // commands again, moves given up (the hub's own timer calls it; public for tests that move
    // the clock by hand).
    void SettleAddresses();

private:
    using Owner = FrameSender::Owner;
    using Mac = std::array<BYTE, 6>;

    // Sets the timer of the next owed inquiry, or stops it when none is owed.
    void ScheduleOwedInquiries();
    void ScheduleAddresses();
    // The address checks the discovery broadcasts armed that are due.
    void RunDueChecks();
    // Takes what the sender gave up: the inquiry gate hears of the inquiries at once, the
    // plug-ins of every frame through the event queue (TellDiscards).
    void FollowSenderDiscards();
    // Emits SigCmdDiscarded for each discard taken and not told yet, naming its processor as
    // the plug-ins know it then.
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
    // Tells the sender where each processor may be reached, as the address rule says.
    void ApplyRoutes();
    // Takes the frames that did not leave because the neighbour entry for their address named
    // another link, and tells the address rule (through the event queue from the sender).
    void FollowMismatches();
    // The computer's neighbour table and its entry for `address`, read when the address rule
    // asks for it.
    AddressHolders::Entry EntryAt(std::uint32_t address) const;

    void Dispatch(const BYTE *params, WORD command, const QString &ip, bool viaUsb);
    // The time what the datagram being taken in says counts from: when it arrived, if the link
    // knows, else now.
    std::int64_t HeardAtMs() const;
    // Before the address rule decides anything by the clock, it reads what has arrived.
    void TakeInArrived();
    void HandleUsbDiscoveryAnswer(const BYTE *params, WORD command);
    // A sign of life from `ip`.
    void NoteHeard(const QString &ip);
    // Carries out the address rule's actions: address commands and questions to the broadcast
    // address, requests to one address, announcements from per-emission copies of the MAC,
    // conflicts; then the routes and the rule's timer.
    void Execute(const AddressHolders::Actions &actions);
    // What follows a processor that the plug-ins are told is somewhere else now: the inquiry
    // gate follows it, and what was sent to its new address before it was known there is its.
    void FollowTold(const AddressHolders::Action &a);
    // 0x8080 parameters naming the console: 0xFF, its address, 0x55 fill.
    Wire::Params DiscoveryRequestParams() const;
    void SendDiscoveryRequestTo(std::uint32_t address);
    QString LocalIp() const;

    // A serial port prepared for the hub: its name and its wrapper.
    struct SerialChannel {
        QString portName;
        DVSerialPort port;
    };

    CoreNetWorkUDP m_second;
    std::unique_ptr<UdpLink> m_udp;
    std::unique_ptr<UsbPortInterface> m_usb;
    DVSerialPort m_serial;
    std::array<SerialChannel, 4> m_serialChannels;
    FrameSender m_sender;
    InquiryGate m_inquiries;
    QTimer m_owedInquiries;
    AddressHolders m_holders;
    QTimer m_addressTimer;
    // Where the sender was told each processor may be reached, as of the rule's routes version.
    std::map<AddressHolders::Mac, AddressHolders::Route> m_routed;
    quint64 m_routedVersion = 0;
    std::set<std::uint32_t> m_held; // addresses whose own lanes wait
    ThrottledLog m_disputedReplies;
    // Discards taken from the sender that the plug-ins have not heard of yet, and whether the
    // event queue holds a TellDiscards for them.
    std::deque<FrameSender::Discarded> m_discardsToTell;
    bool m_tellQueued = false;
    // When each discovery broadcast's address check is due, in order.
    std::deque<std::int64_t> m_checksDue;
    QTimer m_checkTimer;
    int m_inquireDelayMs;
    // While a datagram is taken in: when it arrived (-1: not known).
    std::int64_t m_arrivedMs = -1;
};

#endif // COMMLINK_MIDDLEHANDLER_H
