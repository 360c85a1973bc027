// The LED_256 device: its state starts zeroed, the input reset names the five cells for the
// pages, and its project and preset file is the 660-byte record with each input's window and
// picture block.
#include <QtTest>

#include <QtEndian>

#include "led_256_mdata.h"
#include "ledstatedump.h"
#include "ledstream.h"

namespace {

// One MAC for every device this file builds; MakeDevice and the names rows pass it with the
// address, type and id.
const BYTE kMac[6] = {0x00, 0x1c, 0x2a, 0x00, 0x02, 0x56};

// Type 10 at a fixed address; the id defaults to 30, which the names rows show is the LED-G256.
std::unique_ptr<LED_256_MData> MakeDevice(unsigned int id = 30)
{
    return std::make_unique<LED_256_MData>(QStringLiteral("10.0.0.30"), kMac, 10, id);
}

// Every field of the block a value no other field of its width has, the fields no file
// holds included: bytes count up from 1, words from 0x1001, 32-bit fields by 0x10001.
LedState_ST Distinct()
{
    LedState_ST st;
    int bytes = 0;
    int words = 0;
    int longs = 0;
    // Each call counts on from the last, so the first byte is 1 and the second 2, and no two byte
    // fields share a value while the count stays under 256.
    auto b = [&bytes]() { return BYTE(++bytes); };
    // The first word is 0x1001 and the next 0x1002, so no word field is zero and a field read from
    // the wrong place does not match.
    auto w = [&words]() { return WORD(0x1000 + ++words); };
    // The first 32-bit value is 0x10010001 and the second 0x10020002, so both halves of each value
    // differ from the last one's.
    auto l = [&longs]() { return 0x10000000 + 0x10001 * ++longs; };
    // Every layer is filled, although the file holds only layer 0, so a later layer's values
    // turning up in the file would be caught.
    for (LayerData_ST &y : st.layers) {
        y.OnOff = b();
        y.inputEm = DWORD(l());
        y.zoom_OnOff = b();
        // The list mixes stored words with the test-pattern and param words that the file leaves
        // out, and all of them draw from one counter.
        for (WORD *v : {&y.Hs, &y.Vs, &y.Hact, &y.Vact, &y.zoom_Hs, &y.zoom_Vs, &y.zoom_hact,
                        &y.zoom_vact, &y.zoom_hOrg, &y.zoom_vOrg, &y.B_TestPattern_Layer,
                        &y.param.Hpos, &y.param.Hact})
            *v = w();
        y.param.layerId = l();
        y.pic.Brightness = b();
    }
    // k % 3 gives 0, 1, 2, 0 and so on, so a flag of 2 is stored as 1; ExpectedFile's flag does
    // the same.
    for (int k = 0; k < Led::kMaxPresets; ++k)
        st.presetValid[k] = BYTE(k % 3);
    for (WORD &v : st.outputWords)
        v = w();
    // Besides the stored words, window and picture, each input also gets signalInfo, edidInfo,
    // group and crop, which no file holds.
    for (InputData_ST &in : st.inputs) {
        in.id = l();
        in.signal = b();
        in.group = b();
        in.signalInfo = b();
        in.edidInfo = b();
        for (WORD *v : {&in.Hact, &in.Vact, &in.Freq, &in.EdidHact, &in.EdidVact, &in.EdidFreq,
                        &in.EdidHblank, &in.EdidVblank, &in.window.Hpos, &in.window.Vpos,
                        &in.window.Hact, &in.window.Vact, &in.window.Horg, &in.window.Vorg,
                        &in.crop.Hpos})
            *v = w();
        in.window.layerId = l();
        in.window.OnOff = b();
        for (BYTE &v : in.picture)
            v = b();
    }
    for (CaptionData_ST &c : st.captions) {
        for (int *v : {&c.HS, &c.VS, &c.Width, &c.Height, &c.W, &c.H})
            *v = l();
        for (BYTE *v : {&c.OnOff, &c.fgR, &c.fgG, &c.fgB, &c.fgAlpha, &c.bgR, &c.bgG, &c.bgB,
                        &c.bgAlpha, &c.direction})
            *v = b();
        c.speed = l();
        c.spare = b();
    }
    st.brightness = DWORD(l());
    for (WORD &v : st.versions)
        v = w();
    st.syncLock = b();
    st.B_GenLockMode = l();
    return st;
}

// The file as its layout says, from the block's fields: big-endian, 16-bit fields as 32.
struct Expected {
    QByteArray bytes;
    // Keeps only the low byte of v.
    void q8(unsigned int v) { bytes.append(char(quint8(v))); }
    // Any non-zero value becomes 1, as the stored preset flags and input signal bytes are.
    void flag(unsigned int v) { q8(v != 0 ? 1 : 0); }
    // Appends v with its most significant byte first, so 1920 becomes 00 00 07 80.
    void q32(quint32 v)
    {
        uchar be[4];
        qToBigEndian(v, be);
        bytes.append(reinterpret_cast<const char *>(be), 4);
    }
};

// Builds the file by hand in stored order, without LedStream, so the golden test checks the writer
// against a layout that is spelled out field by field.
QByteArray ExpectedFile(const LedState_ST &st)
{
    Expected e;
    // Only layer 0 goes into the file.
    const LayerData_ST &y = st.layers[0];
    e.q8(y.OnOff);
    e.q32(y.inputEm);
    e.q8(y.zoom_OnOff);
    for (WORD v : {y.Hs, y.Vs, y.Hact, y.Vact, y.zoom_Hs, y.zoom_Vs, y.zoom_hact, y.zoom_vact,
                   y.zoom_hOrg, y.zoom_vOrg})
        e.q32(v);
    for (int k = 0; k < 10; ++k)
        e.flag(st.presetValid[k]);
    for (WORD v : st.outputWords)
        e.q32(v);
    // Each input takes 86 bytes: 5 for id and signal flag, 32 for eight words, 5 for window
    // layerId and OnOff, 24 for six window words and 20 for the picture.
    for (int i = 0; i < 5; ++i) {
        const InputData_ST &in = st.inputs[i];
        e.q32(quint32(in.id));
        e.flag(in.signal);
        for (WORD v : {in.Hact, in.Vact, in.Freq, in.EdidHact, in.EdidVact, in.EdidFreq,
                       in.EdidHblank, in.EdidVblank})
            e.q32(v);
        e.q32(quint32(in.window.layerId));
        e.q8(in.window.OnOff);
        for (WORD v : {in.window.Hpos, in.window.Vpos, in.window.Hact, in.window.Vact,
                       in.window.Horg, in.window.Vorg})
            e.q32(v);
        // Picture bytes are written one byte each and are not widened.
        for (BYTE v : in.picture)
            e.q8(v);
    }
    // Each caption takes 39 bytes: six 32-bit fields, ten bytes, speed and spare.
    for (int c = 0; c < 3; ++c) {
        const CaptionData_ST &k = st.captions[c];
        for (int v : {k.HS, k.VS, k.Width, k.Height, k.W, k.H})
            e.q32(quint32(v));
        for (BYTE v : {k.OnOff, k.fgR, k.fgG, k.fgB, k.fgAlpha, k.bgR, k.bgG, k.bgB, k.bgAlpha,
                       k.direction})
            e.q8(v);
        e.q32(quint32(k.speed));
        e.q8(k.spare);
    }
    e.q32(st.brightness);
    for (int k = 0; k < 4; ++k)
        e.q32(st.versions[k]);
    e.q8(st.syncLock);
    return e.bytes;
}

// Reads a big-endian 32-bit value at a byte offset; at + 4 must lie within the array.
quint32 Be32At(const QByteArray &b, int at)
{
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(b.constData() + at));
}

