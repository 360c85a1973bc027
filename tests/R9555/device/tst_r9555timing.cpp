/*
 * Checks the R9555 timing rules, and the analyzer requests that use them, through QtTest data
 * tables. Timing and EDID records are written as plain int lists. timingOf and edidOf turn them
 * into the device structs, which go to R9555Timing::CalcCustomTiming, CalcAdvanceTiming or
 * LimitEdid and are read back with wordsOf for comparison. The request tests build an
 * Analyze_R9555_MData over a local R9555_MData_ST and attach a Recorder to its signals. They then
 * call FreshUI and check the emitted refreshes, the count of commands sent, and that the shared
 * state was left as it was.
 */
#include <QtTest>

#include <climits>

#include "analyze_r9555_mdata.h"
#include "r9555timing.h"

using namespace R9555Code;

// Timing words in record order W, H, F, HT, HSW, HBP, VT, VSW, VBP; EDID words Hact, Vact,
// rate, Hblank, Vblank.
using Words = QVector<int>;

// Readable failures of QCOMPARE on word lists (found by argument-dependent lookup).
char *toString(const Words &words)
{
    // QTest prints the returned string and then frees it with delete[], so it has to be a qstrdup
    // copy rather than a pointer into a QByteArray that dies on return.
    QStringList parts;
    for (int w : words)
        parts << QString::number(w);
    return qstrdup(parts.join(QLatin1Char(' ')).toLatin1().constData());
}

namespace {

// Positions in a nine-word timing list, in the record order given above Words; timingOf, wordsOf
// and with all use these values as indexes.
enum Field { W, H, F, HT, HSW, HBP, VT, VSW, VBP };

// Copies field by field through WORD casts, so the list must hold all nine words; the tables keep
// every value within 0 to 65535.
OutputTiming_ST timingOf(const Words &w)
{
    OutputTiming_ST t;
    t.W = WORD(w[W]);
    t.H = WORD(w[H]);
    t.F = WORD(w[F]);
    t.HT = WORD(w[HT]);
    t.HSW = WORD(w[HSW]);
    t.HBP = WORD(w[HBP]);
    t.VT = WORD(w[VT]);
    t.VSW = WORD(w[VSW]);
    t.VBP = WORD(w[VBP]);
    return t;
}

// Widens each field back to int so QCOMPARE can compare whole lists, and a failure prints all nine
// values through toString.
Words wordsOf(const OutputTiming_ST &t)
{
    return {t.W, t.H, t.F, t.HT, t.HSW, t.HBP, t.VT, t.VSW, t.VBP};
}

// EDID lists have no Field enum, so positions 0 to 4 stand for Hact, Vact, rate, Hblank and
// Vblank.
InputEdid_ST edidOf(const Words &w)
{
    InputEdid_ST e;
    e.Hact = WORD(w[0]);
    e.Vact = WORD(w[1]);
    e.rate = WORD(w[2]);
    e.Hblank = WORD(w[3]);
    e.Vblank = WORD(w[4]);
    return e;
}

Words wordsOf(const InputEdid_ST &e)
{
    return {e.Hact, e.Vact, e.rate, e.Hblank, e.Vblank};
}

// Takes the list by value and returns the changed copy, so calls nest: with(with(zeros, W, 100),
// H, 100) gives 100, 100 and seven zeros. EDID callers pass Field(0) to Field(2) as plain
// positions.
Words with(Words w, Field f, int value)
{
    w[f] = value;
    return w;
}

// Pixel clock in hertz, with F in hundredths of a hertz: for k1080p60, 2200 × 1125 × 6000 / 100 =
// 148,500,000. The qint64 cast on the first factor makes the whole product 64-bit, since 2200 ×
// 1125 × 6000 alone is past 32 bits.
qint64 clockOf(const Words &w)
{
    return qint64(w[HT]) * w[VT] * w[F] / 100;
}

// Starting points for many rows. k2160p60's clock, 4400 × 2250 × 60 = 594,000,000, is the clock
// the "capped by the clock" rows land on, e.g. HT 8800, VT 4500 or F 240 Hz with k1080p60's other
// totals.
const Words k1080p60 = {1920, 1080, 6000, 2200, 44, 148, 1125, 5, 36};
const Words k2160p60 = {3840, 2160, 6000, 4400, 88, 296, 2250, 10, 72};

// Records every refresh of an analyzer, copying the record while it is alive.
struct Recorder {
    // One emitted refresh. data is kept as the raw pointer and compared by address, because the
    // record it points to is the caller's local.
    struct Fresh {
        unsigned int type = 0;
        unsigned int subType = 0;
        void *data = nullptr;
        QString ip;
    };
    // reso and cfg copy the last output-resolution and input-config records inside the slot, while
    // the pointer is still valid; commands counts both kinds of send signal.
    QVector<Fresh> freshes;
    OutputResoInfo reso;
    InputCfgInfo cfg;
    int commands = 0;
    // Receiver of every connection. As the last member it is destroyed first, which disconnects
    // the lambdas before the fields they write go away.
    QObject context;

