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
    auto next = [&v]() { return ++v; };
    for (LayerData_ST &l : st.layers) {
        l.OnOff = BYTE(next());
        l.inputEm = DWORD(next()) | 0x80000000u;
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
    for (BYTE &p : st.presetValid)
        p = BYTE(next() % 2);
    for (WORD &w : st.outputWords)
        w = WORD(0xF000 + next());
    for (InputData_ST &in : st.inputs) {
        in.id = next();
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
        for (int *i : {&c.HS, &c.VS, &c.Width, &c.Height, &c.W, &c.H, &c.speed})
            *i = -next();
        for (BYTE *b : {&c.OnOff, &c.fgR, &c.fgG, &c.fgB, &c.fgAlpha, &c.bgR, &c.bgG, &c.bgB,
                        &c.bgAlpha, &c.direction, &c.spare})
            *b = BYTE(next());
    }
    st.curCaption = next() % 3;
    st.brightness = DWORD(next()) | 0x90000000u;
    for (WORD &w : st.versions)
        w = WORD(next());
    st.syncLock = BYTE(next());
    st.B_FreDoubl = next();
    st.B_GenLockMode = next();
    st.B_GenlockAllStatus = next();
    st.W_GenLockVfreq = next();
    st.set3D = {1, WORD(next()), WORD(next()), 1};
    st.posOffset = BYTE(next());
    return st;
}

quint32 Be32(const QByteArray &b, int at)
{
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(b.constData() + at));
}

} // namespace

class TestLedStream : public QObject
{
    Q_OBJECT
private slots:
    void writtenSize_data();
    void writtenSize();
    void offsets_data();
    void offsets();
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
    QTest::newRow("eight inputs") << "G281" << 902;
    QTest::newRow("nine inputs") << "GX81" << 939;
}

void TestLedStream::writtenSize()
{
    QFETCH(QString, profile);
    QFETCH(int, size);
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
    QCOMPARE(Be32(b, 408), 0x0000BEEFu);  // zero-extended
    QCOMPARE(Be32(b, 444), 0x01020304u);
    QCOMPARE(Be32(b, captions), 0x0A0B0C0Du);
    QCOMPARE(Be32(b, brightness), 0xCAFEF00Du);
    QCOMPARE(Be32(b, b.size() - 4), 6000u);
}

void TestLedStream::layerHeaderOfAFile_data()
{
    QTest::addColumn<QString>("profile");
    QTest::newRow("eight inputs") << "G281";
    QTest::newRow("nine inputs") << "GX81";
}

void TestLedStream::layerHeaderOfAFile()
{
    QFETCH(QString, profile);
    const LedProfile &p = LedProfileNamed(profile);
    // On, input 4, zoom off, Hs with bits above the field's 16.
    QByteArray file = QByteArray::fromHex("01000000040000012345");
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
}

void TestLedStream::roundTripKeepsUnstoredFields()
{
    QFETCH(QString, profile);
    const LedProfile &p = LedProfileNamed(profile);
    const LedState_ST source = Filled(0);
    LedState_ST target = Filled(5000);
    const LedState_ST before = target;
    CaptionTransfer_ST transfer;
    target.captionTransfer = &transfer;

    const QByteArray file = LedStream::Write(p, source);
    QVERIFY(LedStream::Read(p, file, target));

    QCOMPARE(LedStream::Write(p, target), file);
    const int last = p.inputs - 1;
    QCOMPARE(target.inputs[last].EdidVblank, source.inputs[last].EdidVblank);
    QCOMPARE(target.layers[3].pic.ColorTemp, source.layers[3].pic.ColorTemp);
    QCOMPARE(target.captions[2].spare, source.captions[2].spare);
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
}

void TestLedStream::presetFlagReadsAsOne_data()
{
    QTest::addColumn<QString>("profile");
    QTest::newRow("eight inputs") << "G281";
    QTest::newRow("nine inputs") << "GX81";
}

void TestLedStream::presetFlagReadsAsOne()
{
    QFETCH(QString, profile);
    const LedProfile &p = LedProfileNamed(profile);
    QByteArray file = LedStream::Write(p, LedState_ST());
    const int firstPreset = 4 * 97;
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
}

void TestLedStream::refusedFiles()
{
    QFETCH(QString, profile);
    QFETCH(QByteArray, file);
    const LedProfile &p = LedProfileNamed(profile);
    LedState_ST st = Filled(5000);
    const QStringList before = LedStateDump::dumpState(st);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused"));
    QVERIFY(!LedStream::Read(p, file, st));
    QCOMPARE(LedStateDump::dumpState(st), before);
}

QTEST_GUILESS_MAIN(TestLedStream)
#include "tst_ledstream.moc"
