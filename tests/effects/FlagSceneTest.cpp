// Flags in a scene: the members a flag lays out by its lock edge, the simulation recorded over the scene's range
// and stepped with time, the cloth surface's vertices, and a flag scene saved and read again.
#include <gtest/gtest.h>
#include <omp.h>

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "document/MemberKinds.h"
#include "effects/ovFlag.h"
#include "scene/ObjectP.h"
#include "tests/effects/FlagSceneSupport.h"
#include "tests/foundation/RecordTextSupport.h"
#include "tests/scene/SceneTestSupport.h"

namespace {

// Runs whole flags in a scene with a test clock, from the layout of poles and caps to the vertices
// of the moving cloth. addFlag() applies the settings before anything is built; the first
// evaluateGeometry() then makes the members and the cloth and, if the flag has a track, records
// wind, gravity and placement over the clock's range. After that, time changes step the cloth, and
// surfaceAt() reads the surface in the cluster's space. The cloth's frame counter stands one past
// the whole simulation position, which many of the expected numbers rest on.
struct FlagScene {
    // A layout test needs neither the whole range nor the whole pre-roll run.
    explicit FlagScene(bool layoutOnly = false) : layoutOnly(layoutOnly) {
        registerMemberKinds();
        if (layoutOnly) services.clock.last = 5;
    }

    // A new flag with a still track, its settings changed first.
    FlagCluster* addFlag(const std::function<void(FlagUnit&)>& settings = nullptr, const char* name = "Flag.1") {
        auto* flag = new FlagCluster(scene.get(), name);
        // The short pre-roll is set before the test's own settings, so a test can still override
        // it.
        if (layoutOnly) flag->unit().PreRollFrames = 5;
        if (settings) settings(flag->unit());
        // The track is what makes the flag record its tables, and the clock finds it by the
        // object's address. The cluster itself belongs to the scene.
        services.clock.tracks[flag] = stillTrack();
        return flag;
    }
    bool layoutOnly;
    // The scene must be declared before the services: they are built from it, and being destroyed
    // first they can still reset the scene's service pointers.
    std::unique_ptr<SceneX> scene = std::make_unique<SceneX>("Flags");
    FlagSceneServices services{scene.get()};
};

ObjectP* primitive(Object* object) {
    // The class name is checked before the cast, so a null object or one of another class gives
    // null instead of a wrong pointer.
    return object && std::string(object->className()) == "ObjectP" ? static_cast<ObjectP*>(object) : nullptr;
}

Vector3 placeOf(Object* object) {
    return object->transform().translate();
}

} // namespace

TEST(FlagScene, MembersFollowTheLockEdge) {
    struct Case {
        int32_t lockEdge;
        // Entry i stands for pole or cap i + 1, since the cluster numbers them from 1. An empty
        // list means none.
        bool poles[4];
        bool caps[4];
    };
    // Default caps: a ball on top, no bottom cap.
    const Case cases[] = {
        {FlagUnit::kLockEdgeNone, {}, {}},
        {FlagUnit::kLockLeft, {true, false, false, false}, {true, false, false, false}},
        {FlagUnit::kLockRight, {false, true, false, false}, {false, true, false, false}},
        {FlagUnit::kLockTop, {false, false, true, false}, {true, false, false, false}},
        {FlagUnit::kLockBottom, {false, false, false, true}, {false, false, true, false}},
        {FlagUnit::kLockLeftRight, {true, true, false, false}, {true, true, false, false}},
        {FlagUnit::kLockTopBottom, {false, false, true, true}, {true, false, true, false}},
        {FlagUnit::kLockAll, {true, true, true, true}, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lockEdge);
        FlagScene fixture(true);
        FlagCluster* flag = fixture.addFlag([&](FlagUnit& u) { u.LockEdge = c.lockEdge; });
        flag->evaluateGeometry(0, nullptr);
        ASSERT_NE(flag->flagObject(), nullptr);
        // The count starts at 1 for the cloth surface. A left lock gives 1 + 1 + 1 = 3 members and
        // four scene objects with the cluster; a lock on all edges gives 1 + 4 + 4 = 9 members and
        // ten objects.
        int members = 1;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(flag->poleObject(i + 1) != nullptr, c.poles[i]) << "pole " << i + 1;
            EXPECT_EQ(flag->capObject(i + 1) != nullptr, c.caps[i]) << "cap " << i + 1;
            members += (c.poles[i] ? 1 : 0) + (c.caps[i] ? 1 : 0);
        }
        EXPECT_EQ(flag->clusterLink().count(), members);
        EXPECT_EQ(fixture.scene->objectCount(), members + 1);
        EXPECT_EQ(flag->flagObject()->parent(), flag);
        EXPECT_FALSE(flag->flagObject()->hasObjectFlag(kObjectSelectsAsUnit));
    }
}

