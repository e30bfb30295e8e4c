// The gradient library: preset records with their thumbnails and gradients, preset files in their folder, the
// index that orders them, and saves that fail without harming the file they would replace.
#include "SwatchTestSupport.h"
#include "ThumbnailTestSupport.h"

#include "document/GradientLibrary.h"
#include "document/VellGradientManager.h"
#include "document/VellPresetStyle.h"
#include "foundation/LastErrorText.h"
#include "foundation/UserAlert.h"
#include "shading/Gradient.h"
#include "shading/GradientUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The alert handler captures nothing, so it reaches the alerts of the running test through this
// pointer. SetUp must set it before installing the handler.
std::vector<std::string>* alertLog = nullptr;

struct GradientLibrary : testing::Test {
    DataHomeFolder home{"gradients"};
    std::vector<std::string> alerts;
    void SetUp() override {
        alertLog = &alerts;
        installUserAlert([](const char* message) { alertLog->push_back(message); });
    }
    // Removes the handler while the fixture still exists, so no later alert is written to a list
    // that has been destroyed.
    void TearDown() override { installUserAlert(nullptr); }
    std::string folder(const char* name = kEditorGradientFolder) const {
        // The tests read and write files here directly, so this path has to match the one the
        // library builds for the same folder name.
        return home.root() + "/Orvalis/Kinemora 5/" + name;
    }
    static std::unique_ptr<VellPresetStyle> preset(const char* name, int thumbnailSide = 50) {
        auto made = std::make_unique<VellPresetStyle>(name, new Gradient());
        // release() hands the picture over to the preset, just as the new Gradient was handed to
        // its constructor. The type set next gives a loaded preset something to be recognised by.
        made->setThumbnail(gradientPicture(thumbnailSide, thumbnailSide).release());
        static_cast<Gradient*>(made->data())->type = Gradient::kCircle;
        return made;
    }
};

