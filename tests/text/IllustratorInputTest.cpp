// The input side of the Illustrator reader: PDF containers located and inflated exactly as qpdf filters their
// private streams (the expected bytes were written by tools/make_illustrator_fixtures.py with qpdf), and every
// structural fault refused with a message.
#include "text/AIFileInput.h"

#include "../scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

std::string fixturePath(const std::string& name) {
    return std::string(KINEMORA_TEST_DATA) + "/text/illustrator/" + name;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Collects output until takeBytes returns zero or less, so a normal end and a negative return look
// alike here; a caller that must tell them apart asks damaged() afterwards.
std::string readAll(AIFileInput& input) {
    std::string text;
    unsigned char chunk[7000];
    for (int n; (n = input.takeBytes(chunk, sizeof chunk)) > 0;) text.append(reinterpret_cast<char*>(chunk), size_t(n));
    return text;
}

struct Opened {
    bool begun = false;
    std::string message;
    std::string text;
    bool damaged = false;
};

// Message and damage are copied after the read, because a fault may show only while the streams
// are being inflated. If the file cannot be opened, the result keeps its defaults: not begun, with
// an empty message.
Opened openAndRead(const char* path, int64_t limit = AIFileInput::kMaxPrivateData) {
    AIFileInput input(limit);
    Opened result;
    if (!input.openFile(path)) return result;
    result.begun = input.begin();
    if (result.begun) result.text = readAll(input);
    result.message = input.message();
    result.damaged = input.damaged();
    return result;
}

// Changes the first match only. ASSERT_NE returns from this helper alone, so after a missing match
// the calling test goes on with its text unchanged. The callers pass replacements of equal length,
// which keeps the byte offsets in the cross-reference table true.
void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

} // namespace

TEST(IllustratorInput, PrivateDataIsWhatQpdfFilters) {
    for (const char* name : {"two_streams", "stored", "early_xref", "incremental", "xref_stream", "hybrid"}) {
        const std::string path = fixturePath(std::string(name) + ".ai");
        AIFileInput input;
        ASSERT_TRUE(input.openFile(path.c_str())) << name;
        ASSERT_TRUE(input.begin()) << name << ": " << input.message();
        EXPECT_EQ(input.kind(), AIFileInput::Pdf);
        EXPECT_EQ(readAll(input), slurp(fixturePath(std::string(name) + ".expected"))) << name;
        EXPECT_FALSE(input.damaged()) << input.message();
    }
}

TEST(IllustratorInput, StreamsAreReadInKeyOrderAndNewestTableEntriesWin) {
    AIFileInput input;
    ASSERT_TRUE(input.openFile(fixturePath("incremental.ai").c_str()));
    ASSERT_TRUE(input.begin()) << input.message();
    // Asserted rather than expected, since the indexing below would be undefined with fewer than
    // three streams.
    ASSERT_EQ(input.streams().size(), 3u);
    EXPECT_EQ(input.streams()[0].objectNumber, 7);
    EXPECT_EQ(input.streams()[1].objectNumber, 8);
    EXPECT_EQ(input.streams()[2].objectNumber, 20);
    EXPECT_TRUE(input.streams()[0].compressed);
    EXPECT_FALSE(input.streams()[2].compressed);
    const std::string text = readAll(input);
    // Object 8 of the update draws a second path at x = 300; the replaced object 8 did not.
    EXPECT_NE(text.find("300 0 m"), std::string::npos);
}

TEST(IllustratorInput, LinesRunOnAcrossStreams) {
    AIFileInput input;
    ASSERT_TRUE(input.openFile(fixturePath("early_xref.ai").c_str()));
    ASSERT_TRUE(input.begin()) << input.message();
    std::vector<std::string> lines;
    char line[AIFileInput::kLineSize];
    while (input.readLine(line)) lines.push_back(line);
    std::vector<std::string> expected;
    std::istringstream stream(slurp(fixturePath("early_xref.expected")));
    // getline leaves the '\r' of a CRLF ending on the line, so it is stripped here. Empty lines
    // are dropped because readLine is expected to skip them.
    for (std::string l; std::getline(stream, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty()) expected.push_back(l);
    }
    EXPECT_EQ(lines, expected);
    // With no line shortened to fit kLineSize, the comparison above covers whole lines.
    EXPECT_EQ(input.cutLines(), 0);
}

