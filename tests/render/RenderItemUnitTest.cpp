// The batch render queue's entries: their lines, the suffixes of their output frames and the compression block
// a "Batch Render List" file declares.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>
#include <string>
#include <vector>

#include "foundation/AFileIO.h"
#include "render/RenderItemUnit.h"

namespace {

// The queue is a file: entries are written and read through file streams, as the batch panel does.
std::string listPath() {
    return std::string(testing::TempDir()) + "/" + std::to_string(getpid()) + "-Batch Render List";
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string writtenItem(RenderItemUnit& item) {
    {
        AFileIO io(nullptr, false);
        EXPECT_EQ(io.openOutput(listPath().c_str()), 0);
        io.writeFormattedLine("begin RenderItemUnit\n");
        item.writeBody(&io);
        io.writeFormattedLine("end RenderItemUnit\n");
        EXPECT_EQ(io.closeOutput(), 0);
    }
    return fileBytes(listPath());
}

// Reads "begin RenderItemUnit" blocks of the text; every finished entry lands in the list.
int readItems(const std::string& text, std::vector<std::unique_ptr<RenderItemUnit>>& items) {
    std::ofstream(listPath(), std::ios::binary) << text;
    AFileIO io(nullptr, false);
    if (io.openInput(listPath().c_str()) != 0) return 1;
    int result = 0;
    char word[64];
    while (result == 0 && io.readToken(word, sizeof word) == 0) {
        if (std::strcmp(word, "begin") != 0 || io.readToken(word, sizeof word) != 0) break;
        auto item = std::make_unique<RenderItemUnit>();
        bool finished = false;
        item->setFinished([&](RenderItemUnit*) { finished = true; });
        const int depth = io.depth();
        io.pushObject(item.get());
        while (result == 0 && io.depth() > depth && io.hasInput()) result = io.processNextCommand();
        if (result == -3) result = 0;
        if (finished) items.push_back(std::move(item));
    }
    return result;
}

TEST(RenderItemUnit, OutputSuffixesFollowTheTypeAndFrame) {
    struct Case {
        int type;
        bool withExtension;
        int frame;
        const char* suffix;
    };
    const Case cases[] = {
        {RenderItemUnit::kPNG, true, 7, "_0007.png"},  {RenderItemUnit::kPNG, true, 12345, "_12345.png"},
        {RenderItemUnit::kPNG, true, -1, "_0000.png"}, {RenderItemUnit::kAVI, true, 7, ".avi"},
        {RenderItemUnit::kAVI, true, -1, ".avi"},      {RenderItemUnit::kMOV, true, 3, ".mov"},
        {RenderItemUnit::kTIF, true, 0, "_0000.tif"},  {6, true, 5, ".mov"},
        {RenderItemUnit::kJP2, false, 5, "JP2"},       {12, false, 5, "MOV"},
    };
    for (const Case& c : cases) EXPECT_EQ(RenderItemUnit::outputSuffix(c.type, c.withExtension, c.frame), c.suffix);
    // Every call answers its own text: an earlier answer is not overwritten by a later one.
    const std::string first = RenderItemUnit::outputSuffix(RenderItemUnit::kPNG, true, 1);
    RenderItemUnit::outputSuffix(RenderItemUnit::kPNG, true, 2);
    EXPECT_EQ(first, "_0001.png");
}

TEST(RenderItemUnit, AnEntryReadsBackAsWritten) {
    RenderItemUnit item;
    EXPECT_EQ(item.Type, RenderItemUnit::kPNG);
    item.Selected = true;
    item.Status = RenderItemUnit::kRendering;
    item.CompletedStatus = RenderItemUnit::kRenderedError;
    item.ProjectPath.setNormalized("/projects/Title.ova");
    item.OutputPath.setNormalized("/renders/Title");
    item.Type = RenderItemUnit::kTGA;
    item.OutputChunk = {'q', 't', 0, '\n', 'e', 'n', 'd', 255};
    item.VariableIndex = -1;
    const std::string text = writtenItem(item);
    std::vector<std::unique_ptr<RenderItemUnit>> items;
    ASSERT_EQ(readItems(text, items), 0);
    ASSERT_EQ(items.size(), 1u);
    const RenderItemUnit& read = *items[0];
    EXPECT_TRUE(read.Selected);
    EXPECT_EQ(read.Status, RenderItemUnit::kRendering);
    EXPECT_EQ(read.CompletedStatus, RenderItemUnit::kRenderedError);
    EXPECT_STREQ(read.ProjectPath.text(), "/projects/Title.ova");
    EXPECT_STREQ(read.OutputPath.text(), "/renders/Title");
    EXPECT_EQ(read.Type, RenderItemUnit::kTGA);
    EXPECT_EQ(read.OutputChunk, item.OutputChunk);
    EXPECT_EQ(read.VariableIndex, -1);
    EXPECT_EQ(writtenItem(*items[0]), text);
}

TEST(RenderItemUnit, AnEntryWithoutBlockAndWithBackslashes) {
    RenderItemUnit item;
    const std::string text = writtenItem(item);
    EXPECT_NE(text.find("OutputChunk 0\n"), std::string::npos);
    std::vector<std::unique_ptr<RenderItemUnit>> items;
    ASSERT_EQ(readItems("begin RenderItemUnit\n ProjectPath \"C:\\Titles\\Logo.ova\"\n"
                        " RenderStatus RenderedPartial\n OutputType Nonsense\n OutputChunk 0\n\n"
                        "end RenderItemUnit\n",
                        items),
              0);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_STREQ(items[0]->ProjectPath.text(), "C:/Titles/Logo.ova");
    EXPECT_EQ(items[0]->Status, RenderItemUnit::kRenderedPartial);
    EXPECT_EQ(items[0]->CompletedStatus, RenderItemUnit::kRenderedPartial);
    EXPECT_EQ(items[0]->Type, RenderItemUnit::kMOV);
    EXPECT_TRUE(items[0]->OutputChunk.empty());
    // "Rendering" leaves the completed status as it was.
    items.clear();
    ASSERT_EQ(readItems("begin RenderItemUnit\n RenderStatus Rendering\nend RenderItemUnit\n", items), 0);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->CompletedStatus, RenderItemUnit::kNotQueued);
}

// A path holding a double quote cannot be written back between quotes: it is refused and the entry keeps its
// default path, and what is written reads back as the same entry.
TEST(RenderItemUnit, APathWithAQuoteKeepsTheDefault) {
    std::vector<std::unique_ptr<RenderItemUnit>> items;
    ASSERT_EQ(readItems("begin RenderItemUnit\n ProjectPath \"C:\\Logo.ova\"\n OutputPath \xa4/renders/logo\"\n"
                        " OutputType PNG\nend RenderItemUnit\n",
                        items),
              0);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_STREQ(items[0]->ProjectPath.text(), "C:/Logo.ova");
    EXPECT_STREQ(items[0]->OutputPath.text(), "");
    const std::string text = writtenItem(*items[0]);
    std::vector<std::unique_ptr<RenderItemUnit>> again;
    ASSERT_EQ(readItems(text, again), 0);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(writtenItem(*again[0]), text);
}

// A declared length beyond the largest block is refused before memory is taken; one the file does not hold fails.
TEST(RenderItemUnit, DeclaredBlockLengthsAreBounded) {
    const std::string huge = "begin RenderItemUnit\n OutputChunk 2000000000\nxyz\nend RenderItemUnit\n";
    std::vector<std::unique_ptr<RenderItemUnit>> items;
    EXPECT_EQ(readItems(huge, items), -1);
    EXPECT_TRUE(items.empty());
    const std::string cut = "begin RenderItemUnit\n OutputChunk 1000000\nxyz\n";
    EXPECT_EQ(readItems(cut, items), -1);
    EXPECT_TRUE(items.empty());
}

} // namespace
