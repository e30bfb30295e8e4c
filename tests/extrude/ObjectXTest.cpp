// Extruded objects: defaults and scene text (older flatness keys, forward links, the default style), glyph
// scenes that round trip byte for byte, copies of glyphs, and the settings every port is handed.
#include "ProfileTestSupport.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXPorts.h"
#include "extrude/ObjectXSettings.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileT.h"
#include "extrude/SceneExtrusion.h"
#include "scene/Group.h"
#include "extrude/FlattenedProfileSettings.h"
#include "scene/ObjectDynPort.h"
#include "scene/ObjectSettings.h"
#include "text/Font.h"
#include "text/TextBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace profiletest;

namespace {

// The object's lines after the base object's body.
std::string ownLines(const std::string& block) {
    // The cut starts at the face key and ends behind the last newline before the closing line, so
    // the result holds whole lines and leaves out "end ObjectX" with its indent. Without a face
    // key the block comes back whole, for the failure message.
    size_t at = block.find("  face ");
    size_t end = block.rfind('\n', block.find("end ObjectX")) + 1;
    return at == std::string::npos ? block : block.substr(at, end - at);
}

// A square ring: an outer square of side 10 with a square hole of side 4.
InputProfile2 ring() {
    // Shape 0 is the outer square and shape 1 the hole from 3 to 7; the selection test relies on
    // this order. The plain area is 100 - 16 = 84.
    return outlineOf({square(0, 0, 10), square(3, 3, 4)});
}

// The settings a port holds: what pushSettings handed it.
template <class Record>
const Record& held(OutputPort* port) {
    // Each Record type has its own default record, returned when the port holds no settings, so a
    // check fails instead of reading through null. The cast is unchecked: Record has to be the
    // type that this kind of port really holds.
    static Record none;
    auto* settings = static_cast<Record*>(port->settings());
    return settings ? *settings : none;
}

const Profile::FlattenedProfileSettings& required(PortInput& input) {
    // The counterpart of held for an input: the settings it asks of the port it reads from, with
    // the same default record in place of null.
    static Profile::FlattenedProfileSettings none;
    auto* settings = static_cast<Profile::FlattenedProfileSettings*>(input.requiredSettings());
    return settings ? *settings : none;
}

// An object with no face and no style must still answer its queries: null for the style and the
// section profile, an empty material list, and -1 for an element's material index. The listing
// pins the order and the number format of the keys.
TEST(ObjectX, NewObjectDefaultsAndListing) {
    SceneX scene("scene");
    auto* object = new ObjectX(&scene, "glyph");
    EXPECT_EQ(object->classCode(), 2);
    EXPECT_FALSE(object->meshingOn());
    EXPECT_FALSE(object->reversed());
    EXPECT_EQ(object->offsetRepairMode(), 2);
    double tile[2], edge;
    object->draftTileResolution(tile, &edge);
    EXPECT_EQ(tile[0], 25.0);
    EXPECT_EQ(edge, 10.0);
    object->bestTileResolution(tile, &edge);
    EXPECT_EQ(tile[1], 15.0);
    EXPECT_EQ(edge, 5.0);
    EXPECT_EQ(object->style(), nullptr);
    EXPECT_TRUE(object->allFacesOn());
    EXPECT_EQ(object->sectionProfile(), nullptr);
    // The caller has to free the list, hence the unique_ptr.
    std::unique_ptr<DynArray<NameRef>> used(object->materialsUsed(true));
    EXPECT_EQ(used->count(), 0);
    EXPECT_EQ(object->elementMaterialIndex(5, true, 0), -1);
    EXPECT_EQ(ownLines(blockText(object)), "  face \"\"\n"
                                           "  style \"\"\n"
                                           "  smoothnessPreview 20.000000\n"
                                           "  smoothnessRender 50.000000\n"
                                           "  selected 0\n"
                                           "  meshingOn 0\n"
                                           "  draftTileResolution 25.000000 25.000000\n"
                                           "  bestTileResolution 15.000000 15.000000\n"
                                           "  draftEdgeMeshing 10.000000\n"
                                           "  bestEdgeMeshing 5.000000\n");
}

// A higher value of the old key means a coarser curve, so it maps to a lower smoothness: 3 gives
// 10 and 7 gives 3.33. With 12 the object ends at the values a new one has, 20 for the preview and
// 50 for the render.
TEST(ObjectX, OlderFlatnessKeys) {
    struct Case {
        const char* line;
        double preview, render;
    } cases[] = {
        {"flatPreview 0.5", 17.222222, 50.0}, {"flatPreview 3", 10.0, 50.0}, {"flatPreview 7", 3.3333333, 50.0},
        {"flatPreview 12", 20.0, 50.0},       {"flatRender 12", 20.0, 50.0},
    };
    for (const Case& c : cases) {
        SceneX scene("scene");
        auto* object = new ObjectX(&scene, "glyph");
        // The two map lines behind the key must be accepted as well: the result 0 says that the
        // body was read up to its end line.
        ASSERT_EQ(readBody(object, std::string(c.line) + "\nmapAutoFit on\nmapScale 1 2 3\nend ObjectX\n"), 0)
            << c.line;
        EXPECT_NEAR(object->smoothnessPreview(), c.preview, 1e-5) << c.line;
        EXPECT_NEAR(object->smoothnessRender(), c.render, 1e-5) << c.line;
    }
    SceneX scene("scene");
    auto* object = new ObjectX(&scene, "glyph");
    // A closing line that names another class has to be reported as an error.
    EXPECT_NE(readBody(object, "end ObjectP\n"), 0);
}

// A scene with a style, a text block and two glyphs whose faces are written after the objects that use them.
const char* const kGlyphScene = "name \"scene\"\n"
                                "begin ObjectXStyle\n"
                                " name \"Bevel\"\n"
                                " depth 20\n"
                                "end ObjectXStyle\n"
                                "begin TextBlock\n"
                                " name \"Text 1\"\n"
                                "end TextBlock\n"
                                "begin ObjectX\n"
                                " name \"Hi H\"\n"
                                " face \"Text 1 H\"\n"
                                " style \"Bevel\"\n"
                                " meshingOn 1\n"
                                " draftTileResolution 12.5 7\n"
                                " bestEdgeMeshing 3\n"
                                "end ObjectX\n"
                                "begin ObjectX\n"
                                " name \"Hi i\"\n"
                                " face \"Text 1 i\"\n"
                                " style \"Missing\"\n"
                                "end ObjectX\n"
                                "begin ProfileT\n"
                                " name \"Text 1 H\"\n"
                                " textBlock \"Text 1\"\n"
                                " charIndex 0\n"
                                "end ProfileT\n"
                                "begin ProfileT\n"
                                " name \"Text 1 i\"\n"
                                " textBlock \"Text 1\"\n"
                                " charIndex 1\n"
                                "end ProfileT\n";

// Both objects name profiles that stand further down in the text, so the links can be resolved
// only after the whole scene is read. A style name that leads nowhere is another matter: the
// object then takes defaultObjXStyle.
TEST(ObjectX, GlyphSceneLoadsWithForwardLinksAndRoundTrips) {
    std::string message;
    std::unique_ptr<SceneX> scene(readScene(kGlyphScene, &message));
    ASSERT_TRUE(scene) << message;
    auto* h = static_cast<ObjectX*>(scene->findObject("Hi H"));
    auto* i = static_cast<ObjectX*>(scene->findObject("Hi i"));
    ASSERT_NE(h, nullptr);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(h->faceProfile(), scene->findProfile("Text 1 H"));
    ASSERT_NE(h->style(), nullptr);
    EXPECT_STREQ(h->style()->name(), "Bevel");
    EXPECT_STREQ(i->styleName(), "defaultObjXStyle");
    EXPECT_NE(h->textBlockOfObject(), nullptr);
    EXPECT_TRUE(h->meshingOn());
    double tile[2], edge;
    h->draftTileResolution(tile, &edge);
    EXPECT_EQ(tile[0], 12.5);
    EXPECT_EQ(tile[1], 7.0);
    // The face ports follow the profile read after the object once the scene has relinked.
    EXPECT_EQ(h->facePort(0)->outline().upstream(),
              scene->findProfile("Text 1 H")->findPort("PreviewFlattenedProfile"));

    // The first written text is the yardstick, not kGlyphScene, which leaves out many keys that
    // the writer puts in. From there on, reading and writing must change nothing.
    std::string first = allText(scene.get());
    std::string second = roundTrip(first);
    std::string third = roundTrip(second);
    EXPECT_EQ(second, first);
    EXPECT_EQ(third, first);
    EXPECT_NE(first.find("begin ObjectX\n"), std::string::npos) << first;
}

// The profile and the style are not objects themselves. They must be written because an object in
// use links to them.
TEST(ObjectX, PurgeKeepsLinkedFaceAndStyle) {
    std::unique_ptr<SceneX> scene(readScene(kGlyphScene));
    ASSERT_TRUE(scene);
    std::string written = writeInUse(scene.get());
    EXPECT_NE(written.find("name \"Text 1 H\""), std::string::npos);
    EXPECT_NE(written.find("name \"Bevel\""), std::string::npos);
}

// The target already has a profile with the source's name. The copy must get a face of its own and
// not link to that one, and the source must keep both the name and the profile it had.
TEST(ObjectX, CopyingAGlyphLeavesTheSourceProfileInPlace) {
    for (int mode : {1, 4}) {
        std::unique_ptr<SceneX> source(readScene(kGlyphScene));
        ASSERT_TRUE(source);
        SceneX target("target");
        new ProfileT(&target, "Text 1 H", nullptr, 0); // the name is taken in the target
        auto* h = static_cast<ObjectX*>(source->findObject("Hi H"));
        auto* copy = new ObjectX(&target, h, mode);
        EXPECT_STREQ(h->faceName(), "Text 1 H") << mode;
        EXPECT_EQ(h->faceProfile(), source->findProfile("Text 1 H"));
        ASSERT_NE(copy->faceProfile(), nullptr);
        EXPECT_NE(copy->faceProfile(), target.findProfile("Text 1 H")) << mode;
        ASSERT_NE(copy->style(), nullptr);
    }
}

// A scene with a ring face and a style, for the port tests.
struct RingObject {
    // Members are set up in the order of declaration, so the scene has to come first: the others
    // take its address. They are plain pointers that the fixture does not delete.
    SceneX scene{"scene"};
    ObjectXStyle* style = new ObjectXStyle(&scene, "Bevel", 15);
    ProfileI* face = new ProfileI(&scene, "Ring");
    ObjectX* object = new ObjectX(&scene, "ring");

