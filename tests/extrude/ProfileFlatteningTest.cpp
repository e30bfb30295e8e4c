// Flattened outlines and bounds of stored profiles: caching by settings and serials, the loop filter, the
// loose box corners, and that flattening never changes the stored outline.
#include "ProfileTestSupport.h"
#include "extrude/FlattenedProfileSettings.h"
#include "extrude/ProfileGeometry.h"
#include "extrude/ProfileM.h"
#include "extrude/ProfileT.h"

#include <gtest/gtest.h>

using namespace profiletest;

namespace {

// Drives profiles through flattening and checks what comes back: serials, loops, loose corner
// points and 2D bounds. A test hands an outline to a profile in the fixture's scene, asks for
// geometry by a call with inline settings or through the named port with a full record, then reads
// the answer. A changed outline or changed settings must show in the next request, while the
// stored outline stays as it was. The last test needs no profile and checks the comparison of
// settings records alone.
class ProfileFlattening : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so profiles and serials of one test cannot
    // reach another. The member also outlives the locals of a test body, which matters for
    // profiles made on the stack.
    SceneX scene{"profiles"};

    ProfileI* makeProfile(const InputProfile2& outline) {
        auto* profile = new ProfileI(&scene, "face");
        profile->profilePort().setProfile(outline);
        return profile;
    }

    // Flattens the preview variant with the given record and answers the geometry.
    static ProfileGeometry* flatten(Profile* profile, const Profile::FlattenedProfileSettings& settings) {
        // The port is looked up by name and used unchecked, so the profile passed in must have it.
        // The cast holds because this port answers geometry.
        OutputPort* port = profile->findPort("PreviewFlattenedProfile");
        return static_cast<ProfileGeometry*>(port->getWith(&settings));
    }
};

TEST_F(ProfileFlattening, SameRequestIsCachedAndTrackRequestReplacesIt) {
    ProfileI* profile = makeProfile(outlineOf({square(0, 0, 10)}));
    int first = 0, second = 0, track = 0, again = 0;
    ProfileGeometry* a = profile->flattenedProfile({.tolerance = 0.5, .cornerAngle = 30}, &first);
    ASSERT_NE(a, nullptr);
    ProfileGeometry* b = profile->flattenedProfile({.tolerance = 0.5, .cornerAngle = 30}, &second);
    EXPECT_EQ(a, b);
    EXPECT_EQ(first, second);
    // The track request takes the place of the earlier result. Asking for the first settings again
    // therefore recomputes under a third serial; had the old result been kept, its serial would
    // come back.
    ASSERT_NE(profile->flattenedTrackProfile({.trackSegments = 4, .cornerAngle = 30}, &track), nullptr);
    EXPECT_NE(track, second);
    profile->flattenedProfile({.tolerance = 0.5, .cornerAngle = 30}, &again);
    EXPECT_NE(again, track);
    EXPECT_NE(again, second);
}

TEST_F(ProfileFlattening, SetProfileWithEqualOutlineStillRecomputes) {
    InputProfile2 outline = outlineOf({square(0, 0, 10)});
    ProfileI* profile = makeProfile(outline);
    int before = 0, after = 0;
    profile->flattenedProfile({.tolerance = 0.5, .cornerAngle = 30}, &before);
    int serial = profile->profileSerial();
    // Setting an outline counts as a change even when its contents are equal. The profile's serial
    // moves on, and that alone must outdate the flattened result, since the settings are the same
    // in both requests.
    profile->profilePort().setProfile(outline);
    EXPECT_NE(profile->profileSerial(), serial);
    profile->flattenedProfile({.tolerance = 0.5, .cornerAngle = 30}, &after);
    EXPECT_NE(after, before);
}

