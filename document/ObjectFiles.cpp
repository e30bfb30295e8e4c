// Reading scene text into a scene, and the object files: objects with what they use, as scene text.
#include "document/ObjectFiles.h"

#include "document/DefaultScene.h"
#include "document/MemberCopying.h"
#include "document/SceneMerging.h"
#include "document/VellSceneManager.h"
#include "foundation/AFileIO.h"
#include "foundation/LastErrorText.h"
#include "foundation/UserAlert.h"
#include "geometry/PackedObjDB.h"
#include "scene/DAGNode.h"
#include "scene/Object.h"
#include "scene/SceneTextBlock.h"
#include "scene/SceneTextReader.h"
#include "scene/SceneX.h"

#include <algorithm>
#include <functional>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kEndOfInput = -3;

void showLastError() {
    if (lastErrorTextIsEmpty()) return;
    char message[lastErrorTextSize];
    copyLastErrorText(message, sizeof message);
    showUserAlert(message);
}

// Dispatches commands until the stack is back at `depth` or the input ends: 0, or the failing command's code.
int readUntilDepth(CommandIO* io, int depth) {
    while (io->depth() > depth && io->hasInput()) {
        const int result = io->processNextCommand();
        if (result == kEndOfInput) return 0;
        if (result != 0) return result;
    }
    return 0;
}

// The glyphs of each text block in the list stand for the whole block: every glyph of it, in scene order.
std::vector<Object*> withWholeTextBlocks(SceneX* scene, const DynArray<Object*>& objects) {
    std::vector<Object*> result;
    std::vector<SceneTextBlock*> blocks;
    for (int i = 0; i < objects.count(); ++i) {
        SceneTextBlock* block = nullptr;
        if (objects[i]->getGlyphTextBlock(&block) && block != nullptr) {
            if (std::find(blocks.begin(), blocks.end(), block) == blocks.end()) blocks.push_back(block);
        } else {
            result.push_back(objects[i]);
        }
    }
    for (SceneTextBlock* block : blocks)
        for (int i = 0; i < scene->objectCount(); ++i) {
            SceneTextBlock* owner = nullptr;
            if (scene->objectAt(i)->getGlyphTextBlock(&owner) && owner == block) result.push_back(scene->objectAt(i));
        }
    return result;
}

} // namespace

SceneX* readSceneBlock(CommandIO* io, SceneX* scene) {
    std::unique_ptr<SceneX> made(scene == nullptr ? new SceneX() : nullptr);
    SceneX* target = scene != nullptr ? scene : made.get();
    clearLastErrorText();
    const int depth = io->depth();
    io->pushObject(target);
    int result = readUntilDepth(io, depth);
    if (result == 0) result = SceneTextReader::finish(target);
    if (result != 0) {
        showLastError();
        while (io->depth() > depth) io->popObject();
        showUserAlert("\rError loading scene data in file.");
        return nullptr;
    }
    keepDefaults(target);
    made.release();
    return target;
}

namespace {

// Reads the object file into a scene of its own, lets `prepare` see it (relinking its pictures), then merges it.
int importObjectFileWith(SceneX* scene, const char* path, SceneMember* parent, DynArray<Object*>* added,
                         const std::function<void(SceneX*)>& prepare) {
    auto read = std::make_unique<SceneX>();
    {
        AFileIO io(read.get(), false);
        if (io.openInput(path) != 0) return -1;
        clearLastErrorText();
        int result = readUntilDepth(&io, 0);
        if (result == 0) result = SceneTextReader::finish(read.get());
        if (result != 0) {
            showLastError();
            return result;
        }
    }
    if (prepare) prepare(read.get());
    const int before = scene->objectCount();
    mergeScene(
        scene, read.get(), [](SceneMember*, SceneMember*) { return int(kClashRenameNew); }, nullptr, false);
    for (int i = before; i < scene->objectCount(); ++i) {
        Object* object = scene->objectAt(i);
        if (added != nullptr) added->append(object);
        if (parent != nullptr) object->setParentByName(parent->name());
        // Geometry that brings its own normals is shown smooth; the rest takes the program's hard-shading angle.
        if (PackedObjDB* geometry = object->evaluateGeometry(kVariantPreview, nullptr))
            object->setHardShadingAngle(
                (geometry->flags & PackedObjDB::kHasNormals) != 0 ? -1.0 : Object::defaultHardShadingAngle(), false);
    }
    return 0;
}

} // namespace

int importObjectFile(SceneX* scene, const char* path, SceneMember* parent, DynArray<Object*>* added) {
    return importObjectFileWith(scene, path, parent, added, nullptr);
}

int importObjectFile(VellSceneManager& manager, const char* path, SceneMember* parent, DynArray<Object*>* added) {
    if (manager.currentScene() == nullptr) return -1;
    return importObjectFileWith(manager.currentScene(), path, parent, added, [&manager](SceneX* read) {
        manager.relinkSceneMaps(read, manager.missingPictureLocator(), true, false);
    });
}

int exportObjectFile(SceneX* scene, const char* path, const DynArray<Object*>& objects) {
    // Only the listed objects and what they use are copied, so a large scene costs nothing extra.
    SceneX exported("Export");
    SceneTextBlock* lastBlock = nullptr;
    for (Object* object : withWholeTextBlocks(scene, objects)) {
        SceneTextBlock* block = nullptr;
        if (object->getGlyphTextBlock(&block) && block != nullptr && block != lastBlock)
            copyMemberIntoScene(&exported, static_cast<SceneMember*>(block), kCopyInto, nullptr);
        lastBlock = block != nullptr ? block : lastBlock;
        copyMemberIntoScene(&exported, object, kCopyInto, nullptr);
    }
    AFileIO io(&exported, false);
    if (io.openOutput(path) != 0) return -1;
    exported.writeAll = 1;
    const int result = exported.writeExportedMembers(&io);
    if (result != 0) {
        io.discardOutput();
        return result;
    }
    return io.closeOutput();
}
