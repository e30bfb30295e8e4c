// Illustrator art as the file command makes objects of it: any bytes, read with choices taken from the first
// byte, must give extruded objects or the "no usable paths" answer, never a crash. The objects are evaluated in
// both qualities, the scene is saved to memory and read back, and every object must come back under its name
// with the same class, parent, face and style, at the same place.
#include "app/OrvalisApp.h"
#include "app/VellObjectManager.h"
#include "document/DefaultScene.h"
#include "document/MemberKinds.h"
#include "extrude/ObjectX.h"
#include "fuzz/FuzzScratchFolder.h"
#include "fuzz/MemoryFile.h"
#include "fuzz/scene_edits/SceneEditScript.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace kw = kinemora::win;

namespace {

constexpr size_t kLargestArt = 1u << 20;
OrvalisApp* application = nullptr;

void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

std::map<std::string, std::string> objectFacts(SceneX* scene) {
    std::map<std::string, std::string> facts;
    for (int i = 0; i < scene->objectCount(); ++i) {
        Object* object = scene->objectAt(i);
        std::string fact = std::string(object->className()) + " under " + object->parent()->name();
        if (auto* extruded = dynamic_cast<ObjectX*>(object)) {
            fact += " style " + std::string(extruded->styleName());
            const char* face = extruded->faceProfileName();
            fact += " face " + std::string(face != nullptr ? face : "");
        }
        facts[object->name()] = fact;
    }
    return facts;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerMemberKinds();
    const std::string folder = makeFuzzScratchFolder("illustrator-objects");
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    application = new OrvalisApp();
    if (!application->initialize()) fail("the application does not start", "");
    // The "no usable paths" alert is answered as the user answers it.
    kw::setDialogResponder([](HWND) { kw::injectKeyStroke(VK_RETURN); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > kLargestArt) return 0;
    static MemoryFile art("art.ai");
    art.assign(data + 1, size - 1);
    VellObjectManager::IllustratorImportOptions options;
    options.openAsLayers = (data[0] & 1) != 0;
    options.layerCycle = (data[0] & 2) != 0;
    options.useColors = (data[0] & 4) != 0;
    options.dismantleGroups = (data[0] & 8) != 0;
    options.centre = (data[0] & 16) != 0;

    std::unique_ptr<SceneX> scene(createDefaultScene("Untitled", true));
    application->sceneManager().setCurrentScene(scene.get());
    VellObjectManager& objects = *application->objectManager();
    objects.resetSelectionState();
    DynArray<Object*> made;
    const int result = objects.importIllustratorPaths(art.path(), options, made);
    if ((result == 0) != (made.count() > 0)) fail("the answer does not match the objects made", std::to_string(result));
    if (options.layerCycle && made.count() > 1) fail("a layer cycle made more than one object", "");
    for (Object* object : made) {
        object->evaluateGeometry(0, nullptr);
        object->evaluateGeometry(1, nullptr);
        object->localBounds(0);
    }

    const std::string difference = scene_edits::reloadDifference(scene.get(), objectFacts, [&] {
        application->sceneManager().setCurrentScene(nullptr);
        objects.resetSelectionState();
    });
    if (!difference.empty()) fail("after saving", difference);
    return 0;
}