TEST_F(ProfileFlattening, BoundsOfEmptyProfileAndOfSequenceWithoutMember) {
    ProfileI* empty = makeProfile(InputProfile2());
    Bounds2 box = empty->bounds2D();
    // An empty outline answers an inverted box, minimum above maximum, which cannot be mistaken
    // for a box around the origin. A sequence without a member answers zeros instead, so callers
    // have to expect both forms.
    EXPECT_EQ(box.xmin, 1e20);
    EXPECT_EQ(box.xmax, -1e20);
    EXPECT_EQ(box.ymin, 1e20);
    EXPECT_EQ(box.ymax, -1e20);
    ProfileM sequence(&scene, "sequence");
    Bounds2 none = sequence.bounds2D();
    EXPECT_EQ(none.xmin, 0);
    EXPECT_EQ(none.xmax, 0);
    EXPECT_EQ(none.ymin, 0);
    EXPECT_EQ(none.ymax, 0);
    // Without a member there is nothing to flatten: the geometry is null and the serial 0. The
    // serial argument may be null too.
    EXPECT_EQ(sequence.flattenedProfile({.tolerance = 1, .cornerAngle = 30}, nullptr), nullptr);
    EXPECT_EQ(sequence.profileSerial(), 0);
}

TEST_F(ProfileFlattening, BoundsFollowTheLoops) {
    // The first square covers x -3 to 2 and y 2 to 7, the second 10 to 11 both ways. The union
    // takes its minima from one and its maxima from the other.
    ProfileI* profile = makeProfile(outlineOf({square(-3, 2, 5), square(10, 10, 1)}));
    Bounds2 box = profile->bounds2D();
    EXPECT_DOUBLE_EQ(box.xmin, -3);
    EXPECT_DOUBLE_EQ(box.xmax, 11);
    EXPECT_DOUBLE_EQ(box.ymin, 2);
    EXPECT_DOUBLE_EQ(box.ymax, 11);
}

TEST_F(ProfileFlattening, InputBoundsOfAHorizontalLineAreWidened) {
    ProfileI* profile = makeProfile(outlineOf({openLine({-5, 3}, {7, 3})}));
    ProfileGeometry* geometry = profile->flattenedProfile(kVariantPreview2D);
    ASSERT_NE(geometry, nullptr);
    ASSERT_EQ(geometry->loopCount(), 1);
    int n = geometry->positionCount();
    // Two points of the line and two loose corners make at least four positions. The check also
    // keeps the indices n - 2 and n - 1 valid.
    ASSERT_GE(n, 4);
    // The line has no height, so its box is widened by 2 on each side: x from -5 and 7 to -7 and
    // 9, y from 3 to 1 and 5. The corners sit behind the loop points and belong to no loop.
    EXPECT_DOUBLE_EQ(geometry->position(n - 2).x, -7);
    EXPECT_DOUBLE_EQ(geometry->position(n - 2).y, 1);
    EXPECT_DOUBLE_EQ(geometry->position(n - 1).x, 9);
    EXPECT_DOUBLE_EQ(geometry->position(n - 1).y, 5);
    // The loose corners are no part of the bounds.
    Bounds2* box = static_cast<Bounds2*>(profile->findPort("Preview2DBounds")->get());
    ASSERT_NE(box, nullptr);
    EXPECT_DOUBLE_EQ(box->xmin, -5);
    EXPECT_DOUBLE_EQ(box->ymax, 3);
}

TEST_F(ProfileFlattening, InputBoundsOfAnEmptyProfileAddNothing) {
    ProfileI* profile = makeProfile(InputProfile2());
    ProfileGeometry* geometry = profile->flattenedProfile(kVariantPreview2D);
    // The geometry exists but is empty, unlike the null of a sequence without a member.
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->positionCount(), 0);
    EXPECT_EQ(geometry->loopCount(), 0);
}

