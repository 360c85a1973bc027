#ifndef DISCOVERYTIMING_H
#define DISCOVERYTIMING_H

// The periods of the discovery panel, its device list and its rows. The console runs on the
// defaults; tests shorten them instead of waiting seconds per step.
struct DiscoveryTiming {
    int heartBeatMs = 3000;        // a row on line asks its device for a sign of life
    int watchdogMs = 6000;         // a row goes off line at the second silent expiry
    int offlineProbeMs = 10000;    // an off-line row that shows a device asks it for a sign of life
    int inquiryTickMs = 60;        // inquiry progress: 100 ticks, then the time-out message
    int searchAddressMs = 4000;    // time given to each local address
    int broadcastDelayMs = 500;    // from binding an address to its discovery broadcast
    int searchProgressTickMs = 50; // search progress: 100 ticks at most per address
};

#endif // DISCOVERYTIMING_H
