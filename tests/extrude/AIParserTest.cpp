// The Illustrator reader over a PostScript-based fixture with the cases that matter (groups, unpainted paths,
// hidden layers, crop marks, colours, escapes, short operator lines) and over the PDF-based fixtures of
// tools/make_illustrator_fixtures.py, whose art is a square with a round hole.
#include "extrude/AIParser.h"
#include "extrude/ProfileI.h"
#include "geometry/CompositeCurve2.h"
#include "geometry/InputProfile2.h"
#include "scene/SceneX.h"

#include "../scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Runs AIParser over stored fixtures and over small files written on the spot, then checks the
// entries, colours, names and messages it leaves. The parsing tests share one order: make a scene,
// tie a parser to it, set the source file, parse, and only then look at the entries, whose
// profiles hold the outlines. Failed reads must leave no entries but a status and a message.
// signedArea reduces an outline to one number whose sign tells the drawing direction, so holes can
// be told from outer shapes.
std::string fixture(const char* name) {
    return std::string(KINEMORA_TEST_DATA) + "/text/illustrator/" + name;
}

// What one entry must look like. There is no stroke colour here, since a single row has a stroke
// and the test checks that one separately.
struct Expected {
    const char* name;
    int shapes;
    int paintMode;
    bool noFill;
    RGBAColor fill;
    bool noStroke;
};

// EXPECT_FLOAT_EQ allows a few units in the last place, so a colour that was calculated may differ
// from the literal by rounding.
void expectColor(const RGBAColor& c, const RGBAColor& e, const char* what) {
    EXPECT_FLOAT_EQ(c.r, e.r) << what;
    EXPECT_FLOAT_EQ(c.g, e.g) << what;
    EXPECT_FLOAT_EQ(c.b, e.b) << what;
    EXPECT_FLOAT_EQ(c.a, e.a) << what;
}

// The signed area enclosed by the outline's shapes, each Bezier piece sampled finely.
double signedArea(const CompositeCurve2& shape) {
    std::vector<Point2D> points;
    for (const Curve2& curve : shape.curves) {
        const int n = curve.points.count();
        // Only cubic pieces with their four points are sampled; the points of any other curve are
        // joined by straight lines.
        if (curve.type == Curve2::Bezier && n == 4) {
            const CurvePoint* p = &curve.points[0];
            // Both ends are sampled, so neighbouring curves repeat their common point. That does
            // no harm, because two equal points add nothing to the area sum.
            for (int i = 0; i <= 256; ++i) {
                const double t = i / 256.0, u = 1 - t;
                points.push_back(
                    {u * u * u * p[0].x + 3 * u * u * t * p[1].x + 3 * u * t * t * p[2].x + t * t * t * p[3].x,
                     u * u * u * p[0].y + 3 * u * u * t * p[1].y + 3 * u * t * t * p[2].y + t * t * t * p[3].y});
            }
        } else {
            for (int i = 0; i < n; ++i) points.push_back({curve.points[i].x, curve.points[i].y});
        }
    }
    double area = 0;
    // The shoelace sum, with the modulo joining the last point to the first. The square (0,0),
    // (10,0), (10,10), (0,10) sums to 200 and gives 100; drawn the other way round it gives -100.
    // Without points the result is 0.
    for (size_t i = 0; i < points.size(); ++i) {
        const Point2D& a = points[i];
        const Point2D& b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

} // namespace

TEST(AIParser, PostScriptArtGivesOneEntryPerTopLevelPathAndGroup) {
    SceneX scene("ai");
    AIParser parser(&scene);
    parser.setSourceFile(fixture("edge_cases.ai").c_str());
    ASSERT_TRUE(parser.parse()) << parser.message();
    EXPECT_EQ(parser.status(), AIParser::kRead);
    const RGBAColor black{0, 0, 0, 1}, gray{0.5f, 0.5f, 0.5f, 1}, red{1, 0, 0, 1}, mixed{0.25f, 0.5f, 0.75f, 1};
    // The rows follow the order of the art in the file. Objects and groups are numbered
    // separately, so the group standing third is Group 1 and the entry after it is Object 3.
    const Expected expected[] = {
        {"Illustrator Object 1", 1, 1, false, black, true}, {"Illustrator Object 2", 1, 2, false, gray, true},
        {"Illustrator Group 1", 3, 1, false, black, true},  {"Illustrator Object 3", 1, 1, false, red, false},
        {"Illustrator Object 4", 1, 1, false, mixed, true},
    };
    const auto& entries = parser.entries();
    // Must hold before the loop, which reads the expected table by the entry's index.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_STREQ(entries[i].name, e.name);
        EXPECT_EQ(entries[i].profile->outline().shapes.count(), e.shapes) << e.name;
        EXPECT_EQ(entries[i].paintMode, e.paintMode) << e.name;
        EXPECT_EQ(entries[i].noFill, e.noFill) << e.name;
        expectColor(entries[i].fill, e.fill, e.name);
        EXPECT_EQ(entries[i].noStroke, e.noStroke) << e.name;
        EXPECT_STREQ(entries[i].profile->filePath().text(), fixture("edge_cases.ai").c_str());
    }
    // Entry 3 is the only row with noStroke false, so its stroke is the only one compared.
    expectColor(entries[3].stroke, {0, 0, 1, 1}, "stroke of object 3");

    // The repeated black is named once, in order of first use.
    const auto& colors = parser.colorTable();
    // Five names: the fills black, gray, red and mixed, and the blue stroke of object 3. Stroke
    // colours thus share the table with fills.
    ASSERT_EQ(colors.size(), 5u);
    EXPECT_STREQ(colors[0].name, "AIColor 1");
    expectColor(colors[0].color, black, "AIColor 1");
    EXPECT_STREQ(colors[4].name, "AIColor 5");
    expectColor(colors[4].color, mixed, "AIColor 5");

    // "0.5 k" and a six-token "Xa" lack operands: skipped and reported.
    EXPECT_NE(parser.message().find("2 operators without all their operands"), std::string::npos) << parser.message();

    // The square keeps its points; the crop marks, the hidden layer and the "%" path added none.
    const CompositeCurve2& square = entries[0].profile->outline().shapes[0];
    // The closing side belongs to the same curve: four corners and the return to the start make
    // five points.
    ASSERT_EQ(square.curves.count(), 1);
    EXPECT_EQ(square.curves[0].points.count(), 5);
    EXPECT_TRUE(square.isClosed());
    // The area of a 100 by 100 square; the positive sign shows that it keeps its counter-clockwise
    // direction.
    EXPECT_DOUBLE_EQ(signedArea(square), 10000.0);
}