TEST(FlagScene, AllFramesTheFlagWithFourPolesAndTopCaps) {
    FlagScene fixture(true);
    FlagCluster* flag = fixture.addFlag([](FlagUnit& u) {
        u.LockEdge = FlagUnit::kLockAll;
        // The bottom style is set to a cube so that the check below can tell it from the top
        // style, which should win at all four corners.
        u.FlagpoleBottomCapStyle = FlagUnit::kCapCube;
        u.FlagpoleTopCapScale = 3;
    });
    flag->evaluateGeometry(0, nullptr);
    const FlagUnit& u = flag->unit();
    const double W = 64, H = 48, r = u.FlagpoleRadius;
    struct PoleCase {
        int index;
        double length, x, y, turn;
    };
    // Each pole lies outside the cloth with its axis one radius beyond the edge. Side poles are as
    // long as the height, 48; the top and bottom ones are as long as the width, 64, and are turned
    // by 90 degrees.
    const PoleCase poles[] = {
        {1, H, -W / 2 - r, 0, 0}, {2, H, W / 2 + r, 0, 0}, {3, W, 0, H / 2 + r, 90}, {4, W, 0, -H / 2 - r, 90}};
    for (const PoleCase& p : poles) {
        ObjectP* pole = primitive(flag->poleObject(p.index));
        ASSERT_NE(pole, nullptr) << p.index;
        EXPECT_EQ(pole->primitiveType(), kPrimitiveCylinder);
        EXPECT_DOUBLE_EQ(pole->primVal2(), p.length) << p.index;
        EXPECT_DOUBLE_EQ(placeOf(pole).x, p.x);
        EXPECT_DOUBLE_EQ(placeOf(pole).y, p.y);
        EXPECT_EQ(pole->transform().rotate().z, p.turn);
    }
    for (int i = 1; i <= 4; ++i) {
        ObjectP* cap = primitive(flag->capObject(i));
        ASSERT_NE(cap, nullptr);
        EXPECT_EQ(cap->primitiveType(), kPrimitiveSphere) << "every corner takes the top style";
        EXPECT_DOUBLE_EQ(cap->primVal1(), r * 3);
        // The caps sit where the axes of neighbouring poles cross, so only the signs differ
        // between corners and absolute values are compared.
        EXPECT_DOUBLE_EQ(std::fabs(placeOf(cap).x), W / 2 + r);
        EXPECT_DOUBLE_EQ(std::fabs(placeOf(cap).y), H / 2 + r);
    }
}

