#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

#include "bytes.h"
#include "eventually.h"
#include "ledmodel.h"

// The fake processor's LED families on their own, without sockets: what each row reports on
// the inquiry, in its own encodings, and how the commands the console sends change that
// report.

using fakemodel::Reply;
using fakemodel::led::Device;
using fakemodel::led::Family;

namespace {

constexpr quint16 kInquire = 0x8082;

// The fake's LED families by the fake processor's model names.
const struct {
    const char *name;
    const Family &(*family)();
} kFamilies[] = {
    {"led281", fakemodel::led::led281},
    {"led281-nine", fakemodel::led::led281Nine},
    {"led152s", fakemodel::led::led152s},
    {"ledg481", fakemodel::led::ledG481},
    {"led285", fakemodel::led::led285},
    {"led335plusb", fakemodel::led::led335plusB},
    {"led256", fakemodel::led::led256},
};

// A name no row has stops the program: a row of a family left out here would otherwise run
// against some other family's fake and could pass.
const Family &familyNamed(const QString &name)
{
    for (const auto &row : kFamilies) {
        if (name == QLatin1String(row.name))
            return row.family();
    }
    qFatal("tst_ledfakemodel: no fake LED family is named \"%s\"", qPrintable(name));
}

// Where a child run of this program finds the family name `probeFamily` looks up.
constexpr char kProbeVariable[] = "KAV_PROBE_FAMILY";

QVector<quint16> commands(const QVector<Reply> &replies)
{
    QVector<quint16> out;
    for (const Reply &r : replies)
        out << r.command;
    return out;
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A reply of the inquiry answer, picked by its command and some of its bytes.
struct Expect {
    quint16 command = 0;
    QVector<QPair<int, int>> keys;   // (byte, value)
    QByteArray params;               // the reply's parameter bytes, as the processor gives them
};

// A command the console sends.
struct Sent {
    quint16 command = 0;
    QByteArray params;               // the rest of the 32 bytes is 0x55
};

QVector<Reply> inquire(Device &d)
{
    return d.repliesTo(kInquire, TestBytes::Filled());
}

QByteArray find(const QVector<Reply> &replies, const Expect &e)
{
    for (const Reply &r : replies) {
        if (r.command != e.command)
            continue;
        bool all = true;
        for (const auto &k : e.keys)
            all = all && k.first < r.params.size() && quint8(r.params[k.first]) == k.second;
        if (all)
            return r.params;
    }
    return QByteArray("(none)");
}

} // namespace

Q_DECLARE_METATYPE(QVector<Expect>)
Q_DECLARE_METATYPE(QVector<Sent>)

class TestLedFakeModel : public QObject
{
    Q_OBJECT
private slots:
    void unknownFamilyNameStopsTheProgram_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("stops");
        QTest::newRow("a family of the table") << "led285" << false;
        QTest::newRow("a name no row has") << "led999" << true;
    }

