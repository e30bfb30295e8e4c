// The object creation commands: names, tracks, selection, panels and undo of each kind.
#include "tests/app/ObjectManagerFixture.h"

#include "animation/VellTrackManager.h"
#include "document/UndoSteps.h"
#include "document/VellCameraManager.h"
#include "effects/FlagCluster.h"
#include "effects/FlagUnit.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "shading/Camera.h"

namespace {

using Names = std::vector<std::string>;

// Returns the scene's position in its undo history, not the length of that history. The redo count
// is fetched only because the call delivers both. Tests compare two readings, so steps recorded
// earlier do not matter.
int undoSteps(SceneX* scene) {
    int position = 0, redo = 0;
    undoPositionAndCount(scene, &position, &redo);
    return position;
}

// Reads whatever the manager holds as its current object, so it stands for the new object only
// straight after a creation that makes its result current. Where the selection may be emptied in
// between, take the object from the command's out-parameter instead.
Object* created(VellObjectManager* objects) {
    return objects->currentObject();
}

// The first two groups are made directly through ObjectP, not by the command under test. The
// number 3 must therefore come from the names already in the scene, not from a count of the
// command's own calls.
TEST_F(ObjectManagerTest, AGroupNullAfterGroup1AndGroup2IsGroup3) {
    ObjectP::createNullObject(scene.get(), "Group.1", 0);
    ObjectP::createNullObject(scene.get(), "Group.2", 0);
    objects->createGroupNull(scene.get(), true, false, true);
    ASSERT_NE(created(objects), nullptr);
    EXPECT_STREQ(created(objects)->name(), "Group.3");
    EXPECT_EQ(static_cast<ObjectP*>(created(objects))->primitiveType(), kPrimitiveGroupNull);
}

// Three spheres in a row: the first starts with nothing selected and gets a new track, the second
// finds the first still selected and joins its track, and the third follows a cleared selection
// and gets a second track.
TEST_F(ObjectManagerTest, ASphereGoesOnTheSelectedObjectsTrackElseOnANewObjectTrack) {
    VellTrackManager& tracks = app.trackManager();
    objects->createBasicObject(scene.get(), true, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
    auto* first = static_cast<ObjectP*>(created(objects));
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->name(), "Primitive.1");
    EXPECT_EQ(first->primVal1(), 50.0);
    ASSERT_NE(tracks.trackOfObject(first), nullptr);
    EXPECT_STREQ(tracks.trackOfObject(first)->name(), "Object Track.1_AnimTrack");
    EXPECT_EQ(first->parent(), tracks.trackOfObject(first)->trackNodeMember()) << "the sphere hangs under the node";
    EXPECT_STREQ(first->parent()->name(), "Object Track.1");
    EXPECT_EQ(selectionNames(), Names{"Primitive.1"});

    // This time the sphere comes back through the last argument, which the other two calls leave
    // null.
    Object* second = nullptr;
    objects->createBasicObject(scene.get(), true, kPrimitiveSphere, false, true, nullptr, nullptr, &second);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->name(), "Primitive.2");
    EXPECT_EQ(tracks.trackOfObject(second), tracks.trackOfObject(first)) << "the selected sphere's track";
    EXPECT_EQ(second->parent(), first->parent());
    EXPECT_EQ(scene->trackCount(), 1);

