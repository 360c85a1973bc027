#ifndef COMMLINK_SCANNER_H
#define COMMLINK_SCANNER_H

// Finds the frames in one received datagram or USB chunk. Every datagram and chunk is scanned
// on its own: nothing is carried over, and a frame that would run past the end of the data
// ends the scan. Pure byte work, driven directly by tests and the fuzzer.

#include <cstddef>
#include <functional>

#include "kavtypes.h"

namespace ReplyScan {

// Called for every verified short reply: its command word and its 32 parameter bytes (valid
// during the call only).
using Handler = std::function<void(WORD command, const BYTE *params)>;

// A UDP datagram: short frames, and long replies 0x0402 whose packed short frames are
// handed on one by one; bytes between frames are skipped.
void ScanUdpData(const BYTE *data, std::size_t length, const Handler &handler);

// A USB chunk: short frames only.
void ScanUsbData(const BYTE *data, std::size_t length, const Handler &handler);

// Serial data: frames are checked and go no further. Returns how many passed the check.
int ScanSerialData(const BYTE *data, std::size_t length);

// The packed short frames of a complete long reply (1359 bytes at `frame`); other long
// commands give nothing.
void UnpackLongReply(const BYTE *frame, const Handler &handler);

} // namespace ReplyScan

#endif // COMMLINK_SCANNER_H
