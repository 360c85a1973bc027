/*
 * Tests how a device analyser, driven through `LedDeviceHarness`, decodes 32-byte device replies
 * into its state, what page refreshes it raises and what commands it sends back, and how it sends
 * a caption plane to the device in acknowledged chunks. Each test builds a fresh harness for one
 * device profile, feeds it replies with `h.reply` or requests with `FreshUI`, then checks the
 * recorded commands (`h.cmds`), refreshes and state. Many tests compare a `dumpDevice` snapshot
 * from before and after a reply to prove that a dropped reply changed nothing. The transfer tests
 * answer each sent chunk with a 0x1F reply through `Ack`, which only works after at least one
 * chunk has been recorded.
 */
#include <QtTest>

#include <cstring>
#include <memory>

#include "bytes.h"
#include "ledharness.h"
#include "ledstatedump.h"
#include "ledtestdevices.h"

using namespace LedCode;
using LedStateDump::dumpDevice;

namespace {

using Reply = QByteArray;

// 32 reply bytes: `head` followed by zeros.
Reply Bytes(std::initializer_list<int> head)
{
    // A shorter `head` leaves the remaining bytes zero, so tests can give only the fields they
    // care about and read every later field as 0.
    return TestBytes::Head(head, 0);
}

using Harness = LedDeviceHarness;

// One sent caption chunk, split into the header fields of its payload so the transfer tests can
// compare them by name.
struct Chunk {
    // Bytes 0 to 4 of the payload, one byte each; `count` is the little-endian word at bytes 5 and
    // 6 and gives how many data bytes follow.
    int slot, blocks, block, chunk, last, count;
    QByteArray data;
};

// For example, a header of 00 01 00 00 01 58 02 gives slot 0, one block, block 0, chunk 0, last
// chunk set and a count of 0x0258, which is 600.
Chunk ChunkOf(const CmdRecorder::Entry &e)
{
    // Reads through `uchar` so that header bytes of 128 and above become 128 to 255 and not
    // negative ints.
    const auto *b = reinterpret_cast<const uchar *>(e.bytes.constData());
    Chunk c{b[0], b[1], b[2], b[3], b[4], TestBytes::U16(e.bytes, 5), QByteArray()};
    // The data starts after the 7-byte header. The count is capped at 1024 so that a corrupt
    // header cannot make the slice run past one chunk's data.
    c.data = e.bytes.mid(7, qMin(c.count, 1024));
    return c;
}

// Builds a caption plane of `length` bytes. The value depends on the offset and also shifts every
// 251 bytes, so a chunk sent from the wrong offset is unlikely to match the expected bytes.
QByteArray Plane(int length)
{
    QByteArray p(length, '\0');
    for (int i = 0; i < length; ++i)
        p[i] = char((i * 7 + i / 251) & 0xFF);
    return p;
}

// The LED log lines of one kind while it lives: messages of the LED category that begin with
// `prefix`, in order; nothing else is kept or shown.
class LedLogLines
{
public:
    // The prefix and collected lines live in static members because a `QtMessageHandler` is a
    // plain function pointer that cannot capture state. Only one instance should exist at a time,
    // and building one clears the lines of any earlier instance.
    explicit LedLogLines(const QString &prefix)
    {
        s_prefix = prefix;
        s_lines.clear();
        // Keeps the handler that was installed before so the destructor can put it back.
        m_previous = qInstallMessageHandler(&LedLogLines::handler);
    }
    // Restoring the previous handler ends the capture. Messages logged while the instance lived
    // are not forwarded to the previous handler, so they never reach the console.
    ~LedLogLines() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return s_lines; }

private:
    // Keeps a message only when it comes from the "kav.led" category and starts with the prefix.
    // Every other message, of any type, is dropped.
    static void handler(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        if (qstrcmp(context.category, "kav.led") == 0 && message.startsWith(s_prefix))
            s_lines << message;
    }
    static inline QString s_prefix;
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

// Acknowledges the last chunk sent, as the device does.
void Ack(Harness &h)
{
    // Echoes the slot, block and chunk of the most recent recorded command as a 0x1F reply. When
    // that command is a caption chunk, this is the acknowledgement the transfer waits for.
    const Chunk c = ChunkOf(h.cmds.last());
    h.reply(0x1F, Bytes({c.slot, c.block, c.chunk}));
}

} // namespace

// Each slot with a `_data` partner runs once per row that the partner adds. Tests above the blank
// line cover reply decoding; the group below it covers caption transfer.
class TestLedReply : public QObject
{
    Q_OBJECT
private slots:
    void layerWindowPosition_data();
    void layerWindowPosition();
    void layerPicture();
    void inputSignal_data();
    void inputSignal();
    void kindsStayPerDevice();
    void layerTitleNamesAKindReportedAfterIt_data();
    void layerTitleNamesAKindReportedAfterIt();
    void outputWordsEchoedFirst();
    void presetLoadFailure_data();
    void presetLoadFailure();
    void pingEchoed();
    void presetFlagsAskForProject_data();
    void presetFlagsAskForProject();
    void versionsSkipTwoBytes();
    void captionSlotOnlyOwnOnByte();
    void captionsRetoldAsTold();
    void inputEdidByRecordId();
    void outOfRangeDropped_data();
    void outOfRangeDropped();
    void reportLogLines_data();
    void reportLogLines();

    void transfer_data();
    void transfer();
    void mismatchedAckSendsNothing_data();
    void mismatchedAckSendsNothing();
    void refusedStartSendsNothing_data();
    void refusedStartSendsNothing();
    void newStartReplacesRunning();
    void planeFreedMidTransfer();
    void repeatedAcksSendNothing();
    void transferNews_data();
    void transferNews();
};

void TestLedReply::layerWindowPosition_data()
{
    // Row values: the harness's position offset setting, the low and high bytes of the horizontal
    // start, and the start the layer should end up with.
    QTest::addColumn<int>("posOffset");
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<int>("hs");
    // With an offset the test expects 0x2000 to be taken off the word: 0x2064 minus 0x2000 gives
    // 0x64, which is 100.
    QTest::newRow("offset taken off") << 1 << 0x64 << 0x20 << 100;
    // 0x0010 minus 0x2000 wraps modulo 65536 to 0xE010, which is 57360, so the subtraction works
    // on an unsigned 16-bit word.
    QTest::newRow("offset wraps") << 1 << 0x10 << 0x00 << 57360;
    // Without an offset the word 0x2064 (8292) is stored unchanged.
    QTest::newRow("no offset") << 0 << 0x64 << 0x20 << 0x2064;
}

