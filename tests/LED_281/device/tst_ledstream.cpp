/*
 * Tests LedStream's Write and Read against the big-endian file layout of each model profile, which
 * LedProfileNamed looks up by a short name. Filled and Distinct build states whose fields are easy
 * to tell apart. FileWalk lists every item Write should emit, with its offset and value, so
 * goldenFile can check the whole layout item by item. The other tests patch single bytes and check
 * how Read treats them: only the low 16 bits of wide words are kept, preset flags become 1, fields
 * the file lacks are left alone, and files of a wrong length are refused without touching the
 * state.
 */
#include <QtTest>

#include "ledstatedump.h"
#include "ledstream.h"
#include "ledtestdevices.h"

namespace {

// Every field, stored or not, a distinct value from `seed` on.
LedState_ST Filled(int seed)
{
    LedState_ST st;
    int v = seed;
    // Returns the counter after incrementing it, so the first field gets seed + 1 and each later
    // field one more.
    auto next = [&v]() { return ++v; };
    for (LayerData_ST &l : st.layers) {
        l.OnOff = BYTE(next());
        // The top bit is forced so that all 32 bits of the field are exercised; a value that fits
        // in 16 bits would hide a truncation.
        l.inputEm = DWORD(next()) | 0x80000000u;
        // Words start at 0x8000 so their top bit is set, which shows whether zero-extension into
        // 32-bit file items keeps it.
        for (WORD *w : {&l.Hs, &l.Vs, &l.Hact, &l.Vact, &l.zoom_Hs, &l.zoom_Vs, &l.zoom_hact,
                        &l.zoom_vact, &l.zoom_hOrg, &l.zoom_vOrg, &l.B_TestPattern_Layer,
                        &l.param.Hpos, &l.param.Vpos, &l.param.Hact, &l.param.Vact,
                        &l.param.Horg, &l.param.Vorg})
            *w = WORD(0x8000 + next());
        l.zoom_OnOff = BYTE(next());
        l.param.layerId = next();
        l.param.OnOff = BYTE(next());
        LayerPic_ST &p = l.pic;
        for (BYTE *b : {&p.OnOff, &p.PresetId, &p.KeyHR, &p.KeyHG, &p.KeyHB, &p.KeyLR, &p.KeyLG,
                        &p.KeyLB, &p.spare, &p.Brightness, &p.Contrast, &p.Saturation, &p.RGain,
                        &p.GGain, &p.BGain, &p.unshown, &p.RGBRange, &p.ColorTemp})
            *b = BYTE(0x80 + next());
    }
    // Parity gives only 0 and 1. Read reports any nonzero flag as 1, so these values survive a
    // write-read round trip unchanged.
    for (BYTE &p : st.presetValid)
        p = BYTE(next() % 2);
    for (WORD &w : st.outputWords)
        w = WORD(0xF000 + next());
    for (InputData_ST &in : st.inputs) {
        in.id = next();
        // Fixed at 1 for the same reason as the preset flags: signal is stored as a 0/1 flag.
        in.signal = 1;
        in.group = BYTE(next());
        for (WORD *w : {&in.Hact, &in.Vact, &in.Freq, &in.EdidHact, &in.EdidVact,
                        &in.EdidFreq, &in.EdidHblank, &in.EdidVblank, &in.crop.Hpos,
                        &in.crop.HRange})
            *w = WORD(next());
        in.crop.inputIndex = next();
        in.crop.OnOff = 1;
    }
    for (CaptionData_ST &c : st.captions) {
        // Negated counters make these ints negative, so their sign bits pass through the 32-bit
        // items.
        for (int *i : {&c.HS, &c.VS, &c.Width, &c.Height, &c.W, &c.H, &c.speed})
            *i = -next();
        for (BYTE *b : {&c.OnOff, &c.fgR, &c.fgG, &c.fgB, &c.fgAlpha, &c.bgR, &c.bgG, &c.bgB,
                        &c.bgAlpha, &c.direction, &c.spare})
            *b = BYTE(next());
    }
    // Kept within 0..2, one value per caption slot.
    st.curCaption = next() % 3;
    st.brightness = DWORD(next()) | 0x90000000u;
    for (WORD &w : st.versions)
        w = WORD(next());
    st.syncLock = BYTE(next());
    st.B_FreDoubl = next();
    st.B_GenLockMode = next();
    st.B_GenlockAllStatus = next();
    st.W_GenLockVfreq = next();
    // Only the middle two members vary; roundTripKeepsUnstoredFields compares mode and level,
    // which the file does not hold.
    st.set3D = {1, WORD(next()), WORD(next()), 1};
    st.posOffset = BYTE(next());
    return st;
}

// Reads four bytes at `at` as a big-endian unsigned value. The caller must make sure that at + 4
// does not exceed the size; FileWalk::item checks this first.
quint32 Be32(const QByteArray &b, int at)
{
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(b.constData() + at));
}

