// Element records of extruded objects (caps, flat and bevelled sides, a lathe) evaluated at random weights
// against barycentric interpolation of the object's own world-space values.
#include "../scene/ElementRecordCheck.h"
#include "ProfileTestSupport.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"

#include <gtest/gtest.h>

using namespace profiletest;

namespace {

TEST(ExtrudedElementRecord, RecordsReproduceBarycentricInterpolation) {
    // Both kinds run the same body, each in a new scene, so nothing built for one kind reaches the
    // other.
    for (int kind : {ObjectXStyle::kBevelled, ObjectXStyle::kLong}) {
        SCOPED_TRACE(kind);
        SceneX scene("scene");
        new elementcheck::NeedsMaterial(&scene, "All", 7);
        auto* style = new ObjectXStyle(&scene, "Style", 15);
        style->setKind(kind);
        style->setDepth(8.0);
        // Every part slot gets the material, so whichever part a polygon belongs to, its record
        // has one to find.
        for (int part = 0; part < ObjectXStyle::kPartSlots; ++part) style->assignMaterialByName(part, "All", true);
        auto* bevel = new ProfileI(&scene, "Bevel");
        // The profile slopes from (0, 0) to (10, 20) and then keeps x at 10 up to 100, which gives
        // the sides a slanted band followed by a straight wall.
        bevel->profilePort().setProfile(outlineOf({openLine({0, 0}, {10, 20}), openLine({10, 20}, {10, 100})}));
        bevel->refreshInputProfile();
        style->setPerimProfileByName("Bevel");
        auto* face = new ProfileI(&scene, "Face");
        // The second square spans 3 to 7 inside the first one's 0 to 10, so the face has a counter
        // and walls around it.
        face->profilePort().setProfile(outlineOf({square(0, 0, 10), square(3, 3, 4)}));
        face->refreshInputProfile();
        auto* object = new ObjectX(&scene, "Extruded");
        object->setFaceByName("Face");
        object->setStyleByName("Style");
        object->transform().setTranslate(Vector3(2, -1, 0.5));
        // The unequal scale, with the translation, keeps world values apart from the object's own,
        // so a record left in object space would not match.
        object->transform().setScale(Vector3(0.5, 1.5, 1.0));
        object->pushSettings();
        const WorldElements elements = object->pushWorldSettings(1);
        ASSERT_NE(elements.value, nullptr);
        ASSERT_NE(elements.value->mesh, nullptr);
        // A nearly empty mesh would let the comparison below pass with little to compare.
        ASSERT_GT(elements.value->mesh->polygons.count(), 10);
        elementcheck::expectRecordsMatchBarycentricValues(object, elements);
    }
}

// A polygon whose front material part lies beyond the style's list gets no stack (and the sample keeps its
// needs) instead of a read past the list.
TEST(ExtrudedElementRecord, AMaterialPartBeyondTheStylesListGivesNoStack) {
    SceneX scene("scene");
    new elementcheck::NeedsMaterial(&scene, "All", 7);
    auto* style = new ObjectXStyle(&scene, "Style", 15);
    style->setDepth(8.0);
    style->assignMaterialByName(0, "All", true);
    auto* face = new ProfileI(&scene, "Face");
    face->profilePort().setProfile(outlineOf({square(0, 0, 10)}));
    face->refreshInputProfile();
    auto* object = new ObjectX(&scene, "Extruded");
    object->setFaceByName("Face");
    object->setStyleByName("Style");
    object->pushSettings();
    const WorldElements elements = object->pushWorldSettings(1);
    ElementInterpValue* value = elements.value;
    ASSERT_NE(value, nullptr);
    ASSERT_NE(value->mesh, nullptr);
    ASSERT_GT(value->mesh->polygons.count(), 1);
    ShadeSample sample;
    // The same record serves both calls, so the null stack expected at the end also shows that the
    // second call overwrites the first one's pointer.
    ElementRecord record;
    ASSERT_EQ(object->interpolateElements(elements, &sample, &record), 0);
    EXPECT_NE(record.materialStack, nullptr);
    EXPECT_EQ(record.flags, 7);
    // The edit goes into the mesh that the elements point to, so the next call sees it without
    // another push.
    value->mesh->polygons[0].material = 40;
    // A value other than the material's 7 shows where the flags come from: 1 can only be the
    // sample's own needs.
    sample.needs = 1;
    // The call still returns 0, as a polygon without a stack does not count as a failure.
    ASSERT_EQ(object->interpolateElements(elements, &sample, &record), 0);
    EXPECT_EQ(record.materialStack, nullptr);
    EXPECT_EQ(record.flags, 1);
}

} // namespace