    explicit Recorder(Analyze_R9555_MData &a)
    {
        // Direct connections run each lambda inside the emit, so everything is recorded by the
        // time FreshUI returns, with no event loop needed.
        QObject::connect(
            &a, &Analyze_R9555_MData::SigFreshViewData, &context,
            [this](unsigned int type, unsigned int subType, void *data, QString ip) {
                freshes.append({type, subType, data, ip});
                // The cast follows the type pair: an output-resolution refresh carries an
                // OutputResoInfo, an input-config refresh an InputCfgInfo. Any other pair is only
                // logged in freshes.
                if (type == FreshOutput && subType == FreshOutputReso)
                    reso = *static_cast<OutputResoInfo *>(data);
                if (type == FreshInput && subType == FreshInputCfg)
                    cfg = *static_cast<InputCfgInfo *>(data);
            },
            Qt::DirectConnection);
        QObject::connect(
            &a, &Analyze_R9555_MData::SigSendCmd, &context,
            [this](QString, WORD, BYTE *) { ++commands; }, Qt::DirectConnection);
        QObject::connect(
            &a, &Analyze_R9555_MData::SigSendUdpLongCmd, &context,
            [this](WORD, BYTE *, BYTE, QString) { ++commands; }, Qt::DirectConnection);
    }
};

} // namespace

// The first four test pairs call the timing functions directly; the other four go through
// Analyze_R9555_MData::FreshUI.
class TestR9555Timing : public QObject
{
    Q_OBJECT
private slots:
    void customTiming_data();
    void customTiming();
    void advanceTiming_data();
    void advanceTiming();
    void extremeTimingStaysInBounds_data();
    void extremeTimingStaysInBounds();
    void edid_data();
    void edid();

    void timingRequestAnswersWithCorrectedRecord_data();
    void timingRequestAnswersWithCorrectedRecord();
    void edidRequestRefillsFromStoredInput_data();
    void edidRequestRefillsFromStoredInput();
    void edidRequestOutsideInputsIsIgnored_data();
    void edidRequestOutsideInputsIsIgnored();
    void requestWithoutDataIsIgnored_data();
    void requestWithoutDataIsIgnored();
};