    // A table row naming a family the lookup does not know stops the test program, as it
    // would stop in this program's own tables: checked on a child run of this program.
    void unknownFamilyNameStopsTheProgram()
    {
        QFETCH(QString, family);
        QFETCH(bool, stops);
        // A core file, where the system writes one, lands in a throw-away folder.
        QTemporaryDir workFolder;
        QVERIFY(workFolder.isValid());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kProbeVariable), family);
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(workFolder.path());
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("probeFamily")});
        QVERIFY(child.waitForFinished(kavtest::kEventuallyMs));
        const QByteArray output = child.readAll();
        const bool stopped = child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0;
        QVERIFY2(stopped == stops, output.constData());
        const QByteArray told = "no fake LED family is named \"" + family.toLatin1() + '"';
        QCOMPARE(output.contains(told), stops);
    }

    // The child run's half of unknownFamilyNameStopsTheProgram.
    void probeFamily()
    {
        const QByteArray name = qgetenv(kProbeVariable);
        if (name.isEmpty())
            QSKIP("run by unknownFamilyNameStopsTheProgram in a child of its own");
        familyNamed(QString::fromLatin1(name));
    }

    void inquiryAnswer_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("layers");
        QTest::addColumn<int>("inputs");
        QTest::addColumn<bool>("crop");
        QTest::addColumn<QVector<quint16>>("tail");   // after the sync lock
        QTest::newRow("led281") << "led281" << 4 << 8 << true << QVector<quint16>{0x111, 0x29D};
        QTest::newRow("led281-nine") << "led281-nine" << 4 << 9 << true
                                     << QVector<quint16>{0x111, 0x29D};
        QTest::newRow("led152s") << "led152s" << 4 << 6 << false << QVector<quint16>{};
        QTest::newRow("ledg481") << "ledg481" << 4 << 9 << false << QVector<quint16>{0x111};
        QTest::newRow("led285") << "led285" << 6 << 5 << false << QVector<quint16>{};
        QTest::newRow("led335plusb") << "led335plusb" << 4 << 6 << false << QVector<quint16>{};
    }
    void inquiryAnswer()
    {
        QFETCH(QString, family);
        QFETCH(int, layers);
        QFETCH(int, inputs);
        QFETCH(bool, crop);
        QFETCH(QVector<quint16>, tail);
        Device d(familyNamed(family));
        QVector<quint16> expected;
        for (int l = 0; l < layers; ++l)
            expected << 0x661 << 0x661 << 0x637;
        expected << 0x631;
        for (int i = 0; i < inputs; ++i) {
            expected << 0x613 << 0x619;
            if (crop)
                expected << 0x632;
        }
        expected << 0x604 << 0x21 << 0x21 << 0x21 << 0x108 << 0x109 << 0x636;
        expected += tail;
        expected << 0x0600;
        QCOMPARE(commands(inquire(d)), expected);
    }

    // The one-layer family reports input by input, the layer's input last (each input report
    // moves the layer), and nothing per layer.
    void inquiryByInput_data()
    {
        QTest::addColumn<QByteArray>("layerInput");   // 0x100 sent first; empty: none
        QTest::addColumn<QVector<int>>("inputs");
        QTest::newRow("as made") << QByteArray() << QVector<int>{0, 2, 3, 4, 1};
        QTest::newRow("layer moved to input 3") << hex("00 03") << QVector<int>{0, 1, 2, 4, 3};
        QTest::newRow("layer 1 does not exist") << hex("01 03") << QVector<int>{0, 2, 3, 4, 1};
    }
    void inquiryByInput()
    {
        QFETCH(QByteArray, layerInput);
        QFETCH(QVector<int>, inputs);
        Device d(familyNamed(QStringLiteral("led256")));
        if (!layerInput.isEmpty())
            QVERIFY(d.repliesTo(0x100, TestBytes::HeadOf(layerInput)).isEmpty());
        const QVector<Reply> r = inquire(d);
        QVector<quint16> expected;
        QVector<int> named;
        for (int i = 0; i < 5; ++i)
            expected << 0x613 << 0x619 << 0x661;
        expected << 0x631 << 0x604 << 0x21 << 0x21 << 0x21 << 0x108 << 0x109 << 0x636 << 0x0600;
        QCOMPARE(commands(r), expected);
        for (int k = 0; k < 15; ++k) {
            QCOMPARE(int(quint8(r[k].params[0])), inputs[k / 3]);
            QCOMPARE(int(quint8(r[k].params[0])), int(quint8(r[k - k % 3].params[0])));
        }
    }

    // The default configuration in each family's bytes.
    void encodings_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QVector<Expect>>("expect");
        // Layer 3: off, input 3, at 960, 540, 960 x 540, zoom (10, 20, 800 x 450) of
        // 1920 x 1080, test pattern 2 where the family reports one.
        const QByteArray zoom = hex("00 0A00 1400 2003 C201 8007 3804");
        // Input 4: signal, 1920 x 1080 at 60 Hz, then its kind (DP-1) or group.
        const QByteArray signal4 = hex("04 01 8007 3804 7017");
        // Layer 0's mosaic: on, Hpos 0, Vpos 0, Hact 1920, Vact 1080, Horg 3840, Vorg 2160.
        const Expect positionFirst{0x637, {{0, 0}}, hex("00 01 0000 0000 8007 3804 000F 7008")};
        const Expect sizeFirst{0x637, {{0, 0}}, hex("00 01 8007 3804 0000 0000 000F 7008")};
        const Expect genlock{0x111, {}, hex("02 01 01 6A17")};
        auto presets = [](int n) {
            QByteArray b(n, '\0');
            b[0] = b[3] = b[n - 1] = 1;
            return b;
        };
        for (const char *f : {"led281", "led281-nine"}) {
            QTest::newRow(f) << f << QVector<Expect>{
                {0x661, {{0, 3}, {1, 0}}, hex("03 00 00 03 C023 1C22 C003 1C02") + zoom + hex("02")},
                positionFirst,
                {0x613, {{0, 4}}, signal4 + (QByteArray(f) == "led281" ? hex("07") : hex("08"))},
                {0x109, {}, hex("0101 0302 0503 0704 EEEE 0905 0B06")},
                {0x604, {}, presets(20)},
                genlock,
                {0x29D, {}, hex("00 01 0300 01")},
                {0x632, {{1, 1}}, hex("01 01 01 0100 0400 0005 D002 8007 3804")}};
        }
        QTest::newRow("led152s") << "led152s" << QVector<Expect>{
            {0x661, {{0, 3}, {1, 0}}, hex("03 00 00 03 C003 1C02 C003 1C02") + zoom},
            sizeFirst,
            {0x613, {{0, 4}}, signal4 + hex("01")},
            {0x613, {{0, 3}}, hex("03 01 8007 3804 7017 FF")},
            {0x109, {}, hex("0101 0302 0503 0704")},
            {0x604, {}, presets(10)}};
        QTest::newRow("ledg481") << "ledg481" << QVector<Expect>{
            {0x661, {{0, 3}, {1, 0}}, hex("03 00 00 03 C003 1C02 C003 1C02") + zoom},
            sizeFirst,
            {0x613, {{0, 4}}, signal4 + hex("07")},
            {0x613, {{0, 8}}, hex("08 00 0000 0000 0000 0C")},
            {0x109, {}, hex("0101 0302 0503 0704")},
            {0x604, {}, presets(20)},
            genlock};
        // Six layers on a 3840 x 2160 output at 30 Hz; input 2 as wide, no groups; the test
        // pattern in the layer report and six version words.
        QTest::newRow("led285") << "led285" << QVector<Expect>{
            {0x661, {{0, 3}, {1, 0}}, hex("03 00 00 03 C003 1C02 C003 1C02") + zoom + hex("02")},
            {0x661, {{0, 5}, {1, 0}}, hex("05 00 00 00 C003 3804 C003 1C02") + zoom + hex("00")},
            {0x637, {{0, 5}}, hex("05 00 8007 3804 0000 0000 000F 7008")},
            sizeFirst,
            {0x631, {}, hex("000F 7008 B80B 3011 5800 2801 CA08 0A00 4800")},
            {0x613, {{0, 2}}, hex("02 01 000F 7008 B80B FF")},
            {0x613, {{0, 4}}, signal4 + hex("FF")},
            {0x109, {}, hex("0101 0302 0503 0704 EEEE 0905 0B06")},
            {0x604, {}, presets(10)}};
        // The LED_285 answers on four layers and six inputs; seven version words in a row.
        QTest::newRow("led335plusb") << "led335plusb" << QVector<Expect>{
            {0x661, {{0, 3}, {1, 0}}, hex("03 00 00 03 C003 1C02 C003 1C02") + zoom + hex("02")},
            {0x661, {{0, 4}}, "(none)"},
            {0x637, {{0, 3}}, hex("03 00 8007 3804 0000 0000 000F 7008")},
            {0x631, {}, hex("000F 7008 B80B 3011 5800 2801 CA08 0A00 4800")},
            {0x613, {{0, 2}}, hex("02 01 000F 7008 B80B FF")},
            {0x613, {{0, 5}}, hex("05 00 0000 0000 0000 FF")},
            {0x619, {{0, 5}}, hex("05 8007 3804 7017 1801 2D00")},
            {0x109, {}, hex("0101 0302 0503 0704 0905 0B06 0D07")},
            {0x604, {}, presets(10)}};
        // Input 1 (the layer's): signal, its signal-info byte 2; input 0's EDID with the
        // EDID-info byte 1 at byte 31; input 2's window (off) and picture.
        QTest::newRow("led256") << "led256" << QVector<Expect>{
            {0x613, {{0, 1}}, hex("01 01 8007 3804 7017 02")},
            {0x613, {{0, 2}}, hex("02 00 0000 0000 0000 03")},
            {0x619, {{0, 0}}, hex("00 8007 3804 7017 1801 2D00") + QByteArray(20, '\0') + hex("01")},
            {0x619, {{0, 2}}, hex("02 8007 3804 7017 1801 2D00") + QByteArray(20, '\0') + hex("00")},
            {0x661, {{0, 2}}, hex("02 00 00 1000 0800 8007 3804 8007 3804") + QByteArray(5, '\0')
                                  + hex("32 2A 34 0C 3E 02")},
            {0x631, {}, hex("8007 3804 7017 9808 2C00 9400 6504 0500 2400")},
            {0x109, {}, hex("0101 0302 0503 0704")},
            {0x604, {}, presets(10)}};
    }
    void encodings()
    {
        QFETCH(QString, family);
        QFETCH(QVector<Expect>, expect);
        Device d(familyNamed(family));
        const QVector<Reply> r = inquire(d);
        for (const Expect &e : expect)
            QCOMPARE(find(r, e).toHex(' '), e.params.toHex(' '));
    }

    // A command changes the configuration as the family reads it, and the next inquiry
    // reports the change in the family's bytes.
    void commandsApplied_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QVector<Sent>>("sent");
        QTest::addColumn<QVector<Expect>>("expect");
        const QByteArray offsetWindow = hex("01 01 6420 3220 8007 3804");
        const QByteArray plainWindow = hex("01 01 6400 3200 8007 3804");
        QTest::newRow("led281: a window with the offset")
            << "led281" << QVector<Sent>{{0x101, offsetWindow}}
            << QVector<Expect>{{0x661, {{0, 1}, {1, 0}}, hex("01 00 01 01 6420 3220 8007 3804")
                                                             + hex("01 0A00 1400 2003 C201 8007 3804 00")}};
        for (const char *f : {"led152s", "ledg481"}) {
            QTest::addRow("%s: a window as it is", f)
                << f << QVector<Sent>{{0x101, plainWindow}}
                << QVector<Expect>{{0x661, {{0, 1}, {1, 0}}, hex("01 00 01 01 6400 3200 8007 3804")
                                                                 + hex("01 0A00 1400 2003 C201 8007 3804")}};
        }
        // Hpos 10, Vpos 20, Hact 300, Vact 400, Horg 500, Vorg 600 in each family's order.
        const QByteArray positionFirst = hex("02 01 0A00 1400 2C01 9001 F401 5802");
        const QByteArray sizeFirst = hex("02 01 2C01 9001 0A00 1400 F401 5802");
        QTest::newRow("led281: the mosaic position first")
            << "led281" << QVector<Sent>{{0x10B, positionFirst}}
            << QVector<Expect>{{0x637, {{0, 2}}, positionFirst}};
        QTest::newRow("led152s: the mosaic size first")
            << "led152s" << QVector<Sent>{{0x10B, sizeFirst}}
            << QVector<Expect>{{0x637, {{0, 2}}, sizeFirst}};
        QTest::newRow("led281: nine output words")
            << "led281" << QVector<Sent>{{0x10C, hex("000F 7008 7017 0100 0200 0300 0400 0500 0600")}}
            << QVector<Expect>{{0x631, {}, hex("000F 7008 7017 0100 0200 0300 0400 0500 0600")}};
        QTest::newRow("led152s: the output size")
            << "led152s" << QVector<Sent>{{0x10C, hex("000F 7008 7017 01")}}
            << QVector<Expect>{{0x631, {}, hex("000F 7008 7017 9808 2C00 9400 6504 0500 2400")}};
        QTest::newRow("ledg481: no output command")
            << "ledg481" << QVector<Sent>{{0x10C, hex("000F 7008 7017 01")}}
            << QVector<Expect>{{0x631, {}, hex("8007 3804 7017 9808 2C00 9400 6504 0500 2400")}};
        // Layer 2 goes to input 5, then layer 0 to input 4.
        const QVector<Sent> inputs{{0x100, hex("02 05")}, {0x100, hex("00 04")}};
        QTest::newRow("led152s: a group moves together") << "led152s" << inputs
            << QVector<Expect>{{0x661, {{0, 0}, {1, 0}}, hex("00 00 01 04")},
                               {0x661, {{0, 2}, {1, 0}}, hex("02 00 00 04")}};
        QTest::newRow("led281: no groups") << "led281" << inputs
            << QVector<Expect>{{0x661, {{0, 0}, {1, 0}}, hex("00 00 01 04")},
                               {0x661, {{0, 2}, {1, 0}}, hex("02 00 00 05")}};
        QTest::newRow("ledg481: genlock") << "ledg481" << QVector<Sent>{{0x110, hex("01 02")}}
            << QVector<Expect>{{0x111, {}, hex("01 02 01 6A17")}};
        QTest::newRow("led285: layer 5 takes a window")
            << "led285" << QVector<Sent>{{0x101, hex("05 01 6400 3200 8007 3804")}}
            << QVector<Expect>{{0x661, {{0, 5}, {1, 0}}, hex("05 00 01 00 6400 3200 8007 3804")
                                                             + hex("00 0A00 1400 2003 C201 8007 3804 00")}};
        QTest::newRow("led285: the output size")
            << "led285" << QVector<Sent>{{0x10C, hex("8007 3804 7017 01")}}
            << QVector<Expect>{{0x631, {}, hex("8007 3804 7017 3011 5800 2801 CA08 0A00 4800")}};
        QTest::newRow("led335plusb: layer 3 takes a window, layer 4 none")
            << "led335plusb" << QVector<Sent>{{0x101, hex("03 01 6400 3200 8007 3804")},
                                              {0x101, hex("04 01 6400 3200 8007 3804")}}
            << QVector<Expect>{{0x661, {{0, 3}, {1, 0}}, hex("03 00 01 03 6400 3200 8007 3804")
                                                             + hex("00 0A00 1400 2003 C201 8007 3804 02")},
                               {0x661, {{0, 4}}, "(none)"}};
        QTest::newRow("led335plusb: input 5 takes an EDID")
            << "led335plusb" << QVector<Sent>{{0x106, hex("05 02 0005 D002 7017 1801 2D00")}}
            << QVector<Expect>{{0x619, {{0, 5}}, hex("05 0005 D002 7017 1801 2D00")}};
        QTest::newRow("led256: an input's picture")
            << "led256" << QVector<Sent>{{0x104, hex("02 55 55 28 0A 4B 55 55 55 55 3C")}}
            << QVector<Expect>{{0x661, {{0, 2}}, hex("02 00 00 1000 0800 8007 3804 8007 3804")
                                                     + QByteArray(5, '\0') + hex("32 28 3C 0A 4B 02")}};
        QTest::newRow("led256: an input's window")
            << "led256" << QVector<Sent>{{0x101, hex("01 01 0000 0000 0005 D002 8007 3804")}}
            << QVector<Expect>{{0x661, {{0, 1}}, hex("01 00 01 0000 0000 0005 D002 8007 3804")}};
        QTest::newRow("led256: an input's EDID")
            << "led256" << QVector<Sent>{{0x106, hex("03 02 0005 D002 7017 1801 2D00")}}
            << QVector<Expect>{{0x619, {{0, 3}}, hex("03 0005 D002 7017 1801 2D00")}};
        QTest::newRow("led281: crop of the input of kind 4")
            << "led281" << QVector<Sent>{{0x10D, hex("04 55 01 0A00 1400 0005 D002 8007 3804")}}
            << QVector<Expect>{{0x632, {{1, 2}}, hex("04 02 01 0A00 1400 0005 D002 8007 3804")}};
    }
    void commandsApplied()
    {
        QFETCH(QString, family);
        QFETCH(QVector<Sent>, sent);
        QFETCH(QVector<Expect>, expect);
        Device d(familyNamed(family));
        for (const Sent &s : sent) {
            QByteArray params = TestBytes::HeadOf(s.params);
            QVERIFY(d.repliesTo(s.command, params).isEmpty());
        }
        const QVector<Reply> r = inquire(d);
        for (const Expect &e : expect)
            QCOMPARE(find(r, e).left(e.params.size()).toHex(' '), e.params.toHex(' '));
    }

    // The preset command changes the slots' flags its answer reports.
    void presetSlots_data()
    {
        QTest::addColumn<QVector<QByteArray>>("commands");  // 0x105 {operation, slot} each
        QTest::addColumn<QByteArray>("flags");              // of slots 0 to 4 afterwards
        // A new led281 has presets 1, 4 and 20 (slots 0, 3, 19).
        QTest::newRow("save") << QVector<QByteArray>{hex("00 01")} << hex("01 01 00 01 00");
        QTest::newRow("load changes nothing") << QVector<QByteArray>{hex("01 02")} << hex("01 00 00 01 00");
        QTest::newRow("clear") << QVector<QByteArray>{hex("02 03")} << hex("01 00 00 00 00");
        QTest::newRow("clear all, then save") << QVector<QByteArray>{hex("03 00"), hex("00 04")}
                                               << hex("00 00 00 00 01");
        QTest::newRow("slot past the count") << QVector<QByteArray>{hex("00 14"), hex("02 ff")}
                                              << hex("01 00 00 01 00");
    }
    void presetSlots()
    {
        QFETCH(QVector<QByteArray>, commands);
        QFETCH(QByteArray, flags);
        Device d(familyNamed(QStringLiteral("led281")));
        QVector<Reply> answer;
        for (const QByteArray &c : commands)
            answer = d.repliesTo(0x105, TestBytes::HeadOf(c));
        QCOMPARE(answer.size(), 1);
        QCOMPARE(answer[0].params.left(5).toHex(' '), flags.toHex(' '));
        QCOMPARE(find(inquire(d), {0x604, {}, {}}).left(5).toHex(' '), flags.toHex(' '));
    }

    // What the processor answers at once: the preset flags after a preset command, a
    // caption chunk's acknowledgement, and the ping it was told to send.
    void answers_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("presets");
        QTest::newRow("led281") << "led281" << 20;
        QTest::newRow("led152s") << "led152s" << 10;
        QTest::newRow("ledg481") << "ledg481" << 20;
        QTest::newRow("led285") << "led285" << 10;
        QTest::newRow("led335plusb") << "led335plusb" << 10;
        QTest::newRow("led256") << "led256" << 10;
    }
    void answers()
    {
        QFETCH(QString, family);
        QFETCH(int, presets);
        Device d(familyNamed(family));
        const QVector<Reply> flags = d.repliesTo(0x105, TestBytes::Head({0, 3}));
        QCOMPARE(commands(flags), QVector<quint16>{0x604});
        QCOMPARE(flags[0].params.size(), presets);

        QByteArray chunk = TestBytes::Filled(TestBytes::kLongPayload);
        chunk.replace(0, 7, hex("02 03 02 01 01 1003"));
        const QVector<Reply> ack = d.repliesToLong(0x1E, chunk);
        QCOMPARE(commands(ack), QVector<quint16>{0x1F});
        QCOMPARE(ack[0].params, hex("02 02 01"));
        QCOMPARE(d.chunks().last(), (std::array<int, 4>{2, 2, 1, 784}));

        QVERIFY(d.control("ping", "1"));
        QVector<quint16> withPing = commands(inquire(d));
        QCOMPARE(withPing.mid(withPing.size() - 2), (QVector<quint16>{0x500, 0x0600}));
        QVERIFY(!commands(inquire(d)).contains(0x500));
    }
};

QTEST_GUILESS_MAIN(TestLedFakeModel)
#include "tst_ledfakemodel.moc"