// Overwrites four bytes in place, big-endian, in an array that is already long enough.
void PutBe32(QByteArray &b, int at, quint32 v)
{
    qToBigEndian(v, reinterpret_cast<uchar *>(b.data() + at));
}

// The layout that Write and Read both follow in these tests.
const LedProfile &Profile()
{
    return Led::Led256Profile();
}

} // namespace

class TestLed256Device : public QObject
{
    Q_OBJECT
private slots:
    // A new device knows nothing yet: no input is named, no timing, window or picture kept.
    void stateStartsZeroed()
    {
        auto dev = MakeDevice();
        const QStringList dump = LedStateDump::dumpState(dev->state());
        // Every dump line except record ids and indexes must read zero; a failing line is printed
        // with the failure.
        for (const QString &line : dump) {
            if (line.contains(QLatin1String(".id=")) || line.contains(QLatin1String(".index=")))
                continue;  // records are found by their index
            QVERIFY2(line.endsWith(QLatin1String("=0")), qPrintable(line));
        }
        // No input has a name until the reset runs.
        for (int i = 0; i < 5; ++i)
            QVERIFY(dev->analyzer()->GetInputName(i).isEmpty());
    }

    // The reset names input i as kind i and tells the pages each of the five cells, without a
    // signal; only DVI-1 and HDMI-1 have icons. Timing goes, the EDID Vblank, window and picture
    // stay.
    void resetTellsTheFiveCells()
    {
        auto dev = MakeDevice();
        LedState_ST &st = dev->state();
        // Non-zero values are set before the reset so the checks can show which fields it clears
        // and which it keeps.
        for (int i = 0; i < 5; ++i) {
            st.inputs[i].signal = 1;
            st.inputs[i].Hact = 1920;
            st.inputs[i].EdidHact = 3840;
            st.inputs[i].EdidVblank = WORD(40 + i);
            st.inputs[i].window.Hact = WORD(100 + i);
            st.inputs[i].picture[10] = BYTE(50 + i);
        }
        QStringList cells;
        // Records each view update from the analyzer; after the connection only the reset emits,
        // so each recorded line is one cell.
        connect(dev->analyzer(), &Analyze_LED_Mdata::SigFreshViewData, this,
                [&cells](unsigned int t, unsigned int s, void *d, QString) {
                    const auto *c = static_cast<const InputSrcInfo_ST *>(d);
                    cells << QStringLiteral("%1,%2 #%3 sig %4 %5x%6@%7 %8|%9|%10")
                                 .arg(t).arg(s).arg(c->inputIndex).arg(c->signal).arg(c->Hact)
                                 .arg(c->Vact).arg(c->Freq).arg(c->name, c->icon, c->selectedIcon);
                });
        dev->ClearInputTiming();
        QCOMPARE(cells, (QStringList{
            "3,3 #0 sig 0 0x0@0 DVI-1|:/res/Image/DVI.png|:/res/Image/DVI_Select.png",
            "3,3 #1 sig 0 0x0@0 HDMI-1|:/res/Image/HDMI.png|:/res/Image/HDMI_Select.png",
            "3,3 #2 sig 0 0x0@0 VGA||", "3,3 #3 sig 0 0x0@0 CVBS||", "3,3 #4 sig 0 0x0@0 USB||"}));
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(dev->analyzer()->InputKind(i), i);
            QCOMPARE(st.inputs[i].EdidHact, WORD(0));
            QCOMPARE(st.inputs[i].EdidVblank, WORD(40 + i));
            QCOMPARE(st.inputs[i].window.Hact, WORD(100 + i));
            QCOMPARE(st.inputs[i].picture[10], BYTE(50 + i));
        }
        // Layer 0's input is still 0 from the zeroed block, and after the reset input 0 reads
        // DVI-1.
        QCOMPARE(dev->analyzer()->GetInputName(st.layers[0].inputEm), QStringLiteral("DVI-1"));
    }

    void names_data()
    {
        QTest::addColumn<unsigned int>("type");
        QTest::addColumn<unsigned int>("id");
        QTest::addColumn<QString>("name");
        // Type 10 with ids 30 and 31 gives two names; type 2 gives none, even with id 30.
        QTest::newRow("30") << 10u << 30u << "LED-G256";
        QTest::newRow("31") << 10u << 31u << "LED-G257";
        QTest::newRow("another type") << 2u << 30u << "";
    }

    void names()
    {
        QFETCH(unsigned int, type);
        QFETCH(unsigned int, id);
        QFETCH(QString, name);
        LED_256_MData dev(QStringLiteral("10.0.0.30"), kMac, type, id);
        QCOMPARE(dev.GetName(), name);
    }

    // Every stored field at its place: the layer's ten words alone, each input with its window
    // and its twenty picture bytes after the EDID words.
    void goldenFile()
    {
        // Every field holds a distinct value, so a field at a wrong offset cannot match by chance.
        const LedState_ST st = Distinct();
        const QByteArray file = LedStream::Write(Profile(), st);
        // 660 = 46 layer bytes + 10 flags + 36 output bytes + 5 x 86 + 3 x 39 + 4 + 16 + 1.
        QCOMPARE(file.size(), 660);
        // Comparing hex makes a failure print both files byte for byte.
        QCOMPARE(file.toHex(), ExpectedFile(st).toHex());
        // Landmarks of the layout: input 0, its window and picture, the captions, the tail.
        QCOMPARE(Be32At(file, 92), quint32(st.inputs[0].id));
        // 129 = 92 + 37: the id and signal flag, then the eight words.
        QCOMPARE(Be32At(file, 129), quint32(st.inputs[0].window.layerId));
        QCOMPARE(quint8(file.at(158)), st.inputs[0].picture[0]);
        QCOMPARE(quint8(file.at(177)), st.inputs[0].picture[19]);
        QCOMPARE(Be32At(file, 178), quint32(st.inputs[1].id));
        // 522 = 92 + 5 x 86 is where the captions begin, and 639 = 522 + 3 x 39.
        QCOMPARE(Be32At(file, 522), quint32(st.captions[0].HS));
        QCOMPARE(Be32At(file, 639), st.brightness);
        QCOMPARE(quint8(file.at(659)), st.syncLock);
    }

    // Read back, the stored fields are those written; the fields no file holds (signal and
    // EDID info, group, crop, the layer's mosaic and picture) keep what the block had.
    void roundTripKeepsUnstoredFields()
    {
        const LedState_ST written = Distinct();
        const QByteArray file = LedStream::Write(Profile(), written);
        auto dev = MakeDevice();
        LedState_ST &st = dev->state();
        // Distinct never gives these values, so Read overwriting any of these fields would show.
        for (InputData_ST &in : st.inputs) {
            in.signalInfo = 0xA5;
            in.edidInfo = 0x5A;
            in.group = 7;
            in.crop.Hpos = 77;
        }
        st.layers[0].pic.Brightness = 33;
        st.layers[0].B_TestPattern_Layer = 44;
        st.layers[1].Hs = 55;
        // Read fills the live block in place.
        QVERIFY(LedStream::Read(Profile(), file, st));
        // Writing again must give the same bytes, so each stored field reads back as it was
        // written.
        QCOMPARE(LedStream::Write(Profile(), st).toHex(), file.toHex());
        for (const InputData_ST &in : st.inputs) {
            QCOMPARE(in.signalInfo, BYTE(0xA5));
            QCOMPARE(in.edidInfo, BYTE(0x5A));
            QCOMPARE(in.group, BYTE(7));
            QCOMPARE(in.crop.Hpos, WORD(77));
        }
        QCOMPARE(st.layers[0].pic.Brightness, BYTE(33));
        QCOMPARE(st.layers[0].B_TestPattern_Layer, WORD(44));
        QCOMPARE(st.layers[1].Hs, WORD(55));
    }

    // A 16-bit field stored as 32 bits reads back as its low 16 bits.
    void wideWordsKeepLowBits_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<quint32>("stored");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("read");
        // Offset 6 comes after OnOff, the four bytes of inputEm and zoom_OnOff: layer 0's Hs.
        QTest::newRow("layer Hs, 65535") << 6 << 65535u << "Hs" << 65535;
        // 65536 is 0x10000, whose low 16 bits are zero.
        QTest::newRow("layer Hs, 65536") << 6 << 65536u << "Hs" << 0;
        QTest::newRow("output word 0, 0x12345") << 56 << 0x12345u << "output0" << 0x2345;
        // 109 = 92 + 5 + 3 x 4, the fourth word of input 0; 0xFFFF0780 keeps 0x0780, which is
        // 1920.
        QTest::newRow("input 0 EDID Hact, 0xFFFF0780") << 109 << 0xFFFF0780u << "edidHact" << 0x0780;
        // 134 = 92 + 37 + 5, the first window word of input 0.
        QTest::newRow("input 0 window Hpos, 0x10001") << 134 << 0x10001u << "windowHpos" << 1;
        // 92 + 4 x 86 + 37 + 25 = 498, the sixth window word of input 4, which the test reads from
        // Vorg.
        QTest::newRow("input 4 window VRange, 0x7FFF0438") << 92 + 4 * 86 + 37 + 25 << 0x7FFF0438u
                                                          << "input4VRange" << 0x438;
    }

    void wideWordsKeepLowBits()
    {
        QFETCH(int, offset);
        QFETCH(quint32, stored);
        QFETCH(QString, field);
        QFETCH(int, read);
        // A zeroed block gives a well-formed 660-byte file to patch.
        QByteArray file = LedStream::Write(Profile(), LedState_ST());
        PutBe32(file, offset, stored);
        LedState_ST st;
        QVERIFY(LedStream::Read(Profile(), file, st));
        // The row's field name picks the member to read; any name not listed falls through to
        // input 4's window Vorg.
        const int value = field == QLatin1String("Hs") ? st.layers[0].Hs
                        : field == QLatin1String("output0") ? st.outputWords[0]
                        : field == QLatin1String("edidHact") ? st.inputs[0].EdidHact
                        : field == QLatin1String("windowHpos") ? st.inputs[0].window.Hpos
                                                                : st.inputs[4].window.Vorg;
        QCOMPARE(value, read);
    }

    // Only a whole record is taken; anything else leaves the block as it was.
    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        // Built from distinct values, so taking part of a file would change the block.
        const QByteArray whole = LedStream::Write(Profile(), Distinct());
        QTest::newRow("659 bytes") << whole.left(659);
        QTest::newRow("661 bytes") << whole + QByteArray(1, '\0');
        QTest::newRow("empty") << QByteArray();
        // A file made with another model's profile is refused by this profile's Read.
        QTest::newRow("an LED_152s file") << LedStream::Write(Led::Led152sProfile(), Distinct());
    }

    void refusedFiles()
    {
        QFETCH(QByteArray, file);
        auto dev = MakeDevice();
        // Non-zero values, so a read that zeroed the block would change the dump.
        dev->state().inputs[2].window.Hpos = 123;
        dev->state().brightness = 9;
        const QStringList before = LedStateDump::dumpState(dev->state());
        // Read reports false, and the dump afterwards must equal the one taken before.
        QVERIFY(!LedStream::Read(Profile(), file, dev->state()));
        QCOMPARE(LedStateDump::dumpState(dev->state()), before);
    }
};

QTEST_MAIN(TestLed256Device)
#include "tst_led256device.moc"
