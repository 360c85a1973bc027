/*
 * Tests helpers that write and read little-endian words of 1 to 4 bytes in fixed byte blocks: a
 * 32-byte parameter block and a 1344-byte long payload, both filled with 0x55 by their factory
 * functions. A writer returns false and changes nothing unless the whole word fits inside the
 * block; it keeps only the word's low bytes. A Reader returns 0 for any word reaching outside its
 * block, and for every read of a null block. The table-driven test writes each case into a 0x55
 * block to check the exact bytes. It then writes into a 0xEE block to check the read-back.
 */
#include <QtTest>

#include "wirebytes.h"

namespace {

// Any width other than 1 to 3 goes to the 32-bit writer; the tables use only 1 to 4.
bool Put(Wire::Params &p, int width, int at, quint32 value)
{
    switch (width) {
    case 1: return Wire::PutU8(p, at, value);
    case 2: return Wire::PutU16(p, at, value);
    case 3: return Wire::PutU24(p, at, value);
    default: return Wire::PutU32(p, at, value);
    }
}

quint32 Get(const Wire::Reader &r, int width, int at)
{
    switch (width) {
    case 1: return r[at];
    case 2: return r.U16(at);
    case 3: return r.U24(at);
    default: return r.U32(at);
    }
}

// Copying the block into a QByteArray lets QCOMPARE print both byte strings when they differ.
QByteArray Bytes(const Wire::Params &p)
{
    return QByteArray(reinterpret_cast<const char *>(p.data()), int(p.size()));
}

} // namespace

class TestWireBytes : public QObject
{
    Q_OBJECT
private slots:
    void words_data();
    void words();
    void wordRunWholeOrNothing();
    void filledBlocks();
    void readerOfShortOrMissingBlock();
};

void TestWireBytes::words_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("at");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QByteArray>("written");   // the bytes from `at` on; empty: refused
    QTest::addColumn<quint32>("read");
    // 0x1234 is stored low byte first: 34 then 12.
    QTest::newRow("16-bit, low byte first") << 2 << 0 << 0x1234u << QByteArray("\x34\x12", 2) << 0x1234u;
    // Only the low 16 bits of 0x12345 are kept: 0x2345, written as 45 23.
    QTest::newRow("16-bit keeps the low bits") << 2 << 5 << 0x12345u << QByteArray("\x45\x23", 2) << 0x2345u;
    QTest::newRow("24-bit") << 3 << 17 << 0xABCDEFu << QByteArray("\xEF\xCD\xAB", 3) << 0xABCDEFu;
    // quint32(-2) is 0xFFFFFFFE; its low three bytes FE FF FF read back as 0xFFFFFE, with no sign
    // extension.
    QTest::newRow("24-bit of a negative int") << 3 << 2 << quint32(-2) << QByteArray("\xFE\xFF\xFF", 3)
                                              << 0xFFFFFEu;
    // 28 + 4 = 32, the block length, so a word ending on the last byte fits.
    QTest::newRow("32-bit in the last four bytes") << 4 << 28 << 0x89ABCDEFu
                                                   << QByteArray("\xEF\xCD\xAB\x89", 4) << 0x89ABCDEFu;
    QTest::newRow("8-bit in the last byte") << 1 << 31 << 0x1FFu << QByteArray("\xFF", 1) << 0xFFu;
    // 31 + 2 = 33 exceeds 32, so the write is refused and the read returns 0.
    QTest::newRow("16-bit over the end") << 2 << 31 << 0x1234u << QByteArray() << 0u;
    QTest::newRow("32-bit over the end") << 4 << 29 << 0x1234u << QByteArray() << 0u;
    QTest::newRow("past the end") << 1 << 32 << 0x12u << QByteArray() << 0u;
    QTest::newRow("negative position") << 2 << -1 << 0x1234u << QByteArray() << 0u;
}

