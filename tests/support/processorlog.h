#ifndef KAVTEST_PROCESSORLOG_H
#define KAVTEST_PROCESSORLOG_H

// What a two-namespace run (netns2.sh) shares between its two sides: the scratch folder, the
// clock, and the fake processor's frame log.

#include <QByteArray>
#include <QString>
#include <QVector>

namespace kavtest {

// $KAV_NETNS_TMP/<name>
QString netnsFile(const QString &name);

// CLOCK_MONOTONIC in microseconds: the same clock in every namespace of the machine.
qint64 monotonicUs();

struct LoggedFrame {
    bool received = false; // "rx"; false: "tx"
    qint64 us = 0;
    QString peer;
    QByteArray bytes;
    // The processor's own address: the one the frame came to (rx) or left from (tx, in a
    // rack only); empty when the system chose it.
    QString local;
    int command() const;   // command word of a short or long frame, else -1
    QByteArray params() const; // the 32 parameter bytes of a short frame
};

// The frames in the fake processor's log (--log).
QVector<LoggedFrame> readProcessorLog(const QString &path);

} // namespace kavtest

#endif // KAVTEST_PROCESSORLOG_H
