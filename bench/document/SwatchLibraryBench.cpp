// Opening the swatch libraries: 500 swatches in the four libraries read back with their thumbnails decoded,
// beside `cat` of the same files and `djpeg` of the same thumbnails (each a process, as a shell loop runs them);
// and the thumbnail render of one material swatch (50 x 50, anti-alias 3) on every core.
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"
#include "document/BuiltInResources.h"
#include "document/MemberCopying.h"
#include "document/MemberKinds.h"
#include "document/SwatchLibraries.h"
#include "document/VellLightManager.h"
#include "document/VellLightStyle.h"
#include "document/VellLightingStyle.h"
#include "document/VellLightingStyleManager.h"
#include "document/VellMaterialManager.h"
#include "document/VellMaterialStyle.h"
#include "document/VellObjectStyle.h"
#include "document/VellObjectStyleManager.h"
#include "document/VellSceneManager.h"
#include "extrude/ObjectXStyle.h"
#include "scene/SceneX.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"
#include "toolkit/ovPicture.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Stores 500 swatches once, then times reading them back against shell commands on the same data.
// A Desk is a manager with one scene and the swatch libraries joined to it. The Library
// constructor fills one Desk, saves, and lists the files it finds; library() keeps that result for
// the whole process. The two opening benchmarks call library() first, because it points
// XDG_DATA_HOME at the scratch folder, and then time loadSwatchLibraries on a fresh Desk for each
// measurement. The last benchmark renders one thumbnail repeatedly.
struct Desk {
    std::unique_ptr<VellSceneManager> manager = std::make_unique<VellSceneManager>();
    std::unique_ptr<SwatchLibraries> libraries;
    Desk() {
        manager->adoptScene(std::make_unique<SceneX>("Untitled"));
        manager->ensureSceneSetup();
        libraries = std::make_unique<SwatchLibraries>(*manager);
        manager->setSwatchLibraries(libraries.get());
        // Messages are dropped and questions are answered with 2 at once, so neither callback
        // waits for a user during a run.
        libraries->setMessage([](const char*) {});
        libraries->setQuestion([](const char*, const char*, const char*, const char*) { return 2; });
    }
    ~Desk() { libraries.reset(); }
};

ovPicture* picture(int width, int height, int seed) {
    auto* made = new ovPicture(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The values wrap at 256, and the seed makes the pictures differ. At x = 49, y = 49
            // with seed 199 the bytes are 444 - 256 = 188, 147 and 1393 - 1280 = 113.
            uint8_t* p = made->pixelAddress(x, y);
            p[0] = static_cast<uint8_t>(x * 5 + seed), p[1] = static_cast<uint8_t>(y * 3),
            p[2] = static_cast<uint8_t>(seed * 7);
        }
    return made;
}

