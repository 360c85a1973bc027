/*
 * Turns each command signal into an Entry appended to entries, copying the bytes behind the
 * signal's pointer while the emission still runs: 32 bytes for short commands, 1344 for long ones.
 * The USB and machine-data slots reuse OnSendCmd and then amend the entry it just appended.
 */
#include "cmdrecorder.h"

namespace {
QByteArray copyBytes(const BYTE *data, int len)
{
    // A null pointer yields empty bytes; the slots record the null itself in nullData.
    if (!data)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(data), len);
}
} // namespace

QVector<CmdRecorder::Entry> CmdRecorder::withCommand(DWORD command) const
{
    QVector<Entry> out;
    for (const Entry &e : entries) {
        if (e.command == command)
            out << e;
    }
    return out;
}

void CmdRecorder::OnSendCmd(QString ipAddr, WORD cmdType, BYTE *data)
{
    Entry e;
    e.ip = ipAddr;
    e.command = cmdType;
    e.bytes = copyBytes(data, TestBytes::kParams);
    e.nullData = data == nullptr;
    entries << e;
}

void CmdRecorder::OnSendCmdUsb(QString ipAddr, WORD cmdType, BYTE *data, int isUsb)
{
    OnSendCmd(ipAddr, cmdType, data);
    entries.last().isUsb = isUsb;
}

void CmdRecorder::OnSendUdpLongCmd(WORD cmdType, BYTE *cmdParam, BYTE totalIdx, QString destIp)
{
    Entry e;
    e.ip = destIp;
    e.command = cmdType;
    e.bytes = copyBytes(cmdParam, TestBytes::kLongPayload);
    e.index = totalIdx;
    e.nullData = cmdParam == nullptr;
    entries << e;
}

void CmdRecorder::OnMachineData(QString ip, DWORD cmdType, BYTE *buff)
{
    OnSendCmd(ip, static_cast<WORD>(cmdType), buff);
    // The command passes through a WORD on the way, so the full DWORD is written back; a command
    // of 0x10001 would otherwise be recorded as 0x0001.
    entries.last().command = cmdType;
}
