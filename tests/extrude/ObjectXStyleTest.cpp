// Extrusion styles: their scene text (a new style's listing, older keys, the lists and caps that used to be
// lost), links to profiles with the library-name rule, tracking of the hole side, materials, equivalence and
// the flattened cross-sections.
#include "ProfileTestSupport.h"
#include "extrude/ObjectXStyle.h"
#include "shading/ImageFile.h"
#include "shading/ImageMap.h"
#include "shading/MaterialChannelTransparency.h"
#include "shading/MaterialX.h"
#include "shading/ShaderImage.h"
#include "extrude/ProfileL.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <memory>

using namespace profiletest;

namespace {

// The style's block without its member lines (name and flags), as the listing of a new style gives it.
std::string bodyAfterName(const std::string& text) {
    // The cut runs from the first key after the name and flags up to the block's closing line.
    // Text without an extrusionStyle key comes back whole, so a failed check prints what was
    // really written.
    size_t at = text.find("  extrusionStyle");
    size_t end = text.find(" end ObjectXStyle");
    return at == std::string::npos ? text : text.substr(at, end - at);
}

// Nothing here deletes the style or keeps its pointer: the constructor enters it in the scene, and
// that is how allText comes to list it.
TEST(ObjectXStyle, NewStyleListing) {
    SceneX scene("scene");
    new ObjectXStyle(&scene, "style", 15);
    std::string body = bodyAfterName(allText(&scene));
    size_t stacks = body.find("  begin MaterialStack 0\n");
    // An assertion and not an expectation, because with npos the later body.substr(stacks) would
    // throw instead of printing the text.
    ASSERT_NE(stacks, std::string::npos) << body;
    EXPECT_EQ(body.substr(0, stacks), "  extrusionStyle \"ExtrusionVell\"\n"
                                      "  trackProfile 1\n"
                                      "  trackProperties 1\n"
                                      "  trackXScale 1\n"
                                      "  perim \"\"\n"
                                      "  perimXScale 1.000000\n"
                                      "  frontFaceOffset 0.000000\n"
                                      "  spikeAngle 0.000000\n"
                                      "  pullBackDistance 0.100000\n"
                                      "  depth 8.000000\n"
                                      "  frontPart 1\n"
                                      "  backPart 1\n"
                                      "  perimPart 1\n"
                                      "  holePart 1\n"
                                      "  frontMtlidx 0\n"
                                      "  backMtlidx 0\n"
                                      "  buildAxis Z\n"
                                      "  buildAngleStart 0.000000\n"
                                      "  buildAngleEnd 360.000000\n"
                                      "  begin perimProperties\n"
                                      "   mtlInterval 0 0.000000 1.000000 0\n"
                                      "  end perimProperties\n");
    std::string tail = body.substr(stacks);
    EXPECT_NE(tail.find("    material \"defaultMtl\"\n"), std::string::npos);
    EXPECT_EQ(tail.find("begin MaterialStack 1"), std::string::npos);
    // With their newlines the two closing lines have 20 + 19 = 39 characters, so this compares the
    // very end of the body: the stack closes and mitreMethod comes last.
    EXPECT_EQ(tail.substr(tail.size() - 39), "  end MaterialStack\n  mitreMethod fast\n");
}

// Moves the style away from its defaults, writes it, reads it back and checks the copy value by
// value. The text comparison at the end also covers what no single check names, such as the depth
// of 12.5 or the split interval.
TEST(ObjectXStyle, EverythingRoundTripsIncludingBackStacksAndCaps) {
    SceneX scene("scene");
    new MaterialX(&scene, "gold");
    auto* style = new ObjectXStyle(&scene, "style", 15);
    style->setKind(ObjectXStyle::kLong);
    style->setTrackProfile(false);
    // Scale tracking has to go off first: while it is on, setHoleXScale leaves the hole side's
    // value alone and the 0.5 would be lost.
    style->setTrackXScale(false);
    style->setHoleXScale(0.5);
    style->setDepth(12.5);
    style->setMitreMethod(1);
    style->setPart(false, ObjectXStyle::kBackPart);
    // Assigning to index 2 makes this side's list grow to three stacks, 0 to 2, and the
    // interpolation stacks grow with it. Both counts are checked again on the copy.
    style->assignMaterialByName(2, "gold", false);
    style->setBackEndCap(5);
    style->setFrontEndCapSize(20);
    style->setBackEndCapParam(3);
    style->perimProperties().findEntry(0)->splitAt(0.25);
    std::string written = allText(&scene);
    std::string message;
    std::unique_ptr<SceneX> read(readScene(written, &message));
    ASSERT_TRUE(read) << message;
    auto* copy = static_cast<ObjectXStyle*>(read->findObjectStyle("style"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->kind(), ObjectXStyle::kLong);
    EXPECT_EQ(copy->materialStacks(false).count(), 3);
    EXPECT_EQ(copy->interpolationStacks(false).count(), 3);
    EXPECT_EQ(copy->backEndCap(), 5);
    EXPECT_EQ(copy->frontEndCapSize(), 20);
    EXPECT_EQ(copy->backEndCapParam(), 3);
    // Pass 0 writes the scene read above and reads that text again; pass 1 does the same with the
    // second scene, so a value that drifts on a trip shows up. The first reset frees the scene
    // that copy points into, which is why the checks on copy stand before this loop.
    for (int pass = 0; pass < 2; ++pass) {
        std::string again = allText(read.get());
        EXPECT_EQ(again, written);
        read.reset(readScene(again));
        ASSERT_TRUE(read);
    }
}

// Words that the reader accepts but turns into something else: "Noodle" ends as kBevelled, a small
// y as axis 2 and "Complex" as mitre method 0. trackProfile 0 without a trackProperties key turns
// off both kinds of tracking. The short material line with its index must not stop the reading
// either.
TEST(ObjectXStyle, OlderKeysAndOddTokens) {
    std::string text =
        "name \"s\"\n"
        "begin ObjectXStyle\n name \"st\"\n extrusionStyle \"Noodle\"\n buildAxis y\n mitreMethod Complex\n"
        " trackProfile 0\n material 1 \"defaultMtl\"\nend ObjectXStyle\n";
    std::string message;
    std::unique_ptr<SceneX> scene(readScene(text, &message));
    ASSERT_TRUE(scene) << message;
    auto* style = static_cast<ObjectXStyle*>(scene->findObjectStyle("st"));
    EXPECT_EQ(style->kind(), ObjectXStyle::kBevelled);
    EXPECT_EQ(style->buildAxis(), 2);
    EXPECT_EQ(style->mitreMethod(), 0);
    EXPECT_FALSE(style->trackProfile());
    EXPECT_FALSE(style->trackProperties());
    EXPECT_EQ(style->backEndCap(), 2);
    // Lines that must make the whole scene fail to load: a stack index far too large, a block of
    // unknown kind, a material index of 99 and a stack index that is no number. Each is put into a
    // style that is otherwise valid, so the refusal can come from that line alone.
    for (const char* bad : {" begin MaterialStack 1000000000\n end MaterialStack\n", " begin Other\n",
                            " material 99 \"x\"\n", " begin MaterialStack x\n"}) {
        std::string broken = "name \"s\"\nbegin ObjectXStyle\n name \"st\"\n" + std::string(bad) + "end ObjectXStyle\n";
        SceneX* refused = readScene(broken, &message);
        // An expectation lets the loop go on to the delete, which frees a scene that was accepted
        // by mistake and does nothing on null.
        EXPECT_EQ(refused, nullptr) << bad;
        delete refused;
    }
}

TEST(ObjectXStyle, BuildAnglesFromAFileAreHeldToTenTurns) {
    const std::string text = "name \"s\"\nbegin ObjectXStyle\n name \"st\"\n buildAngleStart -1e15\n"
                             " buildAngleEnd 1e12\nend ObjectXStyle\n";
    std::string message;
    std::unique_ptr<SceneX> scene(readScene(text, &message));
    ASSERT_TRUE(scene) << message;
    auto* style = static_cast<ObjectXStyle*>(scene->findObjectStyle("st"));
    // Ten turns are 10 * 360 = 3600 degrees. -1e15 and 1e12 both lie outside, so they end at the
    // nearer limit with their sign kept.
    EXPECT_EQ(style->buildAngleStart(), -3600.0);
    EXPECT_EQ(style->buildAngleEnd(), 3600.0);
}

// A dot and digits are cut off when the rest names a ProfileL of the scene. "Bevel.12" therefore
// gives "Bevel", while "Other.3" stays whole because Other is a ProfileI, and "Absent.3" because
// nothing has that name. ".5" would leave an empty name and is also kept.
TEST(ObjectXStyle, LibraryNameRule) {
    SceneX scene("scene");
    new ProfileL(&scene, "Bevel");
    new ProfileI(&scene, "Other");
    auto* style = new ObjectXStyle(&scene, "style", 15);
    char cut[256];
    EXPECT_STREQ(style->libraryName("Bevel.3", cut), "Bevel");
    EXPECT_STREQ(style->libraryName("Bevel.12", cut), "Bevel");
    EXPECT_STREQ(style->libraryName("Other.3", cut), "Other.3");
    EXPECT_STREQ(style->libraryName("Absent.3", cut), "Absent.3");
    EXPECT_STREQ(style->libraryName(".5", cut), ".5");
}

// A damaged file can name a member of another kind as the bevel profile (here the style itself): the style
// then has no profile, instead of taking the style for one.
TEST(ObjectXStyle, AProfileLinkToAMemberOfAnotherKindLeadsToNoProfile) {
    SceneX scene("scene");
    auto* style = new ObjectXStyle(&scene, "style", 15);
    // Without tracking the hole side has a link of its own, so both name setters and both lookups
    // are put to the test.
    style->setTrackProfile(false);
    style->setPerimProfileByName("style");
    style->setHoleProfileByName("style");
    EXPECT_EQ(style->perimProfile(), nullptr);
    EXPECT_EQ(style->holeProfile(), nullptr);
    // There is nothing to compare here: the two calls just have to return when the side has no
    // profile.
    style->extendPerimProperties();
    style->extendHoleProperties();
}

// While tracking is on, the hole side takes over the perim side's name, scale and properties, and
// its own scale setter has no effect. The order matters: the split is made before tracking ends,
// so the hole side keeps the two intervals it had then, and the later name "other" no longer
// reaches it.
TEST(ObjectXStyle, TrackingAndScales) {
    SceneX scene("scene");
    auto* style = new ObjectXStyle(&scene, "style", 15);
    style->setPerimProfileByName("bevel");
    EXPECT_STREQ(style->holeName(), "bevel");
    style->setHoleXScale(0.3);
    EXPECT_EQ(style->holeXScale(), 1.0);
    style->setPerimXScale(0.7);
    EXPECT_EQ(style->holeXScale(), 0.7);
    style->perimProperties().findEntry(0)->splitAt(0.5);
    style->setTrackProfile(false);
    EXPECT_FALSE(style->trackProperties());
    EXPECT_EQ(style->holeProperties().findEntry(0)->count(), 2);
    style->setPerimProfileByName("other");
    EXPECT_STREQ(style->holeName(), "bevel");
}

// The last argument picks the side, and the two sides have separate lists: growing one to three
// stacks leaves the other at one. An index of 6 is refused with null, and the list does not grow.
TEST(ObjectXStyle, MaterialStacks) {
    SceneX scene("scene");
    new MaterialX(&scene, "defaultMtl");
    new MaterialX(&scene, "gold");
    auto* style = new ObjectXStyle(&scene, "style", 15);
    style->assignMaterialByName(2, "gold", false);
    EXPECT_EQ(style->materialStacks(false).count(), 3);
    EXPECT_EQ(style->interpolationStacks(false).count(), 3);
    EXPECT_STREQ(style->materialStacks(false)[2].item(0)->materialReference().name(), "gold");
    EXPECT_EQ(style->materialStacks(true).count(), 1);
    EXPECT_EQ(style->ensureMaterialStack(6, true), nullptr);
    EXPECT_EQ(style->materialStacks(true).count(), 1);

    auto* other = new ObjectXStyle(&scene, "other", 15);
    auto* plain = new ObjectXStyle(&scene, "plain", 15);
    // A stack that ensureMaterialStack has just made compares equal to one that plain does not
    // have at all. An empty stack put in its place is a real difference.
    other->ensureMaterialStack(1, true);
    EXPECT_TRUE(plain->sameSetting(4, *other));
    MaterialStack empty;
    other->setMaterialStack(1, empty, true);
    EXPECT_FALSE(plain->sameSetting(4, *other));
}

// Every change starts from a fresh copy of a. The check before the change proves that the copy is
// equal, though its name differs, so the inequality afterwards comes from that one change. The
// lambdas capture nothing, which lets them convert to plain function pointers.
TEST(ObjectXStyle, EquivalenceComparesEveryGeometryValue) {
    SceneX scene("scene");
    auto* a = new ObjectXStyle(&scene, "a", 15);
    void (*changes[])(ObjectXStyle&) = {
        [](ObjectXStyle& s) { s.setKind(ObjectXStyle::kLong); },
        [](ObjectXStyle& s) { s.setPullBackDistance(0.5); },
        [](ObjectXStyle& s) { s.setMitreMethod(1); },
        [](ObjectXStyle& s) { s.setBuildAngleEnd(180); },
        [](ObjectXStyle& s) { s.setTrackXScale(false); },
        [](ObjectXStyle& s) { s.perimProperties().findEntry(0)->splitAt(0.5); },
        [](ObjectXStyle& s) { s.setDepth(3); },
    };
    for (auto change : changes) {
        ObjectXStyle b(&scene, "b", a);
        EXPECT_TRUE(a->isEquivalentTo(&b));
        change(b);
        EXPECT_FALSE(a->isEquivalentTo(&b));
    }
}

TEST(ObjectXStyle, FlattenedCrossSectionsFollowTheLinks) {
    SceneX scene("scene");
    auto* style = new ObjectXStyle(&scene, "style", 15);
    style->setPerimProfileByName("bevel");
    // The link is a name and no profile called bevel exists yet, so there is nothing to flatten.
    // Once the profile is made, relinkAll lets the same name lead to it.
    EXPECT_EQ(style->flattenedPerimeterFor(0.5, 30), nullptr);
    auto* bevel = new ProfileI(&scene, "bevel");
    bevel->setShape(1, 10, 100);
    scene.relinkAll();
    ProfileGeometry* flat = style->flattenedPerimeterFor(0.5, 30);
    ASSERT_NE(flat, nullptr);
    ASSERT_EQ(flat->loopCount(), 1);
    // No hole profile was set: tracking gives the hole side the perim side's profile, hence the
    // equal position counts.
    ProfileGeometry* hole = style->flattenedHoleFor(0.5, 30);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->positionCount(), flat->positionCount());
    // The serial is copied before the intervals change. A different one afterwards shows that the
    // port noticed the new intervals, which hold material 3 from 0 to 1.
    uint32_t serial = style->findPort("PreviewFlattenedPerimeterProfile")->serial();
    DynArray<MtlInterval> intervals;
    intervals.append(MtlInterval{0, 1, 3});
    EXPECT_EQ(style->setPerimIntervals(-1, intervals), 0);
    EXPECT_NE(style->findPort("PreviewFlattenedPerimeterProfile")->serial(), serial);
    EXPECT_EQ(style->perimPropertyAt(0)->intervals[0].material, 3);
    style->setKind(ObjectXStyle::kLong);
    // linkPorts has to follow the change of kind: in a kLong style it leaves the perim profile's
    // outline mirrored.
    style->linkPorts();
    EXPECT_EQ(bevel->outline().mirror, 1);
}

} // namespace