// Every field of the state a value no other field of its width has: bytes count up from 1,
// words from 0x1001, 32-bit fields by 0x10001 from 0x10010001. Preset flags and the signal
// hold other nonzero values than 1 here and there.
LedState_ST Distinct()
{
    LedState_ST st;
    int bytes = 0;
    int words = 0;
    int longs = 0;
    auto b = [&bytes]() { return BYTE(++bytes); };
    auto w = [&words]() { return WORD(0x1000 + ++words); };
    // The first call gives 0x10010001, the second 0x10020002; each step adds one to both 16-bit
    // halves, so a mix-up between halves shows.
    auto l = [&longs]() { return 0x10000000 + 0x10001 * ++longs; };
    for (LayerData_ST &y : st.layers) {
        y.OnOff = b();
        y.inputEm = DWORD(l());
        y.zoom_OnOff = b();
        for (WORD *v : {&y.Hs, &y.Vs, &y.Hact, &y.Vact, &y.zoom_Hs, &y.zoom_Vs, &y.zoom_hact,
                        &y.zoom_vact, &y.zoom_hOrg, &y.zoom_vOrg, &y.B_TestPattern_Layer,
                        &y.param.Hpos, &y.param.Vpos, &y.param.Hact, &y.param.Vact,
                        &y.param.Horg, &y.param.Vorg})
            *v = w();
        y.param.layerId = l();
        y.param.OnOff = b();
        LayerPic_ST &p = y.pic;
        for (BYTE *v : {&p.OnOff, &p.PresetId, &p.KeyHR, &p.KeyHG, &p.KeyHB, &p.KeyLR, &p.KeyLG,
                        &p.KeyLB, &p.spare, &p.Brightness, &p.Contrast, &p.Saturation, &p.RGain,
                        &p.GGain, &p.BGain, &p.unshown, &p.RGBRange, &p.ColorTemp})
            *v = b();
    }
    // For example preset 0 holds 0, preset 4 holds 4 and preset 5 holds 5. The file stores the
    // nonzero ones as 1, which FileWalk::flag expects.
    for (int k = 0; k < Led::kMaxPresets; ++k)
        st.presetValid[k] = k % 3 == 0 ? 0 : BYTE(k);
    for (WORD &v : st.outputWords)
        v = w();
    for (InputData_ST &in : st.inputs) {
        in.id = l();
        // A nonzero byte that is usually not 1, so the file's flag (0 or 1) differs from the
        // stored value.
        in.signal = b();
        in.group = b();
        for (WORD *v : {&in.Hact, &in.Vact, &in.Freq, &in.EdidHact, &in.EdidVact, &in.EdidFreq,
                        &in.EdidHblank, &in.EdidVblank})
            *v = w();
    }
    // The order here matches the file order: six ints, ten bytes, then speed and spare.
    for (CaptionData_ST &c : st.captions) {
        for (int *v : {&c.HS, &c.VS, &c.Width, &c.Height, &c.W, &c.H})
            *v = l();
        for (BYTE *v : {&c.OnOff, &c.fgR, &c.fgG, &c.fgB, &c.fgAlpha, &c.bgR, &c.bgG, &c.bgB,
                        &c.bgAlpha, &c.direction})
            *v = b();
        c.speed = l();
        c.spare = b();
    }
    // Fixed rather than counted, since the file does not hold it.
    st.curCaption = 2;
    st.brightness = DWORD(l());
    for (WORD &v : st.versions)
        v = w();
    st.syncLock = b();
    for (int *v : {&st.B_FreDoubl, &st.B_GenLockMode, &st.B_GenlockAllStatus,
                   &st.W_GenLockVfreq})
        *v = l();
    return st;
}

