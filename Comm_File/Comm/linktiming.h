#ifndef LINKTIMING_H
#define LINKTIMING_H

// How long the link waits for a processor to take a frame: it sends the frame, sends it again
// after each resend period without an acknowledgement, and gives it up a period after the last
// resend. The communication library's sender runs on these figures; a page that waits for what
// a processor confirms (a caption's blocks) waits as long, without linking the library.
namespace LinkTiming {

constexpr int kResendMs = 3000;
constexpr int kMaxResends = 3;
// From a frame's first send to its giving up: the first send and every resend, each a period.
constexpr int kGiveUpMs = kResendMs * (kMaxResends + 1);

} // namespace LinkTiming

#endif // LINKTIMING_H
