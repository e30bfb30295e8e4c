// The OBJ file parser: corner forms, references, element lines, groups and long lines.
#include "exchange/ExchangeNotes.h"
#include "exchange/ObjFileData.h"
#include "exchange/ObjFileParser.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Feeds OBJ text from memory to ObjFileParser and checks the ObjFileData it fills, without a scene
// or a file on disk. parse uses a new parser for each text, and facesOf then unpacks the mesh,
// where a face holds just start positions and counts into shared reference arrays, into separate
// vectors that can be compared whole. Stored references count from 0, one less than in the text.
// ExchangeNotes collects what the parser could not use, and the number test compares bits with
// std::from_chars.
struct ParsedFace {
    std::vector<int> positions, texCoords, normals;
    int group;
};

// The references are copied, so the result stays valid after the parsed data is gone, as when a
// test passes a temporary. A face without texture coordinates or normals has a count of 0 there
// and gets an empty vector.
std::vector<ParsedFace> facesOf(const ObjFileData& data) {
    std::vector<ParsedFace> out;
    const GroupedMeshData& m = data.mesh;
    for (const MeshFace& f : m.faces) {
        ParsedFace face;
        face.positions.assign(m.positionRefs.begin() + f.firstPosition,
                              m.positionRefs.begin() + f.firstPosition + f.positionCount);
        face.texCoords.assign(m.texCoordRefs.begin() + f.firstTexCoord,
                              m.texCoordRefs.begin() + f.firstTexCoord + f.texCoordCount);
        face.normals.assign(m.normalRefs.begin() + f.firstNormal, m.normalRefs.begin() + f.firstNormal + f.normalCount);
        face.group = f.group;
        out.push_back(face);
    }
    return out;
}

// The text is passed with its length, so a last line without a line end stops at the size given.
// The notes may be null, as they are in most tests.
ObjFileData parse(const std::string& text, ExchangeNotes* notes = nullptr) {
    ObjFileData data;
    ObjFileParser(data, notes).parse(text.data(), text.size());
    return data;
}

// Put before most face lines so that 1 to 3, and -3 to -1, are valid vertex references.
const std::string kThree = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";

// One text with the references expected of its single face; an empty list means that the face must
// have none of that kind.
struct CornerCase {
    const char* name;
    std::string text;
    std::vector<int> positions, texCoords, normals;
};

TEST(ObjFileParser, CornerFormsAndReferences) {
    // There are six normals but three texture coordinates, so the references 4 to 6 can only be
    // valid as normals. The case "1/4 2/5 3/6" depends on this difference.
    const std::string sixNormals = "vn 0 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\n";
    const std::string threeTex = "vt 0 0\nvt 1 0\nvt 0 1\n";
    // Relative references count back from the vertices read so far: with three, -3 gives index 3 -
    // 3 = 0 and -1 gives 2. In the last case 4 and 0 match no vertex, so those corners are dropped
    // and the triangle remains.
    const std::vector<CornerCase> cases = {
        {"plain", kThree + "f 1 2 3\n", {0, 1, 2}, {}, {}},
        {"relative", kThree + "f -3 -2 -1\n", {0, 1, 2}, {}, {}},
        {"mixed", kThree + "f 1 -2 3\n", {0, 1, 2}, {}, {}},
        {"position//normal", kThree + sixNormals + "f 1//1 2//2 3//3\n", {0, 1, 2}, {}, {0, 1, 2}},
        {"position/texture/normal",
         kThree + threeTex + sixNormals + "f 1/1/4 2/2/5 3/3/6\n",
         {0, 1, 2},
         {0, 1, 2},
         {3, 4, 5}},
        // Texture references beyond the texture coordinates but within the normals name normals.
        {"texture field as normal", kThree + threeTex + sixNormals + "f 1/4 2/5 3/6\n", {0, 1, 2}, {}, {3, 4, 5}},
        {"continued by a backslash token", kThree + "f 1 2 \\\n 3\n", {0, 1, 2}, {}, {}},
        {"continued by a number ending in a backslash", kThree + "f 1 2\\\n3\n", {0, 1, 2}, {}, {}},
        {"continuation at the end of the file", kThree + "f 1 2 3 \\", {0, 1, 2}, {}, {}},
        {"last line without a line end", kThree + "f 3 2 1", {2, 1, 0}, {}, {}},
        {"carriage returns alone", "v 0 0 0\rv 1 0 0\rv 0 1 0\rf 1 2 3\r", {0, 1, 2}, {}, {}},
        {"blank runs and tabs", kThree + "f\t1   2 \t 3   \r\n", {0, 1, 2}, {}, {}},
        {"out of range corner left out", kThree + "f 1 2 3 4 0\n", {0, 1, 2}, {}, {}},
    };
    for (const CornerCase& c : cases) {
        const ObjFileData data = parse(c.text);
        const auto faces = facesOf(data);
        // Stops the test before faces[0] is read if the text gave no face, as a broken
        // continuation line might.
        ASSERT_EQ(faces.size(), 1u) << c.name;
        EXPECT_EQ(faces[0].positions, c.positions) << c.name;
        EXPECT_EQ(faces[0].texCoords, c.texCoords) << c.name;
        EXPECT_EQ(faces[0].normals, c.normals) << c.name;
    }
}

