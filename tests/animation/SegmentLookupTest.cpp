// Segment lookup at a frame, by walk and by index, and the animation keyword tables.
#include "animation/AnimationKeywordTables.h"
#include "animation/AnimGlobals.h"
#include "foundation/NameTable.h"
#include "tests/animation/AnimationTestSupport.h"
#include "tests/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// A plain copy of a segment's start and length, so the walk can work out its answer without
// calling the track it checks.
struct Span {
    int start;
    int duration;
};

bool holds(const Span& s, int f) {
    // The last frame is start + duration - 1, so start 0 with duration 30 holds 0 to 29, and a
    // duration of 0 holds no frame. The sum is taken in long long so that a large start cannot
    // overflow int.
    return s.start <= f && f <= static_cast<long long>(s.start) + s.duration - 1;
}
bool endsBefore(const Span& s, int f) {
    // An empty span starting at 5 has its last frame at 4, so at frame 5 it already counts as
    // ended and a backward search can return it.
    return static_cast<long long>(s.start) + s.duration - 1 < f;
}

// The governing segment by the walk the rules describe, segment by segment: the reference for the indexed
// lookup.
int walkLookup(const std::vector<Span>& spans, int f, bool searchBack, int excluded) {
    const int n = static_cast<int>(spans.size());
    if (n == 0) return -1;
    // This comes before any test of excluded, so a frame ahead of the first span answers 0 even
    // when segment 0 is the excluded one.
    if (f < spans[0].start) return 0;
    int k = n;
    for (int i = 0; i < n; ++i) {
        // The scan stops at the first later start in list order, not in time order. With starts 0,
        // 20, 5 and frame 6 it stops at index 1 and does not reach the third span.
        if (spans[i].start > f) {
            k = i;
            break;
        }
        if (i != excluded && holds(spans[i], f)) return i;
    }
    // The frame lies in a gap before span k. For spans 0-2 and 10-12 at frame 5, k is 1: the
    // forward search answers 1 and the backward one 0.
    if (k < n) {
        if (!searchBack) {
            for (int j = k; j < n; ++j)
                if (j != excluded) return j;
        } else {
            for (int j = k - 1; j >= 0; --j)
                if (j != excluded && endsBefore(spans[j], f)) return j;
        }
    }
    if (!searchBack) return -1;
    // Reached with every start at or before f, or when the backward search above found nothing.
    // The last span that is not excluded settles the answer alone: if it has not ended before f
    // the result is -1, with no look at earlier spans.
    for (int j = n - 1; j >= 0; --j) {
        if (j == excluded) continue;
        return endsBefore(spans[j], f) ? j : -1;
    }
    return -1;
}

TEST(SegmentLookup, PosesAnswerForTheFramesAroundTheirTransition) {
    SceneX scene;
    AnimTrack track(&scene, "T", 0);
    // The layout is 0-29, 30-59 for the transition, a gap at 60-69, then 70-99.
    auto* first = new TestSegment(&scene, &track, 0, 30);
    auto* transition = new TestSegment(&scene, &track, 30, 30, true);
    auto* last = new TestSegment(&scene, &track, 70, 30);
    track.appendSegment(first);
    track.appendSegment(transition);
    track.appendSegment(last);
    EXPECT_EQ(track.poseAtFrame(-5), first);
    EXPECT_EQ(track.poseAtFrame(10), first);
    EXPECT_EQ(track.poseAtFrame(45), first) << "the pose before the transition";
    EXPECT_EQ(track.poseAtFrame(65), last) << "no span holds 65: the last segment";
    EXPECT_EQ(track.poseAtFrame(80), last);
    int index = 0;
    EXPECT_EQ(track.segmentContaining(65, &index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(track.segmentContaining(30, &index), transition);
    EXPECT_EQ(index, 1);
    AnimTrack empty(&scene, "E", 0);
    EXPECT_EQ(empty.poseAtFrame(3), nullptr);
}

// Tracks in order, with gaps, empty markers, overlaps and segments out of order: the indexed lookup answers as the
// walk does for every frame, flag and exclusion, also after spans change.
TEST(SegmentLookup, TheIndexedLookupAnswersAsTheWalk) {
    std::mt19937 random(41);
    for (int trial = 0; trial < 60; ++trial) {
        SceneX scene;
        AnimTrack track(&scene, "T", 0);
        std::vector<Span> spans;
        const int n = 1 + trial % 9;
        int start = static_cast<int>(random() % 5) - 2;
        for (int i = 0; i < n; ++i) {
            // Every third trial draws each start on its own from -5 to 24, which gives overlaps
            // and disorder. The others run in order with gaps of 0 to 2 frames.
            const bool messy = trial % 3 == 0;
            Span s{start, static_cast<int>(random() % 6)};
            if (messy) s.start = static_cast<int>(random() % 30) - 5;
            spans.push_back(s);
            track.appendSegment(new TestSegment(&scene, &track, s.start, s.duration));
            start += s.duration + static_cast<int>(random() % 3);
        }
        for (int round = 0; round < 2; ++round) {
            for (int f = -8; f < 45; ++f) {
                for (int excluded = -1; excluded < n; ++excluded) {
                    for (bool back : {false, true}) {
                        // The walk returns -1 or more, so an index the lookup failed to write
                        // would show up as -9.
                        int index = -9;
                        const AnimTrackSegment* exclude = excluded >= 0 ? track.segment(excluded) : nullptr;
                        track.segmentAtFrame(f, back, &index, exclude);
                        ASSERT_EQ(index, walkLookup(spans, f, back, excluded))
                            << "trial " << trial << " round " << round << " frame " << f << " back " << back
                            << " excluded " << excluded;
                    }
                }
            }
            // A span changed after a lookup is seen by the next one.
            const int moved = static_cast<int>(random() % n);
            // Both copies of the duration grow together, and the second round then compares them.
            // A lookup still using its old index would differ from the walk.
            spans[moved].duration += 7;
            track.segment(moved)->setDuration(spans[moved].duration);
        }
    }
}

TEST(SegmentLookup, StartUpMakesEveryAnimationKeywordTable) {
    makeAnimationKeywordTables();
    // The two tables differ in size, 4096 against 4093, so one built with the other's count would
    // fail here.
    EXPECT_EQ(AnimGlobals::table().bucketCount(), 4096);
    EXPECT_EQ(AnimTrack::table().bucketCount(), 4093);
    EXPECT_NE(AnimGlobals::table().find("framesPerSecond"), nullptr);
    EXPECT_NE(AnimTrack::table().find("associatedObject"), nullptr);
}

} // namespace
