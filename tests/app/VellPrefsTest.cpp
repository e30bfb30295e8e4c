// The preferences record: its lists, the settings the "Prefs" file cannot change, and its text round trip.
#include "app/VellPrefs.h"
#include "foundation/AFileIO.h"
#include "foundation/LastErrorText.h"
#include "foundation/StringsIO.h"
#include "text/TextAttr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads "Prefs" file lines into the record; answers the reader's result.
int readLines(VellPrefs& prefs, std::vector<std::string> lines, int* notes = nullptr) {
    lines.emplace_back("");
    std::vector<const char*> texts;
    // The pointers are taken only after the last line is added, because a growing vector may move
    // its strings. The strings then have to stay in place until readObject returns.
    for (const std::string& line : lines) texts.push_back(line.c_str());
    StringsIO io(&prefs);
    io.setInput(texts.data());
    const int result = io.readObject(&prefs);
    // The number of values the reader could not take and passed over, kept apart from its result,
    // which stays 0 for them.
    if (notes != nullptr) *notes = io.recoveryCount();
    return result;
}

VellPrefs::Folders nowhere() {
    return {};
}

} // namespace

TEST(VellPrefs, RecentProjectsReadTenAndPromoteToNine) {
    VellPrefs prefs(nowhere());
    std::vector<std::string> lines;
    // Twelve lines for a list that keeps ten: the first ten stay in file order, and scenes 10 and
    // 11 are dropped.
    for (int i = 0; i < 12; ++i) lines.push_back("RecentProject \"/p/scene " + std::to_string(i) + ".ova\"");
    ASSERT_EQ(readLines(prefs, lines), 0);
    ASSERT_EQ(prefs.recentProjectCount(), 10);
    EXPECT_EQ(prefs.recentProject(0), "/p/scene 0.ova");
    EXPECT_EQ(prefs.recentProject(9), "/p/scene 9.ova");

    struct Step {
        const char* promoted;
        int count;
        const char* second;
    };
    // The steps build on one another. Promoting a new project to the ten read above leaves nine.
    // "/p/scene 3.ova" then comes to the front and pushes new.ova to second place. "/p/SCENE
    // 3.ova" differs in case, so it counts as another project and the earlier spelling stays
    // behind it.
    const Step steps[] = {
        {"/p/new.ova", 9, "/p/scene 0.ova"},
        {"/p/scene 3.ova", 9, "/p/new.ova"},
        {"/p/SCENE 3.ova", 9, "/p/scene 3.ova"},
    };
    for (const Step& step : steps) {
        prefs.promoteRecentProject(step.promoted);
        EXPECT_EQ(prefs.recentProjectCount(), step.count) << step.promoted;
        EXPECT_EQ(prefs.recentProject(0), step.promoted);
        EXPECT_EQ(prefs.recentProject(1), step.second);
    }
    // An index past the end or below zero is ignored.
    prefs.removeRecentProject(40);
    prefs.removeRecentProject(-1);
    EXPECT_EQ(prefs.recentProjectCount(), 9);
}

TEST(VellPrefs, SwitchesTheFileCannotTurnOffAndUnreadableValues) {
    VellPrefs prefs(nowhere());
    int notes = 0;
    // The three switches written as 0 stay at 1. "lots" is no number, so numberUndos keeps its 50,
    // while the quoted "1024" is still read as one. GroundPlane takes a switch and a value, and
    // the value 12 is kept though the switch is off.
    ASSERT_EQ(readLines(prefs,
                        {"HighQualityGLTextures 0", "HideGLRenderWindows 0", "DoIMentionWebUpdates 0",
                         "NumberUndos lots", "ShadowQuality \"1024\"", "GroundPlane 0 12", "MaxBounces 4"},
                        &notes),
              0);
    const PrefsSettings& s = prefs.settings();
    EXPECT_EQ(s.highQualityGLTextures, 1);
    EXPECT_EQ(s.hideGLRenderWindows, 1);
    EXPECT_EQ(s.mentionWebUpdates, 1);
    EXPECT_EQ(s.numberUndos, 50);
    // The single note belongs to "lots"; the switches that refuse 0 are not counted.
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(s.shadowQuality, 1024);
    EXPECT_FALSE(s.groundPlaneOn);
    EXPECT_EQ(s.groundPlaneValue, 12);
    EXPECT_EQ(s.maxBounces, 4);
}

