/*
 * Helpers shared by both sides of a two-namespace run: a scratch-file path, a monotonic
 * microsecond clock, and a parser for the fake processor's log. Each log line has five
 * space-separated fields (kind, time, peer, hex bytes, and local address or "-"), and any other
 * line is skipped. readProcessorLog parses a whole file, while ProcessorLogTail keeps a byte
 * offset and parses only the complete lines added since its last update.
 */
#include "processorlog.h"

#include <QFile>
#include <QList>

#include <ctime>

#include "fakeprocessor/fakewire.h"

namespace kavtest {

QString netnsFile(const QString &name)
{
    return qEnvironmentVariable("KAV_NETNS_TMP") + QLatin1Char('/') + name;
}

qint64 monotonicUs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

int LoggedFrame::command() const
{
    // Short frames hold the command word little-endian at bytes 4-5 and long frames at bytes 8-9,
    // so bytes 0x34, 0x12 give 0x1234.
    if (bytes.size() == fakewire::kShortLen)
        return quint8(bytes[4]) | (quint8(bytes[5]) << 8);
    if (bytes.size() == fakewire::kLongLen)
        return quint8(bytes[8]) | (quint8(bytes[9]) << 8);
    return -1;
}

QByteArray LoggedFrame::params() const
{
    return bytes.size() == fakewire::kShortLen ? bytes.mid(6, 32) : QByteArray();
}

namespace {

void parseLines(const QByteArray &text, QVector<LoggedFrame> *out, bool burstBytes = true)
{
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> w = line.split(' ');
        if (w.size() != 5)
            continue;
        LoggedFrame e;
        e.received = w[0] == "rx";
        e.burst = w[0] == "bx";
        e.flood = w[0] == "fx";
        e.us = w[1].toLongLong();
        e.peer = QString::fromLatin1(w[2]);
        if (burstBytes || !e.burst)
            e.bytes = QByteArray::fromHex(w[3]);
        if (w[4] != "-")
            e.local = QString::fromLatin1(w[4]);
        *out << e;
    }
}

} // namespace

QVector<LoggedFrame> readProcessorLog(const QString &path)
{
    QVector<LoggedFrame> out;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text))
        parseLines(f.readAll(), &out);
    return out;
}

const QVector<LoggedFrame> &ProcessorLogTail::update()
{
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly) || f.size() <= m_offset || !f.seek(m_offset))
        return m_frames;
    // The writer may be in the middle of a line: take complete lines only.
    const QByteArray added = f.readAll();
    // Without a newline, end is 0, so the offset stays put and the partial line is read again on
    // the next call.
    const int end = added.lastIndexOf('\n') + 1;
    m_offset += end;
    parseLines(added.left(end), &m_frames, false);
    return m_frames;
}

} // namespace kavtest
