#ifndef KAVTEST_CMDRECORDER_H
#define KAVTEST_CMDRECORDER_H

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>

#include "bytes.h"
#include "kavtypes.h"

// Records command-shaped signals. Their byte pointers point at the sender's stack and die
// when the emission returns, so the recorder must be connected directly (same thread) and
// copies the bytes inside the slot.
class CmdRecorder : public QObject
{
    Q_OBJECT
public:
    struct Entry {
        QString ip;
        DWORD command = 0;
        QByteArray bytes;   // 32 parameter bytes, or 1344 payload bytes for a long command
        int index = -1;     // long commands: the index byte
        int isUsb = -1;     // four-argument short commands: the USB flag
        bool nullData = false;
    };

    explicit CmdRecorder(QObject *parent = nullptr) : QObject(parent) {}

    QVector<Entry> entries;

    void clear() { entries.clear(); }
    int count() const { return entries.size(); }
    const Entry &last() const { return entries.last(); }
    // Entries with the given command word, in order.
    QVector<Entry> withCommand(DWORD command) const;

public slots:
    void OnSendCmd(QString ipAddr, WORD cmdType, BYTE *data);
    void OnSendCmdUsb(QString ipAddr, WORD cmdType, BYTE *data, int isUsb);
    void OnSendUdpLongCmd(WORD cmdType, BYTE *cmdParam, BYTE totalIdx, QString destIp);
    void OnMachineData(QString ip, DWORD cmdType, BYTE *buff);
};

#endif // KAVTEST_CMDRECORDER_H
