#ifndef COMMLINK_ADDRESSRULES_H
#define COMMLINK_ADDRESSRULES_H

// Who may hold which address, and how long the hub waits at each step of deciding who holds
// one. The device list and the hub both read them from here, so the two never disagree.

#include <QString>

#include <cstdint>

#include "sender.h"

struct AddressTiming {
    // A processor heard from at its address this recently is there: announced elsewhere it is
    // asked first, and another host that claims its address is the one moved. As long as the
    // sender keeps a frame before giving it up (fromSender).
    int onlineMs = 12000;
    // An address asked whether a processor is still there has this long to answer; a
    // processor answered for at two addresses is asked at both once a round this long.
    int verifyMs = 3000;
    // An unconfirmed address command goes again after this long, `maxSends` times in all.
    int retryMs = 3000;
    int maxSends = 3;
    // A discovery answer counts this long after the request it answers (a search, or a
    // request to its address); past it, or unasked, it is not taken.
    int answerMs = 12000;
    // An address about to be given to a processor is asked first; what answers there within
    // this long (or is known to hold it) makes the console look further.
    int candidateMs = 1000;

    // The figures above with `onlineMs` from the sender's own give-up time.
    static AddressTiming FromSender(const SenderTiming &sender);
};

namespace AddressRules {

// Both dotted addresses, in one /24.
bool SameSubnet(const QString &a, const QString &b);
// An address a processor may be answered at: a plausible unicast address, not the console's,
// and in the console's subnet not its network or broadcast address (which would reach every
// processor there, or none).
bool CanAnswer(std::uint32_t address, std::uint32_t local);
// An address a processor may keep: one it may be answered at, in the console's subnet.
bool CanKeep(const QString &ip, const QString &localIp);

} // namespace AddressRules

#endif // COMMLINK_ADDRESSRULES_H