void TestR9555Timing::customTiming_data()
{
    QTest::addColumn<unsigned int>("subType");
    QTest::addColumn<Words>("in");
    QTest::addColumn<Words>("out");

    const Words zeros(9, 0);
    // With only W, H and F set, the size is raised to the 640 × 480 floor of the basic rule; the
    // expected porches are checked only as these exact words.
    QTest::newRow("100 x 100: minimum size, porches widen 16 times")
        << unsigned(SubTimingW) << with(with(with(zeros, W, 100), H, 100), F, 6000)
        << Words{640, 480, 6000, 1120, 32, 384, 760, 6, 268};
    // A standard mode keeps its totals but takes sync 40/6 and back porch 144/32 whatever came in,
    // so k1080p60's 44/148 and 5/36 become 40/144 and 6/32.
    QTest::newRow("1920 x 1080 at 60 Hz: standard row")
        << unsigned(SubTimingW) << k1080p60 << Words{1920, 1080, 6000, 2200, 40, 144, 1125, 6, 32};
    // At 50 Hz the same size takes HT 2640, which keeps the clock of the 60 Hz row: 2640 × 1125 ×
    // 50 = 148,500,000.
    QTest::newRow("1920 x 1080 at 50 Hz: standard row")
        << unsigned(SubTimingH) << with(k1080p60, F, 5000)
        << Words{1920, 1080, 5000, 2640, 40, 144, 1125, 6, 32};
    QTest::newRow("4096 x 2160 at 24 Hz: standard row")
        << unsigned(SubTimingF) << Words{4096, 2160, 2400, 0, 0, 0, 0, 0, 0}
        << Words{4096, 2160, 2400, 5500, 40, 144, 2250, 6, 32};
    QTest::newRow("7680 x 1080 at 50 Hz: standard row")
        << unsigned(SubTimingW) << Words{7680, 1080, 5000, 0, 0, 0, 0, 0, 0}
        << Words{7680, 1080, 5000, 8190, 128, 128, 1124, 6, 6};
    // Not a standard mode, so blanking is generic: HT = W + 224, VT = H + 24. 4312 is the largest
    // even width under the cap: 4536 × 2184 × 59.94 ≈ 593,800,000, while 4314 gives about
    // 594,065,000.
    QTest::newRow("width capped by the clock, made even")
        << unsigned(SubTimingW) << Words{8192, 2160, 5994, 0, 0, 0, 0, 0, 0}
        << Words{4312, 2160, 5994, 4536, 32, 128, 2184, 6, 12};
    // H = 1152 gives 8416 × 1176 × 60 = 593,832,960; 1153 would give 594,337,920, over the cap.
    QTest::newRow("height capped by the clock")
        << unsigned(SubTimingH) << Words{8192, 3500, 6000, 0, 0, 0, 0, 0, 0}
        << Words{8192, 1152, 6000, 8416, 32, 128, 1176, 6, 12};
    // H stays at its 3500 ceiling and F falls instead: 8416 × 3524 × 20.02 ≈ 593,753,000, while
    // 20.03 Hz passes 594,000,000.
    QTest::newRow("rate capped by the clock")
        << unsigned(SubTimingF) << Words{8192, 3500, 6000, 0, 0, 0, 0, 0, 0}
        << Words{8192, 3500, 2002, 8416, 32, 128, 3524, 6, 12};
    // A subtype other than W, H or F applies no clock cap. The odd width 1921 is kept, H is cut to
    // 3500, and the input porches are replaced by the generic blanking, HT 1921 + 224 and VT 3500
    // + 24.
    QTest::newRow("other field: size bounds and blanking only")
        << unsigned(SubTimingHT) << Words{1921, 4000, 6000, 1, 2, 3, 4, 5, 6}
        << Words{1921, 3500, 6000, 2145, 32, 128, 3524, 6, 12};
    // F 0 becomes 2300, and 1920 × 1080 at 23 Hz gets generic blanking: HT 1920 + 224, VT 1080 +
    // 24.
    QTest::newRow("zero rate divides as 23 Hz")
        << unsigned(SubTimingW) << with(k1080p60, F, 0)
        << Words{1920, 1080, 2300, 2144, 32, 128, 1104, 6, 12};
    QTest::newRow("zero rate edited: porches widen from 23 Hz")
        << unsigned(SubTimingF) << zeros << Words{640, 480, 2300, 1680, 32, 944, 1320, 6, 828};
}

void TestR9555Timing::customTiming()
{
    QFETCH(unsigned int, subType);
    QFETCH(Words, in);
    QFETCH(Words, out);

    OutputTiming_ST t = timingOf(in);
    // Corrects t in place from the edited subtype; only the fields of t are read and written.
    R9555Timing::CalcCustomTiming(t, subType);
    QCOMPARE(wordsOf(t), out);
}

