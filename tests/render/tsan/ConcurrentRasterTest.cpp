// Fifteen workers rasterizing and resolving the strips of one raster scene, as the software renderer's
// passes do: ThreadSanitizer sees no race, and the picture equals the one a single worker makes.
#include "render/raster/RasterBucket.h"
#include "render/raster/RasterScene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 200;

std::vector<double> renderDepths(int workerCount) {
    RasterCamera camera;
    RasterSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    // Bucket bounds count samples, two to a pixel side, so they are halved below to give pixels.
    settings.antiAlias = 2;
    RasterScene scene(nullptr, settings, &camera, false, nullptr);
    for (int i = 0; i < 300; ++i) {
        const double a = 0.37 * i, r = 0.2 + 0.01 * (i % 50);
        const Vector3 p[3] = {{r * std::cos(a), r * std::sin(a), -5.0 - 0.01 * i},
                              {r * std::cos(a) + 0.8, r * std::sin(a) + 0.1, -5.5},
                              {r * std::cos(a) + 0.2, r * std::sin(a) + 0.7, -4.8 - 0.002 * i}};
        // Triangles 0, 3, 6 and so on are filed without the opaque flag, so both kinds overlap in
        // the picture.
        scene.addCameraTriangle(p, i, 0, (i % 3) ? kTriangleOpaque : 0, uint32_t(i));
    }
    scene.finishFiling();
    std::vector<double> depths(size_t(kWidth) * kHeight, -1.0);
    // Fetching and raising the counter is one atomic step, so each position goes to exactly one
    // worker, in whatever order the threads arrive.
    std::atomic<int> next{0};
    auto work = [&] {
        DynArray<ResolveNode> nodes;
        for (int position = next++; position < scene.bucketCount(); position = next++) {
            RasterBucket* bucket = scene.rasterizeBucket(position);
            for (int py = bucket->y0() / 2; py <= bucket->y1() / 2; ++py)
                for (int px = bucket->x0() / 2; px <= bucket->x1() / 2; ++px) {
                    double depth = -1.0;
                    const ResolveNode* root = bucket->resolvePixelWithDepth(px, py, &depth);
                    // The workers write here without a lock, which holds only while no two buckets
                    // cover the same pixel. Adding the coverage lets a difference in it show up in
                    // the comparison as well as one in depth; -1 marks an empty pixel.
                    depths[size_t(py) * kWidth + px] = root ? depth + root->coverage : -1.0;
                }
            scene.releaseBucket(position);
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < workerCount; ++i) workers.emplace_back(work);
    for (std::thread& worker : workers) worker.join();
    return depths;
}

TEST(ConcurrentRasterTest, FifteenWorkersMakeTheSinglePicture) {
    const std::vector<double> single = renderDepths(1);
    const std::vector<double> many = renderDepths(15);
    EXPECT_EQ(single, many);
    // Two empty pictures would be equal too, so more than 1000 of the 60000 pixels must be
    // covered.
    int covered = 0;
    for (double d : single) covered += d >= 0.0;
    EXPECT_GT(covered, 1000);
}

} // namespace
