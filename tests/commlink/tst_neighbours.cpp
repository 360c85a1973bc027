/*
 * Checks Neighbours::TableHolds and Neighbours::TableLink against text laid out like Linux's
 * /proc/net/arp. Tables are assembled from kHeader and entry() lines, padded the way the system
 * pads them, or from hand-written lines for odd cases. The address asked is first turned into a
 * 32-bit value by Ipv4::Parse. Rows cover resolved and unresolved flags, look-alike addresses, odd
 * line ends and blanks, malformed fields, garbage and very large tables.
 */
#include <QtTest>

#include "ipv4.h"
#include "neighbours.h"

// The computer's neighbour table as Linux writes it (/proc/net/arp): does it hold a resolved
// entry for an address? Each row is a table and the address asked; the tables are built from
// the header and entry lines below, as the system lays them out.
namespace {

// The first line of a table is skipped whatever it holds, so this header only needs to stand in
// that place.
const QByteArray kHeader
    = "IP address       HW type     Flags       HW address            Mask     Device\n";

// Pads each field to its column width (17, 12, 12, 22, 9), then the device and a newline. With
// "eth0" a line is 72 + 4 + 1 = 77 bytes; the hardware type is always 0x1 and the mask "*".
QByteArray entry(const QByteArray &ip, const char *flags, const char *mac,
                 const char *device = "eth0")
{
    return ip.leftJustified(17, ' ') + QByteArray("0x1").leftJustified(12, ' ')
        + QByteArray(flags).leftJustified(12, ' ') + QByteArray(mac).leftJustified(22, ' ')
        + QByteArray("*").leftJustified(9, ' ') + device + '\n';
}

// kMac is the hardware address of resolved entries; kNoMac is what the system shows for an entry
// with no hardware address yet, which never counts as resolved.
const char kMac[] = "02:4b:41:56:00:32";
const char kNoMac[] = "00:00:00:00:00:00";

// Many entries of other addresses: a busy network's table.
QByteArray manyOthers(int n)
{
    QByteArray out;
    // 80 bytes per entry covers the 77 each line takes with the default device.
    out.reserve(n * 80);
    for (int i = 0; i < n; ++i) {
        const QByteArray ip = QStringLiteral("10.%1.%2.%3")
                                  .arg(i >> 16 & 0xFF)
                                  .arg(i >> 8 & 0xFF)
                                  .arg(i & 0xFF)
                                  .toLatin1();
        out += entry(ip, "0x2", kMac);
    }
    return out;
}

} // namespace

class TestNeighbours : public QObject
{
    Q_OBJECT
private slots:
    void tableHolds_data();
    void tableHolds();
    void tableLink_data();
    void tableLink();
};

void TestNeighbours::tableHolds_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("holds");

    // Every row asks for this address; `resolved` is its normal resolved line.
    const QString at = QStringLiteral("10.77.0.50");
    const QByteArray resolved = entry("10.77.0.50", "0x2", kMac);

    QTest::newRow("empty") << QByteArray() << at << false;
    QTest::newRow("header only") << kHeader << at << false;
    QTest::newRow("header without its line end") << kHeader.left(kHeader.size() - 1) << at << false;
    QTest::newRow("resolved") << kHeader + resolved << at << true;
    QTest::newRow("resolved, last line without its end")
        << kHeader + resolved.left(resolved.size() - 1) << at << true;
    // Flags 0x6 count as resolved like 0x2. Flags 0x0 do not count, even with a hardware address,
    // and 0x2 does not count without one.
    QTest::newRow("resolved and permanent")
        << kHeader + entry("10.77.0.50", "0x6", kMac) << at << true;
    QTest::newRow("still asked (incomplete)")
        << kHeader + entry("10.77.0.50", "0x0", kNoMac) << at << false;
    QTest::newRow("unresolved flags with a MAC")
        << kHeader + entry("10.77.0.50", "0x0", kMac) << at << false;
    QTest::newRow("resolved flag, no MAC")
        << kHeader + entry("10.77.0.50", "0x2", kNoMac) << at << false;
    QTest::newRow("another address") << kHeader + entry("10.77.0.51", "0x2", kMac) << at << false;
    // Addresses that share a prefix with the one asked must not match: the whole field is
    // compared.
    QTest::newRow("an address that begins alike")
        << kHeader + entry("10.77.0.5", "0x2", kMac) + entry("10.77.0.500", "0x2", kMac) << at
        << false;
    QTest::newRow("a longer address that begins alike")
        << kHeader + entry("10.77.0.501", "0x2", kMac) << at << false;
    QTest::newRow("among others") << kHeader + entry("10.77.0.1", "0x2", kMac) + resolved
            + entry("10.77.0.51", "0x0", kNoMac)
                                  << at << true;
    // The same address on two devices: one resolved line is enough.
    QTest::newRow("incomplete on one link, resolved on another") << kHeader
            + entry("10.77.0.50", "0x0", kNoMac, "eth1")
            + entry("10.77.0.50", "0x2", kMac, "eth0") << at << true;
    // The first line is the header, whatever it holds: the system writes one.
    QTest::newRow("an entry in the header's place") << resolved << at << false;
    // The carriage return before each newline must not spoil the last field of a line.
    QTest::newRow("CRLF line ends")
        << QByteArray(kHeader + resolved + entry("10.77.0.51", "0x2", kMac)).replace("\n", "\r\n")
        << at << true;
    QTest::newRow("CRLF, incomplete")
        << QByteArray(kHeader + entry("10.77.0.50", "0x0", kNoMac)).replace("\n", "\r\n") << at
        << false;
    // Fields may be separated by any run of blanks and tabs, with blanks before the first and
    // after the last.
    QTest::newRow("tabs and extra blanks")
        << kHeader + "   10.77.0.50 \t 0x1\t\t0x2    02:4b:41:56:00:32   *   eth0   \n"
        << at << true;
    QTest::newRow("blank lines") << kHeader + "\n\n   \n" + resolved + "\n" << at << true;
    // A line with only three fields is not an entry.
    QTest::newRow("too few fields") << kHeader + "10.77.0.50 0x1 0x2\n" << at << false;
    QTest::newRow("flags not a number")
        << kHeader + entry("10.77.0.50", "0xzz", kMac) << at << false;
    QTest::newRow("flags empty of digits")
        << kHeader + entry("10.77.0.50", "0x", kMac) << at << false;
    // Each line is near the address asked but not a dotted-decimal address: a trailing letter,
    // three parts, five parts, a part over 255.
    QTest::newRow("address not dotted decimal")
        << kHeader + entry("10.77.0.50x", "0x2", kMac) + entry("10.77.0", "0x2", kMac)
            + entry("10.77.0.50.1", "0x2", kMac) + entry("10.77.0.256", "0x2", kMac)
        << at << false;
    // The address field cut short by a NUL names no address, though what stands before the NUL
    // reads as the one asked.
    QTest::newRow("an address cut short by a NUL")
        << kHeader + entry(QByteArray("10.77.0.50\0" "9", 12), "0x2", kMac) << at
        << false;
    // Subtracting 1 from sizeof drops only the literal's terminating NUL; the NULs inside stay.
    // The garbage line must not stop the scan before the resolved entry.
    static const char kGarbage[] = "\0\0\xff\xfe garbage \0\n";
    QTest::newRow("NUL bytes and garbage")
        << kHeader + QByteArray(kGarbage, sizeof kGarbage - 1) + resolved << at << true;
    // 4096 bytes with no newline form a single line, which is taken as the header.
    QTest::newRow("garbage only") << QByteArray(4096, '\xff') << at << false;
    QTest::newRow("huge, the entry last") << kHeader + manyOthers(50000) + resolved << at << true;
    QTest::newRow("huge, no entry") << kHeader + manyOthers(50000) << at << false;
    // 8 << 20 is an 8 MiB line with no fields that could match.
    QTest::newRow("one huge line") << kHeader + QByteArray(8 << 20, 'a') << at << false;
    // A 1 MiB fourth field in another address's line must not hide the entry after it.
    QTest::newRow("a huge field before the entry")
        << kHeader + "10.77.0.51 0x1 0x2 " + QByteArray(1 << 20, 'b') + " * eth0\n" + resolved << at
        << true;
}

