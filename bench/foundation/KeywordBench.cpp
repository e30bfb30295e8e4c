// Throughput of the keyword text format on a file of one million "pv" lines (three numbers each), beside the
// raw read speed of the same file and strtod over the same numbers.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sched.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/ScratchFolder.h"
#include "foundation/AFileIO.h"
#include "foundation/CommandEnabler.h"
#include "foundation/CommandIO.h"
#include "foundation/MemCmdIO.h"
#include "foundation/NameTable.h"
#include "platform/sys/GlobalMemory.h"

namespace {

// The writer emits this many lines and both read checks compare their point count with it, so one
// constant keeps the two sides in step.
constexpr int lineCount = 1000000;

// A list of points read from and written as "pv x y z" lines.
class PointList : public CommandEnabler {
public:
    NameTable* keywordTable() override {
        // A function-local static, so all PointList objects share one table and creating a new
        // list in each iteration doesn't construct another.
        static KeywordTable keywords([](NameTable& table) { registerKeywordIn(table, "pv", readPoint); });
        return keywords.table();
    }
    const char* className() const override { return "PointList"; }
    int writeBody(CommandIO* io) override {
        for (int i = 0; i < lineCount; ++i) {
            const double t = i * 0.001;
            // For i = 2000, t is 2 and the line reads "pv 2.000000 -2.000000 998.000000"; the
            // second number is negative below i = 6000, so signs are parsed too.
            io->writeFormattedLine("pv %.6f %.6f %.6f\n", t, t * 0.5 - 3, 1000 - t);
        }
        return 0;
    }