TEST(FlagScene, AWidthOf64Point9BuildsA64WideSurfaceAndLaysThePolesOutFor64) {
    FlagScene fixture(true);
    FlagCluster* flag = fixture.addFlag([](FlagUnit& u) {
        u.Width = 64.9;
        u.FlagpoleType = FlagUnit::kPoleCube;
        u.pivotOffset.y = 7;
    });
    flag->evaluateGeometry(0, nullptr);
    const double r = flag->unit().FlagpoleRadius;
    ObjectP* surface = primitive(flag->flagObject());
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->primVal1(), 64);
    EXPECT_EQ(surface->primVal2(), 48);
    // A single left pole stands at x = 0, and the cloth starts at its side: half of 64 plus the
    // radius puts the surface's centre at 32 + r. The pivot offset moves pole and surface alike.
    EXPECT_DOUBLE_EQ(placeOf(surface).x, 32 + r);
    EXPECT_DOUBLE_EQ(placeOf(surface).y, 7);
    ObjectP* pole = primitive(flag->poleObject(1));
    ASSERT_NE(pole, nullptr);
    EXPECT_EQ(pole->primitiveType(), kPrimitiveCube);
    // A cube pole is given its full side, twice the radius.
    EXPECT_DOUBLE_EQ(pole->primVal1(), 2 * r);
    EXPECT_DOUBLE_EQ(placeOf(pole).x, 0);
    EXPECT_DOUBLE_EQ(placeOf(pole).y, 7);
    // The cloth is ten times the whole width: 64 gives 640, where 64.9 would have given 649.
    EXPECT_EQ(flag->cloth()->widthWhole, 640);
}

TEST(FlagScene, PolesOfNoTypeAreLeftOutAndARadiusOfZeroRemakesThemEveryTime) {
    FlagScene fixture(true);
    FlagCluster* none = fixture.addFlag([](FlagUnit& u) { u.FlagpoleType = FlagUnit::kPoleNone; }, "None");
    none->evaluateGeometry(0, nullptr);
    EXPECT_EQ(none->poleObject(1), nullptr);
    // A cap does not depend on its pole: without a pole type the ball is still made.
    EXPECT_NE(none->capObject(1), nullptr);

    FlagCluster* thin = fixture.addFlag([](FlagUnit& u) { u.FlagpoleRadius = 0; }, "Thin");
    thin->evaluateGeometry(0, nullptr);
    FlagCluster* thick = fixture.addFlag(nullptr, "Thick");
    thick->evaluateGeometry(0, nullptr);
    for (FlagCluster* flag : {thin, thick}) {
        // The two-sided flag serves as a marker: it survives if the pole object is kept and is
        // lost if a new one is made. The pole is asked for again after each evaluation, because
        // the old pointer may no longer be valid.
        flag->poleObject(1)->setObjectFlag(kObjectTwoSided, true);
        flag->markChanged(FlagCluster::kRefreshSurface);
        flag->evaluateGeometry(0, nullptr);
        ASSERT_NE(flag->poleObject(1), nullptr);
    }
    EXPECT_FALSE(thin->poleObject(1)->hasObjectFlag(kObjectTwoSided));
    EXPECT_TRUE(thick->poleObject(1)->hasObjectFlag(kObjectTwoSided));
    // Asking for new members remakes them whatever the radius.
    thick->markChanged(FlagCluster::kNewMembers);
    thick->evaluateGeometry(0, nullptr);
    EXPECT_FALSE(thick->poleObject(1)->hasObjectFlag(kObjectTwoSided));
}

TEST(FlagScene, TheRecordingCoversTheWholeRangeAndRunsThePreRoll) {
    struct Case {
        int first, last;
        bool simulate;
        int entries;
        int settledFrame;
    };
    // The number of entries is last minus first and never below 0: 299 - 0 gives 299, 11 - 10
    // gives 1, and the reversed range 20 to 10 gives 0. The first checkpoint lies at the end of
    // the pre-roll, frame 120, or at 0 without simulation.
    const Case cases[] = {
        {0, 299, true, 299, 120},                         // up to, not including, the end of the range
        {10, 11, true, 1, 120},   {10, 10, true, 0, 120}, // an empty range still runs the pre-roll
        {20, 10, true, 0, 120},   {0, 89, false, 89, 0},  // without flag simulation, no pre-roll
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first * 1000 + c.last);
        FlagScene fixture;
        fixture.services.clock.first = c.first;
        fixture.services.clock.last = c.last;
        fixture.services.clock.simulate = c.simulate;
        // A current time between frames shows that recording, which moves the clock, puts it back
        // to the whole frame, 17.
        fixture.services.clock.current = 17.6;
        FlagCluster* flag = fixture.addFlag();
        flag->evaluateGeometry(0, nullptr);
        EXPECT_EQ(flag->unit().windSpeedTable.count(), c.entries);
        EXPECT_EQ(flag->unit().placementTable.count(), c.entries);
        ASSERT_GE(flag->cloth()->checkpoints.count(), 1);
        EXPECT_EQ(flag->cloth()->checkpoints[0].frame, c.settledFrame);
        // Back at the whole current frame.
        EXPECT_EQ(fixture.services.clock.current, 17);
        // Frame 17 after a pre-roll of 120 is position 137, and the counter stands one further, at
        // 138. With simulation off it stays at 0.
        EXPECT_EQ(flag->cloth()->currentFrame(), c.simulate ? 17 + 120 + 1 : 0);
        EXPECT_EQ(fixture.services.units.currentUnit(), &flag->unit());
        EXPECT_EQ(fixture.services.units.currentCloth(), flag->cloth());
    }
}

