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
// Milliseconds on that clock since `us`.
inline qint64 msSince(qint64 us)
{
    return (monotonicUs() - us) / 1000;
}

struct LoggedFrame {
    bool received = false; // "rx"; false: "tx", "bx", "fx" or "ax"
    bool burst = false;    // "bx": a datagram of a hostile burst (--burst), sent
    bool flood = false;    // "fx": the first or the last datagram of a flood (--flood), sent
    bool announcements = false; // "ax": a datagram of an announcement burst (--announce-burst), sent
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

// The same log read as it grows: each update() parses only the lines added since the last, so
// a driver that runs in the console's own thread can look often without holding it up. The
// bytes of a burst's datagrams ("bx") are not decoded (they are many and large): their frames
// carry the time only.
class ProcessorLogTail
{
public:
    explicit ProcessorLogTail(const QString &path) : m_path(path) {}
    // Reads the complete lines added since the last call; returns all frames so far.
    const QVector<LoggedFrame> &update();
    const QVector<LoggedFrame> &frames() const { return m_frames; }

private:
    QString m_path;
    qint64 m_offset = 0;
    QVector<LoggedFrame> m_frames;
};

} // namespace kavtest

#endif // KAVTEST_PROCESSORLOG_H
