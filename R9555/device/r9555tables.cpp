/*
 * Holds the standard output timings of resolution codes 0 to 19 and sorts port codes into groups.
 * FillTiming copies one row of a private table, indexed by code, into an OutputTiming_ST and sets
 * its flag and reserved byte to zero; the port predicates only test fixed code ranges.
 */
#include "r9555tables.h"

namespace R9555Table {

namespace {
// One table row: the nine timing words in the order OutputTiming_ST declares them, then the two
// polarities; flag and reserved have no column.
struct Row {
    WORD W, H, F, HT, HSW, HBP, VT, VSW, VBP;
    BYTE hPolarity, vPolarity;
};

// The row's position is its resolution code, so reordering or inserting a row changes what every
// stored code means.
const Row kRows[R9555::kResolutionRows] = {
    {1024, 768, 6000, 1440, 128, 256, 806, 6, 29, 0, 0},
    {1280, 1024, 6000, 1688, 112, 248, 1066, 4, 32, 1, 1},
    {1536, 1536, 6000, 1648, 16, 16, 1648, 3, 16, 1, 1},
    {1600, 1200, 6000, 2160, 192, 304, 1250, 3, 46, 1, 1},
    {1920, 1080, 5000, 2640, 44, 148, 1125, 5, 36, 1, 1},
    {1920, 1080, 5994, 2200, 44, 148, 1125, 5, 36, 1, 1},
    {1920, 1080, 6000, 2200, 44, 148, 1125, 5, 36, 1, 1},
    {1920, 1200, 6000, 2080, 32, 80, 1235, 6, 26, 0, 1},
    {3072, 1536, 6000, 3296, 16, 16, 1648, 3, 16, 1, 1},
    {3840, 1080, 6000, 4088, 32, 128, 1125, 6, 36, 1, 1},
    {3840, 1280, 6000, 4192, 32, 64, 1300, 6, 6, 1, 1},
    {3840, 2160, 3000, 4400, 88, 296, 2250, 10, 70, 1, 1},
    {3840, 2160, 5000, 5280, 88, 296, 2250, 10, 72, 1, 1},
    {3840, 2160, 6000, 4400, 88, 296, 2250, 10, 72, 1, 1},
    {4096, 1080, 6000, 4400, 88, 128, 1125, 6, 36, 1, 1},
    {4096, 2160, 3000, 4400, 88, 128, 2250, 10, 70, 1, 1},
    {4096, 2160, 5000, 5280, 88, 128, 2250, 10, 72, 1, 1},
    {4096, 2160, 6000, 4400, 88, 128, 2250, 10, 72, 1, 1},
    {7680, 1080, 6000, 8800, 176, 592, 1125, 6, 36, 1, 1},
    {7680, 2160, 3000, 8800, 176, 592, 2250, 10, 72, 1, 1},
};
} // namespace

bool FillTiming(int code, OutputTiming_ST &t)
{
    // Checked before indexing: the custom code 20 and any negative code return here, leaving t
    // untouched.
    if (code < 0 || code >= R9555::kResolutionRows)
        return false;
    const Row &r = kRows[code];
    t.W = r.W;
    t.H = r.H;
    t.F = r.F;
    t.HT = r.HT;
    t.HSW = r.HSW;
    t.HBP = r.HBP;
    t.VT = r.VT;
    t.VSW = r.VSW;
    t.VBP = r.VBP;
    // Set to zero on every fill, so no byte carries over from an earlier custom timing.
    t.flag = 0;
    t.hPolarity = r.hPolarity;
    t.vPolarity = r.vPolarity;
    t.reserved = 0;
    return true;
}

bool IsPortCode(int portCode)
{
    return portCode >= 0 && portCode < R9555::kPortCodeCount;
}

bool IsSdiPort(int portCode)
{
    return portCode == 8 || portCode == 9;
}

bool IsHdmiPort(int portCode)
{
    // Codes 0 to 3 fall in none of the SDI, HDMI or DVI groups.
    return portCode >= 4 && portCode <= 7;
}

bool IsDviPort(int portCode)
{
    return portCode == 10 || portCode == 11;
}

} // namespace R9555Table