TEST(FlagScene, AFlagWithoutATrackIsPlacedByItsOwnSettings) {
    FlagScene fixture;
    FlagCluster* flag = fixture.addFlag();
    // addFlag() gave the flag a track, which has to go for the flag to fall back on its own
    // placement. Nothing is recorded then: no table entries and no checkpoints.
    fixture.services.clock.tracks.clear();
    flag->unit().placement.setTranslate(Vector3(3, 4, 5));
    flag->evaluateGeometry(0, nullptr);
    EXPECT_EQ(flag->unit().windSpeedTable.count(), 0);
    EXPECT_EQ(flag->cloth()->placementOffset.y, flag->unit().FlagNudge.y);
    // Matrices work on row vectors, so the translation is in the fourth row.
    EXPECT_EQ(flag->cloth()->placementMatrix.m[3][0], 3);
    EXPECT_EQ(flag->cloth()->checkpoints.count(), 0);
}

TEST(FlagScene, TheRecordedTablesHoldTheScenesForcesAndTheTrack) {
    FlagScene fixture;
    // The forces and the track must be set before the first evaluation, because that is when the
    // tables are filled.
    fixture.services.forces.gravity = 4;
    fixture.services.forces.seed = 99;
    fixture.services.forces.generateWindCurve(4, 299, 30);
    FlagCluster* flag = fixture.addFlag();
    fixture.services.clock.tracks[flag] = movingTrack();
    flag->evaluateGeometry(0, nullptr);
    const FlagUnit& u = flag->unit();
    ASSERT_EQ(u.windSpeedTable.count(), 299) << "up to, not including, the last frame";
    // These are the first entry, one in between and the last of 299. The range starts at 0, so an
    // entry's index is its frame: entry 33 holds x = 33 * 0.5 = 16.5.
    for (int f : {0, 33, 298}) {
        EXPECT_EQ(u.windSpeedTable[f], fixture.services.forces.windSpeedAt(f));
        // Gravity is given as a positive strength and recorded as a downward vector, so 4 becomes
        // -4 in y.
        EXPECT_EQ(u.gravityTable[f].y, -4);
        EXPECT_DOUBLE_EQ(u.placementTable[f].translate().x, f * 0.5);
        EXPECT_DOUBLE_EQ(u.placementOffsetTable[f].y, u.FlagNudge.y * u.ScaleX);
    }
    const Vector3 d = u.windDirectionTable[0];
    EXPECT_NEAR(d.length(), 1, 1e-12);
    EXPECT_TRUE(u.perFramePlacement);
}