// Builds the chain by which a style can reach a picture: stack, material, transparency channel,
// layer, shader, image map and file. The style must follow it to the end and report the path once,
// even though the stack is on one side only.
TEST(ObjectXStyle, MissingPicturesOfTheFrontAndBackStacks) {
    SceneX scene("scene");
    auto* style = new ObjectXStyle(&scene, "Bevel", 15);
    EXPECT_FALSE(style->hasMissingImages());
    auto* material = new MaterialX(&scene, "Painted");
    auto* map = new ImageMap(&scene, "Lost");
    map->setImagePath("/nonexistent/kinemora/lost.png");
    map->imageFile()->refresh(nullptr, nullptr, nullptr); // looked for and not found
    auto* lost = new ShaderImage();
    lost->setImageMapName(&scene, "Lost");
    material->transparencyChannel().appendLayer(nullptr)->setRgbShader(lost);
    material->attachChannels();
    MaterialStack stack;
    stack.setMaterialAt(0, material->nameRef());
    style->setMaterialStack(1, stack, false); // on the back side only
    EXPECT_TRUE(style->hasMissingImages());
    DynArray<AString> missing;
    style->collectMissingImages(missing);
    ASSERT_EQ(missing.count(), 1);
    EXPECT_STREQ(missing[0].cString(), "/nonexistent/kinemora/lost.png");
}
