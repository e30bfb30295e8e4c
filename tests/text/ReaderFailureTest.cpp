// What every font reader answers for files that are no fonts: a missing file, a folder, an empty file and
// random bytes fail with the reader's message, never "Font parsed successfully.", and build no outline. And
// the trace of the readers changes nothing they read.
#include "text/Font.h"
#include "text/FontTrace.h"
#include "FontTraceCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include <unistd.h>

using namespace orvalis;

namespace {

struct TemporaryFile {
    std::string path;
    explicit TemporaryFile(const std::vector<char>& bytes) {
        path = (std::filesystem::temp_directory_path() /
                ("kinemora-font-" + std::to_string(::getpid()) + "-" + std::to_string(bytes.size())))
                   .string();
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    ~TemporaryFile() { std::filesystem::remove(path); }
};

void expectFailure(int32_t kind, const std::string& path, const char* what) {
    Font font(false, kind, "", path, nullptr);
    EXPECT_EQ(font.status, 1) << what << " kind " << kind;
    EXPECT_STRNE(font.statusText(), "Font parsed successfully.") << what << " kind " << kind;
    for (int32_t slot = 0; slot < font.slotCount(); ++slot)
        ASSERT_EQ(font.advances[slot], 0.0f) << what << " kind " << kind;
}

} // namespace

TEST(FontReaders, FilesThatAreNoFontsFail) {
    std::mt19937 random(7);
    std::vector<char> noise(4096);
    for (char& byte : noise) byte = char(random());
    TemporaryFile empty({});
    TemporaryFile randomBytes(noise);
    const std::string folder = std::filesystem::temp_directory_path().string();
    for (int32_t kind : {Type1, TrueType, OpenType}) {
        expectFailure(kind, "/nonexistent/folder/font.file", "missing file");
        expectFailure(kind, folder, "folder");
        expectFailure(kind, empty.path, "empty file");
        expectFailure(kind, randomBytes.path, "random bytes");
    }
    Font missing(true, TrueType, "", "/nonexistent/font.ttf", nullptr);
    EXPECT_STREQ(missing.statusText(), "Unable to open file for reading.");
}

TEST(FontReaders, InstalledFontCutShortAtAnyByteFails) {
    // A real font cut at every byte up to its last table's end (every 7th byte: the font has 25 KB).
    std::ifstream in(KINEMORA_TEST_DATA "/fonts/DejaVuSansSubset.ttf", std::ios::binary);
    std::vector<unsigned char> whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(whole.empty());
    Font complete(true, TrueType, "", whole.data(), int32_t(whole.size()), nullptr);
    ASSERT_EQ(complete.status, 0) << complete.statusText();
    size_t end = whole.size();
    while (end > 0 && whole[end - 1] == 0) --end;
    for (size_t size = 0; size + 3 < end; size += 7) {
        Font cut(true, TrueType, "", whole.data(), int32_t(size), nullptr);
        ASSERT_EQ(cut.status, 1) << size;
        EXPECT_TRUE(cut.glyphRecords.empty());
    }
}

TEST(FontReaders, TracingOnlyTraces) {
    // The same fonts read with the trace on and off give the same glyphs, metrics and status.
    std::ifstream in(KINEMORA_TEST_DATA "/fonts/DejaVuSansSubset.ttf", std::ios::binary);
    std::vector<unsigned char> sfnt((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ifstream inType1(KINEMORA_TEST_DATA "/fonts/NimbusSansMacEncoded.pfb", std::ios::binary);
    std::vector<unsigned char> type1((std::istreambuf_iterator<char>(inType1)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(sfnt.empty());
    ASSERT_FALSE(type1.empty());
    for (const auto& [kind, data] : {std::pair{int32_t(TrueType), &sfnt}, std::pair{int32_t(Type1), &type1}}) {
        Font quiet(true, kind, "", data->data(), int32_t(data->size()), nullptr);
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        auto trace = std::make_unique<FontTraceCapture>();
        Font traced(true, kind, "", data->data(), int32_t(data->size()), nullptr);
        EXPECT_FALSE(trace->text().empty());
        trace.reset();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_EQ(quiet.glyphRecords.size(), traced.glyphRecords.size()) << kind;
        EXPECT_EQ(quiet.status, traced.status);
        EXPECT_EQ(quiet.damagedGlyphs, traced.damagedGlyphs);
        for (size_t i = 0; i < quiet.glyphRecords.size(); ++i) {
            const GlyphRecord& a = quiet.glyphRecords[i];
            const GlyphRecord& b = traced.glyphRecords[i];
            EXPECT_TRUE(a.code == b.code && a.contours == b.contours && a.advanceWidth == b.advanceWidth &&
                        a.leftSideBearing == b.leftSideBearing)
                << kind << " record " << i;
        }
    }
}

namespace {

std::vector<char> subsetFontBytes() {
    std::ifstream in(KINEMORA_TEST_DATA "/fonts/DejaVuSansSubset.ttf", std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The file the trace below cuts when the reader reports its first line, with the size it is cut to.
std::string cutPath;
off_t cutSize = 0;
bool cutDone = false;

void cutFileOnFirstLine(const char*) {
    if (cutDone) return;
    cutDone = true;
    ASSERT_EQ(::truncate(cutPath.c_str(), cutSize), 0);
}

} // namespace

TEST(FontReaders, FontFileCutShortOnDiskFails) {
    // The same cuts as in memory, read from files: the mapped file is read no further than its size.
    const std::vector<char> whole = subsetFontBytes();
    ASSERT_FALSE(whole.empty());
    for (size_t size : {size_t(1), size_t(12), size_t(200), whole.size() / 3, whole.size() / 2}) {
        TemporaryFile cut(std::vector<char>(whole.begin(), whole.begin() + long(size)));
        Font font(false, TrueType, "", cut.path, nullptr);
        EXPECT_EQ(font.status, 1) << size;
        EXPECT_STRNE(font.statusText(), "Font parsed successfully.") << size;
    }
}

TEST(FontReaders, FontFileCutWhileItIsReadEndsCleanly) {
    // Another program cuts the file once the reader has mapped it: the pages gone from the file read as zeros,
    // so the read ends as for damaged data, with no fault, and whatever it keeps is a whole font.
    const std::vector<char> whole = subsetFontBytes();
    ASSERT_FALSE(whole.empty());
    Font intact(false, TrueType, "", std::string(KINEMORA_TEST_DATA "/fonts/DejaVuSansSubset.ttf"), nullptr);
    ASSERT_EQ(intact.status, 0);
    for (off_t size : {off_t(0), off_t(4096), off_t(whole.size() / 2)}) {
        TemporaryFile file(whole);
        cutPath = file.path;
        cutSize = size;
        cutDone = false;
        setFontTraceSink(cutFileOnFirstLine);
        Font font(false, TrueType, "", file.path, nullptr);
        setFontTraceSink(nullptr);
        EXPECT_TRUE(cutDone) << size;
        EXPECT_EQ(std::filesystem::file_size(file.path), uintmax_t(size));
        if (font.status != 0) {
            EXPECT_STRNE(font.statusText(), "Font parsed successfully.") << size;
            continue;
        }
        ASSERT_EQ(font.slotCount(), intact.slotCount());
        for (int32_t slot = 0; slot < font.slotCount(); ++slot) {
            const bool same = font.outlines[slot].shapes.count() == intact.outlines[slot].shapes.count();
            EXPECT_TRUE(same || font.outlines[slot].shapes.count() == 0) << size << " slot " << slot;
        }
    }
}