TEST(AIParser, CurvesFollowThePostScriptOperators) {
    SceneX scene("ai");
    AIParser parser(&scene);
    parser.setSourceFile(fixture("edge_cases.ai").c_str());
    ASSERT_TRUE(parser.parse());
    // Entry 3 is Object 3, whose four curves are a first piece, the "v" and "y" pieces and the
    // closing line.
    const CompositeCurve2& path = parser.entries()[3].profile->outline().shapes[0];
    ASSERT_EQ(path.curves.count(), 4);
    // "v": the first control point is the current point; "y": the second is the end point.
    const Curve2& v = path.curves[1];
    const Curve2& y = path.curves[2];
    ASSERT_EQ(v.points.count(), 4);
    ASSERT_EQ(y.points.count(), 4);
    // Points 1 of "v" must equal the point where the piece before ended, here (100, 600), since
    // the operator itself gives just the second control point and the end.
    EXPECT_EQ(v.points[1].x, 100);
    EXPECT_EQ(v.points[1].y, 600);
    EXPECT_EQ(v.points[3].y, 700);
    EXPECT_EQ(y.points[1].x, 50);
    EXPECT_EQ(y.points[2].x, 0);
    EXPECT_EQ(y.points[2].y, 700);
    // "f" closed the path with a line back to its start.
    const Curve2& closing = path.curves[3];
    // The path starts at y = 600, so the last point of the closing line must be back there.
    EXPECT_EQ(closing.points[closing.points.count() - 1].y, 600);
    EXPECT_TRUE(path.isClosed());
}

