/*
 * Checks the R9555Cmd builders byte by byte. Each builder's array is copied into a QByteArray and
 * compared in hex against an expected array that TestBytes::With builds from index/value pairs,
 * where unlisted positions take the fill. Further slots check how colour ranges pack by port, the
 * layout of one caption long payload, and lookups in the resolution table.
 */
#include <QtTest>

#include "bytes.h"
#include "r9555commands.h"
#include "r9555tables.h"

using namespace R9555Cmd;
using TestBytes::U16;
using TestBytes::With;

namespace {
// Copies a builder's fixed-size array into a QByteArray of N bytes so QCOMPARE can show both
// sides.
template <std::size_t N>
QByteArray bytes(const std::array<BYTE, N> &p)
{
    return QByteArray(reinterpret_cast<const char *>(p.data()), int(p.size()));
}
} // namespace

class TestR9555Commands : public QObject
{
    Q_OBJECT
private slots:
    void builders_data();
    void builders();
    void colourRangesPackByPort();
    void captionBlockLayout();
    void resolutionTable();
};

void TestR9555Commands::builders_data()
{
    QTest::addColumn<QByteArray>("got");
    QTest::addColumn<QByteArray>("want");

    QTest::newRow("layer 3 to the top") << bytes(LayerOrder(3, 1)) << With({{0, 3}, {1, 1}});

    OutputArea_Mosaic_ST area;
    area.B_OnOff = 1;
    area.DW_OP_Hs = 0x123456;
    area.DW_OP_Vs = -1;           // only the low three bytes travel
    area.W_Splice_Hact = 1920;
    area.W_Splice_Vact = 1080;
    area.W_Disp_Hact = 0x0102;
    area.W_Disp_Vact = 0x0304;
    // Positions go little-endian in three bytes: 0x123456 becomes 56 34 12 at bytes 2 to 4, and -1
    // becomes FF FF FF. The sizes follow as two bytes each, 1920 as 80 07 and 1080 as 38 04. The
    // second argument, 7, lands in byte 31.
    QTest::newRow("output area, 3-byte positions")
        << bytes(OutputArea(1, 7, area))
        << With({{0, 1}, {1, 1}, {2, 0x56}, {3, 0x34}, {4, 0x12}, {5, 0xFF}, {6, 0xFF},
                     {7, 0xFF}, {8, 0x80}, {9, 0x07}, {10, 0x38}, {11, 0x04}, {12, 0x02},
                     {13, 0x01}, {14, 0x04}, {15, 0x03}, {31, 7}});

    LayerWindow_ST layer;
    layer.on = 1;
    layer.zoomOn = 1;
    layer.input = 5;
    layer.priority = 0x102;       // low byte only
    layer.zoomWidth = 1920;
    layer.x = 100;
    layer.height = 0x010203;
    // With on and zoomOn both set, byte 1 is 3. Input 5 sits in byte 3, and priority 0x102 keeps
    // only 02 in byte 4. zoomWidth 1920 is 80 07 at bytes 9 and 10, and x 100 is at byte 17.
    // Height 0x010203 is 03 02 01 at bytes 26 to 28.
    QTest::newRow("layer flags, priority low byte, 3-byte window")
        << bytes(Layer(0, 2, layer))
        << With({{0, 0}, {1, 3}, {2, 2}, {3, 5}, {4, 2}, {5, 0}, {6, 0}, {7, 0}, {8, 0},
                     {9, 0x80}, {10, 0x07}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0}, {16, 0},
                     {17, 100}, {18, 0}, {19, 0}, {20, 0}, {21, 0}, {22, 0}, {23, 0}, {24, 0},
                     {25, 0}, {26, 3}, {27, 2}, {28, 1}});

    InputEdid_ST edid;
    edid.Hact = 1920;
    edid.Vact = 1080;
    edid.rate = 6000;
    edid.Hblank = 280;
    edid.Vblank = 45;
    // Rate 6000 is 0x1770, so bytes 20 and 21 are 70 17. Hblank 280 is 0x118, giving 18 01. The
    // input index 2 goes in byte 31.
    QTest::newRow("EDID on input 2")
        << bytes(Edid(6, 2, edid))
        << With({{0, 6}, {16, 0x80}, {17, 0x07}, {18, 0x38}, {19, 0x04}, {20, 0x70},
                     {21, 0x17}, {22, 0x18}, {23, 0x01}, {24, 45}, {25, 0}, {26, 1}, {27, 0},
                     {31, 2}});

    QByteArray function = With({{0, 2}, {1, 1}});
    // Bytes 28 to 31 of a function switch carry kFunctionGuard, so the expected array copies it in
    // rather than spelling it out.
    for (int i = 0; i < 4; ++i)
        function[28 + i] = char(kFunctionGuard[i]);
    QTest::newRow("function switch carries the guard") << bytes(Function(1)) << function;
    QTest::newRow("factory reset") << bytes(FactoryReset()) << With({{0, 0}});
    QTest::newRow("inquiry is all fill") << bytes(Inquiry()) << With({});
}

