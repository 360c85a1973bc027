/*
 * Puts a hub on the fake UDP link and the hand-moved clock, wires it to the R9555 model and view
 * model, and offers helpers that feed frames in as if from a processor and read back what the link
 * sent. Nothing leaves on its own: Deliver ticks the sender and pumps events until no new datagram
 * appears.
 */
#include "r9555hubrig.h"

#include <QCoreApplication>

#include "bytes.h"
#include "frame.h"
#include "r9555records.h"

namespace kavtest {

// Every connection is made before the discover broadcast goes out, so any answer the hub turns
// into a signal after it already reaches the model and view model.
R9555HubRig::R9555HubRig(const QString &console)
{
    hub = makeFakeHub(&udp, nullptr, &clock);
    viewModel.Bind(&model);
    QObject::connect(hub.get(), &MiddleHandler::SigMachineIPEvent, &model,
                     &KAV_R9555_Model::On_SigMachineIpInfo);
    QObject::connect(&viewModel, &KAV_R9555_ViewModel::SigSendCmd, hub.get(),
                     qOverload<QString, WORD, BYTE *>(&MiddleHandler::On_SendUdpCmd));
    QObject::connect(hub.get(), &MiddleHandler::SigMachineData, &viewModel,
                     &KAV_R9555_ViewModel::On_SigMachineData);
    QObject::connect(hub.get(), &MiddleHandler::SigCmdDiscarded, &viewModel,
                     &KAV_R9555_ViewModel::On_SigCmdDiscarded);
    QObject::connect(hub.get(), &MiddleHandler::SigCmdAcknowledged, &viewModel,
                     &KAV_R9555_ViewModel::On_SigCmdAcknowledged);
    QObject::connect(hub.get(), &MiddleHandler::SigUIRefreshRequstCmdEnd, &viewModel,
                     &KAV_R9555_ViewModel::On_SigUIRefreshRequstCmdEnd);
    hub->On_SigSetBroadcastLocalIpPort(console, Frame::kDevicePort);
    hub->On_SigSendBroadcastCmd(Frame::CmdDiscover, nullptr, QString());
}

QByteArray R9555HubRig::Answer(int type, int id, int mac, const QString &ip)
{
    // Parts missing from `ip` read as empty strings and become 0, so "10.77" gives the bytes 10,
    // 77, 0, 0.
    const QStringList o = ip.split(QLatin1Char('.'));
    return TestBytes::Head({type, id, 0x55, 0x00, 0x11, 0x22, 0x33, 0x44, mac, o.value(0).toInt(),
                            o.value(1).toInt(), o.value(2).toInt(), o.value(3).toInt()});
}

WORD R9555HubRig::CommandOf(const QByteArray &frame)
{
    // The command is the little-endian word at bytes 4 and 5: bytes 0x82 then 0x80 give 0x8082.
    // The frame must hold at least six bytes.
    return WORD(BYTE(frame[4]) | BYTE(frame[5]) << 8);
}

void R9555HubRig::FromProcessor(WORD command, const QByteArray &params, const QString &from)
{
    hub->On_ReadData(shortFrameBytes(command, params), from);
}

void R9555HubRig::Brightness(int level)
{
    emit viewModel.SigFreshUI(R9555Code::ReqBrightness, 0, &level);
}

void R9555HubRig::Deliver(const std::function<bool(const SentDatagram &)> &take)
{
    // Each step ticks the sender once and runs pending events; if the sent count did not grow, the
    // loop ends, otherwise the newest datagram goes to `take`.
    for (int sent = udp->sentCount();;) {
        hub->sender().SendTick();
        QCoreApplication::processEvents();
        if (udp->sentCount() == sent)
            return;
        sent = udp->sentCount();
        if (!take(udp->sent().last()))
            return;
    }
}

QList<int> R9555HubRig::CommandsSentTo(const QString &ip, int from) const
{
    QList<int> commands;
    // A `from` past the end gives an empty list.
    for (const SentDatagram &d : udp->sent().mid(from)) {
        if (d.toText() == ip)
            commands << CommandOf(d.bytes);
    }
    return commands;
}

KAV_R9555_MData *R9555HubRig::R9555() const
{
    // The model's first machine, or nullptr when it has none, since QList::value returns a default
    // value then.
    return static_cast<KAV_R9555_MData *>(model.Machines().value(0));
}

} // namespace kavtest
