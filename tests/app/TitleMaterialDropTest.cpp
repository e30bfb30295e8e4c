// A material swatch dropped on a typed, bevelled title in the 3D Preview: on a letter's front face the letters'
// face part takes it, on the bevel their bevel part does, each drop one undo step.
#include "tests/app/ObjectManagerFixture.h"

#include "app/VellFrameWindow.h"
#include "document/MemberCopying.h"
#include "document/ScenePicking.h"
#include "document/SwatchLibraries.h"
#include "document/VellMaterialManager.h"
#include "document/VellMaterialStyle.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileProperty.h"
#include "extrude/ProfileI.h"
#include "geometry/PackedObjDB.h"
#include "panels/Vell3DPanel.h"
#include "scene/MaterialStack.h"
#include "scene/MaterialStackItem.h"
#include "shading/CameraX.h"
#include "shading/MaterialX.h"
#include "tests/render/TypedTitle.h"
#include "tests/views/DraggedSwatch.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFrameWindow.h"
#include "views/VellSceneView.h"

#include <cmath>
#include <string>

namespace kinds = setup_panels;

namespace {

constexpr double kEm = 100.0;
constexpr int kBevelPart = 1;

const char* partMaterial(Object* object, int part) {
    DynArray<MaterialStack>& stacks = object->materialStacks(true);
    if (part >= stacks.count() || stacks[part].count() == 0 || stacks[part].item(0)->material() == nullptr) return "";
    return stacks[part].item(0)->material()->name();
}

// What a polygon of the glyph's preview mesh is, told by its shape alone: a front face lies flat at the front of
// the glyph facing the camera, a bevel polygon leans between the face and the side.
enum class Surface { kOther, kFace, kBevel };

Surface surfaceOf(Object* glyph, int element) {
    uint32_t serial = 0;
    PackedObjDB* mesh = glyph->evaluateGeometry(0, &serial);
    if (mesh == nullptr || element < 0 || element >= mesh->polygons.count()) return Surface::kOther;
    const PackedPolygon& record = mesh->polygons[element];
    if (record.vertexCount < 3) return Surface::kOther;
    const Vector3 a = mesh->position(mesh->indices[record.firstIndex]);
    const Vector3 b = mesh->position(mesh->indices[record.firstIndex + 1]);
    const Vector3 c = mesh->position(mesh->indices[record.firstIndex + 2]);
    Vector3 normal = (b - a).cross(c - a);
    const double length = std::sqrt(normal.lengthSquared());
    if (!(length > 0)) return Surface::kOther;
    const double facing = std::abs(normal.z) / length;
    const double front = glyph->localBounds(0).zmax;
    const bool atFront = std::abs(a.z - front) < 1e-3 && std::abs(b.z - front) < 1e-3 && std::abs(c.z - front) < 1e-3;
    if (facing > 0.999 && atFront) return Surface::kFace;
    if (facing > 0.2 && facing < 0.98) return Surface::kBevel;
    return Surface::kOther;
}

class TitleMaterialDrop : public ObjectManagerTest {
protected:
    void SetUp() override {
        ObjectManagerTest::SetUp();
        // A bulging bevel on the scene's look of extruded objects, which the typed characters copy.
        auto* bevel = new ProfileI(scene.get(), "Round Drop");
        bevel->setShape(1, 100, 100);
        bevel->refreshInputProfile();
        auto* look = dynamic_cast<ObjectXStyle*>(scene->findObjectStyle("defaultObjXStyle"));
        ASSERT_NE(look, nullptr);
        look->setDepth(0.3 * kEm);
        look->setPerimProfileByName("Round Drop");
        title = typedtitle::typeTitle(*scene, {"Text 1", "HI", "DejaVu Sans Bold", kEm, 1000});
        ASSERT_NE(title.block, nullptr) << "DejaVu Sans Bold is installed";
        ASSERT_FALSE(title.characters.empty());
        scene->clearSelection(false);
        // A title's face and bevel share part 0 until the Material Splits give the bevel a part of its own, as
        // a user does before dressing them apart.
        DynArray<MtlInterval> bevelPart;
        bevelPart.append(MtlInterval{0.0, 1.0, kBevelPart});
        for (ObjectX* character : title.characters) {
            ASSERT_NE(character->style(), nullptr);
            character->style()->setPerimIntervals(-1, bevelPart);
            character->markAllChanged();
        }

        openPanels();
        app.frameManager()->setupWindow()->show();
        preview = dynamic_cast<Vell3DPanel*>(app.frameManager()->findPanel(kinds::k3DPreview));
        ASSERT_NE(preview, nullptr);
        view = preview->mainCameraView();
        ASSERT_NE(view, nullptr);
        auto* camera = dynamic_cast<CameraX*>(view->cameraMember());
        ASSERT_NE(camera, nullptr);
        // Framed from a little above, so that the bevels along the letters' tops show, and looking below the
        // title, so that it stands in the upper half of the view as a title typed at the origin does.
        const Bounds3 box = typedtitle::worldBoundsOf(title.characters, 0);
        const Vector3 below{(box.xmin + box.xmax) / 2.0, box.ymin - 0.5 * kEm, 0.0};
        camera->setMode(Camera::kLookAt);
        camera->setEye(Vector3{below.x, below.y + 3.0 * kEm, 6.0 * kEm});
        camera->setTarget(below);
        camera->setClip(0.5 * kEm, 50.0 * kEm);
        objects->refreshAfterObjectChange(false, false);
    }
    void TearDown() override {
        if (app.frameManager() != nullptr) app.frameManager()->destroyPanels();
        if (app.swatchLibraries() != nullptr) app.swatchLibraries()->releaseRecords();
        ObjectManagerTest::TearDown();
    }

