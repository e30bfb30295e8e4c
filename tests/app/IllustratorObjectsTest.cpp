// Extruded objects from Illustrator art (the PostScript-based fixtures of tools/make_illustrator_fixtures.py):
// usable paths, layer cycles, the art's colours as shared materials, stroked paths, centring, and Replace and
// Reload of outlines from their files, the dialogs answered.
#include "FileDialogScript.h"
#include "ObjectManagerFixture.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "extrude/ProfileM.h"
#include "foundation/Bounds2.h"
#include "geometry/InputProfile2.h"
#include "geometry/PackedObjDB.h"
#include "scene/MaterialStack.h"
#include "shading/MaterialX.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Imports small art files through the object manager and checks the extruded objects, profiles,
// styles and materials that appear in the scene. Some tests call the import directly with a path
// and options; others run the file command, whose dialog takes the answer queued in dialogs
// beforehand. Failures are checked twice, by the returned code and by the text of the last alert.
// Helpers in the fixture count the extruded objects, read a fill material's name and join the
// bounds of several faces.
std::string art(const char* name) {
    return std::string(KINEMORA_TEST_DATA) + "/text/illustrator/objects/" + name;
}

const char kNoPaths[] = "\rThere were no usable vector paths in this file.";

class IllustratorObjects : public ObjectManagerTest {
protected:
    int extrudedCount() {
        int n = 0;
        // The cast gives null for other kinds of object, and the comparison adds 1 or 0.
        for (int i = 0; i < scene->objectCount(); ++i) n += dynamic_cast<ObjectX*>(scene->objectAt(i)) != nullptr;
        return n;
    }
    // The object must be an ObjectX, since the cast isn't checked. An empty string means that the
    // style has no material, so a test comparing names should first make sure that the name isn't
    // empty.
    std::string fillMaterialOf(Object* object) {
        ObjectXStyle* style = static_cast<ObjectX*>(object)->style();
        DynArray<MaterialStack>& stacks = style->materialStacks(true);
        SceneMaterial* material = stacks.count() > 0 ? stacks[0].firstMaterial() : nullptr;
        return material != nullptr ? material->name() : "";
    }
    // Two opposite corners of each box are enough to join them. The result covers the art as a
    // whole, which is what centring moves, and not one object's outline.
    static Bounds2 combinedFaceBounds(const DynArray<Object*>& made) {
        Bounds2 all;
        for (Object* object : made) {
            const Bounds2 box = static_cast<ObjectX*>(object)->faceProfile()->bounds2D();
            all.extendByPoint(box.xmin, box.ymin);
            all.extendByPoint(box.xmax, box.ymax);
        }
        return all;
    }

    // Takes over the dialogs when the fixture is constructed, before SetUp, and lets them go when
    // it is destroyed, after TearDown. An answer must be queued before the call that opens its
    // dialog.
    FileDialogScript dialogs;
};

} // namespace

TEST_F(IllustratorObjects, ArtWhosePathsAllFailMakesNoObjectAndSaysSo) {
    DynArray<Object*> made;
    // The direct call opens no file dialog, so the only window to come up is the alert checked
    // below.
    EXPECT_EQ(objects->importIllustratorPaths(art("unusable_paths.ai").c_str(), {}, made), -1);
    EXPECT_EQ(made.count(), 0);
    EXPECT_EQ(extrudedCount(), 0);
    ASSERT_EQ(dialogs.alerts().size(), 1u);
    EXPECT_EQ(dialogs.alerts()[0], kNoPaths);

    // The file command answers -1 as well, after its dialog.
    dialogs.choose(art("unusable_paths.ai"));
    EXPECT_EQ(objects->createObjectsFromIllustratorFile(0, false, false, nullptr, false), -1);
    EXPECT_EQ(extrudedCount(), 0);
}