    // Without this the second sphere would still be selected and the third would join its track
    // instead of opening Object Track.2.
    scene->clearSelection(true);
    objects->createBasicObject(scene.get(), true, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
    ASSERT_NE(tracks.trackOfObject(created(objects)), nullptr);
    EXPECT_STREQ(tracks.trackOfObject(created(objects))->name(), "Object Track.2_AnimTrack");
}

// The track numbers trace the order of events. The sphere's creation makes empty track 1 and then
// the sphere's track 2, and the refresh drops track 1, leaving one. The null's creation makes an
// empty track under the freed number 1 and then track 3 for the null, giving 1 + 2 = 3 tracks.
TEST_F(ObjectManagerTest, ANewTrackLeavesAnEmptyTrackThatOnlyTheTrackCheckRemoves) {
    VellTrackManager& tracks = app.trackManager();
    // Removing the empty track deletes its row, which empties the selection: the sphere is taken from the command.
    Object* sphere = nullptr;
    objects->createBasicObject(scene.get(), true, kPrimitiveSphere, true, true, nullptr, nullptr, &sphere);
    ASSERT_NE(sphere, nullptr);
    ASSERT_NE(tracks.trackOfObject(sphere), nullptr);
    EXPECT_STREQ(tracks.trackOfObject(sphere)->name(), "Object Track.2_AnimTrack")
        << "the empty track took the first number";
    EXPECT_EQ(scene->trackCount(), 1) << "the sphere's refresh removed the empty track";
    // A null entry among the collected objects would mean that the node of the removed track had
    // been put on the sphere's track.
    DynArray<SceneMember*> held;
    tracks.track(0)->collectObjects(held, -1.0);
    EXPECT_EQ(held.indexOf(nullptr), -1) << "the empty track's node was never one of the new objects";

    objects->createNull(scene.get(), true, true, true);
    Object* null = created(objects);
    ASSERT_NE(null, nullptr);
    EXPECT_STREQ(null->name(), "Null.1");
    EXPECT_EQ(scene->trackCount(), 3) << "a null's refresh skips the track check: the empty track stays";
    ASSERT_NE(tracks.trackOfObject(null), nullptr);
    EXPECT_STREQ(tracks.trackOfObject(null)->name(), "Object Track.3_AnimTrack");
    // Finding this name shows that the number was used again, since the earlier track of that name
    // was gone when the count stood at one.
    auto* empty = static_cast<AnimTrack*>(scene->findTrack("Object Track.1_AnimTrack"));
    ASSERT_NE(empty, nullptr);
    tracks.trackOfObject(null)->collectObjects(held, -1.0);
    EXPECT_EQ(held.indexOf(empty->trackNodeMember()), -1) << "the empty track's node stays off the null's track";
}

TEST_F(ObjectManagerTest, TheWarpSetUpsSphereIsNeitherPlacedNorSelectedNorTold) {
    openPanels();
    // The selection is synced before the journal is cleared, so that what opening and syncing the
    // panels may have logged is not taken for a notice of the creation.
    objects->syncSelection(true);
    journal.clear();
    Object* sphere = nullptr;
    // With no scene passed and the second argument false, the sphere still gets its numbered name
    // but stays under the root, with no track, no selection and no word to the panels.
    objects->createBasicObject(nullptr, false, kPrimitiveSphere, false, true, nullptr, nullptr, &sphere);
    ASSERT_NE(sphere, nullptr);
    EXPECT_STREQ(sphere->name(), "Primitive.1");
    EXPECT_TRUE(sphere->parent()->isRoot());
    EXPECT_EQ(app.trackManager().trackOfObject(sphere), nullptr);
    EXPECT_EQ(scene->selectionCount(), 0);
    EXPECT_EQ(scene->trackCount(), 0);
    EXPECT_TRUE(journal.empty());
}

// The cases share one scene, so their order fixes the names: vector and lathe objects are numbered
// separately, each from 1. Only the vector object without a default shape has an empty face, and
// only the lathe with one gets a perimeter profile of its own.
TEST_F(ObjectManagerTest, VectorAndLatheObjectsGetTheirProfilesAndStyles) {
    struct Case {
        bool lathe, defaultShape;
        const char* name;
        int faceShapes;
        const char* perimeter; // null: the default style's
    } cases[] = {
        {false, false, "Vector Object.1", 0, nullptr},
        {false, true, "Vector Object.2", 1, nullptr},
        {true, true, "Lathe Object.1", 1, "Lathe Object.1-perimProfile"},
        {true, false, "Lathe Object.2", 1, nullptr},
    };
    // The default style supplies the expected build axis and perimeter name wherever a case does
    // not set its own, so the test holds whatever those defaults are.
    auto* defaults = static_cast<ObjectXStyle*>(scene->findObjectStyle("defaultObjXStyle"));
    ASSERT_NE(defaults, nullptr);
    for (const Case& c : cases) {
        ObjectX* made =
            objects->createVectorOrLatheObject(c.lathe, scene.get(), true, nullptr, c.defaultShape, false, true);
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made->name(), c.name);
        EXPECT_EQ(std::string(made->faceName()), std::string(c.name) + "-faceProfile");
        EXPECT_EQ(std::string(made->styleName()), std::string(c.name) + "-style");
        ASSERT_NE(made->faceProfile(), nullptr);
        EXPECT_EQ(made->faceProfile()->inputProfile()->shapeCount(), c.faceShapes) << c.name;
        EXPECT_EQ(made->isLongExtrusion(), c.lathe);
        EXPECT_EQ(made->style()->buildAxis(), c.lathe ? 2 : defaults->buildAxis());
        EXPECT_STREQ(made->style()->perimName(), c.perimeter != nullptr ? c.perimeter : defaults->perimName());
        EXPECT_EQ(made->hardShadingAngle(), 40.0);
        EXPECT_EQ(objects->currentObject(), made);
        EXPECT_EQ(objects->currentStyle(), made->style());
        EXPECT_NE(app.trackManager().trackOfObject(made), nullptr);
    }
    // This is the perimeter made by the third case, looked up by name in the scene.
    auto* section = dynamic_cast<ProfileI*>(scene->findProfile("Lathe Object.1-perimProfile"));
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->inputProfile()->mirrorOn());
}