TEST(FlagScene, TimeStepsTheClothAndASlowMotionFractionBlendsItsPositions) {
    FlagScene fixture;
    FlagCluster* flag = fixture.addFlag([](FlagUnit& u) { u.SloMo = 0.25; });
    flag->evaluateGeometry(0, nullptr);
    std::vector<float> vertices = surfaceAt(fixture.services.clock, flag, 41);
    // Frame 41 at a quarter speed is 10.25, and the pre-roll of 120 makes it 130.25. The whole
    // part puts the counter at 131, and 0.25 is left for the blend.
    EXPECT_DOUBLE_EQ(flag->frameFraction(), 0.25);
    EXPECT_EQ(flag->cloth()->currentFrame(), 131);
    Matrix4 toCluster;
    // Particles are in the scene's space and the cloth's scale, surface vertices in the cluster's
    // space. The inverse of the track's placement and then 1 / ScaleX lead from one to the other;
    // the still track gives the same matrix at every frame.
    Matrix4::inverse(toCluster, stillTrack()(41).matrix());
    const double k = 1 / flag->unit().ScaleX;
    ASSERT_EQ(vertices.size(), size_t(3 * flag->cloth()->particles.count()));
    for (int j = 0; j < flag->cloth()->particles.count(); j += 37) {
        const ovParticle& p = flag->cloth()->particles[j];
        // The blend is written out here instead of calling interpolatedPosition(), so that it
        // checks the surface independently: a quarter of the newer position and three quarters of
        // the older.
        const Vector3 expected = toCluster.transformPoint(p.position * 0.25 + p.previousPosition * 0.75) * k;
        EXPECT_NEAR(vertices[3 * j], expected.x, 1e-4);
        EXPECT_NEAR(vertices[3 * j + 1], expected.y, 1e-4);
        EXPECT_NEAR(vertices[3 * j + 2], expected.z, 1e-4);
    }
    // With flag simulation off every time shows the first frame.
    fixture.services.clock.simulate = false;
    surfaceAt(fixture.services.clock, flag, 200);
    EXPECT_EQ(flag->cloth()->currentFrame(), 0);
}

TEST(FlagScene, ASimulationPositionOnAWholeFrameIsThatFrameDespiteRounding) {
    FlagScene fixture;
    FlagCluster* flag = fixture.addFlag([](FlagUnit& u) {
        u.SloMo = 0.29;
        u.PreRollFrames = 0;
    });
    flag->evaluateGeometry(0, nullptr);
    // Simply cutting off the fraction would give whole frame 28 with a remainder close to 1. The
    // position has to snap to 29, with a fraction of exactly 0 and the counter at 30. The pre-roll
    // is 0, so the product alone decides.
    ASSERT_LT(0.29 * 100 + 1, 30.0); // the product falls just short of 29
    flag->setAnimationTime(100, true);
    EXPECT_EQ(flag->frameFraction(), 0);
    EXPECT_EQ(flag->cloth()->currentFrame(), 30);
}

TEST(FlagScene, TheClothWavesAwayFromItsPole) {
    FlagScene fixture;
    FlagCluster* flag = fixture.addFlag();
    flag->evaluateGeometry(0, nullptr);
    const std::vector<float> at10 = surfaceAt(fixture.services.clock, flag, 10);
    const std::vector<float> at20 = surfaceAt(fixture.services.clock, flag, 20);
    ASSERT_EQ(at10.size(), at20.size());
    const int columns = flag->cloth()->columns, rows = flag->cloth()->rows;
    // The pinned points of the left edge stay; the free edge moves between frames and leaves the flat plane.
    double poleMove = 0, freeMove = 0, depth = 0;
    for (int r = 0; r < rows; ++r) {
        // Vertices run row by row with three floats each, so these are the offsets of the first
        // and last particle of row r.
        const size_t pole = size_t(3 * (r * columns)), free = size_t(3 * (r * columns + columns - 1));
        // Only the pinned particles of the left edge must keep still; those between them are free
        // to move.
        if (flag->cloth()->isLocked(r * columns))
            for (int axis = 0; axis < 3; ++axis) poleMove += std::fabs(at10[pole + axis] - at20[pole + axis]);
        freeMove += std::fabs(at10[free] - at20[free]) + std::fabs(at10[free + 2] - at20[free + 2]);
        // In the cluster's space an unmoved flag is flat in z, so a difference between free edge
        // and pole means that the cloth has left its plane. The limits apply to the sums over all
        // rows.
        depth += std::fabs(at20[free + 2] - at20[pole + 2]);
    }
    EXPECT_LT(poleMove, 1e-3);
    EXPECT_GT(freeMove, 1.0);
    EXPECT_GT(depth, 1.0);
}