void TestLedReply::layerWindowPosition()
{
    QFETCH(int, posOffset);
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(int, hs);
    Harness h(QStringLiteral("G281"));
    h.st().posOffset = BYTE(posOffset);
    // Byte 0 selects layer 2 and byte 1 value 0 selects the window report; the other bytes hold
    // the on flag, input, little-endian start, size and zoom words and the test pattern. For
    // example, 0x80 0x07 gives 0x0780, which is 1920.
    h.reply(0x661, Bytes({2, 0, 1, 4, lo, hi, 0x00, 0x21, 0x80, 0x07, 0x38, 0x04, 1, 5, 0, 6,
                          0, 7, 0, 8, 0, 9, 0, 10, 0, 3}));
    const LayerData_ST &l = h.st().layers[2];
    QCOMPARE(int(l.Hs), hs);
    // The vertical start bytes 0x00 0x21 form 0x2100; the offset takes 0x2000 off it, leaving
    // 0x100.
    QCOMPARE(int(l.Vs), posOffset ? 0x100 : 0x2100);
    QCOMPARE(int(l.OnOff), 1);
    QCOMPARE(int(l.inputEm), 4);
    QCOMPARE(int(l.Hact), 1920);
    QCOMPARE(int(l.Vact), 1080);
    QCOMPARE(int(l.zoom_OnOff), 1);
    QCOMPARE(int(l.zoom_Hs), 5);
    QCOMPARE(int(l.zoom_vOrg), 10);
    QCOMPARE(int(l.B_TestPattern_Layer), 3);
    // A single window report raises exactly one refresh, the layer-info one.
    QCOMPARE(h.refreshes(), QStringList{FreshText(FreshLayer, FreshLayerInfo)});
}

void TestLedReply::layerPicture()
{
    Harness h(QStringLiteral("G281"));
    Reply r = Bytes({3, 1});
    // Fills bytes 11 to 19 with three times their index, so each picture field shows which byte it
    // was read from: 33 is byte 11, 45 byte 15, 57 byte 19.
    for (int k = 11; k <= 19; ++k)
        r[k] = char(k * 3);
    h.reply(0x661, r);
    const LayerPic_ST &p = h.st().layers[3].pic;
    QCOMPARE(int(p.Brightness), 33);
    QCOMPARE(int(p.Contrast), 36);
    QCOMPARE(int(p.BGain), 45);
    QCOMPARE(int(p.unshown), 48);
    QCOMPARE(int(p.ColorTemp), 54);
    QCOMPARE(int(p.Saturation), 57);
    QCOMPARE(h.refreshes(), QStringList{FreshText(FreshLayer, FreshLayerPicture)});

    // Any other report kind changes nothing.
    const QStringList before = dumpDevice(h.st(), *h.a);
    // Report kind 2 for layer 3 falls outside the window and picture kinds, so neither state nor
    // refresh count may change.
    h.reply(0x661, Bytes({3, 2, 1, 1, 1, 1}));
    QCOMPARE(dumpDevice(h.st(), *h.a), before);
    QCOMPARE(h.refreshes().size(), 1);
}

void TestLedReply::inputSignal_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("stored");
    // `stored` false means the input index is out of range for the profile and the reply must
    // leave everything untouched.
    QTest::addColumn<QString>("name");   // empty: no refresh
    QTest::addColumn<QString>("icon");
    // Kind 13 is stored in the input's state but raises no source refresh.
    QTest::newRow("hidden kind updates silently") << "G281" << 2 << 13 << true << "" << "";
    QTest::newRow("HDMI named") << "G281" << 2 << 4 << true << "HDMI-1"
                                << ":/res/Image/HDMI.png";
    // The G281 profile drops input index 8, while GX81 keeps it and drops 9, so the upper bound
    // depends on the profile.
    QTest::newRow("input 8 dropped") << "G281" << 8 << 4 << false << "" << "";
    QTest::newRow("nine-input: input 8") << "GX81" << 8 << 8 << true << "DP-1"
                                         << ":/res/Image/DP.png";
    QTest::newRow("nine-input: input 9 dropped") << "GX81" << 9 << 4 << false << "" << "";
    QTest::newRow("nine-input: hidden kind") << "GX81" << 1 << 15 << true << "" << "";
}

void TestLedReply::inputSignal()
{
    QFETCH(QString, profile);
    QFETCH(int, input);
    QFETCH(int, kind);
    QFETCH(bool, stored);
    QFETCH(QString, name);
    QFETCH(QString, icon);
    Harness h(profile);
    const QStringList before = dumpDevice(h.st(), *h.a);
    // Byte 0 is the input, byte 1 goes to `signal`, then come the little-endian width, height and
    // frequency (0x1770 is 6000), and byte 8 is the kind.
    h.reply(0x613, Bytes({input, 7, 0x80, 0x07, 0x38, 0x04, 0x70, 0x17, kind}));
    if (!stored) {
        QCOMPARE(dumpDevice(h.st(), *h.a), before);
        // `order` records sends and refreshes in sequence, so an empty list proves the dropped
        // reply sent and refreshed nothing.
        QVERIFY(h.order.isEmpty());
        return;
    }
    const InputData_ST &in = h.st().inputs[input];
    QCOMPARE(int(in.signal), 1);
    QCOMPARE(int(in.Hact), 1920);
    QCOMPARE(int(in.Vact), 1080);
    QCOMPARE(int(in.Freq), 6000);
    QCOMPARE(h.a->InputKind(input), kind);
    if (name.isEmpty()) {
        QVERIFY(h.order.isEmpty());
        return;
    }
    QCOMPARE(h.sources.size(), 1);
    const InputSrcInfo_ST &s = h.sources.first();
    QCOMPARE(s.inputIndex, input);
    QCOMPARE(s.name, name);
    QCOMPARE(s.icon, icon);
    // The selected icon is the icon path with ".png" replaced by "_Select.png", for example
    // ":/res/Image/HDMI_Select.png".
    QCOMPARE(s.selectedIcon, QString(icon).replace(QLatin1String(".png"),
                                                   QLatin1String("_Select.png")));
    QCOMPARE(int(s.Freq), 6000);
}

void TestLedReply::kindsStayPerDevice()
{
    // Two analysers with the same profile receive different kinds for input 0. Each must keep its
    // own name, so the kind-to-name mapping cannot be shared state.
    Harness one(QStringLiteral("G281"));
    Harness two(QStringLiteral("G281"));
    one.reply(0x613, Bytes({0, 1, 0, 0, 0, 0, 0, 0, 4}));
    two.reply(0x613, Bytes({0, 1, 0, 0, 0, 0, 0, 0, 7}));
    QCOMPARE(one.a->GetInputName(0), QStringLiteral("HDMI-1"));
    QCOMPARE(two.a->GetInputName(0), QStringLiteral("DP-1"));
    QCOMPARE(one.sources.first().name, QStringLiteral("HDMI-1"));
    QCOMPARE(two.sources.first().name, QStringLiteral("DP-1"));
}