TEST(ObjFileParser, OutOfRangeReferencesAreNotedWithTheirIndex) {
    ExchangeNotes notes;
    // The text holds 5, 9 and 7, but the notes name the indexes counted from 0: 4, 8 and 6. The 9
    // is beyond the single normal too, so it cannot be taken as a normal reference.
    parse(kThree + "vt 0 0\nvn 0 0 1\nf 1/1/1 5/1/1 2/9/1 3/1/7\n", &notes);
    EXPECT_TRUE(notes.contains("OBJ Import: vertex reference 4 out of range !"));
    EXPECT_TRUE(notes.contains("OBJ Import: texture vertex reference 8 out of range !"));
    EXPECT_TRUE(notes.contains("OBJ Import: normal reference 6 out of range !"));
    EXPECT_EQ(notes.total(), 3);
}

TEST(ObjFileParser, ElementLinesReadMissingNumbersAsZeroAndNormalsAsUnitVectors) {
    ExchangeNotes notes;
    // In "3.1+e2" the number ends at the plus sign, so 3.1 is read without a note, whereas "-2.e1"
    // is a full number, -20. The "x" gives 0 and is noted; numbers that are merely missing give 0
    // silently.
    const ObjFileData data =
        parse("v 1 2\nvt 0.5 0.25\nvt 1 2 3\nvn 0 3 4\nvn 0 0 0\nv +1e2 -2.e1 3.1+e2\nv x 1 1\n", &notes);
    ASSERT_EQ(data.mesh.positions.size(), 3u);
    EXPECT_EQ(data.mesh.positions[0].z, 0);
    EXPECT_EQ(data.mesh.positions[1].x, 100);
    EXPECT_EQ(data.mesh.positions[1].y, -20);
    EXPECT_NEAR(data.mesh.positions[1].z, 3.1, 1e-12);
    EXPECT_EQ(data.mesh.positions[2].x, 0);
    EXPECT_EQ(notes.total(), 1); // the "x"
    EXPECT_EQ(data.mesh.texCoords[0].z, 0);
    EXPECT_EQ(data.mesh.texCoords[1].z, 3);
    // The normal (0, 3, 4) has length 5, so it is stored as (0, 0.6, 0.8).
    EXPECT_NEAR(data.mesh.normals[0].y, 0.6, 1e-12);
    EXPECT_NEAR(data.mesh.normals[0].z, 0.8, 1e-12);
    // A normal of length zero has no direction. It must stay zero, since dividing by its length
    // would give NaN and fail this comparison.
    EXPECT_EQ(data.mesh.normals[1].z, 0);
    EXPECT_TRUE(data.hadNormals);
}

