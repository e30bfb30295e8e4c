// The image maps and image files of one scene as a whole.
#include "shading/SceneImages.h"

#include "scene/SceneMaterial.h"
#include "scene/SceneX.h"
#include "shading/ImageMap.h"

#include <cstdio>
#include <cstring>

namespace sceneimages {

namespace {

// Finds, creates and tidies the image maps and image files that a scene holds. Maps refer to
// files, so merging first moves the maps off a duplicate file and deletes the duplicate only
// afterwards; loading and refreshing the materials come last, when the set of files is final.
ImageMap* imageMapAt(SceneX* scene, int index) {
    return static_cast<ImageMap*>(scene->imageMapAt(index));
}
ImageFile* imageFileAt(SceneX* scene, int index) {
    return static_cast<ImageFile*>(scene->imageFileAt(index));
}

} // namespace

ImageMap* findImageMapByPath(SceneX* scene, const char* path) {
    for (int i = 0; i < scene->imageMapCount(); ++i) {
        ImageMap* map = imageMapAt(scene, i);
        // A leading '|' marks a built-in map, which is never an answer here.
        if (map->name()[0] == '|') continue;
        // A map without a path is skipped; the path argument itself must not be null, since strcmp
        // reads it.
        const char* mapPath = map->imagePath();
        if (mapPath && std::strcmp(mapPath, path) == 0) return map;
    }
    return nullptr;
}

bool ensureExternalMap(SceneX* scene, const char* id, char* outName) {
    char name[256];
    std::snprintf(name, sizeof name, "|ExtMap%s", id);
    if (outName) std::memcpy(outName, name, std::strlen(name) + 1);
    auto* map = static_cast<ImageMap*>(scene->findImageMap(name));
    // A new map is made only when no member of any kind has the name. If another kind holds it,
    // map stays null and the call fails.
    if (scene->findMember(name) == nullptr) map = new ImageMap(scene, name);
    if (map == nullptr) return false;
    return map->setImagePath(name) == 0;
}

bool ensureExternalMapForLayer(SceneX* scene, int layer) {
    char id[16];
    std::snprintf(id, sizeof id, "%d", layer);
    return ensureExternalMap(scene, id, nullptr);
}

int mergeAndReloadImageFiles(SceneX* scene, PictureLoadCallback load, char* message, bool report,
                             bool resetThumbnails) {
    if (message) message[0] = '\0';
    // Duplicates are collected and deleted after the scan, so the indices of both loops stay
    // valid.
    DynArray<SceneMember*> doomed;
    for (int i = 0; i < scene->imageFileCount(); ++i) {
        ImageFile* keep = imageFileAt(scene, i);
        if (keep->isMovie()) continue;
        for (int j = scene->imageFileCount() - 1; j > i; --j) {
            ImageFile* duplicate = imageFileAt(scene, j);
            if (!keep->samePath(duplicate)) continue;
            bool alreadyDoomed = false;
            // With three files A, B and C of one path, A dooms C and B; when B has its turn as
            // keep, it meets C again. Without this check C would be listed, and deleted, twice.
            for (int k = 0; k < doomed.count(); ++k) alreadyDoomed |= doomed[k] == duplicate;
            if (alreadyDoomed) continue;
            for (int m = 0; m < scene->imageMapCount(); ++m) {
                ImageMap* map = imageMapAt(scene, m);
                if (map->imageFile() == duplicate) map->setImageFileByName(keep->name());
            }
            doomed.append(duplicate);
        }
    }
    for (int i = doomed.count() - 1; i >= 0; --i) delete doomed[i];

    bool reported = false;
    for (int i = 0; i < scene->imageFileCount(); ++i) {
        ImageFile* file = imageFileAt(scene, i);
        if (resetThumbnails && file->hasCachedTexture()) file->dropTexture();
        // Loading goes on after a failure, but reporting is switched off for the files that
        // follow.
        if (file->load(load, message, report && !reported) != 0) reported = true;
    }
    for (int i = 0; i < scene->materialCount(); ++i) {
        SceneMaterial* material = scene->materialAt(i);
        material->refreshTextures();
        if (resetThumbnails) {
            material->setTextureRefresh(0, true);
            material->setTextureRefresh(1, true);
        }
    }
    return reported ? -1 : 0;
}

} // namespace sceneimages