TEST_F(GradientLibrary, TheIndexOrdersThePresetsAndTheFolderAddsTheRest) {
    GradientPresetList list;
    list.push_back(preset("b"));
    ASSERT_EQ(saveGradientPreset(kEditorGradientFolder, "b", list[0].get(), true, &list), 0);
    auto a = preset("a");
    // Saved with false and no list, "a" gets a file but no line in the index, which is why the
    // index read below names only "b".
    ASSERT_EQ(saveGradientPreset(kEditorGradientFolder, "a", a.get(), false, nullptr), 0);
    EXPECT_EQ(fileText(folder() + "/" + kGradientIndexName), "b\n");
    // An index name without its file is skipped.
    writeFileText(folder() + "/" + kGradientIndexName, "missing\r\nb\n");
    GradientPresetList loaded;
    loadGradientLibrary(kEditorGradientFolder, loaded);
    // "b" comes first because the index names it, and "a", found only in the folder, follows;
    // sorting by name would give the reverse. The index mixes \r\n and \n line ends, and both must
    // be read.
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_STREQ(loaded[0]->name(), "b");
    EXPECT_STREQ(loaded[1]->name(), "a");
    EXPECT_EQ(static_cast<Gradient*>(loaded[0]->data())->type, Gradient::kCircle);
    ASSERT_NE(loaded[0]->thumbnail(), nullptr);
    EXPECT_EQ(loaded[0]->thumbnail()->width(), 50);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(GradientLibrary, PresetFilesCarryQuotedNamesAndThumbnailsDjpegReads) {
    auto quoted = preset("say \"hi\"");
    ASSERT_EQ(saveGradientPreset(kEditorGradientFolder, "quoted", quoted.get(), false, nullptr), 0);
    const std::string text = fileText(folder() + "/quoted.ogr");
    // rfind from position 0 can match only at the very start, so this tests what the file begins
    // with. The quotes inside the name are written with backslashes, and loading must remove them
    // again.
    EXPECT_EQ(text.rfind(" Name \"say \\\"hi\\\"\"\n ThumbnailSize 50 50\n JPEGBinaryThumbnail\n", 0), 0u) << text;
    const auto thumbnails = embeddedThumbnails(text);
    ASSERT_EQ(thumbnails.size(), 1u);
    int width = 0, height = 0;
    // djpeg is a decoder apart from the library, so this shows that the embedded bytes are a
    // complete JPEG and not merely something the library can read back.
    ASSERT_TRUE(djpegSize(thumbnails[0].jpeg, &width, &height));
    EXPECT_EQ(width, 50);
    EXPECT_EQ(height, 50);
    VellPresetStyle read("", new Gradient());
    ASSERT_EQ(loadGradientPreset(kEditorGradientFolder, "quoted", read), 0);
    EXPECT_STREQ(read.name(), "say \"hi\"");
}

TEST_F(GradientLibrary, FilesWithoutANameOrWithDamagedThumbnailLines) {
    // No preset has been saved in this test, so the folder for the handwritten files has to be
    // made first.
    fs::create_directories(folder());
    struct Case {
        const char* text;
        int result;
        int thumbnailWidth; // 0: none
    };
    // With two sizes the later one counts, giving a width of 20. The skipped data is exactly 9
    // bytes, Name "x" and its line end; one byte more or less would break the line after it. An
    // oversized thumbnail is dropped while its preset still loads, but a missing name or a block
    // of another type refuses the file.
    const Case cases[] = {
        {" begin Gradient\n end Gradient\n", -1, 0},
        {" Name \"two\"\n ThumbnailSize 8 8\n ThumbnailSize 20 10\n begin Gradient\n end Gradient\n", 0, 20},
        // Data without a size before it is passed over by its count, not read as keywords.
        {" JPEGBinaryThumbnail\n 9\nName \"x\"\n Name \"kept\"\n begin Gradient\n end Gradient\n", 0, 0},
        {" Name \"huge\"\n ThumbnailSize 100000 100000\n begin Gradient\n end Gradient\n", 0, 0},
        {" Name \"other\"\n begin GradientUnit\n end GradientUnit\n", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        writeFileText(folder() + "/case.ogr", c.text);
        VellPresetStyle read("", new Gradient());
        EXPECT_EQ(loadGradientPreset(kEditorGradientFolder, "case", read), c.result);
        if (c.result != 0) continue;
        const int width = read.thumbnail() != nullptr ? read.thumbnail()->width() : 0;
        EXPECT_EQ(width, c.thumbnailWidth);
    }
    VellPresetStyle read("", new Gradient());
    EXPECT_EQ(loadGradientPreset(kEditorGradientFolder, "nothing here", read), -1);
    // A failed load also marks the record itself, through its name, so a caller can tell it from a
    // loaded preset without the return value.
    EXPECT_STREQ(read.name(), kNotLoadedName);
}

// A save that fails reports itself and leaves the preset file before it whole; names that are not plain file
// names are refused before anything is written.
TEST_F(GradientLibrary, FailedSavesKeepThePreviousPresetFile) {
    auto good = preset("logo");
    ASSERT_EQ(saveGradientPreset(kEditorGradientFolder, "logo", good.get(), false, nullptr), 0);
    const std::string before = fileText(folder() + "/logo.ogr");
    // This preset has no thumbnail at all, which makes the save fail with -1 and one alert. The
    // names refused below return 1 instead.
    VellPresetStyle bare("logo", new Gradient());
    EXPECT_EQ(saveGradientPreset(kEditorGradientFolder, "logo", &bare, false, nullptr), -1);
    EXPECT_EQ(fileText(folder() + "/logo.ogr"), before);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "\rError while saving preset. Try a different name.");
    for (const char* name : {"../escaped", "a/b", ".hidden"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(saveGradientPreset(kEditorGradientFolder, name, good.get(), false, nullptr), 1);
    }
    // "../escaped" would have landed here, one level above the gradient folder.
    EXPECT_FALSE(fs::exists(home.root() + "/Orvalis/Kinemora 5/escaped.ogr"));
    // The shader's folder is the installer's to make: saving there without it fails.
    EXPECT_EQ(saveGradientPreset(kShaderGradientFolder, "logo", good.get(), false, nullptr), 1);
    // A zero-sized thumbnail writes the name and the gradient only.
    auto empty = std::make_unique<VellPresetStyle>("flat", new Gradient());
    // A picture of 0 by 0 is not the same as no picture: the preset without one was refused above,
    // while this one is saved.
    empty->setThumbnail(new ovPicture(nullptr, 0, 0));
    ASSERT_EQ(saveGradientPreset(kEditorGradientFolder, "flat", empty.get(), false, nullptr), 0);
    const std::string flat = fileText(folder() + "/flat.ogr");
    EXPECT_EQ(flat.find("Thumbnail"), std::string::npos);
    EXPECT_NE(flat.find(" begin Gradient\n"), std::string::npos);
}

TEST_F(GradientLibrary, TheManagersVersionLineAndAbortState) {
    GradientUnit unit;
    unit.Size = 42.0;
    VellGradientManager manager;
    manager.setSettings(&unit);
    // Without a callback there is nobody to ask, so the answer is to go on.
    EXPECT_FALSE(manager.checkAbort(0, 10));
    int calls = 0;
    manager.setAbortCallback(
        [&](uint32_t data, int step, int count, int& value) {
            ++calls;
            EXPECT_EQ(data, 7u);
            // The value arrives holding the count on both calls, although the first call left -99
            // in it, so it is set anew each time.
            EXPECT_EQ(value, count);
            value = -99;
            return step >= 3;
        },
        7);
    EXPECT_FALSE(manager.checkAbort(1, 10));
    EXPECT_TRUE(manager.checkAbort(3, 10));
    // Step 3 aborted, and from then on the answer stays true without asking: three checks were
    // made with the callback in place, but it ran only twice.
    EXPECT_TRUE(manager.checkAbort(4, 10));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(manager.abortValue(), -99);

    const std::string text = recordText(manager, "manager.txt");
    EXPECT_EQ(text.rfind(" Version \"Huemarrow Version 1.0\"\n begin GradientUnit\n", 0), 0u) << text;
    GradientUnit other;
    VellGradientManager reader;
    // The manager works on the unit it is pointed to, so what it reads shows up in other. The unit
    // has to outlive that use.
    reader.setSettings(&other);
    ASSERT_EQ(readRecord(reader, text, "manager-read.txt"), 0);
    EXPECT_EQ(other.Size, 42.0);
    EXPECT_NE(readRecord(reader, " Version \"Huemarrow Version 2.0\"\n", "newer.txt"), 0);
    EXPECT_FALSE(alerts.empty());
}

} // namespace

// A preset cut anywhere inside its gradient's block is refused with a word on the cut; the whole file loads.
TEST_F(GradientLibrary, APresetCutInsideItsGradientIsRefused) {
    auto made = preset("cut");
    ASSERT_EQ(saveGradientPreset(kEditorGradientFolder, "cut", made.get(), false, nullptr), 0);
    const std::string path = folder() + "/cut.ogr";
    const std::string whole = fileText(path);
    // The first " begin " and the last " end " enclose the whole gradient, including any blocks
    // nested in it.
    const std::size_t opened = whole.find(" begin ");
    const std::size_t closed = whole.rfind(" end ");
    ASSERT_NE(opened, std::string::npos);
    ASSERT_NE(closed, std::string::npos);
    int cuts = 0;
    // Cuts start after the opening line and stop before the closing one, so the final end is
    // missing each time. Steps are a sixteenth of the block, 50 bytes for a block of 800; the
    // minimum of 1 keeps the loop moving when the block is very short.
    for (std::size_t at = whole.find('\n', opened) + 1; at < closed;
         at += std::max<std::size_t>(1, (closed - opened) / 16)) {
        writeFileText(path, whole.substr(0, at));
        VellPresetStyle read("", new Gradient());
        // Cleared on each pass, or the text left by the previous cut would satisfy the check
        // below.
        clearLastErrorText();
        EXPECT_NE(loadGradientPreset(kEditorGradientFolder, "cut", read), 0) << "cut at " << at;
        EXPECT_FALSE(lastErrorTextIsEmpty()) << "cut at " << at;
        ++cuts;
    }
    // Guards against a loop that hardly ran and so proved nothing.
    EXPECT_GT(cuts, 8);
    // Loading the untouched text from the same path shows that the refusals came from the cuts and
    // not from the file.
    writeFileText(path, whole);
    VellPresetStyle read("", new Gradient());
    EXPECT_EQ(loadGradientPreset(kEditorGradientFolder, "cut", read), 0);
}
