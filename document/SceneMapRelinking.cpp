// Relinking the picture files of a scene: duplicates merged, missing files offered to the locator.
#include "document/SceneMapRelinking.h"

#include "extrude/ObjectXStyle.h"
#include "scene/MaterialStack.h"
#include "scene/SceneX.h"
#include "shading/ImageFile.h"
#include "shading/ImageMap.h"
#include "shading/MaterialX.h"

#include <vector>

namespace {

// The locator's "skip all" answer, looked for in what refresh returns and handed on as the result
// of relinkImageFiles.
constexpr int kSkipAll = -3;

ImageFile* imageFileAt(SceneX* scene, int index) {
    return static_cast<ImageFile*>(scene->imageFileAt(index));
}

// Moves the maps of every later file naming the same picture to the first, and deletes the later files.
void mergeDuplicateFiles(SceneX* scene) {
    // Deletion waits until both loops are done, because a file leaves the scene's list when
    // deleted and the indexes i and j would then skip entries.
    std::vector<ImageFile*> doomed;
    auto isDoomed = [&doomed](ImageFile* file) {
        for (ImageFile* entry : doomed)
            if (entry == file) return true;
        return false;
    };
    for (int i = 0; i < scene->imageFileCount(); ++i) {
        ImageFile* kept = imageFileAt(scene, i);
        // Doomed files are still listed, so they must be passed over. With paths A, B, A, A, the
        // first file dooms the third and fourth, and neither is later taken as one to keep.
        if (kept->isMovie() || isDoomed(kept)) continue;
        for (int j = i + 1; j < scene->imageFileCount(); ++j) {
            ImageFile* duplicate = imageFileAt(scene, j);
            if (isDoomed(duplicate) || !kept->samePath(duplicate)) continue;
            for (int m = 0; m < scene->imageMapCount(); ++m) {
                auto* map = static_cast<ImageMap*>(scene->imageMapAt(m));
                // Every map has to leave the duplicate before it is deleted below, or it would
                // still refer to a file that is gone.
                if (map->imageFile() == duplicate) map->setImageFileByName(kept->name());
            }
            doomed.push_back(duplicate);
        }
    }
    // An image file leaves its scene's lists and name when it is deleted.
    for (ImageFile* file : doomed) delete file;
}

// Carries the locator and its switch through the untyped argument of the refresh callback. It
// points at the caller's locator, so it must not outlive the relinkImageFiles call that made it.
struct LocatorCall {
    const MissingPictureLocator* locate;
    bool ask;
};

int callLocator(ImageFile* file, void* argument) {
    auto* call = static_cast<LocatorCall*>(argument);
    // Calling an empty std::function throws, so without a locator the answer is -1: the picture
    // stays missing.
    return *call->locate ? (*call->locate)(file, call->ask) : -1;
}

void refreshStackMaterials(DynArray<MaterialStack>& stacks) {
    for (MaterialStack& stack : stacks)
        for (int i = 0; i < stack.count(); ++i)
            if (SceneMaterial* material = stack.item(i)->material()) material->refreshTextures();
}

} // namespace

int relinkImageFiles(SceneX* scene, const MissingPictureLocator& locate, bool ask) {
    if (scene == nullptr) return 0;
    // Merging comes first so that a missing picture named by several files is offered once, not
    // once for each file.
    mergeDuplicateFiles(scene);
    LocatorCall call{&locate, ask};
    int result = 0;
    for (int i = 0; i < scene->imageFileCount(); ++i) {
        if (imageFileAt(scene, i)->refresh(callLocator, nullptr, &call) != kSkipAll) continue;
        result = kSkipAll;
        // The callback reads this switch through the pointer, so the change holds from the next
        // file on. The loop does not stop, since the remaining files can still be found without
        // asking.
        call.ask = false;
    }
    return result;
}

void refreshMaterialTextures(SceneX* scene) {
    if (scene == nullptr) return;
    for (int i = 0; i < scene->materialCount(); ++i) {
        SceneMaterial* material = scene->materialAt(i);
        // The cast gives null for materials of other classes, which have no shader texture
        // detached and are only refreshed.
        if (auto* materialX = dynamic_cast<MaterialX*>(material)) materialX->setShaderTexture(nullptr);
        material->refreshTextures();
    }
    for (int i = 0; i < scene->objectStyleCount(); ++i) {
        auto* style = static_cast<ObjectXStyle*>(scene->objectStyleAt(i));
        refreshStackMaterials(style->materialStacks(true));
        refreshStackMaterials(style->materialStacks(false));
    }
}
