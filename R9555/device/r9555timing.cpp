#include "r9555timing.h"

#include <algorithm>

#include "r9555log.h"
#include "r9555tables.h"

namespace R9555Timing {

namespace {

using i64 = std::int64_t;

constexpr i64 kWordMax = 65535;

// A result into its field: first into a word, then into the field's own bounds.
i64 Bound(i64 value, i64 lo, i64 hi)
{
    value = std::clamp<i64>(value, 0, kWordMax);
    return std::clamp<i64>(value, lo, hi);
}

WORD ToWord(i64 value)
{
    return WORD(std::clamp<i64>(value, 0, kWordMax));
}

i64 Even(i64 value)
{
    return value & ~i64(1);
}

// The timing words as signed 64-bit values, so that no sum or difference wraps.
struct Words {
    i64 W, H, F, HT, HSW, HBP, VT, VSW, VBP;

    explicit Words(const OutputTiming_ST &t)
        : W(t.W), H(t.H), F(t.F), HT(t.HT), HSW(t.HSW), HBP(t.HBP), VT(t.VT), VSW(t.VSW),
          VBP(t.VBP)
    {
    }

    void StoreIn(OutputTiming_ST &t) const
    {
        t.W = ToWord(W);
        t.H = ToWord(H);
        t.F = ToWord(F);
        t.HT = ToWord(HT);
        t.HSW = ToWord(HSW);
        t.HBP = ToWord(HBP);
        t.VT = ToWord(VT);
        t.VSW = ToWord(VSW);
        t.VBP = ToWord(VBP);
    }

    // trunc(HT x VT x F / 100); at most 65535^3, far inside 64 bits.
    i64 Clock() const { return HT * VT * F / 100; }

