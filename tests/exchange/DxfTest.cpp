// DXF export and import: axes, layers, colours, damaged files and large files.
#include "ExchangeTestSupport.h"
#include "exchange/DxfColors.h"
#include "exchange/DxfExport.h"
#include "exchange/DxfFileParser.h"
#include "exchange/DxfImport.h"
#include "exchange/ExchangeNotes.h"
#include "scene/MaterialStack.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Tests the DXF writer, reader and colour palette on plain text. exportText and importText carry
// the text through a temporary file, face and document build input, and the tests look for exact
// fragments of the output or inspect the scene an import filled. exportText insists on success,
// whereas importText hands back the result code and so also serves files that must be refused. A
// scene point (x, y, z) stands in the file as (x, -z, y). The parser and the palette are also
// called directly, without a scene.
const std::vector<Vector3> kTriangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

std::string exportText(std::vector<Object*> objects, bool bake = false, const char* lineEnd = "\n") {
    ExchangeTempFile file(".dxf");
    DynArray<Object*> list;
    for (Object* o : objects) list.append(o);
    EXPECT_EQ(exportDXF(file.path(), list, bake, 1, lineEnd), 0);
    return file.contents();
}

int importText(SceneX& scene, const std::string& text, std::vector<Object*>* objects = nullptr,
               ExchangeNotes* notes = nullptr) {
    ExchangeTempFile file(".dxf");
    file.write(text);
    DynArray<Object*> list;
    const int result = importDXF(file.path(), scene.root(), list, notes);
    // assign replaces what the vector held, so a vector used for an earlier import ends up empty
    // when the next one brings nothing in.
    if (objects) objects->assign(list.begin(), list.end());
    return result;
}

// A 3DFACE in DXF text with the given line end; `extra` holds further group pairs inside the entity.
std::string face(const char* layer, int color, const std::vector<double>& xyz, const char* end = "\r\n",
                 const std::string& extra = "") {
    std::ostringstream out;
    // The extra pairs land between layer and colour, so they must be whole pairs of code and
    // value; half a pair would shift what follows.
    out << "  0" << end << "3DFACE" << end << "  8" << end << layer << end << extra << " 62" << end << color << end;
    // The group code is 10 + 10 * axis + corner: the first corner has 10, 20, 30, the fourth 13,
    // 23, 33. The input holds three corners, so the fourth takes the third one's numbers again, as
    // DXF stores a triangle.
    for (int c = 0; c < 4; ++c)
        for (int axis = 0; axis < 3; ++axis)
            out << " " << (10 + axis * 10 + c) << end << xyz[(c < 3 ? c : 2) * 3 + axis] << end;
    return out.str();
}

// The entities must have been built with the same line end. ENDSEC and EOF are added here, so the
// test of a file without ENDSEC writes out its own section start.
std::string document(const std::string& entities, const char* end = "\r\n") {
    std::ostringstream out;
    out << "  0" << end << "SECTION" << end << "  2" << end << "ENTITIES" << end << entities << "  0" << end << "ENDSEC"
        << end << "  0" << end << "EOF" << end;
    return out.str();
}

// Given in the file's axes. Read as (x, z, -y) these are (1, 2, 3), (4, 2, 3) and (1, 5, 3), the
// scene triangle of the export test below.
const std::vector<double> kCorners = {1, -3, 2, 4, -3, 2, 1, -3, 5};

TEST(DxfExport, TriangleRepeatsItsThirdCornerInSceneToDxfAxes) {
    SceneX scene;
    // The coordinates 1, 2, 3 of the first corner all differ, so a swapped axis or a lost sign
    // shows: it must be written as 1, -3, 2.
    ObjectP* object = makeMeshObject(scene, "Tri", {{1, 2, 3}, {4, 2, 3}, {1, 5, 3}}, {{{0, 1, 2}, 0}});
    (new MaterialX(&scene, "White"))->setBaseColor(1, 1, 1, 1);
    object->assignMaterial(0, "White", true);
    const std::string text = exportText({object});
    // rfind with position 0 can match at the start alone, which makes this a check of the prefix.
    EXPECT_EQ(text.rfind("999\nCREATED_BY_ORVALIS_3D-VELLUMOR\n999\nDXF_FILE\n  0\nSECTION\n  2\nENTITIES\n", 0), 0u);
    EXPECT_NE(text.find("0\n3DFACE\n  8\nTri-Sec_1\n62\n   7\n10\n1.000000\n20\n-3.000000\n30\n2.000000\n"),
              std::string::npos);
    // Codes 12, 22, 32 and 13, 23, 33 carry the same point, the third corner (1, 5, 3) of the
    // scene.
    EXPECT_NE(text.find("12\n1.000000\n22\n-3.000000\n32\n5.000000\n13\n1.000000\n23\n-3.000000\n33\n5.000000\n"),
              std::string::npos);
    // The expected ending has 2 + 7 + 5 + 4 = 18 characters, counted with one-character line ends.
    EXPECT_EQ(text.substr(text.size() - 18), "0\nENDSEC\n   0\nEOF\n");
}

