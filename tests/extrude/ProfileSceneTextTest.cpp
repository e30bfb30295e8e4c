// Scene text of the four profile kinds: written, read back and written again byte for byte, and the inputs
// each reader refuses.
#include "ProfileTestSupport.h"
#include "extrude/ProfileL.h"
#include "extrude/ProfileLibrary.h"
#include "extrude/ProfileM.h"
#include "extrude/ProfileGeometry.h"
#include "extrude/ProfileSequenceClock.h"
#include "extrude/ProfileT.h"
#include "text/TextBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace profiletest;

namespace {

// Writes scenes with stored, character, sequence and library profiles to text, reads them back and
// expects the second text to match the first byte for byte. Some tests start from profiles built
// in memory, others from text written by hand, and the scene that was read is also inspected
// directly, since two equal texts could share one loss. Refused input must give a null scene and a
// message, while unreadable sequence values give a scene with a warning. The library test also
// depends on a library scene shared by all readers, which it sets and clears itself.
Curve2 bezier13(double scale) {
    Curve2 curve;
    curve.type = Curve2::Bezier;
    for (int i = 0; i < 13; ++i) {
        double angle = i * 0.5235987755982988;
        curve.points.append(CurvePoint(scale * std::cos(angle) + 0.1234567, scale * std::sin(angle) - 7.654321));
    }
    // The last angle comes back to the first only within rounding, so the point is copied to make
    // the curve close exactly.
    curve.points[12] = curve.points[0];
    return curve;
}

TEST(ProfileSceneText, StoredProfileRoundTripsWithEscapedNames) {
    SceneX scene("scene");
    auto* profile = new ProfileI(&scene, "logo A");
    profile->setShape(8, 40, 30);
    // Quotes inside the names would end the quoted text early, so the writer puts a backslash
    // before them. The round trip then shows that the reader takes it off again: a backslash left
    // in place would be escaped anew and change the text.
    profile->setFilePath("/art/my \"best\" logo.ai");
    profile->setLayerName("Layer \"1\"");
    std::string written = allText(&scene);
    EXPECT_NE(written.find("filename \"/art/my \\\"best\\\" logo.ai\""), std::string::npos) << written;
    EXPECT_NE(written.find("layer \"Layer \\\"1\\\"\""), std::string::npos);
    EXPECT_NE(written.find("begin InputProfile2"), std::string::npos);
    EXPECT_EQ(roundTrip(written), written);
}

TEST(ProfileSceneText, CharacterProfileRecords) {
    SceneX scene("scene");
    // The character refers to its text block by name in the written text, so the block has to be
    // part of the same scene to be found on reading.
    auto* block = new TextBlock(&scene, "Text 1");
    auto* glyph = new ProfileT(&scene, "Text 1 o", block, 3);
    InputProfile2 outline;
    for (double scale : {10.0, 5.0}) {
        CompositeCurve2 shape;
        shape.curves.append(bezier13(scale));
        shape.detectClosedCurves();
        outline.shapes.append(shape);
    }
    glyph->setOutline(outline);
    std::string written = allText(&scene);
    // The records follow the nesting: ip 2 announces two shapes, and the c record ends with the 13
    // points of its curve.
    EXPECT_NE(written.find("  textBlock \"Text 1\"\n  charIndex 3\n  ip 2\n  cc 1 1\n  c 4 2 13\n"), std::string::npos)
        << written;
    size_t pLines = 0;
    // A match begins at the line break before the record, so stepping on by one character is
    // enough to find the next record and not the same one again. Two curves of 13 points make 26.
    for (size_t at = written.find("\n  p "); at != std::string::npos; at = written.find("\n  p ", at + 1)) ++pLines;
    EXPECT_EQ(pLines, 26u);
    std::string again = roundTrip(written);
    EXPECT_EQ(again, written);

    // The caller owns the scene that readScene answers, so it is held by a unique pointer.
    std::unique_ptr<SceneX> read(readScene(written));
    ASSERT_TRUE(read);
    auto* copy = static_cast<ProfileT*>(read->findProfile("Text 1 o"));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->textBlock(), nullptr);
    // The second shape is checked, the one of scale 5, so a reader that puts all points into the
    // first shape fails here.
    const Curve2& inner = copy->outline().shapes[1].curves[0];
    ASSERT_EQ(inner.pointCount(), 13);
    // The text holds a limited number of decimals, so the points are compared within 1e-6 and not
    // exactly.
    EXPECT_NEAR(inner.points[5].x, outline.shapes[1].curves[0].points[5].x, 1e-6);
    EXPECT_NEAR(inner.points[5].y, outline.shapes[1].curves[0].points[5].y, 1e-6);
}

