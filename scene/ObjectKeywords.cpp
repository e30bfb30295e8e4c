// ObjectKeywords: keyword handlers that the object classes share in their scene text.
#include "scene/ObjectKeywords.h"

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "scene/MaterialStack.h"
#include "scene/Object.h"
#include "scene/SceneX.h"

#include <cerrno>
#include <cstdlib>
#include <initializer_list>

namespace objectkeywords {

// On failure the target is left untouched. Parsing stops at the first character that is not a
// digit, so "12abc" reads as 12. errno is cleared first because strtol sets it on overflow but
// does not reset it on success.
bool readIndex(CommandIO* io, long* value) {
    char token[64];
    if (io->readToken(token, sizeof token) != 0) return false;
    char* end = nullptr;
    errno = 0;
    long parsed = std::strtol(token, &end, 10);
    if (end == token || errno != 0) return false;
    *value = parsed;
    return true;
}

namespace {

// The cast is unchecked, so these handlers belong only in keyword tables of classes derived from
// Object.
Object* asObject(CommandEnabler* object) {
    return static_cast<Object*>(object);
}

int readSelected(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    // A switch that is off leaves the selection as it is; it does not deselect.
    if (io->readSwitch(&value) == 0 && value) asObject(object)->scene()->addToSelection(asObject(object), {});
    return 0;
}

template <bool Front>
int readMaterial(CommandIO* io, CommandEnabler* object) {
    long part;
    char name[256];
    if (!readIndex(io, &part) || io->readToken(name, sizeof name) != 0) return 0;
    // The part number becomes a list index that ObjectP::assignMaterial grows its drawing list up
    // to, so an unbounded value from a file would allocate without limit; 255 still allows 256
    // stacks.
    if (part < 0 || part > kMaxFileIndex) return 0;
    SceneMember::sanitizeMemberName(name);
    Object* target = asObject(object);
    target->assignMaterial(static_cast<int>(part), name, Front);
    // ObjectP::assignMaterial exchanges only the first item of an existing stack. Setting a newly
    // made stack afterwards replaces the whole of it, and this is done only for a material the
    // scene knows.
    if (target->scene()->findMaterial(name)) {
        MaterialStack only;
        Object::makeMaterialStack(only, NameRef(&target->scene()->nameTable(), name, nullptr));
        target->setMaterialStack(static_cast<int>(part), &only, Front);
    }
    return 0;
}

int readHardShadingAngle(CommandIO* io, CommandEnabler* object) {
    double value;
    if (io->readDouble(&value) != 0) return 0;
    // With false the mesh is not smoothed on the spot; the angle reaches the ports as a setting.
    asObject(object)->setHardShadingAngle(value, false);
    asObject(object)->pushSettings();
    return 0;
}

// The value is still consumed, so that reading goes on at the next keyword instead of taking the
// value for one.
int skipSwitch(CommandIO* io, CommandEnabler*) {
    int value;
    io->readSwitch(&value);
    return 0;
}

int skipToken(CommandIO* io, CommandEnabler*) {
    char token[256];
    io->readToken(token, sizeof token);
    return 0;
}

int skipVector(CommandIO* io, CommandEnabler*) {
    double values[3];
    io->readVector3(values);
    return 0;
}

} // namespace

// Lower flatness means a smoother surface. 0.5 gives (2 - 1) * 2.222222 + 15, about 17.2; 1 up to
// just under 5 gives 10; 5 gives about 5.6 and 10 gives 0. Above 10 the result is negative and
// becomes 50 for rendering or 20 for the preview.
double smoothnessFromFlatness(double flatness, bool render) {
    double s;
    if (flatness < 1) {
        float f = static_cast<float>(flatness);
        s = (1.0 / f - 1.0) * 2.222222 + 15.0;
    } else if (flatness < 5) {
        s = 10.0;
    } else {
        s = (10.0 - flatness) * 1.1111111;
    }
    if (s < 0) s = render ? 50.0 : 20.0;
    return s;
}

namespace {

template <bool Render>
int readFlatness(CommandIO* io, CommandEnabler* object) {
    // The old value is converted on reading, so the object itself only ever receives a smoothness
    // here.
    double value;
    if (io->readDouble(&value) != 0) return 0;
    Object* target = asObject(object);
    double smoothness = smoothnessFromFlatness(value, Render);
    if (Render)
        target->setSmoothnessRender(smoothness);
    else
        target->setSmoothnessPreview(smoothness);
    target->pushSettings();
    return 0;
}

template <bool Render>
int readSmoothness(CommandIO* io, CommandEnabler* object) {
    double value;
    if (io->readDouble(&value) != 0) return 0;
    Object* target = asObject(object);
    if (Render)
        target->setSmoothnessRender(value);
    else
        target->setSmoothnessPreview(value);
    target->pushSettings();
    return 0;
}

} // namespace

void registerShared(NameTable& table) {
    auto add = [&table](const char* keyword, CommandHandler handler) {
        CommandEnabler::registerKeywordIn(table, keyword, handler);
    };
    add("selected", readSelected);
    // Only the front side is registered here; a class that reads back materials picks its own
    // keyword for backMaterialHandler.
    add("material", readMaterial<true>);
    add("hardShadingAngle", readHardShadingAngle);
    add("hasFragments", Object::fragmentFlagHandler(kObjectHasFragments));
    add("isFragment", Object::fragmentFlagHandler(kObjectIsFragment));
    add("animateFragments", Object::fragmentFlagHandler(kObjectAnimateFragments));
    for (const char* ignored :
         {"mapAutoFit", "mapRepeatX", "mapRepeatY", "mapMirrorX", "mapMirrorY", "mapProportional"}) {
        add(ignored, skipSwitch);
    }
    add("mapType", skipToken);
    for (const char* ignored : {"mapScale", "mapPosition", "mapRotation"}) add(ignored, skipVector);
    add("flatPreview", readFlatness<false>);
    add("flatRender", readFlatness<true>);
    add("smoothnessPreview", readSmoothness<false>);
    add("smoothnessRender", readSmoothness<true>);
}

CommandHandler backMaterialHandler() {
    return readMaterial<false>;
}

} // namespace objectkeywords
