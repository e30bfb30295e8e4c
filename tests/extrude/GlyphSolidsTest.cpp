// Every printable Windows-1252 glyph of a sans and a serif font of each reader kind (TrueType, CFF, Type 1),
// extruded with flat, round, angled and stepped bevels, is a closed, consistently oriented 2-manifold without
// degenerate or crossing triangles, and flat-sided glyphs hold their cap area times the depth.
#include "ProfileTestSupport.h"
#include "SolidCheck.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "geometry/InputProfile2.h"
#include "scene/SceneX.h"
#include "text/Font.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "platform/sys/Sanitizers.h"

namespace {

// Glyphs at 100 units to the em, 10 deep; a bevel of 20 percent of the depth reaches 2 units out, as far as a
// serif font's hairlines are wide.
constexpr double kEm = 100.0, kDepth = 10.0, kBevel = 20.0;

#if defined(KINEMORA_ADDRESS_SANITIZER)
// Under the sanitizers every thirteenth glyph, so the run stays short.
constexpr int kGlyphStride = 13;
#else
constexpr int kGlyphStride = 1;
#endif

struct Bevel {
    const char* name;
    std::vector<Point2D> section; // percent of the depth: x out from the face, y from the front to the back
};

// Round ends off its axis (the back is the grown outline); angled and stepped come back to it.
std::vector<Bevel> bevels() {
    const double w = kBevel;
    std::vector<Point2D> round;
    for (int i = 0; i <= 6; ++i) {
        const double a = M_PI / 2 * i / 6;
        round.push_back({w * std::sin(a), w - w * std::cos(a)});
    }
    round.push_back({w, 100});
    return {{"flat", {{0, 0}, {0, 100}}},
            {"round", round},
            {"angled", {{0, 0}, {w, w}, {w, 100 - w}, {0, 100}}},
            {"stepped",
             {{0, 0}, {0, 5}, {w / 2, 5}, {w / 2, 10}, {w, 10}, {w, 90}, {w / 2, 90}, {w / 2, 95}, {0, 95}, {0, 100}}}};
}

struct FontCase {
    const char* name;
    int kind;
    const char* path;
};

const FontCase kFonts[] = {
    {"DejaVu Sans", orvalis::TrueType, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"DejaVu Serif", orvalis::TrueType, "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"},
    {"Nimbus Sans CFF", orvalis::OpenType, "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"},
    {"Nimbus Roman CFF", orvalis::OpenType, "/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf"},
    {"Nimbus Sans Type 1", orvalis::Type1, "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1"},
    {"Nimbus Roman Type 1", orvalis::Type1, "/usr/share/fonts/type1/urw-base35/NimbusRoman-Regular.t1"},
};

// The printable codes of Windows-1252: ASCII without space and control codes, and the upper half without its
// five unassigned codes and the no-break space.
std::vector<int> printableCodes() {
    std::vector<int> codes;
    for (int c = 0x21; c <= 0xFF; ++c) {
        if (c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D || c == 0xA0) continue;
        codes.push_back(c);
    }
    return codes;
}

// One extruded glyph object whose face outline and bevel are swapped between builds.
struct GlyphExtrusion {
    std::unique_ptr<SceneX> scene = std::make_unique<SceneX>("glyphs");
    ObjectXStyle* style = new ObjectXStyle(scene.get(), "Style", 15);
    ProfileI* face = new ProfileI(scene.get(), "Face");
    ProfileI* bevel = new ProfileI(scene.get(), "Bevel");
    ObjectX* object = new ObjectX(scene.get(), "glyph");