TEST_F(IllustratorObjects, ALayerCycleIsOneObjectShowingEveryLayerInFileOrder) {
    std::string title;
    // The lambda runs inside the command below, while the dialog is up; title is a local captured
    // by reference and outlives that call.
    dialogs.choose(art("three_layers.ai"), [&](HWND dialog) {
        char text[256] = {};
        GetWindowTextA(dialog, text, sizeof text);
        title = text;
        // Both layer choices come preset from the command.
        EXPECT_EQ(IsDlgButtonChecked(dialog, 1005), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, 1008), BST_CHECKED);
    });
    ASSERT_EQ(objects->createObjectsFromIllustratorFile(0, true, false, nullptr, false), 0);
    EXPECT_EQ(title, "Select an Illustrator format vector file.");
    ASSERT_EQ(extrudedCount(), 1);
    auto* object = dynamic_cast<ObjectX*>(objects->currentObject());
    ASSERT_NE(object, nullptr);
    auto* cycle = dynamic_cast<ProfileM*>(object->faceProfile());
    ASSERT_NE(cycle, nullptr);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the rest of the name open.
    EXPECT_EQ(std::string(cycle->name()).rfind("Layer Cycle ", 0), 0u);
    ASSERT_EQ(cycle->memberCount(), 3);
    const char* layers[] = {"Back", "Middle", "Front"};
    for (int i = 0; i < 3; ++i) {
        // The cycle refers to its layers by name, so each one must also be found as a profile in
        // the scene.
        auto* member = dynamic_cast<ProfileI*>(scene->findProfile(cycle->memberName(i)));
        ASSERT_NE(member, nullptr);
        EXPECT_STREQ(member->layerName(), layers[i]);
    }
    // The cycle is on a track and selected.
    EXPECT_NE(object->topLevelAncestor(), static_cast<DAGNode*>(object));
    EXPECT_EQ(selectionNames(), std::vector<std::string>{object->name()});

    // Loading the cycle again from a file with nothing usable keeps its layers.
    EXPECT_EQ(objects->loadLayerCycle(art("missing.ai").c_str(), cycle), VellObjectManager::kLayerUnavailable);
    EXPECT_EQ(cycle->memberCount(), 3);
    EXPECT_EQ(dialogs.alerts().back(), kNoPaths);
}

TEST_F(IllustratorObjects, PathsOfOneFillShareAMaterial) {
    DynArray<Object*> made;
    VellObjectManager::IllustratorImportOptions options;
    options.useColors = true;
    ASSERT_EQ(objects->importIllustratorPaths(art("shared_fill.ai").c_str(), options, made), 0);
    ASSERT_EQ(made.count(), 3);
    const std::string first = fillMaterialOf(made[0]);
    // Two missing materials would also compare equal as empty names, so the first must have a name
    // before the comparison means anything.
    EXPECT_NE(first, "");
    EXPECT_EQ(fillMaterialOf(made[1]), first);
    // The third path has another fill. Without this line, one material given to every object would
    // pass.
    EXPECT_NE(fillMaterialOf(made[2]), first);
    auto* material = dynamic_cast<MaterialX*>(scene->findMaterial(first.c_str()));
    ASSERT_NE(material, nullptr);
    // CMYK 0.2 0.4 0.6 0 as the parser converts it.
    EXPECT_NEAR(material->baseColor().r, 0.8, 1e-6);
    EXPECT_NEAR(material->baseColor().g, 0.6, 1e-6);
    EXPECT_NEAR(material->baseColor().b, 0.4, 1e-6);
    // Each object has a style of its own, and the first is the only one selected first.
    EXPECT_NE(static_cast<ObjectX*>(made[0])->style(), static_cast<ObjectX*>(made[1])->style());
    // All three made objects end up selected, not just the first.
    EXPECT_EQ(scene->selectionCount(), 3);
}

TEST_F(IllustratorObjects, AStrokedPathGetsNoFrontOrBackFaces) {
    // The default style's cross-section: a straight side, so that the stroke has walls to show.
    auto* side = new ProfileI(scene.get(), "Side");
    side->setShape(2, 20, 100);
    // Set on the default style before the import, so that the object made from the stroke gets
    // this cross-section.
    static_cast<ObjectXStyle*>(scene->findObjectStyle("defaultObjXStyle"))->setPerimProfileByName(side->name());
    DynArray<Object*> made;
    ASSERT_EQ(objects->importIllustratorPaths(art("stroked_only.ai").c_str(), {}, made), 0);
    ASSERT_EQ(made.count(), 1);
    const int parts = static_cast<ObjectX*>(made[0])->style()->parts();
    // Zero only if both bits are clear; the next check compares with the full mask, because there
    // both bits must be set.
    EXPECT_EQ(parts & (ObjectXStyle::kFrontPart | ObjectXStyle::kBackPart), 0);
    EXPECT_EQ(parts & (ObjectXStyle::kPerimPart | ObjectXStyle::kHolePart),
              ObjectXStyle::kPerimPart | ObjectXStyle::kHolePart);
    // Flags alone could describe an object with nothing to draw, so the geometry must really hold
    // polygons.
    EXPECT_GT(made[0]->evaluateGeometry(0, nullptr)->polygonCount(), 0);
}

