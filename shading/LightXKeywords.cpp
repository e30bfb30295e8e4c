// The light's scene-text keywords, its written block and the names of its types and falloffs.
#include "foundation/CommandIO.h"
#include "shading/KeywordSetters.h"
#include "shading/LightX.h"

namespace {

// The cast is unchecked, so these handlers may be registered only in a table that serves LightX
// objects. Each reads all its values before it calls a setter, so a failed read answers -1 and
// leaves the light as it was.
LightX* asLight(CommandEnabler* object) {
    return static_cast<LightX*>(object);
}

// A colour line short of its four values is a reading failure; the colour stays as it was.
int readColor(CommandIO* io, CommandEnabler* object) {
    float values[4];
    if (io->readFloats(values, 4) != 0) return -1;
    asLight(object)->setColor(RGBAColor{values[0], values[1], values[2], values[3]});
    return 0;
}

int readAngles(CommandIO* io, CommandEnabler* object) {
    double inner, outer;
    // Both angles are read before either is set, because setConeAngles limits the outer one by the
    // inner one. The first failed read skips the second.
    if (io->readDouble(&inner) != 0 || io->readDouble(&outer) != 0) return -1;
    // Units 0 means degrees, the unit in which writeBody writes the angles.
    asLight(object)->setConeAngles(0, inner, outer);
    return 0;
}

// Shadows are cast only for a value of exactly 1.
int readShadow(CommandIO* io, CommandEnabler* object) {
    int value;
    if (io->readSwitch(&value) != 0) return -1;
    asLight(object)->setCastsShadows(value == 1);
    return 0;
}

} // namespace

// These words serve both ways: writeBody writes them and readChoice compares tokens with them, so
// changing one makes scene text written earlier fail to read.
const char* LightX::typeText(int type) {
    switch (type) {
    case kPoint: return "POINT";
    case kDirectional: return "DIRECTIONAL";
    case kSpot: return "SPOT";
    case kAmbient: return "AMBIENT";
    default: return "";
    }
}

const char* LightX::falloffText(int falloff) {
    switch (falloff) {
    case kAbrupt: return "ABRUPT";
    case kLinear: return "LINEAR";
    case kInverseSquare: return "INVERSE_SQUARE";
    // kNoFalloff has no case of its own and gets its word here, which is how readChoice finds 3
    // for the token NONE.
    default: return "NONE";
    }
}

void LightX::registerLightKeywords(NameTable& table) {
    using keywordsetters::readChoice;
    using keywordsetters::readDouble;
    using keywordsetters::readSwitch;
    // readChoice tries the values in order: for SPOT it passes over 0 and 1 and sets 2. A type
    // added after kAmbient would need the upper bound here raised, and the one in setType.
    registerKeywordIn(table, "type", readChoice<LightX, &LightX::setType, &LightX::typeText, kPoint, kAmbient>);
    registerKeywordIn(table, "color", readColor);
    registerKeywordIn(table, "intensity", readDouble<LightX, &LightX::setIntensity>);
    registerKeywordIn(table, "falloff",
                      readChoice<LightX, &LightX::setFalloff, &LightX::falloffText, kAbrupt, kNoFalloff>);
    registerKeywordIn(table, "distance", readDouble<LightX, &LightX::setDistance>);
    registerKeywordIn(table, "angles", readAngles);
    registerKeywordIn(table, "shadow", readShadow);
    // The whole-number settings use the switch reader because it accepts any integer as well as on
    // and off.
    registerKeywordIn(table, "shadow-softness", readSwitch<LightX, &LightX::setShadowSoftness>);
    registerKeywordIn(table, "shadow-darkness", readDouble<LightX, &LightX::setShadowDarkness>);
    registerKeywordIn(table, "shadowmap-xres", readSwitch<LightX, &LightX::setShadowMapXRes>);
    registerKeywordIn(table, "shadowmap-yres", readSwitch<LightX, &LightX::setShadowMapYRes>);
    registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
}

NameTable* LightX::keywordTable() {
    // The table is static and shared by all lights, so the registered handlers must take the light
    // from their object argument. Node and camera keywords join the light's own because the
    // written body begins with the camera's part.
    static KeywordTable keywords([](NameTable& table) {
        registerNodeKeywords(table);
        registerCameraKeywords(table);
        registerLightKeywords(table);
    });
    return keywords.table();
}

int LightX::writeBody(CommandIO* io) {
    // The camera part comes first, and its failure ends the block before any light line is
    // written.
    int result = Camera::writeBody(io);
    if (result != 0) return result;
    switch (lightType_) {
    case kPoint:
    case kDirectional:
        io->writeFormattedLine("type %s\n", typeText(lightType_));
        io->writeFormattedLine("distance %f\n", lightDistance_);
        io->writeFormattedLine("falloff %s\n", falloffText(falloff_));
        break;
    case kSpot: {
        double inner, outer;
        coneAngles(0, inner, outer);
        io->writeFormattedLine("type %s\n", typeText(lightType_));
        io->writeFormattedLine("distance %f\n", lightDistance_);
        io->writeFormattedLine("angles %f %f\n", inner, outer);
        io->writeFormattedLine("falloff %s\n", falloffText(falloff_));
        break;
    }
    // An ambient light writes neither distance nor falloff, so values set for them are not kept in
    // the text.
    case kAmbient: io->writeFormattedLine("type %s\n", typeText(lightType_)); break;
    default: return -1;
    }
    io->writeFormattedLine("color %f %f %f %f\n", color_.r, color_.g, color_.b, color_.a);
    io->writeFormattedLine("intensity %f\n", intensity_);
    // The shadow settings are left out for an ambient light too.
    if (lightType_ == kAmbient) return 0;
    // Only the lowest flag bit is written, giving 0 or 1, and readShadow turns shadows on for 1
    // alone.
    io->writeFormattedLine("shadow %d\n", shadowFlags_ & 1);
    io->writeFormattedLine("shadow-softness %d\n", shadowSoftness_);
    io->writeFormattedLine("shadow-darkness %f\n", shadowDarkness_);
    io->writeFormattedLine("shadowmap-xres %d\n", shadowMapXRes_);
    io->writeFormattedLine("shadowmap-yres %d\n", shadowMapYRes_);
    return 0;
}