// The device reports its layers before its inputs: an open layer on an input whose name a
// later report gives is told again, with that name, once.
void TestLedReply::layerTitleNamesAKindReportedAfterIt_data()
{
    // `layerOn` is the on flag of layer 1 in the first report, and `command` is the reply code
    // that later names the kind of input 2.
    QTest::addColumn<int>("layerOn");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("kindReport");   // names kind 4 (HDMI-1) for input 2
    QTest::addColumn<QStringList>("refreshes");
    const QString layer = FreshText(FreshLayer, FreshLayerInfo);
    const QByteArray signal = Bytes({2, 1, 0, 0, 0, 0, 0, 0, 4});
    // A crop reply whose byte 1 is 2 refers to input 2, the same input the signal row uses.
    const QByteArray crop = Bytes({4, 2});
    QTest::newRow("input signal") << 1 << 0x613 << signal
                                  << QStringList{FreshText(FreshInput, FreshInputSource), layer};
    QTest::newRow("input crop") << 1 << 0x632 << crop
                                << QStringList{FreshText(FreshInput, FreshInputCrop), layer};
    QTest::newRow("closed layer: not told") << 0 << 0x613 << signal
                                            << QStringList{FreshText(FreshInput, FreshInputSource)};
}

void TestLedReply::layerTitleNamesAKindReportedAfterIt()
{
    QFETCH(int, layerOn);
    QFETCH(int, command);
    QFETCH(QByteArray, kindReport);
    QFETCH(QStringList, refreshes);
    Harness h(QStringLiteral("G281"));
    // Layer 1 is reported on input 2 before any kind is known for that input, so its title text is
    // still empty.
    h.reply(0x661, Bytes({1, 0, layerOn, 2, 0, 0, 0, 0, 0x80, 0x07, 0x38, 0x04}));
    QCOMPARE(h.layers.last().inputStr, QString());
    // Clears the recorded traffic so that only the effects of the kind report are checked.
    h.clear();

    h.reply(WORD(command), kindReport);
    // The input refresh comes before the retold layer, and a closed layer is not retold at all.
    QCOMPARE(h.refreshes(), refreshes);
    if (layerOn) {
        QCOMPARE(h.layers.last().layerId, 1);
        QCOMPARE(h.layers.last().inputStr, QStringLiteral("HDMI-1"));
        QCOMPARE(int(h.layers.last().OnOff), 1);
    }
    // The same kind again changes no title.
    h.clear();
    // Repeating the same kind report must not tell the layer again, so the retelling happens only
    // when the kind changes.
    h.reply(WORD(command), kindReport);
    QVERIFY(h.layers.isEmpty());
}

void TestLedReply::outputWordsEchoedFirst()
{
    Harness h(QStringLiteral("G281"));
    // Words follow the first four bytes: width 1920, height 1080, then 1 to 7 in little-endian
    // pairs.
    h.reply(0x631, Bytes({0x80, 0x07, 0x38, 0x04, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0}));
    // The echo command 0x10c is recorded before the output refresh, so the device gets the words
    // back before the page hears of them.
    QCOMPARE(h.order, (QStringList{QStringLiteral("c 0x10c"), FreshText(FreshOutput, FreshSub0)}));
    const QByteArray echo = h.cmds.last().bytes;
    // The first 18 echoed bytes are the reply's bytes unchanged.
    QCOMPARE(echo.left(18), QByteArray::fromHex("800738040100020003000400050006000700"));
    QCOMPARE(h.outputs, (QVector<WORD>{1920, 1080}));
    // The seventh word after width and height sits at index 8 of `outputWords`, which shows that
    // width and height are stored in the same array.
    QCOMPARE(int(h.st().outputWords[8]), 7);
}

void TestLedReply::presetLoadFailure_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("text");
    // The message shows the preset number plus one: preset 4 gives -5, and the last preset, 19,
    // gives -20.
    QTest::newRow("failed") << 1 << 4 << "loading preset fail -5";
    QTest::newRow("last preset") << 1 << 19 << "loading preset fail -20";
    // Only flag value 1 in byte 31 produces a message; 0 and 2 stay silent.
    QTest::newRow("flag 0 silent") << 0 << 4 << "";
    QTest::newRow("flag 2 silent") << 2 << 4 << "";
}

void TestLedReply::presetLoadFailure()
{
    QFETCH(int, flag);
    QFETCH(int, preset);
    QFETCH(QString, text);
    Harness h(QStringLiteral("G281"));
    Reply r = Bytes({preset});
    r[31] = char(flag);
    h.reply(0x286, r);
    QCOMPARE(h.texts, text.isEmpty() ? QStringList() : QStringList{text});
    // A failure report never triggers a command.
    QCOMPARE(h.cmds.count(), 0);
}

void TestLedReply::pingEchoed()
{
    Harness h(QStringLiteral("G281"));
    // Whatever payload arrives with 0x500, the echo carries a `TestBytes::Filled` payload rather
    // than the received bytes, and no page is refreshed.
    h.reply(0x500, Bytes({1, 2, 3}));
    QCOMPARE(h.cmds.count(), 1);
    QCOMPARE(int(h.cmds.last().command), 0x500);
    QCOMPARE(h.cmds.last().bytes, TestBytes::Filled());
    QVERIFY(h.refreshes().isEmpty());
}

void TestLedReply::presetFlagsAskForProject_data()
{
    QTest::addColumn<QString>("profile");
    // Twenty-preset profiles take bytes 0 to 19, and the ten-preset profile takes only 0 to 9, so
    // presets 10 and 19 stay 0 there.
    QTest::addColumn<QVector<int>>("flags");   // of presets 0, 3, 5, 9, 10 and 19 afterwards
    QTest::newRow("twenty presets") << "G281" << QVector<int>{1, 1, 0, 0, 1, 1};
    QTest::newRow("LED_152s: ten presets") << "152s" << QVector<int>{1, 1, 0, 0, 0, 0};
    QTest::newRow("G481: twenty presets") << "G481" << QVector<int>{1, 1, 0, 0, 1, 1};
}