void TestR9555Timing::advanceTiming_data()
{
    QTest::addColumn<unsigned int>("subType");
    QTest::addColumn<Words>("in");
    QTest::addColumn<Words>("out");

    // The expected list is the input with only field f set to v, so each row also checks that the
    // advance rule moved no other field.
    const auto row = [](const char *name, unsigned int sub, const Words &in, Field f, int v) {
        QTest::newRow(name) << sub << in << with(in, f, v);
    };

    // F rows: below 23 Hz it is raised, at 241 Hz 1080p hits the clock (2200 × 1125 × 240 =
    // 594,000,000), and a small mode stops at 241 Hz. Rates such as 59.94 and 32.01 stay as they
    // are, also when W or HSW is the edited field.
    row("F 10 Hz raised to 23 Hz", SubTimingF, with(k1080p60, F, 1000), F, 2300);
    row("F capped by the clock", SubTimingF, with(k1080p60, F, 24100), F, 24000);
    row("F capped at 241 Hz", SubTimingF, {640, 480, 30000, 1000, 32, 128, 500, 6, 12}, F, 24100);
    row("F 59.94 Hz kept", SubTimingF, with(k1080p60, F, 5994), F, 5994);
    row("F 32.01 Hz kept", SubTimingF, with(k1080p60, F, 3201), F, 3201);
    row("F 59.94 Hz kept by the W rule", SubTimingW, with(k1080p60, F, 5994), F, 5994);
    row("F 32.01 Hz kept by the HSW rule", SubTimingHSW, with(k1080p60, F, 3201), F, 3201);

    row("W capped by the clock", SubTimingW,
        {8192, 2160, 6000, 4400, 44, 148, 2250, 5, 36}, W, 4144);
    // The advance rule's width floor is 480, below the basic rule's 640.
    row("W at least 480", SubTimingW, with(k2160p60, W, 100), W, 480);
    row("W made even", SubTimingW, with(k1080p60, W, 1921), W, 1920);
    row("H capped by the clock", SubTimingH, with(k2160p60, H, 3000), H, 2162);
    row("H raised to the minimum clock", SubTimingH,
        {1920, 480, 2400, 1000, 4, 20, 1125, 4, 4}, H, 2069);

    // The floor is W + HSW + HBP + 16 = 1920 + 44 + 148 + 16 = 2128; the vertical floor adds 4
    // instead: 1080 + 5 + 36 + 4 = 1125.
    row("HT at least active and blanking", SubTimingHT, with(k1080p60, HT, 100), HT, 2128);
    row("HT capped by the clock", SubTimingHT, with(k1080p60, HT, 9001), HT, 8800);
    row("HT made even", SubTimingHT, with(k1080p60, HT, 2201), HT, 2200);
    row("VT at least active and blanking", SubTimingVT, with(k1080p60, VT, 10), VT, 1125);
    row("VT capped by the clock", SubTimingVT, with(k1080p60, VT, 5000), VT, 4500);

    // The ceiling is HT − W − HBP − 16 = 2200 − 1920 − 148 − 16 = 116. VSW, HBP and VBP follow the
    // same pattern: VSW 1125 − 1080 − 36 − 4 = 5, HBP 4400 − 3840 − 88 − 16 = 456, VBP 2250 − 2160
    // − 10 − 4 = 76.
    row("HSW within the total", SubTimingHSW, with(k1080p60, HSW, 200), HSW, 116);
    row("HSW at least 8", SubTimingHSW, with(k1080p60, HSW, 3), HSW, 8);
    row("HSW made even", SubTimingHSW, with(k1080p60, HSW, 45), HSW, 44);
    // HT 1000 is smaller than W, so the room left is negative; the row expects the floor of 8
    // rather than an unsigned wrap.
    row("HT below W + HSW + 16: HSW 8, no wrap", SubTimingHSW, with(k1080p60, HT, 1000), HSW, 8);
    row("VSW within the total", SubTimingVSW, with(k1080p60, VSW, 200), VSW, 5);
    row("VSW at least 4", SubTimingVSW, with(k1080p60, VSW, 1), VSW, 4);
    row("HBP within the total", SubTimingHBP, with(k2160p60, HBP, 1000), HBP, 456);
    // HT 8800 leaves room for 4856, so the fixed 512 ceiling is what applies.
    row("HBP at most 512", SubTimingHBP, with(with(k2160p60, HT, 8800), HBP, 700), HBP, 512);
    row("HBP at least 20", SubTimingHBP, with(k2160p60, HBP, 3), HBP, 20);
    row("HBP made even", SubTimingHBP, with(k2160p60, HBP, 33), HBP, 32);
    row("VBP within the total", SubTimingVBP, with(k2160p60, VBP, 600), VBP, 76);
    row("VT below the rest: VBP 4, no wrap", SubTimingVBP, with(k2160p60, VT, 100), VBP, 4);

    QTest::newRow("other subType changes nothing") << 0x330u << k1080p60 << k1080p60;
    // The output equals k1080p60, so VT 0 is raised to 1080 + 5 + 36 + 4 = 1125 before anything
    // divides by it.
    QTest::newRow("zero VT raised before it divides")
        << unsigned(SubTimingW) << with(k1080p60, VT, 0) << k1080p60;
    // F 0 is raised to 2300 even though HT is the edited field.
    QTest::newRow("zero F raised before it divides")
        << unsigned(SubTimingHT) << with(k1080p60, F, 0) << with(k1080p60, F, 2300);
}

void TestR9555Timing::advanceTiming()
{
    QFETCH(unsigned int, subType);
    QFETCH(Words, in);
    QFETCH(Words, out);

    OutputTiming_ST t = timingOf(in);
    R9555Timing::CalcAdvanceTiming(t, subType);
    QCOMPARE(wordsOf(t), out);
}