TEST_F(ProfileFlattening, MinimumLoopAreaDropsSmallClosedLoopsOnly) {
    // The areas are 0.25 and 1, and the open line encloses nothing. With a minimum of 0.5 the
    // first square goes, while the line stays because the filter looks at closed loops.
    ProfileI* profile = makeProfile(outlineOf({square(0, 0, 0.5), square(5, 5, 1), openLine({20, 0}, {20.1, 0})}));
    Profile::FlattenedProfileSettings settings = Profile::FlattenedProfileSettings::initial(kVariantPreview);
    settings.minLoopArea = 0.5;
    ProfileGeometry* geometry = flatten(profile, settings);
    ASSERT_NE(geometry, nullptr);
    ASSERT_EQ(geometry->loopCount(), 2);
    // Materials 2 and 3 show that the surviving loops keep the numbers of their shapes and are not
    // renumbered after the drop.
    EXPECT_EQ(geometry->loopRecord(0).material, 2);
    EXPECT_EQ(geometry->loopRecord(1).material, 3);
    EXPECT_NEAR(geometry->loopRecord(0).length, 4.0, 1e-9);

    // The same record is edited in place and passed again, so the cache has to compare values, not
    // addresses. Track mode ignores the minimum area, still 0.5, and all three loops return.
    settings.trackMode = 1;
    settings.trackSegments = 4;
    geometry = flatten(profile, settings);
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->loopCount(), 3);
}

TEST_F(ProfileFlattening, MirroringNeverChangesTheStoredOutline) {
    InputProfile2 outline = outlineOf({square(1, 0, 2)});
    outline.mirror = 1;
    ProfileI* profile = makeProfile(outline);
    Profile::FlattenedProfileSettings settings = Profile::FlattenedProfileSettings::initial(kVariantPreview);
    // The mirrored request comes first on purpose: had it worked on the stored points, the plain
    // request after it would start from a mirrored outline.
    settings.applyMirror = 1;
    ASSERT_NE(flatten(profile, settings), nullptr);
    settings.applyMirror = 0;
    ProfileGeometry* plain = flatten(profile, settings);
    ASSERT_NE(plain, nullptr);
    Bounds2 box = plain->loopBounds(0);
    EXPECT_DOUBLE_EQ(box.xmin, 1);
    EXPECT_DOUBLE_EQ(box.xmax, 3);
    EXPECT_TRUE(profile->outline().equals(outline));
}

TEST_F(ProfileFlattening, CharacterProfilesAreNeverMirrored) {
    InputProfile2 outline = outlineOf({square(1, 0, 2)});
    outline.mirror = 1;
    ProfileT character(&scene, "glyph", nullptr, 0);
    character.setOutline(outline);
    ProfileGeometry* geometry =
        character.flattenedProfile({.applyMirror = true, .tolerance = 0.5, .cornerAngle = 30}, nullptr);
    ASSERT_NE(geometry, nullptr);
    Bounds2 box = geometry->loopBounds(0);
    EXPECT_DOUBLE_EQ(box.xmin, 1);
    EXPECT_DOUBLE_EQ(box.xmax, 3);
    auto* held =
        static_cast<Profile::FlattenedProfileSettings*>(character.findPort("PreviewFlattenedProfile")->settings());
    // The flag is cleared before the settings are held, not just ignored while flattening, so the
    // held record shows 0 although the call asked for mirroring.
    EXPECT_EQ(held->applyMirror, 0);
}

TEST_F(ProfileFlattening, SettingsDifferInEveryField) {
    using S = Profile::FlattenedProfileSettings;
    S base = S::initial(kVariantPreview);
    EXPECT_FALSE(base.differsFrom(S(base)));
    // One entry per field, each setting a value unlike the initial one. A new field needs an entry
    // here, or leaving it out of the comparison goes unnoticed.
    void (*changes[])(S&) = {
        [](S& s) { s.tolerance = 2; },
        [](S& s) { s.cornerAngle = 31; },
        [](S& s) { s.minLoopArea = 1; },
        [](S& s) { s.trackMode = 1; },
        [](S& s) { s.trackSegments = 21; },
        [](S& s) { s.smoothJoints = 1; },
        [](S& s) { s.applyPointModification = 0; },
        [](S& s) { s.applyMirror = 1; },
        [](S& s) { s.addInputBounds = 1; },
        [](S& s) { s.orientUpward = 1; },
    };
    for (auto change : changes) {
        // A new copy for each change keeps the records one field apart, so no earlier change can
        // hide a missing comparison.
        S other = base;
        change(other);
        EXPECT_TRUE(base.differsFrom(other));
    }
}

} // namespace
