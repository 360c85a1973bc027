/*
 * Drives one fake R9555 Device directly, with no sockets. `control` sets the function, writes a
 * dump or arms bad values. `repliesTo` feeds a command code with its parameter bytes and returns
 * the replies it causes, and the inquiry returns the whole report. Most tests follow the same
 * order: make a Device, set its function, send one command, inquire again, then pick replies out
 * of the report by command code and a key byte. Each test builds its own Device, so no state
 * carries from one test to the next.
 */
#include <QtTest>

#include "bytes.h"
#include "r9555model.h"

// The fake processor's R9555 on its own, without sockets: what it reports on the inquiry and
// how the commands the console sends change that report.

using fakemodel::Reply;
using fakemodel::r9555::Device;
using TestBytes::With;

namespace {

// Code of the inquiry: every test reads the device's state only through the replies to this
// command, never through its fields.
constexpr quint16 kInquire = 0x8082;

// Keeps just the command codes in reply order, so a test can compare the sequence and counts while
// ignoring the parameter bytes.
QVector<quint16> commands(const QVector<Reply> &replies)
{
    QVector<quint16> out;
    for (const Reply &r : replies)
        out << r.command;
    return out;
}

QVector<quint16> repeated(quint16 command, int n)
{
    return QVector<quint16>(n, command);
}

// The reply of that command whose byte `keyAt` is `key`; empty when there is none.
QByteArray find(const QVector<Reply> &replies, quint16 command, int keyAt, int key)
{
    // Only 32-byte replies are considered, and the first match wins; with keyAt 31 and key 3 on
    // 0x903, this picks output 3 out of all output replies.
    for (const Reply &r : replies) {
        if (r.command == command && r.params.size() == 32 && quint8(r.params[keyAt]) == key)
            return r.params;
    }
    return QByteArray();
}

// Byte `at` of the first reply of that command; -1 when there is none.
int byteAt(const QVector<Reply> &replies, quint16 command, int at)
{
    // Ignores any key and reads the first reply of that code; byteAt(r, 0x901, 1) is how the tests
    // read the current function.
    for (const Reply &r : replies) {
        if (r.command == command && r.params.size() == 32)
            return quint8(r.params[at]);
    }
    return -1;
}

// One-byte array, so a single reply byte can be compared with QCOMPARE on QByteArray values, as
// with left(1) or mid(1, 1).
QByteArray one(int value)
{
    return QByteArray(1, char(value));
}

QVector<Reply> inquire(Device &d)
{
    return d.repliesTo(kInquire, TestBytes::Filled());
}

// What a reply must hold after a command: the reply `command` whose byte `keyAt` is `key`
// carries `bytes` from byte `at` on.
struct Expect {
    // Code of the reply to search for; keyAt and key choose which of its replies, at and bytes
    // give the span that must match.
    quint16 command;
    int keyAt, key;
    int at;
    QByteArray bytes;
};

} // namespace

// Needed so QTest can carry a QVector<Expect> in a data column.
Q_DECLARE_METATYPE(QVector<Expect>)