    RingObject() {
        // The outline is handed to the profile's port and then taken over by refreshInputProfile.
        // The object links by name afterwards, when the face and the style both exist.
        face->profilePort().setProfile(ring());
        face->refreshInputProfile();
        object->setFaceByName("Ring");
        object->setStyleByName("Bevel");
    }
};

// Checks what each variant's ports are told when the style and the object hold unusual values. The
// flat preview keeps a fixed fine tolerance, no depth, no face offset and the front part alone;
// the two solid variants take the style's values, and the render variant takes the best tile sizes
// instead of the draft ones.
TEST(ObjectXPorts, SettingsTablesOfTheThreeVariants) {
    RingObject r;
    r.style->setDepth(12.0);
    r.style->setFrontFaceOffset(0.25);
    r.object->setSmoothnessPreview(2.7);
    r.object->setSmoothnessRender(0.0);
    ObjectX* o = r.object;
    // Preview2D, Preview, Render.
    const int variants[3] = {2, 0, 1};
    // The tolerance is 10 divided by the smoothness: 10 / 2.7 is about 3.70 for the preview. The
    // render smoothness of 0 gives 10, the same as a smoothness of 1, so there is no division by
    // zero. The flat preview does not depend on the smoothness.
    const double tolerance[3] = {0.1, 10.0 / 2.7, 10.0};
    // The segments are the whole part of the smoothness, at least 1: 2.7 gives 2 and 0 gives 1.
    // The flat preview uses the preview's 2, although its tolerance is fixed.
    const int segments[3] = {2, 2, 1};
    // k runs through the tables above and v is the variant number that the ports take; the two
    // differ, so the conditions below test k.
    for (int k = 0; k < 3; ++k) {
        int v = variants[k];
        SCOPED_TRACE(v);
        const auto& face = held<ObjectX::FaceSettings>(o->facePort(v));
        EXPECT_DOUBLE_EQ(face.flattenTolerance, tolerance[k]);
        EXPECT_EQ(face.trackSegments, segments[k]);
        EXPECT_EQ(face.frontFaceOffset, k == 0 ? 0.0 : 0.25);
        EXPECT_EQ(face.offsetRepairMode, 2);
        const auto& flat = required(o->facePort(v)->outline());
        EXPECT_DOUBLE_EQ(flat.tolerance, tolerance[k]);
        EXPECT_EQ(flat.orientUpward, 0);
        EXPECT_EQ(flat.applyMirror, 0);
        EXPECT_EQ(flat.trackSegments, segments[k]);
        const auto& caps = held<ObjectX::FrontBackGeometrySettings>(o->frontBackPort(v));
        // Bit 1 is the front cap and bit 2 the back cap. The style was made with 15, and its two
        // cap bits give 3.
        EXPECT_EQ(caps.parts, k == 0 ? 1 : 3);
        EXPECT_EQ(caps.depth, k == 0 ? 0.0 : 12.0);
        EXPECT_EQ(caps.buildEndCaps, k == 0 ? 0 : 1);
        EXPECT_EQ(caps.tileResolution[0], k == 2 ? 15.0 : 25.0);
        const auto& geometry = held<ObjectX::GeometrySettings>(o->geometryPort(v));
        EXPECT_EQ(geometry.preview2D, k == 0 ? 1 : 0);
        EXPECT_EQ(geometry.parts, k == 0 ? 1 : 15);
        EXPECT_EQ(geometry.edgeMeshing, k == 2 ? 5.0 : 10.0);
        EXPECT_EQ(geometry.meshingOn, 0);
        EXPECT_DOUBLE_EQ(geometry.flattenTolerance, tolerance[k]);
    }
    // A front end cap that is not flat takes the front face out of the solid variants only.
    r.style->setFrontEndCap(1);
    // The style does not tell the object about the new end cap by itself here; pushSettings writes
    // the records again before they are read. The preview then goes from 3 to 2, the back cap
    // alone, and the flat preview stays at 1.
    o->pushSettings();
    EXPECT_EQ(held<ObjectX::FrontBackGeometrySettings>(o->frontBackPort(0)).parts, 2);
    EXPECT_EQ(held<ObjectX::FrontBackGeometrySettings>(o->frontBackPort(2)).parts, 1);
}

// A warp needs a meshed surface. If the object's own meshing is off, the ports are told to mesh
// with finer fixed sizes, 10 and 5 for the tiles and 5 and 2 for the edges. If it is on, the
// object's own 25, 15, 10 and 5 stay in force.
TEST(ObjectXPorts, WarpsForceMeshingWithoutChangingTheObject) {
    struct Case {
        bool meshing;
        bool warped;
        double draft, best, draftEdge, bestEdge;
        uint8_t on;
    } cases[] = {
        {false, false, 25, 15, 10, 5, 0},
        {false, true, 10, 5, 5, 2, 1},
        {true, true, 25, 15, 10, 5, 1},
    };
    for (const Case& c : cases) {
        RingObject r;
        ObjectX* o = r.object;
        o->setMeshingOn(c.meshing);
        // A default warp is enough, since the settings depend on there being one and not on what
        // it does.
        if (c.warped) o->addWarp(WarpInstance());
        o->pushSettings();
        const auto& preview = held<ObjectX::GeometrySettings>(o->geometryPort(0));
        const auto& render = held<ObjectX::GeometrySettings>(o->geometryPort(1));
        EXPECT_EQ(preview.meshingOn, c.on);
        EXPECT_EQ(preview.tileResolution[0], c.draft);
        EXPECT_EQ(render.tileResolution[1], c.best);
        EXPECT_EQ(preview.edgeMeshing, c.draftEdge);
        EXPECT_EQ(render.edgeMeshing, c.bestEdge);
        // The forced meshing lives in the port settings alone. If it reached the object, it would
        // be written to the scene and would stay on after the warp is gone.
        EXPECT_EQ(o->meshingOn(), c.meshing);
        // The flat preview is never warped.
        EXPECT_EQ(held<Object::ObjectDynSettings>(o->dynPort(2)).warps.count(), 0);
        EXPECT_EQ(held<Object::ObjectDynSettings>(o->dynPort(0)).warps.count(), c.warped ? 1 : 0);
    }
}

// In a lathe the two profiles swap roles: the style's perim profile is the outline that a flat
// view shows, and the object's face is the section. So the flat preview reads from Section, with
// the mirror applied, while the solid preview still reads from the face.
TEST(ObjectXPorts, LatheFlatPreviewFollowsThePerimProfile) {
    RingObject r;
    auto* section = new ProfileI(&r.scene, "Section");
    section->profilePort().setProfile(outlineOf({square(0, 0, 5)}));
    section->refreshInputProfile();
    r.style->setPerimProfileByName("Section");
    r.object->setStyleKind(ObjectXStyle::kLong);
    // linkPorts moves the input to the other profile, and pushSettings then writes what that input
    // requires. Both are called after the kind is set, because both results depend on it.
    r.object->linkPorts();
    r.object->pushSettings();
    EXPECT_EQ(r.object->facePort(2)->outline().upstream(), section->findPort("Preview2DFlattenedProfile"));
    EXPECT_EQ(r.object->facePort(0)->outline().upstream(), r.face->findPort("PreviewFlattenedProfile"));
    EXPECT_EQ(required(r.object->facePort(2)->outline()).applyMirror, 1);
    EXPECT_EQ(r.object->outlineProfile(), section);
    EXPECT_EQ(r.object->sectionProfile(), r.face);
}

// These rules decide whether a port has to build again, so a difference that cannot show in the
// result should not count, and one that can must.
TEST(ObjectXPorts, DifferRules) {
    ObjectX::FrontBackGeometrySettings a, b;
    a.parts = b.parts = 1; // front cap only
    b.depth = 30.0;
    EXPECT_TRUE(a.differsFrom(b)) << "a depth change moves the caps against the sides";
    // Copying a takes back the depth, which leaves the back factor as the one difference. With
    // parts at 1 no back cap is built, so the factor has no effect.
    b = a;
    b.backFactor = 0.25;
    EXPECT_FALSE(a.differsFrom(b));
    ObjectX::GeometrySettings g, h;
    // The second step adds to the first: 5e-7 still counts as equal, and 5e-7 + 2e-6 = 2.5e-6
    // counts as different. The limit lies between the two.
    h.tileResolution[0] += 5e-7;
    EXPECT_FALSE(g.differsFrom(h));
    h.tileResolution[0] += 2e-6;
    EXPECT_TRUE(g.differsFrom(h));
    h = g;
    h.forceRebuild = 1;
    EXPECT_TRUE(g.differsFrom(h));
    ObjectX::FaceSettings f, e;
    // Comparisons with NaN are false, so a plain test for a large enough distance would call the
    // two equal. The rule has to be written so that NaN counts as a difference.
    e.frontFaceOffset = std::nan("");
    EXPECT_TRUE(f.differsFrom(e));
}

TEST(ObjectXPorts, MaterialChangeRebuildsOnceAndSmoothnessIsBounded) {
    RingObject r;
    ObjectX* o = r.object;
    // A new material asks the solid preview for a rebuild but not the flat one. Evaluating the
    // preview then clears the change bit, so the request does not stay up for later evaluations.
    o->assignMaterial(0, "defaultMtl", true);
    EXPECT_EQ(held<ObjectX::GeometrySettings>(o->geometryPort(0)).forceRebuild, 1);
    EXPECT_EQ(held<ObjectX::GeometrySettings>(o->geometryPort(2)).forceRebuild, 0);
    o->evaluateGeometry(0, nullptr);
    EXPECT_FALSE(o->hasChangeBits(kObjectChangedMaterials));
    // A file's smoothness far beyond the panels' range asks for no more than the panels' finest meshes.
    o->setSmoothnessRender(1e12);
    // The smoothness is held to 100 at the top: 100 segments and a tolerance of 10 / 100 = 0.1.
    // Without this limit a value from a file could ask for a mesh of enormous size.
    EXPECT_EQ(held<ObjectX::FaceSettings>(o->facePort(1)).trackSegments, 100);
    EXPECT_DOUBLE_EQ(held<ObjectX::FaceSettings>(o->facePort(1)).flattenTolerance, 0.1);
}

// Follows the ring through the face port: one shape with two loops, wound in opposite directions
// so that the inner one reads as a hole.
TEST(ObjectXPorts, FaceHoldsTheOutlineLoopsAndTheFlatPreviewCoversTheOutline) {
    RingObject r;
    auto* faces = static_cast<DynArray<PolyShape2>*>(r.object->facePort(0)->get());
    ASSERT_NE(faces, nullptr);
    ASSERT_EQ(faces->count(), 1);
    DynArray<int32_t> starts, depths;
    (*faces)[0].findLoops(starts, depths, false);
    ASSERT_EQ(starts.count(), 2);
    // The two answers add up to 1 when exactly one loop is clockwise, whichever of them findLoops
    // lists first.
    EXPECT_EQ((*faces)[0].isClockwise(starts[0]) + (*faces)[0].isClockwise(starts[1]), 1);
    // The attributes run parallel to the points, so code that uses one index for both depends on
    // equal counts.
    EXPECT_EQ((*faces)[0].attributes.count(), (*faces)[0].points.count());
    PackedObjDB* flat = r.object->evaluateGeometry(2, nullptr);
    ASSERT_NE(flat, nullptr);
    Bounds3 box = r.object->localBounds(2);
    // The face lies 0.03 outside the outline, the least offset of a face.
    EXPECT_NEAR(box.xmin, -0.03, 1e-6);
    EXPECT_NEAR(box.xmax, 10.03, 1e-6);
    EXPECT_NEAR(box.ymax, 10.03, 1e-6);
}

} // namespace