namespace {

// The same three frames reached in three ways. Index i stands for kFrames[i] in each array,
// whatever the order of the visits, so the arrays can be compared entry by entry.
struct Recorded {
    std::vector<float> forwards[3], backwards[3], jumps[3];
};

constexpr double kFrames[3] = {0, 60, 299};

Recorded recordFlag(TestClock& clock, FlagCluster* flag) {
    Recorded r;
    for (int i = 0; i < 3; ++i) r.forwards[i] = surfaceAt(clock, flag, kFrames[i]);
    for (int i = 2; i >= 0; --i) r.backwards[i] = surfaceAt(clock, flag, kFrames[i]);
    // Going to frame 150 before each one makes 0 and 60 jumps back and 299 a jump forward.
    for (int i : {1, 0, 2}) {
        surfaceAt(clock, flag, 150);
        r.jumps[i] = surfaceAt(clock, flag, kFrames[i]);
    }
    return r;
}

// A saved project's flag scene: the scene text and the forces block beside it.
struct SavedProject {
    std::string scene, forces;
};

} // namespace

TEST(FlagScene, AFlagProjectSavedAndReopenedGivesTheSameVerticesEveryWayAndOnAnyThreadCount) {
    Recorded original;
    SavedProject project;
    {
        // The block ends the first scene and its services before anything is read again, so only
        // the two saved texts and the recorded vertices carry over.
        FlagScene fixture;
        fixture.services.forces.seed = 4242;
        fixture.services.forces.generateWindCurve(7, 299, 30);
        FlagCluster* flag = fixture.addFlag([](FlagUnit& u) {
            u.Nu = 15;
            u.Nv = 11;
            u.LockEdge = FlagUnit::kLockLeft;
        });
        fixture.services.clock.tracks[flag] = movingTrack();
        original = recordFlag(fixture.services.clock, flag);
        project.scene = writeInUse(fixture.scene.get());
        project.forces = recordText(fixture.services.forces);
    }
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(original.forwards[i].size(), size_t(3 * 15 * 11));
        // The vectors are compared exactly, without a tolerance: a frame's result may depend
        // neither on the path to it nor, further down, on the number of threads.
        EXPECT_EQ(original.backwards[i], original.forwards[i]) << kFrames[i];
        EXPECT_EQ(original.jumps[i], original.forwards[i]) << kFrames[i];
    }
    // Without this a cloth that never moved would pass all the comparisons.
    EXPECT_NE(original.forwards[1], original.forwards[2]);
    const int threads = omp_get_max_threads();
    for (int threadCount : {1, 15}) {
        SCOPED_TRACE(threadCount);
        omp_set_num_threads(threadCount);
        registerMemberKinds();
        std::string message;
        std::unique_ptr<SceneX> scene(readScene(project.scene, &message));
        ASSERT_NE(scene, nullptr) << message;
        // Declared after the scene so that it is destroyed first and can still detach itself from
        // it.
        FlagSceneServices services(scene.get());
        ASSERT_EQ(readRecord(project.forces, services.forces), 0);
        auto* flag = static_cast<FlagCluster*>(scene->findObject("Flag.1"));
        ASSERT_NE(flag, nullptr);
        EXPECT_EQ(flag->unit().Nu, 15);
        // Tracks live in the test clock under the object's address and not in the scene text, so
        // the reopened flag needs its track again before the first evaluation.
        services.clock.tracks[flag] = movingTrack();
        const Recorded reopened = recordFlag(services.clock, flag);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(reopened.forwards[i], original.forwards[i]) << kFrames[i];
            EXPECT_EQ(reopened.backwards[i], original.forwards[i]) << kFrames[i];
            EXPECT_EQ(reopened.jumps[i], original.forwards[i]) << kFrames[i];
        }
        // Saved again, the project is the same text.
        EXPECT_EQ(writeInUse(scene.get()), writeInUse(scene.get()));
    }
    // The thread count outlives the test, so the earlier value is put back for the tests that
    // follow.
    omp_set_num_threads(threads);
}

