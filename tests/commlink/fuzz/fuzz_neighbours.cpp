// Fuzz target for the reading of the computer's neighbour table (Neighbours::TableHolds): the
// first four input bytes are the address looked up (first octet first), the rest is the table's
// text as Linux writes /proc/net/arp (a header line, then one entry a line). Whatever the text,
// the reading ends, reads nothing outside the text, and finds an address only on an entry line
// whose first field, whole, is that address (a field cut short by a NUL is not). Built for
// libFuzzer by scripts/fuzz.sh (clang) and replayed over the committed seeds by every test run
// (gcc, through tests/support/fuzzreplay_main.cpp).

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ipv4.h"
#include "neighbours.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 4)
        return 0;
    const std::uint32_t address = std::uint32_t(data[0]) << 24 | std::uint32_t(data[1]) << 16
        | std::uint32_t(data[2]) << 8 | std::uint32_t(data[3]);
    const QByteArray table(reinterpret_cast<const char *>(data + 4), int(size - 4));
    if (!Neighbours::TableHolds(table, address))
        return 0;
    // Found: some entry line (not the header) starts with the address, as a whole field.
    const QList<QByteArray> lines = table.split('\n');
    bool named = false;
    for (int i = 1; i < lines.size() && !named; ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        std::uint32_t entry = 0;
        named = !fields.isEmpty()
            && Ipv4::Parse(QString::fromLatin1(fields[0].constData(), fields[0].size()), &entry)
            && entry == address;
    }
    if (!named) {
        std::fprintf(stderr, "fuzz_neighbours: %s found on no line of its own\n",
                     qPrintable(Ipv4::Format(address)));
        std::abort();
    }
    return 0;
}
