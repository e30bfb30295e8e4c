// Random object commands as a user gives them (creation of every kind, selection, materials, styles,
// conversions, transforms, undo and redo), then a save and a reload: the reloaded scene must hold every object
// under its name, below the same parent, with the same class, style and track, at the same place. The commands run
// twice, the creations recording their own undo steps and then whole-scene steps: both projects must be the same.
#include "animation/AnimTrack.h"
#include "app/OrvalisApp.h"
#include "app/VellObjectManager.h"
#include "document/DefaultScene.h"
#include "document/MemberKinds.h"
#include "extrude/ObjectX.h"
#include "fuzz/FuzzScratchFolder.h"
#include "fuzz/scene_edits/SceneEditScript.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "scene/ObjectP.h"
#include "shading/MaterialX.h"
#include "tests/animation/TickSeeds.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace kw = kinemora::win;

namespace {

constexpr size_t kLongestScript = 2048;
constexpr int kMostFlags = 2;

OrvalisApp* application = nullptr;
std::string projectPath;
// The answer the next question gets: Return (the first button, Yes) or Escape (No).
int nextAnswer = VK_RETURN;

class Script {
public:
    Script(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    void play(VellObjectManager& objects, SceneX* scene) {
        int flags = 0;
        while (position_ < size_) {
            const uint8_t op = next();
            const uint8_t arg = next();
            const bool newTrack = (arg & 1) != 0;
            switch (op % 16) {
            case 0:
                objects.createBasicObject(scene, true, kPrimitiveSphere, newTrack, true, nullptr, nullptr, nullptr);
                break;
            case 1:
                objects.createNull(scene, true, newTrack, (arg & 2) != 0);
                unrecorded_ = unrecorded_ || (arg & 2) == 0;
                break;
            case 2: objects.createGroupNull(scene, (arg & 4) == 0, newTrack, true); break;
            case 3:
                if (flags++ < kMostFlags) objects.createFlagObject(nullptr, true, newTrack, 10.0, nullptr);
                break;
            case 4:
                objects.createVectorOrLatheObject((arg & 2) != 0, scene, true, nullptr, (arg & 4) != 0, newTrack, true);
                break;
            case 5: select(objects, scene, arg); break;
            case 6: objects.selectAllObjects((arg & 1) != 0, (arg & 2) != 0); break;
            case 7:
                objects.applyMaterialToSelection(arg % 8, NameRef(&scene->nameTable(), arg & 8 ? "Gold" : "defaultMtl"),
                                                 true, (arg & 16) != 0);
                break;
            case 8:
                if (arg & 1)
                    objects.makeSelectedStylesUnique();
                else
                    objects.resetSelectedStylesToDefault();
                break;
            case 9:
                nextAnswer = arg & 1 ? VK_ESCAPE : VK_RETURN;
                objects.convertSelectedObjects();
                break;
            case 10: transform(objects, arg); break;
            case 11: objects.resetSelectedTransforms(); break;
            case 12: objects.centerSelectedObjects((arg & 1) != 0); break;
            case 13:
                if (arg & 1)
                    application->sceneManager().undo();
                else
                    application->sceneManager().redo();
                break;
            case 14: objects.setSelectionVisible((arg & 1) != 0); break;
            default:
                // The track check removes empty tracks without an undo step.
                objects.refreshAfterObjectChange((arg & 1) != 0);
                unrecorded_ = unrecorded_ || (arg & 1) != 0;
                break;
            }
            // What the panels do after each command: take the scene's selection as the truth again.
            objects.syncSelection(op >= 128);
        }
    }

    // Whether the script changed the scene's members without an undo step: undoing an earlier step then takes
    // those changes back with a whole-scene step but not with a creation step, which puts back only what its
    // creation changed.
    bool unrecorded() const { return unrecorded_; }

private:
    uint8_t next() { return position_ < size_ ? data_[position_++] : 0; }

    void select(VellObjectManager& objects, SceneX* scene, uint8_t which) {
        if (scene->objectCount() == 0) return;
        Object* object = scene->objectAt(which % scene->objectCount());
        objects.selectObjectByName(object->name(), (which & 0x80) != 0);
    }

    void transform(VellObjectManager& objects, uint8_t arg) {
        Transform typed;
        typed.setTranslate(Vector3(static_cast<int8_t>(next()), static_cast<int8_t>(next()), arg));
        typed.setRotate(Vector3(0, static_cast<int8_t>(next()), 0));
        typed.setScale(Vector3(1 + (arg & 3), 1, 1));
        objects.applyTransformToObjects(typed, nullptr);
    }

    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
    bool unrecorded_ = false;
};

// What a save must keep of every object: its class, parent, style and track, beside the placement the scene
// edits compare.
std::map<std::string, std::string> objectFacts(SceneX* scene) {
    std::map<std::string, std::string> facts;
    std::map<std::string, std::string> trackOf;
    for (int t = 0; t < scene->trackCount(); ++t) {
        auto* track = static_cast<AnimTrack*>(scene->trackAt(t));
        for (const NameRef& entry : track->associatedObjects())
            if (entry.target() != nullptr) trackOf[entry.name()] = track->name();
    }
    for (int i = 0; i < scene->objectCount(); ++i) {
        Object* object = scene->objectAt(i);
        std::string fact = std::string(object->className()) + " under " + object->parent()->name();
        if (object->classCode() == 2) fact += " style " + std::string(static_cast<ObjectX*>(object)->styleName());
        fact += " track " + trackOf[object->name()];
        facts[object->name()] = fact;
    }
    return facts;
}

void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerMemberKinds();
    const std::string folder = makeFuzzScratchFolder("object-edits");
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    projectPath = folder + "/Edits.ova";
    application = new OrvalisApp();
    if (!application->initialize()) fail("the application does not start", "");
    // The cloth of a flag is simulated by its own target; here it would take nearly all the time.
    application->trackManager().setFlagSimulation(false);
    kw::setDialogResponder([](HWND) { kw::injectKeyStroke(nextAnswer); });
    return 0;
}

// The project as the program saves it, with its undo steps kept.
std::string savedProject() {
    if (application->sceneManager().writeFile(projectPath.c_str(), true) != 0) fail("a project is not saved", "");
    std::ifstream in(projectPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kLongestScript) return 0;
    VellObjectManager& objects = *application->objectManager();
    bool unrecorded = false;
    auto play = [&](VellObjectManager::CreationUndo kind) {
        std::unique_ptr<SceneX> scene(createDefaultScene("Untitled", true));
        new MaterialX(scene.get(), "Gold");
        application->sceneManager().setCurrentScene(scene.get());
        objects.resetSelectionState();
        objects.setCreationUndo(kind);
        nextAnswer = VK_RETURN;
        Script script(data, size);
        script.play(objects, scene.get());
        unrecorded = script.unrecorded();
        objects.setCreationUndo(VellObjectManager::CreationUndo::Changes);
        return scene;
    };
    std::unique_ptr<SceneX> whole = play(VellObjectManager::CreationUndo::WholeScene);
    const std::string wholeProject = savedProject();
    application->sceneManager().setCurrentScene(nullptr);
    objects.resetSelectionState();
    whole.reset();

    std::unique_ptr<SceneX> scene = play(VellObjectManager::CreationUndo::Changes);
    // A new segment draws its seeds from the clock, once: the two plays make them at different times.
    if (!unrecorded && withTickSeeds(savedProject()) != withTickSeeds(wholeProject)) {
        // Both projects stay for a look: the one of the creation steps, and beside it the whole-scene one.
        std::ofstream(projectPath + ".whole") << wholeProject;
        fail("the creation steps undo otherwise than whole-scene steps", projectPath);
    }
    const std::string difference = scene_edits::reloadDifference(scene.get(), objectFacts, [&] {
        application->sceneManager().setCurrentScene(nullptr);
        objects.resetSelectionState();
    });
    if (!difference.empty()) fail("after saving", difference);
    return 0;
}