// The surface at frame 60 written as OBJ reads in assimp with one vertex per particle and the cloth's box.
TEST(FlagScene, TheSurfaceExportedAsObjReadsInAssimpWithTheClothsBox) {
    FlagScene fixture;
    FlagCluster* flag = fixture.addFlag([](FlagUnit& u) {
        u.Nu = 12;
        u.Nv = 9;
    });
    const std::vector<float> vertices = surfaceAt(fixture.services.clock, flag, 60);
    PackedObjDB* mesh = flag->flagObject()->evaluateGeometry(0, nullptr);
    ASSERT_NE(mesh, nullptr);
    TempFile file;
    {
        // The extension tells assimp which format to read. The file with the added ".obj" is not
        // the path TempFile holds, so it is removed by hand after reading.
        std::ofstream out(std::string(file.path()) + ".obj");
        char line[128];
        for (size_t i = 0; i < vertices.size(); i += 3) {
            // Nine significant digits are enough to get the same float back from the text.
            std::snprintf(line, sizeof line, "v %.9g %.9g %.9g\n", vertices[i], vertices[i + 1], vertices[i + 2]);
            out << line;
        }
        for (int p = 0; p < mesh->polygons.count(); ++p) {
            out << "f";
            const PackedPolygon& polygon = mesh->polygons[p];
            // OBJ counts vertices from 1, the mesh from 0.
            for (int c = 0; c < polygon.vertexCount; ++c) out << ' ' << mesh->indices[polygon.firstIndex + c] + 1;
            out << "\n";
        }
    }
    Assimp::Importer importer;
    // The OBJ reader makes a vertex for each polygon corner; joining identical ones brings them
    // back to one per particle, 12 * 9 = 108. The importer owns the returned scene, so it has to
    // live until the last check.
    const aiScene* read = importer.ReadFile(std::string(file.path()) + ".obj", aiProcess_JoinIdenticalVertices);
    std::remove((std::string(file.path()) + ".obj").c_str());
    ASSERT_NE(read, nullptr) << importer.GetErrorString();
    ASSERT_EQ(read->mNumMeshes, 1u);
    EXPECT_EQ(read->mMeshes[0]->mNumVertices, 12u * 9u);
    // The cloth's own box, brought into the cluster's space and units as the surface takes it.
    Matrix4 toCluster;
    Matrix4::inverse(toCluster, stillTrack()(60).matrix());
    Bounds3 cloth;
    // Frame 60 is a whole simulation position, so the fraction is 0 and the surface shows the
    // previous positions, not the current ones.
    for (const ovParticle& p : flag->cloth()->particles)
        cloth.extendByPoint(toCluster.transformPoint(p.previousPosition) * (1 / flag->unit().ScaleX));
    Bounds3 imported;
    for (unsigned i = 0; i < read->mMeshes[0]->mNumVertices; ++i) {
        const aiVector3D& v = read->mMeshes[0]->mVertices[i];
        imported.extendByPoint(Vector3(v.x, v.y, v.z));
    }
    EXPECT_NEAR(imported.xmin, cloth.xmin, 1e-4);
    EXPECT_NEAR(imported.xmax, cloth.xmax, 1e-4);
    EXPECT_NEAR(imported.ymin, cloth.ymin, 1e-4);
    EXPECT_NEAR(imported.ymax, cloth.ymax, 1e-4);
    EXPECT_NEAR(imported.zmin, cloth.zmin, 1e-4);
    EXPECT_NEAR(imported.zmax, cloth.zmax, 1e-4);
}

