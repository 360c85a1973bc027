#ifndef R9555TIMING_H
#define R9555TIMING_H

// Corrections that keep a custom output timing or an input EDID within what the
// processor's ports carry. Pure functions over the named records.
//
// Every word is unsigned 16-bit and may come from an operator's half-typed field, so the
// arithmetic runs in 64-bit integers (or double), never divides by zero and never wraps:
// each result is clamped to 0..65535 before it is stored, and then to the bounds of its
// field. Rates stay in hundredths of a hertz as integers; a quotient that the rules
// truncate is computed exactly as an integer floor, so a cap never lets the clock pass its
// limit and a rate that is not capped comes back with the hundredths it went in with.

#include "r9555records.h"

#include <cstdint>

namespace R9555Timing {

// Pixel clock limits in hertz.
constexpr std::int64_t kMinOutputClock = 50000000;
constexpr std::int64_t kMaxClock = 594000000;
constexpr std::int64_t kMaxDviClock = 297000000;

// The lowest rate the rules accept (23.00 Hz) and the highest (241.00 Hz). A rate of 0
// that a rule needs as a divisor is raised to kMinRate first.
constexpr int kMinRate = 2300;
constexpr int kMaxRate = 24100;

// Basic custom timing (request 0x204); `subType` names the field just edited (0x31F W,
// 0x320 H, 0x321 F; others only clamp the size and reset the blanking).
void CalcCustomTiming(OutputTiming_ST &timing, unsigned int subType);
// Advance custom timing (request 0x205); `subType` 0x31F to 0x327 names the field edited.
void CalcAdvanceTiming(OutputTiming_ST &timing, unsigned int subType);
// Standard blanking for the sizes and rates that have one. True when a row applied.
bool ApplyStandardTiming(OutputTiming_ST &timing);

// EDID pixel clock in hertz: (Hact + Hblank) x (Vact + Vblank) x rate / 100.
double EdidPixelClock(const InputEdid_ST &edid);
// The EDID field rules of an input on port `portCode` (SDI ports excepted by LimitEdid).
void LimitEdidHact(InputEdid_ST &edid, int portCode);
void LimitEdidVact(InputEdid_ST &edid, int portCode);
void LimitEdidFreq(InputEdid_ST &edid, int portCode);
// EDID correction (request 0x20B) of an input on port `portCode`; `subType` 0x311 to 0x315,
// other subTypes change nothing. `advance` keeps the operator's blanking.
void LimitEdid(InputEdid_ST &edid, int portCode, bool advance, unsigned int subType);
void DefaultEdidBlanking(InputEdid_ST &edid);

} // namespace R9555Timing

#endif // R9555TIMING_H
