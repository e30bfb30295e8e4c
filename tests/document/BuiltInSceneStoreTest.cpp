// The built-in library scene: its bevels by index and name, their depth range, the telling bevel shapes, and
// what a second load and an empty store answer.
#include "document/BuiltInResources.h"
#include "document/BuiltInSceneStore.h"
#include "extrude/Profile.h"
#include "geometry/InputProfile2.h"
#include "scene/BuiltInScene.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The position in this list is the index the store must use for the bevel, so the order matters.
// It is not strictly alphabetical: "Bevel, Small Front" is 5 and comes before "Bevel, Small" at 6.
// Adding or removing a name also changes the count of 107 that several tests spell out.
const char* const kListedNames[] = {"Basic, Flat Sides",
                                    "Basic, Highlight Edges",
                                    "Bead, Double Edge",
                                    "Bead, Medium",
                                    "Bead, Small",
                                    "Bevel, Small Front",
                                    "Bevel, Small",
                                    "Bevel, Medium Front",
                                    "Bevel, Medium",
                                    "Bevel, Large Front",
                                    "Bevel, Large",
                                    "Bevel, Power",
                                    "Bevel, Power Grooves",
                                    "Bevel, Flat",
                                    "Bevel, Flatter",
                                    "Bevel with In-Point",
                                    "Bevel with Point",
                                    "Bevel with Scoop",
                                    "Bowl, Crescent",
                                    "Bowl, L",
                                    "Bowl, T",
                                    "Bulb, Holiday",
                                    "Bulb, Light",
                                    "Chiseled",
                                    "Chiseled, Beveled",
                                    "Chiseled, Double",
                                    "Chiseled, Small Lip",
                                    "Chiseled, Medium Lip",
                                    "Chiseled, Large Lip",
                                    "Chiseled, Rounded",
                                    "Chiseled, Steps",
                                    "Circle, Rim",
                                    "Circle, Shallow",
                                    "Circle, Shallow Flanged",
                                    "Circle, Shallow Scooped",
                                    "Constructionist 1",
                                    "Constructionist 2",
                                    "Corrugated",
                                    "Deco 1",
                                    "Deco 2",
                                    "Fins, Thin",
                                    "Fins, Thin Stepped",
                                    "Fins, Medium",
                                    "Fins, Medium Stepped",
                                    "Fins, Large",
                                    "Fins, Large Stepped",
                                    "Flare, Curved",
                                    "Flare, Straight",
                                    "Grooves, Beveled",
                                    "Grooves, Small",
                                    "Grooves, Large",
                                    "Grooves, 3 Inlaid",
                                    "Halo",
                                    "Heart",
                                    "Heart, Clipped",
                                    "Outline",
                                    "Outline, Box",
                                    "Outline, Pressed Box",
                                    "Outline, Rounded Box",
                                    "Pipe, Full",
                                    "Piping, Small",
                                    "Piping, Large",
                                    "Pleats, 2",
                                    "Pleats, 3",
                                    "Pleats, 4",
                                    "Pleats, 10",
                                    "Point, Small",
                                    "Point, Medium",
                                    "Point, Wide",
                                    "Point, Full",
                                    "Round & Grooved",
                                    "Round Edges, Small",
                                    "Round Edges, Large",
                                    "Round Edges + 3 Grooves",
                                    "Round, Bubble Rims",
                                    "Round, Bumper",
                                    "Round, Butterfly Rims",
                                    "Round, Double",
                                    "Round, Half",
                                    "Round, Mushroom Cap",
                                    "Round, Quarter",
                                    "Scallops, 2 Point",
                                    "Scallops, 3 Point",
                                    "Scoop, Full",
                                    "Scoop, Half",
                                    "Semicircle",
                                    "Semicircle, 4 Stripe",
                                    "Semicircle, 6 Stripe",
                                    "Semicircle, Grooved",
                                    "Semicircle, Scooped",
                                    "Shrinkwrap",
                                    "Star, Overhang",
                                    "Star, Overhanging",
                                    "Star, Shallow",
                                    "Star, Sharp",
                                    "Steps",
                                    "Thrashed",
                                    "Threads",
                                    "Tiers, Beveled",
                                    "Tiers, Rounded",
                                    "Tongue, Beveled",
                                    "Tongue, Small",
                                    "Tongue, Large",
                                    "VexCave",
                                    "VexCave, Pouting",
                                    "Wacko",
                                    "Wavey"};

