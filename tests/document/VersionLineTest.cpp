#include "document/VersionLine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct VersionCase {
    const char* line;
    bool older;
    VersionFields fields;
};

TEST(VersionLine, ParsesTheTableOfLines) {
    const VersionCase cases[] = {
        {"Kinemora (Linux 64-Bit) v5.0.0", false, {"Kinemora", "Linux", "64-Bit", 5, 0, 0}},
        {"3D Vellumor (Win 32-Bit) v5.1.0", false, {"3D Vellumor", "Win", "32-Bit", 5, 1, 0}},
        {"no parentheses at all", false, {}},
        {"Vellumor Mac Scene Format 3.0", true, {"3D Vellumor Classic", "Mac", "32-Bit", 3, 0, 0}},
        {"Vellumor Version 1.0", true, {"3D Vellumor", "Unknown", "32-Bit", 1, 0, 0}},
        {"Vellumor WIN32-Pro Scene Format 4.0", true, {"3D Vellumor PRO", "Win", "32-Bit", 4, 0, 0}},
        {"Vellumor AfterEffects Mac Version 2.1", true, {"3D Vellumor Classic", "Mac", "32-Bit", 2, 1, 0}},
        // The product-line word and a marker two places on, but no text of the table.
        {"Vellumor Mystery", true, {}},
        {"VellumorxWhatever", true, {}},
        // Too short to hold a marker, or another character there: the current form, without parentheses.
        {"Vellumor", false, {"", "", "", 0, 0, 0}},
        {"Vellumor ", false, {}},
        {"Vellumor Zebra (Win 32-Bit) v2.0.1", false, {"Vellumor Zebra", "Win", "32-Bit", 2, 0, 1}},
        // Lines that end within the numbers' reach of ')' or start with '(' read nothing beyond their end.
        {"X (Win 32-Bit)", false, {"X", "Win", "32-Bit", 0, 0, 0}},
        {"X (Win 32-Bit) ", false, {"X", "Win", "32-Bit", 0, 0, 0}},
        {"X (Win 32-Bit) v", false, {"X", "Win", "32-Bit", 0, 0, 0}},
        {"X (Win 32-Bit) v7", false, {"X", "Win", "32-Bit", 7, 0, 0}},
        {"(Win 32-Bit) v1.2.3", false, {"", "Win", "32-Bit", 1, 2, 3}},
        {"(", false, {}},
        {")", false, {}},
        {"X (NoBlank) v1.2.3", false, {"X", "", "", 1, 2, 3}},
        {"X ) ( v1.2.3", false, {"X )", "", "", 0, 0, 0}},
        {"", false, {}},
    };
    for (const VersionCase& c : cases) {
        VersionFields fields;
        fields.product = "stale";
        fields.major = 99;
        EXPECT_EQ(parseVersionLine(c.line, fields), c.older) << c.line;
        EXPECT_EQ(fields.product, c.fields.product) << c.line;
        EXPECT_EQ(fields.platform, c.fields.platform) << c.line;
        EXPECT_EQ(fields.edition, c.fields.edition) << c.line;
        EXPECT_EQ(fields.major, c.fields.major) << c.line;
        EXPECT_EQ(fields.minor, c.fields.minor) << c.line;
        EXPECT_EQ(fields.third, c.fields.third) << c.line;
    }
}

TEST(VersionLine, TheRunningProgramsLineParsesBackIntoItsParts) {
    const std::string line = buildVersionLine();
    VersionFields fields;
    EXPECT_FALSE(parseVersionLine(line.c_str(), fields));
    const VersionFields running = runningVersionFields();
    EXPECT_EQ(fields.product, running.product);
    EXPECT_EQ(fields.platform, running.platform);
    EXPECT_EQ(fields.edition, running.edition);
    EXPECT_EQ(fields.major, running.major);
    EXPECT_EQ(fields.minor, running.minor);
    EXPECT_EQ(fields.third, running.third);
}

// Every prefix of a line is parsed without reading past its end (the sanitizer build checks the reads).
TEST(VersionLine, EveryPrefixOfALineParsesSafely) {
    const std::string line = "Product (Win 32-Bit) v5.1.0";
    for (size_t n = 0; n <= line.size(); ++n) {
        const std::string prefix = line.substr(0, n);
        VersionFields fields;
        EXPECT_FALSE(parseVersionLine(prefix.c_str(), fields)) << prefix;
    }
}

} // namespace