TEST(ObjFileParser, GroupsInOrderOfFirstAppearance) {
    const ObjFileData data = parse(kThree + "f 1 2 3\ng Word_Art-Section_1\nf 1 2 3\ng\nf 1 2 3\ng Other\nf 1 2 "
                                            "3\ng Word_Art-Section_1\nf 3 2 1\n");
    // The name that appears again later returns to its first index instead of adding a third
    // entry.
    ASSERT_EQ(data.groupNames.count(), 2);
    EXPECT_STREQ(data.groupNames[0].cString(), "Word_Art-Section_1");
    EXPECT_STREQ(data.groupNames[1].cString(), "Other");
    std::vector<int> groups;
    for (const auto& face : facesOf(data)) groups.push_back(face.group);
    // Faces before the first "g" carry index 0, and a bare "g" changes nothing.
    EXPECT_EQ(groups, (std::vector<int>{0, 0, 0, 1, 0}));
}

// A line far longer than a line reader's piece is one line: one polygon of every corner.
TEST(ObjFileParser, LongLinesReadAsOneLine) {
    std::string text = kThree + "f";
    // Each corner takes two bytes, a blank and a digit from 1 to 3, so the line is about 10,000
    // bytes long.
    for (int i = 0; i < 5000; ++i) text += " " + std::to_string(i % 3 + 1);
    text += "\nf 1 2 3\n";
    ASSERT_GT(text.size(), 2 * 4096u);
    const auto faces = facesOf(parse(text));
    // The short second face shows that the parser found the true end of the long line and went on
    // after it.
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].positions.size(), 5000u);
    EXPECT_EQ(faces[1].positions.size(), 3u);
}

} // namespace

// Numbers read as the standard reading reads them, to the last bit: the plain decimals the parser reads by itself
// and the forms it leaves to that reading (exponents, long runs of digits, a leading point).
TEST(ObjFileParser, NumbersReadToTheLastBitAsTheStandardReadingReadsThem) {
    // "7.25abc" and "1.5.3" check that reading stops at the first character that does not fit,
    // giving 7.25 and 1.5.
    std::vector<std::string> numbers = {"0",
                                        "-0",
                                        "1.",
                                        "0.1",
                                        "-12.375",
                                        "3.14159265358979",
                                        "123456789012345",
                                        "1234567890123456",
                                        "0.000000000000001",
                                        "1e5",
                                        "-2.5E-3",
                                        ".5",
                                        "7.25abc",
                                        "1.5.3"};
    // The fixed seed gives the same numbers on every run, so a failure can be repeated.
    std::mt19937 random(94);
    for (int k = 0; k < 3000; ++k) {
        std::string text = (random() & 1) ? "-" : "";
        const int whole = int(random() % 9), fraction = int(random() % 12);
        // "<=" gives at least one digit before the point: 1 to 9 of them, followed by 0 to 11
        // decimals. The longest have 20 digits, more than a double can hold exactly.
        for (int d = 0; d <= whole; ++d) text += char('0' + random() % 10);
        if (fraction > 0) text += '.';
        for (int d = 0; d < fraction; ++d) text += char('0' + random() % 10);
        numbers.push_back(text);
    }
    std::string file;
    for (const std::string& number : numbers) file += "v " + number + " 0 0\n";
    const ObjFileData data = parse(file);
    // Each number has its own vertex line, so equal counts are what lets index i name the same
    // number in both lists.
    ASSERT_EQ(data.mesh.positions.size(), numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i) {
        double expected = 0;
        // from_chars does not depend on the locale. It also refuses a leading plus sign, so no
        // number in the list may start with one.
        std::from_chars(numbers[i].data(), numbers[i].data() + numbers[i].size(), expected);
        // Comparing bytes tells -0 from 0, which == would treat as equal.
        EXPECT_EQ(std::memcmp(&data.mesh.positions[i].x, &expected, sizeof expected), 0)
            << numbers[i] << " read as " << data.mesh.positions[i].x << " instead of " << expected;
    }
}
