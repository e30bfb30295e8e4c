// VellObjectManager: the profiles behind the entries of the edge-profile menu.
#include "app/OrvalisApp.h"
#include "app/VellObjectManager.h"
#include "app/VellPrefs.h"
#include "document/DefaultScene.h"
#include "extrude/ProfileI.h"
#include "scene/SceneX.h"

#include <cstdio>
#include <cstring>

namespace {

int profileCountOf(SceneX* library) {
    return library != nullptr ? library->profileCount() : 0;
}

// The name and extension of a path.
const char* fileNameOf(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

// The scene's profile of that name, else a copy of the library profile under it; a library profile without such a
// name goes by its own.
Profile* profileNamedFrom(SceneX* scene, ProfileI* source, const char* name) {
    if (source != nullptr && name[0] == 0) name = source->name();
    if (auto* existing = dynamic_cast<Profile*>(scene->findProfile(name))) return existing;
    return source != nullptr ? new ProfileI(scene, name, source) : nullptr;
}

} // namespace

void sourceFileItemLabel(Profile* profile, char (&out)[256]) {
    out[0] = 0;
    auto* fromFile = dynamic_cast<ProfileI*>(profile);
    if (fromFile == nullptr) return;
    std::snprintf(out, sizeof out, "%.200s:%.50s", fileNameOf(fromFile->filePath().text()), fromFile->layerName());
}

Profile* VellObjectManager::edgeProfileForMenuIndex(SceneX* target, int index) {
    if (target == nullptr || index < 0) return nullptr;
    OrvalisApp* app = OrvalisApp::instance();
    VellPrefs* prefs = app != nullptr ? app->prefs() : nullptr;
    SceneX* custom = prefs != nullptr ? prefs->customEdges() : nullptr;
    SceneX* drawn = prefs != nullptr ? prefs->userDrawnBevels() : nullptr;
    const int customCount = profileCountOf(custom);
    const int drawnCount = profileCountOf(drawn);
    if (index < customCount) {
        auto* source = dynamic_cast<ProfileI*>(custom->profileAt(index));
        char label[256];
        sourceFileItemLabel(source, label);
        return profileNamedFrom(target, source, label);
    }
    if (index < customCount + drawnCount) {
        auto* source = dynamic_cast<ProfileI*>(drawn->profileAt(index - customCount));
        return source != nullptr ? profileNamedFrom(target, source, source->layerName()) : nullptr;
    }
    return ensureLibraryProfile(target, index - customCount - drawnCount);
}
