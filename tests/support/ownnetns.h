#ifndef KAVTEST_OWNNETNS_H
#define KAVTEST_OWNNETNS_H

#include <QString>

// Moves the calling process into a network namespace of its own (loopback only, brought up),
// so a socket test can bind the processors' fixed port without meeting another test that runs
// at the same time. Call it first thing in main(), before any thread starts. Returns an empty
// text on success, else why it could not (the caller then stays where it is).
namespace kavtest {

QString enterOwnNetworkNamespace();

// enterOwnNetworkNamespace(), saying on stderr when it could not, then the network guard
// (which ends the program unless the namespace it stays in is safe).
void isolateNetwork();

// Adds an address to loopback inside the namespace entered above ("10.77.0.1/24").
bool addLoopbackAddress(const QString &cidr);

} // namespace kavtest

#endif // KAVTEST_OWNNETNS_H
