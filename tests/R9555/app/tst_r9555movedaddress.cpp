// An R9555 whose address another host claims at run time, through the hub on fake transports
// and the R9555 model as the host wires them: an LED processor restarts at the R9555's address
// and announces itself. The R9555 is in use there: it keeps its address, and the hub moves the
// LED processor to a free one, which it confirms and answers at. The frames the operator's edits
// make must reach the R9555 and never the LED processor, and while both answer at the R9555's
// address, what comes from there must not be taken for the R9555's.

#include <QtTest>

#include "frame.h"
#include "r9555hubrig.h"

namespace {

const QString kConsole = QStringLiteral("192.168.1.5");
const QString kOld = QStringLiteral("192.168.1.60");
const QString kNew = QStringLiteral("192.168.1.61");
constexpr WORD kCmdBrightness = 0x80B;
constexpr WORD kReplyFunction = 0x901;
constexpr int kR9555Mac = 1;
constexpr int kLedMac = 2;

using kavtest::R9555HubRig;

struct Rig : R9555HubRig {
    Rig() : R9555HubRig(kConsole) {}

    void fromProcessor(WORD command, const QByteArray &params, const QString &from)
    {
        FromProcessor(command, params, from);
    }
    void brightness(int level) { Brightness(level); }
    // Sends everything queued, each frame acknowledged from where it went.
    void deliver()
    {
        Deliver([this](const kavtest::SentDatagram &d) {
            fromProcessor(Frame::CmdAck, kavtest::ackParamsFor(d.bytes), d.toText());
            return true;
        });
    }
    // The addresses the brightness command went to, in order.
    QStringList brightnessSentTo() const
    {
        QStringList to;
        for (const kavtest::SentDatagram &d : udp->sent()) {
            if (CommandOf(d.bytes) == kCmdBrightness)
                to << d.toText();
        }
        return to;
    }
    QList<int> commandsSentTo(const QString &ip, int from) const
    {
        return CommandsSentTo(ip, from);
    }
    // The addresses of the address commands for `mac`, in order.
    QStringList addressCommandsFor(int mac) const
    {
        QStringList to;
        for (const kavtest::SentDatagram &d : udp->sent()) {
            const BYTE *b = reinterpret_cast<const BYTE *>(d.bytes.constData());
            if (CommandOf(d.bytes) == Frame::CmdSetAddress && b[11] == mac)
                to << QStringLiteral("%1.%2.%3.%4").arg(b[12]).arg(b[13]).arg(b[14]).arg(b[15]);
        }
        return to;
    }
    // The R9555 at kOld, selected and its inquiry answered, and the LED processor at kNew,
    // both listed.
    void listBoth()
    {
        fromProcessor(Frame::CmdDiscover, Answer(2, 15, kR9555Mac, kOld), kOld);
        hub->On_InquireTimer();
        model.On_SigSelectMachine(kOld);
        fromProcessor(Frame::CmdInquiryEnd, QByteArray(32, '\x55'), kOld);
        fromProcessor(Frame::CmdDiscover, Answer(10, 23, kLedMac, kNew), kNew);
        hub->On_InquireTimer();
    }
    // The LED processor restarts at `ip` and announces itself there: the hub asks who answers
    // there (a discovery request to all), and both do. The R9555 keeps its address; a second
    // later the hub has looked at the address it moves the LED processor to.
    void ledRestartsAt(const QString &ip)
    {
        fromProcessor(Frame::CmdAnnounce, Answer(10, 23, kLedMac, ip), ip);
        fromProcessor(Frame::CmdDiscover, Answer(2, 15, kR9555Mac, kOld), kOld);
        fromProcessor(Frame::CmdDiscover, Answer(10, 23, kLedMac, ip), ip);
        clock.advance(3000);
        hub->SettleAddresses();
        clock.advance(1000);
        hub->SettleAddresses();
    }
    KAV_R9555_MData *r9555() const { return R9555(); }
};

} // namespace

