#pragma once

// Requests of the R9555 pages, built in a file of their own: the R9555 records share names
// with the LED ones, and the end-to-end program drives both families.

class QObject;

namespace kavtest {
namespace r9555 {

// The OUTPUT page asks for output resolution `code` of the table (SigFreshUI 0x203/0x31E).
bool requestResolution(QObject *outputPage, int code);
// The INPUT page resets the EDID of input `input` (SigFreshUI 0x202/0x310).
bool requestEdidReset(QObject *inputPage, int input);

} // namespace r9555
} // namespace kavtest
