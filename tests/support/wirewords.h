#ifndef KAVTEST_WIREWORDS_H
#define KAVTEST_WIREWORDS_H

// The command words the end-to-end programs look for in a processor's frame log, written once.

namespace kavtest {
namespace words {

constexpr int kAck = 0x0400;
constexpr int kInquiryEnd = 0x0600;
constexpr int kLayer = 0x0804; // the R9555's layer window
constexpr int kDiscover = 0x8080;
constexpr int kAnnounce = 0x8081;
constexpr int kInquire = 0x8082;
constexpr int kSetAddress = 0x8100;
constexpr int kHeartBeat = 0x8200;

} // namespace words
} // namespace kavtest

#endif // KAVTEST_WIREWORDS_H
