#include "LargeProjectText.h"
#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A title of thousands of glyphs reads, writes, and reads back to the same text.
TEST(LargeProject, AHundredThousandGlyphsReadAndWriteBack) {
    // Objects of the extruded kinds cost tens of kilobytes each, so the test keeps to a size the sanitizer build
    // reads in seconds; the benchmark reads and writes 100,000.
    const int kGlyphs = std::getenv("LARGE_GLYPHS") ? std::atoi(std::getenv("LARGE_GLYPHS")) : 2000;
    auto manager = newProjectManager();
    ASSERT_EQ(readProjectText(*manager, largeProjectText(kGlyphs), nullptr, "large.ova"), 0);
    ASSERT_EQ(manager->currentScene()->objectCount(), kGlyphs);
    const std::string written = projectText(*manager, "large-1.ova");
    manager.reset();
    auto again = newProjectManager();
    ASSERT_EQ(readProjectText(*again, written, nullptr, "large-2.ova"), 0);
    EXPECT_EQ(again->currentScene()->objectCount(), kGlyphs);
    EXPECT_EQ(again->currentScene()->trackCount(), kGlyphs / 1000);
    EXPECT_EQ(projectText(*again, "large-3.ova"), written);
}

} // namespace
