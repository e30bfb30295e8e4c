// Tests of FileKinds: descriptions with and without sequence; texts stay valid across calls.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/FileKinds.h"
#include "foundation/NameCleaning.h"
#include "foundation/UserAlert.h"

namespace {

// The alert hook is a plain function without state of its own, so it collects its messages here. A
// test that reads them clears the string first.
std::string shownAlerts;

void recordAlert(const char* message) {
    shownAlerts += message;
    // The bar marks where one message ends, so two alerts in a row can be told from one.
    shownAlerts += "|";
}

} // namespace

TEST(FileKinds, DescriptionsWithAndWithoutSequence) {
    EXPECT_STREQ(fileKindDescription(11, true), "JPEG 2000 Sequence");
    // The second argument asks for the suffix, but a movie kind does not take it, unlike the image
    // kinds 10 and 11.
    EXPECT_STREQ(fileKindDescription(3, true), "Quicktime Movie");
    EXPECT_STREQ(fileKindDescription(10, true), "PNG Sequence");
    EXPECT_STREQ(fileKindDescription(34, false), "All Files (*.*)");
    EXPECT_STREQ(fileKindDescription(0, false), "");
    // Code 35 has an empty description, yet the suffix is still joined to it, leading space
    // included.
    EXPECT_STREQ(fileKindDescription(35, true), " Sequence");
    EXPECT_STREQ(fileKindPattern(8), "*.jpg;*.jpeg");
    EXPECT_STREQ(fileKindPattern(2), "*.mov;*.psd;*.pct;*.tga;*.png;*.jpg;*.jpeg;*.jp2;*.bmp;*.gif;*.tif");
    EXPECT_STREQ(fileKindPattern(30), "*.ttf;*.pfb;*.pfa");
    EXPECT_STREQ(fileKindPattern(-1), "");
}

// A text handed out stays as it was when later calls ask for other kinds, so it can be kept and shared.
TEST(FileKinds, TextsStayValidAcrossCalls) {
    // The pointers are kept, not the characters: a buffer shared between calls would show the text
    // of a later kind in the comparisons below.
    const char* png = fileKindDescription(10, true);
    const char* pattern = fileKindPattern(8);
    fileKindDescription(11, true);
    fileKindDescription(12, false);
    fileKindPattern(10);
    EXPECT_STREQ(png, "PNG Sequence");
    EXPECT_STREQ(pattern, "*.jpg;*.jpeg");
}

TEST(FileKinds, AnUnknownCodeShowsTheAlertThroughTheAlertHook) {
    shownAlerts.clear();
    installUserAlert(recordAlert);
    // Code 35 and pattern 0 raise one alert each, while the known code 12 raises none; hence
    // exactly two messages at the end.
    EXPECT_STREQ(fileKindDescription(35, false), "");
    EXPECT_STREQ(fileKindPattern(0), "");
    EXPECT_STREQ(fileKindDescription(12, false), "GIF");
    // Taken out before the comparison, so that tests running later do not add to shownAlerts.
    installUserAlert(nullptr);
    const std::string alert = "\rDEBUG!!! Unknown File Description - fix this in AFile!!!|";
    EXPECT_EQ(shownAlerts, alert + alert);
}

TEST(FileKinds, ReplaceExtensionForKind) {
    struct Case {
        const char* path;
        int kind;
        const char* expected;
    };
    // Just the last dot of the file name counts: one in a folder name or at the start of the name
    // begins no extension. "frame.jpeg" keeps its ending and gets the new one behind it, and kind
    // 20 leaves the path alone.
    const Case cases[] = {
        {"frame.tga", 10, "frame.png"},          {"frame", 10, "frame.png"},    {"frame.jpeg", 10, "frame.jpeg.png"},
        {"dir.v2/frame", 8, "dir.v2/frame.jpg"}, {".hidden", 7, ".hidden.tga"}, {"frame.tga", 20, "frame.tga"},
        {"movie.avi", 3, "movie.mov"},
    };
    for (const Case& c : cases) {
        char path[260];
        std::strcpy(path, c.path);
        replaceExtensionForKind(path, c.kind);
        EXPECT_STREQ(path, c.expected) << c.path << " kind " << c.kind;
    }
    // "abcdef.png" would need 11 bytes; eight hold seven characters and the terminator, so the dot
    // is the last to fit.
    char tight[8] = "abcdef";
    replaceExtensionForKind(tight, 10, sizeof tight);
    EXPECT_STREQ(tight, "abcdef."); // cut to the buffer, never past it
}

TEST(NameCleaning, SanitizeObjectName) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // A dot is replaced at the start of a name but kept inside it. The check for the default names
    // minds upper and lower case, and byte 0x7f stays while the tab and 0xe9 become underscores.
    const Case cases[] = {
        {".my:name", "_my_name"},
        {"defaultMtl", "Pick_A_Different_Name"},
        {"DefaultMtl", "DefaultMtl"},
        {"defaultProfileI", "Pick_A_Different_Name"},
        {"a.b*c?d|e<f>g\"h\\i/j", "a.b_c_d_e_f_g_h_i_j"},
        {"tab\there\x7f\xe9", "tab_here\x7f_"},
    };
    for (const Case& c : cases) {
        // The name is changed in place and may grow: "defaultMtl" has 10 characters, its
        // replacement 21, so the buffer must hold 22 bytes however short the name was.
        char name[64];
        std::strcpy(name, c.name);
        EXPECT_EQ(sanitizeObjectName(name), 0);
        EXPECT_STREQ(name, c.expected) << c.name;
    }
    EXPECT_TRUE(isLineBreakChar(7));
    EXPECT_TRUE(isLineBreakChar(13));
    EXPECT_FALSE(isLineBreakChar(' '));
    char spaced[] = "a b c";
    replaceSpacesWithUnderscores(spaced);
    EXPECT_STREQ(spaced, "a_b_c");
}
