#ifndef R9555TABLES_H
#define R9555TABLES_H

#include "r9555records.h"

namespace R9555Table {

// The standard timing of resolution code 0 to 19 (the whole row: nine words, flag,
// polarities, reserved). False, and `timing` untouched, for any other code (20 is custom).
bool FillTiming(int code, OutputTiming_ST &timing);

// Port code 0 to 11: DP-1..4, HDMI-1..4, SDI-1..2, DVI-1..2.
bool IsPortCode(int portCode);
bool IsSdiPort(int portCode);
bool IsHdmiPort(int portCode);
bool IsDviPort(int portCode);

} // namespace R9555Table

#endif // R9555TABLES_H
