#ifndef KAVTEST_STATEDUMP_H
#define KAVTEST_STATEDUMP_H

// A device state as "name=value" lines, every field by name, so that comparing two dumps
// names the field that differs. Each device family's dump walks its own records with it.

#include <QString>
#include <QStringList>

namespace TestStateDump {

class Dump
{
public:
    QStringList lines;
    void add(const QString &path, qint64 value) { lines << path + QLatin1Char('=') + QString::number(value); }
    void add(const QString &path, const QString &value) { lines << path + QLatin1Char('=') + value; }
};

} // namespace TestStateDump

#endif // KAVTEST_STATEDUMP_H