TEST(DxfExport, LayerNamesLoseBlanksAndDotsAndPartsTakeTheirMaterialColour) {
    SceneX scene;
    ObjectP* object = makeMeshObject(scene, "Vector Object.1", kTriangle, {{{0, 1, 2}, 0}});
    auto* red = new MaterialX(&scene, "Red");
    red->setBaseColor(1, 0, 0, 1);
    object->assignMaterial(0, "Red", true);
    const std::string text = exportText({object});
    // The blank and the dot in the object's name have become underscores, and the section is added
    // behind it. Pure red is colour 1.
    EXPECT_NE(text.find("  8\nVector_Object_1-Sec_1\n62\n   1\n"), std::string::npos);
    EXPECT_EQ(sanitizeDXFLayerName("a b!c(d)e,f.g/h\\i"), "a_b_c_d_e_f_g_h_i");
}

TEST(DxfExport, ObjectWithoutUsablePartIsMinusOneAndLeavesTheFileAsItWas) {
    SceneX scene;
    ObjectP* good = makeMeshObject(scene, "Good", kTriangle, {{{0, 1, 2}, 0}});
    // Its one face refers to part 9, where the good object's face refers to part 0.
    ObjectP* bad = makeMeshObject(scene, "Bad", kTriangle, {{{0, 1, 2}, 9}});
    ExchangeTempFile file(".dxf");
    file.write("previous contents");
    DynArray<Object*> list;
    list.append(good);
    list.append(bad);
    // One bad object fails the whole export although a good one comes first, so the target may not
    // be touched until the list has proved usable. The list is emptied on failure too, which is
    // why the next call needs the object appended again.
    EXPECT_EQ(exportDXF(file.path(), list, false, 1, "\r\n"), -1);
    EXPECT_EQ(file.contents(), "previous contents");
    EXPECT_EQ(list.count(), 0);
    list.append(good);
    EXPECT_EQ(exportDXF("/nonexistent-folder/out.dxf", list, false, 1, "\r\n"), -1);
}

TEST(DxfImport, PointReadsBackInSceneAxesAndLayersShareColourMaterials) {
    SceneX scene;
    std::vector<Object*> objects;
    // Three faces on two layers make two objects, in the order in which the layers first appear;
    // both faces of A go into one mesh.
    const std::string text =
        document(face("A", 1, kCorners) + face("A", 1, kCorners) + face("B", 1, {0, 0, 0, 1, 0, 0, 0, 0, 1}));
    ASSERT_EQ(importText(scene, text, &objects), 0);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_STREQ(objects[0]->name(), "A");
    EXPECT_STREQ(objects[1]->name(), "B");
    EXPECT_STREQ(static_cast<ObjectP*>(objects[0])->origName(), "A");
    EXPECT_EQ(objects[0]->evaluateGeometry(1, nullptr)->polygonCount(), 2);
    const auto world = worldPositions(objects[0]);
    bool found = false;
    // The first corner of kCorners, (1, -3, 2) in the file, must arrive as (1, 2, 3). The test
    // searches for it, so the order of the mesh's points does not matter.
    for (const Vector3& p : world)
        found |= std::fabs(p.x - 1) < 1e-6 && std::fabs(p.y - 2) < 1e-6 && std::fabs(p.z - 3) < 1e-6;
    EXPECT_TRUE(found);
    const char* first = objects[0]->ensureMaterialStack(0, true)->firstMaterial()->name();
    const char* second = objects[1]->ensureMaterialStack(0, true)->firstMaterial()->name();
    EXPECT_STREQ(first, "DXF color 1");
    EXPECT_STREQ(second, "DXF color 1");
    auto* material = static_cast<MaterialX*>(scene.findMaterial("DXF color 1"));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->baseColor().r, 1.0f);
    EXPECT_EQ(material->baseColor().g, 0.0f);

    // A second import makes its own unique material, and finds it again by its stem for the next layer.
    std::vector<Object*> again;
    ASSERT_EQ(importText(scene, text, &again), 0);
    EXPECT_STREQ(again[0]->ensureMaterialStack(0, true)->firstMaterial()->name(), "DXF color 1.1");
    EXPECT_STREQ(again[1]->ensureMaterialStack(0, true)->firstMaterial()->name(), "DXF color 1.1");
}