// Reads a file item by item at the offsets its layout gives, beside the values the state
// says belong there: "name@offset=value" lines, so a difference names field and place.
struct FileWalk {
    explicit FileWalk(const QByteArray &bytes) : file(bytes) {}

    // A reference, so the byte array passed in must outlive the walk.
    const QByteArray &file;
    // Each item advances this by its width, so after a full walk it equals the layout's total
    // length.
    int at = 0;
    QStringList actual;
    QStringList expected;

    void item(const QString &name, int width, quint32 value)
    {
        quint32 found = 0;
        // An item past the end of the file reads as 0 instead of overrunning the buffer, so a
        // short file shows up as mismatched lines.
        if (at + width <= file.size())
            found = width == 1 ? quint8(file.at(at)) : Be32(file, at);
        // Values are written in hex. With the offset in the text, the first differing line in
        // QCOMPARE names both the field and where it lies.
        actual << QStringLiteral("%1@%2=%3").arg(name).arg(at).arg(found, 0, 16);
        expected << QStringLiteral("%1@%2=%3").arg(name).arg(at).arg(value, 0, 16);
        at += width;
    }
    // Truncates the expected value to the 8 bits one file byte can hold.
    void q8(const QString &name, unsigned int v) { item(name, 1, quint8(v)); }
    // Any nonzero value is expected as 1; for example preset 4 holding 4 must appear as byte 1.
    void flag(const QString &name, unsigned int v) { item(name, 1, v != 0 ? 1 : 0); }
    void q32(const QString &name, quint32 v) { item(name, 4, v); }
};

} // namespace

// Each slot runs once per row of its matching _data table.
class TestLedStream : public QObject
{
    Q_OBJECT
private slots:
    void writtenSize_data();
    void writtenSize();
    void offsets_data();
    void offsets();
    void goldenFile_data();
    void goldenFile();
    void wideWordsKeepLowBits_data();
    void wideWordsKeepLowBits();
    void layerHeaderOfAFile_data();
    void layerHeaderOfAFile();
    void roundTripKeepsUnstoredFields_data();
    void roundTripKeepsUnstoredFields();
    void presetFlagReadsAsOne_data();
    void presetFlagReadsAsOne();
    void refusedFiles_data();
    void refusedFiles();
};

void TestLedStream::writtenSize_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("size");
    // The two profiles differ by one input of 37 bytes: a 4-byte id, a 1-byte signal and eight
    // 4-byte words, so 902 + 37 = 939.
    QTest::newRow("eight inputs") << "G281" << 902;
    QTest::newRow("nine inputs") << "GX81" << 939;
    QTest::newRow("LED_152s") << "152s" << 794;
    QTest::newRow("G481") << "G481" << 931;
    QTest::newRow("LED_285") << "285" << 959;
    // The "285cap" profile writes the same 959 bytes as "285".
    QTest::newRow("LED_285, ids 19 to 21") << "285cap" << 959;
    QTest::newRow("LED_335plus_B") << "335" << 802;
}

void TestLedStream::writtenSize()
{
    QFETCH(QString, profile);
    QFETCH(int, size);
    // The size must not depend on content, so both an empty state and a filled one must give the
    // same length.
    QCOMPARE(LedStream::Write(LedProfileNamed(profile), LedState_ST()).size(), size);
    QCOMPARE(LedStream::Write(LedProfileNamed(profile), Filled(0)).size(), size);
}

