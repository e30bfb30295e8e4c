#pragma once

// What a user does with a font the fuzz targets loaded: ask for every character's advance and outline, then
// type a short title: its characters become character profiles as a text object makes them, are flattened and
// bounded, and the scene that holds them is saved, read back and compared. A font that failed shows nothing
// and never calls itself parsed.
#include "document/MemberKinds.h"
#include "extrude/ProfileT.h"
#include "fuzz/SceneTextRoundTrip.h"
#include "text/Font.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

inline void makeCharacterProfiles(const orvalis::Font& font) {
    static const bool registered = (registerMemberKinds(), true);
    (void)registered;
    auto scene = std::make_unique<SceneX>("font");
    int made = 0;
    // Each outline once: a hostile font can map every code to one glyph of the most points a glyph may have.
    std::vector<const InputProfile2*> seen;
    for (uint16_t code : {65, 77, 97, 111, 233, 8364, 0x3B1, 0x2022, 0xFB01}) {
        const InputProfile2& glyph = font.outlineFor(code);
        if (glyph.shapeCount() == 0 ||
            std::any_of(seen.begin(), seen.end(), [&](const InputProfile2* other) { return other->equals(glyph); }))
            continue;
        seen.push_back(&glyph);
        InputProfile2 outline(glyph);
        outline.scale(font.unitsPerEm);
        const std::string name = "character " + std::to_string(made);
        auto* profile = new ProfileT(scene.get(), name.c_str(), nullptr, made);
        profile->setOutline(outline);
        profile->flattenedProfile({.applyMirror = true, .orientUpward = true, .tolerance = 0.5, .cornerAngle = 30},
                                  nullptr);
        profile->flattenedProfile(kVariantPreview2D);
        profile->bounds2D();
        double distance = 0;
        profile->innermostShapeAt(Point2D(100, 100), &distance);
        ++made;
    }
    if (made == 0) return;
    std::unique_ptr<SceneX> again = checkSceneTextRoundTrip(std::move(scene));
    if (again->profileCount() != made) {
        std::fprintf(stderr, "%d character profiles were written, %d read back\n", made, again->profileCount());
        std::abort();
    }
}

inline void useLoadedFont(const orvalis::Font& font) {
    const bool failed = font.status != 0;
    if (failed && std::strcmp(font.statusText(), "Font parsed successfully.") == 0) __builtin_trap();
    double total = 0;
    for (uint32_t code = 0; code < 65536; code += code < 256 ? 1 : 251) {
        float advance = font.advanceFor(uint16_t(code));
        if (failed && advance != 0.0f) __builtin_trap();
        total += advance + font.outlineFor(uint16_t(code)).shapeCount();
    }
    if (total < 0) __builtin_trap();
    if (!failed) makeCharacterProfiles(font);
}