void TestLedReply::presetFlagsAskForProject()
{
    QFETCH(QString, profile);
    QFETCH(QVector<int>, flags);
    Harness h(profile);
    // Preset 5 starts set so the test can show that a zero byte clears a flag that was already
    // set.
    h.st().presetValid[5] = 1;
    Reply r = Bytes({});
    // Any nonzero byte sets its preset's flag to 1: byte 0 holds 9 and byte 19 holds 0xFF, and
    // both read back as 1.
    r[0] = char(9);
    r[3] = char(5);
    r[10] = char(1);
    r[19] = char(0xFF);
    // Byte 20 lies outside every profile's preset range and must not be stored.
    r[20] = char(1);   // beyond the presets
    h.reply(0x604, r);
    QCOMPARE(h.refreshes(), (QStringList{FreshText(FreshPresetFlags, FreshSub0),
                                         FreshText(FreshProject, FreshProjectAsk),
                                         FreshText(FreshProject, FreshProjectName)}));
    // `presetInfos` counts how often preset information was requested; one flags report must
    // request it exactly once.
    QCOMPARE(h.presetInfos, 1);
    QVector<int> now;
    for (int k : {0, 3, 5, 9, 10, 19})
        now << int(h.st().presetValid[k]);
    QCOMPARE(now, flags);
}

void TestLedReply::versionsSkipTwoBytes()
{
    Harness h(QStringLiteral("G281"));
    // Words are read at bytes 0, 2, 4 and 6. Bytes 8 and 9 (0xEE 0xEE) are skipped, and the last
    // two words come from bytes 10 and 12, giving 5 and 0x0106.
    h.reply(0x109, Bytes({1, 0, 2, 0, 3, 0, 4, 0, 0xEE, 0xEE, 5, 0, 6, 1}));
    const WORD *v = h.st().versions;
    QCOMPARE((QVector<int>{v[0], v[1], v[2], v[3], v[4], v[5]}),
             (QVector<int>{1, 2, 3, 4, 5, 0x106}));
    QCOMPARE(h.refreshes(), QStringList{FreshText(FreshVersions, FreshSub0)});
}

void TestLedReply::captionSlotOnlyOwnOnByte()
{
    Harness h(QStringLiteral("G281"));
    // Every slot starts switched on so that the test can see which slot the reply turns off.
    for (CaptionData_ST &c : h.st().captions)
        c.OnOff = 1;
    // Byte 1 selects slot 1 and byte 0 is its on flag (0). Bytes 12 to 13 give HS 0x0110, bytes 20
    // to 21 give W 0x0200 (512), and bytes 22 to 23 give H 64.
    h.reply(0x21, Bytes({0, 1, 2, 3, 10, 20, 30, 40, 50, 60, 70, 80, 0x10, 0x01, 0x20, 0, 0x40,
                         0, 0x30, 0, 0x00, 0x02, 0x40, 0}));
    // Slots 0 and 2 keep their value of 1, so the reply writes only the on byte of the slot it
    // names.
    QCOMPARE(int(h.st().captions[0].OnOff), 1);
    QCOMPARE(int(h.st().captions[1].OnOff), 0);
    QCOMPARE(int(h.st().captions[2].OnOff), 1);
    const CaptionData_ST &c = h.st().captions[1];
    QCOMPARE(int(c.direction), 2);
    QCOMPARE(c.speed, 3);
    QCOMPARE(int(c.bgAlpha), 80);
    QCOMPARE(c.HS, 0x110);
    QCOMPARE(c.W, 512);
    QCOMPARE(c.H, 64);
    QCOMPARE(h.refreshes(), QStringList{FreshText(FreshCaption, FreshCaptionInfo)});
}

// A page built late is told the captions as the pages were last told them: the last record of
// each slot, in the order told, with the slot each named selected and the values it carried; a
// value the state took since without a refresh is no part of it.
void TestLedReply::captionsRetoldAsTold()
{
    Harness h(QStringLiteral("G281"));
    // Before any caption report, replaying the state tells the pages nothing.
    h.a->ReplayState();
    QVERIFY(h.captions.isEmpty());   // nothing told, nothing retold

    const auto report = [&h](int slot, int selected, int hs) {
        // The report puts the slot in byte 1, the horizontal start in byte 12 and the selected
        // slot in byte 24; all other bytes stay zero.
        h.reply(0x21, TestBytes::With({{1, slot}, {12, hs}, {24, selected}}, 0));
    };
    report(0, 0, 10);
    report(1, 1, 11);
    // A second record for slot 0 replaces its first, and slot 0 moves after slot 1 in the told
    // order.
    report(0, 1, 12);   // slot 0 again, naming slot 1 selected
    int slot = 2;
    // Switching to slot 2 is told as a record of its own, with slot 2 selected and a start of 0.
    h.a->FreshUI(ReqCaption, ReqCaptionSwitch, &slot);
    // Changing the state directly raises no refresh, so the replay must still show the 11 that was
    // last told for slot 1.
    h.st().captions[1].HS = 21;   // held now, told no more
    h.clear();

    h.a->ReplayState();
    QStringList told;
    for (const CaptionInfo &c : qAsConst(h.captions))
        told << QStringLiteral("%1/%2 at %3").arg(c.slot).arg(c.second).arg(c.HS);
    // Each entry reads slot/selected at HS. The order follows the last telling of each slot, and
    // the replay sends no commands.
    QCOMPARE(told, (QStringList{"1/1 at 11", "0/1 at 12", "2/2 at 0"}));
    QCOMPARE(h.cmds.count(), 0);
}

void TestLedReply::inputEdidByRecordId()
{
    Harness h(QStringLiteral("G281"));
    // Input 3 and input 5 now both carry record id 3, so one EDID reply for id 3 must update both.
    h.st().inputs[5].id = 3;   // two records carry id 3
    // Byte 0 is the record id. 0x00 0x0F gives 0x0F00, which is 3840, and 0x2D 0x00 gives 45.
    h.reply(0x619, Bytes({3, 0x00, 0x0F, 0x70, 0x08, 0x70, 0x17, 0x18, 0x01, 0x2D, 0x00}));
    for (int i : {3, 5}) {
        QCOMPARE(int(h.st().inputs[i].EdidHact), 3840);
        QCOMPARE(int(h.st().inputs[i].EdidVblank), 45);
    }
    // One refresh is raised per matching input, two in all.
    QCOMPARE(h.refreshes().size(), 2);

    Harness none(QStringLiteral("G281"));
    const QStringList before = dumpDevice(none.st(), *none.a);
    // Id 20 matches no input, so state and order stay as they were.
    none.reply(0x619, Bytes({20, 1, 1, 1, 1}));
    QCOMPARE(dumpDevice(none.st(), *none.a), before);
    QVERIFY(none.order.isEmpty());
}

