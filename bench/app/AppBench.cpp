// The application's start-up with a full "Custom Edges" folder beside reading the same files with the Illustrator
// reader alone, and the update fetch beside the curl program on the same loopback address.
#include "app/OrvalisApp.h"
#include "app/UpdateCheck.h"
#include "extrude/AIParser.h"
#include "platform/net/UrlFetch.h"
#include "scene/SceneX.h"
#include "bench/support/ScratchFolder.h"
#include "tests/app/LoopbackTlsServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A data folder whose "Custom Edges" holds the given number of copies of a two-edge Illustrator file.
class EdgeFolder {
public:
    // Builds the tree under a scratch path named after the file count, so folders of different
    // sizes do not collide. The paths are kept for the benchmark that reads the files without the
    // application.
    explicit EdgeFolder(int files) : root_(benchscratch::path("edges-" + std::to_string(files))) {
        const std::string edges = root_ + "/kinemora/Custom Edges";
        fs::create_directories(edges);
        for (int i = 0; i < files; ++i) {
            const std::string path = edges + "/edge" + std::to_string(i) + ".ai";
            // Without an overwrite option copy_file throws if the target exists, so a folder of
            // the same count must be gone before another is built.
            fs::copy_file(KINEMORA_SOURCE_DIR "/tests/data/app/two_edges.ai", path);
            paths_.push_back(path);
        }
    }
    // Clears the way for the next folder of the same count, as a benchmark function can be entered
    // more than once. The error code overload keeps a failed removal from throwing out of the
    // destructor.
    ~EdgeFolder() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    // A copy would remove the same folder a second time, possibly while the other still uses it.
    EdgeFolder(const EdgeFolder&) = delete;
    EdgeFolder& operator=(const EdgeFolder&) = delete;
    const std::string& root() const { return root_; }
    const std::vector<std::string>& paths() const { return paths_; }

private:
    std::string root_;
    std::vector<std::string> paths_;
};

void BM_InitializeWithCustomEdges(benchmark::State& state) {
    EdgeFolder folder(static_cast<int>(state.range(0)));
    // Must come before the first application object, so that its start-up looks for data under
    // this folder.
    setenv("XDG_DATA_HOME", folder.root().c_str(), 1);
    for (auto _ : state) {
        // A new application per iteration makes each start-up a first one; its construction and
        // destruction count in the time too.
        OrvalisApp app;
        benchmark::DoNotOptimize(app.initialize());
    }
    // Gives the library the file count as N, against which it fits the linear cost over 25 and 100
    // files.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InitializeWithCustomEdges)->Arg(25)->Arg(100)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_IllustratorReaderAlone(benchmark::State& state) {
    EdgeFolder folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // One new scene per iteration takes the contents of all the files; the 100 files match the
        // larger start-up case.
        SceneX scene("UserEdgeStyles");
        for (const std::string& path : folder.paths()) {
            AIParser parser(&scene);
            parser.setSourceFile(path.c_str());
            benchmark::DoNotOptimize(parser.parse());
        }
    }
}
BENCHMARK(BM_IllustratorReaderAlone)->Arg(100)->Unit(benchmark::kMillisecond);

LoopbackTlsServer& server() {
    // Created on the first call and kept until the program ends, so both fetch benchmarks talk to
    // the same server. Each calls this before its loop, which leaves the server's start untimed.
    static LoopbackTlsServer loopback;
    return loopback;
}

// Already percent-encoded; both clients append it unchanged to the server's base address.
const char kVersionPath[] = "/version/ARC%200%0ACV%203%0ACR%201%0ACF%205%0A";

void BM_UpdateFetch(benchmark::State& state) {
    UrlFetch::Options options;
    options.url = server().base() + kVersionPath;
    options.authorityFile = server().trustedAuthority();
    for (auto _ : state) {
        UrlFetch fetch;
        int length = 0;
        // The callback stores the length, and zero after the last tick counts as a failure. The
        // loop polls with pauses of at least 200 microseconds, so the wall time is only accurate
        // to about one pause.
        fetch.start(options, [&length](const char*, int n) { length = n; });
        while (fetch.tick()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (length == 0) state.SkipWithError("the loopback fetch failed");
    }
}
BENCHMARK(BM_UpdateFetch)->Unit(benchmark::kMillisecond);

void BM_CurlProgram(benchmark::State& state) {
    // With -f an HTTP error gives a non-zero exit status, which the loop checks. Each iteration
    // also pays for starting a shell and the curl process, unlike the fetch above, which runs
    // inside this process.
    const std::string command = "curl -s -f --cacert '" + server().trustedAuthority() + "' '" + server().base() +
                                kVersionPath + "' -o /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("curl failed");
    }
}
BENCHMARK(BM_CurlProgram)->Unit(benchmark::kMillisecond);

} // namespace