TEST(ProfileSceneText, SequenceRoundTripsWithForwardReferences) {
    // The sequence names its members a and b before either is defined. Names can therefore be
    // resolved only once the whole scene has been read.
    std::string text = "name \"scene\"\n"
                       "begin ProfileM\n"
                       " name \"flip\"\n"
                       " startFrame 4\n"
                       " totalFrames 60\n"
                       " changeCounter 2\n"
                       " cycleOption \"PING_PONG\"\n"
                       " randomSeed 7\n"
                       " showBeforeStart 0\n"
                       " profileName \"a\"\n"
                       " profileName \"b\"\n"
                       "end ProfileM\n"
                       "begin ProfileI\n"
                       " name \"a\"\n"
                       " filename \"\"\n"
                       " layer \"\"\n"
                       " begin InputProfile2\n"
                       " end InputProfile2\n"
                       "end ProfileI\n"
                       "begin ProfileI\n"
                       " name \"b\"\n"
                       " filename \"\"\n"
                       " layer \"\"\n"
                       " begin InputProfile2\n"
                       " end InputProfile2\n"
                       "end ProfileI\n";
    std::string message;
    std::unique_ptr<SceneX> scene(readScene(text, &message));
    ASSERT_TRUE(scene) << message;
    auto* sequence = static_cast<ProfileM*>(scene->findProfile("flip"));
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->cycleOption(), ProfileM::kPingPong);
    EXPECT_EQ(scene->sequenceClock().frameCount, 60);
    // Frame 6 is two frames after the start at 4. With a changeCounter of 2 that makes one step,
    // from the first member a to the second, b.
    setProfileSequenceFrame(scene.get(), 6);
    EXPECT_EQ(sequence->currentMember(), scene->findProfile("b"));
    std::string written = allText(scene.get());
    EXPECT_EQ(roundTrip(written), written);
    // The order of the members decides which one is shown, so it must survive writing.
    EXPECT_NE(written.find("  profileName \"a\"\n  profileName \"b\"\n"), std::string::npos);
}

TEST(ProfileSceneText, LibraryProfileTakesTheEntryAtReadingTime) {
    SceneX library("library");
    auto* entry = new ProfileI(&library, "round");
    entry->setShape(5, 10, 10);
    // The library is set for the whole process, not for one scene, and it must be in place before
    // any text with a load record is read.
    setProfileLibraryScene(&library);
    std::string text = "name \"scene\"\nbegin ProfileL\n name \"round\"\n libIdx 0\n load\nend ProfileL\n";
    std::string written = roundTrip(text);
    EXPECT_NE(written.find("  libIdx 0\n  load\n"), std::string::npos) << written;
    EXPECT_EQ(roundTrip(written), written);
    // The entry changes after the first reads, and the same text is then read again. The profile
    // has to show the new shape, so the outline comes from the library at that moment and not from
    // an earlier read.
    entry->setShape(4, 10, 10);
    std::unique_ptr<SceneX> scene(readScene(text));
    ASSERT_TRUE(scene);
    auto* profile = static_cast<ProfileL*>(scene->findProfile("round"));
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->outline().equals(entry->outline()));

    // The library has one entry, so index 1 is just past its end. The whole scene is refused, and
    // the message names the record that failed.
    std::string past = "name \"scene\"\nbegin ProfileL\n name \"far\"\n libIdx 1\n load\nend ProfileL\n";
    std::string message;
    EXPECT_EQ(readScene(past, &message), nullptr);
    EXPECT_NE(message.find("load"), std::string::npos) << message;
    // The library scene is a local and ends with this test; the shared pointer must not outlive
    // it.
    setProfileLibraryScene(nullptr);
}