namespace {

// Bevel is reached twice, through two objects, but must be listed once. Chrome is reached only
// through the group's child, which is not in the member list itself. The profile in the list
// contributes nothing, and the styles come in the order in which they are met.
TEST(SceneExtrusion, StylesOfObjectsAndGroupChildrenOnceEach) {
    std::unique_ptr<SceneX> scene(readScene(kGlyphScene));
    ASSERT_TRUE(scene);
    auto* other = new ObjectX(scene.get(), "other");
    other->setStyleByName("Bevel");
    auto* group = new Group(scene.get(), "group");
    auto* child = new ObjectX(scene.get(), "child");
    new ObjectXStyle(scene.get(), "Chrome", 15);
    child->setStyleByName("Chrome");
    child->setParentByName("group");
    DynArray<SceneMember*> members;
    members.append(scene->findObject("Hi H"));
    members.append(other);
    members.append(group);
    members.append(scene->findProfile("Text 1 H"));
    DynArray<ObjectXStyle*> styles;
    // The list starts with an entry on purpose: the result has two styles, so what was in the list
    // before does not survive the call.
    styles.append(nullptr);
    sceneextrusion::collectExtrusionStyles(members, styles);
    ASSERT_EQ(styles.count(), 2);
    EXPECT_STREQ(styles[0]->name(), "Bevel");
    EXPECT_STREQ(styles[1]->name(), "Chrome");
}

TEST(SceneExtrusion, RefreshingInputProfilesRenewsStoredOutlines) {
    RingObject r;
    // The port is evaluated once before its serial is taken, so that the later difference comes
    // from the refresh and not from a first evaluation.
    r.face->findPort("Profile")->get();
    uint32_t before = r.face->findPort("Profile")->serial();
    sceneextrusion::refreshInputProfiles(&r.scene);
    r.face->findPort("Profile")->get();
    EXPECT_NE(r.face->findPort("Profile")->serial(), before);
}

} // namespace

