// Time code formatting and parsing against listed cases and a reference table.
#include "animation/Timecode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>

namespace {

std::string format(int frames, float rate, bool forceHours = false) {
    char text[64];
    formatTimecode(frames, rate, forceHours, text, sizeof text);
    return text;
}

int parse(const char* text, float rate) {
    int frames = -12345;
    EXPECT_TRUE(parseTimecode(text, rate, &frames)) << text;
    return frames;
}

TEST(Timecode, FormatsTheListedCases) {
    struct Case {
        float rate;
        int frames;
        bool forceHours;
        const char* text;
    } cases[] = {
        {30.0f, 0, false, "00:00"},
        {30.0f, 95, false, "03:05"},
        {30.0f, 1800, false, "01:00:00"},
        {30.0f, 108000, false, "1:00:00:00"},
        {30.0f, 95, true, "0:00:03:05"},
        {29.97f, 107892, false, "60:00:00"},
        {30.0f, -95, false, "-3:-5"},
        {25.0f, 90000 + 1526, false, "1:01:01:01"},
        {24.0f, 24 * 3600 * 2, false, "2:00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format(c.frames, c.rate, c.forceHours), c.text) << c.frames << " @ " << c.rate;
}

TEST(Timecode, ParsesTheListedCases) {
    struct Case {
        const char* text;
        int frames;
    } cases[] = {
        {"00:03:05", 95}, {"123456", 22676},
        {"12", 12},       {"", 0},
        {"1::2", 1802},   {"1:2:3:4:5", 221525},
        {"-5", 5},        {"1234", 34 + 12 * 30},
        {"123", 23 + 30}, {"1.2", 1802} /* 1:.2 - bare text is grouped first */,
    };
    for (const Case& c : cases) EXPECT_EQ(parse(c.text, 30.0f), c.frames) << '"' << c.text << '"';
}

// At a fractional rate the sum of the groups is rounded to the nearest frame: one minute at 29.97 frames a second
// is 1798.2 frames, half a second at 25 is 12.5 and rounds up, and frames are added unscaled.
TEST(Timecode, ParsesAtAFractionalRateToTheNearestFrame) {
    struct Case {
        const char* text;
        float rate;
        int frames;
    } cases[] = {
        {"01:00:00", 29.97f, 1798}, {"1:00:00:00", 29.97f, 107892}, {"00:01:00", 29.97f, 30},
        {"00:01:15", 29.97f, 45},   {"00:02:00", 12.5f, 25},        {"00:01:00", 12.5f, 13},
    };
    for (const Case& c : cases) EXPECT_EQ(parse(c.text, c.rate), c.frames) << '"' << c.text << "\" at " << c.rate;
}

// A digit group too long to count and a result beyond the frame range are refused, never wrapped.
TEST(Timecode, RefusesWhatCannotBeCounted) {
    const char* refused[] = {
        "99999999999999999999:00",      // 20 digits
        "9999999999999999999:00:00:00", // 19 digits, but hours beyond the frame range
        "0:0:0:3000000000",             // frames beyond the range
        "1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16:17:18:19:20:21:22:23:24:25", // longer than the working copy
    };
    for (const char* text : refused) {
        int frames = 7;
        EXPECT_FALSE(parseTimecode(text, 30.0f, &frames)) << text;
        EXPECT_EQ(frames, 7);
    }
    int frames = 0;
    EXPECT_TRUE(parseTimecode("0000000000000000000000000012", 30.0f, &frames))
        << "leading zeros are not digits to count";
    EXPECT_EQ(frames, 12);
}

// A rate so small that the hours would overflow stops at the end of the range instead.
TEST(Timecode, ATinyRateFormatsWithoutOverflow) {
    const std::string text = format(2000000000, 1e-30f);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.rfind("2147483647:", 0), 0u) << text;
}

uint64_t fnv1a(const std::string& bytes, uint64_t hash) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001B3ull;
    }
    return hash;
}

// Every frame 0..200000 at 24, 25, 30 and 29.97 frames per second, formatted and read back: the hash over all of
// them and the sampled lines match the table written by tools/make_timecode_reference.py, and at a whole rate
// every frame reads back from its own time code (at 29.97 a time code names the frame nearest to its time, which
// is not always the frame that shows it).
TEST(Timecode, MatchesTheReferenceTableAndReadsEveryFrameBack) {
    std::ifstream in(KINEMORA_TEST_DATA "/animation/timecode_reference.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    float rate = 0.0f;
    std::string rateText;
    int samples = 0;
    int rates = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first == "rate") {
            fields >> rateText;
            rate = std::stof(rateText);
            ++rates;
            continue;
        }
        if (first == "hash") {
            std::string expected;
            fields >> expected;
            uint64_t hash = 0xCBF29CE484222325ull;
            int mismatches = 0;
            for (int f = 0; f <= 200000; ++f) {
                const std::string text = format(f, rate);
                int back = -1;
                ASSERT_TRUE(parseTimecode(text.c_str(), rate, &back));
                if (rate == std::trunc(rate) && back != f && ++mismatches <= 5)
                    ADD_FAILURE() << f << " -> " << text << " -> " << back << " @ " << rateText;
                char row[96];
                std::snprintf(row, sizeof row, "%d\t%s\t%d\n", f, text.c_str(), back);
                hash = fnv1a(row, hash);
            }
            char actual[17];
            std::snprintf(actual, sizeof actual, "%016llx", static_cast<unsigned long long>(hash));
            EXPECT_EQ(actual, expected) << "at " << rateText;
            continue;
        }
        std::string text;
        int parsed = 0;
        fields >> text >> parsed;
        const int frames = std::stoi(first);
        EXPECT_EQ(format(frames, rate), text) << frames << " @ " << rateText;
        EXPECT_EQ(parse(text.c_str(), rate), parsed) << text << " @ " << rateText;
        ++samples;
    }
    EXPECT_EQ(rates, 4);
    EXPECT_GT(samples, 1000);
}

} // namespace
