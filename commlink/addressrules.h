#ifndef COMMLINK_ADDRESSRULES_H
#define COMMLINK_ADDRESSRULES_H

// Who may hold which address, and how long the hub waits at each step of deciding who holds
// one. The address rule (addressholders.h) and the hub both read them from here, so the two
// never disagree.

#include <QString>

#include <cstdint>

#include "sender.h"

struct AddressTiming {
    // A processor heard at its address this recently and heard at another is asked where it is
    // before it is taken there (two hosts may answer for one MAC). As long as the sender keeps a
    // frame before giving it up (FromSender).
    int onlineMs = 12000;
    // A question (a discovery request broadcast, which every host at an address answers) counts
    // the answers that come within this long; an address two hosts answer at is asked again
    // each round this long.
    int verifyMs = 3000;
    // Questions go at most this often: one broadcast serves every question opened meanwhile, so
    // a storm of claims costs the wire one request a second.
    int askGapMs = 1000;
    // A host known at an address that misses this many questions there in a row (counted per
    // MAC) is taken to have left it; one that misses fewer is asked again at once.
    int silentRounds = 3;
    // An unconfirmed address command goes again after this long, `maxSends` times in all.
    int retryMs = 3000;
    int maxSends = 3;
    // A discovery answer counts this long after the request it answers (a search, a question,
    // or a request to its address); past it, or unasked, it is not taken.
    int answerMs = 12000;
    // An address about to be given to a processor is asked first; what answers there within
    // this long (or is known to hold it) makes the console look further.
    int candidateMs = 1000;
    // The addresses looked at for one move, at most: five, so a move takes five seconds at
    // most however crowded the subnet is with hosts the console does not list. Past them the
    // processor stays where it is, one more host at that address, and the operator is told
    // that no free address was found.
    int candidatesPerMove = 5;
    // Claims of hosts that do not answer the console, coming one after another for longer than
    // this, are told to the operator once, and the processor's row marked. A single claim ends
    // with its question, well within it.
    int tellHoldMs = 6000;
    // A window of requests alone for links (askturns.h): a discovery answer from an address it
    // sent a request to, this long at most after it opened, when no request to all (a search, a
    // question) went for `verifyMs` before it nor since, answers that request: it came from a
    // host the request reached, through the link the computer's neighbour entry named. Windows
    // follow one another no more often.
    int aloneAnswerMs = 1000;
    // A processor asked alone at its address without an answer, each request going to another
    // link than the one it answered from, while it answers the questions to all there, for
    // longer than this, is in a dispute over its address: told to the operator once. Longer
    // than the system takes to check an entry that names a host that has left: Linux waits 5 s
    // before it probes an entry in use, probes it 3 s and then asks the wire anew (8.4 s from
    // the first request in the two-namespace rig).
    int linkCheckMs = 12000;
    // An entry that names the link of another listed processor, heard lately at its own
    // address, holds the processor at the entry's address untold for this long (the other left
    // it behind, and Linux keeps a confirmed entry up to 45 s before it checks it again);
    // longer, it is told as any other host's.
    int leftBehindMs = 60000;
    // A hold the operator was told of ends once what made it has been gone this long: one that
    // comes back meanwhile (a host that misses a question now and then, an entry that turns back
    // and forth, a move looked for again) is the same hold, told once. Longer than a dispute over
    // a link takes to be known again (`linkCheckMs`, then a question).
    int holdEndMs = 20000;
    // A move given up for want of a free address is tried again this long after, and the
    // addresses found held then are looked at again.
    int freeAddressRetryMs = 30000;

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
bool CanKeep(std::uint32_t address, std::uint32_t local);

} // namespace AddressRules

#endif // COMMLINK_ADDRESSRULES_H