void TestLedStream::offsets_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("captions");
    QTest::addColumn<int>("brightness");
    QTest::newRow("eight inputs") << "G281" << 740 << 857;
    QTest::newRow("nine inputs") << "GX81" << 777 << 894;
}

void TestLedStream::offsets()
{
    QFETCH(QString, profile);
    QFETCH(int, captions);
    QFETCH(int, brightness);
    LedState_ST st;
    st.outputWords[0] = 0xBEEF;
    st.inputs[0].id = 0x01020304;
    st.captions[0].HS = 0x0A0B0C0D;
    st.brightness = 0xCAFEF00D;
    st.W_GenLockVfreq = 6000;
    const QByteArray b = LedStream::Write(LedProfileNamed(profile), st);
    // 408 = four layers of 97 bytes (388) plus 20 preset flags; the 16-bit word is stored
    // zero-extended to 32 bits.
    QCOMPARE(Be32(b, 408), 0x0000BEEFu);  // zero-extended
    // Inputs follow the nine 4-byte output words: 408 + 36 = 444.
    QCOMPARE(Be32(b, 444), 0x01020304u);
    // For G281, 444 + 8 × 37 = 740; each extra input adds 37, so GX81 gives 777.
    QCOMPARE(Be32(b, captions), 0x0A0B0C0Du);
    // Three captions of 39 bytes follow: 740 + 117 = 857.
    QCOMPARE(Be32(b, brightness), 0xCAFEF00Du);
    // For G281 the genlock frequency is the last item: 857 + 4 + 6 × 4 + 1 + 16 = 902, the full
    // size.
    QCOMPARE(Be32(b, b.size() - 4), 6000u);
}

void TestLedStream::goldenFile_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("layers");
    QTest::addColumn<int>("presets");
    QTest::addColumn<int>("inputs");
    // These are indices into st.versions, written in this order. The LED_335plus_B row skips index
    // 4.
    QTest::addColumn<QVector<int>>("versions");   // the words stored, in order
    QTest::addColumn<bool>("genlock");
    QTest::addColumn<bool>("sizeFirst");   // mosaic words Hact, Vact before Hpos, Vpos
    QTest::addColumn<int>("size");
    const QVector<int> six{0, 1, 2, 3, 4, 5};
    const QVector<int> four{0, 1, 2, 3};
    QTest::newRow("eight inputs") << "G281" << 4 << 20 << 8 << six << true << false << 902;
    QTest::newRow("nine inputs") << "GX81" << 4 << 20 << 9 << six << true << false << 939;
    QTest::newRow("LED_152s") << "152s" << 4 << 10 << 6 << four << false << true << 794;
    QTest::newRow("G481") << "G481" << 4 << 20 << 9 << four << true << true << 931;
    QTest::newRow("LED_285") << "285" << 6 << 10 << 5 << six << false << true << 959;
    // Word 4 of the seven is not stored.
    QTest::newRow("LED_335plus_B") << "335" << 4 << 10 << 6 << QVector<int>{0, 1, 2, 3, 5, 6}
                                   << false << true << 802;
}

