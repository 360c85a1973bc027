// Runs the fuzz target once over every file of the committed corpus (and of any folders or
// files given on the command line), so each test run replays what the fuzzer found.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace fs = std::filesystem;

static int replayFile(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
    return 1;
}

int main(int argc, char **argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> roots{fs::path(KAV_FUZZ_CORPUS)};
    for (int i = 1; i < argc; ++i)
        roots.emplace_back(argv[i]);
    int count = 0;
    for (const fs::path &root : roots) {
        if (fs::is_regular_file(root)) {
            count += replayFile(root);
            continue;
        }
        std::vector<fs::path> files;
        for (const auto &entry : fs::directory_iterator(root)) {
            if (entry.is_regular_file())
                files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path &file : files)
            count += replayFile(file);
    }
    std::printf("replayed %d inputs\n", count);
    return count > 0 ? 0 : 1;
}
