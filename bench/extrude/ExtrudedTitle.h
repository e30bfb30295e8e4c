#pragma once

// The title of the extruded-text benchmarks and their two peers: a 40-character string as glyph objects sharing
// one style with a round bevel, set in DejaVu Sans Bold (TrueType) or, for the solid-bevel benchmark, also in a CFF
// and a Type 1 font (URW's Nimbus Sans and Nimbus Roman), and the runners of Blender (`blender -b`) and three.js
// (node) on the same font and string (bench/extrude/peers). A peer that is not installed answers ms < 0 with the
// reason.
#include "tests/geometry/GlyphOutlines.h"
#include "tests/render/TypedTitle.h"

#include "document/MemberKinds.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "extrude/ProfileT.h"
#include "geometry/PackedObjDB.h"
#include "scene/PortVariant.h"
#include "scene/SceneX.h"
#include "text/Font.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace titlebench {

struct TitleFont {
    const char* name;
    int kind;
    const char* path;
};
inline const TitleFont kTitleFonts[] = {
    {"DejaVu Sans Bold", orvalis::TrueType, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"Nimbus Sans", orvalis::OpenType, "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"},
    {"Nimbus Roman", orvalis::Type1, "/usr/share/fonts/type1/urw-base35/NimbusRoman-Regular.t1"},
};
constexpr int kTitleFontCount = sizeof kTitleFonts / sizeof kTitleFonts[0];
inline const std::string kText = "Kinemora titles: Bold 3D logos, 2026 ok!"; // 40 characters
// Units: 100 to the em. The style's depth is 8 with a round bevel of 2, as the peers are asked for. The text box
// is wide enough to hold the string on one line.
constexpr double kEm = 100.0, kDepth = 8.0, kBevel = 2.0;
constexpr int kTextBoxWidth = 5000;
// The peers' curve and bevel resolutions that come nearest the preview (smoothness 20) and render (50)
// tolerances of the title at this size.
constexpr int kPeerCurve[2] = {4, 8}, kPeerBevel[2] = {3, 6};

inline int glyphCount() {
    int n = 0;
    for (char c : kText) n += c != ' ';
    return n;
}

// The title: one glyph object per visible character, all sharing one style with a round bevel. In the fonts a
// user can set 3D text in (the installed TrueType and OpenType faces) the string is typed into a text block,
// which makes and places the glyph objects; the font menus list no Type 1 face, so in Nimbus Roman the glyph
// objects are made from the font's outlines directly, each at the origin.
struct Title {
    std::unique_ptr<SceneX> scene;
    ObjectXStyle* style = nullptr;
    std::vector<ProfileT*> faces;
    std::vector<ObjectX*> objects;

    explicit Title(int which) {
        registerMemberKinds();
        scene = std::make_unique<SceneX>("bench");
        const TitleFont& chosen = kTitleFonts[which];
        auto* bevel = new ProfileI(scene.get(), "Round Bevel");
        bevel->setShape(1, static_cast<int>(kBevel), static_cast<int>(kBevel));
        // The scene's default look of extruded objects, which the typed characters' styles copy.
        style = new ObjectXStyle(scene.get(), "defaultObjXStyle", 15);
        style->setDepth(kDepth);
        style->setPerimProfileByName("Round Bevel");
        if (chosen.kind == orvalis::Type1)
            makeFromOutlines(chosen);
        else
            type(chosen);
    }

private:
    void type(const TitleFont& chosen) {
        const typedtitle::TypedTitle typed =
            typedtitle::typeTitle(*scene, {"Title", kText, chosen.name, kEm, kTextBoxWidth});
        for (ObjectX* object : typed.characters) {
            // The one style shared by every glyph, as applying it shared to the selected characters leaves it.
            object->setStyleByName(style->name());
            faces.push_back(static_cast<ProfileT*>(object->faceProfile()));
            objects.push_back(object);
        }
    }

    void makeFromOutlines(const TitleFont& chosen) {
        orvalis::Font font(false, chosen.kind, chosen.name, chosen.path, nullptr);
        int index = 0;
        for (char c : kText) {
            if (c == ' ') continue;
            InputProfile2 outline(font.outlineFor(static_cast<uint16_t>(static_cast<unsigned char>(c))));
            outline.scale(kEm);
            std::string name = "glyph " + std::to_string(index);
            auto* face = new ProfileT(scene.get(), name.c_str(), nullptr, index);
            face->setOutline(outline);
            auto* object = new ObjectX(scene.get(), ("title " + std::to_string(index++)).c_str());
            object->setFaceByName(face->name());
            object->setStyleByName(style->name());
            faces.push_back(face);
            objects.push_back(object);
        }
    }
};

