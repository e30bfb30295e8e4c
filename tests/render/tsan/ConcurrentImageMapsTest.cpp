// Fifteen render workers shading with image shaders of one scene at once: the scene's maps are bound and
// decoded before the workers start and the cache is frozen while they run, so ThreadSanitizer (this program's
// own build flags) sees no race, and every worker gets what one thread alone gets. A host's picture builds its
// table at the first lookup, which the workers race to make.

#include "render/image/ImageBuffer.h"
#include "render/gl/TextureCacheGL.h"
#include "scene/SceneX.h"
#include "shading/ImageMap.h"
#include "shading/ShaderImage.h"
#include "shading/ShaderLayerMap.h"
#include "render/gl/TextureGL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string writeGradient(const fs::path& folder, const char* name, int seed) {
    ImageBuffer picture(32, 32, ImageBuffer::kFloat);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            picture.setPixel(x, y, RGBAColor{x / 31.0f, y / 31.0f, float((x * seed + y) % 7) / 6.0f, 1.0f});
    const std::string path = (folder / name).string();
    picture.saveFile(path.c_str(), false);
    return path;
}

// The sum of many box and point lookups over the unit square through every shader.
double sampleAll(const std::vector<ShaderImage*>& shaders, int offset) {
    double sum = 0.0;
    for (int i = 0; i < 400; ++i) {
        const double u = ((i * 37 + offset) % 100) / 100.0, v = ((i * 53 + offset) % 100) / 100.0;
        for (const ShaderImage* shader : shaders) {
            RGBAColor out;
            shader->evaluate(out, false, u, v, u + 0.05, v + 0.05, 0.0, false);
            sum += out.r + out.g + out.b;
            shader->evaluate(out, true, u, v, u, v, 0.0, true);
            sum += out.r;
        }
    }
    return sum;
}

TEST(ConcurrentImageMaps, FifteenWorkersShadeWithoutRaces) {
    std::string pattern = (fs::temp_directory_path() / "kinemora-tsan-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;

    TextureCacheGL cache;
    MapTextureCache::install(&cache);
    {
        SceneX scene;
        std::vector<ShaderImage*> shaders;
        const std::string paths[] = {writeGradient(folder, "a.png", 3), writeGradient(folder, "b.png", 5),
                                     (folder / "missing.png").string()};
        for (const std::string& path : paths) {
            for (int copy = 0; copy < 2; ++copy) {
                auto* shader = new ShaderImage();
                shader->setSource(path.c_str());
                shader->attachToScene(&scene);
                shaders.push_back(shader);
            }
        }
        cache.prepareScene(&scene, 0.0);
        const int entries = cache.entryCount();
        std::vector<double> expected(15);
        for (int t = 0; t < 15; ++t) expected[t] = sampleAll(shaders, t);

        std::vector<double> results(15);
        {
            TextureCacheGL::Frozen frozen(cache);
            std::vector<std::thread> workers;
            for (int t = 0; t < 15; ++t) workers.emplace_back([&, t] { results[t] = sampleAll(shaders, t); });
            for (std::thread& worker : workers) worker.join();
        }
        for (int t = 0; t < 15; ++t) EXPECT_EQ(results[t], expected[t]);
        EXPECT_EQ(cache.entryCount(), entries);
        EXPECT_EQ(entries, 2); // the two pictures; the missing one shows the default entry
        for (ShaderImage* shader : shaders) delete shader;
    }
    MapTextureCache::install(nullptr);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// Box and point lookups of a host picture through a layer-map shader.
double sampleLayerMap(const ShaderLayerMap& shader, int offset) {
    double sum = 0.0;
    for (int i = 0; i < 400; ++i) {
        const double u = ((i * 37 + offset) % 100) / 100.0, v = ((i * 53 + offset) % 100) / 100.0;
        RGBAColor out;
        shader.evaluate(out, false, u, v, u + 0.05, v + 0.05, 0.0, false);
        sum += out.r + out.g + out.b;
        shader.evaluate(out, false, u, v, u, v, 0.0, true);
        sum += out.g;
    }
    return sum;
}

TEST(ConcurrentImageMaps, FifteenWorkersBuildAHostPicturesTableOnce) {
    TextureCacheGL cache;
    MapTextureCache::install(&cache);
    {
        SceneX scene;
        auto picture = std::make_unique<ImageBuffer>(480, 320, ImageBuffer::kFloat);
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 480; ++x)
                picture->setPixel(x, y, RGBAColor{x / 479.0f, y / 319.0f, float((x + 3 * y) % 5) / 4.0f, 1.0f});
        picture->setPath("|ExtMap2");
        cache.addExternalImage(std::move(picture), 0.0, true, &scene);
        cache.prepareScene(&scene, 0.0);
        auto* entry = static_cast<TextureGL*>(cache.externalTexture(2, false));
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(entry->table(), nullptr);
        ShaderLayerMap shader;
        shader.setLayerIndex(2);
        std::vector<double> results(15);
        {
            TextureCacheGL::Frozen frozen(cache);
            std::vector<std::thread> workers;
            // All at once, so that several find the table missing.
            std::latch start(15);
            for (int t = 0; t < 15; ++t)
                workers.emplace_back([&, t] {
                    start.arrive_and_wait();
                    results[t] = sampleLayerMap(shader, t);
                });
            for (std::thread& worker : workers) worker.join();
        }
        ASSERT_NE(entry->table(), nullptr);
        for (int t = 0; t < 15; ++t) EXPECT_EQ(results[t], sampleLayerMap(shader, t));
        EXPECT_GT(results[0], 0.0);
    }
    MapTextureCache::install(nullptr);
}

} // namespace
