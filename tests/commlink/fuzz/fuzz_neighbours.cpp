// Fuzz target for the reader of the computer's neighbour table (Neighbours::TableHolds). An
// input is the address asked (its first four bytes, first octet first) and the table's text
// (the rest). Besides running clean under the sanitizers, the answer must not change when
//   - every line end is written as CR LF;
//   - an unresolved entry for the address (flags 0x0, no MAC), as the system lists one it
//     still asks for, is added at the end;
// and it must be yes once a resolved entry for the address is added at the end.
// Built for libFuzzer by scripts/fuzz.sh (clang) and replayed over the committed seeds by every
// test run (gcc, through tests/support/fuzzreplay_main.cpp); make_corpus_neighbours.py writes
// the seeds.

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ipv4.h"
#include "neighbours.h"

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_neighbours: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

// An entry line as the system writes it; after a table that does not end its last line, a
// line end first.
QByteArray withEntry(
    const QByteArray &table, std::uint32_t address, const char *flags, const char *mac)
{
    QByteArray out = table;
    if (!out.isEmpty() && !out.endsWith('\n'))
        out += '\n';
    return out + Ipv4::Format(address).toLatin1() + " 0x1 " + flags + ' ' + mac + " * eth0\n";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 4)
        return 0;
    const std::uint32_t address = std::uint32_t(data[0]) << 24 | std::uint32_t(data[1]) << 16
        | std::uint32_t(data[2]) << 8 | data[3];
    const QByteArray table(reinterpret_cast<const char *>(data + 4), int(size - 4));
    const bool holds = Neighbours::TableHolds(table, address);

    if (Neighbours::TableHolds(QByteArray(table).replace("\n", "\r\n"), address) != holds)
        fail("the answer changed with CR LF line ends");
    // A table of the header alone has no line end to add an entry after: one is added.
    const QByteArray headed = table.contains('\n') ? table : table + '\n';
    if (Neighbours::TableHolds(withEntry(headed, address, "0x0", "00:00:00:00:00:00"), address)
        != Neighbours::TableHolds(headed, address))
        fail("an unresolved entry changed the answer");
    if (!Neighbours::TableHolds(withEntry(headed, address, "0x2", "02:4b:41:56:00:32"), address))
        fail("a resolved entry for the address was not found");
    return 0;
}