// The one size passed, 10.0, must arrive as both the width and the height of the flag.
TEST_F(ObjectManagerTest, AFlagIsSizedAndPlacedWithItsMembers) {
    objects->createFlagObject(nullptr, true, false, 10.0, nullptr);
    auto* flag = dynamic_cast<FlagCluster*>(created(objects));
    ASSERT_NE(flag, nullptr);
    EXPECT_STREQ(flag->name(), "Flag.1");
    EXPECT_EQ(flag->unit().Width, 10.0);
    EXPECT_EQ(flag->unit().Height, 10.0);
    EXPECT_NE(app.trackManager().trackOfObject(flag), nullptr);
}

// The position runs before + 1, + 1, + 2, + 3 over the four creations, so each check also catches
// a step recorded twice by the call above it.
TEST_F(ObjectManagerTest, EveryCreationRecordsOneUndoStepOnlyWhenAsked) {
    const int before = undoSteps(scene.get());
    objects->createBasicObject(scene.get(), true, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
    EXPECT_EQ(undoSteps(scene.get()), before + 1);
    // The last argument is false here, and the position stays where the sphere left it.
    objects->createGroupNull(scene.get(), true, false, false);
    EXPECT_EQ(undoSteps(scene.get()), before + 1) << "grouping records its own step";
    objects->createVectorObjectCommand(true, false, 0);
    EXPECT_EQ(undoSteps(scene.get()), before + 2) << "the canvas command records the step itself, once";
    objects->createFlagObject(nullptr, true, false, 10.0, nullptr);
    EXPECT_EQ(undoSteps(scene.get()), before + 3);
}

} // namespace

namespace {

// A creation that asks for a fit shows the scene camera with the 50 mm lens, unless the camera is locked.
TEST_F(ObjectManagerTest, AFitAfterCreationSetsTheFiftyMillimetreLensUnlessTheCameraIsLocked) {
    // The scene manager is given the address of this local, which is why the pointer is set back
    // to null at the end of the test.
    VellCameraManager cameras(&app.sceneManager());
    app.sceneManager().setCameraManager(&cameras);
    Camera* camera = cameras.sceneCamera();
    ASSERT_NE(camera, nullptr);
    // The lens must start away from 50, or the last check would pass without any fit having taken
    // place.
    cameras.setCustomLens(20, false, camera);
    ASSERT_NE(cameras.cameraLens(camera), 50.0);
    const double before = cameras.cameraLens(camera);
    objects->finishObjectCreation(false, false);
    EXPECT_EQ(cameras.cameraLens(camera), before) << "no fit asked";
    cameras.setCameraLockOverride(true);
    objects->finishObjectCreation(true, false);
    EXPECT_EQ(cameras.cameraLens(camera), before) << "the lock keeps the view";
    // The lock is lifted and the same call repeated, so the lock alone accounts for the different
    // result.
    cameras.setCameraLockOverride(false);
    objects->finishObjectCreation(true, false);
    EXPECT_NEAR(cameras.cameraLens(camera), 50.0, 1e-9);
    app.sceneManager().setCameraManager(nullptr);
}

} // namespace