// A bare point for expected and actual outlines alike, so that the tables below can be written as
// plain pairs.
struct Corner {
    double x, y;
};

// Flattens the outline into one list, in the order of shapes, curves and points. The borders
// between curves are lost, so a test that cares about them has to check the counts itself. The
// profile must not be null.
std::vector<Corner> pointsOf(Profile* profile) {
    std::vector<Corner> points;
    InputProfile2* outline = profile->inputProfile();
    for (int s = 0; s < outline->shapes.count(); ++s)
        for (int c = 0; c < outline->shapes[s].curves.count(); ++c)
            for (int p = 0; p < outline->shapes[s].curves[c].points.count(); ++p) {
                const CurvePoint& point = outline->shapes[s].curves[c].points[p];
                points.push_back({point.x, point.y});
            }
    return points;
}

// Searches by the public index functions, so it finds just what a picker could list. Comparing
// through std::string compares the text, not the pointers. An unknown name gives null, which the
// caller has to check before using the profile.
Profile* profileNamed(const char* name) {
    for (int i = 0; i < builtInProfileCount(); ++i)
        if (std::string(builtInProfileName(i)) == name) return builtInProfile(i);
    return nullptr;
}

class BuiltInSceneStore : public testing::Test {
protected:
    void SetUp() override {
        // The store is shared by the whole process, and a load over an installed scene answers -1.
        // Freeing first makes the load below start from an empty store, whatever ran before.
        freeBuiltInScene();
        // A failed assertion here keeps the test body from running, so the tests of this fixture
        // can take a loaded scene for granted.
        ASSERT_EQ(loadBuiltInScene(), 0);
    }
    // Leaves nothing installed for the tests that follow, including those that do not use this
    // fixture.
    void TearDown() override { freeBuiltInScene(); }
};

TEST_F(BuiltInSceneStore, ListsTheBevelsInPickerOrderWithinTheDepth) {
    constexpr int kListed = sizeof kListedNames / sizeof kListedNames[0];
    // Ties the list to the number used literally in the other tests, so a name dropped or added by
    // mistake stops the build instead of showing up as a puzzling mismatch at run time.
    static_assert(kListed == 107);
    // Has to hold before the loop, which uses every index below kListed without checking the
    // profile for null.
    ASSERT_EQ(builtInProfileCount(), kListed);
    for (int i = 0; i < kListed; ++i) {
        // Stops at the first wrong name, because one missing or extra bevel would shift all the
        // names after it and repeat the same failure.
        ASSERT_STREQ(builtInProfileName(i), kListedNames[i]) << i;
        const std::vector<Corner> points = pointsOf(builtInProfile(i));
        // Two points are the least that make a line, and "Basic, Flat Sides" has exactly that
        // many.
        ASSERT_GE(points.size(), 2u) << kListedNames[i];
        for (const Corner& p : points) {
            // The y of a point runs along the depth from 0 to 100. The lower limit leaves a little
            // room because some bevels start just below zero: "Bevel, Small" begins at -0.0049.
            EXPECT_GE(p.y, -0.005) << kListedNames[i];
            EXPECT_LE(p.y, 100.0) << kListedNames[i];
        }
    }
    // The first index past the end and the one before the start must both answer null, for the
    // profile and for its name.
    EXPECT_EQ(builtInProfile(107), nullptr);
    EXPECT_EQ(builtInProfile(-1), nullptr);
    EXPECT_EQ(builtInProfileName(107), nullptr);
    EXPECT_EQ(builtInProfileName(-1), nullptr);
}