    // The divisors of the rules. A rate of 0 counts as the lowest rate the rules accept; a
    // total of 0 as the active size plus the blanking the record holds (the lower bound of
    // the total's own rule, never 0). The raised value stays in the record, so the answer
    // shows the timing that was checked.
    i64 Rate()
    {
        if (F == 0)
            F = kMinRate;
        return F;
    }
    i64 HTotal()
    {
        if (HT == 0)
            HT = std::min(kWordMax, W + 16 + HSW + HBP);
        return HT;
    }
    i64 VTotal()
    {
        if (VT == 0)
            VT = std::min(kWordMax, H + 4 + VSW + VBP);
        return VT;
    }
};

// Standard blanking rows. Widths: one or two that share the row (0 for none); rates: one
// or two inclusive ranges in hundredths of a hertz (an empty second range is {0, -1}).
struct StandardRow {
    int widths[2];
    int height;
    int rates[2][2];
    WORD HT, HSW, HBP, VT, VSW, VBP;
};

constexpr StandardRow kStandardRows[] = {
    {{1920, 0}, 1080, {{5900, 6100}, {0, -1}}, 2200, 40, 144, 1125, 6, 32},
    {{1920, 0}, 1080, {{4900, 5100}, {0, -1}}, 2640, 40, 144, 1125, 6, 32},
    {{3840, 4096}, 2160, {{5900, 6100}, {2900, 3100}}, 4400, 40, 144, 2250, 6, 32},
    {{3840, 4096}, 2160, {{4900, 5100}, {2500, 2600}}, 5280, 40, 144, 2250, 6, 32},
    {{3840, 4096}, 2160, {{2300, 2499}, {0, -1}}, 5500, 40, 144, 2250, 6, 32},
    {{7680, 0}, 1080, {{5900, 6100}, {4900, 5100}}, 8190, 128, 128, 1124, 6, 6},
};

bool RowMatches(const StandardRow &row, const OutputTiming_ST &t)
{
    if (t.H != row.height || (t.W != row.widths[0] && t.W != row.widths[1]))
        return false;
    for (const auto &range : row.rates) {
        if (t.F >= range[0] && t.F <= range[1])
            return true;
    }
    return false;
}

// Clock limit of an EDID on the port: DVI carries half of what the others carry.
i64 EdidClockLimit(int portCode)
{
    return R9555Table::IsDviPort(portCode) ? kMaxDviClock : kMaxClock;
}

i64 EdidHTotal(const InputEdid_ST &e)
{
    return i64(e.Hact) + e.Hblank;
}

i64 EdidVTotal(const InputEdid_ST &e)
{
    return i64(e.Vact) + e.Vblank;
}

} // namespace

bool ApplyStandardTiming(OutputTiming_ST &timing)
{
    for (const StandardRow &row : kStandardRows) {
        if (!RowMatches(row, timing))
            continue;
        timing.HT = row.HT;
        timing.HSW = row.HSW;
        timing.HBP = row.HBP;
        timing.VT = row.VT;
        timing.VSW = row.VSW;
        timing.VBP = row.VBP;
        return true;
    }
    return false;
}

void CalcCustomTiming(OutputTiming_ST &timing, unsigned int subType)
{
    Words t(timing);

    // The size the processor scales to, then a blanking that fits every port.
    t.W = std::clamp<i64>(t.W, 640, 8192);
    t.H = std::clamp<i64>(t.H, 480, 3500);
    t.HSW = 32;
    t.HBP = 128;
    t.VSW = 6;
    t.VBP = 12;
    t.HT = t.W + 224;
    t.VT = t.H + 24;

    // The edited field gives way to the maximum clock. Quotients are exact integer floors
    // of the clock over the rest, so the result never passes 594 MHz. The clock comes after
    // the size bounds: at rates far above 60 Hz it may take W or H under 640 or 480, as the
    // totals follow the size and a size raised again would pass the clock.
    switch (subType) {
    case R9555Code::SubTimingW: {
        const i64 m = kMaxClock * 100 / (t.Rate() * t.VT);
        if (t.W > m - 224) {
            t.W = std::max<i64>(m - 224, 0);
            t.HT = t.W + 224;
        }
        qCDebug(lcR9555) << "VTotoal" << t.VT << "MaxV" << m << "width" << t.W << "Htotal"
                         << t.HT << "FPS" << t.F;
        break;
    }
    case R9555Code::SubTimingH: {
        const i64 m = kMaxClock * 100 / (t.Rate() * t.HT);
        if (t.H > m - 24) {
            t.H = std::max<i64>(m - 24, 0);
            t.VT = t.H + 24;
        }
        break;
    }
    case R9555Code::SubTimingF: {
        // A rate of 0 can never reach the minimum clock below; it starts from the lowest.
        t.Rate();
        const i64 m = kMaxClock * 100 / (t.VT * t.HT);
        if (t.F > m)
            t.F = m;
        break;
    }
    default:
        t.StoreIn(timing);
        return;
    }

    // Too slow a clock: widen both porches in steps until it passes the minimum.
    if (t.Clock() < kMinOutputClock) {
        for (int i = 0; i < 256; ++i) {
            t.HBP = 128 + 16 * i;
            t.VBP = 12 + 16 * i;
            t.VT = t.H + t.VSW + 6 + t.VBP;
            t.HT = t.HBP + t.HSW + 64 + t.W;
            if (t.Clock() > kMinOutputClock)
                break;
        }
    }

    // The processor counts horizontal pixels in pairs.
    t.W = Even(t.W);
    t.HT = Even(t.HT);
    t.HSW = Even(t.HSW);
    t.HBP = Even(t.HBP);
    t.StoreIn(timing);

    ApplyStandardTiming(timing);
}

void CalcAdvanceTiming(OutputTiming_ST &timing, unsigned int subType)
{
    qCDebug(lcR9555, "START-----W:%d,H:%d,F:%d,HT:%d,HSW:%d,HBP:%d,VT:%d,VSW:%d,VBP:%d",
            timing.W, timing.H, timing.F, timing.HT, timing.HSW, timing.HBP, timing.VT,
            timing.VSW, timing.VBP);

    Words t(timing);
    // Clock bounds of a field: floor(clock x 100 / (other total x rate)), rate in hundredths.
    const auto over = [](i64 clock, i64 divisor) { return clock * 100 / divisor; };

    switch (subType) {
    case R9555Code::SubTimingW: {
        t.W = std::clamp<i64>(t.W, 480, 8192);
        const i64 divisor = t.VTotal() * t.Rate();
        const i64 blank = 64 + t.HBP + t.HSW;
        t.W = std::max(t.W, over(kMinOutputClock, divisor) - blank);
        t.W = std::min(t.W, over(kMaxClock, divisor) - blank);
        t.W = Even(Bound(t.W, 480, 8192));
        break;
    }
    case R9555Code::SubTimingH: {
        t.H = std::clamp<i64>(t.H, 480, 3500);
        const i64 divisor = t.HTotal() * t.Rate();
        const i64 blank = 6 + t.VBP + t.VSW;
        t.H = std::max(t.H, over(kMinOutputClock, divisor) - blank);
        t.H = std::min(t.H, over(kMaxClock, divisor) - blank);
        t.H = Bound(t.H, 480, 3500);
        break;
    }
    case R9555Code::SubTimingF: {
        if (t.F < kMinRate)
            t.F = kMinRate;
        const i64 m = std::min(over(kMaxClock, t.VTotal() * t.HTotal()), i64(kMaxRate));
        if (t.F > m)
            t.F = m;
        t.F = Bound(t.F, kMinRate, kMaxRate);
        break;
    }
    case R9555Code::SubTimingHT: {
        t.HT = std::max(t.HT, t.W + 16 + t.HSW + t.HBP);
        t.HT = std::min(t.HT, over(kMaxClock, t.VTotal() * t.Rate()));
        t.HT = Even(Bound(t.HT, 0, kWordMax));
        break;
    }
    case R9555Code::SubTimingVT: {
        t.VT = std::max(t.VT, t.H + 4 + t.VSW + t.VBP);
        t.VT = std::min(t.VT, over(kMaxClock, t.HTotal() * t.Rate()));
        t.VT = Bound(t.VT, 0, kWordMax);
        break;
    }
    case R9555Code::SubTimingHSW:
        t.HSW = std::min(t.HSW, t.HT - t.HBP - t.W - 16);
        t.HSW = Even(Bound(t.HSW, 8, 128));
        break;
    case R9555Code::SubTimingVSW:
        t.VSW = std::min(t.VSW, t.VT - t.VBP - t.H - 4);
        t.VSW = Bound(t.VSW, 4, 128);
        break;
    case R9555Code::SubTimingHBP:
        t.HBP = std::min(t.HBP, t.HT - t.HSW - t.W - 16);
        t.HBP = Even(Bound(t.HBP, 20, 512));
        break;
    case R9555Code::SubTimingVBP:
        t.VBP = std::min(t.VBP, t.VT - t.VSW - t.H - 4);
        t.VBP = Bound(t.VBP, 4, 512);
        break;
    default:
        break;
    }

    t.StoreIn(timing);
    qCDebug(lcR9555, "W:%d,H:%d,F:%d,HT:%d,HSW:%d,HBP:%d,VT:%d,VSW:%d,VBP:%d", timing.W,
            timing.H, timing.F, timing.HT, timing.HSW, timing.HBP, timing.VT, timing.VSW,
            timing.VBP);
}

double EdidPixelClock(const InputEdid_ST &edid)
{
    // The product of the two totals reaches 2^34: 64-bit, then exact in double.
    return double(EdidHTotal(edid) * EdidVTotal(edid)) * edid.rate / 100.0;
}

void LimitEdidHact(InputEdid_ST &edid, int portCode)
{
    const i64 limit = EdidClockLimit(portCode);
    i64 hact = edid.Hact;
    const i64 divisor = EdidVTotal(edid) * edid.rate;
    if (divisor > 0 && EdidPixelClock(edid) > double(limit))
        hact = limit * 100 / divisor - edid.Hblank;
    hact = std::clamp<i64>(hact, 0, kWordMax);
    if (R9555Table::IsHdmiPort(portCode))
        hact = std::min<i64>(hact, 4094);
    else if (!R9555Table::IsDviPort(portCode))
        hact = std::min<i64>(hact, 7680);
    edid.Hact = ToWord(std::max<i64>(hact, 800));
}

void LimitEdidVact(InputEdid_ST &edid, int portCode)
{
    const i64 limit = EdidClockLimit(portCode);
    i64 vact = edid.Vact;
    const i64 divisor = EdidHTotal(edid) * edid.rate;
    if (divisor > 0 && EdidPixelClock(edid) > double(limit))
        vact = limit * 100 / divisor - edid.Vblank;
    edid.Vact = ToWord(Bound(vact, 600, 2600));
}

void LimitEdidFreq(InputEdid_ST &edid, int portCode)
{
    const i64 limit = EdidClockLimit(portCode);
    i64 rate = edid.rate;
    const i64 totals = EdidHTotal(edid) * EdidVTotal(edid);
    // Whole hertz: the highest integer rate the port carries at these totals.
    if (totals > 0 && EdidPixelClock(edid) > double(limit))
        rate = limit / totals * 100;
    edid.rate = ToWord(Bound(rate, kMinRate, kMaxRate));
}

void DefaultEdidBlanking(InputEdid_ST &edid)
{
    if (edid.Hact == 1920 && edid.Vact == 1080) {
        if (edid.rate == 5000) {
            edid.Hblank = 680;
            edid.Vblank = 45;
        }
    } else {
        edid.Hblank = 272;
        edid.Vblank = 45;
    }

    if (edid.Hact == 3840 && edid.Vact == 1080) {
        edid.Hblank = 200;
        edid.Vblank = 20;
    } else if (edid.Hact == 3840 && edid.Vact == 1280) {
        edid.Hblank = 560;
        edid.Vblank = 40;
    } else if (edid.Hact == 3840 && edid.Vact == 2160) {
        edid.Hblank = 560;
        edid.Vblank = 90;
    }
}

void LimitEdid(InputEdid_ST &edid, int portCode, bool advance, unsigned int subType)
{
    switch (subType) {
    case R9555Code::SubEdidHact:
    case R9555Code::SubEdidVact:
    case R9555Code::SubEdidRate:
        // SDI carries the rates and sizes of its own standards: nothing to correct.
        if (R9555Table::IsSdiPort(portCode))
            return;
        if (!advance)
            DefaultEdidBlanking(edid);
        if (subType == R9555Code::SubEdidHact)
            LimitEdidHact(edid, portCode);
        else if (subType == R9555Code::SubEdidVact)
            LimitEdidVact(edid, portCode);
        else
            LimitEdidFreq(edid, portCode);
        break;
    case R9555Code::SubEdidHblank:
        edid.Hblank = ToWord(Bound(edid.Hblank, 32, 1920));
        break;
    case R9555Code::SubEdidVblank:
        edid.Vblank = ToWord(Bound(edid.Vblank, 8, 512));
        break;
    default:
        break;
    }
}

} // namespace R9555Timing