// Every line end ends a value, also for group codes the reader does not use (70 here).
TEST(DxfImport, AllLineEndsEndValues) {
    // A pair \r\n has to count as one line end: taken as two it would add an empty line and shift
    // codes against values. A lone \r has to end a line by itself.
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SceneX scene;
        std::vector<Object*> objects;
        std::string entities;
        // The unused pair stands in front of the colour and the corners, so skipping it wrongly
        // would spoil the values the reader does need.
        for (int i = 0; i < 3; ++i) entities += face("L", 3, kCorners, end, std::string(" 70") + end + "0" + end);
        ASSERT_EQ(importText(scene, document(entities, end), &objects), 0) << (end[0] == '\n' ? "LF" : "CR");
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(objects[0]->evaluateGeometry(1, nullptr)->polygonCount(), 3);
    }
}

TEST(DxfImport, DamagedFilesFail) {
    struct Case {
        const char* name;
        std::string text;
    };
    const std::string good = face("A", 1, kCorners);
    // A face with a single coordinate. The complete face that follows it in the first case does
    // not save the file: the import as a whole fails.
    const std::string shortFace = "  0\r\n3DFACE\r\n  8\r\nA\r\n 10\r\n1\r\n";
    const Case cases[] = {
        {"a face lacking coordinates before the next", document(shortFace + good)},
        {"no ENDSEC", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n" + good},
    };
    for (const Case& c : cases) {
        SceneX scene;
        EXPECT_EQ(importText(scene, c.text), -1) << c.name;
    }
    SceneX scene;
    DynArray<Object*> list;
    // A file that cannot be opened gives the same -1 as a damaged one.
    EXPECT_EQ(importDXF("/nonexistent/x.dxf", scene.root(), list), -1);
}

// Entities the reader does not use end the face before them: their coordinates never count against it. They are
// counted by type, a POLYLINE with its VERTEX and SEQEND records as one, and the user is told.
TEST(DxfImport, OtherEntitiesAreSkippedCountedAndReported) {
    // The LINE uses codes 10 to 31, which also occur in a 3DFACE. Credited to the face before it,
    // they would overwrite two of its corners.
    const std::string line =
        "  0\r\nLINE\r\n  8\r\nA\r\n 10\r\n0\r\n 20\r\n0\r\n 30\r\n0\r\n 11\r\n1\r\n 21\r\n1\r\n 31\r\n1\r\n";
    const std::string polyline = "  0\r\nPOLYLINE\r\n  8\r\nB\r\n 70\r\n64\r\n  0\r\nVERTEX\r\n 10\r\n1\r\n"
                                 "  0\r\nVERTEX\r\n 10\r\n2\r\n  0\r\nSEQEND\r\n";
    SceneX scene;
    std::vector<Object*> objects;
    ExchangeNotes notes;
    // The skipped entities stand between two good faces, so the reader must also find its way back
    // to the second face. The LINE occurs twice, hence the 2 in the note.
    ASSERT_EQ(importText(scene, document(face("A", 1, kCorners) + line + polyline + line + face("A", 1, kCorners)),
                         &objects, &notes),
              0);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->evaluateGeometry(1, nullptr)->polygonCount(), 2);
    ASSERT_EQ(notes.total(), 1);
    EXPECT_NE(notes.kept(0).find("2 LINE, 1 POLYLINE left out of"), std::string::npos) << notes.kept(0);

    // Nothing but skipped entities: the user learns why the import brought nothing in.
    SceneX empty;
    ExchangeNotes none;
    // Skipped entities are no error, so the result is still 0. The vector holds the object of the
    // first import and must come back empty; of the two notes, the second says that nothing came
    // in.
    ASSERT_EQ(importText(empty, document(polyline), &objects, &none), 0);
    EXPECT_TRUE(objects.empty());
    ASSERT_EQ(none.total(), 2);
    EXPECT_NE(none.kept(1).find("nothing was imported"), std::string::npos) << none.kept(1);
}