namespace {

// Area of the mesh's polygons facing +z and -z.
std::pair<double, double> capAreas(const PackedObjDB& mesh) {
    // The shoelace formula gives an area whose sign follows the winding, while the normal of the
    // first vertex picks the sum it goes to. A cap wound against its normal therefore shows up
    // with the wrong sign. The modulo joins the last corner to the first.
    double front = 0, back = 0;
    for (int i = 0; i < mesh.polygons.count(); ++i) {
        const PackedPolygon& p = mesh.polygons[i];
        double area = 0;
        for (int k = 0; k < p.vertexCount; ++k) {
            const PackedVertex& a = mesh.vertex(mesh.indices[p.firstIndex + k]);
            const PackedVertex& b = mesh.vertex(mesh.indices[p.firstIndex + (k + 1) % p.vertexCount]);
            area += (a.x * b.y - b.x * a.y) / 2.0;
        }
        (mesh.vertex(mesh.indices[p.firstIndex]).nz > 0 ? front : back) += area;
    }
    return {front, back};
}

// Runs the ring through face, cap and geometry ports instead of calling the cap builder directly.
// The offset of 0.03 moves the outer edge out and the hole's edge in, so the area is 101.2036 -
// 15.5236 = 85.68 and not the 84 of the plain ring.
TEST(ObjectXPorts, CapsOfARingThroughThePortChain) {
    RingObject r;
    r.style->setDepth(12.0);
    r.object->pushSettings();
    PackedObjDB* solid = r.object->evaluateGeometry(0, nullptr);
    ASSERT_NE(solid, nullptr);
    auto [front, back] = capAreas(*solid);
    // The ring's face grown by 0.03: 10.06^2 - 3.94^2.
    const double area = 10.06 * 10.06 - 3.94 * 3.94;
    EXPECT_NEAR(front, area, 1e-4);
    EXPECT_NEAR(back, -area, 1e-4); // wound clockwise seen from +z: it faces -z
    Bounds3 box = r.object->localBounds(0);
    // The solid is centred on z = 0: a depth of 12 reaches from -6 to 6.
    EXPECT_NEAR(box.zmin, -6.0, 1e-6);
    EXPECT_NEAR(box.zmax, 6.0, 1e-6);
    PackedObjDB* flat = r.object->evaluateGeometry(2, nullptr);
    ASSERT_NE(flat, nullptr);
    auto [flatFront, flatBack] = capAreas(*flat);
    EXPECT_NEAR(flatFront, area, 1e-4);
    // Exactly zero, because the flat preview has no back cap at all and nothing is added to that
    // sum.
    EXPECT_EQ(flatBack, 0.0);
    // A depth change rebuilds the caps.
    r.style->setDepth(4.0);
    r.object->pushSettings();
    // No evaluateGeometry call comes between: localBounds has to bring the mesh up to date itself.
    // A depth of 4 ends at z = 2.
    EXPECT_NEAR(r.object->localBounds(0).zmax, 2.0, 1e-6);
}

} // namespace