TEST(IllustratorInput, StructuralFaultsAreRefusedWithAMessage) {
    const std::string twoStreams = slurp(fixturePath("two_streams.ai"));
    const std::string stored = slurp(fixturePath("stored.ai"));
    // The message is a fragment that must occur somewhere in the reader's own message, so the
    // wording around it may change freely.
    struct Case {
        const char* what;
        std::string contents;
        const char* message;
    };
    std::vector<Case> cases;
    {
        std::string text = twoStreams;
        // The 35 spaces are as long as the removed entry, so objects behind it stay at their
        // recorded offsets and the missing piece is the only fault.
        replaceOnce(text, "/PieceInfo << /Illustrator 5 0 R >>", std::string(35, ' '));
        cases.push_back({"no Illustrator piece", text, "no Illustrator data"});
    }
    {
        std::string text = twoStreams;
        replaceOnce(text, "/AIPrivateData1", "/AIPrivateDataX");
        replaceOnce(text, "/AIPrivateData2", "/AIPrivateDataY");
        cases.push_back({"no private keys", text, "no /AIPrivateData"});
    }
    {
        std::string text = stored;
        const size_t at = text.find("/Length 642");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 11, "/Length 999");
        cases.push_back({"stream longer than the file", text, "more than the file holds"});
    }
    {
        std::string text = twoStreams;
        // The last startxref counts in an updated file, hence rfind; the 10 skips the keyword and
        // its newline. Only the tail after the number shifts, so no table offset is disturbed.
        const size_t at = text.rfind("startxref\n") + 10;
        text.replace(at, text.find('\n', at) - at, "99999");
        cases.push_back({"startxref outside", text, "outside the file"});
    }
    {
        std::string text = twoStreams;
        replaceOnce(text, "/Root 1 0 R", "/Rooq 1 0 R");
        cases.push_back({"no catalogue", text, "/Root"});
    }
    {
        std::string text = twoStreams;
        // Object 3 stays in place, but the reference now asks for its generation 7.
        replaceOnce(text, "/Kids [3 0 R]", "/Kids [3 7 R]");
        cases.push_back({"reference to a missing generation", text, "not in its cross-reference table"});
    }
    {
        std::string text = twoStreams;
        // A classic table entry takes 20 bytes, so at + 20 is the ten-digit offset of the entry
        // after the free head, which becomes 9999999.
        const size_t at = text.find("0000000000 65535 f");
        text.replace(at + 20, 10, "0009999999");
        cases.push_back({"entry outside the file", text, "outside the file"});
    }
    {
        std::string text = twoStreams;
        replaceOnce(text, "/Length 1", "/Lengtx 1");
        cases.push_back({"no length", text, "no /Length"});
    }
    {
        std::string text = twoStreams;
        // Two trailing spaces make up for the shorter filter name: both strings are 14 characters.
        replaceOnce(text, "[/FlateDecode]", "[/LZWDecode]  ");
        cases.push_back({"other filter", text, "/FlateDecode"});
    }
    {
        // The update's /Prev names the update itself.
        std::string text = slurp(fixturePath("incremental.ai"));
        // The table's offset is taken before the edit. A trailer follows its table, so a new /Prev
        // number with more or fewer digits does not move the table it points to.
        const size_t newest = text.rfind("xref\n0 1");
        const size_t prev = text.find("/Prev ") + 6;
        text.replace(prev, text.find(' ', prev) - prev, std::to_string(newest));
        cases.push_back({"/Prev loop", text, "loop"});
    }
    // /W gives the byte widths of an entry's three fields: [1 2 1] makes entries of 4 bytes, which
    // is why the predictor case has /Columns 4. A 9-byte field would not fit a 64-bit integer.
    for (const auto& [what, dictionary, message] :
         {std::tuple{"empty cross-reference stream", "/W [1 2 1]", "shorter than its entries"},
          std::tuple{"field wider than 8 bytes", "/W [1 9 1]", "no valid /Size or /W"},
          std::tuple{"other predictor", "/W [1 2 1] /DecodeParms << /Predictor 2 /Columns 4 >>", "predictor"}}) {
        std::string text = "%PDF-1.5\n";
        // The header is 9 bytes long, so the object starts at byte 9 and startxref below names
        // that offset.
        const size_t at = text.size();
        text += std::string("1 0 obj\n<< /Type /XRef /Size 2 ") + dictionary +
                " /Length 8 >>\nstream\n\x01\0\x09\0\x01\0\x09\0\nendstream\nendobj\n";
        if (std::string(what) == "empty cross-reference stream") text.replace(text.find("/Length 8"), 9, "/Length 0");
        text += "startxref\n" + std::to_string(at) + "\n%%EOF\n";
        cases.push_back({what, text, message});
    }
    cases.push_back({"neither kind", "just some text\n", "neither"});
    cases.push_back({"empty", "", "empty"});
    cases.push_back({"header only", "%PDF-1.4\n", "startxref"});

    // The checks inside are EXPECT, so one failing case does not hide the rest; what tells them
    // apart in the output.
    for (const Case& c : cases) {
        TempFile file;
        file.write(c.contents);
        const Opened result = openAndRead(file.path());
        EXPECT_FALSE(result.begun) << c.what;
        EXPECT_NE(result.message.find(c.message), std::string::npos) << c.what << ": " << result.message;
    }
}

