#include "middlehandler.h"

#include <array>

#include "commlinklog.h"
#include "frame.h"
#include "scanner.h"

namespace {

const QString kUsbAddress = QStringLiteral("USB");
const Ipv4Endpoint kBroadcastEndpoint{Ipv4::kBroadcast, Frame::kDevicePort};

bool isQuietReply(WORD command)
{
    return command == Frame::CmdAck || command == Frame::CmdQuietReply
        || command == Frame::CmdQuietReply2;
}

} // namespace

MiddleHandler::MiddleHandler(Parts parts, QObject *parent)
    : QObject(parent),
      m_udp(std::move(parts.udp)),
      m_usb(std::move(parts.usb)),
      m_sender(m_udp.get(), std::move(parts.timing))
{
    if (m_udp) {
        connect(m_udp.get(), SIGNAL(sigBroadcastReadData(QByteArray,QString)), this,
                SLOT(On_ReadData(QByteArray,QString)));
    }
    if (m_usb)
        connect(m_usb.get(), SIGNAL(sigUsbReadData(QByteArray)), this, SLOT(On_ReadUsbData(QByteArray)));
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
    SendUsbNow(cmdType, data);
    qCDebug(lcCommLink).noquote() << QStringLiteral("On_SendUdpCmUSB---");
}

void MiddleHandler::On_SendUdpCmd(QString ipAddr, WORD cmdType, BYTE *data)
{
    if (ipAddr == kUsbAddress)
        SendUsbNow(cmdType, data);
    else
        m_sender.QueueShortCmd(cmdType, data, ipAddr);
}

void MiddleHandler::On_SendUdpLongCmd(WORD cmdType, BYTE *cmdParam, BYTE totalIdx, QString destIp)
{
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
        m_sender.MakeReadyIfIdle();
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
    std::array<BYTE, Frame::kParamLen> copy;
    std::copy(params, params + Frame::kParamLen, copy.begin());
    emit SigHpsEvent(ip);
    emit SigMachineData(ip, DWORD(command), copy.data());
}

void MiddleHandler::HandleShortReply(const BYTE *params, WORD command, const QString &ip)
{
    if (!isQuietReply(command)) {
        qCDebug(lcCommLink).noquote()
            << QString::asprintf("CommandType:%x IPAddr:%s", command, ip.toLocal8Bit().constData());
    }
    switch (command) {
    case Frame::CmdAck:
        m_sender.Acknowledge(params, &ip);
        emit SigHpsEvent(ip);
        break;
    case Frame::CmdInquiryEnd:
    case Frame::CmdInquiryEnd2:
        emit SigUIRefreshRequstCmdEnd();
        break;
    case Frame::CmdDiscover:
    case Frame::CmdAnnounce:
    case Frame::CmdSetAddress:
        // Discovery and address answers belong to the device list.
        break;
    default:
        PassOn(ip, command, params);
        break;
    }
}

void MiddleHandler::HandleUsbReply(const BYTE *params, WORD command)
{
    if (!isQuietReply(command))
        qCDebug(lcCommLink).noquote() << QString::asprintf("CommandType:%x", command);
    switch (command) {
    case Frame::CmdAck:
        m_sender.Acknowledge(params, nullptr);
        emit SigHpsEvent(kUsbAddress);
        break;
    case Frame::CmdInquiryEnd:
    case Frame::CmdInquiryEnd2:
        emit SigUIRefreshRequstCmdEnd();
        break;
    case Frame::CmdDiscover:
    case Frame::CmdAnnounce:
    case Frame::CmdSetAddress:
        break;
    default:
        PassOn(kUsbAddress, command, params);
        break;
    }
}