namespace {

// A glyph object over a ring outline standing for one character of a block.
struct GlyphObject {
    // The scene is declared first because the style and the block take its address while the
    // members are set up. face and object need the character to exist, so the constructor makes
    // them.
    SceneX scene{"scene"};
    ObjectXStyle* style = new ObjectXStyle(&scene, "Bevel", 15);
    TextBlock* block = new TextBlock(&scene, "Text 1");
    ProfileT* face = nullptr;
    ObjectX* object = nullptr;

    // The character goes into the block before the profile refers to it by index 0. The outline is
    // the ring whatever the code is, so even the blank used in the bounds test has an outline.
    GlyphObject(int code, double width) {
        auto* character = new TextChar(static_cast<uint16_t>(code));
        character->charWidth = width;
        character->baseY = 1.0;
        character->baseShift = 0.5;
        block->appendChar(character);
        face = new ProfileT(&scene, "Text 1 H", block, 0);
        face->setOutline(ring());
        object = new ObjectX(&scene, "Hi H");
        object->setFaceByName("Text 1 H");
        object->setStyleByName("Bevel");
    }
};

// The framing box takes its width from the character, 0 to 12, and its height from the mesh. The
// grounded box is moved left by half the mesh's width: with a width of about 10 it runs from about
// -5 to about 7.
TEST(ObjectXGlyph, BoundsFollowTheCharacter) {
    GlyphObject g('H', 12.0);
    Bounds3 local = g.object->localBounds(0); // the ring, 10 wide and high, depth 8
    Bounds3 framing = g.object->framingBounds();
    EXPECT_EQ(framing.xmin, 0.0);
    EXPECT_EQ(framing.xmax, 12.0);
    EXPECT_EQ(framing.ymax, local.ymax);
    Vector3 centre;
    Bounds3 grounded = g.object->groundedBounds(&centre, false);
    EXPECT_NEAR(grounded.xmin, -(local.xmax - local.xmin) / 2, 1e-9);
    EXPECT_NEAR(grounded.xmax, 12.0 - (local.xmax - local.xmin) / 2, 1e-9);
    // Both edges go down by the character's baseY of 1, but the base shift of 0.5 is added at the
    // top alone. The box therefore grows by 0.5, and the centre lies 0.5 above half the mesh's
    // height.
    EXPECT_NEAR(grounded.ymin, local.ymin - 1.0, 1e-9);
    EXPECT_NEAR(grounded.ymax, local.ymax - 1.0 + 0.5, 1e-9);
    EXPECT_NEAR(centre.y, 0.5 + (local.ymax - local.ymin) / 2, 1e-9);
    EXPECT_FALSE(g.object->isSeparatorGlyph());
    EXPECT_FALSE(g.object->isOutlineEmpty());

    // A blank of width 0 would give a box without width, so the grounded bounds are one unit wide
    // and half a unit high instead. It counts as a separator by its character, while its outline
    // is not empty because the fixture gave it the ring.
    GlyphObject blank(32, 0.0);
    Bounds3 none = blank.object->groundedBounds(&centre, false);
    EXPECT_EQ(none.xmin, -0.5);
    EXPECT_EQ(none.xmax, 0.5);
    EXPECT_EQ(none.ymin, 0.0);
    EXPECT_EQ(none.ymax, 0.5);
    EXPECT_TRUE(blank.object->isSeparatorGlyph());
    EXPECT_FALSE(blank.object->isOutlineEmpty());
}

// Converting gives the object a stored profile that no longer depends on the text. The object's
// new name is free and is used as it is; the profile's is taken, so it gets the ending .1. The old
// profile and the character stay where they are, which is why g.face can still be compared.
TEST(ObjectXGlyph, ConvertingKeepsTheOutlineUnderNewNames) {
    GlyphObject g('H', 12.0);
    new ProfileI(&g.scene, "Converted Text 1 H"); // the plain name is taken
    ASSERT_TRUE(g.object->convertGlyph());
    EXPECT_STREQ(g.object->name(), "Converted Hi H");
    Profile* face = g.object->faceProfile();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->classCode(), Profile::kStored);
    EXPECT_STREQ(face->name(), "Converted Text 1 H.1");
    EXPECT_TRUE(face->inputProfile()->equals(*g.face->inputProfile()));
    EXPECT_FALSE(g.object->convertGlyph()); // no longer a glyph
    EXPECT_EQ(g.block->charCount(), 1);
}

