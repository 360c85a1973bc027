#ifndef KAVTEST_EVENTUALLY_H
#define KAVTEST_EVENTUALLY_H

// How long a test waits for something that must happen. It only keeps a broken run from
// waiting for ever: tests assert order and lower bounds, never how soon, and a loaded machine
// (two cores, the whole suite at once, builds beside it) takes many times the usual time.
namespace kavtest {

constexpr int kEventuallyMs = 30000;

} // namespace kavtest

#endif // KAVTEST_EVENTUALLY_H