void TestLedStream::goldenFile()
{
    QFETCH(QString, profile);
    QFETCH(int, layers);
    QFETCH(int, presets);
    QFETCH(int, inputs);
    QFETCH(QVector<int>, versions);
    QFETCH(bool, genlock);
    QFETCH(bool, sizeFirst);
    QFETCH(int, size);
    const LedProfile &p = LedProfileNamed(profile);
    const LedState_ST st = Distinct();
    const QByteArray file = LedStream::Write(p, st);

    FileWalk f(file);
    // This walk follows the file layout in order: layers, preset flags, nine outputs, inputs,
    // three captions, brightness, versions, syncLock and then, if the profile has it, genlock.
    for (int i = 0; i < layers; ++i) {
        const LayerData_ST &y = st.layers[i];
        const QString n = QStringLiteral("layer%1.").arg(i);
        f.q8(n + "on", y.OnOff);
        f.q32(n + "input", y.inputEm);
        f.q8(n + "zoomOn", y.zoom_OnOff);
        const char *names[11] = {"hs", "vs", "hact", "vact", "zoomHs", "zoomVs", "zoomHact",
                                 "zoomVact", "zoomHorg", "zoomVorg", "testPattern"};
        const WORD values[11] = {y.Hs, y.Vs, y.Hact, y.Vact, y.zoom_Hs, y.zoom_Vs, y.zoom_hact,
                                 y.zoom_vact, y.zoom_hOrg, y.zoom_vOrg, y.B_TestPattern_Layer};
        for (int k = 0; k < 11; ++k)
            f.q32(n + names[k], values[k]);
        const LayerParam_ST &m = y.param;
        f.q32(n + "mosaic.layer", quint32(m.layerId));
        f.q8(n + "mosaic.on", m.OnOff);
        // The profile decides whether the mosaic's Hact/Vact come before or after Hpos/Vpos.
        if (sizeFirst) {
            f.q32(n + "mosaic.hact", m.Hact);
            f.q32(n + "mosaic.vact", m.Vact);
        }
        f.q32(n + "mosaic.hpos", m.Hpos);
        f.q32(n + "mosaic.vpos", m.Vpos);
        if (!sizeFirst) {
            f.q32(n + "mosaic.hact", m.Hact);
            f.q32(n + "mosaic.vact", m.Vact);
        }
        f.q32(n + "mosaic.horg", m.Horg);
        f.q32(n + "mosaic.vorg", m.Vorg);
        const LayerPic_ST &c = y.pic;
        const BYTE pic[18] = {c.OnOff, c.PresetId, c.KeyHR, c.KeyHG, c.KeyHB, c.KeyLR, c.KeyLG,
                              c.KeyLB, c.spare, c.Brightness, c.Contrast, c.Saturation, c.RGain,
                              c.GGain, c.BGain, c.unshown, c.RGBRange, c.ColorTemp};
        for (int k = 0; k < 18; ++k)
            f.q8(n + QStringLiteral("picture%1").arg(k), pic[k]);
    }
    for (int k = 0; k < presets; ++k)
        f.flag(QStringLiteral("preset%1").arg(k), st.presetValid[k]);
    // Every profile writes all nine output words.
    for (int k = 0; k < 9; ++k)
        f.q32(QStringLiteral("output%1").arg(k), st.outputWords[k]);
    for (int i = 0; i < inputs; ++i) {
        const InputData_ST &in = st.inputs[i];
        const QString n = QStringLiteral("input%1.").arg(i);
        f.q32(n + "id", quint32(in.id));
        f.flag(n + "signal", in.signal);
        const char *names[8] = {"hact", "vact", "freq", "edidHact", "edidVact", "edidFreq",
                                "edidHblank", "edidVblank"};
        const WORD values[8] = {in.Hact, in.Vact, in.Freq, in.EdidHact, in.EdidVact,
                                in.EdidFreq, in.EdidHblank, in.EdidVblank};
        for (int k = 0; k < 8; ++k)
            f.q32(n + names[k], values[k]);
    }
    for (int i = 0; i < 3; ++i) {
        const CaptionData_ST &c = st.captions[i];
        const QString n = QStringLiteral("caption%1.").arg(i);
        const char *ints[6] = {"hs", "vs", "width", "height", "w", "h"};
        const int intValues[6] = {c.HS, c.VS, c.Width, c.Height, c.W, c.H};
        for (int k = 0; k < 6; ++k)
            f.q32(n + ints[k], quint32(intValues[k]));
        const char *bytes[10] = {"on", "fgR", "fgG", "fgB", "fgA", "bgR", "bgG", "bgB", "bgA",
                                 "direction"};
        const BYTE byteValues[10] = {c.OnOff, c.fgR, c.fgG, c.fgB, c.fgAlpha, c.bgR, c.bgG,
                                     c.bgB, c.bgAlpha, c.direction};
        for (int k = 0; k < 10; ++k)
            f.q8(n + bytes[k], byteValues[k]);
        f.q32(n + "speed", quint32(c.speed));
        f.q8(n + "spare", c.spare);
    }
    f.q32("brightness", st.brightness);
    for (int k : versions)
        f.q32(QStringLiteral("version%1").arg(k), st.versions[k]);
    f.q8("syncLock", st.syncLock);
    if (genlock) {
        f.q32("freDoubl", quint32(st.B_FreDoubl));
        f.q32("genLockMode", quint32(st.B_GenLockMode));
        f.q32("genLockStatus", quint32(st.B_GenlockAllStatus));
        f.q32("genLockVfreq", quint32(st.W_GenLockVfreq));
    }

    // Comparing the lists rather than the bytes makes a failure name the first wrong field and its
    // offset.
    QCOMPARE(f.actual, f.expected);
    // The walk must end exactly at the expected size, so the layout has no extra or missing items.
    QCOMPARE(f.at, size);
    QCOMPARE(file.size(), size);
    // The reader takes every item from the same place.
    LedState_ST back;
    // Reading the file and writing it again must give the same bytes. This checks that Read takes
    // each item from the place Write put it.
    QVERIFY(LedStream::Read(p, file, back));
    QCOMPARE(LedStream::Write(p, back), file);
}