// Half-typed fields: zero rates and totals, and every word at its maximum, for every field
// of both rules. Nothing divides by zero or wraps (UBSan stops the run otherwise).
void TestR9555Timing::extremeTimingStaysInBounds_data()
{
    QTest::addColumn<bool>("advance");
    QTest::addColumn<unsigned int>("subType");
    QTest::addColumn<Words>("in");

    // "all 65535" makes products of totals pass 32 bits, and the zero rows give rates and totals
    // of 0 as divisors.
    const QVector<QPair<const char *, Words>> inputs = {
        {"all zero", Words(9, 0)},
        {"zero F", with(k1080p60, F, 0)},
        {"zero HT", with(k1080p60, HT, 0)},
        {"zero VT", with(k1080p60, VT, 0)},
        {"all 65535", Words(9, 65535)},
    };
    // One row for each rule × each subtype value from SubTimingW to SubTimingVBP × each input;
    // names carry the subtype in hex so they stay distinct.
    for (bool advance : {false, true}) {
        for (unsigned int sub = SubTimingW; sub <= SubTimingVBP; ++sub) {
            for (const auto &in : inputs) {
                const QByteArray name = QByteArray(advance ? "advance " : "basic ")
                    + QByteArray::number(sub, 16) + ' ' + in.first;
                QTest::newRow(name.constData()) << advance << sub << in.second;
            }
        }
    }
}

void TestR9555Timing::extremeTimingStaysInBounds()
{
    QFETCH(bool, advance);
    QFETCH(unsigned int, subType);
    QFETCH(Words, in);

    OutputTiming_ST t = timingOf(in);
    // The basic rule is only held to bounds: W ≤ 8192 and H ≤ 3500 always. Subtypes up to
    // SubTimingF must also give nonzero F and a clock within kMaxClock; the others must give at
    // least 640 × 480.
    if (!advance) {
        R9555Timing::CalcCustomTiming(t, subType);
        const Words out = wordsOf(t);
        QVERIFY(out[W] <= 8192);
        QVERIFY(out[H] <= 3500);
        if (subType <= SubTimingF) {
            QVERIFY(out[F] > 0);
            QVERIFY(clockOf(out) <= R9555Timing::kMaxClock);
        } else {
            QVERIFY(out[W] >= 640);
            QVERIFY(out[H] >= 480);
        }
        return;
    }

    struct Bounds {
        Field field;
        int lo, hi;
        bool even;
    };
    // Advance bounds in subtype order: indexing with subType − SubTimingW needs SubTimingW to
    // SubTimingVBP consecutive in this order (W, H, F, HT, VT, HSW, VSW, HBP, VBP), not the Field
    // order.
    static const Bounds kBounds[] = {
        {W, 480, 8192, true},   {H, 480, 3500, false}, {F, 2300, 24100, false},
        {HT, 1, 65535, true},   {VT, 1, 65535, false}, {HSW, 8, 128, true},
        {VSW, 4, 128, false},   {HBP, 20, 512, true},  {VBP, 4, 512, false},
    };
    const Bounds &b = kBounds[subType - SubTimingW];
    R9555Timing::CalcAdvanceTiming(t, subType);
    const Words out = wordsOf(t);
    // The failure message prints the value that broke the bound.
    QVERIFY2(out[b.field] >= b.lo && out[b.field] <= b.hi, qPrintable(QString::number(out[b.field])));
    if (b.even)
        QCOMPARE(out[b.field] % 2, 0);
    // Only the edited field moves, and a rate or total of 0 that the rule divided by.
    for (int f = W; f <= VBP; ++f) {
        // Any other field must stay as it came in, except an F, HT or VT of 0 that the rule raised
        // to a positive value before dividing; the message gives that field's index.
        if (f == b.field || out[f] == in[f])
            continue;
        QVERIFY2(in[f] == 0 && (f == F || f == HT || f == VT), qPrintable(QString::number(f)));
        QVERIFY(out[f] > 0);
    }
}