TEST_F(BuiltInSceneStore, TellingBevelsHaveTheirCorners) {
    struct Case {
        const char* name;
        std::vector<Corner> corners;
    };
    // The small bevels go in by 10 and the medium ones by 17.5. The "Front" kinds keep that inset
    // to the back, while the others return to 0 over the same distance: the small one turns at
    // 10.0049 and again at 89.995102, which add up to 100 but for rounding. The flat sides have no
    // inset, only a line at x 0.
    const Case cases[] = {
        {"Basic, Flat Sides", {{0, 0.0049}, {0, 99.996101}}},
        {"Bevel, Small Front", {{0, -0.0049}, {10, 10.0049}, {10, 99.996101}, {0, 99.996101}}},
        {"Bevel, Small", {{0, -0.0049}, {10, 10.0049}, {10, 89.995102}, {0, 99.996101}}},
        {"Bevel, Medium Front", {{0, -0.0049}, {17.5, 17.5049}, {17.5, 99.996101}, {0, 99.996101}}},
        {"Bevel, Medium", {{0, -0.0049}, {17.5, 17.5049}, {17.5, 82.495102}, {0, 99.996101}}},
    };
    for (const Case& c : cases) {
        Profile* profile = profileNamed(c.name);
        // Ends the test here if the name is unknown, since the next line uses the profile.
        ASSERT_NE(profile, nullptr) << c.name;
        InputProfile2* outline = profile->inputProfile();
        // One shape with one curve is needed both for the indexing by 0 below and for the
        // flattened points to stand for a single outline.
        ASSERT_EQ(outline->shapes.count(), 1) << c.name;
        ASSERT_EQ(outline->shapes[0].curves.count(), 1) << c.name;
        // On a linear curve the points are the corners themselves, which is what makes comparing
        // them with the table meaningful.
        EXPECT_EQ(outline->shapes[0].curves[0].type, Curve2::Linear) << c.name;
        const std::vector<Corner> points = pointsOf(profile);
        // The loop indexes the expected corners by the count of actual points, so a longer outline
        // would read past the table without this.
        ASSERT_EQ(points.size(), c.corners.size()) << c.name;
        for (size_t i = 0; i < points.size(); ++i) {
            // The tolerance only absorbs floating-point noise. It is far smaller than the offsets
            // of 0.0049 in the table, so a corner that lost its offset would still fail.
            EXPECT_NEAR(points[i].x, c.corners[i].x, 1e-9) << c.name << " " << i;
            EXPECT_NEAR(points[i].y, c.corners[i].y, 1e-9) << c.name << " " << i;
        }
    }
}

TEST_F(BuiltInSceneStore, ObjectsAndTheDefaultMaterialAreFoundByName) {
    for (const char* name : {"sphere", "lightIcon", "directionIcon"})
        EXPECT_NE(findBuiltInObject(name), nullptr) << name;
    // The lookup for objects filters by kind: the material is in the scene, as the member lookup
    // on the next line shows, but is not returned as an object. The same goes for a bevel's name.
    EXPECT_EQ(findBuiltInObject("defaultMtl"), nullptr) << "a material is no object";
    EXPECT_NE(findBuiltInMember("defaultMtl"), nullptr);
    EXPECT_EQ(findBuiltInObject("Bevel, Small"), nullptr);
    // A null name is a valid question with the answer null, so callers need no check of their own.
    EXPECT_EQ(findBuiltInObject(nullptr), nullptr);
}