void TestLedStream::wideWordsKeepLowBits_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("presets");
    QTest::addColumn<int>("inputs");
    QTest::addColumn<bool>("sizeFirst");
    QTest::newRow("eight inputs") << "G281" << 20 << 8 << false;
    QTest::newRow("LED_152s") << "152s" << 10 << 6 << true;
    QTest::newRow("G481") << "G481" << 20 << 9 << true;
}

void TestLedStream::wideWordsKeepLowBits()
{
    QFETCH(QString, profile);
    QFETCH(int, presets);
    QFETCH(int, inputs);
    QFETCH(bool, sizeFirst);
    const LedProfile &p = LedProfileNamed(profile);
    QByteArray file = LedStream::Write(p, LedState_ST());
    // The first mosaic word of layer 0 lies at 1 + 4 + 1 + 11 × 4 + 4 + 1 = 55.
    const int mosaicFirst = 55;
    const int output = 4 * 97 + presets;
    const int input = output + 9 * 4;
    // For G281: output 408, input 444, and version = 444 + 8 × 37 + 3 × 39 + 4 = 861, right after
    // brightness.
    const int version = input + inputs * 37 + 3 * 39 + 4;
    auto put = [&file](int at) {
        // 0x00012345 has a bit above the 16 that the field holds; Read must keep only 0x2345.
        const QByteArray wide = QByteArray::fromHex("00012345");
        file.replace(at, wide.size(), wide);
    };
    // At input + 5 the input's id (4 bytes) and signal (1 byte) have been skipped, which lands on
    // Hact.
    for (int at : {mosaicFirst, output, input + 5, version})
        put(at);
    LedState_ST st;
    QVERIFY(LedStream::Read(p, file, st));
    const LayerParam_ST &m = st.layers[0].param;
    // Which mosaic word sits at offset 55 depends on sizeFirst; the other word keeps the empty
    // file's 0.
    QCOMPARE(sizeFirst ? m.Hact : m.Hpos, WORD(0x2345));
    QCOMPARE(int(sizeFirst ? m.Hpos : m.Hact), 0);
    QCOMPARE(st.outputWords[0], WORD(0x2345));
    QCOMPARE(st.inputs[0].Hact, WORD(0x2345));
    QCOMPARE(st.versions[0], WORD(0x2345));
}