// The four libraries with 200 materials, 100 object styles, 100 lights and 100 lighting styles, stored once in
// the scratch data folder; the swatch files and their JPEGs (extracted) are listed for the peers.
struct Library {
    std::vector<std::string> files;
    std::vector<std::string> jpegs;
    Library() {
        registerMemberKinds();
        createBuiltInResources();
        // Set before the Desk exists, so that its libraries have the scratch folder from the
        // start.
        setenv("XDG_DATA_HOME", benchscratch::path("data").c_str(), 1);
        Desk desk;
        SceneX* scene = desk.manager->currentScene();
        // Serves all four kinds, since the records share VellStyle and the managers share
        // VellSwatchManager. The thumbnail is attached before the record is adopted and listed.
        auto add = [](VellSwatchManager& manager, VellStyle* record, ovPicture* thumbnail) {
            record->setThumbnail(thumbnail);
            manager.list().add(manager.adopt(record), VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
        };
        for (int i = 0; i < 200; ++i) {
            auto* material = new MaterialX(scene, ("Material " + std::to_string(i)).c_str());
            add(desk.libraries->materials(), new VellMaterialStyle(scene, material, kCopyReuse), picture(50, 50, i));
        }
        for (int i = 0; i < 100; ++i) {
            auto* style = new ObjectXStyle(scene, ("Style " + std::to_string(i)).c_str(), 1);
            add(desk.libraries->objectStyles(), new VellObjectStyle(scene, style, kCopyReuse, true),
                picture(64, 73, i));
            // Lights are made in the light bin scene and their records are given that same scene,
            // while the other three kinds use the current one.
            auto* light = new LightX(desk.manager->lightBinScene(), ("Light " + std::to_string(i)).c_str());
            add(desk.libraries->lights(), new VellLightStyle(desk.manager->lightBinScene(), light, kCopyReuse),
                picture(50, 50, i));
            auto* lighting = new VellLightingStyle(scene, scene);
            lighting->rename(("Look " + std::to_string(i)).c_str());
            add(desk.libraries->lightingStyles(), lighting, picture(110, 73, i));
        }
        desk.manager->saveSwatchIndexes();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(benchscratch::path("data"))) {
            if (!entry.is_regular_file() || entry.path().extension() == ".idx") continue;
            files.push_back(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // A thumbnail is stored as a marker line, a line with the byte count in decimal, and
            // then the raw JPEG bytes. The marker with its newline has 20 characters: found at
            // 300, the count starts at 320; if that line is 1234 and a newline, the JPEG begins at
            // 325 and ends at 1558. A file without the marker stays in the files list but adds no
            // JPEG.
            const size_t data = text.find("JPEGBinaryThumbnail\n");
            if (data == std::string::npos) continue;
            const size_t countLine = data + 20;
            const long count = std::strtol(text.c_str() + countLine, nullptr, 10);
            const size_t bytes = text.find('\n', countLine) + 1;
            const std::string jpeg = benchscratch::path("jpeg" + std::to_string(jpegs.size()) + ".jpg");
            std::ofstream(jpeg, std::ios::binary) << text.substr(bytes, static_cast<size_t>(count));
            jpegs.push_back(jpeg);
        }
    }
};

const Library& library() {
    static const Library made;
    return made;
}

// Writes one path a line to a single list.txt, which each call overwrites, so a list holds only
// until the next call. The stream closes on return, before a command reads the file.
std::string shellList(const std::vector<std::string>& paths) {
    std::string list = benchscratch::path("list.txt");
    std::ofstream out(list);
    for (const std::string& path : paths) out << path << "\n";
    return list;
}

void BM_OpenSwatchLibrariesVsCat(benchmark::State& state) {
    const Library& made = library();
    const std::string list = shellList(made.files);
    // tr and xargs -0 split the list at line ends only, so a path with spaces stays whole, and
    // many files can share one cat process.
    const std::string cat = "tr '\\n' '\\0' < '" + list + "' | xargs -0 cat > /dev/null";
    pairedtiming::runPaired(
        state,
        [] {
            Desk desk;
            return pairedtiming::secondsOf([&] { desk.manager->loadSwatchLibraries(true); });
        },
        [&] { return pairedtiming::secondsOf([&] { benchmark::DoNotOptimize(std::system(cat.c_str())); }); }, 3);
}

void BM_OpenSwatchLibrariesVsDjpeg(benchmark::State& state) {
    const Library& made = library();
    const std::string list = shellList(made.jpegs);
    // The loop starts a djpeg process for every thumbnail, so the peer's time includes those
    // starts.
    const std::string djpeg = "while read f; do djpeg -outfile /dev/null \"$f\"; done < '" + list + "'";
    pairedtiming::runPaired(
        state,
        [] {
            Desk desk;
            return pairedtiming::secondsOf([&] { desk.manager->loadSwatchLibraries(true); });
        },
        [&] { return pairedtiming::secondsOf([&] { benchmark::DoNotOptimize(std::system(djpeg.c_str())); }); }, 3);
    state.counters["thumbnails"] = static_cast<double>(made.jpegs.size());
}

// One material thumbnail rendered again, on every core.
void BM_MaterialThumbnail50(benchmark::State& state) {
    // Called for what it sets up: the member kinds, the built-in resources and the data folder.
    library();
    Desk desk;
    SceneX* scene = desk.manager->currentScene();
    auto* material = new MaterialX(scene, "Rendered");
    VellStyle* record = desk.libraries->materials().adopt(new VellMaterialStyle(scene, material, kCopyReuse));
    desk.libraries->materials().list().add(record, 0, 0);
    for (auto _ : state) {
        // Without this mark, a picture made in an earlier iteration could be handed back instead
        // of rendered.
        record->setThumbnailDirty(true);
        benchmark::DoNotOptimize(record->thumbnail(50, 50));
    }
}

} // namespace

BENCHMARK(BM_OpenSwatchLibrariesVsCat)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenSwatchLibrariesVsDjpeg)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MaterialThumbnail50)->Unit(benchmark::kMillisecond);
