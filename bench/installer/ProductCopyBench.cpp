// The installer's product copy (the package's tree copied file by file, dot entries left out) beside cp -r of
// the same tree: 200 MB in 2,000 files over 20 folders, one run of each in random order.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/support/PairedTiming.h"
#include "platform/sys/FolderTreeCopy.h"
#include "platform/sys/RunProgram.h"

namespace fs = std::filesystem;

namespace {

// A scratch tree is written once before any timing, and both copies read that same source and
// write to sibling folders beside it. Each run deletes its previous target before its clock
// starts. The tree's destructor removes the source and both copies together.
constexpr int kFiles = 2000;
// Integer division gives each file 104,857 bytes (209,715,200 / 2,000), so the files together hold
// 1,200 bytes less than this.
constexpr size_t kTreeBytes = 200u * 1024 * 1024;

class ScratchTree {
public:
    ScratchTree() {
        std::string pattern = (fs::temp_directory_path() / "product-copy-XXXXXX").string();
        // mkdtemp writes the unique name into the pattern itself, which is why it gets a writable
        // buffer.
        folder_ = mkdtemp(pattern.data()) != nullptr ? pattern : "";
        std::mt19937 random(20261228u);
        std::vector<char> bytes(kTreeBytes / kFiles);
        for (char& byte : bytes) byte = static_cast<char>(random());
        for (int i = 0; i < kFiles; ++i) {
            const fs::path folder = fs::path(source()) / ("part" + std::to_string(i % 20));
            fs::create_directories(folder);
            // The temporary stream closes at the end of the statement, so no file stays open.
            std::ofstream(folder / ("file" + std::to_string(i) + ".bin"), std::ios::binary)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
    }
    ~ScratchTree() { fs::remove_all(folder_); }
    std::string source() const { return folder_ + "/source"; }
    std::string target(const char* name) const { return folder_ + "/" + name; }

private:
    std::string folder_;
};

void ProductCopyBesideCp(benchmark::State& state) {
    const ScratchTree tree;
    const pairedtiming::TimedRun own = [&] {
        fs::remove_all(tree.target("own"));
        FolderCopyReport report;
        return pairedtiming::secondsOf(
            [&] { copyFolderTree(tree.source(), tree.target("own"), report, {.skipDotEntries = true}); });
    };
    const pairedtiming::TimedRun peer = [&] {
        // With the target still there, cp -r would put the tree inside it as peer/source.
        fs::remove_all(tree.target("peer"));
        return pairedtiming::secondsOf([&] { runProgramAndWait({"cp", "-r", tree.source(), tree.target("peer")}); });
    };
    pairedtiming::runPaired(state, own, peer, 1);
}

BENCHMARK(ProductCopyBesideCp)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