void TestLedReply::reportLogLines_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("code");
    // `lines` is every "PC2_" message expected from the one reply, in order; which profiles log
    // depends on the profile.
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QStringList>("lines");
    // Byte 8 carries kind 0xFF.
    const Reply signal2 = Bytes({2, 1, 0x80, 0x07, 0x38, 0x04, 0x70, 0x17, 0xFF});
    const Reply window3 = Bytes({1, 0, 1, 3});
    const QString signalLine = QStringLiteral("PC2_USR_REQUEST_INPUT_SIGNAL 2");
    const QString windowLine = QStringLiteral("PC2_USR_REQUEST_LAYER_PARAMETERS_ALL layerData.Input 3");
    QTest::newRow("LED_281 input signal") << "G281" << 0x613 << signal2 << QStringList();
    QTest::newRow("LED_281 layer window") << "G281" << 0x661 << window3 << QStringList();
    QTest::newRow("LED_152s input signal") << "152s" << 0x613 << signal2 << QStringList();
    QTest::newRow("LED_152s layer window") << "152s" << 0x661 << window3 << QStringList{windowLine};
    QTest::newRow("LED_152s layer picture") << "152s" << 0x661 << Bytes({1, 1}) << QStringList();
    QTest::newRow("G481 layer window") << "G481" << 0x661 << window3 << QStringList();
    QTest::newRow("LED_285 input signal") << "285" << 0x613 << signal2 << QStringList{signalLine};
    // The LED_285 profile logs the input index before it checks the range, so input 7 appears in
    // the log even though the reply is dropped.
    QTest::newRow("LED_285 input signal 7, dropped after the line")
        << "285" << 0x613 << Bytes({7, 1}) << QStringList{"PC2_USR_REQUEST_INPUT_SIGNAL 7"};
    QTest::newRow("LED_285 layer window") << "285" << 0x661 << window3 << QStringList{windowLine};
    QTest::newRow("LED_335plus_B input signal") << "335" << 0x613 << signal2 << QStringList{signalLine};
    QTest::newRow("LED_335plus_B layer window") << "335" << 0x661 << window3 << QStringList{windowLine};
}

void TestLedReply::reportLogLines()
{
    QFETCH(QString, profile);
    QFETCH(int, code);
    QFETCH(Reply, reply);
    QFETCH(QStringList, lines);
    Harness h(profile);
    // Capture starts only after the harness is built, so only lines caused by the reply are
    // compared.
    LedLogLines log(QStringLiteral("PC2_"));
    h.reply(code, reply);
    QCOMPARE(log.lines(), lines);
}

void TestLedReply::outOfRangeDropped_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QByteArray>("bytes");
    // Each row names a reply whose index byte lies outside the profile's range, or a reply code
    // the analyser does not handle.
    QTest::newRow("caption slot 3") << "G281" << 0x21 << Bytes({1, 3, 1, 1, 1});
    QTest::newRow("caption slot 255") << "G281" << 0x21 << Bytes({1, 255, 1, 1, 1});
    QTest::newRow("input signal 8") << "G281" << 0x613 << Bytes({8, 1, 1, 1, 1, 1, 1, 1, 4});
    QTest::newRow("input signal 255") << "GX81" << 0x613 << Bytes({255, 1, 1, 1, 1, 1, 1, 1, 4});
    QTest::newRow("edid id 8") << "G281" << 0x619 << Bytes({8, 1, 1, 1, 1});
    QTest::newRow("crop input 8") << "G281" << 0x632 << Bytes({4, 8, 1, 1, 1});
    QTest::newRow("crop input 9") << "GX81" << 0x632 << Bytes({4, 9, 1, 1, 1});
    QTest::newRow("mosaic layer 4") << "G281" << 0x637 << Bytes({4, 1, 1, 1, 1});
    QTest::newRow("window layer 4") << "G281" << 0x661 << Bytes({4, 0, 1, 1, 1, 1});
    QTest::newRow("picture layer 200") << "G281" << 0x661 << Bytes({200, 1, 1, 1, 1, 1});
    QTest::newRow("unknown code") << "G281" << 0x777 << Bytes({0, 1, 1, 1, 1, 1});
    QTest::newRow("LED_152s input signal 6") << "152s" << 0x613 << Bytes({6, 1, 1, 1, 1, 1, 1, 1, 4});
    QTest::newRow("LED_152s input signal 7") << "152s" << 0x613 << Bytes({7, 1, 1, 1, 1, 1, 1, 1, 4});
    QTest::newRow("LED_152s mosaic layer 4") << "152s" << 0x637 << Bytes({4, 1, 1, 1, 1});
    QTest::newRow("G481 input signal 9") << "G481" << 0x613 << Bytes({9, 1, 1, 1, 1, 1, 1, 1, 4});
    QTest::newRow("G481 caption slot 3") << "G481" << 0x21 << Bytes({1, 3, 1, 1, 1});
    QTest::newRow("LED_285 input signal 5") << "285" << 0x613 << Bytes({5, 1, 0, 0x0F, 1, 1, 1, 1, 4});
    QTest::newRow("LED_285 mosaic layer 6") << "285" << 0x637 << Bytes({6, 1, 1, 1, 1});
    // The "285cap" profile is used for the layer 6 window row.
    QTest::newRow("LED_285 window layer 6") << "285cap" << 0x661 << Bytes({6, 0, 1, 1, 1, 1});
}

void TestLedReply::outOfRangeDropped()
{
    QFETCH(QString, profile);
    QFETCH(int, cmd);
    QFETCH(QByteArray, bytes);
    Harness h(profile);
    const QStringList before = dumpDevice(h.st(), *h.a);
    // Every row must leave the device dump, the order of sends and refreshes, and the recorded
    // commands unchanged.
    h.reply(ushort(cmd), bytes);
    QCOMPARE(dumpDevice(h.st(), *h.a), before);
    QVERIFY(h.order.isEmpty());
    QCOMPARE(h.cmds.count(), 0);
}

// ---- caption transfer --------------------------------------------------------------------