class TestR9555FakeModel : public QObject
{
    Q_OBJECT
private slots:
    void inquiryAnswer_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("outputs");
        QTest::addColumn<int>("captions");
        // Function 0 reports 8 outputs and no captions, function 1 reports 4 outputs and 4
        // captions.
        QTest::newRow("function 0") << 0 << 8 << 0;
        QTest::newRow("function 1") << 1 << 4 << 4;
    }
    void inquiryAnswer()
    {
        QFETCH(int, function);
        QFETCH(int, outputs);
        QFETCH(int, captions);
        Device d;
        QVERIFY(d.control("function", QByteArray::number(function)));
        const QVector<Reply> r = inquire(d);
        // Both functions give 46 replies, e.g. function 0: 2 + 8 outputs + 1 + 8 + 8 + 6 + 6 + 5 +
        // 0 captions + 2, and function 1: 2 + 4 + 1 + 8 + 8 + 6 + 6 + 5 + 4 + 2; the 0x0600 reply
        // closes the inquiry answer.
        const QVector<quint16> expected = QVector<quint16>{0x901, 0x902} + repeated(0x903, outputs)
            + QVector<quint16>{0x904} + repeated(0x905, 8) + repeated(0x906, 8) + repeated(0x907, 6)
            + repeated(0x90A, 6) + QVector<quint16>{0x908, 0x90C, 0xFEDC, 0xFEDC, 0xFEDC}
            + repeated(0x90D, captions) + QVector<quint16>{0x910, 0x0600};
        QCOMPARE(commands(r), expected);
        QCOMPARE(byteAt(r, 0x901, 1), function);
        // Every output of the function reports itself once, with the function byte.
        for (int k = 0; k < outputs; ++k)
            QCOMPARE(find(r, 0x903, 31, k).left(1), one(function));
        // Three version selectors.
        QCOMPARE(find(r, 0xFEDC, 2, 0).mid(3, 2), QByteArray::fromHex("0501"));
        // The three 0xFEDC replies tell themselves apart by byte 2, holding 0, 1 or 2.
        QCOMPARE(find(r, 0xFEDC, 2, 1).mid(3, 6), QByteArray::fromHex("01210221030C"));
        QCOMPARE(find(r, 0xFEDC, 2, 2).mid(3, 2), QByteArray::fromHex("0302"));
    }

    // The default configuration in the replies' bytes.
    void defaultConfiguration()
    {
        Device d;
        const QVector<Reply> r = inquire(d);
        // Output 3 of 8 side by side: on, x 5760, y 0, 1920 x 1080 area and window.
        QCOMPARE(find(r, 0x903, 31, 3).mid(1, 15), QByteArray::fromHex("01 801600 000000 8007 3804 8007 3804"));
        // Resolution code 6 with 1920 x 1080 at 60 Hz.
        QCOMPARE(find(r, 0x904, 0, 0).mid(3, 7), QByteArray::fromHex("06 8007 3804 7017"));
        // Layer 0 on, HDMI-1, window over output 0; layer 1 off.
        const QByteArray layer0 = find(r, 0x905, 2, 0);
        // Byte 1 is on, and byte 3 is the port; port 4 is HDMI-1, as the ports table below shows.
        QCOMPARE(layer0.mid(1, 3), QByteArray::fromHex("010004"));
        // Little-endian 24-bit fields: 800700 is 1920 and 380400 is 1080.
        QCOMPARE(layer0.mid(17, 12), QByteArray::fromHex("000000 000000 800700 380400"));
        QCOMPARE(find(r, 0x905, 2, 1).mid(1, 1), one(0));
        // Inputs on HDMI-1..4, DP-1, DVI-1, each 1920 x 1080 at 60 Hz.
        const int ports[] = {4, 5, 6, 7, 0, 10};
        for (int i = 0; i < 6; ++i) {
            const QByteArray s = find(r, 0x90A, 1, i);
            QCOMPARE(s.left(1), one(ports[i]));
            // Little-endian words: 8007 is 1920, 3804 is 1080 and 7017 is 6000, the 60 Hz rate.
            QCOMPARE(s.mid(5, 2), QByteArray::fromHex("8007"));
            QCOMPARE(s.mid(9, 2), QByteArray::fromHex("3804"));
            QCOMPARE(s.mid(17, 2), QByteArray::fromHex("7017"));
        }
        // Presets 0 and 3 held, preset 3 with second value 2.
        const QByteArray presets = find(r, 0x908, 1, 0);
        // One byte per preset: 0x40 in byte 0 and 0x60 in byte 3 for the presets held by default.
        QCOMPARE(presets.left(4), QByteArray::fromHex("40000060"));
    }

    void commandApplied_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QVector<Expect>>("expect");

        // Fifteen bytes spliced over bytes 1..15; byte 0 of the command names the function and
        // byte 31 the output, and the 0x903 reply returns the same fifteen bytes from byte 1.
        const QByteArray area = QByteArray::fromHex("00 563412 102030 0004 5802 2003 0001");
        QByteArray output = With({{0, 0}, {31, 2}});
        output.replace(1, 15, area);
        // Function 0 has outputs 0..7, so output 2 is taken.
        QTest::newRow("0x803 output 2") << 0 << 0x803 << output << QVector<Expect>{{0x903, 31, 2, 1, area}};
        QByteArray output1 = With({{0, 1}, {31, 3}});
        output1.replace(1, 15, area);
        // Function 1 has only outputs 0..3, so 3 is its last valid output.
        QTest::newRow("0x803 output 3 of function 1")
            << 1 << 0x803 << output1 << QVector<Expect>{{0x903, 31, 3, 1, area}};

        // The stacking rank in byte 4 is not taken: only 0x80C moves a layer.
        const QByteArray window =
            QByteArray::fromHex("03 05 04 09 1000 2000 3000 4000 8007 3804 0a0000 0b0000 0c0000 0d0000");
        // Window byte 1 (command byte 2) names layer 5, which is the key of its 0x905 reply.
        QByteArray layer = With({{0, 0}});
        layer.replace(1, window.size(), window);
        QByteArray reported = window;
        // Command byte 4 held rank 9, but the report keeps layer 5's own rank 5.
        reported[3] = char(5);
        QTest::newRow("0x804 layer 5") << 0 << 0x804 << layer << QVector<Expect>{{0x905, 2, 5, 1, reported}};

        // Byte 2 picks layer 6; bytes 4..12 come back unchanged from byte 4 of its 0x906 reply.
        QTest::newRow("0x805 picture")
            << 0 << 0x805
            << With({{0, 0}, {2, 6}, {4, 11}, {5, 12}, {6, 1}, {7, 2}, {8, 3}, {9, 4}, {10, 200}, {11, 201}, {12, 202}})
            << QVector<Expect>{{0x906, 2, 6, 4, QByteArray::fromHex("0b0c01020304c8c9ca")}};

        QByteArray resolution = With({{0, 0}, {3, 20}});
        const QByteArray words = QByteArray::fromHex("0005 d002 7017 2006 2800 3000 f002 0300 0600");
        // Code 20 goes in byte 3 and nine little-endian timing words follow from byte 4; the 0x904
        // reply shows code and words from its byte 3.
        resolution.replace(4, words.size(), words);
        QTest::newRow("0x802 custom timing")
            << 0 << 0x802 << resolution << QVector<Expect>{{0x904, 0, 0, 3, QByteArray(1, char(20)) + words}};

        // Input 2 is on HDMI-3 (port 6).
        QByteArray crop = With({{0, 6}, {2, 1}});
        const QByteArray cropBox = QByteArray::fromHex("0a00 1400 0002 0001 8007 3804");
        crop.replace(3, cropBox.size(), cropBox);
        QTest::newRow("0x807 crop by port")
            << 0 << 0x807 << crop << QVector<Expect>{{0x907, 31, 2, 2, QByteArray(1, char(1)) + cropBox}};

        // Byte 0 is port 10 and byte 31 is input 5, which agree; the same input with port 5 is
        // refused below.
        QByteArray edid = With({{0, 10}, {26, 1}, {27, 0}, {31, 5}});
        const QByteArray edidWords = QByteArray::fromHex("0005 d002 8913 7001 1e00");
        edid.replace(16, edidWords.size(), edidWords);
        QTest::newRow("0x806 EDID of input 5")
            << 0 << 0x806 << edid << QVector<Expect>{{0x907, 31, 5, 16, edidWords}};

        // HDMI-1 (port 4, input 0) range 2 and HDMI-2 (port 5, input 1) range 1 share byte 21.
        QByteArray ranges = With({});
        ranges.replace(19, 6, QByteArray::fromHex("000021000000"));
        QTest::newRow("0x808 colour ranges by port")
            << 0 << 0x808 << ranges
            << QVector<Expect>{{0x907, 31, 0, 1, QByteArray(1, char(2))}, {0x907, 31, 1, 1, QByteArray(1, char(1))},
                               {0x907, 31, 2, 1, QByteArray(1, char(0))}};

        // Brightness is keyed by its own value: byte 4 of 0x902 must read 33.
        QTest::newRow("0x80B brightness")
            << 0 << 0x80B << With({{0, 33}}) << QVector<Expect>{{0x902, 4, 33, 4, one(33)}};
        // Command bytes 1 and 2 land in bytes 7 and 8 of the 0x902 reply.
        QTest::newRow("0x80F output format")
            << 0 << 0x80F << With({{1, 0}, {2, 1}})
            << QVector<Expect>{{0x902, 7, 0, 7, QByteArray::fromHex("0001")}};
        // Preview bytes 0..8 land in bytes 16..24 of 0x902.
        QTest::newRow("0x811 preview")
            << 0 << 0x811 << With({{0, 1}, {2, 10}, {3, 0}, {4, 20}, {5, 0}, {6, 0x80}, {7, 2}, {8, 0x68}, {9, 1}})
            << QVector<Expect>{{0x902, 16, 1, 16, QByteArray::fromHex("010a00140080026801")}};
        // Genlock mode and port land in bytes 9 and 10 of 0x902.
        QTest::newRow("0x812 genlock")
            << 0 << 0x812 << With({{0, 1}, {1, 10}})
            << QVector<Expect>{{0x902, 9, 1, 9, QByteArray::fromHex("010a")}};

        // Captions exist only in function 1; byte 0 picks caption 2 and its nineteen setting bytes
        // return from byte 1 of its 0x90D reply.
        QByteArray caption = With({{0, 2}});
        const QByteArray settings = QByteArray::fromHex("01 02 03 ff102030 80405060 0004 102000 e80300");
        caption.replace(1, settings.size(), settings);
        QTest::newRow("0x813 caption 2") << 1 << 0x813 << caption << QVector<Expect>{{0x90D, 0, 2, 1, settings}};
        // Clearing zeroes byte 1 and the four size bytes from byte 20 of caption 0's reply.
        QTest::newRow("0x814 clears caption 0")
            << 1 << 0x814 << With({{0, 0}}) << QVector<Expect>{{0x90D, 0, 0, 1, QByteArray(1, char(0))},
                                                                 {0x90D, 0, 0, 20, QByteArray(4, char(0))}};
        // 0x910 holds one rank per layer, by default equal to its index. Moving layer 2 to the top
        // gives it rank 7 and lowers each rank above it by one: 00 01 07 02 03 04 05 06.
        QTest::newRow("0x80C layer 2 to the top")
            << 0 << 0x80C << With({{0, 2}, {1, 1}})
            << QVector<Expect>{{0x910, 0, 0, 0, QByteArray::fromHex("0001070203040506")}};
        // To the bottom: layer 5 takes rank 0 and ranks below it rise by one, giving 01 02 03 04
        // 05 00 06 07, found by its first byte 1.
        QTest::newRow("0x80C layer 5 to the bottom")
            << 0 << 0x80C << With({{0, 5}, {1, 0}})
            << QVector<Expect>{{0x910, 0, 1, 0, QByteArray::fromHex("0102030405000607")}};
    }
    void commandApplied()
    {
        QFETCH(int, function);
        QFETCH(int, command);
        QFETCH(QByteArray, bytes);
        QFETCH(QVector<Expect>, expect);
        Device d;
        QVERIFY(d.control("function", QByteArray::number(function)));
        // The command's own replies are dropped; its effect is checked through the next inquiry
        // only.
        d.repliesTo(quint16(command), bytes);
        const QVector<Reply> r = inquire(d);
        for (const Expect &e : expect) {
            const QByteArray reply = find(r, e.command, e.keyAt, e.key);
            // A missing reply fails with its command code in hex.
            QVERIFY2(!reply.isEmpty(), qPrintable(QString::number(e.command, 16)));
            // Compared as spaced hex so a mismatch prints readable bytes.
            QCOMPARE(reply.mid(e.at, e.bytes.size()).toHex(' '), e.bytes.toHex(' '));
        }
    }

    // Values out of range change nothing the processor reports.
    void commandRefused_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("output 8 of function 0") << 0 << 0x803 << With({{0, 0}, {1, 0}, {31, 8}});
        QTest::newRow("output 4 of function 1") << 1 << 0x803 << With({{0, 1}, {1, 0}, {31, 4}});
        // Function byte 2 does not match the device's function 0.
        QTest::newRow("area of function 2") << 0 << 0x803 << With({{0, 2}, {1, 0}, {31, 0}});
        QTest::newRow("layer 8") << 0 << 0x804 << With({{0, 0}, {1, 1}, {2, 8}, {3, 4}});
        QTest::newRow("layer on port 12") << 0 << 0x804 << With({{0, 0}, {1, 1}, {2, 1}, {3, 12}});
        QTest::newRow("picture of layer 8") << 0 << 0x805 << With({{0, 0}, {2, 8}, {4, 1}});
        QTest::newRow("EDID of input 6") << 0 << 0x806 << With({{0, 4}, {31, 6}});
        QTest::newRow("EDID on another input's port") << 0 << 0x806 << With({{0, 5}, {31, 0}});
        QTest::newRow("crop of a port no input has") << 0 << 0x807 << With({{0, 9}, {2, 1}});
        // Range 3 in every nibble is out of range.
        QTest::newRow("colour range 3")
            << 0 << 0x808 << With({{19, 0x33}, {20, 0x33}, {21, 0x33}, {22, 0x33}, {23, 0x33}, {24, 0x33}});
        QTest::newRow("caption 4") << 1 << 0x813 << With({{0, 4}, {1, 0}});
        QTest::newRow("function 2") << 0 << 0x815 << With({{0, 2}, {1, 2}});
        // A switch needs byte 0 = 2 before byte 1 is read as the target function.
        QTest::newRow("function switch without byte 0 = 2") << 0 << 0x815 << With({{0, 1}, {1, 1}});
        QTest::newRow("layer 8 to the top") << 0 << 0x80C << With({{0, 8}, {1, 1}});
        // One byte short of a full 32-byte parameter block is refused as a whole.
        QTest::newRow("short parameters") << 0 << 0x803 << With({{0, 0}, {1, 0}, {31, 0}}).left(31);
    }
    void commandRefused()
    {
        QFETCH(int, function);
        QFETCH(int, command);
        QFETCH(QByteArray, bytes);
        Device d;
        QVERIFY(d.control("function", QByteArray::number(function)));
        const QVector<Reply> before = inquire(d);
        // A refused command gives no reply at all.
        QCOMPARE(commands(d.repliesTo(quint16(command), bytes)), QVector<quint16>());
        const QVector<Reply> after = inquire(d);
        // Order and every parameter byte must be unchanged.
        QCOMPARE(commands(after), commands(before));
        for (int i = 0; i < after.size(); ++i)
            QCOMPARE(after[i].params.toHex(' '), before[i].params.toHex(' '));
    }

    // 0x815 answers 0x90F; the next inquiry reports the new function and its own set.
    void functionSwitch()
    {
        Device d;
        const QByteArray toFunction1 = With({{0, 2}, {1, 1}, {28, 0x52}, {29, 0x39}, {30, 0x35}, {31, 0x35}});
        QCOMPARE(commands(d.repliesTo(0x815, toFunction1)), QVector<quint16>{0x90F});
        const QVector<Reply> r = inquire(d);
        QCOMPARE(byteAt(r, 0x901, 1), 1);
        // Function 1 reports 4 outputs and 4 captions.
        QCOMPARE(commands(r).count(0x903), 4);
        QCOMPARE(commands(r).count(0x90D), 4);
        // Byte 0 of each layer reply carries the function.
        QCOMPARE(find(r, 0x905, 2, 0).left(1), one(1));
    }

    // A preset keeps the configuration it was saved with; loading reports it at once.
    void presetSaveAndLoad()
    {
        Device d;
        // Byte 0 selects the action on preset 7: 0 saves, 1 loads and 2 clears it in this test.
        d.repliesTo(0x801, With({{0, 0}, {1, 7}}));
        d.repliesTo(0x80B, With({{0, 5}}));
        QCOMPARE(byteAt(inquire(d), 0x908, 7), 0x40);
        const QVector<Reply> loaded = d.repliesTo(0x801, With({{0, 1}, {1, 7}}));
        // Loading brings back the brightness of 80 from when the preset was saved, not the 5 set
        // afterwards, and answers without the inquiry's closing 0x0600.
        QCOMPARE(byteAt(loaded, 0x902, 4), 80);
        QCOMPARE(byteAt(loaded, 0x908, 7), 0x40);
        QVERIFY(!commands(loaded).contains(0x0600));
        d.repliesTo(0x801, With({{0, 2}, {1, 7}}));
        // After clearing, preset 7's byte in 0x908 is 0 again.
        QCOMPARE(byteAt(inquire(d), 0x908, 7), 0);
    }

    // The control line "dump FILE" writes the inquiry answer, one reply a line, so a run can
    // compare the configuration at two moments; a file it cannot write is reported.
    void dumpWritesTheReport()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("config.dump"));
        const auto read = [&path] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        Device d;
        QVERIFY(d.control("dump", path.toLocal8Bit()));
        const QList<QByteArray> lines = read().split('\n');
        const QVector<Reply> report = d.report();
        // split gives one extra empty element after the trailing newline.
        QCOMPARE(lines.size(), report.size() + 1);   // the last line ends with a newline too
        QVERIFY(lines.last().isEmpty());
        // Each line is the code as four hex digits, a space, then the parameters in hex with no
        // separators.
        QCOMPARE(lines.first(), QByteArray("0901 ") + report.first().params.toHex());
        for (int i = 0; i < report.size(); ++i)
            QCOMPARE(lines.at(i).left(4).toUInt(nullptr, 16), uint(report.at(i).command));

        const QByteArray before = read();
        d.repliesTo(0x80B, With({{0, 5}}));
        QVERIFY(d.dump(path));
        QVERIFY(read() != before);
        // dump reports failure when the directory does not exist.
        QVERIFY(!d.dump(dir.filePath(QStringLiteral("missing/config.dump"))));
    }

    void factoryReset()
    {
        Device d;
        const QVector<Reply> before = inquire(d);
        d.repliesTo(0x80B, With({{0, 5}}));
        d.repliesTo(0x815, With({{0, 2}, {1, 1}}));
        // Reset answers 0x90E only and undoes both the brightness change and the function switch.
        QCOMPARE(commands(d.repliesTo(0x80A, With({{0, 0}}))), QVector<quint16>{0x90E});
        const QVector<Reply> after = inquire(d);
        QCOMPARE(commands(after), commands(before));
        QCOMPARE(byteAt(after, 0x902, 4), 80);
        QCOMPARE(byteAt(after, 0x901, 1), 0);
        // Byte 3 was 0x60 by default, so the reset also drops the default presets.
        QCOMPARE(byteAt(after, 0x908, 3), 0); // no preset held any more
    }

    // The last block of a caption bitmap gives the caption its size and outputs; every block
    // is answered with 0x911 carrying the block's head, a malformed one too.
    void captionBlocks_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("last");
        QTest::addColumn<bool>("taken");
        QTest::newRow("last block") << 452 << 1 << true;
        QTest::newRow("first of several") << 1024 << 0 << false;
        QTest::newRow("more than a block holds") << 1025 << 1 << false;
    }
    void captionBlocks()
    {
        QFETCH(int, count);
        QFETCH(int, last);
        QFETCH(bool, taken);
        Device d;
        QVERIFY(d.control("function", "1"));
        QByteArray block = TestBytes::Filled(TestBytes::kLongPayload);
        const QByteArray head = QByteArray::fromHex("01 2003 2000 00400000");
        block.replace(0, head.size(), head);
        // Count in little-endian order, e.g. 1025 becomes bytes 0x01 and 0x04.
        block[9] = char(count & 0xFF);
        block[10] = char(count >> 8);
        // Byte 11 marks the last block; only a last block with a count of at most 1024 sets the
        // caption.
        block[11] = char(last);
        block.replace(12, 4, QByteArray::fromHex("00010001"));
        const QVector<Reply> answer = d.repliesToLong(0x403, block);
        QCOMPARE(commands(answer), QVector<quint16>{0x911});
        // The answer echoes the block's first 32 bytes, whether the block was taken or not.
        QCOMPARE(answer.first().params, block.left(32));
        const QByteArray caption1 = find(inquire(d), 0x90D, 0, 1);
        QCOMPARE(caption1.mid(20, 8),
                 taken ? QByteArray::fromHex("0001000120032000") : QByteArray(8, char(0)));
    }

    // Out-of-range values ride on the next inquiry answer only, after the true ones.
    void badValues_data()
    {
        QTest::addColumn<QByteArray>("kinds");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("keyAt");
        QTest::addColumn<int>("key");
        // The out-of-range key each kind adds, e.g. layer 9 keyed at byte 2 of 0x905.
        QTest::newRow("layer") << QByteArray("layer") << 0x905 << 2 << 9;
        QTest::newRow("input") << QByteArray("input") << 0x907 << 31 << 7;
        QTest::newRow("input signal") << QByteArray("input") << 0x90A << 1 << 7;
        QTest::newRow("output") << QByteArray("output") << 0x903 << 31 << 9;
        QTest::newRow("resolution") << QByteArray("resolution") << 0x904 << 3 << 25;
        QTest::newRow("function") << QByteArray("function") << 0x906 << 0 << 5;
        QTest::newRow("caption") << QByteArray("caption") << 0x90D << 0 << 4;
        QTest::newRow("all") << QByteArray("all") << 0x903 << 0 << 5;
    }
    void badValues()
    {
        QFETCH(QByteArray, kinds);
        QFETCH(int, command);
        QFETCH(int, keyAt);
        QFETCH(int, key);
        Device d;
        const QVector<Reply> plain = inquire(d);
        QVERIFY(d.control("bad-values", kinds));
        const QVector<Reply> marked = inquire(d);
        // The marked reply appears only in the first inquiry after the control, never before it
        // and not again after.
        QVERIFY(!find(marked, quint16(command), keyAt, key).isEmpty());
        QVERIFY(find(plain, quint16(command), keyAt, key).isEmpty());
        QVERIFY(find(inquire(d), quint16(command), keyAt, key).isEmpty());
        // The true values are all there as before.
        for (const Reply &r : plain) {
            bool seen = false;
            for (const Reply &m : marked)
                seen = seen || (m.command == r.command && m.params == r.params);
            QVERIFY(seen);
        }
    }
};

// Runs the tests with no GUI application.
QTEST_GUILESS_MAIN(TestR9555FakeModel)
#include "tst_r9555fakemodel.moc"