TEST_F(BuiltInSceneStore, ASecondLoadLeavesTheSceneAndAnswersMinusOne) {
    // Both pointers are taken before the second load. Comparing them afterwards shows that the
    // scene and its bevels are the same objects, not equal copies, so pointers held elsewhere stay
    // valid.
    SceneX* first = builtInScene();
    Profile* bevel = builtInProfile(6);
    EXPECT_EQ(loadBuiltInScene(), -1);
    EXPECT_EQ(builtInScene(), first);
    EXPECT_EQ(builtInProfile(6), bevel);
    EXPECT_EQ(builtInProfileCount(), 107);
}

// A text that cannot be taken as input or a line that fails answers -1 and leaves the store empty, so the
// pickers never see half a library; the compiled-in text still loads afterwards.
TEST(BuiltInSceneStoreEmpty, AFailedReadAnswersMinusOneAndLeavesNoScene) {
    // Without this, a scene left installed could be the reason for the -1, and the cases below
    // would prove nothing about reading.
    freeBuiltInScene();
    const char* const empty[] = {""};
    // Everything is well formed except the x coordinate "ten". The reader meets it only after it
    // has opened the scene, the profile and the curve, so this case checks that a partly built
    // scene is not left installed.
    const char* const badPoint[] = {"begin SceneX",
                                    " begin ProfileI",
                                    "  name \"Bad\"",
                                    "  begin InputProfile2",
                                    "   begin CompositeCurve2",
                                    "    begin Curve2",
                                    "     p ten 10",
                                    "    end Curve2",
                                    "   end CompositeCurve2",
                                    "  end InputProfile2",
                                    " end ProfileI",
                                    "end SceneX",
                                    ""};
    struct Case {
        const char* what;
        const char* const* lines;
    } cases[] = {{"no text", nullptr}, {"an empty text", empty}, {"a point that is no number", badPoint}};
    // The cases share one store without freeing it in between, so each also relies on the one
    // before having left it empty.
    for (const Case& c : cases) {
        EXPECT_EQ(loadBuiltInSceneFrom(c.lines), -1) << c.what;
        EXPECT_EQ(builtInScene(), nullptr) << c.what;
        EXPECT_EQ(builtInProfileCount(), 0) << c.what;
        EXPECT_EQ(builtInProfile(0), nullptr) << c.what;
    }
    // A load that answers 0 confirms that the failed reads left nothing behind that would block
    // it.
    ASSERT_EQ(loadBuiltInScene(), 0);
    EXPECT_EQ(builtInProfileCount(), 107);
    freeBuiltInScene();
}

// Uses no fixture, because the fixture would load the scene and this test needs the store empty.
TEST(BuiltInSceneStoreEmpty, AnswersNothingWithoutAScene) {
    freeBuiltInScene();
    EXPECT_EQ(builtInScene(), nullptr);
    // With no scene the count is 0 rather than an error, so a loop over the bevels simply does
    // nothing.
    EXPECT_EQ(builtInProfileCount(), 0);
    EXPECT_EQ(builtInProfile(0), nullptr);
    EXPECT_EQ(builtInProfileName(0), nullptr);
    EXPECT_EQ(findBuiltInObject("sphere"), nullptr);

    // The scene is handed to the store below and not deleted by the test; freeBuiltInScene at the
    // end lets it go.
    auto* own = new SceneX("own");
    // The object is not kept in a variable because it is created into the scene, where the lookup
    // by name finds it afterwards.
    new ObjectP(own, "only");
    replaceBuiltInScene(own);
    EXPECT_EQ(builtInScene(), own);
    EXPECT_NE(findBuiltInObject("only"), nullptr);
    // The count follows the installed scene, and this one has an object but no bevels. A count
    // remembered from an earlier load would still say 107.
    EXPECT_EQ(builtInProfileCount(), 0);
    // Loading refuses over any installed scene, not just over one it loaded itself, and the scene
    // put in by hand stays in place.
    EXPECT_EQ(loadBuiltInScene(), -1) << "a scene is installed already";
    EXPECT_EQ(builtInScene(), own);
    freeBuiltInScene();
    EXPECT_EQ(builtInScene(), nullptr);
}

} // namespace
