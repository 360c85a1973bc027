/*
 * Reads the interface names of the current network namespace from /proc/net/dev and checks them
 * against loopback plus the names in KAV_NETNS_LINKS. requireIsolatedNetwork turns any mismatch,
 * an unreadable file or an empty list into an exit with status 3.
 */
#include "netguard.h"

#include <QFile>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace kavtest {

QStringList networkInterfaces()
{
    QStringList names;
    QFile dev(QStringLiteral("/proc/net/dev"));
    if (!dev.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    // Each interface line reads "name: counters"; the name is the text before the first colon,
    // trimmed of its leading padding.
    const QList<QByteArray> lines = dev.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue; // the two header lines have no colon before the counters
        names << QString::fromLatin1(line.left(colon).trimmed());
    }
    return names;
}

QString networkIsolationProblem()
{
    QFile dev(QStringLiteral("/proc/net/dev"));
    if (!dev.exists())
        return QStringLiteral("/proc/net/dev cannot be read, so the namespace cannot be checked");

    QStringList allowed{QStringLiteral("lo")};
    // Names are split on commas with empty pieces dropped, so an unset variable or "a,,b" adds
    // nothing wrong beyond loopback.
    const QString harness = qEnvironmentVariable("KAV_NETNS_LINKS");
    for (const QString &name : harness.split(QLatin1Char(','), Qt::SkipEmptyParts))
        allowed << name.trimmed();

    const QStringList present = networkInterfaces();
    // Also reached when the file exists but cannot be opened, since networkInterfaces then returns
    // an empty list.
    if (present.isEmpty())
        return QStringLiteral("no interface listed in /proc/net/dev");
    QStringList foreign;
    for (const QString &name : present) {
        if (!allowed.contains(name))
            foreign << name;
    }
    if (!foreign.isEmpty()) {
        return QStringLiteral("this network namespace holds %1; only %2 are allowed. "
                              "Run the tests through scripts/test.sh (or unshare -n).")
            .arg(foreign.join(QLatin1String(", ")), allowed.join(QLatin1String(", ")));
    }
    return QString();
}

void requireIsolatedNetwork()
{
    const QString problem = networkIsolationProblem();
    if (problem.isEmpty())
        return;
    std::fprintf(stderr, "REFUSING TO RUN: %s\n", qPrintable(problem));
    std::fflush(stderr);
    // _Exit runs no atexit handlers and flushes no streams, hence the fflush just before it.
    std::_Exit(3);
}

} // namespace kavtest