void TestR9555Commands::builders()
{
    QFETCH(QByteArray, got);
    QFETCH(QByteArray, want);
    // Comparing hex strings makes a failure print both arrays as readable bytes.
    QCOMPARE(got.toHex(' '), want.toHex(' '));
}

void TestR9555Commands::colourRangesPackByPort()
{
    InputSource_ST inputs[R9555::kInputCount];
    inputs[0].head.portCode = 4;   // HDMI-1: even, high nibble of byte 21
    inputs[0].colourRange = 2;
    inputs[1].head.portCode = 5;   // HDMI-2: odd, low nibble of byte 21
    inputs[1].colourRange = 1;
    inputs[2].head.portCode = 11;  // DVI-2: low nibble of byte 24
    inputs[2].colourRange = 2;
    inputs[3].head.portCode = 12;  // no such port: left out
    inputs[3].colourRange = 2;
    inputs[4].head.portCode = -1;
    inputs[5].head.portCode = 0;   // DP-1 range 0
    const Params p = ColourRanges(inputs);
    // Byte 21 holds both HDMI ranges, 2 high and 1 low, giving 0x21. The unknown port 12 and the
    // port -1 add nothing.
    QCOMPARE(int(p[21]), 0x21);
    QCOMPARE(int(p[24]), 0x02);
    QCOMPARE(int(p[19]), 0);
    // Positions no port writes keep the fill 0x55.
    for (int i : {0, 18, 25, 31})
        QCOMPARE(int(p[i]), 0x55);
}

void TestR9555Commands::captionBlockLayout()
{
    QByteArray bitmap(3000, '\0');
    for (int i = 0; i < bitmap.size(); ++i)
        bitmap[i] = char(i & 0xFF);
    CaptionTransfer t;
    t.captionId = 2;
    t.bitmap = reinterpret_cast<const BYTE *>(bitmap.constData());
    t.width = 0x12345;           // only the low 16 bits travel
    t.height = 64;
    t.totalLength = 2500;
    t.outputMask = 0x5;
    // The block takes 452 bytes from offset 2048, which is exactly what remains of totalLength
    // 2500. Byte i of the 3000-byte bitmap is i mod 256, so the copied slice can be matched by
    // position.
    const LongPayload b = CaptionBlock(t, 2048, 452, true);
    const QByteArray block = bytes(b);
    QCOMPARE(int(b[0]), 2);
    QCOMPARE(U16(block, 1), 0x2345);
    QCOMPARE(U16(block, 3), 64);
    QCOMPARE(block.mid(5, 4), QByteArray("\x00\x40\x00\x00", 4));
    QCOMPARE(U16(block, 9), 452);
    QCOMPARE(int(b[11]), 1);
    // outputMask 0x5 comes out as one byte per output: 1 0 1 0.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&b[12]), 4), QByteArray("\x01\x00\x01\x00", 4));
    QCOMPARE(int(b[16]), 0x55);
    QCOMPARE(int(b[113]), 0x55);
    // The data starts at byte 114 and is exactly the 452-byte slice. The byte just past it and the
    // last byte of the payload must still be fill, which shows nothing more was copied.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&b[114]), 452), bitmap.mid(2048, 452));
    QCOMPARE(int(b[114 + 452]), 0x55);
    QCOMPARE(int(b[Wire::kLongPayloadLen - 1]), 0x55);
}

void TestR9555Commands::resolutionTable()
{
    OutputTiming_ST t;
    QVERIFY(R9555Table::FillTiming(6, t));
    QCOMPARE(t.W, WORD(1920));
    QCOMPARE(t.H, WORD(1080));
    QCOMPARE(t.F, WORD(6000));
    QCOMPARE(t.HT, WORD(2200));
    QCOMPARE(t.VBP, WORD(36));
    QCOMPARE(int(t.hPolarity), 1);
    QVERIFY(R9555Table::FillTiming(7, t));
    QCOMPARE(int(t.hPolarity), 0);
    QCOMPARE(int(t.vPolarity), 1);
    const OutputTiming_ST before = t;
    // Indices outside the table, 20 and -1 here, return false and leave t as it was. The check is
    // that W keeps the value from resolution 7.
    QVERIFY(!R9555Table::FillTiming(20, t));
    QVERIFY(!R9555Table::FillTiming(-1, t));
    QCOMPARE(t.W, before.W);
}

// Runs the slots without creating a QApplication, which these byte-level checks do not need.
QTEST_APPLESS_MAIN(TestR9555Commands)
#include "tst_r9555commands.moc"