void TestR9555Timing::edid_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("advance");
    QTest::addColumn<unsigned int>("subType");
    QTest::addColumn<Words>("in");
    QTest::addColumn<Words>("out");

    const unsigned int hact = SubEdidHact, vact = SubEdidVact, rate = SubEdidRate;
    const Words uhd = {3840, 2160, 6000, 560, 90};
    const Words big = {9000, 600, 2300, 32, 8};
    const Words huge(5, 65535);

    // Port 4 without Advance: the standard 272/45 blanking comes first, then the width is cut to
    // 4094.
    QTest::newRow("HDMI-1 width over the clock: standard blanking, then 4094")
        << 4 << false << hact << Words{5000, 2160, 6000, 0, 0} << Words{4094, 2160, 6000, 272, 45};
    // Port 8 leaves the EDID untouched for each of the three subtypes, even with blanking 1/2.
    for (unsigned int sub : {hact, vact, rate}) {
        const QByteArray name = "SDI port unchanged, " + QByteArray::number(sub, 16);
        QTest::newRow(name.constData())
            << 8 << false << sub << Words{5000, 2160, 6000, 1, 2} << Words{5000, 2160, 6000, 1, 2};
    }
    // Ports 10 and 11 cap at half the clock: (1640 + 560) × (2160 + 90) × 60 = 297,000,000, while
    // 1641 would pass it.
    QTest::newRow("DVI width within half the clock")
        << 10 << true << hact << uhd << Words{1640, 2160, 6000, 560, 90};
    QTest::newRow("DVI width without upper bound") << 11 << true << hact << big << big;
    QTest::newRow("DP width at most 7680") << 0 << true << hact << big << Words{7680, 600, 2300, 32, 8};
    QTest::newRow("width at least 800")
        << 0 << true << hact << Words{100, 600, 6000, 32, 8} << Words{800, 600, 6000, 32, 8};
    // With Advance the given blanking stays; the next row, without it, replaces 160/41 by 272/45.
    QTest::newRow("Advance keeps the blanking")
        << 5 << true << hact << Words{2560, 1440, 6000, 160, 41} << Words{2560, 1440, 6000, 160, 41};
    QTest::newRow("no Advance: blanking 272/45")
        << 5 << false << hact << Words{2560, 1440, 6000, 160, 41} << Words{2560, 1440, 6000, 272, 45};
    QTest::newRow("1920 x 1080 at 50 Hz: blanking 680/45")
        << 0 << false << rate << Words{1920, 1080, 5000, 0, 0} << Words{1920, 1080, 5000, 680, 45};
    QTest::newRow("1920 x 1080 at 60 Hz keeps its blanking")
        << 0 << false << rate << Words{1920, 1080, 6000, 280, 45} << Words{1920, 1080, 6000, 280, 45};
    QTest::newRow("3840 x 1080: blanking 200/20")
        << 0 << false << vact << Words{3840, 1080, 6000, 0, 0} << Words{3840, 1080, 6000, 200, 20};
    QTest::newRow("3840 x 1280: blanking 560/40")
        << 0 << false << vact << Words{3840, 1280, 6000, 0, 0} << Words{3840, 1280, 6000, 560, 40};
    QTest::newRow("3840 x 2160: blanking 560/90")
        << 0 << false << rate << Words{3840, 2160, 3000, 0, 0} << Words{3840, 2160, 3000, 560, 90};
    // (3840 + 560) × (2160 + 90) × 60 = 594,000,000 exactly, so 2160 is the largest height that
    // fits.
    QTest::newRow("height over the clock")
        << 4 << true << vact << Words{3840, 3000, 6000, 560, 90} << uhd;
    QTest::newRow("height at least 600")
        << 4 << true << vact << Words{1920, 400, 6000, 280, 45} << Words{1920, 600, 6000, 280, 45};
    QTest::newRow("height at most 2600")
        << 0 << true << vact << Words{800, 3000, 2300, 32, 8} << Words{800, 2600, 2300, 32, 8};
    QTest::newRow("rate over the clock: whole hertz")
        << 4 << true << rate << Words{3840, 2160, 7000, 560, 90} << uhd;
    // 4400 × 2250 × 30 = 297,000,000, half of the cap, so 30.01 Hz drops to 30.
    QTest::newRow("DVI rate over half the clock")
        << 10 << true << rate << Words{3840, 2160, 3001, 560, 90} << Words{3840, 2160, 3000, 560, 90};
    QTest::newRow("rate at most 241 Hz")
        << 0 << true << rate << Words{640, 480, 30000, 32, 8} << Words{640, 480, 24100, 32, 8};
    QTest::newRow("Hblank at least 32")
        << 8 << true << unsigned(SubEdidHblank) << Words{1920, 1080, 6000, 10, 45}
        << Words{1920, 1080, 6000, 32, 45};
    QTest::newRow("Hblank at most 1920")
        << 0 << true << unsigned(SubEdidHblank) << Words{1920, 1080, 6000, 3000, 45}
        << Words{1920, 1080, 6000, 1920, 45};
    QTest::newRow("Vblank at least 8")
        << 0 << true << unsigned(SubEdidVblank) << Words{1920, 1080, 6000, 280, 3}
        << Words{1920, 1080, 6000, 280, 8};
    QTest::newRow("Vblank at most 512")
        << 0 << true << unsigned(SubEdidVblank) << Words{1920, 1080, 6000, 280, 600}
        << Words{1920, 1080, 6000, 280, 512};
    QTest::newRow("other subType changes nothing") << 0 << false << 0x310u << uhd << uhd;

    // Totals whose product passes 32 bits, and an EDID of zeros.
    QTest::newRow("huge totals: width") << 0 << true << hact << huge << with(huge, Field(0), 800);
    QTest::newRow("huge totals: height") << 0 << true << vact << huge << with(huge, Field(1), 600);
    QTest::newRow("huge totals: rate") << 0 << true << rate << huge << with(huge, Field(2), 2300);
    const Words zeros(5, 0);
    // On port 4 with Advance, a zero EDID gets only the edited field raised to its floor.
    QTest::newRow("zeros: width") << 4 << true << hact << zeros << with(zeros, Field(0), 800);
    QTest::newRow("zeros: height") << 4 << true << vact << zeros << with(zeros, Field(1), 600);
    QTest::newRow("zeros: rate") << 4 << true << rate << zeros << with(zeros, Field(2), 2300);
}

