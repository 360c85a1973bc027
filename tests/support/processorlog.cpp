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

QVector<LoggedFrame> readProcessorLog(const QString &path)
{
    QVector<LoggedFrame> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> w = line.split(' ');
        if (w.size() != 5)
            continue;
        LoggedFrame e;
        e.received = w[0] == "rx";
        e.us = w[1].toLongLong();
        e.peer = QString::fromLatin1(w[2]);
        e.bytes = QByteArray::fromHex(w[3]);
        if (w[4] != "-")
            e.local = QString::fromLatin1(w[4]);
        out << e;
    }
    return out;
}

} // namespace kavtest