    double sum = 0;
    int points = 0;

private:
    static int readPoint(CommandIO* io, CommandEnabler* object) {
        double v[3];
        // A line without three readable numbers returns before sum and points change, so it is
        // never counted as a point.
        if (io->readVector3(v) != 0) return -1;
        // The cast is unchecked: it relies on this handler being registered only in PointList's
        // own table.
        PointList* list = static_cast<PointList*>(object);
        list->sum += v[0] + v[1] + v[2];
        ++list->points;
        return 0;
    }
};

const std::string& pointFile() {
    // The first call writes the file and later calls only return its path. Benchmarks must reach
    // this before their timing loop, directly or through fileText, or the writing would be timed
    // as well.
    static const std::string path = [] {
        const std::string name = benchscratch::path("points.txt");
        PointList list;
        AFileIO io(&list, false);
        io.openOutput(name.c_str());
        list.writeBody(&io);
        io.closeOutput();
        return name;
    }();
    return path;
}

// Reads the whole file again on each call, so the callers take its text or size once, outside
// their loops.
std::string fileText() {
    std::string text;
    FILE* file = std::fopen(pointFile().c_str(), "rb");
    char chunk[1 << 16];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
    std::fclose(file);
    return text;
}

void rawRead(benchmark::State& state) {
    const std::string& path = pointFile();
    std::vector<char> buffer(1 << 20);
    int64_t bytes = 0;
    for (auto _ : state) {
        // Opening anew in each iteration starts the read at offset 0 again; the buffer is reused,
        // so no allocation is timed.
        const int descriptor = ::open(path.c_str(), O_RDONLY);
        ssize_t n;
        while ((n = ::read(descriptor, buffer.data(), buffer.size())) > 0) bytes += n;
        ::close(descriptor);
    }
    state.SetBytesProcessed(bytes);
}

// The numbers of the file with the keywords blanked out: what strtod alone converts.
const std::string& numbersOnly() {
    static const std::string text = [] {
        std::string numbers = fileText();
        // The search can resume at the same position because the match there has just been
        // blanked. Overwriting instead of erasing keeps the length equal to the file's, so the
        // byte rates stay comparable.
        for (size_t at = numbers.find("pv"); at != std::string::npos; at = numbers.find("pv", at))
            numbers[at] = numbers[at + 1] = ' ';
        return numbers;
    }();
    return text;
}

double convertWithStrtod(const std::string& text) {
    double sum = 0;
    const char* p = text.c_str();
    char* end;
    for (;;) {
        const double v = std::strtod(p, &end);
        // strtod skips leading blanks and newlines and leaves end at p when it finds no number,
        // which happens after the last value, with only the final newline left.
        if (end == p) break;
        sum += v;
        p = end;
    }
    return sum;
}

bool readPointFile(double* sum) {
    // A new list for each read, because sum and points accumulate: a reused one would hold 2000000
    // points after the second read and fail the count check.
    PointList list;
    AFileIO io(&list, false);
    io.openInput(pointFile().c_str());
    // Both conditions matter: the count also catches input that ends early without an error. The
    // sum is stored in either case, so callers may use it after a failure.
    const bool ok = io.readObject(&list) == 0 && list.points == lineCount;
    *sum = list.sum;
    return ok;
}

void strtodAlone(benchmark::State& state) {
    const std::string& text = numbersOnly();
    for (auto _ : state) benchmark::DoNotOptimize(convertWithStrtod(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void keywordRead(benchmark::State& state) {
    // Taking the size here also makes sure the file exists before timing starts.
    const int64_t size = static_cast<int64_t>(fileText().size());
    for (auto _ : state) {
        double sum;
        // SkipWithError marks the run as failed but does not return, so the statement after it
        // still executes.
        if (!readPointFile(&sum)) state.SkipWithError("the file did not read back");
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}

// Keyword reading against strtod alone, side by side: both run in this process on one core, in an order drawn
// at random each round so that neither always runs warm or cold; the counter "ratio" is the keyword reader's
// total time over strtod's.
void keywordReadVsStrtod(benchmark::State& state) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    // Pid 0 means the calling thread. A refused request doesn't stop the benchmark; it shows as 0
    // in the counter "pinned".
    const bool pinned = sched_setaffinity(0, sizeof one, &one) == 0;
    const std::string& text = numbersOnly();
    // The fixed seed gives the same sequence of orders in every run.
    std::mt19937 order(20261217);
    using Clock = std::chrono::steady_clock;
    Clock::duration own{}, peer{};
    for (auto _ : state) {
        for (int round = 0; round < 2; ++round) {
            const bool ownFirst = (order() & 1) != 0;
            for (int turn = 0; turn < 2; ++turn) {
                const Clock::time_point start = Clock::now();
                // With ownFirst true, turn 0 is the keyword reader and turn 1 strtod; with false
                // it is the reverse. Either way each side runs exactly once per round.
                if ((turn == 0) == ownFirst) {
                    double sum;
                    if (!readPointFile(&sum)) state.SkipWithError("the file did not read back");
                    benchmark::DoNotOptimize(sum);
                    own += Clock::now() - start;
                } else {
                    benchmark::DoNotOptimize(convertWithStrtod(text));
                    peer += Clock::now() - start;
                }
            }
        }
    }
    // Both totals cover the same number of runs, so they divide directly: 3 s against 2 s gives
    // 1.5, the keyword reader being slower. Its share includes opening and reading the file, while
    // strtod works on text already in memory.
    state.counters["ratio"] = std::chrono::duration<double>(own).count() / std::chrono::duration<double>(peer).count();
    state.counters["pinned"] = pinned ? 1 : 0;
}

void keywordWrite(benchmark::State& state) {
    // A name of its own, so that the shared points file, which is written only once, stays intact
    // for the other benchmarks.
    const std::string name = benchscratch::path("written.txt");
    const int64_t size = static_cast<int64_t>(fileText().size());
    for (auto _ : state) {
        PointList list;
        AFileIO io(&list, false);
        io.openOutput(name.c_str());
        list.writeBody(&io);
        io.closeOutput();
    }
    ::unlink(name.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}

void memoryBlockWrite(benchmark::State& state) {
    // From a small block: growth must stay linear for large outputs.
    const int64_t size = static_cast<int64_t>(fileText().size());
    for (auto _ : state) {
        PointList list;
        // A line takes at least 30 bytes, so the output passes 30 million bytes and the block has
        // to grow far beyond these 4096.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4096);
        {
            MemCmdIO io(&list);
            io.setOutput(block, 8);
            list.writeBody(&io);
            io.finishOutput();
        }
        // The inner scope has already destroyed io, so the block is freed only after its user is
        // gone.
        GlobalFree(block);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}

void memoryBlockRead(benchmark::State& state) {
    const std::string text = fileText();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size());
    // The lock is needed only for the copy: a movable block is a handle, and GlobalLock turns it
    // into an address.
    std::memcpy(GlobalLock(block), text.data(), text.size());
    GlobalUnlock(block);
    for (auto _ : state) {
        PointList list;
        MemCmdIO io(&list);
        io.setInput(block, 0);
        if (io.readObject(&list) != 0 || list.points != lineCount) state.SkipWithError("the block did not read back");
    }
    GlobalFree(block);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

} // namespace

BENCHMARK(rawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(strtodAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(keywordRead)->Unit(benchmark::kMillisecond);
// Ten iterations of two rounds give 20 timed runs of each side.
BENCHMARK(keywordReadVsStrtod)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(keywordWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(memoryBlockWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(memoryBlockRead)->Unit(benchmark::kMillisecond);