TEST(AIParser, ByLayerGivesOneEntryPerVisibleLayer) {
    SceneX scene("ai");
    AIParser parser(&scene);
    parser.setSourceFile(fixture("edge_cases.ai").c_str());
    ASSERT_TRUE(parser.parse({.byLayer = true})) << parser.message();
    const auto& entries = parser.entries();
    // The fixture has a third layer, which is hidden and must give no entry, not even an empty
    // one.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_STREQ(entries[0].name, "Front");
    EXPECT_EQ(entries[0].profile->outline().shapes.count(), 5);
    EXPECT_EQ(entries[0].paintMode, 2);
    // Octal escapes give their bytes (the NUL one none) and double quotes become single ones.
    EXPECT_STREQ(entries[1].name, "Back) 'q' x");
    EXPECT_STREQ(entries[1].profile->layerName(), "Back) 'q' x");

    AIParser one(&scene);
    one.setSourceFile(fixture("edge_cases.ai").c_str());
    // The layer is chosen by its name after unescaping, in the same form in which entries report
    // it, not by the text in the file.
    ASSERT_TRUE(one.parse({.byLayer = true, .layerName = "Back) 'q' x"}));
    ASSERT_EQ(one.entries().size(), 1u);
    EXPECT_EQ(one.entries()[0].profile->outline().shapes.count(), 2);

    AIParser none(&scene);
    none.setSourceFile(fixture("edge_cases.ai").c_str());
    // Asking for a hidden layer is not an error: the parse succeeds and the list is empty, so a
    // caller has to check the entries as well as the result.
    ASSERT_TRUE(none.parse({.byLayer = true, .layerName = "Hidden"}));
    EXPECT_TRUE(none.entries().empty());
}

TEST(AIParser, SingleProfileTakesEveryVisiblePath) {
    SceneX scene("ai");
    AIParser parser(&scene);
    parser.setSourceFile(fixture("edge_cases.ai").c_str());
    ASSERT_TRUE(parser.parse({.singleProfile = true}));
    ASSERT_EQ(parser.entries().size(), 1u);
    // The same seven shapes as in the other modes: 1 + 1 + 3 + 1 + 1 over the top-level entries,
    // or 5 + 2 over the two layers.
    EXPECT_EQ(parser.entries()[0].profile->outline().shapes.count(), 7);
}

TEST(AIParser, NamesContinueAfterThoseInTheScene) {
    SceneX scene("ai");
    // The profile has to stay alive during the parse, so that its name is in the scene when new
    // names are chosen. With 7 in use the first entry becomes 8 instead of 1.
    ProfileI existing(&scene, "Illustrator Object 7");
    AIParser parser(&scene);
    parser.setSourceFile(fixture("edge_cases.ai").c_str());
    ASSERT_TRUE(parser.parse());
    EXPECT_STREQ(parser.entries()[0].name, "Illustrator Object 8");
}

TEST(AIParser, SquareWithRoundHoleFromEveryPdfFixture) {
    for (const char* name : {"two_streams.ai", "stored.ai", "early_xref.ai", "xref_stream.ai", "hybrid.ai"}) {
        // A new scene for each file, or the numbering would go on from the file before and the
        // name check below would fail.
        SceneX scene("ai");
        AIParser parser(&scene);
        parser.setSourceFile(fixture(name).c_str());
        ASSERT_TRUE(parser.parse()) << name << ": " << parser.message();
        ASSERT_EQ(parser.entries().size(), 1u) << name;
        const AIProfileEntry& entry = parser.entries()[0];
        EXPECT_STREQ(entry.name, "Illustrator Object 1");
        EXPECT_EQ(entry.paintMode, 1);
        expectColor(entry.fill, {0.8f, 0.6f, 0.4f, 1}, name);
        const InputProfile2& outline = entry.profile->outline();
        // Outer square and hole must arrive as two shapes of one entry, because the fill leaves
        // the hole open only if both are in the same outline.
        ASSERT_EQ(outline.shapes.count(), 2) << name;
        const double outer = signedArea(outline.shapes[0]);
        const double hole = signedArea(outline.shapes[1]);
        // Counter-clockwise outside, clockwise hole, as drawn; the four-arc circle is within 0.03% of a circle.
        EXPECT_DOUBLE_EQ(outer, 40000.0) << name;
        // The hole has radius 50 and so an area of about 7854, negative because it runs clockwise.
        // The tolerance comes to about 2.4 and has to cover the Bezier arcs as well as the
        // sampling in signedArea.
        EXPECT_NEAR(hole, -M_PI * 2500.0, M_PI * 2500.0 * 3e-4) << name;
        EXPECT_TRUE(outline.shapes[0].isClosed());
        EXPECT_TRUE(outline.shapes[1].isClosed());
    }
}