void TestLedStream::layerHeaderOfAFile_data()
{
    QTest::addColumn<QString>("profile");
    QTest::newRow("eight inputs") << "G281";
    QTest::newRow("nine inputs") << "GX81";
    QTest::newRow("LED_152s") << "152s";
    QTest::newRow("G481") << "G481";
}

void TestLedStream::layerHeaderOfAFile()
{
    QFETCH(QString, profile);
    const LedProfile &p = LedProfileNamed(profile);
    // On, input 4, zoom off, Hs with bits above the field's 16.
    QByteArray file = QByteArray::fromHex("01000000040000012345");
    // Zeros pad the file to the profile's exact size, since Read refuses any other length.
    file.append(QByteArray(p.file.size - file.size(), '\0'));
    LedState_ST st;
    QVERIFY(LedStream::Read(p, file, st));
    QCOMPARE(int(st.layers[0].OnOff), 1);
    QCOMPARE(st.layers[0].inputEm, DWORD(4));
    QCOMPARE(int(st.layers[0].zoom_OnOff), 0);
    QCOMPARE(st.layers[0].Hs, WORD(0x2345));
}

void TestLedStream::roundTripKeepsUnstoredFields_data()
{
    QTest::addColumn<QString>("profile");
    QTest::newRow("eight inputs") << "G281";
    QTest::newRow("nine inputs") << "GX81";
    QTest::newRow("LED_152s") << "152s";
    QTest::newRow("G481") << "G481";
    QTest::newRow("LED_285") << "285";
    QTest::newRow("LED_335plus_B") << "335";
}

void TestLedStream::roundTripKeepsUnstoredFields()
{
    QFETCH(QString, profile);
    const LedProfile &p = LedProfileNamed(profile);
    // The seeds differ (0 and 5000), so every field Read leaves alone still holds the target's
    // value, and any field it writes takes the source's value.
    const LedState_ST source = Filled(0);
    LedState_ST target = Filled(5000);
    const LedState_ST before = target;
    CaptionTransfer_ST transfer;
    // Read must not replace this pointer; the last comparison checks it is still &transfer.
    target.captionTransfer = &transfer;

    const QByteArray file = LedStream::Write(p, source);
    QVERIFY(LedStream::Read(p, file, target));

    // Writing the target back must reproduce the file, so every stored field was taken from the
    // source.
    QCOMPARE(LedStream::Write(p, target), file);
    // The last input the profile stores, read from the final input record.
    const int last = p.inputs - 1;
    QCOMPARE(target.inputs[last].EdidVblank, source.inputs[last].EdidVblank);
    QCOMPARE(target.layers[3].pic.ColorTemp, source.layers[3].pic.ColorTemp);
    QCOMPARE(target.captions[2].spare, source.captions[2].spare);
    // Group and crop are not in the file, so all kMaxInputs entries keep their earlier values.
    for (int i = 0; i < Led::kMaxInputs; ++i) {
        QCOMPARE(target.inputs[i].group, before.inputs[i].group);
        QCOMPARE(target.inputs[i].crop.inputIndex, before.inputs[i].crop.inputIndex);
        QCOMPARE(target.inputs[i].crop.Hpos, before.inputs[i].crop.Hpos);
        QCOMPARE(target.inputs[i].crop.HRange, before.inputs[i].crop.HRange);
    }
    QCOMPARE(target.set3D.mode, before.set3D.mode);
    QCOMPARE(target.set3D.level, before.set3D.level);
    QCOMPARE(target.curCaption, before.curCaption);
    QCOMPARE(target.posOffset, before.posOffset);
    QCOMPARE(target.captionTransfer, &transfer);
    // Items past what the model's file holds keep the target's values too.
    for (int i = p.file.inputs; i < Led::kMaxInputs; ++i)
        QCOMPARE(target.inputs[i].EdidHact, before.inputs[i].EdidHact);
    for (int k = p.file.presets; k < Led::kMaxPresets; ++k)
        QCOMPARE(target.presetValid[k], before.presetValid[k]);
    for (int k = 0; k < Led::kMaxVersions; ++k) {
        if (!p.file.versions.contains(k))
            QCOMPARE(target.versions[k], before.versions[k]);
    }
    // Without genlock in the file, the genlock frequency must stay as it was.
    if (!p.file.genlock)
        QCOMPARE(target.W_GenLockVfreq, before.W_GenLockVfreq);
}