// The first call selects the outer shape and leaves the hole unselected. The second call starts
// from that state and flips both shapes, so the order of the two matters. outline refers to the
// face's own data and shows the changes at once.
TEST(ObjectXGlyph, SelectingPicksOrInvertsFaceShapes) {
    GlyphObject g('H', 12.0);
    InputProfile2& outline = g.face->outline();
    g.object->onSelected(false);
    EXPECT_EQ(outline.shapes[0].shapeSelected, 1);
    EXPECT_EQ(outline.shapes[1].shapeSelected, 0);
    g.object->onSelected(true);
    EXPECT_EQ(outline.shapes[0].shapeSelected, 0);
    EXPECT_EQ(outline.shapes[1].shapeSelected, 1);
}

} // namespace

namespace {

TEST(ObjectXGlyph, KeepingOneGlyphRemovesTheOtherCharacters) {
    SceneX scene("scene");
    new ObjectXStyle(&scene, "Bevel", 15);
    auto* block = new TextBlock(&scene, "Text 1");
    const char* names[3] = {"abc a", "abc b", "abc c"};
    ObjectX* glyphs[3];
    // Character, profile and object of one glyph share the index i; the removal below has to keep
    // these three in step.
    for (int i = 0; i < 3; ++i) {
        block->appendChar(new TextChar(static_cast<uint16_t>('a' + i)));
        char profileName[32];
        std::snprintf(profileName, sizeof profileName, "Text 1 %c", 'a' + i);
        new ProfileT(&scene, profileName, block, i);
        glyphs[i] = new ObjectX(&scene, names[i]);
        glyphs[i]->setFaceByName(profileName);
        glyphs[i]->setStyleByName("Bevel");
    }
    DynArray<SceneMember*> keep;
    keep.append(glyphs[2]);
    scene.keepOnlyObjects(keep);
    ASSERT_EQ(scene.objectCount(), 1);
    // The glyph is looked up again by name. Two of the pointers in glyphs belong to objects that
    // are gone by now.
    auto* kept = static_cast<ObjectX*>(scene.findObject("abc c"));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(block->charCount(), 1);
    // With the characters before it removed, c moves from index 2 to 0. A profile that kept the
    // old index would point past the end of the block.
    EXPECT_EQ(kept->glyphCharIndex(), 0);
    EXPECT_EQ(block->charAt(0)->code, 'c');

    DynArray<SceneMember*> none;
    // An empty list keeps no object, and the block goes with its last glyph. That is why it is
    // looked up by name here and not through the block pointer.
    scene.keepOnlyObjects(none);
    EXPECT_EQ(scene.objectCount(), 0);
    EXPECT_EQ(scene.findTextBlock("Text 1"), nullptr);
}

} // namespace

