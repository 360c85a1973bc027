/*
 * Checks the byte-level frame builders and parsers. A short frame is 39 bytes: a 6-byte header, a
 * 32-byte parameter block starting at offset 6, and a checksum at byte 38. A long frame is 1359
 * bytes: an 8-byte header, command and count fields, and a payload from offset 14, with a trailing
 * sum over the 1358 bytes before it. Helpers build frames with `BuildShortFrame` and
 * `BuildLongFrame`, and the tests compare them with exact bytes. The parsers are fed damaged or
 * truncated copies, and the count of packed frames in a long reply must stay inside the payload.
 */
#include <QtTest>

#include <array>
#include <vector>

#include "frame.h"

namespace {

QByteArray bytes(const BYTE *p, std::size_t n)
{
    // Wraps a raw buffer so that `QCOMPARE` can print any difference as bytes.
    return QByteArray(reinterpret_cast<const char *>(p), static_cast<int>(n));
}

std::vector<BYTE> shortFrame(WORD cmd, std::initializer_list<BYTE> params = {})
{
    // Every parameter byte not given keeps the fill value. The callers here pass at most five
    // bytes.
    std::array<BYTE, Frame::kParamLen> block;
    block.fill(Frame::kFill);
    std::size_t i = 0;
    for (BYTE b : params)
        block[i++] = b;
    std::vector<BYTE> f(Frame::kShortLen);
    Frame::BuildShortFrame(f.data(), cmd, block.data());
    return f;
}

// The declared count is written separately from the number of frames actually packed, so tests can
// declare more frames than exist. For example, `longReply(2, 2)` packs commands 0x0900 and 0x0901
// into slots 0 and 1, and the rest of the payload stays zero.
std::vector<BYTE> longReply(BYTE declaredCount, std::size_t realFrames)
{
    std::vector<BYTE> payload(Frame::kLongPayloadLen, 0);
    for (std::size_t i = 0; i < realFrames && i < Frame::kMaxPackedFrames; ++i) {
        auto f = shortFrame(static_cast<WORD>(0x0900 + i));
        std::copy(f.begin(), f.end(), payload.begin() + i * Frame::kShortLen);
    }
    std::vector<BYTE> frame(Frame::kLongLen);
    Frame::BuildLongFrame(frame.data(), Frame::CmdLongReply, declaredCount, payload.data());
    return frame;
}

} // namespace

class TestFrame : public QObject
{
    Q_OBJECT
private slots:
    void inquiryFrameIsExact()
    {
        const auto f = shortFrame(Frame::CmdInquire);
        // The expected frame is the 6 header bytes, then 32 fill bytes, then checksum 0xBA: 39
        // bytes in all.
        QByteArray expected = QByteArray::fromHex("EDCB28388280") + QByteArray(32, '\x55');
        expected.append(char(0xBA));
        QCOMPARE(bytes(f.data(), f.size()), expected);
    }

    void discoveryFrameChecksum()
    {
        const auto f = shortFrame(Frame::CmdDiscover, {0xFF, 192, 168, 1, 10});
        QCOMPARE(int(f[38]), 0x81);
        // The five parameters land at offsets 6 to 10, just after the header.
        QCOMPARE(bytes(f.data() + 6, 5), QByteArray::fromHex("FFC0A8010A"));
    }

    void nullParamsKeepFill()
    {
        std::vector<BYTE> f(Frame::kShortLen, 0);
        Frame::BuildShortFrame(f.data(), Frame::CmdInquire, nullptr);
        // `f` starts zeroed, so matching the fill-built frame shows that null parameters are
        // written as the fill value and not skipped.
        QCOMPARE(bytes(f.data(), f.size()), bytes(shortFrame(Frame::CmdInquire).data(), 39));
    }

    void longHeaderSum()
    {
        QCOMPARE(int(Frame::Sum(Frame::kLongHeader, Frame::kLongHeaderLen)), 0x6C);
    }

    void longFrameLayout()
    {
        std::vector<BYTE> payload(Frame::kLongPayloadLen);
        for (std::size_t i = 0; i < payload.size(); ++i)
            payload[i] = static_cast<BYTE>(i * 7);
        std::vector<BYTE> f(Frame::kLongLen, 0);
        Frame::BuildLongFrame(f.data(), 0x0403, 5, payload.data());
        // Bytes 8 and 9 hold the command low byte first, byte 10 the count 5, byte 11 is 0x55, and
        // bytes 12 and 13 repeat the command.
        QCOMPARE(bytes(f.data(), 14), QByteArray::fromHex("D2E3F40516273849 0304 05 55 0304"));
        QCOMPARE(bytes(f.data() + 14, payload.size()), bytes(payload.data(), payload.size()));
        // The last byte, index 1358, is the sum of every byte before it.
        QCOMPARE(f[1358], Frame::Sum(f.data(), 1358));
        QCOMPARE(Frame::CheckLongFrame(f.data(), f.size()), Frame::ParseResult::Ok);
        QCOMPARE(Frame::LongFrameCommand(f.data()), WORD(0x0403));
    }

    void replyHeaderBytesTwoAndThreeAreFree()
    {
        auto f = shortFrame(0x0901, {1, 2, 3});
        f[2] = 0x00;
        f[3] = 0xAA;
        // Bytes 2 and 3 are changed and the checksum recomputed. The frame must still parse,
        // because only bytes 0 and 1 of the header are checked (see the rows with a wrong first or
        // second byte).
        MakeCheckSum(f.data(), f.size());
        Frame::ShortFrameView v;
        QCOMPARE(Frame::ParseShortFrame(f.data(), f.size(), &v), Frame::ParseResult::Ok);
        QCOMPARE(v.command, WORD(0x0901));
        QCOMPARE(bytes(v.params, 3), QByteArray::fromHex("010203"));
        // The view points into the caller's buffer rather than copying it, so it is valid only
        // while `f` lives.
        QCOMPARE(v.params, f.data() + 6);
    }