// A colour's text names its material, so every face can ask for a new one of some 52 KB: past the file's budget
// no more are made and the import is refused with its note.
TEST(DxfImport, ColoursPastTheFilesBudgetAreRefused) {
    std::string entities;
    for (int i = 0; i < 3000; ++i) {
        // The text decides, not the number: 1.1 and 1.10 ask for two materials. So 3000 faces ask
        // for 3000 materials, while their single layer asks for one object.
        const std::string colour = "1." + std::to_string(i);
        entities += "  0\n3DFACE\n  8\nA\n 62\n" + colour + "\n";
        // Codes ending in 1 belong to the second corner, which lands at (1, 1, 1); the other three
        // corners stay at the origin.
        for (int code : {10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33})
            entities += std::to_string(code) + "\n" + std::to_string(code % 10 == 1 ? 1 : 0) + "\n";
    }
    SceneX scene;
    const int before = scene.materialCount();
    std::vector<Object*> objects;
    ExchangeNotes notes;
    EXPECT_EQ(importText(scene, document(entities, "\n"), &objects, &notes), -1);
    EXPECT_TRUE(objects.empty());
    // The difference is taken because the scene may hold materials before the import. The bound
    // lets the reader make some before it stops, but far fewer than the 3000 asked for.
    EXPECT_LT(scene.materialCount() - before, 200);
    ASSERT_EQ(notes.total(), 1);
    EXPECT_NE(notes.kept(0).find("asks for 1 objects and 3000 materials"), std::string::npos) << notes.kept(0);
}

TEST(DxfImport, LongLayerNamesAreKeptWhole) {
    SceneX scene;
    std::vector<Object*> objects;
    const std::string name(120, 'L');
    ASSERT_EQ(importText(scene, document(face(name.c_str(), 7, kCorners)), &objects), 0);
    ASSERT_EQ(objects.size(), 1u);
    // Compared as a whole, so a name cut short fails even if its beginning is right.
    EXPECT_EQ(std::string(objects[0]->name()), name);
}

// Many distinct layers read through hashed tables; a table of fixed size would have run out at 20,000.
TEST(DxfFileParser, TwoHundredThousandLayers) {
    std::string entities;
    constexpr int kLayers = 200000;
    // A face with a six-digit layer number takes 83 bytes of text, so 120 per face spares the
    // string from growing while it is built.
    entities.reserve(kLayers * 120);
    for (int i = 0; i < kLayers; ++i) {
        entities += "0\n3DFACE\n8\nLayer" + std::to_string(i) + "\n";
        // With every coordinate 1 the four corners coincide. The parser must still count the face,
        // so leaving out faces without area is not its task.
        for (int code : {10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33}) entities += std::to_string(code) + "\n1\n";
    }
    const std::string text = "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
    DxfFileData data;
    // The parser asks this interface for its materials, which lets it run here without a scene;
    // the answer is simply the name it asked for.
    struct NoMaterials : DxfMaterialMaker {
        std::string makeMaterial(const std::string& name, const RGBAColor&) override { return name; }
    } materials;
    ASSERT_EQ(DxfFileParser(data, materials).parse(text.data(), text.size()), 0);
    EXPECT_EQ(data.layerNames.size(), static_cast<size_t>(kLayers));
    EXPECT_EQ(data.mesh.faces.size(), static_cast<size_t>(kLayers));
    // Layers keep the order in which the file first names them, so the last one made is at the
    // end.
    EXPECT_EQ(data.layerNames.back(), "Layer199999");
}

