// Fuzz target for the project and preset file reader: the input is the file's bytes. A
// file the reader takes must write back to the same length and read back to the same
// bytes, be judged by the processor's bounds (told why when refused), and the full refresh of
// the block must run over whatever values it holds.
// Built for libFuzzer by scripts/fuzz.sh (clang) and replayed over the committed corpus by
// every test run (gcc, through tests/support/fuzzreplay_main.cpp).

#include <QByteArray>
#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "analyze_r9555_mdata.h"
#include "r9555projectfile.h"

namespace {

struct Fixture {
    R9555_MData_ST state;
    Analyze_R9555_MData analyzer{QStringLiteral("10.77.0.50"), &state};
    volatile unsigned sink = 0;

    Fixture()
    {
        // Pages read what the refreshes point at: touch it so the sanitizers see any overread.
        QObject::connect(&analyzer, &Analyze_R9555_MData::SigFreshViewData,
                         [this](unsigned int Type, unsigned int subType, void *Data, QString) {
                             sink = sink + Type + subType;
                             if (Type == 0 && subType == 0x105) {
                                 const auto *info = static_cast<const LayerInfo *>(Data);
                                 sink = sink + unsigned(info->inputName.size() + info->inputIndex);
                             }
                         });
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("kav.r9555.debug=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > std::size_t(4 * R9555ProjectFile::kFileSize))
        return 0;
    Fixture &f = fixture();
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    R9555_MData_ST block;
    block.projectName = QStringLiteral("kept");
    const QByteArray before = R9555ProjectFile::Write(block);
    if (!R9555ProjectFile::Read(bytes, block)) {
        // A refused file leaves the block as it was.
        if (R9555ProjectFile::Write(block) != before)
            std::abort();
        return 0;
    }
    if (block.projectName != QLatin1String("kept"))
        std::abort();
    const QByteArray again = R9555ProjectFile::Write(block);
    if (again.size() != R9555ProjectFile::kFileSize)
        std::abort();
    R9555_MData_ST second;
    if (!R9555ProjectFile::Read(again, second) || R9555ProjectFile::Write(second) != again)
        std::abort();
    // A block the processor cannot hold says which value, in the box and in the log.
    FileRefusal why;
    const bool holds = R9555ProjectFile::Holds(block, &why);
    if (holds != why.IsNone() || (!holds && (why.Text().isEmpty() || why.LogText().isEmpty())))
        std::abort();
    f.state = block;
    f.analyzer.RefreshAllViews(f.state);
    return 0;
}