class TestR9555MovedAddress : public QObject
{
    Q_OBJECT
private slots:
    void theProcessorInUseKeepsItsAddressAndItsCommands()
    {
        Rig rig;
        rig.listBoth();
        QVERIFY(rig.r9555());
        rig.brightness(3);
        rig.deliver();
        QCOMPARE(rig.brightnessSentTo(), QStringList{kOld});

        // The LED processor restarts at its factory address, the R9555's, and announces itself.
        rig.ledRestartsAt(kOld);
        // The hub moves the LED processor, not the R9555.
        QCOMPARE(rig.addressCommandsFor(kLedMac), QStringList{kNew});
        QCOMPARE(rig.addressCommandsFor(kR9555Mac), QStringList());
        // Until it has left, an edit waits, and what comes from the address both answer at is
        // not taken for the R9555's.
        rig.brightness(4);
        rig.deliver();
        QCOMPARE(rig.brightnessSentTo(), QStringList{kOld});
        QByteArray function(32, '\0');
        function[1] = 1;
        rig.fromProcessor(kReplyFunction, function, kOld);
        QCOMPARE(rig.r9555()->state().GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos, 0);

        // Its confirmation alone moves nothing: the edit waits until it is heard at its new
        // address (its answer to the console's question there).
        rig.fromProcessor(Frame::CmdSetAddress, Rig::Answer(10, 23, kLedMac, kNew), kNew);
        rig.deliver();
        QCOMPARE(rig.brightnessSentTo(), QStringList{kOld});
        rig.fromProcessor(Frame::CmdDiscover, Rig::Answer(10, 23, kLedMac, kNew), kNew);
        QCOMPARE(rig.r9555()->GetIp(), kOld);
        QVERIFY(rig.r9555()->IsSelected());
        rig.deliver();
        QCOMPARE(rig.brightnessSentTo(), (QStringList{kOld, kOld}));
        rig.brightness(7);
        rig.deliver();
        QCOMPARE(rig.brightnessSentTo(), (QStringList{kOld, kOld, kOld}));
        // The LED processor's reply from its new address is its own.
        rig.fromProcessor(kReplyFunction, function, kNew);
        QCOMPARE(rig.r9555()->state().GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos, 0);
        rig.fromProcessor(kReplyFunction, function, kOld);
        QCOMPARE(rig.r9555()->state().GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos, 1);
    }

    // A heart-beat to the LED processor still waits for its acknowledgement at kNew when the
    // processor restarts at the R9555's address: it is the LED processor's. It never reaches
    // the R9555 and neither holds up the R9555's frames nor, at its time-out, takes them with it.
    void framesForTheProcessorThatLeftStayWithIt()
    {
        Rig rig;
        rig.listBoth();
        QByteArray beat(32, '\x55');
        rig.hub->On_SendUdpCmd(kNew, Frame::CmdHeartBeat, reinterpret_cast<BYTE *>(beat.data()));
        rig.hub->sender().SendTick();
        QCOMPARE(rig.commandsSentTo(kNew, rig.udp->sentCount() - 1),
                 QList<int>{Frame::CmdHeartBeat});

        rig.ledRestartsAt(kOld);
        const int restart = rig.udp->sentCount();
        rig.brightness(7);
        rig.fromProcessor(Frame::CmdSetAddress, Rig::Answer(10, 23, kLedMac, kNew), kNew);
        rig.fromProcessor(Frame::CmdDiscover, Rig::Answer(10, 23, kLedMac, kNew), kNew);
        rig.deliver();
        QCOMPARE(rig.commandsSentTo(kOld, restart), QList<int>{kCmdBrightness});
        // Past the heart-beat's resends and time-out.
        for (int i = 0; i < 5; ++i) {
            rig.clock.advance(3000);
            rig.hub->sender().SendTick();
        }
        QCOMPARE(rig.commandsSentTo(kOld, restart), QList<int>{kCmdBrightness});
        // At kNew only the console's question once the LED processor confirmed it.
        QCOMPARE(rig.commandsSentTo(kNew, restart), QList<int>{Frame::CmdDiscover});
    }
};

QTEST_GUILESS_MAIN(TestR9555MovedAddress)
#include "tst_r9555movedaddress.moc"