void TestLedReply::transfer_data()
{
    // `length` is the plane size. Blocks hold 4096 bytes as four chunks of 1024. The last-chunk
    // columns give the block and chunk index and the data count of the final chunk.
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("chunks");
    QTest::addColumn<int>("lastBlock");
    QTest::addColumn<int>("lastChunk");
    QTest::addColumn<int>("lastCount");
    QTest::addColumn<QByteArray>("lastHead");   // the last chunk's first seven bytes, if given
    QTest::newRow("one short chunk") << "G281" << 0 << 600 << 1 << 1 << 0 << 0 << 600
                                     << QByteArray::fromHex("00010000015802");
    QTest::newRow("exactly one chunk") << "G281" << 1 << 1024 << 1 << 1 << 0 << 0 << 1024
                                       << QByteArray();
    // 5000 bytes are 4 × 1024 + 904, so five chunks across two blocks; the last is block 1, chunk
    // 0 with count 0x0388, which is 904.
    QTest::newRow("into a second block") << "G281" << 2 << 5000 << 2 << 5 << 1 << 0 << 904
                                         << QByteArray::fromHex("02020100018803");
    // 30720 bytes are 30 full chunks, which need 7.5 blocks, so the count rounds up to 8 blocks
    // and the last chunk is block 7, chunk 1.
    QTest::newRow("eight blocks") << "G281" << 1 << 30720 << 8 << 30 << 7 << 1 << 1024
                                  << QByteArray();
    // 255 × 4096 is the largest size whose block count still fits in the one-byte header field;
    // 1020 chunks end at block 254, chunk 3.
    QTest::newRow("largest plane: 255 blocks")
        << "G281" << 2 << 255 * 4096 << 255 << 1020 << 254 << 3 << 1024 << QByteArray();
    QTest::newRow("LED_152s, 10000 bytes") << "152s" << 1 << 10000 << 3 << 10 << 2 << 1 << 784
                                           << QByteArray::fromHex("01030201011003");
    QTest::newRow("LED_152s, 600 bytes") << "152s" << 2 << 600 << 1 << 1 << 0 << 0 << 600
                                         << QByteArray::fromHex("02010000015802");
    QTest::newRow("G481, 10000 bytes") << "G481" << 0 << 10000 << 3 << 10 << 2 << 1 << 784
                                       << QByteArray::fromHex("00030201011003");
    QTest::newRow("LED_285, 4096 bytes") << "285" << 1 << 4096 << 1 << 4 << 0 << 3 << 1024
                                         << QByteArray::fromHex("01010003010004");
    QTest::newRow("LED_285, 5000 bytes") << "285cap" << 2 << 5000 << 2 << 5 << 1 << 0 << 904
                                         << QByteArray::fromHex("02020100018803");
}

void TestLedReply::transfer()
{
    QFETCH(QString, profile);
    QFETCH(int, slot);
    QFETCH(int, length);
    QFETCH(int, blocks);
    QFETCH(int, chunks);
    QFETCH(int, lastBlock);
    QFETCH(int, lastChunk);
    QFETCH(int, lastCount);
    QFETCH(QByteArray, lastHead);
    Harness h(profile);
    const QByteArray plane = Plane(length);
    CaptionTransfer_ST t;
    t.slot = slot;
    t.bitmap = reinterpret_cast<const BYTE *>(plane.constData());
    t.length = length;
    // Starting the transfer sends the first chunk at once and writes the block count back into
    // `t`.
    h.a->FreshUI(ReqCaption, ReqCaptionTransfer, &t);
    QCOMPARE(t.blockCount, blocks);
    // Two acknowledgements more than there are chunks are sent, to show that acknowledging the
    // last chunk ends the transfer.
    for (int i = 0; i < chunks + 2; ++i)   // two acknowledgements past the end send nothing
        Ack(h);
    QCOMPARE(h.cmds.count(), chunks);
    QByteArray received;
    for (int i = 0; i < chunks; ++i) {
        const CmdRecorder::Entry &e = h.cmds.entries[i];
        QCOMPARE(int(e.command), 0x1E);
        // Every chunk is recorded with index 0.
        QCOMPARE(e.index, 0);
        const Chunk c = ChunkOf(e);
        QCOMPARE(c.slot, slot);
        QCOMPARE(c.blocks, blocks);
        // Chunks are numbered in order, four per block, so the i-th chunk is block i / 4 and chunk
        // i % 4.
        QCOMPARE(c.block, i / 4);
        QCOMPARE(c.chunk, i % 4);
        const bool last = i == chunks - 1;
        QCOMPARE(c.last, last ? 1 : 0);
        QCOMPARE(c.count, last ? lastCount : 1024);
        // The fill after the data stays 0x55.
        QCOMPARE(e.bytes.mid(7 + c.count),
                 TestBytes::Filled(TestBytes::kLongPayload - 7 - c.count));
        received += c.data;
    }
    const Chunk end = ChunkOf(h.cmds.last());
    QCOMPARE(end.block, lastBlock);
    QCOMPARE(end.chunk, lastChunk);
    // Joining the data of all chunks in sending order must give back the whole plane.
    QCOMPARE(received, plane);
    if (!lastHead.isEmpty())
        QCOMPARE(h.cmds.last().bytes.left(7), lastHead);
}

void TestLedReply::mismatchedAckSendsNothing_data()
{
    QTest::addColumn<QByteArray>("ack");
    // Each row differs from the in-flight chunk (slot 0, block 0, chunk 0) in exactly one field.
    QTest::newRow("other slot") << Bytes({1, 0, 0});
    QTest::newRow("other block") << Bytes({0, 1, 0});
    QTest::newRow("other chunk") << Bytes({0, 0, 1});
}

void TestLedReply::mismatchedAckSendsNothing()
{
    QFETCH(QByteArray, ack);
    Harness h(QStringLiteral("G281"));
    // An acknowledgement that arrives with no transfer running sends nothing.
    h.reply(0x1F, Bytes({0, 0, 0}));   // no transfer running
    QCOMPARE(h.cmds.count(), 0);
    const QByteArray plane = Plane(5000);
    // The slot is left at its default; the matching ack below is built from the sent header, so
    // its value does not matter to this test.
    CaptionTransfer_ST t;
    t.bitmap = reinterpret_cast<const BYTE *>(plane.constData());
    t.length = plane.size();
    h.a->FreshUI(ReqCaption, ReqCaptionTransfer, &t);
    QCOMPARE(h.cmds.count(), 1);
    // An ack that differs in any one field must not move the transfer on.
    h.reply(0x1F, ack);
    QCOMPARE(h.cmds.count(), 1);
    Ack(h);   // the matching one still continues
    QCOMPARE(h.cmds.count(), 2);
    QCOMPARE(ChunkOf(h.cmds.last()).chunk, 1);
}