void TestLedStream::presetFlagReadsAsOne_data()
{
    QTest::addColumn<QString>("profile");
    QTest::newRow("eight inputs") << "G281";
    QTest::newRow("nine inputs") << "GX81";
    QTest::newRow("LED_152s") << "152s";
    QTest::newRow("G481") << "G481";
}

void TestLedStream::presetFlagReadsAsOne()
{
    QFETCH(QString, profile);
    const LedProfile &p = LedProfileNamed(profile);
    QByteArray file = LedStream::Write(p, LedState_ST());
    // Preset flags start after four 97-byte layers, at 388.
    const int firstPreset = 4 * 97;
    // A flag byte of 7 must be read as 1, and its zero neighbour must stay 0.
    file[firstPreset + 5] = 7;
    LedState_ST st;
    QVERIFY(LedStream::Read(p, file, st));
    QCOMPARE(int(st.presetValid[5]), 1);
    QCOMPARE(int(st.presetValid[4]), 0);
}

void TestLedStream::refusedFiles_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QByteArray>("file");
    // Files of other profiles are among the refused rows because their lengths differ, for example
    // 939 bytes against the 902 that G281 expects.
    const QByteArray eight = LedStream::Write(Led::G281Profile(), Filled(0));
    const QByteArray nine = LedStream::Write(Led::GX81Profile(), Filled(0));
    QTest::newRow("8: empty") << "G281" << QByteArray();
    QTest::newRow("8: 901 bytes") << "G281" << eight.left(901);
    QTest::newRow("8: 903 bytes") << "G281" << eight + QByteArray(1, '\0');
    QTest::newRow("8: nine-input file") << "G281" << nine;
    QTest::newRow("9: empty") << "GX81" << QByteArray();
    QTest::newRow("9: 938 bytes") << "GX81" << nine.left(938);
    QTest::newRow("9: 940 bytes") << "GX81" << nine + QByteArray(1, '\0');
    QTest::newRow("9: eight-input file") << "GX81" << eight;
    const QByteArray six = LedStream::Write(Led::Led152sProfile(), Filled(0));
    const QByteArray g481 = LedStream::Write(Led::G481Profile(), Filled(0));
    QTest::newRow("152s: 793 bytes") << "152s" << six.left(793);
    QTest::newRow("152s: G481 file") << "152s" << g481;
    QTest::newRow("G481: 932 bytes") << "G481" << g481 + QByteArray(1, '\0');
    QTest::newRow("G481: nine-input LED_281 file") << "G481" << nine;
    const QByteArray six285 = LedStream::Write(Led::Led285Profile(), Filled(0));
    QTest::newRow("285: 958 bytes") << "285" << six285.left(958);
    QTest::newRow("285: 960 bytes") << "285cap" << six285 + QByteArray(1, '\0');
    QTest::newRow("285: LED_152s file") << "285" << six;
}

void TestLedStream::refusedFiles()
{
    QFETCH(QString, profile);
    QFETCH(QByteArray, file);
    const LedProfile &p = LedProfileNamed(profile);
    LedState_ST st = Filled(5000);
    const QStringList before = LedStateDump::dumpState(st);
    // QTest fails the row unless Read emits a warning that matches "refused".
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused"));
    QVERIFY(!LedStream::Read(p, file, st));
    // A refused file must leave every field of the state as it was, with no partial read.
    QCOMPARE(LedStateDump::dumpState(st), before);
}

// Runs the tests under a non-GUI application object.
QTEST_GUILESS_MAIN(TestLedStream)
#include "tst_ledstream.moc"