// The palette against ezdxf's colour table (tests/data/exchange/dxf_palette_ezdxf.txt). The table departs from
// the palette where the palette has its own colours (8, 9, 34, 250-255) and in 21 entries of the dark rows
// (ending in 7 or 9) that break ezdxf's own hue rule; everywhere else they agree within one byte step.
TEST(DxfColors, PaletteAgreesWithEzdxf) {
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/exchange/dxf_palette_ezdxf.txt");
    std::string line;
    // The first line holds no entry. Left in the stream, text there would make the first read of a
    // number fail and end the loop at once.
    std::getline(in, line);
    int compared = 0, departed = 0;
    int number, r, g, b;
    while (in >> number >> r >> g >> b) {
        RGBAColor color;
        ASSERT_EQ(dxfColorToRGBA(number, color), 0);
        EXPECT_EQ(color.a, 1.0f);
        // Nine numbers: 8, 9, 34 and 250 to 255. They are still checked for result and alpha
        // before the loop passes over them.
        const bool ownColour = number == 8 || number == 9 || number == 34 || number >= 250;
        // The worst of the three channels decides. The limit of 1.5 / 255 accepts a difference of
        // one byte step with its rounding and rejects two.
        const double worst =
            std::max({std::fabs(color.r - r / 255.0), std::fabs(color.g - g / 255.0), std::fabs(color.b - b / 255.0)});
        if (ownColour) continue;
        if (worst > 1.5 / 255.0) {
            ++departed;
            EXPECT_TRUE(number % 10 == 7 || number % 10 == 9) << number;
            continue;
        }
        ++compared;
        // The nearest number to ezdxf's colour is one of the same colour.
        RGBAColor nearest;
        // Colours are compared, not numbers, because several numbers can share a colour: 7 and 34
        // are both white.
        dxfColorToRGBA(nearestDXFColor(RGBAColor{r / 255.0f, g / 255.0f, b / 255.0f, 1}), nearest);
        EXPECT_NEAR(nearest.r, r / 255.0, 1.5 / 255.0) << number;
        EXPECT_NEAR(nearest.g, g / 255.0, 1.5 / 255.0) << number;
        EXPECT_NEAR(nearest.b, b / 255.0, 1.5 / 255.0) << number;
    }
    // The two counts also catch a table that is missing or cut short, for which the loop would
    // just end early. With 21 departures, 255 - 9 - 21 = 225 entries must have been compared.
    EXPECT_EQ(departed, 21);
    EXPECT_EQ(compared, 255 - 9 - departed);
}

TEST(DxfColors, NamedEntriesAndRange) {
    struct Entry {
        int number;
        float r, g, b;
    };
    // EXPECT_FLOAT_EQ allows four float steps, so 0.498 means this three-decimal value and not 127
    // / 255 = 0.49804. Number 256 is valid and gives white.
    const Entry entries[] = {{7, 1, 1, 1},
                             {8, 0, 0, 0},
                             {9, 0, 0, 1},
                             {11, 1, 0.498f, 0.498f},
                             {13, 0.651f, 0.325f, 0.325f},
                             {20, 1, 0.247f, 0},
                             {34, 1, 1, 1},
                             {250, 0.196f, 0.196f, 0.196f},
                             {256, 1, 1, 1}};
    for (const Entry& e : entries) {
        RGBAColor color;
        ASSERT_EQ(dxfColorToRGBA(e.number, color), 0);
        EXPECT_FLOAT_EQ(color.r, e.r) << e.number;
        EXPECT_FLOAT_EQ(color.g, e.g) << e.number;
        EXPECT_FLOAT_EQ(color.b, e.b) << e.number;
    }
    // 0 and 257 lie just outside the valid numbers. A refused number must leave the caller's
    // colour as it was, so the variable starts with a value that can be recognised afterwards.
    RGBAColor untouched{0.25f, 0.25f, 0.25f, 0.25f};
    EXPECT_EQ(dxfColorToRGBA(0, untouched), -1);
    EXPECT_EQ(dxfColorToRGBA(257, untouched), -1);
    EXPECT_EQ(untouched.r, 0.25f);
    // White stands at 7, 34 and 256, and 7 is the answer required. An alpha of 0 does not change
    // it.
    EXPECT_EQ(nearestDXFColor(RGBAColor{1, 1, 1, 0}), 7);
    EXPECT_EQ(nearestDXFColor(RGBAColor{1, 0, 0, 1}), 1);
}

} // namespace