TEST(IllustratorInput, DamagedOrOversizedStreamsMarkTheInputDamaged) {
    {
        // The length object of the first stream says fewer bytes than its compressed data has.
        std::string text = slurp(fixturePath("two_streams.ai"));
        const size_t object = text.find("9 0 obj\n") + 8;
        const size_t end = text.find('\n', object);
        // Pads with spaces to the old width so later objects keep their offsets: a four-digit
        // length becomes three spaces and a 9.
        text.replace(object, end - object, std::string(end - object - 1, ' ') + "9");
        TempFile file;
        file.write(text);
        const Opened result = openAndRead(file.path());
        // The fault may surface in begin() or only in the reads after it, so either outcome
        // passes.
        EXPECT_TRUE(!result.begun || result.damaged);
        EXPECT_NE(result.message.find("ends before its compressed data"), std::string::npos) << result.message;
    }
    {
        std::string text = slurp(fixturePath("two_streams.ai"));
        const size_t data = text.find("stream\r\n") + 8 + 20;
        // Inverting a byte changes it whatever its value was, and the file keeps its size, so
        // offsets and lengths still fit and only the compressed data is wrong.
        text[data] = char(~text[data]);
        text[data + 1] = char(~text[data + 1]);
        TempFile file;
        file.write(text);
        const Opened result = openAndRead(file.path());
        EXPECT_TRUE(!result.begun || result.damaged);
        EXPECT_FALSE(result.message.empty());
    }
    {
        // The file is intact here; the limit of 100 applies to the inflated bytes.
        const Opened result = openAndRead(fixturePath("two_streams.ai").c_str(), 100);
        EXPECT_TRUE(!result.begun || result.damaged);
        EXPECT_NE(result.message.find("inflates to more than 100 bytes"), std::string::npos) << result.message;
    }
}

TEST(IllustratorInput, SearchFindsOverlappingPrefixesAndKeepsCutMatches) {
    TempFile file;
    // In "xxref" the first x starts a match that the second x breaks. The search must try again
    // from that second x, or it would miss the "xref" beginning there.
    file.write("%!PS-Adobe-3.0\nxxref %%EndSet");
    AIFileInput input;
    ASSERT_TRUE(input.openFile(file.path()));
    ASSERT_TRUE(input.begin());
    EXPECT_GT(input.searchForward("xref"), 0);
    // The data ends after 8 of the pattern's 10 characters, so this is no match, yet those 8 must
    // not be consumed.
    EXPECT_EQ(input.searchForward("%%EndSetup"), -1);
    // The incomplete match at the end is kept for the next refill.
    char line[AIFileInput::kLineSize];
    ASSERT_TRUE(input.readLine(line));
    EXPECT_STREQ(line, "%%EndSet");
}

TEST(IllustratorInput, OverlongLinesAreCutAndCounted) {
    const std::string longLine(1000, 'a');
    TempFile file;
    file.write("%!PS-Adobe-3.0\n" + longLine + "\nnext\n");
    AIFileInput input;
    ASSERT_TRUE(input.openFile(file.path()));
    ASSERT_TRUE(input.begin());
    char line[AIFileInput::kLineSize];
    // This reads the header line; the next call overwrites it with the long one.
    ASSERT_TRUE(input.readLine(line));
    ASSERT_TRUE(input.readLine(line));
    // One place of the buffer goes to the terminating zero. The rest of the long line must be
    // discarded, or the next call would return more of it instead of "next".
    EXPECT_EQ(std::string(line), longLine.substr(0, AIFileInput::kLineSize - 1));
    ASSERT_TRUE(input.readLine(line));
    EXPECT_STREQ(line, "next");
    EXPECT_FALSE(input.readLine(line));
    EXPECT_EQ(input.cutLines(), 1);
}

TEST(IllustratorInput, LargePostScriptFilesAreReadWhole) {
    std::string text = "%!PS-Adobe-3.0\n";
    // Gives about 1.38 MB, so readAll needs at least 197 calls of 7000 bytes, and a byte lost or
    // repeated between calls would break the comparison.
    for (int i = 0; i < 100000; ++i) text += std::to_string(i) + " " + std::to_string(i + 1) + " L\n";
    TempFile file;
    file.write(text);
    AIFileInput input;
    ASSERT_TRUE(input.openFile(file.path()));
    ASSERT_TRUE(input.begin());
    EXPECT_EQ(readAll(input), text);
}

TEST(IllustratorInput, MissingFileCannotBeOpened) {
    AIFileInput input;
    EXPECT_FALSE(input.openFile("/nonexistent/art.ai"));
    // begin() must also refuse when no file was opened before it.
    EXPECT_FALSE(input.begin());
}

TEST(IllustratorInput, AStreamNamedTwiceIsRefused) {
    std::string text = slurp(fixturePath("two_streams.ai"));
    // Both keys now point to object 7, while object 8 stays in the file unreferenced.
    replaceOnce(text, "/AIPrivateData2 8 0 R", "/AIPrivateData2 7 0 R");
    TempFile file;
    file.write(text);
    const Opened result = openAndRead(file.path());
    EXPECT_FALSE(result.begun);
    EXPECT_NE(result.message.find("name the same stream"), std::string::npos) << result.message;
}