TEST(FlagScene, ACopiedFlagTakesTheSettingsAndMaterialsAndMakesItsClothAgain) {
    FlagScene fixture(true);
    FlagCluster* source = fixture.addFlag(
        [](FlagUnit& u) {
            u.Nu = 7;
            u.LockEdge = FlagUnit::kLockRight;
        },
        "Source");
    source->setSmoothnessPreview(33);
    source->evaluateGeometry(0, nullptr);
    FlagCluster* copy = fixture.addFlag(nullptr, "Copy");
    // The copy gets a cloth of its own first, a left-pole flag, so that dropping it can be seen
    // below.
    copy->evaluateGeometry(0, nullptr);
    ASSERT_NE(copy->cloth(), nullptr);
    copy->copySettingsFrom(source);
    EXPECT_EQ(copy->cloth(), nullptr);
    EXPECT_EQ(copy->unit().Nu, 7);
    EXPECT_STREQ(copy->unit().Name, source->unit().Name);
    EXPECT_EQ(copy->smoothnessPreview(), 33);
    EXPECT_TRUE(copy->hasChangeBits(FlagCluster::kGeometryHandedOver));
    copy->evaluateGeometry(0, nullptr);
    ASSERT_NE(copy->cloth(), nullptr);
    EXPECT_EQ(copy->cloth()->columns, 7);
    // The rebuilt flag follows the copied right lock: pole 2 is there, and the left pole it had
    // before is gone.
    EXPECT_NE(copy->poleObject(2), nullptr);
    EXPECT_EQ(copy->poleObject(1), nullptr);
    // A whole-scene copy makes its flags' cloths afresh too.
    SceneX copied("Copied", fixture.scene.get());
    auto* again = static_cast<FlagCluster*>(copied.findObject("Source"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->unit().Nu, 7);
    EXPECT_EQ(again->cloth(), nullptr);
}

namespace {

// Holds Escape from the tenth frame asked about on.
int stopQuestions = 0;
// The first ten questions are answered no and the later ones yes, whatever the arguments. The
// counter lives outside the function and must be set to 0 before each use.
bool stopAfterTenFrames(int, int, int) {
    return ++stopQuestions > 10;
}

} // namespace

// A far frame is a long run: the program's stop question ends it, the cloth keeps the last whole frame, and the
// next frame change goes on from there instead of starting from rest again.
TEST(FlagScene, AStoppedSimulationKeepsItsFramesAndGoesOnFromThem) {
    FlagScene fixture;
    FlagCluster* flag = fixture.addFlag([](FlagUnit& u) { u.PreRollFrames = 0; });
    flag->evaluateGeometry(0, nullptr);
    flag->setAnimationTime(0, true);
    const int32_t start = flag->cloth()->currentFrame();
    fixture.services.services.stopRequested = stopAfterTenFrames;
    stopQuestions = 0;
    // Frame 5000 would be a long run; the stop ends it after ten more frames. The flag is called
    // directly, so the clock's own time stays where it was.
    flag->setAnimationTime(5000, true);
    const int32_t stoppedAt = flag->cloth()->currentFrame();
    EXPECT_EQ(stoppedAt, start + 10);
    // The counter is already past ten, so a stop function left in place would end the next run at
    // its first question.
    fixture.services.services.stopRequested = nullptr;
    flag->setAnimationTime(stoppedAt + 20, true);
    // Position stoppedAt + 20 leaves the counter one further. Starting at 1, the stop comes at 11,
    // the target is 31 and the counter ends at 32.
    EXPECT_EQ(flag->cloth()->currentFrame(), stoppedAt + 21);

    // The same frames simulated without a stop end where the stopped run went on to.
    FlagScene whole;
    // This flag has the same settings and the same still track, so the stop is the only difference
    // between the two runs.
    FlagCluster* same = whole.addFlag([](FlagUnit& u) { u.PreRollFrames = 0; });
    same->evaluateGeometry(0, nullptr);
    same->setAnimationTime(0, true);
    same->setAnimationTime(stoppedAt + 20, true);
    ASSERT_EQ(same->cloth()->particles.count(), flag->cloth()->particles.count());
    for (int j = 0; j < flag->cloth()->particles.count(); j += 13)
        EXPECT_NEAR((same->cloth()->particles[j].position - flag->cloth()->particles[j].position).length(), 0, 1e-9);
}