void TestLedReply::refusedStartSendsNothing_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("plane");
    // Rows cover a zero length, a missing plane, a negative length, slot 3 and 256 blocks, which
    // no longer fits the one-byte block count; each must be refused.
    QTest::newRow("empty plane") << 0 << 0 << true;
    QTest::newRow("no plane") << 0 << 600 << false;
    QTest::newRow("negative length") << 0 << -5 << true;
    QTest::newRow("slot 3") << 3 << 600 << true;
    QTest::newRow("block count over a byte") << 0 << 256 * 4096 << true;
}

void TestLedReply::refusedStartSendsNothing()
{
    QFETCH(int, slot);
    QFETCH(int, length);
    QFETCH(bool, plane);
    Harness h(QStringLiteral("G281"));
    const QByteArray running = Plane(5000);
    CaptionTransfer_ST first;
    first.bitmap = reinterpret_cast<const BYTE *>(running.constData());
    first.length = running.size();
    h.a->FreshUI(ReqCaption, ReqCaptionTransfer, &first);
    // `qMax` keeps the plane size non-negative for the negative-length row, since a negative size
    // cannot be used to build the plane.
    const QByteArray bytes = Plane(qMax(length, 0));
    CaptionTransfer_ST t;
    t.slot = slot;
    t.bitmap = plane ? reinterpret_cast<const BYTE *>(bytes.constData()) : nullptr;
    t.length = length;
    h.a->FreshUI(ReqCaption, ReqCaptionTransfer, &t);
    // Only the running transfer's first chunk was recorded, so the refused start sent nothing.
    QCOMPARE(h.cmds.count(), 1);
    // The refused request ended the running transfer too.
    h.reply(0x1F, Bytes({0, 0, 0}));
    QCOMPARE(h.cmds.count(), 1);
    // A null request is refused as well.
    h.a->FreshUI(ReqCaption, ReqCaptionTransfer, nullptr);
    QCOMPARE(h.cmds.count(), 1);
}

void TestLedReply::newStartReplacesRunning()
{
    Harness h(QStringLiteral("G281"));
    const QByteArray a = Plane(5000);
    // Every byte of the second plane is 0xA5, so its data cannot be mistaken for the pattern of
    // the first.
    const QByteArray b = QByteArray(5000, char(0xA5));
    CaptionTransfer_ST ta;
    ta.bitmap = reinterpret_cast<const BYTE *>(a.constData());
    ta.length = a.size();
    h.a->FreshUI(ReqCaption, ReqCaptionTransfer, &ta);
    // The ack moves the first transfer on to block 0, chunk 1, which makes two commands.
    Ack(h);   // (0, 1) of the first plane out
    CaptionTransfer_ST tb;
    tb.slot = 2;
    tb.bitmap = reinterpret_cast<const BYTE *>(b.constData());
    tb.length = b.size();
    h.a->FreshUI(ReqCaption, ReqCaptionTransfer, &tb);
    // The new start sends its own first chunk at once, making three commands.
    QCOMPARE(h.cmds.count(), 3);
    // An acknowledgement of the first transfer's chunk arriving after the replacement must be
    // ignored.
    h.reply(0x1F, Bytes({0, 0, 1}));   // late acknowledgement of the first transfer
    QCOMPARE(h.cmds.count(), 3);
    Ack(h);
    QCOMPARE(h.cmds.count(), 4);
    const Chunk c = ChunkOf(h.cmds.last());
    QCOMPARE(c.slot, 2);
    QCOMPARE(c.chunk, 1);
    // The replacement's second chunk carries bytes 1024 to 2047 of the new plane.
    QCOMPARE(c.data, b.mid(1024, 1024));
}

void TestLedReply::planeFreedMidTransfer()
{
    Harness h(QStringLiteral("G281"));
    const QByteArray expected = Plane(5000);
    auto *plane = new BYTE[5000];
    std::memcpy(plane, expected.constData(), 5000);
    auto *t = new CaptionTransfer_ST;
    t->slot = 1;
    t->bitmap = plane;
    t->length = 5000;
    h.a->FreshUI(ReqCaption, ReqCaptionTransfer, t);
    // Both the plane and the request are freed right after the start. The test expects the data to
    // come through intact, so the transfer must not keep pointers into either.
    delete[] plane;
    delete t;
    for (int i = 0; i < 5; ++i)
        Ack(h);
    QCOMPARE(h.cmds.count(), 5);
    QByteArray received;
    for (const CmdRecorder::Entry &e : h.cmds.entries)
        received += ChunkOf(e).data;
    QCOMPARE(received, expected);
}

// The link sends a chunk again when its acknowledgement is lost, and the device answers every
// copy, some late: each chunk still leaves once, in order, and nothing follows the last one.
void TestLedReply::repeatedAcksSendNothing()
{
    Harness h(QStringLiteral("G281"));
    const QByteArray plane = Plane(5000);
    CaptionTransfer_ST t;
    t.slot = 1;
    t.bitmap = reinterpret_cast<const BYTE *>(plane.constData());
    t.length = plane.size();
    h.a->FreshUI(ReqCaption, ReqCaptionTransfer, &t);
    // Acknowledges the i-th recorded chunk by its own header rather than the latest one, so old
    // chunks can be acknowledged late.
    const auto ackOf = [&h](int i) {
        const Chunk c = ChunkOf(h.cmds.entries.at(i));
        h.reply(0x1F, Bytes({c.slot, c.block, c.chunk}));
    };
    for (int i = 0; i < 5; ++i) {
        // Before the acks for chunk i, exactly i + 1 chunks have left, so repeated and late acks
        // never send an extra chunk.
        QCOMPARE(h.cmds.count(), i + 1);
        ackOf(i);
        ackOf(i);
        // From the second round on, the previous chunk is acknowledged once more, late.
        if (i > 0)
            ackOf(i - 1);
    }
    // A repeated ack of the last chunk sends nothing after the transfer has ended.
    ackOf(4);
    QCOMPARE(h.cmds.count(), 5);
    QByteArray received;
    for (int i = 0; i < 5; ++i) {
        const Chunk c = ChunkOf(h.cmds.entries[i]);
        // Block × 4 + chunk must equal the sending position, so every chunk left once and in
        // order.
        QCOMPARE(c.block * 4 + c.chunk, i);
        received += c.data;
    }
    QCOMPARE(received, plane);
}

