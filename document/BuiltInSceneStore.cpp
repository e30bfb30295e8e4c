// The built-in library scene: read from the compiled-in texts, installed for the views and the profile library.
#include "document/BuiltInSceneStore.h"

#include "document/BuiltInProfiles.h"
#include "document/ObjectFiles.h"
#include "extrude/Profile.h"
#include "extrude/ProfileLibrary.h"
#include "foundation/StringsIO.h"
#include "scene/BuiltInScene.h"
#include "scene/Object.h"
#include "scene/SceneX.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The face of the object the object-style swatches are shown on. It is read after the bevels, so it is the
// scene's last profile, and it is no bevel: the pickers never see it.
constexpr const char* kSwatchFaceName = "defaultObjXStyleFace";

// The members the views draw with and copy into their preview scenes, and the default material.
const char* const kMemberText[] = {
    " begin ObjectP",
    "  name \"sphere\"",
    "  primitiveType SPHERE",
    "  primVal1 50.000000",
    " end ObjectP",
    " begin ObjectP",
    "  name \"lightIcon\"",
    "  primitiveType SPHERE",
    "  primVal1 5.000000",
    " end ObjectP",
    " begin ObjectP",
    "  name \"directionIcon\"",
    "  primitiveType CONE",
    "  primVal1 10.000000",
    "  primVal2 40.000000",
    " end ObjectP",
    // A square frame, so that the front, back, perimeter and hole of a style all show on it.
    " begin ProfileI",
    "  name \"defaultObjXStyleFace\"",
    "  filename \"\"",
    "  layer \"\"",
    "  begin InputProfile2",
    "   begin CompositeCurve2",
    "    begin Curve2",
    "     type Linear",
    "     p -20.000000 -20.000000",
    "     p 20.000000 -20.000000",
    "     p 20.000000 20.000000",
    "     p -20.000000 20.000000",
    "     p -20.000000 -20.000000",
    "     attachedHead 0",
    "     attachedTail 0",
    "     closed 1",
    "    end Curve2",
    "   end CompositeCurve2",
    "   begin CompositeCurve2",
    "    begin Curve2",
    "     type Linear",
    "     p -8.000000 -8.000000",
    "     p -8.000000 8.000000",
    "     p 8.000000 8.000000",
    "     p 8.000000 -8.000000",
    "     p -8.000000 -8.000000",
    "     attachedHead 0",
    "     attachedTail 0",
    "     closed 1",
    "    end Curve2",
    "   end CompositeCurve2",
    "  end InputProfile2",
    " end ProfileI",
    " begin ObjectX",
    "  name \"defaultObjXStyleObject\"",
    "  face \"defaultObjXStyleFace\"",
    " end ObjectX",
    " begin MaterialX",
    "  name \"defaultMtl\"",
    "  materialStyle \"Standard\"",
    " end MaterialX",
};

// The whole scene text, one element per line, ended by an empty element; made once.
const std::vector<const char*>& sceneLines() {
    static const std::vector<const char*> lines = [] {
        std::vector<const char*> made{"begin SceneX", " name \"BuiltIn\""};
        for (const std::string& line : builtInProfileLines()) made.push_back(line.c_str());
        for (const char* line : kMemberText) made.push_back(line);
        made.push_back("end SceneX");
        made.push_back("");
        return made;
    }();
    return lines;
}

std::unique_ptr<SceneX>& heldScene() {
    static std::unique_ptr<SceneX> held;
    return held;
}

void install(SceneX* scene) {
    installBuiltInScene(scene);
    setProfileLibraryScene(scene);
}

} // namespace

const char* const* builtInSceneText() {
    return sceneLines().data();
}

int loadBuiltInScene() {
    return loadBuiltInSceneFrom(builtInSceneText());
}

int loadBuiltInSceneFrom(const char* const* lines) {
    // The store is filled once: a second read would change the profiles the pickers already hand out.
    if (heldScene()) return -1;
    auto scene = std::make_unique<SceneX>();
    StringsIO io(scene.get(), false);
    if (io.setInput(lines) != 0) return -1;
    char begin[64], kind[64];
    if (io.readToken(begin, sizeof begin) != 0 || io.readToken(kind, sizeof kind) != 0) return -1;
    if (readSceneBlock(&io, scene.get()) == nullptr) return -1;
    heldScene() = std::move(scene);
    install(heldScene().get());
    return 0;
}

void freeBuiltInScene() {
    replaceBuiltInScene(nullptr);
}

void replaceBuiltInScene(SceneX* scene) {
    if (scene == heldScene().get()) return;
    // The old scene is uninstalled before it goes, so no lookup ever sees it half deleted.
    install(scene);
    heldScene().reset(scene);
}

int builtInProfileCount() {
    SceneX* library = profileLibraryScene();
    if (library == nullptr) return 0;
    return library->profileCount() - (library->findProfile(kSwatchFaceName) != nullptr ? 1 : 0);
}

const char* builtInProfileName(int index) {
    Profile* profile = builtInProfile(index);
    return profile != nullptr ? profile->name() : nullptr;
}

Profile* builtInProfile(int index) {
    return index < builtInProfileCount() ? profileLibraryAt(index) : nullptr;
}

Object* findBuiltInObject(const char* name) {
    SceneX* scene = builtInScene();
    return scene != nullptr && name != nullptr ? scene->findObject(name) : nullptr;
}
