// Reading a PDF-based Illustrator file of 10,000 paths: the whole reader (container, inflation, line parsing,
// profiles) and its input alone, each beside zlib's own inflate of the same private streams into memory and
// beside qpdf extracting them (one qpdf run per stream, as a script would). The counter MB_per_s is inflated
// private data per second of our median.
#include "bench/support/ScratchFolder.h"
#include "bench/support/PairedTiming.h"
#include "document/MemberKinds.h"
#include "extrude/AIParser.h"
#include "scene/SceneX.h"
#include "text/AIFileInput.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kPaths = 10000;
constexpr int kStreams = 4;

// The file on disk together with what the peers need from it: packed[i] is the stream body of
// object objects[i], and inflatedBytes is the total that readInputOnly and zlibInflate must reach.
struct ArtFile {
    std::string path;
    std::vector<std::string> packed; // the compressed streams
    std::vector<int> objects;        // their object numbers
    size_t inflatedBytes = 0;
};

std::string privateText() {
    // This is a plain string, not a printf format, so the doubled percent signs reach the file as
    // two characters.
    std::string text = "%!PS-Adobe-3.0\n%%Creator: benchmark\n%%EndComments\n%%BeginSetup\n%%EndSetup\n"
                       "%AI5_BeginLayer\n1 1 1 1 0 0 0 79 128 255 0 50 0 Lb\n(Art) Ln\n";
    char line[200];
    for (int i = 0; i < kPaths; ++i) {
        // Shapes stand on a 100 by 100 grid at a pitch of 12.5: path 9999 starts at 1237.5, 1237.5
        // and reaches 11 further right, still inside the 1300 MediaBox. Each pass writes one
        // filled path, which is why the parser must return kPaths entries.
        const double x = (i % 100) * 12.5, y = (i / 100) * 12.5;
        std::snprintf(line, sizeof line,
                      "%.3f %.3f %.3f 0 k\n%.4f %.4f m\n%.4f %.4f L\n%.4f %.4f %.4f %.4f %.4f %.4f c\n%.4f %.4f L\nf\n",
                      (i % 7) / 7.0, (i % 5) / 5.0, (i % 3) / 3.0, x, y, x + 10, y, x + 11, y + 3, x + 11, y + 7,
                      x + 10, y + 10, x, y + 10);
        text += line;
    }
    return text + "LB\n%AI5_EndLayer--\n%%PageTrailer\n%%EOF\n";
}

const ArtFile& artFile() {
    // Built on the first call and shared afterwards; the timed functions fetch it before starting
    // their clock, so building is never measured.
    static const ArtFile file = [] {
        ArtFile art;
        const std::string text = privateText();
        art.inflatedBytes = text.size();
        std::string pdf = "%PDF-1.5\n";
        std::vector<size_t> offsets(8 + kStreams, 0);
        auto add = [&](int number, const std::string& body) {
            // The offset is taken before the object is appended, because the xref table needs the
            // byte where "N 0 obj" begins.
            offsets[size_t(number)] = pdf.size();
            pdf += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
        };
        // Objects 1 to 5 lead from the catalog through the page to the private dictionary, whose
        // four keys point at the streams, objects 6 to 9.
        add(1, "<< /Type /Catalog /Pages 2 0 R >>");
        add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
        add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 1300 1300] /PieceInfo << /Illustrator 4 0 R >> >>");
        add(4, "<< /Private 5 0 R >>");
        std::string keys;
        for (int i = 0; i < kStreams; ++i)
            keys += " /AIPrivateData" + std::to_string(i + 1) + " " + std::to_string(6 + i) + " 0 R";
        add(5, "<<" + keys + " >>");
        const size_t piece = text.size() / kStreams;
        for (int i = 0; i < kStreams; ++i) {
            // The last chunk takes the remainder of the division: 10 bytes would split into 2, 2,
            // 2 and 4. Cuts can fall inside a line, so the text is whole only when the streams are
            // joined in order.
            const std::string chunk = text.substr(i * piece, i + 1 == kStreams ? std::string::npos : piece);
            uLongf size = compressBound(chunk.size());
            std::string packed(size, '\0');
            compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(chunk.data()),
                      chunk.size(), 6);
            // compress2 has replaced the upper bound in size with the real length; without the
            // trim, padding zeros would follow the data and Length would not match the body.
            packed.resize(size);
            art.packed.push_back(packed);
            art.objects.push_back(6 + i);
            add(6 + i,
                "<< /Length " + std::to_string(size) + " /Filter /FlateDecode >>\nstream\n" + packed + "\nendstream");
        }
        const size_t xref = pdf.size();
        const int count = 6 + kStreams;
        pdf += "xref\n0 " + std::to_string(count) + "\n0000000000 65535 f \n";
        char entry[32];
        for (int i = 1; i < count; ++i) {
            // A PDF xref entry is exactly 20 bytes, so the space before the newline has to stay.
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets[size_t(i)]);
            pdf += entry;
        }
        pdf += "trailer\n<< /Size " + std::to_string(count) + " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) +
               "\n%%EOF\n";
        art.path = benchscratch::path("art.ai");
        FILE* out = std::fopen(art.path.c_str(), "wb");
        std::fwrite(pdf.data(), 1, pdf.size(), out);
        std::fclose(out);
        registerMemberKinds();
        return art;
    }();
    return file;
}

