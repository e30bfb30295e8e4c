// Extruded objects through the writers: one group or layer per part with faces, and one pass per frame of the
// scene's sequence clock for an object whose face is a profile sequence.
#include "exchange/DxfExport.h"
#include "exchange/ObjExport.h"
#include "ExchangeTestSupport.h"
#include "ExtrudedFixture.h"
#include "Lib3dsReading.h"
#include "exchange/Export3DS.h"
#include "exchange/FactExport.h"
#include "extrude/ProfileM.h"
#include "extrude/ProfileSequenceClock.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t occurrences(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// The text is read before the temporary file goes out of scope and is removed. A failed export is
// reported here, but the caller still gets whatever the file held.
std::string exportObj(Object* object) {
    ExchangeTempFile file(".obj");
    DynArray<Object*> list;
    list.append(object);
    EXPECT_EQ(exportOBJ(file.path(), list, 1, false, "\n"), 0);
    return file.contents();
}

TEST(ExtrudedExport, WordArtGivesOneGroupPerPartWithBlanksAsUnderscores) {
    SceneX scene("scene");
    squareProfile(scene, "Face", 10);
    ObjectX* object = extruded(scene, "Word Art", "Face");
    const std::string text = exportObj(object);
    // The comment line keeps the blank of the name. The group lines cannot, since a blank in an
    // OBJ g statement separates group names. The fixture's parts 0 to 2 come out as sections 1 to
    // 3.
    EXPECT_EQ(occurrences(text, "# Object 'Word Art'"), 1u);
    EXPECT_EQ(occurrences(text, "g Word_Art-Section_1\n"), 1u);
    EXPECT_EQ(occurrences(text, "g Word_Art-Section_2\n"), 1u);
    EXPECT_EQ(occurrences(text, "g Word_Art-Section_3\n"), 1u);
}

TEST(ExtrudedExport, ProfileSequenceWritesOnePassPerFrameAndPutsTheClockBack) {
    SceneX scene("scene");
    auto* sequence = new ProfileM(&scene, "Flip");
    sequence->appendMember(squareProfile(scene, "A", 10));
    sequence->appendMember(squareProfile(scene, "B", 20));
    // Three frames for two members: the number of passes must follow the clock, not the member
    // count.
    setProfileSequenceFrameCount(&scene, 3);
    setProfileSequenceFrame(&scene, 1);
    ObjectX* object = extruded(scene, "Seq", "Flip");
    const std::string text = exportObj(object);
    EXPECT_EQ(occurrences(text, "# Object 'Seq'"), 3u);
    for (int frame = 1; frame <= 3; ++frame)
        EXPECT_EQ(occurrences(text, "g Seq-Frm" + std::to_string(frame) + "-Section_1\n"), 1u) << frame;
    EXPECT_EQ(scene.sequenceClock().frame, 1);

    ExchangeTempFile dxf(".dxf");
    DynArray<Object*> list;
    list.append(object);
    ASSERT_EQ(exportDXF(dxf.path(), list, false, 1, "\n"), 0);
    // A layer name recurs with the entities on it, so only its presence is checked. The last frame
    // stands for a complete run.
    EXPECT_GT(occurrences(dxf.contents(), "Seq-Frm3-Sec_1\n"), 0u);
    EXPECT_EQ(scene.sequenceClock().frame, 1);
}

TEST(ExtrudedExport, ProfileSequenceNamesItsFramesIn3dsAndFact) {
    SceneX scene("scene");
    auto* sequence = new ProfileM(&scene, "Flip");
    sequence->appendMember(squareProfile(scene, "A", 10));
    sequence->appendMember(squareProfile(scene, "B", 20));
    setProfileSequenceFrameCount(&scene, 12);
    // A frame in the middle, so that a clock left at the last frame or reset to the first would
    // both show.
    setProfileSequenceFrame(&scene, 4);
    ObjectX* object = extruded(scene, "Sequence", "Flip");
    ExchangeTempFile studio(".3ds"), fact(".fac");
    DynArray<Object*> list;
    list.append(object);
    ASSERT_EQ(export3DS(studio.path(), list, false, 1), 0);
    const Lib3dsReading reading = readWithLib3ds(studio.path());
    // One mesh per frame, with the parts joined. Together with the set below, which drops
    // duplicates, this count proves that no name is used twice.
    ASSERT_EQ(reading.meshes.size(), 12u);
    // lib3ds keeps its meshes sorted by name.
    std::set<std::string> names;
    for (const Lib3dsMeshReading& mesh : reading.meshes) names.insert(mesh.name);
    std::set<std::string> expected;
    // The name is cut to seven characters for every frame, so that "Sequenc.12" just fits the ten
    // characters of a 3DS name.
    for (int frame = 1; frame <= 12; ++frame) expected.insert("Sequenc." + std::to_string(frame));
    EXPECT_EQ(names, expected);
    // The materials of the three parts, once each.
    EXPECT_EQ(reading.materials, (std::vector<std::string>{"Part0", "Part1", "Part2"}));
    EXPECT_EQ(scene.sequenceClock().frame, 4);

    list.append(object);
    ASSERT_EQ(exportFACT(fact.path(), list, 1), 0);
    const std::string bytes = fact.contents();
    // Here names stay whole and keep their blank. The hyphen after the number keeps Frm1 from
    // matching in Frm12.
    EXPECT_EQ(occurrences(bytes, "Sequence-Frm12-Section 1"), 1u);
    EXPECT_EQ(occurrences(bytes, "Sequence-Frm1-Section 3"), 1u);
    // 12 frames of 3 parts each give 36 groups.
    EXPECT_EQ(occurrences(bytes, "GRUP"), 36u);
    EXPECT_EQ(scene.sequenceClock().frame, 4);
}

} // namespace