namespace {

// Updates an object from one of another scene that shares its style name but not its profile. The
// face has to come across with its outline, while the style link must lead to the style the target
// already has, with no second one made beside it.
TEST(ObjectX, UpdatingFromAnotherScene) {
    for (bool keeping : {false, true}) {
        RingObject source;
        source.style->setDepth(30.0);
        source.object->setMeshingOn(true);
        SceneX target("target");
        auto* oldStyle = new ObjectXStyle(&target, "Bevel", 15);
        auto* object = new ObjectX(&target, "ring");
        if (keeping)
            object->copyFromKeepingExisting(source.object);
        else
            object->copyFrom(source.object);
        ASSERT_NE(object->faceProfile(), nullptr) << keeping;
        EXPECT_STREQ(object->faceName(), "Ring");
        EXPECT_TRUE(object->faceProfile()->inputProfile()->equals(*source.face->inputProfile()));
        EXPECT_EQ(object->style(), oldStyle);
        // Mode 0 gives the existing style the source's values; the other modes keep it as it is.
        EXPECT_EQ(oldStyle->depth(), keeping ? 8.0 : 30.0);
        EXPECT_TRUE(object->meshingOn());
    }
}

// The box's centre is (5, 5, 0), and the pivot goes there. Moving the pivot alone would shift a
// turned or scaled object, so the transform has to make up for it; the comparison covers all 16
// elements.
TEST(ObjectX, PivotMovesWithoutMovingTheObject) {
    RingObject r;
    r.object->transform().setTransformOrder("tsr");
    Matrix4 before = r.object->transform().matrix();
    Bounds3 box{0, 10, 0, 10, -4, 4};
    r.object->centerPivotOn(&box);
    EXPECT_EQ(r.object->transform().pivot().x, 5.0);
    Matrix4 after = r.object->transform().matrix();
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(after.m[i][j], before.m[i][j], 1e-9);
    }
    EXPECT_EQ(r.object->sectionShapeCount(true), -1); // no library profile "Basic, Flat Sides" in this scene
}

} // namespace

namespace {

// The new name goes into the block, and the glyph's own name is built from it and the character:
// "Hi H" becomes "Title H".
TEST(ObjectXGlyph, OfficialNameRenamesTheGlyph) {
    GlyphObject g('H', 12.0);
    g.object->setTextBlockOfficialName("Title");
    EXPECT_STREQ(g.block->storedOfficialName(), "Title");
    EXPECT_STREQ(g.object->name(), "Title H");
    RingObject plain; // not a glyph: nothing happens
    plain.object->setTextBlockOfficialName("Title");
    EXPECT_STREQ(plain.object->name(), "ring");
}

// Two objects cannot share one character, so a copy in the same scene adds a second H to the block
// and gets its own profile with index 1. The source keeps its profile, its name and index 0 in
// each of the modes tried.
TEST(ObjectXGlyph, CopiesInTheSameSceneGetACharacterAndLeaveTheSourceAlone) {
    for (int mode : {0, 1, 3, 4, 5}) {
        SCOPED_TRACE(mode);
        GlyphObject g('H', 12.0);
        auto* copy = new ObjectX(&g.scene, g.object, mode);
        ASSERT_EQ(g.block->charCount(), 2);
        EXPECT_EQ(g.block->charAt(1)->code, 'H');
        EXPECT_EQ(g.object->faceProfile(), g.face);
        EXPECT_STREQ(g.face->name(), "Text 1 H");
        EXPECT_EQ(g.face->charIndex(), 0);
        ASSERT_NE(copy->faceProfile(), nullptr);
        EXPECT_NE(copy->faceProfile(), g.face);
        EXPECT_EQ(copy->glyphCharIndex(), 1);
    }
}

// The way to the lathe makes the old face the style's perim profile, mirrored, and gives the
// object a new round face of one shape. The way back puts the bevel on the perim side again and
// makes the face from the ring, with its mirror off and both shapes present.
TEST(ObjectX, ConvertingToALatheAndBack) {
    RingObject r;
    auto* bevel = new ProfileI(&r.scene, "Bevel Profile");
    r.object->convertExtrusionKind(bevel);
    ASSERT_TRUE(r.object->isLongExtrusion());
    // 2 is the y axis, the value the style's reader gives for that letter; the way back sets it to
    // 3.
    EXPECT_EQ(r.style->buildAxis(), 2);
    EXPECT_STREQ(r.style->perimName(), "Ring");
    EXPECT_EQ(r.face->inputProfile()->mirror, 1);
    EXPECT_STREQ(r.object->faceName(), "ring-faceProfile");
    ASSERT_NE(r.object->faceProfile(), nullptr);
    EXPECT_EQ(r.object->faceProfile()->inputProfile()->shapeCount(), 1); // the round face
    EXPECT_EQ(r.object->outlineProfile(), r.face);

    r.object->convertExtrusionKind(bevel);
    ASSERT_TRUE(r.object->isVellExtrusion());
    EXPECT_EQ(r.style->buildAxis(), 3);
    EXPECT_STREQ(r.style->perimName(), "Bevel Profile");
    EXPECT_STREQ(r.object->faceName(), "ring-faceProfile.1"); // the first name is still taken
    InputProfile2* outline = r.object->faceProfile()->inputProfile();
    EXPECT_EQ(outline->mirror, 0);
    EXPECT_EQ(outline->shapeCount(), 2); // the ring again
}

TEST(ObjectXPorts, OutlinesOnRequest) {
    RingObject r;
    ProfileGeometry* face = r.object->faceOutline(kVariantPreview);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->loopCount(), 2);
    // The same pointer and not just an equal outline: the 2D outline of an object that is not a
    // lathe is the flat variant of its face.
    EXPECT_EQ(r.object->outlineFor2D(true, false), r.object->faceOutline(kVariantPreview2D));
    EXPECT_EQ(r.object->sectionPreview(), nullptr); // the style links no bevel profile
    auto* bevel = new ProfileI(&r.scene, "Bevel Profile");
    // The outline is stored in the profile before the style links to it. From then on the section
    // preview has a loop, and the hole side follows without a link of its own.
    bevel->profilePort().setProfile(outlineOf({square(0, 0, 1)}));
    bevel->refreshInputProfile();
    r.style->setPerimProfileByName("Bevel Profile");
    ProfileGeometry* section = r.object->sectionPreview();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->loopCount(), 1);
    EXPECT_NE(r.object->flattenedHole(kVariantRender), nullptr); // the hole side tracks the perim side

    Matrix4 turned;
    turned.makeEulerRotation(0, 0, 90);
    ASSERT_NE(r.object->worldVertices(turned, kVariantPreview), nullptr);
    // Both records start out alike, so the turn is the one difference. The second check first
    // takes the turn back with setIdentity and then sets an element that holds a move, which
    // rotationDiffers must leave out.
    Object::WorldCoordinateSettings a, b;
    b.worldMatrix = turned;
    EXPECT_TRUE(a.rotationDiffers(b));
    b.worldMatrix.setIdentity();
    b.worldMatrix.m[3][0] = 5; // a move is not a turn
    EXPECT_FALSE(a.rotationDiffers(b));
}

} // namespace