void TestNeighbours::tableHolds()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, address);
    QFETCH(bool, holds);
    std::uint32_t a = 0;
    // The address must parse before the table is read at all.
    QVERIFY(Ipv4::Parse(address, &a));
    QCOMPARE(Neighbours::TableHolds(table, a), holds);
}

// Which link the entry names: where a datagram sent to the address goes.
void TestNeighbours::tableLink_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("link"); // empty: none named
    // The expected text is six lower-case hex pairs joined by colons, as tableLink formats them.
    QTest::newRow("resolved") << kHeader + entry("10.77.0.50", "0x2", kMac) << "02:4b:41:56:00:32";
    // Upper-case hex digits are read as well; the comparison is in lower case because tableLink
    // prints the bytes that way.
    QTest::newRow("upper-case digits")
        << kHeader + entry("10.77.0.50", "0x2", "02:4B:41:56:00:3A") << "02:4b:41:56:00:3a";
    QTest::newRow("incomplete") << kHeader + entry("10.77.0.50", "0x0", kNoMac) << "";
    // The incomplete line is passed over and the first resolved one wins over a later resolved
    // one.
    QTest::newRow("the first resolved entry of two links")
        << kHeader + entry("10.77.0.50", "0x0", kNoMac, "eth1")
            + entry("10.77.0.50", "0x2", "02:00:00:00:00:07", "eth0")
            + entry("10.77.0.50", "0x2", kMac, "eth2")
        << "02:00:00:00:00:07";
    // A ten-byte hardware address names no link.
    QTest::newRow("a link address of another length")
        << kHeader + entry("10.77.0.50", "0x2", "80:00:02:08:fe:80:00:00:00:00") << "";
    QTest::newRow("not hexadecimal") << kHeader + entry("10.77.0.50", "0x2", "02:4b:41:56:00:zz")
                                     << "";
    QTest::newRow("other separators") << kHeader + entry("10.77.0.50", "0x2", "02-4b-41-56-00-32")
                                      << "";
}

void TestNeighbours::tableLink()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, link);
    std::uint32_t a = 0;
    QVERIFY(Ipv4::Parse(QStringLiteral("10.77.0.50"), &a));
    // Zeroed first; its bytes are only read when a link is named.
    Neighbours::Link got{};
    const bool named = Neighbours::TableLink(table, a, &got);
    // Named exactly when the row expects a link.
    QCOMPARE(named, !link.isEmpty());
    if (named) {
        QString text;
        // Rebuilds "xx:xx:..." from the bytes: two lower-case hex digits each, with a colon before
        // all but the first.
        for (std::size_t i = 0; i < got.size(); ++i)
            text += QStringLiteral("%1%2").arg(i ? ":" : "").arg(got[i], 2, 16, QLatin1Char('0'));
        QCOMPARE(text, link);
    }
}

// Runs without any application object.
QTEST_APPLESS_MAIN(TestNeighbours)
#include "tst_neighbours.moc"