void TestR9555Timing::edid()
{
    QFETCH(int, port);
    QFETCH(bool, advance);
    QFETCH(unsigned int, subType);
    QFETCH(Words, in);
    QFETCH(Words, out);

    InputEdid_ST e = edidOf(in);
    // Corrects e in place from the port code, the Advance flag and the edited subtype.
    R9555Timing::LimitEdid(e, port, advance, subType);
    QCOMPARE(wordsOf(e), out);
}

void TestR9555Timing::timingRequestAnswersWithCorrectedRecord_data()
{
    QTest::addColumn<unsigned int>("type");
    QTest::addColumn<unsigned int>("subType");
    QTest::addColumn<Words>("in");
    QTest::addColumn<Words>("out");

    QTest::newRow("basic") << unsigned(ReqCustomTiming) << unsigned(SubTimingW)
                           << Words{100, 100, 6000, 0, 0, 0, 0, 0, 0}
                           << Words{640, 480, 6000, 1120, 32, 384, 760, 6, 268};
    QTest::newRow("advance") << unsigned(ReqAdvanceTiming) << unsigned(SubTimingF)
                             << with(k1080p60, F, 1000) << with(k1080p60, F, 2300);
}

void TestR9555Timing::timingRequestAnswersWithCorrectedRecord()
{
    QFETCH(unsigned int, type);
    QFETCH(unsigned int, subType);
    QFETCH(Words, in);
    QFETCH(Words, out);

    R9555_MData_ST state;
    // Preset state that FreshUI must not overwrite; it is checked again at the end.
    state.mosaic.resolution = 6;
    state.mosaic.timing = timingOf(k2160p60);
    Analyze_R9555_MData a(QStringLiteral("10.0.0.7"), &state);
    Recorder rec(a);

    OutputResoInfo record;
    record.code = R9555::kCustomResolution;
    record.timing = timingOf(in);
    // FreshUI corrects record in place and emits the same pointer back, as the address check below
    // shows.
    a.FreshUI(type, subType, &record);

    QCOMPARE(rec.freshes.size(), 1);
    QCOMPARE(rec.freshes[0].type, unsigned(FreshOutput));
    QCOMPARE(rec.freshes[0].subType, unsigned(FreshOutputReso));
    QCOMPARE(rec.freshes[0].data, static_cast<void *>(&record));
    QCOMPARE(rec.freshes[0].ip, QStringLiteral("10.0.0.7"));
    QCOMPARE(rec.reso.code, R9555::kCustomResolution);
    QCOMPARE(wordsOf(rec.reso.timing), out);
    // A timing request sends nothing to the device.
    QCOMPARE(rec.commands, 0);
    QCOMPARE(state.mosaic.resolution, 6);
    QCOMPARE(wordsOf(state.mosaic.timing), k2160p60);
}

void TestR9555Timing::edidRequestRefillsFromStoredInput_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<Words>("in");
    QTest::addColumn<Words>("out");

    QTest::newRow("HDMI-1 corrected") << 4 << Words{5000, 2160, 6000, 0, 0}
                                      << Words{4094, 2160, 6000, 272, 45};
    QTest::newRow("SDI-2 unchanged") << 9 << Words{5000, 2160, 6000, 1, 2}
                                     << Words{5000, 2160, 6000, 1, 2};
}