TEST_F(IllustratorObjects, CentringPutsTheArtsBoundsOnTheOrigin) {
    struct Case {
        bool centre;
        double cx, cy;
    };
    // The same art twice: left where it was drawn, its middle lies at (250, 150); centred, it lies
    // at (0, 0).
    for (const Case& c : {Case{false, 250, 150}, Case{true, 0, 0}}) {
        DynArray<Object*> made;
        VellObjectManager::IllustratorImportOptions options;
        options.centre = c.centre;
        ASSERT_EQ(objects->importIllustratorPaths(art("off_centre.ai").c_str(), options, made), 0);
        ASSERT_EQ(made.count(), 2);
        const Bounds2 all = combinedFaceBounds(made);
        EXPECT_NEAR((all.xmin + all.xmax) / 2, c.cx, 1e-9) << c.centre;
        EXPECT_NEAR((all.ymin + all.ymax) / 2, c.cy, 1e-9) << c.centre;
        // The width is 300 in both cases: centring moves the art and doesn't scale it.
        EXPECT_NEAR(all.xmax - all.xmin, 300, 1e-9);
        // Each object turns about the middle of its own outline.
        const Bounds3 local = made[0]->localBounds(0);
        const Vector3& pivot = made[0]->transform().pivot();
        // The pivot belongs to the single object, so it is compared with that object's own bounds
        // and not with the joined ones.
        EXPECT_NEAR(pivot.x, (local.xmin + local.xmax) / 2, 1e-6);
        EXPECT_NEAR(pivot.y, (local.ymin + local.ymax) / 2, 1e-6);
        if (c.centre) {
            // The shift is kept with the outline: minus the middle of the whole art, so 250 - 250
            // = 0 and 150 - 150 = 0.
            const Point2D offset = static_cast<ObjectX*>(made[0])->faceProfile()->inputProfile()->originalOffset;
            EXPECT_DOUBLE_EQ(offset.x, -250);
            EXPECT_DOUBLE_EQ(offset.y, -150);
        }
    }
}

TEST_F(IllustratorObjects, ReplaceKeepsTheFaceProfilesNameAndTakesTheFilesArt) {
    ObjectX* vector = objects->createVectorOrLatheObject(false, nullptr, true, nullptr, true, false, true);
    ASSERT_NE(vector, nullptr);
    const std::string face = vector->faceProfile()->name();
    // The object starts 100 wide and the file's art is 300 wide, so the bounds below can't be left
    // over from the old outline.
    EXPECT_NEAR(vector->faceProfile()->bounds2D().xmax - vector->faceProfile()->bounds2D().xmin, 100, 1e-6);
    std::string title;
    dialogs.choose(art("off_centre.ai"), [&](HWND dialog) {
        char text[256] = {};
        GetWindowTextA(dialog, text, sizeof text);
        title = text;
        // A replacement fills one existing object, so the layer choice is greyed out here.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1005)));
    });
    ASSERT_EQ(objects->replaceWithIllustratorFile(), 0);
    EXPECT_EQ(title, std::string("Select a new Illustrator file to Replace the Object: ") + vector->name());
    ASSERT_NE(vector->faceProfile(), nullptr);
    EXPECT_EQ(std::string(vector->faceProfile()->name()), face);
    const Bounds2 box = vector->faceProfile()->bounds2D();
    // From 100 to 400, the art keeps the place it has in the file; the replacement doesn't centre
    // it.
    EXPECT_NEAR(box.xmin, 100, 1e-6);
    EXPECT_NEAR(box.xmax, 400, 1e-6);
    // The old name must lead to the profile now on the object, not to one left behind by the
    // replacement.
    EXPECT_EQ(scene->findProfile(face.c_str()), vector->faceProfile());

    EXPECT_EQ(objects->replaceFaceFromIllustrator(art("missing.ai").c_str(), vector), VellObjectManager::kNoUsablePath);
    EXPECT_EQ(dialogs.alerts().back(), kNoPaths);
}

