#ifndef KAVTEST_TWOHOSTS_H
#define KAVTEST_TWOHOSTS_H

// The console's side of a two-namespace run (netns2.sh): a hub on the real UDP socket bound to
// the console's address, and the fake processor's frame log.

#include <QByteArray>
#include <QString>
#include <QVector>

#include <memory>

#include "middlehandler.h"

namespace kavtest {

// A hub on CoreBroadcastUdp (no USB), its sender thread running with the given resend period,
// bound to $KAV_CONSOLE_IP (10.77.0.1) port 41213.
std::unique_ptr<MiddleHandler> makeConsoleHub(int resendMs = 3000, int inquireDelayMs = 3000);

// Sends the discovery broadcast the search panel sends: 0xFF, the console's address, 0x55 fill.
void sendDiscovery(MiddleHandler *hub);

// $KAV_NETNS_TMP/<name>
QString netnsFile(const QString &name);

// CLOCK_MONOTONIC in microseconds: the same clock in every namespace of the machine.
qint64 monotonicUs();

struct LoggedFrame {
    bool received = false; // "rx"; false: "tx"
    qint64 us = 0;
    QString peer;
    QByteArray bytes;
    int command() const;   // command word of a short or long frame
};

// The frames in the fake processor's log (--log).
QVector<LoggedFrame> readProcessorLog(const QString &path);

} // namespace kavtest

#endif // KAVTEST_TWOHOSTS_H