void TestWireBytes::words()
{
    QFETCH(int, width);
    QFETCH(int, at);
    QFETCH(quint32, value);
    QFETCH(QByteArray, written);
    QFETCH(quint32, read);
    Wire::Params p = Wire::Filled();
    // The writer's result must be true exactly in rows that expect bytes.
    QCOMPARE(Put(p, width, at, value), !written.isEmpty());
    // On refusal the block must still be all 0x55; otherwise only the written bytes, starting at
    // `at`, differ.
    QByteArray expected(Wire::kParamLen, char(0x55));
    if (!written.isEmpty())
        expected.replace(at, written.size(), written);
    QCOMPARE(Bytes(p), expected);
    // Read from a block holding the word; outside it reads 0 whatever lies there.
    Wire::Params source;
    // For refused rows the 0xEE bytes stay in place, so a read that used an in-range byte would
    // give a nonzero value; 0 proves the whole word reads as 0.
    source.fill(0xEE);
    // The result is ignored here because the first half of the test already checked it.
    Put(source, width, at, value);
    QCOMPARE(Get(Wire::Reader(source), width, at), read);
}

void TestWireBytes::wordRunWholeOrNothing()
{
    Wire::Params p = Wire::Filled();
    // Three words from 26 take bytes 26 to 31 and fit exactly.
    QVERIFY(Wire::PutU16s(p, 26, {1, 0x0203, 0xFFFF}));
    // Bytes 24 and 25 stay 0x55; then come 01 00, 03 02 and FF FF.
    QCOMPARE(Bytes(p).mid(24), QByteArray("\x55\x55\x01\x00\x03\x02\xFF\xFF", 8));
    Wire::Params q = Wire::Filled();
    // From 28 the run would need bytes up to 33, so it is refused and not even the first word is
    // written.
    QVERIFY(!Wire::PutU16s(q, 28, {1, 2, 3}));
    QCOMPARE(Bytes(q), QByteArray(Wire::kParamLen, char(0x55)));
}

void TestWireBytes::filledBlocks()
{
    const Wire::Params p = Wire::Filled();
    QCOMPARE(int(p.size()), 32);
    QVERIFY(std::all_of(p.begin(), p.end(), [](BYTE b) { return b == 0x55; }));
    const Wire::LongPayload l = Wire::FilledLong();
    QCOMPARE(int(l.size()), 1344);
    QVERIFY(std::all_of(l.begin(), l.end(), [](BYTE b) { return b == 0x55; }));
}

void TestWireBytes::readerOfShortOrMissingBlock()
{
    // A Reader may cover fewer bytes than a parameter block: here only three.
    const BYTE three[3] = {1, 2, 3};
    const Wire::Reader r(three, 3);
    // Bytes 01 02 03 read low byte first give 0x030201.
    QCOMPARE(r.U24(0), 0x030201u);
    // A 16-bit word at 2 needs byte 3, which lies outside the three bytes, so the whole word reads
    // 0.
    QCOMPARE(r.U16(2), 0u);
    QCOMPARE(int(r[3]), 0);
    // A null block reports size 0 whatever length is given, so every read returns 0.
    const Wire::Reader none(nullptr, 32);
    QCOMPARE(none.size(), 0);
    QCOMPARE(int(none[0]), 0);
    QCOMPARE(none.U32(0), 0u);
    BYTE out[2] = {0, 0};
    // PutLE refuses a null buffer, refuses a request that does not fit two bytes, and writes
    // 0x0102 low byte first, so out[0] is 2.
    QVERIFY(!Wire::PutLE(nullptr, 32, 0, 2, 1));
    QVERIFY(!Wire::PutLE(out, 2, 0, 5, 1));
    QVERIFY(Wire::PutLE(out, 2, 0, 2, 0x0102));
    QCOMPARE(int(out[0]), 2);
}

// No application object is needed, since the test touches neither events nor translation.
QTEST_APPLESS_MAIN(TestWireBytes)
#include "tst_wirebytes.moc"