TEST(AIParser, DamageAfterCompleteArtStillFailsTheRead) {
    // The art and its page trailer are whole; zeros follow beyond the reader's window and the stream's end is
    // damaged. The damage is reported whatever came before it.
    SceneX scene("ai");
    AIParser parser(&scene);
    parser.setSourceFile(fixture("damaged_after_art.ai").c_str());
    EXPECT_FALSE(parser.parse());
    EXPECT_EQ(parser.status(), AIParser::kCannotRead);
    EXPECT_NE(parser.message().find("damaged"), std::string::npos) << parser.message();
    // The art before the damage was complete, yet none of it may be handed out: a failed read
    // leaves no partial result.
    EXPECT_TRUE(parser.entries().empty());
}

TEST(AIParser, UnreadableFilesAddNothing) {
    // Opened in binary mode so that the bytes, among them the "\r\n" searched for below, arrive
    // unchanged.
    std::ifstream in(fixture("two_streams.ai"), std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string damaged = buffer.str();
    // The marker is 8 characters long; the damage starts 30 bytes after it.
    const size_t data = damaged.rfind("stream\r\n") + 8 + 30;
    // Inverting all bits changes a byte whatever its value, which writing a fixed value could not
    // promise.
    for (size_t i = data; i < data + 8; ++i) damaged[i] = char(~damaged[i]);
    TempFile damagedFile;
    damagedFile.write(damaged);
    TempFile noSetup;
    // Valid drawing operators, but without the line that ends the setup section, so the art has no
    // recognised beginning.
    noSetup.write("%!PS-Adobe-3.0\n0 0 m\n10 0 L\n10 10 L\nf\n");
    TempFile neither;
    neither.write("GIF89a");
    struct Case {
        const char* what;
        std::string path;
        int status;
    };
    // The cases keep just the paths, so the temporary files are declared outside the table and
    // live until the loop is done. A file that is missing has a status of its own, apart from one
    // that opens but cannot be understood.
    const Case cases[] = {{"damaged stream", damagedFile.path(), AIParser::kCannotRead},
                          {"no %%EndSetup", noSetup.path(), AIParser::kCannotRead},
                          {"neither kind", neither.path(), AIParser::kCannotRead},
                          {"missing", "/nonexistent/art.ai", AIParser::kCannotOpen}};
    for (const Case& c : cases) {
        SceneX scene("ai");
        AIParser parser(&scene);
        parser.setSourceFile(c.path.c_str());
        EXPECT_FALSE(parser.parse()) << c.what;
        EXPECT_EQ(parser.status(), c.status) << c.what;
        EXPECT_FALSE(parser.message().empty()) << c.what;
        EXPECT_TRUE(parser.entries().empty()) << c.what;
        // The scene is checked besides the entries, so that a profile made before the failure does
        // not stay behind in it.
        EXPECT_EQ(scene.findMember("Illustrator Input 1"), nullptr) << c.what;
    }
}

TEST(AIParser, LargeArtIsReadWhole) {
    // "*u" and "*U" enclose everything in one compound path, so thousands of painted paths must
    // end up in a single entry.
    std::string text = "%!PS-Adobe-3.0\n%%EndSetup\n0 0 0 1 k\n*u\n0 0 m\n";
    for (int i = 1; i <= 100000; ++i) text += std::to_string(i) + " " + std::to_string(i % 7) + " L\n";
    text += "f\n";
    // Adds 20,000 small triangles, each painted by its own "f"; with the long path before them
    // that makes the 20,001 shapes expected below.
    for (int i = 0; i < 20000; ++i)
        text += std::to_string(i) + " -10 m\n" + std::to_string(i) + " -20 L\n" + std::to_string(i + 1) + " -20 L\nf\n";
    text += "*U\n%%PageTrailer\n";
    TempFile file;
    file.write(text);
    SceneX scene("ai");
    AIParser parser(&scene);
    parser.setSourceFile(file.path());
    ASSERT_TRUE(parser.parse()) << parser.message();
    ASSERT_EQ(parser.entries().size(), 1u);
    const InputProfile2& outline = parser.entries()[0].profile->outline();
    ASSERT_EQ(outline.shapes.count(), 20001);
    // The long path: its 100,001 points and the line that closes it.
    int points = 0;
    for (const Curve2& curve : outline.shapes[0].curves) points += curve.points.count();
    EXPECT_EQ(points, 100002);
    // The colour is set once and used by every path, so it is named once and not once per shape.
    EXPECT_EQ(parser.colorTable().size(), 1u);
}

TEST(AIParser, AGroupThatEndsInsideAPathTakesThePathWithIt) {
    TempFile file;
    // "U" comes between the second and third point. The two points before it go with the group,
    // and "10 10 L" then begins what is left.
    file.write("%!PS-Adobe-3.0\n%%EndSetup\nu\n0 0 m\n10 0 L\nU\n10 10 L\n0 10 L\nf\n%%PageTrailer\n");
    SceneX scene("ai");
    AIParser parser(&scene);
    parser.setSourceFile(file.path());
    ASSERT_TRUE(parser.parse());
    ASSERT_EQ(parser.entries().size(), 1u);
    const InputProfile2& outline = parser.entries()[0].profile->outline();
    ASSERT_EQ(outline.shapes.count(), 1);
    // The dropped points both had y = 0, so a first point with y = 10 shows that the shape starts
    // after the "U".
    EXPECT_EQ(outline.shapes[0].curves[0].points[0].y, 10);
}

TEST(AIParser, ALayerEndClosesOpenCompoundPathsInEveryMode) {
    TempFile file;
    // The "*u" has no matching "*U" before the layer ends, so its path would be lost if the
    // layer's end did not finish it.
    file.write("%!PS-Adobe-3.0\n%%EndSetup\n%AI5_BeginLayer\n*u\n0 0 m\n10 0 L\n10 10 L\nf\n%AI5_EndLayer--\n"
               "%%PageTrailer\n");
    for (bool ignoreGroups : {false, true}) {
        SceneX scene("ai");
        AIParser parser(&scene);
        parser.setSourceFile(file.path());
        ASSERT_TRUE(parser.parse({.ignoreGroups = ignoreGroups}));
        ASSERT_EQ(parser.entries().size(), 1u);
        // The name stays that of a group even with ignoreGroups set: the option does not dissolve
        // compound paths.
        EXPECT_STREQ(parser.entries()[0].name, "Illustrator Group 1");
    }
}

TEST(AIParser, EscapesNeverPutNulBytesIntoNames) {
    // The backslashes are doubled for C++, so the first text is \101\102, octal for 65 and 66.
    // \400 is 256, whose low byte is 0, so it adds nothing and "x" remains. \12 is short of three
    // digits and just loses its backslash, while a backslash at the very end is kept.
    const struct {
        const char* text;
        const char* name;
    } cases[] = {{"\\101\\102", "AB"}, {"a\\000b", "ab"},  {"\\400x", "x"}, {"a\\\\b", "a\\b"},
                 {"\"q\\\"", "'q'"},   {"\\(x\\)", "(x)"}, {"\\12", "12"},  {"end\\", "end\\"}};
    for (const auto& c : cases) {
        char out[AIProfileEntry::kNameSize];
        AIParser::unescapeString(c.text, out, sizeof out);
        EXPECT_STREQ(out, c.name) << c.text;
    }
    // Four bytes hold three characters and the terminating NUL, so a longer name is cut to "abc"
    // and still ends properly.
    char small[4];
    AIParser::unescapeString("abcdef", small, sizeof small);
    EXPECT_STREQ(small, "abc");
}

TEST(AIParser, ShortLayerNameLinesGiveShortNames) {
    TempFile file;
    // The three name lines have no operand at all, a proper "(Q)" and an opening bracket that is
    // not closed. The first and last are too short to strip two brackets from, which must give an
    // empty name.
    file.write("%!PS-Adobe-3.0\n%%EndSetup\n%AI5_BeginLayer\nLn\n0 0 m\n1 0 L\n1 1 L\nf\n%AI5_EndLayer--\n"
               "%AI5_BeginLayer\n(Q) Ln\n0 0 m\n1 0 L\n1 1 L\nf\n%AI5_EndLayer--\n"
               "%AI5_BeginLayer\n( Ln\n0 0 m\n1 0 L\n1 1 L\nf\n%AI5_EndLayer--\n%%PageTrailer\n");
    SceneX scene("ai");
    AIParser parser(&scene);
    parser.setSourceFile(file.path());
    ASSERT_TRUE(parser.parse({.byLayer = true}));
    // Layers with empty names still count: each keeps its own entry, and the two are not merged.
    ASSERT_EQ(parser.entries().size(), 3u);
    EXPECT_STREQ(parser.entries()[0].name, "");
    EXPECT_STREQ(parser.entries()[1].name, "Q");
    EXPECT_STREQ(parser.entries()[2].name, "");
}