namespace {

// Builds real glyphs from a font file, writes the scene and sends it through three readings. Equal
// text alone would not prove that the links work, so the meshes of both scenes are built and
// compared too.
TEST(ObjectX, ExtrudedTextRoundTripsThreeTimesWithItsGeometry) {
    std::unique_ptr<SceneX> scene(new SceneX("title"));
    auto* style = new ObjectXStyle(scene.get(), "Title Style", 15);
    style->setDepth(12);
    style->setFrontFaceOffset(0.2);
    style->ensureMaterialStack(2, false); // back stacks and the lathe end caps are written too
    style->setBackEndCapSize(20);
    auto* block = new TextBlock(scene.get(), "Title");
    block->appendAttribute(nullptr);
    orvalis::Font font(false, orvalis::TrueType, "DejaVu Sans Bold",
                       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", nullptr);
    // The characters differ in their loops: K has no hole, a has one and 8 has two, so outlines
    // with and without inner loops are written and read.
    const char* const text = "Ka8&";
    for (int i = 0; text[i]; ++i) {
        const uint16_t code = static_cast<uint16_t>(text[i]);
        // The character is appended before the profile is made with the same index i, so the
        // profile finds it in the block. The outline is copied and scaled before it goes in; the
        // font's own result is not touched.
        block->appendChar(new TextChar(code));
        InputProfile2 outline(font.outlineFor(code));
        outline.scale(100);
        std::string profileName = std::string("Title ") + text[i];
        auto* face = new ProfileT(scene.get(), profileName.c_str(), block, i);
        face->setOutline(outline);
        auto* object = new ObjectX(scene.get(), (std::string("Title glyph ") + text[i]).c_str());
        object->setFaceByName(profileName.c_str());
        object->setStyleByName("Title Style");
        object->setSmoothnessPreview(7.5);
    }
    const std::string first = allText(scene.get());
    const std::string second = roundTrip(first);
    const std::string third = roundTrip(second);
    const std::string fourth = roundTrip(third);
    EXPECT_EQ(second, first);
    EXPECT_EQ(third, first);
    EXPECT_EQ(fourth, first);
    EXPECT_NE(first.find("begin ObjectX\n"), std::string::npos);

    // The scene read back builds the same meshes.
    std::string message;
    std::unique_ptr<SceneX> reread(readScene(first, &message));
    ASSERT_TRUE(reread) << message;
    for (int i = 0; text[i]; ++i) {
        const std::string name = std::string("Title glyph ") + text[i];
        auto* before = static_cast<ObjectX*>(scene->findObject(name.c_str()));
        auto* after = static_cast<ObjectX*>(reread->findObject(name.c_str()));
        ASSERT_NE(after, nullptr) << name;
        PackedObjDB* a = before->evaluateGeometry(kVariantPreview, nullptr);
        PackedObjDB* b = after->evaluateGeometry(kVariantPreview, nullptr);
        // Stops here if one of the meshes is missing, because the lines below read through both
        // pointers.
        ASSERT_TRUE(a && b) << name;
        EXPECT_GT(a->polygons.count(), 0) << name;
        EXPECT_EQ(a->vertexCount(), b->vertexCount()) << name;
        EXPECT_EQ(a->polygons.count(), b->polygons.count()) << name;
        // The index must survive the reading, as it ties the profile to its character in the
        // block.
        EXPECT_EQ(after->glyphCharIndex(), i);
    }
}

} // namespace