void TestR9555Timing::edidRequestRefillsFromStoredInput()
{
    QFETCH(int, port);
    QFETCH(Words, in);
    QFETCH(Words, out);

    R9555_MData_ST state;
    // The stored input carries port, reserved, colour range, crop and EDID that differ from the
    // record's, so the test can tell which source each answer field came from.
    InputSource_ST &stored = state.inputs[3];
    stored.head.portCode = port;
    stored.reserved = 7;
    stored.colourRange = 2;
    stored.crop = {1, 10, 20, 30, 40, 1920, 1080};
    stored.edid = edidOf({1111, 222, 3333, 44, 5});
    // A second input on another port, so using the wrong input's port code would change the
    // corrected EDID.
    state.inputs[0].head.portCode = 10;   // another input on a DVI port
    Analyze_R9555_MData a(QStringLiteral("10.0.0.7"), &state);
    Recorder rec(a);

    InputCfgInfo record;
    record.inputIndex = 3;
    // Advance 0 selects the rule without Advance, which gives the same result as the port 4 row of
    // edid_data.
    record.advance = 0;
    record.colourRange = 1;
    record.crop = {0, 9, 9, 9, 9, 9, 9};
    record.edid = edidOf(in);
    a.FreshUI(ReqEdid, SubEdidHact, &record);

    QCOMPARE(rec.freshes.size(), 1);
    QCOMPARE(rec.freshes[0].type, unsigned(FreshInput));
    QCOMPARE(rec.freshes[0].subType, unsigned(FreshInputCfg));
    QCOMPARE(rec.freshes[0].data, static_cast<void *>(&record));
    // The answer keeps the record's index and corrected EDID but takes reserved, colour range and
    // crop from the stored input.
    QCOMPARE(rec.cfg.inputIndex, 3);
    QCOMPARE(wordsOf(rec.cfg.edid), out);
    QCOMPARE(int(rec.cfg.reserved), 7);
    QCOMPARE(rec.cfg.colourRange, 2);
    QCOMPARE(int(rec.cfg.crop.on), 1);
    QCOMPARE(Words({rec.cfg.crop.x, rec.cfg.crop.y, rec.cfg.crop.width, rec.cfg.crop.height,
                    rec.cfg.crop.sourceWidth, rec.cfg.crop.sourceHeight}),
             Words({10, 20, 30, 40, 1920, 1080}));
    QCOMPARE(rec.commands, 0);
    // The stored EDID itself is not updated by the request.
    QCOMPARE(wordsOf(stored.edid), Words({1111, 222, 3333, 44, 5}));
}

void TestR9555Timing::edidRequestOutsideInputsIsIgnored_data()
{
    QTest::addColumn<int>("index");
    // Each index is meant to fall outside state.inputs.
    QTest::newRow("-1") << -1;
    QTest::newRow("6") << 6;
    QTest::newRow("INT_MAX") << INT_MAX;
}

void TestR9555Timing::edidRequestOutsideInputsIsIgnored()
{
    QFETCH(int, index);

    R9555_MData_ST state;
    Analyze_R9555_MData a(QStringLiteral("10.0.0.7"), &state);
    Recorder rec(a);

    InputCfgInfo record;
    record.inputIndex = index;
    record.edid = edidOf({5000, 2160, 6000, 0, 0});
    a.FreshUI(ReqEdid, SubEdidHact, &record);

    // No refresh, no command, and the record's EDID left as it was.
    QCOMPARE(rec.freshes.size(), 0);
    QCOMPARE(rec.commands, 0);
    QCOMPARE(wordsOf(record.edid), Words({5000, 2160, 6000, 0, 0}));
}

void TestR9555Timing::requestWithoutDataIsIgnored_data()
{
    QTest::addColumn<unsigned int>("type");
    QTest::addColumn<unsigned int>("subType");
    QTest::newRow("basic") << unsigned(ReqCustomTiming) << unsigned(SubTimingW);
    QTest::newRow("advance") << unsigned(ReqAdvanceTiming) << unsigned(SubTimingF);
    QTest::newRow("EDID") << unsigned(ReqEdid) << unsigned(SubEdidHact);
}

void TestR9555Timing::requestWithoutDataIsIgnored()
{
    QFETCH(unsigned int, type);
    QFETCH(unsigned int, subType);

    R9555_MData_ST state;
    Analyze_R9555_MData a(QStringLiteral("10.0.0.7"), &state);
    Recorder rec(a);
    // A null record, for each of the three request kinds, must produce no refresh and no command.
    a.FreshUI(type, subType, nullptr);
    QCOMPARE(rec.freshes.size(), 0);
    QCOMPARE(rec.commands, 0);
}

// Runs under a QCoreApplication; the moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_GUILESS_MAIN(TestR9555Timing)
#include "tst_r9555timing.moc"