TEST(VellPrefs, TextRoundTripKeepsSettingsPathsAndFavourites) {
    const std::string path = ::testing::TempDir() + "/prefs-round-trip.txt";
    VellPrefs written(nowhere());
    // 7.5 and 33.25 are exact in binary and short in decimal, so they can be compared for equality
    // after passing through text.
    written.settings().duplicationOffset[2] = 7.5;
    written.settings().hardShadingAngle = 33.25;
    written.settings().lastUpdateCheck = {-1, -1, -1};
    // Quotes and spaces inside the path must not end the quoted string early when it is read back.
    written.promoteRecentProject("/p/with \"quotes\" and spaces.ova");
    TextAttr attr;
    attr.size = 36;
    written.setFontFavorite("Headline", attr);
    {
        AFileIO io(&written, false);
        ASSERT_EQ(io.openOutput(path.c_str()), 0);
        ASSERT_EQ(written.writeBody(&io), 0);
        // Closed, and its result checked, before the same file is opened for reading; otherwise
        // buffered text might still be missing.
        ASSERT_EQ(io.closeOutput(), 0);
    }
    VellPrefs read(nowhere());
    AFileIO io(&read, false);
    ASSERT_EQ(io.openInput(path.c_str()), 0);
    ASSERT_EQ(io.readObject(&read), 0) << lastErrorText();
    EXPECT_EQ(read.settings().duplicationOffset[2], 7.5);
    EXPECT_EQ(read.settings().hardShadingAngle, 33.25);
    EXPECT_EQ(read.settings().lastUpdateCheck.day, -1);
    ASSERT_EQ(read.recentProjectCount(), 1);
    EXPECT_EQ(read.recentProject(0), "/p/with \"quotes\" and spaces.ova");
    ASSERT_EQ(read.fontFavoriteCount(), 1);
    EXPECT_STREQ(read.fontFavorite(0)->displayName(), "Headline");
    EXPECT_EQ(read.fontFavorite(0)->size, 36);
    // No value was passed over, so the equal values above were really read and are not defaults
    // that happen to match.
    EXPECT_EQ(io.recoveryCount(), 0);
}

TEST(VellPrefs, FontFavouritesByDisplayName) {
    VellPrefs prefs(nowhere());
    TextAttr large;
    large.size = 96;
    TextAttr small;
    small.size = 12;
    // setFontFavorite answers the place of the entry. The second "Title" returns 0 again: it
    // replaces size 96 by 12 in place, and the count stays at 2.
    EXPECT_EQ(prefs.setFontFavorite("Title", large), 0);
    EXPECT_EQ(prefs.setFontFavorite("Caption", small), 1);
    EXPECT_EQ(prefs.setFontFavorite("Title", small), 0);
    EXPECT_EQ(prefs.fontFavoriteCount(), 2);
    EXPECT_EQ(prefs.fontFavorite(0)->size, 12);
    EXPECT_STREQ(prefs.fontFavorite(0)->displayName(), "Title");
    EXPECT_TRUE(prefs.hasFontFavorite("Caption"));
    EXPECT_FALSE(prefs.hasFontFavorite("caption"));

    TextAttr probe;
    probe.size = 12;
    probe.alignment = TextAttr::kRight;
    probe.setDisplayName("Other");
    // The probe has another name and its own alignment, yet it matches by size. Both entries are
    // now of size 12, and the first one is answered; size 13 finds none.
    EXPECT_EQ(prefs.indexOfFontFavorite(probe), 0);
    probe.size = 13;
    EXPECT_EQ(prefs.indexOfFontFavorite(probe), -1);
    EXPECT_EQ(prefs.fontFavorite(5), nullptr);
    // The entries behind the removed one move up, so "Caption" goes from place 1 to 0.
    prefs.removeFontFavorite(0);
    EXPECT_STREQ(prefs.fontFavorite(0)->displayName(), "Caption");
}