TEST_F(IllustratorObjects, ReloadReadsEachLayerObjectAgainFromItsLayer) {
    dialogs.choose(art("three_layers.ai"), [](HWND dialog) {
        // Layers, but no cycle.
        SendMessageA(GetDlgItem(dialog, 1008), WM_KEYDOWN, VK_SPACE, 0);
    });
    ASSERT_EQ(objects->createObjectsFromIllustratorFile(0, true, true, nullptr, false), 0);
    // Without the cycle, each of the three layers becomes an object of its own.
    ASSERT_EQ(extrudedCount(), 3);
    std::vector<double> widths;
    for (int i = 0; i < scene->objectCount(); ++i) {
        auto* object = dynamic_cast<ObjectX*>(scene->objectAt(i));
        if (object == nullptr) continue;
        InputProfile2* outline = object->faceProfile()->inputProfile();
        const Bounds2 box = object->faceProfile()->bounds2D();
        // Recorded before the scaling below, in scene order, so the later loop can pair each width
        // with its object by counting.
        widths.push_back(box.xmax - box.xmin);
        // Spoils the outline on purpose: three times as wide, it returns to the recorded width
        // only if the reload really reads the file again.
        outline->scale(3.0);
        object->faceProfile()->refreshInputProfile();
    }
    // The reload works on the selection, so every object is selected and the manager is brought in
    // line with the scene first.
    objects->selectAllObjects(true, false);
    objects->syncSelection(true);
    EXPECT_EQ(objects->reloadSelectedFromSourceFiles(), 0);
    int k = 0;
    for (int i = 0; i < scene->objectCount(); ++i) {
        auto* object = dynamic_cast<ObjectX*>(scene->objectAt(i));
        if (object == nullptr) continue;
        const Bounds2 box = object->faceProfile()->bounds2D();
        // The pairing holds as long as the reload keeps the objects and their order in the scene.
        EXPECT_NEAR(box.xmax - box.xmin, widths[k++], 1e-6) << object->name();
    }

    // A layer that is gone is reported and leaves the outline alone.
    auto* first = dynamic_cast<ObjectX*>(objects->currentObject());
    ASSERT_NE(first, nullptr);
    // The file is there and readable; only the layer name has no match, which gives a message of
    // its own instead of the one about unusable paths.
    EXPECT_EQ(objects->replaceOutlineFromIllustratorLayer(art("three_layers.ai").c_str(), first, "Renamed"),
              VellObjectManager::kLayerUnavailable);
    EXPECT_EQ(dialogs.alerts().back(), "\rThe original layer is no longer available.\rCheck to see if it is now "
                                       "invisible or has been renamed.");
}

TEST_F(IllustratorObjects, ALayerWhoseNameReadsEmptyStillNamesItsObject) {
    // The art the fuzz target found: a damaged layer line leaves the layer without a name.
    std::ifstream found(KINEMORA_SOURCE_DIR "/fuzz/illustrator_objects/regressions/empty-layer-name", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(found)), std::istreambuf_iterator<char>());
    // Guards the substr below, which drops the first byte: a file that can't be opened stops the
    // test here.
    ASSERT_GT(bytes.size(), 1u);
    const std::string path = testing::TempDir() + "empty-layer-name.ai";
    std::ofstream(path, std::ios::binary) << bytes.substr(1);
    DynArray<Object*> made;
    VellObjectManager::IllustratorImportOptions options;
    options.openAsLayers = options.layerCycle = true;
    ASSERT_EQ(objects->importIllustratorPaths(path.c_str(), options, made), 0);
    ASSERT_EQ(made.count(), 1);
    // With no layer name to use, the object gets a general name, and its style's name is built
    // from that one.
    EXPECT_STREQ(made[0]->name(), "Illustrator Object");
    EXPECT_STREQ(static_cast<ObjectX*>(made[0])->styleName(), "Illustrator Object-style");
    std::remove(path.c_str());
}