// The page hears of a transfer as the device takes it: each chunk the device confirmed, the
// confirmation of the last one, and a chunk the link gave up, which ends the transfer at once.
// A chunk given up that is not the one in flight (one confirmed before, one of a transfer
// replaced or given up before, another command's bytes) changes nothing. The trace: "chunk b.c"
// for each chunk sent, "sent", "done" and "failed" with the chunks confirmed of those the
// caption has.
void TestLedReply::transferNews_data()
{
    QTest::addColumn<QString>("profile");
    // "ack" the last chunk sent; "discard k" the k-th chunk sent (its first 32 payload bytes),
    // "discard as 0x20" the same bytes under another command word; "cancel" (or "cancel
    // other", another record); "replace": a new transfer of another plane to slot 2.
    QTest::addColumn<QStringList>("steps");
    // For a 5000-byte plane, the total is 5 chunks; "sent n/5" follows each confirmed chunk before
    // the last, and "done 5/5" follows the last.
    QTest::addColumn<QStringList>("trace");   // after "chunk 0.0", which the start sends

    const QStringList whole{"chunk 0.1", "sent 1/5", "chunk 0.2", "sent 2/5", "chunk 0.3", "sent 3/5",
                            "chunk 1.0", "sent 4/5", "done 5/5"};
    for (const char *profile : {"G281", "152s", "285"}) {
        // Row names get the profile in front, so each of the three profiles runs the same cases.
        const auto row = [profile](const char *name) {
            return &QTest::addRow("%s: %s", profile, name);
        };
        *row("every chunk confirmed, then again") << profile
            << QStringList{"ack", "ack", "ack", "ack", "ack", "ack"} << whole;
        *row("the chunk in flight given up") << profile
            << QStringList{"ack", "discard 1", "ack", "discard 1"}
            << QStringList{"chunk 0.1", "sent 1/5", "failed 1/5"};
        *row("the last chunk given up") << profile
            << QStringList{"ack", "ack", "ack", "ack", "discard 4"}
            << QStringList{"chunk 0.1", "sent 1/5", "chunk 0.2", "sent 2/5", "chunk 0.3", "sent 3/5",
                           "chunk 1.0", "sent 4/5", "failed 4/5"};
        *row("a chunk confirmed before") << profile
            << QStringList{"ack", "discard 0", "ack"}
            << QStringList{"chunk 0.1", "sent 1/5", "chunk 0.2", "sent 2/5"};
        *row("given up after the end") << profile
            << QStringList{"ack", "ack", "ack", "ack", "ack", "discard 4"} << whole;
        *row("another command's bytes") << profile
            << QStringList{"ack", "discard as 0x20", "ack"}
            << QStringList{"chunk 0.1", "sent 1/5", "chunk 0.2", "sent 2/5"};
        *row("cancelled") << profile
            << QStringList{"ack", "cancel", "ack", "discard 1"}
            << QStringList{"chunk 0.1", "sent 1/5"};
        *row("another record's cancel") << profile
            << QStringList{"ack", "cancel other", "ack"}
            << QStringList{"chunk 0.1", "sent 1/5", "chunk 0.2", "sent 2/5"};
        *row("a replaced transfer's chunk") << profile
            << QStringList{"ack", "replace", "discard 1", "ack", "discard 3"}
            << QStringList{"chunk 0.1", "sent 1/5", "chunk 0.0", "chunk 0.1", "sent 1/5", "failed 1/5"};
    }
}

void TestLedReply::transferNews()
{
    QFETCH(QString, profile);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, trace);
    Harness h(profile);
    QStringList events;
    // `DirectConnection` appends each event as it is emitted, so `events` keeps the order of sends
    // and news. `&h.cmds` only serves as the context object.
    QObject::connect(h.a, &Analyze_LED_Mdata::SigSendUdpLongCmd, &h.cmds,
                     [&events](WORD, BYTE *p, BYTE, QString) {
                         // The payload's bytes 2 and 3 are the block and chunk of the chunk being
                         // sent.
                         events << QStringLiteral("chunk %1.%2").arg(p[2]).arg(p[3]);
                     }, Qt::DirectConnection);
    QObject::connect(h.a, &Analyze_LED_Mdata::SigFreshViewData, &h.cmds,
                     [&events](unsigned int t, unsigned int s, void *d, QString) {
                         // Only caption news other than caption info is traced.
                         if (t != FreshCaption || s == FreshCaptionInfo)
                             return;
                         const auto *c = static_cast<const CaptionChunks_ST *>(d);
                         const char *what = s == FreshCaptionSent ? "sent" : s == FreshCaptionDone ? "done"
                                          : s == FreshCaptionFailed ? "failed" : "?";
                         // The data carries how many chunks were confirmed and how many the
                         // caption has in all.
                         events << QStringLiteral("%1 %2/%3").arg(QLatin1String(what)).arg(c->confirmed).arg(c->total);
                     }, Qt::DirectConnection);
    const QByteArray plane = Plane(5000);
    const QByteArray other(5000, char(0xA5));
    CaptionTransfer_ST t;
    t.slot = 1;
    t.bitmap = reinterpret_cast<const BYTE *>(plane.constData());
    t.length = plane.size();
    CaptionTransfer_ST replacement;
    replacement.slot = 2;
    replacement.bitmap = reinterpret_cast<const BYTE *>(other.constData());
    replacement.length = other.size();
    h.a->FreshUI(ReqCaption, ReqCaptionTransfer, &t);
    for (const QString &step : steps) {
        const QStringList w = step.split(QLatin1Char(' '));
        if (step == QLatin1String("ack")) {
            Ack(h);
        } else if (w[0] == QLatin1String("discard")) {
            const bool asOther = w[1] == QLatin1String("as");
            // "discard k" hands over the first 32 bytes of the k-th sent chunk; "discard as 0x20"
            // uses the latest sent chunk, reported under command word 0x20 instead of 0x1E.
            QByteArray head = h.cmds.entries.at(asOther ? h.cmds.count() - 1 : w[1].toInt()).bytes.left(32);
            h.a->CommandDiscarded(asOther ? 0x20 : 0x1E, reinterpret_cast<const BYTE *>(head.constData()));
        } else if (step == QLatin1String("cancel")) {
            h.a->FreshUI(ReqCaption, ReqCaptionCancel, &t);
        } else if (step == QLatin1String("cancel other")) {
            // The copy holds the same values as `t` but lives at another address.
            CaptionTransfer_ST copy = t;
            h.a->FreshUI(ReqCaption, ReqCaptionCancel, &copy);
        } else if (step == QLatin1String("replace")) {
            h.a->FreshUI(ReqCaption, ReqCaptionTransfer, &replacement);
        }
    }
    // The start itself emits "chunk 0.0" before any step runs, so it comes before the row's
    // expected trace.
    QCOMPARE(events, QStringList{"chunk 0.0"} + trace);
}

QTEST_GUILESS_MAIN(TestLedReply)
#include "tst_ledreply.moc"