    GlyphExtrusion() {
        style->setPerimProfileByName("Bevel");
        style->setHoleProfileByName("Bevel");
        style->setDepth(kDepth);
        object->setFaceByName("Face");
        object->setStyleByName("Style");
    }
    void setBevel(const std::vector<Point2D>& section) {
        InputProfile2 cross;
        cross.shapes.append(profiletest::openPolyline(section));
        bevel->profilePort().setProfile(cross);
        bevel->refreshInputProfile();
    }
    PackedObjDB* build(const InputProfile2& glyph) { return profiletest::extrudeGlyph(face, object, glyph, kEm); }
};

// Glyphs that admesh, a mesh repair tool, looks at too: the registered and copyright signs (an island with a hole
// inside a hole), a serif figure, a fraction and the commercial at.
const std::string kSecondOpinion = "\xAE\xA9"
                                   "4\xBD@";

// Whether admesh (where installed) finds no loose, reversed or backwards facet and the same volume.
bool admeshAgrees(const PackedObjDB& mesh, double volume) {
    std::map<std::string, double> found = solidcheck::admeshFindings(mesh);
    if (found.empty()) return true;
    return found["disconnected"] == 0 && found["reversed"] == 0 && found["backwards"] == 0 &&
           std::fabs(found["volume"] - volume) <= 1e-4 * std::fabs(volume);
}

// The first fault of a glyph's mesh, or null when it is a closed solid.
const char* solidFault(const PackedObjDB* mesh, bool flat, int code) {
    if (!mesh || mesh->polygons.count() == 0) return "empty";
    const solidcheck::Report r = solidcheck::check(*mesh);
    if (r.openEdges || r.crowdedEdges) return "open";
    if (r.degenerate) return "degenerate";
    if (r.intersections) return "crossing";
    if (r.turnedFaces) return "turned";
    if (!(r.volume > 0)) return "inside-out";
    if (flat && std::fabs(r.volume - solidcheck::frontArea(*mesh) * kDepth) > 1e-4 * r.volume) return "volume";
    if (kSecondOpinion.find(char(code)) != std::string::npos && !admeshAgrees(*mesh, r.volume)) return "admesh";
    return nullptr;
}

// The faults of one font and bevel over all glyphs: the count of faulty glyphs and the first few named.
struct Tally {
    int glyphs = 0, faulty = 0;
    std::string names;

    void add(int code, const char* fault) {
        if (++faulty <= 6) names += " " + std::to_string(code) + ":" + fault;
    }
};

// One test per font, so the fonts' glyphs are extruded side by side.
class GlyphSolidsOfFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(GlyphSolidsOfFont, EveryPrintableGlyphIsAClosedSolidOnEveryBevel) {
    const FontCase& font = GetParam();
    const std::vector<int> codes = printableCodes();
    GlyphExtrusion e;
    orvalis::Font reader(false, font.kind, font.name, font.path, nullptr);
    ASSERT_EQ(reader.status, 0) << font.name;
    for (const Bevel& bevel : bevels()) {
        e.setBevel(bevel.section);
        const bool flat = bevel.section.size() == 2;
        Tally tally;
        for (size_t i = 0; i < codes.size(); i += kGlyphStride) {
            const InputProfile2& glyph = reader.outlineFor(static_cast<uint16_t>(codes[i]));
            if (glyph.shapes.count() == 0) continue;
            ++tally.glyphs;
            if (const char* fault = solidFault(e.build(glyph), flat, codes[i])) tally.add(codes[i], fault);
        }
        EXPECT_GT(tally.glyphs, 150 / kGlyphStride) << font.name << ", " << bevel.name;
        EXPECT_EQ(tally.faulty, 0) << font.name << ", " << bevel.name << ":" << tally.names;
    }
}

// Each reader kind: TrueType, OpenType with CFF outlines and Type 1.
INSTANTIATE_TEST_SUITE_P(ReaderKinds, GlyphSolidsOfFont, ::testing::ValuesIn(kFonts),
                         [](const ::testing::TestParamInfo<FontCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// Glyphs whose caps came apart wrongly: a piece closed along its own middle vertices (the mono p, the serif
// number sign), a stem touching the next contour along a line (the gothic E), and the eth's thin notch, whose
// edge came into a piece from its first corner.
TEST(GlyphSolids, GlyphsWithTouchingLoopsAndThinNotchesAreClosedSolids) {
    struct Case {
        int kind;
        const char* path;
        int code;
    };
    const Case cases[] = {
        {orvalis::TrueType, "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 'p'},
        {orvalis::OpenType, "/usr/share/fonts/opentype/urw-base35/C059-Roman.otf", '#'},
        {orvalis::OpenType, "/usr/share/fonts/opentype/urw-base35/URWGothic-Book.otf", 'E'},
        {orvalis::OpenType, "/usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf", 0xF0},
        {orvalis::OpenType, "/usr/share/fonts/opentype/urw-base35/NimbusMonoPS-Regular.otf", 0xF0},
    };
    GlyphExtrusion e;
    for (const Bevel& bevel : bevels()) {
        e.setBevel(bevel.section);
        for (const Case& c : cases) {
            orvalis::Font reader(false, c.kind, "font", c.path, nullptr);
            ASSERT_EQ(reader.status, 0) << c.path;
            const PackedObjDB* mesh = e.build(reader.outlineFor(uint16_t(c.code)));
            const char* fault = solidFault(mesh, bevel.section.size() == 2, c.code);
            EXPECT_TRUE(fault == nullptr) << c.path << " " << c.code << ", " << bevel.name << ": " << fault;
        }
    }
}

} // namespace
