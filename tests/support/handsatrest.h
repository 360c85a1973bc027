#ifndef KAVTEST_HANDSATREST_H
#define KAVTEST_HANDSATREST_H

// The operator's hands counted on a clock of the test's own that moves on by a whole rest at
// every reading: between any two steps of a test the hands have rested, however fast or slow
// the machine, and a box waits only for what they are on (a drag, a held button, a field
// holding typed text). For the tests of what a page or a run tells and when, not of the hands'
// own timing (the box kit's tests). The clock goes on from one rig to the next, so no rig
// finds the stamps of an earlier one ahead of it.

#include "operatorhands.h"

namespace kavtest {

class HandsAtRest
{
public:
    HandsAtRest()
    {
        OperatorHands::SetClock([] { return now() += OperatorHands::kStillMs; });
    }
    ~HandsAtRest() { OperatorHands::SetClock({}); }
    HandsAtRest(const HandsAtRest &) = delete;
    HandsAtRest &operator=(const HandsAtRest &) = delete;

private:
    static qint64 &now()
    {
        static qint64 ms = 1000000;
        return ms;
    }
};

} // namespace kavtest

#endif // KAVTEST_HANDSATREST_H