// Inputs that must fail with the reader's message: a "load" in a stored profile, character records that
// announce more than the file holds or point outside their curve.
TEST(ProfileSceneText, BrokenBlocksAreRefused) {
    // Announced counts must not be trusted as sizes to allocate: one case claims two billion
    // points, another a million, and both supply one. The sixth case has valid indices in the
    // wrong order, and the seventh gives a point before any curve is open.
    const char* cases[] = {
        "begin ProfileI\n name \"a\"\n load \"x.ai\"\nend ProfileI\n",
        "begin ProfileI\n name \"a\"\n begin CompositeCurve2\nend ProfileI\n",
        "begin ProfileT\n name \"t\"\n ip 1\n cc 1 1\n c 0 0 2000000000\n p 0 1 1\nend ProfileT\n",
        "begin ProfileT\n name \"t\"\n ip 1\n cc 1 1\n c 0 0 1000000\n p 0 1 1\nend ProfileT\n",
        "begin ProfileT\n name \"t\"\n ip 1\n cc 1 1\n c 0 0 2\n p 5 1 1\nend ProfileT\n",
        "begin ProfileT\n name \"t\"\n ip 1\n cc 1 1\n c 0 0 2\n p 1 1 1\n p 0 1 1\nend ProfileT\n",
        "begin ProfileT\n name \"t\"\n p 0 1 1\nend ProfileT\n",
        "begin ProfileT\n name \"t\"\n ip 2000000000\nend ProfileT\n",
    };
    for (const char* body : cases) {
        std::string message;
        SceneX* scene = readScene(std::string("name \"s\"\n") + body, &message);
        EXPECT_EQ(scene, nullptr) << body;
        // Deleting null does nothing; this frees a scene that was opened against expectation, as
        // the check above does not stop the loop.
        delete scene;
        EXPECT_NE(message.find("Error processing scene command"), std::string::npos) << body << message;
    }
    // Unreadable sequence values change nothing: the scene opens with the reader's warning.
    for (const char* keyword : {"startFrame", "totalFrames", "showBeforeStart"}) {
        std::string message;
        // The message is filled on success as well, so it is checked along with the scene.
        std::unique_ptr<SceneX> scene(readScene(
            std::string("name \"s\"\nbegin ProfileM\n name \"m\"\n ") + keyword + " x\nend ProfileM\n", &message));
        EXPECT_NE(scene, nullptr) << keyword;
        // Position 0 means the message starts with the warning, with no error in front of it.
        EXPECT_EQ(message.find("Warning: 1 unreadable value"), 0u) << keyword << message;
    }
}

} // namespace

namespace {

// A character outline far larger than any glyph: one closed polyline of 100,000 points written, read back,
// flattened and hit-tested.
TEST(ProfileSceneText, LargeCharacterOutline) {
    constexpr int kPoints = 100000;
    SceneX scene("scene");
    auto* glyph = new ProfileT(&scene, "big", nullptr, 0);
    InputProfile2 outline;
    CompositeCurve2 shape;
    Curve2 curve;
    curve.type = Curve2::Linear;
    for (int i = 0; i < kPoints; ++i) {
        // The index runs to kPoints - 1, so the circle stops one step short of its start. The
        // first point is appended again afterwards, which closes the curve and gives kPoints + 1
        // points.
        double a = 6.283185307179586 * i / kPoints;
        curve.points.append(CurvePoint(100 * std::cos(a), 100 * std::sin(a)));
    }
    curve.points.append(curve.points[0]);
    shape.curves.append(curve);
    shape.detectClosedCurves();
    outline.shapes.append(shape);
    glyph->setOutline(outline);
    std::string written = allText(&scene);
    std::unique_ptr<SceneX> read(readScene(written));
    ASSERT_TRUE(read);
    auto* copy = static_cast<ProfileT*>(read->findProfile("big"));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->outline().shapes[0].curves[0].pointCount(), kPoints + 1);
    ProfileGeometry* flat = copy->flattenedProfile({.tolerance = 0.1, .cornerAngle = 30}, nullptr);
    ASSERT_NE(flat, nullptr);
    // Neighbouring points are about 0.006 apart, far below the tolerance of 0.1, yet none may be
    // dropped: straight curves keep their points. The repeated closing point may or may not be
    // counted, hence no exact number.
    EXPECT_GE(flat->loopRecord(0).positions.count(), kPoints);
    // The first point lies at angle 0, at x = 100, so the right edge is met by a real point.
    EXPECT_NEAR(copy->bounds2D().xmax, 100, 1e-6);
    double distance = 0;
    EXPECT_NE(copy->innermostShapeAt({0, 0}, &distance), nullptr);
    // From the centre the nearest edge is one radius away. The chords cut in by less than a
    // millionth, well within the 1e-3 allowed.
    EXPECT_NEAR(distance, 100, 1e-3);
    // Written after flattening and hit-testing, so equal text also shows that neither changed the
    // stored outline.
    EXPECT_EQ(allText(read.get()), written);
}

} // namespace
