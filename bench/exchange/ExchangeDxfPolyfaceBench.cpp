// The DXF reader beside assimp on a polyface mesh of 100k faces (a POLYLINE with its VERTEX records, as CAD
// programs and ezdxf write them), in random pairs on one core (bench/support/PairedTiming.h):
//   BM_ImportDxfPolyfaceVsAssimp  importDXF of the file, which reads 3DFACE entities only and passes the polyface
//                                 over, counting it for the note, against assimp's DXF importer, which reads it.
// The row shows that an entity the reader does not use costs no more than reading the file's lines once.

#include "exchange/DxfImport.h"
#include "exchange/ExchangeNotes.h"
#include "bench/exchange/GridSceneObject.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

// A grid of quads as one polyface mesh: `faces` faces over (side + 1)^2 vertices.
std::string polyfaceFile(int faces) {
    const std::string path = benchscratch::path("polyface-" + std::to_string(faces) + ".dxf");
    std::ofstream out(path);
    int side = 1;
    while (side * side < faces) ++side;
    out << "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n8\nMesh\n66\n1\n70\n64\n71\n"
        << (side + 1) * (side + 1) << "\n72\n"
        << faces << "\n";
    for (int y = 0; y <= side; ++y)
        for (int x = 0; x <= side; ++x) out << "0\nVERTEX\n8\nMesh\n10\n" << x << "\n20\n" << y << "\n30\n0\n70\n192\n";
    for (int f = 0; f < faces; ++f) {
        const int x = f % side, y = f / side, a = y * (side + 1) + x + 1;
        out << "0\nVERTEX\n8\nMesh\n10\n0\n20\n0\n30\n0\n70\n128\n71\n"
            << a << "\n72\n"
            << a + 1 << "\n73\n"
            << a + side + 2 << "\n74\n"
            << a + side + 1 << "\n";
    }
    out << "0\nSEQEND\n0\nENDSEC\n0\nEOF\n";
    return path;
}

void BM_ImportDxfPolyfaceVsAssimp(benchmark::State& state) {
    registerOnce();
    const std::string path = polyfaceFile(static_cast<int>(state.range(0)));
    pairedtiming::runPaired(
        state,
        [&] {
            SceneX scene;
            DynArray<Object*> objects;
            ExchangeNotes notes;
            const double seconds =
                pairedtiming::secondsOf([&] { importDXF(path.c_str(), scene.root(), objects, &notes); });
            if (!notes.contains("DXF Import: 1 POLYLINE left out of '" + path + "': only 3DFACE entities are read."))
                state.SkipWithError("the reader did not note the polyface it left out");
            return seconds;
        },
        [&] {
            Assimp::Importer importer;
            const double seconds = pairedtiming::secondsOf([&] { importer.ReadFile(path, 0); });
            if (importer.GetScene() == nullptr || importer.GetScene()->mNumMeshes == 0)
                state.SkipWithError("assimp did not read the polyface");
            return seconds;
        },
        5);
    state.counters["faces"] = static_cast<double>(state.range(0));
}

} // namespace

BENCHMARK(BM_ImportDxfPolyfaceVsAssimp)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