    // The first point of the view, in its client coordinates (y from the top), that shows a polygon of the kind.
    bool findPoint(Surface wanted, ovPoint& out, Object*& glyph) {
        ovRect client;
        view->getClientRect(client);
        const int width = client.width(), height = client.height();
        auto* camera = dynamic_cast<Camera*>(view->cameraMember());
        for (int y = 2; y < height - 2; y += 3)
            for (int x = 2; x < width - 2; x += 3) {
                Object* hit = nullptr;
                int element = -1;
                if (!pickAtViewPoint(view->paintState(), camera, width, height, x, height - 1 - y, &hit, &element,
                                     PickOptions{}))
                    continue;
                if (surfaceOf(hit, element) != wanted) continue;
                out = ovPoint(x, y);
                glyph = hit;
                return true;
            }
        return false;
    }

    VellStyle* materialSwatch(const char* name, double r, double g, double b) {
        VellMaterialManager& materials = app.swatchLibraries()->materials();
        auto* material = new MaterialX(scene.get(), name);
        material->setBaseColor(r, g, b, 1);
        VellStyle* record = materials.adopt(new VellMaterialStyle(scene.get(), material, kCopyReuse));
        materials.list().add(record, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
        return record;
    }

    void dropAt(VellStyle* record, const ovPoint& point) {
        DraggedSwatch swatch(preview, kDraggedMaterial, record);
        ovEvent event;
        event.position = point;
        event.alt = true;
        ASSERT_TRUE(view->dragEnter(&swatch, event));
        view->drop(&swatch, event);
    }

    int undoSteps() {
        int position = 0;
        undoPositionAndCount(scene.get(), &position, nullptr);
        return position;
    }

    typedtitle::TypedTitle title;
    Vell3DPanel* preview = nullptr;
    VellSceneView* view = nullptr;
};

} // namespace

TEST_F(TitleMaterialDrop, OnTheFaceTheFacePartAndOnTheBevelTheBevelPartTakesTheMaterial) {
    ovPoint onFace, onBevel;
    Object* faceGlyph = nullptr;
    Object* bevelGlyph = nullptr;
    ASSERT_TRUE(findPoint(Surface::kFace, onFace, faceGlyph));
    ASSERT_TRUE(findPoint(Surface::kBevel, onBevel, bevelGlyph));
    auto* camera = dynamic_cast<Camera*>(view->cameraMember());
    ovRect client;
    view->getClientRect(client);
    const auto partAt = [&](const ovPoint& p) {
        return pickMaterialPartAt(view->paintState(), camera, client.width(), client.height(), p.x(),
                                  client.height() - 1 - p.y(), PickOptions{});
    };
    const int facePart = partAt(onFace), bevelPart = partAt(onBevel);
    EXPECT_EQ(facePart, 0);
    EXPECT_EQ(bevelPart, kBevelPart);

    const int before = undoSteps();
    dropAt(materialSwatch("Gold", 1.0, 0.78, 0.2), onFace);
    EXPECT_TRUE(view->dropApplied());
    EXPECT_STREQ(partMaterial(faceGlyph, facePart), "Gold");
    EXPECT_STRNE(partMaterial(faceGlyph, bevelPart), "Gold");
    EXPECT_EQ(undoSteps(), before + 1);

    dropAt(materialSwatch("Teal", 0.1, 0.6, 0.6), onBevel);
    EXPECT_STREQ(partMaterial(bevelGlyph, bevelPart), "Teal");
    EXPECT_STREQ(partMaterial(faceGlyph, facePart), "Gold") << "the bevel's drop leaves the face alone";
    EXPECT_EQ(undoSteps(), before + 2);

    // Undo takes the last drop back and leaves the one before it.
    ASSERT_GE(app.sceneManager().undo(), 0);
    EXPECT_STRNE(partMaterial(bevelGlyph, bevelPart), "Teal");
    EXPECT_STREQ(partMaterial(faceGlyph, facePart), "Gold");
}