double readWithParser() {
    // Comes before the scene is made, since the first call also registers the member kinds.
    const ArtFile& art = artFile();
    SceneX scene("bench");
    return pairedtiming::secondsOf([&] {
        AIParser parser(&scene);
        parser.setSourceFile(art.path.c_str());
        // A wrong entry count ends the run, so a partial read never yields a time.
        if (!parser.parse() || parser.entries().size() != size_t(kPaths)) std::abort();
    });
}

double readInputOnly() {
    const ArtFile& art = artFile();
    return pairedtiming::secondsOf([&] {
        AIFileInput input;
        static unsigned char chunk[65536];
        size_t total = 0;
        if (!input.openFile(art.path.c_str()) || !input.begin()) std::abort();
        // Zero or a negative count ends the loop; the total below then tells a full read from one
        // that stopped early.
        for (int n; (n = input.takeBytes(chunk, sizeof chunk)) > 0;) total += size_t(n);
        if (total != art.inflatedBytes) std::abort();
    });
}

double zlibInflate() {
    const ArtFile& art = artFile();
    static std::vector<unsigned char> out(art.inflatedBytes + 1024);
    return pairedtiming::secondsOf([&] {
        size_t total = 0;
        for (const std::string& packed : art.packed) {
            // uncompress reads size as the room available and overwrites it with the bytes
            // produced, so it is reset for each stream. Every stream inflates over the previous
            // one at the start of out.
            uLongf size = uLongf(out.size());
            if (uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(packed.data()), packed.size()) != Z_OK)
                std::abort();
            total += size;
        }
        if (total != art.inflatedBytes) std::abort();
    });
}

double qpdfExtract() {
    const ArtFile& art = artFile();
    return pairedtiming::secondsOf([&] {
        for (int object : art.objects) {
            const std::string command =
                "qpdf --show-object=" + std::to_string(object) + " --filtered-stream-data " + art.path + " > /dev/null";
            // Four processes are started per measurement, and their startup is part of the time.
            if (std::system(command.c_str()) != 0) std::abort();
        }
    });
}

void report(benchmark::State& state) {
    // Reads own_ms, so the paired run has to come first. With 1,000,000 bytes and 20 ms the result
    // is 50.
    state.counters["MB_per_s"] = artFile().inflatedBytes / 1e6 / (state.counters["own_ms"] / 1e3);
}

void BM_IllustratorReadVsZlibInflate(benchmark::State& state) {
    pairedtiming::runPaired(state, readWithParser, zlibInflate, 5);
    report(state);
}

void BM_IllustratorInputVsZlibInflate(benchmark::State& state) {
    pairedtiming::runPaired(state, readInputOnly, zlibInflate, 9);
    report(state);
}

void BM_IllustratorReadVsQpdf(benchmark::State& state) {
    // Checked up front because qpdfExtract aborts the whole program when its command fails.
    if (std::system("qpdf --version > /dev/null 2>&1") != 0) {
        state.SkipWithError("qpdf is not installed");
        return;
    }
    pairedtiming::runPaired(state, readWithParser, qpdfExtract, 3);
    report(state);
}

} // namespace

// The fixed count of one keeps the library from repeating a benchmark to fill its minimum time.
BENCHMARK(BM_IllustratorReadVsZlibInflate)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IllustratorInputVsZlibInflate)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IllustratorReadVsQpdf)->Iterations(1)->Unit(benchmark::kMillisecond);
