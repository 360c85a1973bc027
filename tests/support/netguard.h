#ifndef KAVTEST_NETGUARD_H
#define KAVTEST_NETGUARD_H

#include <QString>
#include <QStringList>

// Tests that open sockets run only in a network namespace of their own: one that holds
// loopback and nothing but the links the test harness made (named in KAV_NETNS_LINKS,
// comma-separated). /proc/net/dev is read because /sys/class/net shows the machine's
// interfaces even inside a private namespace.
namespace kavtest {

// The interface names of the calling thread's network namespace.
QStringList networkInterfaces();

// Empty when the namespace is safe, else the reason it is not.
QString networkIsolationProblem();

// Aborts the test program, loudly, when the namespace is not safe.
void requireIsolatedNetwork();

} // namespace kavtest

#endif // KAVTEST_NETGUARD_H
