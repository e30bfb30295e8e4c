#pragma once
// The OBJ file the exchange benchmarks read: a wavy grid with texture coordinates and normals.

#include "bench/support/ScratchFolder.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

// A wavy grid of side n quads, each two triangles, written once per size.
inline const std::string& gridFile(int triangles) {
    static std::map<int, std::string> files;
    auto found = files.find(triangles);
    if (found != files.end()) return found->second;
    const int n = static_cast<int>(std::ceil(std::sqrt(triangles / 2.0)));
    std::string path = benchscratch::path("grid-" + std::to_string(triangles) + ".obj");
    FILE* out = std::fopen(path.c_str(), "w");
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            std::fprintf(out, "v %.6f %.6f %.6f\n", i * 0.01, std::sin(i * 0.05) * std::cos(j * 0.05), j * 0.01);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) std::fprintf(out, "vt %.6f %.6f\n", double(i) / n, double(j) / n);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) std::fprintf(out, "vn %.6f %.6f %.6f\n", 0.0, 1.0, 0.0);
    std::fprintf(out, "g grid\n");
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i + 1, b = a + 1, c = a + n + 1, d = c + 1;
            std::fprintf(out, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a, a, b, b, b, d, d, d);
            std::fprintf(out, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a, a, d, d, d, c, c, c);
        }
    std::fclose(out);
    return files[triangles] = path;
}