    void badChecksumIsLoggedAndRefused()
    {
        auto f = shortFrame(Frame::CmdInquire);
        f[38] = 0x12;
        // A different message text would fail the test.
        QTest::ignoreMessage(QtDebugMsg, "Checksum Error, Rec: 0x12, Cal: 0xBA\n");
        QCOMPARE(Frame::ParseShortFrame(f.data(), f.size(), nullptr), Frame::ParseResult::BadChecksum);
    }

    void damagedShortFrames_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("result");
        const auto good = shortFrame(0x0901, {9, 8, 7});
        const QByteArray whole = bytes(good.data(), good.size());
        QTest::newRow("empty") << QByteArray() << int(Frame::ParseResult::Truncated);
        // One correct header byte is a possible start of a frame and counts as Truncated. One
        // wrong byte (the "garbage byte" row) is NotAFrame at once.
        QTest::newRow("first header byte only") << whole.left(1) << int(Frame::ParseResult::Truncated);
        QTest::newRow("header only") << whole.left(6) << int(Frame::ParseResult::Truncated);
        QTest::newRow("one byte short") << whole.left(38) << int(Frame::ParseResult::Truncated);
        QTest::newRow("wrong first byte") << QByteArray(whole).replace(0, 1, "\xEE") << int(Frame::ParseResult::NotAFrame);
        QTest::newRow("wrong second byte") << QByteArray(whole).replace(1, 1, "\x00", 1) << int(Frame::ParseResult::NotAFrame);
        QTest::newRow("garbage byte") << QByteArray(1, '\x01') << int(Frame::ParseResult::NotAFrame);
        QTest::newRow("whole") << whole << int(Frame::ParseResult::Ok);
        // Bytes after the 39th are ignored.
        QTest::newRow("trailing bytes") << whole + QByteArray(5, '\x00') << int(Frame::ParseResult::Ok);
    }

    void damagedShortFrames()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, result);
        // A copy on the heap of exactly the given size lets the sanitizers see any overread.
        std::vector<BYTE> heap(data.begin(), data.end());
        // Empty input reaches the parser as a null pointer with size 0, which must give Truncated.
        const BYTE *p = heap.empty() ? nullptr : heap.data();
        QCOMPARE(int(Frame::ParseShortFrame(p, heap.size(), nullptr)), result);
    }

    void damagedLongFrames_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("result");
        const auto good = longReply(2, 2);
        const QByteArray whole = bytes(good.data(), good.size());
        QByteArray corrupt = whole;
        // Byte 700 lies inside the payload, so flipping one bit there changes only the checksum
        // result.
        corrupt[700] = char(corrupt[700] ^ 0x01);
        QTest::newRow("empty") << QByteArray() << int(Frame::ParseResult::Truncated);
        QTest::newRow("seven header bytes") << whole.left(7) << int(Frame::ParseResult::Truncated);
        QTest::newRow("header only") << whole.left(8) << int(Frame::ParseResult::Truncated);
        QTest::newRow("one byte short") << whole.left(1358) << int(Frame::ParseResult::Truncated);
        // Byte 7 is the last of the 8 header bytes, so even the final header byte is compared.
        QTest::newRow("last header byte wrong") << QByteArray(whole).replace(7, 1, "\x4A") << int(Frame::ParseResult::NotAFrame);
        QTest::newRow("payload bit flipped") << corrupt << int(Frame::ParseResult::BadChecksum);
        QTest::newRow("whole") << whole << int(Frame::ParseResult::Ok);
    }

    void damagedLongFrames()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, result);
        std::vector<BYTE> heap(data.begin(), data.end());
        const BYTE *p = heap.empty() ? nullptr : heap.data();
        // A debug line is expected only on checksum failures.
        if (result == int(Frame::ParseResult::BadChecksum))
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Checksum Error"));
        QCOMPARE(int(Frame::CheckLongFrame(p, heap.size())), result);
    }

    void packedCountIsBounded_data()
    {
        QTest::addColumn<int>("declared");
        QTest::addColumn<int>("readable");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("two") << 2 << 2;
        QTest::newRow("full payload") << 34 << 34;
        // The readable count is clamped to 34 frames. Any larger declared count, up to the byte
        // maximum 255, reads as 34 and logs a message about packed frames.
        QTest::newRow("one too many") << 35 << 34;
        QTest::newRow("byte maximum") << 255 << 34;
    }

    void packedCountIsBounded()
    {
        QFETCH(int, declared);
        QFETCH(int, readable);
        const auto f = longReply(static_cast<BYTE>(declared), 34);
        if (declared > 34)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("packed frames"));
        const std::size_t n = Frame::LongReplyPackedCount(f.data());
        QCOMPARE(int(n), readable);
        // Every frame that may be read lies inside the payload.
        QVERIFY(Frame::kLongPayloadOffset + n * Frame::kShortLen <= Frame::kLongLen - 1);
        for (std::size_t i = 0; i < n; ++i) {
            Frame::ShortFrameView v;
            const BYTE *p = f.data() + Frame::kLongPayloadOffset + i * Frame::kShortLen;
            // Each readable slot must parse as a whole short frame with the command it was packed
            // with.
            QCOMPARE(Frame::ParseShortFrame(p, Frame::kShortLen, &v), Frame::ParseResult::Ok);
            QCOMPARE(v.command, WORD(0x0900 + i));
        }
    }
};

QTEST_GUILESS_MAIN(TestFrame)
#include "tst_frame.moc"