inline Title& title(int font = 0) {
    static std::unique_ptr<Title> made[kTitleFontCount];
    if (!made[font]) made[font] = std::make_unique<Title>(font);
    return *made[font];
}

struct Counts {
    int64_t vertices = 0, welded = 0;
};

inline Counts countVertices(Title& t, int variant) {
    Counts counts;
    for (ObjectX* object : t.objects) {
        PackedObjDB* mesh = object->evaluateGeometry(variant, nullptr);
        if (!mesh) continue;
        counts.vertices += mesh->vertexCount();
        std::set<std::tuple<float, float, float>> positions;
        for (int i = 0; i < mesh->vertexCount(); ++i) {
            const PackedVertex& v = mesh->vertex(i);
            positions.insert({v.x, v.y, v.z});
        }
        counts.welded += static_cast<int64_t>(positions.size());
    }
    return counts;
}

// A peer's answer: the median milliseconds per glyph and its vertex counts; ms < 0 when the peer is absent.
struct PeerResult {
    double ms = -1;
    int64_t vertices = 0, welded = 0;
    std::string why;
};

// Runs a program with the arguments (no shell) and hands back what it printed on its standard output.
inline bool runProgram(const std::vector<std::string>& args, std::string* output) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        if (FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) output->append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline PeerResult parsePeer(bool ran, const std::string& output, const char* absent) {
    PeerResult result;
    const size_t at = output.find("RESULT ");
    if (!ran || at == std::string::npos) {
        result.why = absent;
        return result;
    }
    std::istringstream line(output.substr(at + 7));
    line >> result.ms >> result.vertices >> result.welded;
    return result;
}

inline std::vector<std::string> peerArguments(int quality, int font) {
    return {kTitleFonts[font].path,
            kText,
            std::to_string(kEm),
            std::to_string(kDepth),
            std::to_string(kBevel),
            std::to_string(kPeerCurve[quality]),
            std::to_string(kPeerBevel[quality]),
            "9"};
}

inline const PeerResult& blenderPeer(int quality, int font = 0) {
    static std::map<std::pair<int, int>, PeerResult> results;
    auto found = results.find({quality, font});
    if (found != results.end()) return found->second;
    std::vector<std::string> args = {"blender",
                                     "-b",
                                     "--factory-startup",
                                     "--python",
                                     std::string(KINEMORA_SOURCE_DIR) + "/bench/extrude/peers/blender-text.py",
                                     "--"};
    for (const std::string& a : peerArguments(quality, font)) args.push_back(a);
    std::string output;
    const bool ran = runProgram(args, &output);
    return results[{quality, font}] = parsePeer(ran, output, "blender is not installed");
}

inline const PeerResult& threePeer(int quality, int font = 0) {
    static std::map<std::pair<int, int>, PeerResult> results;
    auto found = results.find({quality, font});
    if (found != results.end()) return found->second;
    std::vector<std::string> args = {"node", std::string(KINEMORA_SOURCE_DIR) + "/bench/extrude/peers/three-text.mjs"};
    for (const std::string& a : peerArguments(quality, font)) args.push_back(a);
    std::string output;
    const bool ran = runProgram(args, &output);
    return results[{quality, font}] =
               parsePeer(ran, output, "node with three (npm install in bench/extrude/peers) is absent");
}

// The peer's counters, or the reason it was skipped added to the label.
inline void reportPeer(benchmark::State& state, const char* name, const PeerResult& peer, double ownMs,
                       std::string* label) {
    if (peer.ms < 0) {
        *label += std::string(name) + " skipped: " + peer.why + "; ";
        return;
    }
    const std::string prefix(name);
    state.counters[prefix + "_ms/glyph"] = peer.ms;
    state.counters[prefix + "_vertices"] = static_cast<double>(peer.vertices);
    state.counters[prefix + "_welded"] = static_cast<double>(peer.welded);
    state.counters["own/" + prefix] = ownMs / peer.ms;
}

} // namespace titlebench
